#include "tweet.h"

#include "createdtime.h"
#include "packagetype.h"
#include "core/logmask.h"

#include <QDebug>

Tweet::Tweet(const QVariantHash &object, int type)
{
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
    mSenderId = mSender.mId;
    mText = object.value(QStringLiteral("text")).toString();
    mCreatedTime = convertCreatedTime(object.value(QStringLiteral("created_at")).toString());
}

void Tweet::readFlags(const QVariantHash &object)
{
    mFavorited = object.value(QStringLiteral("favorited")).toBool();
    mProtected = mSender.mProtected;
    mRetweeted = object.value(QStringLiteral("retweeted")).toBool();
}

void Tweet::dump(int type) const
{
    qDebug() << "In Tweet Constructor:";
    qDebug() << "HOME_TIMELINE = " << HOME_TIMELINE << "USER_TIMELINE = " << USER_TIMELINE
             << "SEARCHED_TWEETS = " << SEARCHED_TWEETS << "Hash Type = " << type;
    qDebug() << "TweetId = " << mId;
    qDebug() << "Sender BaseInfo:";
    qDebug() << "Id_str = " << mSender.mId << "sender Id_str = " << mSenderId;
    qDebug() << "Name = " << mSender.mName << "Location = " << mSender.mLocation;
    qDebug() << "Profile Photo URL = " << LogMask::query(mSender.mPhotoUrl) << "Screen Name = " << mSender.mScreenName;
    qDebug() << "URL = " << LogMask::query(mSender.mUrl) << "Is Account protect = " << mSender.mProtected;
    qDebug() << "Tweet Info:";
    qDebug() << "Created Time = " << createdTime() << "Text = " << mText;
    qDebug() << "Is Favorited = " << mFavorited << "Is Retweeted = " << mRetweeted;
}
