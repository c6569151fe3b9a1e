// The check that proves every section of a configuration file readable
// before any of it is written into a panel: JSON types, ranges of numbers,
// lengths of texts and addresses, for both file generations; and that what
// the settings objects themselves write always passes it.

#include "beepersettings.h"
#include "configfile.h"
#include "configsectioncheck.h"
#include "devicesettings.h"
#include "directionsettings.h"
#include "ethernetsettings.h"
#include "ibuttonconfig.h"
#include "ledssettings.h"
#include "objectsettings.h"
#include "recordfields.h"
#include "settingsrecord.h"
#include "testmain.h"
#include "usermodel.h"
#include "usersettings.h"
#include "wirelesssettings.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

#include <cstring>
#include <functional>

// Feeds JSON sections to `ConfigSectionCheck` from two sides and compares the fault text it
// returns, where an empty text means the section is sound. A table of hand-written sections pairs
// a key, a file generation and a JSON text with the fragment of the fault to expect. A second
// table goes the other way: it loads filled records into the settings objects, takes the JSON they
// write and expects no fault. Between the two, one test runs the check through
// `ConfigFile::validate` and repairs a file section by section until it passes. The metatype
// declarations let the test tables carry the generation and the section-making functions as column
// values.
Q_DECLARE_METATYPE(ConfigVersion)
Q_DECLARE_METATYPE(std::function<QJsonValue()>)

namespace {

// Turns the text of one section into a JSON value of whatever type it holds. The text is wrapped
// as the member "v" because a JSON document in Qt takes only an object or an array at its top,
// while some rows need a bare value: `7` becomes `{"v": 7}` and comes back as the number 7.
QJsonValue parse(const QString &text)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(QStringLiteral("{\"v\": %1}").arg(text).toUtf8(), &error);
    // Malformed JSON is a mistake in the table and not a fault the check should find, so it ends
    // the program at once. Otherwise the row would go on with an undefined value and could fail,
    // or pass, for the wrong reason.
    if (error.error != QJsonParseError::NoError)
        qFatal("bad JSON in the test: %s", qPrintable(text));
    return document.object().value(QStringLiteral("v"));
}

QString repeated(const QString &text, int times)
{
    return text.repeated(times);
}

// A record with every byte set, as a panel with erased or full fields sends
// it, sealed as the panel sends records.
template <class R>
R fullRecord()
{
    // The fill has to come before the sealing, since it overwrites the whole record including
    // anything the sealing puts there. The cast to `void *` tells the compiler that writing raw
    // bytes over the structure is intended.
    R record;
    std::memset(static_cast<void *>(&record), 0xFF, sizeof record);
    records::sealSettings(record);
    return record;
}

} // namespace

