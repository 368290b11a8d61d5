#pragma once

#include "data/tweet_data_s.h"

#include <QString>

// What the tweet forms do to a tweet on the service. The form asks, shows
// the wait and the outcome; the handler, above the toolkit, posts the
// action and keeps the caches. Each returns an ErrorCode.
class TweetActionHandler
{
public:
    virtual ~TweetActionHandler() = default;

    // answer receives the service's text of the tweet.
    virtual int setFavorite(const Tweet_Data_S &tweet, bool favorite, QString *answer) = 0;
    virtual int retweet(const Tweet_Data_S &tweet) = 0;
};
