/*
 * Builds a main window and its coordinator for tests and puts recorders where the outside world
 * would be. Outgoing messages are reduced to their operation codes, file dialogs log their request
 * and answer from fields, and quitting or exiting only sets a counter or a status. The settings
 * functions share one organisation and application name, so the paths have to be redirected before
 * they are used. Window and coordinator run on one manual clock, which has to outlive both.
 */
#include "mainwindowfixture.h"

#include "panelsession.h"
#include "protocol.h"
#include "settingsrecord.h"
#include "usermodel.h"
#include "usersettings.h"

#include <QCoreApplication>
#include <QListWidget>
#include <QSettings>
#include <QStackedWidget>
#include <QTabWidget>

MainWindowDezizave::MainWindowDezizave(TimerSource *timers, CredentialStore *store)
    : Dezizave(Environment{timers, store, LinkTiming()})
{
    // The callback stands where a link would be and keeps just the first byte of a message. An
    // empty message has none and is not recorded. quint8 keeps high codes positive where char is
    // signed: byte 0xC8 is stored as 200, not -56.
    m_session->setProtocol(new Protocol(
        [this](const QByteArray &message) {
            if (!message.isEmpty())
                sentOperations.append(quint8(message.at(0)));
        },
        this));
}

void MainWindowDezizave::setViewing(bool on, const QString &file)
{
    m_session->setViewingMode(on);
    configFile.setFileName(file);
}

// Feeds the model a zeroed, sealed record for the id, then sets name, role and phone on the user
// the model holds for it. Returns null, with nothing set, when the model has no user under that
// id.
UserSettings *MainWindowDezizave::addUser(uchar id, const QString &name, bool admin, const QString &phone)
{
    if (!userModel())
        setUserModel(new UserModel(m_session)); // deleted with the coordinator
    s_ExtMemDataUser record{};
    records::sealSettings(record);
    userModel()->userSettings(id, record);
    UserSettings *user = userModel()->user(id);
    if (user) {
        user->setName(name);
        user->setAdmin(admin ? 1 : 0);
        user->setPhone(phone);
    }
    return user;
}

bool MainWindowDezizave::onSaveSettings(const QString &path)
{
    savedPaths << path;
    return saveResult;
}

void MainWindowDezizave::onLoadSettings(const QString &path)
{
    loadedPaths << path;
    dirAtLoad = MainWindowFixture::storedFileDir().toString();
}

bool MainWindowDezizave::lockCheck()
{
    ++lockChecks;
    return lockResult;
}

void MainWindowDezizave::viewConfigFile(const QStringList &paths)
{
    viewedLists << paths;
}

void MainWindowDezizave::setEdition(KestrinIsp edition, int softVersion)
{
    m_session->compatProxy().setType(edition, 0, 0, softVersion);
}

// QSettings::setPath acts on QSettings objects made after it, hence the call ahead of the first
// window. Without it clearSettings would wipe the settings of the person running the tests.
void MainWindowFixture::isolateSettings(QTemporaryDir &dir)
{
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.path());
}

void MainWindowFixture::clearSettings()
{
    QSettings settings(QStringLiteral("Varnholt"), QStringLiteral("Morvane"));
    settings.clear();
    settings.sync();
}

QVariant MainWindowFixture::storedFileDir()
{
    const QSettings settings(QStringLiteral("Varnholt"), QStringLiteral("Morvane"));
    return settings.value(QStringLiteral("savefiledir"));
}

MainWindowFixture::MainWindowFixture(bool controlSocket, bool startupStep)
    : m_coordinator(std::make_unique<MainWindowDezizave>(&m_timers, &m_store))
{
    MainWindowOptions options;
    options.timers = &m_timers;
    options.controlSocket = controlSocket;
    options.startupStep = startupStep;
    options.quitApplication = [this] { ++quitRequests; };
    options.exitProcess = [this](int status) { exitStatus = status; };
    // Copied into the dialog callbacks below, because it is a local of this constructor and they
    // run long after it has returned. The answers are read when a dialog is asked for, so a test
    // may set them after building the fixture.
    auto record = [this](const char *kind, const QString &caption, const QString &dir, const QString &filter) {
        dialogRequests.append({QLatin1String(kind), caption, dir, filter});
    };
    options.saveFileDialog = [this, record](QWidget *, const QString &caption, const QString &dir,
                                            const QString &filter) {
        record("save", caption, dir, filter);
        return fileAnswer;
    };
    options.openFileDialog = [this, record](QWidget *, const QString &caption, const QString &dir,
                                            const QString &filter) {
        record("open", caption, dir, filter);
        return fileAnswer;
    };
    options.openFilesDialog = [this, record](QWidget *, const QString &caption, const QString &dir,
                                             const QString &filter) {
        record("openMany", caption, dir, filter);
        return filesAnswer;
    };
    m_window = std::make_unique<MainWindow>(nullptr, options);
}

MainWindowFixture::~MainWindowFixture()
{
    // The members would go in this order anyway. The explicit resets make sure both objects are
    // gone before the deferred deletions are run, while m_timers, a member, is still alive.
    m_window.reset();
    m_coordinator.reset();
    // Single-shot timers that fired are deleted later; that must happen
    // while their timer source still exists.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QTabWidget *MainWindowFixture::tabs() const
{
    return child<QTabWidget>("twMain");
}

QListWidget *MainWindowFixture::settingsList() const
{
    return child<QListWidget>("settingsList");
}

QStringList MainWindowFixture::tabCaptions() const
{
    QStringList captions;
    for (int i = 0; i < tabs()->count(); ++i)
        captions.append(tabs()->tabText(i));
    return captions;
}

QList<int> MainWindowFixture::enabledTabs() const
{
    QList<int> enabled;
    for (int i = 0; i < tabs()->count(); ++i) {
        if (tabs()->isTabEnabled(i))
            enabled.append(i);
    }
    return enabled;
}

void MainWindowFixture::useFakeSettingsPages()
{
    // The rows have to exist before their items can be given another page.
    m_window->updateSettingsItems();
    auto *stack = child<QStackedWidget>("swSettings");
    for (int row = 0; row < 2; ++row) {
        auto *page = new FakeSettingsPage(stack);
        page->setObjectName(QStringLiteral("fakePage%1").arg(row));
        stack->addWidget(page);
        // A row finds its page through the pointer kept under Qt::UserRole, so replacing that
        // pointer swaps the page. The stack owns the fake page as its parent, and m_fakePages
        // keeps the row order for fakePage().
        settingsList()->item(row)->setData(Qt::UserRole, QVariant::fromValue<QWidget *>(page));
        m_fakePages.append(page);
    }
    stack->setCurrentWidget(m_fakePages.first());
    tabs()->setEnabled(true);
    tabs()->setTabEnabled(MainWindow::TabSettings, true);
    tabs()->setCurrentIndex(MainWindow::TabSettings);
}
