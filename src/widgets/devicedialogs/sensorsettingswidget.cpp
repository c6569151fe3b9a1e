/*
 * Builds one dialog for all device types: the constructor makes the common rows and the pages, and
 * setSensor shows the page listed for the device's type, if there is one. Values go from the
 * sensor to the inputs in updateUI and back in saveSettings, where the pages store first, then the
 * common rows, and the sensor then saves its record. For a radio device m_awaiting keeps the
 * inputs locked until the record comes back, the timer fires or the link drops; each of these ends
 * the wait through awaitConfirmation(false). m_sensor is a QPointer, so a device deleted meanwhile
 * reads as null.
 */
#include "sensorsettingswidget.h"

#include "contentawarelineedit.h"
#include "coordinatorcore.h"
#include "loop.h"
#include "messageboxu.h"
#include "patterns.h"
#include "protocol.h"
#include "sensorflarexsettingswidget.h"
#include "sensorhektosettingswidget.h"
#include "sensorkalvosettingswidget.h"
#include "sensorkeychainsettingswidget.h"
#include "sensorlumoxsettingswidget.h"
#include "sensorrelaysettingswidget.h"
#include "sensorruvansettingswidget.h"
#include "sensorshiftsettingswidget.h"
#include "sensorsmerkasettingswidget.h"
#include "sensortamselsettingswidget.h"
#include "sensortemvosettingswidget.h"
#include "sensorvaroksettingswidget.h"
#include "sharedvalidator.h"
#include "timersource.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDebug>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Bytes of a device name field; the name must stay below it.
constexpr int nameFieldBytes = 64;

// Linear search; an empty list gives false. The lists are written out at each call, so a new
// device type has to be added to those that should cover it.
bool isOneOf(int type, std::initializer_list<int> types)
{
    return std::find(types.begin(), types.end(), type) != types.end();
}

// Checks both indexes before reading the table, so a type or zone outside it counts as not allowed
// instead of reading past the end.
bool allows(int type, int zone)
{
    return type >= 0 && type < RFDEV_TYPE_COUNT && zone >= 0 && zone < ZoneTypeSize
           && Sensor::AllowedZoneType[std::size_t(type)][std::size_t(zone)];
}

} // namespace

