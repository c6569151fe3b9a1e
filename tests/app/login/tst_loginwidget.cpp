/*
 * Exercises the login dialog against a scripted panel, an in-memory password store and temporary
 * settings. A showing fills the fields from the settings and the store, a login opens the link and
 * sends the fields, and the panel's scripted answer decides whether the dialog hides, asks again
 * or reports missing rights. Tests therefore script the panel and seed the stored values first,
 * then show the dialog, and only then type, since showing overwrites the fields. Message boxes are
 * followed in two ways: the registrar records their titles, and a ModalAnswerer supplies their
 * answers and records their texts. Link, store and dialog are set up anew around each test or data
 * row.
 */
#include "credentials.h"
#include "hexdump.h"
#include "loginfixture.h"
#include "loginwidget.h"
#include "manualtimersource.h"
#include "modalanswerer.h"
#include "outputcapture.h"
#include "testmain.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QValidator>

#include <memory>

static const QString kNoStoreText = QStringLiteral(
    "No password store of the desktop is available, so the password is not remembered. "
    "The login name is remembered.");

class TestLoginWidget : public QObject
{
    Q_OBJECT

    LinkFixture m_f;
    // Used by the silent store case of withoutCredentialStore(), where the test moves this clock
    // itself and need not sit out the real limit.
    ManualTimerSource m_timers; // the clock of the store's waits, where a test sets it
    std::unique_ptr<LoginWidget> m_dialog;
    QStringList m_registered; // titles of the boxes handed to the registrar

    LoginWidget &dialog() { return *m_dialog; }
    template <class W>
    W *child(const char *name)
    {
        return namedChild<W>(m_dialog.get(), name);
    }
    QLineEdit *loginField() { return child<QLineEdit>("leLogin"); }
    QLineEdit *passwordField() { return child<QLineEdit>("lePassword"); }
    QCheckBox *rememberBox() { return child<QCheckBox>("cbRememberPassword"); }
    QPushButton *loginButton() { return child<QPushButton>("pbLogin"); }
    QPushButton *forgotButton() { return child<QPushButton>("pbForgotPassword"); }

    // An empty lastLogin writes nothing, so a name stored earlier stays in place. Callers that
    // need "none stored" rely on starting without one.
    static void setRemembered(bool remember, const QString &lastLogin = QString())
    {
        QSettings s = TemporarySettings::settings();
        s.setValue(Credentials::RememberPasswordKey, remember);
        if (!lastLogin.isEmpty())
            s.setValue(Credentials::LastLoginKey, lastLogin);
    }
    static QVariant setting(const QString &key) { return TemporarySettings::settings().value(key); }

