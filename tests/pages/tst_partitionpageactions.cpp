// The partition page at work: its device tiles (selection, sort, delete,
// moving, opening a device's window), its settings (Save, the duplicate
// check, the question on leaving) and its name and number inputs.

#include "addsensorslist.h"
#include "localout.h"
#include "logcapture.h"
#include "messageboxu.h"
#include "modalanswerer.h"
#include "modeltesthelpers.h"
#include "outsettingswidget.h"
#include "pagesfixture.h"
#include "partitioncommandlinkbutton.h"
#include "partitioninputs.h"
#include "partitionmodel.h"
#include "partitionselectionwidget.h"
#include "partitionsstatuswidget.h"
#include "usermodel.h"
#include "partitionwidget.h"
#include "sensoritemmodel.h"
#include "sensorlistview.h"
#include "sensorpropertieswidget.h"
#include "sensorsettingswidget.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDataStream>
#include <QMimeData>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <cstring>

namespace {

// A panel with partitions 1 and 2 disarmed and open to configuration, and
// the windows handed to the box registry.
struct ActionsFixture : PanelFixture
{
    // Partitions 0, 1 and 2 get a status; from 3 on the state stays unknown, which
    // moveEntriesFollowTheTargets() relies on. The registrar collects the windows handed to the
    // box registry, so a test can count them.
    ActionsFixture()
    {
        model = new PartitionModel(session(), nullptr);
        coordinator.setPartitionModel(model);
        for (uint8_t id = 0; id < 3; ++id)
            setState(id, P_EVENT_TAKEOFF);
        MessageBoxU::setWindowRegistrar([this](QWidget *window) { registered.append(window); });
    }
    // The registrar captures this fixture, so it has to be removed before the fixture is gone. A
    // window registered later would write into a destroyed list.
    ~ActionsFixture() { MessageBoxU::clearHost(); }

    // Feeds a status record into the model as if the panel had sent it. Configuration is allowed
    // in the disarmed state alone: P_EVENT_TAKEOFF gives 1, another state gives 0.
    void setState(uint8_t id, e_p_event state)
    {
        auto status = zeroed<s_PartitionStatus>();
        status.SecurityState = state;
        status.ConfigAllowed = state == P_EVENT_TAKEOFF ? 1 : 0;
        model->setPartitionStatus(id, status);
    }

    // A radio device the panel reports in slot id of partition `partition`.
    Sensor::SPtr addDevice(uint8_t id, uint8_t type, uint8_t partition)
    {
        // The number 5000 + id differs from slot to slot, so two devices are not taken for one:
        // slot 3 gets 5003. The device is then read back from the model, so tests hold the model's
        // own object.
        model->setFullSensorData(id, testRecords::fullSensor(type, partition, QString(), 5000u + id));
        return model->sensor(id);
    }

    PartitionModel *model;
    // Guarded pointers, because windows are deleted while the list still exists.
    QList<QPointer<QWidget>> registered;
};

// Replaces the selection; an empty list just clears it. The devices are selected one after another
// in the order given, which deleteAsksOnceAndSendsInOrder() builds on. The index is looked up at
// this moment, so a later sort does not matter here.
void selectDevices(PartitionWidget &page, const QList<Sensor::SPtr> &devices)
{
    QItemSelectionModel *selection = page.deviceList()->selectionModel();
    selection->clearSelection();
    for (const Sensor::SPtr &device : devices)
        selection->select(page.deviceModel()->indexOf(device), QItemSelectionModel::Select);
}

// Searches the whole widget tree below the page by object name and returns null when there is no
// such button, for instance when it has not been made yet.
QPushButton *pageButton(QWidget *page, const char *name)
{
    return page->findChild<QPushButton *>(QLatin1String(name));
}

// The partition number in the device records sent with operation 110.
QList<QPair<int, int>> writtenDevices(const PanelFixture &panel)
{
    QList<QPair<int, int>> written;
    // The pairs are slot and partition in the order of sending, so {3, 2} means that device 3 was
    // written into partition 2.
    for (const QByteArray &message : panel.recording.withOperation(_MenuConfigWriteSensor)) {
        s_ExtMemDataSensor record;
        const QByteArray payload = RecordingSession::payload(message);
        // Copies the shorter of record and payload, so a short message is not read past its end.
        std::memcpy(&record, payload.constData(), std::min<std::size_t>(sizeof record, std::size_t(payload.size())));
        written.append(qMakePair(RecordingSession::indexOf(message), int(record.sett.Common.Partition)));
    }
    return written;
}

// The partition record of the last write (operation 111).
s_ExtMemDataPartition lastPartitionWrite(const PanelFixture &panel)
{
    // Starts as zeros and stays so when nothing was written, so a test that expects values fails
    // on them instead of reading random memory.
    auto record = zeroed<s_ExtMemDataPartition>();
    const QList<QByteArray> writes = panel.recording.withOperation(_MenuConfigWritePartition);
    if (!writes.isEmpty()) {
        const QByteArray payload = RecordingSession::payload(writes.last());
        std::memcpy(&record, payload.constData(), std::min<std::size_t>(sizeof record, std::size_t(payload.size())));
    }
    return record;
}

// Finds a row by the partition's id, not by its position or its user-visible number, and gives
// null when the overview has no row for it.
PartitionStatus *statusRow(PartitionsStatusWidget &overview, unsigned id)
{
    for (PartitionStatus *row : overview.findChildren<PartitionStatus *>())
        if (row->partition()->id() == id)
            return row;
    return nullptr;
}

} // namespace

// The tests play both sides: they click and type as the user, and feed records and signals in as
// the panel. What a page sends is read back from the recorded messages, so tests that compare
// requests clear panel.sent between the setup and the step in question. Answers to message boxes
// are queued in a ModalAnswerer before the step that opens the box.
class TestPartitionPageActions : public QObject
{
    Q_OBJECT
private slots:
    // statusLogged() reads what the pages write to the log, so the logger has to exist before the
    // first page does.
    void initTestCase() { ensureLogger(); }
    void cleanup();

    void selectionShowsOneDevice();
    void deleteAsksOnceAndSendsInOrder();
    void deleteCancelledSendsNothing();
    void deleteAfterSortActsOnTheSelection();
    void deleteButtonFollowsTheSelection();
    void moveToAnotherPartition();
    void moveEntriesFollowTheTargets();
    void moveEntriesMadeWhenThePageShows();
    void statusLogged_data();
    void statusLogged();
    void dropOnAPartitionButton();
    void dropFromElsewhereIsRefused();
    void doubleClickOpensTheDeviceWindow();
    void doubleClickOpensOneOutputWindow();
    void doubleClickInLockedPartitionOpensNothing();

    void saveSendsTheEnteredSettings();
    void controlsMadeLateShowTheSame_data();
    void controlsMadeLateShowTheSame();
    void saveRefusesADuplicate_data();
    void saveRefusesADuplicate();
    void leavingWithEdits_data();
    void leavingWithEdits();
    void leavingWithATakenName();
    void numberValidator_data();
    void numberValidator();
    void nameMarking();

    void enrolmentWindow();
    void enrolmentButtonSaysWhenTheRegistryIsFull();
    void enrolmentWindowOfTheExecutives();
    void statusRows_data();
    void statusRows();
    void statusRowOfTheExecutives();
    void statusInViewingMode();
    void parentsOfAnArrivingRecordReachEveryPage();
    void userInformationNotReady();
};

