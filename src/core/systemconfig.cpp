/*
 * Serves every setting from one INI file through a QSettings object that is opened lazily and
 * checked once when it opens. Each getter reads one key with its own default. Numeric keys go
 * through boundedInt, which replaces a value that is out of range or not a number with the default
 * and warns once per key for each file. setConfigFile points later reads at another file, drops
 * the open settings and forgets the warnings already given. Some getters return fixed numbers
 * without reading the file, and the screen size is held only in memory.
 */
#include "systemconfig.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QSettings>

#include <algorithm>
#include <climits>

namespace {

// Used when neither setConfigFile nor MURMELO_CONFIG names a file.
const char DefaultConfigFile[] = "/usr/local/bin/sns/config.ini";
// Beyond this the photo cache would hold more than a TV has to spare; below
// 0 the size means nothing.
const qint64 MaxCacheSizeMiB = 1024;
// Default for Network/FirstResponseMs, which is accepted from 100 to 600000 ms.
const int DefaultFirstResponseMs = 40000;
const int DefaultNoticeMs = 2000;
// Profile pictures are a few kilobytes; the largest one shown (1024 px a
// side) fits well within a megabyte as PNG or JPEG.
const qint64 DefaultPhotoBytes = 1024 * 1024;
// getPhotoMaxBytes clamps the configured size into 1 KiB to 64 MiB without warning. For example,
// 100 becomes 1024.
const qint64 MinPhotoBytes = 1024;
const qint64 MaxPhotoBytes = 64 * 1024 * 1024;

// The highest port number, used as the upper bound for the proxy and time-server ports.
const int MaxPort = 65535;

// Keys already reported as out of range: each is logged once per file.
QSet<QString> &reportedKeys()
{
    // A function-local static, built on first use. setConfigFile clears it, so each new file
    // reports its own problems once.
    static QSet<QString> keys;
    return keys;
}

void reportOnce(const QString &key, const QString &line)
{
    // A repeat for the same key is silent, even when the message would differ.
    if (reportedKeys().contains(key))
        return;
    reportedKeys().insert(key);
    qWarning().noquote() << line;
}

// The first line that is neither blank, a comment, a section nor a
// key=value, or holds a control byte; 0 when there is none. The settings
// reader drops what follows such a line without saying so.
int firstDamagedLine(const QString &path)
{
    // A file that cannot be opened gives 0 here. reportFileProblem reports such a file through its
    // readability checks instead.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    // A CRLF file is not flagged, because trimmed() removes the trailing carriage return before
    // the control-byte check. Tabs are allowed anywhere.
    const QList<QByteArray> lines = file.readAll().split('\n');
    for (int i = 0; i < lines.size(); ++i) {
        const QByteArray line = lines.at(i).trimmed();
        const bool control = std::any_of(line.cbegin(), line.cend(), [](char c) { return uchar(c) < 0x20 && c != '\t'; });
        // A line counts as known by its shape alone. For example, "foo" with no '=' is returned as
        // damaged, with the line numbered from 1. A line holding any '=' passes, even an unclosed
        // "[x=".
        const bool known = line.isEmpty() || line.startsWith(';') || line.startsWith('#')
            || (line.startsWith('[') && line.endsWith(']')) || line.contains('=');
        if (control || !known)
            return i + 1;
    }
    return 0;
}

// A host setting is a host name or address with an optional port: user-info
// ("x@host") or blanks would send requests somewhere the setting does not say.
QString checkedHost(const QString &key, const QString &stored, const QString &defaultValue)
{
    // For example, "x@host" or "host name" falls back to the default with a warning, while
    // "host:8080" is kept as it stands.
    const bool hasBlank = std::any_of(stored.cbegin(), stored.cend(), [](QChar c) { return c.isSpace(); });
    if (!stored.contains(QLatin1Char('@')) && !hasBlank)
        return stored;
    reportOnce(key, QStringLiteral("SystemConfig: %1 holds user-info or blanks, the default %2 is used")
                        .arg(key, defaultValue));
    return defaultValue;
}

QString initialConfigFile()
{
    // Unset and set-but-empty are treated alike, and both give the fixed path.
    const QString fromEnvironment = qEnvironmentVariable("MURMELO_CONFIG");
    return fromEnvironment.isEmpty() ? QString::fromLatin1(DefaultConfigFile) : fromEnvironment;
}

} // namespace

