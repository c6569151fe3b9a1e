#pragma once

// The coordinator with the real main window over a scripted panel: the link
// threads run for real, every timer of the coordinator and the window comes
// from a manual clock, passwords live in an in-memory store and the
// application settings in a temporary folder.

#include "dezizave.h"
#include "loginfixture.h"
#include "mainwindow.h"
#include "manualtimersource.h"
#include "memorycredentialstore.h"
#include "panelsession.h"
#include "scriptedpanel.h"

#include <QPointer>
#include <QSignalSpy>
#include <QStringList>

#include <functional>
#include <memory>

class LoginWidget;
class WaitForm;

// Dezizave with its inner state reachable by the tests.
class TestDezizave : public Dezizave
{
public:
    using Dezizave::Dezizave;

    KestrinCompatProxy &proxy() { return m_session->compatProxy(); }
    bool skipsRelogin(int user) const { return skipRelogin(user); }
    void setCurrentUser(int user) { m_session->setCurrentUser(user); }
    void setViewing(bool on) { m_session->setViewingMode(on); }
    // Shows the wait window of a configuration file being written.
    WaitForm *showWaitForm();
    // How many waits of waiting() are running: the coordinator waits for
    // its clock to move.
    int pausingDepth() const { return m_pausing; }
};

class SessionFixture
{
public:
    // The serial number of the panel (the link takes hexadecimal ones).
    static const QString Serial;
    // The settings sections of one login, in key order.
    static QStringList sectionNames();

    // Once per test program: the logger and the settings folder.
    bool prepare();
    // Plugs in a panel (main firmware 1.4 unless told otherwise) and starts
    // coordinator and window; the panel is found and the login dialog shown.
    bool start(const s_fw_info &header = ScriptedPanel::makeFirmwareHeader(0x0104));
    // Plugs in the panel, makes coordinator and window, without finding it.
    // `beforeStart` runs with the coordinator before the window is handed
    // to it (what start-up does with a file named on the command line).
    void create(const std::function<void(TestDezizave &)> &beforeStart = {});
    // Finds the panel: the login dialog appears.
    bool findPanel();
    // The update page reads firmware headers of its own after a login; a
    // test that counts the coordinator's header requests keeps it out.
    void quietUpdatePage();
    void stop();

    LoginWidget *loginWidget() const;
    bool loginShown() const;
    // Types the login and password into the dialog and presses Login; true
    // once the coordinator took the login (its loginSuccessful).
    bool logIn(const QString &login = QStringLiteral("admin"), const QString &password = QStringLiteral("1234"),
               bool remember = false);
    // Logs in and waits for the header, the settings objects, the read-all
    // started 100 ms later and the panel's last record (ready emitted).
    bool logInAndLoad(const QString &login = QStringLiteral("admin"),
                      const QString &password = QStringLiteral("1234"), bool remember = false);
    // Waits (real time, bounded) until the panel received `count` requests
    // of the operation in all.
    bool waitForRequests(e_ID_OPER operation, int count);
    // Lets the link's threads deliver what they have (real time, short).
    static void settle(int ms = 30);

    TemporarySettings settings;
    ManualTimerSource timers;
    std::unique_ptr<MemoryCredentialStore> store;
    std::unique_ptr<ScriptedPanel> panel;
    std::unique_ptr<TestDezizave> coordinator;
    std::unique_ptr<MainWindow> window;
    std::unique_ptr<QSignalSpy> loginSpy;
    std::unique_ptr<QSignalSpy> settingsSpy;
    std::unique_ptr<QSignalSpy> readySpy;
};
