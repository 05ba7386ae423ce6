#pragma once

#include <QtSql>

#include <algorithm>

// A file's bytes; empty when it cannot be read.
inline QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Writes bytes over a file from offset at, or (at -1) makes the file of them
// alone; false when it cannot.
inline bool WriteFile(const QString& path, const QByteArray& bytes, qint64 at = -1)
{
    QFile file(path);
    return file.open(at < 0 ? QIODevice::WriteOnly : QIODevice::ReadWrite) && (at < 0 || file.seek(at)) && file.write(bytes) == bytes.size();
}

// A second connection to a database file, as another program would hold it,
// or another version of this one leave it.
struct OtherConnection {
    explicit OtherConnection(const QString& path)
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other"));
        db.setDatabaseName(path);
        db.open();
    }
    ~OtherConnection()
    {
        Db().close();
        QSqlDatabase::removeDatabase(QStringLiteral("other"));
    }
    QSqlDatabase Db() const { return QSqlDatabase::database(QStringLiteral("other"), false); }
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
};

// Damages a database page (counted from 1): its first bytes, or all of it,
// overwritten with 0xff.
inline bool DamagePage(const QString& path, int page, int bytes = 0)
{
    const int size = OtherConnection(path).Value(QStringLiteral("PRAGMA page_size")).toInt();
    return page > 1 && size > 0 && WriteFile(path, QByteArray(bytes > 0 ? bytes : size, '\xff'), qint64(page - 1) * size);
}
