/*
 * Builds a settings page for GSM and two SIM cards and moves its values between the inputs and a
 * bound GSMSettings object. settingsUpdated fills the inputs, checkChanges compares them with the
 * object, and saveSettings checks them and writes them back. What can be clicked depends on write
 * access, viewing mode and the GSM and reserve checkboxes, so connected, onEnableToggled and
 * updateSaveButton work it out again whenever one of these changes. PIN protection runs beside the
 * Save button: togglePinCode sends a request, and the status handlers then set the button texts
 * and states. The page is disabled from construction until connected runs.
 */
#include "gsmsettingswidget.h"

#include "coordinatorcore.h"
#include "gsmsettings.h"
#include "settingspagelayout.h"
#include "hinttables.h"
#include "logger.h"
#include "messageboxu.h"
#include "pagesizing.h"
#include "restyle.h"
#include "protocol.h"
#include "resourceicon.h"
#include "simcontrol.h"
#include "simpindialog.h"

#include <QCheckBox>
#include <QDebug>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// QRegularExpressionValidator matches the whole text by itself, so the pattern carries no anchors.
// A plain match() would need them, which is why pinValid has its own pattern.
const QRegularExpression gsmPincodeRegExp(QStringLiteral("[0-9]{4,8}"));
const QRegularExpression gsmUsernameRegExp(QStringLiteral("^[0-9a-zA-Z]{0,%1}$").arg(50));
// The limit counts characters, not bytes, and № takes three bytes in UTF-8, so a text this pattern
// accepts can still be refused in saveSettings. The percent sign in the class survives arg()
// because no digit follows it.
const QRegularExpression gsmPasswordRegExp(
    QStringLiteral("^[a-zA-Z0-9№_~!@#\\$%\\^&\\*\\-\\+=\\|\\(\\)\\{\\}\\[\\]:;<>\\,\\.\\?]{0,%1}$").arg(50));
// Takes a code of two to four digits closed by a star and a hash, as in *100*#, or followed by
// further groups of up to twelve digits and a hash, as in *100*1#.
const QRegularExpression gsmUssdRegExp(QStringLiteral(
    "^[#*]{1,2}[0-9]{2,4}([*]{1,2}#$)|[#*]{1,2}[0-9]{2,4}(([#*]{1,2}[0-9]{1,12}){1,}#$)"));

// Longest texts the record stores, in UTF-8 bytes.
constexpr int kSimTextBytes = 50;
// Serves as a character limit in the input and as a byte limit in saveSettings; the two agree for
// the ASCII characters of a USSD code.
constexpr int kUssdBytes = 31;

const QString kGoodApnStyle = QStringLiteral("QLineEdit { background-color: #ffffff; border: 1px solid green; }");
const QString kBadApnStyle = QStringLiteral("QLineEdit { background-color: #ffcccc; border: 1px solid red; }");

void setTextIfChanged(QLineEdit *edit, const QString &text)
{
    // setText moves the cursor to the end and drops the selection and the undo history, so an
    // equal text is left alone when the settings arrive again.
    if (edit->text() != text)
        edit->setText(text);
}

} // namespace

// ---------------------------------------------------------------------------

QValidator::State SimAPNValidator::validate(QString &text, int &) const
{
    // A card without an APN is valid, so an empty input does not block saving.
    if (text.isEmpty())
        return Acceptable;
    // No two separators may stand next to each other. Invalid makes the line edit refuse the
    // keystroke, while a text set from code can still hold such a pair and is then marked as bad.
    for (const char *pair : {"..", "--", "-.", ".-"})
        if (text.contains(QLatin1String(pair)))
            return Invalid;
    if (text.startsWith(QLatin1Char('.')) || text.startsWith(QLatin1Char('-')))
        return Invalid;
    // A trailing separator is a step on the way to a longer name: "net." has to be allowed before
    // "net.a" can be typed. Intermediate lets it stand in the input, but Save waits for
    // Acceptable.
    if (text.endsWith(QLatin1Char('.')) || text.endsWith(QLatin1Char('-')))
        return Intermediate;
    // The characters allowed below are ASCII, so 50 characters are also 50 bytes and an accepted
    // APN passes the byte check in saveSettings.
    if (text.size() > 50)
        return Invalid;
    static const QRegularExpression allowed(QStringLiteral("^[a-zA-Z0-9.-]*$"));
    return allowed.match(text).hasMatch() ? Acceptable : Invalid;
}

// ---------------------------------------------------------------------------

