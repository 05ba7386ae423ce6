/*
 * Stores, reads and looks up win-chance tables for the full game and the short game. EncodeChances
 * writes the magic, the deal count as four little-endian bytes, then every cell of the full table
 * and then every cell of the short one, each as a two-byte fraction of kUnit. DecodeChances checks
 * the file's exact size and magic and then decodes only the requested table's slice.
 * ShippedChances decodes both tables from the resource once, and WinChance settles scores already
 * at the hole before it looks anything up.
 */
#include "play/Chances.h"

#include "game/GameRecord.h"
#include "play/ChanceTable.h"

#include <QFile>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

constexpr char kMagic[4] = {'V', 'C', 'H', '1'};
// The four magic bytes plus the four-byte deal count.
constexpr int kHeader = 8;
constexpr double kUnit = 65535.0;

qsizetype Cells(int hole) { return qsizetype(hole) * hole; }

void PutCells(QByteArray& file, const ChanceTable& table)
{
    for (const double chance : table.cells) {
        // Out-of-range chances are clamped first; lround rounds halves away from zero, so 0.5
        // becomes 32767.5 and then 32768.
        const auto units = static_cast<uint16_t>(std::lround(std::clamp(chance, 0.0, 1.0) * kUnit));
        file.append(static_cast<char>(units & 0xff));
        file.append(static_cast<char>(units >> 8));
    }
}

} // namespace

QByteArray EncodeChances(const ChanceTable& to121, const ChanceTable& to61, uint32_t deals)
{
    QByteArray file(kMagic, 4);
    for (int shift = 0; shift < 32; shift += 8)
        file.append(static_cast<char>((deals >> shift) & 0xff));
    PutCells(file, to121);
    PutCells(file, to61);
    return file;
}

ChanceTable DecodeChances(const QByteArray& file, int gameHole)
{
    ChanceTable table;
    // Both tables must be present at two bytes per cell, otherwise a table with no cells comes
    // back.
    if (file.size() != kHeader + 2 * (Cells(kGameHole) + Cells(kShortGameHole)) || !file.startsWith(QByteArray(kMagic, 4)))
        return table;
    // Any hole other than the short game's reads the full game's table.
    const int hole = gameHole == kShortGameHole ? kShortGameHole : kGameHole;
    // The short table starts right after all of the full table's cells.
    const qsizetype start = kHeader + (hole == kGameHole ? 0 : 2 * Cells(kGameHole));
    table.hole = hole;
    table.cells.resize(static_cast<size_t>(Cells(hole)));
    const auto* bytes = reinterpret_cast<const unsigned char*>(file.constData() + start);
    for (size_t i = 0; i < table.cells.size(); ++i)
        table.cells[i] = double(bytes[2 * i] | (bytes[2 * i + 1] << 8)) / kUnit;
    return table;
}

const ChanceTable& ShippedChances(int gameHole)
{
    // Read on the first question, never at start-up.
    static const std::array<ChanceTable, 2> tables = [] {
        QFile file(QStringLiteral(":/chances/chances.bin"));
        const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        return std::array<ChanceTable, 2>{DecodeChances(bytes, kGameHole), DecodeChances(bytes, kShortGameHole)};
    }();
    return tables[gameHole == kShortGameHole ? 1 : 0];
}

double WinChance(int dealerScore, int poneScore, int gameHole)
{
    const int hole = gameHole == kShortGameHole ? kShortGameHole : kGameHole;
    // The dealer is checked first, so when both scores are at the hole the dealer wins.
    if (dealerScore >= hole)
        return 1.0;
    if (poneScore >= hole)
        return 0.0;
    const ChanceTable& table = ShippedChances(hole);
    // Without its table (a damaged build) the game still goes on: even chances.
    if (table.cells.empty())
        return 0.5;
    return table.At(std::max(0, dealerScore), std::max(0, poneScore));
}
