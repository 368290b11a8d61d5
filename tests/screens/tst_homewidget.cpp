/*
 * Drives the home timeline of the real main window with remote keys against the local service and
 * checks what it shows against what that service holds. Each test gets a new MainScreenFixture
 * from init and loses it in cleanup, signs in or opens an account, then presses keys and compares
 * the shown TweetItem records with serviceTimeline. Failures are staged by setting a ServiceFault
 * on a path prefix before the request that should meet it and clearing it afterwards. Waits that
 * need a service round trip use QTRY with ActionTimeoutMs, because answers and repaints arrive
 * later through the event loop.
 */
#include "mainscreenfixture.h"
#include "screenlists.h"
#include "support/deepstatus.h"
#include "support/resultformcounter.h"
#include "app/mainwidget.h"
#include "core/displaytime.h"
#include "core/systemconfig.h"
#include "data/datahunter.h"
#include "data/loadrunner.h"
#include "data/packagetype.h"
#include "data/photomanager.h"
#include "data/tweetsmanager.h"
#include "platform/remotekey.h"
#include "screens/homewidget.h"
#include "screens/mainuiwidget.h"
#include "screens/tweetitem.h"
#include "ui/messagedetail.h"
#include "ui/operateresultwidget.h"
#include "ui/qkeyboardinput.h"
#include "ui/retweetwidget.h"
#include "ui/yesornodialog.h"

#include <QFontInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QSet>
#include <QtMath>
#include <QtTest>

namespace {

// Path prefix of the home timeline requests, used both to set faults on them and to count them in
// the service log.
const QString HomePath = QStringLiteral("/1.1/statuses/home_timeline.json");
// Upper bound for QTRY waits that need a service answer; QTRY keeps polling until the condition
// holds or this time runs out.
const int ActionTimeoutMs = 15000;

// Collects id_str of the tweets from index from onward, at most count of them, or all the rest
// when count is negative. The loop stops at the array's end, so asking for 10 from index 15 of 20
// tweets gives only 5 ids.
QStringList idsOf(const QJsonArray &tweets, int from = 0, int count = -1)
{
    QStringList ids;
    for (int i = from; i < tweets.size() && (count < 0 || i < from + count); ++i)
        ids.append(tweets.at(i).toObject().value("id_str").toString());
    return ids;
}

// Returns the first visible widget of type T under root, or null. findChildren searches
// recursively, so nested dialogs are found too.
template <typename T>
T *visible(QWidget *root)
{
    for (T *widget : root->findChildren<T *>()) {
        if (widget->isVisible())
            return widget;
    }
    return nullptr;
}

// In a paging row: yellow as often as it takes to the last page, the
// last page, and the last item of the page, whatever the page size.
const int ToLastPage = -1;
// Holds the same value as ToLastPage, but it sits in the page column, where it stands for the
// index of the last page rather than a key to press.
const int LastPage = -1;
// This is -2 and not -1 because focusedIndex -1 already means that the row does not check the
// focus.
const int LastItem = -2;

} // namespace

// The home timeline in the real main window, driven by the remote against
// the local service.
class tst_HomeWidget : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void firstPageShowsNewestTweetsInOrder();
    // QtTest runs each test once per row that its _data slot of the same name adds.
    void screenScalesInsideTitleSafeArea_data();
    void screenScalesInsideTitleSafeArea();
    void tweetTextShownAsWritten_data();
    void tweetTextShownAsWritten();
    void longTextEndsInEllipsis();
    void colourKeysPageThroughTimeline_data();
    void colourKeysPageThroughTimeline();
    void lastPageHidesSurplusItems();
    void downOnLastItemReachesMoreTweets();
    void moreTweetsHiddenOnceTimelineEnds();
    void moreTweetsRepaintsFromLastShown();
    void failedMoreTweetsKeepsPageAndFocus_data();
    void failedMoreTweetsKeepsPageAndFocus();
    void blueKeyPostsNewTweetFirst();
    void returnFromDetailKeepsFocusOnThatTweet();
    void replyFromDetailComesFirst();
    void retweetFromDetailMarksTweet();
    void favouriteThenUnfavouriteFromDetail();
    void deleteOwnTweetFromDetail();
    void failedActionShowsResultAndKeepsList_data();
    void failedActionShowsResultAndKeepsList();
    void newTweetNoticeMergesWithoutDuplicates_data();
    void newTweetNoticeMergesWithoutDuplicates();
    void streamOfNewTweetsKeepsCachesWithinLimits();
    void failedLoadShowsFailurePageAndOkLoadsAgain();
    void emptyTimelineShowsBlankPage();
    void overDeepStatusLeavesTheRestShown();

private:
    // The records a page of the home timeline holds.
    int homePageSize() const { return ScreenLists::pageSize(mFixture->home()); }
    void openDetailOfItem(int index);
    void waitForAction();
    // Yellow to the last page of a timeline of total tweets, Down past its
    // last item.
    void toMoreTweets(int total);

    // Created fresh in init and destroyed in cleanup, so each test builds its own window and
    // service.
    std::unique_ptr<MainScreenFixture> mFixture;
};

