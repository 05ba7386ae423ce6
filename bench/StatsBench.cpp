/*
 * Fills a temporary SQLite store with made-up games through MakeRecords, then times reading and
 * showing the statistics over them and prints each figure. RunStatsBench opens the store through a
 * hidden GameBoard and writes the records in one transaction. It then times, in turn: summing
 * AllHandCounts; a first ReadStatistics through a fresh connection, with and without the records
 * check; opening a StatisticsWindow once, then kRepetitions more times; the queries alone; and an
 * action with against without one more deal's row. Wall time comes from QElapsedTimer and
 * processor time from ThreadSeconds, and repeated runs are reported as medians.
 */
#include "bench/StatsBench.h"
#include "bench/Timing.h"

#include "game/GameBoard.h"
#include "stats/StatisticsWindow.h"
#include "store/Database.h"
#include "store/Records.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QThread>
#include <QTemporaryDir>
#include <QVariant>

#include <algorithm>
#include <cstdio>
#include <numeric>
#include <random>
#include <vector>

namespace {

// Games MakeRecords writes; RunStatsBench prints this same count.
constexpr int kGames = 10000;
// Runs behind each median of the window's opening; the deal-row timing uses five times as many,
// 105.
constexpr int kRepetitions = 21;

} // namespace

// Games as the game writes them: random cards, plausible points, the board
// after each deal, the first to 121 the winner; every 20th game abandoned.
long long MakeRecords(const QSqlDatabase& db, std::mt19937& random)
{
    // One transaction around every insert and update; without it SQLite commits each statement on
    // its own.
    QSqlQuery(db).exec(QStringLiteral("BEGIN"));
    QSqlQuery game(db), deal(db), end(db);
    game.prepare(QStringLiteral("INSERT INTO games (started, first_dealer) VALUES (?, ?)"));
    // NULL lets SQLite give the row its id. The 25 placeholders are filled in order below: nine
    // for the deal's identity and cards, eight points, the two scores and a 1, then five values.
    deal.prepare(QStringLiteral("INSERT INTO deals VALUES (NULL, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    end.prepare(QStringLiteral("UPDATE games SET ended = ?, winner = ?, player_score = ?, opponent_score = ?, skunk = ?,"
                               " tally_gained = ?, outcome = ? WHERE id = ?"));
    long long deals = 0;
    qint64 time = 1700000000;
    std::vector<CardId> pack(52);
    std::iota(pack.begin(), pack.end(), 0);
    for (int g = 0; g < kGames; ++g) {
        // The dealer is 1 or 2; after each deal it swaps by 3 - dealer.
        int dealer = static_cast<int>(random() % 2) + 1;
        game.addBindValue(time);
        game.addBindValue(dealer);
        game.exec();
        const qint64 id = game.lastInsertId().toLongLong();
        int score[2] = {0, 0};
        // With g counted from 0, games 19, 39, 59 and so on stop after four deals unless a side
        // reaches the hole first, so at most 500 are abandoned.
        const bool abandon = g % 20 == 19;
        for (int number = 1; score[0] < kGameHole && score[1] < kGameHole && !(abandon && number > 4); ++number) {
            std::shuffle(pack.begin(), pack.end(), random);
            // Cards are positions in the shuffled pack: 0-5 and 6-11 fill the two six-card fields,
            // the first two of each the next fields, and card 12 goes alone.
            const auto text = [&](int first, int count) {
                return CardsText(QList<CardId>(pack.begin() + first, pack.begin() + first + count));
            };
            int points[2][4];
            for (int s = 0; s < 2; ++s) {
                points[s][kFromPegging] = static_cast<int>(random() % 9);
                points[s][kFromHand] = static_cast<int>(random() % 17);
                // Only the dealer's side gets a crib; -1 marks the other and is bound below as
                // NULL.
                points[s][kFromCrib] = s + 1 == dealer ? static_cast<int>(random() % 13) : -1;
                points[s][kFromHeels] = 0;
            }
            // The sum clamps negative entries to zero, and each score stops at kGameHole: from
            // kGameHole - 6, 10 points give kGameHole, not kGameHole + 4.
            for (int s = 0; s < 2; ++s)
                score[s] = std::min(int(kGameHole), score[s] + std::max(points[s][0], 0) + std::max(points[s][1], 0)
                                                        + std::max(points[s][2], 0));
            // The first home ends the game: the other stops short.
            if (score[0] == kGameHole && score[1] == kGameHole)
                score[1] = kGameHole - 1;
            // Each deal's time is 120 after the one before, and the game's end is 60 after its
            // last deal.
            for (const QVariant& v : {QVariant(id), QVariant(number), QVariant(time += 120), QVariant(dealer),
                                      QVariant(text(0, 6)), QVariant(text(0, 2)), QVariant(text(6, 6)), QVariant(text(6, 2)),
                                      QVariant(text(12, 1))})
                deal.addBindValue(v);
            for (int s = 0; s < 2; ++s)
                for (int c = 0; c < 4; ++c)
                    deal.addBindValue(points[s][c] < 0 ? QVariant() : QVariant(points[s][c]));
            deal.addBindValue(score[0]);
            deal.addBindValue(score[1]);
            deal.addBindValue(1);
            // Counted by the game: nothing claimed, nothing taken; no decisions.
            for (const QVariant& v : {QVariant(), QVariant(), QVariant(0), QVariant(), QVariant()})
                deal.addBindValue(v);
            deal.exec();
            ++deals;
            dealer = 3 - dealer;
        }
        // Neither side at the hole means the game was abandoned: winner 0, bound as NULL.
        const int winner = score[0] == kGameHole ? 1 : score[1] == kGameHole ? 2 : 0;
        // GamesForWin gets the loser's score, the lower of the two.
        const int gained = winner ? GameBoard::GamesForWin(std::min(score[0], score[1])) : 0;
        // The skunk column is 2 for a four-game win, 1 for a two-game win and 0 otherwise, and
        // NULL when there is no winner.
        for (const QVariant& v : {QVariant(time += 60), winner ? QVariant(winner) : QVariant(), QVariant(score[0]),
                                  QVariant(score[1]), winner ? QVariant(gained == 4 ? 2 : gained == 2 ? 1 : 0) : QVariant(),
                                  QVariant(gained), QVariant(winner ? QStringLiteral("finished") : QStringLiteral("abandoned")),
                                  QVariant(id)})
            end.addBindValue(v);
        end.exec();
    }
    QSqlQuery(db).exec(QStringLiteral("COMMIT"));
    return deals;
}

