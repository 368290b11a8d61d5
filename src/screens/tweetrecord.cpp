/*
 * Copies every field the screens use from a cached Tweet and its sender's static info into a plain
 * Tweet_Data_S, which is returned by value.
 */
#include "tweetrecord.h"

#include "data/tweet.h"

Tweet_Data_S TweetRecord::fromTweet(const Tweet &tweet)
{
    // Only read here; the record keeps its own copies.
    const UserStaticInfo &sender = tweet.senderInfo();
    Tweet_Data_S record;
    record.userId = tweet.senderId();
    record.photoUrl = sender.mPhotoUrl;
    record.name = sender.mName;
    record.screenName = sender.mScreenName;
    record.isFavorited = tweet.isFavorited();
    record.text = tweet.text();
    record.createdTime = tweet.createdTime();
    record.tweetId = tweet.id();
    record.isProtected = tweet.isProtected();
    record.isRetweeted = tweet.isRetweeted();
    return record;
}
