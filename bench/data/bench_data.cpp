// Data-layer figures: building the records of a home timeline, and the heap
// its cached records hold.
// Run: QT_QPA_PLATFORM=offscreen build/bench/data/bench_data
#include "data/package.h"
#include "data/packagetype.h"
#include "data/parsepackage.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

#include <malloc.h>

namespace {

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
    return QJsonDocument(statuses).toJson(QJsonDocument::Compact);
}

size_t heapInUse()
{
    return mallinfo2().uordblks;
}

} // namespace

class bench_Data : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void parseHomeTimeline_data();
    void parseHomeTimeline();
    void jsonDocumentOfSameBytes_data();
    void jsonDocumentOfSameBytes();
    void heapOfCachedTweets();
};

void bench_Data::initTestCase()
{
    // The record dump still formats its lines; only the output is dropped.
    QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false"));
}

void bench_Data::parseHomeTimeline_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addRow("20 tweets") << homeTimeline(20);
    QTest::addRow("200 tweets") << homeTimeline(200);
}

void bench_Data::parseHomeTimeline()
{
    QFETCH(QByteArray, answer);
    QBENCHMARK {
        Package *package = nullptr;
        parsePackage(HOME_TIMELINE, answer.constData(), answer.size(), &package);
        delete package;
    }
}

void bench_Data::jsonDocumentOfSameBytes_data()
{
    parseHomeTimeline_data();
}

void bench_Data::jsonDocumentOfSameBytes()
{
    QFETCH(QByteArray, answer);
    QBENCHMARK {
        const QJsonDocument document = QJsonDocument::fromJson(answer);
        QVERIFY(document.isArray());
    }
}

void bench_Data::heapOfCachedTweets()
{
    const QByteArray answer = homeTimeline(200);
    malloc_trim(0);
    const size_t before = heapInUse();
    Package *package = nullptr;
    QCOMPARE(parsePackage(HOME_TIMELINE, answer.constData(), answer.size(), &package), 0);
    malloc_trim(0);
    const size_t held = heapInUse() - before;
    QCOMPARE(package->mItems.size(), 200);
    qInfo("200 cached tweets hold %zu bytes of heap (%zu per tweet); answer %d bytes; cache charge 196 per tweet",
          held, held / 200, answer.size());
    delete package;
}

QTEST_GUILESS_MAIN(bench_Data)
#include "bench_data.moc"
