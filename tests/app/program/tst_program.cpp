// The whole program as main() builds it, over a scripted panel on the hidapi
// test double: the window finds the panel, the user logs in, the settings are
// read and the tabs open up.

#include "channelloadanalysis.h"
#include "channelsettingswidget.h"
#include "containers.h"
#include "contentawarelineedit.h"
#include "dezizave.h"
#include "devicesettings.h"
#include "directionsettingswidget.h"
#include "directionswidget.h"
#include "hostedit.h"
#include "examplepanel.h"
#include "fullpanel.h"
#include "hidtesthelpers.h"
#include "ibuttonmodel.h"
#include "journal.h"
#include "journalwidget.h"
#include "localout.h"
#include "logcapture.h"
#include "loginfixture.h"
#include "loginwidget.h"
#include "mainwindow.h"
#include "manualtimersource.h"
#include "memorycredentialstore.h"
#include "modalanswerer.h"
#include "modeltesthelpers.h"
#include "objectsettings.h"
#include "panelsession.h"
#include "onlineupdatewidget.h"
#include "outsettingswidget.h"
#include "partitioninputs.h"
#include "partitionmodel.h"
#include "partitionwidget.h"
#include "partitionselectionwidget.h"
#include "partitionsstatuswidget.h"
#include "powerstatuswidget.h"
#include "scriptedjournal.h"
#include "scriptedpanel.h"
#include "sensor.h"
#include "sensoritemmodel.h"
#include "sensorlistview.h"
#include "partitioncommandlinkbutton.h"
#include "sensorpropertieswidget.h"
#include "sensorpropertytree.h"
#include "startup.h"
#include "treepropertybrowser.h"
#include "zeroed.h"
#include "updatemanager.h"
#include "spinboxwithvalidator.h"
#include "usermodel.h"
#include "useradddialog.h"
#include "userswidget.h"
#include "ibuttonswidget.h"
#include "gsmsettings.h"
#include "gsmsettingswidget.h"
#include "gsmstatuswidget.h"
#include "recordfields.h"
#include "resourceimages.h"
#include "sendsmsdialog.h"
#include "sensorsettingswidget.h"
#include "simpindialog.h"
#include "wirelesssettingswidget.h"

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QItemSelectionModel>
#include <QMenu>
#include <QMimeData>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QTemporaryDir>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QSet>
#include <QStandardItemModel>
#include <QStackedWidget>
#include <QStatusBar>
#include <QMouseEvent>
#include <QScrollArea>
#include <QSettings>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolButton>
#include <QTreeView>
#include <QTableView>
#include <QTableWidget>
#include <QtCharts/QLineSeries>
#include <QtTest>

#include <algorithm>

class ProgramTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(m_settings.isValid()); }
    void cleanup()
    {
        TemporarySettings::clear();
        // Panels of one test are gone before the next plugs in its own.
        HidDouble::reset();
    }

    void findsPanelLogsInAndLoads();
    void pagesOfTheLastLoginGoFirst();
    void readOnlyUserGetsStatusAndJournalOnly();
    void savesEachSettingsPage();
    void readsAPanelFilledToItsLimits();
    void configFileArgument_data();
    void configFileArgument();
    void translations_data();
    void translations();
    void savesTheExampleConfiguration();
    void opensTheExampleInViewingMode();
    void devicesRoundTripThroughFiles();
    void editsEveryDeviceFamilyInItsPropertyTree();
    void devicesTabMovesAndDeletesDevices();
    void propertiesOfAUserWithoutFullRights_data();
    void propertiesOfAUserWithoutFullRights();
    void configFileThatCannotBeOpenedEndsTheRun_data();
    void configFileThatCannotBeOpenedEndsTheRun();
    void panelThatDoesNotOpenIsFoundAgain();
    void loginCommandNeedsAPanel();
    void readsFiltersAndExportsTheJournal();
    void updatesThePanelAndTwoDevices();
    void addsUsersAndLearnsKeys();
    void readOnlyUserWritesNoUserOrKey();
    void gsmPageAndTestSms();
    void savesADeviceFromItsSettingsDialog();
    void configuresDirectionsAndTheRadioChannel();
    void showsThePowerStatusOfEachEdition_data();
    void showsThePowerStatusOfEachEdition();
    void minimumTakeDelayInTheStatusBar();
    void everyStateShowsItsPicture();
    void deviceSaveCutByAnUnplug();
    void journalReadCutByAnUnplug();
    void firmwareUploadCutByAnUnplug();
    void everyWindowClosesWithTheMainWindow();
    void partitionSavedInViewingModeReachesTheFile();
    void directionOfAViewedFileShowsAsTheTabIsFirstShown();
    void localOutputOpensItsOwnWindowFromItsTree();
    void everyControlIsReachableInSmallWindows_data();
    void everyControlIsReachableInSmallWindows();
    void startupQuestionNamesAPanelThatCannotBeOpened_data();
    void startupQuestionNamesAPanelThatCannotBeOpened();
    void propertyTreeKeepsTheWidthItWasGiven();

private:
    struct Run
    {
        std::unique_ptr<ScriptedPanel> panel;
        MemoryCredentialStore store;
        std::unique_ptr<Program> program;
        // The program speaks its translation (Russian): longer captions.
        bool translated = false;
    };
    // Plugs in a panel and starts the program; true once the login dialog
    // is shown.
    bool start(Run &run, userAccessType_t access, quint8 user = 1);
    // A panel that answers as an installer's would (not plugged in by
    // itself), and the program over the simulated bus.
    static std::unique_ptr<ScriptedPanel> examplePanel(userAccessType_t access, quint8 user = 1);
    // The program's own start-up step (viewing-mode offer) runs when
    // startupTimers is given, on that clock.
    static void startProgram(Run &run, TimerSource *startupTimers = nullptr);
    // The program started on this file in viewing mode and ready; null when
    // it failed or did not get ready.
    static std::unique_ptr<Program> viewFile(MemoryCredentialStore &store, const QString &path);
    // The login dialog is shown.
    static bool loginShown(const Program &program);
    // Plugs in the example panel holding this journal, starts the program
    // and logs in; true once the settings are read.
    static bool startWithJournal(Run &run, const scriptedJournal::Journal &journal);
    // Logs in to the example panel as user 0 and opens the settings dialog of
    // the device in this slot; null when a step on the way failed.
    SensorSettingsWidget *openDeviceDialog(Run &run, quint8 slot);
    // Starts the program over run.panel with the update page on this clock,
    // logs in and shows the Update tab; the page, or null when a step on the
    // way failed.
    static OnlineUpdateWidget *openUpdateTab(Run &run, TimerSource *clock);
    // The headers of the panel's firmware parts the update page reads: main
    // firmware 8 and radio module 37, hardware 1.02, firmware 1.05.
    static void setFirmwarePartHeaders(ScriptedPanel &panel);
    // Brings a main tab into sight with the tab bar's scroll buttons and
    // clicks it, as a user would; true when it became the current tab.
    static bool reachTab(QTabWidget *tabs, int index);
    // Why a push button of the page shown cannot be seen whole, after the
    // page's scroll area (it may have one) scrolled to it; empty when it can.
    static QString unreachable(QWidget *window, QWidget *button);
    // The push buttons of a page that are shown, except those inside item
    // views (rows of lists and trees scroll with their view).
    static QList<QPushButton *> pageButtons(QWidget *window, QWidget *page);
    static bool logIn(Program &program, const QString &login, const QString &password);
    static QTabWidget *mainTabs(Program &program) { return program.window()->findChild<QTabWidget *>("twMain"); }
    static Program::Options quietOptions(MemoryCredentialStore &store);
    static QJsonObject readObject(const QString &path);
    static QString examplePath() { return QStringLiteral(MORVANE_SOURCE_DIR "/examples/kestrin-gsm.cfg"); }
    // The "All Devices" page (shown first) and its device list.
    static PartitionWidget *allDevicesPage(Program &program);
    // The page of one partition.
    static PartitionWidget *partitionPage(Program &program, unsigned id);
    // Shows the Devices tab with this page, and the panel lets every
    // partition be configured now; true once the page is visible.
    static bool showDevicesTab(Run &run, PartitionWidget *page);
    static bool select(PartitionWidget *page, const Sensor *device);
    // A picture is shown: the icon exists and its pixels are not all one
    // colour.
    static bool showsPicture(const QIcon &icon, const QSize &size);
    static bool showsPicture(const QPixmap &pixmap);
    // How many pixels of area (in the grabbed widget's coordinates) stand
    // out from the colour at background: the drawing in it, counted in the
    // grab's own pixels.
    static int drawnPixels(const QImage &grab, const QRect &area, const QPoint &background);

    TemporarySettings m_settings;
};

std::unique_ptr<ScriptedPanel> ProgramTest::examplePanel(userAccessType_t access, quint8 user)
{
    std::unique_ptr<ScriptedPanel> panel = ScriptedPanel::plugIn();
    panel->acceptLogin(user, access);
    panel->setFirmwareHeader(16, ScriptedPanel::makeFirmwareHeader(0x0104));
    panel->setSettings(examplePanelSettings());
    return panel;
}

bool ProgramTest::start(Run &run, userAccessType_t access, quint8 user)
{
    run.panel = examplePanel(access, user);
    startProgram(run);
    return QTest::qWaitFor(
        [&] {
            LoginWidget *dialog = run.program->coordinator()->getLoginWidget();
            return dialog && dialog->isVisible();
        },
        5000);
}

std::unique_ptr<Program> ProgramTest::viewFile(MemoryCredentialStore &store, const QString &path)
{
    Program::Options options = quietOptions(store);
    options.configFile = path;
    auto program = std::make_unique<Program>(options);
    if (program->failed() || !QTest::qWaitFor([&] { return program->coordinator()->isReady(); }))
        return nullptr;
    return program;
}

void ProgramTest::startProgram(Run &run, TimerSource *startupTimers)
{
    Program::Options options;
    options.translations = run.translated;
    options.environment.credentialStore = &run.store;
    // The finder scans on its own thread, as in the program.
    options.environment.linkTiming = fastTiming();
    options.environment.linkTiming.scanPeriodMs = 20;
    options.controlSocket = false;
    options.startupStep = startupTimers != nullptr;
    options.environment.timers = startupTimers;
    run.program = std::make_unique<Program>(options);
    // The offscreen screen is smaller than the window's first size, so the
    // window opened as large as the screen; the tests see it at its first
    // size, as on an installer's larger screen.
    if (MainWindow *window = run.program->window())
        window->resize(1024, 650);
}

bool ProgramTest::loginShown(const Program &program)
{
    const LoginWidget *dialog = program.coordinator()->getLoginWidget();
    return dialog && dialog->isVisible();
}

bool ProgramTest::startWithJournal(Run &run, const scriptedJournal::Journal &journal)
{
    run.panel = examplePanel(USER_ACCESS_READ_WRITE);
    run.panel->setJournal(journal.tail, journal.entries);
    startProgram(run);
    return QTest::qWaitFor([&] { return loginShown(*run.program); }, 5000)
           && logIn(*run.program, QStringLiteral("installer"), QStringLiteral("4711"));
}

SensorSettingsWidget *ProgramTest::openDeviceDialog(Run &run, quint8 slot)
{
    if (!start(run, USER_ACCESS_READ_WRITE, 0) || !logIn(*run.program, QStringLiteral("installer"), QStringLiteral("4711")))
        return nullptr;
    PartitionModel *registry = run.program->coordinator()->partitionModel();
    if (!QTest::qWaitFor([&] { return bool(registry->sensor(slot)); }, 5000))
        return nullptr;
    run.program->coordinator()->openDeviceSettings(*registry->sensor(slot));
    SensorSettingsWidget *dialog = run.program->window()->findChild<SensorSettingsWidget *>();
    if (!dialog || !QTest::qWaitFor([dialog] { return dialog->isVisible(); }, 5000))
        return nullptr;
    return dialog;
}

OnlineUpdateWidget *ProgramTest::openUpdateTab(Run &run, TimerSource *clock)
{
    startProgram(run);
    if (!QTest::qWaitFor([&] { return loginShown(*run.program); }, 5000))
        return nullptr;
    auto *page = run.program->window()->findChild<OnlineUpdateWidget *>();
    if (!page)
        return nullptr;
    page->setTimerSource(clock);
    QTabWidget *tabs = mainTabs(*run.program);
    if (!logIn(*run.program, QStringLiteral("installer"), QStringLiteral("4711"))
        || !QTest::qWaitFor([tabs] { return tabs->isTabEnabled(MainWindow::TabUpdate); }, 5000))
        return nullptr;
    tabs->setCurrentIndex(MainWindow::TabUpdate);
    return page;
}

void ProgramTest::setFirmwarePartHeaders(ScriptedPanel &panel)
{
    const QList<QPair<quint16, quint16>> rows{{15, 8}, {17, 37}, {23, 0}, {14, 8}, {11, 37}};
    for (const auto &row : rows)
        panel.setFirmwareHeader(row.first, ScriptedPanel::makeFirmwareHeader(0x0105, 0, 0, 0x0102, row.second));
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

    // "Disconnect" locks the window and logs out; "Authorize" logs in again.
    auto *authorize = window->findChild<QAction *>(QStringLiteral("actionConnect"));
    auto *disconnect = window->findChild<QAction *>(QStringLiteral("actionDisconnect"));
    QVERIFY(authorize && disconnect);
    QVERIFY(!authorize->isEnabled());
    disconnect->trigger();
    QTRY_VERIFY(!tabs->isEnabled());
    QVERIFY(authorize->isEnabled());
    authorize->trigger();
    QTRY_VERIFY(run.program->coordinator()->getLoginWidget()->isVisible());
    QVERIFY(logIn(*run.program, QStringLiteral("installer"), QStringLiteral("4711")));
    QTRY_VERIFY(tabs->isEnabled());
    QCOMPARE(run.panel->requestCount(_MenuConfigReadAllSettings), 2);

    // Unplugging the panel locks the window again.
    run.panel->panel()->unplug();
    QTRY_VERIFY(!tabs->isEnabled());
    QVERIFY(!run.program->coordinator()->isReady());
}

// Logged in again, the window shows the partition pages of the new login
// only: those of the last login are gone before the panel's edition is
// announced (they are not rebuilt for it), and the new pages show the
// partitions read now, each page's own partition blocked in its list of
// control partitions.
void ProgramTest::pagesOfTheLastLoginGoFirst()
{
    Run run;
    QVERIFY(start(run, USER_ACCESS_READ_WRITE));
    MainWindow *window = run.program->window();
    QVERIFY(logIn(*run.program, QStringLiteral("installer"), QStringLiteral("4711")));
    const int pageCount = window->findChildren<PartitionWidget *>().size();
    QCOMPARE(pageCount, int(run.program->coordinator()->compatProxy().maxPartitions()) + 1);

    QTabWidget *tabs = mainTabs(*run.program);
    window->findChild<QAction *>(QStringLiteral("actionDisconnect"))->trigger();
    QTRY_VERIFY(!tabs->isEnabled());
    // Logged out, the window keeps what it showed.
    QCOMPARE(window->findChildren<PartitionWidget *>().size(), pageCount);

    int pagesAtEdition = -1;
    connect(run.program->coordinator(), &CoordinatorCore::setKestrinType, window,
            [&] { pagesAtEdition = window->findChildren<PartitionWidget *>().size(); });
    window->findChild<QAction *>(QStringLiteral("actionConnect"))->trigger();
    QTRY_VERIFY(run.program->coordinator()->getLoginWidget()->isVisible());
    QVERIFY(logIn(*run.program, QStringLiteral("installer"), QStringLiteral("4711")));
    QTRY_VERIFY(tabs->isEnabled());
    QCOMPARE(pagesAtEdition, 0);

    PartitionModel *model = run.program->coordinator()->partitionModel();
    const QList<PartitionWidget *> pages = window->findChildren<PartitionWidget *>();
    QCOMPARE(pages.size(), pageCount);
    int normalPages = 0;
    for (PartitionWidget *page : pages) {
        const Partition::SPtr partition = page->partition();
        QVERIFY(partition);
        if (partition == model->allDevicesPartition())
            continue;
        ++normalPages;
        const unsigned id = partition->id();
        QVERIFY2(model->partition(uint8_t(id)) == partition, qPrintable(QString::number(id)));
        QVERIFY2(page->button()->text().endsWith(partition->name()), qPrintable(page->button()->text()));
        auto *controls = page->controlPartitionSelector()->findChild<QComboBox *>(QStringLiteral("cbPartitions"));
        QVERIFY(controls);
        QCOMPARE(controls->model()->rowCount(), int(model->partitionSize()) - 1);
        for (int row = 0; row < controls->model()->rowCount(); ++row) {
            const bool own = unsigned(row) + 1 == id;
            QVERIFY2(bool(controls->model()->index(row, 0).flags() & Qt::ItemIsEnabled) != own,
                     qPrintable(QStringLiteral("page %1, row %2").arg(id).arg(row)));
        }
    }
    QCOMPARE(normalPages, pageCount - 1);
}

