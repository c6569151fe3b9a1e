// bench_startup: how long the program takes to start, as a user meets it: the
// wall time from starting its process until its event loop answers a "ping"
// on the control socket, and the CPU time the process spent until then (every
// thread). Each start is a process of its own with application settings in a
// folder of this run; the program runs as built (its hidapi finds no panel
// here), on the platform QT_QPA_PLATFORM names (offscreen when unset). The
// figures are the median over the starts, with no file and viewing the
// example configuration file.
//
// Options: --runs N (default 9): starts of each kind; --program PATH: another
// build of the program.
#include "median.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QNetworkDatagram>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QUdpSocket>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// The control socket's ports: the program takes the first free one of the
// range and answers a ping to the reply port.
constexpr quint16 kFirstPort = 13378;
constexpr int kPortCount = 100;
constexpr quint16 kReplyPort = 13377;
constexpr int kLimitMs = 20000;

// The port a program started now would listen on: the first free one.
quint16 firstFreePort()
{
    for (int port = kFirstPort; port < kFirstPort + kPortCount; ++port) {
        QUdpSocket probe;
        if (probe.bind(QHostAddress(QHostAddress::LocalHost), quint16(port)))
            return quint16(port);
    }
    return 0;
}

// CPU time of every thread of a process, from /proc.
double processCpuMs(qint64 pid)
{
    double ms = 0;
    const QDir tasks(QStringLiteral("/proc/%1/task").arg(pid));
    for (const QString &tid : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile file(tasks.filePath(tid + QStringLiteral("/schedstat")));
        if (file.open(QIODevice::ReadOnly))
            ms += file.readAll().split(' ').value(0).toDouble() / 1e6;
    }
    return ms;
}

struct Start
{
    double wallMs = -1;
    double cpuMs = 0;
};

// Starts the program and pings its control socket until it answers.
Start startOnce(const QString &program, const QStringList &arguments, const QString &settingsDir,
                QUdpSocket &replies)
{
    Start result;
    const quint16 port = firstFreePort();
    if (port == 0)
        return result;
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), settingsDir);
    child.setProcessEnvironment(environment);
    child.setStandardOutputFile(QProcess::nullDevice());
    child.setStandardErrorFile(QProcess::nullDevice());
    QUdpSocket pinger;
    const QByteArray ping("ping");
    QElapsedTimer clock;
    clock.start();
    child.start(program, arguments);
    if (!child.waitForStarted(kLimitMs))
        return result;
    const QByteArray expectedPath = QFileInfo(program).canonicalFilePath().toLocal8Bit();
    for (int round = 0; clock.elapsed() < kLimitMs && child.state() == QProcess::Running; ++round) {
        pinger.writeDatagram(ping, QHostAddress(QHostAddress::LocalHost), port);
        // Should another program have taken the port meanwhile, every port
        // of the range is asked now and then.
        if (round % 50 == 49) {
            for (int other = kFirstPort; other < kFirstPort + kPortCount; ++other)
                pinger.writeDatagram(ping, QHostAddress(QHostAddress::LocalHost), quint16(other));
        }
        replies.waitForReadyRead(1);
        while (replies.hasPendingDatagrams()) {
            const QByteArray answer = replies.receiveDatagram().data();
            const QList<QByteArray> fields = answer.split('\0');
            if (fields.value(0) == "pong" && fields.value(3) == expectedPath && result.wallMs < 0) {
                result.wallMs = clock.nsecsElapsed() / 1e6;
                result.cpuMs = processCpuMs(child.processId());
            }
        }
        if (result.wallMs >= 0)
            break;
    }
    pinger.writeDatagram("close", QHostAddress(QHostAddress::LocalHost), port);
    if (!child.waitForFinished(5000)) {
        child.kill();
        child.waitForFinished(5000);
    }
    // Late answers of this start are not taken for the next one's.
    while (replies.hasPendingDatagrams())
        replies.receiveDatagram();
    return result;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    const int runsAt = arguments.indexOf(QStringLiteral("--runs"));
    const int runs = runsAt > 0 && runsAt + 1 < arguments.size() ? qMax(1, arguments.at(runsAt + 1).toInt()) : 9;
    const int programAt = arguments.indexOf(QStringLiteral("--program"));
    const QString program = programAt > 0 && programAt + 1 < arguments.size()
                                ? arguments.at(programAt + 1)
                                : QStringLiteral(MORVANE_PROGRAM);

    QUdpSocket replies;
    for (int attempt = 0; !replies.bind(QHostAddress(QHostAddress::LocalHost), kReplyPort); ++attempt) {
        if (attempt == 100) {
            std::fprintf(stderr, "the reply port %d is taken\n", kReplyPort);
            return 1;
        }
        QThread::msleep(100);
    }
    QTemporaryDir settingsDir;
    std::printf("program %s, platform %s\n", qPrintable(program), qgetenv("QT_QPA_PLATFORM").constData());

    const auto series = [&](const char *name, const QStringList &programArguments, double *wallMedian) {
        std::vector<double> wall, cpu;
        std::printf("  %s:", name);
        for (int run = 0; run < runs; ++run) {
            const Start start = startOnce(program, programArguments, settingsDir.path(), replies);
            if (start.wallMs < 0) {
                std::printf("\n");
                std::fprintf(stderr, "the program did not answer its control socket\n");
                return false;
            }
            std::printf(" %.0f", start.wallMs);
            std::fflush(stdout);
            wall.push_back(start.wallMs);
            cpu.push_back(start.cpuMs);
        }
        *wallMedian = median(wall);
        std::printf(" ms\n  %s: median %.1f ms (fastest %.1f ms), CPU %.1f ms (median of %d)\n", name, *wallMedian,
                    *std::min_element(wall.begin(), wall.end()), median(cpu), runs);
        return true;
    };
    double plain = 0;
    double viewing = 0;
    if (!series("no panel", {}, &plain)
        || !series("viewing the example file", {QStringLiteral(MORVANE_EXAMPLE_FILE)}, &viewing))
        return 1;
    std::printf("headline: start-up, process start to the control socket answering: median %.1f ms (budget "
                "150 ms); viewing a file %.1f ms\n",
                plain, viewing);
    return 0;
}
