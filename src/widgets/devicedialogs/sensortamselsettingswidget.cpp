/*
 * Builds a labelled list of four sensitivities; since updateUI() and saveSettings() are empty
 * overrides, the box opens at maximum sensitivity and a choice lives only as long as the widget.
 */
#include "sensortamselsettingswidget.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>

SensorTamselSettingsWidget::SensorTamselSettingsWidget(QWidget *parent)
    : SensorPrivateSettingsWidget(parent)
{
    setObjectName(QStringLiteral("SensorTamselSettingsWidget"));
    cbSensitivity = new QComboBox(this);
    cbSensitivity->setObjectName(QStringLiteral("cbSensitivity"));
    cbSensitivity->addItems({tr("Maximum sensitivity"), tr("High sensitivity"), tr("Low sensitivity"),
                             tr("Minimum sensitivity")});
    cbSensitivity->setCurrentIndex(0);
    auto *form = new QFormLayout(this);
    form->setContentsMargins(0, 0, 0, 0);
    auto *label = new QLabel(tr("Sensitivity"), this);
    label->setObjectName(QStringLiteral("lbSensitivity"));
    form->addRow(label, cbSensitivity);
}
