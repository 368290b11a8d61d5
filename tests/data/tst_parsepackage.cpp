/*
 * Exercises parsePackage, which takes a raw answer body and a package type and produces a Package
 * whose mItems holds typed records: Tweet, Message, User, FriendIds or FriendshipResult. Helpers
 * build JSON text for users, tweets and messages, and parse() wraps the call so that a unique_ptr
 * owns the returned package whatever the result code. The tests cover argument checks, record
 * counts per type, Unicode text, ids beyond double precision, count fields, the plain-text
 * friendship answer, and nesting bounds tied to JsonParser::MaxDepth. They also cover malformed
 * bodies, the global time zone, and the value records registered as meta types.
 */
#include "core/appglobals.h"
#include "core/errorcode.h"
#include "data/follow_data_s.h"
#include "data/friendids.h"
#include "data/friendshipresult.h"
#include "data/message.h"
#include "data/package.h"
#include "data/packagetype.h"
#include "data/parsepackage.h"
#include "data/tweet.h"
#include "support/deepstatus.h"
#include "data/tweet_data_s.h"
#include "data/user.h"
#include "net/jsonparser.h"

#include <QtTest>

#include <memory>

namespace {

const QByteArray BigId = "9007199254740993";   // 2^53 + 1: not a double
const QByteArray MaxId = "9223372036854775807"; // 2^63 - 1

// Builds one user object whose numeric id and id_str carry the same digits. Every count field has
// a distinct value, so a test can tell which member filled which field, and protected is true.
QByteArray userJson(const QByteArray &id, const QByteArray &name)
{
    return R"({"id":)" + id + R"(,"id_str":")" + id + R"(","name":")" + name
           + R"(","screen_name":"lena_k","profile_image_url":"https://127.0.0.1/img/lena_k.png",)"
             R"("location":"Köln","url":"http://example.org","protected":true,)"
             R"("friends_count":12,"followers_count":34,"listed_count":5,"statuses_count":78,"favourites_count":9})";
}

// A tweet whose favorited and retweeted flags are true and whose author is always the BigId user
// from userJson, so a parsed tweet's sender id is BigId whatever tweet id is passed in.
QByteArray tweetJson(const QByteArray &id, const QByteArray &text)
{
    return R"({"created_at":"Wed Aug 27 13:08:45 +0000 2008","id":)" + id + R"(,"id_str":")" + id
           + R"(","text":")" + text + R"(","favorited":true,"retweeted":true,)"
             R"("entities":{"hashtags":[],"urls":[]},"user":)" + userJson(BigId, "Lena") + "}";
}

// A message with id MaxId, sender BigId and recipient 4816309, embedding both user objects. The
// text is pasted in unescaped, so callers pass text that is already valid inside a JSON string.
QByteArray messageJson(const QByteArray &text)
{
    return R"({"id":)" + MaxId + R"(,"text":")" + text + R"(","created_at":"Wed Aug 27 13:08:45 +0000 2008",)"
           + R"("sender_id":)" + BigId + R"(,"recipient_id":4816309,"sender":)" + userJson(BigId, "Lena")
           + R"(,"recipient":)" + userJson("4816309", "Demo") + "}";
}

// depth opening brackets, the number 1, then depth closing brackets: depth 2 gives [[1]].
QByteArray nestedArrays(int depth)
{
    return QByteArray(depth, '[') + "1" + QByteArray(depth, ']');
}

QByteArray nestedObjects(int depth)
{
    // depth copies of {"a": around 1, closed by depth braces: depth 2 gives {"a":{"a":1}}.
    return QByteArray(R"({"a":)").repeated(depth) + "1" + QByteArray(depth, '}');
}

// Pairs the return code with the package, so the package is freed when a test function returns,
// including an early return after a failed check.
struct Parsed
{
    int result = 0;
    std::unique_ptr<Package> package;
};

Parsed parse(int type, const QByteArray &answer)
{
    Package *package = nullptr;
    Parsed parsed;
    // The pointer starts null, so reset() receives null whenever parsePackage made no package.
    parsed.result = parsePackage(type, answer.constData(), answer.size(), &package);
    parsed.package.reset(package);
    return parsed;
}

} // namespace

