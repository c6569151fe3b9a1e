#pragma once

#include "powerrecords.h"

#include <QDateTime>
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
// Whether a part of the supply reads as disconnected: its disconnected code,
// or a code above its last one. Other codes (0 and codes of other parts
// included) are shown as they come.
inline bool cutOff(int state, int disconnected, int last)
{
    return state == disconnected || state > last;
}
// Battery states: 16 disconnected, 24 the last one.
constexpr int batteryDisconnected = BatteryNotConnectOrReversePolarity;
constexpr int batteryLast = PowerEventMax;
// Mains states: 1 lost, 4 the last one.
constexpr int gridDisconnected = GridVoltageLost;
constexpr int gridLast = GridVoltageGood;
// External supply states: 5 disconnected, 8 the last one.
constexpr int supplyDisconnected = ExtPowerDisconnected;
constexpr int supplyLast = ExtPowerVoltageGood;
// External battery states: 9 disconnected, 13 the last one.
constexpr int extBatteryDisconnected = ExtBattDisconnected;
constexpr int extBatteryLast = ExtBattVoltageGood;

// A per cent value truncated toward zero. The panel's float is not trusted:
// a negative value or NaN reads as 0, a huge one as the largest number.
unsigned truncated(float value);
// The last time synchronisation the panel reports (UTC words) in the panel's
// time zone, a fixed offset from UTC in seconds; invalid when the words make
// no date or time.
QDateTime syncDateTime(u_DateSTM32F4xx date, u_TimeSTM32F4xx time, int tzOffsetSeconds);

// Each part of the supply keeps its own copy of the last record, with the
// values of the part zeroed while the part reads as disconnected.
template <class R>
class Copy
{
public:
    Copy() { std::memset(static_cast<void *>(&m_status), 0, sizeof m_status); }

protected:
    void take(const R &status) { std::memcpy(static_cast<void *>(&m_status), &status, sizeof m_status); }
    R m_status;
};

// The battery of every edition: state, charge level, resistance, current
// and voltage.
template <class R>
class BatteryValues : public Copy<R>
{
public:
    e_Power_event status() const { return this->m_status.BatteryStatus; }
    unsigned chargeLevel() const { return truncated(this->m_status.BattChargeRate); }
    float internalResistance() const { return this->m_status.BattInternalResistance; }
    float current() const { return this->m_status.BatteryCurr; }
    float voltage() const { return this->m_status.BatteryVolt; }

protected:
    // Takes the record; true when the battery reads as disconnected, its
    // state then 16 and its values 0.
    bool takeBattery(const R &status)
    {
        this->take(status);
        R &s = this->m_status;
        if (!cutOff(s.BatteryStatus, batteryDisconnected, batteryLast))
            return false;
        s.BatteryStatus = BatteryNotConnectOrReversePolarity;
        s.BattChargeRate = 0;
        s.BattInternalResistance = 0;
        s.BatteryCurr = 0;
        s.BatteryVolt = 0;
        return true;
    }
};

// The external supply of editions 0 and 2: its state and the voltage of the
// main supply.
template <class R>
class ExternalSupply : public Copy<R>
{
public:
    void setStatus(const R &status)
    {
        this->take(status);
        if (cutOff(this->m_status.PowerStatus, supplyDisconnected, supplyLast)) {
            this->m_status.PowerStatus = ExtPowerDisconnected;
            this->m_status.MainSupplyVolt = 0;
        }
    }
    e_Power_event status() const { return this->m_status.PowerStatus; }
    float voltage() const { return this->m_status.MainSupplyVolt; }
};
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
    // edition): kept whole, handed to each part of the supply, announced.
    void statusReceived(const R &status)
    {
        std::memcpy(static_cast<void *>(&m_status), &status, sizeof m_status);
        takeParts(status);
        emit statusUpdated();
    }

    const R &status() const { return m_status; }
    // The device temperature in degrees Celsius as the panel reported it. The
    // panel's float is passed on unjudged: it may be NaN or out of any
    // plausible range, and callers decide what to show.
    float temperature() const { return m_status.DeviceTemp; }
    // The voltage of the main supply as received, whatever its state.
    float supplyVoltage() const { return m_status.MainSupplyVolt; }
    e_MainPowerSource mainPowerSource() const { return m_status.MainPowerSource; }
    e_ChargerStatus chargerStatus() const { return m_status.ChargerStatus; }
    e_Power_event gridStatus() const { return m_status.GridStatus; }
    QString mainPowerSource_s() const { return powerstatus::sourceDescription(int(m_status.MainPowerSource)); }

protected:
    // Follows the session's protocol, when there are both.
    PowerStatusOf(PanelSession *session, QObject *parent);
    // Hands a new record to the parts of the supply, in member order.
    virtual void takeParts(const R &status) = 0;

private:
    R m_status;
    QPointer<Protocol> m_protocol;
};

