#pragma once

#include <QMetaType>
#include <QString>

// One user of a following or follower list inside a QVariant; registered
// as the meta-type "Follow_Data_S" when the library loads.
struct Follow_Data_S
{
    QString userId;
    QString photoUrl;
    QString name;
    QString screenName;
    bool isFollowing = false;
};

Q_DECLARE_METATYPE(Follow_Data_S)
