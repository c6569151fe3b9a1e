/*
 * Carries one firmware image at a time through erase, upload and start, each step being triggered
 * by the answer to the one before. A confirmed erase leads into startUpdate(), which builds the
 * payload; sendImage() hands it to the protocol, and the report progress then decides when
 * uploadEnded() picks the start command by write id. m_state decides which outside events count,
 * so late or stray answers fall through. Beginning a write by eraseFlash() or upload(), or ending
 * one by stop() or abandon(), raises m_run, and delayed steps compare their captured copy with it
 * before they act.
 */
#include "firmwarewriteflow.h"

#include "firmwarerules.h"
#include "hidinterface.h"
#include "hidwriter.h"
#include "logger.h"
#include "protocol.h"
#include "timersource.h"
#include "xova.h"

#include <QDebug>

namespace {

// The container as the panel stores it: the boot header, then every stored
// block line.
QByteArray storedContainer(const XOVA &image)
{
    QByteArray payload = image.rawHeader();
    for (const QByteArray &block : image.rawBlocks())
        payload.append(block);
    return payload;
}

} // namespace

// m_timers is declared before eraseFlashTimer, so it is already set when the timer is created from
// it; members are initialised in the order of their declaration, not of this list.
FirmwareWriteFlow::FirmwareWriteFlow(Protocol *protocol, TimerSource *timers, UpdateFlag updateFlag,
                                     QObject *parent)
    : QObject(parent)
    , m_protocol(protocol)
    , m_timers(timers ? timers : TimerSource::system())
    , m_updateFlag(std::move(updateFlag))
    , eraseFlashTimer(m_timers->createTimer(this))
{
    eraseFlashTimer->setInterval(eraseTickMs);
    connect(eraseFlashTimer, &SourceTimer::timeout, this, [this] {
        ++m_eraseTicks;
        emit eraseTick(m_eraseTicks);
        // The tick that reaches the limit is still emitted as a tick before the wait is given up:
        // 119 returns here, 120 goes on, which is 120 * 150 ms = 18 s after the erase was sent.
        if (m_eraseTicks < eraseTickLimit)
            return;
        // Stopped before any signal goes out, so a slot that starts another erase from here keeps
        // its freshly started timer.
        eraseFlashTimer->stop();
        if (logg)
            logg->warning(this, QStringLiteral("No answer to the flash erase"));
        setState(State::Idle);
        emit eraseFailed(tr("Flash erase failed"));
    });
}

FirmwareWriteFlow::~FirmwareWriteFlow() = default;

void FirmwareWriteFlow::setProtocol(Protocol *protocol)
{
    // Setting the same protocol again leaves a running write alone; another one ends it, since the
    // answers it waits for belong to the old link.
    if (protocol != m_protocol)
        abandon();
    m_protocol = protocol;
}

int FirmwareWriteFlow::writeId() const
{
    return m_current ? FirmwareRules::getWriteCommand(m_current->type()) : -1;
}

void FirmwareWriteFlow::setState(State state)
{
    if (m_state == state)
        return;
    m_state = state;
    emit stateChanged(state);
}

void FirmwareWriteFlow::eraseFlash(int eraseType, std::shared_ptr<XOVA> image, std::shared_ptr<XOVA> bootloader)
{
    ++m_run;
    disconnectProgress();
    m_awaitingReports = false;
    m_current = std::move(image);
    // writeId() reads m_current, so the image has to be stored first. A bootloader passed with any
    // other kind of image is dropped here.
    m_bootloader = writeId() == WrNewFwInExtMem ? std::move(bootloader) : nullptr;
    m_eraseTicks = 0;
    setState(State::Erasing);
    // The erase goes by eraseType, while the later upload goes by the type of the image itself;
    // the two may differ.
    const int id = FirmwareRules::getWriteCommand(eraseType);
    emit eraseStarted(id);
    if (m_protocol)
        m_protocol->eraseFlash(quint16(id));
    // Started even without a protocol: nothing can answer then, and the tick limit brings the flow
    // back to Idle.
    eraseFlashTimer->start(eraseTickMs);
}

void FirmwareWriteFlow::upload(std::shared_ptr<XOVA> image)
{
    ++m_run;
    // An erase may still be waiting; its timer would otherwise run on and fail this upload when
    // the limit is reached.
    eraseFlashTimer->stop();
    m_bootloader.reset();
    m_current = std::move(image);
    startUpdate();
}

