/*
 * Tests how SystemConfig's static getters turn an INI file into values: defaults for absent or
 * unreadable keys, unit conversion, range clamping, and a log line naming the key of each problem.
 * Each test writes INI text into a temporary directory and points SystemConfig at it with
 * setConfigFile before reading. A table maps short key names to getter lambdas, so data rows can
 * name a getter as a string and one test function covers many keys. init() aims every test at a
 * file that is never created, so rows with no content see only defaults. A second part checks that
 * the startup path comes from an environment variable, re-running itself in a child process
 * without the variable.
 */
#include "core/systemconfig.h"
#include "support/emulation.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

namespace {

using Accessor = std::function<QVariant()>;

// Builds a function-local static table once, on the first call. Each entry wraps a SystemConfig
// getter so that its result comes back as a QVariant. That lets ints, qint64, QSize, strings,
// bools and doubles share the single expected column in valueOrDefault. The keys are the strings
// the data rows use.
const QMap<QString, Accessor> &accessors()
{
    static const QMap<QString, Accessor> table = {
        {"CacheSize", [] { return SystemConfig::getCacheSize(); }},
        {"PhotoDownloaderNumber", [] { return SystemConfig::getPhotoDownloaderNumber(); }},
        {"PhotoBytes", [] { return SystemConfig::getPhotoMaxBytes(); }},
        {"PhotoDownloadMs", [] { return SystemConfig::getPhotoDownloadTimeout(); }},
        {"PageCacheNumber", [] { return SystemConfig::getPageCacheNumber(); }},
        {"PageCacheSeconds", [] { return SystemConfig::getPageCacheSeconds(); }},
        {"MessageFont", [] { return SystemConfig::getMessageFontSize(); }},
        {"MenuFont", [] { return SystemConfig::getMenuFontSize(); }},
        {"ButtonFont", [] { return SystemConfig::getButtonFontSize(); }},
        {"TitleFont", [] { return SystemConfig::getTitleFontSize(); }},
        {"AppNormalFont", [] { return SystemConfig::getAppNormalFontSize(); }},
        {"Proxy", [] { return SystemConfig::getProxy(); }},
        {"NetworkTimeout", [] { return SystemConfig::getNetworkTimeout(); }},
        {"FirstResponse", [] { return SystemConfig::getFirstResponseTimeout(); }},
        {"Notice", [] { return SystemConfig::getNoticeTime(); }},
        {"BorderLeft", [] { return SystemConfig::getBorderLeft(); }},
        {"BorderTop", [] { return SystemConfig::getBorderTop(); }},
        {"BorderRight", [] { return SystemConfig::getBorderRight(); }},
        {"BorderBottom", [] { return SystemConfig::getBorderBottom(); }},
        {"ClientVersion", [] { return SystemConfig::getClientVersion(); }},
        {"HeadPortrait", [] { return SystemConfig::getHeadPortraitSize(); }},
        {"LogoIcon", [] { return SystemConfig::getLogoIconSize(); }},
        {"TweetItem", [] { return SystemConfig::getTweetItemNumber(); }},
        {"TweetHeight", [] { return SystemConfig::getTweetItemHeight(); }},
        {"FollowItem", [] { return SystemConfig::getFollowItemNumber(); }},
        {"DBPath", [] { return SystemConfig::getDBPath(); }},
        {"Version", [] { return SystemConfig::getVersion(); }},
        {"ConsumerKey", [] { return SystemConfig::getConsumerKey(); }},
        {"ConsumerSecret", [] { return SystemConfig::getConsumerSecret(); }},
        {"ProtectionCode", [] { return SystemConfig::getProtectionCode(); }},
        {"ApiHost", [] { return SystemConfig::getApiHost(); }},
        {"WebHost", [] { return SystemConfig::getWebHost(); }},
        {"SearchHostPrefix", [] { return SystemConfig::getSearchHostPrefix(); }},
        {"TimeServer", [] { return SystemConfig::getTimeServer(); }},
        {"TimeServerPort", [] { return SystemConfig::getTimeServerPort(); }},
        {"CaCertificates", [] { return SystemConfig::getCaCertificates(); }},
        {"TimeZoneIndex", [] { return SystemConfig::getPlatformTimeZoneIndex(); }},
        {"SummerTime", [] { return SystemConfig::getPlatformSummerTime(); }},
        {"SetSystemClock", [] { return SystemConfig::getSetSystemClock(); }},
        {"DesktopKeys", [] { return SystemConfig::getDesktopKeys(); }},
        {"CablePoll", [] { return SystemConfig::getCablePollInterval(); }},
        {"TextScale", [] { return SystemConfig::getTextScale(); }},
    };
    return table;
}

} // namespace