// An installer changes one value on each page of the Settings tab and saves
// it: the panel receives that page's record once, with the change.
void ProgramTest::savesEachSettingsPage()
{
    Run run;
    QVERIFY(start(run, USER_ACCESS_READ_WRITE));
    QVERIFY(logIn(*run.program, QStringLiteral("installer"), QStringLiteral("4711")));
    QTabWidget *tabs = mainTabs(*run.program);
    QTRY_VERIFY(tabs->isEnabled());
    tabs->setCurrentIndex(MainWindow::TabSettings);
    MainWindow *window = run.program->window();
    const auto page = [window](const char *name) { return window->findChild<QWidget *>(QLatin1String(name)); };
    const auto saveAndCount = [&](const char *name, e_ID_OPER operation, int expected) {
        run.panel->clearRequests();
        auto *save = page(name)->findChild<QPushButton *>(QStringLiteral("pbSave"));
        QVERIFY2(save && save->isEnabled(), name);
        save->click();
        // The date and time page writes the device record after a pause.
        QTRY_VERIFY2_WITH_TIMEOUT(run.panel->requestCount(operation) >= expected, name, 5000);
        QTest::qWait(150);
        QCOMPARE(run.panel->requestCount(operation), expected);
    };
    const auto payloadOf = [&](e_ID_OPER operation) {
        for (const QByteArray &request : run.panel->requests())
            if (quint8(request.at(0)) == operation)
                return request.mid(3);
        return QByteArray();
    };

    page("deviceSettingsWidget")->findChild<QCheckBox *>(QStringLiteral("cbAllowConfigWithClosedCase"))->toggle();
    const bool closedCase =
        page("deviceSettingsWidget")->findChild<QCheckBox *>(QStringLiteral("cbAllowConfigWithClosedCase"))->isChecked();
    saveAndCount("deviceSettingsWidget", _MenuConfigWriteDevice, 1);
    QCOMPARE(bool(quint8(payloadOf(_MenuConfigWriteDevice).at(77)) & 0x02), closedCase);

    page("beeperSettingsWidget")->findChild<QSpinBox *>(QStringLiteral("sbBeepTime"))->setValue(77);
    saveAndCount("beeperSettingsWidget", _MenuConfigWriteBeeper, 1);
    s_ExtMemDataBeeper beeper;
    std::memcpy(&beeper, payloadOf(_MenuConfigWriteBeeper).constData(), sizeof beeper);
    QCOMPARE(int(beeper.sett.AlarmEventTimeSec), 77);

    page("ledsSettingsWidget")->findChild<QComboBox *>(QStringLiteral("cbGlobalFireSensLedMode"))->setCurrentIndex(2);
    saveAndCount("ledsSettingsWidget", _MenuConfigWriteLeds, 1);
    QCOMPARE(int(quint8(payloadOf(_MenuConfigWriteLeds).at(36))), 2);

    page("objectSettingsWidget")->findChild<QSpinBox *>(QStringLiteral("sbAlarmDelay"))->setValue(45);
    saveAndCount("objectSettingsWidget", _MenuConfigWriteObject, 1);
    s_ExtMemDataObject object;
    std::memcpy(&object, payloadOf(_MenuConfigWriteObject).constData(), sizeof object);
    QCOMPARE(int(object.sett.TimeForEnterSec), 45);

    page("debugSettingsWidget")->findChild<QCheckBox *>(QStringLiteral("cbTestServer"))->setChecked(true);
    saveAndCount("debugSettingsWidget", _MenuConfigWriteDebug, 1);
    QCOMPARE(int(quint8(payloadOf(_MenuConfigWriteDebug).at(0)) & 1), 1);

    page("dateTimeSettingsWidget")->findChild<QComboBox *>(QStringLiteral("cbTimezone"))->setCurrentIndex(1);
    page("dateTimeSettingsWidget")->findChild<QRadioButton *>(QStringLiteral("rbUseNTPServer"))->setChecked(true);
    saveAndCount("dateTimeSettingsWidget", _MenuConfigWriteDevice, 1);
    s_ExtMemDataDevice device;
    std::memcpy(&device, payloadOf(_MenuConfigWriteDevice).constData(), sizeof device);
    QCOMPARE(device.sett.tzOffset, 3600);
    QCOMPARE(int(device.sett.timeSource), int(TimeSourceNTPServer));

    auto *groups = page("outputGroupsWidget")->findChild<QTableWidget *>(QStringLiteral("twNames"));
    groups->item(0, 2)->setText(QStringLiteral("Porch"));
    saveAndCount("outputGroupsWidget", _MenuConfigWriteOutGroup, 16);
    s_ExtMemDataOutGroup group;
    std::memcpy(&group, payloadOf(_MenuConfigWriteOutGroup).constData(), sizeof group);
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(group.groupName)), QByteArray("Porch"));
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

// The panel of bench_read: every partition, device, user and key it sends
// ends up in the models, every radio device family among the devices, each
// device in a row of its own on the update page.
void ProgramTest::readsAPanelFilledToItsLimits()
{
    Run run;
    run.panel = ScriptedPanel::plugIn();
    run.panel->setFirmwareHeader(16, ScriptedPanel::makeFirmwareHeader(0x0104));
    run.panel->setSettings(fullPanel::settings());
    startProgram(run);
    QTRY_VERIFY(run.program->coordinator()->getLoginWidget()
                && run.program->coordinator()->getLoginWidget()->isVisible());
    QVERIFY(logIn(*run.program, QStringLiteral("user1"), QStringLiteral("1234")));

    PartitionModel *partitions = run.program->coordinator()->partitionModel();
    QSet<int> types;
    for (int id = 0; id < fullPanel::radioDevices; ++id) {
        const Sensor::SPtr device = partitions->sensor(uint8_t(id));
        QVERIFY2(device, qPrintable(QString::number(id)));
        QCOMPARE(device->name(), QStringLiteral("Device %1").arg(id + 1));
        types.insert(device->type());
    }
    QSet<int> families;
    for (const s_ExtMemDataSensor &family : ScriptedPanel::devices().sensors)
        families.insert(family.sett.CoordData.bType);
    QCOMPARE(types, families);
    auto *updateRows = run.program->window()->findChild<QTableView *>(QStringLiteral("tvUpdate"));
    QVERIFY(updateRows);
    QCOMPARE(updateRows->model()->rowCount(), fullPanel::radioDevices);
    // The partitions list the panel's loop and outputs besides.
    QCOMPARE(partitions->getSensorCount(), fullPanel::radioDevices + fullPanel::loops + fullPanel::outputs);
    QCOMPARE(partitions->getPartitionNameList(false).size(), fullPanel::partitions);
    QCOMPARE(partitions->getPartitionNameList(false).last(), QStringLiteral("Partition 16"));
    // Partition 0 holds the outputs; the others share the radio devices and
    // the loop.
    QVector<int> expected(fullPanel::partitions);
    expected[0] = fullPanel::outputs;
    for (int id = 0; id < fullPanel::radioDevices; ++id)
        ++expected[fullPanel::devicePartition(id)];
    ++expected[fullPanel::loopPartition()];
    for (int id = 0; id < fullPanel::partitions; ++id)
        QVERIFY2(partitions->partition(uint8_t(id))->sensorCount() == expected.at(id), qPrintable(QString::number(id)));
    QCOMPARE(run.program->coordinator()->userModel()->rowCount(), fullPanel::users);
    QCOMPARE(run.program->coordinator()->ibuttonModel()->rowCount(), fullPanel::keys);

    // The Status tab, on screen through the load, lists every partition at
    // once: each row shown and laid out in its box.
    QCOMPARE(mainTabs(*run.program)->currentIndex(), int(MainWindow::TabStatus));
    auto *statusPartitions = run.program->window()->findChild<QWidget *>(QStringLiteral("partitionStatusWidget"));
    QVERIFY(statusPartitions);
    auto *box = statusPartitions->findChild<QGroupBox *>(QStringLiteral("groupBox"));
    QVERIFY(box && box->isVisible());
    QList<PartitionStatus *> statusRows = box->findChildren<PartitionStatus *>();
    QCOMPARE(statusRows.size(), fullPanel::partitions);
    for (PartitionStatus *row : qAsConst(statusRows)) {
        const QString id = QString::number(row->partition()->id());
        QVERIFY2(row->isVisible(), qPrintable(id));
        QVERIFY2(row->height() > 0 && box->rect().contains(row->geometry()), qPrintable(id));
    }
}

Program::Options ProgramTest::quietOptions(MemoryCredentialStore &store)
{
    Program::Options options;
    options.translations = false;
    options.environment.credentialStore = &store;
    options.environment.linkTiming = fastTiming();
    options.controlSocket = false;
    options.startupStep = false;
    return options;
}

QJsonObject ProgramTest::readObject(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

// The example of the README is what the program saves from the simulated
// panel today. MORVANE_WRITE_EXAMPLE=1 writes it anew instead.
void ProgramTest::savesTheExampleConfiguration()
{
    Run run;
    QVERIFY(start(run, USER_ACCESS_READ_WRITE));
    QVERIFY(logIn(*run.program, QStringLiteral("installer"), QStringLiteral("4711")));

    QTemporaryDir dir;
    const bool writeExample = qEnvironmentVariableIntValue("MORVANE_WRITE_EXAMPLE") == 1;
    const QString path = writeExample ? examplePath() : dir.filePath(QStringLiteral("saved.cfg"));
    ModalAnswerer answerer;
    answerer.answer(QStringLiteral("Apply"));
    QVERIFY2(run.program->coordinator()->onSaveSettings(path), qPrintable(answerer.seenTexts().join(" / ")));
    QCOMPARE(answerer.unexpectedCount(), 0);

    QJsonObject saved = readObject(path);
    QJsonObject example = readObject(examplePath());
    QVERIFY(!example.isEmpty());
    QCOMPARE(saved.value(QStringLiteral("Version")).toString(), QStringLiteral("2.0"));
    saved.remove(QStringLiteral("Timestamp"));
    example.remove(QStringLiteral("Timestamp"));
    QCOMPARE(saved, example);
}

// What the README's run command does with the example: no panel, the file in
// viewing mode, its pages open, the panel-only tabs hidden.
void ProgramTest::opensTheExampleInViewingMode()
{
    MemoryCredentialStore store;
    Program::Options options = quietOptions(store);
    options.configFile = examplePath();
    Program program(options);
    QVERIFY(!program.failed());
    QVERIFY(program.window()->isVisible());
    QVERIFY(program.coordinator()->isViewingMode());
    QTRY_VERIFY(program.coordinator()->isReady());

    QTabWidget *tabs = mainTabs(program);
    QVERIFY(tabs->isEnabled());
    QStringList captions;
    for (int i = 0; i < tabs->count(); ++i)
        captions << tabs->tabText(i);
    QVERIFY2(!captions.contains(QStringLiteral("Journal")), qPrintable(captions.join(',')));
    QVERIFY2(!captions.contains(QStringLiteral("Update")), qPrintable(captions.join(',')));
    QVERIFY(captions.contains(QStringLiteral("Settings")));
    QCOMPARE(program.coordinator()->settings().size(), 15);
}

namespace {

// A file's text without its save time.
QByteArray withoutTimestamp(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QByteArray text;
    while (!file.atEnd()) {
        const QByteArray line = file.readLine();
        if (!line.contains("\"Timestamp\""))
            text += line;
    }
    return text;
}

template <class R>
QByteArray bytesOf(const R &record)
{
    return QByteArray(reinterpret_cast<const char *>(&record), int(sizeof(R)));
}

} // namespace

// The devices of every family go from the panel into a file, from the file
// into viewing mode and a second file with the same text, and from there
// back into the panel as the very records the panel held (the names
// zero-filled, as a file gives them).
void ProgramTest::devicesRoundTripThroughFiles()
{
    const ScriptedPanel::Devices &held = ScriptedPanel::devices();
    QTemporaryDir dir;
    const QString fromPanel = dir.filePath(QStringLiteral("panel.cfg"));
    const QString fromViewing = dir.filePath(QStringLiteral("viewed.cfg"));
    {
        Run run;
        QVERIFY(start(run, USER_ACCESS_READ_WRITE, 0));
        QVERIFY(logIn(*run.program, QStringLiteral("installer"), QStringLiteral("4711")));
        PartitionModel *registry = run.program->coordinator()->partitionModel();
        QTRY_COMPARE(registry->getSensorList().size(), held.sensors.size());
        QVERIFY(registry->getLoop());
        QVERIFY(registry->getLocalOuts(0) && registry->getLocalOuts(1));
        for (quint16 slot : held.sensors.keys())
            QVERIFY2(registry->sensor(uint8_t(slot)), qPrintable(QString::number(slot)));
        QCOMPARE(registry->sensor(1)->name(), QStringLiteral("Door \"east\""));
        // Loading made the devices and wrote nothing back.
        QCOMPARE(run.panel->requestCount(_MenuConfigWriteSensor), 0);
        QCOMPARE(run.panel->requestCount(_MenuConfigWriteLoop), 0);
        QCOMPARE(run.panel->requestCount(_MenuConfigWriteOutput), 0);

        ModalAnswerer answerer;
        answerer.answer(QStringLiteral("Apply"));
        QVERIFY(run.program->coordinator()->onSaveSettings(fromPanel));
        QCOMPARE(answerer.unexpectedCount(), 0);
        QCOMPARE(answerer.seenTexts().size(), 1);
    }
    HidDouble::reset();
    {
        MemoryCredentialStore store;
        const std::unique_ptr<Program> viewing = viewFile(store, fromPanel);
        QVERIFY(viewing);
        Program &program = *viewing;
        QVERIFY(program.coordinator()->isViewingMode());
        QCOMPARE(program.coordinator()->partitionModel()->getSensorList().size(), held.sensors.size());
        ModalAnswerer answerer;
        answerer.answer(QStringLiteral("Apply"));
        QVERIFY(program.coordinator()->onSaveSettings(fromViewing));
        QCOMPARE(answerer.unexpectedCount(), 0);
    }
    const QByteArray first = withoutTimestamp(fromPanel);
    QVERIFY(first.contains("\"Sensors\""));
    QCOMPARE(withoutTimestamp(fromViewing), first);

    Run run;
    QVERIFY(start(run, USER_ACCESS_READ_WRITE, 0));
    QVERIFY(logIn(*run.program, QStringLiteral("installer"), QStringLiteral("4711")));
    QTRY_COMPARE(run.program->coordinator()->partitionModel()->getSensorList().size(), held.sensors.size());
    run.panel->clearRequests();
    ModalAnswerer answerer;
    answerer.answer(QStringLiteral("Apply"));
    // The wait window stays while the file is written in its steps.
    answerer.answer([](QWidget *) {});
    run.program->coordinator()->onLoadSettings(fromViewing);
    QVERIFY2(answerer.unexpectedCount() == 0, qPrintable(answerer.seenTexts().join(QStringLiteral(" / "))));
    QVERIFY(run.panel->waitForRequest(_MenuConfigWriteOutput, 2));

    QMap<int, QByteArray> sensors;
    QMap<int, QByteArray> outputs;
    QList<QByteArray> loops;
    for (const QByteArray &request : run.panel->requests()) {
        const auto header = records::readMessageHeader(request);
        QVERIFY(header);
        const QByteArray payload = request.mid(3);
        if (header->operation == _MenuConfigWriteSensor)
            sensors.insert(header->index, payload);
        else if (header->operation == _MenuConfigWriteLoop)
            loops << payload;
        else if (header->operation == _MenuConfigWriteOutput)
            outputs.insert(header->index, payload);
    }
    QCOMPARE(sensors.size(), held.sensors.size());
    // The records the panel held, but for the names: a file gives a name
    // back zero-filled (the panel keeps 0xFF after it).
    const auto fromFile = [](s_ExtMemDataSensor record) {
        const std::size_t length = records::textLength(record.name, sizeof record.name);
        std::memset(record.name + length, 0, sizeof record.name - length);
        record.crc32Name = records::nameCrc(record.name);
        records::sealSettings(record);
        return bytesOf(record);
    };
    for (auto it = held.sensors.constBegin(); it != held.sensors.constEnd(); ++it)
        QVERIFY2(sensors.value(it.key()) == fromFile(it.value()),
                 qPrintable(QStringLiteral("device %1: %2").arg(it.key()).arg(QString::fromLatin1(sensors.value(it.key()).toHex()))));
    QCOMPARE(loops, QList<QByteArray>{bytesOf(held.loop)});
    QCOMPARE(outputs.value(0), bytesOf(held.outputs[0]));
    QCOMPARE(outputs.value(1), bytesOf(held.outputs[1]));
}

void ProgramTest::configFileThatCannotBeOpenedEndsTheRun_data()
{
    // What the file holds; "<missing>", "<folder>" and "<too large>" make
    // no such file, a folder, and a file one byte beyond the size limit.
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("warning");
    // The reason the box and the log give; empty: none.
    QTest::addColumn<QString>("reason");
    const QString failed = QStringLiteral("Failed to open the file.");
    const QString json = QStringLiteral("The configuration file contains errors in Json format.");
    const QString outdated = QStringLiteral("<p>The selected configuration file has an outdated format");
    const QString unknown = QStringLiteral("<p>The selected configuration file has an unknown format");
    QTest::newRow("missing") << QByteArray("<missing>") << failed << QStringLiteral("The file cannot be opened: ");
    QTest::newRow("a folder") << QByteArray("<folder>") << failed << QStringLiteral("The path is not a regular file.");
    QTest::newRow("too large") << QByteArray("<too large>") << failed
                               << QStringLiteral("The file is larger than 64 MiB.");
    QTest::newRow("not JSON") << QByteArray("{\"Version\": ") << json
                              << QStringLiteral("The file is not valid JSON: ");
    QTest::newRow("not an object") << QByteArray("[1, 2]") << json
                                   << QStringLiteral("The file does not hold a JSON object.");
    // A file named on the command line gets the generation test of the
    // open dialog.
    QTest::newRow("1.02") << QByteArray(R"({"Version": "1.02"})") << outdated << QString();
    QTest::newRow("1.5") << QByteArray(R"({"Version": "1.5", "Object": {}})") << outdated << QString();
    QTest::newRow("empty version") << QByteArray(R"({"Version": ""})") << outdated << QString();
    QTest::newRow("version as a number") << QByteArray(R"({"Version": 2})") << outdated << QString();
    QTest::newRow("no version") << QByteArray(R"({"Object": {}})") << outdated << QString();
    QTest::newRow("empty object") << QByteArray("{}") << outdated << QString();
    QTest::newRow("3.0") << QByteArray(R"({"Version": "3.0"})") << unknown << QString();
}

void ProgramTest::configFileThatCannotBeOpenedEndsTheRun()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, warning);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("site 1.cfg"));
    if (content == "<folder>") {
        QVERIFY(QDir().mkpath(path));
    } else if (content == "<too large>") {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.resize(64 * 1024 * 1024 + 1));
    } else if (content != "<missing>") {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    MemoryCredentialStore store;
    Program::Options options = quietOptions(store);
    options.configFile = path;
    LogCapture log;
    ModalAnswerer answerer;
    answerer.answer(QMessageBox::Ok);
    Program program(options);
    QVERIFY(program.failed());
    QVERIFY(!program.window());
    QCOMPARE(answerer.seenTexts().size(), 1);
    const QString text = answerer.seenTexts().first();
    QVERIFY2(text.startsWith(warning), qPrintable(text));
    if (!reason.isEmpty()) {
        QVERIFY2(text.contains(QLatin1Char('\n') + reason), qPrintable(text));
        QVERIFY2(log.containsPart(QStringLiteral("[W]: Configuration file not opened: ") + reason),
                 qPrintable(log.lines().join(QLatin1Char('\n'))));
    }
    QVERIFY(!program.coordinator()->isViewingMode());
}

