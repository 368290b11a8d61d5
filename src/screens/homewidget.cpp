#include "homewidget.h"

#include "newtweetswatcher.h"
#include "tweetactions.h"
#include "tweetchange.h"
#include "tweetdetailflow.h"
#include "tweetitem.h"
#include "tweetrecord.h"
#include "core/i18n.h"
#include "core/systemconfig.h"
#include "data/datahunter.h"
#include "data/packagetype.h"
#include "data/tweet.h"
#include "data/tweetsmanager.h"
#include "ui/itemcontainer.h"
#include "ui/popupformtype.h"
#include "ui/qpopupform.h"
#include "ui/qrightsideframe.h"
#include "ui/scrollarea.h"
#include "ui/scrollwidget.h"
#include "ui/uistyle.h"

#include <QApplication>
#include <QDebug>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace {


// I18N_LABEL texts.
const int PostText = 1;
const int MoreText = 32;

} // namespace

HomeWidget::HomeWidget(QWidget *parent)
    : ContentUIWidget(parent)
    , mPostLabel(createButtonLabel(PostText))
    , mMoreLabel(createButtonLabel(MoreText))
    , mList([] { return new TweetItem; })
    , mNewTweets(new NewTweetsWatcher(this, mList.container(), HOME_TIMELINE))
    , mActions(new TweetActions(this))
    , mDetail(new TweetDetailFlow(this))
{
    setFocusPolicy(Qt::StrongFocus);
    auto *frame = new QRightSideFrame;
    auto *column = new QVBoxLayout(frame);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(mPostLabel);
    column->addWidget(mList.container(), 1);
    column->addWidget(mMoreLabel);
    mMoreLabel->hide();
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(frame);

    ItemContainer *container = mList.container();
    connect(mList.scrollArea(), &ScrollArea::itemClicked, this, &HomeWidget::handleItemClicked);
    connect(container, &ItemContainer::notifyPrePage, this, &HomeWidget::prePage);
    connect(container, &ItemContainer::notifyNextPage, this, &HomeWidget::nextPage);
    connect(mNewTweets, &NewTweetsWatcher::refreshRequested, this, &HomeWidget::refreshAllTweets);
    connect(dataHunter(), &DataHunter::requestFinished, this, &HomeWidget::handleHomeTweetsCB);
    connect(this, &HomeWidget::msgButHasFocus, container, [container] { container->updateItemRatio(); });

    connect(mDetail, &TweetDetailFlow::hideShortcut, this, &ContentUIWidget::hideShortcut);
    connect(mDetail, &TweetDetailFlow::detailClosed, this, &ContentUIWidget::showShortcut);
    connect(mDetail, &TweetDetailFlow::detailClosed, this, &HomeWidget::focusList);
    connect(mDetail, &TweetDetailFlow::replyEntered, this, &HomeWidget::postReply);
    connect(mDetail, &TweetDetailFlow::deleteConfirmed, this, &HomeWidget::postDelete);
    connect(mDetail, &TweetDetailFlow::favoriteChanged, this, &HomeWidget::postFavOrNot);
    connect(mDetail, &TweetDetailFlow::retweeted, this, &HomeWidget::retweetSuccessed);
    connect(mActions, &TweetActions::hideShortcut, this, &ContentUIWidget::hideShortcut);
    connect(mActions, &TweetActions::showShortcut, this, &ContentUIWidget::showShortcut);
    connect(mActions, &TweetActions::postFormCancelled, this, &HomeWidget::focusPostLabel);
    connect(mActions, &TweetActions::posted, this, &HomeWidget::postNewTweet);
}

HomeWidget::~HomeWidget() = default;

QLabel *HomeWidget::createButtonLabel(int labelText)
{
    auto *label = new QLabel(tr(I18n::getString(I18N_LABEL, labelText)));
    label->setFixedHeight(label->fontMetrics().height() + 20);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor(0xaa, 0xaa, 0xaa));
    label->setPalette(palette);
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(UiStyle::TopButton);
    label->setFrameShape(QFrame::NoFrame);
    label->setFocusPolicy(Qt::StrongFocus);
    return label;
}

// ---- loading

// A copy of the cached timeline; false when the manager has none (never
// loaded, or too old and dropped).
bool HomeWidget::loadTweets()
{
    QList<Tweet *> tweets;
    mTweetList.clear();
    const bool cached = TweetsManager::getHomeTimeline(tweets, 0) == SUCCESS;
    for (const Tweet *tweet : tweets)
        mTweetList.append(TweetRecord::fromTweet(*tweet));
    mTotal = mTweetList.size();
    return cached;
}

bool HomeWidget::isLoaded()
{
    loadTweets();
    if (mNewTweets->isStarted())
        mNewTweets->hideNotice();
    if (mTotal > 0)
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
    if (!mRefreshing) {
        mStart = 0;
        mList.container()->hidePrompts();
    }
    paintTweets(mStart);
    emit loadFinished();
    startCheckNewTweets();
}