// Runs before a device is known, so nothing here may use m_sensor; setSensor fills in the values.
// The right to write decides here whether Save is connected or disabled, and saveSettings tests it
// again at the click.
SensorSettingsWidget::SensorSettingsWidget(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("SensorSettingsWidget"));
    // Qt::Window makes this a window of its own even with a parent, and the modality below then
    // blocks the parent window rather than the whole application.
    setWindowFlags(windowFlags() | Qt::Window);
    setWindowModality(Qt::WindowModal);
    // close() also deletes the dialog, but only once control returns to the event loop. A method
    // that calls close() can still finish, while a caller must not keep a plain pointer to the
    // dialog.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tr("Form"));
    resize(380, 410);
    setMinimumSize(380, 410);

    auto label = [this](const char *name, const QString &text) {
        auto *l = new QLabel(text, this);
        l->setObjectName(QLatin1String(name));
        l->setMinimumWidth(140);
        return l;
    };
    lblSensorType = label("lblSensorType", QString());
    cbEnabled = new QCheckBox(tr("Enabled"), this);
    cbEnabled->setObjectName(QStringLiteral("cbEnabled"));
    lblName = label("lblName", tr("Name:"));
    leName = new ContentAwareLineEdit(this);
    leName->setObjectName(QStringLiteral("leName"));
    // One below nameFieldBytes, right for text of one byte per character; the check function below
    // adapts it to the text typed.
    leName->setMaxLength(63);
    lblLedMode = label("lblLedMode", tr("Led mode:"));
    cbLedMode = new QComboBox(this);
    cbLedMode->setObjectName(QStringLiteral("cbLedMode"));
    cbLedMode->addItems({tr("Auto"), tr("Always on"), tr("Always off")});
    lblZoneType = label("lblZoneType", tr("Zone type"));
    cbZoneType = new QComboBox(this);
    cbZoneType->setObjectName(QStringLiteral("cbZoneType"));
    cbBellMode = new QCheckBox(tr("Bell mode"), this);
    cbBellMode->setObjectName(QStringLiteral("cbBellMode"));
    extraSettings = new QWidget(this);
    extraSettings->setObjectName(QStringLiteral("extraSettings"));
    auto *pagesLayout = new QVBoxLayout(extraSettings);
    pagesLayout->setContentsMargins(0, 0, 0, 0);
    pbSave = new QPushButton(tr("Save"), this);
    pbSave->setObjectName(QStringLiteral("pbSave"));
    pbSave->setMinimumWidth(120);
    pbClose = new QPushButton(tr("Close"), this);
    pbClose->setObjectName(QStringLiteral("pbClose"));
    pbClose->setMinimumWidth(120);
    lblSaving = new QLabel(tr("Writing the settings to the panel..."), this);
    lblSaving->setObjectName(QStringLiteral("lblSaving"));
    lblSaving->hide();
    lblName->setBuddy(leName);
    lblLedMode->setBuddy(cbLedMode);
    lblZoneType->setBuddy(cbZoneType);
    lblSensorType->setBuddy(cbEnabled);

    auto *grid = new QGridLayout(this);
    grid->addWidget(lblSensorType, 0, 0);
    grid->addWidget(cbEnabled, 0, 1);
    grid->addWidget(lblName, 1, 0);
    grid->addWidget(leName, 1, 1);
    grid->addWidget(lblLedMode, 2, 0);
    grid->addWidget(cbLedMode, 2, 1);
    grid->addWidget(lblZoneType, 3, 0);
    grid->addWidget(cbZoneType, 3, 1);
    grid->addWidget(cbBellMode, 4, 0, 1, 2);
    grid->addWidget(extraSettings, 5, 0, 1, 2);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(lblSaving);
    buttons->addStretch();
    buttons->addWidget(pbSave);
    buttons->addWidget(pbClose);
    grid->addLayout(buttons, 6, 0, 1, 2);
    setTabOrder(cbEnabled, leName);
    setTabOrder(leName, cbLedMode);
    setTabOrder(cbLedMode, cbZoneType);
    setTabOrder(cbZoneType, cbBellMode);

    // One instance of every page; the device's type picks the one shown.
    auto add = [&](SensorPrivateSettingsWidget *page, const char *name, QList<int> types) {
        page->setObjectName(QLatin1String(name));
        pagesLayout->addWidget(page);
        // getWidget returns the first entry that lists a type, so a type belongs in one list only.
        m_pages.append({types, page});
        return page;
    };
    // The relay and keychain pages are kept in members because other methods call them by their
    // own class; the rest are reached through m_pages alone.
    relaySettings = new SensorRelaySettingsWidget(extraSettings);
    add(relaySettings, "relaySettings",
        {RFDEV_HOOLAN, RFDEV_TISKA, RFDEV_TISKA_ISP01, RFDEV_WEMBA, RFDEV_ORRIN, RFDEV_WEMBA220, RFDEV_WEMBA24,
         RFDEV_PLINTA, RFDEV_WEMBA_2});
    keychainSettings = new SensorKeychainSettingsWidget(extraSettings);
    add(keychainSettings, "keychainSettings", {RFDEV_GESKO});
    add(new SensorTemvoSettingsWidget(extraSettings), "temvoSettings", {RFDEV_TEMVO2});
    add(new SensorVarokSettingsWidget(extraSettings), "varokSettings",
        {RFDEV_VAROK, RFDEV_PRANTO, RFDEV_VAROK_ISP02});
    add(new SensorShiftSettingsWidget(extraSettings), "shiftSettings", {RFDEV_ROLVEK, RFDEV_ROLVEK_ISP01});
    add(new SensorSmerkaSettingsWidget(extraSettings), "SmerkaSettings", {RFDEV_SMERKA});
    add(new SensorHektoSettingsWidget(extraSettings), "hektoSettings", {RFDEV_HEKTO});
    add(new SensorRuvanSettingsWidget(extraSettings), "ruvanSettings", {RFDEV_RUVAN, RFDEV_RUVAN_ISP01});
    add(new SensorLumoxSettingsWidget(extraSettings), "lumoxWidget", {RFDEV_LUMOX, RFDEV_LUMOX_SH});
    add(new SensorTamselSettingsWidget(extraSettings), "tamselSettings", {RFDEV_TYPE_33});
    add(new SensorFlarexSettingsWidget(extraSettings), "flarexSettings",
        {RFDEV_FLAREX_207, RFDEV_FLAREX_609_EXD});
    add(new SensorKalvoSettingsWidget(extraSettings), "kalvoSettings", {RFDEV_KALVO});

    // Saving needs the right to write (or a viewed file, which gets it).
    if (maySave())
        connect(pbSave, &QPushButton::clicked, this, &SensorSettingsWidget::saveSettings);
    else
        pbSave->setEnabled(false);
    connect(pbClose, &QPushButton::clicked, this, &QWidget::close);

    leName->setValidator(sharedValidator(regExpName63bytes));
    // The field is limited in UTF-8 bytes but QLineEdit counts UTF-16 units, so the maximum length
    // becomes the current length plus the bytes still free. Ten Cyrillic letters take 20 bytes,
    // which gives 10 + (64 - 20) = 54. Text of 64 bytes or more returns false and leaves the
    // maximum as it was.
    leName->setCheckFunction([this](const QString &text) {
        const int bytes = text.toUtf8().size();
        if (bytes >= nameFieldBytes)
            return false;
        // Changing the maximum length makes QLineEdit set its text again, which moves the cursor
        // to the end. Without putting it back, typing in the middle of a name would jump.
        const int cursor = leName->cursorPosition();
        leName->setMaxLength(text.size() + (nameFieldBytes - bytes));
        leName->setCursorPosition(cursor);
        return true;
    });

    // Children appear together with their parent unless hidden explicitly, so without this call
    // all pages would show at once in a dialog without a device.
    hidePrivateSettings();
    // updateUI indexes this list by zone type value, so the order must follow e_ZoneType. The
    // first two entries stay blank because the loop there starts at SecurityZoneType.
    zoneTypeNames = {QString(),      QString(),   tr("Security"), tr("Alarm"),
                     tr("Enter"),    tr("Fire"),  tr("Leak")};
    connect(cbZoneType, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &SensorSettingsWidget::onChangeZone);
}

