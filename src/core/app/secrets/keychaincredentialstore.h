#pragma once

#include "credentialstore.h"

namespace QKeychain {
class Job;
}

// The desktop's credential store through QtKeychain (the Secret Service or
// KWallet on Linux). Entries belong to one service name, "Morvane" for the
// program. The insecure fallback of QtKeychain (a plain settings file) is
// never used: without a desktop store nothing is kept.
class KeychainCredentialStore : public CredentialStore
{
    Q_OBJECT
public:
    static const QString ServiceName;

    explicit KeychainCredentialStore(QObject *parent = nullptr, const QString &service = ServiceName);

    QString service() const { return m_service; }

protected:
    void startRead(const QString &key, Callback done) override;
    void startWrite(const QString &key, const QString &secret, Callback done) override;
    void startRemove(const QString &key, Callback done) override;

private:
    void start(QKeychain::Job *job, const QString &key, Callback done);

    const QString m_service;
};
