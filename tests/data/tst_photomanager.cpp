/*
 * Tests PhotoManager, the static picture downloader and cache, and Download::showPhoto, which
 * fills labels from it, against a local service fixture and a PictureServer. Each test queues URLs
 * through downloadPhoto with static callbacks that record the running and waiting queues at the
 * moment they are called, so order and counts can be checked afterwards. init resets faults, the
 * request log, the time limit and the cache. cleanup cancels the waiting URLs, waits until no
 * connection runs, and requires every internal table to be empty again. initTestCase limits
 * parallel downloads to two and picture bodies to PhotoBytes.
 */
#include "core/errorcode.h"
#include "data/photomanager.h"
#include "support/pictureserver.h"
#include "support/servicefixture.h"
#include "ui/download.h"
#include "ui/downloadlabel.h"
#include "ui/qprogressindicator.h"

#include <QBuffer>
#include <QLabel>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// The delay the fixture adds to each matching request, so that requests made back to back find the
// earlier ones still running.
const int DelayMs = 300;
const int PhotoBytes = 64 * 1024;
// The body length of the oversized pictures; the client must stop long before this much has been
// sent.
const qint64 HugeBytes = 64 * 1024 * 1024;
// What sockets on the way may hold besides what the client read.
const qint64 InFlightBytes = 16 * 1024 * 1024;
// The per-download time limit, set only in slowPictureFreesItsSlot; init sets 0 for every other
// test.
const int PhotoDownloadMs = 1000;
const char NotDownloadedImage[] = ":/res/image_not_download.png";
const char DownloadFailedImage[] = ":/res/image_download_failed.png";

// What a callback saw when it was called.
struct Delivery
{
    // running and waiting hold PhotoManager's downloading URLs and its waiting URL list at the
    // time of the callback.
    QString url;
    ErrorCode result;
    QStringList running;
    QStringList waiting;
};

QImage scaledImage(const QString &path, const QLabel &label)
{
    // The resource image as a label of this size shows it, for exact comparison with what the
    // label holds.
    return QPixmap(path).scaled(label.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation).toImage();
}

// The cached picture of url as a label of this size shows it.
QImage cachedImage(const QString &url, const QLabel &label)
{
    const QPixmap *photo = PhotoManager::getPhoto(url);
    return photo ? photo->scaled(label.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation).toImage() : QImage();
}

QImage shownImage(const QLabel &label)
{
    // Gives a null image when the label holds no pixmap.
    return label.pixmap(Qt::ReturnByValue).toImage();
}

ServiceFault fault(const QString &pathPrefix, ServiceFault::Kind kind)
{
    ServiceFault fault;
    fault.pathPrefix = pathPrefix;
    fault.kind = kind;
    return fault;
}

// A PNG of one colour. In one bit per pixel it takes a few bytes per
// thousand pixels, however large it declares itself.
QByteArray plainPng(const QSize &size, QImage::Format format = QImage::Format_Mono)
{
    QImage image(size, format);
    // Format_Mono is filled by colour index; other formats get one fixed colour, so the file stays
    // small but decodes to its full size.
    if (format == QImage::Format_Mono)
        image.fill(0);
    else
        image.fill(QColor(30, 120, 200));
    QByteArray encoded;
    QBuffer buffer(&encoded);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return encoded;
}

ServiceFault delay(const QString &pathPrefix, int delayMs = DelayMs)
{
    // Delays every request whose path starts with pathPrefix, by DelayMs unless told otherwise.
    ServiceFault delayed = fault(pathPrefix, ServiceFault::Kind::Delay);
    delayed.delayMs = delayMs;
    return delayed;
}

} // namespace

// Needed so that ServiceFault can be a column in the data-driven test.
Q_DECLARE_METATYPE(ServiceFault)

