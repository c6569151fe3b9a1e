#include "outputgroupssettingswidget.h"

#include "coordinatorcore.h"
#include "outputgroupssettings.h"
#include "settingspagelayout.h"

#include <QListWidget>
#include <QVBoxLayout>

OutputGroupsSettingsWidget::OutputGroupsSettingsWidget(QWidget *parent)
    : BaseSettingsWidget(parent)
{
    setObjectName(QStringLiteral("OutputGroupsSettingsWidget"));
    auto *layout = settingspage::makeLayout(this, tr("Output groups"));
    lwGroups = new QListWidget(this);
    lwGroups->setObjectName(QStringLiteral("lwGroups"));
    lwGroups->setSelectionMode(QAbstractItemView::NoSelection);
    layout->insertWidget(1, lwGroups, 1);
    if (pCoordinator)
        connect(pCoordinator, &CoordinatorCore::readyGroupOutputsNames, this,
                &OutputGroupsSettingsWidget::settingsUpdated);
}

void OutputGroupsSettingsWidget::setSettings(OutputGroupsSettings *settings)
{
    m_settings = settings;
    if (settings)
        connect(settings, &OutputGroupsSettings::settingsUpdated, this,
                &OutputGroupsSettingsWidget::settingsUpdated, Qt::UniqueConnection);
    settingsUpdated();
}

void OutputGroupsSettingsWidget::settingsUpdated()
{
    lwGroups->clear();
    if (!m_settings)
        return;
    for (int group = 0; group < groupCount; ++group)
        lwGroups->addItem(tr("Group %1: %2").arg(group + 1).arg(m_settings->getGroupName(group)));
}

OutputGroupsSettings *OutputGroupsSettingsWidget::settings() const
{
    return m_settings;
}
