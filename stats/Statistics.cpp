#include "stats/Statistics.h"

#include "play/Chances.h"

#include "scoring/HandCount.h"
#include "store/Database.h"
#include "store/Records.h"

#include <QCoreApplication>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <future>
#include <optional>
#include <tuple>
#include <utility>
#include <mutex>

namespace {

// The rows of each table that are not known bad; all of them while none is.
struct GoodRows {
    explicit GoodRows(bool anyBad)
        : games(anyBad ? QStringLiteral("(SELECT * FROM games WHERE id NOT IN (SELECT id FROM bad_games))") : QStringLiteral("games"))
        , deals(anyBad ? QStringLiteral("(SELECT * FROM deals WHERE id NOT IN (SELECT id FROM bad_deals))") : QStringLiteral("deals"))
    {
    }
    QString games;
    QString deals;
};

// What a check of every row found: the bad rows' ids and the last ids checked.
struct RowsChecked {
    QList<qint64> badGames;
    QList<qint64> badDeals;
    qint64 gamesUpTo = -1;
    qint64 dealsUpTo = -1;
};

std::mutex earlyCheckMutex;
QString earlyCheckPath;
std::shared_future<RowsChecked> earlyCheck;

RowsChecked CheckEveryRow(const QString& path)
{
    RowsChecked found;
    const QString name = QStringLiteral("vennick-records-check");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        // The whole file is checked here, after the start, which checks only
        // the kept game's tables; a damaged file is set aside by the game.
        if (db.open() && GameDatabase::CheckIntact(db)) {
            QSqlQuery query(db);
            // One read transaction: the ids and the rows of one moment.
            query.exec(QStringLiteral("BEGIN"));
            for (const auto& [table, good, bad, upTo] :
                 {std::tuple(QStringLiteral("games"), kGoodGameRow, &found.badGames, &found.gamesUpTo),
                  std::tuple(QStringLiteral("deals"), kGoodDealRow, &found.badDeals, &found.dealsUpTo)}) {
                if (query.exec(QStringLiteral("SELECT coalesce(max(id), -1) FROM %1").arg(table)) && query.next())
                    *upTo = query.value(0).toLongLong();
                query.exec(QStringLiteral("SELECT id FROM %1 WHERE NOT %2").arg(table, good));
                while (query.next())
                    bad->append(query.value(0).toLongLong());
            }
            query.exec(QStringLiteral("COMMIT"));
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return found;
}

// The early check's findings for this file, once: later readings check for themselves.
std::optional<RowsChecked> TakeEarlyCheck(const QString& path)
{
    std::shared_future<RowsChecked> check;
    {
        const std::scoped_lock lock(earlyCheckMutex);
        if (!earlyCheck.valid() || earlyCheckPath != path)
            return std::nullopt;
        check = std::exchange(earlyCheck, {});
    }
    return check.get();
}

// Checking every row takes far longer than the figures themselves, so the
// rows found bad are remembered for the connection, with the highest id
// checked: later opens check only the rows written since, which this
// program wrote. Returns how many rows are bad, -1 when they could not be read.
int CheckNewRows(const QSqlDatabase& db)
{
    QSqlQuery query(db);
    query.exec(QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS bad_games (id INTEGER PRIMARY KEY)"));
    query.exec(QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS bad_deals (id INTEGER PRIMARY KEY)"));
    query.exec(QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS checked_rows (name TEXT PRIMARY KEY, upto INTEGER)"));
    if (query.exec(QStringLiteral("SELECT count(*) FROM checked_rows")) && query.next() && query.value(0).toInt() == 0) {
        if (const std::optional<RowsChecked> early = TakeEarlyCheck(db.databaseName())) {
            for (const auto& [table, bad, upTo] : {std::tuple(QStringLiteral("games"), &early->badGames, early->gamesUpTo),
                                                   std::tuple(QStringLiteral("deals"), &early->badDeals, early->dealsUpTo)}) {
                for (qint64 id : *bad)
                    query.exec(QStringLiteral("INSERT OR IGNORE INTO bad_%1 VALUES (%2)").arg(table).arg(id));
                query.exec(QStringLiteral("INSERT INTO checked_rows VALUES ('%1', %2)").arg(table).arg(upTo));
            }
        }
    }
    for (const auto& [table, good] : {std::pair(QStringLiteral("games"), kGoodGameRow), std::pair(QStringLiteral("deals"), kGoodDealRow)}) {
        const QString upto = QStringLiteral("coalesce((SELECT upto FROM checked_rows WHERE name = '%1'), -1)").arg(table);
        // Rows not checked are not taken as checked.
        if (!query.exec(QStringLiteral("INSERT OR IGNORE INTO bad_%1 SELECT id FROM %1 WHERE id > %2 AND NOT %3").arg(table, upto, good)))
            return -1;
        query.exec(QStringLiteral("INSERT OR REPLACE INTO checked_rows SELECT '%1', max(%2, coalesce(max(id), -1)) FROM %1")
                       .arg(table, upto));
    }
    return query.exec(QStringLiteral("SELECT (SELECT count(*) FROM bad_games b JOIN games g USING (id))"
                                     " + (SELECT count(*) FROM bad_deals b JOIN deals d USING (id))"))
            && query.next()
        ? query.value(0).toInt()
        : -1;
}

RecordedHand HandOf(QSqlQuery& query)
{
    RecordedHand hand;
    if (!query.next())
        return hand;
    hand.cards = query.value(0).toString().isEmpty()
        ? CardsFromText(query.value(1).toString() + QLatin1Char(' ') + query.value(2).toString())
        : KeptCards(query.value(0).toString(), query.value(1).toString());
    const QList<CardId> starter = CardsFromText(query.value(3).toString());
    hand.starter = starter.value(0);
    hand.points = query.value(4).toInt();
    hand.when = query.value(5).toLongLong();
    return hand;
}

// Each reading is false when a query failed, at once or halfway through its rows.
bool ReadGames(const QSqlDatabase& db, const GoodRows& good, Statistics& s)
{
    QSqlQuery query(db);
    query.setForwardOnly(true);
    query.exec(QStringLiteral("SELECT outcome, winner, skunk FROM %1 WHERE outcome IS NOT NULL ORDER BY ended, id")
                   .arg(good.games));
    int streak = 0;
    while (query.next()) {
        ++s.played;
        const bool finished = query.value(0).toString() == QLatin1String("finished");
        const int winner = query.value(1).toInt();
        const int skunk = query.value(2).toInt();
        if (!finished) {
            ++s.abandoned;
            streak = 0;
        } else if (winner == kSidePlayer) {
            ++s.won;
            s.skunksGiven += skunk == 1;
            s.doubleSkunksGiven += skunk == 2;
            streak = streak > 0 ? streak + 1 : 1;
        } else {
            ++s.lost;
            s.skunksTaken += skunk == 1;
            s.doubleSkunksTaken += skunk == 2;
            streak = streak < 0 ? streak - 1 : -1;
        }
        s.bestWinningStreak = std::max(s.bestWinningStreak, streak);
    }
    s.currentStreak = streak;
    return !query.lastError().isValid();
}

bool ReadDeals(const QSqlDatabase& db, const GoodRows& good, Statistics& s)
{
    bool read = true;
    QSqlQuery query(db);
    query.setForwardOnly(true);
    // Averages over the deals played out, so that the sources add up to the total.
    // Every source counts in a deal played out, so the total is their sum.
    query.exec(QStringLiteral("SELECT count(*), avg(player_pegging), avg(player_hand), total(player_crib) / count(*),"
                              " avg(player_heels), avg(opponent_pegging), avg(opponent_hand),"
                              " total(opponent_crib) / count(*), avg(opponent_heels), avg(opponent_muggins)"
                              " FROM %1 WHERE complete = 1")
                   .arg(good.deals));
    if (query.next()) {
        s.dealsPlayedOut = query.value(0).toInt();
        const double muggins = query.value(1 + 2 * kAvgMuggins).toDouble();
        for (int side = 0; side < 2; ++side) {
            double& total = s.averages[side][kAvgTotal];
            total = s.averages[side][kAvgMuggins] = side == 0 ? -muggins : muggins;
            for (int c = 0; c < kAvgMuggins; ++c)
                total += s.averages[side][c] = query.value(1 + side * kAvgMuggins + c).toDouble();
        }
    }
    read = read && !query.lastError().isValid();

    query.exec(QStringLiteral("SELECT player_hand, count(*) FROM %1 WHERE player_hand IS NOT NULL GROUP BY player_hand")
                   .arg(good.deals));
    while (query.next())
        s.handCounts[static_cast<size_t>(std::clamp(query.value(0).toInt(), 0, kMaxHandCount))] += query.value(1).toLongLong();
    read = read && !query.lastError().isValid();

    // The first to reach the best count keeps it.
    query.exec(QStringLiteral("SELECT player_cards, player_discards, '', starter, player_hand, ended FROM %1"
                              " WHERE player_hand = (SELECT max(player_hand) FROM %1) ORDER BY ended, id LIMIT 1")
                   .arg(good.deals));
    s.bestHand = HandOf(query);
    read = read && !query.lastError().isValid();
    query.exec(QStringLiteral("SELECT '', player_discards, opponent_discards, starter, player_crib, ended FROM %1"
                              " WHERE player_crib = (SELECT max(player_crib) FROM %1) ORDER BY ended, id LIMIT 1")
                   .arg(good.deals));
    s.bestCrib = HandOf(query);
    return read && !query.lastError().isValid();
}

bool ReadLastGame(const QSqlDatabase& db, const GoodRows& good, Statistics& s)
{
    QSqlQuery query(db);
    query.setForwardOnly(true);
    // The latest game with a deal recorded: the one under way, if it has one.
    query.exec(QStringLiteral("SELECT g.id, g.started, g.outcome, g.winner, g.player_score, g.opponent_score, g.length FROM %1 g"
                              " WHERE EXISTS (SELECT 1 FROM deals d WHERE d.game_id = g.id)"
                              " ORDER BY g.started DESC, g.id DESC LIMIT 1")
                   .arg(good.games));
    if (!query.next())
        return !query.lastError().isValid();
    const qint64 id = query.value(0).toLongLong();
    s.lastGameStarted = query.value(1).toLongLong();
    s.lastGameLength = query.value(6).toInt();
    const QString outcome = query.value(2).toString();
    const QString score = QStringLiteral("%1 to %2").arg(query.value(4).toInt()).arg(query.value(5).toInt());
    if (outcome == QLatin1String("finished"))
        s.lastGameOutcome = (query.value(3).toInt() == kSidePlayer ? QStringLiteral("won ") : QStringLiteral("lost ")) + score;
    else if (outcome == QLatin1String("abandoned"))
        s.lastGameOutcome = QStringLiteral("abandoned at ") + score;
    else
        s.lastGameOutcome = QStringLiteral("under way");

    query.exec(QStringLiteral("SELECT player_score, opponent_score, dealer FROM %1 WHERE game_id = %2 ORDER BY number, id")
                   .arg(good.deals)
                   .arg(id));
    s.lastGameCourse.append({0, 0});
    while (query.next()) {
        const int player = query.value(0).toInt();
        const int opponent = query.value(1).toInt();
        const int dealer = query.value(2).toInt();
        // At the start, the first deal's dealer about to deal.
        if (s.lastGameChances.isEmpty())
            s.lastGameChances.append(ChanceAfterDeal(0, 0, dealer == kSidePlayer ? kSideOpponent : kSidePlayer, s.lastGameLength));
        s.lastGameCourse.append({player, opponent});
        s.lastGameChances.append(ChanceAfterDeal(player, opponent, dealer, s.lastGameLength));
    }
    if (query.lastError().isValid())
        return false;

    // Games won from behind: the user's lowest chance after any deal.
    query.exec(QStringLiteral("SELECT g.id, g.length, d.player_score, d.opponent_score, d.dealer FROM %1 g JOIN %2 d"
                              " ON d.game_id = g.id WHERE g.outcome = 'finished' AND g.winner = %3 ORDER BY g.id")
                   .arg(good.games)
                   .arg(good.deals)
                   .arg(int(kSidePlayer)));
    qint64 game = -1;
    bool behind = false;
    while (query.next()) {
        if (query.value(0).toLongLong() != game) {
            s.wonFromBehind += behind ? 1 : 0;
            game = query.value(0).toLongLong();
            behind = false;
        }
        behind = behind
            || ChanceAfterDeal(query.value(2).toInt(), query.value(3).toInt(), query.value(4).toInt(), query.value(1).toInt())
                   < kBehind;
    }
    s.wonFromBehind += behind ? 1 : 0;
    return !query.lastError().isValid();
}

} // namespace

double ChanceAfterDeal(int playerScore, int opponentScore, int dealer, int gameHole)
{
    // The side that did not deal deals next.
    return dealer == kSidePlayer ? 1.0 - WinChance(opponentScore, playerScore, gameHole)
                                 : WinChance(playerScore, opponentScore, gameHole);
}

qint64 Statistics::HandsOfAtLeast(int points) const
{
    qint64 hands = 0;
    for (int p = std::max(points, 0); p <= kMaxHandCount; ++p)
        hands += handCounts[static_cast<size_t>(p)];
    return hands;
}

Statistics ReadStatistics(const QSqlDatabase& db)
{
    Statistics s;
    if (!db.isValid() || !db.isOpen())
        return s;
    QSqlQuery version(db);
    if (!version.exec(QStringLiteral("PRAGMA user_version")) || !version.next())
        return s;
    // The records as this version writes them: with each game's length and the claims apart.
    if (version.value(0).toInt() > SchemaVersion()) {
        s.source = Statistics::Source::Newer;
        return s;
    }
    if (version.value(0).toInt() < kClaimsSchemaVersion)
        return s;
    // One read transaction: every figure from the same state of the records.
    QSqlQuery(db).exec(QStringLiteral("SAVEPOINT statistics"));
    s.source = Statistics::Source::Read;
    s.badRecords = CheckNewRows(db);
    const GoodRows good(s.badRecords > 0);
    const bool read = s.badRecords >= 0 && ReadGames(db, good, s) && ReadDeals(db, good, s) && ReadLastGame(db, good, s);
    QSqlQuery(db).exec(QStringLiteral("RELEASE statistics"));
    // Figures of the rows before a failed read would pass for the records'.
    if (!read) {
        Statistics unread;
        unread.source = Statistics::Source::Unreadable;
        return unread;
    }
    return s;
}

void BeginRecordsCheck(const QString& path)
{
    // The check's connection goes before Qt's SQL does, at the application's end.
    static const bool waitsAtEnd = (qAddPostRoutine([] {
        const std::scoped_lock lock(earlyCheckMutex);
        if (earlyCheck.valid())
            earlyCheck.wait();
        earlyCheck = {};
    }), true);
    (void)waitsAtEnd;
    const std::scoped_lock lock(earlyCheckMutex);
    earlyCheckPath = path;
    earlyCheck = std::async(std::launch::async, CheckEveryRow, path).share();
}

bool ResetStatistics(const QSqlDatabase& db, qint64 gameId, Removed* removed)
{
    Removed gone;
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("SAVEPOINT reset")))
        return false;
    // The game kept in the file goes on as well, in another copy of the
    // program (this one does not keep it) or at the next start.
    const QString kept = QStringLiteral("coalesce((SELECT CAST(value AS INTEGER) FROM kept_game WHERE name = 'recordedGameId'), 0)");
    query.prepare(QStringLiteral("DELETE FROM deals WHERE game_id NOT IN (?, %1)").arg(kept));
    query.addBindValue(gameId);
    bool done = query.exec();
    gone.deals = done ? query.numRowsAffected() : 0;
    query.prepare(QStringLiteral("DELETE FROM games WHERE id NOT IN (?, %1)").arg(kept));
    query.addBindValue(gameId);
    done = done && query.exec();
    gone.games = done ? query.numRowsAffected() : 0;
    // The rows left are checked again at the next reading.
    for (const char* table : {"temp.checked_rows", "temp.bad_games", "temp.bad_deals"})
        done = done && query.exec(QStringLiteral("DROP TABLE IF EXISTS %1").arg(QLatin1String(table)));
    QSqlQuery(db).exec(done ? QStringLiteral("RELEASE reset") : QStringLiteral("ROLLBACK TO reset"));
    if (!done)
        QSqlQuery(db).exec(QStringLiteral("RELEASE reset"));
    if (done && removed)
        *removed = gone;
    return done;
}

const std::array<qint64, kMaxHandCount + 1>& AllHandCounts()
{
    // A count depends on the suits only through which cards share one, so
    // each starter of the first suit stands for itself in all four suits.
    static const std::array<qint64, kMaxHandCount + 1> counts = [] {
        std::array<qint64, kMaxHandCount + 1> c{};
        CardId cards[5] = {};
        for (CardId starter = 0; starter < 13; ++starter) {
            cards[4] = starter;
            for (cards[0] = 0; cards[0] < 52; ++cards[0])
                for (cards[1] = cards[0] + 1; cards[1] < 52; ++cards[1])
                    for (cards[2] = cards[1] + 1; cards[2] < 52; ++cards[2])
                        for (cards[3] = cards[2] + 1; cards[3] < 52; ++cards[3]) {
                            if (cards[0] == starter || cards[1] == starter || cards[2] == starter || cards[3] == starter)
                                continue;
                            c[static_cast<size_t>(CountHandCards(cards, false))] += 4;
                        }
        }
        return c;
    }();
    return counts;
}
