#pragma once

#include "support/servicefixture.h"
#include "servicefault.h"
#include "data/tweet_data_s.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <memory>

class FriendsWidget;
class HomeWidget;
class MainUIWidget;
class MainWidget;
class MessageWidget;
class NavigateWidget;
class ProfileWidget;
class QLabel;
class SearchResultWidget;
class SearchWidget;
class SignedClient;
class TweetItem;
struct RequestLogEntry;

// The client's main window on a TV of 1280x720 (or the screen given) with
// the demo account stored, signed in by OK on the account screen, against
// the local service. What the service holds is read with the service's own
// test client.
class MainScreenFixture
{
public:
    explicit MainScreenFixture(const QSize &screen = QSize(1280, 720));
    ~MainScreenFixture();

    ServiceFixture &service() { return mService; }

    // Stores the demo account, opens the window and presses OK on the
    // account; true once the home screen has painted its first page.
    bool signIn();
    // Stores the demo account and opens the window asked for the screen's
    // size; true once the account screen has the focus.
    bool openWindow();
    // Opens a page with the remote, from the account screen on: "account
    // screen", "sign-in page", "home", "profile", "messages", "friends",
    // "search" or "search results"; true once it shows, its requests answered.
    bool openPage(const QString &page);
    // Opens the window and presses OK without waiting for the home screen.
    bool openAndChooseAccount();
    // The same with the account stored before left as it is: a returning
    // viewer, whose TV kept what the account left there.
    bool returnAndChooseAccount();
    // Whether the main screen shows with no request waiting.
    bool mainScreenSettled();
    // Closes the window; caches, requests and the store forgotten.
    void close();

    MainWidget *window() const { return mWindow.get(); }
    MainUIWidget *mainUI() const;
    HomeWidget *home() const;
    NavigateWidget *navigate() const;

    // A remote key to the widget with the focus.
    void press(Qt::Key key, int times = 1);
    // Text typed on the keyboard into the focused input, then "finish".
    void typeAndSend(const QString &text);
    QWidget *focused() const;
    // As the viewer reads it (see readable()).
    QString focusedText() const;

    // The tweet items of the home page now shown, top to bottom.
    QList<TweetItem *> shownItems() const;
    TweetItem *focusedItem() const;
    QLabel *homeLabel(const QString &text) const;

    // The demo user's home timeline at the service, newest first.
    QJsonArray serviceTimeline(int count, const QString &maxId = QString());

    // ---- search
    SearchWidget *searchEntry() const;
    SearchResultWidget *searchResults() const;
    // From the home screen: Up to the navigation bar, Search, OK.
    void openSearch();
    // On the search entry: OK on the box, the text typed and sent, Right to
    // the button, OK; true once the results screen shows.
    bool searchFor(const QString &text);
    // The tweet items of the results page now shown, top to bottom.
    QList<TweetItem *> shownResults() const;
    // What the service found for text, newest first.
    QJsonArray serviceSearch(const QString &text, int count, const QString &maxId = QString());
    // The search requests the service has seen, oldest first.
    QList<RequestLogEntry> searchRequests();
    // The messages screen, once made.
    MessageWidget *messages() const;
    // Signs in and opens the messages screen from the navigation bar;
    // true once its conversations are shown.
    bool openMessages();
    // A JSON array the service answers the demo user for path.
    QJsonArray serviceArray(const QString &path, const QVariantMap &params = QVariantMap());

    // ---- profile and friends
    // The profile and friends screens, once made.
    ProfileWidget *profile() const;
    FriendsWidget *friends() const;
    // From the home screen's first label: Up to the navigation bar, then
    // OK on entry (NavigateWidget::Entry).
    void openEntry(int entry);
    // A GET of the service's API as the demo user, its JSON answer.
    QJsonDocument serviceGet(const QString &path, const QVariantMap &params = QVariantMap());
    // The ids of a user's following or follower list at the service (first
    // page of 20), as the digits sent: they do not fit a double.
    QStringList serviceIds(const QString &path, const QString &userId);
    // The service answers requests on paths starting with prefix with 500
    // until its faults are cleared.
    void failRequests(const QString &prefix);
    // Requests the service answered on paths starting with prefix.
    int serviceRequests(const QString &prefix, const QString &param = QString(), const QString &value = QString());
    // On the friends screen: Left to the tabs, to tab (FriendsFrame::Tab),
    // OK, and Right into its list; true once the list shows users.
    bool showFriendsTab(int tab);

private:
    bool showWindow();

    QSize mScreen;
    ServiceFixture mService;
    std::unique_ptr<SignedClient> mClient;
    std::unique_ptr<MainWidget> mWindow;
};

// An id page of the ids given whose next cursor is the one it was asked
// with, as the service's answer to path: every page leads back to itself.
ServiceFault cursorLoopFault(const QString &path, const QStringList &ids);
// Every API request refused with 401 as for a revoked token.
ServiceFault refusedTokenFault();

// A shown text as the viewer reads it: without the isolation marks and the
// break hints that only guide its layout.
QString readable(QString shown);

// The record a tweet item shows, and the ids of a list of items.
Tweet_Data_S recordOf(TweetItem *item);
QStringList idsOf(const QList<TweetItem *> &items);
// The ids of the cached home timeline, newest first.
QStringList cachedHomeIds();
// The tweet with that id in a JSON answer, or an empty object.
QJsonObject findTweet(const QJsonArray &tweets, const QString &id);
