#include "mainscreenfixture.h"
#include "screenlists.h"
#include "support/resultformcounter.h"
#include "support/rowlog.h"
#include "support/servicefaults.h"
#include "account/accountmanagerhelper.h"
#include "app/mainwidget.h"
#include "data/datahunter.h"
#include "data/follow_data_s.h"
#include "data/loadrunner.h"
#include "data/photomanager.h"
#include "data/tweet.h"
#include "data/tweetsmanager.h"
#include "platform/remotekey.h"
#include "screens/followitem.h"
#include "screens/friendsframe.h"
#include "screens/friendswidget.h"
#include "screens/homewidget.h"
#include "screens/mainuiwidget.h"
#include "screens/messagewidget.h"
#include "screens/msgdialog.h"
#include "screens/navigatewidget.h"
#include "screens/profileframe.h"
#include "screens/profilewidget.h"
#include "screens/searchresultwidget.h"
#include "screens/searchwidget.h"
#include "screens/tweetitem.h"
#include "ui/label.h"
#include "ui/messagedetail.h"
#include "ui/qkeyboardinput.h"
#include "ui/qpopupform.h"
#include "ui/retweetwidget.h"
#include "ui/yesornodialog.h"

#include <QJsonObject>
#include <QLabel>
#include <QtTest>

#include <functional>

using namespace ScreenLists;

namespace {

// Every wait is bounded: a request that never ends fails its row here
// instead of hanging the suite.
const int WaitMs = 10000;
// The first-response time-out the rows run with.
const int TimeoutMs = 1000;
const int NoticeMs = 200;

const QString HomePath = QStringLiteral("/1.1/statuses/home_timeline.json");
const QString SearchPath = QStringLiteral("/1.1/search/tweets.json");
const QString UserPath = QStringLiteral("/1.1/users/show.json");
const QString UserTweetsPath = QStringLiteral("/1.1/statuses/user_timeline.json");
const QString FollowingPath = QStringLiteral("/1.1/friends/ids.json");
const QString FollowersPath = QStringLiteral("/1.1/followers/ids.json");
const QString ReceivedPath = QStringLiteral("/1.1/direct_messages.json");
const QString SentPath = QStringLiteral("/1.1/direct_messages/sent.json");
const QString DemoId = QStringLiteral("4816309");
const char *const DefaultTip = "Tip: you can select a follower from the icon list to send direct message";

using Fault = NamedFault;
const auto &Faults = ServiceFaults;

ServiceFault serviceFault(const QString &path, const Fault &fault)
{
    ServiceFault rule;
    rule.pathPrefix = path;
    rule.kind = fault.kind;
    rule.status = fault.status;
    rule.delayMs = TimeoutMs + 500;
    if (fault.kind == ServiceFault::Kind::Status)
        rule.body = QStringLiteral(R"({"errors":[{"code":%1,"message":"refused"}]})").arg(fault.status).toUtf8();
    return rule;
}

template <typename T>
T *visibleIn(QWidget *root)
{
    return root ? visibleChild<T>(root) : nullptr;
}

bool labelShown(QWidget *root, const QString &text)
{
    if (!root)
        return false;
    for (QLabel *label : root->findChildren<QLabel *>()) {
        if (label->isVisible() && label->text().contains(text))
            return true;
    }
    return false;
}

bool inPopUpForm(QWidget *widget)
{
    for (; widget; widget = widget->parentWidget()) {
        if (qobject_cast<QPopUpForm *>(widget))
            return true;
    }
    return false;
}

bool focusedFollowing(QWidget *focused)
{
    auto *item = qobject_cast<FollowItem *>(focused);
    return item && item->itemData().value<Follow_Data_S>().isFollowing;
}

// A screen's new-tweets poller asks often and looks for the answer at once,
// so that a poll row takes about a second, not a poll period.
void pollOften(QWidget *screen)
{
    LoadRunner *poller = screen->findChild<LoadRunner *>();
    QVERIFY(poller);
    poller->setCheckInterval(50);
    poller->setInterval(400);
}

// The follow mark the friends screen shows for a user (false when he is not
// shown): the focus may have moved on while the failure notice was up.
bool shownFollowing(QWidget *screen, const QString &userId)
{
    const QList<FollowItem *> items = screen->findChildren<FollowItem *>();
    for (FollowItem *item : items) {
        const Follow_Data_S data = item->itemData().value<Follow_Data_S>();
        if (item->isVisible() && data.userId == userId)
            return data.isFollowing;
    }
    return false;
}

// The first tweet's picture label shows the picture of a failed download.
bool failedPictureShown(TweetItem *item)
{
    Label *label = item ? item->findChild<Label *>() : nullptr;
    if (!label || label->pixmap(Qt::ReturnByValue).isNull())
        return false;
    const QPixmap failed(QStringLiteral(":/res/image_download_failed.png"));
    return label->pixmap(Qt::ReturnByValue).toImage()
           == failed.scaled(label->size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation).toImage();
}

// The cached home tweet with that id, or null; read at once, the cache may change.
Tweet *cachedHomeTweet(const QString &id)
{
    QList<Tweet *> tweets;
    if (TweetsManager::getHomeTimeline(tweets, 0) == 0) {
        for (Tweet *tweet : tweets) {
            if (tweet->id() == id)
                return tweet;
        }
    }
    return nullptr;
}

} // namespace

