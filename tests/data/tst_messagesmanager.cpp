/*
 * Tests MessagesManager, which downloads received and sent direct messages as two packages, merges
 * them newest first into mMergedMsgs and builds conversations from them. Some tests run real
 * downloads against the ServiceFixture's fake service, counting requests per path and injecting
 * status or delay faults. Others set the manager's static state (mDownloadMsgStatus,
 * mDownloadingCallbackList) by hand and feed hand-made packages through downloadPackageCallback to
 * check the merge order exactly. Callbacks append their outcome to the shared Results list, which
 * init clears along with the caches, so each test reads only its own callbacks, in call order.
 */
#include "core/errorcode.h"
#include "data/jsonintegers.h"
#include "data/message.h"
#include "data/messagesmanager.h"
#include "data/package.h"
#include "data/packagetype.h"
#include "net/jsonparser.h"
#include "net/murmeloapi.h"
#include "support/servicefixture.h"

#include <QtTest>

namespace {

const QString DemoId = QStringLiteral("4816309");
const QString SashaId = QStringLiteral("9007199254740995");
const QString ReceivedPath = QStringLiteral("/1.1/direct_messages.json");
const QString SentPath = QStringLiteral("/1.1/direct_messages/sent.json");

QStringList Results; // "callback=result" of every download callback

void downloaded(ErrorCode result)
{
    Results << QStringLiteral("first=%1").arg(result);
}

void downloadedToo(ErrorCode result)
{
    Results << QStringLiteral("second=%1").arg(result);
}

// Starts the next download from inside the callback, once.
void downloadingAgain(ErrorCode result)
{
    downloaded(result);
    // Results holds exactly one entry only on the first call, so the nested download starts once
    // and its return value is logged as "again"; the later call of this callback adds only a
    // "first" entry.
    if (Results.size() == 1)
        Results << QStringLiteral("again=%1").arg(MessagesManager::downloadMessages(downloadingAgain));
}

// Messages named by their text, e.g. "s10:07" for one sent at 10:07 today.
Package *makeMessages(int type, const QStringList &texts)
{
    // The package and its messages are created here and passed on through deliver; this helper
    // keeps no pointer to them.
    auto *package = new Package;
    package->mType = type;
    package->mUpdateTime = QDateTime::currentDateTime();
    for (const QString &text : texts) {
        auto *message = new Message(QVariantHash());
        message->mText = text;
        // The text after the first character is parsed as hh:mm on today's date, so "s10:07"
        // becomes today at 10:07; the leading letter only labels which list the message belongs
        // to.
        message->mCreatedTime = QDateTime(QDate::currentDate(), QTime::fromString(text.mid(1), QStringLiteral("hh:mm")));
        package->mItems.append(message);
    }
    return package;
}

void deliver(int type, Package *package)
{
    PackageProperty property;
    property.mType = type;
    // Calls the manager's completion handler directly with SUCCESS, as if the network had
    // delivered this package for the given type.
    MessagesManager::downloadPackageCallback(property, SUCCESS, package);
}

QStringList textsOf(const QList<Message *> &list)
{
    QStringList texts;
    for (const Message *message : list)
        texts << message->mText;
    return texts;
}

ServiceFault fault(const QString &path, ServiceFault::Kind kind)
{
    ServiceFault fault;
    fault.pathPrefix = path;
    fault.kind = kind;
    // Both delay and status are set, so one helper serves either fault kind; the kind decides
    // which value applies.
    fault.delayMs = 500;
    fault.status = 500;
    return fault;
}

} // namespace

class tst_MessagesManager : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void downloadMergesBothListsNewestFirst();
    void mergesByTime_data();
    void mergesByTime();
    void secondDownloadJoinsFirst();
    void callbackMayStartNextDownload();
    void failedHalfReportsAtOnceAndKeepsOldList_data();
    void failedHalfReportsAtOnceAndKeepsOldList();
    void secondRequestFailedToStartLeavesManagerIdle();
    void sentMessageLeadsConversation();
    void conversationsOnePerPersonMostRecentFirst();
    void cacheValidity_data();
    void cacheValidity();

