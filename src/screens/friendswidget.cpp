/*
 * Runs the friends screen. TabbedLists switches between two FollowList instances from the side
 * panel and moves the focus between panel and list. initContents fetches the signed-in user's
 * info; shipUserInfo then puts the picture, names and counts into the panel and both lists and
 * shows the current tab. handlePageShown ends the first load with a single loadFinished. While a
 * page downloads, the focus moves to the tabs and mRefocusList remembers to give it back. Blue
 * opens a confirm form, and confirmFollow calls the service through mRunner, updates the caches
 * and counts, and reloads the page.
 */
#include "friendswidget.h"

#include "followlist.h"
#include "friendsframe.h"
#include "friendshipchange.h"
#include "navigatewidget.h"
#include "tabbedlists.h"
#include "account/accountmanagerhelper.h"
#include "data/datahunter.h"
#include "data/follow_data_s.h"
#include "data/packagetype.h"
#include "data/tweet_data_s.h"
#include "data/usersmanager.h"
#include "net/murmeloapi.h"
#include "ui/popupformtype.h"
#include "ui/qpopupform.h"
#include "ui/scrollarea.h"

#include <QDebug>
#include <QKeyEvent>

FriendsWidget::FriendsWidget(QWidget *parent)
    : ContentUIWidget(parent)
    , mFriendsFrame(new FriendsFrame)
    , mFollowing(new FollowList(FOLLOWING_IDS, dataHunter(), this))
    , mFollowers(new FollowList(FOLLOWER_IDS, dataHunter(), this))
    , mTabs(new TabbedLists(this, mFriendsFrame, {mFollowing, mFollowers}, [this] { return isBusy(); }))
    , mRunner(popupAnchor(), ServiceActionRunner::WaitAndFailure)
{
    setFocusPolicy(Qt::StrongFocus);
    // Only the followers list fetches the signed-in user's following list before it fills its
    // items.
    mFollowers->setMarksFollowing(true);
    for (FollowList *follow : {mFollowing, mFollowers}) {
        ScrollArea *area = follow->pages().scrollArea();
        connect(area, &ScrollArea::itemClicked, this, &FriendsWidget::handleItemClicked);
        connect(area, &ScrollArea::selectedChange, this, &FriendsWidget::emitFollowState);
        connect(follow, &UserPages::waiting, this, &FriendsWidget::handleWaiting);
        connect(follow, &UserPages::pageShown, this, &FriendsWidget::handlePageShown);
        // A failed page leaves the focus where it is, but still ends the first load.
        connect(follow, &UserPages::failed, this, [this] {
            mRefocusList = false;
            finishLoad();
        });
    }
    connect(mFriendsFrame, &FriendsFrame::indicatorClicked, this, &FriendsWidget::handleIndicatorClicked);
    connect(dataHunter(), &DataHunter::requestFinished, this, &FriendsWidget::handleUserInfoRequest);
}

FriendsWidget::~FriendsWidget() = default;

FollowList *FriendsWidget::list(int tab) const
{
    // Any tab value other than FollowersTab gives the following list.
    return tab == FriendsFrame::FollowersTab ? mFollowers : mFollowing;
}

FollowList *FriendsWidget::currentList() const
{
    return list(currentTab());
}

int FriendsWidget::currentTab() const
{
    return mTabs->currentTab();
}

// ---- loading

bool FriendsWidget::isLoaded()
{
    // The user id is read on the first call and kept for later visits.
    if (mUserId.isEmpty())
        mUserId = AccountManagerHelper::getUserId();
    UserStaticInfo info;
    // The screen counts as loaded only when the current tab shows this user's list and his profile
    // is cached.
    return currentList()->isShown() && currentList()->userId() == mUserId
        && UsersManager::getUserStaticInfo(mUserId, info) == SUCCESS;
}

