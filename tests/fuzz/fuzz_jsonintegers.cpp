// The integer quoting in front of every parse: its verdict on strict JSON
// must be Qt's, malformed text must come back unchanged, and the quoted text
// must read as the original with each integer turned into its digits.
#include "fuzzsupport.h"

#include "data/jsonintegers.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

namespace {

// Qt refuses deeper documents.
const int QtNestingLimit = 1024;

// Compares a value Qt read from the original text with the value it read from the quoted text and
// returns the path of the first difference, or an empty string when none is found.
QString quotedDifference(const QJsonValue &original, const QJsonValue &quoted, const QString &path);

QString arrayDifference(const QJsonArray &original, const QJsonArray &quoted, const QString &path)
{
    // A changed count is reported before any element is looked at.
    if (original.size() != quoted.size())
        return path + QStringLiteral(": element count changed");
    for (int i = 0; i < original.size(); ++i) {
        // The path grows by the element index, e.g. "$.list[2]".
        const QString found = quotedDifference(original.at(i), quoted.at(i), QStringLiteral("%1[%2]").arg(path).arg(i));
        if (!found.isEmpty())
            return found;
    }
    return QString();
}

QString objectDifference(const QJsonObject &original, const QJsonObject &quoted, const QString &path)
{
    // The name lists must match exactly, so quoting may neither add, drop nor rename a member.
    if (original.keys() != quoted.keys())
        return path + QStringLiteral(": member names changed");
    for (auto it = original.begin(); it != original.end(); ++it) {
        const QString found = quotedDifference(it.value(), quoted.value(it.key()), path + QLatin1Char('.') + it.key());
        if (!found.isEmpty())
            return found;
    }
    return QString();
}

QString quotedDifference(const QJsonValue &original, const QJsonValue &quoted, const QString &path)
{
    // Plain integer digits only: "-0" and "12" pass, while "012", "1.0" and "1e3" fail.
    static const QRegularExpression integer(QStringLiteral("^-?(0|[1-9][0-9]*)$"));
    // Only a number that became a string counts as quoted.
    if (original.isDouble() && quoted.isString()) {
        const QString digits = quoted.toString();
        // Both sides round through a double, so "9007199254740993" still matches an original read
        // as 9007199254740992.
        if (!integer.match(digits).hasMatch() || digits.toDouble() != original.toDouble())
            return QStringLiteral("%1: %2 quoted as \"%3\"").arg(path).arg(original.toDouble(), 0, 'g', 17).arg(digits);
        return QString();
    }
    if (original.type() != quoted.type())
        return path + QStringLiteral(": type changed");
    if (original.isArray())
        return arrayDifference(original.toArray(), quoted.toArray(), path);
    if (original.isObject())
        return objectDifference(original.toObject(), quoted.toObject(), path);
    // Strings, booleans, null and numbers left unquoted must keep their exact value.
    return original == quoted ? QString() : path + QStringLiteral(": value changed");
}

bool startsAsContainer(const QByteArray &bytes)
{
    // Leading whitespace is dropped before the first byte is tested.
    const QByteArray text = bytes.trimmed();
    return text.startsWith('[') || text.startsWith('{');
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    FuzzSupport::start(FuzzSupport::Application::Core);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<int>(size));
    const QString text = QString::fromUtf8(bytes.constData(), bytes.size());
    bool isJson = false;
    const QString quoted = quoteJsonIntegers(text, &isJson);
    // Whatever the scanner does not call JSON must pass through untouched.
    if (!isJson && quoted != text)
        FuzzSupport::fail("malformed text comes back unchanged", text);
    // Qt reads only arrays and objects at the top, and UTF-8.
    if (!FuzzSupport::isUtf8(bytes) || !startsAsContainer(bytes) || FuzzSupport::nestingDepth(bytes) > QtNestingLimit)
        return 0;
    QJsonParseError error;
    const QJsonDocument original = QJsonDocument::fromJson(bytes, &error);
    if (FuzzSupport::isQtOnlyRefusal(error))
        return 0;
    // The scanner's verdict must be true exactly when Qt parses the text and isLaxJson finds
    // nothing lax.
    if ((error.error == QJsonParseError::NoError && !FuzzSupport::isLaxJson(bytes)) != isJson) {
        FuzzSupport::fail("strict JSON as Qt reads it",
                          QStringLiteral("scanner says %1, Qt says %2").arg(isJson).arg(error.errorString()));
    }
    if (!isJson)
        return 0;
    // The rewritten text is read again by Qt, and the result is then compared member by member
    // from the root "$".
    const QJsonDocument rewritten = QJsonDocument::fromJson(quoted.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError)
        FuzzSupport::fail("quoted text stays JSON", error.errorString() + QLatin1Char('\n') + quoted);
    const QString difference = quotedDifference(original.isArray() ? QJsonValue(original.array()) : QJsonValue(original.object()),
                                                rewritten.isArray() ? QJsonValue(rewritten.array()) : QJsonValue(rewritten.object()),
                                                QStringLiteral("$"));
    if (!difference.isEmpty())
        FuzzSupport::fail("quoting changes only integers into their digits", difference);
    return 0;
}
