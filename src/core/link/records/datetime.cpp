/*
 * Converts between Qt dates and times and the panel's BCD words. Encoding splits each number into
 * tens and units and stores them through the word's setters; decoding joins the digits again and
 * leaves it to Qt to judge whether the date or time exists. The date-time pair builds on the
 * single converters and fails as a whole if either half fails. Failure is an empty optional when
 * encoding and an invalid Qt value when decoding.
 */
#include "datetime.h"

namespace records {

namespace {

// The number of two BCD digits, or -1 when either is not a decimal digit.
int bcdNumber(unsigned tens, unsigned units)
{
    // A four-bit field can hold 10 to 15; without this test, tens 1 and units 10 would pass as 20.
    if (tens > 9 || units > 9)
        return -1;
    return int(tens * 10 + units);
}

} // namespace

std::optional<u_DateSTM32F4xx> encodeDate(const QDate &date)
{
    if (!date.isValid() || date.year() < kFirstBcdYear || date.year() > kLastBcdYear)
        return std::nullopt;
    // Only the offset from 2000 is stored: 2024 gives 24, written as tens 2 and units 4.
    const int year = date.year() - kFirstBcdYear;
    u_DateSTM32F4xx word{};
    word.setDaysTens(unsigned(date.day() / 10));
    word.setDaysUnits(unsigned(date.day() % 10));
    word.setMonthTens(unsigned(date.month() / 10));
    word.setMonthUnits(unsigned(date.month() % 10));
    // Qt also counts from 1 Monday to 7 Sunday, so the value needs no conversion.
    word.setWeekDay(unsigned(date.dayOfWeek()));
    word.setYearTens(unsigned(year / 10));
    word.setYearUnits(unsigned(year % 10));
    return word;
}

std::optional<u_TimeSTM32F4xx> encodeTime(const QTime &time)
{
    if (!time.isValid())
        return std::nullopt;
    u_TimeSTM32F4xx word{}; // AMor24_0_PM_1 stays 0: 24-hour form
    word.setHoursTens(unsigned(time.hour() / 10));
    word.setHoursUnits(unsigned(time.hour() % 10));
    word.setMinutesTens(unsigned(time.minute() / 10));
    word.setMinutesUnits(unsigned(time.minute() % 10));
    word.setSecondTens(unsigned(time.second() / 10));
    word.setSecondUnits(unsigned(time.second() % 10));
    return word;
}

QDate decodeDate(u_DateSTM32F4xx date)
{
    const int day = bcdNumber(date.DaysTens(), date.DaysUnits());
    const int month = bcdNumber(date.MonthTens(), date.MonthUnits());
    const int year = bcdNumber(date.YearTens(), date.YearUnits());
    // The -1 must be caught before the sum below: a bad year digit would otherwise give 1999,
    // which QDate accepts.
    if (day < 0 || month < 0 || year < 0)
        return QDate();
    return QDate(kFirstBcdYear + year, month, day); // invalid for a day that does not exist
}

QTime decodeTime(u_TimeSTM32F4xx time)
{
    const int hour = bcdNumber(time.HoursTens(), time.HoursUnits());
    const int minute = bcdNumber(time.MinutesTens(), time.MinutesUnits());
    const int second = bcdNumber(time.SecondTens(), time.SecondUnits());
    if (hour < 0 || minute < 0 || second < 0 || !QTime::isValid(hour, minute, second))
        return QTime();
    return QTime(hour, minute, second);
}

QDateTime decodeDateTimeUtc(u_DateSTM32F4xx date, u_TimeSTM32F4xx time)
{
    const QDate d = decodeDate(date);
    const QTime t = decodeTime(time);
    if (!d.isValid() || !t.isValid())
        return QDateTime();
    return QDateTime(d, t, Qt::UTC);
}

std::optional<DateTimeWords> encodeDateTimeUtc(const QDateTime &dateTime)
{
    if (!dateTime.isValid())
        return std::nullopt;
    // Converting first means the year limits apply to the UTC date: 01:00 on 1 January 2100 at
    // UTC+3 is still 2099 and fits.
    const QDateTime utc = dateTime.toUTC();
    const auto date = encodeDate(utc.date());
    const auto time = encodeTime(utc.time());
    if (!date || !time)
        return std::nullopt;
    return DateTimeWords{*date, *time};
}

} // namespace records
