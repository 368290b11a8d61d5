/*
 * Turns the catalogue entries into image files plus a resource list. writeAll creates the
 * directory, then renders each entry from ImageCatalogue::images() into a fresh image and encodes
 * it under the entry's name. Last, it writes res.qrc listing every entry under the /res prefix.
 * Files go through QSaveFile, so a failed write never leaves a partial file under the final name,
 * and failures are counted rather than stopping the run.
 */
#include "resourcewriter.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QImageWriter>
#include <QPainter>
#include <QSaveFile>

namespace ResourceWriter {

// 96 dots per inch, written into every file's pHYs chunk.
static constexpr int DotsPerMeter = 3780;

QImage render(const ImageEntry &entry)
{
    // Opaque entries start from black RGB32; the others start fully transparent, are painted
    // premultiplied and are converted to straight ARGB before returning.
    QImage image(entry.size, entry.opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
    image.fill(entry.opaque ? Qt::black : Qt::transparent);
    image.setDotsPerMeterX(DotsPerMeter);
    image.setDotsPerMeterY(DotsPerMeter);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Entries paint in pixel units on a canvas of their own size.
    entry.paint(painter, QSizeF(entry.size));
    // The painter must be ended before the image is returned or converted.
    painter.end();
    return entry.opaque ? image : image.convertToFormat(QImage::Format_ARGB32);
}

bool writeImage(const QImage &image, const QString &path)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // Only names ending in .jpg become JPEG; every other name is written as PNG.
    const bool photo = path.endsWith(QLatin1String(".jpg"));
    QImageWriter writer(&file, photo ? "jpeg" : "png");
    // PNG: zlib level 9, smallest files, same bytes every time. A JPEG (the
    // backgrounds) decodes in a fraction of a PNG's time; at this quality its
    // gradients show no steps.
    writer.setQuality(photo ? 90 : 0);
    if (!writer.write(image)) {
        qWarning() << "ResourceWriter: cannot encode" << path << writer.errorString();
        // Drops the temporary file, so a half-encoded image never replaces the file at path.
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

bool writeQrc(const QVector<ImageEntry> &entries, const QString &path)
{
    QString text = QStringLiteral("<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n"
                                  "    <qresource prefix=\"/res\">\n");
    // Names are HTML-escaped and keep the catalogue's order.
    for (const ImageEntry &entry : entries)
        text += QStringLiteral("        <file>%1</file>\n").arg(entry.name.toHtmlEscaped());
    text += QStringLiteral("    </qresource>\n</RCC>\n");

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(text.toUtf8());
    return file.commit();
}

int writeAll(const QString &dir)
{
    if (!QDir().mkpath(dir)) {
        qWarning() << "ResourceWriter: cannot create" << dir;
        return 1;
    }
    const QVector<ImageEntry> entries = ImageCatalogue::images();
    int failures = 0;
    for (const ImageEntry &entry : entries) {
        // Each entry's name serves both as the output file name and as its path in res.qrc.
        const QString path = QDir(dir).filePath(entry.name);
        if (!writeImage(render(entry), path)) {
            qWarning() << "ResourceWriter: cannot write" << path;
            ++failures;
        }
    }
    // res.qrc is written even when some images failed, and still lists every entry.
    if (!writeQrc(entries, QDir(dir).filePath(QStringLiteral("res.qrc")))) {
        qWarning() << "ResourceWriter: cannot write res.qrc in" << dir;
        ++failures;
    }
    return failures;
}

} // namespace ResourceWriter