void TestPartitionPageActions::cleanup()
{
    // Device windows are top-level and outlive the page that opened them. They are deleted here,
    // or a window left by one test would still be open in the next.
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (qobject_cast<OutSettingsWidget *>(window) || qobject_cast<SensorSettingsWidget *>(window))
            delete window;
    }
}

void TestPartitionPageActions::selectionShowsOneDevice()
{
    ActionsFixture panel;
    const Sensor::SPtr a = panel.addDevice(3, 2, 1);
    const Sensor::SPtr b = panel.addDevice(5, 6, 1);
    const Sensor::SPtr c = panel.addDevice(7, 4, 1);
    PartitionWidget page(panel.model->partition(1), nullptr);
    page.show();
    selectDevices(page, {b});
    QCOMPARE(page.propertiesWidget()->sensor(), b);
    selectDevices(page, {a, b, c});
    // With three devices selected there is no single one to describe, so the properties show no
    // device.
    QVERIFY(!page.propertiesWidget()->sensor());
    selectDevices(page, {c});
    QCOMPARE(page.propertiesWidget()->sensor(), c);
    // A click on the empty area keeps the device while it is listed.
    page.deviceList()->selectionModel()->clearSelection();
    QCOMPARE(page.propertiesWidget()->sensor(), c);
}

void TestPartitionPageActions::deleteAsksOnceAndSendsInOrder()
{
    ActionsFixture panel;
    const Sensor::SPtr a = panel.addDevice(3, 2, 1);
    const Sensor::SPtr b = panel.addDevice(8, 6, 1);
    const Sensor::SPtr c = panel.addDevice(5, 4, 1);
    PartitionWidget page(panel.model->partition(1), nullptr);
    page.show();
    // b is in slot 8 and a in slot 3, so the selection runs against the number order. The requests
    // have to come as 8, 3.
    selectDevices(page, {b, a});
    panel.sent.clear();
    ModalAnswerer answerer;
    answerer.answer(QMessageBox::Yes);
    page.deleteSelectedSensors();
    // One question for the whole selection with the count in it, not one question per device.
    QCOMPARE(answerer.seenTexts(), QStringList{QStringLiteral("Are you sure you want to delete 2 dev.?")});
    QCOMPARE(panel.requests(), (QList<QPair<int, int>>{{_MenuConfigDelRFSensor, 8}, {_MenuConfigDelRFSensor, 3}}));
    // The tiles stay until the panel confirms.
    QCOMPARE(page.deviceModel()->rowCount(), 3);
    // An answer for slot 8 with status byte 0. It removes that tile alone: device 3 was requested
    // as well but is not confirmed yet, so 3 - 1 = 2 rows stay.
    panel.recording.receive(_MenuConfigDelRFSensor, 8, uint8_t(0));
    QCOMPARE(page.deviceModel()->rowCount(), 2);
    QVERIFY(!page.deviceModel()->indexOf(b).isValid());
    QVERIFY(page.deviceModel()->indexOf(c).isValid());
}

void TestPartitionPageActions::deleteCancelledSendsNothing()
{
    ActionsFixture panel;
    const Sensor::SPtr a = panel.addDevice(3, 2, 1);
    PartitionWidget page(panel.model->partition(1), nullptr);
    page.show();
    selectDevices(page, {a});
    panel.sent.clear();
    ModalAnswerer answerer;
    answerer.answer(QMessageBox::Cancel);
    page.deleteSelectedSensors();
    // The used-up answer proves that the question was asked. Without this check the test would
    // also pass if the delete did nothing at all.
    QCOMPARE(answerer.pendingAnswers(), 0);
    QVERIFY(panel.sent.isEmpty());
}

void TestPartitionPageActions::deleteAfterSortActsOnTheSelection()
{
    ActionsFixture panel;
    // In the partition's order: 9, 2, 5; by number: 2, 5, 9.
    const Sensor::SPtr nine = panel.addDevice(9, 2, 1);
    const Sensor::SPtr two = panel.addDevice(2, 6, 1);
    const Sensor::SPtr five = panel.addDevice(5, 4, 1);
    PartitionWidget page(panel.model->partition(1), nullptr);
    page.show();
    auto *sort = page.findChild<QComboBox *>(QStringLiteral("cbSortType"));
    // Entry 1 is the partition's order and entry 0 sorts by number. Device 9 is in row 0 when
    // selected and in row 2 after the sort, so a remembered row number would delete device 2
    // instead.
    sort->setCurrentIndex(1);
    selectDevices(page, {nine});
    sort->setCurrentIndex(0);
    QCOMPARE(page.deviceModel()->sensor(2u), nine);
    panel.sent.clear();
    ModalAnswerer answerer;
    answerer.answer(QMessageBox::Yes);
    page.deleteSelectedSensors();
    QCOMPARE(panel.requests(), (QList<QPair<int, int>>{{_MenuConfigDelRFSensor, 9}}));
}

void TestPartitionPageActions::deleteButtonFollowsTheSelection()
{
    ActionsFixture panel;
    const Sensor::SPtr device = panel.addDevice(3, 2, 0);
    // Partition 0 lists the panel's own outputs next to its radio devices. An output cannot be
    // deleted, so the button has to follow the kind of device selected.
    panel.model->setOutData(0, zeroed<s_ExtMemDataOutput>());
    PartitionWidget page(panel.model->partition(0), nullptr);
    page.show();
    const Sensor::SPtr out = panel.model->getLocalOuts(0);
    QVERIFY(out);
    auto *remove = pageButton(&page, "pbDeleteSelectedSensors");
    selectDevices(page, {out});
    QVERIFY(!remove->isEnabled());
    selectDevices(page, {device});
    QVERIFY(remove->isEnabled());
    // Clearing the selection leaves the button enabled, in line with the properties, which keep
    // the last device after a click on the empty area.
    selectDevices(page, {});
    QVERIFY(remove->isEnabled());
}

void TestPartitionPageActions::moveToAnotherPartition()
{
    ActionsFixture panel;
    const Sensor::SPtr a = panel.addDevice(3, 2, 1);
    const Sensor::SPtr b = panel.addDevice(4, 4, 1);
    PartitionWidget page(panel.model->partition(1), nullptr);
    page.show();
    selectDevices(page, {a, b});
    panel.sent.clear();
    // Actions without the part_id property read as 0, so they are not taken for partition 2. The
    // inner expression keeps an earlier match when the current action does not fit.
    QAction *toTwo = nullptr;
    for (QMenu *menu : page.findChildren<QMenu *>())
        for (QAction *action : menu->actions())
            toTwo = action->property("part_id").toUInt() == 2 ? action : toTwo;
    QVERIFY(toTwo);
    toTwo->trigger();
    // A move is a write of the device's record with the new partition number in it, one message
    // per device.
    QCOMPARE(writtenDevices(panel), (QList<QPair<int, int>>{{3, 2}, {4, 2}}));
    // They left this page's list.
    QCOMPARE(page.deviceModel()->rowCount(), 0);
}

