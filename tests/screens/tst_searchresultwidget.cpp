/*
 * Drives the search results screen of the full main window with remote key presses against a local
 * service, comparing what it shows and requests with the service's own answers and request log.
 * init() signs in and opens the search entry, so every test starts there; search() types a query
 * and waits for a page or one of the two messages. Several tests replace the service's search
 * answer with a ServiceFault. Others read the request log through parameter() and parameterNames()
 * to check exactly what reached the service. The poller tests shorten the LoadRunner interval to
 * see result polls arrive and stop.
 */
#include "mainscreenfixture.h"
#include "screenlists.h"
#include "app/mainwidget.h"
#include "core/systemconfig.h"
#include "data/loadrunner.h"
#include "platform/remotekey.h"
#include "screens/homewidget.h"
#include "screens/searchresultwidget.h"
#include "screens/searchwidget.h"
#include "screens/tweetitem.h"
#include "support/deepstatus.h"
#include "support/testtimescale.h"
#include "ui/messagedetail.h"
#include "ui/qkeyboard.h"
#include "ui/qkeyboardinput.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QSet>
#include <QtTest>

namespace {

const int ActionTimeoutMs = 15000;
// Message label text shown when the service refuses the query or answers with an error status.
const QString InvalidQuery = QStringLiteral("Server Reply: Invalid query");
// Message label text shown when the search returns no results.
const QString NoResult = QStringLiteral("There are no results, please search it by other key word");

// The loop stops at the array's end, so asking past the last result returns fewer ids instead of
// failing.
QStringList idsOf(const QJsonArray &tweets, int from, int count)
{
    QStringList ids;
    for (int i = from; i < tweets.size() && i < from + count; ++i)
        ids.append(tweets.at(i).toObject().value("id_str").toString());
    return ids;
}

// Only an exact, visible match counts, so a hidden label left over from an earlier state does not
// satisfy a wait; returns null otherwise.
QLabel *visibleLabel(QWidget *root, const QString &text)
{
    for (QLabel *label : root->findChildren<QLabel *>()) {
        if (label->text() == text && label->isVisible())
            return label;
    }
    return nullptr;
}

// Returns the first value under that name, and an empty string when the name is absent, so an
// empty and a missing parameter read alike.
QString parameter(const RequestLogEntry &entry, const QString &name)
{
    for (const auto &pair : entry.parameters) {
        if (pair.first == name)
            return pair.second;
    }
    return QString();
}

// Skips the oauth_ signing parameters, leaving only those the screen itself added, in the order
// they were sent.
QStringList parameterNames(const RequestLogEntry &entry)
{
    QStringList names;
    for (const auto &pair : entry.parameters) {
        if (!pair.first.startsWith("oauth_"))
            names.append(pair.first);
    }
    return names;
}

} // namespace

// The search results in the real main window, driven by the remote against
// the local service.
class tst_SearchResultWidget : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void firstPageShowsServiceResultsInOrder();
    void overDeepStatusLeavesTheRestShown();
    void textReachesServiceExactly_data();
    void textReachesServiceExactly();
    void lineBreakShownAsBlankInTitle();
    void longTitleEndsInEllipsis();
    void colourKeysPageThroughResults();
    void moreTweetsRepaintsFromLastShown();
    void moreTweetsHiddenOnceResultsEnd();
    void messageInsteadOfList_data();
    void messageInsteadOfList();
    void replyFromSeventhResultKeepsPage();
    void favouriteFromDetailMarksResult();
    void newResultNoticeMerges();
    void leavingStopsResultPolls();

private:
    // The records a page of the results holds.
    int resultsPageSize() const { return ScreenLists::pageSize(mFixture->searchResults()); }
    // Does not return until results or one of the message labels show, so callers can inspect the
    // screen at once.
    void search(const QString &text);
    void typeLineBreak();

    std::unique_ptr<MainScreenFixture> mFixture;
};

