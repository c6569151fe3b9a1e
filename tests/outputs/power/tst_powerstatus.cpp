/*
 * Tests the power status objects of the three editions: where they get their supply records and
 * what they make of them. A record reaches an object through its protocol's signal, through the
 * reply dispatcher, or directly by statusReceived, and the getters are then compared. Two views of
 * the same record are kept apart: the part objects such as battery() and mainPower() show a judged
 * state and voltage, while status(), gridStatus() and supplyVoltage() give what was received. Most
 * tests are tables of codes around the limits, where a code above the last one is shown as
 * disconnected.
 */
#include "powerstatus.h"
#include "settingsfixture.h"
#include "testmain.h"

#include <QSignalSpy>
#include <QTest>

#include <cmath>
#include <limits>

// The power status objects take the supply records of their own edition from
// the protocol of their panel session or from one given to them, and report
// the device temperature as received.
class TestPowerStatus : public QObject
{
    Q_OBJECT

    std::unique_ptr<SettingsFixture> f;

    // The three fields have the same names in the records of each edition, so one template serves
    // them all; the other fields stay zero.
    template <class R>
    static R status(float temperature, float supply)
    {
        R r = zeroed<R>();
        r.DeviceTemp = temperature;
        r.MainSupplyVolt = supply;
        r.MainPowerSource = MainPS_ExtBattery;
        return r;
    }

    // Each object follows only its edition's signal.
    template <class Obj, class R, class Other>
    void followsItsEdition(void (Protocol::*signal)(const R &), void (Protocol::*other)(const Other &))
    {
        Obj object;
        QCOMPARE(object.temperature(), 0.0f);
        object.setProtocol(f->protocol());
        QSignalSpy updated(&object, &Obj::statusUpdated);
        // The parentheses around ->* are needed, as a call binds more tightly than ->*. Signals
        // are member functions, so the test can raise them itself without a panel.
        emit(f->protocol()->*other)(status<Other>(99.0f, 1.0f));
        QCOMPARE(updated.count(), 0);
        emit(f->protocol()->*signal)(status<R>(23.5f, 13.2f));
        QCOMPARE(updated.count(), 1);
        QCOMPARE(object.temperature(), 23.5f);
        QCOMPARE(object.supplyVoltage(), 13.2f);
        QCOMPARE(object.mainPowerSource(), MainPS_ExtBattery);

        // Another protocol replaces the first.
        Protocol second([](const QByteArray &) {});
        // Setting a protocol has to cut the tie to the old one: -5 from the first is ignored and
        // 23.5 stays, then -5 from the second is taken.
        object.setProtocol(&second);
        emit(f->protocol()->*signal)(status<R>(-5.0f, 0));
        QCOMPARE(object.temperature(), 23.5f);
        emit(second.*signal)(status<R>(-5.0f, 0));
        QCOMPARE(object.temperature(), -5.0f);
        // Null detaches the object and keeps the last reading, so 40 is not seen and -5 stays.
        object.setProtocol(nullptr);
        emit(second.*signal)(status<R>(40.0f, 0));
        QCOMPARE(object.temperature(), -5.0f);
    }

    template <class R>
    static void fillBattery(R &r, int state)
    {
        // The cast lets the rows use codes above the last one, such as 25 or 65535.
        r.BatteryStatus = static_cast<e_Power_event>(state);
        // The fraction tells truncation from rounding: the charge level must be shown as 99, not
        // 100.
        r.BattChargeRate = 99.9f;
        r.BatteryVolt = 12.5f;
        r.BatteryCurr = 0.0123f;
        r.BattInternalResistance = 0.0456f;
    }
    template <class R>
    static void fillCells(R &r)
    {
        r.BattVoltUnbalance = 2.9f;
        // Cell 0 is reported as the high battery and cell 1 as the low one; the three numbers are
        // voltage, internal resistance and charge rate.
        r.cell[0] = s_BatteryCell{6.25f, 0.02f, 81.5f};
        r.cell[1] = s_BatteryCell{6.1f, 0.03f, 79.f};
    }

private slots:
    void init() { f = std::make_unique<SettingsFixture>(); }
    void cleanup() { f.reset(); }

