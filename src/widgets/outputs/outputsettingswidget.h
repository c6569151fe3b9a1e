#pragma once

#include "basesettingswidget.h"
#include "outputrecords.h"

// Editor of one output's control program (mode, events, external control,
// regulation). The local output dialog and the relay page of the device
// settings dialog embed it. It edits a copy of the 96-byte program;
// settings() gives the program back with the user's edits.
class OutputSettingsWidget : public BaseSettingsWidget
{
    Q_OBJECT
public:
    explicit OutputSettingsWidget(QWidget *parent = nullptr);

    void setSettings(const s_OutputModeSett &settings);
    s_OutputModeSett settings() const;

    // The radio device and output the editor works on; device 255 is the
    // panel itself (output 0).
    void setSensorId(quint8 sensorId, quint8 outputNumber);
    quint8 sensorId() const { return m_sensorId; }
    quint8 outputNumber() const { return m_outputNumber; }

public slots:
    void setTactic(const s_EventsOutMode &tactic);

signals:
    // The user picked a preset while the output was not in the standard
    // events mode: the editor switched the mode before asking the panel.
    void saveWidgetSettings();

private:
    s_OutputModeSett m_settings{};
    quint8 m_sensorId = 255;
    quint8 m_outputNumber = 0;
};
