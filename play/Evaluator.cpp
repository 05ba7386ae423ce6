#include "play/Evaluator.h"

#include "play/ChanceTable.h"
#include "play/Chances.h"
#include "play/PlaySequence.h"
#include "scoring/HandCount.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

namespace {

constexpr int kUnseenAtDiscard = 46;

// Fifteens, pairs and runs of five ranks (0..12), whatever their suits: the
// counter's own, asked with suits that make neither a flush nor His Nobs.
int RankPoints(int r0, int r1, int r2, int r3, int starter)
{
    const CardId cards[5] = {13 + r0, 26 + r1, 39 + r2, 13 + r3, starter};
    return CountHandCards(cards, true);
}

} // namespace

double ExpectedCrib(const CardId laid[2], const CardId kept[4], double* counts)
{
    int unseenRank[13];
    int unseenSuit[4];
    std::fill(unseenRank, unseenRank + 13, 4);
    std::fill(unseenSuit, unseenSuit + 4, 13);
    bool seen[52] = {};
    for (const CardId* group : {laid, kept})
        for (int i = 0; i < (group == laid ? 2 : 4); ++i) {
            --unseenRank[CardRank(group[i])];
            --unseenSuit[CardSuit(group[i])];
            seen[group[i]] = true;
        }

    // The other side's two cards and the starter: every pair of the 46 unseen
    // and every one of the 44 left, 45,540 alike. Fifteens, pairs and runs
    // need only the ranks, each taken as often as the unseen cards allow it.
    const int a = CardRank(laid[0]);
    const int b = CardRank(laid[1]);
    double rankSum = 0.0;
    for (int x = 0; x < 13; ++x) {
        for (int y = x; y < 13; ++y) {
            const int pairs = x == y ? unseenRank[x] * (unseenRank[x] - 1) / 2 : unseenRank[x] * unseenRank[y];
            if (pairs == 0)
                continue;
            for (int s = 0; s < 13; ++s) {
                const int starters = unseenRank[s] - (s == x) - (s == y);
                if (starters <= 0)
                    continue;
                const int points = RankPoints(a, b, x, y, s);
                rankSum += double(pairs) * starters * points;
                if (counts != nullptr)
                    counts[std::min(29, points)] += double(pairs) * starters;
            }
        }
    }
    constexpr double kDeals = 1035.0 * 44.0;
    double expected = rankSum / kDeals;
    if (counts != nullptr)
        for (int points = 0; points < 30; ++points)
            counts[points] /= kDeals;

    // A crib flush: all five of one suit, the laid two already alike.
    if (CardSuit(laid[0]) == CardSuit(laid[1])) {
        const double u = unseenSuit[CardSuit(laid[0])];
        expected += 5.0 * (u * (u - 1.0) / 2.0) * (u - 2.0) / kDeals;
    }
    // His Nobs: a laid jack with a starter of its suit (any unseen card alike),
    // or an unseen jack among the other side's two with another of its suit
    // turned: (u - 1) starters for each of its 44 partners' 44 starters.
    for (const CardId card : {laid[0], laid[1]})
        if (CardRank(card) == kJackRank)
            expected += double(unseenSuit[CardSuit(card)]) / kUnseenAtDiscard;
    for (int suit = 0; suit < 4; ++suit)
        if (!seen[suit * 13 + kJackRank])
            expected += double(unseenSuit[suit] - 1) / 1035.0;
    return expected;
}

