#include "logmask.h"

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
