/*
 * Caches the home timeline, one search and, by cost, a number of user timelines, all in static
 * state used from the GUI thread. Requests start in startDownload() or checkNew() through
 * PackageDownloader, and every answer comes back to downloadPackageCallback(), which passes it to
 * adopt() and then calls the waiting callbacks. A check for newer tweets is parked as a pending
 * package, mNewPackage, which merge() later makes the list. Screens get raw Tweet pointers into
 * the cache, so records that leave it are retired and are freed only when a list of the same kind
 * is read again.
 */
#include "tweetsmanager.h"

#include "kepttimeline.h"
#include "package.h"
#include "packagedownloader.h"
#include "packagetype.h"
#include "tweet.h"
#include "core/systemconfig.h"
#include "net/murmeloapi.h"
#include "net/signedinaccount.h"

#include <QDebug>

namespace {
// Memory a cached user timeline is charged per tweet.
const int TweetCost = 196;
} // namespace

// One retirement list for each cache, so a read of one kind frees only what that kind dropped.
RetiredPackages TweetsManager::mRetiredHomeTimeline;
RetiredPackages TweetsManager::mRetiredSearchedTweets;
RetiredPackages TweetsManager::mRetiredUserTimelines;

Package *TweetsManager::mHomeTimeLinePackage = nullptr;
// True while the home list was restored from the kept file and no unpaged answer has refreshed it;
// the next such answer then refreshes it in place.
bool TweetsManager::mHomeRestored = false;
Package *TweetsManager::mSearchedTweetsPackage = nullptr;
// Entries cost TweetCost per tweet; the limit is read once, when the statics are initialised.
QCache<QString, CachedPackage> TweetsManager::mUserTimelineCache(SystemConfig::getTimelineCacheSize());
// Callbacks waiting on each request key; callers of the same key share one download.
QMultiHash<QString, DownloadCallback> TweetsManager::mDownlodingCallbackHash;
// One waiting check per kind at most; a later checkNew() replaces it.
CheckCallback TweetsManager::mCheckHomeTimelineCB = nullptr;
CheckCallback TweetsManager::mCheckSearchedTweetsCB = nullptr;
// Error text of an empty search result, set by readList().
QString TweetsManager::mErrorInfo;

// ---- home timeline

int TweetsManager::downloadHomeTimeline(DownloadCallback callback)
{
    return downloadHomeTimeline(callback, QString(), QString());
}

int TweetsManager::downloadHomeTimeline(DownloadCallback callback, const QString &sinceId, const QString &maxId)
{
    // Null sinceId and maxId ask for the newest page, which replaces the list or, when restored,
    // refreshes it in place.
    return startDownload(pageProperty(HOME_TIMELINE, QString(), sinceId, maxId), callback);
}

int TweetsManager::getHomeTimeline(QList<Tweet *> &list, int start)
{
    // Fails until a first page has arrived or a restored list was set.
    if (!mHomeTimeLinePackage)
        return ERR_FAILED;
    return readList(HOME_TIMELINE, list, start);
}

int TweetsManager::loadMoreHomeTimeline(DownloadCallback callback)
{
    return loadMore(HOME_TIMELINE, QString(), callback);
}

int TweetsManager::checkNewHomeTimeline(CheckCallback callback)
{
    return checkNew(HOME_TIMELINE, QString(), callback);
}

int TweetsManager::mergeNewHomeTimeline()
{
    // A merge with nothing pending also gives SUCCESS, so the list is kept to the file then too.
    const int result = merge(HOME_TIMELINE);
    if (result == SUCCESS)
        KeptTimeline::keepHome();
    return result;
}

int TweetsManager::mergeNewHomeTimeline(QList<Tweet *> &list)
{
    const int result = mergeNewHomeTimeline();
    return result == SUCCESS ? getHomeTimeline(list, 0) : result;
}

bool TweetsManager::homeTimelineHasMore()
{
    return mHomeTimeLinePackage && mHomeTimeLinePackage->mHasMore;
}

bool TweetsManager::restoreHomeTimeline(Package *package)
{
    // Fills only an empty slot: a downloaded list is never replaced by a restored one.
    if (mHomeTimeLinePackage || !package)
        return false;
    package->mType = HOME_TIMELINE;
    // Shown at once; the poller then asks for what is newer.
    package->mUpdateTime = QDateTime::currentDateTime();
    // hasMore is set as for a fresh first page: below the maximum and not empty.
    setHasMore(package);
    mHomeTimeLinePackage = package;
    mHomeRestored = true;
    return true;
}

