#pragma once

#include <QStyledItemDelegate>

// Draws a device tile: the picture, the signal-level bar, the number and
// name, the status lines on a background coloured by the device's state,
// and a mark for a disabled device or an armed partition. Into a pixmap (a
// drag image) it draws one panel with the pictures of the dragged tiles.
class SensorItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit SensorItemDelegate(QObject *parent = nullptr);

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    virtual void drawDragPixmap(QPainter *painter, const QStyleOptionViewItem &option,
                                const QModelIndex &index) const;

    // Percent of the signal bar filled at a signal level in dBm.
    static int signalFill(int8_t rssi);
};
