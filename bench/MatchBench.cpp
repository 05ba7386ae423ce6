/*
 * Plays a tried seat against an opponent seat in pairs of games on the same decks with the seats
 * swapped. It counts wins, points by source and the time of each decision. Match derives from
 * SelfPlay and writes into a Figures that its caller owns, through three hooks: Pegged files
 * points under the tried side or the opponent, Deciding stamps a start time, and Decided files the
 * elapsed time by side and kind. RunMatch drives the pairs, computes the win rate with an interval
 * taken from the pair results, and prints the tables. RunMatchBench chooses which matches run.
 */
#include "bench/MatchBench.h"
#include "bench/Timing.h"

#include "game/GameBoard.h"
#include "play/SelfPlay.h"

#include <QApplication>
#include <QDir>
#include <QSettings>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>
#include <random>
#include <vector>

namespace {

// Each pair's seed is this × 1000003 plus the pair's index, so both games of a pair draw the same
// decks.
constexpr uint64_t kMatchSeed = 20261207u;
// Printed as the column headers for source indices 0 to 3, in this order.
const char* const kSourceNames[kPointSources] = {"play", "hand", "crib", "heels"};

struct Figures {
    long long games = 0;
    long long expertWins = 0;
    // pairs and pairSquares describe the per-pair results of 0, 0.5 or 1, which the interval is
    // built from.
    long long pairs = 0;
    double pairSquares = 0.0;  // sum of squared pair results, for the interval
    long long deals = 0;
    // Points are added over every deal of both games, whichever seat the tried side held.
    long long points[2][kPointSources] = {};  // [0] the opponent, [1] the side tried
    // Microseconds of each decision: [0 the opponent, 1 the side tried][0 discards, 1 cards].
    std::vector<float> decisions[2][2];
};

// Whole games of the two, with each point and each decision's time counted.
class Match : public SelfPlay {
public:
    // The Figures and the board are held by reference, so both must outlive the Match.
    Match(GameBoard& chooser, Figures& tally) : SelfPlay(chooser), figures(tally), board(chooser) {}

