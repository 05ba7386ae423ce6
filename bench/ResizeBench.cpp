#include "bench/ResizeBench.h"
#include "bench/Timing.h"

#include "game/GameBoard.h"
#include "shell/GameApp.h"
#include "shell/MainFrame.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>

#include <cstdio>
#include <vector>

namespace {

constexpr int kResizes = 20;
// As long a log as a kept game of a few deals brings back.
constexpr int kLogLines = 200;

// Notes each paint of the game window, with its size at the time.
class PaintWatch : public QObject {
public:
    QSize painted;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            painted = static_cast<QWidget*>(watched)->size();
        return false;
    }
};

// Turns the event loop until the game window has been painted at its present size.
void WaitForPaint(const GameBoard& board, PaintWatch& watch)
{
    while (watch.painted != board.size())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    QCoreApplication::processEvents();
}

} // namespace

void RunResizeBench(int argc, char** argv)
{
    QTemporaryDir settings;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    CGameApp app(argc, argv);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    CMainFrame frame;
    GameBoard& board = *frame.Board();
    PaintWatch watch;
    board.installEventFilter(&watch);
    frame.show();
    WaitForPaint(board, watch);
    for (int i = 0; i < kLogLines; ++i)
        board.LogMessage(QStringLiteral("Opponent pegs 2 for a fifteen, line %1 of a long log.").arg(i));

    std::vector<double> times;
    int scale = 0;
    for (int i = 0; i < kResizes; ++i) {
        frame.setGeometry(0, 0, 720, 946);
        WaitForPaint(board, watch);
        QElapsedTimer timer;
        timer.start();
        frame.setGeometry(screen);
        WaitForPaint(board, watch);
        times.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
        scale = board.record.scaleY;
    }
    std::printf("Resize from 720 x 946 to %d x %d (the table at factor %d), to the end of its repaint: "
                "median of %d %.1f ms, longest %.1f ms\n",
                screen.width(), screen.height(), scale, kResizes, Median(times), *std::max_element(times.begin(), times.end()));
}
