#pragma once

#include <QWidget>

class ContentAwareLineEdit;
class QLabel;
class QPlainTextEdit;
class QPushButton;

// The window in which the user writes a test SMS: a phone number (an
// optional "+" and 3 to 15 digits, normalised while typed) and a message of
// at most 512 bytes of UTF-8. "Send" is enabled only while both are valid;
// the last message is remembered in the application settings.
class SendSMSDialog : public QWidget
{
    Q_OBJECT
public:
    static constexpr int maxMessageBytes = 512;
    static constexpr int maxDigits = 15;

    explicit SendSMSDialog(QWidget *parent = nullptr);

    // The check of the phone number input: normalises the text (a leading
    // "8" becomes "+7", other numbers get a "+") and puts it back; false with
    // the warning "Invalid phone number." when it is no phone number.
    bool checkPhoneNumber(const QString &text);

public slots:
    void onSend();

signals:
    // The number's digits (no "+") and the message.
    void send(const QString &number, const QString &message);

private:
    void onMessageChanged();
    void updateSendButton();
    bool numberValid() const;

    ContentAwareLineEdit *lePhoneNumber;
    QPlainTextEdit *pteMessage;
    QLabel *lblError;
    QPushButton *pbSend;
    QPushButton *pbClose;
};
