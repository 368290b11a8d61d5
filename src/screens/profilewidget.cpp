/*
 * Drives the profile screen: ProfileFrame on the left, TabbedLists switching among the tweet,
 * following and follower lists, and TweetDetailFlow for a chosen tweet. Showing a user runs
 * requestUserInfo, ProfileInfo::request, then either the cache or infoArrived, then shipUserInfo
 * and requestUserTweets. An empty tweet tab with stale counts goes round once more through
 * askAgainIfStale and handleForceGetRequest. ProfileHistory records each user shown, so Return can
 * walk back or reach the friends screen. isBusy() blocks clicks, tab changes and Return while an
 * action or data request runs.
 */
#include "profilewidget.h"

#include "followlist.h"
#include "profileframe.h"
#include "profileinfo.h"
#include "tabbedlists.h"
#include "tweetactions.h"
#include "tweetdetailflow.h"
#include "usertweetlist.h"
#include "account/accountmanagerhelper.h"
#include "data/datahunter.h"
#include "data/follow_data_s.h"
#include "data/packagetype.h"
#include "data/tweet_data_s.h"
#include "data/usersmanager.h"
#include "ui/scrollarea.h"

#include <QDebug>
#include <QKeyEvent>

ProfileWidget::ProfileWidget(QWidget *parent)
    : ContentUIWidget(parent)
    , mProfileFrame(new ProfileFrame)
    , mTweets(new UserTweetList(dataHunter(), this))
    , mFollowing(new FollowList(FOLLOWING_IDS, dataHunter(), this))
    , mFollowers(new FollowList(FOLLOWER_IDS, dataHunter(), this))
    , mTabs(new TabbedLists(this, mProfileFrame, {mTweets, mFollowing, mFollowers}, [this] { return isBusy(); }))
    , mDetail(new TweetDetailFlow(this, POPUP_FORM_PROFILE_MSG))
{
    setFocusPolicy(Qt::StrongFocus);
    for (UserPages *pages : {static_cast<UserPages *>(mTweets), static_cast<UserPages *>(mFollowing),
                             static_cast<UserPages *>(mFollowers)}) {
        connect(pages->pages().scrollArea(), &ScrollArea::itemClicked, this, &ProfileWidget::handleItemClicked);
        // While a page is on its way the panel holds the focus.
        connect(pages, &UserPages::waiting, this, &ProfileWidget::focusPanel);
    }
    connect(mTweets, &UserPages::pageShown, this, &ProfileWidget::handleTweetsShown);
    // A failed first page clears the flag, so a later pageShown does not take the focus.
    connect(mTweets, &UserPages::failed, this, [this] { mFocusNewTweets = false; });
    connect(mProfileFrame, &ProfileFrame::indicatorClicked, this, &ProfileWidget::handleIndicatorClicked);
    mInfo = new ProfileInfo(dataHunter(), mProfileFrame, mTabs, this);
    connect(mInfo, &ProfileInfo::infoArrived, this, &ProfileWidget::handleUserInfoRequest);
    connect(mInfo, &ProfileInfo::countsArrived, this, &ProfileWidget::handleForceGetRequest);

    connect(mDetail, &TweetDetailFlow::detailClosed, this, &ProfileWidget::focusList);
    connect(mDetail, &TweetDetailFlow::replied, this, &ProfileWidget::afterOwnTweetChange);
    connect(mDetail, &TweetDetailFlow::removed, this, [this](ServiceActionRunner::Result result) {
        qDebug() << "profilewidget.cpp postDelete() twtId:" << mDetail->currentData().value<Tweet_Data_S>().tweetId;
        afterOwnTweetChange(result);
    });
    connect(mDetail, &TweetDetailFlow::tweetChanged, mTweets, &UserTweetList::repaint);
}

ProfileWidget::~ProfileWidget() = default;

int ProfileWidget::currentTab() const
{
    return mTabs->currentTab();
}

