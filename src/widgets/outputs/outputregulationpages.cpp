/*
 * Provides three pages that regulate an output by temperature, humidity or CO, all built on one
 * panel. The base page loads a settings record into the panel and later writes the panel back into
 * it; each page adds its range, its admitted sensors and its way of showing live values. The
 * record holds hundredths while the boxes show one decimal, so the base page remembers which
 * loaded numbers the boxes could not show exactly and returns those unchanged unless they are
 * edited. Choosing another sensor loads the record again.
 */
#include "outputregulationpages.h"

#include "coordinatorcore.h"
#include "hinttables.h"
#include "kestrincompatproxy.h"
#include "maskeditwidget.h"
#include "partitionmodel.h"
#include "sensor.h"
#include "sensorrecords.h"
#include "settingspagelayout.h"
#include "spinboxwithvalidator.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <cmath>

// --- The shared panel -------------------------------------------------------------

namespace {

QLabel *rowLabel(QWidget *parent, const QString &text, const char *name)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    return label;
}

// The kinds narrow from three types down to RFDEV_RUVAN_ISP01, which all of them accept.
// WITH_INTERNAL and ONLY_DEVICES admit the same devices; they differ only in the extra entry
// updateSensorLists() adds for the first.
bool admitted(int type, OutputSettingsWidgetGeneral::ComboTypes kind)
{
    switch (kind) {
    case OutputSettingsWidgetGeneral::WITH_INTERNAL:
    case OutputSettingsWidgetGeneral::ONLY_DEVICES:
        return type == RFDEV_HEKTO || type == RFDEV_RUVAN || type == RFDEV_RUVAN_ISP01;
    case OutputSettingsWidgetGeneral::ONLY_RUVAN:
        return type == RFDEV_RUVAN || type == RFDEV_RUVAN_ISP01;
    case OutputSettingsWidgetGeneral::ONLY_RUVAN_ISP1:
        return type == RFDEV_RUVAN_ISP01;
    }
    return false;
}

double hundredths(int value)
{
    return value / 100.0;
}

} // namespace

OutputSettingsWidgetGeneral::OutputSettingsWidgetGeneral(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("general"));
    setWindowTitle(tr("Form"));
    auto *grid = new QGridLayout(this);

    gbMask = new QGroupBox(tr("Time and volume"), this);
    gbMask->setObjectName(QStringLiteral("gbMask"));
    maskWidget = new MaskEditWidget(gbMask);
    maskWidget->setObjectName(QStringLiteral("maskWidget"));
    (new QVBoxLayout(gbMask))->addWidget(maskWidget);
    grid->addWidget(gbMask, 0, 0, 1, 4);

    // The position is the link: the rows below pick their label by index, and regulationHints()
    // lists its texts in the same order, so a new name must not shift the others.
    const char *hintNames[] = {"lblInvertControlHint", "lblHysteresisHint", "lblRefHint", "lblFeedbackSensorHint",
                               "lblFeedbackHint"};
    for (const char *name : hintNames)
        m_hintLabels.append(settingspage::hintLabel(this, QLatin1String(name), QString()));

    cbInversionOut = new QCheckBox(this);
    cbInversionOut->setObjectName(QStringLiteral("cbInversionOut"));
    grid->addWidget(rowLabel(this, tr("Invert control"), "label_5"), 1, 0);
    grid->addWidget(cbInversionOut, 1, 1);
    grid->addWidget(m_hintLabels[0], 1, 2);

    cbFeedbackSensor = new QComboBox(this);
    cbFeedbackSensor->setObjectName(QStringLiteral("cbFeedbackSensor"));
    cbFeedbackSensor->setMinimumWidth(200);
    cbFeedbackSensor->setMaxCount(126);
    grid->addWidget(rowLabel(this, tr("Feedback sensor:"), "label_4"), 2, 0);
    grid->addWidget(cbFeedbackSensor, 2, 1);
    grid->addWidget(m_hintLabels[3], 2, 2);

    sbRefValue = new QDoubleSpinBox(this);
    sbRefValue->setObjectName(QStringLiteral("sbRefValue"));
    sbRefValue->setDecimals(1);
    sbRefValue->setSingleStep(0.1);
    sbRefValue->setMaximum(65535);
    sbRefValue->setMinimumWidth(60);
    sbRefValue->setMaximumWidth(350);
    grid->addWidget(rowLabel(this, tr("Reference value:"), "label_3"), 3, 0);
    grid->addWidget(sbRefValue, 3, 1);
    grid->addWidget(m_hintLabels[2], 3, 2);
    grid->addItem(new QSpacerItem(10, 10, QSizePolicy::Expanding, QSizePolicy::Minimum), 3, 3);

    sbHysteresis = new QDoubleSpinBox(this);
    sbHysteresis->setObjectName(QStringLiteral("sbHysteresis"));
    sbHysteresis->setDecimals(1);
    sbHysteresis->setRange(1.0, 20.0);
    sbHysteresis->setSingleStep(1);
    grid->addWidget(rowLabel(this, tr("Hysteresis:"), "label"), 5, 0);
    grid->addWidget(sbHysteresis, 5, 1);
    grid->addWidget(m_hintLabels[1], 5, 2);

    sbFeedbackValue = new DoubleSpinBoxWithValidator(this);
    sbFeedbackValue->setObjectName(QStringLiteral("sbFeedbackValue"));
    sbFeedbackValue->setReadOnly(true);
    sbFeedbackValue->setButtonSymbols(QAbstractSpinBox::NoButtons);
    sbFeedbackValue->setDecimals(1);
    sbFeedbackValue->setSingleStep(0.1);
    // Measured temperatures below zero keep their sign.
    sbFeedbackValue->setRange(-65535, 65535);
    sbFeedbackValue->setMinimumWidth(60);
    sbFeedbackValue->setMaximumWidth(350);
    grid->addWidget(rowLabel(this, tr("Feedback value:"), "label_6"), 6, 0);
    grid->addWidget(sbFeedbackValue, 6, 1);
    grid->addWidget(m_hintLabels[4], 6, 2);
    grid->addItem(new QSpacerItem(10, 10, QSizePolicy::Minimum, QSizePolicy::Expanding), 7, 0);
}

