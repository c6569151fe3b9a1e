/*
 * Checks the radio settings object against its three neighbours: the panel, the session that
 * shares its work interval, and the settings file. Records go in through the fixture or through
 * settings(), which also asks the panel for the radio status, so tests that count messages clear
 * the list first. Values read from a file are checked before they replace the record, and a
 * refused section leaves the record, the panel and the signals untouched. The channel byte carries
 * two things, the channel in its low seven bits and the automatic change in bit 7, and many
 * expected values depend on that split.
 */
#include "settingsfixture.h"
#include "testmain.h"
#include "wirelesssettings.h"

#include <QSignalSpy>
#include <QTest>

// The radio channel settings: the record and status from the panel, the work
// interval shared with the panel session, the channel rule, the record written
// back and the "Wireless" section.
class TestWirelessSettings : public QObject
{
    Q_OBJECT

    std::unique_ptr<SettingsFixture> f;

    // The channel argument is the whole byte, so 0x83 means channel 3 with automatic change on.
    // The other fields are fixed values that later checks look for: group 2, enrolment 300 and
    // best channel 255, which stands for none.
    static s_ExtMemDataWireless record(uint8_t channel, uint16_t workInterval)
    {
        s_ExtMemDataWireless r = zeroed<s_ExtMemDataWireless>();
        r.sett.channel = channel;
        r.sett.ConnectionIntervalSec = workInterval;
        r.sett.ChannelsGroup = 2;
        r.sett.ConfigEnableTimeSec = 300;
        r.sett.bestChannel = 255;
        r.sett.flags = 1;
        // The seal is applied after the fields are set, since its checksum depends on them.
        return sealed(r);
    }

private slots:
    void init() { f = std::make_unique<SettingsFixture>(); }
    void cleanup() { f.reset(); }

    // A record from the panel replaces the held one, hands its work interval
    // to the session and asks for the radio status.
    void panelRecord()
    {
        PanelSession *session = f->session();
        WirelessSettings wireless(f->session());
        QCOMPARE(wireless.name(), QStringLiteral("Wireless"));
        QSignalSpy updated(&wireless, &WirelessSettings::settingsUpdated);
        const s_ExtMemDataWireless r = record(3, 120);
        f->receive(_MenuConfigReadWireless, 0, r);
        // The record arrives already sealed, so it is held byte for byte as received.
        QVERIFY(sameBytes(wireless.record(), r));
        QCOMPARE(wireless.workInterval(), uint16_t(120));
        QCOMPARE(session->getWorkInterval(), quint16(120));
        QCOMPARE(updated.count(), 1);
        // Receiving the record causes exactly one message, the status request; the record itself
        // is not written back.
        QCOMPARE(f->sent().size(), 1);
        QCOMPARE(f->sent().first().operation, int(_MenuDataReadStatusWireless));

        QSignalSpy status(&wireless, &WirelessSettings::statusUpdated);
        // The channel in use comes from the status, not from the record, which still says 3 while
        // the status says 7.
        s_WirelessStatus s = zeroed<s_WirelessStatus>();
        s.CurrentChannel = 7;
        f->receive(_MenuDataReadStatusWireless, 0, s);
        QCOMPARE(status.count(), 1);
        QCOMPARE(wireless.currentChannel(), uint8_t(7));
    }

    // Reserved bits and fields cleared, version 1/1, CRC-32, operation 118;
    // bits 6 and 7 of the flags and bytes 76 to 249 as received.
    void sendToDevice()
    {
        WirelessSettings wireless(f->session());
        s_ExtMemDataWireless r = patterned<s_ExtMemDataWireless>(9);
        // With all eight flag bits set, the expected 0xC1 shows which survive: bit 0, which is in
        // use, and bits 6 and 7. Bits 1 to 5 are cleared.
        r.sett.flags = 0xFF;
        wireless.settings(sealed(r));
        // Taking the record has already sent a status request, which would otherwise be counted
        // with the write.
        f->clearSent();
        wireless.sendToDevice();
        QCOMPARE(f->sent().size(), 1);
        const SentMessage m = f->sent().first();
        QCOMPARE(m.operation, int(_MenuConfigWriteWireless));
        const s_ExtMemDataWireless sent = m.record<s_ExtMemDataWireless>();
        QVERIFY(isSealed(sent));
        QCOMPARE(int(sent.sett.flags), 0xC1);
        QCOMPARE(sent.end, 0u);
        QCOMPARE(sent.sett.reserved32[0], 0u);
        QCOMPARE(sent.sett.reserved16[7], uint16_t(0));
        QCOMPARE(sent.sett.reserved8[15], uint8_t(0));
        // 174 bytes from offset 76 end at 249. They are compared with the pattern as filled in, so
        // a write that cleared bytes the program does not interpret would fail here.
        QCOMPARE(m.payload.mid(76, 174), QByteArray(reinterpret_cast<const char *>(&r), 256).mid(76, 174));
        QCOMPARE(m.payload.mid(32, 4), QByteArray(reinterpret_cast<const char *>(&r), 256).mid(32, 4));
    }

