#pragma once

#include "game/GameRecord.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <array>

// A hand or crib as recorded: its four cards, the starter, its count and when
// its deal ended. points is -1 while there is none.
struct RecordedHand {
    QList<CardId> cards;
    CardId starter = 0;
    int points = -1;
    qint64 when = 0;
};

// The averages of a side's points per deal, by source and in all. A hand and
// a crib count what their cards count; muggins is what it gave the computer,
// and took from the user (below 0), so that the total is what was pegged.
enum AverageColumn { kAvgPegging, kAvgHand, kAvgCrib, kAvgHeels, kAvgMuggins, kAvgTotal, kAverageColumns };

// Every figure of the Statistics window, each read by a query over the records.
struct Statistics {
    // Unreadable: a read of the records failed (a damaged file); no figure is given.
    enum class Source { Read, NoDatabase, Newer, Unreadable };
    Source source = Source::NoDatabase;
    // Rows left out because their values cannot be what the game writes.
    int badRecords = 0;

    int played = 0;  // finished or abandoned
    int won = 0;
    int lost = 0;
    int abandoned = 0;
    int skunksGiven = 0;  // single skunks; double ones apart
    int doubleSkunksGiven = 0;
    int skunksTaken = 0;
    int doubleSkunksTaken = 0;
    // Games won in a row up to the last (above 0) or lost (below 0); an
    // abandoned game ends a streak.
    int currentStreak = 0;
    int bestWinningStreak = 0;

    // Over the deals played out to the crib's count.
    int dealsPlayedOut = 0;
    double averages[2][kAverageColumns] = {};  // [side - 1]

    RecordedHand bestHand;
    RecordedHand bestCrib;  // the user's own crib
    // How many of the user's counted hands scored each count.
    std::array<qint64, kMaxHandCount + 1> handCounts{};
    qint64 HandsOfAtLeast(int points) const;

    // The last game: when it started, its length, how it stands or ended, and
    // both scores after each of its deals, from 0 to 0 before the first.
    qint64 lastGameStarted = 0;
    int lastGameLength = kGameHole;
    QString lastGameOutcome;
    QList<std::array<int, 2>> lastGameCourse;
    // The user's chance of winning at the start and after each of its deals
    // (the table's, both sides played as the Expert plays).
    QList<double> lastGameChances;
    // Games won after the user's chance fell below kBehind at some deal.
    int wonFromBehind = 0;
};

// Below this chance after a deal, a game won was won from behind.
constexpr double kBehind = 0.25;

// The user's chance before the next deal at these scores, with the deal just
// played dealt by dealer (a side code), in a game to gameHole.
double ChanceAfterDeal(int playerScore, int opponentScore, int dealer, int gameHole);

// Reads every figure from the records; a database without them, or from a
// newer version of the game, is only looked at, never written.
Statistics ReadStatistics(const QSqlDatabase& db);

// Starts checking every row of the records in the file at path, on a thread
// of its own with a connection of its own, so that the first reading need not
// wait for it: ReadStatistics takes its findings, and checks itself only the
// rows written since.
void BeginRecordsCheck(const QString& path);

// Removes the records of every game but the one under way (gameId, 0 for
// none) and the kept game's, whose deals stay so that each is recorded whole
// when it ends. removed gets how many rows went.
struct Removed {
    int games = 0;
    int deals = 0;
};
bool ResetStatistics(const QSqlDatabase& db, qint64 gameId, Removed* removed = nullptr);

// How many of all 12,994,800 hands of four with a starter score each count
// under the hand's rule, counted by the game's own counter once per run.
const std::array<qint64, kMaxHandCount + 1>& AllHandCounts();
