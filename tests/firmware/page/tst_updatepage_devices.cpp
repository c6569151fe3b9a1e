// The radio device rows of the update page: which files fit which device,
// the row states, the device selection, updating two devices one after the
// other from the image in the panel's external flash, results and errors.

#include "devicetypenames.h"
#include "modalanswerer.h"
#include "partitionrecords.h"
#include "testmain.h"
#include "updatemanager.h"
#include "updatepagefixture.h"
#include "zeroed.h"

#include <QLabel>
#include <QProgressBar>
#include <QSignalSpy>
#include <QTest>

namespace {

// Takes type, hardware and firmware in that order. A version keeps its major part in the high byte
// and its minor part in the low byte, so 0x0205 is hardware 2.5.
std::shared_ptr<XOVA> deviceImage(uint16_t type, uint16_t hw, uint16_t fw)
{
    return TestContainers::make(TestContainers::of(type, hw, fw));
}

} // namespace

// Each test builds its own fixture, so devices, files and the list of sent operations start
// afresh. Time passes only through the fixture's clock, which a test has to advance before a
// delayed check can run.
class TestUpdatePageDevices : public QObject
{
    Q_OBJECT

    static QStringList offered(UpdatePageFixture &f, int row)
    {
        // The user role of column 4 holds the version lines of the files that fit, while its text
        // shows the one on offer. The row must exist, as the item is used without a null check.
        return f.devices()->item(row, 4)->data(Qt::UserRole).toStringList();
    }
    static QString state(UpdatePageFixture &f, int row) { return f.devices()->item(row, 3)->text(); }
    // Device 3 (type 13, hardware 2.5, firmware 1.3) ticked for an image of
    // firmware 1.6 and "Update" pressed: the image is erased and uploaded,
    // and the panel reports an image of firmware reportedFw in its flash.
    static void writeDeviceImage(UpdatePageFixture &f, uint16_t reportedFw)
    {
        // The order below follows the transfer: the upload starts only after the erase is
        // reported, and the header counts as the answer to the finished upload. Being the only
        // device, number 3 sits in row 0. A reportedFw of 0x0106 matches the file and lets the
        // device start; another value makes the page give it up.
        f.addDevice(3, 13, 0x0205, 0x0103);
        f.page->addFirmwareTitles({deviceImage(13, 0x0204, 0x0106)});
        f.tick(f.devices(), 0);
        f.button("pbUpdate")->click();
        f.erased();
        f.allReports();
        f.header(13, UpdatePageFixture::validHeader(13, 0x0204, reportedFw));
    }

private slots:
    void filesFitDevices_data();
    void filesFitDevices();
    void rowOfADevice();
    void lockedDevicesCannotBeTicked();
    void twoDevicesOneAfterTheOther();
    void deviceThatReportsAnotherVersionFailed();
    void imageThePanelDidNotTakeIsNotWrittenAgain();
    void stopDuringADeviceUpdate();
    void errorOfADevice();
    void removedDeviceLeavesTheList();
    void onlyDeprecated_data();
    void onlyDeprecated();
};

// The three lists run in parallel: fits[i] is the verdict on the file with fileHw[i] and
// fileFw[i], so they need equal lengths.
void TestUpdatePageDevices::filesFitDevices_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("deviceHw");
    QTest::addColumn<QList<int>>("fileHw");
    QTest::addColumn<QList<int>>("fileFw");
    QTest::addColumn<QList<bool>>("fits");
    // A device of hardware 2.6 takes a file of 2.6 and refuses one of 2.5.
    QTest::newRow("13 of hardware 2.6") << 13 << 0x0206 << QList<int>{0x0206, 0x0205} << QList<int>{0x0101, 0x0101}
                                        << QList<bool>{true, false};
    // Hardware need not be equal: a device of 2.5 takes the file of 2.4, but neither 2.6 nor 3.0.
    QTest::newRow("13 of hardware 2.5") << 13 << 0x0205 << QList<int>{0x0206, 0x0204, 0x0300}
                                        << QList<int>{0x0101, 0x0101, 0x0101} << QList<bool>{false, true, false};
    // Type 30 follows other rules than type 13: here the file of hardware 4.0 fits, while the one
    // with the device's own hardware 1.2 does not.
    QTest::newRow("30 of hardware 1.2") << 30 << 0x0102 << QList<int>{0x0400, 0x0102}
                                        << QList<int>{0x0103, 0x0102} << QList<bool>{true, false};
    QTest::newRow("30 of hardware 1.1") << 30 << 0x0101 << QList<int>{0x0109, 0x0200}
                                        << QList<int>{0x0101, 0x0105} << QList<bool>{true, false};
}

