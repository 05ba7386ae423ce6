#include "game/GameBoard.h"
#include "stats/CsvExport.h"
#include "stats/Review.h"
#include "stats/ReviewSelfPlay.h"
#include "store/Database.h"
#include "store/Records.h"
#include "support/TestBoard.h"
#include "support/TestFiles.h"

#include <numeric>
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
    d.opponentCards = QStringLiteral("AS 2D 3H 4C 6S 7D");
    d.opponentDiscards = QStringLiteral("6S 7D");
    d.play = PlayText({{kSidePlayer, CardsFromText("5S")[0]}});
    d.playRecorded = true;
    return d;
}

// Your crib. The computer lays all four of its cards first (9 9 A 3 against
// your 9 and a go), so that your last three are laid with nothing unseen
// left to lay against them: after the K, the 5 makes 15 and the Q takes the
// last card's go, 3 points; the Q first makes 20 and the 5 only the go, 1.
ReviewedDeal PlayDeal(const char* lastThree)
{
    ReviewedDeal d;
    d.number = 3;
    d.dealer = kSidePlayer;
    d.playerCards = QStringLiteral("2S 3S 5D 9S QD KD");
    d.playerDiscards = QStringLiteral("2S 3S");
    d.opponentCards = QStringLiteral("AC 3C 4H 6H 9C 9H");
    d.opponentDiscards = QStringLiteral("4H 6H");
    d.starter = QStringLiteral("7S");
    QList<LaidCard> laid;
    for (const char* t : {"C9C", "Y9S", "C9H", "CAC", "C3C"})
        laid.append({t[0] == 'Y' ? int(kSidePlayer) : int(kSideOpponent), CardsFromText(QString(t).mid(1))[0]});
    for (const QString& card : QString(lastThree).split(' '))
        laid.append({kSidePlayer, CardsFromText(card)[0]});
    d.play = PlayText(laid);
    d.playRecorded = true;
    return d;
}

