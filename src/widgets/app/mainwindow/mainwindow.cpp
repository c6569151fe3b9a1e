/*
 * Joins the pages of the main window to the coordinator and decides which tabs and commands can be
 * used. Coordinator signals drive connected(), disconnected(), the loading methods and the hiding
 * of tabs; manageTabs() then narrows the result to the user's rights. Leaving a page with edits,
 * closing and disconnecting pass through checks that return false to keep the user where he is.
 * Log lines reach the view in batches, and they wait while a filtered text is being rebuilt. Work
 * that must not run inside the signal that caused it is queued to the event loop.
 */
#include "mainwindow.h"

#include "kestrincompatproxy.h"
#include "mainwindowform.h"

#include "aboutdialog.h"
#include "assertlogview.h"
#include "basesettingswidget.h"
#include "beepersettingswidget.h"
#include "combobox.h"
#include "datetimesettingswidget.h"
#include "debugsettingswidget.h"
#include "devicepictures.h"
#include "devicesettingswidget.h"
#include "dezizave.h"
#include "directionswidget.h"
#include "ethernetsettingswidget.h"
#include "gsmsettingswidget.h"
#include "gsmstatuswidget.h"
#include "hidinterface.h"
#include "ibuttonconfigwidget.h"
#include "ibuttonmodel.h"
#include "ibuttonswidget.h"
#include "journal.h"
#include "journalwidget.h"
#include "ledssettingswidget.h"
#include "loggerfilter.h"
#include "loghighlighter.h"
#include "messageboxu.h"
#include "objectsettingswidget.h"
#include "onlineupdatewidget.h"
#include "outputgroupssettingswidget.h"
#include "partitioncommandlinkbutton.h"
#include "partitionmodel.h"
#include "partitionwidget.h"
#include "pictures.h"
#include "powerstatuswidget.h"
#include "protocol.h"
#include "realtime22bviewform.h"
#include "resourceimages.h"
#include "restyle.h"
#include "timersource.h"
#include "udplistener.h"
#include "usermodel.h"
#include "usersettings.h"
#include "userswidget.h"
#include "wirelesssettingswidget.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDataStream>
#include <QDebug>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QStatusBar>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTextCursor>
#include <QVBoxLayout>

#include <cstdio>
#include <unistd.h>

namespace {

// Application setting: where the last configuration file was chosen.
const char *const configFileDirKey = "savefiledir";

// Times in milliseconds. The message about loaded settings and the wait before errors are shown
// have the same length, so that an error does not replace the message at once.
constexpr int statusMessageMs = 10000;
constexpr int settingsLoadedMs = 5000;
constexpr int errorsAfterLoadMs = 5000;
constexpr int remoteCloseExitMs = 1000;
constexpr int startupStepMs = 1000;

// The console history as the application settings keep it: the Base64 text
// of the list in Qt's data stream form.
QString encodeHistory(const QStringList &history)
{
    // The stream holds a 32-bit count followed by the strings, which is the layout decodeHistory()
    // reads. Base64 is plain ASCII, so the Latin-1 conversion loses nothing.
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << history;
    return QString::fromLatin1(bytes.toBase64());
}

// Reads what encodeHistory wrote. A damaged value gives what could be read
// before the damage; a count larger than the bytes could hold is not trusted.
QStringList decodeHistory(const QString &text)
{
    const QByteArray bytes = QByteArray::fromBase64(text.toUtf8());
    QDataStream in(bytes);
    quint32 count = 0;
    in >> count;
    QStringList history;
    // Every string takes at least the 4 bytes of its length. From 40 bytes, a count above 10 is
    // therefore refused before the loop starts.
    if (in.status() != QDataStream::Ok || count > quint32(bytes.size() / 4))
        return history;
    for (quint32 i = 0; i < count; ++i) {
        QString entry;
        in >> entry;
        if (in.status() != QDataStream::Ok)
            break;
        history.append(entry);
    }
    return history;
}

QStandardItem *checkableItem(const QString &text, Qt::CheckState state)
{
    auto *item = new QStandardItem(text);
    // Without the selectable flag an entry can be ticked but not chosen as the current one by the
    // user.
    item->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
    item->setCheckState(state);
    return item;
}

QStandardItemModel *itemModel(QComboBox *box)
{
    // The default model of a QComboBox is a QStandardItemModel. The boxes passed here must keep
    // such a model, because the result is null for another kind.
    return qobject_cast<QStandardItemModel *>(box->model());
}

bool isChecked(QComboBox *box, int row)
{
    // A row without a check state gives 0, which is Unchecked. Qt::Checked is 2, so a partial tick
    // (1) does not count either.
    return box->itemData(row, Qt::CheckStateRole).toInt() == Qt::Checked;
}

} // namespace

