// Passwords over a whole session: a remembered login password and the
// factory-default password (used to log in again while a file is written)
// reach the panel, and nothing else: no log line, no debug output, no
// application settings file.

#include "credentials.h"
#include "hexdump.h"
#include "loginwidget.h"
#include "outputcapture.h"
#include "sessionfixture.h"
#include "testmain.h"
#include "usermodel.h"
#include "usersettings.h"
#include "waitform.h"

#include <QLineEdit>
#include <QTest>

namespace {

const QString kPassword = QStringLiteral("S3cret#Pw-42");
const QString kFactoryPassword = QStringLiteral("F4ctory#Pw-77");
const QString kLogin = QStringLiteral("installer");

// The forms a secret could take in a text: as it is, and its bytes in hex.
QStringList formsOf(const QString &secret)
{
    const QByteArray bytes = secret.toUtf8();
    return {secret, QString::fromLatin1(bytes.toHex()), hexDump(bytes)};
}

QStringList linesHolding(const QStringList &lines, const QString &secret)
{
    QStringList found;
    for (const QString &line : lines)
        for (const QString &form : formsOf(secret))
            if (line.contains(form, Qt::CaseInsensitive))
                found << line;
    return found;
}

} // namespace

class TestCoordinatorSecrets : public QObject
{
    Q_OBJECT

    SessionFixture f;

private slots:
    void initTestCase() { QVERIFY(f.prepare()); }
    void cleanup() { f.stop(); }

    void noPasswordLeavesThePanelLink()
    {
        OutputCapture capture;
        f.create();
        f.store->setEntry(Credentials::FactoryPasswordKey, kFactoryPassword);
        f.panel->setFirmwareHeader(16, ScriptedPanel::makeFirmwareHeader(0x0104));
        QVERIFY(f.findPanel());

        // Log in, remembering the password; read all; keep alive.
        QVERIFY(f.logInAndLoad(kLogin, kPassword, true));
        f.timers.advance(CoordinatorCore::keepAliveIntervalMs);
        QVERIFY(f.waitForRequests(_SendRequestExtendLogout, 1));

        // The panel logs the user out; the dialog comes back 2 s later and
        // offers the remembered password.
        f.panel->sendLogoutNotice(0);
        QVERIFY(f.waitForRequests(_MenuConfigUserLogout, 1));
        f.timers.advance(Dezizave::reloginDelayMs);
        QVERIFY(QTest::qWaitFor([&] { return f.loginShown(); }, 2000));
        QCOMPARE(namedChild<QLineEdit>(f.loginWidget(), "lePassword")->text(), kPassword);
        QVERIFY(f.logInAndLoad(kLogin, kPassword, true));

        // While a file is written the panel refuses the login: the
        // coordinator logs in again with the factory-default password.
        UserSettings *user = f.coordinator->userModel()->user(0);
        QVERIFY(user);
        user->setLogin(kLogin);
        f.coordinator->showWaitForm();
        f.panel->refuseLogin();
        const int logins = f.panel->requestCount(_MenuConfigUserLogin);
        f.panel->sendError(_MenuConfigUserLogin, ERR_LOGIN_OR_PASS_WRONG);
        QVERIFY(f.waitForRequests(_MenuConfigUserLogin, logins + 1));
        QVERIFY(QTest::qWaitFor([&] { return !f.coordinator->getWaitForm()->isVisible(); }, 2000));
        SessionFixture::settle(100);

        // What the panel received: the user's password twice, then the
        // factory-default one under the logged-in user's name.
        QList<LoginRequest> requests;
        for (const QByteArray &r : f.panel->requests())
            if (quint8(r.at(0)) == _MenuConfigUserLogin)
                requests << loginRequestOf(r);
        QCOMPARE(requests.size(), logins + 1);
        QCOMPARE(requests.at(0).login, kLogin);
        QCOMPARE(requests.at(0).password, kPassword);
        QCOMPARE(requests.at(1).password, kPassword);
        QCOMPARE(requests.last().login, kLogin);
        QCOMPARE(requests.last().password, kFactoryPassword);

        // Neither password anywhere else.
        const QStringList lines = capture.allLines();
        QVERIFY(lines.size() > 20);
        QVERIFY(!linesHolding(capture.debugLines(), QStringLiteral("relogin as")).isEmpty());
        QCOMPARE(linesHolding(lines, kPassword), QStringList());
        QCOMPARE(linesHolding(lines, kFactoryPassword), QStringList());
        TemporarySettings::settings().sync();
        const QString files = f.settings.allFiles();
        QVERIFY(files.contains(kLogin));
        QVERIFY(!files.contains(kPassword));
        QVERIFY(!files.contains(kFactoryPassword));
        // The remembered password is in the credential store, under the login.
        QCOMPARE(f.store->entries().value(Credentials::loginKey(kLogin)), kPassword);
    }
};

MORVANE_TEST_MAIN(TestCoordinatorSecrets)
#include "tst_coordinatorsecrets.moc"