void RunStatsBench()
{
    // /dev/shm, where it exists, keeps the file in memory; otherwise the system's temporary folder
    // is used.
    const QString base = QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm") : QDir::tempPath();
    QTemporaryDir folder(base + QStringLiteral("/vennick-bench-XXXXXX"));
    // A fixed seed, so every run writes the same sequence of cards and points.
    std::mt19937 random(20261207u);

    GameBoard board;
    board.setFixedSize(240, 268);
    board.show();
    QCoreApplication::processEvents();
    board.repaint();
    board.hide();
    board.KeepGame(folder.filePath(QStringLiteral("vennick.sqlite")));
    // Without an open store there is nothing to write the records into, so the bench stops after
    // saying so.
    if (!board.database || !board.database->IsOpen()) {
        std::printf("\nStatistics: the database could not be opened\n");
        return;
    }
    const long long deals = MakeRecords(board.database->Connection(), random);
    std::printf("\nStatistics: %d games and %lld deals recorded (in %s)\n", kGames, deals, qPrintable(base));

    {
        const double start = ThreadSeconds();
        const qint64 hands = std::accumulate(AllHandCounts().begin(), AllHandCounts().end(), qint64(0));
        std::printf("All %lld hands counted for the picture, once a run: %.1f ms of processor time\n", hands,
                    (ThreadSeconds() - start) * 1e3);
    }
    // The figures read through a fresh connection: checking every row itself,
    // or taking what the check at the program's start found.
    const auto freshReading = [&](bool early) {
        if (early) {
            // The check runs while this thread sleeps three seconds, so the reading below can take
            // what it found.
            BeginRecordsCheck(folder.filePath(QStringLiteral("vennick.sqlite")));
            QThread::sleep(3);  // the player has not opened the window at once
        }
        // A new GameDatabase for each reading, so neither one goes through the game's connection.
        GameDatabase fresh;
        fresh.Open(folder.filePath(QStringLiteral("vennick.sqlite")));
        QElapsedTimer wall;
        wall.start();
        const double start = ThreadSeconds();
        ReadStatistics(fresh.Connection());
        return std::pair(static_cast<double>(wall.nsecsElapsed()) / 1e6, (ThreadSeconds() - start) * 1e3);
    };
    // The reading without the check comes first, before any check has run in this process.
    const auto [alone, aloneCpu] = freshReading(false);
    const auto [early, earlyCpu] = freshReading(true);
    std::printf("First reading of a run: %.1f ms (%.1f ms of processor time) checking every row itself, "
                "%.1f ms (%.1f ms) with the rows checked at the program's start\n",
                alone, aloneCpu, early, earlyCpu);

    // The window as Tools > Statistics... opens it: read, laid out and painted.
    const auto open = [&] {
        QElapsedTimer wall;
        wall.start();
        const double start = ThreadSeconds();
        // Built, shown and repainted inside the timing. The window is destroyed when the lambda
        // returns, after the times are read, so its teardown is not counted.
        StatisticsWindow window(board);
        window.show();
        window.repaint();
        return std::pair(static_cast<double>(wall.nsecsElapsed()) / 1e6, (ThreadSeconds() - start) * 1e3);
    };
    // Kept apart from the median: only this first opening reads through a connection that has not
    // read the statistics before.
    const auto [firstWall, firstCpu] = open();
    std::vector<double> walls, cpus;
    for (int i = 0; i < kRepetitions; ++i) {
        const auto [wall, cpu] = open();
        walls.push_back(wall);
        cpus.push_back(cpu);
    }
    std::printf("Opening the Statistics window: the first through the game's connection %.1f ms (%.1f ms of processor "
                "time, checking every row itself), then %.1f ms (%.1f ms of processor time; median of %d)\n",
                firstWall, firstCpu, Median(walls), Median(cpus), kRepetitions);
    {
        QElapsedTimer wall;
        wall.start();
        // The game's own connection with no window built, so the time is the queries' share of an
        // opening.
        const Statistics figures = ReadStatistics(board.database->Connection());
        std::printf("(of which the queries alone: %.1f ms; %d games played, %d deals played out)\n", static_cast<double>(wall.nsecsElapsed()) / 1e6,
                    figures.played, figures.dealsPlayedOut);
    }

    // One more deal's row, in an action of its own, against the same action without it.
    const qint64 id = [&] {
        QSqlQuery query(board.database->Connection());
        // 0 when the query fails or yields no row.
        return query.exec(QStringLiteral("SELECT max(id) FROM games")) && query.next() ? query.value(0).toLongLong() : 0;
    }();
    std::vector<CardId> pack(52);
    std::iota(pack.begin(), pack.end(), 0);
    std::vector<double> with, without;
    for (int i = 0; i < kRepetitions * 5; ++i) {
        std::shuffle(pack.begin(), pack.end(), random);
        // Thirteen cards, as many as MakeRecords spreads over a deal row's card fields.
        std::copy(pack.begin(), pack.begin() + 13, board.record.deal);
        board.record.recordedGameId = static_cast<int32_t>(id);
        for (bool record : {true, false}) {
            QElapsedTimer wall;
            wall.start();
            {
                // The stopwatch is read after this block, so the Action's end and whatever it
                // commits fall inside both figures.
                const GameBoard::Action action(board);
                board.ActionDatabase();
                if (record)
                    board.RecordDeal();
            }
            (record ? with : without).push_back(static_cast<double>(wall.nsecsElapsed()) / 1e6);
        }
    }
    std::printf("An action that records a deal: %.3f ms, the same action without it: %.3f ms (medians of %d)\n",
                Median(with), Median(without), kRepetitions * 5);
    // Back to 0 once the timing ends.
    board.record.recordedGameId = 0;
    // VENNICK_BENCH_RECORDS=file keeps a copy of the records, to look at them.
    if (const QString copy = qEnvironmentVariable("VENNICK_BENCH_RECORDS"); !copy.isEmpty()) {
        // VACUUM INTO writes a compacted copy of the whole database to the named file; the path
        // goes into the SQL text as given.
        QSqlQuery(board.database->Connection()).exec(QStringLiteral("VACUUM INTO '%1'").arg(copy));
        std::printf("(the records copied to %s)\n", qPrintable(copy));
    }
}
