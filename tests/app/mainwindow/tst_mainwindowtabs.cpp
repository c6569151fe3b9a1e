// Tab states by rights and mode, tab widths, hidden pages, the edition
// adaptation, the settings page list and the partition list.
#include "mainwindowfixture.h"

#include "directionsettingswidget.h"
#include "directionswidget.h"
#include "logger.h"
#include "partitionmodel.h"
#include "partitionwidget.h"
#include "testmain.h"

#include <QAction>
#include <QComboBox>
#include <QSignalSpy>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

class MainWindowTabsTest : public QObject
{
    Q_OBJECT

    // The program's logger, for the whole run (the main window logs through it).
    Logger m_logger;

private slots:
    void initTestCase() { MainWindowFixture::isolateSettings(m_settingsDir); }
    void init() { MainWindowFixture::clearSettings(); }

    void tabsAfterLoading_data();
    void tabsAfterLoading();
    void disablingTheTabsShowsNoOtherPage();
    void removingTheDebugTabPaintsThePageShownOnce();
    void pagesStyledOnceWhenMade();
    void channelsTabMakesItsEditorAsFirstShown();
    void bootloaderMode();
    void tabWidths_data();
    void tabWidths();
    void viewingModeAndDeveloperTab();
    void followsTheCoordinator();
    void journalTabNotAddedTwice();
    void editionAdaptation_data();
    void editionAdaptation();
    void settingsRows_data();
    void settingsRows();
    void partitionList();

private:
    QTemporaryDir m_settingsDir;
};

using Tabs = QList<int>;

void MainWindowTabsTest::tabsAfterLoading_data()
{
    QTest::addColumn<int>("access");
    QTest::addColumn<bool>("viewing");
    QTest::addColumn<Tabs>("enabled");
    QTest::addColumn<bool>("restart");
    QTest::addColumn<bool>("settingsActions");

    const Tabs all{0, 1, 2, 3, 4, 5, 6, 7, 8};
    QTest::newRow("read-write user") << int(USER_ACCESS_READ_WRITE) << false << all << true << true;
    QTest::newRow("read-only user") << int(USER_ACCESS_READ) << false << Tabs{0, 1} << false << false;
    // A file has no panel to restart.
    QTest::newRow("viewing mode") << int(USER_ACCESS_READ) << true << all << false << false;
}

void MainWindowTabsTest::tabsAfterLoading()
{
    QFETCH(int, access);
    QFETCH(bool, viewing);
    MainWindowFixture f;
    f.coordinator()->access = access;
    f.coordinator()->setViewing(viewing, QStringLiteral("panel.cfg"));

    f.window()->connected();
    QVERIFY(f.tabs()->isEnabled());
    f.window()->loadingStarted();
    QCOMPARE(f.enabledTabs(), Tabs());
    f.window()->loadingFinished();

    QTEST(f.enabledTabs(), "enabled");
    QTEST(f.child<QAction>("actionRestart")->isEnabled(), "restart");
    QTEST(f.child<QAction>("actionResetToDefault")->isEnabled(), "restart");
    QTEST(f.child<QAction>("actionLoadSettings")->isEnabled(), "settingsActions");
    QTEST(f.child<QAction>("actionSaveSettings")->isEnabled(), "settingsActions");
}

// Counts the times the pages of a tab widget are shown.
class PageShowCounter : public QObject
{
public:
    explicit PageShowCounter(QTabWidget *tabs)
    {
        for (int i = 0; i < tabs->count(); ++i)
            tabs->widget(i)->installEventFilter(this);
    }
    QStringList shown;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show)
            shown << watched->objectName();
        return false;
    }
};

// At every login and whenever the interface is locked all tabs are
// disabled; the status page stays in front and no other page is shown on
// the way (each would be polished and laid out, and some pages do work when
// they are first shown).
void MainWindowTabsTest::disablingTheTabsShowsNoOtherPage()
{
    MainWindowFixture f;
    f.coordinator()->access = USER_ACCESS_READ_WRITE;
    f.window()->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.window()));
    for (const char *step : {"loading", "locking"}) {
        f.window()->connected();
        f.window()->loadingFinished();
        QCOMPARE(f.enabledTabs(), (Tabs{0, 1, 2, 3, 4, 5, 6, 7, 8}));
        QCOMPARE(f.tabs()->currentIndex(), int(MainWindow::TabStatus));
        PageShowCounter pages(f.tabs());
        QSignalSpy changes(f.tabs(), &QTabWidget::currentChanged);
        if (qstrcmp(step, "loading") == 0)
            f.window()->loadingStarted();
        else
            f.window()->lockInterface();
        QCOMPARE(f.enabledTabs(), Tabs());
        QCOMPARE(f.tabs()->currentIndex(), int(MainWindow::TabStatus));
        QVERIFY2(pages.shown.isEmpty(),
                 qPrintable(QLatin1String(step) + QStringLiteral(": ") + pages.shown.join(QLatin1Char(' '))));
        QCOMPARE(changes.count(), 0);
    }
}