    void editions()
    {
        // Each edition is paired with the signal of another: 0 against 1, 1 against 2 and 2
        // against 0.
        followsItsEdition<PowerStatusIsp0>(&Protocol::supplyStatusIsp0, &Protocol::supplyStatusIsp1);
        followsItsEdition<PowerStatusIsp1>(&Protocol::supplyStatusIsp1, &Protocol::supplyStatusIsp2);
        followsItsEdition<PowerStatusIsp2>(&Protocol::supplyStatusIsp2, &Protocol::supplyStatusIsp0);
    }

    // Made with a session that has a protocol, the objects take its records
    // at once.
    void fromTheSessionsProtocol()
    {
        PanelSession *session = f->session();
        PowerStatusIsp1 isp1(session);
        emit f->protocol()->supplyStatusIsp1(status<s_SupplyAndChargerIsp1>(31.25f, 12.0f));
        QCOMPARE(isp1.temperature(), 31.25f);

        // The record arrives through the protocol's reply dispatcher as well.
        PowerStatusIsp0 isp0(session);
        // The dispatcher has to know the edition of the record, so the proxy is set before the
        // reply comes in; afterwards the layout source is replaced with an empty one.
        f->protocol()->setCompatProxy(&session->compatProxy()); // edition isp0
        f->receive(_MenuDataReadStatusAdcSupplChrg, 0, status<s_SupplyAndChargerIsp0>(18.0f, 12.5f));
        f->protocol()->setLayoutSource(Protocol::LayoutSource());
        QCOMPARE(isp0.temperature(), 18.0f);
        // The Isp0 record did not reach the Isp1 object, which still holds its earlier reading.
        QCOMPARE(isp1.temperature(), 31.25f);
    }

    // The battery of every edition reads as disconnected, with no values,
    // for state 16 and any state above 24; the record itself keeps what the
    // panel sent. Edition 1 also drops the unbalance; edition 2 keeps it,
    // and both keep the cells.
    void batteryParts_data()
    {
        QTest::addColumn<int>("edition");
        QTest::addColumn<int>("state");
        QTest::addColumn<int>("shownState");
        QTest::addColumn<bool>("cut");
        // Seven states for each of three editions make 21 rows. 16 is the disconnected code and 24
        // the last one that passes; 25 and 65535 are shown as 16.
        for (int edition = 0; edition < 3; ++edition) {
            const QByteArray e = QByteArray::number(edition);
            // The joined name is a temporary that lives to the end of the statement; newRow copies
            // it.
            QTest::newRow((e + ": good").constData()) << edition << 17 << 17 << false;
            QTest::newRow((e + ": disconnected").constData()) << edition << 16 << 16 << true;
            QTest::newRow((e + ": 25 above the last").constData()) << edition << 25 << 16 << true;
            QTest::newRow((e + ": 65535").constData()) << edition << 65535 << 16 << true;
            QTest::newRow((e + ": 24 passes").constData()) << edition << 24 << 24 << false;
            QTest::newRow((e + ": 0 passes").constData()) << edition << 0 << 0 << false;
            QTest::newRow((e + ": mains code passes").constData()) << edition << 3 << 3 << false;
        }
    }
    void batteryParts()
    {
        QFETCH(int, edition);
        QFETCH(int, state);
        QFETCH(int, shownState);
        QFETCH(bool, cut);
        // Generic because each edition has its own object and record types, with the same getter
        // names for these values.
        const auto check = [&](const auto &object, const auto &record) {
            const auto &battery = object.battery();
            // A cut battery is shown as 16 whatever the code was, while status() below still gives
            // the raw one: 25 stays 25 there.
            QCOMPARE(int(battery.status()), shownState);
            QCOMPARE(battery.chargeLevel(), cut ? 0u : 99u);
            // QCOMPARE is fuzzy for floats, but its tolerance shrinks with the values, so against
            // 0 nothing but 0 passes.
            QCOMPARE(battery.voltage(), cut ? 0.f : 12.5f);
            QCOMPARE(battery.current(), cut ? 0.f : 0.0123f);
            QCOMPARE(battery.internalResistance(), cut ? 0.f : 0.0456f);
            // The record as received.
            QCOMPARE(int(object.status().BatteryStatus), state);
            QCOMPARE(object.status().BatteryVolt, record.BatteryVolt);
        };
        if (edition == 0) {
            auto record = zeroed<s_SupplyAndChargerIsp0>();
            fillBattery(record, state);
            PowerStatusIsp0 object;
            object.statusReceived(record);
            check(object, record);
            return;
        }
        auto record1 = zeroed<s_SupplyAndChargerIsp1>();
        fillBattery(record1, state);
        fillCells(record1);
        auto record2 = zeroed<s_SupplyAndChargerIsp2>();
        fillBattery(record2, state);
        fillCells(record2);
        if (edition == 1) {
            PowerStatusIsp1 object;
            object.statusReceived(record1);
            check(object, record1);
            QCOMPARE(object.battery().voltUnbalance(), cut ? 0.f : 2.9f);
            return;
        }
        PowerStatusIsp2 object;
        object.statusReceived(record2);
        check(object, record2);
        const PowerStatusIsp2::BatteryStatus &b = object.battery();
        // Edition 2 gives the unbalance as a whole number, 2.9 truncated to 2. It and the cells
        // are expected unchanged in the cut rows too.
        QCOMPARE(b.unbalance(), 2u);
        QCOMPARE(b.highBatteryVoltage(), 6.25f);
        QCOMPARE(b.internalHighBatteryResistance(), 0.02f);
        QCOMPARE(b.highBatteryChargeRate(), 81.5f);
        QCOMPARE(b.lowBatteryVoltage(), 6.1f);
        QCOMPARE(b.internalLowBatteryResistance(), 0.03f);
        QCOMPARE(b.lowBatteryChargeRate(), 79.f);
    }