extern template class PowerStatusOf<s_SupplyAndChargerIsp0>;
extern template class PowerStatusOf<s_SupplyAndChargerIsp1>;
extern template class PowerStatusOf<s_SupplyAndChargerIsp2>;

// Edition 0 (isp0): battery, mains and external supply.
class PowerStatusIsp0 : public PowerStatusOf<s_SupplyAndChargerIsp0>
{
    Q_OBJECT
public:
    using Record = s_SupplyAndChargerIsp0;

    class BatteryStatus : public powerstatus::BatteryValues<Record>
    {
    public:
        void setStatus(const Record &status) { takeBattery(status); }
    };
    class GridStatus : public powerstatus::Copy<Record>
    {
    public:
        void setStatus(const Record &status);
        e_Power_event status() const { return m_status.GridStatus; }
        float voltage() const { return m_status.GridVoltage; }
    };
    using MainPowerStatus = powerstatus::ExternalSupply<Record>;

    explicit PowerStatusIsp0(PanelSession *session = nullptr, QObject *parent = nullptr)
        : PowerStatusOf(session, parent)
    {
    }

    const BatteryStatus &battery() const { return m_battery; }
    const MainPowerStatus &mainPower() const { return m_mainPower; }
    const GridStatus &gridPower() const { return m_gridPower; }

protected:
    void takeParts(const Record &status) override;

private:
    BatteryStatus m_battery;
    MainPowerStatus m_mainPower;
    GridStatus m_gridPower;
};

// Edition 1 (isp2): two-cell battery, external battery and external supply.
class PowerStatusIsp1 : public PowerStatusOf<s_SupplyAndChargerIsp1>
{
    Q_OBJECT
public:
    using Record = s_SupplyAndChargerIsp1;

    class BatteryStatus : public powerstatus::BatteryValues<Record>
    {
    public:
        // A disconnected battery also reads with no unbalance; the cells keep
        // their values.
        void setStatus(const Record &status);
        float voltUnbalance() const { return m_status.BattVoltUnbalance; }
    };
    class ExtBatteryStatus : public powerstatus::Copy<Record>
    {
    public:
        void setStatus(const Record &status);
        e_Power_event status() const { return m_status.ExtBattStatus; }
        float voltage() const { return m_status.ExtBattVolt; }
    };
    class ExtPowerStatus : public powerstatus::Copy<Record>
    {
    public:
        void setStatus(const Record &status);
        e_Power_event status() const { return m_status.ExtPowerStatus; }
        float voltage() const { return m_status.ExtPowerVolt; }
    };

    explicit PowerStatusIsp1(PanelSession *session = nullptr, QObject *parent = nullptr)
        : PowerStatusOf(session, parent)
    {
    }

    const BatteryStatus &battery() const { return m_battery; }
    const ExtBatteryStatus &extBattery() const { return m_extBattery; }
    const ExtPowerStatus &extPower() const { return m_extPower; }
    // The last time synchronisation in the panel's time zone (tzOffset
    // seconds from UTC); invalid while the record holds no date.
    QDateTime syncDateTime(int tzOffset) const;

protected:
    void takeParts(const Record &status) override;

private:
    BatteryStatus m_battery;
    ExtBatteryStatus m_extBattery;
    ExtPowerStatus m_extPower;
};

// Edition 2 (LTE): two-cell battery and external supply.
class PowerStatusIsp2 : public PowerStatusOf<s_SupplyAndChargerIsp2>
{
    Q_OBJECT
public:
    using Record = s_SupplyAndChargerIsp2;

    class BatteryStatus : public powerstatus::BatteryValues<Record>
    {
    public:
        // A disconnected battery keeps its unbalance and cell values.
        void setStatus(const Record &status) { takeBattery(status); }
        unsigned unbalance() const { return powerstatus::truncated(m_status.BattVoltUnbalance); }
        float highBatteryVoltage() const { return m_status.cell[0].Voltage; }
        float internalHighBatteryResistance() const { return m_status.cell[0].IntRes; }
        float highBatteryChargeRate() const { return m_status.cell[0].ChargeRate; }
        float lowBatteryVoltage() const { return m_status.cell[1].Voltage; }
        float internalLowBatteryResistance() const { return m_status.cell[1].IntRes; }
        float lowBatteryChargeRate() const { return m_status.cell[1].ChargeRate; }
    };
    using MainPowerStatus = powerstatus::ExternalSupply<Record>;

    explicit PowerStatusIsp2(PanelSession *session = nullptr, QObject *parent = nullptr)
        : PowerStatusOf(session, parent)
    {
    }

    const BatteryStatus &battery() const { return m_battery; }
    const MainPowerStatus &mainPower() const { return m_mainPower; }
    // As PowerStatusIsp1::syncDateTime.
    QDateTime syncDateTime(int tzOffset) const;

protected:
    void takeParts(const Record &status) override;

private:
    BatteryStatus m_battery;
    MainPowerStatus m_mainPower;
};
