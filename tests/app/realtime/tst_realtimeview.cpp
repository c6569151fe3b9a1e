/*
 * Drives a RealTime22bViewForm by emitting the signals of a Protocol directly, then reads the
 * cells of the form's table back as text. Three signals matter: a title fills a name cell, a types
 * table decides how later values are formatted, and a data record fills the value cells, so types
 * have to be emitted before the data they apply to. Parameter k lives in row k % 16, with its name
 * in column 2 * (k / 16) and its value one column to the right. init() and cleanup() give each
 * test, and each data row, its own protocol and view.
 */
#include "protocol.h"
#include "realtime22bviewform.h"
#include "testmain.h"

#include <QHeaderView>
#include <QTableWidget>
#include <QTest>
#include <cmath>
#include <limits>

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// Filling every byte with the type gives all parameters the same one, which holds as long as a
// type entry is one byte wide.
s_UsbTxRtmDataTypesTable allTypes(uint8_t type)
{
    s_UsbTxRtmDataTypesTable t;
    std::memset(&t, type, sizeof t);
    return t;
}

s_UsbTxRtmTitles title(int8_t k, const QByteArray &text)
{
    s_UsbTxRtmTitles t;
    std::memset(&t, 0, sizeof t);
    t.TableNum = k;
    // The copy adds no terminator: a shorter text is ended by the zeros from the memset, and
    // anything past 32 bytes is cut.
    std::memcpy(t.Title, text.constData(), std::size_t(qMin(text.size(), 32)));
    return t;
}

// Parameter k has the value k + 0.25.
s_UsbRealtimeDataRead numbered()
{
    s_UsbRealtimeDataRead d;
    // Quarters are exact in binary, so the float formats to the same text as the double k + 0.25
    // that valuesByTypeTable() compares with.
    for (int k = 0; k < 64; ++k)
        d.RealtimeViewData[k] = float(k) + 0.25f;
    return d;
}

// The 128 cells of an untouched table.
QStringList blank()
{
    QStringList cells;
    for (int i = 0; i < 128; ++i)
        cells << QString();
    return cells;
}

// Cells are listed row by row, so with 8 columns the cell (row, column) has the index row * 8 +
// column. Each cell must already hold an item, as the pointer is used unchecked.
QStringList allCells(QTableWidget *table)
{
    QStringList cells;
    for (int row = 0; row < table->rowCount(); ++row)
        for (int column = 0; column < table->columnCount(); ++column)
            cells << table->item(row, column)->text();
    return cells;
}

} // namespace

class TestRealTimeView : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void formatValue_data();
    void formatValue();
    void emptyTable();
    void valuesByTypeTable();
    void titles_data();
    void titles();
    void protocolSwitch();

private:
    QTableWidget *table() const { return m_view->findChild<QTableWidget *>(QStringLiteral("twParams")); }

    // Declared before the view so that it is destroyed after it, the same order as in cleanup().
    std::unique_ptr<Protocol> m_protocol;
    std::unique_ptr<RealTime22bViewForm> m_view;
};

void TestRealTimeView::init()
{
    // The callback drops whatever it is given; the tests only need the signals of the protocol.
    m_protocol = std::make_unique<Protocol>([](const QByteArray &) {});
    m_view = std::make_unique<RealTime22bViewForm>();
    m_view->setProtocol(m_protocol.get());
    // A failure here makes Qt Test skip the test function, so the tests can use table() without a
    // null check.
    QVERIFY(table());
}

void TestRealTimeView::cleanup()
{
    m_view.reset();
    m_protocol.reset();
}

