#pragma once

#include <QWidget>

class ContentAwareLineEdit;
class QLabel;
class QPlainTextEdit;
class QPushButton;

// The window in which the user writes a test SMS: a phone number (an
// optional "+" and 3 to 15 digits, normalised while typed) and a message of
// at most 512 bytes of UTF-8. A number with more digits than the request
// carries (Protocol::testSmsNumberBytes) is refused with a message, never
// cut. "Send" is enabled only while both are valid; the last message is
// remembered in the application settings.
class SendSMSDialog : public QWidget
{
    Q_OBJECT
public:
    static constexpr int maxMessageBytes = 512;
    static constexpr int maxDigits = 15;

    explicit SendSMSDialog(QWidget *parent = nullptr);

    // The check of the phone number input: normalises the text (a leading
    // "8" becomes "+7", other numbers get a "+") and puts it back; false with
    // the warning "Invalid phone number." when it is no phone number, and
    // false with the warning of the error line when it has more digits than
    // the request carries.
    bool checkPhoneNumber(const QString &text);

public slots:
    void onSend();

signals:
    // The number's digits (no "+") and the message.
    void send(const QString &number, const QString &message);

private:
    void onMessageChanged();
    void updateSendButton();
    // The error line: a number too long for the request, or a message cut.
    void updateErrorLine();
    bool numberValid() const;
    // The number as the request carries it: its digits (no "+").
    static QString sentNumber(const QString &normalized);
    static bool fitsRequest(const QString &normalized);
    static QString numberTooLongText();

    ContentAwareLineEdit *lePhoneNumber;
    QPlainTextEdit *pteMessage;
    QLabel *lblError;
    QPushButton *pbSend;
    QPushButton *pbClose;
    // The last message edit had to be cut to fit.
    bool m_messageCut = false;
};
