#include "searchresultwidget.h"

#include "newtweetswatcher.h"
#include "tweetactions.h"
#include "tweetdetailflow.h"
#include "tweetpager.h"
#include "core/errorcode.h"
#include "core/i18n.h"
#include "core/systemconfig.h"
#include "data/datahunter.h"
#include "data/packagetype.h"
#include "data/tweetsmanager.h"
#include "ui/itemcontainer.h"
#include "ui/qrightsideframe.h"
#include "ui/scrollarea.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// I18N_LABEL texts.
const int TitleText = 18;
const int InvalidQueryText = 21;
const int NoResultText = 28;

QString labelText(int index)
{
    return QObject::tr(I18n::getString(I18N_LABEL, index));
}

} // namespace

SearchResultWidget::SearchResultWidget(QWidget *parent)
    : ContentUIWidget(parent)
    , mTitleLabel(new QLabel)
    , mTitleFormat(labelText(TitleText))
    , mMessageLabel(new QLabel)
    , mPages(new TweetPager(
          this, [this] { return TweetsManager::searchedTweetsHasMore(mSearchText); },
          [this] { return dataHunter()->captureMoreSearchTweets(mSearchText); }))
    , mList(mPages->list())
    , mNewTweets(new NewTweetsWatcher(this, mList.container(), SEARCHED_TWEETS))
    , mActions(new TweetActions(this))
    , mDetail(new TweetDetailFlow(this, mActions))
{
    setFocusPolicy(Qt::StrongFocus);
    QFont titleFont = mTitleLabel->font();
    titleFont.setPointSize(SystemConfig::getTitleFontSize());
    mTitleLabel->setFont(titleFont);
    // The viewer's text is shown as typed, never as markup.
    mTitleLabel->setTextFormat(Qt::PlainText);
    mTitleLabel->setStyleSheet(QString("border-image:url(%1); color:%2; border-width: 6px;")
                                   .arg(":/res/PopUpMenu_Title_Bg.png", "white"));
    mMessageLabel->setStyleSheet("background-color:transparent;color:red");
    mMessageLabel->setAlignment(Qt::AlignCenter);
    mMessageLabel->setWordWrap(true);
    mMessageLabel->hide();

    auto *frame = new QRightSideFrame;
    auto *column = new QVBoxLayout(frame);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(mTitleLabel);
    column->addWidget(mMessageLabel, 1);
    column->addWidget(mList.container(), 1);
    column->addWidget(mPages->moreLabel());
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(frame);

    ItemContainer *container = mList.container();
    connect(mList.scrollArea(), &ScrollArea::itemClicked, this, &SearchResultWidget::handleItemClicked);
    connect(container, &ItemContainer::notifyPrePage, this, &SearchResultWidget::preTweetsPage);
    connect(container, &ItemContainer::notifyNextPage, this, &SearchResultWidget::nextTweetsPage);
    connect(mNewTweets, &NewTweetsWatcher::refreshRequested, this, &SearchResultWidget::refreshAllTweets);
    connect(mPages, &TweetPager::moreRequested, this, [this] { mRefreshing = true; });
    connect(dataHunter(), &DataHunter::requestFinished, this, &SearchResultWidget::handleResultTweetsCB);

    connect(mDetail, &TweetDetailFlow::detailClosed, this, &SearchResultWidget::focusCurrentItem);
    connect(mDetail, &TweetDetailFlow::replyEntered, this, &SearchResultWidget::postReply);
    connect(mDetail, &TweetDetailFlow::deleteConfirmed, this, &SearchResultWidget::postDelete);
    connect(mDetail, &TweetDetailFlow::favoriteChanged, this, &SearchResultWidget::postFavOrNot);
    connect(mDetail, &TweetDetailFlow::retweeted, this, &SearchResultWidget::retweetSuccessed);
}

SearchResultWidget::~SearchResultWidget() = default;

