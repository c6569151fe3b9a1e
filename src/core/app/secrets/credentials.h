#pragma once

#include "credentialstore.h"

#include <QString>

// The program's login names and passwords between runs.
//
// Login names are ordinary application settings (organisation "Varnholt",
// application "Morvane"). Passwords are kept only in a CredentialStore, under
// the store's keys below, and never in the application settings or the log:
// - loginKey(name): the password remembered for a login name by the login
//   dialog, one entry per login name;
// - FactoryPasswordKey: the factory-default password, the password of the
//   panel's factory account after a reset. Nothing stored means the built-in
//   default, which is only the default value of this setting.
//
// The store's calls wait synchronously (bounded); see CredentialStore.
class Credentials
{
public:
    // Application settings.
    static const QString LastLoginKey;        // the last login name
    static const QString RememberPasswordKey; // remember login and password (bool)
    static const QString FactoryLoginKey;     // the factory account's login name
    static const QString DefaultFactoryLogin;

    // Credential store.
    static const QString FactoryPasswordKey;
    static QString loginKey(const QString &login);

    explicit Credentials(CredentialStore *store);

    CredentialStore *store() const { return m_store; }

    static QString factoryLoginName();
    static void setFactoryLoginName(const QString &login);
    // "lastlogin", or the factory login name when there is none.
    static QString lastLogin();

    QString factoryDefaultPassword() const;
    CredentialStore::Result setFactoryDefaultPassword(const QString &password);

    // Ok with the secret, NotFound, or why nothing could be read.
    CredentialStore::Result rememberedPassword(const QString &login) const;
    CredentialStore::Result rememberPassword(const QString &login, const QString &password);
    // Ok also when nothing was remembered.
    CredentialStore::Result forgetPassword(const QString &login);
    // What the login dialog offers for a login name: the remembered password,
    // else the factory-default password.
    QString passwordToOffer(const QString &login) const;

    // After a factory reset: "lastlogin" takes the factory login name and the
    // factory-default password is remembered for it; the application
    // settings are written out at once.
    CredentialStore::Result rememberFactoryAccount();

private:
    CredentialStore *m_store;
};
