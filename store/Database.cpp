#include "store/Database.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QThread>
#include <QVariant>

#include <atomic>
#include <mutex>

namespace {

// How long a write waits for another copy's transaction before it gives up (ms).
constexpr int kBusyTimeout = 2000;
// SQLite's own result codes for a file held by someone else.
const QString kBusy = QStringLiteral("5");
const QString kLocked = QStringLiteral("6");
// And for a file that is damaged or no database at all.
const QString kCorrupt = QStringLiteral("11");
const QString kNotADatabase = QStringLiteral("26");

// Every file of SQLite begins with this header.
const QByteArray kHeader("SQLite format 3\0", 16);

bool LooksLikeSQLite(const QString& path)
{
    QFile file(path);
    if (!file.exists() || file.size() == 0)
        return true;  // SQLite makes an empty file a database
    if (!file.open(QIODevice::ReadOnly))
        return true;  // opening decides: locked or unwritable
    return file.read(16) == kHeader && file.size() >= 512;
}

// The files a check of the whole file found damaged since the start.
std::mutex damagedMutex;
QStringList damagedFiles;

void MarkDamaged(const QString& file)
{
    const std::scoped_lock lock(damagedMutex);
    damagedFiles.append(QFileInfo(file).absoluteFilePath());
}

bool IsBusy(const QSqlError& error)
{
    return error.nativeErrorCode() == kBusy || error.nativeErrorCode() == kLocked;
}

bool IsCorrupt(const QSqlError& error)
{
    return error.nativeErrorCode() == kCorrupt || error.nativeErrorCode() == kNotADatabase;
}

} // namespace

GameDatabase::GameDatabase()
{
    static std::atomic<int> next{0};
    connectionName = QStringLiteral("vennick-%1").arg(next++);
}

GameDatabase::~GameDatabase()
{
    Close();
}

QString GameDatabase::DefaultPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/vennick.sqlite");
}

QSqlDatabase GameDatabase::Connection() const
{
    return status == Status::Ready ? QSqlDatabase::database(connectionName, false) : QSqlDatabase();
}

void GameDatabase::MoveToThread(QThread* thread)
{
    if (QSqlDriver* driver = QSqlDatabase::contains(connectionName) ? QSqlDatabase::database(connectionName, false).driver() : nullptr)
        driver->moveToThread(thread);
}

bool GameDatabase::Exec(const QString& statement)
{
    QSqlQuery query(QSqlDatabase::database(connectionName, false));
    if (query.exec(statement))
        return true;
    lastError = query.lastError().text();
    if (IsBusy(query.lastError()))
        status = Status::Locked;
    NoteError(query.lastError());
    return false;
}

GameDatabase::Status GameDatabase::Open(const QString& file)
{
    Close();
    path = file;
    lastError.clear();
    const QFileInfo info(path);
    if (!QDir().mkpath(info.absolutePath())) {
        lastError = QStringLiteral("the folder cannot be made");
        return status = Status::Unwritable;
    }
    if (info.exists() && !info.isFile()) {
        lastError = QStringLiteral("not a file");
        return status = Status::Unusable;
    }
    if (!LooksLikeSQLite(path)) {
        lastError = QStringLiteral("not an SQLite database");
        return status = Status::Unusable;
    }
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
        db.setDatabaseName(path);
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(kBusyTimeout));
        if (!db.open()) {
            lastError = db.lastError().text();
            status = info.exists() ? Status::Unusable : Status::Unwritable;
            Close();
            return status;
        }
    }
    status = Checked();
    if (status != Status::Ready)
        Close();
    return status;
}

GameDatabase::Status GameDatabase::Checked()
{
    QSqlQuery query(QSqlDatabase::database(connectionName, false));
    const auto failed = [this, &query](Status otherwise) {
        if (query.lastError().isValid())
            lastError = query.lastError().text();
        return IsBusy(query.lastError()) ? Status::Locked : otherwise;
    };
    // A newer program's file is read, never written, not even by the switch to WAL.
    if (!query.exec(QStringLiteral("PRAGMA user_version")) || !query.next())
        return failed(Status::Unusable);
    const int version = query.value(0).toInt();
    query.finish();
    if (version > SchemaVersion()) {
        lastError = QStringLiteral("schema version %1 is newer than %2").arg(version).arg(SchemaVersion());
        return Status::Newer;
    }
    // WAL: readers never block the writer; FULL: a committed action is on the
    // disk (the WAL is synced at every commit), so it survives a power cut.
    if (!query.exec(QStringLiteral("PRAGMA journal_mode=WAL")) || !query.next()
        || query.value(0).toString().compare(QStringLiteral("wal"), Qt::CaseInsensitive) != 0)
        return failed(QFileInfo(path).isWritable() ? Status::Unusable : Status::Unwritable);
    if (!query.exec(QStringLiteral("PRAGMA synchronous=FULL")))
        return failed(Status::Unusable);
    // A damaged or truncated file shows here rather than halfway through a
    // read. Only the kept game's tables are checked before the first paint:
    // the records grow with every game (a check of 10,000 games takes tens of
    // milliseconds), so the whole file is checked after the start (CheckIntact).
    QStringList kept;
    if (!query.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"
                                   " AND name IN ('kept_game', 'kept_log')")))
        return failed(Status::Unusable);
    while (query.next())
        kept.append(query.value(0).toString());
    for (const QString& table : kept) {
        if (!query.exec(QStringLiteral("PRAGMA quick_check(%1)").arg(table)) || !query.next()
            || query.value(0).toString() != QStringLiteral("ok")) {
            lastError = QStringLiteral("damaged");
            return failed(Status::Unusable);
        }
    }
    query.finish();
    status = Status::Closed;
    // A file of this version needs no step; another copy cannot take it back.
    if (version < SchemaVersion() && !Migrate())
        return status == Status::Locked ? Status::Locked
               : QFileInfo(path).isWritable() ? Status::Unusable
                                              : Status::Unwritable;
    return Status::Ready;
}

