/*
 * Polls with two timers. mLoadTimer fires loadNewTweets(), which requests a check from
 * TweetsManager and starts mCheckTimer. The static checkNewTweetCallback() stores the answer in
 * hashes keyed by package type. checkResult() looks there every mCheckInterval until the answer
 * for mType appears, then emits. The hashes are static, so every LoadRunner of one type shares the
 * same answer slots.
 */
#include "loadrunner.h"

#include "packageproperty.h"
#include "packagetype.h"
#include "tweetsmanager.h"

#include <QDebug>
#include <QTimer>

namespace {
// Default wait between checkResult() looks for an answer.
const int CheckMs = 500;
} // namespace

QHash<int, int> LoadRunner::mNewDataCount;
QHash<int, int> LoadRunner::mCheckErrors;
QSet<int> LoadRunner::mCallbackResponded;

LoadRunner::LoadRunner(QObject *parent)
    : QObject(parent)
    , mCheckInterval(CheckMs)
    , mType(HOME_TIMELINE)
{
}

void LoadRunner::setType(int type)
{
    mType = type;
}

void LoadRunner::setSearchText(const QString &text)
{
    mSearchText = text;
}

bool LoadRunner::start()
{
    if (!mLoadTimer) {
        mLoadTimer = new QTimer(this);
        connect(mLoadTimer, &QTimer::timeout, this, &LoadRunner::loadNewTweets);
    }
    // Starting an active timer restarts its period.
    mLoadTimer->start(mInterval);
    return true;
}

void LoadRunner::checkNow()
{
    loadNewTweets();
}

void LoadRunner::setInterval(int milliseconds)
{
    mInterval = milliseconds;
    // A stopped poller stays stopped and uses the new period at its next start().
    if (mLoadTimer && mLoadTimer->isActive())
        mLoadTimer->start(mInterval);
}

void LoadRunner::setCheckInterval(int milliseconds)
{
    mCheckInterval = milliseconds;
}

bool LoadRunner::stop()
{
    if (!mLoadTimer)
        return false;
    mLoadTimer->stop();
    // An answer still on its way is no longer announced.
    if (mCheckTimer)
        mCheckTimer->stop();
    resetAnswer();
    return true;
}

void LoadRunner::loadNewTweets()
{
    if (!mCheckTimer) {
        mCheckTimer = new QTimer(this);
        connect(mCheckTimer, &QTimer::timeout, this, &LoadRunner::checkResult);
    }
    // When no check could be requested, the stored answers and the check timer are left as they
    // were.
    if (requestCheck() != SUCCESS)
        return;
    // Any earlier answer of this type is dropped before the wait starts.
    resetAnswer();
    mCheckTimer->start(mCheckInterval);
}

int LoadRunner::requestCheck()
{
    if (mType == HOME_TIMELINE)
        return TweetsManager::checkNewHomeTimeline(checkNewTweetCallback);
    if (mType == SEARCHED_TWEETS)
        return TweetsManager::checkNewSearchedTweets(mSearchText, checkNewTweetCallback);
    // Any other type cannot be polled, so loadNewTweets() then does nothing.
    return ERR_FAILED;
}

void LoadRunner::resetAnswer()
{
    mNewDataCount.remove(mType);
    mCheckErrors.remove(mType);
    mCallbackResponded.remove(mType);
}

void LoadRunner::checkNewTweetCallback(PackageProperty &property, ErrorCode error, int count)
{
    if (error == SUCCESS) {
        // Keyed by the property's type, not a runner, since this callback is static and serves
        // every poller.
        mNewDataCount.insert(property.mType, count);
        if (property.mType == HOME_TIMELINE)
            qDebug() << "load new Home Timeline data has been arrived.";
        else if (property.mType == SEARCHED_TWEETS)
            qDebug() << "load new Serach tweet data has been arrived.";
        else
            qDebug() << "Not support property data has been arrived.";
    } else {
        mCheckErrors.insert(property.mType, error);
    }
    // Marked answered on error too, so checkResult() stops waiting either way.
    mCallbackResponded.insert(property.mType);
}

void LoadRunner::checkResult()
{
    // With no answer yet, the check timer keeps running and looks again next period.
    if (!mCallbackResponded.contains(mType))
        return;
    mCheckTimer->stop();
    mCallbackResponded.remove(mType);
    // take() also removes the stored error. With none stored it yields 0.
    const int error = mCheckErrors.take(mType);
    // Emitted on failed answers too; the result is false only for errors that mean the service was
    // unreachable.
    emit serviceReached(!isServiceUnreachable(error));
    if (error == SUCCESS)
        emit newDataArrived(mNewDataCount.value(mType));
}
