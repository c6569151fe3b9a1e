// bench_read: the host's cost of reading a panel, as an installer meets it.
//
// The whole program, as main() builds it (offscreen unless QT_QPA_PLATFORM
// says otherwise), over a scripted panel filled to the limits of its edition.
// The headline is the first login after the program's start: each round is a
// process of its own, started afresh, that waits until its window is idle,
// logs in with the panel's reports crossing a simulated wire at one a
// millisecond, and counts the CPU time of the whole process (every thread,
// less what the simulated panel spends making its answers) from the login to
// the moment the window is idle again after the load: the read done, the
// pages built and painted. That time is given as a share of the wire time,
// the time the reports of the read take on the wire (budget 2 %); the figure
// is the median over the processes.
//
// Beside it: the same logins counted to the end of the read only; later
// logins of the same processes (warm: pages and caches made once); the first
// and later logins with the reports there at once (unpaced: the program's own
// work without the wire's wake-ups); and the journal's whole read after a
// login, unpaced, as a share of its wire time.
//
// Options: --processes N (default 5): processes per figure; --warm N
// (default 1): later logins per process; --journal N: the journal's entries
// for the journal's figure (default 16384, the most a panel keeps; 0: no
// journal figure); --show-log: the Logs tab shows every level and module (by
// default, as in a fresh installation, it shows none); --times: each
// login's start and end on CLOCK_MONOTONIC, to profile a read alone
// (perf record -k CLOCK_MONOTONIC, perf report --time).
//
// One process alone: --child [--wire] [--journal N] [--rounds N] [--show-log]
// [--times] [--paints] [--period-us N] [--quiet-ms N] [--quiet-cpu-us N] runs
// the logins in this process and prints their figures; with --rounds 1 it is
// the first login alone; --paints lists the widgets each login painted, most
// pixels first; --period-us sets the wire's time per report (with --wire).
// Under valgrind --tool=callgrind --collect-atstart=no it collects from each
// login's click to the window's idle (give --quiet-ms 3000 --quiet-cpu-us
// 200000 there: the threads take turns and run some 50 times slower; a paced
// login there takes --wire --period-us 40000 to keep the wire's pace).
#include "dezizave.h"
#include "fullpanel.h"
#include "journal.h"
#include "loginwidget.h"
#include "mainwindow.h"
#include "median.h"
#include "memorycredentialstore.h"
#include "scriptedjournal.h"
#include "scriptedpanel.h"
#include "startup.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLineEdit>
#include <QPaintEvent>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define BENCH_TOGGLE_COLLECT() CALLGRIND_TOGGLE_COLLECT
#else
#define BENCH_TOGGLE_COLLECT()
#endif

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <pthread.h>
#include <sys/resource.h>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

constexpr auto kReportPeriod = std::chrono::milliseconds(1);
// A round that takes longer has hung (a journal at its limits takes 82 s on
// the wire).
int readLimitMs = 60000;

// The window is idle once its thread has run (or waited to run) less than
// kQuietCpuUs (--quiet-cpu-us) in kQuietMs (--quiet-ms); the moment it became
// idle is the start of that stretch.
constexpr int kQuietMs = 200;
constexpr int kQuietCpuUs = 500;
constexpr int kWatchPeriodMs = 2;

double clockMs(clockid_t clock)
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

// CPU time and the number of times the scheduler ran it, per thread of the
// process, from /proc.
struct ThreadTimes
{
    std::string name;
    double cpuMs = 0;
    long long runs = 0;
};

