/*
 * Drives the whole program in-process against a scripted panel, with dialogs answered by queued
 * handlers and time moved by a manual clock. A run has to be started first, then logged in and
 * loaded; after that, files can be saved or written through the main window's own commands. Those
 * commands take their path from the shared `fileChosen`, so it is set before each trigger. Waits
 * poll a condition while ticks push the clock, and the panel's recorded requests show what was
 * written.
 */
#include "programrun.h"

#include "dezizave.h"
#include "fullpanel.h"
#include "hidtesthelpers.h"
#include "ibuttonmodel.h"
#include "loginwidget.h"
#include "mainwindow.h"
#include "modalanswerer.h"
#include "partitionmodel.h"
#include "usermodel.h"

#include <QAction>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

void InstallerAnswers::handle(QWidget *widget)
{
    // The two dialogs are matched by the exact name of their most derived class, so a subclass or
    // a rename would fall through to the unexpected branch.
    const QString type = QString::fromLatin1(widget->metaObject()->className());
    if (type == QLatin1String("WaitForm"))
        return;
    if (type == QLatin1String("KestrinConfigWidget")) {
        widget->findChild<QPushButton *>(QStringLiteral("pbApply"))->click();
        return;
    }
    if (auto *box = qobject_cast<QMessageBox *>(widget)) {
        const QString text = box->text();
        if (text.startsWith(QLatin1String("Note!!! After loading sensors")) || text == QLatin1String("Settings has been saved")) {
            box->button(QMessageBox::Ok)->click();
            return;
        }
        if (text.contains(QLatin1String("that are not in the configuration file"))) {
            box->button(QMessageBox::Yes)->click();
            return;
        }
        unexpected << text;
        box->reject();
        return;
    }
    // A window that is no message box has only its title to report. Even an empty title makes the
    // list non-empty, which is what callers test.
    unexpected << widget->windowTitle();
    widget->close();
}

// `count` is an upper limit on the windows answered. Each queued handler keeps a pointer to this
// object, so it must outlive the answerer's use of them.
void InstallerAnswers::queue(ModalAnswerer &answerer, int count)
{
    for (int i = 0; i < count; ++i)
        answerer.answer([this](QWidget *widget) { handle(widget); });
}

bool ProgramRun::start(const QList<ScriptedPanel::Message> &records, quint8 user, userAccessType_t access)
{
    // The panel gets its login, header and records before the program is constructed, so the
    // program's first contact already finds them.
    panel = ScriptedPanel::plugIn();
    panel->acceptLogin(user, access);
    panel->setFirmwareHeader(16, ScriptedPanel::makeFirmwareHeader(0x0104));
    panel->setSettings(records);
    Program::Options options;
    options.translations = false;
    // The program works on pointers to this run's store and clock. Both are declared before
    // `program` in the struct, so they are destroyed after it.
    options.environment.credentialStore = &store;
    options.environment.timers = &clock;
    options.environment.linkTiming = fastTiming();
    // Set after `fastTiming()` is assigned, which would otherwise overwrite it.
    options.environment.linkTiming.scanPeriodMs = 20;
    options.controlSocket = false;
    options.startupStep = false;
    // Reads `fileChosen` when a dialog is asked for, not now, so one run can serve many paths.
    const auto chosen = [this](QWidget *, const QString &, const QString &, const QString &) { return fileChosen; };
    options.saveFileDialog = chosen;
    options.openFileDialog = chosen;
    program = std::make_unique<Program>(options);
    return QTest::qWaitFor(
        [this] {
            LoginWidget *dialog = program->coordinator()->getLoginWidget();
            return dialog && dialog->isVisible();
        },
        5000);
}

bool ProgramRun::runClockUntil(const std::function<bool()> &done, int limitMs)
{
    // Each tick arms the next before it moves the clock, so that a wait the
    // program starts inside a tick (a nested event loop) is carried on too.
    QObject guard;
    ManualTimerSource *manual = &clock;
    std::function<void()> tick;
    tick = [&guard, &tick, manual] {
        QTimer::singleShot(1, &guard, tick);
        manual->advance(5);
    };
    // `guard` is the context of every pending tick. Its destruction on return cancels the last
    // one, which would otherwise use dead references to `tick` and `guard`.
    QTimer::singleShot(1, &guard, tick);
    return QTest::qWaitFor(done, limitMs);
}

