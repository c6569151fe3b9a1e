/*
 * Exercises the direction store from four sides: records received from the panel, the map of
 * records held by index, the JSON section of a settings file, and the messages written back. Each
 * test takes a session from a new fixture, builds a DirectionSettings on it, feeds it records or
 * JSON, then looks at the held map, the emitted signals and the messages the fixture collected.
 * One sealed sample record serves most tests, and those that alter it afterwards rely on the write
 * path to seal it again. Writing a direction by hand needs a selection first, while reading a
 * section writes its directions at once.
 */
#include "directionsettings.h"
#include "recordfields.h"
#include "settingsfixture.h"
#include "testmain.h"

#include <QJsonArray>
#include <QSignalSpy>
#include <QTest>

namespace {

// A direction with a name, a filter and three channels of different types.
s_ExtMemDataGSMDirection sampleDirection(const QString &name)
{
    // Starting from zeroed memory gives the fields not set below a known value, which matters
    // because the tests compare whole records byte by byte.
    s_ExtMemDataGSMDirection r = zeroed<s_ExtMemDataGSMDirection>();
    // setName fills the name field and returns the value kept in crc32Name, so the name and its
    // checksum are set in one step. Changing one without the other would leave them disagreeing.
    r.crc32Name = records::setName(r.directionName, name);
    eventFilter_t &filter = r.settings.filter;
    // The wide masks need more than 32 bits: this one has the low 42 bits set, and 0x123456789
    // needs 33. A conversion that cut the latter to 32 bits would give 0x23456789, and the round
    // trip would fail.
    filter.eventFilterPartitionEventMask = 0x3FFFFFFFFFFull;
    filter.eventFilterZoneEventMask = 0x123456789ull;
    // Both the top and the lowest bit are set, so a signed 32-bit reading gives -2147483647. The
    // receiver of the second channel uses the same value for the same effect.
    filter.eventFilterPartitions = 0x80000001u;
    filter.eventFilterPowerMask = 0xFFFFFFFFu;
    filter.eventFilterSysEventMask = 0x7FFFFu;
    filter.eventFilterOutMask = 0x3F;
    filter.eventFilterLoginEventMask = 3;
    filter.eventFilterFWEventMask = 5;
    filter.eventFilterTransmittedEvent = 7;
    filter.eventFilterGSM = 0xFFFF;

    // Channel 0 is an SMS to a user with a timetable test, channel 1 goes to a host name with
    // encryption, and channel 2 goes to a numeric address. Tests refer to them by these positions,
    // so reordering them breaks the JSON checks on index 1.
    s_channelGSMsett &sms = r.settings.channelGSM[0];
    sms.channelType = CHANNEL_GSM_SMS_USER;
    sms.channelUserId = 4;
    sms.userSMS.telephoneNumber = 79161234567ull;
    sms.userSMS.flags = channelGSMUserSMS_t::date::mask | channelGSMUserSMS_t::language::mask;
    sms.timeoutOnError = 150;
    sms.test.flags = channelGSMTest_t::enable::mask;
    sms.test.type = TEST_TYPE_SMS;
    sms.test.testPeriodMode = CHANNEL_TEST_TIMETABLE;
    sms.test.testForUser.weekDays = 0x41;
    // Each slot is first marked unused, because zero is itself a time, 00:00. Leaving the rest at
    // zero would add midnight tests to the timetable.
    for (uint16_t &slot : sms.test.testForUser.timeMin)
        slot = records::kUnusedTestTime;
    // Times are minutes since midnight: 480 is 8 * 60, or 08:00, and 1200 is 20:00.
    sms.test.testForUser.timeMin[0] = 480;
    sms.test.testForUser.timeMin[1] = 1200;

    s_channelGSMsett &dc9 = r.settings.channelGSM[1];
    dc9.channelType = CHANNEL_GSM_DC9;
    // 255 stands for "no user", the value that reading a section gives when the channel names
    // none.
    dc9.channelUserId = 255;
    records::setFixedText(dc9.DC9.hostname, QStringLiteral("receiver.example.net"), records::TextEnd::MayFillField);
    // With useDNS set the hostname field holds text. Without it, the first four bytes hold a
    // numeric address, as readValues checks.
    dc9.DC9.flags = channelGSMDC9_t::useDNS::mask | channelGSMDC9_t::encrypt::mask | channelGSMDC9_t::timestamp::mask;
    dc9.DC9.port = 7001;
    dc9.DC9.receiver = 0x80000001u;
    dc9.DC9.linkChannel = ZephrinLinkEthernet;
    dc9.DC9.sendAttempts = 3;
    dc9.DC9.answerWaitTimeoutSec = 20;
    // The key bytes run from 0xF0 to 0xFF, all above 0x7F, so a signed char widened carelessly on
    // the way to hex would show up in the round trip.
    for (int i = 0; i < 16; ++i)
        dc9.DC9.EncryptCode[i] = uint8_t(0xF0 + i);
    dc9.test.additionalSettings.time = 3600;
    for (uint16_t &slot : dc9.test.testForUser.timeMin)
        slot = records::kUnusedTestTime;

    // This channel type uses the DC9 member too, but with useDNS left clear and a raw address
    // instead of a host name.
    s_channelGSMsett &surgard = r.settings.channelGSM[2];
    surgard.channelType = CHANNEL_GSM_SURGARD;
    surgard.channelUserId = 255;
    const QByteArray ip = QByteArray::fromHex("0A000105"); // 10.0.1.5
    // Copying the bytes keeps the address in written order, 0A 00 01 05, whatever the byte order
    // of the machine. Assigning an integer would depend on it.
    std::memcpy(&surgard.DC9.ipAddr, ip.constData(), 4);
    surgard.DC9.port = 9000;
    surgard.DC9.flags = channelGSMDC9_t::holdConnected::mask;
    surgard.DC9.receiver = 12;
    for (uint16_t &slot : surgard.test.testForUser.timeMin)
        slot = records::kUnusedTestTime;
    // Sealing comes last because the checksum covers the fields set above. A test that changes the
    // returned record has to recompute the checksum, or hand it to code that seals again.
    return sealed(r);
}

} // namespace

