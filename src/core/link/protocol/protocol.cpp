/*
 * Builds and sends the requests that go to the panel. A request slot turns its arguments into an
 * operation code, a 16-bit index and an optional payload, and the resulting message ends in
 * send(), which gives it to the sink if one is set and otherwise to the HID interface. With
 * neither of them the message is dropped without a trace, so a destination must be set before the
 * first request. The setters near the top keep the state the reply side works with: layout source,
 * timers, journal repeat policy and the path for a firmware file. Log lines go through toLog() and
 * logLine(), which tolerate a missing program log.
 */
#include "protocol.h"

#include "hidinterface.h"
#include "logger.h"
#include "timersource.h"

#include <QDebug>

namespace {

// The index of operation 192 for each kind of update.
constexpr unsigned short kUpdateCoreIndex = UpdToNewFwInExtMem;
constexpr unsigned short kUpdateBootLoaderIndex = UpdToBootloaderNewFw;
constexpr unsigned short kUpdateRadioIndex = UpdToNewCoordFw;
constexpr unsigned short kUpdateSensorIndex = UpdToNewSensorFw;
constexpr unsigned short kUpdateWebIndex = UpdNewWeb;

// The number field of a test SMS: 16 bytes, of which at most the first 14
// carry the number.
constexpr int kSmsNumberField = 16;
// With 14 of 16 bytes usable, at least two zero bytes follow the number. Raising the limit to 16
// or more stops the build here, before sendTestSMS() could compute an empty or negative padding.
static_assert(Protocol::testSmsNumberBytes < kSmsNumberField, "the number field keeps a zero byte");

// Partitions are armed and disarmed through a 32-bit mask.
constexpr unsigned kPartitionMaskBits = 32;

// Fixes the byte order of the mask whatever the host uses: 0x20 becomes the bytes 20 00 00 00.
QByteArray le32(quint32 value)
{
    QByteArray bytes(4, '\0');
    records::writeLe32(reinterpret_cast<uint8_t *>(bytes.data()), value);
    return bytes;
}

// The length comes from the array and not from a terminator, so zero bytes inside the payload are
// kept. An empty payload gives a message with size 0, which writeFirmware() relies on.
QByteArray messageWith(e_ID_OPER op, unsigned short index, const QByteArray &payload)
{
    return records::makeMessage(op, index, payload.constData(), payload.size());
}

} // namespace

// A null interface is accepted: the object then works, but its messages go nowhere until
// setInterface() or setMessageSink() is called.
Protocol::Protocol(HIDInterface *interface, QObject *parent) : QObject(parent)
{
    m_timers = TimerSource::system();
    logRecordSizes();
    if (interface)
        setInterface(interface);
}

// m_interface stays null here, so stopSensorUpdate() skips its interface calls and only sends its
// message. An empty sink leaves the link closed.
Protocol::Protocol(MessageSink sink, QObject *parent) : QObject(parent), m_sink(std::move(sink))
{
    m_timers = TimerSource::system();
    logRecordSizes();
}

// Neither the interface nor the timer source is deleted: the protocol only points at them, and
// their owners must free them.
Protocol::~Protocol() = default;

