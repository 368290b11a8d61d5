/*
 * Downloads pictures by URL on at most SystemConfig::getPhotoDownloaderNumber() connections at
 * once, queuing the rest, and puts each decoded picture in a QCache whose cost is decoded bytes.
 * Callbacks of a URL gather in mCallbackFunHash while it waits or runs, so repeated requests join
 * one download, and notifyCallbacks() calls each once with the result. Every finish or error of a
 * running download frees its slot and starts the next waiting URL. URLs whose answer the
 * connection found too large are remembered and refused afterwards.
 */
#include "photomanager.h"

#include "core/logmask.h"
#include "core/systemconfig.h"

#include <QBuffer>
#include <QDebug>
#include <QImageReader>

#include <limits>
#include <new>

namespace {
// Starting maximum cost, 10485760 bytes of decoded pixels, until setCacheSize() applies the
// configured size.
const int InitialCacheCost = 10485760;
// Profile pictures are shown a few hundred pixels wide at most. A larger
// one is refused on its header's word: a picture of a few kilobytes can
// declare a size whose decoded pixels would fill the memory.
const QSize MaxPhotoSize(1024, 1024);
}

QCache<QString, QPixmap> PhotoManager::mPhotoCache(InitialCacheCost);
QHash<QString, QList<PhotoCallback>> PhotoManager::mCallbackFunHash;
QHash<QString, QString> PhotoManager::mDownlodingURLHash;
QHash<QString, Connection *> PhotoManager::mDownlodingConnectionHash;
QStringList PhotoManager::mNeedDownloadPhotoUrlList;
// URLs whose download ended with the connection reporting the answer too large; only
// handleDownloadError() fills it.
QSet<QString> PhotoManager::mRefusedUrlSet;
// The one decoded picture the cache refused, kept with its URL only while that URL's callbacks
// run, so getPhoto() can still return it to them.
QString PhotoManager::mUncachedUrl;
std::unique_ptr<QPixmap> PhotoManager::mUncachedPhoto;

bool PhotoManager::downloadPhoto(const QString &url, PhotoCallback callback)
{
    if (!callback) {
        qDebug() << "invalid parameter in PhotoManager::downloadPhoto: no callback for" << LogMask::query(url);
        return false;
    }
    // A URL already waiting or running only gains the callback, and true is returned without a new
    // request.
    if (mCallbackFunHash.contains(url)) {
        addCallback(url, callback);
        return true;
    }
    if (mRefusedUrlSet.contains(url)) {
        qDebug() << "PhotoManager::downloadPhoto refused before as too large:" << LogMask::query(url);
        return false;
    }
    // With a free slot the request starts now; otherwise it is queued and started by
    // downloadWaitingPhoto() when a running download ends.
    if (mDownlodingConnectionHash.size() < SystemConfig::getPhotoDownloaderNumber())
        return startDownload(url, callback);
    addCallback(url, callback);
    mNeedDownloadPhotoUrlList.append(url);
    mDownlodingURLHash.insert(url, url);
    return true;
}

bool PhotoManager::startDownload(const QString &url, PhotoCallback callback)
{
    Connection *connection = createPhotoConnection();
    if (!connection) {
        qDebug() << "failed to createConnection in PhotoManager::downloadPhot";
        return false;
    }
    // On failure the connection is released and no callback is recorded, so the caller learns of
    // it only from the false result.
    if (!connection->setCallback(networkCallback) || connection->get(url) != SUCCESS) {
        qDebug() << "failed to conn->get(" << LogMask::query(url) << ") in  PhotoManager::downloadPhoto";
        Connection::releaseConnection(connection);
        return false;
    }
    addCallback(url, callback);
    mDownlodingConnectionHash.insert(url, connection);
    mDownlodingURLHash.insert(url, url);
    qDebug() << "PhotoManager::downloadPhoto return TRUE";
    return true;
}

void PhotoManager::addCallback(const QString &url, PhotoCallback callback)
{
    QList<PhotoCallback> &callbacks = mCallbackFunHash[url];
    if (!callbacks.contains(callback))
        callbacks.append(callback);
}

QPixmap *PhotoManager::getPhoto(const QString &url)
{
    QPixmap *photo = mPhotoCache.object(url);
    if (!photo && mUncachedPhoto && url == mUncachedUrl)
        return mUncachedPhoto.get();
    return photo;
}

