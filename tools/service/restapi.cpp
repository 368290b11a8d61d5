/*
 * Serves the REST endpoints from an in-memory World. handle maps a request path to a route and
 * checks the HTTP method. It then calls a member handler with a Call holding the request, a
 * RecordWriter built for this viewer and any id taken from the path. Read handlers fetch
 * timelines, search results, users, id pages or messages and write them as JSON. Write handlers
 * call a World action and either turn its WorldError into an error answer or answer with the
 * record read back afterwards. Shared helpers pick the subject user, parse paging parameters and
 * build the fixed error answers.
 */
#include "restapi.h"

#include "jsonwriter.h"
#include "recordwriter.h"
#include "servicerequest.h"
#include "world.h"

#include <QRegularExpression>
#include <QUrl>

namespace {
// Cursors of the id lists are opaque 64-bit numbers: this base plus the
// offset of the page; the previous cursor is the negated one.
const qint64 CursorBase = 1600000000000000000LL;

// Every success answer goes out with status 200 and the writer's text as the body.
HttpResponse json(const JsonWriter &writer)
{
    return HttpResponse(200, writer.text());
}

HttpResponse pageNotFound()
{
    return HttpResponse::error(404, 34, QStringLiteral("Sorry, that page does not exist"));
}

HttpResponse userNotFound()
{
    return HttpResponse::error(404, 50, QStringLiteral("User not found."));
}

HttpResponse notAuthorized()
{
    return HttpResponse::error(401, 179, QStringLiteral("Sorry, you are not authorized to see this status."));
}

// A missing or non-numeric parameter reads as 0.
qint64 idParam(const ServiceRequest &request, const QString &name)
{
    return request.param(name).toLongLong();
}

// Writes the cursor twice, as a number and as its decimal string, under the two given keys.
void writeCursor(JsonWriter &json, const char *name, const char *textName, qint64 cursor)
{
    json.key(name).value(cursor).key(textName).value(QString::number(cursor));
}
}

RestApi::RestApi(World *world)
    : mWorld(world)
{
    // Keys are paths after /1.1/. The two paths that carry an id are stored with the literal ID in
    // place of the number, which handle substitutes before lookup.
    mRoutes = {
        {"statuses/home_timeline.json", {"GET", &RestApi::homeTimeline}},
        {"statuses/user_timeline.json", {"GET", &RestApi::userTimeline}},
        {"search/tweets.json", {"GET", &RestApi::search}},
        {"users/show.json", {"GET", &RestApi::showUser}},
        {"followers/ids.json", {"GET", &RestApi::followerIds}},
        {"friends/ids.json", {"GET", &RestApi::friendIds}},
        {"friendships/exists.json", {"GET", &RestApi::friendshipExists}},
        {"statuses/update.json", {"POST", &RestApi::update}},
        {"statuses/retweet/ID.json", {"POST", &RestApi::retweet}},
        {"statuses/destroy/ID.json", {"POST", &RestApi::destroy}},
        {"favorites/create.json", {"POST", &RestApi::createFavorite}},
        {"favorites/destroy.json", {"POST", &RestApi::destroyFavorite}},
        {"friendships/create.json", {"POST", &RestApi::follow}},
        {"friendships/destroy.json", {"POST", &RestApi::unfollow}},
        {"direct_messages.json", {"GET", &RestApi::receivedMessages}},
        {"direct_messages/sent.json", {"GET", &RestApi::sentMessages}},
        {"direct_messages/new.json", {"POST", &RestApi::newMessage}},
    };
}

HttpResponse RestApi::handle(const ServiceRequest &request, const QString &path, qint64 viewerId,
                             const QString &pictureBase)
{
    // Only retweet and destroy carry an id in the path. statuses/retweet/123.json becomes route
    // name statuses/retweet/ID.json with pathId 123. Any other path is looked up as it stands, and
    // pathId stays 0.
    static const QRegularExpression idPath(QStringLiteral("^(statuses/(?:retweet|destroy))/(\\d+)\\.json$"));
    QString routeName = path;
    qint64 pathId = 0;
    const QRegularExpressionMatch match = idPath.match(path);
    if (match.hasMatch()) {
        routeName = match.captured(1) + QStringLiteral("/ID.json");
        pathId = match.captured(2).toLongLong();
    }
    const auto route = mRoutes.constFind(routeName);
    // A known path used with the wrong method gets the same 404 as an unknown path.
    if (route == mRoutes.constEnd() || route->method != request.http().method())
        return pageNotFound();
    // The RecordWriter is built per request. Call holds references to it and to the request, so
    // both live only for this one handler call.
    const RecordWriter writer(*mWorld, viewerId, pictureBase);
    return (this->*route->handler)(Call{request, writer, viewerId, pathId});
}

