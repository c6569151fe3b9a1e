// The update page: writing the ticked images into the panel through the
// write flow, the Stop button, the panel's own report and the row marks.

#include "onlineupdatewidget.h"

#include "coordinatorcore.h"
#include "firmwarerules.h"
#include "logger.h"
#include "messageboxu.h"
#include "protocol.h"
#include "timersource.h"
#include "updatemanager.h"
#include "xova.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStandardItem>
#include <QStandardItemModel>

// Every handler is a lambda with this page as context, so the connections end with the page. Qt
// cannot detect duplicates among lambdas, so a second call would run each handler twice per
// signal. m_flow has to exist before the call. onUpdateClicked emits blockReadAllJornal(true); the
// failure handlers below each emit false again, and a new failure path needs the same release.
void OnlineUpdateWidget::connectFlow()
{
    FirmwareWriteFlow *flow = m_flow;
    connect(flow, &FirmwareWriteFlow::eraseStarted, this, [this] {
        pbUpdate->hide();
        pbStop->show();
        // Stop is visible but dead while the flash is being erased; uploadStarted enables it once
        // there is a transfer that can be interrupted.
        pbStop->setEnabled(false);
        pbOpen->setEnabled(false);
        pbCheck->setEnabled(false);
        pbOnlineCheckSetup->setEnabled(false);
        pbProgress->setValue(0);
    });
    // Ticks may run past the end of the bar: tick 130 is shown as 100, and the bar waits there
    // until the erase ends.
    connect(flow, &FirmwareWriteFlow::eraseTick, this, [this](int tick) { pbProgress->setValue(qMin(tick, 100)); });
    connect(flow, &FirmwareWriteFlow::eraseFailed, this, [this](const QString &reason) {
        pbStop->hide();
        pbUpdate->show();
        pbOpen->setEnabled(true);
        pbCheck->setEnabled(true);
        lblStatus->setText(reason);
        Notify(reason);
        // Nothing was written: the rest of the program is free again.
        m_deviceImageWritten = false;
        setUpdateFlag(false);
        emit blockReadAllJornal(false);
    });
    connect(flow, &FirmwareWriteFlow::erased, this, [this] { Notify(tr("Flash erasing complete successfully")); });
    connect(flow, &FirmwareWriteFlow::uploadStarted, this, [this](int writeId) {
        m_uploadPercent = 0;
        pbProgress->setValue(0);
        lblStatus->setText(tr("Please wait. Uploading firmware file to device..."));
        // Every upload can be stopped, also one that needed no erase.
        pbUpdate->hide();
        pbStop->show();
        pbStop->setEnabled(true);
        // A stop pressed during an earlier upload must not count against this one.
        mUpdateStopped = false;
        // The titles handed to setInProgress must be the same translated texts as in column 1 of
        // masterModel, because markRows finds rows by that text. Other write ids, such as a sensor
        // image, colour no row here.
        switch (writeId) {
        case WrNewFwInExtMem:
            setInProgress(tr("Core"), true);
            break;
        case WrNewBootloaderFw:
            setInProgress(tr("Bootloader"), true);
            break;
        case WrNewCoordFw:
            setInProgress(tr("Radio"), true);
            break;
        case WrNewWebFw:
            pbProgress->setValue(0);
            setInProgress(tr("Web"), true);
            pbUpdate->setEnabled(false);
            pbUpdate->hide();
            pbStop->show();
            pbOpen->setEnabled(false);
            pbCheck->setEnabled(false);
            break;
        default:
            break;
        }
        Notify(tr("Uploading firmware to Kestrin-GSM"));
        lblStatus->setText(tr("Uploading firmware to Kestrin-GSM"));
    });
    connect(flow, &FirmwareWriteFlow::uploadProgress, this, [this](int percent) {
        m_uploadPercent = percent;
        pbProgress->setValue(percent);
    });
    connect(flow, &FirmwareWriteFlow::uploaded, this, [this] { pbProgress->setValue(0); });
    connect(flow, &FirmwareWriteFlow::startSent, this, [this](int writeId) {
        QString text;
        switch (writeId) {
        case WrNewFwInExtMem:
            text = tr("Please wait. Updating core.");
            emit statusBarMessage(tr("Core software updating"));
            break;
        case WrNewCoordFw:
            text = tr("Please wait. Updating radio...");
            break;
        // Whatever is neither the core nor the radio is announced as the bootloader, so a new
        // write id that gets this signal needs a case of its own. The web image has its own texts
        // in webStarting.
        default:
            text = tr("Please wait. Updating bootloader...");
            break;
        }
        Notify(text);
        lblStatus->setText(text);
    });
    connect(flow, &FirmwareWriteFlow::webStarting, this, [this] {
        Notify(tr("Web updating"));
        lblStatus->setText(tr("Web updating"));
    });
    connect(flow, &FirmwareWriteFlow::webStarted, this, [this] {
        emit blockReadAllJornal(false);
        // The buttons come back only when checkMasterFirmwares() returns false; otherwise they
        // stay as the upload left them.
        if (!checkMasterFirmwares())
            resetButtons();
    });
    connect(flow, &FirmwareWriteFlow::deviceImageUploaded, this, [this] {
        Notify(tr("Firmware uploaded. Ready to update sensors"));
        lblStatus->setText(tr("Firmware uploaded. Ready to update sensors"));
    });
    connect(flow, &FirmwareWriteFlow::writeRefused, this, [this](const QString &reason) {
        lblStatus->setText(reason);
        Notify(reason);
        m_deviceImageWritten = false;
        resetButtons();
        emit blockReadAllJornal(false);
    });
    connect(flow, &FirmwareWriteFlow::panelUpdateFailed, this, [this] {
        lblStatus->setText(tr("Update failed"));
        if (logg)
            logg->error(this, QStringLiteral("Failed to upload firmware"));
        pbProgress->setValue(0);
        // Buttons and journal reading are released before the message box is raised, so neither
        // depends on when the user answers it.
        resetButtons();
        emit blockReadAllJornal(false);
        MessageBoxU::makeWarning(tr("Update failed"), tr("Update status"));
    });
    connect(flow, &FirmwareWriteFlow::panelUpdated, this, [this] {
        lblStatus->setText(tr("Firmware updated."));
        if (logg)
            logg->info(this, QStringLiteral("Firmware updated"));
        Notify(tr("Firmware updated."));
        pbProgress->setValue(100);
        onUpdateFinished();
        // The header is requested only after a delay, not in the same step as the success report.
        // With this page as context the timer does nothing once the page is gone.
        timers()->singleShot(headerAfterUpdateMs, this, [this] { requestHeader(RHeaderCurrentMainFw); });
    });
}

