#pragma once

#include <QLayout>
#include <QList>
#include <QSize>
#include <QStackedWidget>

class QScrollArea;

// How pages fit windows of any size.

// A frameless scroll area named name, made in parent. While the area is
// larger than the content's minimum size the content fills it; where it is
// smaller, in either direction, the content scrolls as a whole. So a page
// fits any window, and its controls stay reachable. The content is made in
// the area's viewport() (one made elsewhere and moved there would be styled
// anew with all its children) and given with setPageContent().
QScrollArea *pageScrollArea(QWidget *parent, const char *name);

// The same area filling page: a layout without margins holding it alone.
QScrollArea *scrollPage(QWidget *page, const char *name);

// Makes content, made in area's viewport(), the page that area scrolls. An
// area not shown yet takes it as it is first shown: until then the content
// is neither measured nor laid out, so that the pages of tabs never shown
// cost nothing but their polish.
void setPageContent(QScrollArea *area, QWidget *content);

// A page stack as large as its current page needs rather than its largest
// page: a scroll area around it scrolls only as far as the page shown needs.
class PageStack : public QStackedWidget
{
public:
    explicit PageStack(QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    int heightForWidth(int width) const override;
};

// Keeps widget at least bound large (0: no bound in that direction) and lets
// it grow beyond where its content needs more in the desktop's font; unlike
// setMinimumSize, which replaces what the content needs and lets the content
// be cut. Follows the content of a widget with a layout (or a tab widget) as
// it changes; a plain widget's, such as a button's caption, is taken once.
void setMinimumAtLeast(QWidget *widget, const QSize &bound);

// Lays its items out side by side, each as wide as it asks to be, where the
// width allows, and one under the other at the full width where it does not:
// a page of two columns then fits a narrow window without scrolling sideways.
class ColumnsLayout : public QLayout
{
public:
    explicit ColumnsLayout(QWidget *parent = nullptr);
    ~ColumnsLayout() override;

    void addItem(QLayoutItem *item) override;
    int count() const override;
    QLayoutItem *itemAt(int index) const override;
    QLayoutItem *takeAt(int index) override;
    Qt::Orientations expandingDirections() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    QSize minimumSize() const override;
    QSize sizeHint() const override;
    void setGeometry(const QRect &rect) override;

    // Whether the items stand side by side at this width.
    bool sideBySide(int width) const;

private:
    // The space between two items: the layout's, or the style's.
    int gap() const;
    // Places the items in rect (only measures unless apply); returns the
    // height they take.
    int arrange(const QRect &rect, bool apply) const;

    QList<QLayoutItem *> m_items;
};
