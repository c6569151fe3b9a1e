/*
 * Edits one notification channel of a direction: its type, phone number or server, timeouts and
 * test schedule. setChannel() attaches a ChannelSettings and fills the inputs from it; afterwards
 * the handlers write each edit straight into that object, with no separate save step. m_loading
 * holds the handlers back while code fills the inputs, and a null m_channel means that nothing is
 * attached. The stored type, not the selected row, decides through showType() which section of an
 * attached channel is visible. Picking a user copies that user's phone number to the channel, and
 * typing a number looks up the user who has it.
 */
#include "channelsettingswidget.h"

#include "bitfieldwidget.h"
#include "channelsettings.h"
#include "contentawarelineedit.h"
#include "coordinatorcore.h"
#include "formnames.h"
#include "flowtimeedit.h"
#include "hostedit.h"
#include "logger.h"
#include "pagesizing.h"
#include "sharedvalidator.h"
#include "spinboxwithvalidator.h"
#include "usermodel.h"
#include "usersettings.h"

#include <QBitArray>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QKeyEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QScopedValueRollback>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QVBoxLayout>

using directionsform::named;

namespace {

const QString kSettingLine = QStringLiteral("Direction setting updated");

// An optional plus and 3 to 15 digits: 112 fits, 12 does not. The phone edits use it as their
// validator, and checkPhoneNumber() applies it to the full form of a number.
const QString kPhonePattern = QStringLiteral("^[+]?[0-9]{3,%1}$").arg(15);
constexpr int kHours = 24;
constexpr int kDays = 7;
// A type's value is also its row in chModel, so the list built in the constructor has to keep the
// order of channelGSMType_t, with SurGard last for hideNewTypes().
constexpr int kRowDc09 = CHANNEL_GSM_DC9;
constexpr int kRowSurGard = CHANNEL_GSM_SURGARD;
// Lowest answer timeouts in seconds; onLinkChanged() chooses between them.
constexpr int kMinTimeoutAutoGprs = 20;
constexpr int kMinTimeoutEthernet = 5;

// Fits a stored duration to a time edit, which shows a time of day from 00:05 on. Whole days fall
// away: 90000000 ms, or 25 hours, gives 01:00. Anything under five minutes, such as 120000 ms,
// gives 00:05, and so does exactly one day, whose remainder is 0.
QTime atLeastFiveMinutes(qint64 ms)
{
    const QTime time = QTime(0, 0).addMSecs(int(ms % (24 * 3600 * 1000)));
    return time < QTime(0, 5) ? QTime(0, 5) : time;
}

// Makes a named container with its own form and hands the form back through the reference.
// buildForm() passes the same variable each time, so its addRow() calls go to the group made last.
QWidget *group(QWidget *parent, const char *name, QFormLayout *&form)
{
    auto *w = new QWidget(parent);
    w->setObjectName(QLatin1String(name));
    form = new QFormLayout(w);
    form->setContentsMargins(0, 0, 0, 0);
    return w;
}

} // namespace

// With quiet set, the widget starts detached without the two log lines that setChannel() writes
// for a null channel. The inputs are connected only after the model is set, because a combo box
// that is given a model selects a row by itself, and that must not count as a choice of the user.
ChannelSettingsWidget::ChannelSettingsWidget(QWidget *parent, bool quiet) : QWidget(parent)
{
    setObjectName(QStringLiteral("ChannelSettingsWidget"));
    setWindowTitle(tr("Form"));
    chModel = new QStandardItemModel(this);
    for (const QString &text : {tr("Disable"), tr("User SMS"), tr("Kavrel SMS"), tr("Phone call"), tr("DC-09"),
                                tr("SurGard")})
        chModel->appendRow(new QStandardItem(text));
    buildForm();
    cbType->setModel(chModel);
    connectInputs();
    if (quiet)
        detach();
    else
        setChannel(-1, nullptr);
}

