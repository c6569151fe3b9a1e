#pragma once

#include "basesettingswidget.h"

#include <QPointer>

class BeeperSettings;

// The settings page of the panel's sounder settings. It holds the settings object of the
// current login without owning it.
class BeeperSettingsWidget : public BaseSettingsWidget
{
    Q_OBJECT
public:
    explicit BeeperSettingsWidget(QWidget *parent = nullptr);

    // Binds the page to the object the coordinator made for this login.
    void setSettings(BeeperSettings *settings);
    BeeperSettings *settings() const;

private:
    QPointer<BeeperSettings> m_settings;
};
