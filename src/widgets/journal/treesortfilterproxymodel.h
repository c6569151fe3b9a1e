#pragma once

#include <QSortFilterProxyModel>

// The filter of the journal page over the journal tree, a text taken
// literally. With one key column, an event shows when its own text in that
// column, or the same column of any of its delivery notifications, contains
// the text; under it only the notifications that match themselves. With all
// columns the standard rule of QSortFilterProxyModel applies: a row shows when
// any of its texts contains the filter text, a child only under a shown
// parent. An empty text shows every row.
class TreeSortFilterProxyModel : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

    // Filters by `text` taken literally (no pattern), in `column` (-1: all).
    void setFixedFilter(const QString &text, int column, Qt::CaseSensitivity sensitivity);

protected:
    bool filterAcceptsRow(int source_row, const QModelIndex &source_parent) const override;

private:
    QString m_text;
};
