/*
 * Drives the friends screen of the real main window with remote key presses against a local
 * service, and checks what it shows against what the service reports for the demo user. init
 * builds a fresh MainScreenFixture and cleanup destroys it, so each test signs in and opens the
 * screen itself, mostly through openFriends, which waits until the request queue is empty and
 * follow items are on screen. The file-level helpers read the ids of the shown FollowItems, the
 * focused user and the blue key's help-bar caption, and settled() is the readiness check after
 * each key press. Some tests arm service faults (failed, silent or looping requests) before the
 * press that sends the request, and clear them before reading the service's lists again.
 */
#include "mainscreenfixture.h"
#include "screenlists.h"
#include "data/datahunter.h"
#include "data/follow_data_s.h"
#include "data/friendsmanager.h"
#include "data/packagetype.h"
#include "data/usersmanager.h"
#include "app/mainwidget.h"
#include "core/systemconfig.h"
#include "platform/remotekey.h"
#include "net/connection.h"
#include "screens/followitem.h"
#include "screens/mainhelpbar.h"
#include "screens/mainuiwidget.h"
#include "screens/homewidget.h"
#include "screens/friendsframe.h"
#include "screens/friendswidget.h"
#include "screens/navigatewidget.h"
#include "screens/profilewidget.h"
#include "screens/tweetitem.h"
#include "ui/operateresultwidget.h"
#include "ui/qshortcutkey.h"
#include "ui/waitwidget.h"
#include "ui/yesornodialog.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QPushButton>
#include <QTextDocument>
#include <QtTest>

using namespace ScreenLists;

namespace {

// Bound for every wait on a page load; it is longer than the 5 s default that QTRY_VERIFY uses.
const int LoadTimeoutMs = 15000;
// Every service list and cached count in these tests is read for this user.
const QString DemoId = QStringLiteral("4816309");

// Returns ids in the order shownItems gives them, so a test can compare them with a slice of the
// service's id list.
QStringList userIds(QWidget *screen)
{
    QStringList ids;
    for (FollowItem *item : shownItems<FollowItem>(screen))
        ids.append(item->itemData().value<Follow_Data_S>().userId);
    return ids;
}

QString focusedUser(QWidget *focused)
{
    // The cast gives null when the focus is on a tab, a dialog or nothing. The result is then an
    // empty id, which never matches a real user id.
    auto *item = qobject_cast<FollowItem *>(focused);
    return item ? item->itemData().value<Follow_Data_S>().userId : QString();
}

// The blue key's caption on the main screen's help bar.
QString blueCaption(QWidget *mainUI)
{
    // Each lookup may find nothing, so each step falls back to null or an empty list, and a
    // missing bar reads as an empty caption.
    QWidget *mainBar = mainUI->findChild<MainHelpBar *>();
    QShortCutKey *bar = mainBar ? mainBar->findChild<QShortCutKey *>() : nullptr;
    const QList<QPushButton *> keys = bar ? bar->findChildren<QPushButton *>() : QList<QPushButton *>();
    // Red, green, yellow, blue: the remote's order.
    const int blue = 3;
    // With fewer than four buttons, or a blue button hidden inside the bar, the caption is empty.
    // Visibility is judged against the bar, so whether the bar itself is shown does not matter.
    return keys.size() > blue && keys.at(blue)->isVisibleTo(bar) ? keys.at(blue)->text() : QString();
}

// Where the overlay of each wait form and failure notice stood in its
// window while shown; they come and go inside the key press that started
// the action.
class ActionOverlays : public QObject
{
public:
    // Filtering on the application object sees Show events for every widget, so forms that are
    // created and gone within one key press are still recorded.
    ActionOverlays() { qApp->installEventFilter(this); }
    // Class names, in the order the forms were shown; places holds the matching overlay rectangle
    // at the same index.
    QStringList shown;
    QList<QRect> places;

protected:
    // Returns false in every case, so no event is held back from its widget.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *form = qobject_cast<QWidget *>(watched);
        // qobject_cast on null gives null, so objects that are not widgets fall through to the
        // early return.
        const bool actionForm = qobject_cast<waitWidget *>(form) || qobject_cast<OperateResultWidget *>(form);
        if (event->type() != QEvent::Show || !actionForm)
            return false;
        QWidget *overlay = form->parentWidget();
        shown.append(form->metaObject()->className());
        // The overlay's top-left is mapped into its window and paired with its size, which gives
        // the area it greys. The test compares this with the full screen.
        places.append(QRect(overlay->mapTo(overlay->window(), QPoint(0, 0)), overlay->size()));
        return false;
    }
};

} // namespace

