/*
 * Lets the user enter a phone number and a message and emits both through the send signal; it does
 * not talk to the panel itself. Each edit of either field ends in updateSendButton, which checks
 * both and refreshes the error line. A number exists in two forms: the normalized one, shown and
 * stored, and the one sent, which is stripped of its plus sign and must fit the request. The last
 * message and number are kept in the application settings, and the message is restored when the
 * window opens.
 */
#include "sendsmsdialog.h"

#include "contentawarelineedit.h"
#include "coordinatorcore.h"
#include "protocol.h"
#include "recordfields.h"

#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QSettings>
#include <QSignalBlocker>
#include <QTextCursor>

namespace {

// Accepts an optional plus and then 3 to maxDigits digits, so "+123" passes and "12" does not. The
// expression is built once and shared by the field's validator and the checks below.
const QRegularExpression &phoneRule()
{
    static const QRegularExpression rule(QStringLiteral("^[+]?[0-9]{3,%1}$").arg(SendSMSDialog::maxDigits));
    return rule;
}

QSettings appSettings()
{
    // QSettings can be neither copied nor moved; returning it by value works because C++17 builds
    // it directly in the caller.
    return QSettings(QStringLiteral("Varnholt"), QStringLiteral("Morvane"));
}

} // namespace

SendSMSDialog::SendSMSDialog(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("SendSMSDialog"));
    setWindowTitle(tr("Form"));
    setWindowFlag(Qt::Window, true);
    setWindowModality(Qt::ApplicationModal);
    resize(400, 200);

    lePhoneNumber = new ContentAwareLineEdit(this);
    lePhoneNumber->setObjectName(QStringLiteral("lePhoneNumber"));
    pteMessage = new QPlainTextEdit(this);
    pteMessage->setObjectName(QStringLiteral("pteMessage"));
    lblError = new QLabel(this);
    lblError->setObjectName(QStringLiteral("lblError"));
    pbSend = new QPushButton(tr("Send"), this);
    pbSend->setObjectName(QStringLiteral("pbSend"));
    pbClose = new QPushButton(tr("Close"), this);
    pbClose->setObjectName(QStringLiteral("pbClose"));
    auto *grid = new QGridLayout(this);
    grid->addWidget(new QLabel(tr("Phone number:"), this), 0, 0);
    grid->addWidget(lePhoneNumber, 0, 1, 1, 2);
    grid->addWidget(new QLabel(tr("Message:"), this), 1, 0);
    grid->addWidget(pteMessage, 1, 1, 1, 2);
    grid->addWidget(lblError, 2, 1, 1, 2);
    grid->addWidget(pbSend, 3, 1);
    grid->addWidget(pbClose, 3, 2);

    pbSend->setEnabled(false);
    connect(pbClose, &QPushButton::clicked, this, &QWidget::close);
    connect(pbSend, &QPushButton::clicked, this, &SendSMSDialog::onSend);
    // The stored message is set before textChanged is connected. The onMessageChanged call at the
    // end of the constructor then applies the length limit to it and sets the button and the error
    // line.
    pteMessage->setPlainText(appSettings().value(QStringLiteral("lastTestSMSMessage")).toString());
    connect(pteMessage, &QPlainTextEdit::textChanged, this, &SendSMSDialog::onMessageChanged);
    connect(lePhoneNumber, &QLineEdit::textChanged, this, &SendSMSDialog::updateSendButton);
    lePhoneNumber->setValidator(new QRegularExpressionValidator(phoneRule(), lePhoneNumber));
    lePhoneNumber->setCheckFunction([this](const QString &text) { return checkPhoneNumber(text); });
    onMessageChanged();
}