void TestUpdatePageDevices::filesFitDevices()
{
    QFETCH(int, type);
    QFETCH(int, deviceHw);
    QFETCH(QList<int>, fileHw);
    QFETCH(QList<int>, fileFw);
    QFETCH(QList<bool>, fits);
    UpdatePageFixture f;
    // Firmware 1.0 is older than each file in the table, so no file is turned down for being the
    // same version or an older one.
    f.addDevice(2, uint8_t(type), uint16_t(deviceHw), 0x0100);
    QList<std::shared_ptr<XOVA>> files;
    QStringList expected;
    for (int i = 0; i < fileHw.size(); ++i) {
        files << deviceImage(uint16_t(type), uint16_t(fileHw.at(i)), uint16_t(fileFw.at(i)));
        // The expected lines are gathered in file order. For the device of hardware 2.5 only index
        // 1, the file of 2.4, adds a line.
        if (fits.at(i))
            expected << OnlineUpdateWidget::versionLine(files.last());
    }
    f.page->addFirmwareTitles(files);
    QCOMPARE(offered(f, 0), expected);
    // Each present data row has one fitting file. The flag lets a row without a fit be added, as
    // first() on an empty list is not allowed.
    const bool any = !expected.isEmpty();
    QCOMPARE(f.devices()->item(0, 0)->isEnabled(), any);
    QCOMPARE(f.devices()->item(0, 4)->isEnabled(), any);
    if (any)
        QCOMPARE(f.devices()->item(0, 4)->text(), expected.first());
    // An entry per file; enabled where it fits the device.
    QCOMPARE(f.enabledFirmwareEntries().size(), expected.size());
}

void TestUpdatePageDevices::rowOfADevice()
{
    UpdatePageFixture f;
    // Device numbers count from 0, but the name column counts from 1, so number 4 is shown as "5.
    // ". The minor part of a version is padded to two digits there: 0x0205 becomes "2.05".
    f.addDevice(4, 13, 0x0205, 0x0103);
    f.addDevice(6, 13, 0x0205, 0x0103, true);
    QCOMPARE(f.devices()->rowCount(), 2);
    QCOMPARE(f.devices()->item(0, 0)->text(), QStringLiteral("5. ") + DeviceTypeNames[13]);
    QCOMPARE(f.devices()->item(0, 1)->text(), QStringLiteral("2.05"));
    QCOMPARE(f.devices()->item(0, 2)->text(), QStringLiteral("1.03"));
    QCOMPARE(state(f, 0), QStringLiteral("Connected"));
    QCOMPARE(state(f, 1), QStringLiteral("Disconnected"));
    QCOMPARE(f.page->getRow(4), 0);
    QCOMPARE(f.page->getRow(6), 1);
    // A number that has no row gives -1, so callers must test the result before using it as a row
    // index.
    QCOMPARE(f.page->getRow(5), -1);
    // The device comes back: its state follows.
    f.deviceStatus(6, 0x0205, 0x0103, false);
    QCOMPARE(state(f, 1), QStringLiteral("Connected"));
    // A lost device gets no file.
    f.deviceStatus(6, 0x0205, 0x0103, true);
    // The file fits both devices by type and hardware, so the lost connection is what keeps row 1
    // without an offer.
    f.page->addFirmwareTitles({deviceImage(13, 0x0205, 0x0104)});
    QVERIFY(f.devices()->item(0, 4)->isEnabled());
    QVERIFY(!f.devices()->item(1, 4)->isEnabled());
}