std::map<pid_t, ThreadTimes> threadTimes()
{
    std::map<pid_t, ThreadTimes> threads;
    DIR *dir = opendir("/proc/self/task");
    if (!dir)
        return threads;
    while (dirent *entry = readdir(dir)) {
        const pid_t tid = pid_t(std::atol(entry->d_name));
        if (tid <= 0)
            continue;
        const std::string base = std::string("/proc/self/task/") + entry->d_name;
        ThreadTimes times;
        if (FILE *f = std::fopen((base + "/schedstat").c_str(), "r")) {
            unsigned long long runNs = 0, waitNs = 0, runs = 0;
            if (std::fscanf(f, "%llu %llu %llu", &runNs, &waitNs, &runs) == 3) {
                times.cpuMs = runNs / 1e6;
                times.runs = (long long)runs;
            }
            std::fclose(f);
        }
        if (FILE *f = std::fopen((base + "/comm").c_str(), "r")) {
            char name[64] = {};
            if (std::fgets(name, sizeof name, f))
                times.name = std::string(name, strcspn(name, "\n"));
            std::fclose(f);
        }
        threads[tid] = times;
    }
    closedir(dir);
    return threads;
}

// The threads of the process in four groups.
struct ThreadShares
{
    double guiMs = 0;
    long long guiRuns = 0;
    double readerMs = 0;
    long long readerRuns = 0;
    double writerMs = 0; // with the simulated panel's answers
    double otherMs = 0;
};

ThreadShares shares(const std::map<pid_t, ThreadTimes> &from, const std::map<pid_t, ThreadTimes> &to,
                    const std::string &leftOut)
{
    ThreadShares s;
    for (const auto &[tid, t] : to) {
        const auto before = from.find(tid);
        const double ms = t.cpuMs - (before != from.end() ? before->second.cpuMs : 0);
        const long long runs = t.runs - (before != from.end() ? before->second.runs : 0);
        if (tid == getpid()) {
            s.guiMs += ms;
            s.guiRuns += runs;
        } else if (t.name == "hid reader") {
            s.readerMs += ms;
            s.readerRuns += runs;
        } else if (t.name == "hid writer") {
            s.writerMs += ms;
        } else if (t.name != leftOut) {
            s.otherMs += ms;
        }
    }
    return s;
}

// Watches the GUI thread from a thread of its own and tells when the window
// has become idle. Its own CPU time is kept apart.
class IdleWatch
{
public:
    static constexpr const char *threadName = "bench idle";

    struct Sample
    {
        double monotonicMs = 0;
        double processCpuMs = 0;
        double guiCpuMs = 0;
        // The GUI thread's time running or waiting to run: a thread that
        // waits for a core on a busy machine is not idle.
        double guiBusyMs = 0;
        double ownCpuMs = 0; // this watch's, to be taken out
        double panelCpuMs = 0;
        long long pageFaults = 0; // the process's, each a first touch of a page
    };

    IdleWatch(const ScriptedPanel &panel, int quietMs, int quietCpuUs)
        : m_panel(panel), m_quietMs(quietMs), m_quietCpuMs(quietCpuUs / 1e3)
    {
        pthread_getcpuclockid(pthread_self(), &m_guiClock);
        const std::string stat = "/proc/self/task/" + std::to_string(gettid()) + "/schedstat";
        m_guiSchedstat = open(stat.c_str(), O_RDONLY);
        m_thread = std::thread([this] { run(); });
    }

    ~IdleWatch()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_stop = true;
        }
        m_cond.notify_all();
        m_thread.join();
        if (m_guiSchedstat >= 0)
            close(m_guiSchedstat);
    }

    Sample sample() const
    {
        Sample s;
        s.monotonicMs = clockMs(CLOCK_MONOTONIC);
        s.processCpuMs = clockMs(CLOCK_PROCESS_CPUTIME_ID);
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        s.pageFaults = usage.ru_minflt + usage.ru_majflt;
        s.guiCpuMs = clockMs(m_guiClock);
        s.guiBusyMs = guiBusyMs();
        s.ownCpuMs = m_ownCpuMs.load();
        s.panelCpuMs = m_panel.answerCpuMs();
        return s;
    }

    // Runs the event loop until the window has been idle for kQuietMs, from
    // now on; returns the sample of the moment it became idle, or false when
    // it did not within limitMs.
    bool waitForIdle(Sample *idle, int limitMs)
    {
        QEventLoop loop;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_loop = &loop;
            m_found = false;
            m_watching = true;
            m_window.clear();
        }
        m_cond.notify_all();
        QTimer::singleShot(limitMs, &loop, &QEventLoop::quit);
        loop.exec();
        std::lock_guard<std::mutex> lock(m_mutex);
        m_watching = false;
        m_loop = nullptr;
        if (m_found)
            *idle = m_idle;
        return m_found;
    }

