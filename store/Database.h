#pragma once

#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
#include <QStringList>

#include <vector>

class QThread;

// One step of the schema: its statements take the database from version - 1
// to version, run in one transaction together with the new user_version;
// mend, where given, then mends rows in the same transaction (false: the step fails).
struct Migration {
    int version;
    QStringList statements;
    bool (*mend)(const QSqlDatabase& db) = nullptr;
};

// The schema's steps in order, each taking the version before it to its own;
// the last one's version is the current schema (store/Migrations.cpp).
const std::vector<Migration>& Migrations();
int SchemaVersion();

// The database file: the game in progress and the records of games, one
// SQLite file (WAL, synchronous FULL) under the application's data folder.
// Writers share one transaction per action: the first writer of an action
// opens it with Join(), and the end of the action commits it.
class GameDatabase {
public:
    enum class Status {
        Closed,     // not opened yet, or closed
        Ready,      // open at the current schema version
        Unusable,   // not a database of ours: damaged, truncated, or not SQLite
        Newer,      // written by a newer version of the program
        Locked,     // another program holds it
        Unwritable, // the folder or the file cannot be written
    };

    GameDatabase();
    ~GameDatabase();
    GameDatabase(const GameDatabase&) = delete;
    GameDatabase& operator=(const GameDatabase&) = delete;

    // The file in the data folder: ~/.local/share/Quorvan/Vennick/vennick.sqlite.
    static QString DefaultPath();

    // Opens (or creates) the file and brings its schema up to date.
    Status Open(const QString& path);
    void Close();
    Status State() const { return status; }
    bool IsOpen() const { return status == Status::Ready; }
    QString Path() const { return path; }
    // Why the last open or write failed, in the driver's words.
    QString LastError() const { return lastError; }

    // The connection, for queries; invalid while the database is not open.
    QSqlDatabase Connection() const;
    // Hands the connection to another thread, from the thread that opened it
    // (which uses it no more): Qt lets a connection be used by its driver's thread.
    void MoveToThread(QThread* thread);

    // The action's transaction: begun by the first writer of the action;
    // false when the database is not open or cannot begin one.
    bool Join();
    bool InTransaction() const { return inTransaction; }
    // Ends the action's transaction: true when it was committed (or there
    // was none); a failed commit is rolled back.
    bool Commit();
    void Rollback();

    // Closes the file and renames it (with its journal) beside itself, so a
    // new one can be made; the new name, or empty when it could not be moved.
    QString SetAside();

    // The whole file's check, which opening leaves out: run after the start
    // on the records' own thread and connection. A damaged file is noted by
    // its path, for FoundDamaged. False when damaged.
    static bool CheckIntact(const QSqlDatabase& db);
    // Whether a check of the whole file found this one damaged.
    bool FoundDamaged() const;
    // An error SQLite gave as corruption marks this file damaged as well.
    void NoteError(const QSqlError& error);

    // The schema version the file holds (PRAGMA user_version), -1 when unreadable.
    int FileVersion() const;

private:
    bool Exec(const QString& statement);
    bool Migrate();
    Status Checked();

    QString connectionName;
    QString path;
    QString lastError;
    Status status = Status::Closed;
    bool inTransaction = false;
};
