/*
 * Lets the user view and edit a panel's radio channel settings, and asks for confirmation before
 * the channel group changes. A record from WirelessSettings is copied into the inputs by
 * settingsUpdated(), and saveSettings() copies the inputs back and has the model save them. A
 * running scan timer marks a best-channel scan: the next settings update or the timeout ends it.
 * Channels and groups are held from 0 and shown from 1, so list items carry the record's value
 * beside their text. Writing needs a coordinator with write access outside viewing mode, and the
 * page is disabled until connected() runs.
 */
#include "wirelesssettingswidget.h"

#include "channelloadanalysis.h"
#include "coordinatorcore.h"
#include "formnames.h"
#include "hinttables.h"
#include "keptvalue.h"
#include "messageboxu.h"
#include "pagesizing.h"
#include "protocol.h"
#include "resourceimages.h"
#include "spinboxwithvalidator.h"
#include "timersource.h"
#include "wirelesssettings.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDebug>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMovie>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>

using directionsform::named;

namespace {

// Ten minutes: a scan that has brought no settings update by then is given up in
// endScanWithoutResult().
constexpr int kScanMs = 600000;
constexpr int kScanDelayMs = 1000;
// Stands for "no best channel known" in the record. It must be tested before the usual plus one
// for display, or it would be shown as channel 256.
constexpr uint8_t kNoChannel = 255;
constexpr int kMinConfigTime = 60;
constexpr int kMaxConfigTime = 900;

// The text is stored in the "Hint" property of a 16 by 16 icon label; no tooltip is set here.
QLabel *hint(QWidget *parent, const char *name, const QString &text)
{
    auto *label = named(new QLabel(parent), name);
    label->setPixmap(resourcePixmap(QStringLiteral(":/images/hint.svg"), QSize(16, 16)));
    label->setMaximumSize(16, 16);
    label->setProperty("Hint", text);
    return label;
}

} // namespace

ChangeChannelGroup::ChangeChannelGroup(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ChangeChannelGroup"));
    setWindowTitle(tr("Channel group changing"));
    resize(600, 240);
    // CustomizeWindowHint drops the default decorations, so the window has just the title and the
    // close button named here.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    setWindowModality(Qt::ApplicationModal);
    // The window is created without an owner that would delete it, so closing it has to free it.
    setAttribute(Qt::WA_DeleteOnClose);
    auto *layout = new QVBoxLayout(this);
    auto *text = new QLabel(
        tr("Are you sure you want to change the channel group?\nAll devices will be lost and will require "
           "reconfiguration."),
        this);
    text->setStyleSheet(QStringLiteral("color: red"));
    QFont font = text->font();
    font.setPointSize(12);
    text->setFont(font);
    text->setAlignment(Qt::AlignCenter);
    layout->addWidget(text);
    auto *buttons = new QHBoxLayout;
    pbYes = named(new QPushButton(tr("Yes"), this), "pbYes");
    pbNo = named(new QPushButton(tr("No"), this), "pbNo");
    pbCancel = named(new QPushButton(tr("Cancel"), this), "pbCancel");
    const std::pair<QPushButton *, int> answers[] = {{pbYes, Yes}, {pbNo, No}, {pbCancel, Cancel}};
    for (const auto &answer : answers) {
        answer.first->setMinimumSize(120, 30);
        buttons->addWidget(answer.first);
        const int code = answer.second;
        // The code is captured by value because the loop variable is gone when the click comes.
        // m_code must be set before close(), since close() runs closeEvent(), which sends it.
        connect(answer.first, &QPushButton::clicked, this, [this, code] {
            m_code = code;
            close();
        });
    }
    layout->addLayout(buttons);
}

// The single place where the answer is sent, so a button and the window frame take the same path.
// When no button was pressed, m_code still holds its initial Cancel.
void ChangeChannelGroup::closeEvent(QCloseEvent *event)
{
    emit btnClicked(m_code);
    event->accept();
}

