#pragma once

#include "powerrecords.h"

#include <QObject>
#include <QPointer>

#include <cstring>

class PanelSession;
class Protocol;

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
