#pragma once

#include <QtSql>

#include <algorithm>

// A file's bytes; empty when it cannot be read.
inline QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A second connection to a database file, as another program would hold it,
// or another version of this one leave it.
class OtherConnection {
public:
    explicit OtherConnection(const QString& path)
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        db.open();
    }
    ~OtherConnection()
    {
        QSqlDatabase::database(name, false).close();
        QSqlDatabase::removeDatabase(name);
    }
    QSqlDatabase Db() const { return QSqlDatabase::database(name, false); }
    QVariant Value(const QString& statement) const
    {
        QSqlQuery query(Db());
        return query.exec(statement) && query.next() ? query.value(0) : QVariant();
    }
    bool Exec(const QString& statement) const { return QSqlQuery(Db()).exec(statement); }
    // Each in turn; false at the first that fails.
    bool Exec(const QStringList& statements) const
    {
        return std::all_of(statements.begin(), statements.end(), [this](const QString& s) { return Exec(s); });
    }

private:
    QString name = QStringLiteral("other");
};