int OnlineUpdateWidget::getWriteCommand(int type)
{
    return FirmwareRules::getWriteCommand(type);
}

// Starts one write per click. Suitable sensors take precedence over the panel's own images;
// without them the table of panel images is searched for one ticked row. The image then goes
// straight to the upload or through an erase first, and if no image is found the journal reading
// is released and nothing starts.
void OnlineUpdateWidget::onUpdateClicked()
{
    emit blockReadAllJornal(true);
    // Without the reset, the check for a missing image further down would pass with the image of
    // the previous run and write that one.
    currentFirmware.reset();
    m_deviceImageWritten = false;
    const std::vector<Sensor::SPtr> devices = suitableSensors();
    int eraseType = 0;
    // The first sensor stands for the whole list: its type becomes the erase type and its name
    // goes into the message. The addresses shown are one higher than the ids, so ids 0 and 4 are
    // listed as "1, 5".
    if (!devices.empty()) {
        const Sensor::SPtr &device = devices.front();
        eraseType = device->type();
        QStringList addresses;
        for (const Sensor::SPtr &d : devices)
            addresses << QString::number(d->id() + 1);
        followStatus(device.data(), false);
        Notify(tr("Will be updated %1 with address: %2").arg(device->typeName(), addresses.join(QStringLiteral(", "))));
    } else {
        int count = 0;
        for (int row = 0; row < masterModel->rowCount(); ++row) {
            const QStandardItem *tick = masterModel->item(row, 0);
            const QStandardItem *title = masterModel->item(row, 1);
            if (tick && title && tick->data(Qt::CheckStateRole).toInt() == Qt::Checked
                && (title->text() == tr("Core") || title->text() == tr("Bootloader")))
                ++count;
        }
        // Core and bootloader ticked together are handled as one job, so the pair has to be known
        // before a row is chosen below.
        coreAndBootloaderChecked = count == 2;
        // The search runs from the bottom up and stops at the first usable ticked row. If rows 0,
        // 2 and 3 are ticked, only row 3 is taken on this click.
        for (int row = masterModel->rowCount() - 1; row >= 0; --row) {
            const QStandardItem *tick = masterModel->item(row, 0);
            const QStandardItem *title = masterModel->item(row, 1);
            const QStandardItem *loaded = masterModel->item(row, 4);
            if (!tick || !title || !loaded || tick->data(Qt::CheckStateRole).toInt() != Qt::Checked)
                continue;
            // With both ticked the bootloader is not picked by itself; eraseFlash looks it up and
            // hands it to the flow together with the core.
            if (coreAndBootloaderChecked && title->text() == tr("Bootloader"))
                continue;
            Notify(tr("Will be updated: %1").arg(title->text()));
            // A row whose item holds no image gives a null pointer here. The loop still ends at
            // that row, and the check after it reports the missing image.
            currentFirmware = loaded->data(Qt::UserRole + 1).value<std::shared_ptr<XOVA>>();
            if (currentFirmware)
                eraseType = currentFirmware->type();
            break;
        }
    }
    if (!currentFirmware) {
        lblStatus->setText(tr("Current firmware not found"));
        emit blockReadAllJornal(false);
        return;
    }
    // The type of the image decides the path: some types are uploaded directly, the others need
    // the flash erased first.
    if (FirmwareRules::uploadsWithoutErase(currentFirmware->type()))
        startUpdate();
    else
        eraseFlash(eraseType);
}

