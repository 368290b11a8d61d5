#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QMutex>
#include <QPair>
#include <QString>
#include <QStringList>

// What the service saw of one request. Secrets are already masked.
struct RequestLogEntry
{
    QDateTime time;
    QString method;
    QString path;
    QList<QPair<QString, QString>> parameters;
    // "ok", the reason a signature was refused, or empty for unsigned requests.
    QString verdict;
    // The status answered, 0 when nothing was answered.
    int status = 0;
    // The fault applied, if any.
    QString fault;

    QString toText() const;
};

// The request log; thread-safe, since tests read it from their own thread.
class RequestLog
{
public:
    void append(const RequestLogEntry &entry);
    QList<RequestLogEntry> entries() const;
    void clear();
    QByteArray toJson() const;

    // The clear values of the secrets masked in the log, kept apart for the
    // admin interface's check that a client logs none of them.
    void noteSecrets(const QStringList &values);
    QStringList secretsSeen() const;

    // The value as it may be logged: secrets become "***".
    static QString masked(const QString &name, const QString &value);

private:
    mutable QMutex mMutex;
    QList<RequestLogEntry> mEntries;
    QStringList mSecretsSeen;
};
