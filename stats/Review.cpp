/*
 * Reviews a recorded game from its deals table. ReviewGame reads each deal in number order into a
 * ReviewedDeal and carries the scores over from the deal before. It then hands each deal to
 * ReviewDeal, which checks the record and replays three kinds of choice for both sides: the
 * discard, each card of the play and the user's own counts. Each of the user's choices becomes a
 * Decision with a cost in points and a Mark, and each side's losses and luck go into that deal's
 * DealFigures. FinishReview must run once, after every deal: it averages the figures into skill
 * and luck and puts the three costliest lines at the top.
 */
#include "stats/Review.h"

#include "play/Chances.h"
#include "play/Evaluator.h"
#include "play/PlaySequence.h"
#include "play/SplitWords.h"
#include "scoring/HandCount.h"
#include "store/Records.h"

#include <QSqlQuery>
#include <QVariant>

#include <algorithm>
#include <cmath>
#include <utility>

// The thresholds are tested from the highest down, so a cost at or above kBlunderCost is a blunder
// even though it also passes the two lower tests.
Mark MarkOf(double cost)
{
    return cost >= kBlunderCost ? Mark::Blunder : cost >= kMistakeCost ? Mark::Mistake : cost >= kSlipCost ? Mark::Slip : Mark::None;
}

// A value not named in the switch leaves it and gets the words after it.
QString MarkWords(Mark mark)
{
    switch (mark) {
    case Mark::Slip: return QStringLiteral("a slip");
    case Mark::Mistake: return QStringLiteral("a mistake");
    case Mark::Blunder: return QStringLiteral("a blunder");
    case Mark::None: break;
    }
    return QStringLiteral("no cost");
}

QString KindWords(DecisionKind kind)
{
    switch (kind) {
    case DecisionKind::OwnCount: return QStringLiteral("count");
    case DecisionKind::Card: return QStringLiteral("card");
    case DecisionKind::Discard: break;
    }
    return QStringLiteral("discard");
}

