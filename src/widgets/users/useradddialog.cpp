/*
 * Edits one user record in a modal window that can add, change or only show it. The constructor
 * builds the form, sets it up for the action, gives the text fields their validators and check
 * functions, fills in the user's values and only then connects most change signals to checkData.
 * From there each edit goes through checkData, which runs the field checks, shows the focused
 * field's warning and enables or disables the save button. The user object stays untouched until
 * onOkClicked has passed its own tests; it then writes the form back, reports accepted and closes,
 * while any other close reports cancelled.
 */
#include "useradddialog.h"

#include "contentawarelineedit.h"
#include "coordinatorcore.h"
#include "eventfilters.h"
#include "messageboxu.h"
#include "resourceicon.h"
#include "restyle.h"
#include "usermodel.h"
#include "userpageservices.h"
#include "usersettings.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHash>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include <iterator>

namespace {

// The upper length is left open as %1 and filled in by regex(). An empty text matches too, since
// checkName is what reports a missing name.
const QString &namePattern()
{
    static const QString p = QStringLiteral(
        "^[0-9a-zA-Zа-яА-ЯёЁ№_ ~!@#\\$%\\^&\\*\\+='\\|;:\\(\\)<>\\{\\}\\[\\]\\,\\.\\?\\/\\-]{0,%1}$");
    return p;
}
// Accepts no capitals, so setLogin lowers a stored login before showing it.
const QString &loginPattern()
{
    static const QString p = QStringLiteral("^[0-9a-z]{0,%1}$");
    return p;
}
// Unlike the name pattern it has no Cyrillic letters, no space and no slash. The asterisk is
// allowed, so the placeholder of a stored password fits the pattern as well.
const QString &passwordPattern()
{
    static const QString p =
        QStringLiteral("^[0-9a-zA-Z№_~!@#\\$%\\^&\\*\\+='\\|;:\\(\\)<>\\{\\}\\[\\]\\,\\.\\?\\-]{0,%1}$");
    return p;
}
// Needs at least three digits, with or without a leading plus. As a validator it still lets
// shorter input be typed, because a beginning that can grow into a match counts as intermediate;
// checkPhoneNumber asks for the full match.
const QString &phonePattern()
{
    static const QString p = QStringLiteral("^[+]?[0-9]{3,%1}$");
    return p;
}
// Puts the length limit into the pattern and looks the finished text up in the hash, so the same
// pattern with another limit is a separate entry. The hash has no lock, so calls belong on the GUI
// thread. Use the returned reference at once: a later insertion may move the entries of a QHash.
const QRegularExpression &regex(const QString &pattern, int n)
{
    // Built once for the whole program.
    static QHash<QString, QRegularExpression> built;
    // arg() replaces only a percent sign followed by a digit, so the literal percent sign among
    // the allowed characters stays as it is.
    const QString key = pattern.arg(n);
    auto it = built.find(key);
    if (it == built.end())
        it = built.insert(key, QRegularExpression(key));
    return *it;
}
const QRegularExpression &smsRegex()
{
    static const QRegularExpression r(QStringLiteral("^[0-9]{0,5}$"));
    return r;
}

// The room setName leaves for a text.
int nameRoom(const QString &text)
{
    // The limit counts UTF-8 bytes, not characters, and a Cyrillic letter takes two bytes. Up to
    // 93 bytes the result is 2 or more, 94 and 95 bytes both give 1, and from 96 bytes on it is 0,
    // which tells checkName that the text is too long.
    const int n = text.toUtf8().size();
    if (n < 94)
        return 95 - n;
    return n <= 95 ? 1 : 0;
}

// The accessible name is a fixed identifier that does not go through tr(), so it stays the same in
// each interface language.
ContentAwareLineEdit *lineEdit(QWidget *parent, const char *object, const QString &accessible)
{
    auto *edit = new ContentAwareLineEdit(parent);
    edit->setObjectName(QLatin1String(object));
    edit->setAccessibleName(accessible);
    return edit;
}

// Takes the visible text already translated, while the object and accessible names are passed on
// unchanged.
QCheckBox *checkBox(QWidget *parent, const char *object, const QString &text, const QString &accessible)
{
    auto *box = new QCheckBox(text, parent);
    box->setObjectName(QLatin1String(object));
    box->setAccessibleName(accessible);
    return box;
}

} // namespace

