/*
 * Shows and stores the flags and two sensitivity levels of a motion and tilt sensor. Both ways of
 * storing, saveSettings and fixNow, build the record in fromInputs; only fixNow sets the fixate
 * request and sends at once. updateUI must run after the sensor is set, since it loads the inputs
 * from the stored record and decides whether the button and the dry reed box are offered.
 */
#include "sensorshiftsettingswidget.h"

#include "coordinatorcore.h"
#include "sensor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QPushButton>

SensorShiftSettingsWidget::SensorShiftSettingsWidget(QWidget *parent)
    : SensorPrivateSettingsWidget(parent)
{
    setObjectName(QStringLiteral("SensorShiftSettingsWidget"));
    auto check = [this](const char *name, const QString &text) {
        auto *box = new QCheckBox(text, this);
        box->setObjectName(QLatin1String(name));
        return box;
    };
    cbEnableAccel = check("cbEnableAccel", tr("Acceleration control"));
    cbAccelSensitivity = new QComboBox(this);
    cbAccelSensitivity->setObjectName(QStringLiteral("cbAccelSensitivity"));
    // The list runs from high to low, so the row number is not the level shown: row 0 is level 8,
    // row 2 is level 6 and row 7 is level 1. Reordering the rows would change the meaning of
    // stored values.
    cbAccelSensitivity->addItems({tr("8 Very high"), QStringLiteral("7"), QStringLiteral("6"), QStringLiteral("5"),
                                  QStringLiteral("4"), QStringLiteral("3"), QStringLiteral("2"), tr("1 Low")});
    cbEnableTilt = check("cbEnableTilt", tr("Tilt control"));
    cbTiltSensitivity = new QComboBox(this);
    cbTiltSensitivity->setObjectName(QStringLiteral("cbTiltSensitivity"));
    // The stored angle setting is a row number too, not degrees: row 2 stands for 10°.
    for (const char *angle : {"3°", "5°", "10°", "15°", "20°", "25°", "30°", "45°"})
        cbTiltSensitivity->addItem(QString::fromUtf8(angle));
    cbEnableFix = check("cbEnableFix", tr("Fix position on arm"));
    pbFixNow = new QPushButton(tr("Fix now"), this);
    pbFixNow->setObjectName(QStringLiteral("pbFixNow"));
    cbEnergySavingMode = check("cbEnergySavingMode", tr("Energy saving mode"));
    cbEnableDryReed = check("cbEnableDryReed", tr("Dry reed control"));
    auto *grid = new QGridLayout(this);
    grid->addWidget(cbEnableAccel, 0, 0);
    grid->addWidget(cbAccelSensitivity, 0, 1);
    grid->addWidget(cbEnableTilt, 1, 0);
    grid->addWidget(cbTiltSensitivity, 1, 1);
    grid->addWidget(cbEnableFix, 2, 0);
    grid->addWidget(pbFixNow, 2, 1);
    grid->addWidget(cbEnergySavingMode, 3, 0, 1, 2);
    grid->addWidget(cbEnableDryReed, 4, 0, 1, 2);
    QWidget *order[] = {cbEnableAccel, cbAccelSensitivity, cbEnableTilt,       cbTiltSensitivity,
                        cbEnableFix,   pbFixNow,           cbEnergySavingMode, cbEnableDryReed};
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    connect(pbFixNow, &QPushButton::clicked, this, &SensorShiftSettingsWidget::fixNow);
    // toggled is emitted only when the state changes, so these connections cover clicks but not a
    // load that leaves a box as it was; updateUI sets the enabled state itself.
    connect(cbEnableAccel, &QCheckBox::toggled, cbAccelSensitivity, &QWidget::setEnabled);
    connect(cbEnableTilt, &QCheckBox::toggled, cbTiltSensitivity, &QWidget::setEnabled);
}

