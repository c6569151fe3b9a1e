#pragma once

// The panel's calendar date and time of day: 32-bit little-endian words in the
// packed BCD layout of the STM32F4 real-time clock registers (one decimal digit
// per four bits), always UTC on the wire. Bits not named are zero.
//
//   date: DaysUnits 0-3, DaysTens 4-5, MonthUnits 8-11, MonthTens 12,
//         WeekDay 13-15 (1 Monday .. 7 Sunday), YearUnits 16-19, YearTens 20-23
//   time: SecondUnits 0-3, SecondTens 4-6, MinutesUnits 8-11, MinutesTens 12-14,
//         HoursUnits 16-19, HoursTens 20-21, AMor24_0_PM_1 22
//
// 2024-03-09 (a Saturday) is the bytes 09 C3 24 00; 23:59:58 is 58 59 23 00.

#include "recordbits.h"
#include "settingsrecord.h"

#include <QDate>
#include <QDateTime>
#include <QMetaType>
#include <QTime>
#include <optional>

#pragma pack(push, 1)

// Each field has a bit-field type (DaysUnitsBits, ...) and an accessor pair;
// the BCD view (DaysBCD, ...) covers the tens and units of one number.
union u_DateSTM32F4xx
{
    uint32_t Date32;

    using DaysUnitsBits = records::Bits<0, 4>;
    using DaysTensBits = records::Bits<4, 2>;
    using MonthUnitsBits = records::Bits<8, 4>;
    using MonthTensBits = records::Bits<12, 1>;
    using WeekDayBits = records::Bits<13, 3>; // 1 Monday .. 7 Sunday
    using YearUnitsBits = records::Bits<16, 4>;
    using YearTensBits = records::Bits<20, 4>;
    using DaysBCDBits = records::Bits<0, 6>;
    using MonthBCDBits = records::Bits<8, 5>;
    using YearBCDBits = records::Bits<16, 8>; // years since 2000

    uint8_t DaysUnits() const { return uint8_t(DaysUnitsBits::get(Date32)); }
    uint8_t DaysTens() const { return uint8_t(DaysTensBits::get(Date32)); }
    uint8_t MonthUnits() const { return uint8_t(MonthUnitsBits::get(Date32)); }
    uint8_t MonthTens() const { return uint8_t(MonthTensBits::get(Date32)); }
    uint8_t WeekDay() const { return uint8_t(WeekDayBits::get(Date32)); }
    uint8_t YearUnits() const { return uint8_t(YearUnitsBits::get(Date32)); }
    uint8_t YearTens() const { return uint8_t(YearTensBits::get(Date32)); }
    uint8_t DaysBCD() const { return uint8_t(DaysBCDBits::get(Date32)); }
    uint8_t MonthBCD() const { return uint8_t(MonthBCDBits::get(Date32)); }
    uint8_t YearBCD() const { return uint8_t(YearBCDBits::get(Date32)); }

    void setDaysUnits(unsigned v) { Date32 = DaysUnitsBits::set(Date32, v); }
    void setDaysTens(unsigned v) { Date32 = DaysTensBits::set(Date32, v); }
    void setMonthUnits(unsigned v) { Date32 = MonthUnitsBits::set(Date32, v); }
    void setMonthTens(unsigned v) { Date32 = MonthTensBits::set(Date32, v); }
    void setWeekDay(unsigned v) { Date32 = WeekDayBits::set(Date32, v); }
    void setYearUnits(unsigned v) { Date32 = YearUnitsBits::set(Date32, v); }
    void setYearTens(unsigned v) { Date32 = YearTensBits::set(Date32, v); }
    void setDaysBCD(unsigned v) { Date32 = DaysBCDBits::set(Date32, v); }
    void setMonthBCD(unsigned v) { Date32 = MonthBCDBits::set(Date32, v); }
    void setYearBCD(unsigned v) { Date32 = YearBCDBits::set(Date32, v); }
};
CHECK_RECORD_SIZE(u_DateSTM32F4xx, 4);

union u_TimeSTM32F4xx
{
    uint32_t Time32;

    using SecondUnitsBits = records::Bits<0, 4>;
    using SecondTensBits = records::Bits<4, 3>;
    using MinutesUnitsBits = records::Bits<8, 4>;
    using MinutesTensBits = records::Bits<12, 3>;
    using HoursUnitsBits = records::Bits<16, 4>;
    using HoursTensBits = records::Bits<20, 2>;
    using AMor24_0_PM_1Bits = records::Flag<22>; // 0: 24-hour form
    using SecondsBCDBits = records::Bits<0, 7>;
    using MinutesBCDBits = records::Bits<8, 7>;
    using HoursBCDBits = records::Bits<16, 6>;

