#pragma once

#include "outputrecords.h"
#include "sensorrecords.h"
#include "storable.h"

#include <QJsonValue>
#include <QObject>
#include <QSharedPointer>
#include <QString>
#include <QVersionNumber>

class PanelSession;

// One radio device enrolled in the panel: its slot number, the 512-byte
// settings record the panel stores for it (edited in place and written back
// whole) and the 104-byte live status the panel reports. The partition model
// creates it from the panel's full device record and owns it through SPtr;
// the wired loop (Loop) and the panel's local outputs (LocalOut) present
// themselves as devices too.
class Sensor : public QObject, public Storable
{
    Q_OBJECT
public:
    using SPtr = QSharedPointer<Sensor>;

    // A device made from the panel's full record (operation 17), with the
    // panel session it belongs to (without one: a session of its own). A
    // type code above 73 is taken as the test device type 12.
    Sensor(PanelSession *session, uint8_t id, const s_FullSensorData &full, QObject *parent = nullptr);
    ~Sensor() override;

    uint8_t id() const { return m_id; }
    // The protocol the device is written with (the session's by default).
    void setProtocol(Protocol *protocol) { m_protocol = protocol; }
    const s_SensorIntData &status() const { return m_status; }
    const s_ExtMemDataSensor &data() const { return m_data; }
    uint32_t serial() const { return m_status.SerialNumber; }

    // Device type code (0 to 73), the index into DeviceTypeNames.
    virtual int type() const;
    // "Invalid type" above 73, else the name of the type.
    virtual QString typeName() const;
    virtual bool bellMode() const;
    virtual void setBellMode(bool on);
    // The stored name, unescaped.
    QString name() const override;
    // "%1. %2": slot + 1, then the name or, when it is empty, the type name.
    virtual QString readableName() const;
    // Escapes the name, cuts it to 63 bytes of UTF-8 and stores it with its
    // CRC; nothing is sent.
    virtual bool setName(const QString &name);
    virtual e_ZoneType zoneType() const;
    virtual void setZoneType(e_ZoneType type);
    // Whether the device answers the panel's radio (the Lost bit is clear).
    virtual bool online() const;
    // Number of the partition the device belongs to (low byte).
    virtual uint8_t partition() const;
    // Stores the partition number and saves the device when it changes; in
    // viewing mode also asks the partition model to move the device
    // (moveRequested).
    virtual void moveToPartition(uchar partId);
    virtual bool enabled() const;
    virtual void enable(bool on);
    virtual e_z_event mainStatus() const;

    // Firmware version: of the live status while the device is online, else
    // of the stored record.
    QVersionNumber fwVersion() const;
    // Hardware version of the live status (0.0 before any status).
    QVersionNumber hwVersion() const;
    // "major.minor" with a two-digit minor: the live firmware version while
    // online and not 0, else the stored one.
    QString fwVersionString() const;
    // The live hardware version; the stored one while the live one is 0.0.
    QString hwVersionString() const;

    // The energy-saving mode from the settings record (1 = on), 255 for the
    // types that have none.
    uint8_t energySaveMode() const;

    // Writes the settings record to the panel (operation 110, slot as index).
    void sendToDevice() override;
    // The device object of the "Sensors" array of a configuration file.
    QJsonValue toJSON() const override;
    // Devices are read from files by the partition model: reads nothing.
    bool fromJSON(const QJsonValue &value, ConfigVersion version) override;

    // A new live status (operation 10) and settings record (operation 36).
    void updateStatus(const s_SensorIntData &status);
    void updateData(const s_ExtMemDataSensor &record);
    // Hands on an output tactic the panel sent for this device.
    void setTactic(const s_EventsOutMode &tactic);

    // Stores the escaped name in a 64-byte name field: whole characters within
    // maxBytes bytes of UTF-8, a zero byte, then 0xFF up to the end. Returns
    // the CRC-32 of the field.
    static uint32_t storeEscapedName(uint8_t (&field)[64], const QString &name, std::size_t maxBytes);
    // A backslash before every quotation mark and backslash, and back.
    static QString setBackslashes(const QString &text);
    static QString removeBackslashes(const QString &text);

signals:
    void statusUpdated();
    void dataUpdated();
    void tacticUpdated(const s_EventsOutMode &s);
    // In viewing mode: the device is to be shown in partition `partId`.
    void moveRequested(uchar partId);

protected:
    // For subclasses: no parent, slot 0, records zeroed.
    explicit Sensor(PanelSession *session);

    PanelSession *m_session;
    uint8_t m_id = 0;
    s_SensorIntData m_status;
    s_ExtMemDataSensor m_data;
};

Q_DECLARE_METATYPE(Sensor::SPtr)