QList<Tweet *> TweetsManager::homeTimelineToKeep()
{
    QList<Tweet *> tweets;
    if (!mHomeTimeLinePackage)
        return tweets;
    // Pointers into the cache in list order, not copies; they stay valid only until the cache next
    // drops them.
    for (int i = 0; i < mHomeTimeLinePackage->mItems.size(); ++i)
        tweets.append(mHomeTimeLinePackage->itemAt<Tweet>(i));
    return tweets;
}

// ---- search

int TweetsManager::searchTweets(const QString &text, DownloadCallback callback)
{
    return searchTweets(text, callback, QString(), QString());
}

int TweetsManager::searchTweets(const QString &text, DownloadCallback callback, const QString &sinceId,
                                const QString &maxId)
{
    // A new search clears the error text of the last one.
    mErrorInfo.clear();
    return startDownload(pageProperty(SEARCHED_TWEETS, text, sinceId, maxId), callback);
}

int TweetsManager::getSearchedTweets(const QString &text, QList<Tweet *> &list, int start)
{
    // Refused unless the cached search is of the same text, so a screen of an older search gets
    // nothing.
    if (!isSearchOf(mSearchedTweetsPackage, text))
        return ERR_FAILED;
    return readList(SEARCHED_TWEETS, list, start);
}

int TweetsManager::loadMoreSearchedTweets(const QString &text, DownloadCallback callback)
{
    if (!isSearchOf(mSearchedTweetsPackage, text))
        return ERR_FAILED;
    return loadMore(SEARCHED_TWEETS, text, callback);
}

int TweetsManager::checkNewSearchedTweets(const QString &text, CheckCallback callback)
{
    if (!isSearchOf(mSearchedTweetsPackage, text))
        return ERR_FAILED;
    return checkNew(SEARCHED_TWEETS, text, callback);
}

int TweetsManager::mergeNewSearchedTweets()
{
    return merge(SEARCHED_TWEETS);
}

int TweetsManager::mergeNewSearchedTweets(const QString &text, QList<Tweet *> &list)
{
    if (!isSearchOf(mSearchedTweetsPackage, text))
        return ERR_FAILED;
    const int result = mergeNewSearchedTweets();
    return result == SUCCESS ? getSearchedTweets(text, list, 0) : result;
}

bool TweetsManager::searchedTweetsHasMore(const QString &text)
{
    return isSearchOf(mSearchedTweetsPackage, text) && mSearchedTweetsPackage->mHasMore;
}

QString TweetsManager::getErrorInfo()
{
    return mErrorInfo;
}

// ---- user timelines

int TweetsManager::downloadUserTimeline(const QString &userId, DownloadCallback callback)
{
    PackageProperty property;
    property.mType = USER_TIMELINE;
    property.mId = userId;
    return startDownload(property, callback);
}

int TweetsManager::getUserTimeline(const QString &userId, QList<Tweet *> &list)
{
    const Package *package = userTimeline(userId);
    // A stale entry stays in the cache but is not handed out; the caller must download it again.
    if (!package || !isFresh(package))
        return ERR_FAILED;
    // One retirement list serves all user timelines, so reading any of them frees what each of
    // them dropped.
    mRetiredUserTimelines.release();
    for (int i = 0; i < package->mItems.size(); ++i)
        list.append(package->itemAt<Tweet>(i));
    return SUCCESS;
}

// ---- cache upkeep after the user's own actions

int TweetsManager::addTweet(const Tweet &tweet)
{
    // The user's own new tweet goes at the top of the home list and of their own cached timeline,
    // a copy in each; the search list is left alone.
    const QList<Package *> targets = {mHomeTimeLinePackage, userTimeline(SignedInAccount::userId())};
    for (Package *package : targets) {
        if (!package)
            continue;
        package->mItems.prepend(new Tweet(tweet));
        package->mUpdateTime = QDateTime::currentDateTime();
    }
    return SUCCESS;
}

int TweetsManager::removeTweet(const QString &tweetId)
{
    // The tweet leaves each cached list holding it; its record is retired, not deleted, since a
    // screen may still show it.
    for (const CachedList &cached : cachedLists(SignedInAccount::userId())) {
        const int index = findTweet(cached.package, tweetId);
        if (index < 0)
            continue;
        cached.retired->retire(cached.package->mItems.takeAt(index));
        cached.package->mUpdateTime = QDateTime::currentDateTime();
    }
    return SUCCESS;
}

