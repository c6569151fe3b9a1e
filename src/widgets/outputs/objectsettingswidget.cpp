/*
 * Shows the object's name, number, delays and arming flags, and writes the edited values back
 * through the bound ObjectSettings. Values come in through objectSettingsUpdated and go out
 * through saveSettings; changedValues compares the two sides and so tells whether anything is
 * unsaved. A take delay announced by the bound WirelessSettings is passed on to the object and
 * saved at once. The flag m_saving links the two saving paths, so that an announcement made during
 * a save does not start another one. The coordinator's signals enable and disable the page.
 */
#include "objectsettingswidget.h"

#include "contentawarelineedit.h"
#include "coordinatorcore.h"
#include "hinttables.h"
#include "logger.h"
#include "messageboxu.h"
#include "objectsettings.h"
#include "patterns.h"
#include "settingsobject.h"
#include "settingspagelayout.h"
#include "spinboxwithvalidator.h"
#include "wirelesssettings.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScopedValueRollback>

namespace {

// The lower limit in seconds that the delay boxes start with. updateMinimumTakeDelay can later
// replace it for the take delay.
constexpr int minimumDelay = 5;

// Builds one delay input. The upper limit of 65535 matters to saveSettings and changedValues,
// which cast the value to uint16_t and would otherwise lose its high bits. The validator is a
// child of the box and is deleted with it.
SpinBoxWithValidator *delayBox(QWidget *page, const char *name, const char *accessible)
{
    auto *box = new SpinBoxWithValidator(page);
    box->setObjectName(QLatin1String(name));
    box->setAccessibleName(QLatin1String(accessible));
    box->setRange(minimumDelay, 65535);
    box->setValidator(new QRegularExpressionValidator(regExpInt16bytes, box));
    return box;
}

void debugText(const QObject *page, const QString &text)
{
    // The logger may be null, so page code logs through this helper without testing it.
    if (logg)
        logg->debug(page, text);
}

} // namespace

