/*
 * Shows a partition's state as an icon and moves devices dropped on the button into that
 * partition. The partition's statusUpdated signal drives the icon and whether drops are accepted.
 * During a drag, entering checks the data format, moving also checks the source list, and dropping
 * hands over to acceptDevices. That method decodes device addresses from the drag, matches them
 * against the model's own objects and moves the matches.
 */
#include "partitioncommandlinkbutton.h"

#include "partitionmodel.h"
#include "resourceimages.h"
#include "sensoritemmodel.h"

#include <QAbstractItemView>
#include <QDataStream>
#include <QDragEnterEvent>
#include <QIcon>
#include <QMimeData>
#include <QPixmap>
#include <QSet>

namespace {

// The format Qt's item models use by default for dragged items: row, column and a map of role
// values for each item.
const QString tilesMimeType = QStringLiteral("application/x-qabstractitemmodeldatalist");

// The device addresses of a drag of tiles, in the drag's order.
QList<quint64> draggedDevices(const QMimeData *mime)
{
    QList<quint64> addresses;
    // Kept in a local variable because the stream reads through a pointer to it.
    QByteArray bytes = mime->data(tilesMimeType);
    QDataStream stream(&bytes, QIODevice::ReadOnly);
    while (!stream.atEnd()) {
        qint32 row = 0;
        qint32 column = 0;
        QMap<int, QVariant> roles;
        stream >> row >> column >> roles;
        // Truncated data ends the loop; addresses read before that point are still returned.
        if (stream.status() != QDataStream::Ok)
            break;
        // The address travels in UserRole; an item without that role yields 0.
        addresses.append(roles.value(Qt::UserRole).toULongLong());
    }
    return addresses;
}

} // namespace

PartitionCommandLinkButton::PartitionCommandLinkButton(Partition::SPtr partition, PartitionModel *in_pModel,
                                                       QWidget *parent)
    : QPushButton(parent)
    , m_partition(std::move(partition))
    , m_model(in_pModel)
{
    // The parameter has been moved from, so the body must use m_partition. This setting holds
    // until the first statusUpdated, which then decides by the state.
    setAcceptDrops(m_partition && m_partition->isConfigurable() == Partition::Yes);
    setAutoExclusive(true);
    if (m_partition)
        connect(m_partition.data(), &Partition::statusUpdated, this, &PartitionCommandLinkButton::statusUpdated);
}

PartitionCommandLinkButton::~PartitionCommandLinkButton() = default;

// States without a picture of their own, P_EVENT_NOT_USED among them, get the clock.
QString PartitionCommandLinkButton::getStatusImage(e_p_event status)
{
    switch (status) {
    case P_EVENT_NOT_TAKE:
        return QStringLiteral(":/images/not_locked.svg");
    case P_EVENT_TAKEOFF:
        return QStringLiteral(":/images/unlocked.svg");
    case P_EVENT_TAKEON:
        return QStringLiteral(":/images/locked.svg");
    case P_EVENT_ALARM:
        return QStringLiteral(":/images/alarm.svg");
    case P_EVENT_FIRE:
    case P_EVENT_FIRE2:
        return QStringLiteral(":/images/fire.svg");
    default:
        return QStringLiteral(":/images/Clock.svg");
    }
}

void PartitionCommandLinkButton::statusUpdated()
{
    if (!m_partition)
        return;
    const e_p_event status = m_partition->status();
    // Partition 0 shows the siren whatever its state is.
    const QString image = m_partition->id() == 0 ? QStringLiteral(":/images/siren.svg") : getStatusImage(status);
    const QIcon picture = resourceIcon(image);
    // Equal cache keys mean the same icon, so a repeated status does not set it again.
    if (picture.cacheKey() != icon().cacheKey())
        setIcon(picture);
    setAcceptDrops(status == P_EVENT_TAKEOFF || status == P_EVENT_NOT_USED);
}

// A drag from another program has a null source, for which the cast gives null. A view with a
// different kind of model gives null as well.
const SensorItemModel *PartitionCommandLinkButton::sourceModel(const QObject *source)
{
    const auto *view = qobject_cast<const QAbstractItemView *>(source);
    return view ? qobject_cast<const SensorItemModel *>(view->model()) : nullptr;
}

void PartitionCommandLinkButton::dragEnterEvent(QDragEnterEvent *event)
{
    setStyleSheet(QString());
    // Entering must be accepted for Qt to send the move events, where the source is judged.
    if (event->mimeData()->hasFormat(tilesMimeType))
        event->acceptProposedAction();
    else
        event->ignore();
}

void PartitionCommandLinkButton::dragMoveEvent(QDragMoveEvent *event)
{
    const SensorItemModel *source = sourceModel(event->source());
    // A device is never dropped on its own partition.
    if (!source || !event->mimeData()->hasFormat(tilesMimeType) || source->partition() == m_partition)
        event->ignore();
    else
        event->acceptProposedAction();
}

void PartitionCommandLinkButton::dragLeaveEvent(QDragLeaveEvent *event)
{
    setStyleSheet(QString());
    QPushButton::dragLeaveEvent(event);
}

void PartitionCommandLinkButton::dropEvent(QDropEvent *event)
{
    if (acceptDevices(event->mimeData(), event->source()))
        event->acceptProposedAction();
    else
        event->ignore();
}

bool PartitionCommandLinkButton::acceptDevices(const QMimeData *mime, const QObject *source)
{
    if (!mime || !mime->hasFormat(tilesMimeType) || !sourceModel(source) || !m_model || !m_partition)
        return false;
    // The devices the model holds, by address: an address from the drag is
    // only ever compared, never followed.
    QHash<quint64, Sensor::SPtr> known;
    // Keys are built from the model's live objects, so a stale or invented address finds no entry.
    // The map also holds shared pointers, which keep the devices alive while they are moved.
    for (const Sensor::SPtr &device : m_model->getSensorList())
        known.insert(quint64(quintptr(device.data())), device);
    // The loop and the two local outputs come from their own getters and are added so that their
    // tiles can be moved too.
    if (const QSharedPointer<Loop> loop = m_model->getLoop())
        known.insert(quint64(quintptr(loop.data())), loop);
    for (uint16_t output = 0; output < 2; ++output) {
        if (const QSharedPointer<LocalOut> out = m_model->getLocalOuts(output))
            known.insert(quint64(quintptr(out.data())), out);
    }
    const uint8_t target = uint8_t(m_partition->id());
    for (quint64 address : draggedDevices(mime)) {
        const Sensor::SPtr device = known.value(address);
        // With target 3, a device in partition 2 leaves 2 and moves to 3, while one already in 3
        // is skipped.
        if (!device || device->partition() == target)
            continue;
        // A device whose partition does not exist is in none to leave.
        if (const Partition::SPtr from = m_model->partition(device->partition()))
            from->removeSensor(device, false);
        // Comes after the removal, because the partition to leave is found through the number the
        // device still carries.
        device->moveToPartition(target);
    }
    // The drop counts as accepted even if all its devices were skipped.
    return true;
}
