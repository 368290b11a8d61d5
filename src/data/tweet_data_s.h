#pragma once

#include <QMetaType>
#include <QString>

// One tweet as screens pass it to each other inside a QVariant; registered
// as the meta-type "Tweet_Data_S" when the library loads.
struct Tweet_Data_S
{
    QString userId;
    QString photoUrl;
    QString name;
    QString screenName;
    bool isFavorited = false;
    // The signed-in user follows the author; only the profile and friends
    // screens know it, elsewhere false.
    bool isFollowing = false;
    QString text;
    QString createdTime;
    QString tweetId;
    bool isProtected = false;
    bool isRetweeted = false;
};

Q_DECLARE_METATYPE(Tweet_Data_S)
