#include "tlstrust.h"

#include "app/systemconfig.h"

#include <QDebug>
#include <QFile>
#include <QSslCertificate>

QSslConfiguration TlsTrust::configuration()
{
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    const QString caFile = SystemConfig::getCaCertificates();
    if (caFile.isEmpty())
        return configuration;
    const QList<QSslCertificate> extra = QSslCertificate::fromPath(caFile, QSsl::Pem);
    if (extra.isEmpty())
        qWarning() << "TlsTrust: no certificate in" << caFile;
    configuration.setCaCertificates(configuration.caCertificates() + extra);
    return configuration;
}

void TlsTrust::logErrors(const char *where, const QList<QSslError> &errors)
{
    for (const QSslError &error : errors)
        qDebug() << where << "ssl error: " << error.errorString();
}
