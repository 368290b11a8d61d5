#pragma once

enum I18nGroup : unsigned int {
    I18N_MENU = 0,
    I18N_LABEL = 1,
    I18N_SHORTCUT = 2,
    I18N_BUTTON = 3,
    I18N_PROMPT = 4,
    I18N_LOGIN = 5
};

// The interface wording, in six fixed English tables. Callers pass the text
// through their own tr() and fill %1 with QString::arg.
class I18n
{
public:
    static const char *getString(unsigned int group, unsigned int index);
    static void init();

private:
    static const char *const *mMenuString;
    static const char *const *mLabelString;
    static const char *const *mShortCutString;
    static const char *const *mButtonString;
    static const char *const *mPromptString;
    static const char *const *mLoginString;
    static bool mInited;
};
