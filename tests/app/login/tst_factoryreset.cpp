/*
 * Drives the factory reset window by simulated clicks and checks it from both ends: what the
 * widget shows and which requests arrive at the panel of the test link. The fixture starts the
 * link and a new window before each test or data row, and a test seeds the settings and the
 * password store itself before it clicks Confirm. Confirming moves the window from its idle look
 * into a running reset that refuses to be closed, and hiding it moves it back. The last test adds
 * the login dialog on the same link and credentials, to show what a reset leaves for the next
 * login.
 */
#include "credentials.h"
#include "factoryresetwidget.h"
#include "loginfixture.h"
#include "loginwidget.h"
#include "testmain.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMovie>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <memory>

static const QString kWarning = QStringLiteral("Warning! All settings will be lost!");

class TestFactoryReset : public QObject
{
    Q_OBJECT

    LinkFixture m_f;
    std::unique_ptr<FactoryResetWidget> m_window;

    FactoryResetWidget &window() { return *m_window; }
    template <class W>
    W *child(const char *name)
    {
        return namedChild<W>(m_window.get(), name);
    }
    QPushButton *confirmButton() { return child<QPushButton>("pbConfirm"); }
    QPushButton *cancelButton() { return child<QPushButton>("pbCancel"); }
    QLabel *warning() { return child<QLabel>("label"); }
    QLabel *waitPicture() { return child<QLabel>("lblWait"); }

    // The first look: both buttons, the warning, no animation.
    bool looksIdle()
    {
        // isHidden() reports a button's own hide state, while isVisible() is also false when only
        // the window is not shown. The check can therefore run on a window that is hidden or was
        // never shown, as form() and confirming() need.
        return !confirmButton()->isHidden() && !cancelButton()->isHidden() && warning()->text() == kWarning &&
               !waitPicture()->movie() && !window().isResetting();
    }
    QList<QByteArray> resets() const { return m_f.link->requests(_MenuConfigRestoreDefaultSettings); }

private slots:
    void initTestCase() { QVERIFY(m_f.prepare()); }
    void init()
    {
        // The link has to be started first, because the window is constructed with pointers to its
        // protocol and hid.
        m_f.start();
        m_window = std::make_unique<FactoryResetWidget>(&m_f.link->protocol, &m_f.link->hid, m_f.credentials());
    }
    void cleanup()
    {
        // The window goes before the link because it was given pointers into it.
        m_window.reset();
        m_f.stop();
    }

