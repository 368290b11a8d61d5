#include "ui/backgroundpicture.h"

#include <QDir>
#include <QWidget>
#include <QtTest>

namespace {

// Threads that a prepare() made before the application object started.
int ThreadsOfEarlyPrepare = -1;

int threadCount()
{
    return int(QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size());
}

} // namespace

// The background is decoded once per size shown and shared by the screens.
class tst_BackgroundPicture : public QObject
{
    Q_OBJECT
private slots:
    void nothingIsDecodedBeforeTheApplication();
    void screensOfOneSizeShareOnePicture_data();
    void screensOfOneSizeShareOnePicture();
    void otherSizeGetsItsOwnPicture();
    void screenSizesShowTheirOwnPictureUnscaled_data();
    void screenSizesShowTheirOwnPictureUnscaled();
};

// Reading an image loads Qt's image plugins, whose paths the application
// object sets up while it is being made; a decoding started before it raced
// with that and crashed the client's start now and then.
void tst_BackgroundPicture::nothingIsDecodedBeforeTheApplication()
{
    QCOMPARE(ThreadsOfEarlyPrepare, 0);
    // Asked for again, the picture is there all the same.
    QCOMPARE(BackgroundPicture::at(QSize(1920, 1080)).size(), QSize(1920, 1080));
}

void tst_BackgroundPicture::screensOfOneSizeShareOnePicture_data()
{
    QTest::addColumn<QSize>("prepared");
    QTest::addColumn<QSize>("shown");
    QTest::addRow("prepared at the size shown") << QSize(1280, 720) << QSize(1280, 720);
    QTest::addRow("prepared at another size") << QSize(640, 360) << QSize(960, 540);
    QTest::addRow("not prepared") << QSize() << QSize(1024, 576);
}

void tst_BackgroundPicture::screensOfOneSizeShareOnePicture()
{
    QFETCH(QSize, prepared);
    QFETCH(QSize, shown);
    BackgroundPicture::prepare(prepared);
    QWidget first;
    QWidget second;
    BackgroundPicture::paint(&first, shown);
    BackgroundPicture::paint(&second, shown);

    const QPixmap picture = first.palette().window().texture();
    QCOMPARE(picture.size(), shown);
    QVERIFY(first.autoFillBackground());
    QCOMPARE(second.palette().window().texture().cacheKey(), picture.cacheKey());
    QCOMPARE(BackgroundPicture::at(shown).cacheKey(), picture.cacheKey());
    // A dark blue picture, not an empty one.
    const QColor corner = picture.toImage().pixelColor(0, 0);
    QVERIFY2(corner.blue() > corner.red(), qPrintable(corner.name()));
}

void tst_BackgroundPicture::otherSizeGetsItsOwnPicture()
{
    const QPixmap small = BackgroundPicture::at(QSize(320, 180));
    const QPixmap large = BackgroundPicture::at(QSize(1920, 1080));
    QCOMPARE(small.size(), QSize(320, 180));
    QCOMPARE(large.size(), QSize(1920, 1080));
    QVERIFY(BackgroundPicture::at(QSize()).isNull());
}

void tst_BackgroundPicture::screenSizesShowTheirOwnPictureUnscaled_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addRow("720p") << QSize(1280, 720);
    QTest::addRow("1080p") << QSize(1920, 1080);
}

// The TVs' own sizes cost a decoding and nothing more: the picture made for
// the size is shown pixel for pixel, not scaled from another.
void tst_BackgroundPicture::screenSizesShowTheirOwnPictureUnscaled()
{
    QFETCH(QSize, size);
    const QImage made(QStringLiteral(":/res/murmelo_background_%1x%2.jpg").arg(size.width()).arg(size.height()));
    QCOMPARE(made.size(), size);
    const QImage shown = BackgroundPicture::at(size).toImage().convertToFormat(made.format());
    QCOMPARE(shown, made);
}

// As the client's main: the window's size is known before the application
// object is made.
int main(int argc, char **argv)
{
    const int before = threadCount();
    BackgroundPicture::prepare(QSize(1920, 1080));
    ThreadsOfEarlyPrepare = threadCount() - before;
    QApplication app(argc, argv);
    tst_BackgroundPicture test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_backgroundpicture.moc"
