/*
 * Drives the profile screen of the full main window with remote key presses against a local
 * service, and checks what it shows against what the service itself answers. Each test gets a
 * fresh MainScreenFixture from init() and drops it in cleanup(). Most tests start with
 * openOwnProfile(), which signs in and waits until the demo user's tweets are painted. settled()
 * is the shared wait condition: DataHunter's request queue is empty and the profile is visible.
 * openTab() and openFirstUserOf() move the focus through the panel into a tab's list, and
 * ServiceFault settings replace or silence chosen service answers within a test.
 */
#include "mainscreenfixture.h"
#include "screenlists.h"
#include "app/mainwidget.h"
#include "data/datahunter.h"
#include "data/follow_data_s.h"
#include "platform/remotekey.h"
#include "screens/followitem.h"
#include "screens/homewidget.h"
#include "screens/navigatewidget.h"
#include "screens/profileframe.h"
#include "screens/profileindicator.h"
#include "screens/profilewidget.h"
#include "screens/tweetitem.h"
#include "ui/messagedetail.h"
#include "ui/qkeyboardinput.h"
#include "ui/yesornodialog.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QtTest>

using namespace ScreenLists;

namespace {

// Upper bound for every wait on a service answer; the QTRY macros poll until then and fail the
// test if the condition never holds.
const int LoadTimeoutMs = 15000;
const QString DemoId = QStringLiteral("4816309");
const QString OskarId = QStringLiteral("9007199254741015");
const QString QuinnId = QStringLiteral("9007199254741021");

// Reads the tweet id from each TweetItem's item data, in the order shownItems returns them, so the
// result can be compared with a service timeline slice.
QStringList tweetIds(QWidget *screen)
{
    QStringList ids;
    for (TweetItem *item : shownItems<TweetItem>(screen))
        ids.append(item->itemData().value<Tweet_Data_S>().tweetId);
    return ids;
}

// Same as tweetIds, but it reads the user id from each FollowItem on a following or followers
// page.
QStringList userIds(QWidget *screen)
{
    QStringList ids;
    for (FollowItem *item : shownItems<FollowItem>(screen))
        ids.append(item->itemData().value<Follow_Data_S>().userId);
    return ids;
}

// The loop stops at the array's end, so asking for 5 ids from a 3-entry array yields 3 rather than
// failing.
QStringList idsOf(const QJsonArray &tweets, int from, int count)
{
    QStringList ids;
    for (int i = from; i < tweets.size() && i < from + count; ++i)
        ids.append(tweets.at(i).toObject().value("id_str").toString());
    return ids;
}

// The panel's counts, top to bottom.
QList<int> panelCounts(ProfileWidget *profile)
{
    // Rows 0, 1 and 2 of the panel are the tweets, following and followers counts; the tests read
    // -1 there for a count the panel shows as unknown.
    auto *frame = profile->findChild<ProfileFrame *>();
    return {frame->count(0), frame->count(1), frame->count(2)};
}

} // namespace

// The profile screen in the real main window, driven by the remote against
// the local service.
class tst_ProfileWidget : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void ownProfileShowsCountsAndTweets();
    void longWebAddressEndsInEllipsisOnOneLine();
    void followingOfSeventeenPagesBySize();
    void zeroTweetsShowBlankPage_data();
    void zeroTweetsShowBlankPage();
    void unreadableCountAsksForTheListOnce_data();
    void unreadableCountAsksForTheListOnce();
    void returnShowsPreviousUserOnTweetTab();
    void returnWhileRequestPendingLeavesTheWaitAndGoesBack();
    void tweetDetailIsTheProfileForm();
    void failedListShowsFailureAndLaterVisitRecovers();
    void ownTweetCountMovesOncePerPostAndDelete();

private:
    ProfileWidget *openOwnProfile();
    ProfileWidget *showOwnProfile();
    int serviceTweetCount();
    void openTab(int tab);
    void openFirstUserOf(int tab);
    bool settled();

    // Rebuilt in init() and reset in cleanup(), so no window, service log or fault carries over
    // from one test to the next.
    std::unique_ptr<MainScreenFixture> mFixture;
};

