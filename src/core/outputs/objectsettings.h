#pragma once

#include "storable.h"

#include <QObject>
#include <QString>

class PanelSession;

// The protected object (site): its number and name, the entry, exit ("take")
// and auto-take delays and the arming rules. The record the panel sends under
// operation 42, written back with operation 116; section "Object" of
// configuration files.
//
// The take delay is shared with the panel session, which keeps its own copy:
// whenever the object's take delay changes (a record from the panel, a file, a
// setter) the session's copy is set to it when the two differ, except while a
// configuration file is viewed. The session announces its copy, and the
// object settings page saves the object on that announcement: so a record
// whose take delay differs from the session's copy is written back once.
//
// A record from the panel whose take delay is below the radio work interval
// while a radio device saves energy is raised to the interval and written to
// the panel at once (takeDelayRaised tells the page, which says so).
class ObjectSettings : public QObject, public Storable
{
    Q_OBJECT
public:
    // Made with the panel session it belongs to; without one it has a
    // session of its own (no panel, no viewing mode, edition isp0).
    explicit ObjectSettings(PanelSession *session, QObject *parent = nullptr);

    QString name() const override;
    QJsonValue toJSON() const override;
    void sendToDevice() override;
    // Asks the panel to restore its object defaults; the record is kept.
    // The page asks the user first.
    void resetSettings();
    bool fromJSON(const QJsonValue &value, ConfigVersion version) override;

    const s_ExtMemDataObject &record() const { return m_settings; }

    // The object's name. A name of more than 63 UTF-8 bytes is refused and
    // the stored one kept: the result is then 0; otherwise it is the room
    // left in the name field plus one (always above 0).
    int setName(const QString &name);
    QString nameSettings() const;

    void setNumber(int number) { m_settings.sett.Number = uint32_t(number); }
    int number() const { return int(m_settings.sett.Number); }
    void setAlarmDelay(uint16_t sec) { m_settings.sett.TimeForEnterSec = sec; }
    uint16_t alarmDelay() const { return m_settings.sett.TimeForEnterSec; }
    // Stores the exit delay and reports it with updateTakeDelay.
    void setTakeDelay(uint16_t sec);
    uint16_t takeDelay() const { return m_settings.sett.TimeForExitSec; }
    void setAutoTakeDelay(uint16_t sec) { m_settings.sett.TimeForAutoTake = sec; }
    uint16_t autoTakeDelay() const { return m_settings.sett.TimeForAutoTake; }

    // Arming rules; the setters take bit 0 of their value.
    bool alarmOnLostSensor() const;
    void setAlarmOnLostSensor(int on);
    bool takeWithLostSensors() const;
    void setTakeWithLostSensors(int on);
    bool takeWithAlarmSensors() const;
    void setTakeWithAlarmSensors(int on);
    bool takeWithFailedSensors() const;
    void setTakeWithFailedSensors(int on);
    bool forceTakeWithAlarmSensors() const;
    void setForceTakeWithAlarmSensors(int on);

public slots:
    // A record from the panel. One whose critical version is not 1 (a record
    // that failed its checksum arrives zero-filled) is dropped with a warning.
    void objectDataReceived(const s_ExtMemDataObject &record);
    // The lowest take delay the object settings page accepts; reported with
    // updateMinimumTakeDelay. The record is not touched.
    void setMinimumTakeDelay(quint16 sec);

signals:
    void settingsUpdated();
    void updateMinimumTakeDelay(int sec);
    void updateTakeDelay(int sec);
    // A record from the panel had its take delay raised to `sec` and was
    // written back.
    void takeDelayRaised(int sec);

private:
    PanelSession *m_session;
    void shareTakeDelay();

    s_ExtMemDataObject m_settings;
};