// The order of the steps matters. The missing functions of the options are filled in first,
// because pages receive copies of them below. setupUi() comes before the first use of ui. The
// stored settings are loaded after the log connections are made, since loading them starts a
// rebuild of the log text whose answer must find its slot.
MainWindow::MainWindow(QWidget *parent, const MainWindowOptions &options)
    : QMainWindow(parent),
      ui(new Ui_MainWindow),
      m_pDezizave(pDezizave),
      m_timers(options.timers ? options.timers : TimerSource::system()),
      m_options(options),
      m_loggerFilter(std::make_unique<LoggerFilter>())
{
    if (!m_options.quitApplication) {
        m_options.quitApplication = [] {
            // Queued, so that the handler which asks for the end finishes before the event loop is
            // told to stop.
            QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit,
                                      Qt::QueuedConnection);
        };
    }
    if (!m_options.exitProcess) {
        m_options.exitProcess = [](int status) {
            // _exit() runs no destructors and does not flush stdio, so buffered output is written
            // out here first.
            std::fflush(nullptr);
            ::_exit(status);
        };
    }
    if (!m_options.saveFileDialog) {
        m_options.saveFileDialog = [](QWidget *parent, const QString &caption, const QString &dir,
                                      const QString &filter) {
            return QFileDialog::getSaveFileName(parent, caption, dir, filter);
        };
    }
    if (!m_options.openFileDialog) {
        m_options.openFileDialog = [](QWidget *parent, const QString &caption, const QString &dir,
                                      const QString &filter) {
            return QFileDialog::getOpenFileName(parent, caption, dir, filter);
        };
    }
    if (!m_options.openFilesDialog) {
        m_options.openFilesDialog = [](QWidget *parent, const QString &caption, const QString &dir,
                                       const QString &filter) {
            return QFileDialog::getOpenFileNames(parent, caption, dir, filter);
        };
    }
    // The pictures of every tab and page, the device tiles' among them.
    initPictures();
    initDevicePictures();
    ui->setupUi(this);

    // Logs tab.
    ui->ptLog->setMaximumBlockCount(LoggerFilter::defaultCapacity);
    ui->ptLog->setUndoRedoEnabled(false);
    m_logHighlighter = new LogHighlighter(ui->ptLog->document());
    // All levels start unticked; loadApplicationSettings() ticks the stored ones later.
    for (int row = 0; row < ui->cbLogLevel->count(); ++row) {
        if (QStandardItem *item = itemModel(ui->cbLogLevel)->item(row)) {
            item->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
            item->setCheckState(Qt::Unchecked);
        }
    }
    m_logBatchTimer = m_timers->createTimer(this);
    m_logBatchTimer->setSingleShot(true);
    // A negative setting becomes 0, which means that the lines are shown on the next pass of the
    // event loop.
    m_logBatchTimer->setInterval(qMax(0, m_options.logBatchMs));
    connect(m_logBatchTimer, &SourceTimer::timeout, this, &MainWindow::flushLogLines);
    m_logMessageConnection = connect(m_loggerFilter.get(), &LoggerFilter::message, this,
                                     &MainWindow::onLoggerMessage);
    connect(m_loggerFilter.get(), &LoggerFilter::newModule, this, &MainWindow::onLogFilterNewModule);
    connect(m_loggerFilter.get(), &LoggerFilter::textLogReady, this, &MainWindow::onSetLogString);
    connect(ui->cbLogLevel, &ComboBox::clicked, this, &MainWindow::onLogFilterChange);
    connect(ui->cbLoggerModules, &ComboBox::clicked, this, &MainWindow::onLogFilterChange);
    connect(ui->pbClear, &QPushButton::clicked, this, [this] {
        // Empties the view only: a text still on its way is not shown, and
        // live lines go on from here.
        m_pendingLogLines.clear();
        // Also ends a text that is only partly in the view: a slice that is still queued finds the
        // string empty and returns.
        m_logText.clear();
        // Only a rebuild under way has an answer to throw away. onSetLogString() drops that answer
        // and resets the flag.
        m_discardLogText = m_logTextRequested;
        m_waitingForLogText = false;
        ui->ptLog->clear();
    });

    // Console tab.
    connect(ui->cbCommand->lineEdit(), &QLineEdit::returnPressed, this, &MainWindow::onShellCommand);

    // Status bar.
    settingsProgressBar = new QProgressBar(ui->statusBar);
    settingsProgressBar->setObjectName(QStringLiteral("settingsProgressBar"));
    settingsProgressBar->setRange(0, 100);
    settingsProgressBar->setValue(0);
    ui->statusBar->addPermanentWidget(settingsProgressBar);
    settingsProgressBar->hide();
    m_statusTimer = m_timers->createTimer(this);
    m_statusTimer->setSingleShot(true);
    connect(m_statusTimer, &SourceTimer::timeout, ui->statusBar, &QStatusBar::clearMessage);
    m_progressTimer = m_timers->createTimer(this);
    // Limits how often the bar is redrawn. loadingProgress() draws the first value and starts this
    // timer; values that come while it runs are only stored, and the timeout below draws the last
    // of them.
    m_progressTimer->setSingleShot(true);
    m_progressTimer->setInterval(progressPeriodMs);
    connect(m_progressTimer, &SourceTimer::timeout, this, [this] {
        // Values came meanwhile: the newest is shown, and the next waits again.
        if (settingsProgressBar->value() != m_loadingPercent) {
            settingsProgressBar->setValue(m_loadingPercent);
            m_progressTimer->start();
        }
    });
    m_errorDelayTimer = m_timers->createTimer(this);
    m_errorDelayTimer->setSingleShot(true);
    connect(m_errorDelayTimer, &SourceTimer::timeout, this, &MainWindow::connectErrorReceived);

    // Journal tab.
    ui->journalWidget->setTimerSource(m_timers);
    ui->journalWidget->setFileDialog(m_options.saveFileDialog);
    connect(ui->journalWidget, &JournalWidget::blockUpdateButtons, this, &MainWindow::blockUpdateButton);
    connect(ui->journalWidget, &JournalWidget::statusMessage, this, &MainWindow::onMessageReceived);

    // Tabs, menus and pages.
    connect(ui->twMain->tabBar(), &QTabBar::tabBarClicked, this, &MainWindow::onTabBarClicked);
    // The answer is not used: a Cancel keeps the edits on the page, but the menu opens all the
    // same.
    connect(ui->menufile, &QMenu::aboutToShow, this, [this] { checkBaseSettingWidgetChanges(); });
    connect(ui->menuDevice, &QMenu::aboutToShow, this, [this] { checkBaseSettingWidgetChanges(); });
    connect(ui->acToggleConfig, &QAction::toggled, this, &MainWindow::toggleConfig);
    connect(ui->actionLoadSettings, &QAction::triggered, this, &MainWindow::loadDevSettingsFromFile);
    connect(ui->actionSaveSettings, &QAction::triggered, this, &MainWindow::saveDevSettingsToFile);
    connect(ui->actionReadDebugLog, &QAction::triggered, this, &MainWindow::readDebugLog);
    connect(ui->actionViewconfig, &QAction::triggered, this, &MainWindow::viewingConfigFile);
    connect(ui->actionexit, &QAction::triggered, this, &QWidget::close);
    connect(ui->actionDisconnect, &QAction::triggered, this, &MainWindow::onDisconnect);
    connect(ui->actionRestart, &QAction::triggered, this, &MainWindow::restartDevice);
    // New network settings take effect after the panel's restart.
    connect(ui->ethernetSettingsWidget, &EthernetSettingsWidget::restartRequested, this, &MainWindow::restartDevice);
    connect(ui->actionabout, &QAction::triggered, this, &MainWindow::showAboutDialog);
    // The box about a written journal file waits until the reply that
    // completed the file has been handled.
    connect(ui->assertLogView, &AssertLogView::logFileWritten, this, &MainWindow::onDebugLogWritten,
            Qt::QueuedConnection);
    connect(ui->usersWidget, &UsersWidget::forceDisconnect, this, &MainWindow::onDisconnect);
    OnlineUpdateWidget *update = ui->onlineUpdateWidget;
    update->setOpenFilesDialog(m_options.openFilesDialog);
    // Passed as a function, not as a value, so that the page sees the mode at the moment it asks.
    update->setBootloaderModeQuery([this] { return bootloaderMode; });
    ui->directionsWidget->setBootloaderModeQuery([this] { return bootloaderMode; });
    if (m_pDezizave)
        update->setCredentialStore(m_pDezizave->credentials().store());
    connect(update, &OnlineUpdateWidget::blockReadAllJornal, this, &MainWindow::blockReadAllJornal);
    connect(update, &OnlineUpdateWidget::statusBarMessage, this, &MainWindow::onMessageReceived);
    connect(ui->objectSettingsWidget, &ObjectSettingsWidget::statusBarMessage, this, &MainWindow::onMessageReceived);
    // Finds the pages that setupUi() has created. A page made after this point would need its own
    // connection to the hint label.
    const QList<BaseSettingsWidget *> pages = findChildren<BaseSettingsWidget *>();
    for (BaseSettingsWidget *page : pages)
        connect(page, &BaseSettingsWidget::settingHint, ui->lblSettingsHint, &QLabel::setText);

    if (m_pDezizave) {
        connect(m_pDezizave, &CoordinatorCore::loginSuccessful, this, &MainWindow::connected);
        m_disconnectedConnection = connect(m_pDezizave, &CoordinatorCore::disconnected, this,
                                           &MainWindow::disconnected);
        connect(m_pDezizave, &CoordinatorCore::deviceFound, this, &MainWindow::onDeviceFound);
        connect(m_pDezizave, &CoordinatorCore::setKestrinType, this, &MainWindow::onInitWidget);
        connect(m_pDezizave, &CoordinatorCore::lockSettingsChanged, this,
                &MainWindow::onLockSettingsChanged);
        connect(ui->actionConnect, &QAction::triggered, m_pDezizave, &Dezizave::tryLogin);
        connect(ui->actionResetToDefault, &QAction::triggered, m_pDezizave, &Dezizave::factoryReset);
        // Offered again after a file could not be written; the coordinator
        // finishes the step that failed before the file dialog opens.
        connect(m_pDezizave, &CoordinatorCore::reloadConfigFile, this, &MainWindow::loadDevSettingsFromFile,
                Qt::QueuedConnection);

        // The tabs follow the coordinator's state.
        connect(m_pDezizave, &Dezizave::viewingModeSwitched, this, [this](bool on) {
            hideJournalTab(on);
            hideUpdateTab(on);
        });
        connect(m_pDezizave, &Dezizave::softwareVersionChanged, this, [this] {
            updateSettingsItems();
            handleNewTypes();
            hideDebugTab(true);
        });
        connect(m_pDezizave, &Dezizave::bootloaderModeReported, this, &MainWindow::setBootloaderMode);
        connect(m_pDezizave, &Dezizave::configurationShown, this, [this] {
            hideDebugTab(true);
            hideUpdateTab(true);
            hideJournalTab(true);
            unlockTabs();
        });
        connect(m_pDezizave, &Dezizave::writingFileStarted, this, &MainWindow::lockInterface);
        connect(m_pDezizave, &Dezizave::panelWorkResumed, this, [this] {
            // connected() enables the commands without looking at the user's rights. manageTabs()
            // has to follow it, to take back what a user without write access must not have.
            connected();
            manageTabs();
        });
    }

    // Control socket.
    if (m_options.controlSocket) {
        // Both signals are queued, so a message box or the close checks run from the event loop
        // and not inside the listener's own handler.
        m_udpListener = std::make_unique<UdpListener>();
        connect(m_udpListener.get(), &UdpListener::closeApplication, this,
                &MainWindow::onCloseRequested, Qt::QueuedConnection);
        connect(m_udpListener.get(), &UdpListener::showMessage, this,
                &MainWindow::onShowControlMessage, Qt::QueuedConnection);
    }

    loadApplicationSettings();
    lockInterface();

    if (m_options.startupStep) {
        // onSearchDevices() may run a modal box, so the lines after it wait for the user's answer.
        m_timers->singleShot(startupStepMs, this, [this] {
            onSearchDevices();
            QCoreApplication::processEvents();
            if (!isMaximized()) {
                // One pixel narrower and back, for example 1000, 999, 1000. The size ends as it
                // was, but resize events are sent, and with them resizeTabs() runs again; resizing
                // to the same size would send none.
                const int w = width();
                resize(w - 1, height());
                resize(w, height());
            }
        });
    }
}

MainWindow::~MainWindow()
{
    // Cut first, because a signal that arrives during the teardown would run a slot that uses ui.
    if (m_disconnectedConnection)
        disconnect(m_disconnectedConnection);
    if (m_logMessageConnection)
        disconnect(m_logMessageConnection);
    m_loggerFilter->disconnect(this);
    // Needs ui for the layout and the list, so it comes before the delete.
    clearPartitions();
    // Frees only the structure with the pointers. The widgets are children of the window and go
    // later, in the base class destructor; the null pointer makes a late clearPartitions() return
    // at once.
    delete ui;
    ui = nullptr;
}

// --- Page setters ---------------------------------------------------------

void MainWindow::setObjectSettings(ObjectSettings *settings)
{
    ui->objectSettingsWidget->setObjectSettings(settings);
}

void MainWindow::setDateTimeSettings(DateTimeSettings *settings)
{
    ui->dateTimeSettingsWidget->setSettings(settings);
}

void MainWindow::setDeviceSettings(DeviceSettings *settings)
{
    ui->deviceSettingsWidget->setSettings(settings);
    // The date and time page works with the device settings too. Both pages have to be given the
    // new object together, or one would stay with the old one.
    ui->dateTimeSettingsWidget->setDeviceSettings(settings);
}

void MainWindow::setLedsSettings(LedsSettings *settings)
{
    ui->ledsSettingsWidget->setSettings(settings);
}

void MainWindow::setBeeperSettings(BeeperSettings *settings)
{
    ui->beeperSettingsWidget->setSettings(settings);
}

void MainWindow::setEthernetSettings(EthernetSettings *settings)
{
    ui->ethernetSettingsWidget->setSettings(settings);
}

void MainWindow::setWirelessSettings(WirelessSettings *settings)
{
    // As with the device settings, two pages share this object and are switched together.
    ui->objectSettingsWidget->setWirelessSettings(settings);
    ui->wirelessSettingsWidget->setSettings(settings);
}

void MainWindow::setIButtonConfig(IButtonConfig *settings)
{
    ui->ibuttonConfigWidget->setSettings(settings);
}

void MainWindow::setGSMSettings(GSMSettings *settings)
{
    ui->gsmSettingsWidget->setSettings(settings);
}

void MainWindow::setDebugSettings(DebugSettings *settings)
{
    ui->debugSettingsWidget->setSettings(settings);
}

void MainWindow::setOutputGroupsSettings(OutputGroupsSettings *settings)
{
    ui->outputGroupsWidget->setSettings(settings);
}

void MainWindow::setDirectionsSettings(DirectionSettings *settings)
{
    ui->directionsWidget->setSettings(settings);
}

void MainWindow::setIButtonModel(IButtonModel *model)
{
    ui->ibuttonsWidget->setModel(model);
}

void MainWindow::setUserModel(UserModel *model)
{
    ui->usersWidget->setModel(model);
}

void MainWindow::setJournalModel(Journal *journal)
{
    ui->journalWidget->setModel(journal);
    // The update page's start waits while the journal is read.
    if (journal) {
        // Pairs with the line below: a started reading blocks the button, and the finished signal
        // is what releases it.
        connect(journal, &Journal::loadingStarted, this, [this] { blockUpdateButton(true); });
        connect(journal, &Journal::loadingFinished, this, [this] { blockUpdateButton(false); });
    }
}

void MainWindow::setPowerStatusIsp0(PowerStatusIsp0 *status)
{
    ui->powerStatusWidgetIsp0->setStatus(status);
}