    // A channel not below the panel's channel count reads and is stored as
    // 0; the automatic change bit is kept.
    void channelRule_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("read");
        // The panel has ten channels, 0 to 9, so 9 is the last one kept and 10 the first to become
        // 0. 127 fills all seven channel bits.
        QTest::newRow("9") << 9 << 9;
        QTest::newRow("10") << 10 << 0;
        QTest::newRow("12") << 12 << 0;
        QTest::newRow("127") << 127 << 0;
    }
    void channelRule()
    {
        QFETCH(int, stored);
        QFETCH(int, read);
        WirelessSettings wireless(f->session());
        // For 12 the byte is 0x80 | 12 = 0x8C. It reads as channel 0 and is stored as 0x80, so
        // only the low seven bits are replaced.
        wireless.settings(record(uint8_t(0x80 | stored), 60));
        QCOMPARE(int(wireless.wirelessChannel()), read);
        QCOMPARE(int(wireless.record().sett.channel), 0x80 | read);
        // The setter gets the bare channel, without bit 7, and follows the same rule. The bit
        // already in the record must stay.
        wireless.setWirelessChannel(uint8_t(stored));
        QCOMPARE(int(wireless.record().sett.channel), 0x80 | read);
        QVERIFY(wireless.allowChannelAutoSwitch());
    }

    void jsonRoundTrip_data() { addViewingRows(); }
    void jsonRoundTrip()
    {
        QFETCH(bool, viewing);
        WirelessSettings source(f->session());
        // 0x85 is split into two keys: channel 5 and automatic change 1.
        source.settings(record(0x85, 90));
        source.setConfigTime(120);
        const QJsonValue json = source.toJSON();
        QCOMPARE(json[QStringLiteral("CC430Channel")].toInt(), 5);
        QCOMPARE(json[QStringLiteral("ChannelAutoSwitch")].toInt(), 1);

        PanelSession *session = f->session();
        // In viewing mode the section is still read, announced and passed on to the session, but
        // nothing is written to the panel.
        session->setViewingMode(viewing);
        WirelessSettings copy(f->session());
        f->clearSent();
        QSignalSpy updated(&copy, &WirelessSettings::settingsUpdated);
        QVERIFY(copy.fromJSON(json, ConfigVersion::V200));
        QCOMPARE(jsonText(copy.toJSON()), jsonText(json));
        QCOMPARE(updated.count(), 1);
        QCOMPARE(session->getWorkInterval(), quint16(90));
        QCOMPARE(f->sent().size(), viewing ? 0 : 1);
    }

    void readSection_data()
    {
        QTest::addColumn<QJsonObject>("json");
        QTest::addColumn<int>("version");
        QTest::addColumn<bool>("read");
        QTest::addColumn<int>("channelByte");
        QTest::addColumn<int>("group");
        QTest::addColumn<int>("best");
        QTest::addColumn<int>("workInterval");
        // A negative enrolment time leaves the key out, which is how the row for a missing value
        // is made.
        const auto v200 = [](int channel, int configTime) {
            QJsonObject o{{QStringLiteral("CC430Channel"), channel}, {QStringLiteral("ConnectionIntervalSec"), 30}};
            if (configTime >= 0)
                o.insert(QStringLiteral("ConfigEnableTimeSec"), configTime);
            return o;
        };
        // The channel byte loaded before each read, channel 3 with bit 7 set. Rows that expect it
        // back are those where the section must not change the record.
        const int unchanged = 0x83;
        // The 2.0 section sets the whole record, so keys it lacks do not keep old values: bit 7 is
        // cleared, the group falls from 2 to 0 and the best channel becomes 255.
        QTest::newRow("2.0: missing best channel reads none")
            << v200(3, 120) << int(ConfigVersion::V200) << true << 3 << 0 << 255 << 30;
        QTest::newRow("2.0: last channel, shortest and longest enrolment")
            << v200(9, 60) << int(ConfigVersion::V200) << true << 9 << 0 << 255 << 30;
        QTest::newRow("2.0: enrolment 900") << v200(9, 900) << int(ConfigVersion::V200) << true << 9 << 0 << 255 << 30;
        QTest::newRow("2.0: channel 12 refused")
            << v200(12, 120) << int(ConfigVersion::V200) << false << unchanged << 2 << 255 << 60;
        QTest::newRow("2.0: channel 10 refused (ten channels)")
            << v200(10, 120) << int(ConfigVersion::V200) << false << unchanged << 2 << 255 << 60;
        QTest::newRow("2.0: enrolment 59 refused")
            << v200(1, 59) << int(ConfigVersion::V200) << false << unchanged << 2 << 255 << 60;
        QTest::newRow("2.0: enrolment 901 refused")
            << v200(1, 901) << int(ConfigVersion::V200) << false << unchanged << 2 << 255 << 60;
        QTest::newRow("2.0: enrolment missing: the record's kept")
            << v200(1, -1) << int(ConfigVersion::V200) << true << 1 << 0 << 255 << 30;
        // The 1.02 section has no keys for these fields, so the held ones stay: group 2, and bit 7
        // joined with the new channel, 0x80 | 4 = 0x84.
        QTest::newRow("1.02: group and best channel kept")
            << QJsonObject{{QStringLiteral("wirelessChannel"), 4}, {QStringLiteral("workInterval"), 45},
                           {QStringLiteral("configTime"), 300}}
            << int(ConfigVersion::V102) << true << 0x84 << 2 << 255 << 45;
        QTest::newRow("1.02: channel 12 refused")
            << QJsonObject{{QStringLiteral("wirelessChannel"), 12}, {QStringLiteral("workInterval"), 45},
                           {QStringLiteral("configTime"), 300}}
            << int(ConfigVersion::V102) << false << unchanged << 2 << 255 << 60;
        // This counts as read although no value changes, so the checks still expect one message
        // and one signal.
        QTest::newRow("unknown generation") << QJsonObject{{QStringLiteral("CC430Channel"), 1}}
                                            << int(ConfigVersion::UNKNOWN) << true << unchanged << 2 << 255 << 60;
    }
    void readSection()
    {
        QFETCH(QJsonObject, json);
        QFETCH(int, version);
        QFETCH(bool, read);
        QFETCH(int, channelByte);
        QFETCH(int, group);
        QFETCH(int, best);
        QFETCH(int, workInterval);
        WirelessSettings wireless(f->session());
        wireless.settings(record(0x83, 60));
        // Drops the status request caused by loading the record, so the count below covers
        // fromJSON alone.
        f->clearSent();
        QSignalSpy updated(&wireless, &WirelessSettings::settingsUpdated);
        QCOMPARE(wireless.fromJSON(json, ConfigVersion(version)), read);
        QCOMPARE(int(wireless.record().sett.channel), channelByte);
        QCOMPARE(int(wireless.channelsGroup()), group);
        QCOMPARE(int(wireless.bestChannel()), best);
        QCOMPARE(int(wireless.workInterval()), workInterval);
        // A refused section writes nothing to the panel.
        QCOMPARE(f->sent().size(), read ? 1 : 0);
        QCOMPARE(updated.count(), read ? 1 : 0);
        if (!read)
            QVERIFY(f->log.containsPart(QStringLiteral("Section Wireless of the file not read")));
        // The enrolment time is the file's when a 2.0 section was accepted and gave one; otherwise
        // the 300 of the loaded record remains.
        QCOMPARE(int(wireless.configTime()), json.contains(QStringLiteral("ConfigEnableTimeSec")) && read
                                                 ? json.value(QStringLiteral("ConfigEnableTimeSec")).toInt()
                                                 : 300);
    }

    // A record the link found broken arrives as zeros: the object holds no
    // record then; a sound one or a file section gives it one.
    void brokenRecordIsNoRecord()
    {
        WirelessSettings wireless(f->session());
        QVERIFY(!wireless.hasRecord());
        // A zeroed record passes through the same entry as a sound one, so callers have to ask
        // hasRecord() before relying on the values.
        wireless.settings(zeroed<s_ExtMemDataWireless>());
        QVERIFY(!wireless.hasRecord());
        wireless.settings(record(0x83, 60));
        QVERIFY(wireless.hasRecord());
    }

    // The reset asks the panel for its radio defaults and changes nothing
    // here.
    void resetSettings()
    {
        WirelessSettings wireless(f->session());
        wireless.settings(record(0x83, 60));
        f->clearSent();
        wireless.resetSettings();
        QCOMPARE(f->sent().size(), 1);
        QCOMPARE(f->sent().first().operation, int(_MenuConfigRestoreDefaultSettings));
        // The operation is a general restore, and the message index selects the radio defaults.
        QCOMPARE(f->sent().first().index, int(dsr_DefaultRadioSettings));
        // The held channel stays 3, the low bits of 0x83, since resetting only sends the request.
        QCOMPARE(int(wireless.wirelessChannel()), 3);
    }
};

MORVANE_TEST_GUILESS_MAIN(TestWirelessSettings)
#include "tst_wirelesssettings.moc"
