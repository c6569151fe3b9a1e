#pragma once

#include "basesettingswidget.h"

#include <QPointer>

class IButtonConfig;

// The settings page of the iButton key reader's indication.
class IButtonConfigWidget : public BaseSettingsWidget
{
    Q_OBJECT
public:
    explicit IButtonConfigWidget(QWidget *parent = nullptr);

    void setSettings(IButtonConfig *settings);
    IButtonConfig *settings() const;

private:
    QPointer<IButtonConfig> m_settings;
};