SensorSettingsWidget::~SensorSettingsWidget() = default;

// Has an effect only before the first wait: awaitConfirmation creates its timer once and keeps it.
void SensorSettingsWidget::setTimerSource(TimerSource *timers)
{
    m_timers = timers;
}

// Without a coordinator there is no right to write, so the answer is false.
bool SensorSettingsWidget::maySave() const
{
    return pCoordinator && pCoordinator->writeAccess();
}

// Looks at direct children only, so a page that contained another page would have just itself
// hidden, not its inner parts.
void SensorSettingsWidget::hidePrivateSettings()
{
    for (SensorPrivateSettingsWidget *page : extraSettings->findChildren<SensorPrivateSettingsWidget *>(
             QString(), Qt::FindDirectChildrenOnly))
        page->hide();
}

SensorPrivateSettingsWidget *SensorSettingsWidget::getWidget(int type) const
{
    for (const auto &entry : m_pages) {
        if (entry.first.contains(type))
            return entry.second;
    }
    return nullptr;
}

// The order counts: the page gets its sensor before its updateUI reads from it, and the size is
// adjusted last, when the visible rows and the page are settled. A null device drops the old
// connections and leaves the dialog without a page.
void SensorSettingsWidget::setSensor(Sensor *device)
{
    hidePrivateSettings();
    // Cuts every connection from the old device to this dialog, so its updates or its deletion no
    // longer close or refresh it.
    if (m_sensor)
        disconnect(m_sensor, nullptr, this, nullptr);
    m_sensor = device;
    settingsWidget = nullptr;
    if (!device)
        return;
    // A device that leaves the registry takes its dialog with it.
    connect(device, &QObject::destroyed, this, &QWidget::close);
    // The panel sends a written record back: Save is done.
    connect(device, &Sensor::dataUpdated, this, [this] {
        // Updates also arrive when nothing was saved here. These leave the dialog open and do not
        // reload the common rows, so edits there survive; only the page is refreshed, by
        // onSensorDataUpdated.
        if (m_awaiting) {
            awaitConfirmation(false);
            close();
        }
    });
    updateUI();
    settingsWidget = getWidget(device->type());
    if (settingsWidget) {
        settingsWidget->setSensor(device);
        settingsWidget->updateUI();
        settingsWidget->show();
        // Connected after the closing lambda, and Qt calls slots in connection order, so after a
        // confirmed save this refresh follows close(). The page still exists then because the
        // deletion is deferred.
        connect(device, &Sensor::dataUpdated, this, &SensorSettingsWidget::onSensorDataUpdated);
    }
    if (settingsWidget == relaySettings)
        setUpRelayPage(device->type());
    adjustSize();
}

