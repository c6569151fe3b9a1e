#include "onlineupdatewidget.h"

#include "coordinatorcore.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListView>
#include <QProgressBar>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTextEdit>
#include <QTime>
#include <QVBoxLayout>

namespace {

QPushButton *makeButton(QWidget *parent, const char *name, const QString &text, int width)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    if (width > 0)
        button->setMinimumWidth(width);
    return button;
}

} // namespace

OnlineUpdateWidget::OnlineUpdateWidget(QWidget *parent)
    : QWidget(parent)
    , sensorModel(std::make_unique<QStandardItemModel>(0, 5))
    , firmwaresModel(std::make_unique<QStandardItemModel>(0, 1))
    , masterModel(std::make_unique<QStandardItemModel>(0, 5))
{
    setObjectName(QStringLiteral("OnlineUpdateWidget"));

    pbOnlyCompatible = makeButton(this, "pbOnlyCompatible", tr("Only compatible"), 120);
    pbOnlyCompatible->setCheckable(true);
    pbOpen = makeButton(this, "pbOpen", tr("Open file"), 140);
    pbCheck = makeButton(this, "pbCheck", tr("Check"), 140);
    pbOnlineCheckSetup = makeButton(this, "pbOnlineCheckSetup", QString(), 0);
    pbStop = makeButton(this, "pbStop", tr("Stop"), 160);
    pbUpdate = makeButton(this, "pbUpdate", tr("Update"), 160);
    pbSelectAll = makeButton(this, "pbSelectAll", tr("Select all"), 160);
    pbDeselectAll = makeButton(this, "pbDeselectAll", tr("Deselect all"), 160);
    pbOnlyDeprecated = makeButton(this, "pbOnlyDeprecated", tr("Only deprecated"), 160);
    lblStatus = new QLabel(tr("No information"), this);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    lblLoadedFirm = new QLabel(tr("No information"), this);
    lblLoadedFirm->setObjectName(QStringLiteral("lblLoadedFirm"));
    lblLoadedFirm->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    pbProgress = new QProgressBar(this);
    pbProgress->setObjectName(QStringLiteral("pbProgress"));
    pbProgress->setRange(0, 100);
    pbProgress->setValue(0);
    pbProgress->setFormat(QStringLiteral("%p%"));

    lvFirmwares = new QListView(this);
    lvFirmwares->setObjectName(QStringLiteral("lvFirmwares"));
    lvFirmwares->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvFirmwares->setModel(firmwaresModel.get());

    sensorModel->setHorizontalHeaderLabels({tr("Device"), tr("hw"), tr("fw"), tr("State"), tr("Loaded")});
    tvUpdate = new QTableView(this);
    tvUpdate->setObjectName(QStringLiteral("tvUpdate"));
    tvUpdate->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    tvUpdate->setSortingEnabled(true);
    tvUpdate->horizontalHeader()->setDefaultSectionSize(60);
    tvUpdate->horizontalHeader()->setStretchLastSection(true);
    tvUpdate->setModel(sensorModel.get());

    masterModel->setHorizontalHeaderLabels({QString(), tr("Type"), tr("Current version"), tr("Build"), tr("Loaded")});
    tvMasters = new QTableView(this);
    tvMasters->setObjectName(QStringLiteral("tvMasters"));
    tvMasters->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tvMasters->setSelectionMode(QAbstractItemView::NoSelection);
    tvMasters->horizontalHeader()->setMinimumSectionSize(20);
    tvMasters->horizontalHeader()->setStretchLastSection(true);
    tvMasters->verticalHeader()->hide();
    tvMasters->setModel(masterModel.get());

    teNotify = new QTextEdit(this);
    teNotify->setObjectName(QStringLiteral("teNotify"));
    teNotify->setReadOnly(true);

    auto *grid = new QGridLayout(this);
    grid->addWidget(pbOnlyCompatible, 0, 0);
    grid->addWidget(new QLabel(tr("Firmwares:"), this), 0, 1);
    auto *fileButtons = new QVBoxLayout;
    fileButtons->addWidget(pbOpen);
    fileButtons->addWidget(pbCheck);
    fileButtons->addWidget(pbOnlineCheckSetup);
    grid->addLayout(fileButtons, 0, 2, 2, 1);
    auto *statusRow = new QHBoxLayout;
    statusRow->addWidget(lblStatus, 1);
    statusRow->addWidget(lblLoadedFirm);
    statusRow->addWidget(pbStop);
    statusRow->addWidget(pbUpdate);
    grid->addLayout(statusRow, 0, 3);
    grid->addWidget(lvFirmwares, 1, 0, 2, 2);
    auto *selectRow = new QHBoxLayout;
    selectRow->addWidget(pbProgress, 1);
    selectRow->addWidget(pbSelectAll);
    selectRow->addWidget(pbDeselectAll);
    selectRow->addWidget(pbOnlyDeprecated);
    grid->addLayout(selectRow, 1, 3);
    grid->addWidget(tvUpdate, 2, 2, 1, 2);
    grid->setRowStretch(2, 1);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(teNotify);
    bottom->addWidget(tvMasters);
    grid->addLayout(bottom, 3, 0, 1, 4);

    // Ticks, and rows coming and going, change what can be started.
    for (QStandardItemModel *rows : {sensorModel.get(), masterModel.get()}) {
        connect(rows, &QStandardItemModel::itemChanged, this, &OnlineUpdateWidget::updateUpdateButtonState);
        connect(rows, &QStandardItemModel::rowsInserted, this, &OnlineUpdateWidget::updateUpdateButtonState);
        connect(rows, &QStandardItemModel::rowsRemoved, this, &OnlineUpdateWidget::updateUpdateButtonState);
    }
    if (pCoordinator)
        connect(pCoordinator, &CoordinatorCore::disconnected, this, &OnlineUpdateWidget::clear);

    resetButtons();
}

