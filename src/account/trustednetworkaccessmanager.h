#pragma once

#include <QNetworkAccessManager>

// The network access manager of the sign-in page. Every request it makes,
// the page's own resources included, trusts exactly the certificates that
// Connection trusts; certificate errors are never ignored.
class TrustedNetworkAccessManager : public QNetworkAccessManager
{
    Q_OBJECT
public:
    explicit TrustedNetworkAccessManager(QObject *parent = nullptr);

protected:
    QNetworkReply *createRequest(Operation operation, const QNetworkRequest &request,
                                 QIODevice *outgoingData) override;
};
