/*
 * Brokers data requests between screens and the static managers. A capture call either answers at
 * once from a manager's cache or records a request id and starts the download with a static
 * callback. Callbacks only store a result per id in a hash that all brokers share. Each broker's
 * tick runs every 300 ms, or is posted right after a result arrives; it reports the ids the broker
 * claims through dataReturned and requestFinished, then drops any result no broker still claims.
 * Friendship tests and message downloads keep their own waiting lists, since their callbacks carry
 * no request id.
 */
#include "datahunter.h"

#include "friendsmanager.h"
#include "messagesmanager.h"
#include "packageproperty.h"
#include "packagetype.h"
#include "tweetsmanager.h"
#include "usersmanager.h"
#include "net/signedinaccount.h"

#include <QDebug>
#include <QPointer>
#include <QTimer>

namespace {
// Period of each broker's tick; the timer runs only while the broker claims an id.
const int TickMs = 300;
} // namespace

const QString DataHunter::HomeRequestId = QStringLiteral("home");
const QString DataHunter::SearchRequestId = QStringLiteral("search");

// One entry per id queued by any broker, duplicates included, so the main screen sees every
// pending request.
QQueue<QString> DataHunter::mRequestQueue;
// Results by id, each a CaptureResult, shared because a callback cannot tell which broker asked;
// an entry stays until no broker claims its id.
QHash<QString, int> DataHunter::mRequestIdsHash;
// Every live broker; callbacks search it for the brokers claiming an id.
QList<DataHunter *> DataHunter::mHunters;
QStringList DataHunter::mMessageRequestIds;
QHash<QString, QString> DataHunter::mFriendshipTests;
QHash<QString, bool> DataHunter::mFriendships;

DataHunter::DataHunter(QObject *parent)
    : QObject(parent)
    , mTimer(new QTimer(this))
{
    // Registered here and removed in the destructor, so isClaimed and tickSoon see only live
    // brokers.
    mHunters.append(this);
    // The timer is only set up here; startTick starts it with the first request.
    mTimer->setInterval(TickMs);
    connect(mTimer, &QTimer::timeout, this, &DataHunter::slotTimeout);
}

DataHunter::~DataHunter()
{
    // The broker leaves the list and forgets its own ids first, so dropUnclaimedResults keeps only
    // results another broker still waits for, and later callbacks for this broker's ids are
    // dropped.
    mHunters.removeOne(this);
    forgetRequests();
    dropUnclaimedResults();
}

// ---- capture operations

bool DataHunter::captureHomeTweets()
{
    QList<Tweet *> list;
    // Only a non-empty cached first page counts; an empty one is downloaded again.
    if (TweetsManager::getHomeTimeline(list, 0) == SUCCESS && !list.isEmpty())
        return true;
    hold(HomeRequestId);
    expectResult(HomeRequestId, TweetsManager::downloadHomeTimeline(captureInfoCB));
    return false;
}

bool DataHunter::captureSearchTweets(const QString &text)
{
    QList<Tweet *> list;
    if (TweetsManager::getSearchedTweets(text, list, 0) == SUCCESS && !list.isEmpty())
        return true;
    hold(SearchRequestId);
    expectResult(SearchRequestId, TweetsManager::searchTweets(text, captureInfoCB));
    return false;
}

bool DataHunter::captureMessages(const QString &id)
{
    // A valid message cache answers every conversation at once, whatever the id.
    if (MessagesManager::isMessageCacheValid())
        return true;
    hold(id);
    // One messages download serves every id listed here; the id is listed before the download is
    // asked for and taken out again when it did not start, so captureMessageCB finds only ids
    // waiting on a running download.
    mMessageRequestIds.append(id);
    const int code = MessagesManager::downloadMessages(captureMessageCB);
    if (code != SUCCESS)
        mMessageRequestIds.removeAll(id);
    expectResult(id, code);
    return false;
}

bool DataHunter::captureUserTweets(const QString &userId)
{
    QList<Tweet *> list;
    // Any cached timeline counts here, even an empty one.
    if (TweetsManager::getUserTimeline(userId, list) == SUCCESS)
        return true;
    hold(userId);
    expectResult(userId, TweetsManager::downloadUserTimeline(userId, captureInfoCB));
    return false;
}

bool DataHunter::captureUserInfo(const QString &userId, bool queue, bool forceDownload)
{
    UserStaticInfo info;
    if (!forceDownload && UsersManager::getUserStaticInfo(userId, info) == SUCCESS)
        return true;
    // Queued ids get requestFinished; watched ids are reported only by dataReturned and through
    // the massFollow requests waiting on them.
    if (queue)
        hold(userId);
    else
        watch(userId);
    expectResult(userId, UsersManager::downloadUserInfo(userId, captureInfoCB));
    return false;
}

