#include "murmeloapi.h"

#include "apiendpoints.h"
#include "authurls.h"
#include "postrequest.h"

namespace Api {

namespace {

// The signed text of an endpoint whose every argument is required.
template <typename Endpoint, typename... Args>
QString build(const Args &...required)
{
    if ((required.isEmpty() || ...))
        return QString();
    Endpoint endpoint(required...);
    return endpoint.toString();
}

} // namespace

QString receivedMessageUrl()
{
    return build<ReceivedMessageUrl>();
}

QString sentMessageUrl()
{
    return build<SentMessageUrl>();
}

QString homeTimelineUrl(const QString &sinceId, const QString &maxId)
{
    DownloadHomeTimelineUrl endpoint(sinceId, maxId);
    return endpoint.toString();
}

QString userTimelineUrl(const QString &userId)
{
    return build<DownloadUserTimelineUrl>(userId);
}

QString searchTweetUrl(const QString &query, const QString &sinceId, const QString &maxId)
{
    if (query.isEmpty())
        return QString();
    SearchTweetUrl endpoint(query, sinceId, maxId);
    return endpoint.toString();
}

QString userInfoUrl(const QString &userId)
{
    return build<DownloadUserInfoUrl>(userId);
}

QString followerUrl(const QString &userId, const QString &cursor)
{
    return build<DownloadFollowerUrl>(userId, cursor);
}

QString followingUrl(const QString &userId, const QString &cursor)
{
    return build<DownloadFollowingUrl>(userId, cursor);
}

QString checkFriendshipUrl(const QString &firstUser, const QString &secondUser)
{
    return build<CheckFriendshipUrl>(firstUser, secondUser);
}

QString postTweetUrl(const QString &status)
{
    return build<PostTweetUrl>(status);
}

QString replyTweetUrl(const QString &inReplyToId, const QString &status)
{
    return build<ReplyTweetUrl>(inReplyToId, status);
}

QString retweetUrl(const QString &tweetId)
{
    return build<RetweetUrl>(tweetId);
}

QString delTweetUrl(const QString &tweetId)
{
    return build<DelTweetUrl>(tweetId);
}

QString favoriteTweetUrl(const QString &tweetId)
{
    return build<FavoriteTweetUrl>(tweetId);
}

QString unfavoriteTweetUrl(const QString &tweetId)
{
    return build<UnfavoriteTweetUrl>(tweetId);
}

QString followUrl(const QString &userId)
{
    return build<FollowUrl>(userId);
}

QString unfollowUrl(const QString &userId)
{
    return build<UnfollowUrl>(userId);
}

QString postMessageUrl(const QString &screenName, const QString &text)
{
    return build<PostMessageUrl>(screenName, text);
}

QString requestTokenUrl()
{
    return build<AuthRequestTokenUrl>();
}

QString authorizeUrl(const QString &requestToken)
{
    return build<AuthorizeUrl>(requestToken);
}

QString accessTokenUrl(const QString &requestToken, const QString &verifier)
{
    return build<AuthGetAccessTokenUrl>(requestToken, verifier);
}

int sendMessage(const QString &screenName, const QString &text, QString *answer)
{
    return postRequest(postMessageUrl(screenName, text), answer);
}

int deleteTweet(const QString &tweetId, QString *answer)
{
    return postRequest(delTweetUrl(tweetId), answer);
}

int postTweet(const QString &text, QString *answer)
{
    return postRequest(postTweetUrl(text), answer);
}

int replyTweet(const QString &inReplyToId, const QString &text, QString *answer)
{
    return postRequest(replyTweetUrl(inReplyToId, text), answer);
}

int favoriteTweet(const QString &tweetId, QString *answer)
{
    return postRequest(favoriteTweetUrl(tweetId), answer);
}

int unfavoriteTweet(const QString &tweetId, QString *answer)
{
    return postRequest(unfavoriteTweetUrl(tweetId), answer);
}

int retweet(const QString &tweetId)
{
    return postRequest(retweetUrl(tweetId), nullptr);
}

int follow(const QString &userId)
{
    return postRequest(followUrl(userId), nullptr);
}

int unfollow(const QString &userId)
{
    return postRequest(unfollowUrl(userId), nullptr);
}

} // namespace Api
