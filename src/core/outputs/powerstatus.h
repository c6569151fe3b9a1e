#pragma once

#include "powerrecords.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <cstring>

class PanelSession;
class Protocol;

namespace powerstatus {
// The description of a main power source up to its first full stop; empty
// for a source code outside 0 to 4.
QString sourceDescription(int source);
// A state of one part of the supply as shown: the disconnected code for
// itself and for any code above the part's last one (whose values then
// read as 0).
inline int normalisedState(int state, int disconnected, int last)
{
    return state == disconnected || state > last ? disconnected : state;
}
// Battery states: 16 disconnected, 24 the last one.
constexpr int batteryDisconnected = 16;
constexpr int batteryLast = 24;
// External supply states: 5 disconnected, 8 the last one.
constexpr int supplyDisconnected = 5;
constexpr int supplyLast = 8;
} // namespace powerstatus

// The live power supply status the panel reports by itself (operation 14),
// one object per hardware edition. Only the object of the connected edition
// receives records; until then every value is zero.
//
// Each object takes its records from the protocol of the panel session it is
// made with, or from the protocol given to setProtocol.
class PowerStatus : public QObject
{
    Q_OBJECT
signals:
    // A new record has been taken.
    void statusUpdated();

protected:
    using QObject::QObject;
};

// The last record of one edition and the values read from it.
template <class R>
class PowerStatusOf : public PowerStatus
{
public:
    // Takes the records of this protocol from now on (null: none).
    void setProtocol(Protocol *protocol);

    // A record from the panel (connected to the protocol's signal of the
    // edition).
    void statusReceived(const R &status)
    {
        std::memcpy(static_cast<void *>(&m_status), &status, sizeof m_status);
        emit statusUpdated();
    }

    const R &status() const { return m_status; }
    // The device temperature in degrees Celsius as the panel reported it. The
    // panel's float is passed on unjudged: it may be NaN or out of any
    // plausible range, and callers decide what to show.
    float temperature() const { return m_status.DeviceTemp; }
    float supplyVoltage() const { return m_status.MainSupplyVolt; }
    e_MainPowerSource mainPowerSource() const { return m_status.MainPowerSource; }
    e_ChargerStatus chargerStatus() const { return m_status.ChargerStatus; }
    e_Power_event gridStatus() const { return m_status.GridStatus; }
    QString mainPowerSource_s() const { return powerstatus::sourceDescription(int(m_status.MainPowerSource)); }
    // The battery as shown: a disconnected battery (or an unknown state)
    // reads as disconnected with no values.
    int batteryStatus() const
    {
        return powerstatus::normalisedState(int(m_status.BatteryStatus), powerstatus::batteryDisconnected,
                                            powerstatus::batteryLast);
    }
    bool batteryPresent() const { return batteryStatus() != powerstatus::batteryDisconnected; }
    float batteryChargeLevel() const { return batteryPresent() ? m_status.BattChargeRate : 0.f; }
    float batteryVoltage() const { return batteryPresent() ? m_status.BatteryVolt : 0.f; }
    float batteryCurrent() const { return batteryPresent() ? m_status.BatteryCurr : 0.f; }
    float batteryResistance() const { return batteryPresent() ? m_status.BattInternalResistance : 0.f; }

protected:
    // Follows the session's protocol, when there are both.
    PowerStatusOf(PanelSession *session, QObject *parent);

private:
    R m_status;
    QPointer<Protocol> m_protocol;
};

extern template class PowerStatusOf<s_SupplyAndChargerIsp0>;
extern template class PowerStatusOf<s_SupplyAndChargerIsp1>;
extern template class PowerStatusOf<s_SupplyAndChargerIsp2>;

// Edition 0 (isp0).
class PowerStatusIsp0 : public PowerStatusOf<s_SupplyAndChargerIsp0>
{
    Q_OBJECT
public:
    explicit PowerStatusIsp0(PanelSession *session = nullptr, QObject *parent = nullptr)
        : PowerStatusOf(session, parent)
    {
    }
};

// Edition 1 (isp2).
class PowerStatusIsp1 : public PowerStatusOf<s_SupplyAndChargerIsp1>
{
    Q_OBJECT
public:
    explicit PowerStatusIsp1(PanelSession *session = nullptr, QObject *parent = nullptr)
        : PowerStatusOf(session, parent)
    {
    }
};

// Edition 2 (LTE).
class PowerStatusIsp2 : public PowerStatusOf<s_SupplyAndChargerIsp2>
{
    Q_OBJECT
public:
    explicit PowerStatusIsp2(PanelSession *session = nullptr, QObject *parent = nullptr)
        : PowerStatusOf(session, parent)
    {
    }
};