// Hands the flow the image and, only when core and bootloader are both ticked, the bootloader
// image as well. In other cases the third argument is a null pointer. Does nothing without a
// current image.
void OnlineUpdateWidget::eraseFlash(int type)
{
    if (!currentFirmware)
        return;
    std::shared_ptr<XOVA> bootloader;
    if (coreAndBootloaderChecked) {
        for (int row = 0; row < masterModel->rowCount(); ++row) {
            const QStandardItem *title = masterModel->item(row, 1);
            const QStandardItem *loaded = masterModel->item(row, 4);
            if (title && loaded && title->text() == tr("Bootloader"))
                bootloader = loaded->data(Qt::UserRole + 1).value<std::shared_ptr<XOVA>>();
        }
    }
    // Either the image's own kind or the write command for the erase type can mark this as a
    // sensor image. The mark is set before the flow is called, because the flow's failure handlers
    // clear it; set afterwards, it could overwrite a failure signalled during the call.
    if (FirmwareRules::imageKind(currentFirmware->type()) == FirmwareRules::ImageKind::Device
        || FirmwareRules::getWriteCommand(type) == WrNewSensorFw)
        m_deviceImageWritten = true;
    m_flow->eraseFlash(type, currentFirmware, bootloader);
}

void OnlineUpdateWidget::startUpdate()
{
    m_flow->upload(currentFirmware);
}

void OnlineUpdateWidget::onPartTransmitted(int part, int total)
{
    m_flow->onPartTransmitted(part, total);
}

void OnlineUpdateWidget::onUpdateStatus(const s_FW_UPDATE_STATUS &status)
{
    m_flow->onPanelStatus(status);
}

