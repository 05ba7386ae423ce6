#pragma once

// The table of chances against whole games of the Expert against itself from
// board positions near and far from the hole: for each, the table's chance,
// the games' share with its 95 % interval and its z-score, then the sum of
// the squared z-scores; and the time of the chance shown during a deal.
void RunChanceBench(int games);
