#pragma once

#include "logger.h"

#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <QSharedPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class Dezizave;
class Protocol;
class TimerSource;
class SourceTimer;
class LoggerFilter;
class LogHighlighter;
class UdpListener;
class QListWidgetItem;
class QMessageBox;
class QProgressBar;
class QDialog;
class QKeyEvent;
class QVariant;
class HIDInterface;

class Partition;
class PartitionWidget;
class PartitionCommandLinkButton;
class PartitionModel;
class Sensor;
class UserModel;
class IButtonModel;
class Journal;
class ObjectSettings;
class DateTimeSettings;
class DeviceSettings;
class LedsSettings;
class BeeperSettings;
class EthernetSettings;
class WirelessSettings;
class IButtonConfig;
class GSMSettings;
class DebugSettings;
class OutputGroupsSettings;
class DirectionSettings;
class PowerStatusIsp0;
class PowerStatusIsp1;
class PowerStatusIsp2;

struct Ui_MainWindow;

// How a main window is built. The program uses the defaults; tests pass a
// manual timer source, switch the control socket and the start-up step off
// and catch the forced exit.
struct MainWindowOptions
{
    // Timers of the window (status messages, log batching, the start-up step,
    // the forced exit after a remote close). Null: the system source.
    TimerSource *timers = nullptr;
    // Open the UDP control socket.
    bool controlSocket = true;
    // Run the start-up step (viewing-mode offer, tab width nudge) one second
    // after construction.
    bool startupStep = true;
    // Log lines that arrive within this many milliseconds are appended to the
    // Logs view together.
    int logBatchMs = 30;
    // After a remote close was accepted: asks the application to quit, and
    // ends the process when that did not end it in time. Empty: the
    // application's quit and the process's immediate exit.
    std::function<void()> quitApplication;
    std::function<void(int)> exitProcess;

    // The file dialogs of the configuration file commands. Each gets the
    // parent, the caption, the starting path and the filter and returns the
    // choice, empty when the user cancelled. Empty: QFileDialog's static
    // getSaveFileName, getOpenFileName and getOpenFileNames.
    using FileDialog = std::function<QString(QWidget *parent, const QString &caption, const QString &dir,
                                             const QString &filter)>;
    using FilesDialog = std::function<QStringList(QWidget *parent, const QString &caption, const QString &dir,
                                                  const QString &filter)>;
    FileDialog saveFileDialog;
    FileDialog openFileDialog;
    FilesDialog openFilesDialog;
};

// The program's single top-level window: nine main tabs hosting the pages of
// the subsystems, the settings page list with its leave checks, the partition
// list, the status bar with the load progress, the Logs and Console tabs and
// the reactions to the local control socket.
class MainWindow : public QMainWindow
{
    Q_OBJECT
public:
    // Takes the coordinator from the global pDezizave (may be null in tests
    // of the form alone).
    explicit MainWindow(QWidget *parent = nullptr, const MainWindowOptions &options = {});
    ~MainWindow() override;

    // Positions of the main tabs.
    enum MainTab {
        TabStatus = 0,
        TabJournal = 1,
        TabPartitions = 2,
        TabChannels = 3,
        TabUsers = 4,
        TabIButtons = 5,
        TabSettings = 6,
        TabUpdate = 7,
        TabDebug = 8,
    };

    // Live log lines appended to the Logs view at once, at most.
    static constexpr int maxLogLinesPerAppend = 200;
    // The load progress bar takes a new value at most this often (a new
    // value repaints it on the spot, some 1.5 M instructions for the wide bar
    // of the status bar: 30 times in a read at the wire's pace when this was
    // 100 ms, 13 times now); the first value and 100 at once.
    static constexpr int progressPeriodMs = 250;

    // Page setters: each passes the object on to the page that shows it.
    void setObjectSettings(ObjectSettings *settings);
    void setDateTimeSettings(DateTimeSettings *settings);
    void setDeviceSettings(DeviceSettings *settings);
    void setLedsSettings(LedsSettings *settings);
    void setBeeperSettings(BeeperSettings *settings);
    void setEthernetSettings(EthernetSettings *settings);
    void setWirelessSettings(WirelessSettings *settings);
    void setIButtonConfig(IButtonConfig *settings);
    void setGSMSettings(GSMSettings *settings);
    void setDebugSettings(DebugSettings *settings);
    void setOutputGroupsSettings(OutputGroupsSettings *settings);
    void setDirectionsSettings(DirectionSettings *settings);
    void setIButtonModel(IButtonModel *model);
    void setUserModel(UserModel *model);
    void setJournalModel(Journal *journal);
    void setPowerStatusIsp0(PowerStatusIsp0 *status);
    void setPowerStatusIsp1(PowerStatusIsp1 *status);
    void setPowerStatusIsp2(PowerStatusIsp2 *status);
    void setRTMSettings(Protocol *protocol);
    // Rebuilds the partition list of the Devices tab.
    void setPartitionModel(PartitionModel *model);