private:
    double guiBusyMs() const
    {
        char text[128] = {};
        if (m_guiSchedstat < 0 || pread(m_guiSchedstat, text, sizeof text - 1, 0) <= 0)
            return 0;
        unsigned long long runNs = 0, waitNs = 0;
        std::sscanf(text, "%llu %llu", &runNs, &waitNs);
        return (runNs + waitNs) / 1e6;
    }

    void run()
    {
        pthread_setname_np(pthread_self(), threadName);
        std::unique_lock<std::mutex> lock(m_mutex);
        while (!m_stop) {
            if (!m_watching) {
                m_cond.wait(lock, [this] { return m_stop || m_watching; });
                continue;
            }
            m_cond.wait_for(lock, std::chrono::milliseconds(kWatchPeriodMs));
            m_ownCpuMs = clockMs(CLOCK_THREAD_CPUTIME_ID);
            if (!m_watching || m_found)
                continue;
            const Sample now = sample();
            m_window.push_back(now);
            // The oldest sample still within the stretch of kQuietMs.
            while (m_window.size() > 1 && now.monotonicMs - m_window[1].monotonicMs >= m_quietMs)
                m_window.erase(m_window.begin());
            const Sample &first = m_window.front();
            if (now.monotonicMs - first.monotonicMs >= m_quietMs && now.guiBusyMs - first.guiBusyMs < m_quietCpuMs) {
                m_idle = first;
                m_found = true;
                QMetaObject::invokeMethod(m_loop, &QEventLoop::quit, Qt::QueuedConnection);
            }
        }
    }

    const ScriptedPanel &m_panel;
    const int m_quietMs;
    const double m_quietCpuMs;
    clockid_t m_guiClock{};
    int m_guiSchedstat = -1;
    std::atomic<double> m_ownCpuMs{0};
    std::mutex m_mutex;
    std::condition_variable m_cond;
    bool m_stop = false;
    bool m_watching = false;
    bool m_found = false;
    QEventLoop *m_loop = nullptr;
    std::vector<Sample> m_window;
    Sample m_idle;
    std::thread m_thread;
};

// Counts the window's repaints: each update request paints what changed
// since the last one.
class RepaintCounter : public QObject
{
public:
    explicit RepaintCounter(QWidget *window) { window->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::UpdateRequest)
            ++count;
        return false;
    }
};

// With --paints: which widgets painted during a login, how often and how
// much of their area, for finding what a load repaints needlessly.
class PaintCensus : public QObject
{
public:
    PaintCensus() { qApp->installEventFilter(this); }
    ~PaintCensus() override { qApp->removeEventFilter(this); }

    void print() const
    {
        std::vector<std::pair<QString, Painted>> rows(m_painted.begin(), m_painted.end());
        std::sort(rows.begin(), rows.end(),
                  [](const auto &a, const auto &b) { return a.second.pixels > b.second.pixels; });
        std::printf("  painted (widget: paints, thousands of pixels):\n");
        for (size_t i = 0; i < rows.size() && i < 40; ++i)
            std::printf("    %s: %d, %lld\n", qPrintable(rows[i].first), rows[i].second.paints,
                        rows[i].second.pixels / 1000);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Paint || !watched->isWidgetType())
            return false;
        QString name;
        for (QObject *o = watched; o && name.size() < 160; o = o->parent()) {
            const QString part = o->objectName().isEmpty() ? QLatin1String(o->metaObject()->className())
                                                           : o->objectName();
            name = name.isEmpty() ? part : part + QLatin1Char('/') + name;
            if (!o->objectName().isEmpty() && o->objectName().startsWith(QLatin1String("tab")))
                break;
        }
        Painted &p = m_painted[name];
        ++p.paints;
        for (const QRect &r : static_cast<QPaintEvent *>(event)->region())
            p.pixels += (long long)r.width() * r.height();
        return false;
    }

