/*
 * Runs the local service: an HTTPS server for the API and OAuth steps, a plain HTTP server for
 * admin, demo view and callback pages, and an SNTP server reading a shared offset clock. Each
 * request outside the admin and demo paths is first checked against the fault table. A fault
 * replaces or changes the answer; otherwise the request is routed, signature-checked and passed to
 * the OAuth flow or RestApi. Answered and faulted requests are recorded in the log with masked
 * parameters. The world is copied from the loaded initial world on start and on reset, and the
 * signature verifier is rebuilt from it each time.
 */
#include "servicecore.h"

#include "faulttable.h"
#include "httpconnection.h"
#include "httpserver.h"
#include "requestlog.h"
#include "servicerequest.h"
#include "sntpserver.h"
#include "webpages.h"
#include "worldfile.h"

#include <QDateTime>
#include <QDebug>
#include <QFile>
#include <QHostAddress>
#include <QTimer>

namespace {
// Read-only API answers as the demo user sees them, unsigned, so that a test
// in another process can check the state an action left.
const char DemoViewPrefix[] = "/_admin/as-demo/1.1/";
// Not valid JSON, with a doubled comma and an unterminated string; it is sent with status 200 by
// the MalformedJson fault.
const QByteArray MalformedJson = "{\"statuses\": [{\"id\": 1,, \"text\": \"broken";

QByteArray readFile(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened reads as empty, which then fails the certificate or key check
    // in start.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

HttpResponse notAuthenticated(const SignatureVerdict &verdict)
{
    QString message = QStringLiteral("Could not authenticate you.");
    // Codes 89 and 135 get their own messages; any other code keeps the generic one. The verdict's
    // code is sent unchanged.
    if (verdict.code == 89)
        message = QStringLiteral("Invalid or expired token.");
    else if (verdict.code == 135)
        message = QStringLiteral("Timestamp out of bounds.");
    return HttpResponse::error(401, verdict.code, message);
}
}

ServiceCore::ServiceCore(FaultTable *faults, RequestLog *log, QObject *parent)
    : QObject(parent),
      mFaults(faults),
      mLog(log),
      mOAuth(&mWorld, &mVerifier),
      mApi(&mWorld),
      mApiServer(new HttpServer(this)),
      mWebServer(new HttpServer(this)),
      mSntp(new SntpServer(&mClock, this)),
      mAdmin(faults, log, mSntp, [this] { resetWorld(); },
             [this](const QString &screenName, const QString &text) { return postHomeTweet(screenName, text); })
{
    mAdmin.setStopFollowing(
        [this](const QString &follower, const QString &followee) { return stopFollowing(follower, followee); });
    mAdmin.setSecretsIssued([this] { return mVerifier.secrets(); });
    mAdmin.setClockOffset([this](qint64 seconds) { setClockOffset(seconds); });
    // Both servers share handle. The flag tells whether the request arrived over TLS, and that
    // decides whether the admin and demo paths are reachable.
    connect(mApiServer, &HttpServer::requestReady, this,
            [this](HttpConnection *connection, const HttpRequest &http) { handle(connection, http, true); });
    connect(mWebServer, &HttpServer::requestReady, this,
            [this](HttpConnection *connection, const HttpRequest &http) { handle(connection, http, false); });
}

bool ServiceCore::start(const LocalServiceOptions &options, QString *error)
{
    mVerbose = options.verbose;
    const QString worldFile = options.worldFile.isEmpty()
        ? QStringLiteral(MURMELO_SERVICE_DATA_DIR "/world.json") : options.worldFile;
    // The loaded world is kept as mInitialWorld, the state every reset returns to.
    if (!WorldFile::load(worldFile, &mInitialWorld, error))
        return false;

    const QString certDir = options.certDir.isEmpty() ? QStringLiteral(MURMELO_TESTCA_DIR) : options.certDir;
    const QSslCertificate certificate(readFile(certDir + QStringLiteral("/server.pem")), QSsl::Pem);
    const QSslKey key(readFile(certDir + QStringLiteral("/server.key")), QSsl::Rsa, QSsl::Pem);
    if (certificate.isNull() || key.isNull()) {
        *error = QStringLiteral("no server certificate or key in %1").arg(certDir);
        return false;
    }
    mApiServer->setCertificate(certificate, key);

    // All three listen on localhost only. If any of them fails, stop closes all three before
    // returning false.
    if (!mApiServer->listen(QHostAddress::LocalHost, options.httpsPort)
        || !mWebServer->listen(QHostAddress::LocalHost, options.httpPort) || !mSntp->listen(options.ntpPort)) {
        *error = QStringLiteral("cannot listen on the requested ports");
        stop();
        return false;
    }
    // The origin uses httpPort(), the port the web server reports after listening.
    mOAuth.setWebOrigin(QStringLiteral("http://127.0.0.1:%1").arg(httpPort()));
    // The world must be installed before pictures are generated from it.
    installWorld();
    mPictures.generate(mWorld);
    return true;
}

void ServiceCore::stop()
{
    mApiServer->close();
    mWebServer->close();
    mSntp->close();
}

quint16 ServiceCore::httpsPort() const
{
    return mApiServer->serverPort();
}

quint16 ServiceCore::httpPort() const
{
    return mWebServer->serverPort();
}

quint16 ServiceCore::ntpPort() const
{
    return mSntp->port();
}

DemoAccount ServiceCore::demoAccount() const
{
    DemoAccount account;
    // The demo user must exist in the world. The token fields stay empty when that user has no
    // token.
    const WorldUser *demo = mWorld.userByScreenName(mWorld.demoScreenName());
    account.screenName = demo->screenName;
    account.password = demo->password;
    account.userId = QString::number(demo->id);
    if (const WorldToken *token = mWorld.tokenOfUser(demo->id)) {
        account.accessToken = token->token;
        account.tokenSecret = token->secret;
    }
    account.consumerKey = mWorld.consumerKey();
    account.consumerSecret = mWorld.consumerSecret();
    return account;
}

SntpServer *ServiceCore::sntpServer() const
{
    return mSntp;
}

void ServiceCore::setClockOffset(qint64 seconds)
{
    mClock.setOffsetSeconds(seconds);
}

// Puts every test-controlled piece back: faults, log, the SNTP short-answer switch, the clock
// offset, then the world. Bumping the generation lets pending delayed requests see that a reset
// happened.
void ServiceCore::resetWorld()
{
    mFaults->clear();
    mLog->clear();
    mSntp->setShortAnswer(false);
    mClock.setOffsetSeconds(0);
    installWorld();
    ++mWorldGeneration;
}

QString ServiceCore::postHomeTweet(const QString &screenName, const QString &text)
{
    const WorldUser *demo = mWorld.userByScreenName(mWorld.demoScreenName());
    const WorldUser *author = mWorld.userByScreenName(screenName);
    // Only the demo user, or someone the demo user follows, may post here; any failure returns an
    // empty string.
    if (!demo || !author || (author != demo && !mWorld.follows(demo->id, author->id)))
        return QString();
    qint64 id = 0;
    if (mWorld.post(author->id, text, 0, &id).isError())
        return QString();
    return QString::number(id);
}

void ServiceCore::forgetNonces()
{
    mVerifier.clearNonces();
}

bool ServiceCore::stopFollowing(const QString &follower, const QString &followee)
{
    const WorldUser *from = mWorld.userByScreenName(follower);
    const WorldUser *to = mWorld.userByScreenName(followee);
    return from && to && !mWorld.unfollow(from->id, to->id).isError();
}

bool ServiceCore::setUserProfile(const QString &screenName, const QString &name, const QString &location,
                                 const QString &url)
{
    const WorldUser *found = mWorld.userByScreenName(screenName);
    if (!found)
        return false;
    // The edited copy keeps the found user's id and is handed back through addUser.
    WorldUser user = *found;
    user.name = name;
    user.location = location;
    user.url = url;
    mWorld.addUser(user);
    return true;
}

QString ServiceCore::addStatus(const QString &screenName, const QString &text)
{
    const WorldUser *author = mWorld.userByScreenName(screenName);
    if (!author)
        return QString();
    // The new id is one above the highest existing tweet id, so tweets 7 and 12 give 13.
    const QList<WorldTweet> tweets = mWorld.tweets();
    WorldTweet tweet;
    for (const WorldTweet &other : tweets)
        tweet.id = qMax(tweet.id, other.id);
    ++tweet.id;
    tweet.userId = author->id;
    tweet.text = text;
    // The timestamp comes from the machine clock, not from the offset service clock.
    tweet.createdAt = QDateTime::currentDateTimeUtc();
    mWorld.addTweet(tweet);
    return QString::number(tweet.id);
}

QString ServiceCore::addMessage(const QString &sender, const QString &recipient, const QString &text)
{
    const WorldUser *from = mWorld.userByScreenName(sender);
    const WorldUser *to = mWorld.userByScreenName(recipient);
    if (!from || !to)
        return QString();
    const QList<WorldMessage> messages = mWorld.messages();
    WorldMessage message;
    for (const WorldMessage &other : messages)
        message.id = qMax(message.id, other.id);
    ++message.id;
    message.senderId = from->id;
    message.recipientId = to->id;
    message.text = text;
    message.createdAt = QDateTime::currentDateTimeUtc();
    mWorld.addMessage(message);
    return QString::number(message.id);
}

bool ServiceCore::saveWorld(const QString &path) const
{
    return WorldFile::save(path, mWorld);
}

void ServiceCore::installWorld()
{
    // Pending OAuth state is cleared and the verifier is replaced, so anything issued before the
    // reset no longer counts. Only the world's stored tokens are registered again.
    mOAuth.clear();
    mWorld = mInitialWorld;
    mVerifier = SignatureVerifier();
    mVerifier.setConsumer(mWorld.consumerKey(), mWorld.consumerSecret());
    for (const WorldToken &token : mWorld.tokens())
        mVerifier.addToken(token.token, token.secret);
}

void ServiceCore::handle(HttpConnection *connection, const HttpRequest &http, bool secure)
{
    ServiceRequest request(http, secure);
    // Admin and demo-view paths are served only over plain HTTP, and they bypass both the fault
    // table and the request log.
    if (!secure && request.path().startsWith(QLatin1String(DemoViewPrefix))) {
        connection->respond(demoView(request));
        return;
    }
    if (!secure && request.path().startsWith(QLatin1String("/_admin/"))) {
        connection->respond(mAdmin.handle(request));
        return;
    }
    ServiceFault fault;
    // Without a fault the request is answered normally, with an empty fault name.
    if (mFaults->take(request.path(), &fault))
        applyFault(connection, request, fault);
    else
        answer(connection, request, QString());
}

void ServiceCore::applyFault(const QPointer<HttpConnection> &connection, ServiceRequest request,
                             const ServiceFault &fault)
{
    const QString name = ServiceFault::kindName(fault.kind);
    switch (fault.kind) {
    case ServiceFault::Kind::Delay:
        // A request delayed past a reset never acts on the new world.
        QTimer::singleShot(fault.delayMs, this, [this, connection, request, name, generation = mWorldGeneration]() mutable {
            // A Delay scheduled in generation 3 that fires after a reset to 4 drops the connection
            // and records nothing.
            if (generation == mWorldGeneration)
                answer(connection, request, name);
            else if (connection)
                connection->drop();
        });
        return;
    case ServiceFault::Kind::NoAnswer:
        // NoAnswer logs status 0 and leaves the connection open without sending a response.
        record(request, 0, name);
        return;
    case ServiceFault::Kind::DropConnection:
        record(request, 0, name);
        connection->drop();
        return;
    case ServiceFault::Kind::Status:
        finish(connection, request, HttpResponse(fault.status, fault.body), name);
        return;
    case ServiceFault::Kind::EmptyBody:
        finish(connection, request, HttpResponse(200), name);
        return;
    case ServiceFault::Kind::TruncatedJson: {
        HttpResponse response = route(request);
        // Keeps the first half of the real routed body, with the real status; a 200-byte body
        // becomes its first 100 bytes.
        response.setBody(response.body().left(response.body().size() / 2));
        finish(connection, request, response, name);
        return;
    }
    case ServiceFault::Kind::MalformedJson:
        finish(connection, request, HttpResponse(200, MalformedJson), name);
        return;
    case ServiceFault::Kind::Redirect:
        finish(connection, request, HttpResponse::redirect(fault.location), name);
        return;
    case ServiceFault::Kind::RedirectLoop: {
        // Redirects to the request's own URL, query included, so a client that follows redirects
        // loops.
        QByteArray self = request.origin().toUtf8() + request.http().path();
        if (!request.http().query().isEmpty())
            self += '?' + request.http().query();
        finish(connection, request, HttpResponse::redirect(self), name);
        return;
    }
    case ServiceFault::Kind::EndlessIds:
        finish(connection, request, HttpResponse(200, endlessIdPage(request.param(QStringLiteral("cursor")))), name);
        return;
    }
}

// The page asked for by cursor holds one id, and its next cursor is always
// one further: the chain never ends.
QByteArray ServiceCore::endlessIdPage(const QString &cursor)
{
    const qint64 first = 1600000000000000000LL;
    // Any cursor below the base, including -1, 0 or unparsable text, starts at the base. Cursor
    // base+5 answers ids [base+5] with a next cursor of base+6.
    const qint64 asked = qMax(cursor.toLongLong(), first);
    const QByteArray next = QByteArray::number(asked + 1);
    return R"({"ids":[)" + QByteArray::number(asked) + R"(],"next_cursor":)" + next + R"(,"next_cursor_str":")" + next
        + R"(","previous_cursor":0,"previous_cursor_str":"0"})";
}