namespace {

// What the Expert's play gives each side on average, dealer and not (its
// matches' figures): near the hole a discard is valued with the play taken
// at that.
constexpr int kDealerPlayPoints = 3;
constexpr int kOtherPlayPoints = 2;

// The chance at the deal's end of each split: over every starter, the kept
// four's count, the crib's counts and the other side's hand taken to count
// as a hand the chooser's best split would (its counts over the starters),
// in the show's order, then the table's chance before the next deal.
void SplitChances(std::array<SplitValue, 15>& splits, const int handCounts[15][kUnseenAtDiscard],
                  const double cribCounts[15][30], bool ownCrib, const DealScores& scores)
{
    const int best = BestSplit(splits);  // by points: no chances yet
    double theirs[30] = {};
    for (int s = 0; s < kUnseenAtDiscard; ++s)
        theirs[std::min(29, handCounts[best][s])] += 1.0 / kUnseenAtDiscard;
    const int mine = scores.mine + (ownCrib ? kDealerPlayPoints : kOtherPlayPoints);
    const int other = scores.theirs + (ownCrib ? kOtherPlayPoints : kDealerPlayPoints);
    ShowOdds odds;
    odds.hole = scores.hole;
    for (int i = 0; i < 15; ++i) {
        std::copy(cribCounts[i], cribCounts[i] + 30, odds.crib);
        // The chance for each count of one's own hand, each found once.
        double byCount[30];
        std::fill(byCount, byCount + 30, -1.0);
        double chance = 0.0;
        for (int s = 0; s < kUnseenAtDiscard; ++s) {
            const int count = std::min(29, handCounts[i][s]);
            if (byCount[count] < 0.0) {
                byCount[count] = 0.0;
                for (int t = 0; t < 30; ++t)
                    if (theirs[t] > 0.0)
                        byCount[count] += theirs[t] * ShowChance(mine, other, ownCrib, count, t, odds);
            }
            chance += byCount[count];
        }
        splits[i].chance = chance / kUnseenAtDiscard;
    }
}

} // namespace

std::array<SplitValue, 15> ValueSplits(const CardId six[6], bool ownCrib, const DealScores* forGame)
{
    std::array<SplitValue, 15> splits{};
    int handCounts[15][kUnseenAtDiscard] = {};
    double cribCounts[15][30] = {};
    int index = 0;
    for (int first = 0; first < 5; ++first) {
        for (int second = first + 1; second < 6; ++second) {
            SplitValue& split = splits[index];
            split.first = first;
            split.second = second;
            CardId cards[5];
            int kept = 0;
            for (int p = 0; p < 6; ++p)
                if (p != first && p != second)
                    cards[kept++] = six[p];
            int handSum = 0;
            int starters = 0;
            for (CardId starter = 0; starter < 52; ++starter) {
                if (std::find(six, six + 6, starter) != six + 6)
                    continue;
                cards[4] = starter;
                const int count = CountHandCards(cards, false);
                handSum += count;
                handCounts[index][starters++] = count;
            }
            const CardId laid[2] = {six[first], six[second]};
            split.hand = double(handSum) / kUnseenAtDiscard;
            split.crib = ExpectedCrib(laid, cards, forGame != nullptr ? cribCounts[index] : nullptr);
            split.total = split.hand + (ownCrib ? split.crib : -split.crib);
            ++index;
        }
    }
    if (forGame != nullptr)
        SplitChances(splits, handCounts, cribCounts, ownCrib, *forGame);
    return splits;
}

int BestSplit(const std::array<SplitValue, 15>& splits)
{
    int best = 0;
    for (int i = 1; i < 15; ++i) {
        const double gain = splits[i].chance - splits[best].chance;
        if (gain > 1e-9 || (gain >= -1e-9 && splits[i].total > splits[best].total + 1e-9))
            best = i;
    }
    return best;
}

namespace {

// A point that wins the game outweighs any number of points later.
constexpr double kWin = 1000.0;

// The rest of the play with both hands known: side 0 the chooser, side 1 the
// other. The chooser lays the card best for it (most points for less
// against); the other side takes the most points it can at once and, among
// the cards that score that, is taken to lay any alike. The chooser's turns
// are searched with alpha-beta bounds: the value is exact whenever it lies
// inside them.
struct PlaySearch {
    int32_t hand[2][4] = {};
    int held[2] = {};
    int need[2] = {};  // points each side still needs to win
    // What each hand counts in the show, and the side that counts first.
    int handPoints[2] = {};
    int countsFirst = 0;
    // Positions searched, the measure of a decision's work.
    long long nodes = 0;
    // Whether some line searched ends the game, whose kWin then weighs in the values.
    bool gameEnds = false;
    // When given, the values are the chooser's chances of winning the game
    // rather than points.
    const ShowOdds* odds = nullptr;

    double Won(int side)
    {
        gameEnds = true;
        if (odds != nullptr)
            return side == 0 ? 1.0 : 0.0;
        return side == 0 ? kWin : -kWin;
    }

    // The play is over: a hand that reaches 121 in the show wins, the
    // non-dealer's first. The crib is left out: no side counts on it.
    double EndOfPlay()
    {
        if (odds != nullptr)
            return ShowChance(odds->hole - need[0], odds->hole - need[1], countsFirst == 1, handPoints[0],
                              handPoints[1], *odds);
        for (const int side : {countsFirst, 1 - countsFirst})
            if (handPoints[side] >= need[side])
                return Won(side);
        return 0.0;
    }

