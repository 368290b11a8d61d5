/*
 * Builds the TLS configuration for requests from the default roots plus the certificates of the
 * configured CA file, building it once and keeping it while the file path stays the same.
 */
#include "tlstrust.h"

#include "core/systemconfig.h"

#include <QDebug>
#include <QFile>
#include <QMutex>
#include <QSslCertificate>

QSslConfiguration TlsTrust::configuration()
{
    return forFile(SystemConfig::getCaCertificates());
}

QSslConfiguration TlsTrust::forFile(const QString &caFile)
{
    // Reading the roots costs more than a request: keep them per CA file.
    static QMutex mutex;
    static QString cachedFile;
    static QSslConfiguration cached;
    const QMutexLocker lock(&mutex);
    // Only one file is cached, so asking for another path rebuilds and replaces it; the lock
    // covers both the check and the rebuild.
    if (cached.isNull() || caFile != cachedFile) {
        cachedFile = caFile;
        cached = build(caFile);
    }
    return cached;
}

QSslConfiguration TlsTrust::build(const QString &caFile)
{
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    // Without a CA file the defaults stay unchanged.
    if (caFile.isEmpty())
        return configuration;
    const QList<QSslCertificate> extra = QSslCertificate::fromPath(caFile, QSsl::Pem);
    if (extra.isEmpty())
        qWarning() << "TlsTrust: no certificate in" << caFile;
    // The file's certificates are added to the defaults rather than replacing them, so an empty or
    // unreadable file still leaves the default roots.
    configuration.setCaCertificates(configuration.caCertificates() + extra);
    return configuration;
}

void TlsTrust::logErrors(const char *where, const QList<QSslError> &errors)
{
    for (const QSslError &error : errors)
        qDebug() << where << "ssl error: " << error.errorString();
}
