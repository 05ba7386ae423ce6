#include "stats/Statistics.h"
#include "store/Database.h"
#include "support/TestBoard.h"
#include "support/TestFiles.h"

#include <algorithm>
#include <random>

namespace {

// One deal as the log and the board told it, to hold the deal's row against.
struct SeenDeal {
    int dealer = 0;
    QString playerCards{}, playerDiscards{};
    // Announced points [side - 1][source]; hand and crib -1 until announced.
    int points[2][4] = {{0, -1, -1, 0}, {0, -1, -1, 0}};
    int after[2] = {};
    bool complete = false;
    int muggins = 0;  // what muggins gave the computer
};

struct SeenGame {
    int firstDealer = 0, length = kGameHole, winner = 0, gained = 0;
    int scores[2] = {};
    QString outcome{};
    QList<SeenDeal> deals{};
};

QString Row(const SeenDeal& d)
{
    const auto side = [](const int p[4]) { return QStringLiteral("%1,%2,%3,%4").arg(p[0]).arg(p[1]).arg(p[2]).arg(p[3]); };
    return QStringLiteral("dealer %1 | %2 / %3 | you %4 | him %5 | %6-%7 | %8 | muggins %9")
        .arg(d.dealer).arg(d.playerCards, d.playerDiscards, side(d.points[0]), side(d.points[1]))
        .arg(d.after[0]).arg(d.after[1]).arg(d.complete).arg(d.muggins);
}

QString SortedText(QList<CardId> cards)
{
    std::ranges::sort(cards, {}, [](CardId c) { return std::pair(CardRank(c), CardSuit(c)); });
    return CardsText(cards);
}

} // namespace