// QtTest runs each private slot as a test. initTestCase runs once before all of them and init runs
// before each one. Each _data slot supplies the rows that QFETCH reads in the test of the same
// name without the suffix.
class tst_SystemConfig : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void valueOrDefault_data();
    void valueOrDefault();
    void cacheSizeIsClampedAndCountedIn64Bits_data();
    void cacheSizeIsClampedAndCountedIn64Bits();
    void problemsAreLoggedWithTheirKey_data();
    void problemsAreLoggedWithTheirKey();
    void fixedValues();
    void screenSizeIsZeroUntilStored();
    void initialFileComesFromEnvironment();

private:
    void useFile(const QByteArray &content);

    // Every file written or named by these tests lives under this directory, which QTemporaryDir
    // removes when the test object is destroyed.
    QTemporaryDir mDir;
    // Config path as SystemConfig had it at startup, before any test called setConfigFile.
    QString mInitialFile;
};

void tst_SystemConfig::initTestCase()
{
    // Captured here because init() replaces the path before every test, including
    // initialFileComesFromEnvironment.
    mInitialFile = SystemConfig::configFile();
}

void tst_SystemConfig::init()
{
    // The file is never written, so a row with no content reads pure defaults. It also means
    // nothing left behind by an earlier test can leak into the next read.
    SystemConfig::setConfigFile(mDir.filePath("absent.ini"));
}

void tst_SystemConfig::useFile(const QByteArray &content)
{
    // The file is named after the data tag, with blanks turned to underscores. For example "cache
    // size 3 MiB in bytes" becomes cache_size_3_MiB_in_bytes.ini, so each row reads its own file.
    const QString path = mDir.filePath(QString::fromLatin1(QTest::currentDataTag()).replace(' ', '_') + ".ini");
    QFile file(path);
    // On failure QVERIFY returns from useFile only. The test is already marked failed, but its
    // caller keeps running.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    // Closing flushes the bytes to disk before SystemConfig is pointed at the file and reads it.
    file.close();
    SystemConfig::setConfigFile(path);
}

