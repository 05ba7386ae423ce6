/*
 * Helpers that drive a GameBoard with real mouse and key input and read back what it shows.
 * MakeBoard builds, shows and paints the board, and the tap helpers use the origin and scale in
 * its record. Play turns a script of steps into those inputs. PlayOn, PlayToGameEnd and PlayToShow
 * pick moves from the record's phase, hand and count, and StateOf gathers the kept rows, log,
 * buttons, status line and picture for comparison.
 */
#include "support/TestBoard.h"

std::unique_ptr<GameBoard> MakeBoard(int scale, bool keepSettings, const QString& keptIn)
{
    // Cleared before the board is made, so the new board finds no stored settings.
    if (!keepSettings)
        QSettings(QStringLiteral("Quorvan"), QStringLiteral("Vennick")).clear();  // written as it goes
    auto board = std::make_unique<GameBoard>();
    if (!keptIn.isEmpty())
        board->KeepGame(keptIn);
    board->setFixedSize(240 * scale, 320 * scale - 52);
    board->show();
    // A window that is never exposed only gives a warning, and the board is still returned.
    if (!QTest::qWaitForWindowExposed(board.get()))
        qWarning("game window not exposed");
    board->repaint();  // the first paint does the set-up; make sure it has happened
    QCoreApplication::processEvents();
    return board;
}

void StackDeck(GameBoard& board, const QString& names)
{
    // Shared, so that copies of the source draw from one queue.
    auto queue = std::make_shared<const QList<CardId>>(CardsFromText(names));
    // The counter is shared as well, so every copy of the source advances one position. With 13
    // names, the first 13 calls return those ids and the 14th falls back to std::rand.
    board.randomSource = [queue, next = std::make_shared<qsizetype>(0)]() {
        return *next < queue->size() ? static_cast<int>((*queue)[(*next)++]) : std::rand();
    };
}

void TapBoard(GameBoard& board, int x, int y)
{
    // Taps land in the middle of a scaled cell. With origin 20, scale 3 and x 10, the pixel is 20
    // + 30 + 1 = 51. A scale below 1 is treated as 1.
    const int sx = std::max(board.record.scaleX, 1), sy = std::max(board.record.scaleY, 1);
    QTest::mouseClick(&board, Qt::LeftButton, Qt::NoModifier, QPoint(board.record.originX + x * sx + sx / 2, board.record.originY + y * sy + sy / 2));
}

void TapHand(GameBoard& board, int position)
{
    // The position is 1-based, so place 1 reads sprite 0.
    const Rect& r = board.record.playerHandSprites[position - 1].rect;
    TapBoard(board, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
}

void ClickButton(GameBoard& board, int id)
{
    QPushButton* button = board.ActionButton(id);
    // On failure QVERIFY2 returns from this function, so no click is made.
    QVERIFY2(button != nullptr && !button->isHidden(), "no such button shown");
    QTest::mouseClick(button, Qt::LeftButton);
}

bool SetOption(GameRecord& r, const QString& step)
{
    // The field is chosen by name. "nopause" is set to 0, "short" to kShortGameHole, and every
    // other named option to 1.
    int32_t* field = step == "explain" ? &r.explainScores : step == "manual" ? &r.manualCount : step == "muggins" ? &r.muggins
                   : step == "auto" ? &r.autoShow : step == "nopause" ? &r.pauseAfterScores : step == "short" ? &r.gameLength
                   : step == "expert" ? &r.opponent : step == "chances" ? &r.showChances
                   : step == "brief" ? &r.briefAnnouncements : nullptr;
    if (field != nullptr)
        *field = step == "nopause" ? 0 : step == "short" ? kShortGameHole : 1;
    return field != nullptr;
}

void Play(GameBoard& b, const QString& steps, bool perTurn)
{
    GameRecord& r = b.record;
    // The first branch that fits takes the step, so the order matters. Whatever no branch and no
    // option claims is read as a card name.
    for (const QString& step : steps.split(' ', Qt::SkipEmptyParts)) {
        if (step == "ret") {
            PressKey(b, Qt::Key_Return);
        } else if (step == "ok") {
            ClickButton(b, ShownButtons(b).value(0));
        } else if (step == "blur" || step == "focus") {
            step == "blur" ? b.clearFocus() : b.setFocus();
        } else if (step.startsWith("tap")) {
            TapHand(b, step.mid(3).toInt());
        } else if (step.startsWith("you=") || step.startsWith("opp=")) {
            step[0] == 'y' ? b.MovePlayerPegs(step.mid(4).toInt()) : b.MoveOpponentPegs(step.mid(4).toInt());
        } else if (step.startsWith("deck=")) {
            StackDeck(b, step.mid(5).replace(',', ' '));
        } else if (step.startsWith("at")) {
            // For "at12:30", mid(2).section(':', 0, 0) gives 12 and section(':', 1) gives 30.
            b.SetPlayerFrontHole(step.mid(2).section(':', 0, 0).toInt());
            b.SetOpponentFrontHole(step.section(':', 1).toInt());
        } else if (step == "all") {
            for (int p = 1; p <= 6; ++p) {
                TapHand(b, p);
                PressKey(b, Qt::Key_0 + p);
            }
            PressKey(b, Qt::Key_Return);
        } else if (step.size() == 1) {
            // A letter is offset from 'A', so "C" gives Key_A + 2, which is Key_C.
            PressKey(b, step[0].isDigit() ? Qt::Key_0 + step.toInt() : Qt::Key_A + (step[0].unicode() - 'A'));
        } else if ((step[0] == 'c' || step[0] == 'm') && step[1].isDigit()) {
            QVERIFY2(r.countAsked != 0 && b.CountEntry() && !b.CountEntry()->isHidden(), "no count asked");
            // An "m" step loops over an empty string and types nothing.
            for (const QChar digit : step[0] == 'c' ? step.mid(1) : QString())
                PressKey(b, Qt::Key_0 + digit.digitValue());
            // Each click lands 4 pixels from the entry's right edge and 3 from its top. The check
            // after it expects the value to be N and the focus not to have moved to the entry.
            for (int i = 0; step[0] == 'm' && i < step.mid(1).toInt(); ++i)
                QTest::mouseClick(b.CountEntry(), Qt::LeftButton, {}, QPoint(b.CountEntry()->width() - 4, 3));
            if (step[0] == 'm')  // the arrows clicked, the keys still the board's
                QCOMPARE(std::pair(b.CountEntry()->value(), b.CountEntry()->hasFocus()),
                         std::pair(step.mid(1).toInt(), false));
            step[0] == 'c' ? PressKey(b, Qt::Key_Return) : ClickButton(b, kCmdPegCount);
        } else if (!SetOption(r, step)) {
            // right(2) takes the card name, so "k5H" and "5H" both search for 5H in r.deal[1..4].
            // A match at r.deal[1] gives place 2, and no match gives 6.
            const int place = static_cast<int>(std::find(r.deal + 1, r.deal + 5, CardsFromText(step.right(2)).value(0)) - r.deal) + 1;
            step[0] == 'k' ? PressKey(b, Qt::Key_0 + place) : TapHand(b, place);
        }
        if (perTurn)
            QCoreApplication::processEvents();
    }
    // This turn of the event loop runs even when perTurn is false.
    QCoreApplication::processEvents();
}

void WhenDialogOpens(QObject* context, std::function<void(QDialog&)> answer)
{
    // The zero timer fires once the caller has gone back to an event loop, which is the dialog's
    // own loop when the dialog is opened modally.
    QTimer::singleShot(0, context, [answer = std::move(answer)] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        QVERIFY2(dialog != nullptr, "no dialog opened");
        // The timer belongs to the dialog, so it goes away if the dialog is destroyed first.
        QTimer::singleShot(2000, dialog, &QDialog::reject);
        answer(*dialog);
    });
}