GSMSettingsWidget::GSMSettingsWidget(QWidget *parent)
    : BaseSettingsWidget(parent)
{
    setObjectName(QStringLiteral("GSMSettingsWidget"));
    setWindowTitle(tr("Form"));
    setMouseTracking(true);
    // The order matters: setAccessibleNames walks the children by object name and the connections
    // below use the inputs, so the form has to exist first. The PIN dialog is made later and so
    // gets no accessible name there.
    buildForm();
    setAccessibleNames();

    // One dialog serves both cards; the status passed to setStatus carries the card number.
    simPinDialog = new SimPinDialog(this);
    connect(simPinDialog, &SimPinDialog::saveNewPinCode, this, &GSMSettingsWidget::saveNewPinCode);

    connect(pbReset, &QPushButton::clicked, this, &GSMSettingsWidget::settingsReset);
    connect(pbSave, &QPushButton::clicked, this, &GSMSettingsWidget::saveSettings);
    // stateChanged also fires when settingsUpdated sets the box from code, so the inputs follow
    // the stored settings as well as clicks.
    connect(cbEnableGSM, &QCheckBox::stateChanged, this, &GSMSettingsWidget::onEnableToggled);
    connect(cbEnableReserve, &QCheckBox::stateChanged, this, [this] {
        m_sim[1].group->setEnabled(cbEnableReserve->isChecked() && cbEnableGSM->isChecked() && mayWrite());
        updateSaveButton();
    });
    for (int n = 0; n < 2; ++n) {
        SimInputs &sim = m_sim[n];
        connect(sim.changePin, &QPushButton::clicked, this, [this, n] { changeSimPin(n); });
        // The lock state is read at the click, not when connecting, so the request fits the state
        // last reported.
        connect(sim.togglePin, &QPushButton::clicked, this, [this, n] {
            // Older panels report the protection with the module status,
            // newer ones with the card's status; the button asks for the
            // state its text offers.
            togglePinCode(n, !m_sim[n].pinLocked);
        });
        connect(sim.pin, &QLineEdit::textChanged, this, &GSMSettingsWidget::updateSaveButton);
        // validate takes its text by reference and may change it, so it works on a copy. The frame
        // turns green for Acceptable alone; an unfinished "net." shows red.
        connect(sim.apn, &QLineEdit::textChanged, this, [this, n](const QString &text) {
            QString t = text;
            int pos = 0;
            const bool good = m_sim[n].apn->validator()->validate(t, pos) == QValidator::Acceptable;
            restyle(m_sim[n].apn, good ? kGoodApnStyle : kBadApnStyle);
            updateSaveButton();
        });
    }
    // Marks an edit made in viewing mode, which is what opens Save there. The signals connected
    // below, clicked and textEdited, come from the user and not from setChecked or setText, so
    // filling the page does not count as an edit. The spin box reports when Enter is pressed or
    // the focus leaves it.
    const auto editedInViewing = [this] {
        if (pCoordinator && pCoordinator->isViewingMode()) {
            m_editedInViewing = true;
            updateSaveButton();
        }
    };
    for (QCheckBox *box : {cbEnableGSM, cbEnableGPRS, cbEnableReserve, cbRedirectUssd, cbTransmit})
        connect(box, &QCheckBox::clicked, this, editedInViewing);
    connect(sbBalanceNotificationThreshold, &QSpinBox::editingFinished, this, editedInViewing);
    for (const SimInputs &sim : m_sim)
        for (QLineEdit *edit : {sim.pin, sim.ussd, sim.apn, sim.username, sim.password})
            connect(edit, &QLineEdit::textEdited, this, editedInViewing);
    if (pCoordinator) {
        connect(pCoordinator, &CoordinatorCore::loginSuccessful, this, &GSMSettingsWidget::connected);
        connect(pCoordinator, &CoordinatorCore::disconnected, this, &GSMSettingsWidget::disconnected);
    }
    // Puts the page into its disabled starting state; connected lifts it.
    disconnected();
    setFocusWidget(cbEnableGSM);
}

GSMSettingsWidget::~GSMSettingsWidget() = default;

