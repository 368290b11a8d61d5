/*
 * Converts between a user object held as a QVariantHash and the seven UserStaticInfo fields, using
 * the same keys in both directions. A key missing from the hash leaves an empty string or false.
 * toObject writes those values back rather than leaving the key out.
 */
#include "userstaticinfo.h"

UserStaticInfo::UserStaticInfo(const QVariantHash &object)
    : mId(object.value(QStringLiteral("id_str")).toString())
    , mName(object.value(QStringLiteral("name")).toString())
    , mScreenName(object.value(QStringLiteral("screen_name")).toString())
    , mPhotoUrl(object.value(QStringLiteral("profile_image_url")).toString())
    , mLocation(object.value(QStringLiteral("location")).toString())
    , mUrl(object.value(QStringLiteral("url")).toString())
    , mProtected(object.value(QStringLiteral("protected")).toBool())
{
}

QVariantHash UserStaticInfo::toObject() const
{
    return {{QStringLiteral("id_str"), mId},
            {QStringLiteral("name"), mName},
            {QStringLiteral("screen_name"), mScreenName},
            {QStringLiteral("profile_image_url"), mPhotoUrl},
            {QStringLiteral("location"), mLocation},
            {QStringLiteral("url"), mUrl},
            {QStringLiteral("protected"), mProtected}};
}
