// The device list of a partition page: the colours, pictures and tooltips of
// its items, and the model's ordering, serial de-duplication, change notices
// and drag data.

#include "localout.h"
#include "loop.h"
#include "modeltesthelpers.h"
#include "panelsession.h"
#include "partition.h"
#include "resourceicon.h"
#include "sensoritemmodel.h"
#include "sensorlistviewitem.h"

#include <QAbstractItemModelTester>
#include <QDataStream>
#include <QItemSelectionModel>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>
#include <cstring>

namespace {

// Indication bits of the live status.
constexpr uint32_t bitReserveLow = 1u << 1;
// The masks are or-ed together where a test needs several states at once: lost and in alarm is
// 0x40 | 0x10 = 0x50.
constexpr uint32_t bitCaseOpen = 1u << 3;
constexpr uint32_t bitAlarm = 1u << 4;
constexpr uint32_t bitLost = 1u << 6;
constexpr uint32_t bitWaterLeak = 1u << 16;

// A radio device of `type` in slot `id`: enabled, powered (3 V) and online
// unless told otherwise.
Sensor::SPtr makeDevice(PanelSession *session, uint8_t id, uint8_t type, uint32_t serial = 1234,
                        uint32_t bits = 0, bool enabled = true, uint16_t millivolts = 3000)
{
    // The serial goes into the full record here and into the live status below, so both records
    // name the same device.
    auto device = Sensor::SPtr::create(session, id, testRecords::fullSensor(type, 1, QString(), serial));
    device->enable(enabled);
    // Works on a copy of the whole status and hands it back through updateStatus, so fields not
    // set here keep the values the new device had, and the device handles the change as it does
    // any status record.
    s_SensorIntData status = device->status();
    status.WebIndicationInBits.all = bits;
    status.SupplyMainVoltage = millivolts;
    status.SerialNumber = serial;
    device->updateStatus(status);
    return device;
}

// Writes `value` at byte `offset` of the device's live private data.
void setLiveByte(Sensor &device, int offset, uint8_t value)
{
    // The whole status is copied, one byte changed and the rest written back, so several calls on
    // one device add up: the repeater rows of colours() set bytes 4 and 5 one after the other.
    s_SensorIntData status = device.status();
    // The offset counts from the start of DevPrivateData, not of the status record, and isn't
    // checked against its size. The caller must stay inside it; the largest offset used here is
    // 37.
    reinterpret_cast<uint8_t *>(&status.DevPrivateData)[offset] = value;
    device.updateStatus(status);
}

// Turns a colour into a word, so that a failed comparison prints "red" against "yellow". A colour
// outside the three settings comes back as its hex name, which matches no expected word and shows
// what was really returned.
QString colourName(const QVariant &colour)
{
    // Tested first, because an invalid variant would convert to a default QColor, whose name is
    // "#000000", and "no colour" would then look like black.
    if (!colour.isValid())
        return QStringLiteral("none");
    const QColor c = colour.value<QColor>();
    if (c == Sensor::s_ColorSettings::gray)
        return QStringLiteral("gray");
    if (c == Sensor::s_ColorSettings::red)
        return QStringLiteral("red");
    if (c == Sensor::s_ColorSettings::yellow)
        return QStringLiteral("yellow");
    return c.name();
}

// The devices named by role 256 of a drag of `rows`, decoded from the
// item-view data list the way a drop target reads it.
QList<quint64> draggedAddresses(const QAbstractItemModel &model, const QList<int> &rows)
{
    // The indexes keep the order of `rows`, so the result can be compared with the order asked
    // for.
    QModelIndexList indexes;
    for (int row : rows)
        indexes.append(model.index(row, 0));
    // mimeData() hands its object to the caller, so the unique_ptr frees it. It may also return
    // null, which gives an empty list.
    std::unique_ptr<QMimeData> mime(model.mimeData(indexes));
    QList<quint64> addresses;
    if (!mime)
        return addresses;
    QByteArray bytes = mime->data(QStringLiteral("application/x-qabstractitemmodeldatalist"));
    QDataStream stream(&bytes, QIODevice::ReadOnly);
    // The data is a run of records, one for each dragged item: row, column, then a map from role
    // to value. All three must be read in this order even though just the map is used, or the next
    // record would start at the wrong byte.
    while (!stream.atEnd()) {
        int row = 0;
        int column = 0;
        QMap<int, QVariant> roles;
        stream >> row >> column >> roles;
        // Qt::UserRole is 256. If an item lacks the role, value() gives an invalid variant and the
        // address becomes 0.
        addresses.append(roles.value(Qt::UserRole).toULongLong());
    }
    return addresses;
}

// Reads the numbers from row 0 down, so a test can compare the whole order at once. The cast to
// unsigned picks the overload of sensor() that takes a row; another takes a model index. The loop
// stays below rowCount(), as sensor() returns null past the end.
QList<uint8_t> idsInRows(const SensorItemModel &model)
{
    QList<uint8_t> ids;
    for (int row = 0; row < model.rowCount(); ++row)
        ids.append(model.sensor(unsigned(row))->id());
    return ids;
}

QList<int> typesInRows(const SensorItemModel &model)
{
    QList<int> types;
    for (int row = 0; row < model.rowCount(); ++row)
        types.append(model.sensor(unsigned(row))->type());
    return types;
}

} // namespace

