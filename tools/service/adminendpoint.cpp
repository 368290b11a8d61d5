/*
 * Serves the control routes under /_admin by matching the exact path and whether the method is
 * POST. Changes of state go to the FaultTable, SntpServer and RequestLog it is given, or to the
 * callbacks set at construction and through the setters. JSON bodies are read with QJsonDocument,
 * and a body that does not parse reads as an empty object, so every field takes its default. A
 * successful command answers {"ok":true}. Anything unmatched gets the API's 404 error.
 */
#include "adminendpoint.h"

#include "faulttable.h"
#include "requestlog.h"
#include "servicerequest.h"
#include "sntpserver.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {
// The plain success answer shared by every command that has no result of its own.
HttpResponse done()
{
    return HttpResponse(200, "{\"ok\":true}");
}
}

AdminEndpoint::AdminEndpoint(FaultTable *faults, RequestLog *log, SntpServer *sntp, std::function<void()> reset,
                             HomeTweetPoster postHomeTweet)
    : mFaults(faults), mLog(log), mSntp(sntp), mReset(std::move(reset)), mPostHomeTweet(std::move(postHomeTweet))
{
}

HttpResponse AdminEndpoint::handle(const ServiceRequest &request)
{
    const QString path = request.path();
    // Only a method of exactly "POST" counts as a post. GET and every other method fall into the
    // read-only routes.
    const bool post = request.http().method() == "POST";
    // A known path with the wrong method matches nothing here and ends in the 404 below.
    if (path == QLatin1String("/_admin/log") && !post)
        return HttpResponse(200, mLog->toJson());
    if (path == QLatin1String("/_admin/secrets") && !post)
        return secrets();
    if (path == QLatin1String("/_admin/fault") && post)
        return addFault(request.http().body());
    if (path == QLatin1String("/_admin/clear-faults") && post) {
        mFaults->clear();
        return done();
    }
    if (path == QLatin1String("/_admin/ntp") && post) {
        mSntp->setShortAnswer(QJsonDocument::fromJson(request.http().body()).object().value("short").toBool());
        return done();
    }
    // Before setClockOffset is called, this route also falls through to 404.
    if (path == QLatin1String("/_admin/clock") && post && mClockOffset) {
        // offset_s is read as a double and cut to whole seconds, so 90.7 moves the clock 90
        // seconds. A missing field moves it 0.
        mClockOffset(qint64(QJsonDocument::fromJson(request.http().body()).object().value("offset_s").toDouble()));
        return done();
    }
    if (path == QLatin1String("/_admin/home-tweet") && post)
        return addHomeTweet(request.http().body());
    if (path == QLatin1String("/_admin/unfollow") && post)
        return unfollow(request.http().body());
    if (path == QLatin1String("/_admin/reset") && post) {
        mReset();
        return done();
    }
    // Error code 34 with this message is the body for every unknown route.
    return HttpResponse::error(404, 34, QStringLiteral("Sorry, that page does not exist"));
}

HttpResponse AdminEndpoint::addFault(const QByteArray &body)
{
    const QJsonObject object = QJsonDocument::fromJson(body).object();
    ServiceFault fault;
    // An unknown or missing kind stops here with 400, and no rule is added.
    if (!ServiceFault::kindFromName(object.value("kind").toString(), &fault.kind))
        return HttpResponse::error(400, 0, QStringLiteral("unknown fault kind"));
    // A missing path gives an empty prefix, which every request path starts with.
    fault.pathPrefix = object.value("path").toString();
    fault.delayMs = object.value("delay_ms").toInt();
    // The status defaults to 500. delay_ms and times default to 0, and a times of 0 never counts
    // down, so that rule stays until it is cleared or replaced.
    fault.status = object.value("status").toInt(500);
    fault.body = object.value("body").toString().toUtf8();
    fault.location = object.value("location").toString().toUtf8();
    fault.times = object.value("times").toInt();
    mFaults->add(fault);
    return done();
}

HttpResponse AdminEndpoint::addHomeTweet(const QByteArray &body)
{
    const QJsonObject object = QJsonDocument::fromJson(body).object();
    const QString id = mPostHomeTweet(object.value("screen_name").toString(), object.value("text").toString());
    // An empty id from the poster means the status could not go to the demo home timeline, and the
    // answer is 400.
    if (id.isEmpty())
        return HttpResponse::error(400, 0, QStringLiteral("no such status can reach the demo home timeline"));
    return HttpResponse(200, QJsonDocument(QJsonObject{{"id_str", id}}).toJson(QJsonDocument::Compact));
}

HttpResponse AdminEndpoint::unfollow(const QByteArray &body)
{
    const QJsonObject object = QJsonDocument::fromJson(body).object();
    // An unset callback and an unknown user both answer 400.
    if (!mStopFollowing || !mStopFollowing(object.value("screen_name").toString(), object.value("target").toString()))
        return HttpResponse::error(400, 0, QStringLiteral("no such users"));
    return done();
}

HttpResponse AdminEndpoint::secrets() const
{
    // Joins the secrets seen in the log with those issued, when that callback is set. It then
    // drops duplicates and empty texts before the JSON array is written.
    QStringList all = mLog->secretsSeen();
    if (mSecretsIssued)
        all += mSecretsIssued();
    all.removeDuplicates();
    all.removeAll(QString());
    return HttpResponse(200, QJsonDocument(QJsonArray::fromStringList(all)).toJson(QJsonDocument::Compact));
}