void PhotoManager::setCacheSize()
{
    // Clamped to the largest int before the cast so a configured size beyond it cannot wrap to a
    // negative cost; lowering the maximum lets QCache evict pictures at once.
    const qint64 bytes = SystemConfig::getCacheSize();
    mPhotoCache.setMaxCost(int(qMin<qint64>(bytes, std::numeric_limits<int>::max())));
    qDebug() << "PhotoManager::setCacheSize maxCost =" << mPhotoCache.maxCost();
}

int PhotoManager::cacheCost()
{
    return mPhotoCache.totalCost();
}

void PhotoManager::cancelDownloadWaitingPhoto()
{
    // Only queued URLs are dropped, together with their callbacks, which are not called; running
    // downloads go on.
    while (!mNeedDownloadPhotoUrlList.isEmpty()) {
        const QString url = mNeedDownloadPhotoUrlList.takeFirst();
        mDownlodingURLHash.remove(url);
        mCallbackFunHash.remove(url);
        qDebug() << "cancelDownloadWaitingPhoto URL: " << LogMask::query(url);
    }
}

void PhotoManager::networkCallback(QString url, CallbackType type, int value)
{
    Q_UNUSED(value)
    switch (type) {
    case CALLBACK_Error:
        qDebug() << "networkCallback CALLBACK_Error : URL = " << LogMask::query(url);
        handleDownloadError(url);
        break;
    case CALLBACK_Finished:
        handleDownloadFinished(url);
        break;
    case CALLBACK_ReadyRead:
    case CALLBACK_Progress:
        break;
    }
}

// Pictures are small: a longer or slower answer is dropped and frees its slot.
Connection *PhotoManager::createPhotoConnection()
{
    Connection *connection = Connection::createConfiguredConnection();
    if (connection)
        connection->setLimits(SystemConfig::getPhotoMaxBytes(), SystemConfig::getPhotoDownloadTimeout());
    return connection;
}

Connection *PhotoManager::createWaitingConnection()
{
    Connection *connection = createPhotoConnection();
    if (!connection) {
        qDebug() << "failed to createConnection in PhotoManager::downloadWaitingPhoto";
        return nullptr;
    }
    if (!connection->setCallback(networkCallback)) {
        qDebug() << "failed to setCallback in PhotoManager::downloadWaitingPhoto";
        Connection::releaseConnection(connection);
        return nullptr;
    }
    return connection;
}

// Starts at most one waiting download, on the given connection when there is
// one; a connection that is not needed is released.
void PhotoManager::downloadWaitingPhoto(Connection *connection)
{
    // Nothing starts when every slot is busy or the queue is empty; a connection handed in is then
    // released rather than kept idle.
    if (mDownlodingConnectionHash.size() >= SystemConfig::getPhotoDownloaderNumber()
        || mNeedDownloadPhotoUrlList.isEmpty()) {
        if (connection)
            Connection::releaseConnection(connection);
        return;
    }
    if (!connection)
        connection = createWaitingConnection();
    if (!connection)
        return;
    const QString url = mNeedDownloadPhotoUrlList.takeFirst();
    const int code = connection->get(url);
    if (code == SUCCESS) {
        qDebug() << "PhotoManager::downloadWaitingPhoto URL:" << LogMask::query(url);
        mDownlodingConnectionHash.insert(url, connection);
        return;
    }
    qDebug() << "failed to conn->get(" << LogMask::query(url) << ") in  PhotoManager::downloadWaitingPhoto";
    // A URL that cannot be requested fails at once: its callbacks get the request's code, and the
    // next waiting URL is tried in turn, one level of recursion per failing URL.
    notifyCallbacks(url, code);
    Connection::releaseConnection(connection);
    downloadWaitingPhoto(nullptr);
}

void PhotoManager::handleDownloadFinished(const QString &url)
{
    // Taken out first: the connection may go on to the next waiting URL.
    Connection *connection = mDownlodingConnectionHash.take(url);
    if (!connection) {
        qDebug() << "No cached Connection for URL : " << LogMask::query(url) << " in PageManager::handleDownloadFinished";
        downloadWaitingPhoto(nullptr);
        return;
    }
    std::unique_ptr<char[]> data;
    int length = 0;
    int result = readDownload(connection, &data, &length);
    // A read failure releases the connection; after a successful read the connection is kept for
    // the next waiting URL even when decoding fails, in which case storePhoto() gives ERR_FAILED.
    if (result == SUCCESS) {
        result = storePhoto(url, createPhoto(data.get(), length));
    } else {
        Connection::releaseConnection(connection);
        connection = nullptr;
    }
    data.reset();
    notifyCallbacks(url, result);
    // The uncached picture lives only until the callbacks have returned; getPhoto() misses it
    // afterwards.
    mUncachedPhoto.reset();
    mUncachedUrl.clear();
    downloadWaitingPhoto(connection);
}

