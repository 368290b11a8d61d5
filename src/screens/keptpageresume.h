#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include "core/errorcode.h"

class NewTweetsWatcher;
class PackageProperty;
class TweetPager;

// Home's way back to where the viewer stopped, for a timeline restored
// from the TV: the kept tweet's page painted and the tweet focused while
// the main screen shows Home, then the service asked for the first page
// afresh (the kept tweets updated in place) and for newer tweets.
class KeptPageResume : public QObject
{
    Q_OBJECT
public:
    KeptPageResume(TweetPager *pages, NewTweetsWatcher *newTweets, QObject *parent);

    void resumeAt(const QString &tweetId);
    // Paints the kept tweet's page; false when none waits or it is gone.
    bool paintPage();
    // Focuses the kept tweet while Home is being shown.
    bool focusTweet();
    // Once the page shows: asks the service; false when no resume waited.
    bool askService();

signals:
    // The kept tweets were refreshed: the page shown is painted again.
    void refreshed();

private:
    static void pageRefreshed(PackageProperty &property, ErrorCode result);
    static QPointer<KeptPageResume> sWaiting;

    TweetPager *mPages;
    NewTweetsWatcher *mNewTweets;
    QString mTweetId;
    bool mPending = false;
};
