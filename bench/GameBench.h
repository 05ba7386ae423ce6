#pragma once

// Figures for the computer's two decisions and for whole games played by a
// scripted user against the computer, without a display.
// matchGames: games of the Expert against Standard after them; matchOnly
// skips everything else.
void RunGameBench(int argc, char** argv, int matchGames, bool matchOnly, bool forGame = false);
