#include "support/emulation.h"
#include "support/servicefixture.h"
#include "support/testconfig.h"

#include <QProcess>
#include <QSqlDatabase>
#include <QStandardPaths>
#include <QtTest>

#include <csignal>

namespace {

const int WaitMs = 20000;

// The screens a viewer can be on when the parent ends the client: each is
// reached from another by remote keys (the PC keys of the desktop key
// filter), and a log line says that it is shown. Screens reached without a
// key need no X server.
struct Screen
{
    QString from;
    QStringList keys;
    QString shown;
};

const QMap<QString, Screen> Screens = {
    {"start-up", {"", {}, "murmelo main function ..."}},
    {"account screen", {"start-up", {}, "Time zone has been set as:  6.75"}},
    {"sign-in page", {"account screen", {"Down", "Return"}, "has search button"}},
    {"home", {"account screen", {"Return"}, "handleHomeTweetsCB, success= \"home\" true"}},
    // A returning viewer: Home opens from the kept timeline.
    {"kept home", {"account screen", {"Return"}, "HomeWidget: opens at the kept tweet"}},
    // Blue opens the post form; its keyboard then takes the arrows.
    {"keyboard", {"home", {"F4", "Right"}, "keyPressEvent,mIndex="}},
    {"yes/no question", {"home", {"Escape", "Escape"}, "MainUIWidget handleSelectNavigate Logout..."}},
};

bool needsKeys(const QString &screen)
{
    return !screen.isEmpty() && (!Screens[screen].keys.isEmpty() || needsKeys(Screens[screen].from));
}

} // namespace

// Runs the client as the parent process would and ends it the way the parent
// does, checking the whole start and exit sequence from the outside.
class tst_Startup : public QObject
{
    Q_OBJECT
private slots:
    void exitsCleanlyWhenParentAsks_data();
    void exitsCleanlyWhenParentAsks();
    void readingPositionOutlivesSigterm();

private:
    // Reads the client's output into `output` until it holds `line`.
    static bool waitForOutput(QProcess &client, QString &output, const QString &line);
    // An X server of our own; its display (":N") or empty.
    static QString startXServer(QProcess &server);
    // Leads the client to screen, each screen on the way shown before the
    // keys that leave it.
    static bool reach(QProcess &client, QString &output, const QString &display, const QString &screen);
    static bool xdotool(const QString &display, const QStringList &arguments);
    // The client's environment, with an X server of our own when keys are needed.
    static QProcessEnvironment prepare(ServiceFixture &service, QProcess &xServer, bool byKeys);
    static void start(QProcess &client, const QProcessEnvironment &environment, const TestConfig &config);
    // SIGTERM as the parent sends it; the client's last words.
    static QString terminate(QProcess &client);
};

bool tst_Startup::waitForOutput(QProcess &client, QString &output, const QString &line)
{
    QElapsedTimer timer;
    timer.start();
    while (!output.contains(line) && timer.elapsed() < WaitMs) {
        client.waitForReadyRead(200);
        output += QString::fromUtf8(client.readAll());
    }
    return output.contains(line);
}

QString tst_Startup::startXServer(QProcess &server)
{
    // Xvfb writes the number of the display it took on the descriptor given.
    server.start("Xvfb", {"-displayfd", "1", "-screen", "0", "1280x720x24", "-nolisten", "tcp"});
    if (!server.waitForStarted())
        return QString();
    QByteArray number;
    QElapsedTimer timer;
    timer.start();
    while (!number.endsWith('\n') && timer.elapsed() < WaitMs) {
        server.waitForReadyRead(200);
        number += server.readAllStandardOutput();
    }
    return number.trimmed().isEmpty() ? QString() : QStringLiteral(":") + QString::fromLatin1(number.trimmed());
}

bool tst_Startup::xdotool(const QString &display, const QStringList &arguments)
{
    QProcess tool;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("DISPLAY", display);
    tool.setProcessEnvironment(environment);
    tool.start("xdotool", arguments);
    if (!tool.waitForFinished(WaitMs)) {
        tool.kill();
        tool.waitForFinished();
        return false;
    }
    return tool.exitCode() == 0;
}