// Writes the size of the listed record types to the log at each construction. Records are
// exchanged as fixed-layout structures, so a size that differs between two builds points to a
// changed layout.
void Protocol::logRecordSizes()
{
    struct Size
    {
        // Points at a string literal made by the macro below, so it stays valid for the life of
        // the program.
        const char *name;
        std::size_t size;
    };
// The type is both spelled out and measured from one argument, so the logged name cannot drift
// from the size beside it.
#define MORVANE_RECORD_SIZE(T) Size{#T, sizeof(T)}
    // Built once and shared by all instances. A new record type shows up in the log only after it
    // gets a row here.
    static const Size sizes[] = {
        MORVANE_RECORD_SIZE(s_UsbErrorPacket),
        MORVANE_RECORD_SIZE(s_UsbLoginPassword),
        MORVANE_RECORD_SIZE(s_UsbAccessType),
        MORVANE_RECORD_SIZE(s_SettingsVersions),
        MORVANE_RECORD_SIZE(s_DeviceLoadProgress),
        MORVANE_RECORD_SIZE(s_rssiTestRequest),
        MORVANE_RECORD_SIZE(s_rssiTestAnswer),
        MORVANE_RECORD_SIZE(s_SensEEPromData),
        MORVANE_RECORD_SIZE(s_DeviceStatus),
        MORVANE_RECORD_SIZE(u_DateSTM32F4xx),
        MORVANE_RECORD_SIZE(u_TimeSTM32F4xx),
        MORVANE_RECORD_SIZE(s_FullDebugJournalEvent),
        MORVANE_RECORD_SIZE(s_UsbRealtimeDataRead),
        MORVANE_RECORD_SIZE(s_UsbTxRtmTitles),
        MORVANE_RECORD_SIZE(s_UsbTxRtmDataTypesTable),
        MORVANE_RECORD_SIZE(s_SensorIntData),
        MORVANE_RECORD_SIZE(s_FullSensorData),
        MORVANE_RECORD_SIZE(s_ExtMemDataSensor),
        MORVANE_RECORD_SIZE(s_PartitionStatus),
        MORVANE_RECORD_SIZE(s_ExtMemDataPartition),
        MORVANE_RECORD_SIZE(s_FullVantorDevData),
        MORVANE_RECORD_SIZE(s_OutputStatus),
        MORVANE_RECORD_SIZE(s_ExtMemDataOutput),
        MORVANE_RECORD_SIZE(s_EventsOutMode),
        MORVANE_RECORD_SIZE(s_ExtMemDataOutGroup),
        MORVANE_RECORD_SIZE(s_OutGroups),
        MORVANE_RECORD_SIZE(s_WirelessStatus),
        MORVANE_RECORD_SIZE(s_ExtMemDataWireless),
        MORVANE_RECORD_SIZE(s_SupplyAndChargerIsp0),
        MORVANE_RECORD_SIZE(s_SupplyAndChargerIsp1),
        MORVANE_RECORD_SIZE(s_SupplyAndChargerIsp2),
        MORVANE_RECORD_SIZE(s_LoopStatus_GSM),
        MORVANE_RECORD_SIZE(s_FullLoopData),
        MORVANE_RECORD_SIZE(s_ExtMemDataLoop),
        MORVANE_RECORD_SIZE(GSMStatus_t),
        MORVANE_RECORD_SIZE(GSMStatusOld_t),
        MORVANE_RECORD_SIZE(s_GSMSimCard),
        MORVANE_RECORD_SIZE(s_GSMSimCardOld),
        MORVANE_RECORD_SIZE(s_ExtMemDataGSM),
        MORVANE_RECORD_SIZE(s_SimcardControl),
        MORVANE_RECORD_SIZE(s_SimcardStatus),
        MORVANE_RECORD_SIZE(EventSenderStatus),
        MORVANE_RECORD_SIZE(s_EventSenderStatusV101),
        MORVANE_RECORD_SIZE(s_EventSenderStatusIsp0),
        MORVANE_RECORD_SIZE(s_EventSenderStatusLTE),
        MORVANE_RECORD_SIZE(s_ExtMemDataGSMDirection),
        MORVANE_RECORD_SIZE(extendDataGSMDirection),
        MORVANE_RECORD_SIZE(s_ExtMemDataIButton),
        MORVANE_RECORD_SIZE(s_ExtMemDataIButtonConfig),
        MORVANE_RECORD_SIZE(s_ExtMemDataBeeper),
        MORVANE_RECORD_SIZE(s_ExtMemDataLeds),
        MORVANE_RECORD_SIZE(s_ExtMemDataObject),
        MORVANE_RECORD_SIZE(s_ExtMemDataDevice),
        MORVANE_RECORD_SIZE(s_ExtMemDataDebug),
        MORVANE_RECORD_SIZE(s_ExtMemDataEth),
        MORVANE_RECORD_SIZE(MacAddr),
        MORVANE_RECORD_SIZE(s_ExtMemDataUser),
        MORVANE_RECORD_SIZE(extendDataUser),
        MORVANE_RECORD_SIZE(s_FullJournalEventIsp0),
        MORVANE_RECORD_SIZE(s_fw_info),
        MORVANE_RECORD_SIZE(s_FW_UPDATE_STATUS),
        MORVANE_RECORD_SIZE(s_CoordData),
        MORVANE_RECORD_SIZE(s_SensorCommonSettings),
        MORVANE_RECORD_SIZE(s_SensorSettings),
        MORVANE_RECORD_SIZE(u_RFDevPrivateSettings),
        MORVANE_RECORD_SIZE(u_RFDevPrivateData),
        MORVANE_RECORD_SIZE(s_PartitionSett),
        MORVANE_RECORD_SIZE(s_OutputModeSett),
        MORVANE_RECORD_SIZE(s_SetOutTactic),
        MORVANE_RECORD_SIZE(s_ScheduledTaskSett),
        MORVANE_RECORD_SIZE(s_WirelessSettings),
        MORVANE_RECORD_SIZE(s_rssiShortTest_t),
        MORVANE_RECORD_SIZE(s_rssiLongTestHeader_t),
        MORVANE_RECORD_SIZE(s_rssiLongTestResult_t),
        MORVANE_RECORD_SIZE(s_BatteryCell),
        MORVANE_RECORD_SIZE(s_LoopSettings_GSM),
        MORVANE_RECORD_SIZE(s_GSMSettings),
        MORVANE_RECORD_SIZE(s_channelGSMsett),
        MORVANE_RECORD_SIZE(s_GSMDirectionSett),
        MORVANE_RECORD_SIZE(s_EventSenderDirStatus),
        MORVANE_RECORD_SIZE(s_iButtonSett),
        MORVANE_RECORD_SIZE(s_iButtonConfig),
        MORVANE_RECORD_SIZE(s_BeeperSettings),
        MORVANE_RECORD_SIZE(s_LedSettings),
        MORVANE_RECORD_SIZE(s_ObjectSettings),
        MORVANE_RECORD_SIZE(s_DeviceSettings),
        MORVANE_RECORD_SIZE(s_DebugSettings),
        MORVANE_RECORD_SIZE(s_EthernetSettings),
        MORVANE_RECORD_SIZE(s_user),
        MORVANE_RECORD_SIZE(s_JournalEventIsp0),
        MORVANE_RECORD_SIZE(s_DebugJournalEvent),
    };
#undef MORVANE_RECORD_SIZE
    // Written to both outputs because the program log may not exist when the constructor runs;
    // toLog() then drops the line and only the debug output has the table.
    qDebug() << "struct sizes:";
    logInfo(QStringLiteral("struct sizes:"));
    for (const Size &s : sizes) {
        const QString line = QStringLiteral("%1: %2").arg(QLatin1String(s.name)).arg(s.size);
        qDebug().noquote() << line;
        logInfo(line);
    }
}

