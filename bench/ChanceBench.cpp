/*
 * Measures how well the WinChance table agrees with whole games that two level-1 seats play
 * against each other from fixed board positions. It also times PlayerChance during such games.
 * TimeShownChance goes first. It plays 2,000 deals from random scores through TimedChances, whose
 * Deciding hook times each PlayerChance call. RunChanceBench then returns if games is 0. Otherwise
 * it plays that many whole games from each kPositions entry through PlayGame, and compares seat
 * 0's share of wins with the table. Each position has its own seeded generator, so its figures
 * repeat from run to run whatever the other positions do.
 */
#include "bench/ChanceBench.h"
#include "bench/Timing.h"

#include "game/GameBoard.h"
#include "play/Chances.h"
#include "play/SelfPlay.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>
#include <random>
#include <vector>

namespace {

// Seat 0 starts at dealer and deals first in PlayGame, seat 1 starts at other, and hole is written
// to play.hole and passed to WinChance, so the table and the games are asked the same question.
struct Position {
    int dealer;
    int other;
    int hole;
};

// The start, close finishes, either side ahead, and the same for games to 61.
constexpr Position kPositions[] = {
    {0, 0, 121},    {35, 37, 121},   {60, 60, 121},   {75, 90, 121},   {90, 75, 121},   {80, 100, 121},
    {100, 80, 121}, {95, 105, 121},  {105, 95, 121},  {100, 110, 121}, {110, 100, 121}, {112, 112, 121},
    {115, 118, 121}, {118, 115, 121}, {117, 117, 121}, {120, 119, 121}, {119, 120, 121}, {0, 0, 61},
    {30, 40, 61},   {40, 30, 61},    {50, 50, 61},    {55, 58, 61},    {58, 55, 61},    {57, 57, 61},
};

// Whole games from a position: seat 0 deals first.
int PlayGame(SelfPlay& play, const Position& position, std::mt19937_64& random)
{
    // Both seats are reset before every game so nothing carries over from the last one, and both
    // are set to level 1, so seat 0's wins measure the position alone.
    play.seats[0] = SelfPlay::Seat{};
    play.seats[1] = SelfPlay::Seat{};
    play.seats[0].level = play.seats[1].level = 1;
    play.seats[0].score = position.dealer;
    play.seats[1].score = position.other;
    play.hole = position.hole;
    std::vector<CardId> deck(52);
    // The dealer alternates and the deck is refilled 0 to 51 before each shuffle. PlayDeal returns
    // a negative value while nobody has won, so this loop ends only through a win.
    for (int seat = 0;; seat = 1 - seat) {
        std::iota(deck.begin(), deck.end(), 0);
        std::shuffle(deck.begin(), deck.end(), random);
        const int winner = play.PlayDeal(deck, seat);
        if (winner >= 0)
            return winner;
    }
}

// Deals of the Expert against itself in which, at every card, the chance
// the other seat would be shown is timed.
class TimedChances : public SelfPlay {
public:
    // The board is kept because Deciding reads its record and asks it for PlayerChance.
    explicit TimedChances(GameBoard& chooser) : SelfPlay(chooser), board(chooser) {}
    // micros holds one time per call, and sum adds up the chances so the printed mean is sum over
    // the count of calls.
    std::vector<float> micros;
    double sum = 0.0;

private:
    GameBoard& board;
    void Deciding() override
    {
        GameRecord& r = board.record;
        // Not at the discards, which are asked with none made yet.
        if (r.opponentDiscarded == 0)
            return;
        // The phase is set to the play only around the call, and set to the discard phase again
        // after it.
        r.phase = kPhasePlay;
        // ThreadSeconds is this thread's processor time, and the difference times 1e6 gives
        // microseconds.
        const double start = ThreadSeconds();
        sum += board.PlayerChance();
        micros.push_back(static_cast<float>((ThreadSeconds() - start) * 1e6));
        r.phase = kPhaseDiscard;
    }
};

void TimeShownChance()
{
    GameBoard board;
    TimedChances play(board);
    std::mt19937_64 random(20261210u);
    std::vector<CardId> deck(52);
    // Scores are drawn in 0 to 120 for each deal, and deal % 2 alternates which seat deals.
    for (int deal = 0; deal < 2000; ++deal) {
        play.seats[0] = SelfPlay::Seat{};
        play.seats[1] = SelfPlay::Seat{};
        play.seats[0].level = play.seats[1].level = 1;
        play.seats[0].score = static_cast<int>(random() % 121);
        play.seats[1].score = static_cast<int>(random() % 121);
        std::iota(deck.begin(), deck.end(), 0);
        std::shuffle(deck.begin(), deck.end(), random);
        play.PlayDeal(deck, deal % 2);
    }
    std::sort(play.micros.begin(), play.micros.end());
    // Picks from the sorted times at floor(fraction × (n − 1)). With 1,001 times, 0.5 reads index
    // 500, 0.999 reads index 999 and 1.0 reads the largest.
    const auto at = [&](double fraction) { return play.micros[static_cast<size_t>(fraction * double(play.micros.size() - 1))]; };
    std::printf("The chance shown during the play, at %zu cards of 2,000 deals from random scores: median %.1f us, "
                "99.9%% %.1f us, most %.1f us (mean chance %.3f)\n",
                play.micros.size(), at(0.5), at(0.999), at(1.0), play.sum / double(play.micros.size()));
}

} // namespace

