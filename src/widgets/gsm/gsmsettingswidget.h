#pragma once

#include "basesettingswidget.h"

#include <QPointer>

class GSMSettings;
class QPushButton;

// The GSM settings page. Its save button is enabled only while the user may
// write and the entries can be saved; blockChanges reports entries that
// cannot be saved, so that the main window keeps the user on the page.
class GSMSettingsWidget : public BaseSettingsWidget
{
    Q_OBJECT
public:
    explicit GSMSettingsWidget(QWidget *parent = nullptr);

    void setSettings(GSMSettings *settings);
    GSMSettings *settings() const;

    // True while the save button is disabled although the user could save:
    // with write access, outside viewing mode. A user who may not write, or a
    // viewed file, is never held on the page.
    bool blockChanges() override;
    void saveChangedSettings() override;

public slots:
    void connected();
    void disconnected();
    // Writes the settings object (to the panel, or to the viewed file).
    void saveSettings();

private:
    static bool mayWrite();

    QPointer<GSMSettings> m_settings;
    QPushButton *pbSave;
};