void TestPartitionPageActions::moveEntriesFollowTheTargets()
{
    ActionsFixture panel;
    // Two entries are blocked for different reasons: partition 2 is armed here, while partition 4
    // gets no status from the fixture, so its state is not known.
    panel.setState(2, P_EVENT_TAKEON);
    QVERIFY(panel.model->partition(3)->setName(QStringLiteral("Garage")));
    const Sensor::SPtr a = panel.addDevice(3, 2, 1);
    PartitionWidget page(panel.model->partition(1), nullptr);
    page.show();
    selectDevices(page, {a});
    QMenu *moveTo = nullptr;
    for (QMenu *menu : page.findChildren<QMenu *>())
        moveTo = menu->title() == QStringLiteral("Move to ...") ? menu : moveTo;
    QVERIFY(moveTo);
    // Emitted by hand, so the entries are refreshed as if the menu opened, without putting a popup
    // on the screen.
    emit moveTo->aboutToShow();
    // Keyed by partition id, because the position of an entry shifts where the page's own
    // partition is left out.
    QMap<unsigned, QAction *> entries;
    for (QAction *action : moveTo->actions())
        entries.insert(action->property("part_id").toUInt(), action);
    QVERIFY(!entries.contains(1)); // the page's own partition
    QCOMPARE(entries.value(3)->text(), QStringLiteral("Garage"));
    QVERIFY(!entries.value(2)->isEnabled()); // armed
    QVERIFY(!entries.value(4)->isEnabled()); // state unknown
}

// A page made hidden has its "Move to ..." entries once it shows, one per
// other partition of the edition, also after the edition is announced again
// while it is hidden.
void TestPartitionPageActions::moveEntriesMadeWhenThePageShows()
{
    ActionsFixture panel;
    PartitionWidget page(panel.model->partition(3), nullptr);
    QMenu *moveTo = nullptr;
    // Captures the pointer by reference, as the menu does not exist yet. The lambda may be called
    // once the search after show() has found the menu.
    const auto entries = [&moveTo] {
        QList<unsigned> ids;
        for (QAction *action : moveTo->actions())
            ids.append(action->property("part_id").toUInt());
        return ids;
    };
    QList<unsigned> expected;
    for (unsigned id = 1; id < panel.coordinator.compatProxy().maxPartitions(); ++id) {
        if (id != 3)
            expected.append(id);
    }
    // maxPartitions() counts partition 0 as well. With 17 the ids run from 1 to 16, and without
    // the page's own 3 there are 15 targets; partition 0 is not a target for moving.
    QCOMPARE(expected.size(), 15);

    page.show();
    // The menu itself is made with its entries.
    for (QMenu *menu : page.findChildren<QMenu *>())
        moveTo = menu->title() == QStringLiteral("Move to ...") ? menu : moveTo;
    QVERIFY(moveTo);
    QCOMPARE(entries(), expected);
    // The targets start 1, 2, 4, so index 2 is already partition 4. An unnamed partition shows a
    // text made from its id.
    QCOMPARE(moveTo->actions().at(2)->text(), QStringLiteral("part 4"));

    page.hide();
    // An announcement to a hidden page must neither lose the entries nor lead to a second set at
    // the next show().
    emit panel.coordinator.setKestrinType();
    page.show();
    QCOMPARE(entries(), expected);
    // Announced while shown: made at once, no entry twice.
    emit panel.coordinator.setKestrinType();
    QCOMPARE(entries(), expected);
}

void TestPartitionPageActions::statusLogged_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("line");
    // The fixture has already put partition 2 in this state, so the row also shows that a status
    // is logged when it brings no change.
    QTest::newRow("disarmed, open") << int(P_EVENT_TAKEOFF)
                                    << QStringLiteral("Partition 2 status updated. configAllowed = 1");
    QTest::newRow("armed, closed") << int(P_EVENT_TAKEON)
                                   << QStringLiteral("Partition 2 status updated. configAllowed = 0");
}

// Each status record of a partition is logged by its page.
void TestPartitionPageActions::statusLogged()
{
    QFETCH(int, state);
    QFETCH(QString, line);
    ActionsFixture panel;
    PartitionWidget page(panel.model->partition(2), nullptr);
    // Started after the fixture's own status records, so the captured lines come from the record
    // sent next.
    LogCapture log;
    panel.setState(2, e_p_event(state));
    QVERIFY2(log.containsPart(line), qPrintable(log.lines().join(QLatin1Char('\n'))));
}

void TestPartitionPageActions::dropOnAPartitionButton()
{
    ActionsFixture panel;
    const Sensor::SPtr a = panel.addDevice(3, 2, 1);
    const Sensor::SPtr b = panel.addDevice(4, 4, 1);
    const Sensor::SPtr c = panel.addDevice(6, 2, 2);
    // Dragged from the "All Devices" page: two of partition 1, one already
    // in partition 2, and an address that is no device.
    PartitionWidget allPage(panel.model->allDevicesPartition(), nullptr);
    SensorItemModel *source = allPage.deviceModel();
    // c, which is in partition 2 already, stands between the two devices to move, so skipping it
    // must not end the work on the rest.
    std::unique_ptr<QMimeData> mime(
        source->mimeData({source->indexOf(a), source->indexOf(c), source->indexOf(b)}));
    QByteArray bytes = mime->data(QStringLiteral("application/x-qabstractitemmodeldatalist"));
    {
        // The format is a plain run of row, column and role map per item, so one more entry can be
        // appended to the real ones. Its value matches no device, so it has to be looked up among
        // the known devices and not be used as a pointer.
        QDataStream stream(&bytes, QIODevice::WriteOnly | QIODevice::Append);
        QMap<int, QVariant> roles;
        roles.insert(Qt::UserRole, QVariant::fromValue<qulonglong>(0xDEADBEEF));
        stream << qint32(0) << qint32(0) << roles;
    }
    // data() returned a copy, so the extended bytes have to be put back into the mime object.
    mime->setData(QStringLiteral("application/x-qabstractitemmodeldatalist"), bytes);

    PartitionCommandLinkButton two(panel.model->partition(2), panel.model);
    panel.sent.clear();
    QVERIFY(two.acceptDevices(mime.get(), allPage.deviceList()));
    // Slot 6 is absent because c needs no move, and the unknown address leads to no message.
    // Neither makes the drop as a whole fail.
    QCOMPARE(writtenDevices(panel), (QList<QPair<int, int>>{{3, 2}, {4, 2}}));
    QVERIFY(!panel.model->partition(1)->sensors().contains(a));
    QVERIFY(panel.model->partition(2)->sensors().contains(c));
}

void TestPartitionPageActions::dropFromElsewhereIsRefused()
{
    ActionsFixture panel;
    const Sensor::SPtr a = panel.addDevice(3, 2, 1);
    PartitionWidget page(panel.model->partition(1), nullptr);
    // The data is the same as in an accepted drop, so the refusal comes from the source widget:
    // first a line edit, then null, which is what Qt reports for a drag from another application.
    std::unique_ptr<QMimeData> mime(page.deviceModel()->mimeData({page.deviceModel()->indexOf(a)}));
    PartitionCommandLinkButton two(panel.model->partition(2), panel.model);
    QLineEdit stranger;
    panel.sent.clear();
    QVERIFY(!two.acceptDevices(mime.get(), &stranger));
    QVERIFY(!two.acceptDevices(mime.get(), nullptr));
    QVERIFY(panel.sent.isEmpty());
    QVERIFY(panel.model->partition(1)->sensors().contains(a));
}