// A sink that is set keeps priority: the new interface is still registered for incoming messages,
// but outgoing ones go on to the sink.
void Protocol::setInterface(HIDInterface *interface)
{
    logTrace(QStringLiteral("Setting interface"));
    m_interface = interface;
    // SLOT() names the receiver as text, so renaming onMessageReceived() or changing its argument
    // still compiles and shows up only at run time. Null simply leaves send() without an
    // interface.
    if (interface)
        interface->setMessageReceiver(this, SLOT(onMessageReceived(QByteArray)));
}

// Returns null once the interface has been destroyed, because QPointer clears itself.
HIDInterface *Protocol::interface() const
{
    return m_interface.data();
}

void Protocol::setMessageSink(MessageSink sink)
{
    m_sink = std::move(sink);
}

void Protocol::setLayoutSource(LayoutSource source)
{
    m_layoutSource = std::move(source);
}

// Without a source the default applies: NoEdition and version 0. Then isBelow(1, 0) is true, since
// major 0 is below 1, so an unknown panel counts as older than any real version.
PanelLayout Protocol::panelLayout() const
{
    return m_layoutSource ? m_layoutSource() : PanelLayout();
}

// Null means the system source again, so m_timers is never null after construction. The source is
// not owned and must stay alive while it is set here.
void Protocol::setTimerSource(TimerSource *timers)
{
    m_timers = timers ? timers : TimerSource::system();
}

