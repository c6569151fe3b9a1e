/*
 * Edits two detection zones, each a switch with a sensitivity level, plus a power-saving and a
 * test switch. The toggled handlers keep a zone on while the user edits and enable each level box
 * together with its zone. Levels are stored from 1 but box indexes start at 0, so loading
 * subtracts one and saving adds it. Loading can also write: updateUI saves at once when it finds
 * both zones off in the record.
 */
#include "sensorlumoxsettingswidget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>

SensorLumoxSettingsWidget::SensorLumoxSettingsWidget(QWidget *parent)
    : SensorPrivateSettingsWidget(parent)
{
    setObjectName(QStringLiteral("SensorLumoxSettingsWidget"));
    const QStringList levels = {tr("Max"), tr("High"), tr("Low"), tr("Min")};
    cbNearZone = new QCheckBox(tr("Near zone"), this);
    cbNearZone->setObjectName(QStringLiteral("cbNearZone"));
    cbNearSensitivity = new QComboBox(this);
    cbNearSensitivity->setObjectName(QStringLiteral("cbNearSensitivity"));
    cbNearSensitivity->addItems(levels);
    // Matches the unchecked zone box; toggled fires only on a change, so no handler would set this
    // at the start.
    cbNearSensitivity->setEnabled(false);
    cbFarZone = new QCheckBox(tr("Far zone"), this);
    cbFarZone->setObjectName(QStringLiteral("cbFarZone"));
    cbFarSensitivity = new QComboBox(this);
    cbFarSensitivity->setObjectName(QStringLiteral("cbFarSensitivity"));
    cbFarSensitivity->addItems(levels);
    cbFarSensitivity->setEnabled(false);
    cbPowersave = new QCheckBox(tr("Powersave mode"), this);
    cbPowersave->setObjectName(QStringLiteral("cbPowersave"));
    cbTest = new QCheckBox(tr("Test mode"), this);
    cbTest->setObjectName(QStringLiteral("cbTest"));
    auto *grid = new QGridLayout(this);
    grid->addWidget(cbNearZone, 0, 0);
    grid->addWidget(cbNearSensitivity, 0, 1);
    grid->addWidget(cbFarZone, 1, 0);
    grid->addWidget(cbFarSensitivity, 1, 1);
    grid->addWidget(cbPowersave, 2, 0, 1, 2);
    grid->addWidget(cbTest, 3, 0, 1, 2);
    grid->setRowStretch(4, 1);

    // One zone always stays on.
    connect(cbNearZone, &QCheckBox::toggled, this, [this](bool on) {
        cbNearSensitivity->setEnabled(on);
        // Each handler only ever switches the other zone on, so the two cannot trigger each other
        // endlessly.
        if (!on)
            cbFarZone->setChecked(true);
    });
    connect(cbFarZone, &QCheckBox::toggled, this, [this](bool on) {
        cbFarSensitivity->setEnabled(on);
        if (!on)
            cbNearZone->setChecked(true);
    });
}

void SensorLumoxSettingsWidget::updateUI()
{
    const s_Quella_Lumox_Settings stored = storedSettings().LUMOX;
    cbNearZone->setChecked(stored.NEAR_ZONE_ENABLE != 0);
    // Levels 1 to 4 select "Max" to "Min". A stored 0 becomes index -1 and leaves the box blank.
    setIndex(cbNearSensitivity, int(stored.LEVEL_NEAR_ZONE) - 1);
    cbFarZone->setChecked(stored.FAR_ZONE_ENABLE != 0);
    setIndex(cbFarSensitivity, int(stored.LEVEL_FAR_ZONE) - 1);
    cbTest->setChecked(stored.TEST_IK != 0);
    cbPowersave->setChecked(s_Quella_Lumox_Settings::EnergySaveMode::get(stored.flags) != 0);
    if (stored.NEAR_ZONE_ENABLE == 0 && stored.FAR_ZONE_ENABLE == 0) {
        // A detector with both zones off watches its near zone.
        cbNearZone->setChecked(true);
        // Has to follow the loading of every input above, because saveSettings writes them all,
        // not just the zone switches.
        saveSettings();
    }
}

void SensorLumoxSettingsWidget::saveSettings()
{
    u_RFDevPrivateSettings settings = storedSettings();
    s_Quella_Lumox_Settings &lumox = settings.LUMOX;
    lumox.TEST_IK = cbTest->isChecked() ? 1 : 0;
    lumox.FAR_ZONE_ENABLE = cbFarZone->isChecked() ? 1 : 0;
    lumox.NEAR_ZONE_ENABLE = cbNearZone->isChecked() ? 1 : 0;
    // "Low" is index 2 and is stored as 3. For a blank box with a stored 0, indexOr returns -1 and
    // adding one restores the 0.
    lumox.LEVEL_FAR_ZONE = static_cast<decltype(lumox.LEVEL_FAR_ZONE)>(
        indexOr(cbFarSensitivity, int(lumox.LEVEL_FAR_ZONE) - 1) + 1);
    lumox.LEVEL_NEAR_ZONE = static_cast<decltype(lumox.LEVEL_NEAR_ZONE)>(
        indexOr(cbNearSensitivity, int(lumox.LEVEL_NEAR_ZONE) - 1) + 1);
    lumox.flags = s_Quella_Lumox_Settings::EnergySaveMode::set(lumox.flags, cbPowersave->isChecked());
    storeSettings(settings);
}
