#pragma once

#include "requestlog.h"
#include "servicefault.h"
#include "serviceoptions.h"

#include <QMutex>
#include <QObject>

class FaultTable;
class QThread;
class ServiceCore;

// The local Murmelo service, run in-process on its own thread so that a
// test blocking its own thread (a nested event loop, a synchronous host
// lookup) never starves it. Servers listen on 127.0.0.1 only:
//   https://127.0.0.1:httpsPort()  the API host (/1.1/, /oauth/, /img/)
//   http://127.0.0.1:httpPort()    the web site (sign-in callback, /img/, /_admin/)
//   udp 127.0.0.1:ntpPort()        SNTP
// Every method may be called from any thread.
class LocalService : public QObject
{
    Q_OBJECT

public:
    explicit LocalService(QObject *parent = nullptr);
    ~LocalService() override;

    bool start(const LocalServiceOptions &options = LocalServiceOptions());
    void stop();
    bool isRunning() const;
    QString errorString() const;

    quint16 httpsPort() const;
    quint16 httpPort() const;
    quint16 ntpPort() const;
    // "https://127.0.0.1:port" and "http://127.0.0.1:port".
    QString apiOrigin() const;
    QString webOrigin() const;
    // The test CA certificate the API host's certificate is signed by.
    QString caCertificatePath() const;

    DemoAccount demoAccount() const;

    void setFault(const ServiceFault &fault);
    void clearFaults();
    void setShortNtpAnswer(bool shortAnswer);
    // The service's clock that many seconds ahead of the machine's (behind
    // when negative): the signature check refuses time stamps more than
    // 5 minutes off it with 401 and code 135, and the time server answers by it.
    void setClockOffset(qint64 seconds);

    QList<RequestLogEntry> requestLog() const;
    void clearLog();
    // Forgets the nonces seen so far. Replays are refused within a
    // 10-minute window of real time, so a run that compresses hours into
    // minutes would otherwise keep every nonce it sends (up to 20 000).
    void forgetNonces();

    // A new status of screenName (the demo user or one he follows), on top of
    // the demo user's home timeline: its id, or empty when refused.
    QString postHomeTweet(const QString &screenName, const QString &text);
    // follower (a screen name) stops following followee; false for an
    // unknown user.
    bool stopFollowing(const QString &follower, const QString &followee);
    // What a hostile service may send, for tests: screenName's name,
    // location and web address replaced; a status of screenName (on the
    // home timeline of his followers) or a direct message, with the text as
    // given. Nothing is checked (length, duplicates, characters); false or
    // an empty id for an unknown user.
    bool setUserProfile(const QString &screenName, const QString &name, const QString &location,
                        const QString &url);
    QString addStatus(const QString &screenName, const QString &text);
    QString addMessage(const QString &sender, const QString &recipient, const QString &text);

    // Faults, log and state back to the world as loaded.
    void reset();
    bool saveWorld(const QString &path);

private:
    void runOnServiceThread(const std::function<void()> &work);

    mutable QMutex mMutex;
    FaultTable *mFaults;
    RequestLog mLog;
    QThread *mThread = nullptr;
    ServiceCore *mCore = nullptr;
    quint16 mHttpsPort = 0;
    quint16 mHttpPort = 0;
    quint16 mNtpPort = 0;
    QString mCertDir;
    QString mError;
    DemoAccount mDemo;
};
