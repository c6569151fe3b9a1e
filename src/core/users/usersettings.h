#pragma once

#include "storable.h"
#include "userrecords.h"

#include <QObject>
#include <QString>

class PanelSession;

// One panel user: the 512-byte user record with typed access to its fields,
// its write to the panel and its object in the "Users" section of a
// configuration file.
class UserSettings : public QObject, public Storable
{
    Q_OBJECT
public:
    // An SMS password has this many digits.
    static constexpr int smsPasswordDigits = 5;
    // Output groups a user may control.
    static constexpr int outputGroupCount = 16;

    // With the panel session it belongs to (without one: a session of its
    // own).
    UserSettings(PanelSession *session, uchar id, const s_ExtMemDataUser &record, QObject *parent = nullptr);
    // A new user of the same session with a zero record that takes over the
    // other's id, names, password, phone, SMS password and four of its
    // option bits (full rights, Kavrel 3, DTMF, operator redirect).
    UserSettings(const UserSettings &other, QObject *parent = nullptr);

    void updateSettings(const s_ExtMemDataUser &record);
    void resetSettings();
    const s_ExtMemDataUser &record() const { return m_settings; }
    void setFromFile(bool fromFile) { m_isFromFile = fromFile; }
    bool isFromFile() const { return m_isFromFile; }

    uchar id() const { return m_id; }
    void setId(uchar id) { m_id = id; }
    // The two version bytes as one little-endian number; the setter stores
    // the low byte of v in both.
    int settingsVersion() const;
    void setSettingsVersion(int v);

    // The user's name, or "User #%1" with id + 1 while it is empty.
    QString name() const override;
    // Stores the name (at most 95 bytes); the room left, 0 when it was cut.
    int setName(const QString &name);
    QString login() const;
    int setLogin(const QString &login);
    QString password() const;
    int setPassword(const QString &password);
    // The password becomes the one byte c.
    void setPassword(char c);
    // The 64 password bytes as hexadecimal digits, empty without a password.
    QString password64() const;
    int setPassword64(const QString &hex);
    bool isHasPassword() const;
    // Empty without a phone number, "+digits" from 5 digits on.
    QString phone() const;
    bool setPhone(const QString &phone);
    QString smsPassword() const;
    bool setSmsPassword(const QString &password);
    bool hasSMSPassword() const;

    uint32_t controlledPartitions() const { return m_settings.user.partitions; }
    uint32_t userPartitionMask() const { return m_settings.user.partitions; }
    void setControlledPartitions(uint32_t partitions) { m_settings.user.partitions = partitions; }
    uint64_t allSettings() const { return m_settings.user.settings.allSettings; }
    void setAllSettings(uint64_t settings) { m_settings.user.settings.allSettings = settings; }
    // The option bits; each setter stores the lowest bit of its argument.
    bool isAdmin() const;
    void setAdmin(int on);
    bool canTakeOn() const;
    void setCanTakeOn(int on);
    bool canTakeOff() const;
    void setCanTakeOff(int on);
    bool dtmfPasswordRequired() const;
    void setDtmfPasswordRequired(int on);
    bool operatorMessageRedirect() const;
    void setOperatorMessRedirect(int on);
    bool isKavrel3() const;
    void setKavrel3(int on);
    bool allowRemoteControl() const;
    void setAllowRemoteControl(int on);
    bool extraNotificationsAllowed() const;
    void setAllowExtraNotifications(int on);

    // The output group (0 to 15) controlled by a call, 255 for none; other
    // values are not stored.
    int callControlGroup() const { return m_settings.user.settings.ControlOutGroupByCall; }
    void setCallControlGroup(int group);
    // Bit i: output group i is controlled by SMS and over the web.
    uint16_t smsControlGroups() const { return m_settings.user.settings.ControlOutGroupsBySms; }
    void setSmsControlGroups(uint16_t groups) { m_settings.user.settings.ControlOutGroupsBySms = groups; }

    // The row numbers (from 1) of the key model's keys this user owns, or
    // "No keys assigned".
    QString keys() const;
    // The numbers (from 1) of the enrolled keyfobs this user owns, or "No
    // keychains assigned"; empty without a partition model.
    QString keychains() const;

    // Writes the user to the panel (operation 121 with the from-file flag).
    void sendToDevice() override;
    // Asks the panel to delete the user (operation 152).
    void deleteUser();
    QJsonValue toJSON() const override;
    bool fromJSON(const QJsonValue &value, ConfigVersion version) override;

private:
    bool flag(unsigned bit) const;
    void setFlag(unsigned bit, int on);

    PanelSession *m_session;
    uchar m_id;
    s_ExtMemDataUser m_settings;
    bool m_isFromFile = false;
};
