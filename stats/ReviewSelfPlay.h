#pragma once

#include "play/SelfPlay.h"
#include "stats/Review.h"
#include "store/Records.h"

// Deals played without a window, each written down as the records keep it
// for the review: seat 0 stands where the user sits, seat 1 the computer.
class ReviewSelfPlay : public SelfPlay {
public:
    using SelfPlay::SelfPlay;

    // Plays the deal as PlayDeal does (its result likewise) and fills row.
    int PlayRecordedDeal(const std::vector<CardId>& deck, int dealerSeat, int number, ReviewedDeal& row);

protected:
    void Pegged(int seat, int points, PointSource source) override;

private:
    QList<LaidCard> laid;
    int seen[2] = {};
};