void tst_SearchResultWidget::init()
{
    mFixture = std::make_unique<MainScreenFixture>();
    QVERIFY(mFixture->service().isRunning());
    QVERIFY(mFixture->signIn());
    mFixture->openSearch();
    QTRY_VERIFY(mFixture->searchEntry() && mFixture->searchEntry()->isVisible());
}

void tst_SearchResultWidget::cleanup()
{
    mFixture.reset();
}

// Searches by keys and waits for the page (or the message) to be painted.
void tst_SearchResultWidget::search(const QString &text)
{
    QVERIFY(mFixture->searchFor(text));
    QTRY_VERIFY_WITH_TIMEOUT(!mFixture->shownResults().isEmpty()
                                 || visibleLabel(mFixture->searchResults(), InvalidQuery)
                                 || visibleLabel(mFixture->searchResults(), NoResult),
                             ActionTimeoutMs);
}

// The on-screen keyboard's line-break key: four rows down, five keys right.
void tst_SearchResultWidget::typeLineBreak()
{
    QKeyBoard *keyboard = mFixture->window()->findChild<QKeyBoard *>();
    mFixture->press(Qt::Key_Down, 4);
    mFixture->press(Qt::Key_Right, 5);
    // Checks the key index before Ok, so a keyboard layout that moved the key stops the test here
    // rather than typing another character.
    QCOMPARE(keyboard->index(), int(QKeyBoard::KeyLineBreak));
    mFixture->press(RemoteKey::Ok);
}

void tst_SearchResultWidget::firstPageShowsServiceResultsInOrder()
{
    search("tea");
    // The screen asks for 20 at a time, so the same request at the service gives the expected
    // order.
    const QJsonArray expected = mFixture->serviceSearch("tea", 20);
    QCOMPARE(idsOf(mFixture->shownResults()), idsOf(expected, 0, resultsPageSize()));
    QCOMPARE(recordOf(mFixture->shownResults().first()).text, expected.at(0).toObject().value("text").toString());
    QCOMPARE(mFixture->focused(), mFixture->shownResults().first());
    QCOMPARE(mFixture->searchResults()->title(), QStringLiteral("Tweet Results for tea"));
}

// One result of a page holds a retweet chain nested 1 000 deep.
void tst_SearchResultWidget::overDeepStatusLeavesTheRestShown()
{
    const QJsonArray found = mFixture->serviceSearch("tea", 20);
    // Results must remain after the one dropped at index 1 for the page comparison to mean
    // anything.
    QVERIFY(found.size() > 6);
    const int deepIndex = 1;
    QList<QByteArray> statuses;
    QJsonArray expected;
    for (int i = 0; i < found.size(); ++i) {
        QByteArray status = QJsonDocument(found.at(i).toObject()).toJson(QJsonDocument::Compact);
        if (i == deepIndex) {
            // Only the second status is replaced by a retweet chain nested too deep; the others go
            // into expected unchanged.
            status = withTooDeepRetweet(status);
        } else {
            expected.append(found.at(i));
        }
        statuses.append(status);
    }
    ServiceFault fault;
    fault.pathPrefix = "/1.1/search/";
    fault.status = 200;
    // The body is built by hand around the raw status texts, because the deep one must be sent as
    // it is.
    fault.body = R"({"statuses":[)" + statuses.join(",") + R"(],"search_metadata":{"query":"tea"}})";
    mFixture->service().service().setFault(fault);
    search("tea");
    // The deep status is dropped quietly: no error message, and the page shows the rest in order.
    QVERIFY(!visibleLabel(mFixture->searchResults(), InvalidQuery));
    QCOMPARE(idsOf(mFixture->shownResults()), idsOf(expected, 0, resultsPageSize()));
}

