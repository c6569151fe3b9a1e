/*
 * Builds a form over the settings object bound by setSettings and moves values both ways between
 * the two. settingsUpdated fills the controls from the object; saveSettings reads them back,
 * merges the event boxes into the stored event word and tells the object to save. The linked event
 * boxes come from one table and are then found by bit number in both directions. Enabling works in
 * two layers: connected and disconnected switch the page as a whole, while enableChanged sets the
 * controls inside it from the beeper switch and the write access.
 */
#include "beepersettingswidget.h"

#include "beepersettings.h"
#include "coordinatorcore.h"
#include "hinttables.h"
#include "keptvalue.h"
#include "logger.h"
#include "settingspagelayout.h"
#include "spinboxwithvalidator.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSlider>
#include <QVBoxLayout>

namespace {

void debugLine(const QObject *page, const char *text)
{
    if (logg)
        logg->debug(page, QLatin1String(text));
}

// The inputs get these limits as their ranges and settingsUpdated passes them again to
// keptvalue::show, so both places must use the same numbers.
constexpr int kMinVolume = 1;
constexpr int kMaxVolume = 100;
constexpr int kMinBeepTime = 10;
constexpr int kMaxBeepTime = 65535;

QSlider *volumeSlider(QWidget *parent, const char *name)
{
    auto *slider = new QSlider(Qt::Horizontal, parent);
    slider->setObjectName(QLatin1String(name));
    slider->setRange(kMinVolume, kMaxVolume);
    slider->setTickPosition(QSlider::TicksBelow);
    slider->setTickInterval(10);
    return slider;
}

// One row of the table below: the bit in the event word, the object names of the box and its hint,
// the untranslated text and the place. The column is 0 or 1 for the left or right half, not a
// column of the grid.
struct EventBox
{
    int bit;
    const char *box;
    const char *hint;
    const char *text;
    int column;
    int row;
};

// The boxes of the linked events: left column alarm, take, take delay,
// partly taken, bell, ticket waiting; right column fire, take off, not taken,
// sensor added, ticket received.
const EventBox eventBoxes[] = {
    {11, "cbAlarm", "lblAlarmHint", QT_TRANSLATE_NOOP("BeeperSettingsWidget", "Alarm"), 0, 0},
    {1, "cbPartitionTaken", "lblPartitionTakenHint", QT_TRANSLATE_NOOP("BeeperSettingsWidget", "Partition take"), 0,
     1},
    {9, "cbTakeDelay", "lblTakeDelayHint", QT_TRANSLATE_NOOP("BeeperSettingsWidget", "Take delay"), 0, 2},
    {7, "cbPartitionsPartlyTaken", "lblPartitionsPartlyTakenHint",
     QT_TRANSLATE_NOOP("BeeperSettingsWidget", "Partitions partly taken"), 0, 3},
    {6, "cbBellEvent", "lblBellEventHint", QT_TRANSLATE_NOOP("BeeperSettingsWidget", "Bell event"), 0, 4},
    {8, "cbTicketWaiting", "lblTicketWaitingHint", QT_TRANSLATE_NOOP("BeeperSettingsWidget", "Ticket waiting"), 0,
     5},
    {12, "cbFire", "lblFireHint", QT_TRANSLATE_NOOP("BeeperSettingsWidget", "Fire"), 1, 0},
    {2, "cbPartitionTakenOff", "lblPartitionTakenOffHint",
     QT_TRANSLATE_NOOP("BeeperSettingsWidget", "Partition take off"), 1, 1},
    {4, "cbTakeFailed", "lblTakeFailedHint", QT_TRANSLATE_NOOP("BeeperSettingsWidget", "Not taken"), 1, 2},
    {5, "cbSensorAdded", "lblSensorAddedHint", QT_TRANSLATE_NOOP("BeeperSettingsWidget", "Sensor added"), 1, 3},
    {3, "cbTicketReceived", "lblTicketReceivedHint", QT_TRANSLATE_NOOP("BeeperSettingsWidget", "Ticket received"), 1,
     4},
};

// Each bit in eventBoxes needs a case here, or its hint stays empty. Bits 0 and 10 have neither a
// box nor a case.
QString eventHint(int bit)
{
    const s_BeeperEvtFlags_comment_t &c = s_BeeperEvtFlags_comment;
    switch (bit) {
    case 1: return c.TakeOnPartition;
    case 2: return c.TakeOffPartition;
    case 3: return c.ReceiveKvitancia;
    case 4: return c.NotTake;
    case 5: return c.AddNewSens;
    case 6: return c.BellEvent;
    case 7: return c.PartlyTakeOnPartition;
    case 8: return c.WaitKvitancia;
    case 9: return c.TakeDelay;
    case 11: return c.Alarm;
    case 12: return c.Fire;
    default: return QString();
    }
}

} // namespace

