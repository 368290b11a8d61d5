/*
 * Reads a user's counts from a parsed answer and stamps them with the time they were read;
 * readCount turns anything that is not a whole number from 0 to the int maximum into UnknownCount.
 */
#include "userdynamicinfo.h"

#include <cmath>
#include <limits>

UserDynamicInfo::UserDynamicInfo(const QVariantHash &object)
    : mUpdateTime(QDateTime::currentDateTime())
    , mFriendsCount(readCount(object.value(QStringLiteral("friends_count"))))
    , mFollowersCount(readCount(object.value(QStringLiteral("followers_count"))))
    , mListedCount(readCount(object.value(QStringLiteral("listed_count"))))
    , mStatusesCount(readCount(object.value(QStringLiteral("statuses_count"))))
    , mFavouritesCount(readCount(object.value(QStringLiteral("favourites_count"))))
{
}

// A string counts only when it is a whole number throughout ("12abc" does not).
int UserDynamicInfo::readCount(const QVariant &value)
{
    bool ok = false;
    double number = 0;
    // Only strings and numeric types are read; a bool, a missing value or any other type falls to
    // default, so ok stays false.
    switch (value.userType()) {
    case QMetaType::QString:
        number = value.toString().toInt(&ok);
        break;
    case QMetaType::Double:
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        number = value.toDouble(&ok);
        break;
    default:
        break;
    }
    // For example, 3.5 fails the floor test, -2 fails the sign test and 3e9 exceeds the int
    // maximum, so each gives UnknownCount.
    if (!ok || !std::isfinite(number) || number < 0 || number != std::floor(number)
        || number > std::numeric_limits<int>::max())
        return UnknownCount;
    return int(number);
}
