#pragma once

#include "worldrecords.h"

#include <QHash>
#include <QList>
#include <QStringList>
#include <QVector>
#include <functional>
#include <map>

// The service's state: users, statuses, the follow graph, direct messages,
// issued access tokens and the settings that come with a world file.
// Lives on the service's thread.
class World
{
public:
    // Settings.
    QString consumerKey() const;
    QString consumerSecret() const;
    void setConsumer(const QString &key, const QString &secret);
    int idPageSize() const;
    void setIdPageSize(int size);
    // Search queries the service refuses as invalid (compared ignoring case).
    QStringList rejectedQueries() const;
    void setRejectedQueries(const QStringList &queries);
    QString demoScreenName() const;
    void setDemoScreenName(const QString &screenName);

    // Building a world (file loading) and reading it whole (saving).
    void addUser(const WorldUser &user);
    void addTweet(const WorldTweet &tweet);
    void addMessage(const WorldMessage &message);
    void addToken(const WorldToken &token);
    void addFollow(qint64 followerId, qint64 followeeId);
    QList<WorldUser> users() const;
    QList<WorldTweet> tweets() const;
    QList<WorldMessage> messages() const;
    QList<WorldToken> tokens() const;

    // Reading.
    const WorldUser *user(qint64 id) const;
    const WorldUser *userByScreenName(const QString &screenName) const;
    const WorldTweet *tweet(qint64 id) const;
    const WorldToken *token(const QString &token) const;
    const WorldToken *tokenOfUser(qint64 userId) const;
    // Newest first.
    QVector<qint64> followers(qint64 userId) const;
    QVector<qint64> following(qint64 userId) const;
    bool follows(qint64 followerId, qint64 followeeId) const;
    int statusesCount(qint64 userId) const;
    int favouritesCount(qint64 userId) const;
    int retweetCount(qint64 tweetId) const;
    bool hasRetweeted(qint64 userId, qint64 tweetId) const;
    // Whether viewer may read the statuses of author.
    bool canRead(qint64 viewerId, qint64 authorId) const;

    QList<const WorldTweet *> homeTimeline(qint64 userId, const Paging &paging) const;
    QList<const WorldTweet *> userTimeline(qint64 userId, const Paging &paging) const;
    QList<const WorldTweet *> search(qint64 viewerId, const QString &query, const Paging &paging) const;
    bool isRejectedQuery(const QString &query) const;
    // Newest first.
    QList<const WorldMessage *> receivedMessages(qint64 userId) const;
    QList<const WorldMessage *> sentMessages(qint64 userId) const;

    // Actions of a signed-in user.
    WorldError post(qint64 userId, const QString &text, qint64 inReplyToStatusId, qint64 *newId);
    WorldError retweet(qint64 userId, qint64 tweetId, qint64 *newId);
    WorldError destroy(qint64 userId, qint64 tweetId);
    WorldError setFavorite(qint64 userId, qint64 tweetId, bool favorite);
    WorldError follow(qint64 userId, qint64 targetId);
    WorldError unfollow(qint64 userId, qint64 targetId);
    WorldError sendMessage(qint64 senderId, qint64 recipientId, const QString &text, qint64 *newId);

private:
    QList<const WorldTweet *> page(const Paging &paging,
                                   const std::function<bool(const WorldTweet &)> &accept) const;
    WorldError readableTweet(qint64 userId, qint64 tweetId) const;
    qint64 nextTweetId() const;
    // Keep the counters below in step with mTweets.
    void index(const WorldTweet &tweet, int change);
    void erase(qint64 tweetId);

    QString mConsumerKey;
    QString mConsumerSecret;
    int mIdPageSize = 5000;
    QStringList mRejectedQueries;
    QString mDemoScreenName;

    QVector<qint64> mUserOrder;
    QHash<qint64, WorldUser> mUsers;
    std::map<qint64, WorldTweet> mTweets;
    std::map<qint64, WorldMessage> mMessages;
    QHash<qint64, QVector<qint64>> mFollowing;
    QHash<qint64, QVector<qint64>> mFollowers;
    QList<WorldToken> mTokens;
    QHash<qint64, int> mStatusesCount;
    QHash<qint64, int> mFavouritesCount;
    QHash<qint64, QSet<qint64>> mRetweeters;
};
