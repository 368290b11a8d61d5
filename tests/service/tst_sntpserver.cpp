/*
 * Checks the local service's time answer over UDP on loopback. Each test builds a 48-byte client
 * request, sends it through exchange to the service's NTP port and reads header fields of the
 * single datagram that comes back. The short-answer test turns the service's knob on for one
 * exchange, then checks that a normal answer follows.
 */
#include "localservice.h"

#include <QDataStream>
#include <QtEndian>
#include <QtTest>
#include <QNetworkDatagram>
#include <QUdpSocket>

class TestSntpServer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void answersLikeATimeServer();
    void shortAnswerKnobSendsFewerThanEightBytes();

private:
    QByteArray exchange(const QByteArray &request);

    LocalService mService;
};

namespace {
const quint32 SecondsFrom1900To1970 = 2208988800U;

QByteArray clientRequest(quint32 transmitSeconds)
{
    // Forty zero bytes plus the two appended 32-bit words make the 48-byte request, so the
    // transmit seconds sit at offset 40 and their fraction, zero, at 44.
    QByteArray request(40, '\0');
    request[0] = 0x1B;
    QDataStream stream(&request, QIODevice::Append);   // big-endian
    stream << transmitSeconds << quint32(0);
    return request;
}
}

void TestSntpServer::initTestCase()
{
    QVERIFY2(mService.start(), qPrintable(mService.errorString()));
}

QByteArray TestSntpServer::exchange(const QByteArray &request)
{
    QUdpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, mService.ntpPort());
    socket.write(request);
    // With no reply after 3000 ms the result is empty, so the callers' size checks fail instead of
    // the read blocking.
    if (!socket.waitForReadyRead(3000))
        return QByteArray();
    return socket.receiveDatagram().data();
}

void TestSntpServer::answersLikeATimeServer()
{
    const quint32 sent = 3900000000U;
    const QByteArray answer = exchange(clientRequest(sent));
    QCOMPARE(answer.size(), 48);
    QCOMPARE(quint8(answer.at(0)) & 0x7, 4);          // mode: server
    QCOMPARE((quint8(answer.at(0)) >> 3) & 0x7, 3);   // the request's version
    QCOMPARE(int(answer.at(1)), 2);                   // stratum
    QCOMPARE(qFromBigEndian<quint32>(answer.constData() + 24), sent);   // originate = our transmit
    // Both values are whole seconds since 1900; the two seconds of slack cover the tick between
    // the server's stamp and this read.
    const qint64 now = QDateTime::currentSecsSinceEpoch() + SecondsFrom1900To1970;
    const qint64 transmit = qFromBigEndian<quint32>(answer.constData() + 40);
    QVERIFY(qAbs(transmit - now) <= 2);
}

void TestSntpServer::shortAnswerKnobSendsFewerThanEightBytes()
{
    mService.setShortNtpAnswer(true);
    const QByteArray answer = exchange(clientRequest(1));
    // The knob is turned off before any check, so a failing check cannot leave it on for later
    // exchanges.
    mService.setShortNtpAnswer(false);
    QVERIFY(!answer.isEmpty());
    QVERIFY(answer.size() < 8);
    QCOMPARE(exchange(clientRequest(1)).size(), 48);
}

QTEST_GUILESS_MAIN(TestSntpServer)
#include "tst_sntpserver.moc"
