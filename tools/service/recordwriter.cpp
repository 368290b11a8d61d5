/*
 * Serialises World users, statuses and direct messages to API JSON through a JsonWriter, as seen
 * by mViewerId. writeTweet embeds the author through writeUser and, for a retweet, the original
 * status through a recursive call. For a retweet, counts and viewer flags are taken from the
 * original status. Each status and message ends with an entities object built from regular
 * expressions over its text.
 */
#include "recordwriter.h"

#include "jsonwriter.h"
#include "world.h"

#include <QLocale>
#include <QRegularExpression>

namespace {
// Entity offsets count code points, not UTF-16 units.
int codePointIndex(const QString &text, int utf16Index)
{
    // The prefix is converted to UCS-4 and its length counted. In "😀 #a", "#" is at UTF-16 index 3
    // but code point index 2, because the emoji takes two UTF-16 units.
    return text.leftRef(utf16Index).toUcs4().size();
}

void writeIndices(JsonWriter &json, const QString &text, const QRegularExpressionMatch &match)
{
    json.key("indices").beginArray();
    // The pair is the start and end of the whole match, with the end exclusive.
    json.value(codePointIndex(text, match.capturedStart())).value(codePointIndex(text, match.capturedEnd()));
    json.endArray();
}
}

RecordWriter::RecordWriter(const World &world, qint64 viewerId, const QString &pictureBase)
    : mWorld(world), mViewerId(viewerId), mPictureBase(pictureBase)
{
}

void RecordWriter::writeUser(JsonWriter &json, const WorldUser &user) const
{
    // The address is the base followed by the lower-cased name, for example base + "alice.png".
    const QString picture = mPictureBase + pictureName(user);
    json.beginObject();
    json.key("id").value(user.id).key("id_str").value(QString::number(user.id));
    json.key("name").value(user.name).key("screen_name").value(user.screenName);
    json.key("location").value(user.location).key("description").value(user.description);
    json.key("url");
    if (user.url.isEmpty())
        json.null();
    else
        json.value(user.url);
    json.key("protected").value(user.isProtected);
    // Counts are worked out from the World each time a user is written, so they always match the
    // current state.
    json.key("followers_count").value(mWorld.followers(user.id).size());
    json.key("friends_count").value(mWorld.following(user.id).size());
    json.key("listed_count").value(user.listedCount);
    json.key("created_at").value(serviceTime(user.createdAt));
    json.key("favourites_count").value(mWorld.favouritesCount(user.id));
    json.key("statuses_count").value(mWorld.statusesCount(user.id));
    json.key("lang").value("en");
    json.key("profile_image_url").value(picture).key("profile_image_url_https").value(picture);
    // "following" depends on the viewer: it tells whether mViewerId follows this user.
    json.key("following").value(mWorld.follows(mViewerId, user.id));
    json.endObject();
}

void RecordWriter::writeTweet(JsonWriter &json, const WorldTweet &tweet) const
{
    const WorldUser *author = mWorld.user(tweet.userId);
    const WorldUser *repliedTo = mWorld.user(tweet.inReplyToUserId);
    const WorldTweet *original = mWorld.tweet(tweet.retweetOf);
    // For a retweet, counts and flags use the original status, so the retweet and its original
    // show the same numbers.
    const qint64 countedId = original ? original->id : tweet.id;
    json.beginObject();
    json.key("created_at").value(serviceTime(tweet.createdAt));
    json.key("id").value(tweet.id).key("id_str").value(QString::number(tweet.id));
    json.key("text").value(tweet.text);
    json.key("source").value("web").key("truncated").value(false);
    json.key("in_reply_to_status_id").idOrNull(tweet.inReplyToStatusId);
    json.key("in_reply_to_status_id_str").idTextOrNull(tweet.inReplyToStatusId);
    json.key("in_reply_to_user_id").idOrNull(tweet.inReplyToUserId);
    json.key("in_reply_to_user_id_str").idTextOrNull(tweet.inReplyToUserId);
    json.key("in_reply_to_screen_name");
    if (repliedTo)
        json.value(repliedTo->screenName);
    else
        json.null();
    json.key("user");
    if (author)
        writeUser(json, *author);
    else
        json.null();
    if (original) {
        json.key("retweeted_status");
        writeTweet(json, *original);
    }
    json.key("retweet_count").value(mWorld.retweetCount(countedId));
    // The tweet passed in must be a record of mWorld, because the lookup by countedId is
    // dereferenced without a check.
    json.key("favorite_count").value(mWorld.tweet(countedId)->favoritedBy.size());
    json.key("favorited").value(mWorld.tweet(countedId)->favoritedBy.contains(mViewerId));
    json.key("retweeted").value(mWorld.hasRetweeted(mViewerId, countedId));
    json.key("lang").value("en");
    writeEntities(json, tweet.text);
    json.endObject();
}