void PhotoManager::handleDownloadError(const QString &url)
{
    Connection *connection = mDownlodingConnectionHash.take(url);
    if (connection) {
        const int code = connection->getErrorCode();
        // A too large answer marks its URL as refused before the callbacks run, so any renewed
        // request they make for it fails at once.
        if (connection->isTooLarge())
            mRefusedUrlSet.insert(url);
        Connection::releaseConnection(connection);
        notifyCallbacks(url, code);
    } else {
        qDebug() << "No cached Connection for URL : " << LogMask::query(url) << " in PageManager::handleDownloadError";
    }
    downloadWaitingPhoto(nullptr);
}

int PhotoManager::readDownload(Connection *connection, std::unique_ptr<char[]> *data, int *length)
{
    const int size = connection->getAvailableSize();
    if (size < 1) {
        qDebug() << "NO DATA to read PageManager::handleDownloadFinished";
        return NET_NO_DATA;
    }
    // One byte more than the reported size; the buffer is not zeroed, so only the first *length
    // bytes hold data.
    data->reset(new (std::nothrow) char[size_t(size) + 1]);
    if (!*data) {
        qDebug() << "Out Of Memory in PageManager::handleDownloadFinished";
        return OUT_OF_MEMORY;
    }
    *length = connection->readData(data->get(), size);
    if (*length <= 0 || *length > size) {
        qDebug() << "failed to read" << size << "bytes in PageManager::handleDownloadFinished, read" << *length;
        return NET_FAILED;
    }
    return SUCCESS;
}

// A decoded picture counts as delivered even when the cache refuses it: it is
// kept until the URL's callbacks have shown it.
int PhotoManager::storePhoto(const QString &url, QPixmap *photo)
{
    if (!photo)
        return ERR_FAILED;
    // When the cache takes the picture it owns it; otherwise it replaces any earlier uncached one.
    if (!cachePhoto(url, photo)) {
        mUncachedUrl = url;
        mUncachedPhoto.reset(photo);
    }
    return SUCCESS;
}

QPixmap *PhotoManager::createPhoto(const char *data, int length)
{
    if (!data || length <= 0) {
        qDebug() << "invalid parameter in createPhot";
        return nullptr;
    }
    // fromRawData copies nothing, so data must stay alive until the reader has finished, which
    // happens before this function returns.
    QByteArray bytes = QByteArray::fromRawData(data, length);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // The size comes from the header alone, before any pixel is decoded; an unreadable header
    // gives an invalid size and is refused too. A 2000 by 800 picture is refused on its width.
    const QSize size = reader.size();
    if (!size.isValid() || size.width() > MaxPhotoSize.width() || size.height() > MaxPhotoSize.height()) {
        qDebug() << "PhotoManager::createPhoto refused a picture of" << size << "; at most" << MaxPhotoSize;
        return nullptr;
    }
    const QImage image = reader.read();
    if (image.isNull()) {
        qDebug() << "Failed to decode photo data in createPhot";
        return nullptr;
    }
    return new QPixmap(QPixmap::fromImage(image));
}

// The cost is the size of the decoded pixel data in bytes. A refused picture
// stays the caller's.
bool PhotoManager::cachePhoto(const QString &url, QPixmap *photo)
{
    // Computed in 64 bits: a 1024 by 1024 picture at 32 bits per pixel costs 1024 * 1024 * 32 / 8
    // = 4194304, and larger products could overflow int.
    const qint64 cost = qint64(photo->width()) * photo->height() * photo->depth() / 8;
    // Checked before inserting because QCache deletes an object whose cost exceeds its maximum
    // instead of keeping it, which would leave the caller holding a freed picture.
    if (cost > mPhotoCache.maxCost()) {
        qDebug() << "failed to cache photo:" << LogMask::query(url) << "; result :" << "false" << "; size = " << cost;
        return false;
    }
    mPhotoCache.insert(url, photo, int(cost));
    return true;
}

// Callbacks may ask for the same URL again: the state is cleared before they run.
void PhotoManager::notifyCallbacks(const QString &url, int result)
{
    const QList<PhotoCallback> callbacks = mCallbackFunHash.take(url);
    const QString downloadedUrl = mDownlodingURLHash.take(url);
    for (PhotoCallback callback : callbacks)
        callback(downloadedUrl, static_cast<ErrorCode>(result));
}
