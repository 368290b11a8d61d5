/*
 * Builds the signed request text for each service endpoint and, for actions, sends it. Each
 * endpoint type is constructed from its arguments, then signedRequest checks first for a missing
 * required argument and then whether the endpoint refuses itself, giving a Request with its text
 * and error code. Builders return only the text, plus the code through *error where asked. Action
 * functions hand the whole Request to send, which posts it through postRequest.
 */
#include "murmeloapi.h"

#include "apiendpoints.h"
#include "authurls.h"
#include "postrequest.h"
#include "core/errorcode.h"

namespace Api {

namespace {

// A signed request text, or why there is none.
struct Request
{
    QString text;
    int error;
};

// A missing argument is reported before a refused endpoint, so an empty id gives ERR_FAILED, not
// INVALID_PARAMETER.
Request signedRequest(Url &endpoint, bool argumentMissing)
{
    if (argumentMissing)
        return {QString(), ERR_FAILED};
    if (endpoint.isRefused())
        return {QString(), INVALID_PARAMETER};
    return {endpoint.toString(), SUCCESS};
}

// The request of an endpoint whose every argument is required.
template <typename Endpoint, typename... Args>
Request make(const Args &...required)
{
    Endpoint endpoint(required...);
    // The fold over || is false for an empty pack, so an endpoint without arguments never has one
    // missing; the endpoint is constructed even when an argument is empty.
    return signedRequest(endpoint, (required.isEmpty() || ...));
}

// The signed text of an endpoint whose every argument is required.
template <typename Endpoint, typename... Args>
QString build(const Args &...required)
{
    // The error code is dropped, so an unusable request shows only as an empty text.
    return make<Endpoint>(required...).text;
}

QString textOf(const Request &request, int *error)
{
    // error is optional and is written only when given.
    if (error)
        *error = request.error;
    return request.text;
}

// An empty text for a missing argument is postRequest's to refuse (-1).
int send(const Request &request, QString *answer)
{
    // Only a refused endpoint stops here. A missing argument goes on with an empty text, which
    // postRequest splits into one part instead of two and refuses with ERR_FAILED before opening a
    // connection.
    if (request.error == INVALID_PARAMETER)
        return INVALID_PARAMETER;
    return postRequest(request.text, answer);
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

QString homeTimelineUrl(const QString &sinceId, const QString &maxId, int *error)
{
    // Both ids are optional, so nothing counts as missing here.
    DownloadHomeTimelineUrl endpoint(sinceId, maxId);
    return textOf(signedRequest(endpoint, false), error);
}

QString userTimelineUrl(const QString &userId, int *error)
{
    return textOf(make<DownloadUserTimelineUrl>(userId), error);
}

QString searchTweetUrl(const QString &query, const QString &sinceId, const QString &maxId, int *error)
{
    SearchTweetUrl endpoint(query, sinceId, maxId);
    // Only the query is required; since and max ids may be null.
    return textOf(signedRequest(endpoint, query.isEmpty()), error);
}

QString userInfoUrl(const QString &userId, int *error)
{
    return textOf(make<DownloadUserInfoUrl>(userId), error);
}

QString followerUrl(const QString &userId, const QString &cursor, int *error)
{
    return textOf(make<DownloadFollowerUrl>(userId, cursor), error);
}

QString followingUrl(const QString &userId, const QString &cursor, int *error)
{
    return textOf(make<DownloadFollowingUrl>(userId, cursor), error);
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
    return send(make<PostMessageUrl>(screenName, text), answer);
}

int deleteTweet(const QString &tweetId, QString *answer)
{
    return send(make<DelTweetUrl>(tweetId), answer);
}

int postTweet(const QString &text, QString *answer)
{
    return send(make<PostTweetUrl>(text), answer);
}

int replyTweet(const QString &inReplyToId, const QString &text, QString *answer)
{
    return send(make<ReplyTweetUrl>(inReplyToId, text), answer);
}

int favoriteTweet(const QString &tweetId, QString *answer)
{
    return send(make<FavoriteTweetUrl>(tweetId), answer);
}

int unfavoriteTweet(const QString &tweetId, QString *answer)
{
    return send(make<UnfavoriteTweetUrl>(tweetId), answer);
}

int retweet(const QString &tweetId)
{
    return send(make<RetweetUrl>(tweetId), nullptr);
}

int follow(const QString &userId)
{
    return send(make<FollowUrl>(userId), nullptr);
}

int unfollow(const QString &userId)
{
    return send(make<UnfollowUrl>(userId), nullptr);
}

} // namespace Api