void TestPartitionPageActions::doubleClickOpensTheDeviceWindow()
{
    ActionsFixture panel;
    const Sensor::SPtr device = panel.addDevice(3, 2, 1);
    PartitionWidget page(panel.model->partition(1), nullptr);
    page.show();
    page.sensorDoubleClicked(page.deviceModel()->indexOf(device));
    auto *window = qobject_cast<SensorSettingsWidget *>(page.openedSettingsWindow());
    QVERIFY(window);
    QCOMPARE(window->sensor(), device.data());
    QCOMPARE(panel.registered.size(), 1);
    // The page has to hand over the very window it reports as opened; a window left out of the
    // registry would not be in the fixture's list.
    QCOMPARE(panel.registered.first().data(), static_cast<QWidget *>(window));
    // Every double click opens another one.
    page.sensorDoubleClicked(page.deviceModel()->indexOf(device));
    // The page reports the newest window. The comparison also shows that the first one was not
    // reused, in contrast to the windows of outputs.
    QVERIFY(page.openedSettingsWindow() != window);
    QCOMPARE(panel.registered.size(), 2);
}

// An output gets one window that is reused on the next double click, while a radio device gets a
// new one. The window receives new records of its output through the page, so it stops following
// them once the page is gone.
void TestPartitionPageActions::doubleClickOpensOneOutputWindow()
{
    ActionsFixture panel;
    auto record = zeroed<s_ExtMemDataOutput>();
    record.name[0] = 'R';
    panel.model->setOutData(1, record);
    const QSharedPointer<LocalOut> out = panel.model->getLocalOuts(1);
    QVERIFY(out);
    PartitionWidget page(panel.model->partition(0), nullptr);
    page.show();
    page.sensorDoubleClicked(page.deviceModel()->indexOf(out));
    // Guarded, as the window is deleted further down by the test itself and may not be reached
    // through a stale pointer.
    QPointer<OutSettingsWidget> window = qobject_cast<OutSettingsWidget *>(page.openedSettingsWindow());
    QVERIFY(window);
    QCOMPARE(window->outputNumber(), quint16(1));
    QCOMPARE(window->record().name[0], uint8_t('R'));
    QCOMPARE(panel.registered.size(), 1);
    page.sensorDoubleClicked(page.deviceModel()->indexOf(out));
    QCOMPARE(page.openedSettingsWindow(), window.data());
    QCOMPARE(panel.registered.size(), 1);
    // The window follows the output's record.
    record.name[0] = 'S';
    panel.model->setOutData(1, record);
    QCOMPARE(window->record().name[0], uint8_t('S'));
    delete window;
    // The page has to notice that its window was deleted from outside and return null instead of
    // the old address. The next double click would otherwise try to reuse it.
    QVERIFY(!page.openedSettingsWindow());

    // A page that goes while its output window stays open leaves the
    // window alone when the output's record comes again.
    auto *shortLived = new PartitionWidget(panel.model->partition(0), nullptr);
    // This page is on the heap, so it can be deleted while the window it opened stays.
    shortLived->show();
    shortLived->sensorDoubleClicked(shortLived->deviceModel()->indexOf(out));
    QPointer<OutSettingsWidget> left = qobject_cast<OutSettingsWidget *>(shortLived->openedSettingsWindow());
    QVERIFY(left);
    delete shortLived;
    record.name[0] = 'T';
    panel.model->setOutData(1, record);
    QVERIFY(left);
    // Still 'S', although the model now holds 'T': the page that passed the records on has been
    // deleted.
    QCOMPARE(left->record().name[0], uint8_t('S'));
    delete left;
}

void TestPartitionPageActions::doubleClickInLockedPartitionOpensNothing()
{
    ActionsFixture panel;
    const Sensor::SPtr device = panel.addDevice(3, 2, 2);
    // Arming also makes setState() send ConfigAllowed = 0, so the page must refuse the double
    // click and register no window.
    panel.setState(2, P_EVENT_TAKEON);
    PartitionWidget page(panel.model->partition(2), nullptr);
    page.show();
    page.sensorDoubleClicked(page.deviceModel()->indexOf(device));
    QVERIFY(!page.openedSettingsWindow());
    QVERIFY(panel.registered.isEmpty());
}

void TestPartitionPageActions::saveSendsTheEnteredSettings()
{
    ActionsFixture panel;
    Partition::SPtr two = panel.model->partition(2);
    PartitionWidget page(two, nullptr);
    page.show();
    page.findChild<CustomLineEdit *>(QStringLiteral("leName"))->setText(QStringLiteral("Garage"));
    page.findChild<CustomSpinBox *>(QStringLiteral("sbNumber"))->setValue(12);
    page.findChild<QCheckBox *>(QStringLiteral("cbTakeDelay"))->setChecked(true);
    page.findChild<QCheckBox *>(QStringLiteral("cbAutoTakeFromAlarm"))->setChecked(true);
    // The mask has one bit per partition id: 0x8 is bit 3, so partition 3 becomes the control
    // partition.
    page.findChild<PartitionSelectionWidget *>(QStringLiteral("partitions"))->setPartitions(0x8);
    panel.sent.clear();
    pageButton(&page, "pbSave")->click();
    QCOMPARE(panel.count(_MenuConfigWritePartition), 1);
    // The message is addressed by the id 2, while the number 12 travels inside the record. The two
    // are independent, and mixing them up would write another partition.
    QCOMPARE(panel.requests().first(), qMakePair(int(_MenuConfigWritePartition), 2));
    const s_ExtMemDataPartition written = lastPartitionWrite(panel);
    QCOMPARE(QString::fromUtf8(reinterpret_cast<const char *>(written.name)), QStringLiteral("Garage"));
    // No answer from the panel is fed in, so Save itself has to bring the partition object up to
    // date.
    QCOMPARE(two->number(), 12u);
    QCOMPARE(written.sett.PartExtNumber, uint16_t(12));
    QVERIFY(two->takeDelayEnabled());
    QVERIFY(two->autoTakeFromAlarm());
    // This box was not ticked, so its flag must stay off next to the two that are set.
    QVERIFY(!two->autoTakeFromNotTake());
    QCOMPARE(two->parentPartitions(), 0x8u);
    // Nothing left to ask about.
    QVERIFY(page.checkChanges());
}

// What a page shows of its control partitions and sends on Save does not
// depend on whether it was shown before the records arrived: the selector
// of a page not shown yet is made when it first shows.
void TestPartitionPageActions::controlsMadeLateShowTheSame_data()
{
    QTest::addColumn<uint32_t>("parents");
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("controller");
    QTest::addColumn<bool>("editionAnnounced");
    QTest::newRow("no parents") << 0u << int(P_EVENT_TAKEOFF) << 0 << false;
    // 0x18 names partitions 3 and 4, and 0x8 names partition 3. The rows differ in what is locked:
    // an armed partition locks the selector together with the other inputs, while the controller
    // row locks the selector alone.
    QTest::newRow("two parents") << 0x18u << int(P_EVENT_TAKEOFF) << 0 << false;
    QTest::newRow("armed") << 0x18u << int(P_EVENT_TAKEON) << 0 << false;
    QTest::newRow("controlled by partition 5") << 0x8u << int(P_EVENT_TAKEOFF) << 5 << false;
    QTest::newRow("edition announced after the record") << 0x18u << int(P_EVENT_TAKEOFF) << 0 << true;
}

