/*
 * Builds the handlers' view of one HTTP request. The constructor gathers parameters in a fixed
 * order: the query first, then a form body, then the entries of an OAuth Authorization header.
 * mParams holds the decoded name and value pairs in that order. mSentEntries keeps the same
 * entries as raw "name=value" text, so that signedRequest() can hand both forms to the signature
 * check.
 */
#include "servicerequest.h"

#include "requestlog.h"

#include <QUrl>

namespace {
QString decoded(QByteArray text)
{
    // The '+' characters become spaces before percent-decoding, so "a+b%2B" decodes to "a b+";
    // text is taken by value, so the caller's bytes stay unchanged.
    return QUrl::fromPercentEncoding(text.replace('+', ' '));
}
}

ServiceRequest::ServiceRequest(const HttpRequest &http, bool secure)
    : mHttp(http), mSecure(secure)
{
    addForm(http.query());
    const QByteArray contentType = http.header("content-type");
    // A body is read as a form only when it has no content type or is URL-encoded; a JSON or
    // multipart body adds no parameters.
    if (contentType.isEmpty() || contentType.startsWith("application/x-www-form-urlencoded"))
        addForm(http.body());
    addAuthorizationHeader(http.header("authorization"));
}

const HttpRequest &ServiceRequest::http() const
{
    return mHttp;
}

QString ServiceRequest::path() const
{
    return QUrl::fromPercentEncoding(mHttp.path());
}

QString ServiceRequest::param(const QString &name) const
{
    // The first match wins, so a name in the query shadows the same name in the body or the
    // Authorization header.
    for (const auto &entry : mParams) {
        if (entry.first == name)
            return entry.second;
    }
    return QString();
}

bool ServiceRequest::hasParam(const QString &name) const
{
    for (const auto &entry : mParams) {
        if (entry.first == name)
            return true;
    }
    return false;
}

const QList<QPair<QString, QString>> &ServiceRequest::params() const
{
    return mParams;
}

QList<QPair<QString, QString>> ServiceRequest::maskedParams() const
{
    QList<QPair<QString, QString>> masked;
    for (const auto &entry : mParams)
        masked.append({entry.first, RequestLog::masked(entry.first, entry.second)});
    return masked;
}

QStringList ServiceRequest::secretValues() const
{
    QStringList values;
    for (const auto &entry : mParams) {
        // A value counts as secret when masking changes it; empty values are skipped, so an empty
        // string never lands in the list.
        if (!entry.second.isEmpty() && RequestLog::masked(entry.first, entry.second) != entry.second)
            values.append(entry.second);
    }
    return values;
}

QString ServiceRequest::origin() const
{
    return QString::fromLatin1(mSecure ? "https://" : "http://") + QString::fromLatin1(mHttp.header("host"));
}

SignedRequest ServiceRequest::signedRequest() const
{
    SignedRequest request;
    request.method = mHttp.method();
    // The address is rebuilt from the Host header and the raw path, so the signature is checked
    // against the host exactly as the client named it.
    request.url = QUrl(origin() + QString::fromLatin1(mHttp.path()));
    request.parameters = mParams;
    request.sentEntries = mSentEntries;
    return request;
}

QString ServiceRequest::verdict() const
{
    return mVerdict;
}

void ServiceRequest::setVerdict(const QString &verdict)
{
    mVerdict = verdict;
}

void ServiceRequest::addForm(const QByteArray &form)
{
    for (const QByteArray &entry : form.split('&')) {
        if (entry.isEmpty())
            continue;
        // An entry without '=' gives a name with an empty value, e.g. "flag" becomes ("flag", "").
        const int equals = entry.indexOf('=');
        const QByteArray name = equals < 0 ? entry : entry.left(equals);
        const QByteArray value = equals < 0 ? QByteArray() : entry.mid(equals + 1);
        mParams.append({decoded(name), decoded(value)});
        mSentEntries.append(entry);
    }
}

void ServiceRequest::addAuthorizationHeader(const QByteArray &header)
{
    if (!header.startsWith("OAuth "))
        return;
    for (const QByteArray &item : header.mid(6).split(',')) {
        const QByteArray entry = item.trimmed();
        const int equals = entry.indexOf('=');
        // Items with no '=' or with nothing before it (equals of 0) carry no name and are skipped.
        if (equals <= 0)
            continue;
        const QByteArray name = entry.left(equals);
        QByteArray value = entry.mid(equals + 1);
        // Surrounding quotes are stripped, so oauth_nonce="abc" yields abc; the size check keeps a
        // lone '"' from passing as quoted.
        if (value.startsWith('"') && value.endsWith('"') && value.size() >= 2)
            value = value.mid(1, value.size() - 2);
        // The realm entry neither becomes a parameter nor enters the signed entries.
        if (name == "realm")
            continue;
        // Header values are only percent-decoded; unlike form values, '+' stays '+'. The sent
        // entry keeps the value unquoted but still encoded.
        mParams.append({decoded(name), QUrl::fromPercentEncoding(value)});
        mSentEntries.append(name + '=' + value);
    }
}
