#include "play/ChanceTable.h"

#include "game/GameBoard.h"
#include "play/SelfPlay.h"

#include <algorithm>
#include <map>
#include <numeric>
#include <random>

namespace {

// Keeps each point in the order it arrives.
class DealRecorder : public SelfPlay {
public:
    explicit DealRecorder(GameBoard& chooser) : SelfPlay(chooser) {}
    DealOutcome outcome;
    int dealerSeat = 0;

    // One deal of the Expert against itself with the sides this far from
    // the hole, until a side reaches it.
    DealOutcome Play(const std::vector<CardId>& deck, int dealerNeed, int otherNeed)
    {
        seats[0] = SelfPlay::Seat{};
        seats[1] = SelfPlay::Seat{};
        seats[0].level = seats[1].level = 1;
        seats[dealerSeat].score = kGameHole - dealerNeed;
        seats[1 - dealerSeat].score = kGameHole - otherNeed;
        hole = kGameHole;
        outcome = DealOutcome{};
        PlayDeal(deck, dealerSeat);
        return std::move(outcome);
    }

private:
    void Pegged(int seat, int points, PointSource) override
    {
        if (points > 0)
            outcome.arrivals.push_back(static_cast<int8_t>(seat == dealerSeat ? points : -points));
    }
};

// The greatest need of each band; past the last near band a side plays as
// from the start. Past 11 the bands are narrow: whether a side can reach
// its need in one deal changes its play, and a band's decks are played at
// its greatest need.
constexpr int kBandTop[kNearBands + 1] = {2, 4, 7, 11, 14, 17, 20, 23, 26, kNearNeed, kGameHole};
constexpr int kPairBands = (kNearBands + 1) * (kNearBands + 1) - 1;

// Both sides far is not a near band: the pairs of bands, both far left out.
int PairBand(int dealerBand, int otherBand)
{
    return dealerBand * (kNearBands + 1) + otherBand;
}

// The decks of a seed in order, each played by play(index, deck).
template <typename Play>
void ForEachDeck(int deals, uint64_t seed, Play play)
{
    std::mt19937_64 random(seed);
    std::vector<CardId> deck(52);
    for (int i = 0; i < deals; ++i) {
        std::iota(deck.begin(), deck.end(), 0);
        std::shuffle(deck.begin(), deck.end(), random);
        play(i, deck);
    }
}

} // namespace

int NeedBand(int need)
{
    int band = 0;
    while (band < kNearBands && need > kBandTop[band])
        ++band;
    return band;
}

std::vector<DealOutcome> SimulateDealsAt(int deals, uint64_t seed, int dealerNeed, int otherNeed)
{
    GameBoard board;  // never shown: its decisions alone
    DealRecorder recorder(board);
    std::vector<DealOutcome> outcomes;
    outcomes.reserve(static_cast<size_t>(std::max(0, deals)));
    ForEachDeck(deals, seed, [&](int i, const std::vector<CardId>& deck) {
        recorder.dealerSeat = i % 2;
        outcomes.push_back(recorder.Play(deck, dealerNeed, otherNeed));
    });
    return outcomes;
}

int ExactCell(int dealerNeed, int otherNeed)
{
    return (dealerNeed - 1) * kExactNeed + otherNeed - 1;
}

void SimulateExactDeals(ChanceDeals& deals, int each, uint64_t seed)
{
    deals.exact.assign(static_cast<size_t>(kExactNeed * kExactNeed), {});
    for (int dealerNeed = 1; dealerNeed <= kExactNeed; ++dealerNeed)
        for (int otherNeed = 1; otherNeed <= kExactNeed; ++otherNeed) {
            const int at = ExactCell(dealerNeed, otherNeed);
            deals.exact[static_cast<size_t>(at)] = SimulateDealsAt(each, seed + 1 + static_cast<uint64_t>(at), dealerNeed, otherNeed);
        }
}

