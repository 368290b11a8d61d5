// Time to paint one page of five list items whose pictures are already in
// memory: fill the items, lay the page out and render it into an image, as
// a page change does. Not a test: run it by hand, e.g.
//   QT_QPA_PLATFORM=offscreen build/bench/ui/bench_focuslist 200
#include "core/systemconfig.h"
#include "data/tweet_data_s.h"
#include "screens/tweetitem.h"
#include "ui/itemcontainer.h"
#include "ui/label.h"
#include "ui/scrollarea.h"
#include "ui/scrollwidget.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

const int PageSize = 5;
// Used in turn by item number; the eight names also give eight pictures.
const char *const Names[] = {"Lena K", "Marc Dubois", "Sasha", "Yuki", "Wei", "Grete", "Tomas", "Olaf"};

double percentile(std::vector<double> values, double p)
{
    std::sort(values.begin(), values.end());
    // With 200 rounds, 0.5 gives index 99, 0.95 gives 189 and 1.0 gives 199, the worst.
    return values.at(size_t(p * (values.size() - 1)));
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // Set before any widget is built, matching the 1280x720 the report prints.
    SystemConfig::setScreenWidth(1280);
    SystemConfig::setScreenHeight(720);
    const int rounds = argc > 1 ? qMax(1, atoi(argv[1])) : 200;

    QList<QPixmap> photos;
    for (int i = 0; i < int(std::size(Names)); ++i) {
        QPixmap photo(96, 96);
        // Hues 0, 40 and so on up to 280, one flat colour per name, so every picture exists before
        // timing starts.
        photo.fill(QColor::fromHsv(i * 40, 160, 200));
        photos << photo;
    }

    ItemContainer container;
    auto *scrollWidget = new ScrollWidget;
    auto *scrollArea = new ScrollArea;
    scrollArea->setWidget(scrollWidget);
    container.setScrollArea(scrollArea);
    container.resize(1180, 620);
    container.show();
    // The same five items are refilled every round, so creating them is not part of the timed
    // work.
    for (int i = 0; i < PageSize; ++i)
        scrollWidget->addItem(new TweetItem, false);
    // Lets the first show and layout happen before the timed rounds.
    QCoreApplication::processEvents();

    QImage frame(container.size(), QImage::Format_ARGB32_Premultiplied);
    std::vector<double> times;
    for (int round = 0; round < rounds; ++round) {
        QElapsedTimer clock;
        clock.start();
        const int start = round * PageSize;
        container.setPageInfo(start, 1000, PageSize);
        for (int i = 0; i < PageSize; ++i) {
            auto *item = static_cast<TweetItem *>(scrollWidget->showItem(i));
            // Round 3, item 2: start is 15, so 17 % 8 = 1, the second name.
            const int n = (start + i) % int(std::size(Names));
            Tweet_Data_S tweet;
            tweet.name = Names[n];
            tweet.screenName = QString(Names[n]).toLower().remove(' ');
            tweet.text = QString("Tweet number %1 of the evening, with a few words more to wrap.").arg(start + i);
            tweet.createdTime = "2024.04.03 at 13:02";
            // Every third item is marked favourite, so both looks get painted.
            tweet.isFavorited = (start + i) % 3 == 0;
            item->setTweet(tweet);
            // The first Label found under the item gets the picture, as one already in memory
            // would be set.
            item->findChild<Label *>()->setPixmap(photos.at(n));
        }
        container.showPromptBar(false, true);
        scrollArea->initFocus(0);
        // Runs the pending layouts now, so their cost lands inside this round's time rather than
        // after it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QPainter painter(&frame);
        container.render(&painter);
        painter.end();
        times.push_back(clock.nsecsElapsed() / 1e6);
    }
    std::printf("focus list page of %d items, pictures cached, %d rounds at 1280x720\n", PageSize, rounds);
    std::printf("  median %.2f ms, 95th percentile %.2f ms, worst %.2f ms (one 60 Hz frame: 16.7 ms)\n",
                percentile(times, 0.5), percentile(times, 0.95), percentile(times, 1.0));
    return 0;
}