// Builds the form, then connects it, and leaves the page disabled with no group chosen. The timer
// source is picked in the initializer list because the scan timer is created from it: the
// coordinator's if there is one, otherwise the system's.
WirelessSettingsWidget::WirelessSettingsWidget(QWidget *parent)
    : BaseSettingsWidget(parent),
      m_timers(pCoordinator && pCoordinator->timerSource() ? pCoordinator->timerSource() : TimerSource::system())
{
    setObjectName(QStringLiteral("WirelessSettingsWidget"));
    const s_WirelessSettings_comment_t &hints = s_WirelessSettings_comment;
    auto *grid = new QGridLayout(this);
    int row = 0;
    grid->addWidget(named(new QLabel(tr("Current radio channel"), this), "lblCurrentChannelTitle"), row, 0);
    lblCurrentChannel = named(new QLabel(tr("No information"), this), "lblCurrentChannel");
    grid->addWidget(lblCurrentChannel, row++, 1);

    grid->addWidget(named(new QLabel(tr("Channels group"), this), "lblChannelsGroup"), row, 0);
    cbChannelsGroup = named(new QComboBox(this), "cbChannelsGroup");
    // Each item carries the value the record holds for it.
    for (int group = 0; group < 4; ++group)
        cbChannelsGroup->addItem(QString::number(group + 1), group);
    grid->addWidget(cbChannelsGroup, row, 1);
    grid->addWidget(hint(this, "lblChannelsGroupHint", hints.ChannelsGroup), row++, 2);

    grid->addWidget(named(new QLabel(tr("Auto select channel"), this), "label"), row, 0);
    cbAutoSelect = named(new QCheckBox(this), "cbAutoSelect");
    grid->addWidget(cbAutoSelect, row, 1);
    grid->addWidget(hint(this, "lblAutoSelectHint", hints.ChannelAutoSwitch), row++, 2);

    rbBestSelect = named(new QRadioButton(tr("Use the best radio channel"), this), "rbBestSelect");
    grid->addWidget(rbBestSelect, row, 0);
    auto *bestLine = new QHBoxLayout;
    lblBestChannel = named(new QLabel(tr("Best channel :"), this), "lblBestChannel");
    // At least, not exactly, 220 wide: the page must fit the window's
    // settings area beside the list of settings pages.
    lblBestChannel->setMinimumWidth(120);
    lblBestChannelNumb = named(new QLabel(tr("Undefined"), this), "lblBestChannelNumb");
    lblBestChannelNumb->setMinimumWidth(100);
    pbChooseBestChannel = named(new QPushButton(tr("Choose the best channel"), this), "pbChooseBestChannel");
    // 200 wide, or as wide as its caption needs in the desktop's font.
    setMinimumAtLeast(pbChooseBestChannel, QSize(200, 0));
    bestLine->addWidget(lblBestChannel);
    bestLine->addWidget(lblBestChannelNumb);
    bestLine->addWidget(pbChooseBestChannel);
    grid->addLayout(bestLine, row, 1);
    grid->addWidget(hint(this, "lblChooseBestChannelHint", hints.useBestChannel), row++, 2);

    rbManualSelect = named(new QRadioButton(tr("Manual installation channel"), this), "rbManualSelect");
    grid->addWidget(rbManualSelect, row, 0);
    cbWirelessChannel = named(new QComboBox(this), "cbWirelessChannel");
    grid->addWidget(cbWirelessChannel, row, 1);
    grid->addWidget(hint(this, "lblWirelessChannelHint", hints.CC430Channel), row++, 2);

    grid->addWidget(named(new QLabel(tr("Sensor loss detection time (minutes)"), this), "lblInterval"), row, 0);
    cbInterval = named(new QComboBox(this), "cbInterval");
    // The text is the loss time in minutes, while the data is the check-in interval the record
    // holds: "1.5" carries 30 and "15" carries 300.
    for (const char *minutes : {"1.5", "3", "4.5", "6", "9", "12", "15"})
        cbInterval->addItem(QLatin1String(minutes), intervalSeconds(QLatin1String(minutes)));
    grid->addWidget(cbInterval, row, 1);
    grid->addWidget(hint(this, "lblIntervalHint", hints.ConnectionIntervalSec), row++, 2);

    grid->addWidget(named(new QLabel(tr("Config time"), this), "lblConfigTime"), row, 0);
    sbConfigTime = named(new SpinBoxWithValidator(this), "sbConfigTime");
    sbConfigTime->setRange(kMinConfigTime, kMaxConfigTime);
    sbConfigTime->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("^([6-9]\\d|[0-8]\\d\\d|900)$")), sbConfigTime));
    grid->addWidget(sbConfigTime, row, 1);
    grid->addWidget(hint(this, "lblConfigTimeHint", hints.ConfigEnableTimeSec), row++, 2);

    // The rows are fixed from here on: the load analysis is in row 8 and the buttons are in row
    // 10, so that the stretch given to empty row 9 pushes the buttons to the bottom.
    row = 8;
    grid->addWidget(named(new QLabel(tr("Radio channel load analysis"), this), "lblConfigTime_2"), row, 0);
    pbLaunchLoadAnalysis = named(new QPushButton(tr("Launch"), this), "pbLaunchLoadAnalysis");
    pbLaunchLoadAnalysis->setMinimumWidth(200);
    grid->addWidget(pbLaunchLoadAnalysis, row, 1);
    row = 10;
    auto *buttons = new QHBoxLayout;
    pbSave = named(new QPushButton(resourceIcon(QStringLiteral(":/images/save2D.svg")), tr("Save"), this), "pbSave");
    pbReset = named(new QPushButton(resourceIcon(QStringLiteral(":/images/reset.svg")), tr("Reset to default"), this),
                    "pbReset");
    for (QPushButton *b : {pbSave, pbReset}) {
        b->setMinimumSize(150, 30);
        buttons->addWidget(b);
    }
    buttons->addStretch(1);
    grid->addLayout(buttons, row, 0, 1, 3);
    grid->setRowStretch(9, 1);
    // Drops the first two letters of the object name, so cbInterval becomes radioSettingsInterval.
    // It covers the direct child widgets that exist at this point, so a widget added later needs
    // its name set separately. Renaming an input changes its accessible name too.
    for (QObject *child : children())
        if (auto *w = qobject_cast<QWidget *>(child))
            w->setAccessibleName(QStringLiteral("radioSettings") + w->objectName().mid(2));

    m_wait = new QMovie(QStringLiteral(":/images/wait.gif"), QByteArray(), this);
    m_wait->setScaledSize(QSize(20, 20));
    m_scanTimer = m_timers->createTimer(this);
    m_scanTimer->setSingleShot(true);
    m_scanTimer->setInterval(kScanMs);

    connect(pbSave, &QPushButton::clicked, this, &WirelessSettingsWidget::saveSettings);
    if (pCoordinator) {
        connect(pCoordinator, &CoordinatorCore::ready, this, &WirelessSettingsWidget::connected);
        connect(pCoordinator, &CoordinatorCore::disconnected, this, &WirelessSettingsWidget::disconnected);
    }
    // The scan starts one second after the click. Access or the settings may change in that time,
    // which is why findBestChannel() checks both again.
    connect(pbChooseBestChannel, &QPushButton::clicked, this,
            [this] { m_timers->singleShot(kScanDelayMs, this, [this] { findBestChannel(); }); });
    // clicked is sent for user actions and not for setChecked(), so settingsUpdated() has to call
    // updateRadioButtonStatus() itself.
    connect(rbBestSelect, &QRadioButton::clicked, this, &WirelessSettingsWidget::updateRadioButtonStatus);
    connect(rbManualSelect, &QRadioButton::clicked, this, &WirelessSettingsWidget::updateRadioButtonStatus);
    connect(pbLaunchLoadAnalysis, &QPushButton::clicked, this, &WirelessSettingsWidget::launchLoadAnalysis);
    connect(cbChannelsGroup, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &WirelessSettingsWidget::onChannelGroupChanged);
    connect(m_scanTimer, &SourceTimer::timeout, this, &WirelessSettingsWidget::endScanWithoutResult);
    connect(pbReset, &QPushButton::clicked, this, [this] {
        if (!m_settings)
            return;
        if (MessageBoxU::makeQuestion(tr("Are you sure you want to reset the settings?"), tr("Reset settings"),
                                      QMessageBox::Yes | QMessageBox::No)
            == QMessageBox::Yes)
            m_settings->resetSettings();
    });
    {
        // Having no group chosen means that no record is shown yet: saveSettings() and
        // checkChanges() both return early on a negative index. The blocker keeps this from being
        // handled as a user's change of group.
        const QSignalBlocker blocker(cbChannelsGroup);
        cbChannelsGroup->setCurrentIndex(-1);
    }
    disconnected();
    setFocusWidget(sbConfigTime);
}

