#include "message.h"

#include "createdtime.h"

// Builds a message from one decoded JSON object. Missing keys give empty or default values, and
// created_at is parsed by convertCreatedTime().
Message::Message(const QVariantHash &object)
    : mSender(object.value(QStringLiteral("sender")).toHash())
    , mRecipient(object.value(QStringLiteral("recipient")).toHash())
    , mSenderId(object.value(QStringLiteral("sender_id")).toString())
    , mRecipientId(object.value(QStringLiteral("recipient_id")).toString())
    , mText(object.value(QStringLiteral("text")).toString())
    , mCreatedTime(convertCreatedTime(object.value(QStringLiteral("created_at")).toString()))
{
}
