#include "support/TestBoard.h"

#include <span>

namespace {

// A key event as the window system delivers it, with its time in ms.
void SendKey(GameBoard& board, QEvent::Type type, int key, quint64 time, bool autoRepeat = false)
{
    QKeyEvent event(type, key, Qt::NoModifier, QString(), autoRepeat);
    event.setTimestamp(time);
    QCoreApplication::sendEvent(&board, &event);
}

// The chosen positions; -1 where a card's inversion disagrees with its choice.
QList<int> Selected(const GameBoard& board)
{
    QList<int> positions;
    for (int i = 0; i < 6; ++i)
        if (board.record.selected[i] || board.record.playerHandSprites[i].highlighted != board.record.selected[i])
            positions.append(board.record.playerHandSprites[i].highlighted == board.record.selected[i] ? i + 1 : -1);
    return positions;
}

// What the places show: a card's name, "##" a back, "--" nothing.
QString ShownCards(std::span<const CardSprite> places)
{
    QStringList names;
    for (const CardSprite& s : places)
        names.append(s.suit1 == kSuitEmpty ? "--" : s.suit1 == kSuitBack || s.faceDown ? "##"
                                                   : CardText((s.suit1 - 1) * 13 + s.rank1 - 1));
    return names.join(' ');
}

} // namespace

// The deal and the user's input: taps and keys.
class GameTest : public QObject {
    Q_OBJECT

private slots:
    // The deal and Send To Crib as the user sees them: the six dealt in rank
    // order (equal ranks as drawn), the two sent moved to the crib's places 1 and
    // 6, the four kept sorted again, every place showing its own card.
    void dealAndSend()
    {
        // The places tapped before Send To Crib; the user's six in order | what
        // places 1..6 and the starter show. Drawn 7H KH 2S 7S KC AC; the starter
        // is the five of diamonds.
        const std::pair<QList<int>, QString> rows[] = {
            {{}, "AC 2S 7H 7S KH KC | AC 2S 7H 7S KH KC ##"},
            {{5, 6}, "KH AC 2S 7H 7S KC | -- AC 2S 7H 7S -- 5D"},  // 5 to place 1
            {{1, 5}, "AC 2S 7H 7S KC KH | -- 2S 7H 7S KC -- 5D"},  // 5 to place 6, its king shown
            // While two are chosen a third is refused (2 and 4 sent); once one is let go, another may be.
            {{2, 4, 5}, "2S AC 7H KC KH 7S | -- AC 7H KC KH -- 5D"},
            {{2, 4, 5, 4, 5}, "2S AC 7H 7S KC KH | -- AC 7H 7S KC -- 5D"},
        };
        for (const auto& [chosen, expected] : rows) {
            auto board = MakeBoard();
            StackDeck(*board, "7H KH 2S 7S KC AC 3D 4D 6D 8D 9D TD 5D");
            // Enter's release waits to act, yet deals before the taps that follow
            // it, and once only: acting again, it would send the two chosen.
            SendKey(*board, QEvent::KeyPress, Qt::Key_Return, 100);
            SendKey(*board, QEvent::KeyRelease, Qt::Key_Return, 200);
            for (int p : chosen)
                TapHand(*board, p);
            QTest::qWait(60);
            const Rect& third = board->record.playerHandSprites[2].rect;  // only the left button taps
            QTest::mouseClick(board.get(), Qt::RightButton, {}, QPoint(third.left + 5, third.top + 5));
            if (!chosen.isEmpty())
                ClickButton(*board, kCmdSendToCrib);
            const GameRecord& r = board->record;
            QCOMPARE(CardsText(QList<CardId>(r.deal, r.deal + 6)) + " | " + ShownCards(r.playerHandSprites) + ' '
                         + ShownCards({&r.starterSprite, 1}), expected);
        }
    }

