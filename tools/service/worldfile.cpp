/*
 * Converts a World to and from a JSON world file. parse sets the settings first, then adds every
 * user, then adds follows in a second pass over the users array, then tweets, messages and tokens.
 * Only after all of that does it check that a consumer key and the demo user exist. load reads a
 * file and hands it to parse. toJson writes the same keys through JsonWriter, using World's
 * whole-list accessors plus following() for each user, and save stores that text through
 * QSaveFile.
 */
#include "worldfile.h"

#include "jsonwriter.h"
#include "world.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QVariant>

namespace {
// Going through QVariant turns a JSON number into a 64-bit integer; a missing or non-numeric value
// gives 0, which the records treat as "none".
qint64 idOf(const QJsonValue &value)
{
    return value.toVariant().toLongLong();
}

QDateTime timeOf(const QJsonValue &value)
{
    // A missing or unparseable string yields an invalid QDateTime rather than failing the load.
    return QDateTime::fromString(value.toString(), Qt::ISODate).toUTC();
}

QString timeText(const QDateTime &time)
{
    return time.toUTC().toString(Qt::ISODate);
}

WorldUser readUser(const QJsonObject &object)
{
    WorldUser user;
    user.id = idOf(object.value("id"));
    user.screenName = object.value("screen_name").toString();
    user.name = object.value("name").toString();
    user.location = object.value("location").toString();
    user.url = object.value("url").toString();
    user.description = object.value("description").toString();
    user.password = object.value("password").toString();
    user.isProtected = object.value("protected").toBool();
    user.createdAt = timeOf(object.value("created_at"));
    user.listedCount = object.value("listed_count").toInt();
    const QJsonObject picture = object.value("picture").toObject();
    // Passing the current field as the default keeps the record's defaults (png, 48 by 48) when
    // the picture object or one of its keys is absent.
    user.pictureFormat = picture.value("format").toString(user.pictureFormat);
    user.pictureWidth = picture.value("width").toInt(user.pictureWidth);
    user.pictureHeight = picture.value("height").toInt(user.pictureHeight);
    return user;
}

WorldTweet readTweet(const QJsonObject &object)
{
    WorldTweet tweet;
    tweet.id = idOf(object.value("id"));
    tweet.userId = idOf(object.value("user_id"));
    tweet.text = object.value("text").toString();
    tweet.createdAt = timeOf(object.value("created_at"));
    tweet.inReplyToStatusId = idOf(object.value("in_reply_to_status_id"));
    tweet.inReplyToUserId = idOf(object.value("in_reply_to_user_id"));
    tweet.retweetOf = idOf(object.value("retweet_of"));
    // favoritedBy is a set, so an id listed twice in the file is stored once.
    for (const QJsonValue &id : object.value("favorited_by").toArray())
        tweet.favoritedBy.insert(idOf(id));
    return tweet;
}

WorldMessage readMessage(const QJsonObject &object)
{
    WorldMessage message;
    message.id = idOf(object.value("id"));
    message.senderId = idOf(object.value("sender_id"));
    message.recipientId = idOf(object.value("recipient_id"));
    message.text = object.value("text").toString();
    message.createdAt = timeOf(object.value("created_at"));
    return message;
}

void writeUser(JsonWriter &json, const WorldUser &user, const World &world)
{
    json.beginObject();
    json.key("id").value(user.id).key("screen_name").value(user.screenName).key("name").value(user.name);
    json.key("location").value(user.location).key("url").value(user.url);
    json.key("description").value(user.description);
    // The key is left out for users without a password; readUser turns the missing key back into
    // an empty string, so saving and loading keep it empty.
    if (!user.password.isEmpty())
        json.key("password").value(user.password);
    json.key("protected").value(user.isProtected).key("created_at").value(timeText(user.createdAt));
    json.key("listed_count").value(user.listedCount);
    json.key("picture").beginObject().key("format").value(user.pictureFormat);
    json.key("width").value(user.pictureWidth).key("height").value(user.pictureHeight).endObject();
    // Oldest follow first, so that loading rebuilds the same order.
    json.key("following").beginArray();
    const QVector<qint64> following = world.following(user.id);
    // For example, following() returning 30, 20, 10 (newest first) writes the array as 10, 20, 30.
    for (auto it = following.crbegin(); it != following.crend(); ++it)
        json.value(*it);
    json.endArray().endObject();
}

void writeTweet(JsonWriter &json, const WorldTweet &tweet)
{
    json.beginObject();
    json.key("id").value(tweet.id).key("user_id").value(tweet.userId).key("text").value(tweet.text);
    json.key("created_at").value(timeText(tweet.createdAt));
    // Zero ids are left out and idOf reads them back as 0. in_reply_to_user_id is written only
    // when the status id is non-zero.
    if (tweet.inReplyToStatusId) {
        json.key("in_reply_to_status_id").value(tweet.inReplyToStatusId);
        json.key("in_reply_to_user_id").value(tweet.inReplyToUserId);
    }
    if (tweet.retweetOf)
        json.key("retweet_of").value(tweet.retweetOf);
    if (!tweet.favoritedBy.isEmpty()) {
        QList<qint64> ids = tweet.favoritedBy.values();
        // QSet iteration order is unspecified, so sorting keeps the saved file the same from one
        // save to the next.
        std::sort(ids.begin(), ids.end());
        json.key("favorited_by").beginArray();
        for (qint64 id : ids)
            json.value(id);
        json.endArray();
    }
    json.endObject();
}

void writeMessage(JsonWriter &json, const WorldMessage &message)
{
    json.beginObject();
    json.key("id").value(message.id).key("sender_id").value(message.senderId);
    json.key("recipient_id").value(message.recipientId).key("text").value(message.text);
    json.key("created_at").value(timeText(message.createdAt)).endObject();
}
}

