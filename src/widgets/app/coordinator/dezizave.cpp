/*
 * Runs the desktop side of a session with a panel over a HID link: finding and choosing the
 * device, logging in, reading the firmware header, building the settings objects, starting the
 * loader and tearing the state down when the link goes. Control moves by signals. A successful
 * login requests the main image's header, and its arrival in onFirmwareVersion() leads through
 * onParseFirmwareVersion() to initSettings() and the loader. m_ready marks a login in effect,
 * m_settingsBuiltForLogin keeps one set of settings objects per login, and m_linkLosses lets
 * blocking waits notice a lost link. start() has to run before any device work, because it creates
 * the interface and the protocol.
 */
#include "dezizave.h"

#include "datetime.h"
#include "datetimesettings.h"
#include "devicesettings.h"
#include "devicetypenames.h"
#include "factoryresetwidget.h"
#include "hidinterface.h"
#include "ibuttonconfig.h"
#include "keychaincredentialstore.h"
#include "loader.h"
#include "logger.h"
#include "loginwidget.h"
#include "mainwindow.h"
#include "messageboxu.h"
#include "panelsession.h"
#include "protocol.h"
#include "timersource.h"
#include "usermodel.h"
#include "usersettings.h"
#include "waitform.h"

#include <QCoreApplication>
#include <QDebug>
#include <QMessageBox>
#include <QSettings>

#include <limits>

// Set by the constructor to the newest coordinator and reset to null by the destructor, so it has
// to be checked before use outside a coordinator's lifetime.
Dezizave *pDezizave = nullptr;

const QString Dezizave::RebootGuardKey = QStringLiteral("rebootguard");

namespace {

// The firmware image whose header tells the panel's edition and versions.
constexpr unsigned short kMainImage = 16;
// The image the firmware update page asks for.
constexpr unsigned short kUpdateImage = 15;

// Chooses the credential store. One supplied by the environment stays owned by the caller and
// leaves own empty; otherwise a keychain store is created, and own keeps it alive for as long as
// the returned raw pointer is in use.
CredentialStore *storeOf(const Dezizave::Environment &environment, std::unique_ptr<CredentialStore> &own)
{
    if (environment.credentialStore)
        return environment.credentialStore;
    own = std::make_unique<KeychainCredentialStore>();
    return own.get();
}

} // namespace

Dezizave::Dezizave(QObject *parent) : Dezizave(Environment(), parent) {}

// storeOf() writes into m_ownStore while m_credentials is being initialised, so m_ownStore has to
// be declared before m_credentials: members are initialised in declaration order, whatever order
// this list has.
Dezizave::Dezizave(const Environment &environment, QObject *parent)
    : CoordinatorCore(parent, environment.timers),
      m_credentials(storeOf(environment, m_ownStore)),
      m_linkTiming(environment.linkTiming)
{
    initNames();
    m_headerRetryTimer = m_timers->createTimer(this);
    m_headerRetryTimer->setSingleShot(true);
    // m_ready is checked again when the timer fires, because the login the retry was meant for may
    // have ended since the timer was started.
    connect(m_headerRetryTimer, &SourceTimer::timeout, this, [this] {
        Protocol *p = protocol();
        if (p && m_ready)
            p->readFirmwareVersion(kMainImage);
    });
    m_pcClock = [] { return QDateTime::currentDateTime(); };
    // Devices open their dialogs through the session.
    m_session->setDeviceDialogs(this);
    pDezizave = this;
}

Dezizave::~Dezizave()
{
    // The hooks set in initInterface() include lambdas that capture this, so they are taken back
    // first, before the widgets and the interface they use are deleted.
    Loader::setRetryQuestion(Loader::RetryQuestion());
    IButtonConfig::setResetQuestion(IButtonConfig::ResetQuestion());
    MessageBoxU::clearHost();
    startPing(false);
    deleteComponents();
    delete loginWidget;
    delete waitForm;
    deleteDialogs();
    if (Protocol *p = protocol())
        p->setCompatProxy<KestrinCompatProxy>(nullptr);
    // Set to null after the delete because the other methods take a null m_interface to mean that
    // there is no link.
    delete m_interface;
    m_interface = nullptr;
    m_session->setDeviceDialogs(nullptr);
    // A coordinator created later has put itself into the global pointer; only the current holder
    // may clear it.
    if (pDezizave == this)
        pDezizave = nullptr;
}