    uint8_t SecondUnits() const { return uint8_t(SecondUnitsBits::get(Time32)); }
    uint8_t SecondTens() const { return uint8_t(SecondTensBits::get(Time32)); }
    uint8_t MinutesUnits() const { return uint8_t(MinutesUnitsBits::get(Time32)); }
    uint8_t MinutesTens() const { return uint8_t(MinutesTensBits::get(Time32)); }
    uint8_t HoursUnits() const { return uint8_t(HoursUnitsBits::get(Time32)); }
    uint8_t HoursTens() const { return uint8_t(HoursTensBits::get(Time32)); }
    uint8_t AMor24_0_PM_1() const { return uint8_t(AMor24_0_PM_1Bits::get(Time32)); }
    uint8_t SecondsBCD() const { return uint8_t(SecondsBCDBits::get(Time32)); }
    uint8_t MinutesBCD() const { return uint8_t(MinutesBCDBits::get(Time32)); }
    uint8_t HoursBCD() const { return uint8_t(HoursBCDBits::get(Time32)); }

    void setSecondUnits(unsigned v) { Time32 = SecondUnitsBits::set(Time32, v); }
    void setSecondTens(unsigned v) { Time32 = SecondTensBits::set(Time32, v); }
    void setMinutesUnits(unsigned v) { Time32 = MinutesUnitsBits::set(Time32, v); }
    void setMinutesTens(unsigned v) { Time32 = MinutesTensBits::set(Time32, v); }
    void setHoursUnits(unsigned v) { Time32 = HoursUnitsBits::set(Time32, v); }
    void setHoursTens(unsigned v) { Time32 = HoursTensBits::set(Time32, v); }
    void setAMor24_0_PM_1(unsigned v) { Time32 = AMor24_0_PM_1Bits::set(Time32, v); }
    void setSecondsBCD(unsigned v) { Time32 = SecondsBCDBits::set(Time32, v); }
    void setMinutesBCD(unsigned v) { Time32 = MinutesBCDBits::set(Time32, v); }
    void setHoursBCD(unsigned v) { Time32 = HoursBCDBits::set(Time32, v); }
};
CHECK_RECORD_SIZE(u_TimeSTM32F4xx, 4);

#pragma pack(pop)

Q_DECLARE_METATYPE(u_DateSTM32F4xx)
Q_DECLARE_METATYPE(u_TimeSTM32F4xx)

namespace records {

// First and last year a date word can carry (two BCD digits after 2000).
constexpr int kFirstBcdYear = 2000;
constexpr int kLastBcdYear = 2099;

// The date word of a date, with its day of the week. Nothing for an invalid
// date or a year the word cannot carry (before 2000 or after 2099): the panel
// would otherwise be set to a wrong year.
std::optional<u_DateSTM32F4xx> encodeDate(const QDate &date);

// The time word of a time of day, 24-hour form; milliseconds are dropped.
// Nothing for an invalid time.
std::optional<u_TimeSTM32F4xx> encodeTime(const QTime &time);

// The date of a date word: 2000 + the BCD year, the BCD month and day. An
// invalid QDate when a digit is not a decimal digit (A to F) or the numbers
// make no date (day 0, month 13, 30 February, ...). The day of the week is not
// looked at.
QDate decodeDate(u_DateSTM32F4xx date);

// The time of day of a time word (milliseconds 0). An invalid QTime when a
// digit is not a decimal digit or the numbers make no time (hour 24, minute
// 60, ...). The panel keeps its clock in 24-hour form: the AM/PM flag is not
// looked at.
QTime decodeTime(u_TimeSTM32F4xx time);

// A UTC date-time from the two words; invalid when either word is.
QDateTime decodeDateTimeUtc(u_DateSTM32F4xx date, u_TimeSTM32F4xx time);

// The two words of a date-time, converted to UTC first. Nothing when the
// date-time is invalid or its UTC year does not fit a date word.
struct DateTimeWords
{
    u_DateSTM32F4xx date;
    u_TimeSTM32F4xx time;
};
std::optional<DateTimeWords> encodeDateTimeUtc(const QDateTime &dateTime);

} // namespace records
