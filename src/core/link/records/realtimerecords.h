#pragma once

// Diagnostic records: one entry of the panel's debug journal (operation 4) and
// the three real-time records the panel sends unasked (operations 58 to 60).

#include "datetime.h"
#include "settingsrecord.h"

#include <QMetaType>

// ---------------------------------------------------------------------------
// Debug journal

// How the data of a debug journal entry is to be read.
enum e_dataType : uint8_t
{
    AssertDataASCII = 0, // a text ending at a zero byte
    AssertDataUint8 = 1, // dataCount unsigned 8-bit values
    AssertDataUint16 = 2, // dataCount unsigned 16-bit values
    AssertDataUint32 = 3, // dataCount unsigned 32-bit values
    AssertDataUint32WithASCII = 4, // dataCount unsigned 32-bit values, then a text
    AssertDataFloat = 5, // dataCount 32-bit floats
};

#pragma pack(push, 1)

struct s_DebugJournalEvent
{
    uint16_t debugEventID;
    uint16_t eventType; // assertion identifier
    e_dataType dataType;
    uint8_t dataCount; // number of values in data; may claim more than data holds
    uint8_t data[46]; // little-endian values or text
};
CHECK_RECORD_SIZE(s_DebugJournalEvent, 52);
static_assert(offsetof(s_DebugJournalEvent, eventType) == 2);
static_assert(offsetof(s_DebugJournalEvent, dataType) == 4);
static_assert(offsetof(s_DebugJournalEvent, dataCount) == 5);
static_assert(offsetof(s_DebugJournalEvent, data) == 6);

// One debug journal entry; CRC32 covers bytes 0 to 59 (records::trailingCrcOk).
struct s_FullDebugJournalEvent
{
    s_DebugJournalEvent event;
    u_TimeSTM32F4xx time; // UTC
    u_DateSTM32F4xx date; // UTC
    uint32_t CRC32;
};
CHECK_RECORD_SIZE(s_FullDebugJournalEvent, 64);
static_assert(offsetof(s_FullDebugJournalEvent, event) == 0);
static_assert(offsetof(s_FullDebugJournalEvent, time) == 52);
static_assert(offsetof(s_FullDebugJournalEvent, date) == 56);
static_assert(offsetof(s_FullDebugJournalEvent, CRC32) == 60);

// ---------------------------------------------------------------------------
// Real-time values

// Value type of a real-time parameter.
enum e_LogDataType : uint8_t
{
    uint8_type = 0,
    int8_type = 1,
    uint16_type = 2,
    int16_type = 3,
    uint32_type = 4,
    uint32HEX_type = 5,
    int32_type = 6,
    float32_type = 7,
};

// Values of the 64 parameters (operation 58).
struct s_UsbRealtimeDataRead
{
    float RealtimeViewData[64];
};
CHECK_RECORD_SIZE(s_UsbRealtimeDataRead, 256);

// Title of one parameter (operation 59).
struct s_UsbTxRtmTitles
{
    int8_t TableNum; // parameter number, 0 to 63
    char Title[32]; // local 8-bit text, zero-padded
};
CHECK_RECORD_SIZE(s_UsbTxRtmTitles, 33);
static_assert(offsetof(s_UsbTxRtmTitles, Title) == 1);

struct s_RTMDataTypes
{
    e_LogDataType USB_DataType[64]; // byte k: value type of parameter k
};
CHECK_RECORD_SIZE(s_RTMDataTypes, 64);

// Value types of the 64 parameters (operation 60).
struct s_UsbTxRtmDataTypesTable
{
    s_RTMDataTypes Data;
};
CHECK_RECORD_SIZE(s_UsbTxRtmDataTypesTable, 64);

#pragma pack(pop)

Q_DECLARE_METATYPE(s_UsbRealtimeDataRead)
Q_DECLARE_METATYPE(s_UsbTxRtmTitles)
Q_DECLARE_METATYPE(s_UsbTxRtmDataTypesTable)

namespace records {

constexpr int kRealtimeParameterCount = 64;
constexpr int kDebugDataSize = int(sizeof(s_DebugJournalEvent::data));

// Number of values of type T a debug entry holds: its dataCount, but never
// more than fit its 46 data bytes.
template <class T>
int debugValueCount(const s_DebugJournalEvent &event)
{
    constexpr int capacity = kDebugDataSize / int(sizeof(T));
    return event.dataCount < capacity ? int(event.dataCount) : capacity;
}

// Value i of type T of a debug entry (little-endian); T{} for an index outside
// debugValueCount.
template <class T>
T debugValue(const s_DebugJournalEvent &event, int i)
{
    static_assert(std::is_trivially_copyable_v<T>);
    T value{};
    if (i >= 0 && i < debugValueCount<T>(event))
        std::memcpy(&value, event.data + std::size_t(i) * sizeof(T), sizeof(T));
    return value;
}

} // namespace records
