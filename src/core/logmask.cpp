#include "logmask.h"

#include "platform/secureinput.h"

#include <QRegularExpression>

QString LogMask::secret(const QString &value)
{
    return value.isEmpty() ? QString() : QStringLiteral("***");
}

QString LogMask::query(const QString &text)
{
    static const QRegularExpression secretParameter(
        QStringLiteral("((?:^|[?&])(?:oauth_token|oauth_token_secret|oauth_signature|oauth_verifier"
                       "|oauth_consumer_secret|password|session%5Bpassword%5D)=)[^&#]*"));
    QString masked = text;
    return masked.replace(secretParameter, QStringLiteral("\\1***"));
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