class tst_ParsePackage : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void badArguments_data();
    void badArguments();
    void recordCounts_data();
    void recordCounts();
    void tweetFlagsFollowType_data();
    void tweetFlagsFollowType();
    void nonAsciiTextsKeepTheirLetters_data();
    void nonAsciiTextsKeepTheirLetters();
    void bigIdsStayExact_data();
    void bigIdsStayExact();
    void userRecordReadsEveryField();
    void countIsReadOrUnknown_data();
    void countIsReadOrUnknown();
    void searchErrorTextIsKept();
    void friendshipAnswers_data();
    void friendshipAnswers();
    void nestingPastTheBoundIsRefused_data();
    void nestingPastTheBoundIsRefused();
    void tooDeepStatusIsDroppedAndTheRestRead_data();
    void tooDeepStatusIsDroppedAndTheRestRead();
    void numericIdStrStaysExact_data();
    void numericIdStrStaysExact();
    void malformedAnswersFail_data();
    void malformedAnswersFail();
    void createdTimeFollowsTimeZone();
    void valueRecordsAreMetaTypes();
};

void tst_ParsePackage::initTestCase()
{
    // Every tweet record writes a dozen lines; keep the output readable.
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
}

void tst_ParsePackage::badArguments_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("nullData");
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("packageMade");

    QTest::addRow("null data") << int(HOME_TIMELINE) << true << 2 << false;
    QTest::addRow("zero length") << int(HOME_TIMELINE) << false << 0 << false;
    QTest::addRow("negative length") << int(HOME_TIMELINE) << false << -5 << false;
    // Types 0 and 10 fail with ERR_FAILED yet leave behind an empty package, unlike the null data
    // and non-positive length rows, which make none.
    QTest::addRow("type 0") << 0 << false << 2 << true;
    QTest::addRow("type 10") << 10 << false << 2 << true;
}

void tst_ParsePackage::badArguments()
{
    QFETCH(int, type);
    QFETCH(bool, nullData);
    QFETCH(int, length);
    QFETCH(bool, packageMade);

    Package *package = nullptr;
    QCOMPARE(parsePackage(type, nullData ? nullptr : "[]", length, &package), int(ERR_FAILED));
    // The package is taken over right after the call, so it is freed even if a compare below
    // returns early.
    std::unique_ptr<Package> owned(package);
    QCOMPARE(package != nullptr, packageMade);
    if (package) {
        // A package made for a refused type keeps mType 0 rather than the type that was requested.
        QCOMPARE(package->mType, 0);
        QVERIFY(package->mItems.isEmpty());
        QVERIFY(package->mErrorText.isEmpty());
    }
}

void tst_ParsePackage::recordCounts_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<int>("count");

    const QByteArray tweet = tweetJson(BigId, "hello");
    QTest::addRow("empty home timeline") << int(HOME_TIMELINE) << QByteArray("[]") << 0;
    QTest::addRow("home timeline") << int(HOME_TIMELINE) << "[" + tweet + "," + tweet + "]" << 2;
    QTest::addRow("user timeline") << int(USER_TIMELINE) << "[" + tweet + "]" << 1;
    QTest::addRow("search") << int(SEARCHED_TWEETS) << R"({"statuses":[)" + tweet + "]}" << 1;
    QTest::addRow("sent messages") << int(SENT_MESSAGES) << "[" + messageJson("hi") + "]" << 1;
    QTest::addRow("received messages") << int(RECEIVED_MESSAGES) << QByteArray("[]") << 0;
    QTest::addRow("user") << int(USER_INFO) << userJson("42", "Ada") << 1;
    // An id list answer gives one FriendIds record even when it has no ids, and the plain "true"
    // friendship answer gives one FriendshipResult.
    QTest::addRow("following ids") << int(FOLLOWING_IDS) << QByteArray(R"({"ids":[],"next_cursor":0})") << 1;
    QTest::addRow("friendship") << int(FRIENDSHIP) << QByteArray("true") << 1;
}

void tst_ParsePackage::recordCounts()
{
    QFETCH(int, type);
    QFETCH(QByteArray, answer);
    QFETCH(int, count);

    const Parsed parsed = parse(type, answer);
    QCOMPARE(parsed.result, int(SUCCESS));
    QCOMPARE(parsed.package->mType, type);
    QCOMPARE(parsed.package->mItems.size(), count);
}

