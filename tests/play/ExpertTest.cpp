#include "play/Evaluator.h"
#include "play/PlaySequence.h"
#include "scoring/ReferenceCount.h"
#include "settings/TempStore.h"
#include "support/TestBoard.h"

namespace {

// A moment of the play: the ranks laid in the count, one's own ranks, the
// other side's number of cards and the room it was passed over at, the
// starter and what the other side laid before this count; every other card
// unseen.
PlayView View(const QList<int>& laid, const QList<int>& mine, int theirs, int goRoom = 0, const QList<int>& shown = {})
{
    PlayView view;
    std::fill(view.unseen + 1, view.unseen + 14, 4);
    for (const int rank1 : laid + mine + shown)
        --view.unseen[rank1];
    for (const int rank1 : laid) {
        SequenceAppend(view.sequence, rank1);
        view.count += Rank1Value(rank1);
    }
    for (const int rank1 : mine)
        view.mine[view.mineCount++] = rank1;
    view.starterRank1 = shown.value(0);
    for (const int rank1 : shown.mid(1))
        view.theirLaid[view.theirLaidCount++] = rank1;
    view.theirCount = theirs;
    view.theirGoRoom = goRoom;
    return view;
}

} // namespace

// The evaluator the Expert chooses by and the coach shows, and the coach in
// the window.
class ExpertTest : public QObject {
    Q_OBJECT

private slots:
    // Every split's hand, crib and total against the plain enumeration of
    // every starter and every two cards the other side could lay away; where a
    // row names them, the two the Expert lays away, also when it deals.
    void splits_data()
    {
        QTest::addColumn<QString>("six");
        QTest::addColumn<bool>("ownCrib");
        QTest::addColumn<QString>("laid");  // "": the choice not checked
        // Jacks and a suit that can flush the crib; two pairs.
        QTest::newRow("hearts and jacks") << "5H 5S JH 4H 6H JC" << true << "";
        QTest::newRow("two pairs of fives and tens") << "5C 5D TC TD QC KS" << true << "";
        // The crib's value turns the choice with the crib.
        QTest::newRow("keeps its fives and run for the other's crib") << "5S 5H 6C 7D KS QC" << false << "KS QC";
        QTest::newRow("gives its own crib the six and seven") << "5S 5H 6C 7D KS QC" << true << "6C 7D";
        QTest::newRow("no fives to the other's crib") << "2S 3H 5C 5D TS KC" << false << "2S KC";
        QTest::newRow("the fives to its own") << "2S 3H 5C 5D TS KC" << true << "2S 3H";
        QTest::newRow("a pair of threes to its own crib") << "3S 3H 8C 8D TS KC" << true << "3S 3H";
        // Either king may go, to the same worth: the first does.
        QTest::newRow("of equal splits the first") << "5C 5D 5H KS KH 2C" << false << "KS 2C";
    }

