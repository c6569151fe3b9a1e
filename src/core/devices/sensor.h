#pragma once

#include "devicepartitions.h"
#include "outputrecords.h"
#include "sensorrecords.h"
#include "storable.h"

#include <QColor>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QSharedPointer>
#include <QString>
#include <QVector>
#include <QVersionNumber>

#include <array>

class PanelSession;

// One radio device enrolled in the panel: its slot number, the 512-byte
// settings record the panel stores for it (edited in place and written back
// whole) and the 104-byte live status the panel reports, with the texts,
// power and alarm states and highlight flags read from them. The partition
// model creates it from the panel's full device record and owns it through
// SPtr; the wired loop (Loop) and the panel's local outputs (LocalOut)
// present themselves as devices too.
//
// Creating a device sends nothing and asks nothing; setters change only the
// held record, and the record reaches the panel (or, in viewing mode, the
// open configuration file) when the caller saves it.
class Sensor : public QObject, public Storable
{
    Q_OBJECT
public:
    using SPtr = QSharedPointer<Sensor>;

    enum class ReservePowerState
    {
        FAIL = 0,
        OK = 1,
        NOT_SUPPORTED = -1,
    };
    Q_ENUM(ReservePowerState)
    enum class MainPowerState
    {
        FAIL = 0,
        OK = 1,
        ABSENCE = 2,
    };
    Q_ENUM(MainPowerState)
    // Armed state of the device's partition, as the property tree shows it.
    enum PartitionState
    {
        NotTaken = 0,
        TakeOn = 1,
    };
    Q_ENUM(PartitionState)

    // The refreshes of the device's property tree that a new live status or
    // settings record asks for; the tree follows propertyRefresh().
    enum class PropertyRefresh
    {
        Bell,
        Hekto,
        Kalvo,
        Smerka,
        Varok,
        Keychain,       // a new settings record of a keyfob
        KeychainStatus, // a new live status of a keyfob
        Temvo,
        Tiska,
        ShiftAccelerometer,
        ShiftIsp1Accelerometer,
        Lumox,
        RuvanCO,
        RuvanTemperature,
        RuvanHumidity,
        Feskel,
        Brova,
    };
    Q_ENUM(PropertyRefresh)

    // Highlight flags of the device list, raised by the colours of the
    // property tree's rows.
    struct ColorSet
    {
        bool red_is_set = false;
        bool yellow_is_set = false;
        bool gray_is_set = false;
    };
    // The highlight colours of property rows; a normal row is transparent.
    struct s_ColorSettings
    {
        static const QColor red;
        static const QColor yellow;
        static const QColor gray;
        static const QColor blue;
    };

    // For every device type (row), the zone types (column, e_ZoneType 0 to 6)
    // it may take.
    static const std::array<std::array<bool, ZoneTypeSize>, RFDEV_TYPE_COUNT> AllowedZoneType;
    // The device types that can relay other devices, in the order offered.
    static const QList<int> retranslatorList;

    // A device made from the panel's full record (operation 17), with the
    // panel session it belongs to (without one: a session of its own). A
    // type code above 73 is taken as the test device type 12.
    Sensor(PanelSession *session, uint8_t id, const s_FullSensorData &full, QObject *parent = nullptr);
    ~Sensor() override;

    // --- Records and identity ---
    uint8_t id() const { return m_id; }
    // The panel session the device belongs to.
    PanelSession *session() const { return m_session; }
    // The protocol the device is written with (the session's by default).
    void setProtocol(Protocol *protocol) { m_protocol = protocol; }
    const s_SensorIntData &status() const { return m_status; }
    const s_ExtMemDataSensor &data() const { return m_data; }
    // The held settings record, for a change in place: nothing is sent until
    // the caller saves the device.
    s_ExtMemDataSensor &editableData() { return m_data; }
    s_SensorIntData getSensIntData() const { return m_status; }
    u_RFDevPrivateSettings privateSettings() const { return m_data.sett.PrivateSettings; }
    s_SensorCommonSettings commonSettings() const { return m_data.sett.Common; }
    // Replaces the 192 bytes of private settings; nothing is sent.
    void setPrivateSettings(const u_RFDevPrivateSettings &settings);
    uint32_t serial() const { return m_status.SerialNumber; }
    // Ten decimal digits with leading zeros.
    QString serial_s() const;
    uint32_t getRetransWay() const { return m_status.retransWay; }