// Replaces the model, which may be null. The old one is disconnected first, so that its later
// signals cannot fill the page with another model's values. A model that already has a record is
// shown at once instead of waiting for its next signal.
void WirelessSettingsWidget::setSettings(WirelessSettings *settings)
{
    if (m_settings)
        disconnect(m_settings, nullptr, this, nullptr);
    m_settings = settings;
    if (!settings)
        return;
    connect(settings, &WirelessSettings::settingsUpdated, this, &WirelessSettingsWidget::settingsUpdated,
            Qt::UniqueConnection);
    connect(settings, &WirelessSettings::statusUpdated, this, &WirelessSettingsWidget::onStatusUpdated,
            Qt::UniqueConnection);
    // The take delay reaches the radio settings from the panel session
    // itself (they relay it to the object settings page).
    if (settings->hasRecord())
        settingsUpdated();
}

WirelessSettings *WirelessSettingsWidget::settings() const
{
    return m_settings;
}

// False also when there is no coordinator, so code that runs after a successful check may use
// pCoordinator without testing it.
bool WirelessSettingsWidget::canWrite() const
{
    return pCoordinator && pCoordinator->writeAccess() && !pCoordinator->isViewingMode();
}

bool WirelessSettingsWidget::isScanning() const
{
    // The timer is the sole mark of a scan: findBestChannel() starts it, and settingsUpdated() or
    // the timeout stops it. Stopping it anywhere else would make the next record overwrite the
    // inputs as an ordinary update.
    return m_scanTimer->isActive();
}

