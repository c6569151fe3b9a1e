#pragma once

#include "devicepartitions.h"
#include "localout.h"
#include "loop.h"
#include "partition.h"
#include "storable.h"

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QSharedPointer>
#include <QVector>
#include <array>

class PanelSession;
class TimerSource;

// The registry of the connected panel's partitions and devices (or of an open
// configuration file's): every partition, every enrolled radio device, the
// wired loop and the two local outputs. It takes every partition, device, loop
// and output record the protocol delivers, creates the device objects and
// keeps each device in the partition its record names. It is also the
// settings object behind the configuration file section "Partition", and
// what the devices of its session ask about partitions (DevicePartitions).
class PartitionModel : public QObject, public Storable, public DevicePartitions
{
    Q_OBJECT
public:
    // The protocol, the limits and viewing mode come from the panel session
    // (without one: a session of its own, edition isp0).
    explicit PartitionModel(PanelSession *session, QObject *parent = nullptr);
    ~PartitionModel() override;

    // "Partition".
    QString name() const override;
    // Partitions and devices are sent one by one: does nothing.
    void sendToDevice() override;
    // The section: "Partition", "Sensors" and, when they exist, "Loop" and
    // "Output".
    QJsonValue toJSON() const override;
    // V102: the nested 1.02 section; otherwise the top-level "Partition"
    // array. A section with a fault (partitionsFault) is refused whole:
    // false, nothing changed, nothing sent.
    bool fromJSON(const QJsonValue &json, ConfigVersion version) override;
    // Viewing mode: the members of the section go into the open file as the
    // top-level "Partition", "Sensors", "Loop" and "Output" values it holds
    // them under; the file is written.
    bool writeConfigToFile() override;

    // What a device asks of the registry that lists it.
    PartitionFacts partitionFacts(uint8_t number) const override;
    QMetaObject::Connection watchPartitionStatus(uint8_t number, QObject *receiver,
                                                 std::function<void()> changed) override;
    void enableTakeDelay(uint8_t number) override;
    const Sensor *device(uint8_t slot) const override;
    bool saveDevicesToFile() override { return writeConfigToFile(); }
    void relistDevice(Sensor *device, uint8_t number) override;

    // Lookups.
    Partition::SPtr partition(uint8_t id) const;
    unsigned partitionSize() const { return m_partition_sz; }
    Partition::SPtr allDevicesPartition() const { return m_allDevicesPartition; }
    Partition::SPtr vantorPartition() const { return m_vantorPartition; }
    QVector<Partition::SPtr> getPartitions() const { return m_partitions; }
    QStringList getPartitionNameList(bool in_rele_free) const;
    // The device in that slot; at or above maxRadioDevices() the loop.
    Sensor::SPtr sensor(uint8_t id) const;
    Sensor::SPtr sensorBySerial(uint32_t serial) const;
    QList<Sensor::SPtr> getSensorList() const { return m_sensors; }
    int getSensorCount() const;
    QSharedPointer<Loop> getLoop() const { return m_loop; }
    QSharedPointer<LocalOut> getLocalOuts(uint16_t id) const;

    // Changes.
    void addSensor(Sensor::SPtr sensor);
    void moveSensor(uint8_t index, Sensor::SPtr sensor);
    // A device of the registry, by its object (what a device's
    // moveRequested asks for); others are left alone.
    void moveSensor(uint8_t index, Sensor *sensor);

    // Configuration files of the 2.00 generation; each refuses a value with a
    // fault whole (false, nothing changed).
    bool sensorsFromJSON(const QJsonValue &json);
    bool loopFromJSON(const QJsonValue &json);
    bool outputFromJSON(const QJsonValue &json);
    // Whether a device of a "Sensors" array has energy saving switched on.
    bool hasEnergySaveMode(const QJsonValue &json) const;

    // Checks of a file's partitions and devices against this model's panel,
    // made before a reader changes anything: the first fault as "member
    // path: what is wrong", empty when the value can be read whole. Slots of
    // partitions, devices and local outputs must exist and be taken once,
    // devices need their serial number (each once), names fit their fields.
    // The readers refuse a value with a fault and change nothing.
    // V200: the top-level "Partition" array; V102: the section object with
    // its partitions, devices, loop and local outputs.
    QString partitionsFault(const QJsonValue &json, ConfigVersion version) const;
    // The top-level arrays of a 2.00 file.
    QString sensorsFault(const QJsonValue &json) const;
    QString loopFault(const QJsonValue &json) const;
    QString outputsFault(const QJsonValue &json) const;
    // The partitions section: partitionsFault.
    QString panelFault(const QJsonValue &json, ConfigVersion version) const override;
    // A file's radio devices (2.00: the "Sensors" array; 1.02: the section)
    // written into this panel: the first whose type the device type table
    // does not know, or differs from the type of the device the panel holds
    // under that serial number (its settings would be laid out for another
    // family), naming the device; empty when there is none.
    QString deviceTypesFault(const QJsonValue &json, ConfigVersion version) const;
    // Why the last reader refused its value; empty when it read it.
    QString fileFault() const { return m_fileFault; }
    // The radio devices of the model that a file's devices (2.00: the
    // "Sensors" array; 1.02: the section) do not hold by serial number: what
    // reading them deletes from the panel.
    QList<Sensor::SPtr> devicesMissingFrom(const QJsonValue &json, ConfigVersion version) const;

