/*
 * Takes a login from the form fields to the granted rights. Each show refills the fields from the
 * settings and the credential store; onLogin() only sends the request, and the answer arrives
 * later in onLoginResult(). Only an answer with at least read rights stores the login, hides the
 * dialog and reports success. Message boxes go through runBox(), whose nested event loop lets
 * other events in, so code after it must not count on unchanged state.
 */
#include "loginwidget.h"
#include "ui_loginwidget.h"

#include "hidinterface.h"
#include "patterns.h"
#include "pictures.h"
#include "protocol.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QRegularExpressionValidator>
#include <QSettings>

static QSettings applicationSettings()
{
    // QSettings cannot be copied; returning it by value relies on the guaranteed copy elision of
    // C++17.
    return QSettings(QStringLiteral("Varnholt"), QStringLiteral("Morvane"));
}

LoginWidget::LoginWidget(Protocol *protocol, HIDInterface *hid, const Credentials &credentials,
                         QWidget *parent)
    : QWidget(parent), ui(new Ui::LoginWidget), m_protocol(protocol), m_hid(hid),
      m_credentials(credentials)
{
    initPictures();
    ui->setupUi(this);
    setWindowModality(Qt::ApplicationModal);
    setEnabled(true);

    ui->leLogin->setValidator(new QRegularExpressionValidator(regExpLogin63bytes_without_upper_case, this));
    ui->lePassword->setValidator(new QRegularExpressionValidator(regExpPassword63bytes, this));

    // textChanged reports changes only, so the state for the text already in the field is set once
    // by hand.
    ui->pbForgotPassword->setEnabled(!ui->leLogin->text().isEmpty());
    connect(ui->leLogin, &QLineEdit::textChanged, this,
            [this](const QString &text) { ui->pbForgotPassword->setEnabled(!text.isEmpty()); });
    connect(ui->cbRememberPassword, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            noteStoreUnavailable();
    });
    if (protocol)
        connect(protocol, &Protocol::loginStatus, this, &LoginWidget::onLoginResult, Qt::UniqueConnection);
    connect(ui->pbForgotPassword, &QPushButton::clicked, this, &LoginWidget::onForgot, Qt::UniqueConnection);
    connect(ui->pbLogin, &QPushButton::clicked, this, &LoginWidget::onLogin, Qt::UniqueConnection);
    connect(ui->leLogin, &QLineEdit::returnPressed, this, &LoginWidget::onLogin, Qt::UniqueConnection);
    connect(ui->lePassword, &QLineEdit::returnPressed, this, &LoginWidget::onLogin, Qt::UniqueConnection);
}

LoginWidget::~LoginWidget()
{
    delete ui;
}

void LoginWidget::updatePosition(QWidget *widget)
{
    if (!widget)
        return;
    // Centre on centre: an area at x 100 with width 800 and a dialog 300 wide give 100 + 400 - 150
    // = 350.
    const QRect area = widget->geometry();
    move(area.x() + area.width() / 2 - width() / 2, area.y() + area.height() / 2 - height() / 2);
}

void LoginWidget::showEvent(QShowEvent *event)
{
    // Sent before the fields are filled, so that receivers finish their work while the dialog
    // still has its old content.
    emit showing();
    activateWindow();
    fillRemembered();
    QWidget::showEvent(event);
}

void LoginWidget::fillRemembered()
{
    const bool remember = applicationSettings().value(Credentials::RememberPasswordKey, false).toBool();
    {
        // Setting the box here is not the user turning it on: the store's
        // notice waits for the fields below.
        const QSignalBlocker blocker(ui->cbRememberPassword);
        ui->cbRememberPassword->setChecked(remember);
    }
    if (!remember) {
        ui->leLogin->clear();
        ui->lePassword->clear();
        return;
    }
    const QString login = Credentials::lastLogin();
    ui->leLogin->setText(login);
    ui->lePassword->setText(m_credentials.passwordToOffer(login));
    ui->pbLogin->setFocus();
    // Told after the dialog is on the screen, not from inside its show.
    QMetaObject::invokeMethod(
        this, [this] {
            if (isVisible())
                noteStoreUnavailable();
        },
        Qt::QueuedConnection);
}

