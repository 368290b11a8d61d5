/*
 * Holds the service's in-memory state: users, tweets, direct messages, tokens and follow lists,
 * and derived counts kept in step with them. Tweets and messages sit in maps ordered by ascending
 * id. New ids are one above the highest present, and timelines walk from the newest id down
 * through page(). index() adds or subtracts a tweet's share of the statuses, favourites and
 * retweeter counts whenever addTweet or erase changes mTweets, so every change to tweets must go
 * through those two methods. Each mutation returns a WorldError; a default-constructed one means
 * success, and any new id is written through the out-pointer only then.
 */
#include "world.h"

namespace {
// Both limits count Unicode code points, not UTF-16 units.
const int MaxStatusLength = 140;
const int MaxMessageLength = 10000;

WorldError failure(int status, int code, const QString &message)
{
    return WorldError{status, code, message};
}

WorldError noSuchStatus()
{
    return failure(404, 144, QStringLiteral("No status found with that ID."));
}

WorldError noSuchUser()
{
    return failure(404, 50, QStringLiteral("User not found."));
}

int codePoints(const QString &text)
{
    // toUcs4 merges surrogate pairs, so "a😀" is 3 UTF-16 units but 2 here.
    return text.toUcs4().size();
}
}

QString World::consumerKey() const
{
    return mConsumerKey;
}

QString World::consumerSecret() const
{
    return mConsumerSecret;
}

void World::setConsumer(const QString &key, const QString &secret)
{
    mConsumerKey = key;
    mConsumerSecret = secret;
}

int World::idPageSize() const
{
    return mIdPageSize;
}

void World::setIdPageSize(int size)
{
    // The size is clamped to at least 1, so 0 or a negative size becomes 1.
    mIdPageSize = qMax(1, size);
}

QStringList World::rejectedQueries() const
{
    return mRejectedQueries;
}

void World::setRejectedQueries(const QStringList &queries)
{
    mRejectedQueries = queries;
}

QString World::demoScreenName() const
{
    return mDemoScreenName;
}

void World::setDemoScreenName(const QString &screenName)
{
    mDemoScreenName = screenName;
}

void World::addUser(const WorldUser &user)
{
    // mUserOrder keeps the order of first insertion; adding a user again replaces the data but
    // keeps the user's position in users().
    if (!mUsers.contains(user.id))
        mUserOrder.append(user.id);
    mUsers.insert(user.id, user);
}

void World::addTweet(const WorldTweet &tweet)
{
    // Erasing first undoes the counts of any old tweet with this id, so replacing a tweet does not
    // count it twice.
    erase(tweet.id);
    mTweets[tweet.id] = tweet;
    index(tweet, 1);
}

void World::addMessage(const WorldMessage &message)
{
    mMessages[message.id] = message;
}

void World::addToken(const WorldToken &token)
{
    mTokens.append(token);
}

void World::addFollow(qint64 followerId, qint64 followeeId)
{
    if (follows(followerId, followeeId))
        return;
    // Prepending puts the newest follow first in following() and followers().
    mFollowing[followerId].prepend(followeeId);
    mFollowers[followeeId].prepend(followerId);
}

QList<WorldUser> World::users() const
{
    QList<WorldUser> users;
    for (qint64 id : mUserOrder)
        users.append(mUsers.value(id));
    return users;
}

QList<WorldTweet> World::tweets() const
{
    QList<WorldTweet> tweets;
    // The map iterates in ascending id order, so the oldest tweet comes first.
    for (const auto &entry : mTweets)
        tweets.append(entry.second);
    return tweets;
}

QList<WorldMessage> World::messages() const
{
    QList<WorldMessage> messages;
    for (const auto &entry : mMessages)
        messages.append(entry.second);
    return messages;
}

QList<WorldToken> World::tokens() const
{
    return mTokens;
}

const WorldUser *World::user(qint64 id) const
{
    const auto it = mUsers.constFind(id);
    return it == mUsers.constEnd() ? nullptr : &it.value();
}