// The delivery directions: records from the panel, names, the records written
// back and the "Directions" section.
class TestDirectionSettings : public QObject
{
    Q_OBJECT

    std::unique_ptr<SettingsFixture> f;

private slots:
    // Qt Test calls init() before and cleanup() after each test function and each data row, so
    // held records, sent messages and log lines do not carry over between them.
    void init() { f = std::make_unique<SettingsFixture>(); }
    // The objects under test are locals of the test functions, so they are gone before the fixture
    // and its session are destroyed here.
    void cleanup() { f.reset(); }

    void sectionName() { QCOMPARE(DirectionSettings(f->session()).name(), QStringLiteral("Directions")); }

    // Each direction's record is kept under its index with version 1/1; an
    // index above the edition's directions is ignored.
    void panelRecords()
    {
        // The session's edition has 10 directions.
        DirectionSettings directions(f->session());
        // The spy is attached before the first record arrives, so its count covers all three
        // receipts below.
        QSignalSpy updated(&directions, &DirectionSettings::settingsUpdated);
        s_ExtMemDataGSMDirection r = sampleDirection(QStringLiteral("Пульт"));
        r.settingsVersion.compatible = 2;
        r.settingsVersion.critical = 3;
        // The version was changed after sealing, so the checksum is computed again. Otherwise the
        // record would arrive with a checksum that does not match its bytes.
        r.crc32 = records::computedTrailingCrc(r);
        f->receive(_MenuConfigReadGSMDirection, 2, r);
        f->receive(_MenuConfigReadGSMDirection, 10, sampleDirection(QStringLiteral("ten")));
        f->receive(_MenuConfigReadGSMDirection, 12, sampleDirection(QStringLiteral("twelve")));
        QCOMPARE(updated.count(), 2);
        const QMap<int, s_ExtMemDataGSMDirection> all = directions.getAllDirection();
        // Index 10 is kept and 12 is dropped, which is why three receipts gave only two signals.
        QCOMPARE(all.keys(), (QList<int>{2, 10}));
        // The record came with version 2/3 and is held as 1/1; both bytes of the combined value
        // are 1.
        QCOMPARE(records::settingsVersion(all.value(2)).all, uint16_t(0x0101));
        const s_ExtMemDataGSMDirection held = all.value(2);
        // Only the first 1530 bytes are compared. The version, rewritten on receipt, lies outside
        // them, so everything inside must be exactly as received.
        QVERIFY(std::memcmp(&held, &r, 1530) == 0);
        QCOMPARE(directions.directionName(2), QStringLiteral("Пульт"));

        // A record for the same index replaces the first.
        f->receive(_MenuConfigReadGSMDirection, 2, sampleDirection(QStringLiteral("new")));
        QCOMPARE(directions.directionName(2), QStringLiteral("new"));
    }

