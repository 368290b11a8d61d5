// A day of the TV's life in minutes: the signed-in main window against the
// local service, its clocks scaled. The pollers ask every 30 s / scale (the
// answer check every 500 ms / scale), cached pages stay fresh 60 s / scale
// (at least the configuration's one second), and followed users post new
// tweets at a steady rate on the same clock. The viewer spends each hour
// on the home timeline (opening the new-tweets notice every five minutes
// and reading back through "More Tweets" to 200 tweets once), then on a search left open,
// then on the messages, all with remote keys.
//
// At every simulated hour it samples resident memory, heap in use, live
// QObjects (counted by Qt's object hooks, so parentless objects count too;
// the walk from the application and the top-level widgets is shown beside
// it), the tweets cached for home and search (limit 200 each) and the bytes
// of the picture cache, then prints a verdict per measure: flat after the
// warm-up (the mean of the last third of the samples after it against the
// first third, within a tolerance) or growing or falling, with the change
// per hour (least squares).
//
// The service runs in this process; its world keeps every posted tweet.
// What one posted tweet costs it is measured before the day starts, and
// the heap is also shown without it. Its request log and the nonces its
// replay check keeps are cleared every 10 simulated minutes.
//
// Not a test: run it by hand, e.g.
//   QT_QPA_PLATFORM=offscreen build/bench/screens/bench_soak --hours 24 --scale 160
#include "mainscreenfixture.h"
#include "app/mainwidget.h"
#include "core/systemconfig.h"
#include "data/loadrunner.h"
#include "data/packagetype.h"
#include "data/photomanager.h"
#include "data/tweetsmanager.h"
#include "platform/remotekey.h"
#include "screens/homewidget.h"
#include "screens/messagewidget.h"
#include "screens/navigatewidget.h"
#include "screens/searchresultwidget.h"
#include "screens/searchwidget.h"
#include "ui/itemcontainer.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonObject>
#include <QLabel>
#include <QSet>

#include <malloc.h>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <functional>
#include <vector>

// Qt's hook table (QtCore's private qhooks_p.h): slots 3 and 4 are called
// from every QObject's constructor and destructor, on any thread.
extern quintptr Q_CORE_EXPORT qtHookData[];

namespace {

const int AddQObjectHook = 3;
const int RemoveQObjectHook = 4;
const qint64 MinuteMs = 60 * 1000;
const qint64 HourMs = 60 * MinuteMs;
const QString SearchWord = QStringLiteral("tvnight");

std::atomic<qint64> gLiveObjects{0};

void objectAdded(QObject *)
{
    ++gLiveObjects;
}

void objectRemoved(QObject *)
{
    --gLiveObjects;
}

void installObjectHooks()
{
    qtHookData[AddQObjectHook] = reinterpret_cast<quintptr>(&objectAdded);
    qtHookData[RemoveQObjectHook] = reinterpret_cast<quintptr>(&objectRemoved);
}

int treeCount(const QObject *object)
{
    int count = 1;
    for (const QObject *child : object->children())
        count += treeCount(child);
    return count;
}

// The walk from the application object and the parentless top-level widgets.
int treeObjects()
{
    int count = treeCount(qApp);
    for (const QWidget *widget : QApplication::topLevelWidgets()) {
        if (!widget->parent())
            count += treeCount(widget);
    }
    return count;
}

double residentMB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return -1;
}

double heapMB()
{
    return mallinfo2().uordblks / (1024.0 * 1024.0);
}

struct Sample
{
    double hour;
    double rss;
    double heap;
    double heapLessWorld;
    double objects;
    double tree;
    double homeTweets;
    double searchTweets;
    double pictureBytes;
};

// Real time times the scale.
class SimulatedClock
{
public:
    explicit SimulatedClock(double scale) : mScale(scale) { mReal.start(); }
    qint64 now() const { return qint64(mReal.elapsed() * mScale); }
    double realSeconds() const { return mReal.elapsed() / 1000.0; }

private:
    QElapsedTimer mReal;
    double mScale;
};

class Soak
{
public:
    Soak(MainScreenFixture &fixture, double hours, double scale, int tweetsPerHour)
        : mFixture(fixture), mHours(hours), mScale(scale), mTweetsPerHour(tweetsPerHour), mClock(scale)
    {
    }

    // False when the demo user follows nobody who posts.
    bool calibrateWorld(int tweets);
    void run();
    void report() const;

private:
    LocalService &service() { return mFixture.service().service(); }
    void collectAuthors();
    void advanceTo(qint64 simMs);
    void postDueTweets();
    void scalePollers();
    void sample(double hour);
    void spendOnHome(qint64 until);
    void spendOnSearch(qint64 until);
    void spendOnMessages(qint64 until);
    bool navigateTo(int entry, const std::function<bool()> &shown);
    void openNotice(QWidget *screen);
    void readBack();