void ProgramTest::configFileArgument_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("path");
    QTest::newRow("none") << QStringList{"morvane"} << QString();
    QTest::newRow("one") << QStringList{"morvane", "/tmp/site 1.cfg"} << QStringLiteral("/tmp/site 1.cfg");
    // The shell split a path with a blank into two arguments.
    QTest::newRow("split by the shell") << QStringList{"morvane", "/tmp/site", "1.cfg"}
                                        << QStringLiteral("/tmp/site 1.cfg");
    QTest::newRow("three parts") << QStringList{"morvane", "a", "b", "c"} << QStringLiteral("a b c");
}

void ProgramTest::configFileArgument()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, path);
    QCOMPARE(Program::configFileArgument(arguments), path);
}

void ProgramTest::translations_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("qtBaseFile");
    QTest::newRow("Russian") << QStringLiteral("ru_RU") << QStringLiteral(":/tr/translations/qtbase_ru.qm");
    QTest::newRow("English, country falls away")
        << QStringLiteral("en_GB") << QStringLiteral(":/tr/translations/qtbase_en.qm");
    QTest::newRow("German: no Qt base translation") << QStringLiteral("de_DE") << QString();
}

void ProgramTest::translations()
{
    QFETCH(QString, locale);
    QFETCH(QString, qtBaseFile);
    Program::Options options;
    MemoryCredentialStore store;
    options.environment.credentialStore = &store;
    options.environment.linkTiming = fastTiming();
    options.localeName = locale;
    options.controlSocket = false;
    options.startupStep = false;
    Program program(options);
    QCOMPARE(program.qtTranslator().filePath(), qtBaseFile);
    // The program's own translation is installed for every locale.
    QVERIFY(!program.programTranslator().isEmpty());
    QCOMPARE(QCoreApplication::translate("MainWindow", "Status"),
             program.programTranslator().translate("MainWindow", "Status"));
    QVERIFY(QCoreApplication::translate("MainWindow", "Status") != QStringLiteral("Status"));

    // The level list of the Logs tab is translated like the rest.
    auto *levels = program.window()->findChild<QComboBox *>(QStringLiteral("cbLogLevel"));
    QStringList shown;
    for (int row = 0; row < levels->count(); ++row)
        shown << levels->itemText(row);
    QCOMPARE(shown, (QStringList{QString::fromUtf8("Ошибка"), QString::fromUtf8("Предупреждение"),
                                 QString::fromUtf8("Отладка"), QString::fromUtf8("Трассировка"),
                                 QString::fromUtf8("Сообщение")}));
    // The names of the partitions the user does not configure.
    const QStringList partitionNames{QCoreApplication::translate("Partition", "Executive devices"),
                                     QCoreApplication::translate("Partition", "Partition # %1"),
                                     QCoreApplication::translate("Partition", "All Devices"),
                                     QCoreApplication::translate("Partition", "Vantor devices")};
    QCOMPARE(partitionNames, (QStringList{QString::fromUtf8("Исполнительные устройства"), QString::fromUtf8("Раздел № %1"),
                                          QString::fromUtf8("Все устройства"), QString::fromUtf8("Vantor устройства")}));
}

// The panel's node is not usable yet when it is first found (the system has
// not handed it over, or it is busy): the window says so, offers no login,
// and finds the panel again by itself; plugged in again, it is logged in to.
void ProgramTest::panelThatDoesNotOpenIsFoundAgain()
{
    Run run;
    run.panel = examplePanel(USER_ACCESS_READ_WRITE);
    run.panel->panel()->setOpenFails(true);
    LogCapture log;
    startProgram(run);
    MainWindow *window = run.program->window();
    QStatusBar *bar = window->statusBar();
    QTRY_VERIFY2(bar->currentMessage().startsWith(QStringLiteral("The device 5C0001 was found but cannot be opened: ")),
                 qPrintable(bar->currentMessage()));
    QVERIFY(log.containsPart(QStringLiteral("Cannot open device 5C0001")));
    auto *authorize = window->findChild<QAction *>(QStringLiteral("actionConnect"));
    QVERIFY(!authorize->isEnabled());
    run.program->coordinator()->tryLogin();
    LoginWidget *dialog = run.program->coordinator()->getLoginWidget();
    QVERIFY(!dialog || !dialog->isVisible());

    // Tried again at every scan, not only once.
    const int failures = log.lines().filter(QStringLiteral("Cannot open device 5C0001")).size();
    QTRY_VERIFY(log.lines().filter(QStringLiteral("Cannot open device 5C0001")).size() > failures);

    // Unplugged and plugged in again, now usable: found, logged in, loaded.
    run.panel->panel()->unplug();
    run.panel->panel()->setOpenFails(false);
    run.panel->panel()->plugBackIn();
    QTRY_VERIFY(run.program->coordinator()->getLoginWidget()
                && run.program->coordinator()->getLoginWidget()->isVisible());
    QVERIFY(logIn(*run.program, QStringLiteral("installer"), QStringLiteral("4711")));
    QTRY_VERIFY(mainTabs(*run.program)->isEnabled());
    QCOMPARE(run.panel->requestCount(_MenuConfigReadAllSettings), 1);
}

// "Authorize" is there to log in to a panel: without one it is off.
void ProgramTest::loginCommandNeedsAPanel()
{
    Run run;
    startProgram(run);
    auto *authorize = run.program->window()->findChild<QAction *>(QStringLiteral("actionConnect"));
    QVERIFY(!authorize->isEnabled());
    authorize->trigger();
    QVERIFY(!run.program->coordinator()->getLoginWidget());

    run.panel = examplePanel(USER_ACCESS_READ_WRITE);
    QTRY_VERIFY(run.program->coordinator()->isDeviceFound());
    QTRY_VERIFY(run.program->coordinator()->getLoginWidget()
                && run.program->coordinator()->getLoginWidget()->isVisible());
    run.program->coordinator()->getLoginWidget()->hide();
    QVERIFY(authorize->isEnabled());

    run.panel->panel()->unplug();
    QTRY_VERIFY(!run.program->coordinator()->isDeviceFound());
    QTRY_VERIFY(!authorize->isEnabled());
}

