/*
 * Updates queued sensors one at a time, as a chain of timed steps. update() fills the queue and
 * sends the first start command; progress records then come in through onUpdateStatus(), whose end
 * record leaves a result in m_ErrCode and schedules checkSensorStatus(). That check reports the
 * result, drops the front device and schedules the next start. The delayed steps carry the value
 * of m_front they were created with, so a change of the queue's front must go through
 * frontChanged(), or a stale step would act on the wrong device.
 */
#include "updatemanager.h"

#include "logger.h"
#include "protocol.h"
#include "timersource.h"
#include "uploadmediator.h"

#include <QDebug>
#include <QTime>

// m_timers must stay declared before retryTimer in the class: members are initialised in
// declaration order, and createTimer() is called on it here.
UpdateManager::UpdateManager(const s_fw_info &header, Protocol *protocol, TimerSource *timers,
                             UpdateFlag updateFlag, QObject *parent)
    : QObject(parent)
    , m_protocol(protocol)
    , m_timers(timers ? timers : TimerSource::system())
    , m_updateFlag(std::move(updateFlag))
    , retryTimer(m_timers->createTimer(this))
{
    setFirmwareVersion(header);
    if (protocol) {
        connect(protocol, &Protocol::updateStatus, this, &UpdateManager::onUpdateStatus);
        connect(protocol, &Protocol::writeFirmwareCodeError, this, &UpdateManager::onFirmwareUpdateError);
    }
    retryTimer->setInterval(retryIntervalMs);
    connect(retryTimer, &SourceTimer::timeout, this, &UpdateManager::onRetryTimerTimeout);
}

UpdateManager::~UpdateManager() = default;

void UpdateManager::setFirmwareVersion(const s_fw_info &header)
{
    // The high byte is the major and the low byte the minor number: swVer 0x0205 becomes 2.5.
    m_desiredVersion = QVersionNumber(header.header.swVer >> 8, header.header.swVer & 0xFF);
}

bool UpdateManager::update(std::vector<Sensor::SPtr> sensors)
{
    m_sensors.clear();
    frontChanged();
    logInfo(QStringLiteral("Starting update"));
    // Null entries are left out, so the other methods may use the front device without a null
    // check.
    for (Sensor::SPtr &sensor : sensors)
        if (sensor)
            m_sensors.push_back(std::move(sensor));
    if (!m_sensors.empty())
        startUpdating();
    retryCount = 0;
    return true;
}

void UpdateManager::startUpdating()
{
    if (m_sensors.empty())
        return;
    const Sensor::SPtr &front = m_sensors.front();
    message(tr("Starting device update ") + front->readableName());
    if (m_protocol)
        m_protocol->updateSensor(front->id());
}

void UpdateManager::onUpdateStatus(const s_FW_UPDATE_STATUS &status)
{
    // A percentage above 100 would read as a result code: the panel's
    // progress is never more than complete.
    const unsigned progress = qMin<unsigned>(status.Progress, 100);
    // Outside a device update, or with no flag function set, progress is passed on under the
    // record's own device ID and the queue is not touched.
    if (!m_updateFlag || !m_updateFlag()) {
        emit updateStatus(status.DeviceID, progress);
        return;
    }
    if (status.Status == FW_UPD_ST_UPDATE_STARTED)
        emit updateStarted(status.DeviceID);
    if (m_sensors.empty()) {
        emit updateStatus(status.DeviceID, progress);
        return;
    }
    const unsigned id = m_sensors.front()->id();
    if (status.DeviceID != id) {
        logError(QStringLiteral("WRONG Sensor ID received! Expected: %1 received: %2").arg(id).arg(status.DeviceID));
        message(tr("Sensor ID received! Expected: %1 received: %2").arg(id).arg(status.DeviceID));
        return;
    }
    emit updateStatus(id, progress);
    // A failure is a failure whatever progress it reports.
    if (status.Status == FW_UPD_ST_UPDATE_FAIL) {
        // The result is kept until the delayed check, where a failure ends the device even if its
        // version differs from the expected one.
        m_ErrCode = ERR_UPDATE_FAILED;
        waitSensorStatus();
    } else if (progress == 100) {
        m_ErrCode = ERR_UPDATE_SUCCESS;
        waitSensorStatus();
    }
}

void UpdateManager::waitSensorStatus()
{
    // One check per device: further end records of the same device change
    // its result, not the number of checks.
    if (m_sensors.empty() || m_checkPending)
        return;
    m_checkPending = true;
    message(tr("Checking device status ") + m_sensors.front()->readableName());
    // stop(), update() or a finished device raises m_front during the delay; the copy taken here
    // then differs and the check does nothing.
    const quint64 front = m_front;
    m_timers->singleShot(statusCheckDelayMs, this, [this, front] {
        if (front == m_front)
            checkSensorStatus();
    });
}

