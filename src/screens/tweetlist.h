#pragma once

#include "tweetpager.h"

#include <QObject>

#include <functional>

class ContentUIWidget;
class NewTweetsWatcher;
class TweetActions;
class TweetDetailFlow;

// What a screen of tweets from one source shares with the others (home
// timeline, search results): the tweets a page at a time with "More
// Tweets", the poller's new-tweets notice, the detail of a tweet with every
// action from it, and the way from the cache to the page (read it, or ask
// the broker and wait). The page shown follows a favourite, a retweet or a
// delete by itself. The screen names its source and paints around the page;
// where its focus lands stays its own.
class TweetList : public QObject
{
    Q_OBJECT
public:
    struct Source
    {
        // Hands the cached tweets to pages(); false when none are cached.
        std::function<bool()> load;
        // Asks the broker; true when the tweets were cached already.
        std::function<bool()> capture;
        // Paints the page from start, with what the screen shows around it.
        std::function<void(int start)> paint;
        // Merges the tweets the poller found; an ErrorCode.
        std::function<int()> merge;
        std::function<bool()> hasMore;
        std::function<bool()> fetchMore;
        // The log line of a failed merge, before its result.
        const char *mergeFailed;
    };
    enum Answer { Loaded, LoadFailed, MoreFailed };

    // pollType is the poller's package type.
    TweetList(ContentUIWidget *screen, int pollType, Source source);

    TweetPager *pages() const { return mPages; }
    PagedList &list() const { return mPages->list(); }
    ItemContainer *container() const { return mPages->container(); }
    NewTweetsWatcher *newTweets() const { return mNewTweets; }
    TweetDetailFlow *detail() const { return mDetail; }
    TweetActions *actions() const;
    bool isBusy() const;

    // Older tweets were asked for with "More Tweets" and not yet painted.
    bool isRefreshing() const { return mRefreshing; }
    void setRefreshing(bool refreshing) { mRefreshing = refreshing; }

    // The page from start out of the cache, or the cache asked for again.
    void show(int start);
    void request();
    // Ends the wait for the broker's answer; Loaded when the cached tweets
    // are read again (the screen paints them), MoreFailed when older tweets
    // did not come (the page stays as it was).
    Answer takeAnswer(bool ok);
    // After the screen handled the answer: the poller runs again, and a
    // failed "More Tweets" takes the focus to try once more.
    void finishAnswer(Answer answer);
    // OK on the new-tweets notice: false when they could not be merged.
    bool mergeNewTweets();
    // The tweet whose detail was shown, else the last one on the page.
    bool focusCurrentItem();

public slots:
    // The pages on both sides; nothing while an action runs.
    void nextPage();
    void prePage();

private slots:
    void showDetail(int index, QVariant record);
    void refreshPage();

private:
    Source mSource;
    TweetPager *mPages;
    NewTweetsWatcher *mNewTweets;
    TweetDetailFlow *mDetail;
    bool mRefreshing = false;
};