class tst_PhotoManager : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();
    void parallelLimitStartsWaitingUrlsInRequestOrder();
    void sameCallbackIsStoredOnce_data();
    void sameCallbackIsStoredOnce();
    void cancelDropsWaitingUrlsWithoutCallbacks();
    void waitingLabelShowsPlaceholderThenPhoto();
    void cachedPhotoIsShownWithoutRequest();
    void failedDownloadIsReportedOnceAndShown_data();
    void failedDownloadIsReportedOnceAndShown();
    void deletedLabelIsNeverFilled();
    void reusedLabelKeepsItsLastPicture();
    void pictureLargerThanCacheIsShownButNotCached();
    void cacheCostIsDecodedBytes();
    void pictureSizeIsBoundedBeforeDecoding_data();
    void pictureSizeIsBoundedBeforeDecoding();
    void cacheSizeIsClamped_data();
    void cacheSizeIsClamped();
    void downloadLabelStartsAndStopsItsIndicator();
    void onlyHttpAddressesAreFetched_data();
    void onlyHttpAddressesAreFetched();
    void longPictureIsRefusedUnreadAndRemembered_data();
    void longPictureIsRefusedUnreadAndRemembered();
    void slowPictureFreesItsSlot();

private:
    // Callbacks are plain static functions, so what they see goes into static lists, which init
    // clears.
    static void record(const QString &url, ErrorCode result);
    static void recordAgain(const QString &url, ErrorCode result);
    static Delivery delivery(const QString &url, ErrorCode result);
    static void noteRunningConnections();

    QString picture(const QString &fileName) const;
    // The address of a picture the service answers with body.
    QString servedPicture(const QString &fileName, const QByteArray &body);
    QStringList picturePaths();
    void setCacheMegabytes(int megabytes);
    void waitUntilIdle();

    static QList<Delivery> mDeliveries;
    static QList<Delivery> mOtherDeliveries;
    static QList<QPointer<Connection>> mConnectionsSeen;

    ServiceFixture mService;
    PictureServer mPictureServer;
    QTemporaryDir mFiles;
};

QList<Delivery> tst_PhotoManager::mDeliveries;
QList<Delivery> tst_PhotoManager::mOtherDeliveries;
QList<QPointer<Connection>> tst_PhotoManager::mConnectionsSeen;

// Connections are told apart by QPointer, so that a new one at the address
// of a deleted one counts as new.
void tst_PhotoManager::noteRunningConnections()
{
    const QList<Connection *> running = PhotoManager::mDownlodingConnectionHash.values();
    for (Connection *connection : running) {
        if (!mConnectionsSeen.contains(connection))
            mConnectionsSeen.append(connection);
    }
}

Delivery tst_PhotoManager::delivery(const QString &url, ErrorCode result)
{
    noteRunningConnections();
    // keys() are the URLs downloading now. Read inside the callback, they show whether the next
    // waiting URL has started yet.
    return {url, result, PhotoManager::mDownlodingConnectionHash.keys(), PhotoManager::mNeedDownloadPhotoUrlList};
}

void tst_PhotoManager::record(const QString &url, ErrorCode result)
{
    mDeliveries.append(delivery(url, result));
}

void tst_PhotoManager::recordAgain(const QString &url, ErrorCode result)
{
    mOtherDeliveries.append(delivery(url, result));
}

QString tst_PhotoManager::picture(const QString &fileName) const
{
    return mService.api(QStringLiteral("/img/") + fileName);
}

QString tst_PhotoManager::servedPicture(const QString &fileName, const QByteArray &body)
{
    // A Status fault with 200 and this body makes the fixture answer that path with body.
    ServiceFault served = fault(QStringLiteral("/img/") + fileName, ServiceFault::Kind::Status);
    served.status = 200;
    served.body = body;
    mService.service().setFault(served);
    return picture(fileName);
}

QStringList tst_PhotoManager::picturePaths()
{
    QStringList paths;
    const QList<RequestLogEntry> log = mService.service().requestLog();
    for (const RequestLogEntry &entry : log) {
        if (entry.path.startsWith(QLatin1String("/img/")))
            paths << entry.path;
    }
    return paths;
}

void tst_PhotoManager::setCacheMegabytes(int megabytes)
{
    // setCacheSize applies the cache bound from this config value.
    mService.config().set(QStringLiteral("Max/CacheSize"), megabytes);
    PhotoManager::setCacheSize();
}

void tst_PhotoManager::waitUntilIdle()
{
    // Waiting URLs are dropped first, so the running downloads end without starting new ones.
    PhotoManager::cancelDownloadWaitingPhoto();
    QTRY_VERIFY(PhotoManager::mDownlodingConnectionHash.isEmpty());
    // A failed reply also reports its end; let it arrive.
    QTest::qWait(50);
}

