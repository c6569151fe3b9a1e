#include "partitionsstatuswidget.h"

#include "coordinatorcore.h"
#include "kestrincompatproxy.h"
#include "messageboxu.h"
#include "pagesizing.h"
#include "partitioncommandlinkbutton.h"
#include "partitionmodel.h"
#include "partitionrights.h"
#include "resourceimages.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {

// The number that belongs to the executive-devices partition.
constexpr unsigned executiveRowNumber = 17;

bool statusViewingMode()
{
    return pCoordinator && pCoordinator->isViewingMode();
}

} // namespace

PartitionStatus::PartitionStatus(Partition::SPtr partition, QWidget *parent)
    : QWidget(parent)
    , m_partition(std::move(partition))
{
    connect(m_partition.data(), &Partition::updated, this, &PartitionStatus::partitionUpdated);
    connect(m_partition.data(), &Partition::statusUpdated, this, &PartitionStatus::partitionUpdated);
    auto *layout = new QHBoxLayout(this);
    lblStatus = new QLabel(m_partition->status_s(), this);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    lblStatus->setMaximumSize(20, 20);
    lblName = new QLabel(this);
    lblName->setObjectName(QStringLiteral("lblName"));
    // Names are shown as they are, never as markup.
    lblName->setTextFormat(Qt::PlainText);
    lblName->setStyleSheet(QStringLiteral("QLabel {font: 56 11pt \"Segoe UI\";}"));
    pbLock = new QPushButton(tr("Lock"), this);
    pbLock->setObjectName(QStringLiteral("pbLock"));
    pbLock->setAccessibleName(QStringLiteral("Lock%1").arg(m_partition->id()));
    pbLock->setMaximumWidth(100);
    pbLock->setEnabled(false);
    connect(pbLock, &QPushButton::clicked, this, [this] {
        m_partition->setLocked(pbLock->text() == tr("Lock"));
        QCoreApplication::processEvents();
    });
    if (m_partition->isExecutiveDevices())
        pbLock->hide();
    layout->addWidget(lblStatus);
    layout->addWidget(lblName);
    layout->addWidget(pbLock);
    layout->setContentsMargins(2, 2, 2, 2);
    partitionUpdated();
}

void PartitionStatus::partitionUpdated()
{
    const unsigned number = m_partition->number();
    lblName->setText(number == executiveRowNumber ? m_partition->name()
                                                  : QStringLiteral("%1. %2").arg(number).arg(m_partition->name()));
    if (statusViewingMode()) {
        lblStatus->hide();
        pbLock->setEnabled(false);
    } else {
        const e_p_event state = m_partition->status();
        lblStatus->setPixmap(resourcePixmap(m_partition->id() == 0 ? QStringLiteral(":/images/siren.svg")
                                                                   : PartitionCommandLinkButton::getStatusImage(state),
                                            QSize(16, 16)));
        lblStatus->setToolTip(m_partition->status_s().toHtmlEscaped());
        const bool locked = pCoordinator && pCoordinator->compatProxy().isLockedState(state);
        pbLock->setText(locked ? tr("Unlock") : tr("Lock"));
        pbLock->setEnabled(userMayLock(m_partition->id(), locked) && m_partition->parentPartitions() == 0);
    }
    lblStatus->setEnabled(m_partition->sensorCount() > 0);
}

PartitionsStatusWidget::PartitionsStatusWidget(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("PartitionsStatusWidget"));
    setWindowTitle(tr("Partitions"));
    resize(300, 200);
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 2, 0, 0);
    auto *box = new QGroupBox(tr("Partitions"), this);
    box->setObjectName(QStringLiteral("groupBox"));
    grid->addWidget(box, 0, 0);
    auto *inner = new QGridLayout(box);
    partitionsLayout = new QVBoxLayout;
    partitionsLayout->setObjectName(QStringLiteral("partitionsLayout"));
    partitionsLayout->setSpacing(2);
    inner->addLayout(partitionsLayout, 1, 0, 1, 2);
    inner->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 2, 0);
    // 200 wide, or as wide as the rows need: names and buttons are not cut.
    setMinimumAtLeast(box, QSize(200, 0));
    if (pCoordinator)
        connect(pCoordinator, &CoordinatorCore::ready, this, &PartitionsStatusWidget::rebuild);
}

void PartitionsStatusWidget::warnUsersNotReady()
{
    MessageBoxU::makeWarning(tr("User information not ready"), tr("Warning!"));
}

void PartitionsStatusWidget::rebuild()
{
    m_partition_sz = pCoordinator ? pCoordinator->compatProxy().maxPartitions() : 0;
    while (QLayoutItem *item = partitionsLayout->takeAt(0)) {
        if (QWidget *row = item->widget())
            row->deleteLater();
        delete item;
    }
    const PartitionModel *model = pCoordinator ? pCoordinator->partitionModel() : nullptr;
    if (!model)
        return;
    // Each row added to a box on screen would be shown later on its own, and
    // every such showing lays out the whole window again: the box is shown
    // once, with all its rows. (Not while warnings are to be answered: the
    // box stays in sight behind them.)
    QWidget *box = partitionsLayout->parentWidget();
    const bool onScreen = box->isVisible() && usersKnown();
    if (onScreen)
        box->hide();
    for (unsigned id = 0; id < m_partition_sz; ++id) {
        const Partition::SPtr partition = model->partition(uint8_t(id));
        if (!partition)
            continue;
        // A row made without user information cannot tell who may arm.
        if (!usersKnown())
            warnUsersNotReady();
        // Made where the layout keeps it: a row moved under the styled
        // window is styled anew with all its children.
        partitionsLayout->addWidget(new PartitionStatus(partition, box));
    }
    if (onScreen)
        box->show();
}
