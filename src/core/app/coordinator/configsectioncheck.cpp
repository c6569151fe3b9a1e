/*
 * Checks the sections of a configuration against tables of rules and reports the place and kind of
 * the first fault. ConfigSectionCheck::fault() picks the generation, whose function looks up the
 * rule by section name and hands it to checkValue(). checkValue() and checkMembers() call each
 * other down through nested objects and arrays, and the path in the message grows with each step.
 * An empty text means no fault was found; members and sections that no table names pass unchecked.
 * check() wraps the same test as the callback that ConfigFile::validate() takes.
 */
#include "configsectioncheck.h"

#include "directionrecords.h"
#include "directionsettings.h"
#include "ethernetsettings.h"
#include "outputgroupssettings.h"
#include "wirelesssettings.h"
#include "wirelessrecords.h"

#include <QHash>
#include <QSet>
#include <QJsonArray>
#include <QJsonObject>

#include <cmath>
#include <vector>

namespace {

// What one member of a section must be.
enum class Kind
{
    Whole,       // a whole number within [low, high]
    Flag,        // the number 0 or 1
    Boolean,     // true or false
    Text,        // a text of at most `high` UTF-8 bytes
    Hex,         // a text of at most `high` hexadecimal digits
    Ipv4,        // empty, or an IPv4 address
    Ipv6,        // empty, or an IPv6 address
    Phone,       // empty, or a phone number as the directions read it
    WholeOrText, // a whole number within [low, high], or its decimal text
    Object,      // a JSON object with `members`
    Objects,     // a JSON array of at most `count` objects with `members`
                 // (each with its own `id`, when one is named)
    Channels,    // the delivery channels of a 2.0 direction (see checkChannel)
    Channels102, // the delivery channels of a 1.02 direction
    Wholes,      // a JSON array of at most `count` whole numbers in [low, high]
    Any,         // present in some forms of the section; nothing is read from it
};

// One row of a table. The helpers below fill it by position, so the order of the fields is part of
// the contract: a new field belongs at the end, with a default. Which of the fields count depends
// on the kind; `high`, for example, is a value for Whole but a length for Text and Hex.
struct Rule
{
    // Not owned: the tables pass string literals. Looked up exactly as written, upper and lower
    // case included.
    const char *key;
    Kind kind;
    double low = 0;
    double high = 0;
    // The most elements an array may have. With the default of 0 only an empty array would pass,
    // so every array kind has to set it.
    int count = 0;
    // Not owned. It points at a table with static lifetime and must be set for the kinds that hold
    // objects, since checkValue() follows it without a test for null.
    const std::vector<Rule> *members = nullptr;
    // Objects: the member every element has, no two alike.
    const char *id = nullptr;
};
using Rules = std::vector<Rule>;

// Ranges of the fields the readers store the numbers in.
constexpr double kU8 = 255.0;
constexpr double kU16 = 65535.0;
constexpr double kI16Min = -32768.0;
constexpr double kI32Min = -2147483648.0;
constexpr double kI32Max = 2147483647.0;
constexpr double kU32 = 4294967295.0;
// Telephone numbers: the largest double below 2^63, which readers still turn
// into an integer.
constexpr double kI64Max = 9223372036854774784.0;
// A 64-bit word as a double: a word with its top bits set is written as
// 2^64.
constexpr double kU64Saturating = 18446744073709551616.0;

// Text fields, in UTF-8 bytes.
// Names are held to the width of their fields: what the panel sends back
// (a name may fill its field) is written back.
constexpr int kName = 64;
constexpr int kFileName = 64;
constexpr int kUserName = 96;
constexpr int kLogin = 64;
// A stored password as its 64 bytes in hexadecimal, or a plain one.
constexpr int kPassword = 128;
// The largest such number, 18446744073709551615, has exactly 20 digits.
constexpr int kSmsPassword = 20; // the digits of a 64-bit number
// Bounds the telephone texts of the 1.02 directions as well, through Kind::Phone.
constexpr int kUserPhone = 20;
constexpr int kHostName = 32;
constexpr int kNtpServer = 32;
// Six pairs of digits and five separators: 12 + 5. Also the length limit for IPv4 texts, whose
// longest form has 15 characters.
constexpr int kMacText = 17;
// A receiver of an IP channel: a 32-byte host name, ":" and the port.
constexpr int kReceiver = 32 + 1 + 5;
// Two digits per byte.
constexpr int kEncryptKey = 32; // 16 bytes
constexpr int kKeyId = 12;
constexpr int kScheduleText = 64;
constexpr int kUrl = 256;
constexpr int kExtraData = 512;
// SIM texts and their zero byte must fit the setters' limits.
constexpr int kSimPin = 9;
constexpr int kSimText = 50;
constexpr int kSimUssd = 31;

constexpr int kSims = 2;
constexpr int kOutputs = 2;
constexpr int kTestTimes = 8;
constexpr int kDnsServers = 2;
// The limit for lists that have no narrower one of their own, tied to the bound ConfigFile sets
// for section arrays.
constexpr int kManyElements = ConfigFile::MaxSectionElements;

// Both bounds belong to the range. The fields after them keep their defaults.
Rule whole(const char *key, double low, double high)
{
    return {key, Kind::Whole, low, high};
}
Rule u8(const char *key)
{
    return whole(key, 0, kU8);
}
Rule u16(const char *key)
{
    return whole(key, 0, kU16);
}
// A 16-bit field written signed or unsigned.
Rule x16(const char *key)
{
    // The two ranges joined: a field with all 16 bits set passes as -1 and as 65535, while -32769
    // and 65536 are refused.
    return whole(key, kI16Min, kU16);
}
Rule i32(const char *key)
{
    return whole(key, kI32Min, kI32Max);
}
Rule u32(const char *key)
{
    return whole(key, 0, kU32);
}
// A 32-bit field written signed or unsigned.
Rule x32(const char *key)
{
    // As above for 32 bits: -1 and 4294967295 both pass for the same bits.
    return whole(key, kI32Min, kU32);
}
Rule flag(const char *key)
{
    return {key, Kind::Flag};
}
Rule boolean(const char *key)
{
    return {key, Kind::Boolean};
}
Rule text(const char *key, int bytes)
{
    // The limit travels in `high` as a double and is turned back into an int by checkValue();
    // lengths this small survive that exactly.
    return {key, Kind::Text, 0, double(bytes)};
}
Rule hex(const char *key, int digits)
{
    // An upper limit only: shorter texts, an odd number of digits and an empty text pass too.
    return {key, Kind::Hex, 0, double(digits)};
}
Rule ipv4(const char *key)
{
    return {key, Kind::Ipv4};
}
Rule ipv6(const char *key)
{
    return {key, Kind::Ipv6};
}
Rule phone(const char *key)
{
    return {key, Kind::Phone};
}
Rule object(const char *key, const Rules *members)
{
    // The three zeros only fill low, high and count, to reach the `members` field.
    return {key, Kind::Object, 0, 0, 0, members};
}
Rule objects(const char *key, const Rules *members, int count = kManyElements)
{
    // Names no `id`, so elements may repeat a number or have none.
    return {key, Kind::Objects, 0, 0, count, members};
}
// Objects that each name themselves by `id`, once.
Rule numbered(const char *key, const Rules *members, const char *id, int count = kManyElements)
{
    // `id` must also appear in `members` with a rule for whole numbers: the duplicate test in
    // checkValue() reads it as a number without looking at its type again.
    return {key, Kind::Objects, 0, 0, count, members, id};
}
Rule wholes(const char *key, double low, double high, int count)
{
    // Here low and high bound each element, count the length of the array.
    return {key, Kind::Wholes, low, high, count};
}
Rule any(const char *key)
{
    return {key, Kind::Any};
}

const Rules kVersion = {u8("compatible"), u8("critical")};
// Shared by the tables whose sections carry this block. A section without the block passes, as
// absent members are skipped.
Rule settingsVersion()
{
    return object("settingsVersion", &kVersion);
}

// --- Panel settings pages ---

const Rules kBeeper200 = {u16("BeepEventVolume"), u16("BeepAlarmVolume"), u16("AlarmEventTimeSec"),
                          x32("EnabledEvents"), flag("EnableIntBeeper"), settingsVersion()};
// Same names and ranges as above, but the switch is a JSON true or false here. The two are not
// interchangeable: `true` fails the 2.0 rule and 1 fails this one.
const Rules kBeeper102 = {u16("BeepEventVolume"), u16("BeepAlarmVolume"), u16("AlarmEventTimeSec"),
                          x32("EnabledEvents"), boolean("EnableIntBeeper")};

const Rules kDevice200 = {flag("AllowConfigurationWithCloseCase"), flag("LowPowerMode"),
                          flag("EnDuplicateTakeEvt"), flag("EnDuplicateTakeEvtForOutDev"),
                          flag("EnDuplicateAlarmFromSamePartEvt"), flag("EnDuplicateAlarmFromSameSensEvt"),
                          flag("EnDuplicateFireFromSamePartEvt"), flag("EnDuplicateFireFromSameSensEvt"),
                          flag("EnAsyncOutputsMode"), settingsVersion()};
// The switches of the 2.0 table as true or false, without EnAsyncOutputsMode. Should a 1.02 file
// hold that member all the same, it is passed over rather than refused.
const Rules kDevice102 = {boolean("AllowConfigurationWithCloseCase"), boolean("LowPowerMode"),
                          boolean("EnDuplicateTakeEvt"), boolean("EnDuplicateTakeEvtForOutDev"),
                          boolean("EnDuplicateAlarmFromSamePartEvt"), boolean("EnDuplicateAlarmFromSameSensEvt"),
                          boolean("EnDuplicateFireFromSamePartEvt"), boolean("EnDuplicateFireFromSameSensEvt")};

// The functions are held only to the width of a byte; whether a number stands for a known function
// is not decided here.
const Rules kLeds200 = {u8("Led1Function"), u8("Led2Function"), u8("Led3Function"), u8("Led4Function"),
                        u8("GlobalAlarmSensorsLedEnDis"), u8("GlobalFireSensorsLedEnDis"),
                        u8("GlobalTechnologySensorsLedEnDis"), flag("LedsEnable"), settingsVersion()};
const Rules kLeds102 = {u8("Led1Function"), u8("Led2Function"), u8("Led3Function"), u8("Led4Function"),
                        u8("GlobalAlarmSensorsLedEnDis"), u8("GlobalFireSensorsLedEnDis"),
                        u8("GlobalTechnologySensorsLedEnDis"), boolean("LedsEnable")};

const Rules kObject200 = {u16("TimeForEnterSec"), u16("TimeForAutoTake"), u16("TimeForExitSec"),
                          text("name", kName), u32("num"), flag("AlarmIfTakedSensorLostEn"),
                          flag("TakeIfSensorInAlarmEn"), flag("TakeIfSensorLostEn"),
                          flag("ForceTakeIfSensorInAlarmEn"), flag("TakeIfSensorInFailEn"), settingsVersion()};
// Most names differ from 2.0, and the number has a narrower range: 3000000000 passes as "num"
// above but is refused as "number" here.
const Rules kObject102 = {u16("alarmDelay"), u16("autoTakeDelay"), u16("takeDelay"), whole("number", 0, kI32Max),
                          text("settingsName", kName), boolean("alarmOnLostSensor"),
                          boolean("takeWithAlarmSensors"), boolean("takeWithLostSensors"),
                          boolean("forceTakeWithAlarmSensors"), boolean("takeIfSensorInFailEn")};

// The range of the id, the limit on the element count and the duplicate test in sections200() work
// together: each group appears at most once, in any order, and groups may be left out.
const Rules kOutputGroup = {whole("id", 0, OutputGroupsSettings::groupCount - 1), flag("used"), text("name", kName),
                            settingsVersion()};

// Used by both generations, so a change here affects the files of both.
const Rules kDebug = {flag("testServer")};

const Rules kDateTime200 = {u8("timeSource"), flag("UseNetworkTz"), flag("UseNetworkDaylight"),
                            text("NTPServer", kNtpServer), i32("tzOffset"), settingsVersion()};
// "TimeSource" and "timeSource" are different names to the lookup. Each generation needs its own
// spelling, or the member would go unchecked.
const Rules kDateTime102 = {u8("TimeSource"), flag("UseNetworkTz"), flag("UseNetworkDaylight"),
                            text("NTP", kNtpServer), i32("timezone")};

// --- GSM and Ethernet ---

const Rules kSim200 = {text("PIN", kSimPin), text("APN", kSimText), text("Username", kSimText),
                       text("Password", kSimText), text("USSDRequest", kSimUssd)};
const Rules kSim102 = {text("PIN", kSimPin), text("APN", kSimText), text("Username", kSimText),
                       text("Password", kSimText), text("UssdBalanceRequest", kSimUssd)};
// A third element in "sim" fails the whole section, while one or none passes. The balance limit
// may be negative, hence x16.
const Rules kGsm200 = {flag("enableGsmModule"), objects("sim", &kSim200, kSims), flag("GprsEnabled"),
                       flag("reserveSIM"), flag("UssdEnable"), flag("EnableTransmitEvents"), x16("BalanceBelow"),
                       settingsVersion()};
const Rules kGsm102 = {boolean("Enable"), objects("SIM", &kSim102, kSims), boolean("GPRS"),
                       boolean("UseReserveSim"), boolean("RedirectUssd"), boolean("EnableTransmit"),
                       x16("BalanceBelow")};

// The array and the single member of its elements have the same name, so a fault in the first
// server is reported at Ethernet/dnsServerList[0]/dnsServerList.
const Rules kDnsServer = {ipv4("dnsServerList")};
const Rules kEthernet200 = {text("macAddr", kMacText), text("hostname", kHostName), u8("ZephrinLinkChannel"),
                            ipv4("addr"), ipv4("subnetMask"), ipv4("defaultGateway"),
                            objects("dnsServerList", &kDnsServer, kDnsServers), ipv6("ipv6LocAddr"),
                            ipv6("ipv6GlobalAddr"), ipv6("ipv6DefRoutAddr"), ipv6("ipv6PDNSAddr"),
                            ipv6("ipv6SDNSAddr"), flag("dhcp_client_en"), flag("dhcp_server_en"), flag("dhcpv6_en"),
                            flag("slaac_en"), flag("remote_dev"), flag("dis_https"), flag("data_save_mode"),
                            settingsVersion()};
// The name servers are separate members in this generation, two for IPv4 and two for IPv6, so no
// array rule is needed.
const Rules kEthernet102 = {text("server_name", kHostName), u8("ZephrinLinkChannel"), ipv4("ipv4_address"),
                            ipv4("sub_mask"), ipv4("gate_way"), ipv4("pref_dns"), ipv4("alter_dns"),
                            ipv6("local_ipv6"), ipv6("global_ipv6"), ipv6("pref_dns_v6"), ipv6("alter_dns_v6"),
                            boolean("auto_dhcp"), boolean("use_as_server"), boolean("auto_dhcp_v6"),
                            boolean("auto_slaac_v6"), boolean("remote_manage"), boolean("connect_http"),
                            i32("radio_button_status")};

// --- Radio channel, key reader ---

const Rules kWireless200 = {whole("CC430Channel", 0, s_WirelessSettings::CC430Channel::max), u8("ChannelsGroup"),
                            flag("ChannelAutoSwitch"), u8("bestChannel"), flag("useBestChannel"),
                            whole("ConfigEnableTimeSec", WirelessSettings::minConfigTime, WirelessSettings::maxConfigTime),
                            u16("ConnectionIntervalSec"), settingsVersion()};
// The configuration time has the same limits as in 2.0, but the channel is held only to a byte.
// useBestChannel is 0 or 1 even here, unlike the switches of most 1.02 tables.
const Rules kWireless102 = {whole("configTime", WirelessSettings::minConfigTime, WirelessSettings::maxConfigTime),
                              u8("wirelessChannel"), u16("workInterval"), flag("useBestChannel")};

// Also used by both generations.
const Rules kIButtonConfig = {u32("IndicationPartitions"), u8("iButtonLedMode"), flag("iButtLedInversion"),
                              settingsVersion()};

// --- Users and keys ---

const Rules kUser200 = {u8("id"), flag("used"), text("userName", kUserName), text("userLogin", kLogin),
                        text("userPhonePassword", kSmsPassword), whole("phone", 0, kI64Max),
                        flag("userPartitionTakeOn"), flag("userPartitionTakeOff"), u32("partitions"),
                        whole("settings", 0, kU64Saturating), text("userPassword", kPassword), settingsVersion()};
// Keys as generation 2.0 writes them and as 1.02 lists them (under a user,
// or in the "iButton" section).
const Rules kKey = {u16("id"), hex("id_hex", kKeyId), u16("AccessLaw"), u32("control_p_mask"), u8("UserID"),
                    flag("used"), hex("Id", kKeyId), i32("Partitions"), u16("Permissions"), u8("UserId"),
                    settingsVersion()};
// Covers two forms at once: a list under "IButtons", or the members of a single key directly in
// the object. Since no member is required, either form passes without the other.
const Rules kKeyList102 = {objects("IButtons", &kKey), hex("Id", kKeyId), i32("Partitions"), u16("Permissions"),
                           u8("UserId")};
// The telephone number is held to its length alone; the number form that Kind::Phone demands of
// direction channels is not asked for here.
const Rules kUser102 = {u8("Id"), text("Name", kUserName), text("Login", kLogin), text("Phone", kUserPhone),
                        text("smsPassword", kSmsPassword), i32("Partitions"), boolean("IsAdmin"),
                        boolean("IsKavrel3"), text("Password", kPassword), boolean("TakeOff"), boolean("TakeOn"),
                        boolean("DTMFPasswordRequired"), boolean("operatorMessRedirect"),
                        boolean("extraNotifications"), boolean("allowRemoteControl"), u16("smsControlGroups"),
                        u8("callControlGroup"), objects("Keys", &kKey)};
// The number is spelled "Id" in this generation and "id" in 2.0. The name given here must match
// the rule in the table exactly.
const Rules kUserSettings102 = {numbered("Users", &kUser102, "Id")};

// --- Delivery directions ---

// The 64-bit event masks are written as numbers up to 2^64 (a double).
const Rules kFilter = {u16("eventFilterGSM"), u16("eventFilterOutMask"), u16("eventFilterLoginEventMask"),
                       u16("eventFilterFWEventMask"), u16("eventFilterTransmittedEvent"), x32("eventFilterPowerMask"),
                       x32("eventFilterPartitions"), x32("eventFilterSysEventMask"),
                       {"eventFilterZoneEventMask", Kind::WholeOrText, 0, kU64Saturating},
                       {"eventFilterPartitionEventMask", Kind::WholeOrText, 0, kU64Saturating}};
// The settings of a channel share their bytes: the section lists every view
// of them, and the reader takes only those of the channel's type.
const Rules kChannelCommon = {x32("timeoutOnError")};
const Rules kChannelUserSms = {whole("telephoneNumberSMS", 0, kI64Max), flag("date"), flag("language"),
                               flag("time")};
const Rules kChannelKavrel = {whole("telephoneNumberKAVREL3", 0, kI64Max)};
const Rules kChannelCall = {whole("telephoneNumberCALL", 0, kI64Max), u16("numberDialAttemptsCALL")};
// The host name may be as long as name, colon and port together (32 + 1 + 5 = 38 bytes), since a
// receiver can be written in one text.
const Rules kChannelIp = {text("hostname", kReceiver), u16("port"), u8("linkChannel"), u8("sendAttempts"),
                          u8("answerWaitTimeoutSec"), flag("encrypt"), x32("receiver"), flag("holdConnected"),
                          flag("useDNS"), flag("timestamp")};
// Kept apart from the IP settings because only one of the two channel types that use those also
// has a key.
const Rules kChannelDc09Key = {hex("EncryptCode", kEncryptKey)};
// Up to eight times, each within 16 bits. A shorter list passes, and so does an empty one.
const Rules kChannelTest = {u8("type"), u8("testPeriodMode"), flag("enable"), u8("channelsTestMode"),
                            x32("time"), u8("weekDays"), u8("taskType"), wholes("timeMin", 0, kU16, kTestTimes)};
// There is no rule for "settings" because its members depend on channelType; checkChannel() looks
// at them after this table has passed. Two channels with the same "num" are not caught by this
// table.
const Rules kChannel200 = {u8("channelType"), whole("num", 0, records::kDirectionChannelCount - 1),
                           u8("channelUserId"), object("test", &kChannelTest)};
// Written out in full since no helper makes the channel kinds. The count limits the array to the
// channels a direction has.
const Rules kDirectionSett = {{"channelGSM", Kind::Channels, 0, 0, records::kDirectionChannelCount, &kChannel200},
                              object("filter", &kFilter)};
const Rules kDirection200 = {u8("id"), text("directionName", kName), object("sett", &kDirectionSett),
                             settingsVersion()};

// Flat, unlike 2.0: the settings of every channel type are members of the channel itself, so this
// one table covers them and checkChannel() needs no step by type.
const Rules kChannel102 = {u8("channelType"), u8("userId"), phone("phoneNumber"), u16("dialAttempts"),
                           flag("userSmsEnSendEventTime"), flag("userSmsEnSendEventDate"), x32("timeoutOnError"),
                           flag("testingEnable"), u8("testWhen"), u8("testingType"), u8("testMode"),
                           x32("testingInterval"), u8("testScheduleDays"), text("testScheduleTimes", kScheduleText),
                           flag("lang"), text("url", kUrl), u8("dc09ConnType"), u8("dc09SendAttempts"),
                           u8("dc09Timeout"), boolean("dc09Encrypt"), hex("dc09EncryptionKey", kEncryptKey)};
// The same ten masks as in kFilter, but as members of the direction itself. A change to the range
// of a mask usually has to be made in both tables.
const Rules kDirection102 = {u8("index"), text("title", kName), u8("version"), u16("eventFilterGSM"),
                             u16("eventFilterOutMask"), u16("eventFilterLoginEventMask"), u16("eventFilterFWEventMask"),
                             u16("eventFilterTransmittedEvent"), x32("eventFilterPowerMask"),
                             x32("eventFilterPartitions"), x32("eventFilterSysEventMask"),
                             {"eventFilterZoneEventMask", Kind::WholeOrText, 0, kU64Saturating},
                             {"eventFilterPartitionEventMask", Kind::WholeOrText, 0, kU64Saturating},
                             {"channels", Kind::Channels102, 0, 0, records::kDirectionChannelCount, &kChannel102}};
// Directions are told apart by "index" here and by "id" in 2.0.
const Rules kDirectionSettings102 = {numbered("Directions", &kDirection102, "index")};

// --- Partitions, radio devices, loop, local outputs ---

const Rules kEnergySave = {whole("EnergySaveMode", kI32Min, kI32Max), u16("kcMode"), u16("kcPartition"),
                           u8("inputOperatingMode"), i32("mainPowerSupply")};
const Rules kPartition200 = {u16("id"), flag("used"), text("name", kFileName), flag("AutoTakeFromNotTakeEn"),
                             flag("AutoTakeFromAlarmEn"), flag("TakeDelayEn"), x32("ControlPartitions"), u16("num"),
                             settingsVersion()};
// The list of sensors is not checked for repeated ids: its rules are made with objects(), not
// numbered().
const Rules kSensor200 = {settingsVersion(), u8("id"), text("name", kFileName), flag("used"),
                          whole("HardwareVersion", 0, kU16), whole("FirmwareVersion", 0, kU16), u16("Partition"),
                          u16("ZoneType"), u16("LedMode"), flag("BellEnable"), flag("Enable"), u32("dwSerial"),
                          u8("bType"), u8("networkDeviceType"), object("sensor", &kEnergySave)};
// Used for the "Loop" section and for the "Loop" array inside the registry's form, so both are
// held to the same rules.
const Rules kLoop200 = {u8("id"), flag("Enable"), flag("BellEnable"), text("name", kFileName), u16("ZoneType"),
                        u16("Partition"), settingsVersion()};
// Most masks take signed numbers only: with all 32 bits set they must be written as -1, and
// 4294967295 is refused. That differs from the x32 masks of the directions.
const Rules kOutput200 = {u16("Mode"), i32("FireMask"), i32("AlarmMask"), i32("TakeOnMask"), i32("NotTakeMask"),
                          i32("TakeOffMask"), i32("WaterLeakage"), flag("OutEventsToJournal"), i32("EnableEvents"),
                          i32("SelectedPartitions"), u8("tactic"), u16("Hyst"), x16("IntTempRef"),
                          u16("RefSensAddr"), flag("InversionOut"), u16("FeedbackSensAddr"), i32("EnableMask"),
                          i32("DisableMask"), u8("OutGroupNumber"), flag("AllowSmsControl"),
                          flag("AllowCallControl"), flag("AllowKeychainControl"), whole("id", 0, kOutputs - 1),
                          text("name", kFileName), i32("WaitKvitanciaMask"), i32("ReceiveKvitanciaMask"),
                          settingsVersion()};
// The registry's own form: the device arrays inside the partitions section.
const Rules kRegistry200 = {objects("Partition", &kPartition200), objects("Sensors", &kSensor200),
                            numbered("Loop", &kLoop200, "id"), objects("Output", &kOutput200, kOutputs)};

// "index" is held to a byte only, not to 0 or 1 like the "id" in 2.0. The limit of two outputs
// comes from the array that holds them.
const Rules kOutput102 = {u8("index"), text("Name", kFileName), u16("Mode"), i32("OutMaskFireMask"),
                          i32("OutMaskAlarmMask"), i32("OutMaskTakeOnMask"), i32("OutMaskNotTakeMask"),
                          i32("OutMaskTakeOffMask"), i32("OutMaskWaterLeakage"), flag("OutEventsToJournal"),
                          i32("EnableEvents"), i32("SelectedPartitions"), u16("Hyst"), x16("Ref"),
                          u16("RefSensAddr"), flag("InversionOut"), u16("FeedbackSensAddr"), i32("Enable"),
                          i32("Disable"), u8("OutGroupNumber"), flag("AllowSmsControl"), flag("AllowCallControl"),
                          flag("AllowKeychainControl")};
// One table for radio devices and for the loop. Outputs are nested in the device they belong to,
// where 2.0 has a section of their own for them.
const Rules kDevice102Entry = {u8("Type"), u8("Id"), text("Name", kFileName), text("Label", kFileName),
                               boolean("Bell"), boolean("Enabled"), u16("LED"), u16("Partition"), u16("ZoneType"),
                               text("ExtraData", kExtraData), u8("CoordDatabType"),
                               u8("CoordDatanetworkDeviceType"), u16("CoordDatabHWVer"), u16("CoordDatabSWVer"),
                               x32("CoordDatabdwSerial"), objects("Outs", &kOutput102, kOutputs)};
// Sensors lie inside their partition here, so a fault can sit four levels deep, as in
// Partitions/Partitions[0]/Sensors[2]/Outs[1]/Hyst.
const Rules kPartition102 = {text("Name", kFileName), boolean("AutoTakeAlarm"), boolean("AutoTake"),
                             boolean("TakeDelay"), i32("ControlPartitions"), u16("Number"), u16("id"),
                             objects("Sensors", &kDevice102Entry)};
// As the file holds them, and as the content dialog passes them on.
const Rules kPartitions102 = {objects("Partitions", &kPartition102), objects("Sensors", &kDevice102Entry),
                              object("loop", &kDevice102Entry)};
const Rules kPartitionSection102 = {objects("Partition", &kPartition102)};

// Finds the rule by the name of the section in the file. "Partition" is left out on purpose, as it
// has two JSON forms and fault200() chooses between them. The key inside each rule is not read at
// this level; only the hash key decides.
const QHash<QString, Rule> &sections200()
{
    // Built once, at the first call. The reference stays valid afterwards, and so do the pointers
    // fault200() gets from it.
    static const QHash<QString, Rule> rules = {
        {QStringLiteral("Beeper"), object("Beeper", &kBeeper200)},
        {QStringLiteral("Device"), object("Device", &kDevice200)},
        {QStringLiteral("Leds"), object("Leds", &kLeds200)},
        {QStringLiteral("Object"), object("Object", &kObject200)},
        {QStringLiteral("OutputGroups"),
         numbered("OutputGroups", &kOutputGroup, "id", OutputGroupsSettings::groupCount)},
        {QStringLiteral("Debug"), object("Debug", &kDebug)},
        {QStringLiteral("DateTime"), object("DateTime", &kDateTime200)},
        {QStringLiteral("GSM"), object("GSM", &kGsm200)},
        {QStringLiteral("Ethernet"), object("Ethernet", &kEthernet200)},
        {QStringLiteral("Wireless"), object("Wireless", &kWireless200)},
        {QStringLiteral("iButtonConfig"), object("iButtonConfig", &kIButtonConfig)},
        {QStringLiteral("Users"), numbered("Users", &kUser200, "id")},
        {QStringLiteral("iButton"), numbered("iButton", &kKey, "id")},
        {QStringLiteral("Directions"), numbered("Directions", &kDirection200, "id")},
        {QStringLiteral("Sensors"), objects("Sensors", &kSensor200)},
        {QStringLiteral("Loop"), numbered("Loop", &kLoop200, "id")},
        {QStringLiteral("Output"), objects("Output", &kOutput200, kOutputs)},
    };
    return rules;
}

// By the name of the settings object; the file adds "Settings" to most.
const QHash<QString, Rule> &sections102()
{
    // Names stand without the suffix that fault102() strips: "UserSettings" is found as "User",
    // while "Users" is found as it stands and holds the bare array. "iButton" is missing because
    // fault102() deals with its forms itself.
    static const QHash<QString, Rule> rules = {
        {QStringLiteral("Beeper"), object("Beeper", &kBeeper102)},
        {QStringLiteral("Device"), object("Device", &kDevice102)},
        {QStringLiteral("Leds"), object("Leds", &kLeds102)},
        {QStringLiteral("Object"), object("Object", &kObject102)},
        {QStringLiteral("Debug"), object("Debug", &kDebug)},
        {QStringLiteral("DateTime"), object("DateTime", &kDateTime102)},
        {QStringLiteral("GSM"), object("GSM", &kGsm102)},
        {QStringLiteral("Ethernet"), object("Ethernet", &kEthernet102)},
        {QStringLiteral("Wireless"), object("Wireless", &kWireless102)},
        {QStringLiteral("iButtonConfig"), object("iButtonConfig", &kIButtonConfig)},
        {QStringLiteral("User"), object("UserSettings", &kUserSettings102)},
        {QStringLiteral("Users"), numbered("Users", &kUser102, "Id")},
        {QStringLiteral("Direction"), object("DirectionSettings", &kDirectionSettings102)},
        {QStringLiteral("Directions"), numbered("Directions", &kDirection102, "index")},
        {QStringLiteral("Partitions"), object("Partitions", &kPartitions102)},
        {QStringLiteral("Partition"), object("Partition", &kPartitionSection102)},
        // The earlier generation lists the groups in a form nothing reads.
        {QStringLiteral("OutputGroups"), any("OutputGroups")},
    };
    return rules;
}

// Turns a number into the text shown in messages.
QString numberText(double value)
{
    // Whole numbers below 1e20 are written out in full, so the 64-bit limit reads
    // 18446744073709551616 and not 1.84467e+19. Fractions, larger values and infinity take the
    // short form, which keeps the message from growing to hundreds of digits.
    return std::floor(value) == value && std::fabs(value) < 1e20 ? QString::number(value, 'f', 0)
                                                                 : QString::number(value);
}

// Declared ahead because checkMembers() and checkValue() call each other.
QString checkValue(const QString &path, const QJsonValue &value, const Rule &rule);

// Walks the rules, not the members of the object. The first fault is therefore the first in the
// order of the table, whatever the order in the file, and a member without a rule is never looked
// at.
QString checkMembers(const QString &path, const QJsonObject &object, const Rules &rules)
{
    for (const Rule &rule : rules) {
        const auto it = object.constFind(QLatin1String(rule.key));
        // An absent member is no fault, so a section may be incomplete. The one exception is the
        // `id` of numbered lists, which checkValue() demands itself.
        if (it == object.constEnd())
            continue;
        const QString fault = checkValue(path + QLatin1Char('/') + QLatin1String(rule.key), it.value(), rule);
        if (!fault.isEmpty())
            return fault;
    }
    return QString();
}

// Tests type, then wholeness, then range, so the message names the most basic fault first.
QString checkWhole(const QString &path, const QJsonValue &value, double low, double high)
{
    // A number in quotes is refused; only Kind::WholeOrText converts texts, before it calls this
    // function.
    if (!value.isDouble())
        return ConfigSectionCheck::tr("%1: a number is expected.").arg(path);
    const double number = value.toDouble();
    // Infinity needs its own test: rounding it down gives infinity again, so the comparison alone
    // would take it for a whole number.
    if (!std::isfinite(number) || std::floor(number) != number)
        return ConfigSectionCheck::tr("%1: a whole number is expected.").arg(path);
    // The limits themselves pass: with 0 to 255, 255 is accepted and 256 is reported as out of
    // range.
    if (number < low || number > high)
        return ConfigSectionCheck::tr("%1: %2 is out of range (%3 to %4).")
            .arg(path, numberText(number), numberText(low), numberText(high));
    return QString();
}

// The limit counts UTF-8 bytes, not characters: a name of 40 Cyrillic letters takes 80 bytes and
// fails a limit of 64. An empty text passes.
QString checkText(const QString &path, const QJsonValue &value, int bytes)
{
    if (!value.isString())
        return ConfigSectionCheck::tr("%1: a text is expected.").arg(path);
    if (value.toString().toUtf8().size() > bytes)
        return ConfigSectionCheck::tr("%1: the text is longer than %2 bytes.").arg(path).arg(bytes);
    return QString();
}

// An empty text counts as hexadecimal, so a key that is not set passes.
bool isHexText(const QString &text)
{
    for (const QChar c : text) {
        // Characters outside Latin-1 become 0 here and fail the comparison below, so digits of
        // other scripts are refused.
        const char l = c.toLatin1();
        if (!((l >= '0' && l <= '9') || (l >= 'a' && l <= 'f') || (l >= 'A' && l <= 'F')))
            return false;
    }
    return true;
}

// One delivery channel of a direction: its own members, the values the
// reader refuses, then (2.0) the settings its type reads.
QString checkChannel(const QString &path, const QJsonObject &channel, const Rules &members, ConfigVersion version)
{
    // The table comes first, so that channelFault() gets members whose types and ranges have
    // already been checked.
    QString fault = checkMembers(path, channel, members);
    if (!fault.isEmpty())
        return fault;
    // What the reader itself refuses: values the panel does not know.
    fault = DirectionSettings::channelFault(channel, version);
    if (!fault.isEmpty())
        return path + QLatin1Char('/') + fault;
    // A 1.02 channel has no nested settings; its table has covered all of them by now.
    if (version == ConfigVersion::V102)
        return QString();
    const auto settings = channel.constFind(QStringLiteral("settings"));
    // A channel without settings passes, like any other absent member.
    if (settings == channel.constEnd())
        return QString();
    const QString settingsPath = path + QStringLiteral("/settings");
    if (!settings.value().isObject())
        return ConfigSectionCheck::tr("%1: a JSON object is expected.").arg(settingsPath);
    const QJsonObject object = settings.value().toObject();
    // Applies to every channel type, including those without a case below.
    fault = checkMembers(settingsPath, object, kChannelCommon);
    if (!fault.isEmpty())
        return fault;
    // Only the settings of the channel's own type are checked: an SMS channel with a port of 70000
    // passes, because the port belongs to the IP view of the shared bytes. A missing type reads as
    // 0.
    switch (channel.value(QStringLiteral("channelType")).toInt()) {
    case CHANNEL_GSM_SMS_USER:
        return checkMembers(settingsPath, object, kChannelUserSms);
    case CHANNEL_GSM_SMS_KAVREL3:
        return checkMembers(settingsPath, object, kChannelKavrel);
    case CHANNEL_GSM_CALL:
        return checkMembers(settingsPath, object, kChannelCall);
    case CHANNEL_GSM_DC9:
        // This type reads two groups. The key is checked first, and the IP settings only when the
        // key is sound.
        fault = checkMembers(settingsPath, object, kChannelDc09Key);
        return fault.isEmpty() ? checkMembers(settingsPath, object, kChannelIp) : fault;
    case CHANNEL_GSM_SURGARD:
        return checkMembers(settingsPath, object, kChannelIp);
    default:
        break;
    }
    return QString();
}

// Applies one rule to one value and returns the first fault, or an empty text. `path` is used for
// messages only and has no influence on the result.
QString checkValue(const QString &path, const QJsonValue &value, const Rule &rule)
{
    switch (rule.kind) {
    case Kind::Whole:
        return checkWhole(path, value, rule.low, rule.high);
    case Kind::Flag:
        // True and false are refused here. JSON has a single number type, so 1.0 is the same as 1.
        if (!value.isDouble() || (value.toDouble() != 0 && value.toDouble() != 1))
            return ConfigSectionCheck::tr("%1: 0 or 1 is expected.").arg(path);
        return QString();
    case Kind::Boolean:
        if (!value.isBool())
            return ConfigSectionCheck::tr("%1: true or false is expected.").arg(path);
        return QString();
    case Kind::Text:
        return checkText(path, value, int(rule.high));
    case Kind::Hex: {
        // Also settles that the value is a text, which the digit test below relies on.
        const QString fault = checkText(path, value, int(rule.high));
        if (!fault.isEmpty())
            return fault;
        if (!isHexText(value.toString()))
            return ConfigSectionCheck::tr("%1: only hexadecimal digits are allowed.").arg(path);
        return QString();
    }
    case Kind::Ipv4: {
        // Must come before the address test. toString() gives an empty text for a number or an
        // object, and an empty text passes as no address; checkText() refuses those values first.
        const QString fault = checkText(path, value, kMacText);
        if (!fault.isEmpty())
            return fault;
        const QString address = value.toString();
        // The second part of the result tells whether the text could be read as an address.
        if (!address.isEmpty() && !EthernetSettings::IPv4ToInt(address).second)
            return ConfigSectionCheck::tr("%1: \"%2\" is not an IPv4 address.").arg(path, address);
        return QString();
    }
    case Kind::Ipv6: {
        // The longest form: eight groups of four digits and seven colons.
        const QString fault = checkText(path, value, 39);
        if (!fault.isEmpty())
            return fault;
        const QString address = value.toString();
        if (!address.isEmpty() && !EthernetSettings::parseIpv6(address))
            return ConfigSectionCheck::tr("%1: \"%2\" is not an IPv6 address.").arg(path, address);
        return QString();
    }
    case Kind::Phone: {
        // Same order as for the addresses: without this step a JSON number would turn into an
        // empty text and pass.
        const QString fault = checkText(path, value, kUserPhone);
        if (!fault.isEmpty())
            return fault;
        const QString number = value.toString();
        if (!number.isEmpty() && !records::parsePhoneNumber(number))
            return ConfigSectionCheck::tr("%1: \"%2\" is not a phone number.").arg(path, number);
        return QString();
    }
    case Kind::WholeOrText:
        if (value.isString()) {
            // Read as the number the text stands for.
            bool ok = false;
            // Large texts are rounded to the nearest double: "18446744073709551615" becomes 2^64,
            // which is exactly the upper limit of the masks and therefore still passes.
            const double number = value.toString().toDouble(&ok);
            if (!ok)
                return ConfigSectionCheck::tr("%1: a number is expected.").arg(path);
            // Wrapped as a JSON number again, so that both spellings go through the same tests for
            // wholeness and range.
            return checkWhole(path, QJsonValue(number), rule.low, rule.high);
        }
        return checkWhole(path, value, rule.low, rule.high);
    case Kind::Object:
        if (!value.isObject())
            return ConfigSectionCheck::tr("%1: a JSON object is expected.").arg(path);
        return checkMembers(path, value.toObject(), *rule.members);
    case Kind::Objects:
    case Kind::Channels:
    case Kind::Channels102: {
        if (!value.isArray())
            return ConfigSectionCheck::tr("%1: a JSON array is expected.").arg(path);
        const QJsonArray array = value.toArray();
        // Counted before any element is looked at, so an oversized list is refused without going
        // through it. Exactly `count` elements pass.
        if (array.size() > rule.count)
            return ConfigSectionCheck::tr("%1: more than %2 elements.").arg(path).arg(rule.count);
        // Stays empty unless the rule names an `id`. Comparing doubles is exact here, as the ids
        // are small whole numbers.
        QSet<double> ids;
        for (int i = 0; i < array.size(); ++i) {
            // Counted from 0 as in JSON: the fourth user is Users[3].
            const QString element = QStringLiteral("%1[%2]").arg(path).arg(i);
            if (!array.at(i).isObject())
                return ConfigSectionCheck::tr("%1: a JSON object is expected.").arg(element);
            const QJsonObject object = array.at(i).toObject();
            QString fault;
            // The kind alone tells the generation of a channel, which spares passing the version
            // down through every level.
            if (rule.kind == Kind::Objects)
                fault = checkMembers(element, object, *rule.members);
            else
                fault = checkChannel(element, object, *rule.members,
                                     rule.kind == Kind::Channels ? ConfigVersion::V200 : ConfigVersion::V102);
            if (!fault.isEmpty())
                return fault;
            if (!rule.id)
                continue;
            // The members' rules have proven the number whole and in range.
            const QString idPath = element + QLatin1Char('/') + QLatin1String(rule.id);
            // The only member whose absence is a fault: without its number an element could not be
            // compared with the others.
            const auto id = object.constFind(QLatin1String(rule.id));
            if (id == object.constEnd())
                return ConfigSectionCheck::tr("%1: the number is missing.").arg(idPath);
            // Reported at the later element. If Users[1] and Users[4] both have the id 7, the
            // message names Users[4]/id.
            if (ids.contains(id.value().toDouble()))
                return ConfigSectionCheck::tr("%1: %2 is listed twice.").arg(idPath, numberText(id.value().toDouble()));
            ids.insert(id.value().toDouble());
        }
        return QString();
    }
    case Kind::Wholes: {
        if (!value.isArray())
            return ConfigSectionCheck::tr("%1: a JSON array is expected.").arg(path);
        const QJsonArray array = value.toArray();
        if (array.size() > rule.count)
            return ConfigSectionCheck::tr("%1: more than %2 elements.").arg(path).arg(rule.count);
        for (int i = 0; i < array.size(); ++i) {
            // The index goes into the path, so a second test time of 70000 is reported at
            // timeMin[1].
            const QString fault = checkWhole(QStringLiteral("%1[%2]").arg(path).arg(i), array.at(i), rule.low, rule.high);
            if (!fault.isEmpty())
                return fault;
        }
        return QString();
    }
    case Kind::Any:
        break;
    }
    return QString();
}

// The rules of generation 2.0. The section name must match exactly, and a name that is not in the
// table gives no fault.
QString fault200(const QString &key, const QJsonValue &value)
{
    if (key == QLatin1String("Partition")) {
        // Saved through the content dialog: the partitions; straight from
        // the registry: an object holding the device arrays too.
        if (value.isObject())
            return checkValue(key, value, object("Partition", &kRegistry200));
        // Anything that is not an object ends up here, so a number or a text is reported as a
        // missing JSON array.
        return checkValue(key, value, objects("Partition", &kPartition200));
    }
    const auto it = sections200().constFind(key);
    return it == sections200().constEnd() ? QString() : checkValue(key, value, *it);
}

// The rules of generation 1.02, where a section may be named with or without "Settings" at its
// end.
QString fault102(const QString &key, const QJsonValue &value)
{
    if (key == QLatin1String("iButton")) {
        // A list of keys, or one key or a key list as an object.
        if (value.isArray())
            return checkValue(key, value, objects("iButton", &kKey));
        // Keys may share a number in either form, since 1.02 lists them under users or alone and
        // neither rule names an `id`.
        return checkValue(key, value, object("iButton", &kKeyList102));
    }
    static const QString suffix = QStringLiteral("Settings");
    // "BeeperSettings" becomes "Beeper", and "Directions" stays as it is. A section called just
    // "Settings" keeps its name, as nothing would be left to look up.
    const QString name = key.endsWith(suffix) && key != suffix ? key.chopped(suffix.size()) : key;
    const auto it = sections102().constFind(name);
    if (it == sections102().constEnd())
        return QString();
    // Passes the full key, not the shortened name, so that the message shows the section as the
    // file spells it.
    return checkValue(key, value, *it);
}

} // namespace

// UNKNOWN has no tables and gives an empty text just like a sound section, so a caller has to
// refuse an unknown generation itself. With no default in the switch, compilers that warn about
// unhandled enum values point here when a generation is added.
QString ConfigSectionCheck::fault(const QString &key, const QJsonValue &value, ConfigVersion version)
{
    switch (version) {
    case ConfigVersion::V200:
        return fault200(key, value);
    case ConfigVersion::V102:
        return fault102(key, value);
    case ConfigVersion::UNKNOWN:
        break;
    }
    return QString();
}

// `fault` may be null when only the verdict matters. The returned function keeps the pointer, so
// the text must live as long as the function is in use.
ConfigFile::SectionCheck ConfigSectionCheck::check(QString *fault)
{
    return [fault](const QString &key, const QJsonValue &value, ConfigVersion version) {
        const QString found = ConfigSectionCheck::fault(key, value, version);
        // Only the first fault is kept. The text is not cleared here, so whoever uses it for a
        // second run must empty it first, or the old message stays.
        if (fault && !found.isEmpty() && fault->isEmpty())
            *fault = found;
        return found.isEmpty();
    };
}
