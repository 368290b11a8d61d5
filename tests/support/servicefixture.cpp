/*
 * Starts the local service and points a test configuration at it: the API host at its HTTPS port,
 * the web host at its HTTP port, its CA certificate, a database in the configuration folder, and
 * the demo consumer key and secret. If the service does not start, the fixture only warns and the
 * configuration keeps its defaults, which tests can notice through isRunning.
 */
#include "servicefixture.h"

#include "account/accountmanagerhelper.h"
#include "core/systemconfig.h"
#include "net/signedinaccount.h"

#include <QDebug>

ServiceFixture::ServiceFixture()
{
    if (!mService.start()) {
        qWarning() << "ServiceFixture: the local service did not start:" << mService.errorString();
        return;
    }
    mConfig.set("Service/ApiHost", QStringLiteral("127.0.0.1:%1").arg(mService.httpsPort()));
    mConfig.set("Service/WebHost", QStringLiteral("127.0.0.1:%1").arg(mService.httpPort()));
    mConfig.set("Network/CaCertificates", mService.caCertificatePath());
    mConfig.set("DBPath/DBPath", mConfig.dir() + QStringLiteral("/socialAccountInfo.db"));
    const DemoAccount demo = mService.demoAccount();
    mConfig.set("OAuth/ConsumerKey", demo.consumerKey);
    mConfig.set("OAuth/ConsumerSecret", demo.consumerSecret);
}

ServiceFixture::~ServiceFixture()
{
    // The fixture signs out before the service stops; mConfig is destroyed after this body, which
    // puts the previous configuration file back.
    SignedInAccount::signOut();
    mService.stop();
}

bool ServiceFixture::isRunning() const
{
    return mService.isRunning();
}

LocalService &ServiceFixture::service()
{
    return mService;
}

TestConfig &ServiceFixture::config()
{
    return mConfig;
}

void ServiceFixture::signInDemo()
{
    const DemoAccount demo = mService.demoAccount();
    SignedInAccount::setAccount(demo.screenName, demo.accessToken);
    SignedInAccount::setTokenSecret(demo.tokenSecret);
    SignedInAccount::setUser(demo.screenName, demo.userId);
}

void ServiceFixture::storeDemoAccount()
{
    const DemoAccount demo = mService.demoAccount();
    // The database is opened before the writes and released after them. The screen name is removed
    // before it is added, and logging out and clearing the user info leave nobody signed in.
    AccountManagerHelper::initDataBase();
    AccountManagerHelper::setUserInfo(demo.screenName, demo.userId);
    AccountManagerHelper::setTokenSecret(demo.tokenSecret);
    AccountManagerHelper::removeAccount(demo.screenName);
    AccountManagerHelper::addAccount(demo.screenName, SystemConfig::getProtectionCode(), demo.accessToken);
    AccountManagerHelper::releaseDataBase();
    AccountManagerHelper::logout();
    AccountManagerHelper::setUserInfo(QString(), QString());
}

QString ServiceFixture::api(const QString &path) const
{
    // For example, api("/1.1/x.json") appends that path to the service's API origin.
    return mService.apiOrigin() + path;
}