void tst_SearchResultWidget::textReachesServiceExactly_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    // An empty shown value means results are expected; otherwise it is the message label that must
    // appear.
    QTest::addRow("one character") << "a" << "";
    QTest::addRow("140 characters") << QString("tea ").repeated(35) << NoResult;
    QTest::addRow("only blanks") << "   " << InvalidQuery;
    QTest::addRow("hash") << "#" << "";
    QTest::addRow("ampersand") << "&" << NoResult;
    QTest::addRow("percent") << "%" << NoResult;
    QTest::addRow("plus") << "+" << NoResult;
    QTest::addRow("quotes") << "\"tea\" 'tea'" << NoResult;
    QTest::addRow("non-ASCII") << QString::fromUtf8("Grüße") << "";
    QTest::addRow("emoji") << QString::fromUtf8("🌙") << "";
    // Characters that delimit parameters, raw or percent-encoded, must stay inside q and never add
    // parameters.
    QTest::addRow("parameters in the text") << "tea&count=1&since_id=5&q=x" << NoResult;
    QTest::addRow("encoded parameters") << "tea%26count%3D1" << NoResult;
}

// What the viewer types is the one search parameter, whole, and adds none.
void tst_SearchResultWidget::textReachesServiceExactly()
{
    QFETCH(QString, text);
    QFETCH(QString, shown);
    mFixture->service().service().clearLog();
    search(text);
    const QList<RequestLogEntry> requests = mFixture->searchRequests();
    // Exactly one request per search, one the service accepted, holding only q and count, with
    // count 20.
    QCOMPARE(requests.size(), 1);
    QCOMPARE(requests.first().verdict, QStringLiteral("ok"));
    QCOMPARE(parameter(requests.first(), "q"), text);
    QCOMPARE(parameterNames(requests.first()), (QStringList{"q", "count"}));
    QCOMPARE(parameter(requests.first(), "count"), QStringLiteral("20"));
    if (shown.isEmpty()) {
        const QJsonArray expected = mFixture->serviceSearch(text, 20);
        QVERIFY(!expected.isEmpty());
        QCOMPARE(idsOf(mFixture->shownResults()), idsOf(expected, 0, resultsPageSize()));
    } else {
        QVERIFY(visibleLabel(mFixture->searchResults(), shown));
    }
}

// The title shows a blank for the break; the service gets the break.
void tst_SearchResultWidget::lineBreakShownAsBlankInTitle()
{
    mFixture->press(RemoteKey::Ok);
    QTRY_VERIFY(mFixture->window()->findChild<QKeyBoardInput *>());
    // Waits for the input to be visible, not just created, before the key clicks go to the focused
    // widget.
    QTRY_VERIFY(mFixture->window()->findChild<QKeyBoardInput *>()->isVisible());
    mFixture->service().service().clearLog();
    // Typed: "tea", the line-break key, "time", then sent.
    for (const QChar c : QStringLiteral("tea"))
        QTest::keyClick(mFixture->focused(), c.toLatin1());
    typeLineBreak();
    mFixture->typeAndSend("time");
    QTRY_COMPARE(mFixture->focused(), mFixture->searchEntry());
    QCOMPARE(mFixture->searchEntry()->searchText(), QStringLiteral("tea\ntime"));
    // Right moves the focus from the entry to where Ok starts the search.
    mFixture->press(Qt::Key_Right);
    mFixture->press(RemoteKey::Ok);
    QTRY_VERIFY_WITH_TIMEOUT(visibleLabel(mFixture->searchResults(), NoResult), ActionTimeoutMs);
    QCOMPARE(mFixture->searchResults()->title(), QStringLiteral("Tweet Results for tea time"));
    // The title replaced the break with a blank, but q must still carry the newline.
    QCOMPARE(parameter(mFixture->searchRequests().value(0), "q"), QStringLiteral("tea\ntime"));
}

