#pragma once

#include "partitionrecords.h"
#include "sensor.h"
#include "storable.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

class PanelSession;
class SourceTimer;
class TimerSource;

// One partition of the panel: its settings record, its live status and the
// devices shown in it. Index 0 holds the panel's executive devices, 1 to N-1
// are the ordinary partitions, N is the virtual "All Devices" partition and
// N+1 the virtual partition of the wired device network (N = maxPartitions).
// Created and fed by the partition model.
class Partition : public QObject, public Storable
{
    Q_OBJECT
public:
    enum IsConfigurable
    {
        No = 0,
        Yes = 1
    };
    enum Type
    {
        Real = 0,
        Virtual = 1
    };

    using SPtr = QSharedPointer<Partition>;

    // With the panel session it belongs to (without one: a session of its
    // own).
    Partition(PanelSession *session, unsigned id, IsConfigurable configurable, Type type,
              QObject *parent = nullptr);
    ~Partition() override;

    // Replaces the record. A record without a name gives an ordinary
    // partition its default name and number, written to the panel
    // m_id * 100 + 1000 ms later (not in viewing mode).
    void update(const s_ExtMemDataPartition &record);
    void updateStatus(const s_PartitionStatus &status);

    const s_ExtMemDataPartition &data() const { return m_data; }
    const s_PartitionStatus &partitionStatus() const { return m_status; }

    // The display name (also the Storable name): the stored name, or
    // "Partition # %1" (two digits) while it has none; "Executive devices",
    // "All Devices" or "Vantor devices" for the partitions the user does not
    // configure.
    QString name() const override;
    // Escapes, cuts to 62 bytes of UTF-8 and stores the name; false for a
    // partition that is not configurable.
    bool setName(const QString &name);
    // "Partition # %1" for partition id.
    static QString defaultName(unsigned id);

    bool autoTakeFromNotTake() const;
    void setAutoTakeFromNotTake(bool autoTake);
    bool autoTakeFromAlarm() const;
    void setAutoTakeFromAlarm(bool autoTake);
    bool takeDelayEnabled() const;
    void setTakeDelayEnabled(bool enabled);
    // The parent-partition mask; 0 when the stored mask is out of range.
    uint32_t parentPartitions() const;
    void setParentPartitions(uint32_t partitions);
    // The number shown to the user (0xFFFF reads as 0).
    unsigned number() const;
    void setNumber(unsigned number);

    unsigned id() const { return m_id; }
    IsConfigurable isConfigurable() const { return m_isConfigurable; }
    Type partitionType() const { return m_type; }
    bool isExecutiveDevices() const { return m_isConfigurable == No && m_type == Real; }
    bool configAllowed() const;

    // The fire state while one is active, otherwise the security state.
    e_p_event status() const;
    e_p_event securityStatus() const { return m_status.SecurityState; }
    e_p_event fireStatus() const { return m_status.FireAlarmState; }
    // The text of the shown state: the fire state while one is active; a
    // disarmed partition with a lost or failed device reads as a fault.
    QString status_s() const;
    QString securityStatus_s() const;
    QString fireStatus_s() const;
    // The text of a partition state; empty for P_EVENT_NONE.
    static QString stateText(e_p_event state);

    // Asks the panel to restore this partition's factory settings
    // (operation 2); the new record comes from the panel.
    void resetSettings();

    // Arms (true) or disarms the partition; a partition in alarm is disarmed.
    void setLocked(bool state);

    // Device list, insertion order, no duplicates.
    void addSensor(Sensor::SPtr device);
    Sensor::SPtr removeSensor(Sensor *sensor, bool silent = false);
    Sensor::SPtr removeSensor(const Sensor::SPtr &sensor, bool silent = false);
    void removeAll();
    QList<Sensor::SPtr> sensors() const { return m_devices; }
    int sensorCount() const { return m_devices.size(); }

    // Writes the record (operation 111, the partition index).
    void sendToDevice() override;
    // Viewing mode: partitions are kept in the partition model's section of
    // the file ("Partition"), which the model writes (through the session's
    // registry); false without one.
    bool writeConfigToFile() override;
    QJsonValue toJSON() const override;
    // Partitions are read from files by the partition model: reads nothing.
    bool fromJSON(const QJsonValue &json, ConfigVersion version) override;

    // The device types that have an energy-saving mode.
    static bool hasEnergySaveMode(int deviceType);

    // Timers of the default-name write (the system source by default).
    void setTimerSource(TimerSource *timers);

signals:
    void updated();
    void statusUpdated();
    void updateConfigData();
    void writePartitionData(const s_ExtMemDataPartition &record);
    void sensorAdded(Sensor::SPtr device);
    void sensorRemoved(Sensor::SPtr device);

private:
    // Whether an unnamed partition gets its default name written.
    bool defaultNameIsWritten() const;
    void applyDefaultName();
    unsigned maxPartitions() const;

    PanelSession *m_session;
    unsigned m_id;
    s_ExtMemDataPartition m_data;
    s_PartitionStatus m_status;
    QList<Sensor::SPtr> m_devices;
    IsConfigurable m_isConfigurable;
    Type m_type;
    TimerSource *m_timers;
    QPointer<SourceTimer> m_defaultNameTimer;
};
