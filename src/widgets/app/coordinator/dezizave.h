#pragma once

#include "coordinatorcore.h"
#include "credentials.h"
#include "devicedialogs.h"
#include "fwupdaterecords.h"
#include "hidtypes.h"
#include "selectkestrin.h"

#include <QDateTime>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

class CredentialStore;
class QSettings;
class FactoryResetWidget;
class Loader;
class LoginWidget;
class MainWindow;
class QComboBox;
class QDialog;
class QWidget;
class QLineEdit;
class SelectRetranslator;
class SetBrovaValvesServiceTime;
class SubscriptionFoltotoBrovaWidget;
class WaitForm;

// The program's coordinator: one instance for the whole run, created by main
// and reached by every page and dialog through pDezizave (or pCoordinator).
// It owns the panel link, runs the sequence connect, choose panel, log in,
// read the firmware header, build the settings objects, read all settings,
// keeps the login alive, and offers the services pages share (partition
// lists in combo boxes, text checks, service and counter dialogs, closing of
// dialogs when the panel goes). It is the dialogs of radio devices that the
// panel session hands to devices (DeviceDialogs).
//
// The main window follows the coordinator's signals for its tab states; the
// coordinator hands the window each settings object it builds.
//
// Waiting: execSynchronously() and waiting() run nested event loops; each
// wait ends when what it waits for happens, when the link is lost or after
// waitLimitMs, whichever comes first, so a panel lost in the middle never
// leaves the window hanging.
class Dezizave : public CoordinatorCore, public DeviceDialogs
{
    Q_OBJECT
public:
    // What the running program takes from its surroundings; tests replace
    // each part.
    struct Environment
    {
        // Clock of every timer and wait; null: the system's.
        TimerSource *timers = nullptr;
        // Where passwords are kept; null: the desktop's credential store,
        // made and owned by the coordinator.
        CredentialStore *credentialStore = nullptr;
        LinkTiming linkTiming;
    };

    // Longest nested wait of execSynchronously() and waiting().
    static constexpr int defaultWaitLimitMs = 5000;
    // An unfilled firmware header is asked for again this often, this long
    // apart.
    static constexpr int firmwareHeaderRetryLimit = 10;
    static constexpr int firmwareHeaderRetryDelayMs = 500;
    // The pause between a logout notice and the new login dialog.
    static constexpr int reloginDelayMs = 2000;
    // The loader starts reading this long after the settings objects exist.
    static constexpr unsigned loaderStartDelayMs = 100;
    // Application setting: the index operation 211 carries (reboot guard).
    static const QString RebootGuardKey;
    // Boxes about what the panel sent that may be open at once.
    static constexpr int maxPanelBoxes = 3;

    explicit Dezizave(QObject *parent = nullptr);
    explicit Dezizave(const Environment &environment, QObject *parent = nullptr);
    ~Dezizave() override;

    // Start-up, once, after the main window exists.
    void start(MainWindow *window);

    MainWindow *mainwindow() const;
    LoginWidget *getLoginWidget() const;
    FactoryResetWidget *getFactoryResetWidget() const;
    WaitForm *getWaitForm() const;
    const Credentials &credentials() const { return m_credentials; }

    // Shows the login dialog.
    void tryLogin();
    // Makes sure one panel is chosen and can be opened.
    bool selectDevice();

    // Runs a sending action and waits until the link reports a transmitted
    // part. Returns false when the wait ended otherwise (link lost, time
    // limit).
    bool execSynchronously(const std::function<void()> &action);
    // Lets pending events run, then waits ms on the coordinator's clock
    // (events keep running). Returns false when the link was lost meanwhile.
    bool waiting(unsigned ms);
    void setWaitLimitMs(int ms) { m_waitLimitMs = ms; }
    int waitLimitMs() const { return m_waitLimitMs; }

    // The PC clock the panel clock is compared with: the date and time the
    // PC shows (its local time); the system's by default. Only its time of
    // day is compared.
    using PcClock = std::function<QDateTime()>;
    void setPcClock(PcClock clock);
    // The panel clock may be off by this many seconds without a warning.
    static constexpr qint64 clockToleranceSec = 60;

