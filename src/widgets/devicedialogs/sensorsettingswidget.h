#pragma once

#include "outputrecords.h"
#include "sensor.h"

#include <QPointer>
#include <QWidget>



// The settings dialog of one enrolled radio device, or of the wired loop
// shown as a device: the settings every type has and the page of its type.
// It edits the device's settings record and writes it whole on Save.
class SensorSettingsWidget : public QWidget
{
    Q_OBJECT
public:
    explicit SensorSettingsWidget(QWidget *parent = nullptr);

    void setSensor(Sensor *device);
    Sensor *sensor() const { return m_sensor; }

public slots:
    // A preset control program the panel sent for one of the device's
    // outputs.
    void setTactic(unsigned short output, const s_EventsOutMode &tactic);

private:
    QPointer<Sensor> m_sensor;
};
