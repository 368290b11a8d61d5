#include "serviceerror.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

int ServiceError::code(const QByteArray &body)
{
    // An answer over the bound is not parsed and counts as holding no code.
    if (body.size() > MaxBodyBytes)
        return 0;
    const QJsonArray errors = QJsonDocument::fromJson(body).object().value(QStringLiteral("errors")).toArray();
    if (errors.isEmpty())
        return 0;
    // Text that is not JSON, or that lacks "errors" or "code", ends as 0 through the empty
    // defaults.
    return errors.first().toObject().value(QStringLiteral("code")).toInt();
}

bool ServiceError::isTimestampRefused(const QByteArray &body)
{
    return code(body) == TimestampOutOfBounds;
}
