/*
 * Measures how fast a local HTTPS service answers a signed home-timeline request: one request over
 * a new TLS connection, then a number of requests on that same keep-alive connection. main starts
 * the LocalService and builds a SignedClient from it. For each request it calls requestText to
 * sign a fresh query and readAnswer to collect the body framed by Content-Length. Each keep-alive
 * time is taken after the request is built, so signing is not counted. The first answer's body
 * also gives the status count and byte size that are printed.
 */
#include "localservice.h"
#include "signedclient.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSslSocket>
#include <QTextStream>
#include <algorithm>

namespace {
const QString Timeline = QStringLiteral("/1.1/statuses/home_timeline.json");

QByteArray requestText(const SignedClient &client, quint16 port)
{
    // Called once per request, so each request carries its own freshly signed query.
    const QByteArray query = client.signedQuery("GET", Timeline, {{"count", 200}, {"include_entities", "true"}});
    return "GET " + Timeline.toLatin1() + '?' + query + " HTTP/1.1\r\nHost: 127.0.0.1:" + QByteArray::number(port)
        + "\r\nConnection: keep-alive\r\n\r\n";
}

// Reads one answer framed by Content-Length; returns its body.
QByteArray readAnswer(QSslSocket &socket)
{
    QByteArray data;
    int headEnd = -1;
    int length = -1;
    // Loops until the header end is known and the whole body is in: with the blank line at 120 and
    // a length of 5000, 5124 bytes must have arrived.
    while (length < 0 || data.size() < headEnd + 4 + length) {
        // Waits only when nothing is buffered; five silent seconds give an empty body, which main
        // treats as failure.
        if (!socket.bytesAvailable() && !socket.waitForReadyRead(5000))
            return QByteArray();
        data += socket.readAll();
        if (length < 0 && (headEnd = data.indexOf("\r\n\r\n")) >= 0) {
            const int at = data.indexOf("Content-Length: ") + 16;
            length = data.mid(at, data.indexOf("\r\n", at) - at).toInt();
        }
    }
    // Bytes read past the body are dropped, so only one request may be waiting on the socket at a
    // time.
    return data.mid(headEnd + 4, length);
}

bool connectTls(QSslSocket &socket, const LocalService &service)
{
    QSslConfiguration tls = socket.sslConfiguration();
    // The CA certificates the service hands out are the ones the handshake checks the server
    // against.
    tls.setCaCertificates(QSslCertificate::fromPath(service.caCertificatePath()));
    socket.setSslConfiguration(tls);
    socket.connectToHostEncrypted(QStringLiteral("127.0.0.1"), service.httpsPort());
    return socket.waitForEncrypted(5000);
}

double percentile(QVector<double> values, double fraction)
{
    std::sort(values.begin(), values.end());
    // For 300 times, 0.5 picks index 150, 0.95 picks 285, and 1.0 is clamped to 299, the maximum.
    return values.at(qMin(values.size() - 1, int(values.size() * fraction)));
}
}

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    // A given count below 10, or text that is no number, becomes 10.
    const int rounds = argc > 1 ? qMax(10, QByteArray(argv[1]).toInt()) : 300;
    QTextStream out(stdout);

    LocalService service;
    if (!service.start()) {
        out << "cannot start the service: " << service.errorString() << Qt::endl;
        return 1;
    }
    const SignedClient client(service);

    // A new connection: TLS handshake plus one answer.
    QElapsedTimer clock;
    clock.start();
    QSslSocket fresh;
    if (!connectTls(fresh, service))
        return 1;
    fresh.write(requestText(client, service.httpsPort()));
    const QByteArray first = readAnswer(fresh);
    // Covers connecting, the TLS handshake, sending and reading the first whole answer.
    const double coldMs = clock.nsecsElapsed() / 1e6;

    // Keep-alive: the same connection, a freshly signed request each time
    // (signed before the clock starts).
    QVector<double> times;
    for (int i = 0; i < rounds; ++i) {
        const QByteArray request = requestText(client, service.httpsPort());
        clock.restart();
        fresh.write(request);
        if (readAnswer(fresh).isEmpty())
            return 1;
        times.append(clock.nsecsElapsed() / 1e6);
    }
    double sum = 0;
    for (double time : times)
        sum += time;

    out << "home timeline, count=200: " << QJsonDocument::fromJson(first).array().size() << " statuses, "
        << first.size() << " bytes" << Qt::endl;
    out << QStringLiteral("new connection (TLS handshake + answer): %1 ms").arg(coldMs, 0, 'f', 2) << Qt::endl;
    out << QStringLiteral("keep-alive, %1 requests: mean %2 ms, median %3 ms, p95 %4 ms, max %5 ms")
               .arg(rounds)
               .arg(sum / rounds, 0, 'f', 2)
               .arg(percentile(times, 0.5), 0, 'f', 2)
               .arg(percentile(times, 0.95), 0, 'f', 2)
               .arg(percentile(times, 1.0), 0, 'f', 2)
        << Qt::endl;
    service.stop();
    return 0;
}
