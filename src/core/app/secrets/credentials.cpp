/*
 * Keeps login names in QSettings and passwords in the CredentialStore passed in, which the class
 * uses but does not delete. Lookups fall back in steps: no last login gives the factory login
 * name, no readable remembered password gives the factory-default one, and without a stored
 * factory default the built-in constant is used. Store failures come back to the caller as a
 * Result, except where a password is returned directly: there they only trigger the fallback.
 */
#include "credentials.h"

#include <QSettings>

// The one place of the built-in factory-default password: the value of that
// setting while the credential store holds none.
static const char kBuiltInFactoryPassword[] = "qorvu";

const QString Credentials::LastLoginKey = QStringLiteral("lastlogin");
const QString Credentials::RememberPasswordKey = QStringLiteral("rememberpassword");
const QString Credentials::FactoryLoginKey = QStringLiteral("factorylogin");
const QString Credentials::DefaultFactoryLogin = QStringLiteral("user");
const QString Credentials::FactoryPasswordKey = QStringLiteral("factory-default-password");

// QSettings can be neither copied nor moved, so returning it by value works only while the return
// expression is a plain temporary that is built in the caller's place.
static QSettings applicationSettings()
{
    return QSettings(QStringLiteral("Varnholt"), QStringLiteral("Morvane"));
}

// The prefix keeps login names apart from the store's other key: a user called
// "factory-default-password" gets "login/factory-default-password" and cannot overwrite the
// factory entry.
QString Credentials::loginKey(const QString &login)
{
    return QStringLiteral("login/") + login;
}

Credentials::Credentials(CredentialStore *store) : m_store(store)
{
    Q_ASSERT(store);
}

QString Credentials::factoryLoginName()
{
    return applicationSettings().value(FactoryLoginKey, DefaultFactoryLogin).toString();
}

void Credentials::setFactoryLoginName(const QString &login)
{
    applicationSettings().setValue(FactoryLoginKey, login);
}

QString Credentials::lastLogin()
{
    const QSettings settings = applicationSettings();
    return settings.contains(LastLoginKey) ? settings.value(LastLoginKey).toString() : factoryLoginName();
}

QString Credentials::factoryDefaultPassword() const
{
    const CredentialStore::Result stored = m_store->read(FactoryPasswordKey);
    // Any status but Ok ends in the built-in value, a timeout or a refusal as well as NotFound, so
    // the caller cannot tell these cases apart.
    return stored.ok() ? stored.secret : QString::fromLatin1(kBuiltInFactoryPassword);
}

CredentialStore::Result Credentials::setFactoryDefaultPassword(const QString &password)
{
    return m_store->write(FactoryPasswordKey, password);
}

CredentialStore::Result Credentials::rememberedPassword(const QString &login) const
{
    return m_store->read(loginKey(login));
}

CredentialStore::Result Credentials::rememberPassword(const QString &login, const QString &password)
{
    return m_store->write(loginKey(login), password);
}

CredentialStore::Result Credentials::forgetPassword(const QString &login)
{
    CredentialStore::Result result = m_store->remove(loginKey(login));
    // Only the status is changed; an error text set by the store stays in the result, so test ok()
    // and not the text.
    if (result.status == CredentialStore::Status::NotFound)
        result.status = CredentialStore::Status::Ok;
    return result;
}

QString Credentials::passwordToOffer(const QString &login) const
{
    const CredentialStore::Result remembered = rememberedPassword(login);
    // This may read the store twice, yet it waits out the limit at most once: a first read that
    // times out marks the store unavailable, and the second is then refused at once.
    return remembered.ok() ? remembered.secret : factoryDefaultPassword();
}

CredentialStore::Result Credentials::rememberFactoryAccount()
{
    const QString login = factoryLoginName();
    {
        // The login name is written out before the password calls, which may wait in a nested
        // event loop.
        QSettings settings = applicationSettings();
        settings.setValue(LastLoginKey, login);
        settings.sync();
    }
    return rememberPassword(login, factoryDefaultPassword());
}
