/*
 * Drives five settings classes through a fake panel and compares raw record bytes, sent messages,
 * signals and JSON with what is expected. The generic tests take a section name per data row:
 * make() builds the settings object on the fixture's session, and kindOf() supplies the matching
 * closures and operation codes. The object has to exist before a record is delivered, because it
 * picks the record up from the protocol itself. The fixture in f is the one piece of shared state:
 * it holds the session, the log and the list of sent messages, and is rebuilt around each row.
 * Later tests look at single classes, feeding them edge values whose expected results stand in the
 * data rows.
 */
#include "beepersettings.h"
#include "datetimesettings.h"
#include "debugsettings.h"
#include "devicesettings.h"
#include "ledssettings.h"
#include "objectsettings.h"
#include "settingsfixture.h"
#include "testmain.h"

#include <QSignalSpy>
#include <QTest>

#include <functional>

// Sounder, LEDs, object, device options and debug settings: each keeps the
// last record the panel sent, writes it back sealed, resets, and reads and
// writes its configuration file section.
class TestPanelSettings : public QObject
{
    Q_OBJECT

    std::unique_ptr<SettingsFixture> f;

    // One settings object of each kind, by section name.
    std::unique_ptr<Storable> make(const QString &section)
    {
        // The object works on the fixture's session, so it must not outlive f. Each test keeps it
        // in a local variable, which is gone before cleanup() runs.
        PanelSession *p = f->session();
        if (section == QLatin1String("Beeper"))
            return std::make_unique<BeeperSettings>(p);
        if (section == QLatin1String("Leds"))
            return std::make_unique<LedsSettings>(p);
        if (section == QLatin1String("Object"))
            return std::make_unique<ObjectSettings>(p);
        if (section == QLatin1String("Device"))
            return std::make_unique<DeviceSettings>(p);
        // Any name not matched above ends up here, so a misspelt section would silently build
        // debug settings. sectionNames() catches that by comparing name() with the section asked
        // for.
        return std::make_unique<DebugSettings>(p);
    }

    // Delivers a patterned record of the object's kind through the protocol
    // and returns it; `check` compares it with what the object holds.
    struct Kind
    {
        // Records travel through these closures as plain bytes, so one test body can handle five
        // unrelated record types. The seed picks the pattern: different seeds are expected to give
        // different records.
        std::function<QByteArray(SettingsFixture &, uint8_t)> receive;
        // The argument must be the object make() built for the same section, since the cast inside
        // is unchecked.
        std::function<QByteArray(Storable &)> held;
        // The record as the object must send it back.
        std::function<QByteArray(const QByteArray &)> prepared;
        // Held as plain integers, the form in which they are compared with a sent message's
        // operation and index.
        int writeOperation;
        int resetIndex;
    };
    // Ties a settings class and its record type to their operation codes. Obj must offer record()
    // returning an R, and R must be plain data, because the closures view it as sizeof(R) raw
    // bytes and so compare reserved fields as well as named ones.
    template <class Obj, class R>
    static Kind kind(e_ID_OPER read, e_ID_OPER write, e_defaultSettResetParam reset)
    {
        Kind k;
        // The operation is captured by value because the closure is returned and used after kind()
        // has ended.
        k.receive = [read](SettingsFixture &fx, uint8_t seed) {
            const R r = patterned<R>(seed);
            fx.receive(read, 0, r);
            return QByteArray(reinterpret_cast<const char *>(&r), int(sizeof r));
        };
        k.held = [](Storable &s) {
            // The reference avoids a second copy; the byte array built from it is a deep copy, so
            // a result taken earlier stays as it was when the object later takes a new record.
            const R &r = static_cast<Obj &>(s).record();
            return QByteArray(reinterpret_cast<const char *>(&r), int(sizeof r));
        };
        // Works on its own copy of the received bytes and leaves the caller's array alone, so a
        // test can still compare the payload with the record as it arrived.
        k.prepared = [](const QByteArray &bytes) {
            R r;
            records::readRecord(bytes, r, 0);
            records::prepareToSend(r);
            return QByteArray(reinterpret_cast<const char *>(&r), int(sizeof r));
        };
        k.writeOperation = write;
        k.resetIndex = reset;
        return k;
    }
    // Must pair names with classes exactly as make() does, including the fallback to debug. If the
    // two disagreed, held() would cast an object to a class it is not, which is undefined
    // behaviour.
    Kind kindOf(const QString &section)
    {
        if (section == QLatin1String("Beeper"))
            return kind<BeeperSettings, s_ExtMemDataBeeper>(_MenuConfigReadBeeper, _MenuConfigWriteBeeper,
                                                            dsr_DefaultBeeperSettings);
        if (section == QLatin1String("Leds"))
            return kind<LedsSettings, s_ExtMemDataLeds>(_MenuConfigReadLeds, _MenuConfigWriteLeds,
                                                        dsr_DefaultLedSettings);
        if (section == QLatin1String("Object"))
            return kind<ObjectSettings, s_ExtMemDataObject>(_MenuConfigReadObject, _MenuConfigWriteObject,
                                                            dsr_DefaultObjectSettings);
        if (section == QLatin1String("Device"))
            return kind<DeviceSettings, s_ExtMemDataDevice>(_MenuConfigReadDevice, _MenuConfigWriteDevice,
                                                            dsr_DefaultDeviceSettings);
        return kind<DebugSettings, s_ExtMemDataDebug>(_MenuConfigReadDebug, _MenuConfigWriteDebug,
                                                      dsr_DefaultDebugSettings);
    }

