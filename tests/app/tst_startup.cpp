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
    static QString waitForOutput(QProcess &client, const QString &line);
};

QString tst_Startup::waitForOutput(QProcess &client, const QString &line)
{
    QString output;
    QElapsedTimer timer;
    timer.start();
    while (!output.contains(line) && timer.elapsed() < 20000) {
        client.waitForReadyRead(200);
        output += QString::fromUtf8(client.readAll());
    }
    return output;
}

void tst_Startup::exitsCleanlyWhenParentAsks_data()
{
    QTest::addColumn<int>("signalNumber");
    QTest::addRow("SIGTERM") << SIGTERM;
    QTest::addRow("SIGINT") << SIGINT;
}

void tst_Startup::exitsCleanlyWhenParentAsks()
{
    QFETCH(int, signalNumber);
    TestConfig config({{"Version/murmelo", "7.7-test"},
                       {"Platform/TimeZoneIndex", 23},
                       {"Platform/SummerTime", 0}});
    QProcess client;
    client.setProcessChannelMode(QProcess::MergedChannels);
    client.start(MURMELO_EXECUTABLE, {"--config", config.path(), "--window", "640x360"});
    QVERIFY(client.waitForStarted());

    QString output = waitForOutput(client, "murmelo main function,a exec.");
    QVERIFY2(output.contains("murmelo main function,a exec."), qPrintable(output));
    QVERIFY2(output.contains("Application Version: \"7.7-test\""), qPrintable(output));
    output += waitForOutput(client, "6.75");
    QVERIFY2(output.contains("Time zone has been set as:  6.75"), qPrintable(output));

    ::kill(pid_t(client.processId()), signalNumber);
    QVERIFY(client.waitForFinished(20000));
    output += QString::fromUtf8(client.readAll());
    QCOMPARE(client.exitStatus(), QProcess::NormalExit);
    QCOMPARE(client.exitCode(), 0);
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
