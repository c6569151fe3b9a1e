#include "pagesizing.h"

#include <QEvent>
#include <QLayout>
#include <QPointer>
#include <QScrollArea>
#include <QStackedWidget>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// The minimum size of a widget: the larger of a bound and what its content
// needs, taken again whenever the content asks for a new layout.
class MinimumAtLeast : public QObject
{
public:
    MinimumAtLeast(QWidget *widget, const QSize &bound) : QObject(widget), m_bound(bound)
    {
        widget->installEventFilter(this);
        apply(widget);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // A hidden widget's layout asks for no new layout: its content is
        // taken again as it is shown.
        if ((event->type() == QEvent::LayoutRequest || event->type() == QEvent::Show) && watched == parent())
            apply(static_cast<QWidget *>(watched));
        return false;
    }

private:
    void apply(QWidget *widget) const
    {
        // What the content needs: neither the layout's nor the widget's own
        // hint counts the minimum set here.
        const QSize content = widget->layout() ? widget->layout()->totalMinimumSize() : widget->minimumSizeHint();
        widget->setMinimumSize(m_bound.width() > 0 ? qMax(m_bound.width(), content.width()) : 0,
                               m_bound.height() > 0 ? qMax(m_bound.height(), content.height()) : 0);
    }

    const QSize m_bound;
};

} // namespace

QScrollArea *pageScrollArea(QWidget *parent, const char *name)
{
    auto *area = new QScrollArea(parent);
    area->setObjectName(QLatin1String(name));
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    // The page's own background shows through.
    area->viewport()->setAutoFillBackground(false);
    return area;
}

QScrollArea *scrollPage(QWidget *page, const char *name)
{
    QScrollArea *area = pageScrollArea(page, name);
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(area);
    return area;
}

namespace {

void placeContent(QScrollArea *area, QWidget *content)
{
    area->setWidget(content);
    // The scroll area fills its content's background; the page's shows.
    content->setAutoFillBackground(false);
}

// Gives an area its content as the area is first shown. Taking the content
// measures it and lays it out: a page of a tab never shown needs neither, and
// the tab widget's size hint then takes the area's own rather than every
// hidden page's. The area's first resize event comes as it is shown, before
// its children are: the content is then shown with the area, laid out once.
class ContentOnShow : public QObject
{
public:
    ContentOnShow(QScrollArea *area, QWidget *content) : QObject(area), m_content(content)
    {
        area->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Resize || event->type() == QEvent::Show) {
            watched->removeEventFilter(this);
            if (m_content)
                placeContent(static_cast<QScrollArea *>(watched), m_content);
            deleteLater();
        }
        return false;
    }

private:
    const QPointer<QWidget> m_content;
};

} // namespace

void setPageContent(QScrollArea *area, QWidget *content)
{
    if (area->isVisible())
        placeContent(area, content);
    else
        new ContentOnShow(area, content);
}

PageStack::PageStack(QWidget *parent) : QStackedWidget(parent)
{
    setFrameShape(QFrame::NoFrame);
    connect(this, &QStackedWidget::currentChanged, this, [this] { updateGeometry(); });
}

QSize PageStack::sizeHint() const
{
    const QWidget *page = currentWidget();
    return page ? page->sizeHint().expandedTo(page->minimumSize()) : QStackedWidget::sizeHint();
}

QSize PageStack::minimumSizeHint() const
{
    const QWidget *page = currentWidget();
    if (!page)
        return QStackedWidget::minimumSizeHint();
    // A minimum the page sets itself stands for what its content needs.
    QSize size = page->minimumSizeHint();
    if (page->minimumWidth() > 0)
        size.setWidth(page->minimumWidth());
    if (page->minimumHeight() > 0)
        size.setHeight(page->minimumHeight());
    return size;
}

int PageStack::heightForWidth(int width) const
{
    const QWidget *page = currentWidget();
    return page ? page->heightForWidth(width) : -1;
}

void setMinimumAtLeast(QWidget *widget, const QSize &bound)
{
    new MinimumAtLeast(widget, bound);
}

ColumnsLayout::ColumnsLayout(QWidget *parent) : QLayout(parent) {}

ColumnsLayout::~ColumnsLayout()
{
    while (QLayoutItem *item = takeAt(0))
        delete item;
}

void ColumnsLayout::addItem(QLayoutItem *item)
{
    m_items.append(item);
    invalidate();
}

int ColumnsLayout::count() const
{
    return m_items.size();
}

QLayoutItem *ColumnsLayout::itemAt(int index) const
{
    return m_items.value(index);
}

QLayoutItem *ColumnsLayout::takeAt(int index)
{
    if (index < 0 || index >= m_items.size())
        return nullptr;
    QLayoutItem *item = m_items.takeAt(index);
    invalidate();
    return item;
}

Qt::Orientations ColumnsLayout::expandingDirections() const
{
    return Qt::Horizontal;
}

bool ColumnsLayout::hasHeightForWidth() const
{
    return true;
}

int ColumnsLayout::heightForWidth(int width) const
{
    return arrange(QRect(0, 0, width, 0), false);
}

QSize ColumnsLayout::minimumSize() const
{
    // One under the other: as wide as the widest, at least as high as the
    // highest; heightForWidth tells the rest.
    QSize size;
    for (QLayoutItem *item : m_items) {
        if (!item->isEmpty())
            size = size.expandedTo(item->minimumSize());
    }
    const QMargins margins = contentsMargins();
    return size + QSize(margins.left() + margins.right(), margins.top() + margins.bottom());
}

QSize ColumnsLayout::sizeHint() const
{
    // Side by side.
    int width = 0;
    int height = 0;
    int shown = 0;
    for (QLayoutItem *item : m_items) {
        if (item->isEmpty())
            continue;
        const QSize hint = item->sizeHint();
        width += hint.width();
        height = qMax(height, hint.height());
        ++shown;
    }
    const QMargins margins = contentsMargins();
    return QSize(width + qMax(0, shown - 1) * gap() + margins.left() + margins.right(),
                 height + margins.top() + margins.bottom());
}

void ColumnsLayout::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

bool ColumnsLayout::sideBySide(int width) const
{
    return sizeHint().width() <= width;
}

int ColumnsLayout::gap() const
{
    if (spacing() >= 0)
        return spacing();
    const QWidget *widget = parentWidget();
    return widget ? widget->style()->pixelMetric(QStyle::PM_LayoutHorizontalSpacing, nullptr, widget) : 6;
}

int ColumnsLayout::arrange(const QRect &rect, bool apply) const
{
    const QRect area = rect.marginsRemoved(contentsMargins());
    const bool across = sideBySide(rect.width());
    const int space = qMax(0, gap());
    int x = area.x();
    int y = area.y();
    int rowHeight = 0;
    for (QLayoutItem *item : m_items) {
        if (item->isEmpty())
            continue;
        const int width = across ? item->sizeHint().width()
                                 : qBound(item->minimumSize().width(), area.width(), item->maximumSize().width());
        const int height = item->hasHeightForWidth() ? item->heightForWidth(width) : item->sizeHint().height();
        if (apply)
            item->setGeometry(QRect(x, y, width, height));
        if (across) {
            x += width + space;
            rowHeight = qMax(rowHeight, height);
        } else {
            y += height + space;
        }
    }
    const QMargins margins = contentsMargins();
    const int used = across ? rowHeight : qMax(0, y - area.y() - space);
    return used + margins.top() + margins.bottom();
}
