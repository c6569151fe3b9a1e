// Controls with a rule of their own: the guarded combo box list, the GSM
// status panel's test SMS button, the GSM page's leave guard, the update
// page's buttons and the journal page's read-all command.

#include "combobox.h"
#include "gsmsettings.h"
#include "gsmsettingswidget.h"
#include "gsmstatuswidget.h"
#include "journal.h"
#include "journalwidget.h"
#include "manualtimersource.h"
#include "onlineupdatewidget.h"
#include "pagesfixture.h"
#include "testmain.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QStringListModel>
#include <QTableView>
#include <QTest>
#include <QTreeView>

// Tests that depend on delays put a ManualTimerSource into the control and move its clock with
// advance(), so they wait for no real time. Login, connection and loading are played by emitting
// the signals of the coordinator or the journal by hand.
class TestControls : public QObject
{
    Q_OBJECT
private slots:
    void comboBoxCloseGuard_data();
    void comboBoxCloseGuard();
    void comboBoxItemClick();

    void testSmsButton_data();
    void testSmsButton();
    void testSmsButtonNeedsWriteAccessAndNetwork();
    void gsmStatusRequestedOnceAfterLoading();

    void gsmBlockChanges_data();
    void gsmBlockChanges();
    void gsmPanelTextsDoNotBlock();
    void gsmSaveWritesTheRecord();

    void updatePageBlocking();
    void updatePageClear();

    void journalReadAllButton();
};

// The two middle rows sit on either side of the limit: at 249 ms the list stays open, and at
// exactly 250 ms it closes.
void TestControls::comboBoxCloseGuard_data()
{
    QTest::addColumn<int>("afterMs");
    QTest::addColumn<bool>("closes");
    QTest::newRow("100 ms: kept open") << 100 << false;
    QTest::newRow("249 ms: kept open") << 249 << false;
    QTest::newRow("250 ms: closed") << 250 << true;
    QTest::newRow("300 ms: closed") << 300 << true;
}

void TestControls::comboBoxCloseGuard()
{
    QFETCH(int, afterMs);
    QFETCH(bool, closes);
    ManualTimerSource timers;
    ComboBox box;
    // Set before the list is opened, so that its age is measured on the manual clock.
    box.setTimerSource(&timers);
    box.addItems({QStringLiteral("one"), QStringLiteral("two")});
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    QSignalSpy hidden(&box, &ComboBox::popupHidden);
    QSignalSpy shown(&box, &ComboBox::popupShown);

    // A close request before the list was ever opened is ignored as well.
    box.hidePopup();
    // Advancing by 0 lets calls that are already due run without moving the clock. Without it, a
    // count of 0 could just mean that the announcement was still pending.
    timers.advance(0);
    QCOMPARE(hidden.count(), 0);

    box.showPopup();
    QCOMPARE(shown.count(), 1);
    QVERIFY(box.view()->isVisible());
    timers.advance(afterMs);
    box.hidePopup();
    // The list closes at once and the signal follows on the next pass, so visibility is checked
    // before and after advance(0).
    QCOMPARE(box.view()->isVisible(), !closes);
    QCOMPARE(hidden.count(), 0); // announced on the next pass only
    timers.advance(0);
    QCOMPARE(hidden.count(), closes ? 1 : 0);
    // Checked again after the pass: a refused close request must not take effect late.
    QCOMPARE(box.view()->isVisible(), !closes);
}

void TestControls::comboBoxItemClick()
{
    ComboBox box;
    QSignalSpy clicked(&box, &ComboBox::clicked);
    box.addItems({QStringLiteral("one")});
    // Emitting the view's own signal stands in for a mouse click, so the box need not be shown.
    emit box.view()->clicked(box.view()->model()->index(0, 0));
    QCOMPARE(clicked.count(), 1);
}

namespace {

// set() returns the new flags instead of changing them in place, hence the assignment. All other
// fields stay zero.
GSMStatus_t moduleStatus(bool powered, e_NumberSIM active)
{
    auto status = zeroed<GSMStatus_t>();
    status.flags = GSMStatus_t::powerState::set(status.flags, powered ? 1 : 0);
    status.currentMasterSimCard = active;
    return status;
}

} // namespace

// The button needs a status record, a powered module and the flag together. Each refused row lacks
// one of them; in the last row powered has no effect, because no status is sent.
void TestControls::testSmsButton_data()
{
    QTest::addColumn<bool>("statusSeen");
    QTest::addColumn<bool>("powered");
    QTest::addColumn<bool>("flag");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("on, allowed") << true << true << true << true;
    QTest::newRow("on, not allowed") << true << true << false << false;
    QTest::newRow("off, allowed") << true << false << true << false;
    QTest::newRow("no status yet, allowed") << false << false << true << false;
}

