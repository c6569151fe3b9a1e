// The rules of the update page without widgets: write ids, the edition table,
// which master row and which device a file fits, the web data records and
// the names of downloaded files.

#include "downloadfiles.h"
#include "firmwarerules.h"
#include "names.h"
#include "testmain.h"
#include "zeroed.h"

#include <QSet>
#include <QTemporaryDir>
#include <QTest>

using namespace FirmwareRules;

// Qt Test runs each private slot as a test and pairs it with the slot of the same name ending in
// _data, whose rows it runs one by one. A column is fetched by name, so its name and type must
// agree in both slots.
class TestFirmwareRules : public QObject
{
    Q_OBJECT
private slots:
    void writeIds_data();
    void writeIds();
    void editionTable_data();
    void editionTable();
    void masterRows_data();
    void masterRows();
    void devices_data();
    void devices();
    void loadedImage_data();
    void loadedImage();
    void webRecords();
    void serverNames();
    void plainFileNames_data();
    void plainFileNames();
    void freePathsNeverOverwrite();
};

// The write id alone does not settle the other two answers: several types share an id and still
// differ in erasing or in being a master type. That is why each row states all three.
void TestFirmwareRules::writeIds_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("writeId");
    QTest::addColumn<bool>("withoutErase");
    QTest::addColumn<bool>("master");
    // The type is part of the row's name, so a failure shows which one broke.
    for (int t : {8, 35, 36})
        QTest::addRow("main firmware %d", t) << t << 0 << false << true;
    for (int t : {37, 38, 39})
        QTest::addRow("radio module %d", t) << t << 2 << false << true;
    for (int t : {46, 47, 48})
        QTest::addRow("bootloader %d", t) << t << 19 << false << true;
    QTest::newRow("web data") << 59 << 20 << true << true;
    // The three full flash types share id 21, but only 58 needs the erase first.
    QTest::newRow("full flash 58") << 58 << 21 << false << true;
    QTest::newRow("full flash 61") << 61 << 21 << true << true;
    QTest::newRow("full flash 62") << 62 << 21 << true << true;
    // The LTE panels' radio module goes the radio device way.
    QTest::newRow("LTE radio 68") << 68 << 3 << false << true;
    // Same write id as type 68 above, yet not a master type.
    QTest::newRow("device 13") << 13 << 3 << false << false;
    // Only the low byte decides: 0x0125 ends in 0x25, which is 37, so the answers are those of a
    // radio module.
    QTest::newRow("high byte ignored") << 0x0125 << 2 << false << true;
    QTest::newRow("negative") << -1 << 3 << false << false;
}

void TestFirmwareRules::writeIds()
{
    QFETCH(int, type);
    QFETCH(int, writeId);
    QFETCH(bool, withoutErase);
    QFETCH(bool, master);
    QCOMPARE(getWriteCommand(type), writeId);
    QCOMPARE(uploadsWithoutErase(type), withoutErase);
    QCOMPARE(isMasterType(type), master);
}

// A missing value and a list are different results: `known` is false where the table has no entry
// at all. Lists are compared in order, so the order of the types is part of what is checked.
void TestFirmwareRules::editionTable_data()
{
    QTest::addColumn<bool>("bootloader");
    QTest::addColumn<int>("panelType");
    QTest::addColumn<int>("edition");
    QTest::addColumn<QList<int>>("accepted");
    QTest::addColumn<bool>("known");
    const QList<int> lte{39, 68, 36, 47, 48, 61, 59};
    // Panel type 47 decides before the edition does: isp0 is given here, and the LTE list still
    // comes back. The row for type 48 shows the same with isp2 outside the bootloader.
    QTest::newRow("bootloader, type 47") << true << 47 << int(isp0) << lte << true;
    // In bootloader mode a known edition accepts just its own main firmware type.
    QTest::newRow("bootloader, isp0") << true << 8 << int(isp0) << QList<int>{8} << true;
    QTest::newRow("bootloader, isp2") << true << 35 << int(isp2) << QList<int>{35} << true;
    QTest::newRow("bootloader, LTE") << true << 36 << int(LTE) << QList<int>{36} << true;
    QTest::newRow("bootloader, unknown") << true << 8 << int(isp_none) << QList<int>{} << false;
    QTest::newRow("normal, type 48") << false << 48 << int(isp2) << lte << true;
    QTest::newRow("normal, isp0") << false << 8 << int(isp0) << QList<int>{37, 8, 46, 58, 59} << true;
    QTest::newRow("normal, isp2") << false << 35 << int(isp2) << QList<int>{38, 35, 62} << true;
    // The LTE edition has an entry in bootloader mode but none here; in normal mode its list is
    // reached through panel type 47 or 48.
    QTest::newRow("normal, LTE") << false << 36 << int(LTE) << QList<int>{} << false;
    QTest::newRow("normal, unknown") << false << 0 << int(isp_none) << QList<int>{} << false;
}

