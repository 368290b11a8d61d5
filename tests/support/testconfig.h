#pragma once

#include <QString>
#include <QTemporaryDir>
#include <QVariantMap>

// A configuration file of the test's own in a temporary folder, made the
// client's configuration for as long as the object lives.
class TestConfig
{
public:
    // Keys are "Group/Name"; the time server is off and the account store
    // lives in the temporary folder unless a test names others.
    explicit TestConfig(const QVariantMap &values = QVariantMap());
    ~TestConfig();

    QString path() const;
    QString dir() const;
    void set(const QString &key, const QVariant &value);

private:
    QTemporaryDir mDir;
    QString mPreviousFile;
};
