#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

// One HTTP answer: status, headers and body.
class HttpResponse
{
public:
    explicit HttpResponse(int status = 200, const QByteArray &body = QByteArray(),
                          const QByteArray &contentType = "application/json; charset=utf-8");

    static HttpResponse html(int status, const QByteArray &page);
    static HttpResponse text(int status, const QByteArray &text);
    static HttpResponse redirect(const QByteArray &location);
    // The error body of the API: {"errors":[{"code":..,"message":".."}]}.
    static HttpResponse error(int status, int code, const QString &message);

    int status() const;
    QByteArray body() const;
    void setBody(const QByteArray &body);
    void setHeader(const QByteArray &name, const QByteArray &value);
    // The bytes on the wire; with keepAlive false the connection closes after it.
    QByteArray toBytes(bool keepAlive) const;

private:
    int mStatus;
    QByteArray mBody;
    QList<QPair<QByteArray, QByteArray>> mHeaders;
};
