/*
 * Matches the rows of a source tree against a literal text: setFixedFilter stores the text with
 * the base class's column and case settings, and filterAcceptsRow reads them for each row.
 */
#include "treesortfilterproxymodel.h"

void TreeSortFilterProxyModel::setFixedFilter(const QString &text, int column, Qt::CaseSensitivity sensitivity)
{
    // Set before the base setters, because they can refilter at once and filterAcceptsRow reads
    // m_text.
    m_text = text;
    setFilterKeyColumn(column);
    setFilterCaseSensitivity(sensitivity);
    setFilterFixedString(text);
}

bool TreeSortFilterProxyModel::filterAcceptsRow(int source_row, const QModelIndex &source_parent) const
{
    const QAbstractItemModel *source = sourceModel();
    if (m_text.isEmpty() || !source)
        return QSortFilterProxyModel::filterAcceptsRow(source_row, source_parent);
    const QModelIndex key = source->index(source_row, filterKeyColumn(), source_parent);
    // Key column -1 gives an invalid index.
    if (!key.isValid()) {
        // All columns: the standard rule, with the text taken literally.
        for (int column = 0, columns = source->columnCount(source_parent); column < columns; ++column) {
            const QModelIndex cell = source->index(source_row, column, source_parent);
            if (cell.data(filterRole()).toString().contains(m_text, filterCaseSensitivity()))
                return true;
        }
        return false;
    }
    // Children hang off the row's first column.
    const QModelIndex row = source->index(source_row, 0, source_parent);
    // One matching child is enough to keep its parent, so the recursion stops there.
    for (int child = 0, count = source->rowCount(row); child < count; ++child) {
        if (filterAcceptsRow(child, row))
            return true;
    }
    return key.data(filterRole()).toString().contains(m_text, filterCaseSensitivity());
}