// The firmware header of every login takes the Debug tab away while the
// status page is on screen. The tab widget repaints the page shown whole at
// each layout request it handles, and the removal asks for layouts in turns:
// the page is painted once for it all the same.
void MainWindowTabsTest::removingTheDebugTabPaintsThePageShownOnce()
{
    MainWindowFixture f;
    f.window()->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.window()));
    QWidget *debug = f.child("tabDebug");
    QVERIFY(f.tabs()->indexOf(debug) > 0);
    QWidget *status = f.tabs()->widget(MainWindow::TabStatus);
    QTRY_VERIFY(status->isVisible());

    struct PaintCounter : QObject
    {
        int paints = 0;
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::Paint)
                ++paints;
            return false;
        }
    } counter;
    status->installEventFilter(&counter);
    // The window's first paints are over once it stays unpainted a while.
    for (int tries = 0; tries < 100; ++tries) {
        counter.paints = 0;
        QTest::qWait(20);
        if (counter.paints == 0)
            break;
    }
    QCOMPARE(counter.paints, 0);
    f.window()->hideDebugTab(true);
    QCOMPARE(f.tabs()->indexOf(debug), -1);
    QTRY_VERIFY(counter.paints > 0);
    QTest::qWait(30); // room for a second paint, were one due
    QCOMPARE(counter.paints, 1);
    QCOMPARE(f.tabs()->currentWidget(), status);
}

// The pages are made where the window keeps them: a page moved under the
// styled window after it was built is styled anew with all its children,
// and every combo box among them then makes its popup list, which no page
// needs before its list is opened. The channel page (the direction editor
// in a scroll area, its three channel editors in a tab widget) has many.
void MainWindowTabsTest::pagesStyledOnceWhenMade()
{
    MainWindowFixture f;
    QStringList withPopup;
    // The direction editor is not made with the window, but as the tab is
    // first shown (or a direction is loaded): made here as then.
    auto *directions = f.child<DirectionsWidget>("directionsWidget");
    QVERIFY(!directions->editorMade());
    directions->editor();
    const auto boxes = f.child("tabChannels")->findChildren<QComboBox *>();
    QVERIFY(boxes.size() > 10);
    for (const QComboBox *box : boxes) {
        for (const QObject *child : box->children()) {
            if (qstrcmp(child->metaObject()->className(), "QComboBoxPrivateContainer") == 0)
                withPopup << box->objectName();
        }
    }
    QVERIFY2(withPopup.isEmpty(), qPrintable(withPopup.join(QLatin1Char(' '))));
}

// The Channels tab, shown for the first time, makes the direction editor and
// lays it out beside the direction table as an editor made with the window
// is laid out.
void MainWindowTabsTest::channelsTabMakesItsEditorAsFirstShown()
{
    // The editor's, the table's and the page's places once the tab is shown.
    const auto shownPlaces = [](bool madeFirst, bool *madeBeforeTheTab) {
        MainWindowFixture f;
        auto *directions = f.child<DirectionsWidget>("directionsWidget");
        if (madeFirst)
            directions->editor();
        f.window()->show();
        *madeBeforeTheTab = directions->editorMade();
        f.tabs()->setCurrentIndex(MainWindow::TabChannels);
        QList<QRect> places;
        if (!QTest::qWaitFor([&] { return directions->isVisible() && directions->editorMade(); }))
            return places;
        QCoreApplication::processEvents();
        DirectionSettingsWidget *editor = directions->editor();
        places << editor->geometry() << f.child("twDirections")->geometry() << directions->geometry();
        return places;
    };
    bool made = false;
    const QList<QRect> first = shownPlaces(true, &made);
    QVERIFY(made);
    const QList<QRect> late = shownPlaces(false, &made);
    QVERIFY(!made);
    QCOMPARE(late.size(), 3);
    QCOMPARE(late, first);
    // Beside the table, not over it.
    QVERIFY(late.at(0).left() > late.at(1).right());
}