void TestUpdatePageDevices::lockedDevicesCannotBeTicked()
{
    UpdatePageFixture f;
    s_PartitionStatus armed = zeroed<s_PartitionStatus>();
    armed.SecurityState = P_EVENT_TAKEON;
    // The partition is armed before the device is added, so the row has to come up as "Locked"
    // from its first state.
    f.partitions->setPartitionStatus(1, armed);
    f.addDevice(3, 13, 0x0205, 0x0103);
    QCOMPARE(state(f, 0), QStringLiteral("Locked"));
    f.page->addFirmwareTitles({deviceImage(13, 0x0205, 0x0104)});
    // A newer, fitting file is on offer at this point, which leaves the lock as the reason for the
    // disabled box.
    QVERIFY(!f.devices()->item(0, 0)->isEnabled());
    QCOMPARE(f.devices()->item(0, 0)->checkState(), Qt::Unchecked);
    // Disarmed, the next status of the device makes it tickable.
    s_PartitionStatus disarmed = zeroed<s_PartitionStatus>();
    disarmed.SecurityState = P_EVENT_TAKEOFF;
    f.partitions->setPartitionStatus(1, disarmed);
    f.deviceStatus(3, 0x0205, 0x0103);
    QCOMPARE(state(f, 0), QStringLiteral("Connected"));
    QVERIFY(f.devices()->item(0, 0)->isEnabled());
    // Qt lets a user tick an item only when it is both enabled and user checkable, so both are
    // tested.
    QVERIFY(f.devices()->item(0, 0)->flags() & Qt::ItemIsUserCheckable);
}

void TestUpdatePageDevices::twoDevicesOneAfterTheOther()
{
    UpdatePageFixture f;
    f.addDevice(3, 13, 0x0205, 0x0103);
    f.addDevice(4, 13, 0x0205, 0x0103);
    // One file serves both devices, as hardware 2.4 fits 2.5. That is what allows the second
    // update to reuse the image.
    f.page->addFirmwareTitles({deviceImage(13, 0x0204, 0x0106)});
    f.tick(f.devices(), 0);
    f.tick(f.devices(), 1);
    f.clearSent();
    f.button("pbUpdate")->click();
    QVERIFY(f.notifications().contains(QStringLiteral("Will be updated %1 with address: 4").arg(DeviceTypeNames[13])));
    // Only the erase goes out on the click; the upload has to wait until the panel reports the
    // flash erased.
    QCOMPARE(f.ops(), QStringList{"194/3"});
    f.erased();
    // The part after the plus sign is cut off, so just the operation and its target count.
    // value(1) yields an empty string when nothing was sent, which fails the comparison instead of
    // reading past the end.
    QCOMPARE(f.ops().value(1).section(QLatin1Char('+'), 0, 0), QStringLiteral("191/3"));
    f.allReports();
    // Once the upload is confirmed, the page asks for the header of the flash image and does not
    // start a device before it has the answer.
    QCOMPARE(f.ops().last(), QStringLiteral("52/13"));
    QVERIFY(f.coordinator.isReadyToUpdate());
    // The panel now holds the image: the first device is started.
    f.header(13, UpdatePageFixture::validHeader(13, 0x0204, 0x0106));
    QCOMPARE(f.ops().last(), QStringLiteral("192/9/3"));
    QCOMPARE(f.label("lblLoadedFirm")->property("swVer").toString(), QStringLiteral("1.06"));

    // The last argument is the device number, not the row: device 3 is row 0 here.
    f.updateStatus(FW_UPD_ST_UPDATE_STARTED, 0, 3);
    QCOMPARE(f.devices()->item(0, 3)->background().color(), OnlineUpdateWidget::writingColor);
    QVERIFY(!f.devices()->item(0, 0)->isEnabled());
    f.updateStatus(FW_UPD_ST_UPDATE_IN_PROGRESS, 40, 3);
    QCOMPARE(state(f, 0), QStringLiteral("Progress: 40%"));
    QCOMPARE(f.progress()->value(), 40);
    f.updateStatus(FW_UPD_ST_UPDATE_IN_PROGRESS, 100, 3);
    // Reaching 100% does not settle the result. The page compares versions when the check delay
    // has passed, so the new version must arrive before the clock is advanced.
    f.deviceStatus(3, 0x0205, 0x0106);
    f.clock.advance(UpdateManager::statusCheckDelayMs);
    QCOMPARE(state(f, 0), QStringLiteral("Update completed successfully"));
    QCOMPARE(f.devices()->item(0, 2)->text(), QStringLiteral("1.06"));
    QCOMPARE(f.devices()->item(0, 3)->background().color(), OnlineUpdateWidget::writtenColor);

    // The second device fits the image already in the flash: no erase, no
    // upload before its start.
    const QStringList sinceFirst =
        f.ops().mid(f.ops().indexOf(QStringLiteral("192/9/3")) + 1).filter(QRegularExpression(QStringLiteral("^19")));
    // The filter keeps operations beginning with 19 and drops header requests such as 52/13. A
    // second erase (194) or upload (191) would therefore show up in this list.
    QCOMPARE(sinceFirst, QStringList{"192/9/4"});
    f.updateStatus(FW_UPD_ST_UPDATE_IN_PROGRESS, 100, 4);
    f.deviceStatus(4, 0x0205, 0x0106);
    // The spy is created just before the last check, so signals sent earlier in the run are not
    // counted. The single one expected, carrying false, belongs to the end of the whole run.
    QSignalSpy journal(f.page.get(), &OnlineUpdateWidget::blockReadAllJornal);
    f.clock.advance(UpdateManager::statusCheckDelayMs);
    QCOMPARE(state(f, 1), QStringLiteral("Update completed successfully"));
    QCOMPARE(f.label("lblStatus")->text(), QStringLiteral("Update complete"));
    QVERIFY(!f.coordinator.isReadyToUpdate());
    QCOMPARE(journal.size(), 1);
    QCOMPARE(journal.first().value(0).toBool(), false);
}

