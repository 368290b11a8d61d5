/*
 * Wraps the account store and the signed-in session in static calls. initDataBase opens one shared
 * DataBase and releaseDataBase closes it. The store calls in between go through dataBase(), which
 * warns and yields null when the store is closed, so most of them then return false or empty. The
 * signed-in name, token, secret and user are read from and written to SignedInAccount. The mark of
 * which account signed in last waits in mPendingLatestUserId when its write fails, and is retried
 * on the next open or login.
 */
#include "accountmanagerhelper.h"

#include "account/database.h"
#include "core/logmask.h"
#include "data/kepttimeline.h"
#include "net/signedinaccount.h"

#include <QDebug>

DataBase *AccountManagerHelper::mDataBase = nullptr;
// Empty when nothing waits; cleared only by a successful write.
QString AccountManagerHelper::mPendingLatestUserId;

bool AccountManagerHelper::initDataBase()
{
    // An open store is reused, not reopened.
    if (!mDataBase)
        mDataBase = new DataBase;
    writePendingMark(mDataBase);
    // True even when the store cannot be used; isStoreAvailable tells that.
    return true;
}

bool AccountManagerHelper::isStoreAvailable()
{
    DataBase *store = dataBase("AccountManagerHelper::isStoreAvailable");
    // Only meaningful between initDataBase and releaseDataBase; with the store closed it is false.
    return store && store->isAvailable();
}

void AccountManagerHelper::releaseDataBase()
{
    delete mDataBase;
    mDataBase = nullptr;
}

bool AccountManagerHelper::login(const QString &name, const QString &password, bool byUserId, const QString &userId)
{
    qDebug() << "AccountManagerHelper::login:" << name << LogMask::secret(password) << userId;
    DataBase *store = dataBase("AccountManagerHelper::login");
    if (!store)
        return false;
    // By user id or by login ID, as the caller asks.
    const QString storedCode = byUserId ? store->getPwdByUserId(userId) : store->getPwdByUser(name);
    qDebug() << "get pwd from database:" << LogMask::secret(storedCode);
    // A missing row gives an empty code, which only an empty password matches.
    if (storedCode != password) {
        qDebug() << "The password is incorrect!! should be:" << LogMask::secret(storedCode);
        return false;
    }
    const QMap<QString, QString> info = store->getUserInfo(name, byUserId, userId);
    const QString token = info.value(QStringLiteral("token"));
    const QString secret = info.value(QStringLiteral("secret"));
    // Token and secret are set before the emptiness check below, so a false return from here on
    // still leaves them in the session.
    SignedInAccount::setAccount(SignedInAccount::loginName(), token);
    SignedInAccount::setTokenSecret(secret);
    qDebug() << "get mCurrentToken from database:" << LogMask::secret(token);
    qDebug() << "get mTokenSecret from database:" << LogMask::secret(secret);
    if (token.isEmpty() || secret.isEmpty())
        return false;
    // Mark the row just read: by login ID the nsid is known only from that
    // row, and by user id it equals the given one. A store that cannot be
    // written does not keep the viewer out: the mark waits for the next write.
    mPendingLatestUserId = info.value(QStringLiteral("nsid"));
    writePendingMark(store);
    // Only now does the session take the given name.
    SignedInAccount::setAccount(name, token);
    SignedInAccount::setUser(info.value(QStringLiteral("name")), info.value(QStringLiteral("nsid")));
    // A stored account keeps its home timeline on this TV.
    KeptTimeline::setAccount(info.value(QStringLiteral("nsid")));
    return true;
}

void AccountManagerHelper::writePendingMark(DataBase *store)
{
    // store must be non-null; both callers pass an open one.
    if (mPendingLatestUserId.isEmpty())
        return;
    if (!store->updateLatestUser(QString(), mPendingLatestUserId)) {
        qWarning() << "Update latest login user fail!! kept for the next write to the store";
        return;
    }
    mPendingLatestUserId.clear();
}

bool AccountManagerHelper::logout()
{
    // The kept timeline is let go before the session ends.
    KeptTimeline::setAccount(QString());
    SignedInAccount::signOut();
    return true;
}

