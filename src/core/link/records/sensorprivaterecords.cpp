#include "sensorprivaterecords.h"

#include "outputrecords.h"

const char *const e_PlintaStateNames[PlintaStateSize] = {
    "Нагрузка отключена",
    "Нет связи с МК на силовой плате",
    "Неоткалибрована силовая часть",
    "Отключена по верхнему порогу тока",
    "Отключена по нижнему порогу напряжения",
    "Отключена по верхнему порогу напряжения",
    "Включена кнопкой",
    "Отключена кнопкой",
    "Включена по маске",
    "Отключена по маске",
};

namespace records {

QString plintaStateText(qint64 state)
{
    if (state < 0 || state >= PlintaStateSize)
        return QString();
    return QString::fromUtf8(e_PlintaStateNames[state]);
}

void registerDeviceMetaTypes()
{
    qRegisterMetaType<e_Tiska_InputOperatingMode>("e_Tiska_InputOperatingMode");
    qRegisterMetaType<e_Quella_SHIFTMaxAngleIndex>("e_Quella_SHIFTMaxAngleIndex");
    qRegisterMetaType<e_Quella_SHIFTMaxAccelIndex>("e_Quella_SHIFTMaxAccelIndex");
    qRegisterMetaType<e_OutMode>("e_OutMode");
}

} // namespace records