    // The row name is the section name too, so a failure report tells which class broke.
    static void addSections()
    {
        QTest::addColumn<QString>("section");
        for (const char *s : {"Beeper", "Leds", "Object", "Device", "Debug"})
            QTest::newRow(s) << QString::fromLatin1(s);
    }

private slots:
    // Qt Test calls this before every data row, not just once per test function. Viewing mode,
    // sent messages and log lines from one row therefore cannot reach the next.
    void init() { f = std::make_unique<SettingsFixture>(); }
    void cleanup() { f.reset(); }

    void sectionNames_data() { addSections(); }
    void sectionNames()
    {
        QFETCH(QString, section);
        QCOMPARE(make(section)->name(), section);
    }

    // Every record the panel sends replaces the one held, whole, and is
    // announced once.
    void panelRecordsReplaceHeldOnes_data() { addSections(); }
    void panelRecordsReplaceHeldOnes()
    {
        QFETCH(QString, section);
        const std::unique_ptr<Storable> object = make(section);
        const Kind k = kindOf(section);
        // The signal is given as a string and looked up at run time, so one line serves all five
        // classes without knowing the concrete type. A wrong signature would not fail to compile;
        // the spy would just count nothing.
        QSignalSpy updated(dynamic_cast<QObject *>(object.get()), SIGNAL(settingsUpdated()));

        const QByteArray first = k.receive(*f, 3);
        QCOMPARE(k.held(*object), first);
        const QByteArray second = k.receive(*f, 40);
        // Guards the test itself: if both seeds gave the same bytes, an object that ignored the
        // second record would still pass the next comparison.
        QVERIFY(second != first);
        QCOMPARE(k.held(*object), second);
        QCOMPARE(updated.count(), 2);
    }

