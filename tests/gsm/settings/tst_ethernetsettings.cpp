/*
 * Tests EthernetSettings without a window, against a fixture that delivers records as the panel
 * would and collects the messages sent back. Data enters as a binary record, through text setters
 * or as a JSON section, ends in one held record, and leaves as text, JSON or a write message. Most
 * tests therefore put a known record or address in place first and then check what one step
 * changed. The factory MAC address is held apart from the record and decides which MAC address a
 * JSON section results in. Helpers at the top turn hexadecimal text into address structures and
 * back, so that expected values can be compared byte by byte.
 */
#include "ethernetsettings.h"
#include "settingsfixture.h"
#include "testmain.h"

#include <QJsonArray>
#include <QSignalSpy>
#include <QTest>

namespace {

// The record with the CRC-32 the panel sends with it (other bytes as given).
s_ExtMemDataEth withCrc(s_ExtMemDataEth r)
{
    // The record is taken by value, so the caller's copy keeps its old checksum. Call this after
    // the last change to a field, or the checksum no longer matches.
    records::storeTrailingCrc(r);
    return r;
}

MacAddr mac(const QByteArray &hex)
{
    // Starts at zero, so hexadecimal text shorter than six bytes leaves the remaining bytes 0;
    // qMin() below cuts longer text.
    MacAddr m{};
    const QByteArray bytes = QByteArray::fromHex(hex);
    std::memcpy(m.b, bytes.constData(), std::size_t(qMin(bytes.size(), 6)));
    return m;
}

QByteArray bytesOf(const MacAddr &m)
{
    return QByteArray(reinterpret_cast<const char *>(m.b), 6);
}

// Takes 32 hexadecimal digits without colons, in the order in which the bytes lie in memory. It
// does not use the parser under test, so a parser error cannot cancel itself out.
Ipv6Addr ipv6(const QByteArray &hex)
{
    Ipv6Addr a{};
    const QByteArray bytes = QByteArray::fromHex(hex);
    std::memcpy(&a, bytes.constData(), std::size_t(qMin(bytes.size(), 16)));
    return a;
}

QByteArray bytesOf(const Ipv6Addr &a)
{
    return QByteArray(reinterpret_cast<const char *>(&a), 16);
}

} // namespace

// The network settings: the record from the panel and its MAC address text,
// the address texts, the record written back and the "Ethernet" section.
class TestEthernetSettings : public QObject
{
    Q_OBJECT

    std::unique_ptr<SettingsFixture> f;

private slots:
    // Qt Test calls init() before each test function and each data row, so sent messages and log
    // lines never carry over from one row to the next.
    void init() { f = std::make_unique<SettingsFixture>(); }
    // Runs after the test function has returned. Its local EthernetSettings is gone by then, so
    // the session outlives the object that uses it.
    void cleanup() { f.reset(); }

    void nameAndStart()
    {
        EthernetSettings eth(f->session());
        QCOMPARE(eth.name(), QStringLiteral("Ethernet"));
        // A new object already holds version 1/1, before any record has arrived.
        QCOMPARE(records::settingsVersion(eth.record()).all, uint16_t(0x0101));
        QCOMPARE(eth.RBStatus(), EthernetSettings::UseAutomatically);
    }