void ChannelSettingsWidget::buildForm()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(3, 3, 3, 3);
    QFormLayout *form = nullptr;

    // Kept apart from the other sections because enableElements() passes over wTop: the type must
    // stay selectable while the rest is disabled.
    wTop = group(this, "wTop", form);
    lblType = named(new QLabel(tr("Notification type:"), wTop), "lblType");
    lblType->setMinimumWidth(100);
    cbType = named(new QComboBox(wTop), "cbType");
    cbType->setFixedWidth(240);
    form->addRow(lblType, cbType);
    userLabel = named(new QLabel(tr("Current user:"), wTop), "userLabel");
    cbUserList = named(new QComboBox(wTop), "cbUserList");
    cbUserList->setFixedWidth(240);
    cbUserList->setMaxVisibleItems(20);
    form->addRow(userLabel, cbUserList);
    layout->addWidget(wTop);

    // One set of rules for the three phone edits: the validator restricts what can be typed, while
    // checkPhoneNumber() judges the number in its full form.
    const auto phoneEditIn = [this](QWidget *parent, const char *name) {
        auto *edit = named(new ContentAwareLineEdit(parent), name);
        edit->setFixedWidth(240);
        edit->setValidator(sharedValidator(QRegularExpression(kPhonePattern)));
        edit->setCheckFunction([this, edit](const QString &text) { return checkPhoneNumber(text, edit); });
        return edit;
    };

    userSMSSettings = group(this, "userSMSSettings", form);
    leUserSMSPhoneNumber = phoneEditIn(userSMSSettings, "leUserSMSPhoneNumber");
    form->addRow(named(new QLabel(tr("Phone number:"), userSMSSettings), "lblUserPhoneNumber"), leUserSMSPhoneNumber);
    cbUserLanguage = named(new QComboBox(userSMSSettings), "cbUserLanguage");
    cbUserLanguage->addItems({tr("Russian"), tr("English")});
    cbUserLanguage->setFixedWidth(240);
    form->addRow(named(new QLabel(tr("Language:"), userSMSSettings), "lblUserLanguage"), cbUserLanguage);
    cbUserSendTime = named(new QCheckBox(tr("Send event time"), userSMSSettings), "cbUserSendTime");
    cbUserSendDate = named(new QCheckBox(tr("Send event date"), userSMSSettings), "cbUserSendDate");
    form->addRow(cbUserSendTime);
    form->addRow(cbUserSendDate);
    layout->addWidget(userSMSSettings);

    kavrelSMSSettings = group(this, "kavrelSMSSettings", form);
    leKavrelSMSPhoneNumber = phoneEditIn(kavrelSMSSettings, "leKavrelSMSPhoneNumber");
    form->addRow(named(new QLabel(tr("Phone number:"), kavrelSMSSettings), "lblKavrelSMSPhoneNumber"),
                 leKavrelSMSPhoneNumber);
    layout->addWidget(kavrelSMSSettings);

    dc09Settings = group(this, "dc09Settings", form);
    leDC09ServerAddress = named(new HostEdit(dc09Settings), "leDC09ServerAddress");
    leDC09ServerAddress->setMaximumWidth(240);
    form->addRow(named(new QLabel(tr("Address (IP or URL):"), dc09Settings), "label_6"), leDC09ServerAddress);
    sbDC09ServerPort = named(new SpinBoxWithValidator(dc09Settings), "sbDC09ServerPort");
    // Port 0 cannot be shown here; for a DC-09 or SurGard channel setChannel() replaces a stored 0
    // with the value in this box.
    sbDC09ServerPort->setRange(1, 65535);
    sbDC09ServerPort->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("^([1-5]?[0-9]{0,4})|(6?[1-5]{1}[0-9]{0,3})$")), sbDC09ServerPort));
    form->addRow(named(new QLabel(tr("Port:"), dc09Settings), "label_7"), sbDC09ServerPort);
    cbNetworkConnectionChannel = named(new QComboBox(dc09Settings), "cbNetworkConnectionChannel");
    cbNetworkConnectionChannel->addItems({tr("Auto"), tr("Ethernet"), tr("GPRS")});
    form->addRow(named(new QLabel(tr("Channel"), dc09Settings), "lbNetworkConnectionMode"), cbNetworkConnectionChannel);
    sbDC09AnswerTimeout = named(new SpinBoxWithValidator(dc09Settings), "sbDC09AnswerTimeout");
    // Starts at the higher limit; onLinkChanged() lowers it while Ethernet is selected.
    sbDC09AnswerTimeout->setRange(kMinTimeoutAutoGprs, 99);
    sbDC09AnswerTimeout->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[1-9]?[0-9]{1}")), sbDC09AnswerTimeout));
    form->addRow(named(new QLabel(tr("Answer timeout, sec:"), dc09Settings), "lblRetrieCount_3"), sbDC09AnswerTimeout);
    gbEncryption = named(new QGroupBox(tr("Encryption"), dc09Settings), "gbEncryption");
    gbEncryption->setCheckable(true);
    gbEncryption->setChecked(false);
    auto *keyForm = new QFormLayout(gbEncryption);
    leDC09EncryptionKey = named(new QLineEdit(gbEncryption), "leDC09EncryptionKey");
    // Two hex digits make a byte, so 32 digits hold a key of 16 bytes. Colons are accepted as
    // separators and removed before decoding.
    leDC09EncryptionKey->setMaxLength(32);
    leDC09EncryptionKey->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("^[0-9abcdefABCDEF:]{0,32}$")), leDC09EncryptionKey));
    leDC09EncryptionKey->setEchoMode(QLineEdit::Password);
    keyForm->addRow(named(new QLabel(tr("Key:"), gbEncryption), "lblDC09EncryptionKey"), leDC09EncryptionKey);
    form->addRow(gbEncryption);
    layout->addWidget(dc09Settings);

    phoneCallSettings = group(this, "phoneCallSettings", form);
    lePhoneCallPhoneNumber = phoneEditIn(phoneCallSettings, "lePhoneCallPhoneNumber");
    form->addRow(named(new QLabel(tr("Phone number:"), phoneCallSettings), "lblPhoneCallPhoneNumber"),
                 lePhoneCallPhoneNumber);
    sbRetrieCount = named(new QSpinBox(phoneCallSettings), "sbRetrieCount");
    sbRetrieCount->setRange(1, 99);
    form->addRow(named(new QLabel(tr("Retries count:"), phoneCallSettings), "lblRetrieCount"), sbRetrieCount);
    layout->addWidget(phoneCallSettings);

    auto *timeoutRow = new QHBoxLayout;
    lblTimeoutOnError = named(new QLabel(tr("Timeout on error (hh:mm):"), this), "lblTimeoutOnError");
    teTimeoutOnError = named(new FlowTimeEdit(this), "teTimeoutOnError");
    teTimeoutOnError->setDisplayFormat(QStringLiteral("HH:mm"));
    teTimeoutOnError->setButtonSymbols(QAbstractSpinBox::NoButtons);
    teTimeoutOnError->setMinimumTime(QTime(0, 5));
    timeoutRow->addWidget(lblTimeoutOnError);
    timeoutRow->addWidget(teTimeoutOnError);
    layout->addLayout(timeoutRow);

    gbTestingEnabled = named(new QGroupBox(tr("Channel testing"), this), "gbTestingEnabled");
    gbTestingEnabled->setCheckable(true);
    auto *testForm = new QFormLayout(gbTestingEnabled);
    cbTestWhen = named(new QComboBox(gbTestingEnabled), "cbTestWhen");
    cbTestWhen->addItems({tr("Always"), tr("Channel is active")});
    testForm->addRow(named(new QLabel(tr("Test when:"), gbTestingEnabled), "label_2"), cbTestWhen);
    cbTestType = named(new QComboBox(gbTestingEnabled), "cbTestType");
    // The row is stored as a channelGSMTest_t, so the items have to follow the order of that enum.
    // DC-09 and SurGard channels have a fixed test type, which lblDC09TestType shows in place of
    // this box.
    cbTestType->addItems({tr("SMS"), tr("Call"), tr("SMS Kavrel")});
    lblDC09TestType = named(new QLabel(gbTestingEnabled), "lblDC09TestType");
    auto *testTypeRow = new QHBoxLayout;
    testTypeRow->addWidget(cbTestType);
    testTypeRow->addWidget(lblDC09TestType);
    testForm->addRow(named(new QLabel(tr("Testing mode:"), gbTestingEnabled), "label"), testTypeRow);
    cbTestSchedule = named(new QComboBox(gbTestingEnabled), "cbTestSchedule");
    // The row is compared with ChannelSettings::Schedule in showTestSchedule(), so the order of
    // the two items must match that enum.
    cbTestSchedule->addItems({tr("Interval"), tr("Schedule")});
    testForm->addRow(named(new QLabel(tr("Test schedule:"), gbTestingEnabled), "label_3"), cbTestSchedule);
    lblTestingInterval = named(new QLabel(tr("Testing interval (hh:mm):"), gbTestingEnabled), "lblTestingInterval");
    teTestingInterval = named(new FlowTimeEdit(gbTestingEnabled), "teTestingInterval");
    teTestingInterval->setDisplayFormat(QStringLiteral("HH:mm"));
    teTestingInterval->setButtonSymbols(QAbstractSpinBox::NoButtons);
    teTestingInterval->setMinimumTime(QTime(0, 5));
    testForm->addRow(lblTestingInterval, teTestingInterval);

    bfTestDays = named(new BitfieldWidget(gbTestingEnabled), "bfTestDays");
    bfTestDays->setBitCount(kDays);
    bfTestDays->setColumnCount(kDays);
    bfTestDays->setBitWidth(50);
    bfTestDays->setBitHeight(20);
    bfTestDays->setPadding(2);
    bfTestDays->setCaptions({tr("Mon"), tr("Tue"), tr("Wed"), tr("Thu"), tr("Fri"), tr("Sat"), tr("Sun")});
    bfTestDays->setSetBit(QBrush(Qt::yellow));
    bfTestDays->setUnsetBit(QBrush(Qt::darkGray));
    testForm->addRow(bfTestDays);
    bfTestHours = named(new BitfieldWidget(gbTestingEnabled), "bfTestHours");
    // Cell h stands for the hour h:00, in four rows of six; onHoursChanged() turns the set cells
    // back into times.
    bfTestHours->setBitCount(kHours);
    bfTestHours->setColumnCount(6);
    bfTestHours->setBitWidth(60);
    bfTestHours->setBitHeight(20);
    bfTestHours->setPadding(2);
    QStringList hours;
    for (int h = 0; h < kHours; ++h)
        hours << QStringLiteral("%1:00").arg(h, 2, 10, QLatin1Char('0'));
    bfTestHours->setCaptions(hours);
    bfTestHours->setSetBit(QBrush(QColor(99, 201, 169)));
    bfTestHours->setUnsetBit(QBrush(QColor(211, 224, 220)));
    bfTestHours->setBorder(QPen(Qt::transparent));
    testForm->addRow(bfTestHours);
    layout->addWidget(gbTestingEnabled);
    layout->addStretch(1);
    // 390 wide, or as wide as its labels and inputs need in the desktop's
    // font: at a fixed width they would be cut and laid over each other.
    setMinimumAtLeast(this, QSize(390, 0));
    cbType->setCurrentIndex(-1);
    cbTestSchedule->setCurrentIndex(-1);
}