void MainWindow::setPowerStatusIsp1(PowerStatusIsp1 *status)
{
    ui->powerStatusWidgetIsp1->setStatus(status);
}

void MainWindow::setPowerStatusIsp2(PowerStatusIsp2 *status)
{
    ui->powerStatusWidgetIsp2->setStatus(status);
}

void MainWindow::setRTMSettings(Protocol *protocol)
{
    ui->RealTime22bViewForm1->setProtocol(protocol);
}

// --- Services to pages ----------------------------------------------------

void MainWindow::blockUpdateButton(bool block)
{
    ui->onlineUpdateWidget->blockUpdateButton(block);
}

void MainWindow::blockReadAllJornal(bool block)
{
    ui->journalWidget->blockReadAllButton(block);
}

void MainWindow::handleNewTypes()
{
    if (m_pDezizave)
        ui->directionsWidget->hideNewTypes(m_pDezizave->isVersionLess104());
}

// --- Coordinator state ----------------------------------------------------

bool MainWindow::viewingMode() const
{
    // False without a coordinator. A true result here or from writeAccess() therefore proves that
    // m_pDezizave is not null, and setTitle() and the file commands rely on that.
    return m_pDezizave && m_pDezizave->isViewingMode();
}

bool MainWindow::writeAccess() const
{
    return m_pDezizave && m_pDezizave->writeAccess();
}

Protocol *MainWindow::protocol() const
{
    return m_pDezizave ? m_pDezizave->protocol() : nullptr;
}

HIDInterface *MainWindow::hidInterface() const
{
    return m_pDezizave ? m_pDezizave->getHIDInterface() : nullptr;
}

void MainWindow::sendExtendLogout()
{
    // Without a protocol nothing is sent, so the callers need no check of their own.
    if (Protocol *p = protocol())
        p->sendToDevice(_SendRequestExtendLogout);
}

// --- Tab states -----------------------------------------------------------

void MainWindow::setTabsEnabled(int from, int to, bool enabled)
{
    QTabWidget *tabs = ui->twMain;
    // The last index is cut to the tabs that exist, since tabs can be removed: with 6 tabs, a
    // range from 2 to 8 covers 2 to 5. A range that starts behind the last tab does nothing.
    const int last = qMin(to, tabs->count() - 1);
    // The current tab is disabled last: a tab bar moves on from a disabled
    // current tab to the next enabled one, so that disabling them in order
    // would show the pages after it one by one, each then polished and laid
    // out (every page at every start and every login).
    const int current = tabs->currentIndex();
    for (int i = from; i <= last; ++i) {
        // Disabling 0 to 4 while 2 is current switches off 0, 1, 3 and 4 here and 2 after the
        // loop. When enabling, the order does not matter.
        if (enabled || i != current)
            tabs->setTabEnabled(i, enabled);
    }
    if (!enabled && current >= from && current <= last)
        tabs->setTabEnabled(current, false);
}

void MainWindow::lockInterface()
{
    ui->twMain->setEnabled(false);
    setTabsEnabled(0, ui->twMain->count() - 1, false);
    ui->twMain->setCurrentIndex(TabStatus);
    enableSettingsActions(false);
    // "Authorize" only while there is a panel to log in to.
    enableControlActions(m_pDezizave && m_pDezizave->isDeviceFound(), false);
    ui->actionReadDebugLog->setEnabled(false);
    // Opening a file for viewing needs no panel, so this command stays available while the rest is
    // locked.
    ui->actionViewconfig->setEnabled(true);
    setTitle(tr("The device not connected!"));
}

void MainWindow::unlockTabs()
{
    ui->twMain->setEnabled(true);
    setTabsEnabled(0, ui->twMain->count() - 1, true);
}

void MainWindow::manageTabs()
{
    const bool write = writeAccess();
    // In bootloader mode the tabs stay as setBootloaderMode() has set them.
    if (!bootloaderMode) {
        if (write) {
            setTabsEnabled(0, ui->twMain->count() - 1, true);
        } else {
            // Without write access only the tabs from the status to the journal are open;
            // everything from the partitions on is closed, together with restart and factory
            // reset.
            setTabsEnabled(TabStatus, TabJournal, true);
            ui->actionRestart->setEnabled(false);
            ui->actionResetToDefault->setEnabled(false);
            setTabsEnabled(TabPartitions, ui->twMain->count() - 1, false);
        }
    }
    const bool viewing = viewingMode();
    if (!viewing)
        ui->gsmStatusWidget->setEnableTestSMSButton(write);
    // Loading and saving a configuration needs write access and a live panel, not a file that is
    // being viewed.
    enableSettingsActions(write && !viewing);
}

void MainWindow::setBootloaderMode(bool mode)
{
    // Leaving the mode only clears the flag. The tabs and commands come back with the next
    // manageTabs() or unlockTabs(), which the flag no longer holds back.
    bootloaderMode = mode;
    if (!mode)
        return;
    ui->actionLoadSettings->setEnabled(false);
    ui->actionSaveSettings->setEnabled(false);
    ui->actionRestart->setEnabled(false);
    ui->actionResetToDefault->setEnabled(false);
    ui->twMain->setTabEnabled(TabStatus, false);
    ui->twMain->setTabEnabled(TabJournal, true);
    ui->twMain->setTabEnabled(TabUpdate, true);
    ui->twMain->setTabEnabled(TabDebug, true);
    setTabsEnabled(TabPartitions, TabSettings, false);
    // The status tab has just been disabled, so the window moves to the update page, the one that
    // is of use in this mode.
    ui->twMain->setCurrentIndex(TabUpdate);
}

void MainWindow::enableSettingsActions(bool enabled)
{
    // Bootloader mode wins over the caller: connected() may ask for true, and both commands still
    // stay off.
    const bool on = enabled && !bootloaderMode;
    ui->actionLoadSettings->setEnabled(on);
    ui->actionSaveSettings->setEnabled(on);
}

void MainWindow::enableControlActions(bool authorized, bool connected)
{
    // The first flag means that there is a panel to log in to, the second that a login exists.
    // Callers pass (true, false) for a panel just found and (false, true) after a login; with
    // neither, all four commands are off.
    ui->actionConnect->setEnabled(authorized);
    ui->actionDisconnect->setEnabled(connected);
    ui->actionRestart->setEnabled(connected);
    ui->actionResetToDefault->setEnabled(connected);
}

void MainWindow::connected()
{
    setTitle(tr("Device connected"));
    ui->twMain->setCurrentIndex(TabStatus);
    ui->twMain->setEnabled(true);
    const bool viewing = viewingMode();
    ui->actionReadDebugLog->setEnabled(!viewing);
    if (viewing) {
        enableSettingsActions(false);
    } else {
        // Enabled whatever the user's rights are; manageTabs() corrects this when it runs
        // afterwards.
        enableSettingsActions(true);
        enableControlActions(false, true);
    }
    if (ui->settingsList->count() > 0) {
        // A change of row goes through the leave check of the page shown.
        ui->settingsList->setCurrentRow(0);
    } else {
        // Without rows there is no row change to select the page, so the remembered row and the
        // page are set by hand.
        currSettsRow = 0;
        ui->swSettings->setCurrentWidget(ui->objectSettingsWidget);
    }
    // The first entry is the page of all devices. Checking its button runs the toggled handlers,
    // which make that page current and visible.
    if (!lwItemButtons.isEmpty() && !partitionWidgets.isEmpty())
        partitionWidgets.first()->m_button->setChecked(true);
}

void MainWindow::disconnected()
{
    // The link is gone, but the panel may still be plugged in. In that case logging in is offered
    // again straight away.
    bool attached = false;
    if (HIDInterface *hid = hidInterface())
        attached = !hid->getDevicesSerial().isEmpty();
    enableSettingsActions(false);
    enableControlActions(attached, false);
    ui->twMain->setEnabled(false);
    ui->twMain->setCurrentIndex(TabStatus);
    settingsProgressBar->hide();
    // A load that was under way can no longer finish. The flag is cleared so that the message
    // comes once, and the time of 0 keeps it in the status bar until another text replaces it.
    if (m_loadingSettings) {
        m_loadingSettings = false;
        setStatusColor(true);
        showTimedStatus(tr("Loading settings was cut off: the device was disconnected"), 0);
    }
    setTitle(tr("Device not connected!"));
}

void MainWindow::onDeviceFound()
{
    // The panel could be opened, so an earlier failure must not be quoted any more. The question
    // about viewing files, if still open, is ended with Cancel below, which onSearchDevices()
    // takes as no.
    m_unopenedSerial.clear();
    m_unopenedReason.clear();
    enableControlActions(true, false);
    setTitle(tr("The device is discovered!"));
    if (m_to_viewing_mode)
        m_to_viewing_mode->done(QMessageBox::Cancel);
}

void MainWindow::hideJournalTab(bool in_flag)
{
    hideContentTab(TabJournal, ui->journalWidget, tr("Journal"), in_flag);
}

void MainWindow::hideUpdateTab(bool in_flag)
{
    // The tab widths are recomputed even when there was no tab to remove.
    if (!hideContentTab(TabUpdate, ui->onlineUpdateWidget, tr("Update"), in_flag))
        resizeTabs();
}

// Removes the tab that carries caption, or inserts page at position under
// caption unless such a tab is there. The tab is found by its caption
// wherever it is: the tabs before it may be hidden already. Returns whether
// the tab widths were recomputed.
bool MainWindow::hideContentTab(int position, QWidget *page, const QString &caption, bool hide)
{
    QTabWidget *tabs = ui->twMain;
    int index = tabs->count() - 1;
    while (index >= 0 && tabs->tabText(index) != caption)
        --index;
    if (hide) {
        if (index < 0)
            return false;
        // removeTab() takes the page out without deleting it, so the same widget can be inserted
        // again later.
        tabs->removeTab(index);
    } else if (index < 0) {
        // The position counts the tabs as if none were hidden. When earlier tabs are missing and
        // it lies behind the end, insertTab() appends the page.
        tabs->insertTab(position, page, caption);
    }
    resizeTabs();
    return true;
}

