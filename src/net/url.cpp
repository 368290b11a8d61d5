/*
 * Builds the signed text of a REST request. toString gives a null string once checkId has refused
 * any argument. Otherwise it joins the base URL and the path, then lets the subclass add its
 * parameters through appendParams. It then adds the OAuth token parameters and signs the whole
 * with the subclass's verb.
 */
#include "url.h"

#include "oauth.h"
#include "requestid.h"
#include "core/logmask.h"
#include "core/systemconfig.h"

#include <QDebug>
#include <QUrl>

const QString APIUrl::format = QStringLiteral("json");
const QString GetAPIUrl::httpVerb = QStringLiteral("GET");
const QString PostAPIUrl::httpVerb = QStringLiteral("POST");

APIUrl::APIUrl(const QString &path)
    : mPath(path)
{
}

QString APIUrl::baseUrl()
{
    // The host is read from SystemConfig on every call, so a changed host applies to each request
    // built afterwards.
    return QStringLiteral("https://") + SystemConfig::getApiHost() + QStringLiteral("/1.1/");
}

QString APIUrl::getBaseUrl() const
{
    return baseUrl();
}

void APIUrl::appendParams()
{
}

void APIUrl::checkId(const char *name, const QString &value, IdKind kind)
{
    // A null optional id passes without a check; an empty but non-null one still goes through
    // RequestId::isId.
    if (kind == IdKind::OptionalId && value.isNull())
        return;
    if (kind == IdKind::Cursor ? RequestId::isCursor(value) : RequestId::isId(value))
        return;
    qDebug() << "APIUrl refused" << name << value << "for" << mPath << ": not a decimal number";
    // Nothing resets this, so one bad argument makes every later toString call return a null
    // string.
    mRefused = true;
}

void APIUrl::addParam(const QString &name, const QString &value)
{
    // The value is joined as given, unencoded; free text must go through addEncodedParam instead.
    mParams << name + QLatin1Char('=') + value;
}

void APIUrl::addEncodedParam(const QString &name, const QString &text)
{
    addParam(name, QString::fromLatin1(QUrl::toPercentEncoding(text)));
}

QString APIUrl::toString()
{
    if (isRefused())
        return QString();
    const QString url = getBaseUrl() + mPath;
    // Subclass parameters go in before the token parameters, and both are in mParams when
    // signedUrl builds the signature.
    appendParams();
    OAuth::addTokenParams(mParams);
    const QString text = OAuth::signedUrl(url, getVerb(), mParams);
    qDebug() << "APIUrl::toString" << LogMask::query(text);
    return text;
}

QString GetAPIUrl::getVerb() const
{
    return httpVerb;
}

QString PostAPIUrl::getVerb() const
{
    return httpVerb;
}
