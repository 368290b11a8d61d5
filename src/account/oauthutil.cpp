/*
 * Runs a new sign-in as a chain of steps. getRequestToken fetches a request token,
 * startUserAuthorizate loads the sign-in page into the view, handleUrlChanged catches the callback
 * address, and accessTokenGet trades the request token and verifier for an access token. Replies
 * arrive through the finished signal of the view's network manager, which is connected only while
 * a request is pending, and are matched against mReply. mTokenType tells handleFinishedData which
 * step a reply answers, and mParams holds the pairs of the last answer or callback. Failures
 * reported here end with authorized(false).
 */
#include "oauthutil.h"

#include "account/accountmanagerhelper.h"
#include "account/oauthview.h"
#include "core/logmask.h"
#include "core/systemconfig.h"
#include "net/murmeloapi.h"
#include "net/requestid.h"
#include "net/serviceerror.h"
#include "net/tlstrust.h"

#include <QDebug>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>
#include <QWebPage>

// Shared by all instances; 50000 ms is the 50 s default.
int OAuthUtil::mLoadingTimeout = 50000;

namespace {

// The value is read as Latin-1 before percent-decoding, so "a%20b" becomes "a b".
QString decoded(const QString &value)
{
    return QUrl::fromPercentEncoding(value.toLatin1());
}

} // namespace

OAuthUtil::OAuthUtil(OAuthView *view, QObject *parent)
    : QObject(parent)
    , mLoadingTimer(new QTimer(this))
    , mView(view)
{
    // sslErrors fires for every reply on the page's manager, including the page's own loads.
    connect(manager(), &QNetworkAccessManager::sslErrors, this, &OAuthUtil::sslErrorHandler);
    // The timer only emits loadingPageTimeout onward; nothing in this class ends the attempt on a
    // timeout.
    connect(mLoadingTimer, &QTimer::timeout, this, &OAuthUtil::loadingPageTimeout);
}

QString OAuthUtil::HomeUrl()
{
    // The result carries no scheme, so isCallback prefixes it with http and https; a host H gives
    // "://H/".
    return QStringLiteral("://") + SystemConfig::getWebHost() + QStringLiteral("/");
}

void OAuthUtil::setLoadingTimeout(int milliseconds)
{
    mLoadingTimeout = milliseconds;
}

void OAuthUtil::startLoadingTimer()
{
    // Starting a running timer restarts it with the full limit.
    mLoadingTimer->start(mLoadingTimeout);
}

void OAuthUtil::stopLoadingTimer()
{
    mLoadingTimer->stop();
}

QNetworkAccessManager *OAuthUtil::manager() const
{
    // The page and every token request share this manager, so its finished signal also reports the
    // page's own resources.
    return mView->page()->networkAccessManager();
}

QString OAuthUtil::accessToken() const
{
    return mAccessToken;
}

bool OAuthUtil::isClockRefused() const
{
    return mClockRefused;
}

void OAuthUtil::getRequestToken()
{
    mTokenType = RequestToken;
    // mTokenType is set before the request, so the reply is handled as the request-token step.
    networkGet(Api::requestTokenUrl());
}

void OAuthUtil::networkGet(const QString &url)
{
    // Any earlier reply is scheduled for deletion and the finished connection dropped first, so
    // only the new reply is awaited.
    releaseReply();
    // The page's manager gives the request the client's TLS trust.
    mReply = manager()->get(QNetworkRequest(QUrl::fromEncoded(url.toLatin1())));
    // UniqueConnection keeps a single connection even if a request is made while one is still
    // connected.
    connect(manager(), &QNetworkAccessManager::finished, this, &OAuthUtil::handleFinishedData,
            Qt::UniqueConnection);
}

void OAuthUtil::releaseReply()
{
    // Disconnected even when there is no reply, so later finished signals from the page are
    // ignored.
    disconnect(manager(), &QNetworkAccessManager::finished, this, &OAuthUtil::handleFinishedData);
    if (!mReply)
        return;
    // deleteLater, because this runs from inside the handling of the reply's own finished signal.
    mReply->deleteLater();
    mReply = nullptr;
}