// Keeps the pointer to the user and writes through it on saving, so the user must outlive the
// window. The two template strings stand in the password fields for stored passwords that are not
// shown; a field that still holds its template counts as unchanged. prevLine starts as the SMS
// template so that the first edit can be compared with it.
UserAddDialog::UserAddDialog(UserSettings *user, actionType action, QWidget *parent)
    : QWidget(parent)
    , m_user(user)
    , m_action(action)
    , m_template_pass(QStringLiteral("********"))
    , m_sms_template_pass(QStringLiteral("00000"))
    , prevLine(QStringLiteral("00000"))
{
    // Has to come first, as the rest of the constructor works on the widgets made here.
    buildForm();
    setWindowFlags(Qt::Window);
    // The window deletes itself after closing, so it must be created with new, and its creator
    // must not use the pointer after the close.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::ApplicationModal);
    // The window filters its own events: a Return key that a child field leaves unhandled is
    // passed up to the window and ends in eventFilter.
    installEventFilter(this);

    // Set for each action, including adding, whereas most other options are copied further down
    // only for an existing user.
    setKavrel3Mode(m_user->isKavrel3());
    if (pCoordinator)
        phoneNumbersList = pCoordinator->getPhoneNumbersList();
    if (m_action == USER_MODIFY) {
        lblCaption->setText(tr("Modify user"));
        pbOk->setText(tr("Save"));
        pbOk->setEnabled(false);
        setWindowTitle(tr("Edit user"));
        // The user's own number must leave the list, or checkPhoneNumber would report it as taken.
        // Only one occurrence is removed, so the same number held by another user is still found.
        phoneNumbersList.removeOne(m_user->phone());
    } else if (m_action == USER_VIEW) {
        lblCaption->setText(tr("User information"));
        pbOk->hide();
        pbCancel->setText(tr("Close"));
        setWindowTitle(tr("View user"));
        // Fields are made read-only instead of disabled, so their text can still be selected and
        // copied where the echo mode permits.
        for (QLineEdit *edit : findChildren<QLineEdit *>())
            edit->setReadOnly(true);
        // Check boxes have no read-only state. Ignoring the mouse and refusing focus keeps both
        // clicks and the space key from changing them, without greying them out.
        for (QCheckBox *box : findChildren<QCheckBox *>())
            box->setAttribute(Qt::WA_TransparentForMouseEvents), box->setFocusPolicy(Qt::NoFocus);
    }
    // The administrator with id 0 can't lose the administrator right here, since its box is
    // locked.
    if (m_user->isAdmin() && m_user->id() == 0)
        cbAdmin->setEnabled(false);

    // The combo box is editable only to get a line edit that can show a summary such as "1, 3";
    // read-only keeps the user from typing into it. The line edit covers the part where one would
    // click to open the list, so a click on it has to open the popup explicitly, and the space key
    // does the same from the keyboard.
    cbSMSControlGroups->setEditable(true);
    cbSMSControlGroups->lineEdit()->setReadOnly(true);
    auto *clicks = new ClickCatcher(cbSMSControlGroups);
    cbSMSControlGroups->lineEdit()->installEventFilter(clicks);
    connect(clicks, &ClickCatcher::clicked, cbSMSControlGroups, [this] { cbSMSControlGroups->showPopup(); });
    auto *space = new SpaceCatcher(cbSMSControlGroups);
    cbSMSControlGroups->installEventFilter(space);
    connect(space, &SpaceCatcher::spaceCatched, cbSMSControlGroups, [this] { cbSMSControlGroups->showPopup(); });

    userpages::setupPartitions(cbPartitions);
    // lineEdit() is null for a combo box that is not editable, hence the test before the text is
    // set.
    if (m_action == USER_ADD && cbPartitions->lineEdit())
        cbPartitions->lineEdit()->setText(tr("Not selected"));

    // pbCancel is last in the tab order, so when it loses focus the focus goes back to the start
    // of the form: to cbAdmin, or to cbKavrel3 when cbAdmin is locked.
    auto *wrap = new FocusOutCatcher(pbCancel);
    pbCancel->installEventFilter(wrap);
    connect(wrap, &FocusOutCatcher::focusOuted, this, [this] {
        (cbAdmin->isEnabled() ? cbAdmin : cbKavrel3)->setFocus(Qt::OtherFocusReason);
    });

    // Row i stands for output group i and for bit i of the group mask, while the visible number
    // starts at 1. smsControlGroups and setSmsControlGroups rely on this row order, so rows must
    // not be sorted or have others put before them.
    auto *groups = new QStandardItemModel(cbSMSControlGroups);
    for (int i = 0; i < UserSettings::outputGroupCount; ++i) {
        const QString text = QStringLiteral("%1. %2").arg(i + 1).arg(pCoordinator ? pCoordinator->getGroupOutputsName(i)
                                                                                  : QString());
        auto *item = new QStandardItem(text);
        // Without the selectable flag a row can be ticked but not picked as the current entry of
        // the combo box, which suits a list where several groups may be on at once.
        item->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
        // A standard item shows a check box only once it has a value for the check state role, so
        // the unticked state is set explicitly.
        item->setData(Qt::Unchecked, Qt::CheckStateRole);
        item->setData(text, Qt::AccessibleTextRole);
        groups->appendRow(item);
    }
    cbSMSControlGroups->setModel(groups);
    connect(cbSMSControlGroups->view(), &QAbstractItemView::doubleClicked, this, [groups, this](const QModelIndex &i) {
        if (QStandardItem *item = groups->itemFromIndex(i))
            item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
        updateSmsControlGroupsText();
    });
    // Ticking a row doesn't change the text of the combo box by itself, so the summary is rebuilt
    // after each click.
    connect(cbSMSControlGroups->view(), &QAbstractItemView::clicked, this,
            &UserAddDialog::updateSmsControlGroupsText);
    // Connected before the user's groups are filled in, so setSmsControlGroups below can already
    // run checkData. The check functions therefore have to be set before that call.
    connect(groups, &QStandardItemModel::itemChanged, this, [this] { checkData(); });

    // "Off" takes index 0, which moves group i to index i + 1; callControlGroup and
    // setCallControlGroup convert between the two.
    cbCallControlGroup->clear();
    cbCallControlGroup->addItem(tr("Off"));
    cbCallControlGroup->setItemData(0, QStringLiteral("comboCallGroupsItem0"), Qt::AccessibleTextRole);
    for (int i = 0; i < UserSettings::outputGroupCount; ++i)
        cbCallControlGroup->addItem(
            QStringLiteral("%1. %2").arg(i + 1).arg(pCoordinator ? pCoordinator->getGroupOutputsName(i) : QString()));

    connect(pbCancel, &QPushButton::clicked, this, &UserAddDialog::onCancelClicked);
    connect(pbOk, &QPushButton::clicked, this, &UserAddDialog::onOkClicked);
    // The warning line shows the message of the focused field only, so it is refreshed when a
    // field gains focus, and the form is judged again when one loses it.
    for (ContentAwareLineEdit *edit : {leUsername, leLogin, lePassword, lePasswordRepeat, lePhoneNumber,
                                       leSMSPassword, leSMSPasswordRepeat}) {
        connect(edit, &ContentAwareLineEdit::focusIn, this, &UserAddDialog::updateWarningLine);
        connect(edit, &ContentAwareLineEdit::focusOut, this, &UserAddDialog::checkData);
    }
    auto *paste = new PasteCatcher(leUsername);
    leUsername->installEventFilter(paste);
    connect(paste, &PasteCatcher::blocked, this, [this] {
        const QString clip = QApplication::clipboard()->text();
        if (!regex(namePattern(), 95).match(clip).hasMatch())
            MessageBoxU::makeWarning(tr("Input of illegal characters is blocked."), lblCaption->text());
    });

    // The validators refuse wrong characters while typing but don't hold back a text put in with
    // setText. The check functions judge the whole value and set the warning, so both are needed.
    // The limit of 63 matches the "less than 64" tests in checkLogin and checkPassword.
    leUsername->setValidator(new QRegularExpressionValidator(regex(namePattern(), 95), leUsername));
    leLogin->setValidator(new QRegularExpressionValidator(regex(loginPattern(), 63), leLogin));
    lePassword->setValidator(new QRegularExpressionValidator(regex(passwordPattern(), 63), lePassword));
    lePasswordRepeat->setValidator(new QRegularExpressionValidator(regex(passwordPattern(), 63), lePasswordRepeat));
    lePhoneNumber->setValidator(new QRegularExpressionValidator(regex(phonePattern(), 15), lePhoneNumber));
    leSMSPassword->setValidator(new QRegularExpressionValidator(smsRegex(), leSMSPassword));
    leSMSPasswordRepeat->setValidator(new QRegularExpressionValidator(smsRegex(), leSMSPasswordRepeat));
    leUsername->setCheckFunction([this](const QString &t) { return checkName(t); });
    leLogin->setCheckFunction([this](const QString &t) { return checkLogin(t); });
    lePassword->setCheckFunction([this](const QString &t) { return checkPassword(t); });
    lePasswordRepeat->setCheckFunction([this](const QString &t) { return checkPasswordRepeat(t); });
    lePhoneNumber->setCheckFunction([this](const QString &t) { return checkPhoneNumber(t); });
    leSMSPassword->setCheckFunction([this](const QString &t) { return checkSMSPassword(t); });
    leSMSPasswordRepeat->setCheckFunction([this](const QString &t) { return checkSMSPasswordRepeat(t); });

    setUsername(m_user->name());
    leUsername->check();
    setLogin(m_user->login());
    leLogin->check();
    // Follows the login just filled in: without a login the password fields are emptied and
    // locked.
    setPasswordFieldsEnable(!leLogin->text().isEmpty());
    setCallControlGroup(m_user->callControlGroup());
    setSmsControlGroups(m_user->smsControlGroups());
    // A read-only user sees every field of the record too (never the
    // passwords themselves: only whether there are any).
    if (m_action != USER_ADD) {
        setPassword(m_user->isHasPassword() ? m_template_pass : QString());
        setSmsPassword(m_user->hasSMSPassword() ? m_sms_template_pass : QString());
        setAdmin(m_user->isAdmin());
        setOperatorMessRedirect(m_user->operatorMessageRedirect());
        setCanTakeOff(m_user->canTakeOff());
        setCanTakeOn(m_user->canTakeOn());
        setAllowRemoteControl(m_user->allowRemoteControl());
        setAllowExtraNotifications(m_user->extraNotificationsAllowed());
        setPhone(m_user->phone());
        setControlledPartitions(m_user->controlledPartitions());
        pbOk->setEnabled(false);
    }

    // Connected after the values are in place, so that filling these widgets does not judge a
    // half-filled form through them. The single checkData call at the end of the constructor does
    // it instead.
    connect(cbPartitions, &QComboBox::currentTextChanged, this, &UserAddDialog::checkData);
    connect(cbCallControlGroup, &QComboBox::currentTextChanged, this, &UserAddDialog::checkData);
    connect(cbSMSControlGroups, &QComboBox::currentTextChanged, this, &UserAddDialog::checkData);
    for (ContentAwareLineEdit *edit :
         {leLogin, lePassword, lePasswordRepeat, leSMSPassword, leSMSPasswordRepeat, leUsername})
        connect(edit, &QLineEdit::textChanged, this, &UserAddDialog::checkData);
    // textEdited reports typing only. checkPhoneNumber itself replaces the text with the
    // normalised number, and with textChanged that would start checkData again from inside a
    // check.
    connect(lePhoneNumber, &QLineEdit::textEdited, this, &UserAddDialog::checkData);
    for (QCheckBox *box : {cbOperatorMessageRedirect, cbAllowExtraNotifications, cbCanTakeOff, cbCanTakeOn,
                           cbAllowRemoteControl, cbAdmin, cbKavrel3})
        connect(box, &QCheckBox::toggled, this, &UserAddDialog::checkData);
    checkData();
    activateWindow();
    setFocus();
}

