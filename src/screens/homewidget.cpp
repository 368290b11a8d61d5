/*
 * Shows the home timeline a page at a time, painted from the timeline cached by TweetsManager.
 * TweetList owns the loading, paging, new-tweet poller, detail flow and actions, and is handed the
 * callbacks that tie it to this screen; the widget lays out the post label, offline line, list and
 * "more" label and answers the signals those parts emit. The main screen calls isLoaded() and then
 * initContents(), and answers to the home request come back through DataHunter::requestFinished to
 * repaint the list. KeptPageResume acts only after resumeAt(), to reopen the page of a kept tweet
 * and then ask the service afresh.
 */
#include "homewidget.h"

#include "keptpageresume.h"
#include "newtweetswatcher.h"
#include "offlineline.h"
#include "screenbuttonlabel.h"
#include "tweetactions.h"
#include "tweetdetailflow.h"
#include "tweetlist.h"
#include "data/datahunter.h"
#include "data/packagetype.h"
#include "data/tweetsmanager.h"
#include "platform/remotekey.h"
#include "ui/itemcontainer.h"
#include "ui/qrightsideframe.h"
#include "ui/scrollarea.h"

#include <QApplication>
#include <QDebug>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// I18N_LABEL "What's happening?".
const int PostText = 1;

} // namespace

// Members are built in their declared order, so mTweets exists before mPages and mList are taken
// from it and before KeptPageResume gets its pager and poller. TweetList's bundle holds, in order,
// the cache read, the first-page request, the painter, the merge of newer tweets, the test for
// older ones, the request for older ones and the text for a failed merge.
HomeWidget::HomeWidget(QWidget *parent)
    : ContentUIWidget(parent)
    , mPostLabel(new ScreenButtonLabel(PostText))
    , mOfflineLine(new OfflineLine)
    , mTweets(new TweetList(this, HOME_TIMELINE,
                            {[this] { return loadTweets(); }, [this] { return dataHunter()->captureHomeTweets(); },
                             [this](int start) { paintTweets(start); }, [] { return TweetsManager::mergeNewHomeTimeline(); },
                             &TweetsManager::homeTimelineHasMore,
                             [this] { return dataHunter()->captureMoreHomeTweets(); },
                             "There is ERROR occur when merge Home Timeline, result="}))
    , mPages(mTweets->pages())
    , mList(mTweets->list())
    , mResume(new KeptPageResume(mPages, mTweets->newTweets(), this))
{
    setFocusPolicy(Qt::StrongFocus);
    auto *frame = new QRightSideFrame;
    auto *column = new QVBoxLayout(frame);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(mPostLabel);
    column->addWidget(mOfflineLine);
    // Stretch factor 1 gives the list all the height the label rows leave over.
    column->addWidget(mList.container(), 1);
    column->addWidget(mPages->moreLabel());
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(frame);

    ItemContainer *container = mList.container();
    TweetDetailFlow *detail = mTweets->detail();
    connect(mTweets->newTweets(), &NewTweetsWatcher::refreshRequested, this, &HomeWidget::refreshAllTweets);
    connect(mTweets->newTweets(), &NewTweetsWatcher::serviceReached, mOfflineLine, &OfflineLine::setServiceReached);
    // Every finished DataHunter request reaches handleHomeTweetsCB(), which keeps only the home
    // request's answer.
    connect(dataHunter(), &DataHunter::requestFinished, this, &HomeWidget::handleHomeTweetsCB);
    connect(mResume, &KeptPageResume::refreshed, this, &HomeWidget::refreshShownPage);
    // Each time the post label takes the focus, the list recomputes its item ratio.
    connect(this, &HomeWidget::msgButHasFocus, container, [container] { container->updateItemRatio(); });
    connect(detail, &TweetDetailFlow::detailClosed, this, &HomeWidget::focusDetailItem);
    connect(detail, &TweetDetailFlow::replying, container, &ItemContainer::hidePrompts);
    connect(detail, &TweetDetailFlow::replied, this, &HomeWidget::postReply);
    connect(detail, &TweetDetailFlow::removed, this, &HomeWidget::focusList);
    // A cancelled post form puts the focus back on the post label.
    connect(mTweets->actions(), &TweetActions::postFormCancelled, this, &HomeWidget::focusPostLabel);
    connect(mTweets->actions(), &TweetActions::posted, this, &HomeWidget::postNewTweet);
}

HomeWidget::~HomeWidget() = default;

// ---- loading

// A copy of the cached timeline; false when the manager has none (never
// loaded, or too old and dropped).
bool HomeWidget::loadTweets()
{
    QList<Tweet *> tweets;
    const bool cached = TweetsManager::getHomeTimeline(tweets, 0) == SUCCESS;
    // The pager is given the list whether or not the read succeeded.
    mPages->setTweets(tweets);
    return cached;
}

