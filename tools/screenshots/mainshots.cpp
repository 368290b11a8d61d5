/*
 * Builds the shots of the signed-in client, covering home, search, messages, profile and friends,
 * against a local service started once and shared by all of them. Each builder starts the real
 * MainUIWidget on the screen and waits for the home page. It then walks the client with remote
 * keys through key(), which targets the widget that has focus at that moment. Waiting is done by
 * polling a condition with waitFor, capped at ten seconds, and by fixed settle periods for
 * pictures. The service's data outlives each shot, so a change one shot makes, such as a dropped
 * follow, is seen by the shots after it.
 */
#include "shots.h"

#include "localservice.h"
#include "core/systemconfig.h"
#include "data/datahunter.h"
#include "net/signedinaccount.h"
#include "platform/remotekey.h"
#include "screens/homewidget.h"
#include "screens/mainuiwidget.h"
#include "screens/followerlistpage.h"
#include "screens/interlocutorinfoitem.h"
#include "screens/messagewidget.h"
#include "screens/msgdialog.h"
#include "screens/navigatewidget.h"
#include "screens/profileframe.h"
#include "screens/searchresultwidget.h"
#include "screens/searchwidget.h"
#include "screens/tweetitem.h"
#include "ui/itemcontainer.h"
#include "ui/operateresultwidget.h"
#include "ui/popupformtype.h"
#include "ui/waitwidget.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

namespace {

const int LoadTimeoutMs = 10000;

// The local service with a demo home timeline topped by long, CJK and
// emoji tweets, and the client signed in as the demo user.
LocalService &service()
{
    // Started on the first call and never deleted; later calls return the same service without
    // touching the config again.
    static LocalService *local = nullptr;
    if (local)
        return *local;
    local = new LocalService;
    local->start();
    // Static so that the config file written into it exists for the rest of the run.
    static QTemporaryDir folder;
    const QString config = folder.filePath(QStringLiteral("main.ini"));
    QFile::copy(SystemConfig::configFile(), config);
    const DemoAccount demo = local->demoAccount();
    {
        QSettings settings(config, QSettings::IniFormat);
        // The API host gets the service's HTTPS port and the web host its HTTP port, with the
        // service's CA certificate file alongside.
        settings.setValue("Service/ApiHost", QStringLiteral("127.0.0.1:%1").arg(local->httpsPort()));
        settings.setValue("Service/WebHost", QStringLiteral("127.0.0.1:%1").arg(local->httpPort()));
        settings.setValue("Network/CaCertificates", local->caCertificatePath());
        settings.setValue("OAuth/ConsumerKey", demo.consumerKey);
        settings.setValue("OAuth/ConsumerSecret", demo.consumerSecret);
        settings.setValue("Max/CacheSize", 8);
    }
    SystemConfig::setConfigFile(config);
    // The demo user is signed in before any screen is built.
    SignedInAccount::setAccount(demo.screenName, demo.accessToken);
    SignedInAccount::setTokenSecret(demo.tokenSecret);
    SignedInAccount::setUser(demo.screenName, demo.userId);
    // These are posted only once, on the first call, since later calls return early.
    for (const char *text :
         {"Weekend plan: finish the bookshelf, repaint the hallway, find the missing remote, bake bread for the "
          "neighbours and maybe, just maybe, watch the final episode everyone keeps talking about.",
          "東京の夜景はきれいです。雨の日は家で映画を見ながらお茶を飲むのが一番好きです。你好世界 안녕하세요",
          "Movie night 🍿🎬 with friends 😀 — crème brûlée for dessert"})
        local->postHomeTweet(QStringLiteral("wei"), QString::fromUtf8(text));
    return *local;
}

// Polls done, running events for up to 20 ms each round, until it holds or ten seconds pass; a
// timeout is not reported, and the shot is taken as it stands.
void waitFor(const std::function<bool()> &done)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < LoadTimeoutMs)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
}

QWidget *focused()
{
    return QApplication::focusWidget();
}

// Focus is looked up for each press because a press can move it; when nothing has focus the press
// is dropped, but events are still run.
void key(int code, int times = 1)
{
    for (int i = 0; i < times; ++i) {
        if (QWidget *target = focused())
            Shots::press(target, code);
        QApplication::processEvents();
    }
}

