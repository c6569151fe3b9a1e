#pragma once

#include "configfile.h"
#include "kestrincompatproxy.h"
#include "linkrecords.h"
#include "sensorprivaterecords.h"
#include "sensorrecords.h"
#include "storable.h"

#include <QMap>
#include <QObject>
#include <QSharedPointer>
#include <QString>
#include <QStringList>

class HIDInterface;
class Protocol;
class Sensor;
class SourceTimer;
class TimerSource;
class PartitionModel;
class UserModel;
class IButtonModel;
class Journal;
class EthernetSettings;
class ObjectSettings;
class DeviceSettings;
class BeeperSettings;
class LedsSettings;
class IButtonConfig;
class DateTimeSettings;
class WirelessSettings;
class DirectionSettings;
class GSMSettings;
class DebugSettings;
class OutputGroupsSettings;
class PowerStatusIsp0;
class PowerStatusIsp1;
class PowerStatusIsp2;

// The GUI-free half of the program's coordinator: the state every page, model
// and settings object shares (the current login, the settings objects of that
// login, the edition limits of the panel, viewing mode) and the services that
// need no widget. The coordinator of the widgets layer (Dezizave) derives from
// it and adds the link, the login flow and the dialogs; core code reaches the
// one instance through pCoordinator, widgets through pDezizave.
//
// The few services core code asks for that open a dialog (the service and
// counter dialogs of radio devices) are virtual here: this class answers them
// without a dialog (nothing opened, counters left unchanged) and Dezizave
// opens the dialogs.
class CoordinatorCore : public QObject, public StorableContext
{
    Q_OBJECT
public:
    // timers: the clock of the keep-alive, the re-login delay, the repeated
    // firmware header request, the loader's start and every wait; null means
    // the system's.
    explicit CoordinatorCore(QObject *parent = nullptr, TimerSource *timers = nullptr);
    ~CoordinatorCore() override;

    // Accessors; null while the object does not exist.
    Protocol *protocol() const { return m_protocol; }
    HIDInterface *getHIDInterface() const { return m_interface; }
    const KestrinCompatProxy &compatProxy() const { return m_compatProxy; }
    PartitionModel *partitionModel() const { return m_partitionModel; }
    UserModel *userModel() const { return m_userModel; }
    IButtonModel *ibuttonModel() const { return m_ibuttonModel; }
    Journal *getJournal() const { return m_journal; }
    DeviceSettings *deviceSettings() const { return m_deviceSettings; }
    DirectionSettings *directionSettings() const { return m_directionSettings; }
    EthernetSettings *ethernetSettings() const { return m_ethernetSettings; }
    ObjectSettings *objectSettings() const { return m_objectSettings; }
    WirelessSettings *wirelessSettings() const { return m_wirelessSettings; }
    DateTimeSettings *dateTimeSettings() const { return m_dateTimeSettings; }
    BeeperSettings *beeperSettings() const { return m_beeperSettings; }
    LedsSettings *ledsSettings() const { return m_ledsSettings; }
    IButtonConfig *ibuttonConfig() const { return m_ibuttonConfig; }
    GSMSettings *gsmSettings() const { return m_gsmSettings; }
    DebugSettings *debugSettings() const { return m_debugSettings; }
    OutputGroupsSettings *outputGroupsSettings() const { return m_outputGroupsSettings; }
    PowerStatusIsp0 *powerStatusIsp0() const { return m_powerStatusIsp0; }
    PowerStatusIsp1 *powerStatusIsp1() const { return m_powerStatusIsp1; }
    PowerStatusIsp2 *powerStatusIsp2() const { return m_powerStatusIsp2; }
    // Every settings object and model of the current set under its section
    // name, in key order.
    const QMap<QString, Storable *> &settings() const { return settingsMap; }
    TimerSource *timerSource() const { return m_timers; }
    // The configuration file being viewed.
    ConfigFile &getConfigFile() { return configFile; }
    const ConfigFile &getConfigFile() const { return configFile; }

