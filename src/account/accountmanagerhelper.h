#pragma once

#include <QString>
#include <QStringList>

class DataBase;

// The door to the account store, and the one writer of the signed-in account
// (SignedInAccount) whose token signs every request. Callers bracket each use
// of the store with initDataBase() ... releaseDataBase(); the accessors of
// the account state need no store.
class AccountManagerHelper
{
public:
    static bool initDataBase();
    static void releaseDataBase();
    // Whether the open store can be read and has its schema.
    static bool isStoreAvailable();

    static bool login(const QString &name, const QString &password, bool byUserId,
                      const QString &userId = QString());
    static bool logout();
    static bool addAccount(const QString &name, const QString &password, const QString &token);
    static bool removeAccount(const QString &name);
    static bool updateToken(const QString &name, const QString &token, const QString &userId);
    static QStringList getAccounts(bool oauth);
    static QStringList getUserIds();
    static QString getPwdByUser(const QString &name);
    static QString getLatestLoginAccount();

    static QString getAccessToken();
    static QString getTokenSecret();
    static void setTokenSecret(const QString &secret);
    static void setUserInfo(const QString &userName, const QString &userId);
    static QString getUserName();
    static QString getUserId();
    // A sign-in whose account is not kept: the store is not touched.
    static void setCurrentAccount(const QString &name, const QString &token);

private:
    friend class tst_AccountManagerHelper;

    // The store, or null with a log line naming the caller when it is not open.
    static DataBase *dataBase(const char *caller);
    // Fills the screen name and user id from the signed-in account's row.
    static void fillUserInfo(const char *caller);
    // Moves the login mark to the pending user id; kept pending when the
    // store refuses the write.
    static void writePendingMark(DataBase *store);

    static DataBase *mDataBase;
    // User id whose login mark the store has yet to take.
    static QString mPendingLatestUserId;
};
