// The update page: the radio device rows, which files fit which device, the
// device selection and the step from one device to the next.

#include "onlineupdatewidget.h"

#include "coordinatorcore.h"
#include "devicetypenames.h"
#include "firmwarerules.h"
#include "partition.h"
#include "partitionmodel.h"
#include "updatemanager.h"
#include "xova.h"

#include <QItemSelectionModel>
#include <QLabel>
#include <QProgressBar>
#include <QStandardItem>
#include <QStandardItemModel>
#include <QTableView>

namespace {

// Builds the text of column 0, which is also the key of m_deviceRows. Ids count from 0 and are
// shown from 1, so id 4 gives "5. " and the type name. Every lookup builds the text afresh, so a
// change of this format must reach adding and finding alike.
QString rowText(const Sensor &sensor)
{
    return OnlineUpdateWidget::tr("%1. %2").arg(sensor.id() + 1).arg(sensor.typeName());
}

// Reads the device kept in column 0 under Qt::UserRole. A null item, or one without a device,
// gives a null pointer, so callers test the result rather than the item.
Sensor::SPtr deviceOf(const QStandardItem *item)
{
    return item ? item->data(Qt::UserRole).value<Sensor::SPtr>() : Sensor::SPtr();
}

// Reads the files offered to a row, kept in column 4 under Qt::UserRole + 1. The titles of the
// same files lie under Qt::UserRole in the same order.
QList<std::shared_ptr<XOVA>> containersOf(const QStandardItem *item)
{
    return item ? item->data(Qt::UserRole + 1).value<QList<std::shared_ptr<XOVA>>>()
                : QList<std::shared_ptr<XOVA>>();
}

} // namespace

// Turns the row's reaction to device status on or off. It is off while a device is being updated,
// so that status signals do not overwrite the progress text.
void OnlineUpdateWidget::followStatus(Sensor *sensor, bool on)
{
    if (!sensor)
        return;
    // Disconnecting first, even when switching on, leaves a single connection however often this
    // is called with true; a second one would run the slot twice per signal.
    disconnect(sensor, &Sensor::statusUpdated, this, &OnlineUpdateWidget::onSensorStatusUpdated);
    if (on)
        connect(sensor, &Sensor::statusUpdated, this, &OnlineUpdateWidget::onSensorStatusUpdated);
}

void OnlineUpdateWidget::onNewSensorConnected(Sensor::SPtr sensor)
{
    if (!sensor || (pCoordinator && pCoordinator->isViewingMode()))
        return;
    // A device counts as known when its row text is already in the table, so a repeated
    // announcement adds neither a list entry nor a row.
    if (rowSensor(sensor) >= 0)
        return;
    sensors.append(sensor);
    addSensor(sensor);
}

// Appends one row: column 0 tick and name, 1 hardware, 2 firmware, 3 state, 4 the offered files.
// The other methods address cells by these fixed numbers.
void OnlineUpdateWidget::addSensor(Sensor::SPtr sensor)
{
    QList<QStandardItem *> items;
    auto *name = new QStandardItem(rowText(*sensor));
    name->setData(QVariant::fromValue(sensor), Qt::UserRole);
    name->setCheckState(Qt::Unchecked);
    items << name << new QStandardItem(sensor->hwVersionString()) << new QStandardItem(sensor->fwVersionString())
          << new QStandardItem(getState(sensor)) << new QStandardItem;
    // The first four cells start neither enabled nor checkable. updateSensorItems() opens them
    // once a loaded file fits the device.
    for (int column = 0; column < 4; ++column)
        items.at(column)->setFlags(Qt::ItemIsSelectable);
    // Column 4 loses just the enabled flag. Its enabled state later serves as the mark that the
    // row has a fitting file.
    items.at(4)->setEnabled(false);
    sensorModel->appendRow(items);
    // The index exists only after appendRow() has put the item into the model. Being persistent,
    // it follows the row when rows above are removed: with row 2 gone, row 5 is found as 4.
    m_deviceRows.insert(name->text(), QPersistentModelIndex(name->index()));
    followStatus(sensor.data(), true);
}