void FirmwareWriteFlow::onFlashErased(e_m_err code)
{
    if (m_state != State::Erasing) {
        // Late (after the watchdog gave up) or never asked for.
        if (logg)
            logg->warning(this, QStringLiteral("Flash erase answer %1 ignored: no erase is waiting").arg(int(code)));
        return;
    }
    eraseFlashTimer->stop();
    if (code != FLASH_OK) {
        if (logg)
            logg->error(this, QStringLiteral("Flash erase refused: %1").arg(int(code)));
        setState(State::Idle);
        emit eraseFailed(tr("Flash erase failed: %1").arg(Protocol::firmwareUpdateErrorString(code)));
        return;
    }
    emit erased();
    startUpdate();
}

void FirmwareWriteFlow::startUpdate()
{
    if (!m_current)
        return;
    const int id = writeId();
    QByteArray payload;
    switch (id) {
    case WrNewFwInExtMem:
    case WrNewBootloaderFw:
        payload = m_current->getRawData();
        break;
    case WrNewWebFw: {
        int badLine = -1;
        const std::optional<QByteArray> records = FirmwareRules::prepareWebData(m_current->rawBlocks(), &badLine);
        if (!records) {
            setState(State::Idle);
            emit writeRefused(badLine < 0 ? tr("The web data holds no line")
                                          : tr("Line %1 of the web data is %2 bytes long; a record takes at most %3")
                                                .arg(badLine + 1)
                                                .arg(m_current->rawBlocks().at(badLine).size())
                                                .arg(FirmwareRules::kWebRecordSize - 1));
            return;
        }
        payload = *records;
        break;
    }
    default:
        payload = storedContainer(*m_current);
        break;
    }
    if (payload.isEmpty()) {
        setState(State::Idle);
        emit writeRefused(tr("The firmware image holds no data"));
        return;
    }

    // The former connection has to go first; with two of them each report would be handled twice.
    disconnectProgress();
    m_awaitingReports = false;
    if (m_protocol && m_protocol->interface())
        m_progress = connect(m_protocol->interface(), &HIDInterface::partTransmitted, this,
                             &FirmwareWriteFlow::onPartTransmitted);
    setState(State::Uploading);
    emit uploadStarted(id);
    qDebug() << "OnlineUpdateWidget::startUpdate->writeCommand =" << id;
    if (id != WrNewWebFw) {
        sendImage(id, payload);
        return;
    }
    // Web data: announced by an empty message, the records follow.
    if (m_protocol)
        m_protocol->writeFirmware(WrNewWebFw, QByteArray());
    // run and payload are captured by value, so the records outlive this call. If stop() is called
    // during the delay, m_run has moved on, runIs() fails and the records are not sent.
    const quint64 run = m_run;
    m_timers->singleShot(webRecordsDelayMs, this, [this, run, payload] {
        if (runIs(run) && m_state == State::Uploading)
            sendImage(WrNewWebFw, payload);
    });
}

void FirmwareWriteFlow::sendImage(int writeId, const QByteArray &payload)
{
    // The reports carry the whole message, so the bytes in front of the payload count too. Leaving
    // them out could give a total that no progress signal matches, and the upload would not end.
    const int messageBytes = Protocol::dataOffset + payload.size();
    HIDInterface *link = m_protocol ? m_protocol->interface() : nullptr;
    m_imageReports = link ? link->reportsFor(messageBytes)
                          : HIDWriter::reportCount(messageBytes, HIDWriter::DEFAULT_PAYLOAD_SIZE);
    // Set before the message is handed over, so that a report signalled during that call already
    // counts.
    m_awaitingReports = true;
    if (m_protocol)
        m_protocol->writeFirmware(quint16(writeId), payload);
}

void FirmwareWriteFlow::onPartTransmitted(int part, int total)
{
    // Reports of another message (the empty web announcement, a request
    // queued just before the image, a message of an image already stopped)
    // are not this upload's.
    if (m_state != State::Uploading || !m_awaitingReports || total != m_imageReports || part <= 0)
        return;
    // Multiplied in 64 bits, since part * 100 could overflow an int. The division rounds down: 199
    // of 200 gives 99, and only the last report gives 100.
    const int percent = int(qint64(qMin(part, total)) * 100 / total);
    if (logg) {
        logg->info(this, QStringLiteral("Part transmitted"));
        logg->info(this, QStringLiteral("Sended fw parts: %3 (%1/%2)").arg(part).arg(total).arg(percent));
    }
    emit uploadProgress(percent, part, total);
    if (part >= total)
        uploadEnded();
}

