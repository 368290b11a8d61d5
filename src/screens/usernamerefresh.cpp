/*
 * Fetches the signed-in user's info through the users manager, whose answer comes to a static
 * callback, and stores the screen name and id in the account helper. The retry count and a guarded
 * pointer to the last started refresh are static, so that the callback can reach the object.
 * start() must run first: without it the callback has no instance to retry through or signal from.
 * Each failure either reports a refusal through a queued call or asks again after a delay until no
 * retries are left.
 */
#include "usernamerefresh.h"

#include "account/accountmanagerhelper.h"
#include "data/usersmanager.h"
#include "net/signedinaccount.h"

#include <QDebug>
#include <QTimer>

namespace {

const int NameRetries = 3;
const int NameRetryMs = 2000;

} // namespace

int UserNameRefresh::mUpdatedName = 0;
QPointer<UserNameRefresh> UserNameRefresh::mInstance;

UserNameRefresh::UserNameRefresh(QObject *parent)
    : QObject(parent)
{
}

void UserNameRefresh::start()
{
    // The refresh last started is the one every callback reaches.
    mInstance = this;
    mUpdatedName = NameRetries;
    requestUpdateName();
}

void UserNameRefresh::requestUpdateName()
{
    UsersManager::downloadUserInfo(AccountManagerHelper::getUserId(), handleUpdateResult);
}

void UserNameRefresh::handleUpdateResult(PackageProperty &property, ErrorCode error)
{
    Q_UNUSED(property);
    qDebug() << "handleUpdateResult CB result" << error;
    UserStaticInfo info;
    // Both the answer and the read of the stored info must succeed.
    if (error == SUCCESS && UsersManager::getUserStaticInfo(AccountManagerHelper::getUserId(), info) == SUCCESS) {
        AccountManagerHelper::setUserInfo(info.mScreenName, info.mId);
        mUpdatedName = 0;
        return;
    }
    qDebug() << "updateScreenName failed, callback return fail";
    // Also null when the refresh was destroyed: nothing is retried or reported then.
    if (!mInstance)
        return;
    // Not from inside the manager's callback: the main screen goes away.
    if (SignedInAccount::isClockRefused()) {
        QMetaObject::invokeMethod(mInstance, &UserNameRefresh::clockRefused, Qt::QueuedConnection);
        return;
    }
    if (SignedInAccount::isTokenRefused()) {
        QMetaObject::invokeMethod(mInstance, &UserNameRefresh::accountRefused, Qt::QueuedConnection);
        return;
    }
    // start() sets 3; failures take it to 2, 1 and 0, so the first request is followed by at most
    // three retries.
    if (mUpdatedName <= 0)
        return;
    --mUpdatedName;
    // The timer belongs to the instance, so a destroyed refresh asks no more.
    QTimer::singleShot(NameRetryMs, mInstance, &UserNameRefresh::requestUpdateName);
}