// Reads the cache again on every visit. At least one tweet means the page can be shown at once;
// none hides the list's prompts and returns false, which has the main screen show its loading
// label and call initContents().
bool HomeWidget::isLoaded()
{
    loadTweets();
    // A notice of new tweets left from an earlier visit is hidden while the poller runs.
    if (mTweets->newTweets()->isStarted())
        mTweets->newTweets()->hideNotice();
    if (mPages->total() > 0)
        return true;
    mList.container()->hidePrompts();
    return false;
}

void HomeWidget::initContents()
{
    // When the home request cannot be made, nothing is painted and loadFinished is not emitted
    // here, so the main screen keeps its loading label.
    if (!dataHunter()->captureHomeTweets()) {
        qDebug() << "initContents captureHomeTweets result=" << "false";
        return;
    }
    emit showShortcut();
    loadTweets();
    if (!mTweets->isRefreshing())
        mList.container()->hidePrompts();
    // The kept tweet's page is painted when a resume waits; otherwise a refresh repaints from the
    // pager's moreStart() and anything else starts at the first page.
    if (!mResume->paintPage())
        paintTweets(mTweets->isRefreshing() ? mPages->moreStart() : 0);
    emit loadFinished();
    // The poller starts only when no resume took over, since askService() already asks for newer
    // tweets itself.
    if (!mResume->askService())
        startCheckNewTweets();
}

void HomeWidget::resumeAt(const QString &tweetId, const QDateTime &asOf)
{
    // The offline line shows the restored timeline's date at once; the tweet id waits in mResume
    // until initContents() paints it.
    mOfflineLine->setAsOf(asOf);
    mResume->resumeAt(tweetId);
}

QString HomeWidget::readingPosition() const
{
    return mPages->markedTweetId();
}

void HomeWidget::refreshShownPage()
{
    // Nothing is painted while an action runs or when the cache cannot be read; otherwise the page
    // is redrawn from its current start, so the viewer stays on the same page.
    if (mTweets->isBusy() || !loadTweets())
        return;
    paintTweets(mPages->start());
}

void HomeWidget::handleHomeTweetsCB(QString id, bool ok)
{
    qDebug() << "handleHomeTweetsCB, success=" << id << (ok ? "true" : "false");
    if (id != DataHunter::HomeRequestId)
        return;
    // takeAnswer() turns the outcome into Loaded, LoadFailed or another answer that paints
    // nothing; a successful request stamps the offline line with the current time whatever the
    // answer.
    const TweetList::Answer answer = mTweets->takeAnswer(ok);
    if (ok)
        mOfflineLine->setAsOf(QDateTime::currentDateTime());
    if (answer == TweetList::Loaded)
        paintTweets(mTweets->isRefreshing() ? mPages->moreStart() : 0);
    else if (answer == TweetList::LoadFailed)
        showLoadFailure();
    // loadFinished goes out in every case for the home request, so the main screen leaves its
    // loading label even on failure; finishAnswer() runs last, after the page is painted.
    emit loadFinished();
    mTweets->finishAnswer(answer);
}

// A failed load is not an empty timeline: the list says so, and OK on it
// (or the next visit) tries again.
void HomeWidget::showLoadFailure()
{
    // Nothing of the old list stays: the pager is emptied, the refresh mark cleared and the "more"
    // label hidden. The blank page's scroll widget is made focusable and filtered by this widget,
    // so OK on it reaches eventFilter().
    mPages->clear();
    mTweets->setRefreshing(false);
    mPages->moreLabel()->hide();
    mList.showBlankPage(true);
    mList.scrollArea()->widget()->setFocusPolicy(Qt::StrongFocus);
    mList.scrollArea()->widget()->installEventFilter(this);
}

void HomeWidget::paintTweets(int start)
{
    mPages->paint(start);
    // An empty timeline after painting shows the blank page, with false where a failed load passes
    // true; during a refresh the container's prompt bar is shown as well.
    if (mPages->total() == 0)
        mList.showBlankPage(false);
    if (mTweets->isRefreshing())
        mList.container()->showPromptBar(false, true);
}

// ---- paging

void HomeWidget::nextPage()
{
    mTweets->nextPage();
}

void HomeWidget::prePage()
{
    mTweets->prePage();
}

// The yellow key pages forward, as the green key pages back.
void HomeWidget::onYellowKey()
{
    nextPage();
}

void HomeWidget::onGreenKey()
{
    prePage();
}

// ---- keys and focus

