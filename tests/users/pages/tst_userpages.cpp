/*
 * Drives the user and key pages, their dialogs, the table editors and the indication page without
 * a real panel, and checks what they would send to one. A test builds a window on the objects of a
 * new fixture, feeds it users or key records, acts on child widgets found by object name and then
 * compares the recorded requests, texts and stored values. Pages get their model before the login
 * is emitted, because a signal is not repeated for whoever connects later. Time moves only when a
 * test advances the manual clock. Answers to message boxes are queued before the call that opens
 * them.
 */
#include "combobox.h"
#include "contentawarelineedit.h"
#include "ibuttonadddialog.h"
#include "ibuttonconfig.h"
#include "ibuttonconfigwidget.h"
#include "ibuttondelegates.h"
#include "ibuttonmodel.h"
#include "ibuttonswidget.h"
#include "mainwindowfixture.h"
#include "modalanswerer.h"
#include "modeltesthelpers.h"
#include "panelsession.h"
#include "partitionselectionwidget.h"
#include "recordingsession.h"
#include "scriptedpanel.h"
#include "useradddialog.h"
#include "usermodel.h"
#include "userswidget.h"
#include "zeroed.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

namespace {

// A coordinator on a manual clock whose session's protocol records every
// message; the pages made by a test reach it through pCoordinator.
struct PagesFixture
{
    // Members are built from top to bottom and destroyed in reverse. The coordinator takes the
    // addresses of timers and store, and recording and keys take its session, so each has to stand
    // below what it uses.
    ManualTimerSource timers;
    MemoryCredentialStore store;
    MainWindowDezizave coordinator{&timers, &store};
    RecordingSession recording{coordinator.session()};
    IButtonModel keys{coordinator.session()};

    PagesFixture()
    {
        coordinator.session()->compatProxy().toISP0();
        // The session gets the address of a member of this fixture, which the destructor has to
        // take back.
        coordinator.session()->setIButtonModel(&keys);
    }
    // A destructor's body runs before the members are destroyed. keys goes before coordinator, so
    // without this the session would be left holding a pointer to a dead model.
    ~PagesFixture() { coordinator.session()->setIButtonModel(nullptr); }

    PanelSession *session() { return coordinator.session(); }
    UserModel *users() { return coordinator.userModel(); }
    // Logs in with the given access. The level is stored before the signal goes out, so a slot
    // that runs during the emit already reads the new one.
    void login(int access = USER_ACCESS_READ_WRITE)
    {
        coordinator.access = access;
        emit coordinator.loginSuccessful();
    }
    // Feeds key records in as if the panel had sent them, for slots 0 to count - 1. The ID is the
    // slot plus one in upper-case hex, so slot 0 holds "1", slot 9 holds "A" and slot 15 holds
    // "10"; no key gets ID 0.
    void addKeys(int count)
    {
        for (int i = 0; i < count; ++i)
            recording.receive(_MenuConfigReadIButton, uint16_t(i),
                              ScriptedPanel::keyRecord(QString::number(i + 1, 16).toUpper()));
    }
    // Picks the recorded requests of one operation and keeps them in sending order, so a test can
    // compare a whole sequence. The second number of a pair depends on the operation: the user's
    // number for a deletion, 1 or 0 for switching learning on or off.
    QList<QPair<int, int>> sentWith(int operation) const
    {
        QList<QPair<int, int>> found;
        for (const auto &request : recording.requests())
            if (request.first == operation)
                found.append(request);
        return found;
    }
};

// Searches all levels below parent by object name and gives null when no child has both the name
// and the type. T may be a base class: leLogin is fetched as a QLineEdit in one test and as a
// ContentAwareLineEdit in another.
template <class T>
T *child(QWidget *parent, const char *name)
{
    return parent->findChild<T *>(QLatin1String(name));
}

// Gives the first visible window of type T, or null. Hidden windows are skipped, so a null result
// is also how tests show that no dialog was opened.
template <class T>
T *topLevel()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *found = qobject_cast<T *>(w); found && found->isVisible())
            return found;
    return nullptr;
}

