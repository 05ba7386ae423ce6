#include "game/GameBoard.h"
#include "play/Evaluator.h"
#include "play/PlayReasons.h"
#include "play/PlaySequence.h"
#include "play/SplitWords.h"

#include <QPushButton>

#include <algorithm>
#include <cmath>

namespace {

QString Signed(double value)
{
    // A value that rounds to zero reads as +0.0, not -0.0.
    return (value >= -0.05 ? QStringLiteral("+") : QStringLiteral("-")) + Points(std::abs(value));
}

} // namespace

void GameBoard::OnHint()
{
    GameRecord& r = record;
    // Where it has nothing to give, a listener hears why.
    if (r.firstPaintPending || r.gameOver)
        return AnnounceRefusal(0);
    // The choice it makes and the lines it logs are kept like any action's.
    const Action action(*this);
    if (r.phase == kPhaseDiscard) {
        bool forGame = false;
        const std::array<SplitValue, 15> splits = ExpertSplits(kSidePlayer, &forGame);
        int order[15];
        for (int i = 0; i < 15; ++i)
            order[i] = i;
        // As BestSplit ranks them: the chance first where there is one.
        std::stable_sort(order, order + 15, [&splits](int a, int b) {
            const double gain = splits[a].chance - splits[b].chance;
            return gain > 1e-9 || (gain >= -1e-9 && splits[a].total > splits[b].total + 1e-9);
        });
        // The best is chosen for the crib; the user may still change it.
        const SplitValue& best = splits[order[0]];
        for (int p = 0; p < 6; ++p) {
            const int chosen = p == best.first || p == best.second ? 1 : 0;
            const bool changed = (r.selected[p] != 0) != (chosen != 0);
            r.selected[p] = chosen;
            r.playerHandSprites[p].highlighted = chosen;
            Invalidate(r.playerHandSprites[p].rect);
            // A listener hears the choice change as if made by key.
            if (changed)
                AnnounceTable(Turned::Choice, p + 1);
        }
        SetButtonShown(ActionButton(kCmdSendToCrib), true);
        AccessibleTableChanged();
        // Splits that keep the same ranks read alike: only the better is given.
        QStringList kept;
        for (int k = 0; k < 15 && kept.size() < 3; ++k) {
            const SplitValue& split = splits[order[k]];
            const QString words = KeptWords(r.deal, split);
            if (kept.contains(words))
                continue;
            kept.append(words);
            // The crib's figure is what the total and the hand as shown leave,
            // so that the line adds up however the three round.
            const double cribShown = Points(split.total).toDouble() - Points(split.hand).toDouble();
            const QString line = QStringLiteral("Keep %1: hand %2, crib %3, %4")
                                     .arg(words, Points(split.hand), Signed(cribShown), Points(split.total));
            // Near the end the split is chosen for the game, not the points.
            LogMessage(forGame ? line + QStringLiteral("; for the game, you %1% to win").arg(std::lround(100.0 * split.chance)) : line);
        }
        return;
    }
    // The user's turn in the play: a card of theirs fits and nothing waits for Ok.
    if (r.phase != kPhasePlay || IsButtonShown(kCmdOk) || PlayerCannotPlay())
        return AnnounceRefusal(0);
    int positions[4] = {};
    bool forGame = false;
    const PlayValues values = ExpertPlays(kSidePlayer, positions, &forGame);
    if (values.size == 0)
        return;
    const PlayValue& best = values.cards[0];
    const CardSprite& card = r.playerHandSprites[positions[best.index]];
    PlaySequence laid = r.playSequence;
    SequenceAppend(laid, card.rank1);
    const QString now = best.pointsNow > 0 ? ReasonsLine(ItemisePlay(laid)) : QStringLiteral("nothing now");
    // The next best of another rank: in the play a card of the same rank is
    // worth the same and says nothing.
    const PlayValue* next = nullptr;
    for (int k = 1; k < values.size && !next; ++k)
        if (r.playerHandSprites[positions[values.cards[k].index]].rank1 != card.rank1)
            next = &values.cards[k];
    // Whole percentages, or tenths where the two shown would read alike.
    const bool fine = next && std::lround(100.0 * best.value) == std::lround(100.0 * next->value);
    const auto percent = [fine](double chance) {
        return fine ? QStringLiteral("%1%").arg(100.0 * chance, 0, 'f', 1) : QStringLiteral("%1%").arg(std::lround(100.0 * chance));
    };
    // Near the end the values are chances of winning the game.
    if (forGame) {
        QString line = QStringLiteral("Hint: lay the %1 (%2); chosen for the game, not the points: this card gives you the best chance, "
                                      "you %3 to win")
                           .arg(CardWords(card), now, percent(best.value));
        if (next)
            line += QStringLiteral(", the %1 %2").arg(CardWords(r.playerHandSprites[positions[next->index]]), percent(next->value));
        return LogMessage(line + QLatin1Char('.'));
    }
    // Where the game may end, the values weigh a win far above any points: no figures to show.
    if (values.gameEnds)
        return LogMessage(QStringLiteral("Hint: lay the %1 (%2); the game may end in this deal, and this card gives you the best chance.")
                              .arg(CardWords(card), now));
    QString line = QStringLiteral("Hint: lay the %1 (%2); with the rest of the play %3 on average")
                       .arg(CardWords(card), now, Signed(best.value));
    if (next)
        line += QStringLiteral(", the %1 %2").arg(CardWords(r.playerHandSprites[positions[next->index]]), Signed(next->value));
    else if (values.size == 1)
        line += QStringLiteral(", the only card that fits");
    LogMessage(line + QLatin1Char('.'));
}

void GameBoard::NoteDiscardValues()
{
    // After "Send To Crib" the user's two discards are at positions 0 and 5.
    const std::array<SplitValue, 15> splits = ValueSplits(record.deal, record.playerCrib == 1);
    record.playerDiscardValue = splits[4].total;
    record.bestDiscardValue = splits[BestSplit(splits)].total;
}

void GameBoard::LogDiscardAdvice()
{
    if (record.explainScores == 0 || record.gameOver != 0)
        return;
    const std::array<SplitValue, 15> splits = ValueSplits(record.deal, record.playerCrib == 1);
    const SplitValue& best = splits[BestSplit(splits)];
    // A discard worth as much as the best is the best, though an equal split
    // with a twin of one of its cards comes first.
    if (splits[4].total >= best.total - 1e-9)
        LogMessage(QStringLiteral("Your discard: %1 expected, the best").arg(Points(record.playerDiscardValue)));
    else
        LogMessage(QStringLiteral("Your discard: %1 expected; the best, keeping %2, %3")
                       .arg(Points(record.playerDiscardValue), KeptWords(record.deal, best), Points(record.bestDiscardValue)));
}