private:
    int requests(const QString &path);
    void download();

    ServiceFixture mService;
};

void tst_MessagesManager::initTestCase()
{
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
    QVERIFY(mService.isRunning());
    mService.signInDemo();
}

void tst_MessagesManager::init()
{
    MessagesManager::clearCaches();
    mService.service().reset();
    mService.config().set("Max/PageCacheSeconds", 60);
    Results.clear();
}

void tst_MessagesManager::cleanupTestCase()
{
    MessagesManager::clearCaches();
}

int tst_MessagesManager::requests(const QString &path)
{
    const QList<RequestLogEntry> log = mService.service().requestLog();
    return int(std::count_if(log.begin(), log.end(), [&](const RequestLogEntry &e) { return e.path == path; }));
}

void tst_MessagesManager::download()
{
    // Runs one full download and requires exactly one new callback entry, a successful one, with
    // the manager back at status 0; tests use it to reach a known cached state.
    const int before = Results.size();
    QCOMPARE(MessagesManager::downloadMessages(downloaded), int(SUCCESS));
    QTRY_COMPARE(Results.size(), before + 1);
    QCOMPARE(Results.last(), QStringLiteral("first=0"));
    QCOMPARE(MessagesManager::mDownloadMsgStatus, 0);
}

void tst_MessagesManager::downloadMergesBothListsNewestFirst()
{
    QList<Message *> list;
    // Before any download there is no cache, so the conversation request fails and the cache
    // counts as invalid.
    QCOMPARE(MessagesManager::getConversation(DemoId, list), int(ERR_FAILED));
    QVERIFY(!MessagesManager::isMessageCacheValid());
    download();
    QVERIFY(MessagesManager::isMessageCacheValid());
    QCOMPARE(MessagesManager::getConversation(DemoId, list), int(SUCCESS));
    // For the demo account's own id, the conversation holds every merged message (36 with the
    // service's data), each no newer than the one before it.
    QCOMPARE(list.size(), 36);
    for (int i = 1; i < list.size(); ++i)
        QVERIFY(list.at(i - 1)->mCreatedTime >= list.at(i)->mCreatedTime);

    QCOMPARE(MessagesManager::getConversation(SashaId, list), int(SUCCESS));
    QCOMPARE(list.size(), 5);
    for (const Message *message : list) {
        // Every message in the other user's conversation passes between that user and the demo
        // account, in either direction.
        QVERIFY(message->mSenderId == SashaId || message->mRecipientId == SashaId);
        QVERIFY(message->mSenderId == DemoId || message->mRecipientId == DemoId);
    }
    // Each list is requested exactly once per download.
    QCOMPARE(requests(ReceivedPath), 1);
    QCOMPARE(requests(SentPath), 1);
}

void tst_MessagesManager::mergesByTime_data()
{
    QTest::addColumn<QStringList>("received");
    QTest::addColumn<QStringList>("sent");
    QTest::addColumn<QStringList>("merged");
    QTest::addRow("interleaved") << QStringList{"r10:05", "r10:00"} << QStringList{"s10:07", "s10:01"}
                                 << QStringList{"s10:07", "r10:05", "s10:01", "r10:00"};
    // With equal times the received message stays first, so a sent message only moves ahead when
    // it is strictly newer.
    QTest::addRow("equal times, received first") << QStringList{"r10:00"} << QStringList{"s10:00"}
                                                 << QStringList{"r10:00", "s10:00"};
    QTest::addRow("sent all older") << QStringList{"r10:05", "r10:04"} << QStringList{"s10:01"}
                                    << QStringList{"r10:05", "r10:04", "s10:01"};
    QTest::addRow("nothing received") << QStringList() << QStringList{"s10:07", "s10:01"}
                                      << QStringList{"s10:07", "s10:01"};
}

