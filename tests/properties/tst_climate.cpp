/*
 * Checks the property groups of the climate meters against records whose values are stored in
 * hundredths, so 3000 stands for 30.0. One helper builds the device, and the tests then either
 * write through a row and compare the recorded settings, or feed in a new settings record and look
 * at the rows. The two directions are kept apart: an edit only sends a record, while enabled
 * states and ranges change when a record comes in. A new fixture for each data row keeps the
 * recorded writes and the narrowed ranges of one case out of the next.
 */
#include "propertyfixture.h"

#include <QtTest>

#include <memory>

namespace {

using ClimateSettings = s_Quella_Ruvan_Settings;

// Bits of the settings' flags byte, combined by the tests. MaxTemp, MinHumidity and MaxCO together
// give 0x01 + 0x08 + 0x10 = 0x19.
enum EventBits : uint8_t
{
    MaxTemp = 1 << 0,
    MinTemp = 1 << 1,
    MaxHumidity = 1 << 2,
    MinHumidity = 1 << 3,
    MaxCO = 1 << 4,
};

} // namespace

// The climate meters: value groups, event groups, what their edits store,
// and the refresh that enables the thresholds and narrows their ranges.
class TestClimateMeters : public QObject
{
    Q_OBJECT

    std::unique_ptr<PropertyFixture> f;

    // A climate meter with thresholds 30/10 °C and 70/30 % (hysteresis 2),
    // CO threshold 50 ppm (hysteresis 5), set points 22 °C, 45 %, 20 ppm,
    // and the unused event bits 5 to 7 set.
    Sensor::SPtr ruvan(int type, uint8_t events)
    {
        // Capturing by reference is enough, because device() runs the edit before it returns.
        return f->device(type, [&](s_FullSensorData &full) {
            ClimateSettings &settings = full.data.Settings.PrivateSettings.RUVAN;
            settings.maxTempThreshold = 3000;
            settings.minTempThreshold = 1000;
            settings.tempHysteresis = 200;
            settings.TemperatureRef = 2200;
            settings.maxHumidityThreshold = 7000;
            settings.minHumidityThreshold = 3000;
            settings.humidityHysteresis = 200;
            settings.HumidityRef = 4500;
            settings.maxCOThreshold = 5000;
            settings.COHysteresis = 500;
            settings.CORef = 2000;
            // With MaxCO the byte becomes 0xE0 | 0x10 = 0xF0, the starting point of the event rows
            // in edits_data().
            settings.flags = uint8_t(0xE0 | events);
            s_RuvanOutData &live = full.data.IntData.DevPrivateData.RUVAN.OutData;
            live.TemperatureFb = -1250;
            live.HumidityFb = 5530;
            live.COFb = 70;
        });
    }

private slots:
    void init() { f = std::make_unique<PropertyFixture>(); }

