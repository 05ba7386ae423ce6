#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <atomic>
#include <functional>

class QThread;

// A recorded game as the review names it.
struct RecordedGame {
    qint64 id = 0;  // 0: none
    qint64 started = 0;
    int scores[2] = {};  // [0] the user's
    QString result;      // "won", "lost", "abandoned", "under way"
};

// The game of that id, or the latest for 0; its id is 0 when there is none.
RecordedGame ReadRecordedGame(const QSqlDatabase& db, qint64 id);
// The games recorded with their decisions, newest first, at most limit of them
// (0: all).
QList<RecordedGame> GamesWithDecisions(const QSqlDatabase& db, int limit = 0);
// "Game 12, 9 December: won 121 to 98".
QString GameWords(const RecordedGame& game);

// Runs work on a thread of its own with a read-only connection of its own to
// the records at path (closed when it returns; work sees whether it opened).
// The thread deletes itself once finished.
QThread* StartWithRecords(const QString& path, const QString& connection, std::function<void(const QSqlDatabase&)> work);

// The user's skill and luck a deal in one game, as its review gives them.
struct GameSkill {
    qint64 game = 0;
    int deals = 0;  // deals reviewed with their decisions
    double skill = 0.0;
    double luck = 0.0;
    bool ended = false;  // reviewed once the game was over: it stays as it is
};

// The last games recorded with their decisions, oldest first, at most limit
// of them; those without a deal reviewed left out. A finished game found in
// known is not reviewed again. Stops early, with what it has, once stop is set.
QList<GameSkill> ReviewSkills(const QSqlDatabase& db, int limit, const QList<GameSkill>& known,
                              const std::atomic<bool>* stop = nullptr);

// The mean of each value with the ones before it, window of them at most.
QList<double> MovingAverage(const QList<double>& values, int window);
// The skills oldest first in words, a line each: "Game 12: skill 1.3 lost a
// deal; average of 20: 1.1".
QStringList SkillLines(const QList<GameSkill>& skills, int window);
// Skill and luck a deal over all those games' deals.
double MeanSkill(const QList<GameSkill>& skills);
double MeanLuck(const QList<GameSkill>& skills);

// How many games the Statistics window weighs, and its moving average's span.
constexpr int kSkillGames = 100;
constexpr int kSkillAverage = 20;
