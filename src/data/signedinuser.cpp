/*
 * Each call opens the account store just for the read and releases it before returning the id.
 */
#include "signedinuser.h"

#include "account/accountmanagerhelper.h"

QString SignedInUser::id()
{
    AccountManagerHelper::initDataBase();
    const QString userId = AccountManagerHelper::getUserId();
    AccountManagerHelper::releaseDataBase();
    return userId;
}
