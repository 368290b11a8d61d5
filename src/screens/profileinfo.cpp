/*
 * Fetches the shown user's profile through DataHunter and copies it from UsersManager into the
 * panel and the three tab lists. request() records the awaited user. handleRequest() accepts only
 * the matching answer and turns it into infoArrived. After askAgainIfStale(), it re-ships the
 * counts and emits countsArrived instead.
 */
#include "profileinfo.h"

#include "profileframe.h"
#include "tabbedlists.h"
#include "userpages.h"
#include "data/datahunter.h"
#include "data/usersmanager.h"

#include <QDebug>

ProfileInfo::ProfileInfo(DataHunter *hunter, ProfileFrame *panel, TabbedLists *tabs, QObject *parent)
    : QObject(parent)
    , mHunter(hunter)
    , mPanel(panel)
    , mTabs(tabs)
{
    connect(mHunter, &DataHunter::requestFinished, this, &ProfileInfo::handleRequest);
}

bool ProfileInfo::request(const QString &userId)
{
    mUserId = userId;
    mForceGet = false;
    if (mHunter->captureUserInfo(userId, true))
        return true;
    mInfoRequest = InfoRequested;
    return false;
}

void ProfileInfo::forget()
{
    mInfoRequest = NoInfoRequest;
}

void ProfileInfo::handleRequest(QString id, bool ok)
{
    if (id != mUserId || mInfoRequest == NoInfoRequest)
        return;
    // The pending state is cleared before emitting, so a handler that starts a new request keeps
    // its own state.
    const InfoRequest request = mInfoRequest;
    mInfoRequest = NoInfoRequest;
    if (request == ForceGetRequested) {
        qDebug() << "handleForceGetRequest!";
        shipDynamicInfo(id);
        emit countsArrived();
        return;
    }
    qDebug() << "handleUserInfoRequest!";
    emit infoArrived(id, ok);
}

void ProfileInfo::ship(const QString &userId)
{
    UserStaticInfo info;
    if (UsersManager::getUserStaticInfo(userId, info) != SUCCESS)
        qDebug() << "shipStaticInfo get NULL staticInfo";
    mPanel->setStaticInfo(info);
    for (int tab : {ProfileFrame::TweetsTab, ProfileFrame::FollowingTab, ProfileFrame::FollowersTab})
        mTabs->list(tab)->setUser(userId, 0);
    shipDynamicInfo(userId);
}

void ProfileInfo::shipDynamicInfo(const QString &userId)
{
    UserDynamicInfo counts;
    // Expired counts are still shown; mForceGet lets askAgainIfStale ask once more.
    if (UsersManager::getUserDynamicInfo(userId, counts) == DATA_EXPIRED) {
        qDebug() << "shipDynamicInfo get TIMEOUT dynamicInfo";
        mForceGet = true;
    }
    // Indexed by tab number: TweetsTab 0 takes statuses, FollowingTab 1 friends, FollowersTab 2
    // followers.
    const int totals[] = {counts.statusesCount(), counts.friendsCount(), counts.followersCount()};
    for (int tab : {ProfileFrame::TweetsTab, ProfileFrame::FollowingTab, ProfileFrame::FollowersTab}) {
        mPanel->setCount(tab, totals[tab]);
        mTabs->list(tab)->setTotal(totals[tab]);
    }
}

void ProfileInfo::askAgainIfStale(const QString &userId)
{
    if (!mForceGet)
        return;
    mForceGet = false;
    mUserId = userId;
    // A true return means no answer will follow, so nothing is marked as awaited.
    if (!mHunter->captureUserInfo(userId, true, true))
        mInfoRequest = ForceGetRequested;
}
