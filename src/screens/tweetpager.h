#pragma once

#include "pagedlist.h"
#include "data/tweet_data_s.h"

#include <QList>
#include <QObject>

#include <functional>

class QLabel;
class QPopUpForm;
class QWidget;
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
    // hasMore tells whether the manager can fetch older tweets of the list.
    TweetPager(QWidget *screen, std::function<bool()> hasMore);
    ~TweetPager() override;

    PagedList &list() { return mList; }
    ItemContainer *container() const { return mList.container(); }
    ScrollArea *scrollArea() const { return mList.scrollArea(); }
    QLabel *moreLabel() const { return mMoreLabel; }

    void setTweets(const QList<Tweet *> &tweets);
    void clear();
    int total() const { return mTweets.size(); }
    int start() const { return mStart; }

    // Fills the page from start (a start past the end, as a delete leaves
    // it, gives way to the page before); returns the items shown.
    int paint(int start);
    // The page after the one shown; after the last one "More Tweets" takes
    // the focus when it is there.
    void nextPage();
    void prePage();

    // OK on "More Tweets": capture asks the broker for older tweets and
    // says whether it did; if so the wait notice shows until hideWait().
    bool requestMore(const std::function<bool()> &capture);
    // Where the list goes on after older tweets were asked for: from the
    // last tweet shown before, or the last page when none came.
    int moreStart() const;

    void showWait();
    void hideWait();

    // Focuses item index of the page shown, or the last one shown when the
    // page is shorter now; false when it shows none.
    bool focusItem(int index);

private:
    QWidget *mScreen;
    std::function<bool()> mHasMore;
    PagedList mList;
    QLabel *mMoreLabel;
    QPopUpForm *mWaitForm = nullptr;
    QList<Tweet_Data_S> mTweets;
    int mStart = 0;
    int mMoreFrom = 0;
};
