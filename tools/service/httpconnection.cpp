/*
 * Wraps one socket and takes requests from its buffer one at a time. Each complete request is
 * emitted, and mBusy blocks further reads until respond writes the answer. respond then reads the
 * next buffered request, or closes the connection when the request asked for that.
 */
#include "httpconnection.h"

#include "httpresponse.h"

#include <QTcpSocket>

HttpConnection::HttpConnection(QTcpSocket *socket, QObject *parent)
    : QObject(parent), mSocket(socket)
{
    mSocket->setParent(this);
    connect(mSocket, &QTcpSocket::readyRead, this, &HttpConnection::readRequests);
    // The connection deletes itself once the client disconnects, and the socket goes with it as
    // its child.
    connect(mSocket, &QTcpSocket::disconnected, this, &QObject::deleteLater);
}

void HttpConnection::respond(const HttpResponse &response)
{
    // An answer that arrives when no request is pending is ignored, so only the first answer to a
    // request is written.
    if (!mBusy)
        return;
    const bool keepAlive = !mCurrent.wantsClose();
    mSocket->write(response.toBytes(keepAlive));
    mBusy = false;
    if (!keepAlive) {
        mSocket->disconnectFromHost();
        return;
    }
    // A pipelined request may already be in the buffer with no new readyRead to come, so reading
    // resumes here.
    readRequests();
}

void HttpConnection::drop()
{
    mBusy = false;
    mSocket->abort();
    deleteLater();
}

void HttpConnection::readRequests()
{
    if (mBusy)
        return;
    mBuffer += mSocket->readAll();
    switch (HttpRequest::take(&mBuffer, &mCurrent)) {
    case HttpRequest::State::Incomplete:
        return;
    case HttpRequest::State::Invalid:
        // mBusy stays set, so any further data is ignored while the connection closes after the
        // 400.
        mBusy = true;
        mBuffer.clear();
        mSocket->write(HttpResponse::text(400, "Bad request\n").toBytes(false));
        mSocket->disconnectFromHost();
        return;
    case HttpRequest::State::Complete:
        mBusy = true;
        emit requestReady(this, mCurrent);
        return;
    }
}
