// Data-layer figures: building the records of a home timeline against the
// script engine's own JSON.parse with the walk of its result into variants
// (engine reused, as the baseline most favourable to it), both timed in
// turn in one process; and the heap the cached records hold.
// Run: QT_QPA_PLATFORM=offscreen build/bench/data/bench_data [rounds]
#include "app/processtuning.h"
#include "data/package.h"
#include "data/packagetype.h"
#include "data/parsepackage.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScriptEngine>

#include <algorithm>
#include <cstdio>
#include <malloc.h>
#include <sys/resource.h>
#include <vector>

namespace {

// Thirty distinct authors, picked by index % 30, so statuses 0 and 30 both carry user0; name,
// location and description hold non-ASCII text, and the numeric id is a double too large for every
// integer to be exact, so it need not match id_str, which keeps the digits.
QJsonObject author(int index)
{
    const QString name = QStringLiteral("user%1").arg(index % 30);
    return QJsonObject{{QStringLiteral("id"), 9007199254740993.0 + index % 30},
                       {QStringLiteral("id_str"), QString::number(9007199254740993LL + index % 30)},
                       {QStringLiteral("name"), QStringLiteral("Lena Köhler")},
                       {QStringLiteral("screen_name"), name},
                       {QStringLiteral("location"), QStringLiteral("Köln")},
                       {QStringLiteral("url"), QStringLiteral("http://example.org/") + name},
                       {QStringLiteral("description"), QStringLiteral("Fernsehen, Fußball und Tee.")},
                       {QStringLiteral("protected"), false},
                       {QStringLiteral("followers_count"), 120},
                       {QStringLiteral("friends_count"), 80},
                       {QStringLiteral("statuses_count"), 900},
                       {QStringLiteral("profile_image_url"), QStringLiteral("https://127.0.0.1/img/%1.png").arg(name)}};
}

// A home-timeline answer of `count` statuses shaped like the service's.
QByteArray homeTimeline(int count)
{
    // Ids count down from the first status, newest first as in a timeline; each text mixes several
    // scripts and an emoji and ends with its index, so no two texts are equal.
    QJsonArray statuses;
    for (int i = 0; i < count; ++i) {
        const qint64 id = 9007199254745000LL - i;
        statuses.append(QJsonObject{
            {QStringLiteral("created_at"), QStringLiteral("Mon Apr 01 13:51:00 +0000 2024")},
            {QStringLiteral("id"), double(id)},
            {QStringLiteral("id_str"), QString::number(id)},
            {QStringLiteral("text"), QStringLiteral("Heute Abend: Tatort 🍵 — Привет, 你好! #tv %1").arg(i)},
            {QStringLiteral("source"), QStringLiteral("web")},
            {QStringLiteral("favorited"), i % 3 == 0},
            {QStringLiteral("retweeted"), false},
            {QStringLiteral("retweet_count"), i % 7},
            {QStringLiteral("entities"),
             QJsonObject{{QStringLiteral("hashtags"),
                          QJsonArray{QJsonObject{{QStringLiteral("text"), QStringLiteral("tv")},
                                                 {QStringLiteral("indices"), QJsonArray{44, 47}}}}},
                         {QStringLiteral("urls"), QJsonArray()}}},
            {QStringLiteral("user"), author(i)}});
    }
    // Compact output has no whitespace, so the answer size in the report counts content bytes
    // only.
    return QJsonDocument(statuses).toJson(QJsonDocument::Compact);
}

// glibc's count of bytes in allocated chunks; blocks that malloc serves by mmap are counted apart
// (hblkhd) and are not in this figure.
size_t heapInUse()
{
    return mallinfo2().uordblks;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

// The baseline: the engine's JSON.parse and the walk of its result into a
// QVariantMap, with nothing else (no records, no checks).
class ScriptBaseline
{
public:
    // Calls the evaluated JSON.parse with an invalid this value and converts the result; an array
    // becomes a QVariantList whose objects become QVariantMaps.
    QVariant parse(const QByteArray &answer)
    {
        return mParse.call(QScriptValue(), QScriptValueList() << QScriptValue(QString::fromUtf8(answer)))
            .toVariant();
    }

private:
    // Must stay declared before mParse: members are built in declaration order, and mParse's
    // initialiser evaluates in this engine.
    QScriptEngine mEngine;
    QScriptValue mParse = mEngine.evaluate(QStringLiteral("JSON.parse"));
};

// Wall time and the kernel's share (system time) of one call, in ms.
struct Sample
{
    double ms = 0;
    double systemMs = 0;
};

// Process system CPU time in ms from getrusage: tv_sec 1 and tv_usec 2500 give 1000 + 2.5 =
// 1002.5.
double systemMs()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_stime.tv_sec * 1e3 + usage.ru_stime.tv_usec / 1e3;
}

template<typename Call>
Sample timed(Call call)
{
    // System time is read before the clock starts and again after it stops, so the wall figure
    // leaves out the getrusage calls while the system figure is the change across the call.
    const double system = systemMs();
    QElapsedTimer clock;
    clock.start();
    call();
    Sample sample;
    sample.ms = clock.nsecsElapsed() / 1e6;
    sample.systemMs = systemMs() - system;
    return sample;
}

Sample timeParsePackage(const QByteArray &answer)
{
    // The package is deleted inside the timed lambda, so freeing the records is part of each
    // sample.
    return timed([&answer] {
        Package *package = nullptr;
        parsePackage(HOME_TIMELINE, answer.constData(), answer.size(), &package);
        delete package;
    });
}

Sample timeBaseline(ScriptBaseline &baseline, const QByteArray &answer)
{
    return timed([&baseline, &answer] {
        // Converting to a list uses the whole walked result and flags a parse that yielded
        // nothing.
        if (baseline.parse(answer).toList().isEmpty())
            std::fprintf(stderr, "the baseline parsed nothing\n");
    });
}

double sum(const std::vector<Sample> &samples, double Sample::*member)
{
    double total = 0;
    for (const Sample &sample : samples)
        total += sample.*member;
    return total;
}

std::vector<double> field(const std::vector<Sample> &samples, double Sample::*member)
{
    std::vector<double> values;
    for (const Sample &sample : samples)
        values.push_back(sample.*member);
    return values;
}

void reportParse(int tweets, int rounds, ScriptBaseline &baseline)
{
    const QByteArray answer = homeTimeline(tweets);
    std::vector<Sample> client;
    std::vector<Sample> base;
    std::vector<double> ratios;
    // Three untimed pairs warm up first; then each round times the client and the baseline back to
    // back and keeps their ratio, so the reported ratio is a median of paired ratios, while system
    // time is a mean (sum / rounds).
    for (int warm = 0; warm < 3; ++warm) {
        timeParsePackage(answer);
        timeBaseline(baseline, answer);
    }
    for (int round = 0; round < rounds; ++round) {
        client.push_back(timeParsePackage(answer));
        base.push_back(timeBaseline(baseline, answer));
        ratios.push_back(client.back().ms / base.back().ms);
    }
    const std::vector<double> clientMs = field(client, &Sample::ms);
    const std::vector<double> baseMs = field(base, &Sample::ms);
    std::printf("parsePackage, %3d-tweet home answer (%6d bytes): %7.3f ms | JSON.parse + walk into QVariantMap "
                "%7.3f ms | ratio %.2fx (target <= 1.5x), %d paired rounds; best %.3f ms | %.3f ms; "
                "system time per parse %.3f ms | %.3f ms\n",
                tweets, answer.size(), median(clientMs), median(baseMs), median(ratios), rounds,
                *std::min_element(clientMs.begin(), clientMs.end()), *std::min_element(baseMs.begin(), baseMs.end()),
                sum(client, &Sample::systemMs) / rounds, sum(base, &Sample::systemMs) / rounds);
}

void reportHeld()
{
    const QByteArray answer = homeTimeline(200);
    // The answer is built and free memory trimmed before the first reading, so the difference
    // after the second trim is the heap the package still holds; held / 200 is integer division.
    malloc_trim(0);
    const size_t before = heapInUse();
    Package *package = nullptr;
    parsePackage(HOME_TIMELINE, answer.constData(), answer.size(), &package);
    malloc_trim(0);
    const size_t held = heapInUse() - before;
    std::printf("200 cached tweets hold %zu bytes of heap (%zu per tweet); answer %d bytes\n", held, held / 200,
                answer.size());
    delete package;
}

} // namespace

int main(int argc, char **argv)
{
    // The client's own allocator and time-zone settings, made before anything else.
    ProcessTuning::apply();
    QCoreApplication app(argc, argv);
    // 51 rounds by default; the 20-tweet answer gets five times as many, 255, and the 200-tweet
    // one the plain count.
    const int rounds = argc > 1 ? qMax(1, atoi(argv[1])) : 51;
    // The shipped logging (QT_LOGGING_RULES changes it); the lines go to
    // standard error, to be sent where wanted.
    ScriptBaseline baseline;
    // One engine serves both sizes and all their rounds, so engine start-up is never timed.
    reportParse(20, rounds * 5, baseline);
    reportParse(200, rounds, baseline);
    reportHeld();
    return 0;
}
