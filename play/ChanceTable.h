#pragma once

#include <cstddef>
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

// Near the hole the Expert plays for it, so the deals far from it do not
// show how a deal goes there: each deal's deck is played again with the
// sides this far from the hole, the greatest needs of a band of needs taken
// in turn, so the deal runs until every cell of the band is decided.
struct NearDeal {
    int dealerNeed = 0;
    int otherNeed = 0;
    DealOutcome played;
    size_t deck = 0;  // the far deal of the same deck
};

// How many times each deck is played near the hole, each time in another
// band: the bands where a deal often decides the game need many decks.
constexpr int kNearPlays = 3;

// Where both sides need this or fewer a deal nearly always decides the
// game, and how each side plays for its own need shapes it most: those cells
// are each made from decks played at exactly their needs.
constexpr int kExactNeed = 7;
int ExactCell(int dealerNeed, int otherNeed);  // the index in ChanceDeals::exact

struct ChanceDeals {
    std::vector<DealOutcome> far;
    std::vector<NearDeal> near;
    // Empty, or the deals played at each pair of needs up to kExactNeed.
    std::vector<std::vector<DealOutcome>> exact = {};
};

// A need at or under this is near the hole.
constexpr int kNearNeed = 30;

// The band of a side's need, kNearBands for a need past kNearNeed.
constexpr int kNearBands = 10;
int NeedBand(int need);

// Plays deals of the Expert against itself at scores far from the hole, the
// seats dealing in turn, from this seed, and each deck again near the hole
// nearPlays times. Needs a QApplication.
ChanceDeals SimulateDeals(int deals, uint64_t seed, int nearPlays = kNearPlays);

// The same decks played near the hole once each, the bands taken in turn
// from a start of their own for each pass.
std::vector<NearDeal> SimulateNearDeals(int deals, uint64_t seed, int pass);

// Fills deals.exact: `each` deals at every pair of needs up to kExactNeed.
void SimulateExactDeals(ChanceDeals& deals, int each, uint64_t seed);

// Deals of the Expert against itself with the sides this far from the hole.
std::vector<DealOutcome> SimulateDealsAt(int deals, uint64_t seed, int dealerNeed, int otherNeed);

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

// How many cells sampling left falling as their own side gains a point,
// and the most one of them was raised or lowered to its neighbour.
struct ChanceRepairs {
    int cells = 0;
    double largest = 0.0;
};

// The table whose every cell is the mean of DealValue over the far deals,
// the later cells it needs being its own: the side that reaches the hole
// first wins, and a deal always scores, so the cells are found from the end.
// A cell with a need at or under kNearNeed adds the mean, over the near
// deals of its band, of what the deck gives there less what it gave far:
// the same deck both times, so only the Expert's play for the hole differs.
// A cell whose needs both are at or under kExactNeed is instead the mean
// over the deals played there, when there are any. A cell is then held
// between its neighbours so none falls as its side gains.
ChanceTable BuildChanceTable(const ChanceDeals& deals, int hole, ChanceRepairs* repairs = nullptr);

// Whether no cell falls as its own side gains a point, nor rises as the
// other side does.
bool IsMonotone(const ChanceTable& table);