void tst_PhotoManager::initTestCase()
{
    QVERIFY(mService.isRunning());
    QVERIFY(mPictureServer.isListening());
    mService.config().set(QStringLiteral("Max/PhotoDownloaderNumber"), 2);
    mService.config().set(QStringLiteral("Max/PhotoBytes"), PhotoBytes);
}

void tst_PhotoManager::init()
{
    mService.service().clearFaults();
    mService.service().clearLog();
    mService.config().set(QStringLiteral("Max/PhotoDownloadMs"), 0);
    // Setting 0 first empties the cache, so each test starts with cacheCost 0 under an 8 MiB
    // bound.
    setCacheMegabytes(0);
    setCacheMegabytes(8);
    mDeliveries.clear();
    mOtherDeliveries.clear();
    mConnectionsSeen.clear();
}

void tst_PhotoManager::cleanup()
{
    waitUntilIdle();
    QVERIFY(PhotoManager::mDownlodingURLHash.isEmpty());
    QVERIFY(PhotoManager::mCallbackFunHash.isEmpty());
    QVERIFY(PhotoManager::mNeedDownloadPhotoUrlList.isEmpty());
    // No picture may be left held outside the cache from one test to the next.
    QVERIFY(!PhotoManager::mUncachedPhoto);
}

void tst_PhotoManager::cleanupTestCase()
{
    setCacheMegabytes(0);
}

void tst_PhotoManager::parallelLimitStartsWaitingUrlsInRequestOrder()
{
    mService.service().setFault(delay(QStringLiteral("/img/")));
    const QStringList names = {"lena_k.png", "marc_dubois.jpg", "sasha.png", "yuki.jpg", "wei.png"};
    QStringList urls;
    for (const QString &name : names) {
        urls << picture(name);
        QVERIFY(PhotoManager::downloadPhoto(urls.last(), record));
    }
    // With the limit of two, the first two URLs start at once and the other three wait in request
    // order.
    QCOMPARE(PhotoManager::mDownlodingConnectionHash.size(), 2);
    QVERIFY(PhotoManager::mDownlodingConnectionHash.contains(urls.at(0)));
    QVERIFY(PhotoManager::mDownlodingConnectionHash.contains(urls.at(1)));
    QCOMPARE(PhotoManager::mNeedDownloadPhotoUrlList, urls.mid(2));
    noteRunningConnections();

    QTRY_COMPARE_WITH_TIMEOUT(mDeliveries.size(), 5, 10000);
    // Each completion starts exactly one waiting URL, oldest first; the
    // callbacks run before the next download starts.
    const QList<QStringList> waiting = {urls.mid(2), urls.mid(3), urls.mid(4), {}, {}};
    for (int i = 0; i < mDeliveries.size(); ++i) {
        QCOMPARE(mDeliveries.at(i).result, SUCCESS);
        QCOMPARE(mDeliveries.at(i).waiting, waiting.at(i));
        // Deliveries 0 to 3 each see one download still running; the last sees none.
        QCOMPARE(mDeliveries.at(i).running.size(), i < 4 ? 1 : 0);
        QVERIFY(PhotoManager::getPhoto(mDeliveries.at(i).url));
    }
    // Finished connections went on to the waiting URLs.
    QCOMPARE(mConnectionsSeen.size(), 2);

    // Sorted, because downloads run two at a time and may reach the service in either order; each
    // picture is fetched exactly once.
    QStringList paths = picturePaths();
    paths.sort();
    QStringList expected;
    for (const QString &name : names)
        expected << QStringLiteral("/img/") + name;
    expected.sort();
    QCOMPARE(paths, expected);
}

void tst_PhotoManager::sameCallbackIsStoredOnce_data()
{
    QTest::addColumn<bool>("waiting");
    QTest::addRow("running URL") << false;
    QTest::addRow("waiting URL") << true;
}

