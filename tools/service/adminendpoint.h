#pragma once

#include "httpresponse.h"

#include <QStringList>

#include <functional>

class FaultTable;
class RequestLog;
class ServiceRequest;
class SntpServer;

// The service's control panel on the web host, for tests in other processes:
//   POST /_admin/fault   {"path": "/1.1/", "kind": "delay", "delay_ms": 500,
//                         "status": 503, "body": "..", "location": "..", "times": 1}
//   POST /_admin/clear-faults
//   POST /_admin/ntp     {"short": true}
//   POST /_admin/clock   {"offset_s": 3600} the service's clock (signature
//                        check and time server) that many seconds ahead
//   POST /_admin/reset   faults, log and the world back to their start
//   POST /_admin/home-tweet {"screen_name": "wei", "text": ".."}
//                        a status of a user the demo user follows, now:
//                        it tops the demo user's home timeline
//   POST /_admin/unfollow {"screen_name": "sasha", "target": "demo"}
//                        the first user stops following the second
//   GET  /_admin/log     the request log as JSON
//   GET  /_admin/secrets every secret in clear (consumer secret, tokens and
//                        token secrets issued, signatures, verifiers and
//                        passwords received) as a JSON array of texts
class AdminEndpoint
{
public:
    // Posts text as screenName to the demo user's home timeline: the new
    // status id, or an empty text when that cannot be.
    using HomeTweetPoster = std::function<QString(const QString &screenName, const QString &text)>;

    AdminEndpoint(FaultTable *faults, RequestLog *log, SntpServer *sntp, std::function<void()> reset,
                  HomeTweetPoster postHomeTweet);

    // follower stops following followee (screen names): false for an unknown user.
    using StopFollowing = std::function<bool(const QString &follower, const QString &followee)>;
    void setStopFollowing(StopFollowing stopFollowing) { mStopFollowing = std::move(stopFollowing); }

    // The secrets the service gave out (consumer secret, tokens, token secrets).
    using SecretsIssued = std::function<QStringList()>;
    void setSecretsIssued(SecretsIssued secretsIssued) { mSecretsIssued = std::move(secretsIssued); }

    // Moves the service's clock that many seconds ahead.
    using ClockOffset = std::function<void(qint64 seconds)>;
    void setClockOffset(ClockOffset clockOffset) { mClockOffset = std::move(clockOffset); }

    HttpResponse handle(const ServiceRequest &request);

private:
    HttpResponse addFault(const QByteArray &body);
    HttpResponse addHomeTweet(const QByteArray &body);
    HttpResponse unfollow(const QByteArray &body);
    HttpResponse secrets() const;

    FaultTable *mFaults;
    RequestLog *mLog;
    SntpServer *mSntp;
    std::function<void()> mReset;
    HomeTweetPoster mPostHomeTweet;
    StopFollowing mStopFollowing;
    SecretsIssued mSecretsIssued;
    ClockOffset mClockOffset;
};
