/*
 * Records the cursor position and the selected tiles before the base class starts the drag,
 * because the drag image needs them.
 */
#include "sensorlistview.h"

#include <QCursor>
#include <QItemSelectionModel>

SensorListView::SensorListView(QWidget *parent)
    : QListView(parent)
{
}

void SensorListView::startDrag(Qt::DropActions supportedActions)
{
    m_dragStartPosition = viewport()->mapFromGlobal(QCursor::pos());
    m_indexes = selectionModel() ? selectionModel()->selectedIndexes() : QModelIndexList();
    QListView::startDrag(supportedActions);
}
