/*
 * Checks OAuth signatures for the service. verify() runs its checks in a fixed order: required
 * parameters, signature method, version, consumer key, token, time stamp window, signature, and
 * finally the nonce. The first check that fails returns a refused verdict with an API error code
 * and a reason. Tokens map to their secrets in mTokenSecrets, while mIssued keeps every token and
 * secret ever added for secrets(). mNonces maps each accepted nonce key to its time stamp so that
 * replays are refused.
 */
#include "signatureverifier.h"

#include <QMessageAuthenticationCode>
#include <algorithm>

namespace {
// Size at which isReplay starts pruning old nonce keys before it inserts a new one.
const int MaxNonces = 20000;

QString parameter(const SignedRequest &request, const QString &name)
{
    for (const auto &entry : request.parameters) {
        if (entry.first == name)
            return entry.second;
    }
    return QString();
}

SignatureVerdict refused(int code, const QString &reason)
{
    SignatureVerdict verdict;
    verdict.code = code;
    verdict.reason = reason;
    return verdict;
}
}

void SignatureVerifier::setConsumer(const QString &key, const QString &secret)
{
    mConsumerKey = key;
    mConsumerSecret = secret;
}

void SignatureVerifier::addToken(const QString &token, const QString &secret)
{
    mTokenSecrets.insert(token, secret);
    // Both values are appended even when already present, and removeToken leaves mIssued alone, so
    // secrets() keeps reporting them.
    mIssued << token << secret;
}

void SignatureVerifier::removeToken(const QString &token)
{
    mTokenSecrets.remove(token);
}

bool SignatureVerifier::hasToken(const QString &token) const
{
    return mTokenSecrets.contains(token);
}

QStringList SignatureVerifier::secrets() const
{
    // The consumer secret comes first, followed by the token and secret pairs in the order they
    // were added.
    return QStringList(mConsumerSecret) + mIssued;
}

void SignatureVerifier::clearNonces()
{
    mNonces.clear();
}

SignatureVerdict SignatureVerifier::verify(const SignedRequest &request, qint64 nowSeconds)
{
    for (const char *name : {"oauth_consumer_key", "oauth_signature_method", "oauth_timestamp",
                             "oauth_nonce", "oauth_signature"}) {
        // Each of these must be present and non-empty; the first one missing names the reason,
        // e.g. "missing oauth_nonce", with code 215.
        if (parameter(request, QLatin1String(name)).isEmpty())
            return refused(215, QStringLiteral("missing %1").arg(QLatin1String(name)));
    }
    if (parameter(request, QStringLiteral("oauth_signature_method")) != QLatin1String("HMAC-SHA1"))
        return refused(32, QStringLiteral("unsupported signature method"));
    const QString version = parameter(request, QStringLiteral("oauth_version"));
    // A request with no oauth_version is accepted; only an explicit value other than "1.0" is
    // refused.
    if (!version.isEmpty() && version != QLatin1String("1.0"))
        return refused(32, QStringLiteral("unsupported oauth_version"));
    if (parameter(request, QStringLiteral("oauth_consumer_key")) != mConsumerKey)
        return refused(32, QStringLiteral("unknown consumer key"));
    const QString token = parameter(request, QStringLiteral("oauth_token"));
    // A request without a token passes this check and is then signed with an empty token secret.
    if (!token.isEmpty() && !mTokenSecrets.contains(token))
        return refused(89, QStringLiteral("unknown or expired token"));

    bool timestampOk = false;
    const qint64 timestamp = parameter(request, QStringLiteral("oauth_timestamp")).toLongLong(&timestampOk);
    // Refused when the time stamp does not parse or lies more than 300 s away in either direction:
    // with now 1000, a time stamp of 1300 passes and 1301 is refused.
    if (!timestampOk || qAbs(nowSeconds - timestamp) > TimestampWindowSeconds)
        return refused(135, QStringLiteral("timestamp out of bounds"));

    bool signedAsSent = false;
    const QByteArray signature = parameter(request, QStringLiteral("oauth_signature")).toLatin1();
    // After the check above, the token is either empty or known, so value() yields an empty secret
    // or the token's own secret.
    if (!matches(request, signature, mTokenSecrets.value(token), &signedAsSent))
        return refused(32, QStringLiteral("signature mismatch"));

    // The key ties the nonce to its token and time stamp: "tok&1000&n1" and "tok&1001&n1" are
    // different keys.
    const QString nonceKey = token + '&' + QString::number(timestamp) + '&'
        + parameter(request, QStringLiteral("oauth_nonce"));
    // The nonce is checked last, so a request refused by an earlier check never records its nonce
    // and a corrected retry with the same nonce still passes.
    if (isReplay(nonceKey, timestamp, nowSeconds))
        return refused(32, QStringLiteral("nonce already used with this time stamp"));

    SignatureVerdict verdict;
    verdict.ok = true;
    verdict.reason = signedAsSent ? QStringLiteral("ok (callback signed as sent)") : QStringLiteral("ok");
    verdict.token = token;
    return verdict;
}