// Called once, from the constructor. The handlers read m_channel when a signal comes, so the same
// connections serve whichever channel is attached at that moment.
void ChannelSettingsWidget::connectInputs()
{
    // Not tied to m_channel, since onTypeChanged() has to set the visible sections for a detached
    // widget too.
    connect(cbType, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this](int row) {
        if (!m_loading)
            onTypeChanged(row);
    });
    // textEdited comes from typing only, not from setText(), so filling these edits does not write
    // to the channel and the slot needs no m_loading check.
    for (ContentAwareLineEdit *edit : {leUserSMSPhoneNumber, leKavrelSMSPhoneNumber, lePhoneCallPhoneNumber})
        connect(edit, &QLineEdit::textEdited, this, &ChannelSettingsWidget::onPhoneNumberEdited);
    connect(cbUserList, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &ChannelSettingsWidget::onChangeUserIndex);

    // Each input writes into the attached channel, never while one is being
    // shown.
    const auto edit = [this](auto apply) {
        // apply is copied into the handler because the call that made it is long over when the
        // signal arrives.
        return [this, apply](auto value) {
            if (m_channel && !m_loading)
                apply(value);
        };
    };
    connect(cbUserLanguage, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            edit([this](int i) { m_channel->setUserSmsLanguage(ChannelSettings::LanguageId(i)); }));
    connect(cbUserSendDate, &QCheckBox::toggled, this,
            edit([this](bool on) { m_channel->setUserSmsEnSendEventDate(on); }));
    connect(cbUserSendTime, &QCheckBox::toggled, this,
            edit([this](bool on) { m_channel->setUserSmsEnSendEventTime(on); }));
    connect(sbRetrieCount, QOverload<int>::of(&QSpinBox::valueChanged), this,
            edit([this](int n) { m_channel->setDialAttempts(unsigned(n)); }));
    connect(teTimeoutOnError, &QTimeEdit::timeChanged, this,
            edit([this](const QTime &t) { m_channel->setTimeoutOnError(t); }));
    connect(gbTestingEnabled, &QGroupBox::toggled, this, edit([this](bool on) { m_channel->setTestingEnable(on); }));
    connect(cbTestWhen, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            edit([this](int i) { m_channel->setTestWhen(i); }));
    connect(cbTestType, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            edit([this](int i) { m_channel->setTestingType(channelGSMTestType_t(i)); }));
    connect(teTestingInterval, &QTimeEdit::timeChanged, this,
            edit([this](const QTime &t) { m_channel->setTestingInterval(t); }));
    // Only the write is guarded: the inputs that fit the mode also have to appear when the row
    // changes during loading.
    connect(cbTestSchedule, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this](int row) {
        if (m_channel && !m_loading)
            m_channel->setTestSchedule(row != 0 ? ChannelSettings::Schedule : ChannelSettings::Interval);
        showTestSchedule(row);
    });
    connect(gbEncryption, &QGroupBox::toggled, this,
            edit([this](bool on) { m_channel->setDC09EncryptionEnabled(on); }));
    // setUrl() takes host and port together, so this handler and the next one each pass on the
    // stored other half.
    connect(leDC09ServerAddress, &QLineEdit::textChanged, this,
            edit([this](const QString &text) { m_channel->setUrl(text, m_channel->port()); }));
    connect(sbDC09ServerPort, QOverload<int>::of(&QSpinBox::valueChanged), this,
            edit([this](int port) { m_channel->setUrl(m_channel->host(), uint16_t(port)); }));
    // Connected without the edit() guard because the timeout's minimum must follow the link during
    // loading as well; the slot guards its own write.
    connect(cbNetworkConnectionChannel, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &ChannelSettingsWidget::onLinkChanged);
    connect(sbDC09AnswerTimeout, QOverload<int>::of(&QSpinBox::valueChanged), this,
            edit([this](int seconds) { m_channel->setDC09Timeout(seconds); }));
    connect(leDC09EncryptionKey, &QLineEdit::textChanged, this, edit([this](const QString &text) {
                // The text 01:23 becomes 0123 and then the two bytes 0x01 and 0x23.
                QString hex = text;
                hex.remove(QLatin1Char(':'));
                m_channel->setDC09EncryptionKey(QByteArray::fromHex(hex.toLatin1()));
            }));
    // Once the edit is left or Return is pressed the key is hidden again, and the next printable
    // key starts a new one in eventFilter().
    connect(leDC09EncryptionKey, &QLineEdit::editingFinished, this, [this] { setKeyMasked(true); });
    // A masked key is typed anew: the first key stroke empties the edit.
    leDC09EncryptionKey->installEventFilter(this);
    // A number is shown in its full form once typed; while it is typed it
    // stays as the user wrote it (a number of eleven digits beginning with 8
    // may yet grow into a foreign one).
    for (ContentAwareLineEdit *edit : {leUserSMSPhoneNumber, leKavrelSMSPhoneNumber, lePhoneCallPhoneNumber})
        connect(edit, &QLineEdit::editingFinished, this, [edit] {
            // The full form replaces the typed text only if it passes the edit's own check.
            // setText() sends no textEdited, so the number stored while typing is not written
            // again.
            const QString shown = ChannelSettings::displayPhoneNumber(edit->text());
            if (shown != edit->text() && edit->check(shown))
                edit->setText(shown);
        });
    connect(bfTestDays, &BitfieldWidget::bitsChanged, this, [this] {
        if (m_channel && !m_loading)
            m_channel->setTestScheduleDays(uint8_t(bfTestDays->asInt()));
    });
    connect(bfTestHours, &BitfieldWidget::bitsChanged, this, [this] { onHoursChanged(); });
}

