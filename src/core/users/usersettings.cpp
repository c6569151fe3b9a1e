/*
 * Translates between the fixed-size binary record of one panel user and the Qt strings, numbers
 * and JSON the rest of the program works with. Setters change memory only; the panel sees the
 * result when sendToDevice() hands the whole record to the protocol object. Reading a
 * configuration file clears the record, refills it through the same setters and leaves the sending
 * to the caller. Keys and keyfobs are not part of the record: their texts are gathered from the
 * session's other models on each call, matched by user id.
 */
#include "usersettings.h"

#include "ibuttonmodel.h"
#include "jsonread.h"
#include "logger.h"
#include "panelsession.h"
#include "partitionmodel.h"
#include "protocol.h"
#include "recordfields.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QVector>

#include <algorithm>
#include <cmath>

namespace {

// Clamps instead of casting blindly, because converting a double outside the target's range is
// undefined in C++. Thus -5 gives 0, 3.7 gives 3 and 1e30 gives the largest 64-bit value.
uint64_t toUnsigned64(double value)
{
    // The negated comparison also catches NaN, which fails every ordered comparison. Infinity ends
    // here as 0 and never reaches the upper clamp.
    if (!(value >= 0.0) || !std::isfinite(value))
        return 0;
    // This is 2^64, the first value that no longer fits; the largest uint64_t itself has no exact
    // double.
    if (value >= 18446744073709551616.0)
        return ~uint64_t(0);
    return uint64_t(value);
}

} // namespace

// The record is copied as given except for its version bytes, which are both forced to 1 whatever
// the caller passed.
UserSettings::UserSettings(PanelSession *session, uchar id, const s_ExtMemDataUser &record, QObject *parent)
    : QObject(parent), Storable(*PanelSession::ensure(session, this)), m_session(session), m_id(id),
      m_settings(record)
{
    m_settings.settingsVersion.compatible = 1;
    m_settings.settingsVersion.critical = 1;
}

// Partitions, the arming and disarming rights, remote control, extra notifications, the output
// groups and the from-file mark are not taken over. The version must be set after resetSettings(),
// which wipes the bytes the delegated constructor has just filled.
UserSettings::UserSettings(const UserSettings &other, QObject *parent)
    : UserSettings(other.m_session, other.m_id, s_ExtMemDataUser{}, parent)
{
    resetSettings();
    setSettingsVersion(1);
    setAdmin(other.isAdmin());
    setKavrel3(other.isKavrel3());
    setDtmfPasswordRequired(other.dtmfPasswordRequired());
    setOperatorMessRedirect(other.operatorMessageRedirect());
    setLogin(other.login());
    // Takes the stored text rather than name(), so that the placeholder of an unnamed user does
    // not become a real name in the copy.
    setName(records::fixedText(other.m_settings.user.userName));
    // Copied as raw bytes because setPassword64() can store binary data, which a trip through
    // QString could alter.
    std::memcpy(m_settings.user.userPassword, other.m_settings.user.userPassword,
                sizeof m_settings.user.userPassword);
    m_settings.user.phoneNumber = other.m_settings.user.phoneNumber;
    m_settings.user.userPhonePassword = other.m_settings.user.userPhonePassword;
}

// With both bytes at 1 the result is 1 | 1 << 8 = 257. Passing 257 to setSettingsVersion() stores
// its low byte, 1, in both again, so the pair survives only while the two bytes are equal.
int UserSettings::settingsVersion() const
{
    return int(m_settings.settingsVersion.compatible) | int(m_settings.settingsVersion.critical) << 8;
}

void UserSettings::setSettingsVersion(int v)
{
    m_settings.settingsVersion.compatible = uint8_t(v);
    m_settings.settingsVersion.critical = uint8_t(v);
}

// Replaces the version bytes too, unlike the constructor, and leaves the id and the from-file mark
// alone.
void UserSettings::updateSettings(const s_ExtMemDataUser &record)
{
    m_settings = record;
}