void TestUpdatePageDevices::deviceThatReportsAnotherVersionFailed()
{
    UpdatePageFixture f;
    writeDeviceImage(f, 0x0106);
    // The panel reports completion, but no new device status is sent, so the row still holds 1.3.
    // The version comparison outweighs the reported completion.
    f.updateStatus(FW_UPD_ST_UPDATE_COMPLETE, 100, 3);
    f.clock.advance(UpdateManager::statusCheckDelayMs);
    QCOMPARE(state(f, 0), QStringLiteral("Update failed"));
    QCOMPARE(f.devices()->item(0, 3)->background().color(), OnlineUpdateWidget::failedColor);
    // The two versions are formatted differently: the expected one without padding (1.6), the one
    // from the device with it (1.03).
    QVERIFY(f.notifications().contains(QStringLiteral("Firmware version incorrect. Expected: 1.6   Got: 1.03")));
    QCOMPARE(f.label("lblStatus")->text(), QStringLiteral("Update complete"));
}

// The header the panel reports after the upload is not the written image:
// the device is given up instead of erasing and writing again and again.
void TestUpdatePageDevices::imageThePanelDidNotTakeIsNotWrittenAgain()
{
    UpdatePageFixture f;
    // The file is firmware 1.6 and the panel answers with 1.1, so the header check fails before
    // any device is started.
    writeDeviceImage(f, 0x0101);
    // The operations were never cleared in this test, so the count covers the whole run: one erase
    // and no device start.
    QCOMPARE(f.ops().filter(QStringLiteral("194/")).size(), 1);
    QCOMPARE(f.ops().filter(QStringLiteral("192/")).size(), 0);
    QCOMPARE(state(f, 0), QStringLiteral("Update failed"));
    QVERIFY(!f.devices()->item(0, 0)->isEnabled());
    QCOMPARE(f.label("lblStatus")->text(), QStringLiteral("Update complete"));
}

