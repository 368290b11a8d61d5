#pragma once

#include "datacallbacks.h"

#include <QHash>
#include <QObject>
#include <QQueue>
#include <QSet>
#include <QString>
#include <QStringList>

class PackageProperty;
class QTimer;

// The request broker between a screen and the static managers. A screen
// asks its own broker for data: when the manager has it cached the capture
// operation says so at once and the screen reads the manager; otherwise the
// broker queues a request id, starts the download with one of its static
// callbacks and emits requestFinished(id, ok) from its tick: every 300 ms,
// and once more as soon as the event loop is back after a result arrived.
// Callbacks only record results; signals are sent from the tick, never from
// inside a manager's callback.
//
// The queue of pending request ids is shared by all brokers, so that the
// main screen can refuse navigation while any request is pending. Each
// request still belongs to the broker that queued it: only that broker
// signals its result, exactly once, and a broker that is deleted or whose
// requests are cleared signals nothing more and leaves nothing queued.
//
// A manager that answers DATA_DOWNLOADING holds the request until the
// download's own result arrives; ok is true only when the data is there.
//
// GUI thread only.
class DataHunter : public QObject
{
    Q_OBJECT
public:
    // What a recorded result says about a request.
    enum CaptureResult { CAPTURE_FAILED = -1, CAPTURE_SUCCESS = 0, CAPTURE_DOWNLOADING = 1 };

    static const QString HomeRequestId;
    static const QString SearchRequestId;

    // Leaves the requests of other brokers alone: a screen opened meanwhile
    // must not cancel what another screen waits for.
    explicit DataHunter(QObject *parent = nullptr);
    ~DataHunter() override;

    // True when the data can be read from the manager now; false when the
    // request was queued and requestFinished follows.
    bool captureHomeTweets();
    bool captureSearchTweets(const QString &text);
    bool captureMessages(const QString &id);
    bool captureUserTweets(const QString &userId);
    // With queue false the id is not queued (no requestFinished); its result
    // is reported through dataReturned when enabled. forceDownload skips the
    // cache, for counts that came back expired.
    bool captureUserInfo(const QString &userId, bool queue, bool forceDownload = false);
    // Whether the signed-in user follows userId; read it with getFriendship.
    bool captureFriendship(const QString &userId);

    // True when the next page was requested (requestFinished follows),
    // false when the manager refused: there is no further page.
    bool captureMoreHomeTweets();
    bool captureMoreSearchTweets(const QString &text);

    // The friends manager's code: 0 with ids filled from the cache,
    // DATA_DOWNLOADING when requestFinished(userId, ok) follows, another
    // code for a request out of range or a download that could not start.
    int captureFollowers(const QString &userId, int start, int count, QStringList &ids);
    int captureFollowing(const QString &userId, int start, int count, QStringList &ids);

    // Makes sure the profiles of userIds are cached. True when all are (and
    // for an empty list); otherwise requestId is queued and finished once
    // every missing profile has been reported, ok when all of them arrived.
    // With reportEach, each profile is reported by dataReturned(userId, ok).
    bool massFollow(const QString &requestId, const QStringList &userIds, bool reportEach);

    // 0 and the answer when known from the following list or the last
    // friendship test, else -1.
    static int getFriendship(const QString &userId, bool &follows);

    // Forgets every pending request of every broker.
    static void clearRequests();
    // The viewer stopped waiting: every pending request of every broker is
    // finished now, once, as failed (requestFinished(id, false)), and its
    // later result is dropped.
    static void abandonRequests();
    static const QQueue<QString> &requestQueue();

    // The managers' callbacks.
    static void captureInfoCB(PackageProperty &property, ErrorCode error);
    static void captureMessageCB(ErrorCode error);
    static void captureFriendshipCB(const QString &following, const QString &follower, bool follows,
                                    ErrorCode error);

signals:
    void requestFinished(QString id, bool ok);
    void dataReturned(QString id, bool ok);

private slots:
    void slotTimeout();
    void earlyTick();

private:
    friend class tst_DataHunter;

    // A massFollow request and the profiles it still waits for.
    struct MassFollow
    {
        QSet<QString> missing;
        bool ok = true;
    };
    using IdListCall = int (*)(const QString &, int, int, QStringList &, DownloadCallback);

    int captureIds(IdListCall call, const char *waitLine, const QString &userId, int start, int count,
                   QStringList &ids);
    void enqueue(const QString &id);
    void watch(const QString &id);
    void hold(const QString &id);
    void startTick();
    static void expectResult(const QString &id, int code);
    static void storeResult(const QString &id, ErrorCode error);
    static void tickSoon(const QString &id);
    static QString requestIdOf(const PackageProperty &property);

    bool claims(const QString &id) const;
    static bool isClaimed(const QString &id);
    // False when a slot deleted this broker while the result was reported.
    bool report(const QString &id, bool ok);
    bool finishMassFollows(const QString &userId, bool ok);
    bool emitFinished(const QString &id, bool ok, const char *line);
    void forgetRequests();
    static void dropUnclaimedResults();

    static QQueue<QString> mRequestQueue;
    static QHash<QString, int> mRequestIdsHash;
    static QList<DataHunter *> mHunters;
    // Ids waiting for the messages download, oldest first.
    static QStringList mMessageRequestIds;
    // Friendship tests running, by the screen name tested, and their answers.
    static QHash<QString, QString> mFriendshipTests;
    static QHash<QString, bool> mFriendships;

    bool mDataReturned = false;
    bool mTickPosted = false;
    QTimer *mTimer = nullptr;
    QStringList mPendingIds;
    QSet<QString> mWatchedIds;
    QHash<QString, MassFollow> mMassFollows;
};
