/*
 * Shows and edits the panel's clock, its time source and its time zone, which live in two bound
 * objects: the clock in DateTimeSettings, the source and zone in DeviceSettings. Times are held in
 * UTC and turned into wall clock time with an offset in seconds, taken from the device record or
 * from the text of the zone list. An update of either object ends in deviceSettingsUpdated, which
 * sets the controls; the button handlers then decide what is enabled. Saving goes the other way:
 * the clock first, if it is set by hand, then the device record after a pause.
 */
#include "datetimesettingswidget.h"

#include "coordinatorcore.h"
#include "datetimesettings.h"
#include "devicesettings.h"
#include "hinttables.h"
#include "keptvalue.h"
#include "logger.h"
#include "settingspagelayout.h"
#include "timersource.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QToolButton>

namespace {

// The Unicode minus, not the ASCII hyphen. zoneTexts writes it and zoneOffset looks for it, so the
// two must use the same character.
const QChar minusSign(0x2212);
// Index of UTC+03:00 in zoneTexts. The list starts with UTC at 0, so the index equals the hours up
// to item 12.
constexpr int moscowItem = 3;
// The pause between the clock write and the device record write.
constexpr int deviceWriteDelayMs = 100;

void logLine(const QObject *page, const QString &text)
{
    if (logg)
        logg->debug(page, text);
}

} // namespace

// The texts are data as well as labels: zoneOffset reads the sign and the hh:mm that starts at the
// fifth character, so a changed or translated text must keep that layout.
QStringList DateTimeSettingsWidget::zoneTexts()
{
    QStringList zones{QStringLiteral("UTC (GMT)"),
                      QStringLiteral("UTC+01:00 (CET)"),
                      QStringLiteral("UTC+02:00 (Калининградское время)"),
                      QStringLiteral("UTC+03:00 (Московское время)"),
                      QStringLiteral("UTC+04:00 (Самарское время)"),
                      QStringLiteral("UTC+05:00 (Екатеринбургское время)"),
                      QStringLiteral("UTC+06:00 (Омское время)"),
                      QStringLiteral("UTC+07:00 (Красноярское время)"),
                      QStringLiteral("UTC+08:00 (Иркутское время)"),
                      QStringLiteral("UTC+09:00 (Якутское время)"),
                      QStringLiteral("UTC+10:00 (Владивостокское время)"),
                      QStringLiteral("UTC+11:00 (Среднеколымское время)"),
                      QStringLiteral("UTC+12:00 (Камчатское время)")};
    // The western zones follow the thirteen above, with padded hours: 5 gives UTC, the minus sign
    // and 05:00.
    for (int h = 1; h <= 12; ++h)
        zones << QStringLiteral("UTC%1%2:00").arg(minusSign).arg(h, 2, 10, QLatin1Char('0'));
    return zones;
}

// Turns an item of zoneTexts into seconds east of UTC: the text for UTC+03:00 gives 10800, the one
// for five hours west gives -18000. A text without a sign, or with an unreadable time, gives 0.
int DateTimeSettingsWidget::zoneOffset(const QString &text)
{
    const bool plus = text.contains(QLatin1Char('+'));
    if (!plus && !text.contains(minusSign))
        return 0;
    const QTime t = QTime::fromString(text.mid(4, 5), QStringLiteral("hh:mm"));
    const int seconds = t.isValid() ? QTime(0, 0).secsTo(t) : 0;
    return plus ? seconds : -seconds;
}

