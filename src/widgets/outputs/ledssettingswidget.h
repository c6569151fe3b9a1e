#pragma once

#include "basesettingswidget.h"

#include <QPointer>

class LedsSettings;

// The settings page of the front-panel LED settings. It holds the settings object of the
// current login without owning it.
class LedsSettingsWidget : public BaseSettingsWidget
{
    Q_OBJECT
public:
    explicit LedsSettingsWidget(QWidget *parent = nullptr);

    // Binds the page to the object the coordinator made for this login.
    void setSettings(LedsSettings *settings);
    LedsSettings *settings() const;

private:
    QPointer<LedsSettings> m_settings;
};
