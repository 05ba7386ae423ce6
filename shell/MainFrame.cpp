#include "shell/MainFrame.h"

#include "settings/Settings.h"
#include "shell/AboutDialog.h"
#include "shell/HowToPlay.h"
#include "stats/ReviewWindow.h"
#include "stats/StatisticsWindow.h"
#include "store/Database.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QToolTip>
#include <QTimerEvent>
#include <QtMath>

#include <algorithm>

namespace {

// Title bar and borders that a window manager adds; not known before the
// window is shown, so a typical allowance is kept free.
constexpr int kDecorationWidth = 16;
constexpr int kDecorationHeight = 48;
// Room the status bar leaves around its text, and the most lines it keeps.
constexpr int kStatusMargins = 12;
constexpr int kMostStatusLines = 4;
// The status line's text in board pixels at the table's factor (the log's is
// 10), never smaller than the desktop's own.
constexpr int kStatusBoardPixels = 5;
// How long the frame's size and place settle before they are kept (ms).
constexpr int kGeometryDelay = 500;

} // namespace

CMainFrame::CMainFrame(QWidget* parent)
    : QMainWindow(parent)
{
    setWindowTitle(QStringLiteral("Vennick"));
    setCentralWidget(&board);
    setFocusProxy(&board);

    // New sits on the menu bar itself, left of "Tools", as a command of its own.
    // Every entry has its Alt key.
    newAction = menuBar()->addAction(QStringLiteral("&New"));
    newAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    newAction->setToolTip(QStringLiteral("New game (Ctrl+N)"));
    // Held down, the key starts one game: each repeat would turn the first crib again.
    newAction->setAutoRepeat(false);
    connect(newAction, &QAction::triggered, this, &CMainFrame::OnNew);
    // The shortcut works while the menu bar is hidden or inactive as well.
    addAction(newAction);

    toolsMenu = menuBar()->addMenu(QStringLiteral("&Tools"));
    QAction* about = toolsMenu->addAction(QStringLiteral("&About Vennick..."));
    connect(about, &QAction::triggered, this, &CMainFrame::OnAbout);
    QAction* options = toolsMenu->addAction(QStringLiteral("&Options..."));
    connect(options, &QAction::triggered, this, &CMainFrame::OnOptionsCommand);
    QAction* statisticsAction = toolsMenu->addAction(QStringLiteral("&Statistics..."));
    connect(statisticsAction, &QAction::triggered, this, &CMainFrame::OnStatistics);
    QAction* reviewAction = toolsMenu->addAction(QStringLiteral("&Review Game..."));
    reviewAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
    reviewAction->setAutoRepeat(false);
    connect(reviewAction, &QAction::triggered, this, [this] { OnReview(); });
    addAction(reviewAction);
    QAction* exitAction = toolsMenu->addAction(QStringLiteral("E&xit"));
    exitAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    connect(exitAction, &QAction::triggered, this, &CMainFrame::OnExit);

    // Full screen by F11, as desktops have it; Escape stays the shown button's.
    viewMenu = menuBar()->addMenu(QStringLiteral("&View"));
    fullScreenAction = viewMenu->addAction(QStringLiteral("&Full Screen"));
    fullScreenAction->setCheckable(true);
    fullScreenAction->setShortcut(QKeySequence(Qt::Key_F11));
    fullScreenAction->setAutoRepeat(false);
    connect(fullScreenAction, &QAction::triggered, this, &CMainFrame::OnFullScreen);
    addAction(fullScreenAction);

    helpMenu = menuBar()->addMenu(QStringLiteral("&Help"));
    QAction* rules = helpMenu->addAction(QStringLiteral("&How to Play"));
    rules->setShortcut(QKeySequence(Qt::Key_F1));
    connect(rules, &QAction::triggered, this, &CMainFrame::OnHowToPlay);
    addAction(rules);
    // H is read by the game window as its other keys are, once per press; the
    // menu only shows it.
    QAction* hint = helpMenu->addAction(QStringLiteral("H&int"));
    hint->setShortcut(QKeySequence(Qt::Key_H));
    hint->setShortcutContext(Qt::WidgetShortcut);
    connect(hint, &QAction::triggered, &board, &GameBoard::OnHint);
    menuBar()->installEventFilter(this);

    // F10 opens the first menu, as on other desktops.
    auto* menuKey = new QAction(this);
    menuKey->setShortcut(QKeySequence(Qt::Key_F10));
    connect(menuKey, &QAction::triggered, this, [this] { menuBar()->setActiveAction(toolsMenu->menuAction()); });
    addAction(menuKey);

    statusLabel = new QLabel(this);
    statusLabel->setObjectName(QStringLiteral("status"));
    statusLabel->setTextFormat(Qt::PlainText);
    statusBar()->addWidget(statusLabel, 1);
    statusBar()->setSizeGripEnabled(false);
    // Read aloud, the line says the keys, without the dots that part it.
    const auto showStatus = [this] {
        statusLabel->setText(board.StatusLine());
        statusLabel->setAccessibleName(board.StatusWords());
        // Show my chances lengthens the longest status: its lines are kept again.
        if (!statusMeasured.isEmpty() && board.LongestStatus() != statusMeasured)
            QCoreApplication::postEvent(this, new QResizeEvent(size(), size()));
    };
    connect(&board, &GameBoard::StatusChanged, this, showStatus);
    showStatus();
    desktopPixels = QFontInfo(statusLabel->font()).pixelSize();
    statusExtra = statusBar()->sizeHint().height() - statusLabel->fontMetrics().lineSpacing();

    const QScreen* screen = this->screen();
    FitScreen(screen ? screen->availableGeometry().size() : QSize(240, 320), screen ? screen->devicePixelRatio() : 1.0);
    // As the last run left it; Qt refuses damaged values and brings a place
    // off every screen back onto one.
    if (const QByteArray kept = StoredWindowGeometry(); !kept.isEmpty() && restoreGeometry(kept)
                                                        && !(windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))) {
        // A size larger than the screen (a smaller screen now) is bounded to it.
        const QScreen* on = QGuiApplication::screenAt(geometry().center());
        const QRect room = (on ? on : this->screen())->availableGeometry();
        QRect place(geometry().topLeft(), geometry().size().boundedTo(room.size() - QSize(kDecorationWidth, kDecorationHeight)));
        place.moveTo(std::clamp(place.left(), room.left(), room.right() + 1 - place.width()),
                     std::clamp(place.top(), room.top(), room.bottom() + 1 - place.height()));
        setGeometry(place);
    }
    connect(qApp, &QCoreApplication::aboutToQuit, this, [this] {
        if (pendingGeometry.isActive())
            KeepGeometry();
    });
}