    // Every record from the panel replaces the held one and announces its MAC
    // address as lower-case text.
    void panelRecords()
    {
        EthernetSettings eth(f->session());
        // The spies must exist before the first receive(), as a QSignalSpy records only what is
        // emitted after its creation.
        QSignalSpy updated(&eth, &EthernetSettings::settingsUpdated);
        QSignalSpy macs(&eth, &EthernetSettings::macAddressUpdated);
        s_ExtMemDataEth r = patterned<s_ExtMemDataEth>(4);
        // Changing the address makes the checksum of the patterned record stale, so it is computed
        // again before the record is delivered.
        r.sett.macAddr = mac("001A2B3C4D5E");
        r = withCrc(r);
        f->receive(_MenuConfigReadEthSettings, 0, r);
        // Compares the whole record, so padding and unnamed bytes must be taken over too.
        QVERIFY(sameBytes(eth.record(), r));
        r.sett.macAddr = mac("A0B0C0D0E0F0");
        f->receive(_MenuConfigReadEthSettings, 0, withCrc(r));
        QCOMPARE(updated.count(), 2);
        QCOMPARE(macs.count(), 2);
        QCOMPARE(macs.at(0).first().toString(), QStringLiteral("00:1a:2b:3c:4d:5e"));
        QCOMPARE(macs.at(1).first().toString(), QStringLiteral("a0:b0:c0:d0:e0:f0"));
    }

    // A record whose CRC-32 does not match is still the panel's network
    // settings: it is taken whole (checksum and version as received), the page
    // is told, and the mismatch is only noted as a warning. A record with a
    // good checksum gives no warning.
    void recordWithWrongCrcIsTaken()
    {
        EthernetSettings eth(f->session());
        QSignalSpy updated(&eth, &EthernetSettings::settingsUpdated);
        QSignalSpy macs(&eth, &EthernetSettings::macAddressUpdated);
        const s_ExtMemDataEth good = patterned<s_ExtMemDataEth>(4);
        // Passed on without withCrc(): a patterned record already has a matching checksum, or the
        // next line would find the warning.
        f->receive(_MenuConfigReadEthSettings, 0, good);
        QVERIFY(!f->log.containsPart(QStringLiteral("CRC mismatch")));
        s_ExtMemDataEth broken = patterned<s_ExtMemDataEth>(9);
        // The record holds the address in network byte order. On a little-endian machine this
        // number lies in memory as C0 A8 01 0A, which is 192.168.1.10.
        broken.sett.ipv4Addr = 0x0A01A8C0u; // 192.168.1.10
        broken.settingsVersion.compatible = 2;
        broken.settingsVersion.critical = 3;
        // The complement differs from the right checksum in every bit, so it can never match by
        // chance. It is computed after the edits above, because it depends on their bytes.
        broken.crc32 = ~records::computedTrailingCrc(broken);
        f->receive(_MenuConfigReadEthSettings, 0, broken);
        // One from the good record and one from the broken record: both are announced alike.
        QCOMPARE(updated.count(), 2);
        QCOMPARE(macs.count(), 2);
        QVERIFY(sameBytes(eth.record(), broken));
        QCOMPARE(eth.getIPV4adr(), QStringLiteral("192.168.1.10"));
        QVERIFY(f->log.containsPart(QStringLiteral("Ethernet data CRC mismatch")));
    }

    // Addresses of a section that are not IPv6 addresses are refused and
    // reported; the record keeps its addresses; an empty one is no address.
    void refusedIpv6IsReported()
    {
        f->session()->setViewingMode(true);
        EthernetSettings eth(f->session());
        // Both addresses are set to something other than "::", so that a kept address and a
        // cleared one can be told apart below.
        QVERIFY(eth.setGlobaIPV6(QStringLiteral("2001:db8::1")));
        QVERIFY(eth.setLocalIPV6(QStringLiteral("fe80::1")));
        QSignalSpy refused(&eth, &EthernetSettings::textsRefused);
        QJsonObject section = eth.toJSON().toObject();
        // The part before % is a valid address, but the zone suffix makes the text as a whole
        // unacceptable.
        section.insert(QStringLiteral("ipv6GlobalAddr"), QStringLiteral("fe80::1%eth0"));
        section.insert(QStringLiteral("ipv6LocAddr"), QString());
        // A refused address does not make reading fail: the rest of the section is applied and the
        // result is true.
        QVERIFY(eth.fromJSON(section, ConfigVersion::V200));
        // One signal lists the refused keys. The empty ipv6LocAddr is not among them, since empty
        // means no address and replaces fe80::1 with "::".
        QCOMPARE(refused.count(), 1);
        QCOMPARE(refused.first().first().toStringList(), QStringList{QStringLiteral("ipv6GlobalAddr")});
        QCOMPARE(eth.getGlobaIPV6(), QStringLiteral("2001:db8::1"));
        QCOMPARE(eth.getLocalIPV6(), QStringLiteral("::"));
    }

