// parsePackage and the records it builds, on any type and any answer. The
// first byte picks the package type (0 to 10, so that the bad types are
// tried too), the rest is the answer. Beyond survival: the result codes and
// the records must match what Qt's strict parser reads in the same answer.
#include "fuzzsupport.h"
#include "jsonexpectation.h"

#include "core/errorcode.h"
#include "data/friendids.h"
#include "data/friendshipresult.h"
#include "data/message.h"
#include "data/package.h"
#include "data/packagetype.h"
#include "data/parsepackage.h"
#include "data/tweet.h"
#include "data/user.h"
#include "net/jsonparser.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>
#include <memory>

namespace {

// A first byte taken modulo 11 gives 0 to 10.
const int TypeCount = 11;
// At or above this magnitude a double cannot hold every integer, so such ids are not checked.
const double ExactDoubles = 9007199254740992.0; // 2^53

// These types answer with an array at the top.
bool isListType(int type)
{
    return type == HOME_TIMELINE || type == USER_TIMELINE || type == SENT_MESSAGES || type == RECEIVED_MESSAGES;
}

// These types answer with an object at the top.
bool isObjectType(int type)
{
    return type == USER_INFO || type == SEARCHED_TWEETS || type == FOLLOWING_IDS || type == FOLLOWER_IDS;
}

void check(bool rule, const char *name, const QString &detail = QString())
{
    if (!rule)
        FuzzSupport::fail(name, detail);
}

// The text an id must come out as, when the strict reading fixes it: a
// string as it stands, an integer that a double holds exactly as its digits.
bool expectedId(const QVariant &value, QString *id)
{
    // A string id must come out exactly as it was sent.
    if (value.userType() == QMetaType::QString) {
        *id = value.toString();
        return true;
    }
    if (value.userType() != QMetaType::Double)
        return false;
    const double number = value.toDouble();
    // A fraction, a magnitude of 2^53 or more, or -0 fixes no single text, so no expectation is
    // given: 1e3 expects "1000" and 1.5 expects none.
    if (number != std::floor(number) || std::fabs(number) >= ExactDoubles || (number == 0 && std::signbit(number)))
        return false;
    *id = QString::number(static_cast<qint64>(number));
    return true;
}

// When the strict reading fixes no text, the id is not checked at all.
void checkId(const QString &ours, const QVariant &value, const char *rule)
{
    QString id;
    if (expectedId(value, &id))
        check(ours == id, rule, QStringLiteral("%1, expected %2").arg(ours, id));
}

void checkTweet(const Tweet *tweet, const QVariantHash &object, int type)
{
    checkId(tweet->id(), object.value(QStringLiteral("id_str")), "tweet id as sent");
    checkId(tweet->senderId(), object.value(QStringLiteral("user")).toHash().value(QStringLiteral("id_str")),
            "sender id as sent");
    if (object.value(QStringLiteral("text")).userType() == QMetaType::QString)
        check(tweet->text() == object.value(QStringLiteral("text")).toString(), "tweet text as sent");
    if (type == SEARCHED_TWEETS)
        check(!tweet->isFavorited() && !tweet->isRetweeted() && !tweet->isProtected(), "search flags stay false");
    // Only called to run the time conversion on the tweet's text.
    tweet->createdTime();
}

void checkMessage(const Message *message, const QVariantHash &object)
{
    checkId(message->mSenderId, object.value(QStringLiteral("sender_id")), "sender id as sent");
    checkId(message->mRecipientId, object.value(QStringLiteral("recipient_id")), "recipient id as sent");
}

void checkIds(const FriendIds *ids, const QVariantHash &object)
{
    const QVariantList expected = object.value(QStringLiteral("ids")).toList();
    // There must be one id for each element of "ids", in order.
    check(ids->mIds.size() == expected.size(), "one id per element",
          QStringLiteral("%1, expected %2").arg(ids->mIds.size()).arg(expected.size()));
    for (int i = 0; i < expected.size(); ++i)
        checkId(ids->mIds.at(i), expected.at(i), "id list as sent");
    checkId(ids->mNextCursor, object.value(QStringLiteral("next_cursor")), "cursor as sent");
}

// The records of an answer that QJsonDocument read as `document`.
void checkRecords(const Package &package, int type, const QJsonDocument &document)
{
    // A list type gives one record per array element: tweets for the two timelines and messages
    // for the two message lists.
    if (isListType(type)) {
        const QVariantList elements = JsonExpectation::value(document.array()).toList();
        check(package.mItems.size() == elements.size(), "one record per element",
              QStringLiteral("%1, expected %2").arg(package.mItems.size()).arg(elements.size()));
        for (int i = 0; i < elements.size(); ++i) {
            if (type == HOME_TIMELINE || type == USER_TIMELINE)
                checkTweet(package.itemAt<Tweet>(i), elements.at(i).toHash(), type);
            else
                checkMessage(package.itemAt<Message>(i), elements.at(i).toHash());
        }
        return;
    }
    // Object types read the whole object once and check it member by member.
    const QVariantHash object = JsonExpectation::parsed(document);
    if (type == SEARCHED_TWEETS) {
        const QVariantList statuses = object.value(QStringLiteral("statuses")).toList();
        check(package.mItems.size() == statuses.size(), "one tweet per status");
        for (int i = 0; i < statuses.size(); ++i)
            checkTweet(package.itemAt<Tweet>(i), statuses.at(i).toHash(), type);
        // The search error text is checked only when no statuses came back.
        if (statuses.isEmpty() && object.value(QStringLiteral("error")).userType() == QMetaType::QString)
            check(package.mErrorText == object.value(QStringLiteral("error")).toString(), "search error text kept");
    } else if (type == FOLLOWING_IDS || type == FOLLOWER_IDS) {
        check(package.mItems.size() == 1, "one id page");
        checkIds(package.itemAt<FriendIds>(0), object);
    } else {
        // USER_INFO is the only object type left at this point.
        check(package.mItems.size() == 1, "one user");
        checkId(package.itemAt<User>(0)->mStaticInfo.mId, object.value(QStringLiteral("id_str")), "user id as sent");
    }
}

// What Qt's strict parser says of the same answer.
void compareWithStrictReading(int type, const QByteArray &answer, int result, const Package &package)
{
    // Text that is not UTF-8 or is nested deeper than the parser allows is left out, since the two
    // readings differ there.
    if (!FuzzSupport::isUtf8(answer) || FuzzSupport::nestingDepth(answer) > JsonParser::MaxDepth)
        return;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(answer, &error);
    if (FuzzSupport::isQtOnlyRefusal(error))
        return;
    // Anything Qt refuses or isLaxJson flags must not succeed, though either failure code will do.
    if (error.error != QJsonParseError::NoError || FuzzSupport::isLaxJson(answer)) {
        check(result != SUCCESS, "an answer that is not JSON is refused", error.errorString());
        return;
    }
    // For an array, document.object() is empty, so an object type given an array counts as the
    // wrong shape.
    const bool rightShape = isListType(type) ? document.isArray() : !document.object().isEmpty();
    if (!rightShape) {
        check(result == PARSE_FAILED, "an answer of the wrong shape is refused");
        return;
    }
    check(result == SUCCESS, "a well-formed answer is read", QString::number(result));
    // With repeated names Qt keeps only one member, so the records cannot be matched member by
    // member.
    if (!FuzzSupport::hasRepeatedNames(answer, document))
        checkRecords(package, type, document);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    FuzzSupport::start(FuzzSupport::Application::Core);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const int type = data[0] % TypeCount;
    // Copied, so that reading past the answer's end is caught.
    const QByteArray answer(reinterpret_cast<const char *>(data + 1), static_cast<int>(size - 1));
    // QByteArray keeps a zero byte after its data, so a read just past the end would go unnoticed;
    // this block has no spare byte.
    std::unique_ptr<char[]> bytes(new char[answer.size()]);
    std::copy(answer.begin(), answer.end(), bytes.get());
    FuzzSupport::clearLog();
    Package *raw = nullptr;
    const int result = parsePackage(type, bytes.get(), answer.size(), &raw);
    // The package is owned here from now on, whatever result was returned.
    std::unique_ptr<Package> package(raw);
    check(result == SUCCESS || result == ERR_FAILED || result == PARSE_FAILED, "result is a known code",
          QString::number(result));
    // An empty answer must fail with ERR_FAILED and hand out no package.
    if (answer.isEmpty()) {
        check(result == ERR_FAILED && !package, "no answer, no package");
        return 0;
    }
    check(package != nullptr, "the package is handed out");
    // Every other type must still get a package, but an empty one.
    if (type < USER_INFO || type > FRIENDSHIP) {
        check(result == ERR_FAILED && package->mItems.isEmpty(), "unknown type refused");
        return 0;
    }
    if (isObjectType(type) || isListType(type))
        compareWithStrictReading(type, answer, result, *package);
    if (type == FRIENDSHIP) {
        // The word is trimmed and matched without regard to case, so " TRUE\n" is accepted.
        const QString word = QString::fromUtf8(answer.constData(), answer.size()).trimmed();
        const bool isWord = word.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0
                            || word.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0;
        check((result == SUCCESS) == isWord,
              "friendship is answered exactly by the word true or false");
    }
    // Whatever the type, a refused answer must hold no records.
    if (result != SUCCESS) {
        check(package->mItems.isEmpty(), "a refused answer holds no records");
        return 0;
    }
    check(package->mType == type, "the package has its type");
    if (type == FRIENDSHIP) {
        // "False" or any casing of "false" must give a false result.
        const bool expected = QString::fromUtf8(answer.constData(), answer.size()).trimmed().compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
        check(package->mItems.size() == 1 && package->itemAt<FriendshipResult>(0)->mResult == expected,
              "friendship is true exactly for the word true");
    }
    return 0;
}