void FirmwareWriteFlow::uploadEnded()
{
    // Cleared first, so a repeated last report cannot end the same upload twice.
    m_awaitingReports = false;
    disconnectProgress();
    if (logg)
        logg->info(this, QStringLiteral("Firmware transmitted"));
    const int id = writeId();
    emit uploaded(id);
    if (m_updateFlag)
        m_updateFlag(true);
    setState(State::Starting);
    switch (id) {
    case WrNewFwInExtMem:
        if (m_bootloader) {
            // The core is not started by itself: the bootloader follows and
            // is started in its place.
            std::shared_ptr<XOVA> bootloader = std::move(m_bootloader);
            // The local pointer keeps the image alive while eraseFlash() replaces m_current. No
            // further bootloader is passed, so the chain ends after this second round, whose
            // upload takes the bootloader case below.
            eraseFlash(bootloader->type(), bootloader);
            return;
        }
        startImage(id, &Protocol::updateCore);
        return;
    case WrNewCoordFw:
        startImage(id, &Protocol::updateRadio);
        return;
    case WrNewBootloaderFw:
        startImage(id, &Protocol::updateBootLoader);
        return;
    case WrNewWebFw: {
        emit webStarting();
        const quint64 run = m_run;
        m_timers->singleShot(webStartDelayMs, this, [this, run] {
            if (!runIs(run) || m_state != State::Starting)
                return;
            if (m_updateFlag)
                m_updateFlag(false);
            if (m_protocol && m_current) {
                m_protocol->updateWeb(m_current->rawHeader());
                m_protocol->readFirmwareVersion(RHeaderCurrentMainFw, records::kFwUpdatePanelDeviceId);
            }
            // Web data skips Installing, so a panel status arriving afterwards is ignored by
            // onPanelStatus().
            setState(State::Idle);
            emit webStarted();
        });
        return;
    }
    default:
        if (logg)
            logg->info(this, QStringLiteral("Reading firmware header"));
        if (m_protocol)
            m_protocol->readFirmwareVersion(RHeaderNewSensorFw);
        setState(State::Idle);
        emit deviceImageUploaded();
        return;
    }
}

void FirmwareWriteFlow::startImage(int writeId, void (Protocol::*start)())
{
    if (m_updateFlag)
        m_updateFlag(false);
    if (m_protocol)
        (m_protocol->*start)();
    setState(State::Installing);
    emit startSent(writeId);
}

void FirmwareWriteFlow::onPanelStatus(const s_FW_UPDATE_STATUS &status)
{
    if (status.DeviceID != records::kFwUpdatePanelDeviceId)
        return;
    // Other status values are passed over silently. Installing has no timer: it lasts until one of
    // these two arrives, the flow is stopped or abandoned, or another write begins.
    if (status.Status != FW_UPD_ST_UPDATE_FAIL && status.Status != FW_UPD_ST_UPDATE_COMPLETE)
        return;
    if (m_state != State::Installing) {
        if (logg)
            logg->warning(this, QStringLiteral("Panel update status %1 ignored: no panel image is being installed")
                                    .arg(int(status.Status)));
        return;
    }
    setState(State::Idle);
    if (status.Status == FW_UPD_ST_UPDATE_FAIL)
        emit panelUpdateFailed();
    else
        emit panelUpdated();
}

bool FirmwareWriteFlow::stop()
{
    ++m_run;
    eraseFlashTimer->stop();
    disconnectProgress();
    m_awaitingReports = false;
    m_bootloader.reset();
    // Judged by the image, not by the state. m_current is kept here, unlike in abandon(), so
    // writeId() still names the stopped image afterwards.
    const bool web = writeId() == WrNewWebFw;
    if (web && m_protocol)
        m_protocol->sendToDevice(_StopUpdateFw, quint16(WrNewWebFw));
    setState(State::Idle);
    return web;
}

void FirmwareWriteFlow::abandon()
{
    ++m_run;
    eraseFlashTimer->stop();
    disconnectProgress();
    m_awaitingReports = false;
    m_bootloader.reset();
    m_current.reset();
    setState(State::Idle);
}

void FirmwareWriteFlow::disconnectProgress()
{
    if (m_progress)
        disconnect(m_progress);
    // Reset to an empty connection, so calling this again does nothing.
    m_progress = QMetaObject::Connection();
}