void tst_HomeWidget::init()
{
    // If this check fails, QtTest marks the test failed and does not run its body.
    mFixture = std::make_unique<MainScreenFixture>();
    QVERIFY(mFixture->service().isRunning());
}

void tst_HomeWidget::cleanup()
{
    // Destroys this test's fixture before the next init builds another.
    mFixture.reset();
}

// Down from "What's happening?" to item index, then OK.
void tst_HomeWidget::openDetailOfItem(int index)
{
    // The first Down moves from "What's happening?" onto item 0, so index more presses land on
    // item index.
    mFixture->press(Qt::Key_Down);
    mFixture->press(Qt::Key_Down, index);
    QVERIFY(mFixture->focusedItem());
    mFixture->press(RemoteKey::Ok);
    QTRY_VERIFY(qobject_cast<MessageDetail *>(mFixture->focused()));
}

void tst_HomeWidget::toMoreTweets(int total)
{
    // Each Yellow press shows the next page, so (total − 1) / pageSize presses reach the last one:
    // with 20 tweets and 5 a page that is 3 presses, which shows tweets 16 to 20. Starting from
    // "What's happening?", pageSize + 1 Downs walk onto the first item, to the last item, and then
    // onto "More Tweets". Callers then check that the focus ended on "More Tweets".
    mFixture->press(RemoteKey::Yellow, (total - 1) / homePageSize());
    mFixture->press(Qt::Key_Down, homePageSize() + 1);
}

// An action ends with the focus back on the first item of the list.
void tst_HomeWidget::waitForAction()
{
    // value(0) gives null on an empty list, so with no item shown the wait only passes once no
    // item has the focus.
    QTRY_VERIFY_WITH_TIMEOUT(mFixture->focusedItem() == mFixture->shownItems().value(0), ActionTimeoutMs);
}

void tst_HomeWidget::firstPageShowsNewestTweetsInOrder()
{
    QVERIFY(mFixture->signIn());
    // The five newest are enough, since the check below keeps the page size between 1 and 5.
    const QJsonArray expected = mFixture->serviceTimeline(5);
    const QList<TweetItem *> items = mFixture->shownItems();
    QCOMPARE(items.size(), homePageSize());
    QVERIFY(items.size() >= 1 && items.size() <= 5);
    for (int i = 0; i < items.size(); ++i) {
        const QJsonObject tweet = expected.at(i).toObject();
        const Tweet_Data_S shown = recordOf(items.at(i));
        QCOMPARE(shown.tweetId, tweet.value("id_str").toString());
        QCOMPARE(shown.name, tweet.value("user").toObject().value("name").toString());
        QCOMPARE(shown.text, tweet.value("text").toString());
        // The time is compared in the same display form that the item builds from created_at.
        QCOMPARE(shown.createdTime, formatDisplayTime(toDisplayTime(tweet.value("created_at").toString())));
        const QString labels = [&] {
            QStringList texts;
            for (QLabel *label : items.at(i)->findChildren<QLabel *>())
                texts.append(label->text());
            return texts.join('\n');
        }();
        // The name is looked for in its HTML-escaped form, so a name holding & matches &amp; in a
        // label's text.
        QVERIFY2(labels.contains(shown.name.toHtmlEscaped()), qPrintable(labels));
        QVERIFY2(labels.contains(shown.createdTime), qPrintable(labels));
    }
    // Right after sign-in the focus is on the compose line, not on a tweet.
    QCOMPARE(mFixture->focusedText(), QStringLiteral("What's happening?"));
}

void tst_HomeWidget::screenScalesInsideTitleSafeArea_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::addRow("720 lines") << QSize(1280, 720);
    QTest::addRow("1080 lines") << QSize(1920, 1080);
}

// Every text and focusable thing lies inside the 5 % a TV may cut off at
// each edge, and the texts of a tweet keep the smallest legible size of
// their screen: 22 pixels at 720 lines, one and a half times that at 1080.
void tst_HomeWidget::screenScalesInsideTitleSafeArea()
{
    QFETCH(QSize, screen);
    // Drops the fixture that init built before building one at this row's screen size.
    mFixture.reset();
    mFixture = std::make_unique<MainScreenFixture>(screen);
    QVERIFY(mFixture->signIn());
    QWidget *window = mFixture->window();
    // Takes 5 % off each edge, rounded up: 64 and 36 pixels at 1280×720, leaving (64,36) 1152×648;
    // and 96 and 54 pixels at 1920×1080.
    const QRect safe = QRect(QPoint(0, 0), screen)
                           .marginsRemoved(QMargins(qCeil(screen.width() * 0.05), qCeil(screen.height() * 0.05),
                                                    qCeil(screen.width() * 0.05), qCeil(screen.height() * 0.05)));
    for (QWidget *widget : mFixture->mainUI()->findChildren<QWidget *>()) {
        const auto *label = qobject_cast<QLabel *>(widget);
        // A widget counts only if some part of it is actually painted. Widgets that take no focus
        // are skipped unless they are labels with text.
        const bool shown = widget->isVisible() && !widget->visibleRegion().isEmpty();
        if (!shown || (widget->focusPolicy() == Qt::NoFocus && (!label || label->text().isEmpty())))
            continue;
        // visibleRegion is in the widget's own coordinates and excludes the parts clipped by its
        // parents, so it is mapped to the window before the check.
        const QRect seen = widget->visibleRegion().boundingRect();
        const QRect onScreen(widget->mapTo(window, seen.topLeft()), seen.size());
        QVERIFY2(safe.contains(onScreen), qPrintable(QString("%1 at %2,%3 %4x%5").arg(widget->metaObject()->className())
                                                         .arg(onScreen.x()).arg(onScreen.y())
                                                         .arg(onScreen.width()).arg(onScreen.height())));
    }
    // Scales 22 pixels by screen height: 22 at 720 lines, qRound(33.0) = 33 at 1080 lines.
    const int floor = qRound(22 * screen.height() / 720.0);
    // Only the first shown tweet is checked. QFontInfo reports the pixel size of the font that was
    // actually resolved, not the size that was requested.
    for (const QLabel *label : mFixture->shownItems().value(0)->findChildren<QLabel *>()) {
        if (!label->text().isEmpty())
            QVERIFY2(QFontInfo(label->font()).pixelSize() >= floor, qPrintable(label->text()));
    }
}

