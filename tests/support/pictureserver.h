#pragma once

#include <QHash>
#include <QObject>
#include <QString>

class QTcpServer;
class QTcpSocket;

// A plain HTTP server on 127.0.0.1 for answers the local service does not
// give: a long body with or without Content-Length, streamed as the client
// takes it, or a body dripped one byte at a time. Paths:
// "/sized/N", "/unsized/N" (closed after the body) and "/drip/N", N the
// body's bytes.
class PictureServer : public QObject
{
    Q_OBJECT
public:
    explicit PictureServer(QObject *parent = nullptr);

    bool isListening() const;
    QString url(const QString &path) const;
    // Body bytes handed to the network for path so far.
    qint64 bodyBytesSent(const QString &path) const;
    // The client closed the connection of path.
    bool isClosedByClient(const QString &path) const;

private:
    struct Answer
    {
        QString path;
        qint64 length = 0;
        qint64 sent = 0;
        bool drip = false;
        bool closeAtEnd = false;
        bool closed = false;
    };

    void accept();
    void readRequest(QTcpSocket *socket);
    void start(QTcpSocket *socket, const QString &path);
    void fill(QTcpSocket *socket);
    void drip(QTcpSocket *socket);

    QTcpServer *mServer;
    QHash<QTcpSocket *, Answer> mAnswers;
    QHash<QString, Answer> mFinished;
};