void tst_ParsePackage::tweetFlagsFollowType_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<bool>("flags");

    const QByteArray tweet = tweetJson(BigId, "hello");
    QTest::addRow("home timeline reads flags") << int(HOME_TIMELINE) << "[" + tweet + "]" << true;
    QTest::addRow("user timeline reads flags") << int(USER_TIMELINE) << "[" + tweet + "]" << true;
    // Tweets read from a search answer keep favorited, retweeted and protected false even though
    // the JSON sets them true.
    QTest::addRow("search result never flagged") << int(SEARCHED_TWEETS) << R"({"statuses":[)" + tweet + "]}"
                                                 << false;
}

void tst_ParsePackage::tweetFlagsFollowType()
{
    QFETCH(int, type);
    QFETCH(QByteArray, answer);
    QFETCH(bool, flags);

    const Parsed parsed = parse(type, answer);
    QCOMPARE(parsed.result, int(SUCCESS));
    const Tweet *tweet = parsed.package->itemAt<Tweet>(0);
    QCOMPARE(tweet->id(), QString::fromLatin1(BigId));
    QCOMPARE(tweet->senderId(), QString::fromLatin1(BigId));
    QCOMPARE(tweet->senderInfo().mScreenName, QStringLiteral("lena_k"));
    QCOMPARE(tweet->isFavorited(), flags);
    QCOMPARE(tweet->isRetweeted(), flags);
    QCOMPARE(tweet->isProtected(), flags);
    // The author's own protected flag is read for every type, independently of the tweet-level
    // flags checked above.
    QVERIFY(tweet->senderInfo().mProtected);
}

void tst_ParsePackage::nonAsciiTextsKeepTheirLetters_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QString>("text");

    const QString mixed = QStringLiteral("Grüße aus Köln, ß é — Привет 你好 안녕 🌙");
    const QByteArray raw = mixed.toUtf8();
    QTest::addRow("home timeline, UTF-8 bytes") << int(HOME_TIMELINE) << "[" + tweetJson("1", raw) + "]" << mixed;
    QTest::addRow("user timeline, escapes") << int(USER_TIMELINE)
                                            << "[" + tweetJson("1", R"(Gr\u00fc\u00dfe \ud83c\udf19)") + "]"
                                            << QStringLiteral("Grüße 🌙");
    QTest::addRow("search, UTF-8 bytes") << int(SEARCHED_TWEETS) << R"({"statuses":[)" + tweetJson("1", raw) + "]}"
                                         << mixed;
    QTest::addRow("received message, UTF-8 bytes") << int(RECEIVED_MESSAGES) << "[" + messageJson(raw) + "]"
                                                    << mixed;
    QTest::addRow("ASCII unchanged") << int(HOME_TIMELINE) << "[" + tweetJson("1", "plain text") + "]"
                                     << QStringLiteral("plain text");
}

void tst_ParsePackage::nonAsciiTextsKeepTheirLetters()
{
    QFETCH(int, type);
    QFETCH(QByteArray, answer);
    QFETCH(QString, text);

    const Parsed parsed = parse(type, answer);
    QCOMPARE(parsed.result, int(SUCCESS));
    QCOMPARE(parsed.package->mItems.size(), 1);
    // Only the received-message row is read as a Message. Every other row is a tweet, whose author
    // location must also keep its non-ASCII letter.
    const bool isMessage = type == RECEIVED_MESSAGES;
    QCOMPARE(isMessage ? parsed.package->itemAt<Message>(0)->mText : parsed.package->itemAt<Tweet>(0)->text(), text);
    if (!isMessage)
        QCOMPARE(parsed.package->itemAt<Tweet>(0)->senderInfo().mLocation, QStringLiteral("Köln"));
}

void tst_ParsePackage::bigIdsStayExact_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QStringList>("ids");
    QTest::addColumn<QString>("cursor");

    // These ids and the next cursor lie above 2^53, where reading through a double would change
    // digits. The test expects the exact digit strings back, in order, up to MaxId.
    QTest::addRow("ids above 2^53")
        << R"({"ids":[)" + BigId + "," + MaxId + R"(,4816309],"next_cursor":)" + BigId + R"(,"previous_cursor":0})"
        << QStringList{QString::fromLatin1(BigId), QString::fromLatin1(MaxId), QStringLiteral("4816309")}
        << QString::fromLatin1(BigId);
    // On the last page the cursor 0 is kept as the text "0", and a previous_cursor member placed
    // before ids does not disturb reading.
    QTest::addRow("last page cursor 0") << QByteArray(R"({"previous_cursor":-1,"ids":[0],"next_cursor":0})")
                                        << QStringList{QStringLiteral("0")} << QStringLiteral("0");
    QTest::addRow("no ids") << QByteArray(R"({"ids":[],"next_cursor":0})") << QStringList() << QStringLiteral("0");
}

