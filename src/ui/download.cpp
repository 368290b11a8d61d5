/*
 * Fills labels with profile pictures. showPhoto() sets a cached photo at once, or shows a
 * placeholder and records the label under its URL. downloadPhotoCB() then sets the photo or the
 * failure picture on every label still waiting. Labels are held by QPointer, so deleted ones are
 * skipped and pruned. Every picture is scaled through QPixmapCache.
 */
#include "download.h"

#include "core/logmask.h"
#include "data/photomanager.h"

#include <QDebug>
#include <QLabel>
#include <QPixmap>
#include <QPixmapCache>

namespace {
const char NotDownloadedImage[] = ":/res/image_not_download.png";
const char DownloadFailedImage[] = ":/res/image_download_failed.png";

// A list shows the same people page after page: each picture is scaled to
// a label's size once.
QPixmap scaledPhoto(const QPixmap &photo, const QSize &size)
{
    // The key joins the source pixmap's cache key with the target size, so each size of each
    // picture is scaled once while the cache keeps it.
    const QString key = QStringLiteral("Download/%1/%2x%3").arg(photo.cacheKey()).arg(size.width()).arg(size.height());
    QPixmap scaled;
    if (!QPixmapCache::find(key, &scaled)) {
        scaled = photo.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        QPixmapCache::insert(key, scaled);
    }
    return scaled;
}

} // namespace

QMultiHash<QString, QPointer<QLabel>> Download::mHomeLabelUrlHash;

void Download::showPhoto(QLabel *label, const QString &url)
{
    // A reused label must not be filled later with the picture it showed before.
    removeLabel(label);
    if (const QPixmap *photo = PhotoManager::getPhoto(url)) {
        setPhoto(label, *photo);
        return;
    }
    // When the download cannot start, the failure picture goes in at once and the label is not
    // recorded.
    if (!PhotoManager::downloadPhoto(url, downloadPhotoCB)) {
        qDebug() << "Download::showPhoto failed to start downloading" << LogMask::query(url);
        setPhoto(label, QPixmap(QLatin1String(DownloadFailedImage)));
        return;
    }
    setPhoto(label, QPixmap(QLatin1String(NotDownloadedImage)));
    mHomeLabelUrlHash.insert(url, label);
}

void Download::downloadPhotoCB(const QString &url, ErrorCode result)
{
    const QList<QPointer<QLabel>> labels = mHomeLabelUrlHash.values(url);
    if (labels.isEmpty())
        return;
    // All labels for url are taken at once, so a later request for it starts a new wait.
    mHomeLabelUrlHash.remove(url);
    QPixmap photo;
    if (result != SUCCESS) {
        qDebug() << "downloadPhoto :" << LogMask::query(url) << "; failed with code :" << result;
        photo = QPixmap(QLatin1String(DownloadFailedImage));
    } else if (const QPixmap *cached = PhotoManager::getPhoto(url)) {
        qDebug() << "downloadPhoto show photo :" << LogMask::query(url);
        photo = *cached;
    } else {
        qDebug() << "downloadPhoto failed to show photo :" << LogMask::query(url);
        // A success with no cached photo leaves the placeholders as they are.
        return;
    }
    for (const QPointer<QLabel> &label : labels) {
        if (label)
            setPhoto(label, photo);
    }
}

// Also forgets labels deleted while they waited.
void Download::removeLabel(const QLabel *label)
{
    for (auto it = mHomeLabelUrlHash.begin(); it != mHomeLabelUrlHash.end();) {
        if (!it.value() || it.value() == label)
            it = mHomeLabelUrlHash.erase(it);
        else
            ++it;
    }
}

void Download::setPhoto(QLabel *label, const QPixmap &photo)
{
    label->setPixmap(scaledPhoto(photo, label->size()));
}
