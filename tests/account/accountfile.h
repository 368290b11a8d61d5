#pragma once

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QtTest>

// Runs statements on an account file through a short-lived connection of the
// test's own and returns the rows of the last one, each column as text.
inline QList<QStringList> accountFileRows(const QString &path, const QStringList &statements)
{
    const QString connection = QStringLiteral("accountfile");
    QList<QStringList> rows;
    {
        QSqlDatabase file = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        file.setDatabaseName(path);
        if (!file.open())
            qWarning() << "accountFileRows: cannot open" << path << file.lastError().text();
        QSqlQuery query(file);
        for (const QString &statement : statements) {
            if (!query.exec(statement))
                qWarning() << "accountFileRows:" << statement << query.lastError().text();
        }
        while (query.next()) {
            QStringList row;
            for (int column = 0; column < query.record().count(); ++column)
                row.append(query.value(column).toString());
            rows.append(row);
        }
    }
    QSqlDatabase::removeDatabase(connection);
    return rows;
}