// Initialised during static initialisation, so the environment is read before main() runs.
// StartOptions' --config is applied later through setConfigFile.
QString SystemConfig::mConfigFile = initialConfigFile();
std::unique_ptr<QSettings> SystemConfig::mSettings;
int SystemConfig::mScreen_Width = 0;
int SystemConfig::mScreen_Height = 0;

void SystemConfig::setConfigFile(const QString &path)
{
    mConfigFile = path;
    // Resetting the settings makes the next settings() call open and check the new path. Clearing
    // the reported keys lets the same bad key be reported again for the new file.
    mSettings.reset();
    reportedKeys().clear();
}

QString SystemConfig::configFile()
{
    return mConfigFile;
}

QSettings &SystemConfig::settings()
{
    if (!mSettings) {
        // The only place the file is opened, so reportFileProblem runs once per open and not on
        // every read.
        mSettings = std::make_unique<QSettings>(mConfigFile, QSettings::IniFormat);
        reportFileProblem();
    }
    return *mSettings;
}

void SystemConfig::reportFileProblem()
{
    const QFileInfo file(mConfigFile);
    QString problem;
    // The damaged-line scan reads the whole file, so it runs only for a regular file.
    const int damagedLine = file.isFile() ? firstDamagedLine(mConfigFile) : 0;
    // The first matching problem is the one reported. A missing file is never also reported as
    // unreadable or empty, and a file that is unreadable or empty is not scanned for damage.
    if (!file.exists())
        problem = QStringLiteral("is missing: every setting takes");
    else if (!file.isFile() || !file.isReadable() || mSettings->status() == QSettings::AccessError)
        problem = QStringLiteral("cannot be read: every setting takes");
    else if (file.size() == 0)
        problem = QStringLiteral("is empty: every setting takes");
    else if (damagedLine > 0 || mSettings->status() == QSettings::FormatError)
        problem = QStringLiteral("is damaged at line %1: settings after it may take").arg(damagedLine);
    if (!problem.isEmpty())
        qWarning().noquote() << "SystemConfig: the configuration file" << mConfigFile << problem << "their defaults";
}

int SystemConfig::boundedInt(const QString &key, int defaultValue, int minimum, int maximum)
{
    // An absent key gives an invalid QVariant and the default, with no warning.
    const QVariant stored = value(key);
    if (!stored.isValid())
        return defaultValue;
    bool isNumber = false;
    // Reading as 64-bit rejects values beyond int range instead of truncating them. For example,
    // Max/PhotoDownloaderNumber=50 against 1..20 warns once and returns 5, and "abc" fails
    // isNumber and does the same.
    const qlonglong number = stored.toLongLong(&isNumber);
    if (isNumber && number >= minimum && number <= maximum)
        return int(number);
    reportOnce(key, QStringLiteral("SystemConfig: %1=%2 is not within %3 to %4, the default %5 is used")
                        .arg(key, stored.toString())
                        .arg(minimum)
                        .arg(maximum)
                        .arg(defaultValue));
    return defaultValue;
}

QVariant SystemConfig::value(const QString &key, const QVariant &defaultValue)
{
    return settings().value(key, defaultValue);
}

QString SystemConfig::stringValue(const QString &key, const QString &defaultValue)
{
    return value(key, defaultValue).toString();
}

qint64 SystemConfig::getCacheSize()
{
    const QString key = QStringLiteral("Max/CacheSize");
    const QVariant stored = value(key);
    // An absent key reads as 0, so caching is off without a warning. "2048" is held to 1024 and
    // reported, giving 1073741824 bytes. "0512" is used as 512 but reported, because its text
    // differs from the number. Text that is not a number becomes 0 and is reported.
    const qint64 megabytes = stored.toLongLong();
    const qint64 held = qBound<qint64>(0, megabytes, MaxCacheSizeMiB);
    if (held != megabytes || (stored.isValid() && stored.toString() != QString::number(megabytes)))
        reportOnce(key, QStringLiteral("SystemConfig: %1=%2 is not within 0 to %3, %4 is used")
                            .arg(key, stored.toString())
                            .arg(MaxCacheSizeMiB)
                            .arg(held));
    // The multiplication is done in qint64: at most 1024 MiB, that is 1073741824 bytes.
    return held * 1024 * 1024;
}

int SystemConfig::getPhotoDownloaderNumber()
{
    return boundedInt(QStringLiteral("Max/PhotoDownloaderNumber"), 5, 1, 20);
}

