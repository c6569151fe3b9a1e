#pragma once

#include "fwupdaterecords.h"
#include "ibuttonrecords.h"
#include "journalrecords.h"
#include "linkrecords.h"
#include "looprecords.h"
#include "outputrecords.h"
#include "sensorrecords.h"
#include "settingsrecord.h"
#include "userrecords.h"
#include "simulatedpanel.h"
#include "wirelessrecords.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

// A panel that answers the link the way a real one does, built on the public
// API of a SimulatedPanel of the hidapi double:
//
//   operation 1  (login)            s_UsbAccessType, or an error packet
//   operation 52 (firmware header)  the s_fw_info set for the image, or an
//                                   error packet for an image without one
//   operation 35 (read all)         every settings record of the script with a
//                                   valid CRC-32, each followed by a progress
//                                   message (57), then the completion (56)
//   operation 45 (loop settings)    the wired loop's settings record (the
//                                   one among the read-all records, if any)
//   operations 110 to 129 (writes)  a settings record is checked as a panel
//                                   checks it; a faulty one is refused with
//                                   an error packet (see refusals())
//   operation 80 (keep-alive)       the bare operation 80 back
//   operation 16 (clock)            the clock set with setClock(), if any
//   operation 53 (journal tail)     the tail of the journal set with
//                                   setJournal(), if any
//   operation 54 (journal read)     every entry of that journal (operation
//                                   50 each), then the end of the read (55)
//   operation 170 (clear journal)   the result OK; the journal is emptied
//   operation 194 (flash erase)     the erase result (done, unless told
//                                   otherwise or told to stay silent)
//   operation 191 (firmware image)  kept; a radio device or full-flash image
//                                   becomes the header of image 13
//   operation 192 (start an update) status records (operation 195): for the
//                                   panel's own images about device 255, for a
//                                   radio device (index 9) about that device,
//                                   followed by the messages set for it
//
// A whole session (login, header, read all, keep-alive, a logout notice and
// the login that follows) runs with these answers; sendLogoutNotice() and
// sendLoginRequired() are the two ways the panel ends a login.
//
// Tests script further answers per operation with respond(), send anything
// unasked (status records, error packets, notices) and look at what the link
// sent. Answers are sent from the link's writer thread right after the
// request arrives; everything here may be called from any thread.
class ScriptedPanel
{
public:
    // One message of the panel: operation, index and data.
    struct Message
    {
        e_ID_OPER operation;
        quint16 index = 0;
        QByteArray data;

        QByteArray bytes() const;
    };

    // Answers to one request, in order; none for an empty list.
    using Responder = std::function<QList<Message>(const QByteArray &request)>;

    // What the panel does with a read-all request.
    enum class ReadAll
    {
        Complete,     // records and progress, then the completion
        NoCompletion, // records and progress only: the read never ends
        Silent,       // nothing at all
    };

    // Takes over the panel's answers (its onMessage handler).
    explicit ScriptedPanel(SimulatedPanel::Ptr panel);
    // Plugs in a new simulated panel and scripts it. The link takes only
    // hexadecimal serial numbers.
    static std::unique_ptr<ScriptedPanel> plugIn(const QString &serial = QStringLiteral("5C0001"));
    ~ScriptedPanel();

    SimulatedPanel::Ptr panel() const { return m_panel; }

    // --- Login (operation 1); accepted as user 0 with read-write rights
    // until told otherwise ---
    void acceptLogin(quint8 user = 0, userAccessType_t access = USER_ACCESS_READ_WRITE);
    // Every login is answered with an error packet carrying this code.
    void refuseLogin(e_m_err code = ERR_LOGIN_OR_PASS_WRONG);

    // --- Firmware headers (operation 52) ---
    void setFirmwareHeader(quint16 image, const s_fw_info &header);
    // A header of the main firmware: software version (major in the high
    // byte), edition byte and modification byte of fullHwVer, hardware
    // version and device type.
    static s_fw_info makeFirmwareHeader(quint16 swVer, quint8 isp = 0, quint8 izm = 0, quint16 hwVer = 0x0100,
                                        quint16 type = 0);
    // A header the panel has not filled in yet: fullHwVer 0xFFFFFFFF, swVer
    // 0xFFFF.
    static s_fw_info unfilledFirmwareHeader();
    // Answers the requests of an image with these headers in turn; the last
    // one answers every further request.
    void setFirmwareHeaders(quint16 image, const QList<s_fw_info> &headers);

    // --- Read all (operation 35) ---
    // A settings record as the panel sends it: sealed with version 1/1 and
    // its CRC-32.
    template <class R>
    static Message settingsRecord(e_ID_OPER operation, quint16 index, R record)
    {
        records::sealSettings(record);
        return Message{operation, index, QByteArray(reinterpret_cast<const char *>(&record), int(sizeof(R)))};
    }
    // The radio channel settings of the scripted panel.
    static s_ExtMemDataWireless defaultRadioSettings();
    // A small full configuration: beeper, LEDs, object, device, radio
    // channel, GSM, key reader, partitions 0 and 1, user 0 (all fields zero).
    static QList<Message> defaultSettings();
    // The same with the devices below before the user: a realistic panel.
    static QList<Message> settingsWithDevices();