// The id and the from-file mark live outside the record and survive. A zeroed record names call
// control group 0, not "none", which is 255.
void UserSettings::resetSettings()
{
    std::memset(&m_settings, 0, sizeof m_settings);
}

// The id is widened before the addition, so id 255 gives "User #256" and does not wrap.
QString UserSettings::name() const
{
    const QString text = records::fixedText(m_settings.user.userName);
    return text.isEmpty() ? tr("User #%1").arg(int(m_id) + 1) : text;
}

// The length is taken from the uncut text in UTF-8 bytes, so a Cyrillic letter counts as two. 10
// bytes return 85, 94 and 95 both return 1, and 96 or more return 0, which therefore always means
// that the name was too long.
int UserSettings::setName(const QString &name)
{
    const int n = name.toUtf8().size();
    records::setFixedText(m_settings.user.userName, name);
    if (n < 94)
        return 95 - n;
    return n <= 95 ? 1 : 0;
}

QString UserSettings::login() const
{
    return records::fixedText(m_settings.user.userLogin);
}

// The room left is counted in QString units, not in bytes as in setName(): 10 units return 54, 64
// or more return 0.
int UserSettings::setLogin(const QString &login)
{
    records::setFixedText(m_settings.user.userLogin, login);
    return std::max(0, 64 - login.size());
}

QString UserSettings::password() const
{
    return records::fixedText(m_settings.user.userPassword);
}

int UserSettings::setPassword(const QString &password)
{
    records::setFixedText(m_settings.user.userPassword, password);
    return std::max(0, 64 - password.size());
}

// The whole field is cleared first so that no tail of a longer password stays behind the single
// byte.
void UserSettings::setPassword(char c)
{
    std::memset(m_settings.user.userPassword, 0, sizeof m_settings.user.userPassword);
    m_settings.user.userPassword[0] = uint8_t(c);
}

// Trailing zero bytes are included, so a password always gives 128 digits, long enough for
// setPassword64() to take them as hexadecimal.
QString UserSettings::password64() const
{
    if (!isHasPassword())
        return {};
    const QByteArray bytes(reinterpret_cast<const char *>(m_settings.user.userPassword),
                           int(sizeof m_settings.user.userPassword));
    return QString::fromLatin1(bytes.toHex());
}

// The length alone decides the reading: fewer than 64 characters are stored as a plain password
// and return 0, anything longer is decoded as hexadecimal and returns 1. 128 digits fill the
// field, 64 digits fill its first 32 bytes, and digits beyond 128 are dropped.
int UserSettings::setPassword64(const QString &hex)
{
    // A reference to the array keeps sizeof at 64; a plain pointer would yield the pointer's size
    // and break the length checks below.
    uint8_t (&field)[64] = m_settings.user.userPassword;
    if (hex.size() < int(sizeof field)) {
        setPassword(hex);
        return 0;
    }
    const QByteArray bytes = QByteArray::fromHex(hex.toLatin1());
    std::memset(field, 0, sizeof field);
    std::memcpy(field, bytes.constData(), std::min<std::size_t>(bytes.size(), sizeof field));
    return 1;
}

bool UserSettings::isHasPassword() const
{
    return m_settings.user.userPassword[0] != 0;
}

// Short numbers stay bare: 1234 gives "1234" and 12345 gives "+12345", provided they are not below
// minPhoneNumber, which counts as no phone.
QString UserSettings::phone() const
{
    const telephoneNumber_t number = m_settings.user.phoneNumber;
    if (number < s_user::minPhoneNumber)
        return {};
    const QString digits = QString::number(number);
    return digits.size() < 5 ? digits : QLatin1Char('+') + digits;
}

// Text that is no number clears the stored phone instead of keeping it, and so does empty text;
// both return false. A leading plus is accepted, so the result of phone() can be passed back.
bool UserSettings::setPhone(const QString &phone)
{
    bool ok = false;
    const qint64 value = phone.toLongLong(&ok);
    // A negative number would be stored as a huge phone number.
    ok = ok && value >= 0;
    m_settings.user.phoneNumber = ok ? telephoneNumber_t(value) : 0;
    return ok;
}