// Builds the form, then the starting states, then the links between the controls. No source is
// checked yet, and the page stays disabled until a login.
DateTimeSettingsWidget::DateTimeSettingsWidget(QWidget *parent)
    : BaseSettingsWidget(parent), m_timers(TimerSource::system())
{
    setObjectName(QStringLiteral("DateTimeSettingsWidget"));
    setWindowTitle(tr("Form"));
    settingspage::Form form(this);
    const s_DeviceSettings_comment_t &hints = s_DeviceSettings_comment;

    dtCurrentDeviceTime = new QDateTimeEdit(this);
    dtCurrentDeviceTime->setObjectName(QStringLiteral("dtCurrentDeviceTime"));
    dtCurrentDeviceTime->setReadOnly(true);
    dtCurrentDeviceTime->setButtonSymbols(QAbstractSpinBox::NoButtons);
    dtCurrentDeviceTime->setDisplayFormat(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
    form.addRow(tr("Current device time:"), dtCurrentDeviceTime, QString(), QString());

    rbUseGSMDateTime = new QRadioButton(tr("Use GSM Network time"), this);
    rbUseGSMDateTime->setObjectName(QStringLiteral("rbUseGSMDateTime"));
    form.grid->addWidget(rbUseGSMDateTime, form.row++, 0, 1, 2);
    cbUseNetworkTimezone = new QCheckBox(tr("Use GSM network timezone"), this);
    cbUseNetworkTimezone->setObjectName(QStringLiteral("cbUseNetworkTimezone"));
    form.grid->addWidget(cbUseNetworkTimezone, form.row, 1);
    // The hint shares the row of its check box, so the row counter moves on only with this second
    // widget.
    form.grid->addWidget(
        settingspage::hintLabel(this, QStringLiteral("lblUseNetworkTimezoneHint"), hints.UseNetworkTz), form.row++, 2);
    cbUseNetworkDST = new QCheckBox(tr("Daylight saving time"), this);
    cbUseNetworkDST->setObjectName(QStringLiteral("cbUseNetworkDST"));
    form.grid->addWidget(cbUseNetworkDST, form.row, 1);
    form.grid->addWidget(
        settingspage::hintLabel(this, QStringLiteral("lblUseNetworkDSTHint"), hints.UseNetworkDaylight), form.row++,
        2);

    rbUseNTPServer = new QRadioButton(tr("NTP / HTP synchronization"), this);
    rbUseNTPServer->setObjectName(QStringLiteral("rbUseNTPServer"));
    form.grid->addWidget(rbUseNTPServer, form.row++, 0, 1, 2);
    leNTPServerAddress = new QLineEdit(this);
    leNTPServerAddress->setObjectName(QStringLiteral("leNTPServerAddress"));
    form.addRow(tr("Server address:"), leNTPServerAddress, QStringLiteral("lblUseNTPServerHint"), hints.NTPServer);

    rbUseManualDateTime = new QRadioButton(tr("Manual"), this);
    rbUseManualDateTime->setObjectName(QStringLiteral("rbUseManualDateTime"));
    form.grid->addWidget(rbUseManualDateTime, form.row++, 0, 1, 2);
    dtManualDeviceTime = new QDateTimeEdit(this);
    dtManualDeviceTime->setObjectName(QStringLiteral("dtManualDeviceTime"));
    dtManualDeviceTime->setCalendarPopup(true);
    dtManualDeviceTime->setDisplayFormat(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
    dtManualDeviceTime->setDateTimeRange(QDateTime(QDate(2000, 1, 1), QTime(0, 0)),
                                         QDateTime(QDate(2099, 12, 31), QTime(23, 59, 59)));
    pbSetCurrentTime = new QToolButton(this);
    pbSetCurrentTime->setObjectName(QStringLiteral("pbSetCurrentTime"));
    pbSetCurrentTime->setText(QStringLiteral("*"));
    form.grid->addWidget(new QLabel(tr("Date and time:"), this), form.row, 0);
    form.grid->addWidget(dtManualDeviceTime, form.row, 1);
    auto *manualHint = settingspage::hintLabel(this, QStringLiteral("lblSetCurrentTimeHint"), hints.SetCurrentTimeHint);
    auto *buttonAndHint = new QHBoxLayout;
    buttonAndHint->addWidget(pbSetCurrentTime);
    buttonAndHint->addWidget(manualHint);
    form.grid->addLayout(buttonAndHint, form.row++, 2);

    cbTimezone = new QComboBox(this);
    cbTimezone->setObjectName(QStringLiteral("cbTimezone"));
    cbTimezone->addItems(zoneTexts());
    // Stands until a device record with a matching zone is shown.
    cbTimezone->setCurrentIndex(moscowItem);
    form.addRow(tr("Timezone:"), cbTimezone, QStringLiteral("lblTimezoneHint"), hints.tzOffset);
    form.addButtons(&pbSave, &pbReset);
    form.addStretch();

    // Each call links one pair, so the calls have to run from the first control to the last.
    setTabOrder(dtCurrentDeviceTime, rbUseGSMDateTime);
    setTabOrder(rbUseGSMDateTime, cbUseNetworkTimezone);
    setTabOrder(cbUseNetworkTimezone, cbUseNetworkDST);
    setTabOrder(cbUseNetworkDST, rbUseNTPServer);
    setTabOrder(rbUseNTPServer, leNTPServerAddress);
    setTabOrder(leNTPServerAddress, rbUseManualDateTime);
    setTabOrder(rbUseManualDateTime, dtManualDeviceTime);
    setTabOrder(dtManualDeviceTime, pbSetCurrentTime);
    setTabOrder(pbSetCurrentTime, cbTimezone);

    setAccessibleNames();
    // The validator matches the whole text without anchors. It lets through up to 31 letters,
    // digits, dots and hyphens, and also an empty address.
    leNTPServerAddress->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[a-zA-Z0-9.-]{0,31}")), this));
    // With no source checked no toggled signal has come yet, so the controls that depend on a
    // source are disabled by hand.
    for (QWidget *w : {static_cast<QWidget *>(cbUseNetworkTimezone), static_cast<QWidget *>(cbUseNetworkDST),
                       static_cast<QWidget *>(leNTPServerAddress), static_cast<QWidget *>(dtManualDeviceTime),
                       static_cast<QWidget *>(pbSetCurrentTime), static_cast<QWidget *>(cbTimezone)})
        w->setEnabled(false);
    setTimerSource(m_timers);

    connect(pbSave, &QPushButton::clicked, this, &DateTimeSettingsWidget::saveSettings);
    connect(pbReset, &QPushButton::clicked, this, &DateTimeSettingsWidget::settingsReset);
    connect(pbSetCurrentTime, &QToolButton::clicked, this, [this] {
        // The PC's instant, as a wall clock in the zone the time is saved in.
        const QDateTime now = QDateTime::fromMSecsSinceEpoch(m_timers->nowMs(), Qt::UTC);
        const QDateTime local = now.toOffsetFromUtc(chosenOffset());
        // Date and time are copied without the offset so that the field shows them as they are. At
        // 22:30 UTC with an offset of 10800 it shows 01:30 of the next day.
        dtManualDeviceTime->setDateTime(QDateTime(local.date(), local.time()));
    });
    // With network time the zone can be chosen by hand only while the network's own zone is not
    // used.
    connect(rbUseGSMDateTime, &QRadioButton::toggled, this, [this](bool on) {
        cbUseNetworkTimezone->setEnabled(on);
        cbUseNetworkDST->setEnabled(on);
        if (on)
            cbTimezone->setEnabled(!cbUseNetworkTimezone->isChecked());
    });
    connect(cbUseNetworkTimezone, &QCheckBox::toggled, this, [this](bool on) {
        // The box also changes when a record is loaded. Without this test it would switch the zone
        // list under a source that has nothing to do with the network zone.
        if (rbUseGSMDateTime->isChecked())
            cbTimezone->setEnabled(!on);
    });
    connect(rbUseNTPServer, &QRadioButton::toggled, this, [this](bool on) {
        leNTPServerAddress->setEnabled(on);
        cbTimezone->setEnabled(on);
    });
    connect(rbUseManualDateTime, &QRadioButton::toggled, this, [this](bool on) {
        dtManualDeviceTime->setEnabled(on);
        pbSetCurrentTime->setEnabled(on);
        cbTimezone->setEnabled(on);
    });
    // A source the user picks ends the mark of a kept one.
    for (QRadioButton *source : {rbUseGSMDateTime, rbUseNTPServer, rbUseManualDateTime}) {
        connect(source, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                for (QRadioButton *b : {rbUseGSMDateTime, rbUseNTPServer, rbUseManualDateTime})
                    keptvalue::mark(b, false);
        });
    }
    if (pCoordinator) {
        connect(pCoordinator, &CoordinatorCore::loginSuccessful, this, &DateTimeSettingsWidget::connected);
        connect(pCoordinator, &CoordinatorCore::disconnected, this, &DateTimeSettingsWidget::disconnected);
    }
    disconnected();
    setFocusWidget(rbUseGSMDateTime);
}

// Null means the system's timers. The running clock belongs to the former source, so it is
// deleted, which also ends its connection, and a new one is started. The source is not owned here
// and must live as long as the page uses it.
void DateTimeSettingsWidget::setTimerSource(TimerSource *timers)
{
    m_timers = timers ? timers : TimerSource::system();
    delete deviceClockTimer;
    deviceClockTimer = m_timers->createTimer(this);
    // One tick per second, because incTime adds exactly one second.
    deviceClockTimer->setInterval(1000);
    connect(deviceClockTimer, &SourceTimer::timeout, this, &DateTimeSettingsWidget::incTime);
    deviceClockTimer->start();
}

// Replaces the two letter prefix, so cbTimezone becomes dataTimeSettingsTimezone. Widgets without
// an object name are passed over.
void DateTimeSettingsWidget::setAccessibleNames()
{
    const auto children = findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget *w : children) {
        if (!w->objectName().isEmpty())
            w->setAccessibleName(QStringLiteral("dataTimeSettings") + w->objectName().mid(2));
    }
}