void CMainFrame::FitScreen(QSize available, qreal ratio)
{
    // A window too narrow for the longest status on one line (a large display
    // scale on a small screen) wraps it on the lines it needs. The text grows
    // with the factor, so the factor is the largest that fits with its own
    // status line, from the one the desktop's text size would allow down.
    const QString longest = board.LongestStatus();
    const auto chrome = [this](const QFontMetrics& metrics, int lines) {
        return QSize(kDecorationWidth, menuBar()->sizeHint().height() + statusExtra + lines * metrics.lineSpacing()
                                           + kDecorationHeight);
    };
    QFont desktop = statusLabel->font();
    desktop.setPixelSize(desktopPixels);
    Scale scale = ChooseScale(available, chrome(QFontMetrics(desktop), 1), ratio);
    for (int most = scale.factor;; --most) {
        const QFontMetrics metrics(StatusFont(most, ratio));
        for (int lines = 1, needed = 1;; lines = needed) {
            scale = ChooseScale(available, chrome(metrics, lines), ratio, most);
            const int textWidth = GameWindowSize(scale.factor, ratio, scale.band).width() - kStatusMargins;
            // Rounded up: n wrapped lines are n line spacings less one leading.
            const int height = metrics.boundingRect(QRect(0, 0, std::max(1, textWidth), QWIDGETSIZE_MAX), Qt::TextWordWrap, longest)
                                   .height();
            needed = (height + metrics.lineSpacing() - 1) / metrics.lineSpacing();
            // A narrower window needs more lines: the count only grows, to its bound.
            if (needed <= lines || lines >= kMostStatusLines)
                break;
        }
        if (scale.factor >= most || most <= 1)
            break;
    }
    const QSize start = GameWindowSize(scale.factor, ratio, scale.band);
    FitStatus(scale.factor, start.width(), ratio);
    // The frame starts at exactly that size; from there it can be resized and
    // maximised, down to the least table.
    board.setFixedSize(start);
    // The status bar measures its new text size at once, not at its next layout.
    QEvent request(QEvent::LayoutRequest);
    QCoreApplication::sendEvent(statusBar(), &request);
    layout()->invalidate();
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    layout()->activate();
    layout()->setSizeConstraint(QLayout::SetDefaultConstraint);
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    board.setMinimumSize(GameWindowSize(1, ratio, false));
    board.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

QFont CMainFrame::StatusFont(int scale, qreal ratio) const
{
    QFont font = statusLabel->font();
    font.setPixelSize(std::max(desktopPixels, GameBoard::TextPixels(kStatusBoardPixels, scale, ratio)));
    return font;
}

void CMainFrame::FitStatus(int scale, int width, qreal ratio)
{
    const QFont font = StatusFont(scale, ratio);
    if (font != statusLabel->font())
        statusLabel->setFont(font);
    const QFontMetrics metrics(font);
    const int textWidth = std::max(1, width - kStatusMargins);
    statusMeasured = board.LongestStatus();
    const int height = metrics.boundingRect(QRect(0, 0, textWidth, QWIDGETSIZE_MAX), Qt::TextWordWrap, statusMeasured).height();
    const int lines = std::clamp((height + metrics.lineSpacing() - 1) / metrics.lineSpacing(), 1, kMostStatusLines);
    // The lines are kept for the longest status always, so that a change of
    // text never changes the window's layout. Exactly that height: a wrapped
    // label's own hint varies with its text.
    statusLabel->setWordWrap(lines > 1);
    statusLabel->setMinimumHeight(lines > 1 ? lines * metrics.lineSpacing() : 0);
    statusLabel->setMaximumHeight(lines > 1 ? lines * metrics.lineSpacing() : QWIDGETSIZE_MAX);
}

void CMainFrame::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    // The status line follows the factor the frame's size gives the table
    // with the status bar counted in, so that its own height never changes it.
    const qreal ratio = devicePixelRatioF();
    const int area = height() - menuBar()->sizeHint().height();
    const int scale = std::min(GameBoard::ScaleFactorX(qRound(width() * ratio)), board.ScaleFactorY(qRound(area * ratio)));
    FitStatus(scale, width(), ratio);
    NoteGeometryChange();
}