// The friends screen in the real main window, driven by the remote against
// the local service.
class tst_FriendsWidget : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void followingTabShowsOwnFollowing();
    void unfollowThenFollowChangeServiceListCountsAndCaption();
    void profileOpenedHereReturnsToSameUser();
    void usersLikeAnyOther_data();
    void usersLikeAnyOther();
    void failedListShowsFailureAndLaterVisitRecovers();
    void followPopUpsCoverTheWholeWindow();
    void nameTooWideEndsInEllipsisBeforeScreenName_data();
    void nameTooWideEndsInEllipsisBeforeScreenName();
    void cursorLoopEndsListWithWhatWasRead_data();
    void cursorLoopEndsListWithWhatWasRead();
    void waitingListLeftByRedAndReturn_data();
    void waitingListLeftByRedAndReturn();

private:
    FriendsWidget *openFriends();
    void showTab(int tab);
    void focusUser(const QString &userId);
    bool settled();
    QStringList serviceIds(const QString &path);
    QList<int> counts();

    // Recreated for each test function and each data row, so no window, cache or service state
    // carries over between them.
    std::unique_ptr<MainScreenFixture> mFixture;
};

void tst_FriendsWidget::init()
{
    mFixture = std::make_unique<MainScreenFixture>();
    // If the service failed to start, every wait below would run to its timeout; checking here
    // fails the test at once.
    QVERIFY(mFixture->service().isRunning());
}

void tst_FriendsWidget::cleanup()
{
    mFixture.reset();
}

bool tst_FriendsWidget::settled()
{
    // Both parts are needed. An empty queue before the friends screen exists, or a visible screen
    // with requests still queued, would each let a wait end early.
    return DataHunter::requestQueue().isEmpty() && mFixture->friends() && mFixture->friends()->isVisible();
}

QStringList tst_FriendsWidget::serviceIds(const QString &path)
{
    return mFixture->serviceIds(path, DemoId);
}

QList<int> tst_FriendsWidget::counts()
{
    // Following first, then followers; for example {17, 27} for the fresh demo data.
    auto *frame = mFixture->friends()->findChild<FriendsFrame *>();
    return {frame->count(FriendsFrame::FollowingTab), frame->count(FriendsFrame::FollowersTab)};
}

FriendsWidget *tst_FriendsWidget::openFriends()
{
    // Returns null when sign-in fails or no follow item appears in time, so every caller checks
    // the result with QVERIFY.
    if (!mFixture->signIn())
        return nullptr;
    mFixture->openEntry(NavigateWidget::Friends);
    if (!QTest::qWaitFor([this] { return settled() && !shownItems<FollowItem>(mFixture->friends()).isEmpty(); },
                         LoadTimeoutMs))
        return nullptr;
    return mFixture->friends();
}

void tst_FriendsWidget::showTab(int tab)
{
    // A failure returns only from this helper; it is recorded, but the calling test goes on.
    QVERIFY(mFixture->showFriendsTab(tab));
}