// Binds the clock object of this login; unique connections allow the same object to be bound
// again. With null the page still refreshes what it shows from the device record.
void DateTimeSettingsWidget::setSettings(DateTimeSettings *settings)
{
    m_settings = settings;
    if (!settings) {
        settingsUpdated();
        return;
    }
    connect(settings, &DateTimeSettings::dateTimeUpdated, this, &DateTimeSettingsWidget::settingsUpdated,
            Qt::UniqueConnection);
    // This link is made only here and only to the record held now, so setDeviceSettings has to
    // come first for a new server address to reach the record.
    if (DeviceSettings *device = m_deviceSettings)
        connect(settings, &DateTimeSettings::updateNtpServer, device, &DeviceSettings::setNTPServerAddress,
                Qt::UniqueConnection);
    connect(settings, &DateTimeSettings::updateNtpServer, leNTPServerAddress, &QLineEdit::setText,
            Qt::UniqueConnection);
    settingsUpdated();
}

void DateTimeSettingsWidget::setDeviceSettings(DeviceSettings *settings)
{
    m_deviceSettings = settings;
    if (settings)
        connect(settings, &DeviceSettings::settingsUpdated, this, &DateTimeSettingsWidget::deviceSettingsUpdated,
                Qt::UniqueConnection);
    // The panel's time shows in the zone of the new record.
    settingsUpdated();
}