// Every request the screens make, under every fault of the service: the
// viewer is told, the keys still work, caches and the store stay true to the
// service, and once the fault is gone the same keys bring the data.
class tst_FaultMatrix : public QObject
{
    Q_OBJECT

    // One request as the viewer causes it.
    struct Request
    {
        QString path;                        // where the fault applies
        std::function<void()> reach;         // from the home list to just before it
        std::function<void()> fire;          // the keys that send it
        std::function<bool()> failureShown;  // what the viewer sees once it failed
        std::function<void()> consistent;    // caches and store after the failure
        std::function<void()> retry;         // the keys again once the fault is gone
        std::function<bool()> dataShown;     // what the viewer sees once it came
        std::function<void()> prepare = {};  // the world before the sign-in, if the row needs more
    };

private slots:
    void initTestCase();
    void cleanup();
    void cleanupTestCase();
    void faultToldAndLifted_data();
    void faultToldAndLifted();

private:
    Request request(const QString &name);
    // Waits for the home screen unless told not to (a refused account).
    void signInAgain(bool waitForHome = true);
    void returnHome();
    bool settled() const;
    bool serviceMayHaveActed() const;
    bool answered(const QString &path) const;
    bool asked(const QString &path) const;
    void openDetail(int index);
    void focusMoreTweets(QWidget *screen);
    void searchResults(const QString &text);
    void openFriendsTab(int tab);
    void openMessageDialog();
    void confirmYes();
    QString focusedPhotoUrl() const;
    Request tweetAction(const QString &name);
    Request otherUser(const QString &name);
    void openDetailWhere(const std::function<bool(const Tweet_Data_S &)> &suits);
    QJsonObject serviceTweet(const QString &id) const;
    void openFollowedUser();
    QString firstInterlocutor() const;

    // Every row logs hundreds of lines: only a failed row's are printed.
    std::unique_ptr<RowLog> mLog;
    std::unique_ptr<MainScreenFixture> mFixture;
    std::unique_ptr<ResultFormCounter> mNotices;
    Fault mFault = Faults[0];
    QString mFaultPath;
    std::function<void()> mPrepare;
    QElapsedTimer mFired;
    bool mFaultSet = false;
    int mPosts = 0;
    QStringList mBefore;
    Tweet_Data_S mTarget;
};

void tst_FaultMatrix::initTestCase()
{
    // Qt Test's own handler is in place only once the test runs.
    mLog = std::make_unique<RowLog>();
    mFixture = std::make_unique<MainScreenFixture>();
    QVERIFY(mFixture->service().isRunning());
    TestConfig &config = mFixture->service().config();
    config.set("Network/FirstResponseMs", TimeoutMs);
    config.set("Time/NoticeMs", NoticeMs);
    config.set("Max/CacheSize", 8);
}

void tst_FaultMatrix::cleanup()
{
    mLog->endRow();
    mFaultSet = false;
    mFixture->service().service().clearFaults();
    mNotices.reset();
}

void tst_FaultMatrix::cleanupTestCase()
{
    mLog.reset();
}

// A late answer, or one cut short, leaves the client to say it failed while
// the service may have done it: only a reload could tell.
bool tst_FaultMatrix::serviceMayHaveActed() const
{
    return mFault.kind == ServiceFault::Kind::Delay || mFault.kind == ServiceFault::Kind::TruncatedJson;
}

bool tst_FaultMatrix::settled() const
{
    return DataHunter::requestQueue().isEmpty() && mFixture->mainUI() && mFixture->mainUI()->isEnabled();
}

// The service answered a request on path with its data.
bool tst_FaultMatrix::answered(const QString &path) const
{
    for (const RequestLogEntry &entry : mFixture->service().service().requestLog()) {
        if (entry.path.startsWith(path) && entry.status == 200 && entry.fault.isEmpty())
            return true;
    }
    return false;
}

// The service saw a request on path, whatever it answered.
bool tst_FaultMatrix::asked(const QString &path) const
{
    for (const RequestLogEntry &entry : mFixture->service().service().requestLog()) {
        if (entry.path.startsWith(path))
            return true;
    }
    return false;
}