// The title shows the text on one line, cut to half the usable width.
void SearchResultWidget::setSearchText(const QString &text)
{
    mRefreshing = false;
    mSearchText = text;
    mNewTweets->setSearchText(text);
    QString shown = text;
    shown.replace('\n', ' ');
    const int width = (SystemConfig::getScreenWidth() - SystemConfig::getBorderLeft()
                       - SystemConfig::getBorderRight()) / 2;
    shown = QFontMetrics(mTitleLabel->font()).elidedText(shown, Qt::ElideRight, width);
    mTitleLabel->setText(mTitleFormat.arg(shown));
}

QString SearchResultWidget::title() const
{
    return mTitleLabel->text();
}

// ---- loading

// A copy of the cached results; false when the manager has none for the
// text (never searched, another text, or too old and dropped).
bool SearchResultWidget::loadTweets()
{
    mErrorText.clear();
    QList<Tweet *> tweets;
    if (TweetsManager::getSearchedTweets(mSearchText, tweets, 0) != SUCCESS) {
        mPages->clear();
        return false;
    }
    mPages->setTweets(tweets);
    mErrorText = TweetsManager::getErrorInfo();
    return true;
}

// Shown at once only when results for the text are cached; otherwise the
// main screen shows its loading animation until they arrive.
bool SearchResultWidget::isLoaded()
{
    mMessageLabel->hide();
    mList.container()->hidePrompts();
    if (mNewTweets->isStarted())
        mNewTweets->hideNotice();
    return loadTweets() && mPages->total() > 0;
}

void SearchResultWidget::initContents()
{
    if (!dataHunter()->captureSearchTweets(mSearchText)) {
        qDebug() << "initContents captureSearchTweets result=" << "false";
        return;
    }
    emit showShortcut();
    mList.container()->hidePrompts();
    if (mNewTweets->isStarted() && TweetsManager::mergeNewSearchedTweets() == SUCCESS)
        mNewTweets->hideNotice();
    showResults(0);
    emit loadFinished();
    startCheckTweetArrived();
}

void SearchResultWidget::handleResultTweetsCB(QString id, bool ok)
{
    qDebug() << "handleResultTweetsCB id=" << id << "success" << (ok ? "true" : "false");
    if (id != DataHunter::SearchRequestId)
        return;
    const bool refreshing = mRefreshing;
    mRefreshing = false;
    mList.container()->endLoading();
    mPages->hideWait();
    // Older results that did not come leave the list as it was, without
    // reading the cached results again: they may be too old by now.
    const bool moreFailed = !ok && refreshing;
    if (!moreFailed && loadTweets() && ok) {
        paintTweets(refreshing ? mPages->moreStart() : 0);
        if (refreshing)
            mList.container()->showPromptBar(false, true);
    } else if (!moreFailed) {
        mPages->clear();
        mPages->moreLabel()->hide();
        showMessage(labelText(InvalidQueryText));
    }
    emit loadFinished();
    startCheckTweetArrived();
    // Once the main screen has given the screen its focus.
    if (moreFailed)
        mPages->moreFailed();
    else if (refreshing)
        mPages->focusItem(0);
}

void SearchResultWidget::showResults(int start)
{
    if (!loadTweets()) {
        requestResults();
        return;
    }
    paintTweets(start);
}

// The cached results went stale: they are asked for again.
void SearchResultWidget::requestResults()
{
    mRefreshing = false;
    if (dataHunter()->captureSearchTweets(mSearchText)) {
        loadTweets();
        paintTweets(0);
        return;
    }
    mPages->showWait();
}

void SearchResultWidget::paintTweets(int start)
{
    if (mPages->paint(start) > 0) {
        mMessageLabel->hide();
        mList.container()->show();
        return;
    }
    setFocus();
    showMessage(labelText(mErrorText.isEmpty() ? NoResultText : InvalidQueryText));
}

void SearchResultWidget::showMessage(const QString &text)
{
    mList.container()->hide();
    mMessageLabel->setText(text);
    mMessageLabel->show();
}

