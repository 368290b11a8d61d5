/*
 * Runs a small SNTP time server on the loopback address over UDP. Each datagram that arrives is
 * answered at once: answer() builds a 48-byte server packet stamped with the service clock's
 * current time. The reply goes back to the sender's address and port, cut to six bytes while short
 * answers are switched on.
 */
#include "sntpserver.h"

#include "serviceclock.h"

#include <QHostAddress>
#include <QNetworkDatagram>
#include <QUdpSocket>

namespace {
const int PacketSize = 48;
const quint64 SecondsFrom1900To1970 = 2208988800ULL;
const int ShortAnswerSize = 6;

// Byte by byte: GCC's sanitized builds take qToBigEndian's memcpy into a
// QByteArray's buffer for an overflow.
void putBigEndian(char *at, quint32 value)
{
    // The most significant byte is written first, e.g. 0x01020304 gives bytes 01 02 03 04.
    for (int i = 0; i < 4; ++i)
        at[i] = char(value >> (24 - 8 * i));
}

// NTP time stamp: seconds since 1900 in the high 32 bits, fraction below.
void putTimestamp(char *at, qint64 msSince1970)
{
    // For msSince1970 = 1500, seconds = 1 + 2208988800 and fraction = (500 << 32) / 1000 =
    // 2147483648, half of 2^32; the quint32 cast wraps the seconds.
    const quint32 seconds = quint32(quint64(msSince1970 / 1000) + SecondsFrom1900To1970);
    const quint32 fraction = quint32((quint64(msSince1970 % 1000) << 32) / 1000);
    putBigEndian(at, seconds);
    putBigEndian(at + 4, fraction);
}
}

SntpServer::SntpServer(const ServiceClock *clock, QObject *parent)
    : QObject(parent), mClock(clock), mSocket(new QUdpSocket(this))
{
    connect(mSocket, &QUdpSocket::readyRead, this, &SntpServer::readRequests);
}

bool SntpServer::listen(quint16 port)
{
    // Only loopback is bound; port 0 picks a free port, which port() then reports.
    return mSocket->bind(QHostAddress::LocalHost, port);
}

quint16 SntpServer::port() const
{
    return mSocket->localPort();
}

void SntpServer::close()
{
    mSocket->close();
}

void SntpServer::setShortAnswer(bool shortAnswer)
{
    mShortAnswer = shortAnswer;
}

QByteArray SntpServer::answer(const QByteArray &request, qint64 nowMs)
{
    QByteArray packet(PacketSize, '\0');
    char *data = packet.data();
    // The version is echoed from bits 3 to 5 of the request's first byte, e.g. 0x23 gives 4; an
    // empty request gets version 4.
    const int version = request.isEmpty() ? 4 : (quint8(request.at(0)) >> 3) & 0x7;
    data[0] = char((version << 3) | 4);   // leap indicator 0, mode 4 (server)
    data[1] = 2;                          // stratum
    // The poll byte is copied from the request when present, otherwise 4.
    data[2] = request.size() > 2 ? request.at(2) : char(4);
    data[3] = char(0xEC);                 // precision about one microsecond
    data[12] = 127;                       // reference: the upstream 127.0.0.1
    data[15] = 1;
    // The reference time stamp is set one minute before now.
    putTimestamp(data + 16, nowMs - 60000);
    // The request's transmit time stamp (bytes 40 to 47) becomes the originate time stamp, so a
    // client can match the reply; shorter requests leave it zero.
    if (request.size() >= PacketSize)
        packet.replace(24, 8, request.mid(40, 8));
    // The receive and transmit time stamps are equal, so the server shows no processing time.
    putTimestamp(data + 32, nowMs);
    putTimestamp(data + 40, nowMs);
    return packet;
}

void SntpServer::readRequests()
{
    while (mSocket->hasPendingDatagrams()) {
        const QNetworkDatagram request = mSocket->receiveDatagram();
        QByteArray reply = answer(request.data(), mClock->nowMs());
        // Truncating to 6 bytes leaves a reply too short to hold any time stamp.
        if (mShortAnswer)
            reply.truncate(ShortAnswerSize);
        // Each datagram is answered separately, in arrival order, while the loop drains the
        // socket.
        mSocket->writeDatagram(reply, request.senderAddress(), quint16(request.senderPort()));
    }
}
