/*
 * Plays the panel's side of the link: a handler installed on the simulated panel logs each
 * incoming request, works out an answer and sends it back message by message. A responder
 * registered for the operation supplies the answer, else Script::builtInAnswer(), which reads and
 * changes the scripted state. Setters and getters reach that same state under the script's mutex,
 * so a test can change the panel while the link is talking to it. Static helpers build the records
 * and messages that the built-in answers and the tests share.
 */
#include "scriptedpanel.h"
#include "zeroed.h"

#include "beeperrecords.h"
#include "datetime.h"
#include "devicerecords.h"
#include "gsmrecords.h"
#include "ibuttonrecords.h"
#include "ledsrecords.h"
#include "objectrecords.h"
#include "partitionrecords.h"
#include "userrecords.h"
#include "wirelessrecords.h"

#include <QMap>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>

#include <time.h>

namespace {

using Lock = std::unique_lock<std::mutex>;

// CPU time of the calling thread alone, so time spent blocked on the mutex does not count. Two
// readings may be subtracted only when taken on the same thread, as the handler does.
qint64 threadCpuNs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    // Widened before multiplying: with a 32-bit tv_sec, 3 seconds in nanoseconds would already
    // overflow.
    return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
}

// Compares the first byte of a request, which holds its operation. The callers hold the script's
// mutex, as the list grows on the writer thread. Empty requests are skipped because they have no
// byte 0.
int countOf(const QList<QByteArray> &requests, e_ID_OPER operation)
{
    int n = 0;
    for (const QByteArray &r : requests)
        if (!r.isEmpty() && quint8(r.at(0)) == quint8(operation))
            ++n;
    return n;
}

} // namespace

// The state shared by the ScriptedPanel and its message handler. Both own it, so a handler still
// running when the ScriptedPanel is destroyed keeps valid data.
struct ScriptedPanel::Script
{
    // Guards the state below, except answerCpuNs, which is atomic.
    mutable std::mutex mutex;
    mutable std::condition_variable cond;

    bool loginAccepted = true;
    quint8 loginUser = 0;
    userAccessType_t loginAccess = USER_ACCESS_READ_WRITE;
    e_m_err loginError = ERR_LOGIN_OR_PASS_WRONG;
    // Headers still to be given out per image; the last one left in a list is never removed.
    QMap<quint16, QList<s_fw_info>> headers;
    QDateTime clock;
    QList<Message> settings = ScriptedPanel::defaultSettings();
    ReadAll readAll = ReadAll::Complete;
    // Tells an empty journal from none: after setJournal(5, {}) the panel still answers with tail
    // 5, while without the call it says nothing.
    bool journalSet = false;
    bool journalSilent = false;
    quint16 journalTail = 0;
    QList<Message> journal;
    QMap<int, Responder> responders;
    QList<QByteArray> requests;
    QList<ScriptedPanel::Refusal> refusals;
    // Here and in panelUpdateResult an empty optional means silence, not an error.
    std::optional<e_m_err> eraseAnswer = FLASH_OK;
    std::optional<e_FW_UPDATE_STATUS> panelUpdateResult = FW_UPD_ST_UPDATE_COMPLETE;
    QMap<quint16, QList<Message>> deviceFollowUps;
    QList<WrittenImage> images;
    // Users and keys are sent in ascending slot order, which the map's iteration gives.
    QMap<quint16, s_ExtMemDataUser> users;
    QMap<quint16, s_ExtMemDataIButton> keys;
    std::optional<e_m_err> userWriteError;
    bool learningKeys = false;
    // CPU time the panel's answers took, on the threads that wrote to it.
    std::atomic<qint64> answerCpuNs{0};