bool AccountManagerHelper::addAccount(const QString &name, const QString &password, const QString &token)
{
    DataBase *store = dataBase("AccountManagerHelper::addAccount");
    return store
        && store->insertAccount({name, password, SignedInAccount::screenName(), SignedInAccount::userId(), token, SignedInAccount::tokenSecret(),
                                    QStringLiteral("false")});
}

bool AccountManagerHelper::removeAccount(const QString &name)
{
    DataBase *store = dataBase("AccountManagerHelper::removeAccount");
    if (!store)
        return false;
    // What the account kept on this TV goes with it.
    for (const QString &userId : store->getUserIdsOf(name))
        KeptTimeline::forget(userId);
    return store->removeAccount(name);
}

bool AccountManagerHelper::updateToken(const QString &name, const QString &token, const QString &userId)
{
    DataBase *store = dataBase("AccountManagerHelper::updateToken");
    // The secret written is the session's current one.
    return store && store->updateToken(name, token, SignedInAccount::tokenSecret(), userId);
}

QStringList AccountManagerHelper::getAccounts(bool oauth)
{
    DataBase *store = dataBase("AccountManagerHelper::getAccounts");
    return store ? store->getAccounts(oauth) : QStringList();
}

QStringList AccountManagerHelper::getUserIds()
{
    DataBase *store = dataBase("AccountManagerHelper::getUserIds");
    return store ? store->getUserIds() : QStringList();
}

QString AccountManagerHelper::getPwdByUser(const QString &name)
{
    DataBase *store = dataBase("AccountManagerHelper::getPwdByUser");
    return store ? store->getPwdByUser(name) : QString();
}

QString AccountManagerHelper::getLatestLoginAccount()
{
    DataBase *store = dataBase("AccountManagerHelper::getLatestLoginAccount");
    // The store's login name replaces the session's and the token is kept; with the store closed,
    // the current name comes back unchanged.
    if (store)
        SignedInAccount::setAccount(store->getLoginUser(), SignedInAccount::token());
    return SignedInAccount::loginName();
}

QString AccountManagerHelper::getAccessToken()
{
    // Only warns: an empty token is still returned.
    if (SignedInAccount::loginName().isEmpty() || SignedInAccount::token().isEmpty())
        qWarning() << " Before get this access Token, you must provide a user";
    return SignedInAccount::token();
}

QString AccountManagerHelper::getTokenSecret()
{
    return SignedInAccount::tokenSecret();
}

void AccountManagerHelper::setTokenSecret(const QString &secret)
{
    SignedInAccount::setTokenSecret(secret);
}

void AccountManagerHelper::setUserInfo(const QString &userName, const QString &userId)
{
    SignedInAccount::setUser(userName, userId);
}

QString AccountManagerHelper::getUserName()
{
    // Filled from the store on first use, and only while a login name and token are set and the
    // store is open.
    if (SignedInAccount::screenName().isEmpty())
        fillUserInfo("AccountManagerHelper::getUserName");
    return SignedInAccount::screenName();
}

QString AccountManagerHelper::getUserId()
{
    if (SignedInAccount::userId().isEmpty())
        fillUserInfo("AccountManagerHelper::getUserId");
    return SignedInAccount::userId();
}

void AccountManagerHelper::setCurrentAccount(const QString &name, const QString &token)
{
    // Not remembered: nothing of the session is written to the TV.
    KeptTimeline::setAccount(QString());
    SignedInAccount::setAccount(name, token);
}

DataBase *AccountManagerHelper::dataBase(const char *caller)
{
    if (!mDataBase)
        qWarning() << caller << "the account store is not open, call initDataBase() first";
    return mDataBase;
}

void AccountManagerHelper::fillUserInfo(const char *caller)
{
    // Without both, nothing is looked up and the user fields stay as they were.
    if (SignedInAccount::loginName().isEmpty() || SignedInAccount::token().isEmpty())
        return;
    DataBase *store = dataBase(caller);
    if (!store)
        return;
    // Looked up by login ID, not by user id.
    const QMap<QString, QString> info = store->getUserInfo(SignedInAccount::loginName(), false);
    SignedInAccount::setUser(info.value(QStringLiteral("name")), info.value(QStringLiteral("nsid")));
}
