#include "homewidget.h"

#include "newtweetswatcher.h"
#include "screenbuttonlabel.h"
#include "tweetactions.h"
#include "tweetdetailflow.h"
#include "data/datahunter.h"
#include "data/packagetype.h"
#include "data/tweetsmanager.h"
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

HomeWidget::HomeWidget(QWidget *parent)
    : ContentUIWidget(parent)
    , mPostLabel(new ScreenButtonLabel(PostText))
    , mPages(new TweetPager(
          this, [] { return TweetsManager::homeTimelineHasMore(); },
          [this] { return dataHunter()->captureMoreHomeTweets(); }))
    , mList(mPages->list())
    , mNewTweets(new NewTweetsWatcher(this, mList.container(), HOME_TIMELINE))
    , mActions(new TweetActions(this))
    , mDetail(new TweetDetailFlow(this, mActions))
{
    setFocusPolicy(Qt::StrongFocus);
    auto *frame = new QRightSideFrame;
    auto *column = new QVBoxLayout(frame);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(mPostLabel);
    column->addWidget(mList.container(), 1);
    column->addWidget(mPages->moreLabel());
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(frame);

    ItemContainer *container = mList.container();
    connect(mList.scrollArea(), &ScrollArea::itemClicked, this, &HomeWidget::handleItemClicked);
    connect(container, &ItemContainer::notifyPrePage, this, &HomeWidget::prePage);
    connect(container, &ItemContainer::notifyNextPage, this, &HomeWidget::nextPage);
    connect(mNewTweets, &NewTweetsWatcher::refreshRequested, this, &HomeWidget::refreshAllTweets);
    connect(mPages, &TweetPager::moreRequested, this, [this] { mRefreshing = true; });
    connect(dataHunter(), &DataHunter::requestFinished, this, &HomeWidget::handleHomeTweetsCB);
    connect(this, &HomeWidget::msgButHasFocus, container, [container] { container->updateItemRatio(); });

    connect(mDetail, &TweetDetailFlow::detailClosed, this, &HomeWidget::focusDetailItem);
    connect(mDetail, &TweetDetailFlow::replyEntered, this, &HomeWidget::postReply);
    connect(mDetail, &TweetDetailFlow::deleteConfirmed, this, &HomeWidget::postDelete);
    connect(mDetail, &TweetDetailFlow::favoriteChanged, this, &HomeWidget::postFavOrNot);
    connect(mDetail, &TweetDetailFlow::retweeted, this, &HomeWidget::retweetSuccessed);
    connect(mActions, &TweetActions::postFormCancelled, this, &HomeWidget::focusPostLabel);
    connect(mActions, &TweetActions::posted, this, &HomeWidget::postNewTweet);
}

HomeWidget::~HomeWidget() = default;

// ---- loading

// A copy of the cached timeline; false when the manager has none (never
// loaded, or too old and dropped).
bool HomeWidget::loadTweets()
{
    QList<Tweet *> tweets;
    const bool cached = TweetsManager::getHomeTimeline(tweets, 0) == SUCCESS;
    mPages->setTweets(tweets);
    return cached;
}

bool HomeWidget::isLoaded()
{
    loadTweets();
    if (mNewTweets->isStarted())
        mNewTweets->hideNotice();
    if (mPages->total() > 0)
        return true;
    mList.container()->hidePrompts();
    return false;
}

void HomeWidget::initContents()
{
    if (!dataHunter()->captureHomeTweets()) {
        qDebug() << "initContents captureHomeTweets result=" << "false";
        return;
    }
    emit showShortcut();
    loadTweets();
    if (!mRefreshing)
        mList.container()->hidePrompts();
    paintTweets(mRefreshing ? mPages->moreStart() : 0);
    emit loadFinished();
    startCheckNewTweets();
}

void HomeWidget::handleHomeTweetsCB(QString id, bool ok)
{
    qDebug() << "handleHomeTweetsCB, success=" << id << (ok ? "true" : "false");
    if (id != DataHunter::HomeRequestId)
        return;
    mList.container()->endLoading();
    mPages->hideWait();
    // A failed older page leaves the cached timeline unread: it may be too
    // old by now, and the page shown is still right.
    const bool moreFailed = !ok && mRefreshing;
    if (moreFailed)
        mRefreshing = false;
    else if (loadTweets() && ok)
        paintTweets(mRefreshing ? mPages->moreStart() : 0);
    else
        showLoadFailure();
    emit loadFinished();
    startCheckNewTweets();
    // Once the main screen has given the screen its focus.
    if (moreFailed)
        mPages->moreFailed();
}

// A failed load is not an empty timeline: the list says so, and OK on it
// (or the next visit) tries again.
void HomeWidget::showLoadFailure()
{
    mPages->clear();
    mRefreshing = false;
    mPages->moreLabel()->hide();
    mList.showBlankPage(true);
    mList.scrollArea()->widget()->setFocusPolicy(Qt::StrongFocus);
    mList.scrollArea()->widget()->installEventFilter(this);
}

