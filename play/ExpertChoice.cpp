/*
 * Builds what one side knows of the play from the game record, and turns the evaluator's values
 * into the computer's choices. PlayViewOfRecord reads the side's six from deal (0..5 for the user,
 * 6..11 for the other), its held cards from sprite positions 1..4, and the other side's laid pile.
 * ExpertPlays and ExpertSplits value plays or splits by points, or by the chance of winning when
 * expertForGame is set and the scores are near the hole. NotePassedOver records a bound for a side
 * that is passed over, which later views use as theirGoRoom.
 */
#include "game/GameBoard.h"
#include "play/Evaluator.h"
#include "scoring/HandCount.h"

#include <algorithm>

PlayView GameBoard::PlayViewOf(int side, int positions[4]) const
{
    return PlayViewOfRecord(record, side, positions);
}

PlayView PlayViewOfRecord(const GameRecord& r, int side, int positions[4])
{
    const bool player = side == kSidePlayer;
    const CardId* six = r.deal + (player ? 0 : 6);
    const CardSprite* hand = player ? r.playerHandSprites : r.opponentHandSprites;
    const CardSprite* theirHand = player ? r.opponentHandSprites : r.playerHandSprites;
    const CardSprite* theirPile = player ? r.opponentPileSprites : r.playerPileSprites;

    PlayView view;
    view.count = r.runningCount;
    view.sequence = r.playSequence;
    // Positions 1..4 hold the kept cards that are not yet laid. positions[k] maps each entry of
    // mine back to its place in the six, so a chosen index can become a hand position.
    for (int p = 1; p <= 4; ++p) {
        if (hand[p].suit1 != kSuitEmpty) {
            positions[view.mineCount] = p;
            view.mine[view.mineCount++] = CardRank(six[p]) + 1;
        }
        if (theirHand[p].suit1 != kSuitEmpty)
            ++view.theirCount;
    }
    // Unseen: all but one's own six, the starter and what the other side laid.
    for (int rank1 = 1; rank1 <= 13; ++rank1)
        view.unseen[rank1] = 4;
    // Counted by rank only: each rank starts at four and loses one for each card seen, and
    // unseen[0] stays unused. The laid-away cards at positions 0 and 5 count as seen.
    for (int i = 0; i < 6; ++i)
        --view.unseen[CardRank(six[i]) + 1];
    --view.unseen[CardRank(r.deal[12]) + 1];
    for (int i = 0; i < 4; ++i)
        if (theirPile[i].suit1 != kSuitEmpty && theirPile[i].rank1 >= 1 && theirPile[i].rank1 <= 13)
            --view.unseen[theirPile[i].rank1];
    view.theirGoRoom = player ? r.opponentGoRoom : r.playerGoRoom;
    view.lastLaidMine = r.lastToPlay == side ? 1 : 0;
    // The evaluator counts to 121: a shorter game is the last stretch of one.
    const int32_t lead = kGameHole - (r.gameLength == kShortGameHole ? kShortGameHole : kGameHole);
    view.myScore = lead + (player ? r.playerFrontHole : r.opponentFrontHole);
    view.theirScore = lead + (player ? r.opponentFrontHole : r.playerFrontHole);
    // playerCrib is 1 when the crib is the user's, so comparing that with player gives 1 exactly
    // when the crib belongs to side.
    view.myCrib = (r.playerCrib == 1) == player ? 1 : 0;
    // The kept four (positions 1..4) and the starter, counted as a hand rather than as a crib.
    const CardId kept[5] = {six[1], six[2], six[3], six[4], r.deal[12]};
    view.myHandPoints = CountHandCards(kept, false);
    view.starterRank1 = CardRank(r.deal[12]) + 1;
    for (int i = 0; i < 4; ++i)
        if (theirPile[i].suit1 != kSuitEmpty && theirPile[i].rank1 >= 1 && theirPile[i].rank1 <= 13)
            view.theirLaid[view.theirLaidCount++] = theirPile[i].rank1;
    return view;
}

PlayValues GameBoard::ExpertPlays(int side, int positions[4], bool* forGame) const
{
    const PlayView view = PlayViewOf(side, positions);
    // Far from the hole a point is a point whatever the score.
    const bool near = expertForGame && NearTheHole(view.myScore, view.theirScore, kGameHole);
    if (forGame != nullptr)
        *forGame = near;
    if (!near)
        return ValuePlays(view);
    // Built only when near, because ShowOddsOf counts the crib over every unseen pair of cards.
    const ShowOdds odds = ShowOddsOf(side);
    return ValuePlays(view, &odds);
}

std::array<SplitValue, 15> GameBoard::ExpertSplits(int side, bool* forGame) const
{
    const bool player = side == kSidePlayer;
    const DealScores scores{player ? PlayerScore() : OpponentScore(), player ? OpponentScore() : PlayerScore(), GameHole()};
    const bool near = expertForGame && NearTheHole(scores.mine, scores.theirs, scores.hole);
    if (forGame != nullptr)
        *forGame = near;
    // playerCrib is 1 when the crib is the user's.
    const bool ownCrib = (record.playerCrib == 1) == player;
    // The side's six begin at deal[0] for the user and at deal[6] for the other. Passing null when
    // far from the hole values the splits by points alone.
    return ValueSplits(record.deal + (player ? 0 : 6), ownCrib, near ? &scores : nullptr);
}

int GameBoard::ChooseExpertCard() const
{
    int positions[4] = {};
    const PlayValues values = ExpertPlays(kSideOpponent, positions);
    // cards[0] is the chosen card. Its index into mine maps through positions to a hand position
    // 1..4, and 0 means that no card fits.
    return values.size == 0 ? 0 : positions[values.cards[0].index];
}

void GameBoard::NotePassedOver()
{
    GameRecord& r = record;
    // Example: at count 24 the room is 7. A side that still holds cards and cannot lay has every
    // card worth 8 or more, so its go room becomes at least 7. max keeps the largest room
    // recorded.
    const int room = 31 - r.runningCount;
    const auto holds = [](const CardSprite* hand) {
        for (int p = 1; p <= 4; ++p)
            if (hand[p].suit1 != kSuitEmpty)
                return true;
        return false;
    };
    if (holds(r.playerHandSprites) && PlayerCannotPlay())
        r.playerGoRoom = std::max(r.playerGoRoom, room);
    if (holds(r.opponentHandSprites) && ComputerCannotPlay())
        r.opponentGoRoom = std::max(r.opponentGoRoom, room);
}