qint64 SystemConfig::getPhotoMaxBytes()
{
    bool ok = false;
    // Unlike boundedInt, this clamps an out-of-range number silently and uses the default only for
    // text that is not a number.
    const qint64 bytes = value(QStringLiteral("Max/PhotoBytes"), DefaultPhotoBytes).toLongLong(&ok);
    return ok ? qBound(MinPhotoBytes, bytes, MaxPhotoBytes) : DefaultPhotoBytes;
}

int SystemConfig::getPhotoDownloadTimeout()
{
    return boundedInt(QStringLiteral("Max/PhotoDownloadMs"), 30000, 100, 600000);
}

int SystemConfig::getPageCacheNumber()
{
    return boundedInt(QStringLiteral("Max/PageCacheNumber"), 20, 0, 1000);
}

int SystemConfig::getPageCacheSeconds()
{
    return boundedInt(QStringLiteral("Max/PageCacheSeconds"), 60, 0, 86400);
}

int SystemConfig::getFriendsIdPages()
{
    return boundedInt(QStringLiteral("Max/FriendsIdPages"), 50, 1, 1000);
}

int SystemConfig::getMessageFontSize()
{
    return fontSize(QStringLiteral("Font/Message"), 22);
}

int SystemConfig::getMenuFontSize()
{
    return fontSize(QStringLiteral("Font/Menu"), 25);
}

int SystemConfig::getButtonFontSize()
{
    return fontSize(QStringLiteral("Font/Button"), 20);
}

int SystemConfig::getTitleFontSize()
{
    return fontSize(QStringLiteral("Font/Title"), 30);
}

int SystemConfig::getAppNormalFontSize()
{
    return fontSize(QStringLiteral("Font/AppNormal"), 20);
}

QString SystemConfig::getProxy()
{
    const QString ip = stringValue(QStringLiteral("Network/IP"));
    const QString port = stringValue(QStringLiteral("Network/Port"));
    // Both keys must be present. An empty IP or port means no proxy.
    if (ip.isEmpty() || port.isEmpty())
        return QString();
    // A port out of range means no proxy: a wrapped port would be another one.
    const int checkedPort = boundedInt(QStringLiteral("Network/Port"), 0, 1, MaxPort);
    return checkedPort == 0 ? QString() : ip + QLatin1Char(':') + QString::number(checkedPort);
}

int SystemConfig::fontSize(const QString &key, int defaultValue)
{
    return boundedInt(key, defaultValue, 6, 96);
}

int SystemConfig::border(const QString &key, int defaultValue)
{
    return boundedInt(key, defaultValue, 0, 1000);
}

int SystemConfig::getNetworkTimeout()
{
    // The setting is in seconds and the result in milliseconds: the default 60 gives 60000.
    return boundedInt(QStringLiteral("Network/Timeout"), 60, 1, 3600) * 1000;
}

int SystemConfig::getFirstResponseTimeout()
{
    return boundedInt(QStringLiteral("Network/FirstResponseMs"), DefaultFirstResponseMs, 100, 600000);
}

int SystemConfig::getBorderLeft()
{
    return border(QStringLiteral("Layout/border_left"), 50);
}

int SystemConfig::getBorderTop()
{
    return border(QStringLiteral("Layout/border_top"), 30);
}

int SystemConfig::getBorderRight()
{
    return border(QStringLiteral("Layout/border_right"), 50);
}

int SystemConfig::getBorderBottom()
{
    return border(QStringLiteral("Layout/border_bottom"), 30);
}

int SystemConfig::getClientVersion()
{
    return boundedInt(QStringLiteral("Version/MurmeloCL"), 0, 0, INT_MAX);
}

QSize SystemConfig::getHeadPortraitSize()
{
    // No range check is applied. The value is whatever QVariant's conversion to QSize yields.
    return value(QStringLiteral("QSize/User_HeadPortrait"), QSize(50, 50)).toSize();
}

QSize SystemConfig::getLogoIconSize()
{
    return value(QStringLiteral("QSize/Logo_Icon"), QSize(60, 60)).toSize();
}

int SystemConfig::getTweetItemNumber()
{
    return boundedInt(QStringLiteral("Murmelo/Tweet_Item"), 5, 1, 20);
}

int SystemConfig::getTweetItemHeight()
{
    return boundedInt(QStringLiteral("Murmelo/Tweet_Height"), 120, 20, 1000);
}

