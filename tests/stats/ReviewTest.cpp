#include "stats/Review.h"
#include "store/Database.h"
#include "store/Records.h"
#include "support/TestBoard.h"
#include "support/TestFiles.h"

#include <random>

namespace {

// The computer's crib: keeping 5 5 5 J (14 in hand before the starter) and
// laying K Q away is plainly the best; keeping 5 J Q K gives the computer's
// crib a pair of fives besides.
ReviewedDeal StackedDeal(const QString& discards)
{
    ReviewedDeal d;
    d.number = 2;
    d.dealer = kSideOpponent;
    d.playerCards = QStringLiteral("5S 5D 5H JC QD KH");
    d.playerDiscards = discards;
    d.starter = QStringLiteral("2C");
    d.play = PlayText({{kSidePlayer, CardsFromText("5S")[0]}});
    d.playRecorded = true;
    return d;
}

double Figure(const QString& line, int n)
{
    static const QRegularExpression number(QStringLiteral("\\d+\\.\\d"));
    auto it = number.globalMatch(line);
    for (int i = 0; i < n; ++i)
        it.next();
    return it.next().captured().toDouble();
}

} // namespace

// The review of a game's decisions from its records alone.
class ReviewTest : public QObject {
    Q_OBJECT

private slots:
    // The best discard costs nothing; the other one loses exactly the
    // difference of the two figures, marked by it.
    void discardAgainstTheBest()
    {
        GameReview best;
        ReviewDeal(StackedDeal("QD KH"), best);
        QCOMPARE(best.decisions.size(), 1);
        QCOMPARE(best.decisions[0].mark, Mark::None);
        QVERIFY2(best.lines[0].startsWith("Deal 2: you kept 5 5 5 J (") && best.lines[0].endsWith("), the best."), qPrintable(best.lines[0]));

        GameReview worse;
        ReviewDeal(StackedDeal("5D 5H"), worse);
        const QString line = worse.lines.value(0);
        QVERIFY2(line.startsWith("Deal 2: you kept 5 J Q K (") && line.contains("; the best, 5 5 5 J, ")
                     && line.endsWith(" lost, a blunder."), qPrintable(line));
        QCOMPARE(Figure(line, 0), Figure(line, 1) - Figure(line, 2));
        QCOMPARE(Figure(line, 1), Figure(best.lines[0], 0));
        QVERIFY(worse.decisions[0].cost > kBlunderCost);
        QCOMPARE(MarkOf(kSlipCost - 0.01), Mark::None);
        QCOMPARE(MarkOf(kMistakeCost - 0.01), Mark::Slip);
        QCOMPARE(MarkOf(kBlunderCost), Mark::Blunder);
    }

    // A count typed short gives the rest away; what muggins took is said.
    void ownCountTooLow()
    {
        ReviewedDeal d = StackedDeal("QD KH");
        d.handCounted = 14, d.handClaimed = 11, d.cribCounted = QVariant(), d.muggins = 3;
        GameReview review;
        ReviewDeal(d, review);
        QCOMPARE(review.lines.value(1), QStringLiteral("Deal 2: you counted your hand 11 of 14: 3 given away, a blunder; muggins took 3."));
        QCOMPARE(review.decisions.value(1).cost, 3.0);
    }

    // Rows that cannot be the game's are said and left out; the next is reviewed.
    void damagedRowsLeftOut()
    {
        GameReview review;
        for (const auto& damage : QList<std::function<void(ReviewedDeal&)>>{
                 [](ReviewedDeal& d) { d.play = QStringLiteral("Y5S=7"); },
                 [](ReviewedDeal& d) { d.play = QStringLiteral("Y5S=5 Y5S=10"); },
                 [](ReviewedDeal& d) { d.playerDiscards = QStringLiteral("5S XX"); },
                 [](ReviewedDeal& d) { d.starter = QStringLiteral("5S"); },
                 [](ReviewedDeal& d) { d.handCounted = 8, d.handClaimed = 9; }}) {
            ReviewedDeal d = StackedDeal("QD KH");
            damage(d);
            ReviewDeal(d, review);
        }
        ReviewDeal(StackedDeal("QD KH"), review);
        QCOMPARE(review.damaged, 5);
        QCOMPARE(review.lines.count(QStringLiteral("Deal 2: its record is damaged; left out.")), 5);
        QVERIFY(review.lines.last().endsWith("the best."));
    }

