// The reply side of Protocol: every message the panel sends becomes one
// signal carrying its record.

#include "protocol.h"

#include "crc.h"
#include "hidtrace.h"
#include "logger.h"

#include <QDebug>
#include <QSaveFile>
#include <QTime>
#include <cstring>

namespace {

// Pop-up texts (operation 76) begin at this byte; bytes 3 and 4 carry
// nothing the program reads.
constexpr int kPopUpTextOffset = 5;
// The firmware commit number (operation 77) is at most this long.
constexpr int kCommitNumberSize = 8;
// Realtime titles are announced in the log only with this index.
constexpr unsigned short kLastRealtimeTitle = 63;

// Whether the CRC-32 stored at crcAt matches the bytes before it.
bool crcMatches(const void *record, std::size_t crcAt)
{
    // The stored value is read as little-endian, and the sum covers bytes 0 to crcAt - 1, so bytes
    // behind the checksum are not tested. For a 64-byte record with crcAt 60, bytes 0 to 59 are
    // summed and compared with bytes 60 to 63. The caller must make sure that crcAt + 4 does not
    // pass the end of the record.
    const auto *bytes = static_cast<const uint8_t *>(record);
    return records::readLe32(bytes + crcAt) == crc32(bytes, crcAt);
}

// UTF-8 text of a message from byte `from` up to the first zero byte, its
// end, or `maxLength` bytes, whichever comes first.
QString textFrom(const QByteArray &message, int from, int maxLength = -1)
{
    // A message that ends at or before `from` carries no text and gives a null string. A five-byte
    // pop-up message read from byte 5 ends here.
    if (from >= message.size())
        return QString();
    // With the default length of -1, mid() takes everything up to the end. A length that reaches
    // past the end is cut to what is there.
    QByteArray bytes = message.mid(from, maxLength);
    // The cut at the zero byte comes before decoding, because fromUtf8 would otherwise carry the
    // padding behind the text into the string. With no zero byte the whole piece is text.
    const int zero = bytes.indexOf('\0');
    if (zero >= 0)
        bytes.truncate(zero);
    return QString::fromUtf8(bytes);
}

// Local wall-clock time on the 24-hour clock with milliseconds, such as 14:05:09.042, for the
// console lines about the start and end of an update.
QString now()
{
    return QTime::currentTime().toString(QStringLiteral("hh:mm:ss.zzz"));
}

// The trace lines of every message received, made only when shown.

QString packetTypeLine(const QByteArray &, qint64 operation)
{
    // The unnamed byte array is there because LineText takes functions of one common shape, bytes
    // plus a number. This line needs the number alone, so its caller passes an empty array.
    return Logger::lineText(LL_TRACE, QLatin1String("Packet type: ") + QString::number(operation));
}

// Appends `size` bytes as lower-case hexadecimal digits without blanks.
void appendPlainHex(QString &out, const char *data, int size)
{
    // Two characters are written for each byte through a pointer into the grown string. The bytes
    // 0x0A and 0xF3 add "0af3".
    static const char digits[] = "0123456789abcdef";
    const int at = out.size();
    out.resize(at + 2 * size);
    // The pointer is fetched after resize(), which may move the string's storage; one taken
    // earlier could point to freed memory.
    QChar *p = out.data() + at;
    for (int i = 0; i < size; ++i) {
        // The cast to uchar keeps bytes from 0x80 upwards positive. Where char is signed, 0xF3
        // would be -13, and shifting it by 4 would give a negative index into the digits.
        const auto byte = uchar(data[i]);
        *p++ = QLatin1Char(digits[byte >> 4]);
        *p++ = QLatin1Char(digits[byte & 0x0F]);
    }
}

// The message in hexadecimal; of a record that carries passwords, PINs or
// keys only the header, then the number of bytes kept out.
QString receivedMessageLine(const QByteArray &message, qint64 operation)
{
    // A message that is no longer than its header has nothing to hide, so it is printed whole even
    // for a secret operation. An operation whose record must stay out of the log has to be known
    // to HIDTrace::isSecretOperation, as nothing else here decides it.
    const bool secret = HIDTrace::isSecretOperation(quint8(operation)) && message.size() > Protocol::dataOffset;
    QString text;
    // Room for the five characters of the prefix, two digits a byte and 24 more for the marker, so
    // that the appends below need not reallocate. It is a hint and does not limit the text.
    text.reserve(5 + 2 * message.size() + 24);
    text += QLatin1String("[T]: ");
    if (!secret) {
        appendPlainHex(text, message.constData(), message.size());
        return text;
    }
    appendPlainHex(text, message.constData(), Protocol::dataOffset);
    text += QLatin1Char(' ');
    // The marker gets the number of bytes behind the header, so the log still shows how long the
    // hidden record was.
    text += HIDTrace::maskMarker(message.size() - Protocol::dataOffset);
    return text;
}

// "Loading status: <done> <all>" of a read-all's progress (done in the low
// 16 bits of the parameter, all above them).
QString loadingStatusLine(const QByteArray &, qint64 parameter)
{
    // Undoes the packing done for _SettingsLoadProgress in dispatchStatus. The parameter 13107250
    // is 200 * 65536 + 50 and gives "Loading status: 50 200".
    return QStringLiteral("Loading status: %1 %2").arg(parameter & 0xFFFF).arg(parameter >> 16);
}

} // namespace