void tst_HomeWidget::tweetTextShownAsWritten_data()
{
    QTest::addColumn<QString>("text");
    QTest::addRow("accents") << QString::fromUtf8("Crème brûlée für Jürgen, ßüé à la carte");
    QTest::addRow("CJK and Hangul") << QString::fromUtf8("東京の夜景はきれいです 你好世界 안녕하세요");
    QTest::addRow("emoji") << QString::fromUtf8("Movie night 🍿🎬 with friends 😀");
}

void tst_HomeWidget::tweetTextShownAsWritten()
{
    // The tweet is posted before sign-in, so it is the newest and comes first on the first page.
    QFETCH(QString, text);
    const QString author = mFixture->serviceTimeline(1).at(0).toObject().value("user").toObject()
                               .value("screen_name").toString();
    QVERIFY(!mFixture->service().service().postHomeTweet(author, text).isEmpty());
    QVERIFY(mFixture->signIn());
    TweetItem *first = mFixture->shownItems().value(0);
    QCOMPARE(recordOf(first).text, text);
    QCOMPARE(readable(first->shownText()), text);
}

void tst_HomeWidget::longTextEndsInEllipsis()
{
    const QString author = mFixture->serviceTimeline(1).at(0).toObject().value("user").toObject()
                               .value("screen_name").toString();
    // The sentence is repeated six times and cut to 140 characters, which is more than one item
    // can show.
    const QString text = QString::fromUtf8("雨の日は家で映画を見ながらお茶を飲むのが一番好きです。").repeated(6).left(140);
    QVERIFY(!mFixture->service().service().postHomeTweet(author, text).isEmpty());
    QVERIFY(mFixture->signIn());
    TweetItem *first = mFixture->shownItems().value(0);
    QCOMPARE(recordOf(first).text, text);
    // QTRY is used because the elided text may only settle after layout. U+2026 is the ellipsis
    // character.
    QTRY_VERIFY2(readable(first->shownText()).endsWith(QChar(0x2026)), qPrintable(first->shownText()));
    QVERIFY(readable(first->shownText()).length() <= text.length());
}

void tst_HomeWidget::colourKeysPageThroughTimeline_data()
{
    // keys lists the presses in order; ToLastPage among them means "Yellow as many times as the
    // last page needs".
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("focusedIndex");
    const int yellow = RemoteKey::Yellow;
    const int green = RemoteKey::Green;
    QTest::addRow("yellow shows the second page") << QList<int>{yellow} << 1 << 0;
    // Row columns are keys, page index and focused index. -1 in the focus column skips the focus
    // check, as in the rows below.
    QTest::addRow("yellow to the last page") << QList<int>{ToLastPage} << LastPage << 0;
    QTest::addRow("yellow past the last page stays") << QList<int>{ToLastPage, yellow} << LastPage << -1;
    QTest::addRow("green goes back to the last item") << QList<int>{yellow, yellow, green} << 1 << LastItem;
    QTest::addRow("green on the first page stays") << QList<int>{green} << 0 << -1;
}

void tst_HomeWidget::colourKeysPageThroughTimeline()
{
    QFETCH(QList<int>, keys);
    QFETCH(int, page);
    QFETCH(int, focusedIndex);
    QVERIFY(mFixture->signIn());
    const QJsonArray timeline = mFixture->serviceTimeline(20);
    const int size = homePageSize();
    // For example, 20 tweets at 5 a page give (20 − 1) / 5 = 3, so pages 0 to 3.
    const int lastPage = (timeline.size() - 1) / size;
    for (int key : keys) {
        if (key == ToLastPage)
            mFixture->press(RemoteKey::Yellow, lastPage);
        else
            mFixture->press(Qt::Key(key));
    }
    // With 5 a page, "green goes back" expects page 1, so start 5: tweets 6 to 10 with the focus
    // on the fifth of them.
    const int start = (page == LastPage ? lastPage : page) * size;
    // idsOf stops at the end of the timeline, so a short last page is compared only with the
    // tweets that exist.
    QCOMPARE(idsOf(mFixture->shownItems()), idsOf(timeline, start, size));
    if (focusedIndex == LastItem)
        focusedIndex = size - 1;
    if (focusedIndex >= 0)
        QCOMPARE(mFixture->focusedItem(), mFixture->shownItems().value(focusedIndex));
}

