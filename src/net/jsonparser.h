#pragma once

#include <QVariant>

class QScriptValue;

// Service answers as Qt variants: objects become QVariantHash, arrays
// QVariantList, scalars what the script engine gives (numbers are doubles).
// The top level is always a hash; an empty hash stands for any failure.
// Text nested deeper than MaxDepth arrays and objects is refused unparsed,
// which also bounds the recursion of the converters below.
class JsonParser
{
public:
    static const int MaxDepth = 512;

    QVariantHash parse(const QString &text);
    QVariantHash parse(const char *text);

    QVariantList convertArray(const QScriptValue &value);
    QVariantHash convertObject(const QScriptValue &value);

private:
    static int nestingDepth(const QString &text);
    QVariant convertValue(const QScriptValue &value);
    static QVariant convertScalar(const QScriptValue &value);
    void appendElement(QVariantList &list, const QString &name, const QScriptValue &element);
};