// The records the game writes: whole games played by a scripted user, some
// abandoned by New, each row held against what the log announced and the
// board showed.
class RecordsTest : public QObject {
    Q_OBJECT

private slots:
    void gamesAsPlayed()
    {
        const TempKept kept;
        auto board = MakeBoard(1, false, kept.path);
        GameBoard& b = *board;
        QSqlDatabase db = b.database->Connection();
        std::mt19937 rng(23);
        b.randomSource = [&rng] { return static_cast<int>(rng() >> 1); };
        qint64 clock = 1'700'000'000;
        b.recordClock = [&clock] { return clock += 60; };

        QList<SeenGame> games;
        SeenDeal* deal = nullptr;
        connect(b.MessageLog()->model(), &QAbstractItemModel::rowsInserted, this, [&](const QModelIndex&, int first, int last) {
            for (int i = first; i <= last; ++i) {
                // What muggins takes from the user's count is kept apart from the computer's own points.
                QString line = b.MessageLog()->item(i)->text();
                const bool muggins = line.startsWith(QLatin1String("Muggins: "));
                line.remove(QRegularExpression(QStringLiteral("^Muggins: ")));
                if (line == QLatin1String("Your Crib.") || line == QLatin1String("Opponent's Crib.")) {
                    const int dealer = line.startsWith(QLatin1String("Your")) ? kSidePlayer : kSideOpponent;
                    if (games.isEmpty() || !games.last().outcome.isEmpty())
                        games.append(SeenGame{.firstDealer = dealer, .length = b.GameHole()});
                    deal = &games.last().deals.emplace_back(SeenDeal{dealer});
                    continue;
                }
                const int side = line.startsWith(QLatin1String("You peg ")) ? 1 : line.startsWith(QLatin1String("Opponent pegs ")) ? 2 : 0;
                if (side == 0 || deal == nullptr)
                    continue;
                const int points = line.section(' ', 2, 2).remove('.').toInt();
                if (muggins) {
                    deal->muggins += points;
                    continue;
                }
                const int source = line.contains(QLatin1String("hand")) ? kFromHand : line.contains(QLatin1String("crib")) ? kFromCrib
                    : line.contains(QLatin1String("Heels")) ? kFromHeels : kFromPegging;
                deal->points[side - 1][source] = std::max(deal->points[side - 1][source], 0) + points;
            }
        });

        const int kGames = 12;
        for (int g = 0, actions = 0; g < kGames && actions < 20000; ++actions) {
            GameRecord& r = b.record;
            const QList<int> shown = ShownButtons(b);
            // Now and then New in mid-game, once the discards are made or before;
            // and once while the user is asked for their crib's count.
            const bool abandon = r.phase != kPhaseNoDeal && r.gameOver == 0 && (rng() % 400 == 0 || (g == 4 && r.countAsked == kCmdScoreCrib));
            if (abandon) {
                if (r.phase >= kPhasePlay && (r.phase != kPhaseCribCounted || r.countAsked != 0))
                    deal->after[0] = b.PlayerScore(), deal->after[1] = b.OpponentScore();
                else if (r.phase == kPhaseDiscard)
                    games.last().deals.removeLast();  // nothing scored: no row
                games.last().outcome = QStringLiteral("abandoned");
                games.last().scores[0] = b.PlayerScore(), games.last().scores[1] = b.OpponentScore();
                deal = nullptr;
            }
            if (abandon || r.gameOver != 0) {
                b.NewGame();
                r.gameLength = ++g % 2 ? kShortGameHole : kGameHole;
                // Every third game the user counts their own hands and claims
                // nothing (Peg pressed at once): the computer takes it all by muggins.
                r.manualCount = r.muggins = g % 3 == 1;
                continue;
            }
            if (r.phase == kPhaseDiscard && r.opponentDiscarded && shown.isEmpty() && b.SelectedCount() < 2) {
                TapHand(b, int(rng() % 6) + 1);
                continue;
            }
            if (shown.contains(kCmdSendToCrib)) {
                deal->playerCards = SortedText({r.deal[0], r.deal[1], r.deal[2], r.deal[3], r.deal[4], r.deal[5]});
                QList<CardId> chosen;
                for (int p = 0; p < 6; ++p)
                    if (r.selected[p])
                        chosen.append(r.deal[p]);
                deal->playerDiscards = SortedText(chosen);
            }
            const int32_t gainedBefore = r.gamesFor + r.gamesAgainst;
            const int32_t countAsked = r.countAsked;
            QVERIFY2(PlayOn(b), "the script found no move");
            if (shown.value(0) == kCmdScoreCrib || (shown.value(0) == kCmdPegCount && countAsked == kCmdScoreCrib)) {
                deal->after[0] = b.PlayerScore(), deal->after[1] = b.OpponentScore();
                deal->complete = true;
            }
            // A move that ends the game finishes its expected row.
            if (r.gameOver != 0 && games.last().outcome.isEmpty()) {
                deal->after[0] = b.PlayerScore(), deal->after[1] = b.OpponentScore();
                games.last().outcome = QStringLiteral("finished");
                games.last().winner = b.PlayerScore() == b.GameHole() ? 1 : 2;
                games.last().scores[0] = b.PlayerScore(), games.last().scores[1] = b.OpponentScore();
                games.last().gained = r.gamesFor + r.gamesAgainst - gainedBefore;
            }
        }
        QCOMPARE(games.size(), kGames);

        // The rows, game by game and deal by deal, against what was seen.
        QSqlQuery game(db);
        QVERIFY(game.exec(QStringLiteral("SELECT id, first_dealer, outcome, coalesce(winner, 0), player_score, opponent_score,"
                                         " tally_gained, coalesce(skunk, -1), length, started < ended, %1 FROM games ORDER BY id")
                              .arg(kGoodGameRow)));
        int finished = 0, abandoned = 0, heels = 0, shortFinished = 0;
        for (const SeenGame& seen : games) {
            QVERIFY(game.next());
            QStringList fields;  // the skunk as the tally gained tells it; started before ended
            for (int c = 1; c <= 10; ++c)
                fields.append(game.value(c).toString());
            // Every row as the statistics' check of a row wants it.
            QCOMPARE(fields.join(' '), QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8 1 1").arg(seen.firstDealer).arg(seen.outcome).arg(seen.winner)
                                           .arg(seen.scores[0]).arg(seen.scores[1]).arg(seen.gained)
                                           .arg(seen.winner == 0 ? -1 : seen.gained == 4 ? 2 : seen.gained == 2 ? 1 : 0).arg(seen.length));
            (seen.winner ? finished : abandoned) += 1;
            shortFinished += seen.winner && seen.length == kShortGameHole;

            QSqlQuery rows(db);
            QVERIFY(rows.exec(QStringLiteral("SELECT number, dealer, player_cards, player_discards, player_pegging,"
                                             " coalesce(player_hand, -1), coalesce(player_crib, -1), player_heels,"
                                             " opponent_pegging, coalesce(opponent_hand, -1), coalesce(opponent_crib, -1),"
                                             " opponent_heels, player_score, opponent_score, complete,"
                                             " coalesce(player_hand_claimed, -1), coalesce(player_crib_claimed, -1), opponent_muggins FROM deals"
                                             " WHERE game_id = %1 ORDER BY number").arg(game.value(0).toInt())));
            int number = 0;
            int before[2] = {0, 0};
            for (SeenDeal expected : seen.deals) {
                QVERIFY2(rows.next(), "too few deals");
                QCOMPARE(rows.value(0).toInt(), ++number);
                SeenDeal got{rows.value(1).toInt(), rows.value(2).toString(), rows.value(3).toString(), {},
                             {rows.value(12).toInt(), rows.value(13).toInt()}, rows.value(14).toBool(), rows.value(17).toInt()};
                for (int s = 0; s < 2; ++s)
                    for (int c = 0; c < 4; ++c)
                        got.points[s][c] = rows.value(4 + s * 4 + c).toInt();
                // A claim (0, in a game of muggins) is pegged; muggins takes what
                // the cards count beyond it.
                int missed = 0;
                for (const int source : {kFromHand, kFromCrib}) {
                    const int claimed = rows.value(15 + source - kFromHand).toInt();
                    if (claimed >= 0) {
                        missed += got.points[0][source] - claimed;
                        got.points[0][source] = claimed;
                    }
                }
                QCOMPARE(got.muggins, missed);
                // Each side's points move its pegs from where the deal before left them.
                for (int s = 0; s < 2; ++s) {
                    int total = s == 1 ? got.muggins : 0;
                    for (int c = 0; c < 4; ++c)
                        total += std::max(got.points[s][c], 0);
                    QCOMPARE(std::min(before[s] + total, seen.length), got.after[s]);
                    before[s] = got.after[s];
                }
                // The computer's point for the last card is pegged unannounced:
                // the board, which stops at 121, tells it.
                const int unannounced = got.points[1][kFromPegging] - expected.points[1][kFromPegging];
                QVERIFY2(unannounced >= 0 && unannounced <= 4, qPrintable(Row(got)));
                expected.points[1][kFromPegging] += unannounced;
                QCOMPARE(Row(got), Row(expected));
                heels += got.points[0][kFromHeels] + got.points[1][kFromHeels] > 0;
            }
            QVERIFY2(!rows.next(), "too many deals");
        }
        QVERIFY(!game.next());
        // The script has met every way a game ends, a short game won, and His Heels.
        QVERIFY(finished > 0 && abandoned > 0 && heels > 0 && shortFinished > 0);
    }

