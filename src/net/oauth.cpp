/*
 * Builds the OAuth 1.0a parameters of a request and signs it. The add*Params functions append the
 * entries for each sign-in step and for signed requests. baseString sorts and encodes them
 * together with the method and URL, hmacSha1 signs that with the consumer and token secrets, and
 * signedUrl appends the signature to the URL's query. Token and secret come from SignedInAccount,
 * the consumer key and secret from SystemConfig.
 */
#include "oauth.h"

#include "signedinaccount.h"
#include "core/systemconfig.h"
#include "platform/systemclock.h"

#include <QCryptographicHash>
#include <QRandomGenerator>
#include <QUrl>

namespace {

// The SHA-1 block size in bytes, which is also the width of the HMAC pads.
const int HmacBlockSize = 64;

QString percentEncoded(const QString &text)
{
    // Every character except letters, digits and "-._~" is escaped, so the result is plain ASCII.
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

} // namespace

void OAuth::addOAuthParams(QStringList &params)
{
    params << QStringLiteral("oauth_consumer_key=") + SystemConfig::getConsumerKey()
           << QStringLiteral("oauth_nonce=") + makeNonce()
           << QStringLiteral("oauth_timestamp=") + makeTimestamp()
           << QStringLiteral("oauth_signature_method=HMAC-SHA1")
           << QStringLiteral("oauth_version=1.0");
}

void OAuth::addTokenParams(QStringList &params)
{
    params << QStringLiteral("oauth_token=") + SignedInAccount::token();
    addOAuthParams(params);
}

void OAuth::addCallbackParams(QStringList &params, const QString &callbackUrl)
{
    params << QStringLiteral("oauth_callback=") + percentEncoded(callbackUrl);
    addOAuthParams(params);
}

void OAuth::addVerifierParams(QStringList &params, const QString &token, const QString &verifier)
{
    params << QStringLiteral("oauth_token=") + token << QStringLiteral("oauth_verifier=") + verifier;
    addOAuthParams(params);
}

QString OAuth::makeNonce()
{
    // Every request needs its own nonce: the service refuses a repeated one.
    return QString::number(QRandomGenerator::system()->generate64());
}

QString OAuth::makeTimestamp()
{
    // The network time's, when the TV's clock could not be set to it: the
    // service refuses a time stamp far from its own clock.
    return QString::number(SystemClock::currentSecsSinceEpoch());
}

// params is a copy, so sorting leaves the caller's list in its own order.
QString OAuth::joinParams(QStringList params, bool sort)
{
    if (sort)
        params.sort();
    return params.join(QLatin1Char('&'));
}

QString OAuth::baseString(const QString &url, const QString &method, const QStringList &params)
{
    // Empty input gives a null string, which signedUrl tests for.
    if (url.isEmpty() || method.isEmpty() || params.isEmpty())
        return QString();
    // Entries are sorted as whole "name=value" texts, joined with "&" and encoded again as one
    // value, so each "&" and "=" in them appears as %26 and %3D.
    return method.toUpper() + QLatin1Char('&') + percentEncoded(url) + QLatin1Char('&')
           + percentEncoded(joinParams(params, true));
}

QString OAuth::signingKey()
{
    return SystemConfig::getConsumerSecret() + QLatin1Char('&') + SignedInAccount::tokenSecret();
}

QString OAuth::hmacSha1(const QString &message, const QString &key)
{
    QByteArray keyBytes = key.toUtf8();
    // A key longer than 64 bytes is replaced by its 20-byte SHA-1 digest. A shorter key leaves the
    // rest of each pad unchanged, as if zero-padded: a 10-byte key alters only the first 10 bytes.
    if (keyBytes.size() > HmacBlockSize)
        keyBytes = QCryptographicHash::hash(keyBytes, QCryptographicHash::Sha1);
    QByteArray inner(HmacBlockSize, 0x36);
    QByteArray outer(HmacBlockSize, 0x5C);
    for (int i = 0; i < keyBytes.size(); ++i) {
        inner[i] = static_cast<char>(inner[i] ^ keyBytes[i]);
        outer[i] = static_cast<char>(outer[i] ^ keyBytes[i]);
    }
    const QByteArray innerDigest = QCryptographicHash::hash(inner + message.toUtf8(), QCryptographicHash::Sha1);
    return QString::fromLatin1(QCryptographicHash::hash(outer + innerDigest, QCryptographicHash::Sha1).toBase64());
}

QString OAuth::signedUrl(const QString &url, const QString &method, const QStringList &params)
{
    const QString base = baseString(url, method, params);
    if (base.isNull())
        return QString();
    QStringList signedParams = params;
    // The Base64 signature may hold "+", "/" or "=", so it is encoded before joining the query;
    // the other entries keep the caller's order.
    signedParams << QStringLiteral("oauth_signature=") + percentEncoded(hmacSha1(base, signingKey()));
    return url + QLatin1Char('?') + joinParams(signedParams, false);
}