void WirelessSettingsWidget::connected()
{
    setEnabled(true);
    // Only a panel takes these: in viewing mode, as without write access,
    // they stay off.
    pbSave->setEnabled(canWrite() && (!m_settings || m_settings->hasRecord()));
    pbReset->setEnabled(canWrite());
    pbLaunchLoadAnalysis->setEnabled(canWrite());
    // A link that comes back during a scan must not allow a second one to be started.
    pbChooseBestChannel->setEnabled(canWrite() && !isScanning());
}

// Emptying the channel list has effects elsewhere: onChannelGroupChanged() then fills it without
// asking, and bestChannelAvailable() finds nothing. The pending check is dropped so that a status
// received after reconnecting is not judged against a record read before.
void WirelessSettingsWidget::disconnected()
{
    cbWirelessChannel->clear();
    m_bestChannelCheck = false;
    setEnabled(false);
}

void WirelessSettingsWidget::onStatusUpdated()
{
    if (!m_settings)
        return;
    lblCurrentChannel->setText(QString::number(int(m_settings->currentChannel()) + 1));
    // The channel the module works on is known now: a record that asks for
    // the best channel is written again when the module works on another.
    if (!m_bestChannelCheck)
        return;
    // Cleared before any saving, so one record leads to at most one automatic write, however many
    // statuses follow.
    m_bestChannelCheck = false;
    // Saves only if the user still has the best channel selected and that channel belongs to the
    // group shown. With group 2 listing 2, 5 and 8, a best channel of 4 (shown as 5) and a current
    // channel of 1 (shown as 2) lead to a save.
    if (canWrite() && !isScanning() && rbBestSelect->isChecked() && bestChannelAvailable(m_settings->bestChannel())
        && m_settings->bestChannel() != m_settings->currentChannel())
        saveSettings();
}

// A sensor counts as lost after three check-in intervals, hence the division by 3: "4.5" minutes
// is 270 seconds, which gives 90. The fraction of a second is cut off.
int WirelessSettingsWidget::intervalSeconds(const QString &minutes)
{
    return int(minutes.toDouble() * 60 / 3);
}

// The reverse of intervalSeconds(), with one decimal and a trailing ".0" removed: 30 gives "1.5"
// and 60 gives "3.0", then "3", matching the texts in the list.
QString WirelessSettingsWidget::lossText(int seconds)
{
    QString text = QString::number(seconds * 3 / 60.0, 'f', 1);
    if (text.endsWith(QLatin1Char('0')))
        text.chop(2);
    return text;
}