    // The built-in answers to one request. Called with the mutex held.
    QList<Message> builtInAnswer(e_ID_OPER operation, quint16 index, const QByteArray &payload)
    {
        // Checked before the switch, so a refused write never reaches the user and key maps.
        // Operations that write no settings record come back as OK and pass through.
        const e_m_err refused =
            ScriptedPanel::settingsWriteError(operation, index, payload, loginAccess == USER_ACCESS_READ_WRITE);
        if (refused != OK) {
            refusals.append(ScriptedPanel::Refusal{operation, index, refused});
            return {ScriptedPanel::errorPacket(operation, refused, index)};
        }
        switch (operation) {
        case _EraseExtFlashFwBlock: {
            if (!eraseAnswer)
                return {};
            // Sent as a 16-bit word, whatever size the enum itself has.
            const quint16 result = *eraseAnswer;
            return {Message{operation, index, QByteArray(reinterpret_cast<const char *>(&result), sizeof result)}};
        }
        case _Write_Firmware:
            images.append(WrittenImage{index, payload});
            // A payload too short for a boot header is still kept as a written image but leaves
            // the image's header unchanged. A long enough one replaces the whole list of headers,
            // so the next header read already reports the new image.
            if ((index == WrNewSensorFw || index == WrFullExtMem) && payload.size() >= int(sizeof(Lomvi32BootSectionHeader_t)))
                headers.insert(RHeaderNewSensorFw, {ScriptedPanel::headerOfStoredContainer(payload)});
            return {};
        case _StartUpdateFw: {
            if (index == UpdToNewSensorFw) {
                if (payload.size() < 2)
                    return {};
                // The device number comes low byte first: bytes 0x05 0x01 give 0x0105, device 261.
                // The quint8 casts keep a byte of 0x80 or more from being sign-extended.
                const quint16 device = quint16(quint8(payload.at(0)) | (quint8(payload.at(1)) << 8));
                QList<Message> answer{
                    ScriptedPanel::updateStatusMessage(FW_UPD_ST_UPDATE_STARTED, 0, device),
                    ScriptedPanel::updateStatusMessage(FW_UPD_ST_UPDATE_IN_PROGRESS, 50, device),
                    ScriptedPanel::updateStatusMessage(FW_UPD_ST_UPDATE_IN_PROGRESS, 100, device),
                };
                // A device without follow-ups yields an empty list and so just the three status
                // records.
                answer.append(deviceFollowUps.value(device));
                return answer;
            }
            if (!panelUpdateResult || index == UpdNewWeb)
                return {};
            // The final status carries progress 100 whatever the result is, a failure included.
            return {ScriptedPanel::updateStatusMessage(FW_UPD_ST_UPDATE_STARTED, 0, records::kFwUpdatePanelDeviceId),
                    ScriptedPanel::updateStatusMessage(FW_UPD_ST_UPDATE_IN_PROGRESS, 50, records::kFwUpdatePanelDeviceId),
                    ScriptedPanel::updateStatusMessage(*panelUpdateResult, 100, records::kFwUpdatePanelDeviceId)};
        }
        // Nothing is remembered about a login. Settings writes are checked against loginAccess
        // whether or not a login came before them.
        case _MenuConfigUserLogin: {
            if (!loginAccepted)
                return {ScriptedPanel::errorPacket(operation, loginError, index)};
            const s_UsbAccessType access{loginUser, loginAccess};
            return {Message{operation, 0, QByteArray(reinterpret_cast<const char *>(&access), sizeof access)}};
        }
        case _MenuConfigReadFwHeader: {
            const auto it = headers.find(index);
            if (it == headers.end() || it->isEmpty())
                return {ScriptedPanel::errorPacket(operation, ERR_WRONG_PARAMETER, index)};
            // With headers A and B set, the first read gets A and all later ones get B. Taking the
            // last one too would turn the next read into an error.
            const s_fw_info header = it->size() > 1 ? it->takeFirst() : it->first();
            return {Message{operation, index, QByteArray(reinterpret_cast<const char *>(&header), sizeof header)}};
        }
        case _SendRequestExtendLogout:
            return {Message{operation, 0, {}}};
        // The search runs backwards, so of several loop records in the script the last one counts.
        case _MenuConfigReadLoop: {
            // The loop's settings among the read-all records, else the
            // scripted devices' loop.
            for (auto it = settings.crbegin(); it != settings.crend(); ++it)
                if (it->operation == _MenuConfigReadLoop)
                    return {Message{operation, 0, it->data}};
            const s_ExtMemDataLoop &loop = ScriptedPanel::devices().loop;
            return {Message{operation, 0, QByteArray(reinterpret_cast<const char *>(&loop), sizeof loop)}};
        }
        case _MenuDataReadDateAndTimeUTC:
            if (!clock.isValid())
                return {};
            return {ScriptedPanel::clockMessage(clock)};
        case _MenuConfigWriteUser: {
            // Comes after the general record checks: a write with a wrong CRC gets that error
            // instead, and only those earlier refusals are listed in refusals().
            if (userWriteError)
                return {ScriptedPanel::errorPacket(operation, *userWriteError, index)};
            // A slot already in use may be rewritten even when the map is full. The size test
            // matters only if setUsers() filled slots of 64 and above, since with slots 0 to 63 a
            // missing index means at most 63 entries.
            if (index >= kSlots || payload.size() < int(sizeof(extendDataUser))
                || (!users.contains(index) && users.size() >= kSlots))
                return {ScriptedPanel::errorPacket(operation, ERR_WRONG_PARAMETER, index)};
            extendDataUser written;
            // Copied out because the payload's bytes need not be aligned for the struct; bytes
            // beyond it are ignored.
            std::memcpy(&written, payload.constData(), sizeof written);
            users.insert(index, written.extMemDataUser);
            // The reply is sealed afresh, so its CRC matches the user part alone and not the
            // longer record that was written.
            return {ScriptedPanel::settingsRecord(_MenuConfigReadUser, index, written.extMemDataUser)};
        }
        case _MenuConfigDelUser:
            // Unlike the deletion of a key below, this is not confirmed.
            users.remove(index);
            return {};
        case _MenuConfigWriteIButton: {
            if (index >= kSlots || payload.size() < int(sizeof(s_ExtMemDataIButton))
                || (!keys.contains(index) && keys.size() >= kSlots))
                return {ScriptedPanel::errorPacket(operation, ERR_WRONG_PARAMETER, index)};
            s_ExtMemDataIButton written;
            std::memcpy(&written, payload.constData(), sizeof written);
            keys.insert(index, written);
            return {ScriptedPanel::settingsRecord(_MenuConfigReadIButton, index, written)};
        }
        case _MenuConfigDelIButton:
            // remove() returns how many entries went; an empty slot gives 0 and no confirmation.
            if (!keys.remove(index))
                return {};
            return {Message{operation, index, {}}};
        case _MenuConfigEnDisManualAddIButton:
            learningKeys = index != 0;
            return {};
        case _MenuConfigReadAllSettings: {
            QList<Message> answer;
            if (readAll == ReadAll::Silent)
                return answer;
            // Works on a copy, so the keys and users added here do not pile up in the script's
            // settings with each read.
            QList<Message> all = settings;
            for (auto it = keys.cbegin(); it != keys.cend(); ++it)
                all.append(ScriptedPanel::settingsRecord(_MenuConfigReadIButton, it.key(), it.value()));
            for (auto it = users.cbegin(); it != users.cend(); ++it)
                all.append(ScriptedPanel::settingsRecord(_MenuConfigReadUser, it.key(), it.value()));
            // The progress end value includes keys and users. The default set of 10 records gives
            // 10 pairs of record and progress, 1 of 10 up to 10 of 10, then the completion: 21
            // messages, or 22 with the journal tail.
            const int total = all.size();
            for (int i = 0; i < total; ++i) {
                answer.append(all.at(i));
                answer.append(ScriptedPanel::progressMessage(quint16(i + 1), quint16(total)));
            }
            // Without the completion the journal tail is not announced either, as it belongs to a
            // finished read.
            if (readAll == ReadAll::Complete) {
                answer.append(ScriptedPanel::completionMessage());
                if (journalSet && !journalSilent)
                    answer.append(Message{_MenuConfigReadJournalEventPtr, journalTail, {}});
            }
            return answer;
        }
        case _MenuConfigReadJournalEventPtr:
            if (!journalSet || journalSilent)
                return {};
            return {Message{operation, journalTail, {}}};
        case _FullJournalReadFromIndexStart: {
            if (!journalSet || journalSilent)
                return {};
            // Sends the whole journal whatever index was asked for; the closing message carries
            // the tail.
            QList<Message> answer = journal;
            answer.append(Message{_FullJournalReadFromIndexComplete, journalTail, {}});
            return answer;
        }
        case _MenuDataClearJournal: {
            // The tail and journalSet stay as they are, so a later read is still answered, with no
            // entries and the same tail.
            journal.clear();
            const e_m_err result = OK;
            return {Message{operation, 0, QByteArray(reinterpret_cast<const char *>(&result), sizeof result)}};
        }
        // A settings write that passed the checks but has no case above also ends here: it is
        // taken without a reply.
        default:
            return {};
        }
    }
};

