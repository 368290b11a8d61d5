#pragma once

#include <QList>
#include <QSslConfiguration>
#include <QSslError>

class QNetworkReply;

// Which certificates the client trusts: the system's roots plus the PEM file
// named by "Network/CaCertificates". Certificate errors are never ignored.
class TlsTrust
{
public:
    static QSslConfiguration configuration();
    // The same for a CA file named by the caller; any thread (the start-up
    // reads the roots on a worker before the first request needs them).
    static QSslConfiguration forFile(const QString &caFile);
    static void logErrors(const char *where, const QList<QSslError> &errors);

private:
    static QSslConfiguration build(const QString &caFile);
};