// Uses the channel list to decide whether the number counts, so the list must already hold the
// right group. Setting a text on the label also replaces the scan animation shown in it.
void WirelessSettingsWidget::showBestChannel()
{
    lblBestChannel->setText(tr("Best channel :"));
    if (!m_settings || !bestChannelAvailable(m_settings->bestChannel())) {
        lblBestChannelNumb->setText(tr("Undefined"));
        return;
    }
    lblBestChannelNumb->setText(QString::number(int(m_settings->bestChannel()) + 1));
}

// Shows the model's record, or clears the page if there is none. During a scan the update is taken
// as the scan's result: the inputs keep what the user entered, and just the best channel, the
// buttons and the coordinator are updated.
void WirelessSettingsWidget::settingsUpdated()
{
    if (!m_settings)
        return;
    // Read before the timer is stopped further down, because the rest of the method depends on
    // whether a scan was running on entry.
    const bool scanning = isScanning();
    if (scanning)
        qDebug() << "The search for the best radio channel is over. The best radio channel is"
                 << int(m_settings->bestChannel()) + 1;
    if (!m_settings->hasRecord()) {
        // A broken record tells nothing: nothing is shown as if it were
        // group 1, channel 1, and nothing can be saved from it.
        const QSignalBlocker blocker(cbChannelsGroup);
        cbChannelsGroup->setCurrentIndex(-1);
        cbWirelessChannel->clear();
        pbSave->setEnabled(false);
        m_bestChannelCheck = false;
        lblBestChannelNumb->setText(tr("Undefined"));
        m_scanTimer->stop();
        return;
    }
    pbSave->setEnabled(canWrite());
    if (!scanning) {
        // A value the lists or the spin box do not offer is shown as it is
        // and kept.
        const int group = m_settings->channelsGroup();
        {
            const QSignalBlocker blocker(cbChannelsGroup);
            keptvalue::select(cbChannelsGroup, group, QString::number(group + 1));
        }
        // The blocker above kept onChannelGroupChanged() out, so the list is filled here. This
        // must come before the channel is selected, since filling clears the list.
        channelGroupChange(cbChannelsGroup->currentIndex());
        const int channel = m_settings->wirelessChannel();
        keptvalue::select(cbWirelessChannel, channel, QString::number(channel + 1));
        keptvalue::show(sbConfigTime, m_settings->configTime(), kMinConfigTime, kMaxConfigTime);
        // A kept interval shows its minutes exactly.
        const int interval = m_settings->workInterval();
        const QString minutes = lossText(interval);
        // The short text is used if it converts back to the same interval, as 30 does through
        // "1.5". For 31 the loss time is 1.55 minutes, which one decimal cannot hold, so the
        // longer form "1.55" is used.
        keptvalue::select(cbInterval, interval,
                          intervalSeconds(minutes) == interval ? minutes : QString::number(interval * 3 / 60.0, 'g', 10));
        cbAutoSelect->setChecked(m_settings->allowChannelAutoSwitch());
        if (m_settings->useBestChannel() == WirelessSettings::Auto) {
            // Both radio buttons have the same parent and exclude each other, so checking one
            // unchecks the other.
            rbBestSelect->setChecked(true);
            cbAutoSelect->setEnabled(true);
        } else {
            rbManualSelect->setChecked(true);
            cbAutoSelect->setEnabled(false);
        }
    }
    // A record that asks for the best channel is written again once the
    // panel has told which channel its module works on (it is asked for
    // after every record), if that is another one.
    m_bestChannelCheck = !scanning && m_settings->useBestChannel() == WirelessSettings::Auto;
    showBestChannel();
    m_scanTimer->stop();
    pbChooseBestChannel->setEnabled(canWrite());
    updateRadioButtonStatus();
    if (pCoordinator) {
        pCoordinator->setWorkInterval(m_settings->workInterval());
        pCoordinator->setRadioState(RadioState::ACTIVE);
    }
}