// QTest runs the private slots one by one, and a slot ending in _data fills the table for the slot
// of the same name, which then runs once for each row. Tests that need a PanelSession build their
// own on the stack, so no device or partition carries over from one test to the next.
class TestDeviceList : public QObject
{
    Q_OBJECT
private slots:
    // QTest calls this once before the other slots, so the logger is set up before the first
    // session or device exists.
    void initTestCase() { ensureLogger(); }

    void colours_data();
    void colours();
    void highlightOfThePropertyTree();
    void viewingModeIsGray();
    void loopAndOutputsNeedNoSupply();
    void textColourFollowsTheLink();
    void pictures_data();
    void pictures();
    void tilesShareTheirPicture();
    void toolTips_data();
    void toolTips();
    void toolTipOfTheLoopAndOutputs();

    void orderByNumberAndType();
    void insertionKeepsTheOrder();
    void oneRowPerSerial();
    void dragDataNamesTheDevices();
    void removingFollowsThePartition();
    void virtualPartitionKeepsRowsOnRemoveRows();
    void statusRepaintsOneRow();
    void sortKeepsTheSelectionOnItsDevices();
    void unknownSortTypeKeepsTheOrder();
};

// Each row gives a device state and the background colour expected. The values must follow the
// columns in order and type, hence 0u for the uint column. The rows cover both the colour of
// single conditions and which one wins when several hold.
void TestDeviceList::colours_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<uint>("bits");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<int>("millivolts");
    QTest::addColumn<int>("offset"); // byte of the live private data, -1 none
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("colour");

    QTest::newRow("heat detector, quiet") << 2 << 0u << true << 3000 << -1 << 0 << "none";
    // Gray comes before red: the alarm bit alone gives red two rows below, but a lost or disabled
    // device stays gray.
    QTest::newRow("offline and in alarm") << 2 << (bitLost | bitAlarm) << true << 3000 << -1 << 0 << "gray";
    QTest::newRow("disabled, in alarm") << 2 << bitAlarm << false << 3000 << -1 << 0 << "gray";
    QTest::newRow("alarm") << 2 << bitAlarm << true << 3000 << -1 << 0 << "red";
    QTest::newRow("heat detector, case open") << 2 << bitCaseOpen << true << 3000 << -1 << 0 << "yellow";
    // The same bit as in the row above, but the device type decides how serious it is: yellow for
    // type 2, red for type 6.
    QTest::newRow("infrared detector, case open") << 6 << bitCaseOpen << true << 3000 << -1 << 0 << "red";
    QTest::newRow("no main supply") << 2 << 0u << true << 2000 << -1 << 0 << "yellow";
    QTest::newRow("reserve battery low") << 2 << bitReserveLow << true << 3000 << -1 << 0 << "yellow";
    // Type 6 has no reserve battery, so the bit that turns type 2 yellow is ignored.
    QTest::newRow("reserve low, not supported") << 6 << bitReserveLow << true << 3000 << -1 << 0 << "none";
    QTest::newRow("red wins over yellow") << 2 << (bitAlarm | bitReserveLow) << true << 3000 << -1 << 0 << "red";
    QTest::newRow("infrared, sensor alarm") << 6 << 0u << true << 3000 << 2 << 2 << "red";
    QTest::newRow("infrared, sensor fault") << 18 << 0u << true << 3000 << 2 << 3 << "yellow";
    QTest::newRow("passive infrared, one fault") << 27 << 0u << true << 3000 << 1 << 0x0C << "yellow";
    QTest::newRow("passive infrared, one alarm") << 28 << 0u << true << 3000 << 1 << 0x32 << "red";
    QTest::newRow("contact, reeds closed") << 4 << 0u << true << 3000 << 6 << 3 << "none";
    QTest::newRow("contact, reeds open") << 4 << 0u << true << 3000 << 6 << 0 << "red";
    QTest::newRow("meter, input 2 shorted") << 13 << 0u << true << 3000 << 37 << 1 << "yellow";
    QTest::newRow("tilt detector, reed open") << 16 << 0u << true << 3000 << 0 << 1 << "red";
    QTest::newRow("shift detector, tilt") << 24 << 0u << true << 3000 << 1 << 2 << "red";
    QTest::newRow("water-leak sensor, leak") << 29 << bitWaterLeak << true << 3000 << -1 << 0 << "red";
    // Byte 32 holds 3, which gives no colour by itself (see "charged" below), so the yellow comes
    // from the leak bit. The same bit turns the water-leak sensor red.
    QTest::newRow("valve controller, leak") << 66 << bitWaterLeak << true << 3000 << 32 << 3 << "yellow";
    QTest::newRow("valve controller, charging") << 66 << 0u << true << 3000 << 32 << 2 << "yellow";
    QTest::newRow("valve controller, charged") << 66 << 0u << true << 3000 << 32 << 3 << "none";
    QTest::newRow("repeater, powered") << 30 << 0u << true << 3000 << -1 << 0 << "none";
    // Byte 4 overwrites the 2 that colours() puts there for each repeater, while byte 5 keeps its
    // 1. The next row does the reverse, so each input is tested alone.
    QTest::newRow("repeater, no battery") << 30 << 0u << true << 3000 << 4 << 0 << "yellow";
    QTest::newRow("repeater, no supply") << 30 << 0u << true << 3000 << 5 << 0 << "yellow";
}

