#pragma once

#include "storable.h"

#include <QObject>

class PanelSession;

// The front-panel LEDs: the record the panel sends under operation 41,
// written back with operation 115; section "Leds" of configuration files.
class LedsSettings : public QObject, public Storable
{
    Q_OBJECT
public:
    // Made with the panel session it belongs to; without one it has a
    // session of its own (no panel, no viewing mode, edition isp0).
    explicit LedsSettings(PanelSession *session, QObject *parent = nullptr);

    void sendToDevice() override;
    bool fromJSON(const QJsonValue &value, ConfigVersion version) override;
    QJsonValue toJSON() const override;
    QString name() const override;

    // Asks the panel to restore its LED defaults; the record is kept.
    void resetSettings();

    const s_ExtMemDataLeds &record() const { return m_settings; }

    void enableLeds(bool enable);
    bool ledsEnabled() const;
    // LEDs 1 to 4; any other id reads LED_FUNC_DISABLE and changes nothing.
    void setLedMode(int id, e_led_func mode);
    e_led_func ledMode(int id) const;
    void setGlobalAlarmSensorsLedEnDis(e_GlobalSensorsLedEnDis mode) { m_settings.sett.GlobalAlarmSensorsLedEnDis = mode; }
    e_GlobalSensorsLedEnDis getGlobalAlarmSensorsLedEnDis() const { return m_settings.sett.GlobalAlarmSensorsLedEnDis; }
    void setGlobalFireSensorsLedEnDis(e_GlobalSensorsLedEnDis mode) { m_settings.sett.GlobalFireSensorsLedEnDis = mode; }
    e_GlobalSensorsLedEnDis getGlobalFireSensorsLedEnDis() const { return m_settings.sett.GlobalFireSensorsLedEnDis; }
    void setGlobalTechnologySensorsLedEnDis(e_GlobalSensorsLedEnDis mode)
    {
        m_settings.sett.GlobalTechnologySensorsLedEnDis = mode;
    }
    e_GlobalSensorsLedEnDis getGlobalTechnologySensorsLedEnDis() const
    {
        return m_settings.sett.GlobalTechnologySensorsLedEnDis;
    }

public slots:
    void settings(const s_ExtMemDataLeds &s);

signals:
    void readSettings();
    void settingsUpdated();

private:
    PanelSession *m_session;
    s_ExtMemDataLeds m_settings;
};