    // The id of the logged-in panel user, -1 when none.
    int currentUser() const { return m_currentUser; }
    bool isViewingMode() const override { return configViewMode; }
    // True in viewing mode; otherwise true exactly when the last login granted
    // read-write access.
    bool writeAccess() const;
    bool isDevelopFeaturesAvailable() const { return developFeatures; }
    void setDevelopFeaturesAvailable(bool on) { developFeatures = on; }
    bool getLoaderFinished() const { return loaderFinished; }
    // Logged in, or a file is shown.
    bool isReady() const { return m_ready; }
    // A panel is attached (HIDInterface::isDeviceFound); false without a link.
    bool isDeviceFound() const;

    // Software version tests (major.minor compared as version numbers).
    bool isVersion101() const;
    bool isVersionLess104() const;

    // The keep-alive: operation 80 every keepAliveIntervalMs while on.
    static constexpr int keepAliveIntervalMs = 10000;
    void startPing(bool on);
    bool isPinging() const;

    // Puts the link into its lock state and stores whether automatic re-login
    // is suppressed (the main window sets it around a restart of the panel).
    void setCloseProcess(bool closing);
    bool isCloseProcess() const { return m_is_closed_process; }

    // Shared state set by pages and settings objects.
    void setWorkInterval(quint16 interval) { workInterval = interval; }
    quint16 getWorkInterval() const { return workInterval; }
    void setTakeDelay(quint16 delay);
    quint16 getTakeDelay() const { return takeDelay; }
    void setRadioState(RadioState state);
    RadioState getRadioState() const { return radioState; }
    void setLockSettings(bool locked);
    bool canChangeSettings() const { return !lockSettings; }
    void setSkipDialog(bool skip) { skipDialog = skip; }
    bool isSkipDialog() const { return skipDialog; }
    void setReadyToUpdate(bool running) { m_ready_to_update = running; }
    bool isReadyToUpdate() const { return m_ready_to_update; }
    void setThreeBytesMacAddress(int mac);
    int getThreeBytesMacAddress() const { return ThreeBytesMac; }
    void setDefaultMacAddress(const QString &mac) { defaultMacAddress = mac; }
    QString getDefaultMacAddress() const { return defaultMacAddress; }

    // Text checks.
    // Room left in a 63-byte name field: 63 - UTF-8 bytes, 1 for exactly 63,
    // 0 when the name does not fit.
    static int checkName(const QString &name);
    static QString getPhoneNumber(const QString &number);
    // size -1: up to the terminating zero byte.
    static QString getString(const char *data, int size);
    QStringList getPhoneNumbersList() const;

    // Names of the output groups.
    void initGroupOutputsNames(int count);
    void setGroupOutputsName(int index, const QString &name);
    QString getGroupOutputsName(int index) const;
    int groupOutputsCount() const { return groupOutputsNames.size(); }

    // MAC address and serial number.
    void saveMacAddress(const QString &mac);
    static QString getSerialNumber(int mac);

    // Energy-saving radio devices and the take delay.
    bool hasEnerySaveSensors() const;
    // At most three DC-09 or Sur-Gard channels in the whole panel.
    bool isDC09Available() const;
    float temperature() const;
    QString getDirectionName(int index) const;

    // Asks the panel for its clock; the answer goes to the clock check.
    void checkDeviceTime();

    // Service dialogs of radio devices (non-modal, one of each kind at a
    // time). Here: nothing is opened.
    virtual void setRetranslatorfordevicewidget(unsigned char deviceId);
    virtual void setSubscriptionFoltotoBrovaWidget(Sensor &device, sensors_t sensors);
    virtual void setBrovaValvesServiceTime(Sensor &device, s_Quella_Brova_date date);

