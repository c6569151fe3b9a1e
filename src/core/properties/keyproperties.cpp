// What the keyfob and the radio keyboard share (managed partitions, button
// output groups, the refreshes that follow the session), and the keyfob's
// choice of user among the panel's users.

#include "keyproperties.h"

#include "logger.h"
#include "panelsession.h"
#include "partitionmodel.h"
#include "usermodel.h"

namespace keyprops {

// Tags and names are copied now, while each switch reads its bit from the record whenever asked.
// Without a partition model the name list is empty and the group is returned without switches.
SensorProperty managedPartitions(SensorPropertyTree &tree, const QString &groupTag, PartitionsField partitions)
{
    Sensor *s = &tree.sensor();
    PanelSession &session = tree.session();
    const QStringList names =
        session.partitionModel() ? session.partitionModel()->getPartitionNameList(false) : QStringList();
    // The cap of 32 keeps the shift below at bit 31 or lower.
    const int count = int(std::min<uint32_t>(session.compatProxy().maxPartitions(), 32));

    SensorProperty group = SensorProperty::Group(groupTag, Sensor::tr("Managed partitions"));
    group.setCollapsed(true);
    // Partition 0 (bit 0) is never offered.
    for (int n = 1; n < count && n < names.size(); ++n) {
        // Partition 3 has the bit 1 << 3 = 8. With a mask of 2, switching it on stores 10, and
        // switching it off again stores 2.
        const partitions_t bit = partitions_t(1) << n;
        group.append(SensorProperty::BoolRW(
            names.at(n), names.at(n), [s, partitions, bit] { return (partitions.get(s->data()) & bit) != 0; },
            [s, partitions, bit](const QVariant &value) {
                // The mask is read again at each write, so the switches of one group do not undo
                // each other's changes.
                const partitions_t mask = partitions.get(s->data());
                partitions.set(s->editableData(), value.toBool() ? (mask | bit) : (mask & ~bit));
                s->sendToDevice();
            },
            {Sensor::tr("Off"), Sensor::tr("On")}));
    }
    return group;
}

SensorProperty::ReadCb outGroupRead(Sensor *s, OutGroupByteOf byte)
{
    // A stored 255 gives 256 % 256 = 0, the Off entry; a stored 4 gives 5.
    return [s, byte] { return (int(byte(s->editableData())) + 1) % 256; };
}

SensorProperty::WriteCb outGroupWrite(Sensor *s, OutGroupByteOf byte)
{
    return [s, byte](const QVariant &value) {
        // The cast wraps Off, 0 - 1 = -1, to 255; a chosen 5 is stored as 4.
        byte(s->editableData()) = uint8_t(value.toInt() - 1);
        s->sendToDevice();
    };
}

QVector<int> outGroupValues()
{
    QVector<int> values;
    for (int value = 0; value <= 16; ++value)
        values.append(value);
    return values;
}

SensorProperty outGroupButton(Sensor *s, int button, OutGroupByteOf byte)
{
    // These plain names serve until a refresh replaces them; the keyfob puts the groups' own names
    // in their place. A stored 16 reads as 17, which is why there is a name beyond the values
    // offered.
    QStringList names{Sensor::tr("Off")};
    for (int n = 1; n <= 17; ++n)
        names.append(QString::number(n));
    return SensorProperty::EnumRW(button == 1 ? QStringLiteral("Button1SecondMode")
                                              : QStringLiteral("Button2SecondMode"),
                                  button == 1 ? Sensor::tr("Button 1 second mode") : Sensor::tr("Button 2 second mode"),
                                  outGroupRead(s, byte), outGroupWrite(s, byte), [names] { return names; },
                                  outGroupValues);
}

void followKeySession(SensorPropertyTree &tree, const std::function<void()> &refresh,
                      const std::function<void()> &names)
{
    PanelSession *session = &tree.session();
    QObject *scope = tree.buildScope();
    // The scope is the context object of each connection, so destroying it disconnects them and
    // the callbacks cannot run on rows of an earlier build.
    QObject::connect(session, &PanelSession::ready, scope, refresh);
    if (PartitionModel *model = session->partitionModel())
        QObject::connect(model, &PartitionModel::newSensorConnected, scope, refresh);
    QObject::connect(session, &PanelSession::readyGroupOutputsNames, scope, names);
}

void warnMissingKeyRow(const Sensor &s, const QString &text)
{
    // The logger may be absent; the warning is then dropped.
    if (logg)
        logg->warning(&s, text);
}

} // namespace keyprops

namespace sensorprops {

// Names and values grow in step, so one index serves both. The sensor must have a session, which
// is used without a check.
void setActualUsers(Sensor &sensor, SensorProperty &row)
{
    Sensor *s = &sensor;
    QStringList names;
    QVector<int> values;
    if (s->data().sett.PrivateSettings.Keychain.UserID == records::kNoUser) {
        names.append(QString());
        values.append(-1);
    }
    PanelSession *session = s->session();
    if (const UserModel *users = session->userModel()) {
        // Capped at 256 because the id is narrowed to uchar: a slot 256 would wrap round to user 0
        // and list it twice.
        const uint32_t userSlots = std::min<uint32_t>(session->compatProxy().maxUsers(), 256);
        for (uint32_t id = 0; id < userSlots; ++id) {
            // Empty slots are skipped, so a position is not an id. With users 0, 2 and 5, a keyfob
            // of user 5 reads as position 2, while choosing that entry hands 5 to the write.
            if (const UserSettings *user = users->user(uchar(id))) {
                names.append(user->name());
                values.append(user->id());
            }
        }
    }
    // The empty entry stands for no user (255).
    row.read = [s, values] {
        const uint8_t user = s->data().sett.PrivateSettings.Keychain.UserID;
        return positionOf(values, user == records::kNoUser ? -1 : int(user));
    };
    row.enumNames = [names] { return names; };
    row.enumValues = [values] { return values; };
}

} // namespace sensorprops
