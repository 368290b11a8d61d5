/*
 * Drives the application's main window in tests: it builds a MainWidget sized to the chosen
 * screen, sends key events to whatever widget holds the focus, and waits with QTest::qWaitFor, up
 * to LoadTimeoutMs, for the screens to settle. Alongside this, mClient queries the test service
 * directly with the demo account's token, so tests can compare what the screens show with what the
 * service holds. mService's request log and faults let tests count requests and make them fail.
 * Pages are reached through openPage, signIn or openMessages, and close, which the destructor also
 * calls, empties the account data and database and resets the service.
 */
#include "mainscreenfixture.h"
#include "screenlists.h"

#include "signedclient.h"
#include "support/remotekey.h"
#include "account/accountmanagerhelper.h"
#include "account/oauthview.h"
#include "app/mainwidget.h"
#include "core/systemconfig.h"
#include "data/datahunter.h"
#include "data/tweet.h"
#include "data/tweetsmanager.h"
#include "net/connection.h"
#include "platform/remotekey.h"
#include "screens/followitem.h"
#include "screens/friendswidget.h"
#include "screens/homewidget.h"
#include "screens/mainuiwidget.h"
#include "screens/messagewidget.h"
#include "screens/navigatewidget.h"
#include "screens/profilewidget.h"
#include "screens/searchresultwidget.h"
#include "screens/searchwidget.h"
#include "screens/tweetitem.h"
#include "ui/downloadlabel.h"
#include "ui/elidedline.h"
#include "ui/uilook.h"

#include <QApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QTextEdit>
#include <QtTest>

namespace {

// The upper bound for every wait here; a wait that runs out returns false instead of hanging.
const int LoadTimeoutMs = 15000;

} // namespace

MainScreenFixture::MainScreenFixture(const QSize &screen)
    : mScreen(screen)
{
    // The screen size goes into SystemConfig before UiLook::apply, and showWindow later resizes
    // each window to the same mScreen.
    SystemConfig::setScreenWidth(screen.width());
    SystemConfig::setScreenHeight(screen.height());
    UiLook::apply();
    // The client signs its own requests with the demo account's access token and secret,
    // independently of any window.
    mClient = std::make_unique<SignedClient>(mService.service());
    const DemoAccount demo = mService.service().demoAccount();
    mClient->setToken(demo.accessToken, demo.tokenSecret);
}

bool MainScreenFixture::mainScreenSettled()
{
    // Settled means the main UI is shown, its DownloadLabel is hidden and DataHunter has no queued
    // requests; all three are polled together until they hold at the same time or the wait runs
    // out.
    return QTest::qWaitFor(
        [this] {
            MainUIWidget *main = mainUI();
            return main && main->isVisible() && !main->findChild<DownloadLabel *>()->isVisible()
                   && DataHunter::requestQueue().isEmpty();
        },
        LoadTimeoutMs);
}

bool MainScreenFixture::openPage(const QString &page)
{
    static const QMap<QString, int> MainScreenPages = {
        {"home", NavigateWidget::Home},       {"profile", NavigateWidget::Profile},
        {"messages", NavigateWidget::Message}, {"friends", NavigateWidget::Friends},
        {"search", NavigateWidget::Search},
    };
    // The account screen is just the freshly opened window; the sign-in page is one Down press
    // from there and counts as open once its OAuthView is visible.
    if (page == "account screen")
        return openWindow();
    if (page == "sign-in page") {
        if (!openWindow())
            return false;
        press(Qt::Key_Down);
        press(RemoteKey::Ok);
        return QTest::qWaitFor(
            [this] {
                auto *view = window()->findChild<OAuthView *>();
                return view && view->isVisible();
            },
            LoadTimeoutMs);
    }
    // Every other page needs a signed-in home screen first.
    if (!signIn())
        return false;
    if (page == "search results") {
        openSearch();
        return QTest::qWaitFor([this] { return focused() == searchEntry(); }, LoadTimeoutMs) && searchFor("tea")
               && mainScreenSettled();
    }
    // A name missing from MainScreenPages maps to 0, which means no Right press, so home stays
    // visible and the check below returns false.
    if (page != "home")
        openEntry(MainScreenPages.value(page));
    // Success also needs home's visibility to match the request: shown for "home", hidden for any
    // other page.
    return mainScreenSettled() && home()->isVisible() == (page == "home");
}

MainScreenFixture::~MainScreenFixture()
{
    close();
}

bool MainScreenFixture::openWindow()
{
    // The demo account is stored before the window exists, so the account screen has it to offer.
    mService.storeDemoAccount();
    return showWindow();
}