void tst_PhotoManager::sameCallbackIsStoredOnce()
{
    QFETCH(bool, waiting);
    mService.service().setFault(delay(QStringLiteral("/img/")));
    if (waiting) {
        QVERIFY(PhotoManager::downloadPhoto(picture("grete.png"), recordAgain));
        QVERIFY(PhotoManager::downloadPhoto(picture("tomas.jpg"), recordAgain));
    }
    const QString url = picture("olaf.png");
    QVERIFY(PhotoManager::downloadPhoto(url, record));
    QVERIFY(PhotoManager::downloadPhoto(url, record));
    QVERIFY(PhotoManager::downloadPhoto(url, recordAgain));
    QVERIFY(PhotoManager::downloadPhoto(url, record));

    // A callback already stored for the URL is not added again; a new one is appended once, in
    // first-seen order.
    QCOMPARE(PhotoManager::mCallbackFunHash.value(url), (QList<PhotoCallback>{record, recordAgain}));
    // In the waiting row, two other URLs hold both slots, so olaf.png waits instead of running.
    QCOMPARE(PhotoManager::mNeedDownloadPhotoUrlList, waiting ? QStringList{url} : QStringList());
    QCOMPARE(PhotoManager::mDownlodingConnectionHash.contains(url), !waiting);

    QTRY_COMPARE_WITH_TIMEOUT(mDeliveries.size(), 1, 10000);
    // recordAgain is called for olaf.png and, in the waiting row, also for the two URLs that held
    // the slots.
    QTRY_COMPARE(mOtherDeliveries.size(), waiting ? 3 : 1);
    // The extra wait would catch a second delivery to record.
    QTest::qWait(100);
    QCOMPARE(mDeliveries.size(), 1);
    QCOMPARE(mDeliveries.first().url, url);
    QCOMPARE(mDeliveries.first().result, SUCCESS);
    QCOMPARE(picturePaths().count(QStringLiteral("/img/olaf.png")), 1);
}

void tst_PhotoManager::cancelDropsWaitingUrlsWithoutCallbacks()
{
    mService.service().setFault(delay(QStringLiteral("/img/")));
    const QStringList urls = {picture("amelie.jpg"), picture("igor.png"), picture("noor.png"), picture("kenji.jpg")};
    for (const QString &url : urls)
        QVERIFY(PhotoManager::downloadPhoto(url, record));
    // The first two URLs are already running and stay; the two waiting ones are removed along with
    // their callbacks.
    PhotoManager::cancelDownloadWaitingPhoto();
    QVERIFY(PhotoManager::mNeedDownloadPhotoUrlList.isEmpty());
    QVERIFY(!PhotoManager::mCallbackFunHash.contains(urls.at(2)));
    QVERIFY(!PhotoManager::mDownlodingURLHash.contains(urls.at(3)));

    QTRY_COMPARE_WITH_TIMEOUT(mDeliveries.size(), 2, 10000);
    // Waiting past one more delay shows that no cancelled URL started once the slots were freed.
    QTest::qWait(DelayMs + 100);
    QCOMPARE(mDeliveries.size(), 2);
    QCOMPARE(picturePaths().size(), 2);
}

void tst_PhotoManager::waitingLabelShowsPlaceholderThenPhoto()
{
    const QString url = picture("bea.png");
    QLabel label;
    label.resize(60, 60);
    Download::showPhoto(&label, url);
    // Until the picture arrives, the label shows the not-downloaded image scaled to its size.
    QCOMPARE(shownImage(label), scaledImage(NotDownloadedImage, label));
    Download::showPhoto(&label, url);
    // Showing the same URL again on the same label keeps a single entry.
    QCOMPARE(Download::mHomeLabelUrlHash.count(url), 1);

    QTRY_VERIFY_WITH_TIMEOUT(PhotoManager::getPhoto(url), 10000);
    QCOMPARE(shownImage(label), cachedImage(url, label));
    // A label leaves the hash once it has been filled.
    QVERIFY(!Download::mHomeLabelUrlHash.contains(url));
}

void tst_PhotoManager::cachedPhotoIsShownWithoutRequest()
{
    const QString url = picture("finn.jpg");
    QVERIFY(PhotoManager::downloadPhoto(url, record));
    QTRY_COMPARE_WITH_TIMEOUT(mDeliveries.size(), 1, 10000);
    // Clearing the log lets the check below show that a cached picture causes no request.
    mService.service().clearLog();

    QLabel label;
    label.resize(40, 30);
    Download::showPhoto(&label, url);
    QCOMPARE(shownImage(label), cachedImage(url, label));
    QVERIFY(Download::mHomeLabelUrlHash.isEmpty());
    QVERIFY(PhotoManager::mDownlodingURLHash.isEmpty());
    QVERIFY(picturePaths().isEmpty());
}