void GSMSettingsWidget::buildForm()
{
    auto *layout = new QVBoxLayout(this);

    gbMainSettings = new QWidget(this);
    gbMainSettings->setObjectName(QStringLiteral("gbMainSettings"));
    gbMainSettings->setMaximumWidth(450);
    auto *main = new QGridLayout(gbMainSettings);
    // Adds one row of title, box and hint. The box needs its object name, because
    // setAccessibleNames skips widgets without one.
    const auto addCheck = [&](int row, const QString &title, const char *name, const char *hintName,
                              const QString &hint) {
        auto *box = new QCheckBox(gbMainSettings);
        box->setObjectName(QLatin1String(name));
        main->addWidget(new QLabel(title, gbMainSettings), row, 0);
        main->addWidget(box, row, 1);
        main->addWidget(settingspage::hintLabel(gbMainSettings, QLatin1String(hintName), hint), row, 2);
        return box;
    };
    cbEnableGSM = addCheck(0, tr("Enable GSM"), "cbEnableGSM", "lblEnableGSMHint", s_GSMSettings_comment.EnableGSMHint);
    cbEnableGPRS =
        addCheck(1, tr("Enable GPRS"), "cbEnableGPRS", "lblEnableGPRSHint", s_GSMSettings_comment.EnableGprsHint);
    cbEnableReserve = addCheck(2, tr("Enable reserve SIM-card"), "cbEnableReserve", "lblEnableReserveHint",
                               s_GSMSettings_comment.EnableReserveHint);
    cbRedirectUssd = addCheck(3, tr("Redirect USSD"), "cbRedirectUssd", "lblRedirectUssdHint",
                              s_GSMSettings_comment.EnableUssdHint);
    cbTransmit = addCheck(4, tr("Enable Transmit"), "cbTransmit", "lblEnableTransmitHint",
                          s_GSMSettings_comment.EnableTransmitHint);
    sbBalanceNotificationThreshold = new QSpinBox(gbMainSettings);
    sbBalanceNotificationThreshold->setObjectName(QStringLiteral("sbBalanceNotificationThreshold"));
    // The range of a 16-bit signed number, so the cast to short in saveSettings loses nothing.
    sbBalanceNotificationThreshold->setRange(-32768, 32767);
    main->addWidget(new QLabel(tr("Balance notification threshold"), gbMainSettings), 5, 0);
    main->addWidget(sbBalanceNotificationThreshold, 5, 1);
    main->addWidget(settingspage::hintLabel(gbMainSettings, QStringLiteral("lblBalanceNotificationThresholdHint"),
                                        s_GSMSettings_comment.BalanceBelow),
                    5, 2);
    layout->addWidget(gbMainSettings);

    // The two SIM cards side by side, or one under the other where the page
    // is narrow.
    auto *sims = new ColumnsLayout;
    // Index 0 of m_sim is shown as SIM 1 and index 1 as SIM 2; the methods below count from 0, the
    // texts and object names from 1.
    sims->addWidget(buildSim(m_sim[0], 1));
    sims->addWidget(buildSim(m_sim[1], 2));
    layout->addLayout(sims);

    pbSave = new QPushButton(resourceIcon(QStringLiteral(":/images/save2D.svg")), tr("Save"), this);
    pbSave->setObjectName(QStringLiteral("pbSave"));
    pbReset = new QPushButton(resourceIcon(QStringLiteral(":/images/reset.svg")), tr("Reset to default"), this);
    pbReset->setObjectName(QStringLiteral("pbReset"));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(pbSave);
    buttons->addWidget(pbReset);
    buttons->addStretch();
    layout->addLayout(buttons);
    layout->addStretch();
}

// Fills `sim` with the inputs of one card. The widgets belong to their Qt parents, so the struct
// holds plain pointers that stay valid as long as the page does.
QGroupBox *GSMSettingsWidget::buildSim(SimInputs &sim, int number)
{
    const QString n = QString::number(number);
    // Puts the card number into an object name: for the second card "leSim%1PIN" becomes
    // "leSim2PIN".
    const auto name = [&n](const char *pattern) { return QString::fromLatin1(pattern).arg(n); };
    const auto hint = [&](QWidget *parent, const char *pattern, const QString &text) {
        return settingspage::hintLabel(parent, name(pattern), text);
    };
    sim.group = new QGroupBox(tr("SIM %1").arg(number), this);
    sim.group->setObjectName(name("gbSim%1"));
    auto *grid = new QGridLayout(sim.group);

    sim.pin = new QLineEdit(sim.group);
    sim.pin->setObjectName(name("leSim%1PIN"));
    sim.pin->setEchoMode(QLineEdit::Password);
    // Stops letters and a ninth digit while typing, but leaves "12" standing as unfinished;
    // pinValid keeps such a PIN from being saved.
    sim.pin->setValidator(new QRegularExpressionValidator(gsmPincodeRegExp, sim.pin));
    sim.togglePin = new QPushButton(tr("Disable PIN"), sim.group);
    sim.togglePin->setObjectName(name("pbSim%1TogglePIN"));
    sim.changePin = new QPushButton(tr("Change..."), sim.group);
    sim.changePin->setObjectName(name("pbSim%1ChangePIN"));
    grid->addWidget(new QLabel(tr("PIN"), sim.group), 0, 0);
    grid->addWidget(sim.pin, 0, 1);
    grid->addWidget(hint(sim.group, "lblSim%1PINHint", s_simcardConfig_comment.PINHint), 0, 2);
    grid->addWidget(sim.togglePin, 1, 1);
    grid->addWidget(hint(sim.group, "lblSim%1TogglePINHint", s_simcardConfig_comment.PINRequestHint), 1, 2);
    grid->addWidget(sim.changePin, 2, 1);
    grid->addWidget(hint(sim.group, "lblSim%1ChangePINHint", s_simcardConfig_comment.PINChangeHint), 2, 2);

    sim.ussd = new QLineEdit(sim.group);
    sim.ussd->setObjectName(name("leSim%1USSD"));
    // A starting limit: settingsUpdated raises it when the stored request is longer.
    sim.ussd->setMaxLength(kUssdBytes);
    sim.ussd->setValidator(new QRegularExpressionValidator(gsmUssdRegExp, sim.ussd));
    grid->addWidget(new QLabel(tr("USSD for balance check"), sim.group), 3, 0);
    grid->addWidget(sim.ussd, 3, 1);
    grid->addWidget(hint(sim.group, "lblSim%1USSDHint", s_simcardConfig_comment.USSDRequestHint), 3, 2);

    auto *advanced = new QGroupBox(tr("Advanced settings"), sim.group);
    // The name has to begin with "gb", or setAccessibleNames would not go into this box and its
    // inputs would stay unnamed.
    advanced->setObjectName(number == 1 ? QStringLiteral("gbAdvanced") : QStringLiteral("gbAdvanced2"));
    auto *adv = new QGridLayout(advanced);
    sim.apn = new QLineEdit(advanced);
    sim.apn->setObjectName(name("leSim%1APN"));
    sim.apn->setValidator(new SimAPNValidator(sim.apn));
    sim.username = new QLineEdit(advanced);
    sim.username->setObjectName(name("leSim%1Username"));
    sim.username->setValidator(new QRegularExpressionValidator(gsmUsernameRegExp, sim.username));
    sim.password = new QLineEdit(advanced);
    sim.password->setObjectName(name("leSim%1Password"));
    sim.password->setEchoMode(QLineEdit::Password);
    sim.password->setValidator(new QRegularExpressionValidator(gsmPasswordRegExp, sim.password));
    adv->addWidget(new QLabel(tr("APN"), advanced), 0, 0);
    adv->addWidget(sim.apn, 0, 1);
    adv->addWidget(hint(advanced, "lblSim%1APNHint", s_simcardConfig_comment.APNHint), 0, 2);
    adv->addWidget(new QLabel(tr("Username"), advanced), 1, 0);
    adv->addWidget(sim.username, 1, 1);
    adv->addWidget(hint(advanced, "lblSim%1UsernameHint", s_simcardConfig_comment.usernameHint), 1, 2);
    adv->addWidget(new QLabel(tr("Password"), advanced), 2, 0);
    adv->addWidget(sim.password, 2, 1);
    adv->addWidget(hint(advanced, "lblSim%1PasswordHint", s_simcardConfig_comment.passwordHint), 2, 2);
    grid->addWidget(advanced, 4, 0, 1, 3);
    return sim.group;
}

