/*
 * Turns a JSON answer into Qt variants in two stages. A linear scan over the raw text skips string
 * contents, measures bracket nesting and splits arrays and objects into their top-level parts. A
 * fresh script engine's JSON.parse then reads the text, and the resulting script values are walked
 * recursively. parse() runs the nesting check before the engine sees anything. convertValue
 * dispatches to the array, object and scalar converters, and appendElement decides for each array
 * element whether it is spliced in, appended or skipped.
 */
#include "jsonparser.h"

#include "core/logcategories.h"

#include <QDebug>
#include <QScriptEngine>
#include <QScriptValueIterator>

QVariantHash JsonParser::parse(const QString &text)
{
    QVariantHash result;
    // The text is refused before any engine exists, and nestingDepth stops scanning once the bound
    // is passed, so a deep text costs at most a partial pass.
    if (nestingDepth(text) > MaxDepth) {
        qDebug() << "JsonParser::parse refused: nested deeper than" << MaxDepth << "levels, length" << text.size();
        return result;
    }
    // A new engine for each answer: one kept between parses would keep its
    // heap at the size of the largest answer it ever parsed.
    QScriptEngine engine;
    // JSON.parse is fetched as a function value and called with the text as its argument, so the
    // text itself is never evaluated as script.
    QScriptValue jsonParse = engine.evaluate(QStringLiteral("JSON.parse"), QString(), 1);
    QScriptValue parsed = jsonParse.call(QScriptValue(), QScriptValueList() << QScriptValue(text));
    // A syntax error in the text surfaces as an uncaught exception; parsed then holds the error
    // value, which is what gets logged.
    if (engine.hasUncaughtException()) {
        qDebug() << "uncaught exception at line" << engine.uncaughtExceptionLineNumber() << ":"
                 << parsed.toString();
        qDebug() << "Unable parse string = " << text;
        return result;
    }
    qDebug() << "JsonParser::parse engine.evaluate OK.";
    if (!parsed.isValid()) {
        qDebug() << "ERROR : evaluated JSON string result is invalid !";
        return result;
    }
    // Only the top level's own properties become hash keys, each converted recursively.
    QScriptValueIterator it(parsed);
    while (it.hasNext()) {
        it.next();
        result.insert(it.name(), convertValue(it.value()));
    }
    return result;
}

QVariantHash JsonParser::parse(const char *text)
{
    return parse(QString::fromUtf8(text));
}

// Calls visit(index, character) for each character outside strings, until
// it returns false.
template<typename Visit>
void JsonParser::forEachOutsideStrings(const QString &text, Visit visit)
{
    // A backslash inside a string skips the character after it, so the escaped quote in "a\"b"
    // does not end the string; quotes themselves are never passed to visit.
    bool inString = false;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (inString) {
            if (c == QLatin1Char('\\'))
                ++i;
            else if (c == QLatin1Char('"'))
                inString = false;
        } else if (c == QLatin1Char('"')) {
            inString = true;
        } else if (!visit(i, c)) {
            return;
        }
    }
}

// Brackets counted outside strings, in one linear pass that stops once past
// the bound: the script engine never sees a text too deep to convert.
int JsonParser::nestingDepth(const QString &text)
{
    int depth = 0;
    int deepest = 0;
    // Example: {"a":[1,{}]} raises depth to 1, 2 and 3 and back, so deepest is 3; brackets inside
    // a string such as "[[" do not count.
    forEachOutsideStrings(text, [&depth, &deepest](int, QChar c) {
        if (c == QLatin1Char('[') || c == QLatin1Char('{'))
            deepest = qMax(deepest, ++depth);
        else if (c == QLatin1Char(']') || c == QLatin1Char('}'))
            --depth;
        // Returning false once deepest passes MaxDepth ends the scan; the result is then MaxDepth
        // + 1, which is enough for the callers' comparison.
        return deepest <= MaxDepth;
    });
    return deepest;
}

bool JsonParser::isTooDeep(const QString &text)
{
    return nestingDepth(text) > MaxDepth;
}

bool JsonParser::splitArray(const QString &text, QStringList *elements)
{
    return splitContainer(text, QLatin1Char('['), QLatin1Char(']'), elements);
}

bool JsonParser::splitObject(const QString &text, QStringList *names, QStringList *values)
{
    QStringList members;
    if (!splitContainer(text, QLatin1Char('{'), QLatin1Char('}'), &members))
        return false;
    names->clear();
    values->clear();
    for (const QString &member : qAsConst(members)) {
        // colon stays -1 when the member has no colon outside strings; the first colon found ends
        // the scan, so colons in the value are left alone.
        int colon = -1;
        forEachOutsideStrings(member, [&colon](int i, QChar c) {
            if (c != QLatin1Char(':'))
                return true;
            colon = i;
            return false;
        });
        // Example: for the member  "id" : 5 the colon is at index 6, the trimmed name "id" gives
        // id, and the value text " 5" is kept untrimmed.
        const QString name = member.left(colon).trimmed();
        // A name shorter than two characters cannot hold its quotes; returning false here leaves
        // the members before this one in names and values.
        if (colon < 0 || name.size() < 2)
            return false;
        // Only the first and last characters are dropped; escapes inside the name stay as written.
        names->append(name.mid(1, name.size() - 2));
        values->append(member.mid(colon + 1));
    }
    return true;
}