void OAuthUtil::finish()
{
    stopLoadingTimer();
    if (mReply)
        mReply->abort();
    releaseReply();
    // Drops every connection from the view to this object, including urlChanged and denyAuthorize.
    disconnect(mView, nullptr, this, nullptr);
}

void OAuthUtil::abort()
{
    finish();
    mView->stop();
}

void OAuthUtil::handleFinishedData(QNetworkReply *reply)
{
    // The page's own resources finish on the same manager.
    if (reply != mReply)
        return;
    // A cancelled reply is not treated as a failure.
    if (reply->error() != QNetworkReply::NoError && reply->error() != QNetworkReply::OperationCanceledError) {
        failStep(reply);
        return;
    }
    // Returns without releasing mReply or reporting anything; only the loading timer ends such an
    // attempt.
    if (reply->bytesAvailable() <= 0)
        return;
    const QByteArray body = reply->readAll();
    // The body is cut at the first NUL byte, if there is one: "a=1&b=2", a NUL, then "xyz" is read
    // as "a=1&b=2".
    const int end = body.indexOf('\0');
    const QString text = QString::fromLatin1(end < 0 ? body : body.left(end));
    qDebug() << "handleFinishedData response=" << LogMask::query(text);
    // Cleared so that keys from an earlier answer or callback cannot leak into this one.
    mParams.clear();
    insertParams(text);
    if (mTokenType == RequestToken)
        handleRequestToken();
    else if (mTokenType == AccessToken)
        handleAccessToken();
    else
        qDebug() << "handleFinishedData unkonw mTokenType:" << mTokenType;
    releaseReply();
}

// A failure the network reports (refused, no such host, a bad port, an
// error status) ends the attempt at once; only silence waits for the timer.
// The reply's error text holds the signed address, so only its code is logged.
void OAuthUtil::failStep(QNetworkReply *reply)
{
    qWarning() << "OAuthUtil: the" << (mTokenType == RequestToken ? "request-token" : "access-token")
               << "step failed, network error" << reply->error() << "HTTP status"
               << reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // Only an authentication-required error whose body ServiceError marks as a refused time stamp
    // counts; peek reads up to MaxBodyBytes + 1 bytes without consuming them.
    mClockRefused = reply->error() == QNetworkReply::AuthenticationRequiredError
        && ServiceError::isTimestampRefused(reply->peek(ServiceError::MaxBodyBytes + 1));
    if (mClockRefused)
        qWarning() << "OAuthUtil: the service refused the time stamp; the TV's clock is wrong";
    stopLoadingTimer();
    releaseReply();
    emit authorized(false);
}

void OAuthUtil::handleRequestToken()
{
    // Without the confirmation nothing is reported; the loading timer ends the attempt.
    if (mParams.value(QStringLiteral("oauth_callback_confirmed")) != QLatin1String("true"))
        return;
    // Kept decoded: it is compared with the callback's and encoded into each address.
    mRequestToken = decoded(mParams.value(QStringLiteral("oauth_token")));
    // The secret is stored as sent, without decoding, unlike the token.
    AccountManagerHelper::setTokenSecret(mParams.value(QStringLiteral("oauth_token_secret")));
    emit requestFinished();
}

void OAuthUtil::handleAccessToken()
{
    // Stopped first: this answer ends the wait, whatever it holds.
    stopLoadingTimer();
    const QString token = mParams.value(QStringLiteral("oauth_token"));
    const QString secret = mParams.value(QStringLiteral("oauth_token_secret"));
    // The id goes into request addresses and the store: decimal digits as
    // sent, nothing decoded into it.
    const QString userId = mParams.value(QStringLiteral("user_id"));
    const QString userName = decoded(mParams.value(QStringLiteral("screen_name")));
    qDebug() << "userId=" << userId;
    qDebug() << "userName=" << userName;
    // The page load stops in both outcomes.
    mView->stop();
    // All four values must be present, and the id must pass RequestId::isId; a refused answer
    // stores nothing and closes the view.
    if (token.isEmpty() || secret.isEmpty() || !RequestId::isId(userId) || userName.isEmpty()) {
        qDebug() << "OAuthUtil::handleAccessToken: refused, no token, secret, numeric user id or screen name";
        mView->close();
        emit authorized(false);
        return;
    }
    mAccessToken = token;
    AccountManagerHelper::setTokenSecret(secret);
    AccountManagerHelper::setUserInfo(userName, userId);
    emit authorized(true);
}

