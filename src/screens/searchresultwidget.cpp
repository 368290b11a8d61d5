/*
 * Shows search results for one text in a TweetList, with a title line, a message label and the
 * list's More label; the message label replaces the list on an error or an empty result. The
 * TweetList is given lambdas to load cached results, capture fresh or further results, paint,
 * merge new ones and tell whether more exist. initContents captures the results, and the answer
 * comes back through DataHunter::requestFinished to handleResultTweetsCB. That handler paints,
 * shows a message or leaves the list. NewTweetsWatcher checks for newer results and merges them on
 * refreshRequested.
 */
#include "searchresultwidget.h"

#include "newtweetswatcher.h"
#include "tweetdetailflow.h"
#include "tweetlist.h"
#include "core/errorcode.h"
#include "core/i18n.h"
#include "core/systemconfig.h"
#include "data/datahunter.h"
#include "data/packagetype.h"
#include "data/tweetsmanager.h"
#include "ui/itemcontainer.h"
#include "ui/qrightsideframe.h"
#include "ui/scrollarea.h"
#include "ui/uimetrics.h"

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
    , mTweets(new TweetList(this, SEARCHED_TWEETS,
                            {[this] { return loadTweets(); },
                             [this] { return dataHunter()->captureSearchTweets(mSearchText); },
                             [this](int start) { paintTweets(start); }, [] { return TweetsManager::mergeNewSearchedTweets(); },
                             [this] { return TweetsManager::searchedTweetsHasMore(mSearchText); },
                             [this] { return dataHunter()->captureMoreSearchTweets(mSearchText); },
                             "There is ERROR occur when merge Search result, result="}))
    , mPages(mTweets->pages())
    , mList(mTweets->list())
{
    setFocusPolicy(Qt::StrongFocus);
    QFont titleFont = mTitleLabel->font();
    titleFont.setPixelSize(UiMetrics::fontPx(SystemConfig::getTitleFontSize()));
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
    // The message label and the list share the same stretch; showMessage and paintTweets keep only
    // one of them visible.
    column->addWidget(mList.container(), 1);
    column->addWidget(mPages->moreLabel());
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(frame);

    TweetDetailFlow *detail = mTweets->detail();
    connect(mTweets->newTweets(), &NewTweetsWatcher::refreshRequested, this, &SearchResultWidget::refreshAllTweets);
    connect(dataHunter(), &DataHunter::requestFinished, this, &SearchResultWidget::handleResultTweetsCB);
    connect(detail, &TweetDetailFlow::detailClosed, this, &SearchResultWidget::focusCurrentItem);
    connect(detail, &TweetDetailFlow::replied, this, &SearchResultWidget::postReply);
    connect(detail, &TweetDetailFlow::removed, this, &SearchResultWidget::focusCurrentItem);
}

SearchResultWidget::~SearchResultWidget() = default;

// The title shows the text on one line, cut to half the usable width.
void SearchResultWidget::setSearchText(const QString &text)
{
    mTweets->setRefreshing(false);
    mSearchText = text;
    mTweets->newTweets()->setSearchText(text);
    QString shown = text;
    shown.replace('\n', ' ');
    // Half the width between the borders: a 1280-pixel screen with borders of 40 and 40 gives
    // (1280 - 80) / 2 = 600 pixels before elision.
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
    // Kept so paintTweets can tell an empty result from a rejected query when nothing is painted.
    mErrorText = TweetsManager::getErrorInfo();
    return true;
}

// Shown at once only when results for the text are cached; otherwise the
// main screen shows its loading animation until they arrive.
bool SearchResultWidget::isLoaded()
{
    mMessageLabel->hide();
    mList.container()->hidePrompts();
    if (mTweets->newTweets()->isStarted())
        mTweets->newTweets()->hideNotice();
    // An empty cached result counts as not loaded, the same as none cached.
    return loadTweets() && mPages->total() > 0;
}

void SearchResultWidget::initContents()
{
    // A false return ends here; the results then arrive through handleResultTweetsCB, which emits
    // loadFinished.
    if (!dataHunter()->captureSearchTweets(mSearchText)) {
        qDebug() << "initContents captureSearchTweets result=" << "false";
        return;
    }
    emit showShortcut();
    mList.container()->hidePrompts();
    // Newer results the watcher has noticed are merged before the first page is shown, and its
    // notice is hidden.
    if (mTweets->newTweets()->isStarted() && TweetsManager::mergeNewSearchedTweets() == SUCCESS)
        mTweets->newTweets()->hideNotice();
    mTweets->show(0);
    emit loadFinished();
    startCheckTweetArrived();
}

