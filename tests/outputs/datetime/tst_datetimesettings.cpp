/*
 * Tests how a DateTimeSettings object moves the clock and the time fields between the raw date and
 * time words of the panel, the JSON section and a device record held by another object. Each test
 * builds the object on the fixture's session, calls it, and then reads its getters, its signals or
 * the messages the fixture caught. The record has to be handed over with setDeviceSettings before
 * the section can be read or written, while the clock tests need no record. With viewing mode set
 * on the session, reading a section changes the record and sends nothing.
 */
#include "datetimesettings.h"
#include "devicesettings.h"
#include "recordfields.h"
#include "settingsfixture.h"
#include "testmain.h"

#include <QSignalSpy>
#include <QTest>

namespace {

u_DateSTM32F4xx dateWord(uint32_t word)
{
    u_DateSTM32F4xx d;
    d.Date32 = word;
    return d;
}

// Two BCD digits each hold hour, minute and second: 0x00235958 is 23:59:58.
u_TimeSTM32F4xx timeWord(uint32_t word)
{
    u_TimeSTM32F4xx t;
    t.Time32 = word;
    return t;
}

} // namespace

Q_DECLARE_METATYPE(QDateTime)

// The clock the panel reports, the clock written to it, and the "DateTime"
// section, which lives in the device record.
class TestDateTimeSettings : public QObject
{
    Q_OBJECT

    std::unique_ptr<SettingsFixture> f;

private slots:
    // Qt Test runs init and cleanup around each data row, so a row never sees the session or the
    // sent messages of the row before it.
    void init() { f = std::make_unique<SettingsFixture>(); }
    void cleanup() { f.reset(); }

    void sectionName() { QCOMPARE(DateTimeSettings(f->session()).name(), QStringLiteral("DateTime")); }

    // New words are stored and decoded (UTC); the same words again change
    // and announce nothing; words that do not decode keep the clock.
    void updateDateTime_data()
    {
        QTest::addColumn<uint32_t>("date");
        QTest::addColumn<uint32_t>("time");
        QTest::addColumn<QDateTime>("expected"); // invalid: the clock is kept
        const QDateTime kept;
        // 2024-03-09 (a Saturday) and 23:59:58.
        QTest::newRow("valid") << 0x0024C309u << 0x00235958u
                               << QDateTime(QDate(2024, 3, 9), QTime(23, 59, 58), Qt::UTC);
        // The month byte carries the week day in its top three bits: 0xC3 above is day 6 and month
        // 03. Here the byte is 0x03, week day 0, and the date still decodes.
        QTest::newRow("week day not looked at") << 0x00240309u << 0x00000000u
                                                << QDateTime(QDate(2024, 3, 9), QTime(0, 0), Qt::UTC);
        QTest::newRow("all zero") << 0u << 0u << kept;
        // The day byte 0x0A has a digit above 9, so it is no BCD number; taking it as plain 10
        // would give 10 March.
        QTest::newRow("BCD digit A") << 0x0024030Au << 0x00120000u << kept;
        // The digits are valid BCD here and in the next row; the calendar and the 24-hour clock
        // are what refuse them.
        QTest::newRow("30 February") << 0x00240230u << 0x00120000u << kept;
        QTest::newRow("hour 24") << 0x00240309u << 0x00240000u << kept;
        QTest::newRow("every bit set") << 0xFFFFFFFFu << 0xFFFFFFFFu << kept;
    }
    void updateDateTime()
    {
        QFETCH(uint32_t, date);
        QFETCH(uint32_t, time);
        QFETCH(QDateTime, expected);
        DateTimeSettings settings(f->session());
        const QDateTime before(QDate(2023, 1, 2), QTime(3, 4, 5), Qt::UTC);
        settings.setDateTime(before);
        QSignalSpy updated(&settings, &DateTimeSettings::dateTimeUpdated);

        settings.updateDateTime(dateWord(date), timeWord(time));
        // The words are stored even when they do not decode, so the second call below finds them
        // already known.
        QCOMPARE(settings.date32, date);
        QCOMPARE(settings.time32, time);
        QCOMPARE(settings.dateTime(), expected.isValid() ? expected : before);
        // QDateTime compares moments, so the line above would also pass for the same moment in
        // another zone; the time spec is checked on its own.
        QCOMPARE(settings.dateTime().timeSpec(), Qt::UTC);
        QCOMPARE(updated.count(), expected.isValid() ? 1 : 0);

        // The same words again.
        settings.setDateTime(before);
        // setDateTime moved the clock away but left the stored words alone. The repeat is
        // recognised by those words, so the clock stays at 03:04:05 and is not put back to, say,
        // 23:59:58.
        settings.updateDateTime(dateWord(date), timeWord(time));
        QCOMPARE(settings.dateTime(), before);
        QCOMPARE(updated.count(), expected.isValid() ? 1 : 0);
    }