// Down (and yellow) through the list until the user has the focus.
void tst_FriendsWidget::focusUser(const QString &userId)
{
    // At most 40 presses, stopping as soon as the user has the focus. Waiting after each press
    // lets a press that loads another page finish before the next one.
    for (int i = 0; i < 40 && focusedUser(mFixture->focused()) != userId; ++i) {
        mFixture->press(Qt::Key_Down);
        QTRY_VERIFY_WITH_TIMEOUT(settled() && qobject_cast<FollowItem *>(mFixture->focused()), LoadTimeoutMs);
    }
    // Fails if 40 presses did not reach the user.
    QCOMPARE(focusedUser(mFixture->focused()), userId);
}

void tst_FriendsWidget::followingTabShowsOwnFollowing()
{
    FriendsWidget *friends = openFriends();
    QVERIFY(friends);
    QCOMPARE(counts(), (QList<int>{17, 27}));
    // The first page must be the leading pageSize ids of the service's list, in the same order.
    QCOMPARE(userIds(friends), serviceIds("/1.1/friends/ids.json").mid(0, pageSize(friends)));
    QCOMPARE(focusedUser(mFixture->focused()), userIds(friends).value(0));
    QCOMPARE(ratio(friends), QStringLiteral("1/17"));
    // Blue on a followed user offers to unfollow.
    QCOMPARE(blueCaption(mFixture->mainUI()), QStringLiteral("Unfollow"));
    // Followers: the first page of the 27, each marked from the cached
    // following list.
    showTab(FriendsFrame::FollowersTab);
    const QStringList followers = serviceIds("/1.1/followers/ids.json");
    QCOMPARE(userIds(friends), followers.mid(0, pageSize(friends)));
    const QStringList following = serviceIds("/1.1/friends/ids.json");
    for (FollowItem *item : shownItems<FollowItem>(friends)) {
        const Follow_Data_S user = item->itemData().value<Follow_Data_S>();
        // Each follower's mark must agree with whether the following ids contain that user.
        QCOMPARE(user.isFollowing, following.contains(user.userId));
    }
}

