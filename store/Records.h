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

// Cards as the records write them: "5H" (rank A 2..9 T J Q K, suit S D H C
// as the program numbers them), several separated by spaces.
QString CardText(CardId card);
QString CardsText(QList<CardId> cards);
// The cards of such a text; empty when any is not a card.
QList<CardId> CardsFromText(const QString& text);

// SQL conditions that a row of games (of deals) meets when its values can be
// what the game writes; rows that fail are left out of every figure.
extern const QString kGoodGameRow;
extern const QString kGoodDealRow;

// The columns of each table in their order, as the export writes them.
QStringList GameColumns();
QStringList DealColumns();
