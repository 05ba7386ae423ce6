/*
 * Turns the evaluator's figures into the coach's words: rank names, the four kept cards of a split
 * sorted by rank, and expected points to one decimal.
 */
#include "play/SplitWords.h"

#include <QList>
#include <QStringList>

#include <algorithm>
#include <cmath>

QString RankWord(CardId card)
{
    static const char* const names[] = {"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
    return QLatin1String(names[CardRank(card)]);
}

QString KeptWords(const CardId six[6], const SplitValue& split)
{
    QList<int> ranks;
    // The split's two places are the cards laid away; the other four are kept.
    for (int p = 0; p < 6; ++p)
        if (p != split.first && p != split.second)
            ranks.append(CardRank(six[p]));
    // Sorted by rank number, so an ace comes first and a king last.
    std::sort(ranks.begin(), ranks.end());
    QStringList words;
    for (const int rank : ranks)
        words.append(RankWord(rank));
    return words.join(QLatin1Char(' '));
}

QString Points(double value)
{
    // A value that rounds to zero reads as 0.0, not -0.0.
    return QString::number(std::abs(value) < 0.05 ? 0.0 : value, 'f', 1);
}
