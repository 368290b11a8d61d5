#pragma once

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QString>
#include <QStringList>

// What every harness needs around the client's code: a Qt application for
// the whole run, a quiet log that a harness may read, and a way to stop on a
// broken rule so that libFuzzer keeps the input that broke it.
namespace FuzzSupport {

enum class Application { Core, Widgets };

// Once, from LLVMFuzzerInitialize: an offscreen application that reads no
// configuration file of the machine.
void start(Application kind);

// The log lines written since the last clearLog(); the log is never printed.
const QStringList &log();
void clearLog();

// Prints the rule and the detail and aborts: libFuzzer saves the input.
[[noreturn]] void fail(const char *rule, const QString &detail);

// Bytes that are well-formed UTF-8 (a second parser refuses anything else).
bool isUtf8(const QByteArray &bytes);

// Deepest nesting of arrays and objects, brackets inside strings not counted.
int nestingDepth(const QByteArray &json);

// Texts that Qt 5's JSON parser reads although they are not JSON: unknown
// escapes or raw control characters in strings, numbers such as "1." or
// "1e". A second opinion only where Qt is strict.
bool isLaxJson(const QByteArray &json);

// Qt refuses numbers beyond a double's range ("1e400"), which JSON allows:
// there Qt's verdict is no second opinion.
bool isQtOnlyRefusal(const QJsonParseError &error);

// A document read from `json` that had repeated member names: Qt keeps the
// first of them, JSON.parse (and so the client) the last.
bool hasRepeatedNames(const QByteArray &json, const QJsonDocument &document);

} // namespace FuzzSupport
