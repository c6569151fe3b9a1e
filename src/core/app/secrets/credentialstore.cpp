/*
 * Turns the asynchronous start functions of a derived store into callback calls and blocking
 * calls, both going through run(). That function refuses work once the store counts as unavailable
 * and otherwise wraps the callback, so that noteResult() sees each answer first. The blocking
 * calls add a nested event loop and a time limit in wait(). Availability only ever goes from true
 * to false, and that change raises the notice and the signal.
 */
#include "credentialstore.h"

#include "logger.h"
#include "timersource.h"

#include <QEventLoop>
#include <QPointer>

#include <memory>

CredentialStore::CredentialStore(QObject *parent) : QObject(parent), m_timers(TimerSource::system()) {}

CredentialStore::~CredentialStore() = default;

// Null brings back the system's timers. A wait already in progress keeps the timer it has created.
void CredentialStore::setTimerSource(TimerSource *timers)
{
    m_timers = timers ? timers : TimerSource::system();
}

void CredentialStore::setWaitLimitMs(int ms)
{
    m_waitLimitMs = qMax(0, ms);
}

bool CredentialStore::takeUnavailableNotice()
{
    const bool notice = m_noticePending;
    m_noticePending = false;
    return notice;
}

QString CredentialStore::operationName(Operation operation)
{
    switch (operation) {
    case Operation::Read:
        return QStringLiteral("reading");
    case Operation::Write:
        return QStringLiteral("writing");
    case Operation::Remove:
        return QStringLiteral("removing");
    }
    return QString();
}

void CredentialStore::readSecret(const QString &key, Callback done)
{
    run(Operation::Read, key, QString(), std::move(done));
}

void CredentialStore::writeSecret(const QString &key, const QString &secret, Callback done)
{
    run(Operation::Write, key, secret, std::move(done));
}

void CredentialStore::removeSecret(const QString &key, Callback done)
{
    run(Operation::Remove, key, QString(), std::move(done));
}

CredentialStore::Result CredentialStore::read(const QString &key)
{
    return wait(Operation::Read, key, QString());
}

CredentialStore::Result CredentialStore::write(const QString &key, const QString &secret)
{
    return wait(Operation::Write, key, secret);
}

CredentialStore::Result CredentialStore::remove(const QString &key)
{
    return wait(Operation::Remove, key, QString());
}

void CredentialStore::run(Operation operation, const QString &key, const QString &secret, Callback done)
{
    // The refusal skips noteResult(), so calls made after the store is given up add no further log
    // lines or signals.
    if (!m_available) {
        Result refused;
        refused.status = Status::Unavailable;
        refused.error = QStringLiteral("no credential store");
        if (done)
            done(refused);
        return;
    }
    // The store may go before a late answer of its back end.
    QPointer<CredentialStore> self(this);
    // The result is noted before the caller's callback runs, so that callback already sees the new
    // available() value. If the store has been destroyed, the noting is skipped but the caller
    // still gets its answer.
    Callback finish = [self, operation, key, done = std::move(done)](const Result &result) {
        if (self)
            self->noteResult(operation, key, result);
        if (done)
            done(result);
    };
    switch (operation) {
    case Operation::Read:
        startRead(key, std::move(finish));
        break;
    case Operation::Write:
        startWrite(key, secret, std::move(finish));
        break;
    case Operation::Remove:
        startRemove(key, std::move(finish));
        break;
    }
}

CredentialStore::Result CredentialStore::wait(Operation operation, const QString &key, const QString &secret)
{
    // Shared with the callback, which may run after this wait has given up.
    struct WaitState
    {
        bool finished = false;
        Result result;
        QEventLoop *loop = nullptr;
    };
    auto state = std::make_shared<WaitState>();
    run(operation, key, secret, [state](const Result &result) {
        // Answer and timeout both set finished, and whichever comes first decides the result; the
        // other leaves it untouched.
        if (state->finished)
            return; // too late: the wait has timed out
        state->finished = true;
        state->result = result;
        if (state->loop)
            state->loop->quit();
    });
    // Covers an answer given inside run(), including the refusal of an unavailable store; no event
    // loop is needed then.
    if (state->finished)
        return state->result;

    QEventLoop loop;
    std::unique_ptr<SourceTimer> limit(m_timers->createTimer(nullptr));
    limit->setSingleShot(true);
    connect(limit.get(), &SourceTimer::timeout, &loop, [state, &loop] {
        if (state->finished)
            return;
        state->finished = true;
        state->result.status = Status::TimedOut;
        state->result.error = QStringLiteral("no answer");
        loop.quit();
    });
    state->loop = &loop;
    limit->start(m_waitLimitMs);
    // A quit() before exec() has no effect. Should the limit already fire inside start(), entering
    // the loop would leave nothing to end it, hence the check.
    if (!state->finished)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    // The loop is a local object while the callback may keep the state alive for longer, so the
    // pointer must not outlast this call.
    state->loop = nullptr;
    // On a timeout the wrapped callback has not run yet, so the result is noted here; this is what
    // makes one missed answer disable the store.
    if (state->result.status == Status::TimedOut)
        noteResult(operation, key, state->result);
    return state->result;
}

void CredentialStore::noteResult(Operation operation, const QString &key, const Result &result)
{
    switch (result.status) {
    // A late success after a timeout also ends here and does not make the store available again.
    case Status::Ok:
    case Status::NotFound:
        return;
    case Status::Unavailable:
    case Status::TimedOut:
        // Several operations may be under way when the store is given up. If two of them report
        // Unavailable, only the first logs and emits.
        if (m_available)
            markUnavailable(QStringLiteral("%1 \"%2\": %3").arg(operationName(operation), key, result.error));
        return;
    // A refused operation is logged but leaves the store in use, so later calls are still tried.
    case Status::Failed:
        if (logg)
            logg->warning(this, QStringLiteral("Credential store: %1 \"%2\" failed: %3")
                                    .arg(operationName(operation), key, result.error));
        return;
    }
}

void CredentialStore::markUnavailable(const QString &reason)
{
    // Both flags are set before the signal goes out, so a slot that calls the store again is
    // refused at once and can already take the notice.
    m_available = false;
    m_noticePending = true;
    if (logg)
        logg->warning(this, QStringLiteral("No credential store (%1); passwords are not remembered").arg(reason));
    emit unavailable(reason);
}
