#pragma once

#include <QByteArray>

// The service's error answer, {"errors":[{"code":135,"message":"..."}]}:
// its code tells a refused time stamp apart from a refused token.
class ServiceError
{
public:
    // The request's time stamp is too far from the service's clock.
    static constexpr int TimestampOutOfBounds = 135;
    // At most this much of an error answer is looked at.
    static constexpr int MaxBodyBytes = 4096;

    // The first error's code in body, or 0 when it holds none.
    static int code(const QByteArray &body);
    static bool isTimestampRefused(const QByteArray &body);
};