QString UserSettings::smsPassword() const
{
    // SMS passwords are typed as five digits: the leading zeros of one such
    // as 01234 belong to it.
    return hasSMSPassword() ? QStringLiteral("%1").arg(m_settings.user.userPhonePassword, smsPasswordDigits, 10,
                                                       QLatin1Char('0'))
                            : QString();
}

// Empty text removes the password, while text that is no number returns false and keeps the old
// one. "01234" is stored as 1234; smsPassword() puts the zero back.
bool UserSettings::setSmsPassword(const QString &password)
{
    if (password.isEmpty()) {
        m_settings.user.userPhonePassword = s_user::noPhonePassword;
        return true;
    }
    bool ok = false;
    const qulonglong value = password.toULongLong(&ok);
    if (ok)
        m_settings.user.userPhonePassword = value;
    return ok;
}

bool UserSettings::hasSMSPassword() const
{
    return m_settings.user.userPhonePassword != s_user::noPhonePassword;
}

bool UserSettings::flag(unsigned bit) const
{
    return (m_settings.user.settings.flags >> bit & 1u) != 0;
}

// Only the lowest bit of `on` counts, so 2 clears the option. With flags 0x05, bit 1 and on = 1
// the mask is 0x02 and the result 0x07; the other bits stay as they were.
void UserSettings::setFlag(unsigned bit, int on)
{
    const uint8_t mask = uint8_t(1u << bit);
    uint8_t &flags = m_settings.user.settings.flags;
    flags = uint8_t((flags & ~mask) | ((on & 1) ? mask : 0));
}

bool UserSettings::isAdmin() const { return flag(0); }
void UserSettings::setAdmin(int on) { setFlag(0, on); }
bool UserSettings::canTakeOn() const { return flag(1); }
void UserSettings::setCanTakeOn(int on) { setFlag(1, on); }
bool UserSettings::canTakeOff() const { return flag(2); }
void UserSettings::setCanTakeOff(int on) { setFlag(2, on); }
bool UserSettings::dtmfPasswordRequired() const { return flag(3); }
void UserSettings::setDtmfPasswordRequired(int on) { setFlag(3, on); }
bool UserSettings::operatorMessageRedirect() const { return flag(4); }
void UserSettings::setOperatorMessRedirect(int on) { setFlag(4, on); }
bool UserSettings::isKavrel3() const { return flag(5); }
void UserSettings::setKavrel3(int on) { setFlag(5, on); }
bool UserSettings::allowRemoteControl() const { return flag(6); }
void UserSettings::setAllowRemoteControl(int on) { setFlag(6, on); }
bool UserSettings::extraNotificationsAllowed() const { return flag(7); }
void UserSettings::setAllowExtraNotifications(int on) { setFlag(7, on); }

// A refused value leaves the former group in place without any report to the caller.
void UserSettings::setCallControlGroup(int group)
{
    // Output groups are 0 to 15; 16 names none of them.
    if (group == usersSettings_t::noCallControlGroup || (group >= 0 && group < outputGroupCount))
        m_settings.user.settings.ControlOutGroupByCall = uint8_t(group);
}

// Scans the whole key model and compares the owner id held under Qt::UserRole. Keys in rows 0 and
// 3 are shown as 1 and 4; the numbers are row positions, so they change when rows move.
QString UserSettings::keys() const
{
    QStringList rows;
    const IButtonModel *keyModel = m_session->ibuttonModel();
    for (int row = 0; keyModel && row < keyModel->rowCount(); ++row) {
        const QModelIndex owner = keyModel->index(row, IButtonModel::UserColumn);
        if (keyModel->data(owner, Qt::UserRole).toUInt() == m_id)
            rows.append(QString::number(row + 1));
    }
    return rows.isEmpty() ? tr("No keys assigned") : tr("Keys ##: %1").arg(rows.join(QStringLiteral(", ")));
}