private:
    struct Painted
    {
        int paints = 0;
        long long pixels = 0;
    };
    std::map<QString, Painted> m_painted;
};

// One login: from the click to the end of the read, to the window idle
// after it, and the journal's read.
struct Login
{
    Traffic traffic; // what the panel sent for the read
    double loadedCpuMs = 0;
    double loadedWallMs = 0;
    double cpuMs = 0; // to idle: the process's, less the simulated panel's answers
    double wallMs = 0;
    double guiCpuMs = 0;
    double panelCpuMs = 0;
    long long pageFaults = 0;
    int repaints = 0; // of the window's contents
    ThreadShares threads; // to idle, seen up to kQuietMs later
    double from = 0;      // CLOCK_MONOTONIC, s
    double to = 0;
    // The journal's read after it (unpaced runs with a journal).
    Traffic journalTraffic;
    double journalCpuMs = 0;
    double journalGuiCpuMs = 0;
    double journalWallMs = 0;
};

bool loginShown(Program &program)
{
    return QTest::qWaitFor(
        [&] {
            LoginWidget *dialog = program.coordinator()->getLoginWidget();
            return dialog && dialog->isVisible();
        },
        10000);
}

double panelAndWatch(const IdleWatch::Sample &from, const IdleWatch::Sample &to)
{
    return (to.panelCpuMs - from.panelCpuMs) + (to.ownCpuMs - from.ownCpuMs);
}

