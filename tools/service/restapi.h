/*
 * Declares RestApi, which routes REST paths through a table mapping a path name to an HTTP method
 * and a member-function pointer. Each handler receives a Call bundling the request, a per-request
 * RecordWriter, the viewer id and any id from the path, and returns an HttpResponse. RestApi keeps
 * a raw pointer to the World it reads and changes, so that World must outlive it.
 */
#pragma once

#include "httpresponse.h"

#include <QHash>
#include <QString>

class JsonWriter;
class RecordWriter;
class ServiceRequest;
class World;
struct Paging;
struct WorldError;
struct WorldUser;

// The REST endpoints under /1.1/, answering JSON for one signed-in viewer.
class RestApi
{
public:
    explicit RestApi(World *world);

    // path: the request path after "/1.1/"; pictureBase: where profile
    // pictures are served, ending in "/".
    HttpResponse handle(const ServiceRequest &request, const QString &path, qint64 viewerId,
                        const QString &pictureBase);

private:
    // Holds references only, and is valid just for the single handler invocation that handle
    // builds.
    struct Call
    {
        const ServiceRequest &request;
        const RecordWriter &writer;
        qint64 viewerId;
        // The number from a statuses/retweet/N.json or statuses/destroy/N.json path, and 0 for all
        // other paths.
        qint64 pathId;
    };
    using Handler = HttpResponse (RestApi::*)(const Call &);
    struct Route
    {
        // Compared exactly with the request method, such as GET or POST.
        QByteArray method;
        // Invoked as (this->*handler)(call) from handle.
        Handler handler;
    };

    HttpResponse homeTimeline(const Call &call);
    HttpResponse userTimeline(const Call &call);
    HttpResponse search(const Call &call);
    HttpResponse showUser(const Call &call);
    HttpResponse followerIds(const Call &call);
    HttpResponse friendIds(const Call &call);
    HttpResponse friendshipExists(const Call &call);
    HttpResponse update(const Call &call);
    HttpResponse retweet(const Call &call);
    HttpResponse destroy(const Call &call);
    HttpResponse createFavorite(const Call &call);
    HttpResponse destroyFavorite(const Call &call);
    HttpResponse follow(const Call &call);
    HttpResponse unfollow(const Call &call);
    HttpResponse receivedMessages(const Call &call);
    HttpResponse sentMessages(const Call &call);
    HttpResponse newMessage(const Call &call);

    const WorldUser *namedUser(const ServiceRequest &request, const QString &suffix = QString()) const;
    // The user named by the request, or the viewer when none is named.
    const WorldUser *subjectUser(const Call &call) const;
    // Shared by followerIds (true) and friendIds (false).
    HttpResponse idPage(const Call &call, bool followers);
    HttpResponse tweetAnswer(const Call &call, qint64 tweetId) const;
    HttpResponse favorite(const Call &call, bool favorite);
    HttpResponse friendship(const Call &call, bool follow);
    HttpResponse messages(const Call &call, bool received) const;
    static HttpResponse failure(const WorldError &error);
    // Reads count, since_id and max_id into a Paging, with count bounded by the given limits.
    static Paging paging(const ServiceRequest &request, int defaultCount, int maxCount);

    World *mWorld;
    // Keyed by the path after /1.1/, with ID standing in for a path id; filled once in the
    // constructor.
    QHash<QString, Route> mRoutes;
};
