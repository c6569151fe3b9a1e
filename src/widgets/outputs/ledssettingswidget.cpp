/*
 * Runs the page that assigns a function to each front panel LED and a global mode to three kinds
 * of sensor LEDs. On each settingsUpdated the LED lists are refilled from the partition model, the
 * stored values are selected, and items or groups that the current edition lacks are taken away.
 * Saving and change detection read the LED lists through shownLedValue, where -1 means no
 * selection and leaves the stored value alone. Until a partition model is available, the lists
 * built by the constructor serve, with positions in place of item data.
 */
#include "ledssettingswidget.h"

#include "coordinatorcore.h"
#include "hinttables.h"
#include "keptvalue.h"
#include "kestrincompatproxy.h"
#include "ledssettings.h"
#include "logger.h"
#include "partitionmodel.h"
#include "settingspagelayout.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Used for the loops, the hint array and the range check in ledList, so cbLedMode has to hold at
// least this many lists.
constexpr int ledCount = 4;
// Partitions the enumeration of LED functions names one by one.
constexpr int namedPartitions = 8;

// Adds one row to the group's grid: caption, list and hint in columns 0 to 2. The new widgets
// belong to the group. As a free function it borrows the page's tr(), which keeps the item texts
// in the page's translation context.
QComboBox *globalList(QGroupBox *group, QGridLayout *grid, int row, const QString &text, const char *labelName,
                      const char *name, const char *hintName, const QString &hint)
{
    auto *label = new QLabel(text, group);
    label->setObjectName(QLatin1String(labelName));
    auto *box = new QComboBox(group);
    box->setObjectName(QLatin1String(name));
    // Each item carries the value it stands for.
    box->addItem(LedsSettingsWidget::tr("Auto"), 0);
    box->addItem(LedsSettingsWidget::tr("Global enable"), 1);
    box->addItem(LedsSettingsWidget::tr("Global disable"), 2);
    grid->addWidget(label, row, 0);
    grid->addWidget(box, row, 1);
    grid->addWidget(settingspage::hintLabel(group, QLatin1String(hintName), hint), row, 2);
    return box;
}

} // namespace

// Maps a list position to the stored LED function number. Positions 0 to 8 are their own value.
// Later partitions skip the three numbers held by "Out1", "Out2" and "Work", so position 9 of a
// 16-partition list gives 12 and position 16 gives 19. Position 17 is then the first one past the
// partitions and gives LED_FUNC_OUT1.
int LedsSettingsWidget::itemValue(int index, int partitionCount)
{
    if (index <= namedPartitions)
        return index;
    if (index <= partitionCount)
        return index + 3;
    // "Out1", "Out2", "Work".
    return LED_FUNC_OUT1 + (index - partitionCount - 1);
}