HttpResponse RestApi::homeTimeline(const Call &call)
{
    JsonWriter writer;
    writer.beginArray();
    for (const WorldTweet *tweet : mWorld->homeTimeline(call.viewerId, paging(call.request, 20, 200)))
        call.writer.writeTweet(writer, *tweet);
    return json(writer.endArray());
}

HttpResponse RestApi::userTimeline(const Call &call)
{
    const WorldUser *user = subjectUser(call);
    if (!user)
        return userNotFound();
    // The user is looked up before the read check, so an unknown user gets 404 rather than 401.
    if (!mWorld->canRead(call.viewerId, user->id))
        return notAuthorized();
    JsonWriter writer;
    writer.beginArray();
    for (const WorldTweet *tweet : mWorld->userTimeline(user->id, paging(call.request, 20, 200)))
        call.writer.writeTweet(writer, *tweet);
    return json(writer.endArray());
}

HttpResponse RestApi::search(const Call &call)
{
    const QString query = call.request.param(QStringLiteral("q"));
    const Paging page = paging(call.request, 15, 100);
    // A rejected query skips the search but still answers 200, with an empty statuses array, an
    // error key and the usual metadata.
    const bool rejected = mWorld->isRejectedQuery(query);
    const QList<const WorldTweet *> tweets =
        rejected ? QList<const WorldTweet *>() : mWorld->search(call.viewerId, query, page);
    // The query is percent-encoded once and reused in query, refresh_url and next_results.
    const QString encodedQuery = QString::fromLatin1(QUrl::toPercentEncoding(query));

    JsonWriter writer;
    writer.beginObject().key("statuses").beginArray();
    for (const WorldTweet *tweet : tweets)
        call.writer.writeTweet(writer, *tweet);
    writer.endArray();
    if (rejected)
        writer.key("error").value("Invalid query");
    // max_id is the first tweet's id, or 0 when there are no tweets, and refresh_url asks for
    // tweets above it.
    const qint64 maxId = tweets.isEmpty() ? 0 : tweets.first()->id;
    writer.key("search_metadata").beginObject();
    writer.key("max_id").value(maxId).key("max_id_str").value(QString::number(maxId));
    writer.key("since_id").value(page.sinceId).key("since_id_str").value(QString::number(page.sinceId));
    writer.key("query").value(encodedQuery).key("count").value(page.count);
    writer.key("refresh_url").value(QStringLiteral("?since_id=%1&q=%2").arg(maxId).arg(encodedQuery));
    // next_results appears only when a full page came back and points one below the last id. With
    // count 15 and a last id of 100 it reads ?max_id=99&q=...&count=15.
    if (!tweets.isEmpty() && tweets.size() == page.count) {
        writer.key("next_results").value(QStringLiteral("?max_id=%1&q=%2&count=%3")
                                             .arg(tweets.last()->id - 1).arg(encodedQuery).arg(page.count));
    }
    writer.endObject().endObject();
    return json(writer);
}

HttpResponse RestApi::showUser(const Call &call)
{
    const WorldUser *user = namedUser(call.request);
    if (!user)
        return userNotFound();
    JsonWriter writer;
    call.writer.writeUser(writer, *user);
    return json(writer);
}

HttpResponse RestApi::followerIds(const Call &call)
{
    return idPage(call, true);
}

HttpResponse RestApi::friendIds(const Call &call)
{
    return idPage(call, false);
}

