#pragma once

#include "contentuiwidget.h"
#include "profilehistory.h"
#include "ui/serviceactionrunner.h"

#include <QString>
#include <QVariant>

class FollowList;
class ProfileFrame;
class ProfileInfo;
class TabbedLists;
class TweetDetailFlow;
class UserPages;
class UserTweetList;

// One user's profile: on the left his picture, name, location, web address
// and the tabs Tweets, Following and Followers with his counts; on the
// right the tab's list, a page at a time. OK on a tweet opens its detail
// with every action of the home timeline; OK on a user opens his profile.
// The profiles visited that way form a stack that Return walks back; a
// profile opened from the friends screen returns there.
class ProfileWidget : public ContentUIWidget
{
    Q_OBJECT
public:
    explicit ProfileWidget(QWidget *parent = nullptr);
    ~ProfileWidget() override;

    bool isLoaded() override;
    void initContents() override;
    void onYellowKey() override;
    void onGreenKey() override;
    bool onReturnKey() override;

    // The signed-in user's own profile, the stack of visits forgotten.
    void showOwnProfile();
    // Before another user's profile is shown (from the friends screen).
    void prepareOtherProfile();
    // userId is shown next (on the next initContents()); with fromFriends,
    // Return on it goes back to the friends screen.
    void openProfile(const QString &userId, bool fromFriends);
    void showUser(const QString &userId);

    QString shownUserId() const { return mShownUserId; }
    int currentTab() const;

signals:
    void switchToFriends();

private slots:
    void showPrePage();
    void showNextPage();
    void handleIndicatorClicked(int tab);
    void handleUserInfoRequest(QString id, bool ok);
    void handleForceGetRequest();
    void handleItemClicked(int index, QVariant data);
    void afterOwnTweetChange(ServiceActionRunner::Result result);
    void focusList();
    void focusPanel();
    void handleTweetsShown();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;

private:
    QString userToShow();
    bool isBusy() const;
    void requestUserInfo(const QString &userId);
    void shipUserInfo(const QString &userId);
    void requestUserTweets();
    void showInfoFailure();

    ProfileFrame *mProfileFrame;
    UserTweetList *mTweets;
    FollowList *mFollowing;
    FollowList *mFollowers;
    // The tab shown (tweets, following, followers) and its list.
    TabbedLists *mTabs;
    TweetDetailFlow *mDetail;
    QString mUserId;
    QString mShownUserId;
    ProfileHistory mHistory;
    // The shown user's profile into the panel and the tabs' totals.
    ProfileInfo *mInfo = nullptr;
    bool mFocusNewTweets = false;
};
