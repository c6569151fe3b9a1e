#pragma once

#include "storable.h"

#include <QObject>

class PanelSession;

// The panel's built-in sounder: the record the panel sends under operation 40,
// written back with operation 114; section "Beeper" of configuration files.
class BeeperSettings : public QObject, public Storable
{
    Q_OBJECT
public:
    // Made with the panel session it belongs to; without one it has a
    // session of its own (no panel, no viewing mode, edition isp0).
    explicit BeeperSettings(PanelSession *session, QObject *parent = nullptr);

    bool fromJSON(const QJsonValue &value, ConfigVersion version) override;
    QJsonValue toJSON() const override;
    QString name() const override;
    void sendToDevice() override;

    // Asks the panel to restore its sounder defaults; the record is kept.
    void resetSettings();

    // The record as last received, read from a file or prepared to send.
    const s_ExtMemDataBeeper &record() const { return m_settings; }

    void setBeepTime(uint16_t sec) { m_settings.sett.AlarmEventTimeSec = sec; }
    uint16_t beepTime() const { return m_settings.sett.AlarmEventTimeSec; }
    void setAlarmVolume(uint16_t percents) { m_settings.sett.BeepAlarmVolume = percents; }
    uint16_t alarmVolume() const { return m_settings.sett.BeepAlarmVolume; }
    void setEventVolume(uint16_t percents) { m_settings.sett.BeepEventVolume = percents; }
    uint16_t eventVolume() const { return m_settings.sett.BeepEventVolume; }
    void setEvents(u_BeeperEvtFlags events) { m_settings.sett.EnabledEvents = events; }
    u_BeeperEvtFlags events() const { return m_settings.sett.EnabledEvents; }
    void enableBeeper(bool enable);
    bool beeperEnabled() const;

public slots:
    // A record from the panel replaces the object's record whole.
    void settings(const s_ExtMemDataBeeper &s);

signals:
    void readSettings();
    void settingsUpdated();

private:
    PanelSession *m_session;
    s_ExtMemDataBeeper m_settings;
};