void MainWindowTabsTest::bootloaderMode()
{
    MainWindowFixture f;
    f.window()->connected();
    f.window()->loadingFinished();

    f.window()->setBootloaderMode(true);
    QVERIFY(f.window()->isBootloaderMode());
    QCOMPARE(f.tabs()->currentIndex(), int(MainWindow::TabUpdate));
    QCOMPARE(f.enabledTabs(), (Tabs{1, 7, 8}));
    for (const char *name : {"actionLoadSettings", "actionSaveSettings", "actionRestart", "actionResetToDefault"})
        QVERIFY2(!f.child<QAction>(name)->isEnabled(), name);

    // Neither the end of a load nor the settings actions undo it.
    f.window()->manageTabs();
    f.window()->enableSettingsActions(true);
    QCOMPARE(f.enabledTabs(), (Tabs{1, 7, 8}));
    QVERIFY(!f.child<QAction>("actionLoadSettings")->isEnabled());

    // Leaving bootloader mode changes nothing by itself.
    f.window()->setBootloaderMode(false);
    QCOMPARE(f.enabledTabs(), (Tabs{1, 7, 8}));
}

void MainWindowTabsTest::tabWidths_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("minWidth");
    QTest::addColumn<int>("points");

    QTest::newRow("900 px") << 900 << 127 << 12;
    QTest::newRow("1160 px: 126 raised to 127") << 1160 << 127 << 12;
    QTest::newRow("1161 px: 127") << 1161 << 127 << 12;
    QTest::newRow("1300 px") << 1300 << 142 << 12;
    QTest::newRow("1458 px: 160, still 12 pt") << 1458 << 160 << 12;
    QTest::newRow("1467 px: 161, 16 pt") << 1467 << 161 << 16;
    QTest::newRow("1600 px") << 1600 << 175 << 16;
}

void MainWindowTabsTest::tabWidths()
{
    QFETCH(int, width);
    QFETCH(int, minWidth);
    QFETCH(int, points);
    MainWindowFixture f;
    f.tabs()->resize(width, 400);
    f.window()->resizeTabs();

    const QString style = f.tabs()->tabBar()->styleSheet();
    QVERIFY2(style.contains(QStringLiteral("min-width: %1px;").arg(minWidth)), qPrintable(style));
    QVERIFY2(style.contains(QStringLiteral("font: %1pt \"Segoe UI Light\";").arg(points)), qPrintable(style));
    // The rule reaches the tabs of the main tab bar.
    f.tabs()->tabBar()->ensurePolished();
    QVERIFY(f.tabs()->tabBar()->tabRect(0).width() >= minWidth);
    // The same widths again leave the tab bar's style sheet alone.
    StyleChangeCounter polished(f.tabs()->tabBar());
    f.window()->resizeTabs();
    QCOMPARE(polished.count, 0);
}

void MainWindowTabsTest::viewingModeAndDeveloperTab()
{
    MainWindowFixture f;
    f.coordinator()->setViewing(true, QStringLiteral("/tmp/site/panel.cfg"));
    f.window()->updateSettingsItems();
    QListWidget *list = f.settingsList();
    QListWidgetItem *debugRow = list->item(list->count() - 1);
    QCOMPARE(debugRow->data(Qt::AccessibleTextRole).toString(), QStringLiteral("settingsItemDebug"));
    QVERIFY(debugRow->isHidden());

    // Viewing mode removes from the highest position down.
    f.window()->hideDebugTab(true);
    f.window()->hideUpdateTab(true);
    f.window()->hideJournalTab(true);
    f.window()->unlockTabs();
    const QStringList viewing{"Status", "Devices", "Channels", "Users", "IButtons", "Settings"};
    QCOMPARE(f.tabCaptions(), viewing);
    QCOMPARE(f.enabledTabs(), (Tabs{0, 1, 2, 3, 4, 5}));

    f.window()->hideDebugTab(false);
    QCOMPARE(f.tabCaptions(), viewing + QStringList{"Debug"});
    QVERIFY(f.tabs()->isTabEnabled(6));
    QVERIFY(!debugRow->isHidden());

    f.window()->hideDebugTab(false);
    QCOMPARE(f.tabs()->count(), 7);

    f.window()->hideDebugTab(true);
    QCOMPARE(f.tabCaptions(), viewing);
    QVERIFY(debugRow->isHidden());

    // Leaving viewing mode: Journal, then Update.
    f.window()->hideJournalTab(false);
    f.window()->hideUpdateTab(false);
    QCOMPARE(f.tabCaptions(), (QStringList{"Status", "Journal", "Devices", "Channels", "Users", "IButtons",
                                           "Settings", "Update"}));
}