// Creates the widgets for all three actions with the texts for adding; the constructor then
// changes the captions or hides the button for the others. The fields get neither validators nor
// signal connections here.
void UserAddDialog::buildForm()
{
    setWindowTitle(tr("Modify/add user"));
    resize(800, 400);
    auto *grid = new QGridLayout(this);
    lblCaption = new QLabel(tr("New user details:"), this);
    lblCaption->setObjectName(QStringLiteral("lblCaption"));
    QFont captionFont = lblCaption->font();
    captionFont.setPointSize(11);
    lblCaption->setFont(captionFont);
    grid->addWidget(lblCaption, 0, 0, 1, 2);

    gbCommonSettings = new QGroupBox(tr("Common settings"), this);
    gbCommonSettings->setObjectName(QStringLiteral("gbCommonSettings"));
    gbCommonSettings->setMinimumWidth(320);
    auto *common = new QFormLayout(gbCommonSettings);
    cbAdmin = checkBox(gbCommonSettings, "cbAdmin", tr("Admin"), QStringLiteral("checkAdmin"));
    cbKavrel3 = checkBox(gbCommonSettings, "cbKavrel3", tr("Kavrel3"), QStringLiteral("checkKavrel3"));
    leUsername = lineEdit(gbCommonSettings, "leUsername", QStringLiteral("lineUserName"));
    leLogin = lineEdit(gbCommonSettings, "leLogin", QStringLiteral("lineUserLogin"));
    lePassword = lineEdit(gbCommonSettings, "lePassword", QStringLiteral("lineUserPassword"));
    lePasswordRepeat = lineEdit(gbCommonSettings, "lePasswordRepeat", QStringLiteral("lineUserPasswordRepeat"));
    lePhoneNumber = lineEdit(gbCommonSettings, "lePhoneNumber", QStringLiteral("lineUserPhone"));
    lePassword->setEchoMode(QLineEdit::Password);
    lePasswordRepeat->setEchoMode(QLineEdit::Password);
    cbOperatorMessageRedirect = checkBox(gbCommonSettings, "cbOperatorMessageRedirect",
                                         tr("Redirect operator messages"),
                                         QStringLiteral("checkUserRedirectOperatorMessages"));
    cbAllowExtraNotifications = checkBox(gbCommonSettings, "cbAllowExtraNotifications",
                                         tr("Allow extra notifications"),
                                         QStringLiteral("checkUserAllowExtraNotifications"));
    common->addRow(cbAdmin);
    common->addRow(cbKavrel3);
    common->addRow(tr("User name"), leUsername);
    common->addRow(tr("Login"), leLogin);
    common->addRow(tr("Password"), lePassword);
    common->addRow(tr("Repeat"), lePasswordRepeat);
    common->addRow(tr("Phone number"), lePhoneNumber);
    common->addRow(cbOperatorMessageRedirect);
    common->addRow(cbAllowExtraNotifications);
    grid->addWidget(gbCommonSettings, 1, 0, 2, 1);

    gbSMSControl = new QGroupBox(tr("Control through SMS"), this);
    gbSMSControl->setObjectName(QStringLiteral("gbSMSControl"));
    gbSMSControl->setMinimumHeight(180);
    auto *sms = new QFormLayout(gbSMSControl);
    cbCanTakeOn = checkBox(gbSMSControl, "cbCanTakeOn", tr("Can take on"), QStringLiteral("checkCanTakeOn"));
    cbCanTakeOff = checkBox(gbSMSControl, "cbCanTakeOff", tr("Can take off"), QStringLiteral("checkCanTakeOff"));
    cbAllowRemoteControl = checkBox(gbSMSControl, "cbAllowRemoteControl", tr("Allow WEB control"),
                                    QStringLiteral("checkAllowWebControl"));
    cbPartitions = new QComboBox(gbSMSControl);
    cbPartitions->setObjectName(QStringLiteral("cbPartitions"));
    cbPartitions->setAccessibleName(QStringLiteral("comboPartitions"));
    cbPartitions->setMaxVisibleItems(20);
    leSMSPassword = lineEdit(gbSMSControl, "leSMSPassword", QStringLiteral("lineUserPasswordSMS"));
    leSMSPasswordRepeat = lineEdit(gbSMSControl, "leSMSPasswordRepeat", QStringLiteral("lineUserPasswordRepeate"));
    // The length limit comes from the same constant that checkSMSPassword and
    // checkSMSPasswordRepeat measure against, so the fields can't hold more digits than the checks
    // expect.
    for (QLineEdit *edit : {static_cast<QLineEdit *>(leSMSPassword), static_cast<QLineEdit *>(leSMSPasswordRepeat)}) {
        edit->setEchoMode(QLineEdit::Password);
        edit->setMaxLength(UserSettings::smsPasswordDigits);
    }
    sms->addRow(cbCanTakeOn);
    sms->addRow(cbCanTakeOff);
    sms->addRow(cbAllowRemoteControl);
    sms->addRow(tr("Controlled partitions"), cbPartitions);
    sms->addRow(tr("SMS Password (5 digits)"), leSMSPassword);
    sms->addRow(tr("Repeat password"), leSMSPasswordRepeat);
    grid->addWidget(gbSMSControl, 1, 1);

    gbOutputs = new QGroupBox(tr("Outputs"), this);
    gbOutputs->setObjectName(QStringLiteral("gbOutputs"));
    auto *outputs = new QFormLayout(gbOutputs);
    cbSMSControlGroups = new QComboBox(gbOutputs);
    cbSMSControlGroups->setObjectName(QStringLiteral("cbSMSControlGroups"));
    cbSMSControlGroups->setAccessibleName(QStringLiteral("comboSmsWebGroups"));
    cbSMSControlGroups->setMinimumWidth(200);
    cbSMSControlGroups->setMaxVisibleItems(20);
    cbCallControlGroup = new QComboBox(gbOutputs);
    cbCallControlGroup->setObjectName(QStringLiteral("cbCallControlGroup"));
    cbCallControlGroup->setAccessibleName(QStringLiteral("comboCallGroups"));
    cbCallControlGroup->setMaxVisibleItems(20);
    outputs->addRow(tr("SMS and WEB control groups"), cbSMSControlGroups);
    outputs->addRow(tr("Call Control group"), cbCallControlGroup);
    grid->addWidget(gbOutputs, 2, 1);

    lblWarning = new QLabel(tr("Ready"), this);
    lblWarning->setObjectName(QStringLiteral("lblWarning"));
    lblWarning->setMinimumHeight(20);
    grid->addWidget(lblWarning, 3, 0);

    auto *buttons = new QHBoxLayout();
    pbOk = new QPushButton(resourceIcon(QStringLiteral(":/images/Add.svg")), tr("Add"), this);
    pbOk->setObjectName(QStringLiteral("pbOk"));
    pbOk->setAccessibleName(QStringLiteral("pbAdd"));
    pbOk->setMinimumSize(200, 30);
    pbOk->setDefault(true);
    pbCancel = new QPushButton(tr("Cancel"), this);
    pbCancel->setObjectName(QStringLiteral("pbCancel"));
    pbCancel->setAccessibleName(QStringLiteral("pbCancel"));
    pbCancel->setMinimumSize(200, 30);
    buttons->addWidget(pbOk);
    buttons->addWidget(pbCancel);
    grid->addLayout(buttons, 4, 0, 1, 2);

    // setTabOrder links two widgets at a time, so the array is walked in neighbouring pairs. A new
    // input widget needs a place in it, and pbCancel has to stay last for the jump back to the
    // start of the form.
    QWidget *order[] = {cbAdmin,      cbKavrel3,          leUsername,        leLogin,
                        lePassword,   lePasswordRepeat,   lePhoneNumber,     cbOperatorMessageRedirect,
                        cbAllowExtraNotifications, cbCanTakeOn, cbCanTakeOff, cbAllowRemoteControl,
                        cbPartitions, leSMSPassword,      leSMSPasswordRepeat, cbSMSControlGroups,
                        cbCallControlGroup, pbOk,         pbCancel};
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
}