void TestPartitionPageActions::controlsMadeLateShowTheSame()
{
    QFETCH(uint32_t, parents);
    QFETCH(int, state);
    QFETCH(int, controller);
    QFETCH(bool, editionAnnounced);
    ActionsFixture panel;
    Partition::SPtr two = panel.model->partition(2);
    // One page shown at once, one not shown yet; both are hidden while the
    // records arrive and shown together afterwards.
    PartitionWidget early(two, nullptr);
    // Showing the page once makes its controls before the records come. Hiding it again puts both
    // pages in the same outer state, so the age of the controls is the one difference left.
    early.show();
    early.hide();
    PartitionWidget late(two, nullptr);
    QVERIFY(!late.findChild<PartitionSelectionWidget *>());

    auto record = zeroed<s_ExtMemDataPartition>();
    std::memcpy(record.name, "Garage", 6);
    record.sett.ControlPartitions = parents;
    record.sett.PartExtNumber = 12;
    // The first call starts from zero and the second builds on its result, so both flags end up
    // set in the same byte.
    record.sett.flags = s_PartitionSett::AutoTakeFromAlarmEn::set(uint8_t(0), true);
    record.sett.flags = s_PartitionSett::TakeDelayEn::set(record.sett.flags, true);
    // The order is part of the case: record, state, controller, and the edition last. The mask 1
    // << 2 in the controller signal names partition 2, the one both pages show. The lambda is used
    // again later to bring the partition back after a Save.
    auto receive = [&] {
        panel.model->setPartitionData(2, record);
        panel.setState(2, e_p_event(state));
        if (controller)
            emit panel.model->updateControlPartitions(unsigned(controller), uint32_t(1) << 2);
        if (editionAnnounced)
            emit panel.coordinator.setKestrinType();
    };
    receive();
    QCOMPARE(two->parentPartitions(), parents);
    // The records must not have made the controls of the hidden page. If they had, both pages
    // would take the same path and comparing them would prove nothing.
    QVERIFY(!late.findChild<PartitionSelectionWidget *>());
    QVERIFY(!late.findChild<QComboBox *>());
    QVERIFY(!late.findChild<QCheckBox *>());
    QVERIFY(!late.findChild<QPushButton *>(QStringLiteral("pbSave")));
    early.show();
    late.show();

    // Everything one can see of the two selectors, as text.
    auto looks = [](PartitionWidget &page) {
        QStringList lines;
        auto *selector = page.findChild<PartitionSelectionWidget *>(QStringLiteral("partitions"));
        auto *combo = selector ? selector->findChild<QComboBox *>(QStringLiteral("cbPartitions")) : nullptr;
        // An empty result stands for a page without a selector. The caller checks for it, since
        // two empty lists would compare as equal.
        if (!combo)
            return lines;
        lines << QStringLiteral("mask %1, visible %2, enabled %3").arg(selector->partitions()).arg(selector->isVisible())
                     .arg(combo->isEnabled());
        lines << QStringLiteral("text '%1', index %2, label '%3'").arg(combo->currentText()).arg(combo->currentIndex())
                     .arg(selector->findChild<QLabel *>()->text());
        // Read from the model and not from the drop-down, so the flags and check marks of entries
        // in the closed list are compared too.
        for (int row = 0; row < combo->model()->rowCount(); ++row) {
            const QModelIndex index = combo->model()->index(row, 0);
            lines << QStringLiteral("%1 flags %2 check %3").arg(index.data().toString()).arg(int(index.flags()))
                         .arg(index.data(Qt::CheckStateRole).toInt());
        }
        auto *sort = page.findChild<QComboBox *>(QStringLiteral("cbSortType"));
        lines << QStringLiteral("sort '%1' of %2, visible %3, label visible %4")
                     .arg(sort->currentText()).arg(sort->count()).arg(sort->isVisible())
                     .arg(page.findChild<QLabel *>(QStringLiteral("lblSort"))->isVisible());
        for (QCheckBox *box : page.findChildren<QCheckBox *>())
            lines << QStringLiteral("%1 checked %2, enabled %3, visible %4")
                         .arg(box->objectName()).arg(box->isChecked()).arg(box->isEnabled()).arg(box->isVisible());
        for (const char *name : {"pbSave", "pbReset"}) {
            QPushButton *button = pageButton(&page, name);
            lines << QStringLiteral("%1 '%2' enabled %3, visible %4")
                         .arg(QLatin1String(name), button->text()).arg(button->isEnabled()).arg(button->isVisible());
        }
        // The tab order of the page.
        QStringList tabs;
        // The focus chain is a ring, so the walk ends when it is back at the page. Widgets that
        // the Tab key does not reach are left out.
        for (QWidget *next = page.nextInFocusChain(); next != &page; next = next->nextInFocusChain()) {
            if (next->focusPolicy() & Qt::TabFocus)
                tabs << QLatin1String(next->metaObject()->className()) + QLatin1Char(':') + next->objectName();
        }
        lines << tabs.join(QLatin1Char(' '));
        return lines;
    };
    const QStringList shown = looks(early);
    QVERIFY(!shown.isEmpty());
    QCOMPARE(looks(late), shown);
    // The selector needs a disarmed partition and no controller. The check boxes and the reset
    // button below depend on the state alone, so the controller row expects them enabled.
    const bool enabled = state == P_EVENT_TAKEOFF && !controller;
    // An edition announced after the record empties the selector, so it shows mask 0 on both
    // pages. Otherwise the mask appears as a decimal number: 0x18 is shown as 24.
    QCOMPARE(shown.first(), QStringLiteral("mask %1, visible 1, enabled %2")
                                .arg(editionAnnounced ? 0u : parents).arg(int(enabled)));
    QVERIFY(shown.contains(QStringLiteral("sort 'By id' of 2, visible 1, label visible 1")));
    QVERIFY(shown.contains(QStringLiteral("cbTakeDelay checked 1, enabled %1, visible 1").arg(int(state == P_EVENT_TAKEOFF))));
    QVERIFY(shown.contains(QStringLiteral("cbAutoTakeFromNotTake checked 0, enabled %1, visible 1")
                               .arg(int(state == P_EVENT_TAKEOFF))));
    QVERIFY(shown.contains(QStringLiteral("pbReset 'Reset to default' enabled %1, visible 1")
                               .arg(int(state == P_EVENT_TAKEOFF))));
    // The tab order the page has always had (the selector's own combo box
    // comes last, after Reset).
    QCOMPARE(shown.last(), QStringLiteral("QPushButton:pbLock CustomSpinBox:sbNumber QLineEdit:qt_spinbox_lineedit "
                                          "CustomLineEdit:leName QPushButton:pbAllowAddSensors "
                                          "QPushButton:pbDeleteSelectedSensors PartitionSelectionWidget:partitions "
                                          "QComboBox:cbSortType QCheckBox:cbAutoTakeFromNotTake "
                                          "QCheckBox:cbAutoTakeFromAlarm QCheckBox:cbTakeDelay QPushButton:pbSave "
                                          "QPushButton:pbReset QComboBox:cbPartitions QLineEdit:"));

    // Save on each page sends the same record.
    QByteArray written[2];
    // Both pages work on the same partition object, so the Save of the first round could change
    // what the second round starts from. receive() at the end of a round feeds the same records in
    // again.
    for (int round = 0; round < 2; ++round) {
        PartitionWidget &page = round == 0 ? early : late;
        panel.sent.clear();
        pageButton(&page, "pbSave")->click();
        const QList<QByteArray> writes = panel.recording.withOperation(_MenuConfigWritePartition);
        // In the armed row the click sends nothing, so both stored payloads stay empty and still
        // compare as equal.
        QCOMPARE(writes.size(), state == P_EVENT_TAKEOFF ? 1 : 0);
        if (!writes.isEmpty())
            written[round] = RecordingSession::payload(writes.first());
        // The next page saves from the same state.
        receive();
    }
    QCOMPARE(written[1], written[0]);
}

