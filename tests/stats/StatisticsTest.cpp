#include "play/Chances.h"
#include "support/TestBoard.h"
#include "support/TestFiles.h"

#include "scoring/HandCount.h"
#include "shell/MainFrame.h"
#include "store/Database.h"
#include "stats/CsvExport.h"
#include "stats/Review.h"
#include "stats/ReviewWindow.h"
#include "stats/StatisticsWindow.h"
#include "stats/StatsPictures.h"

#include <random>

namespace {

// A database of the current schema in a fresh folder, while it lives.
struct TempRecords : TempKept {
    GameDatabase database;
    TempRecords() { database.Open(path); }
    QSqlDatabase Db() const { return database.Connection(); }
    // Runs a statement that must work.
    void Exec(const QString& sql) const { QVERIFY2(QSqlQuery(Db()).exec(sql), qPrintable(sql)); }
};

// Noon of 1 March 2026 (UTC); each row a day later.
constexpr qint64 kFirstDay = 1772366400;
constexpr qint64 kDay = 86400;

// Games in the order they ended: "W121-85" won, "L50-121" lost, "A50-40"
// abandoned; skunks and tally as the game writes them.
void AddGames(const TempRecords& records, const QString& games)
{
    qint64 day = kFirstDay;
    for (const QString& game : games.split(' ', Qt::SkipEmptyParts)) {
        const int you = game.mid(1).section('-', 0, 0).toInt(), him = game.section('-', 1).toInt();
        const QChar how = game[0];
        const int skunk = std::min(you, him) <= 60 ? 2 : std::min(you, him) <= 90 ? 1 : 0;
        records.Exec(how == 'A'
            ? QStringLiteral("INSERT INTO games (started, ended, first_dealer, player_score, opponent_score, tally_gained, outcome)"
                             " VALUES (%1, %2, 1, %3, %4, 0, 'abandoned')").arg(day).arg(day + 600).arg(you).arg(him)
            : QStringLiteral("INSERT INTO games VALUES (NULL, %1, %2, 2, %3, %4, %5, %6, %7, 'finished', 121)")
                  .arg(day).arg(day + 600).arg(how == 'W' ? 1 : 2).arg(you).arg(him).arg(skunk).arg(skunk == 2 ? 4 : skunk + 1));
        day += kDay;
    }
}

// A deal of the last game: "dealer: pegging hand crib heels / the same for
// the computer", '-' for a count not made; the cards are fixed but for the
// starter, a jack where His Heels scored; claims: the user's claims of hand and
// crib and what muggins took.
void AddDeal(const TempRecords& records, int number, const QString& deal, const QString& playerCards = "AS 2S 3S 4S 5S 6S",
             const QString& starter = {}, const QString& claims = "NULL, NULL, 0")
{
    const QStringList parts = QString(deal).remove(':').remove('/').simplified().split(' ');
    const auto value = [&](int i) { return parts[i] == "-" ? QStringLiteral("NULL") : parts[i]; };
    const bool complete = parts[0] == "1" ? parts[3] != "-" : parts[7] != "-";
    const QString start = starter.isEmpty() ? (parts[4] != "0" || parts[8] != "0" ? "JD" : "KD") : starter;
    records.Exec(QStringLiteral("INSERT INTO deals VALUES (NULL, (SELECT max(id) FROM games), %1, %2, %3, '%4', '%5',"
                                " '7H 8H 9H TH QH KH', '7H KH', '%6', %7, %8, %9, %10, %11, %12, %13, %14, %15, %16, %17, %18, NULL, NULL)")
                     .arg(number).arg(kFirstDay + number * 60).arg(parts[0], playerCards,
                          playerCards.left(2) + ' ' + playerCards.right(2), start)
                     .arg(value(1), value(2), value(3), value(4), value(5), value(6), value(7), value(8))
                     .arg(40 * number).arg(30 * number).arg(complete ? 1 : 0).arg(claims));
}

// A season whose figures are worked out by hand below.
void AddSeason(const TempRecords& records)
{
    // 90 is a skunk, 91 not; 60 a double skunk. The last three are won.
    AddGames(records, "W121-85 W121-110 L50-121 A50-40 W121-60 W121-91 W121-90");
    // The user claimed 10 of the hand's 12, muggins took the 2.
    AddDeal(records, 1, "1: 3 12 8 0 / 5 6 - 0", "AS 2S 3S 4S 5S 6S", {}, "10, NULL, 2");
    AddDeal(records, 2, "2: 2 20 - 0 / 4 7 10 2");
    // The last deal, won before the crib: out of the averages, not of the hands.
    AddDeal(records, 3, "1: 4 29 - 0 / 1 - - 0", "2C 5S 5D 5C JH 3C", "5H");
}

const QStringList kSeasonFigures = {
    "Games played: 7", "Games won: 5", "Games lost: 1", "Games abandoned: 1", "Win rate: 83%", "Skunks given: 2", "Double skunks given: 1",
    "Skunks taken: 0", "Double skunks taken: 1", "Current streak: 3 won", "Best winning streak: 3",
    "Games won from behind: 0 (0% of games won)", "Your pegging per deal: 2.5",
    "Opponent's pegging per deal: 4.5", "Your hand per deal: 16.0", "Opponent's hand per deal: 6.5", "Your crib per deal: 4.0",
    "Opponent's crib per deal: 5.0", "Your His Heels per deal: 0.0", "Opponent's His Heels per deal: 1.0", "Your muggins per deal: -1.0",
    "Opponent's muggins per deal: 1.0", "Your total per deal: 21.5", "Opponent's total per deal: 18.0",
    "Best hand: 29 points, 1 March 2026: Five of Spades, Five of Diamonds, Five of Clubs, Jack of Hearts; starter Five of Hearts",
    "Best crib: 8 points, 1 March 2026: Ace of Spades, Six of Spades, Seven of Hearts, King of Hearts; starter King of Diamonds",
    "Hands of 20 or more: 2", "Hands of 29: 1", "Your skill, points lost a deal: none yet", "Your luck, points a deal: none yet"};

QStringList FiguresShown(const StatisticsWindow& window)
{
    QStringList shown;
    for (QLabel* label : window.findChildren<QLabel*>())
        if (label->focusPolicy() == Qt::TabFocus && !label->isHidden())
            shown.append(label->accessibleName());
    return shown;
}

// Presses a button, by its text, of the message box the window's Reset opens.
void Reset(StatisticsWindow& window, const QString& button)
{
    WhenDialogOpens(&window, [button](QDialog& box) {
        for (QAbstractButton* b : box.findChildren<QAbstractButton*>())
            if (b->text().remove('&') == button)
                return b->click();
    });
    window.OnReset();
}

// A CSV file's lines, each split into its fields (quotes as RFC 4180 has
// them); every line ends in CRLF, or there are none.
QList<QStringList> ReadCsv(const QString& path)
{
    static const QRegularExpression field(QStringLiteral("(^|,)(\"((?:[^\"]|\"\")*)\"|[^,\"]*)"));
    const QString text = QString::fromUtf8(FileBytes(path));
    QList<QStringList> rows;
    for (const QString& line : text.endsWith(QStringLiteral("\r\n")) ? text.chopped(2).split(QStringLiteral("\r\n")) : QStringList()) {
        QStringList& row = rows.emplace_back();
        for (const QRegularExpressionMatch& m : field.globalMatch(line))
            row.append(m.hasCaptured(3) ? m.captured(3).replace(QStringLiteral("\"\""), QStringLiteral("\"")) : m.captured(2));
    }
    return rows;
}

} // namespace