// Looks the channel up by its shown number: with 2, 5 and 8 listed, 4 is found as "5", while 2,
// shown as "3", is not. An empty list makes every channel unavailable.
bool WirelessSettingsWidget::bestChannelAvailable(uint8_t channel) const
{
    if (channel == kNoChannel)
        return false;
    // A channel of the group shown; a kept channel outside it does not count.
    const int index =
        cbWirelessChannel->findText(QString::number(int(channel) + 1), Qt::MatchExactly | Qt::MatchCaseSensitive);
    return index >= 0 && !keptvalue::isKept(cbWirelessChannel, index);
}

void WirelessSettingsWidget::updateRadioButtonStatus()
{
    cbWirelessChannel->setEnabled(rbManualSelect->isChecked());
}

// Handles a choice of group in the list. With no channels listed there is nothing to confirm and
// the list is filled at once; otherwise a group that differs from the record's needs a Yes first.
// The record itself is not changed until saveSettings().
void WirelessSettingsWidget::onChannelGroupChanged(int index)
{
    if (cbWirelessChannel->count() == 0) {
        channelGroupChange(index);
        return;
    }
    if (!m_settings || cbChannelsGroup->itemData(index).toInt() == int(m_settings->channelsGroup()))
        return;
    auto *confirmation = new ChangeChannelGroup;
    m_confirmation = confirmation;
    // show() does not wait for the answer, so the model may have gone by the time it arrives and
    // is tested again. No and Cancel both put the list back to the record's group, with signals
    // blocked so that this is not handled as a new choice.
    connect(confirmation, &ChangeChannelGroup::btnClicked, this, [this, index](int code) {
        if (code == ChangeChannelGroup::Yes) {
            channelGroupChange(index);
        } else if (m_settings) {
            const QSignalBlocker blocker(cbChannelsGroup);
            cbChannelsGroup->setCurrentIndex(cbChannelsGroup->findData(int(m_settings->channelsGroup())));
        }
    });
    confirmation->show();
}

// Fills the channel list for a position in the group list. Position 1 shows 2, 5 and 8 with the
// values 1, 4 and 7, and the first one becomes current because the list was empty. Position -1, or
// one past the four groups, leaves the list empty.
void WirelessSettingsWidget::channelGroupChange(int index)
{
    cbWirelessChannel->clear();
    // The channels shown from 1; each item carries the record's 0-based value.
    QList<int> shown;
    switch (index) {
    case 0:
        shown = {1, 2, 3, 4};
        break;
    case 1:
        shown = {2, 5, 8};
        break;
    case 2:
        shown = {3, 6, 9};
        break;
    case 3:
        shown = {4, 7, 10};
        break;
    default:
        break;
    }
    for (int channel : shown)
        cbWirelessChannel->addItem(QString::number(channel), channel - 1);
}

void WirelessSettingsWidget::findBestChannel()
{
    if (!m_settings || !canWrite())
        return;
    qDebug() << "The search for the best radio channel has started";
    // Forgets the previous result, so that an old channel is not taken for the outcome of this
    // scan.
    m_settings->setBestChannel(kNoChannel);
    if (Protocol *protocol = pCoordinator->protocol())
        protocol->sendToDevice(_StartWirelessChannelsScan, 0);
    lblBestChannelNumb->clear();
    lblBestChannelNumb->setMovie(m_wait);
    lblBestChannel->setText(tr("Channel Scan :"));
    m_wait->start();
    // From here isScanning() is true, which changes how the next settings update is treated and
    // holds back the automatic save in onStatusUpdated().
    m_scanTimer->start(kScanMs);
    pbChooseBestChannel->setEnabled(false);
}

// Runs when the scan timer expires. The button is given back so that the user can try again, and
// the inputs are left as they are.
void WirelessSettingsWidget::endScanWithoutResult()
{
    m_scanTimer->stop();
    m_wait->stop();
    lblBestChannel->setText(tr("Best channel :"));
    lblBestChannelNumb->setText(tr("Undefined"));
    pbChooseBestChannel->setEnabled(canWrite());
}

