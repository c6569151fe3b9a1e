// Sizes, bits, mouse editing and painting of the bit-field editor.

#include "bitfieldwidget.h"
#include "testmain.h"

#include <QApplication>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>

namespace {

// Checks BitfieldWidget from outside: its cell geometry, its bit values, mouse editing and the
// pixels it paints. Tests that use the mouse shrink the widget to its minimum size, then send
// events at points that centre() derives from cellRect(), so they follow the widget's own layout.
// A QSignalSpy on bitsChanged separates edits by mouse, which emit, from setBits(), which stays
// silent. Painting is checked through rendered(), which draws into an image without showing the
// widget.
QPoint centre(const BitfieldWidget &w, int bit)
{
    return w.cellRect(bit).center();
}

// A move with the left button held, delivered directly so that positions
// outside the widget work too.
void dragTo(BitfieldWidget &w, const QPoint &pos)
{
    // A move is not caused by a button, hence NoButton; the held button goes into the second,
    // combined button state.
    QMouseEvent move(QEvent::MouseMove, pos, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    // sendEvent() delivers before it returns, so the caller can check the bits at once and the
    // event may live on the stack.
    QApplication::sendEvent(&w, &move);
}

QImage rendered(BitfieldWidget &w)
{
    // At the minimum size the image covers the whole grid, whatever size the widget had before.
    w.resize(w.minimumSize());
    QImage image(w.size(), QImage::Format_ARGB32);
    // A new QImage has undefined pixels, so it needs a fill before the widget draws on it.
    image.fill(Qt::white);
    w.render(&image);
    return image;
}

// Pixels in the inner part of a cell that differ from its fill colour.
int marksInCell(const QImage &image, const QRect &cell, const QColor &fill)
{
    int marks = 0;
    // Two pixels are cut from each side, so edges do not count as marks: a 40 by 24 cell leaves 36
    // by 20 pixels.
    const QRect inner = cell.adjusted(2, 2, -2, -2);
    // QRect::bottom() and right() name the last row and column inside the rectangle, hence <= in
    // both loops.
    for (int y = inner.top(); y <= inner.bottom(); ++y)
        for (int x = inner.left(); x <= inner.right(); ++x)
            marks += image.pixelColor(x, y) != fill;
    return marks;
}

} // namespace

class TestBitfield : public QObject
{
    Q_OBJECT
private slots:
    void defaults();
    // Qt Test calls a slot with the suffix _data first and then runs the slot of the plain name
    // once for each row.
    void sizes_data();
    void sizes();
    void zeroLinesCountAsOne();
    void numericBits();
    void arrayBits();
    void emptyFieldHitsNothing();
    void clickToggles();
    void dragPaints_data();
    void dragPaints();
    void dragLeftOfTheWidgetHitsFirstColumn();
    void onlyLeftButtonAndOnlyWhileDragging();
    void captionsNeedOnePerRow();
    void captionsBeyondTheListAreNotDrawn();
    void disabledSetBitsAreGrey();
};

void TestBitfield::defaults()
{
    BitfieldWidget w;
    QCOMPARE(w.bitCount(), 0);
    QCOMPARE(w.rowCount(), 1u);
    QCOMPARE(w.columnCount(), 8u);
    QCOMPARE(w.bitWidth(), 24u);
    QCOMPARE(w.bitHeight(), 24u);
    QCOMPARE(w.padding(), 2u);
    // A field without bits still has room for one row of eight cells: 2 + 8 * 26 = 210 wide and 28
    // high.
    QCOMPARE(w.minimumSize(), QSize(2 + 26 * 8, 2 + 26));
    QCOMPARE(w.asInt(), quint64(0));
}

void TestBitfield::sizes_data()
{
    QTest::addColumn<int>("bits");
    QTest::addColumn<int>("rows");        // 0: not set
    QTest::addColumn<int>("columns");     // 0: not set
    QTest::addColumn<int>("cellWidth");
    QTest::addColumn<int>("cellHeight");
    QTest::addColumn<int>("padding");
    QTest::addColumn<int>("expectedRows");
    QTest::addColumn<int>("expectedColumns");
    QTest::addColumn<QSize>("minimum");

    QTest::newRow("16 bits in one row") << 16 << 0 << 0 << 24 << 24 << 2 << 1 << 16
                                        << QSize(2 + 26 * 16, 28);
    // Each line adds its cell plus one padding, and one more padding is added at the end: 6 * 62 +
    // 2 = 374 and 4 * 22 + 2 = 90.
    QTest::newRow("day of 24 hours, 6 columns")
        << 24 << 0 << 6 << 60 << 20 << 2 << 4 << 6 << QSize(374, 90);
    // Seven bits in three columns round up to three rows; the last row holds only bit 6.
    QTest::newRow("7 bits in 3 columns, last row short")
        << 7 << 0 << 3 << 10 << 10 << 1 << 3 << 3 << QSize(1 + 11 * 3, 1 + 11 * 3);
    // The column count is rounded up in the same way: 16 bits in 3 rows need 6 columns, not 5.
    QTest::newRow("16 bits in 3 rows") << 16 << 3 << 0 << 10 << 10 << 0 << 3 << 6
                                       << QSize(60, 30);
    QTest::newRow("mask of 10 x 10 cells") << 16 << 0 << 0 << 10 << 10 << 2 << 1 << 16
                                           << QSize(2 + 12 * 16, 14);
}

void TestBitfield::sizes()
{
    QFETCH(int, bits);
    QFETCH(int, rows);
    QFETCH(int, columns);
    QFETCH(int, cellWidth);
    QFETCH(int, cellHeight);
    QFETCH(int, padding);
    QFETCH(int, expectedRows);
    QFETCH(int, expectedColumns);
    QFETCH(QSize, minimum);
    BitfieldWidget w;
    // The bit count comes before the rows and columns, because the missing dimension is worked out
    // from it.
    w.setBitCount(bits);
    w.setBitWidth(cellWidth);
    w.setBitHeight(cellHeight);
    w.setPadding(padding);
    // A 0 from the table must not reach the setters, which would take it as one line; see
    // zeroLinesCountAsOne().
    if (rows)
        w.setRowCount(rows);
    if (columns)
        w.setColumnCount(columns);
    QCOMPARE(int(w.rowCount()), expectedRows);
    QCOMPARE(int(w.columnCount()), expectedColumns);
    QCOMPARE(w.minimumSize(), minimum);
    // Cells lie row by row from the top left, each gap right of and below it.
    const int last = bits - 1;
    // The first cell starts at 0, with no padding before it. For 24 bits in 6 columns, bit 23 is
    // in column 5, row 3, so at (5 * 62, 3 * 22) = (310, 66).
    QCOMPARE(w.cellRect(last).topLeft(),
             QPoint((last % expectedColumns) * (cellWidth + padding),
                    (last / expectedColumns) * (cellHeight + padding)));
    QCOMPARE(w.bitAt(centre(w, last)), last);
}

void TestBitfield::zeroLinesCountAsOne()
{
    BitfieldWidget w;
    w.setBitCount(8);
    // Setting one dimension recomputes the other: one row gives 8 columns, and one column then
    // gives 8 rows.
    w.setRowCount(0);
    QCOMPARE(w.rowCount(), 1u);
    QCOMPARE(w.columnCount(), 8u);
    w.setColumnCount(0);
    QCOMPARE(w.columnCount(), 1u);
    QCOMPARE(w.rowCount(), 8u);
}

void TestBitfield::numericBits()
{
    BitfieldWidget w;
    w.setBitCount(7);
    QSignalSpy changed(&w, &BitfieldWidget::bitsChanged);
    // Ones beyond the bit count are dropped and the count stays 7, which leaves 2^7 - 1 = 127.
    w.setBits(~quint64(0));
    QCOMPARE(w.bitCount(), 7);
    QCOMPARE(w.bits().count(true), 7);
    QCOMPARE(w.asInt(), quint64(127));
    w.setBits(quint64(0x55));
    QCOMPARE(w.asInt(), quint64(0x55));
    QCOMPARE(changed.count(), 0);

    // With 64 bits both ends of the number must survive; a shift done in 32 bits would lose bit
    // 63.
    w.setBitCount(64);
    w.setBits(quint64(0x8000000000000001));
    QCOMPARE(w.asInt(), quint64(0x8000000000000001));
}

void TestBitfield::arrayBits()
{
    BitfieldWidget w;
    w.setBitCount(8);
    QSignalSpy changed(&w, &BitfieldWidget::bitsChanged);
    // Unlike the number, an array brings its own length, so the count goes from 8 to 70.
    QBitArray bits(70, true);   // bits past 64 have no place in the number
    w.setBits(bits);
    QCOMPARE(w.bitCount(), 70);
    QCOMPARE(w.columnCount(), 8u);   // rows and columns are not recomputed
    QCOMPARE(w.asInt(), ~quint64(0));
    QCOMPARE(w.bits(), bits);
    QCOMPARE(changed.count(), 0);
}

void TestBitfield::emptyFieldHitsNothing()
{
    BitfieldWidget w;
    w.resize(w.minimumSize());
    QSignalSpy changed(&w, &BitfieldWidget::bitsChanged);
    // The point lies in the first cell of the default grid, but with a bit count of 0 that cell
    // has no bit to toggle.
    QTest::mousePress(&w, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseRelease(&w, Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(changed.count(), 0);
    QCOMPARE(w.asInt(), quint64(0));
}

void TestBitfield::clickToggles()
{
    BitfieldWidget w;
    w.setBitCount(8);
    w.resize(w.minimumSize());
    QSignalSpy changed(&w, &BitfieldWidget::bitsChanged);
    QTest::mouseClick(&w, Qt::LeftButton, {}, centre(w, 3));
    QCOMPARE(w.asInt(), quint64(1) << 3);
    QCOMPARE(changed.count(), 1);
    // The signal carries the whole new array, not just the changed bit.
    QCOMPARE(changed.at(0).at(0).value<QBitArray>(), w.bits());
    QTest::mouseClick(&w, Qt::LeftButton, {}, centre(w, 3));
    QCOMPARE(w.asInt(), quint64(0));
    QCOMPARE(changed.count(), 2);

    // A gap between cells belongs to the cell left of it.
    QTest::mouseClick(&w, Qt::LeftButton, {}, QPoint(w.cellRect(2).right() + 2, 5));
    // Cell 2 covers x 52 to 75, so the click was at 77, the last pixel of the gap; cell 3 starts
    // at 78.
    QCOMPARE(w.asInt(), quint64(1) << 2);
}

void TestBitfield::dragPaints_data()
{
    QTest::addColumn<quint64>("start");
    QTest::addColumn<quint64>("expected");
    // The old state of the first cell decides what the drag paints. Here bit 0 is clear, so bits 0
    // to 3 become set; bit 5 lies outside the drag and stays.
    QTest::newRow("from a clear cell sets") << quint64(0x20) << quint64(0x2F);
    QTest::newRow("from a set cell clears") << quint64(0xDF) << quint64(0xD0);
}

void TestBitfield::dragPaints()
{
    QFETCH(quint64, start);
    QFETCH(quint64, expected);
    BitfieldWidget w;
    w.setBitCount(8);
    w.setBits(start);
    w.resize(w.minimumSize());
    QSignalSpy changed(&w, &BitfieldWidget::bitsChanged);
    // The press already changes bit 0 and emits the first signal.
    QTest::mousePress(&w, Qt::LeftButton, {}, centre(w, 0));
    for (int bit = 1; bit <= 3; ++bit) {
        dragTo(w, centre(w, bit));
        dragTo(w, centre(w, bit) + QPoint(2, 0));   // the same cell again: nothing
    }
    QTest::mouseRelease(&w, Qt::LeftButton, {}, centre(w, 3));
    QCOMPARE(w.asInt(), expected);
    // One signal for the press and one for each of the three cells entered; the second move within
    // a cell adds none.
    QCOMPARE(changed.count(), 4);
    QCOMPARE(changed.last().at(0).value<QBitArray>(), w.bits());

    // After the release a move paints nothing.
    dragTo(w, centre(w, 6));
    QCOMPARE(w.asInt(), expected);
    QCOMPARE(changed.count(), 4);
}

void TestBitfield::dragLeftOfTheWidgetHitsFirstColumn()
{
    BitfieldWidget w;
    w.setBitCount(16);
    w.setColumnCount(8);   // two rows
    w.resize(w.minimumSize());
    QTest::mousePress(&w, Qt::LeftButton, {}, centre(w, 9));
    // The result agrees with integer division, which cuts toward zero: -20 / 26 is 0, while -30 /
    // 26 is -1 and hits no cell.
    dragTo(w, QPoint(-20, centre(w, 9).y()));   // within one cell plus gap: column 0
    QVERIFY(w.bits().testBit(8));
    dragTo(w, QPoint(centre(w, 2).x(), -20));   // above the widget: row 0
    QVERIFY(w.bits().testBit(2));
    dragTo(w, QPoint(-30, 5));                  // a whole cell and gap to the left
    QVERIFY(!w.bits().testBit(0));
    // Bits 9 (the press), 8 and 2 are set; the last move added none.
    QCOMPARE(w.bits().count(true), 3);
}

void TestBitfield::onlyLeftButtonAndOnlyWhileDragging()
{
    BitfieldWidget w;
    w.setBitCount(8);
    w.resize(w.minimumSize());
    QSignalSpy changed(&w, &BitfieldWidget::bitsChanged);
    QTest::mousePress(&w, Qt::RightButton, {}, centre(w, 1));
    // The move claims a held left button, so the widget must remember that no left press started a
    // drag.
    dragTo(w, centre(w, 2));
    QTest::mouseRelease(&w, Qt::RightButton, {}, centre(w, 2));
    QCOMPARE(changed.count(), 0);

    // A press outside every cell starts no drag.
    w.setColumnCount(3);   // 3 rows, the last one short
    w.resize(w.minimumSize());
    // Three rows of three make nine cells for eight bits, so cell 8 has a rectangle but no bit.
    QTest::mousePress(&w, Qt::LeftButton, {}, centre(w, 8));   // a cell without a bit
    dragTo(w, centre(w, 0));
    QCOMPARE(changed.count(), 0);
    QCOMPARE(w.asInt(), quint64(0));
}

void TestBitfield::captionsNeedOnePerRow()
{
    BitfieldWidget w;
    w.setBitCount(24);
    w.setColumnCount(6);   // 4 rows
    // A list shorter than the row count is refused whole and leaves the captions empty; an empty
    // list, set further down, removes them.
    w.setCaptions({"a", "b", "c"});
    QVERIFY(w.captions().isEmpty());
    w.setCaptions({"a", "b", "c", "d"});
    QCOMPARE(w.captions().size(), 4);
    w.setCaptions({});
    QVERIFY(w.captions().isEmpty());
}

void TestBitfield::captionsBeyondTheListAreNotDrawn()
{
    BitfieldWidget w;
    w.setBitCount(8);
    w.setBitWidth(40);
    w.setBitHeight(24);
    // With white cells, any other colour inside a cell must come from a caption.
    w.setUnsetBit(QBrush(Qt::white));
    w.setCaptions({"W", "W"});   // enough for the one row, not for every bit
    const QImage image = rendered(w);
    QVERIFY(marksInCell(image, w.cellRect(0), Qt::white) > 0);
    QVERIFY(marksInCell(image, w.cellRect(1), Qt::white) > 0);
    for (int bit = 2; bit < 8; ++bit)
        QCOMPARE(marksInCell(image, w.cellRect(bit), Qt::white), 0);
}

void TestBitfield::disabledSetBitsAreGrey()
{
    BitfieldWidget w;
    w.setBitCount(4);
    w.setBits(quint64(0x1));
    QImage image = rendered(w);
    // No captions are set, so the centre pixel shows the plain fill colour.
    QCOMPARE(image.pixelColor(centre(w, 0)), QColor(Qt::green));
    QCOMPARE(image.pixelColor(centre(w, 1)), QColor(Qt::darkGreen));

    w.setEnabled(false);
    // The image is a snapshot, so the disabled state needs a new one. Only the set cell changes
    // its colour.
    image = rendered(w);
    QCOMPARE(image.pixelColor(centre(w, 0)), QColor(Qt::lightGray));
    QCOMPARE(image.pixelColor(centre(w, 1)), QColor(Qt::darkGreen));
}

MORVANE_TEST_MAIN(TestBitfield)
#include "tst_bitfield.moc"
