/*
 * Holds the English interface texts as six fixed tables, one for each I18nGroup. The class's
 * static pointers are bound to these tables on first use. getString maps a group and an index to
 * one text. It checks the group against the enum and the index against that table's size, so a
 * caller never indexes past a table. Callers pass the result through tr() and fill any %1 with
 * QString::arg.
 */
#include "i18n.h"

#include <iterator>

namespace {

const char *const MenuStrings[] = {
    "Home", "Profile", "Message", "Friends", "Search", "Logout",
};

// Index 20, "at", is placed by formatDisplayTime between the date and the time. Entries with %1
// are filled by their callers.
const char *const LabelStrings[] = {
    "Input text",
    "What's happening?",
    "Post message,please wait...",
    "Message detail",
    "Retweet this to your followers?",
    "Are you sure you want to delete this tweet?",
    " Name",
    " Location",
    " Web",
    "Tweets",
    "Following",
    "Followers",
    "Message",
    "New Message",
    "Tip: you can select a follower from the icon list to send direct message",
    "Follow friend %1 ?",
    "Unfollow friend %1 ?",
    "Search for tweets",
    "Tweet Results for %1",
    "Logout your account: %1 ?",
    "at",
    "Server Reply: Invalid query",
    "Cannot send message to %1 who doesn't follow you!",
    "Please input message receiver!",
    "Please input message content!",
    "Failed to send message, please try again later.",
    " Operate Unsuccessfully!",
    "Operate Result",
    "There are no results, please search it by other key word",
    "Are you sure you want to delete this account?",
    "Add account failed. Please check your DataBase.",
    "Follower List",
    "More Tweets",
    "Downloading message, please wait...",
    "Input content can not be empty",
};

// Index 18 is an empty text.
const char *const ShortCutStrings[] = {
    "Main Menu", "Post New", "Page Up", "Page Down", "Return",
    "Expand", "Input Options", "ABC", "Tweet", "Retweet",
    "Favorite", "Unfavorite", "Reply", "Delete", "New message",
    "+Follow", "Unfollow", "Profile", "", "Retweeted",
    "Select", "Symbols", "Letters", "Done",
};

const char *const ButtonStrings[] = {
    "Retweet", "Yes", "No", "Send", "Next", "Cancel",
    "Close", "New", "Exit", "Delete", "More",
};

const char *const PromptStrings[] = {
    "Error: Authorization Failed",
    "Authorization failed. Please check your internet connection, or try again later.",
    "Login, please wait...",
    "Local Account",
    "Press \"Up\" key to show previous page.",
    "Press \"Down\" key to show next page.",
    "Loading new data, please wait...",
    "The server is not responding, please try again later.",
    "The network cable plug out, please check it!",
    "Error",
    "Blank Page",
    "Get data failed",
    "Murmelo no longer accepts this account. Choose \"New\" to authorise it again.",
    "Accounts cannot be kept on this TV. You can still sign in with \"New\" for this session.",
    "You are signed in for this session only: the account could not be kept on this TV.",
    "This account cannot be read on this TV. Choose \"New\" to sign in again.",
    "The clock of this TV is wrong, so Murmelo refused the sign-in. Please set the date and time, or try again later.",
    "Offline \u2014 tweets as of %1",
    "This cannot be done now: the service cannot be reached. Please try again later.",
};

const char *const LoginStrings[] = {
    "Murmelo Login",
    "Account manager",
    "Account Manager can simplify your login process to Murmelo. Please enter your local login ID and protection code.",
    "Login ID",
    "Up to 8 characters",
    "Protection code",
    "4 numbers",
    "Please input number with remote controller",
    "The user password is incorrect, please try it again!",
    "Please input the password again to confirm!",
    "The new input isn't the older one, please try it again!",
    "This account is exist, please input correct password to authorize it.",
};

// Sizes in I18nGroup order: the position of each entry must match the order of the tables array in
// getString, or the bound check would use the wrong table's size.
const unsigned int GroupSizes[] = {
    std::size(MenuStrings), std::size(LabelStrings), std::size(ShortCutStrings),
    std::size(ButtonStrings), std::size(PromptStrings), std::size(LoginStrings),
};

// Stops the build when a table gains or loses an entry without this count changing, so that
// callers' fixed indices are checked again.
static_assert(std::size(MenuStrings) == 6 && std::size(LabelStrings) == 35
              && std::size(ShortCutStrings) == 24 && std::size(ButtonStrings) == 11
              && std::size(PromptStrings) == 19 && std::size(LoginStrings) == 12,
              "the string tables hold 117 texts");

} // namespace

// Null until init() runs. getString calls it on first use, so no caller has to.
const char *const *I18n::mMenuString = nullptr;
const char *const *I18n::mLabelString = nullptr;
const char *const *I18n::mShortCutString = nullptr;
const char *const *I18n::mButtonString = nullptr;
const char *const *I18n::mPromptString = nullptr;
const char *const *I18n::mLoginString = nullptr;
bool I18n::mInited = false;

void I18n::init()
{
    mMenuString = MenuStrings;
    mLabelString = LabelStrings;
    mShortCutString = ShortCutStrings;
    mButtonString = ButtonStrings;
    mPromptString = PromptStrings;
    mLoginString = LoginStrings;
    mInited = true;
}

// Lookup runs in three steps: a lazy init, a check of the group, then a check of the index. An
// out-of-range request gets a fixed fallback text rather than a null pointer. The returned pointer
// refers to static storage and stays valid for the life of the process.
const char *I18n::getString(unsigned int group, unsigned int index)
{
    if (!mInited)
        init();
    // The group is unsigned, so a negative value passed in wraps to a large one and is caught by
    // this same check.
    if (group > I18N_LOGIN)
        return "Unkown";
    // The order must follow the I18nGroup values and GroupSizes. For example, group 4 with index 7
    // gives the prompt about the server not responding.
    const char *const *tables[] = {
        mMenuString, mLabelString, mShortCutString, mButtonString, mPromptString, mLoginString,
    };
    // For example, I18N_MENU with index 6 is one past the six menu texts and gets the fallback.
    if (index >= GroupSizes[group])
        return "Unknown";
    return tables[group][index];
}
