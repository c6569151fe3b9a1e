#pragma once

#include "basesettingswidget.h"

#include <QPointer>

class QCheckBox;
class QComboBox;
class QLabel;
class QMovie;
class QPushButton;
class QRadioButton;
class SourceTimer;
class SpinBoxWithValidator;
class TimerSource;
class WirelessSettings;

// Asks before the channel group changes: every radio device is lost with it.
// Application-modal, deleted when closed; btnClicked tells the answer once:
// Yes 0, No 1, Cancel 2 (also when closed by the frame).
class ChangeChannelGroup : public QWidget
{
    Q_OBJECT
public:
    enum Answer
    {
        Yes = 0,
        No = 1,
        Cancel = 2
    };
    explicit ChangeChannelGroup(QWidget *parent = nullptr);

    QPushButton *pbYes;
    QPushButton *pbNo;
    QPushButton *pbCancel;

signals:
    void btnClicked(int code);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    int m_code = Cancel;
};

// The radio channel page: the channel the radio module works on, the channel
// group, a fixed channel or the best channel of the panel's scan, automatic
// channel change, the sensor-loss detection time and the enrolment time; the
// best-channel scan and the radio noise analysis window. Besides the user's
// saves, the page writes the record again by itself when it asks for the best
// channel of the scan and the panel reports its module on another channel.
// A value the page's lists or spin box cannot offer is shown, marked and kept.
class WirelessSettingsWidget : public BaseSettingsWidget
{
    Q_OBJECT
public:
    explicit WirelessSettingsWidget(QWidget *parent = nullptr);

    void setSettings(WirelessSettings *settings);
    WirelessSettings *settings() const;
    WirelessSettings *getSettings() const { return settings(); }

    bool checkChanges() override;
    void saveChangedSettings() override;
    void cancelChangedSettings() override;

    bool bestChannelAvailable(uint8_t channel) const;
    void updateRadioButtonStatus();
    bool isScanning() const;
    // The confirmation of a group change while it is open.
    ChangeChannelGroup *openConfirmation() const { return m_confirmation; }
    // Seconds of the check-in interval for a sensor-loss text in minutes, and
    // the other way.
    static int intervalSeconds(const QString &minutes);
    static QString lossText(int seconds);

public slots:
    void settingsUpdated();
    void onStatusUpdated();
    void saveSettings();
    void connected();
    void disconnected();
    void onChannelGroupChanged(int index);
    void channelGroupChange(int index);
    void findBestChannel();
    void offBestChannel();
    void launchLoadAnalysis();

private:
    bool canWrite() const;
    void endScanWithoutResult();
    void showBestChannel();

    QPointer<WirelessSettings> m_settings;
    TimerSource *m_timers;
    SourceTimer *m_scanTimer;
    QMovie *m_wait;
    QPointer<ChangeChannelGroup> m_confirmation;
    // A record that asks for the best channel arrived: the next status tells
    // whether the module works on it.
    bool m_bestChannelCheck = false;

public:
    QLabel *lblCurrentChannel;
    QComboBox *cbChannelsGroup;
    QCheckBox *cbAutoSelect;
    QRadioButton *rbBestSelect;
    QLabel *lblBestChannel;
    QLabel *lblBestChannelNumb;
    QPushButton *pbChooseBestChannel;
    QRadioButton *rbManualSelect;
    QComboBox *cbWirelessChannel;
    QComboBox *cbInterval;
    SpinBoxWithValidator *sbConfigTime;
    QPushButton *pbLaunchLoadAnalysis;
    QPushButton *pbSave;
    QPushButton *pbReset;
};
