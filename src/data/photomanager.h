#pragma once

#include "core/errorcode.h"
#include "net/connection.h"

#include <QCache>
#include <QHash>
#include <QList>
#include <QPixmap>
#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>

// Told once when the picture of a URL is in the cache (SUCCESS) or could not
// be had (the failure's code).
using PhotoCallback = void (*)(const QString &url, ErrorCode result);

// Profile pictures by URL: downloaded with at most "Max/PhotoDownloaderNumber"
// connections at once (the rest wait, oldest first), decoded, and kept in a
// cache bounded by the bytes of decoded pixel data. GUI thread only.
class PhotoManager
{
public:
    // True when the request runs, waits or joined one that does; false when
    // no download could be started or the URL was refused before, leaving
    // nothing behind.
    static bool downloadPhoto(const QString &url, PhotoCallback callback);
    // The cached picture, or null; a hit counts as a use for eviction. While
    // the callbacks of a URL run, a picture too big for the cache is returned
    // as well, so that they can show it once; it is freed right after.
    static QPixmap *getPhoto(const QString &url);
    // Bounds the cache by SystemConfig::getCacheSize() bytes, evicting the
    // least recently used pictures beyond it.
    static void setCacheSize();
    // Bytes of decoded pixel data held by the cache.
    static int cacheCost();
    // Drops every waiting URL and its callbacks without calling them.
    static void cancelDownloadWaitingPhoto();

    static void networkCallback(QString url, CallbackType type, int value);

private:
    static bool startDownload(const QString &url, PhotoCallback callback);
    static void addCallback(const QString &url, PhotoCallback callback);
    static Connection *createPhotoConnection();
    static Connection *createWaitingConnection();
    static void downloadWaitingPhoto(Connection *connection);
    static void handleDownloadFinished(const QString &url);
    static void handleDownloadError(const QString &url);
    static int readDownload(Connection *connection, std::unique_ptr<char[]> *data, int *length);
    static int storePhoto(const QString &url, QPixmap *photo);
    // The decoded picture, or null when it cannot be decoded or its header
    // declares a size beyond that of a profile picture.
    static QPixmap *createPhoto(const char *data, int length);
    static bool cachePhoto(const QString &url, QPixmap *photo);
    static void notifyCallbacks(const QString &url, int result);

    static QCache<QString, QPixmap> mPhotoCache;
    static QHash<QString, QList<PhotoCallback>> mCallbackFunHash;
    static QHash<QString, QString> mDownlodingURLHash;
    static QHash<QString, Connection *> mDownlodingConnectionHash;
    static QStringList mNeedDownloadPhotoUrlList;
    // URLs whose answer was too long: not asked for again this session.
    static QSet<QString> mRefusedUrlSet;
    // A decoded picture the cache refused, kept while its callbacks run.
    static QString mUncachedUrl;
    static std::unique_ptr<QPixmap> mUncachedPhoto;

    friend class tst_PhotoManager;
};
