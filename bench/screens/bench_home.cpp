// Home timeline figures against the local service over HTTPS:
// - from OK on a stored account on the account screen to the first home
//   page painted (target 400 ms);
// - the same with every answer 5 s late, for a returning viewer whose kept
//   timeline shows at once (target 150 ms) against today's path;
// - from the main screen's start to the first home page painted, and how
//   much of it is the broker's wait for its 300 ms tick;
// - one page flip on the yellow key with the pictures cached (fill, layout
//   and paint; target median 2 ms, printed beside the figure measured
//   before the tweet item kept its text layouts);
// - resident memory after paging through 200 cached tweets with pictures.
// Not a test: run it by hand, e.g.
//   QT_QPA_PLATFORM=offscreen build/bench/screens/bench_home 20
#include "support/servicefixture.h"
#include "account/accountmanagerhelper.h"
#include "app/mainwidget.h"
#include "core/systemconfig.h"
#include "data/datacallbacks.h"
#include "data/kepttimeline.h"
#include "data/tweet.h"
#include "data/tweetsmanager.h"
#include "platform/remotekey.h"
#include "screens/homewidget.h"
#include "screens/mainuiwidget.h"
#include "screens/tweetitem.h"
#include "ui/itemcontainer.h"
#include "ui/uilook.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// The page flip's median on the development machine (2 cores, load about 6)
// while the tweet item still laid its texts out at every fill and paint.
const double FlipBeforeMs = 14.1;

double percentile(std::vector<double> values, double p)
{
    std::sort(values.begin(), values.end());
    return values.at(size_t(p * (values.size() - 1)));
}

void spin(const std::function<bool()> &done, int timeoutMs = 10000)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < timeoutMs)
        QApplication::processEvents(QEventLoop::AllEvents, 1);
}

int cachedCount()
{
    QList<Tweet *> tweets;
    return TweetsManager::getHomeTimeline(tweets, 0) == 0 ? tweets.size() : 0;
}

bool firstItemShown(HomeWidget *home)
{
    const auto items = home->findChildren<TweetItem *>();
    return home->isVisible() && !items.isEmpty() && items.first()->isVisible();
}

void press(int key)
{
    QWidget *target = QApplication::focusWidget();
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

QString residentMemory()
{
    QFile status("/proc/self/status");
    status.open(QIODevice::ReadOnly);
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return QString::fromLatin1(line.mid(6).trimmed());
    }
    return QStringLiteral("?");
}

// The demo account as the account screen lists it, marked as the last one
// signed in, so that OK on the preselected entry signs it in.
void storeDemoAccount(ServiceFixture &fixture)
{
    const DemoAccount demo = fixture.service().demoAccount();
    AccountManagerHelper::initDataBase();
    AccountManagerHelper::setUserInfo(demo.screenName, demo.userId);
    AccountManagerHelper::setTokenSecret(demo.tokenSecret);
    AccountManagerHelper::addAccount(demo.screenName, SystemConfig::getProtectionCode(), demo.accessToken);
    AccountManagerHelper::login(demo.screenName, SystemConfig::getProtectionCode(), true, demo.userId);
    AccountManagerHelper::releaseDataBase();
    AccountManagerHelper::logout();
}

double paintedAfter(QWidget &window, const QElapsedTimer &clock)
{
    QImage frame(window.size(), QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&frame);
    window.render(&painter);
    painter.end();
    return clock.nsecsElapsed() / 1e6;
}

// OK on the stored account to its first home page painted; -1 when none came.
double signInRound()
{
    MainUIWidget::clearAccountData();
    MainWidget window;
    window.resize(1280, 720);
    window.show();
    window.activateWindow();
    spin([] { return QApplication::focusWidget() != nullptr; });
    QElapsedTimer clock;
    clock.start();
    press(RemoteKey::Ok);
    HomeWidget *home = nullptr;
    spin([&] {
        home = window.findChild<HomeWidget *>();
        return home && firstItemShown(home);
    });
    if (!home || !firstItemShown(home)) {
        std::fprintf(stderr, "OK on the stored account showed no home page\n");
        return -1;
    }
    return paintedAfter(window, clock);
}

void reportSignInToHome(ServiceFixture &fixture, int rounds)
{
    storeDemoAccount(fixture);
    std::vector<double> times;
    for (int round = 0; round < rounds; ++round) {
        const double ms = signInRound();
        if (ms < 0)
            return;
        times.push_back(ms);
    }
    std::printf("OK on a stored account to the first home page painted, %d rounds\n", rounds);
    std::printf("  median %.1f ms, worst %.1f ms (target 400 ms)\n", percentile(times, 0.5),
                percentile(times, 1.0));
}

