/*
 * Sends JSON queries and file downloads through one QNetworkAccessManager and reports how each
 * ended by signals. post() and get() pass every reply to watch(), which sets its time and size
 * limits; a broken limit goes through abortReply(), so the reply still ends in replyFinished()
 * like any other. What belongs to one request (tag, size limit, abort reason) travels as
 * properties of its reply, which keeps parallel requests apart. The proxy part moves values
 * between the application settings, the credential store and the access manager.
 */
#include "networkmanager.h"

#include "logger.h"
#include "timersource.h"
#include "updatedefaults.h"

#include <QDebug>
#include <QJsonParseError>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QSettings>
#include <QUrl>

const QString NetworkManager::ServerKey = QStringLiteral("server");
const QString NetworkManager::ProxyOnKey = QStringLiteral("proxy_on");
const QString NetworkManager::ProxyTypeKey = QStringLiteral("proxy_type");
const QString NetworkManager::ProxyHostKey = QStringLiteral("proxy_host");
const QString NetworkManager::ProxyPortKey = QStringLiteral("proxy_port");
const QString NetworkManager::ProxyUserKey = QStringLiteral("proxy_user");
const QString NetworkManager::ProxyPasswordSettingsKey = QStringLiteral("proxy_password");
const QString NetworkManager::ProxyPasswordKey = QStringLiteral("update-proxy-password");

namespace {

// Names of dynamic properties on a reply. One that was never set reads as an invalid value: that
// marks a reply not yet aborted, and gives a POST the tag 0.
const char kAbortReason[] = "morvaneAbortReason";
const char kTag[] = "morvaneTag";
const char kLimit[] = "morvaneLimit";

bool isFileUrl(const QString &url)
{
    // Only the last five characters count, so "A.XOVA" is a file, while "a.xova?x=1" is treated as
    // a JSON query.
    return url.right(5).toLower() == QLatin1String(".xova");
}

} // namespace

QSettings NetworkManager::applicationSettings()
{
    // QSettings cannot be copied. Returning the temporary directly works because C++17 builds it
    // in place; a named local variable would not compile.
    return QSettings(QStringLiteral("Varnholt"), QStringLiteral("Morvane"));
}

QString NetworkManager::defaultServer()
{
    return QStringLiteral(MORVANE_UPDATE_SERVER);
}

QString NetworkManager::defaultProxyHost()
{
    return QStringLiteral(MORVANE_UPDATE_PROXY_HOST);
}

NetworkManager::NetworkManager(QObject *parent)
    : QObject(parent)
    , networkAccessManager(new QNetworkAccessManager(this))
    , m_timers(TimerSource::system())
{
    // This switch is static and holds for the whole application. From here on the system's proxy
    // is used only after readSystemProxy() has copied it into the settings and setupProxy() has
    // applied them.
    QNetworkProxyFactory::setUseSystemConfiguration(false);
    connect(networkAccessManager, &QNetworkAccessManager::finished, this, &NetworkManager::replyFinished);
    connect(networkAccessManager, &QNetworkAccessManager::sslErrors, this, &NetworkManager::onSslErrors);
    connect(networkAccessManager, &QNetworkAccessManager::encrypted, this, [] {
        qDebug() << "SSL/TLS session has successfully completed the initial handshake";
    });
}

NetworkManager::~NetworkManager() = default;

void NetworkManager::setTimerSource(TimerSource *timers)
{
    // Replies already being watched keep the timers they have; the new source serves later
    // requests.
    m_timers = timers ? timers : TimerSource::system();
}

void NetworkManager::setTotalLimitsMs(int query, int file)
{
    m_queryLimitMs = query;
    m_fileLimitMs = file;
}

void NetworkManager::setMaxReplyBytes(qint64 query, qint64 file)
{
    m_maxQueryBytes = query;
    m_maxFileBytes = file;
}

bool NetworkManager::post(const QString &host, const QJsonDocument &doc)
{
    QNetworkRequest request(QUrl(host, QUrl::TolerantMode));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    // Redirects are followed, but not from https down to http.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkReply *reply = networkAccessManager->post(request, doc.toJson());
    watch(reply, m_maxQueryBytes, m_queryLimitMs);
    return reply->isRunning();
}

bool NetworkManager::get(const QString &host, int tag)
{
    QNetworkRequest request(QUrl(host, QUrl::TolerantMode));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkReply *reply = networkAccessManager->get(request);
    reply->setProperty(kTag, tag);
    const bool file = isFileUrl(host);
    watch(reply, file ? m_maxFileBytes : m_maxQueryBytes, file ? m_fileLimitMs : m_queryLimitMs);
    return reply->isRunning();
}