// Rebuilds the list with the devices the kind admits and selects the one at the address. If it is
// not among them, the first entry stays current, as a combo box selects the first item it
// receives.
void OutputSettingsWidgetGeneral::updateSensorLists(unsigned short address, ComboTypes kind)
{
    // Filling the list changes the current index. With the connection still in place that would
    // report a new sensor, whose handler loads the page and rebuilds the list again.
    disconnect(cbFeedbackSensor, nullptr, this, nullptr);
    cbFeedbackSensor->clear();
    // Undoes the editable state left by an earlier run that found no device.
    cbFeedbackSensor->setEditable(false);
    if (kind == WITH_INTERNAL)
        cbFeedbackSensor->addItem(tr("Kestrin GSM R int sens"), internalSensor);
    PartitionModel *model = pCoordinator ? pCoordinator->partitionModel() : nullptr;
    const uint32_t maxDevices = pCoordinator ? pCoordinator->compatProxy().maxRadioDevices() : 0;
    // Without a model the loop ends at once; the bound of 255 makes 254 the last address, as in
    // deviceAt(), and keeps the id within uint8_t.
    for (uint32_t id = 0; model && id < maxDevices && id < 255; ++id) {
        const Sensor::SPtr device = model->sensor(uint8_t(id));
        if (!device || !admitted(device->type(), kind))
            continue;
        cbFeedbackSensor->addItem(device->readableName(), int(id));
        if (id == address)
            cbFeedbackSensor->setCurrentIndex(cbFeedbackSensor->count() - 1);
    }
    if (cbFeedbackSensor->count() > 0) {
        setEnabledInputs(true);
    } else {
        // Editable so that the box can show a text that is no entry: the current index stays -1,
        // which the pages read as no device.
        cbFeedbackSensor->setEditable(true);
        cbFeedbackSensor->setEditText(tr("Please connect Quella-RUVAN to the system"));
        setEnabledInputs(false);
    }
    connect(cbFeedbackSensor, qOverload<int>(&QComboBox::currentIndexChanged), this,
            [this](int index) { emit feedbackSensorChanged(cbFeedbackSensor->itemData(index).toInt()); });
}

