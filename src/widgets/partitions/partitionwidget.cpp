#include "partitionwidget.h"

#include "coordinatorcore.h"
#include "deletebyid.h"
#include "kestrincompatproxy.h"
#include "partitioncommandlinkbutton.h"
#include "partitionmodel.h"
#include "protocol.h"
#include "sensorpropertieswidget.h"
#include "usermodel.h"

#include <QFont>
#include <QHBoxLayout>
#include <QIcon>
#include <QPixmap>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

namespace {

bool viewingMode()
{
    return pCoordinator && pCoordinator->isViewingMode();
}

Protocol *protocol()
{
    return pCoordinator ? pCoordinator->protocol() : nullptr;
}

} // namespace

PartitionWidget::PartitionWidget(Partition::SPtr partition, PartitionCommandLinkButton *button, QWidget *parent)
    : QFrame(parent)
    , m_button(button)
    , m_partition(std::move(partition))
{
    setObjectName(QStringLiteral("PartitionWidget"));
    setWindowTitle(tr("Partition"));
    setFrameShape(QFrame::NoFrame);

    pbLock = new QPushButton(this);
    pbLock->setObjectName(QStringLiteral("pbLock"));
    pbLock->setCheckable(true);
    pbLock->setEnabled(false);
    pbLock->setIconSize(QSize(30, 30));
    lblName = new QLabel(this);
    lblName->setObjectName(QStringLiteral("lblName"));
    QFont nameFont = lblName->font();
    nameFont.setPointSize(16);
    lblName->setFont(nameFont);
    pbAllowAddSensors = new QPushButton(tr("Allow add RF devices"), this);
    pbAllowAddSensors->setObjectName(QStringLiteral("pbAllowAddSensors"));
    pbAllowAddSensors->setCheckable(true);
    pbAllowAddSensors->setFlat(true);
    pbDeleteSelectedSensors = new QPushButton(tr("Delete selected RF devices"), this);
    pbDeleteSelectedSensors->setObjectName(QStringLiteral("pbDeleteSelectedSensors"));
    pbDeleteSelectedSensors->setFlat(true);

    auto *layout = m_layout = new QVBoxLayout(this);
    layout->setSpacing(3);
    auto *title = new QHBoxLayout;
    title->addWidget(pbLock);
    title->addWidget(lblName, 1);
    layout->addLayout(title);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(pbAllowAddSensors);
    buttons->addWidget(pbDeleteSelectedSensors);
    buttons->addStretch();
    layout->addLayout(buttons);

    if (m_button)
        m_button->setCheckable(true);

    connect(pbAllowAddSensors, &QPushButton::clicked, this, [](bool checked) {
        if (Protocol *p = protocol())
            p->enableConfig(checked);
    });
    connect(pbDeleteSelectedSensors, &QPushButton::clicked, this, &PartitionWidget::deleteSelectedSensors);
    connect(pbLock, &QPushButton::clicked, this, &PartitionWidget::onLockClicked);
    if (m_partition) {
        connect(m_partition.data(), &Partition::updated, this, &PartitionWidget::onPartitionUpdated);
        connect(m_partition.data(), &Partition::statusUpdated, this, &PartitionWidget::onPartitionStatusUpdated);
        connect(m_partition.data(), &Partition::sensorAdded, this, &PartitionWidget::addDevice);
        connect(m_partition.data(), &Partition::sensorRemoved, this, &PartitionWidget::removeDevice);
    }
    if (pCoordinator) {
        connect(pCoordinator, &CoordinatorCore::loginSuccessful, this,
                [this] { setEnabled(pCoordinator->writeAccess()); });
        connect(pCoordinator, &CoordinatorCore::ready, this, &PartitionWidget::updateLockLabel);
    }
    if (Protocol *p = protocol()) {
        connect(p, &Protocol::addSensorsStatus, this, &PartitionWidget::onSetStatus);
        // The panel refused a command: the lock button of the shown page goes
        // back; the next status record redraws it anyway.
        connect(p, &Protocol::errorOccurred, this, [this] {
            if (isVisible())
                pbLock->setChecked(!pbLock->isChecked());
        });
    }
    if (!m_partition || m_partition->isConfigurable() == Partition::No)
        pbLock->hide();

    onPartitionUpdated();
    if (viewingMode()) {
        pbAllowAddSensors->setEnabled(false);
        pbDeleteSelectedSensors->setEnabled(false);
    }
}