void NetworkManager::watch(QNetworkReply *reply, qint64 limit, int totalMs)
{
    reply->setProperty(kLimit, limit);
    QPointer<QNetworkReply> guarded(reply);
    // Both timers are children of the reply, so they are deleted with it and cannot fire for a
    // reply that is gone.
    SourceTimer *silence = m_timers->createTimer(reply);
    silence->setSingleShot(true);
    // Copied, so a later setTimeoutMs() changes neither the limit of this request nor the number
    // in its message.
    const int timeoutMs = m_timeoutMs;
    connect(silence, &SourceTimer::timeout, this, [this, guarded, timeoutMs] {
        if (guarded)
            abortReply(guarded, tr("The server did not answer within %1 s").arg(timeoutMs / 1000.0));
    });
    silence->start(timeoutMs);
    // A server that sends a byte now and then keeps the silence limit away:
    // the whole request has a limit of its own.
    SourceTimer *total = m_timers->createTimer(reply);
    total->setSingleShot(true);
    connect(total, &SourceTimer::timeout, this, [this, guarded, totalMs] {
        if (guarded)
            abortReply(guarded, tr("The server did not complete its answer within %1 s").arg(totalMs / 1000.0));
    });
    // Unlike the silence timer this one is not restarted by progress, so it bounds the request
    // from start to end.
    total->start(totalMs);
    const auto tooLarge = [this, guarded, limit] {
        if (guarded)
            abortReply(guarded, tr("The reply is larger than %1 bytes").arg(limit));
    };
    // The announced length is checked as soon as the headers are in, which ends an oversized reply
    // before its body is loaded. The header may be missing or wrong, so received bytes are checked
    // as well.
    connect(reply, &QNetworkReply::metaDataChanged, this, [guarded, limit, tooLarge] {
        if (!guarded)
            return;
        const QVariant length = guarded->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid() && length.toLongLong() > limit)
            tooLarge();
    });
    connect(reply, &QNetworkReply::downloadProgress, this,
            [silence, timeoutMs, limit, tooLarge](qint64 received, qint64 total) {
                // total is -1 while the size is unknown, which never exceeds the limit; then
                // received alone decides.
                if (received > limit || total > limit) {
                    tooLarge();
                    return;
                }
                silence->start(timeoutMs);
            });
    connect(reply, &QNetworkReply::uploadProgress, silence, [silence, timeoutMs] { silence->start(timeoutMs); });
}

void NetworkManager::abortReply(QNetworkReply *reply, const QString &reason)
{
    // The first reason wins: a limit broken later does not overwrite it.
    if (!reply->isRunning() || reply->property(kAbortReason).isValid())
        return;
    // Stored before abort(), because abort() makes the reply finish and replyFinished() reads the
    // reason there.
    reply->setProperty(kAbortReason, reason);
    reply->abort();
}

void NetworkManager::replyFinished(QNetworkReply *reply)
{
    reply->deleteLater();
    const bool download = reply->operation() == QNetworkAccessManager::GetOperation;
    const int tag = reply->property(kTag).toInt();
    // The address as requested, not the one a redirect led to, so the reply is classed by the same
    // ending that get() used for its limits.
    const QString url = reply->request().url().toString();
    const qint64 limit = reply->property(kLimit).toLongLong();
    // A reply that came in one piece is only measured now.
    const QByteArray body = reply->error() == QNetworkReply::NoError ? reply->readAll() : QByteArray();
    // After an error body is empty, so this is false and the error's own cause is reported. A
    // reply that did not pass through watch() has the limit 0, and any content is too much for it.
    const bool tooLarge = body.size() > limit;
    if (reply->error() != QNetworkReply::NoError || tooLarge) {
        // The text is taken in order: size limit, the reason stored by abortReply(), then Qt's
        // own. Without the stored reason a time-out would read as a mere cancelled operation.
        QString text = tooLarge ? tr("The reply is larger than %1 bytes").arg(limit)
                                : reply->property(kAbortReason).toString();
        if (text.isEmpty())
            text = reply->errorString();
        qCritical().noquote() << "Error: " + text;
        if (logg)
            logg->warning(this, QStringLiteral("Update server request failed: %1").arg(text));
        emit errorReceived(text, reply->error() == QNetworkReply::SslHandshakeFailedError);
    } else if (isFileUrl(url)) {
        emit replyReceived(true);
        // The name is what follows the last slash: "files/b.xova" gives "b.xova".
        emit xovaReceived(url.mid(url.lastIndexOf(QLatin1Char('/')) + 1), body);
    } else {
        emit replyReceived(false);
        QJsonParseError error;
        const QJsonDocument doc = QJsonDocument::fromJson(body, &error);
        // The first failing check decides the code: broken JSON gives ERROR_OCURRED, "{}" gives
        // NOT_ARRAY and "[]" gives NOT_FIRMWARES.
        if (error.error != QJsonParseError::NoError) {
            qDebug() << "NetworkManager::replyFinished error.errorString()=" << error.errorString() << "of" << url;
            emit parsingError(ERROR_OCURRED);
        } else if (doc.isNull()) {
            emit parsingError(NOT_DOCUMENT);
        } else if (!doc.isArray()) {
            emit parsingError(NOT_ARRAY);
        } else if (doc.array().isEmpty()) {
            emit parsingError(NOT_FIRMWARES);
        } else {
            emit jsonReceived(doc.array());
        }
    }
    // Comes last, so a receiver counting finished downloads has already had the data or the error
    // of this one.
    if (download)
        emit downloadFinished(tag);
}

