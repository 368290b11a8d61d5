#pragma once

#include <QStringList>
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
    static constexpr int MaxDepth = 512;

    QVariantHash parse(const QString &text);
    QVariantHash parse(const char *text);
    // The texts of the elements of a JSON array, in order, so that each can
    // be parsed (and bounded) on its own; false when text is not one array.
    // The text must be valid JSON.
    static bool splitArray(const QString &text, QStringList *elements);
    // The names and value texts of the members of a JSON object, in order,
    // for the same purpose; false when text is not one object. Names are
    // given as written between their quotes.
    static bool splitObject(const QString &text, QStringList *names, QStringList *values);
    // The text nests deeper than MaxDepth: parse() refuses it.
    static bool isTooDeep(const QString &text);

    QVariantList convertArray(const QScriptValue &value);
    QVariantHash convertObject(const QScriptValue &value);

private:
    static int nestingDepth(const QString &text);
    static bool splitContainer(const QString &text, QChar open, QChar close, QStringList *parts);
    template<typename Visit>
    static void forEachOutsideStrings(const QString &text, Visit visit);
    QVariant convertValue(const QScriptValue &value);
    static QVariant convertScalar(const QScriptValue &value);
    void appendElement(QVariantList &list, const QString &name, const QScriptValue &element);
};