void CMainFrame::moveEvent(QMoveEvent* event)
{
    QMainWindow::moveEvent(event);
    NoteGeometryChange();
}

void CMainFrame::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange) {
        fullScreenAction->setChecked(isFullScreen());
        NoteGeometryChange();
    }
}

void CMainFrame::NoteGeometryChange()
{
    // Only what the user (or the window manager) made of the shown window.
    if (isVisible())
        pendingGeometry.start(kGeometryDelay, this);
}

void CMainFrame::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != pendingGeometry.timerId()) {
        QMainWindow::timerEvent(event);
        return;
    }
    KeepGeometry();
}

void CMainFrame::KeepGeometry()
{
    pendingGeometry.stop();
    StoreWindowGeometry(saveGeometry());
}

void CMainFrame::OnFullScreen(bool on)
{
    board.ActOnPendingRelease();
    if (on) {
        maximisedBefore = isMaximized();
        showFullScreen();
    } else if (maximisedBefore) {
        showMaximized();
    } else {
        showNormal();
    }
}

QRect CMainFrame::PlaceBeside(QRect frame, QSize window, QRect available, QRect hand, int leastHeight)
{
    const int lowest = std::max(available.top(), available.bottom() + 1 - window.height());
    const int top = std::clamp(frame.top(), available.top(), lowest);
    if (frame.right() + window.width() <= available.right())
        return QRect(QPoint(frame.right() + 1, top), window);
    if (frame.left() - window.width() >= available.left())
        return QRect(QPoint(frame.left() - window.width(), top), window);
    // Over the frame, on the side with more room and as far out as the screen allows.
    const bool right = available.right() - frame.right() >= frame.left() - available.left();
    const int left = right ? std::max(available.left(), available.right() + 1 - window.width()) : available.left();
    const QRect over(QPoint(left, top), window);
    if (!over.intersects(hand))
        return over;
    // Above the hand or below it, whole where it fits, else shortened to the
    // larger of the two while it stays usable.
    const int above = hand.top() - available.top();
    const int below = available.bottom() - hand.bottom();
    if (above >= window.height())
        return QRect(QPoint(left, std::min(top, hand.top() - window.height())), window);
    if (below >= window.height())
        return QRect(QPoint(left, hand.bottom() + 1), window);
    if (std::max(above, below) < leastHeight)
        return over;
    return above >= below ? QRect(left, available.top(), window.width(), above)
                          : QRect(left, hand.bottom() + 1, window.width(), below);
}