void TestControls::testSmsButton()
{
    QFETCH(bool, statusSeen);
    QFETCH(bool, powered);
    QFETCH(bool, flag);
    QFETCH(bool, enabled);
    PanelFixture panel;
    GSMStatusWidget page;
    if (statusSeen)
        page.gsmStatus(moduleStatus(powered, GSM_SIM2));
    page.setEnableTestSMSButton(flag);
    QCOMPARE(page.findChild<QPushButton *>(QStringLiteral("pbTestSMS"))->isEnabled(), enabled);
}

void TestControls::testSmsButtonNeedsWriteAccessAndNetwork()
{
    PanelFixture panel;
    GSMStatusWidget page;
    auto *button = page.findChild<QPushButton *>(QStringLiteral("pbTestSMS"));
    // The fixture starts with write access, so it is lowered before the first status arrives.
    panel.coordinator.setLoginAccess(USER_ACCESS_READ);
    page.gsmStatus(moduleStatus(true, GSM_SIM1));
    QVERIFY(!button->isEnabled());

    panel.coordinator.setLoginAccess(USER_ACCESS_READ_WRITE);
    // The same status is sent again, so only the access level differs between the two checks.
    page.gsmStatus(moduleStatus(true, GSM_SIM1));
    QVERIFY(button->isEnabled());

    // An older module still searching for its network cannot send.
    auto old = zeroed<GSMStatusOld_t>();
    old.flags = GSMStatusOld_t::powerState::set(old.flags, 1);
    old.network = GSM_NET_STAT_SEARCH_NETWORK;
    page.gsmStatusOld(old);
    QVERIFY(!button->isEnabled());
    // The record stays powered and only the network state changes, so that state alone decides.
    // Roaming counts as being on a network.
    old.network = GSM_NET_STAT_ROAMING;
    page.gsmStatusOld(old);
    QVERIFY(button->isEnabled());
}

void TestControls::gsmStatusRequestedOnceAfterLoading()
{
    PanelFixture panel;
    ManualTimerSource timers;
    GSMStatusWidget page;
    // The source must be in place before ready() is emitted, since that signal starts the delay.
    page.setTimerSource(&timers);
    emit panel.coordinator.ready();
    // Checks both sides of the delay: no request one millisecond early, one request when it is
    // reached. The further minute shows that the request is not repeated.
    timers.advance(GSMStatusWidget::statusRequestDelayMs - 1);
    QCOMPARE(panel.count(_MenuDataReadGSMData), 0);
    timers.advance(1);
    QCOMPARE(panel.count(_MenuDataReadGSMData), 1);
    timers.advance(60000);
    QCOMPARE(panel.count(_MenuDataReadGSMData), 1);

    // The page follows the protocol's status records from then on.
    emit panel.protocol.gsmStatus(moduleStatus(true, GSM_SIM2));
    // The button stays off until a status has been seen, so finding it enabled proves that the
    // record emitted above reached the page.
    page.setEnableTestSMSButton(true);
    QVERIFY(page.findChild<QPushButton *>(QStringLiteral("pbTestSMS"))->isEnabled());
}

// Leaving is blocked only for a writer with an invalid entry. Readers and viewers cannot save, so
// the page does not hold them.
void TestControls::gsmBlockChanges_data()
{
    QTest::addColumn<bool>("viewing");
    QTest::addColumn<int>("access");
    QTest::addColumn<bool>("invalidEntry");
    QTest::addColumn<bool>("blocked");
    QTest::newRow("writer, entries valid") << false << int(USER_ACCESS_READ_WRITE) << false << false;
    QTest::newRow("writer, save refused") << false << int(USER_ACCESS_READ_WRITE) << true << true;
    QTest::newRow("reader") << false << int(USER_ACCESS_READ) << false << false;
    QTest::newRow("viewing a file") << true << int(USER_ACCESS_READ) << false << false;
}

void TestControls::gsmBlockChanges()
{
    QFETCH(bool, viewing);
    QFETCH(int, access);
    QFETCH(bool, invalidEntry);
    QFETCH(bool, blocked);
    PanelFixture panel;
    panel.session()->setViewingMode(viewing);
    panel.coordinator.setLoginAccess(access);
    GSMSettingsWidget page;
    // The login signal makes the page decide whether saving is allowed, so access and viewing mode
    // are set before it.
    emit panel.coordinator.loginSuccessful();
    auto *save = page.findChild<QPushButton *>(QStringLiteral("pbSave"));
    // Only the two writer rows expect the button on at this point; the invalid entry is made
    // afterwards.
    QCOMPARE(save->isEnabled(), access == USER_ACCESS_READ_WRITE && !viewing);
    if (invalidEntry) {
        // A two-digit PIN of the SIM card in use cannot be saved.
        page.findChild<QCheckBox *>(QStringLiteral("cbEnableGSM"))->setChecked(true);
        page.findChild<QLineEdit *>(QStringLiteral("leSim1PIN"))->setText(QStringLiteral("12"));
        // Confirms that the entry really was refused before blockChanges() is asked about it.
        QVERIFY(!save->isEnabled());
    }
    QCOMPARE(page.blockChanges(), blocked);
}