// The Statistics window: its figures from records known by hand, its
// pictures, the export, and bad or newer databases.
class StatisticsTest : public QObject {
    Q_OBJECT

private slots:
    void figures_data()
    {
        QTest::addColumn<bool>("damaged");
        QTest::addColumn<bool>("early");  // the rows checked before the window opens
        QTest::newRow("a season") << false << false;
        QTest::newRow("damaged rows left out") << true << false;
        QTest::newRow("damaged rows found early") << true << true;
    }

    void figures()
    {
        QFETCH(bool, damaged);
        QFETCH(bool, early);
        TempRecords records;
        AddSeason(records);
        QStringList expected = kSeasonFigures;
        const QString notice = damaged ? QStringLiteral("5 records could not be read.") : QString();
        if (damaged) {
            // Five rows no game writes, one of them the second deal, another the
            // abandoned game: the figures are those of the season without these two.
            expected.prepend(notice);
            for (const QString figure : {"Games played: 6", "Games abandoned: 0", "Your pegging per deal: 3.0", "Opponent's pegging per deal: 5.0",
                                         "Your hand per deal: 12.0", "Opponent's hand per deal: 6.0", "Your crib per deal: 8.0",
                                         "Opponent's crib per deal: 0.0", "Opponent's His Heels per deal: 0.0", "Your muggins per deal: -2.0",
                                         "Opponent's muggins per deal: 2.0", "Your total per deal: 21.0", "Opponent's total per deal: 13.0",
                                         "Hands of 20 or more: 1"})
                expected.replace(expected.indexOf(QRegularExpression(figure.section(':', 0, 0) + ": .*")), figure);
            records.Exec("INSERT INTO games VALUES (NULL, 9, 10, 1, 7, 121, 3, 0, 1, 'finished', 121)");
            records.Exec("UPDATE deals SET opponent_hand = 19 WHERE number = 2");
            records.Exec("INSERT INTO deals SELECT NULL, game_id, 4, ended, dealer, 'AS AS 3S 4S 5S XX', player_discards,"
                         " opponent_cards, opponent_discards, starter, player_pegging, player_hand, player_crib, player_heels,"
                         " opponent_pegging, opponent_hand, opponent_crib, opponent_heels, player_score, opponent_score, complete,"
                         " player_hand_claimed, player_crib_claimed, opponent_muggins, play, opponent_level FROM deals WHERE number = 1");
            records.Exec("INSERT INTO games (started, first_dealer, outcome) VALUES (5, 1, 'won')");
            records.Exec("UPDATE games SET ended = NULL WHERE player_score = 50 AND opponent_score = 40");
        }
        if (early)
            BeginRecordsCheck(records.path);
        auto board = MakeBoard(1, false, records.path);
        StatisticsWindow window(*board);
        window.Refresh();
        QCOMPARE(FiguresShown(window), expected);
        QCOMPARE(window.Notice()->isHidden() ? QString() : window.Notice()->text(), notice);
        // What is shown is the label's own text: a cell of the averages its value
        // alone (a figure's name before its value: Best crib, Best hand below).
        QCOMPARE(window.Figure("Your hand per deal")->text(), damaged ? QStringLiteral("12.0") : QStringLiteral("16.0"));
        QCOMPARE(window.Figures().lastGameCourse.size(), damaged ? 3 : 4);
        // The averages' heading: one deal is said in the singular.
        const QString heading = damaged ? QStringLiteral("Averages over 1 deal played out") : QStringLiteral("Averages over 2 deals played out");
        QVERIFY(std::ranges::any_of(window.findChildren<QLabel*>(), [&heading](QLabel* label) { return label->text() == heading; }));
        // The last game's course and the hands' shares as drawn: the season's
        // and the same course drawn to 61; after Reset, those of nothing recorded.
        const auto pictures = [&window](int hole) {
            QByteArray md5s;
            for (bool course : {true, false}) {
                QImage image(360, 200, QImage::Format_RGB32);
                image.fill(Qt::black);
                QPainter painter(&image);
                painter.setFont(QFont(QStringLiteral("DejaVu Sans"), 8));
                course ? PaintCourse(painter, image.rect(), window.Figures().lastGameCourse, hole ? hole : window.Figures().lastGameLength)
                       : PaintHandShares(painter, image.rect(), window.Figures().handCounts, AllHandCounts());
                painter.end();
                md5s += QCryptographicHash::hash(QByteArrayView(image.constBits(), image.sizeInBytes()), QCryptographicHash::Md5).toHex() + ' ';
            }
            return md5s.trimmed();
        };
        if (!damaged) {
            QCOMPARE(pictures(0), QByteArray("e47816589c29d4ec53c8e8fc1437bffb f06378690c29348df854f84fa7095405"));
            QCOMPARE(pictures(kShortGameHole), QByteArray("0ecd9c63481b4779482fa617d093b5e2 f06378690c29348df854f84fa7095405"));
            // One hand recorded is 100 % of the user's: the scale's labels, left
            // of the plot, stay apart, no band of ink taller than a line.
            std::array<qint64, kMaxHandCount + 1> one{};
            one[3] = 1;
            QImage image(360, 200, QImage::Format_RGB32);
            QPainter painter(&image);
            painter.setFont(QFont(QStringLiteral("DejaVu Sans"), 8));
            PaintHandShares(painter, image.rect(), one, AllHandCounts());
            const int line = painter.fontMetrics().height(), labels = 6 + painter.fontMetrics().horizontalAdvance(QStringLiteral("00%"));
            painter.end();
            int band = 0, tallest = 0;
            for (int y = 0; y < image.height(); ++y) {
                bool ink = false;
                for (int x = 0; x < labels; ++x)
                    ink = ink || qGray(image.pixel(x, y)) < 128;
                tallest = std::max(tallest, band = ink ? band + 1 : 0);
            }
            QCOMPARE_LE(tallest, line);
        }

        // Reset asks first; Cancel keeps everything, Reset leaves nothing.
        Reset(window, QStringLiteral("Cancel"));
        QCOMPARE(FiguresShown(window), expected);
        // The pictures in words: the course a deal a line, each count a hand
        // can make with its shares (a 29 is rarer than one in a thousand).
        QCOMPARE(window.CourseList()->count(), window.Figures().lastGameCourse.size() - 1);
        QCOMPARE(window.CourseList()->item(0)->text(), QStringLiteral("After deal 1: you 40, opponent 30"));
        QCOMPARE(window.ShareList()->count(), 26);
        QCOMPARE(window.ShareList()->item(25)->text(), (damaged ? QStringLiteral("29 points: 50.0%") : QStringLiteral("29 points: 33.3%"))
                                                           + QStringLiteral(" of your hands, under 0.1% of all hands"));
        QSqlQuery rows(records.Db());
        QVERIFY(rows.exec("SELECT (SELECT count(*) FROM games), (SELECT count(*) FROM deals)") && rows.next());
        const QString removed = QStringLiteral("Removed the records of %1 games and %2 deals.").arg(rows.value(0).toInt()).arg(rows.value(1).toInt());
        rows.finish();
        Reset(window, QStringLiteral("Reset"));
        QCOMPARE(window.Figure("Best hand")->accessibleName(), QStringLiteral("Best hand: none yet"));
        QCOMPARE(window.Figure("Win rate")->accessibleName(), QStringLiteral("Win rate: none yet"));
        // What went is said, and seen above the figures.
        QCOMPARE(window.Notice()->isHidden() ? QString() : window.Notice()->accessibleName(), removed);
        QCOMPARE(window.CourseList()->item(0)->text(), QStringLiteral("None recorded"));
        QCOMPARE(pictures(0), QByteArray("820ea57e60c45fa7214f3bbd57755f45 f90dd75df30de6c45df84a23c6eac794"));
        // A best of one point, and one hand counted, are said in the singular.
        AddGames(records, "A50-40");
        AddDeal(records, 1, "1: 0 1 1 0 / 0 0 - 0");
        window.Refresh();
        QCOMPARE(window.Figure("Best crib")->text().section(',', 0, 0), QStringLiteral("Best crib: 1 point"));
        QVERIFY(window.findChildren<StatsPicture*>().at(1)->accessibleName().endsWith(QStringLiteral("in your 1 hand beside all hands")));
        // The user counting their own may claim 19 of a 20, muggins taking the
        // point: the best hand is the 20 the cards count, not the claim.
        AddDeal(records, 2, "1: 0 20 - 0 / 1 0 - 0", "AS 2S 3S 4S 5S 6S", {}, "19, NULL, 1");
        // 199 won of 200: not every game, so not 100%.
        AddGames(records, QStringLiteral("W121-90 ").repeated(199) + QStringLiteral("L90-121"));
        window.Refresh();
        QVERIFY(window.Notice()->isHidden());
        QCOMPARE(window.Figure("Best hand")->text().section(',', 0, 0), QStringLiteral("Best hand: 20 points"));
        QCOMPARE(window.Figure("Win rate")->text(), QStringLiteral("Win rate: 99%"));
    }

