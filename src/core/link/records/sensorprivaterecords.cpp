/*
 * Turns load states and monthly service moments from device records into texts, dates and times,
 * and registers enumerations with Qt's meta-type system; the conversions keep no state, and the
 * caller supplies the current moment.
 */
#include "sensorprivaterecords.h"

#include "outputrecords.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

// Order must follow e_PlintaState; a dropped entry would still compile, leaving a null pointer at
// the end.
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

QDate brovaServiceDate(const s_Quella_Brova_date &serviceTime, const QDateTime &now)
{
    const QDate today = now.date();
    const int day = serviceTime.day;
    const int nowMinute = now.time().hour() * 60 + now.time().minute();
    // Seconds are ignored, so minute 600 still counts as today at 10:00:45.
    if (day == today.day() && serviceTime.minute >= nowMinute)
        return today;
    if (day > today.day())
        return QDate(today.year(), today.month(), day);
    // Only year and month are used below; December rolls over into January of the next year.
    const QDate nextMonth = QDate(today.year(), today.month(), 1).addMonths(1);
    return QDate(nextMonth.year(), nextMonth.month(), day);
}

QTime brovaServiceTime(const s_Quella_Brova_date &serviceTime)
{
    // 1439 gives 23:59; addSecs wraps at midnight, so 1440 would give 00:00.
    return QTime(0, 0).addSecs(int(serviceTime.minute) * 60);
}

void registerDeviceMetaTypes()
{
    qRegisterMetaType<e_Tiska_InputOperatingMode>("e_Tiska_InputOperatingMode");
    qRegisterMetaType<e_Quella_SHIFTMaxAngleIndex>("e_Quella_SHIFTMaxAngleIndex");
    qRegisterMetaType<e_Quella_SHIFTMaxAccelIndex>("e_Quella_SHIFTMaxAccelIndex");
    qRegisterMetaType<e_OutMode>("e_OutMode");
}

} // namespace records
