/*
 * Builds a four-page window for SIM codes and switches it from one panel event to the next.
 * setStatus picks the card and the page; the button on that page passes the typed codes to send,
 * which gives the protocol one command, keeps the PIN as pending and closes the window. The
 * pending PIN has to outlive that close, because a later setStatus decides whether it is handed
 * out through saveNewPinCode or forgotten. The typed codes do not outlive it: they are overwritten
 * on hide, on close and on destruction.
 */
#include "simpindialog.h"

#include "coordinatorcore.h"
#include "protocol.h"
#include "simcontrol.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHideEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// Digits only, at most 8; fewer than 4 are unfinished.
const QRegularExpression pincodeRegExp(QStringLiteral("[0-9]{4,8}"));
// Up to 10 digits: 0 to 9999999999.
const QRegularExpression pukRegExp(QStringLiteral("[0-9]{0,10}"));

// Makes a masked input whose validator refuses characters the rule can never match. Three digits
// still pass while typing, as an unfinished match of {4,8}, so the validator alone does not hold
// back a short code; the rules of the send buttons check the length.
QLineEdit *codeEdit(QWidget *parent, const char *name, const QRegularExpression &rule)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setEchoMode(QLineEdit::Password);
    edit->setValidator(new QRegularExpressionValidator(rule, edit));
    return edit;
}

// Returns -1 as soon as one character is not a digit, so a single ">= 4" test rejects bad and
// short input alike: "12a4" gives -1, "123" gives 3 and an empty edit gives 0.
int digitCount(const QLineEdit *edit)
{
    const QString text = edit->text();
    for (const QChar c : text)
        if (!c.isDigit())
            return -1;
    return text.size();
}

} // namespace