    // Each kind of export: its header, a line a record, every field read
    // back equal to its record; a folder that cannot be written makes
    // nothing and gives the reason.
    // The user's chance after each deal of the last game, read from the
    // scores after it and who dealt it, and the games won from behind.
    void chances()
    {
        TempRecords records;
        AddGames(records, "W121-85 W121-100");
        AddDeal(records, 1, "2: 1 4 - 0 / 2 6 8 0");
        AddDeal(records, 2, "1: 1 4 6 0 / 2 6 - 0");
        // Far behind after the first deal, with the deal to come.
        records.Exec("UPDATE deals SET player_score = 10, opponent_score = 60 WHERE number = 1");
        records.Exec("UPDATE deals SET player_score = 121, opponent_score = 100 WHERE number = 2");
        auto board = MakeBoard(1, false, records.path);
        StatisticsWindow window(*board);
        window.Refresh();
        const QList<double> chances = window.Figures().lastGameChances;
        QCOMPARE(chances, (QList<double>{1.0 - WinChance(0, 0, 121), WinChance(10, 60, 121), 1.0}));
        QVERIFY(chances[1] < kBehind);
        QCOMPARE(window.Figure("Games won from behind")->accessibleName(), QStringLiteral("Games won from behind: 1 (50% of games won)"));
        const auto pictures = window.findChildren<StatsPicture*>();
        const auto picture = std::ranges::find_if(pictures, [](StatsPicture* p) { return p->accessibleName().startsWith("The last game"); });
        QVERIFY(picture != pictures.end());
        QCOMPARE((*picture)->accessibleDescription(),
                 QStringLiteral("Your chance after deal 1: %1%. Your chance after deal 2: 100%.").arg(std::lround(100.0 * chances[1])));
    }