    MainScreenFixture &mFixture;
    double mHours;
    double mScale;
    int mTweetsPerHour;
    SimulatedClock mClock;
    QStringList mAuthors;
    int mPosted = 0;
    int mCalibrationTweets = 0;
    double mWorldBytesPerTweet = 0;
    qint64 mNextLogClear = 0;
    std::vector<Sample> mSamples;
};

void Soak::collectAuthors()
{
    const QString demo = service().demoAccount().screenName;
    QSet<QString> seen;
    for (const QJsonValue &tweet : mFixture.serviceTimeline(200)) {
        const QString name = tweet.toObject().value("user").toObject().value("screen_name").toString();
        if (name != demo && !seen.contains(name)) {
            seen.insert(name);
            mAuthors.append(name);
        }
    }
}

// What the in-process service's world grows by per posted tweet, measured
// with the client idle.
bool Soak::calibrateWorld(int tweets)
{
    collectAuthors();
    if (mAuthors.isEmpty())
        return false;
    service().clearLog();
    const size_t before = mallinfo2().uordblks;
    for (int i = 0; i < tweets; ++i)
        service().postHomeTweet(mAuthors.at(i % mAuthors.size()),
                                QStringLiteral("Earlier %1: what was on tonight #%2").arg(i).arg(SearchWord));
    mCalibrationTweets = tweets;
    mWorldBytesPerTweet = double(qint64(mallinfo2().uordblks) - qint64(before)) / tweets;
    return true;
}

void Soak::postDueTweets()
{
    const qint64 due = mClock.now() * mTweetsPerHour / HourMs;
    while (mPosted < due) {
        service().postHomeTweet(mAuthors.at(mPosted % mAuthors.size()),
                                QStringLiteral("Soak %1: news of the hour #%2").arg(mPosted).arg(SearchWord));
        ++mPosted;
    }
}

void Soak::advanceTo(qint64 simMs)
{
    while (mClock.now() < simMs) {
        QApplication::processEvents(QEventLoop::AllEvents, 5);
        postDueTweets();
        // The service's request log and the nonces its replay check keeps
        // for 10 minutes of real time would otherwise grow all day.
        if (mClock.now() >= mNextLogClear) {
            service().clearLog();
            service().forgetNonces();
            mNextLogClear = mClock.now() + 10 * MinuteMs;
        }
    }
}

// Pollers are made on a screen's first load; each keeps its period.
void Soak::scalePollers()
{
    for (LoadRunner *poller : mFixture.window()->findChildren<LoadRunner *>()) {
        poller->setInterval(qMax(1, int(30000 / mScale)));
        poller->setCheckInterval(qMax(1, int(500 / mScale)));
    }
}

void Soak::sample(double hour)
{
    Sample s;
    s.hour = hour;
    s.rss = residentMB();
    s.heap = heapMB();
    s.heapLessWorld = s.heap - (mPosted + mCalibrationTweets) * mWorldBytesPerTweet / (1024.0 * 1024.0);
    s.objects = gLiveObjects.load();
    s.tree = treeObjects();
    s.homeTweets = TweetsManager::cachedTweetCount(HOME_TIMELINE);
    s.searchTweets = TweetsManager::cachedTweetCount(SEARCHED_TWEETS);
    s.pictureBytes = PhotoManager::cacheCost();
    mSamples.push_back(s);
    std::printf("%6.1f %8.1f %8.1f %9.1f %8.0f %6.0f %6.0f %7.0f %10.0f %8d\n", s.hour, s.rss, s.heap,
                s.heapLessWorld, s.objects, s.tree, s.homeTweets, s.searchTweets, s.pictureBytes, mPosted);
    std::fflush(stdout);
}

// The "n new Tweets" notice of a tweet list: Up from the list reaches it.
void Soak::openNotice(QWidget *screen)
{
    QLabel *notice = nullptr;
    for (QLabel *label : screen->findChildren<QLabel *>()) {
        if (label->isVisible() && label->text().contains(QLatin1String(" new Tweets")))
            notice = label;
    }
    if (!notice)
        return;
    for (int i = 0; i < 300 && mFixture.focused() != notice; ++i) {
        if (mFixture.navigate()->isAncestorOf(mFixture.focused()))
            mFixture.press(Qt::Key_Down);
        else
            mFixture.press(Qt::Key_Up);
        if (!notice->isVisible())
            return;
    }
    if (mFixture.focused() == notice)
        mFixture.press(RemoteKey::Ok);
}

