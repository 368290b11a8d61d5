#pragma once

#include "adminendpoint.h"
#include "oauthprovider.h"
#include "pictures.h"
#include "restapi.h"
#include "serviceclock.h"
#include "serviceoptions.h"
#include "signatureverifier.h"
#include "world.h"

#include <QObject>
#include <QPointer>

class FaultTable;
class HttpConnection;
class HttpRequest;
class HttpServer;
class RequestLog;
class ServiceRequest;
class SntpServer;
struct ServiceFault;

// The whole service on one thread: the HTTPS API host, the HTTP web-site
// host, the SNTP server and the state behind them. Every call must be made
// on the thread the core lives on.
class ServiceCore : public QObject
{
    Q_OBJECT

public:
    ServiceCore(FaultTable *faults, RequestLog *log, QObject *parent = nullptr);

    bool start(const LocalServiceOptions &options, QString *error);
    void stop();
    quint16 httpsPort() const;
    quint16 httpPort() const;
    quint16 ntpPort() const;
    DemoAccount demoAccount() const;
    SntpServer *sntpServer() const;
    // Seconds the service's clock (signature check, time server) is ahead.
    void setClockOffset(qint64 seconds);
    // Back to the world as loaded; pending sign-ins and seen nonces are forgotten.
    void resetWorld();
    // Forgets the nonces seen; see LocalService::forgetNonces.
    void forgetNonces();
    bool saveWorld(const QString &path) const;
    // A new status of screenName, the demo user or a user he follows: its
    // id, or an empty text when the user is unknown, not followed or the text refused.
    QString postHomeTweet(const QString &screenName, const QString &text);
    // follower stops following followee (screen names); false for an unknown user.
    bool stopFollowing(const QString &follower, const QString &followee);
    // What a hostile service may send, unchecked; see LocalService.
    bool setUserProfile(const QString &screenName, const QString &name, const QString &location,
                        const QString &url);
    QString addStatus(const QString &screenName, const QString &text);
    QString addMessage(const QString &sender, const QString &recipient, const QString &text);

private:
    void handle(HttpConnection *connection, const HttpRequest &http, bool secure);
    void applyFault(const QPointer<HttpConnection> &connection, ServiceRequest request, const ServiceFault &fault);
    static QByteArray endlessIdPage(const QString &cursor);
    void answer(const QPointer<HttpConnection> &connection, ServiceRequest &request, const QString &fault);
    void finish(const QPointer<HttpConnection> &connection, const ServiceRequest &request,
                const HttpResponse &response, const QString &fault);
    void record(const ServiceRequest &request, int status, const QString &fault);
    HttpResponse route(ServiceRequest &request);
    HttpResponse routeApi(ServiceRequest &request);
    HttpResponse demoView(const ServiceRequest &request);
    HttpResponse routeWeb(ServiceRequest &request);
    HttpResponse picture(const QString &path) const;
    bool authenticate(ServiceRequest &request, SignatureVerdict *verdict);
    void installWorld();

    FaultTable *mFaults;
    RequestLog *mLog;
    bool mVerbose = false;
    World mInitialWorld;
    World mWorld;
    // Counts resets, so that work delayed by a fault knows its world is gone.
    int mWorldGeneration = 0;
    ServiceClock mClock;
    SignatureVerifier mVerifier;
    OAuthProvider mOAuth;
    RestApi mApi;
    Pictures mPictures;
    HttpServer *mApiServer;
    HttpServer *mWebServer;
    SntpServer *mSntp;
    AdminEndpoint mAdmin;
};
