/*
 * Builds a Tweet from a status hash as the service sends it, reading only the fields its type
 * carries, and writes the same fields back as a hash for storage. readStatus() reads the status
 * and its sender; readFlags() adds the flags of timeline tweets. dump() logs the parsed record
 * when record debugging is on.
 */
#include "tweet.h"

#include "createdtime.h"
#include "packagetype.h"
#include "core/logcategories.h"
#include "core/logmask.h"


Tweet::Tweet(const QVariantHash &object, int type)
{
    // Timeline statuses carry the favourite, retweet and protection flags; a search result gets
    // only its status read.
    if (type == HOME_TIMELINE || type == USER_TIMELINE) {
        readStatus(object);
        readFlags(object);
    } else if (type == SEARCHED_TWEETS) {
        readStatus(object);
    }
    dump(type);
}

QString Tweet::createdTime() const
{
    return formatCreatedTime(mCreatedTime);
}

void Tweet::readStatus(const QVariantHash &object)
{
    mId = object.value(QStringLiteral("id_str")).toString();
    mSender = UserStaticInfo(object.value(QStringLiteral("user")).toHash());
    // A copy of the sender's id taken here; later changes to mSender do not update it.
    mSenderId = mSender.mId;
    mText = object.value(QStringLiteral("text")).toString();
    // The raw string is kept beside the parsed time, so toObject() can give back exactly what was
    // read.
    mCreatedAt = object.value(QStringLiteral("created_at")).toString();
    mCreatedTime = convertCreatedTime(mCreatedAt);
}

QVariantHash Tweet::toObject() const
{
    // Keys match those the constructor reads, so Tweet(toObject(), HOME_TIMELINE) rebuilds this
    // record; TimelineStore keeps tweets this way.
    return {{QStringLiteral("id_str"), mId},
            {QStringLiteral("user"), mSender.toObject()},
            {QStringLiteral("text"), mText},
            {QStringLiteral("created_at"), mCreatedAt},
            {QStringLiteral("favorited"), mFavorited},
            {QStringLiteral("retweeted"), mRetweeted}};
}

void Tweet::readFlags(const QVariantHash &object)
{
    mFavorited = object.value(QStringLiteral("favorited")).toBool();
    // Protection is read from the sender record, not from the status.
    mProtected = mSender.mProtected;
    mRetweeted = object.value(QStringLiteral("retweeted")).toBool();
}

void Tweet::dump(int type) const
{
    // One check spares the formatting of every statement below when the category is off.
    if (!lcRecords().isDebugEnabled())
        return;
    qCDebug(lcRecords) << "In Tweet Constructor:";
    qCDebug(lcRecords) << "HOME_TIMELINE = " << HOME_TIMELINE << "USER_TIMELINE = " << USER_TIMELINE
                       << "SEARCHED_TWEETS = " << SEARCHED_TWEETS << "Hash Type = " << type;
    qCDebug(lcRecords) << "TweetId = " << mId;
    qCDebug(lcRecords) << "Sender BaseInfo:";
    qCDebug(lcRecords) << "Id_str = " << mSender.mId << "sender Id_str = " << mSenderId;
    qCDebug(lcRecords) << "Name = " << mSender.mName << "Location = " << mSender.mLocation;
    qCDebug(lcRecords) << "Profile Photo URL = " << LogMask::query(mSender.mPhotoUrl)
                       << "Screen Name = " << mSender.mScreenName;
    qCDebug(lcRecords) << "URL = " << LogMask::query(mSender.mUrl) << "Is Account protect = " << mSender.mProtected;
    qCDebug(lcRecords) << "Tweet Info:";
    qCDebug(lcRecords) << "Created Time = " << createdTime() << "Text = " << mText;
    qCDebug(lcRecords) << "Is Favorited = " << mFavorited << "Is Retweeted = " << mRetweeted;
}