// A new window signed in from the account screen, the world as loaded and
// the row's fault, if set, still in force.
void tst_FaultMatrix::signInAgain(bool waitForHome)
{
    // Closing brings back the world as loaded.
    mFixture->close();
    if (mPrepare)
        mPrepare();
    if (mFaultSet)
        mFixture->service().service().setFault(serviceFault(mFaultPath, mFault));
    // Pictures fetched by an earlier row are fetched again.
    mFixture->service().config().set("Max/CacheSize", 0);
    PhotoManager::setCacheSize();
    mFixture->service().config().set("Max/CacheSize", 8);
    QVERIFY(mFixture->openAndChooseAccount());
    if (!waitForHome)
        return;
    QTRY_VERIFY_WITH_TIMEOUT(mFixture->home() && mFixture->home()->isVisible() && settled()
                                 && (!mFixture->shownItems().isEmpty() || labelShown(mFixture->home(), "Get data failed")),
                             WaitMs);
    // The sign-in's own user check may still be on its way on a busy
    // machine: a fault the row sets on the profiles would meet it first and
    // refuse the account. The service logs a request once it has decided it.
    QTRY_VERIFY_WITH_TIMEOUT(asked(UserPath), WaitMs);
}

// Red from wherever the row left the viewer: home, its list has the focus.
void tst_FaultMatrix::returnHome()
{
    // A detail form, or a form opened from it, takes red for its own
    // action: Return closes them first.
    for (int i = 0; i < 3 && inPopUpForm(mFixture->focused()); ++i)
        mFixture->press(RemoteKey::Return);
    for (int i = 0; i < 3 && !(mFixture->home() && mFixture->home()->isVisible()); ++i) {
        mFixture->press(RemoteKey::Red);
        if (!mFixture->home()->isVisible())
            mFixture->press(RemoteKey::Return);
    }
    QTRY_VERIFY_WITH_TIMEOUT(mFixture->home()->isVisible() && settled(), WaitMs);
    QVERIFY(mFixture->focused());
    QVERIFY(mFixture->home()->isAncestorOf(mFixture->focused()));
}

// Down from "What's happening?" to item index, then OK.
void tst_FaultMatrix::openDetail(int index)
{
    if (!mFixture->focusedItem())
        mFixture->press(Qt::Key_Down);
    mFixture->press(Qt::Key_Up);
    mFixture->press(Qt::Key_Down, index + 1);
    QVERIFY(mFixture->focusedItem());
    mTarget = recordOf(mFixture->focusedItem());
    mFixture->press(RemoteKey::Ok);
    QTRY_VERIFY(qobject_cast<MessageDetail *>(mFixture->focused()));
}

// Yellow to the last page, Down to "More Tweets".
void tst_FaultMatrix::focusMoreTweets(QWidget *screen)
{
    for (int i = 0; i < 10 && !labelShown(screen, "More Tweets"); ++i)
        mFixture->press(RemoteKey::Yellow);
    for (int i = 0; i < 8 && mFixture->focusedText() != QLatin1String("More Tweets"); ++i)
        mFixture->press(Qt::Key_Down);
    QCOMPARE(mFixture->focusedText(), QStringLiteral("More Tweets"));
}

void tst_FaultMatrix::searchResults(const QString &text)
{
    mFixture->openSearch();
    QTRY_VERIFY(mFixture->searchEntry() && mFixture->searchEntry()->isVisible());
    QVERIFY(mFixture->searchFor(text));
}

void tst_FaultMatrix::openFriendsTab(int tab)
{
    mFixture->openEntry(NavigateWidget::Friends);
    QTRY_VERIFY_WITH_TIMEOUT(settled() && mFixture->friends() && mFixture->friends()->isVisible()
                                 && !shownItems<FollowItem>(mFixture->friends()).isEmpty(),
                             WaitMs);
    QVERIFY(mFixture->showFriendsTab(tab));
}

void tst_FaultMatrix::openMessageDialog()
{
    mFixture->openEntry(NavigateWidget::Message);
    QTRY_VERIFY_WITH_TIMEOUT(settled() && mFixture->messages() && mFixture->messages()->isVisible()
                                 && mFixture->focusedText() == QLatin1String("New Message"),
                             WaitMs);
    mFixture->press(RemoteKey::Ok);
    QTRY_VERIFY(visibleIn<MsgDialog>(mFixture->window()));
}

void tst_FaultMatrix::confirmYes()
{
    QTRY_VERIFY(qobject_cast<yesOrNoDialog *>(mFixture->focused())
                || visibleIn<yesOrNoDialog>(mFixture->window()));
    // A deletion offers No first; Left is Yes on every question.
    mFixture->press(Qt::Key_Left);
    mFixture->press(RemoteKey::Ok);
}

QString tst_FaultMatrix::focusedPhotoUrl() const
{
    return recordOf(mFixture->shownItems().value(0)).photoUrl;
}

