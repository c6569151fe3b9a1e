/*
 * Turns the supply records of the panel into values that can be shown. statusReceived stores the
 * raw record, takeParts gives it to the parts, each of which blanks its own values when its state
 * reads as disconnected, and then statusUpdated is emitted. The raw record is not blanked, so
 * status() and a part can differ in the same field. The free functions convert source texts,
 * percentages and synchronisation times.
 */
#include "powerstatus.h"

#include "datetime.h"
#include "eventtexts.h"
#include "panelsession.h"
#include "protocol.h"

#include <cmath>
#include <limits>

namespace {

// The protocol's signal of each edition's record.
constexpr auto signalOf(const s_SupplyAndChargerIsp0 *) { return &Protocol::supplyStatusIsp0; }
constexpr auto signalOf(const s_SupplyAndChargerIsp1 *) { return &Protocol::supplyStatusIsp1; }
constexpr auto signalOf(const s_SupplyAndChargerIsp2 *) { return &Protocol::supplyStatusIsp2; }

} // namespace

QString powerstatus::sourceDescription(int source)
{
    const e_MainPowerSource_comment_t &t = e_MainPowerSource_comment;
    const QString texts[] = {t.MainPS_DetectFail, t.MainPS_IntBattery, t.MainPS_ExtBattery, t.MainPS_ExtPowerSupply,
                             t.MainPS_USBPower};
    if (source < 0 || source > 4)
        return QString();
    return texts[source].split(QLatin1Char('.')).first();
}

unsigned powerstatus::truncated(float value)
{
    // Written as a negated comparison because NaN fails every ordering test and so lands here too;
    // 87.9 goes on and ends as 87.
    if (!(value > 0))
        return 0;
    // As a float the largest 32-bit number rounds up to 4294967296, so >= also stops that value,
    // which the cast below could not hold.
    if (value >= float(std::numeric_limits<unsigned>::max()))
        return std::numeric_limits<unsigned>::max();
    return unsigned(value);
}

QDateTime powerstatus::syncDateTime(u_DateSTM32F4xx date, u_TimeSTM32F4xx time, int tzOffsetSeconds)
{
    const QDateTime utc = records::decodeDateTimeUtc(date, time);
    // With an offset of 3600, 23:30 UTC becomes 00:30 on the next day.
    return utc.isValid() ? utc.toOffsetFromUtc(tzOffsetSeconds) : QDateTime();
}

template <class R>
PowerStatusOf<R>::PowerStatusOf(PanelSession *session, QObject *parent) : PowerStatus(parent)
{
    std::memset(static_cast<void *>(&m_status), 0, sizeof m_status);
    setProtocol(session ? session->protocol() : nullptr);
}

template <class R>
void PowerStatusOf<R>::setProtocol(Protocol *protocol)
{
    constexpr auto signal = signalOf(static_cast<const R *>(nullptr));
    // The old link is cut first, so giving the same protocol twice does not deliver each record
    // twice. The QPointer is null if the old protocol is already gone.
    if (m_protocol)
        QObject::disconnect(m_protocol, signal, this, &PowerStatusOf::statusReceived);
    m_protocol = protocol;
    if (protocol)
        QObject::connect(protocol, signal, this, &PowerStatusOf::statusReceived);
}

// The member templates are defined here and the header declares these instances extern, so a
// further edition needs a line here and a signalOf overload.
template class PowerStatusOf<s_SupplyAndChargerIsp0>;
template class PowerStatusOf<s_SupplyAndChargerIsp1>;
template class PowerStatusOf<s_SupplyAndChargerIsp2>;

void PowerStatusIsp0::GridStatus::setStatus(const Record &status)
{
    take(status);
    // Code 7 lies above the last mains code 4, so it becomes state 1 with 0 volts; code 0 stays,
    // with its voltage.
    if (powerstatus::cutOff(m_status.GridStatus, powerstatus::gridDisconnected, powerstatus::gridLast)) {
        m_status.GridStatus = GridVoltageLost;
        m_status.GridVoltage = 0;
    }
}

void PowerStatusIsp0::takeParts(const Record &status)
{
    m_battery.setStatus(status);
    m_mainPower.setStatus(status);
    m_gridPower.setStatus(status);
}

void PowerStatusIsp1::BatteryStatus::setStatus(const Record &status)
{
    if (takeBattery(status))
        m_status.BattVoltUnbalance = 0;
}

void PowerStatusIsp1::ExtBatteryStatus::setStatus(const Record &status)
{
    take(status);
    // Code 14 becomes 9 with 0 volts, while 4, a mains code, is left as it came.
    if (powerstatus::cutOff(m_status.ExtBattStatus, powerstatus::extBatteryDisconnected,
                            powerstatus::extBatteryLast)) {
        m_status.ExtBattStatus = ExtBattDisconnected;
        m_status.ExtBattVolt = 0;
    }
}

void PowerStatusIsp1::ExtPowerStatus::setStatus(const Record &status)
{
    take(status);
    if (powerstatus::cutOff(m_status.ExtPowerStatus, powerstatus::supplyDisconnected, powerstatus::supplyLast)) {
        m_status.ExtPowerStatus = ExtPowerDisconnected;
        m_status.ExtPowerVolt = 0;
    }
}

void PowerStatusIsp1::takeParts(const Record &status)
{
    m_battery.setStatus(status);
    m_extBattery.setStatus(status);
    m_extPower.setStatus(status);
}

QDateTime PowerStatusIsp1::syncDateTime(int tzOffset) const
{
    return powerstatus::syncDateTime(status().dateLastTimeSyncUTC, status().timeLastTimeSyncUTC, tzOffset);
}

void PowerStatusIsp2::takeParts(const Record &status)
{
    m_battery.setStatus(status);
    m_mainPower.setStatus(status);
}

QDateTime PowerStatusIsp2::syncDateTime(int tzOffset) const
{
    return powerstatus::syncDateTime(status().dateLastTimeSyncUTC, status().timeLastTimeSyncUTC, tzOffset);
}