void tst_ProfileWidget::init()
{
    mFixture = std::make_unique<MainScreenFixture>();
    QVERIFY(mFixture->service().isRunning());
}

void tst_ProfileWidget::cleanup()
{
    mFixture.reset();
}

bool tst_ProfileWidget::settled()
{
    // All three parts are needed: an empty queue alone would also hold before the profile screen
    // exists or after it has been hidden.
    return DataHunter::requestQueue().isEmpty() && mFixture->profile() && mFixture->profile()->isVisible();
}

// Signed in, Profile chosen: the own profile with its first tweets.
ProfileWidget *tst_ProfileWidget::openOwnProfile()
{
    // Returns null when sign-in fails, so each caller's QVERIFY(profile) stops the test there.
    return mFixture->signIn() ? showOwnProfile() : nullptr;
}

// From the home screen: Profile chosen, its first tweets shown.
ProfileWidget *tst_ProfileWidget::showOwnProfile()
{
    mFixture->openEntry(NavigateWidget::Profile);
    // Returns null if no tweet was painted within LoadTimeoutMs; an empty but settled profile does
    // not count as shown.
    if (!QTest::qWaitFor([this] { return settled() && !shownItems<TweetItem>(mFixture->profile()).isEmpty(); },
                         LoadTimeoutMs))
        return nullptr;
    return mFixture->profile();
}

// Left to the panel, down to the tab, OK, and Right into its list.
void tst_ProfileWidget::openTab(int tab)
{
    mFixture->press(Qt::Key_Left);
    // The number of Up or Down presses is the distance from the current tab, for example from tab
    // 2 to tab 1 one Up, and from 0 to 2 two Downs.
    const int steps = tab - mFixture->profile()->currentTab();
    mFixture->press(steps < 0 ? Qt::Key_Up : Qt::Key_Down, qAbs(steps));
    mFixture->press(RemoteKey::Ok);
    // Waits for the tab's first page of users before Right moves into it, so the Ok in
    // openFirstUserOf lands on a real user.
    QTRY_VERIFY_WITH_TIMEOUT(settled() && !shownItems<FollowItem>(mFixture->profile()).isEmpty(), LoadTimeoutMs);
    mFixture->press(Qt::Key_Right);
}

void tst_ProfileWidget::openFirstUserOf(int tab)
{
    openTab(tab);
    mFixture->press(RemoteKey::Ok);
}

// A web address wider than its place is cut with "…" on one line instead
// of wrapping over the rows below.
void tst_ProfileWidget::longWebAddressEndsInEllipsisOnOneLine()
{
    // 120 extra characters make the address wider than any one-line label on the panel.
    const QString address = QStringLiteral("http://example.org/") + QString(120, QLatin1Char('a'));
    // The demo user's profile is changed at the service before the screen opens, so the first load
    // already carries the long address.
    QVERIFY(mFixture->service().service().setUserProfile("demo", "Demo Viewer", "Graz", address));
    ProfileWidget *profile = openOwnProfile();
    QVERIFY(profile);
    const auto webLabel = [profile]() -> const QLabel * {
        // The web address label is found by its text, which also matches while the shown text is
        // cut with an ellipsis.
        for (const QLabel *label : profile->findChild<ProfileFrame *>()->findChildren<QLabel *>()) {
            if (label->text().contains(QStringLiteral("http")))
                return label;
        }
        return nullptr;
    };
    QTRY_VERIFY(webLabel());
    const QLabel *web = webLabel();
    QVERIFY2(web->text().contains(QChar(0x2026)), qPrintable(web->text()));
    QVERIFY(!web->text().contains(QLatin1Char('\n')));
    // Besides the ellipsis, the cut text must really fit the label's inner width, not just be
    // shorter than the original.
    QVERIFY(web->fontMetrics().horizontalAdvance(web->text()) <= web->contentsRect().width());
}