void OutputSettingsWidgetGeneral::setHints(const QStringList &hints)
{
    if (hints.size() != m_hintLabels.size())
        return;
    for (int i = 0; i < hints.size(); ++i)
        m_hintLabels[i]->setProperty("Hint", hints[i]);
}

void OutputSettingsWidgetGeneral::setVisibleMask(bool visible)
{
    gbMask->setVisible(visible);
}

void OutputSettingsWidgetGeneral::setMask(const u_OutputsMaskExtend &mask)
{
    maskWidget->setMask(mask);
}

u_OutputsMaskExtend OutputSettingsWidgetGeneral::getMask() const
{
    return maskWidget->mask();
}

// Covers the inputs tied to the feedback sensor; inversion and mask stay usable without one.
void OutputSettingsWidgetGeneral::setEnabledInputs(bool enabled)
{
    cbFeedbackSensor->setEnabled(enabled);
    sbHysteresis->setEnabled(enabled);
    sbRefValue->setEnabled(enabled);
    sbFeedbackValue->setEnabled(enabled);
}

// Zero is also a real device address, so callers that must tell it from an empty list check the
// current index themselves.
int OutputSettingsWidgetGeneral::currentAddress() const
{
    return cbFeedbackSensor->currentIndex() < 0 ? 0 : cbFeedbackSensor->currentData().toInt();
}

void OutputSettingsWidgetGeneral::checkInversion(bool on)
{
    cbInversionOut->setChecked(on);
}

bool OutputSettingsWidgetGeneral::isInversionChecked() const
{
    return cbInversionOut->isChecked();
}

void OutputSettingsWidgetGeneral::setHysteresis(double value)
{
    sbHysteresis->setValue(value);
}

double OutputSettingsWidgetGeneral::getHysteresis() const
{
    return sbHysteresis->value();
}

// Gives tenths, 2.3 as 23; settings() multiplies by ten to reach the stored 230.
int OutputSettingsWidgetGeneral::intHysteresis() const
{
    // The box holds one decimal; rounding keeps 2.3 from becoming 22.
    return int(std::lround(sbHysteresis->value() * 10));
}

void OutputSettingsWidgetGeneral::setRefValue(double value)
{
    sbRefValue->setValue(value);
}

double OutputSettingsWidgetGeneral::getRefValue() const
{
    return sbRefValue->value();
}

int OutputSettingsWidgetGeneral::intRefValue() const
{
    return int(std::lround(sbRefValue->value() * 10));
}

void OutputSettingsWidgetGeneral::setRange(double minimum, double maximum)
{
    sbRefValue->setRange(minimum, maximum);
}

void OutputSettingsWidgetGeneral::setFeedbackValue(double value)
{
    sbFeedbackValue->setValue(value);
}

double OutputSettingsWidgetGeneral::getFeedbackValue() const
{
    return sbFeedbackValue->value();
}

// --- Regulation pages -------------------------------------------------------------