ObjectSettingsWidget::ObjectSettingsWidget(QWidget *parent) : BaseSettingsWidget(parent)
{
    setObjectName(QStringLiteral("ObjectSettingsWidget"));
    setWindowTitle(tr("Frame"));
    settingspage::Form form(this);
    const s_ObjectSettings_comment_t &hints = s_ObjectSettings_comment;

    leName = new ContentAwareLineEdit(this);
    leName->setObjectName(QStringLiteral("leName"));
    leName->setAccessibleName(QStringLiteral("objSettingsName"));
    leName->setMaxLength(63);
    leName->setValidator(new QRegularExpressionValidator(regExpName63bytes, leName));
    // The maximum length counts UTF-16 units, while check also looks at the size in UTF-8, where a
    // Cyrillic letter takes two bytes. Text for which check returns a negative number is not
    // acceptable.
    leName->setCheckFunction([this](const QString &text) { return check(text) >= 0; });
    // The hint name passed here becomes important at the end of the constructor, where findChild
    // looks the label up by it and uses the result without a null test. Both spellings must stay
    // the same.
    form.addRow(tr("Name:"), leName, QStringLiteral("objSettingsNameHint"), hints.Name);

    sbNumber = new SpinBoxWithValidator(this);
    sbNumber->setObjectName(QStringLiteral("sbNumber"));
    sbNumber->setAccessibleName(QStringLiteral("objSettingsNumber"));
    sbNumber->setRange(1, 999999);
    // The pattern also matches an empty field, so the user can clear the number before typing a
    // new one.
    sbNumber->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,6}")), sbNumber));
    form.addRow(tr("№"), sbNumber, QStringLiteral("objSettingsNumberHint"), hints.Number);

    sbTakeDelay = delayBox(this, "sbTakeDelay", "objSettingsTakeDelay");
    form.addRow(tr("Take delay"), sbTakeDelay, QStringLiteral("objSettingsTakeDelayHint"),
                hints.TimeForExitSec);
    sbAlarmDelay = delayBox(this, "sbAlarmDelay", "objSettingsAlarmDelay");
    form.addRow(tr("Alarm delay"), sbAlarmDelay, QStringLiteral("objSettingsAlarmDelayHint"),
                hints.TimeForEnterSec);
    sbAutoTakeDelay = delayBox(this, "sbAutoTakeDelay", "objSettingsAutoTakeTime");
    form.addRow(tr("Auto take time"), sbAutoTakeDelay, QStringLiteral("objSettingsAutoTakeTimeHint"),
                hints.TimeForAutoTake);

    const auto flagBox = [&](const QString &text, const char *name, const char *accessible, const QString &hint) {
        auto *box = new QCheckBox(this);
        box->setObjectName(QLatin1String(name));
        box->setAccessibleName(QLatin1String(accessible));
        const QString hintName = QLatin1String(accessible) + QStringLiteral("Hint");
        form.addRow(text, box, hintName, hint);
        // addRow has already moved form.row on, so the new row is row - 1, and its hint sits in
        // column 2. A row without a widget there would make this call fail.
        form.grid->itemAtPosition(form.row - 1, 2)->widget()->setAccessibleName(hintName);
        return box;
    };
    cbAlarmOnLost = flagBox(tr("Alarm on sensor loss"), "cbAlarmOnLost", "objSettingsSensorLossAlarm",
                            hints.AlarmIfTakedSensorLostEn);
    cbTakeWithLost = flagBox(tr("Take with lost sensors"), "cbTakeWithLost", "objSettingsSensorLossTake",
                             hints.TakeIfSensorLostEn);
    cbTakeWithAlarm = flagBox(tr("Take with alarm sensors"), "cbTakeWithAlarm", "objSettingsSensorAlarmTake",
                              hints.TakeIfSensorInAlarmEn);
    // Has to stay directly after the row of cbTakeWithAlarm, because form.row - 1 means the row
    // added last. A row inserted between them would be hidden in its place.
    const int alarmRow = form.row - 1;
    cbTakeWhenFailed = flagBox(tr("Take with failed sensors"), "cbTakeWhenFailed", "objSettingsSensorFailedTake",
                               hints.TakeIfSensorInFailEn);
    cbForceTakeWithAlarm = flagBox(tr("Force take with alarm sensors"), "cbForceTakeWithAlarm",
                                   "objSettingsSensorAlarmForceTake", hints.ForceTakeIfSensorInAlarmEn);
    // Hides the label, the box and the hint of that row. The hidden box is still filled by
    // setFlagBoxes and read by saveSettings, so the flag keeps its stored value when the page is
    // saved.
    for (int column = 0; column < 3; ++column)
        form.grid->itemAtPosition(alarmRow, column)->widget()->hide();

    // Sets both button pointers, so the lines that use the buttons have to follow it.
    form.addButtons(&pbSave, &pbReset);
    pbSave->setMinimumWidth(200);
    pbReset->setMinimumWidth(200);
    pbSave->setAccessibleName(QStringLiteral("objSettingsBtnSave"));
    pbReset->setAccessibleName(QStringLiteral("objSettingsBtnReset"));
    form.addStretch();
    // Each hint icon is named by its accessible name.
    for (const char *hint : {"objSettingsNameHint", "objSettingsNumberHint", "objSettingsTakeDelayHint",
                             "objSettingsAlarmDelayHint", "objSettingsAutoTakeTimeHint"})
        findChild<QLabel *>(QLatin1String(hint))->setAccessibleName(QLatin1String(hint));

    connect(pbSave, &QPushButton::clicked, this, &ObjectSettingsWidget::saveSettings);
    connect(pbReset, &QPushButton::clicked, this, &ObjectSettingsWidget::onResetSettings);
    // Without a coordinator the page can still be built, but nothing then calls connected or
    // disconnected. The page is opened on setKestrinType, and the access rights are read at that
    // moment.
    if (pCoordinator) {
        connect(pCoordinator, &CoordinatorCore::disconnected, this, &ObjectSettingsWidget::disconnected);
        connect(pCoordinator, &CoordinatorCore::setKestrinType, this, &ObjectSettingsWidget::connected);
    }
    setFocusWidget(leName);
}