    // Services to other pages.
    void blockUpdateButton(bool block);
    // Opens the settings window of a device listed on the partition page
    // shown (or else on another page), as a double click on its tile does.
    void openDeviceSettings(Sensor &device);
    void blockReadAllJornal(bool block);
    void handleNewTypes();
    bool isBootloaderMode() const { return bootloaderMode; }

    // Tab states.
    void lockInterface();
    void unlockTabs();
    void manageTabs();
    void setBootloaderMode(bool mode);
    void hideDebugTab(bool in_flag);
    void hideJournalTab(bool in_flag);
    void hideUpdateTab(bool in_flag);
    void resizeTabs();

    // Rebuilds the settings page list for the panel last seen.
    void updateSettingsItems();

    // Action enabling.
    void enableSettingsActions(bool enabled);
    void enableControlActions(bool authorized, bool connected);

    // Restarts the panel (asks first while a firmware update runs).
    void restartDevice();

    // The control socket; null when it is switched off.
    UdpListener *udpListener() const { return m_udpListener.get(); }
    LoggerFilter *loggerFilter() const { return m_loggerFilter.get(); }
    QStringList getCommandHistory() const { return commandHistory; }

    // The first time the window is shown it is fitted to its screen.
    void setVisible(bool visible) override;

public slots:
    void connected();
    void disconnected();
    void onDeviceFound();
    void onInitWidget();
    void onDisconnect();
    void onLockSettingsChanged();

    // File and help commands.
    // Saves the panel's configuration to a file the user chooses.
    void saveDevSettingsToFile();
    // Writes a configuration file the user chooses into the panel.
    void loadDevSettingsFromFile();
    // Opens configuration files for viewing.
    void viewingConfigFile();
    // Reads the panel's debug journal into a text file the user chooses.
    void readDebugLog();
    // Runs the About dialog; its access codes show and hide the Debug tools
    // tab while it is open.
    void showAboutDialog();

    // Status bar.
    void setTitle(const QString &text);
    void onMessageReceived(const QString &text);
    void onErrorReceived(const QString &text);
    void loadingStarted();
    void loadingProgress(unsigned p);
    void loadingFinished();
    // The user gave up reading the settings after a time-out: nothing was
    // loaded, and the window says so.
    void loadingAbandoned();
    // A panel that was found could not be opened; it is tried again when
    // it is found next. The status bar, and the viewing-mode question while
    // it is asked, say so with the reason.
    void onDeviceOpenFailed(const QString &serial, const QString &reason);

    // Logs tab.
    void onLoggerMessage(const QString &sender, logLevel_t level, const QString &message);
    void onLogFilterNewModule(const QString &newModule);
    void onLogFilterChange();
    void onSetLogString(const QString &in_msg);
    // Appends the log lines that wait for the next batch: at most
    // maxLogLinesPerAppend at once, the rest right after the events waiting
    // meanwhile.
    void flushLogLines();