// One clash is enough for a refusal. The first row takes the name of partition 3 with a number of
// its own, the second takes its number with a free name.
void TestPartitionPageActions::saveRefusesADuplicate_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("number");
    QTest::newRow("taken name") << "Hall" << 2;
    QTest::newRow("taken number") << "Garage" << 3;
}

void TestPartitionPageActions::saveRefusesADuplicate()
{
    QFETCH(QString, name);
    QFETCH(int, number);
    ActionsFixture panel;
    QVERIFY(panel.model->partition(3)->setName(QStringLiteral("Hall")));
    panel.model->partition(3)->setNumber(3);
    // An energy-saving device of the partition, with the take delay off.
    const Sensor::SPtr detector = panel.addDevice(4, 6, 2);
    // With the take delay off, a successful save also writes the device added above. It therefore
    // shows whether the duplicate check runs before the device writes: if it ran after them, a
    // refused save would already have changed the device.
    PartitionWidget page(panel.model->partition(2), nullptr);
    page.show();
    page.findChild<CustomLineEdit *>(QStringLiteral("leName"))->setText(name);
    page.findChild<CustomSpinBox *>(QStringLiteral("sbNumber"))->setValue(number);
    panel.sent.clear();
    ModalAnswerer answerer;
    answerer.answer(QMessageBox::Ok);
    pageButton(&page, "pbSave")->click();
    QCOMPARE(answerer.seenTexts(), QStringList{QStringLiteral("A section with this index or name already exists.")});
    // Nothing written, the device neither.
    QVERIFY(panel.sent.isEmpty());
    // The refused entry is dropped: both inputs go back to the partition's own values, and
    // partition 2 has number 2 here. The page is then ready for another try.
    QCOMPARE(page.findChild<CustomLineEdit *>(QStringLiteral("leName"))->text(),
             panel.model->partition(2)->name());
    QCOMPARE(page.findChild<CustomSpinBox *>(QStringLiteral("sbNumber"))->value(), 2);

    // With a free name and number the save goes through, and the device is
    // written with its energy saving off.
    page.findChild<CustomLineEdit *>(QStringLiteral("leName"))->setText(QStringLiteral("Loft"));
    // The number input is back at 2, so changing the name is enough for this save to pass. No
    // answer is queued any more, as no box is expected.
    pageButton(&page, "pbSave")->click();
    QCOMPARE(panel.count(_MenuConfigWritePartition), 1);
    // Slot 4 still in partition 2: the device is rewritten where it is, not moved.
    QCOMPARE(writtenDevices(panel), (QList<QPair<int, int>>{{4, 2}}));
}

// Yes saves and leaves with the new values. No leaves and puts the stored values back. Cancel
// stays on the page, writes nothing and keeps the unsaved entries for further editing.
void TestPartitionPageActions::leavingWithEdits_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("leaves");
    QTest::addColumn<int>("writes");
    QTest::addColumn<bool>("kept");
    QTest::newRow("yes") << int(QMessageBox::Yes) << true << 1 << true;
    QTest::newRow("no") << int(QMessageBox::No) << true << 0 << false;
    QTest::newRow("cancel") << int(QMessageBox::Cancel) << false << 0 << true;
}

void TestPartitionPageActions::leavingWithEdits()
{
    QFETCH(int, answer);
    QFETCH(bool, leaves);
    QFETCH(int, writes);
    QFETCH(bool, kept);
    ActionsFixture panel;
    PartitionWidget page(panel.model->partition(2), nullptr);
    page.show();
    auto *delay = page.findChild<QCheckBox *>(QStringLiteral("cbTakeDelay"));
    auto *number = page.findChild<CustomSpinBox *>(QStringLiteral("sbNumber"));
    // Two inputs are changed, so the question has to name both, one line each, before it asks.
    delay->setChecked(true);
    number->setValue(9);
    panel.sent.clear();
    ModalAnswerer answerer;
    answerer.answer(QMessageBox::StandardButton(answer));
    // checkChanges() opens the question itself, which is why the answer is queued before the call.
    // The result tells the caller whether the page may be left.
    QCOMPARE(page.checkChanges(), leaves);
    QCOMPARE(answerer.seenTexts(),
             QStringList{QStringLiteral("Take delay changed.\nPartition number changed.\nSave changes?")});
    QCOMPARE(panel.count(_MenuConfigWritePartition), writes);
    QCOMPARE(delay->isChecked(), kept);
    // 9 stays after Yes because it was saved, and after Cancel because it is still being edited;
    // No brings back 2.
    QCOMPARE(number->value(), kept ? 9 : 2);
}

void TestPartitionPageActions::leavingWithATakenName()
{
    ActionsFixture panel;
    QVERIFY(panel.model->partition(3)->setName(QStringLiteral("Hall")));
    PartitionWidget page(panel.model->partition(2), nullptr);
    page.show();
    auto *name = page.findChild<CustomLineEdit *>(QStringLiteral("leName"));
    name->setText(QStringLiteral("Hall"));
    ModalAnswerer answerer;
    answerer.answer(QMessageBox::Ok);
    // The clash is reported in place of the question about saving, so there is one box and not
    // two. The result is still true, as there is nothing left to save once the taken name has been
    // replaced.
    QVERIFY(page.checkChanges());
    QCOMPARE(answerer.seenTexts(), QStringList{QStringLiteral("A section with this index or name already exists.")});
    // The true result alone does not tell this case from a normal leaving; the flag marks it.
    QVERIFY(page.skipPartitionToggle);
    QCOMPARE(name->text(), panel.model->partition(2)->name());
}

// The rows mark the limits: 1 and 16 are accepted, 17 is not, and 71 and 99 are accepted again.
// Invalid, unlike Intermediate, makes the spin box reject the key press, so 17 cannot even be
// typed. An empty text has to be accepted, or the user could not clear the field to enter a new
// number. A leading zero is refused, as in 07.
void TestPartitionPageActions::numberValidator_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("state");
    QTest::newRow("empty") << "" << int(QValidator::Acceptable);
    QTest::newRow("1") << "1" << int(QValidator::Acceptable);
    QTest::newRow("16") << "16" << int(QValidator::Acceptable);
    QTest::newRow("17") << "17" << int(QValidator::Invalid);
    QTest::newRow("71") << "71" << int(QValidator::Acceptable);
    QTest::newRow("99") << "99" << int(QValidator::Acceptable);
    QTest::newRow("170") << "170" << int(QValidator::Invalid);
    QTest::newRow("07") << "07" << int(QValidator::Invalid);
    QTest::newRow("0") << "0" << int(QValidator::Invalid);
    QTest::newRow("letters") << "1a" << int(QValidator::Invalid);
}

void TestPartitionPageActions::numberValidator()
{
    QFETCH(QString, text);
    QFETCH(int, state);
    CustomSpinBox box;
    int pos = 0;
    QCOMPARE(int(box.validate(text, pos)), state);
}

