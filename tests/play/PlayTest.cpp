#include "play/PlayReasons.h"
#include "play/PlaySequence.h"
#include "play/ReferencePlay.h"
#include "support/TestBoard.h"

// The play and the show: deals played through the window, the computer's
// discard on hands laid out to show its rules (its card is held by the deals'
// rows), and the play scorer and its reasons against the plain reference.
class PlayTest : public QObject {
    Q_OBJECT

private slots:
    void discard_data()
    {
        QTest::addColumn<QString>("hand");
        QTest::addColumn<int>("playerCrib");
        QTest::addColumn<QString>("expected");  // the thrown pair at places 0 and 5

        // By the count alone the aces and the eight are the best throw; the
        // fives' worth to the crib turns that around when the crib is the
        // computer's. For the user's crib the two aces tie, and the first stays.
        QTest::newRow("pair of fives thrown to the computer's crib") << "AS AH 8S 5S 5D 4D" << 0 << "5S AH 8S AS 4D 5D";
        QTest::newRow("pair of fives kept from the user's crib") << "AS AH 8S 5S 5D 4D" << 1 << "AS AH 4D 5S 5D 8S";
        QTest::newRow("best split 1 and 3") << "JD 3H 5D 6D QS 5S" << 0 << "3H JD 5D 5S QS 6D";
        QTest::newRow("discards already outside") << "2D 2S 6H 7C 2C 8D" << 1 << "2D 2S 6H 7C 2C 8D";
        // Equal totals: the three in the earlier place goes.
        QTest::newRow("equal totals: the earlier split") << "TH 7D 3H 8D 6D 3S" << 1 << "TH 7D 3S 8D 6D 3H";
        // Both sevens thrown with the eight total the same exactly; summed
        // starter by starter in doubles, rounding puts the second seven ahead.
        QTest::newRow("rounding of the running sum decides") << "7H 7S TC 8C 3D 2C" << 0 << "7S 7H TC 2C 3D 8C";
    }

    void discard()
    {
        QFETCH(QString, hand);
        QFETCH(int, playerCrib);
        QFETCH(QString, expected);
        auto board = MakeBoard();
        GameRecord& r = board->record;
        for (int p = 0; p < 6; ++p)
            r.opponentHandSprites[p].suit1 = CardSuit(r.deal[6 + p] = CardsFromText(hand)[p]) + 1;
        r.playerCrib = playerCrib;
        r.phase = kPhaseDiscard;
        board->ChooseComputerDiscards();
        board->ChooseComputerDiscards();  // once per deal: a second call changes nothing
        QCOMPARE(QList<CardId>(r.deal + 6, r.deal + 12), CardsFromText(expected));
    }

    // Every sequence the play can produce of up to five cards always, all of
    // up to eight on request (VENNICK_EXHAUSTIVE=1), as that is slow under
    // the sanitizers.
    void scoreAgreesWithReference()
    {
        QString first;
        ForEveryLegalPlay(qEnvironmentVariableIntValue("VENNICK_EXHAUSTIVE") != 0 ? 8 : 5, [&](const PlaySequence& sequence) {
            PlaySequence rebuilt;  // the same cards appended one by one
            for (int i = 0; i < SequenceLength(sequence); ++i)
                SequenceAppend(rebuilt, sequence.entries[i]);
            const int points = ReferenceScorePlay(sequence);
            if (first.isEmpty()
                && (ScorePlay(rebuilt) != points || rebuilt.entries[8] != -1 || ItemsTotal(ItemisePlay(sequence)) != points))
                for (int entry : sequence.entries)
                    first += QString::number(entry) + QLatin1Char(' ');
        });
        QVERIFY2(first.isEmpty(), qPrintable(first));
    }

    // The names and their order, which the totals above cannot see.
    void playReasons_data()
    {
        QTest::addColumn<QList<int>>("laid");  // rank1 of each card since the count began
        QTest::addColumn<QString>("expected");

        QTest::newRow("a run laid out of order, making fifteen") << QList<int>{4, 6, 5} << "fifteen 2, a run of three 5";
        QTest::newRow("thirty-one and a run") << QList<int>{13, 8, 6, 7} << "thirty-one 2, a run of three 5";
        QTest::newRow("three of a kind making fifteen") << QList<int>{5, 5, 5} << "fifteen 2, three of a kind 8";
        QTest::newRow("four of a kind after another card") << QList<int>{1, 2, 2, 2, 2} << "four of a kind 12";
        QTest::newRow("a run of seven") << QList<int>{7, 6, 5, 4, 3, 1, 2} << "a run of seven 7";
    }

