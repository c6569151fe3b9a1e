// Writing the panel's own images from the update page: what "Update" picks,
// the erase with its watchdog, the upload with its progress, the start per
// kind of image, the main firmware and bootloader pair, both Stop paths, the
// panel's own result and write errors, with the row marks and buttons.

#include "coordinatorcore.h"
#include "modalanswerer.h"
#include "testmain.h"
#include "updatepagefixture.h"

#include <QLabel>
#include <QProgressBar>
#include <QSignalSpy>
#include <QTest>

namespace {

// The defaults give a small image for hardware 1.02, matching rows read with 0x0102. Tests that
// depend on the number of reports pass their own size.
std::shared_ptr<XOVA> image(uint16_t type, uint16_t hw = 0x0102, int bytes = 64)
{
    TestContainers::Recipe recipe = TestContainers::of(type, hw, 0x0107);
    recipe.bytes = bytes;
    return TestContainers::make(recipe);
}

// Cuts each entry at its first plus sign, so "191/0+64" becomes "191/0", and entries without one
// stay as they are. The list is taken by value, so the caller's copy keeps the sizes.
QStringList withoutPayloadSizes(QStringList ops)
{
    for (QString &op : ops)
        op = op.section(QLatin1Char('+'), 0, 0);
    return ops;
}

} // namespace

// The tests read the traffic as "command/target" texts from the fixture. 194 goes out on Update
// and is answered by erased(), 191 follows with the image, 192 after its last report, and 193 on
// Stop.
class TestUpdatePageWriting : public QObject
{
    Q_OBJECT

    // The page with its master rows read and a core image of 250 reports
    // ticked.
    static void prepareCore(UpdatePageFixture &f)
    {
        f.readMasterRows(0x0102);
        f.page->addFirmwareTitles({image(8, 0x0102, 14992)});
        f.tick(f.masters(), f.masterRow(QStringLiteral("Core")));
        f.clearSent();
    }
    static QColor background(UpdatePageFixture &f, const QString &title, int column = 1)
    {
        return f.masters()->item(f.masterRow(title), column)->background().color();
    }

private slots:
    void coreIsErasedWrittenAndStarted();
    void coreAndBootloaderStartOnlyTheBootloader();
    void webDataStartedByTheButtonAndStopped();
    void stopWhileWritingTheCore();
    void watchdogGivesUp();
    void refusedErase();
    void nothingTicked();
    void panelReportsItsUpdateFailed();
    void writeErrorMarksTheRowFailed();
};

