#pragma once

#include "panellayout.h"

#include "beeperrecords.h"
#include "datetime.h"
#include "debugrecords.h"
#include "devicerecords.h"
#include "directionrecords.h"
#include "directionwrite.h"
#include "ethernetrecords.h"
#include "fwupdaterecords.h"
#include "gsmrecords.h"
#include "ibuttonrecords.h"
#include "journalrecords.h"
#include "ledsrecords.h"
#include "linkrecords.h"
#include "logger.h"
#include "looprecords.h"
#include "objectrecords.h"
#include "outputrecords.h"
#include "partitionrecords.h"
#include "powerrecords.h"
#include "realtimerecords.h"
#include "sensorrecords.h"
#include "userrecords.h"
#include "wirelessrecords.h"

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

class HIDInterface;
class TimerSource;

// The one object through which the program talks to the panel.
//
// Requests: the general sendToDevice() forms and the named request slots
// build a message (operation code, 16-bit index, payload) and hand it to the
// HID interface, which queues it for the current connection or drops it when
// there is none. Nothing waits for an answer; answers arrive as signals.
//
// Replies: onMessageReceived() takes every complete message from the panel
// (the HID link delivers them queued on the GUI thread), copies its record
// into a fixed-layout structure, tests the record's CRC-32 where the
// operation calls for it and emits one signal per record. A record is passed
// by const reference and lives only for the emission: receivers that keep
// it copy it. A message shorter than the record of its operation is logged
// and dropped; nothing is read beyond a message.
//
// Error packets (operation 240) become log lines and, by operation and error
// code, the signals a successful reply would give, error signals and
// warnings (parseErrorMessage()).
//
// The protocol shows no box itself: where the user must see a panel text it
// emits showWarning(text, title), which the widgets layer turns into a modal
// warning box. Texts that come from the panel (operation 76 pop-ups, error
// texts) are plain text and receivers must show them as plain text
// (Qt::PlainText), never as rich text.
class Protocol : public QObject
{
    Q_OBJECT
public:
    // Where a message goes instead of the HID interface (tests, tools).
    using MessageSink = std::function<void(const QByteArray &message)>;
    using LayoutSource = std::function<PanelLayout()>;

    static constexpr int packetIdOffset = records::kPacketIdOffset;
    static constexpr int indexOffset = records::kIndexOffset;
    static constexpr int dataOffset = records::kDataOffset;

    // Longest message whose bytes the trace shows.
    static constexpr int maxTracedMessage = 255;

    // Repeats of a journal entry the panel failed to read for a transient
    // cause (decrypt error, mutex time-out), and the pause before each.
    static constexpr int defaultJournalRepeatLimit = 3;
    static constexpr int defaultJournalRepeatDelayMs = 200;

    // The index operation 211 carries so that the panel accepts a restart.
    // It must equal the value the panel firmware checks; the coordinator can
    // set another one with setRebootGuard().
    static constexpr unsigned short defaultRebootGuard = 0xB007;

    // A test SMS (operation 201) carries at most this many bytes of its
    // phone number, in a field of 16.
    static constexpr int testSmsNumberBytes = 14;

    explicit Protocol(HIDInterface *interface, QObject *parent = nullptr);
    // A protocol whose messages go to sink instead of a HID interface.
    explicit Protocol(MessageSink sink, QObject *parent = nullptr);
    ~Protocol() override;

    // Sends to this interface from now on and registers onMessageReceived()
    // as the receiver of its messages.
    void setInterface(HIDInterface *interface);
    HIDInterface *interface() const;
    // A sink replaces the interface as the destination; an empty one gives
    // it back.
    void setMessageSink(MessageSink sink);
    // Whether a message sent now can reach a panel: a sink takes it, or the
    // interface has an open connection.
    bool isLinkOpen() const;

    // The panel's edition and software version for the records whose layout
    // depends on them. Proxy is KestrinCompatProxy (currentIsp(),
    // softVersion()); it must outlive the protocol or be replaced first.
    template <class Proxy>
    void setCompatProxy(const Proxy *proxy)
    {
        if (!proxy) {
            setLayoutSource(LayoutSource());
            return;
        }
        setLayoutSource([proxy] {
            PanelLayout layout;
            layout.edition = int(proxy->currentIsp());
            layout.softVersion = int(proxy->softVersion());
            return layout;
        });
    }
    void setLayoutSource(LayoutSource source);
    PanelLayout panelLayout() const;