void tst_PhotoManager::failedDownloadIsReportedOnceAndShown_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<ServiceFault>("serviceFault");
    QTest::addColumn<int>("expected");

    const ServiceFault none = delay(QStringLiteral("/nothing/"), 0);
    ServiceFault serverError = fault(QStringLiteral("/img/"), ServiceFault::Kind::Status);
    serverError.status = 500;
    ServiceFault notPicture = fault(QStringLiteral("/img/"), ServiceFault::Kind::Status);
    notPicture.status = 200;
    notPicture.body = "this is not a picture";

    // A fault on an unrelated path changes nothing, so the missing file gets the service's own
    // answer, reported as NET_REJECTED.
    QTest::addRow("missing picture") << "nobody.png" << none << int(NET_REJECTED);
    QTest::addRow("server error") << "zoe.png" << serverError << int(NET_FAILED);
    QTest::addRow("empty body") << "ravi.png" << fault(QStringLiteral("/img/"), ServiceFault::Kind::EmptyBody)
                                << int(NET_NO_DATA);
    // A 200 body that does not decode as a picture fails with ERR_FAILED, apart from the network
    // error codes.
    QTest::addRow("not a picture") << "jonas.png" << notPicture << int(ERR_FAILED);
    QTest::addRow("dropped connection") << "ana.jpg"
                                        << fault(QStringLiteral("/img/"), ServiceFault::Kind::DropConnection)
                                        << int(NET_FAILED);
}

void tst_PhotoManager::failedDownloadIsReportedOnceAndShown()
{
    QFETCH(QString, fileName);
    QFETCH(ServiceFault, serviceFault);
    QFETCH(int, expected);
    mService.service().setFault(serviceFault);
    const QString url = picture(fileName);
    QLabel label;
    label.resize(73, 73);

    Download::showPhoto(&label, url);
    QVERIFY(PhotoManager::downloadPhoto(url, record));
    // showPhoto and the direct request share one download, and the label still shows the
    // placeholder at first.
    QCOMPARE(shownImage(label), scaledImage(NotDownloadedImage, label));

    QTRY_COMPARE_WITH_TIMEOUT(mDeliveries.size(), 1, 10000);
    QTest::qWait(200);
    // After a short wait there is still only one callback, and nothing from the failed download
    // enters the cache.
    QCOMPARE(mDeliveries.size(), 1);
    QCOMPARE(int(mDeliveries.first().result), expected);
    QCOMPARE(shownImage(label), scaledImage(DownloadFailedImage, label));
    QVERIFY(!PhotoManager::getPhoto(url));
    QCOMPARE(PhotoManager::cacheCost(), 0);
}

void tst_PhotoManager::deletedLabelIsNeverFilled()
{
    mService.service().setFault(delay(QStringLiteral("/img/")));
    const QString url = picture("pieter.png");
    QLabel kept;
    kept.resize(50, 50);
    auto *deleted = new QLabel;
    deleted->resize(50, 50);
    Download::showPhoto(deleted, url);
    Download::showPhoto(&kept, url);
    QCOMPARE(Download::mHomeLabelUrlHash.count(url), 2);
    // The label is deleted while its download is still held back by the delay.
    delete deleted;

    // The hash empties once the picture arrives; the deleted label must be skipped, while the kept
    // one is filled.
    QTRY_VERIFY_WITH_TIMEOUT(Download::mHomeLabelUrlHash.isEmpty(), 10000);
    QVERIFY(PhotoManager::getPhoto(url));
    QVERIFY(shownImage(kept) != scaledImage(NotDownloadedImage, kept));
}