    void exportRecords()
    {
        TempRecords records;
        AddSeason(records);
        // A damaged text goes out as it is, quoted where a spreadsheet needs it.
        records.Exec("UPDATE games SET outcome = 'fin\"ished, or not' WHERE id = 2");
        const QString both = "kind,id,started,ended,first_dealer,winner,player_score,opponent_score,skunk,tally_gained,outcome,length,game_id,"
                             "number,dealer,player_cards,player_discards,opponent_cards,opponent_discards,starter,player_pegging,"
                             "player_hand,player_crib,player_heels,opponent_pegging,opponent_hand,opponent_crib,opponent_heels,complete,"
                             "player_hand_claimed,player_crib_claimed,opponent_muggins";
        for (const auto& [kind, header, rows] : {std::tuple(CsvKind::Games, GameColumns().join(','), 7),
                                                std::tuple(CsvKind::Deals, DealColumns().join(','), 3), std::tuple(CsvKind::Both, both, 10)}) {
            const QString path = records.dir.filePath("out.csv");
            QVERIFY(ExportCsv(records.Db(), kind, path));
            const QList<QStringList> lines = ReadCsv(path);
            QCOMPARE(lines.value(0).join(','), header);
            QCOMPARE(lines.size(), rows + 1);
            int games = 0;
            for (int i = 1; i < lines.size(); ++i) {
                const QStringList& line = lines[i];
                const bool deal = kind == CsvKind::Deals || (kind == CsvKind::Both && line[0] == "deal");
                // In one file each game comes before its deals.
                QVERIFY(kind != CsvKind::Both || deal || line[1].toInt() == ++games);
                QSqlQuery query(records.Db());
                QVERIFY(query.exec(QStringLiteral("SELECT * FROM %1 WHERE id = %2").arg(deal ? "deals" : "games", line[header.startsWith("kind") ? 1 : 0])));
                QVERIFY(query.next());
                for (int c = 0; c < query.record().count(); ++c) {
                    const QString column = query.record().fieldName(c);
                    const QString field = line.value(lines[0].indexOf(column));
                    const QVariant stored = query.value(c);
                    if ((column == "started" || column == "ended") && !stored.isNull()) {
                        QDateTime time = QDateTime::fromString(field, "yyyy-MM-dd HH:mm:ss");
                        time.setTimeSpec(Qt::UTC);
                        QCOMPARE(time.toSecsSinceEpoch(), stored.toLongLong());
                    } else
                        QCOMPARE(field, stored.isNull() ? QString() : stored.toString());
                }
            }
            QString error;
            QVERIFY(!ExportCsv(records.Db(), kind, "/proc/vennick/out.csv", &error));
            QVERIFY(!error.isEmpty());
        }

        // Games whose table is damaged halfway: a read that fails there makes
        // no file of the games before it, and says why; nor figures of them.
        TempRecords damaged;
        int pages[2] = {};
        for (int& count : pages) {
            count = OtherConnection(damaged.path).Value("PRAGMA page_count").toInt();
            damaged.Exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000)"
                         " INSERT INTO games (started, first_dealer) SELECT i, 1 FROM n");
        }
        damaged.database.Close();
        QVERIFY(DamagePage(damaged.path, (pages[0] + pages[1]) / 2));
        QCOMPARE(damaged.database.Open(damaged.path), GameDatabase::Status::Ready);  // the records are checked after the start
        for (const CsvKind kind : {CsvKind::Games, CsvKind::Both}) {
            QString error;
            QVERIFY(!ExportCsv(damaged.Db(), kind, damaged.dir.filePath("out.csv"), &error));
            QVERIFY2(error.contains("malformed"), qPrintable(error));
            QVERIFY(!QFile::exists(damaged.dir.filePath("out.csv")));
        }
        QCOMPARE(ReadStatistics(damaged.Db()).source, Statistics::Source::Unreadable);
    }

    void newerDatabase()
    {
        // Records from a newer version: the window says so and the file is not touched.
        const auto& [dir, path] = TempKept{};
        QVERIFY(OtherConnection(path).Exec(QStringList{"CREATE TABLE games (id INTEGER PRIMARY KEY, what TEXT)", "PRAGMA user_version = 99"}));
        const QByteArray before = FileBytes(path);
        auto board = MakeBoard();
        board->KeepGame(path);
        StatisticsWindow window(*board);
        window.show();
        QVERIFY(window.Notice()->text().contains("newer version"));
        // The notice is above the figures, which still fit: nothing to scroll.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(!window.findChild<QScrollArea*>()->verticalScrollBar()->isVisible());
        QVERIFY(!window.ResetButton()->isEnabled() && !window.ExportButton()->isEnabled());
        QCOMPARE(window.Figure("Games played")->accessibleName(), QStringLiteral("Games played: 0"));
        board->NewGame();
        board.reset();
        QCOMPARE(FileBytes(path), before);
    }

    void openedFromMenu()
    {
        // Tools > Statistics... opens beside the game, which goes on meanwhile;
        // the window follows the records as they are written.
        QTemporaryDir dir;
        CMainFrame frame;
        GameBoard& board = *frame.Board();
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        board.KeepGame(dir.filePath("vennick.sqlite"));
        frame.ToolsMenu()->actions().at(2)->trigger();  // the third, as the shell's tests hold
        StatisticsWindow* window = frame.Statistics();
        QVERIFY(window != nullptr && window->isVisible());
        QCOMPARE(QApplication::activeModalWidget(), nullptr);

        ClickButton(board, kCmdDeal);
        board.NewGame();
        QTRY_COMPARE(window->Figure("Games abandoned")->accessibleName(), QStringLiteral("Games abandoned: 1"));

        // Export writes the kind and the file the player chose.
        window->askExport = [&dir](CsvKind& kind, QString& path) {
            kind = CsvKind::Both, path = dir.filePath("records.csv");
            return true;
        };
        QTest::mouseClick(window->ExportButton(), Qt::LeftButton);
        const QList<QStringList> lines = ReadCsv(dir.filePath("records.csv"));
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines[1].mid(0, 2), (QStringList{"game", "1"}));  // the abandoned game
        QCOMPARE(window->Notice()->accessibleName(), "Wrote 1 row to " + QDir::toNativeSeparators(dir.filePath("records.csv")) + '.');

        // Its figures in a font three times as large (a large display scale) fill
        // more than the screen: the window stays on it, its buttons in view.
        window->setStyleSheet(window->styleSheet() + QStringLiteral(" * { font-size: 40px; }"));
        QVERIFY(window->Figure("Games played")->fontMetrics().height() > 40);
        QTest::qWait(50);  // the layout's requests
        const QRect screen = window->screen()->availableGeometry();
        const QRect buttons(window->ExportButton()->mapTo(window, QPoint()), window->ExportButton()->size());
        QVERIFY(window->width() <= screen.width() && window->height() <= screen.height() && window->rect().contains(buttons));
        window->close();
    }

    // The games recorded with their decisions are offered, newest first; the
    // window opens at once and works the skills out meanwhile; Enter on a game
    // opens the main frame's one review window for that game, not the latest.
    void reviewFromStatistics()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("vennick.sqlite");
        CMainFrame frame;
        GameBoard& b = *frame.Board();
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        b.KeepGame(path);
        std::mt19937 rng(5);
        b.randomSource = [&rng] { return static_cast<int>(rng() >> 1); };
        PlayToGameEnd(b, rng);
        QVERIFY(b.record.gameOver != 0);
        const bool won = b.PlayerScore() == b.GameHole();
        const int scores[2] = {b.PlayerScore(), b.OpponentScore()};
        const QString result = QStringLiteral("%1 %2 to %3").arg(won ? "won" : "lost").arg(scores[0]).arg(scores[1]);
        // A game abandoned before its first deal ended has no decisions.
        b.NewGame();
        ClickButton(b, kCmdDeal);
        b.NewGame();

        frame.OnStatistics();
        StatisticsWindow* window = frame.Statistics();
        QCOMPARE(window->Figure("Your skill, points lost a deal")->accessibleName(), "Your skill, points lost a deal: Working out...");
        QCOMPARE(window->GamesList()->count(), 1);
        const QString date = QLocale::c().toString(QDate::currentDate(), "d MMMM");
        QCOMPARE(window->GamesList()->item(0)->text(), QStringLiteral("Game 1, %1: %2").arg(date, result));
        QVERIFY(window->ReviewButton()->isEnabled());

        QTRY_VERIFY_WITH_TIMEOUT(window->SkillsReady(), 20000);
        const OtherConnection other(path);
        const GameReview review = ReviewGame(other.Db(), 1, false);
        QCOMPARE(window->Skills().size(), 1);
        QCOMPARE(window->Skills()[0].skill, review.skill[0]);
        QCOMPARE(window->Figure("Your skill, points lost a deal")->accessibleName(),
                 "Your skill, points lost a deal: " + QString::number(review.skill[0], 'f', 1));
        QCOMPARE(window->SkillList()->item(0)->text(), SkillLines(window->Skills(), kSkillAverage).first());
        // A finished game worked out before is taken as it was; one under way,
        // or asked to stop, is reviewed again or not at all.
        QList<GameSkill> known{{1, 9, 42.0, 0.0, true}};
        QCOMPARE(ReviewSkills(other.Db(), kSkillGames, known).first().skill, 42.0);
        known[0].ended = false;
        QCOMPARE(ReviewSkills(other.Db(), kSkillGames, known).first().skill, review.skill[0]);
        const std::atomic<bool> stop = true;
        QVERIFY(ReviewSkills(other.Db(), kSkillGames, {}, &stop).isEmpty());

        window->activateWindow();
        window->GamesList()->setFocus();
        QTest::keyClick(window->GamesList(), Qt::Key_Return);
        ReviewWindow* reviewWindow = frame.Review();
        QVERIFY(reviewWindow != nullptr && reviewWindow->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(reviewWindow->Ready(), 20000);
        QVERIFY2(reviewWindow->Title()->text().endsWith(QStringLiteral("you %1, the opponent %2, %3.")
                                                            .arg(scores[0]).arg(scores[1]).arg(won ? "won" : "lost")),
                 qPrintable(reviewWindow->Title()->text()));

        // Reset while the skills are worked out: nothing to review, and the
        // figures of the records removed never shown.
        window->Refresh();
        Reset(*window, QStringLiteral("Reset"));
        QCOMPARE(window->GamesList()->item(0)->text(), QStringLiteral("No game recorded with its decisions yet"));
        QVERIFY(!window->ReviewButton()->isEnabled());
        QTest::qWait(500);
        QVERIFY(window->Skills().isEmpty());
        QCOMPARE(window->Figure("Your luck, points a deal")->accessibleName(), "Your luck, points a deal: none yet");
        window->close();
    }

    // The skills in words and their averages, from figures made by hand: a
    // game's average is over the ones before it, twenty at most; the figures
    // of all games are a deal's, a long game weighing more.
    void skillFigures()
    {
        QCOMPARE(MovingAverage({1, 2, 3, 4}, 2), (QList<double>{1, 1.5, 2.5, 3.5}));
        QCOMPARE(MovingAverage({2, 4, 0}, 20), (QList<double>{2, 3, 2}));
        QCOMPARE(MovingAverage({}, 20), QList<double>{});
        const QList<GameSkill> skills{{7, 1, 1.0, -2.0, true}, {9, 3, 4.0, 2.0, true}};
        QCOMPARE(MeanSkill(skills), 3.25);
        QCOMPARE(MeanLuck(skills), 1.0);
        QCOMPARE(MeanSkill({}), 0.0);
        QCOMPARE(SkillLines(skills, 20), (QStringList{"Game 7: skill 1.0 lost a deal; average of 1: 1.0",
                                                       "Game 9: skill 4.0 lost a deal; average of 2: 2.5"}));
    }
};

VENNICK_TEST(StatisticsTest);
#include "StatisticsTest.moc"