void tst_ParsePackage::bigIdsStayExact()
{
    QFETCH(QByteArray, answer);
    QFETCH(QStringList, ids);
    QFETCH(QString, cursor);

    // Following and follower id answers share one format, so each row is parsed as both types.
    for (int type : {int(FOLLOWING_IDS), int(FOLLOWER_IDS)}) {
        const Parsed parsed = parse(type, answer);
        QCOMPARE(parsed.result, int(SUCCESS));
        const FriendIds *page = parsed.package->itemAt<FriendIds>(0);
        QCOMPARE(page->mIds, ids);
        QCOMPARE(page->mNextCursor, cursor);
    }
    // Message sender and recipient ids, and the ids inside the embedded user objects, are kept as
    // exact text as well.
    const Parsed messages = parse(SENT_MESSAGES, "[" + messageJson("x") + "]");
    QCOMPARE(messages.result, int(SUCCESS));
    const Message *message = messages.package->itemAt<Message>(0);
    QCOMPARE(message->mSenderId, QString::fromLatin1(BigId));
    QCOMPARE(message->mRecipientId, QStringLiteral("4816309"));
    QCOMPARE(message->mSender.mId, QString::fromLatin1(BigId));
    QCOMPARE(message->mRecipient.mName, QStringLiteral("Demo"));
}

void tst_ParsePackage::userRecordReadsEveryField()
{
    const Parsed parsed = parse(USER_INFO, userJson(BigId, "Lena"));
    QCOMPARE(parsed.result, int(SUCCESS));
    const User user = *parsed.package->itemAt<User>(0); // a copy, as the user cache keeps it
    QCOMPARE(user.mStaticInfo.mId, QString::fromLatin1(BigId));
    QCOMPARE(user.mStaticInfo.mName, QStringLiteral("Lena"));
    QCOMPARE(user.mStaticInfo.mPhotoUrl, QStringLiteral("https://127.0.0.1/img/lena_k.png"));
    QCOMPARE(user.mStaticInfo.mUrl, QStringLiteral("http://example.org"));
    QVERIFY(user.mStaticInfo.mProtected);
    QCOMPARE(user.mDynamicInfo.friendsCount(), 12);
    QCOMPARE(user.mDynamicInfo.followersCount(), 34);
    QCOMPARE(user.mDynamicInfo.mListedCount, 5);
    QCOMPARE(user.mDynamicInfo.statusesCount(), 78);
    QCOMPARE(user.mDynamicInfo.mFavouritesCount, 9);
    // mUpdateTime is stamped when the answer is parsed, so it must lie within a few seconds of
    // now.
    QVERIFY(user.mDynamicInfo.mUpdateTime.secsTo(QDateTime::currentDateTime()) < 5);

    // A user with only id_str leaves the name empty and the counts at UnknownCount rather than 0.
    const Parsed empty = parse(USER_INFO, R"({"id_str":"5"})");
    QCOMPARE(empty.package->itemAt<User>(0)->mStaticInfo.mName, QString());
    QCOMPARE(empty.package->itemAt<User>(0)->mDynamicInfo.friendsCount(), int(UserDynamicInfo::UnknownCount));
}

void tst_ParsePackage::countIsReadOrUnknown_data()
{
    QTest::addColumn<QByteArray>("count");
    QTest::addColumn<int>("expected");
    // Only a non-negative whole number that fits an int is read, given either as a number or as a
    // string of digits. Every other form gives UnknownCount, including 3000000000, which passes
    // INT_MAX.
    const int unknown = UserDynamicInfo::UnknownCount;
    QTest::addRow("number") << QByteArray("12") << 12;
    QTest::addRow("zero") << QByteArray("0") << 0;
    QTest::addRow("digits in a string") << QByteArray("\"12\"") << 12;
    QTest::addRow("null") << QByteArray("null") << unknown;
    QTest::addRow("string 12abc") << QByteArray("\"12abc\"") << unknown;
    QTest::addRow("negative") << QByteArray("-5") << unknown;
    QTest::addRow("fraction") << QByteArray("2.5") << unknown;
    QTest::addRow("beyond int") << QByteArray("3000000000") << unknown;
    QTest::addRow("true") << QByteArray("true") << unknown;
    QTest::addRow("object") << QByteArray("{}") << unknown;
}