    // A hand of 29 claimed as 20, with Muggins on and off: its row holds what
    // the cards count, the claim and what muggins took (the computer's pegging
    // only its play's), and the figures add up to the board. A file of the
    // schema before, which held the claim as the hand and muggins in the
    // pegging, is mended to the same where it can tell (with Muggins off the
    // claim left no trace), and so is the kept game's deal.
    void claimsApart()
    {
        for (const bool muggins : {true, false}) {
            const TempKept kept;
            auto board = MakeBoard(1, false, kept.path);
            Play(*board, muggins ? "manual muggins" : "manual");
            PlayToShow(*board);
            const int playedYou = board->PlayerScore(), playedHim = board->OpponentScore();
            Play(*board, "c20");
            for (int i = 0; i < 10 && !board->IsButtonShown(kCmdDeal); ++i)
                QVERIFY(PlayOn(*board));
            const QString row = QStringLiteral(
                "SELECT player_hand || ' ' || coalesce(player_hand_claimed, '-') || ' ' || opponent_muggins || ' ' || player_pegging"
                " || ' ' || opponent_pegging || ' ' || %1 FROM deals").arg(kGoodDealRow);
            const QString expected = QStringLiteral("29 20 %1 %2 %3 1").arg(muggins ? 9 : 0).arg(playedYou).arg(playedHim);
            QCOMPARE(OtherConnection(kept.path).Value(row).toString(), expected);
            const Statistics s = ReadStatistics(board->database->Connection());
            QCOMPARE((QList<double>{s.averages[0][kAvgHand], s.averages[0][kAvgMuggins], s.averages[1][kAvgMuggins],
                                    s.averages[0][kAvgTotal], s.averages[1][kAvgTotal], double(s.bestHand.points)}),
                     (QList<double>{29, muggins ? -9.0 : 0.0, muggins ? 9.0 : 0.0, double(board->PlayerScore()),
                                    double(board->OpponentScore()), 29}));

            const QStringList claims{"dealPoints", "dealClaims", "dealMuggins"};
            QHash<QString, QString> keptBefore = board->KeptGameRows();
            board.reset();
            // As the schema before wrote them.
            QStringList older{"UPDATE deals SET player_hand = player_hand - opponent_muggins,"
                              " opponent_pegging = opponent_pegging + opponent_muggins",
                              "DELETE FROM kept_game WHERE name IN ('dealClaims', 'dealMuggins')",
                              "PRAGMA user_version = 3"};
            for (const char* column : {"player_hand_claimed", "player_crib_claimed", "opponent_muggins", "play", "opponent_level"})
                older.append(QStringLiteral("ALTER TABLE deals DROP COLUMN %1").arg(column));
            QStringList points = keptBefore.value("dealPoints").split(' ');
            points[kPointSources + kFromPegging] = QString::number(points[kPointSources + kFromPegging].toInt() + (muggins ? 9 : 0));
            older.append(QStringLiteral("UPDATE kept_game SET value = '%1' WHERE name = 'dealPoints'").arg(points.join(' ')));
            QVERIFY(OtherConnection(kept.path).Exec(older));
            board = MakeBoard(1, true, kept.path);
            QCOMPARE(OtherConnection(kept.path).Value(row).toString(), muggins ? expected : QString(expected).replace(" 20 ", " - "));
            if (!muggins)
                keptBefore["dealClaims"] = "-1 -1";
            for (const QString& name : claims)
                QCOMPARE(board->KeptGameRows().value(name), keptBefore.value(name));
        }
    }