// The common gate for records: the caller may use the record only after true. On false a warning
// has been logged already, so callers just leave without emitting anything. `offset` is where the
// record starts in the message, counted from its first byte.
template <class R>
bool Protocol::take(e_ID_OPER op, const QByteArray &message, R &record, int offset) const
{
    if (records::readRecord(message, record, offset))
        return true;
    // The needed size includes the bytes ahead of the record. For a 40-byte record at offset 10
    // the warning names 50, which can be compared directly with the message size beside it.
    logWarning(QStringLiteral("Packet %1 dropped: %2 bytes, its record needs %3")
                   .arg(int(op))
                   .arg(message.size())
                   .arg(offset + int(sizeof(R))));
    return false;
}

// False means that the message was too short and nothing may be emitted. True means that there is
// a record to deliver, which is either intact or, after a checksum mismatch, all zero. Receivers
// thus get their signal in both cases and must be ready for a zeroed record.
template <class R>
bool Protocol::takeSettings(e_ID_OPER op, const QByteArray &message, R &record, const QString &received,
                            const QString &broken, std::size_t crcAt) const
{
    // A record smaller than the four-byte checksum could not hold one, so using this function for
    // such a type fails at compile time.
    static_assert(sizeof(R) >= 4);
    if (!take(op, message, record))
        return false;
    logDebug(received);
    if (!crcMatches(&record, crcAt)) {
        logWarning(broken);
        // Zeroing clears the fields and the checksum together, so no damaged value reaches a
        // receiver. Writing raw bytes over the object is valid for plain, trivially copyable
        // records only; a type with a QString or a virtual method must not be passed here.
        std::memset(static_cast<void *>(&record), 0, sizeof(R));
    }
    return true;
}

// R is deduced from the signal's parameter, so the signal named in a dispatch case also fixes the
// record type and the size that take() demands. Changing the signal's parameter changes how the
// message is read.
template <class R>
void Protocol::deliver(e_ID_OPER op, const QByteArray &message, void (Protocol::*signal)(const R &),
                       const QString &debugLine)
{
    R record;
    if (!take(op, message, record))
        return;
    // Logged after take() has succeeded, so a dropped message leaves its warning and no "received"
    // line. An empty line means that the operation is delivered without a log entry.
    if (!debugLine.isEmpty())
        logDebug(debugLine);
    (this->*signal)(record);
}

template <class I, class R>
void Protocol::deliver(e_ID_OPER op, unsigned short index, const QByteArray &message,
                       void (Protocol::*signal)(I, const R &), const QString &debugLine)
{
    R record;
    if (!take(op, message, record))
        return;
    if (!debugLine.isEmpty())
        logDebug(debugLine);
    (this->*signal)(I(index), record);
}

// For records with a checksum. Both log texts are built by the caller before the message is
// examined, and takeSettings picks those that apply: `received` for a record of sufficient length,
// then `broken` as well if the checksum fails.
template <class R>
void Protocol::deliverSettings(e_ID_OPER op, const QByteArray &message, void (Protocol::*signal)(const R &),
                               const QString &received, const QString &broken)
{
    R record;
    if (takeSettings(op, message, record, received, broken))
        (this->*signal)(record);
}