void TestDeviceList::colours()
{
    QFETCH(int, type);
    QFETCH(uint, bits);
    QFETCH(bool, enabled);
    QFETCH(int, millivolts);
    QFETCH(int, offset);
    QFETCH(int, value);
    QFETCH(QString, colour);
    PanelSession session;
    Sensor::SPtr device = makeDevice(&session, 3, uint8_t(type), 1234, bits, enabled, uint16_t(millivolts));
    // Types 4 and 30 take part of their colour from private bytes. Those are set to normal first,
    // so that the byte named by the row is the one that decides. This must come before the row's
    // own byte, which may use the same offset, as the repeater rows with offsets 4 and 5 do.
    if (type == 4)
        setLiveByte(*device, 4, 3); // the external loop normal
    if (type == 30) {
        setLiveByte(*device, 4, 2); // the repeater's battery normal
        setLiveByte(*device, 5, 1); // and its supply
    }
    // Offset -1 leaves the private data as it is, for rows where the indication bits, the enabled
    // flag or the voltage decide.
    if (offset >= 0)
        setLiveByte(*device, offset, uint8_t(value));
    SensorListViewItem item(device);
    QCOMPARE(colourName(item.data(Qt::BackgroundRole)), colour);
}

void TestDeviceList::highlightOfThePropertyTree()
{
    PanelSession session;
    Sensor::SPtr device = makeDevice(&session, 3, 2);
    SensorListViewItem item(device);
    QCOMPARE(colourName(item.data(Qt::BackgroundRole)), QStringLiteral("none"));
    // The device has no colour of its own, as checked above, so what the item shows now comes from
    // the highlight. The item is not rebuilt: it picks the colour up from the device.
    device->setSensorColor(Sensor::s_ColorSettings::yellow);
    QCOMPARE(colourName(item.data(Qt::BackgroundRole)), QStringLiteral("yellow"));
    device->setSensorColor(Sensor::s_ColorSettings::gray);
    QCOMPARE(colourName(item.data(Qt::BackgroundRole)), QStringLiteral("gray"));
}

void TestDeviceList::viewingModeIsGray()
{
    PanelSession session;
    // Set before the device and its item are made, so both exist in viewing mode from the start.
    session.setViewingMode(true);
    Sensor::SPtr device = makeDevice(&session, 3, 2, 1234, bitAlarm | bitLost);
    SensorListViewItem item(device);
    QCOMPARE(colourName(item.data(Qt::BackgroundRole)), QStringLiteral("gray"));
    // Outside viewing mode a lost device has light gray text, so black here shows that the mode
    // takes precedence over the link state.
    QCOMPARE(item.data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::black));
    QVERIFY(!item.data(Qt::ToolTipRole).toString().contains(QStringLiteral("Firmware")));
}