// ---- which user

void ProfileWidget::showOwnProfile()
{
    // With the history empty, userToShow() falls back to the signed-in user's id.
    mHistory.clear();
    mShownUserId.clear();
}

void ProfileWidget::prepareOtherProfile()
{
    const QString top = mHistory.unwindToFriends();
    // An empty top leaves mShownUserId as it was.
    if (!top.isEmpty())
        mShownUserId = top;
}

// The user goes on the stack at once, so that Return leaves him even when
// his profile cannot be read.
void ProfileWidget::openProfile(const QString &userId, bool fromFriends)
{
    mHistory.push(userId, fromFriends);
}

QString ProfileWidget::userToShow()
{
    // The signed-in id is read once and kept; an empty answer is asked for again on the next call.
    if (mUserId.isEmpty()) {
        mUserId = AccountManagerHelper::getUserId();
        qDebug() << "Get user ID from helper again:" << mUserId;
    }
    return mHistory.isEmpty() ? mUserId : mHistory.current();
}

bool ProfileWidget::isLoaded()
{
    UserStaticInfo info;
    return UsersManager::getUserStaticInfo(userToShow(), info) == SUCCESS;
}

void ProfileWidget::initContents()
{
    mProfileFrame->reset();
    requestUserInfo(userToShow());
}

void ProfileWidget::showUser(const QString &userId)
{
    // The list on screen goes away with the user: the panel keeps the focus.
    focusPanel();
    DataHunter::clearRequests();
    // Any awaited profile answer is dropped, so handleRequest ignores a late answer for the
    // previous user.
    mInfo->forget();
    openProfile(userId, false);
    requestUserInfo(userId);
}

// ---- the profile

void ProfileWidget::requestUserInfo(const QString &userId)
{
    mShownUserId = userId;
    // When cached, the profile ships at once; otherwise infoArrived later calls
    // handleUserInfoRequest.
    if (mInfo->request(userId)) {
        shipUserInfo(userId);
        requestUserTweets();
        return;
    }
    focusPanel();
}

void ProfileWidget::handleUserInfoRequest(QString id, bool ok)
{
    if (!ok) {
        showInfoFailure();
        emit loadFinished();
        return;
    }
    shipUserInfo(id);
    emit loadFinished();
    requestUserTweets();
}

// A profile that cannot be read says so, rather than leaving another
// user's panel beside it.
void ProfileWidget::showInfoFailure()
{
    mProfileFrame->reset();
    mTweets->setUser(mShownUserId, 0);
    mTabs->selectTab(ProfileFrame::TweetsTab);
    mTweets->pages().showBlankPage(true);
    focusPanel();
}

void ProfileWidget::shipUserInfo(const QString &userId)
{
    mInfo->ship(userId);
    mTabs->selectTab(ProfileFrame::TweetsTab);
    if (mProfileFrame->hasFocusInside())
        focusPanel();
    // Usually this does nothing, since openProfile has already pushed this id and push skips a
    // repeat of the top. It adds the user when he was shown without openProfile, as from
    // initContents with an empty history.
    mHistory.push(userId);
}

void ProfileWidget::requestUserTweets()
{
    mFocusNewTweets = true;
    mTweets->showPage(0);
    // No tweets counted and no page on its way may mean stale counts. ProfileInfo asks again only
    // when its last read found them expired.
    if (mTweets->total() == 0 && !mTweets->isWaiting())
        mInfo->askAgainIfStale(mShownUserId);
}

// The counts read again may give the tweet tab its tweets.
void ProfileWidget::handleForceGetRequest()
{
    // Acts only when the tweet tab is still shown and the new counts are non-zero; otherwise the
    // tab is left as it is.
    if (currentTab() == ProfileFrame::TweetsTab && mTweets->total() > 0) {
        mFocusNewTweets = true;
        mTweets->showPage(0);
    }
}

