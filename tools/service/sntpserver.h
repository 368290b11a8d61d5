#pragma once

#include <QObject>
#include <atomic>

class QUdpSocket;
class ServiceClock;

// Answers SNTP requests as a stratum-2 time server with the service's clock.
class SntpServer : public QObject
{
    Q_OBJECT

public:
    explicit SntpServer(const ServiceClock *clock, QObject *parent = nullptr);

    bool listen(quint16 port);
    quint16 port() const;
    void close();
    // Answers with a datagram shorter than 8 bytes (for clients' error paths).
    // May be called from any thread.
    void setShortAnswer(bool shortAnswer);

    // The 48-byte answer to request at the given time (milliseconds since 1970).
    static QByteArray answer(const QByteArray &request, qint64 nowMs);

private:
    void readRequests();

    const ServiceClock *mClock;
    QUdpSocket *mSocket;
    std::atomic<bool> mShortAnswer{false};
};