void TestFirmwareRules::editionTable()
{
    QFETCH(bool, bootloader);
    QFETCH(int, panelType);
    QFETCH(int, edition);
    QFETCH(QList<int>, accepted);
    QFETCH(bool, known);
    PanelState panel;
    panel.bootloaderMode = bootloader;
    panel.panelType = panelType;
    panel.edition = KestrinIsp(edition);
    const std::optional<QList<int>> result = acceptedMasterTypes(panel);
    QCOMPARE(result.has_value(), known);
    // The list may only be read when there is one.
    if (known)
        QCOMPARE(*result, accepted);
}

void TestFirmwareRules::masterRows_data()
{
    QTest::addColumn<int>("rowType");
    QTest::addColumn<int>("rowHw");
    QTest::addColumn<int>("fileType");
    QTest::addColumn<QString>("fileHw");
    QTest::addColumn<bool>("matches");
    // The row's hardware holds the major number in the high byte, so 0x0102 is 1.2. Both parts
    // must equal the file's, as the next two rows show.
    QTest::newRow("same type and hardware") << 8 << 0x0102 << 8 << "1.2" << true;
    QTest::newRow("other minor") << 8 << 0x0102 << 8 << "1.3" << false;
    QTest::newRow("other major") << 8 << 0x0102 << 8 << "2.2" << false;
    QTest::newRow("other type") << 8 << 0x0102 << 46 << "1.2" << false;
    // The file's "1" has no minor part and has to count as 1.0, equal to 0x0100.
    QTest::newRow("missing minor is 0") << 37 << 0x0100 << 37 << "1" << true;
    // The web row reports type 0 while its files have type 59, so the two types need not be equal
    // here.
    QTest::newRow("web row of type 0") << 0 << 0x0100 << 59 << "1.0" << true;
    QTest::newRow("row of type 36 takes panel images") << 36 << 0x0300 << 39 << "3.0" << true;
    // Nothing goes into a panel whose hardware it was not built for.
    QTest::newRow("row of type 36, other hardware") << 36 << 0x0300 << 36 << "3.1" << false;
    // A row of type 47 accepts types 8 and 47 but not 36, and the hardware must still match.
    QTest::newRow("row of type 47 takes 8") << 47 << 0x0200 << 8 << "2.0" << true;
    QTest::newRow("row of type 47, 8 of other hardware") << 47 << 0x0200 << 8 << "1.0" << false;
    QTest::newRow("row of type 47 takes 47") << 47 << 0x0200 << 47 << "2.0" << true;
    QTest::newRow("row of type 47 refuses 36") << 47 << 0x0200 << 36 << "2.0" << false;
}

void TestFirmwareRules::masterRows()
{
    QFETCH(int, rowType);
    QFETCH(int, rowHw);
    QFETCH(int, fileType);
    QFETCH(QString, fileHw);
    QFETCH(bool, matches);
    // Type and hardware are the only fields filled in, so a match that came to depend on another
    // header field would show up here.
    hexHeader_t row = zeroed<hexHeader_t>();
    row.type = uint16_t(rowType);
    row.hwVer = uint16_t(rowHw);
    QCOMPARE(masterRowMatches(row, fileType, QVersionNumber::fromString(fileHw)), matches);
}

void TestFirmwareRules::devices_data()
{
    QTest::addColumn<int>("deviceType");
    QTest::addColumn<QString>("deviceHw");
    QTest::addColumn<int>("fileType");
    QTest::addColumn<QString>("fileHw");
    QTest::addColumn<QString>("fileFw");
    QTest::addColumn<bool>("fits");
    // In general the type and the major hardware number must agree and the minor is ignored, so
    // 2.1 takes 2.7.
    QTest::newRow("same major") << 4 << "2.1" << 4 << "2.7" << "1.0" << true;
    QTest::newRow("other major") << 4 << "2.1" << 4 << "3.1" << "1.0" << false;
    QTest::newRow("other type") << 4 << "2.1" << 5 << "2.1" << "1.0" << false;
    // Type 13 is split at hardware 2.6: a 2.6 device refuses a 2.5 file and a 2.5 device refuses a
    // 2.6 file, although the major number agrees. Below the split, 2.5 still takes 2.4.
    QTest::newRow("13: 2.6 takes 2.6") << 13 << "2.6" << 13 << "2.6" << "1.0" << true;
    QTest::newRow("13: 2.6 refuses 2.5") << 13 << "2.6" << 13 << "2.5" << "1.0" << false;
    QTest::newRow("13: 2.5 takes 2.4") << 13 << "2.5" << 13 << "2.4" << "1.0" << true;
    QTest::newRow("13: 2.5 refuses 2.6") << 13 << "2.5" << 13 << "2.6" << "1.0" << false;
    QTest::newRow("13: 2.5 refuses 3.0") << 13 << "2.5" << 13 << "3.0" << "1.0" << false;
    // For type 30 on hardware 1.2 the file's firmware version decides: 1.3 fits even with hardware
    // 4.0, while 1.2 is refused even with the same hardware. A 1.1 device goes by the major
    // hardware number again.
    QTest::newRow("30: 1.2 takes firmware 1.3 of any hardware") << 30 << "1.2" << 30 << "4.0" << "1.3" << true;
    QTest::newRow("30: 1.2 refuses firmware 1.2") << 30 << "1.2" << 30 << "1.2" << "1.2" << false;
    QTest::newRow("30: 1.1 takes major 1") << 30 << "1.1" << 30 << "1.5" << "1.0" << true;
    QTest::newRow("30: 1.1 refuses major 2") << 30 << "1.1" << 30 << "2.0" << "1.9" << false;
}

