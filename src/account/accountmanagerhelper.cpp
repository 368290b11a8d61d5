#include "accountmanagerhelper.h"

#include "account/database.h"
#include "app/logmask.h"

#include <QDebug>

QString AccountManagerHelper::mLatestLoginAccount;
QString AccountManagerHelper::mCurrentToken;
QString AccountManagerHelper::mTokenSecret;
QString AccountManagerHelper::mUserId;
QString AccountManagerHelper::mUserName;
DataBase *AccountManagerHelper::mDataBase = nullptr;

bool AccountManagerHelper::initDataBase()
{
    if (!mDataBase)
        mDataBase = new DataBase;
    return true;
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
    const QString storedCode = byUserId ? store->getPwdByUserId(userId) : store->getPwdByUser(name);
    qDebug() << "get pwd from database:" << LogMask::secret(storedCode);
    // A missing row gives an empty code, which only an empty password matches.
    if (storedCode != password) {
        qDebug() << "The password is incorrect!! should be:" << LogMask::secret(storedCode);
        return false;
    }
    const QMap<QString, QString> info = store->getUserInfo(name, byUserId, userId);
    mCurrentToken = info.value(QStringLiteral("token"));
    mTokenSecret = info.value(QStringLiteral("secret"));
    qDebug() << "get mCurrentToken from database:" << LogMask::secret(mCurrentToken);
    qDebug() << "get mTokenSecret from database:" << LogMask::secret(mTokenSecret);
    if (mCurrentToken.isEmpty() || mTokenSecret.isEmpty())
        return false;
    // Mark the row just read: by login ID the nsid is known only from that
    // row, and by user id it equals the given one.
    if (!store->updateLatestUser(name, info.value(QStringLiteral("nsid")))) {
        qWarning() << "Update latest login user fail!!";
        return false;
    }
    mLatestLoginAccount = name;
    return true;
}

bool AccountManagerHelper::logout()
{
    mLatestLoginAccount.clear();
    mCurrentToken.clear();
    return true;
}

bool AccountManagerHelper::addAccount(const QString &name, const QString &password, const QString &token)
{
    DataBase *store = dataBase("AccountManagerHelper::addAccount");
    return store
        && store->insertAccount({name, password, mUserName, mUserId, token, mTokenSecret, QStringLiteral("false")});
}

bool AccountManagerHelper::removeAccount(const QString &name)
{
    DataBase *store = dataBase("AccountManagerHelper::removeAccount");
    return store && store->removeAccount(name);
}

bool AccountManagerHelper::updateToken(const QString &name, const QString &token, const QString &userId)
{
    DataBase *store = dataBase("AccountManagerHelper::updateToken");
    return store && store->updateToken(name, token, mTokenSecret, userId);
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
    if (store)
        mLatestLoginAccount = store->getLoginUser();
    return mLatestLoginAccount;
}

QString AccountManagerHelper::getAccessToken()
{
    if (mLatestLoginAccount.isEmpty() || mCurrentToken.isEmpty())
        qWarning() << " Before get this access Token, you must provide a user";
    return mCurrentToken;
}

QString AccountManagerHelper::getTokenSecret()
{
    return mTokenSecret;
}

void AccountManagerHelper::setTokenSecret(const QString &secret)
{
    mTokenSecret = secret;
}

void AccountManagerHelper::setUserInfo(const QString &userName, const QString &userId)
{
    mUserName = userName;
    mUserId = userId;
}

QString AccountManagerHelper::getUserName()
{
    if (mUserName.isEmpty())
        fillUserInfo("AccountManagerHelper::getUserName");
    return mUserName;
}

QString AccountManagerHelper::getUserId()
{
    if (mUserId.isEmpty())
        fillUserInfo("AccountManagerHelper::getUserId");
    return mUserId;
}

void AccountManagerHelper::setCurrentAccount(const QString &name, const QString &token)
{
    mLatestLoginAccount = name;
    mCurrentToken = token;
}

DataBase *AccountManagerHelper::dataBase(const char *caller)
{
    if (!mDataBase)
        qWarning() << caller << "the account store is not open, call initDataBase() first";
    return mDataBase;
}

void AccountManagerHelper::fillUserInfo(const char *caller)
{
    if (mLatestLoginAccount.isEmpty() || mCurrentToken.isEmpty())
        return;
    DataBase *store = dataBase(caller);
    if (!store)
        return;
    const QMap<QString, QString> info = store->getUserInfo(mLatestLoginAccount, false);
    mUserName = info.value(QStringLiteral("name"));
    mUserId = info.value(QStringLiteral("nsid"));
}
