#pragma once

#include "outputrecords.h"
#include "sensor.h"

#include <QPointer>
#include <QWidget>

#include <vector>

class ContentAwareLineEdit;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class SensorKeychainSettingsWidget;
class SensorPrivateSettingsWidget;
class SensorRelaySettingsWidget;

// The settings dialog of one enrolled radio device, or of the wired loop
// shown as a device: the settings every type has (enable flag, name, LED
// mode, zone type, bell flag) and the page of its type. Nothing is sent
// while the user edits: Save stores everything into the device's settings
// record and writes it whole once (into the viewed file in viewing mode).
class SensorSettingsWidget : public QWidget
{
    Q_OBJECT
public:
    explicit SensorSettingsWidget(QWidget *parent = nullptr);
    ~SensorSettingsWidget() override;

    // Loads a device; called once, right after construction.
    void setSensor(Sensor *device);
    Sensor *sensor() const { return m_sensor; }

    void updateUI();
    void hidePrivateSettings();
    // The page for a device type, or null when the type has none.
    SensorPrivateSettingsWidget *getWidget(int type) const;
    // The page shown, or null.
    SensorPrivateSettingsWidget *page() const { return settingsWidget; }

public slots:
    void saveSettings();
    void onChangeZone(int index);
    void onSensorDataUpdated();
    // A preset control program the panel sent for one of the device's
    // outputs; it goes to the output editor shown.
    void setTactic(unsigned short output, const s_EventsOutMode &tactic);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void setUpRelayPage(int type);
    // The zone type stored when the zone type row is hidden.
    e_ZoneType hiddenZoneType() const;
    bool maySave() const;

    QPointer<Sensor> m_sensor;
    SensorPrivateSettingsWidget *settingsWidget = nullptr;
    std::vector<QString> zoneTypeNames;

    QLabel *lblSensorType;
    QCheckBox *cbEnabled;
    QLabel *lblName;
    ContentAwareLineEdit *leName;
    QLabel *lblLedMode;
    QComboBox *cbLedMode;
    QLabel *lblZoneType;
    QComboBox *cbZoneType;
    QCheckBox *cbBellMode;
    QWidget *extraSettings;
    QPushButton *pbSave;
    QPushButton *pbClose;
    SensorRelaySettingsWidget *relaySettings;
    SensorKeychainSettingsWidget *keychainSettings;
    QList<QPair<QList<int>, SensorPrivateSettingsWidget *>> m_pages;
};
