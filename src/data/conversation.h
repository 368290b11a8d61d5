#pragma once

#include "userstaticinfo.h"

#include <QList>
#include <QString>

// One message of a conversation, copied out of the messages manager.
struct MsgEntry
{
    QString name;
    QString text;
    QString time;
    QString photoUrl;
};

// The signed-in user's messages with one person, newest first.
struct Conversation
{
    QString userId;
    UserStaticInfo user;
    QList<MsgEntry> entries;
};
