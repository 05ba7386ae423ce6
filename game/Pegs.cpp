/*
 * Moves each side's two pegs in leapfrog fashion and keeps their screen rectangles in the record
 * in step with their holes. Every hole change goes through SetHole, which caps a peg at the game
 * hole and stops all pegs once any peg stands there. RefreshCount copies the running count to the
 * shown count and repaints it.
 */
#include "game/GameBoard.h"

#include <algorithm>

namespace {

// A peg moves only while no peg stands in the game hole; it never passes it.
void SetHole(int32_t& peg, int hole, const GameRecord& r, int gameHole)
{
    for (const int32_t* other : {&r.playerBackHole, &r.playerFrontHole, &r.opponentBackHole, &r.opponentFrontHole})
        if (other != &peg && *other == gameHole)
            return;
    // A hole past the game hole lands on it exactly, so the hole tables are never read beyond it.
    peg = std::min(hole, gameHole);
}

} // namespace

void GameBoard::SetPlayerBackHole(int hole) { SetHole(record.playerBackHole, hole, record, GameHole()); }
void GameBoard::SetPlayerFrontHole(int hole) { SetHole(record.playerFrontHole, hole, record, GameHole()); }
void GameBoard::SetOpponentBackHole(int hole) { SetHole(record.opponentBackHole, hole, record, GameHole()); }
void GameBoard::SetOpponentFrontHole(int hole) { SetHole(record.opponentFrontHole, hole, record, GameHole()); }

void GameBoard::MovePlayerPegs(int points)
{
    MovePegs(points, &GameBoard::SetPlayerBackHole, &GameBoard::SetPlayerFrontHole, record.playerFrontHole);
}

void GameBoard::MoveOpponentPegs(int points)
{
    MovePegs(points, &GameBoard::SetOpponentBackHole, &GameBoard::SetOpponentFrontHole, record.opponentFrontHole);
}

// With the front peg at 10 and 5 points, the back peg goes to 10 and the front peg to 15;
// frontHole still reads 10 for both calls, since setBack changes only the back hole.
void GameBoard::MovePegs(int points, void (GameBoard::*setBack)(int), void (GameBoard::*setFront)(int),
                         const int32_t& frontHole)
{
    if (points <= 0)
        return;
    // The old rectangles are invalidated before the move, so the holes the pegs leave are redrawn
    // too.
    InvalidatePegRects();
    // Leapfrog: the back peg jumps to the front peg, which moves on.
    (this->*setBack)(frontHole);
    (this->*setFront)(frontHole + points);
    // The rectangles are rebuilt from the new holes and invalidated to draw the pegs where they
    // now stand.
    UpdatePegRects(true);
}

void GameBoard::InvalidatePegRects()
{
    Invalidate(record.playerBackPegRect);
    Invalidate(record.playerFrontPegRect);
    Invalidate(record.opponentBackPegRect);
    Invalidate(record.opponentFrontPegRect);
}

void GameBoard::UpdatePegRects(bool invalidate)
{
    const int w = pegInfo.bmWidth;
    const int h = pegInfo.bmHeight;
    // The peg image is centred on its hole; the half width serves both ways.
    auto pegRect = [w, h](HolePoint hole) {
        const int left = hole.x - w / 2;
        const int top = hole.y - w / 2;
        return Rect{left, top, left + w, top + h};
    };
    GameRecord& r = record;
    r.playerBackPegRect = pegRect(r.playerHoles[r.playerBackHole]);
    r.playerFrontPegRect = pegRect(r.playerHoles[r.playerFrontHole]);
    r.opponentBackPegRect = pegRect(r.opponentHoles[r.opponentBackHole]);
    r.opponentFrontPegRect = pegRect(r.opponentHoles[r.opponentFrontHole]);
    if (invalidate)
        InvalidatePegRects();
}

void GameBoard::RefreshCount()
{
    record.shownCount = record.runningCount;
    Invalidate(record.countRect);
}
