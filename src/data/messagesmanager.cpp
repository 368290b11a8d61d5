/*
 * Caches the received and sent direct-message lists as two packages, downloads them as a pair, and
 * merges them newest first into mMergedMsgs. mDownloadMsgStatus holds bit flags: Downloading while
 * a pair is running, plus Arrived or Failed for each half. Callers wait in
 * mDownloadingCallbackList and are told once, either when both halves have arrived or at the first
 * failure. Replaced packages go to mRetiredMessages and are released when getConversation() is
 * next called, so message pointers handed out earlier remain in memory until then.
 */
#include "messagesmanager.h"

#include "createdtime.h"
#include "message.h"
#include "package.h"
#include "packagedownloader.h"
#include "packagetype.h"
#include "core/systemconfig.h"
#include "net/murmeloapi.h"

#include <QDebug>
#include <new>

RetiredPackages MessagesManager::mRetiredMessages;

Package *MessagesManager::mRcvMsgsPackage = nullptr;
Package *MessagesManager::mSentMsgsPackage = nullptr;
QList<Message *> MessagesManager::mMergedMsgs;
int MessagesManager::mDownloadMsgStatus = 0;
QList<MessageCallback> MessagesManager::mDownloadingCallbackList;

int MessagesManager::downloadMessages(MessageCallback callback)
{
    // A caller joining a running pair is only queued. If one half already failed, that half is
    // requested again first.
    if (mDownloadMsgStatus & Downloading) {
        if (!askFailedHalfAgain())
            return ERR_FAILED;
        mDownloadingCallbackList.append(callback);
        return SUCCESS;
    }
    if (!startDownload(RECEIVED_MESSAGES))
        return ERR_FAILED;
    // The received list is on its way; while the manager is idle its
    // answer is dropped, unless a new download takes it as its own.
    if (!startDownload(SENT_MESSAGES))
        return ERR_FAILED;
    mDownloadMsgStatus = Downloading;
    mDownloadingCallbackList.append(callback);
    return SUCCESS;
}

bool MessagesManager::startDownload(int type)
{
    PackageProperty property;
    property.mType = type;
    const QString url = type == RECEIVED_MESSAGES ? Api::receivedMessageUrl() : Api::sentMessageUrl();
    // An empty URL counts as a download that could not start.
    if (url.isEmpty() || PackageDownloader::download(url, property, downloadPackageCallback) != SUCCESS) {
        qDebug() << "MessagesManager::downloadMessages could not start the download of" << property.key();
        return false;
    }
    return true;
}

// The callers of a download whose one half failed were told at once; the
// other half still runs. A later caller is not told that old failure: the
// failed half is asked for again and he waits with the running one.
bool MessagesManager::askFailedHalfAgain()
{
    // At most one failed bit is set while Downloading, because the status resets to 0 once both
    // halves are done. So failed names a single half.
    const int failed = mDownloadMsgStatus & (SentFailed | ReceivedFailed);
    if (!failed)
        return true;
    const int type = failed == SentFailed ? SENT_MESSAGES : RECEIVED_MESSAGES;
    qDebug() << "MessagesManager::downloadMessages asks again for the failed"
             << (type == SENT_MESSAGES ? "sent" : "received") << "list";
    if (!startDownload(type))
        return false;
    // Cleared only after the restart began, so the restarted half can report afresh. If the
    // restart cannot begin, the bit stays and the caller gets ERR_FAILED.
    mDownloadMsgStatus &= ~failed;
    return true;
}

int MessagesManager::getConversation(const QString &userId, QList<Message *> &list)
{
    // Fails when either list is missing or both are stale.
    if (!isMessageCacheValid())
        return ERR_FAILED;
    // The caller replaces the list it read before.
    mRetiredMessages.release();
    list.clear();
    // The list gets pointers into the cached packages, not copies. A message matches when userId
    // is its sender or its recipient.
    for (Message *message : qAsConst(mMergedMsgs)) {
        if (message->mRecipientId == userId || message->mSenderId == userId)
            list.append(message);
    }
    return SUCCESS;
}

int MessagesManager::getConversations(const QString &userId, QList<Conversation> &conversations)
{
    QList<Message *> messages;
    if (getConversation(userId, messages) != SUCCESS)
        return ERR_FAILED;
    conversations.clear();
    // indexOf maps the other party's id to that party's conversation index. Because messages come
    // newest first, conversations are ordered by their newest message.
    QHash<QString, int> indexOf;
    for (const Message *message : qAsConst(messages)) {
        const bool sent = message->mSenderId == userId;
        if (sent)
            qDebug() << "SELF Message!!";
        // For a message userId sent, the other party is the recipient; otherwise it is the sender.
        // For example, with userId A, the messages B→A and A→C give conversations B and C.
        const QString otherId = sent ? message->mRecipientId : message->mSenderId;
        auto found = indexOf.constFind(otherId);
        if (found == indexOf.constEnd()) {
            found = indexOf.insert(otherId, conversations.size());
            conversations.append({otherId, sent ? message->mRecipient : message->mSender, {}});
        }
        // Each entry carries its own sender's name and photo, so one conversation mixes entries
        // from both parties.
        conversations[*found].entries.append({message->mSender.mName, message->mText,
                                              formatCreatedTime(message->mCreatedTime), message->mSender.mPhotoUrl});
    }
    return SUCCESS;
}