    // Each key picks its place; held down, it acts once, however its repeats
    // come: flagged, or as a plain release and press at the same moment. Enter
    // and Escape act on the release. Pressed again 20 ms after its release, a
    // key is a new press.
    void keys()
    {
        // Each key and the place it picks, 0 none; -1 it presses Deal.
        const std::pair<int, int> rows[] = {{Qt::Key_Up, 1}, {Qt::Key_Left, 2}, {Qt::Key_Right, 3}, {Qt::Key_Down, 6},
                                            {Qt::Key_0, 0}, {Qt::Key_4, 4}, {Qt::Key_6, 6}, {Qt::Key_7, 0},
                                            {Qt::Key_Return, -1}, {Qt::Key_Escape, -1}, {Qt::Key_Enter, -1}};
        for (auto [key, position] : rows) {
            for (bool flagged : {true, false}) {
                auto board = MakeBoard();
                if (position >= 0)
                    PressKey(*board, Qt::Key_Return);
                SendKey(*board, QEvent::KeyPress, key, 1000);
                // Repeats: a release and a press at most 5 ms apart.
                for (quint64 t = 1600; t < 3500; t += 33) {
                    SendKey(*board, QEvent::KeyRelease, key, t, flagged);
                    SendKey(*board, QEvent::KeyPress, key, flagged ? t : t + 5, flagged);
                }
                QTest::qWait(60);  // longer than a release waits
                QCOMPARE(Selected(*board), position > 0 ? QList<int>{position} : QList<int>{});
                QCOMPARE(board->record.phase, position >= 0 ? int(kPhaseDiscard) : int(kPhaseNoDeal));
                SendKey(*board, QEvent::KeyRelease, key, 3500);
                QTRY_COMPARE(board->record.phase, int(kPhaseDiscard));
                SendKey(*board, QEvent::KeyPress, key, 3520);
                SendKey(*board, QEvent::KeyRelease, key, 3600);
                QTest::qWait(60);
                QCOMPARE(Selected(*board), QList<int>{});
                QCOMPARE(LogLines(*board).size(), 5);  // one deal only
                // Held since its press closed a dialog: its repeat, then its release, do nothing.
                SendKey(*board, QEvent::KeyRelease, key, 4000);
                SendKey(*board, QEvent::KeyPress, key, 4000);
                SendKey(*board, QEvent::KeyRelease, key, 4100);
                QTest::qWait(60);
                QCOMPARE(Selected(*board), QList<int>{});
            }
        }
    }

    // Once a front peg stands in the game's hole no peg moves, whoever scores:
    // in a game of 61, as every hole is the game's (the play's rows and the
    // soak hold 121); the user home, then the computer.
    void pegsStopAtTheGameHole()
    {
        for (const bool userHome : {true, false}) {
            auto board = MakeBoard();
            const GameRecord& r = board->record;
            const QString home = userHome ? "you" : "opp", other = userHome ? "opp" : "you";
            // The 7 goes past the hole: the peg stops there, and then none moves.
            Play(*board, QStringLiteral("short %1=40 %2=58 %2=7 %1=5 %2=2").arg(other, home));
            // Scrolled back, the log still shows its newest line as it comes.
            QScrollBar* scroll = board->findChild<QListWidget*>()->verticalScrollBar();
            scroll->setValue(0);
            board->PegPoints(userHome ? kSideOpponent : kSidePlayer, 3, QStringLiteral(" for the crib"));
            QVERIFY(scroll->maximum() > 0 && scroll->value() == scroll->maximum());
            // Back-front holes, the user's first; the pegs' pictures are placed from them.
            QCOMPARE(QStringLiteral("%1-%2 %3-%4").arg(r.playerBackHole).arg(r.playerFrontHole).arg(r.opponentBackHole)
                         .arg(r.opponentFrontHole), QString(userHome ? "58-61 0-40" : "0-40 58-61"));
        }
    }

    // New where nothing was dealt since the last New keeps the first crib, as
    // stored too, so that New cannot choose it; after a deal, or a game's end,
    // New turns it.
    void newTurnsTheFirstCribOnlyAfterADeal()
    {
        auto board = MakeBoard();  // nothing stored: the opponent's crib first
        const auto firstCrib = [&board] {
            board->OnDeal();
            return LogLines(*board).last();
        };
        for (int i = 0; i < 3; ++i)
            board->NewGame();
        board = MakeBoard(1, true);
        QCOMPARE(firstCrib(), QStringLiteral("Opponent's Crib."));
        board->NewGame();
        QCOMPARE(firstCrib(), QStringLiteral("Your Crib."));
        board->PegPoints(kSideOpponent, kGameHole, QStringLiteral(" for his hand"));
        board->NewGame();
        board->NewGame();
        QCOMPARE(firstCrib(), QStringLiteral("Opponent's Crib."));
    }

    // A count typed by its keys: two digits make the number, a third starts
    // it again, Backspace takes the last away.
    void countByKeys()
    {
        auto board = MakeBoard();
        Play(*board, "manual");
        PlayToShow(*board);
        for (int i = 0; i < 4 && board->record.countAsked == 0; ++i)
            Play(*board, "ret");
        QList<int> shown;
        for (const int key : {Qt::Key_1, Qt::Key_2, Qt::Key_9, Qt::Key_9, Qt::Key_Backspace, Qt::Key_Backspace, Qt::Key_1, Qt::Key_0, Qt::Key_2})
            shown.append((PressKey(*board, key), board->CountEntry()->value()));
        QCOMPARE(shown, (QList<int>{1, 12, 9, 99, 9, 0, 1, 10, 2}));
    }

    // Before the first paint, input does nothing.
    void inputBeforeFirstPaint()
    {
        GameBoard unpainted;  // never shown: no factors, no buttons yet
        QTest::mouseClick(&unpainted, Qt::LeftButton, Qt::NoModifier, QPoint(100, 170));
        Play(unpainted, "1 ret");
        QCOMPARE(unpainted.record.phase, int(kPhaseNoDeal));
    }
};

VENNICK_TEST(GameTest);
#include "GameTest.moc"