    // Mains, external supply and external battery: the disconnected code and
    // codes above the part's last one read as disconnected with 0 V; other
    // codes (0 and codes of other parts) pass with their voltage.
    void supplyParts_data()
    {
        QTest::addColumn<QString>("part");
        QTest::addColumn<int>("state");
        QTest::addColumn<int>("shownState");
        QTest::addColumn<float>("volts");
        QTest::addColumn<float>("shownVolts");
        // For mains, 1 is the disconnected code and 4 the last one, so 5 is shown as 1 with 0 V.
        QTest::newRow("mains 0 passes") << "grid0" << 0 << 0 << 229.8f << 229.8f;
        QTest::newRow("mains good") << "grid0" << 4 << 4 << 229.8f << 229.8f;
        QTest::newRow("mains lost") << "grid0" << 1 << 1 << 229.8f << 0.f;
        QTest::newRow("mains 5 above the last") << "grid0" << 5 << 1 << 229.8f << 0.f;
        // For the supply, 5 is the disconnected code and 8 the last one: 9 is shown as 5 with 0 V,
        // while 2, a mains code, passes with its 13.2 V.
        QTest::newRow("isp0 supply disconnected") << "supply0" << 5 << 5 << 13.2f << 0.f;
        QTest::newRow("isp0 supply 9") << "supply0" << 9 << 5 << 13.2f << 0.f;
        QTest::newRow("isp0 supply good") << "supply0" << 8 << 8 << 13.2f << 13.2f;
        QTest::newRow("isp0 supply mains code") << "supply0" << 2 << 2 << 13.2f << 13.2f;
        QTest::newRow("LTE supply disconnected") << "supply2" << 5 << 5 << 13.2f << 0.f;
        QTest::newRow("LTE supply 200") << "supply2" << 200 << 5 << 13.2f << 0.f;
        QTest::newRow("LTE supply low") << "supply2" << 6 << 6 << 13.2f << 13.2f;
        // The extBattery1 and extPower1 rows are read through PowerStatusIsp1. For the battery, 9
        // is the disconnected code and 13 the last one, so 14 is shown as 9. On the external
        // supply 9 is above the last code and is shown as 5.
        QTest::newRow("isp2 external battery 14") << "extBattery1" << 14 << 9 << 12.1f << 0.f;
        QTest::newRow("isp2 external battery 9") << "extBattery1" << 9 << 9 << 12.1f << 0.f;
        QTest::newRow("isp2 external battery good") << "extBattery1" << 13 << 13 << 12.1f << 12.1f;
        QTest::newRow("isp2 external supply 9") << "extPower1" << 9 << 5 << 11.9f << 0.f;
        QTest::newRow("isp2 external supply 7") << "extPower1" << 7 << 7 << 11.9f << 11.9f;
    }
    void supplyParts()
    {
        QFETCH(QString, part);
        QFETCH(int, state);
        QFETCH(int, shownState);
        QFETCH(float, volts);
        QFETCH(float, shownVolts);
        const auto e = static_cast<e_Power_event>(state);
        if (part == QLatin1String("grid0")) {
            auto record = zeroed<s_SupplyAndChargerIsp0>();
            record.GridStatus = e;
            record.GridVoltage = volts;
            PowerStatusIsp0 object;
            object.statusReceived(record);
            QCOMPARE(int(object.gridPower().status()), shownState);
            QCOMPARE(object.gridPower().voltage(), shownVolts);
            // gridStatus reads the record as received, so it gives 5 where gridPower shows 1.
            QCOMPARE(int(object.gridStatus()), state);
        } else if (part == QLatin1String("supply0") || part == QLatin1String("supply2")) {
            // The Isp0 and Isp2 records share these field names, so one check serves both. The
            // record comes by value and is filled in here.
            const auto check = [&](auto &object, auto record) {
                record.PowerStatus = e;
                record.MainSupplyVolt = volts;
                object.statusReceived(record);
                QCOMPARE(int(object.mainPower().status()), shownState);
                QCOMPARE(object.mainPower().voltage(), shownVolts);
                // The supply voltage line reads the record as received.
                QCOMPARE(object.supplyVoltage(), volts);
            };
            PowerStatusIsp0 isp0;
            PowerStatusIsp2 isp2;
            if (part == QLatin1String("supply0"))
                check(isp0, zeroed<s_SupplyAndChargerIsp0>());
            else
                check(isp2, zeroed<s_SupplyAndChargerIsp2>());
        } else {
            auto record = zeroed<s_SupplyAndChargerIsp1>();
            PowerStatusIsp1 object;
            const bool battery = part == QLatin1String("extBattery1");
            if (battery) {
                record.ExtBattStatus = e;
                record.ExtBattVolt = volts;
            } else {
                record.ExtPowerStatus = e;
                record.ExtPowerVolt = volts;
            }
            object.statusReceived(record);
            QCOMPARE(int(battery ? object.extBattery().status() : object.extPower().status()), shownState);
            QCOMPARE(battery ? object.extBattery().voltage() : object.extPower().voltage(), shownVolts);
        }
    }