void TestFirmwareRules::devices()
{
    QFETCH(int, deviceType);
    QFETCH(QString, deviceHw);
    QFETCH(int, fileType);
    QFETCH(QString, fileHw);
    QFETCH(QString, fileFw);
    QFETCH(bool, fits);
    QCOMPARE(sensorFits(deviceType, QVersionNumber::fromString(deviceHw), fileType, QVersionNumber::fromString(fileHw),
                        QVersionNumber::fromString(fileFw)),
             fits);
}

void TestFirmwareRules::loadedImage_data()
{
    QTest::addColumn<QByteArray>("magic");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("hw");
    QTest::addColumn<int>("fw");
    QTest::addColumn<bool>("same");
    // 0x0205 is hardware 2.5 and 0x0103 firmware 1.3, the versions the test asks for. Each later
    // row changes one value, so each comparison is proved on its own.
    QTest::newRow("the chosen image") << QByteArray("XOVA") << 13 << 0x0205 << 0x0103 << true;
    QTest::newRow("other firmware version") << QByteArray("XOVA") << 13 << 0x0205 << 0x0102 << false;
    QTest::newRow("other hardware") << QByteArray("XOVA") << 13 << 0x0206 << 0x0103 << false;
    QTest::newRow("other type") << QByteArray("XOVA") << 14 << 0x0205 << 0x0103 << false;
    // The length is given because a plain literal would end at its first zero byte, leaving fewer
    // than the four bytes copied below.
    QTest::newRow("no image") << QByteArray("\0\0\0\0", 4) << 13 << 0x0205 << 0x0103 << false;
}

void TestFirmwareRules::loadedImage()
{
    QFETCH(QByteArray, magic);
    QFETCH(int, type);
    QFETCH(int, hw);
    QFETCH(int, fw);
    QFETCH(bool, same);
    s_fw_info loaded = zeroed<s_fw_info>();
    std::memcpy(loaded.header.desc, magic.constData(), 4);
    loaded.header.type = uint16_t(type);
    loaded.header.hwVer = uint16_t(hw);
    loaded.header.swVer = uint16_t(fw);
    QCOMPARE(loadedImageIs(loaded, 13, QVersionNumber(2, 5), QVersionNumber(1, 3)), same);
}

void TestFirmwareRules::webRecords()
{
    // Starts at a value no result uses, so the -1 below proves that success writes it.
    int bad = 7;
    const std::optional<QByteArray> records =
        prepareWebData({QByteArray(200, 'a'), QByteArray(255, 'b'), QByteArray()}, &bad);
    QVERIFY(records);
    QCOMPARE(bad, -1);
    // Each line takes one record of 256 bytes, even an empty one, so three lines make 768.
    QCOMPARE(records->size(), 3 * kWebRecordSize);
    QCOMPARE(records->left(200), QByteArray(200, 'a'));
    // The length byte follows the text directly and zeros fill the rest: 200 bytes of text, the
    // length at 200, then 55 zeros up to 255. A line of 255 bytes leaves room for just the length,
    // at 511. The empty line has length 0, so its record is all zeros.
    QCOMPARE(quint8(records->at(200)), quint8(200));
    QCOMPARE(records->mid(201, 55), QByteArray(55, '\0'));
    QCOMPARE(records->mid(256, 255), QByteArray(255, 'b'));
    QCOMPARE(quint8(records->at(511)), quint8(255));
    QCOMPARE(records->mid(512), QByteArray(256, '\0'));

    // A line of 256 bytes does not fit its record: nothing is made.
    QVERIFY(!prepareWebData({QByteArray(10, 'a'), QByteArray(256, 'c')}, &bad));
    // The position of the line that did not fit, counted from 0.
    QCOMPARE(bad, 1);
    QVERIFY(!prepareWebData({}, &bad));
    // An empty list also gives no data, but no line is to blame, so the index is -1 again.
    QCOMPARE(bad, -1);
}

