/*
 * Draws an array of bits as a grid of cells and lets the user edit them with the left mouse
 * button. Row and column counts depend on each other: setting one derives the other from the
 * number of bits. Painting and hit testing both number cells row by row with the same pitch, so
 * cellRect and bitAt must change together. A press toggles a bit and begins a drag that writes the
 * resulting value into further cells until release.
 */
#include "bitfieldwidget.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

namespace {

// Rows or columns needed for count cells in lines of `per` cells; a line
// count is never below 1, so nothing divides by zero.
uint32_t linesFor(int count, uint32_t per)
{
    // Rounds up in 64 bits so that the sum cannot wrap: 10 cells in lines of 4 need (10 + 3) / 4 =
    // 3 lines. Callers pass a `per` of at least 1.
    const uint64_t n = uint64_t(std::max(count, 0));
    return uint32_t(std::max<uint64_t>(1, (n + per - 1) / per));
}

int clampedSize(qint64 pixels)
{
    return int(std::min<qint64>(pixels, QWIDGETSIZE_MAX));
}

} // namespace

BitfieldWidget::BitfieldWidget(QWidget *parent)
    : QWidget(parent)
    , m_border(Qt::black)
    , m_setBit(Qt::green, Qt::SolidPattern)
    , m_unsetBit(Qt::darkGreen, Qt::SolidPattern)
{
    updateSize();
}

uint64_t BitfieldWidget::asInt() const
{
    uint64_t value = 0;
    // Bit 0 of the array becomes the lowest bit of the result; bits from index 64 on are left out.
    const int n = std::min(m_bits.size(), 64);
    for (int i = 0; i < n; ++i) {
        if (m_bits.testBit(i))
            value |= uint64_t(1) << i;
    }
    return value;
}

void BitfieldWidget::setBits(const QBitArray &bits)
{
    m_bits = bits;
    update();
}

void BitfieldWidget::setBits(uint64_t bits)
{
    // The number of bits stays as it is. Surplus bits of the argument are ignored, and array bits
    // from 64 on keep their values. bitsChanged is not emitted, as it reports mouse edits only.
    const int n = std::min(m_bits.size(), 64);
    for (int i = 0; i < n; ++i)
        m_bits.setBit(i, (bits >> i) & 1);
    update();
}

void BitfieldWidget::setBitCount(int count)
{
    m_bits.resize(std::max(count, 0));
    // Keeps the row count and recomputes the columns for the new length, which also updates the
    // size and repaints.
    setRowCount(m_rowCount);
}

void BitfieldWidget::setRowCount(uint32_t rows)
{
    m_rowCount = std::max<uint32_t>(rows, 1);
    m_columnCount = linesFor(m_bits.size(), m_rowCount);
    updateSize();
}

void BitfieldWidget::setColumnCount(uint32_t columns)
{
    m_columnCount = std::max<uint32_t>(columns, 1);
    m_rowCount = linesFor(m_bits.size(), m_columnCount);
    updateSize();
}

void BitfieldWidget::setBitWidth(uint32_t width)
{
    m_bitWidth = width;
    updateSize();
}

void BitfieldWidget::setBitHeight(uint32_t height)
{
    m_bitHeight = height;
    updateSize();
}

void BitfieldWidget::setPadding(uint32_t padding)
{
    m_padding = padding;
    updateSize();
}

void BitfieldWidget::setBorder(const QPen &pen)
{
    m_border = pen;
    update();
}

void BitfieldWidget::setSetBit(const QBrush &brush)
{
    m_setBit = brush;
    update();
}

void BitfieldWidget::setUnsetBit(const QBrush &brush)
{
    m_unsetBit = brush;
    update();
}

void BitfieldWidget::setCaptions(const QStringList &captions)
{
    if (uint32_t(captions.size()) < m_rowCount) {
        m_captions.clear();
        m_drawCaptions = false;
    } else {
        m_captions = captions;
        m_drawCaptions = true;
    }
    update();
}

