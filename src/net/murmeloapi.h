#pragma once

#include <QString>

// One builder per endpoint: the complete signed request text, or an empty
// text when a required argument is empty (ERR_FAILED in *error, where given)
// or an id or cursor is not a decimal number (INVALID_PARAMETER); a cursor
// may also be "-1". Since and max ids may be null (left out), not empty.
namespace Api {

QString receivedMessageUrl();
QString sentMessageUrl();
QString homeTimelineUrl(const QString &sinceId, const QString &maxId, int *error = nullptr);
QString userTimelineUrl(const QString &userId, int *error = nullptr);
QString searchTweetUrl(const QString &query, const QString &sinceId, const QString &maxId, int *error = nullptr);
QString userInfoUrl(const QString &userId, int *error = nullptr);
QString followerUrl(const QString &userId, const QString &cursor, int *error = nullptr);
QString followingUrl(const QString &userId, const QString &cursor, int *error = nullptr);
QString checkFriendshipUrl(const QString &firstUser, const QString &secondUser);
QString postTweetUrl(const QString &status);
QString replyTweetUrl(const QString &inReplyToId, const QString &status);
QString retweetUrl(const QString &tweetId);
QString delTweetUrl(const QString &tweetId);
QString favoriteTweetUrl(const QString &tweetId);
QString unfavoriteTweetUrl(const QString &tweetId);
QString followUrl(const QString &userId);
QString unfollowUrl(const QString &userId);
QString postMessageUrl(const QString &screenName, const QString &text);

QString requestTokenUrl();
QString authorizeUrl(const QString &requestToken);
QString accessTokenUrl(const QString &requestToken, const QString &verifier);

// Actions, sent synchronously: 0 on success, else an ErrorCode or -1. An id
// that is not a decimal number gives INVALID_PARAMETER and nothing is sent.
// Where an answer is given it receives the service's JSON text of the item.
int sendMessage(const QString &screenName, const QString &text, QString *answer);
int deleteTweet(const QString &tweetId, QString *answer);
int postTweet(const QString &text, QString *answer);
int replyTweet(const QString &inReplyToId, const QString &text, QString *answer);
int favoriteTweet(const QString &tweetId, QString *answer);
int unfavoriteTweet(const QString &tweetId, QString *answer);
int retweet(const QString &tweetId);
int follow(const QString &userId);
int unfollow(const QString &userId);

} // namespace Api
