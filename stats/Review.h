#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

// The review of a game: each of the user's recorded decisions against the
// best the evaluator finds, from the records alone.

// How much a decision cost, in words: below a slip's cost none.
enum class Mark { None, Slip, Mistake, Blunder };
// The least cost, in points, of a slip, a mistake and a blunder.
constexpr double kSlipCost = 0.2;
constexpr double kMistakeCost = 1.0;
constexpr double kBlunderCost = 2.5;
Mark MarkOf(double cost);
// "no cost", "a slip", "a mistake", "a blunder".
QString MarkWords(Mark mark);

enum class DecisionKind { Discard, OwnCount };

struct Decision {
    int deal = 0;
    DecisionKind kind = DecisionKind::Discard;
    double cost = 0.0;  // points lost against the best
    Mark mark = Mark::None;
    QString line;       // the review's line for it
};

struct GameReview {
    QList<Decision> decisions;
    // One line per deal's decision in order, each deal's rows not recorded
    // or damaged said as such.
    QStringList lines;
    int damaged = 0;      // deals whose rows could not be read, left out
    int notRecorded = 0;  // deals recorded without their decisions
    int deals = 0;        // deals reviewed with their decisions
    // Per deal reviewed, [0] the user's and [1] the computer's: the points its
    // decisions lost against the best, and how much better than the average
    // its cards were (negative: worse).
    double skill[2] = {};
    double luck[2] = {};
};

// One deal's row as the records hold it, the columns the review reads.
struct ReviewedDeal {
    int number = 0;
    int dealer = 0;
    QString playerCards, playerDiscards, starter, play;
    bool playRecorded = false;
    QVariant handCounted, cribCounted, handClaimed, cribClaimed;
    int muggins = 0;
};

// The decisions of one deal, appended to the review.
void ReviewDeal(const ReviewedDeal& deal, GameReview& review);
// The whole game's, in its deals' order, the worst three first; a game with
// no deal is an empty review.
GameReview ReviewGame(const QSqlDatabase& db, qint64 gameId);
