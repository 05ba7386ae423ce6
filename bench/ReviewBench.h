#pragma once

// Games of the Expert against Standard written down as the records keep them
// and reviewed: the luck of each side and role against zero, the skill of
// each side, the time of a whole game's review and the costs of decisions.
void RunReviewBench(int games);