    // --- Devices ---
    // What the panel holds of its devices: one enrolled radio device of every
    // family with its private settings and live data, the wired loop and the
    // two local outputs. Settings records are sealed (version 1/1, CRC-32),
    // names stored escaped as the panel keeps them.
    struct Devices
    {
        QMap<quint16, s_ExtMemDataSensor> sensors; // by slot
        QMap<quint16, s_SensorIntData> status;     // by slot
        s_ExtMemDataLoop loop;
        s_LoopStatus loopStatus;
        s_ExtMemDataOutput outputs[2];
        s_OutputStatus outputStatus[2];
    };
    static const Devices &devices();
    // A name as the panel keeps the names the program gives devices and
    // partitions: a backslash before every quotation mark and backslash,
    // UTF-8 (at most 63 bytes), a zero byte, 0xFF to the end of the field;
    // returns the field's CRC-32.
    static uint32_t storedName(uint8_t (&field)[records::kNameSize], const QString &name);
    // The read-all messages of the devices: per radio device its full record
    // (17) and live status (10), the loop's full record (19) and status (18),
    // and per local output its record (38) and status (12).
    static QList<Message> deviceMessages();
    // The read-all messages of one radio device in a slot: its full record
    // (17, the settings, name and live status, with its CRC-32) and live
    // status (10).
    static QList<Message> radioDeviceMessages(quint16 slot, const s_ExtMemDataSensor &record,
                                              const s_SensorIntData &status);
    // Replaces the records sent for a read-all (the default set at first).
    // Data is sent as given: a record with a broken CRC stays broken.
    void setSettings(const QList<Message> &records);
    void setReadAll(ReadAll mode);

    // --- Users and iButton keys ---
    // The panel's users and keys beyond those of the read-all records (64
    // of each at most). A read-all sends them after the other records, users
    // last. Operation 121 stores a user and sends it back (47), 152 deletes
    // one; 113 stores a key and sends it back (39), 150 deletes one and
    // confirms (150). A write beyond the 64 slots, or of a user or key while
    // all 64 slots hold others, is refused with an error packet.
    static constexpr int kSlots = 64;
    void setUsers(const QMap<quint16, s_ExtMemDataUser> &users);
    QMap<quint16, s_ExtMemDataUser> users() const;
    void setKeys(const QMap<quint16, s_ExtMemDataIButton> &keys);
    QMap<quint16, s_ExtMemDataIButton> keys() const;
    // Refuses every user write (operation 121) with this error from now on.
    void refuseUserWrites(e_m_err code = ERR_WRONG_PARAMETER);
    // Whether the reader learns keys (operation 181, index 1 on, 0 off).
    bool isLearningKeys() const;
    // A key touched to the reader: while it learns, the panel stores it in
    // the first free slot and reports it (39); the slot, or -1.
    int touchKey(const QString &hexId);
    // Records as the panel sends them (version 1/1, CRC-32).
    static s_ExtMemDataUser userRecord(const QString &name, const QString &login, bool admin = false);
    static s_ExtMemDataIButton keyRecord(const QString &hexId, uint16_t law = KeyLawTakeOnOff,
                                         uint32_t partitions = 2, uint8_t owner = 255);

    // --- Settings records written (operations 110 to 129) ---
    // The panel checks every settings record written to it as a real panel
    // does, and refuses a faulty one with an error packet naming the write
    // (the record is not taken): a write by a user logged in without write
    // access ERR_LOGIN_ACCESS_ERROR (77), a record shorter than its layout
    // ERR_WRONG_PARAMETER, a wrong CRC-32 ERR_WRONG_CRC (68), a version other
    // than 1/1 ERR_UNSUPPORTED_SETTINGS_VERSION (102), an end marker other
    // than zero ERR_SETTINGS_END_NOT_ZERO (101), the record of partition 0
    // ERR_ZERO_PART_HAVE_NOT_SETT (16). The checks come in that order. A
    // write the panel takes is answered as before. A scripted answer to the
    // operation (respond(), dropWrites()) takes the place of the checks.
    struct Refusal
    {
        e_ID_OPER operation;
        quint16 index = 0;
        e_m_err code = OK;
    };
    // Every write refused so far, in order.
    QList<Refusal> refusals() const;
    // Where a written record's parts are: its size (a payload may carry more
    // after it: the from-file word of users and directions) and the offset
    // of its end marker.
    struct RecordLayout
    {
        int size = 0;
        int endOffset = 0;
    };
    // The layout of the record an operation writes; none for an operation
    // that writes no settings record.
    static std::optional<RecordLayout> writtenRecord(e_ID_OPER operation);
    // What the panel answers to a settings write: OK when it takes the
    // record (and for operations that write none).
    static e_m_err settingsWriteError(e_ID_OPER operation, quint16 index, const QByteArray &payload,
                                      bool writeAccess);

