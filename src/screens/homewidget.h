#pragma once

#include "contentuiwidget.h"
#include "ui/serviceactionrunner.h"

class KeptPageResume;
class OfflineLine;
class PagedList;
class QLabel;
class TweetList;
class TweetPager;

// The signed-in user's home timeline, one page at a time: "What's
// happening?" above the list posts a new tweet, "More Tweets" below the last
// page fetches older ones, and the notice of new tweets found by the poller
// refreshes the list. OK on a tweet opens its detail, from which it can be
// replied to, retweeted, favourited or deleted; each action's answer goes
// into the cached timeline and the page is painted again.
class HomeWidget : public ContentUIWidget
{
    Q_OBJECT
public:
    explicit HomeWidget(QWidget *parent = nullptr);
    ~HomeWidget() override;

    bool isLoaded() override;
    void initContents() override;
    void onBlueKey() override;
    void onYellowKey() override;
    void onGreenKey() override;
    bool onReturnKey() override;

    void startCheckNewTweets();
    void stopCheckNewTweets();

    // The first page shown is the one of this tweet, focused (a timeline
    // restored from the TV); the poller asks at once for newer tweets.
    void resumeAt(const QString &tweetId, const QDateTime &asOf);
    // The tweet the viewer has marked on the page, or empty.
    QString readingPosition() const;

signals:
    void msgButHasFocus();

private slots:
    void nextPage();
    void prePage();
    void paintTweets(int start);
    void handleHomeTweetsCB(QString id, bool ok);
    void postNewTweet(ServiceActionRunner::Result result);
    void postReply(ServiceActionRunner::Result result);
    void refreshAllTweets();
    void focusList();
    void focusDetailItem();
    void focusPostLabel();
    // The page shown painted again from the cache; the focus stays.
    void refreshShownPage();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool loadTweets();
    void showLoadFailure();

    QLabel *mPostLabel;
    OfflineLine *mOfflineLine;
    TweetList *mTweets;
    TweetPager *mPages;
    PagedList &mList;
    KeptPageResume *mResume;
};