    // Names: the stored one, "Direction #n" for an empty one, nothing beyond
    // the known directions.
    void directionName_data()
    {
        // With session false the object is built on a null session, and the edition that limits
        // the index is then a different one.
        QTest::addColumn<bool>("session");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("name");
        QTest::newRow("stored") << true << 1 << QStringLiteral("Охрана");
        // Default names count from 1 while indexes count from 0, so index 3 gives "#4".
        QTest::newRow("empty name") << true << 3 << QStringLiteral("Direction #4");
        // The edition has 10 directions, so 9 is the last index with a name. No record is needed:
        // the default name is given for an index that has none yet.
        QTest::newRow("not received yet") << true << 9 << QStringLiteral("Direction #10");
        QTest::newRow("beyond the edition") << true << 10 << QString();
        QTest::newRow("negative") << true << -1 << QString();
        // Made alone, the object has a session of its own: edition isp0.
        QTest::newRow("alone: held") << false << 3 << QStringLiteral("Direction #4");
        QTest::newRow("alone: not received yet") << false << 4 << QStringLiteral("Direction #5");
        // A record is supplied for index 40, yet no name comes back. The limit is taken from the
        // edition, not from which records are present.
        QTest::newRow("alone: held far index") << false << 40 << QString();
    }
    void directionName()
    {
        QFETCH(bool, session);
        QFETCH(int, index);
        QFETCH(QString, name);
        DirectionSettings directions(session ? f->session() : nullptr);
        QMap<int, s_ExtMemDataGSMDirection> all;
        all[1] = sampleDirection(QStringLiteral("Охрана"));
        all[3] = sampleDirection(QString());
        all[40] = sampleDirection(QString());
        // The same three records are loaded for each row, so rows differ only in the session and
        // the index asked for.
        directions.setAllDirections(all);
        QCOMPARE(directions.directionName(index), name);
    }

    // The coordinator hands the records of one object to its successor.
    void allDirections()
    {
        // Both objects sit on the same session, but their maps are separate: the second holds
        // these records only after they are handed over.
        DirectionSettings first(f->session());
        first.updateSettings(0, sampleDirection(QStringLiteral("a")));
        first.updateSettings(5, sampleDirection(QStringLiteral("b")));
        DirectionSettings second(f->session());
        second.setAllDirections(first.getAllDirection());
        QCOMPARE(second.getAllDirection().keys(), (QList<int>{0, 5}));
        QVERIFY(sameBytes(second.getAllDirection()[5], first.getAllDirection()[5]));
        // The map given replaces the held one instead of merging into it, so an empty map leaves
        // no directions.
        second.setAllDirections({});
        QVERIFY(second.getAllDirection().isEmpty());
        // Its name "a" went with the record: the default name is left.
        QCOMPARE(second.directionName(0), QStringLiteral("Direction #1"));
    }

    // Saving writes the working copy of the selected direction, sealed, under
    // operation 124 and its index, followed by the from-file flag and four
    // zero bytes; it becomes the stored record. Nothing is written without a
    // selection, or for an index the panel did not send.
    void sendToDevice()
    {
        DirectionSettings directions(f->session());
        s_ExtMemDataGSMDirection r = sampleDirection(QStringLiteral("a"));
        // These two fields are changed after sealing, so the record no longer matches its
        // checksum. The write has to clear both and seal anew, and the checks below would fail if
        // it sent the record as stored.
        r.end = 0xFFFFFFFFu;
        r.reserved[0] = 9;
        directions.updateSettings(4, r);
        directions.updateSettings(1, sampleDirection(QStringLiteral("b")));
        // Attached after the two updates above, so the count sees just the signal from the
        // successful write.
        QSignalSpy updated(&directions, &DirectionSettings::settingsUpdated);
        directions.sendToDevice();
        QVERIFY(f->sent().isEmpty());
        // No record is held for index 7, so selecting it gives no working copy: the channel
        // pointer is null and sending does nothing. Callers have to check that pointer.
        directions.setDataPointer(7);
        QVERIFY(!directions.getChannelSettings(0));
        directions.sendToDevice();
        QVERIFY(f->sent().isEmpty());

        // Selecting a held index has to come before renaming, since the name is set on the
        // selected direction's copy and not on the map.
        directions.setDataPointer(4);
        QVERIFY(directions.setDirectionName(QStringLiteral("renamed")));
        directions.sendToDevice();
        const QList<SentMessage> sent = f->sent();
        QCOMPARE(sent.size(), 1);
        QCOMPARE(updated.count(), 1);
        const SentMessage &m = sent.first();
        QCOMPARE(m.index, 4);
        QCOMPARE(m.operation, int(_MenuConfigWriteGSMDirection));
        // 1536 bytes of record, 4 of from-file flag and 4 zero bytes make 1544. The flag is zero
        // too, as this direction did not come from a file, so the last eight bytes are all zero.
        QCOMPARE(m.payload.size(), 1544);
        QCOMPARE(m.payload.mid(1536), QByteArray(8, '\0'));
        const s_ExtMemDataGSMDirection written = m.record<s_ExtMemDataGSMDirection>();
        QVERIFY(isSealed(written));
        QCOMPARE(written.end, 0u);
        QCOMPARE(written.reserved[0], uint8_t(0));
        // The settings block must reach the panel untouched; renaming and sealing change only what
        // lies outside it.
        QVERIFY(std::memcmp(&written.settings, &r.settings, sizeof r.settings) == 0);
        QCOMPARE(records::nameText(written.directionName), QStringLiteral("renamed"));
        // The stored record is the sealed one that was sent, not the unsealed input, so a later
        // comparison with the panel's copy starts from the same bytes. With the two equal, nothing
        // counts as modified.
        QVERIFY(sameBytes(directions.getAllDirection().value(4), written));
        QVERIFY(!directions.isModified());
    }