    void playReasons()
    {
        QFETCH(QList<int>, laid);
        QFETCH(QString, expected);
        PlaySequence sequence;
        for (int rank1 : laid)
            SequenceAppend(sequence, rank1);
        QCOMPARE(ReasonsLine(ItemisePlay(sequence)), expected);
    }

    void deal_data()
    {
        // The user's four kept (in rank order) and two thrown, the computer's
        // four kept (in its order) and two thrown, the starter.
        QTest::addColumn<QString>("cards");
        QTest::addColumn<bool>("userDeals");
        // The steps as Play reads them; the choices of Options that lead it are
        // made before the deal, H asks for a hint.
        QTest::addColumn<QString>("script");
        // Log lines / pegs (back-front, the user's first) / count / button / what
        // the status line says the game waits for.
        QTest::addColumn<QString>("expected");

        const QString runsTo31 = "2S 8D TH QC AD 4D KS KD 6H 5S 9D KC 5H";  // the computer deals
        const QString lastCardGo = "AS AH 6D QH AD 3D 4S 2S 2C 4H 7D QD 9C";  // the user deals
        const QString repeatedGo = "AS 2S 7D KH 3H 4H QD JC TS 9H 5C 6C 8C";  // the computer deals
        const QString users31 = "2S 4S 8S QS 9H TH 7D KD 7H 7C 3C 6C 5D";  // the computer deals
        const QString usersHeels = "AS AH 6D QH AD 3D 4S 2S 2C 4H 7D QD JD";  // the user deals
        const QString go = "Opponent says: 'Go' / ", won = "You won. / Please click New to play again. / Review this game: Ctrl+R.";
        const QString lost = "You lost. / Please click New to play again. / Review this game: Ctrl+R.";
        const QString hand = "How many points in your hand? / ", crib = "How many points in your crib? / ";
        const QString runsPlay = "Opponent pegs 2. / You peg 1 for a go. / ";
        const QString runsRest = "Opponent pegs 12 for his hand. / Opponent pegs 6 for the crib. | ";
        const QString runsEnd = "| none | 1 | Click Deal for the next hand", handNext = " | none | 4 | Score your hand";
        const QString fifteens = "fifteen 2, fifteen 4, fifteen 6", twelve = fifteens + ", fifteen 8, a pair 10, a pair 12";

        // The play.
        QTest::newRow("user's 31; no card while Ok shows; the computer leads after it; no double go") << users31 << false
            << "2S 4S 8S QS ok QS" << "You peg 2. / Opponent pegs 1 for a go. | 0-2 0-1" + handNext;
        QTest::newRow("go repeated until the user pegs it, by keyboard") << repeatedGo << false << "kKH k7D kAS k2S ret"
            << go + go + "You peg 1 for a go. / Opponent pegs 1 for a go. | 0-1 0-1" + handNext;
        QTest::newRow("computer's last card announces its go after its own points") << "AS AD 2H 3C 9S TS 3D 7S 5H 7H KD QD 6C" << false
            << "AS AD 2H 3C" << "Opponent pegs 2. / Opponent pegs 1 for a go. | 122-0 2-3" + handNext;
        QTest::newRow("computer waits for Ok after scoring while the user is stuck") << "8S 9S TS KS AC 3C 5D 2D 2H 2C 6H 7H 4D" << false
            << "8S 9S ok TS KS" << "Opponent pegs 2. / Opponent pegs 6. / Opponent pegs 1 for a go. / " + go + "You peg 1 for a go. | 0-1 8-9" + handNext;
        // The same deal against the Expert: on the eight a two, not the five that leaves 13 for a fifteen.
        QTest::newRow("the Expert lays its own card") << "8S 9S TS KS AC 3C 5D 2D 2H 2C 6H 7H 4D" << false << "expert 8S 9S TS KS"
            << "Opponent pegs 2. / Opponent pegs 1 for a go. / " + go + "You peg 1 for a go. | 0-1 2-3" + handNext;
        QTest::newRow("a card past 31 is refused")
            << "4C 5C 7C TC AH 2H QD KD QH TH 3S 6S 8S" << false << "7C TC 5C 4C" << go + "You peg 2. | 0-2 122-0 | 0 | 6 | Press Ok";
        QTest::newRow("His Heels for the user; the computer leads after Ok")
            << usersHeels << true << "ok" << "You peg 2 for His Heels. | 0-2 122-0 | 4 | 0 | Your turn";
        QTest::newRow("His Heels for the computer; the user leads")
            << "2S 8D TH QC AD 4D KS KD 6H 5S 9D KC JH" << false << "2S" << "Opponent pegs 2 for His Heels. | 122-0 0-2 | 12 | 0 | Your turn";
        // Explain each score: the reasons follow each count above 0, but not a go
        // or His Heels. After the computer's go the user leads.
        QTest::newRow("explained: the play") << "AC 7C TD JD 2H 3H 8H JS QS TS 4D 5D 6C" << false << "explain AC 7C TD JD ok"
            << "Opponent pegs 1 for a go. / Opponent pegs 2. / a pair 2 / You peg 1 for a go. / Opponent pegs 1 for a go. | 0-1 3-4" + handNext;
        QTest::newRow("explained: the show") << runsTo31 << false << "explain 2S 8D TH QC ok ok ok"
            << "Opponent pegs 2. / thirty-one 2 / You peg 1 for a go. / You peg 6 for your hand. / " + fifteens + " / Opponent pegs 12 for his "
               "hand. / " + twelve + " / Opponent pegs 6 for the crib. / " + fifteens + " / Your discard: -3.5 expected; the best, keeping "
               "A 4 10 Q, 1.8 | 1-7 14-20 " + runsEnd;
        // The coach names the card it would lay and why, and lays none; when the
        // user cannot lay a card, or Ok waits, it says nothing. Its values weigh
        // the other side's equal-scoring replies alike, as that side cannot see
        // the chooser's cards: taking the worst of them changes all three.
        QTest::newRow("hint on the lead") << runsTo31 << false << "H"
            << "Hint: lay the Queen of Clubs (nothing now); with the rest of the play +0.0 on average, the Two of Spades -0.2. "
               "| 122-0 122-0 | 0 | 0 | Your lead";
        // Near the end a win weighs in the values far above points: no figures.
        // A card of the best one's rank is worth as much: the next best named is of another rank.
        QTest::newRow("hint with a pair") << "2S 8D QH QC AD 4D KS KD 6H 5S 9D KC 5H" << false << "H"
            << "Hint: lay the Queen of Hearts (nothing now); with the rest of the play +0.9 on average, the Two of Spades -0.6. "
               "| 122-0 122-0 | 0 | 0 | Your lead";
        QTest::newRow("hint where the game may end: for the game") << runsTo31 << false << "you=110 opp=110 H"
            << "Hint: lay the Two of Spades (nothing now); chosen for the game, not the points: this card gives you the best chance, "
               "you 17% to win, the Eight of Diamonds 10%. | 0-110 0-110 | 0 | 0 | Your lead";
        QTest::newRow("hint within a count, then the card") << runsTo31 << false << "2S H 8D"
            << "Hint: lay the Eight of Diamonds (nothing now); with the rest of the play -0.3 on average, the Queen of Clubs -1.0. / "
               "Opponent pegs 2. | 122-0 0-2 | 0 | 0 | Your lead";
        QTest::newRow("hint: a card that scores now, the only one") << users31 << false << "2S 4S H"
            << "Hint: lay the Eight of Spades (thirty-one 2); with the rest of the play +1.0 on average, the only card that fits. "
               "| 122-0 122-0 | 23 | 0 | Your turn";
        // The computer leads its king and lays its queen (none of its ten-cards scores or leaves less) to 23 and is
        // passed over: its two left are nines or ten-cards (18 unseen, 14 ten-cards). Either card of the user's then
        // takes the go and the computer its last card. The four now keeps the five for fifteen on a ten-card lead
        // (2 x 14/18); the five now keeps a four that scores on nothing.
        QTest::newRow("hint after the computer's go") << "AS 2D 4H 5S 3C 6D KS QD JC TH 7C 8C 6H" << true << "AS 2D H"
            << "Opponent says: 'Go' / Hint: lay the Four of Hearts (nothing now); with the rest of the play +1.6 on average, "
               "the Five of Spades +0.0. | 122-0 122-0 | 23 | 0 | Your turn";
        QTest::newRow("no hint while Ok waits") << users31 << false << "2S 4S 8S QS H" << "You peg 2. | 0-2 122-0 | 0 | 6 | Press Ok";
        // The show: the non-dealer's hand, the dealer's, then the crib.
        // Four of a suit with a starter of another: a flush in a hand, none in the crib.
        // The user's discard was the best there was; the cards that did not fit are tapped again after Ok.
        // Its last line wraps only once the scroll bar has come: the restored log still ends there.
        QTest::newRow("explained: a long show") << "5S 5D 5H JC KS QD 2H 3H 4D 6D 7C 8C 9S" << false << "explain 5S 5D 5H ok JC ok ok ok"
            << "Opponent pegs 2. / fifteen 2 / Opponent pegs 3. / a run of three 3 / Opponent pegs 4. / a run of four 4 / Opponent pegs 1 for a go. / "
               "You peg 1 for a go. / You peg 14 for your hand. / fifteen 2, fifteen 4, fifteen 6, fifteen 8, three of a kind 14 / Opponent pegs 9 "
               "for his hand. / " + fifteens + ", a run of three 9 / Opponent pegs 5 for the crib. / fifteen 2, a run of three 5 / "
               "Your discard: 13.3 expected, the best | 1-15 19-24 " + runsEnd;
        QTest::newRow("explained: the best discard") << "AD 4D TH QC 2S 8D KS KD 6H 5S 9D KC 5H" << false << "explain AD 4D TH QC ok AD 4D TH QC ok ok ok"
            << "You peg 2. / fifteen 2 / Opponent pegs 2. / thirty-one 2 / Opponent pegs 2. / fifteen 2 / You peg 1 for a go. / You peg 8 for "
               "your hand. / " + fifteens + ", fifteen 8 / Opponent pegs 12 for his hand. / " + twelve + " / Opponent pegs 4 for the crib. / "
               "fifteen 2, fifteen 4 / Your discard: 1.8 expected, the best | 3-11 16-20 " + runsEnd;
        // Throwing the Ten of Clubs or of Hearts with the king is worth the same: either is the best.
        QTest::newRow("explained: the best discard, equal to one before it") << "6S 7H 8S TH KD TC 2H 3H 4H 5H AC 9C QD" << false
            << "explain 6S 7H ok 8S TH ok ok ok" << "You peg 2. / fifteen 2 / Opponent pegs 2. / thirty-one 2 / Opponent pegs 1 for a go. / You peg 5 "
               "for your hand. / fifteen 2, a run of three 5 / Opponent pegs 12 for his hand. / fifteen 2, fifteen 4, a run of four 8, a flush of four "
               "12 / Opponent pegs 0 for the crib. / Your discard: 3.8 expected, the best | 2-7 3-15 " + runsEnd;
        // A win ends the deal where it stands: no button, and nothing moves.
        QTest::newRow("a go point wins with the computer's cards in hand") << repeatedGo << false << "you=120 KH 7D AS 2S all"
            << go + go + "You peg 1 for a go. / " + won + " | 120-121 122-0 | 0 | 0 | You won 121 to 0: a double skunk, 4 games. Click New to play again.";
        QTest::newRow("computer's last card wins: no go after it") << "AS AD 2H 3C 9S TS 3D 7S 5H 7H KD QD 6C" << false
            << "opp=119 AS AD 2H 3C" << "Opponent pegs 2. / " + lost + " | 122-0 119-121 | 0 | 0 | You lost 0 to 121: a double skunk, 4 games. Click New to play again.";
        QTest::newRow("user wins on the first count") << runsTo31 << false << "you=115 2S 8D TH QC ok all"
            << runsPlay + "You peg 6 for your hand. / " + won + " | 116-121 0-2 | none | 0 | You won 121 to 2: a double skunk, 4 games. Click New to play again.";
        // Counting one's own hands: the user's hand here is three fifteens (6).
        QTest::newRow("own count turned on with the hand's button shown") << runsTo31 << false << "2S 8D TH QC manual ret c6 ok ok"
            << runsPlay + hand + "You peg 6 for your hand. / " + runsRest + "1-7 14-20 " + runsEnd;
        QTest::newRow("own count too high: refused and asked again") << runsTo31 << false << "manual muggins 2S 8D TH QC c8 c16 c6"
            << runsPlay + hand + "Your hand counts less than 8. / " + hand + "Your hand counts less than 16. / " + hand
                   + "You peg 6 for your hand. | 1-7 0-2 | none | 5 | Score the computer's hand";
        QTest::newRow("muggins: the computer pegs what was missed") << runsTo31 << false << "manual muggins 2S 8D TH QC c4 ok ok"
            << runsPlay + hand + "You peg 4 for your hand. / Muggins: Opponent pegs 2 you missed. / " + runsRest + "1-5 16-22 " + runsEnd;
        // The user's deal: a pair and a fifteen in the hand, which the reasons say first.
        QTest::newRow("muggins explained, counted with the mouse") << lastCardGo << true << "manual muggins explain AS AH 6D QH ok m2 c0"
            << "You peg 1 for a go. / Opponent pegs 12 for his hand. / " + twelve + " / " + hand + "You peg 2 for your hand. / fifteen 2 / "
               "Muggins: Opponent pegs 2 you missed: a pair 2. / " + crib + "You peg 0 for the crib. / Your discard: 8.2 expected; the best, "
               "keeping A A A 3, 13.1 | 1-3 12-14 " + runsEnd;
        QTest::newRow("no muggins: the right count pegged, the miss said") << runsTo31 << false << "manual 2S 8D TH QC c2 ok ok"
            << runsPlay + hand + "You missed 4: fifteen 2, fifteen 4. / You peg 6 for your hand. / " + runsRest + "1-7 14-20 " + runsEnd;
        QTest::newRow("a claim no reasons make up: the whole count said") << runsTo31 << false << "manual 2S 8D TH QC c5"
            << runsPlay + hand + "You missed 1: your hand counts " + fifteens + ". / You peg 6 for your hand. | 1-7 0-2 | none | 5 "
               "| Score the computer's hand";
        QTest::newRow("the same, explained: the count said once") << runsTo31 << false << "manual 2S 8D TH QC explain c5"
            << runsPlay + hand + "You missed 1. / You peg 6 for your hand. / " + fifteens + " | 1-7 0-2 | none | 5 | Score the computer's hand";
        QTest::newRow("a winning claim leaves nothing for muggins") << runsTo31 << false << "manual muggins you=115 2S 8D TH QC c5"
            << runsPlay + hand + "You peg 5 for your hand. / " + won + " | 116-121 0-2 | none | 0 | You won 121 to 2: a double skunk, 4 games. Click New to play again.";
        // The pace: no Ok after the user's scores; the show counted in one action.
        QTest::newRow("no pause: the computer leads at once after His Heels")
            << usersHeels << true << "nopause" << "You peg 2 for His Heels. | 0-2 122-0 | 4 | 0 | Your turn";
        QTest::newRow("no pause: the computer plays on after the user's 31") << users31 << false << "nopause 2S 4S 8S QS QS"
            << "You peg 2. / Opponent pegs 1 for a go. | 0-2 0-1" + handNext;
        QTest::newRow("the show counted at once") << runsTo31 << false << "auto 2S 8D TH QC"
            << runsPlay + "You peg 6 for your hand. / " + runsRest + "1-7 14-20 " + runsEnd;
        QTest::newRow("counted at once but for the user's own") << lastCardGo << true << "auto manual AS AH 6D QH c4"
            << "You peg 1 for a go. / Opponent pegs 12 for his hand. / " + hand + "You peg 4 for your hand. / How many points in your crib? "
               "| 1-5 0-12 | none | 8 | Count your crib";
        // A 61-point game: the same board, the game hole 61, the skunk lines 31 and 16.
        QTest::newRow("61: won in the play, a double skunk at 15") << lastCardGo << true << "short you=60 opp=15 AS AH 6D QH all"
            << "You peg 1 for a go. / " + won + " | 60-61 0-15 | 0 | 0 | You won 61 to 15: a double skunk, 4 games. Click New to play again.";
        QTest::newRow("61: a skunk at 16") << runsTo31 << false << "short you=9 opp=50 2S 8D TH QC ok ok"
            << runsPlay + "You peg 6 for your hand. / Opponent pegs 12 for his hand. / " + lost
               + " | 10-16 52-61 | none | 0 | You lost 16 to 61: a skunk, 2 games. Click New to play again.";
        QTest::newRow("61: no skunk at 31") << runsTo31 << false << "short you=24 opp=50 2S 8D TH QC ok ok"
            << runsPlay + "You peg 6 for your hand. / Opponent pegs 12 for his hand. / " + lost
               + " | 25-31 52-61 | none | 0 | You lost 31 to 61: 1 game. Click New to play again.";
        QTest::newRow("computer wins on the first count") << lastCardGo << true << "opp=110 AS AH 6D QH ok all"
            << "You peg 1 for a go. / Opponent pegs 12 for his hand. / " + lost + " | 0-1 110-121 | none | 0 | You lost 1 to 121: a double "
               "skunk, 4 games. Click New to play again.";
    }