    void groups_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("groups");
        QTest::newRow("temperature and humidity")
            << int(RFDEV_RUVAN) << "temperature humidity ruvan_temperature_group ruvan_humidity_group";
        QTest::newRow("with carbon monoxide")
            << int(RFDEV_RUVAN_ISP01)
            << "temperature humidity co ruvan_temperature_group ruvan_humidity_group ruvan_co_group";
    }
    void groups()
    {
        QFETCH(int, type);
        QFETCH(QString, groups);
        const Sensor::SPtr s = ruvan(type, MaxTemp | MinHumidity | MaxCO);
        const QString tags = childTags(PropertyFixture::tree(s).root());
        // Tags in front of the first climate group are cut off, so the test fixes just the climate
        // groups and their order.
        QCOMPARE(tags.mid(tags.indexOf(QStringLiteral("temperature"))), groups);
        QCOMPARE(shownText(*PropertyFixture::find(s, "temperature")),
                 QStringLiteral("temperature_feedback=-12.5 ℃; temperature_reference=22.0 ℃"));
        QCOMPARE(shownText(*PropertyFixture::find(s, "humidity")),
                 QStringLiteral("humidity_feedback=55.3 %; humidity_reference=45.0 %"));
        const SensorProperty *temperature = PropertyFixture::find(s, "ruvan_temperature_group");
        QCOMPARE(temperature->name, QStringLiteral("▶ Temperature events"));
        QCOMPARE(temperature->groupState, SensorProperty::PropertyGroupState::Collapsed);
        QCOMPARE(shownText(*temperature),
                 QStringLiteral("max_temperature_event_enable=On; max_temperature_threshold=30.0 ℃; "
                                "min_temperature_event_enable=Off; min_temperature_threshold=10.0 ℃ (off); "
                                "tempHysteresis=2.0 ℃"));
        QCOMPARE(shownText(*PropertyFixture::find(s, "ruvan_humidity_group")),
                 QStringLiteral("max_humidity_event_enable=Off; max_humidity_threshold=70.0 % (off); "
                                "min_humidity_event_enable=On; min_humidity_threshold=30.0 %; "
                                "humidityHysteresis=2.0 %"));
        // Both types get the same record, CO event included, but only this one has groups to show
        // it.
        if (type == RFDEV_RUVAN_ISP01) {
            QCOMPARE(shownText(*PropertyFixture::find(s, "co")),
                     QStringLiteral("co_feedback=0.7 ppm; co_reference=20.0 ppm"));
            QCOMPARE(shownText(*PropertyFixture::find(s, "ruvan_co_group")),
                     QStringLiteral("max_co_event_enable=On; max_co_threshold=50.0 ppm; COHysteresis=5.0 ppm"));
        }
        const SensorProperty *reference = PropertyFixture::find(s, "temperature_reference");
        QCOMPARE(reference->range.minimum, -10.0);
        QCOMPARE(reference->range.maximum, 55.0);
        QCOMPARE(PropertyFixture::find(s, "tempHysteresis")->range.maximum, 20.0);
    }

    void edits_data()
    {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QVariant>("value");
        // The byte position inside the RUVAN settings where the edit must land. Position 22 is the
        // flags byte, the others are 16-bit values in hundredths.
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("stored");
        // Set points keep two decimals, so 25.55 is stored as 2555. Thresholds and hysteresis are
        // first rounded to whole units: 33.6 becomes 34 and is stored as 3400, and -9.5 becomes
        // -10 and is stored as -1000.
        QTest::newRow("temperature set point to the hundredth")
            << "temperature_reference" << QVariant(25.55) << 6 << 2555;
        QTest::newRow("negative set point") << "temperature_reference" << QVariant(-9.95) << 6 << -995;
        QTest::newRow("threshold in whole degrees") << "max_temperature_threshold" << QVariant(33.6) << 0 << 3400;
        QTest::newRow("threshold rounded down") << "min_temperature_threshold" << QVariant(25.3) << 2 << 2500;
        QTest::newRow("half a degree below zero rounds away")
            << "min_temperature_threshold" << QVariant(-9.5) << 2 << -1000;
        QTest::newRow("humidity hysteresis") << "humidityHysteresis" << QVariant(2.4) << 12 << 200;
        QTest::newRow("humidity set point") << "humidity_reference" << QVariant(45.5) << 14 << 4550;
        QTest::newRow("CO threshold") << "max_co_threshold" << QVariant(55.5) << 16 << 5600;
        QTest::newRow("CO set point") << "co_reference" << QVariant(5.05) << 20 << 505;
        // The event byte: one bit changes, the unused ones stay.
        QTest::newRow("upper temperature event on") << "max_temperature_event_enable" << QVariant(true) << 22 << 0xF1;
        QTest::newRow("CO event off") << "max_co_event_enable" << QVariant(false) << 22 << 0xE0;
        QTest::newRow("lower humidity event on") << "min_humidity_event_enable" << QVariant(true) << 22 << 0xF8;
    }
    void edits()
    {
        QFETCH(QString, tag);
        QFETCH(QVariant, value);
        QFETCH(int, offset);
        QFETCH(int, stored);
        const Sensor::SPtr s = ruvan(RFDEV_RUVAN_ISP01, MaxCO);
        // Copied before the edit and changed at one place only, so it is the exact record the
        // write should produce.
        s_ExtMemDataSensor expected = s->data();
        uint8_t *field = reinterpret_cast<uint8_t *>(&expected.sett.PrivateSettings.RUVAN) + offset;
        if (offset == 22) {
            *field = uint8_t(stored);
        } else {
            const int16_t hundredths = int16_t(stored);
            std::memcpy(field, &hundredths, sizeof hundredths);
        }
        SensorProperty *row = PropertyFixture::find(s, tag);
        row->write(value);
        QCOMPARE(f->writes().size(), 1);
        // The whole settings block is compared, so an edit that also disturbs a neighbouring field
        // fails here.
        QVERIFY(std::memcmp(&f->writes().first().sett, &expected.sett, sizeof expected.sett) == 0);
        // The rows enabled follow the panel's record, not the edit.
        QCOMPARE(PropertyFixture::find(s, "max_temperature_threshold")->isEnabled(false), false);
    }

    void thresholds_data()
    {
        QTest::addColumn<QString>("group");
        QTest::addColumn<int>("high");
        QTest::addColumn<int>("low");
        QTest::addColumn<int>("hysteresis");
        QTest::addColumn<int>("events");
        QTest::addColumn<QString>("enabled");
        // The lower bound is the minimum of the upper threshold's row, the upper bound the maximum
        // of the lower threshold's row. They belong to different rows, so the first may be the
        // larger of the two.
        QTest::addColumn<double>("lowerBound");
        QTest::addColumn<double>("upperBound");
        // The upper threshold must stay a hysteresis above the lower one and the lower one a
        // hysteresis below the upper: 10 + 2 = 12 and 30 - 2 = 28.
        QTest::newRow("temperature, both events") << "ruvan_temperature_group" << 3000 << 1000 << 200
                                                  << int(MaxTemp | MinTemp) << "max min hysteresis" << 12.0 << 28.0;
        // The upper bound would be -5 - 20 = -25, below the range of -10 to 55, and is raised to
        // -9, one degree inside it. The lower bound, -10 + 20 = 10, fits as it is.
        QTest::newRow("temperature, bounds raised into the range")
            << "ruvan_temperature_group" << -500 << -1000 << 2000 << int(MaxTemp | MinTemp) << "max min hysteresis"
            << 10.0 << -9.0;
        QTest::newRow("temperature, fractions dropped toward zero, bounds lowered")
            << "ruvan_temperature_group" << 5599 << 5450 << 150 << int(MaxTemp | MinTemp) << "max min hysteresis"
            << 54.0 << 54.0;
        QTest::newRow("temperature, upper event only: full ranges")
            << "ruvan_temperature_group" << 3000 << 1000 << 200 << int(MaxTemp) << "max hysteresis" << -10.0 << 55.0;
        QTest::newRow("temperature, no event")
            << "ruvan_temperature_group" << 3000 << 1000 << 200 << 0 << "" << -10.0 << 55.0;
        QTest::newRow("humidity, lower threshold above what it may be")
            << "ruvan_humidity_group" << 5000 << 4500 << 1000 << int(MaxHumidity | MinHumidity) << "max min hysteresis"
            << 55.0 << 40.0;
        // The bounds would be 90 + 1 = 91 and 10 - 1 = 9. With a range of 10 to 90 they are held
        // one unit inside, at 89 and 11.
        QTest::newRow("humidity, bounds kept inside")
            << "ruvan_humidity_group" << 1000 << 9000 << 100 << int(MaxHumidity | MinHumidity) << "max min hysteresis"
            << 89.0 << 11.0;
        QTest::newRow("humidity, lower event only")
            << "ruvan_humidity_group" << 5000 << 4500 << 1000 << int(MinHumidity) << "min hysteresis" << 10.0 << 90.0;
    }
    void thresholds()
    {
        QFETCH(QString, group);
        QFETCH(int, high);
        QFETCH(int, low);
        QFETCH(int, hysteresis);
        QFETCH(int, events);
        QFETCH(QString, enabled);
        QFETCH(double, lowerBound);
        QFETCH(double, upperBound);
        const bool temperature = group == QLatin1String("ruvan_temperature_group");
        const QString maxTag = temperature ? "max_temperature_threshold" : "max_humidity_threshold";
        const QString minTag = temperature ? "min_temperature_threshold" : "min_humidity_threshold";
        const QString hysteresisTag = temperature ? "tempHysteresis" : "humidityHysteresis";
        // Narrowed by an earlier record first: what this one says replaces it.
        const Sensor::SPtr s = ruvan(RFDEV_RUVAN, 0);
        // Flags 0x0F switch on all four temperature and humidity events, so both groups start
        // narrowed. The cases with one event or none thereby also prove that the full range comes
        // back.
        PropertyFixture::setData(*s, [](s_ExtMemDataSensor &d) { d.sett.PrivateSettings.RUVAN.flags = 0x0F; });
        // Created after the first record, so it counts only the signals of the record under test.
        QSignalSpy ranges(s.data(), &Sensor::rangesUpdated);
        PropertyFixture::setData(*s, [&](s_ExtMemDataSensor &d) {
            ClimateSettings &settings = d.sett.PrivateSettings.RUVAN;
            if (temperature) {
                settings.maxTempThreshold = int16_t(high);
                settings.minTempThreshold = int16_t(low);
                settings.tempHysteresis = int16_t(hysteresis);
            } else {
                settings.maxHumidityThreshold = int16_t(high);
                settings.minHumidityThreshold = int16_t(low);
                settings.humidityHysteresis = int16_t(hysteresis);
            }
            settings.flags = uint8_t(events);
        });
        SensorProperty *maxRow = PropertyFixture::find(s, group, maxTag);
        SensorProperty *minRow = PropertyFixture::find(s, group, minTag);
        QStringList on;
        if (maxRow->isEnabled(false))
            on << "max";
        if (minRow->isEnabled(false))
            on << "min";
        if (PropertyFixture::find(s, group, hysteresisTag)->isEnabled(false))
            on << "hysteresis";
        QCOMPARE(on.join(' '), enabled);
        // One record gives one signal for each group, temperature first, even though the case
        // changes the values of only one group. The index below depends on that order.
        QCOMPARE(ranges.size(), 2);
        const QList<QVariant> signal = temperature ? ranges.at(0) : ranges.at(1);
        QCOMPARE(signal, (QVariantList{lowerBound, upperBound, group}));
        QCOMPARE(maxRow->range.minimum, lowerBound);
        QCOMPARE(minRow->range.maximum, upperBound);
        // The other ends stay.
        QCOMPARE(maxRow->range.maximum, temperature ? 55.0 : 90.0);
        QCOMPARE(minRow->range.minimum, temperature ? -10.0 : 10.0);
    }

    void carbonMonoxideEvent()
    {
        const Sensor::SPtr s = ruvan(RFDEV_RUVAN_ISP01, MaxCO);
        // The rows are looked up once and checked after each record, so an update has to change
        // these same objects.
        SensorProperty *threshold = PropertyFixture::find(s, "max_co_threshold");
        SensorProperty *hysteresis = PropertyFixture::find(s, "COHysteresis");
        // Replaces the whole flags byte: the CO event goes off and the upper temperature event on,
        // so each group must follow its own bit.
        PropertyFixture::setData(*s, [](s_ExtMemDataSensor &d) { d.sett.PrivateSettings.RUVAN.flags = MaxTemp; });
        QVERIFY(!threshold->isEnabled(false));
        QVERIFY(!hysteresis->isEnabled(false));
        QVERIFY(PropertyFixture::find(s, "max_temperature_threshold")->isEnabled(false));
        PropertyFixture::setData(*s, [](s_ExtMemDataSensor &d) { d.sett.PrivateSettings.RUVAN.flags = MaxCO; });
        QVERIFY(threshold->isEnabled(false));
        QVERIFY(hysteresis->isEnabled(false));
        // CO has an upper event only, so there is no second threshold to keep a distance from, and
        // the range is 5 to 90 with the event on.
        QCOMPARE(threshold->range.minimum, 5.0);
        QCOMPARE(threshold->range.maximum, 90.0);
    }
};

QTEST_MAIN(TestClimateMeters)
#include "tst_climate.moc"