// Copies the inputs into the model and saves it, then adjusts what depends on the check-in
// interval. Called by the Save button, by saveChangedSettings() and by onStatusUpdated(). Without
// a record or a chosen group it does nothing, as the inputs would then hold no real values.
void WirelessSettingsWidget::saveSettings()
{
    if (!m_settings || !m_settings->hasRecord() || cbChannelsGroup->currentIndex() < 0)
        return;
    // Items carry the record's values, a kept one the value as it came.
    m_settings->setChannelsGroup(uint8_t(cbChannelsGroup->currentData().toInt()));
    // An empty channel list keeps the channel the record holds.
    if (cbWirelessChannel->count() > 0)
        m_settings->setWirelessChannel(uint8_t(cbWirelessChannel->currentData().toInt()));
    m_settings->setConfigTime(uint16_t(sbConfigTime->value()));
    m_settings->setWorkInterval(uint16_t(cbInterval->currentData().toInt()));
    m_settings->setUseBestChannel(rbBestSelect->isChecked() ? WirelessSettings::Auto : WirelessSettings::Manual);
    m_settings->setAutoSelectChannel(cbAutoSelect->isChecked());
    m_settings->saveSettings();
    showBestChannel();
    // The best channel was asked for but none in this group is known, so a scan is started to find
    // one. The button being enabled serves as the test that a scan can start, since
    // findBestChannel() turns it off while one runs.
    if (rbBestSelect->isChecked() && pbChooseBestChannel->isEnabled()
        && !bestChannelAvailable(m_settings->bestChannel()))
        m_timers->singleShot(kScanDelayMs, this, [this] { findBestChannel(); });
    if (!pCoordinator)
        return;
    pCoordinator->setWorkInterval(m_settings->workInterval());
    // With energy-saving sensors the take delay may not be shorter than the check-in interval: a
    // delay of 45 with an interval of 60 is raised to 60 and the user is told. The minimum is
    // refreshed even if the delay was long enough.
    if (pCoordinator->hasEnerySaveSensors()) {
        if (pCoordinator->getTakeDelay() < m_settings->workInterval()) {
            pCoordinator->setTakeDelay(m_settings->workInterval());
            MessageBoxU::makeInfo(tr("Take delay less than work interval. For correct device work take delay will be "
                                     "updated"),
                                  tr("Wireless settings saving"));
        }
        pCoordinator->setMinimumTakeDelay();
    }
}

// Changes the model directly instead of going through saveSettings(), so edits not yet saved on
// the page are not written along with it.
void WirelessSettingsWidget::offBestChannel()
{
    if (!m_settings)
        return;
    m_settings->setBestChannel(kNoChannel);
    m_settings->setUseBestChannel(WirelessSettings::Manual);
    m_settings->saveSettings();
}

// Compares the same values that saveSettings() writes, under the same starting conditions, so a
// change is not reported when saving would do nothing. An empty channel list does not count as a
// change, because saving then keeps the record's channel. A setting added to one method belongs in
// the other too.
bool WirelessSettingsWidget::checkChanges()
{
    if (!m_settings || !m_settings->hasRecord() || cbChannelsGroup->currentIndex() < 0)
        return false;
    if (cbChannelsGroup->currentData().toInt() != int(m_settings->channelsGroup()))
        return true;
    if (cbWirelessChannel->count() > 0 && cbWirelessChannel->currentData().toInt() != int(m_settings->wirelessChannel()))
        return true;
    if (sbConfigTime->value() != m_settings->configTime())
        return true;
    if (cbInterval->currentData().toInt() != int(m_settings->workInterval()))
        return true;
    if (cbAutoSelect->isChecked() != m_settings->allowChannelAutoSwitch())
        return true;
    return rbBestSelect->isChecked() != (m_settings->useBestChannel() == WirelessSettings::Auto);
}

void WirelessSettingsWidget::saveChangedSettings()
{
    saveSettings();
}

// Reloads the inputs from the model. The flag is cleared after the reload because
// settingsUpdated() may set it again.
void WirelessSettingsWidget::cancelChangedSettings()
{
    settingsUpdated();
    // Only a record from the panel is checked against the module's channel.
    m_bestChannelCheck = false;
}

// Created without a parent, so it opens as a window of its own beside this page.
void WirelessSettingsWidget::launchLoadAnalysis()
{
    auto *analysis = new ChannelLoadAnalysis;
    analysis->show();
}
