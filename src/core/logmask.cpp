#include "logmask.h"

#include "platform/secureinput.h"

#include <QRegularExpression>
#include <QUrl>

namespace {

const QString Masked = QStringLiteral("***");

// Every OAuth parameter, the request token that a denied sign-in hands back,
// and passwords. Names are compared decoded and in lower case, so that a
// spelling the parser would still read never slips past.
bool isSecretName(const QString &name)
{
    const QString plain = QUrl::fromPercentEncoding(name.toUtf8()).toLower();
    return plain.startsWith(QLatin1String("oauth_")) || plain == QLatin1String("denied")
        || plain == QLatin1String("password") || plain == QLatin1String("session[password]");
}

} // namespace

QString LogMask::secret(const QString &value)
{
    return value.isEmpty() ? QString() : Masked;
}

QString LogMask::query(const QString &text)
{
    // A parameter begins the text or follows "?", "&" or "#" (a fragment may
    // carry parameters too).
    static const QRegularExpression parameterName(QStringLiteral("(?:^|[?&#])([^?&#=]*)="));
    QString masked = text;
    int from = 0;
    for (QRegularExpressionMatch name = parameterName.match(masked); name.hasMatch();
         name = parameterName.match(masked, from)) {
        from = name.capturedEnd();
        if (!isSecretName(name.captured(1)))
            continue;
        // A secret runs to the next "&": a "#" inside it does not end the masking.
        const int end = masked.indexOf(QLatin1Char('&'), from);
        const int length = (end < 0 ? masked.size() : end) - from;
        // Empty stays empty, as with secret().
        if (length == 0)
            continue;
        masked.replace(from, length, Masked);
        from += Masked.size();
    }
    return masked;
}

QString LogMask::key(const QObject *receiver, int value, int base)
{
    const QString number = QString::number(value, base);
    return SecureInput::isSecure(receiver) ? secret(number) : number;
}

QString LogMask::keyText(const QObject *receiver, const QString &text)
{
    return SecureInput::isSecure(receiver) ? secret(text) : text;
}