    // Timers of the repeated journal requests (the system source by default).
    void setTimerSource(TimerSource *timers);
    // How often, and after which pause, a journal entry that failed for a
    // transient cause is requested again before it is given up.
    void setJournalRepeatPolicy(int limit, int delayMs);

    // The guard value of operation 211 agreed with the panel firmware.
    void setRebootGuard(unsigned short guard) { m_rebootGuard = guard; }
    unsigned short rebootGuard() const { return m_rebootGuard; }

    void setBlockStatusReading(bool block) { m_blockStatusReading = block; }
    bool blockStatusReading() const { return m_blockStatusReading; }

    // A firmware image the panel sends (operation 190) is written only to a
    // path the user chose for it, once; without one it is logged and dropped.
    void expectFirmwareFile(const QString &path);
    void cancelFirmwareFile();
    QString expectedFirmwareFile() const { return m_firmwareFilePath; }

    // General senders.
    void sendToDevice(e_ID_OPER op);
    void sendToDevice(e_ID_OPER op, unsigned short index);
    void sendToDevice(e_ID_OPER op, unsigned short index, unsigned short parameter);
    void sendToDevice(e_ID_OPER op, const unsigned char *data, int size);
    void sendToDevice(e_ID_OPER op, unsigned short index, const unsigned char *data, int size);

    // The text of a panel error code: its row of the panel error table, or
    // "Unknow error 0x.." for a code without one.
    static QString firmwareUpdateErrorString(e_m_err code);

    // Acts on one error packet (operation 240).
    void parseErrorMessage(const s_UsbErrorPacket &packet);

public slots:
    void onMessageReceived(const QByteArray &message);