// Negative values become 0: a call with -1 and 50 stores 0 and 50. Repeats already counted in
// m_journalRepeats are kept, so a new limit also meets entries that are being repeated.
void Protocol::setJournalRepeatPolicy(int limit, int delayMs)
{
    m_journalRepeatLimit = qMax(0, limit);
    m_journalRepeatDelayMs = qMax(0, delayMs);
}

// Holds one path at a time: a second call replaces the first, and an empty path has the same
// effect as cancelFirmwareFile(). The path is neither checked nor opened here.
void Protocol::expectFirmwareFile(const QString &path)
{
    m_firmwareFilePath = path;
}

void Protocol::cancelFirmwareFile()
{
    m_firmwareFilePath.clear();
}

// Follows the order of send(): with a sink the answer is true even if the interface is closed.
// send() does not ask this method, so callers that care must do so themselves.
bool Protocol::isLinkOpen() const
{
    return m_sink || (m_interface && m_interface->isOpen());
}

// The message goes to one destination, never to both. The test of m_interface also covers an
// interface that was deleted in the meantime.
void Protocol::send(const QByteArray &message)
{
    if (m_sink)
        m_sink(message);
    else if (m_interface)
        m_interface->send(message);
}

// ---------------------------------------------------------------------------
// General senders

void Protocol::sendToDevice(e_ID_OPER op)
{
    send(records::makeMessage(op));
}

void Protocol::sendToDevice(e_ID_OPER op, unsigned short index)
{
    send(records::makeMessage(op, index));
}

// The parameter travels as a 16-bit payload, not in the index. Pass typed unsigned short values: a
// literal 0 as index together with an int parameter selects the pointer and size overload, because
// 0 also converts to a null pointer.
void Protocol::sendToDevice(e_ID_OPER op, unsigned short index, unsigned short parameter)
{
    send(records::makeMessage16(op, index, parameter));
}

void Protocol::sendToDevice(e_ID_OPER op, const unsigned char *data, int size)
{
    send(records::makeMessage(op, 0, data, size));
}

void Protocol::sendToDevice(e_ID_OPER op, unsigned short index, const unsigned char *data, int size)
{
    send(records::makeMessage(op, index, data, size));
}

// ---------------------------------------------------------------------------
// Named requests

void Protocol::login(QString username, QString password)
{
    // Only the user name is printed; the password must stay out of the output.
    qDebug().noquote() << "Authorization of user" << username;
    s_UsbLoginPassword request = records::makeLoginRequest(username, password);
    send(records::makeRecordMessage(_MenuConfigUserLogin, 0, request));
    // Clears the local record that holds the password. It has to come after the message is built,
    // since the message takes its content from this record.
    records::wipe(request);
}

void Protocol::forgotPassword(QString username)
{
    // Uses the same operation and index as login(); only the content of the record tells the two
    // requests apart.
    send(records::makeRecordMessage(_MenuConfigUserLogin, 0, records::makeRemindPasswordRequest(username)));
}

void Protocol::logout()
{
    sendToDevice(_MenuConfigUserLogout);
}

void Protocol::factoryReset()
{
    // The index selects what is reset, so this equals resetSettings() with the
    // all-factory-settings value.
    sendToDevice(_MenuConfigRestoreDefaultSettings, dsr_RestoreToAllFactorySettings);
}

void Protocol::resetSettings(e_defaultSettResetParam param)
{
    sendToDevice(_MenuConfigRestoreDefaultSettings, param);
}