LedsSettingsWidget::LedsSettingsWidget(QWidget *parent) : BaseSettingsWidget(parent)
{
    setObjectName(QStringLiteral("LedsSettingsWidget"));
    settingspage::Form form(this);
    const s_LedSettings_comment_t &hints = s_LedSettings_comment;

    gbFrontLEDs = new QGroupBox(tr("Front panel LEDs"), this);
    gbFrontLEDs->setObjectName(QStringLiteral("gbFrontLEDs"));
    gbFrontLEDs->setCheckable(true);
    gbFrontLEDs->setProperty("Hint", hints.LedsEnable);
    gbFrontLEDs->setMouseTracking(true);
    auto *front = new QGridLayout(gbFrontLEDs);
    const QString ledHints[ledCount] = {hints.Led1Function, hints.Led2Function, hints.Led3Function,
                                        hints.Led4Function};
    for (int i = 0; i < ledCount; ++i) {
        auto *label = new QLabel(tr("Led %1").arg(i + 1), gbFrontLEDs);
        label->setObjectName(QStringLiteral("label_%1").arg(i + 2));
        cbLedMode[i] = new QComboBox(gbFrontLEDs);
        cbLedMode[i]->setObjectName(QStringLiteral("cbLed%1Mode").arg(i + 1));
        QStringList items{tr("Disable")};
        for (int p = 1; p <= namedPartitions; ++p)
            items << QStringLiteral("Part%1").arg(p);
        items << tr("Out1") << tr("Out2") << tr("Work");
        // These items carry no data, and that is how settingsUpdated and shownLedValue recognise
        // the constructor's lists. Their order matters, because the position itself is the value:
        // 0 for "Disable", 1 to 8 for the partitions, then the last three at 9 to 11.
        cbLedMode[i]->addItems(items);
        front->addWidget(label, i, 0);
        front->addWidget(cbLedMode[i], i, 1);
        front->addWidget(
            settingspage::hintLabel(gbFrontLEDs, QStringLiteral("lblLed%1ModeHint").arg(i + 1), ledHints[i]), i, 2);
    }
    form.grid->addWidget(gbFrontLEDs, form.row++, 0, 1, 4);

    gbLEDMode = new QGroupBox(tr("LED Mode"), this);
    gbLEDMode->setObjectName(QStringLiteral("gbLEDMode"));
    gbLEDMode->setMouseTracking(true);
    auto *modes = new QGridLayout(gbLEDMode);
    cbGlobalAlarmSensLedMode =
        globalList(gbLEDMode, modes, 0, tr("Alarm sensors led mode:"), "AlarmSensLab", "cbGlobalAlarmSensLedMode",
                   "lblGlobalAlarmSensLedModeHint", hints.GlobalAlarmSensorsLedEnDis);
    cbGlobalFireSensLedMode =
        globalList(gbLEDMode, modes, 1, tr("Fire sensors led mode:"), "FireSensLab", "cbGlobalFireSensLedMode",
                   "lblGlobalFireSensLedModeHint", hints.GlobalFireSensorsLedEnDis);
    cbGlobalTechnologySensLedMode = globalList(gbLEDMode, modes, 2, tr("Technology sensors led mode:"),
                                               "TechnologySensLab", "cbGlobalTechnologySensLedMode",
                                               "lblGlobalTechnologySensLedModeHint",
                                               hints.GlobalTechnologySensorsLedEnDis);
    form.grid->addWidget(gbLEDMode, form.row++, 0, 1, 4);
    form.addButtons(&pbSave, &pbReset);
    pbSave->setMinimumWidth(200);
    pbReset->setMinimumWidth(200);
    form.addStretch();

    // Works from object names and parentage, so it has to run after the groups, lists and buttons
    // exist.
    setAccessibleNames();
    connect(pbReset, &QPushButton::clicked, this, &LedsSettingsWidget::settingsReset);
    connect(pbSave, &QPushButton::clicked, this, &LedsSettingsWidget::saveSettings);
    connect(gbFrontLEDs, &QGroupBox::toggled, this, &LedsSettingsWidget::onEnableChanged);
    if (pCoordinator) {
        // This page waits for ready, while the debug and device pages go by loginSuccessful.
        connect(pCoordinator, &CoordinatorCore::ready, this, &LedsSettingsWidget::connected);
        connect(pCoordinator, &CoordinatorCore::disconnected, this, &LedsSettingsWidget::disconnected);
    }
    disconnected();
    setFocusWidget(gbFrontLEDs);
}

void LedsSettingsWidget::setAccessibleNames()
{
    // The two-letter prefix of the object name is replaced, so cbLed1Mode becomes
    // LEDsettingsComboLed1Mode. Only direct children are searched, which keeps the inner widgets
    // of the combo boxes out.
    const auto children = findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget *w : children) {
        const QString name = w->objectName();
        if (name.startsWith(QLatin1String("pb")))
            w->setAccessibleName(QStringLiteral("LEDsettingsBtn") + name.mid(2));
        if (!name.startsWith(QLatin1String("gb")))
            continue;
        for (QWidget *c : w->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
            if (c->objectName().startsWith(QLatin1String("cb")))
                c->setAccessibleName(QStringLiteral("LEDsettingsCombo") + c->objectName().mid(2));
        }
    }
}

QComboBox *LedsSettingsWidget::ledList(int led) const
{
    // LEDs are numbered from 1 and the array from 0; ledList(0) and ledList(5) give null.
    return led >= 1 && led <= ledCount ? cbLedMode[led - 1] : nullptr;
}

