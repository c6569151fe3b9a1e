/*
 * Shows live temperature, humidity and CO next to editable reference values, event thresholds and
 * hystereses. The record holds hundredths: loading divides by 100, and saving converts back
 * through the base class's hundredths. Five check boxes switch events on and, through
 * onEnDisChanged, enable the matching spin boxes. A status update refreshes just the read-only
 * live fields, so edits not yet saved stay as typed. Moving the mouse over a child that carries a
 * hint shows its text at the bottom of the page.
 */
#include "sensorruvansettingswidget.h"

#include "hinttables.h"
#include "sensor.h"
#include "settingspagelayout.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>

namespace {

// Dynamic property from which mouseMoveEvent reads the help text of the child under the pointer.
const char *const hintProperty = "Hint";

// The box rounds to one decimal and clamps to its range, and saving writes what the box holds. A
// stored 2347 is shown as 23.5 and saved as 2350; a stored hysteresis of 0 in a box starting at 1
// is shown as 1.0 and saved as 100.
QDoubleSpinBox *ruvanBox(QWidget *parent, const char *name, double from, double to, double step)
{
    auto *box = new QDoubleSpinBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setDecimals(1);
    box->setRange(from, to);
    box->setSingleStep(step);
    return box;
}

// A live value in hundredths as text with one decimal and a decimal comma.
QString liveText(int16_t value)
{
    // QString::number ignores the locale and writes a point, so the replacement gives a comma on
    // any system: 2347 becomes "23,5" and -50 becomes "-0,5".
    return QString::number(value / 100.0, 'f', 1).replace(QLatin1Char('.'), QLatin1Char(','));
}

} // namespace

