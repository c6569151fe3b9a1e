// Title, status bar and load progress, the Logs tab with its filters and
// batching, and the console with its stored history.
#include "mainwindowfixture.h"

#include "combobox.h"
#include "logger.h"
#include "loggerfilter.h"
#include "testmain.h"

#include <QAction>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>

// A sender whose class name is the module of its lines.
class AlarmModule : public QObject
{
    Q_OBJECT
};

// Drives the main window through its public slots and the program's logger, then checks what the
// user would read: titles, status bar, progress bar, log view and command history. A test usually
// builds its own MainWindowFixture, calls the window or logs a line, moves the fixture's timers
// forward by hand and compares widget texts. Log lines reach the view by two ways, and both are
// tested: live lines gathered in batches, and a text rebuilt from the store when a filter box
// emits clicked(). Tests that need stored settings must write them before the fixture is made,
// because the window reads them while it is built.
class MainWindowLogTest : public QObject
{
    Q_OBJECT

    // The program's logger, for the whole run (the main window logs through it).
    Logger m_logger;

private slots:
    void initTestCase() { MainWindowFixture::isolateSettings(m_settingsDir); }
    // Qt Test calls this before each test function and each data row, so a history or filter tick
    // stored by one does not reach the next.
    void init() { MainWindowFixture::clearSettings(); }

    void titles_data();
    void titles();
    void statusMessages_data();
    void statusMessages();
    void loadProgress();
    void errorsOnlyAfterLoading();
    void levelFilter();
    void moduleFilter();
    void liveLinesAreBatched();
    void clearKeepsStore();
    void consoleHistory_data();
    void consoleHistory();
    void historyStored();
    void damagedHistory();

private:
    static QStringList logLines(MainWindowFixture &f);
    static void setChecked(ComboBox *box, int row, bool checked);
    static void waitForLogText(MainWindowFixture &f, const QStringList &expected);

    // The directory is removed with this object, so it has to live as long as the whole run.
    QTemporaryDir m_settingsDir;
    AlarmModule m_alarm;
    // A plain QObject logs under the module name "QObject", the key that moduleFilter() stores as
    // unticked.
    QObject m_other;
};

