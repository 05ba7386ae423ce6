#pragma once

#include "game/GameRecord.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <optional>

// The records of games and deals: one row per game, one per deal, written as
// the game goes; the statistics are queries over them.

// The schema version that brings the records' tables.
constexpr int kRecordsSchemaVersion = 2;

// The schema step from the first version to the second: the tables of games
// and deals.
QStringList RecordTableStatements();
// The step to the third: each game's length (121 or 61), the hole its winner reaches.
constexpr int kGameLengthSchemaVersion = 3;
QStringList GameLengthStatements();
// The step to the fourth: what the user claimed of each count and what
// muggins took, apart from the cards' counts and the computer's pegging.
constexpr int kClaimsSchemaVersion = 4;
QStringList ClaimsStatements();
// The same step's mending of what was written before it: a count below its
// cards' is recorded as the claim it was, muggins taken out of the pegging;
// the deal under way in the kept game likewise.
bool MendClaims(const QSqlDatabase& db);

// The step to the fifth: each deal's decisions, enough to play it again:
// the cards laid in order with the running count and the goes, and the
// opponent that played it. Deals recorded before hold none of them.
constexpr int kDecisionsSchemaVersion = 5;
QStringList DecisionsStatements();

// One card laid in the play.
struct LaidCard {
    int side = kSidePlayer;
    CardId card = 0;
    bool operator==(const LaidCard&) const = default;
};
// The play as the records write it: each card with its side and the count
// it makes ("Y5H=5", "C6D=11"), each go said ("Cgo") and each new count ("/"),
// separated by spaces. The goes and counts follow from the cards' order.
QString PlayText(const QList<LaidCard>& laid);
// The cards of such a text, once its counts and goes agree with them;
// nothing when they do not, or when it holds anything else.
std::optional<QList<LaidCard>> PlayFromText(const QString& text);

// What a deal's counts recorded before that step tell ([0] the user's hand,
// [1] their crib; kNotCounted none): one below its cards' count was a claim
// short with Muggins on (off, the cards' count was pegged), and muggins took
// the rest, but for the user's last count when it won the game.
struct OldClaims {
    int32_t claims[2] = {kNotCounted, kNotCounted};
    int32_t muggins = 0;
};
OldClaims ClaimsOfOldCounts(const int32_t counted[2], const int32_t recorded[2], bool lastWon);

// Cards as the records write them: "5H" (rank A 2..9 T J Q K, suit S D H C
// as the program numbers them), several separated by spaces.
QString CardText(CardId card);
QString CardsText(QList<CardId> cards);
// The cards of such a text; empty when any is not a card.
QList<CardId> CardsFromText(const QString& text);
// The four a side kept: its six without its two discards.
QList<CardId> KeptCards(const QString& six, const QString& discards);

// SQL conditions that a row of games (of deals) meets when its values can be
// what the game writes; rows that fail are left out of every figure.
extern const QString kGoodGameRow;
extern const QString kGoodDealRow;

// The columns of each table in their order, as the export writes them.
QStringList GameColumns();
QStringList DealColumns();