PartitionWidget::~PartitionWidget() = default;

bool PartitionWidget::checkChanges()
{
    skipPartitionToggle = false;
    // The page holds no edits of its own yet: it may always be left.
    return true;
}

bool PartitionWidget::isMaxSensors() const
{
    const PartitionModel *model = pCoordinator ? pCoordinator->partitionModel() : nullptr;
    if (!model)
        return false;
    // The count includes the wired loop and the two local outputs.
    const int count = model->getSensorCount();
    return count >= 3 && unsigned(count - 3) >= pCoordinator->compatProxy().maxRadioDevices();
}

void PartitionWidget::setActivePbAllowAddSensors(RadioState state)
{
    pbAllowAddSensors->setEnabled(state == RadioState::ACTIVE && !isMaxSensors() && !viewingMode());
}

void PartitionWidget::setAllowButtonEnabled(bool allowed)
{
    if (viewingMode() || !allowed || isMaxSensors()) {
        pbAllowAddSensors->setEnabled(false);
        pbAllowAddSensors->setChecked(false);
        return;
    }
    pbAllowAddSensors->setEnabled(true);
}

void PartitionWidget::onSetStatus(bool in_flag)
{
    pbAllowAddSensors->setChecked(in_flag);
}

void PartitionWidget::deleteSelectedSensors()
{
    if (!pbDeleteSelectedSensors->isEnabled())
        return;
    // Deleting the devices selected in the list is not offered yet: only the
    // developers' delete-by-number window remains.
    if (pCoordinator && pCoordinator->isDevelopFeaturesAvailable())
        (new DeleteById)->show();
}

QListWidget *PartitionWidget::deviceList()
{
    if (lwDevices)
        return lwDevices;
    // The devices of the partition and the properties of the one selected,
    // made when the page is first shown or asked for: of the pages made at
    // every login most are never shown. The browser is made later still,
    // when a device is first selected.
    m_devicesSplitter = new QSplitter(Qt::Horizontal, this);
    m_devicesSplitter->setObjectName(QStringLiteral("splitterDevices"));
    lwDevices = new QListWidget(m_devicesSplitter);
    lwDevices->setObjectName(QStringLiteral("lwDevices"));
    lwDevices->setSelectionMode(QAbstractItemView::SingleSelection);
    m_devicesSplitter->addWidget(lwDevices);
    m_layout->addWidget(m_devicesSplitter, 1);
    if (isVisible())
        m_devicesSplitter->show();
    if (m_partition) {
        for (const Sensor::SPtr &device : m_partition->sensors())
            addDevice(device);
    }
    connect(lwDevices, &QListWidget::itemSelectionChanged, this, &PartitionWidget::showSelectedDevice);
    return lwDevices;
}

void PartitionWidget::addDevice(const Sensor::SPtr &device)
{
    if (!device || !lwDevices)
        return;
    auto *item = new QListWidgetItem(device->readableName(), lwDevices);
    item->setData(Qt::UserRole, QVariant::fromValue(device));
    // The name follows the device's settings.
    connect(device.data(), &Sensor::dataUpdated, item->listWidget(), [item, device = device.data()] {
        item->setText(device->readableName());
    });
}

void PartitionWidget::removeDevice(const Sensor::SPtr &device)
{
    if (!lwDevices)
        return;
    for (int row = lwDevices->count() - 1; row >= 0; --row) {
        QListWidgetItem *item = lwDevices->item(row);
        if (item->data(Qt::UserRole).value<Sensor::SPtr>() != device)
            continue;
        disconnect(device.data(), nullptr, lwDevices, nullptr);
        if (m_properties && m_properties->sensor() == device)
            m_properties->reset();
        delete item;
    }
}