// Outputs are numbered from 0. Each type the constructor lists for the relay page has a branch
// here; a type added to that list without one would keep the page's own defaults.
void SensorSettingsWidget::setUpRelayPage(int type)
{
    if (isOneOf(type, {RFDEV_TISKA, RFDEV_TISKA_ISP01, RFDEV_ORRIN})) {
        relaySettings->setOutputNames(tr("Out 1"), tr("Out 2"));
        relaySettings->enableVolumeControl(0, false);
        relaySettings->enableVolumeControl(1, false);
        for (int output : {0, 1}) {
            relaySettings->enableTemperatureControl(output);
            relaySettings->enableHumidityControl(output);
            relaySettings->enableCOControl(output);
        }
    } else if (type == RFDEV_HOOLAN) {
        relaySettings->setOutputNames(tr("Light"), tr("Sound"));
        relaySettings->enableVolumeControl(0, false);
        relaySettings->enableVolumeControl(1, true);
    } else if (isOneOf(type, {RFDEV_WEMBA, RFDEV_WEMBA220, RFDEV_WEMBA24, RFDEV_WEMBA_2})) {
        // The name call takes two names, so types with a single output pass a filler for the
        // second and then set the count to 1.
        relaySettings->setOutputNames(tr("Display"), tr("None"));
        relaySettings->enableVolumeControl(0, false);
        relaySettings->setOutputCount(1);
    } else if (type == RFDEV_PLINTA) {
        relaySettings->setOutputNames(tr("Out"), tr("None"));
        relaySettings->setOutputCount(1);
        relaySettings->enableVolumeControl(0, false);
        relaySettings->enableTemperatureControl(0);
        relaySettings->enableHumidityControl(0);
        relaySettings->enableCOControl(0);
    }
}

// Besides filling the rows, this sets which are hidden, and saveSettings reads that state to
// decide what to store. Rows are shown first and then hidden by type, so a repeated call gives the
// same result.
void SensorSettingsWidget::updateUI()
{
    if (!m_sensor)
        return;
    const int type = m_sensor->type();
    cbEnabled->setChecked(m_sensor->enabled());
    const int led = int(m_sensor->ledMode());
    // Stored modes 1 to 3 map to rows 0 to 2: mode 2 selects row 1, "Always on", and Save adds the
    // 1 back. Any other mode gives -1, an empty selection.
    cbLedMode->setCurrentIndex(led >= 1 && led <= 3 ? led - 1 : -1);
    if (!m_sensor->name().isEmpty())
        leName->setText(m_sensor->name());
    lblSensorType->setText(m_sensor->typeName());
    cbZoneType->setEnabled(true);
    for (QWidget *w : {static_cast<QWidget *>(cbZoneType), static_cast<QWidget *>(lblZoneType),
                       static_cast<QWidget *>(lblLedMode), static_cast<QWidget *>(cbLedMode)})
        w->setVisible(true);
    // The bell flag is offered only where the device allows an entry or a security zone.
    cbBellMode->setVisible(allows(type, EnterZoneType) || allows(type, SecurityZoneType));

    {
        // Clearing and filling the list would otherwise emit currentIndexChanged and run
        // onChangeZone on a half-built list.
        const QSignalBlocker blocker(cbZoneType);
        cbZoneType->clear();
        for (int zone = SecurityZoneType; zone <= WaterLeakage; ++zone) {
            if (allows(type, zone))
                cbZoneType->addItem(zoneTypeNames[std::size_t(zone)], zone);
        }
        // A stored zone type the device does not allow shows the first
        // allowed one, which Save then stores.
        const int stored = cbZoneType->findData(int(m_sensor->zoneType()));
        cbZoneType->setCurrentIndex(stored >= 0 ? stored : (cbZoneType->count() > 0 ? 0 : -1));
    }
    // A single choice stays visible but locked, and Save still stores it. With no choice the row
    // is hidden, and Save takes hiddenZoneType instead.
    if (cbZoneType->count() == 1)
        cbZoneType->setEnabled(false);
    else if (cbZoneType->count() == 0) {
        cbZoneType->setVisible(false);
        lblZoneType->setVisible(false);
    }
    // Hidden even if the table allows zones for these types, which also makes Save use
    // hiddenZoneType.
    if (isOneOf(type, {RFDEV_TEMVO2, RFDEV_PELKA1, RFDEV_TEMVO1_ISP01})) {
        lblZoneType->setVisible(false);
        cbZoneType->setVisible(false);
    }
    // The hidden combo box keeps its index, so Save writes the same LED mode back.
    if (isOneOf(type, {RFDEV_KESTRIN_GSM_LOOP, RFDEV_RUVAN, RFDEV_GESKO, RFDEV_RUVAN_ISP01, RFDEV_BROVA})) {
        lblLedMode->setVisible(false);
        cbLedMode->setVisible(false);
    }
    if (type == RFDEV_NUSKA)
        cbBellMode->setVisible(false);
    // The signal was blocked during the refill, so the bell row is brought in line here.
    onChangeZone(cbZoneType->currentIndex());
}

