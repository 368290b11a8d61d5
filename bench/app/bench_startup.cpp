// Start-up figures, paired: the client from process start to its account
// screen painted, and the resident memory it then holds, against a bare Qt
// Widgets window with a QWebView and a bare Widgets window started in turn
// with it (client, WebKit, Widgets, client, ...), so that a machine whose
// speed drifts moves all three alike. Each program ends itself at its first
// paint (firstpaintprobe.cpp). Not a test: run it by hand, e.g.
//   build/bench/app/bench_startup 15
// A second client build (its bench_startup_client) given after the rounds
// joins the turn, to compare two versions of the client side by side.
#include "support/testconfig.h"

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
};

struct Program
{
    const char *name;
    QString path;
    QStringList arguments;
    std::vector<Run> runs;
};

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? -1 : values.at(values.size() / 2);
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
        const int at = output.indexOf("first-paint ");
        if (at >= 0 && output.indexOf('\n', at) > at) {
            run.ms = clock.nsecsElapsed() / 1e6;
            run.rssMb = output.mid(at + 12, output.indexOf('\n', at) - at - 12).toDouble() / 1024.0;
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
    std::printf("  %-34s client %7.1f %s | %-16s %7.1f %s | ratio %.2fx (target <= %.2fx)\n", what,
                median(field(client.runs, member)), unit, baseline.name, median(field(baseline.runs, member)), unit,
                ratio, target);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? qMax(1, atoi(argv[1])) : 15;
    const QString dir = QCoreApplication::applicationDirPath();
    // No time server; the account store (created by the warm-up) in a
    // temporary folder.
    TestConfig config;
    std::vector<Program> programs = {
        {"client", dir + "/bench_startup_client", {"--config", config.path(), "--window", "1280x720"}, {}},
        {"bare WebKit", dir + "/bare_webkit_window", {}, {}},
        {"bare Widgets", dir + "/bare_widgets_window", {}, {}},
    };
    if (argc > 2)
        programs.push_back({"other client", QString::fromLocal8Bit(argv[2]), programs[0].arguments, {}});
    for (const Program &program : programs)
        runOnce(program); // warm-up: files cached, the store created
    for (int round = 0; round < rounds; ++round) {
        for (Program &program : programs)
            program.runs.push_back(runOnce(program));
    }
    std::printf("start-up, %d paired rounds, offscreen, 1280x720, no time server\n", rounds);
    report(programs[0], programs[1], "process start -> first paint", &Run::ms, "ms", 1.3);
    report(programs[0], programs[2], "process start -> first paint", &Run::ms, "ms", 1.3);
    report(programs[0], programs[1], "resident memory at first paint", &Run::rssMb, "MB", 1.2);
    if (programs.size() > 3) {
        report(programs[3], programs[1], "other client: start -> first paint", &Run::ms, "ms", 1.3);
        report(programs[3], programs[1], "other client: memory at first paint", &Run::rssMb, "MB", 1.2);
        report(programs[0], programs[3], "client against other client, time", &Run::ms, "ms", 1.0);
    }
    return 0;
}
