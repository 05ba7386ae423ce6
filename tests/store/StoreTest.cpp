#include "store/Database.h"
#include "store/GameKeeper.h"
#include "support/TestBoard.h"
#include "support/TestFiles.h"

#include <QScrollBar>

#include <random>

namespace {

const QString kFileName = QStringLiteral("vennick.sqlite");

QStringList SetAside(const QTemporaryDir& dir)
{
    return QDir(dir.path()).entryList({kFileName + QStringLiteral(".bad-*")}, QDir::Files);
}

enum BadKind { Bytes, Truncated, Rows, Locked, Unwritable };

// What the log holds when the board it watches is first painted.
struct FirstPaint : QObject {
    std::optional<QStringList> log;
    bool eventFilter(QObject* board, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !log)
            log = LogLines(*static_cast<GameBoard*>(board));
        return false;
    }
};

} // namespace

// The kept game: the database's schema, bad files, two copies, the tally's
// write order stopped at every step, and the loader fed damaged files.
class StoreTest : public QObject {
    Q_OBJECT

private slots:
    // A new file gets the whole schema in WAL with synchronous FULL; an older
    // one is taken up step by step, keeping what it holds. (A newer one is
    // refused untouched: badFiles and the statistics' newerDatabase.)
    void schema()
    {
        const auto& [dir, path] = TempKept{};
        GameDatabase fresh;
        QCOMPARE(fresh.Open(path), GameDatabase::Status::Ready);
        QSqlQuery query(QStringLiteral("PRAGMA synchronous"), fresh.Connection());
        QVERIFY(query.next());
        QCOMPARE(query.value(0).toInt(), 2);  // FULL
        QCOMPARE(OtherConnection(path).Value(QStringLiteral("PRAGMA journal_mode")).toString(), QStringLiteral("wal"));
        // Older files, of no version with another program's table, of the
        // first version holding a kept game (each gains the records), and of
        // the second: a game its winner ended at 61 was a short one.
        for (const auto& [made, read, held] :
             {std::tuple(QStringList{"CREATE TABLE notes (text TEXT)", "INSERT INTO notes VALUES ('kept')"}, "SELECT text FROM notes", "kept"),
              std::tuple(Migrations().front().statements + QStringList{"INSERT INTO kept_game VALUES ('phase', '2')", "PRAGMA user_version = 1"},
                         "SELECT value FROM kept_game WHERE name = 'phase'", "2"),
              std::tuple(Migrations()[0].statements + Migrations()[1].statements
                             + QStringList{"INSERT INTO games VALUES (NULL, 9, 10, 1, 1, 61, 20, 1, 2, 'finished')",
                                           "INSERT INTO games VALUES (NULL, 11, 12, 2, 2, 95, 121, 0, 1, 'finished')", "PRAGMA user_version = 2"},
                         "SELECT group_concat(length) FROM games", "61,121")}) {
            const QString older = dir.filePath(QStringLiteral("older-%1.sqlite").arg(held));
            QVERIFY(OtherConnection(older).Exec(made));
            GameDatabase db;
            QCOMPARE(db.Open(older), GameDatabase::Status::Ready);
            QCOMPARE(db.FileVersion(), SchemaVersion());
            db.Close();
            const OtherConnection other(older);
            QCOMPARE(other.Value(read).toString(), QString(held));
            QCOMPARE(other.Value("SELECT count(*) FROM games, deals").toString(), QStringLiteral("0"));  // the records' tables
        }
        // A short game under way in a file of the second version: its row,
        // which the step takes for a game to 121, reads as the game once won.
        const QString older = dir.filePath(QStringLiteral("older-short.sqlite"));
        {
            auto board = MakeBoard(1, false, older);
            Play(*board, "short");
            PlayToShow(*board);
            board->MovePlayerPegs(40);
            const GameBoard::Action stored(*board);  // written as it ends
        }
        QVERIFY(OtherConnection(older).Exec(QStringList{"ALTER TABLE games DROP COLUMN length", "ALTER TABLE deals DROP COLUMN player_hand_claimed",
                                                        "ALTER TABLE deals DROP COLUMN player_crib_claimed",
                                                        "ALTER TABLE deals DROP COLUMN opponent_muggins", "ALTER TABLE deals DROP COLUMN play",
                                                        "ALTER TABLE deals DROP COLUMN opponent_level", "PRAGMA user_version = 2"}));
        QVERIFY(PlayOn(*MakeBoard(1, true, older)));
        QCOMPARE(OtherConnection(older).Value("SELECT group_concat(length || ' ' || player_score || ' ' || " + kGoodGameRow + ") FROM games").toString(),
                 QStringLiteral("61 61 1"));
    }

