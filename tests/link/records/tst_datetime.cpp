#include "datetime.h"
#include "testmain.h"

#include <QTest>

namespace {

QByteArray wordBytes(uint32_t word)
{
    return QByteArray(reinterpret_cast<const char *>(&word), 4);
}

uint32_t wordOf(const QByteArray &hex)
{
    const QByteArray bytes = QByteArray::fromHex(hex);
    uint32_t word = 0;
    std::memcpy(&word, bytes.constData(), 4);
    return word;
}

} // namespace

class TestDateTime : public QObject
{
    Q_OBJECT
private slots:
    void dateBothWays_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QByteArray>("hex");
        QTest::newRow("Saturday 2024-03-09") << QDate(2024, 3, 9) << QByteArray("09c32400");
        QTest::newRow("first year") << QDate(2000, 1, 1) << QByteArray("01c10000");
        QTest::newRow("last year") << QDate(2099, 12, 31) << QByteArray("31929900");
        QTest::newRow("leap day") << QDate(2024, 2, 29) << QByteArray("29822400");
        QTest::newRow("Monday, month tens") << QDate(2031, 10, 27) << QByteArray("27303100");
    }
    void dateBothWays()
    {
        QFETCH(QDate, date);
        QFETCH(QByteArray, hex);
        const auto word = records::encodeDate(date);
        QVERIFY(word);
        QCOMPARE(wordBytes(word->Date32).toHex(), hex);
        u_DateSTM32F4xx received{wordOf(hex)};
        QCOMPARE(records::decodeDate(received), date);
    }

    void bcdViewOfTheWorkedExample()
    {
        const u_DateSTM32F4xx date{wordOf("09c32400")};
        QCOMPARE(int(date.DaysBCD()), 0x09);
        QCOMPARE(int(date.MonthBCD()), 0x03);
        QCOMPARE(int(date.WeekDay()), 6);
        QCOMPARE(int(date.YearBCD()), 0x24);
        const u_TimeSTM32F4xx time{wordOf("58592300")};
        QCOMPARE(int(time.SecondsBCD()), 0x58);
        QCOMPARE(int(time.MinutesBCD()), 0x59);
        QCOMPARE(int(time.HoursBCD()), 0x23);
        QCOMPARE(int(time.AMor24_0_PM_1()), 0);
    }

    void setterKeepsTheOtherFields()
    {
        u_DateSTM32F4xx date{wordOf("09c32400")};
        date.setWeekDay(7);
        QCOMPARE(wordBytes(date.Date32).toHex(), QByteArray("09e32400"));
        date.setDaysUnits(0x1F); // wider than the field: only its four bits land
        QCOMPARE(wordBytes(date.Date32).toHex(), QByteArray("0fe32400"));
    }

    void dateOutsideTheWordIsNotEncoded_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::newRow("invalid") << QDate();
        QTest::newRow("before 2000") << QDate(1999, 12, 31);
        QTest::newRow("after 2099") << QDate(2100, 1, 1);
    }
    void dateOutsideTheWordIsNotEncoded()
    {
        QFETCH(QDate, date);
        QVERIFY(!records::encodeDate(date));
    }

    void brokenDateWordDecodesInvalid_data()
    {
        QTest::addColumn<QByteArray>("hex");
        QTest::newRow("day units not a digit") << QByteArray("1fc32400"); // not day 25
        QTest::newRow("month units not a digit") << QByteArray("090a2400");
        QTest::newRow("year units not a digit") << QByteArray("09c32a00");
        QTest::newRow("year tens not a digit") << QByteArray("09c3a400");
        QTest::newRow("day 0") << QByteArray("00c32400");
        QTest::newRow("month 0") << QByteArray("09c02400");
        QTest::newRow("month 13") << QByteArray("09d32400");
        QTest::newRow("29 February of a common year") << QByteArray("29822300");
        QTest::newRow("all zero") << QByteArray("00000000");
    }
    void brokenDateWordDecodesInvalid()
    {
        QFETCH(QByteArray, hex);
        QVERIFY(!records::decodeDate(u_DateSTM32F4xx{wordOf(hex)}).isValid());
        QVERIFY(!records::decodeDateTimeUtc(u_DateSTM32F4xx{wordOf(hex)}, u_TimeSTM32F4xx{0}).isValid());
    }

    void weekDayIsNotLookedAt()
    {
        // A word without a day of the week (or with a wrong one) still names its date.
        QCOMPARE(records::decodeDate(u_DateSTM32F4xx{wordOf("09032400")}), QDate(2024, 3, 9));
        QCOMPARE(records::decodeDate(u_DateSTM32F4xx{wordOf("09232400")}), QDate(2024, 3, 9));
    }

    void timeBothWays_data()
    {
        QTest::addColumn<QTime>("time");
        QTest::addColumn<QByteArray>("hex");
        QTest::newRow("23:59:58") << QTime(23, 59, 58) << QByteArray("58592300");
        QTest::newRow("midnight") << QTime(0, 0, 0) << QByteArray("00000000");
        QTest::newRow("12:34:56") << QTime(12, 34, 56) << QByteArray("56341200");
    }
    void timeBothWays()
    {
        QFETCH(QTime, time);
        QFETCH(QByteArray, hex);
        const auto word = records::encodeTime(time);
        QVERIFY(word);
        QCOMPARE(wordBytes(word->Time32).toHex(), hex);
        QCOMPARE(records::decodeTime(u_TimeSTM32F4xx{wordOf(hex)}), time);
    }

    void millisecondsAreDropped()
    {
        const auto word = records::encodeTime(QTime(9, 5, 7, 999));
        QVERIFY(word);
        QCOMPARE(wordBytes(word->Time32).toHex(), QByteArray("07050900"));
        QVERIFY(!records::encodeTime(QTime()));
    }

    void brokenTimeWordDecodesInvalid_data()
    {
        QTest::addColumn<QByteArray>("hex");
        QTest::newRow("second units not a digit") << QByteArray("5a592300");
        QTest::newRow("minute units not a digit") << QByteArray("585f2300");
        QTest::newRow("hour units not a digit") << QByteArray("58591c00");
        QTest::newRow("second 60") << QByteArray("60592300");
        QTest::newRow("minute 70") << QByteArray("58702300");
        QTest::newRow("hour 24") << QByteArray("58592400");
        QTest::newRow("hour 30") << QByteArray("58593000");
    }
    void brokenTimeWordDecodesInvalid()
    {
        QFETCH(QByteArray, hex);
        QVERIFY(!records::decodeTime(u_TimeSTM32F4xx{wordOf(hex)}).isValid());
    }

    void pmFlagIsNotLookedAt()
    {
        // The panel's clock runs in 24-hour form; a stray flag does not move the hour.
        QCOMPARE(records::decodeTime(u_TimeSTM32F4xx{wordOf("58596300")}), QTime(23, 59, 58));
    }

    void dateTimeInUtc()
    {
        const QDateTime local(QDate(2024, 3, 10), QTime(1, 59, 58), Qt::OffsetFromUTC, 3 * 3600);
        const auto words = records::encodeDateTimeUtc(local);
        QVERIFY(words);
        QCOMPARE(wordBytes(words->date.Date32).toHex(), QByteArray("09c32400"));
        QCOMPARE(wordBytes(words->time.Time32).toHex(), QByteArray("58592200"));

        const QDateTime back = records::decodeDateTimeUtc(words->date, words->time);
        QCOMPARE(back.timeSpec(), Qt::UTC);
        QCOMPARE(back, local);

        QVERIFY(!records::encodeDateTimeUtc(QDateTime()));
        QVERIFY(!records::encodeDateTimeUtc(QDateTime(QDate(2100, 1, 1), QTime(0, 0), Qt::UTC)));
    }
};

MORVANE_TEST_GUILESS_MAIN(TestDateTime)
#include "tst_datetime.moc"
