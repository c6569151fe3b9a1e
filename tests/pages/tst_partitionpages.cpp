// The partition pages and buttons as the main window binds them, the
// developers' delete-by-number window and the radio device service windows.

#include "deletebyid.h"
#include "modalanswerer.h"
#include "modeltesthelpers.h"
#include "pagesfixture.h"
#include "partitioncommandlinkbutton.h"
#include "partitionmodel.h"
#include "partitionwidget.h"
#include "selectretranslator.h"
#include "sensorlistview.h"
#include "setbrovavalvesservicetime.h"
#include "testmain.h"
#include "usermodel.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>

// Drives partition pages, their navigation buttons and the small device windows on a recorded
// panel session, and checks what the widgets show and which requests reach the panel. A test
// builds a fixture, binds a widget to a partition of the fixture's model, then changes state
// through status records or through signals of the coordinator and the protocol. Results are read
// from child widgets found by object name, from signal spies and from the recorded requests.
// Functions ending in _data supply the rows for the test of the same name. Delete windows opened
// by a page outlive it, so cleanup removes them between rows.
class TestPartitionPages : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test finds this slot by its name and calls it after a test function returns, once per
    // data row, also when a check has failed.
    void cleanup();

    void allowButtonFollowsPartitionOne_data();
    void allowButtonFollowsPartitionOne();
    void allowButtonFollowsRadioState_data();
    void allowButtonFollowsRadioState();
    void statusChangeTellsWhetherConfigurable_data();
    void statusChangeTellsWhetherConfigurable();
    void leavingClearsTheRefusal();
    void captions();
    void deviceListFollowsThePartition();
    void deleteOpensDeleteByIdOnlyForDevelopers();
    void enrolmentSwitch();
    void lockButtonRights_data();
    void lockButtonRights();
    void lockingPartitionOneIsAnnounced();

    void statusImages_data();
    void statusImages();
    void buttonAcceptsDropsWhileDisarmed();

    void deleteByIdRange();
    void deleteByIdOne();
    void deleteByIdNeedsWriteAccess_data();
    void deleteByIdNeedsWriteAccess();

    void retranslatorChoice();
    void serviceDate_data();
    void serviceDate();

private:
    static QList<DeleteById *> openDeleteWindows();
};

namespace {

struct PartitionFixture : PanelFixture
{
    // The model needs the session of the base fixture, which is ready by the time this body runs.
    // The coordinator gets the model here, before a test can build its first page.
    PartitionFixture()
    {
        model = new PartitionModel(session(), nullptr);
        coordinator.setPartitionModel(model);
    }
    PartitionModel *model;
};

// Looks the button up by object name and returns null when the page has no button of that name.
// The callers use the result at once, so a renamed button must be renamed here too.
QPushButton *button(QWidget *page, const char *name)
{
    return page->findChild<QPushButton *>(QLatin1String(name));
}

// Plays a status report of the panel into a partition. The record starts zeroed, so fields not set
// here stay zero. The lock button tests read the page straight after this call, so they depend on
// updateStatus itself reaching an open page.
void setStatus(Partition &partition, e_p_event security, bool configAllowed)
{
    auto status = zeroed<s_PartitionStatus>();
    status.SecurityState = security;
    status.ConfigAllowed = configAllowed ? 1 : 0;
    partition.updateStatus(status);
}

} // namespace

// Searches the application's top-level widgets, so a window that got a parent would no longer be
// found. The result is a list of its own, which lets cleanup delete windows while walking it.
QList<DeleteById *> TestPartitionPages::openDeleteWindows()
{
    QList<DeleteById *> windows;
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (auto *window = qobject_cast<DeleteById *>(widget))
            windows.append(window);
    return windows;
}

void TestPartitionPages::cleanup()
{
    // An unclosed window has no parent to delete it and would be counted by the next test that
    // looks for delete windows. DeleteById objects that a test keeps on its stack are gone by now,
    // because their function has returned.
    for (DeleteById *window : openDeleteWindows())
        delete window;
}

// Viewing mode outranks the partition: with viewing on, the button is expected off even in the row
// where configuration is allowed.
void TestPartitionPages::allowButtonFollowsPartitionOne_data()
{
    QTest::addColumn<bool>("viewing");
    QTest::addColumn<bool>("allowed");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("allowed") << false << true << true;
    QTest::newRow("locked") << false << false << false;
    QTest::newRow("viewing, allowed") << true << true << false;
    QTest::newRow("viewing, locked") << true << false << false;
}