// Older results that did not come leave the list as it was.
void SearchResultWidget::handleResultTweetsCB(QString id, bool ok)
{
    qDebug() << "handleResultTweetsCB id=" << id << "success" << (ok ? "true" : "false");
    // Only answers to the search request matter here; other DataHunter requests, such as profile
    // reads, share the signal.
    if (id != DataHunter::SearchRequestId)
        return;
    // Read before takeAnswer and the reset, since it decides where painting starts and whether the
    // focus returns to the first item.
    const bool refreshing = mTweets->isRefreshing();
    const TweetList::Answer answer = mTweets->takeAnswer(ok);
    mTweets->setRefreshing(false);
    if (answer == TweetList::Loaded) {
        // A refresh paints from moreStart(); a first load paints from 0.
        paintTweets(refreshing ? mPages->moreStart() : 0);
        if (refreshing)
            mList.container()->showPromptBar(false, true);
    } else if (answer == TweetList::LoadFailed) {
        mPages->clear();
        mPages->moreLabel()->hide();
        showMessage(labelText(InvalidQueryText));
    }
    emit loadFinished();
    mTweets->finishAnswer(answer);
    // After a refresh, unless loading more failed, the focus goes to the first item shown.
    if (answer != TweetList::MoreFailed && refreshing)
        mPages->focusItem(0);
}

void SearchResultWidget::paintTweets(int start)
{
    // A non-zero result from paint shows the list; zero shows a message instead of an empty list.
    if (mPages->paint(start) > 0) {
        mMessageLabel->hide();
        mList.container()->show();
        return;
    }
    setFocus();
    // Nothing painted and no error text means no results; with error text, the query was rejected.
    showMessage(labelText(mErrorText.isEmpty() ? NoResultText : InvalidQueryText));
}

void SearchResultWidget::showMessage(const QString &text)
{
    mList.container()->hide();
    mMessageLabel->setText(text);
    mMessageLabel->show();
}

// ---- paging

void SearchResultWidget::onYellowKey()
{
    mTweets->nextPage();
}

void SearchResultWidget::onGreenKey()
{
    mTweets->prePage();
}

// ---- keys and focus

void SearchResultWidget::keyPressEvent(QKeyEvent *event)
{
    // While an action runs, every key is swallowed here.
    if (mTweets->isBusy())
        return;
    switch (event->key()) {
    case Qt::Key_Down:
        mPages->focusMore();
        break;
    case Qt::Key_Up:
        // Up reaches the notice when there is one; otherwise ignore() passes the key on to the
        // parent.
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
    if (mTweets->isBusy())
        return;
    // On the first page, the new-results notice, when shown, takes the focus before the first
    // item.
    if (mPages->start() == 0 && mList.container()->focusNotice()) {
        qDebug() << "### Focus on Notification!!!";
        return;
    }
    if (!mPages->focusItem(0))
        return;
    // Past the first page, the prompt bar is shown once an item has the focus.
    if (mPages->start() != 0)
        mList.container()->showPromptBar(false, true);
}

void SearchResultWidget::focusCurrentItem()
{
    if (!mTweets->focusCurrentItem())
        setFocus();
}

bool SearchResultWidget::onReturnKey()
{
    // Return waits with the other keys while an action runs.
    return mTweets->isBusy();
}

// ---- actions

// The reply goes to the user's own timelines, not to these results: the
// page stays as it is.
void SearchResultWidget::postReply(ServiceActionRunner::Result result)
{
    if (result.succeeded())
        mList.container()->showPromptBar(false, true);
    focusCurrentItem();
}

// ---- new results

void SearchResultWidget::startCheckTweetArrived()
{
    mTweets->newTweets()->start();
}

void SearchResultWidget::stopCheckTweetArrived()
{
    qDebug() << "SearchResultWidget::stopCheckTweetArrived()";
    mTweets->newTweets()->stop();
}

void SearchResultWidget::refreshAllTweets()
{
    // When merging brought new results but no item can take the focus, the widget takes it itself.
    if (mTweets->mergeNewTweets() && !mPages->focusItem(0))
        setFocus();
}