ChanceDeals SimulateDeals(int deals, uint64_t seed, int nearPlays)
{
    ChanceDeals result;
    result.far = SimulateDealsAt(deals, seed, kGameHole, kGameHole);
    for (int pass = 0; pass < nearPlays; ++pass) {
        std::vector<NearDeal> near = SimulateNearDeals(deals, seed, pass);
        result.near.insert(result.near.end(), near.begin(), near.end());
    }
    return result;
}

std::vector<NearDeal> SimulateNearDeals(int deals, uint64_t seed, int pass)
{
    GameBoard board;  // never shown: its decisions alone
    DealRecorder recorder(board);
    std::vector<NearDeal> result;
    result.reserve(static_cast<size_t>(std::max(0, deals)));
    ForEachDeck(deals, seed, [&](int i, const std::vector<CardId>& deck) {
        recorder.dealerSeat = i % 2;
        // The bands in turn, each pass a third of them on, so that a deck
        // meets three of them.
        const int band = (i + pass * (kPairBands / kNearPlays)) % kPairBands;
        NearDeal again;
        again.dealerNeed = kBandTop[band / (kNearBands + 1)];
        again.otherNeed = kBandTop[band % (kNearBands + 1)];
        again.played = recorder.Play(deck, again.dealerNeed, again.otherNeed);
        again.deck = static_cast<size_t>(i);
        result.push_back(std::move(again));
    });
    return result;
}

double ChanceTable::At(int dealer, int other) const
{
    if (dealer >= hole)
        return 1.0;
    if (other >= hole)
        return 0.0;
    return cells[static_cast<size_t>(std::max(0, dealer) * hole + std::max(0, other))];
}

double DealValue(const DealOutcome& deal, int dealer, int other, const ChanceTable& next)
{
    int gained[2] = {0, 0};
    for (const int8_t points : deal.arrivals) {
        if (points > 0 && dealer + (gained[0] += points) >= next.hole)
            return 1.0;
        if (points < 0 && other + (gained[1] -= points) >= next.hole)
            return 0.0;
    }
    return 1.0 - next.At(other + gained[1], dealer + gained[0]);
}