OnlineUpdateWidget::~OnlineUpdateWidget()
{
    // The views go with the page's children; let them drop their models first.
    tvUpdate->setModel(nullptr);
    tvMasters->setModel(nullptr);
    lvFirmwares->setModel(nullptr);
}

void OnlineUpdateWidget::blockUpdateButton(bool block)
{
    if (!block) {
        updateUpdateButtonState();
        return;
    }
    pbUpdate->setEnabled(false);
    pbSelectAll->setEnabled(false);
    pbDeselectAll->setEnabled(false);
    pbOnlyDeprecated->setEnabled(false);
}

void OnlineUpdateWidget::enableButtons(bool state)
{
    pbUpdate->setEnabled(state);
    pbOpen->setEnabled(state);
    pbCheck->setEnabled(state);
    pbOnlineCheckSetup->setEnabled(state);
    pbOnlyCompatible->setChecked(state);
    pbOnlyCompatible->setEnabled(state);
}

void OnlineUpdateWidget::resetButtons()
{
    pbUpdate->show();
    pbUpdate->setEnabled(false);
    pbStop->hide();
    pbOpen->setEnabled(true);
    pbCheck->setEnabled(true);
    pbOnlineCheckSetup->setEnabled(true);
    pbProgress->setValue(0);
    updateUpdateButtonState();
}

bool OnlineUpdateWidget::hasEnabledRow(const QTableView *view, const QStandardItemModel *model,
                                       bool tickedOnly)
{
    if (!view->isEnabled())
        return false;
    for (int row = 0; row < model->rowCount(); ++row) {
        const QStandardItem *item = model->item(row, 0);
        if (!item || !item->isEnabled())
            continue;
        const QVariant state = item->data(Qt::CheckStateRole);
        if (!state.isValid())
            continue;
        if (!tickedOnly || state.toInt() == Qt::Checked)
            return true;
    }
    return false;
}

void OnlineUpdateWidget::updateUpdateButtonState()
{
    pbUpdate->setEnabled(hasEnabledRow(tvMasters, masterModel.get(), true)
                         || hasEnabledRow(tvUpdate, sensorModel.get(), true));
    const bool selectable = hasEnabledRow(tvMasters, masterModel.get(), false)
                            || hasEnabledRow(tvUpdate, sensorModel.get(), false);
    pbSelectAll->setEnabled(selectable);
    pbDeselectAll->setEnabled(selectable);
    pbOnlyDeprecated->setEnabled(selectable);
}

void OnlineUpdateWidget::clear()
{
    firmwareTitles.clear();
    for (QStandardItemModel *model : {sensorModel.get(), firmwaresModel.get(), masterModel.get()})
        model->removeRows(0, model->rowCount());
    teNotify->clear();
    lblStatus->clear();
    resetButtons();
    QCoreApplication::processEvents();
}

void OnlineUpdateWidget::Notify(const QString &message)
{
    if (message.isEmpty())
        return;
    teNotify->moveCursor(QTextCursor::End);
    teNotify->insertPlainText(QTime::currentTime().toString(QStringLiteral("hh:mm:ss.zzz"))
                              + QStringLiteral("   ") + message + QLatin1Char('\n'));
}