DateTimeSettings *DateTimeSettingsWidget::settings() const
{
    return m_settings;
}

DeviceSettings *DateTimeSettingsWidget::deviceSettings() const
{
    return m_deviceSettings;
}

// Seconds east of UTC; without a device record the panel's time is shown as UTC.
int DateTimeSettingsWidget::panelOffset() const
{
    return m_deviceSettings ? m_deviceSettings->tzOffset() : 0;
}

// A panel offset of 19800 (5:30) has no item in the list. While the list still stands on the item
// it had then, say UTC+03:00, the result is 19800 and not 10800; once the user picks UTC+05:00 it
// is 18000.
int DateTimeSettingsWidget::chosenOffset() const
{
    if (m_shownZoneIndex < 0 && m_deviceSettings && cbTimezone->currentIndex() == m_indexWhenUnmatched)
        return panelOffset();
    return zoneOffset(cbTimezone->currentText());
}

// Sets the shown clock to the panel's time; an invalid time leaves it as it is. The rest of the
// page follows from the device record.
void DateTimeSettingsWidget::settingsUpdated()
{
    const QDateTime utc = m_settings ? m_settings->dateTime() : QDateTime();
    if (m_settings)
        logLine(this, QStringLiteral("updated: ") + utc.toString(QStringLiteral("dd.MM.yy hh:mm:ss")));
    if (utc.isValid()) {
        const QDateTime local = utc.toOffsetFromUtc(panelOffset());
        dtCurrentDeviceTime->setDateTime(QDateTime(local.date(), local.time()));
    }
    deviceSettingsUpdated();
}

