#pragma once

#include <QDateTime>
#include <QString>

class JsonWriter;
class World;
struct WorldMessage;
struct WorldTweet;
struct WorldUser;

// Writes users, statuses and direct messages in the API's JSON shape, as
// seen by one signed-in viewer (following, favorited and retweeted depend
// on who asks).
class RecordWriter
{
public:
    // pictureBase: the address profile pictures are served under, ending in "/".
    RecordWriter(const World &world, qint64 viewerId, const QString &pictureBase);

    void writeUser(JsonWriter &json, const WorldUser &user) const;
    void writeTweet(JsonWriter &json, const WorldTweet &tweet) const;
    void writeMessage(JsonWriter &json, const WorldMessage &message) const;

    // The form of "created_at": Wed Aug 27 13:08:45 +0000 2008.
    static QString serviceTime(const QDateTime &time);
    // The file name a user's picture is served under.
    static QString pictureName(const WorldUser &user);

private:
    void writeEntities(JsonWriter &json, const QString &text) const;

    const World &mWorld;
    qint64 mViewerId;
    QString mPictureBase;
};