const WorldUser *World::userByScreenName(const QString &screenName) const
{
    for (const WorldUser &user : mUsers) {
        // The scan is linear and case-insensitive; when two screen names differ only in case,
        // which one is found depends on hash order.
        if (user.screenName.compare(screenName, Qt::CaseInsensitive) == 0)
            return &user;
    }
    return nullptr;
}

const WorldTweet *World::tweet(qint64 id) const
{
    const auto it = mTweets.find(id);
    return it == mTweets.end() ? nullptr : &it->second;
}

const WorldToken *World::token(const QString &token) const
{
    // This returns the first entry in insertion order; tokenOfUser likewise returns the user's
    // first token.
    for (const WorldToken &entry : mTokens) {
        if (entry.token == token)
            return &entry;
    }
    return nullptr;
}

const WorldToken *World::tokenOfUser(qint64 userId) const
{
    for (const WorldToken &entry : mTokens) {
        if (entry.userId == userId)
            return &entry;
    }
    return nullptr;
}

QVector<qint64> World::followers(qint64 userId) const
{
    return mFollowers.value(userId);
}

QVector<qint64> World::following(qint64 userId) const
{
    return mFollowing.value(userId);
}

bool World::follows(qint64 followerId, qint64 followeeId) const
{
    return mFollowing.value(followerId).contains(followeeId);
}

int World::statusesCount(qint64 userId) const
{
    // An unknown user gets 0 from value().
    return mStatusesCount.value(userId);
}

int World::favouritesCount(qint64 userId) const
{
    return mFavouritesCount.value(userId);
}

int World::retweetCount(qint64 tweetId) const
{
    return mRetweeters.value(tweetId).size();
}

bool World::hasRetweeted(qint64 userId, qint64 tweetId) const
{
    return mRetweeters.value(tweetId).contains(userId);
}

bool World::canRead(qint64 viewerId, qint64 authorId) const
{
    const WorldUser *author = user(authorId);
    // An unknown author makes the tweet unreadable; a protected author is readable only by the
    // author and by followers.
    return author && (!author->isProtected || viewerId == authorId || follows(viewerId, authorId));
}

QList<const WorldTweet *> World::homeTimeline(qint64 userId, const Paging &paging) const
{
    const QVector<qint64> followed = following(userId);
    return page(paging, [&](const WorldTweet &tweet) {
        // The home timeline holds the user's own tweets and those of everyone followed, retweets
        // included.
        return tweet.userId == userId || followed.contains(tweet.userId);
    });
}

QList<const WorldTweet *> World::userTimeline(qint64 userId, const Paging &paging) const
{
    return page(paging, [&](const WorldTweet &tweet) { return tweet.userId == userId; });
}

QList<const WorldTweet *> World::search(qint64 viewerId, const QString &query, const Paging &paging) const
{
    const QString wanted = query.trimmed();
    return page(paging, [&](const WorldTweet &tweet) {
        // Retweets and unreadable authors are left out. An empty query matches every text, so
        // isRejectedQuery is what turns blank queries away.
        return !tweet.retweetOf && canRead(viewerId, tweet.userId)
            && tweet.text.contains(wanted, Qt::CaseInsensitive);
    });
}

bool World::isRejectedQuery(const QString &query) const
{
    // The trimmed query is compared case-insensitively, so "  Foo " matches the rejected entry
    // "foo".
    return query.trimmed().isEmpty() || mRejectedQueries.contains(query.trimmed(), Qt::CaseInsensitive);
}

QList<const WorldMessage *> World::receivedMessages(qint64 userId) const
{
    QList<const WorldMessage *> messages;
    // The reverse walk lists the highest id, the newest message, first.
    for (auto it = mMessages.rbegin(); it != mMessages.rend(); ++it) {
        if (it->second.recipientId == userId)
            messages.append(&it->second);
    }
    return messages;
}

QList<const WorldMessage *> World::sentMessages(qint64 userId) const
{
    QList<const WorldMessage *> messages;
    for (auto it = mMessages.rbegin(); it != mMessages.rend(); ++it) {
        if (it->second.senderId == userId)
            messages.append(&it->second);
    }
    return messages;
}