void tst_MessagesManager::mergesByTime()
{
    QFETCH(QStringList, received);
    QFETCH(QStringList, sent);
    QFETCH(QStringList, merged);
    // Sets the state by hand, as if downloadMessages had started both requests, so the merge can
    // be checked without the network.
    MessagesManager::mDownloadMsgStatus = MessagesManager::Downloading;
    MessagesManager::mDownloadingCallbackList = {downloaded};
    deliver(RECEIVED_MESSAGES, makeMessages(RECEIVED_MESSAGES, received));
    // When only the received half has arrived, no callback runs, because the manager still waits
    // for the sent half.
    QCOMPARE(Results, QStringList());
    deliver(SENT_MESSAGES, makeMessages(SENT_MESSAGES, sent));
    QCOMPARE(Results, QStringList{QStringLiteral("first=0")});
    // The second half completes the download: the callback runs once and the status drops back to
    // 0.
    QCOMPARE(MessagesManager::mDownloadMsgStatus, 0);
    QCOMPARE(textsOf(MessagesManager::mMergedMsgs), merged);
}

void tst_MessagesManager::secondDownloadJoinsFirst()
{
    QCOMPARE(MessagesManager::downloadMessages(downloaded), int(SUCCESS));
    // A second call made while the first is still running joins it: both callbacks run in call
    // order, yet each list is requested only once.
    QCOMPARE(MessagesManager::downloadMessages(downloadedToo), int(SUCCESS));
    QTRY_COMPARE(Results.size(), 2);
    // The extra 200 ms catches any late duplicate callback.
    QTest::qWait(200);
    QCOMPARE(Results, QStringList({QStringLiteral("first=0"), QStringLiteral("second=0")}));
    QCOMPARE(requests(ReceivedPath), 1);
    QCOMPARE(requests(SentPath), 1);
    QCOMPARE(MessagesManager::mDownloadMsgStatus, 0);
}

void tst_MessagesManager::callbackMayStartNextDownload()
{
    QCOMPARE(MessagesManager::downloadMessages(downloadingAgain), int(SUCCESS));
    QTRY_COMPARE(Results.size(), 3);
    // The order shows the nested download started from inside the first completion and returned
    // SUCCESS; its own completion adds the third entry and costs a second pair of requests.
    QCOMPARE(Results, QStringList({QStringLiteral("first=0"), QStringLiteral("again=0"), QStringLiteral("first=0")}));
    QCOMPARE(requests(ReceivedPath), 2);
    QCOMPARE(requests(SentPath), 2);
    QCOMPARE(MessagesManager::mDownloadMsgStatus, 0);
}

void tst_MessagesManager::failedHalfReportsAtOnceAndKeepsOldList_data()
{
    QTest::addColumn<QString>("failing");
    QTest::addColumn<QString>("slow");
    QTest::addRow("received fails") << ReceivedPath << SentPath;
    QTest::addRow("sent fails") << SentPath << ReceivedPath;
}

