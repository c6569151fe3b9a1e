// bench_link: prints
//  - the CPU time a connected, idle link costs (the reader waiting on a panel
//    that sends nothing), as a share of one core; target below 1 %. Beside
//    it, what a bare thread waking up as often costs on the same machine.
//  - the throughput of framing, CRC-16 and reassembly of a 1 MiB message;
//    target at least 100 MB/s; then each step on its own.
#include "crc.h"
#include "hidconnection.h"
#include "hidreassembler.h"
#include "hidwriter.h"
#include "simulatedpanel.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <functional>
#include <thread>

static double processCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// Share of one core used by the process while the calling thread sleeps.
static double cpuShareOver(int wallMs)
{
    const double before = processCpuSeconds();
    QElapsedTimer wall;
    wall.start();
    QThread::msleep(ulong(wallMs));
    return 100.0 * (processCpuSeconds() - before) / (wall.nsecsElapsed() / 1e9);
}

static void idleLink()
{
    constexpr int wallMs = 2000;
    const LinkTiming timing;
    auto panel = SimulatedPanel::plugIn(QStringLiteral("BE9C4"));
    HIDDeviceInfo info;
    info.serialNumber = panel->serial();
    info.hasSerialNumber = true;
    info.product = panel->identity().product;
    {
        HIDConnection connection(info, 0x5710, 0x0483, timing);
        connection.toOpenState();
        connection.toListening();
        if (connection.getState() != hid_state::active) {
            std::printf("idle link: could not open the simulated panel\n");
            return;
        }
        QThread::msleep(100); // let the workers settle
        const int readsBefore = HidDouble::stats().readTimeoutCalls;
        const double share = cpuShareOver(wallMs);
        const int reads = HidDouble::stats().readTimeoutCalls - readsBefore;
        std::printf("idle connected link: %.3f %% of one core over %d ms, %d reads of %d ms "
                    "(target < 1 %%)\n",
                    share, wallMs, reads, timing.readTimeoutMs);
        connection.toDisconnect();
    }

    std::atomic<bool> stop{false};
    std::thread sleeper([&] {
        while (!stop)
            std::this_thread::sleep_for(std::chrono::milliseconds(timing.readTimeoutMs));
    });
    QThread::msleep(100);
    const double bare = cpuShareOver(wallMs);
    stop = true;
    sleeper.join();
    std::printf("  for comparison, a bare thread waking every %d ms: %.3f %% of one core\n",
                timing.readTimeoutMs, bare);
}

static double mbPerSecond(int bytes, int rounds, const std::function<void()> &step)
{
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < rounds; ++i)
        step();
    return double(bytes) * rounds / (timer.nsecsElapsed() / 1e9) / 1e6;
}

static void throughput()
{
    constexpr int size = 1 << 20;
    constexpr int rounds = 20;
    QByteArray message(size, '\0');
    for (int i = 0; i < size; ++i)
        message[i] = char((i * 131 + 7) & 0xFF);

    HIDReassembler reassembler;
    int intact = 0;
    quint8 id = 0;
    const double all = mbPerSecond(size, rounds, [&] {
        QByteArray protectedMessage = message;
        addCrc16(protectedMessage); // the writer's CRC
        QByteArray out;
        for (const QByteArray &r : HIDWriter::frame(protectedMessage, id++, 60))
            if (reassembler.feed(r, &out) == HIDReassembler::Complete) // the reader's CRC check
                intact += out == message;
    });
    std::printf("framing + CRC + reassembly of a 1 MiB message: %.1f MB/s, %d of %d intact "
                "(target >= 100 MB/s)\n",
                all, intact, rounds);

    QByteArray protectedMessage = message;
    addCrc16(protectedMessage);
    const QList<QByteArray> reports = HIDWriter::frame(protectedMessage, 1, 60);
    const double crc = mbPerSecond(size, rounds, [&] { (void)crc16(message); });
    const double framing = mbPerSecond(size, rounds, [&] { (void)HIDWriter::frame(protectedMessage, 2, 60); });
    const double reassembly = mbPerSecond(size, rounds, [&] {
        for (const QByteArray &r : reports)
            reassembler.feed(r);
    });
    std::printf("  one CRC-16 pass: %.1f MB/s (two per message); framing: %.1f MB/s; "
                "reassembly with its CRC check: %.1f MB/s\n",
                crc, framing, reassembly);
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    idleLink();
    throughput();
    return 0;
}