    void form()
    {
        QCOMPARE(window().windowTitle(), QStringLiteral("Restoring factory settings"));
        // Equal minimum and maximum sizes mean that the window cannot be resized.
        QCOMPARE(window().minimumSize(), QSize(1024, 200));
        QCOMPARE(window().maximumSize(), QSize(1024, 200));
        const Qt::WindowFlags flags = window().windowFlags();
        QVERIFY(flags.testFlag(Qt::CustomizeWindowHint));
        QVERIFY(flags.testFlag(Qt::WindowTitleHint));
        QVERIFY(!flags.testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
        QCOMPARE(window().windowModality(), Qt::WindowModal);
        QVERIFY(window().isEnabled());

        QCOMPARE(warning()->text(), kWarning);
        QCOMPARE(warning()->font().pointSize(), 20);
        QCOMPARE(warning()->alignment(), Qt::Alignment(Qt::AlignCenter));
        QCOMPARE(child<QLabel>("label_2")->text(), QStringLiteral("Factory reset"));
        QCOMPARE(child<QLabel>("label_2")->alignment(), Qt::Alignment(Qt::AlignCenter));
        QCOMPARE(confirmButton()->text(), QStringLiteral("Confirm"));
        QCOMPARE(cancelButton()->text(), QStringLiteral("Cancel"));
        for (QPushButton *b : {confirmButton(), cancelButton()}) {
            QCOMPARE(b->minimumSize(), QSize(240, 30));
            QVERIFY(!b->icon().isNull());
        }
        // A QIcon made from a file name can be non-null even if the file cannot be loaded, so the
        // images are also loaded as pixmaps, which are null on failure.
        QVERIFY(!QPixmap(QStringLiteral(":/images/delete.svg")).isNull());
        QVERIFY(!QPixmap(QStringLiteral(":/images/confirm.svg")).isNull());
        QCOMPARE(waitPicture()->minimumSize(), QSize(64, 64));
        QCOMPARE(waitPicture()->maximumSize(), QSize(64, 64));
        QVERIFY(waitPicture()->hasScaledContents());

        auto *grid = qobject_cast<QGridLayout *>(window().layout());
        QVERIFY(grid);
        QCOMPARE(grid->rowCount(), 3);
        QCOMPARE(grid->columnCount(), 5);
        // Each entry is object name, row, column and column span, and an empty result means that
        // no cell is misplaced. In row 2 the entries take columns 1 to 3, which leaves columns 0
        // and 4 free at the sides.
        QCOMPARE(misplacedCells(&window(), {{"label", 0, 0, 5}, {"label_2", 1, 0, 5}, {"pbConfirm", 2, 1, 1},
                                            {"lblWait", 2, 2, 1}, {"pbCancel", 2, 3, 1}}),
                 QString());
        QVERIFY(looksIdle());
    }

    void leavingBeforeConfirmSendsNothing_data()
    {
        QTest::addColumn<bool>("viaCancel");
        QTest::addRow("Cancel") << true;
        QTest::addRow("closing the window") << false;
    }
    void leavingBeforeConfirmSendsNothing()
    {
        QFETCH(bool, viaCancel);
        window().show();
        if (viaCancel)
            QTest::mouseClick(cancelButton(), Qt::LeftButton);
        else
            QVERIFY(window().close());
        QVERIFY(!window().isVisible());
        QTest::qWait(20); // a request would reach the panel within a few milliseconds
        // The whole request list has to be empty, not just the resets, and the link must not even
        // have been opened.
        QVERIFY(m_f.link->panel->requests().isEmpty());
        QVERIFY(!m_f.link->hid.isOpen());
        QVERIFY(!TemporarySettings::settings().contains(Credentials::LastLoginKey));
        QVERIFY(m_f.store->entries().isEmpty());
    }

    void confirming_data()
    {
        QTest::addColumn<QString>("factoryLogin");    // empty: the default one
        QTest::addColumn<QString>("factoryPassword"); // empty: the built-in one
        QTest::addColumn<QString>("lastLogin");       // empty: none remembered
        QTest::addColumn<QString>("expectedLogin");
        QTest::addColumn<QString>("expectedPassword");
        QTest::addRow("nothing remembered") << "" << "" << "" << "user" << "qorvu";
        QTest::addRow("another login remembered, factory account set")
            << "installer" << "F4ct0ry!" << "anna" << "installer" << "F4ct0ry!";
    }
    void confirming()
    {
        QFETCH(QString, factoryLogin);
        QFETCH(QString, factoryPassword);
        QFETCH(QString, lastLogin);
        QFETCH(QString, expectedLogin);
        QFETCH(QString, expectedPassword);
        // An empty column is skipped, not stored as an empty value, so the first row runs with
        // nothing set and shows the fallback to "user" and "qorvu".
        if (!factoryLogin.isEmpty())
            Credentials::setFactoryLoginName(factoryLogin);
        if (!factoryPassword.isEmpty())
            m_f.store->setEntry(Credentials::FactoryPasswordKey, factoryPassword);
        if (!lastLogin.isEmpty())
            TemporarySettings::settings().setValue(Credentials::LastLoginKey, lastLogin);

        window().show();
        QTest::mouseClick(confirmButton(), Qt::LeftButton);

        // The link is open as soon as the click returns, but the request reaches the panel a
        // little later, so only the request is waited for.
        QVERIFY(m_f.link->hid.isOpen());
        QVERIFY(m_f.link->panel->waitForRequest(_MenuConfigRestoreDefaultSettings));
        QCOMPARE(resets().size(), 1);
        QCOMPARE(resets().first(), QByteArray::fromHex("020000")); // operation 2, index 0, nothing else
        QVERIFY(window().isResetting());
        QVERIFY(confirmButton()->isHidden());
        QVERIFY(cancelButton()->isHidden());
        QCOMPARE(warning()->text(), QStringLiteral("Restoring factory settings. Do not turn off device."));
        QMovie *movie = waitPicture()->movie();
        QVERIFY(movie);
        QCOMPARE(movie->fileName(), QStringLiteral(":/images/wait.gif"));
        QVERIFY(movie->isValid());
        QCOMPARE(movie->state(), QMovie::Running);
        QCOMPARE(movie->parent(), &window());

        // The next login is prepared for the factory account, written out at once.
        QCOMPARE(m_f.settings.allFiles().contains(QStringLiteral("lastlogin=") + expectedLogin), true);
        QCOMPARE(m_f.store->entries().value(Credentials::loginKey(expectedLogin)), expectedPassword);
        // The password belongs in the store alone and must not show up in the settings files.
        QVERIFY(!m_f.settings.allFiles().contains(expectedPassword));

        // The user cannot close it while the reset runs.
        QVERIFY(!window().close());
        QVERIFY(window().isVisible());
        QVERIFY(window().isResetting());

        // The coordinator hides it; it comes back in its first look.
        QPointer<QMovie> gone(movie);
        window().hide();
        QVERIFY(looksIdle());
        QVERIFY(!gone);
        window().show();
        QVERIFY(looksIdle());
        QVERIFY(window().close());
        // The count is still one, so the refused close, the hiding and the second showing sent no
        // further reset.
        QCOMPARE(resets().size(), 1);
    }

    // After a reset the login dialog, with remembering on, offers the factory
    // account; showing it hides the reset window as the coordinator does.
    void loginDialogOffersTheFactoryAccount()
    {
        TemporarySettings::settings().setValue(Credentials::RememberPasswordKey, true);
        // The test starts with "anna" as the last login and with her own password stored, so the
        // dialog can offer the factory account only if confirming replaced the last login.
        TemporarySettings::settings().setValue(Credentials::LastLoginKey, QStringLiteral("anna"));
        m_f.store->setEntry(Credentials::loginKey(QStringLiteral("anna")), QStringLiteral("An-pass1"));
        m_f.store->setEntry(Credentials::FactoryPasswordKey, QStringLiteral("F4ct0ry!"));
        LoginWidget login(&m_f.link->protocol, &m_f.link->hid, m_f.credentials());
        keepFromAnswerer(&login);
        connect(&login, &LoginWidget::showing, &window(), &QWidget::hide);

        window().show();
        QTest::mouseClick(confirmButton(), Qt::LeftButton);
        QVERIFY(window().isResetting());

        // Showing the dialog emits showing, whose direct connection hides the reset window before
        // show() returns, so the result can be checked at once.
        login.show();
        QVERIFY(!window().isVisible());
        QVERIFY(looksIdle());
        QCOMPARE(login.findChild<QLineEdit *>(QStringLiteral("leLogin"))->text(), Credentials::factoryLoginName());
        QCOMPARE(login.findChild<QLineEdit *>(QStringLiteral("lePassword"))->text(), QStringLiteral("F4ct0ry!"));
        // The password of the other login stays remembered.
        QCOMPARE(m_f.store->entries().value(Credentials::loginKey(QStringLiteral("anna"))), QStringLiteral("An-pass1"));
    }
};

MORVANE_TEST_MAIN(TestFactoryReset)
#include "tst_factoryreset.moc"