    void keptGameGoesOn()
    {
        // A game kept over a restart goes on in the same row; its deal keeps the
        // points it had, His Heels among them.
        const auto& [folder, path] = TempKept{};
        auto board = MakeBoard(1, false, path);
        StackDeck(*board, "AS 2S 3S 4S 5S 6S AD 2D 3D 4D 5D 6D JH");
        Play(*board, "ok tap1 tap2 ok");
        const int32_t id = board->record.recordedGameId;  // the computer dealt, and scored His Heels
        board.reset();
        board = MakeBoard(1, true, path);
        {
            // A second copy's Reset leaves the game this one keeps.
            auto second = MakeBoard(1, true, path);
            const GameBoard::Action action(*second);
            QVERIFY(ResetStatistics(second->ActionDatabase()->Connection(), second->record.recordedGameId));
        }
        board->NewGame();
        QCOMPARE(OtherConnection(path).Value("SELECT g.id || ' ' || g.outcome || ' ' || g.opponent_score || ' ' || d.opponent_heels || ' '"
                                             " || d.complete || ' ' || count(*) FROM games g JOIN deals d ON d.game_id = g.id").toString(),
                 QStringLiteral("%1 abandoned 2 2 0 1").arg(id));
    }
};

VENNICK_TEST(RecordsTest);
#include "RecordsTest.moc"
