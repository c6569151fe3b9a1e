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
        emit(f->protocol()->*other)(status<Other>(99.0f, 1.0f));
        QCOMPARE(updated.count(), 0);
        emit(f->protocol()->*signal)(status<R>(23.5f, 13.2f));
        QCOMPARE(updated.count(), 1);
        QCOMPARE(object.temperature(), 23.5f);
        QCOMPARE(object.supplyVoltage(), 13.2f);
        QCOMPARE(object.mainPowerSource(), MainPS_ExtBattery);

        // Another protocol replaces the first.
        Protocol second([](const QByteArray &) {});
        object.setProtocol(&second);
        emit(f->protocol()->*signal)(status<R>(-5.0f, 0));
        QCOMPARE(object.temperature(), 23.5f);
        emit(second.*signal)(status<R>(-5.0f, 0));
        QCOMPARE(object.temperature(), -5.0f);
        object.setProtocol(nullptr);
        emit(second.*signal)(status<R>(40.0f, 0));
        QCOMPARE(object.temperature(), -5.0f);
    }

private slots:
    void init() { f = std::make_unique<SettingsFixture>(); }
    void cleanup() { f.reset(); }

    void editions()
    {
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
        f->protocol()->setCompatProxy(&session->compatProxy()); // edition isp0
        f->receive(_MenuDataReadStatusAdcSupplChrg, 0, status<s_SupplyAndChargerIsp0>(18.0f, 12.5f));
        f->protocol()->setLayoutSource(Protocol::LayoutSource());
        QCOMPARE(isp0.temperature(), 18.0f);
        QCOMPARE(isp1.temperature(), 31.25f);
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
        if (std::isnan(temperature))
            QVERIFY(std::isnan(object.temperature()));
        else
            QCOMPARE(object.temperature(), temperature);
    }
};

MORVANE_TEST_GUILESS_MAIN(TestPowerStatus)
#include "tst_powerstatus.moc"