// Back through the timeline to its 200 tweets, as a viewer catching up
// does: yellow to the last page, Down to "More Tweets", OK, again; then
// green back to the first page. Every picture of the list is shown.
void Soak::readBack()
{
    // The tweets a page holds, as many as fit up to the configured number.
    const int perPage = qMax(1, mFixture.home()->findChild<ItemContainer *>()->pageSize());
    const QString more = QStringLiteral("More Tweets");
    int cached = TweetsManager::cachedTweetCount(HOME_TIMELINE);
    for (int round = 0; round < 12; ++round) {
        for (int i = 0; i <= cached / perPage; ++i) {
            mFixture.press(RemoteKey::Yellow);
            advanceTo(mClock.now() + 5000);
        }
        for (int i = 0; i <= perPage && mFixture.focusedText() != more; ++i)
            mFixture.press(Qt::Key_Down);
        if (mFixture.focusedText() != more)
            break;
        mFixture.press(RemoteKey::Ok);
        QElapsedTimer wait;
        wait.start();
        while (TweetsManager::cachedTweetCount(HOME_TIMELINE) <= cached && wait.elapsed() < 3000)
            advanceTo(mClock.now() + 1000);
        if (TweetsManager::cachedTweetCount(HOME_TIMELINE) <= cached)
            break;
        cached = TweetsManager::cachedTweetCount(HOME_TIMELINE);
    }
    mFixture.press(RemoteKey::Green, cached / perPage + 1);
}

// Up to the navigation bar, to the entry, OK; again while the main screen
// refuses (a request still pending).
bool Soak::navigateTo(int entry, const std::function<bool()> &shown)
{
    for (int attempt = 0; attempt < 20 && !shown(); ++attempt) {
        for (int i = 0; i < 300 && !mFixture.navigate()->isAncestorOf(mFixture.focused()); ++i)
            mFixture.press(Qt::Key_Up);
        mFixture.press(Qt::Key_Left, NavigateWidget::Logout);
        mFixture.press(Qt::Key_Right, entry);
        mFixture.press(RemoteKey::Ok);
        QElapsedTimer wait;
        wait.start();
        while (!shown() && wait.elapsed() < 3000)
            QApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    scalePollers();
    return shown();
}

void Soak::spendOnHome(qint64 until)
{
    HomeWidget *home = mFixture.home();
    navigateTo(NavigateWidget::Home, [home] { return home->isVisible(); });
    bool readBackDone = false;
    while (mClock.now() < until) {
        openNotice(home);
        if (!readBackDone) {
            readBack();
            readBackDone = true;
        }
        advanceTo(qMin(until, mClock.now() + 5 * MinuteMs));
    }
}

void Soak::spendOnSearch(qint64 until)
{
    if (!navigateTo(NavigateWidget::Search, [this] { return mFixture.searchEntry()
                                                      && mFixture.searchEntry()->isVisible(); }))
        return;
    if (!mFixture.searchFor(SearchWord))
        return;
    scalePollers();
    while (mClock.now() < until) {
        advanceTo(qMin(until, mClock.now() + 5 * MinuteMs));
        openNotice(mFixture.searchResults());
    }
}

void Soak::spendOnMessages(qint64 until)
{
    navigateTo(NavigateWidget::Message, [this] { return mFixture.messages() && mFixture.messages()->isVisible(); });
    advanceTo(until);
}

void Soak::run()
{
    std::printf("%6s %8s %8s %9s %8s %6s %6s %7s %10s %8s\n", "hour", "RSS MB", "heap MB", "heap-svc", "objects",
                "tree", "home", "search", "pictures", "posted");
    sample(0);
    const qint64 end = qint64(mHours * HourMs);
    for (qint64 hour = 0; hour < end; hour += HourMs) {
        const qint64 hourEnd = qMin(end, hour + HourMs);
        spendOnHome(qMin(hourEnd, hour + 40 * MinuteMs));
        if (mClock.now() < hourEnd)
            spendOnSearch(qMin(hourEnd, hour + 50 * MinuteMs));
        if (mClock.now() < hourEnd)
            spendOnMessages(hourEnd);
        sample(double(hourEnd) / HourMs);
    }
}

double mean(const std::vector<double> &values, size_t from, size_t to)
{
    double sum = 0;
    for (size_t i = from; i < to; ++i)
        sum += values[i];
    return to > from ? sum / (to - from) : 0;
}

// Least-squares slope of value over hour.
double slope(const std::vector<double> &hours, const std::vector<double> &values)
{
    const double mh = mean(hours, 0, hours.size());
    const double mv = mean(values, 0, values.size());
    double num = 0;
    double den = 0;
    for (size_t i = 0; i < hours.size(); ++i) {
        num += (hours[i] - mh) * (values[i] - mv);
        den += (hours[i] - mh) * (hours[i] - mh);
    }
    return den > 0 ? num / den : 0;
}

struct Measure
{
    const char *name;
    const char *unit;
    double Sample::*field;
    double relativeTolerance;
    double absoluteTolerance;
};

void Soak::report() const
{
    // A quarter of the run, and at least its first 150 s of real time: the
    // picture downloads of the first hour leave idle connections that Qt's
    // connection cache closes after 120 s, a step down in objects and heap.
    const double warmUp = qMax(mHours / 4, 150 * mScale / 3600);
    std::vector<const Sample *> steady;
    for (const Sample &s : mSamples) {
        if (s.hour >= warmUp)
            steady.push_back(&s);
    }
    std::printf("\nreal time %.0f s for %.1f simulated hours (scale %.0f); %d tweets posted, %d before the day\n",
                mClock.realSeconds(), mHours, mScale, mPosted, mCalibrationTweets);
    std::printf("service world: %.0f bytes of heap per posted tweet (heap-svc is the heap without them)\n",
                mWorldBytesPerTweet);
    std::printf("limits: 200 tweets per list; picture cache %lld bytes\n", SystemConfig::getCacheSize());
    if (steady.size() < 3) {
        std::printf("too few samples after the warm-up (%.1f h) for a verdict\n", warmUp);
        return;
    }
    const size_t third = steady.size() / 3;
    const Measure measures[] = {
        {"RSS", "MB", &Sample::rss, 0.05, 2.0},
        {"heap", "MB", &Sample::heap, 0.02, 0.25},
        {"heap less the service's world", "MB", &Sample::heapLessWorld, 0.02, 0.25},
        {"live objects (hook)", "", &Sample::objects, 0.02, 20},
        {"objects in the tree", "", &Sample::tree, 0.02, 20},
        {"home tweets", "", &Sample::homeTweets, 0.0, 0.5},
        {"search tweets", "", &Sample::searchTweets, 0.0, 0.5},
        {"picture bytes", "B", &Sample::pictureBytes, 0.05, 0},
    };
    std::printf("verdicts after a warm-up of %.1f h: mean of the last third of the samples against the first"
                " third\n",
                warmUp);
    for (const Measure &m : measures) {
        std::vector<double> hours;
        std::vector<double> values;
        for (const Sample *s : steady) {
            hours.push_back(s->hour);
            values.push_back(s->*m.field);
        }
        const double first = mean(values, 0, third);
        const double last = mean(values, values.size() - third, values.size());
        const double tolerance = qMax(m.absoluteTolerance, std::fabs(first) * m.relativeTolerance);
        const double perHour = slope(hours, values);
        const char *verdict = last - first > tolerance ? "GROWING" : first - last > tolerance ? "falling" : "flat   ";
        std::printf("  %-30s %s: first third %.2f, last third %.2f (tolerance %.2f); %+.3f %s per hour\n", m.name,
                    verdict, first, last, tolerance, perHour, m.unit);
    }
}

} // namespace