void ServiceCore::answer(const QPointer<HttpConnection> &connection, ServiceRequest &request, const QString &fault)
{
    finish(connection, request, route(request), fault);
}

void ServiceCore::finish(const QPointer<HttpConnection> &connection, const ServiceRequest &request,
                         const HttpResponse &response, const QString &fault)
{
    // A connection that has gone away is logged with status 0, and nothing is sent.
    record(request, connection ? response.status() : 0, fault);
    if (connection)
        connection->respond(response);
}

void ServiceCore::record(const ServiceRequest &request, int status, const QString &fault)
{
    RequestLogEntry entry;
    entry.time = QDateTime::currentDateTimeUtc();
    entry.method = QString::fromLatin1(request.http().method());
    entry.path = request.path();
    // Parameters arrive already masked. The clear secret values are noted separately, for the
    // admin check that looks for them.
    entry.parameters = request.maskedParams();
    mLog->noteSecrets(request.secretValues());
    entry.verdict = request.verdict();
    entry.status = status;
    entry.fault = fault;
    mLog->append(entry);
    if (mVerbose)
        qInfo().noquote() << entry.toText();
}

HttpResponse ServiceCore::route(ServiceRequest &request)
{
    if (request.path().startsWith(QLatin1String("/img/")))
        return picture(request.path());
    // /img/ paths are served on either server. Otherwise the scheme of the request's origin
    // chooses API or web routing.
    return request.origin().startsWith(QLatin1String("https:")) ? routeApi(request) : routeWeb(request);
}