// Every answer 5 s late: a returning viewer's kept page against today's
// path, which waits for the service (the kept timeline forgotten before
// its rounds). Rounds interleaved; each of today's refills the file.
void reportResumeAgainstToday(ServiceFixture &fixture, int rounds)
{
    storeDemoAccount(fixture);
    ServiceFault slow;
    slow.pathPrefix = QStringLiteral("/1.1/");
    slow.kind = ServiceFault::Kind::Delay;
    slow.delayMs = 5000;
    fixture.service().setFault(slow);
    std::vector<double> kept;
    std::vector<double> today;
    for (int round = 0; round < rounds; ++round) {
        KeptTimeline::forget(fixture.service().demoAccount().userId);
        const double waited = signInRound();
        const double resumed = signInRound();
        if (waited < 0 || resumed < 0)
            break;
        today.push_back(waited);
        kept.push_back(resumed);
    }
    fixture.service().clearFaults();
    if (kept.empty())
        return;
    std::printf("OK on a stored account to the home page painted, answers 5 s late, %d rounds\n", rounds);
    std::printf("  kept timeline: median %.1f ms, worst %.1f ms (target 150 ms)\n", percentile(kept, 0.5),
                percentile(kept, 1.0));
    std::printf("  today's path:  median %.1f ms, worst %.1f ms\n", percentile(today, 0.5),
                percentile(today, 1.0));
}

bool gMoreArrived = false;
void moreArrived(PackageProperty &, ErrorCode)
{
    gMoreArrived = true;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? qMax(1, atoi(argv[1])) : 20;
    SystemConfig::setScreenWidth(1280);
    SystemConfig::setScreenHeight(720);
    ServiceFixture fixture;
    fixture.config().set("Max/CacheSize", 16);
    fixture.signInDemo();
    UiLook::apply();

    reportSignInToHome(fixture, rounds);
    reportResumeAgainstToday(fixture, qMin(rounds, 5));
    fixture.signInDemo();

    // Start to first page, caches empty each round.
    std::vector<double> total;
    std::vector<double> tick;
    for (int round = 0; round < rounds; ++round) {
        MainUIWidget::clearAccountData();
        MainUIWidget main;
        main.resize(1280, 720);
        main.show();
        QElapsedTimer clock;
        clock.start();
        main.enterMainUI();
        HomeWidget *home = main.findChild<HomeWidget *>();
        double dataMs = -1;
        spin([&] {
            if (dataMs < 0 && cachedCount() > 0)
                dataMs = clock.nsecsElapsed() / 1e6;
            return firstItemShown(home);
        });
        QImage frame(main.size(), QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&frame);
        main.render(&painter);
        painter.end();
        const double shownMs = clock.nsecsElapsed() / 1e6;
        total.push_back(shownMs);
        tick.push_back(shownMs - dataMs);
    }
    std::printf("main screen start to first home page painted, %d rounds\n", rounds);
    std::printf("  median %.1f ms, worst %.1f ms; of it waiting for the broker's tick after the data came:"
                " median %.1f ms\n",
                percentile(total, 0.5), percentile(total, 1.0), percentile(tick, 0.5));

    // Page flips and memory with one main screen kept.
    MainUIWidget::clearAccountData();
    MainUIWidget main;
    main.resize(1280, 720);
    main.show();
    main.activateWindow();
    main.enterMainUI();
    HomeWidget *home = main.findChild<HomeWidget *>();
    spin([&] { return firstItemShown(home) && QApplication::focusWidget(); });
    while (cachedCount() < 200) {
        gMoreArrived = false;
        if (TweetsManager::loadMoreHomeTimeline(moreArrived) != 0)
            break;
        spin([] { return gMoreArrived; });
    }
    home->initContents();
    const int cached = cachedCount();
    // The tweets a page holds, as many as fit up to the configured number.
    const int perPage = qMax(1, home->findChild<ItemContainer *>()->pageSize());
    const int pages = (cached + perPage - 1) / perPage;
    // First pass loads every picture; the timed pass finds them cached.
    for (int page = 1; page < pages; ++page) {
        press(RemoteKey::Yellow);
        spin([] { return false; }, 30);
    }
    spin([] { return false; }, 2000);
    home->initContents();
    std::vector<double> flips;
    QImage frame(main.size(), QImage::Format_ARGB32_Premultiplied);
    for (int page = 1; page < pages; ++page) {
        QElapsedTimer clock;
        clock.start();
        press(RemoteKey::Yellow);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QPainter painter(&frame);
        main.render(&painter);
        painter.end();
        flips.push_back(clock.nsecsElapsed() / 1e6);
    }
    std::printf("page flip on yellow, pictures cached, %zu flips over %d tweets at 1280x720\n", flips.size(), cached);
    if (!flips.empty())
        std::printf("  median %.2f ms (before: %.1f ms, target 2 ms), 95th percentile %.2f ms, worst %.2f ms\n",
                    percentile(flips, 0.5), FlipBeforeMs, percentile(flips, 0.95), percentile(flips, 1.0));
    std::printf("resident memory after paging through %d cached tweets with pictures: %s\n", cached,
                qPrintable(residentMemory()));
    return 0;
}