void TestFirmwareRules::serverNames()
{
    // Codes without a name, including values outside the table on both sides, must give the fixed
    // text.
    for (int code : {8, 9, 35, 36, 60, 66, -1, 1000})
        QCOMPARE(Names::eng(code), QStringLiteral("Invalid type"));
    QCOMPARE(Names::eng(41), Names::eng(40));
    QCOMPARE(Names::eng(19), Names::eng(56));
    QCOMPARE(Names::eng(30), Names::eng(51));
    QCOMPARE(Names::eng(3), QStringLiteral("Quella-MANUVO"));
    // The escapes are the UTF-8 bytes of one non-ASCII character, so a similar looking plain
    // letter would not compare equal.
    QCOMPARE(Names::eng(37), QString::fromUtf8("Kestrin GSM-\xD0\xA0 ISP00"));
    QSet<QString> names;
    int named = 0;
    for (int code = 0; code <= 65; ++code) {
        if (Names::eng(code) == Names::invalidType())
            continue;
        ++named;
        names.insert(Names::eng(code));
    }
    // Of the 66 codes from 0 to 65, five have no name (8, 9, 35, 36 and 60), which leaves 61. The
    // three pairs compared above share their names, so 58 different ones remain.
    QCOMPARE(named, 61);
    QCOMPARE(names.size(), 58);
}

void TestFirmwareRules::plainFileNames_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("name");
    QTest::newRow("plain") << "fw.xova" << "fw.xova";
    QTest::newRow("path") << "files/2026/fw.xova" << "fw.xova";
    QTest::newRow("url") << "http://127.0.0.1:9000/files/fw.xova" << "fw.xova";
    QTest::newRow("backslashes") << "..\\..\\fw.xova" << "fw.xova";
    // Percent codes are decoded before the path is cut off, otherwise the separators would survive
    // in the name. A leading dot is kept when more than dots follows.
    QTest::newRow("encoded separators") << "..%2F..%2F.bashrc" << ".bashrc";
    QTest::newRow("encoded dots") << "%2E%2E" << "";
    QTest::newRow("dot dot") << "files/.." << "";
    QTest::newRow("dot") << "." << "";
    QTest::newRow("dots only") << "...." << "";
    QTest::newRow("empty") << "" << "";
    QTest::newRow("ends with a slash") << "files/" << "";
    // Control characters are dropped and the rest of the name is kept, while a name that is too
    // long is refused and not shortened.
    QTest::newRow("control characters") << "f\nw\x01.xova" << "fw.xova";
    QTest::newRow("too long") << QString(300, QLatin1Char('a')) << "";
}

void TestFirmwareRules::plainFileNames()
{
    QFETCH(QString, text);
    QFETCH(QString, name);
    QCOMPARE(DownloadFiles::plainFileName(text), name);
}

void TestFirmwareRules::freePathsNeverOverwrite()
{
    QTemporaryDir dir;
    const QString folder = dir.path();
    const QString first = DownloadFiles::freePath(folder, QStringLiteral("fw.xova"));
    QCOMPARE(first, folder + QStringLiteral("/fw.xova"));
    // Opening for writing creates the empty file, which is enough to take the name; the temporary
    // object closes it at once.
    QFile(first).open(QIODevice::WriteOnly);
    // Numbering starts at 2 and goes before the extension, so the file keeps its type.
    QCOMPARE(DownloadFiles::freePath(folder, QStringLiteral("fw.xova")), folder + QStringLiteral("/fw (2).xova"));
    QFile(folder + QStringLiteral("/fw (2).xova")).open(QIODevice::WriteOnly);
    QCOMPARE(DownloadFiles::freePath(folder, QStringLiteral("fw.xova")), folder + QStringLiteral("/fw (3).xova"));
    // Names that are not plain, and a folder that is not there, give nothing.
    QVERIFY(DownloadFiles::freePath(folder, QStringLiteral("../fw.xova")).isEmpty());
    QVERIFY(DownloadFiles::freePath(folder, QStringLiteral("..")).isEmpty());
    QVERIFY(DownloadFiles::freePath(folder + QStringLiteral("/missing"), QStringLiteral("fw.xova")).isEmpty());
    QVERIFY(DownloadFiles::isDirectlyInside(folder, first));
    // A file in a subfolder does not count, only one in the folder itself.
    QVERIFY(!DownloadFiles::isDirectlyInside(folder, folder + QStringLiteral("/sub/fw.xova")));
}

// The moc file is included after this because the class with Q_OBJECT is declared in a source file
// and not in a header.
MORVANE_TEST_MAIN(TestFirmwareRules)
#include "tst_firmwarerules.moc"