void TestDeviceList::loopAndOutputsNeedNoSupply()
{
    PanelSession session;
    auto out = QSharedPointer<LocalOut>::create(&session, 1);
    SensorListViewItem outItem(out);
    // Makes the next check meaningful: the supply is not OK, which turns a radio detector yellow,
    // yet the output must not be yellow.
    QVERIFY(out->mainPowerState() != Sensor::MainPowerState::OK);
    QVERIFY(colourName(outItem.data(Qt::BackgroundRole)) != QStringLiteral("yellow"));

    s_FullLoopData full;
    // The loop is built from this record, so it is cleared first; otherwise its fields would hold
    // whatever was on the stack.
    std::memset(&full, 0, sizeof full);
    auto loop = QSharedPointer<Loop>::create(&session, full);
    // A disabled detector is gray whatever else is wrong with it. Enabling the loop keeps the
    // check below about the supply.
    loop->enable(true);
    SensorListViewItem loopItem(loop);
    QVERIFY(loop->mainPowerState() != Sensor::MainPowerState::OK);
    QVERIFY(colourName(loopItem.data(Qt::BackgroundRole)) != QStringLiteral("yellow"));
}

void TestDeviceList::textColourFollowsTheLink()
{
    PanelSession session;
    Sensor::SPtr device = makeDevice(&session, 3, 2);
    SensorListViewItem item(device);
    QCOMPARE(item.data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::black));
    // The item was made while the device was online, so the light gray below shows that it follows
    // later status records.
    s_SensorIntData status = device->status();
    status.WebIndicationInBits.all = bitLost;
    device->updateStatus(status);
    QCOMPARE(item.data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::lightGray));
    // The item hands out the device itself.
    QCOMPARE(item.data(Qt::UserRole).value<QObject *>(), static_cast<QObject *>(device.data()));
    // 45 is 32 + 8 + 4 + 1: enabled, drop enabled, drag enabled and selectable. Editable (2) and
    // user-checkable (16) are left out.
    QCOMPARE(int(item.flags()), 45);
}

// Several types may share a picture, as 2 and 5 do, while the two relay types have one each. Type
// 70 falls back to the same picture as the loop. Paths are compared as text, so the double slash
// after the colon counts.
void TestDeviceList::pictures_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("path");
    QTest::newRow("heat") << 2 << "://images/devices/Quella-HEKTO.svg";
    QTest::newRow("smoke") << 5 << "://images/devices/Quella-HEKTO.svg";
    QTest::newRow("relay 23") << 23 << "://images/devices/Quella-TISKA.svg";
    QTest::newRow("relay 15") << 15 << "://images/devices/Quella-TISKA isp.01.svg";
    QTest::newRow("repeater") << 30 << "://images/devices/Quella-JUVRO.svg";
    QTest::newRow("type 51") << 51 << "://images/devices/Quella-JUVRO.svg";
    QTest::newRow("leak 53") << 53 << "://images/devices/Quella-FOLTO ser.01.svg";
    QTest::newRow("socket") << 57 << "://images/devices/Quella-PLINTA.svg";
    QTest::newRow("call point 67") << 67 << "://images/devices/Quella-MANUVO-4_.svg";
    QTest::newRow("loop") << 9 << "://images/wireless17.svg";
    QTest::newRow("unknown") << 70 << "://images/wireless17.svg";
}

void TestDeviceList::pictures()
{
    QFETCH(int, type);
    QFETCH(QString, path);
    QCOMPARE(SensorListViewItem::getIconPath(type), path);
}

