#include "powerstatus.h"

#include "eventtexts.h"
#include "panelsession.h"
#include "protocol.h"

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
    if (m_protocol)
        QObject::disconnect(m_protocol, signal, this, &PowerStatusOf::statusReceived);
    m_protocol = protocol;
    if (protocol)
        QObject::connect(protocol, signal, this, &PowerStatusOf::statusReceived);
}

template class PowerStatusOf<s_SupplyAndChargerIsp0>;
template class PowerStatusOf<s_SupplyAndChargerIsp1>;
template class PowerStatusOf<s_SupplyAndChargerIsp2>;