    bool CanLay(int side, int count) const
    {
        for (int i = 0; i < held[side]; ++i)
            if (count + Rank1Value(hand[side][i]) <= kMaxCount)
                return true;
        return false;
    }

    // Net points to come, side to lay next, last the side that laid last.
    double Turn(int side, int count, const PlaySequence& sequence, int last, double alpha, double beta)
    {
        ++nodes;
        // The cards that fit, one of each rank, those that score most first.
        int moves[4];
        int points[4];
        int n = 0;
        for (int i = 0; i < held[side]; ++i) {
            const int32_t rank1 = hand[side][i];
            bool tried = false;
            for (int j = 0; j < i; ++j)
                tried = tried || hand[side][j] == rank1;
            if (tried || count + Rank1Value(rank1) > kMaxCount)
                continue;
            PlaySequence next = sequence;
            SequenceAppend(next, rank1);
            const int scored = ScorePlay(next);
            int k = n++;
            for (; k > 0 && points[k - 1] < scored; --k) {
                moves[k] = moves[k - 1];
                points[k] = points[k - 1];
            }
            moves[k] = i;
            points[k] = scored;
        }
        if (n > 0) {
            if (side == 1) {
                // The other side does not see the chooser's cards, so it
                // cannot pick the one worst for them: its equal-scoring cards
                // are weighed alike. A mean has no bounds to cut on: each card
                // is searched in full.
                constexpr double kAll = std::numeric_limits<double>::infinity();
                const int moveCount = static_cast<int>(std::count(points, points + n, points[0]));
                double sum = 0.0;
                for (int m = 0; m < moveCount; ++m)
                    sum += Lay(side, moves[m], points[m], count, sequence, -kAll, kAll);
                return sum / moveCount;
            }
            double best = -std::numeric_limits<double>::infinity();
            for (int m = 0; m < n && alpha < beta; ++m) {
                const double value = Lay(side, moves[m], points[m], count, sequence, alpha, beta);
                best = std::max(best, value);
                alpha = std::max(alpha, value);
            }
            return best;
        }

        const int other = 1 - side;
        if (CanLay(other, count))
            return Turn(other, count, sequence, last, alpha, beta);
        // Neither can lay: the go (or the last card) to whoever laid last.
        if (count == 0 || last < 0)
            return EndOfPlay();
        if (need[last] <= 1)
            return Won(last);
        const double go = odds != nullptr ? 0.0 : last == 0 ? 1.0 : -1.0;
        --need[last];
        const double value = go + NewCount(last, alpha - go, beta - go);
        ++need[last];
        return value;
    }

    // After a reset the side that did not lay last leads, if it has cards.
    double NewCount(int last, double alpha, double beta)
    {
        if (held[0] == 0 && held[1] == 0)
            return EndOfPlay();
        const int lead = held[1 - last] > 0 ? 1 - last : last;
        return Turn(lead, 0, PlaySequence{}, -1, alpha, beta);
    }