QByteArray ScriptedPanel::Message::bytes() const
{
    return records::makeMessage(operation, index, data.constData(), data.size());
}

ScriptedPanel::ScriptedPanel(SimulatedPanel::Ptr panel) : m_panel(std::move(panel)), d(std::make_shared<Script>())
{
    // The handler runs on the link's writer thread and may still be running
    // when this object goes: it holds the script and only a weak reference
    // to the panel.
    std::weak_ptr<SimulatedPanel> weakPanel = m_panel;
    std::shared_ptr<Script> script = d;
    // Logs the request and settles the answer under the mutex, then sends with the mutex released.
    m_panel->onMessage([weakPanel, script](const QByteArray &request) {
        const qint64 startNs = threadCpuNs();
        const auto header = records::readMessageHeader(request);
        QList<Message> answer;
        {
            Lock lock(script->mutex);
            script->requests.append(request);
            // A request without a readable header is logged but gets no answer.
            if (header) {
                const auto it = script->responders.constFind(int(header->operation));
                if (it != script->responders.constEnd()) {
                    // Copied, because respond() or clearResponder() may change the map as soon as
                    // the mutex is released.
                    const Responder responder = *it;
                    // The mutex is not recursive: a responder that calls requests() or a setter
                    // would deadlock if it were still held.
                    lock.unlock();
                    answer = responder(request);
                    lock.lock();
                } else {
                    // Runs under the same lock as the logging above, so whoever sees this request
                    // in the list also sees its effect, such as a user just stored.
                    answer = script->builtInAnswer(header->operation, header->index,
                                                   request.mid(records::kDataOffset));
                }
            }
            // Wakes waiters before the answer is sent: waitForRequest() tells that a request
            // arrived, not that its answer went out.
            script->cond.notify_all();
        }
        // If the simulated panel is gone by now, the answer is dropped.
        if (const SimulatedPanel::Ptr panel = weakPanel.lock())
            for (const Message &m : answer)
                panel->sendUnsolicited(m.bytes());
        // Covers a responder's own work as well as the sending.
        script->answerCpuNs += threadCpuNs() - startNs;
    });
}

