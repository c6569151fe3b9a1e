/*
 * Builds the full list of messages with which a simulated panel answers, in a configuration chosen
 * by variant. settings() is the entry point: it calls a builder for each kind of record and slot
 * and joins the results. The builders work out their values from slot number and variant, so the
 * same arguments describe the same configuration. Radio devices, the loop and the outputs start
 * from copies of the records in ScriptedPanel::devices(), and the other kinds start from zeroed or
 * default records. The formulas are written for variants 0 and 1.
 */
#include "fullpanel.h"
#include "modeltesthelpers.h"
#include "zeroed.h"

#include "beeperrecords.h"
#include "debugrecords.h"
#include "devicerecords.h"
#include "directionrecords.h"
#include "ethernetrecords.h"
#include "gsmrecords.h"
#include "ibuttonrecords.h"
#include "ledsrecords.h"
#include "looprecords.h"
#include "objectrecords.h"
#include "outputrecords.h"
#include "partitionrecords.h"
#include "recordfields.h"
#include "userrecords.h"
#include "wirelessrecords.h"

#include <cstring>

namespace fullPanel {

namespace {

using Message = ScriptedPanel::Message;

// The record is taken by value, so the caller's own copy stays as it was. settings() relies on
// that when it reuses loopRecord after sending it.
template <class R>
Message sealedRecord(e_ID_OPER operation, quint16 index, R record)
{
    return ScriptedPanel::settingsRecord(operation, index, record);
}

template <class R>
QByteArray bytesOf(const R &record)
{
    // This copies the object's memory as it stands, padding included, so R has to be a plain
    // structure without pointers to other data.
    return QByteArray(reinterpret_cast<const char *>(&record), int(sizeof(R)));
}

// A radio device in every slot, of the scripted panel's families in turn
// (each with its private settings and live status), named after its slot.
QList<Message> device(int id, int variant)
{
    const ScriptedPanel::Devices &held = ScriptedPanel::devices();
    const QList<quint16> families = held.sensors.keys();
    // The families repeat through the slots: with three of them, slots 0 to 3 take the first,
    // second, third and first again. The list must not be empty, or the remainder would divide by
    // zero.
    const quint16 family = families.at(id % families.size());
    s_ExtMemDataSensor record = held.sensors.value(family);
    s_SensorIntData status = held.status.value(family);
    const QString name = variant == 0 ? QStringLiteral("Device %1").arg(id + 1)
                                      : QStringLiteral("Sensor \"%1\"").arg(id + 1);
    record.crc32Name = ScriptedPanel::storedName(record.name, name);
    record.sett.Common.Partition = uint8_t(devicePartition(id, variant));
    // The settings and the live status must name the same device, so both get one serial number.
    // Slot 3 of variant 0 has 0x00A10003.
    record.sett.CoordData.dwSerial = status.SerialNumber = (variant == 0 ? 0x00A10000u : 0x00B20000u) + uint32_t(id);
    // This comes after the last change to the record, so it works on the final partition and
    // serial number.
    records::sealSettings(record);
    return ScriptedPanel::radioDeviceMessages(quint16(id), record, status);
}

// In partition masks bit n stands for partition n. Partition 3 of variant 0 gets 1u << 2 and is
// thus controlled by partition 2. The test id > 1 keeps partition 1 from being tied to partition
// 0, which would otherwise happen in variant 1.
Message partition(int id, int variant)
{
    auto record = zeroed<s_ExtMemDataPartition>();
    record.crc32Name = ScriptedPanel::storedName(record.name, variant == 0 ? QStringLiteral("Partition %1").arg(id)
                                                            : QStringLiteral("Floor %1").arg(id));
    // Partitions 1 to 8 arm on their own after a failed arming, the even
    // ones after an alarm too; the others wait their arming delay.
    uint8_t flags = 0;
    // Each flag follows its own remainder of id + variant, so the combinations repeat every 12
    // slots. A sum of 9 sets the first and third flag, 12 the second and third, and 2 none.
    flags = s_PartitionSett::AutoTakeFromNotTakeEn::set(flags, (id + variant) % 2 == 1);
    flags = s_PartitionSett::AutoTakeFromAlarmEn::set(flags, (id + variant) % 4 == 0);
    flags = s_PartitionSett::TakeDelayEn::set(flags, (id + variant) % 3 == 0);
    record.sett.flags = flags;
    // Partition 7 gets the number 7 in variant 0 and 107 in variant 1.
    record.sett.PartExtNumber = uint16_t(id + 100 * variant);
    // Every third partition is controlled by the partition before it.
    if (id > 1 && id % 3 == variant)
        record.sett.ControlPartitions = partitions_t(1u << (id - 1));
    return sealedRecord(_MenuConfigReadPartition, quint16(id), record);
}

Message user(int id, int variant)
{
    s_ExtMemDataUser record = testRecords::userRecord(
        variant == 0 ? QStringLiteral("User %1").arg(id + 1) : QStringLiteral("Guard %1").arg(id + 1),
        variant == 0 ? QStringLiteral("user%1").arg(id + 1) : QStringLiteral("guard%1").arg(id + 1));
    s_user &u = record.user;
    uint8_t flags = 0;
    flags = usersSettings_t::userPartitionTakeOn::set(flags, 1);
    flags = usersSettings_t::userPartitionTakeOff::set(flags, (id + variant) % 2);
    flags = usersSettings_t::operatorMessRedirect::set(flags, (id + variant) % 5 == 1);
    flags = usersSettings_t::AllowRemoteControl::set(flags, (id + variant) % 3 == 2);
    // User 0 is the panel's administrator, with the phone number full rights
    // need.
    flags = usersSettings_t::userAdminAccess::set(flags, id == 0 || id == 7);
    u.settings.flags = flags;
    // Every fourth user controls an output group: user 4 of variant 0 gets group 1. The others get
    // the marker for no group, because 0 is a valid group here.
    u.settings.ControlOutGroupByCall = uint8_t(id % 4 == 0 ? (id / 4 + variant) % 16 : usersSettings_t::noCallControlGroup);
    // Two bits eight places apart move up with the slot: user 3 gets 0x0808 and user 7 gets
    // 0x8080, which still fits 16 bits.
    u.settings.ControlOutGroupsBySms = uint16_t(0x0101u << (id % 8));
    // The shift can push a set bit down to position 0, which stands for partition 0, so that bit
    // is cleared at the end. User 1 of variant 0 gets 0x1FFFE >> 1 = 0xFFFF and, without bit 0,
    // 0xFFFE.
    u.partitions = partitions_t(((variant == 0 ? 0x1FFFEu : 0x0FF0Eu) >> (id % 4)) & ~1u);
    // Even slots have a phone number. User 7 is the odd one added, as it has the administrator
    // flag too and is the user named by the timetable channel in direction().
    if (id % 2 == 0 || id == 7)
        u.phoneNumber = telephoneNumber_t((variant == 0 ? 79160000000ull : 79990000000ull) + quint64(id));
    if (id % 8 == 0)
        records::setFixedText(u.userPassword, QStringLiteral("pw%1-%2").arg(id).arg(variant));
    return sealedRecord(_MenuConfigReadUser, quint16(id), record);
}

Message key(int id, int variant)
{
    auto record = zeroed<s_ExtMemDataIButton>();
    const quint64 number = (variant == 0 ? 0x01A2B3C400ull : 0x02C3D4E500ull) + quint64(id);
    // The number becomes twelve upper-case hexadecimal digits, filled with zeros on the left: key
    // 10 of variant 0 reads 0001A2B3C40A.
    records::setFixedText(record.id_hex_ascii, QStringLiteral("%1").arg(number, 12, 16, QLatin1Char('0')).toUpper());
    // The remainder plus 1 keeps the bit between 1 and partitions - 1, so no key is given
    // partition 0.
    record.sett.control_p_mask = partitions_t(1u << (1 + (id + variant) % (partitions - 1)));
    record.sett.AccessLaw = e_KeyAccessLaw(KeyLawNotSet + (id + variant) % 5);
    // Every third key holds 255 in place of a user index; the remainder keeps the others below the
    // number of users.
    record.sett.UserID = uint8_t(id % 3 == 2 ? 255 : (id + variant) % users);
    return sealedRecord(_MenuConfigReadIButton, quint16(id), record);
}

Message outputGroup(int id, int variant)
{
    auto record = zeroed<s_ExtMemDataOutGroup>();
    record.crc32Name = records::setName(record.groupName, variant == 0 ? QStringLiteral("Group %1").arg(id + 1)
                                                                        : QStringLiteral("Lights %1").arg(id + 1));
    s_ScheduledTaskSett &schedule = record.groupScheduledControl;
    // zeroed() leaves 0 in the slots, so the marker for an unused time is written to all of them
    // before two get real times.
    for (uint16_t &slot : schedule.timeMin)
        slot = records::kUnusedTestTime;
    // Times are minutes of the day: group 3 of variant 0 gets 423, which is 7:03.
    schedule.timeMin[0] = uint16_t(7 * 60 + id + variant);
    schedule.timeMin[1] = uint16_t(19 * 60 + 30 + variant);
    // The variants use separate days, bits 0 to 4 in one and bits 5 and 6 in the other.
    schedule.weekDays = uint8_t(variant == 0 ? 0x1F : 0x60);
    return sealedRecord(_MenuConfigReadOutGroup, quint16(id), record);
}

// A channel with nothing but its type, its owner and the settings every
// channel has.
s_channelGSMsett channelOf(channelGSMType_t type, int variant)
{
    auto channel = zeroed<s_channelGSMsett>();
    channel.channelType = type;
    // 255 stands for no owner; direction() overwrites it for the channels that belong to a user.
    channel.channelUserId = 255;
    channel.timeoutOnError = uint32_t(600 + 60 * variant);
    for (uint16_t &slot : channel.test.testForUser.timeMin)
        slot = records::kUnusedTestTime;
    // receiverOf() replaces this for the IP channels.
    channel.DC9.linkChannel = ZephrinLinkAuto;
    return channel;
}

// A periodic test of the channel, of the given type.
void testEvery(s_channelGSMsett &channel, channelGSMTestType_t type, uint32_t seconds)
{
    // Call this after channelOf(), because assigning a new channel would wipe the test settings
    // again.
    channel.test.type = type;
    channel.test.flags = channelGSMTest_t::enable::set(channel.test.flags, 1);
    channel.test.testPeriodMode = CHANNEL_TEST_PERIOD;
    channel.test.channelsTestMode = CHANNEL_TEST_ACTIVE_ONLY;
    channel.test.additionalSettings.time = seconds;
}

// An IP receiver: by its address, or by its name.
void receiverOf(s_channelGSMsett &channel, const QString &host, uint16_t port, uint32_t receiver, bool encrypted)
{
    channelGSMDC9_t &ip = channel.DC9;
    const QStringList octets = host.split(QLatin1Char('.'));
    bool numeric = octets.size() == 4;
    // toUInt() returns 0 for a word, so the range test alone would accept it; the first character
    // must be a digit as well. The test for an empty octet stands before at(0), which needs at
    // least one character.
    for (const QString &octet : octets)
        numeric = numeric && octet.toUInt() <= 255 && !octet.isEmpty() && octet.at(0).isDigit();
    if (numeric) {
        // A numeric address is stored as four bytes, not as text: the octets 10, 20, 30 and 40
        // fill hostname[0] to hostname[3]. The useDNS flag, set only in the other branch, tells
        // the two forms apart.
        for (int i = 0; i < 4; ++i)
            ip.hostname[i] = uint8_t(octets.at(i).toUInt());
    } else {
        records::setFixedText(ip.hostname, host, records::TextEnd::MayFillField);
        ip.flags = channelGSMDC9_t::useDNS::set(ip.flags, 1);
    }
    ip.port = port;
    ip.receiver = receiver;
    ip.sendAttempts = 3;
    ip.answerWaitTimeoutSec = 30;
    ip.linkChannel = ZephrinLinkGprs;
    ip.flags = channelGSMDC9_t::timestamp::set(ip.flags, 1);
    ip.flags = channelGSMDC9_t::holdConnected::set(ip.flags, 1);
    if (encrypted) {
        ip.flags = channelGSMDC9_t::encrypt::set(ip.flags, 1);
        // The bytes run 0x11, 0x22 and so on up to 0xFF. The last product, 0x110, is cut to 0x10
        // by the cast.
        for (int i = 0; i < 16; ++i)
            ip.EncryptCode[i] = uint8_t(0x11 * (i + 1));
    }
}

// The ten directions: every channel type as a main channel, and reserve
// channels of other types behind some of them. At most four IP channels.
Message direction(int id, int variant)
{
    auto record = zeroed<s_ExtMemDataGSMDirection>();
    record.crc32Name = records::setName(record.directionName, variant == 0 ? QStringLiteral("Direction %1").arg(id + 1)
                                                                            : QStringLiteral("Station %1").arg(id + 1));
    eventFilter_t &filter = record.settings.filter;
    filter.eventFilterPartitions = partitions_t(0x1FFFEu >> variant);
    filter.eventFilterPartitionEventMask = (1ull << 6) | (1ull << 8) | (1ull << 16) | (1ull << 21);
    filter.eventFilterZoneEventMask = (1ull << 2) | (1ull << 8) | (1ull << 9) | (1ull << 12);
    filter.eventFilterPowerMask = (1u << 1) | (1u << 4) | (1u << 14);
    filter.eventFilterSysEventMask = (1u << 11) | (1u << 12);
    filter.eventFilterOutMask = 1u << 3;
    // The slot number makes each direction's phone number its own. Reserve channels add 100, 200
    // or 300, which keeps them clear of the ten main numbers.
    const quint64 phone = (variant == 0 ? 79161110000ull : 79262220000ull) + quint64(id);
    // A reference to the array inside the record, so the assignments below fill the record
    // directly.
    s_channelGSMsett (&channel)[3] = record.settings.channelGSM;
    // All three channels start switched off but with their unused markers set, so a case below
    // fills in only the channels it needs.
    for (int num = 0; num < 3; ++num)
        channel[num] = channelOf(CHANNEL_GSM_DISABLE, variant);
    // The variant moves the layouts by one slot. In variant 1, with ten directions, direction 0
    // takes case 1, direction 9 takes case 0, and directions 7 and 8 are the ones left off.
    switch ((id + variant) % directions) {
    case 0:
        channel[0] = channelOf(CHANNEL_GSM_SMS_USER, variant);
        channel[0].userSMS.telephoneNumber = phone;
        // The calls are nested so that the second flag is added to the result of the first; both
        // end up set.
        channel[0].userSMS.flags = uint8_t(channelGSMUserSMS_t::time::set(channelGSMUserSMS_t::date::set(0u, 1), 1));
        channel[0].channelUserId = 0;
        // 86399 seconds is one second less than a full day.
        testEvery(channel[0], TEST_TYPE_SMS, 86399);
        break;
    case 1:
        channel[0] = channelOf(CHANNEL_GSM_SMS_KAVREL3, variant);
        channel[0].kavrel3.telephoneNumber = phone;
        channel[1] = channelOf(CHANNEL_GSM_SMS_USER, variant);
        channel[1].userSMS.telephoneNumber = phone + 100;
        channel[1].userSMS.flags = uint8_t(channelGSMUserSMS_t::language::set(0u, 1));
        break;
    case 2:
        channel[0] = channelOf(CHANNEL_GSM_CALL, variant);
        channel[0].call.telephoneNumber = phone;
        channel[0].call.numberDialAttempts = 3;
        channel[0].channelUserId = 5;
        break;
    case 3:
        channel[0] = channelOf(CHANNEL_GSM_DC9, variant);
        receiverOf(channel[0], QStringLiteral("10.20.30.%1").arg(40 + variant), 7100, 1234, true);
        testEvery(channel[0], TEST_TYPE_DC09, 3600);
        channel[1] = channelOf(CHANNEL_GSM_SMS_KAVREL3, variant);
        channel[1].kavrel3.telephoneNumber = phone + 200;
        break;
    case 4:
        channel[0] = channelOf(CHANNEL_GSM_SURGARD, variant);
        receiverOf(channel[0], variant == 0 ? QStringLiteral("receiver.example.net") : QStringLiteral("cms.example.org"),
                   9000, 77, false);
        break;
    case 5:
        channel[0] = channelOf(CHANNEL_GSM_VOICE, variant);
        channel[0].voice.telephoneNumber = phone;
        channel[0].voice.numberDialAttempts = 2;
        channel[0].voice.voiceRepeatsAttempts = 3;
        channel[0].voice.voiceResponseTimeSec = 20;
        break;
    case 6:
        channel[0] = channelOf(CHANNEL_GSM_DC9, variant);
        // The receiver number 0x80000001 is above the range of a signed 32-bit integer, so it must
        // be handled as unsigned all the way.
        receiverOf(channel[0], QStringLiteral("192.168.%1.10").arg(1 + variant), 5001, 0x80000001u, false);
        // This case holds two IP channels; with one each in cases 3 and 4 the four are used up. It
        // is also the only one that fills all three channels.
        channel[1] = channelOf(CHANNEL_GSM_SURGARD, variant);
        receiverOf(channel[1], QStringLiteral("backup.example.net"), 9001, 78, false);
        channel[2] = channelOf(CHANNEL_GSM_CALL, variant);
        channel[2].call.telephoneNumber = phone + 300;
        channel[2].call.numberDialAttempts = 5;
        break;
    case 7:
        channel[0] = channelOf(CHANNEL_GSM_SMS_USER, variant);
        channel[0].userSMS.telephoneNumber = phone;
        channel[0].channelUserId = 7;
        // The test is filled by hand because testEvery() would select a fixed period. This one
        // follows a timetable at 480 and 1215 minutes, 8:00 and 20:15; the remaining slots keep
        // the unused marker from channelOf().
        channel[0].test.type = TEST_TYPE_SMS;
        channel[0].test.flags = channelGSMTest_t::enable::set(channel[0].test.flags, 1);
        channel[0].test.testPeriodMode = CHANNEL_TEST_TIMETABLE;
        channel[0].test.testForUser.weekDays = 0x41;
        channel[0].test.testForUser.timeMin[0] = 8 * 60;
        channel[0].test.testForUser.timeMin[1] = 20 * 60 + 15;
        break;
    default:
        // Directions 8 and 9 are not used: every channel off.
        break;
    }
    return sealedRecord(_MenuConfigReadGSMDirection, quint16(id), record);
}

// Each value set here differs between the variants: event volume 40 or 50, alarm volume 90 or 70,
// alarm time 180 or 240 seconds.
Message beeper(int variant)
{
    auto record = zeroed<s_ExtMemDataBeeper>();
    s_BeeperSettings &s = record.sett;
    s.EnabledEvents.all = variant == 0 ? 0x1A5Eu : 0x05A2u;
    s.BeepEventVolume = uint16_t(40 + 10 * variant);
    s.BeepAlarmVolume = uint16_t(90 - 20 * variant);
    s.AlarmEventTimeSec = uint16_t(180 + 60 * variant);
    s.flags = s_BeeperSettings::EnableIntBeeper::set(s.flags, variant == 0);
    return sealedRecord(_MenuConfigReadBeeper, 0, record);
}

Message leds(int variant)
{
    auto record = zeroed<s_ExtMemDataLeds>();
    s_LedSettings &s = record.sett;
    s.flags = s_LedSettings::LedsEnable::set(s.flags, variant == 0);
    s.Led1Function = variant == 0 ? LED_FUNC_PART1 : LED_FUNC_OUT2;
    s.Led2Function = variant == 0 ? LED_FUNC_PART2 : LED_FUNC_PART7;
    s.Led3Function = variant == 0 ? LED_FUNC_OUT1 : LED_FUNC_DISABLE;
    s.Led4Function = variant == 0 ? LED_FUNC_PART8 : LED_FUNC_PART3;
    // The three global settings share out the three possible values, and variant 1 has them in
    // another order. Each variant thus contains all three, and no setting is equal in both.
    s.GlobalAlarmSensorsLedEnDis = variant == 0 ? gsledAllSensorsLedOn : gsledAllSensorsAuto;
    s.GlobalFireSensorsLedEnDis = variant == 0 ? gsledAllSensorsLedOff : gsledAllSensorsLedOn;
    s.GlobalTechnologySensorsLedEnDis = variant == 0 ? gsledAllSensorsAuto : gsledAllSensorsLedOff;
    return sealedRecord(_MenuConfigReadLeds, 0, record);
}

Message object(int variant)
{
    auto record = zeroed<s_ExtMemDataObject>();
    record.crc32Name = records::setName(record.name, variant == 0 ? QStringLiteral("Warehouse at the limits")
                                                                   : QStringLiteral("Office \"North\""));
    s_ObjectSettings &s = record.sett;
    s.Number = variant == 0 ? 1234u : 98765u;
    s.TimeForEnterSec = uint16_t(30 + 15 * variant);
    s.TimeForExitSec = uint16_t(120 - 80 * variant);
    // This gives 15 in variant 0 and 0 in variant 1. A variant of 2 would give -15, which wraps to
    // 65521 in the unsigned field.
    s.TimeForAutoTake = uint16_t(15 * (1 - variant));
    // The two values are opposites in the low five bits, so each of those flags is set in exactly
    // one variant.
    s.flags = variant == 0 ? 0x15 : 0x0A;
    return sealedRecord(_MenuConfigReadObject, 0, record);
}

// The overload with one argument builds the panel's own device record; the one with a slot number
// builds a radio device.
Message device(int variant)
{
    auto record = zeroed<s_ExtMemDataDevice>();
    s_DeviceSettings &s = record.sett;
    records::setFixedText(s.NTPServer, variant == 0 ? QStringLiteral("pool.ntp.example") : QStringLiteral("time.example.net"),
                          records::TextEnd::MayFillField);
    s.tzOffset = variant == 0 ? 10800 : -3600;
    s.timeSource = variant == 0 ? TimeSourceNTPServer : TimeSourceInternalRTC;
    // 0x52 and 0xAC differ in every bit but the lowest, and the flags2 values in their low three
    // bits.
    s.flags1 = variant == 0 ? 0x52 : 0xAC;
    s.flags2 = variant == 0 ? 0x05 : 0x02;
    return sealedRecord(_MenuConfigReadDevice, 0, record);
}

Message wireless(int variant)
{
    s_ExtMemDataWireless record = ScriptedPanel::defaultRadioSettings();
    s_WirelessSettings &s = record.sett;
    // A channel of its group (group 2 has channels 2, 5 and 8, group 3
    // channels 3, 6 and 9) and a check-in interval the radio page offers
    // (3 and 4.5 minutes until a device counts as lost).
    s.ChannelsGroup = uint8_t(1 + variant);
    // Group and channel are stored counting from zero: variant 0 stores group 2 as 1 and channel 5
    // as 4, variant 1 stores group 3 as 2 and channel 3 as 2. The channel starts from 0u, which
    // drops the default bits, so the automatic switch has to be set afterwards.
    s.channel = uint8_t(s_WirelessSettings::CC430Channel::set(0u, variant == 0 ? 4 : 2));
    s.channel = uint8_t(s_WirelessSettings::ChannelAutoSwitch::set(s.channel, variant == 0));
    s.ConfigEnableTimeSec = uint16_t(300 + 300 * variant);
    // The times named above are three intervals long: 3 * 60 = 180 seconds and 3 * 90 = 270
    // seconds.
    s.ConnectionIntervalSec = uint16_t(60 + 30 * variant);
    return sealedRecord(_MenuConfigReadWireless, 0, record);
}

Message gsm(int variant)
{
    auto record = zeroed<s_ExtMemDataGSM>();
    s_GSMSettings &s = record.sett;
    // The card number goes into every text, so the two cards of one panel share no entry.
    for (int card = 0; card < 2; ++card) {
        simcardConfig_t &sim = s.sim[card];
        records::setFixedText(sim.APN, QStringLiteral("internet%1.operator%2.example").arg(card + 1).arg(variant));
        records::setFixedText(sim.username, QStringLiteral("gdata%1").arg(card + variant));
        records::setFixedText(sim.password, QStringLiteral("secret%1").arg(card + 2 * variant));
        records::setFixedText(sim.USSDRequest, card == 0 ? QStringLiteral("*100#") : QStringLiteral("*102#"));
        records::setFixedText(sim.PIN, QStringLiteral("%1").arg(1234 + card + 10 * variant));
    }
    // The limit is signed, and variant 1 uses a negative one.
    s.BalanceBelow = int16_t(variant == 0 ? 50 : -10);
    uint8_t flags = 0;
    flags = s_GSMSettings::enableGsmModule::set(flags, 1);
    flags = s_GSMSettings::reserveSIM::set(flags, variant == 0);
    flags = s_GSMSettings::UssdEnable::set(flags, variant == 1);
    flags = s_GSMSettings::EnableTransmitEvents::set(flags, 1);
    flags = s_GSMSettings::GprsEnabled::set(flags, variant == 0);
    s.flags = flags;
    return sealedRecord(_MenuConfigReadGSMSettings, 0, record);
}

Message keyReader(int variant)
{
    auto record = zeroed<s_ExtMemDataIButtonConfig>();
    // Bits 1 and 2 in variant 0, bits 12 to 16 in variant 1; the highest one needs a mask wider
    // than 16 bits.
    record.sett.IndicationPartitions = partitions_t(variant == 0 ? 0x0006u : 0x1F000u);
    record.sett.iButtonLedMode = variant == 0 ? ibutt2Led2Mode : ibutt1Led1p1Mode;
    record.sett.flags = s_iButtonConfig::iButtLedInversion::set(record.sett.flags, variant == 0);
    return sealedRecord(_MenuConfigReadIButtonIndication, 0, record);
}

Ipv4Addr ipv4(int a, int b, int c, int d)
{
    // The first octet lands in the lowest byte: 255, 255, 255, 0 gives 0x00FFFFFF. The casts come
    // before the shifts, because an int would overflow when a last octet of 128 or more moves up
    // by 24 bits.
    return Ipv4Addr(uint32_t(a) | uint32_t(b) << 8 | uint32_t(c) << 16 | uint32_t(d) << 24);
}

Message ethernet(int variant)
{
    auto record = zeroed<s_ExtMemDataEth>();
    s_EthernetSettings &s = record.sett;
    // The first byte, 0x02, marks a locally administered address, one that is not assigned by a
    // manufacturer. Only the fifth byte depends on the variant.
    const uint8_t mac[6] = {0x02, 0x5C, 0x00, 0x01, uint8_t(0x10 + variant), 0x42};
    std::memcpy(s.macAddr.b, mac, sizeof mac);
    // The addresses are filled in for both variants, also for the one that has the DHCP flag set
    // below.
    s.ipv4Addr = ipv4(192, 168, 1 + variant, 50);
    s.ipv4SubMask = ipv4(255, 255, 255, 0);
    s.ipv4DefGetaway = ipv4(192, 168, 1 + variant, 1);
    s.ipv4PDNS = ipv4(192, 168, 1 + variant, 1);
    s.ipv4SDNS = ipv4(8, 8, 4 + variant, 4);
    // Bytes are written in network order and the ones between stay zero. A first byte of 0xFE is
    // followed by 0x80, the link-local prefix; any other is followed by 0x01.
    const auto ipv6 = [](uint8_t first, uint8_t last) {
        Ipv6Addr a{};
        auto *bytes = reinterpret_cast<uint8_t *>(&a);
        bytes[0] = first;
        bytes[1] = first == 0xFE ? 0x80 : 0x01;
        bytes[15] = last;
        return a;
    };
    s.ipv6LocAddr = ipv6(0xFE, uint8_t(0x10 + variant));
    s.ipv6GlobalAddr = ipv6(0x20, uint8_t(0x20 + variant));
    s.ipv6DefRoutAddr = ipv6(0xFE, 0x01);
    s.ipv6PDNSAddr = ipv6(0x20, 0x53);
    s.ipv6SDNSAddr = ipv6(0x20, uint8_t(0x54 + variant));
    s.ZephrinLinkChannel = variant == 0 ? ZephrinLinkEthernet : ZephrinLinkAuto;
    records::setFixedText(s.hostname, variant == 0 ? QStringLiteral("kestrin-warehouse") : QStringLiteral("kestrin-office"),
                          records::TextEnd::MayFillField);
    uint8_t flags = 0;
    // A panel that takes its addresses from a DHCP server; the other one
    // has them set by hand.
    flags = s_EthernetSettings::dhcp_client_en::set(flags, variant == 0);
    flags = s_EthernetSettings::remote_dev::set(flags, variant == 0);
    flags = s_EthernetSettings::dataSavingMode::set(flags, variant == 1);
    flags = s_EthernetSettings::dis_https::set(flags, variant == 1);
    s.flags = flags;
    return sealedRecord(_MenuConfigReadEthSettings, 0, record);
}

Message debug(int variant)
{
    auto record = zeroed<s_ExtMemDataDebug>();
    record.sett.flags = s_DebugSettings::testServer::set(record.sett.flags, variant == 1);
    return sealedRecord(_MenuConfigReadDebug, 0, record);
}

} // namespace

int devicePartition(int id, int variant)
{
    // The result lies between 1 and partitions - 1, so no device is put into partition 0. With 17
    // partitions slot 15 gets partition 16 and slot 16 starts again at 1; variant 1 is five
    // partitions further on. device() uses the same function, so a caller gets the partition that
    // is in the record.
    return 1 + (id + 5 * variant) % (partitions - 1);
}

int loopPartition()
{
    // The answer holds for every variant, as settings() leaves the loop's partition unchanged.
    return ScriptedPanel::devices().loop.sett.Partition;
}

QList<Message> settings(int variant)
{
    QList<Message> messages;
    messages << beeper(variant) << leds(variant) << object(variant) << device(variant) << wireless(variant);
    const ScriptedPanel::Devices &held = ScriptedPanel::devices();
    // A copy, so the changes for the other variant do not reach the scripted panel's own record.
    // It is used twice, for the configuration record and for the full loop data further down,
    // which keeps the two in agreement.
    s_ExtMemDataLoop loopRecord = held.loop;
    if (variant != 0) {
        loopRecord.crc32Name = records::setName(loopRecord.name, QStringLiteral("Fence"));
        loopRecord.sett.ZoneType = FireZoneType;
        // The flags are built up from 0, so every loop flag other than Enable is cleared.
        loopRecord.sett.flags = s_LoopSettings::Enable::set(0u, 1);
    }
    messages << sealedRecord(_MenuConfigReadLoop, 0, loopRecord) << gsm(variant) << keyReader(variant)
             << ethernet(variant) << debug(variant);
    for (int id = 0; id < partitions; ++id)
        messages << partition(id, variant);
    for (int id = 0; id < radioDevices; ++id)
        messages << device(id, variant);
    auto loop = zeroed<s_FullLoopData>();
    loop.data.Settings = loopRecord.sett;
    loop.data.StatusData = held.loopStatus;
    // The size is that of the destination, so the name in the configuration record must be at
    // least as long.
    std::memcpy(loop.name, loopRecord.name, sizeof loop.name);
    // The checksum is taken from the finished structure, so settings, status and name have to be
    // in place first.
    loop.crc32 = records::computedTrailingCrc(loop);
    // These two are live data and not configuration records, so they are sent as raw bytes without
    // passing through settingsRecord().
    messages << Message{_MenuDataReadFullLoopData, 0, bytesOf(loop)}
             << Message{_MenuDataReadStatusLoop, 0, bytesOf(held.loopStatus)};
    for (int id = 0; id < outputs; ++id) {
        s_ExtMemDataOutput record = held.outputs[id];
        record.crc32Name = records::setName(record.name, variant == 0 ? QStringLiteral("Output %1").arg(id + 1)
                                                                       : QStringLiteral("Relay %1").arg(id + 1));
        // In the other variant output 0 is under external control and the rest follow the standard
        // events; variant 0 keeps the modes of the scripted panel.
        if (variant != 0)
            record.sett.Mode = id == 0 ? OutModeExtControl : OutModeStandardEventsHandle;
        messages << sealedRecord(_MenuConfigReadOutput, quint16(id), record)
                 << Message{_MenuDataReadStatusOutput, quint16(id), bytesOf(held.outputStatus[id])};
    }
    for (int id = 0; id < outputGroups; ++id)
        messages << outputGroup(id, variant);
    for (int id = 0; id < users; ++id)
        messages << user(id, variant);
    for (int id = 0; id < keys; ++id)
        messages << key(id, variant);
    for (int id = 0; id < directions; ++id)
        messages << direction(id, variant);
    return messages;
}

} // namespace fullPanel
