#include "systemconfig.h"

#include <QSettings>

namespace {

const char DefaultConfigFile[] = "/usr/local/bin/sns/config.ini";
// Beyond this the photo cache would hold more than a TV has to spare; below
// 0 the size means nothing.
const qint64 MaxCacheSizeMiB = 1024;
const int DefaultFirstResponseMs = 40000;
const int DefaultNoticeMs = 2000;
// Profile pictures are a few kilobytes; the largest one shown (1024 px a
// side) fits well within a megabyte as PNG or JPEG.
const qint64 DefaultPhotoBytes = 1024 * 1024;
const qint64 MinPhotoBytes = 1024;
const qint64 MaxPhotoBytes = 64 * 1024 * 1024;
const int DefaultPhotoDownloadMs = 30000;

QString initialConfigFile()
{
    const QString fromEnvironment = qEnvironmentVariable("MURMELO_CONFIG");
    return fromEnvironment.isEmpty() ? QString::fromLatin1(DefaultConfigFile) : fromEnvironment;
}

} // namespace

QString SystemConfig::mConfigFile = initialConfigFile();
std::unique_ptr<QSettings> SystemConfig::mSettings;
int SystemConfig::mScreen_Width = 0;
int SystemConfig::mScreen_Height = 0;

void SystemConfig::setConfigFile(const QString &path)
{
    mConfigFile = path;
    mSettings.reset();
}

QString SystemConfig::configFile()
{
    return mConfigFile;
}

QSettings &SystemConfig::settings()
{
    if (!mSettings)
        mSettings = std::make_unique<QSettings>(mConfigFile, QSettings::IniFormat);
    return *mSettings;
}

QVariant SystemConfig::value(const QString &key, const QVariant &defaultValue)
{
    return settings().value(key, defaultValue);
}

int SystemConfig::intValue(const QString &key, const QVariant &defaultValue)
{
    return value(key, defaultValue).toInt();
}

QString SystemConfig::stringValue(const QString &key, const QString &defaultValue)
{
    return value(key, defaultValue).toString();
}

qint64 SystemConfig::getCacheSize()
{
    const qint64 megabytes = value(QStringLiteral("Max/CacheSize")).toLongLong();
    return qBound<qint64>(0, megabytes, MaxCacheSizeMiB) * 1024 * 1024;
}

int SystemConfig::getPhotoDownloaderNumber()
{
    return intValue(QStringLiteral("Max/PhotoDownloaderNumber"), 5);
}

qint64 SystemConfig::getPhotoMaxBytes()
{
    bool ok = false;
    const qint64 bytes = value(QStringLiteral("Max/PhotoBytes"), DefaultPhotoBytes).toLongLong(&ok);
    return ok ? qBound(MinPhotoBytes, bytes, MaxPhotoBytes) : DefaultPhotoBytes;
}

int SystemConfig::getPhotoDownloadTimeout()
{
    const int milliseconds = intValue(QStringLiteral("Max/PhotoDownloadMs"));
    return milliseconds > 0 ? milliseconds : DefaultPhotoDownloadMs;
}

int SystemConfig::getPageCacheNumber()
{
    return intValue(QStringLiteral("Max/PageCacheNumber"), 20);
}

int SystemConfig::getPageCacheSeconds()
{
    return intValue(QStringLiteral("Max/PageCacheSeconds"), 60);
}

int SystemConfig::getFriendsIdPages()
{
    return qBound(1, intValue(QStringLiteral("Max/FriendsIdPages"), 50), 1000);
}

int SystemConfig::getMessageFontSize()
{
    return intValue(QStringLiteral("Font/Message"), 22);
}

int SystemConfig::getMenuFontSize()
{
    return intValue(QStringLiteral("Font/Menu"), 25);
}

int SystemConfig::getButtonFontSize()
{
    return intValue(QStringLiteral("Font/Button"), 20);
}

int SystemConfig::getTitleFontSize()
{
    return intValue(QStringLiteral("Font/Title"), 30);
}

int SystemConfig::getAppNormalFontSize()
{
    return intValue(QStringLiteral("Font/AppNormal"), 20);
}

QString SystemConfig::getProxy()
{
    const QString ip = stringValue(QStringLiteral("Network/IP"));
    const QString port = stringValue(QStringLiteral("Network/Port"));
    if (ip.isEmpty() || port.isEmpty())
        return QString();
    return ip + QLatin1Char(':') + port;
}

int SystemConfig::getNetworkTimeout()
{
    return intValue(QStringLiteral("Network/Timeout"), 60) * 1000;
}

int SystemConfig::getFirstResponseTimeout()
{
    const int milliseconds = intValue(QStringLiteral("Network/FirstResponseMs"));
    return milliseconds > 0 ? milliseconds : DefaultFirstResponseMs;
}

int SystemConfig::getBorderLeft()
{
    return intValue(QStringLiteral("Layout/border_left"), 50);
}

