#include "bench/MatchBench.h"
#include "bench/Timing.h"

#include "game/GameBoard.h"
#include "play/PlaySequence.h"
#include "scoring/HandCount.h"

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

constexpr uint64_t kMatchSeed = 20261207u;
enum Source { kPlay, kHand, kCrib, kHeels, kSources };
const char* const kSourceNames[kSources] = {"play", "hand", "crib", "heels"};

struct Seat {
    int level = 0;        // the opponent it plays as: 0 Standard, 1 Expert
    CardId six[6] = {};   // after its discard: 0 and 5 laid away, 1..4 kept
    bool inHand[6] = {};
    CardId laid[4] = {};
    int laidCount = 0;
    int goRoom = 0;
    int score = 0;
};

struct Figures {
    long long games = 0;
    long long expertWins = 0;
    long long pairs = 0;
    double pairSquares = 0.0;  // sum of squared pair results, for the interval
    long long deals = 0;
    long long points[2][kSources] = {};  // [0] Standard, [1] Expert
    // Microseconds of each decision: [level][0 discards, 1 cards].
    std::vector<float> decisions[2][2];
};

// One game between the two, each decision asked of a board that stands in
// the computer's seat for whichever side is to choose.
class Match {
public:
    Match(GameBoard& chooser, Figures& tally) : board(chooser), figures(tally) {}

    // Plays a game; seat 0 deals first. Returns the winning seat.
    int Play(uint64_t seed, int level0, int level1)
    {
        seats[0] = Seat{};
        seats[1] = Seat{};
        seats[0].level = level0;
        seats[1].level = level1;
        std::mt19937_64 random(seed);
        for (int seat = 0;; seat = 1 - seat) {
            std::vector<CardId> deck(52);
            std::iota(deck.begin(), deck.end(), 0);
            std::shuffle(deck.begin(), deck.end(), random);
            ++figures.deals;
            const int winner = Deal(deck, seat);
            if (winner >= 0)
                return winner;
        }
    }

private:
    GameBoard& board;
    Figures& figures;
    Seat seats[2];
    CardId starter = 0;
    int dealer = 0;

    bool Peg(int side, int points, Source source)
    {
        figures.points[seats[side].level][source] += points;
        seats[side].score = std::min(kGameHole, seats[side].score + points);
        return seats[side].score >= kGameHole;
    }

    void Timed(int level, int kind, double start)
    {
        figures.decisions[level][kind].push_back(static_cast<float>((ThreadSeconds() - start) * 1e6));
    }

    // The board's record as the side to choose sees the table.
    void TakeSeat(int side)
    {
        GameRecord& r = board.record;
        const Seat& me = seats[side];
        const Seat& other = seats[1 - side];
        r.dealOpponent = me.level;
        r.playerCrib = side == dealer ? 0 : 1;
        std::copy(me.six, me.six + 6, r.deal + 6);
        std::copy(other.six, other.six + 6, r.deal);
        r.deal[12] = starter;
        for (int p = 0; p < 6; ++p) {
            r.opponentHandSprites[p].suit1 = me.inHand[p] ? CardSuit(me.six[p]) + 1 : kSuitEmpty;
            r.playerHandSprites[p].suit1 = other.inHand[p] ? CardSuit(other.six[p]) + 1 : kSuitEmpty;
        }
        for (int i = 0; i < 4; ++i) {
            const auto place = [i](CardSprite& sprite, const Seat& seat) {
                sprite.suit1 = i < seat.laidCount ? CardSuit(seat.laid[i]) + 1 : kSuitEmpty;
                sprite.rank1 = i < seat.laidCount ? CardRank(seat.laid[i]) + 1 : 0;
            };
            place(r.opponentPileSprites[i], me);
            place(r.playerPileSprites[i], other);
        }
        r.opponentGoRoom = me.goRoom;
        r.playerGoRoom = other.goRoom;
        r.opponentFrontHole = me.score;
        r.playerFrontHole = other.score;
    }

    bool CanLay(int side, int count) const
    {
        for (int p = 1; p <= 4; ++p)
            if (seats[side].inHand[p] && count + CardValue(seats[side].six[p]) <= 31)
                return true;
        return false;
    }

