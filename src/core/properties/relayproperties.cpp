// Relay modules (types 14, 15) and the two-output device (23): their outputs, the
// relay module's input and its refresh.
//
// Still to be built: every group below is empty for now.

#include "familyproperties.h"

namespace sensorprops {

SensorProperty buildTiskaOut(SensorPropertyTree &, bool)
{
    return SensorProperty::Group(QStringLiteral("Tiska_out"), QStringLiteral("Tiska_out"));
}

SensorProperty buildTiska220Out(SensorPropertyTree &tree)
{
    return buildTiskaOut(tree, true);
}

SensorProperty buildOrrinOut(SensorPropertyTree &)
{
    return SensorProperty::Group(QStringLiteral("Orrin_out"), QStringLiteral("Orrin_out"));
}

SensorProperty buildTiska_kc(SensorPropertyTree &)
{
    return SensorProperty::Group(QStringLiteral("Tiska_kc"), QStringLiteral("Tiska_kc"));
}

void updateTiska_properties(SensorPropertyTree &tree)
{
    SensorProperty &root = tree.root();
    SensorProperty *mainState = SensorProperty::findInGroup(root, QStringLiteral("main_power_stat"),
                                                            QStringLiteral("pwrGroup"));
    SensorProperty *reserve = SensorProperty::findInGroup(root, QStringLiteral("reserve_power_state"),
                                                          QStringLiteral("pwrGroup"));
    if (mainState && reserve)
        bindTiskaPowerRows(tree.sensor(), *mainState, *reserve);
}

} // namespace sensorprops
