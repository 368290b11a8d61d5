/*
 * Builds HTTP answers and turns them into bytes. The constructor and its html, text, redirect and
 * error helpers set the status, body and content type. toBytes writes the status line, the headers
 * in the order they were added, then Content-Length and Connection computed from the body and the
 * keepAlive flag.
 */
#include "httpresponse.h"

#include "jsonwriter.h"

namespace {
QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 200: return "OK";
    case 302: return "Found";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    case 502: return "Bad Gateway";
    case 503: return "Service Unavailable";
    // Any other status code gets the generic phrase "Status".
    default: return "Status";
    }
}
}

HttpResponse::HttpResponse(int status, const QByteArray &body, const QByteArray &contentType)
    : mStatus(status), mBody(body)
{
    // An empty content type adds no header, which is how redirect answers without one.
    if (!contentType.isEmpty())
        setHeader("Content-Type", contentType);
}

HttpResponse HttpResponse::html(int status, const QByteArray &page)
{
    return HttpResponse(status, page, "text/html; charset=utf-8");
}

HttpResponse HttpResponse::text(int status, const QByteArray &text)
{
    return HttpResponse(status, text, "text/plain; charset=utf-8");
}

HttpResponse HttpResponse::redirect(const QByteArray &location)
{
    HttpResponse response(302, QByteArray(), QByteArray());
    response.setHeader("Location", location);
    return response;
}

HttpResponse HttpResponse::error(int status, int code, const QString &message)
{
    JsonWriter json;
    json.beginObject().key("errors").beginArray().beginObject();
    json.key("code").value(code).key("message").value(message);
    json.endObject().endArray().endObject();
    // The body is written by JsonWriter and keeps the default JSON content type.
    return HttpResponse(status, json.text());
}

int HttpResponse::status() const
{
    return mStatus;
}

QByteArray HttpResponse::body() const
{
    return mBody;
}

void HttpResponse::setBody(const QByteArray &body)
{
    mBody = body;
}

void HttpResponse::setHeader(const QByteArray &name, const QByteArray &value)
{
    // Headers are appended, so duplicate names are all sent, in the order they were set.
    mHeaders.append({name, value});
}

QByteArray HttpResponse::toBytes(bool keepAlive) const
{
    QByteArray bytes = "HTTP/1.1 " + QByteArray::number(mStatus) + ' ' + reasonPhrase(mStatus) + "\r\n";
    for (const auto &header : mHeaders)
        bytes += header.first + ": " + header.second + "\r\n";
    // Content-Length always comes from the body, so callers do not set it as a header.
    bytes += "Content-Length: " + QByteArray::number(mBody.size()) + "\r\n";
    bytes += keepAlive ? "Connection: keep-alive\r\n\r\n" : "Connection: close\r\n\r\n";
    return bytes + mBody;
}
