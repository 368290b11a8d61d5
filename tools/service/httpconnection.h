#pragma once

#include "httprequest.h"

#include <QObject>

class HttpResponse;
class QTcpSocket;

// One client connection: reads requests one after the other and writes
// the answers. The next request is read only once the current one has been
// answered, so a delayed answer keeps the order of a keep-alive connection.
class HttpConnection : public QObject
{
    Q_OBJECT

public:
    // Takes ownership of the socket.
    explicit HttpConnection(QTcpSocket *socket, QObject *parent = nullptr);

    void respond(const HttpResponse &response);
    // Closes the connection at once, without an answer.
    void drop();

signals:
    void requestReady(HttpConnection *connection, const HttpRequest &request);

private:
    void readRequests();

    QTcpSocket *mSocket;
    QByteArray mBuffer;
    HttpRequest mCurrent;
    bool mBusy = false;
};