QString UserSettings::keychains() const
{
    const PartitionModel *devices = m_session->partitionModel();
    if (!devices)
        return {};
    // One pass over the registered devices (this runs for every paint of
    // the users table), in slot order.
    const unsigned deviceSlots = m_session->compatProxy().maxRadioDevices();
    QVector<unsigned> ids;
    for (const Sensor::SPtr &s : devices->getSensorList()) {
        // The order of the tests matters: null entries are dropped first, and the keyfob's owner
        // is read only from a device of the matching type.
        if (s && s->id() < deviceSlots && s->type() == RFDEV_GESKO
            && s->data().sett.PrivateSettings.Keychain.UserID == m_id)
            ids.append(s->id());
    }
    // Makes the text independent of the list's order: ids 7 and 2 are shown as 3 and 8.
    std::sort(ids.begin(), ids.end());
    QString numbers;
    for (const unsigned d : qAsConst(ids))
        numbers += QLatin1Char(' ') + QString::number(d + 1);
    return numbers.isEmpty() ? tr("No keychains assigned") : tr("Keychains ##: ") + numbers;
}

// The from-file mark is passed on but not cleared, so later writes carry it too until
// setFromFile(false). Without a protocol object nothing is written and the caller is not told.
void UserSettings::sendToDevice()
{
    if (logg)
        logg->debug(this, QStringLiteral("Saving user settings user id: %1 login: %2").arg(m_id).arg(login()));
    records::prepareToSend(m_settings);
    if (m_protocol)
        m_protocol->writeUserSettings(m_id, m_settings, m_isFromFile);
}

// Only sends the request; this object lives on, and taking it out of the user list is left to the
// caller.
void UserSettings::deleteUser()
{
    if (logg)
        logg->trace(this, QStringLiteral("Deleting user"));
    if (m_protocol)
        m_protocol->deleteUser(m_id);
}

// "used" and the two userPartition values are output only: fromJSON() does not read them back.
QJsonValue UserSettings::toJSON() const
{
    const uint8_t flags = m_settings.user.settings.flags;
    QJsonObject object;
    object.insert(QStringLiteral("id"), int(m_id));
    object.insert(QStringLiteral("used"), 1);
    object.insert(QStringLiteral("userName"), name());
    object.insert(QStringLiteral("userLogin"), login());
    object.insert(QStringLiteral("userPhonePassword"), smsPassword());
    // phone() may start with a plus, which the conversion accepts; a user without a phone has
    // empty text there and is written as 0.
    object.insert(QStringLiteral("phone"), double(phone().toLongLong()));
    object.insert(QStringLiteral("userPartitionTakeOn"), int(usersSettings_t::userPartitionTakeOn::get(flags)));
    object.insert(QStringLiteral("userPartitionTakeOff"), int(usersSettings_t::userPartitionTakeOff::get(flags)));
    object.insert(QStringLiteral("partitions"), double(m_settings.user.partitions));
    object.insert(QStringLiteral("settings"), double(m_settings.user.settings.allSettings));
    object.insert(QStringLiteral("userPassword"), password64());
    object.insert(QStringLiteral("settingsVersion"), addSettingsVersion(m_settings.settingsVersion));
    return object;
}

