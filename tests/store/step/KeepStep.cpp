// The program's keeping of a game in a process of its own, for the tests that
// stop it at every step of its writes. On a folder laid out as the program's
// (config/ and data/ as XDG_CONFIG_HOME and XDG_DATA_HOME):
//   prepare  a kept game one show button from the user's win from 100 to 129
//   finish   brings the game back and presses the button shown
// Each prints the tally and whether the game is over ("For Against over") as
// it found them and as it leaves them.
#include "shell/GameApp.h"
#include "support/TestBoard.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    if (argc != 3)
        return 2;
    const QString folder = QString::fromLocal8Bit(argv[2]);
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder + QStringLiteral("/config"));
    // Started as the program starts, its preparation done first: had its
    // thread used Qt before this one, Qt would say so as the application is made.
    CGameApp::StartPreparing().wait();
    static const QtMessageHandler shown = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext& context, const QString& message) {
        if (message.contains(QStringLiteral("main() thread")))
            std::_Exit(4);
        shown(type, context, message);  // the handler before, Qt's own at first
    });
    CGameApp app(argc, argv);
    const QString mode = QString::fromLocal8Bit(argv[1]);
    auto board = MakeBoard(1, mode != QStringLiteral("prepare"), folder + QStringLiteral("/data/Quorvan/Vennick/vennick.sqlite"));
    const GameRecord& r = board->record;
    std::printf("%d %d %d | ", r.gamesFor, r.gamesAgainst, r.gameOver);
    if (mode == QStringLiteral("prepare")) {
        PlayToShow(*board);
        board->MovePlayerPegs(100);
        const GameBoard::Action stored(*board);
    } else if (!ShownButtons(*board).isEmpty()) {
        board->OnCommand(ShownButtons(*board).first());
    }
    std::printf("%d %d %d\n", r.gamesFor, r.gamesAgainst, r.gameOver);
    return 0;
}
