#include "play/ChanceTable.h"
#include "play/Chances.h"
#include "play/Evaluator.h"
#include "store/Records.h"
#include "support/TestBoard.h"

#include <QFile>
#include <QFontMetrics>
#include <QRegularExpression>
#include <QTest>

#include <cmath>

namespace {

ChanceTable Shipped(int hole)
{
    QFile file(QStringLiteral(":/chances/chances.bin"));
    return DecodeChances(file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray(), hole);
}

DealOutcome Deal(std::initializer_list<int> arrivals)
{
    DealOutcome deal;
    for (const int points : arrivals)
        deal.arrivals.push_back(static_cast<int8_t>(points));
    return deal;
}

} // namespace

// The table of chances before a deal: how it is made from deals, and the
// shipped one against deals played afresh.
class ChanceTest : public QObject {
    Q_OBJECT

private slots:
    // The side that reaches the hole first wins, in the order the points
    // arrived; a deal nobody goes out in hands the deal over.
    void pointsInTheirOrder()
    {
        // Heels 2, the play's 3 and 5 to the other and the dealer, hands 10
        // and 8, the crib 4.
        const DealOutcome deal = Deal({2, -3, 5, -10, 8, 4});
        ChanceTable next;
        next.hole = 121;
        next.cells.assign(121 * 121, 0.25);
        QCOMPARE(DealValue(deal, 119, 118, next), 1.0);   // His Heels wins first
        QCOMPARE(DealValue(deal, 115, 118, next), 0.0);   // the other's 3 arrives before the dealer's 5
        QCOMPARE(DealValue(deal, 114, 110, next), 1.0);   // the dealer's 5 before the other's hand
        QCOMPARE(DealValue(deal, 102, 107, next), 1.0);   // the crib's 4 after the other's 13 stopped at 120
        QCOMPARE(DealValue(deal, 101, 107, next), 0.75);  // nobody out: the other deals next
        next.cells[(107 + 13) * 121 + 101 + 19] = 0.9;
        QCOMPARE(DealValue(deal, 101, 107, next), 1.0 - 0.9);

        // The table of one such deal holds at every cell the mean over its
        // deals, the later cells its own, by the plain walk above.
        const std::vector<DealOutcome> deals{deal, Deal({-1, 2, -29}), Deal({1, -6, 12, 24})};
        for (const int hole : {121, 61}) {
            const ChanceTable table = BuildChanceTable(ChanceDeals{deals, {}}, hole);
            QVERIFY(IsMonotone(table));
            for (int d = 0; d < hole; d += 3)
                for (int o = 0; o < hole; o += 2) {
                    double mean = 0.0;
                    for (const DealOutcome& each : deals)
                        mean += DealValue(each, d, o, table) / 3.0;
                    QVERIFY2(std::abs(table.At(d, o) - mean) < 1e-12, qPrintable(QStringLiteral("%1 to %2, hole %3").arg(d).arg(o).arg(hole)));
                }
        }
    }

    // No cell of the shipped tables falls as its own side gains a point, and
    // the function the game asks reads them, with the hole's edges.
    void shippedTable()
    {
        for (const int hole : {121, 61}) {
            const ChanceTable table = Shipped(hole);
            QCOMPARE(table.cells.size(), size_t(hole * hole));
            QVERIFY(IsMonotone(table));
            QCOMPARE(WinChance(hole - 31, hole - 20, hole), table.At(hole - 31, hole - 20));
            QCOMPARE(WinChance(hole, 0, hole), 1.0);
            QCOMPARE(WinChance(hole - 1, hole, hole), 0.0);
        }
        // The dealer at 120 goes out before the other side at 0 scores ten times.
        QVERIFY(WinChance(120, 0, 121) > 0.99);
        QVERIFY(WinChance(0, 0, 121) > 0.5 && WinChance(0, 0, 121) < 0.6);
        QVERIFY(WinChance(100, 110, 121) < WinChance(101, 110, 121));
    }