// The full path of one core image: erase, upload, start, the panel's own report of completion, and
// the delayed request that follows it.
void TestUpdatePageWriting::coreIsErasedWrittenAndStarted()
{
    UpdatePageFixture f;
    prepareCore(f);
    QSignalSpy journal(f.page.get(), &OnlineUpdateWidget::blockReadAllJornal);
    QSignalSpy statusBar(f.page.get(), &OnlineUpdateWidget::statusBarMessage);
    f.button("pbUpdate")->click();
    QCOMPARE(f.ops(), QStringList{"194/0"});
    // The signal carries true when an update begins and false when it is over. takeFirst() removes
    // the entry, so the later check of the last one sees a new emission.
    QCOMPARE(journal.takeFirst().value(0).toBool(), true);
    QVERIFY(f.notifications().contains(QStringLiteral("Will be updated: Core")));
    // The page is never shown, so isVisible() would be false for every button. isVisibleTo() tells
    // whether the button would show if the page did.
    QVERIFY(!f.button("pbUpdate")->isVisibleTo(f.page.get()));
    QVERIFY(f.button("pbStop")->isVisibleTo(f.page.get()));
    // Stop is visible but disabled during the erase; it can be used once the image is being
    // written.
    QVERIFY(!f.button("pbStop")->isEnabled());
    QVERIFY(!f.button("pbOpen")->isEnabled());

    f.erased();
    QCOMPARE(withoutPayloadSizes(f.ops()), (QStringList{"194/0", "191/0"}));
    QVERIFY(f.notifications().contains(QStringLiteral("Flash erasing complete successfully")));
    QCOMPARE(background(f, QStringLiteral("Core")), OnlineUpdateWidget::writingColor);
    QVERIFY(!f.masters()->item(0, 0)->isEnabled());
    QVERIFY(f.button("pbStop")->isEnabled());

    // The page is not on screen (another tab is shown): the upload still
    // completes and the core is started.
    QVERIFY(!f.page->isVisible());
    // Attached after the erase, because the erase moves the same bar and its steps would mix with
    // those of the upload.
    QSignalSpy bar(f.progress(), &QProgressBar::valueChanged);
    QCOMPARE(f.imageReports(), 250);
    // The last report of a request queued before the image is not the
    // image's.
    f.page->onPartTransmitted(1, 1);
    QCOMPARE(f.ops().size(), 2);
    for (int part : {100, 200, 250})
        f.page->onPartTransmitted(part, 250);
    QList<int> shown;
    for (const QList<QVariant> &value : bar)
        shown << value.value(0).toInt();
    // The share of reports sent, in percent: 100 of 250 is 40, 200 is 80 and 250 is 100. The 0 is
    // the reset of the bar when the start is sent.
    QCOMPARE(shown, (QList<int>{40, 80, 100, 0}));
    // The start uses a numbering of its own: the core is 0 in the erase and write commands but 4
    // here, and the bootloader is 19 there and 6 here.
    QCOMPARE(f.ops().last(), QStringLiteral("192/4"));
    QCOMPARE(f.label("lblStatus")->text(), QStringLiteral("Please wait. Updating core."));
    QCOMPARE(statusBar.size(), 1);
    QCOMPARE(statusBar.first().value(0).toString(), QStringLiteral("Core software updating"));
    QVERIFY(!f.coordinator.isReadyToUpdate());

    // The panel reports its update complete: nothing else is ticked.
    f.updateStatus(FW_UPD_ST_UPDATE_COMPLETE, 100, 255);
    QCOMPARE(f.label("lblStatus")->text(), QStringLiteral("Update complete"));
    QVERIFY(f.notifications().contains(QStringLiteral("Firmware updated.")));
    QCOMPARE(journal.last().value(0).toBool(), false);
    f.clearSent();
    // Nothing is sent at the moment of completion; the follow-up request waits for this delay on
    // the fixture's clock.
    f.clock.advance(OnlineUpdateWidget::headerAfterUpdateMs);
    QCOMPARE(f.ops(), QStringList{"52/15/255"});
}

// With both rows ticked, the images go one after the other, each with its own erase. The core gets
// no start of its own: 192/4 must not appear, and the single 192/6 comes after the bootloader's
// last report.
void TestUpdatePageWriting::coreAndBootloaderStartOnlyTheBootloader()
{
    UpdatePageFixture f(isp_none, 8);
    f.readMasterRows(0x0102);
    QVERIFY(f.masterRow(QStringLiteral("Bootloader")) >= 0);
    f.setPanel(isp0, 8);
    f.page->addFirmwareTitles({image(8), image(46)});
    f.tick(f.masters(), f.masterRow(QStringLiteral("Core")));
    f.tick(f.masters(), f.masterRow(QStringLiteral("Bootloader")));
    f.clearSent();
    f.button("pbUpdate")->click();
    QCOMPARE(f.ops(), QStringList{"194/0"});
    f.erased();
    f.allReports();
    // The last report of the core leads straight to the erase for the bootloader, without another
    // click.
    QCOMPARE(withoutPayloadSizes(f.ops()), (QStringList{"194/0", "191/0", "194/19"}));
    f.erased();
    QCOMPARE(background(f, QStringLiteral("Bootloader")), OnlineUpdateWidget::writingColor);
    f.allReports();
    QCOMPARE(withoutPayloadSizes(f.ops()), (QStringList{"194/0", "191/0", "194/19", "191/19", "192/6"}));
    QCOMPARE(f.label("lblStatus")->text(), QStringLiteral("Please wait. Updating bootloader..."));
}

