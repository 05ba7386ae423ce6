#pragma once

#include <QByteArray>

struct ChanceTable;

// The chance that the side about to deal wins a game to gameHole (121 or 61)
// from these scores before the deal, the Expert playing both sides: read
// from the table that ships with the game. A score at the hole has won.
double WinChance(int dealerScore, int poneScore, int gameHole);
// The shipped table itself, for searches that look it up at every line;
// empty (hole 0) when it cannot be read.
const ChanceTable& ShippedChances(int gameHole);

// The shipped file: "VCH1", the number of deals it was made from, then each
// cell's chance in 1/65535ths (two bytes, low first), dealer's score by
// other's, the game to 121 and then the game to 61.
QByteArray EncodeChances(const ChanceTable& to121, const ChanceTable& to61, uint32_t deals);
// The file's cells as chances, or an empty table when it is not such a file.
ChanceTable DecodeChances(const QByteArray& file, int gameHole);
