#pragma once

#include <QObject>
#include <QtGlobal>
#include <functional>

// Every timer the panel link and the coordinator depend on (keep-alive,
// load limit, re-login delays, ...) is made by a TimerSource. The program
// uses the system source, built on QTimer; tests pass a source whose clock
// they advance by hand, so no test waits for real seconds.

class SourceTimer : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    ~SourceTimer() override = default;

    virtual void start(int msec) = 0;
    virtual void start() = 0;   // with the current interval
    virtual void stop() = 0;
    virtual bool isActive() const = 0;
    virtual void setInterval(int msec) = 0;
    virtual int interval() const = 0;
    virtual void setSingleShot(bool singleShot) = 0;
    virtual bool isSingleShot() const = 0;

signals:
    void timeout();
};

class TimerSource
{
public:
    virtual ~TimerSource() = default;

    // A stopped, repeating timer owned by parent.
    virtual SourceTimer *createTimer(QObject *parent) = 0;
    // Milliseconds on this source's monotonic clock.
    virtual qint64 nowMs() const = 0;

    // Runs fn once after msec, unless context is destroyed first.
    void singleShot(int msec, QObject *context, std::function<void()> fn);

    // The QTimer-based source of the running program.
    static TimerSource *system();
};