bool WorldFile::load(const QString &path, World *world, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot read %1: %2").arg(path, file.errorString());
        return false;
    }
    return parse(file.readAll(), world, error);
}

bool WorldFile::parse(const QByteArray &json, World *world, QString *error)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    // A syntax error or a top-level array both fail here, before anything has been added to the
    // world.
    if (!document.isObject()) {
        *error = QStringLiteral("world is not a JSON object: %1").arg(parseError.errorString());
        return false;
    }
    const QJsonObject root = document.object();
    const QJsonObject consumer = root.value("consumer").toObject();
    world->setConsumer(consumer.value("key").toString(), consumer.value("secret").toString());
    // Falls back to 5000 when the key is missing or not an integer, the same value as World's
    // member default.
    world->setIdPageSize(root.value("id_page_size").toInt(5000));
    // A missing key gives an empty list, so no query is rejected.
    world->setRejectedQueries(root.value("rejected_queries").toVariant().toStringList());
    world->setDemoScreenName(root.value("demo_screen_name").toString());

    const QJsonArray users = root.value("users").toArray();
    for (const QJsonValue &user : users)
        world->addUser(readUser(user.toObject()));
    // Follows are added only after every user record has been added. The follower id is read again
    // from each object rather than taken from the earlier pass.
    for (const QJsonValue &user : users) {
        const QJsonObject object = user.toObject();
        for (const QJsonValue &followee : object.value("following").toArray())
            world->addFollow(idOf(object.value("id")), idOf(followee));
    }
    for (const QJsonValue &tweet : root.value("tweets").toArray())
        world->addTweet(readTweet(tweet.toObject()));
    for (const QJsonValue &message : root.value("messages").toArray())
        world->addMessage(readMessage(message.toObject()));
    for (const QJsonValue &value : root.value("tokens").toArray()) {
        const QJsonObject object = value.toObject();
        // The braces fill WorldToken in field order: token, secret, then userId.
        world->addToken({object.value("token").toString(), object.value("secret").toString(),
                         idOf(object.value("user_id"))});
    }
    // This check runs after everything has been added, so a failure here leaves the world already
    // filled. An unknown demo screen name fails the same way as a missing consumer key.
    if (world->consumerKey().isEmpty() || !world->userByScreenName(world->demoScreenName())) {
        *error = QStringLiteral("world lacks the consumer or the demo user");
        return false;
    }
    return true;
}

bool WorldFile::save(const QString &path, const World &world)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(toJson(world));
    // QSaveFile writes to a temporary file and replaces the target only on commit. A failed write
    // makes commit return false, so one result covers both the write and the rename.
    return file.commit();
}

QByteArray WorldFile::toJson(const World &world)
{
    JsonWriter json;
    json.beginObject();
    json.key("consumer").beginObject().key("key").value(world.consumerKey());
    json.key("secret").value(world.consumerSecret()).endObject();
    json.key("id_page_size").value(world.idPageSize());
    json.key("rejected_queries").beginArray();
    for (const QString &query : world.rejectedQueries())
        json.value(query);
    json.endArray();
    json.key("demo_screen_name").value(world.demoScreenName());
    json.key("users").beginArray();
    for (const WorldUser &user : world.users())
        writeUser(json, user, world);
    json.endArray().key("tweets").beginArray();
    for (const WorldTweet &tweet : world.tweets())
        writeTweet(json, tweet);
    json.endArray().key("messages").beginArray();
    for (const WorldMessage &message : world.messages())
        writeMessage(json, message);
    json.endArray().key("tokens").beginArray();
    for (const WorldToken &token : world.tokens()) {
        json.beginObject().key("token").value(token.token).key("secret").value(token.secret);
        json.key("user_id").value(token.userId).endObject();
    }
    json.endArray().endObject();
    // A trailing newline ends the file text.
    return json.text() + '\n';
}