    // Console tab.
    void onShellCommand();

signals:
    void sizeChange();
    void shellCommand(QString command);
    void toggleConfig(bool on);
    void closeDialogs();

protected:
    void closeEvent(QCloseEvent *event) override;
    // Ctrl+Tab: next main tab; Ctrl+S: save to a file; Ctrl+L: write a file
    // into the panel. Other keys are left alone.
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    // Keeps the viewing-mode question centred once it knows its own size.
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void currentSettingsRowChanged(int currentRow);
    void onTabBarClicked(int index);
    void onCloseRequested();
    void onShowControlMessage(const QString &message);
    void onDebugLogWritten(const QString &path);

private:
    bool checkBaseSettingWidgetChanges();
    bool checkConfigurationWrite();
    bool askStopUpdate();
    void setStatusColor(bool error);
    void showTimedStatus(const QString &text, int ms);
    void connectErrorReceived();
    void disconnectErrorReceived();
    void clearPartitions();
    PartitionWidget *makePartitionPage(const QSharedPointer<Partition> &partition, PartitionModel *model);
    void addAllDevicesPartition(PartitionModel *model);
    void addNormalPartition(PartitionModel *model, int id);
    void addPartitionRow(PartitionWidget *page, PartitionCommandLinkButton *button);
    void connectSettingsList();
    void setTabsEnabled(int from, int to, bool enabled);
    bool hideContentTab(int position, QWidget *page, const QString &caption, bool hide);
    bool viewingMode() const;
    bool writeAccess() const;
    Protocol *protocol() const;
    HIDInterface *hidInterface() const;
    void sendExtendLogout();
    void saveSettings();
    void loadApplicationSettings();
    // A window larger than the screen it opens on (a laptop screen at a
    // display scale above 1, or a size kept from a larger screen) is made
    // as large as the screen's free area, title bar included, so that it
    // fits the screen whole.
    void fitToScreen();
    void onSearchDevices();
    // The text of the viewing-mode question: no panel, or the panel that was
    // found but could not be opened.
    QString viewingQuestionText() const;
    // "The device ... was found but cannot be opened: ...", and for a
    // refused access where the udev rule of the README gives it.
    QString openFailureText(bool forStatusBar) const;
    void requestLogText();
    void appendLogTextSlice();
    void finishLogText();
    void setDialogWindowPosition();
    void selectNextTab();
    // The starting path of the configuration file dialogs, and storing the
    // last choice (one path or a list of them).
    QString configFileDir() const;
    static void storeConfigFileDir(const QVariant &choice);
    // The name of user 0, the panel's default full-rights user.
    QString defaultAdministratorName() const;

    Ui_MainWindow *ui = nullptr;
    Dezizave *m_pDezizave = nullptr;
    TimerSource *m_timers = nullptr;
    MainWindowOptions m_options;

    PartitionWidget *currPartitionWidget = nullptr;
    PartitionCommandLinkButton *prevPartitionButton = nullptr;
    QList<PartitionWidget *> partitionWidgets;
    QList<QListWidgetItem *> lwItemButtons;

    QStringList commandHistory;
    QProgressBar *settingsProgressBar = nullptr;
    std::unique_ptr<LoggerFilter> m_loggerFilter;
    LogHighlighter *m_logHighlighter = nullptr;
    QStringList m_loggerModules;
    std::unique_ptr<UdpListener> m_udpListener;
    QPointer<QMessageBox> m_to_viewing_mode;
    // The panel last found that could not be opened, and why; cleared when a
    // panel opens.
    QString m_unopenedSerial;
    QString m_unopenedReason;

    bool bootloaderMode = false;
    // The settings are being read (between loadingStarted and its end).
    bool m_loadingSettings = false;
    int currSettsRow = 0;
    // The main tab page entered by the last click on the tab bar.
    QWidget *currentWidget = nullptr;

    // Log lines waiting for the next batch, and the timer that appends them.
    QStringList m_pendingLogLines;
    // The rest of a long batch is on its way.
    bool m_logFlushQueued = false;
    SourceTimer *m_logBatchTimer = nullptr;
    // Clears the status bar's timed message.
    SourceTimer *m_statusTimer = nullptr;
    // Runs while the progress bar waits before it takes another value; the
    // newest value received.
    SourceTimer *m_progressTimer = nullptr;
    int m_loadingPercent = 0;
    // Connects errorReceived some time after a load finished.
    SourceTimer *m_errorDelayTimer = nullptr;
    QMetaObject::Connection m_errorConnection;
    QMetaObject::Connection m_rowConnection;
    // A filter change cleared the view; live lines wait for the rebuilt text.
    bool m_waitingForLogText = false;
    // The rebuilt text while it goes into the view, and how far it got.
    QString m_logText;
    int m_logTextPos = 0;
    // A rebuilt text is on its way; the filter changed again meanwhile; the
    // text on its way is not to be shown.
    bool m_logTextRequested = false;
    bool m_logFilterDirty = false;
    bool m_discardLogText = false;
    QMetaObject::Connection m_logMessageConnection;
    QMetaObject::Connection m_disconnectedConnection;
    // A remote close is on its way.
    bool m_remoteClose = false;
    // The window was fitted to its screen as it was first shown.
    bool m_fittedToScreen = false;
};
