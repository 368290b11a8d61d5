#include "parsepackage.h"

#include "friendids.h"
#include "friendshipresult.h"
#include "jsonintegers.h"
#include "message.h"
#include "package.h"
#include "packagetype.h"
#include "tweet.h"
#include "user.h"
#include "core/errorcode.h"
#include "net/jsonparser.h"

#include <QDebug>
#include <new>

namespace {

// Answers are parsed only when they are strict JSON, with their integers
// quoted first: an id keeps every digit whatever member holds it (a numeric
// "id_str" included). What the script engine would tolerate beyond JSON is
// refused, as its integers could not be quoted safely.
bool quoteAnswer(const QString &text, QString *quoted)
{
    bool isJson = false;
    *quoted = quoteJsonIntegers(text, &isJson);
    if (!isJson)
        qDebug() << "parsePackage: the answer is not JSON";
    return isJson;
}

// The parser yields objects, so a top-level array is put under a key first.
QString wrap(const QString &key, const QString &json)
{
    return QStringLiteral("{\"") + key + QStringLiteral("\":") + json + QLatin1Char('}');
}

// An array nested too deep as a whole: each element is read on its own,
// and one too deep to read is dropped, so that one status cannot blank a
// whole page.
int parseElements(const QString &quoted, const QString &key, QVariantList *list)
{
    QStringList elements;
    if (!JsonParser::splitArray(quoted, &elements))
        return PARSE_FAILED;
    for (int i = 0; i < elements.size(); ++i) {
        const QVariant value = JsonParser().parse(wrap(key, elements.at(i))).value(key);
        if (!value.isValid()) {
            qDebug() << "parsePackage: element" << i << "of" << key << "could not be read (nested too deep), dropped";
            continue;
        }
        // Nested arrays are flattened, as a whole answer's are.
        if (value.userType() == QMetaType::QVariantList)
            *list += value.toList();
        else
            list->append(value);
    }
    return SUCCESS;
}

// An object holding a list, nested too deep as a whole: each member is read
// on its own and each list element by element, so that one status too deep
// is dropped, not the whole answer.
void parseMembers(const QString &quoted, QVariantHash *object)
{
    QStringList names;
    QStringList values;
    if (!JsonParser::splitObject(quoted, &names, &values))
        return;
    for (int i = 0; i < names.size(); ++i) {
        QVariantList list;
        if (values.at(i).trimmed().startsWith(QLatin1Char('['))
            && parseElements(values.at(i), names.at(i), &list) == SUCCESS) {
            object->insert(names.at(i), list);
            continue;
        }
        const QVariant value = JsonParser().parse(wrap(names.at(i), values.at(i))).value(names.at(i));
        if (value.isValid())
            object->insert(names.at(i), value);
        else
            qDebug() << "parsePackage: member" << names.at(i) << "could not be read (nested too deep), dropped";
    }
}

// A failed parse is an empty hash: every answer we read has members. A
// top-level array would come out as a hash of indexes, so it is refused.
int parseObject(const QString &text, QVariantHash *object, bool holdsList = false)
{
    QString quoted;
    if (!quoteAnswer(text, &quoted))
        return PARSE_FAILED;
    if (holdsList && JsonParser::isTooDeep(quoted))
        parseMembers(quoted, object);
    else if (quoted.trimmed().startsWith(QLatin1Char('{')))
        *object = JsonParser().parse(quoted);
    if (object->isEmpty()) {
        qDebug() << "parsePackage: the answer is not a JSON object";
        return PARSE_FAILED;
    }
    return SUCCESS;
}

int parseList(const QString &text, const QString &key, QVariantList *list)
{
    QString quoted;
    if (!quoteAnswer(text, &quoted))
        return PARSE_FAILED;
    const QString wrapped = wrap(key, quoted);
    if (JsonParser::isTooDeep(wrapped) && parseElements(quoted, key, list) == SUCCESS)
        return SUCCESS;
    const QVariant value = JsonParser().parse(wrapped).value(key);
    if (value.userType() != QMetaType::QVariantList) {
        qDebug() << "parsePackage: the answer is not a JSON array, key" << key;
        return PARSE_FAILED;
    }
    *list = value.toList();
    return SUCCESS;
}

void appendTweets(Package *package, const QVariantList &list, int type)
{
    for (const QVariant &element : list)
        package->mItems.append(new Tweet(element.toHash(), type));
}

int parseUser(const QString &text, Package *package)
{
    QVariantHash object;
    if (parseObject(text, &object) != SUCCESS)
        return PARSE_FAILED;
    User *user = new (std::nothrow) User(object);
    if (!user) {
        qDebug() << "parsePackage: out of memory for a User record";
        return PARSE_FAILED;
    }
    package->mItems.append(user);
    return SUCCESS;
}

int parseTimeline(const QString &text, int type, Package *package)
{
    QVariantList list;
    if (parseList(text, QStringLiteral("tweetsList"), &list) != SUCCESS)
        return PARSE_FAILED;
    appendTweets(package, list, type);
    return SUCCESS;
}

int parseSearch(const QString &text, Package *package)
{
    QVariantHash object;
    if (parseObject(text, &object, true) != SUCCESS)
        return PARSE_FAILED;
    const QVariantList list = object.value(QStringLiteral("statuses")).toList();
    if (list.isEmpty())
        package->mErrorText = object.value(QStringLiteral("error")).toString();
    else
        appendTweets(package, list, SEARCHED_TWEETS);
    return SUCCESS;
}

int parseMessages(const QString &text, int type, Package *package)
{
    const QString key = type == SENT_MESSAGES ? QStringLiteral("sentMsgList") : QStringLiteral("receivedMsgList");
    QVariantList list;
    if (parseList(text, key, &list) != SUCCESS)
        return PARSE_FAILED;
    for (const QVariant &element : list)
        package->mItems.append(new Message(element.toHash()));
    return SUCCESS;
}

int parseIds(const QString &text, Package *package)
{
    QVariantHash object;
    if (parseObject(text, &object) != SUCCESS)
        return PARSE_FAILED;
    package->mItems.append(new FriendIds(object));
    return SUCCESS;
}

// The bare word true or false. Anything else, a cut or garbled answer
// included, answers nothing: reading it as false would refuse a follower.
int parseFriendship(const QString &text, Package *package)
{
    const QString word = text.trimmed();
    const bool result = word.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
    if (!result && word.compare(QLatin1String("false"), Qt::CaseInsensitive) != 0) {
        qDebug() << "parsePackage: the friendship answer is neither true nor false";
        return PARSE_FAILED;
    }
    package->mItems.append(new FriendshipResult(result));
    return SUCCESS;
}

int parseByType(int type, const QString &text, Package *package)
{
    switch (type) {
    case USER_INFO:
        return parseUser(text, package);
    case HOME_TIMELINE:
    case USER_TIMELINE:
        return parseTimeline(text, type, package);
    case SEARCHED_TWEETS:
        return parseSearch(text, package);
    case SENT_MESSAGES:
    case RECEIVED_MESSAGES:
        return parseMessages(text, type, package);
    case FOLLOWING_IDS:
    case FOLLOWER_IDS:
        return parseIds(text, package);
    default:
        return parseFriendship(text, package);
    }
}

} // namespace

int parsePackage(int type, const char *data, int length, Package **package)
{
    if (!data || length <= 0 || !package) {
        qDebug() << "parsePackage: no data to parse, length" << length;
        return ERR_FAILED;
    }
    *package = new Package;
    if (type < USER_INFO || type > FRIENDSHIP) {
        qDebug() << "parsePackage: unknown package type" << type;
        return ERR_FAILED;
    }
    const int result = parseByType(type, QString::fromUtf8(data, length), *package);
    if (result != SUCCESS)
        return result;
    (*package)->mType = type;
    return SUCCESS;
}