void MainWindow::hideDebugTab(bool in_flag)
{
    QTabWidget *tabs = ui->twMain;
    const int index = tabs->indexOf(ui->tabDebug);
    const bool removing = in_flag && index >= 0;
    if (removing) {
        tabs->removeTab(index);
    } else if (!in_flag) {
        // A tab that is already there keeps its place and is only enabled. Otherwise it goes to
        // its usual position, or to the end when hidden tabs leave fewer tabs than that.
        const int at = index >= 0 ? index : tabs->insertTab(qMin(int(TabDebug), tabs->count()),
                                                            ui->tabDebug, tr("Debug"));
        tabs->setTabEnabled(at, true);
    }
    resizeTabs();
    // The last row belongs to the debug page: updateSettingsItems() adds it last and under no
    // condition, so this holds whichever other rows are left out.
    if (const int rows = ui->settingsList->count())
        ui->settingsList->item(rows - 1)->setHidden(in_flag);
    // The tab widget repaints the whole page shown at each layout request it
    // handles, and the removal asks for layouts in turns (the tab widget, its
    // page stack, the tab widget again). Handled now, they come before the
    // window's next paint, which then shows the page once rather than once
    // per turn. Requests left over are handled by the event loop as usual.
    if (removing && tabs->isVisible()) {
        for (int turn = 0; turn < 3; ++turn)
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    }
}

void MainWindow::onInitWidget()
{
    const KestrinIsp edition = m_pDezizave ? m_pDezizave->compatProxy().currentIsp() : isp_none;

    QTabWidget *inner = ui->tabWidget;
    // The number of inner tabs tells whether the realtime view is in: 4 with it, 3 without. A
    // repeated call with the same edition therefore changes nothing.
    if (edition == isp2) {
        if (inner->count() == 4)
            inner->removeTab(1);
    } else if (inner->count() == 3) {
        inner->insertTab(1, ui->RealTime22bViewForm1, tr("Realtime view"));
    }

    switch (edition) {
    case isp0:
        ui->stWPowerStatus->setCurrentWidget(ui->page_isp0);
        break;
    case isp2:
        ui->stWPowerStatus->setCurrentWidget(ui->page_isp1);
        break;
    case LTE:
        ui->stWPowerStatus->setCurrentWidget(ui->page_isp2);
        break;
    default:
        // For an edition without a power status the whole stack is hidden, as none of its pages
        // would fit.
        ui->stWPowerStatus->hide();
        break;
    }
    // An edition that is known again after a file without one shows the
    // power status once more.
    if (edition == isp0 || edition == isp2 || edition == LTE)
        ui->stWPowerStatus->show();

    updateSettingsItems();
    hideDebugTab(true);
}

void MainWindow::resizeTabs()
{
    const int count = ui->twMain->count();
    if (count <= 0)
        return;
    // Shares the width among the tabs. At 1000 pixels, 5 tabs give 198 each and the 16 point font;
    // 7 tabs give 140 and 12 point; 8 tabs give 123, which is raised to 127.
    int w = ui->twMain->width() / count - 2;
    int size = 12;
    if (w <= 126)
        w = 127;
    else if (w > 160)
        size = 16;
    const QString sheet = QStringLiteral("QMainWindow > QWidget > QTabWidget > QTabBar::tab {")
                          + QStringLiteral("font: ") + QString::number(size) + QStringLiteral("pt \"Segoe UI Light\";")
                          + QStringLiteral("min-width: ") + QString::number(w) + QStringLiteral("px;}");
    restyle(ui->twMain->tabBar(), sheet);
}

void MainWindow::onLockSettingsChanged()
{
    // Without a coordinator nothing is locked. The whole page stack is switched at once, and the
    // label says why.
    const bool canChange = !m_pDezizave || m_pDezizave->canChangeSettings();
    ui->swSettings->setEnabled(canChange);
    ui->lblSettingsStatus->setText(
        canChange ? QString()
                  : tr("Changing settings is only available when all sections are untaken"));
}

void MainWindow::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    resizeTabs();
    // The signal covers moves as well as size changes, so a receiver that follows the window needs
    // only this one.
    emit sizeChange();
    setDialogWindowPosition();
}

void MainWindow::moveEvent(QMoveEvent *event)
{
    QMainWindow::moveEvent(event);
    emit sizeChange();
    setDialogWindowPosition();
}

// --- Settings page list -----------------------------------------------------

void MainWindow::updateSettingsItems()
{
    QListWidget *list = ui->settingsList;
    // Taken off before the list changes. clear() and the setCurrentRow() below would otherwise run
    // the leave check against a half-built list and could ask the user about edits.
    if (m_rowConnection)
        disconnect(m_rowConnection);
    list->clear();
    const bool sorting = list->isSortingEnabled();
    // With sorting on, each added item could move at once; switched off, the rows keep the order
    // of the table until all are in.
    list->setSortingEnabled(false);

    // Without a coordinator both flags are false and the rows that depend on them are left out.
    // Output groups appear in viewing mode too, whatever the software version.
    const bool newSoftware = m_pDezizave && !m_pDezizave->isVersion101();
    const bool ethernet = m_pDezizave && m_pDezizave->compatProxy().ethernetAvailable();
    struct Row
    {
        // Only marked for translation in the table; tr() translates it when the item is made, so a
        // rebuilt list uses the language of that moment.
        const char *caption;
        const char *icon;
        QWidget *page;
        const char *accessible;
        bool present;
    };
    const Row rows[] = {
        {QT_TR_NOOP("Object"), ":/images/houses30.svg", ui->objectSettingsWidget, "settingsItemObject", true},
        {QT_TR_NOOP("Time"), ":/images/Clock.svg", ui->dateTimeSettingsWidget, "settingsItemTime", true},
        {QT_TR_NOOP("Device"), ":/images/wireless17.svg", ui->deviceSettingsWidget, "settingsItemDevice", true},
        {QT_TR_NOOP("IButtons reader"), ":/images/key.svg", ui->ibuttonConfigWidget, "settingsItemIButtons",
         newSoftware},
        {QT_TR_NOOP("Light Indication"), ":/images/bright4.svg", ui->ledsSettingsWidget, "settingsItemLight",
         true},
        {QT_TR_NOOP("Sound Indication"), ":/images/sound53.svg", ui->beeperSettingsWidget, "settingsItemSound",
         true},
        {QT_TR_NOOP("Ethernet"), ":/images/ethernet.svg", ui->ethernetSettingsWidget, "settingsItemEthernet",
         ethernet},
        {QT_TR_NOOP("Radio"), ":/images/transmission4.svg", ui->wirelessSettingsWidget, "settingsItemRadio",
         true},
        {QT_TR_NOOP("GSM"), ":/images/signal97.svg", ui->gsmSettingsWidget, "settingsItemGSM", true},
        {QT_TR_NOOP("Output groups"), ":/images/enter.svg", ui->outputGroupsWidget, "settingsItemOutputGroups",
         newSoftware || viewingMode()},
        {QT_TR_NOOP("Debug"), ":/images/bug.svg", ui->debugSettingsWidget, "settingsItemDebug", true},
    };
    for (const Row &row : rows) {
        if (!row.present)
            continue;
        auto *item = new QListWidgetItem(resourceIcon(QLatin1String(row.icon)), tr(row.caption));
        // Rows can be left out, so a row number does not identify a page. The page travels with
        // its item, and both the row change and the leave check read it from there.
        item->setData(Qt::UserRole, QVariant::fromValue<QWidget *>(row.page));
        item->setData(Qt::AccessibleTextRole, QLatin1String(row.accessible));
        list->addItem(item);
    }
    // Done before the sorting is restored, while the last row is surely the debug one.
    // hideDebugTab() brings it back on request.
    list->item(list->count() - 1)->setHidden(true);

    list->setSortingEnabled(sorting);
    list->setCurrentRow(0);
    ui->swSettings->setCurrentWidget(ui->objectSettingsWidget);
    currSettsRow = 0;
    connectSettingsList();
}

void MainWindow::connectSettingsList()
{
    // The old connection goes first and the handle is replaced, so one row change runs the slot
    // once and the handle can always cut it.
    if (m_rowConnection)
        disconnect(m_rowConnection);
    m_rowConnection = connect(ui->settingsList, &QListWidget::currentRowChanged, this,
                              &MainWindow::currentSettingsRowChanged, Qt::UniqueConnection);
}

void MainWindow::currentSettingsRowChanged(int currentRow)
{
    QListWidget *list = ui->settingsList;
    // An emptied list reports -1; such a row is taken as the first.
    if (currentRow < 0 || currentRow >= list->count())
        currentRow = 0;
    // currSettsRow still holds the old row here, so the check looks at the page being left and not
    // at the new one.
    if (list->count() > 0 && !checkBaseSettingWidgetChanges()) {
        // Back to the page that was being left, without a second check.
        disconnect(m_rowConnection);
        // Queued, because the list is still reporting its own change. The connection stays off
        // until the old row is set again, so the way back asks no question.
        QMetaObject::invokeMethod(
            this,
            [this] {
                ui->settingsList->setCurrentRow(currSettsRow);
                connectSettingsList();
            },
            Qt::QueuedConnection);
        return;
    }
    // Moved on only after the check agreed. Until then it is the row to return to.
    currSettsRow = currentRow;
    if (QListWidgetItem *item = list->item(currentRow)) {
        if (auto *page = item->data(Qt::UserRole).value<QWidget *>())
            ui->swSettings->setCurrentWidget(page);
    }
    sendExtendLogout();
}

bool MainWindow::checkBaseSettingWidgetChanges()
{
    // True lets the caller go on: nothing was changed, or the edits were saved or dropped. False
    // means that the user has to stay on the page. In viewing mode there is no panel to save to.
    if (viewingMode())
        return true;
    if (bootloaderMode || ui->twMain->currentIndex() == TabStatus)
        return true;
    QListWidgetItem *item = ui->settingsList->item(currSettsRow);
    if (!item)
        return true;
    // Null when the row's page is not a settings page; there is then nothing to check.
    auto *page = qobject_cast<BaseSettingsWidget *>(item->data(Qt::UserRole).value<QWidget *>());
    if (!page)
        return true;
    const bool canChange = !m_pDezizave || m_pDezizave->canChangeSettings();
    // Comes before the question about saving, so that values the page refuses are not offered for
    // saving. While settings are locked this is not tested.
    if (canChange && page->blockChanges()) {
        MessageBoxU::makeWarning(tr("Invalid settings, please enter the correct APN"),
                                 tr("Settings was changed"));
        return false;
    }
    if (!page->checkChanges())
        return true;
    switch (MessageBoxU::makeQuestion(tr("Do you want to save changes?"), tr("Settings was changed"),
                                      QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                                      page->changedValues().join(QLatin1Char('\n')))) {
    case QMessageBox::Yes:
        page->saveChangedSettings();
        return true;
    case QMessageBox::No:
        page->cancelChangedSettings();
        return true;
    // Cancel, or closing the box without an answer: the edits stay and so does the page.
    default:
        return false;
    }
}

