#pragma once

#include "game/GameRecord.h"

#include <vector>

class GameBoard;

// Deals played without a window between two seats, each decision asked of a
// board that stands in the computer's seat for whichever side is to choose:
// the benchmark's matches and the table of chances are made by it.
class SelfPlay {
public:
    struct Seat {
        int level = 0;        // the opponent it plays as: 0 Standard, 1 Expert
        bool forGame = false; // the Expert laying its cards for the game
        CardId six[6] = {};   // after its discard: 0 and 5 laid away, 1..4 kept
        bool inHand[6] = {};
        CardId laid[4] = {};
        int laidCount = 0;
        int goRoom = 0;
        int score = 0;
    };

    explicit SelfPlay(GameBoard& chooser) : board(chooser) {}
    virtual ~SelfPlay() = default;

    Seat seats[2];
    // The hole that ends the game: 121 or 61.
    int hole = kGameHole;

    // Plays one deal of this deck (a shuffled 52) with dealerSeat dealing,
    // from the seats' scores. Returns the seat that reached the hole, or -1.
    int PlayDeal(const std::vector<CardId>& deck, int dealerSeat);

protected:
    // Each point as it is pegged, and each decision around its work.
    virtual void Pegged(int /*seat*/, int /*points*/, PointSource /*source*/) {}
    virtual void Deciding() {}
    virtual void Decided(int /*level*/, int /*kind: 0 discard, 1 card*/) {}

private:
    GameBoard& board;
    CardId starter = 0;
    int dealer = 0;

    bool Peg(int side, int points, PointSource source);
    void TakeSeat(int side);
    bool CanLay(int side, int count) const;
};