    // Lays card i of side, which scores points.
    double Lay(int side, int i, int points, int count, const PlaySequence& sequence, double alpha, double beta)
    {
        if (points >= need[side])
            return Won(side);
        const int32_t rank1 = hand[side][i];
        PlaySequence next = sequence;
        SequenceAppend(next, rank1);
        need[side] -= points;
        std::swap(hand[side][i], hand[side][--held[side]]);
        const int newCount = count + Rank1Value(rank1);
        const double scored = odds != nullptr ? 0.0 : side == 0 ? points : -points;
        const double value = scored
            + (newCount == kMaxCount ? NewCount(side, alpha - scored, beta - scored)
                                     : Turn(1 - side, newCount, next, side, alpha - scored, beta - scored));
        std::swap(hand[side][i], hand[side][held[side]++]);
        need[side] += points;
        return value;
    }
};

// Draws the other side's hands: every one when they are few, else a fixed
// sample, the same for the same view so that a choice never changes on asking
// again.
// Fewer at the first card of a deal, whose searches are the longest, to keep
// every decision well under a millisecond.
constexpr int kEnumerateUpTo = 96;
constexpr int kSamples = 48;
constexpr int kSamplesFullHands = 24;
// The positions a decision may search, whatever the hands: the sample ends
// there (about 0.6 ms on the machines tried; one in a thousand decisions
// reaches it).
constexpr long long kNodeBudget = 25000;
// Each line of a search in chances ends in the show's chances: fewer lines.
constexpr long long kChanceNodeBudget = 10000;

uint64_t ViewSeed(const PlayView& view)
{
    uint64_t h = 1469598103934665603ull;
    const auto mix = [&h](int64_t v) {
        h ^= static_cast<uint64_t>(v);
        h *= 1099511628211ull;
    };
    mix(view.count);
    for (int32_t entry : view.sequence.entries)
        mix(entry);
    for (int i = 0; i < view.mineCount; ++i)
        mix(view.mine[i]);
    mix(view.theirCount);
    for (int32_t n : view.unseen)
        mix(n);
    mix(view.theirGoRoom);
    return h;
}

template <typename Visit>
void ForEachRankHand(const int32_t pool[14], int cards, Visit visit)
{
    // Rank multisets of the given size with their number of card hands.
    int32_t hand[4] = {};
    const auto recurse = [&](auto& self, int fromRank, int placed, double ways) -> void {
        // A hand holds four cards at most, which also bounds the index below.
        if (placed == cards || placed == 4) {
            visit(static_cast<const int32_t*>(hand), ways);
            return;
        }
        for (int r = fromRank; r <= 13; ++r) {
            int32_t already = 0;
            for (int i = 0; i < placed; ++i)
                already += hand[i] == r;
            if (pool[r] <= already)
                continue;
            hand[placed] = r;
            // Choosing one more of rank r: C(n, m+1) / C(n, m) = (n - m) / (m + 1).
            self(self, r, placed + 1, ways * double(pool[r] - already) / double(already + 1));
        }
    };
    recurse(recurse, 1, 0, 1.0);
}

long long CountRankHands(const int32_t pool[14], int cards)
{
    long long n = 0;
    ForEachRankHand(pool, cards, [&n](const int32_t*, double) { ++n; });
    return n;
}

} // namespace

namespace {

// Each hand the other side may hold, from the unseen cards worth more than
// the room at which it could not lay, given to visit with its weight: every
// one when they are few, else the view's fixed sample, until the searches
// have spent the budget.
template <typename Visit>
void ForTheirHands(const PlayView& view, long long budget, Visit visit)
{
    int32_t pool[14] = {};
    int poolSize = 0;
    for (int r = 1; r <= 13; ++r) {
        pool[r] = Rank1Value(r) > view.theirGoRoom ? std::max(0, view.unseen[r]) : 0;
        poolSize += pool[r];
    }
    const int theirCards = std::clamp(view.theirCount, 0, std::min(4, poolSize));
    long long spent = 0;
    if (CountRankHands(pool, theirCards) <= kEnumerateUpTo) {
        ForEachRankHand(pool, theirCards, [&](const int32_t* theirs, double weight) { visit(theirs, theirCards, weight); });
        return;
    }
    std::vector<int32_t> cards;
    for (int r = 1; r <= 13; ++r)
        cards.insert(cards.end(), pool[r], r);
    std::mt19937_64 random(ViewSeed(view));
    const int samples = view.mineCount + theirCards >= 8 ? kSamplesFullHands : kSamples;
    for (int s = 0; s < samples && spent < budget; ++s) {
        for (int k = 0; k < theirCards; ++k)
            std::swap(cards[k], cards[k + random() % (cards.size() - k)]);
        spent += visit(cards.data(), theirCards, 1.0);
    }
}

// The search set up for one hand of the other side.
PlaySearch SearchFor(const PlayView& view, const int32_t* theirs, int theirCards)
{
    PlaySearch search;
    search.held[0] = view.mineCount;
    std::copy(view.mine, view.mine + view.mineCount, search.hand[0]);
    search.held[1] = theirCards;
    std::copy(theirs, theirs + theirCards, search.hand[1]);
    search.need[0] = std::max(1, kGameHole - view.myScore);
    search.need[1] = std::max(1, kGameHole - view.theirScore);
    search.countsFirst = view.myCrib != 0 ? 1 : 0;
    search.handPoints[0] = view.myHandPoints;
    if (view.starterRank1 >= 1 && view.theirLaidCount + theirCards == 4) {
        int32_t four[4];
        std::copy(view.theirLaid, view.theirLaid + view.theirLaidCount, four);
        std::copy(theirs, theirs + theirCards, four + view.theirLaidCount);
        search.handPoints[1] = RankPoints(four[0] - 1, four[1] - 1, four[2] - 1, four[3] - 1, view.starterRank1 - 1);
    }
    return search;
}

} // namespace