    // The held record goes back with its reserved fields zeroed, version 1/1
    // and its CRC-32, under the block's write operation; everything else as
    // received.
    void sendToDeviceSendsSealedRecord_data() { addSections(); }
    void sendToDeviceSendsSealedRecord()
    {
        QFETCH(QString, section);
        const std::unique_ptr<Storable> object = make(section);
        const Kind k = kindOf(section);
        const QByteArray received = k.receive(*f, 9);
        // The record was received beforehand, so what goes out must derive from the panel's own
        // values rather than from the object's initial ones.
        object->sendToDevice();

        const QList<SentMessage> sent = f->sent();
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first().operation, k.writeOperation);
        QCOMPARE(sent.first().index, 0);
        // This comparison relies on the same records helper that prepares the expected bytes, so
        // the checks further down look at the version and checksum independently of it.
        QCOMPARE(sent.first().payload, k.prepared(received));
        QVERIFY(sent.first().payload != received); // something was zeroed
        // Sealed: version 1/1 and the CRC-32 of bytes 0 to 251.
        const QByteArray p = sent.first().payload;
        // The end of the record is laid out as two version bytes at 250 and 251, then four
        // checksum bytes at 252 to 255, which makes 256.
        QCOMPARE(p.size(), 256);
        QCOMPARE(p.mid(250, 2), QByteArray::fromHex("0101"));
        // The checksum is stored with its low byte first. It covers the 252 bytes before it,
        // version included, so the version has to be written before the checksum is computed.
        const uint32_t crc = records::readLe32(reinterpret_cast<const uint8_t *>(p.constData()) + 252);
        QCOMPARE(crc, crc32(p.constData(), 252));
    }

    // (The object settings ask the user before their reset: not built here.)
    void resetAsksThePanel_data()
    {
        QTest::addColumn<QString>("section");
        for (const char *s : {"Beeper", "Leds", "Device", "Debug"})
            QTest::newRow(s) << QString::fromLatin1(s);
    }
    void resetAsksThePanel()
    {
        QFETCH(QString, section);
        const std::unique_ptr<Storable> object = make(section);
        const Kind k = kindOf(section);
        // No record has arrived yet, so this is the object's initial content. Comparing it again
        // at the end shows that a reset only sends a request and leaves the held record alone.
        const QByteArray before = k.held(*object);
        // resetSettings() is called on the concrete class, hence the chain of casts. The last
        // branch casts to a reference, so an unexpected type throws std::bad_cast instead of
        // giving a null pointer.
        if (auto *b = dynamic_cast<BeeperSettings *>(object.get()))
            b->resetSettings();
        else if (auto *l = dynamic_cast<LedsSettings *>(object.get()))
            l->resetSettings();
        else if (auto *d = dynamic_cast<DeviceSettings *>(object.get()))
            d->resetSettings();
        else
            dynamic_cast<DebugSettings &>(*object).resetSettings();
        const QList<SentMessage> sent = f->sent();
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first().operation, int(_MenuConfigRestoreDefaultSettings));
        // The four classes share one restore operation; the index alone tells the panel which
        // block to restore.
        QCOMPARE(sent.first().index, k.resetIndex);
        QVERIFY(sent.first().payload.isEmpty());
        QCOMPARE(k.held(*object), before);
    }

    // A section read back into a new object gives the same section; outside
    // viewing mode the new object writes its record to the panel at once, in
    // viewing mode it sends nothing.
    void jsonRoundTrip_data()
    {
        QTest::addColumn<QString>("section");
        QTest::addColumn<bool>("viewing");
        for (const char *s : {"Beeper", "Leds", "Object", "Device", "Debug"}) {
            QTest::addRow("%s", s) << QString::fromLatin1(s) << false;
            QTest::addRow("%s viewing", s) << QString::fromLatin1(s) << true;
        }
    }
    void jsonRoundTrip()
    {
        QFETCH(QString, section);
        QFETCH(bool, viewing);
        const std::unique_ptr<Storable> source = make(section);
        // Without this the source would hold only its initial values, and a field lost on the way
        // through JSON could go unnoticed because the fresh copy would hold the same value.
        fillForJson(source.get());
        const QJsonValue json = source->toJSON();
        QVERIFY(json.isObject());
        if (section != QLatin1String("Debug"))
            QCOMPARE(json[QStringLiteral("settingsVersion")].toObject(),
                     (QJsonObject{{QStringLiteral("compatible"), 1}, {QStringLiteral("critical"), 1}}));

        PanelSession *session = f->session();
        // The mode has to be set before fromJSON(), which decides by it whether to write to the
        // panel.
        session->setViewingMode(viewing);
        const std::unique_ptr<Storable> copy = make(section);
        // Forgets whatever was sent while the source was filled and the copy built, so the count
        // below covers fromJSON() alone.
        f->clearSent();
        QSignalSpy updated(dynamic_cast<QObject *>(copy.get()), SIGNAL(settingsUpdated()));
        QVERIFY(copy->fromJSON(json, ConfigVersion::V200));
        // The version is the record's: a record read for viewing takes the
        // one the file lists, so that the file saved again is the same.
        const QJsonObject expected = json.toObject();
        const QJsonObject actual = copy->toJSON().toObject();
        QCOMPARE(jsonText(actual), jsonText(expected));
        // The debug section neither announces nor sends what it read.
        const bool debug = section == QLatin1String("Debug");
        QCOMPARE(updated.count(), debug ? 0 : 1);
        int writes = 0;
        // Counts only messages carrying this block's write operation; each comparison adds 0 or 1.
        // Messages with other operations would not fail the test.
        for (const SentMessage &m : f->sent())
            writes += m.operation == kindOf(section).writeOperation;
        // Reads as (viewing || debug) ? 0 : 1, since the conditional operator binds more loosely
        // than the logical or.
        QCOMPARE(writes, viewing || debug ? 0 : 1);
    }

    // The values a generation 2.0 section gives, as the panel's fields.
    void beeperSection_data()
    {
        QTest::addColumn<QJsonObject>("json");
        QTest::addColumn<int>("version");
        QTest::addColumn<uint32_t>("events");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<int>("beepTime");
        const QJsonObject events{{QStringLiteral("EnabledEvents"), -1}, {QStringLiteral("AlarmEventTimeSec"), 70000}};
        // -1 becomes 0xFFFFFFFF as an unsigned 32-bit value. 70000 does not fit 16 bits and wraps
        // to 70000 - 65536 = 4464. The absent EnableIntBeeper key reads as false.
        QTest::newRow("2.0: events keep all 32 bits, time 16 bits")
            << events << int(ConfigVersion::V200) << 0xFFFFFFFFu << false << 70000 % 65536;
        // 65537 is 0x10001; cut to 16 bits it would read as 1, so this row fails if the event mask
        // is narrowed. The absent time reads as 0.
        QTest::newRow("2.0: 65537 keeps bit 16")
            << QJsonObject{{QStringLiteral("EnabledEvents"), 65537}} << int(ConfigVersion::V200) << 0x10001u << false
            << 0;
        // 3 is binary 11, so bit 0 is set and the beeper counts as enabled. In the rows without an
        // EnabledEvents key the expected mask is 0.
        QTest::newRow("2.0: bit 0 of an integer")
            << QJsonObject{{QStringLiteral("EnableIntBeeper"), 3}} << int(ConfigVersion::V200) << 0u << true << 0;
        QTest::newRow("2.0: a boolean is no integer")
            << QJsonObject{{QStringLiteral("EnableIntBeeper"), true}} << int(ConfigVersion::V200) << 0u << false << 0;
        QTest::newRow("1.02: a boolean")
            << QJsonObject{{QStringLiteral("EnableIntBeeper"), true}} << int(ConfigVersion::V102) << 0u << true << 0;
        QTest::newRow("1.02: an integer is no boolean")
            << QJsonObject{{QStringLiteral("EnableIntBeeper"), 1}} << int(ConfigVersion::V102) << 0u << false << 0;
    }
    void beeperSection()
    {
        QFETCH(QJsonObject, json);
        QFETCH(int, version);
        QFETCH(uint32_t, events);
        QFETCH(bool, enabled);
        QFETCH(int, beepTime);
        BeeperSettings beeper(f->session());
        // Starts from the opposite of the expected flag, and from an event mask that no row
        // expects, so a key that fromJSON() left untouched would show up as a failure.
        beeper.enableBeeper(!enabled);
        beeper.setEvents(u_BeeperEvtFlags{0x12345678u});
        QVERIFY(beeper.fromJSON(json, ConfigVersion(version)));
        QCOMPARE(beeper.events().all, events);
        QCOMPARE(beeper.beeperEnabled(), enabled);
        QCOMPARE(int(beeper.beepTime()), beepTime);
    }

    void deviceSection_data()
    {
        QTest::addColumn<QJsonObject>("json");
        QTest::addColumn<int>("version");
        QTest::addColumn<bool>("lowPower");
        QTest::addColumn<bool>("closedCase");
        QTest::addColumn<bool>("asyncOutputs");
        // The same value 2, binary 10, gives false for low power, which looks at bit 0, and true
        // for the closed case.
        QTest::newRow("2.0: 2 clears a lowest-bit key, sets the closed case")
            << QJsonObject{{QStringLiteral("LowPowerMode"), 2}, {QStringLiteral("AllowConfigurationWithCloseCase"), 2},
                           {QStringLiteral("EnAsyncOutputsMode"), 1}}
            << int(ConfigVersion::V200) << false << true << true;
        // The file gives 0 for the async mode, yet true is expected: generation 1.02 does not read
        // this key, so the bit set beforehand survives.
        QTest::newRow("1.02: integers are no booleans; async mode kept")
            << QJsonObject{{QStringLiteral("LowPowerMode"), 1}, {QStringLiteral("AllowConfigurationWithCloseCase"), 1},
                           {QStringLiteral("EnAsyncOutputsMode"), 0}}
            << int(ConfigVersion::V102) << false << false << true;
        QTest::newRow("1.02: booleans")
            << QJsonObject{{QStringLiteral("LowPowerMode"), true}, {QStringLiteral("AllowConfigurationWithCloseCase"), true}}
            << int(ConfigVersion::V102) << true << true << true;
        // The three expected values are simply those set before the call. fromJSON() must still
        // return true, and the test still expects the write to the panel.
        QTest::newRow("unknown generation: nothing read") << QJsonObject{} << int(ConfigVersion::UNKNOWN) << true
                                                          << true << true;
    }
    void deviceSection()
    {
        QFETCH(QJsonObject, json);
        QFETCH(int, version);
        QFETCH(bool, lowPower);
        QFETCH(bool, closedCase);
        QFETCH(bool, asyncOutputs);
        DeviceSettings device(f->session());
        s_ExtMemDataDevice r = zeroed<s_ExtMemDataDevice>();
        // With all bits set, a cleared bit proves that the section was read, and a bit still set
        // proves that it was left alone.
        r.sett.flags1 = 0xFF;
        r.sett.flags2 = 0xFF;
        // Hands the record straight to the object, bypassing the protocol, so it needs no version
        // or checksum here. This must send nothing itself, as the single message checked at the
        // end belongs to fromJSON().
        device.settings(r);
        QVERIFY(device.fromJSON(json, ConfigVersion(version)));
        QCOMPARE(device.lowPowerModeEnabled(), lowPower);
        QCOMPARE(device.configurationWithClosedCaseAllowed(), closedCase);
        QCOMPARE(bool(s_DeviceSettings::EnAsyncOutputsMode::get(device.getSettings()->sett.flags2)), asyncOutputs);
        // The time bits belong to the "DateTime" section.
        QVERIFY(device.useNetworkTz());
        QVERIFY(device.useNetworkDST());
        // Outside viewing mode the record goes to the panel, whatever was read.
        QCOMPARE(f->sent().size(), 1);
        QCOMPARE(f->sent().first().operation, int(_MenuConfigWriteDevice));
    }

    void objectSection_data()
    {
        QTest::addColumn<QJsonObject>("json");
        QTest::addColumn<int>("takeDelay");
        QTest::addColumn<int>("number");
        QTest::addColumn<bool>("alarmOnLost");
        // 70000 wraps to 4464 in 16 bits, and 123456.7 loses its fraction, giving 123456 rather
        // than the rounded 123457.
        QTest::newRow("16-bit delay, truncated number")
            << QJsonObject{{QStringLiteral("TimeForExitSec"), 70000}, {QStringLiteral("num"), 123456.7},
                           {QStringLiteral("AlarmIfTakedSensorLostEn"), 1}}
            << 4464 << 123456 << true;
        QTest::newRow("a boolean flag reads 0")
            << QJsonObject{{QStringLiteral("AlarmIfTakedSensorLostEn"), true}, {QStringLiteral("num"), 7}} << 0 << 7
            << false;
        // 1e300 is far outside the range of int, where a plain cast from double is undefined in
        // C++. The row pins the result to 0.
        QTest::newRow("an absurd number reads 0") << QJsonObject{{QStringLiteral("num"), 1e300}} << 0 << 0 << false;
    }
    void objectSection()
    {
        QFETCH(QJsonObject, json);
        QFETCH(int, takeDelay);
        QFETCH(int, number);
        QFETCH(bool, alarmOnLost);
        ObjectSettings object(f->session());
        // A name is set first so that the last check can tell a cleared name from one that was
        // never there.
        object.setName(QStringLiteral("kept"));
        QVERIFY(object.fromJSON(json, ConfigVersion::V200));
        QCOMPARE(int(object.takeDelay()), takeDelay);
        QCOMPARE(object.number(), number);
        QCOMPARE(object.alarmOnLostSensor(), alarmOnLost);
        // A missing name is an empty one.
        QCOMPARE(object.nameSettings(), QString());
    }

    void objectName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("stored");
        // The limit counts encoded bytes, not characters: 63 fit and 64 do not. The letter U+0416
        // takes two bytes in UTF-8, so 32 of them make 64 bytes and are refused although they are
        // only 32 characters.
        QTest::newRow("63 bytes") << QString(63, QLatin1Char('a')) << true;
        QTest::newRow("64 bytes") << QString(64, QLatin1Char('a')) << false;
        QTest::newRow("32 two-byte letters") << QString(32, QChar(0x0416)) << false;
        QTest::newRow("empty") << QString() << true;
    }
    void objectName()
    {
        QFETCH(QString, name);
        QFETCH(bool, stored);
        ObjectSettings object(f->session());
        QVERIFY(object.setName(QStringLiteral("before")) > 0);
        // A positive result means the name was stored, and this holds for the empty name as well.
        // A name that is too long is refused whole, not cut, and the previous one stays.
        QCOMPARE(object.setName(name) > 0, stored);
        QCOMPARE(object.nameSettings(), stored ? name : QStringLiteral("before"));
        // Holds after a refusal too: the name and its checksum must change together or not at all.
        QCOMPARE(object.record().crc32Name, records::nameCrc(object.record().name));
    }

    // A record whose critical version is not 1, and a record the protocol
    // zeroed for its broken checksum, are dropped.
    void objectDropsWrongRecords()
    {
        ObjectSettings object(f->session());
        object.setName(QStringLiteral("kept"));
        QSignalSpy updated(&object, &ObjectSettings::settingsUpdated);

        s_ExtMemDataObject wrongVersion = patterned<s_ExtMemDataObject>(5);
        wrongVersion.settingsVersion.critical = 2;
        // Recomputed after the version was changed, so the checksum is right and the version alone
        // causes the rejection.
        wrongVersion.crc32 = records::computedTrailingCrc(wrongVersion);
        f->receive(_MenuConfigReadObject, 0, wrongVersion);
        s_ExtMemDataObject broken = patterned<s_ExtMemDataObject>(6);
        // Flipping one bit is enough to break the checksum. The zeroed record that results has
        // critical version 0, so it fails the same version check and logs the same warning, which
        // makes two in the log.
        broken.crc32 ^= 1;
        f->receive(_MenuConfigReadObject, 0, broken);

        QCOMPARE(object.nameSettings(), QStringLiteral("kept"));
        QCOMPARE(updated.count(), 0);
        QCOMPARE(f->log.count(QStringLiteral("[W]: Wrong object settings received")), 2);

        // Only the critical version decides: compatible version 2 with critical version 1 is
        // accepted. The record is otherwise zero, so its empty name replaces "kept".
        s_ExtMemDataObject compatible2 = zeroed<s_ExtMemDataObject>();
        compatible2.settingsVersion.compatible = 2;
        compatible2.settingsVersion.critical = 1;
        compatible2.crc32 = records::computedTrailingCrc(compatible2);
        f->receive(_MenuConfigReadObject, 0, compatible2);
        QCOMPARE(updated.count(), 1);
        QCOMPARE(object.nameSettings(), QString());
    }

    // The object's take delay reaches the session's copy when they
    // differ, announced with takeDelayUpdated except in viewing mode; the
    // object reports it with updateTakeDelay.
    void objectSharesTakeDelay_data()
    {
        QTest::addColumn<bool>("viewing");
        QTest::addColumn<int>("sessionDelay");
        QTest::addColumn<int>("received");
        QTest::addColumn<int>("expected");
        QTest::addColumn<int>("announcements");
        QTest::newRow("differs") << false << 30 << 60 << 60 << 1;
        QTest::newRow("equal") << false << 60 << 60 << 60 << 0;
        // A viewed file's take delay is kept for the checks against the
        // work interval, but not announced: nothing is relayed to the pages.
        QTest::newRow("viewing mode") << true << 30 << 60 << 60 << 0;
    }
    void objectSharesTakeDelay()
    {
        QFETCH(bool, viewing);
        QFETCH(int, sessionDelay);
        QFETCH(int, received);
        QFETCH(int, expected);
        QFETCH(int, announcements);
        PanelSession *session = f->session();
        session->setTakeDelay(quint16(sessionDelay));
        session->setViewingMode(viewing);
        ObjectSettings object(f->session());
        // Created after the session's delay and mode are set, so signals from that preparation are
        // not counted.
        QSignalSpy announced(session, &PanelSession::takeDelayUpdated);

        s_ExtMemDataObject r = zeroed<s_ExtMemDataObject>();
        // TimeForExitSec is the field that takeDelay() returns.
        r.sett.TimeForExitSec = uint16_t(received);
        // Sealing is required here: a merely zeroed record has critical version 0 and would be
        // dropped, leaving the delay unchanged.
        f->receive(_MenuConfigReadObject, 0, sealed(r));
        QCOMPARE(int(object.takeDelay()), received);
        QCOMPARE(int(session->getTakeDelay()), expected);
        QCOMPARE(announced.count(), announcements);

        // A setter reports the value and shares it the same way.
        QSignalSpy reported(&object, &ObjectSettings::updateTakeDelay);
        // 90 differs from the 60 the session holds in every row by now, so outside viewing mode it
        // adds one announcement: 1 + 1 = 2 for "differs" and 0 + 1 = 1 for "equal".
        object.setTakeDelay(90);
        QCOMPARE(reported.count(), 1);
        QCOMPARE(reported.first().first().toInt(), 90);
        QCOMPARE(int(session->getTakeDelay()), 90);
        QCOMPARE(announced.count(), announcements + (viewing ? 0 : 1));
    }

    // The minimum take delay is announced for the page; the record keeps
    // its take delay.
    void objectMinimumTakeDelay()
    {
        ObjectSettings object(f->session());
        object.setTakeDelay(20);
        QSignalSpy minimum(&object, &ObjectSettings::updateMinimumTakeDelay);
        // The minimum of 120 lies above the held delay of 20, and even so the object does not
        // raise its own value.
        object.setMinimumTakeDelay(120);
        QCOMPARE(minimum.count(), 1);
        QCOMPARE(minimum.first().first().toInt(), 120);
        QCOMPARE(int(object.takeDelay()), 20);
    }

    // The NTP server name keeps at most 32 bytes; set through a signal
    // connection it also goes to the panel.
    void deviceNtpServer()
    {
        DeviceSettings device(f->session());
        const QString longName = QString(40, QLatin1Char('n'));
        device.setNTPServerAddress(longName);
        QCOMPARE(device.NTPServerAddress(), longName.left(32));
        // The same function is called directly here and through a signal below. A direct call only
        // changes the held record.
        QVERIFY(f->sent().isEmpty());

        // The date and time settings pass a file's NTP server on this way.
        DateTimeSettings dateTime(f->session());
        connect(&dateTime, &DateTimeSettings::updateNtpServer, &device, &DeviceSettings::setNTPServerAddress);
        // Both objects live in this thread, so the connection is direct and the slot has finished
        // when emit returns. The checks can follow without an event loop.
        emit dateTime.updateNtpServer(QStringLiteral("pool.ntp.org"));
        QCOMPARE(device.NTPServerAddress(), QStringLiteral("pool.ntp.org"));
        QCOMPARE(f->sent().size(), 1);
        QCOMPARE(f->sent().first().operation, int(_MenuConfigWriteDevice));
    }

    void deviceTimeSourceAndZone()
    {
        DeviceSettings device(f->session());
        s_ExtMemDataDevice r = zeroed<s_ExtMemDataDevice>();
        // A negative offset shows that the value stays signed all the way from the record to
        // tzOffset().
        r.sett.tzOffset = -10800;
        r.sett.timeSource = TimeSourceNTPServer;
        f->receive(_MenuConfigReadDevice, 0, sealed(r));
        QCOMPARE(device.tzOffset(), -10800);
        QVERIFY(device.useNTPServer());
        device.setUseNetworkTime(false); // false changes nothing
        QVERIFY(device.useNTPServer());
        // Choosing manual time replaces the NTP source that the record had set.
        device.setUseManualTime(true);
        QVERIFY(device.useManualTime());
        // The pointer stays valid and follows new records.
        const s_ExtMemDataDevice *held = device.getSettings();
        r.sett.tzOffset = 3600;
        f->receive(_MenuConfigReadDevice, 0, sealed(r));
        QCOMPARE(held->sett.tzOffset, 3600);
    }

    void debugMacAddress()
    {
        DebugSettings debug(f->session());
        QSignalSpy updated(&debug, &DebugSettings::settingsUpdated);
        debug.setMacAddress(QStringLiteral("00:1a:2b:3c:4d:5e"));
        QCOMPARE(debug.getMacAddress(), QStringLiteral("00:1a:2b:3c:4d:5e"));
        QCOMPARE(updated.count(), 1);
    }