int main(int argc, char **argv)
{
    installObjectHooks();
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("A day of the TV's life against the local service"));
    parser.addHelpOption();
    const QCommandLineOption hoursOption(QStringLiteral("hours"), QStringLiteral("Simulated hours (24)."),
                                         QStringLiteral("hours"), QStringLiteral("24"));
    const QCommandLineOption scaleOption(QStringLiteral("scale"),
                                         QStringLiteral("Simulated time per real time (160: 24 h in 9 min)."),
                                         QStringLiteral("scale"), QStringLiteral("160"));
    const QCommandLineOption rateOption(QStringLiteral("tweets-per-hour"),
                                        QStringLiteral("New tweets by followed users per simulated hour (60)."),
                                        QStringLiteral("count"), QStringLiteral("60"));
    parser.addOptions({hoursOption, scaleOption, rateOption});
    parser.process(app);
    const double hours = qMax(0.1, parser.value(hoursOption).toDouble());
    const double scale = qMax(1.0, parser.value(scaleOption).toDouble());
    const int rate = qMax(1, parser.value(rateOption).toInt());

    MainScreenFixture fixture;
    if (!fixture.service().isRunning()) {
        std::fprintf(stderr, "the local service did not start\n");
        return 1;
    }
    // The shipped picture cache; cached pages fresh for 60 s of the TV's time.
    fixture.service().config().set(QStringLiteral("Max/CacheSize"), 4);
    fixture.service().config().set(QStringLiteral("Max/PageCacheSeconds"), qMax(1, qRound(60 / scale)));

    Soak soak(fixture, hours, scale, rate);
    if (!soak.calibrateWorld(4 * rate)) {
        std::fprintf(stderr, "the demo user follows nobody who posts\n");
        return 1;
    }
    if (!fixture.signIn()) {
        std::fprintf(stderr, "sign-in showed no home page\n");
        return 1;
    }
    std::printf("soak: %.1f simulated hours at scale %.0f, %d new tweets per hour; polls every %.0f ms real\n",
                hours, scale, rate, 30000 / scale);
    soak.run();
    soak.report();
    return 0;
}
