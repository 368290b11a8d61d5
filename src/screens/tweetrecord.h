#pragma once

#include "data/tweet_data_s.h"

class Tweet;

// The values of a cached tweet as the screens keep and pass them: a copy,
// so that nothing a screen holds points into a manager's cache.
class TweetRecord
{
public:
    static Tweet_Data_S fromTweet(const Tweet &tweet);
};
