/*
 * Shows one game's review in a window beside the table. Review numbers each request, shows
 * "Reviewing..." and starts a worker thread. The worker opens its own read-only connection, reads
 * the game's heading and review, and queues Show back onto the window's thread. Show drops any
 * answer that is not for the latest request, then fills the title and the list, keeps focus where
 * it was and emits Reviewed. A new Review and the destructor both wait for the running worker
 * first.
 */
#include "stats/ReviewWindow.h"

#include "stats/ReviewedGames.h"

#include <QDateTime>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QThread>
#include <QVBoxLayout>

namespace {

// Which game: its date, its score and how it ended.
QString Heading(const RecordedGame& game)
{
    // An id of 0 means no game was found; the empty heading makes Show say that no game is
    // recorded.
    if (game.id == 0)
        return {};
    // The C locale keeps the month's name in English whatever the system's language; started is
    // seconds since the epoch.
    const QString date = QLocale::c().toString(QDateTime::fromSecsSinceEpoch(game.started).date(), QStringLiteral("d MMMM yyyy"));
    return QStringLiteral("The game of %1: you %2, the opponent %3, %4.").arg(date).arg(game.scores[0]).arg(game.scores[1]).arg(game.result);
}

} // namespace

ReviewWindow::ReviewWindow(QWidget* parent)
    : QWidget(parent, Qt::Window)
{
    setWindowTitle(QStringLiteral("Review Game"));
    setObjectName(QStringLiteral("review"));
    auto* layout = new QVBoxLayout(this);
    title = new QLabel(this);
    title->setWordWrap(true);
    title->setTextFormat(Qt::PlainText);
    layout->addWidget(title);
    // A line each, which a screen reader reads as the arrows walk it; long
    // lines wrap rather than scroll sideways.
    lines = new QListWidget(this);
    lines->setWordWrap(true);
    lines->setTextElideMode(Qt::ElideNone);
    lines->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lines->setAccessibleName(QStringLiteral("The decisions of the game"));
    layout->addWidget(lines, 1);
    auto* buttons = new QDialogButtonBox(this);
    closeButton = buttons->addButton(QDialogButtonBox::Close);
    connect(closeButton, &QPushButton::clicked, this, &QWidget::close);
    layout->addWidget(buttons);
    setFocusProxy(lines);
    // About 70 average characters wide and 22 lines tall in the list's own font.
    resize(QSize(lines->fontMetrics().averageCharWidth() * 70, lines->fontMetrics().lineSpacing() * 22));
}

ReviewWindow::~ReviewWindow()
{
    // The worker's lambda captures this and queues Show on it, so the window waits for the worker
    // before it goes.
    if (worker != nullptr)
        worker->wait();
}

QStringList ReviewWindow::ShownLines(const GameReview& review)
{
    if (review.decisions.isEmpty() && review.lines.isEmpty())
        return {QStringLiteral("No decisions were recorded for this game.")};
    QStringList shown = review.lines;
    // Only the user's figures ([0]) are shown, to one decimal, and only when at least one deal was
    // reviewed.
    if (review.deals > 0)
        shown.append(QStringLiteral("Skill: %1 points lost a deal. Luck: %2 points a deal.")
                         .arg(review.skill[0], 0, 'f', 1).arg(review.luck[0], 0, 'f', 1));
    return shown;
}

void ReviewWindow::Review(const QString& path, qint64 gameId)
{
    // Each call takes a fresh number, which also names the worker's connection, so an older answer
    // arriving late is recognised and dropped in Show.
    const qint64 asked = ++request;
    ready = false;
    title->setText(QStringLiteral("Reviewing..."));
    lines->clear();
    lines->addItem(QStringLiteral("Reviewing..."));
    lines->setCurrentRow(0);
    // Waiting here keeps at most one review thread running and lets worker be replaced without
    // losing track of a live thread.
    if (worker != nullptr)
        worker->wait();
    // The review reads every deal and weighs each discard: off the table's thread.
    worker = StartWithRecords(path, QStringLiteral("review-%1").arg(asked), [this, gameId, asked](const QSqlDatabase& db) {
        QString heading;
        GameReview review;
        if (db.isOpen()) {
            const RecordedGame game = ReadRecordedGame(db, gameId);
            heading = Heading(game);
            if (game.id != 0)
                review = ReviewGame(db, game.id);
        }
        // Queued so that Show runs on the window's thread; heading and review are captured by
        // value to cross threads.
        QMetaObject::invokeMethod(this, [this, heading, review, asked] { Show(heading, review, asked); }, Qt::QueuedConnection);
    });
    // The thread deletes itself once finished; this clears worker then, so nothing waits on a
    // deleted thread, unless a newer worker has already taken its place.
    connect(worker, &QObject::destroyed, this, [this, w = worker] {
        if (worker == w)
            worker = nullptr;
    });
}

void ReviewWindow::Show(const QString& heading, const GameReview& review, qint64 forRequest)
{
    // A newer request's answer is still to come.
    if (forRequest != request)
        return;
    // Read before the list is cleared, so a user who was in the list stays in it.
    const bool focused = lines->hasFocus();
    title->setText(heading.isEmpty() ? QStringLiteral("No game is recorded yet.") : heading);
    title->setAccessibleName(title->text());
    lines->clear();
    lines->addItems(heading.isEmpty() ? QStringList{QStringLiteral("No decisions were recorded for this game.")}
                                      : ShownLines(review));
    lines->setCurrentRow(0);
    if (focused)
        lines->setFocus();
    ready = true;
    emit Reviewed();
}

void ReviewWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}