void tst_HomeWidget::lastPageHidesSurplusItems()
{
    // On a 1080-line screen three tweets fit, which leaves a short last
    // page of a timeline of 20.
    mFixture = std::make_unique<MainScreenFixture>(QSize(1920, 1080));
    // Murmelo/Tweet_Item is set to 6 before sign-in; the count of TweetItem children checked at
    // the end is that same 6.
    mFixture->service().config().set("Murmelo/Tweet_Item", 6);
    QVERIFY(mFixture->signIn());
    const QJsonArray timeline = mFixture->serviceTimeline(20);
    const int size = homePageSize();
    QVERIFY(size <= 6);
    // A page size that leaves a short last page.
    QVERIFY(timeline.size() % size != 0);
    const int lastPage = (timeline.size() - 1) / size;
    mFixture->press(RemoteKey::Yellow, lastPage);
    // With 3 a page: lastPage = 19 / 3 = 6, start = 18, and 20 % 3 = 2 tweets are left for the
    // last page.
    QCOMPARE(idsOf(mFixture->shownItems()), idsOf(timeline, lastPage * size, timeline.size() % size));
    // The items of the first page, painted at six before the list was laid
    // out, stay for the next long page.
    QCOMPARE(mFixture->home()->findChildren<TweetItem *>().size(), 6);
}

void tst_HomeWidget::downOnLastItemReachesMoreTweets()
{
    QVERIFY(mFixture->signIn());
    // 20 is taken as the length of the timeline. After Yellow the focus sits on the page's first
    // item, as the colour-key rows show.
    mFixture->press(RemoteKey::Yellow, (20 - 1) / homePageSize());
    const QList<TweetItem *> items = mFixture->shownItems();
    mFixture->press(Qt::Key_Down, items.size() - 1);
    QCOMPARE(mFixture->focusedItem(), items.last());
    mFixture->press(Qt::Key_Down);
    QLabel *more = mFixture->homeLabel("More Tweets");
    QVERIFY(more && more->isVisible());
    QCOMPARE(mFixture->focused(), more);
}

// Once the service has no older tweets, "More Tweets" is gone and Down on
// the last item stays there.
void tst_HomeWidget::moreTweetsHiddenOnceTimelineEnds()
{
    // Sign-in's home request is answered with the service's newest seven tweets. The same fault
    // with an empty array then answers the request that OK on "More Tweets" makes.
    ServiceFault fault;
    fault.pathPrefix = HomePath;
    fault.status = 200;
    fault.times = 1;
    fault.body = QJsonDocument(mFixture->serviceTimeline(7)).toJson(QJsonDocument::Compact);
    mFixture->service().service().setFault(fault);
    QVERIFY(mFixture->signIn());
    fault.body = "[]";
    mFixture->service().service().setFault(fault);
    mFixture->press(RemoteKey::Yellow, (7 - 1) / homePageSize());
    // At 5 a page, one Yellow shows 2 tweets with the first focused; 2 Downs go to the last one
    // and then onto "More Tweets".
    mFixture->press(Qt::Key_Down, mFixture->shownItems().size());
    QCOMPARE(mFixture->focusedText(), QStringLiteral("More Tweets"));
    mFixture->press(RemoteKey::Ok);

    QLabel *more = mFixture->homeLabel("More Tweets");
    // The focus returns to an item once the empty answer has been handled; only then is "More
    // Tweets" checked.
    QTRY_VERIFY_WITH_TIMEOUT(mFixture->focusedItem(), ActionTimeoutMs);
    QVERIFY(!more->isVisible());
    const QList<TweetItem *> items = mFixture->shownItems();
    mFixture->press(Qt::Key_Down, items.size());
    QCOMPARE(mFixture->focusedItem(), items.last());
    QVERIFY(!more->isVisible());
}

void tst_HomeWidget::moreTweetsRepaintsFromLastShown()
{
    QVERIFY(mFixture->signIn());
    const QJsonArray timeline = mFixture->serviceTimeline(20);
    // The 20th tweet is the last one on the last page.
    const QString lastShown = timeline.at(19).toObject().value("id_str").toString();
    toMoreTweets(20);
    QCOMPARE(mFixture->focusedText(), QStringLiteral("More Tweets"));
    mFixture->press(RemoteKey::Ok);

    // The older page asked for from lastShown begins with lastShown itself, as the next check
    // shows, so the repaint repeats it at the top.
    const QJsonArray older = mFixture->serviceTimeline(5, lastShown);
    QTRY_COMPARE_WITH_TIMEOUT(idsOf(mFixture->shownItems()), idsOf(older, 0, homePageSize()), ActionTimeoutMs);
    QCOMPARE(idsOf(mFixture->shownItems()).first(), lastShown);
    QTRY_COMPARE(mFixture->focusedItem(), mFixture->shownItems().first());
}