// ---------------------------------------------------------------------------
// Start-up and wiring

void Dezizave::start(MainWindow *window)
{
    // Queued connections can carry a RadioState argument only once the type is known to the
    // meta-object system, so it is registered before any signal is connected.
    qRegisterMetaType<RadioState>("RadioState");
    // Stored before initInterface(), which uses it as a signal receiver and as the parent of
    // message boxes. A null window is allowed and merely leaves those connections out.
    mainWindow = window;
    initInterface();
    if (mainWindow)
        connect(mainWindow, &MainWindow::toggleConfig, this, &Dezizave::onToggleConfig);
    onInitOvermid();
    // A file named on the command line was opened before the window existed.
    if (isViewingMode())
        showConfiguration();
}

// Creates the link and the protocol and wires their signals. A second call returns at once;
// otherwise each signal would be connected twice and each notice handled twice.
void Dezizave::initInterface()
{
    if (m_interface)
        return;
    m_interface = new HIDInterface(nullptr, m_linkTiming);
    // The protocol registers itself as the receiver of the link's messages.
    auto *p = new Protocol(m_interface, this);
    p->setCompatProxy(&m_session->compatProxy());
    p->setTimerSource(m_timers);
    m_session->setProtocol(p);

    bool guardOk = false;
    // A missing key yields the protocol's default, which passes the check below. A stored 65535 is
    // accepted, while 70000 or text that is no number is only logged and leaves the protocol's own
    // value in place.
    const uint guard = applicationSettings()
                           .value(RebootGuardKey, uint(Protocol::defaultRebootGuard))
                           .toUInt(&guardOk);
    if (guardOk && guard <= 0xFFFF) {
        p->setRebootGuard(static_cast<unsigned short>(guard));
    } else if (logg) {
        logg->warning(this, QStringLiteral("Setting %1 is not a 16-bit number; the default is used")
                                .arg(RebootGuardKey));
    }

    // Slots run in the order they were connected, so onConnect() gets the chance to show the login
    // dialog before deviceFound is passed on to others.
    connect(m_interface, &HIDInterface::connected, this, &Dezizave::onConnect);
    connect(m_interface, &HIDInterface::connected, this, &CoordinatorCore::deviceFound);
    connect(m_interface, &HIDInterface::disconnected, this, &Dezizave::onDisconnect);
    connect(m_interface, &HIDInterface::findAnyDevices, this, &Dezizave::onFindAnyDevices);
    connect(protocol(), &Protocol::loginRequired, this, &Dezizave::onLoginRequired);
    connect(protocol(), &Protocol::firmwareVersion, this, &Dezizave::onFirmwareVersion);
    connect(protocol(), &Protocol::errorOccurred, this, &Dezizave::onErrorOccurred);
    connect(protocol(), &Protocol::loginStatus, this, &Dezizave::onLoginResult);
    connect(protocol(), &Protocol::deviceStatus, this, &Dezizave::onDeviceStatus);
    connect(protocol(), &Protocol::settingsVersionsReveived, this, &Dezizave::checkSupportedSettingsVersion);
    connect(protocol(), &Protocol::dateTimeData, this, &Dezizave::updateDateTime);

    // Texts the core wants the user to see.
    connect(protocol(), &Protocol::showWarning, this,
            [this](const QString &text, const QString &title) { showPanelBox(text, title); });
    if (mainWindow) {
        connect(protocol(), &Protocol::statusMessage, mainWindow, &MainWindow::onMessageReceived);
        connect(m_interface, &HIDInterface::openFailed, mainWindow, &MainWindow::onDeviceOpenFailed);
    }

    MessageBoxU::setHost(mainWindow, [this](QDialog *box) { addMessageBox(box); });
    MessageBoxU::setWindowRegistrar([this](QWidget *window) { addMessageBox(window); });
    // Any result other than Retry counts as giving up, including closing the box with Escape,
    // which Qt maps to Cancel. The box lives on the stack and is registered before exec(), so it
    // is known to the coordinator while it is open.
    Loader::setRetryQuestion([this](const QString &text, const QString &informativeText) {
        QMessageBox box(mainWindow);
        box.setIcon(QMessageBox::Question);
        box.setTextFormat(Qt::PlainText);
        box.setText(text);
        box.setInformativeText(informativeText);
        box.setStandardButtons(QMessageBox::Retry | QMessageBox::Cancel);
        box.setDefaultButton(QMessageBox::Retry);
        addMessageBox(&box);
        return box.exec() == QMessageBox::Retry;
    });

    // The key reader's settings go back to the panel's defaults only when
    // the user confirms.
    IButtonConfig::setResetQuestion([](const QString &title, const QString &text) {
        // The hook receives the title first, while makeQuestion() takes the text first, so the two
        // arguments change places here.
        return MessageBoxU::makeQuestion(text, title, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
    });

    m_selectKestrin.setMainWindow(mainWindow);
    m_selectKestrin.setHidInterface(m_interface);
}

// Brings the coordinator to the state without settings objects. The member pointers are set to
// null without a delete, so whoever calls this must not rely on it to free them. connected is
// emitted last so that its receivers already find the cleared state.
void Dezizave::onInitOvermid()
{
    m_ethernetSettings = nullptr;
    m_objectSettings = nullptr;
    m_deviceSettings = nullptr;
    m_beeperSettings = nullptr;
    m_ledsSettings = nullptr;
    m_ibuttonConfig = nullptr;
    m_dateTimeSettings = nullptr;
    m_wirelessSettings = nullptr;
    m_directionSettings = nullptr;
    m_gsmSettings = nullptr;
    m_debugSettings = nullptr;
    m_outputGroupsSettings = nullptr;
    m_powerStatusIsp0 = nullptr;
    m_powerStatusIsp1 = nullptr;
    m_powerStatusIsp2 = nullptr;
    m_session->setIButtonModel(nullptr);
    m_journal = nullptr;
    m_session->setUserModel(nullptr);
    m_session->setPartitionModel(nullptr);
    settingsMap.clear();
    emit connected();
}

void Dezizave::onToggleConfig(bool on)
{
    if (logg)
        logg->debug(this, QStringLiteral("Config: %1").arg(on ? QStringLiteral("enabled") : QStringLiteral("disabled")));
    if (Protocol *p = protocol())
        p->enableConfig(on);
}

void Dezizave::toViewingMode(bool on)
{
    // The session is switched before the signal goes out, so receivers that ask isViewingMode()
    // get the new value.
    m_session->setViewingMode(on);
    emit viewingModeSwitched(on);
}

void Dezizave::setPcClock(PcClock clock)
{
    // An empty function selects the system clock again. This keeps m_pcClock callable at any time,
    // and updateDateTime() calls it without a check.
    m_pcClock = clock ? std::move(clock) : PcClock([] { return QDateTime::currentDateTime(); });
}

MainWindow *Dezizave::mainwindow() const
{
    return mainWindow;
}

LoginWidget *Dezizave::getLoginWidget() const
{
    return loginWidget;
}

WaitForm *Dezizave::getWaitForm() const
{
    return waitForm;
}

// Returns -1 while no login dialog has been created; otherwise the dialog's permissions as a
// number.
int Dezizave::loginAccess() const
{
    return loginWidget ? int(loginWidget->permissions()) : -1;
}

// ---------------------------------------------------------------------------
// Connecting, choosing the panel, logging in

void Dezizave::onConnect()
{
    if (logg)
        logg->debug(this, QStringLiteral("Connected"));
    // While a configuration file is being viewed, a panel being plugged in must not bring up the
    // login dialog over it.
    if (!isViewingMode())
        tryLogin();
}

// Called only when loginWidget is null, since it overwrites the pointer. The dialog is then kept
// and reused for later logins until the destructor deletes it.
void Dezizave::createLoginWidget()
{
    loginWidget = new LoginWidget(protocol(), m_interface, m_credentials);
    loginWidget->updatePosition(mainWindow);
    loginWidget->setBoxRegistrar([this](QDialog *box) { addMessageBox(box); });
    connect(this, &CoordinatorCore::disconnected, loginWidget, &QWidget::hide);
    connect(loginWidget, &LoginWidget::loginSuccess, this, &Dezizave::onSuccesfullLogin);
    connect(loginWidget, &LoginWidget::showing, this, &Dezizave::hideFactoryReset);
    // The direct connection makes the viewing mode end before the dialog's emit returns, so
    // whatever the dialog does next for the login already runs outside viewing mode.
    connect(loginWidget, &LoginWidget::aboutToLogin, this, [this] { toViewingMode(false); },
            Qt::DirectConnection);
}

// Requires an existing loginWidget. A visible dialog is only moved; a hidden one is shown and
// enabled again, in case it was left disabled by an earlier attempt.
void Dezizave::showLoginWidget()
{
    loginWidget->updatePosition(mainWindow);
    if (loginWidget->isHidden()) {
        loginWidget->show();
        loginWidget->setEnabled(true);
    }
}

void Dezizave::tryLogin()
{
    if (!m_interface || !m_interface->canOpenCurrentDevice())
        return;
    if (!loginWidget)
        createLoginWidget();
    // A dialog already on screen is left alone, so a repeated connect notice does not disturb what
    // the user is typing.
    if (loginWidget->isVisible())
        return;
    showLoginWidget();
}

void Dezizave::onFindAnyDevices()
{
    // A choice of device is offered only before login. With a session running or a file being
    // viewed, newly found devices change nothing here.
    if (m_ready || isViewingMode())
        return;
    if (loginWidget && loginWidget->isVisible())
        loginWidget->hide();
    selectDevice();
}

// Keeps the selection dialog in step with devices that come and go while it is open. When the list
// shrinks from two devices to one, there is nothing left to choose: the dialog closes and the
// login dialog, if it was created, comes back.
void Dezizave::onDeviceListUpdated(const QList<connect_info> &list)
{
    if (!m_select_window_open)
        return;
    m_selectKestrin.updateList(list);
    if (list.size() <= 1) {
        m_selectKestrin.close();
        if (loginWidget)
            showLoginWidget();
        m_select_window_open = false;
    }
}

// Returns true when the current device can be opened, after letting the user choose if several are
// present. False covers no device, a cancelled or failed choice, a device that cannot be opened,
// and a call made while the selection dialog is already open.
bool Dezizave::selectDevice()
{
    if (m_select_window_open)
        return false;
    if (!m_interface || !m_interface->isDeviceFound()) {
        MessageBoxU::makeWarning(tr("There is no connected device"), tr("Connect device"));
        return false;
    }
    const QList<connect_info> devices = m_interface->getDevicesSerial();
    if (devices.size() > 1) {
        if (loginWidget && loginWidget->isVisible())
            loginWidget->hide();
        emit multipleDevicesFound();
        QCoreApplication::processEvents();
        m_select_window_open = true;
        m_selectKestrin.init(devices);
        // Dropping the connection of an earlier run keeps list updates from being delivered twice.
        QObject::disconnect(m_listConnection);
        m_listConnection = connect(m_interface, &HIDInterface::listUpdated, this, &Dezizave::onDeviceListUpdated);
        const int result = m_selectKestrin.exec();
        QObject::disconnect(m_listConnection);
        m_select_window_open = false;
        // exec() runs a nested event loop, so the interface is checked again before it is used
        // with the chosen serial.
        if (result != QDialog::Accepted || !m_interface)
            return false;
        if (!m_interface->setDevice(m_selectKestrin.getDeviceSerial()))
            return false;
    }
    // With a single device the choice is skipped and this check applies to the device the
    // interface already holds.
    if (!m_interface->canOpenCurrentDevice()) {
        MessageBoxU::makeCritical(tr("The device is already connected. You can't connect to the device twice."),
                                  tr("Critical"));
        return false;
    }
    return true;
}

// Starts a new session: the per-login flag and the header retries are reset before the header is
// requested, because its answer decides from them whether to build settings and whether to ask
// again. Receivers of loginSuccessful still run with m_ready unset.
void Dezizave::onSuccesfullLogin(unsigned char user)
{
    m_session->setCurrentUser(user);
    // A new login builds its own settings objects, once.
    m_settingsBuiltForLogin = false;
    m_headerRetries = 0;
    m_headerRetryTimer->stop();
    emit loginSuccessful();
    m_ready = true;
    if (mainWindow) {
        mainWindow->showNormal();
        mainWindow->raise();
    }
    if (Protocol *p = protocol())
        p->readFirmwareVersion(kMainImage);
}

void Dezizave::onLoginResult(LoginStatus_t status, unsigned char, userAccessType_t access)
{
    // Ordinary logins belong to the login dialog; this handles the login the
    // panel asks for again while a configuration file is written into it.
    if (!waitForm || !waitForm->isVisible())
        return;
    if (status == LOGIN_FAILED) {
        waitForm->hide();
        const UserModel *users = userModel();
        // currentUser() is -1 when nobody is logged in; that case, a missing user model and an
        // unknown user all end as a null user, and no new login is sent.
        const UserSettings *user = (users && currentUser() >= 0) ? users->user(uchar(currentUser())) : nullptr;
        if (!user) {
            if (logg)
                logg->warning(this, QStringLiteral("Login refused while writing a file; no logged-in user to log in again"));
            return;
        }
        const QString login = user->login();
        qDebug() << "Dezizave::onLoginResult onLoginResult is LOGIN_FAILED relogin as" << login;
        // Capturing login by reference works because execSynchronously() runs the action before it
        // returns.
        execSynchronously([this, &login] {
            if (Protocol *p = protocol())
                p->login(login, m_credentials.factoryDefaultPassword());
        });
    } else if (status == LOGIN_OK && access != USER_ACCESS_READ_WRITE) {
        // The panel accepted the login, but writing a file needs read and write access, so the
        // user is told why it cannot go on.
        MessageBoxU::makeWarning(tr("No write permissions."), tr("Warning"));
    }
}

// ---------------------------------------------------------------------------
// Firmware header, settings objects, loader

QSettings Dezizave::applicationSettings()
{
    // QSettings can be neither copied nor moved, so the object has to be returned directly as a
    // temporary and cannot first be held in a local variable.
    return QSettings(QStringLiteral("Varnholt"), QStringLiteral("Morvane"));
}

// Both the full hardware version and the software version must have all bits set. A header with
// only one of them in that state counts as filled in.
bool Dezizave::isUnfilledHeader(const s_fw_info &header)
{
    return header.fullHwVer.full == 0xFFFFFFFFu && header.header.swVer == 0xFFFF;
}

void Dezizave::onFirmwareVersion(unsigned short image, const s_fw_info &header)
{
    if (image == kMainImage) {
        // An unfilled header is processed as well, so the session goes on with it while the retry
        // is pending; a later answer then corrects the versions.
        onParseFirmwareVersion(header);
        if (isUnfilledHeader(header))
            requestFirmwareHeaderAgain();
    } else if (image == kUpdateImage) {
        m_session->compatProxy().setSoftwareVersion(header.header.swVer);
        emit softwareVersionChanged();
    }
}

// Schedules one more request, up to the limit per login. The logged number includes the first
// request: after 3 retries it would say 4.
void Dezizave::requestFirmwareHeaderAgain()
{
    if (m_headerRetries >= firmwareHeaderRetryLimit) {
        if (logg)
            logg->warning(this, QStringLiteral("Firmware header still not filled in after %1 requests; "
                                               "working with it as it is")
                                    .arg(m_headerRetries + 1));
        return;
    }
    ++m_headerRetries;
    m_headerRetryTimer->start(firmwareHeaderRetryDelayMs);
}

void Dezizave::onParseFirmwareVersion(const s_fw_info &header)
{
    // The versions are stored before anything is announced or built, and also when the method
    // returns early, so the proxy reflects the latest header received.
    m_session->compatProxy().set_fw_info(header);
    m_session->compatProxy().setFirmwareVersion(header.fullHwVer.isp, header.fullHwVer.izm, header.header.hwVer,
                                     header.header.swVer);
    if (isSettingsLoad)
        return;
    // The partition pages of the last login go before the edition is
    // announced: they would rebuild their lists and menus for it only to be
    // replaced by the pages of this login a moment later.
    if (!m_settingsBuiltForLogin && mainWindow)
        mainWindow->setPartitionModel(nullptr);
    emit setKestrinType();
    // A header asked for again (one that was not filled in) updates the
    // panel's versions only: the settings objects of this login stay.
    if (m_settingsBuiltForLogin)
        return;
    // Set before initSettings(), so that another header arriving while the objects are being built
    // does not build them a second time.
    m_settingsBuiltForLogin = true;
    initSettings(true);
    emit endInitSettings();
    // Settings are loaded from the panel only for a real login. In viewing mode the objects are
    // built, but neither the loader nor the ping is started.
    if (loginWidget && !isViewingMode()) {
        Loader *loader = Loader::loadSettings(loaderStartDelayMs, protocol(), m_timers);
        startPing(true);
        connectLoader(loader);
    }
}

// Replaces the connections to the previous loader, so the window and the coordinator react to one
// loader at a time and not twice to the same signal. A null loader just removes the old
// connections.
void Dezizave::connectLoader(Loader *loader)
{
    for (const QMetaObject::Connection &c : qAsConst(m_loaderConnections))
        QObject::disconnect(c);
    m_loaderConnections.clear();
    if (!loader)
        return;
    if (mainWindow) {
        m_loaderConnections << connect(loader, &Loader::started, mainWindow, &MainWindow::loadingStarted)
                            << connect(loader, &Loader::finished, mainWindow, &MainWindow::loadingFinished)
                            << connect(loader, &Loader::progress, mainWindow, &MainWindow::loadingProgress)
                            // The user gave up after a time-out: the window leaves its
                            // loading state, not loaded.
                            << connect(loader, &Loader::abandoned, mainWindow, &MainWindow::loadingAbandoned);
    }
    // On finished, the window's slot runs first, then ready is emitted, and only then
    // loaderFinished becomes true. Receivers of ready therefore still see the old value of the
    // flag.
    m_loaderConnections << connect(loader, &Loader::finished, this, &CoordinatorCore::ready)
                        << connect(loader, &Loader::finished, this, [this] { loaderFinished = true; })
                        << connect(this, &CoordinatorCore::breakLoader, loader, &Loader::onBreakLoader);
}

// ---------------------------------------------------------------------------
// Re-login

bool Dezizave::skipRelogin(int user) const
{
    // A user of -1 on either side means unknown and does not block the login. With user 2 logged
    // in, a notice for user 5 is skipped, while one for -1 or for 2 goes through.
    return m_is_closed_process || isViewingMode() || (user != -1 && currentUser() != -1 && user != currentUser());
}

void Dezizave::onLoginRequired(int user)
{
    // Every request the panel refuses after it ended the login brings its
    // own notice: while one is handled (a question may be open) the others
    // ask nothing.
    if (m_endingLogin || !m_interface || !m_interface->isOpen() || skipRelogin(user))
        return;
    m_endingLogin = true;
    // The window asks nothing about page edits while a file is written (it
    // was locked).
    if (mainWindow)
        mainWindow->onDisconnect();
    stopLoadingCut(tr("the device ended the session."));
    m_endingLogin = false;
    // Logging in again is put off to a later event, after the handling of this notice has unwound.
    // By then the flag above is lowered, so a new notice can be handled.
    m_timers->singleShot(reloginDelayMs, this, [this, user] {
        setCloseProcess(false);
        relogin(user);
    });
}

void Dezizave::relogin(int user)
{
    // The conditions are tested again because the mode, the user or the link may have changed
    // during the delay. selectDevice() stands last since it may open dialogs, which should happen
    // only when all the other conditions hold.
    if (skipRelogin(user) || !m_interface || !m_interface->canOpenCurrentDevice() || !selectDevice())
        return;
    if (!loginWidget)
        createLoginWidget();
    showLoginWidget();
}

// ---------------------------------------------------------------------------
// Panel notices

void Dezizave::checkSupportedSettingsVersion(s_SettingsVersions v)
{
    // Pairs each settings version with its name. QT_TR_NOOP only marks the text for translation;
    // the translation itself happens in tr() below, and only for the kinds that are reported.
    const struct
    {
        u_settVersion version;
        const char *name;
    } kinds[] = {
        {v.sensor, QT_TR_NOOP("sensor")},       {v.partition, QT_TR_NOOP("partition")},
        {v.output, QT_TR_NOOP("output")},       {v.iButton, QT_TR_NOOP("iButton")},
        {v.beeper, QT_TR_NOOP("beeper")},       {v.leds, QT_TR_NOOP("leds")},
        {v.object, QT_TR_NOOP("object")},       {v.device, QT_TR_NOOP("device")},
        {v.wireless, QT_TR_NOOP("wireless")},   {v.gsm, QT_TR_NOOP("gsm")},
        {v.loop, QT_TR_NOOP("loop")},           {v.ethernet, QT_TR_NOOP("ethernet")},
        {v.user, QT_TR_NOOP("user")},           {v.direction, QT_TR_NOOP("direction")},
    };
    QStringList names;
    // A kind is compatible only when critical is exactly 1; 0 is reported just like 2.
    for (const auto &kind : kinds)
        if (kind.version.critical != 1)
            names << tr(kind.name);
    if (names.isEmpty()) {
        qDebug() << "Compatibility errors not found";
        return;
    }
    showPanelBox(tr("Compatibility errors found in:\n%1").arg(names.join(QLatin1Char('\n'))), tr("Warning"));
}

void Dezizave::updateDateTime(const u_DateSTM32F4xx &date, const u_TimeSTM32F4xx &time)
{
    QDateTime panel;
    if (m_dateTimeSettings) {
        // A repeated report with the same raw date and time words ends here, so it does not bring
        // up the warning again.
        if (m_dateTimeSettings->date32 == date.Date32 && m_dateTimeSettings->time32 == time.Time32)
            return;
        m_dateTimeSettings->updateDateTime(date, time);
        panel = m_dateTimeSettings->dateTime();
    } else {
        panel = records::decodeDateTimeUtc(date, time);
    }
    if (!panel.isValid()) {
        if (logg)
            logg->warning(this, QStringLiteral("Panel clock not readable: date 0x%1, time 0x%2")
                                    .arg(date.Date32, 8, 16, QLatin1Char('0'))
                                    .arg(time.Time32, 8, 16, QLatin1Char('0')));
        return;
    }
    // The panel's time of day in its own time zone against the time of day
    // the PC shows; dates are not compared. Two times of day are apart the
    // shorter way round the clock, so that midnight between them is no
    // difference.
    const int zone = deviceSettings() ? deviceSettings()->tzOffset() : 0;
    const QTime panelTime = panel.toUTC().addSecs(zone).time();
    constexpr qint64 day = 24 * 60 * 60;
    // Positive when the PC is ahead. With the panel at 23:59:30 and the PC at 00:00:20 this gives
    // -86350, and adding a day makes it 50. With the panel at 00:00:10 and the PC at 23:59:50 it
    // gives 86380, which becomes -20.
    qint64 difference = panelTime.secsTo(m_pcClock().time());
    if (difference > day / 2)
        difference -= day;
    else if (difference <= -day / 2)
        difference += day;
    if (qAbs(difference) <= clockToleranceSec)
        return;
    closeServiceTimeDialog();
    showPanelBox(tr("It is necessary to set the correct time in the device. The difference with the "
                    "system time is more than a minute (%1 seconds)")
                     .arg(difference),
                 tr("Warning"));
}

void Dezizave::onErrorOccurred(const QString &text)
{
    // Errors whose text ends this way also take down the wait form, so that it does not stay on
    // screen behind the error box.
    if (text.endsWith(QLatin1String("bc1")) && waitForm)
        waitForm->hide();
    showPanelBox(text, tr("Error"), true);
}

// Shows a modal box unless one with the same text is open or the maximum number of boxes is
// reached; a box held back is only logged. This keeps a panel that repeats a notice from stacking
// up boxes.
void Dezizave::showPanelBox(const QString &text, const QString &title, bool critical)
{
    if (m_panelBoxTexts.contains(text) || m_panelBoxTexts.size() >= maxPanelBoxes) {
        if (logg)
            logg->warning(this, QStringLiteral("Box not shown (%1 open): %2").arg(m_panelBoxTexts.size()).arg(text));
        return;
    }
    // Recorded before the box opens, because the same notice can arrive again from within the
    // box's own event loop.
    m_panelBoxTexts.append(text);
    // The box runs a nested event loop in which the coordinator may go.
    const QPointer<Dezizave> self(this);
    if (critical)
        MessageBoxU::makeCritical(text, title);
    else
        MessageBoxU::makeWarning(text, title);
    if (self)
        m_panelBoxTexts.removeOne(text);
}

void Dezizave::onDeviceStatus(const s_DeviceStatus &status)
{
    const bool bootloader = status.bootloaderMode();
    if (Protocol *p = protocol())
        p->setBlockStatusReading(bootloader);
    // Status reading is blocked or released before the mode is announced, so receivers act with
    // the protocol already adjusted.
    emit bootloaderModeReported(bootloader);
}

// ---------------------------------------------------------------------------
// Waiting

bool Dezizave::waitFor(const std::function<bool()> &done, int limitMs)
{
    // The wait compares a counter instead of looking at the connection state, so a link that is
    // lost and restored during the wait still ends it.
    const quint64 losses = m_linkLosses;
    bool timedOut = false;
    // Owns the timer and serves as the context of its connection. When it goes out of scope, no
    // late timeout can write to the local timedOut.
    QObject guard;
    // A negative limit waits without a time limit, leaving only the condition or a link loss to
    // end the wait.
    if (limitMs >= 0) {
        SourceTimer *limit = m_timers->createTimer(&guard);
        limit->setSingleShot(true);
        connect(limit, &SourceTimer::timeout, &guard, [&timedOut] { timedOut = true; });
        limit->start(limitMs);
    }
    // Every change the wait looks for comes from an event (a queued signal of
    // the link, a timer), after which the conditions are looked at again.
    while (!done()) {
        // Tested after done(), so a condition that is met wins over a time-out or a link loss that
        // came with the same event.
        if (timedOut || losses != m_linkLosses)
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

bool Dezizave::execSynchronously(const std::function<void()> &action)
{
    bool transmitted = false;
    QMetaObject::Connection connection;
    // Connected before the action runs, so that a transmission reported during the action itself
    // is not missed.
    if (m_interface)
        connection = connect(m_interface, &HIDInterface::partTransmitted, this, [&transmitted] { transmitted = true; });
    if (action)
        action();
    const bool ok = m_interface && waitFor([&transmitted] { return transmitted; }, m_waitLimitMs);
    // The lambda refers to a local variable, so the connection has to go before the method
    // returns.
    QObject::disconnect(connection);
    if (!ok && logg)
        logg->warning(this, QStringLiteral("No transmission reported: the wait ended without it"));
    return ok;
}

// Pauses for the given time while events go on being handled. Returns false only when the link was
// lost before the time was up.
bool Dezizave::waiting(unsigned ms)
{
    QCoreApplication::processEvents();
    bool elapsed = false;
    QObject guard;
    SourceTimer *timer = m_timers->createTimer(&guard);
    timer->setSingleShot(true);
    connect(timer, &SourceTimer::timeout, &guard, [&elapsed] { elapsed = true; });
    // The timer takes an int, so larger values are capped: 3000000000 becomes 2147483647 instead
    // of turning negative.
    timer->start(int(qMin<unsigned>(ms, unsigned(std::numeric_limits<int>::max()))));
    // A counter and not a flag, because an event handled during one pause can start another; the
    // outer pause still counts when the inner one ends.
    ++m_pausing;
    const bool ok = waitFor([&elapsed] { return elapsed; }, -1);
    --m_pausing;
    return ok;
}

// ---------------------------------------------------------------------------
// Link loss and the user's disconnect

void Dezizave::onDisconnect()
{
    stopLoadingCut(tr("the device was disconnected."));
    m_ready_to_update = false;
    m_ready = false;
    // Raised before disconnected is emitted, so a wait that is in progress gives up as soon as
    // control returns to it.
    ++m_linkLosses;
    m_headerRetryTimer->stop();
    emit disconnected();
    startPing(false);
    loaderFinished = false;
    // The user is cleared after disconnected is emitted, so its receivers can still ask who was
    // logged in.
    m_session->setCurrentUser(-1);
}

// Ends the session at the user's request. Unlike in onDisconnect(), the current user is already -1
// when the signals go out, and the loader is stopped through breakLoader before the others hear of
// the disconnect.
void Dezizave::onDisconnectfromMainwindow()
{
    m_ready = false;
    ++m_linkLosses;
    m_headerRetryTimer->stop();
    startPing(false);
    loaderFinished = false;
    m_session->setCurrentUser(-1);
    emit breakLoader();
    emit disconnected();
}
