/*
 * Declares the endpoint classes, each a GetAPIUrl or PostAPIUrl subclass. The constructor fixes
 * the path and stores its arguments, and the appendParams override turns them into parameters.
 * CursorIdsUrl and TweetIdUrl hold the parameters that two endpoints each share, so their
 * subclasses only choose a path. The include and follow flags start true and no member declared
 * here changes them, so their parameters are always sent.
 */
#pragma once

#include "url.h"

// The service's REST endpoints. Each holds its builder's arguments and adds
// its own parameters in the order the service documents them. Ids and cursors
// are checked when the endpoint is made; one that is not a decimal number
// refuses the request (isRefused(), and toString() gives a null text).

class ReceivedMessageUrl : public GetAPIUrl
{
public:
    // No appendParams override, so this endpoint adds no parameters of its own.
    ReceivedMessageUrl();
};

class SentMessageUrl : public GetAPIUrl
{
public:
    SentMessageUrl();
};

class DownloadHomeTimelineUrl : public GetAPIUrl
{
public:
    // sinceId and maxId may be null; a null one is left out of the query.
    DownloadHomeTimelineUrl(const QString &sinceId, const QString &maxId);
    void appendParams() override;

private:
    QString mSinceId;
    QString mMaxId;
    bool mIncludeEntities = true;
};

class DownloadUserTimelineUrl : public GetAPIUrl
{
public:
    // userId must pass the id check, or the request is refused.
    explicit DownloadUserTimelineUrl(const QString &userId);
    void appendParams() override;

private:
    QString mUserId;
    bool mIncludeEntities = true;
    bool mIncludeRts = true;
};

class SearchTweetUrl : public GetAPIUrl
{
public:
    // The query is sent encoded; only the two ids are checked.
    SearchTweetUrl(const QString &query, const QString &sinceId, const QString &maxId);
    void appendParams() override;

private:
    QString mQuery;
    QString mSinceId;
    QString mMaxId;
};

class DownloadUserInfoUrl : public GetAPIUrl
{
public:
    explicit DownloadUserInfoUrl(const QString &userId);
    void appendParams() override;

private:
    QString mUserId;
    bool mIncludeEntities = true;
};

// followers/ids and friends/ids share their parameters.
class CursorIdsUrl : public GetAPIUrl
{
public:
    // path must already be formatted; both userId and cursor are checked.
    CursorIdsUrl(const QString &path, const QString &userId, const QString &cursor);
    void appendParams() override;

private:
    QString mUserId;
    QString mCursor;
};

class DownloadFollowerUrl : public CursorIdsUrl
{
public:
    DownloadFollowerUrl(const QString &userId, const QString &cursor);
};

class DownloadFollowingUrl : public CursorIdsUrl
{
public:
    DownloadFollowingUrl(const QString &userId, const QString &cursor);
};

class CheckFriendshipUrl : public GetAPIUrl
{
public:
    // Takes screen names, not ids, so neither is checked.
    CheckFriendshipUrl(const QString &firstUser, const QString &secondUser);
    void appendParams() override;

private:
    QString mFirstUser;
    QString mSecondUser;
};

class PostTweetUrl : public PostAPIUrl
{
public:
    explicit PostTweetUrl(const QString &status);
    void appendParams() override;

private:
    QString mStatus;
    bool mIncludeEntities = true;
};

class ReplyTweetUrl : public PostTweetUrl
{
public:
    // inReplyToId must pass the id check; the status does not.
    ReplyTweetUrl(const QString &inReplyToId, const QString &status);
    void appendParams() override;

private:
    QString mInReplyToId;
};

class RetweetUrl : public PostAPIUrl
{
public:
    // tweetId is placed in the path itself, so this class keeps no copy of it.
    explicit RetweetUrl(const QString &tweetId);
};

class DelTweetUrl : public PostAPIUrl
{
public:
    explicit DelTweetUrl(const QString &tweetId);
};

// favorites/create and favorites/destroy share their parameter.
class TweetIdUrl : public PostAPIUrl
{
public:
    // path is the already formatted path chosen by the subclass.
    TweetIdUrl(const QString &path, const QString &tweetId);
    void appendParams() override;

private:
    QString mTweetId;
};

class FavoriteTweetUrl : public TweetIdUrl
{
public:
    explicit FavoriteTweetUrl(const QString &tweetId);
};

class UnfavoriteTweetUrl : public TweetIdUrl
{
public:
    explicit UnfavoriteTweetUrl(const QString &tweetId);
};

class FollowUrl : public PostAPIUrl
{
public:
    explicit FollowUrl(const QString &userId);
    void appendParams() override;

private:
    QString mUserId;
    bool mFollow = true;
};

class UnfollowUrl : public PostAPIUrl
{
public:
    explicit UnfollowUrl(const QString &userId);
    void appendParams() override;

private:
    QString mUserId;
    bool mIncludeEntities = true;
};

class PostMessageUrl : public PostAPIUrl
{
public:
    // Neither argument is checked; both are sent encoded.
    PostMessageUrl(const QString &screenName, const QString &text);
    void appendParams() override;

private:
    QString mScreenName;
    QString mText;
};