// Logs in and waits for the end of the read, then for the window's idle or,
// with a journal (of journalEvents events shown), for the end of the
// journal's read; false when one does not end.
bool logInAndRead(Program &program, const ScriptedPanel &panel, IdleWatch &watch, int journalEvents, Login &login,
                  bool paints)
{
    LoginWidget *dialog = program.coordinator()->getLoginWidget();
    dialog->findChild<QLineEdit *>(QStringLiteral("leLogin"))->setText(QStringLiteral("user1"));
    dialog->findChild<QLineEdit *>(QStringLiteral("lePassword"))->setText(QStringLiteral("1234"));
    // The typing is done before the clock starts.
    IdleWatch::Sample settled;
    if (!watch.waitForIdle(&settled, readLimitMs)) {
        std::fprintf(stderr, "the window did not become idle before the login\n");
        return false;
    }

    QEventLoop loop;
    bool read = false;
    bool journalRead = journalEvents == 0;
    CoordinatorCore *coordinator = program.coordinator();
    IdleWatch::Sample loaded;
    Traffic traffic;
    QMetaObject::Connection journalEnd;
    IdleWatch::Sample journalStart;
    double journalGuiStart = 0;
    Traffic journalTraffic;
    const QMetaObject::Connection readEnd = QObject::connect(coordinator, &CoordinatorCore::ready, &loop, [&] {
        loaded = watch.sample();
        traffic = panel.panel()->sent();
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
        journalStart = loaded;
        journalGuiStart = clockMs(CLOCK_THREAD_CPUTIME_ID);
        journalTraffic = traffic;
        Journal *journal = coordinator->getJournal();
        journalEnd = QObject::connect(journal, &Journal::loadingFinished, &loop, [&, journal] {
            if (journal->rowCount() < journalEvents)
                return;
            const IdleWatch::Sample end = watch.sample();
            login.journalCpuMs = end.processCpuMs - journalStart.processCpuMs - panelAndWatch(journalStart, end);
            login.journalGuiCpuMs = clockMs(CLOCK_THREAD_CPUTIME_ID) - journalGuiStart;
            login.journalWallMs = end.monotonicMs - journalStart.monotonicMs;
            login.journalTraffic = panel.panel()->sent() - journalTraffic;
            journalRead = true;
            loop.quit();
        });
    });
    QTimer::singleShot(readLimitMs, &loop, &QEventLoop::quit);

    const Traffic sentBefore = panel.panel()->sent();
    const std::map<pid_t, ThreadTimes> threadsBefore = threadTimes();
    RepaintCounter repaints(program.window());
    std::unique_ptr<PaintCensus> census(paints ? new PaintCensus : nullptr);
    const IdleWatch::Sample start = watch.sample();
    BENCH_TOGGLE_COLLECT();
    dialog->findChild<QPushButton *>(QStringLiteral("pbLogin"))->click();
    if (!read || !journalRead)
        loop.exec();
    QObject::disconnect(readEnd);
    QObject::disconnect(journalEnd);
    if (!read || !journalRead)
        return false;

    login.traffic = traffic - sentBefore;
    login.loadedCpuMs = loaded.processCpuMs - start.processCpuMs - panelAndWatch(start, loaded);
    login.loadedWallMs = loaded.monotonicMs - start.monotonicMs;
    IdleWatch::Sample idle = loaded;
    const bool idleSeen = journalEvents > 0 || watch.waitForIdle(&idle, readLimitMs);
    BENCH_TOGGLE_COLLECT();
    if (!idleSeen)
        return false;
    login.threads = shares(threadsBefore, threadTimes(), IdleWatch::threadName);
    login.cpuMs = idle.processCpuMs - start.processCpuMs - panelAndWatch(start, idle);
    login.wallMs = idle.monotonicMs - start.monotonicMs;
    login.guiCpuMs = idle.guiCpuMs - start.guiCpuMs;
    login.panelCpuMs = idle.panelCpuMs - start.panelCpuMs;
    login.pageFaults = idle.pageFaults - start.pageFaults;
    login.repaints = repaints.count;
    if (census)
        census->print();
    login.threads.writerMs -= login.panelCpuMs;
    login.from = start.monotonicMs / 1e3;
    login.to = idle.monotonicMs / 1e3;
    return true;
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

int intOption(const QStringList &arguments, const QString &name, int fallback, int low, int high)
{
    const int at = arguments.indexOf(name);
    return at > 0 && at + 1 < arguments.size() ? qBound(low, arguments.at(at + 1).toInt(), high) : fallback;
}

// The logins of one process; each is printed for a person and, after "@",
// for the parent process.
int childRun(const QStringList &arguments)
{
    const int rounds = intOption(arguments, QStringLiteral("--rounds"), 1, 1, 1000);
    const bool showLog = arguments.contains(QStringLiteral("--show-log"));
    const bool wire = arguments.contains(QStringLiteral("--wire"));
    const bool times = arguments.contains(QStringLiteral("--times"));
    const bool paints = arguments.contains(QStringLiteral("--paints"));
    const int journalEntries = intOption(arguments, QStringLiteral("--journal"), 0, 0, 16384);

    // Application settings of the run in a folder of their own.
    QTemporaryDir settingsDir;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir.path());
    if (showLog)
        showEveryLevel();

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
        // Under callgrind, which runs the program some 50 times slower, a
        // longer period keeps the wire's pace relative to the program's.
        panel->panel()->setReportPeriod(std::chrono::microseconds(
            intOption(arguments, QStringLiteral("--period-us"), int(std::chrono::microseconds(kReportPeriod).count()),
                      1, 1000000)));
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
    IdleWatch watch(*panel, intOption(arguments, QStringLiteral("--quiet-ms"), kQuietMs, 10, 60000),
                    intOption(arguments, QStringLiteral("--quiet-cpu-us"), kQuietCpuUs, 1, 10000000));

    for (int i = 0; i < rounds; ++i) {
        if (i > 0 && !logOutAndAgain(program)) {
            std::fprintf(stderr, "no login dialog after logging out\n");
            return 1;
        }
        panel->clearRequests();
        Login login;
        if (!logInAndRead(program, *panel, watch, journalEvents, login, paints)) {
            std::fprintf(stderr, "the read did not end within %d ms\n", readLimitMs);
            return 1;
        }
        const Traffic &t = login.traffic;
        if (journalEvents == 0) {
            std::printf("  login %d: CPU %.1f ms to idle (GUI thread %.1f ms, run %lld times; link reader %.1f ms, "
                        "run %lld times; writer %.1f ms; other threads %.1f ms; simulated panel besides %.1f ms), "
                        "%.1f ms to loaded; login to loaded %.0f ms, to idle %.0f ms; %d reports; %lld page "
                        "faults; %d repaints\n",
                        i + 1, login.cpuMs, login.guiCpuMs, login.threads.guiRuns, login.threads.readerMs,
                        login.threads.readerRuns, login.threads.writerMs, login.threads.otherMs, login.panelCpuMs,
                        login.loadedCpuMs, login.loadedWallMs, login.wallMs, t.reports, login.pageFaults,
                        login.repaints);
        } else {
            const Traffic &j = login.journalTraffic;
            std::printf("  login %d: read CPU %.1f ms to loaded, %.0f ms; journal CPU %.1f ms (GUI thread %.1f ms), "
                        "%.0f ms, %d reports\n",
                        i + 1, login.loadedCpuMs, login.loadedWallMs, login.journalCpuMs, login.journalGuiCpuMs,
                        login.journalWallMs, j.reports);
        }
        if (times)
            std::printf("  login %d: from %.6f to %.6f s\n", i + 1, login.from, login.to);
        const Traffic &j = login.journalTraffic;
        std::printf("@ %d %d %lld %d %.3f %.3f %.3f %.3f %.3f %.3f %.3f %lld %.3f %lld %.3f %.3f %d %lld %d %.3f "
                    "%.3f %.3f\n",
                    i + 1, t.messages, static_cast<long long>(t.bytes), t.reports, login.loadedCpuMs,
                    login.loadedWallMs, login.cpuMs, login.wallMs, login.guiCpuMs, login.panelCpuMs,
                    login.threads.guiMs, login.threads.guiRuns, login.threads.readerMs, login.threads.readerRuns,
                    login.threads.writerMs, login.threads.otherMs, j.messages, static_cast<long long>(j.bytes),
                    j.reports, login.journalCpuMs, login.journalGuiCpuMs, login.journalWallMs);
        std::fflush(stdout);
    }
    return 0;
}