// The numbered form of the above. The index comes from the message header, outside the record's
// checksum, so it keeps its value when the record is zeroed and tells the receiver which item was
// broken.
template <class I, class R>
void Protocol::deliverSettings(e_ID_OPER op, unsigned short index, const QByteArray &message,
                               void (Protocol::*signal)(I, const R &), const QString &received,
                               const QString &broken)
{
    R record;
    if (takeSettings(op, message, record, received, broken))
        (this->*signal)(I(index), record);
}

// Entry point for a received message. The header yields the operation and the index, the message
// is traced, and dispatch() then hands the complete message, header included, to the handlers.
// Offsets used further down therefore count from the start of the message and not from the end of
// the header.
void Protocol::onMessageReceived(const QByteArray &message)
{
    const std::optional<records::MessageHeader> header = records::readMessageHeader(message);
    if (!header) {
        logWarning(QStringLiteral("Message of %1 bytes dropped: shorter than its header").arg(message.size()));
        return;
    }
    // Both trace lines are logged before dispatch, so in the log the raw message stands ahead of
    // what its handler reports, including a warning that the record was dropped.
    logLine(LL_TRACE, LineText(&packetTypeLine, QByteArray(), int(header->operation)));
    traceMessage(header->operation, message);
    dispatch(header->operation, header->index, message);
}

// Logs the bytes of a message through receivedMessageLine, which hides secret records. Without a
// logger it returns at once.
void Protocol::traceMessage(e_ID_OPER op, const QByteArray &message) const
{
    if (!logg)
        return;
    // The size test stands before the test for the supply status, so an oversized message is
    // mentioned whatever its operation is.
    if (message.size() > maxTracedMessage) {
        logTrace(QStringLiteral("Message too big to display"));
        return;
    }
    // Supply status messages are left out of the hexadecimal trace; their packet type line has
    // been logged by onMessageReceived all the same.
    if (op == _MenuDataReadStatusAdcSupplChrg)
        return;
    logLine(LL_TRACE, LineText(&receivedMessageLine, message, int(op)));
}

// The three handlers are asked in turn, and the first that knows the operation ends the search.
// Their true means "recognised" and not "delivered": a record that was too short also returns
// true, since take() has already reported it. An operation listed in two handlers would reach the
// earlier one alone.
void Protocol::dispatch(e_ID_OPER op, unsigned short index, const QByteArray &message)
{
    if (dispatchStatus(op, index, message) || dispatchSettings(op, index, message)
        || dispatchOther(op, index, message))
        return;
    qDebug().noquote() << QStringLiteral("Unknown packet: %1").arg(int(op));
    logTrace(QStringLiteral("Unknown packet: %1").arg(int(op)));
}

