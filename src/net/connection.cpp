/*
 * Carries out HTTP requests through QNetworkAccessManager. A GET runs asynchronously: get checks
 * the address and starts the timers, and the reply's signals arrive in the handle slots. Each
 * outcome reaches the owner through a plain function callback as an error, ready-read, finished or
 * progress event, and the owner then reads the body with getAvailableSize and readData. A POST
 * instead blocks in a local event loop until it finishes or times out. A static list holds each
 * connection made by createConnection until releaseConnection, so clearConnections can cancel
 * every open request.
 */
#include "connection.h"

#include "serviceerror.h"
#include "signedinaccount.h"
#include "tlstrust.h"
#include "core/appglobals.h"
#include "core/errorcode.h"
#include "core/logmask.h"
#include "core/systemconfig.h"

#include <QCoreApplication>
#include <QDebug>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QTimer>

namespace {
// With NetworkCableStatus false, this short wait replaces mTimeout so a request fails quickly.
const int CableOutTimeoutMs = 1500;
// The eleventh redirection of one get fails with TooManyRedirectsError, which maps to NET_FAILED.
const int MaxRedirections = 10;
const int MaxLoggedUrl = 120;
} // namespace

// Registry of connections made by createConnection and not yet released.
QList<Connection *> Connection::mConnectionList;

Connection::Connection(QObject *parent)
    : QObject(parent)
{
    init();
}

Connection::Connection(const QString &hostAndPort, QObject *parent)
    : QObject(parent)
{
    // "host:8080" gives host "host" and port 8080; with no colon, indexOf is -1, so the whole text
    // becomes the host and the port reads as 0.
    const int colon = hostAndPort.indexOf(QLatin1Char(':'));
    mProxyHost = hostAndPort.left(colon);
    mProxyPort = static_cast<quint16>(hostAndPort.mid(colon + 1).toUInt());
    qDebug() << "mProxyHost=" << mProxyHost << "; mProxyPort=" << mProxyPort;
    init();
    // setApplicationProxy applies to every network access in the application, not only to this
    // connection.
    setProxy();
}

Connection::~Connection()
{
    if (mManager)
        mManager->deleteLater();
    delete mReply;
    mCallback = nullptr;
}

void Connection::init()
{
    mManager = new QNetworkAccessManager(this);
    mTimeout = SystemConfig::getFirstResponseTimeout();
    mResponded = false;
    mCallback = nullptr;
    mTimer = new QTimer(this);
    // mTimer is not single-shot; handleConnectTimeout stops it itself.
    connect(mTimer, &QTimer::timeout, this, &Connection::handleConnectTimeout);
    mTotalTimer = new QTimer(this);
    mTotalTimer->setSingleShot(true);
    connect(mTotalTimer, &QTimer::timeout, this, &Connection::handleTotalTimeout);
    connect(mManager, &QNetworkAccessManager::sslErrors, this, &Connection::handleSslErrors);
}

void Connection::setProxy()
{
    mProxy = QNetworkProxy(QNetworkProxy::HttpProxy, mProxyHost, mProxyPort);
    QNetworkProxy::setApplicationProxy(mProxy);
}

bool Connection::setCallback(ConnectionCallback callback)
{
    mCallback = callback;
    return mCallback != nullptr;
}

void Connection::setFirstResponseTimeout(int milliseconds)
{
    mTimeout = milliseconds;
}

void Connection::setLimits(qint64 bytes, int milliseconds)
{
    // A negative bound is clamped to 0, which means no bound.
    mMaxBytes = qMax<qint64>(0, bytes);
    mTotalTimeout = qMax(0, milliseconds);
}

bool Connection::isTooLarge() const
{
    return mTooLarge;
}

bool Connection::isFetchable(const QUrl &url)
{
    const QString scheme = url.scheme();
    return (scheme == QLatin1String("http") || scheme == QLatin1String("https")) && !url.host().isEmpty();
}

// Returns 0 when the request started, or an error code at once; every later outcome arrives only
// through the callback.
int Connection::get(const QString &url)
{
    mError = 0;
    mUrl = url;
    mRedirections = 0;
    // A reused connection (the photo manager keeps its own) guards the first
    // answer of every request, not only of the first one.
    mResponded = false;
    mTooLarge = false;
    const int percent = url.indexOf(QLatin1Char('%'));
    // An address with '%' after its first character is taken as already percent-encoded and read
    // with QUrl::fromEncoded from its Latin-1 bytes.
    const QUrl target = percent >= 1 ? QUrl::fromEncoded(url.toLatin1()) : QUrl(url);
    // Local files, resources and inline data are never taken from an address
    // the service gave.
    if (!isFetchable(target)) {
        qDebug() << "Connection::get refused an address that is not http(s) to a host, scheme"
                 << target.scheme() << ":" << LogMask::query(url.left(MaxLoggedUrl));
        mError = NET_REJECTED;
        return mError;
    }
    // Started once per get and not restarted by redirections, so it bounds the whole chain.
    if (mTotalTimeout > 0)
        mTotalTimer->start(mTotalTimeout);
    return startGet(target);
}