void tst_PhotoManager::reusedLabelKeepsItsLastPicture()
{
    // Only chloe is slowed, to twice the delay, so the second picture arrives first.
    mService.service().setFault(delay(QStringLiteral("/img/chloe"), 2 * DelayMs));
    const QString first = picture("chloe.png");
    const QString second = picture("dmitri.jpg");
    QLabel label;
    label.resize(64, 64);
    Download::showPhoto(&label, first);
    Download::showPhoto(&label, second);
    // A later showPhoto moves the label to the new URL and drops its entry for the first.
    QVERIFY(!Download::mHomeLabelUrlHash.contains(first));
    QVERIFY(PhotoManager::downloadPhoto(first, record));

    QTRY_VERIFY_WITH_TIMEOUT(PhotoManager::getPhoto(second), 10000);
    QTRY_COMPARE_WITH_TIMEOUT(mDeliveries.size(), 1, 10000);
    // When the slower first picture lands later, the label keeps showing the second.
    QCOMPARE(shownImage(label), cachedImage(second, label));
}

void tst_PhotoManager::pictureLargerThanCacheIsShownButNotCached()
{
    setCacheMegabytes(3);
    const QString small = picture("hana.png");
    QVERIFY(PhotoManager::downloadPhoto(small, record));
    QTRY_COMPARE_WITH_TIMEOUT(mDeliveries.size(), 1, 10000);
    const int costBefore = PhotoManager::cacheCost();
    // Under the 3 MiB bound, the small picture costs its decoded size: 48 × 48 pixels × 4 bytes =
    // 9216.
    QCOMPARE(costBefore, 48 * 48 * 4);

    // Within the size of a profile picture, but 4 000 000 bytes decoded.
    const QString large = servedPicture("poster.png", plainPng(QSize(1000, 1000), QImage::Format_RGB32));
    QLabel label;
    label.resize(120, 100);
    Download::showPhoto(&label, large);
    QVERIFY(PhotoManager::downloadPhoto(large, record));
    QTRY_COMPARE_WITH_TIMEOUT(mDeliveries.size(), 2, 10000);

    QCOMPARE(mDeliveries.last().result, SUCCESS);
    // The large picture counts as a success and is shown on the label, but it stays out of the
    // cache, and the small one is not evicted.
    QVERIFY(!PhotoManager::getPhoto(large));
    QVERIFY(PhotoManager::getPhoto(small));
    QCOMPARE(PhotoManager::cacheCost(), costBefore);
    const QImage shown = shownImage(label);
    QCOMPARE(shown.size(), label.size());
    QVERIFY(shown != scaledImage(NotDownloadedImage, label));
    QVERIFY(shown != scaledImage(DownloadFailedImage, label));
}

void tst_PhotoManager::cacheCostIsDecodedBytes()
{
    const QStringList names = {"lena_k.png", "marc_dubois.jpg", "sasha.png", "mia_chen.jpg", "yuki.jpg"};
    for (const QString &name : names)
        QVERIFY(PhotoManager::downloadPhoto(picture(name), record));
    QTRY_COMPARE_WITH_TIMEOUT(mDeliveries.size(), names.size(), 10000);

    qint64 decoded = 0;
    for (const QString &name : names) {
        const QPixmap *photo = PhotoManager::getPhoto(picture(name));
        QVERIFY(photo);
        decoded += photo->toImage().sizeInBytes();
    }
    // Each cost is width × height × 4 bytes, equal to the decoded image's sizeInBytes; for
    // example, 128 × 128 × 4 = 65536.
    const int expected = 4 * (48 * 48 + 73 * 73 + 128 * 128 + 128 * 128 + 48 * 48);
    QCOMPARE(PhotoManager::cacheCost(), expected);
    QCOMPARE(qint64(PhotoManager::cacheCost()), decoded);

    // Lowering the bound evicts; nothing is left over in the accounting.
    setCacheMegabytes(0);
    QCOMPARE(PhotoManager::cacheCost(), 0);
    QVERIFY(!PhotoManager::getPhoto(picture(names.first())));
}

void tst_PhotoManager::pictureSizeIsBoundedBeforeDecoding_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("shown");

    QTest::addRow("20000 x 20000 in a few kilobytes") << QSize(20000, 20000) << false;
    // A picture wider or higher than 1024 pixels fails with ERR_FAILED. A one-bit PNG lets a huge
    // declared size fit within the PhotoBytes body limit.
    QTest::addRow("one pixel too wide") << QSize(1025, 1) << false;
    QTest::addRow("one pixel too high") << QSize(1, 1025) << false;
    QTest::addRow("1200 x 1000") << QSize(1200, 1000) << false;
    QTest::addRow("largest profile picture") << QSize(1024, 1024) << true;
    QTest::addRow("small picture") << QSize(48, 48) << true;
}

