#pragma once

// The frame resized from its start on a 1280 x 1024 screen (720 x 946) to the
// whole screen: the time from the resize to the end of the repaint at the new
// factor, median of 20. Needs a screen of that size (Xvfb -screen 0 2560x1440x24).
void RunResizeBench(int argc, char** argv);