// The decision of a card laid at this count, if any.
Decision CardAt(const GameReview& review, int count)
{
    for (const Decision& d : review.decisions)
        if (d.kind == DecisionKind::Card && d.line.contains(QStringLiteral(" at %1").arg(count)))
            return d;
    return {};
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
        QCOMPARE(best.decisions.size(), 2);  // the discard and the card led
        QCOMPARE(best.decisions[0].mark, Mark::None);
        QVERIFY2(best.lines[0].startsWith("Deal 2: you kept 5 5 5 J (") && best.lines[0].endsWith("), the best."), qPrintable(best.lines[0]));

        GameReview worse;
        ReviewDeal(StackedDeal("5D 5H"), worse);
        const QString line = worse.lines.value(0);
        QVERIFY2(line.startsWith("Deal 2: you kept 5 J Q K (") && line.contains("; the best, 5 5 5 J, ")
                     && line.contains(" lost, a blunder (-") && line.endsWith("% chance)."), qPrintable(line));
        QVERIFY(worse.decisions[0].chance < 0.0);
        QCOMPARE(worse.decisions[0].best, QStringLiteral("QD KH"));
        QCOMPARE(Figure(line, 0), Figure(line, 1) - Figure(line, 2));
        QCOMPARE(Figure(line, 1), Figure(best.lines[0], 0));
        QVERIFY(worse.decisions[0].cost > kBlunderCost);
        QCOMPARE(MarkOf(kSlipCost - 0.01), Mark::None);
        QCOMPARE(MarkOf(kMistakeCost - 0.01), Mark::Slip);
        QCOMPARE(MarkOf(kBlunderCost), Mark::Blunder);
    }

    // The cards laid against the best with nothing unseen: the K led and the
    // 5 after it cost nothing; the Q after the K loses exactly 2 points.
    void cardAgainstTheBest()
    {
        GameReview best;
        ReviewDeal(PlayDeal("KD 5D QD"), best);
        QCOMPARE(best.damaged, 0);
        QCOMPARE(CardAt(best, 10).cost, 0.0);
        QCOMPARE(CardAt(best, 10).line, QStringLiteral("Deal 3: you laid the 5 at 10, the best."));
        QVERIFY(best.lines.contains(QStringLiteral("Deal 3: each card you laid was the best."))
                || CardAt(best, 9).mark != Mark::None);

        GameReview worse;
        ReviewDeal(PlayDeal("KD QD 5D"), worse);
        const Decision q = CardAt(worse, 10);
        QCOMPARE(q.cost, 2.0);
        QCOMPARE(q.mark, Mark::Mistake);
        QVERIFY2(q.line.startsWith("Deal 3: you laid the Q at 10; the best, the 5 for 15: 2.0 lost, a mistake ("), qPrintable(q.line));
        QVERIFY(q.chance < 0.0);
        QCOMPARE(q.cards, QStringLiteral("5D QD"));
        QCOMPARE(q.chosen + q.best, QStringLiteral("QD5D"));
        QVERIFY(worse.lines.contains(q.line));
        // The lead of three cards, each worth 3 points with nothing against it.
        const Decision lead = worse.decisions.value(worse.decisions.size() - 2);
        QCOMPARE(lead.cost, 0.0);
        QVERIFY2(lead.line == QStringLiteral("Deal 3: you led the K, the best."), qPrintable(lead.line));
        FinishReview(worse);
        QCOMPARE(worse.lines.value(0), QStringLiteral("Worst 1: ") + q.line);
        QVERIFY(worse.skill[0] >= 2.0);
    }

    // Luck from the starter averages nothing over the cards it could have
    // been; a side dealt better than the average best split is lucky.
    void starterLuckAveragesNothing()
    {
        const ReviewedDeal d = PlayDeal("KD 5D QD");
        QList<CardId> dealt = CardsFromText(d.playerCards + ' ' + d.opponentCards);
        double sum[2] = {};
        int starters = 0;
        for (CardId card = 0; card < 52; ++card) {
            if (dealt.contains(card))
                continue;
            ReviewedDeal other = d;
            other.starter = CardText(card);
            GameReview review;
            ReviewDeal(other, review, false);
            QCOMPARE(review.figures.size(), 1);
            for (int s = 0; s < 2; ++s)
                sum[s] += review.figures[0].starter[s];
            ++starters;
        }
        QCOMPARE(starters, 40);
        QVERIFY2(std::abs(sum[0]) < 1e-9 && std::abs(sum[1]) < 1e-9, qPrintable(QString("%1 %2").arg(sum[0]).arg(sum[1])));
        GameReview review;
        ReviewDeal(StackedDeal("QD KH"), review, false);
        // 5 5 5 J kept is far above the average split of one not dealing.
        QVERIFY(review.figures[0].cards[0] > 8.0);
    }

    // Deals of the Expert against itself, written down and reviewed: its
    // own decisions, seen again as it saw them, cost nothing on either side;
    // Standard's, in the user's seat, are weighed too.
    void selfPlayReviewedAsPlayed()
    {
        GameBoard board;
        for (const int userLevel : {1, 0}) {
            ReviewSelfPlay play(board);
            play.seats[0].level = userLevel;
            play.seats[1].level = 1;
            std::mt19937_64 random(11);
            GameReview review;
            for (int deal = 1; deal <= 4; ++deal) {
                std::vector<CardId> deck(52);
                std::iota(deck.begin(), deck.end(), 0);
                std::shuffle(deck.begin(), deck.end(), random);
                ReviewedDeal row;
                const bool over = play.PlayRecordedDeal(deck, deal % 2, deal, row) >= 0;
                ReviewDeal(row, review, false);
                if (over)
                    break;
            }
            FinishReview(review);
            QCOMPARE(review.damaged, 0);
            QVERIFY(review.deals >= 1);
            QCOMPARE(review.skill[1], 0.0);
            if (userLevel == 1)
                QCOMPARE(review.skill[0], 0.0);
            else
                QVERIFY(review.skill[0] > 0.0);
        }
    }

    // A count typed short gives the rest away; what muggins took is said.
    void ownCountTooLow()
    {
        ReviewedDeal d = StackedDeal("QD KH");
        d.handCounted = 14, d.handClaimed = 11, d.cribCounted = QVariant(), d.muggins = 3;
        GameReview review;
        ReviewDeal(d, review);
        QCOMPARE(review.lines.last(), QStringLiteral("Deal 2: you counted your hand 11 of 14: 3 given away, a blunder; muggins took 3."));
        QCOMPARE(review.decisions.last().cost, 3.0);
        QCOMPARE(review.decisions.last().cards, QStringLiteral("5S 5D 5H JC 2C"));
        QCOMPARE(review.figures.value(0).lost[0], 3.0 + review.decisions[0].cost + review.decisions[1].cost);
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
                 [](ReviewedDeal& d) { d.play = QStringLiteral("YQD=10"); },
                 [](ReviewedDeal& d) { d.opponentCards.clear(); },
                 [](ReviewedDeal& d) { d.handCounted = 8, d.handClaimed = 9; }}) {
            ReviewedDeal d = StackedDeal("QD KH");
            damage(d);
            ReviewDeal(d, review);
        }
        ReviewDeal(StackedDeal("QD KH"), review);
        QCOMPARE(review.damaged, 7);
        QCOMPARE(review.lines.count(QStringLiteral("Deal 2: its record is damaged; left out.")), 7);
        QCOMPARE(review.deals, 1);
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
        PlayToGameEnd(b, rng);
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

            // The export writes the same decisions beside the records.
            const QString path = kept.dir.filePath("games.csv");
            int decided = -1;
            QVERIFY(ExportCsv(other.Db(), CsvKind::Games, path, nullptr, nullptr, &decided));
            QCOMPARE(DecisionsPath(path), kept.dir.filePath("games-decisions.csv"));
            QFile file(DecisionsPath(path));
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QStringList lines = QString::fromUtf8(file.readAll()).chopped(2).split("\r\n");
            QCOMPARE(lines.value(0), DecisionColumns().join(','));
            QCOMPARE(decided, int(review.decisions.size()));
            QCOMPARE(lines.size(), decided + 1);
            for (int i = 0; i < decided; ++i) {
                const Decision& d = review.decisions[i];
                QCOMPARE(lines[i + 1], QStringList({QString::number(id), QString::number(d.deal), KindWords(d.kind), d.cards, d.chosen,
                                                    d.best, QString::number(d.cost, 'f', 2)}).join(','));
            }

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
