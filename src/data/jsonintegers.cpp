/*
 * Wraps each integer that the scanner found in double quotes and copies everything else as it is.
 * Text that is not strict JSON is returned untouched.
 */
#include "jsonintegers.h"

#include "jsonintegerscanner.h"

QString quoteJsonIntegers(const QString &json, bool *isJson)
{
    JsonIntegerScanner scanner(json);
    const bool strict = scanner.scan();
    if (isJson)
        *isJson = strict;
    if (!strict)
        return json;
    QString quoted;
    // Each integer gains exactly two quote characters, so this reserve is the final size.
    quoted.reserve(json.size() + 2 * scanner.integers().size());
    int copied = 0;
    for (const QPair<int, int> &integer : scanner.integers()) {
        // copied is the end of the text written so far, so the span up to the next integer's start
        // is copied unchanged.
        quoted += json.midRef(copied, integer.first - copied);
        quoted += QLatin1Char('"');
        quoted += json.midRef(integer.first, integer.second - integer.first);
        quoted += QLatin1Char('"');
        copied = integer.second;
    }
    quoted += json.midRef(copied);
    return quoted;
}
