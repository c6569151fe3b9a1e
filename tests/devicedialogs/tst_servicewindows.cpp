// The valve controller's service time and leak-sensor windows: what they
// show, what Apply and Ok store and write, and what Cancel leaves alone.

#include "dialogfixture.h"
#include "loop.h"
#include "modalanswerer.h"
#include "setbrovavalvesservicetime.h"
#include "subscriptionfoltotobrovawidget.h"

#include <QCheckBox>
#include <QDateTimeEdit>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QtTest>

#include <memory>

namespace {

// The minute counts from midnight, so 600 is 10:00 and 510 is 8:30. Both values are narrowed by a
// cast, so callers pass a day that fits 8 bits and a minute that fits 16.
s_Quella_Brova_date brovaDate(int day, int minute)
{
    s_Quella_Brova_date date{};
    date.day = uint8_t(day);
    date.minute = uint16_t(minute);
    return date;
}

// A sensors_t is a bit set spread over 64-bit banks: id 3 is bit 3 of bank[0], id 70 is bit 6 of
// bank[1]. The braces in the body clear it first, so ids not listed are absent.
sensors_t sensorSet(std::initializer_list<unsigned> ids)
{
    sensors_t set{};
    for (unsigned id : ids)
        records::setMember(set, id, true);
    return set;
}

} // namespace

class TestServiceWindows : public QObject
{
    Q_OBJECT

    std::unique_ptr<DialogFixture> f;

private slots:
    // Qt Test runs init and cleanup around every data row as well as every plain test, so no row
    // sees devices or recorded writes of an earlier one.
    void init() { f = std::make_unique<DialogFixture>(); }
    void cleanup() { f.reset(); }

    void serviceDateShown_data();
    void serviceDateShown();
    void applyStoresAndWrites();
    void applyRefusesADayWithoutNextDate();
    void serviceWindowClosesWithItsDevice();

    void subscriptionListsLeakSensorsAndTheLeakLoop();
    void subscriptionBecomesTheTickedSet();
    void subscriptionCancelSendsNothing();
};

void TestServiceWindows::serviceDateShown_data()
{
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<int>("day");
    QTest::addColumn<int>("minute");
    QTest::addColumn<QDateTime>("shown");
    // 14:00 is minute 840. The two rows for the 10th lie on either side of it: 900 is still ahead
    // and stays in April, 780 has passed and moves to 10 May.
    const QDateTime tenth(QDate(2025, 4, 10), QTime(14, 0));
    QTest::newRow("later this month") << tenth << 20 << 600 << QDateTime(QDate(2025, 4, 20), QTime(10, 0));
    QTest::newRow("today, still ahead") << tenth << 10 << 900 << QDateTime(QDate(2025, 4, 10), QTime(15, 0));
    QTest::newRow("today, past: next month") << tenth << 10 << 780 << QDateTime(QDate(2025, 5, 10), QTime(13, 0));
    // The 3rd is already behind 5 December, so both the month and the year roll over; minute 60
    // gives 01:00.
    QTest::newRow("December wraps into January") << QDateTime(QDate(2025, 12, 5), QTime(9, 0)) << 3 << 60
                                                 << QDateTime(QDate(2026, 1, 3), QTime(1, 0));
    // February has no 31st: the earliest moment, now.
    QTest::newRow("31 January, no 31 February") << QDateTime(QDate(2025, 1, 31), QTime(14, 0)) << 31 << 600
                                                << QDateTime(QDate(2025, 1, 31), QTime(14, 0));
    // Day 0 names no date, so the editor falls back to now, while the day box shows 1, its lowest
    // value.
    QTest::newRow("zeros") << tenth << 0 << 0 << tenth;
}

void TestServiceWindows::serviceDateShown()
{
    QFETCH(QDateTime, now);
    QFETCH(int, day);
    QFETCH(int, minute);
    QFETCH(QDateTime, shown);
    const Sensor::SPtr valve = f->enrol(RFDEV_BROVA);
    // The current time is passed in, which keeps the expected dates independent of the day the
    // test runs. The window takes the device by reference, so the shared pointer above is held for
    // as long as the window lives.
    QPointer<SetBrovaValvesServiceTime> window =
        new SetBrovaValvesServiceTime(*valve, brovaDate(day, minute), nullptr, now);
    QCOMPARE(window->editor()->dateTime(), shown);
    QCOMPARE(window->findChild<QSpinBox *>("sbDay")->value(), qMax(day, 1));
    QCOMPARE(window->findChild<QSpinBox *>("sbMinutes")->value(), minute);
    // addMonths clamps to the end of a shorter month: from 31 January the limit is 28 February,
    // not a day in March.
    QCOMPARE(window->editor()->maximumDate(), now.date().addMonths(1));
    // This window is never shown or closed, so it does not delete itself and the test must.
    delete window;
}

