#pragma once

#include <QByteArray>
#include <QHash>

// One HTTP/1.1 request as read from a socket; bodies are framed by
// Content-Length only.
class HttpRequest
{
public:
    enum class State { Incomplete, Complete, Invalid };

    // Moves the first complete request out of buffer into request.
    static State take(QByteArray *buffer, HttpRequest *request);

    QByteArray method() const;
    QByteArray path() const;
    QByteArray query() const;
    QByteArray body() const;
    // Header names are matched in lower case.
    QByteArray header(const QByteArray &name) const;
    bool wantsClose() const;

private:
    bool parseHead(const QByteArray &head);

    QByteArray mMethod;
    QByteArray mPath;
    QByteArray mQuery;
    QByteArray mVersion;
    QByteArray mBody;
    QHash<QByteArray, QByteArray> mHeaders;
};