int TweetsManager::favoriteTweet(const QString &userId, const QString &tweetId)
{
    return setFlag(userId, tweetId, [](Tweet *tweet) { tweet->setFavorited(true); });
}

int TweetsManager::unfavoriteTweet(const QString &userId, const QString &tweetId)
{
    return setFlag(userId, tweetId, [](Tweet *tweet) { tweet->setFavorited(false); });
}

int TweetsManager::retweetTweet(const QString &userId, const QString &tweetId)
{
    return setFlag(userId, tweetId, [](Tweet *tweet) { tweet->setRetweeted(true); });
}

int TweetsManager::setFlag(const QString &userId, const QString &tweetId, void (*change)(Tweet *tweet))
{
    // Changes the tweet wherever found in the home list, the search and the given user's timeline;
    // the new update time makes each of those lists fresh again.
    for (const CachedList &cached : cachedLists(userId)) {
        const int index = findTweet(cached.package, tweetId);
        if (index < 0)
            continue;
        change(cached.package->itemAt<Tweet>(index));
        cached.package->mUpdateTime = QDateTime::currentDateTime();
    }
    return SUCCESS;
}

// ---- delivery

void TweetsManager::downloadPackageCallback(PackageProperty &property, ErrorCode result, Package *package)
{
    // Callbacks are taken and the key cleared before adoption, so a callback asking for the same
    // key again starts a new download.
    const QString key = property.key();
    const QList<DownloadCallback> callbacks = mDownlodingCallbackHash.values(key);
    mDownlodingCallbackHash.remove(key);
    if (result == SUCCESS && package) {
        result = adopt(property, package);
        // Every home answer but a check is kept to the file, older pages included.
        if (result == SUCCESS && property.mType == HOME_TIMELINE && property.mSinceId.isNull())
            KeptTimeline::keepHome();
    } else {
        qDebug() << "TweetsManager::downloadPackageCallback" << key << "failed, result" << result;
        // SUCCESS without a package becomes ERR_FAILED, so callbacks never see success with
        // nothing cached.
        delete package;
        if (result == SUCCESS)
            result = ERR_FAILED;
        // A failed check also answers the waiting check callback, with 0 new tweets.
        if (!property.mSinceId.isNull())
            reportFailedCheck(property, result);
    }
    // Callbacks are called on failure too, with the result.
    callDownloadCallbacks(callbacks, property, result);
}

ErrorCode TweetsManager::adopt(const PackageProperty &property, Package *package)
{
    switch (property.mType) {
    case HOME_TIMELINE:
    case SEARCHED_TWEETS:
        return adoptTimeline(property, package);
    case USER_TIMELINE:
        adoptUserTimeline(property, package);
        return SUCCESS;
    // Packages of any other type are deleted but reported as success.
    default:
        qDebug() << "TweetsManager::downloadPackageCallback drops a package of type" << property.mType;
        delete package;
        return SUCCESS;
    }
}

ErrorCode TweetsManager::adoptTimeline(const PackageProperty &property, Package *package)
{
    Package *&cached = cachedPackage(property.mType);
    // paging is a check (sinceId) or an older page (maxId); an answer with neither replaces or
    // refreshes the list.
    const bool paging = !property.mSinceId.isNull() || !property.mMaxId.isNull();
    if (cached && paging && cached->mSearchedStr != property.mSearchedStr) {
        // A page of an earlier search that arrived after a new search.
        qDebug() << "TweetsManager::downloadPackageCallback drops a page of an earlier search" << property.key();
        delete package;
        return ERR_FAILED;
    }
    // Order matters: a first answer becomes the list whatever it asked; then checks, older pages
    // and a restored home list; last a plain replacement, whose old package is retired.
    if (!cached) {
        cached = package;
    } else if (!property.mSinceId.isNull()) {
        adoptPending(property, cached, package);
    } else if (!property.mMaxId.isNull()) {
        appendOlderPage(cached, package);
    } else if (property.mType == HOME_TIMELINE && mHomeRestored) {
        refreshInPlace(cached, package);
    } else {
        retiredPackages(property.mType).retire(cached);
        cached = package;
    }
    // An older page has its hasMore set in appendOlderPage() instead.
    if (property.mMaxId.isNull())
        setHasMore(cached);
    return SUCCESS;
}

