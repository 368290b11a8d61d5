// The idle cost of the signed-in client on Home with the poller on, against
// a bare Widgets window with a QWebView idling beside it for the same time:
// CPU time (share of one core), wake-ups per second (the context switches of
// all threads, from /proc) and the growth of resident memory. The client is
// bench_wait_client, which signs the stored demo account in against the
// local service and stays on Home (PROBE_STAY). Not a test: run it by hand,
//   build/bench/app/bench_idle [seconds, 300 when not given]
#include "support/servicefixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QThread>

#include <cstdio>
#include <unistd.h>

namespace {

struct Sample
{
    double cpuSeconds = 0;
    // Context switches per thread: threads come and go between samples.
    QMap<QString, double> switches;
    double rssMb = 0;
};

// Switches since the first sample, of the threads alive at the last one.
double switchesSince(const Sample &first, const Sample &last)
{
    double total = 0;
    for (auto it = last.switches.cbegin(); it != last.switches.cend(); ++it)
        total += it.value() - first.switches.value(it.key(), 0);
    return total;
}

QByteArray readProc(qint64 pid, const QString &name)
{
    QFile file(QStringLiteral("/proc/%1/%2").arg(pid).arg(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The value after "key:" in a /proc status text.
double statusValue(const QByteArray &status, const QByteArray &key)
{
    for (const QByteArray &line : status.split('\n')) {
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').value(0).toDouble();
    }
    return 0;
}

Sample sample(qint64 pid)
{
    Sample s;
    // utime and stime, the 14th and 15th fields, after the command's ")".
    const QByteArray stat = readProc(pid, QStringLiteral("stat"));
    const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
    s.cpuSeconds = (fields.value(11).toDouble() + fields.value(12).toDouble()) / sysconf(_SC_CLK_TCK);
    s.rssMb = statusValue(readProc(pid, QStringLiteral("status")), "VmRSS:") / 1024.0;
    const QString tasks = QStringLiteral("/proc/%1/task").arg(pid);
    for (const QString &task : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QByteArray status = readProc(pid, QStringLiteral("task/%1/status").arg(task));
        s.switches[task] = statusValue(status, "voluntary_ctxt_switches:")
                           + statusValue(status, "nonvoluntary_ctxt_switches:");
    }
    return s;
}

bool startAndWait(QProcess &process, const QString &path, const QStringList &arguments, const QByteArray &marker)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("PROBE_STAY"), QStringLiteral("1"));
    process.setProcessEnvironment(environment);
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start(path, arguments);
    QByteArray output;
    while (process.waitForReadyRead(30000)) {
        output += process.readAllStandardOutput();
        if (output.contains(marker))
            return true;
    }
    std::fprintf(stderr, "%s did not get ready: %s\n", qPrintable(path), output.constData());
    return false;
}

void report(const char *name, const Sample &first, const Sample &last, double seconds)
{
    std::printf("  %-12s CPU %6.3f %% of a core | %6.2f wake-ups/s | resident %6.1f MB -> %6.1f MB (%+.2f MB)\n",
                name, 100.0 * (last.cpuSeconds - first.cpuSeconds) / seconds,
                switchesSince(first, last) / seconds, first.rssMb, last.rssMb, last.rssMb - first.rssMb);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int seconds = argc > 1 ? qMax(1, atoi(argv[1])) : 300;
    // BENCH_PROGRAMS: the timed programs from another build (armhf).
    const QString dir = qEnvironmentVariable("BENCH_PROGRAMS", QCoreApplication::applicationDirPath());
    ServiceFixture fixture;
    if (!fixture.isRunning())
        return 1;
    fixture.storeDemoAccount();
    QProcess client;
    QProcess bare;
    if (!startAndWait(client, dir + "/bench_wait_client",
                      {"--config", fixture.config().path(), "--window", "1280x720"}, "home-paint ")
        || !startAndWait(bare, dir + "/bare_webkit_window", {}, "first-paint "))
        return 1;
    // The first page's pictures and the start settle first.
    QThread::sleep(5);
    const Sample clientFirst = sample(client.processId());
    const Sample bareFirst = sample(bare.processId());
    QElapsedTimer clock;
    clock.start();
    QThread::sleep(seconds);
    const double elapsed = clock.nsecsElapsed() / 1e9;
    const Sample clientLast = sample(client.processId());
    const Sample bareLast = sample(bare.processId());
    std::printf("idle on Home with the poller, %.0f s side by side (target <= 1 wake-up/s, the poller's ticks)\n",
                elapsed);
    report("client", clientFirst, clientLast, elapsed);
    report("bare WebKit", bareFirst, bareLast, elapsed);
    client.kill();
    bare.kill();
    client.waitForFinished();
    bare.waitForFinished();
    return 0;
}