// The journal tab as an installer uses it: the panel announces its tail after
// the settings and the journal is read; Read all reads it again whole; the
// filter narrows it down and the export writes what is shown.
void ProgramTest::readsFiltersAndExportsTheJournal()
{
    Run run;
    // Tail 3: the read runs through the wrap of the journal index.
    const scriptedJournal::Journal journal = scriptedJournal::exampleJournal(300, 3);
    QVERIFY(startWithJournal(run, journal));

    MainWindow *window = run.program->window();
    auto *page = window->findChild<JournalWidget *>(QStringLiteral("journalWidget"));
    auto *readAll = page->findChild<QPushButton *>(QStringLiteral("pbReadAll"));
    auto *progress = page->findChild<QProgressBar *>(QStringLiteral("pbLoadingProgress"));
    auto *view = page->findChild<QTreeView *>(QStringLiteral("journalView"));
    Journal *model = run.program->coordinator()->getJournal();
    QVERIFY(model);
    QCOMPARE(page->journal(), model);
    QTRY_COMPARE(model->rowCount(), journal.events);
    QTRY_VERIFY(readAll->isEnabled());
    QVERIFY(progress->isHidden());
    QCOMPARE(run.panel->requestCount(_FullJournalReadFromIndexStart), 1);
    int notifications = 0;
    for (int row = 0; row < model->rowCount(); ++row)
        notifications += model->rowCount(model->index(row, 0));
    QCOMPARE(notifications, journal.notifications);

    readAll->click();
    QVERIFY(!readAll->isEnabled());
    QVERIFY(!progress->isHidden());
    QVERIFY(run.panel->waitForRequest(_MenuConfigReadJournalEventPtr));
    QTRY_VERIFY(readAll->isEnabled());
    QVERIFY(progress->isHidden());
    QCOMPARE(model->journalPart(), 16384u);
    QCOMPARE(model->rowCount(), journal.events);
    QCOMPARE(run.panel->requestCount(_FullJournalReadFromIndexStart), 2);

    // The wired-network events by their source.
    auto *columns = page->findChild<QComboBox *>(QStringLiteral("cbCurrentFilter"));
    columns->setCurrentIndex(Journal::SourceColumn + 1);
    page->findChild<QLineEdit *>(QStringLiteral("leFilter"))->setText(QStringLiteral("vantor"));
    QTRY_VERIFY(view->model()->rowCount() > 0 && view->model()->rowCount() < journal.events);
    const int shown = view->model()->rowCount();
    for (int row = 0; row < shown; ++row)
        QCOMPARE(view->model()->index(row, Journal::SourceColumn).data().toString(), QStringLiteral("Vantor"));

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("journal"));
    page->setFileDialog([&path](QWidget *, const QString &, const QString &, const QString &) { return path; });
    page->findChild<QPushButton *>(QStringLiteral("pbSaveToFile"))->click();
    QFile file(path + QStringLiteral(".csv"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray csv = file.readAll();
    QCOMPARE(csv.count("\r\n"), shown + 1);
    QVERIFY(csv.contains("\"Vantor                        \""));
    QVERIFY(window->statusBar()->currentMessage().startsWith(QStringLiteral("The journal was saved to ")));
}

// An installer opens a firmware file holding a main firmware and a radio
// device image, ticks the main firmware and two radio devices and starts:
// the device image is erased, uploaded and handed to the two devices one
// after the other, then the main firmware is erased, uploaded and started.
void ProgramTest::updatesThePanelAndTwoDevices()
{
    // The page's clock outlives the program.
    ManualTimerSource clock;
    Run run;
    run.panel = examplePanel(USER_ACCESS_READ_WRITE);
    // Only the two devices of this test: the example panel's own are left out.
    QList<ScriptedPanel::Message> settings = examplePanelSettings();
    settings.erase(std::remove_if(settings.begin(), settings.end(),
                                  [](const ScriptedPanel::Message &m) {
                                      return m.operation == _MenuDataReadFullSensorData
                                             || m.operation == _MenuDataReadStatusSensor;
                                  }),
                   settings.end());
    for (quint8 id : {2, 3}) {
        s_FullSensorData full = testRecords::fullSensor(13, 1, QString(), 5000u + id);
        full.data.IntData.HardwareVersion.UI16 = 0x0205;
        full.data.IntData.FirmwareVersion.UI16 = 0x0103;
        full.crc32 = records::computedTrailingCrc(full);
        settings.append({_MenuDataReadFullSensorData, id, QByteArray(reinterpret_cast<const char *>(&full), sizeof full)});
        // After its update the device reports the new firmware.
        s_SensorIntData status = full.data.IntData;
        status.FirmwareVersion.UI16 = 0x0106;
        run.panel->setDeviceUpdateFollowUp(id, {{_MenuDataReadStatusSensor, id,
                                                 QByteArray(reinterpret_cast<const char *>(&status), sizeof status)}});
    }
    run.panel->setSettings(settings);
    setFirmwarePartHeaders(*run.panel);
    OnlineUpdateWidget *page = openUpdateTab(run, &clock);
    QVERIFY(page);
    auto *masters = qobject_cast<QStandardItemModel *>(page->findChild<QTableView *>("tvMasters")->model());
    auto *devices = qobject_cast<QStandardItemModel *>(page->findChild<QTableView *>("tvUpdate")->model());
    // The five rows of the page's header chain and the bootloader, whose
    // header the coordinator reads at login.
    QTRY_COMPARE(masters->rowCount(), 6);
    QCOMPARE(masters->item(0, 1)->text(), QStringLiteral("Core"));
    QTRY_COMPARE(devices->rowCount(), 2);

    QTemporaryDir dir;
    const TestContainers::Recipe core = TestContainers::of(8, 0x0102, 0x0107);
    const TestContainers::Recipe device = TestContainers::of(13, 0x0204, 0x0106);
    QFile file(dir.filePath(QStringLiteral("site update.xova")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(TestContainers::text(core) + "\n---END_OF_XOVA---\n" + TestContainers::text(device)
               + "\n---END_OF_XOVA---\n");
    file.close();
    page->setOpenFilesDialog([&](QWidget *, const QString &, const QString &, const QString &) {
        return QStringList{file.fileName()};
    });
    ModalAnswerer answerer;
    page->findChild<QPushButton *>(QStringLiteral("pbOpen"))->click();
    QCOMPARE(page->findChild<QLabel *>(QStringLiteral("lblStatus"))->text(), QStringLiteral("2 firmwares loaded from file"));

    masters->item(0, 0)->setCheckState(Qt::Checked); // "Core"
    devices->item(0, 0)->setCheckState(Qt::Checked);
    devices->item(1, 0)->setCheckState(Qt::Checked);
    run.panel->clearRequests();
    page->findChild<QPushButton *>(QStringLiteral("pbUpdate"))->click();

    // The device image goes to the external flash and the first device is started.
    QTRY_VERIFY(run.panel->requestCount(_StartUpdateFw) >= 1);
    QTRY_VERIFY(devices->item(0, 3)->text() == QStringLiteral("Progress: 100%"));
    clock.advance(UpdateManager::statusCheckDelayMs);
    QTRY_COMPARE(devices->item(0, 3)->text(), QStringLiteral("Update completed successfully"));
    // The second device takes the image already there.
    QTRY_VERIFY(run.panel->requestCount(_StartUpdateFw) >= 2);
    QTRY_VERIFY(devices->item(1, 3)->text() == QStringLiteral("Progress: 100%"));
    clock.advance(UpdateManager::statusCheckDelayMs);
    QTRY_COMPARE(devices->item(1, 3)->text(), QStringLiteral("Update completed successfully"));
    // Then the main firmware, which the panel reports installed.
    QTRY_VERIFY(run.panel->requestCount(_StartUpdateFw) >= 3);
    QTRY_COMPARE(page->findChild<QLabel *>(QStringLiteral("lblStatus"))->text(), QStringLiteral("Update complete"));
    QCOMPARE(answerer.unexpectedCount(), 0);

    QStringList sent;
    for (const QByteArray &request : run.panel->requests()) {
        const quint8 op = quint8(request.at(0));
        if (op < _Write_Firmware || op > _EraseExtFlashFwBlock)
            if (op != _MenuConfigReadFwHeader)
                continue;
        QString line = QStringLiteral("%1/%2").arg(op).arg(quint8(request.at(1)) | (quint8(request.at(2)) << 8));
        if (op == _StartUpdateFw && request.size() >= 5)
            line += QStringLiteral("/%1").arg(quint8(request.at(3)));
        sent << line;
    }
    QCOMPARE(sent, (QStringList{"194/3", "191/3", "52/13", "192/9/2", "192/9/3", "194/0", "191/0", "192/4"}));
    const QList<ScriptedPanel::WrittenImage> images = run.panel->writtenImages();
    QCOMPARE(images.size(), 2);
    QCOMPARE(images.at(0).writeId, quint16(WrNewSensorFw));
    QCOMPARE(images.at(0).payload.left(24), TestContainers::make(device)->rawHeader());
    QCOMPARE(images.at(1).writeId, quint16(WrNewFwInExtMem));
    QCOMPARE(images.at(1).payload, TestContainers::make(core)->getRawData());
    QVERIFY(!run.program->coordinator()->isReadyToUpdate());
}

namespace {

// Directions 0 and 1 of the panel: an SMS to the installer and a DC-09
// receiver.
QList<ScriptedPanel::Message> directionMessages()
{
    QList<ScriptedPanel::Message> messages;
    for (int id = 0; id < 2; ++id) {
        auto direction = zeroed<s_ExtMemDataGSMDirection>();
        direction.crc32Name = records::setName(direction.directionName, id == 0 ? QStringLiteral("Owner") : QStringLiteral("Station"));
        for (s_channelGSMsett &channel : direction.settings.channelGSM) {
            channel.channelUserId = 255;
            channel.DC9.linkChannel = ZephrinLinkAuto;
            channel.timeoutOnError = 600;
            for (uint16_t &slot : channel.test.testForUser.timeMin)
                slot = records::kUnusedTestTime;
        }
        s_channelGSMsett &main = direction.settings.channelGSM[0];
        main.channelType = id == 0 ? CHANNEL_GSM_SMS_USER : CHANNEL_GSM_DC9;
        main.userSMS.telephoneNumber = 79161234567ull;
        main.DC9.port = 7000;
        main.DC9.answerWaitTimeoutSec = 30;
        messages.append(ScriptedPanel::settingsRecord(_MenuConfigReadGSMDirection, quint16(id), direction));
    }
    return messages;
}

} // namespace

// An installer edits a direction's channel and saves it, clears the pending
// transmissions and runs a radio noise analysis.
void ProgramTest::configuresDirectionsAndTheRadioChannel()
{
    Run run;
    run.panel = examplePanel(USER_ACCESS_READ_WRITE);
    // Devices check in every minute: lost after three.
    QList<ScriptedPanel::Message> settings = examplePanelSettings();
    for (ScriptedPanel::Message &m : settings) {
        if (m.operation != _MenuConfigReadWireless)
            continue;
        s_ExtMemDataWireless radio = ScriptedPanel::defaultRadioSettings();
        radio.sett.ConnectionIntervalSec = 60;
        m = ScriptedPanel::settingsRecord(_MenuConfigReadWireless, 0, radio);
    }
    run.panel->setSettings(settings + directionMessages());
    // The radio module answers a noise measurement with one packet.
    run.panel->respond(_MenuConfigSensorRadioAnalysis, [](const QByteArray &request) -> QList<ScriptedPanel::Message> {
        if (request.size() < 5 || (request.at(4) & 1) == 0)
            return {};
        auto answer = zeroed<s_rssiTestAnswer>();
        answer.mode = TISKA_NOISE_MEASURING;
        answer.noiseMeasuring.hdr.addr = 255;
        answer.noiseMeasuring.hdr.received = 3;
        answer.noiseMeasuring.result[0] = -95;
        answer.noiseMeasuring.result[1] = -94;
        answer.noiseMeasuring.result[2] = -96;
        return {ScriptedPanel::Message{_MenuConfigSensorRadioAnalysis, 255,
                                       QByteArray(reinterpret_cast<const char *>(&answer), int(sizeof answer))}};
    });
    startProgram(run);
    QTRY_VERIFY(run.program->coordinator()->getLoginWidget() && run.program->coordinator()->getLoginWidget()->isVisible());
    QVERIFY(logIn(*run.program, QStringLiteral("installer"), QStringLiteral("4711")));
    MainWindow *window = run.program->window();
    auto *page = window->findChild<DirectionsWidget *>(QStringLiteral("directionsWidget"));
    QVERIFY(page);
    QTRY_COMPARE(page->currentDirection(), 0);
    QCOMPARE(page->editor()->currDirectionName(), QStringLiteral("Owner"));

    // Direction 1: the receiver's address and port.
    auto *table = page->findChild<QTableWidget *>(QStringLiteral("twDirections"));
    table->setCurrentCell(1, 0);
    QVERIFY(page->onCellPressed(1, 0));
    ChannelSettingsWidget *main = page->editor()->mainTab;
    QCOMPARE(main->type(), CHANNEL_GSM_DC9);
    main->leDC09ServerAddress->setText(QStringLiteral("10.20.30.40"));
    main->sbDC09ServerPort->setValue(7100);
    run.panel->clearRequests();
    page->editor()->pbSaveSettings->click();
    QVERIFY(run.panel->waitForRequest(_MenuConfigWriteGSMDirection));
    QTest::qWait(50);
    QCOMPARE(run.panel->requestCount(_MenuConfigWriteGSMDirection), 1);
    QByteArray request;
    for (const QByteArray &r : run.panel->requests())
        if (quint8(r.at(0)) == _MenuConfigWriteGSMDirection)
            request = r;
    QCOMPARE(int(quint8(request.at(1))), 1); // the direction's index
    s_ExtMemDataGSMDirection written;
    records::readRecord(request, written, 3);
    QVERIFY(records::trailingCrcOk(written));
    QCOMPARE(records::nameText(written.directionName), QStringLiteral("Station"));
    const s_channelGSMsett &dc9 = written.settings.channelGSM[0];
    QCOMPARE(dc9.channelType, CHANNEL_GSM_DC9);
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(dc9.DC9.hostname), 4), QByteArray::fromHex("0a141e28"));
    QCOMPARE(int(dc9.DC9.port), 7100);
    QCOMPARE(int(dc9.test.type), int(TEST_TYPE_DC09));
    QCOMPARE(request.mid(3 + 1536, 4), QByteArray(4, '\0')); // not from a file

    // Leaving the saved direction asks nothing.
    ModalAnswerer answerer;
    table->setCurrentCell(0, 0);
    QVERIFY(page->onCellPressed(0, 0));
    QCOMPARE(answerer.unexpectedCount(), 0);

    // Clearing the pending transmissions, after the question.
    answerer.answer(QMessageBox::Yes);
    page->findChild<QPushButton *>(QStringLiteral("pbResetTranslations"))->click();
    QVERIFY(run.panel->waitForRequest(_MenuDataClearAllTransmitEvents));
    QCOMPARE(answerer.seenTexts().last(), QStringLiteral("Do you really want to clear all tranlations?"));

    // The radio noise analysis from the radio channel page.
    auto *radio = window->findChild<WirelessSettingsWidget *>(QStringLiteral("wirelessSettingsWidget"));
    QVERIFY(radio);
    QCOMPARE(radio->cbChannelsGroup->currentText(), QStringLiteral("1"));
    QCOMPARE(radio->cbInterval->currentText(), QStringLiteral("3"));
    QVERIFY(!radio->checkChanges());
    QCOMPARE(run.panel->requestCount(_MenuConfigWriteWireless), 0);
    radio->pbLaunchLoadAnalysis->click();
    ChannelLoadAnalysis *analysis = nullptr;
    QTRY_VERIFY((analysis = qobject_cast<ChannelLoadAnalysis *>(QApplication::activeModalWidget())));
    ModalAnswerer::ignore(analysis);
    QTRY_VERIFY(analysis->series()->count() > 0);
    QCOMPARE(analysis->series()->at(0).y(), -95.0);
    analysis->close();
    QVERIFY(run.panel->waitForRequest(_MenuConfigSensorRadioAnalysis, 2));
    QTest::qWait(50);
    int stops = 0;
    for (const QByteArray &r : run.panel->requests())
        if (quint8(r.at(0)) == _MenuConfigSensorRadioAnalysis && (r.at(4) & 1) == 0)
            ++stops;
    QCOMPARE(stops, 1);
    QCOMPARE(answerer.unexpectedCount(), 0);
}


PartitionWidget *ProgramTest::allDevicesPage(Program &program)
{
    const PartitionModel *registry = program.coordinator()->partitionModel();
    for (PartitionWidget *page : program.window()->findChildren<PartitionWidget *>()) {
        if (registry && page->partition() == registry->allDevicesPartition())
            return page;
    }
    return nullptr;
}

bool ProgramTest::showDevicesTab(Run &run, PartitionWidget *page)
{
    QTabWidget *tabs = mainTabs(*run.program);
    for (int i = 0; i < tabs->count(); ++i) {
        if (tabs->widget(i)->isAncestorOf(page))
            tabs->setCurrentIndex(i);
    }
    if (!QTest::qWaitFor([page] { return page->isVisible(); }, 5000))
        return false;
    s_PartitionStatus open;
    std::memset(&open, 0, sizeof open);
    open.SecurityState = P_EVENT_TAKEOFF;
    open.ConfigAllowed = 1;
    for (quint16 number = 0; number < 17; ++number)
        run.panel->sendRecord(_MenuDataReadStatusPartition, number, open);
    return true;
}

PartitionWidget *ProgramTest::partitionPage(Program &program, unsigned id)
{
    const PartitionModel *registry = program.coordinator()->partitionModel();
    for (PartitionWidget *page : program.window()->findChildren<PartitionWidget *>()) {
        if (registry && page->partition() == registry->partition(uint8_t(id)))
            return page;
    }
    return nullptr;
}

bool ProgramTest::select(PartitionWidget *page, const Sensor *device)
{
    const QModelIndex tile = page->deviceModel()->indexOf(device);
    if (!tile.isValid())
        return false;
    page->deviceList()->selectionModel()->select(tile, QItemSelectionModel::ClearAndSelect);
    return page->propertiesWidget()->sensor().data() == device;
}

// The installer selects a device of every family on the "All Devices" page,
// reads its rows and renames it: one settings record goes out per edit,
// exactly the held record with the new name.
void ProgramTest::editsEveryDeviceFamilyInItsPropertyTree()
{
    const ScriptedPanel::Devices &held = ScriptedPanel::devices();
    // The clock of the browser's apply delay outlives the program.
    ManualTimerSource timers;
    Run run;
    QVERIFY(start(run, USER_ACCESS_READ_WRITE, 0));
    QVERIFY(logIn(*run.program, QStringLiteral("installer"), QStringLiteral("4711")));
    PartitionModel *registry = run.program->coordinator()->partitionModel();
    QTRY_COMPARE(registry->getSensorList().size(), held.sensors.size());
    // Every device got its tree when it was made, shown or not.
    for (const Sensor::SPtr &device : registry->getSensorList())
        QVERIFY(device->findChild<SensorPropertyTree *>());
    PartitionWidget *page = allDevicesPage(*run.program);
    QVERIFY(page);
    QVERIFY(showDevicesTab(run, page));
    QTRY_VERIFY(std::none_of(held.sensors.keyBegin(), held.sensors.keyEnd(), [registry](quint16 slot) {
        return registry->sensor(uint8_t(slot))->lockedPartition();
    }));
    SensorPropertiesWidget *properties = page->propertiesWidget();
    properties->setTimerSource(&timers);
    TreePropertyBrowser *browser = properties->browser();
    run.panel->clearRequests();

    for (auto it = held.sensors.constBegin(); it != held.sensors.constEnd(); ++it) {
        const uint8_t slot = uint8_t(it.key());
        const Sensor::SPtr device = registry->sensor(slot);
        QVERIFY(device);
        const QString what = QStringLiteral("slot %1, type %2").arg(slot).arg(device->type());
        QVERIFY2(select(page, device.data()), qPrintable(what));
        QVERIFY(!browser->isReadOnly());

        // Every group of the device's tree is shown, and every text and
        // choice reads as the device's records say.
        const SensorProperty &root = SensorPropertyTree::of(device.data())->root();
        QCOMPARE(browser->properties().size(), root.childCount());
        for (const SensorProperty::Node &group : root.children) {
            BrowserProperty *row = properties->row(group->tag);
            QVERIFY2(row && browser->isShown(row), qPrintable(what + QStringLiteral(": ") + group->tag));
            for (const SensorProperty::Node &child : group->children) {
                if (child->type != SensorProperty::PropertyType::String
                    && child->type != SensorProperty::PropertyType::Enum)
                    continue;
                BrowserProperty *shown = properties->row(child->tag);
                QVERIFY2(shown, qPrintable(what + QStringLiteral(": ") + child->tag));
                if (properties->record(shown).get() == child.get() && !child->valueText().isEmpty())
                    QCOMPARE(shown->valueText(), child->valueText());
            }
        }

        // The installer renames the device.
        const QString name = QStringLiteral("Edited %1").arg(slot);
        BrowserProperty *nameRow = properties->row(QStringLiteral("name"));
        QVERIFY2(nameRow->isEnabled() && !device->lockedPartition(), qPrintable(what));
        QVERIFY2(browser->editProperty(nameRow), qPrintable(what));
        auto *line = qobject_cast<QLineEdit *>(browser->editor(nameRow));
        QVERIFY(line);
        line->selectAll();
        QTest::keyClicks(line, name);
        QTest::keyClick(line, Qt::Key_Return);
        QCoreApplication::processEvents();
        s_ExtMemDataSensor expected = device->data();
        expected.crc32Name = Sensor::storeDeviceName(expected.name, name);
        records::sealSettings(expected);
        const int before = run.panel->requestCount(_MenuConfigWriteSensor);
        timers.advance(SensorPropertiesWidget::applyDelayMs - 1);
        QCOMPARE(run.panel->requestCount(_MenuConfigWriteSensor), before);
        timers.advance(1);
        QVERIFY2(run.panel->waitForRequest(_MenuConfigWriteSensor, before + 1), qPrintable(what));
        QList<QByteArray> writes;
        for (const QByteArray &request : run.panel->requests()) {
            const auto header = records::readMessageHeader(request);
            if (header && header->operation == _MenuConfigWriteSensor)
                writes << request;
        }
        QCOMPARE(writes.size(), before + 1);
        QCOMPARE(int(records::readMessageHeader(writes.last())->index), int(slot));
        QVERIFY2(writes.last().mid(3) == bytesOf(expected), qPrintable(what));
    }
    // Nothing but the renames went out.
    QCOMPARE(run.panel->requestCount(_MenuConfigWriteSensor), held.sensors.size());
    QCOMPARE(run.panel->requestCount(_MenuConfigBrovaControl), 0);
}

void ProgramTest::propertiesOfAUserWithoutFullRights_data()
{
    QTest::addColumn<int>("access");
    QTest::addColumn<int>("user");
    QTest::addColumn<QString>("login");
    QTest::newRow("read-only login") << int(USER_ACCESS_READ) << 0 << QStringLiteral("installer");
    QTest::newRow("a user the panel has no record of") << int(USER_ACCESS_READ_WRITE) << 1
                                                       << QStringLiteral("guard");
}

// A user who may not change settings sees every row but no editor opens, no
// button presses and nothing is sent.
void ProgramTest::propertiesOfAUserWithoutFullRights()
{
    QFETCH(int, access);
    QFETCH(int, user);
    QFETCH(QString, login);
    const ScriptedPanel::Devices &held = ScriptedPanel::devices();
    Run run;
    QVERIFY(start(run, userAccessType_t(access), quint8(user)));
    QVERIFY(logIn(*run.program, login, QStringLiteral("4711")));
    PartitionModel *registry = run.program->coordinator()->partitionModel();
    QTRY_COMPARE(registry->getSensorList().size(), held.sensors.size());
    PartitionWidget *page = allDevicesPage(*run.program);
    QVERIFY(page);
    SensorPropertiesWidget *properties = page->propertiesWidget();
    TreePropertyBrowser *browser = properties->browser();
    run.panel->clearRequests();
    for (const Sensor::SPtr &device : registry->getSensorList()) {
        QVERIFY(select(page, device.data()));
        QVERIFY(browser->isReadOnly());
        QVERIFY(!properties->canEdit());
        QVERIFY(!properties->canCommand());
        const std::function<void(const SensorProperty &)> check = [&](const SensorProperty &group) {
            for (const SensorProperty::Node &child : group.children) {
                if (BrowserProperty *row = properties->row(child->tag)) {
                    QVERIFY2(!browser->isEditable(row), qPrintable(child->tag));
                    QVERIFY2(!browser->canPress(row), qPrintable(child->tag));
                }
                check(*child);
            }
        };
        check(SensorPropertyTree::of(device.data())->root());
        // A click on a command and F2 on the name do nothing.
        if (BrowserProperty *route = properties->row(QStringLiteral("setRetranslator"))) {
            QTreeView *view = browser->view();
            QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier,
                              view->visualRect(browser->indexOf(route, 1)).center());
        }
        QVERIFY(!browser->editProperty(properties->row(QStringLiteral("name"))));
    }
    QCoreApplication::processEvents();
    QVERIFY(!QApplication::activeModalWidget());
    for (e_ID_OPER write : {_MenuConfigWriteSensor, _MenuConfigBrovaControl, _MenuConfigSetBrovaCounter,
                            _MenuConfigSetTemvoCounter, _MenuConfigFeskelSendCommandTestMode})
        QCOMPARE(run.panel->requestCount(write), 0);
}

// An installer adds a user on the users page and lets the reader learn a
// key: both reach the panel and come back into the tables; learning ends
// when the panel is unplugged.
void ProgramTest::addsUsersAndLearnsKeys()
{
    Run run;
    QVERIFY(start(run, USER_ACCESS_READ_WRITE));
    QVERIFY(logIn(*run.program, QStringLiteral("installer"), QStringLiteral("4711")));
    MainWindow *window = run.program->window();
    UserModel *users = run.program->coordinator()->userModel();
    QVERIFY(users);
    const int before = users->rowCount();

    auto *usersPage = window->findChild<UsersWidget *>(QStringLiteral("usersWidget"));
    QVERIFY(usersPage);
    auto *add = usersPage->findChild<QPushButton *>(QStringLiteral("pbAddUser"));
    QTRY_VERIFY(add->isEnabled());
    add->click();
    auto *dialog = usersPage->findChild<UserAddDialog *>();
    QVERIFY(dialog);
    ModalAnswerer::ignore(dialog);
    dialog->findChild<QLineEdit *>(QStringLiteral("leUsername"))->setText(QStringLiteral("Night guard"));
    dialog->findChild<QLineEdit *>(QStringLiteral("leLogin"))->setText(QStringLiteral("night"));
    dialog->findChild<QLineEdit *>(QStringLiteral("lePassword"))->setText(QStringLiteral("n1ght"));
    dialog->findChild<QLineEdit *>(QStringLiteral("lePasswordRepeat"))->setText(QStringLiteral("n1ght"));
    dialog->checkData();
    auto *ok = dialog->findChild<QPushButton *>(QStringLiteral("pbOk"));
    QVERIFY(ok->isEnabled());
    ok->click();
    QVERIFY(run.panel->waitForRequest(_MenuConfigWriteUser));
    QTRY_COMPARE(users->rowCount(), before + 1);
    QVERIFY(users->user(QStringLiteral("night")));
    const int id = users->user(QStringLiteral("night"))->id();
    QTRY_VERIFY(run.panel->users().contains(quint16(id)));
    QCOMPARE(QString::fromUtf8(reinterpret_cast<const char *>(run.panel->users().value(quint16(id)).user.userName)),
             QStringLiteral("Night guard"));

    auto *keysPage = window->findChild<IButtonsWidget *>(QStringLiteral("ibuttonsWidget"));
    QVERIFY(keysPage);
    IButtonModel *keys = run.program->coordinator()->ibuttonModel();
    const int keysBefore = keys->rowCount();
    keysPage->findChild<QPushButton *>(QStringLiteral("pbAllowAddNew"))->click();
    QVERIFY(run.panel->waitForRequest(_MenuConfigEnDisManualAddIButton));
    QTRY_VERIFY(run.panel->isLearningKeys());
    QVERIFY(run.panel->touchKey(QStringLiteral("1A2B3C")) >= 0);
    QTRY_COMPARE(keys->rowCount(), keysBefore + 1);
    QVERIFY(keys->isCurrentValueExist(QStringLiteral("1A2B3C")));
    QVERIFY(keysPage->isLearning());
    run.panel->panel()->unplug();
    QTRY_VERIFY(!keysPage->isLearning());
}

