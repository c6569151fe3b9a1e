// The update page's inventory: the header chain over operation 52 and its
// end per panel, the master rows and their texts, headers without the
// container magic, the image in the external flash, and how opened files are
// checked and offered (edition table, hardware, sums, list entries).

#include "devicetypenames.h"
#include "modalanswerer.h"
#include "testmain.h"
#include "updatepagefixture.h"
#include "zeroed.h"

#include <QLabel>
#include <QListView>
#include <QTest>

// Each test has its own page and panel, but the budget for broken headers is set through the
// widget class and not through one page, so a test that depends on it sets it first.
class TestUpdatePageInventory : public QObject
{
    Q_OBJECT
private slots:
    void headerChain_data();
    void headerChain();
    void masterRowTexts();
    void brokenHeadersAreAskedForAgainWithinTheBudget();
    void imageInTheExternalFlash();
    void openedFilesAreCheckedAndOffered();
    void fileThatCannotBeReadIsNamed();
    void sameFileTwiceGivesOneEntry();
    void onlyCompatibleHidesUnmatchedEntries();
    void webDataRecords();
};

// The requests are the header numbers in the order they must be asked for, and the rows are the
// titles in table order. Both lists have the same length, one row per header.
void TestUpdatePageInventory::headerChain_data()
{
    QTest::addColumn<int>("edition");
    QTest::addColumn<int>("type");
    QTest::addColumn<QStringList>("requests");
    QTest::addColumn<QStringList>("rows");
    QTest::newRow("GSM panel") << int(isp0) << 8 << QStringList{"15", "17", "23", "14", "11"}
                               << QStringList{"Core", "Radio", "Web", "Core base", "Radio base"};
    // Without a known edition the chain goes one step further, to header 16, which gives the
    // Bootloader row.
    QTest::newRow("edition not known") << int(isp_none) << 8 << QStringList{"15", "17", "23", "14", "11", "16"}
                                       << QStringList{"Core", "Radio", "Web", "Core base", "Radio base", "Bootloader"};
    // For type 47 the chain ends after two headers. This is the one data row with fewer than four
    // table rows, so it alone expects the repeated request.
    QTest::newRow("panel of type 47") << int(isp0) << 47 << QStringList{"15", "17"} << QStringList{"Core", "Radio"};
}

void TestUpdatePageInventory::headerChain()
{
    QFETCH(int, edition);
    QFETCH(int, type);
    QFETCH(QStringList, requests);
    QFETCH(QStringList, rows);
    UpdatePageFixture f(KestrinIsp(edition), type);
    f.readMasterRows();
    QStringList asked;
    for (const QString &op : f.ops()) {
        QVERIFY2(op.startsWith(QStringLiteral("52/")) && op.endsWith(QStringLiteral("/255")), qPrintable(op));
        // The middle part is the header number: "52/15/255" gives "15".
        asked << op.section(QLatin1Char('/'), 1, 1);
    }
    QCOMPARE(asked, requests);
    QStringList titles;
    for (int row = 0; row < f.masters()->rowCount(); ++row)
        titles << f.masters()->item(row, 1)->text();
    QCOMPARE(titles, rows);
    // Two seconds after the settings were loaded the main header is asked
    // for once more when fewer than four rows came.
    f.clearSent();
    // The operations were cleared just before, so a repeated request for header 15 cannot be
    // mistaken for the first one of the chain.
    f.clock.advance(OnlineUpdateWidget::headerRepeatMs);
    QCOMPARE(f.ops(), rows.size() < 4 ? QStringList{"52/15/255"} : QStringList());
}

void TestUpdatePageInventory::masterRowTexts()
{
    UpdatePageFixture f;
    f.header(15, UpdatePageFixture::validHeader(8, 0x0102, 0x0205, 17));
    // Firmware 0 stands for a part without a known version: the text becomes "No information",
    // while column 3 still gets its value from the header.
    f.header(17, UpdatePageFixture::validHeader(37, 0x0102, 0, 9));
    const int core = f.masterRow(QStringLiteral("Core"));
    const int radio = f.masterRow(QStringLiteral("Radio"));
    QCOMPARE(core, 0);
    // The text is checked at its two ends only, which leaves open what stands between the date and
    // the time.
    QVERIFY(f.masters()->item(core, 2)->text().startsWith(QStringLiteral("2.05 (09.03.2026 ")));
    QVERIFY(f.masters()->item(core, 2)->text().endsWith(QStringLiteral(" 10:20:30)")));
    QCOMPARE(f.masters()->item(core, 3)->text(), QStringLiteral("17"));
    // The version is also kept as a plain number beside the text, so 0x0205 can be read back
    // without parsing "2.05".
    QCOMPARE(f.masters()->item(core, 2)->data(Qt::UserRole + 1).toUInt(), 0x0205u);
    QCOMPARE(f.masters()->item(radio, 2)->text(), QStringLiteral("No information"));
    QCOMPARE(f.masters()->item(radio, 3)->text(), QStringLiteral("9"));
    // An unticked box that cannot be ticked until a file matches.
    QCOMPARE(f.masters()->item(core, 0)->checkState(), Qt::Unchecked);
    QVERIFY(!f.masters()->item(core, 0)->isEnabled());
    // Base rows have no box at all.
    f.header(14, UpdatePageFixture::validHeader(8, 0x0102, 0x0101));
    // A box that is missing differs from one that is unticked: Qt draws none when the check state
    // role holds no valid value, whereas Qt::Unchecked would draw an empty one.
    QVERIFY(!f.masters()->item(f.masterRow(QStringLiteral("Core base")), 0)->data(Qt::CheckStateRole).isValid());
}

