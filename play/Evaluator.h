#pragma once

#include "game/GameRecord.h"

#include <array>

// The one evaluator of discards and plays: the Expert chooses by it and the
// coach shows its numbers, so a hint is always the Expert's own choice.

// One way of laying two of six cards away, valued by expectation over every
// card the chooser cannot see. The other side's two discards are taken as any
// two of the unseen cards, each pair alike; the starter as any other unseen card.
struct SplitValue {
    int first = 0;       // positions (0..5) of the two cards laid away
    int second = 0;
    double hand = 0.0;   // the kept four's mean count over the 46 unseen starters
    double crib = 0.0;   // the crib's expected count, whoever owns it
    double total = 0.0;  // hand plus the crib when it is one's own, minus it when not
    double chance = -1.0;  // the chance of winning the game at the deal's end, when asked for
};

// The scores before the deal, for valuing the splits by the chance of winning.
struct DealScores {
    int32_t mine = 0;
    int32_t theirs = 0;
    int32_t hole = kGameHole;
};

// The fifteen splits in the order (0,1), (0,2) .. (4,5). With scores, each
// also gets its chance at the deal's end (see ValueSplits in the source).
std::array<SplitValue, 15> ValueSplits(const CardId six[6], bool ownCrib, const DealScores* forGame = nullptr);
// The index of the split with the greatest chance when valued for the game,
// then the greatest total; the earlier on a tie.
int BestSplit(const std::array<SplitValue, 15>& splits);
// The crib's expected count from two cards laid away, with the four other
// seen cards (the kept ones) out of the unseen; counts, when given, gets the
// chance of each count of its fifteens, pairs and runs (30 entries).
double ExpectedCrib(const CardId laid[2], const CardId kept[4], double* counts = nullptr);

// Whether the scores are near enough the hole that the Expert chooses by its
// chance of winning rather than by points: some side needs this or fewer.
constexpr int kForGameNeed = 31;
inline bool NearTheHole(int myScore, int theirScore, int hole)
{
    return hole - myScore <= kForGameNeed || hole - theirScore <= kForGameNeed;
}

// What one side knows of the play when it is to lay a card.
struct PlayView {
    int32_t count = 0;
    PlaySequence sequence;       // the ranks laid since the count was last reset
    int32_t mine[4] = {};        // rank1 of the cards still in hand
    int mineCount = 0;
    int theirCount = 0;          // cards the other side still holds
    int32_t unseen[14] = {};     // by rank1: cards this side has not seen
    int32_t theirGoRoom = 0;     // the other side's cards are all worth more than this
    int32_t lastLaidMine = 0;    // 1 when this side laid the last card of the count
    int32_t myScore = 0;         // front pegs; reaching 121 wins at once
    int32_t theirScore = 0;
    // For the show after the play, where the non-dealer counts first: whether
    // the crib is one's own, what one's own hand counts, the starter (rank1,
    // 0 unknown) and the ranks the other side has laid.
    int32_t myCrib = 0;
    int32_t myHandPoints = 0;
    int32_t starterRank1 = 0;
    int32_t theirLaid[4] = {};
    int theirLaidCount = 0;
};

struct PlayValue {
    int index = -1;        // into mine, or -1 when no card fits
    int pointsNow = 0;     // what the card scores as it is laid
    double value = 0.0;    // expected points for less against: the card's own and the rest of the play's
};

struct ShowOdds;

// Every card of mine that fits, valued; the chosen one first, then the others
// by value (ties keep hand order). Empty when no card fits.
struct PlayValues {
    PlayValue cards[4];
    int size = 0;
    bool gameEnds = false;  // some line ends the game: a win weighs in the values as 1000
};
// With odds, each card is valued by the chance of winning the game it
// leaves, searched as ChanceOfWinning searches it.
PlayValues ValuePlays(const PlayView& view, const ShowOdds* odds = nullptr);

// What decides the game after the play, for weighing it in chances: the
// game's hole, the chances of what the crib counts (over what the side
// cannot see), and the hands and crib already counted in this show.
struct ShowOdds {
    int32_t hole = kGameHole;
    double crib[30] = {};
    bool handCounted[2] = {};  // [0] this side's, [1] the other's
    bool cribCounted = false;
};

// The chance that this side wins the game from its view: the rest of the
// play searched as ValuePlays searches it, each line ending in the show and
// then the table's chance before the next deal. toLay: 0 this side lays
// next, 1 the other (a side that cannot lay passes as in the play).
double ChanceOfWinning(const PlayView& view, int toLay, const ShowOdds& odds);
// The same from the show on, with both hands known: points of this side's
// hand and the other's, each counted or not as odds says.
double ShowChance(int myScore, int theirScore, bool myCrib, int myHand, int theirHand, const ShowOdds& odds);

// What a side knows of the play in this record, as the Expert and the coach
// see it (GameBoard::PlayViewOf): positions gets each card's place in the six.
PlayView PlayViewOfRecord(const GameRecord& r, int side, int positions[4]);
// What decides the game after the play as a side of this record sees it
// (GameBoard::ShowOddsOf).
ShowOdds ShowOddsOfRecord(const GameRecord& r, int side);
// The user's chance of winning from this record (GameBoard::PlayerChance);
// -1 once the game is over.
double PlayerChanceOf(const GameRecord& r);