void TestRealTimeView::formatValue_data()
{
    QTest::addColumn<float>("value");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("text");

    QTest::newRow("3.7 uint32") << 3.7f << 4 << "3";
    QTest::newRow("3.7 hex") << 3.7f << 5 << "0x00000003";
    QTest::newRow("3.7 int32") << 3.7f << 6 << "3";
    QTest::newRow("3.7 float") << 3.7f << 7 << "3.7";
    QTest::newRow("255 hex") << 255.0f << 5 << "0x000000ff";
    // Truncation is towards zero: -2.9 gives -2, not -3, and -0.5 below gives 0. A negative whole
    // number then wraps for the unsigned type, -1 becoming 2^32 - 1.
    QTest::newRow("-2.9 int32") << -2.9f << 6 << "-2";
    QTest::newRow("-1 uint32") << -1.0f << 4 << "4294967295";
    QTest::newRow("-0.5 uint32") << -0.5f << 4 << "0";
    for (int type : {0, 1, 2, 3, 8, 255})
        QTest::addRow("3.7 type %d", type) << 3.7f << type << "";
    QTest::newRow("float small") << 1e-7f << 7 << "1e-07";
    QTest::newRow("float large") << 123456789.0f << 7 << "1.23457e+08";

    // Beyond 32 bits: the low 32 bits of the truncated value.
    QTest::newRow("2^32 uint32") << 4294967296.0f << 4 << "0";
    QTest::newRow("3e9 uint32") << 3e9f << 4 << "3000000000";
    // The same 32 bits read as signed: 3000000000 - 4294967296 = -1294967296. For 1e10 two turns
    // of 2^32 are taken off, leaving 1410065408, which is 0x540be400.
    QTest::newRow("3e9 int32") << 3e9f << 6 << "-1294967296";
    QTest::newRow("-3e9 uint32") << -3e9f << 4 << "1294967296";
    QTest::newRow("2^31 int32") << 2147483648.0f << 6 << "-2147483648";
    QTest::newRow("1e10 hex") << 1e10f << 5 << "0x540be400";
    QTest::newRow("-1e10 uint32") << -1e10f << 4 << "2884901888";
    // The largest float is a multiple of 2^104, so its low 32 bits are all zero.
    QTest::newRow("max hex") << std::numeric_limits<float>::max() << 5 << "0x00000000";
    QTest::newRow("lowest int32") << std::numeric_limits<float>::lowest() << 6 << "0";

    // Not numbers: said so in every shown type, nothing in the others.
    for (int type : {4, 5, 6, 7}) {
        QTest::addRow("nan type %d", type) << kNaN << type << "nan";
        QTest::addRow("inf type %d", type) << kInf << type << "inf";
        QTest::addRow("-inf type %d", type) << -kInf << type << "-inf";
    }
    QTest::newRow("nan type 0") << kNaN << 0 << "";
}

void TestRealTimeView::formatValue()
{
    QFETCH(float, value);
    QFETCH(int, type);
    QFETCH(QString, text);
    // Called on the class, so these rows depend on neither the table nor the protocol. The type
    // column is an int holding 0 to 255, which the cast keeps unchanged.
    QCOMPARE(RealTime22bViewForm::formatValue(value, uint8_t(type)), text);
}

