#pragma once

// Records of the firmware update operations: the firmware image header the
// panel reports (operation 52) and that firmware builds embed in their image,
// the boot header that heads a stored container sent to the panel (operation
// 191), the update status (operation 195) and the firmware image ids used as
// the index of operations 52 and 191 to 194.

#include "recordbits.h"
#include "settingsrecord.h"

#include <QByteArray>
#include <QMetaType>

#pragma pack(push, 1)

// Format flags of a firmware image.
struct FormatOptions_t
{
    uint8_t all;

    using use32bitAddressBit = records::Flag<0>; // blocks carry 32-bit addresses
    using hasBuildNumberBit = records::Flag<1>; // the build number is meaningful
    using extendedHeaderBit = records::Flag<2>; // set in headers the panel reports
    using dummyBits = records::Bits<3, 5>;

    bool use32bitAddress() const { return use32bitAddressBit::get(all); }
    bool hasBuildNumber() const { return hasBuildNumberBit::get(all); }
    bool extendedHeader() const { return extendedHeaderBit::get(all); }
    uint8_t dummy() const { return uint8_t(dummyBits::get(all)); }

    void setUse32bitAddress(bool on) { all = use32bitAddressBit::set(all, on); }
    void setHasBuildNumber(bool on) { all = hasBuildNumberBit::set(all, on); }
    void setExtendedHeader(bool on) { all = extendedHeaderBit::set(all, on); }
};
CHECK_RECORD_SIZE(FormatOptions_t, 1);
using FormatOptions = FormatOptions_t;

// Header of one firmware image. The texts are 8-bit characters, zero-filled;
// a text that fills its field has no terminator (read them with fieldText).
struct hexHeader_t
{
    char desc[28]; // "XOVA" magic, then the device description
    char date[14]; // build date, e.g. "Mar  9 2024"
    char time[14]; // build time "hh:mm:ss"
    FormatOptions_t options;
    uint8_t dummy;
    uint16_t type; // firmware type code
    uint16_t hwVer; // major in the high byte, minor in the low byte
    uint16_t swVer; // major in the high byte, minor in the low byte
    uint16_t buildNumber;
};
CHECK_RECORD_SIZE(hexHeader_t, 66);
static_assert(offsetof(hexHeader_t, desc) == 0);
static_assert(offsetof(hexHeader_t, date) == 28);
static_assert(offsetof(hexHeader_t, time) == 42);
static_assert(offsetof(hexHeader_t, options) == 56);
static_assert(offsetof(hexHeader_t, dummy) == 57);
static_assert(offsetof(hexHeader_t, type) == 58);
static_assert(offsetof(hexHeader_t, hwVer) == 60);
static_assert(offsetof(hexHeader_t, swVer) == 62);
static_assert(offsetof(hexHeader_t, buildNumber) == 64);
using hex_info = hexHeader_t;

// The full hardware version of the panel.
union u_fullHwVer
{
    uint32_t full;
    struct
    {
        uint8_t izm; // modification
        uint8_t ver;
        uint8_t isp; // hardware edition
        uint8_t dev;
    };
};
CHECK_RECORD_SIZE(u_fullHwVer, 4);
static_assert(offsetof(u_fullHwVer, izm) == 0);
static_assert(offsetof(u_fullHwVer, ver) == 1);
static_assert(offsetof(u_fullHwVer, isp) == 2);
static_assert(offsetof(u_fullHwVer, dev) == 3);

// Header of one firmware image in the panel (operation 52). A header whose
// request failed arrives as 88 zero bytes.
struct s_fw_info
{
    hexHeader_t header;
    uint16_t dummy;
    uint32_t timeStamp; // build time, seconds since 1970
    u_fullHwVer fullHwVer;
    uint32_t reserved[3];
};
CHECK_RECORD_SIZE(s_fw_info, 88);
static_assert(offsetof(s_fw_info, header) == 0);
static_assert(offsetof(s_fw_info, dummy) == 66);
static_assert(offsetof(s_fw_info, timeStamp) == 68);
static_assert(offsetof(s_fw_info, fullHwVer) == 72);
static_assert(offsetof(s_fw_info, reserved) == 76);

