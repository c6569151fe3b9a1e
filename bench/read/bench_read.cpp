// bench_read: the whole program, as main() builds it (offscreen), over a
// scripted panel filled to the limits of its edition. The user logs in and
// the program reads everything; the figures are what the panel sends for it
// (messages, bytes, reports), the process's CPU time from the login to the
// end of the read (less what the simulated panel spends making its answers,
// which is given beside it), and that time as a share of the wire time: the
// time the link takes to carry the reports, one a millisecond. The read is repeated
// after a logout; the median of the rounds is the figure, and the GUI
// thread's part of it is given beside it.
//
// The panel's reports are there as fast as the link reads them, so that the
// figure is the program's own work; with --wire they cross a simulated wire
// at one a millisecond as on the real link, and the figure then also holds
// the cost of waking the link's threads for every report (which on a virtual
// machine may be far above that on a desktop).
//
// Options: --rounds N (default 5); --wire; --show-log: the Logs tab shows
// every level and module while the panel is read (by default, as in a fresh
// installation, it shows none); --times: each round's start and end on
// CLOCK_MONOTONIC, to profile the reads alone.
#include "dezizave.h"
#include "fullpanel.h"
#include "loginwidget.h"
#include "mainwindow.h"
#include "memorycredentialstore.h"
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
constexpr int kReadLimitMs = 60000;