    // A file the game cannot use: a fresh table, one log line naming the file,
    // the file set aside unchanged (a locked one left where it is), and the
    // game kept in a new file from the next action on.
    void badFiles_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("change");  // bytes written, bytes kept, or a statement on a kept game
        QTest::addColumn<QString>("said");    // in the log's last line
        const QString unread = QStringLiteral("could not be read: it is set aside");
        const QString impossible = QStringLiteral("holds an impossible game: it is set aside");
        QTest::newRow("not SQLite") << int(Bytes) << "[General]\nFor=5\n" << unread;
        QTest::newRow("truncated") << int(Truncated) << "3000" << unread;
        const auto kept = [](const char* name, const char* value) {
            return QStringLiteral("UPDATE kept_game SET value='%1' WHERE name='%2'").arg(value, name);
        };
        QTest::newRow("newer version") << int(Rows) << "PRAGMA user_version=99" << "is from a newer Vennick: it is set aside";
        QTest::newRow("no kept table") << int(Rows) << "DROP TABLE kept_game" << impossible;
        QTest::newRow("a card dealt twice") << int(Rows) << kept("deal", "1 1 2 3 4 5 6 7 8 9 10 11 12") << impossible;
        QTest::newRow("a hole past the track") << int(Rows) << kept("playerFrontHole", "130") << impossible;
        QTest::newRow("back peg ahead") << int(Rows) << kept("playerBackHole", "0") << impossible;
        QTest::newRow("unknown phase") << int(Rows) << kept("phase", "3") << impossible;
        QTest::newRow("three chosen") << int(Rows) << kept("selected", "1 1 1 0 0 0") << impossible;
        QTest::newRow("over with nobody home") << int(Rows) << kept("gameOver", "1") << impossible;
        QTest::newRow("two buttons") << int(Rows) << kept("buttons", "1 3") << impossible;
        QTest::newRow("a button of the show in the play") << int(Rows) << kept("buttons", "7") << impossible;
        QTest::newRow("a count asked in the play") << int(Rows) << kept("countAsked", "4") << impossible;
        QTest::newRow("a broken generator") << int(Rows) << kept("generator", "12 x") << impossible;
        QTest::newRow("a generator of noughts") << int(Rows)
            << "UPDATE kept_game SET value = replace(hex(zeroblob(312)), '00', '0 ') || '312' WHERE name = 'generator'" << impossible;
        QTest::newRow("absurd log") << int(Rows)  // without a gap, so that only its size is wrong
            << "WITH RECURSIVE n(i) AS (SELECT count(*) FROM kept_log UNION ALL SELECT i + 1 FROM n WHERE i < 30000) "
               "INSERT INTO kept_log SELECT i, 'Shuffling...' FROM n" << impossible;
        QTest::newRow("a gap in the log") << int(Rows) << "DELETE FROM kept_log WHERE line = 1" << impossible;
        // Each value in its range, the table still one no game reaches (the
        // user has laid 5C, the computer 2H: a count of 7).
        QTest::newRow("a count unlike its cards") << int(Rows) << "UPDATE kept_game SET value='10' WHERE name IN ('runningCount', 'shownCount')" << impossible;
        QTest::newRow("a count shown unlike the count") << int(Rows) << kept("shownCount", "9") << impossible;
        QTest::newRow("a pile place past the cards laid") << int(Rows) << kept("playerPlayIndex", "5") << impossible;
        QTest::newRow("a card laid gone from the pile") << int(Rows) << kept("playerPileSprites", "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0") << impossible;
        // Cards shown otherwise: 5D in the pile while still in the hand; a
        // card never dealt; 5C laid twice; the user's own card face down.
        QTest::newRow("a card in two places") << int(Rows) << kept("playerPileSprites", "0 0 5 2 0 0 0 0 0 0 0 0 0 0 0 0") << impossible;
        QTest::newRow("a card not dealt") << int(Rows) << kept("playerPileSprites", "0 0 9 3 0 0 0 0 0 0 0 0 0 0 0 0") << impossible;
        QTest::newRow("a card laid twice") << int(Rows) << "UPDATE kept_game SET value = CASE name WHEN 'playerPlayIndex' THEN '3' "
            "WHEN 'playerPileSprites' THEN '0 0 5 4 0 0 5 4 0 0 0 0 0 0 0 0' ELSE '0 0 1 0 0 0 5 0 0 0 5 0 0 0 5 3 0 0 11 1 0 0 13 0' END "
            "WHERE name IN ('playerPlayIndex', 'playerPileSprites', 'playerHandSprites')" << impossible;
        QTest::newRow("a card of the user's face down") << int(Rows) << kept("playerHandSprites", "0 0 1 0 0 0 5 0 1 0 5 2 0 0 5 3 0 0 11 1 0 0 13 0") << impossible;
        QTest::newRow("locked by another program") << int(Locked) << "" << "is in use by another program: this game is not kept";
        QTest::newRow("folder cannot be made") << int(Unwritable) << "" << "Could not keep the game in";
    }
    void badFiles()
    {
        QFETCH(int, kind);
        QFETCH(QString, change);
        QFETCH(QString, said);
        const auto& [dir, kept] = TempKept{};
        const QString path = kind == Unwritable ? dir.filePath(QStringLiteral("file/Vennick/") + kFileName) : kept;
        if (kind == Unwritable) {
            QVERIFY(WriteFile(dir.filePath(QStringLiteral("file")), {}));  // a file where the folder would be
        } else if (kind == Bytes) {
            QVERIFY(WriteFile(path, change.toUtf8()));
        } else {
            auto keeper = MakeBoard(1, false, path);
            StackDeck(*keeper, "5C AS 5D KS 5H JS 2H 3H 4D 6D 7C 8C 5S");
            Play(*keeper, "ok tap1 tap6 ok");
            QVERIFY(PlayOn(*keeper));
        }
        if (kind == Truncated)
            QVERIFY(QFile::resize(path, change.toInt()));
        if (kind == Rows)
            QVERIFY(OtherConnection(path).Exec(change));
        const QByteArray before = FileBytes(path);
        std::optional<OtherConnection> holder;
        if (kind == Locked) {
            holder.emplace(path);
            QVERIFY(holder->Exec(QStringList{"PRAGMA locking_mode=EXCLUSIVE", "BEGIN EXCLUSIVE"}));
        }

        auto board = MakeBoard(1, true, path);
        const QStringList log = LogLines(*board);
        QCOMPARE(log.size(), 4);
        QVERIFY2(log.last().contains(said) && log.last().contains(QDir::toNativeSeparators(path)), qPrintable(log.last()));
        QCOMPARE(board->record.phase, int(kPhaseNoDeal));
        const bool setAside = kind == Bytes || kind == Truncated || kind == Rows;
        QCOMPARE(board->KeepsGame(), setAside);
        ClickButton(*board, kCmdDeal);  // plays on, the file set aside untouched
        if (setAside) {
            QCOMPARE(SetAside(dir).size(), 1);
            QCOMPARE(FileBytes(dir.filePath(SetAside(dir).first())), before);
            const BoardState dealt = StateOf(*board);
            board.reset();
            QCOMPARE(StateOf(*MakeBoard(1, true, path)), dealt);
        } else {
            QVERIFY(SetAside(dir).isEmpty());
            QCOMPARE(LogLines(*board).size(), 6);  // having said it once
            QVERIFY(kind != Locked || FileBytes(path) == before);
        }
    }

    // Opening checks only the kept game's tables, so damaged records do not
    // stop the game coming back; the check of the whole file after the start
    // finds them, and the next action sets the file aside and keeps the game
    // whole in a new one.
    void damagedRecords()
    {
        const auto& [dir, path] = TempKept{};
        MakeBoard(1, false, path)->OnCommand(kCmdDeal);  // the game's row is written
        const int page = OtherConnection(path).Value("SELECT rootpage FROM sqlite_master WHERE name = 'games'").toInt();
        QVERIFY(DamagePage(path, page, 16));
        const QByteArray damaged = FileBytes(path);

        auto board = MakeBoard(1, true, path);
        QCOMPARE(board->record.phase, int(kPhaseDiscard));
        QVERIFY(board->KeepsGame());
        QVERIFY(!GameDatabase::CheckIntact(OtherConnection(path).Db()));
        TapHand(*board, 2);
        QVERIFY(LogLines(*board).last().contains(QStringLiteral("is damaged: it is set aside")));
        QCOMPARE(SetAside(dir).size(), 1);
        QCOMPARE(FileBytes(dir.filePath(SetAside(dir).first())), damaged);
        const BoardState chosen = StateOf(*board);
        board.reset();
        QCOMPARE(StateOf(*MakeBoard(1, true, path)), chosen);
    }

    // A log longer than the list comes back as it was; a new game's short log
    // then has no scroll bar, as on a board that never stopped.
    void longLog()
    {
        const auto& [dir, path] = TempKept{};
        auto board = MakeBoard(1, false, path);
        ClickButton(*board, kCmdDeal);
        {
            const GameBoard::Action action(*board);
            for (int i = 0; i < 40; ++i)
                board->LogMessage(QStringLiteral("Line %1 of a log long enough to wrap in the list, and to need its scroll bar.").arg(i));
            board->LogMessage(QStringLiteral("Could not save the tally to %1.").arg(QStringLiteral("/folder").repeated(580)));  // 4,060 characters
        }
        const BoardState before = StateOf(*board);
        board.reset();
        // Set up as its window is first shown, before its first paint: that
        // paint draws the game brought back, log and all.
        board = std::make_unique<GameBoard>();
        board->KeepGame(path);
        board->setFixedSize(240, 268);
        FirstPaint first;
        board->installEventFilter(&first);
        board->show();
        QTRY_VERIFY(first.log.has_value());
        QCOMPARE(*first.log, before.log);
        QCOMPARE(StateOf(*board), before);
        // Its lines wrapped again on a narrower list (as when the scroll bar
        // appears): a log that showed its end still does; one scrolled back
        // stays where it was as they wrap back.
        QListWidget* log = board->MessageLog();
        QScrollBar* bar = log->verticalScrollBar();
        const int range = bar->maximum();
        log->resize(log->size() - QSize(60, 0));
        QCoreApplication::processEvents();
        QVERIFY(bar->maximum() > range && bar->value() == bar->maximum());
        bar->setValue(0);
        log->resize(log->size() + QSize(60, 0));
        QCoreApplication::processEvents();
        QVERIFY(bar->maximum() == range && bar->value() == 0);
        board->NewGame();
        QCoreApplication::processEvents();
        QVERIFY(!board->MessageLog()->verticalScrollBar()->isVisible());
        // A line taller than the list (a long path) still shows its end.
        board->LogMessage(QStringLiteral("A line long enough to wrap on more lines than the list shows. ").repeated(4));
        QCoreApplication::processEvents();
        const QRect last = log->visualItemRect(log->item(log->count() - 1));
        QVERIFY(last.height() > log->viewport()->height() && last.bottom() < log->viewport()->height());
    }

    // A second copy plays a game of its own that it does not keep, says so
    // once, and can still write what the action records; the first copy's
    // game stays kept, and is written only when it changes.
    void twoCopies()
    {
        const auto& [dir, path] = TempKept{};
        auto first = MakeBoard(1, false, path);
        ClickButton(*first, kCmdDeal);
        // Input that changes nothing writes nothing; a card chosen is written.
        const OtherConnection other(path);
        const auto version = [&other] { return other.Value(QStringLiteral("PRAGMA data_version")).toInt(); };
        const int before = version();
        TapBoard(*first, 2, 2);
        PressKey(*first, Qt::Key_S);  // said, not kept
        QCOMPARE(version(), before);
        TapHand(*first, 3);
        QVERIFY(version() != before);
        const BoardState kept = StateOf(*first);

        auto second = MakeBoard(1, true, path);
        QCOMPARE(LogLines(*second).mid(3), QStringList{"Vennick is running already: this game is not kept."});
        Play(*second, "ok tap1");
        QCOMPARE(LogLines(*second).filter(QStringLiteral("not kept")).size(), 1);
        // Quit mid-game, the game it does not keep ends in the records as
        // abandoned; the first copy's, which comes back, stays under way.
        first->EndUnkeptGame();
        second->EndUnkeptGame();
        QCOMPARE(other.Value("SELECT group_concat(coalesce(outcome, 'under way')) FROM (SELECT outcome FROM games ORDER BY id)").toString(),
                 QStringLiteral("under way,abandoned"));
        second.reset();
        first.reset();
        QCOMPARE(StateOf(*MakeBoard(1, true, path)), kept);
    }

    // The finished game and its tally, with the process killed at each write
    // of the last action (the database's, then the settings'): started again,
    // the tally holds the game exactly once, as an uninterrupted run does.
    void tallyCountedOnce()
    {
        // The last action's write refused (another program holds the file):
        // the game plays on unkept and is counted; the state before it, which
        // a restart brings back, counts nothing more when won again.
        const auto& [dir, path] = TempKept{};
        auto board = MakeBoard(1, false, path);
        PlayToShow(*board);
        board->MovePlayerPegs(100);
        { const GameBoard::Action stored(*board); }
        {
            const OtherConnection holder(path);
            QVERIFY(holder.Exec(QStringLiteral("BEGIN IMMEDIATE")));
            QVERIFY(PlayOn(*board));
        }
        QVERIFY(board->record.gameOver && !board->KeepsGame());
        const int32_t counted = board->record.gamesFor;
        board.reset();
        board = MakeBoard(1, true, path);
        QVERIFY(!board->record.gameOver && PlayOn(*board) && board->record.gameOver);
        QCOMPARE(board->record.gamesFor, counted);
        board.reset();
        if (QStandardPaths::findExecutable(QStringLiteral("strace")).isEmpty())
            QSKIP("strace is not installed (scripts/setup.sh installs it)");
        // What the process printed; "killed" when a signal ended it (strace
        // passes its tracee's on). A process killed midway leaks by design.
        qputenv("ASAN_OPTIONS", "detect_leaks=0");
        const auto run = [](const QStringList& arguments) {
            QProcess process;
            process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            process.start(arguments.first(), arguments.mid(1));
            process.waitForFinished(60000);
            if (process.exitStatus() == QProcess::CrashExit || process.exitCode() == 128 + 9)
                return QStringLiteral("killed");
            return process.exitCode() != 0 ? QStringLiteral("exit %1").arg(process.exitCode())
                                           : QString::fromLatin1(process.readAllStandardOutput()).trimmed();
        };
        const QString step = QStringLiteral(VENNICK_KEEP_STEP);
        const auto& [prepared, preparedFile] = TempKept{};
        QCOMPARE(run({step, QStringLiteral("prepare"), prepared.path()}), QStringLiteral("0 0 0 | 0 0 0"));
        const QString won = QStringLiteral("4 0 1");  // from 0: four games
        int kills = 0;
        for (int n = 1; n < 100; ++n) {
            const auto& [work, workFile] = TempKept{};
            QCOMPARE(QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-a"), prepared.path() + QStringLiteral("/."), work.path()}), 0);
            const QString inject = QStringLiteral("pwrite64,fsync,fdatasync,rename,renameat,renameat2,ftruncate");
            const QString out = run(QStringLiteral("strace -f -qq -o /dev/null -e trace=%1 -e inject=%1:signal=KILL:when=%2")
                                        .arg(inject).arg(n).split(' ') + QStringList{step, QStringLiteral("finish"), work.path()});
            if (out != QStringLiteral("killed")) {
                QCOMPARE(out, QStringLiteral("0 0 0 | ") + won);  // past the last write: nothing stopped
                break;
            }
            ++kills;
            // Started again: the game over and counted, or not over and not
            // counted; finished then, counted once.
            const QString again = run({step, QStringLiteral("finish"), work.path()});
            QVERIFY2(again == won + QStringLiteral(" | ") + won || again == QStringLiteral("0 0 0 | ") + won, qPrintable(again));
        }
        // The database's commit and the settings' save are several writes each.
        qInfo("stopped at %d writes", kills);
        QVERIFY(kills >= 4);
    }

    // Thousands of damaged files and kept games: the loader never crashes
    // and never shows a table the game cannot reach.
    void fuzzLoader()
    {
        const auto& [dir, path] = TempKept{};
        auto board = MakeBoard(1, false, path);
        PlayToShow(*board);
        const QHash<QString, QString> rows = board->KeptGameRows();  // as kept
        board.reset();
        const QByteArray good = FileBytes(path);
        const QStringList names = rows.keys();
        board = MakeBoard(1, true);
        std::mt19937 random(1207);
        const auto roll = [&random](int n) { return int(random() % unsigned(n)); };
        // Bounded in time as well, for the sanitizers' build.
        const QDeadlineTimer limit(std::chrono::seconds(30));
        int cases = 0, renewed = 0;
        for (; cases < 3000 && !limit.hasExpired(); ++cases) {
            for (const QString& name : QDir(dir.path()).entryList({kFileName + QStringLiteral("*")}, QDir::Files))
                if (!name.endsWith(QStringLiteral(".lock")))  // the board's own, held
                    QFile::remove(dir.filePath(name));
            // A damaged file: bytes changed, a run zeroed, or cut short.
            QByteArray bytes = good;
            const int kind = cases % 2 == 0 ? roll(3) : -1;
            if (kind == 0)
                for (int k = 1 + roll(8); k > 0; --k)
                    bytes[roll(int(bytes.size()))] = char(roll(256));
            else if (kind == 1)
                bytes.replace(roll(int(bytes.size())), 1 + roll(4096), QByteArray(4096, 0)).truncate(good.size());
            else if (kind == 2)
                bytes.truncate(roll(int(bytes.size())));
            QVERIFY(WriteFile(path, bytes));
            // Else a kept game with one value changed: a number, a count, text.
            if (kind < 0) {
                const QString name = names[roll(int(names.size()))];
                QStringList values = rows.value(name).split(' ');
                const int change = roll(4);
                if (change == 1)
                    values.removeAt(roll(int(values.size())));
                else if (change == 2)
                    values.append(QString::number(roll(60)));
                else  // the value is drawn before its place
                    values[roll(int(values.size()))] = change == 0 ? QString::number(roll(200) - 50) : QStringLiteral("1e9x");
                QVERIFY(OtherConnection(path).Exec(QStringLiteral("UPDATE kept_game SET value='%1' WHERE name='%2'").arg(values.join(' '), name)));
            }
            board->KeepGame(path);
            board->RestoreGame();
            QVERIFY2(PossibleRecord(board->record), qPrintable(QStringLiteral("case %1").arg(cases)));
            // Writing into a file that passed the start's check of the kept
            // tables, whatever the rest of it holds: kept there, or in a new
            // file when the write finds it damaged.
            board->NewGame();
            QVERIFY(PossibleRecord(board->record));
            QVERIFY2(board->KeepsGame(), qPrintable(LogLines(*board).join(" / ")));
            renewed += LogLines(*board).last().contains(QStringLiteral("is damaged: it is set aside"));
        }
        qInfo("%d damaged files and games loaded; %d found damaged by a write and renewed", cases, renewed);
        QVERIFY(cases >= 300);
    }
};

VENNICK_TEST(StoreTest);
#include "StoreTest.moc"
