/*
 * Holds one direct message's parties, their ids, its text and its creation time as public fields
 * set by the constructor.
 */
#pragma once

#include "record.h"
#include "userstaticinfo.h"

#include <QDateTime>

// One direct message.
class Message : public Record
{
public:
    explicit Message(const QVariantHash &object);

    UserStaticInfo mSender;
    UserStaticInfo mRecipient;
    QString mSenderId;
    QString mRecipientId;
    QString mText;
    QDateTime mCreatedTime;
};
