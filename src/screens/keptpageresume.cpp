/*
 * Holds the tweet id to reopen, painting its page through the TweetPager before Home is shown and
 * focusing it when Home takes the focus. askService() then runs once per resumeAt(): it asks
 * TweetsManager for the home timeline with a static callback, which finds this object through
 * sWaiting and emits refreshed() on a later event-loop turn.
 */
#include "keptpageresume.h"

#include "newtweetswatcher.h"
#include "tweetpager.h"
#include "data/tweetsmanager.h"

#include <QDebug>
#include <QTimer>

// The one resume waiting for the download; QPointer turns null if it is destroyed first.
QPointer<KeptPageResume> KeptPageResume::sWaiting;

KeptPageResume::KeptPageResume(TweetPager *pages, NewTweetsWatcher *newTweets, QObject *parent)
    : QObject(parent)
    , mPages(pages)
    , mNewTweets(newTweets)
{
}

void KeptPageResume::resumeAt(const QString &tweetId)
{
    mTweetId = tweetId;
    mPending = true;
}

bool KeptPageResume::paintPage()
{
    // An empty id or a tweet no longer in the pager drops the resume, so focusTweet() finds
    // nothing later.
    const int index = mTweetId.isEmpty() ? -1 : mPages->indexOf(mTweetId);
    if (index < 0) {
        mTweetId.clear();
        return false;
    }
    qDebug() << "HomeWidget: opens at the kept tweet" << mTweetId;
    mPages->showAndFocus(index);
    return true;
}

// The page was painted before Home was shown: its focus comes now.
bool KeptPageResume::focusTweet()
{
    const int index = mTweetId.isEmpty() ? -1 : mPages->indexOf(mTweetId);
    // The pager index is made relative to the page shown before the item is focused.
    return index >= 0 && mPages->focusItem(index - mPages->start());
}

bool KeptPageResume::askService()
{
    // Later calls return false, so Home starts its poller itself.
    if (!mPending)
        return false;
    mPending = false;
    sWaiting = this;
    if (TweetsManager::downloadHomeTimeline(pageRefreshed) != SUCCESS)
        qDebug() << "HomeWidget: the restored timeline cannot be refreshed now";
    mNewTweets->checkNow();
    // The main screen gives Home its focus more than once on the way.
    QTimer::singleShot(0, this, [this] { mTweetId.clear(); });
    return true;
}

void KeptPageResume::pageRefreshed(PackageProperty &, ErrorCode result)
{
    if (result != SUCCESS || !sWaiting)
        return;
    // Never inside the manager's callback.
    const QPointer<KeptPageResume> waiting = sWaiting;
    QTimer::singleShot(0, waiting.data(), [waiting] {
        if (waiting)
            emit waiting->refreshed();
    });
}