void tst_HomeWidget::failedMoreTweetsKeepsPageAndFocus_data()
{
    QTest::addColumn<int>("cacheSeconds");
    QTest::addRow("cached timeline fresh") << 60;
    // 0: every cached page counts as too old.
    QTest::addRow("cached timeline too old") << 0;
}

// The older page cannot be had: the page, its tweets and the focus on
// "More Tweets" stay, and OK on it tries again.
void tst_HomeWidget::failedMoreTweetsKeepsPageAndFocus()
{
    // Page cache lifetime in seconds; it is set after sign-in so that only the "More Tweets" load
    // is affected.
    QFETCH(int, cacheSeconds);
    QVERIFY(mFixture->signIn());
    mFixture->service().config().set("Max/PageCacheSeconds", cacheSeconds);
    toMoreTweets(20);
    QCOMPARE(mFixture->focusedText(), QStringLiteral("More Tweets"));
    const QStringList shown = idsOf(mFixture->shownItems());
    const QString lastShown = shown.last();
    mFixture->failRequests(HomePath);
    // Clears the service log, so serviceRequests below counts only requests made after OK.
    mFixture->service().service().clearLog();
    mFixture->press(RemoteKey::Ok);

    // Waits until the failed request has actually been sent, the request queue is empty and
    // something holds the focus, so the checks below see the settled screen.
    QTRY_VERIFY_WITH_TIMEOUT(mFixture->serviceRequests(HomePath) > 0
                                 && DataHunter::requestQueue().isEmpty() && mFixture->focused(),
                             ActionTimeoutMs);
    QCOMPARE(idsOf(mFixture->shownItems()), shown);
    QCOMPARE(mFixture->focusedText(), QStringLiteral("More Tweets"));
    const QLabel *failure = mFixture->homeLabel("Get data failed");
    QVERIFY(!failure || !failure->isVisible());

    // With the cache fresh again and the faults cleared, the second OK should load the older page.
    mFixture->service().config().set("Max/PageCacheSeconds", 60);
    mFixture->service().service().clearFaults();
    mFixture->press(RemoteKey::Ok);
    // The older page starts from the last tweet that was shown before, and must bring more than
    // that one.
    QTRY_COMPARE_WITH_TIMEOUT(idsOf(mFixture->shownItems()).value(0), lastShown, ActionTimeoutMs);
    QVERIFY(mFixture->shownItems().size() > 1);
}

void tst_HomeWidget::blueKeyPostsNewTweetFirst()
{
    QVERIFY(mFixture->signIn());
    mFixture->press(RemoteKey::Blue);
    // The keyboard appears later through the event loop, hence the QTRY before typing.
    QTRY_VERIFY(mFixture->window()->findChild<QKeyBoardInput *>());
    const QString text = QString::fromUtf8("Watching the match tonight é 東京");
    mFixture->typeAndSend(text);
    waitForAction();

    const QJsonObject posted = mFixture->serviceTimeline(1).at(0).toObject();
    QCOMPARE(posted.value("text").toString(), text);
    QCOMPARE(recordOf(mFixture->shownItems().first()).tweetId, posted.value("id_str").toString());
    // cachedHomeIds is checked to show that the home cache also starts with the posted tweet.
    QCOMPARE(cachedHomeIds().first(), posted.value("id_str").toString());
}

void tst_HomeWidget::replyFromDetailComesFirst()
{
    QVERIFY(mFixture->signIn());
    // The record is read before the detail opens, so its screen name and id are those of item 1.
    const Tweet_Data_S target = recordOf(mFixture->shownItems().value(1));
    openDetailOfItem(1);
    // Blue replies to somebody else's tweet.
    mFixture->press(RemoteKey::Blue);
    // The reply box opens prefilled with "@name " followed by a space, which the typed text is
    // appended to.
    QTRY_COMPARE(mFixture->focusedText(), QString("@%1 ").arg(target.screenName));
    mFixture->typeAndSend("Agreed!");
    waitForAction();

    const QJsonObject reply = mFixture->serviceTimeline(1).at(0).toObject();
    QCOMPARE(reply.value("text").toString(), QString("@%1 Agreed!").arg(target.screenName));
    // The reply must point at the detail's tweet, not only mention its author.
    QCOMPARE(reply.value("in_reply_to_status_id_str").toString(), target.tweetId);
    QCOMPARE(recordOf(mFixture->shownItems().first()).tweetId, reply.value("id_str").toString());
}

void tst_HomeWidget::retweetFromDetailMarksTweet()
{
    QVERIFY(mFixture->signIn());
    // The third tweet, or the page's last where fewer fit.
    const int index = qMin(2, homePageSize() - 1);
    const Tweet_Data_S target = recordOf(mFixture->shownItems().value(index));
    // Precondition: the target is not already retweeted, otherwise the check below would prove
    // nothing.
    QVERIFY(!target.isRetweeted);
    openDetailOfItem(index);
    mFixture->press(RemoteKey::Green);
    QTRY_VERIFY(qobject_cast<reTweetWidget *>(mFixture->focused()));
    mFixture->press(RemoteKey::Ok);

    // Back on the detail, and the list shows the tweet retweeted.
    QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<MessageDetail *>(mFixture->focused()), ActionTimeoutMs);
    QTRY_VERIFY(recordOf(mFixture->shownItems().value(index)).isRetweeted);
    const QJsonObject top = mFixture->serviceTimeline(1).at(0).toObject();
    // The service's newest status is the retweet, whose retweeted_status carries the target's id.
    QCOMPARE(top.value("retweeted_status").toObject().value("id_str").toString(), target.tweetId);
}