// Refuses an empty name and one that another user already has, comparing with case. The name the
// user already has skips the search. It also keeps the name within the byte limit by changing the
// field itself.
bool UserAddDialog::checkName(const QString &text)
{
    if (text.isEmpty()) {
        leUsername->setWarning(tr("The Username field must not be empty"));
        return false;
    }
    // The room is counted in bytes but setMaxLength in characters, so the limit is set from the
    // current length once space runs out. With 47 Cyrillic letters the text has 94 bytes and room
    // 1, and the field takes one more character. A 48th Cyrillic letter makes 96 bytes and room 0,
    // so it is cut off again.
    int room = nameRoom(text);
    if (room == 0) {
        QString cut = text;
        cut.chop(1);
        leUsername->setText(cut);
        room = 1;
    }
    if (room == 1)
        leUsername->setMaxLength(leUsername->text().size() + 1);
    const UserModel *users = pCoordinator ? pCoordinator->userModel() : nullptr;
    if (users && m_user->name() != text) {
        for (const UserSettings *u : users->users()) {
            if (u != m_user && u->name() == text) {
                leUsername->setWarning(tr("The entered name is already taken."));
                return false;
            }
        }
    }
    leUsername->setWarning(QString());
    return true;
}

// An empty login is fine unless the administrator box is ticked. Otherwise it must differ from the
// logins of the other users, ignoring case, and have 4 to 63 characters. The search comes before
// the length test, so a short login that is taken is reported as taken.
bool UserAddDialog::checkLogin(const QString &text)
{
    if (text.isEmpty()) {
        if (cbAdmin->isChecked()) {
            leLogin->setWarning(tr("For a user with administrator rights, the login field is required."));
            return false;
        }
        leLogin->setWarning(QString());
        return true;
    }
    const UserModel *users = pCoordinator ? pCoordinator->userModel() : nullptr;
    for (const UserSettings *u : users ? users->users() : QList<UserSettings *>()) {
        if (u != m_user && u->login().compare(text, Qt::CaseInsensitive) == 0) {
            leLogin->setWarning(tr("Login must be unique."));
            return false;
        }
    }
    if (text.size() < 4) {
        leLogin->setWarning(tr("Login must be longer than 4 symbols."));
        return false;
    }
    leLogin->setWarning(QString());
    return text.size() < 64;
}