// The order matters: the controls are made and named first, then setAccessibleNames derives names
// from the object names, and the page is disabled last, until a login enables it.
BeeperSettingsWidget::BeeperSettingsWidget(QWidget *parent) : BaseSettingsWidget(parent)
{
    setObjectName(QStringLiteral("BeeperSettingsWidget"));
    verticalLayoutWidget = new QWidget(this);
    verticalLayoutWidget->setObjectName(QStringLiteral("verticalLayoutWidget"));
    (new QVBoxLayout(this))->addWidget(verticalLayoutWidget);
    settingspage::Form form(verticalLayoutWidget);
    const s_BeeperSettings_comment_t &hints = s_BeeperSettings_comment;

    cbEnableBeeper = form.addCheck(tr("Enable beeper"), "cbEnableBeeper", "lblEnableBeeperHint",
                                   hints.EnableIntBeeper);
    // The form has already moved on to the next row, so the label of the switch is in row - 1,
    // column 0. It is kept because enableChanged must leave it enabled together with the switch.
    lblEnableBeeper = qobject_cast<QLabel *>(form.grid->itemAtPosition(form.row - 1, 0)->widget());
    lblEnableBeeper->setObjectName(QStringLiteral("lblEnableBeeper"));

    sbBeepTime = new SpinBoxWithValidator(verticalLayoutWidget);
    sbBeepTime->setObjectName(QStringLiteral("sbBeepTime"));
    sbBeepTime->setRange(kMinBeepTime, kMaxBeepTime);
    form.addRow(tr("Beep time (sec)"), sbBeepTime, QStringLiteral("lblBeepTimeHint"), hints.AlarmEventTimeSec)
        ->setObjectName(QStringLiteral("lblBeepTime"));
    hsEventVolume = volumeSlider(verticalLayoutWidget, "hsEventVolume");
    form.addRow(tr("Event volume"), hsEventVolume, QStringLiteral("lblEventVolumeHint"), hints.BeepEventVolume)
        ->setObjectName(QStringLiteral("lblEventVolume"));
    hsAlarmVolume = volumeSlider(verticalLayoutWidget, "hsAlarmVolume");
    form.addRow(tr("Alarm volume"), hsAlarmVolume, QStringLiteral("lblAlarmVolumeHint"), hints.BeepAlarmVolume)
        ->setObjectName(QStringLiteral("lblAlarmVolume"));

    gbLinkedEvents = new QGroupBox(tr("Linked events"), verticalLayoutWidget);
    gbLinkedEvents->setObjectName(QStringLiteral("gbLinkedEvents"));
    auto *events = new QGridLayout(gbLinkedEvents);
    auto *line = new QFrame(gbLinkedEvents);
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    // The separator spans six rows, the height of the longer left column (rows 0 to 5).
    events->addWidget(line, 0, 2, 6, 1);
    for (const EventBox &e : eventBoxes) {
        auto *box = new QCheckBox(tr(e.text), gbLinkedEvents);
        box->setObjectName(QLatin1String(e.box));
        // Each half takes a box column and a hint column: half 0 uses grid columns 0 and 1, half 1
        // uses 3 and 4, which leaves column 2 to the separator.
        const int column = e.column * 3;
        events->addWidget(box, e.row, column);
        events->addWidget(settingspage::hintLabel(gbLinkedEvents, QLatin1String(e.hint), eventHint(e.bit)), e.row,
                          column + 1);
        // The bit is also the array index, so a new table row needs a bit below 13, and the same
        // bit has to be added to boxBits.
        m_eventBoxes[e.bit] = box;
    }
    form.grid->addWidget(gbLinkedEvents, form.row++, 0, 1, 4);
    form.addButtons(&pbSave, &pbReset);
    pbSave->setMinimumWidth(200);
    pbReset->setMinimumWidth(200);
    form.addStretch();

    setAccessibleNames();
    connect(pbReset, &QPushButton::clicked, this, &BeeperSettingsWidget::settingsReset);
    connect(pbSave, &QPushButton::clicked, this, &BeeperSettingsWidget::saveSettings);
    // The acknowledgement events of the monitoring station are not offered;
    // their bits go back as they came.
    for (const char *name : {"cbTicketReceived", "cbTicketWaiting", "lblTicketWaitingHint", "lblTicketReceivedHint"})
        gbLinkedEvents->findChild<QWidget *>(QLatin1String(name))->hide();
    // Five digits are enough for the longest beep time, 65535, and an empty text also matches, so
    // the field can be cleared while typing.
    sbBeepTime->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("^[0-9]{0,5}$")), this));
    if (pCoordinator) {
        connect(pCoordinator, &CoordinatorCore::loginSuccessful, this, &BeeperSettingsWidget::connected);
        connect(pCoordinator, &CoordinatorCore::disconnected, this, &BeeperSettingsWidget::disconnected);
    }
    disconnected();
    debugLine(this, "Created");
    setFocusWidget(cbEnableBeeper);
}