void RunChanceBench(int games)
{
    TimeShownChance();
    if (games == 0)
        return;
    GameBoard board;  // never shown: its decisions alone
    SelfPlay play(board);
    std::printf("\nThe table of chances against %d whole games of the Expert against itself from each position\n",
                games);
    std::printf("  %-11s %6s %8s %8s %20s %7s\n", "position", "hole", "table", "games", "95% interval", "z");
    double sumSquares = 0.0;
    int inside = 0;
    double worst = 0.0;
    const double start = ThreadSeconds();
    for (size_t i = 0; i < std::size(kPositions); ++i) {
        const Position& position = kPositions[i];
        // The seed is offset by the position's index, so each row is reproducible on its own.
        std::mt19937_64 random(20261209u + i);
        int wins = 0;
        for (int g = 0; g < games; ++g)
            wins += PlayGame(play, position, random) == 0 ? 1 : 0;
        const double table = WinChance(position.dealer, position.other, position.hole);
        const double share = double(wins) / games;
        // Half the 95% interval is taken from the games' own share. For share 0.6 over 1,000
        // games, 1.96 × √(0.24 / 1000) ≈ 0.030, which gives 56.96% to 63.04%.
        const double half = 1.96 * std::sqrt(share * (1.0 - share) / games);
        // The spread is taken from the table's chance instead. The 1e-12 floor keeps the division
        // finite when the table says 0 or 1. For table 0.5 over 1,000 games the spread is 0.0158,
        // so a share of 0.52 gives z ≈ 1.26.
        const double spread = std::sqrt(std::max(1e-12, table * (1.0 - table)) / games);
        const double z = (share - table) / spread;
        // If the table were exact, the squared z over the 24 positions would sum to about 24 from
        // chance alone.
        sumSquares += z * z;
        inside += std::abs(share - table) <= half ? 1 : 0;
        worst = std::max(worst, std::abs(share - table));
        std::printf("  %3d to %3d  %6d %7.2f%% %7.2f%% %8.2f%% to %6.2f%% %+7.2f\n", position.dealer, position.other,
                    position.hole, 100.0 * table, 100.0 * share, 100.0 * (share - half), 100.0 * (share + half), z);
        // Flushing shows each row as soon as its games end, since the rows can take long.
        std::fflush(stdout);
    }
    std::printf("Sum of squared z over %zu positions: %.1f; the table inside the games' interval at %d; "
                "the largest difference %.2f points; %.0f s of processor time\n",
                std::size(kPositions), sumSquares, inside, 100.0 * worst, ThreadSeconds() - start);
}