void NetworkManager::onSslErrors(QNetworkReply *reply, const QList<QSslError> &errors)
{
    // The reply is not told to ignore the errors, so the handshake fails and replyFinished()
    // reports the same request a second time, again with tls true.
    Q_UNUSED(reply)
    QString text = tr("SSL errors: ");
    for (const QSslError &error : errors)
        text += error.errorString() + QStringLiteral(", ");
    // Cuts the ", " after the last error.
    text.chop(2);
    emit errorReceived(text, true);
}

bool NetworkManager::setupProxy()
{
    const QSettings settings = applicationSettings();
    QNetworkProxy proxy;
    const bool on = settings.value(ProxyOnKey, 0).toInt() == 1;
    if (on) {
        const int type = settings.value(ProxyTypeKey, 0).toInt();
        // The number comes from the settings and may be outside the enum; a 9, for example,
        // becomes DefaultProxy instead of an invalid type.
        const bool known = type >= QNetworkProxy::DefaultProxy && type <= QNetworkProxy::FtpCachingProxy;
        proxy = QNetworkProxy(known ? QNetworkProxy::ProxyType(type) : QNetworkProxy::DefaultProxy,
                              settings.value(ProxyHostKey).toString(),
                              quint16(settings.value(ProxyPortKey, 0).toUInt()),
                              settings.value(ProxyUserKey).toString(), proxyPassword(m_store));
    }
    // Applied when switched off too: the default-constructed proxy then replaces one set earlier.
    networkAccessManager->setProxy(proxy);
    return on;
}

void NetworkManager::readSystemProxy()
{
    const QList<QNetworkProxy> proxies = QNetworkProxyFactory::systemProxyForQuery(QNetworkProxyQuery());
    // Only the first proxy in the list is looked at. Without one the settings stay as they are.
    if (proxies.isEmpty() || proxies.first().type() == QNetworkProxy::NoProxy)
        return;
    const QNetworkProxy &proxy = proxies.first();
    QSettings settings = applicationSettings();
    settings.setValue(ProxyOnKey, 1);
    settings.setValue(ProxyTypeKey, int(proxy.type()));
    settings.setValue(ProxyHostKey, proxy.hostName());
    settings.setValue(ProxyPortKey, int(proxy.port()));
    settings.setValue(ProxyUserKey, proxy.user());
    settings.sync();
    // An empty password removes the stored one, so that of a former proxy is not combined with the
    // new user name.
    storeProxyPassword(m_store, proxy.password());
}

QString NetworkManager::proxyPassword(CredentialStore *store)
{
    QSettings settings = applicationSettings();
    if (settings.contains(ProxyPasswordSettingsKey)) {
        // Left in clear text by an older version: into the store with it.
        const QString old = settings.value(ProxyPasswordSettingsKey).toString();
        // This also removes the settings key, so the next call goes straight to the store.
        storeProxyPassword(store, old);
        return old;
    }
    if (!store)
        return QString();
    const CredentialStore::Result result = store->read(ProxyPasswordKey);
    // A failed read looks the same as having no password: both give an empty string.
    return result.ok() ? result.secret : QString();
}

CredentialStore::Result NetworkManager::storeProxyPassword(CredentialStore *store, const QString &password)
{
    QSettings settings = applicationSettings();
    // Done before the store is tried, so the clear text leaves the settings whatever the store
    // answers.
    settings.remove(ProxyPasswordSettingsKey);
    settings.sync();
    CredentialStore::Result result;
    if (!store) {
        result.status = CredentialStore::Status::Unavailable;
        return result;
    }
    result = password.isEmpty() ? store->remove(ProxyPasswordKey) : store->write(ProxyPasswordKey, password);
    // Removing a password that was not there reaches the wanted state, so it counts as success.
    if (password.isEmpty() && result.status == CredentialStore::Status::NotFound)
        result.status = CredentialStore::Status::Ok;
    return result;
}