// Reloads from the service when the cache has nothing to show.
void HomeWidget::requestTimeline()
{
    mRefreshing = false;
    if (dataHunter()->captureHomeTweets()) {
        loadTweets();
        paintTweets(0);
        return;
    }
    mPages->showWait();
}

void HomeWidget::showTimeline(int start)
{
    if (!loadTweets()) {
        requestTimeline();
        return;
    }
    paintTweets(start);
}

void HomeWidget::paintTweets(int start)
{
    mPages->paint(start);
    if (mPages->total() == 0)
        mList.showBlankPage(false);
    if (mRefreshing)
        mList.container()->showPromptBar(false, true);
}

// ---- paging

void HomeWidget::nextPage()
{
    mPages->nextPage();
}

void HomeWidget::prePage()
{
    mPages->prePage();
}

void HomeWidget::onYellowKey()
{
    if (!isBusy())
        nextPage();
}

void HomeWidget::onGreenKey()
{
    if (!isBusy())
        prePage();
}

// ---- keys and focus

void HomeWidget::keyPressEvent(QKeyEvent *event)
{
    if (isBusy())
        return;
    QWidget *focused = QApplication::focusWidget();
    switch (event->key()) {
    case Qt::Key_Down:
        if (focused == mPostLabel) {
            if (mList.container()->focusNotice())
                qDebug() << "### Focus on Notification!!!";
            else if (mList.shownCount() > 0)
                focusList();
            else if (mList.isBlankPage())
                mList.scrollArea()->widget()->setFocus();
        } else {
            mPages->focusMore();
        }
        break;
    case Qt::Key_Select:
        if (focused == mPostLabel)
            mActions->openPostForm();
        break;
    case Qt::Key_Up:
        if (focused == mPostLabel) {
            event->ignore();
        } else {
            if (mList.container()->focusNotice())
                qDebug() << "### Focus on Notification!!!";
            else
                mPostLabel->setFocus();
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
    if (event->type() == QEvent::KeyPress && mList.isBlankPage() && watched == mList.scrollArea()->widget()
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Select) {
        if (!isBusy())
            requestTimeline();
        return true;
    }
    return ContentUIWidget::eventFilter(watched, event);
}

void HomeWidget::focusInEvent(QFocusEvent *event)
{
    ContentUIWidget::focusInEvent(event);
    if (isBusy())
        return;
    mList.scrollArea()->initScroll(0);
    if (mRefreshing && mList.shownCount() > 0)
        mList.container()->setFocus();
    else
        focusPostLabel();
    mRefreshing = false;
}

void HomeWidget::focusPostLabel()
{
    mPostLabel->setFocus();
    emit msgButHasFocus();
}

void HomeWidget::focusList()
{
    if (mList.shownCount() > 0)
        mList.scrollArea()->initFocus(0);
    else
        focusPostLabel();
}

// Back from a tweet's detail, the viewer is where he left the list.
void HomeWidget::focusDetailItem()
{
    if (!mPages->focusItem(mDetail->currentIndex()))
        focusPostLabel();
}

bool HomeWidget::onReturnKey()
{
    // Return waits with the other keys while an action runs.
    return isBusy();
}

bool HomeWidget::isBusy() const
{
    return mActions->isBusy();
}

// ---- pop-ups

void HomeWidget::onBlueKey()
{
    mActions->openPostForm();
}

void HomeWidget::handleItemClicked(int index, QVariant data)
{
    if (!isBusy())
        mDetail->showDetail(index, data);
}

// ---- actions

// After an action the list shows the change from start, and the focus is
// back on its first item.
void HomeWidget::showActionResult(const ServiceActionRunner::Result &result, int start)
{
    if (result.ownerGone)
        return;
    if (result.succeeded())
        showTimeline(start);
    focusList();
}

void HomeWidget::postNewTweet(ServiceActionRunner::Result result)
{
    mList.container()->hidePrompts();
    showActionResult(result, 0);
}

void HomeWidget::postReply(QString text)
{
    emit showShortcut();
    mList.container()->hidePrompts();
    showActionResult(mActions->reply(mDetail->currentData().value<Tweet_Data_S>().tweetId, text), 0);
}

void HomeWidget::postDelete()
{
    emit showShortcut();
    showActionResult(mActions->remove(mDetail->currentData().value<Tweet_Data_S>().tweetId), mPages->start());
}

void HomeWidget::postFavOrNot(QString answer, bool favorited)
{
    Q_UNUSED(answer);
    Q_UNUSED(favorited);
    showTimeline(mPages->start());
}

void HomeWidget::retweetSuccessed()
{
    showTimeline(mPages->start());
}

// ---- new tweets

void HomeWidget::startCheckNewTweets()
{
    mNewTweets->start();
}

void HomeWidget::stopCheckNewTweets()
{
    mNewTweets->stop();
}

void HomeWidget::refreshAllTweets()
{
    const int result = TweetsManager::mergeNewHomeTimeline();
    if (result != SUCCESS) {
        qDebug() << "There is ERROR occur when merge Home Timeline, result=" << result;
        return;
    }
    mNewTweets->hideNotice();
    showTimeline(0);
    focusList();
}