int Connection::startGet(const QUrl &url)
{
    QNetworkRequest request(url);
    request.setSslConfiguration(TlsTrust::configuration());
    // The previous reply is disconnected first, so its late signals cannot reach the handlers
    // meant for this one.
    releaseReply();
    mReply = mManager->get(request);
    // Nothing is buffered beyond the first byte past the bound.
    if (mMaxBytes > 0)
        mReply->setReadBufferSize(mMaxBytes + 1);
    if (!connectReply()) {
        mError = NET_FAILED;
        return mError;
    }
    if (NetworkCableStatus) {
        mTimer->start(mTimeout);
    } else {
        qDebug() << "Connection Network Cable was plug out";
        mTimer->start(CableOutTimeoutMs);
    }
    return mError;
}

bool Connection::connectReply()
{
    // All five signals are connected or none: && stops at the first failure and the connections
    // already made are undone.
    const bool connected =
        connect(mReply, &QNetworkReply::errorOccurred, this, &Connection::handleError)
        && connect(mReply, &QNetworkReply::readyRead, this, &Connection::handleReadyRead)
        && connect(mReply, &QNetworkReply::finished, this, &Connection::handleFinishedData)
        && connect(mReply, &QNetworkReply::downloadProgress, this, &Connection::handleDownloadProgress)
        && connect(mReply, &QNetworkReply::metaDataChanged, this, &Connection::handleMetaDataChanged);
    if (!connected)
        disconnectReply();
    return connected;
}

void Connection::disconnectReply()
{
    if (mReply)
        disconnect(mReply, nullptr, this, nullptr);
}

void Connection::releaseReply()
{
    if (!mReply)
        return;
    disconnectReply();
    // deleteLater rather than delete, because this runs inside the old reply's finished signal
    // when a redirection is followed.
    mReply->deleteLater();
    mReply = nullptr;
}

void Connection::handleReadyRead()
{
    qDebug() << "Connection::handleReadyRead() called!";
    // Data still in the read buffer counts against the bound, so an owner that does not read soon
    // enough is also refused.
    if (refuseOverLimit(mReply->bytesAvailable()))
        return;
    returnCallback(CALLBACK_ReadyRead, 0);
}

void Connection::handleDownloadProgress(qint64 received, qint64 total)
{
    // With an unknown total the Content-Length header is used; without one no progress is
    // reported. Example: 250 of 1000 bytes reports 25.
    if (received < 0 || refuseOverLimit(received))
        return;
    if (total <= 0) {
        bool ok = false;
        total = mReply->header(QNetworkRequest::ContentLengthHeader).toInt(&ok);
        if (!ok || total <= 0)
            return;
    }
    qDebug() << "Connection::handleDownloadProgress() called!";
    returnCallback(CALLBACK_Progress, static_cast<int>(received * 100 / total));
}

void Connection::handleError(QNetworkReply::NetworkError code)
{
    qDebug() << "Network connection has an error occur:" << "code=" << code;
    // UnknownContentError is left to the finished signal, which reports CALLBACK_Finished.
    if (code == QNetworkReply::UnknownContentError) {
        qDebug() << "Connection::handleError ignor : QNetworkReply::UnknownContentError";
        return;
    }
    stopTimers();
    mError = mapReplyError(code);
    noteRefusal(code);
    // The callback carries the raw QNetworkReply code; the mapped code is kept in mError for
    // getErrorCode.
    returnCallback(CALLBACK_Error, code);
}

void Connection::handleFinishedData()
{
    qDebug() << "Connection::handleFinishedData() called!";
    const QVariant target = mReply->attribute(QNetworkRequest::RedirectionTargetAttribute);
    if (target.isNull()) {
        stopTimers();
        returnCallback(CALLBACK_Finished, 0);
        return;
    }
    // Resolved against the reply's address, so a relative redirection target works.
    followRedirection(mReply->url().resolved(target.toUrl()));
}

void Connection::followRedirection(const QUrl &target)
{
    if (++mRedirections > MaxRedirections) {
        qDebug() << "Connection::handleFinishedData too many redirections, giving up:"
                 << LogMask::query(target.toString());
        handleError(QNetworkReply::TooManyRedirectsError);
        return;
    }
    if (!isFetchable(target)) {
        qDebug() << "Connection::handleFinishedData refused a redirection that is not http(s) to a host, scheme"
                 << target.scheme();
        fail(NET_REJECTED, QNetworkReply::ProtocolUnknownError);
        return;
    }
    // startGet releases this reply after the close.
    mReply->close();
    startGet(target);
}