// Returns the lines of the log view without their times. Empty parts are skipped, so a cleared
// view gives an empty list and not a list with one empty string.
QStringList MainWindowLogTest::logLines(MainWindowFixture &f)
{
    // Another page has a view of the same name: take the one of the Logs tab.
    const QString text = f.child("tab_4")->findChild<QPlainTextEdit *>(QStringLiteral("ptLog"))->toPlainText();
    // The time takes 8 + 1 + 3 characters and a space, 13 in all: "12:34:56.789 AlarmModule: [I]:
    // armed" becomes "AlarmModule: [I]: armed".
    QStringList lines;
    // Drop the "hh:mm:ss.zzz " time of each line.
    for (const QString &line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        lines.append(line.mid(13));
    return lines;
}

// Changes the tick in the row's data without emitting clicked(); a test that wants the text
// rebuilt emits that signal itself afterwards.
void MainWindowLogTest::setChecked(ComboBox *box, int row, bool checked)
{
    box->setItemData(row, checked ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
}

// A rebuilt text arrives later through the event loop, so the view is read again and again while
// events run, until it matches or the time is up.
void MainWindowLogTest::waitForLogText(MainWindowFixture &f, const QStringList &expected)
{
    QTRY_COMPARE(logLines(f), expected);
}

void MainWindowLogTest::titles_data()
{
    QTest::addColumn<bool>("viewing");
    // The four titles stand in the order the test collects them: locked, device found, connected,
    // disconnected.
    QTest::addColumn<QStringList>("titles");

    QTest::newRow("panel") << false
                           << QStringList{"The device not connected!", "The device is discovered!",
                                          "Device connected", "Device not connected!"};
    // The title shows the file name without its folder: "/home/user/objects/site.cfg" gives
    // "site.cfg". It stays the same through all four steps.
    const QString file = QStringLiteral("Configuration file site.cfg");
    QTest::newRow("viewing mode") << true << QStringList{file, file, file, file};
}

// Walks one window through the life of a connection, gathering a title at each step and comparing
// the whole list at the end. The actions and tabs are checked on the way, as their states depend
// on the step just taken.
void MainWindowLogTest::titles()
{
    QFETCH(bool, viewing);
    MainWindowFixture f;
    // The mode has to be set before the first step, since the titles depend on it.
    f.coordinator()->setViewing(viewing, QStringLiteral("/home/user/objects/site.cfg"));
    auto *authorize = f.child<QAction>("actionConnect");
    auto *disconnect = f.child<QAction>("actionDisconnect");
    QStringList titles;

    f.window()->lockInterface();
    titles << f.window()->windowTitle();
    // No panel found yet: nothing to authorise with.
    QVERIFY(!authorize->isEnabled() && !disconnect->isEnabled());
    QVERIFY(!f.tabs()->isEnabled());
    f.window()->onDeviceFound();
    QVERIFY(authorize->isEnabled() && !disconnect->isEnabled());
    titles << f.window()->windowTitle();
    f.window()->connected();
    titles << f.window()->windowTitle();
    QCOMPARE(f.tabs()->currentIndex(), int(MainWindow::TabStatus));
    QVERIFY(f.tabs()->isEnabled());
    // Reading the debug log needs a panel, so the action stays off when a file is viewed.
    QCOMPARE(f.child<QAction>("actionReadDebugLog")->isEnabled(), !viewing);
    if (!viewing)
        QVERIFY(!authorize->isEnabled() && disconnect->isEnabled());
    f.window()->disconnected();
    titles << f.window()->windowTitle();
    // No panel left attached: nothing to authorise with.
    QVERIFY(!authorize->isEnabled() && !disconnect->isEnabled());
    QVERIFY(!f.tabs()->isEnabled());

    QTEST(titles, "titles");
}

void MainWindowLogTest::statusMessages_data()
{
    QTest::addColumn<bool>("error");
    QTest::addColumn<QString>("style");
    QTest::newRow("message") << false << "color: black";
    QTest::newRow("error") << true << "color: red";
}

// Shows a message, repeats it, lets it run out and then shows one of the other kind, watching how
// often the bar is restyled.
void MainWindowLogTest::statusMessages()
{
    QFETCH(bool, error);
    MainWindowFixture f;
    QStatusBar *bar = f.child<QStatusBar>("statusBar");
    // The tags must come back from the bar unchanged, as part of the plain text.
    const QString text = QStringLiteral("<b>Radio analysis</b>");
    if (error)
        f.window()->onErrorReceived(text);
    else
        f.window()->onMessageReceived(text);

    QCOMPARE(bar->currentMessage(), text);
    QTEST(bar->styleSheet(), "style");
    // The same colour again leaves the style sheet alone: setting it anew
    // would polish the bar and lay the window out again.
    bar->ensurePolished(); // as it is on screen
    // Made after the bar is polished, so that its first polishing is not counted as a change.
    StyleChangeCounter polished(bar);
    if (error)
        f.window()->onErrorReceived(text);
    else
        f.window()->onMessageReceived(text);
    QCOMPARE(polished.count, 0);
    // The message lasts 10 seconds: it is still there after 9999 ms and gone one millisecond
    // later.
    f.timers().advance(9999);
    QCOMPARE(bar->currentMessage(), text);
    f.timers().advance(1);
    QCOMPARE(bar->currentMessage(), QString());
    // The other colour does change it.
    if (error)
        f.window()->onMessageReceived(text);
    else
        f.window()->onErrorReceived(text);
    // The count was still 0 after the repeated colour, so whatever is counted here comes from the
    // change of colour.
    QVERIFY(polished.count > 0);
}

// Follows one window through a load that finishes, one cut off by a disconnection and one given
// up. The order matters: each part starts from the state the part before it left.
void MainWindowLogTest::loadProgress()
{
    MainWindowFixture f;
    QStatusBar *bar = f.child<QStatusBar>("statusBar");
    auto *progress = f.child<QProgressBar>("settingsProgressBar");
    // The window is not shown here, so isVisible() would be false in any case; isHidden() tells
    // whether the bar itself was hidden.
    QVERIFY(progress->isHidden());
    f.window()->connected();

    f.window()->loadingStarted();
    QVERIFY(!progress->isHidden());
    QCOMPARE(bar->currentMessage(), QStringLiteral("Loading settings"));
    QCOMPARE(f.enabledTabs(), QList<int>());
    // The loading message has no time limit; a minute later it is still there.
    f.timers().advance(60000);
    QCOMPARE(bar->currentMessage(), QStringLiteral("Loading settings"));

    f.window()->loadingProgress(42);
    QCOMPARE(progress->value(), 42);
    // Values that follow at once wait for the bar's next turn, which shows
    // the newest; the end shows at once.
    f.window()->loadingProgress(43);
    // 43 is replaced by 44 while both wait, so the bar goes from 42 straight to 44.
    f.window()->loadingProgress(44);
    QCOMPARE(progress->value(), 42);
    f.timers().advance(MainWindow::progressPeriodMs - 1);
    QCOMPARE(progress->value(), 42);
    f.timers().advance(1);
    QCOMPARE(progress->value(), 44);
    // Showing 44 began a new period, so 45 has to wait again.
    f.window()->loadingProgress(45);
    QCOMPARE(progress->value(), 44);
    // A value above the range is cut to 100 and counts as the end, so it does not wait for the
    // period that holds back 45.
    f.window()->loadingProgress(250);
    QCOMPARE(progress->value(), 100);

    f.window()->loadingFinished();
    QVERIFY(progress->isHidden());
    QCOMPARE(bar->currentMessage(), QStringLiteral("Settings loaded"));
    QCOMPARE(bar->styleSheet(), QStringLiteral("color: black"));
    QCOMPARE(f.enabledTabs().size(), 9);
    // Unlike the loading message, this one goes after 5 seconds.
    f.timers().advance(5000);
    QCOMPARE(bar->currentMessage(), QString());

    // A lost panel hides the progress of a load that was cut off, and the
    // status bar says so until something else is shown.
    f.window()->loadingStarted();
    f.window()->disconnected();
    QVERIFY(progress->isHidden());
    const QString cutOff = QStringLiteral("Loading settings was cut off: the device was disconnected");
    QCOMPARE(bar->currentMessage(), cutOff);
    QCOMPARE(bar->styleSheet(), QStringLiteral("color: red"));
    f.timers().advance(60000);
    QCOMPARE(bar->currentMessage(), cutOff);
    // A loss outside a load says nothing of the kind.
    f.window()->onMessageReceived(QStringLiteral("other"));
    // The earlier disconnection already ended the load, so a second one must not bring the cut-off
    // message back.
    f.window()->disconnected();
    QCOMPARE(bar->currentMessage(), QStringLiteral("other"));

    // Given up: the window stays closed and says that nothing was loaded.
    f.window()->connected();
    f.window()->loadingStarted();
    f.window()->loadingAbandoned();
    QVERIFY(progress->isHidden());
    QCOMPARE(bar->currentMessage(), QStringLiteral("Settings not loaded: reading them was given up"));
    QCOMPARE(bar->styleSheet(), QStringLiteral("color: red"));
    // After a finished load the tabs open; after an abandoned one they stay disabled, and so do
    // the actions that load and save settings.
    QCOMPARE(f.enabledTabs(), QList<int>());
    QVERIFY(!f.child<QAction>("actionSaveSettings")->isEnabled());
    QVERIFY(!f.child<QAction>("actionLoadSettings")->isEnabled());
    f.timers().advance(60000);
    QCOMPARE(bar->currentMessage(), QStringLiteral("Settings not loaded: reading them was given up"));
}

// Errors from the log reach the status bar only between two moments: 5 seconds after a load has
// finished, and the user's own disconnection.
void MainWindowLogTest::errorsOnlyAfterLoading()
{
    MainWindowFixture f;
    QStatusBar *bar = f.child<QStatusBar>("statusBar");
    f.window()->connected();
    f.window()->loadingStarted();
    logg->error(&m_alarm, QStringLiteral("during load"));
    QCOMPARE(bar->currentMessage(), QStringLiteral("Loading settings"));

    f.window()->loadingFinished();
    // One millisecond short of the 5 seconds, so "Settings loaded" must not be replaced yet.
    f.timers().advance(4999);
    logg->error(&m_alarm, QStringLiteral("too early"));
    QCOMPARE(bar->currentMessage(), QStringLiteral("Settings loaded"));

    f.timers().advance(1);
    logg->error(&m_alarm, QStringLiteral("sensor lost"));
    // The bar shows the level mark and the text but not the module, which the log view puts in
    // front.
    QCOMPARE(bar->currentMessage(), QStringLiteral("[E]: sensor lost"));
    QCOMPARE(bar->styleSheet(), QStringLiteral("color: red"));
    logg->warning(&m_alarm, QStringLiteral("only a warning"));
    QCOMPARE(bar->currentMessage(), QStringLiteral("[E]: sensor lost"));

    // After the user disconnected errors stay in the log only.
    f.window()->onDisconnect();
    logg->error(&m_alarm, QStringLiteral("after disconnect"));
    QVERIFY(!bar->currentMessage().contains(QLatin1String("after disconnect")));
}

// Unticking a level hides its lines without losing them: the text is rebuilt from the store, so
// the debug line returns once its row is ticked again.
void MainWindowLogTest::levelFilter()
{
    MainWindowFixture f;
    auto *levels = f.child<ComboBox>("cbLogLevel");
    // Every level is ticked first, so that both lines pass whatever the box starts with.
    for (int row = 0; row < levels->count(); ++row)
        setChecked(levels, row, true);
    logg->debug(&m_alarm, QStringLiteral("zone 3 polled"));
    logg->error(&m_alarm, QStringLiteral("zone 3 tamper"));

    emit levels->clicked();
    // A debug line carries no level mark, while an error has "[E]: " after the module name.
    const QStringList both{"AlarmModule: zone 3 polled", "AlarmModule: [E]: zone 3 tamper"};
    waitForLogText(f, both);

    // The level constant serves as the row number, so the rows of the box must keep the order of
    // the levels.
    setChecked(levels, LL_DEBUG, false);
    emit levels->clicked();
    waitForLogText(f, {"AlarmModule: [E]: zone 3 tamper"});

    setChecked(levels, LL_DEBUG, true);
    emit levels->clicked();
    waitForLogText(f, both);
}

// Starts from stored ticks and checks that live lines and a rebuilt text obey the same module
// filter.
void MainWindowLogTest::moduleFilter()
{
    {
        // The inner block ends the life of this object, which writes the values out before the
        // window is built.
        QSettings settings(QStringLiteral("Varnholt"), QStringLiteral("Morvane"));
        settings.setValue(QStringLiteral("logmodules/QObject"), 0);
        settings.beginWriteArray(QStringLiteral("loglevel"));
        for (int row = 0; row < 5; ++row) {
            settings.setArrayIndex(row);
            // 2 is Qt::Checked and the 0 above is Qt::Unchecked. With the stored levels ticked,
            // the module alone decides whether a line shows.
            settings.setValue(QStringLiteral("checked"), 2);
        }
        settings.endArray();
    }
    MainWindowFixture f;
    auto *modules = f.child<ComboBox>("cbLoggerModules");
    QCOMPARE(modules->count(), 1);
    QCOMPARE(modules->itemText(0), QStringLiteral("QObject"));
    QCOMPARE(modules->itemData(0, Qt::CheckStateRole).toInt(), int(Qt::Unchecked));

    logg->info(&m_other, QStringLiteral("hidden"));
    logg->info(&m_alarm, QStringLiteral("armed"));
    // The first line of a module adds a ticked row at the end, and the lines
    // of the module show as its row is ticked: from that first one on. A
    // module restored unticked stays hidden.
    QCOMPARE(modules->count(), 2);
    QCOMPARE(modules->itemText(1), QStringLiteral("AlarmModule"));
    QCOMPARE(modules->itemData(1, Qt::CheckStateRole).toInt(), int(Qt::Checked));
    // Puts the waiting live lines into the view now, without moving the timers.
    f.window()->flushLogLines();
    QCOMPARE(logLines(f), QStringList{"AlarmModule: [I]: armed"});
    logg->info(&m_other, QStringLiteral("still hidden"));
    logg->info(&m_alarm, QStringLiteral("disarmed"));
    f.window()->flushLogLines();
    const QStringList shown{"AlarmModule: [I]: armed", "AlarmModule: [I]: disarmed"};
    QCOMPARE(logLines(f), shown);

    // The text rebuilt from the store must equal what the live lines gave, with the unticked
    // module still left out.
    emit modules->clicked();
    waitForLogText(f, shown);
    QCOMPARE(modules->currentIndex(), 1);
}

// Checks that a flood of lines does not touch the view line by line, and that splitting a batch
// neither loses lines nor changes their order.
void MainWindowLogTest::liveLinesAreBatched()
{
    MainWindowFixture f;
    auto *levels = f.child<ComboBox>("cbLogLevel");
    setChecked(levels, LL_TRACE, true);
    logg->trace(&m_alarm, QStringLiteral("first"));
    emit levels->clicked();
    waitForLogText(f, {"AlarmModule: [T]: first"});

    for (int i = 0; i < 500; ++i)
        logg->trace(&m_alarm, QStringLiteral("line %1").arg(i));
    // The timers have not moved, so the 500 new lines still wait and the view holds just "first".
    QCOMPARE(logLines(f).size(), 1);
    f.timers().advance(30);
    // 1 + 500 lines. The wait runs the event loop, which a batch put in by parts needs to finish.
    QTRY_COMPARE(logLines(f).size(), 501);
    QStringList lines = logLines(f);
    QCOMPARE(lines.last(), QStringLiteral("AlarmModule: [T]: line 499"));

    // A long batch goes in in parts: the first at once, the rest after the
    // events that wait meanwhile.
    for (int i = 500; i < 1000; ++i)
        logg->trace(&m_alarm, QStringLiteral("line %1").arg(i));
    f.window()->flushLogLines();
    QCOMPARE(logLines(f).size(), 501 + MainWindow::maxLogLinesPerAppend);
    QTRY_COMPARE(logLines(f).size(), 1001);
    lines = logLines(f);
    QCOMPARE(lines.at(501), QStringLiteral("AlarmModule: [T]: line 500"));
    QCOMPARE(lines.last(), QStringLiteral("AlarmModule: [T]: line 999"));
}

void MainWindowLogTest::clearKeepsStore()
{
    MainWindowFixture f;
    // The button must be enabled, or the simulated click would do nothing.
    f.window()->unlockTabs();
    auto *levels = f.child<ComboBox>("cbLogLevel");
    // The Logs tab's own button: the journal page has one of the same name.
    auto *clear = f.child("tab_4")->findChild<QPushButton *>(QStringLiteral("pbClear"));
    setChecked(levels, LL_WARNING, true);
    logg->warning(&m_alarm, QStringLiteral("battery low"));
    emit levels->clicked();
    waitForLogText(f, {"AlarmModule: [W]: battery low"});

    QTest::mouseClick(clear, Qt::LeftButton);
    QCOMPARE(logLines(f), QStringList());
    // Clearing empties the view but not the store, so a rebuild brings the line back.
    emit levels->clicked();
    waitForLogText(f, {"AlarmModule: [W]: battery low"});

    // Clear while a rebuilt text is on its way: the text is not shown, and
    // new lines appear on their own.
    QSignalSpy rebuilt(f.window()->loggerFilter(), &LoggerFilter::textLogReady);
    // Starts a rebuild whose result arrives later; the click on the next line gets in before it.
    emit levels->clicked();
    QTest::mouseClick(clear, Qt::LeftButton);
    QTRY_COMPARE(rebuilt.count(), 1);
    // Lets events still queued for the window run, so that a late text would have its chance to
    // appear before the view is checked.
    QCoreApplication::processEvents();
    QCOMPARE(logLines(f), QStringList());
    logg->warning(&m_alarm, QStringLiteral("mains lost"));
    f.timers().advance(30);
    // Only the line logged after the clearing shows; "battery low" stays out although the store
    // still has it.
    QCOMPARE(logLines(f), QStringList{"AlarmModule: [W]: mains lost"});
}

// The history runs from newest to oldest and holds a command once.
void MainWindowLogTest::consoleHistory_data()
{
    QTest::addColumn<QStringList>("commands");
    QTest::addColumn<QStringList>("history");
    QTest::newRow("distinct") << QStringList{"a", "b"} << QStringList{"b", "a"};
    // Traced: "a" gives a; "b" gives b, a; the second "a" moves to the front and gives a, b.
    QTest::newRow("repeated moves to the front") << QStringList{"a", "b", "a"} << QStringList{"a", "b"};
    QTest::newRow("same twice") << QStringList{"a", "a"} << QStringList{"a"};
}

// Enters the commands as a user would, with the Return key in the box, then checks the history,
// the list of the box, the signals and the echo in the console.
void MainWindowLogTest::consoleHistory()
{
    QFETCH(QStringList, commands);
    MainWindowFixture f;
    f.window()->unlockTabs();
    auto *box = f.child<QComboBox>("cbCommand");
    QSignalSpy emitted(f.window(), &MainWindow::shellCommand);

    for (const QString &command : commands) {
        box->setEditText(command);
        QTest::keyClick(box->lineEdit(), Qt::Key_Return);
        QCOMPARE(box->currentText(), QString());
    }

    QTEST(f.window()->getCommandHistory(), "history");
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items.append(box->itemText(i));
    QTEST(items, "history");
    // Repeated commands are still sent: a, b, a makes three signals but two history entries.
    QCOMPARE(emitted.count(), commands.size());
    QCOMPARE(emitted.last().first().toString(), commands.last());
    QCOMPARE(f.child<QPlainTextEdit>("ptShell")->toPlainText().split(QLatin1Char('\n')).last(),
             QStringLiteral(" > ") + commands.last());
}

// Enters commands in one window, closes it and expects a second window to start with them.
void MainWindowLogTest::historyStored()
{
    {
        // The first window must be gone before the second is built, so that the second can get the
        // history from the settings alone.
        MainWindowFixture f;
        f.window()->unlockTabs();
        auto *box = f.child<QComboBox>("cbCommand");
        // Entered as b then a, since the newest comes first and the expected list is a, b.
        for (const char *command : {"b", "a"}) {
            box->setEditText(QLatin1String(command));
            QTest::keyClick(box->lineEdit(), Qt::Key_Return);
        }
        f.window()->show();
        QVERIFY(f.window()->close());
    }
    MainWindowFixture f;
    QCOMPARE(f.window()->getCommandHistory(), (QStringList{"a", "b"}));
    auto *box = f.child<QComboBox>("cbCommand");
    QCOMPARE(box->count(), 2);
    QCOMPARE(box->itemText(0), QStringLiteral("a"));
}

// A stored history that cannot be read must leave an empty list and a window that still opens.
void MainWindowLogTest::damagedHistory()
{
    {
        // The value decodes to 8 bytes: the first 4 claim 2147483647 entries and just 4 more
        // follow, so a reader that reserved room by the count would ask for far too much.
        QSettings settings(QStringLiteral("Varnholt"), QStringLiteral("Morvane"));
        // A count of 0x7fffffff entries and a few bytes.
        settings.setValue(QStringLiteral("commandHistory"),
                          QString::fromLatin1(QByteArray::fromHex("7fffffff00000002").toBase64()));
    }
    MainWindowFixture f;
    QCOMPARE(f.window()->getCommandHistory(), QStringList());
}

MORVANE_TEST_MAIN(MainWindowLogTest)

#include "tst_mainwindowlog.moc"