    void login(QString username, QString password);
    void forgotPassword(QString username);
    void logout();
    void factoryReset();
    void resetSettings(e_defaultSettResetParam param);
    void resetSettings(e_defaultSettResetParam param, unsigned short id);
    void readDebugJournal(unsigned short entry);
    void readWirelessStatus();
    void readDateTime();
    void readSensorFullData(unsigned short id);
    void readGSMStatus();
    void balanceRequest(unsigned short sim);
    void readAllSettings();
    void readJournal(unsigned short entry);
    void readFirmwareVersion(unsigned short image);
    void readFirmwareVersion(unsigned short image, unsigned short device);
    void readJournalTail();
    void readJournalFromIndex(unsigned short entry);
    void takeOnPartition(bool on, unsigned int mask);
    // Partition numbers are below 32; a larger one is refused with a log line.
    void lockPartition(unsigned char id);
    void unlockPartition(unsigned char id);
    void setRetranslatorForSensor(unsigned short device, unsigned short repeater);
    void writeDateTime(u_DateSTM32F4xx date, u_TimeSTM32F4xx time);
    void writeSensorData(unsigned short id, const s_ExtMemDataSensor &record);
    void writePartitionData(unsigned short id, const s_ExtMemDataPartition &record);
    void writeOutputData(unsigned short id, const s_ExtMemDataOutput &record);
    void writeIButtonData(unsigned short id, const s_ExtMemDataIButton &record);
    void writeDeviceData(const s_ExtMemDataDevice &record);
    void writeLoopData(const s_ExtMemDataLoop &record);
    void writeUserSettings(unsigned short id, const s_ExtMemDataUser &record, bool isFromFile);
    void writeDirection(unsigned short id, const s_ExtMemDataGSMDirection &record, bool isFromFile);
    void setPartitionForNewSensors(unsigned short partition);
    void writeDebugData(const s_ExtMemDataDebug &record);
    void deleteIButton(unsigned short id);
    void deleteSensor(unsigned short id);
    void deleteUser(unsigned short id);
    void clearJournal();
    void clearDebugJournal();
    void resetTranslations();
    void enableConfig(bool on);
    void enableIButtonAdding(bool on);
    void writeFirmware(unsigned short image, QByteArray data);
    void updateCore();
    void updateBootLoader();
    void updateRadio();
    void updateSensor(unsigned short device);
    void updateWeb(const QByteArray &data);
    void stopSensorUpdate();
    void eraseFlash(unsigned short image);
    void sendTestSMS(QString number, QString message);
    void rssiTestStart(rssiTestMode_t mode, unsigned short id, bool start);
    void reboot();
    void sendSimControl(const s_SimcardControl &control);

signals:
    void loginStatus(LoginStatus_t status, unsigned char user, userAccessType_t access);
    void debugJournalEntry(unsigned short entry, const s_FullDebugJournalEvent &record);
    void loginRequired(int user);
    void sensorStatus(unsigned short device, const s_SensorIntData &record);
    void partitionStatus(unsigned short partition, const s_PartitionStatus &record);
    void outputStatus(unsigned short output, const s_OutputStatus &record);
    void wirelessStatus(const s_WirelessStatus &record);
    void addSensorsStatus(bool open);
    void supplyStatusIsp0(const s_SupplyAndChargerIsp0 &record);
    void supplyStatusIsp1(const s_SupplyAndChargerIsp1 &record);
    void supplyStatusIsp2(const s_SupplyAndChargerIsp2 &record);
    void deviceStatus(const s_DeviceStatus &record);
    void dateTimeData(const u_DateSTM32F4xx &date, const u_TimeSTM32F4xx &time);
    void sensorFullData(unsigned short device, const s_FullSensorData &record);
    void loopStatus(const s_LoopStatus_GSM &record);
    void loopFullData(const s_FullLoopData &record);
    void gsmStatus(const GSMStatus_t &record);
    void gsmStatusOld(const GSMStatusOld_t &record);
    void updateGSMSimCard(int card, const s_GSMSimCard &record);
    void updateGSMSimCardOld(int card, const s_GSMSimCardOld &record);
    void channelStatus(const EventSenderStatus &record);
    void receivedFullVantorDevData(const s_FullVantorDevData &record);
    void sensorData(unsigned short device, const s_ExtMemDataSensor &record);
    void partitionData(unsigned short partition, const s_ExtMemDataPartition &record);
    void outputData(unsigned short output, const s_ExtMemDataOutput &record);
    void iButtonData(unsigned short key, const s_ExtMemDataIButton &record);
    void beeperData(const s_ExtMemDataBeeper &record);
    void ledsData(const s_ExtMemDataLeds &record);
    void objectData(const s_ExtMemDataObject &record);
    void deviceData(const s_ExtMemDataDevice &record);
    void wirelessData(const s_ExtMemDataWireless &record);
    void loopData(const s_ExtMemDataLoop &record);
    void gsmData(const s_ExtMemDataGSM &record);
    void userSettings(unsigned short user, const s_ExtMemDataUser &record);
    // The panel refused to write this user (operation 121).
    void userWriteRefused(unsigned short user);
    void directionSettings(unsigned char direction, const s_ExtMemDataGSMDirection &record);
    void journalEntry(unsigned short entry, const s_FullJournalEventIsp0 &record);
    void ibuttonConfigData(const s_ExtMemDataIButtonConfig &record);
    void firmwareVersion(unsigned short image, const s_fw_info &record);
    void journalTail(unsigned short entry);
    void journalReadComplete(unsigned short entry);
    void settingsReadComplete();
    void settingsReadProgress(const s_DeviceLoadProgress &record);
    void RealtimeDataReceived(const s_UsbRealtimeDataRead &record);
    void RealtimeTitleReceived(const s_UsbTxRtmTitles &record);
    void RealtimeDataTypesTableReceived(const s_UsbTxRtmDataTypesTable &record);
    void settingsEthernet(const s_ExtMemDataEth &record);
    void debugSettings(const s_ExtMemDataDebug &record);
    void outGroupSettings(int group, const s_ExtMemDataOutGroup &record);
    void outGroupStatus(int group, const s_OutGroups &record);
    void CurrentFwCommitNumReceived(QString commit);
    void settingsVersionsReveived(s_SettingsVersions versions);
    void defaultMACAddress(const MacAddr &address);
    void iButtonDelete(unsigned short key);
    void sensorDelete(unsigned short device);
    void journalErased(e_m_err code);
    void debugJournalErased(e_m_err code);
    void flashErased(e_m_err code);
    void updateStatus(const s_FW_UPDATE_STATUS &record);
    void readSensorEeprom(const s_SensEEPromData &record);
    // The same reply with the number of the device that answered.
    void readSensorEepromFrom(unsigned short device, const s_SensEEPromData &record);
    void sensorRadioAnalysis(const s_rssiTestAnswer &record);
    void simControlStatus(const s_SimcardStatus &record);
    void configGetVerifyCode(unsigned int code);
    void outputTactic(unsigned short output, const s_EventsOutMode &record);

