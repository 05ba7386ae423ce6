#pragma once

// Figures for the kept game: an action's transaction with its sync, the
// restore, and start-up with a kept game against a bare Qt window
// (vennick_bare_window).
void RunStoreBench(int argc, char** argv);
// The process that start-up is timed on, ending at its first paint: "kept" the
// program bringing its game back, "unkept" the program with nowhere to keep it.
int StartupChild(int argc, char** argv, const char* mode);