void TweetsManager::setHasMore(Package *package)
{
    const int count = package->mItems.size();
    package->mHasMore = count < SystemConfig::getMaxTweetsNumber() && count != 0;
}

void TweetsManager::adoptUserTimeline(const PackageProperty &property, Package *package)
{
    // E.g. 20 tweets cost 3920.
    const int cost = TweetCost * package->mItems.size();
    // An entry too large for the cache is retired at once by its destructor.
    if (!mUserTimelineCache.insert(property.key(), new CachedPackage(package, &mRetiredUserTimelines), cost))
        qDebug() << "TweetsManager::downloadPackageCallback user timeline too large to cache, cost" << cost;
}

void TweetsManager::adoptPending(const PackageProperty &property, Package *cached, Package *package)
{
    // Pending tweets are never handed out, so they may be freed at once.
    if (Package *earlier = cached->mNewPackage) {
        package->mItems.append(earlier->mItems);
        earlier->mItems.clear();
        delete earlier;
        // E.g. a limit of 50 with 30 new and 30 earlier pending leaves the 50 newest.
        while (package->mItems.size() > SystemConfig::getMergeTweetsNumber())
            delete package->mItems.takeLast();
    }
    cached->mNewPackage = package;
    CheckCallback &callback = checkCallback(property.mType);
    if (!callback)
        return;
    // The slot is cleared before the call, so the callback may start a new check from inside.
    const CheckCallback waiting = callback;
    callback = nullptr;
    PackageProperty answered = property;
    waiting(answered, SUCCESS, package->mItems.size());
}

// The viewer reads the restored list: what the answer holds again takes
// its new state in the same place; the rest of the answer is dropped.
void TweetsManager::refreshInPlace(Package *cached, Package *package)
{
    mHomeRestored = false;
    for (int i = 0; i < package->mItems.size(); ++i) {
        // Tweets the list lacks are not added; the list keeps its size and order.
        const int at = findTweet(cached, package->itemAt<Tweet>(i)->id());
        if (at < 0)
            continue;
        // The old record is retired, since a screen may hold it; the new one moves into its slot
        // and the answer's slot is nulled, so the answer no longer holds it.
        mRetiredHomeTimeline.retire(cached->mItems.at(at));
        cached->mItems[at] = package->mItems.at(i);
        package->mItems[i] = nullptr;
    }
    cached->mUpdateTime = package->mUpdateTime;
    delete package;
}

// The poller learns that its check got no answer, and why.
void TweetsManager::reportFailedCheck(PackageProperty &property, ErrorCode result)
{
    CheckCallback &callback = checkCallback(property.mType);
    if (!callback)
        return;
    const CheckCallback waiting = callback;
    callback = nullptr;
    waiting(property, result, 0);
}

void TweetsManager::appendOlderPage(Package *cached, Package *package)
{
    // An older page asked for with maxId may start with that tweet, the list's last; it is dropped
    // once.
    if (!cached->mItems.isEmpty() && !package->mItems.isEmpty()
        && cached->itemAt<Tweet>(cached->mItems.size() - 1)->id() == package->itemAt<Tweet>(0)->id())
        delete package->mItems.takeFirst();
    // Counted without the repeated tweet: a page holding only it is the end.
    const int count = cached->mItems.size() + package->mItems.size();
    // E.g. with a maximum of 200, 180 cached plus 20 new makes 200, so no more; an empty page ends
    // the list too.
    cached->mHasMore = count < SystemConfig::getMaxTweetsNumber() && !package->mItems.isEmpty();
    cached->mItems.append(package->mItems);
    package->mItems.clear();
    cached->mUpdateTime = package->mUpdateTime;
    delete package;
}

void TweetsManager::callDownloadCallbacks(const QList<DownloadCallback> &callbacks, PackageProperty &property,
                                          ErrorCode result)
{
    for (DownloadCallback callback : callbacks) {
        // Null callbacks are skipped.
        if (callback)
            callback(property, result);
    }
}

// ---- shared steps

int TweetsManager::cachedTweetCount(int type)
{
    const Package *package = cachedPackage(type);
    return package ? package->mItems.size() : 0;
}

Package *&TweetsManager::cachedPackage(int type)
{
    // Any type other than HOME_TIMELINE selects the search slot; a reference, so callers can
    // replace the package.
    return type == HOME_TIMELINE ? mHomeTimeLinePackage : mSearchedTweetsPackage;
}

