// Figures of the photo manager against the local service over HTTPS on
// 127.0.0.1. Not a test: run it by hand, e.g.
//   QT_QPA_PLATFORM=offscreen build/bench/data/bench_photomanager 5
#include "core/systemconfig.h"
#include "data/photomanager.h"
#include "support/servicefixture.h"
#include "ui/download.h"

#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLabel>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Fifty pictures from 29 file names, so from index 29 on the names repeat with a ?copy= suffix.
const int PictureCount = 50;
const QStringList FileNames = {
    "demo.png", "lena_k.png", "marc_dubois.jpg", "sasha.png", "yuki.jpg", "wei.png", "grete.png",
    "tomas.jpg", "olaf.png", "amelie.jpg", "igor.png", "noor.png", "kenji.jpg", "bea.png", "finn.jpg",
    "zoe.png", "ravi.png", "mia_chen.jpg", "jonas.png", "ana.jpg", "pieter.png", "chloe.png",
    "dmitri.jpg", "hana.png", "lucas.jpg", "ines.png", "oskar.png", "weather_bot.png", "tv_guide.jpg"};

// Delivered is reset by each downloadAll; Failed never is, so reportDownloads prints the failures
// of all its rounds together.
int Delivered = 0;
int Failed = 0;

void countDelivery(const QString &, ErrorCode result)
{
    ++Delivered;
    if (result != SUCCESS)
        ++Failed;
}

// Fifty distinct URLs; the service answers a query-suffixed copy with the same picture.
QStringList pictureUrls(ServiceFixture &fixture)
{
    // Index 3 gives sasha.png with no suffix; index 31 wraps to 31 % 29 = 2, giving
    // marc_dubois.jpg?copy=31, a distinct URL for the same file.
    QStringList urls;
    for (int i = 0; i < PictureCount; ++i) {
        const QString name = FileNames.at(i % FileNames.size());
        const QString copy = i < FileNames.size() ? QString() : QStringLiteral("?copy=%1").arg(i);
        urls << fixture.api(QStringLiteral("/img/") + name + copy);
    }
    return urls;
}

void setCacheMegabytes(ServiceFixture &fixture, int megabytes)
{
    // The setting is written before setCacheSize is called, which takes no size of its own.
    fixture.config().set(QStringLiteral("Max/CacheSize"), megabytes);
    PhotoManager::setCacheSize();
}

double downloadAll(const QStringList &urls)
{
    Delivered = 0;
    QEventLoop loop;
    // The count is checked by a 1 ms poll once the loop runs, so a count already complete before
    // exec() still ends the loop at the first tick, and the time can run up to one poll interval
    // past the last delivery.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&loop, &urls] {
        if (Delivered >= urls.size())
            loop.quit();
    });
    QElapsedTimer clock;
    clock.start();
    for (const QString &url : urls)
        PhotoManager::downloadPhoto(url, countDelivery);
    poll.start(1);
    loop.exec();
    return clock.nsecsElapsed() / 1e6;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

QByteArray encode(const QPixmap &photo, const QString &url)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The format follows the URL's extension, so a ?copy= suffix does not change it.
    photo.save(&buffer, url.contains(QLatin1String(".png")) ? "PNG" : "JPEG", 90);
    return bytes;
}

void reportDownloads(ServiceFixture &fixture, const QStringList &urls, int rounds)
{
    std::vector<double> times;
    for (int round = 0; round < rounds; ++round) {
        // The cache changes sit outside downloadAll's clock, which times only requesting,
        // delivering and waiting.
        setCacheMegabytes(fixture, 0);
        setCacheMegabytes(fixture, 16);
        times.push_back(downloadAll(urls));
    }
    std::printf("download+decode+cache %d pictures, %d parallel: median %.1f ms (%.2f ms/picture), "
                "best %.1f ms, %d rounds, %d failures\n",
                PictureCount, SystemConfig::getPhotoDownloaderNumber(), median(times), median(times) / PictureCount,
                *std::min_element(times.begin(), times.end()), rounds, Failed);
}

