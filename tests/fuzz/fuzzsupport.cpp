/*
 * Holds the shared helpers that every fuzz target calls, and the checks that decide when an input
 * may be compared with Qt's strict parser. start must run first: it installs a message handler
 * that appends every Qt message to one list, which log reads and clearLog empties before each
 * input. The JSON checks scan the raw bytes outside string literals, using the same skip rule for
 * strings, and weigh the text against what QJsonDocument read. fail prints the broken rule and
 * aborts, so libFuzzer records the input as a crash.
 */
#include "fuzzsupport.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTextCodec>

#include <cstdio>
#include <cstdlib>

namespace FuzzSupport {

namespace {

// Every message caught since the last clearLog, in arrival order.
QStringList lines;

// Calls visit with every character of the text that stands outside strings.
template <typename Visit>
void forEachOutsideStrings(const QByteArray &json, Visit visit)
{
    // A backslash inside a string skips the next byte, so an escaped quote does not end the
    // string; an unclosed string hides the rest of the text.
    bool inString = false;
    for (int i = 0; i < json.size(); ++i) {
        const char c = json.at(i);
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else {
            visit(c);
        }
    }
}

// Installed as the message handler, so Qt messages are kept for the checks and never printed.
void keepLine(QtMsgType, const QMessageLogContext &, const QString &message)
{
    lines.append(message);
}

bool isLaxString(const QByteArray &json, int *i)
{
    static const QByteArray escapes = "\"\\/bfnrt";
    for (++*i; *i < json.size(); ++*i) {
        const char c = json.at(*i);
        if (c == '"')
            return false;
        if (static_cast<unsigned char>(c) < 0x20)
            return true;
        if (c != '\\')
            continue;
        // A backslash as the last byte reads that byte again, which is a valid escape, and the
        // loop then ends.
        const char escaped = json.at(qMin(++*i, json.size() - 1));
        if (escaped == 'u') {
            static const QRegularExpression hex(QStringLiteral("^[0-9a-fA-F]{4}$"));
            if (!hex.match(QString::fromLatin1(json.mid(*i + 1, 4))).hasMatch())
                return true;
            *i += 4;
        } else if (!escapes.contains(escaped)) {
            return true;
        }
    }
    return false;
}

// Takes the whole run of number characters, so "01", "-", "1." and "1e5-" are lax while "-0.5E+3"
// is strict.
bool isLaxNumber(const QByteArray &json, int *i)
{
    static const QRegularExpression strict(QStringLiteral("^-?(0|[1-9][0-9]*)(\\.[0-9]+)?([eE][+-]?[0-9]+)?$"));
    const int start = *i;
    while (*i < json.size() && QByteArray("0123456789.eE+-").contains(json.at(*i)))
        ++*i;
    const QByteArray number = json.mid(start, *i - start);
    // Steps back one so the caller's ++i lands on the first byte after the number.
    --*i;
    return !strict.match(QString::fromLatin1(number)).hasMatch();
}

// Counts object members at every depth; array elements add only what they themselves hold.
int memberCount(const QJsonValue &value)
{
    int count = 0;
    if (value.isArray()) {
        for (const QJsonValue &element : value.toArray())
            count += memberCount(element);
    } else if (value.isObject()) {
        const QJsonObject object = value.toObject();
        count = object.size();
        for (const QJsonValue &member : object)
            count += memberCount(member);
    }
    return count;
}

// In JSON every member, and nothing else, has one colon outside strings.
int colonCount(const QByteArray &json)
{
    int count = 0;
    forEachOutsideStrings(json, [&count](char c) {
        if (c == ':')
            ++count;
    });
    return count;
}

} // namespace

// QJsonObject keeps one member per name, so repeats leave the count short of the colons:
// {"a":1,"a":2} has 2 colons but 1 member.
bool hasRepeatedNames(const QByteArray &json, const QJsonDocument &document)
{
    const QJsonValue top = document.isArray() ? QJsonValue(document.array()) : QJsonValue(document.object());
    return memberCount(top) != colonCount(json);
}

// Flags text Qt accepts but strict JSON does not, such as a leading zero or a raw control byte in
// a string.
bool isLaxJson(const QByteArray &json)
{
    for (int i = 0; i < json.size(); ++i) {
        const char c = json.at(i);
        if (c == '"' && isLaxString(json, &i))
            return true;
        if ((c == '-' || (c >= '0' && c <= '9')) && isLaxNumber(json, &i))
            return true;
    }
    return false;
}

// Callers skip inputs Qt refuses with IllegalNumber instead of counting them as malformed.
bool isQtOnlyRefusal(const QJsonParseError &error)
{
    return error.error == QJsonParseError::IllegalNumber;
}

void start(Application kind)
{
    // The offscreen platform lets a widget application start without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("MURMELO_CONFIG", "/nonexistent/murmelo-fuzz.ini");
    qInstallMessageHandler(keepLine);
    // Qt would take its own options out of argv; libFuzzer keeps its own.
    static int argc = 1;
    static char name[] = "murmelo-fuzz";
    static char *argv[] = {name, nullptr};
    // The application object is never deleted and lives until the process ends.
    if (kind == Application::Widgets)
        new QApplication(argc, argv);
    else
        new QCoreApplication(argc, argv);
}

const QStringList &log()
{
    return lines;
}

void clearLog()
{
    lines.clear();
}

void fail(const char *rule, const QString &detail)
{
    // The detail is cut to 4000 characters so a large input does not flood the report.
    std::fprintf(stderr, "\n*** broken rule: %s\n%s\n", rule, qPrintable(detail.left(4000)));
    std::fflush(stderr);
    std::abort();
}

bool isUtf8(const QByteArray &bytes)
{
    QTextCodec::ConverterState state;
    QTextCodec::codecForName("UTF-8")->toUnicode(bytes.constData(), bytes.size(), &state);
    // Invalid bytes and a sequence cut off at the end both count as not UTF-8.
    return state.invalidChars == 0 && state.remainingChars == 0;
}

// Brackets need not match: "[{}]" gives 2, and stray closers only lower the running depth.
int nestingDepth(const QByteArray &json)
{
    int depth = 0;
    int deepest = 0;
    forEachOutsideStrings(json, [&depth, &deepest](char c) {
        if (c == '[' || c == '{')
            deepest = qMax(deepest, ++depth);
        else if (c == ']' || c == '}')
            --depth;
    });
    return deepest;
}

} // namespace FuzzSupport
