/*
 * Builds the key naming a request from its type plus the fields that separate requests of that
 * type; only home timeline and search keys carry paging.
 */
#include "packageproperty.h"

#include "packagetype.h"

QString PackageProperty::key() const
{
    const QString type = QStringLiteral("_Type:") + QString::number(mType);
    switch (mType) {
    case HOME_TIMELINE:
        return type + QStringLiteral("; _ID:") + mId + pagingSuffix();
    case SEARCHED_TWEETS:
        return type + QStringLiteral("; _SearchedStr:") + mSearchedStr + pagingSuffix();
    case FRIENDSHIP:
        return type + QStringLiteral("; _follower:") + mFollower + QStringLiteral("; _following:") + mFollowing;
    default:
        return type + QStringLiteral("; _ID:") + mId;
    }
}

QString PackageProperty::pagingSuffix() const
{
    // max_id wins when both are set; a null id is absent.
    if (!mMaxId.isNull())
        return QStringLiteral(";max_id=") + mMaxId;
    if (!mSinceId.isNull())
        return QStringLiteral(";since_id=") + mSinceId;
    return QString();
}