// Qt Test calls each slot with the `_data` slot of the same name before it, once per row of that
// table. The slots share no members, so a row or a test can be added, moved or run alone without
// affecting the others.
class TestConfigSectionCheck : public QObject
{
    Q_OBJECT

private slots:
    void sections_data()
    {
        // The values of each row must follow in this order and with these types, as Qt Test checks
        // them against the columns. The plain literals in the rows are stored as `QString`, which
        // is what `sections()` fetches.
        QTest::addColumn<QString>("key");
        QTest::addColumn<ConfigVersion>("version");
        QTest::addColumn<QString>("json");
        // Empty: the section is sound; otherwise a fragment of the fault.
        QTest::addColumn<QString>("fault");

        const ConfigVersion v2 = ConfigVersion::V200;
        const ConfigVersion v1 = ConfigVersion::V102;
        // Both texts carry their own quotes, so rows insert them with a bare `%1`. Rows that build
        // a text with `repeated()` directly put the quotes into the JSON instead.
        const QString x64 = QLatin1Char('"') + repeated(QStringLiteral("x"), 64) + QLatin1Char('"');
        const QString x65 = QLatin1Char('"') + repeated(QStringLiteral("x"), 65) + QLatin1Char('"');

        // Numbers: type, whole, range, flags.
        QTest::newRow("beeper sound") << "Beeper" << v2
                                      << R"({"BeepEventVolume": 3, "EnableIntBeeper": 1, "EnabledEvents": -1,
                                             "settingsVersion": {"compatible": 1, "critical": 1}})"
                                      << "";
        // One of the few rows giving the whole message: path, value and range. Cut to 16 bits,
        // 70000 would silently become 4464 (70000 - 65536), so it has to be refused instead of
        // written.
        QTest::newRow("beeper volume beyond 16 bits")
            << "Beeper" << v2 << R"({"BeepEventVolume": 70000})"
            << "Beeper/BeepEventVolume: 70000 is out of range (0 to 65535)";
        // -1 is refused for a time but accepted for `EnabledEvents` in the sound section above,
        // where it stands for all bits set. The sign is therefore judged field by field.
        QTest::newRow("beeper negative time") << "Beeper" << v2 << R"({"AlarmEventTimeSec": -1})" << "out of range";
        QTest::newRow("beeper fraction") << "Beeper" << v2 << R"({"AlarmEventTimeSec": 1.5})"
                                         << "Beeper/AlarmEventTimeSec: a whole number is expected";
        // A digit in quotes is still a text in this generation; nothing is converted here, unlike
        // the zone mask of generation 1.02 further down.
        QTest::newRow("beeper number as text") << "Beeper" << v2 << R"({"BeepAlarmVolume": "3"})"
                                               << "a number is expected";
        QTest::newRow("flag of 2") << "Beeper" << v2 << R"({"EnableIntBeeper": 2})" << "0 or 1 is expected";
        // In generation 2.0 a flag is the number 0 or 1, and a JSON `true` is refused. Generation
        // 1.02 has it the other way round, see "1.02 flag as number".
        QTest::newRow("flag as boolean") << "Beeper" << v2 << R"({"EnableIntBeeper": true})" << "0 or 1";
        QTest::newRow("version byte") << "Leds" << v2 << R"({"settingsVersion": {"critical": 256}})"
                                      << "Leds/settingsVersion/critical";
        // When the section as a whole has the wrong type, the path is just the key, with no field
        // behind it.
        QTest::newRow("section of the wrong type") << "Object" << v2 << R"([1])" << "Object: a JSON object";
        QTest::newRow("radio channel beyond its bits") << "Wireless" << v2 << R"({"CC430Channel": 128})"
                                                       << "(0 to 127)";
        // The index in brackets is the position in the array, not the number of the element: the
        // group with id 16 stands first and is reported as `OutputGroups[0]`.
        QTest::newRow("output group beyond 16") << "OutputGroups" << v2 << R"([{"id": 16}])"
                                                << "OutputGroups[0]/id: 16 is out of range (0 to 15)";

        // Numbered elements: each names itself once.
        QTest::newRow("user without a number") << "Users" << v2 << R"([{"id": 0}, {"userName": "b"}])"
                                               << "Users[1]/id: the number is missing";
        // The second holder of a number is the one at fault, so the path names position 1 while
        // the message names id 3.
        QTest::newRow("user listed twice") << "Users" << v2 << R"([{"id": 3}, {"id": 3}])"
                                           << "Users[1]/id: 3 is listed twice";
        QTest::newRow("negative key number") << "iButton" << v2 << R"([{"id": -1}])" << "iButton[0]/id: -1 is out";
        QTest::newRow("key listed twice") << "iButton" << v2 << R"([{"id": 2}, {"id": 2}])" << "listed twice";
        QTest::newRow("direction without a number") << "Directions" << v2 << R"([{"directionName": "a"}])"
                                                    << "Directions[0]/id: the number is missing";
        QTest::newRow("loop of a negative number") << "Loop" << v2 << R"([{"id": -1}])" << "Loop[0]/id: -1 is out";
        QTest::newRow("output group listed twice") << "OutputGroups" << v2 << R"([{"id": 4}, {"id": 4}])"
                                                   << "OutputGroups[1]/id: 4 is listed twice";
        // Here the directions sit inside an object and are numbered by `index`, but the rule
        // against duplicates is the same as for `id`.
        QTest::newRow("1.02 direction listed twice")
            << "DirectionSettings" << v1 << R"({"Directions": [{"index": 1}, {"index": 1}]})"
            << "DirectionSettings/Directions[1]/index: 1 is listed twice";

        // What the directions' reader refuses: values the panel does not know.
        QTest::newRow("unknown channel type")
            << "Directions" << v2 << R"([{"id": 0, "sett": {"channelGSM": [{"channelType": 255}]}}])"
            << "Directions[0]/sett/channelGSM[0]/channelType: 255 is not a channel type the device knows";
        // The link channel belongs to the settings of channel type 4, so the row has to name that
        // type for the value to be looked at. The expected text starts in the middle of the path,
        // which is enough because only containment is tested.
        QTest::newRow("unknown link channel")
            << "Directions" << v2
            << R"([{"id": 0, "sett": {"channelGSM": [{"channelType": 4, "settings": {"linkChannel": 9}}]}}])"
            << "channelGSM[0]/settings/linkChannel: 9 is not a link channel";
        QTest::newRow("unknown test period")
            << "Directions" << v2 << R"([{"id": 0, "sett": {"channelGSM": [{"settings": {}, "test": {"testPeriodMode": 2}}]}}])"
            << "channelGSM[0]/test/testPeriodMode: 2 is not a value the device knows";
        // A day has 24 * 60 = 1440 minutes counted from 0, so 1439 is the last valid one and 1440
        // is the first refused.
        QTest::newRow("test time beyond the day")
            << "Directions" << v2 << R"([{"id": 0, "sett": {"channelGSM": [{"settings": {}, "test": {"timeMin": [1440]}}]}}])"
            << "channelGSM[0]/test/timeMin: 1440 is not a minute of the day";
        // The JSON has no `useDNS` at all, and the message shows that a missing flag counts as 0.
        // The message quotes only the host: `:9000` is split off as the port before the name is
        // judged.
        QTest::newRow("host name without DNS")
            << "Directions" << v2
            << R"([{"id": 0, "sett": {"channelGSM": [{"channelType": 4, "settings": {"hostname": "rcv.example:9000"}}]}}])"
            << "settings/hostname: \"rcv.example\" is a host name, but useDNS is 0";
        QTest::newRow("1.02 unknown channel type")
            << "DirectionSettings" << v1 << R"({"Directions": [{"index": 0, "channels": [{"channelType": 200}]}]})"
            << "Directions[0]/channels[0]/channelType: 200 is not a channel type";
        // An unknown test kind is harmless while testing is switched off, so 9 passes here.
        // Refusing it would turn away files whose unused fields hold leftovers.
        QTest::newRow("1.02 unknown test kind only when tested")
            << "DirectionSettings" << v1
            << R"({"Directions": [{"index": 0, "channels": [{"testingEnable": 0, "testingType": 9}]}]})" << "";
        QTest::newRow("enrolment time beyond the panel's")
            << "Wireless" << v2 << R"({"ConfigEnableTimeSec": 901})" << "Wireless/ConfigEnableTimeSec: 901 is out of range (60 to 900)";

        // Texts: type and length in UTF-8 bytes.
        QTest::newRow("name filling its field") << "Object" << v2 << QStringLiteral(R"({"name": %1})").arg(x64) << "";
        // The field takes 64 bytes and a name may use all of them; the 65th is refused rather than
        // cut off.
        QTest::newRow("name beyond its field") << "Object" << v2 << QStringLiteral(R"({"name": %1})").arg(x65)
                                               << "Object/name: the text is longer than 64 bytes";
        // The limit counts UTF-8 bytes and not characters: "Ж" takes two bytes, so 32 of them fill
        // the 64 bytes exactly, and the 33 of the next row make 66.
        QTest::newRow("name of 32 two-byte letters")
            << "Object" << v2 << QStringLiteral(R"({"name": "%1"})").arg(repeated(QStringLiteral("Ж"), 32)) << "";
        QTest::newRow("name of 33 two-byte letters")
            << "Object" << v2 << QStringLiteral(R"({"name": "%1"})").arg(repeated(QStringLiteral("Ж"), 33))
            << "longer than 64 bytes";
        QTest::newRow("name as number") << "Object" << v2 << R"({"name": 5})" << "Object/name: a text is expected";
        // The first user is sound and the second has a name one byte over the limit of 96, so the
        // row also proves that the path counts elements correctly past the first.
        QTest::newRow("user name beyond 96 bytes")
            << "Users" << v2
            << QStringLiteral(R"([{"id": 0, "userName": "ok"}, {"id": 1, "userName": "%1"}])").arg(repeated(QStringLiteral("u"), 97))
            << "Users[1]/userName";
        // Ten digits against a limit of nine bytes; the next row has nine digits and passes. The
        // empty second card shows that fields may be left out.
        QTest::newRow("SIM PIN and its zero byte") << "GSM" << v2 << R"({"sim": [{"PIN": "1234567890"}, {}]})"
                                                   << "GSM/sim[0]/PIN: the text is longer than 9 bytes";
        QTest::newRow("SIM texts that fit")
            << "GSM" << v2 << R"({"sim": [{"PIN": "123456789", "APN": "internet"}, {"USSDRequest": "*100#"}]})" << "";

        // Arrays: element types and counts.
        QTest::newRow("three SIM cards") << "GSM" << v2 << R"({"sim": [{}, {}, {}]})" << "GSM/sim: more than 2";
        QTest::newRow("SIM card as number") << "GSM" << v2 << R"({"sim": [1, 2]})"
                                            << "GSM/sim[0]: a JSON object is expected";
        QTest::newRow("user as text") << "Users" << v2 << R"(["Ann"])" << "Users[0]: a JSON object";
        QTest::newRow("user id beyond a byte") << "Users" << v2 << R"([{"id": 256}])"
                                               << "Users[0]/id: 256 is out of range (0 to 255)";
        // 2^64 - 1 has no exact representation as a double, and Qt reads a number this large as
        // one, giving 2^64. The check must accept that rounded value, or a user with every
        // settings bit set could not be restored.
        QTest::newRow("user settings, every bit") << "Users" << v2 << R"([{"id": 0, "settings": 18446744073709551615}])" << "";
        QTest::newRow("three local outputs") << "Output" << v2 << R"([{}, {}, {}])" << "Output: more than 2";
        // Nine times where eight fit. This direction has no `id` either, yet the fault expected is
        // the one in the field: bad fields are reported ahead of missing numbers, and other rows
        // below rely on that.
        QTest::newRow("test times beyond eight")
            << "Directions" << v2
            << R"([{"sett": {"channelGSM": [{"test": {"timeMin": [1, 2, 3, 4, 5, 6, 7, 8, 9]}}]}}])"
            << "Directions[0]/sett/channelGSM[0]/test/timeMin: more than 8";
        QTest::newRow("four channels") << "Directions" << v2
                                       << R"([{"sett": {"channelGSM": [{}, {}, {}, {}]}}])" << "more than 3";
        // An empty list is sound: there is an upper limit on the count, but no lower one.
        QTest::newRow("no directions") << "Directions" << v2 << R"([])" << "";

        // Channel settings: only what the channel's type reads.
        QTest::newRow("IP channel port") << "Directions" << v2
                                         << R"([{"sett": {"channelGSM": [{"channelType": 4,
                                                 "settings": {"port": 70000}}]}}])"
                                         << "Directions[0]/sett/channelGSM[0]/settings/port";
        QTest::newRow("SMS channel ignores the IP view")
            << "Directions" << v2
            << R"([{"id": 0, "sett": {"channelGSM": [{"channelType": 1, "settings": {"port": 70000,
                   "hostname": "\u00ff\u00ff\u00ff\u00ff\u00ff\u00ff\u00ff\u00ff\u00ff\u00ff\u00ff\u00ff\u00ff\u00ff\u00ff\u00ff\u00ff\u00ff\u00ff\u00ff:1",
                   "telephoneNumberSMS": 79001234567}}]}}])"
            << "";
        QTest::newRow("DC-09 key not hexadecimal")
            << "Directions" << v2
            << R"([{"sett": {"channelGSM": [{"channelType": 4, "settings": {"EncryptCode": "xyz"}}]}}])"
            << "only hexadecimal digits";
        QTest::newRow("event mask of every bit")
            << "Directions" << v2
            << R"([{"id": 0, "sett": {"filter": {"eventFilterZoneEventMask": 18446744073709551615}}}])" << "";

        // Addresses.
        QTest::newRow("addresses") << "Ethernet" << v2
                                   << R"({"addr": "192.168.1.10", "subnetMask": "", "ipv6LocAddr": "fe80::1",
                                          "ipv6GlobalAddr": "::", "dnsServerList": [{"dnsServerList": "8.8.8.8"},
                                          {"dnsServerList": "0.0.0.0"}]})"
                                   << "";
        QTest::newRow("IPv4 address out of range") << "Ethernet" << v2 << R"({"addr": "300.1.1.1"})"
                                                   << "Ethernet/addr: \"300.1.1.1\" is not an IPv4 address";
        QTest::newRow("IPv6 address with letters") << "Ethernet" << v2 << R"({"ipv6LocAddr": "fe80::zz"})"
                                                   << "is not an IPv6 address";
        // The array and the field inside its elements have the same name, hence the name appearing
        // twice in the path.
        QTest::newRow("DNS server") << "Ethernet" << v2 << R"({"dnsServerList": [{"dnsServerList": "dns"}]})"
                                    << "Ethernet/dnsServerList[0]/dnsServerList";

        // Keys.
        QTest::newRow("key id not hexadecimal") << "iButton" << v2 << R"([{"id_hex": "01G2"}])"
                                                << "iButton[0]/id_hex: only hexadecimal digits";
        // Thirteen digits, one more than the limit. All of them are valid hexadecimal, so only the
        // length can cause the fault.
        QTest::newRow("key id beyond 12 digits") << "iButton" << v2 << R"([{"id_hex": "01A2B3C4D5E6F"}])"
                                                 << "longer than 12 bytes";

        // Partitions and devices, in both forms of the partitions section.
        QTest::newRow("partitions") << "Partition" << v2
                                    << R"([{"id": 1, "name": "Hall", "num": 1, "ControlPartitions": 4294967295}])"
                                    << "";
        // The section may also be an object holding `Partition` and `Sensors` side by side. The
        // path then goes through the inner name, where the plain array form has only an index.
        QTest::newRow("partitions of the registry")
            << "Partition" << v2 << R"({"Partition": [], "Sensors": [{"bType": 300}]})"
            << "Partition/Sensors[0]/bType";
        // A number is neither of the two accepted forms.
        QTest::newRow("partition as number") << "Partition" << v2 << R"(7)" << "a JSON array";
        QTest::newRow("device serial negative") << "Sensors" << v2 << R"([{"dwSerial": -1}])"
                                                << "Sensors[0]/dwSerial";
        QTest::newRow("loop name") << "Loop" << v2 << QStringLiteral(R"([{"name": %1}])").arg(x65) << "Loop[0]/name";

        // A key the check has no rules for passes whatever it holds, so a file with extra sections
        // is not refused because of them.
        QTest::newRow("section nothing reads") << "Remarks" << v2 << R"({"text": 5})" << "";

        // Generation 1.02: flags are booleans, most sections carry "Settings".
        QTest::newRow("1.02 GSM") << "GSMSettings" << v1
                                  << R"({"Enable": true, "SIM": [{"PIN": "1234"}, {"UssdBalanceRequest": "*100#"}]})"
                                  << "";
        QTest::newRow("1.02 flag as number") << "GSMSettings" << v1 << R"({"GPRS": 1})"
                                             << "GSMSettings/GPRS: true or false is expected";
        QTest::newRow("1.02 object name")
            << "ObjectSettings" << v1 << QStringLiteral(R"({"settingsName": %1})").arg(x65) << "settingsName";
        QTest::newRow("1.02 user name") << "UserSettings" << v1
                                        << QStringLiteral(R"({"Users": [{"Name": "%1"}]})")
                                               .arg(repeated(QStringLiteral("u"), 97))
                                        << "UserSettings/Users[0]/Name";
        QTest::newRow("1.02 key of a user") << "UserSettings" << v1 << R"({"Users": [{"Keys": [{"Id": "XYZ"}]}]})"
                                            << "UserSettings/Users[0]/Keys[0]/Id";
        // The same users can arrive as a bare array under "Users" instead of inside
        // "UserSettings". Both forms must be checked, and the generation passed along decides that
        // the number is called `Id` here.
        QTest::newRow("1.02 users as the dialog passes them") << "Users" << v1 << R"([{"Id": 300}])"
                                                              << "Users[0]/Id";
        QTest::newRow("1.02 phone number") << "DirectionSettings" << v1
                                           << R"({"Directions": [{"channels": [{"phoneNumber": "+7 900"}]}]})"
                                           << "is not a phone number";
        // In this generation a mask written as a text of digits counts as a number. The next row
        // marks the limit: "12x" is not fully numeric and is refused.
        QTest::newRow("1.02 zone mask as text")
            << "DirectionSettings" << v1 << R"({"Directions": [{"index": 0, "eventFilterZoneEventMask": "123"}]})" << "";
        QTest::newRow("1.02 zone mask as other text")
            << "DirectionSettings" << v1 << R"({"Directions": [{"eventFilterZoneEventMask": "12x"}]})"
            << "a number is expected";
        QTest::newRow("1.02 device type") << "Partitions" << v1
                                          << R"({"Partitions": [{"Name": "Hall", "Sensors": [{"Type": 256}]}]})"
                                          << "Partitions/Partitions[0]/Sensors[0]/Type";
        // A serial number of 2^31 or more, written unsigned or signed.
        QTest::newRow("1.02 serial number of 2^31 and above")
            << "Partition" << v1
            << R"({"Partition": [{"Sensors": [{"CoordDatabdwSerial": 4294967295}, {"CoordDatabdwSerial": -2}]}]})"
            << "";
        // 4294967296 is 2^32, one more than the largest value accepted in the row above. The -2
        // accepted there is the signed reading of the same 32 bits as 4294967294.
        QTest::newRow("1.02 serial number beyond 32 bits")
            << "Partition" << v1 << R"({"Partition": [{"Sensors": [{"CoordDatabdwSerial": 4294967296}]}]})"
            << "Partition/Partition[0]/Sensors[0]/CoordDatabdwSerial";
        // The loop settings are an object of their own beside the partitions, and are checked
        // along with them.
        QTest::newRow("1.02 loop") << "Partitions" << v1 << R"({"loop": {"Bell": 1}})" << "Partitions/loop/Bell";
        QTest::newRow("1.02 partitions as the dialog passes them")
            << "Partition" << v1 << R"({"Partition": [{"Number": 70000}]})" << "Partition/Partition[0]/Number";
        QTest::newRow("1.02 output groups nothing reads") << "OutputGroupsSettings" << v1 << R"({"groups": 5})"
                                                          << "";
        // The element has no `id` and still passes under generation 1.02, so the demand for a
        // number must not be carried over to this list.
        QTest::newRow("1.02 key list") << "iButton" << v1 << R"([{"id_hex": "01A2B3C4D5E6"}])" << "";
    }

    void sections()
    {
        QFETCH(QString, key);
        QFETCH(ConfigVersion, version);
        QFETCH(QString, json);
        QFETCH(QString, fault);

        // The key both selects the rules and begins the path in the fault.
        const QString found = ConfigSectionCheck::fault(key, parse(json), version);
        // Sound sections need a branch of their own: every string contains the empty string, so
        // `contains()` would succeed for them even when a fault was found.
        if (fault.isEmpty())
            QVERIFY2(found.isEmpty(), qPrintable(found));
        else
            QVERIFY2(found.contains(fault), qPrintable(found));
    }

    // ConfigFile::validate with the check: the first refused section fails
    // the whole file and its fault is kept; file information is not a
    // section.
    void wholeFile()
    {
        // Beeper is sound, while GSM (a PIN of eleven digits) and Object (a number as name) are
        // both at fault. That leaves two repairs to make and shows which fault is reported first.
        ConfigFile file;
        file.setFullConfig(parse(R"({"Version": "2.0", "Timestamp": 1700000000, "SerialNumber": "80000001",
                                     "Beeper": {"BeepEventVolume": 1},
                                     "GSM": {"sim": [{"PIN": "12345678901"}, {}]},
                                     "Object": {"name": 1}})")
                               .toObject());
        QString fault;
        // The check writes its fault through the pointer, so the string has to live as long as the
        // validation runs.
        QVERIFY(!file.validate(ConfigSectionCheck::check(&fault)));
        // The two texts answer different questions: `errorString()` names the refused section,
        // while `fault` has the path down to the field.
        QVERIFY2(file.errorString().contains(QLatin1String("GSM")), qPrintable(file.errorString()));
        QVERIFY2(fault.startsWith(QLatin1String("GSM/sim[0]/PIN")), qPrintable(fault));

        // With GSM repaired the validation gets further and stops at Object, which shows that the
        // first failure had hidden the second.
        file.setObject(QStringLiteral("GSM"), parse(R"({"sim": [{"PIN": "1234"}, {}]})"));
        // Cleared before each run so that what is compared afterwards comes from that run. Without
        // it the final test for an empty text would see the fault of an earlier one.
        fault.clear();
        QVERIFY(!file.validate(ConfigSectionCheck::check(&fault)));
        QVERIFY2(fault.startsWith(QLatin1String("Object/name")), qPrintable(fault));

        file.setObject(QStringLiteral("Object"), parse(R"({"name": "Shop"})"));
        fault.clear();
        // The version, time stamp and serial number are still in the file, so passing here also
        // shows that they are not taken for unknown or broken sections.
        QVERIFY2(file.validate(ConfigSectionCheck::check(&fault)), qPrintable(file.errorString()));
        QVERIFY(fault.isEmpty());
    }

    // What each settings object writes from a record with every byte set
    // passes the check: a file saved from a panel can be written back.
    // Only what a panel never holds is made real: names are UTF-8, an
    // enumeration kept in a wider field has its high byte 0, the phone of an
    // SMS or call channel is a phone number.
    void writerOutputPasses_data()
    {
        // The column holds functions and not finished values, so each settings object is made only
        // when its own row runs.
        QTest::addColumn<std::function<QJsonValue()>>("section");
        QTest::addColumn<QString>("key");

        // The lambda is wrapped explicitly because the row takes the type of what is streamed into
        // it; a bare lambda has a type of its own and would not match the column.
        QTest::newRow("Beeper") << std::function<QJsonValue()>([] {
            BeeperSettings object(nullptr);
            object.settings(fullRecord<s_ExtMemDataBeeper>());
            return object.toJSON();
        }) << "Beeper";
        QTest::newRow("Leds") << std::function<QJsonValue()>([] {
            LedsSettings object(nullptr);
            object.settings(fullRecord<s_ExtMemDataLeds>());
            return object.toJSON();
        }) << "Leds";
        QTest::newRow("Device") << std::function<QJsonValue()>([] {
            DeviceSettings object(nullptr);
            object.settings(fullRecord<s_ExtMemDataDevice>());
            return object.toJSON();
        }) << "Device";
        QTest::newRow("Wireless") << std::function<QJsonValue()>([] {
            auto record = fullRecord<s_ExtMemDataWireless>();
            // The check accepts 60 to 900. A field wide enough for 900 would, with every bit set,
            // read as at least 1023 or as -1, both out of range; 900 tests the upper limit itself.
            record.sett.ConfigEnableTimeSec = 900;
            WirelessSettings object(nullptr);
            object.settings(record);
            return object.toJSON();
        }) << "Wireless";
        QTest::newRow("iButtonConfig") << std::function<QJsonValue()>([] {
            IButtonConfig object(nullptr);
            object.ibuttonConfigData(fullRecord<s_ExtMemDataIButtonConfig>());
            return object.toJSON();
        }) << "iButtonConfig";
        QTest::newRow("Object") << std::function<QJsonValue()>([] {
            ObjectSettings object(nullptr);
            object.objectDataReceived(fullRecord<s_ExtMemDataObject>());
            // Set after the record is loaded, so that it replaces the filled name. Bytes of 0xFF
            // never occur in UTF-8, and a Cyrillic name also exercises letters of two bytes each.
            object.setName(QStringLiteral("Склад"));
            return object.toJSON();
        }) << "Object";
        QTest::newRow("Ethernet") << std::function<QJsonValue()>([] {
            auto record = fullRecord<s_ExtMemDataEth>();
            record.sett.ZephrinLinkChannel = 2;
            EthernetSettings object(nullptr);
            object.settings(record);
            object.setServerName(QStringLiteral("panel"));
            return object.toJSON();
        }) << "Ethernet";
        QTest::newRow("Users") << std::function<QJsonValue()>([] {
            UserModel model(nullptr);
            // The record must be loaded first: `user(0)` is used right after it to replace the
            // name and the login, which the fill left as bytes that are not UTF-8.
            model.userSettings(0, fullRecord<s_ExtMemDataUser>());
            model.user(0)->setName(QStringLiteral("Анна"));
            model.user(0)->setLogin(QStringLiteral("anna"));
            return model.toJSON();
        }) << "Users";
        QTest::newRow("Directions") << std::function<QJsonValue()>([] {
            auto record = fullRecord<s_ExtMemDataGSMDirection>();
            records::setName(record.directionName, QStringLiteral("ПЦН"));
            // One channel of each kind, so that each way of writing channel settings is covered.
            // The lines after the loop rely on this order: 0 is SMS, 1 is DC-09, 2 is a call. The
            // list needs an entry for each channel the loop visits.
            const channelGSMType_t types[] = {CHANNEL_GSM_SMS_USER, CHANNEL_GSM_DC9, CHANNEL_GSM_CALL};
            for (int c = 0; c < records::kDirectionChannelCount; ++c) {
                s_channelGSMsett &channel = record.settings.channelGSM[c];
                channel.channelType = types[c];
                // A panel holds only the test settings it knows.
                channel.test.type = TEST_TYPE_SURGARD;
                channel.test.testPeriodMode = CHANNEL_TEST_TIMETABLE;
                channel.test.channelsTestMode = CHANNEL_TEST_ACTIVE_ONLY;
                // 0x7F sets the low seven bits, one for each day of the week, and clears the
                // eighth, which the fill had set.
                channel.test.testForUser.weekDays = 0x7F;
            }
            record.settings.channelGSM[1].DC9.linkChannel = ZephrinLinkGprs;
            // The number needs 37 bits, so it does not fit a 32-bit integer; the compiler picks a
            // wider unsigned type for the literal.
            record.settings.channelGSM[0].userSMS.telephoneNumber = 79001234567u;
            record.settings.channelGSM[2].call.telephoneNumber = 79001234567u;
            records::setFixedText(record.settings.channelGSM[1].DC9.hostname, QStringLiteral("receiver.example"));
            DirectionSettings object(nullptr);
            // The directions are passed as pairs of number and record; a single one with number 0
            // is enough to give a list that is not empty.
            object.setAllDirections({{0, record}});
            return object.toJSON();
        }) << "Directions";
    }

    void writerOutputPasses()
    {
        QFETCH(std::function<QJsonValue()>, section);
        QFETCH(QString, key);
        const QJsonValue value = section();
        // An empty section would pass the check without proving anything, as "no directions"
        // shows, so the writer must have produced something. A value that is neither object nor
        // array fails here too, because `toArray()` then gives an empty array.
        QVERIFY(value.isObject() ? !value.toObject().isEmpty() : !value.toArray().isEmpty());
        // The settings objects' output is judged by the rules of generation 2.0, with flags as
        // numbers and elements numbered by `id`.
        const QString fault = ConfigSectionCheck::fault(key, value, ConfigVersion::V200);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }
};

// The class with `Q_OBJECT` is defined in this source file and not in a header, so the generated
// moc code has to be included after it.
MORVANE_TEST_MAIN(TestConfigSectionCheck)
#include "tst_configsectioncheck.moc"
