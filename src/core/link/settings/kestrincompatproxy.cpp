/*
 * Keeps a panel's edition, versions and firmware header, and derives the capacity limits from the
 * edition. setFirmwareVersion goes through setType, which picks toISP0 or toISP2, and both end in
 * setLimits, the one place that changes the limits. The firmware header is stored on its own by
 * set_fw_info and affects no limit.
 */
#include "kestrincompatproxy.h"

namespace {

// Limits every edition shares; only the number of radio devices differs.
constexpr uint32_t kOutputs = 2;
constexpr uint32_t kPartitions = 17;
constexpr uint32_t kDirections = 10;
constexpr uint32_t kRadioChannels = 10;
constexpr uint32_t kKeys = 64;
constexpr uint32_t kUsers = 64;
constexpr uint32_t kRadioDevicesIsp0 = 100;
constexpr uint32_t kRadioDevicesLte = 50;

} // namespace

void KestrinCompatProxy::setLimits(uint32_t radioDevices)
{
    m_maxOutputs = kOutputs;
    m_maxPartitions = kPartitions;
    m_maxDirections = kDirections;
    m_maxRadioDevices = radioDevices;
    m_maxRadioChannels = kRadioChannels;
    m_maxKeys = kKeys;
    m_maxUsers = kUsers;
    m_GPRSAvailable = true;
    m_ethernetAvailable = true;
    m_wifiAvailable = true;
}

// Called directly, this changes the limits but leaves m_currentIsp as it was.
void KestrinCompatProxy::toISP0()
{
    setLimits(kRadioDevicesIsp0);
}

void KestrinCompatProxy::toISP2()
{
    setLimits(kRadioDevicesLte);
}

void KestrinCompatProxy::setType(KestrinIsp type, int modification, int firmVer, int softVer)
{
    switch (type) {
    case isp0:
    case isp2:
        toISP0();
        break;
    case LTE:
        toISP2();
        break;
    // isp_none or an unknown number keeps the earlier limits, yet is still stored below as the
    // edition.
    default:
        break;
    }
    m_currentIsp = type;
    m_modification = modification;
    m_firmVersion = firmVer;
    m_softVersion = softVer;
}

void KestrinCompatProxy::setFirmwareVersion(unsigned char isp, unsigned char izm, int firmVer, int softVer)
{
    Q_UNUSED(isp);
    setType(isp0, izm, firmVer, softVer);
}

void KestrinCompatProxy::setSoftwareVersion(int softVer)
{
    m_softVersion = softVer;
}

void KestrinCompatProxy::set_fw_info(const s_fw_info &info)
{
    fw_info = info;
}

bool KestrinCompatProxy::isLockedState(e_p_event state) const
{
    // A state not listed here, even a code outside the enum, counts as not locked.
    switch (state) {
    case P_EVENT_NOT_TAKE:
    case P_EVENT_TAKEON:
    case P_EVENT_ALARM:
    case P_EVENT_FIRE:
    case P_EVENT_FIRE2:
        return true;
    default:
        return false;
    }
}

QVector<int> KestrinCompatProxy::getSensorIds(const sensors_t &sensors)
{
    QVector<int> ids;
    // Bit 3 of bank 1 gives 1 * 64 + 3 = 67. The 1 is widened to 64 bits because shifting a plain
    // int that far would be undefined.
    for (int bank = 0; bank < 2; ++bank)
        for (int bit = 0; bit < 64; ++bit)
            if (sensors.bank[bank] & (uint64_t(1) << bit))
                ids.append(bank * 64 + bit);
    return ids;
}

QVector<int> KestrinCompatProxy::partitionsList() const
{
    QVector<int> list;
    // With 17 partitions the list runs from 0 to 16; before any limits are set it is empty.
    list.reserve(int(m_maxPartitions));
    for (uint32_t i = 0; i < m_maxPartitions; ++i)
        list.append(int(i));
    return list;
}