namespace {

// Where a win in the play weighs in, the values count it as 1000 points: the
// difference is then the chance lost, taken as a point for each 1 %; so is
// the chance of winning where it is weighed.
constexpr double kWinWeight = 1000.0;
// Where the play values count a win, a difference of 50 becomes 50 / 1000 * 100 = 5 points.
constexpr double kPointsPerChance = 100.0;

// The mark always comes from the cost, so a Decision built here cannot disagree with MarkOf.
Decision Made(int deal, DecisionKind kind, double cost)
{
    Decision d;
    d.deal = deal;
    d.kind = kind;
    d.cost = cost;
    d.mark = MarkOf(cost);
    return d;
}

// A damaged deal adds neither figures nor decisions, so it does not weigh in FinishReview's
// averages.
void Damaged(int number, GameReview& review)
{
    ++review.damaged;
    review.lines.append(QStringLiteral("Deal %1: its record is damaged; left out.").arg(number));
}

// A side's six as the table holds them after the discard: the two laid away
// at 0 and 5. The computer's discard swaps them there (so its kept four keep
// the order they were dealt in); the user's kept four are sorted by rank.
bool PlaceSix(const QList<CardId>& six, const QList<CardId>& discards, bool asComputer, CardId out[6])
{
    // Each index is -1 unless exactly two discards are given, and i == j when both discards name
    // the same card; either case fails the test below.
    const qsizetype i = discards.size() == 2 ? six.indexOf(discards[0]) : -1;
    const qsizetype j = discards.size() == 2 ? six.indexOf(discards[1]) : -1;
    if (six.size() != 6 || i < 0 || j < 0 || i == j)
        return false;
    std::copy(six.begin(), six.end(), out);
    if (asComputer) {
        // The lower index is swapped first, so the second swap cannot move the card already placed
        // at 0. For example, discards at 2 and 4 turn c0..c5 into c2, c1, c0, c3, c5, c4.
        std::swap(out[std::min(i, j)], out[0]);
        std::swap(out[std::max(i, j)], out[5]);
        return true;
    }
    // The user's kept four go to positions 1 to 4 in dealt order, and the stable sort then keeps
    // that order among cards of equal rank.
    int k = 1;
    for (qsizetype p = 0; p < 6; ++p)
        if (p != i && p != j)
            out[k++] = six[p];
    out[0] = six[i];
    out[5] = six[j];
    std::stable_sort(out + 1, out + 5, [](CardId a, CardId b) { return CardRank(a) < CardRank(b); });
    return true;
}

// The user's chance before the next deal, dealt by this deal's pone, from
// scores that may hold a fraction of a point (read between the table's cells).
double ChanceAfterDeal(double you, double him, bool youDealt, int hole)
{
    // The user reaching the hole is tested first, so a corner where both sides have reached it
    // counts as a win for the user. When the user did not deal, the chance is read from the table
    // with the sides swapped and taken from 1.
    const auto at = [&](int y, int h) {
        if (y >= hole)
            return 1.0;
        if (h >= hole)
            return 0.0;
        return youDealt ? WinChance(y, h, hole) : 1.0 - WinChance(h, y, hole);
    };
    // The four surrounding cells are blended bilinearly. With you = 10.5 and him = 20, half of
    // at(10, 20) is added to half of at(11, 20). A score at the hole has a zero fraction, so the
    // cell beyond it gets no weight.
    you = std::clamp(you, 0.0, double(hole));
    him = std::clamp(him, 0.0, double(hole));
    const int y = int(std::floor(you)), h = int(std::floor(him));
    const double fy = you - y, fh = him - h;
    return (1 - fy) * (1 - fh) * at(y, h) + fy * (1 - fh) * at(y + 1, h) + (1 - fy) * fh * at(y, h + 1) + fy * fh * at(y + 1, h + 1);
}

QString ChanceWords(double change)
{
    // A change of 0.034 rounds to 3 and reads "+3% chance". A change of -0.004 rounds to 0 and
    // reads "chance unchanged". A negative change keeps its own minus sign from the number.
    const int percent = int(std::lround(change * 100.0));
    return percent == 0 ? QStringLiteral("chance unchanged") : QStringLiteral("%1%2% chance").arg(percent > 0 ? QStringLiteral("+") : QString()).arg(percent);
}

// What the starter gave a side against the average over the 40 cards not
// dealt, any of which it could have been: its hand, and the dealer's crib and heels.
double StarterLuck(const CardId six[2][6], CardId starter, int side, bool dealer)
{
    // The hand is the side's kept four at positions 1 to 4 plus the turned card. The dealer also
    // scores the crib, made of positions 0 and 5 of both sixes, plus 2 for the heels when the
    // turned card has rank 10.
    const auto points = [&](CardId turned) {
        const CardId hand[5] = {six[side][1], six[side][2], six[side][3], six[side][4], turned};
        double p = CountHandCards(hand, false);
        if (dealer) {
            const CardId crib[5] = {six[0][0], six[0][5], six[1][0], six[1][5], turned};
            p += CountHandCards(crib, true) + (CardRank(turned) == 10 ? 2 : 0);
        }
        return p;
    };
    // n is the number of cards not dealt. That is 40 when the twelve dealt cards are distinct,
    // which ReviewDeal checks before calling this.
    bool dealt[52] = {};
    for (int s = 0; s < 2; ++s)
        for (int p = 0; p < 6; ++p)
            dealt[six[s][p]] = true;
    double sum = 0.0;
    int n = 0;
    for (CardId card = 0; card < 52; ++card)
        if (!dealt[card]) {
            sum += points(card);
            ++n;
        }
    return points(starter) - sum / n;
}

QString HandText(const CardId six[6], const bool inHand[6])
{
    // Only the cards at positions 1 to 4 that are still held, in table order.
    QList<CardId> held;
    for (int p = 1; p <= 4; ++p)
        if (inHand[p])
            held.append(six[p]);
    return CardsText(held);
}

} // namespace

