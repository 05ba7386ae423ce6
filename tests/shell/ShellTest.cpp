#include "settings/OptionsDialog.h"
#include "settings/TempStore.h"
#include "shell/GameApp.h"
#include "shell/HowToPlay.h"
#include "shell/MainFrame.h"
#include "stats/ReviewWindow.h"

namespace {

// Whether the window's icon was set as the game window was first painted, and how often.
struct IconAtFirstPaint : QObject {
    bool painted = false, iconSet = false;
    int iconChanges = 0;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        iconChanges += event->type() == QEvent::ApplicationWindowIconChange && qobject_cast<CMainFrame*>(watched);
        if (!painted && event->type() == QEvent::Paint && qobject_cast<GameBoard*>(watched)) {
            painted = true;
            iconSet = !QApplication::windowIcon().availableSizes().isEmpty();
        }
        return false;
    }
};

// The paint events a widget receives over an area of it.
struct PaintCount : QObject {
    QRect area;
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        paints += event->type() == QEvent::Paint && static_cast<QPaintEvent*>(event)->region().intersects(area);
        return false;
    }
};

} // namespace

// The program as main starts it, the frame's size, its menu bar and keys, and
// the dialogs it opens.
class ShellTest : public QObject {
    Q_OBJECT

private slots:
    // The program as main starts it: the icon, the frame, the first paint,
    // the focus; then its menu bar, New by key and on the bar, and Ctrl+Q.
    void startsAsMainDoes()
    {
        QSettings(QStringLiteral("Quorvan"), QStringLiteral("Vennick")).clear();  // a first run
        auto* app = qobject_cast<CGameApp*>(QCoreApplication::instance());
        // The icon waits for the game's first paint.
        IconAtFirstPaint iconAtPaint;
        app->installEventFilter(&iconAtPaint);
        QVERIFY(app && app->InitInstance());
        // Painted again before the event loop's next turn: what waits for the first paint runs once.
        QCoreApplication::processEvents();
        app->MainFrame()->Board()->repaint();
        QTRY_VERIFY(iconAtPaint.painted);
        QVERIFY(!iconAtPaint.iconSet);
        CMainFrame* frame = app->MainFrame();
        QVERIFY(frame && QTest::qWaitForWindowActive(frame));
        GameBoard& board = *frame->Board();
        QTRY_COMPARE(board.record.firstPaintPending, 0);
        // The window icon in every size the build draws, for task bars and switchers, once the game is shown.
        QTRY_COMPARE(QApplication::windowIcon().availableSizes(), (QList<QSize>{{16, 16}, {32, 32}, {256, 256}}));
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(&board));
        QCOMPARE(iconAtPaint.iconChanges, 1);
        // The game window fills the frame at its chosen factor, the frame inside the screen.
        QCOMPARE(frame->windowTitle(), QStringLiteral("Vennick"));
        QCOMPARE(board.size(), frame->GameWindowSize(board.record.scaleY, 1.0, board.height() > board.LogRect().bottom * board.record.scaleY));
        // Resizable and maximisable from there, down to the least table.
        QCOMPARE(frame->maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
        QCOMPARE(board.minimumSize(), frame->GameWindowSize(1, 1.0, false));
        const QRect available = frame->screen()->availableGeometry();
        QVERIFY(available.contains(frame->frameGeometry()));
        // Also with a window manager's title bar and borders (up to 48 pixels) the frame fits.
        QVERIFY(board.record.scaleY == 1 || frame->frameGeometry().height() + 48 <= available.height());

        QMenuBar* bar = frame->menuBar();
        QStringList texts;
        for (const QAction* action : bar->actions() + frame->ToolsMenu()->actions() + frame->ViewMenu()->actions()
                                         + frame->HelpMenu()->actions())
            texts.append(action->text() + action->shortcut().toString());
        QCOMPARE(texts, (QStringList{"&NewCtrl+N", "&Tools", "&View", "&Help", "&About Vennick...", "&Options...", "&Statistics...", "&Review Game...Ctrl+R",
                                     "E&xitCtrl+Q", "&Full ScreenF11", "&How to PlayF1", "H&intH"}));
        // Tooltips: New's shortcut; over the board (and only there) both scores and whose crib it is.
        const auto tipAt = [](QWidget* widget, QPoint at) {
            QHelpEvent help(QEvent::ToolTip, at, widget->mapToGlobal(at));
            QCoreApplication::sendEvent(widget, &help);
            // A tip shown is taken as handled: Qt then shows the next one at once.
            return QToolTip::isVisible() && help.isAccepted() ? QToolTip::text() : QString();
        };
        const QPoint corner(board.boardInfo.bmWidth * board.record.scaleX - 1, board.boardInfo.bmHeight * board.record.scaleY - 1);
        const QString tip = board.record.ownerName + QStringLiteral(" %1 \u00b7 Opponent 0 \u00b7 %2 crib");
        QCOMPARE(tipAt(&board, corner + QPoint(1, 1)), QString());
        QCOMPARE(tipAt(&board, corner), tip.arg(0).arg("Opponent's"));
        const QPoint onNew = bar->actionGeometry(frame->NewAction()).center();
        QVERIFY(tipAt(bar, onNew).contains(QStringLiteral("Ctrl+N")));
        // The status bar: both scores, whose crib and what the game waits for.
        const auto status = [frame] {
            QCoreApplication::processEvents();
            return frame->StatusLabel()->text();
        };
        QCOMPARE(status(), tip.arg(0).arg("Opponent's") + QStringLiteral(" \u00b7 Click Deal to start"));
        // Read aloud, in words and keys.
        QCOMPARE(frame->StatusLabel()->accessibleName(), QStringLiteral("Score: you 0, opponent 0. Opponent's crib. Press Enter for Deal."));
        // New asks during a game: Enter (Cancel is the default) and Escape keep
        // it, Abandon ends it. After the game's end it asks nothing, and a game
        // won from far ahead counts 4.
        for (bool byKey : {true, false}) {
            Play(board, "ok tap1");
            if (byKey) {
                QCOMPARE(status(), tip.arg(0).arg("Opponent's") + QStringLiteral(" \u00b7 Choose one more card for the crib"));
                // -1: the question closed without a button, as a session ending closes it.
                for (int answer : {int(Qt::Key_Return), int(Qt::Key_Escape), -1, 0}) {
                    QVERIFY(QTest::qWaitForWindowActive(frame));  // as the question closed
                    QString asked;
                    WhenDialogOpens(frame, [&asked, answer](QDialog& dialog) {
                        auto* box = qobject_cast<QMessageBox*>(&dialog);
                        asked = box->text();
                        for (QAbstractButton* button : box->buttons())
                            if (answer == 0 && box->buttonRole(button) == QMessageBox::DestructiveRole)
                                button->click();
                        if (answer == -1)
                            box->done(QDialog::Rejected);
                        else if (answer != 0)
                            QTest::keyPress(box, Qt::Key(answer));  // the box is gone before a release
                    });
                    QTest::keyClick(frame, Qt::Key_N, Qt::ControlModifier);
                    QCOMPARE(asked, QStringLiteral("Abandon this game?"));
                    QCOMPARE(board.record.phase, answer != 0 ? int(kPhaseDiscard) : int(kPhaseNoDeal));
                }
            } else {
                board.PegPoints(kSidePlayer, kGameHole, QStringLiteral(" for your hand"));
                QCOMPARE(tipAt(&board, {0, 0}), tip.arg(kGameHole).arg("Your"));  // the crib turned with New
                QTest::mouseClick(bar, Qt::LeftButton, {}, onNew);
            }
            QCOMPARE(board.record.phase, int(kPhaseNoDeal));
            QCOMPARE(LogLines(board).first(), board.record.ownerName + (byKey ? ": 0" : ": 4"));
        }
        // F1 opens the rules beside the game, which goes on meanwhile.
        QTest::keyClick(frame, Qt::Key_F1);
        QVERIFY(frame->HowToPlay() && !frame->HowToPlay()->isHidden() && !QApplication::activeModalWidget());
        // A section at a time: each item of the list is read whole as its
        // description, which is no longer than a listener can take in at once.
        QListWidget* sections = frame->HowToPlay()->Sections();
        QVERIFY(sections->count() > 10 && frame->HowToPlay()->focusWidget() == sections);
        for (int i = 0; i < sections->count(); ++i) {
            const QString text = sections->item(i)->data(Qt::AccessibleDescriptionRole).toString();
            QVERIFY2(text.split(' ', Qt::SkipEmptyParts).size() <= 200, qPrintable(sections->item(i)->text()));
            sections->setCurrentRow(i);
            QCOMPARE(frame->HowToPlay()->Browser()->toPlainText().simplified(), sections->item(i)->text() + ' ' + text);
        }
        QVERIFY(frame->HowToPlay()->Browser()->toPlainText().contains(QStringLiteral("statistics"), Qt::CaseInsensitive));
        // At its least size the list still shows its longest title whole, beside its scroll bar.
        frame->HowToPlay()->resize(1, 1);
        QTRY_VERIFY(sections->verticalScrollBar()->isVisible() && sections->viewport()->width() >= sections->sizeHintForColumn(0));
        QTest::mouseClick(frame->HowToPlay()->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Close), Qt::LeftButton);
        QVERIFY(frame->HowToPlay()->isHidden());
        // Opened again too tall for the room above the hand, it is shortened to that room.
        frame->HowToPlay()->resize(700, 600);
        frame->HelpMenu()->actions().constFirst()->trigger();
        const QRect hand = board.ScaledRect(board.record.playerHandSprites[0].rect);
        QCOMPARE(frame->HowToPlay()->frameGeometry().bottom() + 1, board.mapToGlobal(hand.topLeft()).y());
        frame->HowToPlay()->hide();
        // F10 opens the first menu, as on other desktops; Escape leaves it.
        QTest::keyClick(frame, Qt::Key_F10);
        QTRY_COMPARE(frame->menuBar()->activeAction(), frame->ToolsMenu()->menuAction());
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
        QTest::keyClick(frame->menuBar(), Qt::Key_Escape);
        // Ctrl+Q ends the program's own loop; 7 should nothing end it within five seconds.
        QTimer::singleShot(0, frame, [frame] { QTest::keyClick(frame, Qt::Key_Q, Qt::ControlModifier); });
        QTimer::singleShot(5000, frame, [] { QCoreApplication::exit(7); });
        QCOMPARE(QCoreApplication::exec(), 0);
        frame->hide();  // out of the way of the tests that follow
    }

    // The frame's size: the largest whole factor in device pixels that fits
    // the screen, also at 150% and 125%, without the band under the log only
    // where the band alone keeps that factor out. The game window asked for
    // yields exactly the factor, and fits with the chrome unless the factor is the least.
    void chooseScale()
    {
        const QSize chrome(16, 70);
        CMainFrame frame;
        // Measured, as the frame does, before the first paint reads the owner's name.
        const QString longest = frame.Board()->LongestStatus();
        using Scale = CMainFrame::Scale;
        // The last, tall: 10 without the band is shorter than 9 with it.
        for (const auto& [available, ratio, scale] :
             {std::tuple(QSize(1920, 1080), 1.0, Scale{3, true}), std::tuple(QSize(496, 658), 1.0, Scale{2, true}),
              std::tuple(QSize(496, 657), 1.0, Scale{2, false}), std::tuple(QSize(496, 607), 1.0, Scale{1, true}),
              std::tuple(QSize(1024, 877), 1.0, Scale{3, false}), std::tuple(QSize(683, 512), 1.5, Scale{2, true}),
              std::tuple(QSize(1536, 864), 1.25, Scale{3, true}), std::tuple(QSize(2560, 2810), 1.0, Scale{10, false})}) {
            QCOMPARE(frame.ChooseScale(available, chrome, ratio), scale);
            const QSize window = frame.GameWindowSize(scale.factor, ratio, scale.band);
            const QSize device = (QSizeF(window) * ratio).toSize();
            QCOMPARE(QSize(GameBoard::ScaleFactorX(device.width()), frame.Board()->ScaleFactorY(device.height())),
                     QSize(scale.factor, scale.factor));
            QVERIFY(scale.factor == 1 || available.expandedTo(window + chrome) == available);
        }
        // The frame's own allowance for the window manager's borders: 496 wide holds 2.
        frame.FitScreen(QSize(496, 1080), 1.0);
        QCOMPARE(frame.Board()->width(), frame.GameWindowSize(2, 1.0, true).width());
        // A window too narrow for the longest status (150% on a small screen)
        // wraps it on lines kept for it: it shows whole, and the frame fits,
        // also in a font with leading between its lines.
        QLabel* status = frame.StatusLabel();
        for (const auto& [available, ratio, lines, family] :
             {std::tuple(QSize(1920, 1080), 1.0, 1, QString()), std::tuple(QSize(683, 512), 1.5, 2, QString()),
              std::tuple(QSize(683, 512), 1.5, 2, QStringLiteral("DejaVu Math TeX Gyre"))}) {
            if (!family.isEmpty()) {
                status->setFont(QFont(family));
                QVERIFY(status->fontMetrics().leading() > 0);
            }
            frame.FitScreen(available, ratio);
            frame.show();
            status->setText(frame.Board()->LongestStatus());
            QCoreApplication::processEvents();
            QCOMPARE(frame.Board()->record.firstPaintPending, 0);
            QCOMPARE(frame.Board()->LongestStatus(), longest);  // the name read changes nothing
            QCOMPARE(status->height() / status->fontMetrics().lineSpacing(), lines);
            QVERIFY(status->wordWrap() ? status->heightForWidth(status->width()) <= status->height()
                                       : status->sizeHint().width() <= status->width());
            QVERIFY(frame.height() + 48 <= available.height());
            // The largest table that fits: a screen just large enough for this frame gives the same.
            const QSize table = frame.Board()->size();
            frame.FitScreen(frame.size() + QSize(16, 48), ratio);
            QCOMPARE(frame.Board()->size(), table);
            // A short status keeps the lines: the window never changes its size
            // (the frame's layout settles over two turns of the event loop).
            QCoreApplication::processEvents();
            const QSize size = frame.size();
            status->setText(QStringLiteral("Your turn"));
            QCoreApplication::processEvents();
            QCoreApplication::processEvents();
            QCOMPARE(frame.size(), size);
        }
        // Whatever the size of the user's font, the longest status shows whole.
        for (int pixels = 9; pixels <= 22; ++pixels) {
            QFont font = status->font();
            font.setPixelSize(pixels);
            status->setFont(font);
            frame.FitScreen(QSize(683, 512), 1.5);
            status->setText(frame.Board()->LongestStatus());
            QCoreApplication::processEvents();
            QCoreApplication::processEvents();
            QVERIFY2(status->heightForWidth(status->width()) <= status->height(), qPrintable(QString::number(pixels)));
        }
        // A style may take up to 12 pixels around the status text (here the
        // bar's own and the rest the label's): at every width the lines kept
        // for it still show it whole.
        status->setContentsMargins(0, 0, 12 - (frame.width() - status->width()), 0);
        for (int width = 400; width <= 720; ++width) {
            frame.resize(width, frame.height());
            QCoreApplication::processEvents();
            QVERIFY2(status->wordWrap() ? status->heightForWidth(status->width()) <= status->height()
                                        : status->sizeHint().width() <= status->width(), qPrintable(QString::number(width)));
        }
    }

    // The frame resized: the table and the status line take the factor its
    // size allows; F11 (and not Escape) turns full screen on and off; the
    // size and place come back at the next start, brought onto the screen, and
    // damaged values are ignored.
    void resizedAndKept()
    {
        TempStore store;
        const int desktop = QFontInfo(QApplication::font()).pixelSize();
        QSize start;
        {
            CMainFrame frame;
            frame.show();
            QVERIFY(QTest::qWaitForWindowExposed(&frame));
            start = frame.size();
            GameBoard& board = *frame.Board();
            frame.setGeometry(10, 40, 1000, 900);
            QCoreApplication::processEvents();
            QCOMPARE(board.record.scaleY, 3);
            QCOMPARE(frame.StatusLabel()->font().pixelSize(), std::max(desktop, 15));
            QCOMPARE(board.record.originX, (board.width() - 720) / 2);
            QTest::keyClick(&board, Qt::Key_F11);
            QTRY_VERIFY(frame.isFullScreen());
            QVERIFY(frame.FullScreenAction()->isChecked());
            QTest::keyClick(&board, Qt::Key_Escape);
            QVERIFY(frame.isFullScreen());
            QTest::keyClick(&board, Qt::Key_F11);
            QTRY_VERIFY(!frame.isFullScreen());
            QTRY_COMPARE(frame.size(), QSize(1000, 900));
            // Full screen asked by the window system, not the menu, is shown in the menu too.
            frame.setWindowState(Qt::WindowFullScreen);
            QTRY_VERIFY(frame.FullScreenAction()->isChecked());
            frame.setWindowState(Qt::WindowNoState);
            QTRY_VERIFY(!frame.FullScreenAction()->isChecked());
            QTRY_COMPARE(frame.size(), QSize(1000, 900));
            // A size changed in place is kept as well.
            const auto kept = [&frame] { return QSettings(QStringLiteral("Quorvan"), QStringLiteral("Vennick")).value("Window") == frame.saveGeometry(); };
            QTRY_VERIFY(kept());
            frame.resize(1000, 880);
            QTRY_VERIFY(kept());
        }
        QCOMPARE(CMainFrame().geometry(), QRect(10, 40, 1000, 880));
        const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
        for (const QRect& stored : {QRect(5000, 5000, 600, 500), QRect(0, 0, 3000, 3000)}) {
            {
                CMainFrame frame;
                frame.setGeometry(stored);
                QSettings(QStringLiteral("Quorvan"), QStringLiteral("Vennick")).setValue(QStringLiteral("Window"), frame.saveGeometry());
            }
            CMainFrame frame;
            QVERIFY(available.contains(frame.geometry()));
            QCOMPARE(frame.size(), stored.size().boundedTo(frame.size()));
        }
        for (const QByteArray& damaged : {QByteArray("Window=@ByteArray(\\x1d\\xb9\\xcb)"), QByteArray("Window=12")}) {
            store.Write("[General]\n" + damaged + "\n");
            QCOMPARE(CMainFrame().size(), start);
        }
    }

    // Where the help and the statistics open: beside the frame, right or left;
    // else over it, off the hand, shortened only while still usable.
    void placeBeside()
    {
        const QRect wide(0, 0, 2560, 1440), small(0, 0, 1280, 1024), hand(544, 476, 444, 123);
        for (const auto& [frame, window, available, least, place] :
             {std::tuple(QRect(100, 100, 720, 946), QSize(600, 800), wide, 300, QRect(820, 100, 600, 800)),
              std::tuple(QRect(1800, 0, 720, 946), QSize(600, 800), wide, 300, QRect(1200, 0, 600, 800)),
              std::tuple(QRect(280, 0, 720, 1000), QSize(600, 800), small, 300, QRect(680, 0, 600, 476)),
              std::tuple(QRect(280, 0, 720, 1000), QSize(600, 800), small, 500, QRect(680, 0, 600, 800)),
              std::tuple(QRect(280, 0, 720, 1000), QSize(600, 400), small, 300, QRect(680, 0, 600, 400)),
              std::tuple(QRect(280, 0, 720, 1000), QSize(600, 450), QRect(0, 300, 1280, 724), 300, QRect(680, 599, 600, 425)),
              // Whole below the hand; room for it exactly both above and below: above.
              std::tuple(QRect(280, 0, 720, 1000), QSize(600, 400), QRect(0, 300, 1280, 724), 300, QRect(680, 599, 600, 400)),
              std::tuple(QRect(280, 100, 720, 900), QSize(600, 425), QRect(0, 51, 1280, 973), 300, QRect(680, 51, 600, 425))})
            QCOMPARE(CMainFrame::PlaceBeside(frame, window, available, hand, least), place);
    }

    // The dialogs of the Tools menu during a game. The key that closes one,
    // and a key held while one opens, never act on the game; Options opens on
    // the stored style, its arrow keys wrap round the three, and only OK or
    // Enter sets and saves the style.
    void dialogs()
    {
        const int ok = QDialogButtonBox::Ok, enter = Qt::Key_Return, escape = Qt::Key_Escape;
        // The version is the one the build gives --version.
        const QString about = "About Vennick: 32 Vennick Version " VENNICK_VERSION " Free software under the MIT licence. > 2";
        const QString styles = "Options: Normal Wooden Embossed ";
        // Each: the item in the Tools menu (About 0, Options 1); the style in the
        // store (7 damaged: it selects no button, the keys start on the first, and
        // confirmed untouched it is kept);
        // the steps (a digit clicks that style; d, u: arrow down, up; e: Alt+E,
        // which turns "Explain each score" over); the end (Enter, Escape, or a
        // click on OK with Enter held); then the title and labels, the style
        // selected and "f" on the focus as opened and after each step, the style
        // afterwards, and whether saved.
        for (const auto& [item, stored, steps, end, expected] :
             {std::tuple(0, 2, QString(), enter, about),
              std::tuple(1, 2, QStringLiteral("3e"), ok, styles + "2f 3f 3 > 3 explained saved"),
              std::tuple(1, 2, QStringLiteral("3e"), escape, styles + "2f 3f 3 > 2"),
              std::tuple(1, 3, QStringLiteral("du"), enter, styles + "3f 1f 3f > 3 saved"), std::tuple(1, 7, QString(), enter, styles + "f > 7 saved")}) {
            TempStore store;
            store.Write(QStringLiteral("[General]\nBoard=%1\n").arg(stored).toUtf8());
            CMainFrame frame;
            frame.show();
            QVERIFY(QTest::qWaitForWindowActive(&frame));
            GameBoard& board = *frame.Board();
            Play(board, "ok tap1 tap2");  // "Send To Crib" is shown: a leaked key would press it
            const QStringList lines = LogLines(board);
            // Changed behind the game's back, the store tells whether it is saved.
            QSettings(QStringLiteral("Quorvan"), QStringLiteral("Vennick")).setValue(QStringLiteral("Board"), 9);
            const bool byKey = end == Qt::Key_Return || end == Qt::Key_Escape;
            if (!byKey)
                QTest::keyPress(&board, Qt::Key_Return);

            QString trace;
            WhenDialogOpens(&frame, [&](QDialog& dialog) {
                dialog.activateWindow();  // as a window manager does: the user's keys reach it
                QTRY_COMPARE(QApplication::activeWindow(), &dialog);
                trace = dialog.windowTitle() + (dialog.minimumSize() == dialog.maximumSize() ? ":" : " (resizable):");
                QRect before;  // each label right of the one before or below it, all above the buttons
                for (const QLabel* label : dialog.findChildren<QLabel*>()) {
                    const bool placed = (label->x() > before.right() || label->y() > before.bottom())
                                        && label->geometry().bottom() < dialog.findChild<QDialogButtonBox*>()->y();
                    trace += ' ' + (label->pixmap().isNull() ? label->text() : QString::number(label->pixmap().width()))
                             + (placed ? "" : " misplaced");
                    before = label->geometry();
                }
                auto* options = qobject_cast<COptionsDlg*>(&dialog);
                for (int s = 1; options && s <= 3; ++s)
                    trace += ' ' + options->StyleButton(kStyleButtonNormal + s - 1)->text();
                for (const QChar k : options ? QStringLiteral("-") + steps : QString()) {
                    if (k.isDigit())
                        QTest::mouseClick(options->StyleButton(kStyleButtonNormal + k.digitValue() - 1), Qt::LeftButton);
                    else if (k == u'e') {
                        QTest::keyClick(dialog.windowHandle(), Qt::Key_E, Qt::AltModifier);  // through the shortcuts
                        QTRY_VERIFY(options->ExplainBox()->isChecked());  // a mnemonic clicks after a moment
                    } else if (k != u'-')
                        QTest::keyClick(dialog.focusWidget(), k == u'd' ? Qt::Key_Down : Qt::Key_Up);
                    trace += ' ';
                    for (int s = 1; s <= 3; ++s) {
                        const QRadioButton* button = options->StyleButton(kStyleButtonNormal + s - 1);
                        trace += (button->isChecked() ? QString::number(s) : QString()) + (dialog.focusWidget() == button ? "f" : "");
                    }
                }
                if (byKey)
                    QTest::keyPress(dialog.focusWidget() ? dialog.focusWidget() : &dialog, Qt::Key(end));
                else
                    QTest::mouseClick(dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::StandardButton(end)), Qt::LeftButton);
            });
            frame.ToolsMenu()->actions().at(item)->trigger();
            QTest::keyRelease(&board, byKey ? Qt::Key(end) : Qt::Key_Return);
            QTest::qWait(60);
            trace += QStringLiteral(" > %1").arg(board.record.boardStyle) + (board.record.explainScores ? " explained" : "")
                     + (QSettings(QStringLiteral("Quorvan"), QStringLiteral("Vennick")).value("Board").toInt() == 9 ? "" : " saved");
            QCOMPARE(trace, expected);
            QVERIFY(HoldsBoard(board, board.record.boardStyle));
            QCOMPARE(LogLines(board), lines);
            frame.activateWindow();  // what a window manager does as a dialog closes
            QVERIFY(QTest::qWaitForWindowActive(&frame));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_2);
            QCOMPARE(board.SelectedCount(), 1);
        }
    }

    // Ctrl+R opens the review beside the table, not modal, the focus on its
    // lines, "Reviewing..." at once; without records it says there is no game.
    // Alt+N held down presses New once. The table's repaints paint nothing beneath it.
    void reviewByCtrlR()
    {
        TempStore store;
        CMainFrame frame;
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        // Under the table: the status bar's repaints paint the frame under it.
        PaintCount beneath, table;
        beneath.area = frame.Board()->geometry();
        table.area = frame.Board()->rect();
        frame.installEventFilter(&beneath);
        frame.Board()->installEventFilter(&table);
        frame.Board()->update();
        QTRY_VERIFY(table.paints > 0);
        QCOMPARE(beneath.paints, 0);
        QTest::keyClick(&frame, Qt::Key_R, Qt::ControlModifier);
        ReviewWindow* review = frame.Review();
        QVERIFY(review != nullptr && review->isVisible() && !review->isModal());
        QVERIFY(review->Ready() || review->Title()->text() == QStringLiteral("Reviewing..."));
        QVERIFY(review->Ready() || QSignalSpy(review, &ReviewWindow::Reviewed).wait(5000));
        QCOMPARE(review->Title()->text(), QStringLiteral("No game is recorded yet."));
        QCOMPARE(QApplication::focusWidget(), review->Lines());
        QTest::keyClick(review->Lines(), Qt::Key_Escape);
        QVERIFY(!review->isVisible());
        // Alt+N held down: its repeats reach no shortcut.
        frame.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&frame));
        QSignalSpy news(frame.NewAction(), &QAction::triggered);
        for (const bool repeat : {false, true, true})
            QTest::simulateEvent(frame.Board(), true, Qt::Key_N, Qt::AltModifier, QString(), repeat);
        QCOMPARE(news.count(), 1);
    }
};

VENNICK_TEST(ShellTest);
#include "ShellTest.moc"
