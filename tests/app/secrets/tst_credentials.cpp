/*
 * Checks how passwords and login names are kept: passwords go through Credentials into a
 * credential store held in memory, login names into the application settings, which are redirected
 * to a temporary folder. A test gets a new store and a new Credentials from init(), acts through
 * Credentials, and then looks at the store's entries or the settings directly. Failures are
 * switched on with failWith(), usually after the test data has been written, because a failing
 * store takes no entries. The last test also records the log and the debug output to show that no
 * password gets there.
 */
#include "credentials.h"
#include "memorycredentialstore.h"
#include "outputcapture.h"
#include "testmain.h"

#include <QDirIterator>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using Status = CredentialStore::Status;

class TestCredentials : public QObject
{
    Q_OBJECT

    QTemporaryDir m_settingsDir;
    // Declared before m_credentials, which is built on a raw pointer to it: members are destroyed
    // in reverse order, so the store outlives its user.
    std::unique_ptr<MemoryCredentialStore> m_store;
    std::unique_ptr<Credentials> m_credentials;

    // Organisation and application name must be the ones Credentials uses, or the tests would look
    // at other settings than it writes. The object is returned without a copy, as QSettings cannot
    // be copied.
    static QSettings settings() { return QSettings(QStringLiteral("Varnholt"), QStringLiteral("Morvane")); }