// The window follows the coordinator's state: switching viewing mode takes
// the Journal and Update tabs away and brings them back, a shown file leaves
// the viewing tabs unlocked, and the bootloader bit of the device status is
// the window's bootloader mode.
void MainWindowTabsTest::followsTheCoordinator()
{
    MainWindowFixture f;
    const QStringList before = f.tabCaptions();
    QVERIFY(before.contains(QStringLiteral("Journal")));
    QVERIFY(before.contains(QStringLiteral("Update")));
    f.coordinator()->toViewingMode(true);
    QVERIFY(f.coordinator()->isViewingMode());
    QVERIFY(!f.tabCaptions().contains(QStringLiteral("Journal")));
    QVERIFY(!f.tabCaptions().contains(QStringLiteral("Update")));
    f.coordinator()->toViewingMode(false);
    QCOMPARE(f.tabCaptions(), before);

    emit f.coordinator()->configurationShown();
    QCOMPARE(f.tabCaptions(), (QStringList{"Status", "Devices", "Channels", "Users", "IButtons", "Settings"}));
    QCOMPARE(f.enabledTabs(), (Tabs{0, 1, 2, 3, 4, 5}));

    QVERIFY(!f.window()->isBootloaderMode());
    emit f.coordinator()->bootloaderModeReported(true);
    QVERIFY(f.window()->isBootloaderMode());
}

void MainWindowTabsTest::journalTabNotAddedTwice()
{
    MainWindowFixture f;
    f.window()->hideJournalTab(false);
    QCOMPARE(f.tabs()->count(), 9);

    f.window()->hideJournalTab(true);
    QCOMPARE(f.tabs()->count(), 8);
    QCOMPARE(f.tabs()->tabText(1), QStringLiteral("Devices"));
    // Removing again leaves the Devices tab alone.
    f.window()->hideJournalTab(true);
    QCOMPARE(f.tabs()->tabText(1), QStringLiteral("Devices"));

    f.window()->hideJournalTab(false);
    f.window()->hideJournalTab(false);
    QCOMPARE(f.tabs()->count(), 9);
    QCOMPARE(f.tabs()->tabText(1), QStringLiteral("Journal"));
    QCOMPARE(f.tabs()->widget(1), f.child("journalWidget"));
}

void MainWindowTabsTest::editionAdaptation_data()
{
    QTest::addColumn<int>("edition");
    QTest::addColumn<QStringList>("innerTabs");
    QTest::addColumn<QString>("powerPage");

    const QStringList full{"Debug journal", "Realtime view", "Console", "Logs"};
    QTest::newRow("isp0") << int(isp0) << full << "page_isp0";
    QTest::newRow("isp2") << int(isp2) << QStringList{"Debug journal", "Console", "Logs"} << "page_isp1";
    QTest::newRow("LTE") << int(LTE) << full << "page_isp2";
}

void MainWindowTabsTest::editionAdaptation()
{
    QFETCH(int, edition);
    QFETCH(QStringList, innerTabs);
    QFETCH(QString, powerPage);
    MainWindowFixture f;
    auto *inner = f.child<QTabWidget>("tabWidget");
    auto *power = f.child<QStackedWidget>("stWPowerStatus");
    auto innerCaptions = [inner] {
        QStringList captions;
        for (int i = 0; i < inner->count(); ++i)
            captions.append(inner->tabText(i));
        return captions;
    };

    // A first panel of the other kind, so that every row shows a change.
    f.coordinator()->setEdition(edition == isp2 ? isp0 : isp2, 0x0104);
    f.window()->onInitWidget();
    f.coordinator()->setEdition(KestrinIsp(edition), 0x0104);
    f.window()->onInitWidget();
    QCOMPARE(innerCaptions(), innerTabs);
    QCOMPARE(power->currentWidget()->objectName(), powerPage);
    QVERIFY(!power->isHidden());
    // The Debug tools tab goes away with every new edition.
    QCOMPARE(f.tabs()->count(), 8);

    // A file without an edition hides the power status; a panel shows it again.
    f.coordinator()->setEdition(isp_none, 0x0104);
    f.window()->onInitWidget();
    QVERIFY(power->isHidden());
    f.coordinator()->setEdition(KestrinIsp(edition), 0x0104);
    f.window()->onInitWidget();
    QVERIFY(!power->isHidden());
}