void tst_ParsePackage::countIsReadOrUnknown()
{
    QFETCH(QByteArray, count);
    QFETCH(int, expected);
    const Parsed parsed = parse(USER_INFO, R"({"id_str":"5","statuses_count":)" + count + "}");
    QCOMPARE(parsed.result, int(SUCCESS));
    QCOMPARE(parsed.package->itemAt<User>(0)->mDynamicInfo.statusesCount(), expected);
}

void tst_ParsePackage::searchErrorTextIsKept()
{
    // A search answer carrying an error member still succeeds; its text is kept in mErrorText
    // beside an empty item list.
    const Parsed parsed = parse(SEARCHED_TWEETS, R"({"statuses":[],"error":"x","search_metadata":{"count":15}})");
    QCOMPARE(parsed.result, int(SUCCESS));
    QCOMPARE(parsed.package->mType, int(SEARCHED_TWEETS));
    QVERIFY(parsed.package->mItems.isEmpty());
    QCOMPARE(parsed.package->mErrorText, QStringLiteral("x"));
}

void tst_ParsePackage::friendshipAnswers_data()
{
    QTest::addColumn<QByteArray>("answer");
    // 1 follows, 0 does not, -1 no answer.
    QTest::addColumn<int>("result");

    // The friendship text is matched without regard to case, after blanks and line ends are
    // trimmed. A JSON object, a partial word or an empty body gives no result.
    QTest::addRow("TRUE with blanks and line end") << QByteArray("  TRUE \r\n") << 1;
    QTest::addRow("true") << QByteArray("true") << 1;
    QTest::addRow("false") << QByteArray("false") << 0;
    QTest::addRow("False with a line end") << QByteArray("False\n") << 0;
    QTest::addRow("other text") << QByteArray("{\"relationship\":{}}") << -1;
    QTest::addRow("cut short") << QByteArray("tr") << -1;
    QTest::addRow("empty") << QByteArray() << -1;
}

void tst_ParsePackage::friendshipAnswers()
{
    QFETCH(QByteArray, answer);
    QFETCH(int, result);

    const Parsed parsed = parse(FRIENDSHIP, answer);
    // For a row with no answer, the result code need only differ from SUCCESS, and the package may
    // be absent or empty.
    if (result < 0) {
        QVERIFY(parsed.result != SUCCESS);
        QVERIFY(!parsed.package || parsed.package->mItems.isEmpty());
        return;
    }
    QCOMPARE(parsed.result, int(SUCCESS));
    QCOMPARE(parsed.package->itemAt<FriendshipResult>(0)->mResult, result == 1);
}