private:
    // Values of every field a section carries.
    void fillForJson(Storable *s)
    {
        if (auto *b = dynamic_cast<BeeperSettings *>(s)) {
            s_ExtMemDataBeeper r = zeroed<s_ExtMemDataBeeper>();
            r.sett.BeepEventVolume = 40;
            r.sett.BeepAlarmVolume = 90;
            r.sett.AlarmEventTimeSec = 600;
            // A mix of set and clear bits, so a mask that is cut or filled in on the way shows in
            // the compared JSON.
            r.sett.EnabledEvents.all = 0x9A5Bu;
            r.sett.flags = 1;
            b->settings(sealed(r));
        } else if (auto *l = dynamic_cast<LedsSettings *>(s)) {
            s_ExtMemDataLeds r = zeroed<s_ExtMemDataLeds>();
            r.sett.flags = 1;
            // Each LED gets a different function, so a value read back into the wrong LED is
            // noticed.
            r.sett.Led1Function = LED_FUNC_PART3;
            r.sett.Led2Function = LED_FUNC_OUT1;
            r.sett.Led3Function = LED_FUNC_WORK;
            r.sett.Led4Function = LED_FUNC_PART8;
            r.sett.GlobalAlarmSensorsLedEnDis = gsledAllSensorsLedOn;
            r.sett.GlobalFireSensorsLedEnDis = gsledAllSensorsLedOff;
            r.sett.GlobalTechnologySensorsLedEnDis = gsledAllSensorsLedOn;
            l->settings(sealed(r));
        } else if (auto *o = dynamic_cast<ObjectSettings *>(s)) {
            s_ExtMemDataObject r = zeroed<s_ExtMemDataObject>();
            // setName() writes the name and returns its checksum, which has to be stored beside it
            // before sealed() computes the checksum of the whole record. The non-Latin letters
            // also take the text encoding through the round trip.
            r.crc32Name = records::setName(r.name, QStringLiteral("Склад №3"));
            r.sett.Number = 999999;
            r.sett.TimeForEnterSec = 30;
            r.sett.TimeForExitSec = 45;
            r.sett.TimeForAutoTake = 600;
            // 0x1D is binary 11101: bit 1 stays clear between set neighbours, so a flag read from
            // the wrong bit can show.
            r.sett.flags = 0x1D;
            o->objectDataReceived(sealed(r));
        } else if (auto *d = dynamic_cast<DeviceSettings *>(s)) {
            s_ExtMemDataDevice r = zeroed<s_ExtMemDataDevice>();
            r.sett.flags1 = 0xF3; // the time bits 2 and 3 are not part of the section
            r.sett.flags2 = 0x05;
            d->settings(sealed(r));
        } else if (auto *g = dynamic_cast<DebugSettings *>(s)) {
            g->enableTestServer(true);
        }
    }
};

// The class with Q_OBJECT is defined in a source file, not a header, so the generated .moc file
// has to be included after it for its signals, slots and test functions to be known.
MORVANE_TEST_GUILESS_MAIN(TestPanelSettings)
#include "tst_panelsettings.moc"