void Protocol::resetSettings(e_defaultSettResetParam param, unsigned short id)
{
    // The scope stays in the index and the id goes into the payload; swapping them would ask for a
    // different reset.
    sendToDevice(_MenuConfigRestoreDefaultSettings, param, id);
}

void Protocol::readDebugJournal(unsigned short entry)
{
    sendToDevice(_MenuConfigReadDebugJournalEvent, entry);
}

void Protocol::readWirelessStatus()
{
    sendToDevice(_MenuDataReadStatusWireless);
}

void Protocol::readDateTime()
{
    sendToDevice(_MenuDataReadDateAndTimeUTC);
}

void Protocol::readSensorFullData(unsigned short id)
{
    sendToDevice(_MenuDataReadFullSensorData, id);
}

void Protocol::readGSMStatus()
{
    sendToDevice(_MenuDataReadGSMData);
}

void Protocol::balanceRequest(unsigned short sim)
{
    sendToDevice(_MenuDataBalanceRequest, sim);
}

void Protocol::readAllSettings()
{
    qDebug() << "readAllSettings. _MenuConfigReadAllSettings";
    sendToDevice(_MenuConfigReadAllSettings);
}

void Protocol::readJournal(unsigned short entry)
{
    sendToDevice(_MenuConfigReadJournalEvent, entry);
}

void Protocol::readFirmwareVersion(unsigned short image)
{
    qDebug() << "send _MenuConfigReadFwHeader id=" << image;
    sendToDevice(_MenuConfigReadFwHeader, image);
}

void Protocol::readFirmwareVersion(unsigned short image, unsigned short device)
{
    // The image is the index and the device number the payload, the same split that updateSensor()
    // uses.
    sendToDevice(_MenuConfigReadFwHeader, image, device);
}

void Protocol::readJournalTail()
{
    sendToDevice(_MenuConfigReadJournalEventPtr);
}

void Protocol::readJournalFromIndex(unsigned short entry)
{
    sendToDevice(_FullJournalReadFromIndexStart, entry);
}

void Protocol::takeOnPartition(bool on, unsigned int mask)
{
    // Bit n stands for partition n, as in sendPartitionMask(), so 0x05 addresses partitions 0 and
    // 2. The direction lies in the operation code alone, and partitions whose bit is clear are not
    // named in the request.
    send(messageWith(on ? _UsbTakeOnPartition : _UsbTakeOffPartition, 0, le32(mask)));
}

// Turns one partition number into the mask form of the request. A refused number sends nothing,
// and the caller learns of it only through the log.
void Protocol::sendPartitionMask(e_ID_OPER op, unsigned char id)
{
    if (id >= kPartitionMaskBits) {
        // Shifting would wrap to another partition: arm or disarm nothing.
        logWarning(QStringLiteral("Partition %1 cannot be armed or disarmed: no such partition").arg(id));
        return;
    }
    // The unsigned 1 keeps the highest bit valid: id 5 gives 0x20 and id 31, the last one
    // accepted, gives 0x80000000.
    send(messageWith(op, 0, le32(1u << id)));
}

void Protocol::lockPartition(unsigned char id)
{
    sendPartitionMask(_UsbTakeOnPartition, id);
}

void Protocol::unlockPartition(unsigned char id)
{
    sendPartitionMask(_UsbTakeOffPartition, id);
}

void Protocol::setRetranslatorForSensor(unsigned short device, unsigned short repeater)
{
    sendToDevice(_RfSetRetranslatorForDevice, device, repeater);
}

void Protocol::writeDateTime(u_DateSTM32F4xx date, u_TimeSTM32F4xx time)
{
    // Both values go in one message, date first. The operation is the UTC one and nothing is
    // converted here, so the caller must pass UTC.
    send(records::makeRecordMessage(_MenuDataWriteDateAndTimeUTC, 0, records::DateTimeWords{date, time}));
}

void Protocol::writeSensorData(unsigned short id, const s_ExtMemDataSensor &record)
{
    send(records::makeRecordMessage(_MenuConfigWriteSensor, id, record));
}