void CMainFrame::ShowBeside(QWidget* window)
{
    // Placed as it opens; once open it stays where the user puts it.
    if (window->isHidden()) {
        window->show();
        const QScreen* shown = screen();
        // The title bar and borders the window manager adds, as it added them to the frame.
        const QSize decoration = frameGeometry().size() - size();
        const GameRecord& r = board.record;
        const QRect handArea = board.ScaledRect(Rect{r.playerHandSprites[0].rect.left, r.playerHandSprites[0].rect.top,
                                                     r.playerHandSprites[5].rect.right, r.playerHandSprites[5].rect.bottom});
        const QRect hand(board.mapToGlobal(handArea.topLeft()), handArea.size());
        const QRect place = PlaceBeside(frameGeometry(), window->size() + decoration,
                                        shown ? shown->availableGeometry() : frameGeometry(), hand,
                                        window->minimumSizeHint().height() + decoration.height());
        window->move(place.topLeft());
        if (place.size() != window->size() + decoration)
            window->resize(place.size() - decoration);
    }
    window->raise();
    window->activateWindow();
}

CMainFrame::Scale CMainFrame::ChooseScale(QSize available, QSize chrome, qreal ratio, int most) const
{
    const auto fits = [&](int factor, bool band) {
        const QSize window = GameWindowSize(factor, ratio, band) + chrome;
        return window.width() <= available.width() && window.height() <= available.height();
    };
    Scale scale;
    while (scale.factor < most && fits(scale.factor + 1, true))
        ++scale.factor;
    // From 6 up, the window without the band is shorter even two factors up.
    while (scale.factor < most && fits(scale.factor + 1, false))
        scale = {scale.factor + 1, false};
    return scale;
}

QSize CMainFrame::GameWindowSize(int scale, qreal ratio, bool band) const
{
    // Rounded up, so the device size is at least the one the factor needs.
    const QSize device = board.DeviceWindowSize(scale, band);
    return QSize(qCeil(device.width() / ratio), qCeil(device.height() / ratio));
}

void CMainFrame::OnNew()
{
    // A release of Enter that came just before acts before the new game.
    board.ActOnPendingRelease();
    if (board.GameInProgress()) {
        // A game under way is not thrown away, nor its loss dodged, by one slip.
        QMessageBox ask(QMessageBox::Question, QStringLiteral("New Game"), QStringLiteral("Abandon this game?"),
                        QMessageBox::NoButton, this);
        QPushButton* abandon = ask.addButton(QStringLiteral("&Abandon"), QMessageBox::DestructiveRole);
        QPushButton* cancel = ask.addButton(QMessageBox::Cancel);
        ask.setDefaultButton(cancel);
        ask.setEscapeButton(cancel);
        ask.exec();
        activateWindow();
        board.setFocus();
        // Only Abandon abandons: a question closed any other way (a session
        // ending closes it) keeps the game.
        if (ask.clickedButton() != abandon)
            return;
    }
    board.NewGame();
}

void CMainFrame::OnHowToPlay()
{
    board.ActOnPendingRelease();
    if (howToPlay == nullptr)
        howToPlay = new CHowToPlayWnd(this);
    ShowBeside(howToPlay);
}

bool CMainFrame::eventFilter(QObject* watched, QEvent* event)
{
    // The tooltip of a command on the menu bar itself, such as New.
    if (watched == menuBar() && event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        const QAction* action = menuBar()->actionAt(help->pos());
        if (action != nullptr && action->menu() == nullptr) {
            QToolTip::showText(help->globalPos(), action->toolTip(), menuBar(), menuBar()->actionGeometry(const_cast<QAction*>(action)));
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void CMainFrame::OnAbout()
{
    board.ActOnPendingRelease();
    CAboutDlg dialog(this);
    dialog.exec();
    activateWindow();
    board.setFocus();
}

void CMainFrame::OnOptionsCommand()
{
    board.ActOnPendingRelease();
    board.OnOptions();
    activateWindow();
    board.setFocus();
}

void CMainFrame::OnStatistics()
{
    board.ActOnPendingRelease();
    // Beside the game, which goes on while it is open.
    if (statistics == nullptr) {
        statistics = new StatisticsWindow(board, this);
        statistics->openReview = [this](qint64 gameId) { OnReview(gameId); };
    }
    ShowBeside(statistics);
}

void CMainFrame::OnReview(qint64 gameId)
{
    board.ActOnPendingRelease();
    if (review == nullptr)
        review = new ReviewWindow(this);
    const GameDatabase* db = board.database.get();
    review->Review(db != nullptr && db->IsOpen() ? db->Path() : QString(), gameId);
    ShowBeside(review);
    review->setFocus(Qt::ActiveWindowFocusReason);
}

void CMainFrame::OnExit()
{
    QCoreApplication::exit(0);
}