// Binding null only stores the pointer: the inputs keep what they show, while saving and comparing
// do nothing until an object is bound.
void ObjectSettingsWidget::setObjectSettings(ObjectSettings *settings)
{
    m_objectSettings = settings;
    if (!settings)
        return;
    // Binding the same object again must not double its connections. Qt::UniqueConnection cannot
    // be used with the lambdas below, so the old connections are removed first; otherwise the
    // message about a raised delay would appear twice.
    disconnect(settings, nullptr, this, nullptr);
    connect(settings, &ObjectSettings::settingsUpdated, this, &ObjectSettingsWidget::objectSettingsUpdated);
    connect(settings, &ObjectSettings::updateMinimumTakeDelay, this, &ObjectSettingsWidget::updateMinimumTakeDelay);
    // Changes only the box and not the object, which is the sender here.
    connect(settings, &ObjectSettings::updateTakeDelay, this, [this](int sec) {
        sbTakeDelay->setValue(sec);
        debugText(this, QStringLiteral("Take delay updated = %1 sec").arg(sec));
    });
    connect(settings, &ObjectSettings::takeDelayRaised, this, [](int sec) {
        MessageBoxU::makeInfo(tr("Since one of the sensors has power-saving mode enabled, the minimum arm delay should "
                                 "be equal to the sensor polling period. The value has been increased to %1 seconds.")
                                  .arg(sec),
                              tr("Object"));
    });
    // Fills the inputs at once, without waiting for the object's next signal.
    objectSettingsUpdated();
}

void ObjectSettingsWidget::setWirelessSettings(WirelessSettings *settings)
{
    m_wirelessSettings = settings;
    if (!settings)
        return;
    // Both receivers are member functions, so a unique connection is enough to make repeated
    // binding harmless. The inputs need no refresh here, since the values they show come from the
    // object settings.
    connect(settings, &WirelessSettings::takeDelayUpdated, this, &ObjectSettingsWidget::onTakeDelayUpdated,
            Qt::UniqueConnection);
    connect(settings, &WirelessSettings::settingsUpdated, this, &ObjectSettingsWidget::wirelessSettingsUpdated,
            Qt::UniqueConnection);
}

ObjectSettings *ObjectSettingsWidget::objectSettings() const
{
    return m_objectSettings;
}

WirelessSettings *ObjectSettingsWidget::wirelessSettings() const
{
    return m_wirelessSettings;
}

// Returns a positive number for a name that fits and -1 for one that does not. It also refreshes
// the Save button, which is left as it is in viewing mode. The button pointer is tested because
// the name field receives this check before the constructor creates the buttons.
int ObjectSettingsWidget::check(const QString &text)
{
    const int room = settingsobject::nameRoom(text);
    if (pbSave && !(pCoordinator && pCoordinator->isViewingMode()))
        pbSave->setEnabled(settingspage::canSave());
    // A name of exactly 63 bytes still fits although no room is left, so it yields 1 instead of
    // being refused.
    return room > 0 ? room : (text.toUtf8().size() == 63 ? 1 : -1);
}

void ObjectSettingsWidget::updateMinimumTakeDelay(int sec)
{
    // From here on the box does not accept a shorter delay than sec. This minimum stays until the
    // next call, even if another object is bound.
    sbTakeDelay->setMinimum(sec);
    debugText(this, QStringLiteral("Minimum take delay updated: %1 sec").arg(sec));
    emit statusBarMessage(tr("Minimum take delay updated: %1 sec").arg(sec));
}