void MainWindow::onTabBarClicked(int index)
{
    QTabWidget *tabs = ui->twMain;
    // A click beside the tabs or on a disabled tab changes nothing.
    if (index >= 0) {
        // currentWidget is the page being left. It moves on to the clicked page only when the old
        // one lets go, so a refused click leaves it where it was.
        QWidget *target = tabs->widget(index);
        // The tab bar selects the clicked tab after this signal. Setting the old page directly
        // would be undone by that, so it is queued and runs after the switch.
        auto stayOn = [this, tabs](QWidget *page) {
            QMetaObject::invokeMethod(
                this, [tabs, page] { tabs->setCurrentWidget(page); }, Qt::QueuedConnection);
        };
        if (currentWidget == ui->tabPartitions) {
            // The result is not used: the partitions page may ask about its edits but cannot hold
            // the user back here.
            if (currPartitionWidget)
                currPartitionWidget->checkChanges();
            currentWidget = target;
        } else if (currentWidget == ui->tabChannels) {
            // Called with row -1, which is no real cell, to use the page's handling of edits as a
            // leave check; false means stay. closeEvent() and onDisconnect() make the same call.
            if (!ui->directionsWidget->onCellPressed(-1, 0))
                stayOn(ui->tabChannels);
            else
                currentWidget = target;
        } else if (currentWidget == ui->tabSettings) {
            if (!checkBaseSettingWidgetChanges())
                stayOn(ui->tabSettings);
            else
                currentWidget = target;
        } else {
            currentWidget = target;
        }
    }
    if (!bootloaderMode)
        sendExtendLogout();
}

// --- Partition list ---------------------------------------------------------

void MainWindow::openDeviceSettings(Sensor &device)
{
    // The page in view is asked first, so a device that several pages know opens where the user is
    // looking. The first page that accepts ends the search.
    if (currPartitionWidget && currPartitionWidget->openSettingsOf(device))
        return;
    for (PartitionWidget *page : qAsConst(partitionWidgets)) {
        if (page != currPartitionWidget && page->openSettingsOf(device))
            return;
    }
}

void MainWindow::setPartitionModel(PartitionModel *model)
{
    clearPartitions();
    // Without a model the list simply stays empty.
    if (!model)
        return;
    addAllDevicesPartition(model);
    const uint32_t count = m_pDezizave ? m_pDezizave->compatProxy().maxPartitions() : 0;
    // partition() takes an 8-bit id, so the loop ends at 255; an id of 256 would wrap round to 0.
    for (uint32_t id = 0; id < count && id <= 0xFF; ++id)
        addNormalPartition(model, int(id));
    // The page of all devices was added above without a condition, so there is a first page even
    // when the count is 0.
    currPartitionWidget = partitionWidgets.first();
    prevPartitionButton = currPartitionWidget->m_button;
    currPartitionWidget->m_button->setChecked(true);
    currPartitionWidget->show();
}

void MainWindow::clearPartitions()
{
    if (!ui)
        return;
    // Forgotten before the pages are deleted: a toggled handler that runs during the deletion
    // tests this pointer and finds null, not a dead page.
    currPartitionWidget = nullptr;
    prevPartitionButton = nullptr;
    for (PartitionWidget *page : qAsConst(partitionWidgets)) {
        ui->partitionWidgetsLayout->removeWidget(page);
        delete page;
    }
    partitionWidgets.clear();
    for (QListWidgetItem *row : qAsConst(lwItemButtons)) {
        ui->lwPartitions->removeItemWidget(row);
        // Deleting an item also takes it out of its list, so no empty row is left behind.
        delete row;
    }
    lwItemButtons.clear();
}

void MainWindow::addPartitionRow(PartitionWidget *page, PartitionCommandLinkButton *button)
{
    page->hide();
    // Inserted in front of the layout's last item, which therefore stays at the end however many
    // pages are added.
    ui->partitionWidgetsLayout->insertWidget(ui->partitionWidgetsLayout->count() - 1, page);
    auto *row = new QListWidgetItem(ui->lwPartitions);
    // The item has no text of its own, so without this hint the row would not follow the height of
    // its button.
    row->setSizeHint(button->sizeHint());
    ui->lwPartitions->setItemWidget(row, button);
    // The two lists grow together: page i belongs to row i.
    partitionWidgets.append(page);
    lwItemButtons.append(row);
}

// Made where they are shown: a widget moved under a window with a style
// sheet is styled anew with all its children.
PartitionWidget *MainWindow::makePartitionPage(const Partition::SPtr &partition, PartitionModel *model)
{
    auto *button = new PartitionCommandLinkButton(partition, model, ui->lwPartitions->viewport());
    button->setFocusPolicy(Qt::NoFocus);
    return new PartitionWidget(partition, button, ui->frmPartitionWidgets);
}

void MainWindow::addAllDevicesPartition(PartitionModel *model)
{
    const Partition::SPtr partition = model->allDevicesPartition();
    PartitionWidget *page = makePartitionPage(partition, model);
    PartitionCommandLinkButton *button = page->button();
    if (m_pDezizave)
        connect(m_pDezizave, &CoordinatorCore::radioStateChanged, page,
                &PartitionWidget::setActivePbAllowAddSensors);
    // Connected before setVisible below, and Qt calls slots in the order of connection. The edits
    // are thus checked while the page is still on the screen. The page is the context object, so
    // the handler goes with it.
    connect(button, &QAbstractButton::toggled, page, [this, page](bool checked) {
        if (!checked) {
            if (currPartitionWidget)
                currPartitionWidget->checkChanges();
        } else {
            currPartitionWidget = page;
        }
    });
    connect(button, &QAbstractButton::toggled, page, &QWidget::setVisible);
    addPartitionRow(page, button);
}

void MainWindow::addNormalPartition(PartitionModel *model, int id)
{
    const Partition::SPtr partition = model->partition(quint8(id));
    PartitionWidget *page = makePartitionPage(partition, model);
    PartitionCommandLinkButton *button = page->button();
    // Takes the first entry, so addAllDevicesPartition() has to run before any partition is added.
    PartitionWidget *allDevices = partitionWidgets.first();

    // The signal says locked and the slot expects a radio state, so true becomes INACTIVE.
    connect(page, &PartitionWidget::enableAllSensorsAllowAddButton, allDevices, [allDevices](bool locked) {
        allDevices->setActivePbAllowAddSensors(locked ? RadioState::INACTIVE : RadioState::ACTIVE);
    });
    if (m_pDezizave)
        connect(m_pDezizave, &CoordinatorCore::radioStateChanged, page,
                &PartitionWidget::setActivePbAllowAddSensors);
    connect(button, &QAbstractButton::toggled, page, [this, page](bool checked) {
        // Relies on the old button's toggled(false) arriving before the new button's
        // toggled(true). The first call checks the edits and notes the button to return to; the
        // second then reads skipPartitionToggle of the page still recorded as current.
        if (!checked) {
            if (currPartitionWidget) {
                currPartitionWidget->checkChanges();
                prevPartitionButton = currPartitionWidget->m_button;
            }
        } else if (currPartitionWidget && currPartitionWidget->skipPartitionToggle) {
            // The page being left refused; go back to it once this click is done.
            QPointer<PartitionCommandLinkButton> previous = prevPartitionButton;
            // The guarded pointer covers the time until the queued call runs: the partitions may
            // have been rebuilt by then, and their buttons deleted.
            QMetaObject::invokeMethod(
                this,
                [previous] {
                    if (previous)
                        previous->setChecked(true);
                },
                Qt::QueuedConnection);
        } else {
            currPartitionWidget = page;
        }
    });
    connect(button, &QAbstractButton::toggled, page, &QWidget::setVisible);
    if (id == 1)
        connect(page, &PartitionWidget::allowConfig, allDevices, &PartitionWidget::setAllowButtonEnabled);
    addPartitionRow(page, button);
    connect(button, &QAbstractButton::pressed, this, &MainWindow::sendExtendLogout);
}

// --- Title and status bar -------------------------------------------------

void MainWindow::setTitle(const QString &text)
{
    // In viewing mode the file name replaces whatever the caller passes, so callers can set their
    // title without checking the mode.
    if (viewingMode())
        setWindowTitle(tr("Configuration file ") + m_pDezizave->getConfigFile().getFileName());
    else
        setWindowTitle(text);
}

void MainWindow::setStatusColor(bool error)
{
    restyle(ui->statusBar, error ? QStringLiteral("color: red") : QStringLiteral("color: black"));
}

void MainWindow::showTimedStatus(const QString &text, int ms)
{
    // Shown without a timeout of its own, since the status timer does the clearing. A time of 0
    // keeps the text and stops the timer, which might otherwise still be running for an earlier
    // message and clear this one.
    ui->statusBar->showMessage(text);
    if (ms > 0)
        m_statusTimer->start(ms);
    else
        m_statusTimer->stop();
}

void MainWindow::onMessageReceived(const QString &text)
{
    setStatusColor(false);
    showTimedStatus(text, statusMessageMs);
}

void MainWindow::onErrorReceived(const QString &text)
{
    setStatusColor(true);
    showTimedStatus(text, statusMessageMs);
}

void MainWindow::loadingStarted()
{
    m_loadingSettings = true;
    // A tick left from an earlier load must not come in after the bar has been set back to 0.
    m_progressTimer->stop();
    m_loadingPercent = 0;
    settingsProgressBar->setValue(0);
    settingsProgressBar->show();
    setStatusColor(false);
    showTimedStatus(tr("Loading settings"), 0);
    setTabsEnabled(0, ui->twMain->count() - 1, false);
}