void ReviewDeal(const ReviewedDeal& deal, GameReview& review, bool chances)
{
    // The play column must be filled and opponent_level present; otherwise the deal is only
    // counted as not recorded.
    if (!deal.playRecorded) {
        ++review.notRecorded;
        review.lines.append(QStringLiteral("Deal %1: not recorded.").arg(deal.number));
        return;
    }
    // Everything read and checked before anything is said of the deal.
    const QList<CardId> dealt[2] = {CardsFromText(deal.playerCards), CardsFromText(deal.opponentCards)};
    const QList<CardId> laidAway[2] = {CardsFromText(deal.playerDiscards), CardsFromText(deal.opponentDiscards)};
    const QList<CardId> starterCards = CardsFromText(deal.starter);
    const std::optional<QList<LaidCard>> play = PlayFromText(deal.play);
    CardId six[2][6] = {};
    // PlaceSix also proves both discards lie among each six, and the split search below relies on
    // that.
    bool good = starterCards.size() == 1 && (deal.dealer == kSidePlayer || deal.dealer == kSideOpponent) && play
        && deal.hole >= 1 && PlaceSix(dealt[0], laidAway[0], deal.playerKeptAsComputer, six[0])
        && PlaceSix(dealt[1], laidAway[1], true, six[1]);
    if (good) {
        // No card may appear twice among the twelve dealt and the starter, and each card laid must
        // be among its side's kept four.
        bool seen[52] = {};
        for (const CardId card : dealt[0] + dealt[1] + starterCards)
            good = good && !std::exchange(seen[card], true);
        for (const LaidCard& laid : *play) {
            const CardId* kept = six[laid.side == kSidePlayer ? 0 : 1] + 1;
            good = good && std::find(kept, kept + 4, laid.card) != kept + 4;
        }
    }
    const QVariant counted[2] = {deal.handCounted, deal.cribCounted};
    const QVariant claimed[2] = {deal.handClaimed, deal.cribClaimed};
    // A claim must lie between 0 and the counted total, and the total must not exceed
    // kMaxHandCount, so the points given away below are never negative.
    for (int k = 0; k < 2; ++k)
        if (!claimed[k].isNull() && !counted[k].isNull())
            good = good && claimed[k].toInt() >= 0 && claimed[k].toInt() <= counted[k].toInt() && counted[k].toInt() <= kMaxHandCount;
    if (!good)
        return Damaged(deal.number, review);
    ++review.deals;
    const CardId starter = starterCards[0];
    const int hole = deal.hole;
    // Index 0 is the user and index 1 the computer, here and in six, figures and front.
    const bool ownCrib[2] = {deal.dealer == kSidePlayer, deal.dealer == kSideOpponent};
    DealFigures figures;
    figures.deal = deal.number;
    figures.dealer = deal.dealer;

    // The discards: the fifteen splits of each six, as the coach weighs them.
    for (int s = 0; s < 2; ++s) {
        // The fifteen splits are every pair out of six. The chosen split is found by its pair of
        // indexes in either order, and PlaceSix has already shown that the pair exists.
        const std::array<SplitValue, 15> splits = ValueSplits(dealt[s].constData(), ownCrib[s]);
        const SplitValue& best = splits[BestSplit(splits)];
        const qsizetype first = dealt[s].indexOf(laidAway[s][0]), second = dealt[s].indexOf(laidAway[s][1]);
        const SplitValue& chosen = *std::find_if(splits.begin(), splits.end(), [&](const SplitValue& v) {
            return (v.first == first && v.second == second) || (v.first == second && v.second == first);
        });
        // Clamped at zero, so a chosen split worth more than the best one costs nothing.
        const double cost = std::max(best.total - chosen.total, 0.0);
        figures.lost[s] += cost;
        // The side's cards are measured against the average best split for a side that does or
        // does not own the crib.
        figures.cards[s] = best.total - kAverageBestSplit[ownCrib[s] ? 1 : 0];
        figures.starter[s] = StarterLuck(six, starter, s, ownCrib[s]);
        // The computer's discard only adds to its figures; only the user's becomes a Decision.
        if (s == 1)
            continue;
        Decision discard = Made(deal.number, DecisionKind::Discard, cost);
        discard.cards = CardsText(dealt[0]);
        discard.chosen = CardsText(laidAway[0]);
        discard.best = CardsText({dealt[0][best.first], dealt[0][best.second]});
        const QString kept = KeptWords(dealt[0].constData(), chosen);
        if (discard.mark == Mark::None) {
            discard.line = QStringLiteral("Deal %1: you kept %2 (%3), the best.").arg(deal.number).arg(kept, Points(chosen.total));
        } else {
            // The chance at the deal's end, had the best split's expected points
            // been scored instead.
            QString chance;
            if (chances) {
                // The differences in hand and crib are added to the end-of-deal scores, with the
                // crib's going to whoever owns it. The chance with the real scores minus the
                // chance with those points added is stored as the change.
                const double hand = best.hand - chosen.hand, crib = best.crib - chosen.crib;
                const double you = deal.scoresAfter[0], him = deal.scoresAfter[1];
                discard.chance = ChanceAfterDeal(you, him, ownCrib[0], hole)
                    - ChanceAfterDeal(you + hand + (ownCrib[0] ? crib : 0.0), him + (ownCrib[0] ? 0.0 : crib), ownCrib[0], hole);
                chance = QStringLiteral(" (%1)").arg(ChanceWords(discard.chance));
            }
            discard.line = QStringLiteral("Deal %1: you kept %2 (%3); the best, %4, %5: %6 lost, %7%8.")
                               .arg(deal.number)
                               .arg(kept, Points(chosen.total), KeptWords(dealt[0].constData(), best), Points(best.total),
                                    Points(cost), MarkWords(discard.mark), chance);
        }
        review.decisions.append(discard);
        review.lines.append(discard.line);
    }

    // The play again, card by card, as each side saw the table when it laid.
    GameRecord r;
    // r is set up as a board in the play. Entries 0 to 5 of deal hold the user's six, 6 to 11 the
    // computer's, and 12 the starter. A nonzero suit1 on a hand sprite marks a card still held.
    r.phase = kPhasePlay;
    r.gameLength = hole;
    r.playerCrib = ownCrib[0] ? 1 : 0;
    std::copy(six[0], six[0] + 6, r.deal);
    std::copy(six[1], six[1] + 6, r.deal + 6);
    r.deal[12] = starter;
    bool inHand[2][6] = {};
    for (int p = 1; p <= 4; ++p) {
        inHand[0][p] = inHand[1][p] = true;
        r.playerHandSprites[p].suit1 = CardSuit(six[0][p]) + 1;
        r.opponentHandSprites[p].suit1 = CardSuit(six[1][p]) + 1;
    }
    int32_t* front[2] = {&r.playerFrontHole, &r.opponentFrontHole};
    // Pegging stops at the hole.
    const auto peg = [&](int s, int points) { *front[s] = std::min(hole, *front[s] + points); };
    for (int s = 0; s < 2; ++s)
        *front[s] = std::clamp(deal.scores[s], 0, hole);
    // The dealer pegs 2 for the heels before any card is laid.
    if (CardRank(starter) == 10)
        peg(ownCrib[0] ? 0 : 1, 2);
    int laidCount[2] = {};
    int32_t* goRoom[2] = {&r.playerGoRoom, &r.opponentGoRoom};
    // A side with cards left that could not lay records how far the count still was from
    // kMaxCount. The largest such gap in the deal is kept.
    const auto passed = [&](int s) {
        if (laidCount[s] < 4)
            *goRoom[s] = std::max(*goRoom[s], kMaxCount - r.runningCount);
    };
    // Lays the card at position p of side s's six; the points it pegs.
    const auto lay = [](GameRecord& g, int s, int p) {
        const CardId card = g.deal[6 * s + p];
        (s == 0 ? g.playerHandSprites : g.opponentHandSprites)[p].suit1 = kSuitEmpty;
        int32_t& index = s == 0 ? g.playerPlayIndex : g.opponentPlayIndex;
        // index starts at 1, so the first card goes to pile slot 0. The clamp keeps the slot
        // within 0 to 3.
        const int slot = std::clamp(index - 1, 0, 3);
        CardSprite& pile = (s == 0 ? g.playerPileSprites : g.opponentPileSprites)[slot];
        pile.suit1 = CardSuit(card) + 1;
        pile.rank1 = CardRank(card) + 1;
        ++index;
        SequenceAppend(g.playSequence, CardRank(card) + 1);
        g.runningCount += CardValue(card);
        const int points = ScorePlay(g.playSequence);
        (s == 0 ? g.playerFrontHole : g.opponentFrontHole) += points;
        g.lastToPlay = s == 0 ? kSidePlayer : kSideOpponent;
        // The points are scored before the reset, so the card that reaches kMaxCount scores and
        // the next card starts a new count.
        if (g.runningCount == kMaxCount) {
            g.runningCount = 0;
            g.playSequence = PlaySequence{};
        }
        return points;
    };
    r.playerPlayIndex = r.opponentPlayIndex = 1;
    int previous = -1;
    int choices = 0, marked = 0;
    for (const LaidCard& laid : *play) {
        const int s = laid.side == kSidePlayer ? 0 : 1;
        // The record holds no gos, so they are inferred. If the next card would take a nonzero
        // count past kMaxCount, neither side could lay: both passed, the last to lay pegs 1 and
        // the count restarts. A count that reached kMaxCount exactly is already 0 after lay, so it
        // pegs no extra point here.
        if (previous >= 0 && r.runningCount > 0 && r.runningCount + CardValue(laid.card) > kMaxCount) {
            // Neither could lay: the go to the last card, and a new count.
            passed(1 - previous);
            passed(previous);
            peg(previous, 1);
            r.runningCount = 0;
            r.playSequence = PlaySequence{};
        } else if (previous == s && r.runningCount > 0) {
            passed(1 - s);
        }
        // p is the laid card's position, 1 to 4, within its side's six.
        const int p = int(std::find(six[s] + 1, six[s] + 5, laid.card) - six[s]);
        int positions[4] = {};
        const PlayView view = PlayViewOfRecord(r, laid.side, positions);
        // Only a side with more than one card that fits under kMaxCount had a choice; a forced
        // card is not weighed.
        int fits = 0;
        for (int i = 0; i < view.mineCount; ++i)
            fits += r.runningCount + Rank1Value(view.mine[i]) <= kMaxCount ? 1 : 0;
        if (fits > 1) {
            const PlayValues values = ValuePlays(view);
            int k = 0;
            // The laid card is looked up among the valued plays; entry 0 is taken as the best. A
            // card not found costs nothing.
            while (k < values.size && positions[values.cards[k].index] != p)
                ++k;
            const double lost = k < values.size ? values.cards[0].value - values.cards[k].value : 0.0;
            // Where the game may end in the play, the values count a win as kWinWeight, so the
            // loss is turned into chance points.
            double cost = std::max(0.0, values.gameEnds ? lost / kWinWeight * kPointsPerChance : lost);
            if (s == 1) {
                figures.lost[1] += cost;
            } else {
                ++choices;
                const int bestPosition = positions[values.cards[0].index];
                const CardId best = six[0][bestPosition];
                // The user's chance once a card is down.
                const auto after = [&](int position) {
                    // The lay is made on a copy, so r stays as the table was for the real card.
                    // Reaching the hole counts as a certain win without asking PlayerChanceOf.
                    GameRecord g = r;
                    lay(g, 0, position);
                    return g.playerFrontHole >= hole ? 1.0 : PlayerChanceOf(g);
                };
                // Where the game may end in the play the search counts only a win
                // in it: the chance, which weighs the show as well, judges the
                // same two cards instead.
                double change = 0.0;
                // The chance is weighed only when chances are asked for and the card was not the
                // best one, and then only where the game may end or the cost earned a mark.
                const bool weighed = chances && bestPosition != p && (values.gameEnds || MarkOf(cost) != Mark::None);
                if (weighed) {
                    change = after(p) - after(bestPosition);
                    // Here the cost becomes the chance lost: a change of -0.07 costs 7 points.
                    if (values.gameEnds)
                        cost = std::max(0.0, -change * kPointsPerChance);
                }
                figures.lost[0] += cost;
                Decision card = Made(deal.number, DecisionKind::Card, cost);
                card.cards = HandText(six[0], inHand[0]);
                card.chosen = CardText(laid.card);
                card.best = CardText(best);
                const int count = r.runningCount;
                const QString at = count == 0 ? QStringLiteral("led the %1").arg(RankWord(laid.card))
                                              : QStringLiteral("laid the %1 at %2").arg(RankWord(laid.card)).arg(count);
                // A card with no mark is still kept among the decisions but gets no line of its
                // own; the summary after the loop speaks for a deal where every card was the best.
                if (card.mark == Mark::None) {
                    card.line = QStringLiteral("Deal %1: you %2, the best.").arg(deal.number).arg(at);
                } else {
                    ++marked;
                    card.chance = change;
                    const QString chance = weighed ? QStringLiteral(" (%1)").arg(ChanceWords(change)) : QString();
                    // made is the count the best card would have reached, shown in the line.
                    const int made = count + CardValue(best);
                    const QString bestWords = count == 0 ? QStringLiteral("the %1").arg(RankWord(best))
                                                         : QStringLiteral("the %1 for %2").arg(RankWord(best)).arg(made);
                    card.line = QStringLiteral("Deal %1: you %2; the best, %3: %4 lost, %5%6.")
                                    .arg(deal.number)
                                    .arg(at, bestWords, Points(cost), MarkWords(card.mark), chance);
                    review.lines.append(card.line);
                }
                review.decisions.append(card);
            }
        }
        // The card leaves the hand before lay runs. lay's points are not capped, so the front is
        // capped at the hole after it.
        inHand[s][p] = false;
        ++laidCount[s];
        lay(r, s, p);
        *front[s] = std::min(*front[s], hole);
        previous = s;
    }
    if (choices > 0 && marked == 0)
        review.lines.append(QStringLiteral("Deal %1: each card you laid was the best.").arg(deal.number));

    // The user's own counts: a claim below what the cards count gave the rest away.
    int mugginsLeft = deal.muggins;
    for (int k = 0; k < 2; ++k) {
        if (claimed[k].isNull() || counted[k].isNull())
            continue;
        const int right = counted[k].toInt(), claim = claimed[k].toInt();
        if (claim == right)
            continue;
        const int given = right - claim;
        const int taken = std::min(mugginsLeft, given);
        mugginsLeft -= taken;
        Decision count = Made(deal.number, DecisionKind::OwnCount, double(given));
        // The hand is the user's kept four plus the starter. The crib is positions 0 and 5 of both
        // sixes plus the starter.
        const QList<CardId> shown = k == 0 ? QList<CardId>{six[0][1], six[0][2], six[0][3], six[0][4], starter}
                                           : QList<CardId>{six[0][0], six[0][5], six[1][0], six[1][5], starter};
        count.cards = CardsText(shown);
        count.chosen = QString::number(claim);
        count.best = QString::number(right);
        count.line = QStringLiteral("Deal %1: you counted your %2 %3 of %4: %5 given away, %6%7.")
                         .arg(deal.number)
                         .arg(k == 0 ? QStringLiteral("hand") : QStringLiteral("crib"))
                         .arg(claim).arg(right).arg(given)
                         .arg(MarkWords(count.mark), taken > 0 ? QStringLiteral("; muggins took %1").arg(taken) : QString());
        // Points given away in a count add to the user's losses one for one, and their mark comes
        // from that count.
        figures.lost[0] += given;
        review.decisions.append(count);
        review.lines.append(count.line);
    }
    review.figures.append(figures);
}

