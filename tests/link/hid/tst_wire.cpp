// The simulated wire of the hidapi double: with a report period, a panel's
// reports become readable one period after another, as on the real link;
// without one, at once.
#include "hidtesthelpers.h"

#include <hidapi/hidapi.h>

#include <QtTest>

#include <chrono>
#include <thread>

using namespace std::chrono_literals;

class TestWire : public QObject
{
    Q_OBJECT

    // Reads one report from the handle within timeoutMs: its length, 0 when
    // none came in time, -1 on failure.
    static int readOne(hid_device *handle, int timeoutMs)
    {
        unsigned char buffer[65];
        return hid_read_timeout(handle, buffer, sizeof buffer, timeoutMs);
    }

private slots:
    void init() { HidDouble::reset(); }
    void cleanup() { HidDouble::reset(); }

    void reportsArriveOnePeriodApart_data()
    {
        QTest::addColumn<qint64>("periodUs");
        QTest::addColumn<int>("timeoutMs");
        // Reports readable right after a message of three is sent.
        QTest::addColumn<int>("readable");
        QTest::newRow("no period: all at once") << qint64(0) << 0 << 3;
        QTest::newRow("an hour apart: the first only") << qint64(3600) * 1000 * 1000 << 0 << 1;
        // A read that waits gives up at its own time-out, not the report's.
        QTest::newRow("an hour apart, reads waiting 20 ms") << qint64(3600) * 1000 * 1000 << 20 << 1;
        // A read that waits long enough gets each report when it arrives.
        QTest::newRow("2 ms apart, reads waiting 5 s") << qint64(2000) << 5000 << 3;
    }
    void reportsArriveOnePeriodApart()
    {
        QFETCH(qint64, periodUs);
        QFETCH(int, timeoutMs);
        QFETCH(int, readable);
        SimulatedPanel::Ptr panel = SimulatedPanel::plugIn(QStringLiteral("5C0001"));
        panel->setReportPeriod(std::chrono::microseconds(periodUs));
        hid_device *handle = hid_open(panel->identity().vendorId, panel->identity().productId,
                                      panel->serial().toStdWString().c_str());
        QVERIFY(handle);

        panel->sendUnsolicited(QByteArray(150, 'x')); // three reports of 60 bytes
        QCOMPARE(panel->pendingReports(), 3);
        int read = 0;
        for (int i = 0; i < 3; ++i) {
            const int n = readOne(handle, timeoutMs);
            QVERIFY(n >= 0);
            read += n > 0;
        }
        QCOMPARE(read, readable);
        QCOMPARE(panel->pendingReports(), 3 - readable);
        hid_close(handle);
    }

    // Unplugging a panel whose reports are still on the wire ends a read
    // that waits for them.
    void unplugDuringTheWaitFailsTheRead()
    {
        SimulatedPanel::Ptr panel = SimulatedPanel::plugIn(QStringLiteral("5C0001"));
        panel->setReportPeriod(1h);
        hid_device *handle = hid_open(panel->identity().vendorId, panel->identity().productId,
                                      panel->serial().toStdWString().c_str());
        QVERIFY(handle);
        panel->sendUnsolicited(QByteArray(100, 'x'));
        QVERIFY(readOne(handle, 0) > 0);
        QTimer::singleShot(10, [&] { panel->unplug(); });
        int result = 0;
        std::thread reader([&] { result = readOne(handle, -1); });
        QTRY_VERIFY(!panel->isPlugged());
        reader.join();
        QCOMPARE(result, -1);
        hid_close(handle);
    }
};

QTEST_GUILESS_MAIN(TestWire)
#include "tst_wire.moc"