// Reads the zone from the item's data, because the row number depends on which zones the device
// allows. Alarm, fire and leak zones force the bell off. Any other zone takes the stored flag
// again, so going from Security to Fire and back drops an unsaved tick.
void SensorSettingsWidget::onChangeZone(int index)
{
    const int zone = index >= 0 ? cbZoneType->itemData(index).toInt() : 0;
    if (zone == AlarmingZoneType || zone == FireZoneType || zone == WaterLeakage) {
        cbBellMode->setChecked(false);
        cbBellMode->setEnabled(false);
    } else {
        cbBellMode->setEnabled(true);
        cbBellMode->setChecked(m_sensor && m_sensor->bellMode());
    }
}

void SensorSettingsWidget::onSensorDataUpdated()
{
    if (settingsWidget)
        settingsWidget->updateUI();
}

// relaySettings exists from construction on, so this needs no check of which page is shown.
void SensorSettingsWidget::setTactic(unsigned short output, const s_EventsOutMode &tactic)
{
    (void)output;
    relaySettings->setTactic(tactic);
}

e_ZoneType SensorSettingsWidget::hiddenZoneType() const
{
    const int type = m_sensor->type();
    if (type == RFDEV_BROVA)
        return WaterLeakage;
    // saveSettings calls this after the pages have saved, so the input mode is read with their
    // changes in it.
    if (type == RFDEV_TISKA
        && m_sensor->commonSettings().addPrivateSett.TISKA.inputOperatingMode == Tiska_InputModeKC) {
        // The relay module's input works as a loop of its partition.
        qDebug() << "Skip";
        return m_sensor->zoneType();
    }
    // Every other type, the meter expanders whose row is hidden by their
    // type included, is no zone.
    return NoSensorZoneType;
}

// All refusals come before the first setter, so a refused Save leaves the device's settings
// untouched. The m_awaiting test keeps a second Save from starting while the first is unanswered.
void SensorSettingsWidget::saveSettings()
{
    if (!m_sensor) {
        close();
        return;
    }
    if (!maySave() || m_awaiting)
        return;
    if (settingsWidget == keychainSettings && !keychainSettings->canSave()) {
        MessageBoxU::makeWarning(tr("Please select a user from the list"), tr("Settings not saved"));
        return;
    }
    // A viewed file needs no link; otherwise the protocol must exist and its link be open.
    const bool toFile = m_sensor->session() && m_sensor->session()->isViewingMode();
    if (!toFile && !(m_sensor->protocol() && m_sensor->protocol()->isLinkOpen())) {
        // Nothing changes: the edits stay in the dialog for a later Save.
        MessageBoxU::makeWarning(tr("The panel is not connected: the settings of %1 were not written.")
                                     .arg(m_sensor->readableName()),
                                 tr("Settings not saved"));
        return;
    }
    for (SensorPrivateSettingsWidget *page : extraSettings->findChildren<SensorPrivateSettingsWidget *>(
             QString(), Qt::FindDirectChildrenOnly)) {
        // isHidden asks about the page itself, while isVisible would also be false whenever the
        // dialog is off screen.
        if (!page->isHidden())
            page->saveSettings();
    }
    // A hidden bell row stores false, and so does a zone that forces the bell off, since
    // onChangeZone has cleared the tick.
    m_sensor->setBellMode(!cbBellMode->isHidden() && cbBellMode->isChecked());
    // A LED mode the list does not offer is kept.
    if (cbLedMode->currentIndex() >= 0)
        m_sensor->setLedMode(e_PT_IND(cbLedMode->currentIndex() + 1));
    m_sensor->setName(leName->text());
    // A visible row with nothing selected matches neither branch and keeps the stored zone type.
    if (!cbZoneType->isHidden() && cbZoneType->currentIndex() >= 0)
        m_sensor->setZoneType(e_ZoneType(cbZoneType->currentData().toInt()));
    else if (cbZoneType->isHidden())
        m_sensor->setZoneType(hiddenZoneType());
    m_sensor->enable(cbEnabled->isChecked());
    m_sensor->saveSettings();
    // The wired loop's record is not sent back by the panel.
    if (toFile || qobject_cast<Loop *>(m_sensor.data())) {
        close();
        return;
    }
    awaitConfirmation(true);
}

