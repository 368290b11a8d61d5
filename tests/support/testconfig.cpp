/*
 * Gives the client a configuration file in a temporary folder. Each set writes one key and points
 * SystemConfig at the file again. The constructor writes the defaults before the test's values, so
 * a test can override them, and the destructor restores the previous file.
 */
#include "testconfig.h"

#include "core/systemconfig.h"

#include <QSettings>

TestConfig::TestConfig(const QVariantMap &values)
    : mPreviousFile(SystemConfig::configFile())
{
    // No time request and no account store outside the temporary folder,
    // unless a test says otherwise.
    set(QStringLiteral("Time/Server"), QString());
    set(QStringLiteral("DBPath/DBPath"), mDir.filePath(QStringLiteral("socialAccountInfo.db")));
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        set(it.key(), it.value());
}

TestConfig::~TestConfig()
{
    SystemConfig::setConfigFile(mPreviousFile);
}

QString TestConfig::path() const
{
    return mDir.filePath(QStringLiteral("murmelo.ini"));
}

QString TestConfig::dir() const
{
    return mDir.path();
}

void TestConfig::set(const QString &key, const QVariant &value)
{
    {
        QSettings file(path(), QSettings::IniFormat);
        file.setValue(key, value);
    }
    // The QSettings above is already destroyed here, so the value is on disk before the client
    // reads the file.
    SystemConfig::setConfigFile(path());
}
