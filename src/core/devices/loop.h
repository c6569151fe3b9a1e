#pragma once

#include "looprecords.h"
#include "sensor.h"

// The panel's own wired zone input, shown among the devices of its partition.
// It keeps the loop's 256-byte settings record and 24-byte status in place of
// a radio device's records; its slot number is maxRadioDevices() + 1.
class Loop : public Sensor
{
    Q_OBJECT
public:
    Loop(PanelSession *session, const s_FullLoopData &full, QObject *parent = nullptr);

    // Number shown before the loop's name.
    static constexpr int listNumber = 126;
    // The loop's "id" in configuration files.
    static constexpr int fileId = 125;

    int type() const override { return RFDEV_KESTRIN_GSM_LOOP; }
    QString typeName() const override;
    bool bellMode() const override;
    void setBellMode(bool on) override;
    QString name() const override;
    QString readableName() const override;
    // Refuses (false) a name longer than 63 bytes of UTF-8; nothing is sent.
    bool setName(const QString &name) override;
    e_ZoneType zoneType() const override;
    void setZoneType(e_ZoneType type) override;
    bool online() const override { return true; }
    uint8_t partition() const override;
    void moveToPartition(uchar partId) override;
    bool enabled() const override;
    void enable(bool on) override;
    e_z_event mainStatus() const override;
    // The state's text, without the special texts of radio devices.
    QString mainStatus_s() const override;
    QString iconText() const override;
    bool alarm() const override;
    // Ohms.
    float resistance() const;
    // "∞" above 50000 ohms, "0 kOhm" below 1 ohm, else kilo-ohms with two
    // decimals.
    QString resistance_s() const;

    bool setFullData(const s_FullLoopData &full);
    bool updateLoopStatus(const s_LoopStatus &status);
    bool updateLoopData(const s_ExtMemDataLoop &record);

    const s_ExtMemDataLoop &loopData() const { return m_loopData; }
    const s_LoopStatus &loopStatus() const { return m_loopStatus; }

    // Writes the loop record (operation 119) as it is held, with its CRC-32
    // renewed.
    void sendToDevice() override;
    // A one-element array holding the loop's object.
    QJsonValue toJSON() const override;
    // V102: the loop object; otherwise the one-element array of toJSON().
    bool fromJSON(const QJsonValue &value, ConfigVersion version) override;

private:
    s_ExtMemDataLoop m_loopData;
    s_LoopStatus m_loopStatus;
};