void GSMSettingsWidget::setAccessibleNames()
{
    // Direct children: "GSMsettingsBtn" and the name without its type
    // prefix; inside the "gb" children a prefix by the widget's kind.
    static const QList<QPair<QString, QString>> kinds = {
        {QStringLiteral("cb"), QStringLiteral("GSMsettings")},     {QStringLiteral("rb"), QStringLiteral("GSMsettingsRadio")},
        {QStringLiteral("pb"), QStringLiteral("GSMsettingsBtn")},  {QStringLiteral("sb"), QStringLiteral("GSMsettingsSpin")},
        {QStringLiteral("le"), QStringLiteral("GSMsettingsLine")}, {QStringLiteral("lb"), QStringLiteral("GSMsettings")},
    };
    // Gives an empty string for a prefix not in the list, such as "gb"; the nested boxes therefore
    // get no accessible name themselves, though their children do.
    const auto prefixOf = [](const QString &name) {
        for (const auto &kind : kinds)
            if (name.startsWith(kind.first))
                return kind.second;
        return QString();
    };
    const QList<QWidget *> children = findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget *child : children) {
        const QString name = child->objectName();
        if (name.isEmpty())
            continue;
        // Two characters are cut from the name: "pbSave" becomes "GSMsettingsBtnSave". Group boxes
        // take the same prefix here, so "gbSim1" becomes "GSMsettingsBtnSim1".
        child->setAccessibleName(QStringLiteral("GSMsettingsBtn") + name.mid(2));
        if (!name.startsWith(QLatin1String("gb")))
            continue;
        const QList<QWidget *> inner = child->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
        for (QWidget *w : inner) {
            const QString innerName = w->objectName();
            const QString prefix = prefixOf(innerName);
            // "leSim1PIN" becomes "GSMsettingsLineSim1PIN". Hint labels begin with "lbl" and lose
            // two characters as well, so their third letter stays: "lblSim1PINHint" becomes
            // "GSMsettingslSim1PINHint".
            if (!prefix.isEmpty())
                w->setAccessibleName(prefix + innerName.mid(2));
            if (!innerName.startsWith(QLatin1String("gb")))
                continue;
            // The third level holds the inputs and hints of the advanced settings; children of
            // other kinds are passed over.
            const QList<QWidget *> nested = w->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
            for (QWidget *x : nested) {
                const QString nestedName = x->objectName();
                if (nestedName.startsWith(QLatin1String("le")))
                    x->setAccessibleName(QStringLiteral("GSMsettingsLine") + nestedName.mid(2));
                else if (nestedName.startsWith(QLatin1String("lbl")))
                    x->setAccessibleName(QStringLiteral("GSMsettings") + nestedName.mid(2));
            }
        }
    }
}