void TestPartitionPages::allowButtonFollowsPartitionOne()
{
    QFETCH(bool, viewing);
    QFETCH(bool, allowed);
    QFETCH(bool, enabled);
    PartitionFixture panel;
    panel.session()->setViewingMode(viewing);
    Partition::SPtr all = panel.model->allDevicesPartition();
    PartitionCommandLinkButton linkButton(all, panel.model);
    PartitionWidget page(all, &linkButton);
    auto *allow = button(&page, "pbAllowAddSensors");
    // Starts from enabled and checked, so that a row expecting false proves that the call switched
    // both off instead of finding them off already.
    allow->setEnabled(true);
    allow->setChecked(true);

    page.setAllowButtonEnabled(allowed);
    QCOMPARE(allow->isEnabled(), enabled);
    // Whenever it is disabled it is also switched off.
    QCOMPARE(allow->isChecked(), enabled);
}

// An unknown radio state is treated like an inactive one, so enrolment stays off until the radio
// is known to be active. Viewing mode turns the button off even then.
void TestPartitionPages::allowButtonFollowsRadioState_data()
{
    QTest::addColumn<bool>("viewing");
    QTest::addColumn<RadioState>("state");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("active") << false << RadioState::ACTIVE << true;
    QTest::newRow("inactive") << false << RadioState::INACTIVE << false;
    QTest::newRow("unknown") << false << RadioState::UNKNOWN << false;
    QTest::newRow("viewing, active") << true << RadioState::ACTIVE << false;
}

void TestPartitionPages::allowButtonFollowsRadioState()
{
    QFETCH(bool, viewing);
    QFETCH(RadioState, state);
    QFETCH(bool, enabled);
    PartitionFixture panel;
    panel.session()->setViewingMode(viewing);
    // A page also works without a navigation button, so tests that don't look at the caption pass
    // null.
    PartitionWidget page(panel.model->partition(1), nullptr);
    page.setActivePbAllowAddSensors(state);
    QCOMPARE(button(&page, "pbAllowAddSensors")->isEnabled(), enabled);
}

void TestPartitionPages::statusChangeTellsWhetherConfigurable_data()
{
    QTest::addColumn<bool>("viewing");
    QTest::addColumn<bool>("configAllowed");
    QTest::addColumn<bool>("allowed");
    QTest::newRow("disarmed, configurable") << false << true << true;
    QTest::newRow("armed") << false << false << false;
    QTest::newRow("viewing") << true << true << false;
}

void TestPartitionPages::statusChangeTellsWhetherConfigurable()
{
    QFETCH(bool, viewing);
    QFETCH(bool, configAllowed);
    QFETCH(bool, allowed);
    PartitionFixture panel;
    panel.session()->setViewingMode(viewing);
    Partition::SPtr partition = panel.model->partition(1);
    PartitionWidget page(partition, nullptr);
    QSignalSpy spy(&page, &PartitionWidget::allowConfig);
    setStatus(*partition, configAllowed ? P_EVENT_TAKEOFF : P_EVENT_TAKEON, configAllowed);
    // setStatus may already have made the page send its signal, and this emission can add another.
    // For that reason the checks ask for at least one signal and read the last one.
    emit partition->statusUpdated();
    QVERIFY(!spy.isEmpty());
    QCOMPARE(spy.last().at(0).toBool(), allowed);
    if (!viewing)
        QCOMPARE(button(&page, "pbDeleteSelectedSensors")->isEnabled(), allowed);
}

void TestPartitionPages::leavingClearsTheRefusal()
{
    PartitionFixture panel;
    PartitionWidget page(panel.model->partition(2), nullptr);
    page.skipPartitionToggle = true;
    // One call does both: it returns true and resets the flag, so a refused switch of partition
    // can't affect the next attempt to leave the page.
    QVERIFY(page.checkChanges());
    QVERIFY(!page.skipPartitionToggle);
}