// The echo mode is also the state by which eventFilter() tells a hidden key from one being typed,
// so a change to how the key is hidden has to cover both places.
void ChannelSettingsWidget::setKeyMasked(bool masked)
{
    leDC09EncryptionKey->setEchoMode(masked ? QLineEdit::Password : QLineEdit::Normal);
}

bool ChannelSettingsWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == leDC09EncryptionKey && event->type() == QEvent::KeyPress
        && leDC09EncryptionKey->echoMode() == QLineEdit::Password && !leDC09EncryptionKey->isReadOnly()) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Arrow keys, Tab or Backspace carry no printable text and do not begin a new key. The
        // event is not consumed: it goes on to the edit after the filter, so the same character
        // lands in the emptied field as the first of the new key.
        if (!key->text().isEmpty() && key->text().at(0).isPrint()) {
            setKeyMasked(false);
            leDC09EncryptionKey->clear();
        }
    }
    return QWidget::eventFilter(watched, event);
}

// The list has no entry for ZephrinLinkNone, so rows and enum values differ by mOffsetFromNone;
// setChannel() subtracts the same offset on the way back. Besides the combo box, setChannel()
// calls this directly.
void ChannelSettingsWidget::onLinkChanged(int row)
{
    if (m_channel && !m_loading)
        m_channel->setDC09ConnectionChannel(e_ZephrinLinkChannel(row + mOffsetFromNone));
    const QString text = cbNetworkConnectionChannel->itemText(row);
    // Raising the minimum lifts a lower value: 7 seconds entered for Ethernet become 20 on a
    // switch to GPRS, and the valueChanged handler stores the 20 unless a channel is being loaded.
    sbDC09AnswerTimeout->setMinimum(row == ZephrinLinkEthernet - mOffsetFromNone ? kMinTimeoutEthernet
                                                                                   : kMinTimeoutAutoGprs);
    Q_UNUSED(text)
}

