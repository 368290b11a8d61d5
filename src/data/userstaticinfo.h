#pragma once

#include <QString>
#include <QVariantHash>

// The identity of a user, read from a user object of the service.
class UserStaticInfo
{
public:
    UserStaticInfo() = default;
    explicit UserStaticInfo(const QVariantHash &object);
    // The user object this was read from, as far as it was read.
    QVariantHash toObject() const;

    QString mId;
    QString mName;
    QString mScreenName;
    QString mPhotoUrl;
    QString mLocation;
    QString mUrl;
    bool mProtected = false;
};
