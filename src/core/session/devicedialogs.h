#pragma once

#include <QString>

#include <cstdint>

class Sensor;
struct sensors_t;
struct s_Quella_Brova_date;
struct s_SetBrovaCounterValue;
struct s_SetTemvoCounterValue;
union s_ExtMemDataSensor;
enum e_TemvoSensConfig : uint8_t;

// The dialogs a radio device's commands open: the service dialogs (route,
// water-leak sensors, valve service time), the counter dialogs of the
// meter adapter and the valve controller, and the question a device asks
// before it saves energy. The core never opens a dialog
// itself: the widgets layer implements this and the coordinator hands it to
// the panel session, from which devices and their properties take it.
class DeviceDialogs
{
public:
    virtual ~DeviceDialogs() = default;

    // Service dialogs (non-modal, one of each kind at a time).
    virtual void setRetranslatorfordevicewidget(unsigned char deviceId) = 0;
    virtual void setSubscriptionFoltotoBrovaWidget(Sensor &device, sensors_t sensors) = 0;
    virtual void setBrovaValvesServiceTime(Sensor &device, s_Quella_Brova_date date) = 0;

    // Opens the settings dialog of a device (its output programs and
    // page); nothing where the program has none for it.
    virtual void openDeviceSettings(Sensor &device) { (void)device; }

    // Counter dialogs (modal). The caller sends the result unless its first
    // dummy byte is 255 (the dialog was cancelled).
    virtual s_SetBrovaCounterValue setBrovaCountersValues(unsigned char deviceId, const s_ExtMemDataSensor &record,
                                                          s_SetBrovaCounterValue values, double impulsePrice,
                                                          const QString &serial1, const QString &serial2) = 0;
    virtual s_SetTemvoCounterValue setTemvoCountersValues(int deviceType, s_SetTemvoCounterValue values,
                                                          uint32_t LToPulse1, uint32_t LToPulse2,
                                                          uint32_t PulsesToKWh, e_TemvoSensConfig config) = 0;

    // The Yes/No question whether a device may save energy (modal, closed
    // with the other boxes when the panel goes); true for Yes.
    virtual bool confirmEnergySaving(const QString &title, const QString &text) = 0;

    // The OK/Cancel question before a setting changes that costs something
    // (modal); true for OK. Nothing asked answers Cancel.
    virtual bool confirmSettingChange(const QString &title, const QString &text)
    {
        (void)title;
        (void)text;
        return false;
    }
};
