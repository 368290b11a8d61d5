#pragma once

#include <QDateTime>
#include <QSet>
#include <QString>

// The records of the service's state. Ids are 64-bit; 0 means "none".

struct WorldUser
{
    qint64 id = 0;
    QString screenName;
    QString name;
    QString location;
    QString url;
    QString description;
    // Empty for users who cannot sign in on the authorisation page.
    QString password;
    bool isProtected = false;
    QDateTime createdAt;
    int listedCount = 0;
    // Profile picture: "png" or "jpg", and its size in pixels.
    QString pictureFormat = QStringLiteral("png");
    int pictureWidth = 48;
    int pictureHeight = 48;
};

struct WorldTweet
{
    qint64 id = 0;
    qint64 userId = 0;
    QString text;
    QDateTime createdAt;
    qint64 inReplyToStatusId = 0;
    qint64 inReplyToUserId = 0;
    // For a retweet: the id of the retweeted status (the text is copied).
    qint64 retweetOf = 0;
    QSet<qint64> favoritedBy;
};

struct WorldMessage
{
    qint64 id = 0;
    qint64 senderId = 0;
    qint64 recipientId = 0;
    QString text;
    QDateTime createdAt;
};

struct WorldToken
{
    QString token;
    QString secret;
    qint64 userId = 0;
};

// Paging of a timeline: at most count statuses, newer than sinceId,
// not newer than maxId (inclusive); 0 leaves a bound open.
struct Paging
{
    int count = 20;
    qint64 sinceId = 0;
    qint64 maxId = 0;
};

// Why an action was refused, in the terms of the API's error answers;
// status 0 means it was carried out.
struct WorldError
{
    int status = 0;
    int code = 0;
    QString message;

    bool isError() const { return status != 0; }
};