// Down through the home pages to the first tweet that suits, then OK.
void tst_FaultMatrix::openDetailWhere(const std::function<bool(const Tweet_Data_S &)> &suits)
{
    const auto found = [this, &suits] { return mFixture->focusedItem() && suits(recordOf(mFixture->focusedItem())); };
    if (!mFixture->focusedItem())
        mFixture->press(Qt::Key_Down);
    for (int i = 0; i < 40 && !found(); ++i) {
        mFixture->press(Qt::Key_Down);
        QTRY_VERIFY_WITH_TIMEOUT(settled(), WaitMs);
    }
    QVERIFY2(found(), "no tweet on the first pages suits the row");
    mTarget = recordOf(mFixture->focusedItem());
    mFixture->press(RemoteKey::Ok);
    QTRY_VERIFY(qobject_cast<MessageDetail *>(mFixture->focused()));
}

// The tweet as the service shows it in the demo user's home timeline; empty
// when it is not there (deleted).
QJsonObject tst_FaultMatrix::serviceTweet(const QString &id) const
{
    return findTweet(mFixture->serviceTimeline(200), id);
}

// The friends screen's first followed user, his profile opened by OK.
void tst_FaultMatrix::openFollowedUser()
{
    openFriendsTab(FriendsFrame::FollowingTab);
    auto *item = qobject_cast<FollowItem *>(mFixture->focused());
    QVERIFY(item);
    mTarget.userId = item->itemData().value<Follow_Data_S>().userId;
    mFixture->press(RemoteKey::Ok);
}

// The screen name of the person in the newest conversation.
QString tst_FaultMatrix::firstInterlocutor() const
{
    const QString userId = mFixture->messages()->interlocutorIds().value(0);
    return mFixture->serviceGet(UserPath, {{"user_id", userId}}).object().value("screen_name").toString();
}

// Retweet, favourite, unfavourite and delete, from a home tweet's detail. The
// target is one the service has not acted on yet, so that a late answer that
// acted meanwhile leads the retry to another tweet.
tst_FaultMatrix::Request tst_FaultMatrix::tweetAction(const QString &name)
{
    MainScreenFixture *f = mFixture.get();
    const auto own = [](const Tweet_Data_S &tweet) { return tweet.screenName == QLatin1String("demo"); };
    const auto flag = [this](const QString &key) { return serviceTweet(mTarget.tweetId).value(key).toBool(); };
    const auto noticeOnce = [this] { return mNotices->shown == 1 && settled(); };
    const auto doneOnce = [this] { return settled() && mNotices->shown == 0; };

    if (name == "retweet") {
        return {QStringLiteral("/1.1/statuses/retweet/"),
                [this, own] {
                    openDetailWhere([this, own](const Tweet_Data_S &tweet) {
                        return !own(tweet) && !tweet.isRetweeted && !tweet.isProtected
                               && !serviceTweet(tweet.tweetId).value("retweeted").toBool();
                    });
                },
                [f] {
                    f->press(RemoteKey::Green);
                    QTRY_VERIFY(visibleIn<reTweetWidget>(f->window()));
                    f->press(Qt::Key_Left);
                    f->press(RemoteKey::Ok);
                },
                noticeOnce,
                [this, flag] {
                    QTRY_VERIFY_WITH_TIMEOUT(settled(), WaitMs);
                    QVERIFY(cachedHomeTweet(mTarget.tweetId) && !cachedHomeTweet(mTarget.tweetId)->isRetweeted());
                    if (!serviceMayHaveActed())
                        QVERIFY(!flag("retweeted"));
                },
                nullptr,
                [this, doneOnce, flag] {
                    const Tweet *cached = cachedHomeTweet(mTarget.tweetId);
                    return doneOnce() && cached && cached->isRetweeted() && flag("retweeted");
                }};
    }
    if (name == "favourite" || name == "unfavourite") {
        const bool favourite = name == "favourite";
        return {favourite ? QStringLiteral("/1.1/favorites/create") : QStringLiteral("/1.1/favorites/destroy"),
                [this, f, favourite, flag] {
                    // Only a tweet favourited here is unfavourited: favourites
                    // of the demo world lie beyond the first page.
                    openDetailWhere([this](const Tweet_Data_S &tweet) {
                        return !tweet.isFavorited && !serviceTweet(tweet.tweetId).value("favorited").toBool();
                    });
                    if (!favourite) {
                        f->press(RemoteKey::Red);
                        QTRY_VERIFY_WITH_TIMEOUT(settled() && flag("favorited") && mNotices->shown == 0, WaitMs);
                    }
                },
                [f] { f->press(RemoteKey::Red); },
                noticeOnce,
                [this, favourite, flag] {
                    QTRY_VERIFY_WITH_TIMEOUT(settled(), WaitMs);
                    QVERIFY(qobject_cast<MessageDetail *>(mFixture->focused()));
                    QVERIFY(cachedHomeTweet(mTarget.tweetId));
                    QCOMPARE(cachedHomeTweet(mTarget.tweetId)->isFavorited(), !favourite);
                    if (!serviceMayHaveActed())
                        QCOMPARE(flag("favorited"), !favourite);
                },
                nullptr,
                [this, favourite, doneOnce, flag] {
                    const Tweet *cached = cachedHomeTweet(mTarget.tweetId);
                    return doneOnce() && cached && cached->isFavorited() == favourite && flag("favorited") == favourite;
                }};
    }
    if (name == "delete") {
        return {QStringLiteral("/1.1/statuses/destroy/"),
                [this, own] {
                    openDetailWhere([this, own](const Tweet_Data_S &tweet) {
                        return own(tweet) && !serviceTweet(tweet.tweetId).isEmpty();
                    });
                },
                [this, f] {
                    f->press(RemoteKey::Blue);
                    confirmYes();
                },
                noticeOnce,
                [this] {
                    QTRY_VERIFY_WITH_TIMEOUT(settled(), WaitMs);
                    QVERIFY(cachedHomeIds().contains(mTarget.tweetId));
                    if (!serviceMayHaveActed())
                        QVERIFY(!serviceTweet(mTarget.tweetId).isEmpty());
                },
                nullptr,
                [this, doneOnce] {
                    return doneOnce() && !cachedHomeIds().contains(mTarget.tweetId)
                           && serviceTweet(mTarget.tweetId).isEmpty();
                },
                // The demo world's own tweets lie beyond the first page; two
                // new ones, as a late answer may delete the first.
                [this] {
                    for (const char *text : {"Out for a walk", "Back home"})
                        QVERIFY(!mFixture->service().service().postHomeTweet("demo", text).isEmpty());
                }};
    }
    return {};
}

