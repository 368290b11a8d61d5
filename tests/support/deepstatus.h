#pragma once

#include <QByteArray>

// A status (compact JSON object) with a retweet chain nested 1 000 deep put
// in front of its own fields: far past what the client reads.
inline QByteArray withTooDeepRetweet(QByteArray status)
{
    const QByteArray link = R"({"id_str":"1","retweeted_status":)";
    status.insert(1, R"("retweeted_status":)" + link.repeated(1000) + "{}" + QByteArray(1000, '}') + ",");
    return status;
}
