#include "jsonintegers.h"

namespace {

bool isNumberChar(QChar c)
{
    return c.isDigit() || c == QLatin1Char('-') || c == QLatin1Char('+') || c == QLatin1Char('.')
           || c == QLatin1Char('e') || c == QLatin1Char('E');
}

bool isInteger(const QStringRef &token)
{
    const int start = token.startsWith(QLatin1Char('-')) ? 1 : 0;
    if (token.size() == start)
        return false;
    for (int i = start; i < token.size(); ++i) {
        if (!token.at(i).isDigit())
            return false;
    }
    return true;
}

// Index just past the string that opens at `start` (a quote), escapes included.
int stringEnd(const QString &json, int start)
{
    int i = start + 1;
    while (i < json.size() && json.at(i) != QLatin1Char('"'))
        i += json.at(i) == QLatin1Char('\\') ? 2 : 1;
    return qMin(i + 1, json.size());
}

int numberEnd(const QString &json, int start)
{
    int i = start;
    while (i < json.size() && isNumberChar(json.at(i)))
        ++i;
    return i;
}

} // namespace

QString quoteJsonIntegers(const QString &json)
{
    QString quoted;
    quoted.reserve(json.size() + json.size() / 4);
    int i = 0;
    while (i < json.size()) {
        const QChar c = json.at(i);
        if (c == QLatin1Char('"')) {
            const int end = stringEnd(json, i);
            quoted += json.midRef(i, end - i);
            i = end;
        } else if (c.isDigit() || c == QLatin1Char('-')) {
            const int end = numberEnd(json, i);
            const QStringRef token = json.midRef(i, end - i);
            const bool integer = isInteger(token);
            if (integer)
                quoted += QLatin1Char('"');
            quoted += token;
            if (integer)
                quoted += QLatin1Char('"');
            i = end;
        } else {
            quoted += c;
            ++i;
        }
    }
    return quoted;
}