// Sets the controls from the device record, so edits that were not saved are lost. Without a
// record the page stays unchanged.
void DateTimeSettingsWidget::deviceSettingsUpdated()
{
    if (!m_deviceSettings)
        return;
    DeviceSettings *d = m_deviceSettings;
    m_shownZoneIndex = -1;
    for (int i = 0; i < cbTimezone->count(); ++i) {
        // Zones are compared by offset and not by name, and the first match wins.
        if (zoneOffset(cbTimezone->itemText(i)) == d->tzOffset()) {
            m_shownZoneIndex = i;
            cbTimezone->setCurrentIndex(i);
            break;
        }
    }
    // Remembers which item stood when the panel's zone had none, so that an
    // unchanged list keeps the panel's own offset.
    m_indexWhenUnmatched = cbTimezone->currentIndex();
    leNTPServerAddress->setText(d->NTPServerAddress());
    // If the record has more than one source set, the branches below decide: network time goes
    // before NTP, and NTP before manual.
    const bool knownSource = d->useNetworkTime() || d->useNTPServer() || d->useManualTime();
    if (d->useNetworkTime()) {
        rbUseGSMDateTime->setChecked(true);
    } else if (d->useNTPServer()) {
        rbUseNTPServer->setChecked(true);
    } else if (d->useManualTime()) {
        rbUseManualDateTime->setChecked(true);
    } else {
        // A time source this program does not know: no button is checked,
        // and saving keeps the panel's own until the user picks one.
        for (QRadioButton *source : {rbUseGSMDateTime, rbUseNTPServer, rbUseManualDateTime}) {
            // An auto-exclusive button that is checked cannot be unchecked, so the flag is dropped
            // for a moment.
            source->setAutoExclusive(false);
            source->setChecked(false);
            source->setAutoExclusive(true);
        }
    }
    // Done after the buttons are set, because checking one clears the marks through its toggled
    // handler.
    for (QRadioButton *source : {rbUseGSMDateTime, rbUseNTPServer, rbUseManualDateTime})
        keptvalue::mark(source, !knownSource);
    // A button that was already checked sends no toggled signal, so its handler cannot be relied
    // on to set the zone list here.
    if (d->useNetworkTime())
        cbTimezone->setEnabled(!d->useNetworkTz());
    else if (rbUseManualDateTime->isChecked())
        cbTimezone->setEnabled(true);
    cbUseNetworkDST->setChecked(d->useNetworkDST());
    cbUseNetworkTimezone->setChecked(d->useNetworkTz());
    const QDateTime utc = m_settings ? m_settings->dateTime() : QDateTime();
    if (utc.isValid()) {
        // Editing by hand starts from the panel's own time in the panel's zone.
        const QDateTime local = utc.toOffsetFromUtc(d->tzOffset());
        dtManualDeviceTime->setDateTime(QDateTime(local.date(), local.time()));
    }
    // The handlers and lines above may have enabled single controls; without write access
    // connected disables the page again.
    if (!settingspage::writeAccess())
        connected();
}

