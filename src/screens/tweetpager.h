#pragma once

#include "pagedlist.h"
#include "ui/pager.h"
#include "data/tweet_data_s.h"

#include <QList>
#include <QObject>

#include <functional>

class ContentUIWidget;
class QLabel;
class QPopUpForm;
class Tweet;

// The tweets of a list screen (home timeline, search results) one page at a
// time: copies of the records the tweets manager handed out, the focus list
// of TweetItems, "More Tweets" below the last page while the manager has
// older tweets, and the wait notice while they are fetched. The screen
// reads its manager and hands the tweets over; what it paints around the
// page and where its focus lands stay the screen's own.
class TweetPager : public QObject
{
    Q_OBJECT
public:
    // hasMore tells whether the manager can fetch older tweets of the list;
    // fetchMore asks the screen's broker for them and says whether it did.
    TweetPager(ContentUIWidget *screen, std::function<bool()> hasMore, std::function<bool()> fetchMore);
    ~TweetPager() override;

    PagedList &list() { return mList; }
    ItemContainer *container() const { return mList.container(); }
    ScrollArea *scrollArea() const { return mList.scrollArea(); }
    QLabel *moreLabel() const { return mMoreLabel; }

    void setTweets(const QList<Tweet *> &tweets);
    void clear();
    int total() const { return mTweets.size(); }
    int start() const { return mPager.start(); }

    // Fills the page from start (a start past the end, as a delete leaves
    // it, gives way to the page before); returns the items shown.
    int paint(int start);
    // The page after the one shown; after the last one "More Tweets" takes
    // the focus when it is there. Neither pages an empty list.
    void nextPage();
    void prePage();
    // "More Tweets" takes the focus when it is shown and the manager still
    // has older tweets.
    bool focusMore();

    // Where the list goes on after older tweets were asked for: from the
    // last tweet shown before, or the last page when none came.
    int moreStart() const;

    void showWait();
    void hideWait();
    // The older tweets could not be had: the page stays as it is, and
    // "More Tweets" takes the focus again so that OK tries once more.
    void moreFailed();

    // Focuses item index of the page shown, or the last one shown when the
    // page is shorter now; false when it shows none.
    bool focusItem(int index);

    // Where a tweet is in the list, or -1.
    int indexOf(const QString &tweetId) const;
    // Paints the page that holds the tweet at index and focuses it.
    void showAndFocus(int index);
    // The tweet the page's focus mark is on (kept when the focus leaves
    // the list), or empty.
    QString markedTweetId() const;

signals:
    // OK on "More Tweets" and the broker took the request: the wait notice
    // shows until the screen has the answer and calls hideWait().
    void moreRequested();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void requestMore();

    ContentUIWidget *mScreen;
    std::function<bool()> mHasMore;
    std::function<bool()> mFetchMore;
    PagedList mList;
    QLabel *mMoreLabel;
    QPopUpForm *mWaitForm = nullptr;
    QList<Tweet_Data_S> mTweets;
    Pager &mPager;
    int mMoreFrom = 0;
};