void LoginWidget::closeEvent(QCloseEvent *event)
{
    // Reached through close(), which Escape uses too. The hide() after a successful login does not
    // come here, so closeDialog is not sent then.
    emit closeDialog();
    QWidget::closeEvent(event);
}

void LoginWidget::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    event->accept();
}

void LoginWidget::onLogin()
{
    // Receivers connected directly have finished before the request goes out, so they can still
    // change the state that the login starts from.
    emit aboutToLogin();
    if (m_hid)
        m_hid->toListening();
    if (m_protocol)
        m_protocol->login(ui->leLogin->text(), ui->lePassword->text());
}

void LoginWidget::onForgot()
{
    if (m_hid)
        m_hid->toListening();
    if (m_protocol)
        m_protocol->forgotPassword(ui->leLogin->text());
    runBox(QMessageBox::Information, tr("Password reminder"),
           tr("If there is a GSM network, the password will be sent to your phone number"));
}

void LoginWidget::onLoginResult(LoginStatus_t status, unsigned char user, userAccessType_t access)
{
    // A placeholder shows only in an empty field, so the password is cleared first to make the
    // message visible.
    if (status != LOGIN_OK) {
        ui->lePassword->clear();
        ui->lePassword->setPlaceholderText(tr("Wrong password"));
        return;
    }
    // The login itself was accepted, but without read rights it is of no use here: the dialog
    // stays open with its fields kept, and nothing is remembered.
    if (access != USER_ACCESS_READ && access != USER_ACCESS_READ_WRITE) {
        runBox(QMessageBox::Warning, tr("Access denied"),
               tr("Access denied. Please ensure that device case is open."));
        return;
    }
    // Reads the two fields, so it has to run before the dialog is shown again and refilled. The
    // rights are stored before loginSuccess, whose receivers may ask permissions().
    rememberLogin();
    ui->lePassword->setPlaceholderText(QString());
    m_permissions = access;
    hide();
    emit loginSuccess(user);
}

void LoginWidget::rememberLogin()
{
    const bool remember = ui->cbRememberPassword->isChecked();
    const QString login = ui->leLogin->text();
    {
        // Written only when they change: writing rewrites the whole file.
        QSettings settings = applicationSettings();
        // A missing key counts as a change as well, so an unticked box is written as false the
        // first time instead of being left out.
        if (!settings.contains(Credentials::RememberPasswordKey)
            || settings.value(Credentials::RememberPasswordKey).toBool() != remember)
            settings.setValue(Credentials::RememberPasswordKey, remember);
        if (remember
            && (!settings.contains(Credentials::LastLoginKey)
                || settings.value(Credentials::LastLoginKey).toString() != login))
            settings.setValue(Credentials::LastLoginKey, login);
        else if (!remember && settings.contains(Credentials::LastLoginKey))
            settings.remove(Credentials::LastLoginKey);
    }
    // With the box unticked, a password stored for this login earlier is removed too, not just
    // left unused.
    if (remember) {
        m_credentials.rememberPassword(login, ui->lePassword->text());
        noteStoreUnavailable();
    } else {
        m_credentials.forgetPassword(login);
    }
}

void LoginWidget::noteStoreUnavailable()
{
    // takeUnavailableNotice() decides whether there is still something to tell; without a store
    // there is no box at all.
    CredentialStore *store = m_credentials.store();
    if (!store || !store->takeUnavailableNotice())
        return;
    runBox(QMessageBox::Warning, tr("Remember login and password"),
           tr("No password store of the desktop is available, so the password is not remembered. "
              "The login name is remembered."));
}

void LoginWidget::runBox(QMessageBox::Icon icon, const QString &title, const QString &text)
{
    // Held through a guard: the nested event loop may destroy the dialog, and
    // the box with it, before exec() returns.
    QPointer<QMessageBox> box = new QMessageBox(icon, title, text, QMessageBox::Ok, this,
                                                Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    box->setTextFormat(Qt::PlainText);
    // Registered before exec(), because only a box that is still open can be closed from outside.
    if (m_registerBox)
        m_registerBox(box);
    box->exec();
    delete box; // null when it went with the dialog
}
