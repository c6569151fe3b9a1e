#pragma once

#include "basesettingswidget.h"

#include <QPointer>

class LedsSettings;
class QComboBox;
class QGroupBox;
class QPushButton;

// The settings page of the front-panel LEDs and the global switches of the
// detectors' LEDs. It holds the settings object of the current login without
// owning it.
class LedsSettingsWidget : public BaseSettingsWidget
{
    Q_OBJECT
public:
    explicit LedsSettingsWidget(QWidget *parent = nullptr);

    // Binds the page to the object the coordinator made for this login.
    void setSettings(LedsSettings *settings);
    LedsSettings *settings() const;

    bool checkChanges() override;
    void saveChangedSettings() override;
    void cancelChangedSettings() override;

    // The stored LED value of the list item at `index` of a full list:
    // "Disable" 0, partitions 1 to 8 as 1 to 8, "Out1", "Out2" and "Work" as
    // 9, 10 and 11, partitions 9 to 16 as 12 to 19.
    static int itemValue(int index, int partitionCount);

    QComboBox *ledList(int led) const;

public slots:
    void settingsUpdated();
    void onEnableChanged(bool enable);
    void saveSettings();
    void connected();
    void disconnected();
    void settingsReset();

private:
    void fillComboLists();
    void setAccessibleNames();
    // The value the list of LED `led` shows, or -1 without a selection.
    int shownLedValue(int led) const;

    QPointer<LedsSettings> m_settings;
    QGroupBox *gbFrontLEDs;
    QGroupBox *gbLEDMode;
    QComboBox *cbLedMode[4];
    QComboBox *cbGlobalAlarmSensLedMode;
    QComboBox *cbGlobalFireSensLedMode;
    QComboBox *cbGlobalTechnologySensLedMode;
    QPushButton *pbSave;
    QPushButton *pbReset;
};
