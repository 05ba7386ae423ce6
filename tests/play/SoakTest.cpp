#include "play/Evaluator.h"
#include "scoring/ReferenceCount.h"
#include "support/TestBoard.h"

#include <array>
#include <random>
#include <utility>

namespace {

using namespace std::chrono_literals;

constexpr int kGamesPerRound = 500;
// A game takes a few hundred actions and well under a second, even under the
// sanitizers: far more of either is a game stuck.
constexpr int kActionsPerGameLimit = 20000;

int SoakGames()
{
    const int asked = qEnvironmentVariableIntValue("VENNICK_SOAK_GAMES");
    return asked > 0 ? asked : 300;
}

// Qt 6.4's limit per test function is not one per data row: its watchdog can
// keep the deadline of an earlier row, so the rounds may share one limit. The
// whole soak is allowed a second a game, which also stops a game stuck inside
// one action, as that never comes back to count its actions.
const bool soakTimeAllowed = AllowFunctionTime(SoakGames() * std::chrono::milliseconds(1s));

} // namespace

// Whole games against the computer, from the first deal to 121, by a scripted
// user who makes random legal moves with random nonsense mixed in, and the
// table checked after every action; some played beside a twin that keeps its
// game and is brought back from the file at random actions. VENNICK_SOAK_GAMES raises the count; the
// games are played in rounds of 500, one data row each.
class SoakTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The deals come from the board's own generator, whose state a kept
        // game carries; seeded here, so the run is the same every time.
        b.generator.seed(20240611u);
        connect(b.MessageLog()->model(), &QAbstractItemModel::rowsInserted, this,
                [this](const QModelIndex&, int first, int last) {
                    for (int i = first; i <= last; ++i)
                        SeePlay(b.MessageLog()->item(i)->text());
                });
    }
    void wholeGames_data()
    {
        QTest::addColumn<int>("games");
        QTest::addColumn<bool>("expert");  // against the Expert, with hints asked now and then
        // The Expert's rounds after Standard's, so that theirs stay as they were.
        for (const bool expert : {false, true})
            for (int left = expert ? std::max(1, SoakGames() / 5) : SoakGames(), round = 1; left > 0; left -= kGamesPerRound, ++round)
                QTest::addRow("%sround %d", expert ? "Expert, " : "", round) << std::min(left, kGamesPerRound) << expert;
    }

    void wholeGames()
    {
        QFETCH(int, games);
        QFETCH(bool, expert);
        againstExpert = expert;
        for (int finished = 0, actions = 0; finished < games; actions = 0) {
            ChooseOptions();
            StartTwin(finished);
            bool abandoned = false;
            while (!ended && !abandoned) {
                QVERIFY2(++actions < kActionsPerGameLimit, "a game never ends");
                Both([this](GameBoard& g) { ApplyChoices(g); });
                abandoned = !Act();
                const QString broken = abandoned ? QString() : Check() + RestoreTwin();
                QVERIFY2(broken.isEmpty(), qPrintable(QStringLiteral("game %1, action %2: %3")
                                                          .arg(finished).arg(actions).arg(broken)));
                // Now and then: what the window has painted bit by bit is what a
                // fresh paint of the record shows.
                if (actions % 97 == 0) {
                    // Once the event loop has run dry, as between a player's
                    // inputs: a button just shown is painted two passes after it
                    // (its update and then its paint are posted in turn), while
                    // a sprite never invalidated stays wrong however long it runs.
                    QCoreApplication::processEvents(QEventLoop::AllEvents, 1000);
                    QVERIFY(b.screen()->grabWindow(b.winId()).toImage() == b.grab().toImage());
                }
            }
            QVERIFY2(!twin || TwinMatches(), qPrintable(QStringLiteral("game %1: the kept twin ended otherwise").arg(finished)));
            twin.reset();
            if (!abandoned) {
                ++finished;
                b.NewGame();
            }
            std::tie(ended, lastYou, lastOpponent, tallyFor, tallyAgainst) = std::tuple(false, 0, 0, r.gamesFor, r.gamesAgainst);
            std::tie(logSeen, saidYou, saidOpponent) = std::tuple(0, 0, 0);
            QCOMPARE(Check(), QString());
            QCOMPARE(LogLines(b).size(), 3);
        }
        QVERIFY2(passedOverSeen || games < 20, "no side was ever passed over");
    }

