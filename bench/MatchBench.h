#pragma once

// The Expert against Standard without a window: games in pairs on the same
// decks with the seats swapped; prints the Expert's win rate with its 95 %
// interval, the points a deal by source and the time of each decision.
// forGame: the Expert laying its cards for the game near the hole, against
// Standard and then against the Expert laying them for points.
void RunMatchBench(int games, bool forGame = false);
