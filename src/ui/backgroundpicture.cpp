#include "backgroundpicture.h"

#include <QCoreApplication>
#include <QDebug>
#include <QImageReader>
#include <QPalette>
#include <QWidget>

#include <future>
#include <iterator>
#include <memory>

namespace {

struct Picture
{
    QSize size;
    const char *path;
};

// Made for the TVs' screens, smallest first, so that these sizes need no
// scaling; any other is decoded from the next larger one at the size shown.
const Picture Pictures[] = {
    {{1280, 720}, ":/res/murmelo_background_1280x720.jpg"},
    {{1920, 1080}, ":/res/murmelo_background_1920x1080.jpg"},
};

QString pictureFor(const QSize &size)
{
    for (const Picture &picture : Pictures) {
        if (picture.size.width() >= size.width() && picture.size.height() >= size.height())
            return QString::fromLatin1(picture.path);
    }
    return QString::fromLatin1(std::end(Pictures)[-1].path);
}

struct Cache
{
    QSize size;
    // Made only in at(), on the GUI thread.
    std::unique_ptr<QPixmap> pixmap;
    QSize pendingSize;
    std::future<QImage> pending;
};

Cache *cache()
{
    static Cache *instance = nullptr;
    if (!instance) {
        instance = new Cache;
        // Pixmaps must go before the application does.
        qAddPostRoutine([] {
            delete instance;
            instance = nullptr;
        });
    }
    return instance;
}

// Read past QPixmap's own cache, which would keep the picture as stored.
QImage decode(const QSize &size)
{
    const QString path = pictureFor(size);
    QImageReader reader(path);
    if (reader.size() != size)
        reader.setScaledSize(size);
    const QImage image = reader.read();
    if (image.isNull())
        qWarning() << "BackgroundPicture: cannot read" << path << reader.errorString();
    return image;
}

} // namespace

void BackgroundPicture::prepare(const QSize &size)
{
    // Reading an image loads Qt's image plugins, whose paths the application
    // object sets up while it is being made: a decoding that ran meanwhile
    // crashed the start now and then. Without it, at() decodes.
    if (!QCoreApplication::instance()) {
        qWarning() << "BackgroundPicture: no decoding before the application object";
        return;
    }
    Cache *c = cache();
    if (size.isEmpty() || (c->pixmap && c->size == size) || c->pending.valid())
        return;
    c->pendingSize = size;
    c->pending = std::async(std::launch::async, decode, size);
}

QPixmap BackgroundPicture::at(const QSize &size)
{
    Cache *c = cache();
    if (size.isEmpty())
        return QPixmap();
    if (c->pixmap && c->size == size)
        return *c->pixmap;
    QImage image;
    if (c->pending.valid()) {
        image = c->pending.get();
        if (c->pendingSize != size)
            image = QImage();
    }
    if (image.isNull())
        image = decode(size);
    c->pixmap = std::make_unique<QPixmap>(QPixmap::fromImage(std::move(image)));
    c->size = size;
    return *c->pixmap;
}

void BackgroundPicture::paint(QWidget *screen, const QSize &size)
{
    QPalette palette = screen->palette();
    palette.setBrush(QPalette::Window, at(size));
    screen->setPalette(palette);
    screen->setAutoFillBackground(true);
}