// Checks the number of set cells before anything is stored, so the channel keeps its earlier hours
// when the new selection is too large.
void ChannelSettingsWidget::onHoursChanged()
{
    if (!m_channel || m_loading)
        return;
    const QBitArray bits = bfTestHours->bits();
    if (bits.count(true) > ChannelSettings::maxScheduleTimes()) {
        // A ninth hour is refused: the grid shows the stored hours again.
        QBitArray stored(kHours);
        for (const QTime &time : m_channel->testScheduleTimes())
            stored.setBit(time.hour());
        bfTestHours->setBits(stored);
        return;
    }
    QVector<QTime> times;
    // Cells 8 and 20 give 08:00 and 20:00, in ascending order. Only full hours are written: a
    // stored 08:30 is shown as cell 8 and would become 08:00 with the next accepted edit of the
    // grid.
    for (int h = 0; h < kHours; ++h)
        if (bits.testBit(h))
            times.append(QTime(h, 0));
    m_channel->setTestScheduleTimes(times);
}

// Takes either a row of cbTestSchedule or the channel's stored value. Anything other than
// Schedule, including -1 for no selection, shows the interval inputs.
void ChannelSettingsWidget::showTestSchedule(int mode)
{
    const bool schedule = mode == ChannelSettings::Schedule;
    bfTestDays->setVisible(schedule);
    bfTestHours->setVisible(schedule);
    teTestingInterval->setVisible(!schedule);
    lblTestingInterval->setVisible(!schedule);
}

channelGSMType_t ChannelSettingsWidget::type() const
{
    // No selected row counts as Disable, so that -1 is not cast to a type.
    return channelGSMType_t(cbType->currentIndex() < 0 ? CHANNEL_GSM_DISABLE : cbType->currentIndex());
}

// Without a coordinator the answer is no, and onBlockDC09Items() then leaves DC-09 and SurGard
// selectable only for a channel that already has one of these types.
bool ChannelSettingsWidget::dc09Available() const
{
    return pCoordinator && pCoordinator->isDC09Available();
}

void ChannelSettingsWidget::logDetached()
{
    if (!logg)
        return;
    // The module name comes from the meta object, so these lines carry the class name without a
    // second copy of it.
    const QString module = QString::fromLatin1(staticMetaObject.className());
    logg->newMessage(module, LL_TRACE, Logger::lineText(LL_TRACE, kSettingLine));
    logg->newMessage(module, LL_WARNING, Logger::lineText(LL_WARNING, QStringLiteral("Direction is nullptr")));
}

// The pointer is dropped first, without deleting the channel: onTypeChanged() then only sets the
// visible sections, and no handler can write to the old channel. Clearing the row under m_loading
// keeps onTypeChanged() from running a second time.
void ChannelSettingsWidget::detach()
{
    directionId = -1;
    m_channel = nullptr;
    onTypeChanged(-1);
    m_loading = true;
    cbType->setCurrentIndex(-1);
    m_loading = false;
    cbType->setEnabled(false);
}

// Attaches a channel and shows it, or detaches when given null. The handlers are held back from
// the first input filled until the end, so showing a channel neither changes its type nor touches
// the direction's DC-09 count.
void ChannelSettingsWidget::setChannel(int dirId, ChannelSettings *channel)
{
    if (!channel) {
        // Nothing else logs while it is detached: its two lines go together.
        logDetached();
        detach();
        // Has to follow detach(), which sets directionId to -1.
        directionId = dirId;
        return;
    }
    if (logg)
        logg->trace(this, kSettingLine);
    directionId = dirId;
    m_channel = channel;
    // Shown as stored: nothing is written back while loading, so that values
    // the inputs cannot show (an interval of a day or more) stay as they are
    // until the user edits them.
    m_loading = true;
    // m_loading holds back only the handlers. The direct calls here and below do change the
    // channel, for values that have no entry in the inputs: a link of None, a port of 0, or a test
    // type that does not belong to the channel type.
    if (channel->linkChannel() == ZephrinLinkNone)
        channel->setDC09ConnectionChannel(ZephrinLinkAuto);
    const int type = channel->channelType();
    cbType->setEnabled(true);
    cbTestWhen->setCurrentIndex(channel->testWhen());
    // With the SurGard row removed, a SurGard channel finds no row and the box stays empty.
    // showType() below works from the stored type, so its section appears all the same.
    cbType->setCurrentIndex(type < chModel->rowCount() ? type : -1);
    teTestingInterval->setTime(atLeastFiveMinutes(channel->testingInterval()));
    teTimeoutOnError->setTime(atLeastFiveMinutes(channel->timeoutOnError()));
    gbTestingEnabled->setChecked(channel->testingEnable());
    sbRetrieCount->setValue(int(channel->dialAttempts()));
    leUserSMSPhoneNumber->setText(channel->phoneNumber(CHANNEL_GSM_SMS_USER));
    leKavrelSMSPhoneNumber->setText(channel->phoneNumber(CHANNEL_GSM_SMS_KAVREL3));
    lePhoneCallPhoneNumber->setText(channel->phoneNumber(CHANNEL_GSM_CALL));
    gbEncryption->setChecked(channel->dc09EncryptionEnabled());
    leDC09EncryptionKey->setText(QString::fromLatin1(channel->dc09EncryptionKey().toHex()));
    setKeyMasked(true);
    // A channel that is not DC-09 or SurGard may still hold one of their test types. cbTestType
    // has no row for these, so SMS takes their place.
    if (!isIpType(type)) {
        if (channel->testingType() == TEST_TYPE_DC09 || channel->testingType() == TEST_TYPE_SURGARD)
            channel->setTestingType(TEST_TYPE_SMS);
        cbTestType->setCurrentIndex(channel->testingType());
    } else {
        if (channel->port() == 0)
            channel->setUrl(channel->host(), uint16_t(sbDC09ServerPort->value()));
        leDC09ServerAddress->setText(channel->host());
        sbDC09ServerPort->setValue(channel->port());
        // A link value below the first entry would give a negative row, which QComboBox takes as
        // no selection, so it is raised to Auto.
        cbNetworkConnectionChannel->setCurrentIndex(std::max(0, int(channel->linkChannel()) - mOffsetFromNone));
        // Called directly because setting an unchanged row sends no signal. It must come before
        // the timeout is set: with the minimum still at 20, an Ethernet timeout of 7 would be
        // shown as 20.
        onLinkChanged(cbNetworkConnectionChannel->currentIndex());
        sbDC09AnswerTimeout->setValue(channel->dc09Timeout());
        channel->setTestingType(type == CHANNEL_GSM_DC9 ? TEST_TYPE_DC09 : TEST_TYPE_SURGARD);
    }
    cbTestSchedule->setCurrentIndex(channel->testSchedule());
    // Also called directly, for the case that the row was the same for the previous channel and no
    // signal came.
    showTestSchedule(channel->testSchedule());
    QBitArray hours(kHours);
    // Only the hour counts for the grid: times of 08:00 and 08:30 would set the same cell.
    for (const QTime &time : channel->testScheduleTimes())
        hours.setBit(time.hour());
    bfTestHours->setBits(hours);
    bfTestDays->setBits(uint64_t(channel->testScheduleDays()));
    if (type == CHANNEL_GSM_SMS_USER) {
        cbUserLanguage->setCurrentIndex(channel->userSmsLanguage());
        cbUserSendDate->setChecked(channel->userSmsEnSendEventDate() != 0);
        cbUserSendTime->setChecked(channel->userSmsEnSendEventTime() != 0);
    }
    // Both calls need m_channel to be set already, as they read its type and user, and m_loading
    // is released only after them.
    showType(type);
    onBlockDC09Items();
    m_loading = false;
}

