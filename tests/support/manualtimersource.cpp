/*
 * Runs timers on a clock that is just a number. Starting a timer stores its deadline and a
 * sequence number, dueTimer() picks the earliest running one, and advance() steps the clock from
 * deadline to deadline, emitting timeout and processing queued events, until nothing is due by its
 * target.
 */
#include "manualtimersource.h"

#include <QCoreApplication>
#include <QPointer>
#include <algorithm>
#include <limits>

class ManualTimer final : public SourceTimer
{
public:
    ManualTimer(ManualTimerSource *source, QObject *parent) : SourceTimer(parent), m_source(source)
    {
        m_source->m_timers.append(this);
    }
    ~ManualTimer() override { m_source->m_timers.removeOne(this); }

    void start(int msec) override
    {
        m_interval = msec;
        start();
    }
    void start() override
    {
        m_active = true;
        // A negative interval counts as 0, so the deadline is not before the current time.
        m_deadline = m_source->m_now + std::max(0, m_interval);
        m_order = ++m_source->m_sequence;
    }
    void stop() override { m_active = false; }
    bool isActive() const override { return m_active; }
    void setInterval(int msec) override { m_interval = msec; }
    int interval() const override { return m_interval; }
    void setSingleShot(bool s) override { m_singleShot = s; }
    bool isSingleShot() const override { return m_singleShot; }

    ManualTimerSource *m_source;
    int m_interval = 0;
    bool m_active = false;
    bool m_singleShot = false;
    qint64 m_deadline = 0;
    quint64 m_order = 0;
};

ManualTimerSource::ManualTimerSource() = default;

ManualTimerSource::~ManualTimerSource()
{
    // Timers still owned by live objects must not call back into a dead source.
    for (ManualTimer *t : std::as_const(m_timers))
        t->m_active = false;
}

SourceTimer *ManualTimerSource::createTimer(QObject *parent)
{
    return new ManualTimer(this, parent);
}

ManualTimer *ManualTimerSource::dueTimer(qint64 until) const
{
    ManualTimer *best = nullptr;
    for (ManualTimer *t : m_timers) {
        if (!t->m_active || t->m_deadline > until)
            continue;
        // On equal deadlines the lower sequence number wins, which is the timer started or
        // re-armed first.
        if (!best || t->m_deadline < best->m_deadline
            || (t->m_deadline == best->m_deadline && t->m_order < best->m_order))
            best = t;
    }
    return best;
}

void ManualTimerSource::advance(qint64 msec)
{
    const qint64 target = m_now + msec;
    // Events already queued may start or stop timers, so they run before the first search.
    QCoreApplication::processEvents();
    while (ManualTimer *t = dueTimer(target)) {
        m_now = t->m_deadline;
        if (t->m_singleShot) {
            t->m_active = false;
        } else {
            // Re-armed before timeout is emitted, so a slot that stops or restarts the timer has
            // the last word. The step is at least 1 ms: with 0 the timer would stay due at the
            // same time and the loop would not end.
            t->m_deadline = m_now + std::max(1, t->m_interval);
            t->m_order = ++m_sequence;
        }
        QPointer<ManualTimer> guard(t);
        emit t->timeout();
        QCoreApplication::processEvents();
        Q_UNUSED(guard);
    }
    // A timer that fired may have moved the clock further itself (a wait
    // carried on by a nested advance): it never goes back.
    m_now = std::max(m_now, target);
}

int ManualTimerSource::activeCount() const
{
    return int(std::count_if(m_timers.begin(), m_timers.end(),
                             [](const ManualTimer *t) { return t->m_active; }));
}

qint64 ManualTimerSource::nextDeadline() const
{
    ManualTimer *t = dueTimer(std::numeric_limits<qint64>::max());
    return t ? t->m_deadline : -1;
}
