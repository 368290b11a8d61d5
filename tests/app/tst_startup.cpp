#include "support/emulation.h"
#include "support/testconfig.h"

#include <QProcess>
#include <QtTest>

#include <csignal>

// Runs the client as the parent process would and ends it the way the parent
// does, checking the whole start and exit sequence from the outside.
class tst_Startup : public QObject
{
    Q_OBJECT
private slots:
    void exitsCleanlyWhenParentAsks_data();
    void exitsCleanlyWhenParentAsks();

private:
    // Reads the client's output into `output` until it holds `line`.
    static bool waitForOutput(QProcess &client, QString &output, const QString &line);
};

bool tst_Startup::waitForOutput(QProcess &client, QString &output, const QString &line)
{
    QElapsedTimer timer;
    timer.start();
    while (!output.contains(line) && timer.elapsed() < 20000) {
        client.waitForReadyRead(200);
        output += QString::fromUtf8(client.readAll());
    }
    return output.contains(line);
}

void tst_Startup::exitsCleanlyWhenParentAsks_data()
{
    // The first line of main comes before the window and the IPC thread.
    const QString started = "murmelo main function ...";
    const QString shown = "Time zone has been set as:  6.75";
    QTest::addColumn<int>("signalNumber");
    QTest::addColumn<QString>("sentAfter");
    QTest::addRow("SIGTERM when shown") << SIGTERM << shown;
    QTest::addRow("SIGINT when shown") << SIGINT << shown;
    QTest::addRow("SIGHUP when shown") << SIGHUP << shown;
    QTest::addRow("SIGTERM at start-up") << SIGTERM << started;
    QTest::addRow("SIGINT at start-up") << SIGINT << started;
    QTest::addRow("SIGHUP at start-up") << SIGHUP << started;
}

void tst_Startup::exitsCleanlyWhenParentAsks()
{
    QFETCH(int, signalNumber);
    QFETCH(QString, sentAfter);
    if (UnderEmulation)
        QSKIP("under user-mode emulation no child process can be started: run this on the TV or the PC");
    TestConfig config({{"Version/murmelo", "7.7-test"},
                       {"Platform/TimeZoneIndex", 23},
                       {"Platform/SummerTime", 0}});
    QProcess client;
    client.setProcessChannelMode(QProcess::MergedChannels);
    client.start(MURMELO_EXECUTABLE, {"--config", config.path(), "--window", "640x360"});
    QVERIFY(client.waitForStarted());

    QString output;
    QVERIFY2(waitForOutput(client, output, sentAfter), qPrintable(output));

    ::kill(pid_t(client.processId()), signalNumber);
    QVERIFY(client.waitForFinished(20000));
    output += QString::fromUtf8(client.readAll());
    QCOMPARE(client.exitStatus(), QProcess::NormalExit);
    QCOMPARE(client.exitCode(), 0);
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

QTEST_GUILESS_MAIN(tst_Startup)
#include "tst_startup.moc"