void tst_HomeWidget::returnFromDetailKeepsFocusOnThatTweet()
{
    QVERIFY(mFixture->signIn());
    // The fourth, or the last one where fewer fit.
    const int index = qMin(3, homePageSize() - 1);
    openDetailOfItem(index);
    mFixture->press(RemoteKey::Return);
    // Waits until no MessageDetail is visible, then checks that the focus is back on the same
    // index.
    QTRY_VERIFY(!visible<MessageDetail>(mFixture->window()));
    QCOMPARE(mFixture->focusedItem(), mFixture->shownItems().value(index));
}

void tst_HomeWidget::favouriteThenUnfavouriteFromDetail()
{
    QVERIFY(mFixture->signIn());
    const Tweet_Data_S target = recordOf(mFixture->shownItems().value(0));
    QVERIFY(!target.isFavorited);
    openDetailOfItem(0);
    // Red is pressed twice; each press is checked in the list and at the service, first set and
    // then cleared.
    for (bool favourite : {true, false}) {
        mFixture->press(RemoteKey::Red);
        QTRY_COMPARE_WITH_TIMEOUT(recordOf(mFixture->shownItems().value(0)).isFavorited, favourite, ActionTimeoutMs);
        const QJsonObject atService = findTweet(mFixture->serviceTimeline(20), target.tweetId);
        QCOMPARE(atService.value("favorited").toBool(), favourite);
    }
}

void tst_HomeWidget::deleteOwnTweetFromDetail()
{
    QVERIFY(mFixture->signIn());
    mFixture->press(RemoteKey::Blue);
    QTRY_VERIFY(mFixture->window()->findChild<QKeyBoardInput *>());
    mFixture->typeAndSend("To be deleted");
    waitForAction();
    const QString ownId = recordOf(mFixture->shownItems().first()).tweetId;
    // waitForAction leaves the focus on the first item; Up returns it to "What's happening?", so
    // openDetailOfItem(0) lands on the new tweet.
    mFixture->press(Qt::Key_Up);
    openDetailOfItem(0);
    // Blue deletes one's own tweet, after a question answered Yes (No is
    // offered first).
    mFixture->press(RemoteKey::Blue);
    QTRY_VERIFY(qobject_cast<yesOrNoDialog *>(mFixture->focused()));
    // No has the focus first; Left moves it to Yes.
    mFixture->press(Qt::Key_Left);
    mFixture->press(RemoteKey::Ok);

    QTRY_VERIFY_WITH_TIMEOUT(!idsOf(mFixture->shownItems()).contains(ownId), ActionTimeoutMs);
    QVERIFY(findTweet(mFixture->serviceTimeline(20), ownId).isEmpty());
    QVERIFY(!cachedHomeIds().contains(ownId));
    // After the deletion the page is still full, filled from the tweets that follow.
    QCOMPARE(mFixture->shownItems().size(), homePageSize());
}

void tst_HomeWidget::failedActionShowsResultAndKeepsList_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("path");
    QTest::addRow("post") << "post" << "/1.1/statuses/update.json";
    QTest::addRow("reply") << "reply" << "/1.1/statuses/update.json";
    // The destroy path ends at the slash, so this prefix matches the request for any tweet id.
    QTest::addRow("delete") << "delete" << "/1.1/statuses/destroy/";
}

void tst_HomeWidget::failedActionShowsResultAndKeepsList()
{
    QFETCH(QString, action);
    QFETCH(QString, path);
    QVERIFY(mFixture->signIn());
    // Only one's own tweets can be deleted, so the delete row first posts one and returns the
    // focus to the compose line.
    if (action == "delete") {
        mFixture->press(RemoteKey::Blue);
        QTRY_VERIFY(mFixture->window()->findChild<QKeyBoardInput *>());
        mFixture->typeAndSend("Mine to keep");
        waitForAction();
        mFixture->press(Qt::Key_Up);
    }
    // Snapshots of the list, the cache and the service, taken before the failing action, to show
    // afterwards that nothing changed.
    const QStringList shownBefore = idsOf(mFixture->shownItems());
    const QStringList cachedBefore = cachedHomeIds();
    const QStringList serviceBefore = idsOf(mFixture->serviceTimeline(20));
    ServiceFault fault;
    fault.pathPrefix = path;
    fault.status = 503;
    mFixture->service().service().setFault(fault);
    // Counts the result forms shown from here on; exactly one is expected.
    ResultFormCounter results;

    if (action == "post") {
        mFixture->press(RemoteKey::Blue);
        QTRY_VERIFY(mFixture->window()->findChild<QKeyBoardInput *>());
        mFixture->typeAndSend("Not today");
    } else {
        openDetailOfItem(0);
        mFixture->press(RemoteKey::Blue);
        if (action == "reply") {
            // The keyboard may already exist hidden from the earlier post, so the wait is on it
            // being visible.
            QTRY_VERIFY(mFixture->window()->findChild<QKeyBoardInput *>()->isVisible());
            mFixture->typeAndSend("No answer");
        } else {
            QTRY_VERIFY(qobject_cast<yesOrNoDialog *>(mFixture->focused()));
            mFixture->press(Qt::Key_Left);
            mFixture->press(RemoteKey::Ok);
        }
    }
    QTRY_COMPARE_WITH_TIMEOUT(results.shown, 1, ActionTimeoutMs);
    // The result form must go away by itself before the list is compared.
    QTRY_VERIFY_WITH_TIMEOUT(!visible<OperateResultWidget>(mFixture->window()), ActionTimeoutMs);
    QCOMPARE(idsOf(mFixture->shownItems()), shownBefore);
    QCOMPARE(cachedHomeIds(), cachedBefore);
    mFixture->service().service().clearFaults();
    QCOMPARE(idsOf(mFixture->serviceTimeline(20)), serviceBefore);
    // Like every action, a failed one ends with the focus back on the first item.
    QTRY_COMPARE(mFixture->focusedItem(), mFixture->shownItems().first());
}