// Another user's tweets and following list, the followers list, and the
// friendship test of the message dialog.
tst_FaultMatrix::Request tst_FaultMatrix::otherUser(const QString &name)
{
    MainScreenFixture *f = mFixture.get();
    const auto listFailed = [this](QWidget *screen) {
        return settled() && screen && screen->isVisible() && blankText(screen) == QLatin1String("Get data failed");
    };
    const auto profileShown = [this, f](int tab) {
        return settled() && f->profile()->isVisible() && f->profile()->shownUserId() == mTarget.userId
               && f->profile()->currentTab() == tab
               && (tab == ProfileFrame::TweetsTab ? !shownItems<TweetItem>(f->profile()).isEmpty()
                                                  : !shownItems<FollowItem>(f->profile()).isEmpty());
    };

    if (name == "user-tweets") {
        return {UserTweetsPath, [] {}, [this] { openFollowedUser(); },
                [this, f, listFailed] {
                    return listFailed(f->profile()) && f->profile()->shownUserId() == mTarget.userId;
                },
                nullptr, nullptr, [profileShown] { return profileShown(ProfileFrame::TweetsTab); }};
    }
    if (name == "user-following") {
        // His list, asked for on the profile's Following entry.
        return {FollowingPath,
                [this, f, profileShown] {
                    openFollowedUser();
                    QTRY_VERIFY_WITH_TIMEOUT(profileShown(ProfileFrame::TweetsTab), WaitMs);
                    f->press(Qt::Key_Left);
                    f->press(Qt::Key_Down);
                },
                [f] { f->press(RemoteKey::Ok); },
                [this, f, listFailed] {
                    return listFailed(f->profile()) && f->profile()->currentTab() == ProfileFrame::FollowingTab;
                },
                nullptr, nullptr, [profileShown] { return profileShown(ProfileFrame::FollowingTab); }};
    }
    if (name == "followers-ids") {
        // The friends screen opens on the tab it was left on.
        const auto open = [f] { f->openEntry(NavigateWidget::Friends); };
        return {FollowersPath, [] {},
                [this, f, open] {
                    open();
                    QTRY_VERIFY_WITH_TIMEOUT(settled() && !shownItems<FollowItem>(f->friends()).isEmpty(), WaitMs);
                    f->press(Qt::Key_Left);
                    f->press(Qt::Key_Down);
                    f->press(RemoteKey::Ok);
                },
                [f, listFailed] {
                    return listFailed(f->friends()) && f->friends()->currentTab() == FriendsFrame::FollowersTab;
                },
                nullptr, open,
                [this, f] {
                    return settled() && f->friends()->currentTab() == FriendsFrame::FollowersTab
                           && !shownItems<FollowItem>(f->friends()).isEmpty();
                }};
    }
    if (name == "friendship-test") {
        // The newest conversation's person no longer follows: blue opens the
        // dialog for him and the dialog tests him. An unanswered test is
        // silent, as the service still refuses the message.
        return {QStringLiteral("/1.1/friendships/exists"),
                [this, f] {
                    QTRY_VERIFY_WITH_TIMEOUT(settled() && f->home()->isVisible(), WaitMs);
                    f->openEntry(NavigateWidget::Message);
                    QTRY_VERIFY_WITH_TIMEOUT(settled() && f->messages() && f->messages()->isVisible()
                                                 && !f->messages()->interlocutorIds().isEmpty(),
                                             WaitMs);
                    mTarget.screenName = firstInterlocutor();
                    QVERIFY(!mTarget.screenName.isEmpty());
                    f->service().service().stopFollowing(mTarget.screenName, "demo");
                },
                [this, f] {
                    f->press(RemoteKey::Blue);
                    QTRY_VERIFY(visibleIn<MsgDialog>(f->window()));
                    mFired.start();
                },
                // Past the first-response time-out the test has ended either way.
                [this, f] {
                    return asked(QStringLiteral("/1.1/friendships/exists")) && mFired.elapsed() > TimeoutMs + 500
                           && visibleIn<MsgDialog>(f->window()) && MsgDialog::tipText() == QLatin1String(DefaultTip);
                },
                nullptr, nullptr,
                [this] {
                    return readable(MsgDialog::tipText())
                           == QStringLiteral("Cannot send message to %1 who doesn't follow you!").arg(mTarget.screenName);
                }};
    }
    return {};
}