std::unique_ptr<ScriptedPanel> ScriptedPanel::plugIn(const QString &serial)
{
    return std::make_unique<ScriptedPanel>(SimulatedPanel::plugIn(serial));
}

ScriptedPanel::~ScriptedPanel()
{
    // Later requests no longer reach the script. A handler already running finishes on its own
    // reference to it.
    m_panel->onMessage(nullptr);
}

// Undoes an earlier refuseLogin(). The access given also decides from now on whether settings
// writes are taken.
void ScriptedPanel::acceptLogin(quint8 user, userAccessType_t access)
{
    Lock lock(d->mutex);
    d->loginAccepted = true;
    d->loginUser = user;
    d->loginAccess = access;
}

void ScriptedPanel::refuseLogin(e_m_err code)
{
    Lock lock(d->mutex);
    d->loginAccepted = false;
    d->loginError = code;
}

void ScriptedPanel::setFirmwareHeader(quint16 image, const s_fw_info &header)
{
    setFirmwareHeaders(image, {header});
}

// Replaces what was left of an earlier list. An empty list makes the image answer with an error,
// as if it had no header.
void ScriptedPanel::setFirmwareHeaders(quint16 image, const QList<s_fw_info> &headers)
{
    Lock lock(d->mutex);
    d->headers.insert(image, headers);
}

s_fw_info ScriptedPanel::unfilledFirmwareHeader()
{
    s_fw_info info = zeroed<s_fw_info>();
    // Filling the header with 0xFF is what makes swVer read 0xFFFF; the time stamp stays zero. The
    // cast avoids compiler warnings about memset on a class type.
    std::memset(static_cast<void *>(&info.header), 0xFF, sizeof info.header);
    info.fullHwVer.full = 0xFFFFFFFFu;
    return info;
}

void ScriptedPanel::setClock(const QDateTime &utc)
{
    Lock lock(d->mutex);
    d->clock = utc;
}