HttpResponse ServiceCore::routeApi(ServiceRequest &request)
{
    const QString path = request.path();
    const bool post = request.http().method() == "POST";
    if (path == QLatin1String("/oauth/authorize"))
        return post ? mOAuth.authorizeSubmit(request) : mOAuth.authorizePage(request);
    if (path == QLatin1String("/oauth/denied"))
        return HttpResponse::html(200, WebPages::denied());

    const bool tokenStep = path == QLatin1String("/oauth/request_token") || path == QLatin1String("/oauth/access_token");
    // Anything outside the two token steps and /1.1/ gets a 404 before any signature check.
    if (!tokenStep && !path.startsWith(QLatin1String("/1.1/")))
        return HttpResponse::error(404, 34, QStringLiteral("Sorry, that page does not exist"));
    SignatureVerdict verdict;
    if (!authenticate(request, &verdict))
        return notAuthenticated(verdict);
    if (path == QLatin1String("/oauth/request_token"))
        return mOAuth.requestToken(request, verdict.token);
    if (path == QLatin1String("/oauth/access_token"))
        return mOAuth.accessToken(request, verdict.token);

    // A valid signature can still carry a token that is not a stored access token. That request is
    // refused with code 89, and its logged verdict is overwritten.
    const WorldToken *token = mWorld.token(verdict.token);
    if (!token) {
        request.setVerdict(QStringLiteral("no access token"));
        return HttpResponse::error(401, 89, QStringLiteral("Invalid or expired token."));
    }
    const QString pictureBase = QStringLiteral("https://127.0.0.1:%1/img/").arg(httpsPort());
    // mid(5) strips "/1.1/" to leave the route name RestApi expects.
    return mApi.handle(request, path.mid(5), token->userId, pictureBase);
}