    void sourceDescriptions_data()
    {
        QTest::addColumn<int>("source");
        QTest::addColumn<QString>("description");
        QTest::newRow("internal battery")
            << 1 << QStringLiteral("<strong>Внутренняя батарея</strong> <p>Устройство использует для питания внутренние "
                                   "аккумуляторные батареи");
        QTest::newRow("USB") << 4 << QStringLiteral("<strong>Шина USB</strong> <p>Устройство использует для питания шину USB");
        // A code without a text of its own gives an empty string, not the text of a neighbouring
        // source.
        QTest::newRow("5 unknown") << 5 << QString();
        QTest::newRow("7 unknown") << 7 << QString();
        QTest::newRow("65535") << 65535 << QString();
    }
    void sourceDescriptions()
    {
        QFETCH(int, source);
        QFETCH(QString, description);
        auto record = zeroed<s_SupplyAndChargerIsp2>();
        record.MainPowerSource = static_cast<e_MainPowerSource>(source);
        PowerStatusIsp2 object;
        object.statusReceived(record);
        QCOMPARE(object.mainPowerSource_s(), description);
    }

    // The last time synchronisation of editions 1 and 2: UTC words shown in
    // the panel's zone; no date, or words that make none, give nothing.
    void syncDateTimes_data()
    {
        QTest::addColumn<quint32>("date");
        QTest::addColumn<quint32>("time");
        QTest::addColumn<int>("offset");
        QTest::addColumn<QDateTime>("expected");
        // 23:59:58 UTC on 9 March plus 10800 seconds is 02:59:58 on 10 March, so the date has to
        // move along with the time.
        const QDateTime local(QDate(2024, 3, 10), QTime(2, 59, 58), Qt::OffsetFromUTC, 10800);
        // An offset of three hours must not turn the zero words into a date.
        QTest::newRow("zero bytes") << 0u << 0u << 10800 << QDateTime();
        QTest::newRow("Moscow, next day") << 0x0024C309u << 0x00235958u << 10800 << local;
        QTest::newRow("UTC") << 0x0024C309u << 0x00235958u << 0
                             << QDateTime(QDate(2024, 3, 9), QTime(23, 59, 58), Qt::OffsetFromUTC, 0);
        QTest::newRow("hour 24") << 0x0024C309u << 0x00240000u << 0 << QDateTime();
        QTest::newRow("30 February") << 0x00240230u << 0x00120000u << 0 << QDateTime();
    }
    void syncDateTimes()
    {
        QFETCH(quint32, date);
        QFETCH(quint32, time);
        QFETCH(int, offset);
        QFETCH(QDateTime, expected);
        auto record1 = zeroed<s_SupplyAndChargerIsp1>();
        record1.dateLastTimeSyncUTC.Date32 = date;
        record1.timeLastTimeSyncUTC.Time32 = time;
        // Differs from the offsets in the rows, so taking the zone from the record would shift the
        // result.
        record1.timeZone15Min = -20; // not used
        auto record2 = zeroed<s_SupplyAndChargerIsp2>();
        record2.dateLastTimeSyncUTC.Date32 = date;
        record2.timeLastTimeSyncUTC.Time32 = time;
        PowerStatusIsp1 isp1;
        isp1.statusReceived(record1);
        PowerStatusIsp2 isp2;
        isp2.statusReceived(record2);
        for (const QDateTime &shown : {isp1.syncDateTime(offset), isp2.syncDateTime(offset)}) {
            QCOMPARE(shown.isValid(), expected.isValid());
            if (expected.isValid()) {
                QCOMPARE(shown, expected);
                // QDateTime equality compares the moment only. Offset and local time are checked
                // apart, so the right moment shown in the wrong zone fails.
                QCOMPARE(shown.offsetFromUtc(), offset);
                QCOMPARE(shown.time(), expected.time());
            }
        }
    }