SensorRuvanSettingsWidget::SensorRuvanSettingsWidget(QWidget *parent)
    : SensorPrivateSettingsWidget(parent)
{
    setObjectName(QStringLiteral("SensorRuvanSettingsWidget"));
    // Without tracking, Qt sends move events only while a button is held, and the help text would
    // not follow the pointer.
    setMouseTracking(true);
    const auto &refs = s_Quella_Ruvan_DevSettNames_comment;
    const auto &desc = s_Quella_Ruvan_SettingsDescription_comment;
    const auto &live = s_RuvanOutData_comment;

    auto readOnly = [this](const char *name) {
        auto *edit = new QLineEdit(this);
        edit->setObjectName(QLatin1String(name));
        edit->setReadOnly(true);
        return edit;
    };
    auto check = [this](const char *name, const QString &text) {
        auto *box = new QCheckBox(text, this);
        box->setObjectName(QLatin1String(name));
        // onEnDisChanged touches the spin boxes of every event, and some of them are created after
        // this connection. No check box may change state until the constructor has made them all.
        connect(box, &QCheckBox::stateChanged, this, &SensorRuvanSettingsWidget::onEnDisChanged);
        return box;
    };
    leTemperature = readOnly("leTemperature");
    leHumidity = readOnly("leHumidity");
    leCO = readOnly("leCO");
    dsbSupportingTemp = ruvanBox(this, "dsbSupportingTemp", -10, 55, 0.1);
    dsbSupportingHumidity = ruvanBox(this, "dsbSupportingHumidity", 10, 90, 0.1);
    dsbSupportingCO = ruvanBox(this, "dsbSupportingCO", 5, 90, 0.1);
    cbMaxTempEvent = check("cbMaxTempEvent", tr("Max temp event:"));
    dsbMaxTempEvent = ruvanBox(this, "dsbMaxTempEvent", -10, 55, 1);
    cbMinTempEvent = check("cbMinTempEvent", tr("Min temp event:"));
    dsbMinTempEvent = ruvanBox(this, "dsbMinTempEvent", -10, 55, 1);
    dsbTempEventHysteresis = ruvanBox(this, "dsbTempEventHysteresis", 1, 20, 1);
    cbMaxHumidityEvent = check("cbMaxHumidityEvent", tr("Max humidity event:"));
    dsbMaxHumidityEvent = ruvanBox(this, "dsbMaxHumidityEvent", 10, 90, 1);
    cbMinHumidityEvent = check("cbMinHumidityEvent", tr("Min humidity event:"));
    dsbMinHumidityEvent = ruvanBox(this, "dsbMinHumidityEvent", 10, 90, 1);
    dsbHumidityEventHysteresis = ruvanBox(this, "dsbHumidityEventHysteresis", 1, 20, 1);
    cbMaxCOEvent = check("cbMaxCOEvent", tr("Max CO event:"));
    dsbMaxCOEvent = ruvanBox(this, "dsbMaxCOEvent", 5, 90, 1);
    dsbCOEventHysteresis = ruvanBox(this, "dsbCOEventHysteresis", 1, 20, 1);

    auto label = [this](const char *name, const QString &text) {
        auto *l = new QLabel(text, this);
        l->setObjectName(QLatin1String(name));
        return l;
    };
    auto *grid = new QGridLayout(this);
    grid->setHorizontalSpacing(6);
    // Replaces the left margin alone; the other three keep the values the layout already has.
    grid->setContentsMargins(12, grid->contentsMargins().top(), grid->contentsMargins().right(),
                             grid->contentsMargins().bottom());
    grid->addWidget(label("label_7", tr("Basic")), 0, 1);
    QLabel *refCaption = label("label_8", tr("Reference value"));
    refCaption->setMinimumWidth(100);
    grid->addWidget(refCaption, 0, 3);
    int row = 1;
    // Lays out caption, live value, its hint, reference box and its hint in columns 0 to 4. It
    // captures row by reference and advances it, so the order of the calls is the order on the
    // page.
    auto valueRow = [&](QLabel *caption, QLineEdit *edit, QLabel *editHint, QDoubleSpinBox *box, QLabel *boxHint) {
        grid->addWidget(caption, row, 0);
        grid->addWidget(edit, row, 1);
        grid->addWidget(editHint, row, 2);
        grid->addWidget(box, row, 3);
        grid->addWidget(boxHint, row, 4);
        ++row;
    };
    valueRow(label("label", tr("Temperature:")), leTemperature, hintIcon("lblTempBasicHint", live.TemperatureFb),
             dsbSupportingTemp, hintIcon("lblTempSupportingHint", refs.TemperatureRef));
    valueRow(label("label_2", tr("Humidity:")), leHumidity, hintIcon("lblHumidityBasicHint", live.HumidityFb),
             dsbSupportingHumidity, hintIcon("lblHumiditySupportingHint", refs.HumidityRef));
    QLabel *coCaption = label("label_3", tr("CO:"));
    QLabel *coBasicHint = hintIcon("lblCOBasicHint", live.COFb);
    QLabel *coRefHint = hintIcon("lblCOSupportingHint", refs.CORef);
    valueRow(coCaption, leCO, coBasicHint, dsbSupportingCO, coRefHint);
    auto eventRow = [&](QWidget *caption, QDoubleSpinBox *box, QLabel *hint) {
        // The caption spans columns 0 to 2, which places the spin box in column 3 under the
        // reference values.
        grid->addWidget(caption, row, 0, 1, 3);
        grid->addWidget(box, row, 3);
        grid->addWidget(hint, row, 4);
        ++row;
    };
    eventRow(cbMaxTempEvent, dsbMaxTempEvent, hintIcon("lblMaxTempEventHint", desc.maxTempEvtEn));
    eventRow(cbMinTempEvent, dsbMinTempEvent, hintIcon("lblMinTempEventHint", desc.minTempEvtEn));
    eventRow(label("label_4", tr("Temp event hysteresis:")), dsbTempEventHysteresis,
             hintIcon("lblTempEventHysteresisHint", desc.tempHysteresis));
    ++row;
    eventRow(cbMaxHumidityEvent, dsbMaxHumidityEvent, hintIcon("lblMaxHumidityEventHint", desc.maxHumidityEvtEn));
    eventRow(cbMinHumidityEvent, dsbMinHumidityEvent, hintIcon("lblMinHumidityEventHint", desc.minHumidityEvtEn));
    eventRow(label("label_5", tr("Humidity event hysteresis:")), dsbHumidityEventHysteresis,
             hintIcon("lblHumidityEventHysteresisHint", desc.humidityHysteresis));
    QLabel *coEventHint = hintIcon("lblMaxCOEventHint", desc.maxCOEvtEn);
    eventRow(cbMaxCOEvent, dsbMaxCOEvent, coEventHint);
    QLabel *coHystCaption = label("label_6", tr("CO event hysteresis:"));
    QLabel *coHystHint = hintIcon("lblCOEventHysteresisHint", desc.COHysteresis);
    eventRow(coHystCaption, dsbCOEventHysteresis, coHystHint);
    auto *line = new QFrame(this);
    line->setObjectName(QStringLiteral("line"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    grid->addWidget(line, row++, 0, 1, 5);
    lbContextHelp = new QLabel(this);
    lbContextHelp->setObjectName(QStringLiteral("lbContextHelp"));
    lbContextHelp->setWordWrap(true);
    lbContextHelp->setMinimumHeight(80);
    lbContextHelp->setMargin(4);
    lbContextHelp->setIndent(4);
    grid->addWidget(lbContextHelp, row, 0, 1, 5);

    // Every widget of the three CO rows, captions and hints included, so that updateUI can hide
    // the rows completely. A widget added to one of these rows belongs in this list too, or it
    // would stay visible alone.
    m_coWidgets = {coCaption,     leCO,         dsbSupportingCO, cbMaxCOEvent, dsbMaxCOEvent, coHystCaption,
                   dsbCOEventHysteresis, coEventHint, coHystHint, coBasicHint, coRefHint};
    // No check box has changed yet, so no signal has fired; this call disables the event boxes to
    // match the unchecked state.
    onEnDisChanged();
}

QLabel *SensorRuvanSettingsWidget::hintIcon(const char *name, const QString &hint)
{
    return settingspage::hintLabel(this, QLatin1String(name), hint);
}

void SensorRuvanSettingsWidget::onSensorStatusUpdated()
{
    updateRealtime();
}

void SensorRuvanSettingsWidget::updateRealtime()
{
    // Without a device the live fields keep their last text.
    if (!m_sensor)
        return;
    // Read from the live status, not from the private settings that the rest of the page edits.
    const s_RuvanOutData live = m_sensor->status().DevPrivateData.RUVAN.OutData;
    leCO->setText(liveText(live.COFb));
    leHumidity->setText(liveText(live.HumidityFb));
    leTemperature->setText(liveText(live.TemperatureFb));
}

void SensorRuvanSettingsWidget::updateUI()
{
    using R = s_Quella_Ruvan_Settings;
    const R stored = storedSettings().RUVAN;
    // Each box that changes here fires onEnDisChanged, which is harmless midway because the states
    // are worked out again at the end.
    cbMaxTempEvent->setChecked(R::maxTempEvtEn::get(stored.flags) != 0);
    cbMinTempEvent->setChecked(R::minTempEvtEn::get(stored.flags) != 0);
    cbMaxHumidityEvent->setChecked(R::maxHumidityEvtEn::get(stored.flags) != 0);
    cbMinHumidityEvent->setChecked(R::minHumidityEvtEn::get(stored.flags) != 0);
    cbMaxCOEvent->setChecked(R::maxCOEvtEn::get(stored.flags) != 0);
    // Fills the live fields at once, so they need not wait for the next status update.
    updateRealtime();
    // From hundredths to the unit shown: 2150 gives 21.5. Dividing by 100.0 keeps the fraction
    // that an integer division would lose.
    dsbSupportingTemp->setValue(stored.TemperatureRef / 100.0);
    dsbSupportingHumidity->setValue(stored.HumidityRef / 100.0);
    dsbSupportingCO->setValue(stored.CORef / 100.0);
    dsbHumidityEventHysteresis->setValue(stored.humidityHysteresis / 100.0);
    dsbMaxCOEvent->setValue(stored.maxCOThreshold / 100.0);
    dsbCOEventHysteresis->setValue(stored.COHysteresis / 100.0);
    dsbMaxHumidityEvent->setValue(stored.maxHumidityThreshold / 100.0);
    dsbMaxTempEvent->setValue(stored.maxTempThreshold / 100.0);
    dsbMinHumidityEvent->setValue(stored.minHumidityThreshold / 100.0);
    dsbMinTempEvent->setValue(stored.minTempThreshold / 100.0);
    dsbTempEventHysteresis->setValue(stored.tempHysteresis / 100.0);
    // Only a bound device of type RFDEV_RUVAN hides the CO rows; other types, and a page without a
    // device, show them. Hidden inputs are still loaded and saved like the others.
    const bool withCO = !(m_sensor && m_sensor->type() == RFDEV_RUVAN);
    // qAsConst makes the loop use the const iterators, so the Qt container is not detached and
    // copied.
    for (QWidget *w : qAsConst(m_coWidgets))
        w->setVisible(withCO);
    // Needed even after the check boxes were set: those that already had the stored state sent no
    // signal.
    onEnDisChanged();
}

// Ignores which box changed and derives every enabled state from all five check boxes, so it can
// be called at any time and gives the same result when repeated.
void SensorRuvanSettingsWidget::onEnDisChanged(int)
{
    dsbMaxTempEvent->setEnabled(cbMaxTempEvent->isChecked());
    dsbMinTempEvent->setEnabled(cbMinTempEvent->isChecked());
    dsbMaxHumidityEvent->setEnabled(cbMaxHumidityEvent->isChecked());
    dsbMinHumidityEvent->setEnabled(cbMinHumidityEvent->isChecked());
    dsbMaxCOEvent->setEnabled(cbMaxCOEvent->isChecked());
    // CO has a single event, so its hysteresis depends on that box alone.
    dsbCOEventHysteresis->setEnabled(cbMaxCOEvent->isChecked());
    // The maximum and minimum events share one hysteresis, so it stays editable while either of
    // them is on.
    dsbTempEventHysteresis->setEnabled(cbMaxTempEvent->isChecked() || cbMinTempEvent->isChecked());
    dsbHumidityEventHysteresis->setEnabled(cbMaxHumidityEvent->isChecked() || cbMinHumidityEvent->isChecked());
}

void SensorRuvanSettingsWidget::saveSettings()
{
    using R = s_Quella_Ruvan_Settings;
    u_RFDevPrivateSettings settings = storedSettings();
    R &r = settings.RUVAN;
    // Thresholds are written even when their event is off and the box is disabled, so a value is
    // still there when the event is switched on again. 30.0 is stored as 3000.
    r.maxTempThreshold = hundredths(dsbMaxTempEvent->value());
    r.minTempThreshold = hundredths(dsbMinTempEvent->value());
    r.tempHysteresis = hundredths(dsbTempEventHysteresis->value());
    r.TemperatureRef = hundredths(dsbSupportingTemp->value());
    r.maxHumidityThreshold = hundredths(dsbMaxHumidityEvent->value());
    r.minHumidityThreshold = hundredths(dsbMinHumidityEvent->value());
    r.humidityHysteresis = hundredths(dsbHumidityEventHysteresis->value());
    r.HumidityRef = hundredths(dsbSupportingHumidity->value());
    r.maxCOThreshold = hundredths(dsbMaxCOEvent->value());
    r.COHysteresis = hundredths(dsbCOEventHysteresis->value());
    r.CORef = hundredths(dsbSupportingCO->value());
    // Bits 5 to 7 have no meaning and are written as 0.
    uint8_t flags = 0;
    // Each set call takes the byte built so far and returns it with one more bit filled in, so the
    // result has to be passed on from line to line.
    flags = R::maxTempEvtEn::set(flags, cbMaxTempEvent->isChecked());
    flags = R::minTempEvtEn::set(flags, cbMinTempEvent->isChecked());
    flags = R::maxHumidityEvtEn::set(flags, cbMaxHumidityEvent->isChecked());
    flags = R::minHumidityEvtEn::set(flags, cbMinHumidityEvent->isChecked());
    flags = R::maxCOEvtEn::set(flags, cbMaxCOEvent->isChecked());
    r.flags = flags;
    storeSettings(settings);
}

void SensorRuvanSettingsWidget::mouseMoveEvent(QMouseEvent *event)
{
    // childAt gives null over an empty spot of the page, and the help text is then cleared.
    QWidget *child = childAt(event->pos());
    // A child without the property yields an invalid QVariant, whose toString is empty, so moving
    // onto a plain input clears the text as well.
    lbContextHelp->setText(child ? child->property(hintProperty).toString() : QString());
}
