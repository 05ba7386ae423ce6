/*
 * Shows the figures read from the game's records in a window of labelled figures, pictures and
 * lists, and lets the user review a game, reset the records or export them. The constructor
 * creates every figure label through AddFigure, which files it under its name in labels; Refresh
 * reads a Statistics with ReadStatistics and passes each value to SetFigure under that same name.
 * Refresh runs each time the window is shown and, while it is visible, once after any burst of
 * RecordsChanged signals, through a zero-delay timer. The per-game skill figures are worked out on
 * a worker started by StartSkills. skillRequest numbers each request so that only the newest
 * answer reaches ShowSkills, and skillsPending holds one rerun while a worker is still going.
 */
#include "stats/StatisticsWindow.h"

#include "game/GameBoard.h"
#include "game/Quantity.h"
#include "stats/StatsPictures.h"
#include "store/Database.h"

#include <QDateTime>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// Rounded to a whole per cent, but never to 100% while a game was lost nor to
// 0% while one was won.
long WinRate(int won, int finished)
{
    // finished must be above 0, which both callers check first. For example, 199 won of 200 is
    // 99.5, which lround makes 100 and the clamp brings back to 99; 1 won of 300 rounds to 0 and
    // is raised to 1.
    return std::clamp(std::lround(100.0 * won / finished), won > 0 ? 1L : 0L, won < finished ? 99L : 100L);
}

// As large as the figures in it while three quarters of the screen hold them;
// beyond, they scroll.
class FiguresArea : public QScrollArea {
public:
    using QScrollArea::QScrollArea;
    // Both hints are the content widget's own, capped by Fitted, so the window's layout sizes the
    // area to its figures up to the cap.
    QSize sizeHint() const override { return Fitted(widget()->sizeHint()); }
    QSize minimumSizeHint() const override { return Fitted(widget()->minimumSizeHint()); }

protected:
    // The figures' new widths reach the window, which grows to them.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // QScrollArea filters its widget's events. A LayoutRequest from the content means its size
        // hint may have changed, and updateGeometry makes the window's layout ask this area's hint
        // again; the base filter still runs for the area's own handling.
        if (watched == widget() && event->type() == QEvent::LayoutRequest)
            updateGeometry();
        return QScrollArea::eventFilter(watched, event);
    }

private:
    QSize Fitted(QSize size) const
    {
        const QScreen* shown = screen();
        // With 1920 by 1080 available, the cap is 1440 by 810, so a content hint of 1600 by 700
        // becomes 1440 by 700. Without a screen the size is left as it is.
        return shown ? size.boundedTo(shown->availableGeometry().size() * 3 / 4) : size;
    }
};

// The order here must match the values array in Refresh, and each text is also the key SetFigure
// looks up in labels.
const char* const kGameFigures[] = {"Games played", "Games won", "Games lost", "Games abandoned", "Win rate",
                                    "Skunks given", "Double skunks given", "Skunks taken", "Double skunks taken",
                                    "Current streak", "Best winning streak", "Games won from behind"};
// Both tables are indexed by AverageColumn and need kAverageColumns entries: kSources names each
// figure's label key, and kSourceTitles heads each row of the averages table.
const char* const kSources[] = {"pegging", "hand", "crib", "His Heels", "muggins", "total"};
const char* const kSourceTitles[] = {"Pegging", "Hand", "Crib", "His Heels", "Muggins", "Total"};

// side 0 is the user and 1 the opponent, matching averages[side]. The result, such as "Your crib
// per deal", is the label's key and the name a screen reader says.
QString SideFigure(int side, int column)
{
    return (side == 0 ? QStringLiteral("Your ") : QStringLiteral("Opponent's ")) + QLatin1String(kSources[column])
        + QStringLiteral(" per deal");
}

QString Date(qint64 seconds)
{
    // The C locale gives English month names whatever the system's locale; the seconds are turned
    // into a local date.
    return QLocale::c().toString(QDateTime::fromSecsSinceEpoch(seconds).date(), QStringLiteral("d MMMM yyyy"));
}