void LedsSettingsWidget::setSettings(LedsSettings *settings)
{
    m_settings = settings;
    if (settings) {
        connect(settings, &LedsSettings::settingsUpdated, this, &LedsSettingsWidget::settingsUpdated,
                Qt::UniqueConnection);
        settingsUpdated();
    }
}

LedsSettings *LedsSettingsWidget::settings() const
{
    return m_settings;
}

void LedsSettingsWidget::fillComboLists()
{
    PartitionModel *model = pCoordinator ? pCoordinator->partitionModel() : nullptr;
    // Without a model the lists stay as they are, so the constructor's items remain usable.
    if (!model)
        return;
    const QStringList partitions = model->getPartitionNameList(true);
    for (QComboBox *list : cbLedMode) {
        // Clearing also drops the selection, so the caller has to select the stored value again
        // afterwards. The refill picks up changed partition names and brings back items that
        // settingsUpdated removed for an edition without outputs.
        list->clear();
        list->addItem(tr("Disable"), 0);
        // p counts from 0 but itemValue expects the list position, where 0 is "Disable", hence p +
        // 1. The ninth partition has p = 8 and so gets position 9 and value 12.
        for (int p = 0; p < partitions.size(); ++p)
            list->addItem(partitions[p], itemValue(p + 1, partitions.size()));
        list->addItem(tr("Out1"), int(LED_FUNC_OUT1));
        list->addItem(tr("Out2"), int(LED_FUNC_OUT2));
        list->addItem(tr("Work"), int(LED_FUNC_WORK));
    }
}

int LedsSettingsWidget::shownLedValue(int led) const
{
    // led has to be 1 to 4; unlike ledList, this method does not check it.
    QComboBox *list = cbLedMode[led - 1];
    if (list->currentIndex() < 0)
        return -1;
    const QVariant data = list->currentData();
    // The form's own lists (no partition model yet) hold the values as
    // positions 0 to 8 and then "Out1", "Out2", "Work".
    return data.isValid() ? data.toInt() : list->currentIndex();
}

void LedsSettingsWidget::settingsUpdated()
{
    if (!m_settings)
        return;
    fillComboLists();
    if (logg)
        logg->debug(this, QStringLiteral("Setting updated"));
    gbFrontLEDs->setChecked(m_settings->ledsEnabled());
    for (int led = 1; led <= ledCount; ++led) {
        QComboBox *list = cbLedMode[led - 1];
        const int value = m_settings->ledMode(led);
        int index = list->findData(value);
        // An item 0 without data marks a constructor list, where the value is used as the
        // position: 11 selects "Work", while 12 is past the twelve items and selects nothing. In a
        // filled list an unknown value also ends as -1, so it is shown as no selection and
        // survives a save.
        if (index < 0 && !list->itemData(0).isValid())
            index = value < list->count() ? value : -1;
        list->setCurrentIndex(index);
    }
    // A mode the lists do not offer is shown as it is and kept.
    const std::pair<QComboBox *, int> globals[] = {
        {cbGlobalAlarmSensLedMode, int(m_settings->getGlobalAlarmSensorsLedEnDis())},
        {cbGlobalFireSensLedMode, int(m_settings->getGlobalFireSensorsLedEnDis())},
        {cbGlobalTechnologySensLedMode, int(m_settings->getGlobalTechnologySensorsLedEnDis())}};
    for (const auto &global : globals)
        keptvalue::select(global.first, global.second, QString::number(global.second));
    // The setChecked above signals only when the state changes. This direct call applies the write
    // access rule also when the box was already in the stored state.
    onEnableChanged(m_settings->ledsEnabled());

    // Without a coordinator the edition is isp_none, and the lists keep their full set of items.
    const KestrinIsp isp = pCoordinator ? pCoordinator->compatProxy().currentIsp() : isp_none;
    if (isp == isp2) {
        // This edition has no outputs and no operating-state LED function: a
        // stored value of those stays as it is and shows no item.
        for (QComboBox *list : cbLedMode) {
            for (int value : {int(LED_FUNC_OUT1), int(LED_FUNC_OUT2), int(LED_FUNC_WORK)}) {
                // Noted before the removal, because a combo box that loses its current item moves
                // on to a neighbour. Clearing the selection afterwards keeps that neighbour from
                // being saved in place of the stored function.
                const bool current = list->currentIndex() >= 0 && list->currentData().toInt() == value;
                const int index = list->findData(value);
                if (index >= 0)
                    list->removeItem(index);
                if (current)
                    list->setCurrentIndex(-1);
            }
        }
    }
    // Hiding does not take the group out of use: saveSettings and checkChanges still read its
    // widgets.
    gbFrontLEDs->setVisible(isp != isp0);
}