bool MainScreenFixture::showWindow()
{
    // Assigning a new window destroys any earlier one held here.
    mWindow = std::make_unique<MainWidget>();
    mWindow->resize(mScreen);
    mWindow->show();
    if (!QTest::qWaitForWindowActive(mWindow.get()))
        return false;
    // press() needs a focused widget, so the window counts as ready only once some widget has the
    // focus.
    return QTest::qWaitFor([] { return QApplication::focusWidget() != nullptr; }, LoadTimeoutMs);
}

bool MainScreenFixture::openAndChooseAccount()
{
    if (!openWindow())
        return false;
    // Ok picks the account the focus starts on.
    press(RemoteKey::Ok);
    return true;
}

bool MainScreenFixture::returnAndChooseAccount()
{
    // Unlike openAndChooseAccount, this does not store the demo account again; the account already
    // saved is the one chosen.
    if (!showWindow())
        return false;
    press(RemoteKey::Ok);
    return true;
}

bool MainScreenFixture::signIn()
{
    if (!openAndChooseAccount())
        return false;
    // Signed in means home is visible with at least one tweet item shown.
    return QTest::qWaitFor([this] { return home() && home()->isVisible() && !shownItems().isEmpty(); },
                           LoadTimeoutMs);
}

void MainScreenFixture::close()
{
    mWindow.reset();
    // Requests the screens left on their way still hold their connections.
    if (!QTest::qWaitFor([] { return Connection::openConnections() == 0; }, LoadTimeoutMs))
        qWarning() << "MainScreenFixture::close: requests still on their way";
    // Cleanup runs only after the window is gone and the connection wait has finished. The
    // "socialconnection" database connection is removed only after AccountManagerHelper has
    // released the database, and the service is reset last.
    MainUIWidget::clearAccountData();
    AccountManagerHelper::releaseDataBase();
    AccountManagerHelper::logout();
    AccountManagerHelper::setTokenSecret(QString());
    AccountManagerHelper::setUserInfo(QString(), QString());
    QSqlDatabase::removeDatabase("socialconnection");
    mService.service().reset();
}

MainUIWidget *MainScreenFixture::mainUI() const
{
    return mWindow ? mWindow->findChild<MainUIWidget *>() : nullptr;
}

HomeWidget *MainScreenFixture::home() const
{
    return mWindow ? mWindow->findChild<HomeWidget *>() : nullptr;
}

NavigateWidget *MainScreenFixture::navigate() const
{
    return mWindow ? mWindow->findChild<NavigateWidget *>() : nullptr;
}

void MainScreenFixture::press(Qt::Key key, int times)
{
    for (int i = 0; i < times; ++i) {
        // The focus is looked up again for each repeat because a key may move it; with no focused
        // widget, QVERIFY2 records a failure and leaves press early.
        QWidget *target = QApplication::focusWidget();
        QVERIFY2(target, "no widget has the focus");
        remoteKey(target, key);
    }
}

void MainScreenFixture::typeAndSend(const QString &text)
{
    for (int i = 0; i < text.size(); ++i) {
        QWidget *target = QApplication::focusWidget();
        const QChar c = text.at(i);
        // Only ASCII characters get a key code, the upper-case letter; anything else is sent with
        // code 0, and the character rides in the event text.
        const int key = c.unicode() < 0x80 ? c.toUpper().unicode() : 0;
        // A character beyond the first plane (an emoji) comes as one key.
        const int length = c.isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, text.mid(i, length));
        // Skips the low surrogate already sent; "a🌙" gives two events, 'A' with text "a", then 0
        // with the two-unit emoji.
        i += length - 1;
        QApplication::sendEvent(target, &event);
    }
    // The keyboard's "send" key (F5 on a PC).
    press(RemoteKey::Finish);
}

QWidget *MainScreenFixture::focused() const
{
    return QApplication::focusWidget();
}

QString MainScreenFixture::focusedText() const
{
    QWidget *widget = focused();
    // A text edit reports its whole plain text, and any other widget its "text" property; with no
    // focused widget the result is an empty string.
    if (auto *edit = qobject_cast<QTextEdit *>(widget))
        return readable(edit->toPlainText());
    // A caption shortened to its room still names the whole entry.
    if (auto *line = qobject_cast<ElidedLine *>(widget))
        return readable(line->fullText());
    return widget ? readable(widget->property("text").toString()) : QString();
}

ServiceFault cursorLoopFault(const QString &path, const QStringList &ids)
{
    ServiceFault loop;
    loop.pathPrefix = path;
    loop.status = 200;
    // The ids are joined with commas straight into the JSON array, so {"1","2"} gives "ids":[1,2];
    // the cursor fields are fixed, so every answer built from this fault carries the same next
    // cursor.
    loop.body = QStringLiteral(R"({"ids":[%1],"next_cursor":1600000000000000020,)"
                               R"("next_cursor_str":"1600000000000000020","previous_cursor":0,)"
                               R"("previous_cursor_str":"0"})")
                    .arg(ids.join(QLatin1Char(',')))
                    .toUtf8();
    return loop;
}