void TestServiceWindows::applyStoresAndWrites()
{
    const Sensor::SPtr valve = f->enrol(RFDEV_BROVA);
    const QDateTime now(QDate(2025, 4, 10), QTime(14, 0));
    // The window deletes itself after a successful Apply. The guarded pointer turns null then, and
    // QTRY_VERIFY runs the event loop until it does.
    QPointer<SetBrovaValvesServiceTime> window = new SetBrovaValvesServiceTime(*valve, brovaDate(20, 600), nullptr, now);
    window->show();
    // Apply with an untouched editor still writes: the proposed date, 20 April 10:00, goes back
    // out as day 20, minute 600.
    window->findChild<QPushButton *>("pbApply")->click();
    QCOMPARE(f->writes().size(), 1);
    QCOMPARE(int(f->writes().first().sett.PrivateSettings.BROVA.serviceTime.day), 20);
    QCOMPARE(int(f->writes().first().sett.PrivateSettings.BROVA.serviceTime.minute), 600);
    QTRY_VERIFY(window.isNull());

    window = new SetBrovaValvesServiceTime(*valve, brovaDate(20, 600), nullptr, now);
    window->show();
    // The month is not stored. 2 May 8:30 becomes day 2 and minute 8 * 60 + 30 = 510.
    window->editor()->setDateTime(QDateTime(QDate(2025, 5, 2), QTime(8, 30)));
    window->applyDate();
    QCOMPARE(f->writes().size(), 2);
    // The date has to land in two places, the held device and the record sent to the panel;
    // checking one would miss a change that reached only the other.
    const s_Quella_Brova_date stored = valve->privateSettings().BROVA.serviceTime;
    QCOMPARE(int(stored.day), 2);
    QCOMPARE(int(stored.minute), 510);
    QCOMPARE(int(f->writes().last().sett.PrivateSettings.BROVA.serviceTime.minute), 510);
    QTRY_VERIFY(window.isNull());
}

void TestServiceWindows::applyRefusesADayWithoutNextDate()
{
    // The record starts with day 31 as well, so the check after the refusal compares against a
    // known stored value rather than a zeroed one.
    const Sensor::SPtr valve = f->enrol(RFDEV_BROVA, [](s_FullSensorData &full) {
        full.data.Settings.PrivateSettings.BROVA.serviceTime = brovaDate(31, 600);
    });
    const QDateTime now(QDate(2025, 1, 31), QTime(14, 0));
    QPointer<SetBrovaValvesServiceTime> window = new SetBrovaValvesServiceTime(*valve, brovaDate(31, 600), nullptr, now);
    ModalAnswerer::ignore(window);
    window->show();
    ModalAnswerer answerer;
    // The answer is queued before applyDate, so it is ready when the message box appears. No
    // pending answers afterwards proves that a box was shown and answered.
    answerer.answer(QMessageBox::Ok);
    window->applyDate();
    QTRY_COMPARE(answerer.pendingAnswers(), 0);
    QVERIFY(f->recording.sent.isEmpty());
    QCOMPARE(int(valve->privateSettings().BROVA.serviceTime.day), 31);
    // A refusal leaves the window open, so the user can pick another date in it.
    QVERIFY(window);
    // A date the user picks is taken.
    window->editor()->setDateTime(QDateTime(QDate(2025, 2, 28), QTime(10, 0)));
    window->applyDate();
    QCOMPARE(f->writes().size(), 1);
    QCOMPARE(int(valve->privateSettings().BROVA.serviceTime.day), 28);
    QTRY_VERIFY(window.isNull());
}

void TestServiceWindows::serviceWindowClosesWithItsDevice()
{
    Sensor::SPtr valve = f->enrol(RFDEV_BROVA);
    // Without a time argument the window uses its default; no date is checked here, just the
    // closing.
    QPointer<SetBrovaValvesServiceTime> time = new SetBrovaValvesServiceTime(*valve, brovaDate(20, 600));
    QPointer<SubscriptionFoltotoBrovaWidget> leaks = new SubscriptionFoltotoBrovaWidget(*valve, sensors_t{});
    time->show();
    leaks->show();
    // The slot is 3, which enrol uses when none is given. The registry lets go of the device
    // first, then the reset below drops the test's own reference, which would otherwise keep the
    // device alive.
    f->model->onSensorDeletedExternally(3);
    valve.reset();
    QTRY_VERIFY(time.isNull());
    QTRY_VERIFY(leaks.isNull());
    QVERIFY(f->recording.sent.isEmpty());
}