// The tiles of one picture share one icon, drawn once per size: a new tile
// or a status record reads and renders nothing again.
void TestDeviceList::tilesShareTheirPicture()
{
    PanelSession session;
    Sensor::SPtr first = makeDevice(&session, 3, 6);
    Sensor::SPtr second = makeDevice(&session, 4, 6, 4321);
    SensorListViewItem one(first);
    SensorListViewItem two(second);
    const QIcon picture = one.data(Qt::DecorationRole).value<QIcon>();
    // Must hold before the keys are compared: null icons all have the cache key 0 and would pass
    // as shared.
    QVERIFY(!picture.isNull());
    // Copies of a QIcon keep its cache key, while an icon loaded anew gets another. Equal keys
    // therefore mean that the item and resourceIcon() hand out the same icon, not just one that
    // looks alike.
    QCOMPARE(picture.cacheKey(), resourceIcon(SensorListViewItem::getIconPath(6)).cacheKey());
    QCOMPARE(two.data(Qt::DecorationRole).value<QIcon>().cacheKey(), picture.cacheKey());
    // A newly rendered pixmap would have a new key, so the same key from the second tile shows
    // that the 96 by 96 drawing was reused.
    const qint64 drawn = picture.pixmap(96, 96).cacheKey();
    QCOMPARE(two.data(Qt::DecorationRole).value<QIcon>().pixmap(96, 96).cacheKey(), drawn);
    s_SensorIntData status = first->status();
    // An alarm changes the tile's colour but must leave its icon alone, or each status record
    // would cost a new rendering.
    status.WebIndicationInBits.all = bitAlarm;
    first->updateStatus(status);
    QCOMPARE(one.data(Qt::DecorationRole).value<QIcon>().cacheKey(), picture.cacheKey());

    // A local output shows the panel's own picture.
    auto out = QSharedPointer<LocalOut>::create(&session, 1);
    SensorListViewItem output(out);
    QCOMPARE(output.data(Qt::DecorationRole).value<QIcon>().cacheKey(),
             resourceIcon(QStringLiteral(":/images/devices/Quella-KESTRIN.svg")).cacheKey());
    QVERIFY(!output.data(Qt::DecorationRole).value<QIcon>().isNull());
}

void TestDeviceList::toolTips_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<uint>("bits");
    QTest::addColumn<int>("millivolts");
    QTest::addColumn<bool>("viewing");
    QTest::addColumn<QStringList>("has");
    QTest::addColumn<QStringList>("hasNot");

    // Only the label cell. Rows that also test the value append the four spaces and the next cell,
    // so they depend on the exact spacing of the table.
    const QString reserveRow = QStringLiteral("<td><strong>Reserve bat</strong></td>");
    // Serial 1234 is padded to ten digits and 3000 mV is shown as 3.00 V. The forbidden %7 and %8
    // are QString::arg() place markers; one left in the text would mean that a value was never
    // filled in.
    QTest::newRow("heat detector") << 2 << 0u << 3000 << false
                                   << QStringList{QStringLiteral("<td>0000001234</td>"), QStringLiteral("Firmware"),
                                                  QStringLiteral("<td>3.00 V</td>"), reserveRow + QStringLiteral("    <td>good</td>")}
                                   << QStringList{QStringLiteral("%7"), QStringLiteral("%8")};
    QTest::newRow("reserve low") << 2 << bitReserveLow << 3000 << false
                                 << QStringList{reserveRow + QStringLiteral("    <td>fail</td>")} << QStringList();
    QTest::newRow("no reserve battery") << 6 << 0u << 3000 << false << QStringList{QStringLiteral("Main bat")}
                                        << QStringList{reserveRow, QStringLiteral("%8")};
    // At 1500 mV the supply counts as missing, and the tooltip then reads 0 V instead of the
    // measured 1.50 V.
    QTest::newRow("no main supply") << 6 << 0u << 1500 << false << QStringList{QStringLiteral("<td>0 V</td>")}
                                    << QStringList();
    QTest::newRow("viewing mode") << 2 << 0u << 3000 << true
                                  << QStringList{QStringLiteral("RSSI"), QStringLiteral("Main bat"), reserveRow}
                                  << QStringList{QStringLiteral("Firmware"), QStringLiteral("Hardware")};
    // Type 57 shows neither battery row, even though a good voltage is reported for it.
    QTest::newRow("radio socket") << 57 << 0u << 3000 << false
                                  << QStringList{QStringLiteral("Firmware"), QStringLiteral("Status")}
                                  << QStringList{QStringLiteral("Main bat"), reserveRow};
}

