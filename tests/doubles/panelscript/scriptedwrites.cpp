// How the scripted panel judges a settings record written to it: the checks a
// panel makes before it stores one.

#include "scriptedpanel.h"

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
#include "sensorrecords.h"
#include "userrecords.h"
#include "wirelessrecords.h"

#include <cstddef>

namespace {

// The sizes come from the struct itself, so a changed record changes the checks with it. R must be
// a complete type with a member named end.
template <class R>
ScriptedPanel::RecordLayout layoutOf()
{
    return ScriptedPanel::RecordLayout{int(sizeof(R)), int(offsetof(R, end))};
}

} // namespace

// Ties a write operation to the struct its payload must hold. An operation that is absent from the
// switch yields nullopt, which settingsWriteError takes as nothing to judge.
std::optional<ScriptedPanel::RecordLayout> ScriptedPanel::writtenRecord(e_ID_OPER operation)
{
    switch (operation) {
    case _MenuConfigWriteSensor:
        return layoutOf<s_ExtMemDataSensor>();
    case _MenuConfigWritePartition:
        return layoutOf<s_ExtMemDataPartition>();
    case _MenuConfigWriteOutput:
        return layoutOf<s_ExtMemDataOutput>();
    case _MenuConfigWriteIButton:
        return layoutOf<s_ExtMemDataIButton>();
    case _MenuConfigWriteBeeper:
        return layoutOf<s_ExtMemDataBeeper>();
    case _MenuConfigWriteLeds:
        return layoutOf<s_ExtMemDataLeds>();
    case _MenuConfigWriteObject:
        return layoutOf<s_ExtMemDataObject>();
    case _MenuConfigWriteDevice:
        return layoutOf<s_ExtMemDataDevice>();
    case _MenuConfigWriteWireless:
        return layoutOf<s_ExtMemDataWireless>();
    case _MenuConfigWriteLoop:
        return layoutOf<s_ExtMemDataLoop>();
    case _MenuConfigWriteGSMSettings:
        return layoutOf<s_ExtMemDataGSM>();
    case _MenuConfigWriteUser:
        return layoutOf<s_ExtMemDataUser>();
    case _MenuConfigWriteIButtonIndication:
        return layoutOf<s_ExtMemDataIButtonConfig>();
    case _MenuConfigWriteGSMDirection:
        return layoutOf<s_ExtMemDataGSMDirection>();
    case _MenuConfigWriteEthSettings:
        return layoutOf<s_ExtMemDataEth>();
    case _MenuConfigWriteDebug:
        return layoutOf<s_ExtMemDataDebug>();
    case _MenuConfigWriteOutGroup:
        return layoutOf<s_ExtMemDataOutGroup>();
    default:
        return std::nullopt;
    }
}

// The first failed check decides the answer, so the order matters: a record with both a bad CRC
// and a bad version gets ERR_WRONG_CRC.
e_m_err ScriptedPanel::settingsWriteError(e_ID_OPER operation, quint16 index, const QByteArray &payload,
                                          bool writeAccess)
{
    const std::optional<RecordLayout> layout = writtenRecord(operation);
    // This comes before the access check, so an operation without a record gets OK even when
    // writeAccess is false.
    if (!layout)
        return OK;
    if (!writeAccess)
        return ERR_LOGIN_ACCESS_ERROR;
    // Every read below uses offsets inside the record, so a short payload has to leave here. A
    // longer one passes, and its surplus bytes are ignored.
    if (payload.size() < layout->size)
        return ERR_WRONG_PARAMETER;
    const auto *bytes = reinterpret_cast<const uint8_t *>(payload.constData());
    const std::size_t size = std::size_t(layout->size);
    // The CRC covers the bytes in front of its own field and is stored little-endian.
    if (records::readLe32(bytes + records::crcOffset(size)) != crc32(bytes, records::crcOffset(size)))
        return ERR_WRONG_CRC;
    // Both version bytes must be 1.
    if (bytes[records::versionOffset(size)] != 1 || bytes[records::versionOffset(size) + 1] != 1)
        return ERR_UNSUPPORTED_SETTINGS_VERSION;
    // The end marker is four bytes wide and is tested after the CRC, so a record with a matching
    // CRC can still be refused here.
    if (records::readLe32(bytes + layout->endOffset) != 0)
        return ERR_SETTINGS_END_NOT_ZERO;
    // Partition 0 takes no settings, and this is reported only for a record that is otherwise well
    // formed.
    if (operation == _MenuConfigWritePartition && index == 0)
        return ERR_ZERO_PART_HAVE_NOT_SETT;
    return OK;
}
