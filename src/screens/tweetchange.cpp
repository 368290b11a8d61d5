/*
 * Turns the JSON answer to a post, reply, delete, favourite or unfavourite into a Tweet and
 * applies it to the tweet cache according to its kind. When the cache changed, the home timeline
 * is kept. The user's status count is handled separately by countOwnTweet.
 */
#include "tweetchange.h"

#include "core/errorcode.h"
#include "data/kepttimeline.h"
#include "data/packagetype.h"
#include "data/tweet.h"
#include "data/tweetsmanager.h"
#include "data/usersmanager.h"
#include "net/jsonparser.h"
#include "net/signedinaccount.h"

#include <QDebug>

bool TweetChange::apply(const QString &answer, int kind)
{
    // An answer that parses to no tweet id, such as an error body, is not a tweet, so nothing
    // changes.
    const Tweet tweet(JsonParser().parse(answer), HOME_TIMELINE);
    if (tweet.id().isEmpty()) {
        qDebug() << "TweetChange::apply the answer holds no tweet, kind" << kind;
        return false;
    }
    const bool changed = change(tweet, kind);
    if (changed)
        KeptTimeline::keepHome();
    return changed;
}

bool TweetChange::change(const Tweet &tweet, int kind)
{
    switch (kind) {
    case NEW_TWEET:
    case REPLY:
        // Each case reports a change only when the manager returns SUCCESS, so a failed cache
        // write counts as no change.
        return TweetsManager::addTweet(tweet) == SUCCESS;
    case DELETE:
        return TweetsManager::removeTweet(tweet.id()) == SUCCESS;
    case FAV_TWEET:
        qDebug() << "updataTweetList FAV_TWEET";
        return TweetsManager::favoriteTweet(tweet.senderId(), tweet.id()) == SUCCESS;
    case UNFAV_TWEET:
        qDebug() << "updataTweetList UNFAV_TWEET";
        return TweetsManager::unfavoriteTweet(tweet.senderId(), tweet.id()) == SUCCESS;
    default:
        qDebug() << "TweetChange::apply unknown kind" << kind;
        return false;
    }
}

// Once per action the service took, whether or not its answer held the tweet.
void TweetChange::countOwnTweet(int kind)
{
    // Favourite and unfavourite kinds leave the count as it is.
    if (kind == NEW_TWEET || kind == REPLY)
        UsersManager::increaseStatusesCount(SignedInAccount::userId());
    else if (kind == DELETE)
        UsersManager::decreaseStatusesCount(SignedInAccount::userId());
}
