/*
 * Checks that credentials the account store keeps are the ones the request-signing layer uses
 * after login, and that logout stops them from signing. init stores the running local service's
 * demo account as "viewer". The test logs in, compares each credential and posts once, then logs
 * out and expects the old token to sign nothing. cleanup resets the store and the service for the
 * next test.
 */
#include "account/accountmanagerhelper.h"
#include "core/errorcode.h"
#include "net/murmeloapi.h"
#include "net/signedinaccount.h"
#include "support/servicefixture.h"

#include <QtTest>

// The account store hands the signed-in account's credentials to the layer
// that signs requests: what a sign-in wrote signs the next request, and
// after logout the old token signs nothing.
class tst_SignedRequests : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void storedSignInSignsRequestsUntilLogout();

private:
    QString lastVerdict();

    ServiceFixture mService;
};

void tst_SignedRequests::init()
{
    QVERIFY(mService.isRunning());
    QVERIFY(AccountManagerHelper::initDataBase());
    const DemoAccount demo = mService.service().demoAccount();
    AccountManagerHelper::setUserInfo(demo.screenName, demo.userId);
    AccountManagerHelper::setTokenSecret(demo.tokenSecret);
    QVERIFY(AccountManagerHelper::addAccount("viewer", "5073", demo.accessToken));
    // Cleared once the account is stored, so the credentials compared after login can only have
    // come from the store.
    AccountManagerHelper::setTokenSecret(QString());
    AccountManagerHelper::setUserInfo(QString(), QString());
}

void tst_SignedRequests::cleanup()
{
    AccountManagerHelper::logout();
    AccountManagerHelper::releaseDataBase();
    mService.service().reset();
}

QString tst_SignedRequests::lastVerdict()
{
    const QList<RequestLogEntry> log = mService.service().requestLog();
    // An empty log gives an empty string, which never equals "ok".
    return log.isEmpty() ? QString() : log.last().verdict;
}

void tst_SignedRequests::storedSignInSignsRequestsUntilLogout()
{
    const DemoAccount demo = mService.service().demoAccount();
    QVERIFY(AccountManagerHelper::login("viewer", "5073", false));
    QCOMPARE(SignedInAccount::token(), demo.accessToken);
    QCOMPARE(SignedInAccount::tokenSecret(), demo.tokenSecret);
    QCOMPARE(SignedInAccount::userId(), demo.userId);
    QCOMPARE(SignedInAccount::screenName(), demo.screenName);

    QString answer;
    QCOMPARE(Api::postTweet("signed by the stored account", &answer), int(SUCCESS));
    QCOMPARE(lastVerdict(), QStringLiteral("ok"));

    QVERIFY(AccountManagerHelper::logout());
    const QString request = Api::postTweetUrl("after logout");
    QVERIFY2(!request.contains(demo.accessToken), qPrintable(request));
    QVERIFY(Api::postTweet("after logout", &answer) != SUCCESS);
    // If the second post never reached the service, the last verdict would still be the first
    // post's "ok" and this check would fail, so the refused request must reach the service and be
    // turned down.
    QVERIFY2(lastVerdict() != QStringLiteral("ok"), qPrintable(lastVerdict()));
}

QTEST_MAIN(tst_SignedRequests)
#include "tst_signedrequests.moc"