private:
    uint32_t Roll(size_t n) { return static_cast<uint32_t>(rng() % n); }

    // One action of the user. Returns false when it was New in mid-game.
    bool Act()
    {
        const uint32_t roll = Roll(10000);
        roll < 2 ? Both([](GameBoard& g) { g.NewGame(); }) : roll < 800 ? Nonsense() : LegalMove();
        return roll >= 2;
    }

    // Half the games with the choices of Options at random, the others as they are by default.
    void ChooseOptions()
    {
        const bool chosen = Roll(2) != 0;
        for (size_t i = 0; i < optionsChosen.size(); ++i)
            optionsChosen[i] = chosen ? int32_t(Roll(2)) : i == 2;  // Pause is on by default
        b.record.gameLength = chosen && Roll(2) ? kShortGameHole : kGameHole;
    }

    // The stored choices as Options leaves them, set before every action on
    // both boards: a twin brought back reads them from the store.
    void ApplyChoices(GameBoard& g) const
    {
        std::tie(g.record.manualCount, g.record.muggins, g.record.pauseAfterScores, g.record.autoShow) =
            std::tuple_cat(optionsChosen);
        // New game reads the stored choice again: the Expert from each deal on.
        g.record.opponent = againstExpert ? 1 : 0;
    }

    // The user's own count: right half the time, else any number, typed or set with the mouse.
    void AnswerCount()
    {
        CardId cards[5];
        b.CountedCards(r.countAsked, cards);
        const int claim = Roll(2) ? b.CountHand(cards) : int(Roll(30));
        const bool typed = Roll(2), byKey = Roll(2);
        Both([claim, typed, byKey](GameBoard& g) {
            if (typed) {
                for (const QChar digit : QString::number(claim))
                    PressKey(g, Qt::Key_0 + digit.digitValue());
            } else {
                g.CountEntry()->setValue(claim);
            }
            byKey ? PressKey(g, Qt::Key_Return) : ClickButton(g, kCmdPegCount);
        });
    }

    // The same input to the board and to its kept twin, when it has one.
    template <typename Input>
    void Both(Input input)
    {
        input(b);
        if (twin)
            input(*twin);
    }

    // Taps and keys, mostly of no use at the time; against the Expert also
    // the hint, which must change nothing but the log and the choice for the crib.
    void Nonsense()
    {
        if (againstExpert && Roll(4) == 0)
            return Both([](GameBoard& g) { PressKey(g, Qt::Key_H); });
        static const int keys[] = {Qt::Key_0, Qt::Key_1, Qt::Key_4, Qt::Key_7, Qt::Key_9, Qt::Key_Backspace, Qt::Key_Up, Qt::Key_Down, Qt::Key_Left,
                                   Qt::Key_Right, Qt::Key_N, Qt::Key_Space, Qt::Key_Tab, Qt::Key_Escape, Qt::Key_Return};
        const uint32_t kind = Roll(3);
        if (kind == 0) {
            const int x = int(Roll(240)), y = int(Roll(268));
            Both([x, y](GameBoard& g) { TapBoard(g, x, y); });
        } else {
            const int position = int(Roll(6)) + 1, key = keys[Roll(std::size(keys))];
            Both([kind, position, key](GameBoard& g) { kind == 1 ? TapHand(g, position) : PressKey(g, key); });
        }
    }

    // A move the rules allow, by mouse or keyboard at random.
    void LegalMove()
    {
        if (r.countAsked != 0)
            return AnswerCount();
        if (const QList<int> shown = ShownButtons(b); !shown.isEmpty()) {
            const int id = shown.first(), key = Roll(2) ? Qt::Key_Escape : Qt::Key_Return;
            const bool click = Roll(2);
            return Both([click, id, key](GameBoard& g) { click ? ClickButton(g, id) : PressKey(g, key); });
        }
        QList<int> choices;
        for (int p = 1; p <= 6; ++p)
            if (const CardSprite& card = r.playerHandSprites[p - 1]; r.phase == kPhaseDiscard ? !r.selected[p - 1]
                : r.phase == kPhasePlay && p >= 2 && p <= 5 && card.suit1 != kSuitEmpty
                    && r.runningCount + Rank1Value(card.rank1) <= 31)
                choices.append(p);
        if (choices.isEmpty())
            return Nonsense();  // Check() reports a table that leaves no move
        const int position = choices[Roll(choices.size())];
        const bool tap = Roll(2);
        Both([tap, position](GameBoard& g) { tap ? TapHand(g, position) : PressKey(g, Qt::Key_0 + position); });
    }

    // The twin, a board that keeps its game, plays every kTwinEvery-th game
    // beside the board; now and then it is destroyed and a new one brings the
    // game back from the file. Each such game ends as the board's does.
    static constexpr int kTwinEvery = 15;
    static constexpr uint32_t kRestoreOdds = 40;

    void StartTwin(int game)
    {
        twin.reset();
        if (game % kTwinEvery != 0)
            return;
        QFile::remove(keptFile.path);
        twin = MakeBoard(1, true, keptFile.path);
        // From the board's own state: its record also holds what earlier
        // games left behind where nothing reads it.
        twin->record = b.record;
        twin->generator = b.generator;
        // A player's file always holds the table shown, as the action that
        // made it wrote it (New, here): so does the twin's, which no action
        // made. Brought back before an action that writes, it would be a
        // fresh table with a generator of its own.
        const GameBoard::Action start(*twin);
    }

    // Both boards settled: a release of Enter waiting to act acts now, as the
    // next input would make it.
    bool TwinMatches()
    {
        Both([](GameBoard& g) { g.ActOnPendingRelease(); });
        BoardState kept = StateOf(*twin), played = StateOf(b);
        // The name of a kept game, and its records' id, only the twin has.
        for (const QString& name : {QStringLiteral("game"), QStringLiteral("recordedGameId")})
            kept.rows.remove(name), played.rows.remove(name);
        for (auto row = played.rows.cbegin(); row != played.rows.cend(); ++row)
            if (kept.rows.value(row.key()) != row.value())
                qWarning("%s: %s kept, %s played", qPrintable(row.key()), qPrintable(kept.rows.value(row.key()).left(60)), qPrintable(row.value().left(60)));
        return kept == played;
    }

    QString RestoreTwin()
    {
        if (!twin || Roll(kRestoreOdds) != 0)
            return {};
        if (!TwinMatches())
            return QStringLiteral("the kept twin differs from the board");
        const BoardState before = StateOf(*twin);
        twin.reset();
        twin = MakeBoard(1, true, keptFile.path);
        return StateOf(*twin) == before ? QString() : QStringLiteral("the twin came back otherwise");
    }

    // The first broken rule, or an empty text.
    QString Check()
    {
        for (int i = 0; r.phase != kPhaseNoDeal && i < 13; ++i)
            if (r.deal[i] < 0 || r.deal[i] > 51 || std::count(r.deal, r.deal + i, r.deal[i]) != 0)
                return "a card out of range or dealt twice";
        const int you = b.PlayerScore(), opponent = b.OpponentScore();
        if (you < lastYou || opponent < lastOpponent || you > b.GameHole() || opponent > b.GameHole())
            return "a score went down or past the game's hole";
        if ((you == b.GameHole() || opponent == b.GameHole()) != (r.gameOver != 0))
            return "the game did not end at its length";
        std::tie(lastYou, lastOpponent) = std::pair(you, opponent);
        // Every hole a peg moves is announced: the points the log has said add
        // up to the score (which stops at 121).
        const QStringList lines = LogLines(b);
        for (; logSeen < lines.size(); ++logSeen) {
            // A muggins line pegs for the computer like any other.
            const QString muggins = QStringLiteral("Muggins: ");
            const QString line = lines[logSeen].startsWith(muggins) ? lines[logSeen].mid(muggins.size()) : lines[logSeen];
            for (auto [prefix, said] : {std::pair(QStringLiteral("You peg "), &saidYou), std::pair(QStringLiteral("Opponent pegs "), &saidOpponent)})
                if (line.startsWith(prefix))
                    *said += line.mid(prefix.size()).section(QLatin1Char(' '), 0, 0).section(QLatin1Char('.'), 0, 0).toInt();
        }
        if (std::min(saidYou, b.GameHole()) != you || std::min(saidOpponent, b.GameHole()) != opponent)
            return QStringLiteral("the log announced %1 and %2 points, the pegs show %3 and %4").arg(saidYou).arg(saidOpponent).arg(you).arg(opponent);
        int total = 0;
        for (int i = 0; i < 9 && r.playSequence.entries[i] != -1; ++i)
            total += Rank1Value(r.playSequence.entries[i]);
        if (total != r.runningCount || total > 31)
            return "running count differs from the cards of the count";
        const bool show = r.phase == kPhasePlayOver || r.phase == kPhaseHandCounted || r.phase == kPhaseCribCounted;
        if ((r.countVisible && r.shownCount != r.runningCount) || (show && r.countVisible) || (r.phase == kPhasePlay && !r.countVisible))
            return "the count shown is not the real one";
        if (ShownButtons(b).size() > 1)
            return "two buttons shown at once";
        if ((r.countAsked != 0) != (b.IsButtonShown(kCmdPegCount) && b.CountEntry() && !b.CountEntry()->isHidden()))
            return "a count asked without its entry, or the entry without a count";
        if (r.countAsked == kCmdScoreCrib && b.PointsInView(kCmdScoreCrib) != -1)
            return "the crib's points are in view while the user is asked them";
        // Each by its own rule: a hand's four-card flush counts, the crib's does not.
        for (int id : {kCmdScorePlayerHand, kCmdScoreOpponentHand, kCmdScoreCrib}) {
            CardId cards[5];
            b.CountedCards(id, cards);
            if (b.PointsInView(id) != -1 && b.PointsInView(id) != ReferenceCountHand(cards, id == kCmdScoreCrib))
                return "the points in view are not those of the cards counted";
        }
        for (const QString& broken : {CheckTurns(), CheckCards()})
            if (!broken.isEmpty())
                return broken;
        return CheckGameEnd();
    }

    const CardSprite* Hand(int side) const { return side == kSidePlayer ? r.playerHandSprites : r.opponentHandSprites; }
    const CardSprite* Pile(int side) const { return side == kSidePlayer ? r.playerPileSprites : r.opponentPileSprites; }
    const CardId* Dealt(int side) const { return r.deal + (side == kSidePlayer ? 0 : 6); }
    static bool Shows(const CardSprite& s, CardId card) { return s.rank1 == CardRank(card) + 1 && s.suit1 == CardSuit(card) + 1; }
    int Laid(int side) const { return int(std::count_if(Pile(side), Pile(side) + 4, [](const CardSprite& s) { return s.suit1 != kSuitEmpty; })); }
    // Whether a side holds a card (hand places 1 to 4) worth at most room:
    // 10 for any card, 31 less the count for one that fits it.
    bool Fits(int side, int room) const
    {
        for (int p = 1; p <= 4; ++p)
            if (Hand(side)[p].suit1 != kSuitEmpty && CardValue(Dealt(side)[p]) <= room)
                return true;
        return false;
    }
    bool CanLay(int side) const { return Fits(side, 31 - r.runningCount); }

    // What the play showed when last seen (at a log line or at rest).
    struct PlaySeen {
        int32_t phase = kPhaseNoDeal;
        int laid = 0;  // cards in both piles
        int32_t count = 0;
        bool cardFits = false;  // a card of either hand fits the count
    };

    // At each log line and at rest: the computer says "Go" only when no card
    // of its hand fits, and a count below 31 starts again only when no card
    // of either hand fits it (a go), whenever the change is announced.
    void SeePlay(const QString& line)
    {
        const PlaySeen now{r.phase, Laid(kSidePlayer) + Laid(kSideOpponent), r.runningCount, CanLay(kSidePlayer) || CanLay(kSideOpponent)};
        if (turnBroken.isEmpty() && line == QStringLiteral("Opponent says: 'Go'") && CanLay(kSideOpponent))
            turnBroken = QStringLiteral("the computer said Go at %1 with a card that fits").arg(r.runningCount);
        // A go pegged while the other side still holds cards: that side was
        // passed over, and the Expert knows it.
        for (const auto& [go, side] : {std::pair(QStringLiteral("Opponent pegs 1 for a go."), kSidePlayer),
                                       std::pair(QStringLiteral("You peg 1 for a go."), kSideOpponent)})
            if (turnBroken.isEmpty() && line == go && Fits(side, 10) && (side == kSidePlayer ? r.playerGoRoom : r.opponentGoRoom) == 0)
                turnBroken = QStringLiteral("side %1 was passed over and its room not kept").arg(side);
        if (turnBroken.isEmpty() && seen.phase == kPhasePlay && seen.count > 0 && seen.count < 31 && seen.cardFits
            && now.count == 0 && now.laid == seen.laid)
            turnBroken = QStringLiteral("the count started again after %1 with a card that fits").arg(seen.count);
        seen = now;
    }

    // The turns of the play at rest: the user, when to lay a card, has one
    // that fits; the computer, when it laid none on the user's card, has none;
    // the play ends with both hands laid.
    QString CheckTurns()
    {
        SeePlay(QString());
        if (!turnBroken.isEmpty() || r.gameOver)
            return std::exchange(turnBroken, QString());
        if (r.phase == kPhasePlay && ShownButtons(b).isEmpty()) {
            if (!CanLay(kSidePlayer))
                return "the user is to lay a card, but none fits";
            if (r.lastToPlay == kSidePlayer && r.playSequence.entries[0] != -1 && CanLay(kSideOpponent))
                return QStringLiteral("the computer let the turn pass at %1 with a card that fits").arg(r.runningCount);
        }
        // What a side was passed over at, the Expert and the coach take for
        // known: every card it still holds is worth more than that room.
        for (const int side : {kSidePlayer, kSideOpponent}) {
            const int32_t room = side == kSidePlayer ? r.playerGoRoom : r.opponentGoRoom;
            passedOverSeen = passedOverSeen || room > 0;
            int positions[4];
            if (b.PlayViewOf(side == kSidePlayer ? kSideOpponent : kSidePlayer, positions).theirGoRoom != room)
                return QStringLiteral("the other side's view has lost side %1's room %2").arg(side).arg(room);
            // Whose crib it is decides who counts first in the show, and the
            // cards the other side laid are part of the hand it counts there.
            const PlayView view = b.PlayViewOf(side, positions);
            if ((view.myCrib != 0) != ((side == kSidePlayer) == (r.playerCrib == 1)))
                return QStringLiteral("side %1's view has the crib on the wrong side").arg(side);
            if (view.theirLaidCount != Laid(side == kSidePlayer ? kSideOpponent : kSidePlayer))
                return QStringLiteral("side %1's view miscounts the cards the other side laid").arg(side);
            if (r.phase == kPhasePlay && Fits(side, room))
                return QStringLiteral("side %1 was taken as passed over at room %2 holding a card that fits").arg(side).arg(room);
        }
        // Once the crib is counted the hands lie in view again.
        const bool playOver = (r.phase == kPhasePlayOver || r.phase == kPhaseHandCounted || r.phase == kPhaseCribCounted)
                              && !r.showInView;
        return playOver && (Fits(kSidePlayer, 10) || Fits(kSideOpponent, 10)) ? "the play ended with a card still in a hand" : "";
    }

    // Every card face shown is the card dealt to that place; a card laid is
    // one of its side's four and has left the hand; the crib, once counted,
    // lies in its owner's row.
    QString CheckCards() const
    {
        const CardId crib[4] = {r.deal[0], r.deal[5], r.deal[6], r.deal[11]};
        for (const int side : {kSidePlayer, kSideOpponent}) {
            const CardSprite *hand = Hand(side), *pile = Pile(side);
            const CardId* cards = Dealt(side);
            for (int p = 0; p < 6; ++p)
                if (hand[p].suit1 != kSuitEmpty && !Shows(hand[p], cards[p]))
                    return QStringLiteral("hand place %1 of side %2 shows another card").arg(p).arg(side);
            for (int i = 0; i < 4; ++i) {
                bool laid = false;
                for (int p = 1; p <= 4; ++p)
                    laid = laid || (Shows(pile[i], cards[p]) && hand[p].suit1 == kSuitEmpty);
                const bool inCrib = Shows(pile[i], crib[i]) && r.phase >= kPhaseCribCounted;
                if (pile[i].suit1 != kSuitEmpty && !inCrib && !(laid && r.phase != kPhaseCribCounted))
                    return QStringLiteral("pile place %1 of side %2 shows a card not laid").arg(i).arg(side);
            }
        }
        const bool faceUp = r.starterSprite.suit1 != kSuitBack && r.starterSprite.suit1 != kSuitEmpty;
        return faceUp && !Shows(r.starterSprite, r.deal[12]) ? "the starter shows another card" : "";
    }

    // Once per game, as it ends: the tally grows for the winner by the
    // loser's distance; the log shows its last line.
    QString CheckGameEnd()
    {
        if (!r.gameOver || ended)
            return ended != (r.gameOver != 0) ? "the game came back to life"
                : r.gamesFor == tallyFor && r.gamesAgainst == tallyAgainst ? "" : "the tally changed during a game or twice";
        ended = true;
        const bool userWon = b.PlayerScore() == b.GameHole();
        const int loser = userWon ? b.OpponentScore() : b.PlayerScore();
        // The skunk lines: 91 and 61, or in a short game 31 and 16.
        const bool shortGame = b.GameHole() == kShortGameHole;
        const int32_t games = loser < (shortGame ? 16 : 61) ? 4 : loser < (shortGame ? 31 : 91) ? 2 : 1;
        if (r.gamesFor != tallyFor + (userWon ? games : 0) || r.gamesAgainst != tallyAgainst + (userWon ? 0 : games))
            return "the tally did not grow by 1, 2 or 4 for the winner";
        QCoreApplication::processEvents();
        const QScrollBar* bar = b.MessageLog()->verticalScrollBar();
        return bar->value() == bar->maximum() && bar->maximum() > 0 ? "" : "the log does not show its last line";
    }

    std::mt19937 rng{20240611u};
    bool againstExpert = false;
    // Manual, Muggins, Pause, AutoShow of the game under way.
    std::array<int32_t, 4> optionsChosen{0, 0, 1, 0};
    bool passedOverSeen = false;
    std::unique_ptr<GameBoard> board = MakeBoard();
    GameBoard& b = *board;
    const GameRecord& r = b.record;
    // Of the game under way: whether it has ended, the scores last seen, the
    // tally at its start.
    bool ended = false;
    int lastYou = 0, lastOpponent = 0;
    // The log lines read so far and the points they announced.
    qsizetype logSeen = 0;
    int saidYou = 0, saidOpponent = 0;
    int32_t tallyFor = 0, tallyAgainst = 0;
    // The play when last seen, and the first rule of its turns broken.
    PlaySeen seen;
    QString turnBroken;
    const TempKept keptFile;
    std::unique_ptr<GameBoard> twin;
};

VENNICK_TEST(SoakTest);
#include "SoakTest.moc"