// A password is required as soon as the user is an administrator or has a login. The untouched
// placeholder passes at once and does not mark the password as changed, which is how the stored
// one survives saving.
bool UserAddDialog::checkPassword(const QString &text)
{
    if (text.isEmpty()) {
        if (cbAdmin->isChecked() || !leLogin->text().isEmpty()) {
            lePassword->setWarning(tr("You must enter a password."));
            return false;
        }
        lePassword->setWarning(QString());
        return true;
    }
    if (text == m_template_pass)
        return true;
    if (m_user->isHasPassword()) {
        if (!m_prevPassSet) {
            // The placeholder stands for the stored password: an edit of it
            // starts a new one.
            m_prevPassSet = true;
            m_prev_pass = m_template_pass;
        }
        // Deleting the last character of the untouched placeholder, eight asterisks becoming
        // seven, means that the user wants a new password. The remaining asterisks would be a
        // meaningless start for it, so both fields are emptied. m_prev_pass makes sure this
        // happens only directly after the placeholder, not when seven asterisks are reached by
        // typing.
        if (text == m_template_pass.left(m_template_pass.size() - 1) && m_prev_pass == m_template_pass) {
            lePassword->clear();
            lePasswordRepeat->clear();
            m_prev_pass.clear();
            lePassword->setWarning(tr("You must enter a password."));
            return false;
        }
        m_prev_pass = text;
    }
    // Tells onOkClicked to store the text of the field. It is set even for a password that is
    // still too short, as the return value is what keeps such a one from being saved.
    m_is_change_pass = true;
    if (text.size() < 4) {
        lePassword->setWarning(tr("Password must be longer than 4 symbols."));
        return false;
    }
    // The repeat field's verdict depends on this text, so it is judged again whenever the password
    // changes.
    lePasswordRepeat->check();
    lePassword->setWarning(QString());
    return text.size() < 64;
}

// Empty is accepted only when the password is empty too and the user is no administrator. For a
// short text the message depends on the first field: "abc" against "abc" is reported as too short,
// "abc" against "abcd" as a mismatch.
bool UserAddDialog::checkPasswordRepeat(const QString &text)
{
    if (text.isEmpty()) {
        if (!cbAdmin->isChecked() && lePassword->text().isEmpty()) {
            lePasswordRepeat->setWarning(QString());
            return true;
        }
        lePasswordRepeat->setWarning(tr("Repeat password."));
        return false;
    }
    const bool equal = text == lePassword->text();
    if (text.size() < 4) {
        lePasswordRepeat->setWarning(equal ? tr("Password must be longer than 4 symbols.") : tr("Password mismatch."));
        return false;
    }
    if (!equal) {
        lePasswordRepeat->setWarning(tr("Password mismatch."));
        return false;
    }
    lePasswordRepeat->setWarning(QString());
    return true;
}