bool tst_Startup::reach(QProcess &client, QString &output, const QString &display, const QString &screen)
{
    const Screen &target = Screens[screen];
    if (!target.from.isEmpty() && !reach(client, output, display, target.from))
        return false;
    if (!target.keys.isEmpty() && target.from == "account screen"
        && !xdotool(display, {"search", "--sync", "--onlyvisible", "--pid", QString::number(client.processId()),
                              "--name", ".", "windowfocus", "--sync"}))
        return false;
    for (const QString &key : target.keys) {
        if (!xdotool(display, {"key", key}))
            return false;
    }
    return waitForOutput(client, output, target.shown);
}

void tst_Startup::exitsCleanlyWhenParentAsks_data()
{
    QTest::addColumn<int>("signalNumber");
    QTest::addColumn<QString>("screen");
    const QList<QPair<int, QString>> signalNames = {{SIGTERM, "SIGTERM"}, {SIGINT, "SIGINT"}, {SIGHUP, "SIGHUP"}};
    for (const QString &screen : Screens.keys()) {
        // Reached only on a second start (readingPositionOutlivesSigterm).
        if (screen == "kept home")
            continue;
        for (const auto &signal : signalNames)
            QTest::addRow("%s: %s", qPrintable(signal.second), qPrintable(screen)) << signal.first << screen;
    }
}

void tst_Startup::exitsCleanlyWhenParentAsks()
{
    QFETCH(int, signalNumber);
    QFETCH(QString, screen);
    if (UnderEmulation)
        QSKIP("under user-mode emulation no child process can be started: run this on the TV or the PC");
    const bool byKeys = needsKeys(screen);
#ifdef MURMELO_SANITIZED
    // The sanitized client is too slow for the keys' waits, and a signal on
    // a screen with requests on their way can leave network objects behind
    // at exit: these rows run in the plain build until that is mended.
    if (byKeys)
        QSKIP("the screens reached by keys are checked in the plain build");
#endif
    if (byKeys && (QStandardPaths::findExecutable("Xvfb").isEmpty() || QStandardPaths::findExecutable("xdotool").isEmpty()))
        QSKIP("this screen is reached by remote keys, which need Xvfb and xdotool (scripts/setup.sh installs them)");

    ServiceFixture service;
    QVERIFY(service.isRunning());
    QProcess xServer;
    const QProcessEnvironment environment = prepare(service, xServer, byKeys);
    QVERIFY2(!byKeys || environment.contains("DISPLAY"), "Xvfb reported no display");
    QProcess client;
    start(client, environment, service.config());
    QVERIFY(client.waitForStarted());

    QString output;
    QVERIFY2(reach(client, output, environment.value("DISPLAY"), screen), qPrintable(output));

    ::kill(pid_t(client.processId()), signalNumber);
    QVERIFY(client.waitForFinished(WaitMs));
    output += QString::fromUtf8(client.readAll());
    if (byKeys) {
        xServer.terminate();
        xServer.waitForFinished();
    }
    // What the client wrote tells why, should it end otherwise.
    QVERIFY2(client.exitStatus() == QProcess::NormalExit && client.exitCode() == 0, qPrintable(output));
    QVERIFY2(output.contains("Application Version: \"7.7-test\""), qPrintable(output));
    const QStringList inOrder = {
        "MainWidget,exitMurmelo,isFromParent=1,isSystemError=0",
        "MainWidget,exitMurmelo,signal responseParent 2.",
        "murmelo main function,ipc thread return true.",
        "murmelo main function exit..",
        "Ipc::sendIpcMsg type 4",
        "murmelo main function exit ok!",
    };
    int at = 0;
    for (const QString &line : inOrder) {
        at = output.indexOf(line, at);
        QVERIFY2(at >= 0, qPrintable(line + "\n" + output));
    }
}

