#pragma once

// Partition records shared with the panel firmware: the partition settings
// record, the live partition status (its states are e_p_event codes, see
// zonerecords.h), the wired-network device record the panel streams with the
// partitions, and the 32-bit partition masks every other record uses.

#include "recordbits.h"
#include "settingsrecord.h"
#include "zonerecords.h"

#include <QMetaType>
#include <QVector>

// Set of partitions: bit n stands for partition n.
typedef uint32_t partitions_t;

#pragma pack(push, 1)

// Options of one partition (48 bytes at offset 104 of its settings record).
struct s_PartitionSett
{
    uint64_t reserved64[2];
    partitions_t ControlPartitions; // the parent partitions that control this one
    uint32_t reserved32[4];
    uint16_t PartExtNumber; // number shown to the user; erased flash reads as 0
    uint16_t reserved16[4];
    uint8_t flags; // bits 3 to 7 reserved
    uint8_t reserved3;

    // Bits of `flags`.
    using AutoTakeFromNotTakeEn = records::Flag<0>; // re-arm after a failed arming
    using AutoTakeFromAlarmEn = records::Flag<1>;   // re-arm after an alarm
    using TakeDelayEn = records::Flag<2>;           // arming delay

    // PartExtNumber of a partition whose flash was never written.
    static constexpr uint16_t erasedPartExtNumber = 0xFFFF;
};
CHECK_RECORD_SIZE(s_PartitionSett, 48);

// Settings record of one partition.
union s_ExtMemDataPartition
{
    struct
    {
        uint8_t name[64]; // UTF-8
        uint8_t reservedName[32];
        uint32_t crc32Name; // crc32 of the 64 bytes of name
        uint8_t reserved[4];
        s_PartitionSett sett;
        uint32_t end;
    };
    SETTINGS_RECORD_TAIL(512);
};
CHECK_SETTINGS_RECORD(s_ExtMemDataPartition, 512);
static_assert(offsetof(s_ExtMemDataPartition, reservedName) == 64);
static_assert(offsetof(s_ExtMemDataPartition, crc32Name) == 96);
static_assert(offsetof(s_ExtMemDataPartition, reserved) == 100);
static_assert(offsetof(s_ExtMemDataPartition, sett) == 104);
static_assert(offsetof(s_ExtMemDataPartition, sett.ControlPartitions) == 120);
static_assert(offsetof(s_ExtMemDataPartition, sett.reserved32) == 124);
static_assert(offsetof(s_ExtMemDataPartition, sett.PartExtNumber) == 140);
static_assert(offsetof(s_ExtMemDataPartition, sett.reserved16) == 142);
static_assert(offsetof(s_ExtMemDataPartition, sett.flags) == 150);
static_assert(offsetof(s_ExtMemDataPartition, sett.reserved3) == 151);
static_assert(offsetof(s_ExtMemDataPartition, end) == 152);

// Live state of one partition; sent by the panel, never written back.
struct s_PartitionStatus
{
    e_p_event SecurityState;
    e_p_event FireAlarmState;
    uint8_t ConfigAllowed; // non-zero: the partition may be configured now
    uint8_t flags;
    uint8_t dataUpdated;
    uint8_t Reserved;

    // Bits of `flags`.
    using lostSensors = records::Flag<0>; // a device of the partition lost its radio link
    using failSensors = records::Flag<1>; // a device of the partition reports a fault
};
CHECK_RECORD_SIZE(s_PartitionStatus, 8);
static_assert(offsetof(s_PartitionStatus, FireAlarmState) == 2);
static_assert(offsetof(s_PartitionStatus, ConfigAllowed) == 4);
static_assert(offsetof(s_PartitionStatus, flags) == 5);
static_assert(offsetof(s_PartitionStatus, dataUpdated) == 6);
static_assert(offsetof(s_PartitionStatus, Reserved) == 7);

// One device of the panel's wired device network; received and ignored.
struct s_FullVantorDevData
{
    uint8_t name[64];
    uint32_t crc32Name;
    uint8_t reserved[4];
    struct
    {
        uint8_t settings[1464];
        uint8_t status[248];
    } data;
    uint8_t reserved2[4];
    uint32_t crc32; // over the first 1788 bytes
};
CHECK_RECORD_SIZE(s_FullVantorDevData, 1792);
static_assert(offsetof(s_FullVantorDevData, crc32Name) == 64);
static_assert(offsetof(s_FullVantorDevData, reserved) == 68);
static_assert(offsetof(s_FullVantorDevData, data) == 72);
static_assert(offsetof(s_FullVantorDevData, data.status) == 72 + 1464);
static_assert(offsetof(s_FullVantorDevData, reserved2) == 1784);
static_assert(offsetof(s_FullVantorDevData, crc32) == 1788);

#pragma pack(pop)

Q_DECLARE_METATYPE(s_ExtMemDataPartition)
Q_DECLARE_METATYPE(s_PartitionStatus)
Q_DECLARE_METATYPE(s_FullVantorDevData)

namespace records {

// The mask of one partition, as arming and disarming send it.
constexpr partitions_t partitionBit(unsigned partition)
{
    return partitions_t(1) << (partition % 32);
}

// Whether a stored mask fits a panel with `count` partitions. The panel takes
// any mask up to 2 to the power `count` (bit `count` included); larger values,
// such as erased flash, stand for no partitions.
constexpr bool partitionMaskInRange(partitions_t mask, unsigned count)
{
    return count >= 32 || uint64_t(mask) <= (uint64_t(1) << count);
}

// Partition lists offer no item for the executive devices (partition 0): item
// j of a list stands for partition j + 1, that is bit j + 1 of a record's mask.
constexpr partitions_t partitionMaskFromItems(uint32_t items)
{
    return partitions_t(items << 1);
}
constexpr uint32_t partitionItemsFromMask(partitions_t mask)
{
    return mask >> 1;
}

// Numbers of the partitions first .. last - 1 whose bits are set, ascending.
QVector<int> partitionsInMask(partitions_t mask, unsigned first, unsigned last);

// The partition number shown to the user: erased flash reads as 0.
constexpr unsigned partitionNumber(const s_PartitionSett &sett)
{
    return sett.PartExtNumber == s_PartitionSett::erasedPartExtNumber ? 0u : sett.PartExtNumber;
}

// Makes a partition record ready to send: `reserved` (bytes 100 to 103) and
// `end` zeroed, version 1/1 and the CRC-32. reservedName and the reserved
// fields of `sett` travel as they are held.
inline void prepareToSend(s_ExtMemDataPartition &rec)
{
    prepareReservedToSend(rec);
}

} // namespace records