// Starts from a fixed state on each call, with the type sections hidden and the common inputs
// shown, and then each case changes only what differs. Nothing therefore depends on which type was
// shown before.
void ChannelSettingsWidget::showType(int type)
{
    for (QWidget *w : {userSMSSettings, kavrelSMSSettings, phoneCallSettings, dc09Settings,
                       static_cast<QWidget *>(lblDC09TestType)})
        w->hide();
    // The casts give the list a single element type; without them the compiler could not deduce it
    // from the different widget classes.
    for (QWidget *w : {static_cast<QWidget *>(cbTestType), static_cast<QWidget *>(teTimeoutOnError),
                       static_cast<QWidget *>(lblTimeoutOnError), static_cast<QWidget *>(userLabel),
                       static_cast<QWidget *>(cbUserList), static_cast<QWidget *>(gbTestingEnabled)})
        w->show();
    if (!m_channel) {
        // With nothing attached the user SMS section fills the space, and the type is not looked
        // at.
        userSMSSettings->show();
        return;
    }
    switch (type) {
    // Leaves only the type box visible. The enabled state of the hidden inputs is not touched
    // here; the next type sets it through enableElements().
    case CHANNEL_GSM_DISABLE:
        for (QWidget *w : {static_cast<QWidget *>(teTimeoutOnError), static_cast<QWidget *>(lblTimeoutOnError),
                           static_cast<QWidget *>(userLabel), static_cast<QWidget *>(cbUserList),
                           static_cast<QWidget *>(gbTestingEnabled)})
            w->hide();
        break;
    case CHANNEL_GSM_SMS_USER:
    case CHANNEL_GSM_SMS_KAVREL3:
    case CHANNEL_GSM_CALL:
        // Refills the user list and puts the channel's number into the edit of its type before
        // that section appears.
        setUserElemntsVisible(true);
        (type == CHANNEL_GSM_SMS_USER ? userSMSSettings
         : type == CHANNEL_GSM_SMS_KAVREL3 ? kavrelSMSSettings
                                           : phoneCallSettings)
            ->show();
        enableElements(true);
        break;
    case CHANNEL_GSM_DC9:
    case CHANNEL_GSM_SURGARD:
        dc09Settings->show();
        // Only DC-09 offers encryption. For SurGard the group is hidden, but its values stay in
        // the inputs and in the channel.
        gbEncryption->setVisible(type == CHANNEL_GSM_DC9);
        setUserElemntsVisible(false);
        enableElements(true);
        cbTestType->hide();
        lblDC09TestType->setText(type == CHANNEL_GSM_DC9 ? tr("DC-09") : tr("SurGard"));
        lblDC09TestType->show();
        break;
    default:
        // Reached by a stored type that the cases do not know: everything below the type box is
        // disabled, and the user list and channel testing are hidden.
        setUserElemntsVisible(false);
        enableElements(false);
        break;
    }
}

// Applies a new type to the attached channel and brings along what depends on it: the direction's
// DC-09 count, the server settings, the test type, the visible section and the user's number. It
// runs when the user picks a row, and detach() and setGlobalEnable() call it directly.
void ChannelSettingsWidget::onTypeChanged(int row)
{
    if (!m_channel) {
        showType(row);
        return;
    }
    const int current = m_channel->channelType();
    if (pCoordinator && directionId >= 0 && row >= 0) {
        // Counts the direction's channels of type DC-09 or SurGard, so a change between these two
        // leaves it as it is. The count is adjusted before dc09Available() is asked, and the
        // signal goes out only if types are available after a release or unavailable after a new
        // use.
        int &count = pCoordinator->dc09CountMap[unsigned(directionId)];
        if (isIpType(current) && !isIpType(row)) {
            // The lower bound keeps the count from going negative if the channel was not counted
            // before.
            count = std::max(0, count - 1);
            if (dc09Available())
                emit blockDC09Items();
        } else if (!isIpType(current) && isIpType(row)) {
            ++count;
            if (!dc09Available())
                emit blockDC09Items();
        }
    }
    if (row >= 0 && row < CHANNEL_GSM_TYPE_MAX) {
        // Only a channel that enters this group takes the inputs' values. Between DC-09 and
        // SurGard it keeps its server settings. The old type in current must be read before
        // setChannelType() replaces it.
        if (!isIpType(current) && isIpType(row))
            takeDC09Inputs();
        m_channel->setChannelType(channelGSMType_t(row));
    }
    const int type = m_channel->channelType();
    // Keeps test type and channel type in step: DC-09 and SurGard prescribe theirs, and a channel
    // that leaves them falls back to SMS, while any other test type is kept.
    if (isIpType(type))
        m_channel->setTestingType(type == CHANNEL_GSM_DC9 ? TEST_TYPE_DC09 : TEST_TYPE_SURGARD);
    else if (m_channel->testingType() == TEST_TYPE_DC09 || m_channel->testingType() == TEST_TYPE_SURGARD)
        m_channel->setTestingType(TEST_TYPE_SMS);
    showType(type);
    if (type == CHANNEL_GSM_SMS_USER) {
        cbUserSendDate->setChecked(m_channel->userSmsEnSendEventDate() != 0);
        cbUserSendTime->setChecked(m_channel->userSmsEnSendEventTime() != 0);
    }
    // The type has changed by now, so the selected user's phone number is stored and shown for the
    // new type.
    updateUserInfo(m_channel->userId());
    emit typeChanged(channelGSMType_t(row));
}