// Refused by its declared length before any of the body is read.
void Connection::handleMetaDataChanged()
{
    bool ok = false;
    // Checked as soon as the headers arrive, before any body bytes are read.
    const qint64 length = mReply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&ok);
    if (ok)
        refuseOverLimit(length);
}

bool Connection::refuseOverLimit(qint64 bytes)
{
    // Returns true when the answer was refused. Example: with a bound of 1000, a length of 1500
    // sets mTooLarge and reports ContentAccessDenied with mError NET_REJECTED.
    if (mMaxBytes <= 0 || bytes <= mMaxBytes)
        return false;
    qDebug() << "Connection refused an answer of at least" << bytes << "bytes; at most" << mMaxBytes << "are read";
    mTooLarge = true;
    fail(NET_REJECTED, QNetworkReply::ContentAccessDenied);
    return true;
}

// A server that answers at once and then drips holds its slot no longer
// than the whole request may take.
void Connection::handleTotalTimeout()
{
    qDebug() << "Connection did not finish within" << mTotalTimeout << "ms, dropped";
    fail(NET_TIMEOUT, QNetworkReply::TimeoutError);
}

// The reply is dropped without its own reports; the owner hears of code only.
void Connection::fail(int code, QNetworkReply::NetworkError networkError)
{
    stopTimers();
    // Disconnecting before abort keeps the reply's own cancellation error and finished signal from
    // reaching the handlers.
    disconnectReply();
    abort();
    mError = code;
    returnCallback(CALLBACK_Error, networkError);
}

void Connection::stopTimers()
{
    mTimer->stop();
    mTotalTimer->stop();
}

void Connection::handleSslErrors(QNetworkReply *, const QList<QSslError> &errors)
{
    // Never ignored: the request fails with the handshake error.
    TlsTrust::logErrors("Connection::handleSslErrors", errors);
}

void Connection::handleConnectTimeout()
{
    // Any callback sets mResponded, so once a first event arrives only mTotalTimer still bounds
    // the request.
    if (mTimer->isActive())
        mTimer->stop();
    if (mResponded)
        return;
    qDebug() << "Connection has no any response after time:" << mTimeout;
    // The aborted reply would report a cancellation of its own; the owner
    // hears of the time-out only.
    disconnectReply();
    abort();
    // handleError maps TimeoutError to NET_TIMEOUT and reports it.
    handleError(QNetworkReply::TimeoutError);
}

void Connection::abort()
{
    if (mReply)
        mReply->abort();
}

void Connection::returnCallback(CallbackType type, int value)
{
    mResponded = true;
    if (mCallback)
        mCallback(mUrl, type, value);
    else
        qDebug() << " Before call network GET function, the callback function must be set!!";
}

// A 401 says more than NET_FAILED: the service refused either the request's
// time stamp (the TV's clock is wrong) or the signed-in account's token.
void Connection::noteRefusal(int networkError)
{
    if (networkError != QNetworkReply::AuthenticationRequiredError)
        return;
    // peek leaves the body unread, so the owner can still read the error answer.
    if (mReply && ServiceError::isTimestampRefused(mReply->peek(ServiceError::MaxBodyBytes + 1))) {
        qWarning() << "Connection: the service refused the time stamp; the TV's clock is wrong";
        SignedInAccount::setClockRefused();
    } else if (!SignedInAccount::token().isEmpty()) {
        SignedInAccount::setTokenRefused();
    }
}

// Reply errors without their own case become NET_FAILED.
int Connection::mapReplyError(int networkError)
{
    switch (networkError) {
    case QNetworkReply::NoError:
        return SUCCESS;
    case QNetworkReply::ConnectionRefusedError:
        return NET_REFUSED;
    case QNetworkReply::HostNotFoundError:
        return NET_HOST_NOT_FOUND;
    case QNetworkReply::TimeoutError:
        return NET_TIMEOUT;
    case QNetworkReply::OperationCanceledError:
        return NET_CANCELED;
    case QNetworkReply::ContentAccessDenied:
    case QNetworkReply::ContentNotFoundError:
        return NET_REJECTED;
    default:
        return NET_FAILED;
    }
}

int Connection::getErrorCode()
{
    // A failure the reply itself does not know of (time-out, redirection
    // loop) was recorded when it was reported.
    if (mReply && mReply->error() != QNetworkReply::NoError && mError == SUCCESS)
        mError = mapReplyError(mReply->error());
    return mError;
}