void tst_SearchResultWidget::longTitleEndsInEllipsis()
{
    // Eight repeats, trimmed of the last blank, make a query far wider than the title allows.
    const QString text = QString("documentary ").repeated(8).trimmed();
    search(text);
    const QString title = mFixture->searchResults()->title();
    QVERIFY2(title.startsWith("Tweet Results for documentary"), qPrintable(title));
    QVERIFY2(title.endsWith(QChar(0x2026)), qPrintable(title));
    QLabel *label = visibleLabel(mFixture->searchResults(), title);
    QVERIFY(label);
    const QString shown = title.mid(QStringLiteral("Tweet Results for ").size());
    // The query part of the title must fit in half of 1280 less both screen borders.
    const int usable = 1280 - SystemConfig::getBorderLeft() - SystemConfig::getBorderRight();
    QVERIFY(label->fontMetrics().horizontalAdvance(shown) <= usable / 2);
    // Shortening the title must not shorten the query sent.
    QCOMPARE(parameter(mFixture->searchRequests().last(), "q"), text);
}

void tst_SearchResultWidget::colourKeysPageThroughResults()
{
    search("weekend");
    const QJsonArray expected = mFixture->serviceSearch("weekend", 20);
    const int size = resultsPageSize();
    // Index of the last page: with 20 results and 5 a page, (20 - 1) / 5 = 3, so pages 0 to 3.
    const int lastPage = (expected.size() - 1) / size;
    QVERIFY(lastPage >= 2);
    mFixture->press(RemoteKey::Yellow);
    QCOMPARE(idsOf(mFixture->shownResults()), idsOf(expected, size, size));
    // Once more than it takes to the last page.
    mFixture->press(RemoteKey::Yellow, lastPage);
    QCOMPARE(idsOf(mFixture->shownResults()), idsOf(expected, lastPage * size, size));
    mFixture->press(RemoteKey::Green);
    QCOMPARE(idsOf(mFixture->shownResults()), idsOf(expected, (lastPage - 1) * size, size));
    // From the page before the last, lastPage presses go one past the first page; the page must
    // stay on the first one.
    mFixture->press(RemoteKey::Green, lastPage);
    QCOMPARE(idsOf(mFixture->shownResults()), idsOf(expected, 0, size));
}

void tst_SearchResultWidget::moreTweetsRepaintsFromLastShown()
{
    search("weekend");
    const QJsonArray first = mFixture->serviceSearch("weekend", 20);
    // The 20th result, the last one of the first request.
    const QString lastShown = first.at(19).toObject().value("id_str").toString();
    mFixture->press(RemoteKey::Yellow, (first.size() - 1) / resultsPageSize());
    QLabel *more = visibleLabel(mFixture->searchResults(), "More Tweets");
    QVERIFY(more);
    // From the first result, one Down per shown result passes the last one and reaches More
    // Tweets.
    mFixture->press(Qt::Key_Down, mFixture->shownResults().size());
    QCOMPARE(mFixture->focused(), more);
    mFixture->press(RemoteKey::Ok);

    // The older request starts at the last result shown, so the new first page begins with that
    // same tweet.
    const QJsonArray older = mFixture->serviceSearch("weekend", 5, lastShown);
    QTRY_COMPARE_WITH_TIMEOUT(idsOf(mFixture->shownResults()), idsOf(older, 0, resultsPageSize()), ActionTimeoutMs);
    QCOMPARE(idsOf(mFixture->shownResults()).first(), lastShown);
    QTRY_COMPARE(mFixture->focused(), mFixture->shownResults().first());
    // The older page is fetched with the same query as the first.
    QCOMPARE(parameter(mFixture->searchRequests().last(), "q"), QStringLiteral("weekend"));
}

// A search whose older page is empty: "More Tweets" goes, Down stays on
// the last result.
void tst_SearchResultWidget::moreTweetsHiddenOnceResultsEnd()
{
    search("lemon");
    const int total = mFixture->serviceSearch("lemon", 20).size();
    // More than one page but fewer than 20, so the first request already held every result and the
    // older one brings nothing new.
    QVERIFY(total > resultsPageSize() && total < 20);
    mFixture->press(RemoteKey::Yellow, (total - 1) / resultsPageSize());
    const QList<TweetItem *> items = mFixture->shownResults();
    mFixture->press(Qt::Key_Down, items.size());
    QLabel *more = visibleLabel(mFixture->searchResults(), "More Tweets");
    QVERIFY(more);
    QCOMPARE(mFixture->focused(), more);
    mFixture->press(RemoteKey::Ok);

    // The focus returns to a tweet once the empty older page has arrived.
    QTRY_VERIFY_WITH_TIMEOUT(mFixture->focused() && qobject_cast<TweetItem *>(mFixture->focused()), ActionTimeoutMs);
    QVERIFY(!more->isVisible());
    // Six Down presses go past the end; the focus must stay on the last result.
    mFixture->press(Qt::Key_Down, 6);
    QCOMPARE(mFixture->focused(), mFixture->shownResults().last());
    QVERIFY(!more->isVisible());
}