ScriptedPanel::Message ScriptedPanel::clockMessage(const QDateTime &utc)
{
    // A time that cannot be encoded gives a clock message without data, not a missing message.
    const auto words = records::encodeDateTimeUtc(utc);
    if (!words)
        return Message{_MenuDataReadDateAndTimeUTC, 0, {}};
    return Message{_MenuDataReadDateAndTimeUTC, 0,
                   QByteArray(reinterpret_cast<const char *>(&*words), int(sizeof *words))};
}

void ScriptedPanel::sendLogoutNotice(quint16 user)
{
    send(Message{_MenuConfigUserLogout, user, {}});
}

void ScriptedPanel::sendLoginRequired(e_ID_OPER failedOperation)
{
    sendError(failedOperation, ERR_LOGIN_REQUIRED);
}

s_fw_info ScriptedPanel::makeFirmwareHeader(quint16 swVer, quint8 isp, quint8 izm, quint16 hwVer, quint16 type)
{
    s_fw_info info = zeroed<s_fw_info>();
    // Copies the 12 characters without the closing zero; whatever follows them in the field is
    // zero already.
    std::memcpy(info.header.desc, "XOVA Kestrin", 12);
    info.header.options.setExtendedHeader(true);
    info.header.type = type;
    info.header.hwVer = hwVer;
    info.header.swVer = swVer;
    info.fullHwVer.izm = izm;
    info.fullHwVer.isp = isp;
    return info;
}

// Replaces all users without checking slot numbers or count; the limit of kSlots applies to writes
// over the link.
void ScriptedPanel::setUsers(const QMap<quint16, s_ExtMemDataUser> &users)
{
    Lock lock(d->mutex);
    d->users = users;
}

QMap<quint16, s_ExtMemDataUser> ScriptedPanel::users() const
{
    Lock lock(d->mutex);
    return d->users;
}

void ScriptedPanel::setKeys(const QMap<quint16, s_ExtMemDataIButton> &keys)
{
    Lock lock(d->mutex);
    d->keys = keys;
}

QMap<quint16, s_ExtMemDataIButton> ScriptedPanel::keys() const
{
    Lock lock(d->mutex);
    return d->keys;
}

void ScriptedPanel::refuseUserWrites(e_m_err code)
{
    Lock lock(d->mutex);
    d->userWriteError = code;
}

bool ScriptedPanel::isLearningKeys() const
{
    Lock lock(d->mutex);
    return d->learningKeys;
}

// Does not look for duplicates: touching the same key twice fills two slots. Returns -1 when
// learning is off or no slot is free.
int ScriptedPanel::touchKey(const QString &hexId)
{
    int slot = -1;
    s_ExtMemDataIButton record{};
    {
        // The block ends the lock before the record is sent, as in the handler.
        Lock lock(d->mutex);
        if (!d->learningKeys)
            return -1;
        // Takes the lowest gap: with slots 0, 1 and 3 in use, the key goes to slot 2.
        for (int i = 0; i < kSlots && slot < 0; ++i) {
            if (!d->keys.contains(quint16(i)))
                slot = i;
        }
        if (slot < 0)
            return -1;
        record = keyRecord(hexId, KeyLawNotSet, 0, 255);
        d->keys.insert(quint16(slot), record);
    }
    sendRecord(_MenuConfigReadIButton, quint16(slot), record);
    return slot;
}

s_ExtMemDataUser ScriptedPanel::userRecord(const QString &name, const QString &login, bool admin)
{
    s_ExtMemDataUser record = zeroed<s_ExtMemDataUser>();
    // The limits count UTF-8 bytes, not characters: 48 two-byte letters make 96 bytes, one more
    // than a name may have.
    const QByteArray n = name.toUtf8().left(95);
    const QByteArray l = login.toUtf8().left(63);
    std::memcpy(record.user.userName, n.constData(), std::size_t(n.size()));
    std::memcpy(record.user.userLogin, l.constData(), std::size_t(l.size()));
    record.user.userPhonePassword = s_user::noPhonePassword;
    record.user.settings.ControlOutGroupByCall = usersSettings_t::noCallControlGroup;
    record.user.settings.flags = admin ? 1 : 0;
    // Must come last, as the CRC covers the fields set above.
    records::sealSettings(record);
    return record;
}

