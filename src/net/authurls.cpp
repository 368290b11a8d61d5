/*
 * Builds the three OAuth addresses on the configured API host over https. The request-token and
 * access-token addresses are signed by OAuth::signedUrl over the parameters gathered in mParams.
 * The authorize address only carries the encoded request token. Each finished address is logged
 * with its query masked by LogMask.
 */
#include "authurls.h"

#include "oauth.h"
#include "core/logmask.h"
#include "core/systemconfig.h"

#include <QDebug>
#include <QUrl>

namespace {

QString apiAddress(const char *path)
{
    return QStringLiteral("https://") + SystemConfig::getApiHost() + QLatin1String(path);
}

// Tokens and verifiers are the service's text: encoded, none of them can
// end the query or add a parameter.
QString encoded(const QString &value)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

// Returns text unchanged, so the logging can wrap a return expression.
QString logged(const char *where, const QString &text)
{
    qDebug() << where << LogMask::query(text);
    return text;
}

} // namespace

QString AuthRequestTokenUrl::baseUrl()
{
    return apiAddress("/oauth/request_token");
}

// The callback points at the configured web host over plain http.
QString AuthRequestTokenUrl::callbackUrl()
{
    return QStringLiteral("http://") + SystemConfig::getWebHost();
}

QString AuthRequestTokenUrl::toString()
{
    // The callback parameters must be in mParams before signing, as the signature covers them.
    OAuth::addCallbackParams(mParams, callbackUrl());
    return logged("AuthRequestTokenUrl::toString", OAuth::signedUrl(baseUrl(), QStringLiteral("GET"), mParams));
}

AuthorizeUrl::AuthorizeUrl(const QString &requestToken)
    : mRequestToken(requestToken)
{
}

QString AuthorizeUrl::baseUrl()
{
    return apiAddress("/oauth/authorize");
}

QString AuthorizeUrl::toString()
{
    // An empty request token gives a null string instead of an address.
    if (mRequestToken.isEmpty())
        return QString();
    return logged("AuthorizeUrl::toString", QStringLiteral("%1?oauth_token=%2").arg(baseUrl(), encoded(mRequestToken)));
}

AuthGetAccessTokenUrl::AuthGetAccessTokenUrl(const QString &requestToken, const QString &verifier)
    : mRequestToken(requestToken)
    , mVerifier(verifier)
{
}

QString AuthGetAccessTokenUrl::baseUrl()
{
    return apiAddress("/oauth/access_token");
}

QString AuthGetAccessTokenUrl::toString()
{
    // Both the token and the verifier must be non-empty; otherwise a null string is returned and
    // nothing is signed.
    if (mRequestToken.isEmpty() || mVerifier.isEmpty())
        return QString();
    OAuth::addVerifierParams(mParams, encoded(mRequestToken), encoded(mVerifier));
    return logged("AuthGetAccessTokenUrl::toString",
                  OAuth::signedUrl(baseUrl(), QStringLiteral("GET"), mParams));
}
