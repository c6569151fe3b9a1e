#include "directionswidget.h"

#include "coordinatorcore.h"
#include "directionsettings.h"
#include "kestrincompatproxy.h"
#include "protocol.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QTableWidget>

DirectionsWidget::DirectionsWidget(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("DirectionsWidget"));
    twDirections = new QTableWidget(0, 5, this);
    twDirections->setObjectName(QStringLiteral("twDirections"));
    twDirections->setHorizontalHeaderLabels({tr("Direction name"), tr("Main"), tr("Reserve 1"), tr("Reserve 2"), tr("Event")});
    twDirections->setFocusPolicy(Qt::NoFocus);
    twDirections->setEditTriggers(QAbstractItemView::NoEditTriggers);
    twDirections->setSelectionMode(QAbstractItemView::SingleSelection);
    twDirections->setSelectionBehavior(QAbstractItemView::SelectRows);
    twDirections->setShowGrid(false);
    twDirections->verticalHeader()->hide();
    twDirections->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int column = 1; column <= 3; ++column) {
        twDirections->setColumnWidth(column, 60);
        twDirections->horizontalHeader()->setSectionResizeMode(column, QHeaderView::Fixed);
    }
    twDirections->horizontalHeader()->setSectionResizeMode(4, QHeaderView::Fixed);
    auto *layout = new QGridLayout(this);
    layout->addWidget(twDirections, 0, 0);

    connect(twDirections, &QTableWidget::cellPressed, this, [this](int row, int column) { onCellPressed(row, column); });
    if (pCoordinator) {
        connect(pCoordinator, &CoordinatorCore::loginSuccessful, this, [this] { setEnabled(pCoordinator->writeAccess()); });
        connect(pCoordinator, &CoordinatorCore::disconnected, this, [this] {
            loadingInProgress = true;
            twDirections->clearContents();
        });
        connect(pCoordinator, &CoordinatorCore::ready, this, [this] {
            loadingInProgress = false;
            twDirections->setCurrentCell(0, 0);
            currentRow = 0;
            onCellPressed(0, 0);
        });
    }
}

void DirectionsWidget::setSettings(DirectionSettings *settings)
{
    if (settings != m_directionSett)
        twDirections->clearContents();
    twDirections->clearSelection();
    if (m_directionSett)
        disconnect(m_directionSett, nullptr, this, nullptr);
    m_directionSett = settings;
    if (!settings)
        return;
    connect(settings, &DirectionSettings::settingsUpdated, this, &DirectionsWidget::settingsUpdated);
    connect(settings, &DirectionSettings::loadingStarted, this, [this] { setLoading(true); });
    connect(settings, &DirectionSettings::loadingFinished, this, [this] { setLoading(false); });
    twDirections->resize(400, twDirections->height());
}

void DirectionsWidget::setLoading(bool loading)
{
    loadingInProgress = loading;
    setEnabled(!loading);
}

void DirectionsWidget::hideNewTypes(bool hide)
{
    m_hideNewTypes = hide;
}

void DirectionsWidget::settingsUpdated(unsigned char id, const s_ExtMemDataGSMDirection &record)
{
    Q_UNUSED(record)
    if (!m_directionSett || !pCoordinator || id >= pCoordinator->compatProxy().maxDirections())
        return;
    const QString name = m_directionSett->directionName(id);
    const int current = twDirections->currentRow();
    if (current < 0 || current == id || loadingInProgress) {
        if (twDirections->rowCount() < id + 1)
            twDirections->setRowCount(id + 1);
        QTableWidgetItem *cell = twDirections->item(id, 0);
        if (!cell) {
            cell = new QTableWidgetItem;
            twDirections->setItem(id, 0, cell);
        }
        cell->setText(name);
        return;
    }
    if (QTableWidgetItem *cell = twDirections->item(id, 0))
        cell->setText(name);
}

bool DirectionsWidget::onCellPressed(int row, int column)
{
    Q_UNUSED(column)
    if (!m_directionSett)
        return true;
    // The page edits nothing yet, so there are no unsaved edits to ask about
    // and nothing that could refuse to be saved.
    if (loadingInProgress)
        return true;
    if (row >= 0 && row <= twDirections->rowCount()) {
        currentRow = row;
        if (pCoordinator && !pCoordinator->isViewingMode() && pCoordinator->protocol())
            pCoordinator->protocol()->sendToDevice(_SendRequestExtendLogout);
    } else {
        twDirections->clearSelection();
    }
    return true;
}

DirectionSettings *DirectionsWidget::settings() const
{
    return m_directionSett;
}