    void splits()
    {
        QFETCH(QString, six);
        QFETCH(bool, ownCrib);
        QFETCH(QString, laid);
        const QList<CardId> cards = CardsFromText(six);
        const std::array<SplitValue, 15> splits = ValueSplits(cards.data(), ownCrib);
        QList<CardId> unseen;  // its first seven also the user's six and the starter in the deal below
        for (CardId card = 0; card < 52; ++card)
            if (!cards.contains(card))
                unseen.append(card);
        for (const SplitValue& split : splits) {
            CardId hand[5];
            CardId crib[5] = {cards[split.first], cards[split.second]};
            for (int p = 0, k = 0; p < 6; ++p)
                if (p != split.first && p != split.second)
                    hand[k++] = cards[p];
            double handSum = 0, cribSum = 0;
            for (const CardId starter : unseen) {
                hand[4] = crib[4] = starter;
                handSum += ReferenceCountHand(hand, false);
                for (qsizetype a = 0; a < unseen.size(); ++a)
                    for (qsizetype b = a + 1; b < unseen.size(); ++b)
                        if (unseen[a] != starter && unseen[b] != starter) {
                            std::tie(crib[2], crib[3]) = std::pair(unseen[a], unseen[b]);
                            cribSum += ReferenceCountHand(crib, true);
                        }
            }
            const auto near = [](double value, double expected) { return std::abs(value - expected) < 1e-9; };
            QVERIFY2(near(split.hand, handSum / 46) && near(split.crib, cribSum / (46 * 990))
                         && near(split.total, split.hand + (ownCrib ? 1 : -1) * split.crib),
                     qPrintable(QStringLiteral("laying away %1 and %2").arg(split.first).arg(split.second)));
        }
        if (laid.isEmpty())
            return;
        const SplitValue& best = splits[BestSplit(splits)];
        QCOMPARE(CardsText({cards[best.first], cards[best.second]}), laid);

        // The computer makes the same choice when it plays as the Expert.
        auto board = MakeBoard();
        GameRecord& r = board->record;
        std::tie(r.opponent, r.playerCrib) = std::pair(1, ownCrib ? 1 : 0);  // the deal passes the crib over
        StackDeck(*board, CardsText(unseen.mid(0, 6) + cards + unseen.mid(6, 1)));
        ClickButton(*board, kCmdDeal);
        QCOMPARE(CardsText({r.deal[6], r.deal[11]}), laid);
    }

    // The Expert's card in the play, on the ideas it weighs.
    void expertPlay_data()
    {
        QTest::addColumn<QList<int>>("laid");
        QTest::addColumn<QList<int>>("mine");
        QTest::addColumn<int>("theirs");
        QTest::addColumn<int>("goRoom");
        QTest::addColumn<QList<int>>("scores");  // mine, theirs, my hand in the show, 1 if my crib; 0 when left out
        QTest::addColumn<QList<int>>("shown");  // the starter, then what they laid before this count; none when left out
        QTest::addColumn<int>("chosen");  // rank1
        // The five leaves fifteen to every ten, jack, queen and king.
        QTest::newRow("a lead that gives away fifteen") << QList<int>{} << QList<int>{5, 4} << 2 << 0 << QList<int>{} << QList<int>{} << 4;
        // At 15, a six leaves 31 to sixteen ten-cards, a seven only to four nines.
        QTest::newRow("a card that gives away 31") << QList<int>{5, 10} << QList<int>{6, 7} << 3 << 0 << QList<int>{} << QList<int>{} << 7;
        // Passed over at 22, the other's last card is worth 10: pairing its
        // king may give it three of a kind, fifteen with the five gives nothing.
        QTest::newRow("a pair that invites three of a kind") << QList<int>{13} << QList<int>{13, 5} << 1 << 9 << QList<int>{} << QList<int>{} << 5;
        // Its card worth 10 (passed over at 22) fits after neither: the nine goes now, the jack may pair its lead.
        QTest::newRow("the card that may pair kept") << QList<int>{3, 10} << QList<int>{9, 11} << 1 << 9 << QList<int>{} << QList<int>{} << 9;
        // The run of three is worth less than the queen's safety, unless it wins now, the other side as near.
        QTest::newRow("a run that opens more runs") << QList<int>{6, 7} << QList<int>{5, 12, 1} << 3 << 0 << QList<int>{} << QList<int>{} << 12;
        QTest::newRow("a point that wins the game now") << QList<int>{6, 7} << QList<int>{5, 12, 1} << 3 << 0 << QList<int>{118, 118} << QList<int>{} << 5;
        // Both at 120: the seven at 22 shuts out ten-cards and the two follows for the last point; at 17 all fit.
        QTest::newRow("the last card kept at 120") << QList<int>{9, 6} << QList<int>{2, 7} << 1 << 0 << QList<int>{120, 120} << QList<int>{} << 7;
        // Counted first, my hand's 2 wins: the ace lets them peg only 2; the nine leaves their ten-cards to pair.
        QTest::newRow("the show's win kept") << QList<int>{3, 10} << QList<int>{1, 9} << 2 << 9 << QList<int>{119, 118, 2} << QList<int>{} << 1;
        // My 3, counted first, win unless they, at 119, peg 2 before; their ten-card (passed over at 22) makes 22 on the
        // two: their go and my ten's last card leave me the show. The ten's pair may win the play, but their ten (2 of 14) wins.
        QTest::newRow("the show's win after the last card") << QList<int>{10} << QList<int>{2, 10} << 1 << 9 << QList<int>{118, 119, 3} << QList<int>{} << 2;
        // They laid 10 J Q, the four turned: their ten-card makes their hand 8 (4 with a king), short of 121 from 111 unless
        // they peg 2. On my king lead their jack or queen (5 of 11) lets my queen win; on my queen their jack or king (6)
        // lets my king win, but their queen (2) pairs it and their show wins.
        QTest::newRow("their show counted from what they laid") << QList<int>{} << QList<int>{12, 13} << 1 << 9 << QList<int>{118, 111} << QList<int>{4, 10, 11, 12} << 13;
        // The same with my hand's 3 to win. My crib: they count first, and a queen on my queen (2 of 11) makes their 8
        // enough; on my king only a king pairs, and their 4 falls short. Their crib: my 3 count first, the queen pegs more.
        QTest::newRow("their show counted before mine") << QList<int>{} << QList<int>{12, 13} << 1 << 9 << QList<int>{118, 111, 3, 1} << QList<int>{4, 10, 11, 12} << 13;
        QTest::newRow("my show counted before theirs") << QList<int>{} << QList<int>{12, 13} << 1 << 9 << QList<int>{118, 111, 3, 0} << QList<int>{4, 10, 11, 12} << 12;
    }

