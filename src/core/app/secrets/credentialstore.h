#pragma once

#include <QObject>
#include <QString>

#include <functional>

class TimerSource;

// Where the program keeps secrets: the remembered login passwords and the
// factory-default password. A secret is a text under a key; the store reads,
// writes and removes it.
//
// Stores answer asynchronously (the desktop's store works through jobs on
// D-Bus). Every asynchronous call runs its callback exactly once, possibly
// before the call returns. The synchronous calls wait for that answer in a
// nested event loop (user input excluded) for at most waitLimitMs(); other
// timers and queued signals run meanwhile.
//
// Availability: a store that does not answer within the limit, or answers
// that it has no back end, is taken as absent for the rest of the run; from
// then on every call answers Unavailable at once and nothing is remembered.
// The store emits unavailable() once, at that moment, and
// takeUnavailableNotice() gives true once afterwards, so that the login
// dialog can tell the user a single time.
//
// Secrets never go to the log, to qDebug or to the application settings:
// only keys, statuses and the store's own error texts are logged.
class CredentialStore : public QObject
{
    Q_OBJECT
public:
    enum class Status {
        Ok,          // done; for a read, secret holds the text
        NotFound,    // no secret under the key
        Unavailable, // no store answers: nothing can be kept
        Failed,      // the store is there but refused this operation
        TimedOut,    // no answer within the wait limit
    };
    Q_ENUM(Status)

    struct Result
    {
        Status status = Status::Failed;
        QString secret; // the secret read; empty unless a read succeeded
        QString error;  // the store's description of a failure; never a secret
        bool ok() const { return status == Status::Ok; }
    };
    using Callback = std::function<void(const Result &)>;

    static constexpr int DefaultWaitLimitMs = 5000;

    explicit CredentialStore(QObject *parent = nullptr);
    ~CredentialStore() override;

    void readSecret(const QString &key, Callback done);
    void writeSecret(const QString &key, const QString &secret, Callback done);
    void removeSecret(const QString &key, Callback done);

    Result read(const QString &key);
    Result write(const QString &key, const QString &secret);
    Result remove(const QString &key);

    bool available() const { return m_available; }
    // True once after the store has turned out to be unavailable.
    bool takeUnavailableNotice();

    // The clock of the synchronous waits; the system's by default.
    void setTimerSource(TimerSource *timers);
    void setWaitLimitMs(int ms);
    int waitLimitMs() const { return m_waitLimitMs; }

signals:
    void unavailable(const QString &reason);

protected:
    // Implementations start the operation and call done exactly once, from
    // this object's thread. They report "no back end" as Unavailable.
    virtual void startRead(const QString &key, Callback done) = 0;
    virtual void startWrite(const QString &key, const QString &secret, Callback done) = 0;
    virtual void startRemove(const QString &key, Callback done) = 0;

private:
    enum class Operation { Read, Write, Remove };
    static QString operationName(Operation operation);

    void run(Operation operation, const QString &key, const QString &secret, Callback done);
    Result wait(Operation operation, const QString &key, const QString &secret);
    void noteResult(Operation operation, const QString &key, const Result &result);
    void markUnavailable(const QString &reason);

    TimerSource *m_timers;
    int m_waitLimitMs = DefaultWaitLimitMs;
    bool m_available = true;
    bool m_noticePending = false;
};