// Stricter than the dialog's own test for Save, which lets a viewed file through.
bool SensorShiftSettingsWidget::mayWrite() const
{
    // Fixing the position is sent at once: it needs a panel and the right
    // to write to it.
    return pCoordinator && !pCoordinator->isViewingMode() && pCoordinator->writeAccess();
}

void SensorShiftSettingsWidget::updateUI()
{
    using S = s_Quella_SHIFT_Settings;
    // This state is as old as the last updateUI, so fixNow tests the sensor and the right to write
    // again.
    pbFixNow->setEnabled(m_sensor && m_sensor->online() && mayWrite());
    // The box is loaded below even when hidden, so for other types fromInputs writes the stored
    // flag back unchanged.
    cbEnableDryReed->setVisible(m_sensor && m_sensor->type() == RFDEV_ROLVEK);
    const S stored = storedSettings().Zozir;
    cbEnableAccel->setChecked(S::EnableAccel::get(stored.flags) != 0);
    cbEnableDryReed->setChecked(S::EnableDryReed::get(stored.flags) != 0);
    cbEnableFix->setChecked(S::EnableFix::get(stored.flags) != 0);
    cbEnableTilt->setChecked(S::EnableTilt::get(stored.flags) != 0);
    cbEnergySavingMode->setChecked(S::EnergySaveMode::get(stored.flags) != 0);
    setIndex(cbAccelSensitivity, int(stored.MaxAccel));
    setIndex(cbTiltSensitivity, int(stored.MaxAngle));
    // Needed when a box was already off before loading: no toggled signal comes then, and its list
    // would stay enabled.
    cbAccelSensitivity->setEnabled(cbEnableAccel->isChecked());
    cbTiltSensitivity->setEnabled(cbEnableTilt->isChecked());
}

// Starts from a copy of the stored record, so fields without an input here keep their values. It
// changes nothing itself; the caller stores the result.
u_RFDevPrivateSettings SensorShiftSettingsWidget::fromInputs(bool energySaving, bool fixate) const
{
    using S = s_Quella_SHIFT_Settings;
    u_RFDevPrivateSettings settings = storedSettings();
    S &shift = settings.Zozir;
    uint8_t flags = shift.flags;
    // Each set takes the byte and returns it with one flag replaced, so the calls must be chained
    // through the same variable.
    flags = S::EnableAccel::set(flags, cbEnableAccel->isChecked());
    flags = S::EnableTilt::set(flags, cbEnableTilt->isChecked());
    flags = S::EnableFix::set(flags, cbEnableFix->isChecked());
    flags = S::EnergySaveMode::set(flags, energySaving);
    flags = S::FixateCurrentState::set(flags, fixate);
    flags = S::EnableDryReed::set(flags, cbEnableDryReed->isChecked());
    shift.flags = flags;
    // The stored value is handed over as the fallback for a list without a selection, so an
    // unlisted value is not overwritten.
    shift.MaxAngle = static_cast<decltype(shift.MaxAngle)>(indexOr(cbTiltSensitivity, int(shift.MaxAngle)));
    shift.MaxAccel = static_cast<decltype(shift.MaxAccel)>(indexOr(cbAccelSensitivity, int(shift.MaxAccel)));
    return settings;
}

void SensorShiftSettingsWidget::saveSettings()
{
    // The question is asked only when the box is ticked, because the second operand is skipped
    // otherwise.
    const bool energySaving = cbEnergySavingMode->isChecked() && energySavingConfirmed();
    // Declined: stored off, and shown off.
    cbEnergySavingMode->setChecked(energySaving);
    // A normal save passes false for the fixate request, so it does not fix the position.
    storeSettings(fromInputs(energySaving, false));
}

// Stores the whole page, not just the request, so other edits made on it go out with the fix.
void SensorShiftSettingsWidget::fixNow()
{
    if (!m_sensor || !mayWrite())
        return;
    storeSettings(fromInputs(cbEnergySavingMode->isChecked(), true));
    // The device clears the one-shot request once it is sent.
    m_sensor->sendToDevice();
}