int Connection::getAvailableSize()
{
    // Without a reply the size is ERR_FAILED rather than 0.
    if (!mReply)
        return ERR_FAILED;
    return static_cast<int>(mReply->bytesAvailable());
}

int Connection::readData(char *buffer, int length)
{
    const qint64 available = mReply->bytesAvailable();
    qDebug("availableSize =%d len=%d", int(available), length);
    // With more available than fits, exactly length bytes are read, and a short read is
    // ERR_FAILED. Otherwise everything is copied: 300 available with length 512 copies 300.
    if (available > length)
        return mReply->read(buffer, length) < length ? ERR_FAILED : length;
    const QByteArray data = mReply->readAll();
    if (data.isEmpty())
        return ERR_FAILED;
    qDebug("read data from buffer to byteArray, lenght=%d", data.size());
    memcpy(buffer, data.constData(), static_cast<size_t>(data.size()));
    return data.size();
}

int Connection::post(const QString &url, const char *data, int length)
{
    mError = 0;
    mUrl = url;
    // Blocks the caller in a nested event loop; mTotalTimer, the size bound and isFetchable play
    // no part in a post.
    QEventLoop loop;
    QTimer timer;
    QNetworkRequest request{QUrl(url)};
    request.setSslConfiguration(TlsTrust::configuration());
    releaseReply();
    mReply = mManager->post(request, QByteArray(data, length));
    connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    if (!connect(mReply, &QNetworkReply::finished, &loop, &QEventLoop::quit)) {
        mError = NET_FAILED;
        return mError;
    }
    qDebug() << "mTimeout =" << mTimeout;
    timer.setSingleShot(true);
    timer.start(mTimeout);
    loop.exec();
    // The loop quits either on finished or on the timer, and isFinished tells which.
    if (!mReply->isFinished()) {
        qDebug() << "Connection::post() NET_TIMEOUT!!!";
        mError = NET_TIMEOUT;
        return mError;
    }
    timer.stop();
    return mapPostResult();
}

int Connection::mapPostResult()
{
    const int code = mReply->error();
    qDebug() << "Connection::post() network has reply!!!" << "errorcode=" << code;
    // UnknownContentError counts as SUCCESS for a post.
    mError = code == QNetworkReply::UnknownContentError ? int(SUCCESS) : mapReplyError(code);
    noteRefusal(code);
    if (mError == SUCCESS)
        qDebug() << "Connection::post() SUCCESS";
    else if (mError == NET_FAILED)
        qDebug() << "Connection::post NET_FAILED";
    return mError;
}

// Owned by the application as well, so that a connection still on its way
// (or released but not yet deleted) when the application ends is freed with it.
Connection *Connection::createConnection()
{
    auto *connection = new Connection(QCoreApplication::instance());
    mConnectionList.append(connection);
    return connection;
}

Connection *Connection::createConnection(const QString &hostAndPort)
{
    auto *connection = new Connection(hostAndPort, QCoreApplication::instance());
    mConnectionList.append(connection);
    return connection;
}

Connection *Connection::createConfiguredConnection()
{
    const QString proxy = SystemConfig::getProxy();
    // A proxy setting shorter than two characters, such as an empty one, means no proxy; "h:80" is
    // used as host h and port 80.
    return proxy.size() < 2 ? createConnection() : createConnection(proxy);
}

bool Connection::releaseConnection(Connection *connection)
{
    // A connection not in the list is left alone and false returned; deleteLater lets an owner
    // release its connection from inside its own callback.
    if (!mConnectionList.removeOne(connection))
        return false;
    connection->deleteLater();
    return true;
}

// Each owner hears of the cancel through its callback and releases its
// connection; cancelling one may start another (a waiting picture), which is
// ended as well. One its owner keeps stays listed (and is freed with the
// application): its owner may still use it.
void Connection::clearConnections()
{
    // cancelled keeps a connection its owner does not release from being failed again on the next
    // pass.
    QList<Connection *> cancelled;
    for (int i = 0; i < mConnectionList.size();) {
        Connection *connection = mConnectionList.at(i);
        if (cancelled.contains(connection)) {
            ++i;
            continue;
        }
        cancelled.append(connection);
        qDebug() << "Connection::clearConnections cancels" << LogMask::query(connection->mUrl.left(MaxLoggedUrl));
        connection->fail(NET_CANCELED, QNetworkReply::OperationCanceledError);
        // The scan restarts at 0 because a callback may remove entries or add new ones. Example:
        // list [A, B]; A's owner releases A, leaving [B], and the next pass cancels B.
        i = 0;
    }
}

int Connection::openConnections()
{
    return mConnectionList.size();
}
