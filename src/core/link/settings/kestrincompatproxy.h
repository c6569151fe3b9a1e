#pragma once

#include "fwupdaterecords.h"
#include "sensorprivaterecords.h"
#include "zonerecords.h"

#include <QVector>
#include <cstdint>

// Hardware edition of a panel. A configuration file stores it as the number
// "Execution"; any value it holds is kept as it is.
enum KestrinIsp : int
{
    isp0 = 0,
    isp2 = 1,
    LTE = 2,
    isp_none = 3, // edition not set yet
};

// What the program knows about the panel it works with, or about the panel a
// configuration file came from: its edition, modification, versions and
// firmware header, and the capacity limits of the edition. Pages and models
// ask it for limits instead of using fixed numbers.
//
// A plain value: the coordinator holds one and hands it out by const
// reference. It starts at isp_none with every limit zero and is never reset
// to that: a panel or a file sets new values over the old ones.
class KestrinCompatProxy
{
public:
    // isp0 and isp2 take the limits of toISP0(), LTE those of toISP2(); any
    // other value keeps the limits as they are. Then all four values are
    // stored as given.
    void setType(KestrinIsp type, int modification, int firmVer, int softVer);
    void toISP0();
    void toISP2();

    // A connected panel is always handled as edition isp0 (its limits and
    // record layouts), whatever its edition byte says; the other editions
    // come only from configuration files.
    void setFirmwareVersion(unsigned char isp, unsigned char izm, int firmVer, int softVer);
    // Replaces the software version only.
    void setSoftwareVersion(int softVer);
    void set_fw_info(const s_fw_info &info);

    KestrinIsp currentIsp() const { return m_currentIsp; }
    int modification() const { return m_modification; }
    int firmwareVersion() const { return m_firmVersion; }
    // Major version in bits 8 to 15, minor in bits 0 to 7.
    int softVersion() const { return m_softVersion; }
    // The device type of the stored firmware header.
    uint16_t type() const { return fw_info.header.type; }
    const s_fw_info &get_fw_info() const { return fw_info; }

    uint32_t maxOutputs() const { return m_maxOutputs; }
    uint32_t maxPartitions() const { return m_maxPartitions; }
    uint32_t maxDirections() const { return m_maxDirections; }
    uint32_t maxRadioDevices() const { return m_maxRadioDevices; }
    uint32_t maxRadioChannels() const { return m_maxRadioChannels; }
    uint32_t maxKeys() const { return m_maxKeys; }
    uint32_t maxUsers() const { return m_maxUsers; }
    bool outsAvailable() const { return m_maxOutputs != 0; }
    bool GPRSAvailable() const { return m_GPRSAvailable; }
    bool ethernetAvailable() const { return m_ethernetAvailable; }
    bool wifiAvailable() const { return m_wifiAvailable; }

    // Whether a partition in this security state counts as locked: its
    // settings cannot be changed.
    bool isLockedState(e_p_event state) const;

    // The ids of a device set in ascending order: n for every set bit n of
    // bank[0], 64 + n for every set bit n of bank[1].
    static QVector<int> getSensorIds(const sensors_t &sensors);

    // 0, 1, ..., maxPartitions() - 1.
    QVector<int> partitionsList() const;

private:
    void setLimits(uint32_t radioDevices);

    KestrinIsp m_currentIsp = isp_none;
    int m_modification = 0;
    int m_firmVersion = 0;
    int m_softVersion = 0;
    uint32_t m_maxOutputs = 0;
    uint32_t m_maxPartitions = 0;
    uint32_t m_maxDirections = 0;
    uint32_t m_maxRadioDevices = 0;
    uint32_t m_maxRadioChannels = 0;
    uint32_t m_maxKeys = 0;
    uint32_t m_maxUsers = 0;
    bool m_GPRSAvailable = false;
    bool m_ethernetAvailable = false;
    bool m_wifiAvailable = false;
    s_fw_info fw_info{};
};
