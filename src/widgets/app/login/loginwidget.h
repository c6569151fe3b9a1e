#pragma once

#include "credentials.h"
#include "linkrecords.h"

#include <QMessageBox>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

class HIDInterface;
class Protocol;
class QDialog;

namespace Ui {
class LoginWidget;
}

// The dialog in which the user logs in to the connected panel with one of
// its user accounts. It sends the login itself, reacts to the panel's answer
// (Protocol::loginStatus), asks the panel to send a forgotten password to the
// user's phone, and remembers the login name and, in the desktop's credential
// store, the password for the next start. On success it hides itself and
// emits loginSuccess(); permissions() keeps the granted rights afterwards.
//
// The coordinator creates one dialog (no parent) and shows it for every
// login. What it supplies:
// - the constructor's protocol (requests and loginStatus), HID interface
//   (switched to the active state before each request; may be null) and
//   Credentials (the remembered and factory-default passwords). None is
//   owned; the protocol and the interface may go first.
// - setBoxRegistrar(): the registrar of the boxes the dialog runs (the
//   coordinator's addMessageBox, which closes them when the link drops).
// - showing(): emitted first thing whenever the dialog is shown; the
//   coordinator connects it to hideFactoryReset.
// - aboutToLogin(): emitted first thing at every login attempt, before the
//   interface and the protocol are touched; the coordinator connects it
//   directly to leaving viewing mode (toViewingMode with 0).
// - updatePosition() with the main window before showing; loginSuccess to
//   its successful-login handler; its disconnected signal to hide().
//
// Passwords: the login name and "rememberpassword" are application settings
// (organisation Varnholt, application Morvane); the password goes only to the
// credential store. Where no store answers, nothing is remembered and the
// dialog tells the user so once. No password is written to the log or the
// debug output.
class LoginWidget : public QWidget
{
    Q_OBJECT
public:
    using BoxRegistrar = std::function<void(QDialog *)>;

    LoginWidget(Protocol *protocol, HIDInterface *hid, const Credentials &credentials,
                QWidget *parent = nullptr);
    ~LoginWidget() override;

    userAccessType_t permissions() const { return m_permissions; }

    // Centres the dialog on the widget's geometry.
    void updatePosition(QWidget *widget);

    // Without a registrar the boxes are run unregistered.
    void setBoxRegistrar(BoxRegistrar registrar) { m_registerBox = std::move(registrar); }

signals:
    // The login succeeded with at least read rights.
    void loginSuccess(unsigned char user);
    // The user closed the dialog (window control or Escape).
    void closeDialog();
    void showing();
    void aboutToLogin();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private slots:
    void onLogin();
    void onForgot();
    void onLoginResult(LoginStatus_t status, unsigned char user, userAccessType_t access);

private:
    void fillRemembered();
    void rememberLogin();
    // Tells the user once that the credential store is not available.
    void noteStoreUnavailable();
    void runBox(QMessageBox::Icon icon, const QString &title, const QString &text);

    userAccessType_t m_permissions = USER_ACCESS_NO;
    Ui::LoginWidget *ui;

    QPointer<Protocol> m_protocol;
    QPointer<HIDInterface> m_hid;
    Credentials m_credentials;
    BoxRegistrar m_registerBox;
};