    // Near the hole a cell adds what its band's decks gave there less what
    // the same decks gave far from it; far cells are the far deals' alone;
    // a cell sampling leaves out of order is held between its neighbours.
    void nearTheHole()
    {
        // Far, the dealer's 3 in the play comes first; near the hole the
        // other side takes 2 first. The third deck plays alike both times.
        ChanceDeals deals;
        deals.far = {Deal({3, -2, 10, -8}), Deal({-4, 6, 12}), Deal({-1, 2, -29})};
        deals.near = {{4, 2, Deal({-2, 3, 10, -8}), 0}, {4, 2, Deal({-4, 6, 12}), 1}, {4, 2, Deal({-1, 2, -29}), 2}};
        const ChanceTable table = BuildChanceTable(deals, 121);
        const ChanceTable farOnly = BuildChanceTable(ChanceDeals{deals.far, {}}, 121);
        QVERIFY(IsMonotone(table));
        // Dealer needs 3, the other 2, of the band of 4 and 2: far the dealer
        // wins the first deck, near it loses it; the others lose both times.
        QCOMPARE(farOnly.At(118, 119), 1.0 / 3.0);
        QCOMPARE(table.At(118, 119), 0.0);
        // Far from the hole nothing changes.
        QCOMPARE(table.At(60, 70), farOnly.At(60, 70));
        QCOMPARE(table.At(0, 0), farOnly.At(0, 0));
        // A deck played near the hole again, in a pass of its own, is set
        // against its own far deal: the first deck, won this time as far
        // from the hole, changes nothing, and the four near deals lose a
        // quarter between them.
        ChanceDeals again = deals;
        again.near.push_back({4, 2, Deal({3, -2}), 0});
        QCOMPARE(BuildChanceTable(again, 121).At(118, 119), 1.0 / 3.0 - 1.0 / 4.0);
        // Where both need kExactNeed or fewer, the cells' own decks alone:
        // one won by the dealer first, one by the other side.
        deals.exact.assign(size_t(kExactNeed * kExactNeed), {Deal({3, -2}), Deal({-2, 3})});
        const ChanceTable exact = BuildChanceTable(deals, 121);
        QCOMPARE(exact.At(118, 119), 0.5);
        QCOMPARE(exact.At(121 - kExactNeed, 121 - kExactNeed), 0.5);
        QCOMPARE(exact.At(121 - kExactNeed - 1, 119), table.At(121 - kExactNeed - 1, 119));

        // One deck near the hole that the dealer wins at need 3, lost at
        // need 2 (another band, with no near deck): held to the lower cell.
        ChanceRepairs repairs;
        const ChanceTable held = BuildChanceTable(ChanceDeals{{Deal({-2, 3, 5})}, {{4, 2, Deal({3, -2, 5})}}}, 121, &repairs);
        QVERIFY(IsMonotone(held));
        QCOMPARE(held.At(118, 119), held.At(119, 119));
        QVERIFY(repairs.cells >= 1);
        QCOMPARE(repairs.largest, 1.0);
        QCOMPARE(NeedBand(1), NeedBand(2));
        QVERIFY(NeedBand(kNearNeed) < kNearBands);
        QCOMPARE(NeedBand(kNearNeed + 1), kNearBands);
    }

