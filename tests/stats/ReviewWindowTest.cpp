#include "stats/ReviewWindow.h"
#include "store/Database.h"
#include "support/TestBoard.h"
#include "support/TestFiles.h"

#include <random>

// The review window from a game recorded to its end.
class ReviewWindowTest : public QObject {
    Q_OBJECT

private slots:
    // The game's end offers the review in the log; the window says
    // "Reviewing..." at once, then which game and the review's lines in order,
    // each decision's mark in words, ending with the skill and luck a deal.
    void recordedGameReviewed()
    {
        const TempKept kept;
        auto board = MakeBoard(1, false, kept.path);
        GameBoard& b = *board;
        std::mt19937 rng(11);
        b.randomSource = [&rng] { return static_cast<int>(rng() >> 1); };
        PlayToGameEnd(b, rng);
        QVERIFY(b.record.gameOver != 0);
        QListWidget* log = b.MessageLog();
        QCOMPARE(log->item(log->count() - 1)->text(), QStringLiteral("Review this game: Ctrl+R."));
        const bool won = b.PlayerScore() == b.GameHole();
        const QString score = QStringLiteral("you %1, the opponent %2, %3.")
                                  .arg(b.PlayerScore()).arg(b.OpponentScore()).arg(won ? "won" : "lost");

        ReviewWindow window;
        window.show();
        QSignalSpy reviewed(&window, &ReviewWindow::Reviewed);
        window.Review(kept.path, 0);
        QCOMPARE(window.Title()->text(), QStringLiteral("Reviewing..."));
        QVERIFY(reviewed.wait(20000));
        QVERIFY2(window.Title()->text().startsWith("The game of ") && window.Title()->text().endsWith(score),
                 qPrintable(window.Title()->text()));

        const OtherConnection other(kept.path);
        const qint64 id = other.Value("SELECT max(id) FROM games").toLongLong();
        const GameReview review = ReviewGame(other.Db(), id);
        QStringList shown;
        for (int i = 0; i < window.Lines()->count(); ++i)
            shown.append(window.Lines()->item(i)->text());
        QCOMPARE(shown, ReviewWindow::ShownLines(review));
        QCOMPARE(shown.size(), review.lines.size() + 1);
        QVERIFY(shown.last().startsWith("Skill: "));
        for (const Decision& d : review.decisions)
            QVERIFY2(d.mark == Mark::None || d.line.contains(", " + MarkWords(d.mark)),
                     qPrintable(d.line));

        // A game without a recorded deal says so.
        QCOMPARE(ReviewWindow::ShownLines(GameReview{}), QStringList{"No decisions were recorded for this game."});
    }
};

VENNICK_TEST(ReviewWindowTest);
#include "ReviewWindowTest.moc"
