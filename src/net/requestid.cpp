#include "requestid.h"

namespace {
const QString FirstPageCursor = QStringLiteral("-1");
} // namespace

bool RequestId::isId(const QString &text)
{
    if (text.isEmpty())
        return false;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    bool fits = false;
    // Digits alone are not enough: 9223372036854775808 passes the loop but overflows, and
    // toLongLong reports that it does not fit.
    text.toLongLong(&fits);
    return fits;
}

bool RequestId::isCursor(const QString &text)
{
    return text == FirstPageCursor || isId(text);
}
