#pragma once

#include "credentialstore.h"

#include <QList>
#include <QMap>

// A credential store in memory for tests. It answers at once, from the
// event loop, or only when the test releases it, and can act as a store that
// is absent or refuses.
class MemoryCredentialStore : public CredentialStore
{
    Q_OBJECT
public:
    enum class Answer {
        Immediately, // before the call returns
        Queued,      // from the event loop, as the desktop's store does
        Held,        // only at releaseHeld()
    };

    explicit MemoryCredentialStore(QObject *parent = nullptr);

    void setAnswer(Answer answer) { m_answer = answer; }
    // Every operation from now on fails with this status (Ok: none fails).
    void failWith(Status status, const QString &error = QString());

    // Answers the held operations, first started first.
    void releaseHeld();
    int heldCount() const { return m_held.size(); }

    QMap<QString, QString> entries() const { return m_entries; }
    void setEntry(const QString &key, const QString &secret) { m_entries.insert(key, secret); }
    // Operations that reached this store (not refused by the base class).
    int startedCount() const { return m_started; }

protected:
    void startRead(const QString &key, Callback done) override;
    void startWrite(const QString &key, const QString &secret, Callback done) override;
    void startRemove(const QString &key, Callback done) override;

private:
    // The operation runs when it is answered, not when it starts.
    void answer(std::function<Result()> operation, Callback done);

    Answer m_answer = Answer::Immediately;
    Status m_failure = Status::Ok;
    QString m_failureText;
    QMap<QString, QString> m_entries;
    QList<std::function<void()>> m_held;
    int m_started = 0;
};