// The texts between the top-level commas of one array or object.
bool JsonParser::splitContainer(const QString &text, QChar open, QChar close, QStringList *parts)
{
    const QString whole = text.trimmed();
    if (!whole.startsWith(open) || !whole.endsWith(close))
        return false;
    parts->clear();
    int depth = 0;
    // start is the index just after the opening bracket, which the trimmed text is known to begin
    // with.
    int start = 1;
    // Example: [1,[2,3],4] yields "1", "[2,3]" and "4". The comma inside the inner array is at
    // depth 2 and is ignored, and the final bracket brings depth to 0 and closes the last part.
    forEachOutsideStrings(whole, [&](int i, QChar c) {
        if (c == QLatin1Char('[') || c == QLatin1Char('{')) {
            ++depth;
        } else if (c == QLatin1Char(']') || c == QLatin1Char('}')) {
            if (--depth == 0)
                parts->append(whole.mid(start, i - start));
        } else if (c == QLatin1Char(',') && depth == 1) {
            parts->append(whole.mid(start, i - start));
            start = i + 1;
        }
        // Once the outer container closes, depth is 0 and the scan stops.
        return depth > 0;
    });
    // An empty container such as "[ ]" leaves one blank part, which is dropped so that it counts
    // as having no elements.
    if (parts->size() == 1 && parts->first().trimmed().isEmpty())
        parts->clear();
    // False when brackets stay open, as in [[1], whose last bracket closes only the inner array.
    return depth == 0;
}

QVariant JsonParser::convertValue(const QScriptValue &value)
{
    // Arrays are tested first because an array is also an object.
    if (value.isArray())
        return convertArray(value);
    if (value.isObject())
        return convertObject(value);
    return convertScalar(value);
}

// The engine hands whole numbers over as int; every number is a double here,
// whatever its value.
QVariant JsonParser::convertScalar(const QScriptValue &value)
{
    // Example: 42 becomes the double 42.0 rather than an int; strings, booleans and null go
    // through the engine's own variant conversion.
    return value.isNumber() ? QVariant(value.toNumber()) : value.toVariant();
}

QVariantHash JsonParser::convertObject(const QScriptValue &value)
{
    QVariantHash hash;
    if (!value.isObject())
        return hash;
    QScriptValueIterator it(value);
    while (it.hasNext()) {
        it.next();
        const QScriptValue member = it.value();
        if (!member.isValid()) {
            qCDebug(lcJson) << "ERROR : value is invalid !";
            continue;
        }
        hash.insert(it.name(), convertValue(member));
    }
    return hash;
}

// An array's elements are read by index, which is what the iterator yields
// before its "length"; nested arrays are flattened into this list.
QVariantList JsonParser::convertArray(const QScriptValue &value)
{
    QVariantList list;
    if (value.isArray()) {
        // Elements are fetched by index up to length, so the array's own "length" property never
        // reaches appendElement, and the empty name never matches it.
        const quint32 length = value.property(QStringLiteral("length")).toUInt32();
        for (quint32 i = 0; i < length; ++i)
            appendElement(list, QString(), value.property(i));
        qCDebug(lcJson) << "-Skip! This is a QScriptValue lenght";
    } else if (value.isObject()) {
        // A non-array object is read as a list of its property values in iteration order;
        // appendElement skips any property named "length".
        QScriptValueIterator it(value);
        while (it.hasNext()) {
            it.next();
            appendElement(list, it.name(), it.value());
        }
    }
    if (list.isEmpty())
        qCDebug(lcJson) << "ERROR : canver Array fail, the QVariantList is Empty !";
    return list;
}

void JsonParser::appendElement(QVariantList &list, const QString &name, const QScriptValue &element)
{
    if (!element.isValid()) {
        qCDebug(lcJson) << "ERROR : value is invalid !";
    } else if (element.isArray()) {
        // Splicing the nested list in flattens it: [1,[2,3]] becomes three doubles, and the
        // nesting is lost.
        list += convertArray(element);
    } else if (element.isObject()) {
        list.append(convertObject(element));
    } else if (name == QLatin1String("length")) {
        qCDebug(lcJson) << "-Skip! This is a QScriptValue lenght";
    } else {
        list.append(convertScalar(element));
    }
}