// What a child printed for the parent.
struct Figures
{
    int messages = 0;
    long long bytes = 0;
    int reports = 0;
    double loadedCpuMs = 0;
    double loadedWallMs = 0;
    double cpuMs = 0;
    double wallMs = 0;
    double guiCpuMs = 0;
    double panelCpuMs = 0;
    double guiMs = 0;
    long long guiRuns = 0;
    double readerMs = 0;
    long long readerRuns = 0;
    double writerMs = 0;
    double otherMs = 0;
    int journalMessages = 0;
    long long journalBytes = 0;
    int journalReports = 0;
    double journalCpuMs = 0;
    double journalGuiCpuMs = 0;
    double journalWallMs = 0;
};

// Runs one child and returns the figures of its logins, in order; empty when
// it failed.
std::vector<Figures> runChild(const QStringList &arguments)
{
    QProcess child;
    // The program's own output goes to its standard error, shown only when
    // the child fails.
    child.start(QCoreApplication::applicationFilePath(), QStringList{QStringLiteral("--child")} + arguments);
    std::vector<Figures> logins;
    if (!child.waitForStarted(10000))
        return logins;
    QByteArray pending;
    const auto takeLines = [&] {
        pending += child.readAllStandardOutput();
        int end;
        while ((end = pending.indexOf('\n')) >= 0) {
            const QByteArray line = pending.left(end);
            pending.remove(0, end + 1);
            if (!line.startsWith('@')) {
                std::printf("%s\n", line.constData());
                std::fflush(stdout);
                continue;
            }
            Figures f;
            int round = 0;
            if (std::sscanf(line.constData() + 1,
                            "%d %d %lld %d %lf %lf %lf %lf %lf %lf %lf %lld %lf %lld %lf %lf %d %lld %d %lf %lf %lf",
                            &round, &f.messages, &f.bytes, &f.reports, &f.loadedCpuMs, &f.loadedWallMs, &f.cpuMs,
                            &f.wallMs, &f.guiCpuMs, &f.panelCpuMs, &f.guiMs, &f.guiRuns, &f.readerMs,
                            &f.readerRuns, &f.writerMs, &f.otherMs, &f.journalMessages, &f.journalBytes,
                            &f.journalReports, &f.journalCpuMs, &f.journalGuiCpuMs, &f.journalWallMs) == 22)
                logins.push_back(f);
        }
    };
    QByteArray errors;
    while (child.state() != QProcess::NotRunning) {
        child.waitForReadyRead(1000);
        takeLines();
        errors = (errors + child.readAllStandardError()).right(4000);
    }
    takeLines();
    if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) {
        errors = (errors + child.readAllStandardError()).right(4000);
        std::fprintf(stderr, "%s", errors.constData());
        logins.clear();
    }
    return logins;
}