bool SignatureVerifier::matches(const SignedRequest &request, const QByteArray &signature,
                                const QString &tokenSecret, bool *signedAsSent) const
{
    // The first attempt uses the decoded parameters, percent-encoded again.
    if (SignatureVerifier::signature(baseString(request), mConsumerSecret, tokenSecret) == signature)
        return true;
    // Some clients put the callback address into the query without encoding
    // it and sign the entries exactly as sent; the request-token step accepts
    // that form as well.
    if (parameter(request, QStringLiteral("oauth_callback")).isEmpty())
        return false;
    // The fallback builds the base string from the entries byte for byte as received, with no
    // re-encoding.
    const QByteArray asSent = baseString(request, sentEntries(request));
    *signedAsSent = SignatureVerifier::signature(asSent, mConsumerSecret, tokenSecret) == signature;
    // signedAsSent is only written on this path, so the caller must start it at false.
    return *signedAsSent;
}

bool SignatureVerifier::isReplay(const QString &nonceKey, qint64 timestamp, qint64 nowSeconds)
{
    if (mNonces.contains(nonceKey))
        return true;
    // Pruning drops keys whose time stamp lies more than 600 s before now. Such a time stamp
    // already fails the window check, so forgetting it admits no replay. If nothing is that old,
    // the table grows past the cap.
    if (mNonces.size() >= MaxNonces) {
        for (auto it = mNonces.begin(); it != mNonces.end();) {
            if (nowSeconds - it.value() > 2 * TimestampWindowSeconds)
                it = mNonces.erase(it);
            else
                ++it;
        }
    }
    // The request's own time stamp is stored, not the current time, and pruning measures age from
    // it.
    mNonces.insert(nonceKey, timestamp);
    return false;
}

QByteArray SignatureVerifier::baseString(const SignedRequest &request)
{
    return baseString(request, encodedEntries(request));
}

QByteArray SignatureVerifier::baseString(const SignedRequest &request, const Entries &entries)
{
    Entries sorted = entries;
    // QPair ordering sorts by encoded name and then by encoded value, so repeated names are
    // ordered by value.
    std::sort(sorted.begin(), sorted.end());
    QByteArray normalized;
    for (const auto &entry : sorted) {
        if (!normalized.isEmpty())
            normalized += '&';
        normalized += entry.first + '=' + entry.second;
    }
    // The method is upper-cased, and the base URI and the joined parameter string are each
    // percent-encoded once more before joining with '&'.
    return request.method.toUpper() + '&' + QUrl::toPercentEncoding(QString::fromLatin1(baseUri(request.url)))
        + '&' + QUrl::toPercentEncoding(QString::fromLatin1(normalized));
}

QByteArray SignatureVerifier::signature(const QByteArray &baseString, const QString &consumerSecret,
                                        const QString &tokenSecret)
{
    // The key is the encoded consumer secret, '&', and the encoded token secret; with no token it
    // ends in a bare '&'.
    const QByteArray key = QUrl::toPercentEncoding(consumerSecret) + '&' + QUrl::toPercentEncoding(tokenSecret);
    return QMessageAuthenticationCode::hash(baseString, key, QCryptographicHash::Sha1).toBase64();
}

QByteArray SignatureVerifier::baseUri(const QUrl &url)
{
    QUrl uri = url.adjusted(QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::RemoveUserInfo);
    uri.setScheme(uri.scheme().toLower());
    uri.setHost(uri.host().toLower());
    const int defaultPort = uri.scheme() == QLatin1String("https") ? 443 : 80;
    if (uri.port() == defaultPort)
        uri.setPort(-1);
    return uri.toEncoded();
}

SignatureVerifier::Entries SignatureVerifier::encodedEntries(const SignedRequest &request)
{
    Entries entries;
    for (const auto &parameter : request.parameters) {
        // The signature itself is excluded; every other parameter, oauth_callback included, is
        // signed.
        if (parameter.first != QLatin1String("oauth_signature"))
            entries.append({QUrl::toPercentEncoding(parameter.first), QUrl::toPercentEncoding(parameter.second)});
    }
    return entries;
}

SignatureVerifier::Entries SignatureVerifier::sentEntries(const SignedRequest &request)
{
    Entries entries;
    for (const QByteArray &entry : request.sentEntries) {
        const int equals = entry.indexOf('=');
        const QByteArray name = equals < 0 ? entry : entry.left(equals);
        // The same exclusion applies to raw entries; an entry without '=' keeps an empty value.
        if (name != "oauth_signature")
            entries.append({name, equals < 0 ? QByteArray() : entry.mid(equals + 1)});
    }
    return entries;
}
