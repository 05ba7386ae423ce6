/*
 * Measures the game review in two parts. It first samples the mean best-split total for each role
 * and prints it beside the kAverageBestSplit constants. It then plays games of a level-1 seat
 * against a default seat through ReviewSelfPlay, recording every deal. Each game is reviewed with
 * ReviewDeal over its rows followed by FinishReview, and that review is timed. The results are
 * gathered into Sample means by side and role and into Bands of decision costs, along with what a
 * discard chosen at random would lose on the same sixes.
 */
#include "bench/ReviewBench.h"
#include "bench/Timing.h"

#include "game/GameBoard.h"
#include "play/Evaluator.h"
#include "stats/ReviewSelfPlay.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>
#include <random>
#include <vector>

namespace {

// Games 2k and 2k + 1 share the seed kReviewSeed × 1000003 + k, so each deck sequence is played
// with the level-1 seat in each seat.
constexpr uint64_t kReviewSeed = 20261209u;
// The average best split is measured on sixes of its own, apart from the games'.
constexpr uint64_t kAverageSeed = 20261210u;
constexpr int kAverageSixes = 100000;

// A mean with its 95 % interval.
struct Sample {
    // The running sums and squares are enough for both the mean and the sample variance.
    double sum = 0.0, squares = 0.0;
    long long n = 0;
    void Add(double x)
    {
        sum += x;
        squares += x * x;
        ++n;
    }
    double Mean() const { return n > 0 ? sum / double(n) : 0.0; }
    double Half() const
    {
        if (n < 2)
            return 0.0;
        // Gives the sample variance, (Σx² − (Σx)² / n) / (n − 1). For 1, 2 and 3 that is (14 − 12)
        // / 2 = 1, so Half is 1.96 × √(1 / 3) ≈ 1.13. Fewer than two values give a half-width of
        // 0.
        const double variance = (squares - sum * sum / double(n)) / double(n - 1);
        return 1.96 * std::sqrt(std::max(0.0, variance) / double(n));
    }
    void Print(const char* name) const
    {
        std::printf("  %-34s %8lld: mean %+7.3f (95%% interval %+7.3f to %+7.3f)\n", name, n, Mean(), Mean() - Half(),
                    Mean() + Half());
    }
};

// Decision costs in bands, with the mean change in the chance of winning
// where it was weighed (the marked ones).
struct Bands {
    // A cost falls in the band that counts how many edges it reaches. A cost of 0 goes in band 0,
    // 0.15 passes 1e-9 and 0.1 and lands in band 2, and 7 reaches the cap of band 7. That cap
    // stops the loop before it reads past the seven edges.
    static constexpr double kEdges[] = {1e-9, 0.1, 0.2, 0.5, 1.0, 2.5, 5.0};
    static constexpr int kBands = 8;
    long long counts[kBands] = {};
    double chance[kBands] = {};
    double cost = 0.0;
    long long n = 0;
    void Add(double c, double change)
    {
        int b = 0;
        while (b < kBands - 1 && c >= kEdges[b])
            ++b;
        ++counts[b];
        chance[b] += change;
        cost += c;
        ++n;
    }
    void Print(const char* name) const
    {
        // One label for each band index, in the order that Add fills them.
        static const char* const names[kBands] = {"0", "<0.1", "0.1-0.2", "0.2-0.5", "0.5-1", "1-2.5", "2.5-5", ">=5"};
        std::printf("  %s: %lld decisions, mean cost %.3f\n", name, n, n > 0 ? cost / double(n) : 0.0);
        for (int b = 0; b < kBands; ++b)
            std::printf("    %-8s %8lld  %6.2f%%  mean chance change %+6.2f%%\n", names[b], counts[b],
                        n > 0 ? 100.0 * double(counts[b]) / double(n) : 0.0,
                        counts[b] > 0 ? 100.0 * chance[b] / double(counts[b]) : 0.0);
    }
};

} // namespace

