/*
 * Reads a user's tweets for the paged list. load() shows the blank page when the user is known to
 * have none, and waits for the broker while his timeline is not captured. Otherwise repaint()
 * copies the cached timeline into records and fills the current page from them, stepping back a
 * page when the current one starts past the end.
 */
#include "usertweetlist.h"

#include "tweetitem.h"
#include "tweetrecord.h"
#include "core/systemconfig.h"
#include "data/datahunter.h"
#include "data/tweet.h"
#include "data/tweetsmanager.h"

#include <QDebug>

UserTweetList::UserTweetList(DataHunter *hunter, QObject *parent)
    : UserPages(hunter, [] { return new TweetItem; }, SystemConfig::getTweetItemNumber(), parent)
{
}

void UserTweetList::load()
{
    // A known count of zero needs no download; a negative count means not known.
    if (total() == 0) {
        showEmpty();
        return;
    }
    if (!hunter()->captureUserTweets(userId())) {
        wait(userId());
        return;
    }
    repaint();
}

void UserTweetList::repaint()
{
    QList<Tweet *> tweets;
    if (TweetsManager::getUserTimeline(userId(), tweets) != SUCCESS) {
        qDebug() << "shipUserTweets get user time line failed";
        showFailure();
        return;
    }
    mTweets.clear();
    for (const Tweet *tweet : tweets)
        mTweets.append(TweetRecord::fromTweet(*tweet));
    // Example: a count of 40 with 25 tweets cached gives 25; an unknown count takes the 25.
    setTotal(isTotalKnown() ? qMin(total(), mTweets.size()) : mTweets.size());
    if (total() == 0) {
        showEmpty();
        return;
    }
    // A page emptied by a delete gives way to the one before it.
    if (start() >= total()) {
        showPage(page() - 1);
        return;
    }
    qDebug() << "flipTweetsData start" << start() << "total" << total();
    // Example: total 25, page size 10, start 20: five items are painted.
    fill(qMin(pageSize(), total() - start()), [this](QScrollItem *item, int index) {
        if (auto *tweetItem = qobject_cast<TweetItem *>(item))
            tweetItem->setTweet(mTweets.at(index));
    });
}

void UserTweetList::logResult(const QString &id, bool ok) const
{
    Q_UNUSED(id);
    qDebug() << "enter handleUserTweetsRequest success=" << (ok ? "true" : "false");
}