// Averages run over the reviewed deals only, since damaged and unrecorded deals add no figures.
// Luck is the cards' figure plus the starter's.
void FinishReview(GameReview& review)
{
    if (!review.figures.isEmpty()) {
        const double deals = double(review.figures.size());
        for (int s = 0; s < 2; ++s) {
            double lost = 0.0, luck = 0.0;
            for (const DealFigures& f : review.figures) {
                lost += f.lost[s];
                luck += f.cards[s] + f.starter[s];
            }
            review.skill[s] = lost / deals;
            review.luck[s] = luck / deals;
        }
    }
    // The three that cost the most, first.
    QList<Decision> worst;
    for (const Decision& d : review.decisions)
        if (d.mark != Mark::None)
            worst.append(d);
    // The sort is stable, so decisions of equal cost keep their order in the game. These lines
    // also stay in the body below the head.
    std::stable_sort(worst.begin(), worst.end(), [](const Decision& a, const Decision& b) { return a.cost > b.cost; });
    QStringList head;
    for (qsizetype i = 0; i < std::min<qsizetype>(worst.size(), 3); ++i)
        head.append(QStringLiteral("Worst %1: %2").arg(i + 1).arg(worst[i].line));
    review.lines = head + review.lines;
}

// Column 11 is 1 when opponent_level is present. With no games row, the join leaves length null,
// which reads as 0 and so gives the full game. A query that fails returns an empty review without
// FinishReview.
GameReview ReviewGame(const QSqlDatabase& db, qint64 gameId, bool chances)
{
    GameReview review;
    QSqlQuery query(db);
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("SELECT d.number, d.dealer, d.player_cards, d.player_discards, d.starter, d.play, d.player_hand,"
                                 " d.player_crib, d.player_hand_claimed, d.player_crib_claimed, d.opponent_muggins,"
                                 " d.opponent_level IS NOT NULL, d.opponent_cards, d.opponent_discards, d.player_score,"
                                 " d.opponent_score, g.length"
                                 " FROM deals d LEFT JOIN games g ON g.id = d.game_id WHERE d.game_id = ? ORDER BY d.number"));
    query.addBindValue(gameId);
    if (!query.exec())
        return review;
    // Each deal starts from the board the one before left.
    int before[2] = {};
    while (query.next()) {
        ReviewedDeal deal;
        deal.number = query.value(0).toInt();
        deal.dealer = query.value(1).toInt();
        deal.playerCards = query.value(2).toString();
        deal.playerDiscards = query.value(3).toString();
        deal.starter = query.value(4).toString();
        deal.play = query.value(5).toString();
        deal.playRecorded = !query.value(5).isNull() && query.value(11).toInt() == 1;
        deal.handCounted = query.value(6);
        deal.cribCounted = query.value(7);
        deal.handClaimed = query.value(8);
        deal.cribClaimed = query.value(9);
        deal.muggins = query.value(10).toInt();
        deal.opponentCards = query.value(12).toString();
        deal.opponentDiscards = query.value(13).toString();
        // Any length other than kShortGameHole is taken as the full game.
        deal.hole = query.value(16).toInt() == kShortGameHole ? kShortGameHole : kGameHole;
        for (int s = 0; s < 2; ++s) {
            deal.scores[s] = before[s];
            deal.scoresAfter[s] = before[s] = std::clamp(query.value(14 + s).toInt(), 0, deal.hole);
        }
        ReviewDeal(deal, review, chances);
    }
    FinishReview(review);
    return review;
}
