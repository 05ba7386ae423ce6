#include "stats/ReviewSelfPlay.h"

void ReviewSelfPlay::Pegged(int seat, int /*points*/, PointSource source)
{
    // Every card laid pegs, if only nothing; a go's point lays none.
    if (source == kFromPegging && seats[seat].laidCount > seen[seat]) {
        seen[seat] = seats[seat].laidCount;
        laid.append({seat == 0 ? int(kSidePlayer) : int(kSideOpponent), seats[seat].laid[seen[seat] - 1]});
    }
}

int ReviewSelfPlay::PlayRecordedDeal(const std::vector<CardId>& deck, int dealerSeat, int number, ReviewedDeal& row)
{
    laid.clear();
    seen[0] = seen[1] = 0;
    row = ReviewedDeal{};
    row.number = number;
    row.dealer = dealerSeat == 0 ? kSidePlayer : kSideOpponent;
    row.hole = hole;
    row.playRecorded = true;
    row.playerKeptAsComputer = true;
    for (int s = 0; s < 2; ++s)
        row.scores[s] = seats[s].score;
    const int winner = PlayDeal(deck, dealerSeat);
    // Each six as dealt, so that the review weighs the splits as the seat did.
    row.playerCards = CardsText(QList<CardId>(deck.begin(), deck.begin() + 6));
    row.opponentCards = CardsText(QList<CardId>(deck.begin() + 6, deck.begin() + 12));
    row.playerDiscards = CardsText({seats[0].six[0], seats[0].six[5]});
    row.opponentDiscards = CardsText({seats[1].six[0], seats[1].six[5]});
    row.starter = CardText(deck[12]);
    row.play = PlayText(laid);
    for (int s = 0; s < 2; ++s)
        row.scoresAfter[s] = seats[s].score;
    return winner;
}