// The main screen as the main window shows it, the home page loaded, the
// focus on "What's happening?".
HomeWidget *openHome(QWidget *screen)
{
    // Called first so that the config points at the local service before MainUIWidget is created.
    service();
    screen->show();
    screen->activateWindow();
    auto *main = new MainUIWidget(screen);
    main->setGeometry(screen->rect());
    main->show();
    main->enterMainUI();
    HomeWidget *home = main->findChild<HomeWidget *>();
    // Done when home is visible, holds at least one TweetItem and some widget has focus.
    waitFor([home] { return home->isVisible() && home->findChild<TweetItem *>() && focused(); });
    // Pictures arrive after the page.
    QElapsedTimer pictures;
    pictures.start();
    // A fixed 600 ms of events, however fast the pictures come.
    while (pictures.elapsed() < 600)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    return home;
}

void homePost(QWidget *screen)
{
    openHome(screen);
}

void homeFirstItem(QWidget *screen)
{
    openHome(screen);
    key(Qt::Key_Down);
}

void homeLastItem(QWidget *screen)
{
    openHome(screen);
    key(Qt::Key_Down, 5);
}

void homeNotice(QWidget *screen)
{
    HomeWidget *home = openHome(screen);
    home->findChild<ItemContainer *>()->showNewTweetsNotice(3);
    key(Qt::Key_Down);
}

void homeMoreTweets(QWidget *screen)
{
    openHome(screen);
    key(RemoteKey::Yellow, 3);
    key(Qt::Key_Down, 5);
}

void homeDetail(QWidget *screen)
{
    openHome(screen);
    key(Qt::Key_Down, 2);
    key(RemoteKey::Ok);
    QApplication::processEvents();
}

void homePostForm(QWidget *screen)
{
    openHome(screen);
    key(RemoteKey::Blue);
}

void homeWait(QWidget *screen)
{
    openHome(screen);
    Shots::popUpLayer(screen, new waitWidget(POPUP_FORM_POST_WAIT))->show();
}

void homeFailure(QWidget *screen)
{
    openHome(screen);
    Shots::popUpLayer(screen, new OperateResultWidget)->show();
}

void mainLoading(QWidget *screen)
{
    // Unlike openHome this waits for nothing but one round of events, so the client is captured
    // while still loading.
    service();
    screen->show();
    auto *main = new MainUIWidget(screen);
    main->setGeometry(screen->rect());
    main->show();
    main->enterMainUI();
    QApplication::processEvents();
}

void logoutQuestion(QWidget *screen)
{
    openHome(screen);
    key(Qt::Key_Up);
    // Up reaches the navigation bar and Right moves along it; here it is pressed five times, in
    // openSearch four times and in openMessages twice.
    key(Qt::Key_Right, 5);
    key(RemoteKey::Ok);
}

} // namespace

QList<Shot> Shots::mainShots()
{
    return {{"main-loading", mainLoading},          {"main-home-post", homePost},
            {"main-home-first-item", homeFirstItem}, {"main-home-last-item", homeLastItem},
            {"main-home-notice", homeNotice},        {"main-home-more-tweets", homeMoreTweets},
            {"main-home-detail", homeDetail},        {"main-home-post-form", homePostForm},
            {"main-home-wait", homeWait},            {"main-home-failure", homeFailure},
            {"main-logout", logoutQuestion}};
}

namespace {

// Runs events for a fixed time, whatever state is reached.
void settle(int milliseconds)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < milliseconds)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
}

SearchWidget *openSearch(QWidget *screen)
{
    openHome(screen);
    key(Qt::Key_Up);
    key(Qt::Key_Right, 4);
    key(RemoteKey::Ok);
    return screen->findChild<SearchWidget *>();
}

// Text typed into the keyboard form and sent: the input box shows it.
void typeSearch(const QString &text)
{
    key(RemoteKey::Ok);
    // ASCII characters send the Qt key code of their upper case with the character as text; for
    // example, w sends 0x57, which is Qt::Key_W. Other characters send code 0 and only the text.
    for (const QChar c : text)
        Shots::press(focused(), c.unicode() < 0x80 ? c.toUpper().unicode() : 0, QString(c));
    key(RemoteKey::Finish);
}

// The results of text, painted with their pictures.
SearchResultWidget *showResults(QWidget *screen, const QString &text)
{
    openSearch(screen);
    typeSearch(text);
    // The same Right press as searchButton, followed by OK.
    key(Qt::Key_Right);
    key(RemoteKey::Ok);
    auto *results = screen->findChild<SearchResultWidget *>();
    // Done once the results widget is visible and DataHunter's request queue is empty. results is
    // looked up only once, so a null pointer just waits out the timeout.
    waitFor([results] { return results && results->isVisible() && DataHunter::requestQueue().isEmpty(); });
    settle(600);
    return results;
}