    // Written and read back into another object, the section gives the same
    // section; each direction goes to the panel as it is read, marked as
    // coming from a file, and the next write carries the mark once more.
    void jsonRoundTrip()
    {
        DirectionSettings source(f->session());
        source.updateSettings(0, sampleDirection(QStringLiteral("Пульт охраны")));
        // Every zone event: the full mask goes through a double that rounds
        // to 2^64 and must come back whole.
        s_ExtMemDataGSMDirection allZoneEvents = sampleDirection(QString());
        // A double has 53 bits of precision, so 2^64 - 1 becomes 2^64, which no 64-bit integer can
        // hold. A plain cast back would be undefined in C++, so the largest value needs its own
        // handling when read.
        allZoneEvents.settings.filter.eventFilterZoneEventMask = ~0ull;
        source.updateSettings(1, allZoneEvents);
        const QJsonValue json = source.toJSON();
        const QJsonArray array = json.toArray();
        QCOMPARE(array.size(), 2);
        QCOMPARE(array.at(0)[QStringLiteral("directionName")].toString(), QStringLiteral("Пульт охраны"));
        // The section lists the default name for a direction whose stored name is empty. The copy
        // therefore shows the same text, and the JSON comparison below still holds.
        QCOMPARE(array.at(1)[QStringLiteral("directionName")].toString(), QStringLiteral("Direction #2"));
        const QJsonObject dc9 = array.at(0)[QStringLiteral("sett")][QStringLiteral("channelGSM")][1]
                                    [QStringLiteral("settings")].toObject();
        // The port is joined to the host name after a colon, so hostname in the section is not the
        // bare field of the record.
        QCOMPARE(dc9[QStringLiteral("hostname")].toString(), QStringLiteral("receiver.example.net:7001"));
        // The receiver is written as a signed number, -2147483647. Written as 2147483649 it would
        // not fit an int, and toInt() would return its default of 0.
        QCOMPARE(dc9[QStringLiteral("receiver")].toInt(), int(0x80000001u));
        QCOMPARE(dc9[QStringLiteral("EncryptCode")].toString(), QStringLiteral("f0f1f2f3f4f5f6f7f8f9fafbfcfdfeff"));

        DirectionSettings copy(f->session());
        // The loading signals frame the whole section and come once each, while settingsUpdated
        // comes once per direction read.
        QSignalSpy started(&copy, &DirectionSettings::loadingStarted);
        QSignalSpy finished(&copy, &DirectionSettings::loadingFinished);
        QSignalSpy updated(&copy, &DirectionSettings::settingsUpdated);
        QVERIFY(copy.fromJSON(json, ConfigVersion::V200));
        QCOMPARE(started.count(), 1);
        QCOMPARE(finished.count(), 1);
        QCOMPARE(updated.count(), 2);
        QJsonArray back = copy.toJSON().toArray();
        // Read directions are sealed as they are written: version 1/1.
        for (int i = 0; i < back.size(); ++i) {
            // at() returns a copy of the element, so the changed object has to be put back with
            // replace().
            QJsonObject d = back.at(i).toObject();
            QCOMPARE(d.value(QStringLiteral("settingsVersion")).toObject().value(QStringLiteral("compatible")).toInt(), 1);
            QCOMPARE(d.value(QStringLiteral("settingsVersion")).toObject().value(QStringLiteral("critical")).toInt(), 1);
            // The source's version is put in place of the one just checked, so the text comparison
            // after the loop covers every other key without failing on a version that differs.
            d.insert(QStringLiteral("settingsVersion"), array.at(i)[QStringLiteral("settingsVersion")]);
            back.replace(i, d);
        }
        QCOMPARE(jsonText(back), jsonText(json));
        QCOMPARE(quint64(copy.getAllDirection()[1].settings.filter.eventFilterZoneEventMask), ~0ull);
        QCOMPARE(quint64(copy.getAllDirection()[0].settings.filter.eventFilterZoneEventMask), 0x123456789ull);
        // Compares the record bytes as well as the JSON: host, port, flags and key must all
        // survive, even a field the section might leave out.
        QVERIFY(sameBytes(copy.getAllDirection()[0].settings.channelGSM[1].DC9,
                          source.getAllDirection()[0].settings.channelGSM[1].DC9));

        // Filling the source through updateSettings sent nothing, so both messages come from the
        // copy as it read the section.
        QList<SentMessage> sent = f->sent();
        QCOMPARE(sent.size(), 2);
        for (const SentMessage &m : sent) {
            QCOMPARE(m.operation, int(_MenuConfigWriteGSMDirection));
            // The flag is a 32-bit 1 with its lowest byte first, right after the 1536 bytes of the
            // record.
            QCOMPARE(m.payload.mid(1536, 4), QByteArray::fromHex("01000000"));
            QVERIFY(records::trailingCrcOk(m.record<s_ExtMemDataGSMDirection>()));
        }
        f->clearSent();
        // Two writes of the same direction in a row: the first still carries the from-file flag
        // and uses it up, so the second has zero there.
        copy.setDataPointer(0);
        copy.sendToDevice();
        copy.sendToDevice();
        sent = f->sent();
        QCOMPARE(sent.size(), 2);
        QCOMPARE(sent.at(0).payload.mid(1536, 4), QByteArray::fromHex("01000000"));
        QCOMPARE(sent.at(1).payload.mid(1536, 4), QByteArray::fromHex("00000000"));
    }