// The record is cleared before it is filled, so fields missing from the object do not keep values
// of the former user. A version other than V200 and V102 changes nothing and still returns true,
// so the result does not prove that anything was read.
bool UserSettings::fromJSON(const QJsonValue &value, ConfigVersion version)
{
    const QJsonObject o = value.toObject();
    if (version == ConfigVersion::V200) {
        resetSettings();
        // The cast keeps the low byte, so 256 would turn into user 0; ids have to be range-checked
        // before, as UserModel::checkSection() is there to do.
        setId(uchar(jsonRead::integer(o, "id")));
        setName(jsonRead::text(o, "userName"));
        const QString userLogin = jsonRead::text(o, "userLogin");
        if (!userLogin.isEmpty())
            setLogin(userLogin);
        // Formatted with 'f' and no decimals because the default format would write a long number
        // with an exponent, which setPhone() cannot parse.
        setPhone(QString::number(jsonRead::number(o, "phone"), 'f', 0));
        setSmsPassword(jsonRead::text(o, "userPhonePassword"));
        setControlledPartitions(jsonRead::low32(jsonRead::number(o, "partitions")));
        const uint64_t settings = toUnsigned64(jsonRead::number(o, "settings"));
        if (o.contains(QStringLiteral("userPassword")))
            setPassword64(jsonRead::text(o, "userPassword"));
        else
            setPassword(QString());
        setAllSettings(settings);
        takeSettingsVersion(o, m_settings.settingsVersion);
        return true;
    }
    if (version != ConfigVersion::V102)
        return true;

    // This format holds the options as separate booleans and the phone as text, where V200 packs
    // the options into one number.
    resetSettings();
    setId(uchar(jsonRead::integer(o, "Id")));
    setName(jsonRead::text(o, "Name"));
    const QString userLogin = jsonRead::text(o, "Login");
    if (!userLogin.isEmpty())
        setLogin(userLogin);
    const QString phoneText = jsonRead::text(o, "Phone");
    setPhone(phoneText);
    // An SMS password counts only together with a phone; otherwise the "no password" mark is
    // stored explicitly.
    if (!phoneText.isEmpty())
        setSmsPassword(jsonRead::text(o, "smsPassword"));
    else
        setSmsPassword(QString());
    setControlledPartitions(uint32_t(jsonRead::integer(o, "Partitions")));
    // The options are collected in a local copy that overwrites the record's byte further down, so
    // a setter such as setAdmin() called in between would lose its effect.
    uint8_t flags = m_settings.user.settings.flags;
    flags = usersSettings_t::userAdminAccess::set(flags, jsonRead::boolean(o, "IsAdmin"));
    flags = usersSettings_t::kavrel3Mode::set(flags, jsonRead::boolean(o, "IsKavrel3"));
    if (o.contains(QStringLiteral("Password")))
        setPassword64(jsonRead::text(o, "Password"));
    else
        setPassword(QString());
    flags = usersSettings_t::userPartitionTakeOff::set(flags, jsonRead::boolean(o, "TakeOff"));
    flags = usersSettings_t::userPartitionTakeOn::set(flags, jsonRead::boolean(o, "TakeOn"));
    flags = usersSettings_t::userDTMFpassword::set(flags, jsonRead::boolean(o, "DTMFPasswordRequired"));
    flags = usersSettings_t::operatorMessRedirect::set(flags, jsonRead::boolean(o, "operatorMessRedirect"));
    flags = usersSettings_t::NotificationOutOfChannel::set(flags, jsonRead::boolean(o, "extraNotifications"));
    flags = usersSettings_t::AllowRemoteControl::set(flags, jsonRead::boolean(o, "allowRemoteControl"));
    m_settings.user.settings.flags = flags;
    m_settings.user.settings.ControlOutGroupsBySms = uint16_t(jsonRead::integer(o, "smsControlGroups"));
    setCallControlGroup(jsonRead::integer(o, "callControlGroup"));

    const QJsonValue keys = o.value(QStringLiteral("Keys"));
    // In this format the keys are nested in their user. They go into the key model shared by the
    // session, so that model has to be emptied before a whole section is read, not here for each
    // user.
    if (IButtonModel *keyModel = keys.isArray() ? m_session->ibuttonModel() : nullptr) {
        for (const QJsonValue &key : keys.toArray())
            keyModel->fromJSON(key.toObject(), ConfigVersion::V102);
    }
    qDebug().noquote() << QStringLiteral("\"%1\"").arg(name()) << "add from JSON";
    return true;
}
