#pragma once

#include "basesettingswidget.h"

#include <QPointer>

class ContentAwareLineEdit;
class ObjectSettings;
class QCheckBox;
class QLabel;
class QPushButton;
class SpinBoxWithValidator;
class WirelessSettings;

// The settings page of the object (the protected site): its name, number,
// delays and arming rules. Besides the object settings it is bound to the
// radio settings, which relay the take delay and carry the work interval
// that limits it while devices save energy. Both objects belong to the
// coordinator. The take delay the session announces (the radio page's
// longer work interval, a confirmed energy saving) is saved at once, and a
// take delay the object raised on its own is told in a box.
class ObjectSettingsWidget : public BaseSettingsWidget
{
    Q_OBJECT
public:
    explicit ObjectSettingsWidget(QWidget *parent = nullptr);

    void setObjectSettings(ObjectSettings *settings);
    void setWirelessSettings(WirelessSettings *settings);
    ObjectSettings *objectSettings() const;
    ObjectSettings *getObjectSettings() const { return objectSettings(); }
    WirelessSettings *wirelessSettings() const;

    bool checkChanges() override;
    void saveChangedSettings() override;
    void cancelChangedSettings() override;
    QStringList changedValues() override;

public slots:
    void updateMinimumTakeDelay(int sec);
    void objectSettingsUpdated();
    void wirelessSettingsUpdated();
    void saveSettings();
    void connected();
    void disconnected();
    void onTakeDelayUpdated(uint16_t value);
    void onResetSettings();

signals:
    // A message for the main window's status bar.
    void statusBarMessage(const QString &text);

private:
    int check(const QString &text);
    void setFlagBoxes();

    QPointer<ObjectSettings> m_objectSettings;
    QPointer<WirelessSettings> m_wirelessSettings;
    // Set while the page saves the object itself.
    bool m_saving = false;
    ContentAwareLineEdit *leName;
    SpinBoxWithValidator *sbNumber;
    SpinBoxWithValidator *sbTakeDelay;
    SpinBoxWithValidator *sbAlarmDelay;
    SpinBoxWithValidator *sbAutoTakeDelay;
    QCheckBox *cbAlarmOnLost;
    QCheckBox *cbTakeWithLost;
    QCheckBox *cbTakeWithAlarm;
    QCheckBox *cbTakeWhenFailed;
    QCheckBox *cbForceTakeWithAlarm;
    QPushButton *pbSave;
    QPushButton *pbReset;
};
