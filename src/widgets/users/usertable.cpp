/*
 * Builds a table as a child of the page and gives the page a new layout that holds it, so the page
 * passed in must not have a layout yet.
 */
#include "usertable.h"

#include <QHeaderView>
#include <QTableView>
#include <QVBoxLayout>

namespace usertable {

QTableView *makeTable(QWidget *page, const char *objectName, QAbstractItemModel *model)
{
    auto *table = new QTableView(page);
    table->setObjectName(QLatin1String(objectName));
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->horizontalHeader()->setStretchLastSection(true);
    QFont font = table->horizontalHeader()->font();
    font.setBold(true);
    table->horizontalHeader()->setFont(font);
    table->setModel(model);
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(table);
    return table;
}

} // namespace usertable