// Every answer type that goes through the JSON parser, with a member "x"
// holding nested arrays or objects. `enclosing` counts the levels the parser
// sees around that member's value, the object a list answer is wrapped in
// included, so the value may nest MaxDepth - enclosing levels itself.
void tst_ParsePackage::nestingPastTheBoundIsRefused_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<bool>("dropped");

    struct Shape
    {
        int type;
        const char *name;
        QByteArray pattern;
        int enclosing;
    };
    // enclosing is 1 when x sits in a bare object, and 3 when it sits in a record inside a list or
    // inside the statuses list of a search object.
    const QList<Shape> shapes{
        {USER_INFO, "user", R"({"id_str":"1","x":%1})", 1},
        {HOME_TIMELINE, "home timeline", R"([{"id_str":"1","x":%1}])", 3},
        {USER_TIMELINE, "user timeline", R"([{"id_str":"1","x":%1}])", 3},
        {SEARCHED_TWEETS, "search", R"({"statuses":[{"id_str":"1","x":%1}]})", 3},
        {SENT_MESSAGES, "sent messages", R"([{"text":"hi","x":%1}])", 3},
        {RECEIVED_MESSAGES, "received messages", R"([{"text":"hi","x":%1}])", 3},
        {FOLLOWING_IDS, "following ids", R"({"ids":[1],"next_cursor":0,"x":%1})", 1},
        {FOLLOWER_IDS, "follower ids", R"({"ids":[1],"next_cursor":0,"x":%1})", 1},
    };
    for (const Shape &shape : shapes) {
        const auto answer = [&shape](const QByteArray &value) {
            QByteArray text = shape.pattern;
            return text.replace("%1", value);
        };
        // In an answer that is a list, or holds one, the bound applies to
        // each element, read on its own below the list; the one element too
        // deep is dropped.
        const bool list = shape.pattern.startsWith('[') || shape.type == SEARCHED_TWEETS;
        // For a home timeline, enclosing 3 plus 1 for the list leaves MaxDepth - 2 levels for x;
        // for a user it leaves MaxDepth - 1. One level more is refused.
        const int atBound = JsonParser::MaxDepth - shape.enclosing + (list ? 1 : 0);
        // Values tens of thousands of levels deep must be refused in the same way as a value one
        // level over the bound.
        QTest::addRow("%s, 53 000 arrays", shape.name) << shape.type << answer(nestedArrays(53000)) << true << list;
        QTest::addRow("%s, 40 600 objects", shape.name) << shape.type << answer(nestedObjects(40600)) << true << list;
        QTest::addRow("%s, arrays one level over", shape.name) << shape.type << answer(nestedArrays(atBound + 1))
                                                               << true << list;
        QTest::addRow("%s, objects one level over", shape.name) << shape.type << answer(nestedObjects(atBound + 1))
                                                                << true << list;
        // At the bound nothing is refused or dropped, so the one record is kept.
        QTest::addRow("%s, arrays at the bound", shape.name) << shape.type << answer(nestedArrays(atBound)) << false
                                                             << false;
        QTest::addRow("%s, objects at the bound", shape.name) << shape.type << answer(nestedObjects(atBound))
                                                              << false << false;
    }
}

void tst_ParsePackage::nestingPastTheBoundIsRefused()
{
    QFETCH(int, type);
    QFETCH(QByteArray, answer);
    QFETCH(bool, refused);
    QFETCH(bool, dropped);

    const Parsed parsed = parse(type, answer);
    QVERIFY(parsed.package);
    // A list answer drops its too-deep element and still succeeds with no items, while a
    // single-record answer fails with PARSE_FAILED. A package is made in both cases.
    QCOMPARE(parsed.result, refused && !dropped ? int(PARSE_FAILED) : int(SUCCESS));
    QCOMPARE(parsed.package->mItems.size(), refused ? 0 : 1);
}

void tst_ParsePackage::tooDeepStatusIsDroppedAndTheRestRead_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("deepIndex");
    QTest::addRow("home, first of 40") << int(HOME_TIMELINE) << 0;
    QTest::addRow("home, eighth of 40") << int(HOME_TIMELINE) << 7;
    QTest::addRow("home, last of 40") << int(HOME_TIMELINE) << 39;
    QTest::addRow("user timeline, eighth of 40") << int(USER_TIMELINE) << 7;
    QTest::addRow("search, first of 40") << int(SEARCHED_TWEETS) << 0;
    QTest::addRow("search, eighth of 40") << int(SEARCHED_TWEETS) << 7;
}

// A retweet chain nested 1 000 deep in one status of 40 (of a search: in
// the object that holds the list).
void tst_ParsePackage::tooDeepStatusIsDroppedAndTheRestRead()
{
    QFETCH(int, type);
    QFETCH(int, deepIndex);
    QList<QByteArray> statuses;
    QStringList expected;
    for (int i = 0; i < 40; ++i) {
        const QByteArray id = QByteArray::number(1000 + i);
        QByteArray status = tweetJson(id, "tweet " + id);
        if (i == deepIndex) {
            // Only the status at deepIndex is made too deep, so expected lists every other id, in
            // order.
            status = withTooDeepRetweet(status);
        } else {
            expected.append(QString::fromLatin1(id));
        }
        statuses.append(status);
    }
    QByteArray answer = "[" + statuses.join(",\n") + "]";
    if (type == SEARCHED_TWEETS)
        answer = R"({"statuses":)" + answer + R"(,"search_metadata":{"count":40,"query":"tea"}})";
    const Parsed parsed = parse(type, answer);
    QCOMPARE(parsed.result, int(SUCCESS));
    QStringList ids;
    for (int i = 0; i < parsed.package->mItems.size(); ++i)
        ids.append(parsed.package->itemAt<Tweet>(i)->id());
    QCOMPARE(ids, expected);
    // The first kept tweet must carry its own text; when deepIndex is 0, that is the second status
    // built.
    QCOMPARE(parsed.package->itemAt<Tweet>(0)->text(), QStringLiteral("tweet ") + expected.first());
}