void TestPartitionPageActions::nameMarking()
{
    CustomLineEdit edit;
    edit.setText(QStringLiteral("Hall"));
    QVERIFY(!edit.property("changed").toBool());
    // CustomLineEdit::setText() sets the text that later ones are compared with. Calling the base
    // class version goes past it and changes the text as typing would, so the input is marked as
    // changed.
    edit.QLineEdit::setText(QStringLiteral("Halls"));
    QVERIFY(edit.property("changed").toBool());
    QVERIFY(edit.styleSheet().contains(QStringLiteral("#3333ff")));
    // The mark depends on the comparison with the stored text, not on whether something was typed:
    // back at "Hall" it goes away.
    edit.QLineEdit::setText(QStringLiteral("Hall"));
    QVERIFY(!edit.property("changed").toBool());
    // A text from the panel while locked is no edit.
    edit.setProperty("lock", true);
    edit.QLineEdit::setText(QStringLiteral("Porch"));
    QVERIFY(!edit.property("changed").toBool());
    // 31 Cyrillic letters (62 bytes) leave room for two more characters.
    edit.setProperty("lock", false);
    edit.QLineEdit::setText(QString(31, QChar(0x0416)));
    // maxLength() counts characters while the space is measured in bytes, so the limit has to move
    // with the text: 31 present plus 2 more gives 33.
    QCOMPARE(edit.maxLength(), 33);
}

void TestPartitionPageActions::enrolmentWindow()
{
    ActionsFixture panel;
    Partition::SPtr two = panel.model->partition(2);
    // The partition has id 2 but number 0, and the title below says 1. The title is thus taken
    // from the number, shown here as one higher, and not from the id.
    two->setNumber(0);
    PartitionWidget page(two, nullptr);
    page.show();
    page.setActivePbAllowAddSensors(RadioState::ACTIVE);
    panel.sent.clear();
    pageButton(&page, "pbAllowAddSensors")->click();
    AddSensorsList *window = page.enrolmentWindow();
    // The same operation opens and closes enrolment: index 1 switches it on, and index 0, sent by
    // the Stop button, switches it off.
    QCOMPARE(panel.requests().last(), qMakePair(int(_MenuConfigEnDisAddRFSens), 1));
    QVERIFY(window->isVisible());
    QCOMPARE(window->findChild<QLabel *>(QStringLiteral("lblTitle"))->text(),
             QStringLiteral("Add sensors to partition 1. ") + two->name());
    // A device reported twice is listed once; the counter counts rows.
    panel.addDevice(4, 2, 2);
    // Three signals are emitted, two for slot 4 and one for slot 6, and the counter must say 2.
    emit panel.model->newSensorConnected(panel.model->sensor(4));
    emit panel.model->newSensorConnected(panel.model->sensor(4));
    panel.addDevice(6, 6, 2);
    emit panel.model->newSensorConnected(panel.model->sensor(6));
    QCOMPARE(window->findChild<QLabel *>(QStringLiteral("lblSensorsCount"))->text(), QStringLiteral("2"));
    // Stop asks the panel to close enrolment; the panel's answer hides it.
    window->findChild<QPushButton *>(QStringLiteral("pbStop"))->click();
    QCOMPARE(panel.requests().last(), qMakePair(int(_MenuConfigEnDisAddRFSens), 0));
    // Stop only sends a request. Hiding the window at the click would tell the user that enrolment
    // is closed before the panel has said so.
    QVERIFY(window->isVisible());
    emit panel.protocol.addSensorsStatus(false);
    QVERIFY(!window->isVisible());
    // Switched on again: an empty list.
    pageButton(&page, "pbAllowAddSensors")->click();
    // Read through the pointer from the first time: the page reuses its window, so the old list
    // has to be cleared when enrolment starts again.
    QCOMPARE(window->findChild<QLabel *>(QStringLiteral("lblSensorsCount"))->text(), QStringLiteral("0"));
}

// The enrolment button of a page not shown says when the panel's device
// registry is full, and again when a place is free.
void TestPartitionPageActions::enrolmentButtonSaysWhenTheRegistryIsFull()
{
    ActionsFixture panel;
    PartitionWidget page(panel.model->partition(2), nullptr);
    QPushButton *allow = pageButton(&page, "pbAllowAddSensors");
    QCOMPARE(allow->text(), QStringLiteral("Allow add RF devices"));
    const int limit = int(panel.coordinator.compatProxy().maxRadioDevices());
    // The count holds the wired loop and the two local outputs.
    int id = 3;
    // The loop ends when the registry holds exactly limit radio devices. The text is checked
    // before each addition, so it has to change with the last device and not earlier.
    for (; panel.model->getSensorCount() - 3 < limit; ++id) {
        QCOMPARE(allow->text(), QStringLiteral("Allow add RF devices"));
        panel.addDevice(uint8_t(id), 2, 1);
    }
    QCOMPARE(allow->text(), QStringLiteral("Max devices added"));
    QVERIFY(!allow->isEnabled());
    // One device above the limit must not bring the old text back, so the page cannot test for
    // equality with the limit.
    panel.addDevice(uint8_t(id), 2, 1);
    QCOMPARE(allow->text(), QStringLiteral("Max devices added"));
    // The registry is one over the limit now. Removing one device leaves it exactly full, so a
    // second one has to go before there is a free place.
    panel.model->onSensorDeletedExternally(3);
    panel.model->onSensorDeletedExternally(4);
    QVERIFY(panel.model->getSensorCount() - 3 < limit);
    QCOMPARE(allow->text(), QStringLiteral("Allow add RF devices"));
    QVERIFY(allow->isEnabled());
}

void TestPartitionPageActions::enrolmentWindowOfTheExecutives()
{
    ActionsFixture panel;
    Partition::SPtr executives = panel.model->partition(0);
    // A number is set, yet the title for partition 0 is a fixed text without number or name.
    executives->setNumber(17);
    PartitionWidget page(executives, nullptr);
    page.show();
    page.setActivePbAllowAddSensors(RadioState::ACTIVE);
    pageButton(&page, "pbAllowAddSensors")->click();
    QCOMPARE(page.enrolmentWindow()->findChild<QLabel *>(QStringLiteral("lblTitle"))->text(),
             QStringLiteral("Add to executable devices"));
}

void TestPartitionPageActions::statusRows_data()
{
    QTest::addColumn<uint64_t>("rights");
    QTest::addColumn<uint32_t>("partitions");
    QTest::addColumn<int>("state");
    QTest::addColumn<uint32_t>("parents");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<int>("sends");
    // Bit 1 is the right to arm and bit 2 the right to disarm. The mask of the user's partitions
    // has one bit per partition id, so 1 << 2 is partition 2.
    const uint64_t arm = uint64_t(1) << 1;
    const uint64_t disarm = uint64_t(1) << 2;
    const uint32_t two = 1u << 2;
    // The caption follows the state: armed and alarm give "Unlock", disarmed gives "Lock". Whether
    // the button can be pressed depends on the matching right, the user's partitions and the
    // absence of parents. Where it is disabled, sends is 0 and is not compared.
    QTest::newRow("armed, may disarm") << disarm << two << int(P_EVENT_TAKEON) << 0u << "Unlock" << true
                                       << int(_UsbTakeOffPartition);
    QTest::newRow("alarm, may disarm") << disarm << two << int(P_EVENT_ALARM) << 0u << "Unlock" << true
                                       << int(_UsbTakeOffPartition);
    QTest::newRow("disarmed, may arm") << arm << two << int(P_EVENT_TAKEOFF) << 0u << "Lock" << true
                                       << int(_UsbTakeOnPartition);
    QTest::newRow("armed, may only arm") << arm << two << int(P_EVENT_TAKEON) << 0u << "Unlock" << false << 0;
    QTest::newRow("not the user's partition") << (arm | disarm) << (1u << 3) << int(P_EVENT_TAKEOFF) << 0u
                                              << "Lock" << false << 0;
    QTest::newRow("has a parent") << (arm | disarm) << two << int(P_EVENT_TAKEOFF) << (1u << 4) << "Lock" << false
                                  << 0;
}

