#pragma once

#include "sensorprivatesettingswidget.h"

class OutputSettingsWidget;
class QTabWidget;
struct s_EventsOutMode;

// Page of the relay-type devices with one or two outputs (relay modules,
// sirens, sockets, display boards): the control program of each output in
// the output program editor, one tab per output.
class SensorRelaySettingsWidget : public SensorPrivateSettingsWidget
{
    Q_OBJECT
public:
    explicit SensorRelaySettingsWidget(QWidget *parent = nullptr);

    void setOutputNames(const QString &first, const QString &second);
    // A count below 2 removes the second output's tab for good.
    void setOutputCount(int count);
    int outputCount() const;
    // Per output (0 or 1; other numbers change nothing).
    void enableVolumeControl(int output, bool on);
    void enableTemperatureControl(int output);
    void enableHumidityControl(int output);
    void enableCOControl(int output);
    void setReadOnlyMode(bool on);

    OutputSettingsWidget *editor(int output) const;
    QTabWidget *tabs() const { return tabWidget; }

public slots:
    void saveSettings() override;
    void updateUI() override;
    // A preset program the panel sent: it goes to the editor of the tab
    // shown.
    void setTactic(const s_EventsOutMode &tactic);

private:
    QTabWidget *tabWidget;
    OutputSettingsWidget *out1Widget;
    OutputSettingsWidget *out2Widget;
};
