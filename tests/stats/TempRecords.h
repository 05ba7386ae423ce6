#pragma once

#include "store/Database.h"
#include "store/Records.h"

#include <QtSql>

// A database of the current schema in a fresh folder, while it lives.
class TempRecords {
public:
    TempRecords()
    {
        if (database.Open(Path()) != GameDatabase::Status::Ready)
            qFatal("cannot open a test database");
    }
    QString Path() const { return dir.filePath(QStringLiteral("vennick.sqlite")); }
    QSqlDatabase Db() const { return database.Connection(); }
    // Runs a statement that must work.
    void Exec(const QString& sql) const
    {
        QSqlQuery query(Db());
        if (!query.exec(sql))
            qFatal("%s", qPrintable(sql));
    }

    QTemporaryDir dir;
    GameDatabase database;
};
