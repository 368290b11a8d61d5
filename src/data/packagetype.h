#pragma once

// Kind of a delivered page. The values are part of every property key text,
// so they never change.
enum PackageType {
    USER_INFO = 1,
    HOME_TIMELINE = 2,
    USER_TIMELINE = 3,
    SEARCHED_TWEETS = 4,
    SENT_MESSAGES = 5,
    RECEIVED_MESSAGES = 6,
    FOLLOWING_IDS = 7,
    FOLLOWER_IDS = 8,
    FRIENDSHIP = 9
};
