/*
 * Implements the timer source on Qt's own timers and clock, and builds the one-shot call from
 * createTimer() alone, so it works the same way for any other source.
 */
#include "timersource.h"

#include <QElapsedTimer>
#include <QTimer>

namespace {

class SystemTimer final : public SourceTimer
{
public:
    explicit SystemTimer(QObject *parent) : SourceTimer(parent), m_timer(this)
    {
        connect(&m_timer, &QTimer::timeout, this, &SourceTimer::timeout);
    }
    void start(int msec) override { m_timer.start(msec); }
    void start() override { m_timer.start(); }
    void stop() override { m_timer.stop(); }
    bool isActive() const override { return m_timer.isActive(); }
    void setInterval(int msec) override { m_timer.setInterval(msec); }
    int interval() const override { return m_timer.interval(); }
    void setSingleShot(bool s) override { m_timer.setSingleShot(s); }
    bool isSingleShot() const override { return m_timer.isSingleShot(); }

private:
    QTimer m_timer;
};

class SystemTimerSource final : public TimerSource
{
public:
    // The clock starts with the source, so nowMs() counts from the first call of system().
    SystemTimerSource() { m_clock.start(); }
    SourceTimer *createTimer(QObject *parent) override { return new SystemTimer(parent); }
    qint64 nowMs() const override { return m_clock.elapsed(); }

private:
    QElapsedTimer m_clock;
};

} // namespace

void TimerSource::singleShot(int msec, QObject *context, std::function<void()> fn)
{
    // The timer is a child of context and the connection is bound to it, so both end with context
    // and fn is then not called.
    SourceTimer *timer = createTimer(context);
    timer->setSingleShot(true);
    QObject::connect(timer, &SourceTimer::timeout, context, [timer, fn = std::move(fn)]() {
        // Scheduled before fn runs, because fn may delete context and the timer with it; the timer
        // is not touched afterwards.
        timer->deleteLater();
        fn();
    });
    timer->start(msec);
}

TimerSource *TimerSource::system()
{
    static SystemTimerSource source;
    return &source;
}
