#pragma once

#include <QVariant>

class QScriptValue;

// Service answers as Qt variants: objects become QVariantHash, arrays
// QVariantList, scalars what the script engine gives (numbers are doubles).
// The top level is always a hash; an empty hash stands for any failure.
class JsonParser
{
public:
    QVariantHash parse(const QString &text);
    QVariantHash parse(const char *text);

    QVariantList convertArray(const QScriptValue &value);
    QVariantHash convertObject(const QScriptValue &value);

private:
    QVariant convertValue(const QScriptValue &value);
};
