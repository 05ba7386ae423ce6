#include "stats/Review.h"

#include "play/Evaluator.h"
#include "play/SplitWords.h"
#include "store/Records.h"

#include <QSqlQuery>
#include <QVariant>

#include <algorithm>

Mark MarkOf(double cost)
{
    return cost >= kBlunderCost ? Mark::Blunder : cost >= kMistakeCost ? Mark::Mistake : cost >= kSlipCost ? Mark::Slip : Mark::None;
}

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

namespace {

void Damaged(int number, GameReview& review)
{
    ++review.damaged;
    review.lines.append(QStringLiteral("Deal %1: its record is damaged; left out.").arg(number));
}

} // namespace

void ReviewDeal(const ReviewedDeal& deal, GameReview& review)
{
    if (!deal.playRecorded) {
        ++review.notRecorded;
        review.lines.append(QStringLiteral("Deal %1: not recorded.").arg(deal.number));
        return;
    }
    const QList<CardId> six = CardsFromText(deal.playerCards);
    const QList<CardId> discards = CardsFromText(deal.playerDiscards);
    const QList<CardId> starter = CardsFromText(deal.starter);
    const qsizetype first = discards.size() == 2 ? six.indexOf(discards[0]) : -1;
    const qsizetype second = discards.size() == 2 ? six.indexOf(discards[1]) : -1;
    if (six.size() != 6 || first < 0 || second < 0 || first == second || starter.size() != 1 || six.contains(starter[0])
        || (deal.dealer != kSidePlayer && deal.dealer != kSideOpponent) || !PlayFromText(deal.play))
        return Damaged(deal.number, review);
    ++review.deals;

    // The discard: the fifteen splits of the six, as the coach weighs them.
    const std::array<SplitValue, 15> splits = ValueSplits(six.constData(), deal.dealer == kSidePlayer);
    const SplitValue& best = splits[BestSplit(splits)];
    const auto chosen = std::find_if(splits.begin(), splits.end(), [&](const SplitValue& s) {
        return (s.first == first && s.second == second) || (s.first == second && s.second == first);
    });
    const double cost = std::max(best.total - chosen->total, 0.0);
    Decision discard{deal.number, DecisionKind::Discard, cost, MarkOf(cost), {}};
    if (discard.mark == Mark::None)
        discard.line = QStringLiteral("Deal %1: you kept %2 (%3), the best.")
                           .arg(deal.number).arg(KeptWords(six.constData(), *chosen), Points(chosen->total));
    else
        discard.line = QStringLiteral("Deal %1: you kept %2 (%3); the best, %4, %5: %6 lost, %7.")
                           .arg(deal.number)
                           .arg(KeptWords(six.constData(), *chosen), Points(chosen->total), KeptWords(six.constData(), best),
                                Points(best.total), Points(cost), MarkWords(discard.mark));
    review.decisions.append(discard);
    review.lines.append(discard.line);

    // The user's own counts: a claim below what the cards count gave the rest away.
    int mugginsLeft = deal.muggins;
    const QVariant counted[2] = {deal.handCounted, deal.cribCounted};
    const QVariant claimed[2] = {deal.handClaimed, deal.cribClaimed};
    for (int k = 0; k < 2; ++k) {
        if (claimed[k].isNull() || counted[k].isNull())
            continue;
        const int right = counted[k].toInt(), claim = claimed[k].toInt();
        if (claim < 0 || claim > right || right > kMaxHandCount)
            return Damaged(deal.number, review);
        if (claim == right)
            continue;
        const int given = right - claim;
        const int taken = std::min(mugginsLeft, given);
        mugginsLeft -= taken;
        Decision count{deal.number, DecisionKind::OwnCount, double(given), MarkOf(given), {}};
        count.line = QStringLiteral("Deal %1: you counted your %2 %3 of %4: %5 given away, %6%7.")
                         .arg(deal.number)
                         .arg(k == 0 ? QStringLiteral("hand") : QStringLiteral("crib"))
                         .arg(claim).arg(right).arg(given)
                         .arg(MarkWords(count.mark), taken > 0 ? QStringLiteral("; muggins took %1").arg(taken) : QString());
        review.decisions.append(count);
        review.lines.append(count.line);
    }
}

GameReview ReviewGame(const QSqlDatabase& db, qint64 gameId)
{
    GameReview review;
    QSqlQuery query(db);
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("SELECT number, dealer, player_cards, player_discards, starter, play, player_hand, player_crib,"
                                 " player_hand_claimed, player_crib_claimed, opponent_muggins, opponent_level IS NOT NULL"
                                 " FROM deals WHERE game_id = ? ORDER BY number"));
    query.addBindValue(gameId);
    if (!query.exec())
        return review;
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
        ReviewDeal(deal, review);
    }
    if (review.deals > 0) {
        double lost = 0.0;
        for (const Decision& d : review.decisions)
            lost += d.cost;
        review.skill[0] = lost / review.deals;
    }
    // The three that cost the most, first.
    QList<Decision> worst;
    for (const Decision& d : review.decisions)
        if (d.mark != Mark::None)
            worst.append(d);
    std::stable_sort(worst.begin(), worst.end(), [](const Decision& a, const Decision& b) { return a.cost > b.cost; });
    QStringList head;
    for (qsizetype i = 0; i < std::min<qsizetype>(worst.size(), 3); ++i)
        head.append(QStringLiteral("Worst %1: %2").arg(i + 1).arg(worst[i].line));
    review.lines = head + review.lines;
    return review;
}