    // The side tried and its opponent.
    Seat tried;
    // tried and opponent are copied into the seats at the start of every Play, so a change to them
    // takes effect from the next game.
    Seat opponent;
    // Plays a game; seat 0 deals first. Returns the winning seat.
    int Play(uint64_t seed, int triedSeat)
    {
        // testedSeat is what Pegged uses to tell the tried side's points from the opponent's.
        testedSeat = triedSeat;
        // Copying both seats over replaces all of their state, scores included, before the first
        // deal.
        seats[triedSeat] = tried;
        seats[1 - triedSeat] = opponent;
        // A fresh generator from the seed gives both games of a pair the same deck at each deal
        // they both reach.
        std::mt19937_64 random(seed);
        for (int seat = 0;; seat = 1 - seat) {
            std::vector<CardId> deck(52);
            std::iota(deck.begin(), deck.end(), 0);
            std::shuffle(deck.begin(), deck.end(), random);
            ++figures.deals;
            const int winner = PlayDeal(deck, seat);
            if (winner >= 0)
                return winner;
        }
    }

private:
    Figures& figures;
    GameBoard& board;
    int testedSeat = 0;
    double start = 0.0;
    void Pegged(int seat, int points, PointSource source) override
    {
        figures.points[seat == testedSeat ? 1 : 0][source] += points;
    }
    void Deciding() override { start = ThreadSeconds(); }
    // Decided sorts a decision by level and by the board's expertForGame, which tells the two
    // level-1 sides of the forGame match apart. If tried and opponent match on both, every
    // decision is counted under the tried side.
    void Decided(int level, int kind) override
    {
        // The board still stands for the side that chose.
        const bool isTried = level == tried.level && board.expertForGame == tried.forGame;
        figures.decisions[isTried ? 1 : 0][kind].push_back(static_cast<float>((ThreadSeconds() - start) * 1e6));
    }
};

// Takes the vector by value so sorting leaves the caller's times in order of arrival. Returns 0
// when the vector is empty, and otherwise the element at floor(fraction × (n − 1)).
double Percentile(std::vector<float> values, double fraction)
{
    if (values.empty())
        return 0.0;
    std::sort(values.begin(), values.end());
    return values[static_cast<size_t>(fraction * double(values.size() - 1))];
}

void PrintTimes(const char* name, const std::vector<float>& times)
{
    const double mean = times.empty() ? 0.0 : std::accumulate(times.begin(), times.end(), 0.0) / double(times.size());
    std::printf("  %-18s %9zu: mean %7.2f us, median %7.2f, 99.9%% %7.1f, most %7.1f us\n", name, times.size(),
                mean, Percentile(times, 0.5), Percentile(times, 0.999), Percentile(times, 1.0));
}

void RunMatch(int games, const SelfPlay::Seat& tried, const SelfPlay::Seat& opponent)
{
    Figures figures;
    GameBoard board;  // never shown: its decisions alone
    Match match(board, figures);
    match.tried = tried;
    match.opponent = opponent;
    const char* const triedName = tried.forGame ? "Expert for the game" : "Expert";
    const char* const opponentName = opponent.level == 0 ? "Standard" : "Expert";
    // At least one pair is played, and an odd count loses a game: 5 gives 2 pairs, and 0 or 1
    // still gives 2 games.
    const int pairs = std::max(1, games / 2);
    const double start = ThreadSeconds();
    for (int pair = 0; pair < pairs; ++pair) {
        // The same decks twice, the seats swapped.
        const uint64_t seed = kMatchSeed * 1000003u + static_cast<uint64_t>(pair);
        // first is a win for the tried side dealing first from seat 0, and second is its win from
        // seat 1 on the same decks.
        const int first = match.Play(seed, 0) == 0 ? 1 : 0;
        const int second = match.Play(seed, 1) == 1 ? 1 : 0;
        figures.games += 2;
        figures.expertWins += first + second;
        const double result = (first + second) / 2.0;
        figures.pairSquares += result * result;
        ++figures.pairs;
        if ((pair + 1) % 5000 == 0) {
            std::printf("  ... %lld games, %s %.2f%%\n", figures.games, triedName,
                        100.0 * double(figures.expertWins) / double(figures.games));
            std::fflush(stdout);
        }
    }
    const double seconds = ThreadSeconds() - start;

    const double rate = double(figures.expertWins) / double(figures.games);
    const double pairMean = rate;
    // Each pair holds two games, so the pairs' mean equals rate. The interval treats a pair as one
    // sample, because the shared decks tie its two games together. For pair results 1, 0.5, 0.5, 0
    // the mean is 0.5, the variance is 1.5 / 4 − 0.25 = 0.125, and the half-width is 1.96 ×
    // √(0.125 / 4) ≈ 0.35.
    const double pairVariance = figures.pairSquares / double(figures.pairs) - pairMean * pairMean;
    const double half = 1.96 * std::sqrt(std::max(0.0, pairVariance) / double(figures.pairs));
    std::printf("\n%s against %s: %lld games (%lld deals, each deck played twice, seats swapped)\n", triedName,
                opponentName, figures.games, figures.deals);
    std::printf("%s won %lld: %.2f%% (95%% interval %.2f%% to %.2f%%), in %.0f s of processor time\n", triedName,
                figures.expertWins, 100.0 * rate, 100.0 * (rate - half), 100.0 * (rate + half), seconds);
    std::printf("Points a deal by source (each side's points over all the deals played, dealer or not):\n");
    std::printf("  %-8s", "");
    for (const char* name : kSourceNames)
        std::printf(" %8s", name);
    std::printf(" %8s\n", "all");
    double totals[2] = {};
    // Row 1, the tried side, prints first. Both rows are divided by the same count of deals, so
    // their totals and the margin compare directly.
    for (int level : {1, 0}) {
        std::printf("  %-8s", level == 1 ? "tried" : "opponent");
        for (int source = 0; source < kPointSources; ++source) {
            const double perDeal = double(figures.points[level][source]) / double(figures.deals);
            totals[level] += perDeal;
            std::printf(" %8.3f", perDeal);
        }
        std::printf(" %8.3f\n", totals[level]);
    }
    std::printf("  %-8s", "margin");
    for (int source = 0; source < kPointSources; ++source)
        std::printf(" %+8.3f", double(figures.points[1][source] - figures.points[0][source]) / double(figures.deals));
    std::printf(" %+8.3f\n", totals[1] - totals[0]);
    std::printf("Decision times (this thread's processor time):\n");
    PrintTimes("tried discards", figures.decisions[1][0]);
    PrintTimes("tried cards", figures.decisions[1][1]);
    PrintTimes("opponent discards", figures.decisions[0][0]);
    PrintTimes("opponent cards", figures.decisions[0][1]);
}

} // namespace

// Without forGame the level-1 seat plays the default seat once. With forGame, a level-1 seat set
// to forGame plays the default seat and then the plain level-1 seat.
void RunMatchBench(int games, bool forGame)
{
    SelfPlay::Seat expert;
    expert.level = 1;
    SelfPlay::Seat standard;
    if (!forGame) {
        RunMatch(games, expert, standard);
        return;
    }
    SelfPlay::Seat forTheGame = expert;
    forTheGame.forGame = true;
    RunMatch(games, forTheGame, standard);
    RunMatch(games, forTheGame, expert);
}