void tst_FriendsWidget::unfollowThenFollowChangeServiceListCountsAndCaption()
{
    FriendsWidget *friends = openFriends();
    QVERIFY(friends);
    const QStringList before = serviceIds("/1.1/friends/ids.json");
    const QString first = before.value(0);
    QCOMPARE(focusedUser(mFixture->focused()), first);
    // Blue opens a confirmation dialog; nothing is sent until Ok.
    mFixture->press(RemoteKey::Blue);
    QTRY_VERIFY(visibleChild<yesOrNoDialog>(mFixture->window()));
    QVERIFY(visibleChild<yesOrNoDialog>(mFixture->window())->findChild<QLabel *>()->text().startsWith("Unfollow friend"));
    mFixture->press(RemoteKey::Ok);
    // Waits on the service first and then on the screen. The reloaded page must be the old list
    // shifted by one, with focus on the former second user.
    QTRY_VERIFY_WITH_TIMEOUT(!serviceIds("/1.1/friends/ids.json").contains(first), LoadTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(settled() && userIds(friends) == before.mid(1, pageSize(friends)), LoadTimeoutMs);
    // 17 - 1 = 16 following; the 27 followers are unchanged.
    QCOMPARE(counts(), (QList<int>{16, 27}));
    QCOMPARE(focusedUser(mFixture->focused()), before.value(1));
    QCOMPARE(ratio(friends), QStringLiteral("1/16"));
    QCOMPARE(blueCaption(mFixture->mainUI()), QStringLiteral("Unfollow"));
    UserDynamicInfo mine;
    // The user info and the friends cache must both show the new count, not only the screen.
    UsersManager::getUserDynamicInfo(DemoId, mine);
    QCOMPARE(mine.friendsCount(), 16);
    QCOMPARE(FriendsManager::getCachedFriendCount(FOLLOWING_IDS, DemoId), 16);

    // The unfollowed user follows the demo user: on the followers tab blue follows him again.
    showTab(FriendsFrame::FollowersTab);
    // Searched for by key presses, because the user need not be first among the followers.
    focusUser(first);
    QCOMPARE(blueCaption(mFixture->mainUI()), QStringLiteral("+Follow"));
    mFixture->press(RemoteKey::Blue);
    QTRY_VERIFY(visibleChild<yesOrNoDialog>(mFixture->window()));
    QVERIFY(visibleChild<yesOrNoDialog>(mFixture->window())->findChild<QLabel *>()->text().startsWith("Follow friend"));
    mFixture->press(RemoteKey::Ok);
    QTRY_VERIFY_WITH_TIMEOUT(serviceIds("/1.1/friends/ids.json").contains(first), LoadTimeoutMs);
    // After following again, the caption flips back, focus stays on the same user and the count
    // returns to 17.
    QTRY_COMPARE(blueCaption(mFixture->mainUI()), QStringLiteral("Unfollow"));
    QCOMPARE(focusedUser(mFixture->focused()), first);
    QCOMPARE(counts(), (QList<int>{17, 27}));
    QCOMPARE(FriendsManager::getCachedFriendCount(FOLLOWING_IDS, DemoId), 17);
    showTab(FriendsFrame::FollowingTab);
    // The user followed again now heads the following list.
    QCOMPARE(userIds(friends).value(0), first);
}

void tst_FriendsWidget::profileOpenedHereReturnsToSameUser()
{
    FriendsWidget *friends = openFriends();
    QVERIFY(friends);
    showTab(FriendsFrame::FollowersTab);
    const int size = pageSize(friends);
    mFixture->press(RemoteKey::Yellow);
    // Yellow moves to the next page. With a page of 8 items the ratio becomes "9/27".
    QTRY_VERIFY_WITH_TIMEOUT(settled() && ratio(friends) == QStringLiteral("%1/27").arg(size + 1), LoadTimeoutMs);
    // Two more Downs make the position size + 3, which is checked after the return.
    mFixture->press(Qt::Key_Down, 2);
    const QString chosen = focusedUser(mFixture->focused());
    QVERIFY(!chosen.isEmpty());
    mFixture->press(RemoteKey::Ok);
    QTRY_VERIFY_WITH_TIMEOUT(mFixture->profile() && mFixture->profile()->isVisible()
                                 && DataHunter::requestQueue().isEmpty(),
                             LoadTimeoutMs);
    QCOMPARE(mFixture->profile()->shownUserId(), chosen);
    // The navigation bar keeps Friends selected while the profile is shown.
    QCOMPARE(mFixture->navigate()->selectedIndex(), int(NavigateWidget::Friends));
    mFixture->press(RemoteKey::Return);
    QTRY_VERIFY_WITH_TIMEOUT(settled(), LoadTimeoutMs);
    QCOMPARE(friends->currentTab(), int(FriendsFrame::FollowersTab));
    QCOMPARE(focusedUser(mFixture->focused()), chosen);
    // Return restores the tab, the focused user and the position within the 27.
    QCOMPARE(ratio(friends), QStringLiteral("%1/27").arg(size + 3));
    QVERIFY(!blueCaption(mFixture->mainUI()).isEmpty());
}

void tst_FriendsWidget::usersLikeAnyOther_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("userId");
    // 9007199254740999 is 7 above 2^53 = 9007199254740992, so a double cannot hold it exactly.
    QTest::addRow("protected, followed, id above 2^53") << 0 << "9007199254740999";
    QTest::addRow("protected follower") << 1 << "16180339";
    QTest::addRow("id above 2^53, not followed") << 1 << "9123456789012345679";
}