bool ProgramRun::logInAndLoad()
{
    LoginWidget *dialog = program->coordinator()->getLoginWidget();
    ModalAnswerer::ignore(dialog);
    dialog->findChild<QLineEdit *>(QStringLiteral("leLogin"))->setText(QStringLiteral("user1"));
    dialog->findChild<QLineEdit *>(QStringLiteral("lePassword"))->setText(QStringLiteral("1234"));
    dialog->findChild<QPushButton *>(QStringLiteral("pbLogin"))->click();
    Dezizave *coordinator = program->coordinator();
    // The counts are those of `fullPanel`, so a panel with fewer records runs into the time limit
    // and gives false.
    return runClockUntil([coordinator] {
        const PartitionModel *registry = coordinator->partitionModel();
        return coordinator->isReady() && coordinator->getLoaderFinished() && registry
               && registry->getSensorList().size() == fullPanel::radioDevices && registry->getLoop()
               && registry->getLocalOuts(0) && registry->getLocalOuts(1)
               && coordinator->userModel()->rowCount() == fullPanel::users
               && coordinator->ibuttonModel()->rowCount() == fullPanel::keys;
    });
}

bool ProgramRun::trigger(const char *action)
{
    QAction *command = program->window()->findChild<QAction *>(QLatin1String(action));
    if (!command || !command->isEnabled()) {
        qWarning("%s is not offered", action);
        return false;
    }
    command->trigger();
    return true;
}

bool ProgramRun::writeFileIntoPanel(const QString &path, InstallerAnswers &answers)
{
    ModalAnswerer answerer;
    answers.queue(answerer, 8);
    fileChosen = path;
    if (!trigger("actionLoadSettings"))
        return false;
    ScriptedPanel *scripted = panel.get();
    // An unexpected box ends the wait: the caller reports it.
    runClockUntil([scripted, &answers] {
        return scripted->requestCount(_UsbRebootDevice) > 0 || !answers.unexpected.isEmpty();
    });
    // Asked again because the wait also ends on an unexpected box or at the time limit.
    return scripted->requestCount(_UsbRebootDevice) > 0;
}

bool ProgramRun::saveFile(const QString &path)
{
    fileChosen = path;
    // Declared before the answerer so that it is destroyed after it.
    InstallerAnswers answers;
    ModalAnswerer answerer;
    // The content dialog, then the note that the file was saved.
    answers.queue(answerer, 2);
    if (!trigger("actionSaveSettings"))
        return false;
    if (!answers.unexpected.isEmpty()) {
        qWarning("%s", qPrintable(answers.unexpected.join(QStringLiteral(" / "))));
        return false;
    }
    return answerer.seenTexts().size() == 2;
}

bool ProgramRun::runClockFor(qint64 ms)
{
    // The deadline is in manual time: 3000 ms takes 600 ticks of 5 ms.
    const qint64 until = clock.nowMs() + ms;
    ManualTimerSource *manual = &clock;
    return runClockUntil([manual, until] { return manual->nowMs() >= until; });
}

QStringList ProgramRun::writesReceived() const
{
    QStringList writes;
    for (const QByteArray &request : panel->requests()) {
        const auto header = records::readMessageHeader(request);
        if (!header)
            continue;
        const int operation = header->operation;
        // The ranges rely on the numeric order of the operation codes: one added between the
        // bounds is counted as a write. Order and repeats are kept, so operation 40 sent twice for
        // index 3 gives "40/3" twice.
        if ((operation >= _MenuConfigWriteSensor && operation <= _MenuConfigWriteOutGroup)
            || (operation >= _MenuConfigDelIButton && operation <= _MenuConfigDelVantorDev)
            || operation == _UsbRebootDevice)
            writes << QStringLiteral("%1/%2").arg(operation).arg(header->index);
    }
    return writes;
}