// A user without write access: nothing either page offers sends a write.
void ProgramTest::readOnlyUserWritesNoUserOrKey()
{
    Run run;
    QVERIFY(start(run, USER_ACCESS_READ));
    QVERIFY(logIn(*run.program, QStringLiteral("guard"), QStringLiteral("1111")));
    MainWindow *window = run.program->window();
    auto *usersPage = window->findChild<UsersWidget *>(QStringLiteral("usersWidget"));
    auto *keysPage = window->findChild<IButtonsWidget *>(QStringLiteral("ibuttonsWidget"));
    QVERIFY(usersPage && keysPage);
    for (QPushButton *button : usersPage->findChildren<QPushButton *>())
        QVERIFY2(!button->isEnabled(), qPrintable(button->objectName()));
    for (QPushButton *button : keysPage->findChildren<QPushButton *>())
        QVERIFY2(!button->isEnabled(), qPrintable(button->objectName()));
    run.panel->clearRequests();
    usersPage->deleteSelected();
    usersPage->findChild<QPushButton *>(QStringLiteral("pbAddUser"))->click();
    QMetaObject::invokeMethod(keysPage, "allowAddNew", Q_ARG(bool, true));
    QMetaObject::invokeMethod(keysPage, "addIButtonCliked");
    QMetaObject::invokeMethod(keysPage, "deleteSelected");
    QTest::keyClick(keysPage, Qt::Key_Delete);
    QTest::keyClick(usersPage, Qt::Key_Delete);
    QVERIFY(!usersPage->findChild<UserAddDialog *>());
    // A keep-alive sent after these actions has passed them on the link.
    run.program->coordinator()->protocol()->sendToDevice(_SendRequestExtendLogout);
    QVERIFY(run.panel->waitForRequest(_SendRequestExtendLogout));
    for (const e_ID_OPER operation : {_MenuConfigWriteUser, _MenuConfigDelUser, _MenuConfigWriteIButton,
                                      _MenuConfigDelIButton, _MenuConfigEnDisManualAddIButton})
        QCOMPARE(run.panel->requestCount(operation), 0);
}

namespace {

// The data of the last request of an operation the panel received.
QByteArray lastRequest(const ScriptedPanel &panel, e_ID_OPER operation)
{
    QByteArray data;
    for (const QByteArray &request : panel.requests())
        if (!request.isEmpty() && quint8(request.at(0)) == quint8(operation))
            data = request.mid(records::kDataOffset);
    return data;
}

} // namespace

// An installer on the GSM page: switches the module on, enters the APN and
// saves (one record written); changes the PIN of SIM card 1 through the PIN
// window (the record holds the new PIN once the panel confirms it); sends a
// test SMS from the status panel, reported when the panel has answered.
void ProgramTest::gsmPageAndTestSms()
{
    Run run;
    QVERIFY(start(run, USER_ACCESS_READ_WRITE));
    QVERIFY(logIn(*run.program, QStringLiteral("installer"), QStringLiteral("4711")));
    MainWindow *window = run.program->window();
    QTRY_VERIFY(mainTabs(*run.program)->isEnabled());
    auto *page = window->findChild<GSMSettingsWidget *>(QStringLiteral("gsmSettingsWidget"));
    QVERIFY(page && page->isEnabled() && page->settings());
    LogCapture log;

    // The APN.
    run.panel->clearRequests();
    page->findChild<QCheckBox *>(QStringLiteral("cbEnableGSM"))->click();
    auto *apn = page->findChild<QLineEdit *>(QStringLiteral("leSim1APN"));
    QVERIFY(apn->isEnabled());
    QTest::keyClicks(apn, QStringLiteral("internet.example"));
    auto *save = page->findChild<QPushButton *>(QStringLiteral("pbSave"));
    QVERIFY(save->isEnabled());
    save->click();
    QVERIFY(run.panel->waitForRequest(_MenuConfigWriteGSMSettings));
    QCOMPARE(run.panel->requestCount(_MenuConfigWriteGSMSettings), 1);
    s_ExtMemDataGSM written;
    QVERIFY(records::readRecord(lastRequest(*run.panel, _MenuConfigWriteGSMSettings), written, 0));
    QCOMPARE(records::fixedText(written.sett.sim[0].APN), QStringLiteral("internet.example"));
    QVERIFY(s_GSMSettings::enableGsmModule::get(written.sett.flags));
    QVERIFY(records::trailingCrcOk(written));
    QVERIFY(!page->checkChanges());

    // The module reports SIM card 1 in use, protected by a PIN, in its home
    // network (a panel of software 1.x sends the older status layout).
    auto status = zeroed<GSMStatusOld_t>();
    status.flags = GSMStatusOld_t::powerState::set(status.flags, 1);
    status.SimProtectState = CLCK_LOCK;
    status.network = GSM_NET_STAT_HOME_NETWORK;
    run.panel->sendRecord(_MenuDataReadGSMData, 0, status);
    auto *change = page->findChild<QPushButton *>(QStringLiteral("pbSim1ChangePIN"));
    QTRY_VERIFY(change->isEnabled());

    // The PIN change: the panel confirms the command.
    run.panel->respond(_SimControlStatus, [](const QByteArray &request) {
        s_SimcardStatus answer = zeroed<s_SimcardStatus>();
        answer.event = quint8(request.at(records::kDataOffset)) == SIMCARD_PIN_CHANGE
                           ? EVENT_SIMCARD_PIN_CHANGE_SUCCESS
                           : EVENT_SIMCARD_PIN_CHANGE_ERR;
        answer.NumberSIM = e_NumberSIM(request.at(records::kDataOffset + 1));
        return QList<ScriptedPanel::Message>{
            {_SimControlStatus, 0, QByteArray(reinterpret_cast<const char *>(&answer), sizeof answer)}};
    });
    change->click();
    SimPinDialog *pinWindow = page->pinDialog();
    QVERIFY(pinWindow->isVisible());
    QTest::keyClicks(pinWindow->findChild<QLineEdit *>(QStringLiteral("leNewPinCodeSet")), QStringLiteral("24680"));
    QTest::keyClicks(pinWindow->findChild<QLineEdit *>(QStringLiteral("leNewPinCodeRepeat")), QStringLiteral("24680"));
    QVERIFY(pinWindow->findChild<QPushButton *>(QStringLiteral("pbSetNewPin"))->isEnabled());
    pinWindow->findChild<QPushButton *>(QStringLiteral("pbSetNewPin"))->click();
    QVERIFY(run.panel->waitForRequest(_SimControlStatus));
    QTRY_VERIFY(run.panel->requestCount(_MenuConfigWriteGSMSettings) == 2);
    QVERIFY(records::readRecord(lastRequest(*run.panel, _MenuConfigWriteGSMSettings), written, 0));
    QCOMPARE(records::fixedText(written.sett.sim[0].PIN), QStringLiteral("24680"));
    QCOMPARE(records::fixedText(written.sett.sim[0].APN), QStringLiteral("internet.example"));
    QTRY_VERIFY(pinWindow->isVisible());
    QCOMPARE(pinWindow->findChild<QLabel *>(QStringLiteral("lblPinChangeSuccess"))->text(),
             QStringLiteral("PIN-code changed successfully!"));
    pinWindow->findChild<QPushButton *>(QStringLiteral("pbOk"))->click();
    QCOMPARE(page->findChild<QLineEdit *>(QStringLiteral("leSim1PIN"))->text(), QStringLiteral("24680"));

    // The test SMS.
    auto *statusPanel = window->findChild<GSMStatusWidget *>(QStringLiteral("gsmStatusWidget"));
    auto *testSms = statusPanel->findChild<QPushButton *>(QStringLiteral("pbTestSMS"));
    QTRY_VERIFY(testSms->isEnabled());
    testSms->click();
    SendSMSDialog *smsWindow = statusPanel->testSmsDialog();
    QVERIFY(smsWindow && smsWindow->isVisible());
    ModalAnswerer::ignore(smsWindow);
    QTest::keyClicks(smsWindow->findChild<QLineEdit *>(QStringLiteral("lePhoneNumber")), QStringLiteral("89161234567"));
    smsWindow->findChild<QPlainTextEdit *>(QStringLiteral("pteMessage"))->setPlainText(QStringLiteral("Test"));
    ModalAnswerer answerer;
    answerer.answer(QMessageBox::Ok);
    // The panel does not answer a test SMS: the box comes with the request.
    smsWindow->findChild<QPushButton *>(QStringLiteral("pbSend"))->click();
    QCOMPARE(answerer.seenTexts(), QStringList{QStringLiteral("Test SMS has been send.")});
    QVERIFY(run.panel->waitForRequest(_GSMTransmitSMS));
    const QByteArray sms = lastRequest(*run.panel, _GSMTransmitSMS);
    QCOMPARE(sms, QByteArray("79161234567").leftJustified(16, '\0') + QByteArray("Test") + QByteArray(1, '\0'));
    smsWindow->close();

    // No PIN reached the log.
    for (const QString &line : log.lines())
        QVERIFY2(!line.contains(QLatin1String("24680")), qPrintable(line));
}

// The installer opens the settings dialog of the flame detector, switches
// it to short range on its page and saves: one record goes out, the held one
// with that bit changed; the dialog closes.
void ProgramTest::savesADeviceFromItsSettingsDialog()
{
    Run run;
    SensorSettingsWidget *dialog = openDeviceDialog(run, 13);
    QVERIFY(dialog);
    const Sensor::SPtr flame = run.program->coordinator()->partitionModel()->sensor(13);
    QCOMPARE(flame->type(), int(RFDEV_FLAREX_207));
    run.panel->clearRequests();
    QCOMPARE(dialog->findChild<QLabel *>("lblSensorType")->text(), flame->typeName());
    QCOMPARE(dialog->findChild<QLineEdit *>("leName")->text(), QStringLiteral("Flame"));
    auto *range = dialog->findChild<QComboBox *>("cbRange");
    QVERIFY(range && range->isVisible());
    const int shortRange = 1;
    range->setCurrentIndex(shortRange);
    QCOMPARE(run.panel->requestCount(_MenuConfigWriteSensor), 0);

    s_ExtMemDataSensor expected = flame->data();
    using F = s_Quella_Flarex_Settings;
    uint8_t flags = expected.sett.PrivateSettings.Flarex.flags;
    flags = uint8_t(F::DetectionRange::set(flags, shortRange));
    flags = uint8_t((flags & 0x03) | 0x3C);
    expected.sett.PrivateSettings.Flarex.flags = flags;
    // A flame detector has no bell.
    expected.sett.Common.flags = s_SensorCommonSettings::BellEnable::set(expected.sett.Common.flags, 0);
    records::sealSettings(expected);
    QPointer<SensorSettingsWidget> guarded(dialog);
    // The panel sends the stored record back.
    run.panel->respond(_MenuConfigWriteSensor, ScriptedPanel::echoAs(_MenuConfigReadSensor));
    dialog->findChild<QPushButton *>("pbSave")->click();
    QVERIFY(run.panel->waitForRequest(_MenuConfigWriteSensor, 1));
    QList<QByteArray> writes;
    for (const QByteArray &request : run.panel->requests()) {
        const auto header = records::readMessageHeader(request);
        if (header && header->operation == _MenuConfigWriteSensor)
            writes << request;
    }
    QCOMPARE(writes.size(), 1);
    QCOMPARE(int(records::readMessageHeader(writes.first())->index), 13);
    QVERIFY(writes.first().mid(3) == bytesOf(expected));
    QTRY_VERIFY(guarded.isNull());
}

namespace {

// The partition number in each device record the panel received
// (operation 110), with the device's slot.
QList<QPair<int, int>> receivedDeviceWrites(const ScriptedPanel &panel)
{
    QList<QPair<int, int>> writes;
    for (const QByteArray &request : panel.requests()) {
        if (request.size() < 3 || quint8(request.at(0)) != _MenuConfigWriteSensor)
            continue;
        s_ExtMemDataSensor record;
        std::memset(&record, 0, sizeof record);
        const QByteArray payload = request.mid(3);
        std::memcpy(&record, payload.constData(), std::min<std::size_t>(sizeof record, std::size_t(payload.size())));
        writes.append(qMakePair(int(quint8(request.at(1)) | (quint8(request.at(2)) << 8)),
                                int(record.sett.Common.Partition)));
    }
    return writes;
}

QList<int> receivedDeletions(const ScriptedPanel &panel)
{
    QList<int> deleted;
    for (const QByteArray &request : panel.requests()) {
        if (request.size() >= 3 && quint8(request.at(0)) == _MenuConfigDelRFSensor)
            deleted.append(int(quint8(request.at(1)) | (quint8(request.at(2)) << 8)));
    }
    return deleted;
}

} // namespace

// The installer works on the Devices tab: every partition has its page with
// its devices as tiles, a selected tile shows its property tree, a device
// moved by the menu and one dropped on a partition button are written with
// their new partition, and a delete after sorting removes the device the
// installer selected once the panel confirms it.
void ProgramTest::devicesTabMovesAndDeletesDevices()
{
    const ScriptedPanel::Devices &held = ScriptedPanel::devices();
    Run run;
    QVERIFY(start(run, USER_ACCESS_READ_WRITE, 0));
    QVERIFY(logIn(*run.program, QStringLiteral("installer"), QStringLiteral("4711")));
    PartitionModel *registry = run.program->coordinator()->partitionModel();
    QTRY_COMPARE(registry->getSensorList().size(), held.sensors.size());
    PartitionWidget *all = allDevicesPage(*run.program);
    QVERIFY(all);
    QVERIFY(showDevicesTab(run, all));
    QTRY_VERIFY(!registry->partition(1)->sensors().isEmpty()
                && !registry->partition(1)->sensors().first()->lockedPartition());

    // A page for every partition, and the tiles of every device.
    for (unsigned id = 0; id < 17; ++id)
        QVERIFY2(partitionPage(*run.program, id), qPrintable(QString::number(id)));
    QCOMPARE(all->deviceModel()->rowCount(), registry->getSensorCount());
    const Sensor::SPtr first = registry->partition(1)->sensors().first();
    QVERIFY(select(all, first.data()));
    QCOMPARE(all->propertiesWidget()->sensor(), first);

    // Moved by the menu of partition 1's page to partition 2.
    PartitionWidget *one = partitionPage(*run.program, 1);
    one->button()->click();
    QTRY_VERIFY(one->isVisible());
    QVERIFY(one->deviceModel()->rowCount() >= 2);
    const Sensor::SPtr moved = one->deviceModel()->sensor(0u);
    const Sensor::SPtr dropped = one->deviceModel()->sensor(1u);
    const int movedSlot = moved->id();
    const int droppedSlot = dropped->id();
    QVERIFY(select(one, moved.data()));
    QAction *toTwo = nullptr;
    for (QMenu *menu : one->findChildren<QMenu *>())
        for (QAction *action : menu->actions())
            toTwo = action->property("part_id").toUInt() == 2 ? action : toTwo;
    QVERIFY(toTwo);
    run.panel->clearRequests();
    toTwo->trigger();
    QTRY_COMPARE(receivedDeviceWrites(*run.panel), (QList<QPair<int, int>>{{movedSlot, 2}}));

    // Dropped on the button of partition 3.
    PartitionWidget *three = partitionPage(*run.program, 3);
    QVERIFY(select(one, dropped.data()));
    std::unique_ptr<QMimeData> drag(one->deviceModel()->mimeData(one->deviceList()->selectionModel()->selectedIndexes()));
    run.panel->clearRequests();
    QVERIFY(three->button()->acceptDevices(drag.get(), one->deviceList()));
    QTRY_COMPARE(receivedDeviceWrites(*run.panel), (QList<QPair<int, int>>{{droppedSlot, 3}}));

    // Sorted by type, then the selected device deleted; the panel confirms.
    run.panel->respond(_MenuConfigDelRFSensor, [](const QByteArray &request) {
        return QList<ScriptedPanel::Message>{
            {_MenuConfigDelRFSensor, quint16(quint8(request.at(1)) | (quint8(request.at(2)) << 8)), {}}};
    });
    all->button()->click();
    QTRY_VERIFY(all->isVisible());
    SensorItemModel *tiles = all->deviceModel();
    Sensor::SPtr chosen;
    for (int row = tiles->rowCount() - 1; row >= 0 && !chosen; --row) {
        const Sensor::SPtr device = tiles->sensor(unsigned(row));
        if (device->type() != 0 && device->type() != 9 && !device->lockedPartition())
            chosen = device;
    }
    QVERIFY(chosen);
    QVERIFY(select(all, chosen.data()));
    all->findChild<QComboBox *>(QStringLiteral("cbSortType"))->setCurrentIndex(1);
    QCOMPARE(all->deviceList()->selectionModel()->selectedIndexes().size(), 1);
    QCOMPARE(tiles->sensor(all->deviceList()->selectionModel()->selectedIndexes().first()), chosen);
    const int chosenSlot = chosen->id();
    const int before = tiles->rowCount();
    run.panel->clearRequests();
    ModalAnswerer answerer;
    answerer.answer(QMessageBox::Yes);
    all->deleteSelectedSensors();
    QCOMPARE(answerer.seenTexts(), QStringList{QStringLiteral("Are you sure you want to delete 1 dev.?")});
    QTRY_COMPARE(receivedDeletions(*run.panel), QList<int>{chosenSlot});
    QTRY_COMPARE(tiles->rowCount(), before - 1);
    QVERIFY(!tiles->indexOf(chosen).isValid());
    QVERIFY(!registry->sensor(uint8_t(chosenSlot)));
}

