#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QUrl>

// What the signature of one request is checked over.
struct SignedRequest
{
    QByteArray method;
    // Scheme, host, port and path; any query is ignored.
    QUrl url;
    // Every parameter of the query, the form body and the Authorization
    // header, decoded, in the order received.
    QList<QPair<QString, QString>> parameters;
    // The same query and body parameters as "name=value" texts exactly as sent.
    QList<QByteArray> sentEntries;
};

struct SignatureVerdict
{
    bool ok = false;
    // Error code of the API's error body when refused.
    int code = 0;
    QString reason;
    // The token the request was signed with, empty if none.
    QString token;
};

// Checks OAuth 1.0a HMAC-SHA1 signatures: consumer, token, time stamp
// window, signature and nonce replay.
class SignatureVerifier
{
public:
    static constexpr int TimestampWindowSeconds = 300;

    void setConsumer(const QString &key, const QString &secret);
    void addToken(const QString &token, const QString &secret);
    void removeToken(const QString &token);
    bool hasToken(const QString &token) const;
    // The consumer secret and every token and token secret ever added, even
    // those removed since: what a client must never let into its log.
    QStringList secrets() const;
    // Forgets the nonces seen, e.g. when the state is reset.
    void clearNonces();

    // nowSeconds: seconds since 1970 by the service's clock.
    SignatureVerdict verify(const SignedRequest &request, qint64 nowSeconds);

    // The signature base string of the published OAuth 1.0 rules.
    static QByteArray baseString(const SignedRequest &request);
    static QByteArray signature(const QByteArray &baseString, const QString &consumerSecret,
                                const QString &tokenSecret);

private:
    using Entries = QList<QPair<QByteArray, QByteArray>>;

    static QByteArray baseString(const SignedRequest &request, const Entries &entries);
    static QByteArray baseUri(const QUrl &url);
    static Entries encodedEntries(const SignedRequest &request);
    static Entries sentEntries(const SignedRequest &request);
    bool matches(const SignedRequest &request, const QByteArray &signature,
                 const QString &tokenSecret, bool *signedAsSent) const;
    bool isReplay(const QString &nonceKey, qint64 timestamp, qint64 nowSeconds);

    QString mConsumerKey;
    QString mConsumerSecret;
    QHash<QString, QString> mTokenSecrets;
    QStringList mIssued;
    QHash<QString, qint64> mNonces;
};
