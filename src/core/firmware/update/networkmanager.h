#pragma once

#include "credentialstore.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QList>
#include <QObject>
#include <QSettings>
#include <QSslError>
#include <QString>

class CredentialStore;
class QNetworkAccessManager;
class QNetworkReply;
class TimerSource;

// The update server client of the update page. It posts one JSON query that
// lists the enrolled radio devices, downloads every firmware file the server
// lists and turns each finished reply into signals; it also applies the
// proxy of the application settings.
//
// The server is outside input: every request ends after timeoutMs() without
// any data arriving, and after its total time limit however slowly data keeps
// arriving (the reply then fails with the limit as its cause), every reply is
// cut off beyond its size limit, errors are reported with their own cause,
// and TLS errors are never ignored. The proxy password is kept in the
// credential store, never in the application settings.
//
// Everything runs on the GUI thread; requests are asynchronous and several
// may be in flight.
class NetworkManager : public QObject
{
    Q_OBJECT
public:
    // Reply check codes of parsingError.
    enum { NOT_DOCUMENT = 0, NOT_ARRAY = 1, NOT_FIRMWARES = 2, ERROR_OCURRED = 3 };

    // Application settings.
    static const QString ServerKey;
    static const QString ProxyOnKey;
    static const QString ProxyTypeKey;
    static const QString ProxyHostKey;
    static const QString ProxyPortKey;
    static const QString ProxyUserKey;
    // The settings key older versions kept the password under; it is moved
    // into the credential store and removed from the settings.
    static const QString ProxyPasswordSettingsKey;
    // The credential store's key of the proxy password.
    static const QString ProxyPasswordKey;

    // The application settings (organisation Varnholt, application Morvane).
    static QSettings applicationSettings();

    // The update server and proxy a new installation starts with (build
    // settings).
    static QString defaultServer();
    static QString defaultProxyHost();
    static constexpr int defaultProxyPort = 3128;

    static constexpr int defaultTimeoutMs = 30000;
    // Whole requests: the query, and one firmware file.
    static constexpr int defaultQueryLimitMs = 60000;
    static constexpr int defaultFileLimitMs = 300000;
    static constexpr qint64 defaultMaxQueryBytes = 1024 * 1024;
    static constexpr qint64 defaultMaxFileBytes = 16 * 1024 * 1024;

    explicit NetworkManager(QObject *parent = nullptr);
    ~NetworkManager() override;

    // POST of doc (indented JSON) to the full URL host; whether the request
    // runs right after the call.
    bool post(const QString &host, const QJsonDocument &doc);
    // GET of the full URL host. A reply whose URL ends in ".xova" (any case)
    // is a firmware file; downloadFinished(tag) follows its other signals.
    bool get(const QString &host, int tag = 0);
    // Applies the proxy of the settings to the next requests; true when it
    // is switched on.
    bool setupProxy();
    // Copies the operating system's proxy into the settings (and its
    // password into the store) when it names one.
    void readSystemProxy();

    // Where the proxy password is kept; without a store no password is used.
    void setCredentialStore(CredentialStore *store) { m_store = store; }
    CredentialStore *credentialStore() const { return m_store; }
    // The clock of the time-outs (the system's by default).
    void setTimerSource(TimerSource *timers);
    void setTimeoutMs(int ms) { m_timeoutMs = ms; }
    int timeoutMs() const { return m_timeoutMs; }
    // The longest a whole request may take, from the request to the last
    // byte: a query, and a firmware file.
    void setTotalLimitsMs(int query, int file);
    int queryLimitMs() const { return m_queryLimitMs; }
    int fileLimitMs() const { return m_fileLimitMs; }
    void setMaxReplyBytes(qint64 query, qint64 file);
    qint64 maxQueryBytes() const { return m_maxQueryBytes; }
    qint64 maxFileBytes() const { return m_maxFileBytes; }

    QNetworkAccessManager *accessManager() const { return networkAccessManager; }

    // The proxy password: read from the store; a password an older version
    // left in the settings is moved into the store first.
    static QString proxyPassword(CredentialStore *store);
    // Keeps the password in the store (an empty one removes it) and makes
    // sure the settings hold none.
    static CredentialStore::Result storeProxyPassword(CredentialStore *store, const QString &password);

public slots:
    void replyFinished(QNetworkReply *reply);
    void onSslErrors(QNetworkReply *reply, const QList<QSslError> &errors);

signals:
    // A reply finished without a network error; silent for a file.
    void replyReceived(bool silent);
    void jsonReceived(QJsonArray array);
    // A reply failed (its cause), or TLS errors occurred (tls true: the
    // failure is the secure connection's).
    void errorReceived(QString errorString, bool tls);
    void parsingError(int code);
    void xovaReceived(QString name, QByteArray data);
    // A GET reply is done with, whatever its outcome.
    void downloadFinished(int tag);

private:
    void watch(QNetworkReply *reply, qint64 limit, int totalMs);
    void abortReply(QNetworkReply *reply, const QString &reason);

    QNetworkAccessManager *networkAccessManager;
    CredentialStore *m_store = nullptr;
    TimerSource *m_timers;
    int m_timeoutMs = defaultTimeoutMs;
    int m_queryLimitMs = defaultQueryLimitMs;
    int m_fileLimitMs = defaultFileLimitMs;
    qint64 m_maxQueryBytes = defaultMaxQueryBytes;
    qint64 m_maxFileBytes = defaultMaxFileBytes;
};