bool GSMSettingsWidget::mayWrite()
{
    // Without a coordinator the answer is no, which leaves the page read-only.
    return pCoordinator && pCoordinator->writeAccess();
}

void GSMSettingsWidget::setSettings(GSMSettings *settings)
{
    if (logg)
        logg->debug(this, QStringLiteral("Settings binded"));
    // Cuts the old object off, so its later updates cannot fill the page. It also keeps the slots
    // from running twice when the same object is set again.
    if (m_gsmSettings)
        disconnect(m_gsmSettings, nullptr, this, nullptr);
    // Null is allowed and unbinds the page; the methods that use the object check for it. Binding
    // does not fill the inputs, they wait for the settingsUpdated signal.
    m_gsmSettings = settings;
    if (!settings)
        return;
    connect(settings, &GSMSettings::settingsUpdated, this, &GSMSettingsWidget::settingsUpdated);
    connect(settings, &GSMSettings::simPinStatusUpdated, this, &GSMSettingsWidget::simPinStatusUpdated);
    connect(settings, &GSMSettings::textsRefused, this, [](const QStringList &fields) {
        MessageBoxU::makeWarning(tr("These texts of the configuration file are too long for the panel and were "
                                    "not taken:\n%1")
                                     .arg(fields.join(QLatin1Char('\n'))),
                                 tr("Settings was changed"));
    });
}

GSMSettings *GSMSettingsWidget::settings() const
{
    return m_gsmSettings;
}

// --- Enabling ---------------------------------------------------------------

void GSMSettingsWidget::connected()
{
    setEnabled(true);
    const bool write = mayWrite();
    const bool viewing = pCoordinator && pCoordinator->isViewingMode();
    // Cleared before the calls below, as updateSaveButton reads it: a login into viewing mode
    // starts with Save off.
    m_editedInViewing = false;
    gbMainSettings->setEnabled(write);
    onEnableToggled();
    pbReset->setEnabled(write && !viewing);
    if (Protocol *protocol = pCoordinator ? pCoordinator->protocol() : nullptr) {
        // connected can run again after a later login; UniqueConnection keeps a protocol object
        // that is still the same from calling the slots twice.
        connect(protocol, &Protocol::gsmStatusOld, this, &GSMSettingsWidget::gsmStatusOldUpdated,
                Qt::UniqueConnection);
        connect(protocol, &Protocol::gsmStatus, this, &GSMSettingsWidget::gsmStatusUpdated, Qt::UniqueConnection);
        connect(protocol, &Protocol::updateGSMSimCard, this, &GSMSettingsWidget::simCardUpdated,
                Qt::UniqueConnection);
    }
    // The PIN buttons wait for the panel's status: they act on the card in use.
    for (SimInputs &sim : m_sim) {
        sim.togglePin->setEnabled(false);
        sim.changePin->setEnabled(false);
    }
    updateSaveButton();
}

void GSMSettingsWidget::disconnected()
{
    // Disabling the page disables everything in it, while each child keeps its own setting for the
    // next login.
    setEnabled(false);
    m_gsmStatusOld = GSMStatusOld_t{};
}

void GSMSettingsWidget::onEnableToggled()
{
    const bool on = cbEnableGSM->isChecked() && mayWrite();
    // The search goes through all levels, so titles and hints are greyed together with the inputs.
    // cbEnableGSM is left out, or switching GSM off would also disable the box that switches it on
    // again.
    const QList<QWidget *> inside = gbMainSettings->findChildren<QWidget *>();
    for (QWidget *w : inside)
        if (w != cbEnableGSM)
            w->setEnabled(on);
    m_sim[0].group->setEnabled(on);
    // The second card needs both boxes; the handler of cbEnableReserve applies the same rule, so a
    // change here belongs there too.
    m_sim[1].group->setEnabled(on && cbEnableReserve->isChecked());
    updateSaveButton();
}

bool GSMSettingsWidget::pinValid(const QString &pin)
{
    // No PIN, or 4 to 8 digits.
    static const QRegularExpression whole(QStringLiteral("^[0-9]{4,8}$"));
    // match() searches inside the text, so without the anchors "123456789" would pass on its first
    // eight digits.
    return pin.isEmpty() || whole.match(pin).hasMatch();
}

bool GSMSettingsWidget::simInputsValid(const SimInputs &sim) const
{
    // Asks for Acceptable and not merely a text the input lets stand, so "net." blocks saving.
    // Username, password and USSD are not judged here; saveSettings checks their length.
    QString apn = sim.apn->text();
    int pos = 0;
    return pinValid(sim.pin->text()) && sim.apn->validator()->validate(apn, pos) == QValidator::Acceptable;
}