void HomeWidget::keyPressEvent(QKeyEvent *event)
{
    // All keys are dropped while an action runs.
    if (mTweets->isBusy())
        return;
    QWidget *focused = QApplication::focusWidget();
    switch (event->key()) {
    case Qt::Key_Down:
        if (focused == mPostLabel) {
            // Down from the post label: a notice of new tweets takes the focus first, then the
            // first tweet when the page has any, then the blank page's scroll widget.
            if (mList.container()->focusNotice())
                qDebug() << "### Focus on Notification!!!";
            else if (mList.shownCount() > 0)
                focusList();
            else if (mList.isBlankPage())
                mList.scrollArea()->widget()->setFocus();
        } else {
            // Down from anywhere but the post label goes to the pager's focusMore().
            mPages->focusMore();
        }
        break;
    case RemoteKey::Ok:
        // OK on the post label opens the post form, as the blue key does.
        if (focused == mPostLabel)
            onBlueKey();
        break;
    case Qt::Key_Up:
        if (focused == mPostLabel) {
            // Up above the post label is ignored, so it passes up to the parent, where
            // MainUIWidget::keyPressEvent() focuses the navigation.
            event->ignore();
        } else {
            if (mList.container()->focusNotice())
                qDebug() << "### Focus on Notification!!!";
            else
                mPostLabel->setFocus();
            // msgButHasFocus is emitted even when a notice took the focus instead of the post
            // label.
            emit msgButHasFocus();
        }
        break;
    default:
        // Nothing else leaves the screen.
        break;
    }
}

// OK on the failure page loads again.
bool HomeWidget::eventFilter(QObject *watched, QEvent *event)
{
    // Only a press of OK on the blank page's scroll widget is taken. It starts a new request
    // unless one is running, and is consumed either way so no other handler sees it.
    if (event->type() == QEvent::KeyPress && mList.isBlankPage() && watched == mList.scrollArea()->widget()
        && static_cast<QKeyEvent *>(event)->key() == RemoteKey::Ok) {
        if (!mTweets->isBusy())
            mTweets->request();
        return true;
    }
    return ContentUIWidget::eventFilter(watched, event);
}

void HomeWidget::focusInEvent(QFocusEvent *event)
{
    ContentUIWidget::focusInEvent(event);
    // A running action, or a kept tweet that mResume could focus, leaves the focus where it is.
    if (mTweets->isBusy() || mResume->focusTweet())
        return;
    // Otherwise the list scrolls to the top and the focus goes to the list after a refresh that
    // shows tweets, else to the post label. The refresh mark is cleared here, so the next focus
    // goes to the post label unless a new refresh sets it again.
    mList.scrollArea()->initScroll(0);
    if (mTweets->isRefreshing() && mList.shownCount() > 0)
        mList.container()->setFocus();
    else
        focusPostLabel();
    mTweets->setRefreshing(false);
}

void HomeWidget::focusPostLabel()
{
    mPostLabel->setFocus();
    emit msgButHasFocus();
}

void HomeWidget::focusList()
{
    // The first shown item takes the focus; an empty page leaves it on the post label.
    if (mList.shownCount() > 0)
        mList.scrollArea()->initFocus(0);
    else
        focusPostLabel();
}

// Back from a tweet's detail, the viewer is where he left the list.
void HomeWidget::focusDetailItem()
{
    // When TweetList cannot focus the current item, the post label takes the focus.
    if (!mTweets->focusCurrentItem())
        focusPostLabel();
}

// True tells MainUIWidget::handleReturnKey() to do nothing more with Return.
bool HomeWidget::onReturnKey()
{
    // Return waits with the other keys while an action runs.
    return mTweets->isBusy();
}

// ---- actions

void HomeWidget::onBlueKey()
{
    // The form's cancel and post come back through the TweetActions signals connected in the
    // constructor.
    mTweets->actions()->openPostForm();
}

// After a new tweet or a reply the list shows it first, and the focus is
// back on the first item.
void HomeWidget::postNewTweet(ServiceActionRunner::Result result)
{
    // Prompts are hidden first; the rest is the same as for a reply.
    mList.container()->hidePrompts();
    postReply(result);
}

void HomeWidget::postReply(ServiceActionRunner::Result result)
{
    // Only a successful post shows the first page again; the focus goes back to the list either
    // way, or to the post label when the list is empty.
    if (result.succeeded())
        mTweets->show(0);
    focusList();
}

// ---- new tweets

void HomeWidget::startCheckNewTweets()
{
    // Start and stop only drive the poller owned by TweetList.
    mTweets->newTweets()->start();
}

void HomeWidget::stopCheckNewTweets()
{
    mTweets->newTweets()->stop();
}

void HomeWidget::refreshAllTweets()
{
    // A failed merge of newer tweets leaves the screen as it was; on success the offline line
    // takes the current time and the focus goes to the first tweet.
    if (!mTweets->mergeNewTweets())
        return;
    mOfflineLine->setAsOf(QDateTime::currentDateTime());
    focusList();
}