void tst_HomeWidget::newTweetNoticeMergesWithoutDuplicates_data()
{
    QTest::addColumn<bool>("staleAtOk");
    QTest::addRow("cached timeline fresh") << false;
    // The notice stayed up longer than a cached page lives.
    QTest::addRow("cached timeline too old by OK") << true;
}

void tst_HomeWidget::newTweetNoticeMergesWithoutDuplicates()
{
    QFETCH(bool, staleAtOk);
    QVERIFY(mFixture->signIn());
    LoadRunner *poller = mFixture->home()->findChild<LoadRunner *>();
    QVERIFY(poller);
    // Longer than the poller's 500 ms answer check, which each poll restarts.
    poller->setInterval(1000);
    const QStringList before = idsOf(mFixture->shownItems());
    const QString author = mFixture->serviceTimeline(1).at(0).toObject().value("user").toObject()
                               .value("screen_name").toString();
    const QString newId = mFixture->service().service().postHomeTweet(author, "Fresh from the oven");
    QVERIFY(!newId.isEmpty());

    QLabel *notice = nullptr;
    // Waits for the notice that counts one new tweet; the poller finds it on its own.
    QTRY_VERIFY_WITH_TIMEOUT((notice = mFixture->homeLabel(
                                  "<font color='#0067AD'><p style='margin:0px' align='center'>1 new Tweets</p></font>"))
                                 && notice->isVisible(),
                             ActionTimeoutMs);
    // From "What's happening?" Down reaches the notice.
    mFixture->press(Qt::Key_Down);
    QCOMPARE(mFixture->focused(), notice);
    if (staleAtOk)
        mFixture->service().config().set("Max/PageCacheSeconds", 0);
    mFixture->press(RemoteKey::Ok);
    // Restored right after OK, so later loads see a fresh cache again.
    mFixture->service().config().set("Max/PageCacheSeconds", 60);

    QTRY_COMPARE_WITH_TIMEOUT(recordOf(mFixture->shownItems().value(0)).tweetId, newId, ActionTimeoutMs);
    // The new tweet pushes the old page down by one: the new id, then the first pageSize − 1 of
    // the previous ids.
    QCOMPARE(idsOf(mFixture->shownItems()), QStringList{newId} + before.mid(0, homePageSize() - 1));
    const QStringList cached = cachedHomeIds();
    // The cache holds no id twice: its set is as large as its list.
    QCOMPARE(QSet<QString>(cached.begin(), cached.end()).size(), cached.size());
    QVERIFY(!notice->isVisible());
}