void TestDeviceList::toolTips()
{
    QFETCH(int, type);
    QFETCH(uint, bits);
    QFETCH(int, millivolts);
    QFETCH(bool, viewing);
    QFETCH(QStringList, has);
    QFETCH(QStringList, hasNot);
    PanelSession session;
    session.setViewingMode(viewing);
    Sensor::SPtr device = makeDevice(&session, 3, uint8_t(type), 1234, bits, true, uint16_t(millivolts));
    SensorListViewItem item(device);
    const QString tip = item.data(Qt::ToolTipRole).toString();
    QVERIFY(tip.startsWith(QStringLiteral("<table style=\"width:100%\">")));
    QCOMPARE(item.data(Qt::WhatsThisRole).toString(), tip);
    // The message holds both the text looked for and the whole tooltip, so a failure can be
    // understood from the log. The first missing part ends the test for that row.
    for (const QString &part : has)
        QVERIFY2(tip.contains(part), qPrintable(part + QStringLiteral(" in ") + tip));
    for (const QString &part : hasNot)
        QVERIFY2(!tip.contains(part), qPrintable(part + QStringLiteral(" in ") + tip));
}

void TestDeviceList::toolTipOfTheLoopAndOutputs()
{
    PanelSession session;
    auto out = QSharedPointer<LocalOut>::create(&session, 1);
    SensorListViewItem outItem(out);
    // The number shown is not the constructor's argument: the output created with 1 reads 159.
    QVERIFY(outItem.data(Qt::ToolTipRole).toString().contains(
        QStringLiteral("<td><strong>Number</strong></td>    <td>159</td>")));

    s_FullLoopData full;
    std::memset(&full, 0, sizeof full);
    auto loop = QSharedPointer<Loop>::create(&session, full);
    SensorListViewItem loopItem(loop);
    const QString tip = loopItem.data(Qt::ToolTipRole).toString();
    QVERIFY(tip.contains(QStringLiteral("<td><strong>Resistance:</strong></td>    <td align=\"center\">")));
    // The tooltip is HTML, so the resistance text is compared in its escaped form.
    QVERIFY(tip.contains(loop->resistance_s().toHtmlEscaped()));
}

void TestDeviceList::orderByNumberAndType()
{
    PanelSession session;
    auto partition = Partition::SPtr::create(&session, 1, Partition::Yes, Partition::Real);
    // The devices go in sorted neither by number (7, 2, 5, 0) nor by type (12, 30, 4, 0), so each
    // sort has to move rows.
    partition->addSensor(makeDevice(&session, 7, 12, 107));
    partition->addSensor(makeDevice(&session, 2, 30, 102));
    partition->addSensor(makeDevice(&session, 5, 4, 105));
    partition->addSensor(QSharedPointer<LocalOut>::create(&session, 0));
    SensorItemModel model(partition);
    // The tester watches the model's signals and checks its consistency at each change; in this
    // mode a broken rule fails the test.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // The partition's order until the first sort.
    QCOMPARE(idsInRows(model), (QList<uint8_t>{7, 2, 5, 0}));

    QSignalSpy repaint(&model, &QAbstractItemModel::dataChanged);
    model.sortSensors(SensorItemModel::ById);
    QCOMPARE(idsInRows(model), (QList<uint8_t>{0, 2, 5, 7}));
    // The sort announces the repaint once, for the whole range from row 0 to row 3, and not once
    // for each row.
    QCOMPARE(repaint.count(), 1);
    QCOMPARE(repaint.last().at(0).toModelIndex().row(), 0);
    QCOMPARE(repaint.last().at(1).toModelIndex().row(), 3);

    model.sortSensors(SensorItemModel::ByType);
    QCOMPARE(typesInRows(model), (QList<int>{0, 4, 12, 30}));
    QCOMPARE(model.getSortType(), 1);
}

void TestDeviceList::insertionKeepsTheOrder()
{
    PanelSession session;
    auto partition = Partition::SPtr::create(&session, 1, Partition::Yes, Partition::Real);
    partition->addSensor(makeDevice(&session, 1, 10, 101));
    partition->addSensor(makeDevice(&session, 2, 12, 102));
    partition->addSensor(makeDevice(&session, 3, 4, 103));
    SensorItemModel model(partition);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.sortSensors(SensorItemModel::ByType);
    // The device is added to the partition, and the model follows without being called. With types
    // 4, 10 and 12 listed, type 11 must land in row 2, not at the end.
    partition->addSensor(makeDevice(&session, 9, 11, 109));
    QCOMPARE(typesInRows(model), (QList<int>{4, 10, 11, 12}));

    model.sortSensors(SensorItemModel::ById);
    // After the switch to numbers the rows are 1, 2, 3, 9. Device 0 tests insertion at the front
    // and device 5 insertion in the middle, between 3 and 9.
    partition->addSensor(makeDevice(&session, 0, 2, 100));
    partition->addSensor(makeDevice(&session, 5, 2, 105));
    QCOMPARE(idsInRows(model), (QList<uint8_t>{0, 1, 2, 3, 5, 9}));
}

