/*
 * Parses HTTP/1.x requests out of a growing byte buffer. take first finds the blank line that ends
 * the head, then parses the request line and headers with parseHead. It frames the body by
 * Content-Length and removes the consumed bytes, so a pipelined request stays for the next call.
 * Heads over 64 KiB and bodies over 8 MiB count as invalid.
 */
#include "httprequest.h"

#include <QList>

namespace {
const int MaxHeadSize = 64 * 1024;
const int MaxBodySize = 8 * 1024 * 1024;
}

HttpRequest::State HttpRequest::take(QByteArray *buffer, HttpRequest *request)
{
    const int headEnd = buffer->indexOf("\r\n\r\n");
    if (headEnd < 0)
        return buffer->size() > MaxHeadSize ? State::Invalid : State::Incomplete;

    HttpRequest parsed;
    if (!parsed.parseHead(buffer->left(headEnd)))
        return State::Invalid;

    bool ok = true;
    const QByteArray lengthText = parsed.header("content-length");
    // A missing Content-Length means no body. The value is trimmed, and text that is not a number
    // makes the request invalid.
    const int length = lengthText.isEmpty() ? 0 : lengthText.trimmed().toInt(&ok);
    if (!ok || length < 0 || length > MaxBodySize)
        return State::Invalid;
    const int bodyStart = headEnd + 4;
    // For example, with the head ending at offset 100 and a length of 10, the body starts at 104
    // and the request needs 114 bytes in the buffer.
    if (buffer->size() < bodyStart + length)
        return State::Incomplete;

    parsed.mBody = buffer->mid(bodyStart, length);
    buffer->remove(0, bodyStart + length);
    *request = parsed;
    return State::Complete;
}

bool HttpRequest::parseHead(const QByteArray &head)
{
    // Lines are split on '\n' and trimmed, so the '\r' of each CRLF is dropped.
    const QList<QByteArray> lines = head.split('\n');
    const QList<QByteArray> requestLine = lines.first().trimmed().split(' ');
    // The request line needs exactly three parts split by single spaces and a version starting
    // "HTTP/1.". An extra space adds a part and fails the request.
    if (requestLine.size() != 3 || !requestLine.at(2).startsWith("HTTP/1."))
        return false;
    mMethod = requestLine.at(0);
    mVersion = requestLine.at(2);
    const QByteArray &target = requestLine.at(1);
    const int mark = target.indexOf('?');
    mPath = mark < 0 ? target : target.left(mark);
    mQuery = mark < 0 ? QByteArray() : target.mid(mark + 1);
    if (!mPath.startsWith('/'))
        return false;

    for (int i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines.at(i).trimmed();
        const int colon = line.indexOf(':');
        // A header line with no colon, or with nothing before it, makes the whole head invalid.
        if (colon <= 0)
            return false;
        // Names are stored in lower case. A repeated header keeps its last value, since insert
        // replaces.
        mHeaders.insert(line.left(colon).trimmed().toLower(), line.mid(colon + 1).trimmed());
    }
    return true;
}

QByteArray HttpRequest::method() const
{
    return mMethod;
}

QByteArray HttpRequest::path() const
{
    return mPath;
}

QByteArray HttpRequest::query() const
{
    return mQuery;
}

QByteArray HttpRequest::body() const
{
    return mBody;
}

QByteArray HttpRequest::header(const QByteArray &name) const
{
    return mHeaders.value(name);
}

bool HttpRequest::wantsClose() const
{
    const QByteArray connection = header("connection").toLower();
    // The connection closes when the client asks for it, or when an HTTP/1.0 client does not ask
    // for keep-alive.
    return connection == "close" || (mVersion == "HTTP/1.0" && connection != "keep-alive");
}
