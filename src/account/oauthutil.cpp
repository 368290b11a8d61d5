#include "oauthutil.h"

#include "account/accountmanagerhelper.h"
#include "account/oauthview.h"
#include "core/logmask.h"
#include "core/systemconfig.h"
#include "net/murmeloapi.h"
#include "net/tlstrust.h"

#include <QDebug>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>
#include <QWebPage>

int OAuthUtil::mLoadingTimeout = 50000;

OAuthUtil::OAuthUtil(OAuthView *view, QObject *parent)
    : QObject(parent)
    , mLoadingTimer(new QTimer(this))
    , mView(view)
{
    connect(manager(), &QNetworkAccessManager::sslErrors, this, &OAuthUtil::sslErrorHandler);
    connect(mLoadingTimer, &QTimer::timeout, this, &OAuthUtil::loadingPageTimeout);
}

QString OAuthUtil::HomeUrl()
{
    return QStringLiteral("://") + SystemConfig::getWebHost() + QStringLiteral("/");
}

void OAuthUtil::setLoadingTimeout(int milliseconds)
{
    mLoadingTimeout = milliseconds;
}

void OAuthUtil::startLoadingTimer()
{
    mLoadingTimer->start(mLoadingTimeout);
}

void OAuthUtil::stopLoadingTimer()
{
    mLoadingTimer->stop();
}

QNetworkAccessManager *OAuthUtil::manager() const
{
    return mView->page()->networkAccessManager();
}

QString OAuthUtil::accessToken() const
{
    return mAccessToken;
}

void OAuthUtil::getRequestToken()
{
    mTokenType = RequestToken;
    networkGet(Api::requestTokenUrl());
}

void OAuthUtil::networkGet(const QString &url)
{
    releaseReply();
    // The page's manager gives the request the client's TLS trust.
    mReply = manager()->get(QNetworkRequest(QUrl::fromEncoded(url.toLatin1())));
    connect(manager(), &QNetworkAccessManager::finished, this, &OAuthUtil::handleFinishedData,
            Qt::UniqueConnection);
}

void OAuthUtil::releaseReply()
{
    disconnect(manager(), &QNetworkAccessManager::finished, this, &OAuthUtil::handleFinishedData);
    if (!mReply)
        return;
    mReply->deleteLater();
    mReply = nullptr;
}

void OAuthUtil::abort()
{
    stopLoadingTimer();
    if (mReply)
        mReply->abort();
    releaseReply();
    mView->stop();
    disconnect(mView, nullptr, this, nullptr);
}

void OAuthUtil::handleFinishedData(QNetworkReply *reply)
{
    // The page's own resources finish on the same manager.
    if (reply != mReply || reply->bytesAvailable() <= 0)
        return;
    const QByteArray body = reply->readAll();
    const int end = body.indexOf('\0');
    const QString text = QString::fromLatin1(end < 0 ? body : body.left(end));
    qDebug() << "handleFinishedData response=" << LogMask::query(text);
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

void OAuthUtil::handleRequestToken()
{
    // Without the confirmation nothing is reported; the loading timer ends the attempt.
    if (mParams.value(QStringLiteral("oauth_callback_confirmed")) != QLatin1String("true"))
        return;
    mRequestToken = mParams.value(QStringLiteral("oauth_token"));
    AccountManagerHelper::setTokenSecret(mParams.value(QStringLiteral("oauth_token_secret")));
    emit requestFinished();
}

void OAuthUtil::handleAccessToken()
{
    stopLoadingTimer();
    mAccessToken = mParams.value(QStringLiteral("oauth_token"));
    const QString secret = mParams.value(QStringLiteral("oauth_token_secret"));
    const QString userId = QUrl::fromPercentEncoding(mParams.value(QStringLiteral("user_id")).toLatin1());
    const QString userName = QUrl::fromPercentEncoding(mParams.value(QStringLiteral("screen_name")).toLatin1());
    qDebug() << "userId=" << userId;
    qDebug() << "userName=" << userName;
    mView->stop();
    if (secret.isEmpty() || userId.isEmpty() || userName.isEmpty()) {
        mView->close();
        emit authorized(false);
        return;
    }
    AccountManagerHelper::setTokenSecret(secret);
    AccountManagerHelper::setUserInfo(userName, userId);
    emit authorized(true);
}

void OAuthUtil::insertParams(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char('&'));
    for (const QString &part : parts) {
        const int equals = part.indexOf(QLatin1Char('='));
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
    connect(mView, &OAuthView::urlChanged, this, &OAuthUtil::handleUrlChanged, Qt::UniqueConnection);
    connect(mView, &OAuthView::denyAuthorize, this, &OAuthUtil::cancleOauth, Qt::UniqueConnection);
}

bool OAuthUtil::isCallback(const QString &url) const
{
    return url.startsWith(QStringLiteral("http") + HomeUrl()) || url.startsWith(QStringLiteral("https") + HomeUrl());
}

void OAuthUtil::handleUrlChanged(const QUrl &url)
{
    stopLoadingTimer();
    const QString text = url.toString(QUrl::FullyEncoded);
    qDebug() << "handleUrlChanged : " << LogMask::query(text);
    if (!isCallback(text))
        return;
    mView->close();
    const int question = text.indexOf(QLatin1Char('?'));
    const bool ok = question >= 1;
    if (ok) {
        insertParams(text.mid(question + 1));
        for (auto it = mParams.cbegin(); it != mParams.cend(); ++it)
            qDebug() << LogMask::query(it.key() + QLatin1Char('=') + it.value());
    }
    accessTokenGet(ok);
}

void OAuthUtil::accessTokenGet(bool ok)
{
    const QString verifier = mParams.value(QStringLiteral("oauth_verifier"));
    // A callback without a verifier cannot be exchanged for a token.
    if (!ok || verifier.isEmpty()) {
        emit authorized(false);
        return;
    }
    mTokenType = AccessToken;
    disconnect(mView, &OAuthView::urlChanged, this, &OAuthUtil::handleUrlChanged);
    startLoadingTimer();
    networkGet(Api::accessTokenUrl(mRequestToken, verifier));
}

void OAuthUtil::sslErrorHandler(QNetworkReply *reply, const QList<QSslError> &errors)
{
    // Never ignored: the request fails with the handshake error.
    qDebug() << "---OAuthUtil::sslErrorHandler: " << LogMask::query(reply->url().toString());
    TlsTrust::logErrors("OAuthUtil::sslErrorHandler", errors);
}