// Needs a bound object and does not test for one; both callers do so first.
void ObjectSettingsWidget::setFlagBoxes()
{
    ObjectSettings *s = m_objectSettings;
    cbAlarmOnLost->setChecked(s->alarmOnLostSensor());
    cbTakeWithLost->setChecked(s->takeWithLostSensors());
    cbTakeWithAlarm->setChecked(s->takeWithAlarmSensors());
    cbTakeWhenFailed->setChecked(s->takeWithFailedSensors());
    cbForceTakeWithAlarm->setChecked(s->forceTakeWithAlarmSensors());
}

// Replaces whatever the user has typed with the object's values. cancelChangedSettings relies on
// this to drop edits.
void ObjectSettingsWidget::objectSettingsUpdated()
{
    if (!m_objectSettings)
        return;
    ObjectSettings *s = m_objectSettings;
    leName->setText(s->nameSettings());
    // If the name does not fit, its last character is dropped. For 32 two-byte letters, 64 bytes
    // in all, that leaves 31 letters and 62 bytes.
    if (check(leName->text()) < 0) {
        QString text = leName->text();
        text.chop(1);
        leName->setText(text);
    }
    sbNumber->setValue(s->number());
    sbTakeDelay->setValue(s->takeDelay());
    sbAlarmDelay->setValue(s->alarmDelay());
    sbAutoTakeDelay->setValue(s->autoTakeDelay());
    setFlagBoxes();
}

void ObjectSettingsWidget::wirelessSettingsUpdated()
{
    // Only the flags are read again, so unsaved edits of the name, number and delays survive a
    // change of the wireless settings.
    if (m_objectSettings)
        setFlagBoxes();
}

void ObjectSettingsWidget::onTakeDelayUpdated(uint16_t value)
{
    // The session's take delay changed (the radio page saved a longer work
    // interval, a device's energy saving was confirmed, or a record brought
    // another take delay): the object takes it and is saved. While the page
    // saves the object itself, its own save follows.
    if (!m_objectSettings || m_saving)
        return;
    // Taking the value may announce it once more: saved once. A user who
    // may not change the panel's settings writes nothing.
    const QScopedValueRollback<bool> saving(m_saving, true);
    m_objectSettings->setTakeDelay(value);
    // The object and the box receive the same value, so changedValues does not report the new
    // delay as an unsaved edit.
    sbTakeDelay->setValue(value);
    // This saves what the object holds. Other edits still waiting in the inputs are not part of
    // it, as only saveSettings copies them over. Without write access the object keeps the new
    // delay but is not saved.
    if (settingspage::writeAccess())
        m_objectSettings->saveSettings();
}

void ObjectSettingsWidget::saveSettings()
{
    if (!m_objectSettings || !settingspage::canSave())
        return;
    ObjectSettings *s = m_objectSettings;
    // Stays true until the function returns, by whatever path. If setTakeDelay leads to
    // onTakeDelayUpdated, that slot returns at once, and the save at the end carries the value.
    const QScopedValueRollback<bool> saving(m_saving, true);
    s->setName(leName->text());
    s->setNumber(sbNumber->value());
    s->setTakeDelay(uint16_t(sbTakeDelay->value()));
    s->setAlarmDelay(uint16_t(sbAlarmDelay->value()));
    s->setAutoTakeDelay(uint16_t(sbAutoTakeDelay->value()));
    s->setTakeWithAlarmSensors(cbTakeWithAlarm->isChecked());
    s->setTakeWithLostSensors(cbTakeWithLost->isChecked());
    s->setTakeWithFailedSensors(cbTakeWhenFailed->isChecked());
    s->setForceTakeWithAlarmSensors(cbForceTakeWithAlarm->isChecked());
    s->setAlarmOnLostSensor(cbAlarmOnLost->isChecked());
    // Comes after the setters, so that one save covers all the inputs.
    s->saveSettings();
}

// Answers false while either settings object is missing, because changedValues is empty then.
bool ObjectSettingsWidget::checkChanges()
{
    return !changedValues().isEmpty();
}