    // Logs in with the Login button and waits for the panel's answer to be
    // handled: a success (the dialog hides) or the given placeholder.
    bool logIn(QSignalSpy &success)
    {
        // The count is taken before the click so that a success already recorded by the same spy
        // does not end the wait. Only a new loginSuccess gives true, and after 5000 ms without one
        // the result is false, so tests of refused logins click the button themselves and wait for
        // the placeholder or the box.
        const int before = success.count();
        loginButton()->click();
        return QTest::qWaitFor([&] { return success.count() > before; }, 5000);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_f.prepare());
    }
    void init()
    {
        // The dialog takes pointers to the link's protocol and hid in its constructor, so the link
        // has to be started before it.
        m_f.start();
        m_dialog = std::make_unique<LoginWidget>(&m_f.link->protocol, &m_f.link->hid, m_f.credentials());
        m_registered.clear();
        // The titles are cleared before the registrar is set, so each test sees only the boxes of
        // its own dialog.
        m_dialog->setBoxRegistrar([this](QDialog *box) { m_registered << box->windowTitle(); });
        keepFromAnswerer(m_dialog.get());
    }
    void cleanup()
    {
        // The dialog is destroyed while the link it points to is still there.
        m_dialog.reset();
        m_f.stop();
    }

    void form()
    {
        QCOMPARE(dialog().windowTitle(), QStringLiteral("Authorization required"));
        QCOMPARE(dialog().minimumSize(), QSize(440, 140));
        QCOMPARE(dialog().maximumSize(), QSize(440, 140));
        QCOMPARE(dialog().windowModality(), Qt::ApplicationModal);
        QVERIFY(dialog().isEnabled());
        QCOMPARE(dialog().permissions(), USER_ACCESS_NO);

        auto *grid = qobject_cast<QGridLayout *>(dialog().layout());
        QVERIFY(grid);
        // A stretch of 0 on both columns would also compare equal, so the first check makes sure
        // that they really share the spare width.
        QVERIFY(grid->columnStretch(1) > 0);
        QCOMPARE(grid->columnStretch(1), grid->columnStretch(2));
        // Entries are object name, row, column and column span, and an empty string means that all
        // of them are in place. The password field spans one column less than the login field,
        // which leaves column 4 for the keyboard layout label.
        QCOMPARE(misplacedCells(&dialog(), {{"lblLogin", 0, 0, 1}, {"leLogin", 0, 1, 4}, {"lblPassword", 1, 0, 1},
                                            {"lePassword", 1, 1, 3}, {"lblKeyboardLayout", 1, 4, 1},
                                            {"cbRememberPassword", 2, 1, 4}, {"pbLogin", 3, 1, 1},
                                            {"pbForgotPassword", 3, 2, 3}}),
                 QString());

        const QString tip = QStringLiteral("Only Latin letters and numbers are allowed");
        QCOMPARE(child<QLabel>("lblLogin")->text(), QStringLiteral("Login:"));
        QCOMPARE(child<QLabel>("lblPassword")->text(), QStringLiteral("Password:"));
        for (const char *name : {"lblLogin", "leLogin", "lblPassword", "lePassword"})
            QVERIFY2(child<QWidget>(name)->toolTip() == tip, name);
        QVERIFY(child<QLabel>("lblKeyboardLayout")->text().isEmpty());
        QCOMPARE(child<QLabel>("lblKeyboardLayout")->minimumWidth(), 20);
        QCOMPARE(passwordField()->echoMode(), QLineEdit::Password);
        QCOMPARE(rememberBox()->text(), QStringLiteral("Remember login and password"));
        QCOMPARE(loginButton()->text(), QStringLiteral("Login"));
        QCOMPARE(forgotButton()->text(), QStringLiteral("Forgot password"));
        for (QPushButton *b : {loginButton(), forgotButton()}) {
            QCOMPARE(b->minimumSize(), QSize(150, 30));
            // An auto-default button becomes the default one when it gets the focus. With this off
            // for both buttons, Login stays the default even while Forgot password has the focus.
            QVERIFY(!b->autoDefault());
            QVERIFY(!b->icon().isNull());
        }
        QVERIFY(loginButton()->isDefault());
        QVERIFY(!QPixmap(QStringLiteral(":/images/enter.svg")).isNull());
        QVERIFY(!QPixmap(QStringLiteral(":/images/password_key.svg")).isNull());

        // Tab order.
        QWidget *w = loginField();
        // The casts give the braced list a single element type, which it needs because the widgets
        // have different classes.
        for (QWidget *next : {(QWidget *)passwordField(), (QWidget *)rememberBox(), (QWidget *)loginButton(),
                              (QWidget *)forgotButton()}) {
            // The focus chain also holds widgets that cannot take the focus, such as labels, so
            // they are passed over. The step comes before the test so that the search leaves the
            // current widget, which is itself focusable.
            do
                w = w->nextInFocusChain();
            while (w->focusPolicy() == Qt::NoFocus);
            QCOMPARE(w, next);
        }
    }

    void validators_data()
    {
        QTest::addColumn<QByteArray>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("accepted");
        QTest::addRow("login: letters and digits") << QByteArray("leLogin") << "admin01" << true;
        QTest::addRow("login: upper case") << QByteArray("leLogin") << "Admin" << false;
        // This row and the next fix the length limit from both sides: 63 characters are accepted
        // and 64 are not.
        QTest::addRow("login: 63 characters") << QByteArray("leLogin") << QString(63, QLatin1Char('a')) << true;
        QTest::addRow("login: 64 characters") << QByteArray("leLogin") << QString(64, QLatin1Char('a')) << false;
        QTest::addRow("password: signs") << QByteArray("lePassword") << "Pa55-w0rd!#" << true;
        QTest::addRow("password: blank") << QByteArray("lePassword") << "pass word" << false;
        QTest::addRow("password: Cyrillic") << QByteArray("lePassword") << QString::fromUtf8("пароль") << false;
    }
    void validators()
    {
        QFETCH(QByteArray, field);
        QFETCH(QString, text);
        QFETCH(bool, accepted);
        const QValidator *validator = child<QLineEdit>(field.constData())->validator();
        QVERIFY(validator);
        // validate() takes the text and the cursor position by non-const reference and may change
        // them, so it gets a copy.
        QString copy = text;
        int pos = 0;
        // Invalid and Intermediate both count as not accepted, so a row with false does not tell
        // whether the field would block the typing or only refuse the finished text.
        QCOMPARE(validator->validate(copy, pos) == QValidator::Acceptable, accepted);
    }

    void forgotButtonFollowsTheLoginText()
    {
        dialog().show();
        // No login is stored here, so the field is empty after showing and the button starts out
        // disabled.
        QVERIFY(!forgotButton()->isEnabled());
        QTest::keyClicks(loginField(), QStringLiteral("a"));
        QVERIFY(forgotButton()->isEnabled());
        // Deleting the only character has to disable the button again, so its state must follow
        // each change and not just the first one.
        QTest::keyClick(loginField(), Qt::Key_Backspace);
        QVERIFY(!forgotButton()->isEnabled());
        QTest::keyClicks(loginField(), QStringLiteral("b"));
        QVERIFY(forgotButton()->isEnabled());
    }

    void showing_data()
    {
        QTest::addColumn<bool>("remember");
        QTest::addColumn<QString>("lastLogin");       // empty: none stored
        QTest::addColumn<QString>("remembered");      // password stored for lastLogin
        QTest::addColumn<QString>("factoryPassword"); // empty: the built-in one
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("password");
        // A login and its password are both stored here, yet neither is offered while remembering
        // is off.
        QTest::addRow("remember off: fields cleared") << false << "anna" << "An-pass1" << "" << "" << "";
        QTest::addRow("remember on, nothing stored: factory account")
            << true << "" << "" << "" << "user" << "qorvu";
        QTest::addRow("remember on, factory password set") << true << "" << "" << "F4ct0ry!" << "user" << "F4ct0ry!";
        // The stored login name is kept and only the missing password is replaced: "anna" is shown
        // with the built-in "qorvu", not with "user".
        QTest::addRow("remember on, login without password: factory password")
            << true << "anna" << "" << "" << "anna" << "qorvu";
        // The factory password is set as well, which shows that the login's own password has
        // priority over it.
        QTest::addRow("remember on, login and password") << true << "anna" << "An-pass1" << "F4ct0ry!" << "anna"
                                                         << "An-pass1";
    }
    void showing()
    {
        QFETCH(bool, remember);
        QFETCH(QString, lastLogin);
        QFETCH(QString, remembered);
        QFETCH(QString, factoryPassword);
        QFETCH(QString, login);
        QFETCH(QString, password);
        setRemembered(remember, lastLogin);
        if (!remembered.isEmpty())
            m_f.store->setEntry(Credentials::loginKey(lastLogin), remembered);
        if (!factoryPassword.isEmpty())
            m_f.store->setEntry(Credentials::FactoryPasswordKey, factoryPassword);
        // The fields and the box start with values opposed to the expected ones, so a showing that
        // left them untouched would fail the comparisons, including the row that expects empty
        // fields.
        loginField()->setText(QStringLiteral("old"));
        passwordField()->setText(QStringLiteral("old"));
        rememberBox()->setChecked(!remember);
        QSignalSpy showingSpy(&dialog(), &LoginWidget::showing);

        dialog().show();
        QCOMPARE(showingSpy.count(), 1); // the coordinator hides the factory reset window on it
        QCOMPARE(rememberBox()->isChecked(), remember);
        QCOMPARE(loginField()->text(), login);
        QCOMPARE(passwordField()->text(), password);
        if (remember)
            QCOMPARE(dialog().focusWidget(), loginButton());
        // A notice posted to the event loop would appear only now, so the events are processed
        // before the check that no box was registered.
        QCoreApplication::processEvents();
        QVERIFY(m_registered.isEmpty()); // the store answered: nothing to tell
    }

    void loginSendsTheFields_data()
    {
        QTest::addColumn<int>("how"); // 0 Login button, 1 Return in login, 2 Return in password
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("password");
        QTest::addRow("Login button") << 0 << "anna" << "An-pass1";
        QTest::addRow("Return in the login field") << 1 << "anna" << "An-pass1";
        // Return in the login field logs in even when the password is still empty; it does not
        // just move on to the password field.
        QTest::addRow("Return in the login field, password empty") << 1 << "anna" << "";
        QTest::addRow("Return in the password field") << 2 << "bob7" << "x";
        QTest::addRow("both empty, sent as they are") << 0 << "" << "";
    }
    void loginSendsTheFields()
    {
        QFETCH(int, how);
        QFETCH(QString, login);
        QFETCH(QString, password);
        dialog().show();
        // The fields are set after showing, because showing would replace the text.
        loginField()->setText(login);
        passwordField()->setText(password);
        QVERIFY(!m_f.link->hid.isOpen());
        QSignalSpy aboutToLogin(&dialog(), &LoginWidget::aboutToLogin);
        // It starts as true so that the later check also fails if the signal never comes. The slot
        // runs during the emit and records the link's state at that moment, which could not be
        // told after the click, when the link is open.
        bool openWhenAnnounced = true;
        connect(&dialog(), &LoginWidget::aboutToLogin, this,
                [&] { openWhenAnnounced = m_f.link->hid.isOpen(); });

        if (how == 0)
            QTest::mouseClick(loginButton(), Qt::LeftButton);
        else
            QTest::keyClick(how == 1 ? loginField() : passwordField(), Qt::Key_Return);

        QCOMPARE(aboutToLogin.count(), 1);
        QVERIFY(!openWhenAnnounced); // viewing mode is left before the link is touched
        QVERIFY(m_f.link->hid.isOpen()); // switched to the active state for the request
        QVERIFY(m_f.link->panel->waitForRequest(_MenuConfigUserLogin));
        const QList<QByteArray> requests = m_f.link->requests(_MenuConfigUserLogin);
        QCOMPARE(requests.size(), 1);
        const LoginRequest request = loginRequestOf(requests.first());
        QCOMPARE(request.login, login);
        QCOMPARE(request.password, password);
        // The flag tells a login from a password reminder, which uses the same request type and
        // carries 1, as forgottenPassword() checks.
        QCOMPARE(request.remindFlag, 0);
    }

    void successfulLogin_data()
    {
        QTest::addColumn<int>("accessCode"); // userAccessType_t
        QTest::addColumn<bool>("remember");
        QTest::addRow("read, remembered") << int(USER_ACCESS_READ) << true;
        QTest::addRow("read-write, remembered") << int(USER_ACCESS_READ_WRITE) << true;
        QTest::addRow("read-write, not remembered") << int(USER_ACCESS_READ_WRITE) << false;
    }
    void successfulLogin()
    {
        QFETCH(int, accessCode);
        const auto access = userAccessType_t(accessCode);
        QFETCH(bool, remember);
        // Something remembered from before, under the login used now.
        setRemembered(true, QStringLiteral("anna"));
        m_f.store->setEntry(Credentials::loginKey(QStringLiteral("anna")), QStringLiteral("Old-pass"));
        // The answer is scripted before the login is sent. The number 5 is arbitrary and has to
        // come back as the argument of loginSuccess.
        m_f.link->panel->acceptLogin(5, access);
        QSignalSpy success(&dialog(), &LoginWidget::loginSuccess);

        dialog().show();
        // Box and password are set after showing, which has just loaded "anna" and "Old-pass" and
        // ticked the box. The login name is left as loaded, so the login goes out under the
        // remembered name.
        rememberBox()->setChecked(remember);
        passwordField()->setText(QStringLiteral("New-pass2"));
        // Puts the field in the state a refused attempt leaves behind, to show that a success
        // clears it.
        passwordField()->setPlaceholderText(QStringLiteral("Wrong password"));
        QVERIFY(logIn(success));

        QCOMPARE(success.count(), 1);
        QCOMPARE(success.first().first().value<unsigned char>(), (unsigned char)5);
        QCOMPARE(dialog().permissions(), access);
        QVERIFY(!dialog().isVisible());
        QVERIFY(passwordField()->placeholderText().isEmpty());
        QCOMPARE(setting(Credentials::RememberPasswordKey).toBool(), remember);
        const QString key = Credentials::loginKey(QStringLiteral("anna"));
        if (remember) {
            QCOMPARE(setting(Credentials::LastLoginKey).toString(), QStringLiteral("anna"));
            QCOMPARE(m_f.store->entries().value(key), QStringLiteral("New-pass2"));
        } else {
            // Logging in with the box off also forgets what was stored before: both the last login
            // and the old password under anna's key must be gone, not just left without an update.
            QVERIFY(!TemporarySettings::settings().contains(Credentials::LastLoginKey));
            QVERIFY(!m_f.store->entries().contains(key));
            dialog().show(); // the next showing clears both fields
            QVERIFY(loginField()->text().isEmpty());
            QVERIFY(passwordField()->text().isEmpty());
            QVERIFY(!rememberBox()->isChecked());
        }
        QVERIFY(m_registered.isEmpty());
    }

    void failedLoginKeepsTheDialog()
    {
        m_f.link->panel->refuseLogin();
        QSignalSpy success(&dialog(), &LoginWidget::loginSuccess);
        dialog().show();
        loginField()->setText(QStringLiteral("anna"));
        passwordField()->setText(QStringLiteral("bad"));
        loginButton()->click();
        // The panel's refusal arrives through the event loop, so the placeholder is polled. Once
        // it is there, the rest of the handling is checked directly.
        QTRY_COMPARE(passwordField()->placeholderText(), QStringLiteral("Wrong password"));
        QVERIFY(passwordField()->text().isEmpty());
        QCOMPARE(loginField()->text(), QStringLiteral("anna"));
        QVERIFY(dialog().isVisible());
        QCOMPARE(dialog().permissions(), USER_ACCESS_NO);
        // The key must be absent, which is stricter than being false: a refused login writes
        // nothing to the settings or the store, not even the state of the box.
        QVERIFY(!TemporarySettings::settings().contains(Credentials::RememberPasswordKey));
        QVERIFY(m_f.store->entries().isEmpty());

        // The retry in the same dialog succeeds and clears the placeholder.
        m_f.link->panel->acceptLogin(1, USER_ACCESS_READ);
        passwordField()->setText(QStringLiteral("good"));
        QVERIFY(logIn(success));
        QVERIFY(passwordField()->placeholderText().isEmpty());
        QCOMPARE(dialog().permissions(), USER_ACCESS_READ);
        QCOMPARE(success.count(), 1);
    }

    void accountWithoutRights()
    {
        ModalAnswerer answerer;
        QSignalSpy success(&dialog(), &LoginWidget::loginSuccess);
        // Rights of an earlier login stay.
        m_f.link->panel->acceptLogin(1, USER_ACCESS_READ);
        dialog().show();
        // Nothing is remembered, so this login goes out with both fields empty. The scripted panel
        // accepts it all the same, and it gives the read right that the refused account must not
        // change.
        QVERIFY(logIn(success));

        m_f.link->panel->acceptLogin(2, USER_ACCESS_NO);
        dialog().show();
        loginField()->setText(QStringLiteral("guest"));
        passwordField()->setText(QStringLiteral("guest1"));
        // The answer is queued before the click, so it is ready when the modal box opens during
        // the wait below.
        answerer.answer(QMessageBox::Ok);
        loginButton()->click();
        QTRY_COMPARE(answerer.seenTexts(),
                     QStringList{QStringLiteral("Access denied. Please ensure that device case is open.")});
        // The text can be seen before the box has been dealt with, so the test also waits until
        // the queued answer is used up.
        QTRY_COMPARE(answerer.pendingAnswers(), 0);
        QCOMPARE(m_registered, QStringList{QStringLiteral("Access denied")});
        QVERIFY(dialog().isVisible());
        QCOMPARE(dialog().permissions(), USER_ACCESS_READ);
        // The one success is the earlier login. An account without rights does not count as a
        // success, although the panel accepted it, and it keeps the dialog open with the typed
        // password in place.
        QCOMPARE(success.count(), 1);
        QCOMPARE(passwordField()->text(), QStringLiteral("guest1"));
        QCOMPARE(answerer.unexpectedCount(), 0);
    }

    void forgottenPassword()
    {
        // The panel does not answer a reminder request.
        m_f.link->panel->respond(_MenuConfigUserLogin, [](const QByteArray &) { return QList<ScriptedPanel::Message>(); });
        ModalAnswerer answerer;
        answerer.answer(QMessageBox::Ok);
        dialog().show();
        loginField()->setText(QStringLiteral("anna"));
        passwordField()->setText(QStringLiteral("typed"));
        QTest::mouseClick(forgotButton(), Qt::LeftButton);

        // A plain comparison is enough here, because the box is opened and answered before the
        // click returns. In accountWithoutRights() it comes only after the panel's reply.
        QCOMPARE(answerer.seenTexts(),
                 QStringList{QStringLiteral("If there is a GSM network, the password will be sent to your phone number")});
        QCOMPARE(m_registered, QStringList{QStringLiteral("Password reminder")});
        QVERIFY(m_f.link->hid.isOpen());
        QVERIFY(m_f.link->panel->waitForRequest(_MenuConfigUserLogin));
        const LoginRequest request = loginRequestOf(m_f.link->requests(_MenuConfigUserLogin).first());
        QCOMPARE(request.login, QStringLiteral("anna"));
        QCOMPARE(request.remindFlag, 1);
        // "typed" is in the password field at this moment, yet the request must carry only zero
        // bytes in its place.
        QVERIFY(request.passwordAllZero);
        QVERIFY(dialog().isVisible());
        QCOMPARE(answerer.unexpectedCount(), 0);
    }

    void keys()
    {
        QSignalSpy closed(&dialog(), &LoginWidget::closeDialog);
        QSignalSpy aboutToLogin(&dialog(), &LoginWidget::aboutToLogin);
        dialog().show();
        // These keys go to the dialog itself and not to a field. There Return must not log in,
        // unlike Return inside either field, which loginSendsTheFields() covers.
        QTest::keyClick(&dialog(), Qt::Key_A);
        QTest::keyClick(&dialog(), Qt::Key_Return);
        QVERIFY(dialog().isVisible());
        QCOMPARE(closed.count(), 0);
        QCOMPARE(aboutToLogin.count(), 0);

        // Escape is sent to a field and has to reach the dialog from there. It hides the dialog
        // and emits closeDialog once, just as closing the window does below.
        QTest::keyClick(loginField(), Qt::Key_Escape);
        QVERIFY(!dialog().isVisible());
        QCOMPARE(closed.count(), 1);

        dialog().show();
        dialog().close(); // the window control
        QCOMPARE(closed.count(), 2);
        QCOMPARE(aboutToLogin.count(), 0);
    }

    void updatePosition_data()
    {
        QTest::addColumn<QRect>("window");
        QTest::addColumn<QPoint>("expected");
        // The dialog measures 440 by 140, so its halves are 220 and 70. Here x is 100 + 400 - 220
        // = 280 and y is 50 + 300 - 70 = 280.
        QTest::addRow("even") << QRect(100, 50, 800, 600) << QPoint(100 + 400 - 220, 50 + 300 - 70);
        // Half of 801 is cut to 400 and half of 601 to 300, which gives the position (191, 251).
        QTest::addRow("odd, rounded down") << QRect(11, 21, 801, 601) << QPoint(11 + 400 - 220, 21 + 300 - 70);
        // The result is (-170, -50): the dialog stays centred on the small window even though both
        // coordinates become negative.
        QTest::addRow("smaller than the dialog") << QRect(0, 0, 101, 41) << QPoint(50 - 220, 20 - 70);
    }
    void updatePosition()
    {
        QFETCH(QRect, window);
        QFETCH(QPoint, expected);
        QWidget mainWindow;
        mainWindow.setGeometry(window);
        dialog().updatePosition(&mainWindow);
        QCOMPARE(dialog().pos(), expected);
    }

    // A login with a remembered password: the password reaches the panel and
    // nothing else, neither a log line, the debug output nor the settings.
    void noPasswordReachesOutput_data()
    {
        QTest::addColumn<bool>("remembered"); // else the factory password is offered
        QTest::addRow("remembered password") << true;
        QTest::addRow("factory-default password offered") << false;
    }
    void noPasswordReachesOutput()
    {
        QFETCH(bool, remembered);
        const QString secret = QStringLiteral("Zq7-Xw9!Pv");
        setRemembered(true, QStringLiteral("anna"));
        // The secret is stored either as anna's own password or as the factory one. In the second
        // case the dialog falls back to it for "anna", so it lands in the field either way.
        m_f.store->setEntry(remembered ? Credentials::loginKey(QStringLiteral("anna")) : Credentials::FactoryPasswordKey,
                          secret);
        QSignalSpy success(&dialog(), &LoginWidget::loginSuccess);
        {
            // The capture starts before showing, so it also covers the reading of the password
            // from the store, and it lasts until the request has arrived.
            OutputCapture capture;
            dialog().show();
            QCOMPARE(passwordField()->text(), secret);
            QVERIFY(logIn(success));
            QVERIFY(m_f.link->panel->waitForRequest(_MenuConfigUserLogin));
            QCOMPARE(loginRequestOf(m_f.link->requests(_MenuConfigUserLogin).first()).password, secret);

            const QStringList lines = capture.allLines();
            // Without any logged line the loop below would pass without having tested anything.
            QVERIFY(!capture.logLines().isEmpty()); // the link did log the exchange
            const QByteArray bytes = secret.toUtf8();
            // Each line is searched for the plain text and for two hexadecimal forms, because a
            // log of raw message bytes would give the password away without showing its
            // characters. Upper and lower case digits both count.
            for (const QString &line : lines) {
                QVERIFY2(!line.contains(secret), qPrintable(line));
                QVERIFY2(!line.contains(hexDump(bytes), Qt::CaseInsensitive), qPrintable(line));
                QVERIFY2(!line.contains(QString::fromLatin1(bytes.toHex()), Qt::CaseInsensitive), qPrintable(line));
            }
        }
        // QSettings may hold changes back in memory, so they are written out before the files are
        // read.
        TemporarySettings::settings().sync();
        const QString files = m_f.settings.allFiles();
        QVERIFY(files.contains(QStringLiteral("anna"))); // the settings were written
        QVERIFY(!files.contains(secret));
        // After the login the secret is stored under anna's own key, also in the row where it was
        // only the factory password before.
        QCOMPARE(m_f.store->entries().value(Credentials::loginKey(QStringLiteral("anna"))), secret);
    }

    // No credential store answers: the login name is still remembered, the
    // password is not, and the user is told once.
    void withoutCredentialStore_data()
    {
        QTest::addColumn<bool>("silent");         // else the store reports that it is absent
        QTest::addColumn<bool>("rememberAtShow"); // else the user turns remembering on
        QTest::addRow("absent store, remembering on") << false << true;
        QTest::addRow("silent store, remembering on") << true << true;
        QTest::addRow("absent store, turned on before logging in") << false << false;
    }
    void withoutCredentialStore()
    {
        QFETCH(bool, silent);
        QFETCH(bool, rememberAtShow);
        if (silent) {
            m_f.store->setAnswer(MemoryCredentialStore::Answer::Held);
            // The store's waits now run on the test's clock, so the limit passes when the test
            // advances it. The advance is queued before showing because that is where the store is
            // first asked and the wait begins.
            m_f.store->setTimerSource(&m_timers);
            // Runs inside the store's bounded wait and lets its limit pass.
            QTimer::singleShot(0, this, [this] { m_timers.advance(m_f.store->waitLimitMs()); });
        } else {
            m_f.store->failWith(CredentialStore::Status::Unavailable, QStringLiteral("no back end"));
        }
        setRemembered(rememberAtShow, QStringLiteral("anna"));
        ModalAnswerer answerer;
        answerer.answer(QMessageBox::Ok);
        QSignalSpy success(&dialog(), &LoginWidget::loginSuccess);

        dialog().show();
        if (rememberAtShow) {
            QCOMPARE(loginField()->text(), QStringLiteral("anna"));
            // The store gave no password for "anna", so the built-in one is offered, as for a
            // login without a stored password.
            QCOMPARE(passwordField()->text(), QStringLiteral("qorvu"));
            QTRY_COMPARE(answerer.seenTexts(), QStringList{kNoStoreText});
        } else {
            // With remembering off, showing needs nothing from the store, so no notice may appear
            // even after the events are processed. It comes only once the user has ticked the box
            // and the login goes through.
            QCoreApplication::processEvents();
            QVERIFY(answerer.seenTexts().isEmpty()); // nothing asked of the store yet
            loginField()->setText(QStringLiteral("anna"));
            QTest::mouseClick(rememberBox(), Qt::LeftButton);
        }
        passwordField()->setText(QStringLiteral("Own-pass1"));
        QVERIFY(logIn(success));
        // With remembering on, the notice came at showing, and saving the password during the
        // login adds no second one. In the last row this is the first and only notice.
        QCOMPARE(answerer.seenTexts(), QStringList{kNoStoreText});
        QCOMPARE(m_registered, QStringList{QStringLiteral("Remember login and password")});
        QCOMPARE(setting(Credentials::LastLoginKey).toString(), QStringLiteral("anna"));
        // Remembering stays on although the store failed; only the password is lost.
        QCOMPARE(setting(Credentials::RememberPasswordKey).toBool(), true);
        QVERIFY(m_f.store->entries().isEmpty());

        // Told once only.
        dialog().show();
        QCoreApplication::processEvents();
        QVERIFY(logIn(success));
        QCOMPARE(answerer.seenTexts().size(), 1);
        QCOMPARE(answerer.unexpectedCount(), 0);
    }
};

MORVANE_TEST_MAIN(TestLoginWidget)
#include "tst_loginwidget.moc"
