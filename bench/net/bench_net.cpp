// Service-access figures: signing, parsing answers, one GET round trip.
// Run: QT_QPA_PLATFORM=offscreen build/bench/net/bench_net
#include "net/connection.h"
#include "net/jsonparser.h"
#include "net/murmeloapi.h"
#include "net/oauth.h"
#include "support/servicefixture.h"

#include <QJsonDocument>
#include <QtTest>

namespace {

// A home-timeline answer of `count` tweets shaped like the service's.
QByteArray timelineAnswer(int count)
{
    QByteArray text = "[";
    for (int i = 0; i < count; ++i) {
        // A comma goes before every element but the first, so a count of 0 yields "[]" and a count
        // of 3 yields three objects with two commas between them.
        if (i)
            text += ',';
        // Each tweet's id is one above the previous one, and the same digits go into both the
        // numeric id and the id_str string.
        const QByteArray id = QByteArray::number(9007199254740993LL + i);
        text += "{\"created_at\":\"Wed Aug 27 13:08:45 +0000 2008\",\"id\":" + id + ",\"id_str\":\"" + id
                + "\",\"text\":\"Watching the evening news with a cup of tea, Grüße aus Köln \\ud83c\\udf19 #tv\","
                  "\"favorited\":false,\"retweeted\":false,\"retweet_count\":3,"
                  "\"entities\":{\"hashtags\":[{\"text\":\"tv\",\"indices\":[60,63]}],\"urls\":[],\"user_mentions\":[]},"
                  "\"user\":{\"id\":42,\"id_str\":\"42\",\"name\":\"Ada Lovelace\",\"screen_name\":\"ada\","
                  "\"location\":\"London\",\"url\":\"https://example.invalid\",\"description\":\"Numbers.\","
                  "\"protected\":false,\"followers_count\":120,\"friends_count\":80,\"statuses_count\":900,"
                  "\"profile_image_url\":\"https://127.0.0.1/img/ada.png\",\"following\":true}}";
    }
    return text + "]";
}

// Events collects the callback types of the current round; Waiting is non-null only while
// getRoundTrip is running, so a callback that arrives later quits no loop.
QList<CallbackType> Events;
QEventLoop *Waiting = nullptr;

// The text and integer arguments are ignored. Only Finished or Error ends the wait, so any other
// callback type leaves the round blocked in its loop.
void record(QString, CallbackType type, int)
{
    Events << type;
    if (Waiting && (type == CALLBACK_Finished || type == CALLBACK_Error))
        Waiting->quit();
}

} // namespace

class bench_Net : public QObject
{
    Q_OBJECT
private slots:
    void signOneRequest();
    void parseTimeline_data();
    void parseTimeline();
    void getRoundTrip();
};

void bench_Net::signOneRequest()
{
    TestConfig config;
    QBENCHMARK {
        Api::postTweetUrl(QStringLiteral("A tweet of ordinary length, with blanks & symbols, for signing"));
    }
}

// Four rows cross two timeline sizes with the two parsers, so each size gives a side-by-side
// figure.
void bench_Net::parseTimeline_data()
{
    QTest::addColumn<int>("tweets");
    QTest::addColumn<bool>("reference");
    QTest::addRow("20 tweets, JsonParser") << 20 << false;
    QTest::addRow("20 tweets, QJsonDocument") << 20 << true;
    QTest::addRow("200 tweets, JsonParser") << 200 << false;
    QTest::addRow("200 tweets, QJsonDocument") << 200 << true;
}

void bench_Net::parseTimeline()
{
    QFETCH(int, tweets);
    QFETCH(bool, reference);
    const QByteArray answer = timelineAnswer(tweets);
    // JsonParser takes a QString whose array sits under "list", while QJsonDocument takes the raw
    // bytes. Wrapping and UTF-8 decoding happen once here, outside the timed blocks.
    const QString wrapped = QStringLiteral("{\"list\":") + QString::fromUtf8(answer) + QLatin1Char('}');
    // A do-nothing handler keeps log output out of the timed blocks; the previous handler is put
    // back after them.
    QtMessageHandler previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    if (reference) {
        QBENCHMARK {
            QJsonDocument::fromJson(answer);
        }
    } else {
        QBENCHMARK {
            JsonParser().parse(wrapped);
        }
    }
    qInstallMessageHandler(previous);
}

void bench_Net::getRoundTrip()
{
    ServiceFixture fixture;
    // If the service is not running, the benchmark stops here, before any handler is replaced.
    QVERIFY(fixture.isRunning());
    fixture.signInDemo();
    QtMessageHandler previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    // A new connection each time, as the client makes one per request.
    QEventLoop loop;
    // Waiting is set before timing starts so that record can end each loop.exec() round.
    Waiting = &loop;
    QBENCHMARK {
        Events.clear();
        Connection *connection = Connection::createConnection();
        connection->setCallback(record);
        connection->get(Api::homeTimelineUrl({}, {}));
        loop.exec();
        Connection::releaseConnection(connection);
    }
    Waiting = nullptr;
    qInstallMessageHandler(previous);
    // Events is cleared at the start of each iteration, so this check covers only the last round.
    QVERIFY(Events.contains(CALLBACK_Finished));
}

QTEST_MAIN(bench_Net)
#include "bench_net.moc"
