#pragma once

#include <QDateTime>
#include <QString>

// What one request asks for. Its key() names the request in every hash and
// cache of the data layer. For mMaxId and mSinceId only a null string means
// "absent"; an empty one is sent as it is.
class PackageProperty
{
public:
    // "_Type:2; _ID:;since_id=42", "_Type:4; _SearchedStr:tv",
    // "_Type:9; _follower:1; _following:2", "_Type:8; _ID:7".
    QString key() const;

    int mType = 0;
    QString mId;
    QString mSearchedStr;
    QString mErrorStr;
    QDateTime mUpdateTime;
    QString mFollower;
    QString mFollowing;
    QString mMaxId;
    QString mSinceId;

private:
    QString pagingSuffix() const;
};
