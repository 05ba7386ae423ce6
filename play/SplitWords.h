#pragma once

#include "play/Evaluator.h"

#include <QString>

// The words the coach and the review give the evaluator's figures in.

// A card's short rank name: "A", "2" .. "10", "J", "Q", "K".
QString RankWord(CardId card);
// "4 5 6 J": the kept cards by their short rank names, lowest first.
QString KeptWords(const CardId six[6], const SplitValue& split);
// Expected points to one decimal; a value that rounds to zero reads 0.0.
QString Points(double value);