void tst_SearchResultWidget::messageInsteadOfList_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("message");
    // Status 0 adds no fault: the first row's query is refused by the service itself and the last
    // finds nothing.
    QTest::addRow("refused by the service") << "#rejected" << 0 << InvalidQuery;
    QTest::addRow("service error") << "tea" << 500 << InvalidQuery;
    QTest::addRow("nothing found") << "zzqqxx" << 0 << NoResult;
}

void tst_SearchResultWidget::messageInsteadOfList()
{
    QFETCH(QString, text);
    QFETCH(int, status);
    QFETCH(QString, message);
    if (status) {
        ServiceFault fault;
        fault.pathPrefix = "/1.1/search/";
        fault.status = status;
        mFixture->service().service().setFault(fault);
    }
    search(text);
    QLabel *label = visibleLabel(mFixture->searchResults(), message);
    QVERIFY(label);
    // Both messages are styled red.
    QVERIFY(label->styleSheet().contains("color:red"));
    QVERIFY(mFixture->shownResults().isEmpty());
    QVERIFY(!visibleLabel(mFixture->searchResults(), "More Tweets"));
    // Return goes back to the input.
    mFixture->press(RemoteKey::Return);
    QTRY_VERIFY(mFixture->searchEntry()->isVisible());
}

// The reply goes out from the second result of the second page (the
// seventh at five a page); the list is not repainted from its first page
// and the focus is back on that result.
void tst_SearchResultWidget::replyFromSeventhResultKeepsPage()
{
    search("weekend");
    mFixture->press(RemoteKey::Yellow);
    const QStringList page = idsOf(mFixture->shownResults());
    mFixture->press(Qt::Key_Down);
    // With five a page, item 1 of the second page is the seventh result overall.
    TweetItem *seventh = mFixture->shownResults().value(1);
    QCOMPARE(mFixture->focused(), seventh);
    const Tweet_Data_S target = recordOf(seventh);
    mFixture->press(RemoteKey::Ok);
    QTRY_VERIFY(qobject_cast<MessageDetail *>(mFixture->focused()));
    // Blue replies to somebody else's tweet.
    QVERIFY(target.screenName != mFixture->service().service().demoAccount().screenName);
    mFixture->press(RemoteKey::Blue);
    // The reply input opens prefilled with the author's handle and a blank.
    QTRY_COMPARE(mFixture->focusedText(), QString("@%1 ").arg(target.screenName));
    mFixture->typeAndSend("So true");

    QTRY_COMPARE_WITH_TIMEOUT(mFixture->focused(), seventh, ActionTimeoutMs);
    // The page is still the one that held the seventh result, not the first page again.
    QCOMPARE(idsOf(mFixture->shownResults()), page);
    // The latest tweet in the service's timeline is the reply, linked to the chosen result.
    const QJsonObject reply = mFixture->serviceTimeline(1).at(0).toObject();
    QCOMPARE(reply.value("text").toString(), QString("@%1 So true").arg(target.screenName));
    QCOMPARE(reply.value("in_reply_to_status_id_str").toString(), target.tweetId);
    // Down goes on from there: to the result below, or to the next page
    // where this one ends with it.
    mFixture->press(Qt::Key_Down);
    // A page of only two results ends at the replied one, so Down moves on to the next page's
    // first result.
    if (page.size() > 2)
        QCOMPARE(mFixture->focused(), mFixture->shownResults().value(2));
    else
        QTRY_COMPARE(mFixture->focused(), mFixture->shownResults().value(0));
    QVERIFY(recordOf(qobject_cast<TweetItem *>(mFixture->focused())).tweetId != target.tweetId);
}