void Protocol::writePartitionData(unsigned short id, const s_ExtMemDataPartition &record)
{
    send(records::makeRecordMessage(_MenuConfigWritePartition, id, record));
}

void Protocol::writeOutputData(unsigned short id, const s_ExtMemDataOutput &record)
{
    send(records::makeRecordMessage(_MenuConfigWriteOutput, id, record));
}

void Protocol::writeIButtonData(unsigned short id, const s_ExtMemDataIButton &record)
{
    send(records::makeRecordMessage(_MenuConfigWriteIButton, id, record));
}

void Protocol::writeDeviceData(const s_ExtMemDataDevice &record)
{
    // There is no id parameter: index 0 is fixed here, as for the loop and debug records.
    send(records::makeRecordMessage(_MenuConfigWriteDevice, 0, record));
}

void Protocol::writeLoopData(const s_ExtMemDataLoop &record)
{
    send(records::makeRecordMessage(_MenuConfigWriteLoop, 0, record));
}

void Protocol::writeUserSettings(unsigned short id, const s_ExtMemDataUser &record, bool isFromFile)
{
    // Unlike the sensor or partition record, this one is not sent as passed: userWritePayload()
    // builds the payload and needs to know whether the record came from a file. writeDirection()
    // works the same way.
    send(records::makeRecordMessage(_MenuConfigWriteUser, id, records::userWritePayload(record, isFromFile)));
}

void Protocol::writeDirection(unsigned short id, const s_ExtMemDataGSMDirection &record, bool isFromFile)
{
    send(records::makeRecordMessage(_MenuConfigWriteGSMDirection, id,
                                    records::directionWritePayload(record, isFromFile)));
}

void Protocol::setPartitionForNewSensors(unsigned short partition)
{
    sendToDevice(_MenuConfigSetDefaultPartForNewSens, partition);
}

void Protocol::writeDebugData(const s_ExtMemDataDebug &record)
{
    send(records::makeRecordMessage(_MenuConfigWriteDebug, 0, record));
}

void Protocol::deleteIButton(unsigned short id)
{
    sendToDevice(_MenuConfigDelIButton, id);
}

void Protocol::deleteSensor(unsigned short id)
{
    sendToDevice(_MenuConfigDelRFSensor, id);
}

void Protocol::deleteUser(unsigned short id)
{
    sendToDevice(_MenuConfigDelUser, id);
}

void Protocol::clearJournal()
{
    sendToDevice(_MenuDataClearJournal);
}

void Protocol::clearDebugJournal()
{
    sendToDevice(_MenuDataClearDebugJournal);
}

void Protocol::resetTranslations()
{
    sendToDevice(_MenuDataClearAllTransmitEvents);
}

void Protocol::enableConfig(bool on)
{
    // Sends the operation for adding RF sensors, not a general configuration switch. The flag
    // travels in the index as 1 or 0, with no payload.
    sendToDevice(_MenuConfigEnDisAddRFSens, on ? 1 : 0);
}

void Protocol::enableIButtonAdding(bool on)
{
    sendToDevice(_MenuConfigEnDisManualAddIButton, on ? 1 : 0);
}

void Protocol::writeFirmware(unsigned short image, QByteArray data)
{
    // Empty data is a valid request, not an error: the message still goes out with its index and
    // no payload, and starts the writing of the Web image. Returning early here would lose that
    // step.
    if (data.isEmpty()) {
        logDebug(QStringLiteral("Initialization of writing Web"));
        qDebug() << "Initialization of writing Web";
    } else {
        const QString text = QStringLiteral("Start of firmware (e_FwId=%1) writing").arg(image);
        logDebug(text);
        qDebug().noquote() << text;
        qDebug() << "data.size() =" << data.size();
    }
    send(messageWith(_Write_Firmware, image, data));
}

void Protocol::updateCore()
{
    logDebug(QStringLiteral("Update core"));
    qDebug() << "Update core";
    sendToDevice(_StartUpdateFw, kUpdateCoreIndex);
}