void TestUpdatePageWriting::webDataStartedByTheButtonAndStopped()
{
    UpdatePageFixture f;
    f.readMasterRows(0x0100);
    f.page->addFirmwareTitles({TestContainers::read(TestContainers::webText({"<p>"}, 0x0100))});
    const int web = f.masterRow(QStringLiteral("Web"));
    f.tick(f.masters(), web);
    f.clearSent();
    f.button("pbUpdate")->click();
    // Web data is written without an erase before it, so 191 is the first command and Stop is
    // enabled right away.
    QCOMPARE(f.ops(), QStringList{"191/20"});
    QVERIFY(!f.button("pbUpdate")->isVisibleTo(f.page.get()));
    QVERIFY(f.button("pbStop")->isEnabled());

    f.button("pbStop")->click();
    QCOMPARE(f.ops(), (QStringList{"191/20", "193/20"}));
    QVERIFY(f.notifications().contains(QStringLiteral("Updating interrupted")));
    // A stopped web row is marked as failed, unticked and disabled, whereas a stopped core row
    // keeps its writing colour.
    QCOMPARE(background(f, QStringLiteral("Web")), OnlineUpdateWidget::failedColor);
    QCOMPARE(f.masters()->item(web, 0)->checkState(), Qt::Unchecked);
    QVERIFY(!f.masters()->item(web, 0)->isEnabled());
    // Stop stays in place until the reset delay has passed, and only then does Update come back.
    QVERIFY(f.button("pbStop")->isVisibleTo(f.page.get()));
    f.clock.advance(OnlineUpdateWidget::resetAfterStopMs);
    QVERIFY(!f.button("pbStop")->isVisibleTo(f.page.get()));
    QVERIFY(f.button("pbUpdate")->isVisibleTo(f.page.get()));
    // The records that were due are never sent.
    f.clock.advance(FirmwareWriteFlow::webRecordsDelayMs * 2);
    QCOMPARE(f.ops().size(), 2);
}

void TestUpdatePageWriting::stopWhileWritingTheCore()
{
    UpdatePageFixture f;
    prepareCore(f);
    f.button("pbUpdate")->click();
    f.erased();
    f.page->onPartTransmitted(100, 250);
    f.button("pbStop")->click();
    QCOMPARE(withoutPayloadSizes(f.ops()), (QStringList{"194/0", "191/0", "193/0"}));
    // The row keeps the mark of a row being written.
    QCOMPARE(background(f, QStringLiteral("Core")), OnlineUpdateWidget::writingColor);
    // Reports that still arrive after the stop must not count as a finished upload; a fourth
    // command here would be the start of a partly written core.
    f.allReports();
    QCOMPARE(f.ops().size(), 3);
    QVERIFY(!f.coordinator.isReadyToUpdate());
    f.clock.advance(OnlineUpdateWidget::resetAfterStopMs);
    QVERIFY(f.button("pbUpdate")->isVisibleTo(f.page.get()));
    QCOMPARE(f.progress()->value(), 0);
}

// The erase moves the bar by one percent per tick up to 100 and gives up on tick 120. After 50
// ticks it shows 50, after 50 + 69 = 119 it is held at 100 with the page still waiting, and one
// more tick fails it.
void TestUpdatePageWriting::watchdogGivesUp()
{
    UpdatePageFixture f;
    prepareCore(f);
    f.button("pbUpdate")->click();
    f.clock.advance(FirmwareWriteFlow::eraseTickMs * 50);
    QCOMPARE(f.progress()->value(), 50);
    f.clock.advance(FirmwareWriteFlow::eraseTickMs * 69);
    QCOMPARE(f.progress()->value(), 100);
    QVERIFY(f.button("pbStop")->isVisibleTo(f.page.get()));
    f.clock.advance(FirmwareWriteFlow::eraseTickMs);
    QCOMPARE(f.label("lblStatus")->text(), QStringLiteral("Flash erase failed"));
    QCOMPARE(f.notifications().last(), QStringLiteral("Flash erase failed"));
    QVERIFY(f.button("pbUpdate")->isVisibleTo(f.page.get()));
    QVERIFY(!f.button("pbStop")->isVisibleTo(f.page.get()));
    QVERIFY(f.button("pbOpen")->isEnabled());
    // An answer after the watchdog gave up writes nothing.
    f.erased();
    QCOMPARE(f.ops(), QStringList{"194/0"});
}

