/*
 * Avoids needless restyling by skipping unchanged sheets and finding the pages' eventual parent.
 */
#include "restyle.h"

#include <QStackedWidget>
#include <QTabWidget>
#include <QWidget>

void restyle(QWidget *widget, const QString &sheet)
{
    if (widget->styleSheet() != sheet)
        widget->setStyleSheet(sheet);
}

QWidget *tabPageParent(QTabWidget *tabs)
{
    if (auto *stack = tabs->findChild<QStackedWidget *>(QStringLiteral("qt_tabwidget_stackedwidget"),
                                                        Qt::FindDirectChildrenOnly))
        return stack;
    // Reached when no direct child stack has Qt's internal name.
    return tabs;
}