bool DataHunter::captureFriendship(const QString &userId)
{
    bool follows = false;
    // A following list that contains userId settles it; otherwise a test runs, even when the list
    // says no.
    if (FriendsManager::isMyFollowingUser(userId, follows) == SUCCESS && follows)
        return true;
    hold(userId);
    // The old answer is dropped so getFriendship does not return it while the new test runs.
    mFriendships.remove(userId);
    UserStaticInfo info;
    // The test needs the screen name; without a cached profile the request is marked failed and
    // reported at the next tick.
    if (UsersManager::getUserStaticInfo(userId, info) != SUCCESS) {
        qDebug() << "DataHunter::captureFriendship no profile cached for" << userId;
        expectResult(userId, ERR_FAILED);
        return false;
    }
    // Keyed by screen name because captureFriendshipCB gets screen names back.
    mFriendshipTests.insert(info.mScreenName, userId);
    const int code = FriendsManager::checkFriendship(info.mScreenName, SignedInAccount::screenName(),
                                                     captureFriendshipCB);
    expectResult(userId, code);
    return false;
}

bool DataHunter::captureMoreHomeTweets()
{
    if (TweetsManager::loadMoreHomeTimeline(captureInfoCB) != SUCCESS)
        return false;
    // Held only after the manager accepted, so a refused page leaves nothing queued.
    hold(HomeRequestId);
    return true;
}

bool DataHunter::captureMoreSearchTweets(const QString &text)
{
    if (TweetsManager::loadMoreSearchedTweets(text, captureInfoCB) != SUCCESS)
        return false;
    hold(SearchRequestId);
    return true;
}

int DataHunter::captureFollowers(const QString &userId, int start, int count, QStringList &ids)
{
    return captureIds(FriendsManager::getFollowers, "Handle follower in call back!!", userId, start, count, ids);
}

int DataHunter::captureFollowing(const QString &userId, int start, int count, QStringList &ids)
{
    return captureIds(FriendsManager::getFollowing, "Handle following in call back!!", userId, start, count, ids);
}

int DataHunter::captureIds(IdListCall call, const char *waitLine, const QString &userId, int start, int count,
                           QStringList &ids)
{
    // SUCCESS means ids was filled from the cache, and any code other than DATA_DOWNLOADING is
    // returned; in both cases nothing is queued. A wait is held under userId, the id the manager's
    // callback carries, so the followers and the following list of one user share one request id.
    const int code = call(userId, start, count, ids, captureInfoCB);
    if (code == DATA_DOWNLOADING) {
        qDebug() << waitLine;
        hold(userId);
    }
    return code;
}

bool DataHunter::massFollow(const QString &requestId, const QStringList &userIds, bool reportEach)
{
    // The flag holds for this broker from now on, for every id it later reports, not only for this
    // request.
    mDataReturned = reportEach;
    qDebug() << "DataHunter::massFollow count=" << userIds.size();
    QSet<QString> missing;
    for (const QString &userId : userIds) {
        // Each missing profile is watched, not queued, so only requestId itself goes on the shared
        // queue.
        if (!captureUserInfo(userId, false))
            missing.insert(userId);
    }
    if (missing.isEmpty())
        return true;
    qDebug() << "DataHunter::massFollow return false";
    // A second call for the same request widens it rather than queueing it twice.
    if (!mMassFollows.contains(requestId))
        enqueue(requestId);
    // Example: a first call missing {a, b} and a second call for the same request missing {b, c}
    // leave one queued entry waiting for {a, b, c}.
    mMassFollows[requestId].missing.unite(missing);
    return false;
}

int DataHunter::getFriendship(const QString &userId, bool &follows)
{
    // The list answer is used only when it says follows; a no falls through to the last test's
    // answer.
    if (FriendsManager::isMyFollowingUser(userId, follows) == SUCCESS && follows)
        return SUCCESS;
    if (!mFriendships.contains(userId))
        return ERR_FAILED;
    follows = mFriendships.value(userId);
    return SUCCESS;
}

void DataHunter::clearRequests()
{
    // Each broker removes its own queue entries and stops its timer before the shared tables are
    // emptied; recorded friendship answers are kept, and results arriving later find no claimant
    // and are dropped.
    for (DataHunter *hunter : qAsConst(mHunters))
        hunter->forgetRequests();
    mRequestQueue.clear();
    mRequestIdsHash.clear();
    mMessageRequestIds.clear();
    mFriendshipTests.clear();
}