// A refusal ends the attempt at once, with no image sent. The text goes on after a colon, unlike
// the watchdog's plain "Flash erase failed".
void TestUpdatePageWriting::refusedErase()
{
    UpdatePageFixture f;
    prepareCore(f);
    f.button("pbUpdate")->click();
    f.erased(ERR_WR_FW_TO_EXT_FLASH_FAIL);
    QCOMPARE(f.ops(), QStringList{"194/0"});
    QVERIFY2(f.label("lblStatus")->text().startsWith(QStringLiteral("Flash erase failed: ")),
             qPrintable(f.label("lblStatus")->text()));
    QVERIFY(f.button("pbUpdate")->isVisibleTo(f.page.get()));
}

void TestUpdatePageWriting::nothingTicked()
{
    UpdatePageFixture f;
    f.readMasterRows(0x0102);
    f.page->addFirmwareTitles({image(8)});
    f.clearSent();
    QSignalSpy journal(f.page.get(), &OnlineUpdateWidget::blockReadAllJornal);
    // The slot is called directly, so the result does not depend on the state of the button.
    f.page->onUpdateClicked();
    QCOMPARE(f.label("lblStatus")->text(), QStringLiteral("Current firmware not found"));
    QVERIFY(f.sent.isEmpty());
    // Reading is blocked and released again even when there is nothing to write; without the
    // second signal it would stay blocked.
    QCOMPARE(journal.size(), 2);
    QCOMPARE(journal.last().value(0).toBool(), false);
}

void TestUpdatePageWriting::panelReportsItsUpdateFailed()
{
    UpdatePageFixture f;
    prepareCore(f);
    f.button("pbUpdate")->click();
    f.erased();
    f.allReports();
    QCOMPARE(f.ops().last(), QStringLiteral("192/4"));
    // Has to be in place before the failure is reported, since the message box blocks
    // updateStatus() until it is answered.
    ModalAnswerer answerer;
    answerer.answer(QMessageBox::Ok);
    // After the start, the bar follows the percentage the panel reports and no longer the upload.
    f.updateStatus(FW_UPD_ST_UPDATE_IN_PROGRESS, 60, 255);
    QCOMPARE(f.progress()->value(), 60);
    f.updateStatus(FW_UPD_ST_UPDATE_FAIL, 0, 255);
    QCOMPARE(answerer.seenTexts(), QStringList{"Update failed"});
    QCOMPARE(f.label("lblStatus")->text(), QStringLiteral("Update failed"));
    QCOMPARE(f.progress()->value(), 0);
    QVERIFY(f.button("pbUpdate")->isVisibleTo(f.page.get()));
}

void TestUpdatePageWriting::writeErrorMarksTheRowFailed()
{
    UpdatePageFixture f;
    prepareCore(f);
    f.button("pbUpdate")->click();
    f.erased();
    f.errorPacket(_Write_Firmware, ERR_WR_FW_TO_EXT_FLASH_FAIL);
    QCOMPARE(background(f, QStringLiteral("Core")), OnlineUpdateWidget::failedColor);
    // The notification ends with the numeric code of the error that the panel returned.
    QVERIFY2(f.notifications().last().endsWith(QStringLiteral(" Code: 26")), qPrintable(f.notifications().last()));
    QVERIFY(f.button("pbUpdate")->isVisibleTo(f.page.get()));
    // Reports of the failed upload start nothing.
    f.allReports();
    // No 192 follows, so an image whose write failed is never started.
    QCOMPARE(withoutPayloadSizes(f.ops()), (QStringList{"194/0", "191/0"}));
}

MORVANE_TEST_MAIN(TestUpdatePageWriting)
#include "tst_updatepage_writing.moc"
