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
class SourceTimer;
class TimerSource;

// The settings dialog of one enrolled radio device, or of the wired loop
// shown as a device: the settings every type has (enable flag, name, LED
// mode, zone type, bell flag) and the page of its type. Nothing is sent
// while the user edits: Save stores everything into the device's settings
// record and writes it whole once (into the viewed file in viewing mode).
//
// Save needs the panel: without a link it says so and changes nothing. A
// radio device's record is confirmed by the panel, which sends it back; until
// then the dialog stays open with its inputs locked. When the link goes
// before that, or the panel stays silent for confirmTimeoutMs, the user is
// told that the settings may not have been written (the dialog stays open
// after a silence, to save again).
class SensorSettingsWidget : public QWidget
{
    Q_OBJECT
public:
    static constexpr int confirmTimeoutMs = 5000;

    explicit SensorSettingsWidget(QWidget *parent = nullptr);
    ~SensorSettingsWidget() override;

    // The clock of the wait for the panel's confirmation; null: the
    // coordinator's.
    void setTimerSource(TimerSource *timers);
    // Save was sent and the panel has not sent the record back yet.
    bool isAwaitingConfirmation() const { return m_awaiting; }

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
    // Locks the inputs while the panel's confirmation is awaited.
    void awaitConfirmation(bool on);
    void onConfirmationMissing();
    void onLinkLost();

    QPointer<Sensor> m_sensor;
    TimerSource *m_timers = nullptr;
    SourceTimer *m_confirmTimer = nullptr;
    bool m_awaiting = false;
    // The device as named when its record was sent (it may go before the
    // panel answers).
    QString m_savedName;
    QMetaObject::Connection m_linkLost;
    QLabel *lblSaving;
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
