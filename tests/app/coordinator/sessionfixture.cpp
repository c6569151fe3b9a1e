/*
 * Runs a coordinator and its main window against a scripted HID panel, with the credentials in
 * memory and the timers advanced by hand. start() builds all of it and scans until the login
 * dialog is visible; logIn() or logInAndLoad() then works that dialog and waits for the
 * coordinator's signals. The waits compare signal and request counts with values read beforehand,
 * so a session can log in more than once. stop() takes everything down in an order that respects
 * the raw pointers passed between the parts.
 */
#include "sessionfixture.h"

#include "onlineupdatewidget.h"

#include "hiddevicefinder.h"
#include "hidinterface.h"
#include "hidtesthelpers.h"
#include "logger.h"
#include "loginwidget.h"
#include "modalanswerer.h"
#include "waitform.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

const QString SessionFixture::Serial = QStringLiteral("5C0001");

WaitForm *TestDezizave::showWaitForm()
{
    // Created on first use and reused afterwards. It is shown without blocking, and the answerer
    // is told to leave it alone.
    if (!waitForm)
        waitForm = new WaitForm();
    ModalAnswerer::ignore(waitForm);
    waitForm->show();
    return waitForm;
}

QStringList SessionFixture::sectionNames()
{
    // Sorted as QJsonObject::keys() returns them: uppercase letters come before lowercase ones, so
    // the iButton names stand last.
    return {QStringLiteral("Beeper"),    QStringLiteral("DateTime"),     QStringLiteral("Debug"),
            QStringLiteral("Device"),    QStringLiteral("Directions"),   QStringLiteral("Ethernet"),
            QStringLiteral("GSM"),       QStringLiteral("Leds"),         QStringLiteral("Object"),
            QStringLiteral("OutputGroups"), QStringLiteral("Partition"), QStringLiteral("Users"),
            QStringLiteral("Wireless"),  QStringLiteral("iButton"),      QStringLiteral("iButtonConfig")};
}

bool SessionFixture::prepare()
{
    if (!logg)
        new Logger; // lives as long as the program
    return settings.isValid();
}

void SessionFixture::create(const std::function<void(TestDezizave &)> &beforeStart)
{
    HidDouble::reset();
    // Clears what an earlier session stored, so that each one starts from empty settings.
    TemporarySettings::clear();
    store = std::make_unique<MemoryCredentialStore>();
    panel = ScriptedPanel::plugIn(Serial);

    Dezizave::Environment environment;
    environment.timers = &timers;
    // Passed as a raw pointer while the fixture keeps ownership, so the store has to outlive the
    // coordinator.
    environment.credentialStore = store.get();
    environment.linkTiming = fastTiming();
    coordinator = std::make_unique<TestDezizave>(environment);
    // The spies are attached before start(), so signals sent during startup are counted as well.
    loginSpy = std::make_unique<QSignalSpy>(coordinator.get(), &CoordinatorCore::loginSuccessful);
    settingsSpy = std::make_unique<QSignalSpy>(coordinator.get(), &CoordinatorCore::endInitSettings);
    readySpy = std::make_unique<QSignalSpy>(coordinator.get(), &CoordinatorCore::ready);

    MainWindowOptions options;
    options.timers = &timers;
    options.controlSocket = false;
    options.startupStep = false;
    // Empty functions, so that a request to quit or exit doesn't end the test program.
    options.quitApplication = [] {};
    options.exitProcess = [](int) {};
    // The last chance to adjust the coordinator before the window exists and the session starts.
    if (beforeStart)
        beforeStart(*coordinator);
    window = std::make_unique<MainWindow>(nullptr, options);
    coordinator->start(window.get());
}

void SessionFixture::quietUpdatePage()
{
    // Cuts every connection from the coordinator to the page and does nothing if there is no such
    // page.
    if (auto *page = window->findChild<OnlineUpdateWidget *>())
        QObject::disconnect(coordinator.get(), nullptr, page, nullptr);
}

bool SessionFixture::findPanel()
{
    coordinator->getHIDInterface()->finder()->scan();
    if (!QTest::qWaitFor([this] { return loginShown(); }, 5000))
        return false;
    // The login dialog is application-modal; the tests work it themselves.
    ModalAnswerer::ignore(loginWidget());
    return true;
}

bool SessionFixture::start(const s_fw_info &header)
{
    create();
    // Has to come after create(), which makes the panel, and before the scan that finds it.
    panel->setFirmwareHeader(16, header);
    return findPanel();
}

void SessionFixture::stop()
{
    // The spies go first because they watch the coordinator, then the coordinator before the
    // window, panel and store it works with.
    readySpy.reset();
    settingsSpy.reset();
    loginSpy.reset();
    coordinator.reset();
    window.reset();
    panel.reset();
    store.reset();
    HidDouble::reset();
    // Objects released with deleteLater go now.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

LoginWidget *SessionFixture::loginWidget() const
{
    return coordinator ? coordinator->getLoginWidget() : nullptr;
}

bool SessionFixture::loginShown() const
{
    return loginWidget() && loginWidget()->isVisible();
}

bool SessionFixture::logIn(const QString &login, const QString &password, bool remember)
{
    LoginWidget *dialog = loginWidget();
    if (!dialog || !dialog->isVisible())
        return false;
    namedChild<QLineEdit>(dialog, "leLogin")->setText(login);
    namedChild<QLineEdit>(dialog, "lePassword")->setText(password);
    namedChild<QCheckBox>(dialog, "cbRememberPassword")->setChecked(remember);
    // Read before the click, so a login that succeeds during the click itself still counts.
    const int before = loginSpy->count();
    namedChild<QPushButton>(dialog, "pbLogin")->click();
    return QTest::qWaitFor([&] { return loginSpy->count() > before; }, 5000);
}

bool SessionFixture::logInAndLoad(const QString &login, const QString &password, bool remember)
{
    // All three counts are read before logging in, since the signals and requests may arrive while
    // logIn() is still waiting.
    const int settingsBefore = settingsSpy->count();
    const int readyBefore = readySpy->count();
    const int readAllBefore = panel->requestCount(_MenuConfigReadAllSettings);
    if (!logIn(login, password, remember))
        return false;
    if (!QTest::qWaitFor([&] { return settingsSpy->count() > settingsBefore; }, 5000))
        return false;
    // The loader's delay runs on the fixture's timers, so it has to be advanced by hand; real
    // waiting would not start the read.
    timers.advance(Dezizave::loaderStartDelayMs);
    if (!waitForRequests(_MenuConfigReadAllSettings, readAllBefore + 1))
        return false;
    return QTest::qWaitFor([&] { return readySpy->count() > readyBefore; }, 5000);
}

bool SessionFixture::waitForRequests(e_ID_OPER operation, int count)
{
    // Compares with the panel's running total, so callers waiting for a new request add to a count
    // read earlier.
    return QTest::qWaitFor([&] { return panel->requestCount(operation) >= count; }, 5000);
}

void SessionFixture::settle(int ms)
{
    // Keeps processing events for the full time, for cases with no signal or count to wait for.
    QTest::qWait(ms);
}