ChanceTable BuildChanceTable(const ChanceDeals& chanceDeals, int hole, ChanceRepairs* repairs)
{
    const std::vector<DealOutcome>& deals = chanceDeals.far;
    // The near deals of each band, with the same deck far from the hole.
    std::vector<std::vector<size_t>> bandDeals(static_cast<size_t>(kPairBands));
    for (size_t i = 0; i < chanceDeals.near.size(); ++i) {
        const NearDeal& near = chanceDeals.near[i];
        const int band = PairBand(NeedBand(near.dealerNeed), NeedBand(near.otherNeed));
        if (band < kPairBands && near.deck < deals.size())
            bandDeals[static_cast<size_t>(band)].push_back(i);
    }
    const int h = hole;
    const auto cell = [h](int a, int b) { return static_cast<size_t>(a * h + b); };
    // wins[need of the dealer][need of the other]: the deals in which the
    // dealer goes out first, by ranges of the other's need kept as
    // differences along each row.
    std::vector<double> wins(static_cast<size_t>((h + 1) * (h + 2)), 0.0);
    const auto row = [h](int need) { return static_cast<size_t>(need * (h + 2)); };
    // How many deals leave each pair of totals, for the deals nobody goes out in.
    std::map<std::pair<int, int>, int> totalsSeen;
    std::vector<int> dealerAt;  // the arrival at which the dealer has k points
    std::vector<int> otherAt;
    for (const DealOutcome& deal : deals) {
        dealerAt.assign(1, -1);
        otherAt.assign(1, -1);
        for (int i = 0; i < static_cast<int>(deal.arrivals.size()); ++i) {
            std::vector<int>& at = deal.arrivals[i] > 0 ? dealerAt : otherAt;
            at.insert(at.end(), std::abs(deal.arrivals[i]), i);
        }
        const int dealerTotal = static_cast<int>(dealerAt.size()) - 1;
        const int otherTotal = static_cast<int>(otherAt.size()) - 1;
        ++totalsSeen[{dealerTotal, otherTotal}];
        for (int needD = 1; needD <= h; ++needD) {
            // The other side's needs it reaches before the dealer's: 1..first-1.
            int first = otherTotal + 1;
            if (needD <= dealerTotal)
                first = static_cast<int>(std::upper_bound(otherAt.begin() + 1, otherAt.end(), dealerAt[needD])
                                         - otherAt.begin());
            if (needD <= dealerTotal && first <= h) {
                wins[row(needD) + static_cast<size_t>(first)] += 1.0;
                wins[row(needD) + static_cast<size_t>(h + 1)] -= 1.0;
            }
        }
    }
    for (int needD = 1; needD <= h; ++needD)
        for (int needO = 1; needO <= h; ++needO)
            wins[row(needD) + static_cast<size_t>(needO)] += wins[row(needD) + static_cast<size_t>(needO - 1)];

    struct Totals {
        int dealer;
        int other;
        double deals;
    };
    std::vector<Totals> totals;
    for (const auto& [gained, count] : totalsSeen)
        totals.push_back({gained.first, gained.second, double(count)});

    ChanceTable table;
    table.hole = h;
    table.cells.assign(static_cast<size_t>(h * h), 0.0);
    const double n = static_cast<double>(std::max<size_t>(1, deals.size()));
    // Later cells first: every deal adds a point, so the next deal's cell has
    // a greater sum of scores.
    for (int sum = 2 * (h - 1); sum >= 0; --sum)
        for (int d = std::max(0, sum - (h - 1)); d <= std::min(h - 1, sum); ++d) {
            const int o = sum - d;
            double value = wins[row(h - d) + static_cast<size_t>(h - o)];
            for (const Totals& t : totals)
                if (t.dealer < h - d && t.other < h - o)
                    value += t.deals * (1.0 - table.cells[cell(o + t.other, d + t.dealer)]);
            value /= n;
            const int band = PairBand(NeedBand(h - d), NeedBand(h - o));
            const std::vector<DealOutcome>* exact = nullptr;
            if (h - d <= kExactNeed && h - o <= kExactNeed && !chanceDeals.exact.empty())
                exact = &chanceDeals.exact[static_cast<size_t>(ExactCell(h - d, h - o))];
            if (exact != nullptr && !exact->empty()) {
                value = 0.0;
                for (const DealOutcome& deal : *exact)
                    value += DealValue(deal, d, o, table);
                value /= static_cast<double>(exact->size());
            } else if (band < kPairBands && !bandDeals[static_cast<size_t>(band)].empty()) {
                const std::vector<size_t>& those = bandDeals[static_cast<size_t>(band)];
                double change = 0.0;
                for (const size_t i : those)
                    change += DealValue(chanceDeals.near[i].played, d, o, table)
                              - DealValue(deals[chanceDeals.near[i].deck], d, o, table);
                value += change / static_cast<double>(those.size());
            }
            // Between the cell with the other side a point on and the cell
            // with the dealer a point on, both found already and in order.
            const double held = std::clamp(value, table.At(d, o + 1), table.At(d + 1, o));
            if (repairs != nullptr && held != value) {
                ++repairs->cells;
                repairs->largest = std::max(repairs->largest, std::abs(held - value));
            }
            table.cells[cell(d, o)] = held;
        }
    return table;
}

bool IsMonotone(const ChanceTable& table)
{
    const int h = table.hole;
    for (int d = 0; d < h; ++d)
        for (int o = 0; o < h; ++o) {
            const double here = table.At(d, o);
            if (table.At(d + 1, o) < here - 1e-12 || table.At(d, o + 1) > here + 1e-12)
                return false;
        }
    return true;
}