HttpResponse ServiceCore::demoView(const ServiceRequest &request)
{
    const WorldUser *demo = mWorld.userByScreenName(mWorld.demoScreenName());
    if (request.http().method() != "GET" || !demo)
        return HttpResponse::error(405, 0, QStringLiteral("only GET, for the demo user"));
    const QString pictureBase = QStringLiteral("https://127.0.0.1:%1/img/").arg(httpsPort());
    // The prefix is stripped to the same route name, with the demo user as the viewer. No
    // signature is checked on this path.
    return mApi.handle(request, request.path().mid(int(qstrlen(DemoViewPrefix))), demo->id, pictureBase);
}

HttpResponse ServiceCore::routeWeb(ServiceRequest &request)
{
    if (request.path() == QLatin1String("/"))
        return HttpResponse::html(200, WebPages::callbackLanding(request.hasParam(QStringLiteral("oauth_verifier"))));
    return HttpResponse::text(404, "Not found\n");
}

HttpResponse ServiceCore::picture(const QString &path) const
{
    QByteArray contentType;
    // mid(5) strips "/img/" to leave the picture name.
    const QByteArray image = mPictures.picture(path.mid(5), &contentType);
    if (image.isEmpty())
        return HttpResponse::error(404, 34, QStringLiteral("Sorry, that page does not exist"));
    return HttpResponse(200, image, contentType);
}

// Verifies against the offset service clock, so a test that moves the clock can push timestamps
// out of bounds. The verdict's reason is stored on the request for the log.
bool ServiceCore::authenticate(ServiceRequest &request, SignatureVerdict *verdict)
{
    *verdict = mVerifier.verify(request.signedRequest(), mClock.nowSeconds());
    request.setVerdict(verdict->reason);
    return verdict->ok;
}