void tst_MessagesManager::failedHalfReportsAtOnceAndKeepsOldList()
{
    QFETCH(QString, failing);
    QFETCH(QString, slow);
    download();
    // Remembers the pointer of the half that is about to fail, to check that the failure keeps
    // this package in place.
    Package *kept = failing == ReceivedPath ? MessagesManager::mRcvMsgsPackage : MessagesManager::mSentMsgsPackage;
    mService.service().setFault(fault(failing, ServiceFault::Kind::Status));
    // The other half is held back 500 ms, so it is still pending when the failure is reported.
    mService.service().setFault(fault(slow, ServiceFault::Kind::Delay));

    QCOMPARE(MessagesManager::downloadMessages(downloaded), int(SUCCESS));
    QTRY_COMPARE(Results.size(), 2);
    // The failure reaches the caller without waiting for the slow half.
    QCOMPARE(Results.last(), QStringLiteral("first=-1"));
    QCOMPARE(failing == ReceivedPath ? MessagesManager::mRcvMsgsPackage : MessagesManager::mSentMsgsPackage, kept);
    QList<Message *> list;
    QCOMPARE(MessagesManager::getConversation(DemoId, list), int(SUCCESS));
    // The merged list still holds the 36 messages from the earlier download.
    QCOMPARE(list.size(), 36);

    // The other half is still on its way and the service has recovered: a
    // caller now is not told the old failure; the failed half is asked for
    // again and he hears the outcome of both.
    QVERIFY(MessagesManager::mDownloadMsgStatus & MessagesManager::Downloading);
    mService.service().clearFaults();
    QCOMPARE(MessagesManager::downloadMessages(downloadedToo), int(SUCCESS));
    QTRY_COMPARE(Results.size(), 3);
    QCOMPARE(Results.last(), QStringLiteral("second=0"));
    QCOMPARE(MessagesManager::mDownloadMsgStatus, 0);
    QVERIFY((failing == ReceivedPath ? MessagesManager::mRcvMsgsPackage : MessagesManager::mSentMsgsPackage) != kept);
    // The failing path was requested three times (first download, failed attempt, retry for the
    // joining caller); the slow path only twice, because its pending request also serves the
    // joining caller.
    QCOMPARE(requests(failing), 3);
    QCOMPARE(requests(slow), 2);
    QCOMPARE(MessagesManager::getConversation(DemoId, list), int(SUCCESS));
    QCOMPARE(list.size(), 36);
}

void tst_MessagesManager::secondRequestFailedToStartLeavesManagerIdle()
{
    // What downloadMessages() leaves behind when the sent list cannot be
    // requested: the received request runs, the manager is idle.
    QVERIFY(MessagesManager::startDownload(RECEIVED_MESSAGES));
    // startDownload on its own requests one list without marking the manager as downloading.
    QCOMPARE(MessagesManager::mDownloadMsgStatus, 0);
    QTRY_COMPARE(requests(ReceivedPath), 1);
    QTest::qWait(300);
    QCOMPARE(MessagesManager::mDownloadMsgStatus, 0);
    // With no download running, the answer is not stored as the received package.
    QVERIFY(!MessagesManager::mRcvMsgsPackage);
    download();
    // The stray answer never called back, so only this download's entry is in Results.
    QCOMPARE(Results.size(), 1);

    // An answer still on its way serves the next download.
    mService.service().setFault(fault(ReceivedPath, ServiceFault::Kind::Delay));
    QVERIFY(MessagesManager::startDownload(RECEIVED_MESSAGES));
    download();
    QTest::qWait(700);
    // After the delayed request has had time to answer, no extra callback has been made and the
    // manager is idle.
    QCOMPARE(Results.size(), 2);
    QCOMPARE(MessagesManager::mDownloadMsgStatus, 0);
    QList<Message *> list;
    QCOMPARE(MessagesManager::getConversation(DemoId, list), int(SUCCESS));
    QCOMPARE(list.size(), 36);
}

// The people a user wrote with, each once, ordered by the newest message of
// each, and every message in the conversation of the other person.
void tst_MessagesManager::conversationsOnePerPersonMostRecentFirst()
{
    QList<Conversation> conversations;
    // With no downloaded messages there are no conversations to build.
    QCOMPARE(MessagesManager::getConversations(DemoId, conversations), int(ERR_FAILED));
    download();
    QCOMPARE(MessagesManager::getConversations(DemoId, conversations), int(SUCCESS));
    QList<Message *> messages;
    QCOMPARE(MessagesManager::getConversation(DemoId, messages), int(SUCCESS));

    QStringList people;
    int entries = 0;
    for (const Conversation &conversation : conversations) {
        // Each person appears only once and carries a user with a filled-in screen name.
        QVERIFY(!people.contains(conversation.userId));
        people.append(conversation.userId);
        entries += conversation.entries.size();
        QVERIFY(!conversation.user.mScreenName.isEmpty());
    }
    // The entry counts of all conversations add up to the number of merged messages.
    QCOMPARE(entries, messages.size());
    // The first message naming each person, in merged order, is his place.
    QStringList firstSeen;
    for (const Message *message : messages) {
        // The other party is the recipient when the demo account sent the message, and the sender
        // otherwise.
        const QString other = message->mSenderId == DemoId ? message->mRecipientId : message->mSenderId;
        if (!firstSeen.contains(other))
            firstSeen.append(other);
    }
    QCOMPARE(people, firstSeen);
    const int sasha = people.indexOf(SashaId);
    QVERIFY(sasha >= 0);
    QCOMPARE(conversations.at(sasha).entries.size(), 5);
}