void BitfieldWidget::updateSize()
{
    // One padding per line plus one extra: padding 2, bit height 10 and 3 rows give 2 + 12 * 3 =
    // 38 pixels.
    const qint64 pad = m_padding;
    setMinimumHeight(clampedSize(pad + (pad + m_bitHeight) * qint64(m_rowCount)));
    setMinimumWidth(clampedSize(pad + (pad + m_bitWidth) * qint64(m_columnCount)));
    update();
}

QRect BitfieldWidget::cellRect(int bit) const
{
    // With 10 columns, bit 23 lands in column 3 of row 2. The modulo relies on the column count
    // never being 0, which both setters ensure.
    const qint64 column = bit % qint64(m_columnCount);
    const qint64 row = bit / qint64(m_columnCount);
    return QRect(clampedSize(column * (qint64(m_bitWidth) + m_padding)),
                 clampedSize(row * (qint64(m_bitHeight) + m_padding)),
                 clampedSize(m_bitWidth), clampedSize(m_bitHeight));
}

int BitfieldWidget::bitAt(const QPoint &pos) const
{
    // Truncating divisions: a little left of or above the grid still counts
    // as the first column or row.
    const qint64 rowPitch = qint64(m_padding) + m_bitHeight;
    const qint64 columnPitch = qint64(m_padding) + m_bitWidth;
    // Zero padding together with a zero cell size would make the divisions below divide by zero.
    if (rowPitch == 0 || columnPitch == 0)
        return -1;
    const qint64 row = pos.y() / rowPitch;
    const qint64 column = pos.x() / columnPitch;
    if (row < 0 || row >= m_rowCount || column < 0 || column >= m_columnCount)
        return -1;
    const qint64 bit = column + row * m_columnCount;
    // The last row may be only partly filled, so a position inside the grid can still have no bit.
    // Padding to the right of or below a cell counts as that cell.
    return bit < m_bits.size() ? int(bit) : -1;
}

void BitfieldWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(m_border);

    const int n = m_bits.size();
    // A disabled widget greys only its set bits; unset ones keep their usual brush.
    painter.setBrush(isEnabled() ? m_setBit : QBrush(Qt::lightGray, Qt::SolidPattern));
    for (int i = 0; i < n; ++i) {
        if (m_bits.testBit(i))
            painter.drawRect(cellRect(i));
    }
    painter.setBrush(m_unsetBit);
    for (int i = 0; i < n; ++i) {
        if (!m_bits.testBit(i))
            painter.drawRect(cellRect(i));
    }

    if (!m_drawCaptions)
        return;
    // One caption per bit; bits beyond the list stay without one.
    painter.setPen(Qt::black);
    const int captioned = std::min(n, int(m_captions.size()));
    for (bool set : {true, false}) {
        for (int i = 0; i < captioned; ++i) {
            if (m_bits.testBit(i) == set)
                painter.drawText(cellRect(i), Qt::AlignCenter, m_captions.at(i));
        }
    }
}

void BitfieldWidget::mousePressEvent(QMouseEvent *e)
{
    if (e->button() != Qt::LeftButton)
        return;
    const int bit = bitAt(e->pos());
    if (bit < 0)
        return;
    m_bits.toggleBit(bit);
    // Remembers the value after the toggle: a drag begun on a clear bit sets the cells it enters,
    // one begun on a set bit clears them.
    setOnMouseMove = m_bits.testBit(bit);
    emit bitsChanged(m_bits);
    update();
    mouseDown = true;
    currentBit = bit;
}

void BitfieldWidget::mouseMoveEvent(QMouseEvent *e)
{
    if (!mouseDown)
        return;
    const int bit = bitAt(e->pos());
    // Moves within one cell are ignored, so bitsChanged fires once on entering a cell, even when
    // the bit already had that value.
    if (bit < 0 || bit == currentBit)
        return;
    currentBit = bit;
    m_bits.setBit(bit, setOnMouseMove);
    emit bitsChanged(m_bits);
    update();
}

void BitfieldWidget::mouseReleaseEvent(QMouseEvent *)
{
    // Releasing any button ends the drag, not just the left one.
    mouseDown = false;
}
