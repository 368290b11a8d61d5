/*
 * Runs a LocalService from the command line until SIGINT or SIGTERM. The options become
 * LocalServiceOptions. The ports the service reports are printed to standard output, one per line,
 * and the demo account goes to standard error unless --quiet is given. After the event loop ends,
 * the world is saved if --save was given, and then the service is stopped.
 */
#include "localservice.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QSocketNotifier>
#include <QTextStream>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {
// A connected pair of sockets: the handler writes to [1], and a notifier on [0] wakes the event
// loop.
int signalPipe[2];

void onSignal(int)
{
    // The handler makes only a write call, which may be used inside a signal handler; the result
    // is ignored because the handler can do nothing about a failure.
    const char byte = 1;
    const ssize_t written = ::write(signalPipe[1], &byte, 1);
    Q_UNUSED(written)
}

// SIGINT and SIGTERM end the event loop (through a socket pair, the only
// safe way out of a signal handler).
bool quitOnSignals(QCoreApplication *app)
{
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, signalPipe) != 0)
        return false;
    auto *notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, app);
    QObject::connect(notifier, &QSocketNotifier::activated, app, &QCoreApplication::quit);
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    // With SA_RESTART, system calls interrupted by the signal are resumed instead of failing.
    action.sa_flags = SA_RESTART;
    return ::sigaction(SIGINT, &action, nullptr) == 0 && ::sigaction(SIGTERM, &action, nullptr) == 0;
}

quint16 port(const QCommandLineParser &parser, const QString &name)
{
    // Text that is not a number gives 0, which means "pick a free port". Values above 65535 wrap
    // in the cast: 65536 becomes 0 and 65537 becomes 1.
    return quint16(parser.value(name).toUInt());
}
}

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("murmelo-service"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Local Murmelo service on 127.0.0.1 for tests and demos."));
    parser.addHelpOption();
    parser.addOptions({
        {QStringLiteral("https-port"), QStringLiteral("API host port (0: pick a free one)."), QStringLiteral("port"), QStringLiteral("0")},
        {QStringLiteral("http-port"), QStringLiteral("Web-site host port (0: pick a free one)."), QStringLiteral("port"), QStringLiteral("0")},
        {QStringLiteral("ntp-port"), QStringLiteral("SNTP port (0: pick a free one)."), QStringLiteral("port"), QStringLiteral("0")},
        {QStringLiteral("world"), QStringLiteral("World file to load (default: the demo world)."), QStringLiteral("file")},
        {QStringLiteral("certs"), QStringLiteral("Folder with server.pem and server.key."), QStringLiteral("dir")},
        {QStringLiteral("save"), QStringLiteral("Save the state to this file on exit."), QStringLiteral("file")},
        {{QStringLiteral("v"), QStringLiteral("verbose")}, QStringLiteral("Log every request (secrets masked).")},
        {{QStringLiteral("q"), QStringLiteral("quiet")}, QStringLiteral("Print nothing but the ports.")},
    });
    parser.process(app);

    LocalServiceOptions options;
    options.httpsPort = port(parser, QStringLiteral("https-port"));
    options.httpPort = port(parser, QStringLiteral("http-port"));
    options.ntpPort = port(parser, QStringLiteral("ntp-port"));
    options.worldFile = parser.value(QStringLiteral("world"));
    options.certDir = parser.value(QStringLiteral("certs"));
    // When both are given, --quiet overrides --verbose.
    options.verbose = parser.isSet(QStringLiteral("verbose")) && !parser.isSet(QStringLiteral("quiet"));

    QTextStream out(stdout);
    QTextStream err(stderr);
    LocalService service;
    // If the signal setup fails, the service is never started, and errorString then holds no text.
    if (!quitOnSignals(&app) || !service.start(options)) {
        err << "murmelo-service: " << service.errorString() << Qt::endl;
        return 1;
    }
    // Each port is printed on its own line, so scripts that passed 0 can read the port actually in
    // use.
    out << "https 127.0.0.1:" << service.httpsPort() << Qt::endl;
    out << "http 127.0.0.1:" << service.httpPort() << Qt::endl;
    out << "ntp 127.0.0.1:" << service.ntpPort() << Qt::endl;
    if (!parser.isSet(QStringLiteral("quiet"))) {
        const DemoAccount demo = service.demoAccount();
        err << "demo account: " << demo.screenName << " / " << demo.password
            << " (user id " << demo.userId << ")" << Qt::endl;
    }

    // exec returns once a signal has made the notifier call quit.
    const int result = app.exec();
    const QString savePath = parser.value(QStringLiteral("save"));
    // Saving must come before stop, because after stop the core is gone and saveWorld returns
    // false without writing.
    if (!savePath.isEmpty() && !service.saveWorld(savePath)) {
        err << "murmelo-service: cannot save " << savePath << Qt::endl;
        return 1;
    }
    // The destructor would also stop the service; calling it here ends the service thread before
    // the function returns.
    service.stop();
    return result;
}
