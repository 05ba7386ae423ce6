#pragma once

#include <QHash>
#include <QLockFile>
#include <QString>
#include <QStringList>

#include <memory>

class GameDatabase;
struct GameRecord;

// What a board keeping its game knows of the kept copy.
struct GameKeeper {
    // Held while this copy keeps its game; a second copy finds it taken.
    std::unique_ptr<QLockFile> lock;
    // This copy writes the kept game (it holds the lock and the file is open).
    bool keeps = false;
    // Names this game, so the tally can tell whether it has counted its end.
    quint64 gameId = 0;
    // What the file holds, so that only what changed is written.
    QHash<QString, QString> storedRows;
    QStringList storedLog;
    // The tally of a game's end, written once the finished game is kept.
    bool tallyHeld = false;
};

// The kept game's file, opened before any window exists (the program does it
// while the fonts are read): its lock tried, its database opened and checked.
struct KeptFile {
    std::unique_ptr<GameKeeper> keeper;
    std::unique_ptr<GameDatabase> database;
};
KeptFile OpenKeptFile(const QString& path);

// The kept game's rows (name, value) from a record, and the record from rows:
// false when a row is missing its values or holds values no game can have.
QHash<QString, QString> KeptRows(GameRecord& record);
bool ApplyKeptRows(const QHash<QString, QString>& rows, GameRecord& record);
// Whether a record is a table the game can reach: distinct cards, a known
// phase, pegs on the track behind each other, at most two chosen.
bool PossibleRecord(const GameRecord& record);
