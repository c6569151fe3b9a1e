// The keyfob (type 11): the partitions it arms and disarms, its user, the
// output groups of its buttons' second functions, its permissions and its
// silent alarm. The settings group follows the panel's users, the output
// groups' names and the keyfob's firmware.

#include "keyproperties.h"
#include "privateflags.h"

#include "panelsession.h"
#include "usermodel.h"

namespace keyfobprops {

using namespace keyprops;
using KeychainSett = s_KeychainSettings;

const QString kKeyfobGroup = QStringLiteral("Keychain_group");
const QString kKeyfobUser = QStringLiteral("User");
// The two button tags have to equal those outGroupButton() gives its rows, since the refresh looks
// the rows up by them; if they differ, it ends at its warning and changes nothing.
const QString kKeyfobButton1 = QStringLiteral("Button1SecondMode");
const QString kKeyfobButton2 = QStringLiteral("Button2SecondMode");
const QString kKeyfobPermitSiren = QStringLiteral("PermitDisSirenInUsedPart");
const QString kKeyfobSilentAlarm = QStringLiteral("SilentAlarmMode");
// The order is that of the names in the silent alarm row, so the position found for the stored
// mode picks the matching name.
const QVector<int> kKeyfobSilentAlarmModes{samHold3secPress1time, samHols2_10sec};

using KeyfobFields = KeyFields<&u_RFDevPrivateSettings::Keychain>;

template <class Bit>
using KeyfobFlag = privateflags::PrivateFlag<&u_RFDevPrivateSettings::Keychain, Bit>;
using KeyfobTakeOff = KeyfobFlag<KeychainSett::LawTakeOff>;
using KeyfobPermitSiren = KeyfobFlag<KeychainSett::PermitDisSirenInUsedPart>;

// Returns a reference into the record rather than a copy, so an assignment through it is already
// in the record when sendToDevice() runs.
KeychainSett &editableKeychain(Sensor &s)
{
    return s.editableData().sett.PrivateSettings.Keychain;
}

const KeychainSett &keychain(const Sensor &s)
{
    return s.data().sett.PrivateSettings.Keychain;
}

bool keyfobHasUser(const Sensor &s)
{
    return keychain(s).UserID != records::kNoUser;
}

// The firmware of the live status: major in the high byte, minor in the low.
int keyfobFwMajor(const Sensor &s)
{
    return s.status().FirmwareVersion.bytes8.byte1;
}

int keyfobFwMinor(const Sensor &s)
{
    return s.status().FirmwareVersion.bytes8.byte0;
}

// The callback keeps only the pointer, so the sensor has to outlive every row that holds it.
SensorProperty::WriteCb keyfobUserWrite(Sensor *s)
{
    // The empty entry's -1 is stored as 255: no user.
    return [s](const QVariant &value) {
        editableKeychain(*s).UserID = uint8_t(value.toInt());
        s->sendToDevice();
    };
}

SensorProperty::WriteCb keyfobSilentAlarmWrite(Sensor *s)
{
    return [s](const QVariant &value) {
        // The row reads as a position in kKeyfobSilentAlarmModes but is written with the mode
        // itself, so no lookup is needed here.
        editableKeychain(*s).SilentAlarmMode = e_SilentAlarmMode(value.toInt());
        s->sendToDevice();
    };
}

// "Off", then "n. " and the name of output group n for n = 1 to 16.
QStringList namedOutGroupNames(const PanelSession &session)
{
    // Index 0 goes with value 0 of outGroupValues() and index 16 with value 16, so both lists must
    // keep the same length. The session counts its groups from 0: entry 1 asks for name 0, entry
    // 16 for name 15.
    QStringList names{Sensor::tr("Off")};
    for (int n = 1; n <= 16; ++n)
        names.append(QStringLiteral("%1. %2").arg(n).arg(session.getGroupOutputsName(n - 1)));
    return names;
}

// Switches the direct children only. Callers that leave a row out of the change set it again
// afterwards.
void setKeyfobStates(SensorProperty &group, bool on)
{
    for (const SensorProperty::Node &child : qAsConst(group.children))
        child->setState(on);
}

} // namespace keyfobprops