    int Deal(const std::vector<CardId>& deck, int dealerSeat)
    {
        dealer = dealerSeat;
        GameRecord& r = board.record;
        starter = deck[12];
        for (int side = 0; side < 2; ++side) {
            Seat& seat = seats[side];
            std::copy(deck.begin() + 6 * side, deck.begin() + 6 * side + 6, r.deal + 6);
            r.phase = kPhaseDiscard;
            r.opponentDiscarded = 0;
            r.playerCrib = side == dealer ? 0 : 1;
            r.dealOpponent = seat.level;
            const double start = ThreadSeconds();
            board.ChooseComputerDiscards();
            Timed(seat.level, 0, start);
            std::copy(r.deal + 6, r.deal + 12, seat.six);
            std::fill(seat.inHand, seat.inHand + 6, true);
            seat.inHand[0] = seat.inHand[5] = false;
            seat.laidCount = 0;
            seat.goRoom = 0;
        }
        if (CardRank(starter) == 10 && Peg(dealer, 2, kHeels))
            return dealer;

        // The play: the non-dealer leads.
        int count = 0;
        int last = -1;
        PlaySequence sequence;
        int side = 1 - dealer;
        for (;;) {
            if (CanLay(side, count)) {
                TakeSeat(side);
                r.runningCount = count;
                r.playSequence = sequence;
                r.lastToPlay = last < 0 ? 0 : (last == side ? kSideOpponent : kSidePlayer);
                const double start = ThreadSeconds();
                const int p = board.ChooseComputerCard();
                Timed(seats[side].level, 1, start);
                Seat& seat = seats[side];
                if (p < 1 || p > 4 || !seat.inHand[p] || count + CardValue(seat.six[p]) > 31) {
                    std::printf("a side chose a card it cannot lay\n");
                    return 1 - side;
                }
                seat.inHand[p] = false;
                seat.laid[seat.laidCount++] = seat.six[p];
                SequenceAppend(sequence, CardRank(seat.six[p]) + 1);
                count += CardValue(seat.six[p]);
                last = side;
                if (Peg(side, ScorePlay(sequence), kPlay))
                    return side;
                if (count == 31) {
                    count = 0;
                    sequence = PlaySequence{};
                    side = seats[1 - side].laidCount < 4 ? 1 - side : side;
                    if (seats[0].laidCount == 4 && seats[1].laidCount == 4)
                        break;
                    continue;
                }
                side = 1 - side;
                continue;
            }
            // Passed over: whatever it still holds is worth more than the room.
            if (seats[side].laidCount < 4)
                seats[side].goRoom = std::max(seats[side].goRoom, 31 - count);
            if (CanLay(1 - side, count)) {
                side = 1 - side;
                continue;
            }
            if (seats[1 - side].laidCount < 4)
                seats[1 - side].goRoom = std::max(seats[1 - side].goRoom, 31 - count);
            if (count > 0 && Peg(last, 1, kPlay))
                return last;
            count = 0;
            sequence = PlaySequence{};
            if (seats[0].laidCount == 4 && seats[1].laidCount == 4)
                break;
            side = seats[1 - last].laidCount < 4 ? 1 - last : last;
        }

        // The show: the non-dealer's hand, the dealer's, the crib.
        for (const int counted : {1 - dealer, dealer}) {
            const Seat& seat = seats[counted];
            const CardId cards[5] = {seat.six[1], seat.six[2], seat.six[3], seat.six[4], starter};
            if (Peg(counted, CountHandCards(cards, false), kHand))
                return counted;
        }
        const Seat& d = seats[dealer];
        const Seat& n = seats[1 - dealer];
        const CardId crib[5] = {d.six[0], d.six[5], n.six[0], n.six[5], starter};
        if (Peg(dealer, CountHandCards(crib, true), kCrib))
            return dealer;
        return -1;
    }
};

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

} // namespace

void RunMatchBench(int games)
{
    Figures figures;
    GameBoard board;  // never shown: its decisions alone
    Match match(board, figures);
    const int pairs = std::max(1, games / 2);
    const double start = ThreadSeconds();
    for (int pair = 0; pair < pairs; ++pair) {
        // The same decks twice, the seats swapped.
        const uint64_t seed = kMatchSeed * 1000003u + static_cast<uint64_t>(pair);
        const int first = match.Play(seed, 1, 0) == 0 ? 1 : 0;
        const int second = match.Play(seed, 0, 1) == 1 ? 1 : 0;
        figures.games += 2;
        figures.expertWins += first + second;
        const double result = (first + second) / 2.0;
        figures.pairSquares += result * result;
        ++figures.pairs;
        if ((pair + 1) % 5000 == 0) {
            std::printf("  ... %lld games, Expert %.2f%%\n", figures.games,
                        100.0 * double(figures.expertWins) / double(figures.games));
            std::fflush(stdout);
        }
    }
    const double seconds = ThreadSeconds() - start;

    const double rate = double(figures.expertWins) / double(figures.games);
    const double pairMean = rate;
    const double pairVariance = figures.pairSquares / double(figures.pairs) - pairMean * pairMean;
    const double half = 1.96 * std::sqrt(std::max(0.0, pairVariance) / double(figures.pairs));
    std::printf("\nExpert against Standard: %lld games (%lld deals, each deck played twice, seats swapped)\n",
                figures.games, figures.deals);
    std::printf("Expert won %lld: %.2f%% (95%% interval %.2f%% to %.2f%%), in %.0f s of processor time\n",
                figures.expertWins, 100.0 * rate, 100.0 * (rate - half), 100.0 * (rate + half), seconds);
    std::printf("Points a deal by source (each side's points over all the deals played, dealer or not):\n");
    std::printf("  %-8s", "");
    for (const char* name : kSourceNames)
        std::printf(" %8s", name);
    std::printf(" %8s\n", "all");
    double totals[2] = {};
    for (int level : {1, 0}) {
        std::printf("  %-8s", level == 1 ? "Expert" : "Standard");
        for (int source = 0; source < kSources; ++source) {
            const double perDeal = double(figures.points[level][source]) / double(figures.deals);
            totals[level] += perDeal;
            std::printf(" %8.3f", perDeal);
        }
        std::printf(" %8.3f\n", totals[level]);
    }
    std::printf("  %-8s", "margin");
    for (int source = 0; source < kSources; ++source)
        std::printf(" %+8.3f", double(figures.points[1][source] - figures.points[0][source]) / double(figures.deals));
    std::printf(" %+8.3f\n", totals[1] - totals[0]);
    std::printf("Decision times (this thread's processor time):\n");
    PrintTimes("Expert discards", figures.decisions[1][0]);
    PrintTimes("Expert cards", figures.decisions[1][1]);
    PrintTimes("Standard discards", figures.decisions[0][0]);
    PrintTimes("Standard cards", figures.decisions[0][1]);
}