void TestUpdatePageInventory::brokenHeadersAreAskedForAgainWithinTheBudget()
{
    UpdatePageFixture f;
    // The budget is one less than the number of broken headers sent below, so the test sees both a
    // header that is retried and one that is not.
    OnlineUpdateWidget::setBrokenHeaderBudget(2);
    f.clearSent();
    for (int i = 0; i < 3; ++i)
        f.header(17, zeroed<s_fw_info>());
    const int radio = f.masterRow(QStringLiteral("Radio"));
    // A broken header still creates its row, so the part is listed even though its version is
    // unknown.
    QCOMPARE(f.masters()->item(radio, 2)->text(), QStringLiteral("No information"));
    // The chain goes on; the broken header is asked for again a second later.
    QCOMPARE(f.ops().filter(QStringLiteral("52/23/")).size(), 3);
    f.clearSent();
    f.clock.advance(OnlineUpdateWidget::brokenHeaderRetryMs);
    // Three broken headers came, but the budget of 2 pays for two new requests; the third is
    // dropped, which keeps a panel with a lasting fault from being asked without end.
    QCOMPARE(f.ops(), (QStringList{"52/17/255", "52/17/255"}));
    QCOMPARE(OnlineUpdateWidget::brokenHeaderBudget(), 0);
    // A valid header later fills the row in.
    f.header(17, UpdatePageFixture::validHeader(37, 0x0102, 0x0107));
    QVERIFY(f.masters()->item(radio, 2)->text().startsWith(QStringLiteral("1.07 (")));
}

void TestUpdatePageInventory::imageInTheExternalFlash()
{
    UpdatePageFixture f;
    s_fw_info image = UpdatePageFixture::validHeader(13, 0x0205, 0x0103);
    // Number 13 is answered with the image in the flash, which goes to a label and not into a
    // master row.
    f.header(13, image);
    QLabel *loaded = f.label("lblLoadedFirm");
    QVERIFY2(loaded->text().startsWith(DeviceTypeNames[13] + QStringLiteral(" - 1.03 (")), qPrintable(loaded->text()));
    QCOMPARE(loaded->property("swVer").toString(), QStringLiteral("1.03"));
    // Without the magic, or of a type beyond the devices, nothing changes.
    for (s_fw_info bad : {zeroed<s_fw_info>(), UpdatePageFixture::validHeader(74, 0x0205, 0x0201)}) {
        f.header(13, bad);
        QCOMPARE(loaded->property("swVer").toString(), QStringLiteral("1.03"));
    }
}