    // Error packets.
    void errorOccurred(QString text);
    void memEmptyError(QString text);
    void writeFirmwareCodeError(e_m_err code);

    // A modal warning box for the user. text is plain text (it may come from
    // the panel): show it as plain text.
    void showWarning(QString text, QString title);
    // A transient message for the main window's status bar.
    void statusMessage(QString text);

    // The outcome of writing a firmware image read from the panel.
    void firmwareFileWritten(QString path);
    void firmwareFileFailed(QString path, QString reason);

private:
    void send(const QByteArray &message);
    void sendPartitionMask(e_ID_OPER op, unsigned char id);
    void logRecordSizes();

    // Dispatching (protocoldispatcher.cpp).
    void traceMessage(e_ID_OPER op, const QByteArray &message) const;
    void dispatch(e_ID_OPER op, unsigned short index, const QByteArray &message);
    bool dispatchStatus(e_ID_OPER op, unsigned short index, const QByteArray &message);
    bool dispatchSettings(e_ID_OPER op, unsigned short index, const QByteArray &message);
    bool dispatchOther(e_ID_OPER op, unsigned short index, const QByteArray &message);
    void onSupplyStatus(const QByteArray &message);
    void onGsmStatus(const QByteArray &message);
    void onSimCardStatus(unsigned short card, const QByteArray &message);
    void onChannelStatus(const QByteArray &message);
    void onPopUpMessage(unsigned short type, const QByteArray &message);
    void onFirmwareRead(const QByteArray &message);
    void onUpdateStatus(const QByteArray &message);
    template <class R>
    bool take(e_ID_OPER op, const QByteArray &message, R &record, int offset = dataOffset) const;
    // Emit signal with the record of message (and the message's index).
    template <class R>
    void deliver(e_ID_OPER op, const QByteArray &message, void (Protocol::*signal)(const R &),
                 const QString &debugLine = QString());
    template <class I, class R>
    void deliver(e_ID_OPER op, unsigned short index, const QByteArray &message, void (Protocol::*signal)(I, const R &),
                 const QString &debugLine = QString());
    // The same for settings records, whose CRC-32 is tested first.
    template <class R>
    void deliverSettings(e_ID_OPER op, const QByteArray &message, void (Protocol::*signal)(const R &),
                         const QString &received, const QString &broken);
    template <class I, class R>
    void deliverSettings(e_ID_OPER op, unsigned short index, const QByteArray &message,
                         void (Protocol::*signal)(I, const R &), const QString &received, const QString &broken);
    template <class R>
    bool takeSettings(e_ID_OPER op, const QByteArray &message, R &record, const QString &received,
                      const QString &broken, std::size_t crcAt = sizeof(R) - 4) const;

    // Error packets (protocolerrors.cpp).
    void onJournalReadError(e_m_err code, unsigned short entry);
    void repeatJournalEntry(unsigned short entry, const QString &warningText);
    void emitEmptyJournalEntry(unsigned short entry);
    void onOtherError(e_m_err code, const QString &text);

    // The program log, when there is one.
    using LogLevel = void (Logger::*)(const QObject *, const QString &);
    void toLog(LogLevel level, const QString &text) const;
    void logTrace(const QString &text) const { toLog(&Logger::trace, text); }
    // A line whose text is made when it is shown.
    void logLine(logLevel_t level, const LineText &text) const;
    void logDebug(const QString &text) const { toLog(&Logger::debug, text); }
    void logInfo(const QString &text) const { toLog(&Logger::info, text); }
    void logWarning(const QString &text) const { toLog(&Logger::warning, text); }
    void logError(const QString &text) const { toLog(&Logger::error, text); }

    QPointer<HIDInterface> m_interface;
    MessageSink m_sink;
    LayoutSource m_layoutSource;
    TimerSource *m_timers = nullptr;
    int m_journalRepeatLimit = defaultJournalRepeatLimit;
    int m_journalRepeatDelayMs = defaultJournalRepeatDelayMs;
    QHash<unsigned short, int> m_journalRepeats; // entry -> repeats so far
    unsigned short m_rebootGuard = defaultRebootGuard;
    bool m_blockStatusReading = false;
    QString m_firmwareFilePath;
};