// Invalid texts the panel holds do not keep the user on the page while
// they are left as they are; once the user changes anything, they do.
void TestControls::gsmPanelTextsDoNotBlock()
{
    PanelFixture panel;
    GSMSettings settings(panel.session());
    // The values go into the settings object before the page is bound, so they reach the page as
    // loaded data and not as typing by the user.
    settings.enable(true);
    settings.setSim1Apn(QStringLiteral("..internet"));
    settings.setSim1Pin(QStringLiteral("12"));
    GSMSettingsWidget page;
    page.setSettings(&settings);
    emit panel.coordinator.loginSuccessful();
    page.settingsUpdated();
    // The invalid text is shown exactly as held, not emptied or corrected.
    QCOMPARE(page.findChild<QLineEdit *>(QStringLiteral("leSim1APN"))->text(), QStringLiteral("..internet"));
    QVERIFY(!page.findChild<QPushButton *>(QStringLiteral("pbSave"))->isEnabled());
    // Saving is off because of the invalid texts, yet nothing differs from what was loaded, so
    // there is no change to lose and the page lets the user go.
    QVERIFY(!page.checkChanges());
    QVERIFY(!page.blockChanges());

    // Changes a different control and leaves both invalid texts alone. The page now has a change
    // it cannot save, and that combination blocks.
    page.findChild<QCheckBox *>(QStringLiteral("cbEnableGPRS"))->toggle();
    QVERIFY(page.checkChanges());
    QVERIFY(page.blockChanges());
}

void TestControls::gsmSaveWritesTheRecord()
{
    PanelFixture panel;
    GSMSettings settings(panel.session());
    GSMSettingsWidget page;
    page.setSettings(&settings);
    QCOMPARE(page.settings(), &settings);

    // Nothing is written before the login enabled saving.
    page.saveChangedSettings();
    QCOMPARE(panel.count(_MenuConfigWriteGSMSettings), 0);

    emit panel.coordinator.loginSuccessful();
    // No field was edited, so the write depends on saving being enabled and not on a detected
    // change.
    page.saveChangedSettings();
    QCOMPARE(panel.count(_MenuConfigWriteGSMSettings), 1);

    emit panel.coordinator.disconnected();
    // Losing the connection disables the whole page, not just its save button.
    QVERIFY(!page.isEnabled());
}

namespace {

// The name must be that of a table on the page whose model is a QStandardItemModel, as callers use
// the result unchecked.
QStandardItemModel *tableModel(QWidget *page, const char *name)
{
    return qobject_cast<QStandardItemModel *>(page->findChild<QTableView *>(QLatin1String(name))->model());
}

// The caller owns the item until it is appended to a model, which then deletes it.
QStandardItem *tickable(bool ticked)
{
    auto *item = new QStandardItem(QStringLiteral("1. Device"));
    item->setCheckable(true);
    item->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
    return item;
}

} // namespace

void TestControls::updatePageBlocking()
{
    PanelFixture panel;
    OnlineUpdateWidget page;
    auto *update = page.findChild<QPushButton *>(QStringLiteral("pbUpdate"));
    auto *selectAll = page.findChild<QPushButton *>(QStringLiteral("pbSelectAll"));
    QStandardItemModel *devices = tableModel(&page, "tvUpdate");
    QVERIFY(!update->isEnabled());

    // Nothing else is called after the row is added: the page has to notice the change in the
    // model by itself.
    devices->appendRow(tickable(true));
    QVERIFY(update->isEnabled());
    QVERIFY(selectAll->isEnabled());

    page.blockUpdateButton(true);
    QVERIFY(!update->isEnabled());
    QVERIFY(!selectAll->isEnabled());
    page.blockUpdateButton(false);
    // The row is still ticked, so releasing the block brings the start button back.
    QVERIFY(update->isEnabled());
    QVERIFY(selectAll->isEnabled());

    // Released with nothing ticked, the start stays off.
    page.blockUpdateButton(true);
    // Unticked while blocked, so the release must judge the rows afresh and not restore the state
    // from before the block.
    devices->item(0)->setCheckState(Qt::Unchecked);
    page.blockUpdateButton(false);
    QVERIFY(!update->isEnabled());
    QVERIFY(selectAll->isEnabled());

    // A ticked row that is disabled does not count.
    devices->item(0)->setCheckState(Qt::Checked);
    // The item keeps its tick; only its enabled state changes, which separates the two conditions.
    devices->item(0)->setEnabled(false);
    page.blockUpdateButton(false);
    QVERIFY(!update->isEnabled());
}