tst_FaultMatrix::Request tst_FaultMatrix::request(const QString &name)
{
    MainScreenFixture *f = mFixture.get();
    LocalService &service = f->service().service();
    const auto homeShown = [f] { return f->home()->isVisible() && !f->shownItems().isEmpty(); };
    const auto noticeOnce = [this] { return mNotices->shown == 1 && settled(); };
    const auto homeUnchanged = [this] { QCOMPARE(cachedHomeIds(), mBefore); };
    const auto profileOf = [this, f](const QString &userId) {
        return settled() && f->profile()->isVisible() && f->profile()->shownUserId() == userId;
    };
    const auto listFailed = [this, f](QWidget *screen) {
        return settled() && screen && screen->isVisible() && blankText(screen) == QLatin1String("Get data failed");
    };

    if (name == "home-first-page") {
        return {HomePath, [] {}, [this] { signInAgain(); },
                [f] { return f->home() && f->home()->isVisible() && labelShown(f->home(), "Get data failed"); },
                [] { QVERIFY(cachedHomeIds().isEmpty()); },
                [f] {
                    f->press(Qt::Key_Down);
                    f->press(RemoteKey::Ok);
                },
                homeShown};
    }
    if (name == "home-older-page") {
        return {HomePath, [this, f] {
                    focusMoreTweets(f->home());
                    mBefore = cachedHomeIds();
                },
                [f] { f->press(RemoteKey::Ok); },
                [this, f, &service] {
                    return settled() && !service.requestLog().isEmpty() && f->home()->isAncestorOf(f->focused());
                },
                homeUnchanged, nullptr,
                [this] { return settled() && cachedHomeIds().size() > mBefore.size(); }};
    }
    if (name == "home-poll") {
        return {HomePath, [this, f, &service] {
                    pollOften(f->home());
                    const QString author = f->serviceTimeline(1).at(0).toObject().value("user").toObject()
                                               .value("screen_name").toString();
                    mTarget.tweetId = service.postHomeTweet(author, QStringLiteral("Fresh from the oven %1").arg(++mPosts));
                    QVERIFY(!mTarget.tweetId.isEmpty());
                    mBefore = cachedHomeIds();
                },
                [] {}, [this, f] {
                    return f->serviceRequests(HomePath) >= 2 && !labelShown(f->home(), "new Tweets");
                },
                homeUnchanged, [] {}, [this, f] {
                    // Announced, or already merged by a reload on the way home.
                    return labelShown(f->home(), "new Tweets") || cachedHomeIds().contains(mTarget.tweetId);
                }};
    }
    if (name == "search-first-page" || name == "search-older-page" || name == "search-poll") {
        Request search{SearchPath, [this] { searchResults("the"); }, [] {}, nullptr, nullptr, nullptr,
                       [this, f] { return settled() && !f->shownResults().isEmpty(); }};
        if (name == "search-first-page") {
            search.reach = [] {};
            search.fire = [this] { searchResults("the"); };
            search.failureShown = [this, f] {
                return settled() && labelShown(f->searchResults(), "Server Reply: Invalid query");
            };
            search.consistent = [] {
                QList<Tweet *> tweets;
                QVERIFY(TweetsManager::getSearchedTweets("the", tweets, 0) != 0 || tweets.isEmpty());
            };
        } else if (name == "search-older-page") {
            search.reach = [this, f] {
                searchResults("the");
                QTRY_VERIFY_WITH_TIMEOUT(settled() && !f->shownResults().isEmpty(), WaitMs);
                focusMoreTweets(f->searchResults());
            };
            search.fire = [f] { f->press(RemoteKey::Ok); };
            search.failureShown = [this, f, &service] {
                return settled() && !service.requestLog().isEmpty()
                       && f->searchResults()->isAncestorOf(f->focused());
            };
        } else {
            search.reach = [this, f, &service] {
                searchResults("the");
                QTRY_VERIFY_WITH_TIMEOUT(settled() && !f->shownResults().isEmpty(), WaitMs);
                pollOften(f->searchResults());
                QVERIFY(!service.postHomeTweet("dmitri", QStringLiteral("the newest of them all %1").arg(++mPosts)).isEmpty());
            };
            search.failureShown = [f] {
                return f->serviceRequests(SearchPath) >= 2 && !labelShown(f->searchResults(), "new Tweets");
            };
            search.retry = [] {};
            search.dataShown = [f] { return labelShown(f->searchResults(), "new Tweets"); };
        }
        return search;
    }
    if (name == "own-profile") {
        // Read at sign-in already: asked for again only when that failed.
        const auto open = [f] { f->openEntry(NavigateWidget::Profile); };
        return {UserPath, [] {}, [this, open] {
                    signInAgain();
                    open();
                },
                [this, f] { return settled() && f->profile()->isVisible() && f->profile()->isAncestorOf(f->focused()); },
                nullptr, open,
                [f, profileOf] { return profileOf(DemoId) && !shownItems<TweetItem>(f->profile()).isEmpty(); }};
    }
    if (name == "own-tweets") {
        const auto open = [f] { f->openEntry(NavigateWidget::Profile); };
        return {UserTweetsPath, [] {}, open, [f, listFailed] { return listFailed(f->profile()); }, nullptr, open,
                [f, profileOf] { return profileOf(DemoId) && !shownItems<TweetItem>(f->profile()).isEmpty(); }};
    }
    if (name == "following-ids" || name == "users-of-ids") {
        // The friends screen opens on the following list: its ids, then the
        // users of the first page.
        const auto open = [f] { f->openEntry(NavigateWidget::Friends); };
        return {name == "following-ids" ? FollowingPath : UserPath, [] {}, open,
                [f, listFailed] { return listFailed(f->friends()); }, nullptr, open,
                [this, f] { return settled() && !shownItems<FollowItem>(f->friends()).isEmpty(); }};
    }
    if (name == "received-messages" || name == "sent-messages") {
        const auto open = [f] { f->openEntry(NavigateWidget::Message); };
        return {name == "received-messages" ? ReceivedPath : SentPath, [] {}, open,
                [this, f, listFailed] { return listFailed(f->messages()); }, nullptr, open,
                [this, f] { return settled() && !f->messages()->interlocutorIds().isEmpty(); }};
    }
    if (name == "send-message") {
        const auto send = [this, f] {
            openMessageDialog();
            f->press(Qt::Key_Down);
            f->press(RemoteKey::Ok);
            QTRY_VERIFY(visibleIn<QKeyBoardInput>(f->window()));
            f->typeAndSend(QStringLiteral("Still there %1").arg(++mPosts));
            QTRY_COMPARE(f->focusedText(), QStringLiteral("Send"));
            mBefore = QStringList{QString::number(f->serviceArray(SentPath, {{"count", 200}}).size())};
            f->press(RemoteKey::Ok);
        };
        return {QStringLiteral("/1.1/direct_messages/new.json"), [] {}, send,
                [f] {
                    return MsgDialog::tipText() == QLatin1String("Failed to send message, please try again later.")
                           && visibleIn<MsgDialog>(f->window());
                },
                nullptr, send,
                [this, f] { return settled() && !visibleIn<MsgDialog>(f->window()); }};
    }
    if (name == "post" || name == "reply") {
        const auto keys = [this, f, name] {
            mBefore = cachedHomeIds();
            if (name == "reply")
                openDetail(1);
            f->press(RemoteKey::Blue);
            QTRY_VERIFY(visibleIn<QKeyBoardInput>(f->window()));
            // A text of its own each time: the service refuses a repeated status.
            f->typeAndSend(QStringLiteral("%1 %2").arg(name == "reply" ? "Agreed" : "Not today").arg(++mPosts));
        };
        // No phantom tweet: the cached timeline is as it was.
        return {QStringLiteral("/1.1/statuses/update.json"), [] {}, keys, noticeOnce,
                [this, f] {
                    QTRY_VERIFY_WITH_TIMEOUT(settled() && f->focusedItem(), WaitMs);
                    QCOMPARE(cachedHomeIds(), mBefore);
                },
                nullptr,
                [this, f] {
                    return settled() && mNotices->shown == 0 && f->focusedItem()
                           && !mBefore.contains(cachedHomeIds().value(0));
                }};
    }
    if (name == "follow" || name == "unfollow") {
        const int tab = name == "follow" ? int(FriendsFrame::FollowersTab) : int(FriendsFrame::FollowingTab);
        const auto keys = [this, f, tab, name] {
            openFriendsTab(tab);
            for (int i = 0; i < 20 && focusedFollowing(f->focused()) != (name == "unfollow"); ++i)
                f->press(Qt::Key_Down);
            mTarget.userId = qobject_cast<FollowItem *>(f->focused())->itemData().value<Follow_Data_S>().userId;
            mBefore = f->serviceIds(FollowingPath, DemoId);
            f->press(RemoteKey::Blue);
            confirmYes();
        };
        return {name == "follow" ? QStringLiteral("/1.1/friendships/create.json")
                                 : QStringLiteral("/1.1/friendships/destroy.json"),
                [] {}, keys, noticeOnce,
                [this, f, name] {
                    QTRY_VERIFY_WITH_TIMEOUT(settled(), WaitMs);
                    const QStringList following = f->serviceIds(FollowingPath, DemoId);
                    if (!serviceMayHaveActed())
                        QCOMPARE(shownFollowing(f->friends(), mTarget.userId), following.contains(mTarget.userId));
                },
                nullptr,
                [this, f, name] {
                    return settled() && mNotices->shown == 0
                           && f->serviceIds(FollowingPath, DemoId).contains(mTarget.userId) == (name == "follow");
                }};
    }
    if (name == "pictures") {
        return {QStringLiteral("/img/"), [] {}, [this] { signInAgain(); },
                // A picture cut short still decodes, its lower part blank.
                [this, f] {
                    return settled() && !f->shownItems().isEmpty()
                           && (mFault.kind == ServiceFault::Kind::TruncatedJson
                               || failedPictureShown(f->shownItems().value(0)));
                },
                nullptr, [this] { signInAgain(); },
                [this] { return PhotoManager::getPhoto(focusedPhotoUrl()) != nullptr; }};
    }
    if (name == "user-check") {
        return {UserPath, [] {}, [this] { signInAgain(false); },
                [this, f] {
                    // A 401 says the account's token was revoked: back to the account screen.
                    if (mFault.status == 401)
                        return !f->mainUI() || !f->mainUI()->isVisible();
                    return settled() && f->home()->isVisible() && !f->shownItems().isEmpty();
                },
                [] {}, [this] { signInAgain(); },
                [] { return AccountManagerHelper::getUserName() == QLatin1String("demo"); }};
    }
    if (name == "retweet" || name == "favourite" || name == "unfavourite" || name == "delete")
        return tweetAction(name);
    return otherUser(name);
}

