/*
 * A QTcpServer that builds one HttpConnection for each accepted descriptor and forwards its
 * requestReady signal. When a certificate is set, each socket is a QSslSocket with that
 * certificate and key, and it starts server-side encryption once the connection is wired.
 */
#include "httpserver.h"

#include "httpconnection.h"

#include <QSslSocket>

HttpServer::HttpServer(QObject *parent)
    : QTcpServer(parent)
{
}

void HttpServer::setCertificate(const QSslCertificate &certificate, const QSslKey &key)
{
    mCertificate = certificate;
    mKey = key;
}

bool HttpServer::isSecure() const
{
    return !mCertificate.isNull();
}

void HttpServer::incomingConnection(qintptr descriptor)
{
    QTcpSocket *socket = nullptr;
    if (isSecure()) {
        auto *secure = new QSslSocket;
        secure->setLocalCertificate(mCertificate);
        secure->setPrivateKey(mKey);
        // No certificate is asked of the client.
        secure->setPeerVerifyMode(QSslSocket::VerifyNone);
        socket = secure;
    } else {
        socket = new QTcpSocket;
    }
    // When the descriptor cannot be taken, the socket is deleted and the connection dropped.
    if (!socket->setSocketDescriptor(descriptor)) {
        delete socket;
        return;
    }
    socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    auto *connection = new HttpConnection(socket, this);
    connect(connection, &HttpConnection::requestReady, this, &HttpServer::requestReady);
    // Encryption starts only after HttpConnection has connected to the socket's signals, so no
    // decrypted data arrives before a reader is attached.
    if (isSecure())
        static_cast<QSslSocket *>(socket)->startServerEncryption();
}