void RunReviewBench(int games)
{
    // The constant luck is measured against: the best split of random sixes.
    {
        // best[1] is the dealing role, which ValueSplits is told through its second argument.
        Sample best[2];
        std::mt19937_64 random(kAverageSeed);
        std::vector<CardId> deck(52);
        std::iota(deck.begin(), deck.end(), 0);
        const double start = ThreadSeconds();
        for (int i = 0; i < kAverageSixes; ++i) {
            // The same vector is reshuffled each time without resetting it first, which still
            // gives a fresh random order of the 52 cards.
            std::shuffle(deck.begin(), deck.end(), random);
            for (int role = 0; role < 2; ++role) {
                const std::array<SplitValue, 15> splits = ValueSplits(deck.data(), role == 1);
                // Of the 15 splits, one for each pair of the six cards laid away, only the best
                // one's total is sampled.
                best[role].Add(splits[BestSplit(splits)].total);
            }
        }
        std::printf("Best split's total over %d random sixes, %.0f s (shipped: not dealing %.4f, dealing %.4f):\n",
                    kAverageSixes, ThreadSeconds() - start, kAverageBestSplit[0], kAverageBestSplit[1]);
        best[1].Print("dealing");
        best[0].Print("not dealing");
        std::fflush(stdout);
    }

    GameBoard board;  // never shown: its decisions alone
    ReviewSelfPlay play(board);
    // [level][role: 0 pone, 1 dealer]
    Sample luck[2][2], cards[2][2], starter[2][2], bestSplit[2];
    Sample skill[2];
    long long expertBetter = 0, expertTied = 0, expertCostly = 0;
    double expertMost = 0.0;
    // Filled only in games where the default seat sits in seat 0, the user's seat.
    Bands bands[2];  // Standard's own decisions in the user's seat: [0] discards, [1] cards
    Bands randomDiscards;
    std::vector<double> times;
    long long deals = 0;
    const double start = ThreadSeconds();
    for (int game = 0; game < games; ++game) {
        // The Expert sits in the user's seat in every other game; seat 0 deals first.
        const int expertSeat = game % 2;
        play.seats[0] = SelfPlay::Seat{};
        play.seats[1] = SelfPlay::Seat{};
        play.seats[expertSeat].level = 1;
        std::mt19937_64 random(kReviewSeed * 1000003u + static_cast<uint64_t>(game / 2));
        std::vector<ReviewedDeal> rows;
        for (int seat = 0;; seat = 1 - seat) {
            std::vector<CardId> deck(52);
            std::iota(deck.begin(), deck.end(), 0);
            std::shuffle(deck.begin(), deck.end(), random);
            // A row is added before each deal so PlayRecordedDeal can fill it, and the deal's
            // number passed is 1-based. A return of 0 or more is the winner and ends the game.
            rows.emplace_back();
            if (play.PlayRecordedDeal(deck, seat, int(rows.size()), rows.back()) >= 0)
                break;
        }
        deals += static_cast<long long>(rows.size());

        // Only the review is timed, not the play before it.
        const double began = ThreadSeconds();
        GameReview review;
        for (const ReviewedDeal& row : rows)
            ReviewDeal(row, review);
        FinishReview(review);
        times.push_back((ThreadSeconds() - began) * 1e3);

        if (review.damaged + review.notRecorded > 0)
            std::printf("game %d: %d deals damaged, %d not recorded\n", game, review.damaged, review.notRecorded);
        for (const DealFigures& f : review.figures)
            for (int s = 0; s < 2; ++s) {
                const int level = s == expertSeat ? 1 : 0;
                // role is 1 when side s dealt. Seat 0 pairs with kSidePlayer, so a dealer of
                // kSidePlayer gives role 1 for s = 0 and role 0 for s = 1.
                const int role = (f.dealer == kSidePlayer) == (s == 0) ? 1 : 0;
                luck[level][role].Add(f.cards[s] + f.starter[s]);
                cards[level][role].Add(f.cards[s]);
                starter[level][role].Add(f.starter[s]);
                // The cards' luck plus the role's average rebuilds the best split's total, so its
                // mean can be compared with the sampled one.
                bestSplit[role].Add(f.cards[s] + kAverageBestSplit[role]);
                // A deal counts as costly when its loss is above 1e-9, so rounding noise is not
                // counted.
                if (level == 1 && f.lost[s] > 1e-9)
                    ++expertCostly;
            }
        const int standardSeat = 1 - expertSeat;
        skill[1].Add(review.skill[expertSeat]);
        skill[0].Add(review.skill[standardSeat]);
        expertMost = std::max(expertMost, review.skill[expertSeat]);
        // The skill figure is points lost, so the lower figure is the better one.
        expertBetter += review.skill[expertSeat] < review.skill[standardSeat] ? 1 : 0;
        expertTied += review.skill[expertSeat] == review.skill[standardSeat] ? 1 : 0;
        // Only seat 0's cards are in row.playerCards, so the random discard can be tried only when
        // the default seat held seat 0.
        if (standardSeat == 0) {
            // A player choosing its discard at random, on the same sixes.
            for (const ReviewedDeal& row : rows) {
                const QList<CardId> six = CardsFromText(row.playerCards);
                const std::array<SplitValue, 15> splits = ValueSplits(six.constData(), row.dealer == kSidePlayer);
                for (const SplitValue& split : splits)
                    randomDiscards.Add(splits[BestSplit(splits)].total - split.total, 0.0);
            }
        }
        // OwnCount decisions are left out. Card decisions go to bands[1] and all other kinds to
        // bands[0].
        if (standardSeat == 0)
            for (const Decision& d : review.decisions)
                if (d.kind != DecisionKind::OwnCount)
                    bands[d.kind == DecisionKind::Card ? 1 : 0].Add(d.cost, d.chance);
        if ((game + 1) % 1000 == 0) {
            std::printf("  ... %d games\n", game + 1);
            std::fflush(stdout);
        }
    }
    const double seconds = ThreadSeconds() - start;

    std::printf("\nReview: %d games of the Expert against Standard (%lld deals), %.0f s of processor time\n", games, deals,
                seconds);
    std::printf("Luck a deal (the best split's total against the role's average, plus the starter's points\n"
                "against the average starter), by side and role:\n");
    for (int level : {1, 0})
        for (int role : {1, 0}) {
            char name[64];
            std::snprintf(name, sizeof name, "%s %s, luck", level == 1 ? "Expert" : "Standard", role == 1 ? "dealing" : "not dealing");
            luck[level][role].Print(name);
            std::snprintf(name, sizeof name, "  of it the cards");
            cards[level][role].Print(name);
            std::snprintf(name, sizeof name, "  of it the starter");
            starter[level][role].Print(name);
        }
    std::printf("Best split's total of the sixes dealt in these games:\n");
    bestSplit[1].Print("dealing");
    bestSplit[0].Print("not dealing");
    std::printf("Skill, points lost by decisions a deal, per game:\n");
    skill[1].Print("Expert");
    skill[0].Print("Standard");
    std::printf("  Expert's deals with any cost: %lld; its worst game %.6f a deal\n", expertCostly, expertMost);
    std::printf("  Expert's skill figure the better in %lld of %d games (%.2f%%), tied in %lld\n", expertBetter, games,
                100.0 * double(expertBetter) / double(std::max(1, games)), expertTied);
    if (!times.empty()) {
        // The sorted copy supplies the worst time, while Median receives the times in order of
        // arrival.
        std::vector<double> sorted = times;
        std::sort(sorted.begin(), sorted.end());
        std::printf("A whole game's review, chances included (%zu games): median %.1f ms, worst %.1f ms\n", sorted.size(),
                    Median(times), sorted.back());
    }
    std::printf("Standard's decisions in the user's seat by cost in points (the chance weighed for marked ones only):\n");
    bands[0].Print("discards");
    bands[1].Print("cards");
    std::printf("A discard chosen at random, on the same sixes:\n");
    randomDiscards.Print("random discards");
}
