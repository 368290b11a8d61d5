/*
 * Serves canned HTTP bodies of zero bytes from loopback, with the body length taken from the path.
 * accept wires each connection's signals, readRequest takes the path from the first request line,
 * and start writes the head and hands the socket to fill or drip. fill is driven by bytesWritten
 * and keeps only a little queued, while drip sends one byte per timer tick. Each connection's
 * Answer lives in mAnswers until the disconnect, and then in mFinished under its path; that is
 * where bodyBytesSent and isClosedByClient look.
 */
#include "pictureserver.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

namespace {
const qint64 Chunk = 16 * 1024;
const qint64 QueuedBytes = 64 * 1024;
const int DripMs = 100;
}

PictureServer::PictureServer(QObject *parent)
    : QObject(parent), mServer(new QTcpServer(this))
{
    connect(mServer, &QTcpServer::newConnection, this, &PictureServer::accept);
    mServer->listen(QHostAddress::LocalHost);
}

bool PictureServer::isListening() const
{
    return mServer->isListening();
}

QString PictureServer::url(const QString &path) const
{
    return QStringLiteral("http://127.0.0.1:%1%2").arg(mServer->serverPort()).arg(path);
}

qint64 PictureServer::bodyBytesSent(const QString &path) const
{
    for (const Answer &answer : mAnswers) {
        if (answer.path == path)
            return answer.sent;
    }
    // A path not yet seen gives a default Answer, so 0.
    return mFinished.value(path).sent;
}

bool PictureServer::isClosedByClient(const QString &path) const
{
    return mFinished.value(path).closed;
}

void PictureServer::accept()
{
    // Each socket is owned by the server object. Its disconnect moves its Answer into mFinished
    // and marks it closed when fewer body bytes went out than announced. A later connection for
    // the same path replaces the earlier record.
    while (QTcpSocket *socket = mServer->nextPendingConnection()) {
        socket->setParent(this);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { readRequest(socket); });
        connect(socket, &QTcpSocket::bytesWritten, this, [this, socket] { fill(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            Answer answer = mAnswers.take(socket);
            answer.closed = answer.sent < answer.length;
            mFinished.insert(answer.path, answer);
            socket->deleteLater();
        });
    }
}

void PictureServer::readRequest(QTcpSocket *socket)
{
    // Only the first complete request line of a connection counts; once an answer exists, later
    // readyRead signals are ignored. In "GET /sized/4096 HTTP/1.1" the second word is the path.
    if (mAnswers.contains(socket) || !socket->canReadLine())
        return;
    const QList<QByteArray> requestLine = socket->readLine().split(' ');
    socket->readAll();
    start(socket, QString::fromLatin1(requestLine.value(1)));
}

void PictureServer::start(QTcpSocket *socket, const QString &path)
{
    Answer answer;
    answer.path = path;
    // The third section of "/sized/4096" is "4096"; a path without a number gives length 0.
    answer.length = path.section(QLatin1Char('/'), 2, 2).toLongLong();
    answer.drip = path.startsWith(QLatin1String("/drip/"));
    answer.closeAtEnd = path.startsWith(QLatin1String("/unsized/"));
    mAnswers.insert(socket, answer);
    QByteArray head = "HTTP/1.1 200 OK\r\nContent-Type: image/png\r\n";
    head += answer.closeAtEnd ? QByteArray("Connection: close\r\n")
                              : "Content-Length: " + QByteArray::number(answer.length) + "\r\n";
    socket->write(head + "\r\n");
    if (answer.drip)
        drip(socket);
    else
        fill(socket);
}

// Keeps a little queued, so that what was sent is what the client took.
void PictureServer::fill(QTcpSocket *socket)
{
    auto it = mAnswers.find(socket);
    if (it == mAnswers.end() || it->drip)
        return;
    // Writing stops at QueuedBytes, so at most four 16384-byte chunks wait at a time. For a
    // 100000-byte body, later bytesWritten signals add more until the last chunk of 100000 - 98304
    // = 1696 bytes.
    while (it->sent < it->length && socket->bytesToWrite() < QueuedBytes) {
        const qint64 size = qMin(Chunk, it->length - it->sent);
        socket->write(QByteArray(int(size), '\0'));
        it->sent += size;
    }
    // Only unsized answers are closed by the server, and only once the queue has drained, so the
    // client takes the whole body before the end of stream.
    if (it->sent == it->length && it->closeAtEnd && socket->bytesToWrite() == 0)
        socket->disconnectFromHost();
}

void PictureServer::drip(QTcpSocket *socket)
{
    auto it = mAnswers.find(socket);
    if (it == mAnswers.end() || it->sent >= it->length)
        return;
    socket->write("\0", 1);
    it->sent += 1;
    // The timer is parented to the socket, so it goes with it; dripping stops once length bytes
    // went out.
    QTimer::singleShot(DripMs, socket, [this, socket] { drip(socket); });
}
