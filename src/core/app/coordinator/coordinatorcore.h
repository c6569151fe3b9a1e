#pragma once

#include "configfile.h"
#include "linkrecords.h" // RadioState

#include <QMap>
#include <QObject>
#include <QSharedPointer>
#include <QString>
#include <QStringList>

class HIDInterface;
class KestrinCompatProxy;
class PanelSession;
class Protocol;
class Sensor;
class Storable;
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

// The GUI-free half of the program's coordinator, at the top of the core: it
// owns the panel session (what the settings objects and models of a login
// share: protocol, edition limits, viewing mode, logged-in user, ...), builds
// on it the set of settings objects and models of each login or viewed file,
// wires that set to its own signals, and offers the services that need no
// widget. Its accessors of shared state answer from the session. The
// coordinator of the widgets layer (Dezizave) derives from it and adds the
// link, the login flow and the dialogs; widgets reach the one instance
// through pCoordinator or pDezizave. Nothing below the coordinator reaches
// it: models and settings objects ask the session they were made with.
class CoordinatorCore : public QObject
{
    Q_OBJECT
public:
    // timers: the clock of the keep-alive, the re-login delay, the repeated
    // firmware header request, the loader's start and every wait; null means
    // the system's.
    explicit CoordinatorCore(QObject *parent = nullptr, TimerSource *timers = nullptr);
    ~CoordinatorCore() override;

    // The panel session the settings objects and models are made with; the
    // coordinator's for the whole run.
    PanelSession *session() const { return m_session; }

    // Accessors; null while the object does not exist.
    Protocol *protocol() const;
    HIDInterface *getHIDInterface() const { return m_interface; }
    const KestrinCompatProxy &compatProxy() const;
    PartitionModel *partitionModel() const;
    UserModel *userModel() const;
    IButtonModel *ibuttonModel() const;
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
    int currentUser() const;
    bool isViewingMode() const;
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

    // Shared state set by pages and settings objects (kept by the session).
    void setWorkInterval(quint16 interval);
    quint16 getWorkInterval() const;
    void setTakeDelay(quint16 delay);
    quint16 getTakeDelay() const;
    void setRadioState(RadioState state);
    RadioState getRadioState() const { return radioState; }
    void setLockSettings(bool locked);
    bool canChangeSettings() const { return !lockSettings; }
    void setSkipDialog(bool skip);
    bool isSkipDialog() const;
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

    // Names of the output groups (kept by the session).
    void initGroupOutputsNames(int count);
    void setGroupOutputsName(int index, const QString &name);
    QString getGroupOutputsName(int index) const;
    int groupOutputsCount() const;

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

    // Fills `file` with the current configuration: every settings object's
    // section in key order, and the file information keys of the panel (its
    // edition, modification and serial number).
    void createCurrentConfig(ConfigFile &file) const;

    // The first value of the file's section `key` that its reader refuses
    // on this panel (its edition's limits: Storable::panelFault; the
    // top-level device arrays through the partition model). A file written
    // into the panel (`writing`) also may not give a radio device a type the
    // device type table does not know or another type than the one the
    // panel holds for its serial number. Empty when there is none.
    QString panelFault(const ConfigFile &file, const QString &key, bool writing) const;
    // Every section of the file with a value that writing the file into a
    // panel of this edition refuses, each as its first fault (the whole-file
    // check, then panelFault), in key order: what viewing the file tells.
    QStringList refusedValues(const ConfigFile &file) const;

    // The per-login models, as the coordinator that builds the set places
    // them (the previous ones are not deleted here). The peer models go into
    // the session as well, and the coordinator follows them: the partition
    // model empties itself on disconnected, and its device signals are
    // relayed as the coordinator's.
    void setPartitionModel(PartitionModel *model);
    void setUserModel(UserModel *model);
    void setIButtonModel(IButtonModel *model);
    void setJournal(Journal *journal) { m_journal = journal; }
    // The device settings object (time zone of the debug journal's times).
    void setDeviceSettings(DeviceSettings *settings) { m_deviceSettings = settings; }
    // The Ethernet settings object (remote management of the cloud line).
    void setEthernetSettings(EthernetSettings *settings) { m_ethernetSettings = settings; }

    // The access level the last login granted (userAccessType_t), or -1 when
    // nobody logged in yet. The coordinator of the widgets layer takes it
    // from its login dialog instead.
    void setLoginAccess(int access) { m_loginAccess = access; }

    // Per direction index, the number of its DC-09 or Sur-Gard channels.
    QMap<unsigned, int> dc09CountMap;

    // The session's section writer: writes a section into the viewed
    // configuration file; false (logged) when none is open or it failed.
    virtual bool writeSection(const QString &name, const QJsonValue &value);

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
    virtual int loginAccess() const { return m_loginAccess; }
    // Deletes at once the journal, the key model, the user model and the
    // partition model (in this order) and clears their pointers.
    void deleteComponents();

    PanelSession *m_session;
    HIDInterface *m_interface = nullptr;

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
    Journal *m_journal = nullptr;

    QMap<QString, Storable *> settingsMap;
    ConfigFile configFile;
    TimerSource *m_timers;
    SourceTimer *m_KeepAliveTimer;

    bool m_ready = false;
    bool m_select_window_open = false;
    bool isSettingsLoad = false;
    bool m_ready_to_update = false;
    bool m_is_closed_process = false;
    bool loaderFinished = false;
    RadioState radioState = RadioState::UNKNOWN;
    int ThreeBytesMac = 0;
    QString defaultMacAddress;
    bool lockSettings = false;
    bool developFeatures = false;
    int m_loginAccess = -1;
};

// The one coordinator of the run, set by its constructor and cleared by its
// destructor; null before and after. For the widgets layer: nothing in the
// core below the coordinator uses it.
extern CoordinatorCore *pCoordinator;