// The placeholder and an empty field pass without marking the password as changed; anything else
// marks it. With a stored password, going from 00000 to 0000 empties both fields, and a following
// single digit is then judged as a new password that is too short.
bool UserAddDialog::checkSMSPassword(const QString &text)
{
    if (text == m_sms_template_pass || text.isEmpty()) {
        leSMSPassword->setWarning(QString());
        return true;
    }
    m_is_change_sms_pass = true;
    // Only a user with a stored SMS password has its new one judged here: one
    // digit taken from the placeholder clears both fields; for a user without
    // one the repeat field says what is missing.
    QString judged;
    if (m_user->hasSMSPassword()) {
        if (prevLine == m_sms_template_pass && text.size() == UserSettings::smsPasswordDigits - 1) {
            leSMSPassword->clear();
            leSMSPasswordRepeat->clear();
        } else {
            judged = text;
        }
    }
    prevLine = text;
    if (!judged.isEmpty() && judged.size() < UserSettings::smsPasswordDigits) {
        leSMSPassword->setWarning(tr("SMS password must be longer than 5 symbols."));
        return false;
    }
    leSMSPasswordRepeat->check();
    // A non-empty SMS password makes the phone number required, so the phone field's warning has
    // to follow this one.
    lePhoneNumber->check();
    leSMSPassword->setWarning(QString());
    bool ok = true;
    if (!judged.isEmpty())
        judged.toULongLong(&ok);
    return ok;
}

// Two empty fields count as equal and pass. A text that is too short is reported as a mismatch
// unless it equals the first field, in which case the length is the real problem.
bool UserAddDialog::checkSMSPasswordRepeat(const QString &text)
{
    if (text.isEmpty() && leSMSPassword->isEnabled() && !leSMSPassword->text().isEmpty()) {
        leSMSPasswordRepeat->setWarning(tr("Repeat password."));
        return false;
    }
    const bool equal = text == leSMSPassword->text();
    if (!text.isEmpty() && text.size() < UserSettings::smsPasswordDigits) {
        leSMSPasswordRepeat->setWarning(equal ? tr("SMS password must be longer than 5 symbols.")
                                              : tr("Password mismatch."));
        return false;
    }
    if (!equal) {
        leSMSPasswordRepeat->setWarning(tr("Password mismatch."));
        return false;
    }
    leSMSPasswordRepeat->setWarning(QString());
    return true;
}

// An empty number is allowed unless another setting needs one; the first such setting in this
// order supplies the warning. A number that is present must not be in phoneNumbersList and must
// match the pattern after normalising.
bool UserAddDialog::checkPhoneNumber(const QString &text)
{
    if (text.isEmpty()) {
        QString warning;
        if (cbAdmin->isChecked())
            warning = tr("For a user with administrator rights, the phone number field is required.");
        else if (cbOperatorMessageRedirect->isChecked() || cbAllowExtraNotifications->isChecked())
            warning = tr("The phone number field is required for the selected settings.");
        else if (cbKavrel3->isChecked())
            warning = tr("The phone number field is required for the Kavrel3.");
        else if (!leSMSPassword->text().isEmpty())
            warning = tr("The phone number field is required for control through SMS.");
        lePhoneNumber->setWarning(warning);
        return warning.isEmpty();
    }
    if (phoneNumbersList.contains(text)) {
        lePhoneNumber->setWarning(tr("This phone number is already in use by another user.\nEnter another."));
        return false;
    }
    const QString normalised = CoordinatorCore::getPhoneNumber(text);
    if (!regex(phonePattern(), 15).match(normalised).hasMatch()) {
        lePhoneNumber->setWarning(tr("Invalid phone number."));
        return false;
    }
    if (normalised != text) {
        // setText moves the cursor to the end, so the position is saved first. If normalising made
        // the number longer, the cursor goes to its end; otherwise it returns to where the user
        // was typing.
        const int cursor = lePhoneNumber->cursorPosition();
        lePhoneNumber->setText(normalised);
        lePhoneNumber->setCursorPosition(normalised.size() > text.size() ? normalised.size() : cursor);
    }
    lePhoneNumber->setWarning(QString());
    return true;
}

// Compares the check boxes and combo boxes with the user; the text fields are left to hasChange. A
// new option has to be added here, or changing it alone would not enable saving for an existing
// user.
bool UserAddDialog::sameOptionsAsUser() const
{
    return admin() == m_user->isAdmin() && kavrel3Mode() == m_user->isKavrel3()
           && canTakeOff() == m_user->canTakeOff() && canTakeOn() == m_user->canTakeOn()
           && allowRemoteControl() == m_user->allowRemoteControl()
           && operatorMessRedirect() == m_user->operatorMessageRedirect()
           && allowExtraNotifications() == m_user->extraNotificationsAllowed()
           && controlledPartitions() == m_user->controlledPartitions()
           && callControlGroup() == m_user->callControlGroup() && smsControlGroups() == m_user->smsControlGroups();
}

bool UserAddDialog::hasChange() const
{
    for (const ContentAwareLineEdit *edit : {leSMSPassword, leSMSPasswordRepeat, leUsername, leLogin, lePassword,
                                             lePasswordRepeat, lePhoneNumber}) {
        if (edit->hasChange())
            return true;
    }
    return !sameOptionsAsUser();
}

// Judges the whole form after each change and decides whether it can be saved. An existing user
// must also differ from its record, with the one exception described below. While viewing, the
// button stays disabled whatever the checks say.
void UserAddDialog::checkData()
{
    const bool viewing = userpages::isViewingMode() || m_action == USER_VIEW;
    // The password fields follow the login before they are judged: a login
    // typed just now makes its password required at once.
    setPasswordFieldsEnable(!leLogin->text().isEmpty());
    bool valid = true;
    // check() stands before "&& valid" on purpose: the other way round, the first failure would
    // skip the remaining checks and leave their warnings outdated.
    for (ContentAwareLineEdit *edit : {leSMSPassword, leSMSPasswordRepeat})
        valid = edit->check() && valid;
    for (ContentAwareLineEdit *edit : {leUsername, lePhoneNumber, leLogin, lePassword, lePasswordRepeat}) {
        // Disabled password fields, those of a user without a login, are left out and can't block
        // saving.
        if (edit->isEnabled())
            valid = edit->check() && valid;
    }
    updateWarningLine();
    if (m_action == USER_MODIFY && !hasChange() && lePhoneNumber->text() == m_user->phone()) {
        // Nothing differs from the user, except that the placeholder of a
        // stored SMS password may have been typed again after an edit: that
        // is a new password, 00000, and may be saved on its own.
        pbOk->setEnabled(leSMSPassword->text().toULongLong() == 0 && m_user->hasSMSPassword()
                         && m_is_change_sms_pass && !viewing);
    } else {
        pbOk->setEnabled(valid && !viewing);
    }
}

