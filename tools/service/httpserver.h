#pragma once

#include <QSslCertificate>
#include <QSslKey>
#include <QTcpServer>

class HttpConnection;
class HttpRequest;

// Listens for HTTP connections; with a certificate set it speaks HTTPS
// (each accepted socket is wrapped in a server-side TLS socket).
class HttpServer : public QTcpServer
{
    Q_OBJECT

public:
    explicit HttpServer(QObject *parent = nullptr);

    void setCertificate(const QSslCertificate &certificate, const QSslKey &key);
    bool isSecure() const;

signals:
    void requestReady(HttpConnection *connection, const HttpRequest &request);

protected:
    void incomingConnection(qintptr descriptor) override;

private:
    QSslCertificate mCertificate;
    QSslKey mKey;
};
