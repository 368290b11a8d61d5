#pragma once

#include "httpresponse.h"

#include <QHash>
#include <QString>

class ServiceRequest;
class SignatureVerifier;
class World;
struct WorldToken;

// The three steps of the OAuth 1.0a sign-in: request token, the
// authorisation page (a sign-in form) and the exchange of the verifier
// for the account's access token. Signatures are checked before these
// handlers are called; verifiedToken is the token a request was signed with.
class OAuthProvider
{
public:
    OAuthProvider(World *world, SignatureVerifier *verifier);

    // Where the browser goes after signing in when the client gave no callback.
    void setWebOrigin(const QString &origin);
    void clear();

    HttpResponse requestToken(const ServiceRequest &request, const QString &verifiedToken);
    HttpResponse authorizePage(const ServiceRequest &request) const;
    HttpResponse authorizeSubmit(const ServiceRequest &request);
    HttpResponse accessToken(const ServiceRequest &request, const QString &verifiedToken);

private:
    struct PendingToken
    {
        QString secret;
        QString callback;
        QString verifier;
        qint64 userId = 0;
    };

    QByteArray callbackAddress(const PendingToken &pending, const QString &token) const;
    const WorldToken &accessTokenOf(qint64 userId);

    World *mWorld;
    SignatureVerifier *mVerifier;
    QString mWebOrigin;
    QHash<QString, PendingToken> mPending;
};