// A visit starts again from the caches, on the tab and page left last.
void FriendsWidget::initContents()
{
    // mLoading is set only when something must load, so finishLoad emits loadFinished only for
    // such a visit.
    mLoading = !isLoaded();
    // A true result lets the panel be filled now; otherwise requestFinished with mUserId comes
    // later.
    if (dataHunter()->captureUserInfo(mUserId, true)) {
        shipUserInfo();
        return;
    }
    mInfoWaiting = true;
}

void FriendsWidget::handleUserInfoRequest(QString id, bool ok)
{
    // requestFinished also carries the lists' replies; only the awaited info reply for this user
    // passes here.
    if (!mInfoWaiting || id != mUserId)
        return;
    mInfoWaiting = false;
    qDebug() << "FriendsWidget::handleUserInfoRequest" << (ok ? "true" : "false");
    if (ok) {
        shipUserInfo();
        return;
    }
    // On failure the current list shows a blank page, and the main screen stops waiting.
    currentList()->pages().showBlankPage(true);
    finishLoad();
}

void FriendsWidget::shipUserInfo()
{
    UserStaticInfo info;
    UsersManager::getUserStaticInfo(mUserId, info);
    mFriendsFrame->setUser(info.mPhotoUrl, info.mName, info.mScreenName);
    UserDynamicInfo counts;
    UsersManager::getUserDynamicInfo(mUserId, counts);
    // Indexed by tab value: FollowingTab (0) takes friendsCount, FollowersTab (1) takes
    // followersCount.
    const int totals[] = {counts.friendsCount(), counts.followersCount()};
    for (int tab : {FriendsFrame::FollowingTab, FriendsFrame::FollowersTab}) {
        mFriendsFrame->setCount(tab, totals[tab]);
        FollowList *follow = list(tab);
        // setUser runs only for a new user, so the page positions survive a revisit; the total is
        // refreshed every time.
        if (follow->userId() != mUserId)
            follow->setUser(mUserId, totals[tab]);
        follow->setTotal(totals[tab]);
    }
    showTab(currentTab());
}

void FriendsWidget::finishLoad()
{
    if (!mLoading)
        return;
    mLoading = false;
    emit loadFinished();
}

// ---- tabs

void FriendsWidget::handleIndicatorClicked(int tab)
{
    if (isBusy()) {
        // While busy, the panel's selection is put back to the tab that is shown.
        mFriendsFrame->select(currentTab());
        return;
    }
    showTab(tab);
}

// Each tab keeps its page.
void FriendsWidget::showTab(int tab)
{
    mTabs->showTab(tab, list(tab)->page());
}

// While a page is on its way the tabs hold the focus; a list that had it
// gets it back with the page.
void FriendsWidget::handleWaiting()
{
    // The flag is ORed, so a second wait before the page arrives does not forget that the list had
    // the focus.
    mRefocusList = mRefocusList || mTabs->listHasFocus();
    focusIndicators();
}

void FriendsWidget::handlePageShown()
{
    // A list shortened by an unfollow shows its new length.
    mFriendsFrame->setCount(FriendsFrame::FollowingTab, mFollowing->total());
    finishLoad();
    if (mRefocusList) {
        mRefocusList = false;
        focusList();
    }
    emitFollowState();
}

void FriendsWidget::onYellowKey()
{
    mTabs->nextPage();
}

void FriendsWidget::onGreenKey()
{
    mTabs->prePage();
}

bool FriendsWidget::isBusy() const
{
    // Busy while a service action runs or while any data request is still queued.
    return mRunner.isBusy() || !DataHunter::requestQueue().isEmpty();
}

// ---- focus and keys

void FriendsWidget::focusList()
{
    mTabs->focusList(currentList()->pages().currentIndex());
}

void FriendsWidget::focusIndicators()
{
    mTabs->focusPanel();
}

void FriendsWidget::focusInEvent(QFocusEvent *event)
{
    ContentUIWidget::focusInEvent(event);
    focusList();
}

void FriendsWidget::keyPressEvent(QKeyEvent *event)
{
    // Keys that TabbedLists does not use go to the base class.
    if (!mTabs->handleKey(event))
        ContentUIWidget::keyPressEvent(event);
}