OutputRegulationPage::OutputRegulationPage(const QString &objectName, OutputSettingsWidgetGeneral::ComboTypes kind,
                                           double minimum, double maximum, const QStringList &hints,
                                           QWidget *parent)
    : BaseSettingsWidget(parent), general(new OutputSettingsWidgetGeneral(this)), m_kind(kind)
{
    setObjectName(objectName);
    setWindowTitle(tr("Form"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(general);
    general->setHints(hints);
    general->setRange(minimum, maximum);
    connect(general, &OutputSettingsWidgetGeneral::feedbackSensorChanged, this,
            &OutputRegulationPage::onFeedbackSensorChanged);
}

// Loads a record in an order that matters: the list first, then the stored values, then
// showLoadedValues(), which may replace the stored reference with the meter's. Only then are the
// displayed numbers noted for comparison in settings().
void OutputRegulationPage::setSettings(const s_OutputModeSett &settings)
{
    m_settings = settings;
    const s_OutTempHumidCoSett &reg = m_settings.TempHumidCo;
    general->updateSensorLists(reg.FeedbackSensAddr, m_kind);
    general->checkInversion(s_OutTempHumidCoSett::InversionOut::get(reg.flags) != 0);
    general->setHysteresis(hundredths(reg.Hyst));
    general->setMask(m_settings.ExtCtrl.Enable);
    general->setRefValue(hundredths(reg.Ref));
    showLoadedValues();
    m_loadedHystShown = general->getHysteresis();
    // Compares what the box really shows with the stored number: 50 hundredths are shown as the
    // minimum 1.0, which makes 100, so the flag is set. A number with a second decimal, such as
    // 255, sets it as well.
    m_hystClamped = std::lround(m_loadedHystShown * 100) != reg.Hyst;
    m_loadedRefShown = general->getRefValue();
    // Also set when a meter's own reference is on display: stored 2200 against a shown 23.5, which
    // makes 2350.
    m_refClamped = std::lround(m_loadedRefShown * 100) != reg.Ref;
}

// Writes the panel back into the loaded record and returns the whole of it, so fields the panel
// does not show pass through unchanged.
s_OutputModeSett OutputRegulationPage::settings()
{
    s_OutTempHumidCoSett &reg = m_settings.TempHumidCo;
    // An empty list names no device: the program keeps the panel's own sensor.
    reg.FeedbackSensAddr = uint16_t(general->feedbackList()->currentIndex() < 0
                                        ? OutputSettingsWidgetGeneral::internalSensor
                                        : general->currentAddress());
    // An untouched box that could not show the stored number leaves it alone, otherwise opening
    // and saving the page would alter it. Other values go back in hundredths: 2.3 becomes 23, then
    // 230.
    if (!(m_hystClamped && general->getHysteresis() == m_loadedHystShown))
        reg.Hyst = uint16_t(general->intHysteresis() * 10);
    // The reference is signed: -10.0 becomes -100, then -1000.
    if (!(m_refClamped && general->getRefValue() == m_loadedRefShown))
        reg.Ref = int16_t(general->intRefValue() * 10);
    reg.flags = s_OutTempHumidCoSett::InversionOut::set(reg.flags, general->isInversionChecked() ? 1u : 0u);
    m_settings.ExtCtrl.Enable = general->getMask();
    return m_settings;
}

void OutputRegulationPage::setVisibleMaskGB(bool visible)
{
    general->setVisibleMask(visible);
}

void OutputRegulationPage::onFeedbackSensorChanged(int address)
{
    m_settings.TempHumidCo.FeedbackSensAddr = uint16_t(address);
    // A full reload shows the values that belong to the new sensor. It does not loop, since
    // updateSensorLists() disconnects the signal while it fills the list.
    setSettings(m_settings);
}

// Returns an empty pointer for the internal sensor, an address outside 0 to 254, a missing device
// or one of another type. Callers can then read the private data that goes with the types they
// named.
Sensor::SPtr OutputRegulationPage::deviceAt(int address, std::initializer_list<int> types) const
{
    if (address == OutputSettingsWidgetGeneral::internalSensor || address < 0 || address > 254 || !pCoordinator
        || !pCoordinator->partitionModel())
        return {};
    Sensor::SPtr device = pCoordinator->partitionModel()->sensor(uint8_t(address));
    if (!device)
        return {};
    for (int type : types) {
        if (device->type() == type)
            return device;
    }
    return {};
}

Sensor::SPtr OutputRegulationPage::feedbackDevice(std::initializer_list<int> types) const
{
    // Without this an empty list would stand for device 0, which is what currentAddress() returns
    // in that case.
    if (general->feedbackList()->currentIndex() < 0)
        return {};
    return deviceAt(general->currentAddress(), types);
}

namespace {

// The order follows the hint labels of the panel, not the order of the rows on screen.
QStringList regulationHints(const s_OutRegulationSett_comment_t &table)
{
    return {table.InversionOut, table.Hyst, table.Ref, table.FeedbackSensAddr, table.Feedback};
}

// The result refers into the holder, so the holder has to outlive it, and filling the holder again
// changes what it shows.
const s_RuvanOutData &meterLive(const Sensor::SPtr &device, s_SensorIntData &holder)
{
    holder = device->getSensIntData();
    return holder.DevPrivateData.RUVAN.OutData;
}

} // namespace

OutputSettingsWidgetTemperature::OutputSettingsWidgetTemperature(QWidget *parent)
    : OutputRegulationPage(QStringLiteral("TemperatureMode"), OutputSettingsWidgetGeneral::WITH_INTERNAL, -10.0, 55.0,
                           regulationHints(s_OutTempSett_comment), parent)
{
}

// Picks the source by device type: a RUVAN meter gives both the measured value and the reference,
// a HEKTO only the measured one. For the internal sensor or a device not found, the coordinator's
// temperature and the stored reference are shown.
void OutputSettingsWidgetTemperature::showLoadedValues()
{
    double feedback = pCoordinator ? double(pCoordinator->temperature()) : 0.0;
    double ref = hundredths(m_settings.TempHumidCo.Ref);
    const int address = m_settings.TempHumidCo.FeedbackSensAddr;
    s_SensorIntData live;
    if (const Sensor::SPtr meter = deviceAt(address, {RFDEV_RUVAN, RFDEV_RUVAN_ISP01})) {
        const s_RuvanOutData &data = meterLive(meter, live);
        feedback = hundredths(data.TemperatureFb);
        ref = hundredths(data.TemperatureRef);
    } else if (const Sensor::SPtr detector = deviceAt(address, {RFDEV_HEKTO})) {
        live = detector->getSensIntData();
        feedback = hundredths(live.DevPrivateData.HEKTO.OutData.Temperature);
    }
    general->setFeedbackValue(feedback);
    general->setRefValue(ref);
}

// The measured value comes from the live data, the reference from the settings of the meter. With
// the internal sensor or a HEKTO selected nothing is updated.
void OutputSettingsWidgetTemperature::refreshValues()
{
    s_SensorIntData live;
    if (const Sensor::SPtr meter = feedbackDevice({RFDEV_RUVAN, RFDEV_RUVAN_ISP01})) {
        general->setFeedbackValue(hundredths(meterLive(meter, live).TemperatureFb));
        general->setRefValue(hundredths(meter->privateSettings().RUVAN.TemperatureRef));
    }
}

OutputSettingsWidgetHumidity::OutputSettingsWidgetHumidity(QWidget *parent)
    : OutputRegulationPage(QStringLiteral("HumidityMode"), OutputSettingsWidgetGeneral::ONLY_RUVAN, 10.0, 90.0,
                           regulationHints(s_OutHumiditySett_comment), parent)
{
}

// A meter found at the recorded address supplies both values; without one the stored reference
// stays.
void OutputSettingsWidgetHumidity::showLoadedValues()
{
    // Without a meter the measured value is unknown: the box shows 0.
    double feedback = 0.0;
    double ref = hundredths(m_settings.TempHumidCo.Ref);
    s_SensorIntData live;
    if (const Sensor::SPtr meter = deviceAt(m_settings.TempHumidCo.FeedbackSensAddr, {RFDEV_RUVAN, RFDEV_RUVAN_ISP01})) {
        const s_RuvanOutData &data = meterLive(meter, live);
        feedback = hundredths(data.HumidityFb);
        ref = hundredths(data.HumidityRef);
    }
    general->setFeedbackValue(feedback);
    general->setRefValue(ref);
}

void OutputSettingsWidgetHumidity::refreshValues()
{
    s_SensorIntData live;
    if (const Sensor::SPtr meter = feedbackDevice({RFDEV_RUVAN, RFDEV_RUVAN_ISP01})) {
        general->setFeedbackValue(hundredths(meterLive(meter, live).HumidityFb));
        general->setRefValue(hundredths(meter->privateSettings().RUVAN.HumidityRef));
    }
}

OutputSettingsWidgetCO::OutputSettingsWidgetCO(QWidget *parent)
    : OutputRegulationPage(QStringLiteral("COMode"), OutputSettingsWidgetGeneral::ONLY_RUVAN_ISP1, 5.0, 90.0,
                           regulationHints(s_OutCoSett_comment), parent)
{
}

// Works from the list, which setSettings() has filled by now. Without a meter the box keeps the
// stored reference set just before, and the measured value is left as it was.
void OutputSettingsWidgetCO::showLoadedValues()
{
    refreshValues();
}

// Accepts the ISP01 type alone, the same one the list admits for this page.
void OutputSettingsWidgetCO::refreshValues()
{
    s_SensorIntData live;
    if (const Sensor::SPtr meter = feedbackDevice({RFDEV_RUVAN_ISP01})) {
        general->setFeedbackValue(hundredths(meterLive(meter, live).COFb));
        general->setRefValue(hundredths(meter->privateSettings().RUVAN.CORef));
    }
}