    void expertPlay()
    {
        QFETCH(QList<int>, laid);
        QFETCH(QList<int>, mine);
        QFETCH(int, theirs);
        QFETCH(int, goRoom);
        QFETCH(QList<int>, scores);
        QFETCH(QList<int>, shown);
        QFETCH(int, chosen);
        PlayView view = View(laid, mine, theirs, goRoom, shown);
        std::tie(view.myScore, view.theirScore, view.myHandPoints, view.myCrib) =
            std::tuple(scores.value(0), scores.value(1), scores.value(2), scores.value(3));
        const PlayValues values = ValuePlays(view);
        QCOMPARE(values.size, mine.size());
        QCOMPARE(view.mine[values.cards[0].index], chosen);
        for (int i = 1; i < values.size; ++i)
            QVERIFY(values.cards[i - 1].value >= values.cards[i].value);
    }

    // The other side's possible hands weigh as many as the unseen cards make
    // each: of two fives and a ten, the two fives one way, a five and the ten two.
    void handsWeighedByWays()
    {
        const auto valueOfMyFour = [](const QList<int>& unseen) {
            PlayView view = View({}, {4, 6}, 2);
            std::fill(std::begin(view.unseen), std::end(view.unseen), 0);
            for (const int rank1 : unseen)
                ++view.unseen[rank1];
            const PlayValues values = ValuePlays(view);
            return values.cards[view.mine[values.cards[0].index] == 4 ? 0 : 1].value;
        };
        const double fives = valueOfMyFour({5, 5}), fiveAndTen = valueOfMyFour({5, 10});
        QVERIFY(fives != fiveAndTen);
        QCOMPARE(valueOfMyFour({5, 5, 10}), (fives + 2 * fiveAndTen) / 3);
    }

