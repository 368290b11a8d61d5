#pragma once

#include "account/accountrecord.h"

#include <QMap>
#include <QObject>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringList>
#include <QVariantMap>

// The only code that talks SQL. The account file is shared with the TV's
// sibling social-service applications: all of their tables are created so the
// file always carries the full schema, but only murmelo1 is read or written.
// The file is opened by the first statement, not by the constructor.
class DataBase : public QObject
{
    Q_OBJECT
public:
    DataBase();
    ~DataBase() override;

    QString getPwdByUser(const QString &name);
    QString getPwdByUserId(const QString &userId);
    QString getLoginUser();
    QStringList getAccounts(bool oauth);
    QStringList getUserIds();
    // The user ids stored under one login ID.
    QStringList getUserIdsOf(const QString &name);
    // Keys "name", "nsid", "token", "secret"; empty when no row matches.
    QMap<QString, QString> getUserInfo(const QString &user, bool byUserId, const QString &userId = QString());
    bool insertAccount(AccountRecord record);
    bool removeAccount(const QString &name);
    bool updateToken(const QString &name, const QString &accessToken, const QString &secret, const QString &userId);
    bool updateLatestUser(const QString &name, const QString &userId);
    // Whether the file opens with the full schema (created where missing).
    bool isAvailable();

private:
    // Opens the file and completes its schema; a failure is logged and
    // leaves the connection closed.
    bool openDataBase();
    bool hasFullSchema();
    bool createTables();

    // Each statement goes through mQuery: open lazily, clear, prepare, bind, exec.
    bool prepareQuery(const char *method, const QString &statement);
    bool execQuery(const char *method, const QString &statement, const QVariantMap &bindings = QVariantMap());
    bool checked(const char *method, bool succeeded) const;
    QString firstValue(const char *method, const QString &statement, const QVariantMap &bindings = QVariantMap());
    QStringList columnValues(const char *method, const QString &statement,
                             const QVariantMap &bindings = QVariantMap());

    QString mDriverName;
    QSqlDatabase mSqlDatabase;
    QSqlQuery mQuery;
};