// Live state and other records the panel sends as they are.
bool Protocol::dispatchStatus(e_ID_OPER op, unsigned short index, const QByteArray &message)
{
    // A new case must return true on each of its paths, the failing ones too. With false the
    // message would go on to the other handlers and finally be logged as unknown.
    switch (op) {
    case _MenuConfigReadDebugJournalEvent:
        deliver(op, index, message, &Protocol::debugJournalEntry, QStringLiteral("Debug event received"));
        return true;
    case _MenuDataReadStatusSensor:
        deliver(op, index, message, &Protocol::sensorStatus, QStringLiteral("Sensor status received id:%1").arg(index));
        return true;
    case _MenuDataReadStatusPartition:
        deliver(op, index, message, &Protocol::partitionStatus,
                QStringLiteral("Partition status received id:%1").arg(index));
        return true;
    case _MenuDataReadStatusOutput:
        deliver(op, index, message, &Protocol::outputStatus, QStringLiteral("Output status received"));
        return true;
    case _MenuDataReadStatusWireless: {
        s_WirelessStatus record;
        if (take(op, message, record)) {
            emit wirelessStatus(record);
            // The flag for adding new devices is part of the wireless status, and it is passed on
            // separately as a plain bool after the record itself. The same signal is also emitted
            // for _MenuConfigEnDisAddRFSens and when the panel reports that the sensor limit is
            // reached.
            emit addSensorsStatus(s_WirelessStatus::AddNewDevicesModeStatus::get(record.flags) != 0);
        }
        return true;
    }
    case _MenuDataReadStatusAdcSupplChrg:
        onSupplyStatus(message);
        return true;
    case _MenuDataReadStatusDevice:
        deliver(op, message, &Protocol::deviceStatus, QStringLiteral("Device status received"));
        return true;
    case _MenuDataReadDateAndTimeUTC: {
        // Date and time travel as one record and are handed on as two separate words, without
        // conversion here.
        records::DateTimeWords words;
        if (take(op, message, words)) {
            logDebug(QStringLiteral("DateTime data received"));
            emit dateTimeData(words.date, words.time);
        }
        return true;
    }
    case _MenuDataReadFullSensorData:
        deliver(op, index, message, &Protocol::sensorFullData,
                QStringLiteral("Sensor full data received id:%1").arg(index));
        return true;
    case _MenuDataReadStatusLoop:
        deliver(op, message, &Protocol::loopStatus, QStringLiteral("Loop status received"));
        return true;
    case _MenuDataReadFullLoopData: {
        s_FullLoopData record;
        if (take(op, message, record)) {
            logDebug(QStringLiteral("Full loop data received"));
            // The checksum fills the last four bytes of the record. A mismatch adds a warning but
            // does not zero the record as takeSettings would, so receivers get the bytes as they
            // came.
            if (!crcMatches(&record, sizeof record - 4))
                logWarning(QStringLiteral("Loop data broken"));
            emit loopFullData(record);
            // The full loop data is followed by a request for the loop settings. Their answer
            // comes back as _MenuConfigReadLoop and is delivered through loopData. A message too
            // short for its record sends no request.
            sendToDevice(_MenuConfigReadLoop, 0);
        }
        return true;
    }
    case _MenuDataReadGSMData:
        onGsmStatus(message);
        return true;
    case _MenuDataReadGSMDataSimCard:
        onSimCardStatus(index, message);
        return true;
    case _MenuDataReadEventSenderStatus:
        onChannelStatus(message);
        return true;
    case _MenuDataReadFullVantorData: {
        s_FullVantorDevData record;
        if (take(op, message, record)) {
            qDebug() << "case _MenuDataReadFullVantorData";
            emit receivedFullVantorDevData(record);
        }
        return true;
    }
    // Recognised but without a signal; returning true keeps it from being logged as an unknown
    // packet.
    case _MenuDataReadStatusVantor:
        return true;
    case _SettingsLoadProgress: {
        s_DeviceLoadProgress record;
        if (take(op, message, record)) {
            emit settingsReadProgress(record);
            // Both numbers are packed into the one parameter that LineText offers. EndValue is
            // widened to 64 bits before the shift, because 40000 shifted by 16 is 2621440000, more
            // than a 32-bit int holds. Progress has to fit in the low 16 bits, or it would run
            // into the other number.
            logLine(LL_DEBUG,
                    LineText(&loadingStatusLine, QByteArray(), record.Progress | (qint64(record.EndValue) << 16)));
        }
        return true;
    }
    case _UsbRealtimeDataRead:
        deliver(op, message, &Protocol::RealtimeDataReceived);
        return true;
    case _UsbRealtimeTitles:
        // Titles arrive one per message, and the log mentions index 63 alone, while each title
        // that is long enough is emitted. The length is tested here as well, because deliver()
        // would otherwise drop a short message after the log had announced it.
        if (index == kLastRealtimeTitle && message.size() >= dataOffset + int(sizeof(s_UsbTxRtmTitles)))
            logInfo(QStringLiteral("Realtime titles received"));
        deliver(op, message, &Protocol::RealtimeTitleReceived);
        return true;
    case _UsbRealtimeDataTypesTable:
        // The line is logged at info level and not through the debugLine of deliver(), so the
        // length test has to be repeated ahead of it.
        if (message.size() >= dataOffset + int(sizeof(s_UsbTxRtmDataTypesTable)))
            logInfo(QStringLiteral("Realtime data types table received"));
        deliver(op, message, &Protocol::RealtimeDataTypesTableReceived);
        return true;
    case _MenuConfigReadOutGroupStatus:
        deliver(op, index, message, &Protocol::outGroupStatus);
        return true;
    case _MenuConfigSensorRadioAnalysis:
        deliver(op, message, &Protocol::sensorRadioAnalysis);
        return true;
    case _SimControlStatus: {
        s_SimcardStatus record;
        if (take(op, message, record)) {
            logDebug(QStringLiteral("SIM Status received"));
            qDebug() << "_SimControlStatus s.event =" << int(record.event);
            emit simControlStatus(record);
        }
        return true;
    }
    case _MenuConfigGetOutTactic:
        deliver(op, index, message, &Protocol::outputTactic);
        return true;
    case _FwUpdateStatus:
        onUpdateStatus(message);
        return true;
    case _MenuConfigReadSensorEeprom: {
        s_SensEEPromData record;
        // This record starts at its own offset, which is passed explicitly; with the default
        // offset the fields would be read from the wrong bytes.
        if (take(op, message, record, records::kSensEEPromDataOffset)) {
            // One record feeds two signals: the first carries the data alone, the second adds the
            // index from the header for receivers that must know where it came from.
            emit readSensorEeprom(record);
            emit readSensorEepromFrom(index, record);
        }
        return true;
    }
    default:
        return false;
    }
}