// Finds a row by its text. An unknown text yields a default index, which is invalid too, so both
// cases end in -1.
int OnlineUpdateWidget::deviceRow(const QString &text) const
{
    // A removed row's index is no longer valid.
    const QPersistentModelIndex at = m_deviceRows.value(text);
    return at.isValid() ? at.row() : -1;
}

int OnlineUpdateWidget::rowSensor(const Sensor::SPtr &sensor) const
{
    return sensor ? deviceRow(rowText(*sensor)) : -1;
}

// Works out the state text, the first match winning: no device, then a locked partition, then the
// connection. A device that is online in a partition with P_EVENT_ALARM therefore reads "Locked".
// Other methods compare the cell with tr("Locked"), so this text decides behaviour and must stay
// the same in all places.
QString OnlineUpdateWidget::getState(const Sensor *sensor) const
{
    if (!sensor)
        return tr("Disconnected");
    PartitionModel *model = pCoordinator ? pCoordinator->partitionModel() : nullptr;
    if (const Partition::SPtr partition = model ? model->partition(sensor->partition()) : Partition::SPtr()) {
        const e_p_event state = partition->securityStatus();
        if (state == P_EVENT_TAKEON || state == P_EVENT_ALARM)
            return tr("Locked");
    }
    return sensor->online() ? tr("Connected") : tr("Disconnected");
}