bool ProgramTest::showsPicture(const QPixmap &pixmap)
{
    if (pixmap.isNull())
        return false;
    const QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != image.pixel(0, 0))
                return true;
    return false;
}

bool ProgramTest::showsPicture(const QIcon &icon, const QSize &size)
{
    return !icon.isNull() && showsPicture(icon.pixmap(size));
}

int ProgramTest::drawnPixels(const QImage &grab, const QRect &area, const QPoint &background)
{
    const qreal ratio = grab.devicePixelRatio();
    const QRgb base = grab.pixel(background * ratio);
    int drawn = 0;
    const QRect inside = QRect(area.topLeft() * ratio, area.size() * ratio) & grab.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QRgb p = grab.pixel(x, y);
            if (qAbs(qRed(p) - qRed(base)) + qAbs(qGreen(p) - qGreen(base)) + qAbs(qBlue(p) - qBlue(base)) > 120)
                ++drawn;
        }
    }
    return drawn;
}

// Armed, disarmed, alarm, fire and the other partition states, the device
// tiles and the delivery state of each channel each show their picture in
// the tabs an installer looks at.
void ProgramTest::everyStateShowsItsPicture()
{
    Run run;
    run.panel = examplePanel(USER_ACCESS_READ_WRITE);
    run.panel->setSettings(examplePanelSettings() + directionMessages());
    startProgram(run);
    QTRY_VERIFY(run.program->coordinator()->getLoginWidget() && run.program->coordinator()->getLoginWidget()->isVisible());
    QVERIFY(logIn(*run.program, QStringLiteral("installer"), QStringLiteral("4711")));
    MainWindow *window = run.program->window();
    QTabWidget *tabs = mainTabs(*run.program);
    QTRY_VERIFY(tabs->isEnabled());
    PartitionModel *registry = run.program->coordinator()->partitionModel();
    PartitionWidget *all = allDevicesPage(*run.program);
    QVERIFY(all);
    QVERIFY(showDevicesTab(run, all));

    // Partition states as the panel reports them, and the picture of each.
    const QList<QPair<e_p_event, QString>> states{
        {P_EVENT_TAKEON, QStringLiteral(":/images/locked.svg")},
        {P_EVENT_ALARM, QStringLiteral(":/images/alarm.svg")},
        {P_EVENT_NOT_TAKE, QStringLiteral(":/images/not_locked.svg")},
        {P_EVENT_FIRE, QStringLiteral(":/images/fire.svg")},
        {P_EVENT_ENTRY_ALARM, QStringLiteral(":/images/Clock.svg")},
        {P_EVENT_TAKEOFF, QStringLiteral(":/images/unlocked.svg")},
    };
    for (int i = 0; i < states.size(); ++i) {
        s_PartitionStatus status;
        std::memset(&status, 0, sizeof status);
        status.SecurityState = states.at(i).first;
        status.ConfigAllowed = 1;
        run.panel->sendRecord(_MenuDataReadStatusPartition, quint16(i + 1), status);
    }
    const auto reported = [&] {
        for (int i = 0; i < states.size(); ++i)
            if (registry->partition(uint8_t(i + 1))->status() != states.at(i).first)
                return false;
        return true;
    };
    QTRY_VERIFY(reported());
    const auto pictureOf = [&](unsigned id) {
        return id == 0 ? QStringLiteral(":/images/siren.svg") : states.at(int(id) - 1).second;
    };

    // The partition rows of the Devices tab.
    for (unsigned id = 0; id <= unsigned(states.size()); ++id) {
        PartitionWidget *page = partitionPage(*run.program, id);
        QVERIFY(page);
        const QIcon icon = page->button()->icon();
        QVERIFY2(showsPicture(icon, QSize(16, 16)), qPrintable(QString::number(id)));
        QVERIFY2(icon.cacheKey() == resourceIcon(pictureOf(id)).cacheKey(), qPrintable(pictureOf(id)));
    }

    // The lock button of an armed partition's page shows the locked
    // padlock; the page of a disarmed one the open padlock.
    for (unsigned id : {1u, unsigned(states.size())}) {
        PartitionWidget *page = partitionPage(*run.program, id);
        page->button()->click();
        QTRY_VERIFY(page->isVisible());
        auto *lock = page->findChild<QPushButton *>(QStringLiteral("pbLock"));
        QVERIFY(lock);
        QTRY_VERIFY(lock->icon().cacheKey() == resourceIcon(pictureOf(id)).cacheKey());
        QVERIFY(showsPicture(lock->icon(), lock->iconSize()));
        QCOMPARE(lock->icon().pixmap(lock->iconSize()).devicePixelRatio(), lock->devicePixelRatioF());
        const QImage grab = lock->grab().toImage();
        QVERIFY(drawnPixels(grab, lock->rect(), QPoint(lock->width() / 2, 2)) > 0);
    }

    // Every device tile shows its device's picture where the picture goes.
    all->button()->click();
    QTRY_VERIFY(all->isVisible());
    SensorListView *view = all->deviceList();
    QVERIFY(all->deviceModel()->rowCount() > 0);
    const QImage tiles = view->viewport()->grab().toImage();
    const QSize picture = view->iconSize();
    const qreal ratio = view->devicePixelRatioF();
    int shown = 0;
    for (int row = 0; row < all->deviceModel()->rowCount(); ++row) {
        const QModelIndex index = all->deviceModel()->index(row, 0);
        const QIcon icon = index.data(Qt::DecorationRole).value<QIcon>();
        QVERIFY2(showsPicture(icon, picture), qPrintable(QString::number(row)));
        // Drawn for the screen's pixel ratio: sharp on a scaled display.
        QCOMPARE(icon.pixmap(picture).devicePixelRatio(), ratio);
        const QRect tile = view->visualRect(index);
        if (!view->viewport()->rect().contains(tile))
            continue;
        const QRect place(tile.left() + 5, tile.top() + tile.height() / 2 - picture.height() / 2, picture.width(),
                          picture.height());
        const int drawn = drawnPixels(tiles, place, QPoint(tile.left() + 3, tile.top() + tile.height() / 2));
        QVERIFY2(drawn * 20 >= picture.width() * picture.height() * ratio * ratio,
                 qPrintable(QStringLiteral("tile %1: %2 pixels drawn").arg(row).arg(drawn)));
        ++shown;
    }
    QVERIFY(shown > 0);

    // The partition rows of the Status tab.
    tabs->setCurrentIndex(MainWindow::TabStatus);
    int rows = 0;
    for (QWidget *row : window->findChildren<QWidget *>()) {
        if (row->metaObject()->className() != QByteArray("PartitionStatus") || !row->isVisible())
            continue;
        auto *label = row->findChild<QLabel *>(QStringLiteral("lblStatus"));
        const unsigned id = qobject_cast<PartitionStatus *>(row)->partition()->id();
        if (id > unsigned(states.size()))
            continue;
        QVERIFY(label);
        const QPixmap shown = label->pixmap(Qt::ReturnByValue);
        QVERIFY2(showsPicture(shown), qPrintable(QString::number(id)));
        QVERIFY2(shown.cacheKey() == resourcePixmap(pictureOf(id), QSize(16, 16)).cacheKey(), qPrintable(pictureOf(id)));
        ++rows;
    }
    QVERIFY(rows >= states.size());

    // The delivery state of every channel on the Channels tab: direction 1
    // delivers over its main channel now.
    tabs->setCurrentIndex(MainWindow::TabChannels);
    auto *directions = window->findChild<DirectionsWidget *>(QStringLiteral("directionsWidget"));
    QVERIFY(directions);
    QTRY_VERIFY(directions->isVisible());
    const e_channelStatus channelStates[2][3] = {{dirChStatusOK, dirChStatusTimeout, dirChStatusCheck},
                                                 {dirChDisabled, dirChStatusWaitConnection, dirChStatusOK}};
    // In the layout of the panel's firmware version.
    const auto sendStatus = [&](auto sending) {
        for (int d = 0; d < 10; ++d)
            for (int k = 0; k < 3; ++k)
                sending.dir[d].channelStatus[k] = d < 2 ? channelStates[d][k] : dirChDisabled;
        sending.currentDirection = 0;
        sending.currentChannel = 0;
        sending.currentSendingEvent = 0xFFFF;
        run.panel->sendRecord(_MenuDataReadEventSenderStatus, 0, sending);
    };
    if (run.program->coordinator()->isVersion101())
        sendStatus(zeroed<s_EventSenderStatusV101>());
    else
        sendStatus(zeroed<s_EventSenderStatusIsp0>());
    const QString expected[2][3] = {
        {QStringLiteral(":/images/circle_green_all.svg"), QStringLiteral(":/images/circle_red.svg"),
         QStringLiteral(":/images/circle_orange.svg")},
        {QStringLiteral(":/images/circle_gray.svg"), QStringLiteral(":/images/circle_orange.svg"),
         QStringLiteral(":/images/circle_green.svg")}};
    auto *table = directions->findChild<QTableWidget *>(QStringLiteral("twDirections"));
    QVERIFY(table && table->rowCount() >= 2);
    QTRY_VERIFY(table->item(0, 1) && table->item(0, 1)->icon().cacheKey() == resourceIcon(expected[0][0]).cacheKey());
    const QImage channels = table->viewport()->grab().toImage();
    for (int d = 0; d < 2; ++d) {
        for (int k = 0; k < 3; ++k) {
            QTableWidgetItem *cell = table->item(d, k + 1);
            const QString where = QStringLiteral("direction %1, channel %2").arg(d).arg(k);
            QVERIFY2(cell && cell->icon().cacheKey() == resourceIcon(expected[d][k]).cacheKey(), qPrintable(where));
            QVERIFY2(showsPicture(cell->icon(), QSize(16, 16)), qPrintable(where));
            const QRect place = table->visualItemRect(cell);
            QVERIFY2(drawnPixels(channels, place.adjusted(1, 1, -1, -1), place.topLeft() + QPoint(1, 1)) >= 20,
                     qPrintable(where));
        }
    }
}

// The direction editor is made once a panel is found, while the installer
// logs in. A file saved from the panel is viewed; its Channels tab, shown for
// the first time, shows the file's first direction in the editor beside the
// table (made as the direction was loaded, before the tab was shown), as the
// panel's own login showed it, and leaving the tab asks nothing and writes
// nothing into the file.
void ProgramTest::directionOfAViewedFileShowsAsTheTabIsFirstShown()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("panel.cfg"));
    QString panelShown;
    {
        Run run;
        run.panel = examplePanel(USER_ACCESS_READ_WRITE, 0);
        run.panel->setSettings(examplePanelSettings() + directionMessages());
        startProgram(run);
        auto *page = run.program->window()->findChild<DirectionsWidget *>(QStringLiteral("directionsWidget"));
        QTRY_VERIFY(loginShown(*run.program));
        // The editor is made while the installer logs in, not with the
        // first direction the load brings.
        QTRY_VERIFY(page->editorMade());
        QVERIFY(logIn(*run.program, QStringLiteral("installer"), QStringLiteral("4711")));
        QTRY_VERIFY(run.program->coordinator()->isReady());
        QCOMPARE(page->currentDirection(), 0);
        panelShown = page->editor()->currDirectionName();
        ModalAnswerer answerer;
        answerer.answer(QStringLiteral("Apply"));
        QVERIFY(run.program->coordinator()->onSaveSettings(path));
        QCOMPARE(answerer.unexpectedCount(), 0);
    }
    QCOMPARE(panelShown, QStringLiteral("Owner"));
    HidDouble::reset();
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray saved = file.readAll();
    file.close();

    MemoryCredentialStore store;
    const std::unique_ptr<Program> viewing = viewFile(store, path);
    QVERIFY(viewing);
    Program &program = *viewing;
    auto *page = program.window()->findChild<DirectionsWidget *>(QStringLiteral("directionsWidget"));
    ModalAnswerer answerer;
    QTabWidget *tabs = mainTabs(program);
    // Viewing mode shows fewer tabs: the Channels tab is found by its page.
    tabs->setCurrentIndex(tabs->indexOf(program.window()->findChild<QWidget *>(QStringLiteral("tabChannels"))));
    QTRY_VERIFY(page->isVisible());
    QVERIFY(page->editorMade());
    DirectionSettingsWidget *editor = page->editor();
    QVERIFY(editor->isVisible());
    QVERIFY(editor->width() > 0);
    QCOMPARE(page->currentDirection(), 0);
    QCOMPARE(editor->currDirectionName(), panelShown);
    QCOMPARE(editor->leDirName->text(), panelShown);

    tabs->setCurrentIndex(0);
    QTRY_COMPARE(tabs->currentIndex(), 0);
    QCOMPARE(answerer.unexpectedCount(), 0);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), saved);
}

// The installer views the file of a panel without radio devices, renames a
// partition on its page, switches its arming delay on and saves: the file's
// partition list holds the edit, and nothing else of the file changes.
void ProgramTest::partitionSavedInViewingModeReachesTheFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("viewed.cfg"));
    {
        QJsonObject content = readObject(examplePath());
        content.insert(QStringLiteral("Sensors"), QJsonArray());
        content.remove(QStringLiteral("Loop"));
        content.remove(QStringLiteral("Output"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QJsonDocument(content).toJson());
    }
    const QJsonObject before = readObject(path);
    QCOMPARE(before.value(QStringLiteral("Partition")).toArray().at(2).toObject().value(QStringLiteral("name")).toString(),
             QStringLiteral("Partition # 02"));
    MemoryCredentialStore store;
    const std::unique_ptr<Program> viewing = viewFile(store, path);
    QVERIFY(viewing);
    Program &program = *viewing;
    QVERIFY(program.coordinator()->isViewingMode());

    PartitionWidget *page = partitionPage(program, 2);
    QVERIFY(page);
    QTabWidget *tabs = mainTabs(program);
    for (int i = 0; i < tabs->count(); ++i) {
        if (tabs->widget(i)->isAncestorOf(page))
            tabs->setCurrentIndex(i);
    }
    page->button()->click();
    QTRY_VERIFY(page->isVisible());
    auto *name = page->findChild<CustomLineEdit *>(QStringLiteral("leName"));
    auto *save = page->findChild<QPushButton *>(QStringLiteral("pbSave"));
    QVERIFY(name && save);
    QVERIFY(save->isEnabled());
    name->setText(QStringLiteral("Kitchen"));
    page->findChild<QCheckBox *>(QStringLiteral("cbTakeDelay"))->setChecked(true);
    ModalAnswerer answerer;
    save->click();
    QCOMPARE(answerer.unexpectedCount(), 0);

    const QJsonObject after = readObject(path);
    QVERIFY(!after.contains(QStringLiteral("Kitchen")));
    const QJsonObject partition = after.value(QStringLiteral("Partition")).toArray().at(2).toObject();
    QCOMPARE(partition.value(QStringLiteral("name")).toString(), QStringLiteral("Kitchen"));
    QCOMPARE(partition.value(QStringLiteral("TakeDelayEn")).toInt(), 1);
    QCOMPARE(partition.value(QStringLiteral("id")).toInt(), 2);
    // The other partitions and every other section stay as they were.
    QJsonArray expected = before.value(QStringLiteral("Partition")).toArray();
    expected.replace(2, partition);
    QCOMPARE(after.value(QStringLiteral("Partition")).toArray(), expected);
    QCOMPARE(after.keys(), before.keys());
    for (const QString &key : before.keys()) {
        if (key != QStringLiteral("Partition"))
            QVERIFY2(after.value(key) == before.value(key), qPrintable(key));
    }
}

// The installer opens a local output's settings from its property tree:
// the output's own window opens, as a double click on its tile opens it,
// not the window of a radio device.
void ProgramTest::localOutputOpensItsOwnWindowFromItsTree()
{
    Run run;
    QVERIFY(start(run, USER_ACCESS_READ_WRITE, 0));
    QVERIFY(logIn(*run.program, QStringLiteral("installer"), QStringLiteral("4711")));
    PartitionModel *registry = run.program->coordinator()->partitionModel();
    QTRY_VERIFY(registry->getLocalOuts(1));
    const QSharedPointer<LocalOut> out = registry->getLocalOuts(1);
    PartitionWidget *page = allDevicesPage(*run.program);
    QVERIFY(page);
    QVERIFY(showDevicesTab(run, page));
    QTRY_VERIFY(!out->lockedPartition());
    QVERIFY(select(page, out.data()));
    TreePropertyBrowser *browser = page->propertiesWidget()->browser();
    BrowserProperty *configure = page->propertiesWidget()->row(QStringLiteral("output_settings"));
    QVERIFY(configure);
    QVERIFY(browser->canPress(configure));
    browser->setCurrentProperty(configure);
    QTest::keyClick(browser->view(), Qt::Key_Space);
    QTRY_VERIFY(qobject_cast<OutSettingsWidget *>(page->openedSettingsWindow()));
    auto *window = qobject_cast<OutSettingsWidget *>(page->openedSettingsWindow());
    QTRY_VERIFY(window->isVisible());
    QCOMPARE(int(window->outputNumber()), 1);
    QCOMPARE(window->getName(), out->name());
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(&window->record()), int(sizeof(s_ExtMemDataOutput))),
             bytesOf(out->data()));
    for (QWidget *shown : QApplication::topLevelWidgets())
        QVERIFY2(!qobject_cast<SensorSettingsWidget *>(shown) || !shown->isVisible(), "a device window opened");
    window->close();
}

