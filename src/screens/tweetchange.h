#pragma once

#include <QString>

// Applies the service's answer to one of the signed-in user's own actions to
// the cached timelines, so that the lists show it without a new download.
class TweetChange
{
public:
    enum Kind { NEW_TWEET = 0, REPLY = 2, DELETE = 3, FAV_TWEET = 4, UNFAV_TWEET = 5 };

    // answer is the JSON text of the tweet the action returned; false when
    // it is no tweet or kind is unknown. Counts are left to countOwnTweet().
    // A remembered account's kept timeline follows, so that a reading
    // position on the changed tweet finds it at the next start.
    static bool apply(const QString &answer, int kind);
    // The signed-in user's tweet count after a post, reply or delete.
    static void countOwnTweet(int kind);

private:
    static bool change(const class Tweet &tweet, int kind);
};
