#pragma once

#include "game/GameRecord.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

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
