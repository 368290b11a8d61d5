#pragma once

#include "account/accountmanagerhelper.h"

#include <QSqlDatabase>

// Nobody signed in, no store open, and no account file remembered: the next
// test starts on the file its own configuration names.
inline void resetAccountState()
{
    AccountManagerHelper::releaseDataBase();
    AccountManagerHelper::logout();
    AccountManagerHelper::setTokenSecret(QString());
    AccountManagerHelper::setUserInfo(QString(), QString());
    // A registered connection keeps its file.
    QSqlDatabase::removeDatabase("socialconnection");
}
