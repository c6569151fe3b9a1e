#pragma once

#include "basesettingswidget.h"

#include <QDateTime>
#include <QPointer>

class DateTimeSettings;
class DeviceSettings;
class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;
class SourceTimer;
class TimerSource;

// The date and time page. It is bound to two objects: the panel clock
// (always UTC on the wire) and the device settings, whose time fields (time
// source, NTP server, time zone, network time zone and daylight saving) it
// edits. The panel's clock is shown in the panel's zone and ticks every
// second.
class DateTimeSettingsWidget : public BaseSettingsWidget
{
    Q_OBJECT
public:
    explicit DateTimeSettingsWidget(QWidget *parent = nullptr);

    void setSettings(DateTimeSettings *settings);
    void setDeviceSettings(DeviceSettings *settings);
    DateTimeSettings *settings() const;
    DeviceSettings *deviceSettings() const;
    // The timers of the ticking clock and of the pause between the clock and
    // the device record writes (the system's by default).
    void setTimerSource(TimerSource *timers);

    // The offset in seconds east of UTC of a zone item's text.
    static int zoneOffset(const QString &text);
    // The 25 zone items.
    static QStringList zoneTexts();

    bool checkChanges() override;
    void saveChangedSettings() override;
    void cancelChangedSettings() override;

    QDateTimeEdit *currentTimeEdit() const { return dtCurrentDeviceTime; }
    QDateTimeEdit *manualTimeEdit() const { return dtManualDeviceTime; }
    QComboBox *zoneList() const { return cbTimezone; }

public slots:
    // Shows the panel clock in the panel's local time.
    void settingsUpdated();
    void deviceSettingsUpdated();
    void saveSettings();
    void incTime();
    void connected();
    void disconnected();
    void settingsReset();

private:
    void setAccessibleNames();
    int panelOffset() const;
    // The offset to save: the chosen item's, or the panel's own while the
    // panel's zone has no item and the user has not picked one.
    int chosenOffset() const;

    QPointer<DateTimeSettings> m_settings;
    QPointer<DeviceSettings> m_deviceSettings;
    TimerSource *m_timers;
    SourceTimer *deviceClockTimer = nullptr;
    // The zone item shown for the panel's own offset, or -1 when it has none.
    int m_shownZoneIndex = -1;
    int m_indexWhenUnmatched = -1;

    QDateTimeEdit *dtCurrentDeviceTime;
    QRadioButton *rbUseGSMDateTime;
    QCheckBox *cbUseNetworkTimezone;
    QCheckBox *cbUseNetworkDST;
    QRadioButton *rbUseNTPServer;
    QLineEdit *leNTPServerAddress;
    QRadioButton *rbUseManualDateTime;
    QDateTimeEdit *dtManualDeviceTime;
    QToolButton *pbSetCurrentTime;
    QComboBox *cbTimezone;
    QPushButton *pbSave;
    QPushButton *pbReset;
};