// Columns are the raw file content (empty means no file is written), the accessor key into the
// table, and the expected value with its type.
void tst_SystemConfig::valueOrDefault_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("accessor");
    QTest::addColumn<QVariant>("expected");

    // An empty array makes valueOrDefault skip useFile, so init's absent path is what gets read.
    const QByteArray none;
    QTest::addRow("cache size absent reads 0") << none << "CacheSize" << QVariant(0);
    // The file holds mebibytes and the getter returns bytes: 3 * 1024 * 1024 = 3145728.
    QTest::addRow("cache size 3 MiB in bytes") << QByteArray("[Max]\nCacheSize=3\n") << "CacheSize" << QVariant(3145728);
    QTest::addRow("photo downloaders default") << none << "PhotoDownloaderNumber" << QVariant(5);
    QTest::addRow("photo downloaders set") << QByteArray("[Max]\nPhotoDownloaderNumber=2\n") << "PhotoDownloaderNumber" << QVariant(2);
    QTest::addRow("photo bytes 1 MiB unset") << none << "PhotoBytes" << QVariant(qint64(1048576));
    QTest::addRow("photo bytes set") << QByteArray("[Max]\nPhotoBytes=65536\n") << "PhotoBytes" << QVariant(qint64(65536));
    // Out-of-range values are clamped rather than replaced. -5 rises to 1024 bytes and
    // 999999999999 falls to 64 * 1048576 = 67108864.
    QTest::addRow("photo bytes held to 1 KiB") << QByteArray("[Max]\nPhotoBytes=-5\n") << "PhotoBytes" << QVariant(qint64(1024));
    QTest::addRow("photo bytes held to 64 MiB") << QByteArray("[Max]\nPhotoBytes=999999999999\n") << "PhotoBytes" << QVariant(qint64(67108864));
    // Text that is not a number falls back to the 1 MiB default, not to either clamp bound.
    QTest::addRow("photo bytes unreadable") << QByteArray("[Max]\nPhotoBytes=lots\n") << "PhotoBytes" << QVariant(qint64(1048576));
    QTest::addRow("photo download 30 s unset") << none << "PhotoDownloadMs" << QVariant(30000);
    QTest::addRow("photo download set") << QByteArray("[Max]\nPhotoDownloadMs=900\n") << "PhotoDownloadMs" << QVariant(900);
    // A non-positive timeout gives the default 30000, unlike PhotoBytes, which clamps.
    QTest::addRow("photo download not positive") << QByteArray("[Max]\nPhotoDownloadMs=0\n") << "PhotoDownloadMs" << QVariant(30000);
    QTest::addRow("page cache number default") << none << "PageCacheNumber" << QVariant(20);
    QTest::addRow("page cache seconds default") << none << "PageCacheSeconds" << QVariant(60);
    QTest::addRow("page cache seconds negative gives default") << QByteArray("[Max]\nPageCacheSeconds=-4\n") << "PageCacheSeconds" << QVariant(60);
    QTest::addRow("not a number gives default") << QByteArray("[Max]\nPageCacheSeconds=soon\n") << "PageCacheSeconds" << QVariant(60);
    QTest::addRow("message font default") << none << "MessageFont" << QVariant(22);
    QTest::addRow("menu font default") << none << "MenuFont" << QVariant(25);
    QTest::addRow("button font default") << none << "ButtonFont" << QVariant(20);
    QTest::addRow("title font default") << none << "TitleFont" << QVariant(30);
    QTest::addRow("app font default") << none << "AppNormalFont" << QVariant(20);
    QTest::addRow("app font set") << QByteArray("[Font]\nAppNormal=28\n") << "AppNormalFont" << QVariant(28);
    QTest::addRow("no proxy by default") << none << "Proxy" << QVariant(QString());
    // The proxy is "ip:port" only when both parts are present. Either part missing or empty yields
    // an empty string, as the next two rows show.
    QTest::addRow("proxy ip and port") << QByteArray("[Network]\nIP=127.0.0.1\nPort=3128\n") << "Proxy" << QVariant("127.0.0.1:3128");
    QTest::addRow("proxy ip without port") << QByteArray("[Network]\nIP=127.0.0.1\nPort=\n") << "Proxy" << QVariant(QString());
    QTest::addRow("proxy port without ip") << QByteArray("[Network]\nPort=3128\n") << "Proxy" << QVariant(QString());
    QTest::addRow("timeout default in ms") << none << "NetworkTimeout" << QVariant(60000);
    // Timeout is read in seconds and returned in milliseconds: 5 * 1000 = 5000.
    QTest::addRow("timeout 5 s in ms") << QByteArray("[Network]\nTimeout=5\n") << "NetworkTimeout" << QVariant(5000);
    QTest::addRow("first response 40 s unset") << none << "FirstResponse" << QVariant(40000);
    // FirstResponseMs is already in milliseconds and is independent of Timeout, so Timeout=1
    // changes nothing here.
    QTest::addRow("first response set in ms, Timeout unread") << QByteArray("[Network]\nFirstResponseMs=700\nTimeout=1\n") << "FirstResponse" << QVariant(700);
    QTest::addRow("notice 2 s unset") << none << "Notice" << QVariant(2000);
    QTest::addRow("notice set in ms") << QByteArray("[Time]\nNoticeMs=300\n") << "Notice" << QVariant(300);
    QTest::addRow("first response ignores Timeout") << QByteArray("[Network]\nTimeout=5\n") << "FirstResponse" << QVariant(40000);
    QTest::addRow("border left default") << none << "BorderLeft" << QVariant(50);
    QTest::addRow("border top default") << none << "BorderTop" << QVariant(30);
    QTest::addRow("border right default") << none << "BorderRight" << QVariant(50);
    QTest::addRow("border bottom default") << none << "BorderBottom" << QVariant(30);
    QTest::addRow("border left set") << QByteArray("[Layout]\nborder_left=80\n") << "BorderLeft" << QVariant(80);
    QTest::addRow("client version absent reads 0") << none << "ClientVersion" << QVariant(0);
    QTest::addRow("head portrait default") << none << "HeadPortrait" << QVariant(QSize(50, 50));
    // "@Size(64 64)" is the QSettings text form of a QSize.
    QTest::addRow("head portrait set") << QByteArray("[QSize]\nUser_HeadPortrait=@Size(64 64)\n") << "HeadPortrait" << QVariant(QSize(64, 64));
    // A malformed size gives an invalid QSize rather than the 50x50 default.
    QTest::addRow("head portrait malformed is invalid") << QByteArray("[QSize]\nUser_HeadPortrait=big\n") << "HeadPortrait" << QVariant(QSize());
    QTest::addRow("logo icon default") << none << "LogoIcon" << QVariant(QSize(60, 60));
    QTest::addRow("tweet items default") << none << "TweetItem" << QVariant(5);
    QTest::addRow("tweet height default") << none << "TweetHeight" << QVariant(120);
    QTest::addRow("follow items default") << none << "FollowItem" << QVariant(8);
    QTest::addRow("database default") << none << "DBPath" << QVariant("/var/sns/socialAccountInfo.db");
    QTest::addRow("database set") << QByteArray("[DBPath]\nDBPath=/tmp/a.db\n") << "DBPath" << QVariant("/tmp/a.db");
    QTest::addRow("version default") << none << "Version" << QVariant("2.week.number");
    QTest::addRow("consumer key default") << none << "ConsumerKey" << QVariant("Kq3vRt8LmPz2XwYb6Nd");
    QTest::addRow("consumer secret default") << none << "ConsumerSecret" << QVariant("h7TgPw2QzL9mKx4RbVn6JcYe8SdFu3AiWo5GlHq1Ut");
    QTest::addRow("consumer key set") << QByteArray("[OAuth]\nConsumerKey=abc\n") << "ConsumerKey" << QVariant("abc");
    QTest::addRow("protection code default") << none << "ProtectionCode" << QVariant("5073");
    QTest::addRow("api host with port") << QByteArray("[Service]\nApiHost=127.0.0.1:8443\n") << "ApiHost" << QVariant("127.0.0.1:8443");
    QTest::addRow("web host default") << none << "WebHost" << QVariant("murmelo.com");
    QTest::addRow("search prefix default") << none << "SearchHostPrefix" << QVariant("https://search.murmelo.com");
    // An explicitly empty server stays empty; it is not replaced by a default.
    QTest::addRow("time server empty means none") << QByteArray("[Time]\nServer=\n") << "TimeServer" << QVariant(QString());
    QTest::addRow("time port default") << none << "TimeServerPort" << QVariant(123);
    QTest::addRow("no extra CA by default") << none << "CaCertificates" << QVariant(QString());
    // With no key the getter returns an invalid QVariant. When the key is present, the next row
    // shows the raw string "23", not an int.
    QTest::addRow("time zone absent is invalid") << none << "TimeZoneIndex" << QVariant();
    QTest::addRow("time zone present") << QByteArray("[Platform]\nTimeZoneIndex=23\n") << "TimeZoneIndex" << QVariant("23");
    QTest::addRow("summer time present") << QByteArray("[Platform]\nSummerTime=0\n") << "SummerTime" << QVariant("0");
    QTest::addRow("clock is left alone by default") << none << "SetSystemClock" << QVariant(false);
    QTest::addRow("clock set when asked") << QByteArray("[Platform]\nSetSystemClock=true\n") << "SetSystemClock" << QVariant(true);
    QTest::addRow("desktop keys off by default") << none << "DesktopKeys" << QVariant(false);
    QTest::addRow("cable poll default") << none << "CablePoll" << QVariant(1000);
    QTest::addRow("text scale default") << none << "TextScale" << QVariant(1.0);
    QTest::addRow("text scale larger") << QByteArray("[Display]\nTextScale=1.25\n") << "TextScale" << QVariant(1.25);
    // A file that is not INI at all still yields the default for any key read from it.
    QTest::addRow("malformed file gives defaults") << QByteArray("\x01\x02[[[=\n=\nnot ini at all") << "PageCacheSeconds" << QVariant(60);
}