// Boot header of a firmware container (24 bytes); it heads the stored
// container the panel receives.
struct Lomvi32BootSectionHeader_t
{
    uint16_t type;
    uint16_t hwver;
    uint16_t fwver;
    FormatOptions_t options;
    uint8_t buildNumber; // low 8 bits of the build number
    uint32_t bootSectionSize; // bytes of all stored blocks
    uint16_t CRCSum; // 16-bit sum of the data bytes of all blocks
    uint16_t CRCSumXor; // 16-bit sum of all stored (scrambled) block bytes
    uint16_t CRCAll; // 16-bit sum of the flat image
    uint32_t timestamp; // build time, seconds since 1970
    uint16_t headerCheckSum; // 16-bit sum of bytes 0 to 21
};
CHECK_RECORD_SIZE(Lomvi32BootSectionHeader_t, 24);
static_assert(offsetof(Lomvi32BootSectionHeader_t, hwver) == 2);
static_assert(offsetof(Lomvi32BootSectionHeader_t, fwver) == 4);
static_assert(offsetof(Lomvi32BootSectionHeader_t, options) == 6);
static_assert(offsetof(Lomvi32BootSectionHeader_t, buildNumber) == 7);
static_assert(offsetof(Lomvi32BootSectionHeader_t, bootSectionSize) == 8);
static_assert(offsetof(Lomvi32BootSectionHeader_t, CRCSum) == 12);
static_assert(offsetof(Lomvi32BootSectionHeader_t, CRCSumXor) == 14);
static_assert(offsetof(Lomvi32BootSectionHeader_t, CRCAll) == 16);
static_assert(offsetof(Lomvi32BootSectionHeader_t, timestamp) == 18);
static_assert(offsetof(Lomvi32BootSectionHeader_t, headerCheckSum) == 22);

enum e_FW_UPDATE_STATUS : uint8_t
{
    FW_UPD_ST_NO_EVENTS = 0,
    FW_UPD_ST_UPDATE_STARTED = 1,
    FW_UPD_ST_UPDATE_IN_PROGRESS = 2,
    FW_UPD_ST_UPDATE_FAIL = 3,
    FW_UPD_ST_UPDATE_COMPLETE = 4,
};

// Progress of a firmware update (operation 195), sent by the panel unasked.
struct s_FW_UPDATE_STATUS
{
    e_FW_UPDATE_STATUS Status;
    uint8_t dummy;
    uint16_t Progress; // percent
    uint16_t DeviceID; // radio device being updated (shown as DeviceID + 1); 255 the panel
    uint16_t dummy2;
};
CHECK_RECORD_SIZE(s_FW_UPDATE_STATUS, 8);
static_assert(offsetof(s_FW_UPDATE_STATUS, Status) == 0);
static_assert(offsetof(s_FW_UPDATE_STATUS, Progress) == 2);
static_assert(offsetof(s_FW_UPDATE_STATUS, DeviceID) == 4);
static_assert(offsetof(s_FW_UPDATE_STATUS, dummy2) == 6);

#pragma pack(pop)

// Firmware image or action named by the index of operations 52 and 191 to 194.
enum e_FwId : uint16_t
{
    WrNewFwInExtMem = 0,
    WrBaseCoordFw = 1,
    WrNewCoordFw = 2,
    WrNewSensorFw = 3,
    UpdToNewFwInExtMem = 4,
    UpdToBaseMainFw = 5,
    UpdToBootloaderNewFw = 6,
    UpdToBaseCoordFw = 7,
    UpdToNewCoordFw = 8,
    UpdToNewSensorFw = 9,
    RHeaderNewFwInExtMem = 10,
    RHeaderBaseCoordFw = 11,
    RHeaderNewCoordFw = 12,
    RHeaderNewSensorFw = 13,
    RHeaderBaseMainFw = 14,
    RHeaderCurrentMainFw = 15,
    RHeaderCurrentBlFw = 16,
    RHeaderCurrentRfDevFw = 17,
    RHeaderNewBootloaderFw = 18,
    WrNewBootloaderFw = 19,
    WrNewWebFw = 20,
    WrFullExtMem = 21,
    UpdNewWeb = 22,
    RHeaderWeb = 23,
    FwIdEnd = 65535,
};

Q_DECLARE_METATYPE(s_fw_info)
Q_DECLARE_METATYPE(s_FW_UPDATE_STATUS)

namespace records {

// `DeviceID` of an update status that concerns the panel itself.
constexpr uint16_t kFwUpdatePanelDeviceId = 255;

// The bytes of a fixed text field up to its first zero byte, or the whole
// field when it has none; never reads past the field.
template <std::size_t N>
QByteArray fieldText(const char (&field)[N])
{
    return QByteArray(field, int(textLength(field, N)));
}

} // namespace records
