#pragma once

#include <QSize>
#include <QString>
#include <QVariant>

#include <memory>

class QSettings;

// Every tunable value of the client. File-backed values are looked up on each
// call (QSettings keeps its own cache), so nothing copies them at start-up.
class SystemConfig
{
public:
    static void setConfigFile(const QString &path);
    static QString configFile();

    // Bytes of the photo cache: "Max/CacheSize" in MiB, held to 0 to 1024.
    static qint64 getCacheSize();
    static int getPhotoDownloaderNumber();
    // Bytes one profile picture may take ("Max/PhotoBytes", 1 MiB when unset,
    // held to 1 KiB to 64 MiB).
    static qint64 getPhotoMaxBytes();
    // Milliseconds one picture download may take from request to its last
    // byte ("Max/PhotoDownloadMs", 100 to 600000, 30 s when unset).
    static int getPhotoDownloadTimeout();
    static int getPageCacheNumber();
    static int getPageCacheSeconds();
    // Pages of one follower or following id list read at most, whatever
    // its owner's count ("Max/FriendsIdPages", 1 to 1000, 50 when unset).
    static int getFriendsIdPages();
    static int getMessageFontSize();
    static int getMenuFontSize();
    static int getButtonFontSize();
    static int getTitleFontSize();
    static int getAppNormalFontSize();
    static QString getProxy();
    static int getNetworkTimeout();
    // Milliseconds a request waits for its first answer
    // ("Network/FirstResponseMs", 40 s when unset; "Network/Timeout" stays
    // unread, as installed files expect).
    static int getFirstResponseTimeout();
    static int getBorderLeft();
    static int getBorderTop();
    static int getBorderRight();
    static int getBorderBottom();
    static int getClientVersion();
    static QSize getHeadPortraitSize();
    static QSize getLogoIconSize();
    static int getTweetItemNumber();
    static int getTweetItemHeight();
    static int getFollowItemNumber();
    static QString getDBPath();
    // The file that keeps remembered accounts' home timelines; by default
    // beside the account file.
    static QString getTimelinePath();
    static QString getVersion();

    static int getFriendsCacheSize();
    static int getTimelineCacheSize();
    static int getUserCacheSize();
    static int getRequestCount(bool large);
    static int getMaxTweetsNumber();
    static int getMergeTweetsNumber();

    // Credentials and hosts: settings whose defaults are the product's values.
    static QString getConsumerKey();
    static QString getConsumerSecret();
    static QString getProtectionCode();
    static QString getApiHost();
    static QString getWebHost();
    static QString getSearchHostPrefix();
    static QString getTimeServer();
    static int getTimeServerPort();
    // Milliseconds a failure notice stays up ("Time/NoticeMs", 2000 when unset).
    static int getNoticeTime();
    static QString getCaCertificates();

    // Settings of the platform stand-in.
    static QVariant getPlatformTimeZoneIndex();
    static QVariant getPlatformSummerTime();
    static bool getSetSystemClock();
    static bool getDesktopKeys();
    static int getCablePollInterval();
    // The per-record dumps and the JSON walk's remarks are written
    // ("Log/Details", false when unset).
    static bool getLogDetails();
    // The viewer's text size: 1.0, 1.25 or 1.5 times the normal size.
    static double getTextScale();

    static void setScreenWidth(int width);
    static void setScreenHeight(int height);
    static int getScreenWidth();
    static int getScreenHeight();

private:
    static QSettings &settings();
    static QVariant value(const QString &key, const QVariant &defaultValue = QVariant());
    // The integer of key when it lies within minimum to maximum; otherwise
    // the default, and the key is logged once.
    static int boundedInt(const QString &key, int defaultValue, int minimum, int maximum);
    static int fontSize(const QString &key, int defaultValue);
    static int border(const QString &key, int defaultValue);
    // Names a missing, unreadable, empty or damaged file in the log.
    static void reportFileProblem();
    static QString stringValue(const QString &key, const QString &defaultValue = QString());

    static QString mConfigFile;
    static std::unique_ptr<QSettings> mSettings;
    static int mScreen_Width;
    static int mScreen_Height;
};