QStringList ObjectSettingsWidget::changedValues()
{
    // Nothing while either bound object is missing; otherwise every input
    // that differs from the object, in the order the inputs are compared.
    QStringList lines;
    if (!m_objectSettings || !m_wirelessSettings)
        return lines;
    ObjectSettings *s = m_objectSettings;
    // The quotes make an empty name or a trailing space visible in the line.
    if (leName->text() != s->nameSettings())
        lines << changeLine(tr("Name"), QStringLiteral("\"%1\"").arg(s->nameSettings()),
                            QStringLiteral("\"%1\"").arg(leName->text()));
    // Both sides are widened to 64 bits, so an unsigned number above the int range is compared and
    // printed correctly: 4294967295 does not turn into -1.
    const auto number = [&lines](const QString &field, qint64 held, qint64 saved) {
        if (held != saved)
            lines << changeLine(field, QString::number(held), QString::number(saved));
    };
    // The cast is the one saveSettings uses, so the comparison is made with the value that would
    // be stored.
    number(tr("Auto take time"), s->autoTakeDelay(), uint16_t(sbAutoTakeDelay->value()));
    number(tr("Alarm delay"), s->alarmDelay(), uint16_t(sbAlarmDelay->value()));
    number(tr("Take delay"), s->takeDelay(), uint16_t(sbTakeDelay->value()));
    // The record's number is unsigned.
    number(tr("№"), quint32(s->number()), sbNumber->value());
    const auto flag = [&lines](const QString &field, bool held, const QCheckBox *box) {
        if (held != box->isChecked())
            lines << changeLine(field, held ? tr("on") : tr("off"), box->isChecked() ? tr("on") : tr("off"));
    };
    flag(tr("Alarm on sensor loss"), s->alarmOnLostSensor(), cbAlarmOnLost);
    flag(tr("Take with alarm sensors"), s->takeWithAlarmSensors(), cbTakeWithAlarm);
    flag(tr("Take with lost sensors"), s->takeWithLostSensors(), cbTakeWithLost);
    flag(tr("Take with failed sensors"), s->takeWithFailedSensors(), cbTakeWhenFailed);
    flag(tr("Force take with alarm sensors"), s->forceTakeWithAlarmSensors(), cbForceTakeWithAlarm);
    return lines;
}

// Takes the same path as the Save button, so it too writes nothing when saving is not allowed.
void ObjectSettingsWidget::saveChangedSettings()
{
    saveSettings();
}

// Loads the object's values back into the inputs; nothing is written to the object.
void ObjectSettingsWidget::cancelChangedSettings()
{
    objectSettingsUpdated();
    wirelessSettingsUpdated();
}

void ObjectSettingsWidget::connected()
{
    const bool write = settingspage::writeAccess();
    setEnabled(write);
    // The check boxes are not listed: Qt disables and enables children along with their parent, so
    // they follow the page.
    for (QWidget *w : {static_cast<QWidget *>(leName), static_cast<QWidget *>(sbNumber),
                       static_cast<QWidget *>(sbAlarmDelay), static_cast<QWidget *>(sbAutoTakeDelay),
                       static_cast<QWidget *>(sbTakeDelay)})
        w->setEnabled(write);
    // The buttons depend on canSave and not on write access alone, so they may stay disabled on an
    // enabled page.
    pbSave->setEnabled(settingspage::canSave());
    pbReset->setEnabled(settingspage::canSave());
}

void ObjectSettingsWidget::disconnected()
{
    // Disables the inputs and buttons with the page. The values stay visible and the bound objects
    // stay bound.
    setEnabled(false);
}

void ObjectSettingsWidget::onResetSettings()
{
    debugText(this, QStringLiteral("Reset object settings to default"));
    // The inputs are not changed here. They follow when the object emits settingsUpdated, which
    // leads to objectSettingsUpdated.
    settingspage::resetAfterQuestion(m_objectSettings.data());
}
