// The whole program as main() builds it, over a scripted panel on the hidapi
// test double: the window finds the panel, the user logs in, the settings are
// read and the tabs open up.

#include "dezizave.h"
#include "hidtesthelpers.h"
#include "loginfixture.h"
#include "loginwidget.h"
#include "mainwindow.h"
#include "memorycredentialstore.h"
#include "scriptedpanel.h"
#include "startup.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

class ProgramTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(m_settings.isValid()); }
    void cleanup() { TemporarySettings::clear(); }

    void findsPanelLogsInAndLoads();
    void readOnlyUserGetsStatusAndJournalOnly();

private:
    struct Run
    {
        std::unique_ptr<ScriptedPanel> panel;
        MemoryCredentialStore store;
        std::unique_ptr<Program> program;
    };
    // Plugs in a panel and starts the program; true once the login dialog
    // is shown.
    bool start(Run &run, userAccessType_t access);
    static bool logIn(Program &program, const QString &login, const QString &password);
    static QTabWidget *mainTabs(Program &program) { return program.window()->findChild<QTabWidget *>("twMain"); }

    TemporarySettings m_settings;
};

bool ProgramTest::start(Run &run, userAccessType_t access)
{
    run.panel = ScriptedPanel::plugIn();
    run.panel->acceptLogin(1, access);
    run.panel->setFirmwareHeader(16, ScriptedPanel::makeFirmwareHeader(0x0104));

    Program::Options options;
    options.environment.credentialStore = &run.store;
    // The finder scans on its own thread, as in the program.
    options.environment.linkTiming = fastTiming();
    options.environment.linkTiming.scanPeriodMs = 20;
    options.controlSocket = false;
    options.startupStep = false;
    run.program = std::make_unique<Program>(options);
    return QTest::qWaitFor(
        [&] {
            LoginWidget *dialog = run.program->coordinator()->getLoginWidget();
            return dialog && dialog->isVisible();
        },
        5000);
}

bool ProgramTest::logIn(Program &program, const QString &login, const QString &password)
{
    LoginWidget *dialog = program.coordinator()->getLoginWidget();
    dialog->findChild<QLineEdit *>("leLogin")->setText(login);
    dialog->findChild<QLineEdit *>("lePassword")->setText(password);
    dialog->findChild<QPushButton *>("pbLogin")->click();
    return QTest::qWaitFor([&] { return program.coordinator()->getLoaderFinished(); }, 10000);
}

void ProgramTest::findsPanelLogsInAndLoads()
{
    Run run;
    QVERIFY(start(run, USER_ACCESS_READ_WRITE));
    MainWindow *window = run.program->window();
    QVERIFY(window->isVisible());
    QVERIFY(!mainTabs(*run.program)->isEnabled());

    QVERIFY(logIn(*run.program, QStringLiteral("installer"), QStringLiteral("4711")));
    QCOMPARE(run.program->coordinator()->currentUser(), 1);
    QCOMPARE(run.panel->requestCount(_MenuConfigReadAllSettings), 1);

    // Loaded with write access: every tab can be selected.
    QTabWidget *tabs = mainTabs(*run.program);
    QTRY_VERIFY(tabs->isEnabled());
    for (int i = 0; i < tabs->count(); ++i)
        QVERIFY2(tabs->isTabEnabled(i), qPrintable(tabs->tabText(i)));
    QCOMPARE(window->windowTitle().contains(QStringLiteral("Device connected")), true);
    QCOMPARE(run.program->coordinator()->settings().size(), 15);

    // Unplugging the panel locks the window again.
    run.panel->panel()->unplug();
    QTRY_VERIFY(!tabs->isEnabled());
    QVERIFY(!run.program->coordinator()->isReady());
}

void ProgramTest::readOnlyUserGetsStatusAndJournalOnly()
{
    Run run;
    QVERIFY(start(run, USER_ACCESS_READ));
    QVERIFY(logIn(*run.program, QStringLiteral("guard"), QStringLiteral("1111")));
    QTabWidget *tabs = mainTabs(*run.program);
    QTRY_VERIFY(tabs->isEnabled());
    QTRY_VERIFY(tabs->isTabEnabled(0));
    QVERIFY(tabs->isTabEnabled(1));
    for (int i = 2; i < tabs->count(); ++i)
        QVERIFY2(!tabs->isTabEnabled(i), qPrintable(tabs->tabText(i)));
}

QTEST_MAIN(ProgramTest)
#include "tst_program.moc"