bool GameDatabase::CheckIntact(const QSqlDatabase& db)
{
    QSqlQuery query(db);
    const bool read = query.exec(QStringLiteral("PRAGMA quick_check")) && query.next();
    // A check that could not run (busy, a failed read) judges nothing; one
    // that SQLite stopped as corrupt judges the file.
    if (!read && !IsCorrupt(query.lastError()))
        return true;
    if (read && query.value(0).toString() == QStringLiteral("ok"))
        return true;
    MarkDamaged(db.databaseName());
    return false;
}

bool GameDatabase::FoundDamaged() const
{
    const std::scoped_lock lock(damagedMutex);
    return !damagedFiles.isEmpty() && damagedFiles.contains(QFileInfo(path).absoluteFilePath());
}

void GameDatabase::NoteError(const QSqlError& error)
{
    if (IsCorrupt(error))
        MarkDamaged(path);
}

QString GameDatabase::SetAside()
{
    Close();
    {
        const std::scoped_lock lock(damagedMutex);
        damagedFiles.removeAll(QFileInfo(path).absoluteFilePath());
    }
    // The journal files go with it: left behind, they would be read into a new file.
    const QString aside = path + QStringLiteral(".bad-") + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss"));
    QString target = aside;
    for (int n = 2; QFileInfo::exists(target) || QFileInfo::exists(target + QStringLiteral("-wal")); ++n)
        target = aside + QStringLiteral("-%1").arg(n);
    if (!QFile::rename(path, target))
        return QString();
    for (const QString& suffix : {QStringLiteral("-wal"), QStringLiteral("-shm")}) {
        if (QFileInfo::exists(path + suffix) && !QFile::rename(path + suffix, target + suffix))
            QFile::remove(path + suffix);
    }
    status = Status::Closed;
    return target;
}

int GameDatabase::FileVersion() const
{
    QSqlQuery query(QSqlDatabase::database(connectionName, false));
    if (!query.exec(QStringLiteral("PRAGMA user_version")) || !query.next())
        return -1;
    return query.value(0).toInt();
}

bool GameDatabase::Migrate()
{
    for (const Migration& step : Migrations()) {
        // Each step in its own transaction, read again inside it: another copy
        // may have taken the file to this version meanwhile.
        if (!Exec(QStringLiteral("BEGIN IMMEDIATE")))
            return false;
        const int version = FileVersion();
        bool ok = version >= 0;
        if (ok && version == step.version - 1) {
            for (const QString& statement : step.statements)
                ok = ok && Exec(statement);
            if (ok && step.mend != nullptr && !step.mend(QSqlDatabase::database(connectionName, false))) {
                lastError = QStringLiteral("schema step %1 could not mend the rows").arg(step.version);
                ok = false;
            }
            ok = ok && Exec(QStringLiteral("PRAGMA user_version=%1").arg(step.version));
        } else if (ok && version < step.version - 1) {
            lastError = QStringLiteral("schema version %1 has no step to %2").arg(version).arg(step.version);
            ok = false;
        }
        if (!ok || !Exec(QStringLiteral("COMMIT"))) {
            const QString why = lastError;
            Exec(QStringLiteral("ROLLBACK"));
            lastError = why;
            return false;
        }
    }
    return true;
}

void GameDatabase::Close()
{
    if (inTransaction)
        Rollback();
    if (QSqlDatabase::contains(connectionName)) {
        QSqlDatabase::database(connectionName, false).close();
        QSqlDatabase::removeDatabase(connectionName);
    }
    if (status == Status::Ready)
        status = Status::Closed;
}

bool GameDatabase::Join()
{
    if (status != Status::Ready)
        return false;
    if (inTransaction)
        return true;
    // IMMEDIATE: the write lock is taken now, so a busy file fails here rather
    // than at the commit, with the action's writes already made.
    inTransaction = Exec(QStringLiteral("BEGIN IMMEDIATE"));
    if (status == Status::Locked)
        status = Status::Ready;  // busy for now; the next action tries again
    return inTransaction;
}

bool GameDatabase::Commit()
{
    if (!inTransaction)
        return true;
    inTransaction = false;
    if (Exec(QStringLiteral("COMMIT")))
        return true;
    const QString why = lastError;
    if (status == Status::Locked)
        status = Status::Ready;
    Exec(QStringLiteral("ROLLBACK"));
    lastError = why;
    return false;
}

void GameDatabase::Rollback()
{
    if (!inTransaction)
        return;
    inTransaction = false;
    Exec(QStringLiteral("ROLLBACK"));
}