int SystemConfig::getBorderTop()
{
    return intValue(QStringLiteral("Layout/border_top"), 30);
}

int SystemConfig::getBorderRight()
{
    return intValue(QStringLiteral("Layout/border_right"), 50);
}

int SystemConfig::getBorderBottom()
{
    return intValue(QStringLiteral("Layout/border_bottom"), 30);
}

int SystemConfig::getClientVersion()
{
    return intValue(QStringLiteral("Version/MurmeloCL"));
}

QSize SystemConfig::getHeadPortraitSize()
{
    return value(QStringLiteral("QSize/User_HeadPortrait"), QSize(50, 50)).toSize();
}

QSize SystemConfig::getLogoIconSize()
{
    return value(QStringLiteral("QSize/Logo_Icon"), QSize(60, 60)).toSize();
}

int SystemConfig::getTweetItemNumber()
{
    return intValue(QStringLiteral("Murmelo/Tweet_Item"), 5);
}

int SystemConfig::getTweetItemHeight()
{
    return intValue(QStringLiteral("Murmelo/Tweet_Height"), 120);
}

int SystemConfig::getFollowItemNumber()
{
    return intValue(QStringLiteral("Murmelo/Follow_Item"), 8);
}

QString SystemConfig::getDBPath()
{
    return stringValue(QStringLiteral("DBPath/DBPath"), QStringLiteral("/var/sns/socialAccountInfo.db"));
}

QString SystemConfig::getVersion()
{
    return stringValue(QStringLiteral("Version/murmelo"), QStringLiteral("2.week.number"));
}

int SystemConfig::getFriendsCacheSize()
{
    return 50;
}

int SystemConfig::getTimelineCacheSize()
{
    return 2097152;
}

int SystemConfig::getUserCacheSize()
{
    return 500;
}

int SystemConfig::getRequestCount(bool large)
{
    return large ? 100 : 20;
}

int SystemConfig::getMaxTweetsNumber()
{
    return 200;
}

int SystemConfig::getMergeTweetsNumber()
{
    return 100;
}

QString SystemConfig::getConsumerKey()
{
    return stringValue(QStringLiteral("OAuth/ConsumerKey"), QStringLiteral("Kq3vRt8LmPz2XwYb6Nd"));
}

QString SystemConfig::getConsumerSecret()
{
    return stringValue(QStringLiteral("OAuth/ConsumerSecret"),
                       QStringLiteral("h7TgPw2QzL9mKx4RbVn6JcYe8SdFu3AiWo5GlHq1Ut"));
}

QString SystemConfig::getProtectionCode()
{
    return stringValue(QStringLiteral("Account/ProtectionCode"), QStringLiteral("5073"));
}

QString SystemConfig::getApiHost()
{
    return stringValue(QStringLiteral("Service/ApiHost"), QStringLiteral("api.murmelo.com"));
}

QString SystemConfig::getWebHost()
{
    return stringValue(QStringLiteral("Service/WebHost"), QStringLiteral("murmelo.com"));
}

QString SystemConfig::getSearchHostPrefix()
{
    return stringValue(QStringLiteral("Service/SearchHostPrefix"), QStringLiteral("https://search.murmelo.com"));
}

QString SystemConfig::getTimeServer()
{
    return stringValue(QStringLiteral("Time/Server"), QStringLiteral("pool.ntp.org"));
}

int SystemConfig::getTimeServerPort()
{
    return intValue(QStringLiteral("Time/Port"), 123);
}

int SystemConfig::getNoticeTime()
{
    const int milliseconds = intValue(QStringLiteral("Time/NoticeMs"));
    return milliseconds > 0 ? milliseconds : DefaultNoticeMs;
}

QString SystemConfig::getCaCertificates()
{
    return stringValue(QStringLiteral("Network/CaCertificates"));
}

QVariant SystemConfig::getPlatformTimeZoneIndex()
{
    return value(QStringLiteral("Platform/TimeZoneIndex"));
}

QVariant SystemConfig::getPlatformSummerTime()
{
    return value(QStringLiteral("Platform/SummerTime"));
}

bool SystemConfig::getSetSystemClock()
{
    return value(QStringLiteral("Platform/SetSystemClock"), false).toBool();
}

bool SystemConfig::getDesktopKeys()
{
    return value(QStringLiteral("Platform/DesktopKeys"), false).toBool();
}

int SystemConfig::getCablePollInterval()
{
    return intValue(QStringLiteral("Platform/CablePollMs"), 1000);
}

void SystemConfig::setScreenWidth(int width)
{
    mScreen_Width = width;
}

void SystemConfig::setScreenHeight(int height)
{
    mScreen_Height = height;
}

int SystemConfig::getScreenWidth()
{
    return mScreen_Width;
}

int SystemConfig::getScreenHeight()
{
    return mScreen_Height;
}