    // Charge levels the panel should never send read as 0, never as a
    // wrapped-around number.
    void truncatedLevels_data()
    {
        QTest::addColumn<float>("value");
        QTest::addColumn<uint>("level");
        // Truncation drops the fraction, and values that an unsigned cannot hold are limited: -5
        // and NaN give 0, 1e20 the largest unsigned. Converting such a float directly is undefined
        // in C++.
        QTest::newRow("99.9") << 99.9f << 99u;
        QTest::newRow("0.5") << 0.5f << 0u;
        QTest::newRow("-5") << -5.f << 0u;
        QTest::newRow("NaN") << std::numeric_limits<float>::quiet_NaN() << 0u;
        QTest::newRow("huge") << 1e20f << std::numeric_limits<unsigned>::max();
    }
    void truncatedLevels()
    {
        QFETCH(float, value);
        QFETCH(uint, level);
        QCOMPARE(powerstatus::truncated(value), level);
    }

    // Whatever float the panel sends is passed on unjudged.
    void oddTemperatures_data()
    {
        QTest::addColumn<float>("temperature");
        QTest::newRow("NaN") << std::numeric_limits<float>::quiet_NaN();
        QTest::newRow("infinity") << std::numeric_limits<float>::infinity();
        QTest::newRow("huge") << 3.0e38f;
        QTest::newRow("-273") << -273.15f;
    }
    void oddTemperatures()
    {
        QFETCH(float, temperature);
        PowerStatusIsp2 object;
        object.statusReceived(status<s_SupplyAndChargerIsp2>(temperature, 0));
        // NaN is not equal to itself, so it is checked with isnan.
        if (std::isnan(temperature))
            QVERIFY(std::isnan(object.temperature()));
        else
            QCOMPARE(object.temperature(), temperature);
    }
};

MORVANE_TEST_GUILESS_MAIN(TestPowerStatus)
#include "tst_powerstatus.moc"