void TestUpdatePageInventory::openedFilesAreCheckedAndOffered()
{
    UpdatePageFixture f;
    f.readMasterRows(0x0102);
    // No answer is queued, because no box may open: refused files are reported as notifications,
    // and seenTexts must stay empty.
    ModalAnswerer answerer;
    auto containerText = [](uint16_t type, uint16_t hw) { return TestContainers::text(TestContainers::of(type, hw, 0x0106)); };
    QByteArray carriedSum = containerText(37, 0x0102);
    {
        // A data sum the reader carries unchecked: the file is taken.
        QList<QByteArray> lines = carriedSum.split('\n');
        // The second line of the container text is the boot header in base64.
        QByteArray boot = QByteArray::fromBase64(lines.at(1));
        // Flipping bits with a nonzero mask is sure to change the byte, whatever its value was.
        boot[12] = char(boot.at(12) ^ 0x55);
        // The header's own sum covers its first 22 bytes and is stored behind them, low byte
        // first: 0x1234 would put 0x34 in byte 22 and 0x12 in byte 23. It must be computed after
        // the change above, or the header itself would be refused.
        const uint16_t sum = XOVA::cs(boot.left(22));
        boot[22] = char(sum & 0xFF);
        boot[23] = char(sum >> 8);
        lines[1] = boot.toBase64();
        carriedSum = lines.join('\n');
    }
    const QStringList files{
        f.writeFile(QStringLiteral("core.xova"), containerText(8, 0x0102)),
        f.writeFile(QStringLiteral("core-other-hw.XOVA"), containerText(8, 0x0103)),
        f.writeFile(QStringLiteral("isp2-radio.xova"), containerText(38, 0x0102)),
        f.writeFile(QStringLiteral("expander.xova"), containerText(1, 0x0102)),
        f.writeFile(QStringLiteral("device.xova"), containerText(13, 0x0205)),
        f.writeFile(QStringLiteral("carried-sum.xova"), carriedSum),
        f.writeFile(QStringLiteral("notes.txt"), containerText(8, 0x0102)),
        f.writeFile(QStringLiteral("empty.xova"), QByteArray()),
        f.writeFile(QStringLiteral("unknown.xova"), containerText(200, 0x0102)),
    };
    // Of the nine files, seven count as loaded: notes.txt has the wrong extension and empty.xova
    // holds nothing. The upper-case .XOVA is accepted.
    f.openFiles(files);
    QCOMPARE(answerer.seenTexts(), QStringList());

    const QStringList entries = f.firmwareEntries();
    // Types 38, 1 and 200 are loaded but not listed, which leaves four of the seven. The entries
    // keep the order in which the files were opened.
    QCOMPARE(entries.size(), 4);
    QVERIFY(entries.at(0).startsWith(QStringLiteral("Core: hw 1.02, fw 1.06 (")));
    QVERIFY(entries.at(1).startsWith(QStringLiteral("Core: hw 1.03, fw 1.06")));
    QVERIFY(entries.at(2).startsWith(DeviceTypeNames[13] + QStringLiteral(": hw 2.05, fw 1.06")));
    QVERIFY(entries.at(3).startsWith(QStringLiteral("Radio: hw 1.02, fw 1.06")));
    // Only the files of the panel's hardware matched a row; the device file
    // fits no listed device.
    QCOMPARE(f.enabledFirmwareEntries(), (QStringList{entries.at(0), entries.at(3)}));
    const int core = f.masterRow(QStringLiteral("Core"));
    QVERIFY(f.masters()->item(core, 0)->isEnabled());
    QVERIFY(f.masters()->item(core, 0)->flags() & Qt::ItemIsUserCheckable);
    QVERIFY(f.masters()->item(core, 4)->text().startsWith(QStringLiteral("hw 1.02, fw 1.06")));
    QVERIFY(f.masters()->item(f.masterRow(QStringLiteral("Radio")), 0)->isEnabled());

    // Every refusal names its file and why; an expander's file is simply
    // not for this page.
    const QString log = f.notifications().join('\n');
    // The notice writes the hardware without padding (1.3), while the list entry for the same file
    // shows 1.03.
    QVERIFY2(log.contains(QStringLiteral("core-other-hw.XOVA: fits no firmware part of this panel (hardware 1.3)")), qPrintable(log));
    QVERIFY2(log.contains(QStringLiteral("isp2-radio.xova: firmware of type 38 is not for this panel")), qPrintable(log));
    QVERIFY2(log.contains(QStringLiteral("empty.xova: the file holds no firmware")), qPrintable(log));
    QVERIFY2(log.contains(QStringLiteral("unknown.xova: firmware of an unknown type (200) is not listed")), qPrintable(log));
    QVERIFY(!log.contains(QStringLiteral("carried-sum.xova")));
    QVERIFY(!log.contains(QStringLiteral("expander.xova")));
    // The summary comes before the refusals and counts the refused files too, so its number can
    // exceed the number of entries.
    QCOMPARE(f.notifications().first(), QStringLiteral("7 firmwares loaded from file"));
    QCOMPARE(f.label("lblStatus")->text(), QStringLiteral("7 firmwares loaded from file"));
}