void TestPartitionPageActions::statusRows()
{
    QFETCH(uint64_t, rights);
    QFETCH(uint32_t, partitions);
    QFETCH(int, state);
    QFETCH(uint32_t, parents);
    QFETCH(QString, caption);
    QFETCH(bool, enabled);
    QFETCH(int, sends);
    ActionsFixture panel;
    logInPageUser(panel, rights, partitions);
    panel.model->partition(2)->setParentPartitions(parents);
    panel.setState(2, e_p_event(state));
    PartitionsStatusWidget overview;
    // Built after rights, parents and state are in place, so the rows have to read them from the
    // model and cannot wait for a signal.
    overview.rebuild();
    // Partition 0 has a row as well, so ids 0 to 16 make 17 rows.
    QCOMPARE(overview.findChildren<PartitionStatus *>().size(), 17);
    PartitionStatus *row = statusRow(overview, 2);
    QVERIFY(row);
    auto *lock = row->findChild<QPushButton *>(QStringLiteral("pbLock"));
    QCOMPARE(lock->text(), caption);
    QCOMPARE(lock->isEnabled(), enabled);
    if (enabled) {
        panel.sent.clear();
        lock->click();
        QCOMPARE(panel.requests().size(), 1);
        QCOMPARE(panel.requests().first().first, sends);
    }
}

void TestPartitionPageActions::statusRowOfTheExecutives()
{
    ActionsFixture panel;
    // The value 6 sets bits 1 and 2, so the user may arm and disarm. The hidden lock button is
    // then due to the partition and not to the user's rights.
    logInPageUser(panel, uint64_t(6), 0xFFFF);
    panel.model->partition(0)->setNumber(17);
    panel.model->partition(1)->setName(QStringLiteral("<b>Hall</b>"));
    panel.model->partition(1)->setNumber(4);
    PartitionsStatusWidget overview;
    overview.rebuild();
    PartitionStatus *executives = statusRow(overview, 0);
    // isHidden() looks at the button's own flag. The overview is not shown here, so isVisible()
    // would be false for the lock button of an ordinary row too.
    QVERIFY(executives->findChild<QPushButton *>(QStringLiteral("pbLock"))->isHidden());
    // Number 17 is set, but this row shows the name alone, while the row of partition 1 below has
    // the prefix "4. ".
    QCOMPARE(executives->findChild<QLabel *>(QStringLiteral("lblName"))->text(), panel.model->partition(0)->name());
    auto *hall = statusRow(overview, 1)->findChild<QLabel *>(QStringLiteral("lblName"));
    QCOMPARE(hall->text(), QStringLiteral("4. ") + panel.model->partition(1)->name());
    // A name can contain tags, as the one set above does. In its default mode a QLabel would
    // render them; as plain text they appear the way they were entered.
    QCOMPARE(hall->textFormat(), Qt::PlainText);
}

void TestPartitionPageActions::statusInViewingMode()
{
    ActionsFixture panel;
    // The user has both rights and the partitions, so a disabled lock button below can be put down
    // to the viewing mode.
    logInPageUser(panel, uint64_t(6), 0xFFFF);
    panel.session()->setViewingMode(true);
    PartitionsStatusWidget overview;
    // Needed for the isVisible() check: inside an overview that is not shown, the status label
    // would count as invisible in normal mode too.
    overview.show();
    overview.rebuild();
    for (PartitionStatus *row : overview.findChildren<PartitionStatus *>()) {
        QVERIFY(!row->findChild<QLabel *>(QStringLiteral("lblStatus"))->isVisible());
        QVERIFY(!row->findChild<QPushButton *>(QStringLiteral("pbLock"))->isEnabled());
    }
}

// A partition record that names parents tells every page at once, as a Save
// does: the page of a parent partition locks its own parent selector (one
// level only), and the pages listing partition names hear of the record.
void TestPartitionPageActions::parentsOfAnArrivingRecordReachEveryPage()
{
    ActionsFixture panel;
    PartitionWidget one(panel.model->partition(1), nullptr);
    PartitionWidget two(panel.model->partition(2), nullptr);
    QSignalSpy names(panel.model, &PartitionModel::updatePartitionData);
    const auto selectorEnabled = [](PartitionWidget &page) {
        return page.controlPartitionSelector()->findChild<QComboBox *>(QStringLiteral("cbPartitions"))->isEnabled();
    };
    QVERIFY(selectorEnabled(two));

    auto record = zeroed<s_ExtMemDataPartition>();
    std::memcpy(record.name, "Hall", 4);
    record.sett.PartExtNumber = 1;
    // Partition 1 names partition 2 as its parent. Partition 2 may then have no parent itself, so
    // the selector on page two is locked, while page one can still change its choice.
    record.sett.ControlPartitions = uint32_t(1) << 2;
    panel.sent.clear();
    panel.model->setPartitionData(1, record);
    // How many signals one record causes is left open; what matters is that the pages listing
    // names hear of it.
    QVERIFY(names.count() >= 1);
    QVERIFY(!selectorEnabled(two));
    QVERIFY(selectorEnabled(one));
    // Partition 1 no longer follows partition 2: its selector is free again.
    record.sett.ControlPartitions = 0;
    panel.model->setPartitionData(1, record);
    QVERIFY(selectorEnabled(two));
    // Telling the pages writes nothing.
    QVERIFY(panel.sent.isEmpty());
}

// Without user information the overview warns once for every row it makes
// and every page once everything is loaded; no lock button can be pressed.
void TestPartitionPageActions::userInformationNotReady()
{
    ActionsFixture panel;
    PartitionWidget page(panel.model->partition(2), nullptr);
    PartitionsStatusWidget overview;
    const int rows = 17;
    ModalAnswerer answerer;
    // 17 rows and one page make 18 boxes. The answers are queued before ready() is emitted,
    // because a modal box opened by a handler would otherwise wait for a user.
    for (int box = 0; box < rows + 1; ++box)
        answerer.answer(QMessageBox::Ok);
    emit panel.coordinator.ready();
    QTRY_COMPARE(answerer.seenTexts().size(), rows + 1);
    for (const QString &text : answerer.seenTexts())
        QCOMPARE(text, QStringLiteral("User information not ready"));
    QCOMPARE(answerer.unexpectedCount(), 0);
    QCOMPARE(overview.findChildren<PartitionStatus *>().size(), rows);
    QVERIFY(!page.findChild<QPushButton *>(QStringLiteral("pbLock"))->isEnabled());
    for (PartitionStatus *row : overview.findChildren<PartitionStatus *>())
        QVERIFY(!row->findChild<QPushButton *>(QStringLiteral("pbLock"))->isEnabled());

    // Once the users are known nothing is said.
    logInPageUser(panel, uint64_t(6), 0xFFFF);
    emit panel.coordinator.ready();
    // Gives a delayed box the chance to open before the count is compared, so that an unchanged 18
    // really means that no further warning came.
    QCoreApplication::processEvents();
    QCOMPARE(answerer.seenTexts().size(), rows + 1);
    QCOMPARE(answerer.unexpectedCount(), 0);
}

// The test class with its Q_OBJECT macro is in this .cpp file, so the generated moc code is
// included after it, where the class is known.
QTEST_MAIN(TestPartitionPageActions)
#include "tst_partitionpageactions.moc"