void TestPartitionPages::captions()
{
    PartitionFixture panel;
    Partition::SPtr two = panel.model->partition(2);
    PartitionCommandLinkButton twoButton(two, panel.model);
    PartitionWidget twoPage(two, &twoButton);
    QVERIFY(twoButton.isCheckable());
    QVERIFY(twoButton.autoExclusive());
    QCOMPARE(twoPage.m_button, &twoButton);
    // The caption joins number and name, as in "2. Hall". The expectation falls back to 2 when the
    // partition reports number 0, so it holds with or without a number in the model's partition.
    QCOMPARE(twoButton.text(), QStringLiteral("%1. %2").arg(two->number() ? two->number() : 2).arg(two->name()));
    two->setName(QStringLiteral("Hall"));
    emit two->updated();
    QVERIFY(twoButton.text().endsWith(QStringLiteral(". Hall")));

    Partition::SPtr all = panel.model->allDevicesPartition();
    PartitionCommandLinkButton allButton(all, panel.model);
    PartitionWidget allPage(all, &allButton);
    // The partition of all devices has no number in its caption, just its name.
    QCOMPARE(allButton.text(), all->name());
}

// The device list is made when the page is first shown: then it lists the
// partition's devices in their order, and follows devices that come and go.
void TestPartitionPages::deviceListFollowsThePartition()
{
    PartitionFixture panel;
    Partition::SPtr two = panel.model->partition(2);
    // The numbers passed here count from 0 while the list counts from 1: 4 is shown as "5. Door",
    // 7 as "8. Smoke" and 9 as "10. Hall". The test holds shared pointers, so smoke outlives its
    // removal and can be added again later.
    const Sensor::SPtr door(
        new Sensor(panel.session(), 4, testRecords::fullSensor(RFDEV_KALVO, 2, QStringLiteral("Door"), 1004)));
    const Sensor::SPtr smoke(
        new Sensor(panel.session(), 7, testRecords::fullSensor(RFDEV_SMERKA, 2, QStringLiteral("Smoke"), 1007)));
    const Sensor::SPtr hall(
        new Sensor(panel.session(), 9, testRecords::fullSensor(RFDEV_VAROK, 2, QStringLiteral("Hall"), 1009)));
    PartitionWidget page(two, nullptr);
    two->addSensor(door);
    two->addSensor(smoke);
    two->addSensor(hall);
    // Taken out before the page is shown, so a list filled from the partition's state at show time
    // must not contain it.
    two->removeSensor(smoke);
    QVERIFY(!page.findChild<SensorListView *>(QStringLiteral("lvDevices")));

    page.show();
    auto *list = page.findChild<SensorListView *>(QStringLiteral("lvDevices"));
    QVERIFY(list);
    QVERIFY(list->isVisible());
    QCOMPARE(page.deviceList(), list);
    // Reads the rows through the model's Qt::UserRole data, which holds the Sensor pointer, so the
    // check covers the order of the rows as well as their content.
    const auto names = [list] {
        QStringList shown;
        for (int row = 0; row < list->model()->rowCount(); ++row)
            shown << list->model()->index(row, 0).data(Qt::UserRole).value<Sensor *>()->readableName();
        return shown;
    };
    QCOMPARE(names(), (QStringList{QStringLiteral("5. Door"), QStringLiteral("10. Hall")}));
    // A device that comes takes its place by number.
    two->addSensor(smoke);
    // Smoke was added after Hall but has the lower number, so it must come first once Door has
    // gone.
    two->removeSensor(door);
    QCOMPARE(names(), (QStringList{QStringLiteral("8. Smoke"), QStringLiteral("10. Hall")}));
}

void TestPartitionPages::deleteOpensDeleteByIdOnlyForDevelopers()
{
    PartitionFixture panel;
    PartitionWidget page(panel.model->partition(1), nullptr);

    panel.coordinator.setDevelopFeaturesAvailable(false);
    // Calls the slot directly. Without the developer features it must open nothing, not even an
    // empty window.
    page.deleteSelectedSensors();
    QVERIFY(openDeleteWindows().isEmpty());

    panel.coordinator.setDevelopFeaturesAvailable(true);
    page.deleteSelectedSensors();
    const QList<DeleteById *> windows = openDeleteWindows();
    QCOMPARE(windows.size(), 1);
    // No parent means the window doesn't close with the page. It then has to delete itself on
    // closing, hence the attribute checked below.
    QVERIFY(!windows.first()->parent());
    QVERIFY(windows.first()->isVisible());
    QVERIFY(windows.first()->testAttribute(Qt::WA_DeleteOnClose));

    // Each request opens a fresh window.
    page.deleteSelectedSensors();
    QCOMPARE(openDeleteWindows().size(), 2);
    QVERIFY(panel.sent.isEmpty());
}

