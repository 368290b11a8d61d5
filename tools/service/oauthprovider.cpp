/*
 * Handles the OAuth 1.0a sign-in against a World. requestToken keeps a random token and secret in
 * mPending and registers them with the SignatureVerifier, so later requests signed with that token
 * verify. authorizeSubmit ties a user and a random verifier to the pending token. accessToken then
 * removes it and hands out the user's lasting access token, creating and registering that token on
 * first use. The calls must follow that order, and all of them share mPending and the verifier's
 * token list.
 */
#include "oauthprovider.h"

#include "servicerequest.h"
#include "signatureverifier.h"
#include "webpages.h"
#include "world.h"

#include <QRandomGenerator>
#include <QUrl>
#include <QUrlQuery>

namespace {
QString randomText(int length)
{
    // Uses sizeof minus one so the trailing NUL is never picked, leaving 62 possible characters.
    static const char alphabet[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QString text;
    for (int i = 0; i < length; ++i)
        text += QLatin1Char(alphabet[QRandomGenerator::global()->bounded(int(sizeof(alphabet) - 1))]);
    return text;
}

HttpResponse form(const QList<QPair<QString, QString>> &fields)
{
    // Each name and value is percent-encoded, and the pairs are joined with "&" in the order
    // given; for example, ("a", "b c") becomes "a=b%20c".
    QByteArray body;
    for (const auto &field : fields) {
        if (!body.isEmpty())
            body += '&';
        body += QUrl::toPercentEncoding(field.first) + '=' + QUrl::toPercentEncoding(field.second);
    }
    return HttpResponse(200, body, "application/x-www-form-urlencoded");
}
}

OAuthProvider::OAuthProvider(World *world, SignatureVerifier *verifier)
    : mWorld(world), mVerifier(verifier)
{
}

void OAuthProvider::setWebOrigin(const QString &origin)
{
    mWebOrigin = origin;
}

void OAuthProvider::clear()
{
    // Pending tokens are also removed from the verifier, so they can no longer sign requests;
    // access tokens in the World stay.
    for (auto it = mPending.cbegin(); it != mPending.cend(); ++it)
        mVerifier->removeToken(it.key());
    mPending.clear();
}

HttpResponse OAuthProvider::requestToken(const ServiceRequest &request, const QString &verifiedToken)
{
    // A request token may only be asked for with a request signed by the consumer alone.
    if (!verifiedToken.isEmpty())
        return HttpResponse::error(401, 89, QStringLiteral("A request token is asked for without a token."));
    PendingToken pending;
    pending.secret = randomText(40);
    // The callback is stored as sent, which may be empty or "oob"; callbackAddress resolves it
    // later.
    pending.callback = request.param(QStringLiteral("oauth_callback"));
    const QString token = randomText(32);
    mPending.insert(token, pending);
    mVerifier->addToken(token, pending.secret);
    return form({{QStringLiteral("oauth_token"), token},
                 {QStringLiteral("oauth_token_secret"), pending.secret},
                 {QStringLiteral("oauth_callback_confirmed"), QStringLiteral("true")}});
}

HttpResponse OAuthProvider::authorizePage(const ServiceRequest &request) const
{
    const QString token = request.param(QStringLiteral("oauth_token"));
    if (!mPending.contains(token))
        return HttpResponse::html(403, WebPages::invalidToken());
    return HttpResponse::html(200, WebPages::signIn(token, QString(), QString()));
}

HttpResponse OAuthProvider::authorizeSubmit(const ServiceRequest &request)
{
    const QString token = request.param(QStringLiteral("oauth_token"));
    const auto pending = mPending.find(token);
    if (pending == mPending.end())
        return HttpResponse::html(403, WebPages::invalidToken());
    // Cancelling drops the token, so a later access-token exchange with it fails with 401.
    if (request.hasParam(QStringLiteral("cancel"))) {
        mVerifier->removeToken(token);
        mPending.erase(pending);
        return HttpResponse::redirect((request.origin() + QStringLiteral("/oauth/denied")).toUtf8());
    }
    const QString name = request.param(QStringLiteral("session[username_or_email]")).trimmed();
    const WorldUser *user = mWorld->userByScreenName(name);
    // Accounts with an empty password can never sign in this way.
    if (!user || user->password.isEmpty()
        || user->password != request.param(QStringLiteral("session[password]"))) {
        // Wrong credentials show the form again with status 200 and the name already filled in;
        // the token stays pending.
        return HttpResponse::html(200, WebPages::signIn(token, name,
                                                        QStringLiteral("The user name and password do not match.")));
    }
    // The token stays pending until exchanged, and submitting the form again replaces the
    // verifier.
    pending->userId = user->id;
    pending->verifier = randomText(24);
    return HttpResponse::redirect(callbackAddress(*pending, token));
}

HttpResponse OAuthProvider::accessToken(const ServiceRequest &request, const QString &verifiedToken)
{
    const auto pending = mPending.find(verifiedToken);
    // A userId of 0 means the token was never authorised through the form.
    if (pending == mPending.end() || !pending->userId)
        return HttpResponse::error(401, 89, QStringLiteral("Invalid or expired token."));
    if (pending->verifier != request.param(QStringLiteral("oauth_verifier")))
        return HttpResponse::error(401, 89, QStringLiteral("Invalid oauth_verifier."));
    const qint64 userId = pending->userId;
    // The request token works only once: it is removed from both the verifier and mPending before
    // the access token is returned.
    mVerifier->removeToken(verifiedToken);
    mPending.erase(pending);
    const WorldToken &access = accessTokenOf(userId);
    return form({{QStringLiteral("oauth_token"), access.token},
                 {QStringLiteral("oauth_token_secret"), access.secret},
                 {QStringLiteral("user_id"), QString::number(userId)},
                 {QStringLiteral("screen_name"), mWorld->user(userId)->screenName}});
}

QByteArray OAuthProvider::callbackAddress(const PendingToken &pending, const QString &token) const
{
    // With no usable callback, the browser is sent to the web site's own origin.
    const bool outOfBand = pending.callback.isEmpty() || pending.callback == QLatin1String("oob");
    QUrl callback(outOfBand ? mWebOrigin : pending.callback);
    if (callback.path().isEmpty())
        callback.setPath(QStringLiteral("/"));
    // Query items already in the callback are kept, and the token and verifier are added after
    // them.
    QUrlQuery query(callback);
    query.addQueryItem(QStringLiteral("oauth_token"), token);
    query.addQueryItem(QStringLiteral("oauth_verifier"), pending.verifier);
    callback.setQuery(query);
    return callback.toEncoded();
}

const WorldToken &OAuthProvider::accessTokenOf(qint64 userId)
{
    // Each user gets one access token: it is created on the first exchange and reused on later
    // ones.
    if (!mWorld->tokenOfUser(userId)) {
        const WorldToken token{randomText(48), randomText(45), userId};
        mWorld->addToken(token);
        mVerifier->addToken(token.token, token.secret);
    }
    return *mWorld->tokenOfUser(userId);
}