int SystemConfig::getFollowItemNumber()
{
    return boundedInt(QStringLiteral("Murmelo/Follow_Item"), 8, 1, 50);
}

QString SystemConfig::getDBPath()
{
    return stringValue(QStringLiteral("DBPath/DBPath"), QStringLiteral("/var/sns/socialAccountInfo.db"));
}

QString SystemConfig::getTimelinePath()
{
    // The timeline database defaults to the directory of the account database. For example, a
    // DBPath of /a/b.db gives /a/murmeloTimeline.db.
    const QString beside = QFileInfo(getDBPath()).dir().filePath(QStringLiteral("murmeloTimeline.db"));
    return stringValue(QStringLiteral("DBPath/TimelinePath"), beside);
}

QString SystemConfig::getVersion()
{
    return stringValue(QStringLiteral("Version/murmelo"), QStringLiteral("2.week.number"));
}

int SystemConfig::getFriendsCacheSize()
{
    // This and the next several getters return fixed numbers and never read the file.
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
    // Both consumer credentials fall back to built-in values when the file has none.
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
    const QString key = QStringLiteral("Service/ApiHost");
    const QString fallback = QStringLiteral("api.murmelo.com");
    // An API host that holds "@" or blanks is replaced by the default, with a warning once.
    return checkedHost(key, stringValue(key, fallback), fallback);
}

QString SystemConfig::getWebHost()
{
    const QString key = QStringLiteral("Service/WebHost");
    const QString fallback = QStringLiteral("murmelo.com");
    return checkedHost(key, stringValue(key, fallback), fallback);
}

QString SystemConfig::getSearchHostPrefix()
{
    // Read as given, with no host check.
    return stringValue(QStringLiteral("Service/SearchHostPrefix"), QStringLiteral("https://search.murmelo.com"));
}

QString SystemConfig::getTimeServer()
{
    return stringValue(QStringLiteral("Time/Server"), QStringLiteral("pool.ntp.org"));
}

int SystemConfig::getTimeServerPort()
{
    return boundedInt(QStringLiteral("Time/Port"), 123, 1, MaxPort);
}

int SystemConfig::getNoticeTime()
{
    return boundedInt(QStringLiteral("Time/NoticeMs"), DefaultNoticeMs, 100, 60000);
}

QString SystemConfig::getCaCertificates()
{
    return stringValue(QStringLiteral("Network/CaCertificates"));
}

QVariant SystemConfig::getPlatformTimeZoneIndex()
{
    // Returns the raw value, or an invalid QVariant when the key is absent, and leaves its reading
    // to the caller.
    return value(QStringLiteral("Platform/TimeZoneIndex"));
}

QVariant SystemConfig::getPlatformSummerTime()
{
    return value(QStringLiteral("Platform/SummerTime"));
}

bool SystemConfig::getSetSystemClock()
{
    // Absent means false. A text value reads as true unless it is empty, "0" or "false".
    return value(QStringLiteral("Platform/SetSystemClock"), false).toBool();
}

bool SystemConfig::getDesktopKeys()
{
    return value(QStringLiteral("Platform/DesktopKeys"), false).toBool();
}

int SystemConfig::getCablePollInterval()
{
    return boundedInt(QStringLiteral("Platform/CablePollMs"), 1000, 100, 60000);
}

bool SystemConfig::getLogDetails()
{
    return value(QStringLiteral("Log/Details"), false).toBool();
}

double SystemConfig::getTextScale()
{
    const QString key = QStringLiteral("Display/TextScale");
    const QVariant raw = value(key);
    // An absent key gives 1.0 silently.
    if (!raw.isValid())
        return 1.0;
    bool ok = false;
    const double scale = raw.toDouble(&ok);
    // Returns the listed value rather than the text as read. For example, "1.250" gives 1.25,
    // while "1.3" or "big" is reported once and gives 1.0.
    for (double allowed : {1.0, 1.25, 1.5}) {
        if (ok && qFuzzyCompare(scale, allowed))
            return allowed;
    }
    reportOnce(key, QStringLiteral("SystemConfig: %1 is not 1.0, 1.25 or 1.5; 1.0 is used").arg(key));
    return 1.0;
}

void SystemConfig::setScreenWidth(int width)
{
    // Held only in memory, never written to the file. The width and height both read 0 until their
    // setters run.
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