    // Deals played afresh, from another seed, give each cell of the shipped
    // table back within their own error: if the table is right, the mean over
    // deals of what each gives (a win, a loss, or the table's chance at the
    // next deal) is the cell, with the deals' own standard error. Near the
    // hole the deals are played at the cell's own scores.
    void shippedAgainstFreshDeals()
    {
        const std::vector<DealOutcome> far = SimulateDeals(1000, 20261209u, 0).far;
        const std::vector<DealOutcome> fourFour = SimulateDealsAt(600, 20261211u, 4, 4);
        const std::vector<DealOutcome> sixThree = SimulateDealsAt(600, 20261212u, 6, 3);
        struct Cell {
            int dealer, other, hole;
            const std::vector<DealOutcome>* deals;
        };
        const Cell cells[] = {{0, 0, 121, &far},       {35, 37, 121, &far},    {90, 75, 121, &far},
                              {100, 80, 121, &far},    {80, 100, 121, &far},   {60, 60, 121, &far},
                              {117, 117, 121, &fourFour}, {115, 118, 121, &sixThree}, {57, 57, 61, &fourFour},
                              {0, 0, 61, &far},        {40, 30, 61, &far},     {25, 20, 61, &far}};
        double sumSquares = 0.0;
        for (const Cell& cell : cells) {
            const ChanceTable table = Shipped(cell.hole);
            double sum = 0.0, squares = 0.0;
            for (const DealOutcome& deal : *cell.deals) {
                const double value = DealValue(deal, cell.dealer, cell.other, table);
                sum += value;
                squares += value * value;
            }
            const double n = double(cell.deals->size());
            const double mean = sum / n;
            const double error = std::sqrt(std::max(1e-12, squares / n - mean * mean) / n);
            const double z = (mean - table.At(cell.dealer, cell.other)) / error;
            sumSquares += z * z;
            // Twelve cells at four standard errors: a right table fails one
            // by chance about once in a thousand seeds.
            QVERIFY2(std::abs(z) < 4.0, qPrintable(QStringLiteral("%1 to %2, hole %3: deals %4, table %5, z %6")
                                                       .arg(cell.dealer).arg(cell.other).arg(cell.hole).arg(mean)
                                                       .arg(table.At(cell.dealer, cell.other)).arg(z)));
        }
        qInfo("sum of squared z over %zu cells: %.1f", std::size(cells), sumSquares);
    }

    // After the play: the non-dealer's hand first, then the dealer's, the
    // crib, and the next deal dealt by the non-dealer; what is counted is
    // not counted again.
    void afterThePlay()
    {
        ShowOdds odds;
        odds.crib[10] = 0.25;
        odds.crib[2] = 0.75;
        QCOMPARE(ShowChance(115, 118, false, 6, 3, odds), 1.0);  // counted first, out first
        QCOMPARE(ShowChance(115, 118, true, 6, 3, odds), 0.0);
        QCOMPARE(ShowChance(100, 112, true, 2, 2, odds), 0.25 * (1.0 - WinChance(114, 112, 121))
                                                             + 0.75 * (1.0 - WinChance(114, 104, 121)));
        odds.crib[10] = 0.0;
        odds.crib[2] = 0.0;
        odds.crib[9] = 1.0;
        QCOMPARE(ShowChance(110, 100, true, 2, 5, odds), 1.0);  // the crib's 9 reaches 121
        odds.handCounted[0] = true;
        odds.cribCounted = true;
        QCOMPARE(ShowChance(118, 100, false, 6, 20, odds), WinChance(118, 120, 121));
    }

    // Playing for the game: the crib's counts are chances that add up and
    // give its expectation less its flush and His Nobs; near the hole the
    // coach names the Expert's own card with its chance and says it plays for
    // the game, far from it the points as ever; the discard's lines add the
    // split's chance, in the Expert's order.
    void forTheGame()
    {
        const CardId laid[2] = {CardsFromText("5H").value(0), CardsFromText("KD").value(0)};
        const QList<CardId> kept = CardsFromText("2S 3C 9H QC");
        double counts[30] = {};
        const double expected = ExpectedCrib(laid, kept.constData(), counts);
        double sum = 0.0, mean = 0.0;
        for (int points = 0; points < 30; ++points) {
            sum += counts[points];
            mean += points * counts[points];
        }
        QVERIFY(std::abs(sum - 1.0) < 1e-9);
        QVERIFY(mean < expected && expected < mean + 0.3);

        const TempKept keptIn;
        const auto hint = [&keptIn](const QString& steps) {
            auto board = MakeBoard(1, false, keptIn.path);
            StackDeck(*board, "5H 5D JS 4C 6C KH AS 2D 7S 8H 9C QD 3H");
            Play(*board, steps + " H");
            return board;
        };
        auto near = hint("you=100 opp=104 ret 1 6 ret");
        const QString line = LogLines(*near).last();
        int positions[4] = {};
        bool forGame = false;
        const PlayValues values = near->ExpertPlays(kSidePlayer, positions, &forGame);
        QVERIFY(forGame && values.size > 1);
        const QString card = GameBoard::CardWords(near->record.playerHandSprites[positions[values.cards[0].index]]);
        QVERIFY2(line.startsWith(QStringLiteral("Hint: lay the %1 (").arg(card)), qPrintable(line));
        QVERIFY2(line.contains(QStringLiteral("chosen for the game, not the points: this card gives you the best chance, you %1% to win")
                                   .arg(std::lround(100.0 * values.cards[0].value))), qPrintable(line));

        auto far = hint("ret 1 6 ret");
        QVERIFY(far->ExpertPlays(kSidePlayer, positions, &forGame).size > 0 && !forGame);
        QVERIFY2(LogLines(*far).last().contains("with the rest of the play"), qPrintable(LogLines(*far).last()));

        auto discard = hint("you=100 opp=104 ret");
        const std::array<SplitValue, 15> splits = discard->ExpertSplits(kSidePlayer, &forGame);
        const SplitValue& best = splits[BestSplit(splits)];
        QVERIFY(forGame && best.chance >= 0.0 && best.chance <= 1.0);
        const QStringList lines = LogLines(*discard).filter(QRegularExpression("^Keep "));
        QVERIFY2(!lines.isEmpty() && lines.first().endsWith(QStringLiteral("; for the game, you %1% to win").arg(std::lround(100.0 * best.chance))),
                 qPrintable(lines.join(" / ")));
        QCOMPARE(discard->record.selected[best.first] + discard->record.selected[best.second], 2);
    }

