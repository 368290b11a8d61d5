#pragma once

#include "support/servicefixture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QStringList>
#include <QVariantMap>
#include <QList>
#include <QString>

#include <memory>

class FriendsWidget;
class HomeWidget;
class ProfileWidget;
class MainUIWidget;
class MainWidget;
class NavigateWidget;
class QLabel;
class SignedClient;
class TweetItem;

// The client's main window on a TV of 1280x720 with the demo account
// stored, signed in by OK on the account screen, against the local service.
// What the service holds is read with the service's own test client.
class MainScreenFixture
{
public:
    MainScreenFixture();
    ~MainScreenFixture();

    ServiceFixture &service() { return mService; }

    // Stores the demo account, opens the window and presses OK on the
    // account; true once the home screen has painted its first page.
    bool signIn();
    // Opens the window and presses OK without waiting for the home screen.
    bool openAndChooseAccount();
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
    QString focusedText() const;

    // The tweet items of the home page now shown, top to bottom.
    QList<TweetItem *> shownItems() const;
    TweetItem *focusedItem() const;
    QLabel *homeLabel(const QString &text) const;

    // The demo user's home timeline at the service, newest first.
    QJsonArray serviceTimeline(int count, const QString &maxId = QString());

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

private:
    void storeDemoAccount();

    ServiceFixture mService;
    std::unique_ptr<SignedClient> mClient;
    std::unique_ptr<MainWidget> mWindow;
};
