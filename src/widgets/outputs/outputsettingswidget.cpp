/*
 * Joins the mode list, the preset buttons and five mode pages into one editor for an output
 * program. Loading hands the whole program to each page, then selects the mode, and onModeChanged
 * shows the page that belongs to it. Reading back starts from the loaded program and overlays the
 * blocks from the pages, so blocks without an active page survive. The index in the mode list is
 * the mode's value, which the order of adding and removing items has to preserve. A preset button
 * sends a request to the device and leaves the inputs as they are.
 */
#include "outputsettingswidget.h"

#include "coordinatorcore.h"
#include "hinttables.h"
#include "messageboxu.h"
#include "outputregulationpages.h"
#include "outputsettingspages.h"
#include "protocol.h"
#include "settingspagelayout.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {
constexpr int presetCount = 5;
// Highest mode value that has an entry in the mode list; larger values are treated as unknown.
constexpr int highestMode = OutModeCoControl;
} // namespace

OutputSettingsWidget::OutputSettingsWidget(QWidget *parent) : BaseSettingsWidget(parent)
{
    setObjectName(QStringLiteral("OutputSettingsWidget"));
    setWindowTitle(tr("Form"));
    setMinimumSize(600, 600);
    auto *grid = new QGridLayout(this);

    auto *lblMode = new QLabel(tr("Mode:"), this);
    lblMode->setObjectName(QStringLiteral("lblMode"));
    cbMode = new QComboBox(this);
    cbMode->setObjectName(QStringLiteral("cbMode"));
    cbMode->setAccessibleName(QStringLiteral("cbMode"));
    // The order matters: setSettings uses the mode value as the index, and settings() casts the
    // index back to a mode.
    cbMode->addItems({tr("Off"), tr("Standard control"), tr("Ext control"), tr("Temp control"),
                      tr("Humidity control"), tr("CO control")});
    grid->addWidget(lblMode, 0, 0);
    grid->addWidget(cbMode, 0, 1);

    cbLogEventsToJournal = new QCheckBox(tr("Log events to journal"), this);
    cbLogEventsToJournal->setObjectName(QStringLiteral("cbLogEventsToJournal"));
    cbLogEventsToJournal->setAccessibleName(QStringLiteral("cbLogEventsToJournal"));
    grid->addWidget(cbLogEventsToJournal, 1, 0, 1, 2);
    grid->addWidget(settingspage::hintLabel(this, QStringLiteral("lbLogEventsToJournalHint"),
                                            s_SoundLightNormSett_comment.WriteEventsToJournalHint),
                    1, 2);

    auto *scrollArea = new QScrollArea(this);
    scrollArea->setObjectName(QStringLiteral("scrollArea"));
    scrollArea->setMinimumHeight(470);
    scrollArea->setWidgetResizable(true);
    auto *contents = new QWidget(scrollArea);
    auto *column = new QVBoxLayout(contents);
    gpPresets = new QGroupBox(tr("Presets (Output control tactics)"), contents);
    gpPresets->setObjectName(QStringLiteral("gpPresets"));
    auto *presetRow = new QHBoxLayout(gpPresets);
    // The position of a text is also the tactic's value: showTactic uses the tactic as a button
    // index, and a click sends its index as the tactic. The object names below must keep the same
    // order.
    static const char *const presetTexts[presetCount] = {QT_TR_NOOP("Default tactic"), QT_TR_NOOP("Lamp"),
                                                         QT_TR_NOOP("Battery lamp"), QT_TR_NOOP("Siren"),
                                                         QT_TR_NOOP("Discrete")};
    static const char *const presetNames[presetCount] = {"pbTacticsDefault", "pbTacticsLamp",
                                                         "pbTacticsBatteryLamp", "pbTacticsSiren",
                                                         "pbTacticsDiscrete"};
    for (int i = 0; i < presetCount; ++i) {
        auto *button = new QPushButton(tr(presetTexts[i]), gpPresets);
        button->setObjectName(QLatin1String(presetNames[i]));
        button->setAccessibleName(QLatin1String(presetNames[i]));
        button->setCheckable(true);
        presetRow->addWidget(button);
        m_presetButtons.append(button);
    }
    // All five pages share one column of the scroll area, and onModeChanged keeps at most one of
    // them visible.
    m_events = new OutputSettingsWidgetEvents(contents);
    m_temperature = new OutputSettingsWidgetTemperature(contents);
    m_controlled = new OutputSettingsWidgetControlled(contents);
    m_humidity = new OutputSettingsWidgetHumidity(contents);
    m_co = new OutputSettingsWidgetCO(contents);
    column->addWidget(gpPresets);
    column->addWidget(m_events);
    column->addWidget(m_temperature);
    column->addWidget(m_controlled);
    column->addWidget(m_humidity);
    column->addWidget(m_co);
    column->addStretch();
    scrollArea->setWidget(contents);
    grid->addWidget(scrollArea, 2, 0, 1, 3);

    auto *line = new QFrame(this);
    line->setObjectName(QStringLiteral("line"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    grid->addWidget(line, 3, 0, 1, 3);
    lblSettingsHint = new QLabel(this);
    lblSettingsHint->setObjectName(QStringLiteral("lblSettingsHint"));
    lblSettingsHint->setMinimumHeight(70);
    lblSettingsHint->setWordWrap(true);
    grid->addWidget(lblSettingsHint, 4, 0, 1, 3);
    grid->setColumnStretch(1, 1);

    gpPresets->hide();
    // Runs before the mode list is connected, so onModeChanged does not react to a half-built
    // state. The list is still complete here, so the index is valid.
    setSettings(s_OutputModeSett{});
    connect(cbMode, qOverload<int>(&QComboBox::currentIndexChanged), this, &OutputSettingsWidget::onModeChanged);
    // The regulation modes are offered only after an enable call or a load that needs them.
    // Removing from the end keeps the lower indexes equal to their mode values.
    for (int i = highestMode; i > OutModeExtControl; --i)
        cbMode->removeItem(i);
    // The removal leaves the current index unchanged and so gives no signal; this call sets the
    // first visible state.
    onModeChanged(cbMode->currentIndex());

    connect(this, &BaseSettingsWidget::settingHint, lblSettingsHint, &QLabel::setText);
    // The search also goes through the scroll area's contents, so it has to come after the pages
    // are built; a page added later would need its own connection.
    const auto pages = findChildren<BaseSettingsWidget *>();
    for (BaseSettingsWidget *page : pages)
        connect(page, &BaseSettingsWidget::settingHint, lblSettingsHint, &QLabel::setText);
    // The clicked signal comes from a click and not from setChecked, so showing a loaded tactic
    // does not send a preset request.
    for (int i = 0; i < presetCount; ++i)
        connect(m_presetButtons[i], &QPushButton::clicked, this,
                [this, i] { sendPreset(static_cast<e_OutTacticType>(i)); });
}

QPushButton *OutputSettingsWidget::presetButton(int tactic) const
{
    return tactic >= 0 && tactic < m_presetButtons.size() ? m_presetButtons[tactic] : nullptr;
}

// Gives null for modes without a regulation page and for -1, the index of an empty selection;
// callers use that as their test.
OutputRegulationPage *OutputSettingsWidget::regulationPage(int mode) const
{
    switch (mode) {
    case OutModeTempControl:
        return m_temperature;
    case OutModeHumidityControl:
        return m_humidity;
    case OutModeCoControl:
        return m_co;
    default:
        return nullptr;
    }
}

// Everything is hidden first, so an index of -1 leaves no page visible. A regulation page also
// refreshes its values, as they may have changed while it was hidden.
void OutputSettingsWidget::onModeChanged(int mode)
{
    m_events->hide();
    m_controlled->hide();
    m_temperature->hide();
    m_humidity->hide();
    m_co->hide();
    if (mode == OutModeStandardEventsHandle)
        m_events->show();
    else if (mode == OutModeExtControl)
        m_controlled->show();
    if (OutputRegulationPage *page = regulationPage(mode)) {
        page->show();
        page->refreshValues();
    }
    gpPresets->setVisible(mode == OutModeStandardEventsHandle);
}

// An entry already in the list is left alone, so repeated calls are harmless. New entries go to
// the end, which makes the order of calls decide their index.
void OutputSettingsWidget::enableMode(const QString &text)
{
    if (cbMode->findText(text) < 0)
        cbMode->addItem(text);
}

void OutputSettingsWidget::enableTemperatureMode()
{
    enableMode(tr("Temp control"));
}

// The temperature entry has to come first: it takes index 3 and humidity index 4. Added alone,
// humidity would land on 3 and be read back as temperature control.
void OutputSettingsWidget::enableHumidityMode()
{
    enableTemperatureMode();
    enableMode(tr("Humidity control"));
}

// Adds up to three entries, so that this one lands on index 5, its mode value.
void OutputSettingsWidget::enableCOMode()
{
    enableHumidityMode();
    enableMode(tr("CO control"));
}

// A value without a button, such as 5, gives a warning and leaves the buttons as they are.
void OutputSettingsWidget::showTactic(unsigned tactic)
{
    if (tactic >= unsigned(presetCount)) {
        MessageBoxU::makeWarning(tr("Tactic is not defined"), tr("Warning"));
        return;
    }
    m_presetButtons[int(tactic)]->setChecked(true);
}

void OutputSettingsWidget::setSettings(const s_OutputModeSett &settings)
{
    m_settings = settings;
    m_events->setSettings(settings);
    m_temperature->setSettings(settings);
    m_co->setSettings(settings);
    m_humidity->setSettings(settings);
    m_controlled->setSettings(settings);
    // The entry must exist before the index is set below, because a combo box given an index past
    // its end selects nothing. The pages are loaded earlier still, so a refresh started by the
    // mode change works on the new values.
    if (settings.Mode == OutModeTempControl)
        enableTemperatureMode();
    else if (settings.Mode == OutModeHumidityControl)
        enableHumidityMode();
    else if (settings.Mode == OutModeCoControl)
        enableCOMode();
    if (settings.Mode == OutModeStandardEventsHandle)
        showTactic(settings.Norm.tactic);
    // A mode this program does not know selects no item and is kept as it came.
    cbMode->setCurrentIndex(settings.Mode <= highestMode ? int(settings.Mode) : -1);
    cbLogEventsToJournal->setChecked(s_EventsOutMode::OutEventsToJournal::get(settings.Norm.flags) != 0);
}

s_OutputModeSett OutputSettingsWidget::settings() const
{
    s_OutputModeSett result = m_settings;
    // With nothing selected, a loaded mode above highestMode passes through unchanged, while a
    // known one becomes OutModeEnd.
    const int mode = cbMode->currentIndex();
    if (mode >= 0)
        result.Mode = static_cast<e_OutMode>(mode);
    else if (m_settings.Mode <= highestMode)
        result.Mode = OutModeEnd;
    result.Norm = m_events->settings().Norm;
    // Each regulation page holds its own copy of this block, so just the page of the selected mode
    // may supply it. In other modes the loaded block stays. The reference sensor address follows
    // the feedback sensor.
    if (OutputRegulationPage *page = regulationPage(mode)) {
        result.TempHumidCo = page->settings().TempHumidCo;
        result.TempHumidCo.RefSensAddr = result.TempHumidCo.FeedbackSensAddr;
    }
    result.ExtCtrl = m_controlled->settings().ExtCtrl;
    // The regulation page's mask travels in ExtCtrl.Enable, which the external-control page edits
    // too. This has to follow the copy of the whole block above, or that copy would overwrite the
    // mask.
    if (OutputRegulationPage *page = regulationPage(mode))
        result.ExtCtrl.Enable = page->settings().ExtCtrl.Enable;
    // The journal box is on this widget, not on the events page, so its bit is set after Norm has
    // been taken from there.
    result.Norm.flags =
        s_EventsOutMode::OutEventsToJournal::set(result.Norm.flags, cbLogEventsToJournal->isChecked() ? 1u : 0u);
    std::fill(std::begin(result.reserved), std::end(result.reserved), uint8_t(0));
    return result;
}

// The block is not copied to m_settings here; settings() takes Norm from the events page and so
// returns the new one.
void OutputSettingsWidget::setTactic(const s_EventsOutMode &tactic)
{
    showTactic(tactic.tactic);
    m_events->setTactic(tactic);
}

void OutputSettingsWidget::setSensorId(quint8 sensorId, quint8 outputNumber)
{
    m_sensorId = sensorId;
    m_outputNumber = outputNumber;
}

// The sensor id is derived from the output number: 101 gives 2. The cast wraps below 99, so 98
// gives 255, the id for which sendPreset sends output number 0.
void OutputSettingsWidget::seOutputNumber(quint8 outputNumber)
{
    m_outputNumber = outputNumber;
    m_sensorId = quint8(outputNumber - 99);
}

// Hidden pages get the flag too, so a later change of mode needs no further call.
void OutputSettingsWidget::enableVolumeControl(bool visible)
{
    m_events->enableVolumeControl(visible);
    m_temperature->setVisibleMaskGB(visible);
    m_humidity->setVisibleMaskGB(visible);
    m_co->setVisibleMaskGB(visible);
    m_controlled->setVisibleVolumeControl(visible);
}

void OutputSettingsWidget::setReadOnlyMode(bool readOnly)
{
    m_readOnly = readOnly;
    // The events page is not disabled as a whole like the others, so its rows can still be
    // selected to look at their masks.
    m_events->setReadOnlyMode(readOnly);
    cbMode->setEnabled(!readOnly);
    m_temperature->setEnabled(!readOnly);
    m_controlled->setEnabled(!readOnly);
    m_humidity->setEnabled(!readOnly);
    m_co->setEnabled(!readOnly);
    // A preset request may make the owner write the output first.
    gpPresets->setEnabled(!readOnly);
}

void OutputSettingsWidget::sendPreset(e_OutTacticType tactic)
{
    // A click has just toggled its button. Clearing them all leaves it to showTactic to mark a
    // tactic, even when the request below is refused.
    for (QPushButton *button : qAsConst(m_presetButtons))
        button->setChecked(false);
    if (m_readOnly || (pCoordinator && !pCoordinator->writeAccess()))
        return;
    // Tests the stored mode, not the one selected in the list: if the user has just switched from
    // "Off" to "Standard control" without saving, the question still appears.
    if (m_settings.Mode != OutModeStandardEventsHandle) {
        // The preset fills the standard events: the output is written in
        // that mode first, which the user confirms.
        if (MessageBoxU::makeQuestion(tr("The output will be saved in the mode \"Standard control\" before the "
                                         "preset is requested. Continue?"),
                                      tr("Presets"), QMessageBox::Yes | QMessageBox::No)
            != QMessageBox::Yes)
            return;
        // Storing the mode here means the next preset does not ask again. The save is signalled
        // before the request goes out.
        m_settings.Mode = OutModeStandardEventsHandle;
        emit saveWidgetSettings();
    }
    // The record is sent as raw bytes, so it is cleared first and no values from an earlier
    // request remain in it.
    currentTactic = s_SetOutTactic{};
    currentTactic.outNum = m_sensorId == 255 ? 0 : m_outputNumber;
    currentTactic.tactic = tactic;
    // Without a coordinator or a protocol object nothing is sent.
    if (Protocol *protocol = pCoordinator ? pCoordinator->protocol() : nullptr)
        protocol->sendToDevice(_MenuConfigGetOutTactic, currentTactic.outNum,
                               reinterpret_cast<const unsigned char *>(&currentTactic), int(sizeof currentTactic));
}
