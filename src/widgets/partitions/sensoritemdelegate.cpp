/*
 * Draws a device tile from what the model index supplies: the device object under Qt::UserRole and
 * its picture under Qt::DecorationRole. The target decides the path: painting into a pixmap is
 * taken as a drag image and handed to drawDragPixmap, while other targets get the full tile, laid
 * down from the background up to the signal bar. The tile layout is computed from the option's
 * rectangle, font and decoration size, and sizeHint reserves room from the same font and
 * decoration size. The drag path depends on the index list that the list view stored when the drag
 * began, and empties it once the panel is drawn.
 */
#include "sensoritemdelegate.h"

#include "coordinatorcore.h"
#include "resourceimages.h"
#include "sensor.h"
#include "sensorlistview.h"

#include <QFontMetrics>
#include <QIcon>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <algorithm>

namespace {

// At most this many pictures in a drag image; more get a "+N" label.
constexpr int dragPictures = 5;
constexpr int dragLabelWidth = 50;

// Without a coordinator this is false, so tiles then show their signal bars.
bool tileViewingMode()
{
    return pCoordinator && pCoordinator->isViewingMode();
}

// Null when the index carries no object or one that is not a Sensor; paint then leaves the tile
// blank.
Sensor *deviceOf(const QModelIndex &index)
{
    return qobject_cast<Sensor *>(index.data(Qt::UserRole).value<QObject *>());
}

QPixmap pictureOf(const QModelIndex &index, const QSize &size)
{
    return index.data(Qt::DecorationRole).value<QIcon>().pixmap(size, QIcon::Normal, QIcon::Off);
}

// Whether a device type gets the signal bar: not the local outputs (0), the
// wired-line module (1) or the loop (9).
bool hasSignalBar(int type)
{
    return type > 1 && type != 9;
}

} // namespace

SensorItemDelegate::SensorItemDelegate(QObject *parent)
    : QStyledItemDelegate(parent)
{
}

// The signal is shifted by 130 and capped at 99: -80 gives 50, and -31 or stronger gives 99. The
// lowest int8_t value, -128, gives 2, so the result cannot be negative.
int SensorItemDelegate::signalFill(int8_t rssi)
{
    return std::min(int(rssi) + 130, 99);
}

QSize SensorItemDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    Q_UNUSED(index)
    const QFontMetrics metrics(option.font);
    // The width comes from a sample status line, not from the device's own text, so tiles with the
    // same font and picture size are equally wide.
    const int width =
        metrics.horizontalAdvance(QStringLiteral("(апп.: 00.00 прог.: 00.00)             ")) + option.decorationSize.width();
    const int lines = 6 * metrics.lineSpacing();
    // The larger of six text lines and the picture plus 20 pixels. With 15-pixel lines (90) a
    // 64-pixel picture gives 90, and an 80-pixel one gives 100.
    const int height = option.decorationSize.height() + 19 < lines ? lines : option.decorationSize.height() + 20;
    return QSize(width, height);
}

void SensorItemDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    Sensor *device = deviceOf(index);
    if (!device)
        return;
    // Qt renders a drag image by calling the delegate with a painter on a pixmap, once per dragged
    // tile.
    if (painter->device() && painter->device()->devType() == QInternal::Pixmap) {
        drawDragPixmap(painter, option, index);
        return;
    }

    const QRect &r = option.rect;
    const int x1 = r.left();
    const int y1 = r.top();
    const int x2 = r.right();
    const int y2 = r.bottom();
    const int w = r.width();
    const int h = r.height();
    const int dw = option.decorationSize.width();
    const int dh = option.decorationSize.height();
    const QFontMetrics fm(option.font);
    const int ls = fm.lineSpacing();
    const bool online = device->online();

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setFont(option.font);
    const QString name = device->readableName();
    const QString lines = device->iconText();

    QLinearGradient gradient(QPointF(x1, y1), QPointF(x1, y2));
    const QVariant background = index.data(Qt::BackgroundRole);
    // A valid colour from the model takes precedence over the online and offline backgrounds. A
    // gradient with a single stop paints one uniform colour.
    if (background.canConvert<QColor>() && background.value<QColor>().isValid()) {
        gradient.setColorAt(1.0, background.value<QColor>());
    } else if (online) {
        gradient.setColorAt(0.0, QColor(4, 107, 174, 0));
        gradient.setColorAt(1.0, QColor(4, 107, 174, 8));
    } else {
        gradient.setColorAt(1.0, QColor(48, 48, 48, 32));
    }
    QPainterPath frame;
    frame.addRoundedRect(QRectF(x1 + 2, y1 + 2, w - 4, h - 4), 1.0, 1.0, Qt::AbsoluteSize);
    painter->fillPath(frame, gradient);
    painter->setPen(QPen(QBrush(Qt::lightGray), 1.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter->drawPath(frame);

    painter->setPen(QPen(QBrush(online ? QColor(Qt::black) : QColor(63, 63, 63)), 1.0, Qt::SolidLine,
                         Qt::SquareCap, Qt::BevelJoin));
    // The status lines start one and a half lines down, leaving the first line to the name. The 30
    // pixels beside the picture hold the signal bar.
    painter->drawText(QRect(x1 + dw + 30, int(y1 + 1.5 * ls), w - dw - 30, h - 2 * ls), lines,
                      QTextOption());

    painter->drawPixmap(x1 + 5, y1 + h / 2 - dh / 2, pictureOf(index, QSize(dw, dh)));

    const QRect markRect(x2 - 30, y2 - 30, 25, 25);
    // Both marks use the same corner, so a disabled device in a locked partition shows the
    // disabled mark. Opacity goes back to 1.0 because the name, selection and bar are still to be
    // drawn with this painter.
    if (!device->enabled()) {
        painter->setOpacity(0.6);
        painter->drawPixmap(markRect, resourcePixmap(QStringLiteral(":/images/disconnect.svg"), markRect.size()));
        painter->setOpacity(1.0);
    } else if (device->lockedPartition()) {
        painter->setOpacity(0.7);
        painter->drawPixmap(markRect, resourcePixmap(QStringLiteral(":/images/locked_gray.svg"), markRect.size()));
        painter->setOpacity(1.0);
    }

    // The name gets the width of a fixed sample text; a longer one is cut with an ellipsis.
    const int nameWidth = fm.horizontalAdvance(QStringLiteral("№123, 123, 123, 123, 1       "));
    const int nameTop = y1 + ls / 2;
    painter->drawText(QRect(x1 + dw + 30, nameTop, nameWidth, fm.height()),
                      fm.elidedText(name, Qt::ElideRight, nameWidth), QTextOption());

    // Drawn after the picture and text, so the translucent tint covers them as well; the signal
    // bar comes later and stays untinted.
    if (option.state & QStyle::State_Selected) {
        painter->fillRect(r, QColor(205, 205, 255, 32));
        painter->setPen(QPen(QBrush(Qt::black), 1.5, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        painter->setBrush(Qt::NoBrush);
        painter->drawPath(frame);
    }

    if (!tileViewingMode() && hasSignalBar(device->type())) {
        const int bx = x1 + dw + 10;
        const int top = nameTop;
        // The bar covers the rows from top to by inclusive, which is h - 40 of them: with h = 100
        // and nameTop = 10 it runs from 10 to 69, 60 rows.
        const int by = nameTop + h - 41;
        const int barHeight = h - 40;
        const int fill = signalFill(device->rssi());
        // The gradient spans the whole bar rather than its filled part, so a given height keeps
        // its colour whatever the level.
        QLinearGradient level(QPointF(bx + 4, by), QPointF(bx, top));
        if (online) {
            level.setColorAt(0.0, Qt::green);
            level.setColorAt(0.2, Qt::green);
            level.setColorAt(0.5, Qt::green);
            level.setColorAt(0.65, Qt::yellow);
            level.setColorAt(0.75, Qt::yellow);
            level.setColorAt(1.0, Qt::red);
        } else {
            level.setColorAt(0.0, Qt::gray);
        }
        // With a bar height of 60 and a fill of 50 this is 30, so the filled part reaches from by
        // - 30 down to by.
        const int filled = int(barHeight / 100.0 * fill);
        painter->fillRect(QRect(QPoint(bx, by - filled), QPoint(bx + 4, by)), level);
        painter->setPen(QPen(QBrush(Qt::black), 1.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(QRect(QPoint(bx, top), QPoint(bx + 4, by)));
        painter->drawPixmap(bx - 5, by + 5, resourcePixmap(QStringLiteral(":/images/rssi.svg"), QSize(16, 16)));
    }
    painter->restore();
}

void SensorItemDelegate::drawDragPixmap(QPainter *painter, const QStyleOptionViewItem &option,
                                        const QModelIndex &index) const
{
    Q_UNUSED(index)
    auto *view = qobject_cast<SensorListView *>(const_cast<QWidget *>(option.widget));
    if (!view)
        return;
    // The first call of a drag draws the whole panel and clears the list, so the calls for the
    // remaining tiles find it empty and return here.
    const QModelIndexList indexes = view->indexes();
    if (indexes.isEmpty())
        return;
    painter->save();
    const int dw = option.decorationSize.width();
    const int dh = option.decorationSize.height();
    // The drag start is in viewport coordinates; subtracting the first dragged tile's corner makes
    // it relative to that tile.
    const QPoint p = view->dragStartPosition() - view->rectForIndex(indexes.first()).topLeft();
    const int pixmapWidth = painter->device()->width();
    const int pixmapHeight = painter->device()->height();
    const int pictures = std::min(int(indexes.size()), dragPictures);
    const int extra = indexes.size() > dragPictures ? dragLabelWidth : 0;
    // Seven tiles with 48-pixel pictures give 50 + 5 * 53 + 5 = 320 pixels: the label, five
    // pictures with their gaps, and the left margin.
    const int panelWidth = extra + pictures * (dw + 5) + 5;

    int left = std::max(p.x() - dw / 2 - 5, 0);
    int right = left + panelWidth;
    // A panel that would cross the right edge is moved back to end 5 pixels before it; the bottom
    // edge is treated likewise below.
    if (right > pixmapWidth) {
        right = pixmapWidth - 5;
        left = pixmapWidth - panelWidth - 5;
    }
    int top = std::max(p.y() - dh / 2 - 5, 0);
    int bottom = top + dh + 10;
    if (bottom > pixmapHeight) {
        top = pixmapHeight - dh - 15;
        bottom = pixmapHeight - 5;
    }

    // The inner save confines the opacity, brush and dashed pen to the panel, so the pictures on
    // it are drawn opaque.
    painter->save();
    painter->setOpacity(0.75);
    painter->setBrush(QBrush(Qt::lightGray, Qt::SolidPattern));
    painter->setPen(QPen(QBrush(Qt::black), 1, Qt::DashLine));
    painter->drawRect(QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)));
    painter->restore();

    int x = left + 5;
    for (int i = 0; i < pictures; ++i) {
        painter->drawPixmap(x, top + 5, pictureOf(indexes.at(i), QSize(dw, dh)));
        x += dw + 5;
    }
    const int remaining = int(indexes.size()) - pictures;
    if (remaining > 0)
        painter->drawText(QRect(QPoint(right - 1 - extra, top + 5), QPoint(right - 2, top + 5 + dh - 1)),
                          Qt::AlignCenter, tr("+%1").arg(remaining));
    view->resetIndexes();
    painter->restore();
}