QList<int> ShownButtons(const GameBoard& board)
{
    QList<int> ids;
    // The ids are appended in this fixed order, so first() at a call site prefers kCmdDeal over
    // kCmdOk.
    for (int id : {kCmdDeal, kCmdSendToCrib, kCmdScorePlayerHand, kCmdScoreOpponentHand, kCmdScoreCrib, kCmdOk, kCmdPegCount})
        if (board.IsButtonShown(id))
            ids.append(id);
    return ids;
}

QStringList LogLines(const GameBoard& board)
{
    QStringList lines;
    // Without a message log the list stays empty.
    for (int i = 0; board.MessageLog() && i < board.MessageLog()->count(); ++i)
        lines.append(board.MessageLog()->item(i)->text());
    return lines;
}

BoardState StateOf(GameBoard& board)
{
    // Pending events are handled first, so the state reflects the last input.
    QCoreApplication::processEvents();
    return {board.KeptGameRows(), LogLines(board), ShownButtons(board), board.StatusLine(), board.grab().toImage()};
}

bool PlayOn(GameBoard& b)
{
    if (const QList<int> shown = ShownButtons(b); !shown.isEmpty()) {
        ClickButton(b, shown.first());
        return true;
    }
    // Only hand places 2 to 5 are tried, in the play phase only. A card is chosen if it is not
    // empty and keeps the running count at 31 or less.
    for (int p = 2; b.record.phase == kPhasePlay && p <= 5; ++p) {
        const CardSprite& card = b.record.playerHandSprites[p - 1];
        if (card.suit1 != kSuitEmpty && b.record.runningCount + Rank1Value(card.rank1) <= 31) {
            TapHand(b, p);
            return true;
        }
    }
    return false;
}

void PlayToGameEnd(GameBoard& b, std::mt19937& rng)
{
    // The cap of 5000 actions ends the loop even if the game never finishes.
    for (int actions = 0; b.record.gameOver == 0 && actions < 5000; ++actions) {
        if (b.record.phase == kPhaseDiscard && ShownButtons(b).isEmpty() && b.SelectedCount() < 2)
            TapHand(b, int(rng() % 6) + 1);
        else if (!PlayOn(b))
            TapHand(b, int(rng() % 4) + 2);
    }
}

void PlayToShow(GameBoard& b)
{
    // 13 cards: the user's six, the computer's six, then the starter.
    StackDeck(b, "5C AS 5D KS 5H JS 2H 3H 4D 6D 7C 8C 5S");
    Play(b, "ok tap1 tap6 ok", false);
    // At most 40 plain moves are made, stopping as soon as the phase leaves play.
    for (int step = 0; step < 40 && b.record.phase == kPhasePlay; ++step)
        PlayOn(b);
}
