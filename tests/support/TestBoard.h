#pragma once

#include "game/GameBoard.h"
#include "store/Records.h"
#include "support/TestMain.h"

#include <QtWidgets>

#include <random>

// A game window as the frame makes it: 240 s x (320 s - 52) pixels, shown and
// painted once, so its factors, buttons and log exist. The stored settings are
// removed first unless keepSettings is set, so each board starts as a first run.
// With keptIn, the board keeps its game in that database, as the program's does.
std::unique_ptr<GameBoard> MakeBoard(int scale = 1, bool keepSettings = false, const QString& keptIn = QString());

// What a kept game brings back: the kept rows (the generator's state among
// them), the log, the buttons, the status line and the window's picture.
struct BoardState {
    QHash<QString, QString> rows;
    QStringList log;
    QList<int> buttons;
    QString status;
    QImage picture;
    bool operator==(const BoardState&) const = default;
};
BoardState StateOf(GameBoard& board);
// Deals a stacked hand and plays it to the show: the user keeps 5C 5D 5H JS
// with the starter 5S (29 for the hand), throwing AS and KS.
void PlayToShow(GameBoard& board);
// A folder in memory where the system has such a folder, so that the kept
// game's syncs wait on no disk, and the kept game's file in it, while it lives.
struct TempKept {
    const QTemporaryDir dir{(QFileInfo("/dev/shm").isWritable() ? QString("/dev/shm") : QDir::tempPath())
                            + "/vennick-XXXXXX"};
    const QString path = dir.filePath(QStringLiteral("vennick.sqlite"));
};

// Makes the next deal draw exactly these cards (13 ids: the user's six, the
// computer's six, the starter, then the next deal's); the user's six are then
// sorted by the deal. The names as the records write them ("5H TC": T ten;
// suits S D H C as the program numbers them).
void StackDeck(GameBoard& board, const QString& names);

// Real input, at window pixels scaled from board coordinates.
void TapBoard(GameBoard& board, int x, int y);
void TapHand(GameBoard& board, int position);   // 1..6, the middle of that card
void ClickButton(GameBoard& board, int id);     // a mouse click on a visible button
inline void PressKey(GameBoard& board, int key) { QTest::keyClick(&board, static_cast<Qt::Key>(key)); }

// Sets the choice of Options a step names ("explain", "manual", "muggins",
// "auto", "nopause", "short" for 61, "expert"); false for any other step.
bool SetOption(GameRecord& r, const QString& step);
// Plays steps, space apart: "ret" Enter; "ok" a click on the button shown; a
// digit or a capital letter its key; "tapN" a tap on hand place N; a card's
// name ("5H") a tap on it in the hand's places 1 to 4, "k5H" its digit key;
// "cN" the count N typed and Enter, "mN" the count's arrow clicked N times
// and Peg; "all" every hand place tapped and keyed, then Enter; "blur",
// "focus" the window's focus taken and given back; "you=N", "opp=N" pegs
// moved N holes; "atX:Y" the front pegs set at X and Y; "deck=5H,TC,..." the
// next deals stacked (StackDeck); a choice of Options
// set. perTurn: a turn of the event loop after each step, as between a
// person's inputs; one after the last always.
void Play(GameBoard& b, const QString& steps, bool perTurn = true);

// A plain player's move: the button shown pressed, else the first card of
// the hand that fits the count laid. False when there is neither.
bool PlayOn(GameBoard& b);

// Plays on until the game is over, choosing from rng: any two cards to the
// crib, then the plain move, else any card (a refused one changes nothing).
void PlayToGameEnd(GameBoard& b, std::mt19937& rng);

// Answers the modal dialog that opens next, from within its own loop; one
// left open is rejected after two seconds, so that it cannot hang the run.
void WhenDialogOpens(QObject* context, std::function<void(QDialog&)> answer);

// The ids of the action buttons that are shown.
QList<int> ShownButtons(const GameBoard& board);
QStringList LogLines(const GameBoard& board);