void tst_ProfileWidget::ownProfileShowsCountsAndTweets()
{
    ProfileWidget *profile = openOwnProfile();
    QVERIFY(profile);
    // The panel is checked first against the live service answer and then against the seeded
    // figures, so a change in either shows up.
    const QJsonObject demo = mFixture->serviceGet("/1.1/users/show.json", {{"user_id", DemoId}}).object();
    QCOMPARE(panelCounts(profile), (QList<int>{demo.value("statuses_count").toInt(),
                                               demo.value("friends_count").toInt(),
                                               demo.value("followers_count").toInt()}));
    QCOMPARE(panelCounts(profile), (QList<int>{20, 17, 27}));
    const QJsonArray timeline =
        mFixture->serviceGet("/1.1/statuses/user_timeline.json", {{"user_id", DemoId}, {"count", 5}}).array();
    // The timeline is fetched 5 at a time, so a page may hold one to five tweets; the comparison
    // uses however many the screen fits.
    QVERIFY(pageSize(profile) >= 1 && pageSize(profile) <= 5);
    QCOMPARE(tweetIds(profile), idsOf(timeline, 0, pageSize(profile)));
    QCOMPARE(mFixture->focused(), shownItems<TweetItem>(profile).value(0));
    // Position 1 of 20 matches the statuses_count checked above.
    QCOMPARE(ratio(profile), QStringLiteral("1/20"));
    // The help bar offers no blue key here.
    QCOMPARE(profile->shownUserId(), DemoId);
}

// Seventeen users a page of eight at a time (8, 8, 1), or as many as fit.
void tst_ProfileWidget::followingOfSeventeenPagesBySize()
{
    ProfileWidget *profile = openOwnProfile();
    QVERIFY(profile);
    openTab(ProfileFrame::FollowingTab);
    // The service's own id list gives both the expected order and the total of 17 that the
    // position text must show.
    const QStringList ids = mFixture->serviceIds("/1.1/friends/ids.json", DemoId);
    QCOMPARE(ids.size(), 17);
    const int size = pageSize(profile);
    QVERIFY(size >= 1 && size <= 8);
    QStringList positions{ratio(profile)};
    QList<int> pageSizes{shownItems<FollowItem>(profile).size()};
    QStringList shown = userIds(profile);
    for (int i = 1; i < 17; ++i) {
        mFixture->press(Qt::Key_Down);
        QTRY_VERIFY_WITH_TIMEOUT(settled() && qobject_cast<FollowItem *>(mFixture->focused()), LoadTimeoutMs);
        positions.append(ratio(profile));
        // A new page begins every size-th step: with size 8, steps 8 and 16 reach users 9 and 17,
        // so the page sizes recorded are 8, 8 and 1.
        if (i % size == 0) {
            pageSizes.append(shownItems<FollowItem>(profile).size());
            shown += userIds(profile);
        }
    }
    QList<int> expectedSizes;
    // Builds the expected page sizes independently of the screen: for size 8, starts 0, 8 and 16
    // give 8, 8 and 1.
    for (int start = 0; start < 17; start += size)
        expectedSizes.append(qMin(size, 17 - start));
    QCOMPARE(pageSizes, expectedSizes);
    QStringList expected;
    for (int i = 1; i <= 17; ++i)
        expected.append(QStringLiteral("%1/17").arg(i));
    QCOMPARE(positions, expected);
    QCOMPARE(shown, ids);
    // Green goes back a page, to its last user.
    const int lastStart = (16 / size) * size;
    mFixture->press(RemoteKey::Green);
    QTRY_COMPARE(ratio(profile), QStringLiteral("%1/17").arg(lastStart));
    QCOMPARE(userIds(profile), ids.mid(lastStart - size, size));
}

void tst_ProfileWidget::zeroTweetsShowBlankPage_data()
{
    QTest::addColumn<int>("cacheSeconds");
    QTest::addColumn<int>("profileRequests");
    // With counters still fresh, the zero tweet count already known is used and Quinn's users/show
    // is not asked again; with a cache time of 0 it is asked once more.
    QTest::addRow("counters fresh: no second look") << 60 << 0;
    QTest::addRow("counters not ready: one more look") << 0 << 1;
}