void MainWindowTabsTest::settingsRows_data()
{
    QTest::addColumn<int>("edition");
    QTest::addColumn<int>("software");
    QTest::addColumn<bool>("viewing");
    QTest::addColumn<QStringList>("rows");

    const QStringList old{"settingsItemObject", "settingsItemTime", "settingsItemDevice", "settingsItemLight",
                          "settingsItemSound", "settingsItemEthernet", "settingsItemRadio", "settingsItemGSM",
                          "settingsItemDebug"};
    QStringList current = old;
    current.insert(3, QStringLiteral("settingsItemIButtons"));
    current.insert(9, QStringLiteral("settingsItemOutputGroups"));
    QStringList viewed = old;
    viewed.insert(8, QStringLiteral("settingsItemOutputGroups"));
    QStringList noEdition = current;
    noEdition.removeAll(QStringLiteral("settingsItemEthernet"));

    QTest::newRow("software 1.1") << int(isp0) << 0x0101 << false << old;
    QTest::newRow("software 1.4") << int(isp0) << 0x0104 << false << current;
    QTest::newRow("software 1.1, viewing") << int(isp0) << 0x0101 << true << viewed;
    QTest::newRow("no edition, no Ethernet") << int(isp_none) << 0x0104 << false << noEdition;
}

void MainWindowTabsTest::settingsRows()
{
    QFETCH(int, edition);
    QFETCH(int, software);
    QFETCH(bool, viewing);
    MainWindowFixture f;
    f.coordinator()->setEdition(KestrinIsp(edition), software);
    f.coordinator()->setViewing(viewing, QStringLiteral("a.cfg"));
    f.window()->updateSettingsItems();

    QListWidget *list = f.settingsList();
    QStringList rows;
    for (int row = 0; row < list->count(); ++row) {
        const QString name = list->item(row)->data(Qt::AccessibleTextRole).toString();
        rows.append(name);
        QVERIFY(list->item(row)->data(Qt::UserRole).value<QWidget *>());
        // An icon whose resource is missing is not null but draws nothing.
        QVERIFY2(!list->item(row)->icon().pixmap(16, 16).isNull(), qPrintable(name));
        QCOMPARE(list->item(row)->isHidden(), row == list->count() - 1);
    }
    QTEST(rows, "rows");
    QCOMPARE(list->currentRow(), 0);
    QCOMPARE(f.child<QStackedWidget>("swSettings")->currentWidget(), f.child("objectSettingsWidget"));
    // Building the list sends nothing.
    QCOMPARE(f.coordinator()->sentOperations, QList<int>());
}

void MainWindowTabsTest::partitionList()
{
    MainWindowFixture f;
    f.coordinator()->setEdition(isp0, 0x0104);
    const int partitions = int(f.coordinator()->compatProxy().maxPartitions());
    QVERIFY(partitions > 2);
    PartitionModel model(f.coordinator()->session(), nullptr);
    f.window()->unlockTabs();
    f.tabs()->setCurrentIndex(MainWindow::TabPartitions);
    f.window()->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.window()));
    auto *list = f.child<QListWidget>("lwPartitions");
    auto *frame = f.child("frmPartitionWidgets");

    f.window()->setPartitionModel(&model);
    f.window()->setPartitionModel(&model);
    const QList<PartitionWidget *> pages = frame->findChildren<PartitionWidget *>(QString(), Qt::FindDirectChildrenOnly);
    QCOMPARE(list->count(), partitions + 1);
    QCOMPARE(pages.size(), partitions + 1);

    auto buttonOf = [list](int row) { return qobject_cast<QPushButton *>(list->itemWidget(list->item(row))); };
    QVERIFY(buttonOf(0)->isChecked());
    QCOMPARE(buttonOf(0)->focusPolicy(), Qt::NoFocus);
    auto visiblePages = [&pages] {
        int visible = 0;
        for (PartitionWidget *page : pages)
            visible += page->isVisibleTo(page->parentWidget()) ? 1 : 0;
        return visible;
    };
    QCOMPARE(visiblePages(), 1);

    // Pressing the All devices button sends nothing; a partition button one
    // request that keeps the login alive.
    QTest::mouseClick(buttonOf(0), Qt::LeftButton);
    QCOMPARE(f.coordinator()->sentCount(_SendRequestExtendLogout), 0);
    QTest::mouseClick(buttonOf(2), Qt::LeftButton);
    QCOMPARE(f.coordinator()->sentCount(_SendRequestExtendLogout), 1);
    QVERIFY(buttonOf(2)->isChecked());
    QVERIFY(!buttonOf(0)->isChecked());
    QCOMPARE(visiblePages(), 1);
    QVERIFY(pages.at(2)->isVisibleTo(frame));

    // The shown page follows connected(): All devices again.
    f.window()->connected();
    QVERIFY(buttonOf(0)->isChecked());
    QVERIFY(pages.at(0)->isVisibleTo(frame));
}

MORVANE_TEST_MAIN(MainWindowTabsTest)

#include "tst_mainwindowtabs.moc"