QTEST_MAIN(ProgramTest)
#include "tst_program.moc"

void ProgramTest::showsThePowerStatusOfEachEdition_data()
{
    QTest::addColumn<int>("access");
    QTest::newRow("installer") << int(USER_ACCESS_READ_WRITE);
    QTest::newRow("read-only user") << int(USER_ACCESS_READ);
}

// The panel reports its power supply by itself: the record reaches the page
// of the connected edition, which shows its rows; the device status and the
// serial number fill the edition-0 page. Only reading: nothing is written to
// the panel, whatever the user's rights.
void ProgramTest::showsThePowerStatusOfEachEdition()
{
    QFETCH(int, access);
    Run run;
    QVERIFY(start(run, userAccessType_t(access)));
    QVERIFY(logIn(*run.program, QStringLiteral("installer"), QStringLiteral("4711")));
    QTabWidget *tabs = mainTabs(*run.program);
    QTRY_VERIFY(tabs->isEnabled());
    tabs->setCurrentIndex(MainWindow::TabStatus);
    MainWindow *window = run.program->window();
    Dezizave *coordinator = run.program->coordinator();
    auto *stack = window->findChild<QStackedWidget *>(QStringLiteral("stWPowerStatus"));
    const auto text = [](QWidget *page, const char *label) {
        auto *l = page->findChild<QLabel *>(QLatin1String(label));
        return l ? l->text() : QString();
    };
    QVERIFY(!stack->isHidden());
    run.panel->clearRequests();

    // Edition 0: battery, mains, external supply and the device status.
    auto *page0 = window->findChild<PowerStatusWidgetIsp0 *>();
    QCOMPARE(stack->currentWidget()->findChild<PowerStatusWidgetIsp0 *>(), page0);
    auto isp0 = zeroed<s_SupplyAndChargerIsp0>();
    isp0.BattChargeRate = 87.5f;
    isp0.BatteryVolt = 13.1f;
    isp0.BatteryCurr = 0.045f;
    isp0.GridVoltage = 229.8f;
    isp0.MainSupplyVolt = 13.8f;
    isp0.DeviceTemp = 24.5f;
    isp0.BatteryStatus = BatteryCharging;
    isp0.GridStatus = GridVoltageGood;
    isp0.PowerStatus = ExtPowerDisconnected;
    isp0.MainPowerSource = MainPS_ExtPowerSupply;
    run.panel->sendRecord(_MenuDataReadStatusAdcSupplChrg, 0, isp0);
    QTRY_COMPARE(text(page0, "lblGridVoltage"), QStringLiteral("229.80 V"));
    QCOMPARE(text(page0, "lblBatteryChargeLevel"), QStringLiteral("87%"));
    QCOMPARE(text(page0, "lblBatteryCurrent"), QStringLiteral("45 mA"));
    QCOMPARE(text(page0, "lblBatteryVoltage"), QStringLiteral("13.10 V"));
    QCOMPARE(text(page0, "lblBatteryStatus"), QStringLiteral("Аккумулятор заряжается"));
    QCOMPARE(text(page0, "lblPowerStatus"), QStringLiteral("Внешний источник питания отключен"));
    QCOMPARE(text(page0, "lblPowerVoltage"), QStringLiteral("0.00 V"));
    QCOMPARE(text(page0, "lblMainPowerSource"),
             QStringLiteral("Устройство использует для питания внешний сетевой источник (13.80 V)"));
    QCOMPARE(text(page0, "lblTemperature"), QStringLiteral("24.5 C"));

    auto device = zeroed<s_DeviceStatus>();
    device.flags = 0x11; // case open, Ethernet up
    device.dateLastTimeSyncUTC.Date32 = 0x0024C309; // 2024-03-09
    device.timeLastTimeSyncUTC.Time32 = 0x00120000; // 12:00:00 UTC
    run.panel->sendRecord(_MenuDataReadStatusDevice, 0, device);
    QTRY_COMPARE(text(page0, "lblCaseValue"), QStringLiteral("Opened"));
    QVERIFY(coordinator->deviceSettings());
    const QDateTime synced = QDateTime(QDate(2024, 3, 9), QTime(12, 0), Qt::UTC)
                                 .toOffsetFromUtc(coordinator->deviceSettings()->tzOffset());
    QCOMPARE(text(page0, "lblTimeSync"), synced.toString(QStringLiteral("dd.MM.yyyy   hh:mm:ss")));
    QCOMPARE(text(page0, "lblEthernetConnectionStatus"), QStringLiteral("Connected"));
    QCOMPARE(text(page0, "lblCloudServerStatus"), QStringLiteral("Unconnected"));
    coordinator->setThreeBytesMacAddress(0x123456);
    QCOMPARE(text(page0, "lblSerialNumber"), QStringLiteral("81193046"));

    // A connected panel is taken as edition 0; the other two editions come
    // with their limits. Their records reach their own pages.
    coordinator->session()->compatProxy().setType(isp2, 0, 256, 0x0104);
    window->onInitWidget();
    auto *page1 = window->findChild<PowerStatusWidgetIsp1 *>();
    QCOMPARE(stack->currentWidget()->findChild<PowerStatusWidgetIsp1 *>(), page1);
    auto isp1 = zeroed<s_SupplyAndChargerIsp1>();
    isp1.BattVoltUnbalance = 1.25f;
    isp1.ExtBattVolt = 12.4f;
    isp1.ExtPowerVolt = 11.9f;
    isp1.DeviceTemp = -3.5f;
    isp1.BatteryStatus = BatteryGood;
    isp1.ExtBattStatus = ExtBattVoltageGood;
    isp1.ExtPowerStatus = static_cast<e_Power_event>(30); // above every code
    isp1.MainPowerSource = MainPS_ExtBattery;
    isp1.MainSupplyVolt = 12.3f;
    run.panel->sendRecord(_MenuDataReadStatusAdcSupplChrg, 0, isp1);
    QTRY_COMPARE(text(page1, "lblExternalBatteryVoltage"), QStringLiteral("12.40 V"));
    QCOMPARE(text(page1, "lblBatteryUnbalance"), QStringLiteral("1.3%"));
    QCOMPARE(text(page1, "lblExternalBatteryStatus"), QStringLiteral("Внешняя батарея в норме"));
    QCOMPARE(text(page1, "lblExternalPowerStatus"), QStringLiteral("Внешний источник питания отключен"));
    QCOMPARE(text(page1, "lblExternalPowerVoltage"), QStringLiteral("0.00 V"));
    QCOMPARE(text(page1, "lblMainPowerSource"),
             QStringLiteral("Устройство использует для питания внешнюю аккумуляторную батарею (12.30 V)"));
    QCOMPARE(text(page1, "lblTemperature"), QStringLiteral("-3.5 C"));
    QCOMPARE(text(page1, "lblTimeSync"), QStringLiteral("---"));
    // The edition-0 page took nothing of it.
    QCOMPARE(text(page0, "lblGridVoltage"), QStringLiteral("229.80 V"));

    coordinator->session()->compatProxy().setType(LTE, 0, 256, 0x0104);
    window->onInitWidget();
    auto *page2 = window->findChild<PowerStatusWidgetIsp2 *>();
    QCOMPARE(stack->currentWidget()->findChild<PowerStatusWidgetIsp2 *>(), page2);
    auto isp2rec = zeroed<s_SupplyAndChargerIsp2>();
    isp2rec.BattVoltUnbalance = 3.7f;
    isp2rec.cell[0] = s_BatteryCell{6.4f, 0.012f, 90.f};
    isp2rec.cell[1] = s_BatteryCell{6.2f, 0.018f, 70.f};
    isp2rec.MainSupplyVolt = 5.1f;
    isp2rec.DeviceTemp = 31.f;
    isp2rec.BatteryStatus = BatteryBalancing;
    isp2rec.PowerStatus = ExtPowerVoltageHigh;
    isp2rec.MainPowerSource = MainPS_USBPower;
    isp2rec.dateLastTimeSyncUTC = device.dateLastTimeSyncUTC;
    isp2rec.timeLastTimeSyncUTC = device.timeLastTimeSyncUTC;
    run.panel->sendRecord(_MenuDataReadStatusAdcSupplChrg, 0, isp2rec);
    QTRY_COMPARE(text(page2, "lblHighBatteryVoltage"), QStringLiteral("6.40 V"));
    QCOMPARE(text(page2, "lblLowBatteryChargeLvl"), QStringLiteral("70 %"));
    QCOMPARE(text(page2, "lblHighBatteryInternalResistance"), QStringLiteral("12 mOhm"));
    QCOMPARE(text(page2, "lblBatteryUnbalance"), QStringLiteral("3%"));
    QCOMPARE(text(page2, "lblBatteryStatus"), QStringLiteral("Аккумулятор балансируется"));
    QCOMPARE(text(page2, "lblPowerStatus"),
             QStringLiteral("Слишком высокое напряжение внешнего источника питания"));
    QCOMPARE(text(page2, "lblPowerVoltage"), QStringLiteral("5.10 V"));
    QCOMPARE(text(page2, "lblTemperature"), QStringLiteral("31 C"));
    QCOMPARE(text(page2, "lblTimeSync"), synced.toString(QStringLiteral("dd.MM.yyyy   hh:mm:ss")));
    QCOMPARE(text(page1, "lblExternalBatteryVoltage"), QStringLiteral("12.40 V"));

    // Showing the values wrote nothing: the link only kept the login alive
    // and read the firmware headers, and the output group names (and their
    // states) that the end of the load asks for, which a busy machine
    // delivers after the requests were cleared.
    const QSet<int> reads{_SendRequestExtendLogout, _MenuConfigReadFwHeader, _MenuConfigReadOutGroup,
                          _MenuConfigReadOutGroupStatus};
    for (const QByteArray &request : run.panel->requests())
        QVERIFY2(reads.contains(quint8(request.at(0))), qPrintable(QString::number(quint8(request.at(0)))));
}

// The object page's minimum take delay is announced in the main window's
// status bar, not on the page.
void ProgramTest::minimumTakeDelayInTheStatusBar()
{
    Run run;
    QVERIFY(start(run, USER_ACCESS_READ_WRITE));
    QVERIFY(logIn(*run.program, QStringLiteral("installer"), QStringLiteral("4711")));
    QTRY_VERIFY(mainTabs(*run.program)->isEnabled());
    MainWindow *window = run.program->window();
    auto *page = window->findChild<QWidget *>(QStringLiteral("objectSettingsWidget"));
    auto *takeDelay = page->findChild<QSpinBox *>(QStringLiteral("sbTakeDelay"));
    run.program->coordinator()->objectSettings()->setMinimumTakeDelay(120);
    QCOMPARE(window->statusBar()->currentMessage(), QStringLiteral("Minimum take delay updated: 120 sec"));
    QCOMPARE(takeDelay->minimum(), 120);
    for (const QLabel *label : page->findChildren<QLabel *>())
        QVERIFY2(!label->text().contains(QStringLiteral("Minimum")), qPrintable(label->objectName()));
}

// Save in a device's settings dialog as the panel is unplugged: the record
// never reaches it, and the installer is told so instead of the dialog
// closing as after a success.
void ProgramTest::deviceSaveCutByAnUnplug()
{
    Run run;
    QPointer<SensorSettingsWidget> dialog = openDeviceDialog(run, 13);
    QVERIFY(dialog);
    dialog->findChild<QLineEdit *>("leName")->setText(QStringLiteral("Boiler room"));

    run.panel->unplugAt(_MenuConfigWriteSensor);
    ModalAnswerer::ignore(dialog);
    ModalAnswerer answerer;
    answerer.answer(QMessageBox::Ok);
    dialog->findChild<QPushButton *>("pbSave")->click();
    QTRY_VERIFY(!run.panel->panel()->isPlugged());
    const QString told = QStringLiteral("The panel was disconnected before it confirmed the settings of 14. Boiler room");
    QTRY_VERIFY2(!answerer.seenTexts().filter(told).isEmpty(), qPrintable(answerer.seenTexts().join('|')));
    QTRY_VERIFY(dialog.isNull());
    QCOMPARE(run.panel->requestCount(_MenuConfigWriteSensor), 0);
}

// Read all on the journal tab as the panel is unplugged: the read stops and
// says that the panel went, not that it was slow.
void ProgramTest::journalReadCutByAnUnplug()
{
    Run run;
    const scriptedJournal::Journal journal = scriptedJournal::exampleJournal(40, 3);
    QVERIFY(startWithJournal(run, journal));
    auto *page = run.program->window()->findChild<JournalWidget *>(QStringLiteral("journalWidget"));
    auto *readAll = page->findChild<QPushButton *>(QStringLiteral("pbReadAll"));
    Journal *model = run.program->coordinator()->getJournal();
    QTRY_COMPARE(model->rowCount(), journal.events);
    QTRY_VERIFY(readAll->isEnabled());

    run.panel->unplugAt(_FullJournalReadFromIndexStart);
    ModalAnswerer answerer;
    answerer.answer(QMessageBox::Ok);
    readAll->click();
    QTRY_VERIFY(!run.panel->panel()->isPlugged());
    const QString told = QStringLiteral("The panel was disconnected during the journal read; the read was stopped.");
    QTRY_VERIFY2(answerer.seenTexts().contains(told), qPrintable(answerer.seenTexts().join('|')));
    QVERIFY(!model->isLoading());
    QVERIFY(answerer.seenTexts().filter(QStringLiteral("did not answer")).isEmpty());
}

// The panel is unplugged in the middle of a main firmware upload, after its
// flash block was erased: the page says the upload was cut, keeps its notes
// and the file, and once the panel is back offers the image again, ticked;
// Update writes it whole.
void ProgramTest::firmwareUploadCutByAnUnplug()
{
    ManualTimerSource clock;
    Run run;
    run.panel = examplePanel(USER_ACCESS_READ_WRITE);
    setFirmwarePartHeaders(*run.panel);
    OnlineUpdateWidget *page = openUpdateTab(run, &clock);
    QVERIFY(page);
    auto *masters = qobject_cast<QStandardItemModel *>(page->findChild<QTableView *>("tvMasters")->model());
    QTRY_COMPARE(masters->rowCount(), 6);

    // 11,000 bytes of image: 184 reports, the first progress at 100 (54 %).
    TestContainers::Recipe recipe = TestContainers::of(8, 0x0102, 0x0107);
    recipe.bytes = 11000;
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("core 1.07.xova")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(TestContainers::text(recipe));
    file.close();
    page->setOpenFilesDialog([&](QWidget *, const QString &, const QString &, const QString &) {
        return QStringList{file.fileName()};
    });
    // The login dialog comes back with the panel; the test fills it in.
    ModalAnswerer::ignore(run.program->coordinator()->getLoginWidget());
    ModalAnswerer answerer;
    page->findChild<QPushButton *>(QStringLiteral("pbOpen"))->click();
    masters->item(0, 0)->setCheckState(Qt::Checked); // "Core"
    run.panel->clearRequests();
    run.panel->unplugAt(_Write_Firmware, 120);
    auto *update = page->findChild<QPushButton *>(QStringLiteral("pbUpdate"));
    update->click();

    auto *status = page->findChild<QLabel *>(QStringLiteral("lblStatus"));
    auto *notes = page->findChild<QTextEdit *>(QStringLiteral("teNotify"));
    const QString cut = QStringLiteral("The upload of core 1.07.xova was cut at 54 %: the panel was disconnected.");
    QTRY_VERIFY2(status->text().startsWith(cut), qPrintable(status->text()));
    // Settings free again (a partition record read before the cut) leave the
    // report where it stands.
    run.program->coordinator()->setLockSettings(false);
    QVERIFY2(status->text().startsWith(cut), qPrintable(status->text()));
    QVERIFY(notes->toPlainText().contains(cut));
    QVERIFY(notes->toPlainText().contains(QStringLiteral("Will be updated: Core")));
    QCOMPARE(run.panel->requestCount(_EraseExtFlashFwBlock), 1);
    QVERIFY(run.panel->writtenImages().isEmpty());
    auto *list = qobject_cast<QStandardItemModel *>(page->findChild<QListView *>("lvFirmwares")->model());
    QCOMPARE(list->rowCount(), 1);

    // Back, logged in, the firmware parts read again: offered again.
    run.panel->panel()->plugBackIn();
    QTRY_VERIFY(loginShown(*run.program));
    QVERIFY(logIn(*run.program, QStringLiteral("installer"), QStringLiteral("4711")));
    QTRY_COMPARE(status->text(),
                 QStringLiteral("The panel is back: the cut update is offered again. Press Update to write it."));
    QVERIFY(notes->toPlainText().contains(cut));
    QCOMPARE(list->rowCount(), 1);
    QCOMPARE(masters->item(0, 1)->text(), QStringLiteral("Core"));
    QCOMPARE(masters->item(0, 0)->checkState(), Qt::Checked);
    QVERIFY(update->isEnabled());

    update->click();
    QTRY_COMPARE(status->text(), QStringLiteral("Update complete"));
    const QList<ScriptedPanel::WrittenImage> images = run.panel->writtenImages();
    QCOMPARE(images.size(), 1);
    QCOMPARE(images.first().writeId, quint16(WrNewFwInExtMem));
    QCOMPARE(images.first().payload, TestContainers::make(recipe)->getRawData());
    QCOMPARE(answerer.unexpectedCount(), 0);
}

