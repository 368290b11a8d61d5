#pragma once

#include <QByteArray>
#include <QString>

// A misbehaviour the service shows for requests whose path starts with
// pathPrefix: for the next `times` such requests, or until cleared when
// times is 0.
struct ServiceFault
{
    enum class Kind {
        Delay,           // answer normally after delayMs (timer, never blocking)
        NoAnswer,        // keep the connection open and never answer
        Status,          // answer status with body
        EmptyBody,       // 200 with Content-Length 0
        TruncatedJson,   // the normal answer cut in the middle (framing intact)
        MalformedJson,   // 200 with text that is not JSON
        Redirect,        // 302 to location
        RedirectLoop,    // 302 to the request's own address
        DropConnection,  // close the connection without an answer
        EndlessIds       // an id page of one id whose next cursor always names a further page
    };

    QString pathPrefix;
    Kind kind = Kind::Status;
    int delayMs = 0;
    int status = 500;
    QByteArray body;
    QByteArray location;
    int times = 0;

    // Names used by the admin endpoint: "delay", "no-answer", "status",
    // "empty", "truncated", "malformed", "redirect", "redirect-loop", "drop".
    static bool kindFromName(const QString &name, Kind *kind);
    static QString kindName(Kind kind);
};