PlayValues ValuePlays(const PlayView& view, const ShowOdds* odds)
{
    PlayValues result;
    int candidates[4];
    int candidateCount = 0;
    for (int i = 0; i < view.mineCount; ++i) {
        if (view.count + Rank1Value(view.mine[i]) > kMaxCount)
            continue;
        candidates[candidateCount++] = i;
    }
    if (candidateCount == 0)
        return result;

    double values[4] = {};
    int pointsNow[4] = {};
    for (int c = 0; c < candidateCount; ++c) {
        PlaySequence next = view.sequence;
        SequenceAppend(next, view.mine[candidates[c]]);
        pointsNow[c] = ScorePlay(next);
    }

    double totalWeight = 0.0;
    ForTheirHands(view, odds != nullptr ? kChanceNodeBudget : kNodeBudget, [&](const int32_t* theirs, int theirCards, double weight) {
        PlaySearch search = SearchFor(view, theirs, theirCards);
        search.odds = odds;
        constexpr double kAll = std::numeric_limits<double>::infinity();
        for (int c = 0; c < candidateCount; ++c)
            values[c] += weight * search.Lay(0, candidates[c], pointsNow[c], view.count, view.sequence, -kAll, kAll);
        totalWeight += weight;
        result.gameEnds = result.gameEnds || search.gameEnds;
        return search.nodes;
    });

    int order[4] = {0, 1, 2, 3};
    std::stable_sort(order, order + candidateCount, [&](int x, int y) {
        return values[x] > values[y] + 1e-9 * totalWeight;
    });
    for (int k = 0; k < candidateCount; ++k) {
        const int c = order[k];
        result.cards[k] = {candidates[c], pointsNow[c], values[c] / totalWeight};
    }
    result.size = candidateCount;
    return result;
}

double ChanceOfWinning(const PlayView& view, int toLay, const ShowOdds& odds)
{
    double chance = 0.0;
    double totalWeight = 0.0;
    ForTheirHands(view, kChanceNodeBudget, [&](const int32_t* theirs, int theirCards, double weight) {
        PlaySearch search = SearchFor(view, theirs, theirCards);
        search.odds = &odds;
        constexpr double kAll = std::numeric_limits<double>::infinity();
        const int last = view.count == 0 ? -1 : view.lastLaidMine != 0 ? 0 : 1;
        chance += weight * search.Turn(toLay, view.count, view.sequence, last, -kAll, kAll);
        totalWeight += weight;
        return search.nodes;
    });
    return totalWeight > 0.0 ? chance / totalWeight : 0.5;
}

double ShowChance(int myScore, int theirScore, bool myCrib, int myHand, int theirHand, const ShowOdds& odds)
{
    const int hole = odds.hole;
    // The non-dealer's hand first, then the dealer's.
    for (const bool mine : {!myCrib, myCrib}) {
        if (odds.handCounted[mine ? 0 : 1])
            continue;
        if (mine && (myScore += myHand) >= hole)
            return 1.0;
        if (!mine && (theirScore += theirHand) >= hole)
            return 0.0;
    }
    // Then the crib, and the next deal, dealt by the side that counted first;
    // the table looked up in place, as every line of a search ends here.
    const ChanceTable& table = ShippedChances(hole);
    const auto next = [&](int mine, int theirs) {
        if (table.hole != hole)
            return myCrib ? 1.0 - WinChance(theirs, mine, hole) : WinChance(mine, theirs, hole);
        return myCrib ? 1.0 - table.At(theirs, mine) : table.At(mine, theirs);
    };
    if (odds.cribCounted)
        return next(myScore, theirScore);
    double chance = 0.0;
    for (int points = 0; points < 30; ++points) {
        const double p = odds.crib[points];
        if (p <= 0.0)
            continue;
        if (myCrib)
            chance += p * (myScore + points >= hole ? 1.0 : next(myScore + points, theirScore));
        else
            chance += p * (theirScore + points >= hole ? 0.0 : next(myScore, theirScore + points));
    }
    return chance;
}