// Replaces the type prefix of an object name by a readable one, so cbAlarm becomes
// beeperSettingsCheckAlarm and lblBeepTime becomes beeperSettingsBeepTime. Renaming an object
// therefore changes its accessible name too.
void BeeperSettingsWidget::setAccessibleNames()
{
    const auto rename = [](QWidget *w, const QList<QPair<QString, QString>> &rules) {
        const QString name = w->objectName();
        for (const auto &rule : rules) {
            // The first matching prefix wins; a name that matches no rule keeps its accessible
            // name unchanged.
            if (name.startsWith(rule.first)) {
                w->setAccessibleName(rule.second + name.mid(rule.first.size()));
                return;
            }
        }
    };
    const QList<QPair<QString, QString>> all = {
        {QStringLiteral("cb"), QStringLiteral("beeperSettingsCheck")},
        {QStringLiteral("lbl"), QStringLiteral("beeperSettings")},
        {QStringLiteral("pb"), QStringLiteral("beeperSettingsBtn")},
        {QStringLiteral("hs"), QStringLiteral("beeperSettingsSlider")},
        {QStringLiteral("sb"), QStringLiteral("beeperSettingsSpin")}};
    const QList<QPair<QString, QString>> inGroup = {all[0], all[1]};
    for (QWidget *w : verticalLayoutWidget->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
        rename(w, all);
        // Only direct children are searched, so the boxes inside the group need this second step.
        // The group box itself matches no rule.
        if (w->objectName().startsWith(QLatin1String("gb"))) {
            for (QWidget *c : w->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
                rename(c, inGroup);
        }
    }
}

// Unique connections let the same object be bound again without a slot running twice per signal.
// With null the controls keep what they last showed, while saveSettings and checkChanges do
// nothing from then on.
void BeeperSettingsWidget::setSettings(BeeperSettings *settings)
{
    debugLine(this, "Setting settings object");
    m_settings = settings;
    if (settings)
        connect(settings, &BeeperSettings::settingsUpdated, this, &BeeperSettingsWidget::settingsUpdated,
                Qt::UniqueConnection);
    connect(cbEnableBeeper, &QCheckBox::toggled, this, &BeeperSettingsWidget::enableChanged, Qt::UniqueConnection);
    if (settings)
        settingsUpdated();
}

// Null before a binding and also after the bound object was destroyed, since the pointer is
// guarded.
BeeperSettings *BeeperSettingsWidget::settings() const
{
    return m_settings;
}

void BeeperSettingsWidget::settingsUpdated()
{
    if (!m_settings)
        return;
    debugLine(this, "Updating widget");
    // A volume or beep time beyond the inputs' ranges is shown and kept.
    keptvalue::show(hsAlarmVolume, m_settings->alarmVolume(), kMinVolume, kMaxVolume);
    keptvalue::show(hsEventVolume, m_settings->eventVolume(), kMinVolume, kMaxVolume);
    keptvalue::show(sbBeepTime, m_settings->beepTime(), kMinBeepTime, kMaxBeepTime);
    cbEnableBeeper->setChecked(m_settings->beeperEnabled());
    // Bit n of the word drives the box at index n: 0x1800 checks Alarm (bit 11) and Fire (bit 12)
    // and clears the others.
    const quint32 word = m_settings->events().all;
    for (int bit = 0; bit < 13; ++bit) {
        if (m_eventBoxes[bit])
            m_eventBoxes[bit]->setChecked((word >> bit) & 1u);
    }
    // Called directly because toggled fires only on a change: a switch that already stood in the
    // right state would leave the other controls as they were.
    enableChanged(m_settings->beeperEnabled());
}

// The reverse of the loop in settingsUpdated. Hidden boxes count as well, so their bits return as
// they were read; the result never has a bit outside boxBits.
quint32 BeeperSettingsWidget::boxEvents() const
{
    quint32 word = 0;
    for (int bit = 0; bit < 13; ++bit) {
        if (m_eventBoxes[bit] && m_eventBoxes[bit]->isChecked())
            word |= 1u << bit;
    }
    return word;
}

// The linked controls are usable only with the beeper on and with write access. The search goes
// through all descendants, so the group box and the boxes in it are both set.
void BeeperSettingsWidget::enableChanged(bool enabled)
{
    const bool on = enabled && settingspage::writeAccess();
    const auto widgets = findChildren<QWidget *>();
    for (QWidget *w : widgets) {
        // Disabling a parent would disable the switch with it, so every ancestor of the switch is
        // left out, as are the switch and its label.
        if (w == cbEnableBeeper || w == lblEnableBeeper || w == pbSave || w->isAncestorOf(cbEnableBeeper))
            continue;
        w->setEnabled(on);
    }
    // The buttons follow the right to save and not the switch, otherwise turning the beeper off
    // could not be saved. For pbReset this overrides what the loop has just set.
    pbSave->setEnabled(settingspage::canSave());
    pbReset->setEnabled(settingspage::canSave());
}

// Copies the controls into the settings object first and makes it save last, so that one save
// carries all the values.
void BeeperSettingsWidget::saveSettings()
{
    if (!m_settings || !settingspage::canSave())
        return;
    debugLine(this, "Writing settings");
    m_settings->setAlarmVolume(uint16_t(hsAlarmVolume->value()));
    m_settings->setBeepTime(uint16_t(sbBeepTime->value()));
    m_settings->setEventVolume(uint16_t(hsEventVolume->value()));
    m_settings->enableBeeper(cbEnableBeeper->isChecked());
    u_BeeperEvtFlags events = m_settings->events();
    // Only the bits with boxes are replaced. A stored word 0x0401 with just Alarm checked becomes
    // 0x0C01: bits 0 and 10 stay and bit 11 is added.
    events.all = (events.all & ~boxBits) | boxEvents();
    m_settings->setEvents(events);
    m_settings->saveSettings();
}

// Uses the same casts and the same event mask as saveSettings, so a value counts as changed
// exactly when saving would alter it. Without a settings object nothing can have changed.
bool BeeperSettingsWidget::checkChanges()
{
    if (!m_settings)
        return false;
    return uint16_t(hsAlarmVolume->value()) != m_settings->alarmVolume()
        || uint16_t(sbBeepTime->value()) != m_settings->beepTime()
        || uint16_t(hsEventVolume->value()) != m_settings->eventVolume()
        || cbEnableBeeper->isChecked() != m_settings->beeperEnabled()
        || boxEvents() != (m_settings->events().all & boxBits);
}

void BeeperSettingsWidget::saveChangedSettings()
{
    saveSettings();
}

// Drops the edits by filling the controls again from the bound object.
void BeeperSettingsWidget::cancelChangedSettings()
{
    settingsUpdated();
}

// Enabling the page does not enable children that were disabled on their own, so the controls keep
// the state enableChanged gave them; only the switch and the two buttons are set anew.
void BeeperSettingsWidget::connected()
{
    setEnabled(true);
    cbEnableBeeper->setEnabled(settingspage::writeAccess());
    pbSave->setEnabled(settingspage::canSave());
    pbReset->setEnabled(settingspage::canSave());
}

// Disabling the page greys its children but leaves their own flags alone, which is what lets
// connected bring the former state back.
void BeeperSettingsWidget::disconnected()
{
    setEnabled(false);
}

void BeeperSettingsWidget::settingsReset()
{
    settingspage::resetAfterQuestion(m_settings.data());
}