int MessagesManager::addSentMessage(const QVariantHash &object)
{
    // Without a cached sent list there is nothing to add to.
    if (!mSentMsgsPackage)
        return ERR_FAILED;
    Message *message = new (std::nothrow) Message(object);
    if (!message) {
        qDebug() << "MessagesManager::addSentMessage out of memory";
        return OUT_OF_MEMORY;
    }
    // The sent list is newest first like the merged one, so that a later
    // merge keeps the new message in its place.
    mSentMsgsPackage->mItems.prepend(message);
    // Renewing the update time keeps the sent list fresh, and one fresh list keeps the cache
    // valid.
    mSentMsgsPackage->mUpdateTime = QDateTime::currentDateTime();
    // Prepended to the merged list as well, so the message appears without a new merge. The same
    // pointer is held in both lists.
    mMergedMsgs.prepend(message);
    return SUCCESS;
}

bool MessagesManager::isMessageCacheValid()
{
    // One fresh half is enough for both lists to be used.
    return mRcvMsgsPackage && mSentMsgsPackage && (isFresh(mRcvMsgsPackage) || isFresh(mSentMsgsPackage));
}

void MessagesManager::downloadPackageCallback(PackageProperty &property, ErrorCode result, Package *package)
{
    const int type = property.mType;
    if (type != RECEIVED_MESSAGES && type != SENT_MESSAGES) {
        qDebug() << "MessagesManager::downloadPackageCallback drops an answer of type" << type;
        delete package;
        return;
    }
    // A half arriving when no pair is running is dropped, for example after clearCaches().
    if (!(mDownloadMsgStatus & Downloading)) {
        qDebug() << "MessagesManager::downloadPackageCallback drops" << property.key() << "of no running download";
        delete package;
        return;
    }
    // A null package reported as SUCCESS is treated as a failure.
    if (result == SUCCESS && package) {
        adopt(type, package);
    } else {
        qDebug() << "MessagesManager::downloadPackageCallback" << property.key() << "failed, result" << result;
        delete package;
        result = ERR_FAILED;
    }
    updateStatus(type, result);
}

void MessagesManager::adopt(int type, Package *package)
{
    // A reference to the cache slot, so the assignment below replaces the matching list.
    Package *&cached = type == RECEIVED_MESSAGES ? mRcvMsgsPackage : mSentMsgsPackage;
    // Retired rather than deleted, since its messages may still be in a list that
    // getConversation() handed out.
    mRetiredMessages.retire(cached);
    cached = package;
    merge();
}

void MessagesManager::merge()
{
    mMergedMsgs.clear();
    // Until both halves are cached the merged list stays empty.
    if (!mRcvMsgsPackage || !mSentMsgsPackage)
        return;
    const Package *received = mRcvMsgsPackage;
    const Package *sent = mSentMsgsPackage;
    int next = 0;
    for (int i = 0; i < received->mItems.size(); ++i) {
        Message *message = received->itemAt<Message>(i);
        // A two-way merge of lists that are both newest first: sent messages newer than the
        // current received one go first. For example, received times 5 and 1 with sent time 3 give
        // 5, 3, 1. On equal times the received message comes first.
        while (next < sent->mItems.size() && message->mCreatedTime < sent->itemAt<Message>(next)->mCreatedTime)
            mMergedMsgs.append(sent->itemAt<Message>(next++));
        mMergedMsgs.append(message);
    }
    // Sent messages older than every received one come last.
    while (next < sent->mItems.size())
        mMergedMsgs.append(sent->itemAt<Message>(next++));
}

void MessagesManager::updateStatus(int type, ErrorCode result)
{
    const bool received = type == RECEIVED_MESSAGES;
    // Records Arrived or Failed for this half.
    if (result == SUCCESS)
        mDownloadMsgStatus |= received ? ReceivedArrived : SentArrived;
    else
        mDownloadMsgStatus |= received ? ReceivedFailed : SentFailed;

    QList<MessageCallback> callbacks;
    ErrorCode outcome = SUCCESS;
    // Callers are told once. That happens either after both halves arrived, with SUCCESS, or at
    // the first failure, with ERR_FAILED, while the other half may still run. A later arrival
    // finds the list empty unless a new caller has joined.
    if ((mDownloadMsgStatus & (SentArrived | ReceivedArrived)) == (SentArrived | ReceivedArrived)) {
        callbacks.swap(mDownloadingCallbackList);
    } else if (mDownloadMsgStatus & (SentFailed | ReceivedFailed)) {
        callbacks.swap(mDownloadingCallbackList);
        outcome = ERR_FAILED;
    }
    // Idle again before the callers hear of it, so that they may start the
    // next download from their callback.
    if ((mDownloadMsgStatus & (SentFailed | SentArrived)) && (mDownloadMsgStatus & (ReceivedFailed | ReceivedArrived)))
        mDownloadMsgStatus = 0;
    for (MessageCallback callback : qAsConst(callbacks)) {
        // Null callbacks may be queued and are skipped here.
        if (callback)
            callback(outcome);
    }
}

bool MessagesManager::isFresh(const Package *package)
{
    // A package stays fresh for getPageCacheSeconds() after its update time, with the last second
    // included.
    const QDateTime staleAt = package->mUpdateTime.addSecs(SystemConfig::getPageCacheSeconds());
    return QDateTime::currentDateTime() <= staleAt;
}

void MessagesManager::clearCaches()
{
    mMergedMsgs.clear();
    // The current packages are deleted at once rather than retired as in adopt().
    delete mRcvMsgsPackage;
    mRcvMsgsPackage = nullptr;
    delete mSentMsgsPackage;
    mSentMsgsPackage = nullptr;
    mRetiredMessages.release();
    // Waiting callbacks are dropped without being called. Answers still on their way then find the
    // manager idle and are dropped.
    mDownloadMsgStatus = 0;
    mDownloadingCallbackList.clear();
}
