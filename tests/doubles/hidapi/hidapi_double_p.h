#pragma once

// Shared by the simulated panels and the hidapi functions of the double.

#include "simulatedpanel.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

struct SimulatedPanel::State
{
    Identity identity;
    bool plugged = true;
    quint64 epoch = 1; // increases at every plug-in

    using Clock = std::chrono::steady_clock;
    // A report sent by the panel, not read yet, and when it has crossed the
    // wire (when the link may read it).
    struct Pending
    {
        QByteArray report;
        Clock::time_point due;
    };
    std::deque<Pending> input;
    // Time one report of the panel takes on the wire (zero: none), and when
    // the wire is free for the next one.
    std::chrono::microseconds reportPeriod{0};
    Clock::time_point wireFree;
    std::deque<QByteArray> replies;
    std::function<void(const QByteArray &)> handler;
    quint8 sendId = 0;
    int payloadSize = 60;
    SimulatedPanel::Traffic sent;

    // Received.
    QList<QByteArray> received;
    QList<QByteArray> reports;
    int broken = 0;
    int bad = 0;
    bool assembling = false;
    int assemblingId = -1;
    int nextPart = 0;
    QByteArray assembled;

    // Failures.
    int failReads = 0;
    int failWrites = 0;
    int failWriteResult = -1;
    bool openFails = false;
    // What hid_error tells after a failed open; empty: the double's own text.
    std::wstring openError;
    bool productFails = false;
    int holdAfter = -1;
    int heldWriters = 0;
    // unplugDuringMessage(): the operation byte waited for (-1: none), how
    // many of its message's reports may arrive, and how many have (-1:
    // that message has not started).
    int unplugOperation = -1;
    int unplugAfterReports = 0;
    int unplugCounted = -1;

    int openHandles = 0;
    bool nonBlocking = false;
};

// One handle of the double. Handles are never freed before the program ends,
// so a call on a closed handle is counted instead of touching freed memory.
struct hid_device_
{
    SimulatedPanel::Ptr panel;
    quint64 epoch = 0;
    bool closed = false;
    bool nonBlocking = false;
    std::wstring error;
};

struct HidDoubleRegistry
{
    // One lock for the whole simulated bus; the waits of reads, held writes
    // and the test's waits share one condition.
    std::mutex mutex;
    std::condition_variable cond;
    std::vector<SimulatedPanel::Ptr> plugged;
    std::vector<std::unique_ptr<hid_device_>> handles;
    HidDouble::Stats stats;
    std::wstring error;
    int nextPath = 0;
};

HidDoubleRegistry &hidDoubleRegistry();

struct PanelAccess
{
    static SimulatedPanel::State &state(SimulatedPanel &panel) { return *panel.d; }
    // Takes one report written by the link; true with the message when it
    // completes one with a correct CRC. Called with the registry locked.
    static bool receiveReport(SimulatedPanel::State &s, const QByteArray &report, QByteArray *message);
    // Queues the reports of a message sent by the panel. Registry locked.
    static void send(SimulatedPanel::State &s, const QByteArray &message);
    // Queues one report of the panel behind those on the wire. Registry locked.
    static void queue(SimulatedPanel::State &s, const QByteArray &report);
    // Takes the panel off the bus. Registry locked.
    static void unplug(SimulatedPanel &panel);
    // Whether the plug is to be pulled before this report written by the
    // link is taken (unplugDuringMessage). Registry locked.
    static bool pullsThePlug(SimulatedPanel::State &s, const QByteArray &report);
};

// The handle is open and its panel is still the one it was opened on.
// Registry locked.
inline bool isLive(const hid_device_ *dev)
{
    if (!dev || dev->closed || !dev->panel)
        return false;
    const SimulatedPanel::State &s = PanelAccess::state(*dev->panel);
    return s.plugged && s.epoch == dev->epoch;
}