// Called with true after a save and with false on every way a wait ends, so locking, timer and
// link connection change together.
void SensorSettingsWidget::awaitConfirmation(bool on)
{
    m_awaiting = on;
    // Disabling extraSettings locks the whole page at once, and its inputs return to their own
    // enabled states when it is enabled again.
    for (QWidget *input : {static_cast<QWidget *>(cbEnabled), static_cast<QWidget *>(leName),
                           static_cast<QWidget *>(cbLedMode), static_cast<QWidget *>(cbZoneType),
                           static_cast<QWidget *>(cbBellMode), extraSettings, static_cast<QWidget *>(pbSave)})
        input->setEnabled(!on);
    lblSaving->setVisible(on);
    // Dropped on each call, so repeated saves do not stack up connections and a link lost outside
    // a wait is ignored.
    disconnect(m_linkLost);
    // The first source found wins: the one set here, then the coordinator's, then the system's.
    // The timer is reused for later saves.
    if (!m_confirmTimer) {
        TimerSource *source = m_timers ? m_timers
                                       : (pCoordinator && pCoordinator->timerSource() ? pCoordinator->timerSource()
                                                                                      : TimerSource::system());
        m_confirmTimer = source->createTimer(this);
        m_confirmTimer->setSingleShot(true);
        connect(m_confirmTimer, &SourceTimer::timeout, this, &SensorSettingsWidget::onConfirmationMissing);
    }
    if (!on) {
        m_confirmTimer->stop();
        // The rules of the zone type and bell rows again.
        updateUI();
        return;
    }
    m_savedName = m_sensor ? m_sensor->readableName() : QString();
    if (pCoordinator)
        m_linkLost = connect(pCoordinator, &CoordinatorCore::disconnected, this, &SensorSettingsWidget::onLinkLost);
    m_confirmTimer->start(confirmTimeoutMs);
}

// The wait ends before the warning is shown, so a confirmation that comes late finds m_awaiting
// false and does not close the dialog.
void SensorSettingsWidget::onConfirmationMissing()
{
    if (!m_awaiting || !m_sensor)
        return;
    awaitConfirmation(false);
    MessageBoxU::makeWarning(tr("The panel did not confirm the settings of %1: they may not have been written. "
                                "Save again, or check the device once the panel answers.")
                                 .arg(m_savedName),
                             tr("Settings not confirmed"));
}

void SensorSettingsWidget::onLinkLost()
{
    if (!m_awaiting)
        return;
    // The texts are built before the dialog closes and captured by value, because the box is shown
    // from the event loop when the dialog may already be deleted. qApp as context keeps the call
    // alive without it.
    const QString text = tr("The panel was disconnected before it confirmed the settings of %1: they may not have "
                            "been written. Check them once the panel is back.")
                             .arg(m_savedName);
    const QString title = tr("Settings not confirmed");
    awaitConfirmation(false);
    close();
    // The dialog goes with the link; the box outlives it.
    QTimer::singleShot(0, qApp, [text, title] { MessageBoxU::makeWarning(text, title); });
}

// Accepting the event also keeps it from travelling on to the parent widget.
void SensorSettingsWidget::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape)
        close();
    // Every other key ends here: Return and Enter do not save.
    event->accept();
}