void TestPartitionPages::enrolmentSwitch()
{
    PartitionFixture panel;
    PartitionWidget page(panel.model->partition(1), nullptr);
    auto *allow = button(&page, "pbAllowAddSensors");
    // A disabled button ignores mouse clicks, so the radio has to be active before the click can
    // send anything.
    page.setActivePbAllowAddSensors(RadioState::ACTIVE);
    QTest::mouseClick(allow, Qt::LeftButton);
    QCOMPARE(panel.requests().last(), qMakePair(int(_MenuConfigEnDisAddRFSens), 1));
    // The panel has the last word: when it reports that enrolment is off, the button is released
    // although the user had pressed it.
    emit panel.protocol.addSensorsStatus(false);
    QVERIFY(!allow->isChecked());
}

namespace {

// Bits of the user's rights: bit 1 allows arming, bit 2 disarming. They are separate, so a user
// may be able to arm a partition and yet not disarm it.
constexpr uint64_t mayArm = uint64_t(1) << 1;
constexpr uint64_t mayDisarm = uint64_t(1) << 2;

} // namespace

// The right needed depends on the state: a disarmed partition asks for the right to arm, an armed
// one for the right to disarm. A partition outside the user's mask, one not in use and one with a
// parent stay locked even with both rights.
void TestPartitionPages::lockButtonRights_data()
{
    QTest::addColumn<uint64_t>("rights");
    QTest::addColumn<uint32_t>("partitions");
    QTest::addColumn<int>("state");
    QTest::addColumn<uint32_t>("parents");
    QTest::addColumn<bool>("enabled");
    // The masks use the partition number as the bit number, so 1 << 2 is partition 2 and the row
    // "other partition" grants partition 3 instead.
    const uint32_t two = 1u << 2;
    QTest::newRow("may arm, disarmed") << mayArm << two << int(P_EVENT_TAKEOFF) << 0u << true;
    QTest::newRow("may arm, armed") << mayArm << two << int(P_EVENT_TAKEON) << 0u << false;
    QTest::newRow("may disarm, armed") << mayDisarm << two << int(P_EVENT_TAKEON) << 0u << true;
    QTest::newRow("other partition") << (mayArm | mayDisarm) << uint32_t(1u << 3) << int(P_EVENT_TAKEOFF) << 0u << false;
    QTest::newRow("not used") << (mayArm | mayDisarm) << two << int(P_EVENT_NOT_USED) << 0u << false;
    QTest::newRow("has a parent") << (mayArm | mayDisarm) << two << int(P_EVENT_TAKEOFF) << uint32_t(1u << 4) << false;
}

void TestPartitionPages::lockButtonRights()
{
    QFETCH(uint64_t, rights);
    QFETCH(uint32_t, partitions);
    QFETCH(int, state);
    QFETCH(uint32_t, parents);
    QFETCH(bool, enabled);
    PartitionFixture panel;
    // User and parents are set before the page is built, and the status comes last, so the button
    // is judged with the complete picture.
    logInPageUser(panel, rights, partitions);
    Partition::SPtr two = panel.model->partition(2);
    two->setParentPartitions(parents);
    PartitionWidget page(two, nullptr);
    setStatus(*two, e_p_event(state), state == P_EVENT_TAKEOFF);
    auto *lock = button(&page, "pbLock");
    QCOMPARE(lock->isEnabled(), enabled);
    // The checked state follows the partition and not the user's rights: an armed partition shows
    // a pressed button even when it is disabled.
    QCOMPARE(lock->isChecked(), state == P_EVENT_TAKEON);
}