void tst_PhotoManager::pictureSizeIsBoundedBeforeDecoding()
{
    QFETCH(QSize, size);
    QFETCH(bool, shown);
    const QString url = servedPicture("bounded.png", plainPng(size));
    QLabel label;
    label.resize(50, 50);

    Download::showPhoto(&label, url);
    QVERIFY(PhotoManager::downloadPhoto(url, record));
    QTRY_COMPARE_WITH_TIMEOUT(mDeliveries.size(), 1, 10000);
    QCOMPARE(mDeliveries.first().result, shown ? SUCCESS : ERR_FAILED);
    if (shown) {
        QVERIFY(PhotoManager::getPhoto(url));
        // An accepted picture keeps its full size in the cache.
        QCOMPARE(PhotoManager::getPhoto(url)->size(), size);
        QCOMPARE(shownImage(label), cachedImage(url, label));
    } else {
        QVERIFY(!PhotoManager::getPhoto(url));
        QCOMPARE(PhotoManager::cacheCost(), 0);
        QCOMPARE(shownImage(label), scaledImage(DownloadFailedImage, label));
    }
}

void tst_PhotoManager::cacheSizeIsClamped_data()
{
    QTest::addColumn<int>("megabytes");
    QTest::addColumn<int>("maxCost");
    // Negative sizes clamp to 0 and sizes over 1024 MiB to 1024 MiB; anything in between gives
    // megabytes × 1024 × 1024, so 3 gives 3145728.
    QTest::addRow("minus one holds nothing") << -1 << 0;
    QTest::addRow("3 MiB") << 3 << 3 * 1024 * 1024;
    QTest::addRow("2048 MiB is cut to 1024 MiB") << 2048 << 1024 * 1024 * 1024;
}

void tst_PhotoManager::cacheSizeIsClamped()
{
    QFETCH(int, megabytes);
    QFETCH(int, maxCost);
    setCacheMegabytes(megabytes);
    QCOMPARE(PhotoManager::mPhotoCache.maxCost(), maxCost);
}

void tst_PhotoManager::downloadLabelStartsAndStopsItsIndicator()
{
    DownloadLabel label;
    auto *indicator = label.findChild<QProgressIndicator *>();
    QVERIFY(indicator);
    // The indicator starts with a 200 × 200 size hint and a delay of 250, and it animates only
    // between startAnimation and stopAnimation.
    QCOMPARE(indicator->sizeHint(), QSize(200, 200));
    QCOMPARE(indicator->property("delay").toInt(), 250);
    QVERIFY(!indicator->isAnimated());
    label.startAnimation();
    QVERIFY(indicator->isAnimated());
    label.stopAnimation();
    QVERIFY(!indicator->isAnimated());
}

void tst_PhotoManager::onlyHttpAddressesAreFetched_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("redirected");

    const QString file = mFiles.filePath(QStringLiteral("local.png"));
    QFile png(file);
    QVERIFY(png.open(QIODevice::WriteOnly));
    png.write(plainPng(QSize(48, 48), QImage::Format_RGB32));
    png.close();
    const QString data = QStringLiteral("data:image/png;base64,")
                         + QString::fromLatin1(plainPng(QSize(48, 48), QImage::Format_RGB32).toBase64());

    // Every address that is not http with a host, whether given directly or reached by a redirect,
    // ends on the failure image with nothing cached.
    QTest::addRow("local file") << QUrl::fromLocalFile(file).toString() << false;
    QTest::addRow("bare path") << file << false;
    QTest::addRow("device") << "file:///dev/zero" << false;
    QTest::addRow("system file") << "/etc/passwd" << false;
    QTest::addRow("inline data") << data << false;
    QTest::addRow("resource") << QString::fromLatin1("qrc") + NotDownloadedImage << false;
    QTest::addRow("http without host") << "http:///img/lena_k.png" << false;
    QTest::addRow("redirect to a local file") << QUrl::fromLocalFile(file).toString() << true;
    QTest::addRow("redirect to inline data") << data << true;
}

