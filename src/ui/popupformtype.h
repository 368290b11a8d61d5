#pragma once

#include <cstdint>

// The forms a QPopUpForm hosts. The same numbers travel as the next-form
// code of MessageDetail::btnClick and QPopUpForm::sendIndex.
enum PopUpFormType : int32_t {
    POPUP_FORM_INPUT = 4,
    POPUP_FORM_INPUT_COUNT = 5,
    POPUP_FORM_MSG_RETWEET = 8,
    POPUP_FORM_TWEET_MSG = 9,
    POPUP_FORM_FRIEND_MSG = 10,
    POPUP_FORM_PROFILE_MSG = 11,
    POPUP_FORM_MSG_DELETE = 12,
    POPUP_FORM_POST_WAIT = 14,
    POPUP_FORM_FOLLOW_CONFIRM = 15,
    POPUP_FORM_UNFOLLOW_CONFIRM = 16,
    POPUP_FORM_LOGOUT_CONFIRM = 17,
    POPUP_FORM_NEW_MSG = 18,
    POPUP_FORM_OPERATE_RESULT = 19,
    POPUP_FORM_FOLLOWER_LIST = 20,
    POPUP_FORM_DOWNLOAD_WAIT = 21,
    POPUP_FORM_EMPTY_INPUT = 22
};