// More new tweets than a list may hold arrive through the poller, a page
// per check, each page merged by OK on the notice: the cache stops at 200
// tweets, the pictures stay within their byte limit, and the newest tweet
// comes first.
void tst_HomeWidget::streamOfNewTweetsKeepsCachesWithinLimits()
{
    // Max/CacheSize is set to 1 before sign-in; the end of the test checks the picture cache cost
    // against SystemConfig::getCacheSize().
    mFixture->service().config().set("Max/CacheSize", 1);
    QVERIFY(mFixture->signIn());
    LoadRunner *poller = mFixture->home()->findChild<LoadRunner *>();
    QVERIFY(poller);
    // A faster poll and answer check than usual, so each round's notice comes quickly.
    poller->setInterval(200);
    poller->setCheckInterval(50);
    const QString author = mFixture->serviceTimeline(1).at(0).toObject().value("user").toObject()
                               .value("screen_name").toString();
    // Tweets posted per round; the notice is expected to count exactly this many.
    const int page = SystemConfig::getRequestCount(false);
    const QString noticeText =
        QString("<font color='#0067AD'><p style='margin:0px' align='center'>%1 new Tweets</p></font>").arg(page);
    // Posts until more than the maximum has been sent. With a page of 20 and a maximum of 200,
    // that is 11 rounds and 220 tweets.
    for (int posted = 0; posted <= SystemConfig::getMaxTweetsNumber(); posted += page) {
        QString newest;
        for (int i = 0; i < page; ++i)
            newest = mFixture->service().service().postHomeTweet(author, QString("Stream %1").arg(posted + i));
        QVERIFY(!newest.isEmpty());
        QLabel *notice = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((notice = mFixture->homeLabel(noticeText)) && notice->isVisible(), ActionTimeoutMs);
        // From "What's happening?" Down reaches the notice, from the first
        // tweet Up does.
        mFixture->press(mFixture->focusedItem() ? Qt::Key_Up : Qt::Key_Down);
        QCOMPARE(mFixture->focused(), notice);
        mFixture->press(RemoteKey::Ok);
        QTRY_COMPARE(recordOf(mFixture->shownItems().value(0)).tweetId, newest);
    }

    // Older tweets are dropped, so the home cache holds exactly the maximum.
    QCOMPARE(TweetsManager::cachedTweetCount(HOME_TIMELINE), SystemConfig::getMaxTweetsNumber());
    // Pictures were cached, but their cost stays within the configured size.
    QVERIFY(PhotoManager::cacheCost() > 0);
    QVERIFY(PhotoManager::cacheCost() <= SystemConfig::getCacheSize());
}

void tst_HomeWidget::failedLoadShowsFailurePageAndOkLoadsAgain()
{
    ServiceFault fault;
    fault.pathPrefix = HomePath;
    fault.status = 500;
    mFixture->service().service().setFault(fault);
    // openAndChooseAccount is used here in place of signIn, because this load is expected to fail.
    QVERIFY(mFixture->openAndChooseAccount());
    QTRY_VERIFY_WITH_TIMEOUT(mFixture->home() && mFixture->home()->isVisible(), ActionTimeoutMs);
    QVERIFY(mFixture->homeLabel("Get data failed"));
    QVERIFY(mFixture->homeLabel("Get data failed")->isVisible());
    QVERIFY(mFixture->shownItems().isEmpty());

    mFixture->service().service().clearFaults();
    // Down moves the focus onto the failure page, where OK asks for the timeline again, now with
    // the faults cleared.
    mFixture->press(Qt::Key_Down);
    mFixture->press(RemoteKey::Ok);
    QTRY_COMPARE_WITH_TIMEOUT(idsOf(mFixture->shownItems()), idsOf(mFixture->serviceTimeline(homePageSize())),
                              ActionTimeoutMs);
}

void tst_HomeWidget::emptyTimelineShowsBlankPage()
{
    ServiceFault fault;
    fault.pathPrefix = HomePath;
    fault.status = 200;
    // An empty JSON array is a successful answer with no tweets, so a blank page is expected and
    // not the failure page.
    fault.body = "[]";
    mFixture->service().service().setFault(fault);
    QVERIFY(mFixture->openAndChooseAccount());
    QTRY_VERIFY_WITH_TIMEOUT(mFixture->home() && mFixture->home()->isVisible(), ActionTimeoutMs);
    QVERIFY(mFixture->homeLabel("Blank Page"));
    QVERIFY(mFixture->homeLabel("Blank Page")->isVisible());
    QVERIFY(!mFixture->homeLabel("Get data failed"));
    QVERIFY(mFixture->shownItems().isEmpty());
}

// One status of 40 holds a retweet chain nested 1 000 deep.
void tst_HomeWidget::overDeepStatusLeavesTheRestShown()
{
    const QJsonArray timeline = mFixture->serviceTimeline(40);
    QCOMPARE(timeline.size(), 40);
    // The second status is replaced with its too-deep form and left out of the ids expected on the
    // screen.
    const int deepIndex = 1;
    QList<QByteArray> statuses;
    QStringList expected;
    for (int i = 0; i < timeline.size(); ++i) {
        QByteArray status = QJsonDocument(timeline.at(i).toObject()).toJson(QJsonDocument::Compact);
        if (i == deepIndex) {
            status = withTooDeepRetweet(status);
        } else {
            expected.append(timeline.at(i).toObject().value("id_str").toString());
        }
        statuses.append(status);
    }
    ServiceFault fault;
    fault.pathPrefix = HomePath;
    fault.status = 200;
    // The statuses are joined back into one JSON array and served as the home timeline body.
    fault.body = "[" + statuses.join(",") + "]";
    mFixture->service().service().setFault(fault);
    QVERIFY(mFixture->openAndChooseAccount());
    QTRY_VERIFY_WITH_TIMEOUT(mFixture->home() && mFixture->home()->isVisible(), ActionTimeoutMs);
    QVERIFY(!mFixture->homeLabel("Get data failed"));
    QStringList shown;
    for (TweetItem *item : mFixture->shownItems())
        shown.append(recordOf(item).tweetId);
    // The first page shows the other statuses in their order, so the one bad status drops out
    // without failing the load.
    QCOMPARE(shown, expected.mid(0, homePageSize()));
}

// QTEST_MAIN creates the application object and runs the test slots. The .moc include is needed
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(tst_HomeWidget)
#include "tst_homewidget.moc"