void tst_ParsePackage::numericIdStrStaysExact_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QByteArray>("answer");

    // Answers whose "id_str" members are numbers rather than strings.
    const QByteArray user = R"({"id_str":)" + BigId + R"(,"name":"Lena","friends_count":12})";
    const QByteArray tweet = R"({"id_str":)" + BigId + R"(,"text":"hi","user":)" + user + "}";
    QTest::addRow("user") << int(USER_INFO) << user;
    QTest::addRow("home timeline") << int(HOME_TIMELINE) << "[" + tweet + "]";
    QTest::addRow("user timeline") << int(USER_TIMELINE) << "[" + tweet + "]";
    QTest::addRow("search") << int(SEARCHED_TWEETS) << R"({"statuses":[)" + tweet + "]}";
}

void tst_ParsePackage::numericIdStrStaysExact()
{
    QFETCH(int, type);
    QFETCH(QByteArray, answer);

    const Parsed parsed = parse(type, answer);
    QCOMPARE(parsed.result, int(SUCCESS));
    QCOMPARE(parsed.package->mItems.size(), 1);
    const QString id = QString::fromLatin1(BigId);
    if (type == USER_INFO) {
        const User *user = parsed.package->itemAt<User>(0);
        QCOMPARE(user->mStaticInfo.mId, id);
        QCOMPARE(user->mDynamicInfo.friendsCount(), 12);
        return;
    }
    // The tweet id, the sender id and the author's id all come from numeric id_str members holding
    // BigId, and each must keep every digit.
    const Tweet *tweet = parsed.package->itemAt<Tweet>(0);
    QCOMPARE(tweet->id(), id);
    QCOMPARE(tweet->senderId(), id);
    QCOMPARE(tweet->senderInfo().mId, id);
}

void tst_ParsePackage::malformedAnswersFail_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QByteArray>("answer");

    const QByteArray timeline = "[" + tweetJson(BigId, "hello") + "," + tweetJson("2", "again") + "]";
    const QByteArray html = "<html><body>Service unavailable</body></html>";
    // Half of a two-tweet list ends inside a record, and the whole answer fails, not just the cut
    // tweet.
    QTest::addRow("truncated home timeline") << int(HOME_TIMELINE) << timeline.left(timeline.size() / 2);
    QTest::addRow("html home timeline") << int(HOME_TIMELINE) << html;
    QTest::addRow("object instead of a timeline") << int(USER_TIMELINE)
                                                  << QByteArray(R"({"errors":[{"code":34}]})");
    // This body, and the two "valid only once wrapped" rows, would parse only if pasted inside an
    // object; the answer must be judged as it was sent.
    QTest::addRow("timeline breaking out of its wrapper") << int(HOME_TIMELINE) << QByteArray(R"([]}, "x": {)");
    QTest::addRow("truncated search") << int(SEARCHED_TWEETS) << QByteArray(R"({"statuses":[{"id_str":"1")");
    QTest::addRow("html search") << int(SEARCHED_TWEETS) << html;
    QTest::addRow("truncated messages") << int(SENT_MESSAGES) << QByteArray(R"([{"sender_id":12)");
    QTest::addRow("truncated ids") << int(FOLLOWER_IDS) << QByteArray(R"({"ids":[1,2,)");
    QTest::addRow("ids not an object") << int(FOLLOWING_IDS) << QByteArray("[1,2]");
    QTest::addRow("truncated user") << int(USER_INFO) << userJson("42", "Ada").left(30);
    QTest::addRow("user not JSON") << int(USER_INFO) << html;
    QTest::addRow("timeline valid only once wrapped") << int(HOME_TIMELINE) << QByteArray(R"([], "x": 1)");
    QTest::addRow("messages valid only once wrapped") << int(RECEIVED_MESSAGES)
                                                      << QByteArray(R"([], "receivedMsgList": [])");
    // Leading zeros, non-ASCII digits and number member names lie outside the JSON grammar, and
    // each fails rather than being read loosely.
    QTest::addRow("ids with a leading zero") << int(FOLLOWING_IDS) << QByteArray(R"({"ids":[012],"next_cursor":0})");
    QTest::addRow("number as a member name") << int(FOLLOWER_IDS) << QByteArray(R"({"ids":[1],782:782})");
    QTest::addRow("ids in Arabic-Indic digits") << int(FOLLOWER_IDS)
                                                << QString::fromUtf8(R"({"ids":[١٢],"next_cursor":0})").toUtf8();
    QTest::addRow("user id with a leading zero") << int(USER_INFO) << QByteArray(R"({"id_str":0042,"name":"x"})");
    // A raw tab inside a string must fail, even in a record whose id_str is a number.
    QTest::addRow("raw tab in a text beside a numeric id")
        << int(HOME_TIMELINE) << R"([{"id_str":)" + BigId + ",\"text\":\"a\tb\"}]";
}