s_ExtMemDataIButton ScriptedPanel::keyRecord(const QString &hexId, uint16_t law, uint32_t partitions, uint8_t owner)
{
    s_ExtMemDataIButton record = zeroed<s_ExtMemDataIButton>();
    // An id shorter than 12 characters leaves the rest of the field zero.
    const QByteArray id = hexId.toLatin1().left(12);
    std::memcpy(record.id_hex_ascii, id.constData(), std::size_t(id.size()));
    record.sett.control_p_mask = partitions;
    record.sett.AccessLaw = e_KeyAccessLaw(law);
    record.sett.UserID = owner;
    records::sealSettings(record);
    return record;
}

s_ExtMemDataWireless ScriptedPanel::defaultRadioSettings()
{
    // Channel 1 of group 1, enrolment open for five minutes, no channel scan
    // yet (the check-in interval is left at 0: no take delay to match).
    auto radio = zeroed<s_ExtMemDataWireless>();
    radio.sett.ConfigEnableTimeSec = 300;
    radio.sett.bestChannel = 255;
    return radio;
}

// The user record has to stay last: settingsWithDevices() takes it off the end to put the devices
// before it.
QList<ScriptedPanel::Message> ScriptedPanel::defaultSettings()
{
    return {
        settingsRecord(_MenuConfigReadBeeper, 0, zeroed<s_ExtMemDataBeeper>()),
        settingsRecord(_MenuConfigReadLeds, 0, zeroed<s_ExtMemDataLeds>()),
        settingsRecord(_MenuConfigReadObject, 0, zeroed<s_ExtMemDataObject>()),
        settingsRecord(_MenuConfigReadDevice, 0, zeroed<s_ExtMemDataDevice>()),
        settingsRecord(_MenuConfigReadWireless, 0, defaultRadioSettings()),
        settingsRecord(_MenuConfigReadGSMSettings, 0, zeroed<s_ExtMemDataGSM>()),
        settingsRecord(_MenuConfigReadIButtonIndication, 0, zeroed<s_ExtMemDataIButtonConfig>()),
        settingsRecord(_MenuConfigReadPartition, 0, zeroed<s_ExtMemDataPartition>()),
        settingsRecord(_MenuConfigReadPartition, 1, zeroed<s_ExtMemDataPartition>()),
        settingsRecord(_MenuConfigReadUser, 0, zeroed<s_ExtMemDataUser>()),
    };
}

QList<ScriptedPanel::Message> ScriptedPanel::settingsWithDevices()
{
    QList<Message> messages = defaultSettings();
    const Message user = messages.takeLast();
    return messages + deviceMessages() + QList<Message>{user};
}

// Keys and users set with setKeys() and setUsers() are still added after these records.
void ScriptedPanel::setSettings(const QList<Message> &records)
{
    Lock lock(d->mutex);
    d->settings = records;
}

void ScriptedPanel::setReadAll(ReadAll mode)
{
    Lock lock(d->mutex);
    d->readAll = mode;
}

// Does not lift setJournalSilent(true): a silent panel stays silent with a new journal.
void ScriptedPanel::setJournal(quint16 tail, const QList<Message> &entries)
{
    Lock lock(d->mutex);
    d->journalSet = true;
    d->journalTail = tail;
    d->journal = entries;
}

// Also holds back the tail that follows a completed read-all.
void ScriptedPanel::setJournalSilent(bool silent)
{
    Lock lock(d->mutex);
    d->journalSilent = silent;
}

ScriptedPanel::Message ScriptedPanel::journalEntry(quint16 index, const s_FullJournalEventIsp0 &record)
{
    return Message{_MenuConfigReadJournalEvent, index,
                   QByteArray(reinterpret_cast<const char *>(&record), int(sizeof record))};
}

// Replaces an earlier responder of the operation. Since the built-in answer is skipped, its side
// effects are too: no record is checked, stored or added to refusals().
void ScriptedPanel::respond(e_ID_OPER operation, Responder responder)
{
    Lock lock(d->mutex);
    d->responders.insert(int(operation), std::move(responder));
}

void ScriptedPanel::clearResponder(e_ID_OPER operation)
{
    Lock lock(d->mutex);
    d->responders.remove(int(operation));
}

// Takes no lock on the script, so a message sent from a test may land between those of an answer
// under way.
void ScriptedPanel::send(const Message &message)
{
    m_panel->sendUnsolicited(message.bytes());
}

