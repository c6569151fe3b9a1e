// bench_read: the whole program, as main() builds it (offscreen), over a
// scripted panel filled to the limits of its edition, with a full journal.
// The user logs in and the program reads everything, then the journal whole.
// For each of the two reads the figures are what the panel sends for it
// (messages, bytes, reports), the process's CPU time (less what the simulated
// panel spends making its answers, which is given beside it) and that time as
// a share of the wire time: the time the link takes to carry the reports, one
// a millisecond. The read runs from the login to the end of the read-all, the
// journal's from there to the end of the journal's read. Both are repeated
// after a logout; the median of the rounds is the figure, and the GUI
// thread's part of it is given beside it.
//
// The panel's reports are there as fast as the link reads them, so that the
// figure is the program's own work; with --wire they cross a simulated wire
// at one a millisecond as on the real link, and the figure then also holds
// the cost of waking the link's threads for every report (which on a virtual
// machine may be far above that on a desktop).
//
// Options: --rounds N (default 5); --journal N: the journal's entries
// (default 16384, the most a panel keeps; 0: no journal); --wire;
// --show-log: the Logs tab shows every level and module while the panel is
// read (by default, as in a fresh installation, it shows none); --times: each
// read's start and end on CLOCK_MONOTONIC, to profile the reads alone.
#include "dezizave.h"
#include "fullpanel.h"
#include "journal.h"
#include "loginwidget.h"
#include "mainwindow.h"
#include "memorycredentialstore.h"
#include "scriptedjournal.h"
#include "scriptedpanel.h"
#include "startup.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

constexpr auto kReportPeriod = std::chrono::milliseconds(1);
// A round that takes longer has hung (a journal at its limits takes 82 s on
// the wire).
int readLimitMs = 60000;

