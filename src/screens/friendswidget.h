#pragma once

#include "contentuiwidget.h"
#include "ui/serviceactionrunner.h"

#include <QVariant>

class FollowList;
class FriendsFrame;
class QPopUpForm;
class TabbedLists;

// The signed-in user's friends: on the left his picture and name and the
// tabs Following and Followers with his counts, on the right the tab's
// users a page at a time. OK on a user opens his profile (Return there
// comes back here, to the same user); blue follows or unfollows the user
// under the focus after a question, and the help bar tells which.
class FriendsWidget : public ContentUIWidget
{
    Q_OBJECT
public:
    explicit FriendsWidget(QWidget *parent = nullptr);
    ~FriendsWidget() override;

    bool isLoaded() override;
    void initContents() override;
    void onBlueKey() override;
    void onYellowKey() override;
    void onGreenKey() override;
    bool onReturnKey() override;

    // The focus on the list (on the user it was on), or on the tabs.
    void focusList();
    void focusIndicators();
    int currentTab() const;

signals:
    // id is the user under the focus; following tells whether the
    // signed-in user follows him.
    void changeShortCut(QString id, bool following);
    void switchToProfile(int index, QVariant record);
    void switchToHome();

private slots:
    void handleIndicatorClicked(int tab);
    void handleUserInfoRequest(QString id, bool ok);
    void handleItemClicked(int index, QVariant data);
    void handleWaiting();
    void handlePageShown();
    void emitFollowState();
    void confirmFollow();
    void cancelFollow();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;

private:
    FollowList *list(int tab) const;
    FollowList *currentList() const;
    bool isBusy() const;
    void shipUserInfo();
    void showTab(int tab);
    void finishLoad();
    void showFollowForm(const QVariant &record);

    FriendsFrame *mFriendsFrame;
    FollowList *mFollowing;
    FollowList *mFollowers;
    // The tab shown (following, followers) and its list.
    TabbedLists *mTabs;
    QPopUpForm *mFollowForm = nullptr;
    ServiceActionRunner mRunner;
    QString mUserId;
    bool mInfoWaiting = false;
    bool mRefocusList = false;
    // The main screen waits for the first page (loadFinished()).
    bool mLoading = false;
};