// An output's settings window has no parent; closing the main window closes
// it too, so that no window keeps the program running.
void ProgramTest::everyWindowClosesWithTheMainWindow()
{
    Run run;
    QVERIFY(start(run, USER_ACCESS_READ_WRITE, 0));
    QVERIFY(logIn(*run.program, QStringLiteral("installer"), QStringLiteral("4711")));
    PartitionModel *registry = run.program->coordinator()->partitionModel();
    QTRY_VERIFY(registry->getLocalOuts(0));
    const QSharedPointer<LocalOut> out = registry->getLocalOuts(0);
    PartitionWidget *page = nullptr;
    for (PartitionWidget *candidate : run.program->window()->findChildren<PartitionWidget *>())
        if (!page && candidate->deviceModel() && candidate->deviceModel()->indexOf(out.data()).isValid())
            page = candidate;
    QVERIFY(page);
    QVERIFY(showDevicesTab(run, page));
    QTRY_VERIFY(!out->lockedPartition());
    page->sensorDoubleClicked(page->deviceModel()->indexOf(out.data()));
    QPointer<QWidget> window = page->openedSettingsWindow();
    QVERIFY(window && !window->parent());
    QTRY_VERIFY(window->isVisible());

    // Closed from the Status tab: no page has anything to ask.
    mainTabs(*run.program)->setCurrentIndex(MainWindow::TabStatus);
    QVERIFY(run.program->window()->close());
    QVERIFY(!window || !window->isVisible());
    for (QWidget *w : QApplication::topLevelWidgets())
        QVERIFY2(!w->isVisible(), w->metaObject()->className());
}
bool ProgramTest::reachTab(QTabWidget *tabs, int index)
{
    QTabBar *bar = tabs->tabBar();
    auto *left = bar->findChild<QToolButton *>(QStringLiteral("ScrollLeftButton"));
    auto *right = bar->findChild<QToolButton *>(QStringLiteral("ScrollRightButton"));
    // The part of the bar the scroll buttons leave to the tabs.
    const auto shown = [&] {
        QRect area = bar->rect();
        for (QToolButton *arrow : {left, right}) {
            if (arrow && arrow->isVisible())
                area.setRight(qMin(area.right(), arrow->geometry().left() - 1));
        }
        return area;
    };
    for (int step = 0; step < 2 * bar->count() && !shown().contains(bar->tabRect(index)); ++step) {
        QToolButton *arrow = bar->tabRect(index).left() < shown().left() ? left : right;
        if (!arrow || !arrow->isVisible() || !arrow->isEnabled())
            return false;
        arrow->click();
    }
    if (!shown().contains(bar->tabRect(index)))
        return false;
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
    return tabs->currentIndex() == index;
}

QString ProgramTest::unreachable(QWidget *window, QWidget *button)
{
    const auto text = [](const QRect &r) {
        return QStringLiteral("%1x%2+%3+%4").arg(r.width()).arg(r.height()).arg(r.x()).arg(r.y());
    };
    // Squeezed below the size that shows its caption whole.
    const QSize needed = button->minimumSizeHint();
    if (button->width() < needed.width() || button->height() < needed.height())
        return QStringLiteral("squeezed to %1, needs %2x%3")
            .arg(text(button->geometry()))
            .arg(needed.width())
            .arg(needed.height());
    QList<QScrollArea *> areas;
    for (QWidget *w = button->parentWidget(); w && w != window; w = w->parentWidget()) {
        if (auto *area = qobject_cast<QScrollArea *>(w))
            areas.append(area);
    }
    if (areas.size() > 1)
        return QStringLiteral("inside %1 nested scroll areas").arg(areas.size());
    if (!areas.isEmpty())
        areas.first()->ensureWidgetVisible(button, 0, 0);
    QCoreApplication::processEvents();
    // The button's rectangle, clipped by each widget around it up to the
    // window.
    const QRect whole(button->mapTo(window, QPoint(0, 0)), button->size());
    QRect seen = whole;
    for (QWidget *w = button->parentWidget(); w; w = w->parentWidget()) {
        seen &= QRect(w == window ? QPoint(0, 0) : w->mapTo(window, QPoint(0, 0)), w->size());
        if (w == window)
            break;
    }
    if (seen == whole)
        return QString();
    return QStringLiteral("%1 of %2 in sight").arg(text(seen), text(whole));
}

QList<QPushButton *> ProgramTest::pageButtons(QWidget *window, QWidget *page)
{
    QList<QPushButton *> buttons;
    const QList<QPushButton *> all = page->findChildren<QPushButton *>();
    for (QPushButton *button : all) {
        if (!button->isVisibleTo(window))
            continue;
        bool inView = false;
        for (QWidget *w = button->parentWidget(); w && w != page; w = w->parentWidget())
            inView = inView || qobject_cast<QAbstractItemView *>(w);
        if (!inView)
            buttons.append(button);
    }
    return buttons;
}

// An installer's laptop: the window at its first size and as small as a
// 1920 x 1080 screen at a display scale of 2 leaves it. Every tab can be
// reached on the tab bar, and every push button of every tab and settings
// page can be seen whole, at most after the page's one scroll area scrolled
// to it.
void ProgramTest::everyControlIsReachableInSmallWindows_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("translated");
    QTest::newRow("1024 x 650, the first size") << QSize(1024, 650) << false;
    QTest::newRow("960 x 540, 1920 x 1080 at scale 2") << QSize(960, 540) << false;
    QTest::newRow("960 x 540, in Russian") << QSize(960, 540) << true;
    // 1366 x 768 at a scale of 1.5 leaves 910 x 512, less the desktop's
    // panel and the title bar.
    QTest::newRow("900 x 450, 1366 x 768 at scale 1.5, in Russian") << QSize(900, 450) << true;
}

void ProgramTest::everyControlIsReachableInSmallWindows()
{
    QFETCH(QSize, size);
    QFETCH(bool, translated);
    Run run;
    run.translated = translated;
    QVERIFY(start(run, USER_ACCESS_READ_WRITE));
    QVERIFY(logIn(*run.program, QStringLiteral("installer"), QStringLiteral("4711")));
    MainWindow *window = run.program->window();
    QTabWidget *tabs = mainTabs(*run.program);
    QTRY_VERIFY(tabs->isEnabled());
    // With the developer features' tab as well.
    window->hideDebugTab(false);
    window->showNormal();
    window->resize(size);
    // A page that asked for more would keep the window larger.
    QTRY_COMPARE(window->size(), size);

    auto *settingsList = window->findChild<QListWidget *>(QStringLiteral("settingsList"));
    auto *settingsPages = window->findChild<QStackedWidget *>(QStringLiteral("swSettings"));
    const auto checkButtons = [&](const QString &where, QWidget *page) {
        QCoreApplication::processEvents();
        const QList<QPushButton *> buttons = pageButtons(window, page);
        QStringList faults;
        for (QPushButton *button : buttons) {
            const QString why = unreachable(window, button);
            if (!why.isEmpty())
                faults << QStringLiteral("%1, %2 \"%3\": %4").arg(where, button->objectName(), button->text(), why);
        }
        return faults.join(QStringLiteral("; "));
    };
    int settingsPagesSeen = 0;
    // The Settings tab last: leaving it asks about the pages' unsaved edits.
    QWidget *settingsTab = window->findChild<QWidget *>(QStringLiteral("tabSettings"));
    QWidget *debugTab = window->findChild<QWidget *>(QStringLiteral("tabDebug"));
    QList<QWidget *> order;
    for (int index = 0; index < tabs->count(); ++index) {
        if (tabs->widget(index) != settingsTab)
            order.append(tabs->widget(index));
    }
    order.append(settingsTab);
    QVERIFY(order.contains(debugTab));
    for (QWidget *page : qAsConst(order)) {
        // The panel's software version, whenever it comes, hides the
        // developer's tab again.
        if (page == debugTab)
            window->hideDebugTab(false);
        const int index = tabs->indexOf(page);
        const QString tab = tabs->tabText(index);
        QVERIFY2(reachTab(tabs, index), qPrintable(tab));
        if (page == settingsTab) {
            // Each page of the list, shown as its row shows it.
            for (int row = 0; row < settingsList->count(); ++row) {
                if (settingsList->item(row)->isHidden())
                    continue;
                auto *settingsPage = settingsList->item(row)->data(Qt::UserRole).value<QWidget *>();
                settingsPages->setCurrentWidget(settingsPage);
                QVERIFY2(!pageButtons(window, settingsPage).isEmpty(), qPrintable(settingsPage->objectName()));
                const QString fault = checkButtons(settingsPage->objectName(), settingsPage);
                QVERIFY2(fault.isEmpty(), qPrintable(fault));
                ++settingsPagesSeen;
            }
            continue;
        }
        if (page == window->findChild<QWidget *>(QStringLiteral("tabPartitions"))) {
            // A device picked: its property tree stands beside the tiles,
            // its captions whole.
            PartitionWidget *devices = allDevicesPage(*run.program);
            const QList<Sensor::SPtr> list = run.program->coordinator()->partitionModel()->getSensorList();
            QVERIFY(!list.isEmpty());
            QVERIFY(select(devices, list.first().get()));
            QTreeView *tree = devices->findChild<TreePropertyBrowser *>()->view();
            QTRY_VERIFY(tree->isVisible() && tree->model()->rowCount() > 0);
            const int needed = static_cast<const QAbstractItemView *>(tree)->sizeHintForColumn(0);
            QVERIFY2(tree->columnWidth(0) >= needed,
                     qPrintable(QStringLiteral("captions need %1, have %2").arg(needed).arg(tree->columnWidth(0))));
            // The values keep room beside them; the tree scrolls sideways.
            QVERIFY2(tree->columnWidth(1) >= SensorPropertiesWidget::minimumValueWidth,
                     qPrintable(QString::number(tree->columnWidth(1))));
        }
        if (page == debugTab) {
            // Each of the developer's inner tabs, picked on its own bar.
            auto *inner = window->findChild<QTabWidget *>(QStringLiteral("tabWidget"));
            for (int innerIndex = 0; innerIndex < inner->count(); ++innerIndex) {
                QVERIFY2(reachTab(inner, innerIndex), qPrintable(inner->tabText(innerIndex)));
                const QString fault = checkButtons(tab + QLatin1Char('/') + inner->tabText(innerIndex),
                                                   inner->widget(innerIndex));
                QVERIFY2(fault.isEmpty(), qPrintable(fault));
            }
        }
        const QString fault = checkButtons(tab, page);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }
    QVERIFY(settingsPagesSeen >= 8);
}

// The only panel plugged in cannot be opened: the start-up question says it
// was found and why it cannot be opened, points a user without access to the
// udev rule of the README, and still offers viewing mode; the status bar says
// the same. A question asked before the panel was plugged in changes its text.
void ProgramTest::startupQuestionNamesAPanelThatCannotBeOpened_data()
{
    QTest::addColumn<QString>("openError");
    QTest::addColumn<bool>("pluggedInWhileAsked");
    QTest::addColumn<bool>("accessDenied");
    QTest::addColumn<QStringList>("told");
    QTest::addColumn<QStringList>("notTold");

    const QString denied = QStringLiteral("Failed to open a device with path '/dev/hidraw3': Permission denied");
    const QString busy = QStringLiteral("Failed to open a device with path '/dev/hidraw3': Device or resource busy");
    const QString found = QStringLiteral("The device 5C0001 was found but cannot be opened: ");
    const QString offer = QStringLiteral("Do you want to open file?");
    const QString absent = QStringLiteral("No devices were detected");
    const QString rule = QStringLiteral("The udev rule described in the README");
    QTest::newRow("no access") << denied << false << true
                               << QStringList{found + denied + QLatin1Char('.'), rule, offer} << QStringList{absent};
    QTest::newRow("no access, plugged in while asked")
        << denied << true << true << QStringList{found + denied + QLatin1Char('.'), rule, offer}
        << QStringList{absent};
    QTest::newRow("busy") << busy << false << false << QStringList{found + busy + QLatin1Char('.'), offer}
                          << QStringList{absent, QStringLiteral("udev"), QStringLiteral("README")};
    QTest::newRow("no panel") << QString() << false << false << QStringList{absent, offer}
                              << QStringList{QStringLiteral("was found")};
}

void ProgramTest::startupQuestionNamesAPanelThatCannotBeOpened()
{
    QFETCH(QString, openError);
    QFETCH(bool, pluggedInWhileAsked);
    QFETCH(bool, accessDenied);
    QFETCH(QStringList, told);
    QFETCH(QStringList, notTold);
    // The window's clock outlives the program.
    ManualTimerSource clock;
    Run run;
    const auto plugIn = [&] {
        run.panel = examplePanel(USER_ACCESS_READ_WRITE);
        run.panel->panel()->setOpenError(openError);
    };
    if (!openError.isEmpty() && !pluggedInWhileAsked)
        plugIn();
    startProgram(run, &clock);
    QStatusBar *bar = run.program->window()->statusBar();
    const QString failure = QStringLiteral("The device 5C0001 was found but cannot be opened: ") + openError;
    if (run.panel)
        QTRY_VERIFY2(bar->currentMessage().startsWith(failure), qPrintable(bar->currentMessage()));

    ModalAnswerer answerer;
    QString asked;
    answerer.answer([&](QWidget *w) {
        auto *box = qobject_cast<QMessageBox *>(w);
        if (!box) {
            w->close();
            return;
        }
        if (pluggedInWhileAsked) {
            asked = box->text();
            plugIn();
            // A text left unchanged fails the checks below.
            static_cast<void>(QTest::qWaitFor([&] { return box->text() != asked; }, 5000));
        }
        asked = box->text();
        box->button(QMessageBox::Yes)->click();
    });
    // Yes opens the file dialog of viewing mode; the user cancels it.
    answerer.answer([](QWidget *w) { w->close(); });
    clock.advance(1000);

    for (const QString &part : qAsConst(told))
        QVERIFY2(asked.contains(part), qPrintable(asked));
    for (const QString &part : qAsConst(notTold))
        QVERIFY2(!asked.contains(part), qPrintable(asked));
    QCOMPARE(answerer.seenTexts().size(), 2);
    QCOMPARE(answerer.seenTexts().last(), QStringLiteral("Please select settings file"));
    if (run.panel) {
        // The status bar tells it too, and where the rule is for a user
        // without access.
        QVERIFY2(bar->currentMessage().startsWith(failure), qPrintable(bar->currentMessage()));
        QCOMPARE(bar->currentMessage().contains(QStringLiteral("The udev rule in the README")), accessDenied);
    }
}

// The installer widens the device property tree by dragging the handle
// beside it: the tree of every other partition page and of the next run is
// as wide.
void ProgramTest::propertyTreeKeepsTheWidthItWasGiven()
{
    Run run;
    QVERIFY(start(run, USER_ACCESS_READ_WRITE));
    QVERIFY(logIn(*run.program, QStringLiteral("installer"), QStringLiteral("4711")));
    run.program->window()->showNormal();
    run.program->window()->resize(1366, 740);
    PartitionModel *registry = run.program->coordinator()->partitionModel();
    PartitionWidget *all = allDevicesPage(*run.program);
    QVERIFY(showDevicesTab(run, all));
    QTRY_VERIFY(!registry->partition(1)->sensors().isEmpty());
    QVERIFY(select(all, registry->partition(1)->sensors().first().data()));
    QWidget *tree = all->propertiesWidget();
    // Wide enough for captions and values at first: both read whole.
    QTRY_VERIFY2(tree->isVisible() && tree->width() >= PartitionWidget::defaultPropertiesWidth,
                 qPrintable(QString::number(tree->width())));
    QTreeView *rows = all->propertiesWidget()->browser()->view();
    QTRY_VERIFY(rows->model()->rowCount() > 0);
    const auto *items = static_cast<const QAbstractItemView *>(rows);
    QTRY_VERIFY2(rows->columnWidth(0) >= items->sizeHintForColumn(0),
                 qPrintable(QStringLiteral("captions need %1, have %2")
                                .arg(items->sizeHintForColumn(0))
                                .arg(rows->columnWidth(0))));
    const int values = qMin(items->sizeHintForColumn(1), int(SensorPropertiesWidget::preferredValueWidth));
    QTRY_VERIFY2(rows->columnWidth(1) >= values,
                 qPrintable(QStringLiteral("values need %1, have %2").arg(values).arg(rows->columnWidth(1))));
    const int before = tree->width();

    auto *splitter = qobject_cast<QSplitter *>(tree->parentWidget());
    QVERIFY(splitter);
    QSplitterHandle *handle = splitter->handle(1);
    const QPoint grip = handle->rect().center();
    QTest::mousePress(handle, Qt::LeftButton, {}, grip);
    QMouseEvent move(QEvent::MouseMove, grip - QPoint(100, 0), handle->mapToGlobal(grip - QPoint(100, 0)),
                     Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(handle, &move);
    QTest::mouseRelease(handle, Qt::LeftButton, {}, grip - QPoint(100, 0));
    QTRY_COMPARE(tree->width(), before + 100);

    // Another page shows its tree as wide.
    PartitionWidget *one = partitionPage(*run.program, 1);
    one->button()->click();
    QTRY_VERIFY(one->isVisible());
    QVERIFY(select(one, registry->partition(1)->sensors().first().data()));
    QTRY_COMPARE(one->propertiesWidget()->width(), before + 100);
    // So does the next run's.
    QCOMPARE(QSettings(QStringLiteral("Varnholt"), QStringLiteral("Morvane"))
                 .value(QLatin1String(PartitionWidget::propertiesWidthKey))
                 .toInt(),
             before + 100);
}