ServiceFault refusedTokenFault()
{
    ServiceFault refused;
    // Set for the /1.1/ prefix with status 401 and a JSON error body.
    refused.pathPrefix = "/1.1/";
    refused.status = 401;
    refused.body = R"({"errors":[{"code":89,"message":"Invalid or expired token."}]})";
    return refused;
}

QString readable(QString shown)
{
    // Strips each listed mark wherever it occurs, so a shown caption compares equal to a plain
    // string.
    for (const QChar mark : {QChar(0x2068), QChar(0x2069), QChar(0x200B)})
        shown.remove(mark);
    return shown;
}

QList<TweetItem *> MainScreenFixture::shownItems() const
{
    QList<TweetItem *> shown;
    if (!home())
        return shown;
    for (TweetItem *item : home()->findChildren<TweetItem *>()) {
        // isVisibleTo(home()) counts the items that would show whenever home does, so the list is
        // right even while home itself is hidden.
        if (item->isVisibleTo(home()))
            shown.append(item);
    }
    return shown;
}

TweetItem *MainScreenFixture::focusedItem() const
{
    return qobject_cast<TweetItem *>(focused());
}

QLabel *MainScreenFixture::homeLabel(const QString &text) const
{
    // Returns the first label whose text matches exactly, or nullptr; home() is not checked here
    // and must exist.
    for (QLabel *label : home()->findChildren<QLabel *>()) {
        if (label->text() == text)
            return label;
    }
    return nullptr;
}

QJsonArray MainScreenFixture::serviceTimeline(int count, const QString &maxId)
{
    // max_id is sent only when given; a body that is not a JSON array yields an empty array.
    QVariantMap params{{"count", count}};
    if (!maxId.isEmpty())
        params.insert("max_id", maxId);
    const Answer answer = mClient->get("/1.1/statuses/home_timeline.json", params);
    return QJsonDocument::fromJson(answer.body).array();
}

// ---- search

SearchWidget *MainScreenFixture::searchEntry() const
{
    return mWindow ? mWindow->findChild<SearchWidget *>() : nullptr;
}

SearchResultWidget *MainScreenFixture::searchResults() const
{
    return mWindow ? mWindow->findChild<SearchResultWidget *>() : nullptr;
}

void MainScreenFixture::openSearch()
{
    openEntry(NavigateWidget::Search);
}

bool MainScreenFixture::searchFor(const QString &text)
{
    if (!searchEntry() || focused() != searchEntry())
        return false;
    press(RemoteKey::Ok);
    // Ok opens the text editor, and typing waits until a QTextEdit has the focus.
    if (!QTest::qWaitFor([this] { return qobject_cast<QTextEdit *>(focused()) != nullptr; }, LoadTimeoutMs))
        return false;
    typeAndSend(text);
    press(Qt::Key_Right);
    press(RemoteKey::Ok);
    // The search counts as done only once the result screen is visible.
    return QTest::qWaitFor([this] { return searchResults() && searchResults()->isVisible(); }, LoadTimeoutMs);
}

QList<TweetItem *> MainScreenFixture::shownResults() const
{
    QList<TweetItem *> shown;
    if (!searchResults())
        return shown;
    for (TweetItem *item : searchResults()->findChildren<TweetItem *>()) {
        if (item->isVisibleTo(searchResults()))
            shown.append(item);
    }
    return shown;
}

QJsonArray MainScreenFixture::serviceSearch(const QString &text, int count, const QString &maxId)
{
    QVariantMap params{{"q", text}, {"count", count}};
    if (!maxId.isEmpty())
        params.insert("max_id", maxId);
    const Answer answer = mClient->get("/1.1/search/tweets.json", params);
    // The service wraps search hits in the "statuses" member of an object.
    return QJsonDocument::fromJson(answer.body).object().value("statuses").toArray();
}

QList<RequestLogEntry> MainScreenFixture::searchRequests()
{
    QList<RequestLogEntry> requests;
    for (const RequestLogEntry &entry : mService.service().requestLog()) {
        // The path must match exactly, so requests to other paths are left out.
        if (entry.path == QLatin1String("/1.1/search/tweets.json"))
            requests.append(entry);
    }
    return requests;
}

Tweet_Data_S recordOf(TweetItem *item)
{
    // A null item gives a default-constructed record rather than a failure.
    return item ? item->itemData().value<Tweet_Data_S>() : Tweet_Data_S();
}

QStringList idsOf(const QList<TweetItem *> &items)
{
    QStringList ids;
    for (TweetItem *item : items)
        ids.append(recordOf(item).tweetId);
    return ids;
}