    // The status line and the tooltip add the chance with the choice on: the
    // table's before the deal, the search's in the play, where a side one
    // point from the hole against one at the start all but wins; a kept game
    // brought back shows the same.
    void shown_data()
    {
        QTest::addColumn<QString>("at");
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QString>("expected");  // "table": the table's chance; "": any
        QTest::newRow("before the deal") << "you=100 opp=110" << "" << "table";
        QTest::newRow("in the play, the user all but out") << "you=120" << "ret 1 6 ret" << "you 100% to win";
        QTest::newRow("in the play, the computer all but out") << "opp=120" << "ret 1 6 ret" << "you 0% to win";
        // The side that laid last in the deal before is still on record: not the one to lead.
        QTest::newRow("the user's lead, near the end") << "you=100 opp=104" << "ret 1 6 ret" << "";
        QTest::newRow("in the show") << "you=118" << "ret 1 6 ret 2 3 4 5 ret" << "you 100% to win";
        QTest::newRow("the crib's second card, three-digit scores") << "you=100 opp=110" << "ret 1" << "";
    }

    void shown()
    {
        QFETCH(QString, at);
        QFETCH(QString, steps);
        QFETCH(QString, expected);
        const TempKept kept;
        auto board = MakeBoard(1, false, kept.path);
        StackDeck(*board, "5H 5D JS 4C 6C KH AS 2D 7S 8H 9C QD 3H");
        Play(*board, at + " " + steps);
        QVERIFY(!board->StatusLine().contains("to win"));
        board->record.showChances = 1;
        if (expected == "table")  // the computer's crib comes first
            expected = QStringLiteral("you %1% to win").arg(std::lround(100.0 * (1.0 - WinChance(110, 100, 121))));
        const QString shown = board->BoardTip().section(QStringLiteral(" \u00b7 "), -1);
        // The window keeps room for the longest status, the chance's words counted.
        const QFontMetrics metrics{QFont()};
        QVERIFY(metrics.horizontalAdvance(board->StatusLine()) <= metrics.horizontalAdvance(board->LongestStatus()));
        QCOMPARE(board->StatusLine().section(QStringLiteral(" \u00b7 "), -2, -2), shown);
        if (!expected.isEmpty())
            QCOMPARE(shown, expected);
        if (board->WaitingFor() == QStringLiteral("Your lead")) {
            const double chance = board->PlayerChance();
            for (const int32_t last : {0, int32_t(kSidePlayer), int32_t(kSideOpponent)}) {
                board->record.lastToPlay = last;
                QCOMPARE(board->PlayerChance(), chance);
            }
        }

        { const GameBoard::Action stored(*board); }
        const BoardState before = StateOf(*board);
        board.reset();
        board = MakeBoard(1, true, kept.path);
        board->record.showChances = 1;
        QCOMPARE(board->StatusLine(), before.status);
    }
};

VENNICK_TEST(ChanceTest);
#include "ChanceTest.moc"
