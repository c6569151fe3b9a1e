// The radio keyboard (type 73): the partitions it arms and disarms, the
// output groups of its buttons' second functions and how it raises a silent
// alarm. Unlike the keyfob it has no user and no permissions, and its button
// lists keep their plain numbers.

#include "keyproperties.h"

namespace keyboardprops {

using namespace keyprops;

const QString kKeyboardGroup = QStringLiteral("Keyboard_group");
const QVector<int> kKeyboardQuietModes{QuellaZelk_DoubleClick, QuellaZelk_OneClick};

using KeyboardFields = KeyFields<&u_RFDevPrivateSettings::Keyboard>;

// The keyboard's group has no user row: both refreshes stop at the missing
// row, say so in the log and leave the group as it is.
void updateKeyboardProperties(SensorPropertyTree &tree)
{
    SensorProperty *group = tree.findProperty(kKeyboardGroup);
    if (group && !SensorProperty::findProperty(group, QStringLiteral("User")))
        warnMissingKeyRow(tree.sensor(), QStringLiteral("keyboardProperties or userProp does not exist"));
}

void updateKeyboardOutGroupNames(SensorPropertyTree &tree)
{
    SensorProperty *group = tree.findProperty(kKeyboardGroup);
    if (group && !SensorProperty::findProperty(group, QStringLiteral("User")))
        warnMissingKeyRow(tree.sensor(), QStringLiteral("keyboardProperties or userProp or Button1SecondModeProp or "
                                                        "Button2SecondModeProp does not exist"));
}

} // namespace keyboardprops

namespace sensorprops {

using namespace keyboardprops;

SensorProperty buildKeyboardPartitionSettings(SensorPropertyTree &tree)
{
    return managedPartitions(tree, QStringLiteral("Keyboard_Partition_group"), KeyboardFields::partitionsField());
}

SensorProperty buildKeyboardSettings(SensorPropertyTree &tree)
{
    Sensor *s = &tree.sensor();
    SensorPropertyTree *t = &tree;
    followKeySession(
        tree,
        [t] {
            updateKeyboardProperties(*t);
            emit t->sensor().reloadProperties();
        },
        [t] { updateKeyboardOutGroupNames(*t); });
    return SensorProperty::Group(
        kKeyboardGroup, Sensor::tr("Keyboard"),
        {
            outGroupButton(s, 1, KeyboardFields::button1),
            outGroupButton(s, 2, KeyboardFields::button2),
            SensorProperty::EnumRW(
                QStringLiteral("SilentAlarmMode"), Sensor::tr("Silent alarm mode"),
                [s] { return positionOf(kKeyboardQuietModes, int(s->data().sett.PrivateSettings.Keyboard.QuietMode)); },
                [s](const QVariant &value) {
                    s->editableData().sett.PrivateSettings.Keyboard.QuietMode = e_Zelk_QuietAlarmConfig(value.toInt());
                    s->sendToDevice();
                },
                [] { return QStringList{Sensor::tr("Double click"), Sensor::tr("One click")}; },
                [] { return kKeyboardQuietModes; }),
        });
}

} // namespace sensorprops