    // The goes and counts follow from the cards: a go at 30, a new count, and a
    // side laying on after the other's go.
    void playTextSaysTheGoes()
    {
        const auto laid = [](const char* text) {
            QList<LaidCard> cards;
            for (const QString& t : QString(text).split(' '))
                cards.append({t[0] == 'Y' ? int(kSidePlayer) : int(kSideOpponent), CardsFromText(t.mid(1))[0]});
            return cards;
        };
        const QList<LaidCard> play = laid("YKS CQS YJS C5H Y5D CAH C2H");
        const QString text = QStringLiteral("YKS=10 CQS=20 YJS=30 Cgo / C5H=5 Y5D=10 CAH=11 C2H=13 Ygo");
        QCOMPARE(PlayText(play), QStringLiteral("YKS=10 CQS=20 YJS=30 Cgo / C5H=5 Y5D=10 CAH=11 Ygo C2H=13"));
        QVERIFY(!PlayFromText(text));
        QCOMPARE(PlayFromText(PlayText(play)).value_or(QList<LaidCard>{}), play);
        QCOMPARE(PlayText(laid("YKS CQS YJS CAH")), QStringLiteral("YKS=10 CQS=20 YJS=30 CAH=31 /"));
    }

    // Whole games recorded: the file reopened holds each deal's cards as they
    // were laid and the opponent; each deal is reviewed. The same file taken
    // back to the schema before keeps every row, and its deals read as not recorded.
    void decisionsKeptAndMigrated()
    {
        const TempKept kept;
        auto board = MakeBoard(1, false, kept.path);
        GameBoard& b = *board;
        std::mt19937 rng(7);
        b.randomSource = [&rng] { return static_cast<int>(rng() >> 1); };
        b.record.opponent = 1;
        QList<QList<LaidCard>> seen;
        connect(&b, &GameBoard::RecordsChanged, this, [&] {
            QList<LaidCard> laid;
            for (const int32_t e : b.record.dealLaid)
                if (e >= 0)
                    laid.append({e < 52 ? int(kSidePlayer) : int(kSideOpponent), e % 52});
            // The game's end says so again after its last deal.
            if (seen.isEmpty() || seen.last() != laid)
                seen.append(laid);
        });
        for (int actions = 0; b.record.gameOver == 0 && actions < 5000; ++actions) {
            if (b.record.phase == kPhaseDiscard && ShownButtons(b).isEmpty() && b.SelectedCount() < 2)
                TapHand(b, int(rng() % 6) + 1);
            else if (!PlayOn(b))
                TapHand(b, int(rng() % 4) + 2);
        }
        QVERIFY(b.record.gameOver != 0);
        const qint64 id = OtherConnection(kept.path).Value("SELECT max(id) FROM games").toLongLong();
        board.reset();

        QStringList rows;
        {
            const OtherConnection other(kept.path);
            QSqlQuery q(other.Db());
            QVERIFY(q.exec("SELECT play, opponent_level FROM deals ORDER BY id"));
            QList<QList<LaidCard>> read;
            while (q.next()) {
                read.append(PlayFromText(q.value(0).toString()).value_or(QList<LaidCard>{}));
                QCOMPARE(q.value(1).toInt(), 1);
            }
            QCOMPARE(read, seen);
            QVERIFY(read.size() >= 5 && read.last().size() >= 1);
            const GameReview review = ReviewGame(other.Db(), id);
            QCOMPARE(review.damaged + review.notRecorded, 0);
            QVERIFY(review.decisions.size() >= read.size());
            QCOMPARE(review.deals, read.size());
            double lost = 0.0;
            for (const Decision& d : review.decisions)
                lost += d.cost;
            QCOMPARE(review.skill[0], lost / double(review.deals));

            QVERIFY(q.exec("SELECT * FROM deals ORDER BY id"));
            while (q.next()) {
                QStringList values;
                for (int c = 0; c < q.record().count() - 2; ++c)
                    values.append(q.value(c).toString());
                rows.append(values.join('|'));
            }
            QVERIFY(other.Exec(QStringList{"ALTER TABLE deals DROP COLUMN play", "ALTER TABLE deals DROP COLUMN opponent_level",
                                           "PRAGMA user_version = 4"}));
        }
        GameDatabase db;
        QCOMPARE(db.Open(kept.path), GameDatabase::Status::Ready);
        QCOMPARE(db.FileVersion(), kDecisionsSchemaVersion);
        QSqlQuery q(db.Connection());
        QVERIFY(q.exec("SELECT * FROM deals ORDER BY id"));
        QStringList after;
        while (q.next()) {
            QStringList values;
            for (int c = 0; c < q.record().count() - 2; ++c)
                values.append(q.value(c).toString());
            QVERIFY(q.value(q.record().count() - 2).isNull());
            after.append(values.join('|'));
        }
        QCOMPARE(after, rows);
        const GameReview old = ReviewGame(db.Connection(), id);
        QCOMPARE(old.notRecorded, int(rows.size()));
        QCOMPARE(old.lines.value(0), QStringLiteral("Deal 1: not recorded."));
    }
};

VENNICK_TEST(ReviewTest);
#include "ReviewTest.moc"