QStringList cachedHomeIds()
{
    QList<Tweet *> tweets;
    QStringList ids;
    // A return of 0 counts as success; any other result gives an empty list.
    if (TweetsManager::getHomeTimeline(tweets, 0) == 0) {
        for (const Tweet *tweet : tweets)
            ids.append(tweet->id());
    }
    return ids;
}

QJsonObject findTweet(const QJsonArray &tweets, const QString &id)
{
    for (const QJsonValue &tweet : tweets) {
        if (tweet.toObject().value("id_str").toString() == id)
            return tweet.toObject();
    }
    // An empty object means no tweet carried that id_str.
    return QJsonObject();
}

MessageWidget *MainScreenFixture::messages() const
{
    return mWindow ? mWindow->findChild<MessageWidget *>() : nullptr;
}

bool MainScreenFixture::openMessages()
{
    if (!signIn())
        return false;
    openEntry(NavigateWidget::Message);
    // The messages screen counts as open only once it has at least one interlocutor id.
    return QTest::qWaitFor([this] { return messages() && messages()->isVisible()
                                           && !messages()->interlocutorIds().isEmpty(); },
                           LoadTimeoutMs);
}

QJsonArray MainScreenFixture::serviceArray(const QString &path, const QVariantMap &params)
{
    return serviceGet(path, params).array();
}

ProfileWidget *MainScreenFixture::profile() const
{
    return mWindow ? mWindow->findChild<ProfileWidget *>() : nullptr;
}

FriendsWidget *MainScreenFixture::friends() const
{
    return mWindow ? mWindow->findChild<FriendsWidget *>() : nullptr;
}

void MainScreenFixture::openEntry(int entry)
{
    // Up moves onto the navigation row, where the focus must name Home; entry is then the number
    // of Right presses from Home, so 2 selects the entry two steps to the right. If the check
    // fails, QCOMPARE leaves openEntry before any move.
    press(Qt::Key_Up);
    QCOMPARE(focusedText(), QStringLiteral("Home"));
    press(Qt::Key_Right, entry);
    press(RemoteKey::Ok);
}

QJsonDocument MainScreenFixture::serviceGet(const QString &path, const QVariantMap &params)
{
    return QJsonDocument::fromJson(mClient->get(path, params).body);
}

int MainScreenFixture::serviceRequests(const QString &prefix, const QString &param, const QString &value)
{
    int count = 0;
    for (const RequestLogEntry &entry : mService.service().requestLog()) {
        if (!entry.path.startsWith(prefix))
            continue;
        // With no param, every entry under the prefix counts; otherwise an entry counts once if
        // any of its parameter pairs equals param and value.
        bool matches = param.isEmpty();
        for (const auto &pair : entry.parameters)
            matches = matches || (pair.first == param && pair.second == value);
        count += matches ? 1 : 0;
    }
    return count;
}

QStringList MainScreenFixture::serviceIds(const QString &path, const QString &userId)
{
    const QString body = QString::fromUtf8(mClient->get(path, {{"user_id", userId}}).body);
    // Takes the digits and commas between "ids":[ and ], so "ids":[4,5] gives {"4","5"}; an empty
    // list or no match at all gives an empty QStringList.
    const QRegularExpressionMatch list = QRegularExpression(R"("ids":\[([0-9,]*)\])").match(body);
    return list.captured(1).split(QLatin1Char(','), Qt::SkipEmptyParts);
}

bool MainScreenFixture::showFriendsTab(int tab)
{
    press(Qt::Key_Left);
    // The difference sets both direction and count: from tab 0 to tab 2 is two Down presses, and
    // from 2 to 0 is two Up presses.
    const int steps = tab - friends()->currentTab();
    press(steps < 0 ? Qt::Key_Up : Qt::Key_Down, qAbs(steps));
    press(RemoteKey::Ok);
    // Shown means no queued requests, the wanted tab current, and at least one FollowItem on view.
    const bool shown = QTest::qWaitFor(
        [this, tab] {
            return DataHunter::requestQueue().isEmpty() && friends()->currentTab() == tab
                   && !ScreenLists::shownItems<FollowItem>(friends()).isEmpty();
        },
        LoadTimeoutMs);
    // Right is pressed even after a wait that timed out, so the focus leaves the tab list either
    // way.
    press(Qt::Key_Right);
    return shown;
}

void MainScreenFixture::failRequests(const QString &prefix)
{
    ServiceFault broken;
    broken.pathPrefix = prefix;
    broken.status = 500;
    broken.body = R"({"errors":[{"code":131,"message":"Internal error"}]})";
    // Unlike cursorLoopFault and refusedTokenFault, which only build a fault, this installs the
    // 500 fault on the service at once.
    mService.service().setFault(broken);
}
