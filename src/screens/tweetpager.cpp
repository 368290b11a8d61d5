/*
 * Keeps copies of the tweet records and paints them a page at a time through PagedList and its
 * Pager; an event filter takes the keys of the "More Tweets" label. paint() is the one way onto
 * the items: it fits the start, fills the items and decides whether the label shows. requestMore()
 * hides the label, asks fetchMore, notes where the next page should start and shows the wait
 * notice; the screen then calls hideWait() and either moreStart() or moreFailed(). The wait notice
 * is built on first use on the screen's pop-up anchor and reused after that.
 */
#include "tweetpager.h"

#include "contentuiwidget.h"
#include "screenbuttonlabel.h"
#include "tweetitem.h"
#include "tweetrecord.h"
#include "core/systemconfig.h"
#include "data/tweet.h"
#include "platform/remotekey.h"
#include "ui/itemcontainer.h"
#include "ui/popupformtype.h"
#include "ui/qpopupform.h"
#include "ui/scrollarea.h"
#include "ui/scrollwidget.h"

#include <QDebug>
#include <QKeyEvent>

namespace {

// I18N_LABEL "More Tweets".
const int MoreText = 32;

} // namespace

TweetPager::TweetPager(ContentUIWidget *screen, std::function<bool()> hasMore, std::function<bool()> fetchMore)
    : QObject(screen)
    , mScreen(screen)
    , mHasMore(std::move(hasMore))
    , mFetchMore(std::move(fetchMore))
    , mList([] { return new TweetItem; }, SystemConfig::getTweetItemNumber())
    , mMoreLabel(new ScreenButtonLabel(MoreText))
    , mPager(mList.pager())
{
    // Whatever PagedList needs repainted is painted again from the current start.
    mList.setRepaint([this] { paint(mPager.start()); });
    // Its place stays while it is hidden, so that the rows that fit above
    // it are the same on every page.
    QSizePolicy policy = mMoreLabel->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    mMoreLabel->setSizePolicy(policy);
    // paint() alone decides when it shows.
    mMoreLabel->hide();
    mMoreLabel->installEventFilter(this);
}

TweetPager::~TweetPager() = default;

void TweetPager::setTweets(const QList<Tweet *> &tweets)
{
    // The old records go and the new ones are copied in; nothing is painted until paint() is
    // called.
    mTweets.clear();
    for (const Tweet *tweet : tweets)
        mTweets.append(TweetRecord::fromTweet(*tweet));
    mPager.setTotal(total());
}

void TweetPager::clear()
{
    mTweets.clear();
    mPager.setTotal(0);
}

int TweetPager::paint(int start)
{
    // The page size is read from the configuration again on every paint.
    mList.setUsualPageSize(SystemConfig::getTweetItemNumber());
    mPager.setStart(start);
    mPager.fit();
    const int existing = mList.scrollWidget()->itemCount();
    // Items that are not TweetItems are left unfilled.
    const int shown =
        mList.fillPage(mPager.start(), total(), [this](QScrollItem *item, int index) {
            if (auto *tweetItem = qobject_cast<TweetItem *>(item))
                tweetItem->setTweet(mTweets.at(index));
        });
    qDebug("tweet count = %d, itemCount=%d, start = %d", shown, existing, mPager.start());
    // Only on the last page of a list that is not empty, and only while the manager still has
    // older tweets.
    mMoreLabel->setVisible(total() > 0 && mPager.isLastPage() && mHasMore());
    container()->endLoading();
    return shown;
}

void TweetPager::nextPage()
{
    if (total() == 0)
        return;
    // next() fails on the last page; the label may then take the focus instead.
    if (mPager.next()) {
        container()->showNextLoading();
        paint(mPager.start());
        container()->showPromptBar(false, true);
        return;
    }
    if (mMoreLabel->isVisible())
        mMoreLabel->setFocus();
}

void TweetPager::prePage()
{
    if (total() == 0 || !mPager.previous())
        return;
    container()->showPreLoading();
    paint(mPager.start());
    container()->showPromptBar(true, false);
}

bool TweetPager::focusMore()
{
    // hasMore is asked again, because a fetch since the last paint may have used up the older
    // tweets.
    if (!mMoreLabel->isVisible() || !mHasMore())
        return false;
    mMoreLabel->setFocus();
    return true;
}

// OK on "More Tweets" asks for older tweets; Up goes back to the list.
bool TweetPager::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != mMoreLabel || event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent *>(event)->key();
    if (key == RemoteKey::Ok) {
        requestMore();
        return true;
    }
    // Up is kept only while there are items to go back to; otherwise the key passes on to the
    // label.
    if (key == Qt::Key_Up && mList.shownCount() > 0) {
        container()->setFocus();
        return true;
    }
    return false;
}

void TweetPager::requestMore()
{
    mMoreLabel->hide();
    // The label stays hidden here; the next paint() shows it again if older tweets remain.
    if (!mFetchMore()) {
        // Nothing older after all: back to the tweet the viewer came from.
        container()->setFocus();
        return;
    }
    showWait();
    // The next page starts with the last tweet shown now.
    mMoreFrom = total() - 1;
    emit moreRequested();
}

int TweetPager::moreStart() const
{
    if (mMoreFrom + 1 >= total())
        return qMax(0, total() - mPager.pageSize());
    return mMoreFrom;
}

void TweetPager::showWait()
{
    if (!mWaitForm)
        mWaitForm = new QPopUpForm(POPUP_FORM_DOWNLOAD_WAIT, mScreen->popupAnchor());
    // initForm() runs on every show, not only when the form is built.
    mWaitForm->initForm();
    mWaitForm->show();
    // The wait notice takes no keys itself; its overlay keeps them all away
    // from the list until the answer is there.
    mWaitForm->setFocus();
}

void TweetPager::hideWait()
{
    if (mWaitForm)
        mWaitForm->hide();
}

void TweetPager::moreFailed()
{
    qDebug() << "TweetPager::moreFailed the page stays, start" << mPager.start();
    // The same rule as in paint().
    mMoreLabel->setVisible(total() > 0 && mPager.isLastPage() && mHasMore());
    if (!focusMore() && mList.shownCount() > 0)
        container()->setFocus();
}

bool TweetPager::focusItem(int index)
{
    const int shown = mList.shownCount();
    if (shown == 0)
        return false;
    // For example, index 7 on a page of 5 shown items focuses item 4.
    mList.scrollArea()->initFocus(qBound(0, index, shown - 1));
    return true;
}

int TweetPager::indexOf(const QString &tweetId) const
{
    for (int i = 0; i < mTweets.size(); ++i) {
        // The first record with that id wins.
        if (mTweets.at(i).tweetId == tweetId)
            return i;
    }
    return -1;
}

void TweetPager::showAndFocus(int index)
{
    mList.setUsualPageSize(SystemConfig::getTweetItemNumber());
    // Paging from 0 lets showIndex() pick the page that holds index; focusItem() then takes the
    // index relative to that page's start.
    mPager.setStart(0);
    mPager.showIndex(index);
    paint(mPager.start());
    focusItem(index - mPager.start());
}

QString TweetPager::markedTweetId() const
{
    const int index = mList.scrollWidget()->getIndex();
    const int at = mPager.start() + index;
    // A negative index means no mark; an index past the end gives an empty id.
    return index >= 0 && at < total() ? mTweets.at(at).tweetId : QString();
}