    // Viewing flag: the Journal and Update tabs follow it
    // (viewingModeSwitched).
    void toViewingMode(bool on);

    // --- Configuration files and viewing mode ---
    // Saves the current configuration to `path` after the user chose the
    // sections; false when cancelled or when writing failed (reported).
    virtual bool onSaveSettings(const QString &path);
    // Writes the file's configuration into the connected panel in its timed
    // steps; the panel restarts at the end.
    virtual void onLoadSettings(const QString &path);
    // Whether a file may be written into the panel now (tells the user why
    // not).
    virtual bool lockCheck();
    // Opens files for viewing (from the window's open dialog).
    virtual void viewConfigFile(const QStringList &paths);
    // Leaves the panel and views the file in this window.
    void initViewingMode(const QString &path);
    // Views the file in a new instance of the program.
    virtual void ctreateNewProcess(const QString &path);
    // The file's generation is older than "2.0" (or it has none).
    static bool isOldConfigVersion(const ConfigFile &file);
    // Opens the file as the viewed file; false (reported) when it cannot.
    bool setConfigFilePath(const QString &path);
    // Every settings object's section under its name.
    QJsonObject makeCurrentConfig() const;
    // Writes a section into the viewed file; a failure is also shown to the
    // user, whose edit did not reach the file.
    bool writeSection(const QString &name, const QJsonValue &value) override;

    // A configuration file is being written into the panel.
    bool isLoadingSettings() const { return isSettingsLoad; }
    // The steps of writing a file into the panel, after the first pass.
    static constexpr int usersStepDelayMs = 1000;
    static constexpr int tailStepDelayMs = 2000;
    // How often the end of a file's writing looks whether the link has sent
    // everything.
    static constexpr unsigned writerPollMs = 10;

    // Application setting: the page offered for the program version that
    // still opens files of an outdated format.
    static const QString DownloadPageKey;
    static const QString DefaultDownloadPage;
    // The page from the setting; the default when the setting is not an
    // http or https address.
    static QUrl downloadPage();

    // Starts a detached program with its arguments (never through a shell);
    // false when it could not be started. The default uses QProcess.
    using ProcessStarter = std::function<bool(const QString &program, const QStringList &arguments)>;
    void setProcessStarter(ProcessStarter starter);
    // The running program's own file, started for each new instance.
    static QString programFile();

    // --- Services to pages ---
    // Output groups 1..16 as "n. name".
    void initComboBox(QComboBox *box);
    // A multi-select list of partitions 1..maxPartitions-1.
    void setupComboBox(QComboBox *box);
    void updateText(QComboBox *box);
    // Bit r set when row r (partition r + 1) is checked.
    quint32 comboBoxMask(QComboBox *box) const;
    void setComboBoxMask(QComboBox *box, quint32 mask);
    static bool checkStringSize(const QString &text, QLineEdit *lineEdit);

    void factoryReset();
    void hideFactoryReset();

    void setRetranslatorfordevicewidget(unsigned char deviceId) override;
    void setSubscriptionFoltotoBrovaWidget(Sensor &device, sensors_t sensors) override;
    void setBrovaValvesServiceTime(Sensor &device, s_Quella_Brova_date date) override;
    void openDeviceSettings(Sensor &device) override;
    s_SetBrovaCounterValue setBrovaCountersValues(unsigned char deviceId, const s_ExtMemDataSensor &record,
                                                  s_SetBrovaCounterValue values, double impulsePrice,
                                                  const QString &serial1, const QString &serial2) override;
    s_SetTemvoCounterValue setTemvoCountersValues(int deviceType, s_SetTemvoCounterValue values,
                                                  uint32_t LToPulse1, uint32_t LToPulse2, uint32_t PulsesToKWh,
                                                  e_TemvoSensConfig config) override;
    // A Yes/No box of the box registry (it closes when the panel goes).
    bool confirmEnergySaving(const QString &title, const QString &text) override;
    // An OK/Cancel box of the box registry.
    bool confirmSettingChange(const QString &title, const QString &text) override;

