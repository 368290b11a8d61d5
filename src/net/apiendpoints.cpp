/*
 * Builds the path and query parameters of each REST endpoint. A constructor turns a path pattern
 * into the base path, with APIUrl::format in its last placeholder and, for retweet and delete, the
 * tweet id before it. It then checks any id or cursor it was given. The endpoint's appendParams
 * override later adds the parameters from the stored arguments. The home timeline and search share
 * addPagingParams, and request counts come from SystemConfig.
 */
#include "apiendpoints.h"

#include "core/systemconfig.h"

namespace {

// The pattern's single placeholder %1 takes APIUrl::format.
QString path(const char *pattern)
{
    return QString::fromLatin1(pattern).arg(APIUrl::format);
}

// Fills %1 with id and %2 with APIUrl::format in one pass of the multi-argument arg, so any text
// in id is never read again as a placeholder.
QString idPath(const char *pattern, const QString &id)
{
    return QString::fromLatin1(pattern).arg(id, APIUrl::format);
}

// large picks the count SystemConfig gives for larger pages; only the user timeline passes true.
QString count(bool large)
{
    return QString::number(SystemConfig::getRequestCount(large));
}


} // namespace

// A null sinceId or maxId is left out, but an empty non-null one is still sent. Without maxId the
// usual count is asked for. With it, count grows by one: if getRequestCount(false) gives 20, a
// max_id page asks for 21 so that 20 are new.
void GetAPIUrl::addPagingParams(const QString &sinceId, const QString &maxId)
{
    if (!sinceId.isNull())
        addParam(QStringLiteral("since_id"), sinceId);
    if (maxId.isNull()) {
        addParam(QStringLiteral("count"), count(false));
        return;
    }
    addParam(QStringLiteral("max_id"), maxId);
    // A page below max_id starts at max_id itself, which the caller already has.
    addParam(QStringLiteral("count"), QString::number(SystemConfig::getRequestCount(false) + 1));
}

ReceivedMessageUrl::ReceivedMessageUrl()
    : GetAPIUrl(path("direct_messages.%1"))
{
}

SentMessageUrl::SentMessageUrl()
    : GetAPIUrl(path("direct_messages/sent.%1"))
{
}

DownloadHomeTimelineUrl::DownloadHomeTimelineUrl(const QString &sinceId, const QString &maxId)
    : GetAPIUrl(path("statuses/home_timeline.%1"))
    , mSinceId(sinceId)
    , mMaxId(maxId)
{
    // Both ids are checked as OptionalId, since addPagingParams leaves a null one out; a non-null
    // id that fails the check refuses the request.
    checkId("since_id", sinceId, IdKind::OptionalId);
    checkId("max_id", maxId, IdKind::OptionalId);
}

void DownloadHomeTimelineUrl::appendParams()
{
    if (mIncludeEntities)
        addParam(QStringLiteral("include_entities"), QStringLiteral("true"));
    addPagingParams(mSinceId, mMaxId);
}

// The user timeline does not page: it sends no since_id or max_id and always asks for the large
// count.
DownloadUserTimelineUrl::DownloadUserTimelineUrl(const QString &userId)
    : GetAPIUrl(path("statuses/user_timeline.%1"))
    , mUserId(userId)
{
    checkId("user_id", userId);
}

void DownloadUserTimelineUrl::appendParams()
{
    addParam(QStringLiteral("user_id"), mUserId);
    if (mIncludeEntities)
        addParam(QStringLiteral("include_entities"), QStringLiteral("true"));
    if (mIncludeRts)
        addParam(QStringLiteral("include_rts"), QStringLiteral("true"));
    // Called with true, unlike the paged requests, which use the usual count.
    addParam(QStringLiteral("count"), count(true));
}

SearchTweetUrl::SearchTweetUrl(const QString &query, const QString &sinceId, const QString &maxId)
    : GetAPIUrl(path("search/tweets.%1"))
    , mQuery(query)
    , mSinceId(sinceId)
    , mMaxId(maxId)
{
    checkId("since_id", sinceId, IdKind::OptionalId);
    checkId("max_id", maxId, IdKind::OptionalId);
}

void SearchTweetUrl::appendParams()
{
    // The free-text query goes through addEncodedParam, whereas ids are sent as they are because
    // checkId admits only decimal numbers.
    addEncodedParam(QStringLiteral("q"), mQuery);
    addPagingParams(mSinceId, mMaxId);
}

DownloadUserInfoUrl::DownloadUserInfoUrl(const QString &userId)
    : GetAPIUrl(path("users/show.%1"))
    , mUserId(userId)
{
    checkId("user_id", userId);
}

void DownloadUserInfoUrl::appendParams()
{
    addParam(QStringLiteral("user_id"), mUserId);
    if (mIncludeEntities)
        addParam(QStringLiteral("include_entities"), QStringLiteral("true"));
}

