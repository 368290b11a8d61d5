#pragma once

#include <QString>
#include <QStringList>

// OAuth 1.0a signing with HMAC-SHA1. A parameter list holds "name=value"
// entries whose values are already percent-encoded; the OAuth entries travel
// in the query (GET) or the form body (POST), never in a header.
class OAuth
{
public:
    static void addOAuthParams(QStringList &params);
    static void addTokenParams(QStringList &params);
    static void addCallbackParams(QStringList &params, const QString &callbackUrl);
    static void addVerifierParams(QStringList &params, const QString &token, const QString &verifier);

    static QString makeNonce();
    static QString makeTimestamp();
    static QString joinParams(QStringList params, bool sort);
    static QString baseString(const QString &url, const QString &method, const QStringList &params);
    static QString signingKey();
    static QString hmacSha1(const QString &message, const QString &key);
    static QString signedUrl(const QString &url, const QString &method, const QStringList &params);
};