void Protocol::updateBootLoader()
{
    logDebug(QStringLiteral("Update boot loader"));
    qDebug() << "Update boot loader";
    sendToDevice(_StartUpdateFw, kUpdateBootLoaderIndex);
}

void Protocol::updateRadio()
{
    logDebug(QStringLiteral("Update radio"));
    qDebug() << "Update radio ";
    sendToDevice(_StartUpdateFw, kUpdateRadioIndex);
}

void Protocol::updateSensor(unsigned short device)
{
    // Shares its operation with the other updates, but a sensor update also needs the device
    // number, which goes in the payload.
    sendToDevice(_StartUpdateFw, kUpdateSensorIndex, device);
}

void Protocol::updateWeb(const QByteArray &data)
{
    logDebug(QStringLiteral("Update Web"));
    qDebug() << "Update Web";
    // Here the start request itself carries data, while the core, boot loader and radio updates
    // send only their index.
    send(messageWith(_StartUpdateFw, kUpdateWebIndex, data));
}

void Protocol::stopSensorUpdate()
{
    logDebug(QStringLiteral("Stop updating"));
    qDebug() << "Stop updating";
    // These calls act on the local interface only, before the stop request is sent. The request
    // stands outside the condition so that it also goes out through a sink.
    if (m_interface) {
        m_interface->stopUpdating();
        m_interface->returnRunning();
    }
    sendToDevice(_StopUpdateFw);
}

void Protocol::eraseFlash(unsigned short image)
{
    logDebug(QStringLiteral("Start of flash erasing"));
    qDebug() << "Start of flash erasing";
    sendToDevice(_EraseExtFlashFwBlock, image);
}

void Protocol::sendTestSMS(QString number, QString message)
{
    // The limit counts UTF-8 bytes, not characters; for plain digits and a plus sign the two are
    // the same.
    QByteArray payload = number.toUtf8().left(testSmsNumberBytes);
    // Pads the number to exactly 16 bytes so that the text starts at offset 16. The size is at
    // most 14 here, so between 2 and 16 zeros are added: a 12-byte number gets 4, an empty one 16.
    payload.append(kSmsNumberField - payload.size(), '\0');
    payload.append(message.toUtf8());
    // Ends the text. Even an empty message adds this byte, so the payload is never shorter than 17
    // bytes.
    payload.append('\0');
    send(messageWith(_GSMTransmitSMS, 0, payload));
}

void Protocol::rssiTestStart(rssiTestMode_t mode, unsigned short id, bool start)
{
    send(records::makeRecordMessage(_MenuConfigSensorRadioAnalysis, id, records::makeRssiTestRequest(mode, start)));
    // Shown as soon as the request is sent, not when the panel answers, and with one text for
    // start and stop. The panel gets the zero-based id while the user sees it plus one: id 0 reads
    // as device 1.
    emit statusMessage(tr("Radio analysis (mode %1) started/stopped for device %2").arg(int(mode)).arg(int(id) + 1));
}

void Protocol::reboot()
{
    // The guard takes the place of the index and is read at the moment of the call, so
    // setRebootGuard() must come first.
    sendToDevice(_UsbRebootDevice, m_rebootGuard);
}

void Protocol::sendSimControl(const s_SimcardControl &control)
{
    // The command only: the record also carries the PIN and PUK codes.
    qDebug() << "send s_SimcardControl command =" << int(control.command);
    send(records::makeRecordMessage(_SimControlStatus, 0, control));
}

// ---------------------------------------------------------------------------
// Log

void Protocol::toLog(LogLevel level, const QString &text) const
{
    // The log is a global that may be null. The level is a pointer to a Logger member function,
    // which lets logTrace(), logDebug() and the others share this one test.
    if (logg)
        (logg->*level)(this, text);
}

void Protocol::logLine(logLevel_t level, const LineText &text) const
{
    // Hands over the text object without building the string here, so a costly line, such as a
    // message dump, need not be made when it is not shown. The module name is resolved here
    // because newLine() takes it in place of the object.
    if (logg)
        logg->newLine(Logger::moduleName(this), level, text);
}
