#pragma once

#include <QListView>
#include <QModelIndexList>
#include <QPoint>

// The tiles of a partition page's devices. It remembers where a drag
// started and which tiles it carries, so that the delegate draws the drag
// image as one small panel of device pictures.
class SensorListView : public QListView
{
    Q_OBJECT
public:
    explicit SensorListView(QWidget *parent = nullptr);

    QPoint dragStartPosition() const { return m_dragStartPosition; }
    // The tiles selected when the last drag started, until the drag image
    // has been drawn.
    QModelIndexList indexes() const { return m_indexes; }
    void resetIndexes() { m_indexes.clear(); }
    QRect rectForIndex(const QModelIndex &index) const { return QListView::rectForIndex(index); }

protected:
    void startDrag(Qt::DropActions supportedActions) override;

private:
    QPoint m_dragStartPosition;
    QModelIndexList m_indexes;
};