void LedsSettingsWidget::onEnableChanged(bool enable)
{
    // Without write access the group is forced to unchecked, which also disables the lists inside
    // it. This setChecked can send toggled and so call the method again, but that second call
    // passes false, changes nothing and ends there.
    gbFrontLEDs->setChecked(enable && settingspage::writeAccess());
}

void LedsSettingsWidget::saveSettings()
{
    if (!m_settings || !settingspage::canSave())
        return;
    if (logg)
        logg->debug(this, QStringLiteral("Saving settings"));
    m_settings->enableLeds(gbFrontLEDs->isChecked());
    for (int led = 1; led <= ledCount; ++led) {
        const int value = shownLedValue(led);
        // A list without a selection keeps the stored value.
        if (value >= 0)
            m_settings->setLedMode(led, static_cast<e_led_func>(value));
    }
    m_settings->setGlobalAlarmSensorsLedEnDis(
        static_cast<e_GlobalSensorsLedEnDis>(cbGlobalAlarmSensLedMode->currentData().toInt()));
    m_settings->setGlobalFireSensorsLedEnDis(
        static_cast<e_GlobalSensorsLedEnDis>(cbGlobalFireSensLedMode->currentData().toInt()));
    m_settings->setGlobalTechnologySensorsLedEnDis(
        static_cast<e_GlobalSensorsLedEnDis>(cbGlobalTechnologySensLedMode->currentData().toInt()));
    m_settings->saveSettings();
}

bool LedsSettingsWidget::checkChanges()
{
    if (!m_settings)
        return false;
    if (gbFrontLEDs->isChecked() != m_settings->ledsEnabled())
        return true;
    for (int led = 1; led <= ledCount; ++led) {
        const int value = shownLedValue(led);
        // A list without a selection does not count as a change, in line with saveSettings, which
        // skips it too. The shown value is cut to eight bits before it is compared with the stored
        // one.
        if (value >= 0 && uint8_t(value) != m_settings->ledMode(led))
            return true;
    }
    return cbGlobalAlarmSensLedMode->currentData().toInt() != int(m_settings->getGlobalAlarmSensorsLedEnDis())
        || cbGlobalFireSensLedMode->currentData().toInt() != int(m_settings->getGlobalFireSensorsLedEnDis())
        || cbGlobalTechnologySensLedMode->currentData().toInt()
               != int(m_settings->getGlobalTechnologySensorsLedEnDis());
}

void LedsSettingsWidget::saveChangedSettings()
{
    saveSettings();
}

void LedsSettingsWidget::cancelChangedSettings()
{
    // Runs the full refill and selection again, so the edits in all lists are replaced by the
    // stored values.
    settingsUpdated();
}

void LedsSettingsWidget::connected()
{
    const bool write = settingspage::writeAccess();
    // Here write access governs the page as a whole, unlike the debug and device pages, which stay
    // enabled and switch off single inputs. The buttons depend on canSave() as well.
    setEnabled(write);
    gbFrontLEDs->setEnabled(write);
    pbSave->setEnabled(settingspage::canSave());
    pbReset->setEnabled(settingspage::canSave());
}

void LedsSettingsWidget::disconnected()
{
    setEnabled(false);
}

void LedsSettingsWidget::settingsReset()
{
    // The page does not touch its own widgets here; they change when the settings object sends
    // settingsUpdated.
    settingspage::resetAfterQuestion(m_settings.data());
}