// Pages through the follower or friend ids of the subject user in pages of the world's idPageSize.
// Cursors are encoded as described at CursorBase, and a malformed cursor is answered with 400.
HttpResponse RestApi::idPage(const Call &call, bool followers)
{
    const WorldUser *user = subjectUser(call);
    if (!user)
        return userNotFound();
    if (!mWorld->canRead(call.viewerId, user->id))
        return notAuthorized();
    const QVector<qint64> ids = followers ? mWorld->followers(user->id) : mWorld->following(user->id);
    const int pageSize = mWorld->idPageSize();
    bool ok = true;
    const QString cursorText = call.request.param(QStringLiteral("cursor"));
    // No cursor means -1, the first page. Text that does not parse clears ok, and the request is
    // refused below.
    const qint64 cursor = cursorText.isEmpty() ? -1 : cursorText.toLongLong(&ok);
    qint64 start = 0;
    // Cursors decode to a start offset; with a page size of 5000, -1 gives 0 and CursorBase+5000
    // gives 5000. A previous cursor carries the start of the page it came from, so
    // -(CursorBase+5000) decodes to 5000-5000 = 0, one page back.
    if (cursor < -1)
        start = -cursor - CursorBase - pageSize;
    else if (cursor > 0)
        start = cursor - CursorBase;
    // Zero is refused, as are offsets below 0 or past the end. A start equal to the list size
    // passes and yields an empty page.
    if (!ok || cursor == 0 || start < 0 || start > ids.size())
        return HttpResponse::error(400, 44, QStringLiteral("cursor parameter is invalid"));

    const int end = int(qMin<qint64>(start + pageSize, ids.size()));
    JsonWriter writer;
    writer.beginObject().key("ids").beginArray();
    for (int i = int(start); i < end; ++i)
        writer.value(ids.at(i));
    writer.endArray();
    // Next is 0 on the last page and previous is 0 on the first. For 12000 ids in pages of 5000,
    // the next cursors point at 5000 and 10000, and after the third page ends at 12000 next is 0.
    writeCursor(writer, "next_cursor", "next_cursor_str", end < ids.size() ? CursorBase + end : 0);
    writeCursor(writer, "previous_cursor", "previous_cursor_str", start > 0 ? -(CursorBase + start) : 0);
    return json(writer.endObject());
}

HttpResponse RestApi::friendshipExists(const Call &call)
{
    const WorldUser *a = namedUser(call.request, QStringLiteral("_a"));
    const WorldUser *b = namedUser(call.request, QStringLiteral("_b"));
    if (!a || !b)
        return userNotFound();
    // The body is a bare JSON true or false. If either user is missing, the answer is 404.
    return HttpResponse(200, mWorld->follows(a->id, b->id) ? "true" : "false");
}

HttpResponse RestApi::update(const Call &call)
{
    qint64 newId = 0;
    // in_reply_to_status_id reads as 0 when absent.
    const WorldError error = mWorld->post(call.viewerId, call.request.param(QStringLiteral("status")),
                                          idParam(call.request, QStringLiteral("in_reply_to_status_id")), &newId);
    return error.isError() ? failure(error) : tweetAnswer(call, newId);
}

HttpResponse RestApi::retweet(const Call &call)
{
    qint64 newId = 0;
    const WorldError error = mWorld->retweet(call.viewerId, call.pathId, &newId);
    return error.isError() ? failure(error) : tweetAnswer(call, newId);
}

HttpResponse RestApi::destroy(const Call &call)
{
    // The answer is written before destroy runs, while the world still holds the tweet. If destroy
    // reports an error, that answer is discarded and the error is sent instead.
    const WorldTweet *tweet = mWorld->tweet(call.pathId);
    const HttpResponse answer = tweet ? tweetAnswer(call, tweet->id) : HttpResponse();
    const WorldError error = mWorld->destroy(call.viewerId, call.pathId);
    return error.isError() ? failure(error) : answer;
}

HttpResponse RestApi::createFavorite(const Call &call)
{
    return favorite(call, true);
}

HttpResponse RestApi::destroyFavorite(const Call &call)
{
    return favorite(call, false);
}

HttpResponse RestApi::favorite(const Call &call, bool favorite)
{
    const qint64 id = idParam(call.request, QStringLiteral("id"));
    const WorldError error = mWorld->setFavorite(call.viewerId, id, favorite);
    // The tweet is written after setFavorite, so it is read back after the change.
    return error.isError() ? failure(error) : tweetAnswer(call, id);
}

HttpResponse RestApi::follow(const Call &call)
{
    return friendship(call, true);
}

HttpResponse RestApi::unfollow(const Call &call)
{
    return friendship(call, false);
}

