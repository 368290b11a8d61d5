#pragma once

#include "httprequest.h"
#include "signatureverifier.h"

#include <QString>
#include <QStringList>

// A request as the service's handlers see it: the HTTP request with its
// parameters decoded from the query, a form body and an OAuth
// Authorization header, and the verdict of the signature check.
class ServiceRequest
{
public:
    ServiceRequest(const HttpRequest &http, bool secure);

    const HttpRequest &http() const;
    QString path() const;
    QString param(const QString &name) const;
    bool hasParam(const QString &name) const;
    const QList<QPair<QString, QString>> &params() const;
    // The parameters as they may be logged.
    QList<QPair<QString, QString>> maskedParams() const;
    // The values maskedParams() hides, in clear.
    QStringList secretValues() const;
    // "scheme://host:port" as the client addressed it.
    QString origin() const;
    SignedRequest signedRequest() const;

    QString verdict() const;
    void setVerdict(const QString &verdict);

private:
    void addForm(const QByteArray &form);
    void addAuthorizationHeader(const QByteArray &header);

    HttpRequest mHttp;
    bool mSecure;
    QList<QPair<QString, QString>> mParams;
    QList<QByteArray> mSentEntries;
    QString mVerdict;
};