    // Counter dialogs (modal). The caller sends the result unless its first
    // dummy byte is 255 (the dialog was cancelled). Here: the counters are
    // returned as cancelled.
    virtual s_SetBrovaCounterValue setBrovaCountersValues(unsigned char deviceId, const s_ExtMemDataSensor &record,
                                                          s_SetBrovaCounterValue values, double impulsePrice,
                                                          const QString &serial1, const QString &serial2);
    virtual s_SetTemvoCounterValue setTemvoCountersValues(int deviceType, s_SetTemvoCounterValue values,
                                                          uint32_t LToPulse1, uint32_t LToPulse2,
                                                          uint32_t PulsesToKWh, e_TemvoSensConfig config);

    // StorableContext: the viewed configuration file.
    bool writeSection(const QString &name, const QJsonValue &value) override;

    // Per direction index, the number of its DC-09 or Sur-Gard channels.
    QMap<unsigned, int> dc09CountMap;

public slots:
    void setMinimumTakeDelay();
    void resetMinimumTakeDelay();

signals:
    void connected();
    void disconnected();
    void ready();
    void deviceFound();
    void loginSuccessful();
    void setKestrinType();
    void endInitSettings();
    void takeDelayUpdated(quint16 delay);
    void radioStateChanged(RadioState state);
    void multipleDevicesFound();
    void sensorGotInTouch(QSharedPointer<Sensor> sensor);
    void sensorLost(QSharedPointer<Sensor> sensor);
    void newSensorConnected(QSharedPointer<Sensor> sensor);
    void updateDefaultMacAddress(int mac);
    void reloadConfigFile();
    void breakLoader();
    void readyGroupOutputsNames();
    void lockSettingsChanged();

protected:
    // The access level the last login granted (userAccessType_t), or -1 when
    // nobody logged in through the login dialog yet.
    virtual int loginAccess() const { return m_loginAccess; }
    void setLoginAccess(int access) { m_loginAccess = access; }
    // Deletes at once the journal, the key model, the user model and the
    // partition model (in this order) and clears their pointers.
    void deleteComponents();

    HIDInterface *m_interface = nullptr;
    Protocol *m_protocol = nullptr;

    EthernetSettings *m_ethernetSettings = nullptr;
    ObjectSettings *m_objectSettings = nullptr;
    DeviceSettings *m_deviceSettings = nullptr;
    BeeperSettings *m_beeperSettings = nullptr;
    LedsSettings *m_ledsSettings = nullptr;
    IButtonConfig *m_ibuttonConfig = nullptr;
    DateTimeSettings *m_dateTimeSettings = nullptr;
    WirelessSettings *m_wirelessSettings = nullptr;
    DirectionSettings *m_directionSettings = nullptr;
    GSMSettings *m_gsmSettings = nullptr;
    DebugSettings *m_debugSettings = nullptr;
    OutputGroupsSettings *m_outputGroupsSettings = nullptr;
    PowerStatusIsp0 *m_powerStatusIsp0 = nullptr;
    PowerStatusIsp1 *m_powerStatusIsp1 = nullptr;
    PowerStatusIsp2 *m_powerStatusIsp2 = nullptr;
    IButtonModel *m_ibuttonModel = nullptr;
    Journal *m_journal = nullptr;
    UserModel *m_userModel = nullptr;
    PartitionModel *m_partitionModel = nullptr;

    QMap<QString, Storable *> settingsMap;
    KestrinCompatProxy m_compatProxy;
    ConfigFile configFile;
    TimerSource *m_timers;
    SourceTimer *m_KeepAliveTimer;

    bool m_ready = false;
    bool m_select_window_open = false;
    bool isSettingsLoad = false;
    bool m_ready_to_update = false;
    bool m_is_closed_process = false;
    bool configViewMode = false;
    bool skipDialog = false;
    bool loaderFinished = false;
    quint16 workInterval = 0;
    quint16 takeDelay = 0;
    RadioState radioState = RadioState::UNKNOWN;
    int m_currentUser = -1;
    int ThreeBytesMac = 0;
    QString defaultMacAddress;
    QStringList groupOutputsNames;
    bool lockSettings = false;
    bool developFeatures = false;
    int m_loginAccess = -1;
};

// The one coordinator of the run, set by its constructor and cleared by its
// destructor; null before and after.
extern CoordinatorCore *pCoordinator;