void DataHunter::abandonRequests()
{
    // The pending ids are copied before clearRequests empties them, and duplicates are dropped so
    // an id queued twice is finished once; watched ids are not in this list and get no signal.
    QList<QPair<QPointer<DataHunter>, QStringList>> pending;
    for (DataHunter *hunter : qAsConst(mHunters)) {
        QStringList ids = hunter->mPendingIds;
        ids.removeDuplicates();
        pending.append({hunter, ids});
    }
    clearRequests();
    for (const auto &entry : qAsConst(pending)) {
        for (const QString &id : entry.second) {
            // QPointer because a slot may delete a broker; once a broker is gone, its remaining
            // ids are skipped.
            if (entry.first && !entry.first->emitFinished(id, false, "abandoned request, emit requestFinished id="))
                break;
        }
    }
}

const QQueue<QString> &DataHunter::requestQueue()
{
    return mRequestQueue;
}

// ---- bookkeeping of requests

void DataHunter::enqueue(const QString &id)
{
    mRequestQueue.enqueue(id);
    // The broker's own list may hold an id several times, matching its entries in the shared
    // queue.
    mPendingIds.append(id);
    startTick();
}

void DataHunter::watch(const QString &id)
{
    mWatchedIds.insert(id);
    // Watched ids are marked as downloading but stay off the shared queue.
    mRequestIdsHash.insert(id, CAPTURE_DOWNLOADING);
    startTick();
}

// A running tick keeps its phase, so that frequent requests never delay it.
void DataHunter::startTick()
{
    if (!mTimer->isActive())
        mTimer->start();
}

void DataHunter::hold(const QString &id)
{
    enqueue(id);
    // Marking the id as downloading overwrites any result not yet reported, so the tick waits for
    // this download's result.
    mRequestIdsHash.insert(id, CAPTURE_DOWNLOADING);
}

// code is what the manager answered when asked for the download. A download
// that did not start reports its request as failed at the next tick rather
// than leaving it queued for ever.
void DataHunter::expectResult(const QString &id, int code)
{
    if (code != SUCCESS && code != DATA_DOWNLOADING)
        storeResult(id, ERR_FAILED);
}

void DataHunter::storeResult(const QString &id, ErrorCode error)
{
    // Results for ids no broker claims, for example after clearRequests or a broker's deletion,
    // are not kept.
    if (!isClaimed(id)) {
        qDebug() << "Queue not include id=" << id;
        return;
    }
    // Example: SUCCESS becomes CAPTURE_SUCCESS, DATA_DOWNLOADING keeps the request waiting, and
    // PARSE_FAILED or any other code becomes CAPTURE_FAILED.
    const int result = error == SUCCESS ? CAPTURE_SUCCESS : error == DATA_DOWNLOADING ? CAPTURE_DOWNLOADING
                                                                                         : CAPTURE_FAILED;
    mRequestIdsHash.insert(id, result);
    if (result != CAPTURE_DOWNLOADING)
        tickSoon(id);
}

// A screen should not wait for the next tick once its data is there, yet
// its slot must never run inside a manager's callback: the brokers that
// claim the id tick as soon as the event loop is back. The 300 ms tick goes
// on beside it, and either reports a result only once.
void DataHunter::tickSoon(const QString &id)
{
    for (DataHunter *hunter : qAsConst(mHunters)) {
        // mTickPosted allows each broker one posted tick at a time: five profiles arriving in one
        // pass of the event loop post a single earlyTick.
        if (hunter->mTickPosted || !hunter->claims(id))
            continue;
        hunter->mTickPosted = true;
        QMetaObject::invokeMethod(hunter, &DataHunter::earlyTick, Qt::QueuedConnection);
    }
}

void DataHunter::earlyTick()
{
    // Cleared before the tick, so a result stored by a slot during it can post another one.
    mTickPosted = false;
    slotTimeout();
}

// Home and search pages carry no id; every other request carries the user id
// it was queued under.
QString DataHunter::requestIdOf(const PackageProperty &property)
{
    if (!property.mId.isEmpty())
        return property.mId;
    if (property.mType == HOME_TIMELINE)
        return HomeRequestId;
    if (property.mType == SEARCHED_TWEETS)
        return SearchRequestId;
    // An empty id matches no request, so storeResult drops such a result.
    return QString();
}

bool DataHunter::claims(const QString &id) const
{
    return mPendingIds.contains(id) || mWatchedIds.contains(id);
}

bool DataHunter::isClaimed(const QString &id)
{
    for (const DataHunter *hunter : qAsConst(mHunters)) {
        if (hunter->claims(id))
            return true;
    }
    return false;
}

void DataHunter::forgetRequests()
{
    for (const QString &id : qAsConst(mPendingIds))
        mRequestQueue.removeOne(id);
    mPendingIds.clear();
    mWatchedIds.clear();
    mMassFollows.clear();
    // Results already recorded stay in the hash; the destructor or clearRequests drops them.
    mTimer->stop();
}

void DataHunter::dropUnclaimedResults()
{
    // Keys are copied because entries are removed while looping.
    const QStringList ids = mRequestIdsHash.keys();
    for (const QString &id : ids) {
        if (!isClaimed(id))
            mRequestIdsHash.remove(id);
    }
}