template <typename F>
std::vector<double> each(const std::vector<Figures> &logins, F value)
{
    std::vector<double> values;
    for (const Figures &f : logins)
        values.push_back(value(f));
    return values;
}

double share(double cpuMs, int reports)
{
    return reports > 0 ? 100.0 * cpuMs / wireMs({0, 0, reports}) : 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    Program::prepareProcess();
    Logger::registerTypes();
    QApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.contains(QStringLiteral("--child")))
        return childRun(arguments);

    const int processes = intOption(arguments, QStringLiteral("--processes"), 5, 1, 100);
    const int warm = intOption(arguments, QStringLiteral("--warm"), 1, 0, 100);
    const int journalEntries = intOption(arguments, QStringLiteral("--journal"), 16384, 0, 16384);
    QStringList passed;
    for (const QString &option : {QStringLiteral("--show-log"), QStringLiteral("--times")}) {
        if (arguments.contains(option))
            passed << option;
    }
    const QStringList rounds{QStringLiteral("--rounds"), QString::number(1 + warm)};

    std::printf("full panel (%d partitions, %d radio devices, %d users, %d keys; Logs tab showing %s)\n",
                fullPanel::partitions, fullPanel::radioDevices, fullPanel::users, fullPanel::keys,
                passed.contains(QStringLiteral("--show-log")) ? "every level" : "nothing");

    // First and later logins of fresh processes, paced and unpaced.
    const auto series = [&](bool wire, std::vector<Figures> &first, std::vector<Figures> &later) {
        for (int p = 0; p < processes; ++p) {
            std::printf(" process %d, reports %s:\n", p + 1, wire ? "one a millisecond" : "at once");
            QStringList childArguments = passed + rounds;
            if (wire)
                childArguments << QStringLiteral("--wire");
            const std::vector<Figures> logins = runChild(childArguments);
            if (logins.size() != size_t(1 + warm))
                return false;
            first.push_back(logins.front());
            later.insert(later.end(), logins.begin() + 1, logins.end());
        }
        return true;
    };
    std::vector<Figures> paced, pacedWarm, unpaced, unpacedWarm;
    if (!series(true, paced, pacedWarm) || !series(false, unpaced, unpacedWarm)) {
        std::fprintf(stderr, "a process did not complete its logins\n");
        return 1;
    }

    const Figures &read = paced.front();
    const auto cpu = [](const Figures &f) { return f.cpuMs; };
    const auto loadedCpu = [](const Figures &f) { return f.loadedCpuMs; };
    const double headline = median(each(paced, cpu));
    const double readWire = wireMs({0, 0, read.reports});
    std::printf("read: %d messages, %lld bytes, %d reports, wire time %.0f ms\n", read.messages, read.bytes,
                read.reports, readWire);
    std::printf("  first login, paced: CPU %.1f ms from the login to the window idle (median of %d processes; GUI "
                "thread %.1f ms run %.0f times, link reader %.1f ms run %.0f times, writer %.1f ms, other threads "
                "%.1f ms), %.2f %% of the wire time; %.1f ms to loaded (%.2f %%); login to idle %.0f ms\n",
                headline, processes, median(each(paced, [](const Figures &f) { return f.guiMs; })),
                median(each(paced, [](const Figures &f) { return double(f.guiRuns); })),
                median(each(paced, [](const Figures &f) { return f.readerMs; })),
                median(each(paced, [](const Figures &f) { return double(f.readerRuns); })),
                median(each(paced, [](const Figures &f) { return f.writerMs; })),
                median(each(paced, [](const Figures &f) { return f.otherMs; })), share(headline, read.reports),
                median(each(paced, loadedCpu)), share(median(each(paced, loadedCpu)), read.reports),
                median(each(paced, [](const Figures &f) { return f.wallMs; })));
    const auto beside = [&](const char *name, const std::vector<Figures> &logins) {
        if (logins.empty())
            return;
        const double ms = median(each(logins, cpu));
        std::printf("  %s: CPU %.1f ms to idle (median of %zu; GUI thread %.1f ms, link reader %.1f ms), %.2f %% "
                    "of the wire time; %.1f ms to loaded (%.2f %%)\n",
                    name, ms, logins.size(), median(each(logins, [](const Figures &f) { return f.guiMs; })),
                    median(each(logins, [](const Figures &f) { return f.readerMs; })), share(ms, read.reports),
                    median(each(logins, loadedCpu)), share(median(each(logins, loadedCpu)), read.reports));
    };
    // The link's reader wakes once for every report the panel sends: what
    // that costs on its own is the floor of the headline.
    const double readerMs = median(each(paced, [](const Figures &f) { return f.readerMs; }));
    const double readerRuns = median(each(paced, [](const Figures &f) { return double(f.readerRuns); }));
    std::printf("  the link reader alone, paced: %.1f ms over %.0f wake-ups (%.1f us a report), %.2f %% of the wire "
                "time: the floor while every report wakes it\n",
                readerMs, readerRuns, 1000.0 * readerMs / qMax(1, read.reports), share(readerMs, read.reports));
    beside("later logins, paced (warm)", pacedWarm);
    beside("first login, reports at once", unpaced);
    beside("later logins, reports at once (warm)", unpacedWarm);
    std::printf("headline: read, first login after start at one report a millisecond: %.1f ms of CPU for %.0f ms "
                "on the wire, %.2f %% (budget 2 %%)\n",
                headline, readWire, share(headline, read.reports));

    if (journalEntries > 0) {
        std::printf(" the journal's whole read after a login, reports at once:\n");
        const std::vector<Figures> logins = runChild(
            passed + QStringList{QStringLiteral("--rounds"), QStringLiteral("3"), QStringLiteral("--journal"),
                                 QString::number(journalEntries)});
        if (logins.empty()) {
            std::fprintf(stderr, "the journal's read did not complete\n");
            return 1;
        }
        const Figures &j = logins.front();
        const double ms = median(each(logins, [](const Figures &f) { return f.journalCpuMs; }));
        std::printf("journal: %d messages, %lld bytes, %d reports, wire time %.0f ms; CPU %.1f ms (median of %zu; "
                    "GUI thread %.1f ms), %.2f %% of the wire time\n",
                    j.journalMessages, j.journalBytes, j.journalReports, wireMs({0, 0, j.journalReports}), ms,
                    logins.size(), median(each(logins, [](const Figures &f) { return f.journalGuiCpuMs; })),
                    share(ms, j.journalReports));
        std::printf("headline: journal's whole read: %.2f %% of the wire time (budget 2 %%)\n",
                    share(ms, j.journalReports));
    }
    return 0;
}