// grete and igor are protected; mia_chen's id needs all 64 bits.
void tst_FriendsWidget::usersLikeAnyOther()
{
    QFETCH(int, tab);
    QFETCH(QString, userId);
    FriendsWidget *friends = openFriends();
    QVERIFY(friends);
    // openFriends leaves the following tab shown, so only the followers rows switch tabs.
    if (tab != FriendsFrame::FollowingTab)
        showTab(tab);
    focusUser(userId);
    mFixture->press(RemoteKey::Ok);
    QTRY_VERIFY_WITH_TIMEOUT(mFixture->profile() && mFixture->profile()->isVisible()
                                 && DataHunter::requestQueue().isEmpty()
                                 && !shownItems<TweetItem>(mFixture->profile()).isEmpty(),
                             LoadTimeoutMs);
    QCOMPARE(mFixture->profile()->shownUserId(), userId);
    // Every tweet must belong to the chosen user. An id changed on its way to the profile would
    // show another user's tweets or none at all.
    for (TweetItem *item : shownItems<TweetItem>(mFixture->profile()))
        QCOMPARE(item->itemData().value<Tweet_Data_S>().userId, userId);
    mFixture->press(RemoteKey::Return);
    QTRY_VERIFY_WITH_TIMEOUT(settled(), LoadTimeoutMs);
    QCOMPARE(focusedUser(mFixture->focused()), userId);
}

void tst_FriendsWidget::failedListShowsFailureAndLaterVisitRecovers()
{
    FriendsWidget *friends = openFriends();
    QVERIFY(friends);
    // Armed after the following list has loaded, so only the followers request fails.
    mFixture->failRequests("/1.1/followers/ids.json");
    // Left, Down and Ok select the followers tab; the other tests use the same keys for
    // FollowersTab.
    mFixture->press(Qt::Key_Left);
    mFixture->press(Qt::Key_Down);
    mFixture->press(RemoteKey::Ok);
    QTRY_COMPARE_WITH_TIMEOUT(blankText(friends), QStringLiteral("Get data failed"), LoadTimeoutMs);
    // The failed request has left the queue, so the screen counts as settled although it shows no
    // list.
    QVERIFY(settled());
    // Cleared before leaving, so the request of the later visit succeeds.
    mFixture->service().service().clearFaults();
    mFixture->press(RemoteKey::Red);
    QTRY_VERIFY(mFixture->home()->isVisible());
    mFixture->openEntry(NavigateWidget::Friends);
    QTRY_VERIFY_WITH_TIMEOUT(settled() && !shownItems<FollowItem>(friends).isEmpty(), LoadTimeoutMs);
    // The tab chosen before leaving is still current on the next visit.
    QCOMPARE(friends->currentTab(), int(FriendsFrame::FollowersTab));
    QCOMPARE(userIds(friends), serviceIds("/1.1/followers/ids.json").mid(0, pageSize(friends)));
}

// A refused unfollow: its wait form and then its failure notice grey the
// whole window, as every other action's do.
void tst_FriendsWidget::followPopUpsCoverTheWholeWindow()
{
    mFixture->service().config().set("Time/NoticeMs", 100);
    FriendsWidget *friends = openFriends();
    QVERIFY(friends);
    const QStringList before = serviceIds("/1.1/friends/ids.json");
    mFixture->failRequests("/1.1/friendships/destroy.json");
    mFixture->press(RemoteKey::Blue);
    QTRY_VERIFY(visibleChild<yesOrNoDialog>(mFixture->window()));
    // Installed after the dialog is up and before Ok, so only the forms from confirming are
    // recorded. Destroying the object at scope end removes the filter.
    ActionOverlays overlays;
    mFixture->press(RemoteKey::Ok);
    QTRY_VERIFY_WITH_TIMEOUT(settled() && qobject_cast<FollowItem *>(mFixture->focused()), LoadTimeoutMs);

    // Exactly one wait form and then one failure notice, in that order.
    QCOMPARE(overlays.shown, (QStringList{"waitWidget", "OperateResultWidget"}));
    // The window is expected to span the configured screen from its origin, so covering it means
    // covering the whole screen.
    const QRect screen(0, 0, SystemConfig::getScreenWidth(), SystemConfig::getScreenHeight());
    for (const QRect &place : qAsConst(overlays.places))
        QCOMPARE(place, screen);
    mFixture->service().service().clearFaults();
    // The refused unfollow left the service list unchanged, and the focus is back on the first
    // user.
    QCOMPARE(serviceIds("/1.1/friends/ids.json"), before);
    QCOMPARE(focusedUser(mFixture->focused()), before.value(0));
}