// Settings records: most carry a CRC-32 that is tested here.
bool Protocol::dispatchSettings(e_ID_OPER op, unsigned short index, const QByteArray &message)
{
    // Cases that use deliverSettings emit a zeroed record on a bad checksum. Those that use
    // deliver or take directly emit the record without a checksum test, apart from the GSM
    // direction, which does its own.
    switch (op) {
    case _MenuConfigReadSensor:
        deliverSettings(op, index, message, &Protocol::sensorData, QStringLiteral("Sensor data received id:%1").arg(index),
                        QStringLiteral("Sensor data: #%1 broken").arg(index));
        return true;
    case _MenuConfigReadPartition:
        deliverSettings(op, index, message, &Protocol::partitionData, QStringLiteral("Partition data received"),
                        QStringLiteral("Partition data: #%1 broken").arg(index));
        return true;
    case _MenuConfigReadOutput:
        deliverSettings(op, index, message, &Protocol::outputData, QStringLiteral("Output data received"),
                        QStringLiteral("Output data broken"));
        return true;
    case _MenuConfigReadIButton:
        deliverSettings(op, index, message, &Protocol::iButtonData, QStringLiteral("IButton data received"),
                        QStringLiteral("IButton data broken"));
        return true;
    case _MenuConfigReadBeeper:
        deliverSettings(op, message, &Protocol::beeperData, QStringLiteral("Beeper data received"),
                        QStringLiteral("Beeper data broken"));
        return true;
    case _MenuConfigReadLeds:
        deliverSettings(op, message, &Protocol::ledsData, QStringLiteral("Leds data received"),
                        QStringLiteral("Leds data broken"));
        return true;
    case _MenuConfigReadObject:
        deliverSettings(op, message, &Protocol::objectData, QStringLiteral("Object data received"),
                        QStringLiteral("Object data broken"));
        return true;
    case _MenuConfigReadDevice:
        deliverSettings(op, message, &Protocol::deviceData, QStringLiteral("Device data received"),
                        QStringLiteral("Device data broken"));
        return true;
    case _MenuConfigReadWireless:
        deliverSettings(op, message, &Protocol::wirelessData, QStringLiteral("Wireless data received"),
                        QStringLiteral("Wireless data broken"));
        return true;
    case _MenuConfigReadLoop:
        deliverSettings(op, message, &Protocol::loopData, QStringLiteral("Loop data received"),
                        QStringLiteral("Loop data broken"));
        return true;
    case _MenuConfigReadGSMSettings:
        deliverSettings(op, message, &Protocol::gsmData, QStringLiteral("GSM data received"),
                        QStringLiteral("GSM data broken"));
        return true;
    case _MenuConfigReadIButtonIndication:
        deliverSettings(op, message, &Protocol::ibuttonConfigData, QStringLiteral("IButtonIndication data received"),
                        QStringLiteral("IButtonIndication data broken"));
        return true;
    case _MenuConfigReadJournalEvent: {
        // The journal entry's CRC covers its first 244 bytes only.
        s_FullJournalEventIsp0 record;
        if (takeSettings(op, message, record, QStringLiteral("Journal event received id: %1").arg(index),
                         QStringLiteral("Journal event broken id: %1").arg(index), records::kJournalCrcLength)) {
            // An answer for this entry ends its series of repeats, so a later failure starts again
            // with the full number allowed by repeatJournalEntry. The count is removed before the
            // signal, so a receiver that asks for the same entry at once finds it cleared.
            m_journalRepeats.remove(index);
            emit journalEntry(index, record);
        }
        return true;
    }
    case _MenuConfigReadUser: {
        s_ExtMemDataUser record;
        if (take(op, message, record)) {
            // The trace names the user's index and none of the record's contents.
            logTrace(QStringLiteral("User %1 settings").arg(index));
            emit userSettings(index, record);
        }
        return true;
    }
    case _MenuConfigReadGSMDirection: {
        // A broken direction record is dropped, not delivered zeroed.
        s_ExtMemDataGSMDirection record;
        if (!take(op, message, record))
            return true;
        // The checksum is the last four bytes of the record. After a mismatch the case still
        // returns true, because the operation itself was recognised.
        if (crcMatches(&record, sizeof record - 4)) {
            logTrace(QStringLiteral("Direction settings: %1").arg(index));
            // The signal takes an 8-bit number, so the low byte of the index is used: 0x0102 would
            // be delivered as direction 2.
            emit directionSettings(static_cast<unsigned char>(index & 0xFF), record);
        } else {
            logWarning(QStringLiteral("GSM Direction settings broken"));
        }
        return true;
    }
    case _MenuConfigReadEthSettings:
        deliver(op, message, &Protocol::settingsEthernet);
        return true;
    case _MenuConfigReadDebug:
        deliver(op, message, &Protocol::debugSettings);
        return true;
    case _MenuConfigReadOutGroup:
        deliver(op, index, message, &Protocol::outGroupSettings);
        return true;
    case _MenuConfigGetSupportedSettingsVersions: {
        s_SettingsVersions record;
        if (take(op, message, record)) {
            logDebug(QStringLiteral("_MenuConfigGetSupportedSettingsVersions"));
            emit settingsVersionsReveived(record);
        }
        return true;
    }
    case _SendDefaultMacAddress:
        deliver(op, message, &Protocol::defaultMACAddress);
        return true;
    case _MenuConfigReadFwHeader: {
        s_fw_info record;
        if (take(op, message, record)) {
            // The hexadecimal text covers the message header and the record; bytes behind the
            // record are left out.
            logInfo(QStringLiteral("FW header received: ")
                    + QString::fromLatin1(message.left(dataOffset + int(sizeof record)).toHex()));
            // The index is the image id the header was asked for. If the panel answers with an
            // error instead, parseErrorMessage emits the same signal with a zeroed record.
            emit firmwareVersion(index, record);
        }
        return true;
    }
    default:
        return false;
    }
}