    // --- Virtual operations (the loop and the local outputs answer their own) ---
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
    // Stores the name escaped, within 63 bytes of UTF-8, with its CRC;
    // nothing is sent.
    virtual bool setName(const QString &name);
    virtual e_ZoneType zoneType() const;
    virtual void setZoneType(e_ZoneType type);
    // Whether the device's partition refuses configuration (never in viewing
    // mode or without a partition model).
    virtual bool lockedPartition() const;
    // Whether the device answers the panel's radio (the Lost bit is clear).
    virtual bool online() const;
    // Number of the partition the device belongs to (low byte).
    virtual uint8_t partition() const;
    // When the number changes: asks about energy saving where needed (about
    // the partition the device goes to), stores the number and saves the
    // device. In viewing mode also asks the partition model to move the
    // device (moveRequested).
    virtual void moveToPartition(uchar partId);
    virtual bool enabled() const;
    virtual void enable(bool on);
    virtual bool alarm() const;
    virtual bool fail() const;
    virtual bool fire() const;
    virtual bool fire2() const;
    virtual bool caseOpen() const;
    virtual bool waterLeakage() const;
    // Serial number, versions and main status, for the device's icon.
    virtual QString iconText() const;
    virtual e_z_event mainStatus() const;
    virtual QString mainStatus_s() const;

    // Writes the settings record to the panel (operation 110, slot as index).
    void sendToDevice() override;
    // The device object of the "Sensors" array of a configuration file.
    QJsonValue toJSON() const override;
    // Devices are read from files by the partition model: reads nothing.
    bool fromJSON(const QJsonValue &value, ConfigVersion version) override;
    // In viewing mode a device is saved with the partition model's sections.
    bool writeConfigToFile() override;
    // In viewing mode a write of the device goes into the viewed file (never
    // to a panel): true when it went there.
    bool savedToViewedFile();

    // --- Texts and states ---
    // "%1. %2\nСтатус: %3": slot (not + 1), name or type name, main status.
    QString toString() const;
    int8_t rssi() const;
    QString rssi_s() const;
    uint16_t mainVoltage() const { return m_status.SupplyMainVoltage; }
    QString mainVoltage_s() const;
    MainPowerState mainPowerState() const;
    ReservePowerState reservePowerState() const;
    QString reservePowerState_s() const;
    // Live while online (and, for the text, not 0.0), else the stored one.
    QVersionNumber fwVersion() const;
    QVersionNumber hwVersion() const;
    QString fwVersionString() const;
    QString hwVersionString() const;
    e_PT_IND ledMode() const { return m_data.sett.Common.LedMode; }
    void setLedMode(e_PT_IND mode) { m_data.sett.Common.LedMode = mode; }
    // The energy-saving mode from the settings record (1 = on), 255 for the
    // types that have none.
    uint8_t energySaveMode() const;
    // The contact detector's external loop is broken.
    bool Kalvo_break_cable_state() const;
    // Position of the last element of `list` equal to `value`; 0 when none is.
    static int returnEnumPropIndex(const QVector<int> &list, const int &value);

    // --- Highlight flags ---
    void setSensorColor(const QColor &color);
    ColorSet getSensorColorSet() const { return mColorSet; }

    // --- Partition ---
    // TakeOn while the device's partition is armed.
    PartitionState partitionState() const { return m_partitionState; }
    // Asks whether energy saving may be switched on and turns on (and
    // raises) the take delay of the device's partition when the answer is
    // yes.
    bool confirmEnergySavingMode();

    // --- Valve controller ---
    // Opens or closes one valve (operation 217): closes a valve reported open
    // (or failed while closing), opens any other. Nothing in viewing mode.
    void sendBrovaValveControlCmd(int num, int valveState);
    // Store into the valve controller's settings; nothing is sent.
    void setBrovaUsedFoltoSensors(const sensors_t &sensors);
    void setBrovaValvesServiceTime(const s_Quella_Brova_date &serviceTime);