void reportDecoding(const QStringList &urls, int rounds)
{
    // Needs every URL already cached, since getPhoto's result is dereferenced unchecked. Encoding
    // happens once, outside the timed rounds, so only loadFromData is measured.
    QList<QByteArray> encoded;
    for (const QString &url : urls)
        encoded << encode(*PhotoManager::getPhoto(url), url);
    std::vector<double> times;
    for (int round = 0; round < rounds; ++round) {
        QElapsedTimer clock;
        clock.start();
        for (const QByteArray &bytes : qAsConst(encoded)) {
            QPixmap photo;
            photo.loadFromData(bytes);
        }
        times.push_back(clock.nsecsElapsed() / 1e6);
    }
    std::printf("decode only (QPixmap::loadFromData) %d pictures: median %.2f ms (%.1f us/picture)\n",
                PictureCount, median(times), median(times) * 1000 / PictureCount);
}

void reportCacheHits(const QStringList &urls, int rounds)
{
    // The label is never shown; each round puts all fifty cached pictures into it through
    // showPhoto.
    QLabel label;
    label.resize(73, 73);
    std::vector<double> times;
    for (int round = 0; round < rounds; ++round) {
        QElapsedTimer clock;
        clock.start();
        for (const QString &url : urls)
            Download::showPhoto(&label, url);
        times.push_back(clock.nsecsElapsed() / 1e6);
    }
    std::printf("cache hit into a 73x73 label (lookup + smooth scaling) %d pictures: median %.2f ms "
                "(%.1f us/picture)\n",
                PictureCount, median(times), median(times) * 1000 / PictureCount);
}

void reportAccounting(ServiceFixture &fixture, const QStringList &urls)
{
    // First compares the cache's cost with the decoded QImage bytes of every picture, which must
    // still be cached from the earlier reports.
    qint64 decoded = 0;
    qint64 encodedBytes = 0;
    for (const QString &url : urls) {
        const QPixmap *photo = PhotoManager::getPhoto(url);
        decoded += photo->toImage().sizeInBytes();
        encodedBytes += encode(*photo, url).size();
    }
    std::printf("byte accounting, %d pictures: cache cost %d B, decoded QImage bytes %lld B (difference %lld B), "
                "re-encoded size %lld B (decoded/encoded %.1fx)\n",
                PictureCount, PhotoManager::cacheCost(), decoded, decoded - PhotoManager::cacheCost(),
                encodedBytes, double(decoded) / encodedBytes);

    // Then refills a 1 MiB cache from empty and counts which pictures getPhoto still returns.
    setCacheMegabytes(fixture, 0);
    setCacheMegabytes(fixture, 1);
    downloadAll(urls);
    int kept = 0;
    for (const QString &url : urls)
        kept += PhotoManager::getPhoto(url) ? 1 : 0;
    std::printf("1 MiB cache after %d pictures: cost %d of %d B, %d pictures kept\n", PictureCount,
                PhotoManager::cacheCost(), 1 << 20, kept);

    // Last, a single large picture: 1200 x 1000 pixels at 4 bytes each is 4,800,000 B, below the 8
    // MiB (8,388,608 B) limit, so its cost can be set against that figure.
    const QString panorama = fixture.api(QStringLiteral("/img/panorama.jpg"));
    setCacheMegabytes(fixture, 0);
    setCacheMegabytes(fixture, 8);
    downloadAll({panorama});
    std::printf("1200x1000 picture in an 8 MiB cache: cost %d B (1200*1000*32/8 = %d)\n", PhotoManager::cacheCost(),
                1200 * 1000 * 4);
}

// The figures, not the client's diagnostics, are the output.
void quietDebug(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type != QtDebugMsg)
        std::fprintf(stderr, "%s\n", qPrintable(message));
}

} // namespace

int main(int argc, char *argv[])
{
    // Set before QApplication is built, since the platform plugin is chosen then; a
    // QT_QPA_PLATFORM already given is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(quietDebug);
    // QApplication rather than QCoreApplication, because QPixmap and QLabel need the GUI and
    // widget parts.
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? qMax(1, QByteArray(argv[1]).toInt()) : 5;
    ServiceFixture fixture;
    if (!fixture.isRunning()) {
        std::fprintf(stderr, "the local service did not start\n");
        return 1;
    }
    // The reports run in this order because every one after the first reads pictures that the
    // first one cached.
    const QStringList urls = pictureUrls(fixture);
    reportDownloads(fixture, urls, rounds);
    reportDecoding(urls, rounds);
    reportCacheHits(urls, rounds);
    reportAccounting(fixture, urls);
    setCacheMegabytes(fixture, 0);
    return 0;
}