// Login, journal and loading notices, pop-ups, deletions, results and errors.
bool Protocol::dispatchOther(e_ID_OPER op, unsigned short index, const QByteArray &message)
{
    switch (op) {
    case _MenuConfigUserLogin: {
        s_UsbAccessType record;
        // A successful login arrives under its own operation, with user and access type taken from
        // the record. A refused one arrives as an error packet and leads to the same signal from
        // onOtherError.
        if (take(op, message, record))
            emit loginStatus(LOGIN_OK, record.currentUSBLoginUser, record.accessType);
        return true;
    }
    case _MenuConfigUserLogout:
        // The index is 0 to 65535 here, so it cannot be mistaken for the -1 that onOtherError
        // sends when the panel asks for a login.
        emit loginRequired(int(index));
        return true;
    case _MenuConfigReadJournalEventPtr:
        logDebug(QStringLiteral("Journal tail ptr received"));
        emit journalTail(index);
        return true;
    case _FullJournalReadFromIndexComplete:
        logDebug(QStringLiteral("Journal reading complete"));
        emit journalReadComplete(index);
        return true;
    case _MenuConfigReadAllSettingsComplete:
        // The end of a read-all counts as the end of its journal part too, so the journal signal
        // follows with index 0. Receivers see the settings completed first.
        emit settingsReadComplete();
        emit journalReadComplete(0);
        return true;
    case _SendMessageToPopUpUsbWindow:
        onPopUpMessage(index, message);
        return true;
    case _SendCurrentFwCommitNum:
        // The text ends at a zero byte or after eight bytes, so a number that fills its field
        // needs no terminator.
        emit CurrentFwCommitNumReceived(textFrom(message, dataOffset, kCommitNumberSize));
        return true;
    case _SendRequestExtendLogout:
        logDebug(QStringLiteral("_SendRequestExtendLogout received"));
        return true;
    case _UsbTakeOnPartition:
        logDebug(QStringLiteral("_UsbTakeOnPartition"));
        return true;
    case _UsbTakeOffPartition:
        logDebug(QStringLiteral("_UsbTakeOffPartition"));
        return true;
    case _MenuConfigReadChannel:
        logError(QStringLiteral("Packet _MenuConfigReadChannel currently not support!"));
        return true;
    case _MenuConfigReadVantor:
        qDebug() << "case _MenuConfigReadVantor";
        return true;
    case _MenuConfigWriteOutGroup:
        qDebug() << "case _MenuConfigWriteOutGroup";
        return true;
    case _MenuConfigWriteVantor:
        qDebug() << "case _MenuConfigWriteVantor";
        return true;
    case _MenuConfigDelIButton:
        logDebug(QStringLiteral("IButton (id = %1) was deleted").arg(index));
        emit iButtonDelete(index);
        return true;
    case _MenuConfigDelRFSensor:
        logDebug(QStringLiteral("Sensor was deleted by external command id: %1").arg(index));
        emit sensorDelete(index);
        return true;
    case _MenuDataClearJournal:
    case _MenuDataClearDebugJournal:
    case _EraseExtFlashFwBlock: {
        // These three operations answer with an error code as their whole record, and it is passed
        // on as received, for success and failure alike.
        e_m_err code;
        if (!take(op, message, code))
            return true;
        // The final else stands for _EraseExtFlashFwBlock. A further label added to this group
        // needs its own branch, or its result would be emitted as flashErased.
        if (op == _MenuDataClearJournal)
            emit journalErased(code);
        else if (op == _MenuDataClearDebugJournal)
            emit debugJournalErased(code);
        else
            emit flashErased(code);
        return true;
    }
    case _MenuConfigEnDisAddRFSens:
        emit addSensorsStatus(true);
        return true;
    case _Read_Firmware:
        onFirmwareRead(message);
        return true;
    case _MessageForDebugConsole:
        logDebug(textFrom(message, dataOffset));
        return true;
    case _MenuConfigGetVerifyCode: {
        uint32_t code;
        if (take(op, message, code))
            emit configGetVerifyCode(code);
        return true;
    }
    case _InternallError: {
        s_UsbErrorPacket packet;
        // The header says only that something failed. Which operation failed, for which index and
        // why is inside the packet, and parseErrorMessage decides by that.
        if (take(op, message, packet))
            parseErrorMessage(packet);
        return true;
    }
    case _UsbPacketCRC_Wrong:
        // The report is logged and nothing is sent again from here.
        logError(QStringLiteral("Board received broken packet"));
        return true;
    default:
        return false;
    }
}