    void deal()
    {
        QFETCH(QString, cards);
        QFETCH(bool, userDeals);
        QFETCH(QString, script);
        QFETCH(QString, expected);
        // Kept as the program keeps its game; at the end brought back in a new window.
        const TempKept kept;
        auto board = MakeBoard(1, false, kept.path);
        GameBoard& b = *board;
        GameRecord& r = b.record;
        // The deal's own lines, "Shuffling..." and whose crib, are left out.
        const qsizetype mark = LogLines(b).size() + 2;

        // The choices of Options that lead the script, set before the deal they change.
        for (const QString& step : script.split(' ', Qt::SkipEmptyParts))
            if (!SetOption(r, step))
                break;

        // Deal, then put these cards in place of those drawn, overruling the
        // computer's own discard, and send the user's two to the crib.
        r.playerCrib = userDeals ? 0 : 1;  // every deal passes the crib over
        ClickButton(b, kCmdDeal);
        const int places[13] = {1, 2, 3, 4, 0, 5, 7, 8, 9, 10, 6, 11, 12};
        for (int i = 0; i < 13; ++i)
            r.deal[places[i]] = CardsFromText(cards)[i];
        for (int i = 0; i < 12; ++i)  // the computer's places 0 and 5 emptied by the sync, as it has discarded
            (i < 6 ? r.playerHandSprites[i] : r.opponentHandSprites[i - 6]).suit1 = CardSuit(r.deal[i]) + 1;
        b.SyncCardSprites();
        Play(b, "tap1 tap6 ok " + script, false);
        const QString pegs = QStringLiteral("%1-%2 %3-%4").arg(r.playerBackHole).arg(r.playerFrontHole)
                                 .arg(r.opponentBackHole).arg(r.opponentFrontHole);
        // The count as shown (the soak holds it to the real one); none in the show.
        const QString count = r.countVisible ? QString::number(r.shownCount) : QStringLiteral("none");
        QCOMPARE(QStringList({LogLines(b).mid(mark).join(" / "), pegs, count, QString::number(ShownButtons(b).value(0)),
                              b.StatusLine().section(QStringLiteral(" \u00b7 "), -1)}).join(" | "), expected);

        // Kept at the end of an action (some steps above move pegs outside one),
        // the window destroyed and a new one started: all as it was.
        { const GameBoard::Action stored(b); }
        const BoardState before = StateOf(b);
        board.reset();
        board = MakeBoard(1, true, kept.path);
        QVERIFY(StateOf(*board) == before);
    }
};

VENNICK_TEST(PlayTest);
#include "PlayTest.moc"