    // The dialog (or any window that refers to the panel) closes when the
    // panel link is lost or the user disconnects.
    void addMessageBox(QWidget *dialog);

    // The settings objects are rebuilt (after the firmware header, or when a
    // file is shown); true also rebuilds the partition model.
    void initSettings(bool withPartitions);

public slots:
    void onConnect();
    void onDisconnect();
    void onDisconnectfromMainwindow();

signals:
    // What the main window follows.
    // toViewingMode switched the viewing flag.
    void viewingModeSwitched(bool on);
    // The firmware header the update page asked for gave the panel's
    // software version.
    void softwareVersionChanged();
    // Every device status record: whether the panel runs its bootloader.
    void bootloaderModeReported(bool on);
    // A file's configuration is shown (viewing mode complete).
    void configurationShown();
    // A configuration file is being written into the panel.
    void writingFileStarted();
    // Writing a file stopped while the panel stays logged in: the window
    // works with it again.
    void panelWorkResumed();

protected:
    int loginAccess() const override;

private:
    // How the first pass of writing a file ended.
    enum class FirstPass
    {
        Failed,   // stopped: nothing more may be written
        Complete, // everything applied, nothing left for later steps
        Deferred, // sections are left for the users or tail step
    };
    // -1 and -2 of ConfigFile::openFile give their warning (with the reason
    // when known) and false; anything else true.
    bool checkOpenFileResult(int code, const QString &reason = QString());
    // Opens `path` into `file` and passes the result, with the reason of a
    // failure, through checkOpenFileResult.
    bool openConfigFile(ConfigFile &file, const QString &path);
    // Whether a file's generation can be viewed: one older than "2.0" gets
    // the outdated-format warning, one of an unknown generation its own.
    bool checkViewedGeneration(const ConfigFile &file);
    FirstPass loadSettingsFromFile(const ConfigFile &file);
    bool loadUsersFromFile(const ConfigFile &file);
    bool loadTailFromFile(const ConfigFile &file);
    void finishLoadingFromFile();
    void showConfiguration();
    // Ends a file's writing that failed: the user is told, nothing further
    // is written, the panel is not restarted.
    void failLoading(const QString &reason);
    // Ends a file's writing that the panel cut (unplugged, or the session it
    // ended): the user is told, once, that the file was only partly written
    // and which sections were sent before; nothing further is written.
    void stopLoadingCut(const QString &cause);
    // A section of the file being written was handed to the panel.
    void noteSectionSent(const QString &key);
    // The logged-in user is among the users of a 1.02 content.
    bool hasLoggedInUser102(const ConfigFile &file) const;
    void warnOutdatedFormat();
    // A warning box whose text is rich text (paragraphs, a link).
    void richWarning(const QString &text, const QString &title);
    // A warning (or critical) box about what the panel sent. A stream of
    // bad messages must not pile boxes up: a text whose box is open is not
    // shown again, and beyond maxPanelBoxes open ones nothing is shown (the
    // log has every message).
    void showPanelBox(const QString &text, const QString &title, bool critical = false);
    // Runs the content dialog over `file`; the chosen content, or nothing
    // when the dialog was cancelled or closed.
    std::optional<ConfigFile> chooseContent(const ConfigFile &file, int mode);

