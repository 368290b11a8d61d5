// Start-up figures, paired: the client from process start to its account
// screen painted, and the resident memory it then holds, against a bare Qt
// Widgets window with a QWebView and a bare Widgets window started in turn
// with it (client, WebKit, Widgets, client, ...), so that a machine whose
// speed drifts moves all three alike. Each program ends itself at its first
// paint (firstpaintprobe.cpp). Not a test: run it by hand, e.g.
//   build/bench/app/bench_startup 15
// A second client build (its bench_startup_client) given after the rounds
// joins the turn, to compare two versions of the client side by side.
//
// The returning viewer's whole wait, with the local service on 127.0.0.1
// and the demo account stored: from process start through the account
// screen (OK sent as soon as it is painted) to the first tweet of the home
// page painted, which every timed round opens from the timeline the warm-up
// run kept on disk, and the longest main-thread stall after OK (a lag probe,
// homepaintprobe.cpp), against the bare WebKit window's start and one frame.
// A second client build's bench_wait_client given third joins that turn.
#include "support/servicefixture.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

struct Run
{
    double ms = -1;
    double rssMb = -1;
    double stallMs = -1;
};

struct Program
{
    const char *name;
    QString path;
    QStringList arguments;
    std::vector<Run> runs;
    // The line its probe prints: "first-paint RSS_KB" or "home-paint STALL_MS RSS_KB".
    QByteArray marker = "first-paint ";
};

const double FrameMs = 1000.0 / 60;

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? -1 : values.at(values.size() / 2);
}

Run parseRun(const QByteArray &line, double ms)
{
    const QList<QByteArray> values = line.split(' ');
    Run run;
    run.ms = ms;
    run.rssMb = values.last().toDouble() / 1024.0;
    if (values.size() > 2)
        run.stallMs = values.at(1).toDouble();
    return run;
}

Run runOnce(const Program &program)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(environment);
    process.setStandardErrorFile(QProcess::nullDevice());
    QElapsedTimer clock;
    clock.start();
    process.start(program.path, program.arguments);
    QByteArray output;
    Run run;
    while (process.waitForReadyRead(20000) || process.bytesAvailable() > 0) {
        output += process.readAllStandardOutput();
        const int at = output.indexOf(program.marker);
        const int end = at < 0 ? -1 : output.indexOf('\n', at);
        if (end > at) {
            run = parseRun(output.mid(at, end - at), clock.nsecsElapsed() / 1e6);
            break;
        }
    }
    process.waitForFinished(20000);
    if (run.ms < 0)
        std::fprintf(stderr, "%s painted nothing: %s\n", program.name, output.constData());
    return run;
}

std::vector<double> field(const std::vector<Run> &runs, double Run::*member)
{
    std::vector<double> values;
    for (const Run &run : runs)
        values.push_back(run.*member);
    return values;
}

// Pair by pair, so that each ratio compares runs made side by side.
double medianRatio(const std::vector<Run> &a, const std::vector<Run> &b, double Run::*member)
{
    std::vector<double> ratios;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i)
        ratios.push_back(a[i].*member / b[i].*member);
    return median(ratios);
}

void report(const Program &client, const Program &baseline, const char *what, double Run::*member,
            const char *unit, double target)
{
    const double ratio = medianRatio(client.runs, baseline.runs, member);
    std::printf("  %-34s %-12s %7.1f %s | %-16s %7.1f %s | ratio %.2fx (target <= %.2fx)\n", what, client.name,
                median(field(client.runs, member)), unit, baseline.name, median(field(baseline.runs, member)), unit,
                ratio, target);
}

void reportStall(const Program &client)
{
    const double stall = median(field(client.runs, &Run::stallMs));
    std::printf("  %-34s %-12s %7.1f ms | one frame        %7.1f ms | ratio %.2fx (target <= 1.00x)\n",
                "longest stall after OK", client.name, stall, FrameMs, stall / FrameMs);
}

void runRounds(std::vector<Program> &programs, int rounds)
{
    for (const Program &program : programs)
        runOnce(program); // warm-up: files cached, the store created
    for (int round = 0; round < rounds; ++round) {
        for (Program &program : programs)
            program.runs.push_back(runOnce(program));
    }
}

void reportStart(const QString &dir, int rounds, const QString &otherClient)
{
    // No time server; the account store (created by the warm-up) in a
    // temporary folder.
    TestConfig config;
    std::vector<Program> programs = {
        {"client", dir + "/bench_startup_client", {"--config", config.path(), "--window", "1280x720"}, {}},
        {"bare WebKit", dir + "/bare_webkit_window", {}, {}},
        {"bare Widgets", dir + "/bare_widgets_window", {}, {}},
    };
    if (!otherClient.isEmpty())
        programs.push_back({"other client", otherClient, programs[0].arguments, {}});
    runRounds(programs, rounds);
    std::printf("start-up, %d paired rounds, offscreen, 1280x720, no time server\n", rounds);
    report(programs[0], programs[1], "process start -> first paint", &Run::ms, "ms", 1.3);
    report(programs[0], programs[2], "process start -> first paint", &Run::ms, "ms", 1.3);
    report(programs[0], programs[1], "resident memory at first paint", &Run::rssMb, "MB", 1.2);
    if (programs.size() > 3) {
        report(programs[3], programs[1], "process start -> first paint", &Run::ms, "ms", 1.3);
        report(programs[3], programs[1], "resident memory at first paint", &Run::rssMb, "MB", 1.2);
        report(programs[0], programs[3], "start -> first paint", &Run::ms, "ms", 1.0);
    }
}

void reportWholeWait(const QString &dir, int rounds, const QString &otherClient)
{
    ServiceFixture fixture;
    if (!fixture.isRunning()) {
        std::fprintf(stderr, "the local service did not start\n");
        return;
    }
    fixture.storeDemoAccount();
    const QStringList arguments = {"--config", fixture.config().path(), "--window", "1280x720"};
    std::vector<Program> programs = {
        {"client", dir + "/bench_wait_client", arguments, {}, "home-paint "},
        {"bare WebKit", dir + "/bare_webkit_window", {}, {}},
    };
    if (!otherClient.isEmpty())
        programs.push_back({"other client", otherClient, arguments, {}, "home-paint "});
    runRounds(programs, rounds);
    std::printf("returning viewer, %d paired rounds: start -> account screen -> OK -> first home page painted "
                "(opened from the timeline the warm-up run kept on disk; the local service is asked afresh after)\n",
                rounds);
    for (size_t i = 0; i < programs.size(); i += 2) {
        report(programs[i], programs[1], "process start -> home painted", &Run::ms, "ms", 2.0);
        reportStall(programs[i]);
    }
    if (programs.size() > 2) {
        report(programs[0], programs[2], "start -> home painted", &Run::ms, "ms", 1.0);
        report(programs[0], programs[2], "longest stall after OK", &Run::stallMs, "ms", 1.0);
    }
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? qMax(1, atoi(argv[1])) : 15;
    // BENCH_PROGRAMS: the timed programs from another build (armhf).
    const QString dir = qEnvironmentVariable("BENCH_PROGRAMS", QCoreApplication::applicationDirPath());
    reportStart(dir, rounds, argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString());
    reportWholeWait(dir, rounds, argc > 3 ? QString::fromLocal8Bit(argv[3]) : QString());
    return 0;
}
