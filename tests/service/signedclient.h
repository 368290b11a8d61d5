#pragma once

#include <QByteArray>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QVariantMap>

class LocalService;

// What came back for one request.
struct Answer
{
    bool finished = false;
    int status = 0;
    QByteArray body;
    QByteArray location;
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    qint64 elapsedMs = 0;
};

// A test client of the local service: HTTPS trusting only the test CA,
// requests signed with Qt's own OAuth 1.0 signature (no client code).
class SignedClient
{
public:
    explicit SignedClient(const LocalService &service);

    void setToken(const QString &token, const QString &secret);
    void setConsumerSecret(const QString &secret);

    // Parameters travel in the query (GET) or a form body (POST), as the
    // TV client sends them.
    Answer get(const QString &path, const QVariantMap &params = QVariantMap(), int timeoutMs = 5000);
    Answer post(const QString &path, const QVariantMap &params = QVariantMap(), int timeoutMs = 5000);
    Answer fetch(const QUrl &url, int timeoutMs = 5000);
    // Starts a signed GET without waiting; the caller owns the reply.
    QNetworkReply *startGet(const QString &path, const QVariantMap &params = QVariantMap());
    Answer postForm(const QUrl &url, const QByteArray &form, int timeoutMs = 5000);

    // The signed query or form text for a request to path.
    QByteArray signedQuery(const QByteArray &method, const QString &path, const QVariantMap &params) const;
    QUrl apiUrl(const QString &path) const;

private:
    Answer wait(QNetworkReply *reply, int timeoutMs);

    QString mOrigin;
    QString mConsumerKey;
    QString mConsumerSecret;
    QString mToken;
    QString mTokenSecret;
    QNetworkAccessManager mManager;
    QSslConfiguration mSsl;
};