// ---- paging

void SearchResultWidget::preTweetsPage()
{
    onGreenKey();
}

void SearchResultWidget::nextTweetsPage()
{
    onYellowKey();
}

void SearchResultWidget::onYellowKey()
{
    if (!isBusy())
        mPages->nextPage();
}

void SearchResultWidget::onGreenKey()
{
    if (!isBusy())
        mPages->prePage();
}

// ---- keys and focus

void SearchResultWidget::keyPressEvent(QKeyEvent *event)
{
    if (isBusy())
        return;
    switch (event->key()) {
    case Qt::Key_Down:
        mPages->focusMore();
        break;
    case Qt::Key_Up:
        if (mList.container()->focusNotice())
            qDebug() << "### Focus on Notification!!!";
        else
            event->ignore();
        break;
    default:
        // Nothing else leaves the screen.
        break;
    }
}

void SearchResultWidget::focusInEvent(QFocusEvent *event)
{
    ContentUIWidget::focusInEvent(event);
    if (isBusy())
        return;
    if (mPages->start() == 0 && mList.container()->focusNotice()) {
        qDebug() << "### Focus on Notification!!!";
        return;
    }
    if (!mPages->focusItem(0))
        return;
    if (mPages->start() != 0)
        mList.container()->showPromptBar(false, true);
}

void SearchResultWidget::focusCurrentItem()
{
    if (!mPages->focusItem(mDetail->currentIndex()))
        setFocus();
}

bool SearchResultWidget::onReturnKey()
{
    // Return waits with the other keys while an action runs.
    return isBusy();
}

bool SearchResultWidget::isBusy() const
{
    return mActions->isBusy();
}

// ---- detail and actions

void SearchResultWidget::handleItemClicked(int index, QVariant data)
{
    if (!isBusy())
        mDetail->showDetail(index, data);
}

// The reply goes to the user's own timelines, not to these results: the
// page stays as it is.
void SearchResultWidget::postReply(QString text)
{
    emit showShortcut();
    const ServiceActionRunner::Result result =
        mActions->reply(mDetail->currentData().value<Tweet_Data_S>().tweetId, text);
    if (result.ownerGone)
        return;
    if (result.succeeded())
        mList.container()->showPromptBar(false, true);
    qDebug() << "Post reply!!" << mDetail->currentIndex();
    focusCurrentItem();
}

void SearchResultWidget::postDelete()
{
    emit showShortcut();
    const ServiceActionRunner::Result result =
        mActions->remove(mDetail->currentData().value<Tweet_Data_S>().tweetId);
    if (result.ownerGone)
        return;
    if (result.succeeded())
        showResults(mPages->start());
    qDebug() << "Post delete!!" << mDetail->currentIndex();
    focusCurrentItem();
}

// The detail stays open after a favourite or a retweet; the page behind it
// shows the change.
void SearchResultWidget::postFavOrNot(QString answer, bool favorited)
{
    Q_UNUSED(answer);
    Q_UNUSED(favorited);
    showResults(mPages->start());
    qDebug() << "Post fav!!" << mDetail->currentIndex();
}

void SearchResultWidget::retweetSuccessed()
{
    showResults(mPages->start());
    qDebug() << "Post retweet!!" << mDetail->currentIndex();
}

// ---- new results

void SearchResultWidget::startCheckTweetArrived()
{
    mNewTweets->start();
}

void SearchResultWidget::stopCheckTweetArrived()
{
    qDebug() << "SearchResultWidget::stopCheckTweetArrived()";
    mNewTweets->stop();
}

void SearchResultWidget::refreshAllTweets()
{
    const int result = TweetsManager::mergeNewSearchedTweets();
    if (result != SUCCESS) {
        qDebug() << "There is ERROR occur when merge Search result, result=" << result;
        return;
    }
    mNewTweets->hideNotice();
    showResults(0);
    if (!mPages->focusItem(0))
        setFocus();
}