void tst_SystemConfig::valueOrDefault()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, accessor);
    QFETCH(QVariant, expected);
    // Rows with empty content rely on init's absent file.
    if (!file.isEmpty())
        useFile(file);
    // Fails with the key as the message before calling, so a mistyped key in a row does not call
    // an empty function.
    QVERIFY2(accessors().contains(accessor), qPrintable(accessor));
    QCOMPARE(accessors().value(accessor)(), expected);
}

void tst_SystemConfig::problemsAreLoggedWithTheirKey_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("accessor");
    QTest::addColumn<QVariant>("expected");
    QTest::addColumn<QString>("logged");
    // "<missing>" and "<folder>" stand for no file and a folder in its place.
    QTest::addRow("missing file") << QByteArray("<missing>") << "TweetItem" << QVariant(5) << "<file> is missing";
    QTest::addRow("folder in the file's place")
        << QByteArray("<folder>") << "TweetItem" << QVariant(5) << "<file> cannot be read";
    // QByteArray("") is empty but is not a marker, so useFile writes a zero-byte file.
    QTest::addRow("empty file") << QByteArray("") << "TweetItem" << QVariant(5) << "<file> is empty";
    QTest::addRow("random bytes before the keys")
        << QByteArray("[Murmelo]\n\x93\xff\x01[\x07=\n\\\x00[x\nTweet_Item=7\n") << "TweetItem" << QVariant(5)
        << "<file> is damaged";
    // 2147483647 is the largest 32-bit int. It lies outside 100..600000, so the default 40000 is
    // used and the key and range are logged.
    QTest::addRow("first response beyond ten minutes")
        << QByteArray("[Network]\nFirstResponseMs=2147483647\n") << "FirstResponse" << QVariant(40000)
        << "Network/FirstResponseMs=2147483647 is not within 100 to 600000, the default 40000 is used";
    QTest::addRow("no tweet on a page")
        << QByteArray("[Murmelo]\nTweet_Item=0\n") << "TweetItem" << QVariant(5)
        << "Murmelo/Tweet_Item=0 is not within 1 to 20, the default 5 is used";
    QTest::addRow("time port beyond 65535")
        << QByteArray("[Time]\nPort=70000\n") << "TimeServerPort" << QVariant(123)
        << "Time/Port=70000 is not within 1 to 65535, the default 123 is used";
    // This message ends at the range, without naming a default, and the proxy reads as empty.
    QTest::addRow("proxy port beyond 65535")
        << QByteArray("[Network]\nIP=127.0.0.1\nPort=70000\n") << "Proxy" << QVariant(QString())
        << "Network/Port=70000 is not within 1 to 65535";
    QTest::addRow("text scale not offered")
        << QByteArray("[Display]\nTextScale=3\n") << "TextScale" << QVariant(1.0)
        << "Display/TextScale is not 1.0, 1.25 or 1.5; 1.0 is used";
    QTest::addRow("font size not a number")
        << QByteArray("[Font]\nTitle=big\n") << "TitleFont" << QVariant(30)
        << "Font/Title=big is not within 6 to 96, the default 30 is used";
    // A user-info part such as "x@" makes the whole value rejected, and the default host is
    // returned instead.
    QTest::addRow("api host with user-info")
        << QByteArray("[Service]\nApiHost=x@127.0.0.1:8443\n") << "ApiHost" << QVariant("api.murmelo.com")
        << "Service/ApiHost holds user-info or blanks, the default api.murmelo.com is used";
    QTest::addRow("web host with a blank")
        << QByteArray("[Service]\nWebHost=murmelo.com evil.example\n") << "WebHost" << QVariant("murmelo.com")
        << "Service/WebHost holds user-info or blanks, the default murmelo.com is used";
    // The range in the message is in MiB while the result is in bytes: 1024 MiB = 1073741824.
    QTest::addRow("cache size beyond the most")
        << QByteArray("[Max]\nCacheSize=2048\n") << "CacheSize" << QVariant(qint64(1024) * 1024 * 1024)
        << "Max/CacheSize=2048 is not within 0 to 1024, 1024 is used";
}