void TestPartitionPages::lockingPartitionOneIsAnnounced()
{
    PartitionFixture panel;
    logInPageUser(panel, mayArm | mayDisarm, (1u << 1) | (1u << 2));
    Partition::SPtr one = panel.model->partition(1);
    Partition::SPtr two = panel.model->partition(2);
    PartitionWidget onePage(one, nullptr);
    PartitionWidget twoPage(two, nullptr);
    setStatus(*one, P_EVENT_TAKEOFF, true);
    setStatus(*two, P_EVENT_TAKEOFF, true);
    QSignalSpy oneSpy(&onePage, &PartitionWidget::enableAllSensorsAllowAddButton);
    QSignalSpy twoSpy(&twoPage, &PartitionWidget::enableAllSensorsAllowAddButton);

    // Arming partition 1 sends the request and announces true. The same click on partition 2 sends
    // no announcement.
    QTest::mouseClick(button(&onePage, "pbLock"), Qt::LeftButton);
    QCOMPARE(oneSpy.count(), 1);
    QCOMPARE(oneSpy.last().at(0).toBool(), true);
    QCOMPARE(panel.requests().last().first, int(_UsbTakeOnPartition));
    QTest::mouseClick(button(&twoPage, "pbLock"), Qt::LeftButton);
    QCOMPARE(twoSpy.count(), 0);

    // A refusal of the shown page's request puts its button back, once.
    onePage.show();
    // The click alone presses the button, before the panel has answered. That is why a refusal has
    // to put it back.
    QVERIFY(button(&onePage, "pbLock")->isChecked());
    emit panel.protocol.errorOccurred(QStringLiteral("Access denied"));
    QVERIFY(!button(&onePage, "pbLock")->isChecked());
    QVERIFY(button(&twoPage, "pbLock")->isChecked()); // hidden page unchanged
    // A second error must not toggle the button again: the first one used up the open request, so
    // it stays released.
    emit panel.protocol.errorOccurred(QStringLiteral("Access denied"));
    QVERIFY(!button(&onePage, "pbLock")->isChecked());

    // The panel reports partition 1 armed, which presses the button without a click. The next
    // click therefore asks for disarming and announces false.
    setStatus(*one, P_EVENT_TAKEON, false);
    QVERIFY(button(&onePage, "pbLock")->isChecked());
    QTest::mouseClick(button(&onePage, "pbLock"), Qt::LeftButton);
    QCOMPARE(oneSpy.last().at(0).toBool(), false);
    QCOMPARE(panel.requests().last().first, int(_UsbTakeOffPartition));
    // The answer came: a later error of the panel leaves the button alone.
    setStatus(*one, P_EVENT_TAKEOFF, true);
    QVERIFY(!button(&onePage, "pbLock")->isChecked());
    emit panel.protocol.errorOccurred(QStringLiteral("Error writing user from configuration"));
    QVERIFY(!button(&onePage, "pbLock")->isChecked());
}

void TestPartitionPages::statusImages_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("image");
    QTest::newRow("not taken") << int(P_EVENT_NOT_TAKE) << ":/images/not_locked.svg";
    QTest::newRow("disarmed") << int(P_EVENT_TAKEOFF) << ":/images/unlocked.svg";
    QTest::newRow("armed") << int(P_EVENT_TAKEON) << ":/images/locked.svg";
    QTest::newRow("alarm") << int(P_EVENT_ALARM) << ":/images/alarm.svg";
    QTest::newRow("fire 2") << int(P_EVENT_FIRE2) << ":/images/fire.svg";
    QTest::newRow("entry alarm") << int(P_EVENT_ENTRY_ALARM) << ":/images/Clock.svg";
}

void TestPartitionPages::statusImages()
{
    QFETCH(int, state);
    QFETCH(QString, image);
    // The image is a function of the state alone, so no button or partition is needed to ask for
    // it.
    QCOMPARE(PartitionCommandLinkButton::getStatusImage(e_p_event(state)), image);
}

void TestPartitionPages::buttonAcceptsDropsWhileDisarmed()
{
    PartitionFixture panel;
    Partition::SPtr one = panel.model->partition(1);
    PartitionCommandLinkButton oneButton(one, panel.model);
    // True before any status has arrived: a new partition counts as configurable. Dropping stops
    // when the panel reports it armed and returns when it is disarmed.
    QVERIFY(oneButton.acceptDrops()); // configurable
    setStatus(*one, P_EVENT_TAKEON, false);
    QVERIFY(!oneButton.acceptDrops());
    setStatus(*one, P_EVENT_TAKEOFF, true);
    QVERIFY(oneButton.acceptDrops());

    // Partition 0 refuses drops even though it was given no armed state.
    PartitionCommandLinkButton executive(panel.model->partition(0), panel.model);
    QVERIFY(!executive.acceptDrops());
}