// A user's first page of tweets takes the focus on its first tweet.
void ProfileWidget::handleTweetsShown()
{
    if (!mFocusNewTweets)
        return;
    mFocusNewTweets = false;
    if (isVisible() && mTweets->pages().shownCount() > 0)
        mTweets->pages().scrollArea()->initFocus(0);
}

// ---- tabs and pages

void ProfileWidget::handleIndicatorClicked(int tab)
{
    if (isBusy()) {
        // Re-selecting the current tab keeps the panel's selected indicator on the list actually
        // shown.
        mProfileFrame->select(currentTab());
        return;
    }
    mFocusNewTweets = false;
    // The tweet tab always restarts at page 0; the follow lists reopen at the page they were left
    // on.
    mTabs->showTab(tab, tab == ProfileFrame::TweetsTab ? 0 : mTabs->list(tab)->page());
}

void ProfileWidget::showNextPage()
{
    mTabs->nextPage();
}

void ProfileWidget::showPrePage()
{
    mTabs->prePage();
}

void ProfileWidget::onYellowKey()
{
    showNextPage();
}

void ProfileWidget::onGreenKey()
{
    showPrePage();
}

bool ProfileWidget::isBusy() const
{
    return mDetail->actions()->isBusy() || !DataHunter::requestQueue().isEmpty();
}

// ---- keys and focus

void ProfileWidget::keyPressEvent(QKeyEvent *event)
{
    qDebug("ProfileWidget::keyPressEvent key=%0x", event->key());
    // Keys that TabbedLists does not handle go to the base class.
    if (!mTabs->handleKey(event))
        ContentUIWidget::keyPressEvent(event);
}

void ProfileWidget::focusInEvent(QFocusEvent *event)
{
    ContentUIWidget::focusInEvent(event);
    // The list takes the focus only when it shows items; an empty or loading list leaves the focus
    // on the panel.
    if (mTabs->currentList()->pages().shownCount() > 0)
        focusList();
    else
        focusPanel();
}

void ProfileWidget::focusList()
{
    if (isVisible())
        mTabs->focusList(mTabs->currentList()->pages().currentIndex());
}

void ProfileWidget::focusPanel()
{
    mTabs->focusPanel();
}

bool ProfileWidget::onReturnKey()
{
    qDebug() << "ProfileWidget::handleReturnKey";
    if (isBusy())
        return true;
    QString previous;
    // back() takes the previous user off the stack, and showUser() pushes him on again through
    // openProfile. For example, [A, B, C] yields previous B and leaves [A], which becomes [A, B].
    switch (mHistory.back(&previous)) {
    case ProfileHistory::ToFriends:
        emit switchToFriends();
        return true;
    case ProfileHistory::ToUser:
        showUser(previous);
        return true;
    case ProfileHistory::Stay:
        break;
    }
    // Stay returns false, so Return is left for the caller to handle.
    return false;
}

// ---- items and actions

void ProfileWidget::handleItemClicked(int index, QVariant data)
{
    qDebug("Scroll item=%d was clicked!!", index);
    if (isBusy())
        return;
    // On the following and follower tabs the item carries a Follow_Data_S, and OK opens that
    // user's profile.
    if (currentTab() != ProfileFrame::TweetsTab) {
        const QString userId = data.value<Follow_Data_S>().userId;
        qDebug() << "FOLLOW user_id=" << userId;
        showUser(userId);
        return;
    }
    qDebug() << "TWEETS user_id=" << data.value<Tweet_Data_S>().userId;
    mDetail->showDetail(index, data);
}

// A reply or delete changes the signed-in user's count and timeline.
void ProfileWidget::afterOwnTweetChange(ServiceActionRunner::Result result)
{
    if (result.succeeded()) {
        // Only the counts are re-read; the static info stays as shipped.
        mInfo->shipDynamicInfo(mShownUserId);
        mTweets->repaint();
    }
    focusList();
}