void tst_FriendsWidget::nameTooWideEndsInEllipsisBeforeScreenName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addRow("chinese") << QString(40, QChar(0x6F22));
    QTest::addRow("wide latin") << QString(45, QLatin1Char('W'));
    QTest::addRow("words") << QStringLiteral("Wolfeschlegelsteinhausen Bergerdorff Junior III");
}

// A name shorter than its limit yet wider than its line: the line ends the
// name in "…" and still shows the whole screen name, within its width.
void tst_FriendsWidget::nameTooWideEndsInEllipsisBeforeScreenName()
{
    QFETCH(QString, name);
    // The name is set on the service before the screen opens, so the first loaded page already
    // carries it.
    const QString userId = serviceIds("/1.1/friends/ids.json").value(0);
    const QString screenName =
        mFixture->serviceGet("/1.1/users/show.json", {{"user_id", userId}}).object().value("screen_name").toString();
    QVERIFY(!screenName.isEmpty());
    QVERIFY(mFixture->service().service().setUserProfile(screenName, name, QString(), QString()));
    FriendsWidget *friends = openFriends();
    QVERIFY(friends);
    FollowItem *item = shownItems<FollowItem>(friends).value(0);
    QVERIFY(item);
    QCOMPARE(item->itemData().value<Follow_Data_S>().userId, userId);
    QLabel *line = nullptr;
    // The label holding both name and screen name is the one whose text contains '@'; if several
    // do, the last one wins.
    for (QLabel *label : item->findChildren<QLabel *>()) {
        if (label->text().contains(QLatin1Char('@')))
            line = label;
    }
    QVERIFY(line);
    // The label text may hold HTML; converting through QTextDocument compares only the visible
    // characters.
    QTextDocument document;
    document.setHtml(line->text());
    const QString shown = readable(document.toPlainText());
    const QString suffix = QStringLiteral(" @") + screenName;
    QVERIFY2(shown.endsWith(suffix), qPrintable(shown));
    // For example, "Wolfeschlegelsteinhausen Berg… @name" minus the suffix leaves
    // "Wolfeschlegelsteinhausen Berg…". That must end in U+2026, and without it must be a prefix
    // of the full name.
    const QString shownName = shown.left(shown.size() - suffix.size());
    QVERIFY2(shownName.endsWith(QChar(0x2026)), qPrintable(shown));
    QVERIFY(name.startsWith(shownName.chopped(1)));
    // A size hint within the width means nothing of the line is clipped.
    QVERIFY2(line->sizeHint().width() <= line->width(),
             qPrintable(QStringLiteral("%1 px wanted, %2 px given").arg(line->sizeHint().width()).arg(line->width())));
}

// Every page of the list leads back to itself: the list shows what was read
// after a bounded number of requests, and red or Return leave the screen.
void tst_FriendsWidget::cursorLoopEndsListWithWhatWasRead_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("tab");
    QTest::addColumn<int>("leaveKey");
    QTest::addRow("following, red") << "/1.1/friends/ids.json" << int(FriendsFrame::FollowingTab)
                                    << int(RemoteKey::Red);
    QTest::addRow("followers, return") << "/1.1/followers/ids.json" << int(FriendsFrame::FollowersTab)
                                       << int(RemoteKey::Return);
}