// Check function of the number field: normalizes the text, writes the result back and sets or
// clears the field's warning. The form is checked before the length, so a malformed number is
// reported as invalid and is not rewritten.
bool SendSMSDialog::checkPhoneNumber(const QString &text)
{
    const QString number = CoordinatorCore::getPhoneNumber(text);
    if (!phoneRule().match(number).hasMatch()) {
        lePhoneNumber->setWarning(tr("Invalid phone number."));
        return false;
    }
    if (number != lePhoneNumber->text()) {
        // setText moves the cursor to the end, so its place is saved first. It is restored unless
        // normalizing made the number longer, in which case the cursor goes to the end.
        const int cursor = lePhoneNumber->cursorPosition();
        const bool longer = number.size() > lePhoneNumber->text().size();
        lePhoneNumber->setText(number);
        lePhoneNumber->setCursorPosition(longer ? number.size() : cursor);
    }
    if (!fitsRequest(number)) {
        lePhoneNumber->setWarning(numberTooLongText());
        return false;
    }
    lePhoneNumber->setWarning(QString());
    return true;
}

// Makes the same two checks as checkPhoneNumber but changes nothing in the field, so it can run on
// every keystroke.
bool SendSMSDialog::numberValid() const
{
    const QString number = CoordinatorCore::getPhoneNumber(lePhoneNumber->text());
    return phoneRule().match(number).hasMatch() && fitsRequest(number);
}

// Removes everything except Latin letters and digits, which turns "+12345" into "12345".
QString SendSMSDialog::sentNumber(const QString &normalized)
{
    static const QRegularExpression notDigit(QStringLiteral("[^a-zA-Z\\d]"));
    QString number = normalized;
    number.remove(notDigit);
    return number;
}

// Measures the form that is sent, in bytes, so a leading plus does not count against the limit.
bool SendSMSDialog::fitsRequest(const QString &normalized)
{
    return sentNumber(normalized).toUtf8().size() <= Protocol::testSmsNumberBytes;
}

QString SendSMSDialog::numberTooLongText()
{
    return tr("The panel sends at most %1 digits of a phone number.").arg(Protocol::testSmsNumberBytes);
}

void SendSMSDialog::onMessageChanged()
{
    const QString text = pteMessage->toPlainText();
    const QByteArray utf8 = text.toUtf8();
    // Stays set after the cut, because the shortened text is put in with signals blocked; the
    // user's next edit decides it anew and so clears the message.
    m_messageCut = utf8.size() > maxMessageBytes;
    if (m_messageCut) {
        // Cut once to what fits, at a character boundary; the edit does
        // not hear its own change.
        const std::size_t fits = records::utf8FittingLength(utf8, maxMessageBytes);
        {
            const QSignalBlocker blocker(pteMessage);
            pteMessage->setPlainText(QString::fromUtf8(utf8.left(int(fits))));
            pteMessage->moveCursor(QTextCursor::End);
        }
    }
    updateSendButton();
}

void SendSMSDialog::updateSendButton()
{
    // Both fields at once: a valid number and a message.
    pbSend->setEnabled(numberValid() && !pteMessage->toPlainText().isEmpty());
    updateErrorLine();
}

void SendSMSDialog::updateErrorLine()
{
    const QString number = CoordinatorCore::getPhoneNumber(lePhoneNumber->text());
    QString text;
    // A number that is too long takes precedence over a cut message, as it is the one that blocks
    // sending. A malformed number is not mentioned here; the field's own warning covers it.
    if (phoneRule().match(number).hasMatch() && !fitsRequest(number))
        text = numberTooLongText();
    else if (m_messageCut)
        text = tr("Maximum message length reached");
    if (text.isEmpty()) {
        lblError->clear();
        return;
    }
    lblError->setStyleSheet(QStringLiteral("color: red"));
    lblError->setText(text);
}

// Checks both fields again instead of relying on the button's state. The number is emitted without
// its plus but stored with it, and the window stays open for another message.
void SendSMSDialog::onSend()
{
    if (!numberValid() || pteMessage->toPlainText().isEmpty())
        return;
    const QString shown = CoordinatorCore::getPhoneNumber(lePhoneNumber->text());
    const QString number = sentNumber(shown);
    const QString message = pteMessage->toPlainText();
    emit send(number, message);
    QSettings settings = appSettings();
    settings.setValue(QStringLiteral("lastTestSMSMessage"), message);
    settings.setValue(QStringLiteral("lastTestSMSNumber"), shown);
}
