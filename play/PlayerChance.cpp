#include "game/GameBoard.h"
#include "play/Chances.h"
#include "play/Evaluator.h"
#include "scoring/HandCount.h"

#include <vector>

ShowOdds GameBoard::ShowOddsOf(int side) const
{
    return ShowOddsOfRecord(record, side);
}

ShowOdds ShowOddsOfRecord(const GameRecord& r, int side)
{
    // The crib's points over every pair the other side may have laid in it:
    // the cards this side has not seen, each pair alike.
    const bool player = side == kSidePlayer;
    const CardId* six = r.deal + (player ? 0 : 6);
    ShowOdds odds;
    odds.hole = r.gameLength == kShortGameHole ? kShortGameHole : kGameHole;
    bool seen[52] = {};
    for (int i = 0; i < 6; ++i)
        seen[six[i]] = true;
    seen[r.deal[12]] = true;
    for (const CardSprite& laid : player ? r.opponentPileSprites : r.playerPileSprites)
        if (laid.suit1 >= 1 && laid.suit1 <= 4 && laid.rank1 >= 1 && laid.rank1 <= 13)
            seen[(laid.suit1 - 1) * 13 + laid.rank1 - 1] = true;
    std::vector<CardId> unseen;
    for (CardId card = 0; card < 52; ++card)
        if (!seen[card])
            unseen.push_back(card);
    CardId crib[5] = {six[0], six[5], 0, 0, r.deal[12]};
    double pairs = 0.0;
    for (size_t i = 0; i < unseen.size(); ++i)
        for (size_t j = i + 1; j < unseen.size(); ++j) {
            crib[2] = unseen[i];
            crib[3] = unseen[j];
            odds.crib[std::min(29, CountHandCards(crib, true))] += 1.0;
            pairs += 1.0;
        }
    for (double& p : odds.crib)
        p = pairs > 0.0 ? p / pairs : 0.0;
    return odds;
}

double GameBoard::PlayerChance() const
{
    return PlayerChanceOf(record);
}

double PlayerChanceOf(const GameRecord& r)
{
    if (r.gameOver != 0 || r.phase == kPhaseGameOver)
        return -1.0;
    const int hole = r.gameLength == kShortGameHole ? kShortGameHole : kGameHole;
    const int you = r.playerFrontHole, him = r.opponentFrontHole;
    const bool yourCrib = r.playerCrib != 0;
    // Before a deal, and while the user chooses the crib: the table's. Before
    // the first deal playerCrib names the next crib inverted (see CribWords).
    if (r.phase == kPhaseNoDeal || r.phase == kPhaseCribCounted || r.phase == kPhaseDiscard) {
        const bool youDeal = r.phase == kPhaseDiscard ? yourCrib : r.playerCrib == 0;
        return youDeal ? WinChance(you, him, hole)
                       : 1.0 - WinChance(him, you, hole);
    }

    ShowOdds odds = ShowOddsOfRecord(r, kSidePlayer);
    if (r.phase == kPhasePlay) {
        int positions[4] = {};
        PlayView view = PlayViewOfRecord(r, kSidePlayer, positions);
        // The user leads the play when not the dealer (who laid last in the
        // deal before is still on record then), and the side that did not lay
        // last lays next.
        const bool noneLaid = r.playerPlayIndex <= 1 && r.opponentPlayIndex <= 1;
        const int toLay = noneLaid || r.lastToPlay == 0 ? (yourCrib ? 1 : 0) : r.lastToPlay == kSidePlayer ? 1 : 0;
        return ChanceOfWinning(view, toLay, odds);
    }

    // The show: every card of both hands has been laid and seen.
    odds.handCounted[0] = r.dealPoints[kSidePlayer - 1][kFromHand] != kNotCounted;
    odds.handCounted[1] = r.dealPoints[kSideOpponent - 1][kFromHand] != kNotCounted;
    odds.cribCounted = r.dealPoints[(yourCrib ? kSidePlayer : kSideOpponent) - 1][kFromCrib] != kNotCounted;
    const CardId mine[5] = {r.deal[1], r.deal[2], r.deal[3], r.deal[4], r.deal[12]};
    const CardId theirs[5] = {r.deal[7], r.deal[8], r.deal[9], r.deal[10], r.deal[12]};
    return ShowChance(you, him, yourCrib, CountHandCards(mine, false),
                      CountHandCards(theirs, false), odds);
}
