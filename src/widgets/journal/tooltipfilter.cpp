/*
 * Answers tooltip requests on an item view's viewport by measuring the text of the cell under the
 * pointer against the cell's visible width.
 */
#include "tooltipfilter.h"

#include <QAbstractItemView>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QTextDocument>
#include <QToolTip>

ToolTipFilter::ToolTipFilter(QObject *parent) : QObject(parent) {}

bool ToolTipFilter::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::ToolTip)
        return false;
    // The watched object is the viewport, so the view is its parent.
    auto *view = qobject_cast<QAbstractItemView *>(watched ? watched->parent() : nullptr);
    if (!view || !view->model())
        return false;
    const auto *help = static_cast<QHelpEvent *>(event);
    const QModelIndex index = view->indexAt(help->pos());
    if (!index.isValid())
        return false;
    const QString shown = index.data(Qt::DisplayRole).toString();
    const QString tip = index.data(Qt::ToolTipRole).toString();
    const int width = QFontMetrics(view->font()).horizontalAdvance(shown);
    const QRect cell = view->visualRect(index);
    // Text exactly as wide as its cell counts as fitting.
    if (width > cell.width() && !tip.isEmpty())
        QToolTip::showText(help->globalPos(), Qt::convertFromPlainText(tip), view, cell);
    else
        QToolTip::hideText();
    // Consuming the event keeps the view from showing its own tooltip.
    return true;
}