void TestControls::updatePageClear()
{
    PanelFixture panel;
    OnlineUpdateWidget page;
    auto *update = page.findChild<QPushButton *>(QStringLiteral("pbUpdate"));
    // The ticked row is in the masters' table and the other table has only an unticked one, so the
    // start button comes on through the masters alone.
    tableModel(&page, "tvMasters")->appendRow(tickable(true));
    tableModel(&page, "tvUpdate")->appendRow(tickable(false));
    page.Notify(QStringLiteral("Update started"));
    // An empty notice after a real one is accepted and leaves the start button enabled.
    page.Notify(QString());
    QVERIFY(update->isEnabled());

    emit panel.coordinator.disconnected();
    QCOMPARE(tableModel(&page, "tvMasters")->rowCount(), 0);
    QCOMPARE(tableModel(&page, "tvUpdate")->rowCount(), 0);
    // Each row added above had a single item, so the five columns come from the headers.
    // QStandardItemModel::clear() would have removed those too, so only rows may be dropped.
    QCOMPARE(tableModel(&page, "tvUpdate")->columnCount(), 5); // headers stay
    QVERIFY(!update->isEnabled());
    // The page is not shown in this test, so isVisible() would be false in any case. isVisibleTo()
    // tells whether the button itself is hidden.
    QVERIFY(!page.findChild<QPushButton *>(QStringLiteral("pbStop"))->isVisibleTo(&page));
}

void TestControls::journalReadAllButton()
{
    PanelFixture panel;
    // On the heap because the coordinator takes the journal over and deletes it with itself.
    auto *journal = new Journal(panel.session(), nullptr);
    panel.coordinator.setJournal(journal);
    JournalWidget page;
    auto *readAll = page.findChild<QPushButton *>(QStringLiteral("pbReadAll"));
    page.setModel(journal);
    QCOMPARE(page.journal(), journal);
    // The tree shows the journal through a filter proxy, so the journal is that proxy's source.
    auto *proxy = qobject_cast<QSortFilterProxyModel *>(page.findChild<QTreeView *>()->model());
    QCOMPARE(proxy->sourceModel(), journal);

    emit panel.coordinator.connected();
    QVERIFY(readAll->isEnabled());
    page.blockReadAllButton(true);
    QVERIFY(!readAll->isEnabled());
    page.blockReadAllButton(false);
    QVERIFY(readAll->isEnabled());

    // Reading all asks the panel for the journal's tail.
    QTest::mouseClick(readAll, Qt::LeftButton);
    // The count starts at 0 in a new fixture, so 1 also rules out an earlier request on
    // connecting.
    QCOMPARE(panel.count(_MenuConfigReadJournalEventPtr), 1);

    // Loading is only announced here, not run: the button has to follow the journal's two signals.
    emit journal->loadingStarted();
    QVERIFY(!readAll->isEnabled());
    emit journal->loadingFinished();
    QVERIFY(readAll->isEnabled());

    // Clearing the view empties the journal and sends nothing.
    auto entry = zeroed<s_FullJournalEventIsp0>();
    entry.EventID = 1;
    // Computed after the event number is set, since the checksum covers the first
    // kJournalCrcLength bytes of the entry; the next lines expect the entry to be accepted.
    entry.CRC32 = crc32(&entry, records::kJournalCrcLength);
    journal->eventLoaded(0, entry);
    QCOMPARE(journal->rowCount(), 1);
    // The click above already sent a message, so the size is compared with its value from before
    // the clearing and not with zero.
    const int before = panel.sent.size();
    page.clearVisual();
    QCOMPARE(journal->rowCount(), 0);
    QCOMPARE(panel.sent.size(), before);

    // Any other model unbinds the page.
    QStringListModel other;
    page.setModel(&other);
    QVERIFY(!page.journal());
    // The filter is rebuilt over the new model: a fresh proxy, with no source.
    proxy = qobject_cast<QSortFilterProxyModel *>(page.findChild<QTreeView *>()->model());
    QVERIFY(!proxy->sourceModel());
    // With no journal bound this has nothing to clear; the test only requires that the call
    // returns.
    page.clearVisual();
}

MORVANE_TEST_MAIN(TestControls)
#include "tst_controls.moc"