// Enabling only unlocks the type box. Disabling also sets an attached channel's type to Disable,
// and a later enable does not bring the old type back.
void ChannelSettingsWidget::setGlobalEnable(bool enable)
{
    cbType->setEnabled(enable);
    lblType->setEnabled(enable);
    if (enable)
        return;
    // The row changes silently and onTypeChanged() is called by hand, so it runs exactly once,
    // even if the box already showed Disable and would have sent no signal.
    m_loading = true;
    cbType->setCurrentIndex(CHANNEL_GSM_DISABLE);
    m_loading = false;
    onTypeChanged(CHANNEL_GSM_DISABLE);
}

void ChannelSettingsWidget::clearDC09Settings()
{
    // The inputs only: a channel of another type keeps the DC-09 settings it
    // holds (looking at it changes nothing) until the user makes it a DC-09
    // or SurGard channel, which then takes what the inputs show.
    const QScopedValueRollback<bool> loading(m_loading, true);
    leDC09ServerAddress->setText(QString());
    sbDC09ServerPort->setValue(1);
    cbNetworkConnectionChannel->setCurrentIndex(0);
    sbDC09AnswerTimeout->setValue(kMinTimeoutAutoGprs);
    gbEncryption->setChecked(false);
    leDC09EncryptionKey->setText(QString(32, QLatin1Char('0')));
}

// Needs an attached channel, which onTypeChanged() has checked. All server settings are written in
// one go, because handlers that were held back while the inputs were filled have stored none of
// them.
void ChannelSettingsWidget::takeDC09Inputs()
{
    m_channel->setUrl(leDC09ServerAddress->text(), uint16_t(sbDC09ServerPort->value()));
    m_channel->setDC09ConnectionChannel(
        e_ZephrinLinkChannel(cbNetworkConnectionChannel->currentIndex() + mOffsetFromNone));
    m_channel->setDC09Timeout(sbDC09AnswerTimeout->value());
    m_channel->setDC09EncryptionEnabled(gbEncryption->isChecked());
    QString hex = leDC09EncryptionKey->text();
    hex.remove(QLatin1Char(':'));
    m_channel->setDC09EncryptionKey(QByteArray::fromHex(hex.toLatin1()));
}

void ChannelSettingsWidget::onBlockDC09Items()
{
    // A channel that already is DC-09 or SurGard keeps both rows enabled, so its user can still
    // change from one to the other when no further channel may take these types.
    const bool enabled = dc09Available() || (m_channel && isIpType(m_channel->channelType()));
    for (int row : {kRowDc09, kRowSurGard})
        if (QStandardItem *item = chModel->item(row))
            item->setEnabled(enabled);
}

void ChannelSettingsWidget::hideNewTypes(bool hide)
{
    hideSurGard = hide;
    m_loading = true;
    // Read before the row is removed, because removing the selected row makes the combo box move
    // its selection. The guard keeps that move from changing the channel's type.
    const int current = cbType->currentIndex();
    if (hide && chModel->rowCount() > kRowSurGard) {
        chModel->removeRow(kRowSurGard);
    } else if (!hide && chModel->rowCount() == kRowSurGard) {
        auto *item = new QStandardItem(tr("SurGard"));
        // The new row takes over the present state of the DC-09 row, since onBlockDC09Items()
        // could not reach it while it was gone.
        item->setEnabled(chModel->item(kRowDc09)->isEnabled());
        chModel->appendRow(item);
    }
    cbType->setModel(chModel);
    cbType->setCurrentIndex(current < chModel->rowCount() ? current : -1);
    m_loading = false;
}

void ChannelSettingsWidget::enableElements(bool enable)
{
    // Covers direct children only, which is enough because Qt disables the contents of a disabled
    // widget with it. Layouts and the model are children as well, and the cast sorts them out.
    for (QObject *child : children()) {
        auto *w = qobject_cast<QWidget *>(child);
        if (w && w != wTop)
            w->setEnabled(enable);
    }
    gbTestingEnabled->setVisible(enable);
}

void ChannelSettingsWidget::setUserElemntsVisible(bool visible)
{
    if (visible)
        onFillUserCombo();
    userLabel->setVisible(visible);
    cbUserList->setVisible(visible);
}

// Returns the number unchanged if it can be parsed, and an empty string otherwise. A number that
// parses to 0 counts as none.
QString ChannelSettingsWidget::checkPhoneNumberString(const QString &number)
{
    const std::optional<telephoneNumber_t> parsed = records::parsePhoneNumber(number);
    return parsed && *parsed != 0 ? number : QString();
}

