#pragma once

#include "cachedpackage.h"
#include "datacallbacks.h"
#include "retiredpackages.h"

#include <QCache>
#include <QList>
#include <QMultiHash>
#include <QString>

class Package;
class PackageProperty;
class Tweet;

// Owns the tweet lists the screens show: the home timeline, the results of
// the current search and the timelines of single users. Downloads go
// through PackageDownloader; results come back through the callbacks given.
// Readers return 0 and append to the out list when the list is cached and
// fresh, -1 otherwise; fetchers return 0 when a download started or was
// already waiting, else -1. GUI thread only.
//
// A check for newer tweets keeps what it finds pending (at most 100) until
// a merge; its check callback is called once per started check. Every
// download callback waiting under a request's key is called exactly once,
// also when that request turns out to be a check answer or fails.
//
// Lifetime of the records handed out: a list a reader appends to stays
// valid until the next successful read of the same kind (home, search, user
// timeline), which the caller uses to replace it. Records that leave a cache
// before that (a stale read, a fresh page, a merge of 100 or more pending
// tweets or the tail cut by a smaller merge, removeTweet, an eviction or
// replacement in mUserTimelineCache) are retired to the kind's
// RetiredPackages and freed at that next read. Records that were never
// handed out (the repeated tweet of an older page, pending tweets beyond
// 100, a rejected answer) are freed at once.
class TweetsManager
{
public:
    // Home timeline.
    static int downloadHomeTimeline(DownloadCallback callback);
    static int downloadHomeTimeline(DownloadCallback callback, const QString &sinceId, const QString &maxId);
    static int getHomeTimeline(QList<Tweet *> &list, int start);
    static int loadMoreHomeTimeline(DownloadCallback callback);
    static int checkNewHomeTimeline(CheckCallback callback);
    static int mergeNewHomeTimeline();
    // Merges, then reads the whole list.
    static int mergeNewHomeTimeline(QList<Tweet *> &list);
    static bool homeTimelineHasMore();
    // Seeds an empty home cache with a kept timeline (taking ownership),
    // fresh from now on; false, and nothing taken, when one is cached. The
    // next answer of the first page then updates the kept tweets it holds
    // again where they stand, instead of replacing the list: newer tweets
    // are the poller's to find.
    static bool restoreHomeTimeline(Package *package);
    // The cached home timeline, for writing it out at once; not a read.
    static QList<Tweet *> homeTimelineToKeep();

    // Search results of one text at a time.
    static int searchTweets(const QString &text, DownloadCallback callback);
    static int searchTweets(const QString &text, DownloadCallback callback, const QString &sinceId,
                            const QString &maxId);
    static int getSearchedTweets(const QString &text, QList<Tweet *> &list, int start);
    static int loadMoreSearchedTweets(const QString &text, DownloadCallback callback);
    static int checkNewSearchedTweets(const QString &text, CheckCallback callback);
    static int mergeNewSearchedTweets();
    static int mergeNewSearchedTweets(const QString &text, QList<Tweet *> &list);
    static bool searchedTweetsHasMore(const QString &text);
    static QString getErrorInfo();
    // Tweets held for the home timeline or the search (HOME_TIMELINE or
    // SEARCHED_TWEETS), fresh or not, without reading the list: a read
    // would free what a screen may still show. For memory figures.
    static int cachedTweetCount(int type);

    // Timelines of single users.
    static int downloadUserTimeline(const QString &userId, DownloadCallback callback);
    static int getUserTimeline(const QString &userId, QList<Tweet *> &list);

    // Keep the caches in step with the user's own actions.
    static int addTweet(const Tweet &tweet);
    static int removeTweet(const QString &tweetId);
    static int favoriteTweet(const QString &userId, const QString &tweetId);
    static int unfavoriteTweet(const QString &userId, const QString &tweetId);
    static int retweetTweet(const QString &userId, const QString &tweetId);

    // The delivery of every tweet download; takes ownership of the package.
    static void downloadPackageCallback(PackageProperty &property, ErrorCode result, Package *package);

    // Frees every cached list and forgets waiting callbacks (account change).
    static void clearCaches();

private:
    friend class tst_TweetsManager;

    // A package with the cache it lives in: the home or search static, or
    // an entry of mUserTimelineCache.
    struct CachedList
    {
        Package *package;
        RetiredPackages *retired;
    };

    static Package *&cachedPackage(int type);
    static RetiredPackages &retiredPackages(int type);
    static CheckCallback &checkCallback(int type);
    static PackageProperty pageProperty(int type, const QString &text, const QString &sinceId,
                                        const QString &maxId);
    // Empty when the service cannot be asked: *error then says why.
    static QString requestUrl(const PackageProperty &property, int *error);
    static int startDownload(const PackageProperty &property, DownloadCallback callback);
    static int loadMore(int type, const QString &text, DownloadCallback callback);
    static int checkNew(int type, const QString &text, CheckCallback callback);
    static int readList(int type, QList<Tweet *> &list, int start);
    static int merge(int type);

    static ErrorCode adopt(const PackageProperty &property, Package *package);
    static ErrorCode adoptTimeline(const PackageProperty &property, Package *package);
    static void adoptUserTimeline(const PackageProperty &property, Package *package);
    static void adoptPending(const PackageProperty &property, Package *cached, Package *package);
    static void reportFailedCheck(PackageProperty &property, ErrorCode result);
    static void refreshInPlace(Package *cached, Package *package);
    static void appendOlderPage(Package *cached, Package *package);
    static void callDownloadCallbacks(const QList<DownloadCallback> &callbacks, PackageProperty &property,
                                      ErrorCode result);

    static void setHasMore(Package *package);
    static bool isFresh(const Package *package);
    static bool isSearchOf(const Package *package, const QString &text);
    static QString userTimelineKey(const QString &userId);
    static Package *userTimeline(const QString &userId);
    static QList<CachedList> cachedLists(const QString &userId);
    static int findTweet(const Package *package, const QString &tweetId);
    static int setFlag(const QString &userId, const QString &tweetId, void (*change)(Tweet *tweet));

    // Defined before the cache, so that they outlive it at exit: the cache
    // retires its entries into them when it is destroyed.
    static RetiredPackages mRetiredHomeTimeline;
    static RetiredPackages mRetiredSearchedTweets;
    static RetiredPackages mRetiredUserTimelines;

    static Package *mHomeTimeLinePackage;
    // The home cache came from the TV and the service has not refreshed it.
    static bool mHomeRestored;
    static Package *mSearchedTweetsPackage;
    static QCache<QString, CachedPackage> mUserTimelineCache;
    static QMultiHash<QString, DownloadCallback> mDownlodingCallbackHash;
    static CheckCallback mCheckHomeTimelineCB;
    static CheckCallback mCheckSearchedTweetsCB;
    static QString mErrorInfo;
};