// isEnabledTo(this) looks at the group without the state of the page above it, so a disabled page
// does not make a card count as unused.
bool GSMSettingsWidget::inputsValid() const
{
    // Only the cards in use are saved with meaning; a card whose group is
    // off does not hold the user back.
    for (const SimInputs &sim : m_sim)
        if (sim.group->isEnabledTo(this) && !simInputsValid(sim))
            return false;
    return true;
}

void GSMSettingsWidget::updateSaveButton()
{
    const bool viewing = pCoordinator && pCoordinator->isViewingMode();
    // With write access and valid inputs Save is open; in viewing mode it also needs an edit by
    // the user since the last fill, save or login.
    pbSave->setEnabled(mayWrite() && (!viewing || m_editedInViewing) && inputsValid());
}

// Without a bound object there is nothing to compare with, so invalid inputs alone block then.
bool GSMSettingsWidget::blockChanges()
{
    // Only the user's own edits hold the user on the page: invalid texts the
    // panel holds, left as they are, do not.
    return mayWrite() && !inputsValid() && (!m_gsmSettings || checkChanges());
}

// --- Filling and saving ------------------------------------------------------

void GSMSettingsWidget::settingsUpdated()
{
    if (!m_gsmSettings)
        return;
    GSMSettings *s = m_gsmSettings;
    // Each setChecked or setText that changes a value runs the connected handlers at once, while
    // later inputs still hold old values. The call at the end settles the state.
    cbEnableGSM->setChecked(s->enabled());
    cbEnableGPRS->setChecked(s->gprsEnabled());
    cbEnableReserve->setChecked(s->useReserveSim());
    cbRedirectUssd->setChecked(s->redirectUssd());
    setTextIfChanged(m_sim[0].apn, s->sim1Apn());
    setTextIfChanged(m_sim[0].password, s->sim1Password());
    setTextIfChanged(m_sim[0].pin, s->sim1Pin());
    setTextIfChanged(m_sim[0].username, s->sim1Username());
    // A stored request longer than the input takes is shown whole, not cut.
    m_sim[0].ussd->setMaxLength(std::max(kUssdBytes, int(s->sim1UssdBalanceRequest().size())));
    // The limit has to be set before the text, since setText cuts at the limit. A stored request
    // of 40 characters gives max(31, 40) = 40 and is shown whole; one of 10 gives 31.
    setTextIfChanged(m_sim[0].ussd, s->sim1UssdBalanceRequest());
    setTextIfChanged(m_sim[1].apn, s->sim2Apn());
    setTextIfChanged(m_sim[1].password, s->sim2Password());
    setTextIfChanged(m_sim[1].pin, s->sim2Pin());
    setTextIfChanged(m_sim[1].username, s->sim2Username());
    m_sim[1].ussd->setMaxLength(std::max(kUssdBytes, int(s->sim2UssdBalanceRequest().size())));
    setTextIfChanged(m_sim[1].ussd, s->sim2UssdBalanceRequest());
    cbTransmit->setChecked(s->enableTransmit());
    sbBalanceNotificationThreshold->setValue(s->balanceNotificationThreshold());
    // Needed even if no value changed: setChecked with the same value sends no signal, so the
    // buttons and groups are worked out by the direct call below, after the flag is cleared.
    m_editedInViewing = false;
    onEnableToggled();
}

void GSMSettingsWidget::saveSettings()
{
    // Checked again here, because the state of the button is not the only guard for a call to this
    // method.
    if (!m_gsmSettings || !mayWrite())
        return;
    if (!inputsValid())
        return;
    // Texts the record cannot hold are refused as a whole, with a message;
    // nothing is saved then.
    QStringList tooLong;
    // Both cards are checked, even one whose group is off, because both are written below. Lengths
    // are counted in UTF-8 bytes: 17 signs of № make 51 bytes, over the limit of 50, though they
    // are just 17 characters.
    for (int n = 0; n < 2; ++n) {
        const SimInputs &sim = m_sim[n];
        const auto check = [&](const QLineEdit *edit, int bytes, const QString &what) {
            if (edit->text().toUtf8().size() > bytes)
                tooLong << tr("SIM %1: %2").arg(n + 1).arg(what);
        };
        check(sim.apn, kSimTextBytes, tr("APN"));
        check(sim.username, kSimTextBytes, tr("Username"));
        check(sim.password, kSimTextBytes, tr("Password"));
        check(sim.ussd, kUssdBytes, tr("USSD for balance check"));
    }
    if (!tooLong.isEmpty()) {
        MessageBoxU::makeWarning(tr("The panel cannot store these texts; they are too long (the sign № takes "
                                    "three of the 50 places):\n%1")
                                     .arg(tooLong.join(QLatin1Char('\n'))),
                                 tr("Settings was changed"));
        return;
    }
    // From here on nothing is refused. The setters fill the object first and its saveSettings
    // comes last, so it sees the complete set of values.
    GSMSettings *s = m_gsmSettings;
    s->enable(cbEnableGSM->isChecked());
    s->enableGRPS(cbEnableGPRS->isChecked());
    s->setUseReserveSim(cbEnableReserve->isChecked());
    s->setRedirectUssd(cbRedirectUssd->isChecked());
    s->setSim1Apn(m_sim[0].apn->text());
    s->setSim1Password(m_sim[0].password->text());
    s->setSim1Pin(m_sim[0].pin->text());
    s->setSim1Username(m_sim[0].username->text());
    s->setSim1UssdBalanceRequest(m_sim[0].ussd->text());
    s->setSim2Apn(m_sim[1].apn->text());
    s->setSim2Password(m_sim[1].password->text());
    s->setSim2Pin(m_sim[1].pin->text());
    s->setSim2Username(m_sim[1].username->text());
    s->setSim2UssdBalanceRequest(m_sim[1].ussd->text());
    s->setEnableTransmit(cbTransmit->isChecked());
    s->setBalanceNotificationThreshold(short(sbBalanceNotificationThreshold->value()));
    s->saveSettings();
    // In viewing mode this closes Save again until the next edit.
    m_editedInViewing = false;
    updateSaveButton();
}