// ---- the managers' callbacks

void DataHunter::captureInfoCB(PackageProperty &property, ErrorCode error)
{
    qDebug() << "captureInfoCB :" << property.mType << "; error code :" << error;
    const QString id = requestIdOf(property);
    qDebug() << "captureInfoCB Insert id:" << id;
    storeResult(id, error);
}

void DataHunter::captureMessageCB(ErrorCode error)
{
    qDebug() << "captureMessageCB error code :" << error;
    // The list is copied and emptied before storing, so every id waiting on this download gets the
    // same result, once.
    const QStringList ids = mMessageRequestIds;
    mMessageRequestIds.clear();
    for (const QString &id : ids) {
        qDebug() << "captureMessageCB Insert id:" << id;
        storeResult(id, error);
    }
}

void DataHunter::captureFriendshipCB(const QString &following, const QString &follower, bool follows,
                                     ErrorCode error)
{
    qDebug() << "captureFriendshipCB following:" << following << "follower:" << follower << "follows:" << follows
             << "; error code :" << error;
    // An unknown screen name means the test was cleared, so nothing is recorded.
    if (!mFriendshipTests.contains(following))
        return;
    const QString userId = mFriendshipTests.take(following);
    // Only a successful test leaves an answer; after a failure, getFriendship has only the
    // following list to go by.
    if (error == SUCCESS)
        mFriendships.insert(userId, follows);
    storeResult(userId, error);
}

// ---- the tick

void DataHunter::slotTimeout()
{
    // Keys are copied since the slots run by report may add, change or clear entries.
    const QStringList ids = mRequestIdsHash.keys();
    for (const QString &id : ids) {
        // The downloading default also skips ids a slot removed from the hash during this loop,
        // for example through clearRequests.
        if (!claims(id) || mRequestIdsHash.value(id, CAPTURE_DOWNLOADING) == CAPTURE_DOWNLOADING)
            continue;
        const bool ok = mRequestIdsHash.value(id) == CAPTURE_SUCCESS;
        // False means a slot deleted this broker, so no member may be touched any more.
        if (!report(id, ok))
            return;
        // A result another broker still claims is kept for that broker's own tick.
        if (!isClaimed(id))
            mRequestIdsHash.remove(id);
    }
    // Pending massFollow requests are in the pending list, so they keep the timer running.
    if (mPendingIds.isEmpty() && mWatchedIds.isEmpty())
        mTimer->stop();
}

bool DataHunter::report(const QString &id, bool ok)
{
    const QPointer<DataHunter> self(this);
    // Removed before any signal, so a slot that watches the id again starts a fresh wait.
    const bool watched = mWatchedIds.remove(id);
    if (mDataReturned) {
        qDebug() << "emit dataReturned SIGNAL!! id=" << id;
        // When enabled, dataReturned goes out for queued and watched ids alike.
        emit dataReturned(id, ok);
        if (!self)
            return false;
    }
    // One shared queue entry is removed for each entry this broker had, so another broker's wait
    // for the same id is untouched.
    const int queued = mPendingIds.removeAll(id);
    for (int i = 0; i < queued; ++i)
        mRequestQueue.removeOne(id);
    if (queued > 0 && !emitFinished(id, ok, "emit requestFinished SIGNAL!! id="))
        return false;
    if (queued == 0)
        qDebug() << "Queue not include id=" << id;
    // Only a watched id can complete a massFollow request.
    return !watched || finishMassFollows(id, ok);
}

bool DataHunter::finishMassFollows(const QString &userId, bool ok)
{
    // Keys are copied and each entry is looked up again, since a requestFinished slot may change
    // mMassFollows.
    const QStringList requestIds = mMassFollows.keys();
    for (const QString &requestId : requestIds) {
        auto follow = mMassFollows.find(requestId);
        if (follow == mMassFollows.end() || !follow->missing.remove(userId))
            continue;
        // One failed profile fails the whole request: with missing {a, b}, a arriving and b
        // failing, the request finishes as requestFinished(requestId, false).
        follow->ok = follow->ok && ok;
        if (!follow->missing.isEmpty())
            continue;
        const bool allOk = follow->ok;
        // Erased before the signal, so a slot that calls massFollow with the same requestId queues
        // it anew.
        mMassFollows.erase(follow);
        if (mPendingIds.removeOne(requestId))
            mRequestQueue.removeOne(requestId);
        if (!emitFinished(requestId, allOk, "emit requestFinished SIGNAL!! requestId="))
            return false;
    }
    return true;
}

bool DataHunter::emitFinished(const QString &id, bool ok, const char *line)
{
    const QPointer<DataHunter> self(this);
    qDebug() << line << id;
    emit requestFinished(id, ok);
    // True while this broker still exists after its slots ran.
    return !self.isNull();
}
