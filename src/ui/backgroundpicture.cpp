#include "backgroundpicture.h"

#include <QCoreApplication>
#include <QDebug>
#include <QImageReader>
#include <QPalette>
#include <QWidget>

#include <future>
#include <memory>

namespace {

const char PicturePath[] = ":/res/murmelo_background.png";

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

// Read past QPixmap's own cache, which would keep the full-size picture.
QImage decode(const QSize &size)
{
    QImageReader reader(QString::fromLatin1(PicturePath));
    const QImage full = reader.read();
    if (full.isNull()) {
        qWarning() << "BackgroundPicture: cannot read" << PicturePath << reader.errorString();
        return full;
    }
    return full.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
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
