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
    static void logErrors(const char *where, const QList<QSslError> &errors);

private:
    static QSslConfiguration build(const QString &caFile);
};
