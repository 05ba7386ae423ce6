#include "stats/ReviewWindow.h"

#include "game/GameRecord.h"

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
QString Heading(const QSqlDatabase& db, qint64& gameId)
{
    QSqlQuery query(db);
    query.prepare(gameId == 0 ? QStringLiteral("SELECT id, started, player_score, opponent_score, outcome, winner FROM games"
                                               " ORDER BY id DESC LIMIT 1")
                              : QStringLiteral("SELECT id, started, player_score, opponent_score, outcome, winner FROM games"
                                               " WHERE id = ?"));
    if (gameId != 0)
        query.addBindValue(gameId);
    if (!query.exec() || !query.next())
        return {};
    gameId = query.value(0).toLongLong();
    const QString date = QLocale::c().toString(QDateTime::fromSecsSinceEpoch(query.value(1).toLongLong()).date(),
                                               QStringLiteral("d MMMM yyyy"));
    const int you = query.value(2).toInt(), opponent = query.value(3).toInt();
    const QString outcome = query.value(4).toString();
    const QString result = outcome == QLatin1String("finished")
        ? (query.value(5).toInt() == kSidePlayer ? QStringLiteral("won") : QStringLiteral("lost"))
        : outcome == QLatin1String("abandoned") ? QStringLiteral("abandoned")
                                                : QStringLiteral("under way");
    return QStringLiteral("The game of %1: you %2, the opponent %3, %4.").arg(date).arg(you).arg(opponent).arg(result);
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
    resize(QSize(lines->fontMetrics().averageCharWidth() * 70, lines->fontMetrics().lineSpacing() * 22));
}

ReviewWindow::~ReviewWindow()
{
    if (worker != nullptr)
        worker->wait();
}

QStringList ReviewWindow::ShownLines(const GameReview& review)
{
    if (review.decisions.isEmpty() && review.lines.isEmpty())
        return {QStringLiteral("No decisions were recorded for this game.")};
    QStringList shown = review.lines;
    if (review.deals > 0)
        shown.append(QStringLiteral("Skill: %1 points lost a deal. Luck: %2 points a deal.")
                         .arg(review.skill[0], 0, 'f', 1).arg(review.luck[0], 0, 'f', 1));
    return shown;
}

void ReviewWindow::Review(const QString& path, qint64 gameId)
{
    const qint64 asked = ++request;
    ready = false;
    title->setText(QStringLiteral("Reviewing..."));
    lines->clear();
    lines->addItem(QStringLiteral("Reviewing..."));
    lines->setCurrentRow(0);
    if (worker != nullptr)
        worker->wait();
    // The review reads every deal and weighs each discard: off the table's thread.
    worker = QThread::create([this, path, gameId, asked] {
        const QString name = QStringLiteral("review-%1").arg(asked);
        QString heading;
        GameReview review;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            db.setDatabaseName(path);
            db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=2000"));
            qint64 id = gameId;
            if (db.open()) {
                heading = Heading(db, id);
                if (!heading.isEmpty())
                    review = ReviewGame(db, id);
            }
            db.close();
        }
        QSqlDatabase::removeDatabase(name);
        QMetaObject::invokeMethod(this, [this, heading, review, asked] { Show(heading, review, asked); }, Qt::QueuedConnection);
    });
    connect(worker, &QThread::finished, worker, &QObject::deleteLater);
    connect(worker, &QObject::destroyed, this, [this, w = worker] {
        if (worker == w)
            worker = nullptr;
    });
    worker->start();
}

void ReviewWindow::Show(const QString& heading, const GameReview& review, qint64 forRequest)
{
    // A newer request's answer is still to come.
    if (forRequest != request)
        return;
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