HttpResponse RestApi::friendship(const Call &call, bool follow)
{
    const WorldUser *target = namedUser(call.request);
    if (!target)
        return userNotFound();
    // On success the answer is the target user, written after the follow state has changed.
    const WorldError error = follow ? mWorld->follow(call.viewerId, target->id)
                                    : mWorld->unfollow(call.viewerId, target->id);
    if (error.isError())
        return failure(error);
    JsonWriter writer;
    call.writer.writeUser(writer, *target);
    return json(writer);
}

HttpResponse RestApi::receivedMessages(const Call &call)
{
    return messages(call, true);
}

HttpResponse RestApi::sentMessages(const Call &call)
{
    return messages(call, false);
}

// Paging for messages is done here by walking the world's list directly, rather than by passing a
// Paging to the world.
HttpResponse RestApi::messages(const Call &call, bool received) const
{
    const Paging page = paging(call.request, 20, 200);
    JsonWriter writer;
    writer.beginArray();
    int count = 0;
    const auto list = received ? mWorld->receivedMessages(call.viewerId) : mWorld->sentMessages(call.viewerId);
    for (const WorldMessage *message : list) {
        // break, not continue: the walk ends at the count or at the first message at or below
        // since_id. Messages above a non-zero max_id are skipped without counting toward the page.
        if (count == page.count || message->id <= page.sinceId)
            break;
        if (page.maxId && message->id > page.maxId)
            continue;
        call.writer.writeMessage(writer, *message);
        ++count;
    }
    return json(writer.endArray());
}

HttpResponse RestApi::newMessage(const Call &call)
{
    const WorldUser *recipient = namedUser(call.request);
    if (!recipient)
        return userNotFound();
    qint64 newId = 0;
    const WorldError error =
        mWorld->sendMessage(call.viewerId, recipient->id, call.request.param(QStringLiteral("text")), &newId);
    if (error.isError())
        return failure(error);
    JsonWriter writer;
    // The new message is found by id among the viewer's sent messages. If none matches, nothing is
    // written.
    for (const WorldMessage *message : mWorld->sentMessages(call.viewerId)) {
        if (message->id == newId)
            call.writer.writeMessage(writer, *message);
    }
    return json(writer);
}

// A non-empty user_id with the suffix wins; otherwise screen_name with the suffix is used.
// friendshipExists passes _a and _b, so it reads user_id_a, screen_name_b and so on. A user_id
// that does not parse looks up id 0.
const WorldUser *RestApi::namedUser(const ServiceRequest &request, const QString &suffix) const
{
    const QString id = request.param(QStringLiteral("user_id") + suffix);
    if (!id.isEmpty())
        return mWorld->user(id.toLongLong());
    return mWorld->userByScreenName(request.param(QStringLiteral("screen_name") + suffix));
}

const WorldUser *RestApi::subjectUser(const Call &call) const
{
    // Presence decides, not value. An empty user_id= still counts as named, and namedUser then
    // falls through to screen_name.
    const bool named = call.request.hasParam(QStringLiteral("user_id"))
        || call.request.hasParam(QStringLiteral("screen_name"));
    return named ? namedUser(call.request) : mWorld->user(call.viewerId);
}

HttpResponse RestApi::tweetAnswer(const Call &call, qint64 tweetId) const
{
    JsonWriter writer;
    call.writer.writeTweet(writer, *mWorld->tweet(tweetId));
    return json(writer);
}

HttpResponse RestApi::failure(const WorldError &error)
{
    // The World's error carries its own HTTP status, code and message.
    return HttpResponse::error(error.status, error.code, error.message);
}

Paging RestApi::paging(const ServiceRequest &request, int defaultCount, int maxCount)
{
    Paging page;
    const QString count = request.param(QStringLiteral("count"));
    // count is clamped to 1..maxCount, and an absent count gives the default. count=500 with a
    // maximum of 200 gives 200, and count=abc parses as 0 and becomes 1.
    page.count = count.isEmpty() ? defaultCount : qBound(1, count.toInt(), maxCount);
    // Negative ids become 0, which means no bound.
    page.sinceId = qMax<qint64>(0, idParam(request, QStringLiteral("since_id")));
    page.maxId = qMax<qint64>(0, idParam(request, QStringLiteral("max_id")));
    return page;
}