    ProcessStarter m_processStarter;
    // Raised by every file written into the panel and by its failure: a
    // pending step of an earlier or failed writing does nothing.
    quint64 m_loadSequence = 0;
    // The sections of the file being written handed to the panel so far, in
    // order.
    QStringList m_sectionsSent;
    // The end of a login is being handled: further notices of the same end
    // ask nothing more.
    bool m_endingLogin = false;

private slots:
    void onToggleConfig(bool on);
    void onFindAnyDevices();
    void onSuccesfullLogin(unsigned char user);
    void onLoginResult(LoginStatus_t status, unsigned char user, userAccessType_t access);
    void onFirmwareVersion(unsigned short image, const s_fw_info &header);
    void checkSupportedSettingsVersion(s_SettingsVersions versions);
    void updateDateTime(const u_DateSTM32F4xx &date, const u_TimeSTM32F4xx &time);
    void onLoginRequired(int user);
    void onErrorOccurred(const QString &text);
    void onDeviceStatus(const s_DeviceStatus &status);

protected:
    void initInterface();
    void onInitOvermid();
    void onParseFirmwareVersion(const s_fw_info &header);
    void connectLoader(Loader *loader);
    bool skipRelogin(int user) const;
    void relogin(int user);
    void createLoginWidget();
    void showLoginWidget();
    void onDeviceListUpdated(const QList<connect_info> &list);
    // A header with fullHwVer 0xFFFFFFFF and swVer 0xFFFF.
    static bool isUnfilledHeader(const s_fw_info &header);
    // The program's own settings (remembered choices, the reboot guard).
    static QSettings applicationSettings();
    void requestFirmwareHeaderAgain();
    // Runs until done() or the link is lost or the limit passes; false unless
    // done() was what ended it.
    bool waitFor(const std::function<bool()> &done, int limitMs);

    // The steps of initSettings, in their order.
    void initIButtons();
    void initUsers();
    void initPartitions();
    void initBeeperSettings();
    void initObjectSettings();
    void initEthernetSettings();
    void initDeviceSettings();
    void initLedsSettings();
    void initIButtonConfig();
    void initWirelessSettings();
    void initDateTime();
    void initGSMSettings();
    void initDebugSettings();
    void initOutputGroupsSettings();
    void initDirections();
    void initPowerStatus();
    void initRTMview();
    void initJournal();
    // Registers one object under its section name.
    void registerSettings(Storable *object);
    // One ordinary step: the previous object released, a new one made with
    // the protocol, prepared, registered and handed to its page.
    template <class T>
    void buildStep(T *&member, QObject *parent, void (MainWindow::*setter)(T *),
                   const std::function<void(T *)> &prepare = {});

    // Closes the valve service-time dialog when the panel clock is off.
    void closeServiceTimeDialog();
    // Deletes the factory reset window and the open service dialogs.
    void deleteDialogs();

    std::unique_ptr<CredentialStore> m_ownStore;
    Credentials m_credentials;
    LinkTiming m_linkTiming;

    // Not owned; the window may go first when the program ends.
    QPointer<MainWindow> mainWindow;
    QPointer<LoginWidget> loginWidget;
    QPointer<WaitForm> waitForm;
    QPointer<FactoryResetWidget> factoryResetWidget;
    QPointer<SelectRetranslator> retranslatorForDeviceWidget;
    QPointer<SubscriptionFoltotoBrovaWidget> mSubscriptionFoltotoBrovaWidget;
    QPointer<SetBrovaValvesServiceTime> mSetBrovaValvesServiceTime;
    SelectKestrin m_selectKestrin;
    QString configFilePath;

    // Depth of the waits of waiting() now running.
    int m_pausing = 0;
    QList<QPointer<QWidget>> m_boxes;
    QList<QMetaObject::Connection> m_loaderConnections;
    QMetaObject::Connection m_listConnection;
    SourceTimer *m_headerRetryTimer = nullptr;
    int m_headerRetries = 0;
    // The settings objects of this login exist (built once per login).
    bool m_settingsBuiltForLogin = false;
    // Raised by every loss of the link; a wait started before it ends.
    quint64 m_linkLosses = 0;
    int m_waitLimitMs = defaultWaitLimitMs;
    PcClock m_pcClock;
    bool m_comboPopupFlag = true;
    // Texts of the boxes about the panel's messages that are open now.
    QStringList m_panelBoxTexts;
};

// The one coordinator of the run, set by its constructor and cleared by its
// destructor.
extern Dezizave *pDezizave;