void searchEmpty(QWidget *screen)
{
    openSearch(screen);
}

void searchKeyboard(QWidget *screen)
{
    openSearch(screen);
    key(RemoteKey::Ok);
    // Unlike typeSearch there is no Finish press, so the keyboard is captured mid-typing.
    for (const QChar c : QStringLiteral("weeke"))
        Shots::press(focused(), c.toUpper().unicode(), QString(c));
}

void searchText(QWidget *screen)
{
    openSearch(screen);
    typeSearch(QStringLiteral("weekend"));
}

void searchButton(QWidget *screen)
{
    searchText(screen);
    key(Qt::Key_Right);
}

void searchResults(QWidget *screen)
{
    showResults(screen, QStringLiteral("weekend"));
}

void searchLongTitle(QWidget *screen)
{
    // Eight copies of documentary with the final space trimmed, which gives 95 characters.
    showResults(screen, QStringLiteral("documentary ").repeated(8).trimmed());
}

void searchInvalid(QWidget *screen)
{
    showResults(screen, QStringLiteral("#rejected"));
}

void searchNothing(QWidget *screen)
{
    showResults(screen, QStringLiteral("zzqqxx"));
}

void searchNotice(QWidget *screen)
{
    // The notice is shown on the results' own item container, and then Up is pressed.
    showResults(screen, QStringLiteral("weekend"))->findChild<ItemContainer *>()->showNewTweetsNotice(2);
    key(Qt::Key_Up);
}

// The messages screen with its conversations and their pictures, the
// focus on "New Message".
MessageWidget *openMessages(QWidget *screen)
{
    openHome(screen);
    key(Qt::Key_Up);
    key(Qt::Key_Right, 2);
    key(RemoteKey::Ok);
    MessageWidget *messages = screen->findChild<MessageWidget *>();
    // Done once the list holds at least one conversation ID.
    waitFor([messages] { return messages && messages->isVisible() && !messages->interlocutorIds().isEmpty(); });
    settle(600);
    return messages;
}

void messagesConversations(QWidget *screen)
{
    openMessages(screen);
    key(Qt::Key_Down, 3);
}

// A conversation of five messages on its second page.
void messagesLongConversation(QWidget *screen)
{
    openMessages(screen);
    key(Qt::Key_Down, 2);
    key(RemoteKey::Ok);
    key(Qt::Key_Right);
    key(RemoteKey::Yellow);
    settle(300);
}

void messagesDialog(QWidget *screen)
{
    openMessages(screen);
    key(RemoteKey::Ok);
    settle(300);
}

void messagesDialogTip(QWidget *screen)
{
    messagesDialog(screen);
    key(Qt::Key_Down, 2);
    key(RemoteKey::Ok);
}

void messagesFollowerList(QWidget *screen)
{
    messagesDialog(screen);
    key(Qt::Key_Right);
    key(RemoteKey::Ok);
    waitFor([screen] {
        auto *list = screen->findChild<FollowerListPage *>();
        return list && !list->names().isEmpty();
    });
    key(Qt::Key_Down, 2);
}

// The dialog with a text while the message is on its way.
void messagesSending(QWidget *screen)
{
    messagesDialog(screen);
    key(Qt::Key_Down);
    key(RemoteKey::Ok);
    // The key code is the upper-case letter while the text keeps its case, so Hi is typed.
    Shots::press(focused(), 'H', "H");
    Shots::press(focused(), 'I', "i");
    Shots::press(focused(), RemoteKey::Finish);
    settle(200);
    // The wait layer goes on top only after the text has been sent.
    Shots::popUpLayer(screen, new waitWidget(POPUP_FORM_POST_WAIT))->show();
}

// The person of the selected conversation has stopped following the user.
void messagesNotFollower(QWidget *screen)
{
    MessageWidget *messages = openMessages(screen);
    auto *first = messages->findChild<InterlocutorInfoItem *>();
    // Drops the follow on the service itself, using the first conversation's screen name; the
    // change stays for every later shot.
    service().stopFollowing(first->itemData().value<Follow_Data_S>().screenName, QStringLiteral("demo"));
    key(RemoteKey::Blue);
    settle(800);
}

} // namespace

// ---- profile and friends

