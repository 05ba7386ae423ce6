#pragma once

#include "game/GameRecord.h"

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

enum class DecisionKind { Discard, OwnCount, Card };
// "discard", "count", "card": the decisions file's words.
QString KindWords(DecisionKind kind);

struct Decision {
    int deal = 0;
    DecisionKind kind = DecisionKind::Discard;
    double cost = 0.0;  // points lost against the best
    Mark mark = Mark::None;
    QString line;       // the review's line for it
    // The change in the chance of winning against the best (negative: lost;
    // 0 for an own count and a choice that was the best).
    double chance = 0.0;
    // As the records write cards: what was held (the six; the cards in hand;
    // the hand or crib with its starter), what was chosen and the best (the
    // two laid away; the card; the count claimed and the cards' count).
    QString cards, chosen, best;
};

// One deal's figures for each side, [0] the user's and [1] the computer's.
struct DealFigures {
    int deal = 0;
    int dealer = 0;
    double lost[2] = {};     // points lost by its decisions
    double cards[2] = {};    // the best split of its six against the average for its role
    double starter[2] = {};  // what the starter gave its hand, crib and heels against the average starter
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
    QList<DealFigures> figures;  // per deal reviewed, in order
};

// The mean of the best split's total of six dealt cards over deals, [0] for
// the side not dealing and [1] for the dealer: what a side's cards are
// measured against for luck (the benchmark's --review measures it over
// 100,000 random sixes: within 0.02 either way).
constexpr double kAverageBestSplit[2] = {3.928, 13.307};


// One deal's row as the records hold it, the columns the review reads.
struct ReviewedDeal {
    int number = 0;
    int dealer = 0;
    QString playerCards, playerDiscards, starter, play;
    bool playRecorded = false;
    QVariant handCounted, cribCounted, handClaimed, cribClaimed;
    int muggins = 0;
    QString opponentCards, opponentDiscards;
    // The board before the deal and after it, [0] the user's score.
    int scores[2] = {};
    int scoresAfter[2] = {};
    int hole = kGameHole;
    // Whether the user's kept four stand in the order the computer's discard
    // leaves its own (the benchmark's seats), not sorted by rank as the table
    // sorts the user's.
    bool playerKeptAsComputer = false;
};

// The decisions of one deal, appended to the review. Without chances the
// user's decisions are weighed in points alone.
void ReviewDeal(const ReviewedDeal& deal, GameReview& review, bool chances = true);
// The figures per game from the deals reviewed, and the worst three first.
void FinishReview(GameReview& review);
// The whole game's, in its deals' order, the worst three first; a game with
// no deal is an empty review.
GameReview ReviewGame(const QSqlDatabase& db, qint64 gameId, bool chances = true);
