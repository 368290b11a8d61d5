/*
 * Hosts a ServiceCore on its own QThread and gives callers on other threads a blocking front to
 * it. start creates the thread and core, runs the core's start on the service thread, and copies
 * the ports, demo account, error text and certificate folder into fields that the getters read
 * under mMutex. stop tears both down. Calls that reach the core go through runOnServiceThread,
 * which waits until the work has run. The fault table and request log are called directly on the
 * caller's thread.
 */
#include "localservice.h"

#include "faulttable.h"
#include "servicecore.h"
#include "sntpserver.h"

#include <QMutexLocker>
#include <QThread>

// mFaults is created once and kept across start/stop cycles, so each new ServiceCore is handed the
// same table.
LocalService::LocalService(QObject *parent)
    : QObject(parent), mFaults(new FaultTable)
{
}

LocalService::~LocalService()
{
    // Stopping first makes sure the core, which holds mFaults and &mLog, is gone before the table
    // is deleted.
    stop();
    delete mFaults;
}

bool LocalService::start(const LocalServiceOptions &options)
{
    // A second start first tears down the previous thread and core.
    stop();
    mThread = new QThread;
    mThread->setObjectName(QStringLiteral("LocalService"));
    mCore = new ServiceCore(mFaults, &mLog);
    // The core is moved before the thread starts, so its events are handled only on the service
    // thread.
    mCore->moveToThread(mThread);
    mThread->start();

    bool started = false;
    // The lambda captures locals by reference; this works because runOnServiceThread blocks until
    // it has finished.
    runOnServiceThread([&] {
        QString error;
        started = mCore->start(options, &error);
        // The fields are written under the lock because the getters may read them from any thread.
        QMutexLocker locker(&mMutex);
        mError = error;
        if (!started)
            return;
        mHttpsPort = mCore->httpsPort();
        mHttpPort = mCore->httpPort();
        mNtpPort = mCore->ntpPort();
        mDemo = mCore->demoAccount();
        mCertDir = options.certDir.isEmpty() ? QStringLiteral(MURMELO_TESTCA_DIR) : options.certDir;
    });
    // A failed start removes the thread again, so isRunning stays false; mError keeps the reason
    // because stop does not clear it.
    if (!started)
        stop();
    return started;
}

void LocalService::stop()
{
    // Without a running thread this is a no-op, so repeated calls and the destructor's call are
    // harmless.
    if (!mThread)
        return;
    // Deleted on its own thread: when the loop ends, or at the latest when the thread finishes.
    mCore->deleteLater();
    mThread->quit();
    mThread->wait();
    delete mThread;
    mThread = nullptr;
    // With mCore null, later runOnServiceThread calls do nothing and leave their results at their
    // defaults.
    mCore = nullptr;
    QMutexLocker locker(&mMutex);
    // Only the ports are reset; mError, mDemo and mCertDir keep their last values.
    mHttpsPort = mHttpPort = mNtpPort = 0;
}

bool LocalService::isRunning() const
{
    QMutexLocker locker(&mMutex);
    // The HTTPS port doubles as the running flag: it is non-zero only between a successful start
    // and stop.
    return mHttpsPort != 0;
}

QString LocalService::errorString() const
{
    QMutexLocker locker(&mMutex);
    return mError;
}

quint16 LocalService::httpsPort() const
{
    QMutexLocker locker(&mMutex);
    return mHttpsPort;
}

quint16 LocalService::httpPort() const
{
    QMutexLocker locker(&mMutex);
    return mHttpPort;
}

quint16 LocalService::ntpPort() const
{
    QMutexLocker locker(&mMutex);
    return mNtpPort;
}

QString LocalService::apiOrigin() const
{
    // The port comes from httpsPort(), so this takes the lock and reads 0 when the service is not
    // running.
    return QStringLiteral("https://127.0.0.1:%1").arg(httpsPort());
}

QString LocalService::webOrigin() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(httpPort());
}

QString LocalService::caCertificatePath() const
{
    QMutexLocker locker(&mMutex);
    return mCertDir + QStringLiteral("/ca.pem");
}

DemoAccount LocalService::demoAccount() const
{
    QMutexLocker locker(&mMutex);
    return mDemo;
}

void LocalService::setFault(const ServiceFault &fault)
{
    mFaults->add(fault);
}

void LocalService::clearFaults()
{
    mFaults->clear();
}

void LocalService::setShortNtpAnswer(bool shortAnswer)
{
    runOnServiceThread([&] { mCore->sntpServer()->setShortAnswer(shortAnswer); });
}

void LocalService::setClockOffset(qint64 seconds)
{
    runOnServiceThread([&] { mCore->setClockOffset(seconds); });
}

QList<RequestLogEntry> LocalService::requestLog() const
{
    return mLog.entries();
}

void LocalService::clearLog()
{
    mLog.clear();
}

void LocalService::forgetNonces()
{
    runOnServiceThread([this] { mCore->forgetNonces(); });
}

QString LocalService::postHomeTweet(const QString &screenName, const QString &text)
{
    QString id;
    // Returns an empty id when the service is not running, because the work is then skipped.
    runOnServiceThread([&] { id = mCore->postHomeTweet(screenName, text); });
    return id;
}

bool LocalService::stopFollowing(const QString &follower, const QString &followee)
{
    bool done = false;
    runOnServiceThread([&] { done = mCore->stopFollowing(follower, followee); });
    return done;
}

bool LocalService::setUserProfile(const QString &screenName, const QString &name, const QString &location,
                                  const QString &url)
{
    bool done = false;
    runOnServiceThread([&] { done = mCore->setUserProfile(screenName, name, location, url); });
    return done;
}

QString LocalService::addStatus(const QString &screenName, const QString &text)
{
    QString id;
    runOnServiceThread([&] { id = mCore->addStatus(screenName, text); });
    return id;
}

QString LocalService::addMessage(const QString &sender, const QString &recipient, const QString &text)
{
    QString id;
    runOnServiceThread([&] { id = mCore->addMessage(sender, recipient, text); });
    return id;
}

void LocalService::reset()
{
    runOnServiceThread([this] { mCore->resetWorld(); });
}

bool LocalService::saveWorld(const QString &path)
{
    bool saved = false;
    runOnServiceThread([&] { saved = mCore->saveWorld(path); });
    return saved;
}

// This must not be called from the service thread itself, because a blocking queued call into its
// own thread never returns.
void LocalService::runOnServiceThread(const std::function<void()> &work)
{
    if (!mCore)
        return;
    QMetaObject::invokeMethod(mCore, work, Qt::BlockingQueuedConnection);
}
