#pragma once

#include "game/GameBoard.h"

#include <QBasicTimer>
#include <QMainWindow>
#include <QRect>
#include <QSize>

class CHowToPlayWnd;
class ReviewWindow;
class StatisticsWindow;
class QAction;
class QLabel;
class QMenu;

// The frame window: New, the "Tools" and "Help" menus on its menu bar, the Exit
// key, the game window as its only central child, which always holds the
// keyboard focus, and a status bar with the state of the game in words.
class CMainFrame : public QMainWindow {
    Q_OBJECT

public:
    explicit CMainFrame(QWidget* parent = nullptr);

    GameBoard* Board() { return &board; }
    QMenu* ToolsMenu() const { return toolsMenu; }
    QAction* NewAction() const { return newAction; }
    QMenu* HelpMenu() const { return helpMenu; }
    QMenu* ViewMenu() const { return viewMenu; }
    QLabel* StatusLabel() const { return statusLabel; }
    // The rules window, once opened.
    CHowToPlayWnd* HowToPlay() const { return howToPlay; }
    // The Statistics window, once opened.
    StatisticsWindow* Statistics() const { return statistics; }
    void OnStatistics();
    // Tools > Review Game...: the latest game recorded, the one under way so far;
    // from the Statistics window, the game of that id.
    void OnReview(qint64 gameId = 0);
    // The review window, once opened.
    ReviewWindow* Review() const { return review; }

    // The largest whole scale factor in device pixels (at least 1) at which the
    // game window plus the frame's own chrome fits the available area, and
    // whether the window keeps the band under the log: it goes only where it
    // alone keeps that factor from fitting. Sizes are in window pixels, each
    // `ratio` device pixels wide.
    struct Scale {
        int factor = 1;
        bool band = true;
        bool operator==(const Scale&) const = default;
    };
    // `most` bounds the factor.
    Scale ChooseScale(QSize available, QSize chrome, qreal ratio, int most = 1000) const;
    // The game window's size in window pixels that yields a scale factor.
    QSize GameWindowSize(int scale, qreal ratio, bool band = true) const;
    // Sizes the frame for a screen's available area: the game window's scale,
    // and the status bar's text size and lines for the longest status at that
    // width. The frame can be resized from there.
    void FitScreen(QSize available, qreal ratio);
    // The status line's text grows with the factor the frame's size gives the
    // table, and takes the lines the longest status needs at its width.
    void FitStatus(int scale, int width, qreal ratio);
    QAction* FullScreenAction() const { return fullScreenAction; }
    // Where a window opened from the game goes: beside the frame where the
    // screen has room, else over it but off the user's hand where it can be;
    // its size is kept unless only a shorter one misses the hand.
    static QRect PlaceBeside(QRect frame, QSize window, QRect available, QRect hand, int leastHeight);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void changeEvent(QEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    void OnNew();
    void OnHowToPlay();
    void OnAbout();
    void OnOptionsCommand();
    void OnExit();
    void OnFullScreen(bool on);
    // Opens a window of the game's beside the frame (PlaceBeside).
    void ShowBeside(QWidget* window);
    // The size, place and state kept for the next run, a moment after they change.
    void NoteGeometryChange();
    void KeepGeometry();
    // The status line's text at a factor.
    QFont StatusFont(int scale, qreal ratio) const;

    GameBoard board;
    QMenu* toolsMenu = nullptr;
    QMenu* helpMenu = nullptr;
    QMenu* viewMenu = nullptr;
    QAction* newAction = nullptr;
    QLabel* statusLabel = nullptr;
    CHowToPlayWnd* howToPlay = nullptr;
    StatisticsWindow* statistics = nullptr;
    ReviewWindow* review = nullptr;
    QAction* fullScreenAction = nullptr;
    // Whether the frame was maximised when full screen began: left, it is again.
    bool maximisedBefore = false;
    // The status bar's height beyond its lines of text, and the desktop's text size.
    int statusExtra = 0;
    int desktopPixels = 0;
    QString statusMeasured;  // the longest status the lines were kept for
    QBasicTimer pendingGeometry;
};
