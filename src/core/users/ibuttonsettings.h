#pragma once

#include "ibuttonrecords.h"
#include "storable.h"

#include <QObject>
#include <QString>
#include <QStringList>

class PanelSession;

// One iButton key: its 256-byte record with typed access, the checks of a
// record received from the panel and the key's object in the "iButton"
// section of a configuration file. The key model routes its writes.
class IButtonSettings : public QObject, public Storable
{
    Q_OBJECT
public:
    // With the panel session it belongs to (without one: a session of its
    // own).
    IButtonSettings(PanelSession *session, uint8_t id, QObject *parent = nullptr);

    uint8_t id() const { return m_id; }
    const s_ExtMemDataIButton &record() const { return m_settings; }

    // The identifier: up to 12 characters of id_hex_ascii, Latin-1.
    QString hexId() const;
    void setHexId(const QString &hex);
    uint32_t controlPartitions() const { return m_settings.sett.control_p_mask; }
    void setPartitions(uint32_t mask) { m_settings.sett.control_p_mask = mask; }
    e_KeyAccessLaw accessLaw() const { return m_settings.sett.AccessLaw; }
    void setPermissions(e_KeyAccessLaw law) { m_settings.sett.AccessLaw = law; }
    uint8_t userID() const { return m_settings.sett.UserID; }
    void setUserId(uint8_t id) { m_settings.sett.UserID = id; }

    // Accessible names of the key's table cells, one per column; "item"
    // for a column without one.
    QString accessibleName(int column) const;
    void appendAccessibleName(const QString &name);

    // What a key may hold: an identifier of 1 to 12 hexadecimal digits that
    // are not all zeros, partitions 1 to maxPartitions - 1 only, and an
    // access law from "Not set" to "COP".
    static bool isValidHexId(const QString &hex);
    static bool isValidPartitionMask(uint32_t mask, unsigned maxPartitions);
    static bool isValidAccessLaw(unsigned law);

    // "iButton", the section of the whole key list.
    QString name() const override;
    // Seals the record and emits writeSettings (the model sends it, op 113).
    void sendToDevice() override;
    QJsonValue toJSON() const override;
    bool fromJSON(const QJsonValue &value, ConfigVersion version) override;

public slots:
    // A record from the panel whose CRC was tested: a partition mask above
    // 2 to the power of the partition count and an access law outside the
    // known ones are replaced.
    void setSettings(const s_ExtMemDataIButton &record);

signals:
    void writeSettings(uint8_t id, s_ExtMemDataIButton record);
    void settingsUpdated(uint8_t id);

private:
    uint8_t m_id;
    unsigned int m_partition_sz;
    s_ExtMemDataIButton m_settings;
    QStringList m_accessibleNameList;
};
