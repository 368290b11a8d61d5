#include "mainscreenfixture.h"
#include "screenlists.h"
#include "support/resultformcounter.h"
#include "account/accountmanager.h"
#include "account/errordialog.h"
#include "app/mainwidget.h"
#include "core/systemconfig.h"
#include "data/kepttimeline.h"
#include "data/loadrunner.h"
#include "data/package.h"
#include "data/timelinestore.h"
#include "data/tweet.h"
#include "platform/remotekey.h"
#include "screens/homewidget.h"
#include "screens/offlineline.h"
#include "screens/tweetitem.h"
#include "ui/qkeyboardinput.h"

#include <QLabel>
#include <QtTest>

#include <memory>

namespace {

const QString HomePath = QStringLiteral("/1.1/statuses/home_timeline.json");
const int AnswerTimeoutMs = 15000;
// Where the viewer stops: the twelfth tweet.
const int TwelfthIndex = 11;

QString noticeText(int count)
{
    return QStringLiteral("<font color='#0067AD'><p style='margin:0px' align='center'>%1 new Tweets</p></font>")
        .arg(count);
}

} // namespace

// A remembered account coming back to the TV: Home opens from the kept
// timeline where the viewer stopped, in the real main window, against the
// local service, driven by remote keys.
class tst_HomeResume : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void returningViewerFindsKeptTweetFocusedBeforeAnyAnswer();
    void offlineStartShowsKeptPageAndLineUntilServiceAnswers();
    void refusedTokenTakesKeptPageAway();
    void ownPostIsKeptAtOnce();

private:
    // Signs in, pages to the page of the 12th tweet (the third at five a
    // page) and marks it; the window then closes as at exit. The tweet's id.
    QString readUntilTwelfthTweetAndLeave();
    // The records a page of the home timeline holds.
    int homePageSize() const { return ScreenLists::pageSize(mFixture->home()); }

    std::unique_ptr<MainScreenFixture> mFixture;
};

void tst_HomeResume::init()
{
    mFixture = std::make_unique<MainScreenFixture>();
    QVERIFY(mFixture->service().isRunning());
}

void tst_HomeResume::cleanup()
{
    mFixture.reset();
}

QString tst_HomeResume::readUntilTwelfthTweetAndLeave()
{
    if (!mFixture->signIn())
        return QString();
    const QJsonArray timeline = mFixture->serviceTimeline(20);
    mFixture->press(RemoteKey::Yellow, TwelfthIndex / homePageSize());
    mFixture->press(Qt::Key_Down, TwelfthIndex % homePageSize());
    const QString twelfth = timeline.at(11).toObject().value("id_str").toString();
    if (!mFixture->focusedItem() || recordOf(mFixture->focusedItem()).tweetId != twelfth)
        return QString();
    mFixture->close();
    return twelfth;
}

void tst_HomeResume::returningViewerFindsKeptTweetFocusedBeforeAnyAnswer()
{
    const QString twelfth = readUntilTwelfthTweetAndLeave();
    QVERIFY(!twelfth.isEmpty());
    ServiceFault slow;
    slow.pathPrefix = QStringLiteral("/1.1/");
    slow.kind = ServiceFault::Kind::Delay;
    slow.delayMs = 5000;
    const QString author = mFixture->serviceTimeline(1).at(0).toObject().value("user").toObject()
                               .value("screen_name").toString();
    for (const char *text : {"Newer one", "Newer two"})
        QVERIFY(!mFixture->service().service().postHomeTweet(author, text).isEmpty());
    // What the kept page shows has changed at the service meanwhile.
    const QJsonObject sender = findTweet(mFixture->serviceTimeline(20), twelfth).value("user").toObject();
    QVERIFY(mFixture->service().service().setUserProfile(sender.value("screen_name").toString(), "Renamed Meanwhile",
                                                         sender.value("location").toString(),
                                                         sender.value("url").toString()));
    mFixture->service().service().setFault(slow);
    mFixture->service().service().clearLog();

    QVERIFY(mFixture->returnAndChooseAccount());
    QTRY_VERIFY(mFixture->focusedItem());
    QCOMPARE(recordOf(mFixture->focusedItem()).tweetId, twelfth);
    QCOMPARE(mFixture->shownItems().indexOf(mFixture->focusedItem()), TwelfthIndex % homePageSize());
    QCOMPARE(mFixture->serviceRequests(QStringLiteral("/1.1/")), 0);

    QLabel *notice = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((notice = mFixture->homeLabel(noticeText(2))) && notice->isVisible(), AnswerTimeoutMs);
    QTRY_COMPARE_WITH_TIMEOUT(recordOf(mFixture->focusedItem()).name, QStringLiteral("Renamed Meanwhile"),
                              AnswerTimeoutMs);
    QCOMPARE(recordOf(mFixture->focusedItem()).tweetId, twelfth);
    QCOMPARE(mFixture->shownItems().indexOf(mFixture->focusedItem()), TwelfthIndex % homePageSize());
}