void UpdateManager::checkSensorStatus()
{
    m_checkPending = false;
    if (m_sensors.empty()) {
        logError(QStringLiteral("Unknown sensor status"));
        message(tr("Unknown sensor status"));
        return;
    }
    // The copy keeps the sensor valid through the signals below, whose receivers may call stop()
    // and so clear the queue.
    Sensor::SPtr sensor = m_sensors.front();
    disconnect(sensor.data(), nullptr, this, nullptr);
    if (sensor->fwVersion() == m_desiredVersion) {
        logInfo(QStringLiteral("Firmware version correct"));
        qDebug().noquote() << QStringLiteral("UpdateManager updateEnding %1")
                                  .arg(QTime::currentTime().toString(QStringLiteral("hh:mm:ss.zzz")));
        updateEnding(sensor.data());
    } else if (m_ErrCode == ERR_UPDATE_FAILED) {
        updateEnding(sensor.data());
    } else {
        const QString text = QStringLiteral("Firmware version incorrect. Expected: %1   Got: %2")
                                 .arg(m_desiredVersion.toString(), sensor->fwVersionString());
        logInfo(text);
        message(tr("Firmware version incorrect. Expected: %1   Got: %2")
                    .arg(m_desiredVersion.toString(), sensor->fwVersionString()));
        emit updateStatus(sensor->id(), ERR_UPDATE_FAILED);
        // A receiver of updateStatus may have stopped or refilled the queue, so the front is
        // popped only if it is still this sensor.
        if (!m_sensors.empty() && m_sensors.front() == sensor) {
            m_sensors.pop_front();
            frontChanged();
        }
    }
    if (m_sensors.empty()) {
        logInfo(QStringLiteral("All sensros updated, finishing"));
        emit updateFinished();
        return;
    }
    logInfo(QStringLiteral("Starting next update"));
    message(tr("Starting next update ") + m_sensors.front()->readableName());
    const quint64 front = m_front;
    m_timers->singleShot(nextStartDelayMs, this, [this, front] {
        if (front == m_front && !m_sensors.empty() && m_protocol)
            m_protocol->updateSensor(m_sensors.front()->id());
    });
}

void UpdateManager::updateEnding(Sensor *sensor)
{
    message((m_ErrCode == ERR_UPDATE_FAILED ? tr("Update failed ") : tr("Successful update "))
            + sensor->readableName());
    emit updateStatus(sensor->id(), m_ErrCode);
    if (m_ErrCode == ERR_UPDATE_SUCCESS && sensor->type() == 2)
        emit resetSensor(sensor->id());
    if (!m_sensors.empty() && m_sensors.front().data() == sensor) {
        m_sensors.pop_front();
        frontChanged();
    }
    retryCount = 0;
}

void UpdateManager::onFirmwareUpdateError(e_m_err code)
{
    // Read before stop() below, which empties the queue.
    const int id = m_sensors.empty() ? -1 : int(m_sensors.front()->id());
    if (code != ERR_UPDATE_FW_ALREADY_IN_PROGRESS) {
        emit sensorErrorCode(id, code);
        return;
    }
    // The first refusal sets the count to 3 and later ones lower it, giving attempts 1, 2 and 3,
    // each sent two seconds after its refusal. A fourth refusal brings the count to 0 and stops
    // the queue.
    if (retryCount == 0) {
        retryCount = startRetries;
    } else if (--retryCount == 0) {
        stop();
        emit sensorErrorCode(id, code);
        return;
    }
    message(tr("Attempt %1 to start the update").arg(startRetries + 1 - retryCount));
    retryTimer->start();
}

void UpdateManager::onRetryTimerTimeout()
{
    // Stopped here so that one refusal leads to one start command even if the timer repeats.
    retryTimer->stop();
    if (m_sensors.empty())
        return;
    emit updateStatus(m_sensors.front()->id(), 0);
    startUpdating();
}

void UpdateManager::stop()
{
    if (!m_sensors.empty()) {
        emit updateStatus(m_sensors.front()->id(), ERR_UPDATE_STOPPED);
        m_sensors.clear();
    }
    frontChanged();
    retryTimer->stop();
    if (m_protocol)
        m_protocol->stopSensorUpdate();
    retryCount = 0;
}

void UpdateManager::frontChanged()
{
    ++m_front;
    m_checkPending = false;
}

void UpdateManager::message(const QString &text) const
{
    if (m_pMediator)
        m_pMediator->sendMessageToLog(text);
}

void UpdateManager::logInfo(const QString &text) const
{
    if (logg)
        logg->info(this, text);
}

void UpdateManager::logError(const QString &text) const
{
    if (logg)
        logg->error(this, text);
}