void Protocol::onSupplyStatus(const QByteArray &message)
{
    const e_ID_OPER op = _MenuDataReadStatusAdcSupplChrg;
    // The message does not say which layout it has, so the panel's edition decides. The suffixes
    // of records and signals do not follow the edition names: Isp2 is read with the Isp1 record
    // and LTE with the Isp2 record.
    switch (panelLayout().edition) {
    case PanelLayout::Isp0: {
        s_SupplyAndChargerIsp0 record;
        if (take(op, message, record))
            emit supplyStatusIsp0(record);
        break;
    }
    case PanelLayout::Isp2: {
        s_SupplyAndChargerIsp1 record;
        if (take(op, message, record))
            emit supplyStatusIsp1(record);
        break;
    }
    case PanelLayout::LTE: {
        s_SupplyAndChargerIsp2 record;
        if (take(op, message, record))
            emit supplyStatusIsp2(record);
        break;
    }
    default:
        // The edition is not known yet: no layout to read it with.
        break;
    }
}

void Protocol::onGsmStatus(const QByteArray &message)
{
    const e_ID_OPER op = _MenuDataReadGSMData;
    logDebug(QStringLiteral("GSM status received"));
    // Major version 1 has its own record and its own signal, so receivers for both must be
    // connected to cover all panels. Any other major version is read with the newer layout.
    if (panelLayout().majorVersion() == 1) {
        GSMStatusOld_t record;
        if (take(op, message, record))
            emit gsmStatusOld(record);
    } else {
        GSMStatus_t record;
        if (take(op, message, record))
            emit gsmStatus(record);
    }
}

void Protocol::onSimCardStatus(unsigned short card, const QByteArray &message)
{
    const e_ID_OPER op = _MenuDataReadGSMDataSimCard;
    logDebug(QStringLiteral("GSM SimCard status received"));
    // The same split by major version as in onGsmStatus. The card number comes from the message
    // header and is passed on in both branches.
    if (panelLayout().majorVersion() == 1) {
        s_GSMSimCardOld record;
        if (take(op, message, record))
            emit updateGSMSimCardOld(card, record);
    } else {
        s_GSMSimCard record;
        if (take(op, message, record))
            emit updateGSMSimCard(card, record);
    }
}

