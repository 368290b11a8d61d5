/*
 * Manages one lazily opened TimelineStore for the account given to setAccount(). Every operation
 * gets the store through store(), which reopens it when the configured path changes. Each
 * operation does nothing when no account is kept or the store is not open. Restored tweets go to
 * TweetsManager, and tweets to keep come from it.
 */
#include "kepttimeline.h"

#include "package.h"
#include "timelinestore.h"
#include "tweetsmanager.h"
#include "core/systemconfig.h"

#include <QDebug>

TimelineStore *KeptTimeline::mStore = nullptr;
QString KeptTimeline::mAccount;
QDateTime KeptTimeline::mAsOf;

void KeptTimeline::setAccount(const QString &userId)
{
    mAccount = userId;
    // The new account has restored nothing yet, so the old restore time is dropped.
    mAsOf = QDateTime();
}

TimelineStore *KeptTimeline::store()
{
    // A test or a new configuration may name another file.
    const QString path = SystemConfig::getTimelinePath();
    if (mStore && mStore->path() != path)
        close();
    if (!mStore)
        mStore = new TimelineStore(path);
    // A store that failed to open stays in mStore until the path changes or close() runs. Until
    // then callers get null and skip their work.
    return mStore->isOpen() ? mStore : nullptr;
}

bool KeptTimeline::restoreHome()
{
    TimelineStore *kept = isKeeping() ? store() : nullptr;
    if (!kept)
        return false;
    QDateTime asOf;
    Package *package = kept->kept(mAccount, &asOf);
    if (!package)
        return false;
    // An empty kept timeline counts as nothing kept. The package is deleted here unless
    // TweetsManager accepts it.
    if (package->mItems.isEmpty() || !TweetsManager::restoreHomeTimeline(package)) {
        delete package;
        return false;
    }
    // Set only on success, so restoredAsOf() stays invalid after a failed restore.
    mAsOf = asOf;
    qDebug() << "KeptTimeline: home restored from the file, tweets as of" << asOf.toString(Qt::ISODate);
    return true;
}

QString KeptTimeline::position()
{
    TimelineStore *kept = isKeeping() ? store() : nullptr;
    return kept ? kept->position(mAccount) : QString();
}

void KeptTimeline::keepHome()
{
    TimelineStore *kept = isKeeping() ? store() : nullptr;
    if (!kept)
        return;
    const QList<Tweet *> tweets = TweetsManager::homeTimelineToKeep();
    if (tweets.isEmpty())
        return;
    if (kept->keep(mAccount, tweets, QDateTime::currentDateTime()) != SUCCESS)
        qWarning() << "KeptTimeline: the home timeline is not kept on this TV this time";
}

void KeptTimeline::keepPosition(const QString &tweetId)
{
    TimelineStore *kept = isKeeping() && !tweetId.isEmpty() ? store() : nullptr;
    if (kept && kept->keepPosition(mAccount, tweetId) != SUCCESS)
        qWarning() << "KeptTimeline: the reading position is not kept on this TV this time";
}

void KeptTimeline::forget(const QString &userId)
{
    // Forgetting needs no kept account, so an account other than the current one can be removed
    // too.
    TimelineStore *kept = userId.isEmpty() ? nullptr : store();
    if (kept && kept->forget(userId) != SUCCESS)
        qWarning() << "KeptTimeline: the deleted account's timeline could not be removed from the file";
}

void KeptTimeline::close()
{
    delete mStore;
    mStore = nullptr;
}