// Replaces the selection with the given rows. The Select flag adds to what is already selected,
// hence the clearing first; the Rows flag widens each index in column 0 to its whole row.
void selectRows(QTableView *table, const QList<int> &rows)
{
    table->clearSelection();
    for (int row : rows)
        table->selectionModel()->select(table->model()->index(row, 0),
                                        QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

} // namespace

// Qt Test runs the private slots as tests, with init() before and cleanup() after each one and
// each data row. The fixture is therefore new every time, and no user, key or recorded message
// carries over.
class TestUserPages : public QObject
{
    Q_OBJECT

    std::unique_ptr<PagesFixture> f;

private slots:
    void initTestCase() { ensureLogger(); }
    void init() { f = std::make_unique<PagesFixture>(); }
    // Also runs after a failed check, which returns from the test early and so skips its own
    // delete of a dialog.
    void cleanup()
    {
        // Deleting one window may delete others with it.
        QList<QPointer<QWidget>> windows;
        // The windows are gathered first and deleted afterwards, because a deletion changes the
        // set of top-level widgets.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<UserAddDialog *>(w) || qobject_cast<IButtonAddDialog *>(w))
                windows.append(w);
        // A QPointer turns null when its widget dies, and deleting null does nothing, so a window
        // that went with another one is not deleted twice.
        for (const QPointer<QWidget> &w : qAsConst(windows))
            delete w.data();
        // Comes last, since the dialogs were built on the fixture's session and key model.
        f.reset();
    }

    // --- Users page ---

    void addFollowsTheUserLimit()
    {
        // IDs 0 to 63 make 64 users, which is the limit: the add button stays off even after a
        // login with write access.
        UsersWidget page;
        for (int id = 0; id < 64; ++id)
            f->coordinator.addUser(uchar(id), QStringLiteral("U%1").arg(id), id == 0, QString());
        page.setModel(f->users());
        f->login();
        auto *add = child<QPushButton>(&page, "pbAddUser");
        QVERIFY(!add->isEnabled());
        f->users()->deleteUser(f->users()->index(5, 0));
        // The test emits the signal itself, so what is checked is how the page reacts to maxCount
        // once a place is free, and not when the model would emit it.
        emit f->users()->maxCount();
        QVERIFY(add->isEnabled());
        emit f->coordinator.disconnected();
        QVERIFY(!add->isEnabled());
    }

    // rows is the selection, admins the users with admin rights and seen a piece of the expected
    // text. deleted counts the delete requests, and button is the answer given to the box.
    void deleteQuestions_data()
    {
        QTest::addColumn<QList<int>>("rows");
        QTest::addColumn<QList<int>>("admins");
        QTest::addColumn<QString>("seen");
        QTest::addColumn<int>("deleted");
        QTest::addColumn<int>("button");
        // The text is expected to count only the users beyond the first five: 7 selected, so "2
        // more".
        QTest::newRow("seven users") << QList<int>{1, 2, 3, 4, 5, 6, 7} << QList<int>{0}
                                     << QStringLiteral("\nand 2 more users?\n") << 7 << int(QMessageBox::Yes);
        QTest::newRow("all admins") << QList<int>{2, 3} << QList<int>{2, 3}
                                    << QStringLiteral("Can not delete all admins") << 0 << int(QMessageBox::Ok);
        // With no admin at all, no selection leaves fewer admins than it
        // holds: the same refusal.
        QTest::newRow("no admin anywhere") << QList<int>{2, 3} << QList<int>{}
                                           << QStringLiteral("Can not delete all admins") << 0 << int(QMessageBox::Ok);
        // Admin 0 is not selected and remains, so deleting admin 2 is allowed.
        QTest::newRow("one of two admins") << QList<int>{2, 3} << QList<int>{0, 2}
                                           << QStringLiteral("Do you really want to delete user: \n") << 2
                                           << int(QMessageBox::Yes);
        // The selection also holds the only admin, yet the expected text is the one about the
        // first user. User 2 is not deleted either: the refusal covers the whole selection.
        QTest::newRow("user 0") << QList<int>{0, 2} << QList<int>{0}
                                << QStringLiteral("The first user cannot be deleted.") << 0 << int(QMessageBox::Ok);
    }
    void deleteQuestions()
    {
        QFETCH(QList<int>, rows);
        QFETCH(QList<int>, admins);
        QFETCH(QString, seen);
        QFETCH(int, deleted);
        QFETCH(int, button);
        // Nine users are added in order of their IDs, so a row number is also the user's number.
        // Even the row with seven deletions leaves users 0 and 8.
        for (int id = 0; id < 9; ++id)
            f->coordinator.addUser(uchar(id), QStringLiteral("U%1").arg(id), admins.contains(id), QString());
        UsersWidget page;
        page.setModel(f->users());
        f->login();
        auto *table = child<QTableView>(&page, "tvUsers");
        selectRows(table, rows);
        ModalAnswerer answers;
        // Queued before the call, because deleteSelected() does not return until its box has been
        // answered.
        answers.answer(QMessageBox::StandardButton(button));
        page.deleteSelected();
        // All the texts seen are joined, so a failure prints what was really shown.
        QVERIFY2(answers.seenTexts().join(QLatin1Char('|')).contains(seen), qPrintable(answers.seenTexts().join('|')));
        QCOMPARE(f->sentWith(_MenuConfigDelUser).size(), deleted);
    }

    // The connected user is found by its number: deleting it asks first, and
    // Cancel in the confirmation deletes and disconnects nothing.
    void connectedUserAsksFirst()
    {
        for (int id = 0; id < 4; ++id)
            f->coordinator.addUser(uchar(id), QStringLiteral("U%1").arg(id), id == 0, QString());
        f->coordinator.setCurrentUser(2);
        UsersWidget page;
        page.setModel(f->users());
        f->login();
        auto *table = child<QTableView>(&page, "tvUsers");
        auto *remove = child<QPushButton>(&page, "pbDeleteSelected");
        selectRows(table, {2});
        // The button is off while the connected user is the selection, so the test calls
        // deleteSelected() directly to reach the questions.
        QVERIFY(!remove->isEnabled());
        QSignalSpy disconnect(&page, &UsersWidget::forceDisconnect);
        ModalAnswerer answers;
        // Two boxes are expected one after the other: the first gets Yes, the second Cancel.
        answers.answer(QMessageBox::Yes);
        answers.answer(QMessageBox::Cancel);
        page.deleteSelected();
        // No answer left over means that both boxes were really shown.
        QCOMPARE(answers.pendingAnswers(), 0);
        QCOMPARE(disconnect.count(), 0);
        QVERIFY(f->sentWith(_MenuConfigDelUser).isEmpty());
        // With Yes to both, the same selection gives one disconnect and one delete request, for
        // user 2.
        answers.answer(QMessageBox::Yes);
        answers.answer(QMessageBox::Yes);
        page.deleteSelected();
        QCOMPARE(disconnect.count(), 1);
        QCOMPARE(f->sentWith(_MenuConfigDelUser), (QList<QPair<int, int>>{{_MenuConfigDelUser, 2}}));
    }

    void clickKeepsTheLoginAlive()
    {
        f->coordinator.addUser(0, QStringLiteral("Admin"), true, QString());
        UsersWidget page;
        page.setModel(f->users());
        page.resize(800, 600);
        page.show();
        // The cell's position is only dependable once the window has been shown and laid out.
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        auto *table = child<QTableView>(&page, "tvUsers");
        // The click goes to the viewport, because that is where a table draws its cells and what
        // visualRect() measures from. One click has to give exactly one request.
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(table->model()->index(0, 1)).center());
        QCOMPARE(f->sentWith(_SendRequestExtendLogout).size(), 1);
    }

    // A read-only user sees a user with every field filled and can change
    // nothing: nothing on the page sends a write.
    void readOnlyUserOnlyViews()
    {
        UserSettings *u = f->coordinator.addUser(0, QStringLiteral("Admin"), true, QStringLiteral("+79160000001"));
        // These setters must not send anything themselves: the check for write requests at the end
        // counts from the start of the test, with no clearing in between.
        u->setLogin(QStringLiteral("admin"));
        u->setCanTakeOn(1);
        u->setSmsPassword(QStringLiteral("01234"));
        UsersWidget page;
        page.setModel(f->users());
        f->login(USER_ACCESS_READ);
        QVERIFY(!child<QPushButton>(&page, "pbAddUser")->isEnabled());
        QVERIFY(!child<QPushButton>(&page, "pbDeleteSelected")->isEnabled());
        auto *table = child<QTableView>(&page, "tvUsers");
        // The dialog opened below shows the user of the current row, so a row has to be made
        // current first.
        table->setCurrentIndex(table->model()->index(0, 1));
        page.openUserAddDialog();
        auto *dialog = page.findChild<UserAddDialog *>();
        QVERIFY(dialog);
        ModalAnswerer::ignore(dialog);
        // isHidden() tells whether the button itself was hidden. isVisible() would also be false
        // for a button whose window is not shown.
        QVERIFY(child<QPushButton>(dialog, "pbOk")->isHidden());
        QCOMPARE(child<QLineEdit>(dialog, "lePhoneNumber")->text(), QStringLiteral("+79160000001"));
        QVERIFY(child<QCheckBox>(dialog, "cbAdmin")->isChecked());
        QVERIFY(child<QCheckBox>(dialog, "cbCanTakeOn")->isChecked());
        QVERIFY(child<QLineEdit>(dialog, "leLogin")->isReadOnly());
        QCOMPARE(child<QLineEdit>(dialog, "lePassword")->text(), QString());
        // The handlers are called directly, past the hidden OK button and the disabled delete
        // button, to show that they refuse on their own.
        dialog->onOkClicked();
        page.deleteSelected();
        QVERIFY(f->sentWith(_MenuConfigWriteUser).isEmpty());
        QVERIFY(f->sentWith(_MenuConfigDelUser).isEmpty());
    }

    // --- User dialog ---

    void dialogFields_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("warning");
        QTest::newRow("login of three") << "leLogin" << "abc" << "Login must be longer than 4 symbols.";
        QTest::newRow("login of another user") << "leLogin" << "taken" << "Login must be unique.";
        QTest::newRow("login of four") << "leLogin" << "abcd" << "";
        QTest::newRow("phone of two digits") << "lePhoneNumber" << "12" << "Invalid phone number.";
        QTest::newRow("phone of another user") << "lePhoneNumber" << "+79161111111"
                                               << "This phone number is already in use by another user.\nEnter another.";
        QTest::newRow("phone of three digits") << "lePhoneNumber" << "123" << "";
        QTest::newRow("name of another user") << "leUsername" << "Other" << "The entered name is already taken.";
        QTest::newRow("empty name") << "leUsername" << "" << "The Username field must not be empty";
    }
    void dialogFields()
    {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QString, warning);
        // The stored user supplies the name, login and phone that the "another user" rows collide
        // with.
        UserSettings *other = f->coordinator.addUser(0, QStringLiteral("Other"), true, QStringLiteral("+79161111111"));
        other->setLogin(QStringLiteral("taken"));
        // An empty user with number 1 that was never added to the model, so it cannot be taken for
        // the stored user 0.
        UserSettings fresh(f->session(), 1, zeroed<s_ExtMemDataUser>());
        auto *dialog = new UserAddDialog(&fresh, UserAddDialog::USER_ADD);
        ModalAnswerer::ignore(dialog);
        auto *edit = dialog->findChild<ContentAwareLineEdit *>(field);
        QVERIFY(edit);
        edit->setText(text);
        // setText() does not emit textEdited as typing does, so the check is asked for explicitly.
        edit->check();
        QCOMPARE(edit->getWarning(), warning);
        // The dialog has to go while fresh, which lives on the stack, still exists.
        delete dialog;
    }

    // The SMS password field judges a new password only for a user with a
    // stored one; for a user without one, the repeat field tells what is
    // missing.
    void smsPasswordField_data()
    {
        QTest::addColumn<bool>("stored");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("warning");
        QTest::addColumn<QString>("repeatWarning");
        const QString shortPassword = QStringLiteral("SMS password must be longer than 5 symbols.");
        QTest::newRow("none stored, four digits") << false << "1234" << "" << "Repeat password.";
        QTest::newRow("none stored, five digits") << false << "12345" << "" << "Repeat password.";
        QTest::newRow("stored, four digits") << true << "1234" << shortPassword << "Repeat password.";
        QTest::newRow("stored, five digits") << true << "12345" << "" << "Repeat password.";
    }
    void smsPasswordField()
    {
        QFETCH(bool, stored);
        QFETCH(QString, typed);
        QFETCH(QString, warning);
        QFETCH(QString, repeatWarning);
        UserSettings fresh(f->session(), 1, zeroed<s_ExtMemDataUser>());
        QVERIFY(fresh.setSmsPassword(stored ? QStringLiteral("11111") : QString()));
        auto *dialog = new UserAddDialog(&fresh, UserAddDialog::USER_ADD);
        ModalAnswerer::ignore(dialog);
        auto *sms = dialog->findChild<ContentAwareLineEdit *>(QStringLiteral("leSMSPassword"));
        auto *repeat = dialog->findChild<ContentAwareLineEdit *>(QStringLiteral("leSMSPasswordRepeat"));
        // Real key presses are used here, so the field sees its text change digit by digit as it
        // does for a user.
        QTest::keyClicks(sms, typed);
        // Nothing that stood in the field before may remain beside the typed digits.
        QCOMPARE(sms->text(), typed);
        QCOMPARE(sms->getWarning(), warning);
        QCOMPARE(repeat->getWarning(), repeatWarning);
        // Only four digits are repeated. For "1234" that is the whole password, so the warning is
        // about its length; for "12345" the repeat is "1234", which is a mismatch.
        QTest::keyClicks(repeat, typed.left(4));
        QCOMPARE(repeat->getWarning(), typed.size() == 4 ? QStringLiteral("SMS password must be longer than 5 symbols.")
                                                         : QStringLiteral("Password mismatch."));
        // No data row repeats a password of five digits in full, so OK stays off in all of them.
        QVERIFY(!child<QPushButton>(dialog, "pbOk")->isEnabled());
        delete dialog;
    }

    // Typing the shown placeholder 00000 again after an edit is a new SMS
    // password of its own: it may be saved with nothing else changed.
    void retypedSmsPlaceholderIsSaved()
    {
        f->coordinator.addUser(0, QStringLiteral("Admin"), true, QStringLiteral("+79161111111"));
        UserSettings *u = f->coordinator.addUser(1, QStringLiteral("Guard"), false, QStringLiteral("+79162222222"));
        QVERIFY(u->setSmsPassword(QStringLiteral("12345")));
        f->login();
        auto *dialog = new UserAddDialog(u, UserAddDialog::USER_MODIFY);
        ModalAnswerer::ignore(dialog);
        QSignalSpy accepted(dialog, &UserAddDialog::accepted);
        auto *ok = child<QPushButton>(dialog, "pbOk");
        auto *sms = child<QLineEdit>(dialog, "leSMSPassword");
        auto *repeat = child<QLineEdit>(dialog, "leSMSPasswordRepeat");
        // The stored password is 12345, but the field shows the placeholder in its place.
        QCOMPARE(sms->text(), QStringLiteral("00000"));
        QVERIFY(!ok->isEnabled());
        QTest::keyClick(sms, Qt::Key_Backspace); // one digit off the placeholder clears both
        QCOMPARE(sms->text(), QString());
        QCOMPARE(repeat->text(), QString());
        QTest::keyClicks(sms, QStringLiteral("00000"));
        QVERIFY(!ok->isEnabled()); // not repeated yet
        QTest::keyClicks(repeat, QStringLiteral("00000"));
        QVERIFY(ok->isEnabled());
        dialog->onOkClicked();
        QCOMPARE(accepted.count(), 1);
        // The same five zeros count as unchanged before the edit and as a new password after it,
        // so the text alone cannot tell the two cases apart.
        QCOMPARE(u->smsPassword(), QStringLiteral("00000"));
        QCOMPARE(u->phone(), QStringLiteral("+79162222222"));
    }

    void dialogWritesTheUserOnOk()
    {
        f->coordinator.addUser(0, QStringLiteral("Admin"), true, QStringLiteral("+79161111111"));
        UserSettings fresh(f->session(), 1, zeroed<s_ExtMemDataUser>());
        auto *dialog = new UserAddDialog(&fresh, UserAddDialog::USER_ADD);
        ModalAnswerer::ignore(dialog);
        QSignalSpy accepted(dialog, &UserAddDialog::accepted);
        auto *ok = child<QPushButton>(dialog, "pbOk");
        child<QLineEdit>(dialog, "leUsername")->setText(QStringLiteral("Guard"));
        child<QLineEdit>(dialog, "leLogin")->setText(QStringLiteral("guard"));
        QVERIFY(!ok->isEnabled()); // a login needs a password
        child<QLineEdit>(dialog, "lePassword")->setText(QStringLiteral("s3cret"));
        // One character short of the password, so OK must stay off.
        child<QLineEdit>(dialog, "lePasswordRepeat")->setText(QStringLiteral("s3cre"));
        QVERIFY(!ok->isEnabled());
        child<QLineEdit>(dialog, "lePasswordRepeat")->setText(QStringLiteral("s3cret"));
        child<QLineEdit>(dialog, "lePhoneNumber")->setText(QStringLiteral("89162222222"));
        // Rewrites the phone into its international form: the leading 8 of 89162222222 becomes +7
        // and the other ten digits stay.
        dialog->checkData();
        QCOMPARE(child<QLineEdit>(dialog, "lePhoneNumber")->text(), QStringLiteral("+79162222222"));
        child<QLineEdit>(dialog, "leSMSPassword")->setText(QStringLiteral("01234"));
        child<QLineEdit>(dialog, "leSMSPasswordRepeat")->setText(QStringLiteral("01234"));
        dialog->setCallControlGroup(15);
        // Bits 0, 2 and 15 are set, so the comparison at the end also covers the top bit of a
        // 16-bit mask.
        dialog->setSmsControlGroups(0x8005);
        // The fields were filled by code and not typed, so the checks are run once more before OK
        // is looked at.
        dialog->checkData();
        QVERIFY(ok->isEnabled());
        dialog->onOkClicked();
        QCOMPARE(accepted.count(), 1);
        QCOMPARE(fresh.name(), QStringLiteral("Guard"));
        QCOMPARE(fresh.password(), QStringLiteral("s3cret"));
        // The leading zero has to survive, so the password must be handled as text and not as a
        // number.
        QCOMPARE(fresh.smsPassword(), QStringLiteral("01234"));
        QCOMPARE(fresh.phone(), QStringLiteral("+79162222222"));
        QCOMPARE(fresh.callControlGroup(), 15);
        QCOMPARE(int(fresh.smsControlGroups()), 0x8005);
    }

    void unchangedUserCannotBeSaved()
    {
        UserSettings *u = f->coordinator.addUser(0, QStringLiteral("Admin"), true, QStringLiteral("+79161111111"));
        u->setLogin(QStringLiteral("admin"));
        u->setPassword(QStringLiteral("s3cret"));
        f->login();
        auto *dialog = new UserAddDialog(u, UserAddDialog::USER_MODIFY);
        ModalAnswerer::ignore(dialog);
        auto *ok = child<QPushButton>(dialog, "pbOk");
        QVERIFY(!ok->isEnabled());
        QVERIFY(!child<QCheckBox>(dialog, "cbAdmin")->isEnabled()); // user 0 keeps full rights
        QCOMPARE(child<QLineEdit>(dialog, "lePassword")->text(), QStringLiteral("********"));
        // A single changed check box is enough to allow saving.
        child<QCheckBox>(dialog, "cbCanTakeOff")->setChecked(true);
        QVERIFY(ok->isEnabled());
        dialog->onOkClicked();
        QVERIFY(u->canTakeOff());
        QCOMPARE(u->password(), QStringLiteral("s3cret")); // the placeholder kept it
    }

    // --- Key page ---

    void keyPageAddsAndDeletes()
    {
        IButtonsWidget page;
        page.setModel(&f->keys);
        f->login();
        auto *add = child<QPushButton>(&page, "pbAddNew");
        QVERIFY(add->isEnabled());
        // The click returns with the dialog still open, so the test can find it among the
        // top-level windows and fill it in.
        add->click();
        auto *dialog = topLevel<IButtonAddDialog>();
        QVERIFY(dialog);
        ModalAnswerer::ignore(dialog);
        auto *id = child<QLineEdit>(dialog, "leKeyID");
        id->setText(QStringLiteral("a1"));
        // The ID is turned to upper case in the field itself, before OK is pressed.
        QCOMPARE(id->text(), QStringLiteral("A1"));
        child<QPushButton>(dialog, "pbOk")->click();
        // The table was empty, so the new key is written to slot 0.
        QCOMPARE(f->sentWith(_MenuConfigWriteIButton), (QList<QPair<int, int>>{{_MenuConfigWriteIButton, 0}}));
        QCOMPARE(f->keys.rowCount(), 1);

        // Records for slots 0 to 5 arrive; the one for slot 0 falls on the key just added, so
        // there are six keys and not seven.
        f->addKeys(6);
        // Forgets the earlier write, so that what follows starts from an empty record.
        f->recording.sent.clear();
        auto *table = child<QTableView>(&page, "tvIButtons");
        selectRows(table, {1, 4});
        ModalAnswerer answers;
        answers.answer(QMessageBox::Yes);
        child<QPushButton>(&page, "pbDeleteSelected")->click();
        // The higher row is expected first: taking out row 4 leaves the number of row 1 as it was,
        // while the other order could shift it.
        QCOMPARE(f->sentWith(_MenuConfigDelIButton),
                 (QList<QPair<int, int>>{{_MenuConfigDelIButton, 4}, {_MenuConfigDelIButton, 1}}));
        // Still the six keys fed in: sending the delete requests does not by itself take rows out
        // of the model.
        QCOMPARE(f->keys.rowCount(), 6);
    }

    void fullTableRefusesAndEndsLearning()
    {
        IButtonsWidget page;
        page.setModel(&f->keys);
        f->login();
        auto *learn = child<QPushButton>(&page, "pbAllowAddNew");
        learn->click();
        QVERIFY(page.isLearning());
        // 181 is the number of the operation, since sentWith() returns only pairs that start with
        // the one asked for. The 1 after it switches learning on.
        QCOMPARE(f->sentWith(_MenuConfigEnDisManualAddIButton), (QList<QPair<int, int>>{{181, 1}}));
        // Filling all 64 slots has to end learning with no click, and the panel is told so by a
        // second request with 0.
        f->addKeys(64);
        QVERIFY(!page.isLearning());
        QCOMPARE(f->sentWith(_MenuConfigEnDisManualAddIButton), (QList<QPair<int, int>>{{181, 1}, {181, 0}}));
        QVERIFY(!learn->isEnabled());
        QCOMPARE(f->keys.index(3, 2).data(Qt::AccessibleTextRole).toString(), QStringLiteral("itemKey 3 2"));
        ModalAnswerer answers;
        answers.answer(QMessageBox::Ok);
        // Calls the slot by its name, whatever its access level. The name is looked up at run
        // time, so it has to match the page's spelling exactly.
        QMetaObject::invokeMethod(&page, "addIButtonCliked");
        QCOMPARE(answers.seenTexts(), QStringList{QStringLiteral("You cannot create more than 64 keys.")});
        QVERIFY(!topLevel<IButtonAddDialog>());
    }

    void learningEnds_data()
    {
        QTest::addColumn<int>("how");
        QTest::newRow("disconnect") << 0;
        QTest::newRow("time limit") << 1;
        QTest::newRow("page left") << 2;
    }
    void learningEnds()
    {
        QFETCH(int, how);
        IButtonsWidget page;
        page.setModel(&f->keys);
        // Needed for the "page left" row: Qt sends a hide event only to a widget that was visible.
        page.show();
        f->login();
        child<QPushButton>(&page, "pbAllowAddNew")->click();
        QVERIFY(page.isLearning());
        if (how == 0) {
            emit f->coordinator.disconnected();
        } else if (how == 1) {
            // Checks the limit to the millisecond: one before it the page is still learning, and
            // the next one ends it.
            f->timers.advance(IButtonsWidget::learningLimitMs - 1);
            QVERIFY(page.isLearning());
            f->timers.advance(1);
        } else {
            page.hide();
        }
        // For a disconnect only the first request, switching learning on, was sent; the other two
        // ways add a second one that switches it off.
        QVERIFY(!page.isLearning());
        // Off by the page: told to the panel unless the panel is gone.
        QCOMPARE(f->sentWith(_MenuConfigEnDisManualAddIButton).size(), how == 0 ? 1 : 2);
    }

    void readOnlyKeyPageSendsNothing()
    {
        f->addKeys(2);
        IButtonsWidget page;
        page.setModel(&f->keys);
        f->login(USER_ACCESS_READ);
        // Cleared after the login, so the last check can demand that nothing at all was sent,
        // whatever the operation.
        f->recording.sent.clear();
        for (const char *name : {"pbAllowAddNew", "pbAddNew", "pbDeleteSelected"})
            QVERIFY(!child<QPushButton>(&page, name)->isEnabled());
        auto *table = child<QTableView>(&page, "tvIButtons");
        // Gives the delete calls below a row they could remove.
        selectRows(table, {0});
        // Each way into a change is tried past its disabled button: the slots by name, then the
        // Delete key.
        QMetaObject::invokeMethod(&page, "deleteSelected");
        QMetaObject::invokeMethod(&page, "allowAddNew", Q_ARG(bool, true));
        QMetaObject::invokeMethod(&page, "onDoubleClicked");
        QTest::keyClick(&page, Qt::Key_Delete);
        QVERIFY(!topLevel<IButtonAddDialog>());
        QVERIFY(f->recording.sent.isEmpty());
    }

    // --- Key dialog ---

    void keyDialogChecks_data()
    {
        QTest::addColumn<QString>("hex");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("zeros") << "000" << "You can't create a key with ID 0.";
        // "00A" and the stored "A" are the same number, so the duplicate has to be found by value
        // and not by comparing the texts.
        QTest::newRow("leading zeros of a key") << "00A" << "A key with this name already exists.";
        QTest::newRow("new") << "00B" << "";
        QTest::newRow("letters") << "FE" << "";
    }
    void keyDialogChecks()
    {
        QFETCH(QString, hex);
        QFETCH(QString, refusal);
        f->recording.receive(_MenuConfigReadIButton, 0, ScriptedPanel::keyRecord(QStringLiteral("A")));
        f->coordinator.addUser(0, QStringLiteral("Zero"), true, QString());
        f->coordinator.addUser(5, QStringLiteral("Five"), false, QString());
        auto *dialog = new IButtonAddDialog(IButtonAddDialog::ADD_NEW, &f->keys, 255);
        ModalAnswerer::ignore(dialog);
        QSignalSpy result(dialog, &IButtonAddDialog::settsChanged);
        child<QLineEdit>(dialog, "leKeyID")->setText(hex);
        // The users are 0 and 5, so position 1 in the list is user 5. The result must carry the
        // number 5 and not the position.
        child<QComboBox>(dialog, "cbUsers")->setCurrentIndex(1);
        ModalAnswerer answers;
        // An answer is queued only when a refusal is expected, and an unexpected box would show up
        // in seenTexts() below.
        if (!refusal.isEmpty())
            answers.answer(QMessageBox::Ok);
        child<QPushButton>(dialog, "pbOk")->click();
        QCOMPARE(answers.seenTexts(), refusal.isEmpty() ? QStringList() : QStringList{refusal});
        QCOMPARE(result.count(), refusal.isEmpty() ? 1 : 0);
        if (!result.isEmpty()) {
            const auto setts = result.first().first().value<IButtonSetts>();
            QCOMPARE(int(setts.user), 5);
            // No permission was chosen in the dialog, and the result has to say just that.
            QCOMPARE(int(setts.accessLaw), int(KeyLawNotSet));
        } else {
            // After a refusal the dialog is still there, so the test removes it.
            delete dialog;
        }
    }

    // --- Table editors ---

    void listClosesOnlyAfterTheGuard()
    {
        ComboBox box;
        box.setTimerSource(&f->timers);
        box.addItems({QStringLiteral("a"), QStringLiteral("b")});
        box.show();
        QSignalSpy hidden(&box, &ComboBox::popupHidden);
        box.showPopup();
        f->timers.advance(100);
        // Comes 100 ms after opening, within the guard time, and is dropped and not put off: even
        // at 301 ms nothing has closed yet.
        box.hidePopup();
        f->timers.advance(1);
        QCOMPARE(hidden.count(), 0);
        f->timers.advance(200);
        // This second request, at 301 ms, is accepted, but popupHidden is still not emitted from
        // inside the call. It comes through the timer source, hence the two steps of the clock
        // below.
        box.hidePopup();
        QCOMPARE(hidden.count(), 0);
        f->timers.advance(0);
        f->timers.advance(1);
        QCOMPARE(hidden.count(), 1);
    }

    void ownerEditorOfAnUnownedKey()
    {
        f->coordinator.addUser(0, QStringLiteral("Zero"), true, QString());
        f->coordinator.addUser(3, QStringLiteral("Three"), false, QString());
        f->recording.receive(_MenuConfigReadIButton, 0, ScriptedPanel::keyRecord(QStringLiteral("A")));
        f->recording.sent.clear();
        // Parent of the editors made below; it deletes them when the test ends.
        QWidget host;
        IButtonUserDelegate owners(nullptr, &f->timers);
        const QModelIndex cell = f->keys.index(0, IButtonModel::UserColumn);
        QWidget *editor = owners.createEditor(&host, QStyleOptionViewItem(), cell);
        owners.setEditorData(editor, cell);
        auto *box = static_cast<ComboBox *>(editor);
        QCOMPARE(box->currentText(), QStringLiteral("Not set"));
        // Writing back the untouched editor must send nothing, as leaving a cell without a choice
        // changes nothing.
        owners.setModelData(editor, &f->keys, cell);
        QVERIFY(f->recording.sent.isEmpty());
        // The user's number is kept as the data of a list item, so it is looked up by data. Number
        // 3 is not the item's position, as there are only two users.
        box->setCurrentIndex(box->findData(3));
        owners.setModelData(editor, &f->keys, cell);
        QCOMPARE(int(f->keys.ibutton(0)->userID()), 3);
        QCOMPARE(f->sentWith(_MenuConfigWriteIButton).size(), 1);

        IButtonPermissionDelegate laws(nullptr, &f->timers);
        const QModelIndex law = f->keys.index(0, IButtonModel::PermissionsColumn);
        QWidget *lawEditor = laws.createEditor(&host, QStyleOptionViewItem(), law);
        laws.setEditorData(lawEditor, law);
        // The record was made without naming a permission, and this is the text shown for what it
        // holds.
        QCOMPARE(static_cast<ComboBox *>(lawEditor)->currentText(), QStringLiteral("Take on&off"));
        laws.setModelData(lawEditor, &f->keys, law);
        QCOMPARE(f->sentWith(_MenuConfigWriteIButton).size(), 1); // unchanged: nothing sent
    }

    // The partition editor writes a changed mask only; one outside the key's
    // partitions is refused.
    void partitionEditor()
    {
        f->coordinator.setEdition(KestrinIsp::isp0, 0x0200);
        f->recording.receive(_MenuConfigReadIButton, 0, ScriptedPanel::keyRecord(QStringLiteral("A"), 2, 6));
        f->recording.sent.clear();
        QWidget host;
        IButtonPartitionDelegate partitions;
        const QModelIndex cell = f->keys.index(0, IButtonModel::PartitionsColumn);
        QWidget *editor = partitions.createEditor(&host, QStyleOptionViewItem(), cell);
        partitions.setEditorData(editor, cell);
        auto *selector = static_cast<PartitionSelectionWidget *>(editor);
        // 6 is a mask, binary 110, the last value given to the record above.
        QCOMPARE(selector->partitions(), 6u);
        partitions.setModelData(editor, &f->keys, cell);
        QVERIFY(f->recording.sent.isEmpty());
        // 10 is binary 1010: compared with 6, bit 2 goes and bit 3 comes. It is accepted and gives
        // a single write.
        selector->setPartitions(10);
        partitions.setModelData(editor, &f->keys, cell);
        QCOMPARE(f->keys.ibutton(0)->controlPartitions(), 10u);
        QCOMPARE(f->sentWith(_MenuConfigWriteIButton).size(), 1);
    }

    // --- Key reader indication page ---

    void indicationPage()
    {
        IButtonConfig config(f->session());
        IButtonConfigWidget page;
        page.setSettings(&config);
        // This page is switched by the ready signal and not by a login, so the access is set by
        // hand before the emit.
        f->coordinator.access = USER_ACCESS_READ_WRITE;
        emit f->coordinator.ready();
        QVERIFY(page.isEnabled());
        s_ExtMemDataIButtonConfig record = zeroed<s_ExtMemDataIButtonConfig>();
        record.sett.iButtonLedMode = e_iButtonLedMode(2);
        // 0x0B is binary 1011 and 0x0A, expected in the write below, is 1010: saving drops bit 0
        // and keeps bits 1 and 3.
        record.sett.IndicationPartitions = 0x0B; // bit 0 is never shown
        config.ibuttonConfigData(record);
        auto *mode = child<QComboBox>(&page, "cbIButtonLedMode");
        QCOMPARE(mode->currentIndex(), 2);
        // Loading a record must not count as an edit, even though it holds a bit the page does not
        // show.
        QVERIFY(!page.checkChanges());
        child<QCheckBox>(&page, "cbInvertIbuttonLed")->setChecked(true);
        QVERIFY(page.checkChanges());
        child<QPushButton>(&page, "pbSave")->click();
        const QList<QByteArray> writes = f->recording.withOperation(_MenuConfigWriteIButtonIndication);
        QCOMPARE(writes.size(), 1);
        s_ExtMemDataIButtonConfig sent;
        // The payload is raw bytes, so it is copied into a structure before its fields are read.
        std::memcpy(&sent, RecordingSession::payload(writes.first()).constData(), sizeof sent);
        QCOMPARE(sent.sett.IndicationPartitions, 0x0Au);
        // Saving also updates the local configuration, with no reply fed in from the panel.
        QVERIFY(config.invertIbuttonLed());

        // Mode 5 has no entry in the list. The box then shows no choice, index -1, and that must
        // not be taken for a change by the user.
        record.sett.iButtonLedMode = e_iButtonLedMode(5);
        config.ibuttonConfigData(record);
        QCOMPARE(mode->currentIndex(), -1);
        QVERIFY(!page.checkChanges());

        f->coordinator.access = USER_ACCESS_READ;
        emit f->coordinator.ready();
        QVERIFY(!page.isEnabled());
        // Called directly although the page is disabled; the count stays at the one write made
        // earlier.
        page.saveSettings();
        QCOMPARE(f->recording.withOperation(_MenuConfigWriteIButtonIndication).size(), 1);
    }
};

// Supplies main() with an application object that widgets need. The moc file is included below
// because a class with Q_OBJECT is defined in a source file and not in a header.
QTEST_MAIN(TestUserPages)
#include "tst_userpages.moc"