void MainWindow::loadingProgress(unsigned p)
{
    // Limited before the conversion, so a very large value cannot turn negative: 250 becomes 100.
    m_loadingPercent = int(qMin(p, 100u));
    // 100 is drawn at once so that the bar ends full. Otherwise, if 10 is drawn and 11 and 12
    // follow while the timer runs, the next timeout shows 12.
    if (m_loadingPercent == 100 || !m_progressTimer->isActive()) {
        settingsProgressBar->setValue(m_loadingPercent);
        m_progressTimer->start();
    }
}

void MainWindow::loadingFinished()
{
    m_loadingSettings = false;
    settingsProgressBar->hide();
    setStatusColor(false);
    if (m_pDezizave)
        m_pDezizave->resetMinimumTakeDelay();
    showTimedStatus(tr("Settings loaded"), settingsLoadedMs);
    qDebug() << "Settings loaded";
    // loadingStarted() closed all tabs; this opens again those the user's rights allow.
    manageTabs();
    // Errors from the log reach the status bar only after this wait, so that they do not push out
    // the message just shown.
    m_errorDelayTimer->start(errorsAfterLoadMs);
}

void MainWindow::loadingAbandoned()
{
    m_loadingSettings = false;
    settingsProgressBar->hide();
    // Nothing was read: the tabs stay closed and no file is saved from the
    // empty pages.
    setTabsEnabled(0, ui->twMain->count() - 1, false);
    enableSettingsActions(false);
    setStatusColor(true);
    showTimedStatus(tr("Settings not loaded: reading them was given up"), 0);
    if (logg)
        logg->warning(this, QStringLiteral("Settings not loaded: reading them was given up"));
}

void MainWindow::onDeviceOpenFailed(const QString &serial, const QString &reason)
{
    // Kept beyond the status message, because the question about viewing files may be asked later
    // and then quotes them. onDeviceFound() clears them.
    m_unopenedSerial = serial;
    m_unopenedReason = reason;
    setStatusColor(true);
    showTimedStatus(openFailureText(true), statusMessageMs);
    // The question asked while no panel was there says now what was found.
    if (m_to_viewing_mode)
        m_to_viewing_mode->setText(viewingQuestionText());
}

QString MainWindow::openFailureText(bool forStatusBar) const
{
    // The sentence below brings its own full stop, so those at the end are cut: "Busy.." becomes
    // "Busy". A reason of nothing but dots ends up empty and is replaced by a standard phrase.
    QString reason = m_unopenedReason.trimmed();
    while (reason.endsWith(QLatin1Char('.')))
        reason.chop(1);
    // Both values go in with one arg() call, which replaces the markers in a single pass. With two
    // calls, a %2 inside the serial would be taken for a marker.
    QString text = tr("The device %1 was found but cannot be opened: %2.")
                       .arg(m_unopenedSerial, reason.isEmpty() ? tr("no reason given") : reason);
    if (HIDInterface::isAccessDenied(reason)) {
        text += QLatin1Char(' ');
        text += forStatusBar ? tr("The udev rule in the README gives your user access to it.")
                             : tr("Your user has no access to it. The udev rule described in the README "
                                  "(packaging/70-kestrin-panel.rules) gives it access: install the rule, then "
                                  "plug the device in again.");
    } else if (forStatusBar) {
        text += QLatin1Char(' ') + tr("It is tried again while it stays plugged in.");
    }
    return text;
}

void MainWindow::connectErrorReceived()
{
    // The kept handle makes a repeated call harmless; a second connection would show each error
    // twice.
    if (!m_errorConnection)
        m_errorConnection = connect(m_loggerFilter.get(), &LoggerFilter::errorReceived, this,
                                    &MainWindow::onErrorReceived);
}

void MainWindow::disconnectErrorReceived()
{
    // Stopped first: a wait still running from the last load would connect the errors again later.
    m_errorDelayTimer->stop();
    if (m_errorConnection)
        disconnect(m_errorConnection);
    m_errorConnection = QMetaObject::Connection();
}

// --- Logs tab ---------------------------------------------------------------

void MainWindow::onLoggerMessage(const QString &sender, logLevel_t level, const QString &message)
{
    Q_UNUSED(sender)
    Q_UNUSED(level)
    // Lines are appended in batches: one append per batch keeps the GUI
    // thread free however fast lines arrive.
    m_pendingLogLines.append(message);
    // Lines beyond what the view can hold would be pushed out again at once, so the oldest are
    // dropped here: with a limit of 1000 and 1003 waiting, the first 3 go. A limit of 0 means
    // none.
    const int cap = ui->ptLog->maximumBlockCount();
    if (cap > 0 && m_pendingLogLines.size() > cap)
        m_pendingLogLines.erase(m_pendingLogLines.begin(),
                                m_pendingLogLines.begin() + (m_pendingLogLines.size() - cap));
    // A running timer is left alone, so steady lines cannot put the flush off for ever. During a
    // rebuild no timer starts, since finishLogText() shows what has gathered.
    if (!m_waitingForLogText && !m_logBatchTimer->isActive())
        m_logBatchTimer->start();
}

void MainWindow::flushLogLines()
{
    // Also called by finishLogText() and by the queued continuation, so a timer may still be
    // running for the lines taken here.
    m_logBatchTimer->stop();
    if (m_pendingLogLines.isEmpty())
        return;
    // A long batch goes in in parts, with the events that wait in between:
    // appending costs time per line, more so once the view is full.
    const int count = qMin(m_pendingLogLines.size(), maxLogLinesPerAppend);
    const QString text = m_pendingLogLines.mid(0, count).join(QLatin1Char('\n'));
    m_pendingLogLines.erase(m_pendingLogLines.begin(), m_pendingLogLines.begin() + count);
    ui->ptLog->appendPlainText(text);
    // At most one continuation is queued at a time. If a rebuild has started before it runs, it
    // does nothing and leaves the rest to finishLogText().
    if (!m_pendingLogLines.isEmpty() && !m_logFlushQueued) {
        m_logFlushQueued = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                m_logFlushQueued = false;
                if (!m_waitingForLogText)
                    flushLogLines();
            },
            Qt::QueuedConnection);
    }
}

void MainWindow::onLogFilterNewModule(const QString &newModule)
{
    // The list includes the names restored from the settings, so a module the user had unticked is
    // not ticked again by its first line.
    if (m_loggerModules.contains(newModule))
        return;
    m_loggerModules.append(newModule);
    itemModel(ui->cbLoggerModules)->appendRow(checkableItem(newModule, Qt::Checked));
    // Shown ticked, so its lines show as well, from this first one on.
    m_loggerFilter->addFilteredModule(newModule);
}

void MainWindow::onLogFilterChange()
{
    QStringList modules;
    ComboBox *moduleBox = ui->cbLoggerModules;
    for (int row = 0; row < moduleBox->count(); ++row) {
        if (isChecked(moduleBox, row)) {
            modules.append(moduleBox->itemText(row));
            // The closed box shows its current entry, so after the loop it names the last ticked
            // module.
            moduleBox->setCurrentIndex(row);
        }
    }
    QList<logLevel_t> levels;
    for (int row = 0; row < ui->cbLogLevel->count(); ++row) {
        // The row number is used as the level, so the rows of the box must stand in the order of
        // logLevel_t.
        if (isChecked(ui->cbLogLevel, row))
            levels.append(logLevel_t(row));
    }
    m_loggerFilter->setFilter(modules, levels);
    // Lines that arrive from now on are not in the rebuilt text; they wait
    // for it and follow it.
    m_logBatchTimer->stop();
    // These lines are already in the store from which the text is rebuilt; kept here, they would
    // show twice.
    m_pendingLogLines.clear();
    m_logText.clear();
    // Set before the request, because onSetLogString() throws a text away that nobody is waiting
    // for.
    m_waitingForLogText = true;
    m_discardLogText = false;
    ui->ptLog->clear();
    requestLogText();
}

// One rebuild at a time: a filter change while one runs asks again when it
// is done, so that every text that arrives is known to be the newest.
void MainWindow::requestLogText()
{
    if (m_logTextRequested) {
        m_logFilterDirty = true;
        return;
    }
    m_logTextRequested = true;
    m_logFilterDirty = false;
    m_loggerFilter->createLogText();
}

void MainWindow::onSetLogString(const QString &in_msg)
{
    // Cleared before the filter test: requestLogText() would otherwise only mark the filter as
    // changed again and never send the new request.
    m_logTextRequested = false;
    if (m_logFilterDirty) {
        requestLogText();
        return;
    }
    // The view was cleared while the text was on its way.
    if (m_discardLogText || !m_waitingForLogText) {
        // The flag serves for one answer only; the next text that is asked for is shown again.
        m_discardLogText = false;
        return;
    }
    m_logText = in_msg;
    m_logTextPos = 0;
    ui->ptLog->clear();
    if (m_logText.isEmpty())
        finishLogText();
    else
        appendLogTextSlice();
}

// A full store holds more lines than the view can take in one go without
// freezing the window: the text goes in slice after slice, each within a
// time budget, and the event loop runs in between. Live lines wait until the
// whole text is in.
void MainWindow::appendLogTextSlice()
{
    constexpr int linesPerSlice = 500;
    constexpr qint64 budgetMs = 15;
    // Nothing left: a slice queued for a text that was replaced or dropped.
    if (m_logText.isEmpty())
        return;
    QPlainTextEdit *view = ui->ptLog;
    QElapsedTimer clock;
    clock.start();
    const int size = m_logText.size();
    while (m_logTextPos < size) {
        // Looks for the end of up to 500 lines, each search starting behind the last line break
        // found. A last line without a break ends with the text.
        int end = m_logTextPos;
        for (int line = 0; line < linesPerSlice && end < size; ++line) {
            const int newline = m_logText.indexOf(QLatin1Char('\n'), end);
            end = newline < 0 ? size : newline + 1;
        }
        // appendPlainText() starts a new paragraph itself, so a break at the end would leave an
        // empty line. "a\nb\n" has 4 characters, of which the first 3 are appended.
        int length = end - m_logTextPos;
        if (length > 0 && m_logText.at(end - 1) == QLatin1Char('\n'))
            --length;
        view->appendPlainText(m_logText.mid(m_logTextPos, length));
        m_logTextPos = end;
        // The time is looked at only after a slice has gone in, so every call makes progress even
        // when one slice uses up the whole budget.
        if (m_logTextPos < size && clock.elapsed() >= budgetMs) {
            // The queued call carries no data: it goes on at m_logTextPos in whatever text is
            // current then, or ends if there is none.
            QMetaObject::invokeMethod(this, &MainWindow::appendLogTextSlice, Qt::QueuedConnection);
            return;
        }
    }
    finishLogText();
}