void RecordWriter::writeMessage(JsonWriter &json, const WorldMessage &message) const
{
    const WorldUser *sender = mWorld.user(message.senderId);
    const WorldUser *recipient = mWorld.user(message.recipientId);
    json.beginObject();
    json.key("id").value(message.id).key("id_str").value(QString::number(message.id));
    json.key("text").value(message.text);
    json.key("created_at").value(serviceTime(message.createdAt));
    json.key("sender_id").value(message.senderId).key("sender_id_str").value(QString::number(message.senderId));
    json.key("recipient_id").value(message.recipientId);
    json.key("recipient_id_str").value(QString::number(message.recipientId));
    // An unknown sender or recipient gives an empty screen name here, while the nested object
    // below is null.
    json.key("sender_screen_name").value(sender ? sender->screenName : QString());
    json.key("recipient_screen_name").value(recipient ? recipient->screenName : QString());
    json.key("sender");
    if (sender)
        writeUser(json, *sender);
    else
        json.null();
    json.key("recipient");
    if (recipient)
        writeUser(json, *recipient);
    else
        json.null();
    writeEntities(json, message.text);
    json.endObject();
}

QString RecordWriter::serviceTime(const QDateTime &time)
{
    // The C locale keeps day and month names in English on any system, and converting to UTC makes
    // the literal "+0000" correct.
    return QLocale::c().toString(time.toUTC(), QStringLiteral("ddd MMM dd HH:mm:ss +0000 yyyy"));
}

QString RecordWriter::pictureName(const WorldUser &user)
{
    // The name is lower-cased so that Pictures::picture, which lower-cases its lookup, finds it
    // whatever case a request uses.
    return user.screenName.toLower() + '.' + user.pictureFormat;
}

void RecordWriter::writeEntities(JsonWriter &json, const QString &text) const
{
    static const QRegularExpression hashtag(QStringLiteral("#(\\w+)"));
    static const QRegularExpression mention(QStringLiteral("@(\\w+)"));
    // A link runs up to the next whitespace, so punctuation right after it is part of the URL.
    static const QRegularExpression link(QStringLiteral("https?://\\S+"));
    json.key("entities").beginObject();
    json.key("hashtags").beginArray();
    for (auto it = hashtag.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        json.beginObject().key("text").value(match.captured(1));
        writeIndices(json, text, match);
        json.endObject();
    }
    json.endArray().key("user_mentions").beginArray();
    for (auto it = mention.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        // Mentions of names the World does not know are left out entirely.
        const WorldUser *mentioned = mWorld.userByScreenName(match.captured(1));
        if (!mentioned)
            continue;
        json.beginObject().key("screen_name").value(mentioned->screenName).key("name").value(mentioned->name);
        json.key("id").value(mentioned->id).key("id_str").value(QString::number(mentioned->id));
        writeIndices(json, text, match);
        json.endObject();
    }
    json.endArray().key("urls").beginArray();
    for (auto it = link.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        json.beginObject().key("url").value(match.captured()).key("expanded_url").value(match.captured());
        json.key("display_url").value(match.captured().section(QStringLiteral("://"), 1));
        writeIndices(json, text, match);
        json.endObject();
    }
    // "symbols" is always written as an empty array.
    json.endArray().key("symbols").beginArray().endArray();
    json.endObject();
}