    // What a section's values become in the record.
    void readValues()
    {
        DirectionSettings directions(f->session());
        // The call channel names no user, gives its test time as 25 * 3600 = 90000 seconds, more
        // than a day, and uses 2 for enable. Each has its own check below.
        QJsonObject call{{QStringLiteral("channelType"), int(CHANNEL_GSM_CALL)},
                         {QStringLiteral("settings"),
                          QJsonObject{{QStringLiteral("telephoneNumberCALL"), 89161234567.0},
                                      {QStringLiteral("numberDialAttemptsCALL"), 5},
                                      {QStringLiteral("timeoutOnError"), 90000}}},
                         {QStringLiteral("test"), QJsonObject{{QStringLiteral("time"), 25 * 3600},
                                                              {QStringLiteral("enable"), 2},
                                                              {QStringLiteral("timeMin"), QJsonArray{1, 2}}}}};
        // The port appears twice, 99 in the host text and 5000 under its own key. The separate key
        // wins, and the checks expect 5000.
        QJsonObject ip{{QStringLiteral("channelType"), int(CHANNEL_GSM_SURGARD)},
                       {QStringLiteral("channelUserId"), 3},
                       {QStringLiteral("settings"), QJsonObject{{QStringLiteral("hostname"), QStringLiteral("10.1.2.3:99")},
                                                                {QStringLiteral("port"), 5000},
                                                                {QStringLiteral("useDNS"), 0}}},
                       {QStringLiteral("test"), QJsonObject{}}};
        // The unused channel is listed as well, with an empty settings object, because a direction
        // with fewer than three complete channels is not taken.
        QJsonObject none{{QStringLiteral("channelType"), 0}, {QStringLiteral("settings"), QJsonObject{}}};
        const QJsonArray section{QJsonObject{
            {QStringLiteral("id"), 0},
            {QStringLiteral("sett"), QJsonObject{{QStringLiteral("channelGSM"), QJsonArray{call, ip, none}}}}}};
        QVERIFY(directions.fromJSON(section, ConfigVersion::V200));
        const s_ExtMemDataGSMDirection r = directions.getAllDirection().value(0);
        QCOMPARE(directions.directionName(0), QStringLiteral("Direction #1"));
        const s_channelGSMsett &c0 = r.settings.channelGSM[0];
        QCOMPARE(c0.call.telephoneNumber, telephoneNumber_t(79161234567ull)); // a leading 8 becomes 7
        QCOMPARE(int(c0.call.numberDialAttempts), 5);
        QCOMPARE(c0.timeoutOnError, 90000u); // a day or more is kept
        QCOMPARE(c0.test.additionalSettings.time, 90000u);
        QVERIFY(!channelGSMTest_t::enable::get(c0.test.flags)); // only 1 enables
        // Two times in the section fill slots 0 and 1; slot 2 and the rest are marked unused
        // instead of being left at zero.
        QCOMPARE(c0.test.testForUser.timeMin[1], uint16_t(2));
        QCOMPARE(c0.test.testForUser.timeMin[2], records::kUnusedTestTime);
        QCOMPARE(int(c0.channelUserId), 255); // absent: no user
        const s_channelGSMsett &c1 = r.settings.channelGSM[1];
        QCOMPARE(int(c1.channelUserId), 3);
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(c1.DC9.hostname), 4), QByteArray::fromHex("0a010203"));
        QCOMPARE(int(c1.DC9.port), 5000);
        QVERIFY(!channelGSMDC9_t::useDNS::get(c1.DC9.flags));
        QCOMPARE(f->sent().size(), 1);
    }

    // A direction of a generation 1.02 file: flat keys, texts for the wide
    // masks, the schedule and the receiver.
    void readGeneration102()
    {
        DirectionSettings directions(f->session());
        // The schedule is one comma-separated text here. An entry that is not a time still takes
        // its slot, so 20:30 lands in slot 2 as 20 * 60 + 30 = 1230 and does not move up to slot
        // 1.
        const QJsonObject sms{{QStringLiteral("channelType"), int(CHANNEL_GSM_SMS_USER)},
                              {QStringLiteral("phoneNumber"), QStringLiteral("89161234567")},
                              {QStringLiteral("userSmsEnSendEventDate"), 1},
                              {QStringLiteral("lang"), 1},
                              {QStringLiteral("testingEnable"), 1},
                              {QStringLiteral("testMode"), 1},
                              {QStringLiteral("testScheduleTimes"), QStringLiteral("08:00,bad,20:30")},
                              {QStringLiteral("testingInterval"), 90000}};
        // One url carries both host and port: the leading slashes are dropped, the part after the
        // colon becomes port 7000, and a host that is not numeric sets useDNS. The lang key has no
        // place in this channel type and leads to the log line checked below.
        const QJsonObject dc9{{QStringLiteral("channelType"), int(CHANNEL_GSM_DC9)},
                              {QStringLiteral("userId"), 2},
                              {QStringLiteral("url"), QStringLiteral("//rcv.example.net:7000")},
                              {QStringLiteral("dc09Encrypt"), true},
                              {QStringLiteral("dc09EncryptionKey"), QStringLiteral("a1b2")},
                              {QStringLiteral("lang"), 1}};
        const QJsonObject disabled{{QStringLiteral("channelType"), 0}, {QStringLiteral("url"), QString()}};
        // The power mask comes as a number, exact in a double at 32 bits, and the zone mask as
        // text. "4294967296" is 2^32, or 0x100000000, one more than 32 bits can hold.
        const QJsonArray section{QJsonObject{{QStringLiteral("index"), 0},
                                             {QStringLiteral("title"), QStringLiteral("Old")},
                                             {QStringLiteral("version"), 1},
                                             {QStringLiteral("eventFilterPowerMask"), 4294967295.0},
                                             {QStringLiteral("eventFilterZoneEventMask"), QStringLiteral("4294967296")},
                                             {QStringLiteral("channels"), QJsonArray{sms, dc9, disabled}}}};
        QVERIFY(directions.fromJSON(section, ConfigVersion::V102));
        const s_ExtMemDataGSMDirection r = directions.getAllDirection().value(0);
        QCOMPARE(directions.directionName(0), QStringLiteral("Old"));
        QCOMPARE(r.settings.filter.eventFilterPowerMask, 0xFFFFFFFFu);
        QCOMPARE(r.settings.filter.eventFilterZoneEventMask, 0x100000000ull);
        const s_channelGSMsett &c0 = r.settings.channelGSM[0];
        QCOMPARE(c0.userSMS.telephoneNumber, telephoneNumber_t(79161234567ull));
        QVERIFY(channelGSMUserSMS_t::date::get(c0.userSMS.flags));
        QVERIFY(channelGSMUserSMS_t::language::get(c0.userSMS.flags));
        QVERIFY(channelGSMTest_t::enable::get(c0.test.flags));
        QCOMPARE(int(c0.test.testPeriodMode), int(CHANNEL_TEST_TIMETABLE));
        QCOMPARE(c0.test.testForUser.timeMin[0], uint16_t(480));
        QCOMPARE(c0.test.testForUser.timeMin[1], uint16_t(0)); // not a time: 00:00
        QCOMPARE(c0.test.testForUser.timeMin[2], uint16_t(1230));
        QCOMPARE(c0.test.testForUser.timeMin[3], records::kUnusedTestTime);
        QCOMPARE(c0.test.additionalSettings.time, 90000u);
        const s_channelGSMsett &c1 = r.settings.channelGSM[1];
        QCOMPARE(int(c1.channelUserId), 2);
        QCOMPARE(records::fixedText(c1.DC9.hostname), QStringLiteral("rcv.example.net"));
        QCOMPARE(int(c1.DC9.port), 7000);
        QVERIFY(channelGSMDC9_t::useDNS::get(c1.DC9.flags));
        // The short key "a1b2" gives two bytes, and the two after them are zero.
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(c1.DC9.EncryptCode), 4), QByteArray::fromHex("a1b20000"));
        // The disabled channel, whose url names no port, ends with port 1 and not 0.
        QCOMPARE(int(r.settings.channelGSM[2].DC9.port), 1);
        QCOMPARE(int(r.settingsVersion.critical), 1);
        // An unsupported language setting is only logged; fromJSON still returned true and the
        // direction was still read.
        QVERIFY(f->log.containsPart(QStringLiteral("Language setting is not supported on this direction type")));
        // Written at once, not marked as coming from a file.
        QCOMPARE(f->sent().size(), 1);
        QCOMPARE(f->sent().first().payload.mid(1536, 4), QByteArray(4, '\0'));
        QVERIFY(records::trailingCrcOk(f->sent().first().record<s_ExtMemDataGSMDirection>()));
    }

    // A direction read from a file goes to the panel sealed as every record
    // the program sends, whatever version the file lists: the panel takes no
    // other (a direction of version 0/1 was refused, so no direction was
    // ever restored from a file).
    void fileDirectionsAreSealed_data()
    {
        QTest::addColumn<int>("generation");
        QTest::addColumn<QJsonValue>("listedVersion");
        const QJsonObject older{{QStringLiteral("compatible"), 0}, {QStringLiteral("critical"), 1}};
        QTest::newRow("2.0, listed 1/1") << int(ConfigVersion::V200)
                                         << QJsonValue(QJsonObject{{QStringLiteral("compatible"), 1},
                                                                   {QStringLiteral("critical"), 1}});
        QTest::newRow("2.0, listed 0/1") << int(ConfigVersion::V200) << QJsonValue(older);
        // A null value here tells the test body to leave the version key out of the direction
        // altogether.
        QTest::newRow("2.0, none listed") << int(ConfigVersion::V200) << QJsonValue();
        QTest::newRow("1.02, version 0") << int(ConfigVersion::V102) << QJsonValue(0);
        QTest::newRow("1.02, version 7") << int(ConfigVersion::V102) << QJsonValue(7);
    }
    void fileDirectionsAreSealed()
    {
        QFETCH(int, generation);
        QFETCH(QJsonValue, listedVersion);
        const ConfigVersion version = ConfigVersion(generation);
        const bool v102 = version == ConfigVersion::V102;
        QJsonArray channels;
        // A record has three channels and all must be present, disabled or not, or the direction
        // would not be sent and the test would have nothing to look at.
        for (int i = 0; i < 3; ++i)
            channels.append(QJsonObject{{QStringLiteral("channelType"), 0}, {QStringLiteral("settings"), QJsonObject{}}});
        QJsonObject direction;
        // The two generations name the same things differently: index, title, channels and version
        // on one level in 1.02, against id, directionName, sett.channelGSM and settingsVersion in
        // 2.0.
        if (v102) {
            direction = QJsonObject{{QStringLiteral("index"), 3}, {QStringLiteral("title"), QStringLiteral("Guard")},
                                    {QStringLiteral("channels"), QJsonArray{QJsonObject{}, QJsonObject{}, QJsonObject{}}}};
            direction.insert(QStringLiteral("version"), listedVersion);
        } else {
            direction = QJsonObject{{QStringLiteral("id"), 3}, {QStringLiteral("directionName"), QStringLiteral("Guard")},
                                    {QStringLiteral("sett"), QJsonObject{{QStringLiteral("channelGSM"), channels}}}};
            if (!listedVersion.isUndefined() && !listedVersion.isNull())
                direction.insert(QStringLiteral("settingsVersion"), listedVersion);
        }
        DirectionSettings directions(f->session());
        QVERIFY(directions.fromJSON(QJsonArray{direction}, version));
        QCOMPARE(f->sent().size(), 1);
        const s_ExtMemDataGSMDirection written = f->sent().first().record<s_ExtMemDataGSMDirection>();
        QCOMPARE(int(written.settingsVersion.compatible), 1);
        QCOMPARE(int(written.settingsVersion.critical), 1);
        QCOMPARE(written.end, 0u);
        QVERIFY(records::trailingCrcOk(written));
        // Preparing the sent record a second time must change nothing. A field left uncleared, a
        // wrong version or a stale checksum would make the two copies differ.
        s_ExtMemDataGSMDirection resealed = written;
        records::prepareToSend(resealed);
        QVERIFY(sameBytes(resealed, written));
        QCOMPARE(records::nameText(written.directionName), QStringLiteral("Guard"));
        // What is kept is what was sent, and the section lists it.
        QVERIFY(sameBytes(directions.getAllDirection().value(3), written));
        const QJsonObject listed = directions.toJSON().toArray().first().toObject();
        QCOMPARE(listed.value(QStringLiteral("settingsVersion")).toObject(),
                 (QJsonObject{{QStringLiteral("compatible"), 1}, {QStringLiteral("critical"), 1}}));
    }

    // A direction with a channel lacking its settings is neither sent nor
    // announced; the others are. Empty sections read nothing.
    void incompleteAndEmptySections()
    {
        DirectionSettings directions(f->session());
        QSignalSpy updated(&directions, &DirectionSettings::settingsUpdated);
        QJsonArray channels;
        for (int i = 0; i < 3; ++i)
            channels.append(QJsonObject{{QStringLiteral("channelType"), 0}, {QStringLiteral("settings"), QJsonObject{}}});
        const QJsonObject complete{{QStringLiteral("id"), 0},
                                   {QStringLiteral("sett"), QJsonObject{{QStringLiteral("channelGSM"), channels}}}};
        // The complete direction already holds its own value of the array, as Qt's JSON types copy
        // on write, so removing the last channel leaves it with three and only the incomplete one
        // gets two.
        channels.removeLast();
        const QJsonObject incomplete{{QStringLiteral("id"), 1},
                                     {QStringLiteral("sett"), QJsonObject{{QStringLiteral("channelGSM"), channels}}}};
        // The call reports success although one direction is incomplete and one element is not an
        // object. A true result therefore does not mean that each element was taken.
        QVERIFY(directions.fromJSON(QJsonArray{incomplete, complete, QStringLiteral("skipped")}, ConfigVersion::V200));
        QCOMPARE(updated.count(), 1);
        QCOMPARE(f->sent().size(), 1);
        // The incomplete direction came first in the array, so the message with index 0 shows that
        // reading went on past it.
        QCOMPARE(f->sent().first().index, 0);

        // Any direction of the panel is written, in whatever order it comes;
        // one beyond the panel's directions is refused.
        const QJsonObject far{{QStringLiteral("id"), 5},
                              {QStringLiteral("directionName"), QStringLiteral("far")},
                              {QStringLiteral("sett"), complete[QStringLiteral("sett")]}};
        QJsonObject beyond = far;
        beyond.insert(QStringLiteral("id"), 12);
        f->clearSent();
        // One index out of range makes the result false, yet the direction after it is still read
        // and sent. A false result does not mean that nothing was written.
        QVERIFY(!directions.fromJSON(QJsonArray{beyond, far}, ConfigVersion::V200));
        QCOMPARE(f->sent().size(), 1);
        QCOMPARE(f->sent().first().index, 5);
        QCOMPARE(directions.directionName(5), QStringLiteral("far"));
        QVERIFY(!directions.getAllDirection().contains(12));
        f->clearSent();

        // An empty array and a null value count as failures, while an object in place of the array
        // is passed over with success. None of the three sends anything.
        QVERIFY(!directions.fromJSON(QJsonArray{}, ConfigVersion::V200));
        QVERIFY(!directions.fromJSON(QJsonValue(), ConfigVersion::V102));
        QVERIFY(directions.fromJSON(QJsonObject{}, ConfigVersion::V200)); // not a section of directions
        QVERIFY(f->sent().isEmpty());
        // The directions read earlier stay held: neither the refused section nor the empty ones
        // clear the map.
        QCOMPARE(directions.getAllDirection().keys(), (QList<int>{0, 5}));
    }
};

MORVANE_TEST_GUILESS_MAIN(TestDirectionSettings)
#include "tst_directionsettings.moc"