void MainWindow::finishLogText()
{
    m_logText.clear();
    m_logTextPos = 0;
    // Cleared before the flush, whose continuation runs only while no text is awaited; new lines
    // may start the batch timer again from here on.
    m_waitingForLogText = false;
    flushLogLines();
    ui->ptLog->moveCursor(QTextCursor::End);
}

// --- Console ----------------------------------------------------------------

void MainWindow::onShellCommand()
{
    const QString command = ui->cbCommand->currentText();
    // An empty line is no command (the box also reports its own clearing).
    if (command.isEmpty())
        return;
    ui->ptShell->appendPlainText(QStringLiteral(" > ") + command);
    emit shellCommand(command);
    // Keeps the history free of duplicates with the newest first: from a, b, c the command b makes
    // b, a, c.
    commandHistory.removeAll(command);
    commandHistory.prepend(command);
    ui->cbCommand->clearEditText();
    // The list of the box is built anew from commandHistory, so that both have the same entries in
    // the same order.
    ui->cbCommand->clear();
    ui->cbCommand->insertItems(0, commandHistory);
    // Filling the box may select an entry; without a current index the input line stays empty for
    // the next command.
    ui->cbCommand->setCurrentIndex(-1);
    ui->cbCommand->clearEditText();
}

// --- Control socket ---------------------------------------------------------

void MainWindow::onShowControlMessage(const QString &message)
{
    MessageBoxU::makeInfo(message, tr("Information"));
}

void MainWindow::onCloseRequested()
{
    // Set only once the window has closed. Further requests are then ignored, while after a
    // refused one the next request asks again.
    if (m_remoteClose)
        return;
    // The same close as the user's: unsaved edits, a running update and a
    // configuration being written are asked about, and a refusal keeps the
    // program running.
    if (!close()) {
        if (logg)
            logg->info(this, QStringLiteral("Close request refused"));
        return;
    }
    m_remoteClose = true;
    m_options.quitApplication();
    // Copied, because the timer belongs to the application and may fire when this window is gone;
    // the function must not reach into it. It is the fallback for a program that has not ended one
    // second after quitApplication().
    std::function<void(int)> exitProcess = m_options.exitProcess;
    m_timers->singleShot(remoteCloseExitMs, QCoreApplication::instance(),
                         [exitProcess] { exitProcess(0); });
}

// --- Close, disconnect, restart ---------------------------------------------

