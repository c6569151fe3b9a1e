#pragma once

#include "basesettingswidget.h"

#include <QPointer>

class BeeperSettings;
class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QSlider;
class SpinBoxWithValidator;

// The settings page of the panel's sounder: its switch, the alarm sound
// duration, the two volumes and the events it sounds for. It holds the
// settings object of the current login without owning it.
class BeeperSettingsWidget : public BaseSettingsWidget
{
    Q_OBJECT
public:
    explicit BeeperSettingsWidget(QWidget *parent = nullptr);

    // Binds the page to the object the coordinator made for this login.
    void setSettings(BeeperSettings *settings);
    BeeperSettings *settings() const;

    bool checkChanges() override;
    void saveChangedSettings() override;
    void cancelChangedSettings() override;

    // The event bits the page has boxes for.
    static constexpr quint32 boxBits = 0x1BFEu;

public slots:
    void settingsUpdated();
    void saveSettings();
    void enableChanged(bool enabled);
    void connected();
    void disconnected();
    void settingsReset();

private:
    quint32 boxEvents() const;
    void setAccessibleNames();

    QPointer<BeeperSettings> m_settings;
    QWidget *verticalLayoutWidget;
    QCheckBox *cbEnableBeeper;
    QLabel *lblEnableBeeper;
    SpinBoxWithValidator *sbBeepTime;
    QSlider *hsEventVolume;
    QSlider *hsAlarmVolume;
    QGroupBox *gbLinkedEvents;
    // The event boxes by bit (null where a bit has none).
    QCheckBox *m_eventBoxes[13] = {};
    QPushButton *pbSave;
    QPushButton *pbReset;
};