// Stops whichever party is doing the writing. The flow is asked first; only if it reports nothing
// to stop does the manager get the call, and the protocol only when there is no manager. The page
// state is then released at once, while the buttons follow after resetAfterStopMs.
void OnlineUpdateWidget::stopUpdate()
{
    // Set first, so that slots run by processEvents() below already see the update as stopped.
    mUpdateStopped = true;
    Notify(tr("Updating interrupted"));
    onDeselectAll();
    // Lets the message and the cleared ticks be painted before the stop calls. Other pending
    // events are delivered here too, so slots of this page may run in between.
    QCoreApplication::processEvents();
    if (m_flow->stop()) {
        setStopped(tr("Web"));
    } else if (manager) {
        manager->stop();
    } else if (Protocol *p = protocol()) {
        p->stopSensorUpdate();
    }
    m_deviceImageWritten = false;
    setUpdateFlag(false);
    emit blockReadAllJornal(false);
    timers()->singleShot(resetAfterStopMs, this, [this] { resetButtons(); });
}

// Sets every cell of each row whose title matches, comparing the translated text exactly. The
// colour is more than decoration: failedColor also unticks the row, and onSensorErrorCode
// recognises a running write by writingColor.
void OnlineUpdateWidget::markRows(const QString &title, bool enabled, const QColor &colour)
{
    for (int row = 0; row < masterModel->rowCount(); ++row) {
        const QStandardItem *name = masterModel->item(row, 1);
        if (!name || name->text() != title)
            continue;
        for (int column = 0; column < masterModel->columnCount(); ++column) {
            if (QStandardItem *item = masterModel->item(row, column)) {
                item->setEnabled(enabled);
                item->setBackground(colour);
            }
        }
        // This has to follow the cell loop. setStopped passes enabled as true, so the loop enables
        // the tick cell too, and only this step disables it again.
        if (colour == failedColor) {
            if (QStandardItem *tick = masterModel->item(row, 0)) {
                tick->setCheckState(Qt::Unchecked);
                tick->setEnabled(false);
            }
        }
    }
}

void OnlineUpdateWidget::setInProgress(const QString &title, bool enable)
{
    // While writing, the row is disabled and gets writingColor; afterwards it is enabled with
    // writtenColor. Hence the negated flag.
    markRows(title, !enable, enable ? writingColor : writtenColor);
}

void OnlineUpdateWidget::setStopped(const QString &title)
{
    markRows(title, true, failedColor);
}

void OnlineUpdateWidget::setRowEnabled(int row, bool state)
{
    for (int column = 0; column < masterModel->columnCount(); ++column)
        if (QStandardItem *item = masterModel->item(row, column))
            item->setEnabled(state);
}

// An id of -1 means the error belongs to a panel image; any other id belongs to a sensor. A sensor
// error only marks that sensor and returns, leaving the flow and the buttons alone, while a panel
// error ends the whole write.
void OnlineUpdateWidget::onSensorErrorCode(int id, e_m_err code)
{
    const QString error = Protocol::firmwareUpdateErrorString(code) + tr(" Code: ") + QString::number(int(code));
    if (id != -1) {
        const int row = getRow(id);
        // A sensor without a row in the table gets the notification only, with no message box.
        if (row >= 0) {
            if (QStandardItem *tick = sensorModel->item(row, 0))
                tick->setBackground(failedColor);
            if (QStandardItem *state = sensorModel->item(row, 3))
                state->setText(tr("Error occurred: %1").arg(error));
            MessageBoxU::makeWarning(error, tr("Error"));
        }
        Notify(error);
        return;
    }
    // An error of a panel image: what was being written failed.
    for (int row = 0; row < masterModel->rowCount(); ++row) {
        const QStandardItem *title = masterModel->item(row, 1);
        // The running write is found by its colour, since the error names no image. A cell that
        // was never coloured returns a default brush, which still reports a colour, so that brush
        // is excluded separately.
        if (!title || title->background().color() != writingColor || title->background() == QBrush())
            continue;
        for (int column = 0; column < masterModel->columnCount(); ++column)
            if (QStandardItem *item = masterModel->item(row, column))
                item->setBackground(failedColor);
    }
    // The flow gives up its job before the buttons return, so a new write cannot be started from
    // here while the old one still counts as busy.
    if (m_flow->isBusy())
        m_flow->abandon();
    m_deviceImageWritten = false;
    setUpdateFlag(false);
    resetButtons();
    emit blockReadAllJornal(false);
    Notify(error);
}