WorldError World::post(qint64 userId, const QString &text, qint64 inReplyToStatusId, qint64 *newId)
{
    if (text.trimmed().isEmpty())
        return failure(403, 170, QStringLiteral("Missing required parameter: status."));
    if (codePoints(text) > MaxStatusLength)
        return failure(403, 186, QStringLiteral("Status is over 140 characters."));
    // Only the user's latest own non-retweet is compared: posting "a", then "b", then "a"
    // succeeds, but "a" twice in a row is refused.
    for (auto it = mTweets.rbegin(); it != mTweets.rend(); ++it) {
        if (it->second.userId != userId || it->second.retweetOf)
            continue;
        if (it->second.text == text)
            return failure(403, 187, QStringLiteral("Status is a duplicate."));
        break;
    }
    WorldTweet tweet;
    // The new id is one above the highest id present, e.g. 8 when the tweets are 3, 5 and 7.
    tweet.id = nextTweetId();
    tweet.userId = userId;
    tweet.text = text;
    // The time stamp comes from the system clock in UTC.
    tweet.createdAt = QDateTime::currentDateTimeUtc();
    // A reply to a status that does not exist is posted as a plain status.
    if (const WorldTweet *repliedTo = this->tweet(inReplyToStatusId)) {
        tweet.inReplyToStatusId = repliedTo->id;
        tweet.inReplyToUserId = repliedTo->userId;
    }
    // addTweet also raises the author's statuses count through index().
    addTweet(tweet);
    *newId = tweet.id;
    return WorldError();
}

WorldError World::retweet(qint64 userId, qint64 tweetId, qint64 *newId)
{
    const WorldError unreadable = readableTweet(userId, tweetId);
    if (unreadable.isError())
        return unreadable;
    const WorldTweet *original = tweet(tweetId);
    // Retweeting a retweet targets its original, e.g. a retweet of 3 leads back to tweet 3.
    if (original->retweetOf)
        original = tweet(original->retweetOf);
    if (original->userId == userId || user(original->userId)->isProtected)
        return failure(403, 328, QStringLiteral("Retweet is not permissible for this status."));
    if (hasRetweeted(userId, original->id))
        return failure(403, 327, QStringLiteral("You have already retweeted this Tweet."));
    WorldTweet retweet;
    retweet.id = nextTweetId();
    retweet.userId = userId;
    retweet.retweetOf = original->id;
    // The text takes the form "RT @name: original text".
    retweet.text = QStringLiteral("RT @%1: %2").arg(user(original->userId)->screenName, original->text);
    retweet.createdAt = QDateTime::currentDateTimeUtc();
    addTweet(retweet);
    *newId = retweet.id;
    return WorldError();
}

WorldError World::destroy(qint64 userId, qint64 tweetId)
{
    const WorldTweet *target = tweet(tweetId);
    if (!target)
        return noSuchStatus();
    if (target->userId != userId)
        return failure(403, 183, QStringLiteral("You may not delete another user's status."));
    // The ids are collected first because erasing inside the loop over mTweets would invalidate
    // its iterator.
    QList<qint64> retweets;
    for (const auto &entry : mTweets) {
        if (entry.second.retweetOf == tweetId)
            retweets.append(entry.first);
    }
    for (qint64 retweetId : retweets)
        erase(retweetId);
    erase(tweetId);
    return WorldError();
}

WorldError World::setFavorite(qint64 userId, qint64 tweetId, bool favorite)
{
    const WorldError unreadable = readableTweet(userId, tweetId);
    if (unreadable.isError())
        return unreadable;
    // readableTweet has confirmed that the tweet exists, so operator[] does not create a new
    // entry.
    QSet<qint64> &favoritedBy = mTweets[tweetId].favoritedBy;
    if (favorite && favoritedBy.contains(userId))
        return failure(403, 139, QStringLiteral("You have already favorited this status."));
    if (!favorite && !favoritedBy.contains(userId))
        return noSuchStatus();
    if (favorite)
        favoritedBy.insert(userId);
    else
        favoritedBy.remove(userId);
    // Only this user's count changes here; index() takes it back if the tweet is erased later.
    mFavouritesCount[userId] += favorite ? 1 : -1;
    return WorldError();
}

