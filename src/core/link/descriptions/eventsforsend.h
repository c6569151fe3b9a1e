#pragma once

// Which panel events may be chosen for sending in an event delivery direction
// at all, whatever the direction's channels. One list per event group, indexed
// by the event's value and exactly as long as its enumeration's count. Fixed
// data, constant from the start.

#include "journalrecords.h"
#include "powerrecords.h"
#include "zonerecords.h"

#include <QtGlobal>
#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>

// One entry of an event list.
enum e_EventSendType : uint8_t
{
    EventNOTSend = 0,
    EventForSend = 1,
};

namespace descriptions {

// A list of N entries where exactly the given events are for sending.
template <std::size_t N>
constexpr std::array<e_EventSendType, N> eventsForSend(std::initializer_list<int> events)
{
    std::array<e_EventSendType, N> list{};
    for (int event : events)
        list[std::size_t(event)] = EventForSend;
    return list;
}

} // namespace descriptions

// Device (zone) events, by e_z_event.
inline constexpr std::array<e_EventSendType, Z_EVENT_NUM> Z_eventsForSend =
    descriptions::eventsForSend<Z_EVENT_NUM>({
        Z_EVENT_READY, Z_EVENT_LOOP_SHORT_CIRCUIT, Z_EVENT_LOOP_BREAK_CIRCUIT, Z_EVENT_LOOP_NORM,
        Z_EVENT_CASE_OPEN, Z_EVENT_CASE_CLOSE, Z_EVENT_LOST, Z_EVENT_RETURN, Z_EVENT_BAT_NORM,
        Z_EVENT_BAT_LOW, Z_EVENT_RESERVE_BAT_NORM, Z_EVENT_RESERVE_BAT_LOW, Z_EVENT_SENS_ERROR,
        Z_EVENT_PING, Z_EVENT_TEMVO2_SH_FAIL, Z_EVENT_RESET_SENSOR, Z_EVENT_TEMPERATURE,
        Z_EVENT_HUMIDITY, Z_EVENT_CO, Z_EVENT_BELL, Z_EVENT_VALVE_OPEN, Z_EVENT_VALVE_CLOSED,
        Z_EVENT_VALVE_OPEN_BREAK, Z_EVENT_VALVE_CLOSE_BREAK, Z_EVENT_VALVE_OPEN_JAMMED,
        Z_EVENT_VALVE_CLOSE_JAMMED, Z_EVENT_FOLTO_SH_FAIL, Z_EVENT_LEAKAGE_SWITCHING,
    });

// Partition and output events, by e_p_event.
inline constexpr std::array<e_EventSendType, P_EVENT_NUM> P_eventsForSend =
    descriptions::eventsForSend<P_EVENT_NUM>({
        P_EVENT_NOT_TAKE, P_EVENT_TAKEOFF, P_EVENT_FORCE_TAKEON, P_EVENT_TAKEON,
        P_EVENT_ENTRY_ALARM, P_EVENT_ALARM, P_EVENT_FIRE_NONE, P_EVENT_FIRE, P_EVENT_FIRE2,
        P_EVENT_QUIET_ALARM, P_EVENT_MARK, P_EVENT_WATER_LEAKAGE,
    });

// System events, by e_SysEventID.
inline constexpr std::array<e_EventSendType, SYS_EVENT_MAX> sysEventsForSend =
    descriptions::eventsForSend<SYS_EVENT_MAX>({
        SYS_EVENT_ADD_SENSOR, SYS_EVENT_DEL_SENSOR, SYS_EVENT_ADD_KEY, SYS_EVENT_UPD_KEY,
        SYS_EVENT_DEL_KEY, SYS_EVENT_ADD_USER, SYS_EVENT_DEL_USER, SYS_EVENT_CHANGE_DIRECTION,
        SYS_EVENT_CASE_OPEN, SYS_EVENT_CASE_CLOSE, SYS_EVENT_DEVICE_WAS_REBOOTED,
        SYS_EVENT_BALANCE_BELOW,
    });

// Output events, by e_OutEventType: all of them.
inline constexpr std::array<e_EventSendType, oetMax> outputsEventsForSend =
    descriptions::eventsForSend<oetMax>({
        oetOutEnDisExtCtrl, oetOutMaskEvent, oetOutTempCtrl, oetFaultEvent, oetOutHumidityCtrl,
        oetOutCoCtrl,
    });

// Power events, by e_Power_event, of edition isp0 (edition value 0): the mains
// and the battery.
inline constexpr std::array<e_EventSendType, PowerEventMax> powerEventsForSend_isp0 =
    descriptions::eventsForSend<PowerEventMax>({
        GridVoltageLost, GridVoltageLow, GridVoltageHighThen245, GridVoltageGood,
        BatteryDischarged, BatteryBattResHigh, BatteryNotConnectOrReversePolarity, BatteryGood,
        BatteryCharged, BatteryCharging,
    });

// Power events of edition isp2 (edition value 1): the external supply, the
// external battery and the battery.
inline constexpr std::array<e_EventSendType, PowerEventMax> powerEventsForSend_isp1 =
    descriptions::eventsForSend<PowerEventMax>({
        ExtPowerDisconnected, ExtPowerVoltageLow, ExtPowerVoltageHigh, ExtPowerVoltageGood,
        ExtBattDisconnected, ExtBattDischarged, ExtBattVoltageLow, ExtBattVoltageHigh,
        ExtBattVoltageGood, BatteryDischarged, BatteryBattResHigh,
        BatteryNotConnectOrReversePolarity, BatteryGood, BatteryCharged, BatteryCharging,
    });

// Power events of edition LTE (edition value 2): mains lost and good, and the
// battery.
inline constexpr std::array<e_EventSendType, PowerEventMax> powerEventsForSend_isp2 =
    descriptions::eventsForSend<PowerEventMax>({
        GridVoltageLost, GridVoltageGood, BatteryDischarged, BatteryBattResHigh,
        BatteryNotConnectOrReversePolarity, BatteryGood, BatteryCharged, BatteryCharging,
    });

namespace descriptions {

// Whether an event may be sent at all. Any value, including one the panel
// should never send, is safe to ask about: a value beyond its list is not for
// sending.
bool zEventForSend(qint64 event);
bool pEventForSend(qint64 event);
bool sysEventForSend(qint64 event);
bool outputEventForSend(qint64 event);

// Power events by the panel's edition value (isp0 0, isp2 1, LTE 2): the list
// whose suffix digit is that value. For any other edition every power event
// (0 to 23) counts as for sending.
bool powerEventForSend(int edition, qint64 event);

} // namespace descriptions
