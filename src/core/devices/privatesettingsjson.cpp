/*
 * Translates the private settings of radio devices, held in one union, to and from JSON. Each
 * device type maps to a Family table whose entries name a key, a byte offset and a storage kind;
 * toObject() and apply() walk the same table, so an added entry is both written and read. Output
 * programs, the 64 messages and the valve controller's nested keys do not fit such entries and
 * have their own pairs of functions. apply() changes only bytes that have a key, but a missing key
 * still resets its field, usually to zero.
 */
#include "privatesettingsjson.h"

#include "jsonread.h"
#include "outputprogramjson.h"
#include "sensorrecords.h"

#include <QJsonArray>
#include <QVariant>

#include <cmath>
#include <cstddef>
#include <cstring>
#include <vector>

namespace privateSettingsJson {

namespace {

// How a field is held in the record and written to the file.
enum class Kind
{
    U8,          // unsigned 8-bit, a JSON integer
    U16,         // unsigned 16-bit, a JSON integer
    S16,         // signed 16-bit, a JSON integer with its sign
    Word32,      // 32-bit bit set, written as a signed 32-bit integer
    Number32,    // unsigned 32-bit value, written as a JSON number
    Bit,         // one bit of a byte, 0 or 1
    Thousandths, // unsigned 32-bit value written times 1000 (litres as m³ per pulse)
    Float,       // 32-bit float, written as a JSON number
    U64,         // unsigned 64-bit value, written as decimal text
};

// One row of a table, tying a key to the bytes it stands for. written() and read() both switch on
// the kind, so a new kind needs a case in each.
struct Field
{
    // Only the pointer is kept, so the text must outlive the table, as string literals do.
    const char *key;
    std::size_t offset; // in the private settings union
    Kind kind;
    unsigned bit = 0;              // Kind::Bit: the bit of the byte
    // Only the U8 case of read() uses this value; a missing key of another kind reads as zero.
    int missing = 0;               // what a missing key reads as
    const char *oldKey = nullptr;  // read when `key` is missing
};

Field field(const char *key, std::size_t offset, Kind kind, int missing = 0)
{
    // The order of the values must follow the members of Field: key, offset, kind, bit, missing,
    // oldKey.
    return Field{key, offset, kind, 0, missing, nullptr};
}

template <class F>
Field bit(const char *key, std::size_t offset)
{
    // The offset names a single byte and the shift is applied within that byte, so the bit field
    // must be one bit wide and its shift must be below 8.
    static_assert(F::width == 1, "one bit");
    return Field{key, offset, Kind::Bit, F::shift, 0, nullptr};
}

// One family: its keys, the number of output programs it keeps under
// "outs", and whether it has the valve controller's or type 65's nested keys.
struct Family
{
    // Rows are read in this order, and no two rows of a family should share a key, since a JSON
    // object keeps one value per key.
    std::vector<Field> fields;
    int outputs = 0;
    enum Nested
    {
        None,
        Dravo,
        Brova,
    } nested = None;
};

// The offset is taken inside one family's record but used from the start of the union. This works
// because all members of a union begin at its first byte.
#define AT(Record, member) offsetof(Record, member)

// A file without "fireAlarmTemperature" gives 60. The default covers only an absent key: a null or
// a string there is a present value and reads as 0.
const Family kHekto{{
    field("tempHysteresis", AT(s_Quella_Hekto_Settings, tempHysteresis), Kind::S16),
    field("minTempThreshold", AT(s_Quella_Hekto_Settings, minTempThreshold), Kind::S16),
    field("maxTempThreshold", AT(s_Quella_Hekto_Settings, maxTempThreshold), Kind::S16),
    bit<s_Quella_Hekto_Settings::caseOpenCheck>("caseOpenCheck", AT(s_Quella_Hekto_Settings, flags)),
    field("tempEvtMode", AT(s_Quella_Hekto_Settings, tempEvtMode), Kind::U16),
    field("classFireAlarm", AT(s_Quella_Hekto_Settings, classFireAlarm), Kind::U8, 0),
    field("fireAlarmTemperature", AT(s_Quella_Hekto_Settings, fireAlarmTemperature), Kind::U8, 60),
}};

// Both bits live in the same flags byte, and reading one leaves the other as it is.
const Family kKalvo{{
    bit<s_Quella_Kalvo_Settings::EnableSabotage>("EnableSabotage", AT(s_Quella_Kalvo_Settings, flags)),
    bit<s_Quella_Kalvo_Settings::Legacy>("Legacy", AT(s_Quella_Kalvo_Settings, flags)),
    field("Mode", AT(s_Quella_Kalvo_Settings, Mode), Kind::U16),
}};

const Family kSmerka{{
    bit<s_Quella_Smerka_Settings::caseOpenCheck>("caseOpenCheck", AT(s_Quella_Smerka_Settings, flags)),
}};

// Shared by three device types, so a change here alters the files of all three. The fields lie in
// the nested devSett structure, and offsetof includes that structure's own position.
const Family kVarok{{
    field("EnergySaveMode", AT(s_Quella_Varok_Settings, devSett.EnergySaveMode), Kind::U8),
    field("Sensitivity", AT(s_Quella_Varok_Settings, devSett.Sensitivity), Kind::U8),
    field("Test", AT(s_Quella_Varok_Settings, devSett.Test), Kind::U8),
}};

// The thresholds and set points are signed, so values below zero survive the file. The five event
// switches are separate keys in the file but share one flags byte in the record.
const Family kRuvan{{
    field("maxTempThreshold", AT(s_Quella_Ruvan_Settings, maxTempThreshold), Kind::S16),
    field("minTempThreshold", AT(s_Quella_Ruvan_Settings, minTempThreshold), Kind::S16),
    field("tempHysteresis", AT(s_Quella_Ruvan_Settings, tempHysteresis), Kind::S16),
    field("maxHumidityThreshold", AT(s_Quella_Ruvan_Settings, maxHumidityThreshold), Kind::S16),
    field("minHumidityThreshold", AT(s_Quella_Ruvan_Settings, minHumidityThreshold), Kind::S16),
    field("humidityHysteresis", AT(s_Quella_Ruvan_Settings, humidityHysteresis), Kind::S16),
    field("maxCOThreshold", AT(s_Quella_Ruvan_Settings, maxCOThreshold), Kind::S16),
    field("COHysteresis", AT(s_Quella_Ruvan_Settings, COHysteresis), Kind::S16),
    bit<s_Quella_Ruvan_Settings::maxTempEvtEn>("maxTempEvtEn", AT(s_Quella_Ruvan_Settings, flags)),
    bit<s_Quella_Ruvan_Settings::minTempEvtEn>("minTempEvtEn", AT(s_Quella_Ruvan_Settings, flags)),
    bit<s_Quella_Ruvan_Settings::maxHumidityEvtEn>("maxHumidityEvtEn", AT(s_Quella_Ruvan_Settings, flags)),
    bit<s_Quella_Ruvan_Settings::minHumidityEvtEn>("minHumidityEvtEn", AT(s_Quella_Ruvan_Settings, flags)),
    bit<s_Quella_Ruvan_Settings::maxCOEvtEn>("maxCOEvtEn", AT(s_Quella_Ruvan_Settings, flags)),
    field("TemperatureRef", AT(s_Quella_Ruvan_Settings, TemperatureRef), Kind::S16),
    field("HumidityRef", AT(s_Quella_Ruvan_Settings, HumidityRef), Kind::S16),
    field("CORef", AT(s_Quella_Ruvan_Settings, CORef), Kind::S16),
}};

// The partition set is written as a signed number, so a set with all 32 bits on appears in the
// file as -1.
const Family kKeychain{{
    field("Button1SecondModeOutGroup", AT(s_KeychainSettings, Button1SecondModeOutGroup), Kind::U8),
    field("Button2SecondModeOutGroup", AT(s_KeychainSettings, Button2SecondModeOutGroup), Kind::U8),
    field("ControlledPartitions", AT(s_KeychainSettings, ControlledPartitions), Kind::Word32),
    bit<s_KeychainSettings::LawTakeOn>("LawTakeOn", AT(s_KeychainSettings, flags)),
    bit<s_KeychainSettings::LawTakeOff>("LawTakeOff", AT(s_KeychainSettings, flags)),
    bit<s_KeychainSettings::PermitDisSirenInUsedPart>("PermitDisSirenInUsedPart", AT(s_KeychainSettings, flags)),
    field("UserID", AT(s_KeychainSettings, UserID), Kind::U8),
    field("SilentAlarmMode", AT(s_KeychainSettings, SilentAlarmMode), Kind::U8),
}};

// The keyboard's settings are kept in files as well (older files lack them).
const Family kKeyboard{{
    field("ControlledPartitions", AT(s_Quella_Zelk_Settings, ControlledPartitions), Kind::Word32),
    field("Button1SecondModeOutGroup", AT(s_Quella_Zelk_Settings, Button1SecondModeOutGroup), Kind::U8),
    field("Button2SecondModeOutGroup", AT(s_Quella_Zelk_Settings, Button2SecondModeOutGroup), Kind::U8),
    field("QuietMode", AT(s_Quella_Zelk_Settings, QuietMode), Kind::U8),
}};

// The key names do not follow the member names everywhere: "WaterSensorType" belongs to sensor 1,
// hot water to input 2 and cold water to input 1. Swapping these rows' offsets would exchange the
// two meters for existing files.
const Family kTemvo{{
    field("TemvoSensorsConfig", AT(s_Quella_Temvo_Settings, TemvoSensorsConfig), Kind::U8),
    field("WaterSensorType", AT(s_Quella_Temvo_Settings, WaterSensor1Type), Kind::U8),
    field("WaterSensor2Type", AT(s_Quella_Temvo_Settings, WaterSensor2Type), Kind::U8),
    field("StabilizatorMode", AT(s_Quella_Temvo_Settings, StabilizatorMode), Kind::U8),
    field("WaterSensorPollPeriod", AT(s_Quella_Temvo_Settings, WaterSensorPollPeriod), Kind::U8),
    field("HotWaterVolumeM3ToPulse", AT(s_Quella_Temvo_Settings, waterIn2VolumeLToPulse), Kind::Thousandths),
    field("ColdWaterVolumeM3ToPulse", AT(s_Quella_Temvo_Settings, waterIn1VolumeLToPulse), Kind::Thousandths),
    // The pulse price of the electricity meter is kept in files as well.
    field("electroPulsesToKWh", AT(s_Quella_Temvo_Settings, electroPulsesToKWh), Kind::Number32),
}};

// Both single-input expanders (types 19 and 56) keep their pulse price.
const Family kTemvo1{{
    field("WaterVolumeM3ToPulse", AT(s_Quella_Temvo1_Settings, WaterVolumeLToPulse), Kind::Float),
}};

// Six switches share one flags byte, and the two limits are whole bytes of their own.
const Family kShift{{
    bit<s_Quella_SHIFT_Settings::EnableAccel>("EnableAccel", AT(s_Quella_SHIFT_Settings, flags)),
    bit<s_Quella_SHIFT_Settings::EnableTilt>("EnableTilt", AT(s_Quella_SHIFT_Settings, flags)),
    bit<s_Quella_SHIFT_Settings::EnableFix>("EnableFix", AT(s_Quella_SHIFT_Settings, flags)),
    bit<s_Quella_SHIFT_Settings::EnergySaveMode>("EnergySaveMode", AT(s_Quella_SHIFT_Settings, flags)),
    bit<s_Quella_SHIFT_Settings::FixateCurrentState>("FixateCurrentState", AT(s_Quella_SHIFT_Settings, flags)),
    bit<s_Quella_SHIFT_Settings::EnableDryReed>("EnableDryReed", AT(s_Quella_SHIFT_Settings, flags)),
    field("MaxAngle", AT(s_Quella_SHIFT_Settings, MaxAngle), Kind::U8),
    field("MaxAccel", AT(s_Quella_SHIFT_Settings, MaxAccel), Kind::U8),
}};

// Edition 2 of the tilt detector watches its reed contact only.
const Family kShiftReedOnly{{
    bit<s_Quella_SHIFT_Settings::EnableDryReed>("EnableDryReed", AT(s_Quella_SHIFT_Settings, flags)),
}};

// All six settings are bits of one flags byte, so each is read by changing its own bit and keeping
// the rest.
const Family kFlarex{{
    bit<s_Quella_Flarex_Settings::DetectionRange>("DetectionRange", AT(s_Quella_Flarex_Settings, flags)),
    bit<s_Quella_Flarex_Settings::DetectionTime>("DetectionTime", AT(s_Quella_Flarex_Settings, flags)),
    bit<s_Quella_Flarex_Settings::BlackBodyModFilter>("BlackBodyModFilter", AT(s_Quella_Flarex_Settings, flags)),
    bit<s_Quella_Flarex_Settings::ActiveMode>("ActiveMode", AT(s_Quella_Flarex_Settings, flags)),
    bit<s_Quella_Flarex_Settings::Attention_1>("Attention_1", AT(s_Quella_Flarex_Settings, flags)),
    bit<s_Quella_Flarex_Settings::Attention_2>("Attention_2", AT(s_Quella_Flarex_Settings, flags)),
}};

const Family kLumox{{
    // Older readers looked for "TEST_VAROK"; the writer has always written
    // "TEST_IK". Both are read.
    Field{"TEST_IK", AT(s_Quella_Lumox_Settings, TEST_IK), Kind::U8, 0, 0, "TEST_VAROK"},
    field("FAR_ZONE_ENABLE", AT(s_Quella_Lumox_Settings, FAR_ZONE_ENABLE), Kind::U8),
    field("NEAR_ZONE_ENABLE", AT(s_Quella_Lumox_Settings, NEAR_ZONE_ENABLE), Kind::U8),
    field("LEVEL_FAR_ZONE", AT(s_Quella_Lumox_Settings, LEVEL_FAR_ZONE), Kind::U8),
    field("LEVEL_NEAR_ZONE", AT(s_Quella_Lumox_Settings, LEVEL_NEAR_ZONE), Kind::U8),
    bit<s_Quella_Lumox_Settings::EnergySaveMode>("EnergySaveMode", AT(s_Quella_Lumox_Settings, flags)),
}};

// Relay modules, the siren and type 23: two output programs.
const Family kTwoOutputs{{}, 2};

// Display boards: the display's program, the wall control and the brightness
// (the last two are kept in files as well).
const Family kWemba{{
                        field("liftOffProtectEnable", AT(s_Quella_Wemba_Settings, liftOffProtectEnable), Kind::U8),
                        field("brightness", AT(s_Quella_Wemba_Settings, brightness), Kind::U8),
                    },
                    1};

// Has one output program besides its three thresholds. The program is stored at the start of the
// union and written under "outs", while the thresholds are top-level keys.
const Family kPlinta{{
                         field("overcurrentThreshold", AT(s_Quella_Plinta_Settings, devSett.overcurrentThreshold),
                               Kind::U8),
                         field("undervoltageThreshold", AT(s_Quella_Plinta_Settings, devSett.undervoltageThreshold),
                               Kind::U8),
                         field("overvoltageThreshold", AT(s_Quella_Plinta_Settings, devSett.overvoltageThreshold),
                               Kind::U8),
                     },
                     1};

// Here "EnableEvents" is written as an unsigned number, unlike the key of the same name in an
// output program, which is written signed. The messages are added through the nested kind.
const Family kDravo{{
                        field("EnableEvents", AT(s_Quella_Dravo_Settings, EnableEvents), Kind::Number32),
                        field("liftOffProtectEnable", AT(s_Quella_Dravo_Settings, devSett.liftOffProtectEnable),
                              Kind::U8),
                        field("breakMessageByTakeOff", AT(s_Quella_Dravo_Settings, breakMessageByTakeOff), Kind::U8),
                    },
                    0, Family::Dravo};

// The two counter serials are 64-bit and are written as text, because a JSON number held as a
// double is exact only up to 2^53. The service time and the sensor set are added through the
// nested kind.
const Family kBrova{{
                        field("foltoLoopBreakControl", AT(s_Quella_Brova_Settings, foltoLoopBreakControl), Kind::U8),
                        field("valve1InitialState", AT(s_Quella_Brova_Settings, valve1InitialState), Kind::U8),
                        field("valve2InitialState", AT(s_Quella_Brova_Settings, valve2InitialState), Kind::U8),
                        field("waterCounterPollPeriod", AT(s_Quella_Brova_Settings, waterCounterPollPeriod),
                              Kind::U8),
                        field("waterCounterType", AT(s_Quella_Brova_Settings, waterCounterType), Kind::U8),
                        field("waterInVolumeLToPulse", AT(s_Quella_Brova_Settings, waterInVolumeLToPulse),
                              Kind::Number32),
                        field("countr1Serial", AT(s_Quella_Brova_Settings, counterSerialNum[0]), Kind::U64),
                        field("countr2Serial", AT(s_Quella_Brova_Settings, counterSerialNum[1]), Kind::U64),
                    },
                    0, Family::Brova};

// The glass-break detector's energy saving, under the key every other family
// uses for it.
const Family kFeskel{{
    field("EnergySaveMode", AT(s_Quella_Feskel_Settings, energySavingMode), Kind::U8),
}};

// The repeater's choice of reserve supply.
const Family kJuvro{{
    field("ReservPower", AT(s_Quella_Juvro_Settings, ReservPower), Kind::U8),
}};

#undef AT

// Chooses the table by device type; several types may share one. The result is null for a type
// without keys, which callers must check. The tables hold vectors filled at program start, so this
// must not be called from the initialiser of a global object in another source file.
const Family *familyOf(int type)
{
    switch (type) {
    case RFDEV_HEKTO:
        return &kHekto;
    case RFDEV_KALVO:
        return &kKalvo;
    case RFDEV_SMERKA:
        return &kSmerka;
    case RFDEV_VAROK:
    case RFDEV_PRANTO:
    case RFDEV_VAROK_ISP02:
        return &kVarok;
    case RFDEV_HOOLAN:
    case RFDEV_TISKA:
    case RFDEV_TISKA_ISP01:
    case RFDEV_ORRIN:
        return &kTwoOutputs;
    case RFDEV_RUVAN:
    case RFDEV_RUVAN_ISP01:
        return &kRuvan;
    case RFDEV_GESKO:
        return &kKeychain;
    case RFDEV_TEMVO2:
        return &kTemvo;
    case RFDEV_ROLVEK:
    case RFDEV_ROLVEK_ISP01:
        return &kShift;
    case RFDEV_ROLVEK_ISP02:
        return &kShiftReedOnly;
    case RFDEV_PELKA1:
    case RFDEV_TEMVO1_ISP01:
        return &kTemvo1;
    case RFDEV_WEMBA:
    case RFDEV_WEMBA220:
    case RFDEV_WEMBA24:
    case RFDEV_WEMBA_2:
        return &kWemba;
    case RFDEV_FLAREX_207:
    case RFDEV_FLAREX_609_EXD:
        return &kFlarex;
    case RFDEV_LUMOX:
    case RFDEV_LUMOX_SH:
        return &kLumox;
    case RFDEV_JUVRO:
        return &kJuvro;
    case RFDEV_FESKEL_ISP01:
        return &kFeskel;
    case RFDEV_PLINTA:
        return &kPlinta;
    case RFDEV_DRAVO:
        return &kDravo;
    case RFDEV_BROVA:
        return &kBrova;
    case RFDEV_ZELK:
        return &kKeyboard;
    default:
        return nullptr;
    }
}

template <class T>
T get(const u_RFDevPrivateSettings &s, std::size_t offset)
{
    T value;
    // Copying bytes avoids reading through a pointer of the wrong type or alignment. T must be
    // trivially copyable, and the offset plus its size must stay inside the union.
    std::memcpy(&value, s.not_use_me + offset, sizeof value);
    return value;
}

template <class T>
void put(u_RFDevPrivateSettings &s, std::size_t offset, T value)
{
    // The number of bytes written follows from the type of the argument, so the casts at the calls
    // in read() matter: an uncast int would overwrite the bytes after a one-byte field.
    std::memcpy(s.not_use_me + offset, &value, sizeof value);
}

QJsonValue written(const u_RFDevPrivateSettings &s, const Field &f)
{
    switch (f.kind) {
    case Kind::U8:
        return int(get<uint8_t>(s, f.offset));
    case Kind::U16:
        return int(get<uint16_t>(s, f.offset));
    case Kind::S16:
        return int(get<int16_t>(s, f.offset));
    case Kind::Word32:
        // The same 32 bits give different numbers in the two 32-bit kinds: 0xFFFFFFFF is written
        // as -1 here and as 4294967295 for Number32.
        return int(int32_t(get<uint32_t>(s, f.offset)));
    case Kind::Number32:
        return double(get<uint32_t>(s, f.offset));
    case Kind::Bit:
        // Moves the wanted bit to the lowest place: with bit 2, the byte 0x05 gives 1 and 0x03
        // gives 0.
        return int((get<uint8_t>(s, f.offset) >> f.bit) & 1u);
    case Kind::Thousandths:
        return double(get<uint32_t>(s, f.offset)) * 1000.0;
    case Kind::Float:
        return double(get<float>(s, f.offset));
    case Kind::U64:
        // Written as decimal text, which read() turns back through u64().
        return u64Value(get<uint64_t>(s, f.offset));
    }
    // Reached only if the kind has none of the listed values; it yields a JSON null.
    return QJsonValue();
}

void read(u_RFDevPrivateSettings &s, const Field &f, const QJsonObject &object)
{
    const char *key = f.key;
    // The old key is tried only when the new one is absent. A new key that is present with a wrong
    // type is still used and reads as zero.
    if (f.oldKey && !object.contains(QLatin1String(f.key)))
        key = f.oldKey;
    const QJsonValue value = object.value(QLatin1String(key));
    // Undefined means the key is absent; an explicit null is not undefined and so gets no default.
    const bool missing = value.isUndefined();
    switch (f.kind) {
    case Kind::U8:
        // Larger numbers keep their low eight bits: 300 is stored as 44.
        put(s, f.offset, uint8_t(missing ? f.missing : jsonRead::integer(value)));
        return;
    case Kind::U16:
    case Kind::S16:
        // One path serves both signs, since the stored 16 bits are the same: -5 becomes 0xFFFB,
        // which written() reads back as -5 for S16 and as 65531 for U16.
        put(s, f.offset, uint16_t(jsonRead::integer(value)));
        return;
    case Kind::Word32:
    case Kind::Number32:
        // Uses low32() rather than integer() so that both spellings of a word are accepted: -1 and
        // 4294967295 each give 0xFFFFFFFF.
        put(s, f.offset, jsonRead::low32(value.toDouble(0.0)));
        return;
    case Kind::Bit: {
        const uint8_t mask = uint8_t(1u << f.bit);
        const uint8_t byte = get<uint8_t>(s, f.offset);
        const bool on = (jsonRead::integer(value) & 1) != 0;
        // Only the field's own bit changes. With bit 2 the mask is 0x04, so switching it off in
        // 0x05 leaves 0x01.
        put(s, f.offset, uint8_t(on ? (byte | mask) : (byte & ~mask)));
        return;
    }
    case Kind::Thousandths:
        // Reverses the factor used by written(): a stored 10 is written as 10000 and comes back as
        // 10. The fraction is dropped, so 1500 in the file is stored as 1.
        put(s, f.offset, jsonRead::low32(value.toDouble(0.0) / 1000.0));
        return;
    case Kind::Float:
        // Any number: a pulse price of 2.5 litres comes back as 2.5.
        put(s, f.offset, float(value.toDouble(0.0)));
        return;
    case Kind::U64:
        put(s, f.offset, u64(value));
        return;
    }
}

// --- Output programs ("outs") ---

QJsonArray outputsOf(const u_RFDevPrivateSettings &s, int count, const WriteContext &context)
{
    QJsonArray outs;
    for (int k = 0; k < count; ++k) {
        // The programs lie one after another from the start of the union, so program k begins at k
        // times the record size.
        const auto program = get<s_OutputModeSett>(s, std::size_t(k) * sizeof(s_OutputModeSett));
        if (program.Mode == OutModeEnd)
            continue; // never written
        QJsonObject object = outputProgramJson::toObject(program);
        // The id keeps the slot when an earlier program was skipped: if program 0 is left out,
        // program 1 is the first element but still carries id 1, and readOutputs() puts it back in
        // slot 1.
        object.insert(QStringLiteral("id"), k);
        // Replaces the value toObject() has already put under this key. The caller's reference
        // function is optional; without it the raw set point is written.
        object.insert(QStringLiteral("IntTempRef"),
                      context.reference ? context.reference(program) : int(program.TempHumidCo.Ref));
        outs.append(object);
    }
    return outs;
}

// An element goes to the program its "id" names; an element without an id
// takes the program of its position. Programs without an element are zero.
void readOutputs(u_RFDevPrivateSettings &s, int count, const QJsonObject &object)
{
    const QJsonArray outs = object.value(QStringLiteral("outs")).toArray();
    s_OutputModeSett none;
    std::memset(&none, 0, sizeof none);
    // Programs are collected here first, all zero, so the union receives a complete set whatever
    // the file lists.
    std::vector<s_OutputModeSett> programs(static_cast<std::size_t>(count), none);
    for (int i = 0; i < outs.size(); ++i) {
        const QJsonObject element = outs.at(i).toObject();
        int slot = i;
        const QJsonValue id = element.value(QStringLiteral("id"));
        // An id that is present but is not an integral number reads as 0 and so names the first
        // program, not the element's position.
        if (!id.isUndefined())
            slot = jsonRead::integer(id);
        // Elements that name a slot outside the device's programs are skipped, which also keeps
        // the index below within the vector.
        if (slot < 0 || slot >= count)
            continue;
        // When two elements name the same slot, the later one replaces the earlier one completely.
        programs[std::size_t(slot)] = outputProgramJson::fromObject(element);
    }
    // Every slot is written, so an object without "outs" clears all programs of the device.
    for (int k = 0; k < count; ++k)
        put(s, std::size_t(k) * sizeof(s_OutputModeSett), programs[std::size_t(k)]);
}

// --- Type 65: its 64 messages ---

constexpr int kDravoMessages = 64;

QJsonArray dravoMessages(const u_RFDevPrivateSettings &s)
{
    QJsonArray messages;
    for (int j = 0; j < kDravoMessages; ++j) {
        const auto &m = s.DRAVO.message[j];
        // Packs a message into one number with the count above the low byte: count 2 and
        // numberDiscrete 5 give 2 * 256 + 5 = 517.
        messages.append(int(m.count) * 256 + int(m.numberDiscrete));
    }
    return messages;
}

void readDravoMessages(u_RFDevPrivateSettings &s, const QJsonObject &object)
{
    const QJsonArray messages = object.value(QStringLiteral("messages")).toArray();
    for (int j = 0; j < kDravoMessages; ++j) {
        // A short or missing array fills the remaining messages with zero, and elements past the
        // 64th are ignored.
        const int v = j < messages.size() ? jsonRead::integer(messages.at(j)) : 0;
        // Undoes the packing: 517 gives 5 from its low byte and 517 >> 8 = 2 as the count.
        s.DRAVO.message[j].numberDiscrete = uint8_t(v);
        s.DRAVO.message[j].count = uint8_t(v >> 8);
    }
}

// --- The valve controller's service moment and leak-sensor set ---

void writeBrova(const u_RFDevPrivateSettings &s, QJsonObject &object)
{
    const s_Quella_Brova_Settings &b = s.BROVA;
    object.insert(QStringLiteral("serviceTime"),
                  QJsonObject{{QStringLiteral("day"), int(b.serviceTime.day)},
                              {QStringLiteral("minute"), int(b.serviceTime.minute)}});
    // Both banks are written as decimal text, so that all 64 sensor bits survive. Their order in
    // the array is the bank number.
    object.insert(QStringLiteral("usedFoltoSensors"),
                  QJsonArray{u64Value(b.usedFoltoSensors.bank[0]), u64Value(b.usedFoltoSensors.bank[1])});
}

void readBrova(u_RFDevPrivateSettings &s, const QJsonObject &object)
{
    s_Quella_Brova_Settings &b = s.BROVA;
    // A missing or wrongly typed "serviceTime" becomes an empty object, so day and minute are both
    // set to 0.
    const QJsonObject service = object.value(QStringLiteral("serviceTime")).toObject();
    b.serviceTime.day = uint8_t(jsonRead::integer(service, "day"));
    b.serviceTime.minute = uint16_t(jsonRead::integer(service, "minute"));
    const QJsonArray set = object.value(QStringLiteral("usedFoltoSensors")).toArray();
    // The size is checked per bank: an array with one element fills bank 0 and clears bank 1.
    b.usedFoltoSensors.bank[0] = set.size() > 0 ? u64(set.at(0)) : 0;
    b.usedFoltoSensors.bank[1] = set.size() > 1 ? u64(set.at(1)) : 0;
}

} // namespace

bool hasKeys(int type)
{
    return familyOf(type) != nullptr;
}

QJsonObject toObject(int type, const u_RFDevPrivateSettings &settings, const WriteContext &context)
{
    QJsonObject object;
    const Family *family = familyOf(type);
    // A type without a table gives an empty object; hasKeys() tells such types apart beforehand.
    if (!family)
        return object;
    for (const Field &f : family->fields)
        object.insert(QLatin1String(f.key), written(settings, f));
    // Overwrites what the loop above wrote from the record with the same values read() assumes
    // when these keys are missing, 0 and 60.
    if (type == RFDEV_HEKTO && context.hektoBefore131) {
        object.insert(QStringLiteral("classFireAlarm"), 0);
        object.insert(QStringLiteral("fireAlarmTemperature"), 60);
    }
    if (family->outputs > 0) {
        const QJsonArray outs = outputsOf(settings, family->outputs, context);
        // The key is left out when every program was skipped. readOutputs() treats a missing key
        // like an empty array.
        if (!outs.isEmpty())
            object.insert(QStringLiteral("outs"), outs);
    }
    if (family->nested == Family::Dravo)
        object.insert(QStringLiteral("messages"), dravoMessages(settings));
    else if (family->nested == Family::Brova)
        writeBrova(settings, object);
    return object;
}

void apply(int type, u_RFDevPrivateSettings &settings, const QJsonObject &object)
{
    const Family *family = familyOf(type);
    // For a type without a table the settings stay exactly as they were.
    if (!family)
        return;
    // The programs are written before the single fields, in whole records from the start of the
    // union; a field row that lay inside that area would therefore take the last word.
    if (family->outputs > 0)
        readOutputs(settings, family->outputs, object);
    for (const Field &f : family->fields)
        read(settings, f, object);
    if (family->nested == Family::Dravo)
        readDravoMessages(settings, object);
    else if (family->nested == Family::Brova)
        readBrova(settings, object);
}

QJsonValue u64Value(uint64_t value)
{
    // Text keeps every digit. 9007199254740993, which is 2^53 + 1, has no exact double and would
    // come back changed if it were written as one.
    return QString::number(qulonglong(value));
}

// Reads a 64-bit value from decimal text or from a JSON number; anything else gives 0. Text is the
// form u64Value() writes.
uint64_t u64(const QJsonValue &value)
{
    if (value.isString()) {
        bool ok = false;
        // Blanks around the digits are allowed, but the rest must be a whole decimal number in the
        // unsigned 64-bit range: "12ab" or an empty text gives 0.
        const qulonglong n = value.toString().trimmed().toULongLong(&ok, 10);
        return ok ? uint64_t(n) : 0;
    }
    if (!value.isDouble())
        return 0;
    // A number the JSON reader kept as a 64-bit integer is exact.
    const QVariant exact = value.toVariant();
    if (exact.userType() == QMetaType::LongLong)
        return uint64_t(exact.toLongLong());
    const double t = std::trunc(value.toDouble());
    constexpr double two63 = 9223372036854775808.0;
    // Accepts -2^63 up to, but not including, 2^64. The check must come before the conversions
    // below, since converting a double that does not fit the integer type is undefined.
    if (!std::isfinite(t) || t < -two63 || t >= 2.0 * two63)
        return 0;
    // Values from 2^63 up do not fit a signed 64-bit integer, so the top bit is taken off and put
    // back afterwards: 2^63 + 2048 is converted as 2048, then bit 63 is set again.
    if (t >= two63)
        return uint64_t(int64_t(t - two63)) | (uint64_t(1) << 63);
    // Going through the signed type lets negative numbers wrap in a defined way: -1.0 gives all
    // bits set, as the integer path above does.
    return uint64_t(int64_t(t));
}

} // namespace privateSettingsJson