void tst_ParsePackage::malformedAnswersFail()
{
    QFETCH(int, type);
    QFETCH(QByteArray, answer);

    const Parsed parsed = parse(type, answer);
    // Every malformed row yields PARSE_FAILED together with a package that holds no items.
    QCOMPARE(parsed.result, int(PARSE_FAILED));
    QVERIFY(parsed.package);
    QVERIFY(parsed.package->mItems.isEmpty());
}

void tst_ParsePackage::createdTimeFollowsTimeZone()
{
    // TimeZone and IsSetTimeZone are process-wide, so they are saved and put back before the
    // compare, which could return early.
    const bool wasSet = IsSetTimeZone;
    const float zone = TimeZone;
    IsSetTimeZone = true;
    TimeZone = 8.0f;
    const Parsed parsed = parse(HOME_TIMELINE, "[" + tweetJson("1", "x") + "]");
    IsSetTimeZone = wasSet;
    TimeZone = zone;
    // 13:08 UTC shifted by 8 hours shows as 21:08 in the created-time text.
    QCOMPARE(parsed.package->itemAt<Tweet>(0)->createdTime(), QStringLiteral("2008.08.27 at 21:08"));
}

void tst_ParsePackage::valueRecordsAreMetaTypes()
{
    // Both records must be registered as meta types to travel in a QVariant; the round trips below
    // check that each field survives.
    QVERIFY(QMetaType::type("Tweet_Data_S") != QMetaType::UnknownType);
    QVERIFY(QMetaType::type("Follow_Data_S") != QMetaType::UnknownType);

    const Tweet_Data_S empty;
    QVERIFY(empty.userId.isEmpty() && empty.text.isEmpty() && empty.tweetId.isEmpty());
    // A default record has empty strings and every flag false.
    QVERIFY(!empty.isFavorited && !empty.isFollowing && !empty.isProtected && !empty.isRetweeted);

    Tweet_Data_S tweet;
    tweet.userId = QStringLiteral("1");
    tweet.photoUrl = QStringLiteral("p");
    tweet.name = QStringLiteral("n");
    tweet.screenName = QStringLiteral("s");
    tweet.isFavorited = true;
    tweet.text = QStringLiteral("t");
    tweet.createdTime = QStringLiteral("c");
    tweet.tweetId = QString::fromLatin1(BigId);
    tweet.isRetweeted = true;
    const Tweet_Data_S copy = QVariant::fromValue(tweet).value<Tweet_Data_S>();
    QCOMPARE(copy.userId, tweet.userId);
    QCOMPARE(copy.photoUrl, tweet.photoUrl);
    QCOMPARE(copy.name, tweet.name);
    QCOMPARE(copy.screenName, tweet.screenName);
    QCOMPARE(copy.text, tweet.text);
    QCOMPARE(copy.createdTime, tweet.createdTime);
    QCOMPARE(copy.tweetId, tweet.tweetId);
    QVERIFY(copy.isFavorited && copy.isRetweeted && !copy.isFollowing && !copy.isProtected);

    Follow_Data_S user;
    user.userId = QString::fromLatin1(MaxId);
    user.isFollowing = true;
    const Follow_Data_S userCopy = QVariant::fromValue(user).value<Follow_Data_S>();
    QCOMPARE(userCopy.userId, user.userId);
    QVERIFY(userCopy.isFollowing);
}

QTEST_GUILESS_MAIN(tst_ParsePackage)
#include "tst_parsepackage.moc"