void tst_HomeResume::offlineStartShowsKeptPageAndLineUntilServiceAnswers()
{
    const QString twelfth = readUntilTwelfthTweetAndLeave();
    QVERIFY(!twelfth.isEmpty());
    const QString reachable = QStringLiteral("127.0.0.1:%1").arg(mFixture->service().service().httpsPort());
    // Nothing listens on port 1: every request is refused.
    mFixture->service().config().set("Service/ApiHost", "127.0.0.1:1");

    QVERIFY(mFixture->returnAndChooseAccount());
    QTRY_VERIFY(mFixture->focusedItem());
    QCOMPARE(recordOf(mFixture->focusedItem()).tweetId, twelfth);
    OfflineLine *line = mFixture->home()->findChild<OfflineLine *>();
    QVERIFY(line);
    QTRY_VERIFY_WITH_TIMEOUT(line->isVisible(), AnswerTimeoutMs);
    QVERIFY2(line->text().startsWith(QString::fromUtf8("Offline \u2014 tweets as of ")), qPrintable(line->text()));
    const QJsonArray before = mFixture->serviceTimeline(20);

    ResultFormCounter results;
    mFixture->press(RemoteKey::Blue);
    QTRY_VERIFY(mFixture->window()->findChild<QKeyBoardInput *>());
    mFixture->typeAndSend("Written offline");
    QTRY_COMPARE_WITH_TIMEOUT(results.shown, 1, AnswerTimeoutMs);
    // The notice says plainly why, not only that it failed.
    const QString said = results.lastTexts.join(" | ");
    QVERIFY2(said.contains("cannot be done now"), qPrintable(said));

    mFixture->service().config().set("Service/ApiHost", reachable);
    LoadRunner *poller = mFixture->home()->findChild<LoadRunner *>();
    QVERIFY(poller);
    poller->setInterval(200);
    poller->setCheckInterval(50);
    QTRY_VERIFY_WITH_TIMEOUT(!line->isVisible(), AnswerTimeoutMs);
    // Nothing was kept to be sent later.
    QCOMPARE(mFixture->serviceTimeline(20), before);
}

// A tweet the viewer posts joins the kept timeline at once, so that a
// reading position on it finds it at the next start.
void tst_HomeResume::ownPostIsKeptAtOnce()
{
    QVERIFY(mFixture->signIn());
    ResultFormCounter results;
    mFixture->press(RemoteKey::Blue);
    QTRY_VERIFY(mFixture->window()->findChild<QKeyBoardInput *>());
    mFixture->typeAndSend("Kept with the timeline");
    QTRY_COMPARE_WITH_TIMEOUT(mFixture->serviceTimeline(1).at(0).toObject().value("text").toString(),
                              QStringLiteral("Kept with the timeline"), AnswerTimeoutMs);
    const QString posted = mFixture->serviceTimeline(1).at(0).toObject().value("id_str").toString();
    QCOMPARE(results.shown, 0);

    TimelineStore store(SystemConfig::getTimelinePath());
    QDateTime asOf;
    std::unique_ptr<Package> kept(store.kept(KeptTimeline::account(), &asOf));
    QVERIFY(kept);
    QStringList ids;
    for (int i = 0; i < kept->mItems.size(); ++i)
        ids << kept->itemAt<Tweet>(i)->id();
    QVERIFY2(ids.contains(posted), qPrintable(ids.mid(0, 3).join(' ')));
}

// The service no longer accepts the account: the account screen as for
// any refused token, and no main screen left to show the kept page.
void tst_HomeResume::refusedTokenTakesKeptPageAway()
{
    QVERIFY(!readUntilTwelfthTweetAndLeave().isEmpty());
    mFixture->service().service().setFault(refusedTokenFault());

    QVERIFY(mFixture->returnAndChooseAccount());
    ErrorDialog *error = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((error = mFixture->window()->findChild<ErrorDialog *>()) && error->isVisible(),
                             AnswerTimeoutMs);
    QVERIFY(!mFixture->mainUI());
    QVERIFY(mFixture->window()->findChildren<TweetItem *>().isEmpty());
    auto *accounts = mFixture->window()->findChild<AccountManager *>();
    QVERIFY(accounts && accounts->isVisible());
}

QTEST_MAIN(tst_HomeResume)
#include "tst_homeresume.moc"
