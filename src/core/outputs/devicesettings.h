#pragma once

#include "storable.h"

#include <QObject>
#include <QString>

class PanelSession;

// The panel's general options: time source, NTP server, time zone and the
// repeated-event switches. The record the panel sends under operation 43,
// written back with operation 117; section "Device" of configuration files
// (the option bits; the time fields travel in the "DateTime" section).
class DeviceSettings : public QObject, public Storable
{
    Q_OBJECT
public:
    // Made with the panel session it belongs to; without one it has a
    // session of its own (no panel, no viewing mode, edition isp0).
    explicit DeviceSettings(PanelSession *session, QObject *parent = nullptr);

    void sendToDevice() override;
    QJsonValue toJSON() const override;
    bool fromJSON(const QJsonValue &value, ConfigVersion version) override;
    QString name() const override;

    // Asks the panel to restore its device defaults; the record is kept.
    void resetSettings();

    // The record itself, valid as long as the object lives.
    s_ExtMemDataDevice *getSettings() { return &m_settings; }
    const s_ExtMemDataDevice *getSettings() const { return &m_settings; }
    const s_ExtMemDataDevice &record() const { return m_settings; }

    // The panel's time zone: seconds east of UTC.
    int tzOffset() const { return m_settings.sett.tzOffset; }
    void setTzOffset(int sec) { m_settings.sett.tzOffset = sec; }

    bool lowPowerModeEnabled() const;
    void enableLowPowerMode(bool on);
    bool configurationWithClosedCaseAllowed() const;
    void allowConfigurationWithClosedCase(bool on);
    bool useNetworkTz() const;
    void setUseNetworkTz(bool on);
    bool useNetworkDST() const;
    void setUseNetworkDST(bool on);
    bool repeatTakeEvent() const;
    void setRepeatTakeEvent(bool on);
    bool repeatTakeEventForOutput() const;
    void setRepeatTakeEventForOutput(bool on);
    bool repeatAlarm() const;
    void setRepeatAlarm(bool on);
    bool repeatAlarmForPartition() const;
    void setRepeatAlarmForPartition(bool on);
    bool repeatFireAlarm() const;
    void setRepeatFireAlarm(bool on);
    bool repeatFireAlarmForPartition() const;
    void setRepeatFireAlarmForPartition(bool on);

    // Time source; a setter given false changes nothing.
    bool useNetworkTime() const { return m_settings.sett.timeSource == TimeSourceGsmNetwork; }
    void setUseNetworkTime(bool on);
    bool useNTPServer() const { return m_settings.sett.timeSource == TimeSourceNTPServer; }
    void setUseNTPServer(bool on);
    bool useManualTime() const { return m_settings.sett.timeSource == TimeSourceInternalRTC; }
    void setUseManualTime(bool on);

    // The NTP server name: UTF-8, at most 32 bytes.
    QString NTPServerAddress() const;

public slots:
    // A record from the panel replaces the object's record whole.
    void settings(const s_ExtMemDataDevice &s);
    // Keeps the first 32 UTF-8 bytes of the name. Invoked through a signal
    // connection it also writes the record to the panel at once.
    void setNTPServerAddress(const QString &address);

signals:
    void settingsUpdated();

private:
    PanelSession *m_session;
    s_ExtMemDataDevice m_settings;
};