RetiredPackages &TweetsManager::retiredPackages(int type)
{
    return type == HOME_TIMELINE ? mRetiredHomeTimeline : mRetiredSearchedTweets;
}

CheckCallback &TweetsManager::checkCallback(int type)
{
    return type == HOME_TIMELINE ? mCheckHomeTimelineCB : mCheckSearchedTweetsCB;
}

PackageProperty TweetsManager::pageProperty(int type, const QString &text, const QString &sinceId,
                                            const QString &maxId)
{
    PackageProperty property;
    property.mType = type;
    property.mSearchedStr = text;
    property.mSinceId = sinceId;
    property.mMaxId = maxId;
    return property;
}

QString TweetsManager::requestUrl(const PackageProperty &property, int *error)
{
    switch (property.mType) {
    case HOME_TIMELINE:
        return Api::homeTimelineUrl(property.mSinceId, property.mMaxId, error);
    case SEARCHED_TWEETS:
        return Api::searchTweetUrl(property.mSearchedStr, property.mSinceId, property.mMaxId, error);
    default:
        // Any other type is asked for as a user timeline.
        return Api::userTimelineUrl(property.mId, error);
    }
}

int TweetsManager::startDownload(const PackageProperty &property, DownloadCallback callback)
{
    int error = SUCCESS;
    const QString url = requestUrl(property, &error);
    if (url.isEmpty()) {
        qDebug() << "TweetsManager: no request URL for" << property.key() << "; error" << error;
        return error;
    }
    const QString key = property.key();
    // Only the first caller of a key starts a download; later callers of that key wait on it.
    if (!mDownlodingCallbackHash.contains(key)) {
        const int result = PackageDownloader::download(url, property, downloadPackageCallback);
        if (result != SUCCESS)
            return result;
    } else if (property.mType == HOME_TIMELINE) {
        // The home screen is the only caller of the home timeline.
        mDownlodingCallbackHash.remove(key);
    }
    // Added only once a download runs, so a refused start leaves no callback behind; for the home
    // key it replaces the one waiting.
    mDownlodingCallbackHash.insert(key, callback);
    return SUCCESS;
}

int TweetsManager::loadMore(int type, const QString &text, DownloadCallback callback)
{
    const Package *cached = cachedPackage(type);
    // Refused when nothing is cached or the list has reached the maximum.
    if (!cached || cached->mItems.size() >= SystemConfig::getMaxTweetsNumber()) {
        qDebug() << "TweetsManager::loadMore refused for type" << type;
        return ERR_FAILED;
    }
    // maxId is the id of the last cached tweet; for an empty list it is null, and the request asks
    // for the newest page instead.
    const QString maxId = cached->mItems.isEmpty() ? QString() : cached->itemAt<Tweet>(cached->mItems.size() - 1)->id();
    return startDownload(pageProperty(type, text, QString(), maxId), callback);
}

int TweetsManager::checkNew(int type, const QString &text, CheckCallback callback)
{
    const Package *cached = cachedPackage(type);
    if (!cached || !callback)
        return ERR_FAILED;
    const Package *pending = cached->mNewPackage;
    // Asks from the newest tweet known, pending ones included, so the same tweets are not reported
    // twice.
    const Package *newest = pending && !pending->mItems.isEmpty() ? pending : cached;
    QString sinceId = newest->mItems.isEmpty() ? QString() : newest->itemAt<Tweet>(0)->id();
    // An empty list still asks with sinceId '1', so the answer is handled as a check, not as a
    // full page.
    if (sinceId.isEmpty())
        sinceId = QStringLiteral("1");
    const PackageProperty property = pageProperty(type, text, sinceId, QString());
    int error = SUCCESS;
    const QString url = requestUrl(property, &error);
    // A check starts its own download each time and joins no waiting callbacks.
    if (url.isEmpty() || PackageDownloader::download(url, property, downloadPackageCallback) != SUCCESS) {
        qDebug() << "TweetsManager::checkNew could not start a check for type" << type;
        return url.isEmpty() ? error : int(ERR_FAILED);
    }
    // Set only once the download runs; replaces any earlier check callback of this kind.
    checkCallback(type) = callback;
    return SUCCESS;
}