void OnlineUpdateWidget::onSensorStatusUpdated()
{
    // The device is taken from sender(), so this works only when run by a signal; a direct call
    // finds no sender and returns.
    auto *sensor = qobject_cast<Sensor *>(sender());
    if (!sensor)
        return;
    const int row = deviceRow(rowText(*sensor));
    QStandardItem *tick = row >= 0 ? sensorModel->item(row, 0) : nullptr;
    if (!tick)
        return;
    if (QStandardItem *fw = sensorModel->item(row, 2))
        fw->setText(sensor->fwVersionString());
    const QString state = getState(sensor);
    if (QStandardItem *stateItem = sensorModel->item(row, 3))
        stateItem->setText(state);
    // Locking clears the tick and its flags but leaves column 4 alone. When the lock ends, an
    // enabled column 4 tells that a file was offered and the tick can be used again, though it
    // stays unchecked.
    if (state == tr("Locked")) {
        tick->setCheckState(Qt::Unchecked);
        tick->setFlags(Qt::ItemIsSelectable);
    } else if (sensorModel->item(row, 4) && sensorModel->item(row, 4)->isEnabled()) {
        tick->setFlags(tick->flags() | Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
    }
}

void OnlineUpdateWidget::onSensorLost(Sensor::SPtr sensor)
{
    // A null device gives row -1 here, so no separate check is needed. The state is worked out
    // anew, so a device in a locked partition stays "Locked" even when contact is lost.
    const int row = rowSensor(sensor);
    if (row >= 0 && sensorModel->item(row, 3))
        sensorModel->item(row, 3)->setText(getState(sensor));
}

void OnlineUpdateWidget::onSensorGotInTouch(Sensor::SPtr sensor)
{
    if (!sensor)
        return;
    const int row = deviceRow(rowText(*sensor));
    QStandardItem *state = row >= 0 ? sensorModel->item(row, 3) : nullptr;
    // The background colour doubles as the mark of a running update: while it is writingColor the
    // cell shows progress, which a renewed contact must not replace.
    if (state && state->background() != QBrush(writingColor))
        state->setText(getState(sensor));
}

void OnlineUpdateWidget::onSensorDelete(int id)
{
    const int row = getRow(id);
    // Removing the row deletes its items and makes the persistent index in m_deviceRows invalid,
    // so lookups for this device then give -1.
    if (row >= 0)
        sensorModel->removeRow(row);
}

// ---------------------------------------------------------------------------
// Offering device files

void OnlineUpdateWidget::addSensorFirmwareTitle(const std::shared_ptr<XOVA> &container)
{
    const QString line = versionLine(container);
    int count = 0;
    for (int row = 0; row < sensorModel->rowCount(); ++row) {
        const Sensor::SPtr sensor = deviceOf(sensorModel->item(row, 0));
        // updateSensorItems() does more than test: it also attaches the file to the row. The order
        // of the conditions keeps offline devices from being given the file or counted.
        if (sensor && sensor->online() && updateSensorItems(row, container))
            ++count;
    }
    const QString name = DeviceTypeNames[container->type()];
    if (name.isEmpty()) {
        Notify(tr("%1: firmware of an unknown type (%2) is not listed").arg(sourceName(container)).arg(container->type()));
        return;
    }
    if (QStandardItem *entry = addTitle(name + QStringLiteral(": ") + line))
        entry->setEnabled(count > 0);
}

// Attaches a file to a device row if type, hardware and versions fit, and returns whether it did.
// A row collects every fitting file, and the user's choice among them is the text shown in column
// 4.
bool OnlineUpdateWidget::updateSensorItems(int row, const std::shared_ptr<XOVA> &container)
{
    QStandardItem *tick = sensorModel->item(row, 0);
    const Sensor::SPtr sensor = deviceOf(tick);
    if (!sensor || !container
        || !FirmwareRules::sensorFits(sensor->type(), sensor->hwVersion(), container->type(), container->hwVer(),
                                      container->fwVer()))
        return false;
    const QStandardItem *state = sensorModel->item(row, 3);
    // A locked row still receives the file but not a usable tick; onSensorStatusUpdated() opens
    // the tick when the lock ends.
    if (!state || state->text() != tr("Locked"))
        tick->setFlags(tick->flags() | Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
    for (int column = 1; column <= 3; ++column)
        if (QStandardItem *item = sensorModel->item(row, column))
            item->setFlags(tick->flags() | Qt::ItemIsEnabled);
    QStandardItem *loaded = sensorModel->item(row, 4);
    if (!loaded)
        return true;
    loaded->setEnabled(true);
    QList<std::shared_ptr<XOVA>> containers = containersOf(loaded);
    QStringList titles = loaded->data(Qt::UserRole).toStringList();
    // Both lists grow together, because suitableSensors() uses the position of a title as the
    // index of its file.
    containers.append(container);
    titles.append(versionLine(container));
    loaded->setData(QVariant::fromValue(containers), Qt::UserRole + 1);
    loaded->setData(titles, Qt::UserRole);
    // The first title becomes the shown choice. With A and then B loaded the titles are A, B and
    // the cell shows A; each further file puts the choice back to the first.
    loaded->setData(titles.first(), Qt::EditRole);
    return true;
}

void OnlineUpdateWidget::onOnlyDeprecated()
{
    for (int row = 0; row < sensorModel->rowCount(); ++row) {
        QStandardItem *tick = sensorModel->item(row, 0);
        const Sensor::SPtr sensor = deviceOf(tick);
        if (!tick || !tick->isEnabled() || !sensor || !sensor->online())
            continue;
        // One newer file is enough for a tick. For a device with 5.10 and the files 5.9 and 5.12,
        // the first pass clears the tick, the second sets it and ends the loop. A row without
        // files keeps its tick as it is.
        for (const std::shared_ptr<XOVA> &container : containersOf(sensorModel->item(row, 4))) {
            if (container->fwVer() > sensor->fwVersion()) {
                tick->setCheckState(Qt::Checked);
                break;
            }
            tick->setCheckState(Qt::Unchecked);
        }
    }
    for (int row = 0; row < masterModel->rowCount(); ++row) {
        QStandardItem *tick = masterModel->item(row, 0);
        const QStandardItem *version = masterModel->item(row, 2);
        const QStandardItem *loaded = masterModel->item(row, 4);
        const auto container = loaded ? loaded->data(Qt::UserRole + 1).value<std::shared_ptr<XOVA>>() : nullptr;
        if (!tick || !version || !container)
            continue;
        // The panel's version is packed into one number, the major part above the low byte and the
        // minor part in it: 0x0312 becomes 3.18, which is then compared part by part with the
        // file's version.
        const uint current = version->data(Qt::UserRole + 1).toUInt();
        const bool newer = container->fwVer() > QVersionNumber(int(current >> 8), int(current & 0xFF));
        tick->setCheckState(newer ? Qt::Checked : Qt::Unchecked);
    }
}

// ---------------------------------------------------------------------------
// Device selection and the sequence

std::vector<Sensor::SPtr> OnlineUpdateWidget::suitableSensors()
{
    // currentFirmware is the second result of this method. Clearing it first keeps the file of an
    // earlier device from lingering when no row qualifies.
    currentFirmware.reset();
    for (int row = 0; row < sensorModel->rowCount(); ++row) {
        const QStandardItem *tick = sensorModel->item(row, 0);
        const QStandardItem *loaded = sensorModel->item(row, 4);
        const Sensor::SPtr sensor = deviceOf(tick);
        if (!tick || !loaded || tick->data(Qt::CheckStateRole).toInt() != Qt::Checked || !tick->isEnabled() || !sensor
            || !sensor->online())
            continue;
        const QStringList titles = loaded->data(Qt::UserRole).toStringList();
        // Turns the shown title back into a list position. If two files share a title,
        // lastIndexOf() picks the one loaded later.
        const int position = titles.lastIndexOf(loaded->data(Qt::EditRole).toString());
        const QList<std::shared_ptr<XOVA>> containers = containersOf(loaded);
        if (position < 0 || position >= containers.size())
            continue;
        currentFirmware = containers.at(position);
        // The first qualifying row ends the search, so the list holds one device at most;
        // searchNext() comes back for the others.
        return {sensor};
    }
    return {};
}

// Takes the next step of the sequence and returns true while something is under way. The first
// ticked device is handed to the manager if the panel already holds its image; otherwise the flash
// is erased for that image. Two devices that need the same file thus share one written image: the
// second finds it loaded.
bool OnlineUpdateWidget::searchNext()
{
    const std::vector<Sensor::SPtr> devices = suitableSensors();
    if (devices.empty()) {
        // No device is left, so the master parts follow, and their result decides whether the
        // sequence goes on.
        m_deviceImageWritten = false;
        return checkMasterFirmwares();
    }
    const Sensor::SPtr device = devices.front();
    if (FirmwareRules::loadedImageIs(loadedFirmware, currentFirmware->type(), currentFirmware->hwVer(),
                                     currentFirmware->fwVer())
        && manager) {
        // Cleared before the next device is chosen; otherwise its differing image would be taken
        // for a failed write.
        m_deviceImageWritten = false;
        followStatus(device.data(), false);
        // Handed over: the selection moves on to the next row, whatever the
        // panel reports for this one.
        const int row = rowSensor(device);
        // A disabled tick is what makes suitableSensors() pass over the row, and a disabled column
        // 4 keeps onSensorStatusUpdated() from opening the tick again.
        for (int column : {0, 4})
            if (QStandardItem *item = row >= 0 ? sensorModel->item(row, column) : nullptr)
                item->setEnabled(false);
        manager->update(devices);
        return true;
    }
    if (m_deviceImageWritten) {
        // The image written for this device is not what the panel now
        // holds: the device is given up rather than written for again.
        m_deviceImageWritten = false;
        const int row = rowSensor(device);
        if (row >= 0) {
            if (QStandardItem *tick = sensorModel->item(row, 0)) {
                tick->setCheckState(Qt::Unchecked);
                tick->setEnabled(false);
            }
            if (QStandardItem *state = sensorModel->item(row, 3))
                state->setText(tr("Update failed"));
            setRowColor(row, failedColor);
        }
        Notify(tr("%1: the panel does not hold the written firmware; the device is not updated")
                   .arg(device->readableName()));
        // The flag is already false, so the repeated call cannot enter this branch again and the
        // recursion goes one level deep.
        return searchNext();
    }
    followStatus(device.data(), false);
    // The row stays ticked and enabled, so the next searchNext() finds the same device and
    // compares the panel's image with its file once more.
    eraseFlash(device->type());
    return true;
}

void OnlineUpdateWidget::onUpdateStarted(unsigned int id)
{
    const int row = getRow(int(id));
    if (row < 0)
        return;
    QStandardItem *tick = sensorModel->item(row, 0);
    lblStatus->setText(tr("%1 updating").arg(tick->text()));
    tick->setEnabled(false);
    // From here on the state cell belongs to onUpdateStatus(), which turns the status signals on
    // again when a result comes in.
    followStatus(deviceOf(tick).data(), false);
    if (QStandardItem *loaded = sensorModel->item(row, 4))
        loaded->setEnabled(false);
    setRowColor(row, writingColor);
    const QModelIndex index = sensorModel->index(row, 3);
    tvUpdate->setCurrentIndex(index);
    tvUpdate->scrollTo(index);
    // The row stays current and in view, but without a selection that would cover its writing
    // colour.
    tvUpdate->selectionModel()->clearSelection();
    tvUpdate->repaint();
}

// Receives percentages and result codes through the same value. Up to 100 it is progress while the
// update flag is set; anything else is compared with the manager's codes.
void OnlineUpdateWidget::onUpdateStatus(unsigned int id, unsigned int value)
{
    // Progress reported under the panel's own id moves the bar even without a device row, and is
    // capped: 130 shows as 100.
    if (id == records::kFwUpdatePanelDeviceId)
        pbProgress->setValue(int(qMin(value, 100u)));
    const int row = getRow(int(id));
    QStandardItem *state = row >= 0 ? sensorModel->item(row, 3) : nullptr;
    if (!state)
        return;
    if (value <= 100 && updateFlag()) {
        state->setText(tr("Progress: %1%").arg(value));
        pbProgress->setValue(int(value));
        return;
    }
    if (value == UpdateManager::ERR_UPDATE_STOPPED || value == UpdateManager::ERR_UPDATE_FAILED) {
        state->setText(mUpdateStopped ? tr("Update stopped") : tr("Update failed"));
        setRowColor(row, failedColor);
    } else if (value == UpdateManager::ERR_UPDATE_SUCCESS) {
        state->setText(tr("Update completed successfully"));
        lblStatus->setText(tr("Update completed successfully"));
        setRowColor(row, writtenColor);
        // The new version comes from the loaded image's label, as the device has not reported it
        // yet. Its next status signal replaces the text with its own version.
        if (QStandardItem *fw = sensorModel->item(row, 2))
            fw->setText(lblLoadedFirm->property("swVer").toString());
    }
    followStatus(deviceOf(sensorModel->item(row, 0)).data(), true);
}

void OnlineUpdateWidget::onUpdateFinished()
{
    // Each finished device leads to the next step; the page is closed off only when neither a
    // device nor a master part remains.
    if (!searchNext())
        finishUpdates();
}

void OnlineUpdateWidget::finishUpdates()
{
    resetButtons();
    // reset() clears selection and current index without emitting signals, so the view has to be
    // repainted by hand below.
    if (QItemSelectionModel *selection = tvUpdate->selectionModel())
        selection->reset();
    tvUpdate->repaint();
    setUpdateFlag(false);
    Notify(tr("Update complete"));
    lblStatus->setText(tr("Update complete"));
    emit blockReadAllJornal(false);
}

// Colours the whole row. The state cell's colour is read back by onSensorGotInTouch(), so a new
// brush here can change more than the looks.
void OnlineUpdateWidget::setRowColor(int row, const QBrush &brush)
{
    for (int column = 0; column < sensorModel->columnCount(); ++column)
        if (QStandardItem *item = sensorModel->item(row, column))
            item->setBackground(brush);
}