QString HandWords(const RecordedHand& hand)
{
    // points stays -1 until a hand has been recorded, as in RecordedHand.
    if (hand.points < 0)
        return QStringLiteral("none yet");
    const auto words = [](CardId card) {
        // A sprite is built only to reuse the board's CardWords, with the rank and suit passed one
        // above what CardRank and CardSuit return.
        return GameBoard::CardWords(CardSprite{{}, 0, 0, CardRank(card) + 1, CardSuit(card) + 1});
    };
    QStringList cards;
    for (CardId card : hand.cards)
        cards.append(words(card));
    // The cards on a line of their own, so the window keeps a sensible width.
    return QStringLiteral("%1, %2:\n%3; starter %4")
        .arg(Quantity(hand.points, "point", "points"), Date(hand.when), cards.join(QStringLiteral(", ")), words(hand.starter));
}

} // namespace

// Builds the figures in a scrolling content widget, with the buttons below it outside the scroll,
// so they stay in view; the figures are empty until the first Refresh.
StatisticsWindow::StatisticsWindow(GameBoard& b, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , board(b)
{
    setWindowTitle(QStringLiteral("Statistics"));
    setObjectName(QStringLiteral("statistics"));
    // A figure with the keyboard's focus shows it as a selection would.
    setStyleSheet(QStringLiteral("QLabel:focus { background: palette(highlight); color: palette(highlighted-text); }"));
    // The figures scroll where the screen is too small for them (a large
    // display scale); the buttons stay in view below them.
    auto* outer = new QVBoxLayout(this);
    // Kept in figuresArea so that showEvent can have its size hint asked again.
    auto* scroll = figuresArea = new FiguresArea(this);
    // Resizable, so the content stretches to the area's width instead of keeping its own hint.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFocusPolicy(Qt::NoFocus);  // Tab goes from figure to figure, as without it
    auto* content = new QWidget(scroll);
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);

    // Hidden until Refresh or SayDone gives it text; Tab can reach it.
    notice = new QLabel(content);
    notice->setWordWrap(true);
    notice->setFocusPolicy(Qt::TabFocus);
    notice->hide();
    layout->addWidget(notice);

    auto* top = new QHBoxLayout;
    auto* games = new QGroupBox(QStringLiteral("Games"), content);
    auto* gamesGrid = new QGridLayout(games);
    int row = 0;
    // Each game figure fills a row of column 0, so it shows as "name: value".
    for (const char* name : kGameFigures)
        AddFigure(gamesGrid, QLatin1String(name), row++, 0);
    auto* left = new QVBoxLayout;
    left->addWidget(games);
    top->addLayout(left);

    auto* right = new QVBoxLayout;
    auto* averages = new QGroupBox(QStringLiteral("Points per deal"), content);
    auto* averagesGrid = new QGridLayout(averages);
    averagesTitle = new QLabel(averages);
    // The title spans row 0, row 1 holds the two side headings, and each source goes on row c + 2;
    // kAvgCrib, 2, lands on row 4.
    averagesGrid->addWidget(averagesTitle, 0, 0, 1, 3);
    averagesGrid->addWidget(new QLabel(QStringLiteral("You"), averages), 1, 1, Qt::AlignRight);
    averagesGrid->addWidget(new QLabel(QStringLiteral("Opponent"), averages), 1, 2, Qt::AlignRight);
    for (int c = 0; c < kAverageColumns; ++c) {
        averagesGrid->addWidget(new QLabel(QLatin1String(kSourceTitles[c]), averages), c + 2, 0);
        for (int side = 0; side < 2; ++side)
            AddFigure(averagesGrid, SideFigure(side, c), c + 2, side + 1)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    right->addWidget(averages);

    auto* best = new QGroupBox(QStringLiteral("Best"), content);
    auto* bestGrid = new QGridLayout(best);
    row = 0;
    // These names must match the SetFigure calls in Refresh.
    for (const char* name : {"Best hand", "Best crib", "Hands of 20 or more", "Hands of 29"})
        AddFigure(bestGrid, QLatin1String(name), row++, 0);
    right->addWidget(best);
    top->addLayout(right, 1);

    // The games to review, and the user's skill and luck over them.
    auto* decisions = new QGroupBox(QStringLiteral("Your decisions"), content);
    auto* decisionsColumn = new QVBoxLayout(decisions);
    auto* skillGrid = new QGridLayout;
    AddFigure(skillGrid, QStringLiteral("Your skill, points lost a deal"), 0, 0);
    AddFigure(skillGrid, QStringLiteral("Your luck, points a deal"), 1, 0);
    decisionsColumn->addLayout(skillGrid);
    gamesList = new QListWidget(decisions);
    gamesList->setAccessibleName(QStringLiteral("Games recorded with their decisions, newest first"));
    gamesList->setFocusPolicy(Qt::TabFocus);
    reviewButton = new QPushButton(QStringLiteral("Re&view"), decisions);
    reviewButton->setAccessibleDescription(QStringLiteral("Reviews the chosen game"));
    connect(reviewButton, &QPushButton::clicked, this, &StatisticsWindow::OnReviewGame);
    connect(gamesList, &QListWidget::itemActivated, this, &StatisticsWindow::OnReviewGame);
    // Only an item carrying a non-zero game id can be reviewed; the placeholder line has no
    // UserRole data, which reads as 0.
    connect(gamesList, &QListWidget::currentRowChanged, this, [this] {
        const QListWidgetItem* item = gamesList->currentItem();
        reviewButton->setEnabled(item != nullptr && item->data(Qt::UserRole).toLongLong() != 0);
    });
    decisionsColumn->addWidget(gamesList, 1);
    decisionsColumn->addWidget(reviewButton, 0, Qt::AlignLeft);
    // Below the games' figures, where the window has room for it; each game's
    // name whole in view.
    gamesList->setMinimumWidth(gamesList->fontMetrics().horizontalAdvance(QStringLiteral("Game 000, 30 September: lost 120 to 121"))
                               + gamesList->verticalScrollBar()->sizeHint().width() + 2 * gamesList->frameWidth() + 8);
    // Three lines high, with room for the frame.
    gamesList->setMaximumHeight(3 * gamesList->fontMetrics().lineSpacing() + 2 * gamesList->frameWidth());
    left->addWidget(decisions, 1);
    layout->addLayout(top);

    auto* pictures = new QHBoxLayout;
    course = new StatsPicture(StatsPicture::Kind::Course, content);
    shares = new StatsPicture(StatsPicture::Kind::HandShares, content);
    // Below each picture its figures as a list, a line each, which a screen
    // reader walks with the arrows.
    courseList = new QListWidget(content);
    courseList->setAccessibleName(QStringLiteral("The last game, deal by deal"));
    shareList = new QListWidget(content);
    shareList->setAccessibleName(QStringLiteral("Hand counts, your share beside all hands'"));
    skillPicture = new StatsPicture(StatsPicture::Kind::Skill, content);
    skillList = new QListWidget(content);
    skillList->setAccessibleName(QStringLiteral("Your skill game by game"));
    // Each picture stands above its list in a column of its own, each list three lines high.
    for (auto [picture, list] : {std::pair(course, courseList), std::pair(shares, shareList), std::pair(skillPicture, skillList)}) {
        picture->setFocusPolicy(Qt::TabFocus);
        list->setFocusPolicy(Qt::TabFocus);
        list->setMaximumHeight(3 * list->fontMetrics().lineSpacing() + 2 * list->frameWidth());
        auto* column = new QVBoxLayout;
        column->addWidget(picture, 1);
        column->addWidget(list);
        pictures->addLayout(column);
    }
    layout->addLayout(pictures, 1);

    auto* buttons = new QDialogButtonBox(this);
    resetButton = buttons->addButton(QStringLiteral("&Reset Statistics"), QDialogButtonBox::ResetRole);
    exportButton = buttons->addButton(QStringLiteral("&Export..."), QDialogButtonBox::ActionRole);
    QPushButton* close = buttons->addButton(QDialogButtonBox::Close);
    connect(resetButton, &QPushButton::clicked, this, &StatisticsWindow::OnReset);
    connect(exportButton, &QPushButton::clicked, this, &StatisticsWindow::OnExport);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    // Set only once the content is filled, so the area takes its finished layout and begins
    // filtering its events.
    scroll->setWidget(content);
    outer->addWidget(scroll, 1);
    outer->addWidget(buttons);

    // OnExport asks through this member, not through AskExport directly, so the question can be
    // replaced.
    askExport = [this](CsvKind& kind, QString& path) { return AskExport(kind, path); };
    // Rows are written within an action; the window reads them once it has ended.
    connect(&board, &GameBoard::RecordsChanged, this, [this] {
        // A hidden window skips the read, since showEvent refreshes anyway. refreshPending folds
        // every signal sent before the event loop runs again into a single Refresh.
        if (refreshPending || !isVisible())
            return;
        refreshPending = true;
        // A zero delay runs the Refresh once control is back in the event loop, after the code
        // that wrote the rows has returned.
        QTimer::singleShot(0, this, [this] {
            refreshPending = false;
            Refresh();
        });
    });
}

StatisticsWindow::~StatisticsWindow()
{
    // stopSkills is shared with the worker: set, it keeps the worker from posting a result.
    // Waiting keeps the worker, whose function captures this, from outliving the window.
    stopSkills->store(true);
    if (skillWorker != nullptr)
        skillWorker->wait();
}

QLabel* StatisticsWindow::AddFigure(QGridLayout* grid, const QString& name, int row, int column)
{
    // Parented to the window, then placed in the grid; labels holds it under its name.
    auto* label = new QLabel(this);
    label->setTextFormat(Qt::PlainText);
    label->setFocusPolicy(Qt::TabFocus);
    // A cell of the table shows its value alone; its name is still read.
    label->setProperty("cell", column > 0);
    grid->addWidget(label, row, column);
    labels.insert(name, label);
    return label;
}

void StatisticsWindow::SetFigure(const QString& name, const QString& value)
{
    // name must be one given to AddFigure.
    QLabel* label = labels.value(name);
    label->setText(label->property("cell").toBool() ? value : name + QStringLiteral(": ") + value);
    // The accessible name always carries the name and the value, with newlines turned into spaces
    // so HandWords' two lines are read as one.
    label->setAccessibleName(name + QStringLiteral(": ") + QString(value).replace(QLatin1Char('\n'), QLatin1Char(' ')));
}

void StatisticsWindow::Refresh()
{
    const GameDatabase* db = board.database.get();
    // Without an open database, a default Statistics is used, whose source is NoDatabase.
    figures = db && db->IsOpen() ? ReadStatistics(db->Connection()) : Statistics{};
    // The database's own Newer state overrides whatever ReadStatistics reported.
    if (db && db->State() == GameDatabase::Status::Newer)
        figures.source = Statistics::Source::Newer;

    QString message;
    // Only the first matching case gives the notice; bad records are reported only when everything
    // else was read.
    if (figures.source == Statistics::Source::Newer)
        message = QStringLiteral("These records were written by a newer version of Vennick. They are left as they are.");
    else if (figures.source == Statistics::Source::NoDatabase)
        message = QStringLiteral("No records are kept: the game's database could not be opened.");
    else if (figures.source == Statistics::Source::Unreadable)
        message = QStringLiteral("The records could not be read: the game's database may be damaged.");
    else if (figures.badRecords > 0)
        message = Quantity(figures.badRecords, "record", "records") + QStringLiteral(" could not be read.");
    notice->setText(message);
    notice->setAccessibleName(message);
    notice->setHidden(message.isEmpty());
    // Reset and export need records that were read.
    const bool read = figures.source == Statistics::Source::Read;
    resetButton->setEnabled(read);
    exportButton->setEnabled(read);

    const Statistics& s = figures;
    // Abandoned games stay out of the win rate: 6 won, 3 lost and 2 abandoned give 6 of 9, 67%.
    const int finished = s.won + s.lost;
    const QString streak = s.currentStreak > 0 ? QStringLiteral("%1 won").arg(s.currentStreak)
        : s.currentStreak < 0                   ? QStringLiteral("%1 lost").arg(-s.currentStreak)
                                                : QStringLiteral("none");
    // Kept in the order of kGameFigures, by which the loop below pairs them.
    const QString values[] = {QString::number(s.played), QString::number(s.won), QString::number(s.lost),
                              QString::number(s.abandoned),
                              finished > 0 ? QStringLiteral("%1%").arg(WinRate(s.won, finished)) : QStringLiteral("none yet"),
                              QString::number(s.skunksGiven), QString::number(s.doubleSkunksGiven),
                              QString::number(s.skunksTaken), QString::number(s.doubleSkunksTaken), streak,
                              QString::number(s.bestWinningStreak),
                              s.won > 0 ? QStringLiteral("%1 (%2% of games won)").arg(s.wonFromBehind).arg(WinRate(s.wonFromBehind, s.won))
                                        : QString::number(s.wonFromBehind)};
    for (size_t i = 0; i < std::size(kGameFigures); ++i)
        SetFigure(QLatin1String(kGameFigures[i]), values[i]);

    averagesTitle->setText(QStringLiteral("Averages over %1 played out").arg(Quantity(s.dealsPlayedOut, "deal", "deals")));
    for (int side = 0; side < 2; ++side)
        for (int c = 0; c < kAverageColumns; ++c) {
            // Never "-0.0": what muggins took from the user may round to nothing.
            const double value = std::abs(s.averages[side][c]) < 0.05 ? 0.0 : s.averages[side][c];
            // With no deals played out, every average reads "none" rather than 0.0.
            SetFigure(SideFigure(side, c), s.dealsPlayedOut > 0 ? QString::number(value, 'f', 1) : QStringLiteral("none"));
        }

    SetFigure(QStringLiteral("Best hand"), HandWords(s.bestHand));
    SetFigure(QStringLiteral("Best crib"), HandWords(s.bestCrib));
    SetFigure(QStringLiteral("Hands of 20 or more"), QString::number(s.HandsOfAtLeast(20)));
    // The last entry of handCounts is the count of hands that scored kMaxHandCount.
    SetFigure(QStringLiteral("Hands of 29"), QString::number(s.handCounts[kMaxHandCount]));

    course->SetFigures(s);
    shares->SetFigures(s);
    for (auto [list, lines] : {std::pair(courseList, CourseLines(s.lastGameCourse)),
                               std::pair(shareList, HandShareLines(s.handCounts, AllHandCounts()))}) {
        // The row in view is kept across the rebuild and clamped to the new list: with row 7 and 4
        // lines, row 3 is chosen, and the -1 of an empty selection becomes 0.
        const int row = list->currentRow();
        list->clear();
        list->addItems(lines.isEmpty() ? QStringList{QStringLiteral("None recorded")} : lines);
        list->setCurrentRow(std::clamp(row, 0, list->count() - 1));
    }

    // Passed on only when the records were read, which also means db was there; otherwise
    // RefreshGames empties the list.
    const QSqlDatabase records = read ? db->Connection() : QSqlDatabase();
    RefreshGames(read ? &records : nullptr);
}

void StatisticsWindow::RefreshGames(const QSqlDatabase* db)
{
    // The chosen game's id, so the same game stays chosen after the rebuild; the placeholder gives
    // 0.
    const qint64 chosen = gamesList->currentItem() ? gamesList->currentItem()->data(Qt::UserRole).toLongLong() : 0;
    const QList<RecordedGame> games = db ? GamesWithDecisions(*db) : QList<RecordedGame>{};
    gamesList->clear();
    int row = 0;
    for (const RecordedGame& game : games) {
        auto* item = new QListWidgetItem(GameWords(game), gamesList);
        item->setData(Qt::UserRole, game.id);
        // If the chosen game is no longer listed, row stays 0, the first line.
        if (game.id == chosen)
            row = gamesList->count() - 1;
    }
    if (games.isEmpty())
        gamesList->addItem(QStringLiteral("No game recorded with its decisions yet"));
    gamesList->setCurrentRow(row);

    // Raising skillRequest makes any answer from a running worker mismatch, so it is dropped.
    if (games.isEmpty()) {
        // Figures still being worked out are of records since removed.
        ++skillRequest;
        skillsPending = false;
        // ready is true, so the figures read "none yet" rather than "Working out...".
        ShowSkills({}, true);
    } else
        StartSkills();
}

void StatisticsWindow::StartSkills()
{
    // Only one worker at a time; a request made meanwhile is kept in skillsPending and started
    // once the worker is destroyed.
    if (skillWorker != nullptr) {
        skillsPending = true;
        return;
    }
    const GameDatabase* db = board.database.get();
    if (db == nullptr || !db->IsOpen())
        return;
    // What was shown stays until the new figures come.
    if (!skillsReady)
        ShowSkills({}, false);
    // Reviewing a hundred games takes a second or more: off the table's thread.
    const std::shared_ptr<std::atomic<bool>> stop = stopSkills;
    const qint64 asked = ++skillRequest;
    // The lambda captures a copy of skills taken now, and the stop flag by shared pointer, so that
    // the worker never reads the window's members.
    skillWorker = StartWithRecords(db->Path(), QStringLiteral("skills-%1").arg(asked),
                                   [this, known = skills, stop, asked](const QSqlDatabase& records) {
        // A connection that failed to open gives an empty list.
        const QList<GameSkill> found = records.isOpen() ? ReviewSkills(records, kSkillGames, known, stop.get()) : QList<GameSkill>{};
        // Once stop is set nothing is posted. The queued call runs on the window's thread, where
        // the request number is compared, so only the newest request's answer is shown.
        if (!stop->load())
            QMetaObject::invokeMethod(this, [this, found, asked] {
                if (asked == skillRequest)
                    ShowSkills(found, true);
            }, Qt::QueuedConnection);
    });
    // Destroying the worker clears the pointer, and any request held meanwhile starts a new
    // worker.
    connect(skillWorker, &QObject::destroyed, this, [this] {
        skillWorker = nullptr;
        if (skillsPending) {
            skillsPending = false;
            StartSkills();
        }
    });
}

void StatisticsWindow::ShowSkills(const QList<GameSkill>& found, bool ready)
{
    // Whether the list had skills before, which decides the row chosen below.
    const bool walked = !skills.isEmpty();
    skills = found;
    skillsReady = ready;
    // The text shown when there are no skills: "Working out..." while waiting for an answer, "none
    // yet" once one came.
    const QString empty = ready ? QStringLiteral("none yet") : QStringLiteral("Working out...");
    const bool none = skills.isEmpty();
    SetFigure(QStringLiteral("Your skill, points lost a deal"), none ? empty : QString::number(MeanSkill(skills), 'f', 1));
    // Luck is better or worse than the average: its sign always shown.
    const double luck = std::abs(MeanLuck(skills)) < 0.05 ? 0.0 : MeanLuck(skills);
    SetFigure(QStringLiteral("Your luck, points a deal"),
              none ? empty : (luck > 0 ? QStringLiteral("+") : QString()) + QString::number(luck, 'f', 1));
    skillPicture->SetSkills(skills, empty);
    const int row = skillList->currentRow();
    skillList->clear();
    skillList->addItems(none ? QStringList{empty} : SkillLines(skills, kSkillAverage));
    // The newest game at first; then where the user was.
    skillList->setCurrentRow(std::clamp(row < 0 || !walked ? skillList->count() - 1 : row, 0, skillList->count() - 1));
}

void StatisticsWindow::OnReviewGame()
{
    const QListWidgetItem* item = gamesList->currentItem();
    // The placeholder's id of 0, or no openReview handler set, leaves nothing to do.
    const qint64 id = item != nullptr ? item->data(Qt::UserRole).toLongLong() : 0;
    if (id != 0 && openReview)
        openReview(id);
}

void StatisticsWindow::SayDone(const QString& what)
{
    // A line above the figures, and the focus on it, so that a screen reader says it.
    notice->setText(what);
    notice->setAccessibleName(what);
    notice->show();
    // Moving the focus there makes a screen reader announce the new text.
    notice->setFocus(Qt::OtherFocusReason);
}

void StatisticsWindow::showEvent(QShowEvent* event)
{
    // The records are read anew on every show.
    Refresh();
    // The window was sized before the figures were read: a notice above them
    // needs room as well. As Qt does, only while the user has not resized it;
    // not Qt's adjustSize, which holds a window to two thirds of the screen
    // while the figures may take three quarters.
    if (!testAttribute(Qt::WA_Resized)) {
        // The area's hint is asked again, so that the room for a notice shown by Refresh is
        // counted.
        figuresArea->updateGeometry();
        resize(sizeHint());
        // resize sets WA_Resized itself; clearing it keeps the window counted as not resized by
        // the user, so the next show sizes it again.
        setAttribute(Qt::WA_Resized, false);
    }
    QWidget::showEvent(event);
}

void StatisticsWindow::keyPressEvent(QKeyEvent* event)
{
    // A plain window, unlike a QDialog, does not close on Escape by itself.
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void StatisticsWindow::OnReset()
{
    QMessageBox ask(QMessageBox::Question, QStringLiteral("Reset Statistics"),
                    QStringLiteral("Remove the records of every game played so far? This cannot be undone."),
                    QMessageBox::NoButton, this);
    QPushButton* reset = ask.addButton(QStringLiteral("&Reset"), QMessageBox::DestructiveRole);
    QPushButton* cancel = ask.addButton(QMessageBox::Cancel);
    // Cancel answers both Enter and Escape, so only a deliberate choice of Reset removes anything.
    ask.setDefaultButton(cancel);
    ask.setEscapeButton(cancel);
    ask.exec();
    // Closing the box by any other way than Reset leaves the records as they are.
    if (ask.clickedButton() != reset)
        return;
    bool done = false;
    Removed removed;
    {
        // With the action's transaction, as the game writes them.
        const GameBoard::Action action(board);
        if (GameDatabase* db = board.ActionDatabase())
            done = ResetStatistics(db->Connection(), board.record.recordedGameId, &removed);
    }
    Refresh();
    // Example: "Removed the records of 3 games and 41 deals."
    SayDone(done ? QStringLiteral("Removed the records of %1 and %2.")
                       .arg(Quantity(removed.games, "game", "games"), Quantity(removed.deals, "deal", "deals"))
                 : QStringLiteral("The records could not be removed."));
}

void StatisticsWindow::OnExport()
{
    const GameDatabase* db = board.database.get();
    CsvKind kind = CsvKind::Games;
    QString path;
    // Returns quietly on no open database, no askExport, a cancelled question or an empty path.
    if (db == nullptr || !db->IsOpen() || !askExport || !askExport(kind, path) || path.isEmpty())
        return;
    QString error;
    int rows = 0;
    // On failure the error text is shown in a warning box; on success the count of rows written is
    // reported.
    if (!ExportCsv(db->Connection(), kind, path, &error, &rows))
        QMessageBox::warning(this, QStringLiteral("Export"), QStringLiteral("The file could not be written: %1").arg(error));
    else
        SayDone(QStringLiteral("Wrote %1 to %2.").arg(Quantity(rows, "row", "rows"), QDir::toNativeSeparators(path)));
}

bool StatisticsWindow::AskExport(CsvKind& kind, QString& path)
{
    QDialog dialog(this);
    dialog.setWindowTitle(QStringLiteral("Export Statistics"));
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel(QStringLiteral("Write to a CSV file, for a spreadsheet:"), &dialog));
    auto* games = new QRadioButton(QStringLiteral("&Games: one row per game"), &dialog);
    auto* deals = new QRadioButton(QStringLiteral("&Deals: one row per deal"), &dialog);
    auto* both = new QRadioButton(QStringLiteral("&Both in one file: its first column, kind, says game or deal"), &dialog);
    games->setChecked(true);
    for (QRadioButton* choice : {games, deals, both})
        layout->addWidget(choice);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // Games unless one of the other two was chosen.
    kind = deals->isChecked() ? CsvKind::Deals : both->isChecked() ? CsvKind::Both : CsvKind::Games;
    const QString name = kind == CsvKind::Deals ? QStringLiteral("vennick-deals.csv")
        : kind == CsvKind::Both                 ? QStringLiteral("vennick-records.csv")
                                                : QStringLiteral("vennick-games.csv");
    // Starts in the Documents folder, with a file name chosen by kind that the user may change.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    path = QFileDialog::getSaveFileName(this, QStringLiteral("Export Statistics"), folder + QLatin1Char('/') + name,
                                        QStringLiteral("CSV files (*.csv)"));
    // A cancelled save dialog gives an empty path, which counts as no export.
    return !path.isEmpty();
}
