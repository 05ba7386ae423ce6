#include "play/ChanceTable.h"

#include "game/GameBoard.h"
#include "play/SelfPlay.h"

#include <algorithm>
#include <map>
#include <numeric>
#include <random>

namespace {

// Keeps each point in the order it arrives; the scores stay at 0.
class DealRecorder : public SelfPlay {
public:
    explicit DealRecorder(GameBoard& chooser) : SelfPlay(chooser) {}
    DealOutcome outcome;
    int dealerSeat = 0;

private:
    void Pegged(int seat, int points, PointSource) override
    {
        if (points > 0)
            outcome.arrivals.push_back(static_cast<int8_t>(seat == dealerSeat ? points : -points));
    }
};

} // namespace

std::vector<DealOutcome> SimulateDeals(int deals, uint64_t seed)
{
    GameBoard board;  // never shown: its decisions alone
    DealRecorder recorder(board);
    std::mt19937_64 random(seed);
    std::vector<DealOutcome> outcomes;
    outcomes.reserve(static_cast<size_t>(std::max(0, deals)));
    for (int i = 0; i < deals; ++i) {
        recorder.seats[0] = SelfPlay::Seat{};
        recorder.seats[1] = SelfPlay::Seat{};
        recorder.seats[0].level = recorder.seats[1].level = 1;
        recorder.dealerSeat = i % 2;
        recorder.outcome = DealOutcome{};
        std::vector<CardId> deck(52);
        std::iota(deck.begin(), deck.end(), 0);
        std::shuffle(deck.begin(), deck.end(), random);
        recorder.PlayDeal(deck, recorder.dealerSeat);
        outcomes.push_back(std::move(recorder.outcome));
    }
    return outcomes;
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

ChanceTable BuildChanceTable(const std::vector<DealOutcome>& deals, int hole)
{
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
            table.cells[cell(d, o)] = value / n;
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
