#pragma once

#include "manualtimersource.h"
#include "memorycredentialstore.h"
#include "scriptedpanel.h"
#include "startup.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class ModalAnswerer;
class QWidget;

// The answers an installer gives to what the program asks while a file is
// saved or written: Apply in the content dialog, OK to the notes about
// devices of another panel and to the saved file, Yes to deleting the
// panel's devices the file does not hold. The wait window is left alone.
// Anything else is a box the installer did not expect: its text is kept and
// it is rejected.
struct InstallerAnswers
{
    QStringList unexpected;
    void handle(QWidget *widget);
    void queue(ModalAnswerer &answerer, int count);
};

// One run of the whole program over one scripted panel of the GSM edition,
// on a manual clock: the fixture of the tests that carry configuration files
// through the program.
struct ProgramRun
{
    ManualTimerSource clock;
    std::unique_ptr<ScriptedPanel> panel;
    MemoryCredentialStore store;
    // What the program's file dialogs answer.
    QString fileChosen;
    std::unique_ptr<Program> program;

    // Plugs in a panel with these records and starts the program; true once
    // the login dialog is shown.
    bool start(const QList<ScriptedPanel::Message> &records, quint8 user = 0,
               userAccessType_t access = USER_ACCESS_READ_WRITE);
    // Logs in and waits until everything of a panel filled to its limits is
    // read: the settings, the radio devices, the loop, both outputs, the
    // users and the keys.
    bool logInAndLoad();
    // Moves the clock on (5 ms every real millisecond) until `done`, so that
    // the program's timed steps run without the test waiting them out; false
    // when `done` did not come within the real time limit.
    bool runClockUntil(const std::function<bool()> &done, int limitMs = 30000);
    // Triggers a command of the main window by its object name; false when
    // it is missing or not offered.
    bool trigger(const char *action);
    // File > Load settings with the file, answered as an installer would;
    // true once the panel was told to restart.
    bool writeFileIntoPanel(const QString &path, InstallerAnswers &answers);
    // File > Save settings into the file, every section chosen; true once it
    // is written.
    bool saveFile(const QString &path);
    // Moves the clock on by `ms` (as runClockUntil does).
    bool runClockFor(qint64 ms);
    // The requests the panel received that change what it holds: settings
    // records written, deletions and the restart, as "operation/index".
    QStringList writesReceived() const;
};