void TestDeviceList::oneRowPerSerial()
{
    PanelSession session;
    auto partition = Partition::SPtr::create(&session, 0, Partition::No, Partition::Real);
    // The model is made on an empty partition, so each device below reaches it as a later
    // insertion and not through the constructor.
    SensorItemModel model(partition);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    partition->addSensor(makeDevice(&session, 4, 2, 555));
    // The same device reported again as a new object.
    partition->addSensor(makeDevice(&session, 4, 2, 555));
    QCOMPARE(model.rowCount(), 1);
    // The outputs and the loop carry no serial: always listed.
    partition->addSensor(QSharedPointer<LocalOut>::create(&session, 0));
    partition->addSensor(QSharedPointer<LocalOut>::create(&session, 1));
    // One row for serial 555 plus one for each of the two outputs.
    QCOMPARE(model.rowCount(), 3);
}

void TestDeviceList::dragDataNamesTheDevices()
{
    PanelSession session;
    auto partition = Partition::SPtr::create(&session, 1, Partition::Yes, Partition::Real);
    Sensor::SPtr first = makeDevice(&session, 1, 2, 101);
    Sensor::SPtr second = makeDevice(&session, 2, 6, 102);
    Sensor::SPtr third = makeDevice(&session, 3, 4, 103);
    for (const Sensor::SPtr &device : {first, second, third})
        partition->addSensor(device);
    SensorItemModel model(partition);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);

    // Rows are asked for as 2, then 0, and the drag data must keep that order. The addresses are
    // compared with the live objects, so they mean something only inside this process.
    QCOMPARE(draggedAddresses(model, {2, 0}),
             (QList<quint64>{quintptr(third.data()), quintptr(first.data())}));
    const QMap<int, QVariant> roles = model.itemData(model.index(1, 0));
    // The item itself gives a QObject pointer for this role, which a QVariant can't write to a
    // data stream. The model's itemData() must therefore replace it with a plain 64-bit number.
    QCOMPARE(roles.value(Qt::UserRole).userType(), int(QMetaType::ULongLong));
    QVERIFY(roles.contains(Qt::DisplayRole));
    // Out of range: no device, number 0.
    QCOMPARE(model.itemData(model.index(5, 0)).value(Qt::UserRole).toULongLong(), 0ull);
    QVERIFY(!model.sensor(5u));
    QVERIFY(!model.data(model.index(5, 0), Qt::DisplayRole).isValid());
    QCOMPARE(model.indexOf(second).row(), 1);
}

void TestDeviceList::removingFollowsThePartition()
{
    PanelSession session;
    auto partition = Partition::SPtr::create(&session, 1, Partition::Yes, Partition::Real);
    Sensor::SPtr kept = makeDevice(&session, 1, 2, 101);
    Sensor::SPtr gone = makeDevice(&session, 2, 2, 102);
    partition->addSensor(kept);
    partition->addSensor(gone);
    SensorItemModel model(partition);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    // A device the model doesn't list: removing it must change nothing and send no row notice.
    model.removeSensor(makeDevice(&session, 9, 2, 109));
    QCOMPARE(removed.count(), 0);
    // The model's own removeRows takes the device out of the partition.
    QVERIFY(model.removeRows(1, 1));
    QCOMPARE(removed.count(), 1);
    QCOMPARE(model.rowCount(), 1);
    QVERIFY(!partition->sensors().contains(gone));
    QCOMPARE(model.sensor(0u), kept);
}

void TestDeviceList::virtualPartitionKeepsRowsOnRemoveRows()
{
    PanelSession session;
    auto all = Partition::SPtr::create(&session, 17, Partition::No, Partition::Virtual);
    all->addSensor(makeDevice(&session, 1, 2, 101));
    SensorItemModel model(all);
    // The call reports success but changes neither the model nor the partition, so a true result
    // here doesn't mean that the row is gone. Item views call removeRows() on the source after a
    // drag that moved items.
    QVERIFY(model.removeRows(0, 1));
    QCOMPARE(model.rowCount(), 1);
    QCOMPARE(all->sensorCount(), 1);
}

