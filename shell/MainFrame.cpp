#include "shell/MainFrame.h"

#include "shell/AboutDialog.h"
#include "shell/HowToPlay.h"
#include "stats/StatisticsWindow.h"

#include <QAction>
#include <QCoreApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QToolTip>
#include <QtMath>

namespace {

// Title bar and borders that a window manager adds; not known before the
// window is shown, so a typical allowance is kept free.
constexpr int kDecorationWidth = 16;
constexpr int kDecorationHeight = 48;
// Room the status bar leaves around its text, and the most lines it keeps.
constexpr int kStatusMargins = 12;
constexpr int kMostStatusLines = 4;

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
    QAction* exitAction = toolsMenu->addAction(QStringLiteral("E&xit"));
    exitAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    connect(exitAction, &QAction::triggered, this, &CMainFrame::OnExit);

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
    };
    connect(&board, &GameBoard::StatusChanged, this, showStatus);
    showStatus();

    const QScreen* screen = this->screen();
    FitScreen(screen ? screen->availableGeometry().size() : QSize(240, 320), screen ? screen->devicePixelRatio() : 1.0);
}

void CMainFrame::FitScreen(QSize available, qreal ratio)
{
    // A window too narrow for the longest status on one line (a large display
    // scale on a small screen) wraps it on the lines it needs, kept for it
    // always, so that the window never changes its size.
    const QFontMetrics metrics = statusLabel->fontMetrics();
    const QString longest = board.LongestStatus();
    const int oneLine = statusBar()->sizeHint().height();
    Scale scale;
    for (int lines = 1, needed = 1;; lines = needed) {
        const QSize chrome(kDecorationWidth, menuBar()->sizeHint().height() + oneLine
                                                 + (lines - 1) * metrics.lineSpacing() + kDecorationHeight);
        scale = ChooseScale(available, chrome, ratio);
        const int textWidth = GameWindowSize(scale.factor, ratio, scale.band).width() - kStatusMargins;
        // Rounded up: n wrapped lines are n line spacings less one leading.
        const int height = metrics.boundingRect(QRect(0, 0, std::max(1, textWidth), QWIDGETSIZE_MAX), Qt::TextWordWrap, longest)
                               .height();
        needed = (height + metrics.lineSpacing() - 1) / metrics.lineSpacing();
        // A narrower window needs more lines: the count only grows, to its bound.
        if (needed <= lines || lines >= kMostStatusLines) {
            statusLabel->setWordWrap(lines > 1);
            // Exactly that height: a wrapped label's own hint varies with its text.
            statusLabel->setMinimumHeight(lines > 1 ? lines * metrics.lineSpacing() : 0);
            statusLabel->setMaximumHeight(lines > 1 ? lines * metrics.lineSpacing() : QWIDGETSIZE_MAX);
            break;
        }
    }
    board.setFixedSize(GameWindowSize(scale.factor, ratio, scale.band));
    // The factors are fixed at the first paint, so the frame keeps its size.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

CMainFrame::Scale CMainFrame::ChooseScale(QSize available, QSize chrome, qreal ratio) const
{
    const auto fits = [&](int factor, bool band) {
        const QSize window = GameWindowSize(factor, ratio, band) + chrome;
        return window.width() <= available.width() && window.height() <= available.height();
    };
    Scale scale;
    while (fits(scale.factor + 1, true))
        ++scale.factor;
    // From 6 up, the window without the band is shorter even two factors up.
    while (fits(scale.factor + 1, false))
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
    howToPlay->show();
    howToPlay->raise();
    howToPlay->activateWindow();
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
    if (statistics == nullptr)
        statistics = new StatisticsWindow(board, this);
    statistics->show();
    statistics->raise();
    statistics->activateWindow();
}

void CMainFrame::OnExit()
{
    QCoreApplication::exit(0);
}
