#pragma once

#include <QString>

// The account signed in on this TV, as the requests need it: the login name,
// the access token and its secret that sign every request, and the service's
// user id and screen name. The account store writes it after a sign-in and
// clears it at logout; everything below the account store reads it here.
class SignedInAccount
{
public:
    static QString loginName() { return mLoginName; }
    static QString token() { return mToken; }
    static QString tokenSecret() { return mTokenSecret; }
    static QString userId() { return mUserId; }
    static QString screenName() { return mScreenName; }

    static void setAccount(const QString &loginName, const QString &token);
    static void setTokenSecret(const QString &secret);
    static void setUser(const QString &screenName, const QString &userId);
    // The service answered 401 to a request signed with the token: access
    // was revoked, and only a new authorisation helps. A new account clears it.
    static bool isTokenRefused() { return mTokenRefused; }
    static void setTokenRefused();
    // The service refused a request's time stamp: the TV's clock is wrong,
    // and the token may be fine. A new account clears it.
    static bool isClockRefused() { return mClockRefused; }
    static void setClockRefused();
    // Forgets the login name and the token: no request can be signed for the
    // account any more. The rest stays for the log lines that follow a logout.
    static void signOut();

private:
    static QString mLoginName;
    static QString mToken;
    static QString mTokenSecret;
    static QString mUserId;
    static QString mScreenName;
    static bool mTokenRefused;
    static bool mClockRefused;
};