    // A section read before the panel reported its factory MAC address keeps
    // the record's MAC address; none is ever taken from the file.
    void fileBeforeFactoryMacKeepsTheMac()
    {
        f->session()->setViewingMode(true);
        EthernetSettings eth(f->session());
        s_ExtMemDataEth r = zeroed<s_ExtMemDataEth>();
        r.sett.macAddr = mac("0A0B0C0D0E0F");
        eth.settings(withCrc(r));
        QJsonObject section = eth.toJSON().toObject();
        // This address differs from the record's and from the factory one, so it would show up if
        // it were taken from the file.
        section.insert(QStringLiteral("macAddr"), QStringLiteral("11:22:33:44:55:66"));
        QVERIFY(eth.fromJSON(section, ConfigVersion::V200));
        QCOMPARE(eth.getMACadrress(), QStringLiteral("0a:0b:0c:0d:0e:0f"));
        // Once the factory address is known, the same section gives a different result: the
        // factory address replaces the one in the record.
        eth.setDefaultMACadr(mac("001A2B3C4D5E"));
        QVERIFY(eth.fromJSON(section, ConfigVersion::V200));
        QCOMPARE(eth.getMACadrress(), QStringLiteral("00:1a:2b:3c:4d:5e"));
    }

    // An empty text changes nothing; six colon-separated hexadecimal values
    // set the six bytes; anything else stores 00:00:00:00:00:00.
    void setMACadr_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("result");
        QTest::addColumn<QByteArray>("stored");
        // A refused text does not leave the old address in place: it returns false and clears all
        // six bytes.
        const QByteArray zero = "000000000000";
        QTest::newRow("empty") << QString() << true << QByteArray("112233445566");
        QTest::newRow("colons, mixed case") << QStringLiteral("00:1A:2b:3c:4d:5e") << true << QByteArray("001a2b3c4d5e");
        QTest::newRow("one-digit groups") << QStringLiteral("0:1a:2b:3c:4d:5") << true << QByteArray("001a2b3c4d05");
        // 0x100 does not fit in a byte; its low byte 0x00 is stored and the text still counts as
        // valid.
        QTest::newRow("wider than a byte: low byte") << QStringLiteral("100:1a:2b:3c:4d:5e") << true
                                                     << QByteArray("001a2b3c4d5e");
        QTest::newRow("dashes") << QStringLiteral("00-1a-2b-3c-4d-5e") << false << zero;
        QTest::newRow("no separators") << QStringLiteral("001A2B3C4D5E") << false << zero;
        QTest::newRow("five pairs") << QStringLiteral("00:1a:2b:3c:4d") << false << zero;
        QTest::newRow("trailing colon") << QStringLiteral("00:1a:2b:3c:4d:5e:") << false << zero;
        QTest::newRow("seven pairs") << QStringLiteral("00:1a:2b:3c:4d:5e:6f") << false << zero;
        QTest::newRow("not hexadecimal") << QStringLiteral("00:1a:2b:3c:4d:5g") << false << zero;
        QTest::newRow("empty group") << QStringLiteral("00::2b:3c:4d:5e") << false << zero;
        // Qt's number conversions skip white space at the ends, so this row fails if a group is
        // handed to them without a check of its characters.
        QTest::newRow("blank after") << QStringLiteral("00:1a:2b:3c:4d:5e ") << false << zero;
        QTest::newRow("sign") << QStringLiteral("+0:1a:2b:3c:4d:5e") << false << zero;
        // U+0661 is the Arabic-Indic digit one. QChar::isDigit() accepts it, so a check built on
        // that function alone would let it through.
        QTest::newRow("non-Latin digit") << QStringLiteral("00:1a:2b:3c:4d:5\u0661") << false << zero;
    }
    void setMACadr()
    {
        QFETCH(QString, text);
        QFETCH(bool, result);
        QFETCH(QByteArray, stored);
        EthernetSettings eth(f->session());
        s_ExtMemDataEth r = zeroed<s_ExtMemDataEth>();
        // A start address that is neither zero nor one of the typed ones keeps the three outcomes
        // apart: kept, set and cleared.
        r.sett.macAddr = mac("112233445566");
        eth.settings(withCrc(r));
        QCOMPARE(eth.setMACadr(text), result);
        QCOMPARE(bytesOf(eth.record().sett.macAddr).toHex(), stored);
    }

    void ipv4Texts()
    {
        EthernetSettings eth(f->session());
        s_ExtMemDataEth r = zeroed<s_ExtMemDataEth>();
        const QByteArray address = QByteArray::fromHex("C0A8010A");
        std::memcpy(&r.sett.ipv4Addr, address.constData(), 4);
        eth.settings(withCrc(r));
        QCOMPARE(eth.getIPV4adr(), QStringLiteral("192.168.1.10"));
        eth.setSubMask(QStringLiteral("10.0.0.1"));
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(&eth.record().sett.ipv4SubMask), 4).toHex(),
                 QByteArray("0a000001"));
        eth.setGateWay(QStringLiteral("abc"));
        QCOMPARE(eth.record().sett.ipv4DefGetaway, 0u);
        QCOMPARE(eth.getGateWay(), QStringLiteral("0.0.0.0"));
        // The second member of the result tells whether the text was an address; 256 does not fit
        // in one byte.
        QVERIFY(!EthernetSettings::IPv4ToInt(QStringLiteral("256.1.1.1")).second);
    }

    // The text form is the short one: lower case, no leading zeros in a group, and "::" for the
    // longest run of at least two zero groups, the first one if runs are equally long. In the
    // first row groups 3-4 and 6-7 are both zero, so the earlier pair is shortened and the later
    // one stays 0:0.
    void ipv6ToText_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("first of two equal runs") << QByteArray("20010db8000000000001000000000001")
                                                 << QStringLiteral("2001:db8::1:0:0:1");
        QTest::newRow("single zero group") << QByteArray("20010db8000000010001000100010001")
                                           << QStringLiteral("2001:db8:0:1:1:1:1:1");
        QTest::newRow("all zero") << QByteArray("00000000000000000000000000000000") << QStringLiteral("::");
        QTest::newRow("last group") << QByteArray("00000000000000000000000000000001") << QStringLiteral("::1");
        QTest::newRow("first group") << QByteArray("00010000000000000000000000000000") << QStringLiteral("1::");
        // The runs are two and four groups long, so the second is shortened although it comes
        // later.
        QTest::newRow("longer second run") << QByteArray("00010000000000010000000000000000")
                                           << QStringLiteral("1:0:0:1::");
        QTest::newRow("no zero") << QByteArray("fe80abcd00120034ffff1111aaaa0bcd")
                                 << QStringLiteral("fe80:abcd:12:34:ffff:1111:aaaa:bcd");
    }
    void ipv6ToText()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        // Two overloads of convert() are tested here: a pointer to an address gives text, and a
        // text gives an address. Each row must survive the way there and back.
        const Ipv6Addr a = ipv6(bytes);
        QCOMPARE(EthernetSettings::convert(&a), text);
        // And back.
        QCOMPARE(bytesOf(EthernetSettings::convert(text)).toHex(), bytes);
    }

    // Lists what the parser accepts and refuses. A row with empty bytes expects no address; the
    // all-zero address is written out as 32 digits, so the two cannot be confused.
    void ipv6FromText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes"); // empty: not an address
        QTest::newRow("upper case") << QStringLiteral("FE80::1") << QByteArray("fe800000000000000000000000000001");
        QTest::newRow("lower case") << QStringLiteral("fe80::1") << QByteArray("fe800000000000000000000000000001");
        // Here "::" stands for a single zero group: 1 to 6, then 0, then 7.
        QTest::newRow("one group after ::") << QStringLiteral("1:2:3:4:5:6::7")
                                            << QByteArray("00010002000300040005000600000007");
        QTest::newRow("trailing ::") << QStringLiteral("1:2:3:4:5:6::") << QByteArray("00010002000300040005000600000000");
        QTest::newRow("only ::") << QStringLiteral("::") << QByteArray("00000000000000000000000000000000");
        // The limit is on the value, not on the number of digits: 00001 is 1 and fits, while 12345
        // further down is 0x12345, or 74565, and exceeds 65535.
        QTest::newRow("five digits that fit") << QStringLiteral("00001::") << QByteArray("00010000000000000000000000000000");
        // Seven groups with "::" at the end are expected to be refused, unlike six groups, "::"
        // and one more.
        QTest::newRow("seven groups and ::") << QStringLiteral("1:2:3:4:5:6:7::") << QByteArray();
        // With two gaps nobody could tell how many zero groups belong to each.
        QTest::newRow("two ::") << QStringLiteral("1::2::3") << QByteArray();
        QTest::newRow(":::") << QStringLiteral(":::") << QByteArray();
        QTest::newRow("three groups") << QStringLiteral("1:2:3") << QByteArray();
        QTest::newRow("trailing colon") << QStringLiteral("1:2:3:4:5:6:7:") << QByteArray();
        QTest::newRow("empty") << QString() << QByteArray();
        QTest::newRow("group too large") << QStringLiteral("12345::") << QByteArray();
        QTest::newRow("nine groups") << QStringLiteral("1:2:3:4:5:6:7:8:9") << QByteArray();
        QTest::newRow("character after ::") << QStringLiteral("fe80::1%eth0") << QByteArray();
    }
    void ipv6FromText()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        const std::optional<Ipv6Addr> a = EthernetSettings::parseIpv6(text);
        QCOMPARE(a.has_value(), !bytes.isEmpty());
        if (a)
            QCOMPARE(bytesOf(*a).toHex(), bytes);
        // A setter stores an address, takes an empty text as no address and
        // refuses anything else, keeping the address it had.
        EthernetSettings eth(f->session());
        // A known address goes in first; without it, a refused text that cleared the field would
        // look the same as one that left it alone.
        QVERIFY(eth.setLocalIPV6(QStringLiteral("2001:db8::5")));
        const bool taken = a.has_value() || text.isEmpty();
        QCOMPARE(eth.setLocalIPV6(text), taken);
        // Three outcomes: the parsed address, 16 zero bytes (32 digits) for an empty text, or the
        // untouched 2001:db8::5.
        const QByteArray expected = a ? bytes
                                      : text.isEmpty() ? QByteArray(32, '0')
                                                       : QByteArray("20010db8000000000000000000000005");
        QCOMPARE(bytesOf(eth.record().sett.ipv6LocAddr).toHex(), expected);
    }

    // Fixed-size text fields cut what does not fit: 40 characters of a server name become 32. A
    // 64-character Wi-Fi password fits in full and must come back without losing its last
    // character.
    void textFields()
    {
        EthernetSettings eth(f->session());
        eth.setServerName(QString(40, QLatin1Char('h')));
        QCOMPARE(eth.getServerName(), QString(32, QLatin1Char('h')));
        eth.setWiFiPass(QString(64, QLatin1Char('p')));
        QCOMPARE(eth.getWiFiPass(), QString(64, QLatin1Char('p')));
        eth.setWiFiSSID(QStringLiteral("net"));
        QCOMPARE(eth.getWiFiSSID(), QStringLiteral("net"));
    }

    // Version 1/1, `end` and `reserved` zero, the CRC-32 of 1020 bytes,
    // operation 126; the padding and the unnamed bytes as received.
    void sendToDevice()
    {
        EthernetSettings eth(f->session());
        s_ExtMemDataEth r = patterned<s_ExtMemDataEth>(2);
        // The held record says 2/3, so the 1/1 expected in the message shows that sending sets the
        // version itself and does not pass on the received one.
        r.settingsVersion.compatible = 2;
        r.settingsVersion.critical = 3;
        eth.settings(withCrc(r));
        eth.sendToDevice();
        // Taking over a record with settings() sends nothing; the one message comes from
        // sendToDevice().
        QCOMPARE(f->sent().size(), 1);
        const SentMessage m = f->sent().first();
        QCOMPARE(m.operation, int(_MenuConfigWriteEthSettings));
        QCOMPARE(m.index, 0);
        const s_ExtMemDataEth sent = m.record<s_ExtMemDataEth>();
        QVERIFY(isSealed(sent));
        QCOMPARE(sent.end, 0u);
        QCOMPARE(m.payload.mid(258, 4), QByteArray(4, '\0'));
        const QByteArray received(reinterpret_cast<const char *>(&r), int(sizeof r));
        // The ranges leave out what sending rewrites. Bytes 258 to 261 were checked for zero
        // above; 264 to 267 and those from 1018 on are not compared with the received record. A
        // change in the record's layout moves these offsets.
        QCOMPARE(m.payload.left(258), received.left(258));
        QCOMPARE(m.payload.mid(262, 2), received.mid(262, 2));
        QCOMPARE(m.payload.mid(268, 1018 - 268), received.mid(268, 1018 - 268));
    }

    // The factory address arrives in a message of its own and is kept beside the record. The
    // verify code needs a request with an empty payload, and its answer is passed on through a
    // signal of the settings object.
    void factoryMacAndVerifyCode()
    {
        EthernetSettings eth(f->session());
        QSignalSpy defaultMac(&eth, &EthernetSettings::defaultMACupdate);
        f->receive(_SendDefaultMacAddress, 0, mac("001A2B3C4D5E"));
        QCOMPARE(defaultMac.count(), 1);
        QCOMPARE(eth.getDefaultMACadr(), QStringLiteral("00:1a:2b:3c:4d:5e"));
        // The last three bytes form one number with the first of them highest: 3C 4D 5E gives
        // 0x3C4D5E.
        QCOMPARE(eth.getLast3BytesDefaultMACadr(), 0x3C4D5E);

        eth.verifyCodeRequest();
        QCOMPARE(f->sent().size(), 1);
        QCOMPARE(f->sent().first().operation, int(_MenuConfigGetVerifyCode));
        QVERIFY(f->sent().first().payload.isEmpty());
        QSignalSpy code(&eth, &EthernetSettings::configGetVerifyCode);
        // Emits the protocol's signal directly in place of a panel answer, so this checks the
        // forwarding and not the decoding of a message.
        emit f->protocol()->configGetVerifyCode(123456u);
        QCOMPARE(code.count(), 1);
    }

    // A reset sends the panel one request, and the index in it selects the Ethernet settings as
    // the group to restore.
    void resetAsksThePanel()
    {
        EthernetSettings eth(f->session());
        eth.resetSettings();
        QCOMPARE(f->sent().size(), 1);
        QCOMPARE(f->sent().first().operation, int(_MenuConfigRestoreDefaultSettings));
        QCOMPARE(f->sent().first().index, int(dsr_DefaultEthernetSettings));
    }

    // Written and read back into another object, the section gives the same
    // addresses, link and bits; the MAC address is the other panel's factory
    // address (kept while that is unknown), the default route is not read,
    // and the Wi-Fi settings are never part of it.
    void jsonRoundTrip_data()
    {
        QTest::addColumn<bool>("viewing");
        QTest::addColumn<QByteArray>("factoryMac");
        QTest::newRow("with a panel") << false << QByteArray("0a0b0c0d0e0f");
        QTest::newRow("viewing") << true << QByteArray("0a0b0c0d0e0f");
        QTest::newRow("factory address unknown") << false << QByteArray();
    }
    void jsonRoundTrip()
    {
        QFETCH(bool, viewing);
        QFETCH(QByteArray, factoryMac);
        EthernetSettings source(f->session());
        source.setMACadr(QStringLiteral("00:1a:2b:3c:4d:5e"));
        source.setServerName(QStringLiteral("kestrin-01"));
        source.setZephrinLinkChannel(ZephrinLinkGprs);
        source.setIPV4adr(QStringLiteral("192.168.1.10"));
        source.setSubMask(QStringLiteral("255.255.255.0"));
        source.setGateWay(QStringLiteral("192.168.1.1"));
        source.setPrefDNS(QStringLiteral("8.8.8.8"));
        source.setAltDNS(QStringLiteral("1.1.1.1"));
        source.setLocalIPV6(QStringLiteral("fe80::1"));
        source.setGlobaIPV6(QStringLiteral("2001:db8::1:0:0:1"));
        source.setPrefDNSV6(QStringLiteral("2001:4860:4860::8888"));
        source.setAltDNSV6(QStringLiteral("::1"));
        source.setUseAutoDHCP(true);
        source.setUseAutoSLAACv6(true);
        source.setUseRemoteManag(true);
        source.setUseDataSavingMode(true);
        source.setWiFiSSID(QStringLiteral("home"));
        source.setWiFiPass(QStringLiteral("wifi-secret"));
        // The section is taken before the viewing mode is set, so the source is the same in each
        // row.
        const QJsonValue json = source.toJSON();
        // The section may be stored in a file, so neither the Wi-Fi password nor the network name
        // may appear in it under any key.
        QVERIFY(!jsonText(json).contains("wifi-secret"));
        QVERIFY(!jsonText(json).contains("home"));
        QCOMPARE(json[QStringLiteral("macAddr")].toString(), QStringLiteral("00:1a:2b:3c:4d:5e"));

        f->session()->setViewingMode(viewing);
        EthernetSettings copy(f->session());
        s_ExtMemDataEth r = zeroed<s_ExtMemDataEth>();
        // MAC address and default route of the target differ from those of the source, so a value
        // wrongly read from the section is noticed.
        r.sett.macAddr = mac("112233445566");
        r.sett.ipv6DefRoutAddr = ipv6("fe800000000000000000000000000099");
        copy.settings(sealed(r));
        if (!factoryMac.isEmpty())
            copy.setDefaultMACadr(mac(factoryMac));
        // Connected after settings(), so that just the signals of fromJSON() are counted. One is
        // expected for the whole section, not one per field.
        QSignalSpy updated(&copy, &EthernetSettings::settingsUpdated);
        QVERIFY(copy.fromJSON(json, ConfigVersion::V200));
        QCOMPARE(updated.count(), 1);

        QJsonObject expected = json.toObject();
        QJsonObject actual = copy.toJSON().toObject();
        // take() returns the value and removes the key. The keys that may differ are checked alone
        // this way, and the rest is then compared as one text.
        QCOMPARE(actual.take(QStringLiteral("macAddr")).toString(),
                 factoryMac.isEmpty() ? QStringLiteral("11:22:33:44:55:66") : QStringLiteral("0a:0b:0c:0d:0e:0f"));
        QCOMPARE(actual.take(QStringLiteral("ipv6DefRoutAddr")).toString(), QStringLiteral("fe80::99"));
        expected.remove(QStringLiteral("macAddr"));
        expected.remove(QStringLiteral("ipv6DefRoutAddr"));
        QCOMPARE(jsonText(actual), jsonText(expected));
        // The count covers the whole test, so it also shows that setters and settings() send
        // nothing. fromJSON() writes the record to the panel once, or not at all in viewing mode.
        QCOMPARE(f->sent().size(), viewing ? 0 : 1);
        // Reading and writing settings must not leave the password in the log either.
        for (const QString &line : f->log.lines())
            QVERIFY2(!line.contains(QStringLiteral("wifi-secret")), qPrintable(line));
    }

    // Shows how the two section formats treat missing or odd values. The mode column counts only
    // for the 1.02 rows, because the 2.0 rows are expected to keep the mode set beforehand.
    void readSection_data()
    {
        QTest::addColumn<QJsonObject>("json");
        QTest::addColumn<int>("version");
        QTest::addColumn<QString>("prefDns");
        QTest::addColumn<QString>("host");
        QTest::addColumn<bool>("remote");
        QTest::addColumn<int>("mode");
        QTest::newRow("2.0: one DNS element keeps both")
            << QJsonObject{{QStringLiteral("dnsServerList"), QJsonArray{QJsonObject{{QStringLiteral("dnsServerList"),
                                                                                    QStringLiteral("9.9.9.9")}}}},
                           {QStringLiteral("remote_dev"), 2}}
            << int(ConfigVersion::V200) << QStringLiteral("8.8.4.4") << QString() << true << 0;
        QTest::newRow("2.0: true sets a bit")
            << QJsonObject{{QStringLiteral("remote_dev"), true}} << int(ConfigVersion::V200) << QStringLiteral("8.8.4.4")
            << QString() << true << 0;
        QTest::newRow("1.02 keys")
            << QJsonObject{{QStringLiteral("pref_dns"), QStringLiteral("9.9.9.9")},
                           {QStringLiteral("server_name"), QStringLiteral("old-panel")},
                           {QStringLiteral("remote_manage"), true},
                           {QStringLiteral("radio_button_status"), 2}}
            << int(ConfigVersion::V102) << QStringLiteral("9.9.9.9") << QStringLiteral("old-panel") << true << 2;
        QTest::newRow("1.02: an integer is no boolean")
            << QJsonObject{{QStringLiteral("remote_manage"), 1}} << int(ConfigVersion::V102) << QStringLiteral("0.0.0.0")
            << QString() << false << 0;
    }
    void readSection()
    {
        QFETCH(QJsonObject, json);
        QFETCH(int, version);
        QFETCH(QString, prefDns);
        QFETCH(QString, host);
        QFETCH(bool, remote);
        QFETCH(int, mode);
        f->session()->setViewingMode(true);
        EthernetSettings eth(f->session());
        // Values set before reading show for each field whether a missing key keeps the old value
        // or clears it.
        eth.setPrefDNS(QStringLiteral("8.8.4.4"));
        eth.setServerName(QStringLiteral("before"));
        eth.setRBStatus(EthernetSettings::UseAsServer);
        // Missing IPv6 texts read as no address, without a complaint.
        QSignalSpy refused(&eth, &EthernetSettings::textsRefused);
        QVERIFY(eth.fromJSON(json, ConfigVersion(version)));
        QCOMPARE(refused.count(), 0);
        QCOMPARE(eth.getLocalIPV6(), QStringLiteral("::"));
        QCOMPARE(eth.getPrefDNS(), prefDns);
        QCOMPARE(eth.getServerName(), host);
        QCOMPARE(eth.useRemoteManag(), remote);
        QCOMPARE(int(eth.RBStatus()), version == int(ConfigVersion::V102) ? mode : int(EthernetSettings::UseAsServer));
    }
};

// No widget is created in these tests, so a main function without a GUI is enough. The moc file is
// included below because the Q_OBJECT class is defined in this source file.
MORVANE_TEST_GUILESS_MAIN(TestEthernetSettings)
#include "tst_ethernetsettings.moc"