void TestRealTimeView::emptyTable()
{
    QTableWidget *t = table();
    QCOMPARE(t->rowCount(), 16);
    QCOMPARE(t->columnCount(), 8);
    QCOMPARE(t->editTriggers(), QAbstractItemView::NoEditTriggers);
    // Even columns hold names and share the spare width; odd ones hold values and stay at 120
    // pixels.
    for (int column = 0; column < 8; ++column) {
        QCOMPARE(t->horizontalHeaderItem(column)->text(),
                 column % 2 ? QStringLiteral("Value") : QStringLiteral("Name"));
        QCOMPARE(t->horizontalHeader()->sectionResizeMode(column),
                 column % 2 ? QHeaderView::Fixed : QHeaderView::Stretch);
        if (column % 2)
            QCOMPARE(t->columnWidth(column), 120);
    }
    QCOMPARE(allCells(t), blank());
    QCOMPARE(m_view->size(), QSize(865, 418));
    QCOMPARE(m_view->sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
    QCOMPARE(m_view->sizePolicy().verticalPolicy(), QSizePolicy::Expanding);
}

void TestRealTimeView::valuesByTypeTable()
{
    // Before any types table every value is of type 0: shown empty.
    emit m_protocol->RealtimeDataReceived(numbered());
    QCOMPARE(allCells(table()), blank());

    emit m_protocol->RealtimeDataTypesTableReceived(allTypes(7));
    // Values already shown are not formatted again.
    QCOMPARE(allCells(table()), blank());
    // Only a new record applies the types received above.
    emit m_protocol->RealtimeDataReceived(numbered());
    for (int k = 0; k < 64; ++k)
        QCOMPARE(table()->item(k % 16, 2 * (k / 16) + 1)->text(), QString::number(k + 0.25));
    for (int k = 0; k < 64; ++k)
        QVERIFY(table()->item(k % 16, 2 * (k / 16))->text().isEmpty());

    // A record changes every value cell, also to empty for types 0 to 3.
    s_UsbTxRtmDataTypesTable mixed = allTypes(0);
    // Parameter 17 carries 17.25, which truncates to 17, or 0x11, and belongs in row 1, column 3.
    // The other 63 values were shown as floats before and must now be cleared.
    mixed.Data.USB_DataType[17] = uint32HEX_type;
    emit m_protocol->RealtimeDataTypesTableReceived(mixed);
    emit m_protocol->RealtimeDataReceived(numbered());
    QStringList expected = blank();
    expected[1 * 8 + 3] = QStringLiteral("0x00000011");
    QCOMPARE(allCells(table()), expected);
}

void TestRealTimeView::titles_data()
{
    QTest::addColumn<int>("k");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("shown");

    QTest::newRow("first") << 0 << QByteArray("Battery, V") << 0 << 0 << "Battery, V";
    QTest::newRow("17") << 17 << QByteArray("Counter") << 1 << 2 << "Counter";
    QTest::newRow("last") << 63 << QByteArray("Last") << 15 << 6 << "Last";
    QTest::newRow("all 32 bytes") << 5 << QByteArray(32, 'x') << 5 << 0 << QString(32, QLatin1Char('x'));
    // A row of -1 marks a number outside 0 to 63, which must leave the whole table blank. -128 is
    // the lowest value an int8_t can carry.
    QTest::newRow("64 ignored") << 64 << QByteArray("No") << -1 << -1 << "";
    QTest::newRow("-1 ignored") << -1 << QByteArray("No") << -1 << -1 << "";
    QTest::newRow("-128 ignored") << -128 << QByteArray("No") << -1 << -1 << "";
}

void TestRealTimeView::titles()
{
    QFETCH(int, k);
    QFETCH(QByteArray, text);
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QString, shown);

    emit m_protocol->RealtimeTitleReceived(title(int8_t(k), text));
    // Comparing all 128 cells also catches a title written to a second place. For k = 17 the
    // expected index is 1 * 8 + 2 = 10.
    QStringList expected = blank();
    if (row >= 0)
        expected[row * 8 + column] = shown;
    QCOMPARE(allCells(table()), expected);
}

void TestRealTimeView::protocolSwitch()
{
    Protocol other([](const QByteArray &) {});
    m_view->setProtocol(m_protocol.get()); // the same one again: nothing changes
    m_view->setProtocol(&other);
    QCOMPARE(m_view->protocol(), &other);

    // Signals of the replaced protocol must no longer reach the view, whichever of the three they
    // are.
    emit m_protocol->RealtimeTitleReceived(title(0, "Old"));
    emit m_protocol->RealtimeDataTypesTableReceived(allTypes(7));
    emit m_protocol->RealtimeDataReceived(numbered());
    QCOMPARE(allCells(table()), blank());

    emit other.RealtimeTitleReceived(title(0, "New"));
    emit other.RealtimeDataTypesTableReceived(allTypes(4));
    emit other.RealtimeDataReceived(numbered());
    QCOMPARE(table()->item(0, 0)->text(), QStringLiteral("New"));
    // Parameter 63 holds 63.25, shown as 63 because the new protocol's table selects type 4.
    QCOMPARE(table()->item(15, 7)->text(), QStringLiteral("63"));

    // Nothing dangles once the protocol is gone.
    m_view->setProtocol(nullptr);
    QCOMPARE(m_view->protocol(), nullptr);
    // The protocol still exists and emits, but the view is detached: the title is not taken over,
    // and the text shown earlier stays.
    emit other.RealtimeTitleReceived(title(0, "Gone"));
    QCOMPARE(table()->item(0, 0)->text(), QStringLiteral("New"));
}

MORVANE_TEST_MAIN(TestRealTimeView)
#include "tst_realtimeview.moc"
