#pragma once

#include <QBitArray>
#include <QBrush>
#include <QPen>
#include <QStringList>
#include <QWidget>
#include <cstdint>

// Edits a bit mask as a grid of coloured cells, one per bit, filled row by
// row from the top left. A click toggles a bit; dragging with the button held
// paints the cells passed over with the value the first cell received.
// Optional captions (one per bit) are drawn inside the cells. Every change
// made with the mouse is reported at once by bitsChanged; the setters never
// emit it.
class BitfieldWidget : public QWidget
{
    Q_OBJECT
public:
    explicit BitfieldWidget(QWidget *parent = nullptr);

    QBitArray bits() const { return m_bits; }
    // Bit i of the result is bit i of the field (0 beyond the bit count).
    uint64_t asInt() const;
    // Replaces the bits; the bit count becomes the array's size.
    void setBits(const QBitArray &bits);
    // Bit i of the number becomes bit i of the field for every i below the
    // current bit count.
    void setBits(uint64_t bits);

    int bitCount() const { return m_bits.size(); }
    // Added bits are clear; the columns follow from the current row count.
    void setBitCount(int count);
    uint32_t rowCount() const { return m_rowCount; }
    // Columns become the bit count divided by the rows, rounded up.
    void setRowCount(uint32_t rows);
    uint32_t columnCount() const { return m_columnCount; }
    // Rows become the bit count divided by the columns, rounded up.
    void setColumnCount(uint32_t columns);

    uint32_t bitWidth() const { return m_bitWidth; }
    void setBitWidth(uint32_t width);
    uint32_t bitHeight() const { return m_bitHeight; }
    void setBitHeight(uint32_t height);
    uint32_t padding() const { return m_padding; }
    void setPadding(uint32_t padding);

    QPen border() const { return m_border; }
    void setBorder(const QPen &pen);
    QBrush setBit() const { return m_setBit; }
    void setSetBit(const QBrush &brush);
    QBrush unsetBit() const { return m_unsetBit; }
    void setUnsetBit(const QBrush &brush);

    QStringList captions() const { return m_captions; }
    // A list with fewer entries than the grid has rows switches captions off.
    void setCaptions(const QStringList &captions);

    // The rectangle of bit i's cell.
    QRect cellRect(int bit) const;
    // The bit under a position in widget coordinates, or -1.
    int bitAt(const QPoint &pos) const;

signals:
    void bitsChanged(QBitArray bits);

protected:
    void paintEvent(QPaintEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;

private:
    void updateSize();

    QPen m_border;
    QBrush m_setBit;
    QBrush m_unsetBit;
    QBitArray m_bits;
    uint32_t m_bitHeight = 24;
    uint32_t m_bitWidth = 24;
    uint32_t m_padding = 2;
    uint32_t m_rowCount = 1;
    uint32_t m_columnCount = 8;
    bool mouseDown = false;
    int32_t currentBit = 0;
    bool setOnMouseMove = false;
    QStringList m_captions;
    bool m_drawCaptions = false;
};
