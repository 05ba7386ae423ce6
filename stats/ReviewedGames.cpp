/*
 * Reads recorded games from the records and reduces their reviews to each game's skill and luck a
 * deal. ReadRecordedGame and GamesWithDecisions turn rows of games into RecordedGame through
 * GameOf. ReviewSkills walks the games with decisions oldest first, reusing ended games already
 * known and reviewing the rest in points alone. MovingAverage, SkillLines and the deal-weighted
 * means turn that list into words and averages. StartWithRecords gives such work a thread with its
 * own read-only connection.
 */
#include "stats/ReviewedGames.h"

#include "game/GameRecord.h"
#include "stats/Review.h"

#include <QDateTime>
#include <QHash>
#include <QLocale>
#include <QSqlQuery>
#include <QThread>

#include <algorithm>

namespace {

// The columns' order is the order GameOf reads them by index, 0 to 5.
const QString kGameColumns = QStringLiteral("SELECT id, started, player_score, opponent_score, outcome, winner FROM games");
// As the review reads a deal's decisions: its play and its opponent recorded.
const QString kWithDecisions =
    QStringLiteral(" WHERE EXISTS (SELECT 1 FROM deals d WHERE d.game_id = games.id AND d.play IS NOT NULL AND d.opponent_level IS NOT NULL)");

RecordedGame GameOf(const QSqlQuery& query)
{
    RecordedGame game;
    game.id = query.value(0).toLongLong();
    game.started = query.value(1).toLongLong();
    game.scores[0] = query.value(2).toInt();
    game.scores[1] = query.value(3).toInt();
    const QString outcome = query.value(4).toString();
    // The winner counts only for a finished game; any outcome other than finished or abandoned is
    // said as under way.
    game.result = outcome == QLatin1String("finished")
        ? (query.value(5).toInt() == kSidePlayer ? QStringLiteral("won") : QStringLiteral("lost"))
        : outcome == QLatin1String("abandoned") ? QStringLiteral("abandoned")
                                                : QStringLiteral("under way");
    return game;
}

// Each game's figure is already a deal's, so weighting by its deals gives the mean over all deals:
// 2 deals at 1.0 and 6 at 3.0 give (2 + 18) / 8 = 2.5, not 2.0. No deals gives 0.
double MeanADeal(const QList<GameSkill>& skills, double GameSkill::*figure)
{
    double sum = 0.0;
    int deals = 0;
    for (const GameSkill& skill : skills) {
        sum += skill.*figure * skill.deals;
        deals += skill.deals;
    }
    return deals > 0 ? sum / deals : 0.0;
}

} // namespace

RecordedGame ReadRecordedGame(const QSqlDatabase& db, qint64 id)
{
    QSqlQuery query(db);
    // With id 0 the highest id is taken as the latest game.
    query.prepare(kGameColumns + (id == 0 ? QStringLiteral(" ORDER BY id DESC LIMIT 1") : QStringLiteral(" WHERE id = ?")));
    if (id != 0)
        query.addBindValue(id);
    // A failed query or no such row gives a RecordedGame whose id is 0.
    return query.exec() && query.next() ? GameOf(query) : RecordedGame{};
}

QList<RecordedGame> GamesWithDecisions(const QSqlDatabase& db, int limit)
{
    QList<RecordedGame> games;
    QSqlQuery query(db);
    query.setForwardOnly(true);
    // A limit of 0 or below adds no LIMIT, so every such game is read; a failed query gives an
    // empty list.
    if (!query.exec(kGameColumns + kWithDecisions + QStringLiteral(" ORDER BY id DESC")
                    + (limit > 0 ? QStringLiteral(" LIMIT %1").arg(limit) : QString())))
        return games;
    while (query.next())
        games.append(GameOf(query));
    return games;
}

QString GameWords(const RecordedGame& game)
{
    const QString date = QLocale::c().toString(QDateTime::fromSecsSinceEpoch(game.started).date(), QStringLiteral("d MMMM"));
    // The user's score first, as the game's end says it.
    return QStringLiteral("Game %1, %2: %3 %4 to %5").arg(game.id).arg(date, game.result).arg(game.scores[0]).arg(game.scores[1]);
}

QThread* StartWithRecords(const QString& path, const QString& connection, std::function<void(const QSqlDatabase&)> work)
{
    // The database handle lives in the inner block so it is gone before removeDatabase, which Qt
    // needs for removing a connection no longer in use.
    QThread* thread = QThread::create([path, connection, work = std::move(work)] {
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
            db.setDatabaseName(path);
            // The busy timeout of 2000 ms lets a read wait for a write under way on the table's
            // connection rather than fail at once.
            db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=2000"));
            db.open();
            work(db);
            db.close();
        }
        QSqlDatabase::removeDatabase(connection);
    });
    // Once the thread finishes, the pointer returned to the caller no longer points to a live
    // object.
    QObject::connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    thread->start();
    return thread;
}

QList<GameSkill> ReviewSkills(const QSqlDatabase& db, int limit, const QList<GameSkill>& known, const std::atomic<bool>* stop)
{
    QHash<qint64, GameSkill> done;
    // Only games reviewed after they ended are reused; an under-way game's figures can still
    // change.
    for (const GameSkill& skill : known)
        if (skill.ended)
            done.insert(skill.game, skill);
    QList<GameSkill> skills;
    QList<RecordedGame> games = GamesWithDecisions(db, limit);
    // The newest games are taken so that limit keeps the latest ones, then turned round to run
    // oldest first.
    std::reverse(games.begin(), games.end());
    for (const RecordedGame& game : games) {
        if (stop != nullptr && stop->load())
            break;
        // value() gives a default GameSkill, with game 0, for a game not known, which marks it for
        // review.
        GameSkill skill = done.value(game.id);
        if (skill.game == 0) {
            // In points alone: the chances are not part of these figures.
            const GameReview review = ReviewGame(db, game.id, false);
            // An abandoned game counts as ended as well as a finished one.
            skill = {game.id, review.deals, review.skill[0], review.luck[0], game.result != QLatin1String("under way")};
        }
        if (skill.deals > 0)
            skills.append(skill);
    }
    return skills;
}

QList<double> MovingAverage(const QList<double>& values, int window)
{
    QList<double> averages;
    double sum = 0.0;
    for (qsizetype i = 0; i < values.size(); ++i) {
        sum += values[i];
        // With window 3 and values 1, 2, 3, 4: sums 1, 3, 6, then 9 less 1 gives 8, so the
        // averages are 1, 1.5, 2, 3.
        if (i >= window)
            sum -= values[i - window];
        averages.append(sum / double(std::min<qsizetype>(i + 1, window)));
    }
    return averages;
}

QStringList SkillLines(const QList<GameSkill>& skills, int window)
{
    QList<double> values;
    for (const GameSkill& skill : skills)
        values.append(skill.skill);
    const QList<double> averages = MovingAverage(values, window);
    QStringList lines;
    for (qsizetype i = 0; i < skills.size(); ++i)
        lines.append(QStringLiteral("Game %1: skill %2 lost a deal; average of %3: %4")
                         .arg(skills[i].game)
                         .arg(skills[i].skill, 0, 'f', 1)
                         .arg(std::min<qsizetype>(i + 1, window))
                         .arg(averages[i], 0, 'f', 1));
    return lines;
}

double MeanSkill(const QList<GameSkill>& skills)
{
    return MeanADeal(skills, &GameSkill::skill);
}

double MeanLuck(const QList<GameSkill>& skills)
{
    return MeanADeal(skills, &GameSkill::luck);
}