void tst_PhotoManager::onlyHttpAddressesAreFetched()
{
    QFETCH(QString, address);
    QFETCH(bool, redirected);
    QString url = address;
    if (redirected) {
        ServiceFault redirect = fault(QStringLiteral("/img/moved.png"), ServiceFault::Kind::Redirect);
        redirect.location = address.toLatin1();
        mService.service().setFault(redirect);
        url = picture("moved.png");
    }
    QLabel label;
    label.resize(48, 48);

    Download::showPhoto(&label, url);
    QTRY_COMPARE_WITH_TIMEOUT(shownImage(label), scaledImage(DownloadFailedImage, label), 5000);
    QVERIFY(!PhotoManager::getPhoto(url));
    QCOMPARE(PhotoManager::cacheCost(), 0);
    // In a redirect row, the one request to the service is for moved.png itself.
    QCOMPARE(picturePaths().size(), redirected ? 1 : 0);
}

void tst_PhotoManager::longPictureIsRefusedUnreadAndRemembered_data()
{
    QTest::addColumn<QString>("path");
    // With or without a declared length, a body longer than PhotoBytes is refused with
    // NET_REJECTED, even when it is longer by one byte.
    QTest::addRow("with Content-Length") << QStringLiteral("/sized/%1").arg(HugeBytes);
    QTest::addRow("without Content-Length") << QStringLiteral("/unsized/%1").arg(HugeBytes);
    QTest::addRow("one byte too long") << QStringLiteral("/unsized/%1").arg(PhotoBytes + 1);
}

void tst_PhotoManager::longPictureIsRefusedUnreadAndRemembered()
{
    QFETCH(QString, path);
    const QString url = mPictureServer.url(path);
    QLabel label;
    label.resize(48, 48);

    Download::showPhoto(&label, url);
    QVERIFY(PhotoManager::downloadPhoto(url, record));
    QTRY_COMPARE_WITH_TIMEOUT(mDeliveries.size(), 1, 10000);
    QCOMPARE(mDeliveries.first().result, NET_REJECTED);
    QCOMPARE(shownImage(label), scaledImage(DownloadFailedImage, label));
    // The client stops reading early, so the server sends less than InFlightBytes of the body.
    QVERIFY(mPictureServer.bodyBytesSent(path) < InFlightBytes);

    // Another screen showing the same user does not ask again.
    const qint64 sent = mPictureServer.bodyBytesSent(path);
    QLabel other;
    other.resize(50, 50);
    Download::showPhoto(&other, url);
    QCOMPARE(shownImage(other), scaledImage(DownloadFailedImage, other));
    // A refused URL is remembered: downloadPhoto returns false, and no new request reaches the
    // server.
    QVERIFY(!PhotoManager::downloadPhoto(url, record));
    QTest::qWait(200);
    QCOMPARE(mDeliveries.size(), 1);
    QVERIFY(mPictureServer.bodyBytesSent(path) <= sent);
}

void tst_PhotoManager::slowPictureFreesItsSlot()
{
    // Under a limit of PhotoDownloadMs, both drip downloads end with NET_TIMEOUT and free their
    // slots for the waiting picture.
    mService.config().set(QStringLiteral("Max/PhotoDownloadMs"), PhotoDownloadMs);
    const QStringList dripping = {mPictureServer.url(QStringLiteral("/drip/1000")),
                                  mPictureServer.url(QStringLiteral("/drip/1001"))};
    for (const QString &url : dripping)
        QVERIFY(PhotoManager::downloadPhoto(url, record));
    const QString waiting = picture("lena_k.png");
    QVERIFY(PhotoManager::downloadPhoto(waiting, record));
    QCOMPARE(PhotoManager::mNeedDownloadPhotoUrlList, QStringList{waiting});

    QTRY_COMPARE_WITH_TIMEOUT(mDeliveries.size(), 3, 10 * PhotoDownloadMs);
    QHash<QString, ErrorCode> results;
    for (const Delivery &delivered : qAsConst(mDeliveries))
        results.insert(delivered.url, delivered.result);
    QCOMPARE(results.value(dripping.at(0)), NET_TIMEOUT);
    QCOMPARE(results.value(dripping.at(1)), NET_TIMEOUT);
    // The default of ERR_FAILED makes a missing delivery fail this compare.
    QCOMPARE(results.value(waiting, ERR_FAILED), SUCCESS);
}

QTEST_MAIN(tst_PhotoManager)
#include "tst_photomanager.moc"
