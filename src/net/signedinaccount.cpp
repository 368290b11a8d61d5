/*
 * Keeps the signed-in account in class-wide statics, one set for the whole process, written by the
 * setters and read through the inline getters.
 */
#include "signedinaccount.h"

QString SignedInAccount::mLoginName;
QString SignedInAccount::mToken;
QString SignedInAccount::mTokenSecret;
QString SignedInAccount::mUserId;
QString SignedInAccount::mScreenName;
bool SignedInAccount::mTokenRefused = false;
bool SignedInAccount::mClockRefused = false;

void SignedInAccount::setAccount(const QString &loginName, const QString &token)
{
    mLoginName = loginName;
    mToken = token;
    // A new account starts with neither refusal, so one raised against the previous token does not
    // carry over.
    mTokenRefused = false;
    mClockRefused = false;
}

void SignedInAccount::setTokenRefused()
{
    mTokenRefused = true;
}

void SignedInAccount::setClockRefused()
{
    mClockRefused = true;
}

void SignedInAccount::setTokenSecret(const QString &secret)
{
    mTokenSecret = secret;
}

void SignedInAccount::setUser(const QString &screenName, const QString &userId)
{
    mScreenName = screenName;
    mUserId = userId;
}

void SignedInAccount::signOut()
{
    // The secret, the user and both refusal flags are left as they are.
    mLoginName.clear();
    mToken.clear();
}
