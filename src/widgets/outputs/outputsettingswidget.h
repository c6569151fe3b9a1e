#pragma once

#include "basesettingswidget.h"
#include "outputrecords.h"

class OutputSettingsWidgetControlled;
class OutputSettingsWidgetCO;
class OutputSettingsWidgetEvents;
class OutputSettingsWidgetHumidity;
class OutputSettingsWidgetTemperature;
class OutputRegulationPage;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

// Editor of one output's control program (mode, events, external control,
// regulation). The local output dialog and the relay page of the device
// settings dialog embed it. It edits a copy of the 96-byte program;
// settings() gives the program back with the user's edits. It never writes
// to the panel itself; its only request is the preset request.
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
    // Binds the editor to one of the panel's own outputs (0 or 1).
    void seOutputNumber(quint8 outputNumber);

    // Regulation modes offered besides "Off", "Standard control" and "Ext
    // control"; each adds the lower ones first.
    void enableTemperatureMode();
    void enableHumidityMode();
    void enableCOMode();
    void enableMode(const QString &text);
    // Volume and modulation inputs of every mask editor, and the "Time and
    // volume" group of the regulation pages.
    void enableVolumeControl(bool visible);
    void setReadOnlyMode(bool readOnly);
    bool isReadOnly() const { return m_readOnly; }

    // Asks the panel for a preset's standard-events block for this output.
    void sendPreset(e_OutTacticType tactic);
    s_SetOutTactic lastPresetRequest() const { return currentTactic; }

    QComboBox *modeList() const { return cbMode; }
    QCheckBox *journalBox() const { return cbLogEventsToJournal; }
    QGroupBox *presetGroup() const { return gpPresets; }
    QPushButton *presetButton(int tactic) const;
    OutputSettingsWidgetEvents *eventsPage() const { return m_events; }
    OutputSettingsWidgetControlled *controlledPage() const { return m_controlled; }
    OutputRegulationPage *regulationPage(int mode) const;
    QLabel *hintLine() const { return lblSettingsHint; }

public slots:
    void setTactic(const s_EventsOutMode &tactic);
    void onModeChanged(int mode);

signals:
    // The user picked a preset while the output was not in the standard
    // events mode: the editor switched the mode before asking the panel.
    void saveWidgetSettings();

private:
    void showTactic(unsigned tactic);

    s_OutputModeSett m_settings{};
    quint8 m_sensorId = 255;
    quint8 m_outputNumber = 0;
    s_SetOutTactic currentTactic{};
    bool m_readOnly = false;

    QComboBox *cbMode;
    QCheckBox *cbLogEventsToJournal;
    QGroupBox *gpPresets;
    QList<QPushButton *> m_presetButtons;
    OutputSettingsWidgetEvents *m_events;
    OutputSettingsWidgetTemperature *m_temperature;
    OutputSettingsWidgetControlled *m_controlled;
    OutputSettingsWidgetHumidity *m_humidity;
    OutputSettingsWidgetCO *m_co;
    QLabel *lblSettingsHint;
};