ScriptedPanel::Message ScriptedPanel::errorPacket(e_ID_OPER failedOperation, e_m_err code, quint16 index)
{
    s_UsbErrorPacket packet = zeroed<s_UsbErrorPacket>();
    packet.operId = failedOperation;
    packet.errorCode = code;
    // The failed request's index travels inside the packet; the message's own index is 0.
    packet.index16 = index;
    return Message{_InternallError, 0, QByteArray(reinterpret_cast<const char *>(&packet), sizeof packet)};
}

void ScriptedPanel::sendError(e_ID_OPER failedOperation, e_m_err code, quint16 index)
{
    send(errorPacket(failedOperation, code, index));
}

ScriptedPanel::Message ScriptedPanel::progressMessage(quint16 progress, quint16 endValue)
{
    const s_DeviceLoadProgress p{progress, endValue};
    return Message{_SettingsLoadProgress, 0, QByteArray(reinterpret_cast<const char *>(&p), sizeof p)};
}

ScriptedPanel::Message ScriptedPanel::completionMessage()
{
    return Message{_MenuConfigReadAllSettingsComplete, 0, {}};
}

QList<QByteArray> ScriptedPanel::requests() const
{
    Lock lock(d->mutex);
    return d->requests;
}

int ScriptedPanel::requestCount(e_ID_OPER operation) const
{
    Lock lock(d->mutex);
    return countOf(d->requests, operation);
}

// Counts all requests since the start or the last clearRequests(), not just new ones: after two
// logins, waiting for the next one needs a count of 3. Returns false on timeout.
bool ScriptedPanel::waitForRequest(e_ID_OPER operation, int count, int timeoutMs) const
{
    Lock lock(d->mutex);
    return d->cond.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                            [&] { return countOf(d->requests, operation) >= count; });
}

// Needs no lock, as the counter is atomic. A request still being answered is not yet included.
double ScriptedPanel::answerCpuMs() const
{
    return d->answerCpuNs / 1e6;
}

// Clears the request log alone; refusals and written images are kept.
void ScriptedPanel::clearRequests()
{
    Lock lock(d->mutex);
    d->requests.clear();
}

QList<ScriptedPanel::Refusal> ScriptedPanel::refusals() const
{
    Lock lock(d->mutex);
    return d->refusals;
}

void ScriptedPanel::setEraseAnswer(std::optional<e_m_err> result)
{
    Lock lock(d->mutex);
    d->eraseAnswer = result;
}

void ScriptedPanel::setPanelUpdateResult(std::optional<e_FW_UPDATE_STATUS> result)
{
    Lock lock(d->mutex);
    d->panelUpdateResult = result;
}

// The messages are not used up: they follow each later update of the device until replaced.
void ScriptedPanel::setDeviceUpdateFollowUp(quint16 device, const QList<Message> &messages)
{
    Lock lock(d->mutex);
    d->deviceFollowUps.insert(device, messages);
}

ScriptedPanel::Message ScriptedPanel::updateStatusMessage(e_FW_UPDATE_STATUS status, quint16 progress, quint16 device)
{
    s_FW_UPDATE_STATUS record = zeroed<s_FW_UPDATE_STATUS>();
    record.Status = status;
    record.Progress = progress;
    record.DeviceID = device;
    return Message{_FwUpdateStatus, 0, QByteArray(reinterpret_cast<const char *>(&record), sizeof record)};
}

QList<ScriptedPanel::WrittenImage> ScriptedPanel::writtenImages() const
{
    Lock lock(d->mutex);
    return d->images;
}

s_fw_info ScriptedPanel::headerOfStoredContainer(const QByteArray &payload)
{
    Lomvi32BootSectionHeader_t boot = zeroed<Lomvi32BootSectionHeader_t>();
    // A payload shorter than the boot header is copied as far as it goes, and the missing fields
    // stay zero.
    std::memcpy(&boot, payload.constData(), qMin(payload.size(), int(sizeof boot)));
    s_fw_info info = zeroed<s_fw_info>();
    // The description is fixed and not taken from the container; fullHwVer stays zero.
    std::memcpy(info.header.desc, "XOVA Device", 11);
    info.header.options = boot.options;
    info.header.type = boot.type;
    info.header.hwVer = boot.hwver;
    info.header.swVer = boot.fwver;
    info.header.buildNumber = boot.buildNumber;
    info.timeStamp = boot.timestamp;
    return info;
}
