#pragma once

#include "conversation.h"
#include "retiredpackages.h"
#include "core/errorcode.h"

#include <QList>
#include <QString>
#include <QVariantHash>

class Message;
class Package;
class PackageProperty;

// Result of a download of the direct messages: SUCCESS or ERR_FAILED.
using MessageCallback = void (*)(ErrorCode result);

// The signed-in user's received and sent direct messages, fetched together
// as two lists and merged into one list ordered by time, newest first (on
// equal times the received message first). GUI thread only.
//
// A download runs both requests; callers asking while it runs join it.
// Every caller is told once: SUCCESS when both lists arrived, ERR_FAILED as
// soon as one failed. A caller who comes after that failure, while the other
// half still runs, has the failed list asked for again. A failed list leaves
// the previous one of its kind in place. When the second request cannot be
// started the manager stays idle and the answer of the first is dropped
// unless a new download takes it.
//
// Lifetime of the records handed out: a list getConversation() fills stays
// valid until the next successful getConversation(), which the caller uses
// to replace it; lists replaced by newer downloads are freed then.
class MessagesManager
{
public:
    // 0 when the download started or was joined, -1 when it could not be
    // started (then the callback is not kept).
    static int downloadMessages(MessageCallback callback);
    // 0 with the merged messages sent to or received from userId, in merged
    // order; -1 when the cache is not valid.
    static int getConversation(const QString &userId, QList<Message *> &list);
    // 0 with userId's messages as one conversation per person, the most
    // recent conversation first, each copied out of the cache; -1 when the
    // cache is not valid (conversations is left as it was).
    static int getConversations(const QString &userId, QList<Conversation> &conversations);
    // Adds the message the service returned for a send (its JSON object,
    // with integers read as strings): -1 when the sent list is not cached,
    // OUT_OF_MEMORY when no record can be made, else 0.
    static int addSentMessage(const QVariantHash &object);
    // Both lists are cached and at least one of them is fresh.
    static bool isMessageCacheValid();

    // The delivery of both lists; takes ownership of the package.
    static void downloadPackageCallback(PackageProperty &property, ErrorCode result, Package *package);

    // Frees both lists and forgets waiting callbacks (account change).
    static void clearCaches();

private:
    friend class tst_MessagesManager;

    // Bits of mDownloadMsgStatus.
    enum DownloadStatus {
        Downloading = 0x01,
        SentFailed = 0x02,
        ReceivedFailed = 0x04,
        SentArrived = 0x08,
        ReceivedArrived = 0x10
    };

    static bool startDownload(int type);
    static bool askFailedHalfAgain();
    static void adopt(int type, Package *package);
    static void merge();
    static void updateStatus(int type, ErrorCode result);
    static bool isFresh(const Package *package);

    // Defined before the packages it outlives at exit.
    static RetiredPackages mRetiredMessages;

    static Package *mRcvMsgsPackage;
    static Package *mSentMsgsPackage;
    static QList<Message *> mMergedMsgs;
    static int mDownloadMsgStatus;
    static QList<MessageCallback> mDownloadingCallbackList;
};