    // Timers of the partitions' default-name writes (system source by default).
    void setTimerSource(TimerSource *timers);

public slots:
    // Panel records.
    void setPartitionData(unsigned short id, const s_ExtMemDataPartition &record);
    void setPartitionStatus(unsigned short id, const s_PartitionStatus &status);
    void setSensorData(unsigned short id, const s_ExtMemDataSensor &record);
    void setFullSensorData(unsigned short id, const s_FullSensorData &record);
    void setSensorStatus(unsigned short id, const s_SensorIntData &status);
    void setFullLoopData(const s_FullLoopData &record);
    void setLoopData(const s_ExtMemDataLoop &record);
    void setLoopStatus(const s_LoopStatus_GSM &status);
    void setOutData(unsigned short id, const s_ExtMemDataOutput &record);
    void setOutTactic(unsigned short id, const s_EventsOutMode &tactic);
    void setOutStatus(unsigned short id, const s_OutputStatus &status);
    void setFullVantorDevData(const s_FullVantorDevData &record);
    // Takes the device out of every partition and of the registry.
    void removeSensor(Sensor::SPtr sensor);
    void onSensorDeletedExternally(unsigned short id);
    // The device was reset (after a firmware update): it leaves every
    // partition, its full record is read again, and the device lists drop
    // their selection.
    void onResetSensor(unsigned int id);
    void onDisconnect();

    // Readers of one device object (2.00 and 1.02 files).
    void parseSensorJsonObj(const QJsonObject &json);
    void parseJsonObjV102(const QJsonObject &json);
    void parseCommonSettings(int bType, s_SensorCommonSettings *commonSettings, const QJsonObject &json);
    // The private settings of a device of type bType from its "sensor" object.
    void parsePrivateSettings(int bType, u_RFDevPrivateSettings *privateSettings, const QJsonObject &json,
                              uint16_t fwVer);
    s_OutputModeSett outputSett(const QJsonObject &json) const;

signals:
    // A device (radio device, loop or local output) was made and taken in.
    void deviceAdopted(Sensor *device);
    void newSensorConnected(Sensor::SPtr sensor);
    void sensorRemoved(Sensor::SPtr sensor);
    void sensorCountUpdate();
    void sensorWithEnergySaveFound();
    void sensorGotInTouch(Sensor::SPtr sensor);
    void sensorLost(Sensor::SPtr sensor);
    void selectionReset();
    void updatePartitionData();
    void updateControlPartitions(unsigned id, uint32_t mask);

private:
    void build();
    // Takes a device it made into its care: the device asks it to move it.
    void adopt(Sensor *device);
    bool checkID(unsigned id) const { return id < m_partition_sz; }
    // Partition slot of a file: 17 stands for partition 0.
    void setDataPartitionForIsp(const s_ExtMemDataPartition &record, unsigned id);
    void setDataPartition(unsigned index, const s_ExtMemDataPartition &record);
    void deleteListedSensors();
    // Takes the device in slot id out of every partition and the registry.
    void removeEverywhere(uint8_t id);
    void saveSensors(bool deferExecutives);
    QSharedPointer<LocalOut> localOutFor(unsigned short id);
    // Keeps a reader's fault (logged); true when there is none.
    bool acceptFile(const QString &fault);

    PanelSession *m_session;
    // The session it answers the devices of, while that session lives.
    QPointer<PanelSession> m_registeredWith;
    QVector<Partition::SPtr> m_partitions;
    Partition::SPtr m_allDevicesPartition;
    Partition::SPtr m_vantorPartition;
    QList<Sensor::SPtr> m_sensors;
    QList<Sensor::SPtr> m_sensorsExecutablesAndBrova;
    QSharedPointer<Loop> m_loop;
    std::array<QSharedPointer<LocalOut>, 2> m_localOut;
    // Slots whose deletion a file load asked for, with the number of
    // confirmations still to come.
    QHash<uint8_t, int> m_pendingDeletions;
    QString m_fileFault;
    unsigned m_partition_sz = 0;
    unsigned m_maxRadioDevices = 0;
    TimerSource *m_timers = nullptr;
};