int TweetsManager::readList(int type, QList<Tweet *> &list, int start)
{
    Package *&cached = cachedPackage(type);
    RetiredPackages &retired = retiredPackages(type);
    // A stale list is retired and the slot emptied, so the caller must download again.
    if (!isFresh(cached)) {
        retired.retire(cached);
        cached = nullptr;
        return ERR_FAILED;
    }
    // The caller replaces the list it read before: what left the cache
    // since then is no longer shown.
    retired.release();
    if (type == SEARCHED_TWEETS && cached->mItems.isEmpty())
        mErrorInfo = cached->mErrorText;
    // A start below 0 counts as 0; a start past the end adds nothing but still succeeds.
    for (int i = qMax(0, start); i < cached->mItems.size(); ++i)
        list.append(cached->itemAt<Tweet>(i));
    return SUCCESS;
}

int TweetsManager::merge(int type)
{
    Package *&cached = cachedPackage(type);
    if (!cached)
        return ERR_FAILED;
    Package *pending = cached->mNewPackage;
    if (!pending)
        return SUCCESS;
    cached->mNewPackage = nullptr;
    // Fewer new tweets than the merge limit go above the old ones, cut to the maximum; a batch at
    // the limit or above replaces the list alone.
    if (pending->mItems.size() < SystemConfig::getMergeTweetsNumber()) {
        // E.g. with a maximum of 200, 30 pending and 190 cached: keep is 170, giving 200 tweets.
        const int keep = qMin(cached->mItems.size(), SystemConfig::getMaxTweetsNumber() - pending->mItems.size());
        pending->mItems.append(cached->mItems.mid(0, keep));
        // The cut tail stays with the old package, which is retired.
        cached->mItems = cached->mItems.mid(keep);
    }
    retiredPackages(type).retire(cached);
    // The pending package came from a check; its paging ids are cleared now that it is the list.
    pending->mMaxId = QString();
    pending->mSinceId = QString();
    cached = pending;
    return SUCCESS;
}

bool TweetsManager::isFresh(const Package *package)
{
    const qint64 age = package->mUpdateTime.secsTo(QDateTime::currentDateTime());
    // Unsigned compare: an update time in the future gives a negative age, which wraps to a huge
    // value and counts as stale.
    return quint64(age) < quint64(SystemConfig::getPageCacheSeconds());
}

bool TweetsManager::isSearchOf(const Package *package, const QString &text)
{
    // Fails for a null package or a search of other text.
    return package && package->mSearchedStr == text;
}

QString TweetsManager::userTimelineKey(const QString &userId)
{
    PackageProperty property;
    property.mType = USER_TIMELINE;
    property.mId = userId;
    return property.key();
}

Package *TweetsManager::userTimeline(const QString &userId)
{
    const CachedPackage *entry = mUserTimelineCache.object(userTimelineKey(userId));
    // object() counts as a use for the cache's eviction order.
    return entry ? entry->package() : nullptr;
}

QList<TweetsManager::CachedList> TweetsManager::cachedLists(const QString &userId)
{
    QList<CachedList> lists;
    // Each list comes with the retirement list its readers release.
    if (mHomeTimeLinePackage)
        lists.append({mHomeTimeLinePackage, &mRetiredHomeTimeline});
    if (mSearchedTweetsPackage)
        lists.append({mSearchedTweetsPackage, &mRetiredSearchedTweets});
    if (Package *timeline = userTimeline(userId))
        lists.append({timeline, &mRetiredUserTimelines});
    return lists;
}

// Linear search by id; -1 when absent.
int TweetsManager::findTweet(const Package *package, const QString &tweetId)
{
    for (int i = 0; i < package->mItems.size(); ++i) {
        if (package->itemAt<Tweet>(i)->id() == tweetId)
            return i;
    }
    return -1;
}

void TweetsManager::clearCaches()
{
    // Deleted outright, not retired, so no list read before may be used after this.
    delete mHomeTimeLinePackage;
    mHomeTimeLinePackage = nullptr;
    mHomeRestored = false;
    delete mSearchedTweetsPackage;
    mSearchedTweetsPackage = nullptr;
    mUserTimelineCache.clear();
    mRetiredHomeTimeline.release();
    mRetiredSearchedTweets.release();
    mRetiredUserTimelines.release();
    // Waiting download and check callbacks are dropped without a call; answers still on the way
    // are adopted but tell no one.
    mDownlodingCallbackHash.clear();
    mCheckHomeTimelineCB = nullptr;
    mCheckSearchedTweetsCB = nullptr;
    mErrorInfo.clear();
}
