/*
 * Keeps secrets in a map in memory and lets a test choose when and how requests are answered. Each
 * start method wraps its map access in a closure and hands it to answer(), which runs it at once,
 * from the event loop, or on releaseHeld(). The map is touched only on delivery, so a held read
 * sees writes made meanwhile.
 */
#include "memorycredentialstore.h"

#include <QMetaObject>
#include <QPointer>

MemoryCredentialStore::MemoryCredentialStore(QObject *parent) : CredentialStore(parent) {}

void MemoryCredentialStore::failWith(Status status, const QString &error)
{
    m_failure = status;
    m_failureText = error;
}

void MemoryCredentialStore::releaseHeld()
{
    // Working on a copy lets a callback start another request: it is held for the next release and
    // does not disturb this loop.
    const auto held = m_held;
    m_held.clear();
    for (const auto &answer : held)
        answer();
}

void MemoryCredentialStore::answer(std::function<Result()> operation, Callback done)
{
    ++m_started;
    QPointer<MemoryCredentialStore> self(this);
    auto run = [self, operation = std::move(operation), done = std::move(done)] {
        Result result;
        // The operations capture a plain this, so they may run only while the store exists;
        // otherwise the callback still gets Failed.
        if (!self) {
            result.status = Status::Failed;
        } else if (self->m_failure != Status::Ok) {
            // Read on delivery, so failWith() also affects requests already waiting, and the map
            // stays unchanged.
            result.status = self->m_failure;
            result.error = self->m_failureText;
        } else {
            result = operation();
        }
        done(result);
    };
    switch (m_answer) {
    case Answer::Immediately:
        run();
        break;
    case Answer::Queued:
        QMetaObject::invokeMethod(this, run, Qt::QueuedConnection);
        break;
    case Answer::Held:
        m_held.append(run);
        break;
    }
}

void MemoryCredentialStore::startRead(const QString &key, Callback done)
{
    answer(
        [this, key] {
            Result result;
            const auto it = m_entries.constFind(key);
            result.status = it == m_entries.constEnd() ? Status::NotFound : Status::Ok;
            if (it != m_entries.constEnd())
                result.secret = *it;
            return result;
        },
        std::move(done));
}

void MemoryCredentialStore::startWrite(const QString &key, const QString &secret, Callback done)
{
    answer(
        [this, key, secret] {
            m_entries.insert(key, secret);
            Result result;
            result.status = Status::Ok;
            return result;
        },
        std::move(done));
}

void MemoryCredentialStore::startRemove(const QString &key, Callback done)
{
    answer(
        [this, key] {
            Result result;
            result.status = m_entries.remove(key) ? Status::Ok : Status::NotFound;
            return result;
        },
        std::move(done));
}
