#include "signedinaccount.h"

QString SignedInAccount::mLoginName;
QString SignedInAccount::mToken;
QString SignedInAccount::mTokenSecret;
QString SignedInAccount::mUserId;
QString SignedInAccount::mScreenName;

void SignedInAccount::setAccount(const QString &loginName, const QString &token)
{
    mLoginName = loginName;
    mToken = token;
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
    mLoginName.clear();
    mToken.clear();
}
