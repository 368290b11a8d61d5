/*
 * Keeps an in-memory log of request entries, capped at 10000 with the oldest dropped first, plus a
 * list of clear secret values with each kept once. A single mutex guards both lists. Every
 * accessor returns a copy taken under the lock, so a reader on another thread gets a snapshot.
 * clear empties both lists together. masked decides by the parameter name alone whether a value
 * may be logged.
 */
#include "requestlog.h"

#include "jsonwriter.h"

#include <QMutexLocker>
#include <QStringList>

namespace {
const int MaxEntries = 10000;
}

// The arg calls fill the markers in order: four strings for %1 to %4, status for %5, then %6 and
// %7. An empty verdict prints as unsigned, and a fault appends " fault=" and its name, while no
// fault appends nothing.
QString RequestLogEntry::toText() const
{
    QStringList fields;
    for (const auto &parameter : parameters)
        fields.append(parameter.first + '=' + parameter.second);
    return QStringLiteral("%1 %2 %3 [%4] -> %5 %6%7")
        .arg(time.toString(Qt::ISODateWithMs), method, path, fields.join('&'))
        .arg(status)
        .arg(verdict.isEmpty() ? QStringLiteral("unsigned") : verdict,
             fault.isEmpty() ? QString() : QStringLiteral(" fault=") + fault);
}

void RequestLog::append(const RequestLogEntry &entry)
{
    QMutexLocker locker(&mMutex);
    // At the cap the front entry goes, so the log holds the latest 10000 requests in arrival
    // order.
    if (mEntries.size() >= MaxEntries)
        mEntries.removeFirst();
    mEntries.append(entry);
}

QList<RequestLogEntry> RequestLog::entries() const
{
    QMutexLocker locker(&mMutex);
    return mEntries;
}

void RequestLog::clear()
{
    QMutexLocker locker(&mMutex);
    mEntries.clear();
    mSecretsSeen.clear();
}

void RequestLog::noteSecrets(const QStringList &values)
{
    QMutexLocker locker(&mMutex);
    for (const QString &value : values) {
        // The contains check keeps each value once, in first-seen order, at linear cost per value.
        if (!mSecretsSeen.contains(value))
            mSecretsSeen.append(value);
    }
}

QStringList RequestLog::secretsSeen() const
{
    QMutexLocker locker(&mMutex);
    return mSecretsSeen;
}

QByteArray RequestLog::toJson() const
{
    JsonWriter json;
    json.beginArray();
    // entries() takes the lock and returns a copy, so the JSON is written from a snapshot without
    // holding the mutex.
    for (const RequestLogEntry &entry : entries()) {
        json.beginObject();
        json.key("time").value(entry.time.toString(Qt::ISODateWithMs));
        json.key("method").value(entry.method).key("path").value(entry.path);
        json.key("parameters").beginObject();
        for (const auto &parameter : entry.parameters)
            json.key(parameter.first).value(parameter.second);
        json.endObject();
        json.key("verdict").value(entry.verdict).key("status").value(entry.status);
        json.key("fault").value(entry.fault);
        json.endObject();
    }
    json.endArray();
    return json.text();
}

QString RequestLog::masked(const QString &name, const QString &value)
{
    // Case is ignored, so oauth_token, OAUTH_SIGNATURE and oauth_token_secret all match an ending.
    // A name containing password anywhere is masked as well.
    static const char *const secretEndings[] = {"token", "secret", "signature", "verifier"};
    for (const char *ending : secretEndings) {
        if (name.endsWith(QLatin1String(ending), Qt::CaseInsensitive))
            return QStringLiteral("***");
    }
    return name.contains(QLatin1String("password"), Qt::CaseInsensitive) ? QStringLiteral("***") : value;
}
