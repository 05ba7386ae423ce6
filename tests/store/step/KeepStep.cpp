// The program's keeping of a game in a process of its own, for the tests that
// stop it at every step of its writes: started on a folder holding the kept
// game (data/vennick.sqlite) and the settings (config/), it brings the game
// back, and with "finish" presses the button shown; then it prints the tally
// and whether the game is over.
#include "shell/GameApp.h"
#include "support/TestBoard.h"

#include <QSettings>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 3)
        return 2;
    const QString folder = QString::fromLocal8Bit(argv[2]);
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder + QStringLiteral("/config"));
    CGameApp app(argc, argv);
    auto board = MakeBoard(1, true, folder + QStringLiteral("/data/vennick.sqlite"));
    if (!board->KeepsGame())
        return 3;
    if (qstrcmp(argv[1], "finish") == 0 && !ShownButtons(*board).isEmpty())
        board->OnCommand(ShownButtons(*board).first());
    std::printf("%d %d %d\n", board->record.gamesFor, board->record.gamesAgainst, board->record.gameOver);
    return 0;
}
