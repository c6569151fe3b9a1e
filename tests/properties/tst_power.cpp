/*
 * Builds a device through the fixture, pushes a status into it and compares the power group,
 * flattened to one string of tag=text pairs, with the text expected for that device type. Colour
 * is checked twice: as a [yellow] mark inside the string and as the device's own yellow flag.
 * Settings go in while the device is made and status values afterwards, so the rows must follow a
 * live change. The second test turns to writing: it expects read-only rows on six types, then
 * follows one supply change on the relay module into the recorded writes and back to the shown
 * text.
 */
#include "propertyfixture.h"

#include <QtTest>

#include <memory>

// The power group of every device type: texts, the rows present, colours and
// the device's colour flags, and the relay module's choice of main supply.
class TestPowerGroups : public QObject
{
    Q_OBJECT

    std::unique_ptr<PropertyFixture> f;

    // Masks for WebIndicationInBits.all; they combine with |, so lost | mainLow is 0x44.
    static constexpr uint32_t reserveLow = 1u << 1;
    static constexpr uint32_t mainLow = 1u << 2;
    static constexpr uint32_t lost = 1u << 6;

private slots:
    // QtTest calls this before every data row, so recorded writes and colour flags never carry
    // over from one row to the next.
    void init() { f = std::make_unique<PropertyFixture>(); }