namespace {
// The handler is a plain function pointer with no context argument, so captured lines go to this
// namespace-level list.
QStringList loggedLines;
// Ignores the message type and context and keeps only the formatted text. While installed it
// replaces the default output.
void captureLine(QtMsgType, const QMessageLogContext &, const QString &line)
{
    loggedLines.append(line);
}
} // namespace

void tst_SystemConfig::problemsAreLoggedWithTheirKey()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, accessor);
    QFETCH(QVariant, expected);
    QFETCH(QString, logged);
    // Path for the marker rows, taken from the data tag without the .ini suffix.
    const QString special = mDir.filePath(QString::fromLatin1(QTest::currentDataTag()).replace(' ', '_'));
    if (file == "<missing>") {
        SystemConfig::setConfigFile(special);
    } else if (file == "<folder>") {
        // A directory at the config path makes the read fail for a reason other than absence.
        QVERIFY(QDir().mkpath(special));
        SystemConfig::setConfigFile(special);
    } else {
        useFile(file);
    }
    // Must run after setConfigFile so that the placeholder becomes the same path SystemConfig
    // reports.
    logged.replace("<file>", SystemConfig::configFile());
    // The capture starts only now, so lines logged while the file is set up are not counted.
    loggedLines.clear();
    qInstallMessageHandler(captureLine);
    const QVariant first = accessors().value(accessor)();
    // A second read checks that the result stays the same. With the filter below, it also shows
    // the problem is logged once rather than on each read.
    const QVariant second = accessors().value(accessor)();
    // Restores the default handler before any QCOMPARE, so failure output is printed normally.
    qInstallMessageHandler(nullptr);
    QCOMPARE(first, expected);
    QCOMPARE(second, expected);
    // Named once, however often the value is read.
    const QStringList matching = loggedLines.filter(logged);
    // On failure, all captured lines are printed to show what was logged instead.
    QVERIFY2(matching.size() == 1, qPrintable(loggedLines.join('\n')));
}