double cpuMs(clockid_t clock)
{
    timespec t{};
    clock_gettime(clock, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

using Traffic = SimulatedPanel::Traffic;

Traffic operator-(const Traffic &a, const Traffic &b)
{
    return {a.messages - b.messages, a.bytes - b.bytes, a.reports - b.reports};
}

double wireMs(const Traffic &traffic)
{
    return traffic.reports * std::chrono::duration<double, std::milli>(kReportPeriod).count();
}

// One read of a round, from its start to its end.
struct Phase
{
    Traffic traffic;  // what the panel sent meanwhile
    double cpuMs = 0; // the process's, less the simulated panel's answers
    double panelCpuMs = 0;
    double guiCpuMs = 0;
    double wallMs = 0;
    // CLOCK_MONOTONIC at the start and at the end, for profiles
    // (perf record -k CLOCK_MONOTONIC, perf report --time).
    double from = 0;
    double to = 0;
};

// Takes the clocks at a phase's start and end.
class PhaseClock
{
public:
    explicit PhaseClock(const ScriptedPanel &panel) : m_panel(panel) {}

    void start(Phase &phase)
    {
        m_phase = &phase;
        phase.from = cpuMs(CLOCK_MONOTONIC) / 1e3;
        m_traffic = m_panel.panel()->sent();
        m_cpu = cpuMs(CLOCK_PROCESS_CPUTIME_ID);
        m_panelCpu = m_panel.answerCpuMs();
        m_guiCpu = cpuMs(CLOCK_THREAD_CPUTIME_ID);
        m_wall.start();
    }

    void stop()
    {
        Phase &phase = *m_phase;
        phase.wallMs = m_wall.nsecsElapsed() / 1e6;
        phase.guiCpuMs = cpuMs(CLOCK_THREAD_CPUTIME_ID) - m_guiCpu;
        phase.panelCpuMs = m_panel.answerCpuMs() - m_panelCpu;
        phase.cpuMs = cpuMs(CLOCK_PROCESS_CPUTIME_ID) - m_cpu - phase.panelCpuMs;
        phase.traffic = m_panel.panel()->sent() - m_traffic;
        phase.to = cpuMs(CLOCK_MONOTONIC) / 1e3;
    }

private:
    const ScriptedPanel &m_panel;
    Phase *m_phase = nullptr;
    Traffic m_traffic;
    double m_cpu = 0;
    double m_panelCpu = 0;
    double m_guiCpu = 0;
    QElapsedTimer m_wall;
};

struct Round
{
    Phase read;
    Phase journal;
};

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n == 0 ? 0 : n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

bool loginShown(Program &program)
{
    return QTest::qWaitFor(
        [&] {
            LoginWidget *dialog = program.coordinator()->getLoginWidget();
            return dialog && dialog->isVisible();
        },
        10000);
}

// Logs in and waits for the end of the read and, with a journal (of
// journalEvents events shown), for the end of the journal's read; false when
// one does not end.
bool logInAndRead(Program &program, const ScriptedPanel &panel, int journalEvents, Round &round)
{
    LoginWidget *dialog = program.coordinator()->getLoginWidget();
    dialog->findChild<QLineEdit *>(QStringLiteral("leLogin"))->setText(QStringLiteral("user1"));
    dialog->findChild<QLineEdit *>(QStringLiteral("lePassword"))->setText(QStringLiteral("1234"));
    QEventLoop loop;
    bool read = false;
    bool journalRead = journalEvents == 0;
    PhaseClock clock(panel);
    QMetaObject::Connection journalEnd;
    CoordinatorCore *coordinator = program.coordinator();
    const QMetaObject::Connection readEnd = QObject::connect(coordinator, &CoordinatorCore::ready, &loop, [&] {
        clock.stop();
        read = true;
        if (journalRead) {
            loop.quit();
            return;
        }
        // The panel announces its journal's tail after the read-all; the
        // program asks for the journal from there and the panel sends it
        // whole, then the end of the read. (The program's progress reaches
        // its end after the newest entries, and the read-all's end ends a
        // journal read too: neither is the end waited for.)
        clock.start(round.journal);
        Journal *journal = coordinator->getJournal();
        journalEnd = QObject::connect(journal, &Journal::loadingFinished, &loop, [&, journal] {
            if (journal->rowCount() < journalEvents)
                return;
            clock.stop();
            journalRead = true;
            loop.quit();
        });
    });
    QTimer::singleShot(readLimitMs, &loop, &QEventLoop::quit);

    clock.start(round.read);
    dialog->findChild<QPushButton *>(QStringLiteral("pbLogin"))->click();
    if (!read || !journalRead)
        loop.exec();
    QObject::disconnect(readEnd);
    QObject::disconnect(journalEnd);
    return read && journalRead;
}

bool logOutAndAgain(Program &program)
{
    MainWindow *window = program.window();
    auto *tabs = window->findChild<QTabWidget *>(QStringLiteral("twMain"));
    window->findChild<QAction *>(QStringLiteral("actionDisconnect"))->trigger();
    if (!QTest::qWaitFor([&] { return !tabs->isEnabled(); }, 10000))
        return false;
    window->findChild<QAction *>(QStringLiteral("actionConnect"))->trigger();
    return loginShown(program);
}

// The stored Logs tab selection of an engineer who follows everything.
void showEveryLevel()
{
    QSettings settings(QStringLiteral("Varnholt"), QStringLiteral("Morvane"));
    settings.beginWriteArray(QStringLiteral("loglevel"), LL_MESSAGE + 1);
    for (int level = 0; level <= LL_MESSAGE; ++level) {
        settings.setArrayIndex(level);
        settings.setValue(QStringLiteral("checked"), int(Qt::Checked));
    }
    settings.endArray();
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    Logger::registerTypes();
    QApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    const int roundsAt = arguments.indexOf(QStringLiteral("--rounds"));
    const int roundCount = roundsAt > 0 && roundsAt + 1 < arguments.size()
                               ? qMax(1, arguments.at(roundsAt + 1).toInt())
                               : 5;
    const bool showLog = arguments.contains(QStringLiteral("--show-log"));
    const bool wire = arguments.contains(QStringLiteral("--wire"));
    const bool times = arguments.contains(QStringLiteral("--times"));

    // Application settings of the run in a folder of their own.
    QTemporaryDir settingsDir;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir.path());
    if (showLog)
        showEveryLevel();

    const int journalAt = arguments.indexOf(QStringLiteral("--journal"));
    const int journalEntries = journalAt > 0 && journalAt + 1 < arguments.size()
                                   ? qBound(0, arguments.at(journalAt + 1).toInt(), 16384)
                                   : 16384;

    std::unique_ptr<ScriptedPanel> panel = ScriptedPanel::plugIn();
    panel->acceptLogin(0, USER_ACCESS_READ_WRITE);
    panel->setFirmwareHeader(16, ScriptedPanel::makeFirmwareHeader(0x0104));
    panel->setSettings(fullPanel::settings());
    int journalEvents = 0;
    if (journalEntries > 0) {
        const scriptedJournal::Journal journal = scriptedJournal::exampleJournal(journalEntries, 40000);
        panel->setJournal(journal.tail, journal.entries);
        journalEvents = journal.events;
    }
    if (wire) {
        panel->panel()->setReportPeriod(kReportPeriod);
        readLimitMs = 300000;
    }

    MemoryCredentialStore store;
    Program::Options options;
    options.environment.credentialStore = &store;
    options.controlSocket = false;
    options.startupStep = false;
    Program program(options);
    if (!loginShown(program)) {
        std::fprintf(stderr, "the login dialog did not come up\n");
        return 1;
    }

    std::printf("full panel (%d partitions, %d radio devices, %d users, %d keys, a journal of %d entries; reports "
                "%s; Logs tab showing %s)\n",
                fullPanel::partitions, fullPanel::radioDevices, fullPanel::users, fullPanel::keys, journalEntries,
                wire ? "one a millisecond" : "at once", showLog ? "every level" : "nothing");

    std::vector<Round> rounds;
    for (int i = 0; i < roundCount; ++i) {
        if (i > 0 && !logOutAndAgain(program)) {
            std::fprintf(stderr, "no login dialog after logging out\n");
            return 1;
        }
        panel->clearRequests();
        Round round;
        if (!logInAndRead(program, *panel, journalEvents, round)) {
            std::fprintf(stderr, "the read did not end within %d ms\n", readLimitMs);
            return 1;
        }
        std::printf("  round %d: read CPU %.1f ms (GUI thread %.1f ms, simulated panel besides %.1f ms), login to "
                    "loaded %.0f ms",
                    i + 1, round.read.cpuMs, round.read.guiCpuMs, round.read.panelCpuMs, round.read.wallMs);
        if (journalEntries > 0)
            std::printf("; journal CPU %.1f ms (GUI thread %.1f ms, simulated panel besides %.1f ms), %.0f ms",
                        round.journal.cpuMs, round.journal.guiCpuMs, round.journal.panelCpuMs, round.journal.wallMs);
        std::printf("\n");
        if (times) {
            std::printf("  round %d: read from %.6f to %.6f s", i + 1, round.read.from, round.read.to);
            if (journalEntries > 0)
                std::printf(", journal from %.6f to %.6f s", round.journal.from, round.journal.to);
            std::printf("\n");
        }
        rounds.push_back(round);
    }

    const auto report = [&rounds](const char *name, Phase Round::*phase, const char *end) {
        std::vector<double> cpu, guiCpu, wall, wire;
        for (const Round &round : rounds) {
            const Phase &p = round.*phase;
            cpu.push_back(p.cpuMs);
            guiCpu.push_back(p.guiCpuMs);
            wall.push_back(p.wallMs);
            wire.push_back(wireMs(p.traffic));
        }
        const Traffic &traffic = (rounds.front().*phase).traffic;
        const double wireMedian = median(wire);
        std::printf("%s: %d messages, %lld bytes, %d reports, wire time %.0f ms (first round); the program's CPU "
                    "%.1f ms (median of %zu; GUI thread %.1f ms), %.2f %% of the wire time (target <= 2 %%); %s "
                    "%.2f times the wire time\n",
                    name, traffic.messages, static_cast<long long>(traffic.bytes), traffic.reports, wireMs(traffic),
                    median(cpu), rounds.size(), median(guiCpu), 100.0 * median(cpu) / wireMedian, end,
                    median(wall) / wireMedian);
    };
    report("read", &Round::read, "login to loaded");
    if (journalEntries > 0)
        report("journal", &Round::journal, "the read");
    return 0;
}
