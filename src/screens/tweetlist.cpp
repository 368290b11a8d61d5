/*
 * Binds a screen's tweet source to a pager, a new-tweets watcher and a detail flow, all three
 * parented to the screen. Page turns from the container and clicks from the scroll area come in
 * here and are dropped while the detail's actions run. A favourite, a retweet or a successful
 * delete repaints the page at the start it already has. show() reads the cache or falls back to
 * request(), which either paints at once or shows the wait notice until the screen calls
 * takeAnswer() and then finishAnswer().
 */
#include "tweetlist.h"

#include "contentuiwidget.h"
#include "newtweetswatcher.h"
#include "tweetactions.h"
#include "tweetdetailflow.h"
#include "core/errorcode.h"
#include "ui/itemcontainer.h"
#include "ui/scrollarea.h"

#include <QDebug>

// mSource is declared first, so it is filled before the pager copies its hasMore and fetchMore;
// the watcher takes the pager's container, so the pager must come before it too.
TweetList::TweetList(ContentUIWidget *screen, int pollType, Source source)
    : QObject(screen)
    , mSource(std::move(source))
    , mPages(new TweetPager(screen, mSource.hasMore, mSource.fetchMore))
    , mNewTweets(new NewTweetsWatcher(screen, mPages->container(), pollType))
    , mDetail(new TweetDetailFlow(screen))
{
    connect(mPages->scrollArea(), &ScrollArea::itemClicked, this, &TweetList::showDetail);
    connect(container(), &ItemContainer::notifyPrePage, this, &TweetList::prePage);
    connect(container(), &ItemContainer::notifyNextPage, this, &TweetList::nextPage);
    // Marks the wait as one for older tweets, so that takeAnswer() can tell a failed "More Tweets"
    // from a failed first load.
    connect(mPages, &TweetPager::moreRequested, this, [this] { mRefreshing = true; });
    connect(mDetail, &TweetDetailFlow::tweetChanged, this, &TweetList::refreshPage);
    // A failed delete leaves the page as it is.
    connect(mDetail, &TweetDetailFlow::removed, this, [this](ServiceActionRunner::Result result) {
        if (result.succeeded())
            refreshPage();
    });
}

TweetActions *TweetList::actions() const
{
    return mDetail->actions();
}

bool TweetList::isBusy() const
{
    return actions()->isBusy();
}

void TweetList::show(int start)
{
    if (!mSource.load()) {
        request();
        return;
    }
    mSource.paint(start);
}

void TweetList::request()
{
    // A plain request is never one for older tweets.
    mRefreshing = false;
    if (mSource.capture()) {
        mSource.load();
        mSource.paint(0);
        return;
    }
    mPages->showWait();
}

void TweetList::refreshPage()
{
    show(mPages->start());
}

TweetList::Answer TweetList::takeAnswer(bool ok)
{
    container()->endLoading();
    mPages->hideWait();
    // A failed older page leaves the cached tweets unread: they may be too
    // old by now, and the page shown is still right.
    if (!ok && mRefreshing) {
        mRefreshing = false;
        return MoreFailed;
    }
    // load() runs before ok is looked at, so the cached tweets reach the pages even after a failed
    // answer; the result is LoadFailed then all the same.
    return mSource.load() && ok ? Loaded : LoadFailed;
}

void TweetList::finishAnswer(Answer answer)
{
    mNewTweets->start();
    // Once the main screen has given the screen its focus.
    if (answer == MoreFailed)
        mPages->moreFailed();
}

bool TweetList::mergeNewTweets()
{
    const int result = mSource.merge();
    // Any result other than SUCCESS leaves the notice up and the page unchanged.
    if (result != SUCCESS) {
        qDebug() << mSource.mergeFailed << result;
        return false;
    }
    mNewTweets->hideNotice();
    show(0);
    return true;
}

bool TweetList::focusCurrentItem()
{
    // focusItem() clamps the index to the items shown.
    return mPages->focusItem(mDetail->currentIndex());
}

void TweetList::showDetail(int index, QVariant record)
{
    if (!isBusy())
        mDetail->showDetail(index, record);
}

void TweetList::nextPage()
{
    if (!isBusy())
        mPages->nextPage();
}

void TweetList::prePage()
{
    if (!isBusy())
        mPages->prePage();
}