namespace sensorprops {

using namespace keyfobprops;

SensorProperty buildKeychainPartitionSettings(SensorPropertyTree &tree)
{
    return managedPartitions(tree, QStringLiteral("Keychain_Partition_group"), KeyfobFields::partitionsField());
}

// Builds the rows from the record as it stands, then connects the refreshes that keep them
// current. The callbacks capture the sensor or the tree by pointer and look the group up by its
// tag when they run, because the local group is returned by value and a pointer to it would
// dangle.
SensorProperty buildKeychainSettings(SensorPropertyTree &tree)
{
    Sensor *s = &tree.sensor();
    const bool silentAlarmEditable = keyfobFwMajor(*s) != 0 && keyfobFwMinor(*s) > 1;
    SensorProperty group = SensorProperty::Group(
        kKeyfobGroup, Sensor::tr("Keychain"),
        {
            // Offers no user until the first refresh fills in the panel's users.
            SensorProperty::EnumRW(
                kKeyfobUser, Sensor::tr("User"), [s] { return int(keychain(*s).UserID); }, keyfobUserWrite(s),
                [] { return QStringList{QString()}; }, [] { return QVector<int>(); }),
            outGroupButton(s, 1, KeyfobFields::button1),
            outGroupButton(s, 2, KeyfobFields::button2),
            KeyfobTakeOff::row(s, QStringLiteral("LawTakeOff"), Sensor::tr("Law take Off"),
                               [s](const QVariant &value) {
                                   // Silencing sirens needs the right to disarm.
                                   KeyfobTakeOff::set(*s, value.toBool());
                                   // Withdrawing the right to disarm also clears the siren
                                   // permission; granting it leaves the siren permission as it
                                   // was.
                                   if (!value.toBool())
                                       KeyfobPermitSiren::set(*s, false);
                                   // Sent once, after both flags are settled, so the record never
                                   // goes out with the siren permission set but the right to
                                   // disarm gone.
                                   s->sendToDevice();
                               }),
            KeyfobFlag<KeychainSett::LawTakeOn>::row(s, QStringLiteral("LawTakeOn"), Sensor::tr("Law take On")),
            KeyfobPermitSiren::row(s, kKeyfobPermitSiren, Sensor::tr("Permission to turn off the siren"))
                .setState(KeyfobTakeOff::get(*s)),
            SensorProperty::EnumRW(
                kKeyfobSilentAlarm, Sensor::tr("Silent alarm mode"),
                [s] { return positionOf(kKeyfobSilentAlarmModes, int(keychain(*s).SilentAlarmMode)); },
                silentAlarmEditable ? keyfobSilentAlarmWrite(s) : SensorProperty::WriteCb(),
                [] { return QStringList{Sensor::tr("Hold 3 sec press 1 time"), Sensor::tr("Hold 10 sec")}; },
                [] { return kKeyfobSilentAlarmModes; }),
        });
    if (!keyfobHasUser(*s)) {
        // The order matters: everything is switched off first, then the user row alone is switched
        // on again. It is reached as the first child, so it has to stay at the head of the list
        // above.
        setKeyfobStates(group, false);
        group.children.first()->setState(true);
    }

    // The user list follows the panel's users; the button lists the names of
    // the output groups.
    SensorPropertyTree *t = &tree;
    // The rows are changed before reloadProperties() is emitted, so that whoever reacts to the
    // signal finds the new users.
    const auto refreshAll = [t] {
        updateKeychainProperties(*t);
        emit t->sensor().reloadProperties();
    };
    // The names callback picks the overload that takes a record and hands it the one held at that
    // moment. Unlike refreshAll it emits no signal itself.
    followKeySession(tree, refreshAll, [t] { updateKeychainProperties(*t, t->sensor().data()); });
    // Without a user model these two connections are left out, and the refreshes of
    // followKeySession() alone update the list. The build scope as context ends them with the rest
    // when the tree is built again.
    if (UserModel *users = tree.session().userModel()) {
        QObject::connect(users, &UserModel::signalUpdateUserList, tree.buildScope(), refreshAll);
        QObject::connect(users, &UserModel::signalUpdateSettings, tree.buildScope(), refreshAll);
    }
    return group;
}

// The lighter refresh: it renews the user list and decides whether the silent alarm can be
// written, leaving the states of the rows and the button lists alone. A tree that holds no keyfob
// group is passed over without a warning.
void updateKeychainProperties(SensorPropertyTree &tree)
{
    Sensor *s = &tree.sensor();
    SensorProperty *group = tree.findProperty(kKeyfobGroup);
    if (!group)
        return;
    SensorProperty *user = SensorProperty::findProperty(group, kKeyfobUser);
    if (!user) {
        warnMissingKeyRow(*s, QStringLiteral("keychainProperties or userProp does not exist"));
        return;
    }
    // Done before the silent alarm row is looked up, so the users are renewed even if that row is
    // missing.
    setActualUsers(*s, *user);
    SensorProperty *silentAlarm = SensorProperty::findProperty(group, kKeyfobSilentAlarm);
    if (!silentAlarm) {
        warnMissingKeyRow(*s, QStringLiteral("SilentAlarmModeProp does not exist"));
        return;
    }
    // With major in the high byte, 256 is version 1.0 and 258 is 1.2. Up to 1.0 the write is
    // removed; above it the write is set only if the keyfob has a user, and otherwise stays as it
    // was.
    if (s->status().FirmwareVersion.UI16 <= 256)
        silentAlarm->write = nullptr;
    else if (keyfobHasUser(*s))
        silentAlarm->write = keyfobSilentAlarmWrite(s);
}

// The fuller refresh: it takes the user and the right to disarm from the record passed in, while
// the firmware comes from the live status. All three rows must be found before anything is
// changed.
void updateKeychainProperties(SensorPropertyTree &tree, const s_ExtMemDataSensor &record)
{
    Sensor *s = &tree.sensor();
    SensorProperty *group = tree.findProperty(kKeyfobGroup);
    if (!group)
        return;
    SensorProperty *user = SensorProperty::findProperty(group, kKeyfobUser);
    SensorProperty *button1 = SensorProperty::findProperty(group, kKeyfobButton1);
    SensorProperty *button2 = SensorProperty::findProperty(group, kKeyfobButton2);
    if (!user || !button1 || !button2) {
        warnMissingKeyRow(*s, QStringLiteral("keychainProperties or userProp or Button1SecondModeProp or "
                                       "Button2SecondModeProp does not exist"));
        return;
    }
    // The record's user decides here, not keyfobHasUser(), which looks at the sensor's own data.
    if (record.sett.PrivateSettings.Keychain.UserID == records::kNoUser) {
        // Without a user only the user can be chosen.
        setKeyfobStates(*group, false);
        user->setState(true);
    } else {
        setKeyfobStates(*group, true);
        user->write = keyfobUserWrite(s);

        // Fetched once and copied into both callbacks, so a later change of a group's name shows
        // only after another refresh.
        const QStringList names = namedOutGroupNames(tree.session());
        for (auto [row, byte] :
             {std::pair{button1, &KeyfobFields::button1}, std::pair{button2, &KeyfobFields::button2}}) {
            row->enumNames = [names] { return names; };
            row->enumValues = outGroupValues;
            row->write = outGroupWrite(s, byte);
        }

        SensorProperty *permitSiren = SensorProperty::findProperty(group, kKeyfobPermitSiren);
        if (!permitSiren) {
            warnMissingKeyRow(*s, QStringLiteral("permitDisSirenInUsedPartProp does not exist"));
            return;
        }
        const bool lawTakeOff = KeychainSett::LawTakeOff::get(record.sett.PrivateSettings.Keychain.flags) != 0;
        // The siren row follows the right to disarm through its write: without that right it gets
        // an empty callback, although its state was switched on above.
        permitSiren->write = lawTakeOff ? KeyfobPermitSiren::storeAndSend(s) : SensorProperty::WriteCb();

        if (SensorProperty *silentAlarm = SensorProperty::findProperty(group, kKeyfobSilentAlarm)) {
            const bool editable = keyfobFwMajor(*s) > 1 || keyfobFwMinor(*s) != 0;
            silentAlarm->write = editable ? keyfobSilentAlarmWrite(s) : SensorProperty::WriteCb();
        }
    }
    // Runs for both branches, because the empty first entry depends on whether the keyfob has a
    // user.
    setActualUsers(*s, *user);
}

} // namespace sensorprops