void TestDeviceList::statusRepaintsOneRow()
{
    PanelSession session;
    auto partition = Partition::SPtr::create(&session, 1, Partition::Yes, Partition::Real);
    Sensor::SPtr first = makeDevice(&session, 1, 2, 101);
    Sensor::SPtr second = makeDevice(&session, 2, 2, 102);
    partition->addSensor(first);
    partition->addSensor(second);
    SensorItemModel model(partition);
    // Created after the devices and the model, so it counts just the notices caused by the status
    // below.
    QSignalSpy repaint(&model, &QAbstractItemModel::dataChanged);
    s_SensorIntData status = second->status();
    status.WebIndicationInBits.all = bitAlarm;
    second->updateStatus(status);
    QCOMPARE(repaint.count(), 1);
    // Both corners of the changed range are row 1, so the first device's tile is not repainted.
    QCOMPARE(repaint.last().at(0).toModelIndex().row(), 1);
    QCOMPARE(repaint.last().at(1).toModelIndex().row(), 1);
    // The item's texts were refreshed before the notice.
    QVERIFY(model.data(model.index(1, 0), Qt::DisplayRole).toString().contains(second->mainStatus_s()));
    QCOMPARE(colourName(model.data(model.index(1, 0), Qt::BackgroundRole)), QStringLiteral("red"));

    partition->removeSensor(second, false);
    // Drops the notices counted so far, so the last check sees only what the removed device
    // causes. The test still holds a pointer to that device, so it lives on and can report.
    repaint.clear();
    second->updateStatus(status);
    QCOMPARE(repaint.count(), 0);
}

void TestDeviceList::sortKeepsTheSelectionOnItsDevices()
{
    PanelSession session;
    auto partition = Partition::SPtr::create(&session, 1, Partition::Yes, Partition::Real);
    Sensor::SPtr a = makeDevice(&session, 9, 2, 109);
    Sensor::SPtr b = makeDevice(&session, 1, 6, 101);
    Sensor::SPtr c = makeDevice(&session, 5, 4, 105);
    for (const Sensor::SPtr &device : {a, b, c})
        partition->addSensor(device);
    SensorItemModel model(partition);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QItemSelectionModel selection(&model);
    // The devices numbered 9 and 5 are selected, in rows 0 and 2. Sorting by number gives 1, 5, 9
    // and moves them to rows 2 and 1. A selection that stayed on its rows would now cover devices
    // 1 and 9, which the checks at the end would catch.
    selection.select(model.indexOf(a), QItemSelectionModel::Select);
    selection.select(model.indexOf(c), QItemSelectionModel::Select);
    QSignalSpy layout(&model, &QAbstractItemModel::layoutChanged);
    model.sortSensors(SensorItemModel::ById);
    // The sort must be announced as one layout change, with the persistent indexes moved along;
    // the selection model relies on those to follow its items.
    QCOMPARE(layout.count(), 1);
    QList<Sensor::SPtr> selected;
    for (const QModelIndex &index : selection.selectedIndexes())
        selected.append(model.sensor(index));
    QCOMPARE(selected.size(), 2);
    QVERIFY(selected.contains(a));
    QVERIFY(selected.contains(c));
    QVERIFY(!selected.contains(b));
}

void TestDeviceList::unknownSortTypeKeepsTheOrder()
{
    PanelSession session;
    auto partition = Partition::SPtr::create(&session, 1, Partition::Yes, Partition::Real);
    partition->addSensor(makeDevice(&session, 9, 2, 109));
    partition->addSensor(makeDevice(&session, 1, 13, 101));
    SensorItemModel model(partition);
    // 5 is neither ById nor ByType. The rows are left alone, although sorting by number would have
    // swapped them.
    model.sortSensors(5);
    QCOMPARE(idsInRows(model), (QList<uint8_t>{9, 1}));
    // Later insertions go by type.
    partition->addSensor(makeDevice(&session, 4, 6, 104));
    // Types 2 and 13 already stood in type order, so type 6 has one right place, between them.
    QCOMPARE(typesInRows(model), (QList<int>{2, 6, 13}));
}

// The pictures test draws pixmaps, which need a GUI application object. QTEST_MAIN creates one
// when the test is built with the Gui or Widgets module.
QTEST_MAIN(TestDeviceList)
#include "tst_devicelist.moc"