bool GSMSettingsWidget::checkChanges()
{
    if (!m_gsmSettings)
        return false;
    // The same values as in settingsUpdated and saveSettings. A new input has to be added in all
    // three places, or an edit of it would go unnoticed here.
    const GSMSettings *s = m_gsmSettings;
    return cbEnableGSM->isChecked() != s->enabled() || cbEnableGPRS->isChecked() != s->gprsEnabled()
           || cbEnableReserve->isChecked() != s->useReserveSim() || cbRedirectUssd->isChecked() != s->redirectUssd()
           || m_sim[0].apn->text() != s->sim1Apn() || m_sim[0].password->text() != s->sim1Password()
           || m_sim[0].pin->text() != s->sim1Pin() || m_sim[0].username->text() != s->sim1Username()
           || m_sim[0].ussd->text() != s->sim1UssdBalanceRequest() || m_sim[1].apn->text() != s->sim2Apn()
           || m_sim[1].password->text() != s->sim2Password() || m_sim[1].pin->text() != s->sim2Pin()
           || m_sim[1].username->text() != s->sim2Username()
           || m_sim[1].ussd->text() != s->sim2UssdBalanceRequest() || cbTransmit->isChecked() != s->enableTransmit()
           || sbBalanceNotificationThreshold->value() != s->balanceNotificationThreshold();
}

void GSMSettingsWidget::saveChangedSettings()
{
    // The button already combines write access, viewing mode and valid inputs, and it counts as
    // disabled while the page is, so its state decides whether to save. Otherwise the first wrong
    // PIN of a card in use is reported and nothing is written.
    if (pbSave->isEnabled()) {
        saveSettings();
        return;
    }
    for (const SimInputs &sim : m_sim) {
        if (sim.group->isEnabledTo(this) && !pinValid(sim.pin->text())) {
            MessageBoxU::makeWarning(tr("Unable to save PIN with invalid value"), tr("Settings was changed"));
            return;
        }
    }
}

void GSMSettingsWidget::cancelChangedSettings()
{
    // The bound object is not changed until saveSettings, so filling the page from it again undoes
    // the edits.
    settingsUpdated();
}

void GSMSettingsWidget::settingsReset()
{
    if (!m_gsmSettings)
        return;
    // The reset goes to the bound object; the inputs follow when it signals settingsUpdated.
    if (MessageBoxU::makeQuestion(tr("Are you sure you want to reset the settings?"), tr("Reset settings"),
                                  QMessageBox::Yes | QMessageBox::No)
        == QMessageBox::Yes)
        m_gsmSettings->resetSettings();
}

// --- PIN protection and PIN changes -----------------------------------------

void GSMSettingsWidget::showPinButtons(int activeSim, bool changeNeedsLock)
{
    // `changeNeedsLock` ties the change button to a known PIN lock. With activeSim 1,
    // changeNeedsLock true and SIM 2 unlocked, SIM 2 gets its toggle button but not its change
    // button, and both buttons of SIM 1 are off.
    const bool may = mayWrite() && !(pCoordinator && pCoordinator->isViewingMode());
    for (int n = 0; n < 2; ++n) {
        const bool active = n == activeSim;
        m_sim[n].togglePin->setEnabled(may && active);
        m_sim[n].changePin->setEnabled(may && active && (!changeNeedsLock || m_sim[n].pinLocked));
    }
}

void GSMSettingsWidget::setPinLocked(int sim, bool locked)
{
    // State and text change together: the text offers the opposite of the state, and a click asks
    // for exactly that.
    m_sim[sim].pinLocked = locked;
    m_sim[sim].togglePin->setText(locked ? tr("Disable PIN") : tr("Enable PIN"));
}