void tst_FaultMatrix::faultToldAndLifted_data()
{
    QTest::addColumn<QString>("request");
    QTest::addColumn<int>("fault");
    // The requests the screens make; the sign-in steps are in
    // tests/account/tst_oauthflow.cpp, on the account screen's own fixture.
    // own-profile/401 cannot happen apart: the sign-in's user check asks
    // for the same profile first and a 401 there refuses the account.
    // Another user's profile is read from the cache his list entry filled
    // (users-of-ids): opening it asks only for his tweets (user-tweets).
    const char *requests[] = {
        "home-first-page", "home-older-page", "home-poll", "search-first-page", "search-older-page",
        "search-poll", "own-profile", "own-tweets", "following-ids", "users-of-ids", "received-messages",
        "sent-messages", "send-message", "post", "reply", "follow", "unfollow", "pictures",
        "user-check", "user-tweets", "user-following", "followers-ids", "friendship-test", "retweet",
        "favourite", "unfavourite", "delete",
    };
    for (const char *request : requests) {
        for (int fault = 0; fault < int(std::size(Faults)); ++fault)
            QTest::addRow("%s/%s", request, Faults[fault].name) << QString(request) << fault;
    }
}

void tst_FaultMatrix::faultToldAndLifted()
{
    QFETCH(QString, request);
    QFETCH(int, fault);
    mFault = Faults[fault];
    if (request == "own-profile" && mFault.status == 401)
        QSKIP("the sign-in's own user check meets the 401 first: the user-check/401 row");
    const Request row = this->request(request);
    QVERIFY(row.fire);
    LocalService &service = mFixture->service().service();

    mFaultPath = row.path;
    mFaultSet = false;
    mPrepare = row.prepare;
    signInAgain();
    QVERIFY(!mFixture->shownItems().isEmpty());
    mNotices = std::make_unique<ResultFormCounter>();
    row.reach();
    if (QTest::currentTestFailed())
        return;
    service.clearLog();
    service.setFault(serviceFault(row.path, mFault));
    mFaultSet = true;
    row.fire();
    if (QTest::currentTestFailed())
        return;
    QTRY_VERIFY_WITH_TIMEOUT(row.failureShown(), WaitMs);
    if (row.consistent)
        row.consistent();
    if (QTest::currentTestFailed())
        return;
    QVERIFY(mFixture->focused());

    service.clearFaults();
    mFaultSet = false;
    mNotices->shown = 0;
    if (mFixture->mainUI() && mFixture->mainUI()->isVisible()) {
        returnHome();
        service.clearLog();
        if (request != "home-first-page")
            row.reach();
    } else {
        service.clearLog();
    }
    if (QTest::currentTestFailed())
        return;
    row.retry ? row.retry() : row.fire();
    if (QTest::currentTestFailed())
        return;
    QTRY_VERIFY_WITH_TIMEOUT(row.dataShown(), WaitMs);
    QVERIFY(answered(row.path));
}

QTEST_MAIN(tst_FaultMatrix)
#include "tst_faultmatrix.moc"