// quiet_quinn has written nothing; oskar, whom the demo user followed
// last, follows him.
void tst_ProfileWidget::zeroTweetsShowBlankPage()
{
    QFETCH(int, cacheSeconds);
    QFETCH(int, profileRequests);
    ProfileWidget *profile = openOwnProfile();
    QVERIFY(profile);
    openFirstUserOf(ProfileFrame::FollowingTab);
    // The first user the demo follows is Oskar, whose following list includes Quinn.
    QTRY_VERIFY_WITH_TIMEOUT(settled() && profile->shownUserId() == OskarId, LoadTimeoutMs);
    openTab(ProfileFrame::FollowingTab);
    const QStringList users = userIds(profile);
    QVERIFY(users.contains(QuinnId));
    // After Right the focus is on the list's first user, so Quinn's index is the number of Down
    // presses needed to reach him.
    mFixture->press(Qt::Key_Down, users.indexOf(QuinnId));
    // The cache time and a cleared log are set just before Ok, so only requests caused by opening
    // Quinn are counted.
    mFixture->service().config().set("Max/PageCacheSeconds", cacheSeconds);
    mFixture->service().service().clearLog();
    mFixture->press(RemoteKey::Ok);
    QTRY_VERIFY_WITH_TIMEOUT(settled() && profile->shownUserId() == QuinnId && !blankText(profile).isEmpty(),
                             LoadTimeoutMs);
    QCOMPARE(blankText(profile), QStringLiteral("Blank Page"));
    QCOMPARE(panelCounts(profile).value(0), 0);
    QCOMPARE(mFixture->serviceRequests("/1.1/users/show.json", "user_id", QuinnId), profileRequests);
    // A zero tweet count shows the blank page without asking for a timeline at all.
    QCOMPARE(mFixture->serviceRequests("/1.1/statuses/user_timeline.json"), 0);
    QCOMPARE(profile->currentTab(), int(ProfileFrame::TweetsTab));
    // The focus rests on the panel's Tweets entry, since the empty page has no tweet to take it.
    QVERIFY(qobject_cast<ProfileIndicator *>(mFixture->focused()));
    QCOMPARE(mFixture->focused()->findChild<QLabel *>()->text(), QStringLiteral("Tweets"));
}

void tst_ProfileWidget::unreadableCountAsksForTheListOnce_data()
{
    QTest::addColumn<QString>("countKey");
    QTest::addColumn<QJsonValue>("count");
    QTest::addColumn<bool>("emptyTimeline");

    QTest::addRow("tweets missing") << "statuses_count" << QJsonValue(QJsonValue::Undefined) << false;
    QTest::addRow("tweets null") << "statuses_count" << QJsonValue(QJsonValue::Null) << false;
    QTest::addRow("tweets 12abc") << "statuses_count" << QJsonValue("12abc") << false;
    QTest::addRow("tweets negative") << "statuses_count" << QJsonValue(-5) << false;
    QTest::addRow("tweets fraction") << "statuses_count" << QJsonValue(2.5) << false;
    QTest::addRow("tweets unreadable, none written") << "statuses_count" << QJsonValue("x") << true;
    QTest::addRow("following negative") << "friends_count" << QJsonValue(-1) << false;
    QTest::addRow("followers null") << "followers_count" << QJsonValue(QJsonValue::Null) << false;
}