bool MainWindow::askStopUpdate()
{
    // True lets the caller go on, and without an update no question is asked. Yes also stops the
    // update, so this should be called last, when nothing else can refuse.
    if (!m_pDezizave || !m_pDezizave->isReadyToUpdate())
        return true;
    if (MessageBoxU::makeQuestion(tr("The device is being updated. Stop updating and close the application?"),
                                  tr("Attention"), QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes)
        return false;
    if (Protocol *p = protocol())
        p->stopSensorUpdate();
    return true;
}

bool MainWindow::checkConfigurationWrite()
{
    // The window asks only while a file is being written; true means that closing may go on.
    if (!m_pDezizave || !m_pDezizave->isLoadingSettings())
        return true;
    return MessageBoxU::makeQuestion(
               tr("A configuration file is being written into the device. If the application is "
                  "closed now, the device keeps an incomplete configuration. Close anyway?"),
               tr("Attention"), QMessageBox::Yes | QMessageBox::No)
           == QMessageBox::Yes;
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    QWidget *current = ui->twMain->currentWidget();
    // The first refusal ends the chain and the later questions are not asked. askStopUpdate()
    // stands last because its Yes stops the update at once, which a refusal after it could not
    // take back.
    if (!checkBaseSettingWidgetChanges()
        || (current == ui->tabChannels && !ui->directionsWidget->onCellPressed(-1, 0))
        || (current == ui->tabPartitions && currPartitionWidget && !currPartitionWidget->checkChanges())
        || !checkConfigurationWrite() || !askStopUpdate()) {
        event->ignore();
        return;
    }
    Protocol *p = protocol();
    HIDInterface *hid = hidInterface();
    // A logout can only reach the panel while the interface is open.
    if (p && hid && hid->isOpen())
        p->logout();
    if (m_pDezizave)
        m_pDezizave->setCloseProcess(true);
    saveSettings();
    emit closeDialogs();
    event->accept();
    // Every other window of the program goes with this one: a window without
    // a parent (an output's settings, a service dialog) would keep the
    // program running.
    for (QWidget *window : QApplication::topLevelWidgets())
        if (window != this && window->isVisible())
            window->close();
}

void MainWindow::onDisconnect()
{
    // While a file is written the window is locked: nothing was edited since,
    // and what the pages hold comes from the file.
    const bool writingFile = m_pDezizave && m_pDezizave->isLoadingSettings();
    if (!writingFile && (!checkBaseSettingWidgetChanges() || !ui->directionsWidget->onCellPressed(-1, 0)))
        return;
    if (!askStopUpdate())
        return;
    if (!viewingMode())
        ui->journalWidget->clearVisual();
    // Leaves the current page after the checks above have dealt with its edits.
    ui->twMain->setCurrentIndex(TabStatus);
    ui->onlineUpdateWidget->clear();
    if (Protocol *p = protocol())
        p->logout();
    lockInterface();
    // Also puts the link into its lock state.
    if (m_pDezizave)
        m_pDezizave->setCloseProcess(true);
    // Stored here as well as on closing, so the log selection, window layout and command history
    // survive even if the program ends in another way.
    saveSettings();
    // lockInterface() has set the title for a missing panel. The panel is still plugged in, so the
    // title and the login command are set back to a panel that was found.
    if (m_pDezizave && m_pDezizave->isDeviceFound())
        onDeviceFound();
    if (m_pDezizave)
        m_pDezizave->onDisconnectfromMainwindow();
    // Errors stay out of the status bar until a load has finished again and its wait is over.
    disconnectErrorReceived();
}

void MainWindow::restartDevice()
{
    if (m_pDezizave && m_pDezizave->isReadyToUpdate()) {
        if (!askStopUpdate())
            return;
        // Give the panel time to end the transfer; the window takes no input meanwhile.
        QEventLoop pause;
        // The loop is also the context of the timer, so the callback cannot run once the loop
        // object is gone.
        m_timers->singleShot(1000, &pause, [&pause] { pause.quit(); });
        pause.exec(QEventLoop::ExcludeUserInputEvents);
    }
    if (Protocol *p = protocol())
        p->reboot();
    if (m_pDezizave)
        emit m_pDezizave->breakLoader();
    ui->twMain->setCurrentIndex(TabStatus);
}

// --- Keys -----------------------------------------------------------------------

void MainWindow::keyPressEvent(QKeyEvent *event)
{
    // Other keys are ignored here and not handed to the base class.
    const int key = (event->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier ? event->key() : 0;
    // Only Ctrl by itself counts; the keypad flag is masked out. Ctrl+Shift+S gives key 0 and goes
    // to the default branch.
    switch (key) {
    case Qt::Key_Tab:
        selectNextTab();
        break;
    // The keys reach what their commands reach: nothing while the command
    // is disabled (no panel, bootloader mode, a file being written).
    case Qt::Key_S:
        if (ui->actionSaveSettings->isEnabled())
            saveDevSettingsToFile();
        break;
    case Qt::Key_L:
        if (ui->actionLoadSettings->isEnabled())
            loadDevSettingsFromFile();
        break;
    default:
        event->ignore();
        return;
    }
    event->accept();
}

// The next main tab that can be selected, after the last the first. No leave
// check runs: only clicks on the tab bar ask about unsaved edits.
void MainWindow::selectNextTab()
{
    QTabWidget *tabs = ui->twMain;
    const int count = tabs->count();
    if (!tabs->isEnabled() || count <= 0)
        return;
    const int current = tabs->currentIndex();
    // The remainder wraps round: with 5 tabs and 4 current, the first step gives 0. The last step
    // comes back to the current tab, so the loop ends there when no other is enabled.
    for (int step = 1; step <= count; ++step) {
        const int next = (current + step) % count;
        if (tabs->isTabEnabled(next)) {
            tabs->setCurrentIndex(next);
            return;
        }
    }
}

// --- Configuration files, debug journal, About ----------------------------------

QString MainWindow::configFileDir() const
{
    // The stored value is the path of a file and not of a folder; given as the start of a file
    // dialog, it leads to that file's folder. With nothing stored, value(0) gives an empty string.
    const QSettings settings(QStringLiteral("Varnholt"), QStringLiteral("Morvane"));
    // One path after a single choice, a list after a multiple one.
    return settings.value(QLatin1String(configFileDirKey)).toStringList().value(0);
}

void MainWindow::storeConfigFileDir(const QVariant &choice)
{
    QSettings settings(QStringLiteral("Varnholt"), QStringLiteral("Morvane"));
    settings.setValue(QLatin1String(configFileDirKey), choice);
}

QString MainWindow::defaultAdministratorName() const
{
    if (UserModel *users = m_pDezizave ? m_pDezizave->userModel() : nullptr) {
        if (UserSettings *first = users->user(0))
            return first->name();
    }
    // The name user 0 has while its own is empty, in the user model's words.
    return QCoreApplication::translate("UserSettings", "User #%1").arg(1);
}

void MainWindow::saveDevSettingsToFile()
{
    // A true writeAccess() means there is a coordinator, so it is used below without a test.
    if (viewingMode() || !writeAccess())
        return;
    // Every full-rights user needs a phone number before the configuration
    // may be saved.
    if (UserModel *users = m_pDezizave->userModel()) {
        const QList<UserSettings *> list = users->users();
        for (const UserSettings *user : list) {
            if (user && user->isAdmin() && user->phone().isEmpty()) {
                MessageBoxU::makeCritical(tr("The configuration cannot be saved because the Administrator(s) "
                                             "does not have a phone number."),
                                          tr("Configuration loading"));
                return;
            }
        }
    }
    QString path = m_options.saveFileDialog(this, tr("Set the path to save the configuration to a file"),
                                            configFileDir(), tr("Settings (*.cfg)"));
    if (path.isEmpty())
        return;
    // "panel" becomes "panel.cfg", while "panel.CFG" stays as it is.
    if (!path.endsWith(QLatin1String(".cfg"), Qt::CaseInsensitive))
        path += QLatin1String(".cfg");
    // A failed or cancelled save has been reported by the coordinator.
    if (!m_pDezizave->onSaveSettings(path))
        return;
    // Reached only after a successful save, so a path that failed is not offered next time.
    storeConfigFileDir(path);
    MessageBoxU::makeInfo(tr("Settings has been saved"), tr("Settings save"));
}

void MainWindow::loadDevSettingsFromFile()
{
    if (viewingMode() || !writeAccess())
        return;
    // Only user 0 may load a file; the message names that user as the panel has him stored.
    if (m_pDezizave->currentUser() != 0) {
        MessageBoxU::makeInfo(tr("To load settings, log in as the default administrator \"%1\".")
                                  .arg(defaultAdministratorName()),
                              tr("Settings load"));
        return;
    }
    // The coordinator has told the user why not.
    if (!m_pDezizave->lockCheck())
        return;
    const QString path = m_options.openFileDialog(this, tr("Please select settings file"), configFileDir(),
                                                  tr("Settings (*.cfg)"));
    if (path.isEmpty())
        return;
    // Stored before loading, so the folder is remembered even when the file turns out to be no
    // good.
    storeConfigFileDir(path);
    m_pDezizave->onLoadSettings(path);
}

void MainWindow::viewingConfigFile()
{
    const QStringList paths = m_options.openFilesDialog(this, tr("Please select settings file"),
                                                        configFileDir(), tr("Settings (*.cfg)"));
    if (!paths.isEmpty())
        storeConfigFileDir(paths);
    // Called after a cancelled choice too, then with an empty list; only the stored folder is left
    // alone in that case.
    if (m_pDezizave)
        m_pDezizave->viewConfigFile(paths);
}

void MainWindow::readDebugLog()
{
    // The journal arrives entry by entry; the file is in place only when the
    // last one was written, and logFileWritten says so. A file that cannot be
    // written is reported by the journal page itself.
    ui->assertLogView->readLogToFile();
}

void MainWindow::onDebugLogWritten(const QString &path)
{
    MessageBoxU::makeInfo(tr("Debug log saved into %1").arg(QDir::toNativeSeparators(path)), tr("Info"));
}

void MainWindow::showAboutDialog()
{
    AboutDialog dialog;
    // Registered with the coordinator before exec(), like the other boxes, so that it is known
    // while it is open.
    if (m_pDezizave)
        m_pDezizave->addMessageBox(&dialog);
    // Both act while the dialog is still open, since exec() keeps the event loop running. The
    // connections end with the dialog.
    connect(&dialog, &AboutDialog::showDebugTab, this, [this] { hideDebugTab(false); });
    connect(&dialog, &AboutDialog::hideDebugTab, this, [this] { hideDebugTab(true); });
    dialog.exec();
}

// --- Start-up step and application settings ---------------------------------

void MainWindow::onSearchDevices()
{
    // No question while a file is viewed, once a panel is found, or while the same question is
    // already open.
    if (viewingMode() || (m_pDezizave && m_pDezizave->isDeviceFound()) || m_to_viewing_mode)
        return;
    auto *box = new QMessageBox(QMessageBox::Question, QString(), viewingQuestionText(),
                                QMessageBox::Yes | QMessageBox::Cancel, nullptr);
    box->setTextFormat(Qt::PlainText);
    // Set before exec(), because onDeviceFound() closes the box through this pointer and
    // onDeviceOpenFailed() changes its text while it is open.
    m_to_viewing_mode = box;
    // The box has no parent that would place it, so the window centres it itself, here and again
    // on every move or change of size.
    setDialogWindowPosition();
    // The box takes its final size only as it is shown.
    box->installEventFilter(this);
    if (m_pDezizave)
        m_pDezizave->addMessageBox(box);
    const int result = box->exec();
    delete box;
    // Only an explicit Yes opens files: a box closed because a panel was
    // found, or by the link, is a Cancel.
    if (result == QMessageBox::Yes)
        ui->actionViewconfig->trigger();
}

QString MainWindow::viewingQuestionText() const
{
    // A panel that is there but cannot be opened is not reported as absent.
    if (m_unopenedSerial.isEmpty())
        return tr("No devices were detected. The Configurator is available in "
                  "configuration view mode. Do you want to open file?");
    return openFailureText(false) + QStringLiteral("\n\n")
           + tr("The Configurator is available in configuration view mode. Do you want to open file?");
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    // Only watches: the event goes on to the box in any case.
    if (event->type() == QEvent::Resize && m_to_viewing_mode && watched == m_to_viewing_mode.data())
        setDialogWindowPosition();
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::setDialogWindowPosition()
{
    if (!m_to_viewing_mode)
        return;
    // Middle on middle: a window at 100 with width 1200 and a box 400 wide give 100 + 600 - 200 =
    // 500.
    const QRect window = geometry();
    m_to_viewing_mode->move(window.left() + window.width() / 2 - m_to_viewing_mode->width() / 2,
                            window.top() + window.height() / 2 - m_to_viewing_mode->height() / 2);
}

void MainWindow::setVisible(bool visible)
{
    // The ways of showing a window end up here. The size is fitted once and before the window
    // appears, so a size the user chooses later is not touched when it is shown again.
    if (visible && !m_fittedToScreen) {
        m_fittedToScreen = true;
        fitToScreen();
    }
    QMainWindow::setVisible(visible);
}

void MainWindow::fitToScreen()
{
    // There is no screen at the centre when the stored position lies outside all of them, for
    // instance after a monitor was unplugged; the primary screen is used then.
    const QScreen *screen = QGuiApplication::screenAt(geometry().center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen || isMaximized() || isFullScreen())
        return;
    // The title bar stands above the window's own area.
    const QRect available = screen->availableGeometry();
    const int titleBar = style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this);
    // A free area of 1366 by 728 with a title bar of 30 leaves 1366 by 698. A window of 1400 by
    // 650 is cut to 1366 by 650, as boundedTo() limits each side by itself.
    const QSize room(available.width(), available.height() - titleBar);
    if (width() <= room.width() && height() <= room.height())
        return;
    resize(size().boundedTo(room));
    move(available.topLeft());
}

void MainWindow::saveSettings()
{
    QSettings settings(QStringLiteral("Varnholt"), QStringLiteral("Morvane"));
    settings.setValue(QStringLiteral("loglevel"), ui->cbLogLevel->currentIndex());
    settings.setValue(QStringLiteral("geometry"), saveGeometry());
    settings.setValue(QStringLiteral("windowState"), saveState(0));
    settings.setValue(QStringLiteral("commandHistory"), encodeHistory(commandHistory));
    // Shares its name with the single value above without a clash: the array is stored in keys
    // below that name.
    settings.beginWriteArray(QStringLiteral("loglevel"), ui->cbLogLevel->count());
    for (int row = 0; row < ui->cbLogLevel->count(); ++row) {
        settings.setArrayIndex(row);
        // 2 is the value of Qt::Checked, with which loadApplicationSettings() compares.
        settings.setValue(QStringLiteral("checked"), isChecked(ui->cbLogLevel, row) ? 2 : 0);
    }
    settings.endArray();
    settings.beginGroup(QStringLiteral("logmodules"));
    // Removes all keys of the open group, so that a module no longer in the list does not stay in
    // the file.
    settings.remove(QString());
    for (int row = 0; row < ui->cbLoggerModules->count(); ++row)
        settings.setValue(ui->cbLoggerModules->itemText(row), isChecked(ui->cbLoggerModules, row) ? 2 : 0);
    settings.endGroup();
}

void MainWindow::loadApplicationSettings()
{
    QSettings settings(QStringLiteral("Varnholt"), QStringLiteral("Morvane"));
    // Makes the next call a real change even when the stored level is 0, so that the box reports
    // it.
    ui->cbLogLevel->setCurrentIndex(-1);
    const int level = settings.value(QStringLiteral("loglevel"), 0).toInt();
    // A stored level outside the rows of the box falls back to the first one.
    ui->cbLogLevel->setCurrentIndex(level >= 0 && level < ui->cbLogLevel->count() ? level : 0);
    if (logg)
        logg->setLevel(ui->cbLogLevel->currentIndex());
    // On the first start both values are empty; restoring then fails and the window keeps the
    // layout of its form.
    restoreGeometry(settings.value(QStringLiteral("geometry")).toByteArray());
    restoreState(settings.value(QStringLiteral("windowState")).toByteArray(), 0);
    commandHistory = decodeHistory(settings.value(QStringLiteral("commandHistory")).toString());
    ui->cbCommand->addItems(commandHistory);
    // Adding entries to an empty box selects the first one; the input line should start empty.
    ui->cbCommand->setCurrentIndex(-1);

    QStandardItemModel *levels = itemModel(ui->cbLogLevel);
    for (int row = 0; row < levels->rowCount(); ++row) {
        levels->item(row)->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
        levels->item(row)->setCheckState(Qt::Unchecked);
    }
    const int stored = settings.beginReadArray(QStringLiteral("loglevel"));
    // Limited on both sides, because the stored list and the box may differ in length; rows
    // without a stored value stay unticked.
    for (int row = 0; row < stored && row < levels->rowCount(); ++row) {
        settings.setArrayIndex(row);
        const int state = settings.value(QStringLiteral("checked"), 0).toInt();
        levels->item(row)->setCheckState(state == Qt::Checked ? Qt::Checked : Qt::Unchecked);
    }
    settings.endArray();

    settings.beginGroup(QStringLiteral("logmodules"));
    const QStringList modules = settings.childKeys();
    // These names go into the list before their modules have logged anything, so the user's choice
    // already holds for their first line.
    for (const QString &module : modules) {
        if (m_loggerModules.contains(module))
            continue;
        const int state = settings.value(module, 0).toInt();
        m_loggerModules.append(module);
        itemModel(ui->cbLoggerModules)
            ->appendRow(checkableItem(module, state == Qt::Checked ? Qt::Checked : Qt::Unchecked));
    }
    settings.endGroup();

    // Comes after both lists are filled: it reads their ticks, sets the filter from them and asks
    // for the first log text.
    onLogFilterChange();
    ui->swSettings->setCurrentWidget(ui->objectSettingsWidget);
}