    // The text of every file under the settings folder.
    QString settingsFiles() const
    {
        QString text;
        QDirIterator it(m_settingsDir.path(), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile file(it.next());
            if (file.open(QIODevice::ReadOnly))
                text += QString::fromUtf8(file.readAll());
        }
        return text;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_settingsDir.isValid());
        // setPath() does not change QSettings objects that already exist, so this runs before the
        // first settings() call.
        for (auto format : {QSettings::NativeFormat, QSettings::IniFormat})
            for (auto scope : {QSettings::UserScope, QSettings::SystemScope})
                QSettings::setPath(format, scope, m_settingsDir.path());
    }
    void init()
    {
        // The settings folder is shared by the whole run, so names left by the previous test are
        // removed here.
        settings().clear();
        m_store = std::make_unique<MemoryCredentialStore>();
        m_credentials = std::make_unique<Credentials>(m_store.get());
    }
    void cleanup()
    {
        // Credentials goes first, as it was given a raw pointer to the store.
        m_credentials.reset();
        m_store.reset();
    }

    // Follows the fallbacks of lastLogin(): with nothing set it gives "user", with a factory name
    // set it gives "installer", and once the "lastlogin" key exists that value wins.
    void loginNamesAreApplicationSettings()
    {
        QCOMPARE(Credentials::factoryLoginName(), QStringLiteral("user"));
        QCOMPARE(Credentials::lastLogin(), QStringLiteral("user"));
        Credentials::setFactoryLoginName(QStringLiteral("installer"));
        QCOMPARE(settings().value(QStringLiteral("factorylogin")).toString(), QStringLiteral("installer"));
        QCOMPARE(Credentials::lastLogin(), QStringLiteral("installer"));
        settings().setValue(QStringLiteral("lastlogin"), QStringLiteral("bob"));
        QCOMPARE(Credentials::lastLogin(), QStringLiteral("bob"));
    }

    // In the rows with a failure the secret is in the store but cannot be read, so the built-in
    // password is expected instead.
    void factoryDefaultPassword_data()
    {
        QTest::addColumn<bool>("stored");
        QTest::addColumn<QString>("secret");
        QTest::addColumn<Status>("failure");
        QTest::addColumn<QString>("expected");
        QTest::addRow("nothing stored") << false << QString() << Status::Ok << QStringLiteral("qorvu");
        QTest::addRow("stored") << true << QStringLiteral("n3w-pass") << Status::Ok << QStringLiteral("n3w-pass");
        // An empty password that was stored counts as stored: the result is empty, not the
        // built-in one.
        QTest::addRow("stored empty") << true << QString() << Status::Ok << QString();
        QTest::addRow("no store") << true << QStringLiteral("n3w-pass") << Status::Unavailable
                                  << QStringLiteral("qorvu");
        QTest::addRow("store refuses") << true << QStringLiteral("n3w-pass") << Status::Failed
                                       << QStringLiteral("qorvu");
    }
    void factoryDefaultPassword()
    {
        QFETCH(bool, stored);
        QFETCH(QString, secret);
        QFETCH(Status, failure);
        QFETCH(QString, expected);
        // Stored while the store still works; failWith() comes afterwards so that only the reading
        // fails.
        if (stored)
            QVERIFY(m_credentials->setFactoryDefaultPassword(secret).ok());
        m_store->failWith(failure);
        QCOMPARE(m_credentials->factoryDefaultPassword(), expected);
        // entries() looks past the failure and shows that a failed read leaves the stored secret
        // in place.
        if (stored)
            QCOMPARE(m_store->entries().value(QStringLiteral("factory-default-password")), secret);
    }

    // Passwords are kept under "login/" plus the login name. passwordToOffer() gives the
    // remembered password if there is one and the factory default otherwise: for "admin" first
    // "a-pass", after forgetting "qorvu", and "f-pass" once a factory default has been set.
    void onePasswordPerLoginName()
    {
        QVERIFY(m_credentials->rememberPassword(QStringLiteral("admin"), QStringLiteral("a-pass")).ok());
        QVERIFY(m_credentials->rememberPassword(QStringLiteral("user"), QStringLiteral("u-pass")).ok());
        const QMap<QString, QString> entries{{QStringLiteral("login/admin"), QStringLiteral("a-pass")},
                                             {QStringLiteral("login/user"), QStringLiteral("u-pass")}};
        QCOMPARE(m_store->entries(), entries);
        QCOMPARE(m_credentials->rememberedPassword(QStringLiteral("admin")).secret, QStringLiteral("a-pass"));
        QCOMPARE(m_credentials->passwordToOffer(QStringLiteral("user")), QStringLiteral("u-pass"));

        QVERIFY(m_credentials->forgetPassword(QStringLiteral("admin")).ok());
        QVERIFY(m_credentials->forgetPassword(QStringLiteral("admin")).ok()); // nothing left: still done
        QCOMPARE(m_credentials->rememberedPassword(QStringLiteral("admin")).status, Status::NotFound);
        QCOMPARE(m_credentials->passwordToOffer(QStringLiteral("admin")), QStringLiteral("qorvu"));
        QCOMPARE(m_credentials->rememberedPassword(QStringLiteral("user")).secret, QStringLiteral("u-pass"));

        QVERIFY(m_credentials->setFactoryDefaultPassword(QStringLiteral("f-pass")).ok());
        QCOMPARE(m_credentials->passwordToOffer(QStringLiteral("admin")), QStringLiteral("f-pass"));
    }

    // A missing entry counts as forgotten, but a refusal must reach the caller, because the
    // password is still in the store.
    void forgettingReportsARefusal()
    {
        m_store->setEntry(QStringLiteral("login/admin"), QStringLiteral("a-pass"));
        m_store->failWith(Status::Failed, QStringLiteral("could not delete"));
        QCOMPARE(m_credentials->forgetPassword(QStringLiteral("admin")).status, Status::Failed);
    }

    // After a factory reset the next login offers the factory account.
    void rememberFactoryAccount_data()
    {
        QTest::addColumn<Status>("failure");
        QTest::addRow("store works") << Status::Ok;
        QTest::addRow("no store") << Status::Unavailable;
    }
    void rememberFactoryAccount()
    {
        QFETCH(Status, failure);
        Credentials::setFactoryLoginName(QStringLiteral("installer"));
        // A different last login, so that the change to "installer" can be seen.
        settings().setValue(QStringLiteral("lastlogin"), QStringLiteral("bob"));
        QVERIFY(m_credentials->setFactoryDefaultPassword(QStringLiteral("f-pass")).ok());
        m_store->failWith(failure);

        QCOMPARE(m_credentials->rememberFactoryAccount().status, failure);
        // Written out at once, whatever the store did.
        QVERIFY(settingsFiles().contains(QStringLiteral("lastlogin=installer")));
        QCOMPARE(Credentials::lastLogin(), QStringLiteral("installer"));
        // value() gives a null string for a missing key, so the failing row checks that no entry
        // was made.
        QCOMPARE(m_store->entries().value(QStringLiteral("login/installer")),
                 failure == Status::Ok ? QStringLiteral("f-pass") : QString());
    }

    // No password reaches a log line, the debug output or the settings files,
    // whether the store works, refuses, or is missing.
    void passwordsStayInTheStore()
    {
        const QStringList passwords{QStringLiteral("Secret-One"), QStringLiteral("Secret-Two"),
                                    QStringLiteral("Factory-Three"), QStringLiteral("qorvu")};
        OutputCapture outputs;
        Credentials::setFactoryLoginName(QStringLiteral("installer"));
        // Unavailable has to come last: after it the store is not asked again, and a Failed pass
        // would no longer reach it. The first pass leaves the entry for "user" that the last check
        // looks for.
        for (Status failure : {Status::Ok, Status::Failed, Status::Unavailable}) {
            m_store->failWith(failure, QStringLiteral("store said no"));
            m_credentials->rememberPassword(QStringLiteral("admin"), passwords[0]);
            m_credentials->rememberPassword(QStringLiteral("user"), passwords[1]);
            m_credentials->setFactoryDefaultPassword(passwords[2]);
            m_credentials->rememberedPassword(QStringLiteral("admin"));
            m_credentials->passwordToOffer(QStringLiteral("user"));
            m_credentials->factoryDefaultPassword();
            m_credentials->rememberFactoryAccount();
            m_credentials->forgetPassword(QStringLiteral("admin"));
        }
        // Writes pending settings to disk before the files are read below.
        settings().sync();

        // The failures were logged and the debug output is seen, so the capture works.
        qDebug("debug output probe");
        QVERIFY(outputs.debugLines().contains(QStringLiteral("debug output probe")));
        QVERIFY(outputs.logLines().filter(QStringLiteral("login/admin")).size() >= 1);
        // Exactly one line, although several operations follow in the pass without a store: its
        // absence is logged once, not per operation.
        QVERIFY(outputs.logLines().filter(QStringLiteral("No credential store")).size() == 1);
        const QString files = settingsFiles();
        // Shows that the settings files were found and read; without it the search for passwords
        // could pass on empty text.
        QVERIFY(files.contains(QStringLiteral("installer")));
        for (const QString &password : passwords) {
            for (const QString &line : outputs.allLines())
                QVERIFY2(!line.contains(password), qPrintable(line));
            QVERIFY2(!files.contains(password), qPrintable(password));
        }
        QVERIFY(m_store->entries().values().contains(passwords[1])); // it did reach the store
    }
};

MORVANE_TEST_GUILESS_MAIN(TestCredentials)
#include "tst_credentials.moc"
