/*
 * Holds the panel's Ethernet settings record and offers its fields as text, number or flag. A
 * record from the panel arrives in settings() and replaces m_settings; getters format straight
 * from it and setters write straight into it, so an edit stays local until sendToDevice() sends
 * the whole record. toJSON() and fromJSON() go through the same getters and setters, and
 * fromJSON() may then save to the panel. Addresses are held in the record's byte order and
 * converted on the way to or from text.
 */
#include "ethernetsettings.h"

#include "panelsession.h"
#include "recordfields.h"
#include "sectionflag.h"
#include "settingsobject.h"

#include <QHostAddress>
#include <QJsonArray>
#include <QStringList>
#include <QtDebug>

#include <algorithm>
#include <array>

using namespace settingsobject;

namespace {

using Eth = s_EthernetSettings;

constexpr int kIpv6Groups = 8;

template <class Flag>
bool flagOf(const s_ExtMemDataEth &r)
{
    return Flag::get(r.sett.flags) != 0;
}

// Flag::set() returns the changed flag word, so the result has to be assigned back. The flag
// accessors further down differ only in the Flag they name.
template <class Flag>
void setFlagOf(s_ExtMemDataEth &r, bool on)
{
    r.sett.flags = Flag::set(r.sett.flags, on);
}

// The eight groups of an address in record (network) order and back.
std::array<uint16_t, kIpv6Groups> groupsOf(const Ipv6Addr &address)
{
    // Combining bytes by shifts gives the same result on any host byte order: bytes 0x20, 0x01
    // become group 0x2001. Sixteen bytes are read, so Ipv6Addr must be at least that long.
    const auto *bytes = reinterpret_cast<const uint8_t *>(&address);
    std::array<uint16_t, kIpv6Groups> groups{};
    for (int g = 0; g < kIpv6Groups; ++g)
        groups[std::size_t(g)] = uint16_t(bytes[2 * g] << 8 | bytes[2 * g + 1]);
    return groups;
}

Ipv6Addr addressOf(const std::array<uint16_t, kIpv6Groups> &groups)
{
    Ipv6Addr address{};
    auto *bytes = reinterpret_cast<uint8_t *>(&address);
    for (int g = 0; g < kIpv6Groups; ++g) {
        bytes[2 * g] = uint8_t(groups[std::size_t(g)] >> 8);
        bytes[2 * g + 1] = uint8_t(groups[std::size_t(g)]);
    }
    return address;
}

// Gives 0 to 15, or -1 for a character that is no hexadecimal digit; the MAC and IPv6 parsers test
// for the negative value.
int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

// m_settings starts from a prepared record, so the getters have something to format before the
// panel has sent one. The connections are made only if a protocol exists at this moment; one that
// appears later is not connected here.
EthernetSettings::EthernetSettings(PanelSession *session, QObject *parent)
    : QObject(parent), Storable(*PanelSession::ensure(session, this)), m_session(session),
      m_settings(zeroRecordVersion11<s_ExtMemDataEth>())
{
    debugLog(this, QStringLiteral("Created"));
    if (Protocol *protocol = m_protocol) {
        connect(protocol, &Protocol::settingsEthernet, this, &EthernetSettings::settings);
        connect(protocol, &Protocol::defaultMACAddress, this, &EthernetSettings::setDefaultMACadr);
        connect(protocol, &Protocol::configGetVerifyCode, this, &EthernetSettings::configGetVerifyCode);
    }
}

void EthernetSettings::settings(const s_ExtMemDataEth &s)
{
    // The record is taken as the panel sends it, whatever its checksum: the
    // panel's network settings must stay on the page and in what a Save
    // writes back. A checksum that does not match is only noted.
    if (!records::trailingCrcOk(s))
        warningLog(this, QStringLiteral("Ethernet data CRC mismatch: taken as received"));
    takeRecord(this, m_settings, s);
    m_heldFlags = m_settings.sett.flags;
    emit settingsUpdated();
    emit macAddressUpdated(getMACadrress());
}

void EthernetSettings::setDefaultMACadr(const MacAddr &address)
{
    mDefaultMacAddr = address;
    emit defaultMACupdate();
}

void EthernetSettings::verifyCodeRequest()
{
    if (m_protocol)
        m_protocol->sendToDevice(_MenuConfigGetVerifyCode, 0);
}

void EthernetSettings::sendToDevice()
{
    // m_heldFlags follows the record where it is loaded or sent: here, in settings() and in
    // fromJSON(). The flag setters below leave it unchanged.
    m_heldFlags = m_settings.sett.flags;
    sendSettingsRecord(_MenuConfigWriteEthSettings, m_settings);
}

// Asks the panel to restore its defaults and leaves m_settings alone; the getters keep returning
// the held values until a new record reaches settings().
void EthernetSettings::resetSettings()
{
    debugLog(this, QStringLiteral("Reset Ethernet settings to default"));
    if (m_protocol)
        m_protocol->resetSettings(dsr_DefaultEthernetSettings);
}

QString EthernetSettings::name() const
{
    return QStringLiteral("Ethernet");
}

// MAC addresses

QString EthernetSettings::macText(const MacAddr &mac)
{
    QStringList bytes;
    for (uint8_t b : mac.b)
        bytes << QStringLiteral("%1").arg(b, 2, 16, QLatin1Char('0'));
    return bytes.join(QLatin1Char(':'));
}

QString EthernetSettings::getMACadrress() const
{
    return macText(m_settings.sett.macAddr);
}

std::optional<MacAddr> EthernetSettings::parseColonMac(const QString &text)
{
    // Six values of one or more hexadecimal digits separated by colons, the
    // whole text; a value wider than a byte keeps its low byte.
    const QStringList parts = text.split(QLatin1Char(':'));
    if (parts.size() != 6)
        return std::nullopt;
    MacAddr mac{};
    for (int i = 0; i < 6; ++i) {
        const QString &part = parts.at(i);
        if (part.isEmpty())
            return std::nullopt;
        unsigned value = 0;
        for (const QChar c : part) {
            // The range check comes first because the cast to char drops the high byte: U+0141
            // would otherwise pass as 0x41, the letter A.
            const int d = c.unicode() < 0x80 ? hexDigit(char(c.unicode())) : -1;
            if (d < 0)
                return std::nullopt;
            // Masking at every digit keeps the value within a byte however long the part is: 1ff
            // goes through 0x01 and 0x1F to 0x1FF and ends as 0xFF.
            value = (value * 16 + unsigned(d)) & 0xFFu;
        }
        mac.b[i] = uint8_t(value);
    }
    return mac;
}

// Empty text counts as no change and succeeds. Text that cannot be parsed clears the address and
// returns false, unlike the IPv6 setters, which keep the old one.
bool EthernetSettings::setMACadr(const QString &text)
{
    if (text.isEmpty())
        return true;
    const std::optional<MacAddr> mac = parseColonMac(text);
    if (!mac) {
        warningLog(this, QStringLiteral("Not a MAC address; the MAC address becomes 00:00:00:00:00:00"));
        m_settings.sett.macAddr = MacAddr{};
        return false;
    }
    m_settings.sett.macAddr = *mac;
    return true;
}

QString EthernetSettings::getDefaultMACadr() const
{
    return macText(mDefaultMacAddr);
}

int EthernetSettings::getLast3BytesDefaultMACadr() const
{
    // The bytes form a number from 0 to 0xFFFFFF: an address ending in 12:34:56 gives 0x123456,
    // which is 1193046.
    return mDefaultMacAddr.b[3] << 16 | mDefaultMacAddr.b[4] << 8 | mDefaultMacAddr.b[5];
}

// IPv4 addresses

std::pair<unsigned int, bool> EthernetSettings::IPv4ToInt(const QString &text)
{
    bool ok = false;
    const quint32 hostOrder = QHostAddress(text).toIPv4Address(&ok);
    if (!ok)
        return {0u, false};
    return {records::ipv4Stored(hostOrder), true};
}

QString EthernetSettings::ipv4Text(Ipv4Addr stored)
{
    return QHostAddress(records::ipv4HostOrder(stored)).toString();
}

QString EthernetSettings::getIPV4adr() const { return ipv4Text(m_settings.sett.ipv4Addr); }
// The IPv4 setters use only the number of the pair, so text that is no IPv4 address stores 0 in
// the field.
void EthernetSettings::setIPV4adr(const QString &text) { m_settings.sett.ipv4Addr = IPv4ToInt(text).first; }
QString EthernetSettings::getSubMask() const { return ipv4Text(m_settings.sett.ipv4SubMask); }
void EthernetSettings::setSubMask(const QString &text) { m_settings.sett.ipv4SubMask = IPv4ToInt(text).first; }
QString EthernetSettings::getGateWay() const { return ipv4Text(m_settings.sett.ipv4DefGetaway); }
void EthernetSettings::setGateWay(const QString &text) { m_settings.sett.ipv4DefGetaway = IPv4ToInt(text).first; }
QString EthernetSettings::getPrefDNS() const { return ipv4Text(m_settings.sett.ipv4PDNS); }
void EthernetSettings::setPrefDNS(const QString &text) { m_settings.sett.ipv4PDNS = IPv4ToInt(text).first; }
QString EthernetSettings::getAltDNS() const { return ipv4Text(m_settings.sett.ipv4SDNS); }
void EthernetSettings::setAltDNS(const QString &text) { m_settings.sett.ipv4SDNS = IPv4ToInt(text).first; }

// IPv6 addresses

QString EthernetSettings::convert(const Ipv6Addr *address)
{
    if (!address)
        return QString();
    const std::array<uint16_t, kIpv6Groups> g = groupsOf(*address);
    // The first longest run of two or more zero groups.
    int bestStart = -1;
    // Starting at 1 keeps a lone zero group written as 0, and the strict comparison below keeps
    // the first of two equally long runs.
    int bestLength = 1;
    for (int start = 0; start < kIpv6Groups; ++start) {
        int length = 0;
        while (start + length < kIpv6Groups && g[std::size_t(start + length)] == 0)
            ++length;
        if (length > bestLength) {
            bestStart = start;
            bestLength = length;
        }
    }
    QString text;
    for (int i = 0; i < kIpv6Groups;) {
        // For groups 1:2:0:0:5:0:0:8 the run at index 2 is chosen: the double colon replaces
        // groups 2 and 3, giving 1:2::5:0:0:8. With no run bestStart stays -1 and never matches.
        if (i == bestStart) {
            text += QLatin1String("::");
            i += bestLength;
            continue;
        }
        if (!text.isEmpty() && !text.endsWith(QLatin1Char(':')))
            text += QLatin1Char(':');
        text += QString::number(g[std::size_t(i)], 16);
        ++i;
    }
    return text;
}

std::optional<Ipv6Addr> EthernetSettings::parseIpv6(const QString &text, Ipv6Addr *partial)
{
    // Groups are collected in reading order without regard to the gap; the double colon is
    // expanded only once the whole text is read.
    std::array<uint16_t, kIpv6Groups> groups{};
    int stored = 0;
    int current = -1;    // the group being read, -1: none
    int compressed = -1; // the place of "::", -1: none
    const auto fail = [&]() -> std::optional<Ipv6Addr> {
        if (partial)
            *partial = addressOf(groups);
        return std::nullopt;
    };
    const auto store = [&]() {
        if (stored >= kIpv6Groups)
            return false;
        groups[std::size_t(stored++)] = uint16_t(current);
        current = -1;
        return true;
    };

    const QByteArray bytes = text.toLocal8Bit();
    for (int i = 0; i < bytes.size(); ++i) {
        const char c = bytes.at(i);
        const int digit = hexDigit(c);
        if (digit >= 0) {
            // The limit is checked after each digit, so current cannot grow beyond 20 bits: 12345
            // fails at its fifth digit, while 00012 is accepted as 0x12.
            current = (current < 0 ? 0 : current) * 16 + digit;
            if (current > 0xFFFF)
                return fail();
        } else if (c == ':' && i + 1 < bytes.size() && bytes.at(i + 1) == ':') {
            if (compressed >= 0)
                return fail();
            // The group before the double colon is still pending and must be stored before
            // compressed takes the count. Text that starts with the double colon has none, so
            // compressed becomes 0.
            if (current >= 0 && !store())
                return fail();
            compressed = stored;
            // Skips the second colon, which would otherwise be read as a separator with no group
            // before it and fail.
            ++i;
        } else if (c == ':') {
            if (current < 0 || !store())
                return fail();
        } else if (compressed >= 0) {
            return fail();
        }
        // Before a "::" any other character is passed over.
    }
    if (compressed < 0) {
        // Without a gap there must be exactly eight groups: seven ended by a colon and the eighth
        // still pending.
        if (stored != kIpv6Groups - 1 || current < 0 || !store())
            return fail();
    } else {
        // At most six groups may be stored here, so even with the pending one the total is seven
        // and the gap stands for at least one group. For the same reason store() below cannot
        // fail.
        if (stored > kIpv6Groups - 2)
            return fail();
        if (current >= 0)
            store();
        // For 1:2::8 compressed is 2 and stored is 3, so after is 1: groups 0 and 1 stay in place,
        // the last one moves to index 7 and those between are zero.
        const int after = stored - compressed;
        std::array<uint16_t, kIpv6Groups> full{};
        for (int i = 0; i < compressed; ++i)
            full[std::size_t(i)] = groups[std::size_t(i)];
        for (int i = 0; i < after; ++i)
            full[std::size_t(kIpv6Groups - after + i)] = groups[std::size_t(compressed + i)];
        groups = full;
    }
    const Ipv6Addr address = addressOf(groups);
    if (partial)
        *partial = address;
    return address;
}

Ipv6Addr EthernetSettings::convert(const QString &text)
{
    const std::optional<Ipv6Addr> address = parseIpv6(text);
    if (address)
        return *address;
    qWarning() << "ipv6StringToAddr error=" << 1;
    return Ipv6Addr{};
}

bool EthernetSettings::setIpv6Field(Ipv6Addr &field, const QString &text, const char *what)
{
    // An empty text is no address.
    if (text.trimmed().isEmpty()) {
        field = Ipv6Addr{};
        return true;
    }
    // The text is parsed into a separate value, so a refused one leaves the field untouched. The
    // false result is what makes fromJSON() list the key as refused.
    const std::optional<Ipv6Addr> address = parseIpv6(text);
    if (!address) {
        warningLog(this, QStringLiteral("%1: not an IPv6 address; the address is kept").arg(QLatin1String(what)));
        return false;
    }
    field = *address;
    return true;
}

QString EthernetSettings::getLocalIPV6() const { return convert(&m_settings.sett.ipv6LocAddr); }
bool EthernetSettings::setLocalIPV6(const QString &text)
{
    return setIpv6Field(m_settings.sett.ipv6LocAddr, text, "Local IPv6 address");
}
QString EthernetSettings::getGlobaIPV6() const { return convert(&m_settings.sett.ipv6GlobalAddr); }
bool EthernetSettings::setGlobaIPV6(const QString &text)
{
    return setIpv6Field(m_settings.sett.ipv6GlobalAddr, text, "Global IPv6 address");
}
QString EthernetSettings::getDefRoutIPV6() const { return convert(&m_settings.sett.ipv6DefRoutAddr); }
QString EthernetSettings::getPrefDNSV6() const { return convert(&m_settings.sett.ipv6PDNSAddr); }
bool EthernetSettings::setPrefDNSV6(const QString &text)
{
    return setIpv6Field(m_settings.sett.ipv6PDNSAddr, text, "Preferred IPv6 DNS server");
}
QString EthernetSettings::getAltDNSV6() const { return convert(&m_settings.sett.ipv6SDNSAddr); }
bool EthernetSettings::setAltDNSV6(const QString &text)
{
    return setIpv6Field(m_settings.sett.ipv6SDNSAddr, text, "Alternative IPv6 DNS server");
}

// Texts

QString EthernetSettings::getServerName() const { return records::fixedText(m_settings.sett.hostname); }
void EthernetSettings::setServerName(const QString &text)
{
    records::setFixedText(m_settings.sett.hostname, text, records::TextEnd::MayFillField);
}
// The Wi-Fi name and password are part of the panel's record but not of the configuration file:
// toJSON() does not write them and fromJSON() does not set them.
QString EthernetSettings::getWiFiSSID() const { return records::fixedText(m_settings.sett.wifi_SSID); }
void EthernetSettings::setWiFiSSID(const QString &text)
{
    records::setFixedText(m_settings.sett.wifi_SSID, text, records::TextEnd::MayFillField);
}
QString EthernetSettings::getWiFiPass() const { return records::fixedText(m_settings.sett.wifi_PASS); }
void EthernetSettings::setWiFiPass(const QString &text)
{
    records::setFixedText(m_settings.sett.wifi_PASS, text, records::TextEnd::MayFillField);
}

// Flags

bool EthernetSettings::useAutoDHCP() const { return flagOf<Eth::dhcp_client_en>(m_settings); }
void EthernetSettings::setUseAutoDHCP(bool on) { setFlagOf<Eth::dhcp_client_en>(m_settings, on); }
bool EthernetSettings::useAsServer() const { return flagOf<Eth::dhcp_server_en>(m_settings); }
void EthernetSettings::setUseAsServer(bool on) { setFlagOf<Eth::dhcp_server_en>(m_settings, on); }
bool EthernetSettings::useAutoDHCPv6() const { return flagOf<Eth::dhcpv6_en>(m_settings); }
void EthernetSettings::setUseAutoDHCPv6(bool on) { setFlagOf<Eth::dhcpv6_en>(m_settings, on); }
bool EthernetSettings::useAutoSLAACv6() const { return flagOf<Eth::slaac_en>(m_settings); }
void EthernetSettings::setUseAutoSLAACv6(bool on) { setFlagOf<Eth::slaac_en>(m_settings, on); }
// Not inverted: a set dis_https flag means useConnectHTTP() is true, in the setter and the
// configuration file too.
bool EthernetSettings::useConnectHTTP() const { return flagOf<Eth::dis_https>(m_settings); }
void EthernetSettings::setUseConnectHTTP(bool on) { setFlagOf<Eth::dis_https>(m_settings, on); }
bool EthernetSettings::useRemoteManag() const { return flagOf<Eth::remote_dev>(m_settings); }
void EthernetSettings::setUseRemoteManag(bool on) { setFlagOf<Eth::remote_dev>(m_settings, on); }
bool EthernetSettings::useDataSavingMode() const { return flagOf<Eth::dataSavingMode>(m_settings); }
void EthernetSettings::setUseDataSavingMode(bool on) { setFlagOf<Eth::dataSavingMode>(m_settings, on); }

e_ZephrinLinkChannel EthernetSettings::zephrinLinkChannel() const
{
    return e_ZephrinLinkChannel(uint8_t(m_settings.sett.ZephrinLinkChannel));
}

void EthernetSettings::setZephrinLinkChannel(e_ZephrinLinkChannel channel)
{
    m_settings.sett.ZephrinLinkChannel = uint8_t(channel);
}

// Configuration file section

QJsonValue EthernetSettings::toJSON() const
{
    const s_EthernetSettings &s = m_settings.sett;
    // Each DNS server is wrapped in an object of its own, under the same key as the array that
    // holds it. fromJSON() unwraps this shape and tells the two by position, preferred first.
    const auto dns = [](const QString &address) {
        QJsonObject o;
        o.insert(QStringLiteral("dnsServerList"), address);
        return o;
    };
    // The keys are those of the V200 branch of fromJSON() and must change together with it.
    // ipv6DefRoutAddr and settingsVersion are written too but are not read back there.
    QJsonObject o;
    o.insert(QStringLiteral("macAddr"), getMACadrress());
    o.insert(QStringLiteral("hostname"), getServerName());
    o.insert(QStringLiteral("ZephrinLinkChannel"), int(s.ZephrinLinkChannel));
    o.insert(QStringLiteral("addr"), getIPV4adr());
    o.insert(QStringLiteral("subnetMask"), getSubMask());
    o.insert(QStringLiteral("defaultGateway"), getGateWay());
    o.insert(QStringLiteral("dnsServerList"), QJsonArray{dns(getPrefDNS()), dns(getAltDNS())});
    o.insert(QStringLiteral("ipv6LocAddr"), getLocalIPV6());
    o.insert(QStringLiteral("ipv6GlobalAddr"), getGlobaIPV6());
    o.insert(QStringLiteral("ipv6DefRoutAddr"), getDefRoutIPV6());
    o.insert(QStringLiteral("ipv6PDNSAddr"), getPrefDNSV6());
    o.insert(QStringLiteral("ipv6SDNSAddr"), getAltDNSV6());
    o.insert(QStringLiteral("dhcp_client_en"), flag01(useAutoDHCP()));
    o.insert(QStringLiteral("dhcp_server_en"), flag01(useAsServer()));
    o.insert(QStringLiteral("dhcpv6_en"), flag01(useAutoDHCPv6()));
    o.insert(QStringLiteral("slaac_en"), flag01(useAutoSLAACv6()));
    o.insert(QStringLiteral("remote_dev"), flag01(useRemoteManag()));
    o.insert(QStringLiteral("dis_https"), flag01(useConnectHTTP()));
    o.insert(QStringLiteral("data_save_mode"), flag01(useDataSavingMode()));
    o.insert(QStringLiteral("settingsVersion"), addSettingsVersion(m_settings.settingsVersion));
    return o;
}

bool EthernetSettings::fromJSON(const QJsonValue &value, ConfigVersion version)
{
    // The MAC address is the panel's own, never a file's: the factory
    // address, once the panel has reported it.
    if (std::any_of(std::begin(mDefaultMacAddr.b), std::end(mDefaultMacAddr.b), [](uint8_t b) { return b != 0; }))
        m_settings.sett.macAddr = mDefaultMacAddr;

    const QJsonObject o = value.toObject();
    const auto text = [&o](const char *key) { return jsonString(o, QLatin1String(key)); };
    QStringList refused;
    // Takes the setter as a member pointer so that one call both applies a text and notes its key
    // on refusal; the remaining fields are still applied.
    const auto ipv6 = [&](bool (EthernetSettings::*setter)(const QString &), const char *key) {
        if (!(this->*setter)(text(key)))
            refused << QLatin1String(key);
    };
    if (version == ConfigVersion::V200) {
        const auto bit = [&o](const char *key) { return gsmsection::flag(o, QLatin1String(key)); };
        setServerName(text("hostname"));
        setZephrinLinkChannel(e_ZephrinLinkChannel(uint8_t(jsonInt(o, QStringLiteral("ZephrinLinkChannel")))));
        setIPV4adr(text("addr"));
        setSubMask(text("subnetMask"));
        setGateWay(text("defaultGateway"));
        const QJsonArray dns = o.value(QStringLiteral("dnsServerList")).toArray();
        // Both servers are taken or neither: with fewer than two entries the held DNS addresses
        // stay.
        if (dns.size() >= 2) {
            setPrefDNS(jsonString(dns.at(0).toObject(), QStringLiteral("dnsServerList")));
            setAltDNS(jsonString(dns.at(1).toObject(), QStringLiteral("dnsServerList")));
        }
        ipv6(&EthernetSettings::setLocalIPV6, "ipv6LocAddr");
        ipv6(&EthernetSettings::setGlobaIPV6, "ipv6GlobalAddr");
        ipv6(&EthernetSettings::setPrefDNSV6, "ipv6PDNSAddr");
        ipv6(&EthernetSettings::setAltDNSV6, "ipv6SDNSAddr");
        setUseAutoDHCP(bit("dhcp_client_en"));
        setUseAsServer(bit("dhcp_server_en"));
        setUseAutoDHCPv6(bit("dhcpv6_en"));
        setUseAutoSLAACv6(bit("slaac_en"));
        setUseRemoteManag(bit("remote_dev"));
        setUseConnectHTTP(bit("dis_https"));
        setUseDataSavingMode(bit("data_save_mode"));
    } else if (version == ConfigVersion::V102) {
        // This version has the settings under other keys: the two DNS servers are plain texts
        // instead of an array, flags are read with jsonBool(), and a mode number is read in
        // addition.
        const auto flag = [&o](const char *key) { return jsonBool(o, QLatin1String(key)); };
        setServerName(text("server_name"));
        setZephrinLinkChannel(e_ZephrinLinkChannel(uint8_t(jsonInt(o, QStringLiteral("ZephrinLinkChannel")))));
        setIPV4adr(text("ipv4_address"));
        setSubMask(text("sub_mask"));
        setGateWay(text("gate_way"));
        setPrefDNS(text("pref_dns"));
        setAltDNS(text("alter_dns"));
        ipv6(&EthernetSettings::setLocalIPV6, "local_ipv6");
        ipv6(&EthernetSettings::setGlobaIPV6, "global_ipv6");
        ipv6(&EthernetSettings::setPrefDNSV6, "pref_dns_v6");
        ipv6(&EthernetSettings::setAltDNSV6, "alter_dns_v6");
        setUseAutoDHCP(flag("auto_dhcp"));
        setUseAsServer(flag("use_as_server"));
        setUseAutoDHCPv6(flag("auto_dhcp_v6"));
        setUseAutoSLAACv6(flag("auto_slaac_v6"));
        setUseRemoteManag(flag("remote_manage"));
        setUseConnectHTTP(flag("connect_http"));
        const int mode = jsonInt(o, QStringLiteral("radio_button_status"));
        // Checked before the cast so that a number outside this range does not reach
        // setRBStatus(); the mode is then left alone.
        if (mode >= UseAutomatically && mode <= UseAsManual)
            setRBStatus(RbStatusEnum(mode));
    }
    if (!refused.isEmpty()) {
        warningLog(this, QStringLiteral("Not IPv6 addresses, kept as they were: %1").arg(refused.join(QStringLiteral(", "))));
        emit textsRefused(refused);
    }
    m_heldFlags = m_settings.sett.flags;
    emit settingsUpdated();
    // In viewing mode only the held record changes. Otherwise the save needs write access; without
    // it the new values stay in the held record but are not written to the panel.
    if (!m_session->isViewingMode()) {
        if (m_session->writeAccess())
            saveSettings();
        else
            warningLog(this, QStringLiteral("Not written to the panel: the user may not change its settings"));
    }
    // True even when addresses were refused or nothing was saved: those outcomes are reported by
    // textsRefused() and the log.
    return true;
}
