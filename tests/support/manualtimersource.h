#pragma once

#include "timersource.h"

#include <QList>

// A timer source whose clock only moves when a test calls advance(). Timers
// fire in deadline order (then in the order they were started), and the
// queued events of each firing are processed before the next one, so a test
// sees the same sequence the program would in real time.
class ManualTimerSource : public TimerSource
{
public:
    ManualTimerSource();
    ~ManualTimerSource() override;

    SourceTimer *createTimer(QObject *parent) override;
    qint64 nowMs() const override { return m_now; }

    // Moves the clock forward by msec, firing every timer that falls due.
    void advance(qint64 msec);
    // Number of timers that are running now.
    int activeCount() const;
    // Deadline of the next running timer, or -1.
    qint64 nextDeadline() const;

private:
    friend class ManualTimer;
    class ManualTimer *dueTimer(qint64 until) const;

    QList<class ManualTimer *> m_timers;
    qint64 m_now = 0;
    quint64 m_sequence = 0;
};