void DateTimeSettingsWidget::incTime()
{
    // The shown clock runs on into the next day.
    dtCurrentDeviceTime->setDateTime(dtCurrentDeviceTime->dateTime().addSecs(1));
}

// Needs both objects and the right to save. The clock is written only when it is set by hand, the
// device record for any source.
void DateTimeSettingsWidget::saveSettings()
{
    if (!m_settings || !m_deviceSettings || !settingspage::canSave())
        return;
    // Read once before the setters run, because chosenOffset may take the offset from the record
    // they change. The clock and the record thus use the same zone.
    const int offset = chosenOffset();
    if (rbUseManualDateTime->isChecked()) {
        const QDateTime shown = dtManualDeviceTime->dateTime();
        // The field holds a bare wall clock time, so the zone is added here: 01:30 on 2 March with
        // an offset of 10800 is saved as 22:30 UTC on 1 March.
        const QDateTime local(shown.date(), shown.time(), Qt::OffsetFromUTC, offset);
        m_settings->setDateTime(local.toUTC());
        m_settings->saveSettings();
    }
    DeviceSettings *d = m_deviceSettings;
    // The record takes the new values at once; only its write to the panel waits.
    d->setTzOffset(offset);
    d->setUseNetworkTz(cbUseNetworkTimezone->isChecked());
    d->setUseNetworkDST(cbUseNetworkDST->isChecked());
    d->setNTPServerAddress(leNTPServerAddress->text());
    d->setUseNTPServer(rbUseNTPServer->isChecked());
    d->setUseNetworkTime(rbUseGSMDateTime->isChecked());
    d->setUseManualTime(rbUseManualDateTime->isChecked());
    // The device record follows the clock after a pause the panel needs,
    // without holding up the window.
    QPointer<DeviceSettings> device(d);
    // The record may be destroyed during the pause, for instance by a new login, so the guarded
    // pointer is tested before the write.
    m_timers->singleShot(deviceWriteDelayMs, this, [device] {
        if (device)
            device->saveSettings();
    });
}

// Compares the controls with the device record; without a record there is nothing to compare and
// the answer is false.
bool DateTimeSettingsWidget::checkChanges()
{
    if (!m_deviceSettings)
        return false;
    DeviceSettings *d = m_deviceSettings;
    return cbUseNetworkTimezone->isChecked() != d->useNetworkTz()
        || cbUseNetworkDST->isChecked() != d->useNetworkDST()
        || leNTPServerAddress->text() != d->NTPServerAddress() || rbUseNTPServer->isChecked() != d->useNTPServer()
        || rbUseGSMDateTime->isChecked() != d->useNetworkTime()
        || rbUseManualDateTime->isChecked() != d->useManualTime();
}

void DateTimeSettingsWidget::saveChangedSettings()
{
    saveSettings();
}

// Drops the edits by showing the bound objects again, which also sets the shown clock back to the
// last time read.
void DateTimeSettingsWidget::cancelChangedSettings()
{
    settingsUpdated();
}

// Without write access the whole page is disabled, whatever the single controls are set to below.
// With it, the manual time button depends on the chosen source.
void DateTimeSettingsWidget::connected()
{
    const bool write = settingspage::writeAccess();
    setEnabled(write);
    dtManualDeviceTime->setReadOnly(rbUseManualDateTime->isChecked() && !write);
    pbSetCurrentTime->setEnabled(rbUseManualDateTime->isChecked() && write);
    cbTimezone->setEnabled(!rbUseGSMDateTime->isChecked() && write);
    pbSave->setEnabled(settingspage::canSave());
    pbReset->setEnabled(settingspage::canSave());
}

// Only the page's own flag changes, and the clock timer runs on while the page is disabled.
void DateTimeSettingsWidget::disconnected()
{
    setEnabled(false);
}

void DateTimeSettingsWidget::settingsReset()
{
    // The guarded pointer gives null here once the bound object has been destroyed.
    settingspage::resetAfterQuestion(m_settings.data());
}