SimPinDialog::SimPinDialog(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("SimPinDialog"));
    setWindowTitle(tr("SIM-card PIN-code incorrect"));
    // CustomizeWindowHint turns off the default title bar buttons, so only the close button named
    // here is asked for.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint);
    setWindowModality(Qt::ApplicationModal);

    lblSimCard = new QLabel(tr("SIM num"), this);
    lblSimCard->setObjectName(QStringLiteral("lblSimCard"));
    stackedWidget = new QStackedWidget(this);
    stackedWidget->setObjectName(QStringLiteral("stackedWidget"));

    auto *pageSuccess = new QWidget(stackedWidget);
    pageSuccess->setObjectName(QStringLiteral("pageSuccess"));
    lblPinChangeSuccess = new QLabel(tr("Pin changed successfully"), pageSuccess);
    lblPinChangeSuccess->setObjectName(QStringLiteral("lblPinChangeSuccess"));
    pbOk = new QPushButton(tr("Ok"), pageSuccess);
    pbOk->setObjectName(QStringLiteral("pbOk"));
    auto *successLayout = new QVBoxLayout(pageSuccess);
    successLayout->addWidget(lblPinChangeSuccess);
    successLayout->addWidget(pbOk);

    auto *pageInputPIN = new QWidget(stackedWidget);
    pageInputPIN->setObjectName(QStringLiteral("pageInputPIN"));
    lblPinTriesLeft = new QLabel(pageInputPIN);
    lblPinTriesLeft->setObjectName(QStringLiteral("lblPinTriesLeft"));
    lePinCode = codeEdit(pageInputPIN, "lePinCode", pincodeRegExp);
    pbSendPin = new QPushButton(tr("Send"), pageInputPIN);
    pbSendPin->setObjectName(QStringLiteral("pbSendPin"));
    auto *pinLayout = new QGridLayout(pageInputPIN);
    pinLayout->addWidget(new QLabel(tr("SIM-card PIN-code is incorrect. Please enter new PIN-code"), pageInputPIN),
                         0, 0, 1, 2);
    pinLayout->addWidget(new QLabel(tr("Tries left:"), pageInputPIN), 1, 0);
    pinLayout->addWidget(lblPinTriesLeft, 1, 1);
    pinLayout->addWidget(new QLabel(tr("PIN-Code"), pageInputPIN), 2, 0);
    pinLayout->addWidget(lePinCode, 2, 1);
    pinLayout->addWidget(pbSendPin, 3, 1);

    auto *pageNewPIN = new QWidget(stackedWidget);
    pageNewPIN->setObjectName(QStringLiteral("pageNewPIN"));
    leNewPinCodeSet = codeEdit(pageNewPIN, "leNewPinCodeSet", pincodeRegExp);
    leNewPinCodeRepeat = codeEdit(pageNewPIN, "leNewPinCodeRepeat", pincodeRegExp);
    pbSetNewPin = new QPushButton(tr("Send"), pageNewPIN);
    pbSetNewPin->setObjectName(QStringLiteral("pbSetNewPin"));
    auto *newLayout = new QGridLayout(pageNewPIN);
    newLayout->addWidget(new QLabel(tr("Set new PIN-Code"), pageNewPIN), 0, 0, 1, 2);
    newLayout->addWidget(new QLabel(tr("New PIN-Code"), pageNewPIN), 1, 0);
    newLayout->addWidget(leNewPinCodeSet, 1, 1);
    newLayout->addWidget(new QLabel(tr("Repeat:"), pageNewPIN), 2, 0);
    newLayout->addWidget(leNewPinCodeRepeat, 2, 1);
    newLayout->addWidget(pbSetNewPin, 3, 1);

    auto *pagePUK = new QWidget(stackedWidget);
    pagePUK->setObjectName(QStringLiteral("pagePUK"));
    lblPukTriesLeft = new QLabel(pagePUK);
    lblPukTriesLeft->setObjectName(QStringLiteral("lblPukTriesLeft"));
    lePukCode = codeEdit(pagePUK, "lePukCode", pukRegExp);
    leNewPinCode = codeEdit(pagePUK, "leNewPinCode", pincodeRegExp);
    pbSendPuk = new QPushButton(tr("Send"), pagePUK);
    pbSendPuk->setObjectName(QStringLiteral("pbSendPuk"));
    auto *pukLayout = new QGridLayout(pagePUK);
    pukLayout->addWidget(new QLabel(tr("SIM-card is locked. Please enter PUK-code to unlock SIM-card"), pagePUK),
                         0, 0, 1, 2);
    pukLayout->addWidget(new QLabel(tr("Retries left:"), pagePUK), 1, 0);
    pukLayout->addWidget(lblPukTriesLeft, 1, 1);
    pukLayout->addWidget(new QLabel(tr("PUK-Code"), pagePUK), 2, 0);
    pukLayout->addWidget(lePukCode, 2, 1);
    pukLayout->addWidget(new QLabel(tr("New PIN-Code"), pagePUK), 3, 0);
    pukLayout->addWidget(leNewPinCode, 3, 1);
    pukLayout->addWidget(pbSendPuk, 4, 1);

    // The pages must be added in the order of the Page enum: setStatus selects them by its values,
    // and QStackedWidget numbers pages as they are added. A page inserted between two others
    // shifts the indexes after it.
    stackedWidget->addWidget(pageSuccess);
    stackedWidget->addWidget(pageInputPIN);
    stackedWidget->addWidget(pageNewPIN);
    stackedWidget->addWidget(pagePUK);
    stackedWidget->setCurrentIndex(PageSuccess);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblSimCard);
    layout->addWidget(stackedWidget);

    connect(pbSendPin, &QPushButton::clicked, this, &SimPinDialog::sendNewPinCode);
    connect(pbSendPuk, &QPushButton::clicked, this, &SimPinDialog::sendPukCode);
    connect(pbSetNewPin, &QPushButton::clicked, this, &SimPinDialog::sendChangePinCode);
    connect(pbOk, &QPushButton::clicked, this, &SimPinDialog::close);

    // The send buttons follow what the user types.
    const auto newPinRule = [this] {
        // "1234" entered twice enables the button; "1234" and "123" do not, and neither does "123"
        // entered twice.
        pbSetNewPin->setEnabled(leNewPinCodeSet->text().size() >= 4
                                && leNewPinCodeRepeat->text() == leNewPinCodeSet->text());
    };
    connect(leNewPinCodeSet, &QLineEdit::textEdited, this, newPinRule);
    connect(leNewPinCodeRepeat, &QLineEdit::textEdited, this, newPinRule);
    connect(lePinCode, &QLineEdit::textEdited, this, [this] {
        const int digits = digitCount(lePinCode);
        pbSendPin->setEnabled(digits >= 4 && digits <= 8);
    });
    // Both codes need at least 4 digits here; the upper limits, 10 for the PUK and 8 for the PIN,
    // are kept by the validators.
    const auto pukRule = [this] { pbSendPuk->setEnabled(digitCount(lePukCode) >= 4 && digitCount(leNewPinCode) >= 4); };
    connect(lePukCode, &QLineEdit::textEdited, this, pukRule);
    connect(leNewPinCode, &QLineEdit::textEdited, this, pukRule);

    pbSendPin->setEnabled(false);
    pbSendPuk->setEnabled(false);
    pbSetNewPin->setEnabled(false);
}

// The base destructors can no longer reach the closeEvent and hideEvent of this class, so the
// inputs are wiped here. A PIN still waiting for its answer goes with them.
SimPinDialog::~SimPinDialog()
{
    wipeInputs();
    forgetPendingPin();
}