namespace {

// The service's request queue is empty and pictures had time to come.
void settle()
{
    // An overload of settle(int): it waits for the request queue to empty, then runs 600 ms more.
    waitFor([] { return DataHunter::requestQueue().isEmpty(); });
    settle(600);
}

// The entry chosen on the navigation bar, from a fresh start.
void openEntry(QWidget *screen, int entry)
{
    MainUIWidget::clearAccountData();
    openHome(screen);
    key(Qt::Key_Up);
    // The entry's enum value is used as the number of Right presses, so it has to match the
    // entry's place on the bar counting from zero.
    key(Qt::Key_Right, entry);
    key(RemoteKey::Ok);
    settle();
}

// Left to the panel, down to the tab (from the tweets), OK.
void openProfileTab(int tab)
{
    key(Qt::Key_Left);
    // Likewise, the tab's value is the number of Down presses from the tweets.
    key(Qt::Key_Down, tab);
    key(RemoteKey::Ok);
    settle();
}

void profileOwn(QWidget *screen)
{
    openEntry(screen, NavigateWidget::Profile);
}

void profileFollowing(QWidget *screen)
{
    openEntry(screen, NavigateWidget::Profile);
    openProfileTab(ProfileFrame::FollowingTab);
    key(Qt::Key_Right);
    key(Qt::Key_Down, 2);
}

void profileFollowers(QWidget *screen)
{
    openEntry(screen, NavigateWidget::Profile);
    openProfileTab(ProfileFrame::FollowersTab);
}

// oskar, the first user the demo user follows.
void profileOther(QWidget *screen)
{
    profileFollowing(screen);
    // Moves back up the two rows that profileFollowing moved down, onto the first followed user.
    key(Qt::Key_Up, 2);
    key(RemoteKey::Ok);
    settle();
}

// quiet_quinn, whom oskar follows, has written nothing.
void profileBlank(QWidget *screen)
{
    profileOther(screen);
    openProfileTab(ProfileFrame::FollowingTab);
    key(Qt::Key_Right);
    key(RemoteKey::Ok);
    settle();
}

void profileFailed(QWidget *screen)
{
    openEntry(screen, NavigateWidget::Profile);
    // Installed only after the profile has loaded, so only requests made when the followers tab
    // opens can meet it.
    ServiceFault broken;
    broken.pathPrefix = "/1.1/followers/ids.json";
    broken.times = 1;
    service().setFault(broken);
    openProfileTab(ProfileFrame::FollowersTab);
}

void profileDetail(QWidget *screen)
{
    openEntry(screen, NavigateWidget::Profile);
    key(RemoteKey::Ok);
}

void friendsFollowing(QWidget *screen)
{
    openEntry(screen, NavigateWidget::Friends);
    key(Qt::Key_Down);
}

void friendsFollowers(QWidget *screen)
{
    openEntry(screen, NavigateWidget::Friends);
    key(Qt::Key_Left);
    key(Qt::Key_Down);
    key(RemoteKey::Ok);
    settle();
    key(Qt::Key_Right);
}

void friendsUnfollow(QWidget *screen)
{
    openEntry(screen, NavigateWidget::Friends);
    key(RemoteKey::Blue);
}

// The second follower, whom the demo user does not follow.
void friendsFollow(QWidget *screen)
{
    // Builds on friendsFollowers, then moves one row down.
    friendsFollowers(screen);
    key(Qt::Key_Down);
    key(RemoteKey::Blue);
}

} // namespace

QList<Shot> Shots::searchShots()
{
    return {{"search-input-empty", searchEmpty},       {"search-keyboard", searchKeyboard},
            {"search-input-text", searchText},         {"search-input-button", searchButton},
            {"search-results", searchResults},         {"search-results-long-title", searchLongTitle},
            {"search-invalid-query", searchInvalid},   {"search-no-result", searchNothing},
            {"search-notice", searchNotice}};
}

QList<Shot> Shots::messageShots()
{
    return {{"messages-conversations", messagesConversations},
            {"messages-long-conversation", messagesLongConversation},
            {"messages-dialog", messagesDialog},
            {"messages-dialog-tip", messagesDialogTip},
            {"messages-follower-list", messagesFollowerList},
            {"messages-sending", messagesSending},
            {"messages-not-follower", messagesNotFollower}};
}

QList<Shot> Shots::profileShots()
{
    // Every shot in this list starts through openEntry, which clears account data first.
    return {{"profile-own", profileOwn},
            {"profile-following", profileFollowing},
            {"profile-followers", profileFollowers},
            {"profile-other", profileOther},
            {"profile-blank-page", profileBlank},
            {"profile-get-data-failed", profileFailed},
            {"profile-tweet-detail", profileDetail},
            {"friends-following", friendsFollowing},
            {"friends-followers", friendsFollowers},
            {"friends-unfollow-confirm", friendsUnfollow},
            {"friends-follow-confirm", friendsFollow}};
}
