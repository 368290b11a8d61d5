/*
 * Pages through the users someone follows, or his followers, on top of UserPages, which keeps the
 * page, start, size and total. load takes the page's ids from the data hunter, then asks for their
 * profiles in one massFollow request. For the followers list it may also fetch the signed-in
 * user's whole following list. Whenever something is still downloading, load calls wait with the
 * id the reply will carry and stops. fillUsers corrects the total from what was read and fills the
 * items from the cached profiles.
 */
#include "followlist.h"

#include "followitem.h"
#include "followrecord.h"
#include "core/systemconfig.h"
#include "data/datahunter.h"
#include "data/friendsmanager.h"
#include "data/packagetype.h"
#include "data/usersmanager.h"
#include "net/signedinaccount.h"

#include <QDebug>

FollowList::FollowList(int type, DataHunter *hunter, QObject *parent)
    : UserPages(hunter, [] { return new FollowItem; }, SystemConfig::getFollowItemNumber(), parent)
    , mType(type)
{
}

int FollowList::captureIds(QStringList &ids)
{
    // Any type other than FOLLOWING_IDS reads the followers list.
    if (mType == FOLLOWING_IDS)
        return hunter()->captureFollowing(userId(), start(), pageSize(), ids);
    return hunter()->captureFollowers(userId(), start(), pageSize(), ids);
}

void FollowList::load()
{
    // A count known to be zero shows the empty page without any request.
    if (total() == 0) {
        showEmpty();
        return;
    }
    QStringList ids;
    const int code = captureIds(ids);
    if (code == DATA_DOWNLOADING) {
        wait(userId());
        return;
    }
    if (code == NO_MORE_DATA) {
        // The list is shorter than its count said: it ends before this page.
        setTotal(start());
        if (page() > 0)
            showPage(page() - 1);
        else
            showEmpty();
        return;
    }
    if (code != SUCCESS) {
        qDebug() << "ProfileWidget::catchFollow errorCode:" << code;
        showFailure();
        return;
    }
    // The id differs for each type, user and start, so the profile replies of different lists and
    // pages are not confused.
    const QString requestId = QStringLiteral("follow:%1:%2:%3").arg(mType).arg(userId()).arg(start());
    if (!hunter()->massFollow(requestId, ids, false)) {
        wait(requestId);
        return;
    }
    // Items are filled only once the own following list has been read, so their follow marks come
    // from the cache.
    if (mMarksFollowing && !myFollowingCached())
        return;
    fillUsers(ids);
}

// The signed-in user's whole following list, so that every user of the
// page can be marked from the cache without a request of its own.
bool FollowList::myFollowingCached()
{
    const QString myId = SignedInAccount::userId();
    UserDynamicInfo counts;
    UsersManager::getUserDynamicInfo(myId, counts);
    QStringList mine;
    // Reads up to the signed-in user's friends count in one go. The minimum of 1 still asks when
    // that count is unknown or zero; other errors are only logged, and the marks then read as not
    // following.
    const int code = hunter()->captureFollowing(myId, 0, qMax(1, counts.friendsCount()), mine);
    if (code == DATA_DOWNLOADING) {
        wait(myId);
        return false;
    }
    if (code != SUCCESS && code != NO_MORE_DATA)
        qDebug() << "FollowList: own following list not read, code" << code;
    return true;
}

void FollowList::fillUsers(const QStringList &ids)
{
    qDebug() << "catchFollowUsers follows.count" << ids.size();
    QList<Follow_Data_S> records;
    for (const QString &id : ids) {
        UserStaticInfo info;
        // Users without a cached profile are skipped, so records can be shorter than ids.
        if (UsersManager::getUserStaticInfo(id, info) == SUCCESS)
            records.append(FollowRecord::fromUser(info));
    }
    // The ids read so far stand for a count the service did not tell.
    if (!isTotalKnown())
        setTotal(qMax(start() + ids.size(), FriendsManager::getCachedFriendCount(mType, userId())));
    // A short page ends the list.
    if (ids.size() < pageSize())
        setTotal(start() + ids.size());
    qDebug() << "get itemCount=" << pages().scrollWidget()->itemCount() << "follow count=" << records.size();
    const int first = start();
    // records starts at the page's first item, so index - first maps an item index into it.
    fill(records.size(), [&records, first](QScrollItem *item, int index) {
        if (auto *followItem = qobject_cast<FollowItem *>(item))
            followItem->setFollow(records.at(index - first));
    });
}

void FollowList::logResult(const QString &id, bool ok) const
{
    qDebug() << "handleFollowRequest id=" << id << " result=" << (ok ? "true" : "false");
}