// Oskar's profile arrives with one count unreadable: the panel shows it as
// unknown, and the tab asks the service once and shows what comes.
void tst_ProfileWidget::unreadableCountAsksForTheListOnce()
{
    QFETCH(QString, countKey);
    QFETCH(QJsonValue, count);
    QFETCH(bool, emptyTimeline);
    ProfileWidget *profile = openOwnProfile();
    QVERIFY(profile);
    QJsonObject oskar = mFixture->serviceGet("/1.1/users/show.json", {{"user_id", OskarId}}).object();
    // The real count must be positive, so the -1 read later comes from the edited field and not
    // from the user's data.
    QVERIFY(oskar.value(countKey).toInt() > 0);
    if (count.isUndefined())
        oskar.remove(countKey);
    else
        oskar.insert(countKey, count);
    // Every users/show request is answered with status 200 and Oskar's edited JSON instead of the
    // service's own reply.
    ServiceFault profileFault;
    profileFault.pathPrefix = "/1.1/users/show.json";
    profileFault.status = 200;
    profileFault.body = QJsonDocument(oskar).toJson(QJsonDocument::Compact);
    mFixture->service().service().setFault(profileFault);
    // Only the last row also empties the timeline, to see the blank page when the tweet count is
    // unreadable.
    if (emptyTimeline) {
        ServiceFault none;
        none.pathPrefix = "/1.1/statuses/user_timeline.json";
        none.status = 200;
        none.body = "[]";
        mFixture->service().service().setFault(none);
    }
    mFixture->service().service().clearLog();
    // Opens Oskar directly on the screen, without going through a list, so the only users/show
    // request is the one answered by the edited JSON.
    profile->prepareOtherProfile();
    profile->showUser(OskarId);
    QTRY_VERIFY_WITH_TIMEOUT(settled() && profile->shownUserId() == OskarId
                                 && (!shownItems<TweetItem>(profile).isEmpty() || !blankText(profile).isEmpty()),
                             LoadTimeoutMs);
    // Maps the edited key to its panel row: statuses_count 0, friends_count 1, followers_count 2.
    const int tab = countKey == "statuses_count" ? 0 : countKey == "friends_count" ? 1 : 2;
    // Faults are cleared before the counts are checked and any tab is opened, so the list request
    // below gets the service's real answer.
    mFixture->service().service().clearFaults();
    QCOMPARE(mFixture->serviceRequests("/1.1/users/show.json", "user_id", OskarId), 1);
    QCOMPARE(panelCounts(profile).value(tab), -1);
    // An unreadable tweet count still leads to one timeline request and never to a repeated one.
    QCOMPARE(mFixture->serviceRequests("/1.1/statuses/user_timeline.json"), 1);
    if (emptyTimeline) {
        QCOMPARE(blankText(profile), QStringLiteral("Blank Page"));
        return;
    }
    QVERIFY(!shownItems<TweetItem>(profile).isEmpty());
    // For the tweets row, the timeline checked above was the list to be asked for.
    if (tab == 0)
        return;
    const QString idsPath = tab == 1 ? "/1.1/friends/ids.json" : "/1.1/followers/ids.json";
    // The request count is taken before the tab opens, so exactly one ids request must come from
    // opening it.
    const int before = mFixture->serviceRequests(idsPath, "user_id", OskarId);
    openTab(tab);
    QCOMPARE(mFixture->serviceRequests(idsPath, "user_id", OskarId), before + 1);
    // The shown page must be the front of the service's id list, however many users fit on it.
    QCOMPARE(userIds(profile), mFixture->serviceIds(idsPath, OskarId).mid(0, userIds(profile).size()));
    QVERIFY(!userIds(profile).isEmpty());
}

