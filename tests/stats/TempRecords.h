#pragma once

#include "store/Records.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

// A database of the records' version in a fresh folder, as the game's own
// connection, while it lives.
class TempRecords {
public:
    explicit TempRecords(bool create = true)
    {
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"));
            db.setDatabaseName(dir.filePath(QStringLiteral("vennick.db")));
            if (!db.open())
                qFatal("cannot open a test database");
            if (create) {
                CreateRecordTables(db);
                QSqlQuery(db).exec(QStringLiteral("PRAGMA user_version = %1").arg(kRecordsSchemaVersion));
            }
        }
    }
    ~TempRecords()
    {
        QSqlDatabase::database().close();
        QSqlDatabase::removeDatabase(QLatin1String(QSqlDatabase::defaultConnection));
    }
    QSqlDatabase Db() const { return QSqlDatabase::database(); }
    QString Folder() const { return dir.path(); }
    // Runs a statement that must work.
    void Exec(const QString& sql) const
    {
        QSqlQuery query(Db());
        if (!query.exec(sql))
            qFatal("%s", qPrintable(sql));
    }

private:
    QTemporaryDir dir;
};