    // Help > Hint in the discard chooses the best two (the user may still
    // change them) and gives the best three splits; the Opponent option plays
    // from the next deal and is kept through the tally's saves.
    void discardHint()
    {
        TempStore store;
        store.Write("[General]\nOpponent=1\n");
        auto board = MakeBoard(1, true);
        GameRecord& r = board->record;
        // Deals these cards and asks for a hint: the lines it adds to the log.
        const auto dealAndHint = [&board](const QString& deck) {
            StackDeck(*board, deck);
            ClickButton(*board, kCmdDeal);
            const qsizetype mark = LogLines(*board).size();
            PressKey(*board, Qt::Key_H);
            return LogLines(*board).mid(mark);
        };
        r.playerCrib = 0;  // the deal makes the crib the user's
        const QStringList hint = dealAndHint("4S 5D 6H JC KS 9D AS 2D 3H 7C 8S TD QH");
        QCOMPARE(r.dealOpponent, 1);
        QCOMPARE(hint.size(), 3);
        // The jack goes to the user's own crib, where it may match the starter.
        const std::array<SplitValue, 15> splits = ValueSplits(r.deal, true);
        const SplitValue& best = splits[BestSplit(splits)];
        QCOMPARE(hint[0], QStringLiteral("Keep 4 5 6 K: hand %1, crib +%2, %3").arg(best.hand, 0, 'f', 1)
                              .arg(best.crib, 0, 'f', 1).arg(best.total, 0, 'f', 1));
        const auto totalOf = [](const QString& line) { return line.section(", ", -1).toDouble(); };
        QVERIFY(totalOf(hint[0]) >= totalOf(hint[1]) && totalOf(hint[1]) >= totalOf(hint[2]));
        QCOMPARE(QList<int32_t>(r.selected, r.selected + 6), (QList<int32_t>{0, 0, 0, 1, 1, 0}));
        for (int p = 0; p < 6; ++p)  // and raised where the user sees them
            QCOMPARE(r.playerHandSprites[p].highlighted, r.selected[p]);
        QCOMPARE(ShownButtons(*board), QList<int>{kCmdSendToCrib});
        // The user's own choice instead: the nine and the king.
        Play(*board, "tap5 tap6 ok");
        QCOMPARE(r.bestDiscardValue, best.total);
        QCOMPARE(r.playerDiscardValue, splits[13].total);  // the split (3, 5)

        // Standard from the next deal; the deal under way keeps the Expert.
        r.opponent = 0;
        board->SaveSettings();
        QVERIFY(store.Content().contains("Opponent=0"));
        QCOMPARE(r.dealOpponent, 1);
        board->PegPoints(kSidePlayer, kGameHole, QString());  // the game's end saves the tally
        board->NewGame();
        ClickButton(*board, kCmdDeal);
        QCOMPARE(r.dealOpponent, 0);
        // The choice survives the tally's saves; a value that is no choice counts as missing.
        r.opponent = 1;
        board->PegPoints(kSidePlayer, kGameHole, QString());
        board->NewGame();
        QCOMPARE(r.opponent, 1);
        QVERIFY(store.Content().contains("Opponent=1"));
        store.Write("[General]\nOpponent=2\n");
        QCOMPARE(MakeBoard(1, true)->record.opponent, 0);

        // Two tens: keeps that differ only in which ten read alike and are given once.
        QStringList keeps;
        for (const QString& line : dealAndHint("4H 7H 9D TD TH JH AS 2D 3H 7C 8S QD KH")) {
            keeps.append(line.section(':', 0, 0));
            // Hand and crib as shown add up to the total shown.
            const QRegularExpressionMatch shown = QRegularExpression(QStringLiteral("hand (.+), crib (.+), (.+)")).match(line);
            QCOMPARE(qRound(10 * shown.captured(1).toDouble()) + qRound(10 * shown.captured(2).toDouble()),
                     qRound(10 * shown.captured(3).toDouble()));
        }
        QCOMPARE(keeps.size(), 3);
        QCOMPARE(QSet<QString>(keeps.begin(), keeps.end()).size(), 3);

        // A total just under nought, the crib the computer's: 0.0, not -0.0.
        board->NewGame();
        r.playerCrib = 1;
        QCOMPARE(dealAndHint("3H 4D 6S 9S JH QH AS 2D 3C 7C 8S KD 5H").value(0), QStringLiteral("Keep 4 6 9 J: hand 4.2, crib -4.2, 0.0"));
    }
};

VENNICK_TEST(ExpertTest);
#include "ExpertTest.moc"