void Protocol::onChannelStatus(const QByteArray &message)
{
    const e_ID_OPER op = _MenuDataReadEventSenderStatus;
    // One copy serves both decisions below, so the version and the edition belong to the same
    // state of the panel.
    const PanelLayout layout = panelLayout();
    // The version is tested before the edition, because below 1.2 there is one layout for whatever
    // edition is set. The converters turn each of the three layouts into the type of
    // channelStatus, so receivers need not know which panel sent it.
    if (layout.isBelow(1, 2)) {
        s_EventSenderStatusV101 record;
        if (take(op, message, record))
            emit channelStatus(records::eventSenderStatusFromV101(record));
        return;
    }
    switch (layout.edition) {
    case PanelLayout::Isp0:
    case PanelLayout::Isp2: {
        s_EventSenderStatusIsp0 record;
        if (take(op, message, record))
            emit channelStatus(records::eventSenderStatusFromIsp0(record));
        break;
    }
    case PanelLayout::LTE: {
        s_EventSenderStatusLTE record;
        if (take(op, message, record))
            emit channelStatus(records::eventSenderStatusFromLTE(record));
        break;
    }
    default:
        logDebug(QStringLiteral("Delivery status dropped: the panel edition is not known yet"));
        break;
    }
}

void Protocol::onPopUpMessage(unsigned short type, const QByteArray &message)
{
    QString title;
    // The type selects the title alone. A type not listed here still has its text shown, under the
    // general title.
    switch (type) {
    case popUpUsbMessSimpleText:
        title = tr("Pop-up Usb message simple text");
        break;
    case popUpUsbMessBalanceRequestAnswer:
        title = tr("Balance request answer");
        break;
    default:
        title = tr("Unknown pop-up Usb message");
        break;
    }
    emit showWarning(textFrom(message, kPopUpTextOffset), title);
}

void Protocol::onFirmwareRead(const QByteArray &message)
{
    logTrace(QStringLiteral("Firmware read finished"));
    // Everything behind the message header is the image; no length or checksum is tested here.
    const QByteArray image = message.mid(dataOffset);
    if (m_firmwareFilePath.isEmpty()) {
        logWarning(QStringLiteral("Firmware image of %1 bytes dropped: no file was chosen for it").arg(image.size()));
        return;
    }
    // The chosen path serves one image. It is cleared before writing, so after success or failure
    // another image is dropped until a path is set again, and it cannot overwrite the file just
    // written. The local copy is needed for the log and the signals.
    const QString path = m_firmwareFilePath;
    m_firmwareFilePath.clear();

    QSaveFile file(path);
    // QSaveFile writes to a temporary file and puts it in place on commit(), so a failure leaves
    // an existing file untouched. The tests run in order: a short write, which returns fewer bytes
    // or -1, skips commit() and the partial file is discarded.
    if (!file.open(QIODevice::WriteOnly) || file.write(image) != image.size() || !file.commit()) {
        const QString reason = file.errorString();
        logError(QStringLiteral("Firmware could not be written to %1: %2").arg(path, reason));
        emit firmwareFileFailed(path, reason);
        return;
    }
    logTrace(QStringLiteral("Firmware had been written to %1").arg(path));
    emit firmwareFileWritten(path);
}

void Protocol::onUpdateStatus(const QByteArray &message)
{
    s_FW_UPDATE_STATUS record;
    if (!take(_FwUpdateStatus, message, record))
        return;
    logTrace(QStringLiteral("Update status"));
    // Start and completion alone are written to the log by name; the signal at the end goes out
    // for other states as well.
    if (record.Status == FW_UPD_ST_UPDATE_COMPLETE) {
        logInfo(QStringLiteral("Update complete"));
        qDebug().noquote() << QStringLiteral("Update complete %1").arg(now());
    } else if (record.Status == FW_UPD_ST_UPDATE_STARTED) {
        logInfo(QStringLiteral("Update started"));
        // Device ids count from zero and are shown from one, so DeviceID 0 is printed as device 1.
        qDebug().noquote() << QStringLiteral("Update device %1 started %2").arg(int(record.DeviceID) + 1).arg(now());
    }
    emit updateStatus(record);
}