    // Only one of the two words changing is an update too.
    void oneWordChanged()
    {
        DateTimeSettings settings(f->session());
        QSignalSpy updated(&settings, &DateTimeSettings::dateTimeUpdated);
        settings.updateDateTime(dateWord(0x00240309u), timeWord(0x00120000u));
        // The date word is the same as before and the time word moves from 12:00:00 to 12:00:01.
        settings.updateDateTime(dateWord(0x00240309u), timeWord(0x00120001u));
        QCOMPARE(updated.count(), 2);
        QCOMPARE(settings.dateTime(), QDateTime(QDate(2024, 3, 9), QTime(12, 0, 1), Qt::UTC));
    }

    // The clock goes to the panel in UTC with its day of the week; a clock
    // the words cannot carry is not sent.
    void sendToDevice_data()
    {
        QTest::addColumn<QDateTime>("clock");
        QTest::addColumn<QByteArray>("payload"); // empty: nothing sent
        // Both words go out low byte first. The date word 0x0024C309 becomes 09 C3 24 00 and the
        // time word 0x00235958 becomes 58 59 23 00; the 700 ms have no place in them and are
        // dropped.
        QTest::newRow("UTC") << QDateTime(QDate(2024, 3, 9), QTime(23, 59, 58, 700), Qt::UTC)
                             << QByteArray::fromHex("09C3240058592300");
        // 12:00 at +03:00 is 09:00 UTC, so the hour byte is 09. The date is a Friday, and 5 in the
        // top three bits over month 05 gives 0xA5.
        QTest::newRow("local at +03:00") << QDateTime(QDate(2024, 5, 10), QTime(12, 0), Qt::OffsetFromUTC, 10800)
                                         << QByteArray::fromHex("10A5240000000900");
        QTest::newRow("invalid") << QDateTime() << QByteArray();
        // The year has two BCD digits, so 2100 and 1999 would go out as 00 and 99 and be taken for
        // 2000 and 2099.
        QTest::newRow("year 2100") << QDateTime(QDate(2100, 1, 1), QTime(0, 0), Qt::UTC) << QByteArray();
        QTest::newRow("year 1999") << QDateTime(QDate(1999, 12, 31), QTime(23, 0), Qt::UTC) << QByteArray();
    }
    void sendToDevice()
    {
        QFETCH(QDateTime, clock);
        QFETCH(QByteArray, payload);
        DateTimeSettings settings(f->session());
        settings.setDateTime(clock);
        settings.sendToDevice();
        const QList<SentMessage> sent = f->sent();
        if (payload.isEmpty()) {
            QVERIFY(sent.isEmpty());
            return;
        }
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first().operation, int(_MenuDataWriteDateAndTimeUTC));
        QCOMPARE(sent.first().payload.toHex(), payload.toHex());
    }

    // The section lives in the device record: without one it is empty and
    // cannot be read.
    void withoutDeviceRecord()
    {
        DateTimeSettings settings(f->session());
        QCOMPARE(settings.toJSON(), QJsonValue(QJsonObject()));
        QVERIFY(!settings.fromJSON(QJsonObject{{QStringLiteral("tzOffset"), 3600}}, ConfigVersion::V200));
        // The pointer is to a const record: the section can be shown from it, but there is nothing
        // fromJSON may write to, so it returns false and the offset stays 0.
        const s_ExtMemDataDevice readOnly = zeroed<s_ExtMemDataDevice>();
        settings.setDeviceSettings(&readOnly);
        QVERIFY(settings.toJSON().toObject().contains(QStringLiteral("tzOffset")));
        QVERIFY(!settings.fromJSON(QJsonObject{{QStringLiteral("tzOffset"), 3600}}, ConfigVersion::V200));
        QCOMPARE(readOnly.sett.tzOffset, 0);
        QVERIFY(f->sent().isEmpty());
    }

    // Written and read back into another device record, the section gives
    // the same time fields; outside viewing mode the record is written.
    void jsonRoundTrip()
    {
        DeviceSettings device(f->session());
        s_ExtMemDataDevice r = zeroed<s_ExtMemDataDevice>();
        r.sett.timeSource = TimeSourceNTPServer;
        r.sett.tzOffset = -18000;
        r.sett.flags1 = s_DeviceSettings::UseNetworkDaylight::mask;
        records::setFixedText(r.sett.NTPServer, QString(32, QLatin1Char('x')), records::TextEnd::MayFillField);
        device.settings(sealed(r));
        DateTimeSettings settings(f->session());
        settings.setDeviceSettings(device.getSettings());
        const QJsonValue json = settings.toJSON();
        QCOMPARE(json[QStringLiteral("NTPServer")].toString(), QString(32, QLatin1Char('x')));
        QCOMPARE(json[QStringLiteral("timeSource")].toInt(), 1);
        QCOMPARE(json[QStringLiteral("UseNetworkTz")].toInt(), 0);
        // The flags are written as the numbers 0 and 1. QJsonValue::toInt gives 0 for a boolean,
        // so a flag written as true would fail here.
        QCOMPARE(json[QStringLiteral("UseNetworkDaylight")].toInt(), 1);

        DeviceSettings otherDevice(f->session());
        otherDevice.settings(sealed(zeroed<s_ExtMemDataDevice>()));
        DateTimeSettings other(f->session());
        other.setDeviceSettings(otherDevice.getSettings());
        QSignalSpy ntp(&other, &DateTimeSettings::updateNtpServer);
        QSignalSpy updated(&other, &DateTimeSettings::dateTimeUpdated);
        // A file may list another version: the record still goes out sealed
        // as every record sent, and is kept so.
        QJsonObject listed = json.toObject();
        listed.insert(QStringLiteral("settingsVersion"),
                      QJsonObject{{QStringLiteral("compatible"), 0}, {QStringLiteral("critical"), 1}});
        QVERIFY(other.fromJSON(listed, ConfigVersion::V200));
        QCOMPARE(jsonText(other.toJSON()), jsonText(json));
        QCOMPARE(ntp.count(), 1);
        QCOMPARE(updated.count(), 1);
        const QList<SentMessage> sent = f->sent();
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first().operation, int(_MenuConfigWriteDevice));
        const s_ExtMemDataDevice written = sent.first().record<s_ExtMemDataDevice>();
        // The file listed compatible 0 and critical 1; the record sent carries 1 in both bytes.
        QCOMPARE(records::settingsVersion(written).all, uint16_t(0x0101));
        s_ExtMemDataDevice resealed = written;
        // Preparing a record that is already prepared changes no byte, so equality shows that it
        // went out in its final form.
        records::prepareToSend(resealed);
        QVERIFY(sameBytes(resealed, written));
        QCOMPARE(written.sett.tzOffset, -18000);
    }

    void readSection_data()
    {
        QTest::addColumn<QJsonObject>("json");
        QTest::addColumn<int>("version");
        QTest::addColumn<int>("timeSource");
        QTest::addColumn<QString>("ntp");
        QTest::addColumn<int>("tzOffset");
        QTest::addColumn<bool>("networkTz");
        // There is no NTPServer key either, and the 2.0 reader then leaves the name empty although
        // it was "old" before.
        QTest::newRow("2.0: source above 3 is the own clock")
            << QJsonObject{{QStringLiteral("timeSource"), 7}} << int(ConfigVersion::V200) << 2 << QString() << 0
            << true;
        QTest::newRow("2.0: UseNetworkTime wins")
            << QJsonObject{{QStringLiteral("UseNetworkTime"), false}, {QStringLiteral("timeSource"), 1},
                           {QStringLiteral("NTPServer"), QStringLiteral("ntp.local")}, {QStringLiteral("tzOffset"), 7200}}
            << int(ConfigVersion::V200) << 0 << QStringLiteral("ntp.local") << 7200 << true;
        // The flags are numbers in the file. A boolean is not one, so the flag ends false although
        // it was set before and the file says true.
        QTest::newRow("2.0: a boolean true is 0")
            << QJsonObject{{QStringLiteral("UseNetworkTz"), true}} << int(ConfigVersion::V200) << 1 << QString() << 0
            << false;
        QTest::newRow("1.02: NTP source takes \"NTP\"")
            << QJsonObject{{QStringLiteral("TimeSource"), 1}, {QStringLiteral("NTP"), QStringLiteral("a.b")},
                           {QStringLiteral("timezone"), -3600}, {QStringLiteral("UseNetworkTz"), 0}}
            << int(ConfigVersion::V102) << 1 << QStringLiteral("a.b") << -3600 << false;
        // The name is read with source 1 above and passed over with source 2, so "old" stays,
        // where a 2.0 section without a name clears it.
        QTest::newRow("1.02: other sources keep the NTP name")
            << QJsonObject{{QStringLiteral("TimeSource"), 2}, {QStringLiteral("NTP"), QStringLiteral("a.b")}}
            << int(ConfigVersion::V102) << 2 << QStringLiteral("old") << 0 << true;
    }
    void readSection()
    {
        QFETCH(QJsonObject, json);
        QFETCH(int, version);
        QFETCH(int, timeSource);
        QFETCH(QString, ntp);
        QFETCH(int, tzOffset);
        QFETCH(bool, networkTz);
        PanelSession *session = f->session();
        session->setViewingMode(true);
        DeviceSettings device(f->session());
        // The record starts with the NTP source, the network zone and a name already set, so the
        // rows show whether a missing or ignored key keeps or clears its field.
        device.setUseNTPServer(true);
        device.setUseNetworkTz(true);
        device.setNTPServerAddress(QStringLiteral("old"));
        DateTimeSettings settings(f->session());
        settings.setDeviceSettings(device.getSettings());
        QVERIFY(settings.fromJSON(json, ConfigVersion(version)));
        QCOMPARE(int(device.getSettings()->sett.timeSource), timeSource);
        QCOMPARE(device.NTPServerAddress(), ntp);
        QCOMPARE(device.tzOffset(), tzOffset);
        QCOMPARE(device.useNetworkTz(), networkTz);
        QVERIFY(f->sent().isEmpty()); // viewing mode
    }

    void resetAsksThePanel()
    {
        DateTimeSettings settings(f->session());
        settings.resetSettings();
        QCOMPARE(f->sent().size(), 1);
        QCOMPARE(f->sent().first().operation, int(_MenuConfigRestoreDefaultSettings));
        QCOMPARE(f->sent().first().index, int(dsr_DefaultDateTimeSettings));
    }
};

// Q_OBJECT stands in a .cpp file here, so the moc output has to be included at the end, after the
// class it describes.
MORVANE_TEST_GUILESS_MAIN(TestDateTimeSettings)
#include "tst_datetimesettings.moc"