void TestUpdatePageDevices::stopDuringADeviceUpdate()
{
    UpdatePageFixture f;
    writeDeviceImage(f, 0x0106);
    f.updateStatus(FW_UPD_ST_UPDATE_IN_PROGRESS, 30, 3);
    f.page->stopUpdate();
    QCOMPARE(f.ops().last(), QStringLiteral("193/0"));
    QCOMPARE(state(f, 0), QStringLiteral("Update stopped"));
    QVERIFY(!f.coordinator.isReadyToUpdate());
    // Twice the check delay shows that no pending check replaces the text. The device still lists
    // 1.3, so a late comparison with 1.6 would turn it into a failure.
    f.clock.advance(UpdateManager::statusCheckDelayMs * 2);
    QCOMPARE(state(f, 0), QStringLiteral("Update stopped"));
}

void TestUpdatePageDevices::errorOfADevice()
{
    UpdatePageFixture f;
    writeDeviceImage(f, 0x0106);
    ModalAnswerer answerer;
    // The answer is queued before the packet arrives, because a modal box holds up the call that
    // opens it.
    answerer.answer(QMessageBox::Ok);
    f.errorPacket(_StartUpdateFw, ERR_UPDATE_FW_FAIL);
    QCOMPARE(answerer.seenTexts().size(), 1);
    QVERIFY(answerer.seenTexts().first().endsWith(QStringLiteral(" Code: 28")));
    QVERIFY(state(f, 0).startsWith(QStringLiteral("Error occurred: ")));
    // An error colours the box column, whereas a wrong version after the update colours the state
    // column.
    QCOMPARE(f.devices()->item(0, 0)->background().color(), OnlineUpdateWidget::failedColor);
    // The failed device stays in the queue after the box is closed.
    QCOMPARE(f.page->updateManager()->queued(), 1);
}

void TestUpdatePageDevices::removedDeviceLeavesTheList()
{
    UpdatePageFixture f;
    f.addDevice(3, 13, 0x0205, 0x0103);
    f.addDevice(7, 4, 0x0100, 0x0103);
    // Deleting device 3 moves device 7 from row 1 to row 0, so a row index kept from before a
    // deletion is stale; getRow has to be asked again.
    f.protocol.onMessageReceived(records::makeMessage(_MenuConfigDelRFSensor, 3, nullptr, 0));
    QCOMPARE(f.devices()->rowCount(), 1);
    QCOMPARE(f.page->getRow(7), 0);
}

void TestUpdatePageDevices::onlyDeprecated_data()
{
    QTest::addColumn<QList<int>>("files");
    QTest::addColumn<bool>("ticked");
    // The listed device has firmware 1.3. The older file comes first on purpose: 1.5 in second
    // place must still get the device ticked.
    QTest::newRow("a newer file") << QList<int>{0x0102, 0x0105} << true;
    QTest::newRow("only an older file") << QList<int>{0x0102} << false;
    QTest::newRow("the same version") << QList<int>{0x0103} << false;
}

void TestUpdatePageDevices::onlyDeprecated()
{
    QFETCH(QList<int>, files);
    QFETCH(bool, ticked);
    UpdatePageFixture f;
    // The master rows are needed for the Core row, which the last check looks up.
    f.readMasterRows(0x0102);
    f.addDevice(3, 13, 0x0205, 0x0103);
    QList<std::shared_ptr<XOVA>> containers;
    for (int fw : files)
        containers << deviceImage(13, 0x0205, uint16_t(fw));
    // The core row shows 1.05; a core file of 1.07 is newer.
    containers << deviceImage(8, 0x0102, 0x0107);
    f.page->addFirmwareTitles(containers);
    f.button("pbOnlyDeprecated")->click();
    QCOMPARE(f.devices()->item(0, 0)->checkState(), ticked ? Qt::Checked : Qt::Unchecked);
    // The Core box is ticked in all three data rows. Where the device stays unticked, this shows
    // that the button did act.
    QCOMPARE(f.masters()->item(f.masterRow(QStringLiteral("Core")), 0)->checkState(), Qt::Checked);
}

// The class with Q_OBJECT lives in a source file, so its moc output has to be included after the
// class definition.
MORVANE_TEST_MAIN(TestUpdatePageDevices)
#include "tst_updatepage_devices.moc"