// Shows one message at a time, that of the focused field. If the focus is on a widget of another
// type the line is emptied, and if the window has no focus widget the line is left as it was.
void UserAddDialog::updateWarningLine()
{
    QWidget *focus = focusWidget();
    if (!focus)
        return;
    const auto *edit = qobject_cast<ContentAwareLineEdit *>(focus);
    const QString warning = edit ? edit->getWarning() : QString();
    lblWarning->setText(warning);
    restyle(lblWarning, warning.isEmpty() ? QStringLiteral("color: black") : QStringLiteral("color: red"));
}

// A password can't stay without a login, so disabling also empties the fields. Once the signals
// are connected, clearing a field runs checkData, which calls this method again; the nested call
// finds that field already empty and moves on to the other one.
void UserAddDialog::setPasswordFieldsEnable(bool enable)
{
    if (!enable) {
        if (!lePassword->text().isEmpty())
            lePassword->clear();
        if (!lePasswordRepeat->text().isEmpty())
            lePasswordRepeat->clear();
    }
    lePassword->setEnabled(enable);
    lePasswordRepeat->setEnabled(enable);
}

// Refuses only 1 to 3 characters. An empty text passes, because whether a field may be empty is
// decided elsewhere.
bool UserAddDialog::checkString(const QString &text, const QString &what)
{
    if (text.size() >= 1 && text.size() <= 3) {
        MessageBoxU::makeWarning(tr("The %1 cannot be less than 4 characters.").arg(what), tr("Warning"));
        return false;
    }
    return true;
}

// Tests everything first and writes afterwards: each early return leaves the user unchanged and
// the window open for correction. The tests report through message boxes, in addition to the
// warnings of the field checks.
void UserAddDialog::onOkClicked()
{
    if (m_action == USER_VIEW || userpages::isViewingMode() || !pbOk->isEnabled())
        return;
    if (!checkString(leLogin->text(), tr("username")) || !checkString(lePassword->text(), tr("password"))
        || !checkString(leSMSPassword->text(), tr("SMS password")))
        return;
    if (lePhoneNumber->text().isEmpty()) {
        // Collects a line for each setting that needs a phone number, so that the user sees them
        // all in one message, whereas checkPhoneNumber names just the first.
        QStringList lines;
        if (cbKavrel3->isChecked())
            lines << tr("Kavrel mode can't be enabled.");
        if (cbOperatorMessageRedirect->isChecked())
            lines << tr("Redirect operator messages can't be enabled.");
        if (cbAllowExtraNotifications->isChecked())
            lines << tr("Allow extra notifications can't be enabled.");
        if (!leSMSPassword->text().isEmpty())
            lines << tr("SMS password can't be apply.");
        if (!lines.isEmpty()) {
            lines << tr("\nYou must enter a phone number.");
            MessageBoxU::makeWarning(lines.join(QLatin1Char('\n')), lblCaption->text());
            return;
        }
    }
    if (m_is_change_sms_pass && (m_user->canTakeOn() || m_user->canTakeOff()) && !m_user->hasSMSPassword()
        && leSMSPassword->text().isEmpty()) {
        MessageBoxU::makeWarning(tr("To apply the parameters, you must enter an SMS password."), lblCaption->text());
        return;
    }
    if (cbAdmin->isChecked()) {
        if (leLogin->text().isEmpty()) {
            MessageBoxU::makeWarning(tr("Administrator must have a login."), lblCaption->text());
            return;
        }
        if (lePhoneNumber->text().isEmpty()) {
            MessageBoxU::makeWarning(tr("Administrator must have a phone number."), lblCaption->text());
            return;
        }
    }
    // Set before close(), as closeEvent would otherwise report the saved dialog as cancelled.
    m_accepted = true;
    m_user->setAdmin(admin());
    m_user->setKavrel3(kavrel3Mode());
    m_user->setLogin(leLogin->text().toLower());
    if (!leUsername->text().isEmpty())
        m_user->setName(leUsername->text());
    // Without this test an untouched field would store the asterisks of the placeholder as the
    // user's password.
    if (m_is_change_pass)
        m_user->setPassword(lePassword->text());
    m_user->setPhone(lePhoneNumber->text());
    // There are three cases: an edited password is stored, a field emptied without any other edit
    // removes the stored password, and the untouched placeholder writes nothing, so the stored one
    // remains.
    if (m_is_change_sms_pass)
        m_user->setSmsPassword(leSMSPassword->text());
    else if (leSMSPassword->text().isEmpty())
        m_user->setSmsPassword(QString());
    m_user->setCanTakeOff(canTakeOff());
    m_user->setCanTakeOn(canTakeOn());
    m_user->setAllowRemoteControl(allowRemoteControl());
    m_user->setControlledPartitions(controlledPartitions());
    m_user->setOperatorMessRedirect(operatorMessRedirect());
    m_user->setAllowExtraNotifications(allowExtraNotifications());
    m_user->setCallControlGroup(callControlGroup());
    m_user->setSmsControlGroups(smsControlGroups());
    m_user->setSettingsVersion(1);
    m_prev_pass.clear();
    // Emitted after the last setter, so a receiver already finds the new values in the user, and
    // before close(), which leads to the deletion of the window.
    emit accepted();
    close();
}

void UserAddDialog::onCancelClicked()
{
    close();
}