void tst_MessagesManager::sentMessageLeadsConversation()
{
    const QVariantHash none;
    // Adding an empty hash before any download fails.
    QCOMPARE(MessagesManager::addSentMessage(none), int(ERR_FAILED));
    download();
    QString answer;
    QCOMPARE(Api::sendMessage(QStringLiteral("sasha"), QStringLiteral("Привет again"), &answer), int(SUCCESS));
    const QVariantHash object = JsonParser().parse(quoteJsonIntegers(answer));

    // A received list gone stale does not matter once a send renews the sent list.
    const QDateTime old = QDateTime::currentDateTime().addSecs(-61);
    // Backdating both packages by 61 seconds makes the cache invalid, so getConversation fails
    // until addSentMessage renews the sent list.
    MessagesManager::mRcvMsgsPackage->mUpdateTime = old;
    MessagesManager::mSentMsgsPackage->mUpdateTime = old;
    QList<Message *> list;
    QCOMPARE(MessagesManager::getConversation(SashaId, list), int(ERR_FAILED));
    QCOMPARE(MessagesManager::addSentMessage(object), int(SUCCESS));
    QCOMPARE(MessagesManager::getConversation(SashaId, list), int(SUCCESS));
    // The sent message goes to the front: one more in that conversation (6) and in the whole list
    // (37).
    QCOMPARE(list.size(), 6);
    QCOMPARE(list.first()->mText, QStringLiteral("Привет again"));
    QCOMPARE(list.first()->mRecipientId, SashaId);
    QCOMPARE(MessagesManager::getConversation(DemoId, list), int(SUCCESS));
    QCOMPARE(list.size(), 37);
    QCOMPARE(list.first()->mText, QStringLiteral("Привет again"));

    // A later merge keeps it first.
    MessagesManager::merge();
    QCOMPARE(MessagesManager::mMergedMsgs.first()->mText, QStringLiteral("Привет again"));
}

void tst_MessagesManager::cacheValidity_data()
{
    QTest::addColumn<int>("receivedAge");
    QTest::addColumn<int>("sentAge");
    QTest::addColumn<bool>("valid");
    QTest::addRow("both fresh") << 0 << 0 << true;
    QTest::addRow("received stale") << 61 << 0 << true;
    QTest::addRow("sent stale") << 0 << 61 << true;
    // Only when both lists are older than 60 seconds is the cache invalid; one fresh list is
    // enough.
    QTest::addRow("both stale") << 61 << 61 << false;
}

void tst_MessagesManager::cacheValidity()
{
    QFETCH(int, receivedAge);
    QFETCH(int, sentAge);
    QFETCH(bool, valid);
    download();
    // The ages are set after the download by backdating mUpdateTime directly, so no test has to
    // wait a minute.
    MessagesManager::mRcvMsgsPackage->mUpdateTime = QDateTime::currentDateTime().addSecs(-receivedAge);
    MessagesManager::mSentMsgsPackage->mUpdateTime = QDateTime::currentDateTime().addSecs(-sentAge);
    QCOMPARE(MessagesManager::isMessageCacheValid(), valid);
    QList<Message *> list;
    QCOMPARE(MessagesManager::getConversation(DemoId, list), valid ? int(SUCCESS) : int(ERR_FAILED));
}

QTEST_GUILESS_MAIN(tst_MessagesManager)
#include "tst_messagesmanager.moc"