void TestPartitionPages::deleteByIdRange()
{
    PanelFixture panel;
    DeleteById window;
    auto *from = window.findChild<QSpinBox *>(QStringLiteral("sbFrom"));
    auto *to = window.findChild<QSpinBox *>(QStringLiteral("sbTo"));
    QCOMPARE(to->value(), 10);
    // The upper limit comes from the connected panel type, so it is compared with the proxy and
    // not with a fixed number.
    QCOMPARE(from->maximum(), int(panel.coordinator.compatProxy().maxRadioDevices()));
    QVERIFY(window.findChild<QRadioButton *>(QStringLiteral("rbRemoveOne"))->isChecked());

    from->setValue(12); // raises the end of the range with it
    QCOMPARE(to->value(), 12);
    QVERIFY(window.findChild<QRadioButton *>(QStringLiteral("rbRemoveGroup"))->isChecked());
    // Leaves the range reversed, from 12 to 10. The window has to put it in order, as the question
    // "10 to 12" and the requests show.
    to->setValue(10);
    // Nothing without the confirmation.
    ModalAnswerer answerer;
    // The question is modal and would hold up the click, so its answer is queued beforehand.
    answerer.answer(QMessageBox::Cancel);
    QTest::mouseClick(button(&window, "pbRemove"), Qt::LeftButton);
    QCOMPARE(answerer.seenTexts(), QStringList{QStringLiteral("Delete radio devices 10 to 12?")});
    QVERIFY(panel.requests().isEmpty());
    answerer.answer(QMessageBox::Yes);
    QTest::mouseClick(button(&window, "pbRemove"), Qt::LeftButton);
    // The window counts devices from 1 and the panel from 0, so 10 to 12 become the indexes 9, 10
    // and 11, one request per device in rising order.
    const QList<QPair<int, int>> expected = {{_MenuConfigDelRFSensor, 9}, {_MenuConfigDelRFSensor, 10},
                                             {_MenuConfigDelRFSensor, 11}};
    QCOMPARE(panel.requests(), expected);
    QCOMPARE(window.windowTitle(), QStringLiteral("Delete by number"));
    QCOMPARE(window.findChild<QRadioButton *>(QStringLiteral("rbRemoveGroup"))->text(),
             QStringLiteral("Remove group of radio devices"));
    QStringList labels;
    for (QLabel *label : window.findChildren<QLabel *>())
        labels << label->text();
    // Sorted so that the check depends on which labels exist and not on the order findChildren
    // returns them. An extra label would fail it.
    labels.sort();
    QCOMPARE(labels, (QStringList{QStringLiteral("From"), QStringLiteral("To")}));
}

void TestPartitionPages::deleteByIdNeedsWriteAccess_data()
{
    QTest::addColumn<int>("access");
    QTest::addColumn<bool>("viewing");
    QTest::newRow("read only") << int(USER_ACCESS_READ) << false;
    QTest::newRow("viewing a file") << int(USER_ACCESS_READ_WRITE) << true;
}

void TestPartitionPages::deleteByIdNeedsWriteAccess()
{
    QFETCH(int, access);
    QFETCH(bool, viewing);
    PanelFixture panel;
    panel.coordinator.setLoginAccess(userAccessType_t(access));
    panel.session()->setViewingMode(viewing);
    DeleteById window;
    QVERIFY(!button(&window, "pbRemove")->isEnabled());
    ModalAnswerer answerer;
    // Called directly, past the disabled button, to show that the slot refuses by itself: no
    // question appears and nothing is sent.
    window.onRemoveBtnClicked();
    QVERIFY(answerer.seenTexts().isEmpty());
    QVERIFY(panel.requests().isEmpty());
}