    void powerGroup_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("supply");
        QTest::addColumn<int>("voltage");
        QTest::addColumn<uint>("bits");
        QTest::addColumn<int>("accumVoltage");
        QTest::addColumn<int>("accumState");
        QTest::addColumn<int>("extPower");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("yellowFlag");
        // The rarely used values come last here so that they can default, while the stream below
        // must keep the addColumn order. Two swapped int columns would still have matching types
        // and go unnoticed.
        const auto row = [](const char *name, int type, int voltage, uint bits, const char *shown, bool yellow,
                            int supply = 0, int accumVoltage = 0, int accumState = 3, int extPower = 1) {
            QTest::newRow(name) << type << supply << voltage << bits << accumVoltage << accumState << extPower
                                << QString::fromUtf8(shown) << yellow;
        };
        row("default, normal", 2, 3000, 0, "pwrGroup=Ok; main_voltage=3.00 V; reserve_power_state=Ok", false);
        row("default, reserve low", 2, 3000, reserveLow,
            "pwrGroup=Ok; main_voltage=3.00 V; reserve_power_state=Fail [yellow]", true);
        row("default, main low", 2, 3000, mainLow, "pwrGroup=Fail [yellow]; main_voltage=3.00 V; reserve_power_state=Ok",
            true);
        // The lost bit forces Absence and 0 V although 3000 mV is reported; the yellow comes from
        // mainLow alone, as the next row shows without it.
        row("default, lost: absence and 0 V, colour by the supply", 2, 3000, lost | mainLow,
            "pwrGroup=Absence [yellow]; main_voltage=0 V; reserve_power_state=Ok", true);
        row("default, lost with a good supply", 2, 3000, lost,
            "pwrGroup=Absence; main_voltage=0 V; reserve_power_state=Ok", false);
        // With no status bit set, the voltage alone decides: 2099 mV gives Absence, 0 V and
        // yellow, and 2100 mV gives Ok and 2.10 V.
        row("default, 2099 mV is absent", 2, 2099, 0,
            "pwrGroup=Absence [yellow]; main_voltage=0 V; reserve_power_state=Ok", true);
        row("default, 2100 mV is present", 2, 2100, 0, "pwrGroup=Ok; main_voltage=2.10 V; reserve_power_state=Ok",
            false);
        row("no reserve for type 4", 4, 3000, 0, "pwrGroup=Ok; main_voltage=3.00 V", false);
        row("keyfob: absent, voltage even when lost", 11, 2000, lost, "pwrGroup=Absent [yellow]; main_voltage=2.00 V",
            true);
        row("relay module on battery", 14, 3000, 0,
            "main_power_supply=Power battery; main_power_stat=Not controlled; main_voltage=3.00 V; "
            "reserve_power_state=Ok",
            false, 0);
        // On battery, the reserve bit makes main_power_stat fail, while reserve_power_state stays
        // Ok.
        row("relay module on battery, battery low", 14, 3000, reserveLow,
            "main_power_supply=Power battery; main_power_stat=Fail [yellow]; main_voltage=3.00 V; "
            "reserve_power_state=Ok",
            true, 0);
        row("relay module on external supply, absent", 14, 1000, 0,
            "main_power_supply=Power external; main_power_stat=Absense [yellow]; main_voltage=0 V; "
            "reserve_power_state=Ok",
            true, 1);
        row("220 V relay module: absence has no text", 15, 1000, 0,
            "main_power_stat= [yellow]; main_voltage=0 V; reserve_power_state=Ok", true);
        // The accumulator limit is exclusive: 1000 mV is shown as 0 V and 1001 mV as 1.00 V.
        row("repeater: accumulator at 1000 mV", 30, 3000, 0,
            "reserve_power_state=Power norm; main_voltage=3.00 V; accum_state=Norm voltage; accum_voltage=0 V", false,
            0, 1000);
        row("repeater: accumulator at 1001 mV, external low", 30, 3000, 0,
            "reserve_power_state=Power low [yellow]; main_voltage=3.00 V; accum_state=Norm voltage; "
            "accum_voltage=1.00 V",
            true, 0, 1001, 3, 2);
        row("repeater: accumulator not found", 30, 3000, 0,
            "reserve_power_state=Power norm; main_voltage=3.00 V; accum_state=Not found [yellow]; accum_voltage=0 V",
            true, 0, 0, 0);
        // Missing accumulator and power error would be the bad cases, yet neither the rows nor the
        // flag turn yellow for this type.
        row("sounder board: no colours", 49, 3000, 0,
            "accum_state=Not found; main_voltage=3.00 V; reserve_power_state=Power error", false, 0, 0, 0, 4);
    }
    void powerGroup()
    {
        QFETCH(int, type);
        QFETCH(int, supply);
        QFETCH(int, voltage);
        QFETCH(uint, bits);
        QFETCH(int, accumVoltage);
        QFETCH(int, accumState);
        QFETCH(int, extPower);
        QFETCH(QString, shown);
        QFETCH(bool, yellowFlag);
        const Sensor::SPtr s = f->device(type, [&](s_FullSensorData &full) {
            // Filled in for every type; only the external supply row passes 1, the others leave it
            // at 0.
            full.data.Settings.Common.addPrivateSett.TISKA.mainPowerSupply = e_SensorPowerSource(supply);
        });
        PropertyFixture::setStatus(*s, [&](s_SensorIntData &st) {
            st.SupplyMainVoltage = uint16_t(voltage);
            st.WebIndicationInBits.all = bits;
            // The private status block is chosen by type, so the accumulator and external power
            // columns have no effect on the remaining types.
            if (type == RFDEV_JUVRO) {
                st.DevPrivateData.JUVRO.AccumVoltage = uint16_t(accumVoltage);
                st.DevPrivateData.JUVRO.AccumState = e_JuvroAccumState(accumState);
                st.DevPrivateData.JUVRO.ExtPowerState = e_JuvroExtPowerState(extPower);
            } else if (type == RFDEV_WEMBA220) {
                st.DevPrivateData.WEMBA.AccumState = e_WembaAccumState(accumState);
                st.DevPrivateData.WEMBA.ExtPowerState = e_WembaExtPowerState(extPower);
            }
        });
        const SensorProperty *group = PropertyFixture::find(s, "pwrGroup");
        QVERIFY(group);
        QCOMPARE(group->name, QStringLiteral("Power"));
        QCOMPARE(shownText(*group), shown);
        QCOMPARE(s->getSensorColorSet().yellow_is_set, yellowFlag);
        QVERIFY(!s->getSensorColorSet().red_is_set);
    }

    void onlyTheRelayModuleWritesItsSupply()
    {
        // Type 14 is left out because its main_power_supply row is the writable one, tested below.
        for (int type : {2, 4, 11, 15, 30, 49}) {
            const Sensor::SPtr s = f->device(type);
            for (const SensorProperty::Node &row : PropertyFixture::find(s, "pwrGroup")->children)
                QVERIFY2(!row->isEditable(), qPrintable(row->tag));
        }
        const Sensor::SPtr relay = f->device(RFDEV_TISKA);
        SensorProperty *supply = PropertyFixture::find(relay, "main_power_supply");
        QCOMPARE(supply->offeredValues(), (QVector<int>{0, 1}));
        // One write must produce exactly one record carrying the new supply, and the row must show
        // the new text without waiting for a status from the device.
        supply->write(1);
        QCOMPARE(f->writes().size(), 1);
        QCOMPARE(int(f->writes().last().sett.Common.addPrivateSett.TISKA.mainPowerSupply), 1);
        QCOMPARE(supply->valueText(), QStringLiteral("Power external"));
    }
};

QTEST_MAIN(TestPowerGroups)
#include "tst_power.moc"