// path arrives already formatted by the subclass; the cursor is checked under its own kind,
// IdKind::Cursor, rather than as a plain id.
CursorIdsUrl::CursorIdsUrl(const QString &path, const QString &userId, const QString &cursor)
    : GetAPIUrl(path)
    , mUserId(userId)
    , mCursor(cursor)
{
    checkId("user_id", userId);
    checkId("cursor", cursor, IdKind::Cursor);
}

void CursorIdsUrl::appendParams()
{
    addParam(QStringLiteral("user_id"), mUserId);
    addParam(QStringLiteral("cursor"), mCursor);
}

DownloadFollowerUrl::DownloadFollowerUrl(const QString &userId, const QString &cursor)
    : CursorIdsUrl(path("followers/ids.%1"), userId, cursor)
{
}

DownloadFollowingUrl::DownloadFollowingUrl(const QString &userId, const QString &cursor)
    : CursorIdsUrl(path("friends/ids.%1"), userId, cursor)
{
}

CheckFriendshipUrl::CheckFriendshipUrl(const QString &firstUser, const QString &secondUser)
    : GetAPIUrl(path("friendships/exists.%1"))
    , mFirstUser(firstUser)
    , mSecondUser(secondUser)
{
}

// Screen names are not checked as ids; both go through addEncodedParam.
void CheckFriendshipUrl::appendParams()
{
    addEncodedParam(QStringLiteral("screen_name_a"), mSecondUser);
    addEncodedParam(QStringLiteral("screen_name_b"), mFirstUser);
}

PostTweetUrl::PostTweetUrl(const QString &status)
    : PostAPIUrl(path("statuses/update.%1"))
    , mStatus(status)
{
}

void PostTweetUrl::appendParams()
{
    // The status text is free text, so it is added encoded.
    addEncodedParam(QStringLiteral("status"), mStatus);
    if (mIncludeEntities)
        addParam(QStringLiteral("include_entities"), QStringLiteral("true"));
}

// Only the reply id is checked; the status is passed to PostTweetUrl unchecked.
ReplyTweetUrl::ReplyTweetUrl(const QString &inReplyToId, const QString &status)
    : PostTweetUrl(status)
    , mInReplyToId(inReplyToId)
{
    checkId("in_reply_to_status_id", inReplyToId);
}

void ReplyTweetUrl::appendParams()
{
    // The reply id comes first, then the status and include_entities that the base override adds.
    addParam(QStringLiteral("in_reply_to_status_id"), mInReplyToId);
    PostTweetUrl::appendParams();
}

// The tweet id is part of the path, so RetweetUrl and DelTweetUrl add no parameters of their own;
// checkId still runs once the path is built.
RetweetUrl::RetweetUrl(const QString &tweetId)
    : PostAPIUrl(idPath("statuses/retweet/%1.%2", tweetId))
{
    checkId("id", tweetId);
}

DelTweetUrl::DelTweetUrl(const QString &tweetId)
    : PostAPIUrl(idPath("statuses/destroy/%1.%2", tweetId))
{
    checkId("id", tweetId);
}

// Shared by favorite and unfavorite, which differ only in the path they pass.
TweetIdUrl::TweetIdUrl(const QString &path, const QString &tweetId)
    : PostAPIUrl(path)
    , mTweetId(tweetId)
{
    checkId("id", tweetId);
}

void TweetIdUrl::appendParams()
{
    addParam(QStringLiteral("id"), mTweetId);
}

FavoriteTweetUrl::FavoriteTweetUrl(const QString &tweetId)
    : TweetIdUrl(path("favorites/create.%1"), tweetId)
{
}

UnfavoriteTweetUrl::UnfavoriteTweetUrl(const QString &tweetId)
    : TweetIdUrl(path("favorites/destroy.%1"), tweetId)
{
}

FollowUrl::FollowUrl(const QString &userId)
    : PostAPIUrl(path("friendships/create.%1"))
    , mUserId(userId)
{
    checkId("user_id", userId);
}

// mFollow starts true and no member changes it, so follow=true is always sent.
void FollowUrl::appendParams()
{
    addParam(QStringLiteral("user_id"), mUserId);
    if (mFollow)
        addParam(QStringLiteral("follow"), QStringLiteral("true"));
}

UnfollowUrl::UnfollowUrl(const QString &userId)
    : PostAPIUrl(path("friendships/destroy.%1"))
    , mUserId(userId)
{
    checkId("user_id", userId);
}

void UnfollowUrl::appendParams()
{
    addParam(QStringLiteral("user_id"), mUserId);
    if (mIncludeEntities)
        addParam(QStringLiteral("include_entities"), QStringLiteral("true"));
}

PostMessageUrl::PostMessageUrl(const QString &screenName, const QString &text)
    : PostAPIUrl(path("direct_messages/new.%1"))
    , mScreenName(screenName)
    , mText(text)
{
}

// Neither the screen name nor the text is checked; both go through addEncodedParam.
void PostMessageUrl::appendParams()
{
    addEncodedParam(QStringLiteral("screen_name"), mScreenName);
    addEncodedParam(QStringLiteral("text"), mText);
}
