#pragma once

// The panel's network settings record (read 61, write 126) with its address
// types, and the factory MAC address the panel reports by itself (85).

#include "recordbits.h"
#include "settingsrecord.h"

#include <QMetaType>

// Network link of the remote management service and of DC-09 channels.
enum e_ZephrinLinkChannel : uint8_t
{
    ZephrinLinkNone = 0,
    ZephrinLinkAuto = 1,
    ZephrinLinkEthernet = 2,
    ZephrinLinkGprs = 3,
};

#pragma pack(push, 1)

// A MAC address, byte 0 first in the text form.
struct MacAddr
{
    uint8_t b[6];
};
CHECK_RECORD_SIZE(MacAddr, 6);

// An IPv4 address: the four numbers of the dotted text in text order, so that
// read as a little-endian word the first number is the least significant
// byte. 0 is no address.
typedef uint32_t Ipv4Addr;

// An IPv6 address in network byte order: byte 0 is the high byte of the first
// 16-bit group.
struct s_Ipv6Addr
{
    uint32_t word[4];
};
CHECK_RECORD_SIZE(s_Ipv6Addr, 16);
typedef s_Ipv6Addr Ipv6Addr;

// Working form of an IPv6 address. After getReversed, `word` holds the eight
// groups in host order, group 0 first.
union adr_ipv6
{
    Ipv6Addr full_adr;
    uint8_t octs[16];
    uint16_t word[8];
};
CHECK_RECORD_SIZE(adr_ipv6, 16);

struct s_EthernetSettings
{
    MacAddr macAddr;
    uint8_t dummy[2]; // kept
    Ipv4Addr ipv4Addr;
    Ipv4Addr ipv4SubMask;
    Ipv4Addr ipv4DefGetaway;
    Ipv4Addr ipv4PDNS;
    Ipv4Addr ipv4SDNS;
    Ipv6Addr ipv6LocAddr;
    Ipv6Addr ipv6PrefixAddr; // kept
    Ipv6Addr ipv6GlobalAddr;
    Ipv6Addr ipv6DefRoutAddr;
    Ipv6Addr ipv6PDNSAddr;
    Ipv6Addr ipv6SDNSAddr;
    uint16_t RemoteControlCodeNum; // kept
    uint16_t ZephrinLinkChannel;   // an e_ZephrinLinkChannel, high byte 0
    uint8_t hostname[32];          // UTF-8, zero-padded; 32 bytes leave no zero
    uint8_t flags;
    uint8_t ipv6PrefixLength;      // kept
    uint8_t wifi_SSID[32];         // UTF-8, zero-padded
    uint8_t wifi_PASS[64];         // UTF-8, zero-padded
    uint8_t reserved[4];
    uint8_t padding[2];            // the firmware's alignment padding, kept

    // Bits of `flags`.
    using dhcp_client_en = records::Flag<0>; // IPv4 settings by DHCP
    using dhcp_server_en = records::Flag<1>; // the panel is the DHCP server
    using dhcpv6_en = records::Flag<2>;
    using slaac_en = records::Flag<3>;
    using dis_https = records::Flag<4>;      // 1: plain HTTP allowed
    using remote_dev = records::Flag<5>;     // remote management over the internet
    using enableEthernet = records::Flag<6>; // kept
    using dataSavingMode = records::Flag<7>;
};
CHECK_RECORD_SIZE(s_EthernetSettings, 264);
static_assert(offsetof(s_EthernetSettings, dummy) == 6);
static_assert(offsetof(s_EthernetSettings, ipv4Addr) == 8);
static_assert(offsetof(s_EthernetSettings, ipv4SubMask) == 12);
static_assert(offsetof(s_EthernetSettings, ipv4DefGetaway) == 16);
static_assert(offsetof(s_EthernetSettings, ipv4PDNS) == 20);
static_assert(offsetof(s_EthernetSettings, ipv4SDNS) == 24);
static_assert(offsetof(s_EthernetSettings, ipv6LocAddr) == 28);
static_assert(offsetof(s_EthernetSettings, ipv6PrefixAddr) == 44);
static_assert(offsetof(s_EthernetSettings, ipv6GlobalAddr) == 60);
static_assert(offsetof(s_EthernetSettings, ipv6DefRoutAddr) == 76);
static_assert(offsetof(s_EthernetSettings, ipv6PDNSAddr) == 92);
static_assert(offsetof(s_EthernetSettings, ipv6SDNSAddr) == 108);
static_assert(offsetof(s_EthernetSettings, RemoteControlCodeNum) == 124);
static_assert(offsetof(s_EthernetSettings, ZephrinLinkChannel) == 126);
static_assert(offsetof(s_EthernetSettings, hostname) == 128);
static_assert(offsetof(s_EthernetSettings, flags) == 160);
static_assert(offsetof(s_EthernetSettings, ipv6PrefixLength) == 161);
static_assert(offsetof(s_EthernetSettings, wifi_SSID) == 162);
static_assert(offsetof(s_EthernetSettings, wifi_PASS) == 194);
static_assert(offsetof(s_EthernetSettings, reserved) == 258);
static_assert(offsetof(s_EthernetSettings, padding) == 262);

union s_ExtMemDataEth
{
    struct
    {
        s_EthernetSettings sett;
        uint32_t end;
    };
    SETTINGS_RECORD_TAIL(1024);
};
CHECK_SETTINGS_RECORD(s_ExtMemDataEth, 1024);
static_assert(offsetof(s_ExtMemDataEth, end) == 264);

#pragma pack(pop)

Q_DECLARE_METATYPE(s_ExtMemDataEth)
Q_DECLARE_METATYPE(MacAddr)

// Swaps the two bytes of every 16-bit group, turning the record's network
// byte order into host-order groups and back; the group order stays.
adr_ipv6 getReversed(adr_ipv6 adr);

namespace records {

// An IPv4 address as QHostAddress holds it (first number in the most
// significant byte) from its stored form, and back: the same byte swap.
constexpr uint32_t ipv4HostOrder(Ipv4Addr stored)
{
    return (stored & 0xFFu) << 24 | (stored & 0xFF00u) << 8 | (stored >> 8 & 0xFF00u) | stored >> 24;
}
constexpr Ipv4Addr ipv4Stored(uint32_t hostOrder)
{
    return ipv4HostOrder(hostOrder);
}
static_assert(ipv4HostOrder(0x0A01A8C0u) == 0xC0A8010Au); // bytes C0 A8 01 0A: 192.168.1.10

// Makes the Ethernet record ready to send: `reserved` and `end` zeroed,
// version 1/1 and the CRC-32 of bytes 0 to 1019. Everything else, the padding
// and the unnamed bytes included, stays.
inline void prepareToSend(s_ExtMemDataEth &rec)
{
    std::memset(rec.sett.reserved, 0, sizeof rec.sett.reserved);
    rec.end = 0;
    sealSettings(rec);
}

} // namespace records
