#pragma once

#include "storable.h"

#include <QDateTime>
#include <QObject>
#include <QString>

#include <cstddef>

class PanelSession;

// The panel clock (UTC) and the time part of the configuration: the time
// source, NTP server, time zone and network time flags, which live in the
// device record that DeviceSettings holds. Section "DateTime" of
// configuration files; the clock is written with operation 100.
//
// The object has no record of its own and no connection to the protocol: the
// coordinator forwards the clock the panel sends to updateDateTime.
class DateTimeSettings : public QObject, public Storable
{
    Q_OBJECT
public:
    // Made with the panel session it belongs to; without one it has a
    // session of its own (no panel, no viewing mode, edition isp0).
    explicit DateTimeSettings(PanelSession *session, QObject *parent = nullptr);

    // Writes the clock (m_dateTime) to the panel. A date-time that is not
    // valid or whose UTC year is outside 2000 to 2099 is not sent.
    void sendToDevice() override;
    // Empty without a device record.
    QJsonValue toJSON() const override;
    // False, changing nothing, without a writable device record.
    bool fromJSON(const QJsonValue &value, ConfigVersion version) override;
    QString name() const override;

    // Asks the panel to restore its date and time defaults.
    void resetSettings();
    // Seals the device record in place as every record sent (reserved bytes
    // and end zero, version 1/1, CRC-32) and writes it to the panel.
    void saveDeviceSettings();

    // The device record used for local times and the time fields; not owned.
    // Only a writable record lets fromJSON change it.
    void setDeviceSettings(s_ExtMemDataDevice *settings);
    void setDeviceSettings(const s_ExtMemDataDevice *settings);
    void setDeviceSettings(std::nullptr_t);

    // The panel clock in UTC: as last received, or as set for writing.
    QDateTime dateTime() const { return m_dateTime; }
    void setDateTime(const QDateTime &dateTime) { m_dateTime = dateTime; }
    QDate date() const { return m_dateTime.date(); }
    QTime time() const { return m_dateTime.time(); }

    // The date and time words last received from the panel (0 at first); the
    // coordinator compares them before calling updateDateTime. Read only for
    // everyone else.
    uint32_t date32 = 0;
    uint32_t time32 = 0;

public slots:
    // The panel clock (BCD, UTC). When both words equal the stored ones
    // nothing happens. Otherwise both are stored; when they decode to a valid
    // date and time, that becomes the clock and dateTimeUpdated is emitted; a
    // word that does not decode leaves the clock as it was and emits nothing.
    void updateDateTime(const u_DateSTM32F4xx &date, const u_TimeSTM32F4xx &time);

signals:
    void dateTimeUpdated();
    void updateNtpServer(QString address);

private:
    PanelSession *m_session;
    QDateTime m_dateTime;
    const s_ExtMemDataDevice *m_settings = nullptr;
    s_ExtMemDataDevice *m_writableSettings = nullptr;
};
