/*
 * Replaces the SSL configuration of every request it creates with TlsTrust::configuration(), then
 * lets the base class create the reply.
 */
#include "trustednetworkaccessmanager.h"

#include "net/tlstrust.h"

#include <QNetworkRequest>

TrustedNetworkAccessManager::TrustedNetworkAccessManager(QObject *parent)
    : QNetworkAccessManager(parent)
{
}

QNetworkReply *TrustedNetworkAccessManager::createRequest(Operation operation, const QNetworkRequest &request,
                                                          QIODevice *outgoingData)
{
    // The incoming request is const, so a copy carries the replaced configuration.
    QNetworkRequest trusted(request);
    trusted.setSslConfiguration(TlsTrust::configuration());
    return QNetworkAccessManager::createRequest(operation, trusted, outgoingData);
}