bool SimPinDialog::setStatus(const s_SimcardStatus &status)
{
    // Set before the switch, since the cases compare m_pendingSim with it and send later addresses
    // its command to this card. Any value other than GSM_SIM2 counts as the first card: index 0,
    // shown as "SIM card 1".
    m_simNumber = status.NumberSIM == GSM_SIM2 ? 1 : 0;
    lblSimCard->setText(tr("SIM card %1").arg(m_simNumber + 1));

    switch (status.event) {
    case EVENT_SIMCARD_PIN_SUCCESS:
    case EVENT_SIMCARD_PUK_SUCCESS:
    case EVENT_SIMCARD_PIN_CHANGE_SUCCESS:
        // The PIN sent for this card is now the card's PIN.
        if (m_pendingSim == m_simNumber && !m_pendingPin.isEmpty())
            emit saveNewPinCode(m_pendingSim, m_pendingPin);
        // Must follow the signal, which passes m_pendingPin by reference: wiped earlier, the
        // receiver would not get the PIN.
        forgetPendingPin();
        lblPinChangeSuccess->setText(status.event == EVENT_SIMCARD_PIN_CHANGE_SUCCESS
                                         ? tr("PIN-code changed successfully!")
                                         : tr("PIN-code accepted!"));
        stackedWidget->setCurrentIndex(PageSuccess);
        return true;
    case EVENT_SIMCARD_PIN_ENTER_ERR:
        if (m_pendingSim == m_simNumber)
            forgetPendingPin();
        // With PIN attempts left the user may try again; at 0 the card wants its PUK. PIN = 2
        // shows the PIN page with "2", while PIN = 0 and PUK = 10 shows the PUK page with "10".
        if (status.PINAttempts.PIN > 0) {
            lblPinTriesLeft->setText(QString::number(status.PINAttempts.PIN));
            stackedWidget->setCurrentIndex(PageInputPIN);
        } else {
            lblPukTriesLeft->setText(QString::number(status.PINAttempts.PUK));
            stackedWidget->setCurrentIndex(PagePUK);
        }
        return true;
    case EVENT_SIMCARD_PUK_ENTER_ERR:
    case EVENT_SIMCARD_PUK_ENTER_REQUEST:
        if (m_pendingSim == m_simNumber)
            forgetPendingPin();
        lblPukTriesLeft->setText(QString::number(status.PINAttempts.PUK));
        stackedWidget->setCurrentIndex(PagePUK);
        return true;
    // This event carries no verdict on a code, so a pending PIN is left alone and no attempt count
    // is shown.
    case EVENT_SIMCARD_MAX:
        setWindowTitle(tr("Set new PIN-Code"));
        stackedWidget->setCurrentIndex(PageNewPIN);
        return true;
    case EVENT_SIMCARD_PIN_CHANGE_ERR:
    case EVENT_SIMCARD_WRITE_PIN_ERR:
        // The change did not happen: the record keeps its PIN.
        if (m_pendingSim == m_simNumber)
            forgetPendingPin();
        // False tells the caller not to show the window; the page selected before stays selected.
        return false;
    default:
        return false;
    }
}

void SimPinDialog::sendNewPinCode()
{
    send(SIMCARD_PIN_SEND, lePinCode->text(), QString());
}

// The new PIN goes in as the pin argument, so it becomes the pending PIN and is the one saved once
// the PUK is accepted.
void SimPinDialog::sendPukCode()
{
    send(SIMCARD_PUK_SEND, leNewPinCode->text(), lePukCode->text());
}

void SimPinDialog::sendChangePinCode()
{
    // The repeated entry only gates the button.
    send(SIMCARD_PIN_CHANGE, leNewPinCodeSet->text(), QString());
}

// Sends one command for the current card. The PIN is recorded as pending only when there is a
// protocol to send it through; the window closes in either case.
void SimPinDialog::send(e_SimcardControlCommand command, const QString &pin, const QString &puk)
{
    s_SimcardControl control = simcontrol::make(command, m_simNumber, pin, puk);
    if (Protocol *protocol = pCoordinator ? pCoordinator->protocol() : nullptr) {
        protocol->sendSimControl(control);
        // Wipes the PIN of an earlier unanswered command before the new one takes its place; there
        // is room for one pending PIN, whichever card it belongs to.
        forgetPendingPin();
        m_pendingPin = pin;
        m_pendingSim = m_simNumber;
    }
    // The local command was built from the PIN and PUK, so it is wiped before it goes out of
    // scope.
    simcontrol::wipe(control);
    close();
}

// Replaces each code with zeros of the same length and then empties the edit: "4821" becomes
// "0000", then "". Closing can run this twice, through closeEvent and hideEvent; the second run
// finds empty edits and changes nothing.
void SimPinDialog::wipeInputs()
{
    for (QLineEdit *edit : {lePinCode, leNewPinCodeSet, leNewPinCodeRepeat, lePukCode, leNewPinCode}) {
        // Overwrite the edit's text before it is emptied; the undo history
        // goes with it.
        edit->setText(QString(edit->text().size(), QLatin1Char('0')));
        edit->clear();
        edit->setModified(false);
    }
    // textEdited reports only the user's typing, not setText or clear, so the button rules do not
    // run here and the buttons must be disabled by hand.
    pbSendPin->setEnabled(false);
    pbSendPuk->setEnabled(false);
    pbSetNewPin->setEnabled(false);
}

// Resets the card along with the PIN. -1 matches neither card index, so a later answer finds
// nothing to save.
void SimPinDialog::forgetPendingPin()
{
    simcontrol::wipe(m_pendingPin);
    m_pendingSim = -1;
}

void SimPinDialog::closeEvent(QCloseEvent *event)
{
    wipeInputs();
    QDialog::closeEvent(event);
}

// Needed besides closeEvent: Escape rejects a dialog, which hides it without sending a close
// event.
void SimPinDialog::hideEvent(QHideEvent *event)
{
    wipeInputs();
    QDialog::hideEvent(event);
}