    // --- Records from the panel ---
    void updateStatus(const s_SensorIntData &status);
    void updateData(const s_ExtMemDataSensor &record);
    // Hands on an output tactic the panel sent for this device.
    void setTactic(const s_EventsOutMode &tactic);

    // --- Configuration files ---
    // The "sensor" object of the device object.
    QJsonObject privateSettingsObject() const;
    // The set point of an output program regulated by a climate meter: the
    // meter's own set point when the program names a type-31 meter.
    int intRef(uint16_t sensorAddr, const s_OutputModeSett &program) const;

    // --- Names ---
    // Stores a device name in a 64-byte name field: the text cut at a
    // character boundary so that its escaped UTF-8 form fits 63 bytes, then
    // escaped, a zero byte and 0xFF up to the end. Returns the field's CRC-32.
    static uint32_t storeDeviceName(uint8_t (&field)[64], const QString &name);
    // Stores the escaped name in a 64-byte name field: whole characters within
    // maxBytes bytes of UTF-8, a zero byte, then 0xFF up to the end. Returns
    // the CRC-32 of the field.
    static uint32_t storeEscapedName(uint8_t (&field)[64], const QString &name, std::size_t maxBytes);
    // A backslash before every quotation mark and backslash, and back.
    static QString setBackslashes(const QString &text);
    static QString removeBackslashes(const QString &text);
    // The text of a zone event code (e_z_event): the description table's for
    // codes 1 to 43, "Unknown" for any other.
    static QString eventDescription(unsigned code);

    // The refreshes a new live status and a new settings record ask for.
    static QVector<PropertyRefresh> statusRefreshes(int type);
    static QVector<PropertyRefresh> dataRefreshes(int type);

public slots:
    // Applies the armed state of the device's partition and emits
    // statusUpdated. A device whose partition does not exist follows the
    // last partition (and the log says so); its record keeps its number and
    // nothing is sent or asked.
    void partitionStatusChange();

signals:
    // A command row of the valve controller asks to enable or disable the
    // command row tagged propTag.
    void updateState(bool state, QString propTag);
    void statusUpdated();
    void dataUpdated();
    void tacticUpdated(const s_EventsOutMode &s);
    // The property tree changed shape.
    void reloadProperties();
    // New limits of a threshold property.
    void rangesUpdated(double minThreshold, double maxThreshold, QString tag);
    // A command row gets a new button text.
    void buttonTextUpdate(const QString &tag, const QString &text);
    // A new record asks the property tree for one of its refreshes; emitted
    // before statusUpdated or dataUpdated.
    void propertyRefresh(Sensor::PropertyRefresh refresh);
    // In viewing mode: the device is to be shown in partition `partId`.
    void moveRequested(uchar partId);

protected:
    // For subclasses: no parent, slot 0, records zeroed.
    explicit Sensor(PanelSession *session);

    // What the registry that lists the device knows of partition `number`;
    // a partition that does not exist is taken as the last one (and the log
    // says so). Nothing exists without a registry.
    // `number` becomes the number of the partition taken.
    DevicePartitions::PartitionFacts partitionOrLast(uint8_t &number, const char *purpose) const;
    // The last partition of the panel's edition.
    uint8_t lastPartition() const;

    PanelSession *m_session;
    uint8_t m_id = 0;
    s_SensorIntData m_status;
    s_ExtMemDataSensor m_data;

private:
    void watchPartition();
    // The energy-saving question about the take delay of that partition.
    bool confirmEnergySavingMode(uint8_t partitionNumber);
    // Switches the energy-saving mode off in the held record.
    void clearEnergySaveMode();

    ColorSet mColorSet;
    PartitionState m_partitionState = NotTaken;
    QMetaObject::Connection m_partitionWatch;
    int m_watchedPartition = -1;
    mutable int m_reportedMissingPartition = -1;
};

Q_DECLARE_METATYPE(Sensor::SPtr)