// The file values are mebibytes and the expected column is bytes as qint64, so values past 32 bits
// compare exactly.
void tst_SystemConfig::cacheSizeIsClampedAndCountedIn64Bits_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<qint64>("bytes");

    // 1024 * 1024 is computed in int. 1048576 fits, and later products are taken in qint64.
    const qint64 mebibyte = 1024 * 1024;
    QTest::addRow("absent reads 0") << QByteArray() << qint64(0);
    QTest::addRow("not a number reads 0") << QByteArray("[Max]\nCacheSize=lots\n") << qint64(0);
    QTest::addRow("minus one reads 0") << QByteArray("[Max]\nCacheSize=-1\n") << qint64(0);
    // -5000000000 lies below the int range and still reads as 0.
    QTest::addRow("far below zero reads 0") << QByteArray("[Max]\nCacheSize=-5000000000\n") << qint64(0);
    QTest::addRow("3 MiB") << QByteArray("[Max]\nCacheSize=3\n") << 3 * mebibyte;
    QTest::addRow("1024 MiB is the most") << QByteArray("[Max]\nCacheSize=1024\n") << 1024 * mebibyte;
    QTest::addRow("2048 MiB is cut to the most") << QByteArray("[Max]\nCacheSize=2048\n") << 1024 * mebibyte;
    // 5000000000 does not fit in 32 bits. It is still clamped to 1024 MiB = 1073741824 bytes.
    QTest::addRow("beyond 32 bits is cut to the most")
        << QByteArray("[Max]\nCacheSize=5000000000\n") << 1024 * mebibyte;
}