void GSMSettingsWidget::gsmStatusUpdated(const GSMStatus_t &status)
{
    // Any value other than GSM_SIM2 counts as the first card. This status brings no lock state, so
    // the change button does not depend on it.
    showPinButtons(status.currentMasterSimCard == GSM_SIM2 ? 1 : 0, false);
}

void GSMSettingsWidget::gsmStatusOldUpdated(const GSMStatusOld_t &status)
{
    m_gsmStatusOld = status;
    const int active = GSMStatusOld_t::currentMainSimCard::get(status.flags) ? 1 : 0;
    // Has to come before showPinButtons, which reads the lock state set here.
    setPinLocked(active, status.SimProtectState == CLCK_LOCK);
    showPinButtons(active, true);
}

// `card` counts from 0; other numbers are ignored, as they would reach past the two entries of
// m_sim. The enabled state of the buttons is left alone.
void GSMSettingsWidget::simCardUpdated(int card, const s_GSMSimCard &record)
{
    // Newer panels report each card's PIN protection with the card's status.
    if (card == 0 || card == 1)
        setPinLocked(card, record.SimProtectState == CLCK_LOCK);
}

void GSMSettingsWidget::togglePinCode(int sim, bool on)
{
    Protocol *protocol = pCoordinator ? pCoordinator->protocol() : nullptr;
    if (!protocol || !mayWrite())
        return;
    // Sends the request and changes nothing on the page; the text of the button turns when the
    // panel reports the new state.
    protocol->sendSimControl(
        simcontrol::make(on ? SIMCARD_PIN_PROTECT_ENABLE : SIMCARD_PIN_PROTECT_DISABLE, sim));
}

// Opens the dialog with a status made here instead of one received from the panel. It is shown
// whatever setStatus returns, unlike in simPinStatusUpdated.
void GSMSettingsWidget::changeSimPin(int sim)
{
    qDebug() << "changeSimPin s.event =" << int(EVENT_SIMCARD_MAX);
    // Zeroed, so the fields not set below hold no random values.
    s_SimcardStatus status{};
    status.event = EVENT_SIMCARD_MAX;
    status.NumberSIM = sim == 1 ? GSM_SIM2 : GSM_SIM1;
    simPinDialog->setStatus(status);
    simPinDialog->show();
}

void GSMSettingsWidget::simPinStatusUpdated(const s_SimcardStatus &status)
{
    if (logg)
        logg->warning(this, QStringLiteral("Sim control status received. Type: %1 Retries: %2")
                                .arg(int(status.event))
                                .arg(int(status.PINAttempts.PIN)));
    const int sim = status.NumberSIM == GSM_SIM2 ? 1 : 0;
    // The protection answers tell the card's state; other answers leave it.
    switch (status.event) {
    // A failed request leaves the card as it was: an error on disabling means the PIN is still on,
    // an error on enabling that it is still off.
    case EVENT_SIMCARD_PIN_PROTECT_ENABLE:
    case EVENT_SIMCARD_PIN_PROTECT_DISABLE_ERR:
        setPinLocked(sim, true);
        break;
    case EVENT_SIMCARD_PIN_PROTECT_DISABLE:
    case EVENT_SIMCARD_PIN_PROTECT_ENABLE_ERR:
        setPinLocked(sim, false);
        break;
    default:
        break;
    }
    for (SimInputs &s : m_sim)
        s.changePin->setEnabled(false);
    const bool may = mayWrite() && !(pCoordinator && pCoordinator->isViewingMode());
    // Both change buttons were just switched off; the one of the answering card comes back if
    // protection was switched on. After other answers they stay off until a GSM status calls
    // showPinButtons.
    m_sim[sim].changePin->setEnabled(may && status.event == EVENT_SIMCARD_PIN_PROTECT_ENABLE);
    // The dialog decides from the answer whether it has something to show.
    if (simPinDialog->setStatus(status))
        simPinDialog->show();
}

void GSMSettingsWidget::saveNewPinCode(int sim, const QString &pin)
{
    // The range check protects the index into m_sim below.
    if (!m_gsmSettings || !mayWrite() || sim < 0 || sim > 1)
        return;
    QLineEdit *edit = m_sim[sim].pin;
    const QString stored = sim == 0 ? m_gsmSettings->sim1Pin() : m_gsmSettings->sim2Pin();
    // Compared before storeConfirmedPin, which may replace the stored PIN; afterwards an untouched
    // input would look edited. With 1234 stored and shown, a new PIN 5678 goes into the input, but
    // a 9999 typed by the user stays.
    const bool inputUnchanged = edit->text() == stored;
    if (!m_gsmSettings->storeConfirmedPin(sim, pin))
        return;
    // An input the user had not touched follows the new PIN.
    if (inputUnchanged)
        edit->setText(pin);
}