// Return walks back: from the list to the tabs, from the tabs home.
bool FriendsWidget::onReturnKey()
{
    // While busy, Return is consumed and does nothing.
    if (isBusy())
        return true;
    if (mTabs->listHasFocus()) {
        focusIndicators();
        return true;
    }
    if (mFriendsFrame->hasFocusInside()) {
        emit switchToHome();
        return true;
    }
    // False when neither part has the focus, so the main screen may handle Return itself.
    return false;
}

void FriendsWidget::emitFollowState()
{
    const Follow_Data_S record = currentList()->pages().currentData().value<Follow_Data_S>();
    // An empty id, when no item is current, sends nothing.
    if (!record.userId.isEmpty())
        emit changeShortCut(record.userId, record.isFollowing);
}

// ---- a user

void FriendsWidget::handleItemClicked(int index, QVariant data)
{
    Q_UNUSED(index);
    if (isBusy())
        return;
    // The follow record is copied into a tweet record for the profile screen, with the Friends
    // index passed alongside it.
    const Follow_Data_S user = data.value<Follow_Data_S>();
    Tweet_Data_S record;
    record.userId = user.userId;
    record.photoUrl = user.photoUrl;
    record.name = user.name;
    record.screenName = user.screenName;
    record.isFollowing = user.isFollowing;
    emit switchToProfile(NavigateWidget::Friends, QVariant::fromValue(record));
}

// ---- follow and unfollow

void FriendsWidget::onBlueKey()
{
    // Follow actions work only while the list has the focus.
    if (isBusy() || !mTabs->listHasFocus())
        return;
    const QVariant record = currentList()->pages().currentData();
    if (!record.value<Follow_Data_S>().userId.isEmpty())
        showFollowForm(record);
}

void FriendsWidget::showFollowForm(const QVariant &record)
{
    // A form left from an earlier press is deleted before a new one is made.
    delete mFollowForm;
    const bool following = record.value<Follow_Data_S>().isFollowing;
    // The question depends on whether the user is already followed.
    mFollowForm =
        new QPopUpForm(following ? POPUP_FORM_UNFOLLOW_CONFIRM : POPUP_FORM_FOLLOW_CONFIRM, popupAnchor());
    connect(mFollowForm, &QPopUpForm::clickConfirm, this, &FriendsWidget::confirmFollow);
    connect(mFollowForm, &QPopUpForm::cancelClick, this, &FriendsWidget::cancelFollow);
    mFollowForm->setData(currentList()->pages().currentIndex(), record);
    mFollowForm->initForm();
    // The help bar is hidden while the form shows; both confirm and cancel show it again.
    emit hideShortcut();
    mFollowForm->show();
}

void FriendsWidget::cancelFollow()
{
    emit showShortcut();
    focusList();
}

void FriendsWidget::confirmFollow()
{
    emit showShortcut();
    const Follow_Data_S user = currentList()->pages().currentData().value<Follow_Data_S>();
    // The action is the opposite of the current mark on the user under the focus.
    const bool follow = !user.isFollowing;
    const ServiceActionRunner::Result result =
        mRunner.run([&user, follow] { return follow ? Api::follow(user.userId) : Api::unfollow(user.userId); });
    // When result.ownerGone is set, the method returns before touching any member.
    if (result.ownerGone)
        return;
    if (result.succeeded()) {
        FriendshipChange::apply(user.userId, follow);
        UserDynamicInfo counts;
        UsersManager::getUserDynamicInfo(mUserId, counts);
        // Only the signed-in user's following count changes; handlePageShown shows it again from
        // mFollowing's total.
        mFriendsFrame->setCount(FriendsFrame::FollowingTab, counts.friendsCount());
        mFollowing->setTotal(counts.friendsCount());
        // Reloading the page with mRefocusList set makes handlePageShown give the focus back to
        // the list.
        mRefocusList = true;
        currentList()->showPage(currentList()->page());
        return;
    }
    // After a failed call the focus goes back to the list with nothing changed.
    focusList();
}