void tst_SearchResultWidget::favouriteFromDetailMarksResult()
{
    search("weekend");
    // The third result, or the page's last where fewer fit.
    const int index = qMin(2, resultsPageSize() - 1);
    mFixture->press(Qt::Key_Down, index);
    const Tweet_Data_S target = recordOf(mFixture->shownResults().value(index));
    QVERIFY(!target.isFavorited);
    mFixture->press(RemoteKey::Ok);
    QTRY_VERIFY(qobject_cast<MessageDetail *>(mFixture->focused()));
    mFixture->press(RemoteKey::Red);
    // The shown result is marked while the detail is still open, before Return.
    QTRY_VERIFY_WITH_TIMEOUT(recordOf(mFixture->shownResults().value(index)).isFavorited, ActionTimeoutMs);
    QVERIFY(qobject_cast<MessageDetail *>(mFixture->focused()));
    mFixture->press(RemoteKey::Return);
    QTRY_COMPARE(mFixture->focused(), mFixture->shownResults().value(index));
}

void tst_SearchResultWidget::newResultNoticeMerges()
{
    search("weekend");
    LoadRunner *poller = mFixture->searchResults()->findChild<LoadRunner *>();
    QVERIFY(poller);
    // Longer than the poller's 500 ms answer check, which each poll restarts.
    poller->setInterval(1000);
    const QStringList before = idsOf(mFixture->shownResults());
    // A new matching tweet posted at the service under another account, for the next poll to find.
    const QString newId = mFixture->service().service().postHomeTweet("wei", "A quiet weekend at last");
    QVERIFY(!newId.isEmpty());

    QLabel *notice = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((notice = visibleLabel(mFixture->searchResults(),
                                  "<font color='#0067AD'><p style='margin:0px' align='center'>1 new Tweets</p></font>")),
                             ActionTimeoutMs);
    // The notice sits above the first result, so one Up from it reaches the notice.
    mFixture->press(Qt::Key_Up);
    QCOMPARE(mFixture->focused(), notice);
    mFixture->press(RemoteKey::Ok);

    QTRY_COMPARE(recordOf(mFixture->shownResults().value(0)).tweetId, newId);
    // The new tweet is merged in at the top and the page keeps its size, so the last of the old
    // page drops off.
    QCOMPARE(idsOf(mFixture->shownResults()), QStringList{newId} + before.mid(0, resultsPageSize() - 1));
    QVERIFY(!notice->isVisible());
    QCOMPARE(mFixture->focused(), mFixture->shownResults().first());
}

// Polls go out while the results show, and none once the viewer went home.
void tst_SearchResultWidget::leavingStopsResultPolls()
{
    search("weekend");
    LoadRunner *poller = mFixture->searchResults()->findChild<LoadRunner *>();
    QVERIFY(poller);
    // A short interval makes polls arrive quickly while the results are shown.
    poller->setInterval(100);
    const auto polls = [this] {
        int count = 0;
        // Only polls carry since_id; the first search does not, so it is not counted.
        for (const RequestLogEntry &entry : mFixture->searchRequests())
            count += parameter(entry, "since_id").isEmpty() ? 0 : 1;
        return count;
    };
    QTRY_VERIFY_WITH_TIMEOUT(polls() > 0, ActionTimeoutMs);
    mFixture->press(RemoteKey::Red);
    QTRY_VERIFY(mFixture->home()->isVisible());
    // A poll already on its way when the screen closed may still land.
    QTest::qWait(TestTimeScale::scaled(500));
    // Counted after the settle wait, so only polls sent after leaving would change it.
    const int seen = polls();
    QTest::qWait(TestTimeScale::scaled(1000));
    QCOMPARE(polls(), seen);
}

QTEST_MAIN(tst_SearchResultWidget)
#include "tst_searchresultwidget.moc"