void TestPartitionPages::deleteByIdOne()
{
    PanelFixture panel;
    DeleteById window;
    // The range end is set first and the single number chosen afterwards, so the 20 must play no
    // part. Device 7 is sent as index 6.
    window.findChild<QSpinBox *>(QStringLiteral("sbTo"))->setValue(20);
    window.findChild<QRadioButton *>(QStringLiteral("rbRemoveOne"))->setChecked(true);
    window.findChild<QSpinBox *>(QStringLiteral("sbNum"))->setValue(7);
    ModalAnswerer answerer;
    answerer.answer(QMessageBox::Yes);
    window.onRemoveBtnClicked();
    QCOMPARE(answerer.seenTexts(), QStringList{QStringLiteral("Delete radio device 7?")});
    const QList<QPair<int, int>> expected = {{_MenuConfigDelRFSensor, 6}};
    QCOMPARE(panel.requests(), expected);
}

void TestPartitionPages::retranslatorChoice()
{
    PartitionFixture panel;
    // The window deletes itself on closing, so it must live on the heap. The guarded pointer turns
    // null when that happens.
    QPointer<SelectRetranslator> window = new SelectRetranslator(4);
    QVERIFY(window->testAttribute(Qt::WA_DeleteOnClose));
    auto *list = window->findChild<QListWidget *>();
    QCOMPARE(list->count(), 2); // no device able to relay is enrolled
    QCOMPARE(list->item(1)->text(), QStringLiteral("0. Kestrin GSMR"));
    QCOMPARE(list->currentRow(), -1);

    window->show();
    window->pbOkClicked(); // nothing chosen: stays open, sends nothing
    QVERIFY(panel.sent.isEmpty());
    QVERIFY(window->isVisible());

    // Row 0 is the reset entry: the message carries device 4 at the index position and
    // resetPriorityId as its data, not the row number.
    list->setCurrentRow(0);
    window->pbOkClicked();
    QCOMPARE(panel.count(_RfSetRetranslatorForDevice), 1);
    const QByteArray message = panel.sent.last();
    QCOMPARE(quint8(message.at(Protocol::indexOffset)), quint8(4));
    QCOMPARE(quint8(message.at(Protocol::dataOffset)), quint8(SelectRetranslator::resetPriorityId));
    // Closing with this attribute deletes the window through the event loop, so the check waits
    // instead of looking at once.
    QTRY_VERIFY(window.isNull()); // closed and deleted
}

// A day and minute not yet past belong to this month, others to the next. Minute 630 is 10:30 and
// still counts as today, while 629 moves the service to 15 May. April has no day 31, so that row
// expects an invalid date.
void TestPartitionPages::serviceDate_data()
{
    QTest::addColumn<int>("day");
    QTest::addColumn<int>("minute");
    QTest::addColumn<QDate>("expected");
    // Seen on 15 April 2024 at 10:30.
    QTest::newRow("today, later") << 15 << 10 * 60 + 30 << QDate(2024, 4, 15);
    QTest::newRow("today, past") << 15 << 10 * 60 + 29 << QDate(2024, 5, 15);
    QTest::newRow("later this month") << 20 << 0 << QDate(2024, 4, 20);
    QTest::newRow("earlier: next month") << 3 << 0 << QDate(2024, 5, 3);
    QTest::newRow("day 31 of a 30-day month") << 31 << 0 << QDate();
}

void TestPartitionPages::serviceDate()
{
    QFETCH(int, day);
    QFETCH(int, minute);
    QFETCH(QDate, expected);
    auto serviceTime = zeroed<s_Quella_Brova_date>();
    serviceTime.day = uint8_t(day);
    serviceTime.minute = uint16_t(minute);
    // The present moment is passed in, so the result doesn't depend on the day the test runs.
    const QDate date = SetBrovaValvesServiceTime::getServiceDate(serviceTime, QDateTime(QDate(2024, 4, 15), QTime(10, 30)));
    QCOMPARE(date.isValid(), expected.isValid());
    if (expected.isValid())
        QCOMPARE(date, expected);
    // The minute counts from midnight: 630 * 60 = 37800 seconds gives 10:30. This is checked for
    // the row with the invalid date too.
    QCOMPARE(SetBrovaValvesServiceTime::getServiceTime(serviceTime), QTime(0, 0).addSecs(minute * 60));
}

// The .moc include that follows is needed because the Q_OBJECT class is declared in a .cpp file.
MORVANE_TEST_MAIN(TestPartitionPages)
#include "tst_partitionpages.moc"
