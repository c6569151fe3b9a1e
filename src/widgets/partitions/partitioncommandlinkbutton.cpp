#include "partitioncommandlinkbutton.h"

#include <QIcon>
#include <QPixmap>

PartitionCommandLinkButton::PartitionCommandLinkButton(Partition::SPtr partition, PartitionModel *in_pModel,
                                                       QWidget *parent)
    : QPushButton(parent)
    , m_partition(std::move(partition))
    , m_model(in_pModel)
{
    setAcceptDrops(m_partition && m_partition->isConfigurable() == Partition::Yes);
    setAutoExclusive(true);
    if (m_partition)
        connect(m_partition.data(), &Partition::statusUpdated, this, &PartitionCommandLinkButton::statusUpdated);
}

PartitionCommandLinkButton::~PartitionCommandLinkButton() = default;

QString PartitionCommandLinkButton::getStatusImage(e_p_event status)
{
    switch (status) {
    case P_EVENT_NOT_TAKE:
        return QStringLiteral(":/images/not_locked.png");
    case P_EVENT_TAKEOFF:
        return QStringLiteral(":/images/unlocked.png");
    case P_EVENT_TAKEON:
        return QStringLiteral(":/images/locked.png");
    case P_EVENT_ALARM:
        return QStringLiteral(":/images/alarm.png");
    case P_EVENT_FIRE:
    case P_EVENT_FIRE2:
        return QStringLiteral(":/images/fire.png");
    default:
        return QStringLiteral(":/images/Clock.png");
    }
}

void PartitionCommandLinkButton::statusUpdated()
{
    if (!m_partition)
        return;
    const e_p_event status = m_partition->status();
    const QString image = m_partition->id() == 0 ? QStringLiteral(":/images/siren.png") : getStatusImage(status);
    const QPixmap picture(image);
    setIcon(picture.isNull() ? QIcon()
                             : QIcon(picture.scaled(16, 16, Qt::KeepAspectRatio, Qt::FastTransformation)));
    setAcceptDrops(status == P_EVENT_TAKEOFF || status == P_EVENT_NOT_USED);
}