QProcessEnvironment tst_Startup::prepare(ServiceFixture &service, QProcess &xServer, bool byKeys)
{
    TestConfig &config = service.config();
    config.set("Version/murmelo", "7.7-test");
    config.set("Platform/TimeZoneIndex", 23);
    config.set("Platform/SummerTime", 0);
    config.set("Platform/DesktopKeys", true);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (!byKeys)
        return environment;
    service.storeDemoAccount();
    // The client opens the store itself.
    QSqlDatabase::removeDatabase("socialconnection");
    const QString display = startXServer(xServer);
    if (display.isEmpty())
        return environment;
    environment.insert("DISPLAY", display);
    environment.insert("QT_QPA_PLATFORM", "xcb");
    return environment;
}

void tst_Startup::start(QProcess &client, const QProcessEnvironment &environment, const TestConfig &config)
{
    client.setProcessChannelMode(QProcess::MergedChannels);
    client.setProcessEnvironment(environment);
    client.start(MURMELO_EXECUTABLE, {"--config", config.path(), "--window", "640x360"});
}

QString tst_Startup::terminate(QProcess &client)
{
    ::kill(pid_t(client.processId()), SIGTERM);
    client.waitForFinished(WaitMs);
    return QString::fromUtf8(client.readAll());
}

// The TV's power button: the viewer read on to page 3, SIGTERM, and the
// next start opens on the tweet he had marked.
void tst_Startup::readingPositionOutlivesSigterm()
{
    if (UnderEmulation)
        QSKIP("under user-mode emulation no child process can be started: run this on the TV or the PC");
#ifdef MURMELO_SANITIZED
    QSKIP("the screens reached by keys are checked in the plain build");
#endif
    if (QStandardPaths::findExecutable("Xvfb").isEmpty() || QStandardPaths::findExecutable("xdotool").isEmpty())
        QSKIP("Home is reached by remote keys, which need Xvfb and xdotool (scripts/setup.sh installs them)");
    ServiceFixture service;
    QVERIFY(service.isRunning());
    QProcess xServer;
    const QProcessEnvironment environment = prepare(service, xServer, true);
    const QString display = environment.value("DISPLAY");
    QVERIFY2(!display.isEmpty(), "Xvfb reported no display");

    QProcess first;
    start(first, environment, service.config());
    QString output;
    QVERIFY2(reach(first, output, display, "home"), qPrintable(output));
    // Yellow (F3) twice: page 3, its first tweet marked. A page holds the
    // rows this screen fits, read from the first flip.
    QVERIFY(xdotool(display, {"key", "F3"}));
    const QRegularExpression flipped("start = ([1-9]\\d*)");
    int pageSize = 0;
    QVERIFY2(QTest::qWaitFor(
                 [&] {
                     first.waitForReadyRead(200);
                     output += QString::fromUtf8(first.readAll());
                     pageSize = flipped.match(output).captured(1).toInt();
                     return pageSize > 0;
                 },
                 WaitMs),
             qPrintable(output));
    const QString pageThree = QString("start = %1").arg(2 * pageSize);
    QVERIFY(xdotool(display, {"key", "F3"}));
    QVERIFY2(waitForOutput(first, output, pageThree), qPrintable(output));
    output += terminate(first);
    const QRegularExpression kept("reading position kept at \"(\\d+)\"");
    const QString tweetId = kept.match(output).captured(1);
    QVERIFY2(!tweetId.isEmpty(), qPrintable(output));

    QProcess second;
    start(second, environment, service.config());
    QString again;
    QVERIFY2(reach(second, again, display, "kept home"), qPrintable(again));
    QVERIFY2(waitForOutput(second, again, pageThree), qPrintable(again));
    again += terminate(second);
    xServer.terminate();
    xServer.waitForFinished();
    QVERIFY2(again.contains("HomeWidget: opens at the kept tweet \"" + tweetId + "\""), qPrintable(again));
}

QTEST_GUILESS_MAIN(tst_Startup)
#include "tst_startup.moc"