void HomeWidget::handleHomeTweetsCB(QString id, bool ok)
{
    qDebug() << "handleHomeTweetsCB, success=" << id << (ok ? "true" : "false");
    if (id != DataHunter::HomeRequestId)
        return;
    mList.container()->endLoading();
    hideDownloadWait();
    const bool loaded = loadTweets();
    if (loaded && (ok || mRefreshing)) {
        if (!mRefreshing)
            mStart = 0;
        // No older tweets came: back to the page that ends the timeline.
        if (mStart + 1 >= mTotal)
            mStart = qMax(0, mTotal - SystemConfig::getTweetItemNumber());
        paintTweets(mStart);
    } else {
        showLoadFailure();
    }
    emit loadFinished();
    startCheckNewTweets();
}

// A failed load is not an empty timeline: the list says so, and OK on it
// (or the next visit) tries again.
void HomeWidget::showLoadFailure()
{
    mTweetList.clear();
    mTotal = 0;
    mStart = 0;
    mRefreshing = false;
    mMoreLabel->hide();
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
        mStart = 0;
        paintTweets(0);
        return;
    }
    showDownloadWait();
}

void HomeWidget::showTimeline(int start)
{
    if (!loadTweets()) {
        requestTimeline();
        return;
    }
    const int pageSize = SystemConfig::getTweetItemNumber();
    // A page emptied by a delete gives way to the one before it.
    while (start > 0 && start >= mTotal)
        start = qMax(0, start - pageSize);
    mStart = start;
    paintTweets(start);
}

void HomeWidget::paintTweets(int start)
{
    const int pageSize = SystemConfig::getTweetItemNumber();
    const int existing = mList.scrollWidget()->itemCount();
    const int shown = mList.fillPage(start, mTotal, pageSize, [this](QScrollItem *item, int index) {
        if (auto *tweetItem = qobject_cast<TweetItem *>(item))
            tweetItem->setTweet(mTweetList.at(index));
    });
    qDebug("tweet count = %d, itemCount=%d, start = %d", shown, existing, start);
    const bool more = start + pageSize >= mTotal && TweetsManager::homeTimelineHasMore();
    mMoreLabel->setVisible(more && mTotal > 0);
    if (mTotal == 0)
        mList.showBlankPage(false);
    mList.container()->endLoading();
    if (mRefreshing)
        mList.container()->showPromptBar(false, true);
}

// ---- paging

void HomeWidget::nextPage()
{
    const int pageSize = SystemConfig::getTweetItemNumber();
    const int start = mStart + pageSize;
    if (start < mTotal) {
        mList.container()->showNextLoading();
        mStart = start;
        paintTweets(start);
        mList.container()->showPromptBar(false, true);
        return;
    }
    if (mMoreLabel->isVisible())
        mMoreLabel->setFocus();
}

void HomeWidget::prePage()
{
    if (mStart < 1)
        return;
    const int start = qMax(0, mStart - SystemConfig::getTweetItemNumber());
    mList.container()->showPreLoading();
    mStart = start;
    paintTweets(start);
    mList.container()->showPromptBar(true, false);
}

void HomeWidget::onYellowKey()
{
    if (!isBusy() && mTotal > 0)
        nextPage();
}

void HomeWidget::onGreenKey()
{
    if (!isBusy() && mTotal > 0)
        prePage();
}

void HomeWidget::loadMoreTweets()
{
    mMoreLabel->hide();
    if (!dataHunter()->captureMoreHomeTweets()) {
        focusList();
        return;
    }
    showDownloadWait();
    mRefreshing = true;
    // The next page starts with the last tweet shown now.
    mStart = mTweetList.size() - 1;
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
        } else if (TweetsManager::homeTimelineHasMore() && mMoreLabel->isVisible()) {
            mMoreLabel->setFocus();
        }
        break;
    case Qt::Key_Select:
        if (focused == mPostLabel)
            mActions->openPostForm();
        else if (focused == mMoreLabel)
            loadMoreTweets();
        break;
    case Qt::Key_Up:
        if (focused == mPostLabel) {
            event->ignore();
        } else if (focused == mMoreLabel && mList.shownCount() > 0) {
            focusList();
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

void HomeWidget::showDownloadWait()
{
    if (!mWaitForm)
        mWaitForm = new QPopUpForm(POPUP_FORM_DOWNLOAD_WAIT, parentWidget() ? parentWidget() : this);
    mWaitForm->initForm();
    mWaitForm->show();
    // The wait notice takes no keys itself; its overlay keeps them all away
    // from the list until the answer is there.
    mWaitForm->setFocus();
}

void HomeWidget::hideDownloadWait()
{
    if (mWaitForm)
        mWaitForm->hide();
}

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
    showActionResult(mActions->remove(mDetail->currentData().value<Tweet_Data_S>().tweetId), mStart);
}

void HomeWidget::postFavOrNot(QString answer, bool favorited)
{
    updataTweetList(answer, favorited ? TweetChange::FAV_TWEET : TweetChange::UNFAV_TWEET);
    showTimeline(mStart);
}

void HomeWidget::retweetSuccessed()
{
    showTimeline(mStart);
}

bool HomeWidget::updataTweetList(const QString &answer, int kind)
{
    return TweetChange::apply(answer, kind);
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