// Null for types without a phone number; setPhoneNumber() then does nothing.
ContentAwareLineEdit *ChannelSettingsWidget::phoneEdit(channelGSMType_t type) const
{
    switch (type) {
    case CHANNEL_GSM_SMS_USER:
        return leUserSMSPhoneNumber;
    case CHANNEL_GSM_SMS_KAVREL3:
        return leKavrelSMSPhoneNumber;
    case CHANNEL_GSM_CALL:
        return lePhoneCallPhoneNumber;
    default:
        return nullptr;
    }
}

// Changes only what is shown, as setText() does not run onPhoneNumberEdited(). Storing the number
// in the channel is up to the caller.
void ChannelSettingsWidget::setPhoneNumber(channelGSMType_t type, const QString &number)
{
    if (ContentAwareLineEdit *edit = phoneEdit(type)) {
        edit->setText(number);
        edit->check();
    }
}

bool ChannelSettingsWidget::checkPhoneNumber(const QString &number, QLineEdit *edit)
{
    Q_UNUSED(edit)
    if (number.isEmpty())
        return false;
    // Built once for all calls. The full form is tested rather than the typed one, so a number is
    // judged as it will be shown.
    static const QRegularExpression phone(kPhonePattern);
    return phone.match(ChannelSettings::displayPhoneNumber(number)).hasMatch();
}

// Rebuilds the list from the user model, both when a phone type is shown and when the model
// reports a change, and selects the channel's user again.
void ChannelSettingsWidget::onFillUserCombo()
{
    // Clearing and filling change the selected row several times; without the blocker
    // onChangeUserIndex() would take each change as a choice and overwrite the channel's user and
    // number.
    const QSignalBlocker blocker(cbUserList);
    cbUserList->clear();
    UserModel *users = pCoordinator ? pCoordinator->userModel() : nullptr;
    if (!users)
        return;
    // Connects once per user model, although this method runs again on each update.
    if (users != m_pUserModel) {
        m_pUserModel = users;
        connect(users, &UserModel::signalUpdateUserList, this, &ChannelSettingsWidget::onFillUserCombo,
                Qt::UniqueConnection);
    }
    for (const UserSettings *user : users->users())
        if (user)
            cbUserList->addItem(user->name(), int(user->id()));
    // Must stay the last entry and carry no data: onChangeUserIndex() recognises it by the missing
    // id, and onPhoneNumberEdited() takes the last row for it. An id that is not in the list, such
    // as 255, also ends up here.
    cbUserList->addItem(tr("None"));
    int row = cbUserList->count() - 1;
    if (m_channel) {
        const int found = cbUserList->findData(int(m_channel->userId()));
        if (found >= 0)
            row = found;
    }
    cbUserList->setCurrentIndex(row);
    if (m_channel)
        setPhoneNumber(m_channel->channelType(), m_channel->phoneNumber(m_channel->channelType()));
}

// Links the channel to the chosen user and takes over that user's number. A user without a usable
// number leaves the channel with an empty one.
void ChannelSettingsWidget::onChangeUserIndex(int row)
{
    if (row < 0 || !m_pUserModel || !m_channel || m_loading)
        return;
    QString number;
    const QVariant id = cbUserList->itemData(row);
    if (id.isValid()) {
        const UserSettings *user = m_pUserModel->user(uchar(id.toInt()));
        number = user ? checkPhoneNumberString(user->phone()) : QString();
        m_channel->setUserId(uint8_t(id.toInt()));
    } else {
        // With None the number stays as it is and only the link to the user goes; 255 stands for
        // no user.
        number = m_channel->phoneNumber(m_channel->channelType());
        m_channel->setUserId(255);
    }
    setPhoneNumber(m_channel->channelType(), number);
    m_channel->setPhoneNumber(number);
}

void ChannelSettingsWidget::updateUserInfo(int userId)
{
    // Without a linked user the number was typed by hand and must not be replaced.
    if (!m_channel || !m_pUserModel || userId == 255)
        return;
    const UserSettings *user = m_pUserModel->user(uchar(userId));
    if (!user)
        return;
    // The user's present number wins over the one in the channel, so a phone changed in the user
    // list reaches the channel here.
    const QString number = checkPhoneNumberString(user->phone());
    m_channel->setUserId(uint8_t(userId));
    m_channel->setPhoneNumber(number);
    setPhoneNumber(m_channel->channelType(), number);
}

// Stores each key stroke, colours a refused number red and selects the user whose number matches,
// or None.
void ChannelSettingsWidget::onPhoneNumberEdited(const QString &text)
{
    if (!m_channel)
        return;
    auto *edit = qobject_cast<QLineEdit *>(sender());
    const int cursor = edit ? edit->cursorPosition() : 0;
    // Stored before the row changes: a move to None makes onChangeUserIndex() read the number back
    // from the channel, and that has to be the new text.
    const bool ok = m_channel->setPhoneNumber(text);
    if (edit) {
        // A fresh palette takes the red away again as soon as the number is accepted.
        QPalette palette;
        if (!ok)
            palette.setColor(QPalette::Text, Qt::red);
        edit->setPalette(palette);
    }
    int row = cbUserList->count() - 1;
    if (m_pUserModel && !text.isEmpty()) {
        // The bound leaves out the last entry, None, which has no id. The first user with the same
        // full number is taken.
        for (int i = 0; i + 1 < cbUserList->count(); ++i) {
            const UserSettings *user = m_pUserModel->user(uchar(cbUserList->itemData(i).toInt()));
            if (user && user->phone() == ChannelSettings::displayPhoneNumber(text)) {
                row = i;
                break;
            }
        }
    }
    // A changed row runs onChangeUserIndex(), which sets the edit's text anew and so moves the
    // cursor to the end. The position saved above is put back, limited to the new length, so that
    // typing in the middle of a number can go on.
    cbUserList->setCurrentIndex(row);
    if (edit)
        edit->setCursorPosition(std::min(cursor, edit->text().size()));
}
