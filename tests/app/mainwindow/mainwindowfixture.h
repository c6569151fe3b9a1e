#pragma once

#include "basesettingswidget.h"
#include "dezizave.h"
#include "mainwindow.h"
#include "manualtimersource.h"
#include "memorycredentialstore.h"
#include "panelsession.h"

#include <QByteArray>
#include <QEvent>
#include <QList>
#include <QTemporaryDir>
#include <QVariant>

#include <memory>

class QListWidget;
class QTabWidget;
class UserSettings;

// Counts the times a widget is polished anew for a changed style sheet.
class StyleChangeCounter : public QObject
{
public:
    explicit StyleChangeCounter(QWidget *widget) { widget->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::StyleChange)
            ++count;
        return false;
    }
};

// A coordinator whose login, edition, viewing mode and file writing a test
// sets by hand, and whose protocol only records what it would send.
class MainWindowDezizave : public Dezizave
{
    Q_OBJECT
public:
    MainWindowDezizave(TimerSource *timers, CredentialStore *store);

    // USER_ACCESS_READ or USER_ACCESS_READ_WRITE.
    int access = USER_ACCESS_READ_WRITE;

    void setViewing(bool on, const QString &file = QString());
    void setWritingFile(bool on) { isSettingsLoad = on; }
    void setEdition(KestrinIsp edition, int softVersion);

    // Operation codes of the messages sent so far.
    QList<int> sentOperations;
    int sentCount(int operation) const { return sentOperations.count(operation); }

    void setCurrentUser(int user) { m_session->setCurrentUser(user); }
    // Adds a panel user to the user model (made on first use).
    UserSettings *addUser(uchar id, const QString &name, bool admin, const QString &phone);

    // The configuration file services record what they were asked and
    // answer as set here.
    bool saveResult = true;
    bool lockResult = true;
    QStringList savedPaths;
    QStringList loadedPaths;
    QList<QStringList> viewedLists;
    int lockChecks = 0;
    // The stored starting path of the file dialogs when onLoadSettings ran.
    QString dirAtLoad;

    bool onSaveSettings(const QString &path) override;
    void onLoadSettings(const QString &path) override;
    bool lockCheck() override;
    void viewConfigFile(const QStringList &paths) override;

protected:
    int loginAccess() const override { return access; }
};

// A settings page whose answers to the leave check a test sets.
class FakeSettingsPage : public BaseSettingsWidget
{
    Q_OBJECT
public:
    using BaseSettingsWidget::BaseSettingsWidget;

    bool changed = false;
    bool blocked = false;
    int saved = 0;
    int cancelled = 0;

    bool checkChanges() override { return changed; }
    void saveChangedSettings() override { ++saved; changed = false; }
    void cancelChangedSettings() override { ++cancelled; changed = false; }
    bool blockChanges() override { return blocked; }
};

// One coordinator and one main window on a manual clock, with the
// application settings in a folder of their own.
class MainWindowFixture
{
public:
    // Call once, before any window exists (from initTestCase).
    static void isolateSettings(QTemporaryDir &dir);
    static void clearSettings();

    explicit MainWindowFixture(bool controlSocket = false, bool startupStep = false);
    ~MainWindowFixture();

    MainWindow *window() const { return m_window.get(); }
    MainWindowDezizave *coordinator() const { return m_coordinator.get(); }
    ManualTimerSource &timers() { return m_timers; }

    template <class T = QWidget>
    T *child(const char *name) const
    {
        return m_window->findChild<T *>(QLatin1String(name));
    }
    QTabWidget *tabs() const;
    QListWidget *settingsList() const;

    // Captions of the main tabs in order.
    QStringList tabCaptions() const;
    // Positions of the main tabs that can be selected.
    QList<int> enabledTabs() const;

    // Builds the settings list and puts two fake pages in place of the pages
    // of rows 0 and 1; the Settings tab is made current with the fake page
    // of row 0 shown.
    void useFakeSettingsPages();
    FakeSettingsPage *fakePage(int row) const { return m_fakePages.value(row); }

    int quitRequests = 0;
    int exitStatus = -1;

    // The window's file dialogs: what each was asked, in order, and what
    // they answer.
    struct DialogRequest
    {
        QString kind; // "save", "open" or "openMany"
        QString caption;
        QString dir;
        QString filter;
    };
    QList<DialogRequest> dialogRequests;
    QString fileAnswer;
    QStringList filesAnswer;
    // The stored starting path of the file dialogs ("savefiledir").
    static QVariant storedFileDir();

private:
    ManualTimerSource m_timers;
    MemoryCredentialStore m_store;
    std::unique_ptr<MainWindowDezizave> m_coordinator;
    std::unique_ptr<MainWindow> m_window;
    QList<FakeSettingsPage *> m_fakePages;
};
