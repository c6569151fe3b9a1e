#include "recordbytes.h"
#include "sensorrecords.h"
#include "testmain.h"

#include <QTest>

using recordtest::raw;

class TestSensorRecords : public QObject
{
    Q_OBJECT
private slots:
    void versionBytes_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("major");
        QTest::addColumn<int>("minor");
        QTest::newRow("1.31") << QByteArray("\x1F\x01", 2) << 1 << 31;
        QTest::newRow("1.5") << QByteArray("\x05\x01", 2) << 1 << 5;
        QTest::newRow("3.0") << QByteArray("\x00\x03", 2) << 3 << 0;
    }

    void versionBytes()
    {
        // Stored and live versions alike: byte 1 is the major, byte 0 the minor
        // version, read as a word major * 256 + minor.
        QFETCH(QByteArray, bytes);
        QFETCH(int, major);
        QFETCH(int, minor);

        s_CoordData coord{};
        memcpy(reinterpret_cast<uint8_t *>(&coord) + 6, bytes.constData(), 2);
        QCOMPARE(int(records::versionMajor(coord.bSWVer)), major);
        QCOMPARE(int(records::versionMinor(coord.bSWVer)), minor);
        QCOMPARE(int(coord.bSWVer.word16bit), major * 256 + minor);

        s_SensorIntData st{};
        memcpy(reinterpret_cast<uint8_t *>(&st) + 86, bytes.constData(), 2);
        QCOMPARE(int(records::versionMajor(st.FirmwareVersion)), major);
        QCOMPARE(int(records::versionMinor(st.FirmwareVersion)), minor);
        QCOMPARE(int(st.FirmwareVersion.UI16), major * 256 + minor);
    }

    void indicationBitsOfAFullRecord()
    {
        // Link lost and water leak, as the panel sends them at byte 376 of the
        // full record.
        s_FullSensorData full{};
        memcpy(reinterpret_cast<uint8_t *>(&full) + 376, "\x40\x00\x01\x00", 4);
        const u_WebIndicationInBits &w = full.data.IntData.WebIndicationInBits;
        QVERIFY(w.test<u_WebIndicationInBits::Lost>());
        QVERIFY(w.test<u_WebIndicationInBits::WaterLeakage>());
        QVERIFY(!w.test<u_WebIndicationInBits::Alarm>());
        QVERIFY(!w.test<u_WebIndicationInBits::Sabotage>());
    }

    void commonFlags()
    {
        // Bell on, enabled off in byte 18 of the common settings (106 of the
        // record); the other bits of the byte stay.
        s_ExtMemDataSensor rec;
        memset(&rec, 0, sizeof rec);
        uint8_t &flags = rec.sett.Common.flags;
        flags = 0xF2;
        flags = s_SensorCommonSettings::BellEnable::set(flags, true);
        flags = s_SensorCommonSettings::Enable::set(flags, false);
        QCOMPARE(int(raw(rec)[106]), 0xF1);
        QCOMPARE(s_SensorCommonSettings::BellEnable::get(flags), 1u);
        QCOMPARE(s_SensorCommonSettings::Enable::get(flags), 0u);
    }
};

MORVANE_TEST_MAIN(TestSensorRecords)
#include "tst_sensorrecords.moc"