void OAuthUtil::insertParams(const QString &text)
{
    // Split at every "&"; an empty text yields one empty part, stored as an empty key with an
    // empty value.
    const QStringList parts = text.split(QLatin1Char('&'));
    // A repeated key keeps its last value, because QMap::insert replaces the earlier one.
    for (const QString &part : parts) {
        const int equals = part.indexOf(QLatin1Char('='));
        // A part without "=" is stored with itself as both key and value, so "flag" becomes
        // flag=flag; only the first "=" splits, so "a=b=c" gives a mapped to "b=c".
        if (equals < 0)
            mParams.insert(part, part);
        else
            mParams.insert(part.left(equals), part.mid(equals + 1));
    }
}

void OAuthUtil::startUserAuthorizate()
{
    qDebug() << "startUserAuthorizate";
    mView->load(QUrl::fromEncoded(Api::authorizeUrl(mRequestToken).toLatin1()));
    // Connected after the load has started; UniqueConnection keeps one connection of each across
    // repeated calls.
    connect(mView, &OAuthView::urlChanged, this, &OAuthUtil::handleUrlChanged, Qt::UniqueConnection);
    connect(mView, &OAuthView::denyAuthorize, this, &OAuthUtil::cancleOauth, Qt::UniqueConnection);
}

bool OAuthUtil::isCallback(const QString &url) const
{
    // The prefix ends in "/", so an address on a host whose name merely begins with the web host's
    // name does not match.
    return url.startsWith(QStringLiteral("http") + HomeUrl()) || url.startsWith(QStringLiteral("https") + HomeUrl());
}

void OAuthUtil::handleUrlChanged(const QUrl &url)
{
    // Any address change stops the timer, even one that is not the callback.
    stopLoadingTimer();
    const QString text = url.toString(QUrl::FullyEncoded);
    qDebug() << "handleUrlChanged : " << LogMask::query(text);
    // Other addresses are the sign-in page moving on and are left alone.
    if (!isCallback(text))
        return;
    mView->close();
    // Only the callback's own query counts: nothing left over from a token
    // answer, nothing from a fragment.
    mParams.clear();
    // A callback with no query goes on with ok set to false, so accessTokenGet reports the
    // failure.
    const bool ok = url.hasQuery();
    if (ok) {
        insertParams(url.query(QUrl::FullyEncoded));
        for (auto it = mParams.cbegin(); it != mParams.cend(); ++it)
            qDebug() << LogMask::query(it.key() + QLatin1Char('=') + it.value());
    }
    accessTokenGet(ok);
}

void OAuthUtil::accessTokenGet(bool ok)
{
    // Callback values arrive fully encoded and are decoded before being compared with the decoded
    // mRequestToken.
    const QString token = decoded(mParams.value(QStringLiteral("oauth_token")));
    const QString verifier = decoded(mParams.value(QStringLiteral("oauth_verifier")));
    // Only a callback for our own request token, with a verifier, is exchanged for a token.
    if (!ok || mRequestToken.isEmpty() || token != mRequestToken || verifier.isEmpty()) {
        qDebug() << "OAuthUtil::accessTokenGet: refused, the callback is not for our request token or has no verifier";
        emit authorized(false);
        return;
    }
    mTokenType = AccessToken;
    // urlChanged is dropped, so later page navigation cannot start a second exchange.
    disconnect(mView, &OAuthView::urlChanged, this, &OAuthUtil::handleUrlChanged);
    startLoadingTimer();
    // The access-token address is built from the decoded request token and verifier.
    networkGet(Api::accessTokenUrl(mRequestToken, verifier));
}

void OAuthUtil::sslErrorHandler(QNetworkReply *reply, const QList<QSslError> &errors)
{
    // Never ignored: the request fails with the handshake error.
    qDebug() << "---OAuthUtil::sslErrorHandler: " << LogMask::query(reply->url().toString());
    TlsTrust::logErrors("OAuthUtil::sslErrorHandler", errors);
}
