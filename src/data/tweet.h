#pragma once

#include "record.h"
#include "userstaticinfo.h"

#include <QDateTime>

// One status of a timeline or a search result. A search result carries no
// favourite, retweet or protection flags: they stay false.
class Tweet : public Record
{
public:
    // Any type other than HOME_TIMELINE, USER_TIMELINE or SEARCHED_TWEETS
    // leaves the record empty.
    Tweet(const QVariantHash &object, int type);

    QString id() const { return mId; }
    QString senderId() const { return mSenderId; }
    const UserStaticInfo &senderInfo() const { return mSender; }
    QString text() const { return mText; }
    QString createdTime() const;
    bool isFavorited() const { return mFavorited; }
    void setFavorited(bool favorited) { mFavorited = favorited; }
    bool isRetweeted() const { return mRetweeted; }
    void setRetweeted(bool retweeted) { mRetweeted = retweeted; }
    bool isProtected() const { return mProtected; }
    // The status as the service sends it, as far as the record reads it:
    // the constructor makes the same record of it again.
    QVariantHash toObject() const;

private:
    void readStatus(const QVariantHash &object);
    void readFlags(const QVariantHash &object);
    void dump(int type) const;

    QString mId;
    UserStaticInfo mSender;
    QString mSenderId;
    QString mText;
    QString mCreatedAt;
    QDateTime mCreatedTime;
    bool mFavorited = false;
    bool mProtected = false;
    bool mRetweeted = false;
};