WorldError World::follow(qint64 userId, qint64 targetId)
{
    if (!user(targetId))
        return noSuchUser();
    if (userId == targetId)
        return failure(403, 158, QStringLiteral("You can't follow yourself."));
    addFollow(userId, targetId);
    return WorldError();
}

WorldError World::unfollow(qint64 userId, qint64 targetId)
{
    if (!user(targetId))
        return noSuchUser();
    // Unfollowing a user who is not followed still succeeds; removeAll makes a repeat harmless.
    mFollowing[userId].removeAll(targetId);
    mFollowers[targetId].removeAll(userId);
    return WorldError();
}

WorldError World::sendMessage(qint64 senderId, qint64 recipientId, const QString &text, qint64 *newId)
{
    if (!user(recipientId))
        return noSuchUser();
    if (text.trimmed().isEmpty())
        return failure(403, 170, QStringLiteral("Missing required parameter: text."));
    if (codePoints(text) > MaxMessageLength)
        return failure(403, 354, QStringLiteral("The text of your direct message is over the max character limit."));
    // The recipient must follow the sender; the reverse direction does not count.
    if (!follows(recipientId, senderId))
        return failure(403, 150, QStringLiteral("You cannot send messages to users who are not following you."));
    WorldMessage message;
    // Message ids are one above the highest present, starting at 1.
    message.id = mMessages.empty() ? 1 : mMessages.rbegin()->first + 1;
    message.senderId = senderId;
    message.recipientId = recipientId;
    message.text = text;
    message.createdAt = QDateTime::currentDateTimeUtc();
    addMessage(message);
    *newId = message.id;
    return WorldError();
}

QList<const WorldTweet *> World::page(const Paging &paging,
                                      const std::function<bool(const WorldTweet &)> &accept) const
{
    QList<const WorldTweet *> tweets;
    // maxId is inclusive: upper_bound finds the first id above it, and the reverse iterator starts
    // just below that, so maxId 10 over ids 8, 10 and 12 starts at 10. A maxId of 0 means no upper
    // bound.
    auto it = paging.maxId ? std::make_reverse_iterator(mTweets.upper_bound(paging.maxId)) : mTweets.rbegin();
    // count limits accepted tweets, not scanned ones; a count of 0 returns nothing.
    for (; it != mTweets.rend() && tweets.size() < paging.count; ++it) {
        // sinceId is exclusive, and because ids descend, the first id at or below it ends the
        // walk.
        if (it->first <= paging.sinceId)
            break;
        if (accept(it->second))
            tweets.append(&it->second);
    }
    return tweets;
}

WorldError World::readableTweet(qint64 userId, qint64 tweetId) const
{
    const WorldTweet *target = tweet(tweetId);
    if (!target)
        return noSuchStatus();
    if (!canRead(userId, target->userId))
        return failure(403, 179, QStringLiteral("Sorry, you are not authorized to see this status."));
    return WorldError();
}

void World::index(const WorldTweet &tweet, int change)
{
    mStatusesCount[tweet.userId] += change;
    // Every user who favourited the tweet gains or loses one favourite along with it.
    for (qint64 userId : tweet.favoritedBy)
        mFavouritesCount[userId] += change;
    if (!tweet.retweetOf)
        return;
    // The retweeter set is kept per original, so retweetCount and hasRetweeted follow retweets as
    // they are added or erased.
    if (change > 0)
        mRetweeters[tweet.retweetOf].insert(tweet.userId);
    else
        mRetweeters[tweet.retweetOf].remove(tweet.userId);
}

void World::erase(qint64 tweetId)
{
    const auto it = mTweets.find(tweetId);
    if (it == mTweets.end())
        return;
    // The counts are undone while the tweet is still in the map, before it is removed.
    index(it->second, -1);
    mTweets.erase(it);
}

qint64 World::nextTweetId() const
{
    return mTweets.empty() ? 1 : mTweets.rbegin()->first + 1;
}