void tst_SystemConfig::cacheSizeIsClampedAndCountedIn64Bits()
{
    QFETCH(QByteArray, file);
    QFETCH(qint64, bytes);
    if (!file.isEmpty())
        useFile(file);
    // The result is widened to qint64 to match the type of the bytes column.
    QCOMPARE(qint64(SystemConfig::getCacheSize()), bytes);
}

// A config file is present but changes only an unrelated key. These getters must return the same
// constants regardless. getRequestCount gives 100 with true and 20 with false.
void tst_SystemConfig::fixedValues()
{
    useFile("[Max]\nPageCacheNumber=1\n");
    QCOMPARE(SystemConfig::getFriendsCacheSize(), 50);
    QCOMPARE(SystemConfig::getTimelineCacheSize(), 2097152);
    QCOMPARE(SystemConfig::getUserCacheSize(), 500);
    QCOMPARE(SystemConfig::getRequestCount(true), 100);
    QCOMPARE(SystemConfig::getRequestCount(false), 20);
    QCOMPARE(SystemConfig::getMaxTweetsNumber(), 200);
    QCOMPARE(SystemConfig::getMergeTweetsNumber(), 100);
}

void tst_SystemConfig::screenSizeIsZeroUntilStored()
{
    // The screen size is not read from the file. These first checks assume no earlier test in the
    // process has stored a size.
    QCOMPARE(SystemConfig::getScreenWidth(), 0);
    QCOMPARE(SystemConfig::getScreenHeight(), 0);
    SystemConfig::setScreenWidth(1280);
    SystemConfig::setScreenHeight(720);
    QCOMPARE(SystemConfig::getScreenWidth(), 1280);
    QCOMPARE(SystemConfig::getScreenHeight(), 720);
}

void tst_SystemConfig::initialFileComesFromEnvironment()
{
    // With the variable unset, the startup path must be the fixed path.
    const QString fromEnvironment = qEnvironmentVariable("MURMELO_CONFIG");
    QCOMPARE(mInitialFile, fromEnvironment.isEmpty() ? QStringLiteral("/usr/local/bin/sns/config.ini")
                                                     : fromEnvironment);
    // A child process run without the variable takes this branch and returns, so the re-run below
    // cannot recurse.
    if (fromEnvironment.isEmpty())
        return;
    // The skip message states that CTest runs this case without the variable as a separate entry.
    if (UnderEmulation)
        QSKIP("under user-mode emulation CTest runs this case without the variable (tst_systemconfig_fixedpath)");
    // Once more without the variable: the fixed path.
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove("MURMELO_CONFIG");
    child.setProcessEnvironment(environment);
    // Naming a test function as the argument makes QtTest run only that slot in the child.
    child.start(QCoreApplication::applicationFilePath(), {"initialFileComesFromEnvironment"});
    // waitForFinished waits 30 seconds by default. A child still running after that fails the
    // check.
    QVERIFY(child.waitForFinished());
    // An exit code of 0 means the child's comparison against the fixed path passed.
    QCOMPARE(child.exitCode(), 0);
}

// QTEST_GUILESS_MAIN creates a QCoreApplication, which is enough for QSettings and QProcess.
QTEST_GUILESS_MAIN(tst_SystemConfig)
#include "tst_systemconfig.moc"
