#pragma once

#include <cstdint>
#include <vector>

// The chance that the side about to deal wins, for every pair of scores
// before a deal, made from the deals of the Expert against itself.

// One deal's points in the order they arrived: positive the dealer's,
// negative the other side's (His Heels, the play's points as they fell, the
// non-dealer's hand, the dealer's hand, the crib).
struct DealOutcome {
    std::vector<int8_t> arrivals;
};

// Plays deals of the Expert against itself at scores far from the hole, the
// seats dealing in turn, from this seed. Needs a QApplication.
std::vector<DealOutcome> SimulateDeals(int deals, uint64_t seed);

// The dealer's chance, cells [dealer * hole + other] for scores 0..hole-1.
struct ChanceTable {
    int hole = 0;
    std::vector<double> cells;
    double At(int dealer, int other) const;  // scores at or past the hole win
};

// What one deal gives the dealer at these scores: 1 or 0 when a side goes
// out in it, else the chance of the other side, dealing next with the scores
// the deal leaves, taken from next.
double DealValue(const DealOutcome& deal, int dealer, int other, const ChanceTable& next);

// The table whose every cell is the mean of DealValue over these deals, the
// later cells it needs being its own: the side that reaches the hole first
// wins, and a deal always scores, so the cells are found from the end.
ChanceTable BuildChanceTable(const std::vector<DealOutcome>& deals, int hole);

// Whether no cell falls as its own side gains a point, nor rises as the
// other side does.
bool IsMonotone(const ChanceTable& table);
