// Prints: the time from starting a process until the program's window is
// shown, the time from constructing the main window to the window shown
// (offscreen), and while another thread logs 10,000 lines a second into the
// Logs tab, the longest time the GUI thread did not get to run a 1 ms timer,
// plus the stall of one filter change over a full log store.
#include "dezizave.h"
#include "logger.h"
#include "loggerfilter.h"
#include "mainwindow.h"
#include "memorycredentialstore.h"
#include "stallmeter.h"
#include "startup.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTabWidget>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace {

class BenchSender : public QObject
{
    Q_OBJECT
};

void tickAllLevels(MainWindow &window)
{
    auto *levels = window.findChild<QComboBox *>(QStringLiteral("cbLogLevel"));
    for (int row = 0; row < levels->count(); ++row)
        levels->setItemData(row, Qt::Checked, Qt::CheckStateRole);
}

// The program's start in a process of its own, as main() does it: the
// application object, then everything Program builds, until the window is
// shown. Prints "shown" and ends.
int childRun(int argc, char **argv)
{
    Logger::registerTypes();
    QApplication app(argc, argv);
    QTemporaryDir settingsDir;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir.path());
    MemoryCredentialStore store;
    Program::Options options;
    options.environment.credentialStore = &store;
    options.controlSocket = false;
    options.startupStep = false;
    Program program(options);
    if (!QTest::qWaitForWindowExposed(program.window()))
        return 1;
    std::printf("shown\n");
    std::fflush(stdout);
    return 0;
}

// Wall time from starting this program as a child until it reports its window
// shown.
double processStartToShownMs(const QString &self)
{
    QElapsedTimer t;
    t.start();
    QProcess child;
    child.start(self, {QStringLiteral("--child")});
    if (!child.waitForStarted(10000))
        return -1;
    while (!child.canReadLine()) {
        if (!child.waitForReadyRead(10000))
            return -1;
    }
    const double ms = t.nsecsElapsed() / 1e6;
    child.waitForFinished(10000);
    return child.readLine().trimmed() == QByteArrayLiteral("shown") ? ms : -1;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc > 1 && qstrcmp(argv[1], "--child") == 0)
        return childRun(argc, argv);
    Logger::registerTypes();
    QApplication app(argc, argv);

    // (0) Process start to shown.
    {
        double first = 0;
        double best = 1e9;
        const int runs = 5;
        for (int run = 0; run < runs; ++run) {
            const double ms = processStartToShownMs(QCoreApplication::applicationFilePath());
            if (ms < 0) {
                std::fprintf(stderr, "the child process did not show its window\n");
                return 1;
            }
            if (run == 0)
                first = ms;
            best = std::min(best, ms);
        }
        std::printf("process start to window shown: first %.1f ms, best of %d %.1f ms (target < 500 ms)\n", first,
                    runs, best);
    }

    // Application settings of the run in a folder of their own.
    QTemporaryDir settingsDir;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir.path());
    Logger logger;
    MemoryCredentialStore store;
    Dezizave::Environment environment;
    environment.credentialStore = &store;
    Dezizave coordinator(environment);

    // (a) Construction to shown.
    MainWindowOptions options;
    options.controlSocket = false;
    options.startupStep = false;
    double firstMs = 0;
    double bestMs = 1e9;
    const int rounds = 5;
    for (int round = 0; round < rounds; ++round) {
        QElapsedTimer t;
        t.start();
        auto *window = new MainWindow(nullptr, options);
        window->show();
        if (!QTest::qWaitForWindowExposed(window)) {
            std::fprintf(stderr, "window not exposed\n");
            return 1;
        }
        const double ms = t.nsecsElapsed() / 1e6;
        if (round == 0)
            firstMs = ms;
        bestMs = std::min(bestMs, ms);
        delete window;
        QCoreApplication::processEvents();
    }
    std::printf("construction to shown: first %.1f ms, best of %d %.1f ms (target < 500 ms)\n", firstMs,
                rounds, bestMs);

    // (b) 10,000 log lines a second into a visible Logs tab.
    MainWindow window(nullptr, options);
    window.findChild<QTabWidget *>(QStringLiteral("twMain"))->setEnabled(true);
    window.findChild<QTabWidget *>(QStringLiteral("twMain"))->setCurrentIndex(MainWindow::TabDebug);
    window.show();
    QTest::qWaitForWindowExposed(&window);
    BenchSender sender;
    logger.debug(&sender, QStringLiteral("first line"));
    QCoreApplication::processEvents();
    tickAllLevels(window);
    window.onLogFilterChange();
    runFor(200);

    auto *view = window.findChild<QWidget *>(QStringLiteral("tab_4"))
                     ->findChild<QPlainTextEdit *>(QStringLiteral("ptLog"));
    auto stream = [&](int seconds, const char *what) {
        const int perSecond = 10000;
        std::atomic<bool> done{false};
        QThread *producer = QThread::create([&] {
            QElapsedTimer t;
            t.start();
            for (int i = 0; i < seconds * perSecond; ++i) {
                logger.debug(&sender, QStringLiteral("zone %1 polled, level %2 dBm, battery 3.%3 V")
                                          .arg(i % 100).arg(-40 - i % 50).arg(i % 10));
                // Keep to the rate: line i is due at i / 10 ms.
                while (t.nsecsElapsed() < qint64(i) * 1000000000LL / perSecond)
                    QThread::usleep(200);
            }
            done = true;
        });
        StallMeter meter;
        meter.start();
        QElapsedTimer wall;
        wall.start();
        producer->start();
        while (!done)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        runFor(200);
        const double stall = meter.stop();
        const double elapsed = wall.elapsed() / 1000.0;
        producer->wait();
        delete producer;
        std::printf("log stream %s: %d lines in %.2f s, %d lines in view, longest GUI stall %.1f ms "
                    "(target < 50 ms)\n",
                    what, seconds * perSecond, elapsed, view->blockCount(), stall);
    };
    stream(3, "into a fresh view");

    // (c) One filter change over a full store: the rebuilt text replaces the
    // view at once.
    for (int i = view->blockCount(); i < LoggerFilter::defaultCapacity; ++i)
        logger.debug(&sender, QStringLiteral("filler line %1 of the store").arg(i));
    runFor(300);
    stream(2, "into a full view");
    StallMeter meter;
    meter.start();
    QElapsedTimer rebuild;
    rebuild.start();
    window.onLogFilterChange();
    while (view->blockCount() < LoggerFilter::defaultCapacity - 1 && rebuild.elapsed() < 20000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    const double rebuildMs = rebuild.nsecsElapsed() / 1e6;
    runFor(100);
    std::printf("filter change over %d stored lines: view rebuilt in %.0f ms, longest GUI stall %.1f ms\n",
                view->blockCount(), rebuildMs, meter.stop());
    return 0;
}

#include "bench_mainwindow.moc"