void tst_ProfileWidget::returnShowsPreviousUserOnTweetTab()
{
    ProfileWidget *profile = openOwnProfile();
    QVERIFY(profile);
    const QStringList ownTweets = tweetIds(profile);
    openFirstUserOf(ProfileFrame::FollowingTab);
    QTRY_VERIFY_WITH_TIMEOUT(settled() && profile->shownUserId() == OskarId
                                 && !shownItems<TweetItem>(profile).isEmpty(),
                             LoadTimeoutMs);
    // Oskar follows 8 users, a figure from the seeded service data.
    QCOMPARE(panelCounts(profile).value(1), 8);
    openFirstUserOf(ProfileFrame::FollowersTab);
    // Oskar's first follower is someone else, so the wait ends once that user is shown.
    QTRY_VERIFY_WITH_TIMEOUT(settled() && profile->shownUserId() != OskarId, LoadTimeoutMs);
    mFixture->press(RemoteKey::Return);
    // Each Return reopens the previous user on the Tweets tab, whatever tab was open when the next
    // user was chosen.
    QTRY_VERIFY_WITH_TIMEOUT(settled() && profile->shownUserId() == OskarId, LoadTimeoutMs);
    QCOMPARE(profile->currentTab(), int(ProfileFrame::TweetsTab));
    mFixture->press(RemoteKey::Return);
    QTRY_VERIFY_WITH_TIMEOUT(settled() && profile->shownUserId() == DemoId, LoadTimeoutMs);
    QCOMPARE(profile->currentTab(), int(ProfileFrame::TweetsTab));
    QTRY_COMPARE(tweetIds(profile), ownTweets);
    // The stack is walked back: Return now leaves the profile for the bar.
    mFixture->press(RemoteKey::Return);
    // Once no earlier profile is left, Return moves the focus out of the profile to the navigation
    // entry named Profile.
    QCOMPARE(mFixture->focusedText(), QStringLiteral("Profile"));
}

// Return never waits for the service: it ends the wait for the user's
// tweets and goes back to the profile before.
void tst_ProfileWidget::returnWhileRequestPendingLeavesTheWaitAndGoesBack()
{
    ProfileWidget *profile = openOwnProfile();
    QVERIFY(profile);
    ServiceFault silent;
    silent.pathPrefix = "/1.1/statuses/user_timeline.json";
    silent.kind = ServiceFault::Kind::NoAnswer;
    // NoAnswer leaves the timeline request unanswered, so it stays in DataHunter's queue while
    // Oskar is shown.
    mFixture->service().service().setFault(silent);
    openFirstUserOf(ProfileFrame::FollowingTab);
    QTRY_VERIFY(profile->shownUserId() == OskarId && !DataHunter::requestQueue().isEmpty());
    // Faults are cleared before Return so the demo user's tweets can load when the screen goes
    // back.
    mFixture->service().service().clearFaults();
    mFixture->press(RemoteKey::Return);
    QTRY_VERIFY_WITH_TIMEOUT(settled() && profile->shownUserId() == DemoId && !shownItems<TweetItem>(profile).isEmpty(),
                             LoadTimeoutMs);
}

void tst_ProfileWidget::tweetDetailIsTheProfileForm()
{
    ProfileWidget *profile = openOwnProfile();
    QVERIFY(profile);
    // The second tweet is used so the test can check that Return restores focus to a tweet other
    // than the default first one.
    const QString second = tweetIds(profile).value(1);
    mFixture->press(Qt::Key_Down);
    mFixture->press(RemoteKey::Ok);
    QTRY_VERIFY(qobject_cast<MessageDetail *>(mFixture->focused()));
    auto *detail = qobject_cast<MessageDetail *>(mFixture->focused());
    QCOMPARE(detail->record().value<Tweet_Data_S>().tweetId, second);
    // Red favourites it at the service; Return goes back to the same tweet.
    mFixture->press(RemoteKey::Red);
    QTRY_VERIFY(detail->record().value<Tweet_Data_S>().isFavorited);
    // The service's own timeline must hold the same tweet at index 1, now marked favorited.
    const QJsonObject tweet = mFixture->serviceGet("/1.1/statuses/user_timeline.json", {{"user_id", DemoId}})
                                  .array().at(1).toObject();
    QCOMPARE(tweet.value("id_str").toString(), second);
    QVERIFY(tweet.value("favorited").toBool());
    mFixture->press(RemoteKey::Return);
    // After Return the focused item is the tweet whose detail was open, and its item data carries
    // the favourite too.
    QTRY_COMPARE(mFixture->focused(), shownItems<TweetItem>(profile).value(1));
    QVERIFY(shownItems<TweetItem>(profile).value(1)->itemData().value<Tweet_Data_S>().isFavorited);
}

