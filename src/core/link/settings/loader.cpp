/*
 * Runs one read of the settings with two single-shot timers: one delays the request, the other
 * limits each attempt. readSettings() arms the second and calls the protocol, whose signals return
 * to onLoadingProgress() and onLoadingComplete(). Completion, a declined retry, a disconnect and
 * replacement by loadSettings() end in retire(), which cuts timers and connections before the
 * deferred deletion.
 */
#include "loader.h"

#include "logger.h"
#include "protocol.h"

#include <QDebug>
#include <QPointer>

#include <limits>

Loader *Loader::s_current = nullptr;
Loader::RetryQuestion Loader::s_retryQuestion;

namespace {

void logDebug(const QObject *sender, const QString &text)
{
    if (logg)
        logg->debug(sender, text);
}

TimerSource *orSystem(TimerSource *timers)
{
    return timers ? timers : TimerSource::system();
}

} // namespace

void Loader::setRetryQuestion(RetryQuestion question)
{
    s_retryQuestion = std::move(question);
}

Loader *Loader::current()
{
    return s_current;
}

Loader *Loader::loadSettings(unsigned int delay, Protocol *protocol, TimerSource *timers)
{
    if (s_current)
        s_current->retire();
    s_current = new Loader(delay, protocol, nullptr, timers);
    return s_current;
}

Loader::Loader(unsigned int delay, Protocol *protocol, QObject *parent, TimerSource *timers)
    : QObject(parent),
      m_protocol(protocol),
      m_startTimer(orSystem(timers)->createTimer(this)),
      timer(orSystem(timers)->createTimer(this))
{
    logDebug(this, QStringLiteral("Created"));
    qDebug() << "Created Loader";

    m_startTimer->setSingleShot(true);
    connect(m_startTimer, &SourceTimer::timeout, this, [this] {
        logDebug(this, QStringLiteral("Starting loading settings"));
        readSettings();
    });
    // The timer takes an int, so a delay of 3000000000 is held at 2147483647 instead of turning
    // negative in the cast.
    m_startTimer->start(int(qMin<unsigned int>(delay, unsigned(std::numeric_limits<int>::max()))));

    timer->setSingleShot(true);
    timer->setInterval(kTimeoutMs);
    connect(timer, &SourceTimer::timeout, this, &Loader::timeout);

    if (m_protocol) {
        connect(m_protocol, &Protocol::settingsReadComplete, this, &Loader::onLoadingComplete);
        connect(m_protocol, &Protocol::settingsReadProgress, this, &Loader::onLoadingProgress);
    }
}

Loader::~Loader()
{
    if (s_current == this)
        s_current = nullptr;
    logDebug(this, QStringLiteral("Deleted"));
}

void Loader::readSettings()
{
    emit started();
    timer->start(kTimeoutMs);
    if (m_protocol)
        m_protocol->readAllSettings();
}

void Loader::onLoadingProgress(const s_DeviceLoadProgress &p)
{
    unsigned int percent = 0;
    // The conversion drops the fraction: 2 of 3 gives 66. An EndValue of zero reports 0 and avoids
    // the division.
    if (p.EndValue != 0)
        percent = static_cast<unsigned int>(float(p.Progress) / float(p.EndValue) * 100.0f);
    emit progress(percent);
}

void Loader::onLoadingComplete()
{
    emit progress(100);
    emit finished();
    retire();
}

void Loader::timeout()
{
    // A loader built directly with the constructor does not become s_current, so its time-out ends
    // here without a signal.
    if (s_current != this)
        return;
    emit failed();

    bool retry = false;
    if (s_retryQuestion) {
        QPointer<Loader> self(this);
        retry = s_retryQuestion(tr("Failed to load configuration"), tr("Do you want to retry?"));
        // While the question was open the read may have completed, the user
        // may have disconnected or a newer loader may have taken over.
        if (!self || s_current != this)
            return;
    }
    if (retry) {
        readSettings();
        return;
    }
    emit abandoned();
    retire();
}

void Loader::onBreakLoader()
{
    retire();
}

void Loader::retire()
{
    m_startTimer->stop();
    timer->stop();
    if (m_protocol)
        disconnect(m_protocol, nullptr, this, nullptr);
    // A slot on finished() or abandoned() may already have started a newer loader; this later
    // retire() must leave that one current.
    if (s_current == this)
        s_current = nullptr;
    // Deferred because retire() runs inside the loader's own slots, where an immediate delete
    // would destroy the object under its running method.
    deleteLater();
}