double cpuMs(clockid_t clock)
{
    timespec t{};
    clock_gettime(clock, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// What the panel sends from the login to the end of the read.
struct Traffic
{
    int messages = 0;
    qint64 bytes = 0;
    int reports = 0;

    void add(const ScriptedPanel::Message &message)
    {
        const QByteArray bytes = message.bytes();
        ++messages;
        this->bytes += bytes.size();
        reports += SimulatedPanel::frameReply(bytes, 0).size();
    }
};

Traffic readTraffic(const s_fw_info &header, const QList<ScriptedPanel::Message> &settings)
{
    Traffic traffic;
    const s_UsbAccessType access{0, USER_ACCESS_READ_WRITE};
    traffic.add({_MenuConfigUserLogin, 0, QByteArray(reinterpret_cast<const char *>(&access), sizeof access)});
    traffic.add({_MenuConfigReadFwHeader, 16, QByteArray(reinterpret_cast<const char *>(&header), sizeof header)});
    for (int i = 0; i < settings.size(); ++i) {
        traffic.add(settings.at(i));
        traffic.add(ScriptedPanel::progressMessage(quint16(i + 1), quint16(settings.size())));
    }
    traffic.add(ScriptedPanel::completionMessage());
    return traffic;
}

struct Round
{
    double cpuMs = 0; // the process's, less the simulated panel's answers
    double panelCpuMs = 0;
    double guiCpuMs = 0;
    double wallMs = 0;
    // CLOCK_MONOTONIC at the login and at the end of the read, for profiles
    // (perf record -k CLOCK_MONOTONIC, perf report --time).
    double from = 0;
    double to = 0;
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

// Logs in and waits for the end of the read; false when it does not end.
bool logInAndRead(Program &program, const ScriptedPanel &panel, Round &round)
{
    LoginWidget *dialog = program.coordinator()->getLoginWidget();
    dialog->findChild<QLineEdit *>(QStringLiteral("leLogin"))->setText(QStringLiteral("user1"));
    dialog->findChild<QLineEdit *>(QStringLiteral("lePassword"))->setText(QStringLiteral("1234"));
    QEventLoop loop;
    bool read = false;
    QObject::connect(program.coordinator(), &CoordinatorCore::ready, &loop, [&] {
        read = true;
        loop.quit();
    });
    QTimer::singleShot(kReadLimitMs, &loop, &QEventLoop::quit);

    round.from = cpuMs(CLOCK_MONOTONIC) / 1e3;
    const double cpu = cpuMs(CLOCK_PROCESS_CPUTIME_ID);
    const double panelCpu = panel.answerCpuMs();
    const double guiCpu = cpuMs(CLOCK_THREAD_CPUTIME_ID);
    QElapsedTimer wall;
    wall.start();
    dialog->findChild<QPushButton *>(QStringLiteral("pbLogin"))->click();
    if (!read)
        loop.exec();
    round.wallMs = wall.nsecsElapsed() / 1e6;
    round.guiCpuMs = cpuMs(CLOCK_THREAD_CPUTIME_ID) - guiCpu;
    round.panelCpuMs = panel.answerCpuMs() - panelCpu;
    round.cpuMs = cpuMs(CLOCK_PROCESS_CPUTIME_ID) - cpu - round.panelCpuMs;
    round.to = cpuMs(CLOCK_MONOTONIC) / 1e3;
    return read;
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
    const int rounds = roundsAt > 0 && roundsAt + 1 < arguments.size() ? qMax(1, arguments.at(roundsAt + 1).toInt())
                                                                      : 5;
    const bool showLog = arguments.contains(QStringLiteral("--show-log"));
    const bool wire = arguments.contains(QStringLiteral("--wire"));
    const bool times = arguments.contains(QStringLiteral("--times"));

    // Application settings of the run in a folder of their own.
    QTemporaryDir settingsDir;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir.path());
    if (showLog)
        showEveryLevel();

    const s_fw_info header = ScriptedPanel::makeFirmwareHeader(0x0104);
    const QList<ScriptedPanel::Message> settings = fullPanel::settings();
    std::unique_ptr<ScriptedPanel> panel = ScriptedPanel::plugIn();
    panel->acceptLogin(0, USER_ACCESS_READ_WRITE);
    panel->setFirmwareHeader(16, header);
    panel->setSettings(settings);
    if (wire)
        panel->panel()->setReportPeriod(kReportPeriod);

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

    const Traffic traffic = readTraffic(header, settings);
    const double wireMs = traffic.reports * std::chrono::duration<double, std::milli>(kReportPeriod).count();
    std::printf("full panel read (%d partitions, %d radio devices, %d users, %d keys; reports %s; Logs tab "
                "showing %s): %d messages, %lld bytes, %d reports, wire time %.0f ms\n",
                fullPanel::partitions, fullPanel::radioDevices, fullPanel::users, fullPanel::keys,
                wire ? "one a millisecond" : "at once", showLog ? "every level" : "nothing", traffic.messages,
                static_cast<long long>(traffic.bytes), traffic.reports, wireMs);

    std::vector<double> cpu, guiCpu, wall;
    for (int i = 0; i < rounds; ++i) {
        if (i > 0 && !logOutAndAgain(program)) {
            std::fprintf(stderr, "no login dialog after logging out\n");
            return 1;
        }
        panel->clearRequests();
        Round round;
        if (!logInAndRead(program, *panel, round)) {
            std::fprintf(stderr, "the read did not end within %d ms\n", kReadLimitMs);
            return 1;
        }
        std::printf("  round %d: CPU %.1f ms (GUI thread %.1f ms), besides %.1f ms of the simulated panel's answers; "
                    "login to loaded %.0f ms, %d requests\n",
                    i + 1, round.cpuMs, round.guiCpuMs, round.panelCpuMs, round.wallMs, panel->requests().size());
        if (times)
            std::printf("  round %d: from %.6f to %.6f s\n", i + 1, round.from, round.to);
        cpu.push_back(round.cpuMs);
        guiCpu.push_back(round.guiCpuMs);
        wall.push_back(round.wallMs);
    }
    const double cpuMedian = median(cpu);
    std::printf("read: the program's CPU %.1f ms from login to loaded (median of %d; GUI thread %.1f ms), %.2f %% of the wire "
                "time (target <= 2 %%); login to loaded %.2f times the wire time\n",
                cpuMedian, rounds, median(guiCpu), 100.0 * cpuMedian / wireMs, median(wall) / wireMs);
    return 0;
}
