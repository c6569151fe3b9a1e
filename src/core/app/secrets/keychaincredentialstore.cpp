#include "keychaincredentialstore.h"

#include <qt5keychain/keychain.h>

const QString KeychainCredentialStore::ServiceName = QStringLiteral("Morvane");

KeychainCredentialStore::KeychainCredentialStore(QObject *parent, const QString &service)
    : CredentialStore(parent), m_service(service)
{
}

static CredentialStore::Result resultOf(const QKeychain::Job *job)
{
    CredentialStore::Result result;
    switch (job->error()) {
    case QKeychain::NoError:
        result.status = CredentialStore::Status::Ok;
        if (auto *read = qobject_cast<const QKeychain::ReadPasswordJob *>(job))
            result.secret = read->textData();
        return result;
    case QKeychain::EntryNotFound:
        result.status = CredentialStore::Status::NotFound;
        break;
    // No back end at all, or one that cannot be reached (no session bus, no
    // keyring collection): the desktop has no store for us.
    case QKeychain::NoBackendAvailable:
    case QKeychain::NotImplemented:
    case QKeychain::OtherError:
        result.status = CredentialStore::Status::Unavailable;
        break;
    // The store is there but refused this one operation.
    case QKeychain::AccessDenied:
    case QKeychain::AccessDeniedByUser:
    case QKeychain::CouldNotDeleteEntry:
        result.status = CredentialStore::Status::Failed;
        break;
    }
    result.error = job->errorString();
    return result;
}

void KeychainCredentialStore::start(QKeychain::Job *job, const QString &key, Callback done)
{
    // The job deletes itself once finished; it has no parent, so that a job
    // still waiting for its back end is never deleted under it.
    job->setAutoDelete(true);
    job->setInsecureFallback(false);
    job->setKey(key);
    connect(job, &QKeychain::Job::finished, job,
            [done = std::move(done)](QKeychain::Job *finished) { done(resultOf(finished)); });
    job->start();
}

void KeychainCredentialStore::startRead(const QString &key, Callback done)
{
    start(new QKeychain::ReadPasswordJob(m_service), key, std::move(done));
}

void KeychainCredentialStore::startWrite(const QString &key, const QString &secret, Callback done)
{
    auto *job = new QKeychain::WritePasswordJob(m_service);
    job->setTextData(secret);
    start(job, key, std::move(done));
}

void KeychainCredentialStore::startRemove(const QString &key, Callback done)
{
    start(new QKeychain::DeletePasswordJob(m_service), key, std::move(done));
}