    // --- Keep-alive (operation 80) and clock (operation 16) ---
    int keepAliveCount() const { return requestCount(_SendRequestExtendLogout); }
    // The panel clock (UTC) sent in answer to a clock request; an invalid
    // date-time (the default) sends no answer.
    void setClock(const QDateTime &utc);
    // The clock message for a UTC date-time (years 2000 to 2099).
    static Message clockMessage(const QDateTime &utc);

    // --- Event journal (operations 53, 54 and 170) ---
    // The panel's journal: its tail (the journal index after the newest
    // entry) and the entries as they are sent in answer to a read, each an
    // operation 50 message with its journal index. With a journal set, the
    // panel also announces its tail by itself once a read-all completes. The
    // default journal is empty and answers nothing.
    void setJournal(quint16 tail, const QList<Message> &entries);
    // Whether the panel answers journal requests at all (a panel that does
    // not: neither tail nor entries).
    void setJournalSilent(bool silent);
    static Message journalEntry(quint16 index, const s_FullJournalEventIsp0 &record);

    // --- Ending a login ---
    // The notice that a user was logged out (operation 5, the user as index).
    void sendLogoutNotice(quint16 user);
    // A request refused because no one is logged in (error packet with
    // ERR_LOGIN_REQUIRED): the program takes it as a logout of user -1.
    void sendLoginRequired(e_ID_OPER failedOperation = _SendRequestExtendLogout);

    // --- Firmware updates (operations 191 to 195) ---
    // The answer to an erase request; nothing: no answer at all.
    void setEraseAnswer(std::optional<e_m_err> result);
    // The last status a started panel image reports (complete by default);
    // nothing: the panel reports nothing about its own images.
    void setPanelUpdateResult(std::optional<e_FW_UPDATE_STATUS> result);
    // Sent after the status records of a radio device's update: typically its
    // new live status (operation 10).
    void setDeviceUpdateFollowUp(quint16 device, const QList<Message> &messages);
    // A status record (operation 195).
    static Message updateStatusMessage(e_FW_UPDATE_STATUS status, quint16 progress, quint16 device);
    // The firmware images written (operation 191) in order: write id and
    // payload.
    struct WrittenImage
    {
        quint16 writeId = 0;
        QByteArray payload;
    };
    QList<WrittenImage> writtenImages() const;
    // The header a stored container (boot header first) gives the image it
    // holds.
    static s_fw_info headerOfStoredContainer(const QByteArray &payload);

    // --- Scripted answers ---
    // Replaces the built-in answer (if any) to every request of `operation`.
    void respond(e_ID_OPER operation, Responder responder);
    // Back to the built-in answer (none for operations without one).
    void clearResponder(e_ID_OPER operation);

    // --- Faults (scriptedfaults.cpp) ---
    // The panel is unplugged while the link writes the next message of this
    // operation, once `reports` of its 65-byte reports have arrived (0: at
    // its first, so the panel never gets it); the link then finds it gone.
    // Plugged back in (panel()->plugBackIn()) it answers as before.
    void unplugAt(e_ID_OPER operation, int reports = 0);
    // The panel takes every message of this operation and answers nothing:
    // a write it drops.
    void dropWrites(e_ID_OPER operation);
    // An answer to a write: the written record sent back under `reply` with
    // the same index, as the panel confirms what it stored.
    static Responder echoAs(e_ID_OPER reply);

    // --- Sending unasked ---
    void send(const Message &message);
    template <class R>
    void sendRecord(e_ID_OPER operation, quint16 index, const R &record)
    {
        send(Message{operation, index, QByteArray(reinterpret_cast<const char *>(&record), int(sizeof(R)))});
    }
    // An error packet (operation 240) for a failed request.
    void sendError(e_ID_OPER failedOperation, e_m_err code, quint16 index = 0);
    static Message errorPacket(e_ID_OPER failedOperation, e_m_err code, quint16 index = 0);
    static Message progressMessage(quint16 progress, quint16 endValue);
    static Message completionMessage();

    // --- What the link sent (complete messages, CRC removed, in order) ---
    QList<QByteArray> requests() const;
    int requestCount(e_ID_OPER operation) const;
    bool waitForRequest(e_ID_OPER operation, int count = 1, int timeoutMs = 5000) const;
    void clearRequests();

    // CPU time spent making and sending the panel's answers so far (on the
    // link's writer thread): the panel's work, not the program's.
    double answerCpuMs() const;

    struct Script;

private:
    SimulatedPanel::Ptr m_panel;
    std::shared_ptr<Script> d;
};
