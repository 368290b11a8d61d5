/*
 * Sends requests to the local service and blocks until each reply finishes or a timeout passes.
 * Signed requests carry OAuth 1.0 HMAC-SHA1 parameters computed by QOAuth1Signature. The
 * constructor copies the API origin and demo credentials from the service and installs its CA file
 * as the only trusted roots. signedQuery builds the signed parameter text, which startGet and get
 * put in the URL and post sends as a form body through postForm. fetch and postForm on their own
 * send unsigned requests. wait gathers status, body, Location header and error into an Answer, and
 * the setters change the token or consumer secret used by later signings.
 */
#include "signedclient.h"

#include "localservice.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QOAuth1Signature>
#include <QSslCertificate>
#include <QTimer>
#include <QUrlQuery>
#include <QUuid>

SignedClient::SignedClient(const LocalService &service)
    : mOrigin(service.apiOrigin()),
      mConsumerKey(service.demoAccount().consumerKey),
      mConsumerSecret(service.demoAccount().consumerSecret),
      mToken(service.demoAccount().accessToken),
      mTokenSecret(service.demoAccount().tokenSecret),
      mSsl(QSslConfiguration::defaultConfiguration())
{
    // Replaces the CA list rather than adding to it, so only certificates from this file verify
    // the server; if the file yields none, every handshake fails.
    mSsl.setCaCertificates(QSslCertificate::fromPath(service.caCertificatePath()));
}

// An empty token leaves oauth_token out of later signings, and the signature is then keyed with an
// empty token secret.
void SignedClient::setToken(const QString &token, const QString &secret)
{
    mToken = token;
    mTokenSecret = secret;
}

void SignedClient::setConsumerSecret(const QString &secret)
{
    mConsumerSecret = secret;
}

QUrl SignedClient::apiUrl(const QString &path) const
{
    // The path is appended to the origin text unchanged, with no separator added.
    return QUrl(mOrigin + path);
}

QByteArray SignedClient::signedQuery(const QByteArray &method, const QString &path, const QVariantMap &params) const
{
    // Works on a copy so the caller's map is left untouched.
    QVariantMap all = params;
    all.insert(QStringLiteral("oauth_consumer_key"), mConsumerKey);
    // A new nonce on every call; Id128 gives 32 hex digits without braces or hyphens.
    all.insert(QStringLiteral("oauth_nonce"), QUuid::createUuid().toString(QUuid::Id128));
    all.insert(QStringLiteral("oauth_timestamp"), QString::number(QDateTime::currentSecsSinceEpoch()));
    all.insert(QStringLiteral("oauth_signature_method"), QStringLiteral("HMAC-SHA1"));
    all.insert(QStringLiteral("oauth_version"), QStringLiteral("1.0"));
    if (!mToken.isEmpty())
        all.insert(QStringLiteral("oauth_token"), mToken);
    // Any method other than "POST" is signed as GET.
    const auto verb = method == "POST" ? QOAuth1Signature::HttpRequestMethod::Post
                                       : QOAuth1Signature::HttpRequestMethod::Get;
    // The signature covers the URL without a query plus every parameter gathered so far;
    // oauth_signature itself is added only after signing.
    const QOAuth1Signature signature(apiUrl(path), mConsumerSecret, mTokenSecret, verb, all);
    all.insert(QStringLiteral("oauth_signature"), QString::fromLatin1(signature.hmacSha1().toBase64()));

    QByteArray query;
    // QVariantMap iterates keys in sorted order, so parameters appear alphabetically. Each key and
    // value is percent-encoded, and values come from toString, so a variant that does not convert
    // gives an empty value.
    for (auto it = all.cbegin(); it != all.cend(); ++it) {
        if (!query.isEmpty())
            query += '&';
        query += QUrl::toPercentEncoding(it.key()) + '=' + QUrl::toPercentEncoding(it.value().toString());
    }
    return query;
}

Answer SignedClient::get(const QString &path, const QVariantMap &params, int timeoutMs)
{
    return wait(startGet(path, params), timeoutMs);
}

QNetworkReply *SignedClient::startGet(const QString &path, const QVariantMap &params)
{
    // fromEncoded keeps the already percent-encoded query from being encoded a second time.
    QNetworkRequest request(QUrl::fromEncoded(apiUrl(path).toEncoded() + '?' + signedQuery("GET", path, params)));
    request.setSslConfiguration(mSsl);
    return mManager.get(request);
}

Answer SignedClient::post(const QString &path, const QVariantMap &params, int timeoutMs)
{
    // Signed as POST for the bare path URL; the same text becomes the form body.
    return postForm(apiUrl(path), signedQuery("POST", path, params), timeoutMs);
}

Answer SignedClient::fetch(const QUrl &url, int timeoutMs)
{
    QNetworkRequest request(url);
    request.setSslConfiguration(mSsl);
    return wait(mManager.get(request), timeoutMs);
}

Answer SignedClient::postForm(const QUrl &url, const QByteArray &form, int timeoutMs)
{
    QNetworkRequest request(url);
    request.setSslConfiguration(mSsl);
    // The form content type lets the server read the body as parameters.
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("application/x-www-form-urlencoded"));
    return wait(mManager.post(request, form), timeoutMs);
}

Answer SignedClient::wait(QNetworkReply *reply, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // The timer's context is the loop, so a shot that fires after this function returns does
    // nothing.
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    // The reply may already be finished, and then its finished signal has passed; entering the
    // loop would wait out the full timeout.
    if (!reply->isFinished())
        loop.exec();

    Answer answer;
    answer.finished = reply->isFinished();
    answer.elapsedMs = clock.elapsed();
    // On timeout the reply is aborted, so status reads 0 and error reports the cancellation.
    if (!answer.finished)
        reply->abort();
    // A reply without an HTTP status, such as a connection failure, gives 0.
    answer.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    answer.body = reply->readAll();
    answer.location = reply->rawHeader("Location");
    answer.error = reply->error();
    // wait takes ownership of every reply given to it; the reply is freed on a later event-loop
    // pass.
    reply->deleteLater();
    return answer;
}