// Both the Cancel button and the window's own close button end here, so this is the one place that
// reports cancelled. The event is always accepted; unsaved changes are dropped without a question.
void UserAddDialog::closeEvent(QCloseEvent *event)
{
    if (!m_accepted)
        emit cancelled();
    m_prev_pass.clear();
    event->accept();
}

// Return saves from wherever the focus is, if the key reaches the window and the button is visible
// and enabled. Returning true ends the handling of the key. The Enter key of the number pad has a
// key code of its own and is not matched.
bool UserAddDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Return
        && pbOk->isVisible() && pbOk->isEnabled()) {
        onOkClicked();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// Lists the ticked groups by their visible numbers: a mask of 5 has bits 0 and 2 set and gives "1,
// 3".
void UserAddDialog::updateSmsControlGroupsText()
{
    QStringList numbers;
    const uint16_t groups = smsControlGroups();
    for (int i = 0; i < UserSettings::outputGroupCount; ++i) {
        if (groups & (1u << i))
            numbers << QString::number(i + 1);
    }
    // Must come before the text is set, because dropping the current index empties the line edit
    // and would wipe out "Off".
    if (numbers.isEmpty())
        cbSMSControlGroups->setCurrentIndex(-1);
    if (cbSMSControlGroups->lineEdit())
        cbSMSControlGroups->lineEdit()->setText(numbers.isEmpty() ? tr("Off") : numbers.join(QStringLiteral(", ")));
}

void UserAddDialog::setUsername(const QString &name) { leUsername->setText(name); }
// Login fields hold lower case only, and setText is not stopped by the validator, so the
// conversion is done here.
void UserAddDialog::setLogin(const QString &login) { leLogin->setText(login.toLower()); }
// Fills both fields, as the repeat check would otherwise report a mismatch for a password nobody
// has touched.
void UserAddDialog::setPassword(const QString &password)
{
    lePassword->setText(password);
    lePasswordRepeat->setText(password);
}
void UserAddDialog::setPhone(const QString &phone) { lePhoneNumber->setText(phone); }
void UserAddDialog::setSmsPassword(const QString &password)
{
    leSMSPassword->setText(password);
    leSMSPasswordRepeat->setText(password);
}
bool UserAddDialog::admin() const { return cbAdmin->isChecked(); }
void UserAddDialog::setAdmin(bool on) { cbAdmin->setChecked(on); }
bool UserAddDialog::kavrel3Mode() const { return cbKavrel3->isChecked(); }
void UserAddDialog::setKavrel3Mode(bool on) { cbKavrel3->setChecked(on); }
bool UserAddDialog::operatorMessRedirect() const { return cbOperatorMessageRedirect->isChecked(); }
void UserAddDialog::setOperatorMessRedirect(bool on) { cbOperatorMessageRedirect->setChecked(on); }
bool UserAddDialog::canTakeOn() const { return cbCanTakeOn->isChecked(); }
void UserAddDialog::setCanTakeOn(bool on) { cbCanTakeOn->setChecked(on); }
bool UserAddDialog::canTakeOff() const { return cbCanTakeOff->isChecked(); }
void UserAddDialog::setCanTakeOff(bool on) { cbCanTakeOff->setChecked(on); }
bool UserAddDialog::allowRemoteControl() const { return cbAllowRemoteControl->isChecked(); }
void UserAddDialog::setAllowRemoteControl(bool on) { cbAllowRemoteControl->setChecked(on); }
bool UserAddDialog::allowExtraNotifications() const { return cbAllowExtraNotifications->isChecked(); }
void UserAddDialog::setAllowExtraNotifications(bool on) { cbAllowExtraNotifications->setChecked(on); }

// Index 3 is group 2, since "Off" takes index 0. "Off" and a missing selection both fall below
// zero and give 255, the value for no group.
int UserAddDialog::callControlGroup() const
{
    const int group = cbCallControlGroup->currentIndex() - 1;
    return group >= 0 && group < UserSettings::outputGroupCount ? group : 255;
}

// Any number outside the group range, 255 included, selects "Off", so no group survives a round
// trip through the combo box as 255.
void UserAddDialog::setCallControlGroup(int group)
{
    cbCallControlGroup->setCurrentIndex(group >= 0 && group < UserSettings::outputGroupCount ? group + 1 : 0);
}

// Builds the mask from the ticks, row i giving bit i. If the combo box has a model of another
// type, the result is 0. The 16-bit result has room for sixteen groups at most, which a larger
// outputGroupCount would exceed.
uint16_t UserAddDialog::smsControlGroups() const
{
    const auto *model = qobject_cast<QStandardItemModel *>(cbSMSControlGroups->model());
    uint16_t groups = 0;
    for (int i = 0; model && i < model->rowCount() && i < UserSettings::outputGroupCount; ++i) {
        if (model->item(i)->checkState() == Qt::Checked)
            groups |= uint16_t(1u << i);
    }
    return groups;
}

// Sets or clears each row's tick from its bit, so ticks left from before don't remain. Each tick
// that changes emits itemChanged and with it runs checkData, while the summary text is rebuilt
// once after the loop.
void UserAddDialog::setSmsControlGroups(uint16_t groups)
{
    auto *model = qobject_cast<QStandardItemModel *>(cbSMSControlGroups->model());
    for (int i = 0; model && i < model->rowCount() && i < UserSettings::outputGroupCount; ++i)
        model->item(i)->setCheckState(groups & (1u << i) ? Qt::Checked : Qt::Unchecked);
    updateSmsControlGroupsText();
}

// The list counts partitions from bit 0, the user's mask from bit 1. Items 0 and 2 ticked give 5
// from the list and 10 for the user; bit 0 of the result is always clear.
uint32_t UserAddDialog::controlledPartitions() const
{
    return userpages::partitionItems(cbPartitions) << 1;
}

// The reverse shift of controlledPartitions: a mask of 10 ticks items 0 and 2. Both shifts have to
// change together, or sameOptionsAsUser would see a difference in an untouched form.
void UserAddDialog::setControlledPartitions(uint32_t mask)
{
    userpages::setPartitionItems(cbPartitions, mask >> 1);
}