void tst_FriendsWidget::cursorLoopEndsListWithWhatWasRead()
{
    QFETCH(QString, path);
    QFETCH(int, tab);
    QFETCH(int, leaveKey);
    QVERIFY(mFixture->signIn());
    // The fault makes the service return these first three ids with a cursor that leads back, so
    // they are all the list can show.
    const QStringList ids = serviceIds(path).mid(0, 3);
    mFixture->service().service().setFault(cursorLoopFault(path, ids));
    // Requests counted before opening, so only the screen's own requests are compared.
    const int before = mFixture->serviceRequests(path);
    mFixture->openEntry(NavigateWidget::Friends);
    if (tab == FriendsFrame::FollowersTab) {
        QTRY_VERIFY_WITH_TIMEOUT(settled() && !shownItems<FollowItem>(mFixture->friends()).isEmpty(), LoadTimeoutMs);
        mFixture->press(Qt::Key_Left);
        mFixture->press(Qt::Key_Down);
        mFixture->press(RemoteKey::Ok);
    }
    QTRY_VERIFY_WITH_TIMEOUT(settled() && userIds(mFixture->friends()) == ids, LoadTimeoutMs);
    // The extra half second lets any further page request arrive before the count is checked.
    QTest::qWait(500);
    // The first page and the one its cursor names, which leads back.
    QCOMPARE(mFixture->serviceRequests(path) - before, 2);
    // Up to three presses, stopping once home is shown, because one press may first close
    // something the screen still holds open.
    for (int i = 0; i < 3 && !mFixture->home()->isVisible(); ++i)
        mFixture->press(Qt::Key(leaveKey));
    QTRY_VERIFY(mFixture->home()->isVisible());
}

void tst_FriendsWidget::waitingListLeftByRedAndReturn_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<int>("leaveKey");
    QTest::addRow("red") << int(FriendsFrame::FollowingTab) << int(RemoteKey::Red);
    QTest::addRow("return") << int(FriendsFrame::FollowingTab) << int(RemoteKey::Return);
    QTest::addRow("followers tab, red") << int(FriendsFrame::FollowersTab) << int(RemoteKey::Red);
    QTest::addRow("followers tab, return") << int(FriendsFrame::FollowersTab) << int(RemoteKey::Return);
}

// A list whose page never comes: red and Return still leave the screen for
// home, whether the main screen waits for the first page or the list for a
// tab's.
void tst_FriendsWidget::waitingListLeftByRedAndReturn()
{
    QFETCH(int, tab);
    QFETCH(int, leaveKey);
    ServiceFault silent;
    silent.kind = ServiceFault::Kind::NoAnswer;
    // For following, the fault is armed before opening, so the main screen waits for the first
    // page. For followers, it is armed after the following list has loaded, so only the tab's page
    // never comes.
    silent.pathPrefix = tab == FriendsFrame::FollowersTab ? "/1.1/followers/ids.json" : "/1.1/friends/ids.json";
    if (tab == FriendsFrame::FollowersTab) {
        QVERIFY(openFriends());
        mFixture->service().service().setFault(silent);
        mFixture->press(Qt::Key_Left);
        mFixture->press(Qt::Key_Down);
        mFixture->press(RemoteKey::Ok);
    } else {
        QVERIFY(mFixture->signIn());
        mFixture->service().service().setFault(silent);
        mFixture->openEntry(NavigateWidget::Friends);
    }
    // Exactly one request was sent, and it is still queued while the key is pressed.
    QTRY_COMPARE(mFixture->serviceRequests(silent.pathPrefix), 1);
    QVERIFY(!DataHunter::requestQueue().isEmpty());
    for (int i = 0; i < 3 && !mFixture->home()->isVisible(); ++i)
        mFixture->press(Qt::Key(leaveKey));
    QTRY_VERIFY(mFixture->home()->isVisible());
    // Leaving must put the focus on a visible widget on home, not on the hidden friends screen.
    QVERIFY(mFixture->focused() && mFixture->focused()->isVisible());
    // The window that closes ends the request it left on its way.
    mFixture->close();
    // Closing the window must leave no connection open from the request that never got an answer.
    QCOMPARE(Connection::openConnections(), 0);
}

QTEST_MAIN(tst_FriendsWidget)
#include "tst_friendswidget.moc"