void TestUpdatePageInventory::fileThatCannotBeReadIsNamed()
{
    UpdatePageFixture f;
    f.readMasterRows(0x0102);
    ModalAnswerer answerer;
    answerer.answer(QMessageBox::Ok);
    const TestContainers::Recipe core = TestContainers::of(8, 0x0102);
    QByteArray broken = TestContainers::text(core);
    // One character of the last block line changed.
    const int at = broken.lastIndexOf('\n', broken.size() - 2) + 5;
    // Swapping one base64 letter for another keeps the line decodable and its length unchanged, so
    // the sum has to catch the damage and not the decoder.
    broken[at] = broken.at(at) == 'A' ? 'B' : 'A';
    f.openFiles({f.writeFile(QStringLiteral("first.xova"), TestContainers::text(core)),
                 f.writeFile(QStringLiteral("broken.xova"), broken),
                 f.writeFile(QStringLiteral("never-read.xova"), TestContainers::text(core))});
    // One box means that reading stopped at the broken file.
    QCOMPARE(answerer.seenTexts().size(), 1);
    // Named, with the reason: the stored bytes do not give the sum of the
    // boot header.
    QVERIFY2(answerer.seenTexts().first().startsWith(QStringLiteral("broken.xova:\nCRC Check error for firmware: ")),
             qPrintable(answerer.seenTexts().first()));
    // What was read before the broken file stays on offer.
    QCOMPARE(f.firmwareEntries().size(), 1);
    // The third file has the same content as the first and would add no entry in any case. The
    // count of 1 is what shows that it was not read.
    QCOMPARE(f.label("lblStatus")->text(), QStringLiteral("1 firmwares loaded from file"));
    // The button must be usable again after a failed read, or no other file could be opened.
    QVERIFY(f.button("pbOpen")->isEnabled());
}

void TestUpdatePageInventory::sameFileTwiceGivesOneEntry()
{
    UpdatePageFixture f;
    f.readMasterRows(0x0102);
    const QString path = f.writeFile(QStringLiteral("core.xova"), TestContainers::text(TestContainers::of(8, 0x0102)));
    // The count in the status covers both reads, while the list merges equal firmware into one
    // entry.
    f.openFiles({path, path});
    QCOMPARE(f.firmwareEntries().size(), 1);
    QCOMPARE(f.label("lblStatus")->text(), QStringLiteral("2 firmwares loaded from file"));
    // Opening files replaces the offer.
    f.openFiles({f.writeFile(QStringLiteral("newer.xova"), TestContainers::text(TestContainers::of(8, 0x0102, 0x0209)))});
    QCOMPARE(f.firmwareEntries().size(), 1);
    // The row follows the new offer: 2.9 takes the place of the earlier file instead of standing
    // beside it.
    QVERIFY(f.masters()->item(0, 4)->text().contains(QStringLiteral("fw 2.09")));
}

void TestUpdatePageInventory::onlyCompatibleHidesUnmatchedEntries()
{
    UpdatePageFixture f;
    f.readMasterRows(0x0102);
    // Both files are of the core type, but only hardware 1.2 matches the row, so entry 0 is
    // compatible and entry 1 is not.
    f.page->addFirmwareTitles(
        {TestContainers::make(TestContainers::of(8, 0x0102)), TestContainers::make(TestContainers::of(8, 0x0200))});
    auto *list = f.page->findChild<QListView *>(QStringLiteral("lvFirmwares"));
    f.page->showCompatible(true);
    QVERIFY(!list->isRowHidden(0));
    QVERIFY(list->isRowHidden(1));
    // The filter hides list rows without removing them, so switching it off brings the entry back
    // without opening the file again.
    f.page->showCompatible(false);
    QVERIFY(!list->isRowHidden(1));
}

void TestUpdatePageInventory::webDataRecords()
{
    UpdatePageFixture f;
    f.readMasterRows(0x0100);
    // The single record is 199 bytes long, so with its newline it fills exactly 200 bytes of the
    // packet.
    const std::shared_ptr<XOVA> web = TestContainers::read(TestContainers::webText({QByteArray(199, 'w')}, 0x0100));
    f.page->addFirmwareTitles({web});
    const int row = f.masterRow(QStringLiteral("Web"));
    // Only an enabled box can be ticked by a user, so the match with the Web row is checked before
    // the tick.
    QVERIFY(f.masters()->item(row, 0)->isEnabled());
    f.tick(f.masters(), row);
    f.clearSent();
    f.button("pbUpdate")->click();
    // Started by the button: no erase; the records follow the announcement.
    f.clock.advance(FirmwareWriteFlow::webRecordsDelayMs);
    QCOMPARE(f.ops(), (QStringList{"191/20", "191/20+256"}));
    const QByteArray record = f.sent.last().mid(Protocol::dataOffset);
    QCOMPARE(record.left(200), QByteArray(199, 'w') + '\n');
    // The byte after the text holds its length including the newline, 199 + 1 = 200. The cast is
    // needed because 200 does not fit a signed char.
    QCOMPARE(quint8(record.at(200)), quint8(200));
    // The record is filled with zeros to its fixed size: 200 bytes of text, 1 length byte and 55
    // zeros make the 256 seen in the operation.
    QCOMPARE(record.mid(201), QByteArray(55, '\0'));
}

MORVANE_TEST_MAIN(TestUpdatePageInventory)
#include "tst_updatepage_inventory.moc"
