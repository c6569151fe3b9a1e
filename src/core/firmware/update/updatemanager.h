#pragma once

#include "fwupdaterecords.h"
#include "linkrecords.h"
#include "sensor.h"

#include <QObject>
#include <QPointer>
#include <QVersionNumber>

#include <functional>
#include <list>
#include <vector>

class Protocol;
class SourceTimer;
class TimerSource;
class UploadMediator;

// Updates radio devices one after another from the device image the panel
// holds in its external flash. For the device at the front of its queue it
// sends the start command, follows the panel's update status records, checks
// some seconds after the panel reports the end that the device now reports
// the image's firmware version, answers "update already in progress" with a
// few more start commands, and moves on. Every step is a signal; messages for
// the user go through the mediator.
//
// Everything runs on the GUI thread, on the timers of the given source.
class UpdateManager : public QObject
{
    Q_OBJECT
public:
    // Results carried by updateStatus beyond the percentages 0 to 100.
    enum ERR_CODE : unsigned {
        ERR_UPDATE_STOPPED = 101,
        ERR_UPDATE_ERROR = ERR_UPDATE_STOPPED,
        ERR_UPDATE_FAILED = 102,
        ERR_UPDATE_SUCCESS = 103,
    };

    static constexpr int retryIntervalMs = 2000;
    // Further start commands after "update already in progress".
    static constexpr int startRetries = 3;
    // From the panel's last status record of a device to its version check.
    static constexpr int statusCheckDelayMs = 5000;
    // From a device's result to the next device's start command.
    static constexpr int nextStartDelayMs = 1000;

    // Whether the panel's status records are device progress now (the
    // coordinator's firmware-update flag).
    using UpdateFlag = std::function<bool()>;

    // header: the image in the external flash, whose firmware version the
    // devices must report afterwards. The protocol's status records and
    // errors are followed from the start; timers null: the system's.
    UpdateManager(const s_fw_info &header, Protocol *protocol, TimerSource *timers, UpdateFlag updateFlag,
                  QObject *parent = nullptr);
    ~UpdateManager() override;

    // Replaces the queue with these devices, in order, and starts the first.
    bool update(std::vector<Sensor::SPtr> sensors);
    // The image in the external flash changed.
    void setFirmwareVersion(const s_fw_info &header);
    void setMediator(UploadMediator *mediator) { m_pMediator = mediator; }
    // Abandons the queue and stops the panel's update.
    void stop();

    QVersionNumber desiredVersion() const { return m_desiredVersion; }
    // Devices waiting, the one being updated first.
    int queued() const { return int(m_sensors.size()); }

public slots:
    void onUpdateStatus(const s_FW_UPDATE_STATUS &status);
    void onFirmwareUpdateError(e_m_err code);
    void onRetryTimerTimeout();
    void waitSensorStatus();
    void checkSensorStatus();

signals:
    void updateStarted(unsigned int id);
    // Percent 0 to 100, or a result of ERR_CODE.
    void updateStatus(unsigned int id, unsigned int value);
    void resetSensor(unsigned int id);
    // id -1: no device is queued (an error of a panel image).
    void sensorErrorCode(int id, e_m_err code);
    void updateFinished();

private:
    void startUpdating();
    void updateEnding(Sensor *sensor);
    void message(const QString &text) const;
    void logInfo(const QString &text) const;
    void logError(const QString &text) const;
    // The queue's front moved on: pending checks and starts of the old
    // front do nothing.
    void frontChanged();

    std::list<Sensor::SPtr> m_sensors;
    QVersionNumber m_desiredVersion;
    unsigned m_ErrCode = ERR_UPDATE_FAILED;
    UploadMediator *m_pMediator = nullptr;
    int retryCount = 0;
    QPointer<Protocol> m_protocol;
    TimerSource *m_timers;
    UpdateFlag m_updateFlag;
    SourceTimer *retryTimer;
    // Raised whenever the front device changes or the queue is stopped.
    quint64 m_front = 0;
    // A version check of the front device is scheduled.
    bool m_checkPending = false;
};
