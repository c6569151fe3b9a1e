#pragma once

#include "basesettingswidget.h"
#include "outputgroupssettings.h"

#include <QPointer>

class OutputGroupsSettings;
class QListWidget;

// The output groups page: the names of the sixteen output groups.
class OutputGroupsSettingsWidget : public BaseSettingsWidget
{
    Q_OBJECT
public:
    static constexpr int groupCount = OutputGroupsSettings::groupCount;

    explicit OutputGroupsSettingsWidget(QWidget *parent = nullptr);

    void setSettings(OutputGroupsSettings *settings);
    OutputGroupsSettings *settings() const;

public slots:
    void settingsUpdated();

private:
    QPointer<OutputGroupsSettings> m_settings;
    QListWidget *lwGroups;
};