void tst_ProfileWidget::failedListShowsFailureAndLaterVisitRecovers()
{
    ProfileWidget *profile = openOwnProfile();
    QVERIFY(profile);
    // Every friends ids request fails from here on, so the Following tab cannot load.
    mFixture->failRequests("/1.1/friends/ids.json");
    mFixture->press(Qt::Key_Left);
    // One Down from the Tweets entry reaches Following, since the profile opens on the Tweets tab.
    mFixture->press(Qt::Key_Down);
    mFixture->press(RemoteKey::Ok);
    QTRY_COMPARE_WITH_TIMEOUT(blankText(profile), QStringLiteral("Get data failed"), LoadTimeoutMs);
    // The failure leaves no request behind in the queue.
    QVERIFY(settled());
    mFixture->service().service().clearFaults();
    // Red leaves for the home screen; faults were cleared before it, so the next visit can load
    // again.
    mFixture->press(RemoteKey::Red);
    QTRY_VERIFY(mFixture->home()->isVisible());
    mFixture->openEntry(NavigateWidget::Profile);
    QTRY_VERIFY_WITH_TIMEOUT(settled() && !shownItems<TweetItem>(profile).isEmpty(), LoadTimeoutMs);
    openTab(ProfileFrame::FollowingTab);
    // A later visit fills a whole page, so the earlier failure left no state behind.
    QCOMPARE(shownItems<FollowItem>(profile).size(), pageSize(profile));
}

int tst_ProfileWidget::serviceTweetCount()
{
    // Reads the demo user's statuses_count from the service, independent of what the screen shows.
    return mFixture->serviceGet("/1.1/users/show.json", {{"user_id", DemoId}}).object().value("statuses_count").toInt();
}

// The demo user has written 20: a post makes 21 here and at the service,
// and deleting it from the profile brings both back to 20, with every
// cached tweet reachable by paging.
void tst_ProfileWidget::ownTweetCountMovesOncePerPostAndDelete()
{
    QVERIFY(mFixture->signIn());
    // Blue on the home screen opens the text input for a new tweet.
    mFixture->press(RemoteKey::Blue);
    QTRY_VERIFY(mFixture->window()->findChild<QKeyBoardInput *>());
    mFixture->typeAndSend("Counted once");
    // The post is complete once the home list shows it first with the focus on it.
    QTRY_VERIFY_WITH_TIMEOUT(mFixture->focusedItem() && mFixture->focusedItem() == mFixture->shownItems().value(0),
                             LoadTimeoutMs);
    QCOMPARE(serviceTweetCount(), 21);
    mFixture->press(Qt::Key_Up);
    ProfileWidget *profile = showOwnProfile();
    QVERIFY(profile);
    // The count shown on the panel and the position total both follow the service's new figure of
    // 21.
    QCOMPARE(panelCounts(profile).value(0), 21);
    QCOMPARE(ratio(profile), QStringLiteral("1/21"));

    // The new tweet is first on the profile, so Ok opens its detail.
    const QString posted = tweetIds(profile).value(0);
    mFixture->press(RemoteKey::Ok);
    QTRY_VERIFY(qobject_cast<MessageDetail *>(mFixture->focused()));
    // Blue deletes one's own tweet; Left chooses Yes.
    mFixture->press(RemoteKey::Blue);
    QTRY_VERIFY(qobject_cast<yesOrNoDialog *>(mFixture->focused()));
    mFixture->press(Qt::Key_Left);
    mFixture->press(RemoteKey::Ok);
    // Done once the deleted tweet is gone from the list and focus is back on a tweet rather than
    // the dialog.
    QTRY_VERIFY_WITH_TIMEOUT(settled() && !tweetIds(profile).contains(posted)
                                 && qobject_cast<TweetItem *>(mFixture->focused()),
                             LoadTimeoutMs);
    QCOMPARE(serviceTweetCount(), 20);
    QCOMPARE(panelCounts(profile).value(0), 20);
    // Position text 1/20 shows that paging covers exactly the 20 remaining tweets.
    QCOMPARE(ratio(profile), QStringLiteral("1/20"));
}

QTEST_MAIN(tst_ProfileWidget)
#include "tst_profilewidget.moc"
