/*
 * Plays one deal between two seats, each choosing its discards and cards through the board's own
 * computer choices at its own level and forGame setting. Before each choice, the board's record is
 * loaded so that the deciding seat sits as the opponent and the other seat as the user. The seats
 * array, not the record, carries the deal between choices. PlayDeal runs the discard, then the
 * play with its go and 31 resets, then the show, pegging through Peg. It returns the side that
 * reaches the hole first, or -1 when neither does.
 */
#include "play/SelfPlay.h"

#include "game/GameBoard.h"
#include "play/PlaySequence.h"
#include "scoring/HandCount.h"

#include <algorithm>
#include <cstdio>

bool SelfPlay::Peg(int side, int points, PointSource source)
{
    Pegged(side, points, source);
    // Scores stop at the hole, and every caller returns at once on true, so the first side to
    // reach the hole ends the deal.
    seats[side].score = std::min(hole, seats[side].score + points);
    return seats[side].score >= hole;
}

// The board's record as the side to choose sees the table.
void SelfPlay::TakeSeat(int side)
{
    GameRecord& r = board.record;
    const Seat& me = seats[side];
    const Seat& other = seats[1 - side];
    r.dealOpponent = me.level;
    board.expertForGame = me.forGame;
    // playerCrib 1 means the crib belongs to the user's seat. The deciding seat sits as the
    // opponent, so the value is 0 when it deals.
    r.playerCrib = side == dealer ? 0 : 1;
    std::copy(me.six, me.six + 6, r.deal + 6);
    std::copy(other.six, other.six + 6, r.deal);
    r.deal[12] = starter;
    // Sprites mirror inHand: an empty suit marks a card already laid or laid away, which is how
    // the board tells which cards are still held.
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
    // Raw scores are used here, because PlayDeal sets gameLength and the view adds the lead for a
    // short game.
    r.opponentFrontHole = me.score;
    r.playerFrontHole = other.score;
}

bool SelfPlay::CanLay(int side, int count) const
{
    // Only positions 1..4 are held in the play, since positions 0 and 5 went to the crib.
    for (int p = 1; p <= 4; ++p)
        if (seats[side].inHand[p] && count + CardValue(seats[side].six[p]) <= 31)
            return true;
    return false;
}

int SelfPlay::PlayDeal(const std::vector<CardId>& deck, int dealerSeat)
{
    dealer = dealerSeat;
    GameRecord& r = board.record;
    r.gameLength = hole;
    starter = deck[12];
    for (int side = 0; side < 2; ++side) {
        Seat& seat = seats[side];
        // Each seat's six are deck[6*side] onward, loaded at deal[6] so the seat chooses as the
        // opponent.
        std::copy(deck.begin() + 6 * side, deck.begin() + 6 * side + 6, r.deal + 6);
        r.phase = kPhaseDiscard;
        r.opponentDiscarded = 0;
        r.playerCrib = side == dealer ? 0 : 1;
        r.dealOpponent = seat.level;
        board.expertForGame = seat.forGame;
        r.opponentFrontHole = seat.score;
        r.playerFrontHole = seats[1 - side].score;
        Deciding();
        board.ChooseComputerDiscards();
        Decided(seat.level, 0);
        // The laid-away pair is taken from positions 0 and 5 of the six after the choice, as
        // inHand and the crib below assume.
        std::copy(r.deal + 6, r.deal + 12, seat.six);
        std::fill(seat.inHand, seat.inHand + 6, true);
        seat.inHand[0] = seat.inHand[5] = false;
        seat.laidCount = 0;
        seat.goRoom = 0;
    }
    // Rank 10, counted from zero, is the jack: the dealer pegs two and may win before any card is
    // laid.
    if (CardRank(starter) == 10 && Peg(dealer, 2, kFromHeels))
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
            // From its own view the deciding seat is the opponent, so its own last card maps to
            // kSideOpponent. 0 means no card has been laid yet this deal.
            r.lastToPlay = last < 0 ? 0 : (last == side ? kSideOpponent : kSidePlayer);
            Deciding();
            const int p = board.ChooseComputerCard();
            Decided(seats[side].level, 1);
            Seat& seat = seats[side];
            // A choice that is not a held card fitting under 31 ends the deal with the other side
            // as winner.
            if (p < 1 || p > 4 || !seat.inHand[p] || count + CardValue(seat.six[p]) > 31) {
                std::printf("a side chose a card it cannot lay\n");
                return 1 - side;
            }
            seat.inHand[p] = false;
            seat.laid[seat.laidCount++] = seat.six[p];
            SequenceAppend(sequence, CardRank(seat.six[p]) + 1);
            count += CardValue(seat.six[p]);
            last = side;
            if (Peg(side, ScorePlay(sequence), kFromPegging))
                return side;
            if (count == 31) {
                count = 0;
                sequence = PlaySequence{};
                // After 31, the other side leads the new count if it still holds a card; otherwise
                // the same side goes on. No go point is pegged on this path.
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
        // Neither side can lay, so the last side to lay pegs one for the go. The count is never 31
        // here, because 31 resets above.
        if (count > 0 && Peg(last, 1, kFromPegging))
            return last;
        count = 0;
        sequence = PlaySequence{};
        if (seats[0].laidCount == 4 && seats[1].laidCount == 4)
            break;
        // The side that did not lay last leads the next count if it still holds a card.
        side = seats[1 - last].laidCount < 4 ? 1 - last : last;
    }

    // The show: the non-dealer's hand, the dealer's, the crib.
    for (const int counted : {1 - dealer, dealer}) {
        const Seat& seat = seats[counted];
        const CardId cards[5] = {seat.six[1], seat.six[2], seat.six[3], seat.six[4], starter};
        if (Peg(counted, CountHandCards(cards, false), kFromHand))
            return counted;
    }
    const Seat& d = seats[dealer];
    const Seat& n = seats[1 - dealer];
    // The crib is both seats' positions 0 and 5 with the starter, counted by crib rules.
    const CardId crib[5] = {d.six[0], d.six[5], n.six[0], n.six[5], starter};
    if (Peg(dealer, CountHandCards(crib, true), kFromCrib))
        return dealer;
    // The deal ended with neither side at the hole.
    return -1;
}