void PartitionWidget::showSelectedDevice()
{
    const QList<QListWidgetItem *> selected = lwDevices->selectedItems();
    const Sensor::SPtr device = selected.isEmpty() ? Sensor::SPtr()
                                                   : selected.first()->data(Qt::UserRole).value<Sensor::SPtr>();
    if (!device || !m_partition || !m_partition->sensors().contains(device)) {
        if (m_properties)
            m_properties->reset();
        return;
    }
    propertiesWidget()->setSensor(device);
}

SensorPropertiesWidget *PartitionWidget::propertiesWidget()
{
    if (!m_properties) {
        deviceList();
        m_properties = new SensorPropertiesWidget(m_devicesSplitter);
        m_devicesSplitter->addWidget(m_properties);
        m_devicesSplitter->setStretchFactor(0, 1);
        m_devicesSplitter->setStretchFactor(1, 2);
    }
    return m_properties;
}

void PartitionWidget::setButtonName()
{
    if (!m_button || !m_partition)
        return;
    if (m_partition->isConfigurable() == Partition::No) {
        m_button->setText(m_partition->name());
        return;
    }
    const unsigned number = m_partition->number() ? m_partition->number() : m_partition->id();
    m_button->setText(QStringLiteral("%1. %2").arg(number).arg(m_partition->name()));
}

void PartitionWidget::onPartitionUpdated()
{
    if (!m_partition)
        return;
    setButtonName();
    lblName->setText(m_partition->name());
    updateLockLabel();
}

void PartitionWidget::updateLockLabel()
{
    if (!m_partition || m_partition->isConfigurable() == Partition::No)
        return;
    const e_p_event state = m_partition->status();
    const QPixmap picture(PartitionCommandLinkButton::getStatusImage(state));
    pbLock->setIcon(picture.isNull() ? QIcon() : QIcon(picture));
    const bool locked = pCoordinator && pCoordinator->compatProxy().isLockedState(state);
    pbLock->setChecked(locked);
    pbLock->setEnabled(false);

    const UserModel *users = pCoordinator ? pCoordinator->userModel() : nullptr;
    const UserSettings *user = users && pCoordinator->currentUser() >= 0
                                   ? users->user(static_cast<uchar>(pCoordinator->currentUser()))
                                   : nullptr;
    if (user) {
        // Bit 1 of the user's settings: may arm; bit 2: may disarm.
        const uint64_t right = locked ? (uint64_t(1) << 2) : (uint64_t(1) << 1);
        const bool controls = m_partition->id() < 32 && ((user->controlledPartitions() >> m_partition->id()) & 1u);
        if ((user->allSettings() & right) && controls && !viewingMode())
            pbLock->setEnabled(true);
    }
    // A partition that is not used, or that follows parent partitions, is
    // never armed by hand.
    if (state == P_EVENT_NOT_USED || m_partition->parentPartitions() != 0)
        pbLock->setEnabled(false);
}

void PartitionWidget::onLockClicked(bool locked)
{
    if (!m_partition)
        return;
    m_partition->setLocked(locked);
    if (m_partition->id() == 1)
        emit enableAllSensorsAllowAddButton(locked);
}

void PartitionWidget::onPartitionStatusUpdated()
{
    if (!m_partition)
        return;
    const bool allowed = !viewingMode() && m_partition->configAllowed();
    if (!viewingMode()) {
        const bool full = isMaxSensors();
        pbAllowAddSensors->setEnabled(allowed && !full);
        if (full)
            pbAllowAddSensors->setChecked(false);
        pbDeleteSelectedSensors->setEnabled(allowed);
    }
    updateLockLabel();
    emit allowConfig(allowed);
}

void PartitionWidget::showEvent(QShowEvent *event)
{
    QFrame::showEvent(event);
    deviceList();
    // New radio devices join the partition whose page is shown.
    if (m_partition && m_partition->configAllowed()) {
        if (Protocol *p = protocol())
            p->setPartitionForNewSensors(static_cast<unsigned short>(m_partition->id()));
    }
}

void PartitionWidget::hideEvent(QHideEvent *event)
{
    QFrame::hideEvent(event);
    pbAllowAddSensors->setChecked(false);
    if (Protocol *p = protocol())
        p->enableConfig(false);
}