void TestServiceWindows::subscriptionListsLeakSensorsAndTheLeakLoop()
{
    f->enrol(RFDEV_FOLTO, {}, 3);
    f->enrol(RFDEV_SMERKA, {}, 10);
    f->enrol(RFDEV_FOLTO_ISP01, {}, 70);
    const Sensor::SPtr valve = f->enrol(RFDEV_BROVA, {}, 20);
    // The loop is listed here because its zone type is water leakage; a loop with another zone
    // type is left out of the list.
    f->model->getLoop()->setZoneType(WaterLeakage);
    QPointer<SubscriptionFoltotoBrovaWidget> window =
        new SubscriptionFoltotoBrovaWidget(*valve, sensorSet({3, 10, records::kLoopDeviceId}));
    // The list runs in ascending id order. Smoke detector 10 is missing although the stored set
    // contains it, and 125 is the loop's id.
    QCOMPARE(window->foltoList(), (QVector<unsigned char>{3, 70, 125}));
    QVector<bool> ticked;
    for (QCheckBox *box : window->boxes())
        ticked << box->isChecked();
    QCOMPARE(ticked, (QVector<bool>{true, false, true}));
    // Labels count from one, so id 125 reads as 126.
    QVERIFY(window->boxes().last()->text().startsWith(QStringLiteral("126. ")));
    window->show();
    window->findChild<QPushButton *>("pbOk")->click();
    // Device 10 is no leak sensor: its bit goes.
    QCOMPARE(f->writes().size(), 1);
    const sensors_t sent = f->writes().first().sett.PrivateSettings.BROVA.usedFoltoSensors;
    QCOMPARE(sent.bank[0], uint64_t(1) << 3);
    // Bank[1] starts at id 64, which puts the loop at bit 125 - 64 = 61. Sensor 70 was listed but
    // not ticked, so its bit 6 stays clear.
    QCOMPARE(sent.bank[1], uint64_t(1) << (125 - 64));
    QTRY_VERIFY(window.isNull());
}

void TestServiceWindows::subscriptionBecomesTheTickedSet()
{
    f->enrol(RFDEV_FOLTO, {}, 3);
    f->enrol(RFDEV_FOLTO_SER01, {}, 70);
    const Sensor::SPtr valve = f->enrol(RFDEV_BROVA, {}, 20);
    f->model->getLoop()->setZoneType(SecurityZoneType); // not a leak zone: not listed
    // The given set includes the loop, which has no box this time. What is stored is built from
    // the boxes, so the loop's bit is lost as well.
    QPointer<SubscriptionFoltotoBrovaWidget> window =
        new SubscriptionFoltotoBrovaWidget(*valve, sensorSet({3, records::kLoopDeviceId}));
    QCOMPARE(window->boxes().size(), 2);
    // The boxes follow the id order: index 0 is sensor 3, index 1 is sensor 70. Swapping the ticks
    // shows that bits are both cleared and set.
    window->boxes().at(0)->setChecked(false);
    window->boxes().at(1)->setChecked(true);
    window->acceptUsedSensors();
    const sensors_t stored = valve->privateSettings().BROVA.usedFoltoSensors;
    QCOMPARE(stored.bank[0], uint64_t(0));
    QCOMPARE(stored.bank[1], uint64_t(1) << 6); // id 70
    QCOMPARE(f->writes().size(), 1);
    QCOMPARE(f->writtenSlots(), QList<int>{20});
}

void TestServiceWindows::subscriptionCancelSendsNothing()
{
    f->enrol(RFDEV_FOLTO, {}, 3);
    // Sensor 5 is in the stored set but not enrolled, and the test ticks sensor 3. Accepting would
    // turn {5} into {3}, so a Cancel that stored anything would show in the byte comparison.
    const Sensor::SPtr valve = f->enrol(RFDEV_BROVA, [](s_FullSensorData &full) {
        full.data.Settings.PrivateSettings.BROVA.usedFoltoSensors = sensorSet({5});
    }, 20);
    const QByteArray before = DialogFixture::bytesOf(valve->data());
    QPointer<SubscriptionFoltotoBrovaWidget> window = new SubscriptionFoltotoBrovaWidget(*valve, sensorSet({5}));
    window->show();
    window->boxes().at(0)->setChecked(true);
    window->findChild<QPushButton *>("pbCancel")->click();
    QTRY_VERIFY(window.isNull());
    QVERIFY(f->recording.sent.isEmpty());
    QCOMPARE(DialogFixture::bytesOf(valve->data()), before);
}

QTEST_MAIN(TestServiceWindows)
#include "tst_servicewindows.moc"
