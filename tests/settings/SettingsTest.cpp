#include "settings/OptionsDialog.h"
#include "settings/Settings.h"
#include "settings/TempStore.h"

#include <QRadioButton>

#include <pwd.h>
#include <random>
#include <sys/stat.h>
#include <thread>

namespace {

enum StoreKind { Plain, Pipe, ReadOnlyFolder, Unreadable };
const QFile::Permissions kReadOnly = QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther;

} // namespace

// The stored values: the first run, reading them back, damaged values and files.
class SettingsTest : public QObject {
    Q_OBJECT

private slots:
    void ownerName()
    {
        QCOMPARE(OwnerNameFromGecos("  Ada Byron \t,Room 12,555-1234,"), QStringLiteral("Ada Byron"));
        QCOMPARE(OwnerNameFromGecos("Zo\xc3\xab Ng"), QStringLiteral("Zo\u00eb Ng"));
        QCOMPARE(OwnerNameFromGecos(",Room 12"), QStringLiteral("You"));
        // The account's own name, looked up here the simple way.
        const passwd* account = getpwuid(getuid());
        QCOMPARE(SystemOwnerName(), OwnerNameFromGecos(account && account->pw_gecos ? account->pw_gecos : ""));
    }

    // A store that is missing is created with the defaults; any other
    // is read, taking only whole 32-bit numbers, and never rewritten by a load.
    // A store the program cannot use never stops the game: the tally goes on
    // in memory, and what is there is left alone unless it can be rewritten clean.
    void stores_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QByteArray>("content");  // of a Plain store; null: none
        // As read: For (-1: the store is not read), Against, Crib, Board, Explain, Sounds.
        // A save rewrites every store that is read, but in a read-only folder.
        QTest::addColumn<QList<int>>("values");
        const QByteArray five("[General]\nAgainst=7\nBoard=2\nCrib=0\nExplain=1\nFor=5\nSounds=1\n");
        const QList<int> defaults{0, 0, 1, 1, 0, 0}, unread{-1, 0, 1, 1, 0, 0};
        QByteArray garbage;
        for (std::mt19937 random(7); garbage.size() < 4096;)
            garbage.append(static_cast<char>(random() % 256));
        QTest::newRow("no store") << int(Plain) << QByteArray() << defaults;
        QTest::newRow("Wooden, Crib 0, explained, sounds") << int(Plain) << five << QList<int>{5, 7, 0, 2, 1, 1};
        QTest::newRow("Board 4 is Embossed, Crib 2 is 1") << int(Plain) << QByteArray("[General]\nBoard=4\nCrib=2\n") << QList<int>{0, 0, 1, 4, 0, 0};
        // Negative counts were never written: they count as missing, as an Explain or Sounds that is not 0 or 1.
        QTest::newRow("negative tallies, Explain 2, Sounds -1")
            << int(Plain) << QByteArray("[General]\nFor=-5\nAgainst=-1\nExplain=2\nSounds=-1\n") << defaults;
        QTest::newRow("not numbers") << int(Plain) << QByteArray("[General]\nFor=five\nAgainst=7x\nCrib=yes\nBoard=2.5\n") << defaults;
        // The largest 32-bit value, then values that cut to 32 bits would read as -1, 0 and 2 (Wooden).
        QTest::newRow("32 bits and beyond")
            << int(Plain) << QByteArray("[General]\nFor=2147483647\nAgainst=2147483648\nCrib=4294967296\nBoard=4294967298\n")
            << QList<int>{2147483647, 0, 1, 1, 0, 0};
        QTest::newRow("garbage bytes") << int(Plain) << garbage << defaults;
        QTest::newRow("truncated") << int(Plain) << five.left(five.indexOf("Crib") + 2) << QList<int>{0, 7, 1, 2, 0, 0};
        QTest::newRow("huge") << int(Plain) << five + QByteArray(8 << 20, 'x') << unread;
        QTest::newRow("a named pipe, not a file") << int(Pipe) << QByteArray() << unread;
        QTest::newRow("read-only folder") << int(ReadOnlyFolder) << five << QList<int>{5, 7, 0, 2, 1, 1};
        QTest::newRow("unreadable file") << int(Unreadable) << five << unread;
    }

    void stores()
    {
        QFETCH(int, kind);
        QFETCH(QByteArray, content);
        QFETCH(QList<int>, values);
        const bool writable = values[0] >= 0 && kind != ReadOnlyFolder;
        TempStore store;
        if (kind == Pipe)
            QVERIFY(QDir().mkpath(store.Folder()) && mkfifo(QFile::encodeName(store.FileName()).constData(), 0644) == 0);
        else if (!content.isNull())
            store.Write(content);
        if (kind == ReadOnlyFolder || kind == Unreadable)
            QVERIFY(kind == ReadOnlyFolder ? QFile::setPermissions(store.Folder(), kReadOnly)
                                           : QFile::setPermissions(store.FileName(), QFile::WriteOwner));
        const QFileInfo before(store.FileName());
        const int32_t gamesFor = std::max(values[0], 0), won = gamesFor < INT32_MAX ? gamesFor + 4 : gamesFor;
        const QString owner = values[0] >= 0 ? SystemOwnerName() : QStringLiteral("You");
        const auto tally = [&owner](qint64 gamesWon, qint64 lost) {
            return QStringList{owner + QStringLiteral(": %1").arg(gamesWon), QStringLiteral("Opponent: %1").arg(lost),
                               QStringLiteral("Click Deal to start a new game.")};
        };
        {
            const Unprivileged unprivileged(kind == ReadOnlyFolder || kind == Unreadable);
            auto board = MakeBoard(1, true);
            QCOMPARE(LogLines(*board), tally(gamesFor, values[1]));
            QCOMPARE((QList<int>{board->record.boardStyle, board->record.explainScores, board->record.sounds}), values.mid(3));
            if (kind == Plain)
                QCOMPARE(store.Content(), content.isEmpty() ? QByteArray("[General]\nAgainst=0\nAutoShow=0\nBoard=1\nBrief=0\nChances=0\nCrib=1\nExplain=0\nFor=0\nLength=121\nManual=0\nMuggins=0\nNameCards=0\nOpponent=0\nPause=1\nSounds=0\n") : content);
            // The first crib follows the stored one: after 1 the opponent's.
            board->OnDeal();
            QCOMPARE(LogLines(*board).last(), values[2] ? QStringLiteral("Opponent's Crib.") : QStringLiteral("Your Crib."));
            // Meanwhile another copy, on another machine sharing the home, lost a game,
            // saved it and died holding the lock: neither copy's game is lost, and
            // the save is not held up by a lock seconds old.
            const int against = values[1] + (writable ? 1 : 0);
            if (writable) {
                store.Write(QStringLiteral("[General]\nAgainst=%1\n").arg(against).toUtf8());
                QFile lock(store.FileName() + QStringLiteral(".save.lock"));
                QVERIFY(lock.open(QIODevice::WriteOnly) && lock.write("999999999\nvennick\nanother-machine\n") > 0 && lock.flush() && lock.setFileTime(QDateTime::currentDateTime().addSecs(-5), QFileDevice::FileModificationTime));
            }
            // A game won from far ahead counts 4; the tally is saved where possible and survives New game.
            const QDeadlineTimer second(1000);
            board->PegPoints(kSidePlayer, kGameHole, QStringLiteral(" for your hand"));
            QVERIFY(!second.hasExpired() && !QApplication::activeModalWidget());
            // A save that fails is said once, with the store's path; the tally stays in hand.
            const QString unsaved = QStringLiteral("Could not save the tally to %1: it is kept while Vennick runs.").arg(store.FileName());
            QCOMPARE(LogLines(*board).last(), writable ? QStringLiteral("Review this game: Ctrl+R.") : unsaved);
            board->SaveSettings();
            QCOMPARE(LogLines(*board).count(unsaved), writable ? 0 : 1);
            board->NewGame();
            QCOMPARE(LogLines(*board), tally(won, against));
            board->OnDeal();  // the crib still turns
            QCOMPARE(LogLines(*board).last(), values[2] ? QStringLiteral("Your Crib.") : QStringLiteral("Opponent's Crib."));
        }
        if (kind == ReadOnlyFolder)
            QFile::setPermissions(store.Folder(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        const QFileInfo after(store.FileName());
        if (writable) {  // rewritten clean, with every value that could be read or merged; the crib turned with New game
            QCOMPARE(store.Content(), QStringLiteral("[General]\nAgainst=%1\nAutoShow=0\nBoard=%2\nBrief=0\nChances=0\nCrib=%3\nExplain=%4\nFor=%5\nLength=121\nManual=0\nMuggins=0\nNameCards=0\nOpponent=0\nPause=1\nSounds=%6\n")
                                          .arg(values[1] + 1).arg(values[3]).arg(values[2] ? 0 : 1).arg(values[4]).arg(won).arg(values[5]).toUtf8());
        } else {
            QCOMPARE((QList<qint64>{after.exists(), after.isDir(), after.size()}),
                     (QList<qint64>{before.exists(), before.isDir(), before.size()}));
            if (kind != Pipe)  // a pipe is not read: that would block
                QCOMPARE(store.Content(), content);
        }
    }

    // The choices of the count, the pace and the length: read when 0 or 1
    // (121 or 61), anything else the default; the length in force from the next game.
    void choices()
    {
        // Each: the store, then Manual, Muggins, Pause, AutoShow, Length and NameCards as read.
        for (const auto& [content, values] :
             {std::pair(QByteArray("[General]\nFor=1\n"), QList<int>{0, 0, 1, 0, 121, 0}),
              std::pair(QByteArray("[General]\nManual=1\nMuggins=1\nPause=0\nAutoShow=1\nLength=61\nNameCards=1\n"), QList<int>{1, 1, 0, 1, 61, 1}),
              std::pair(QByteArray("[General]\nManual=2\nMuggins=-1\nPause=no\nAutoShow=1.0\nLength=60\nNameCards=yes\n"), QList<int>{0, 0, 1, 0, 121, 0})}) {
            TempStore store;
            store.Write(content);
            const TempKept kept;
            auto board = MakeBoard(1, true, kept.path);
            const GameRecord& r = board->record;
            QCOMPARE((QList<int>{r.manualCount, r.muggins, r.pauseAfterScores, r.autoShow, r.lengthChoice, r.nameComputerCards}), values);
            // With the computer's cards named, its card and the count come before its points.
            if (r.nameComputerCards != 0) {
                StackDeck(*board, "5H 5S 5D 5C AS 2S TD JD QD KD TC JC 9H");
                Play(*board, "ok tap1 tap2 ok tap2");
                const QStringList lines = LogLines(*board);
                const QString card = GameBoard::CardWords(board->record.opponentPileSprites[0]);
                const qsizetype laid = lines.indexOf(QStringLiteral("Opponent lays the %1, count 15.").arg(card));
                QVERIFY2(laid > 0 && lines.value(laid + 1).startsWith(QStringLiteral("Opponent pegs 2")), qPrintable(lines.join('|')));
                board->NewGame();
            }

            // Each choice turned over by its key in Options, during a game: kept and
            // saved, the length only for the next game, which the log says (the game
            // under way is played to the stored length).
            board->OnDeal();
            WhenDialogOpens(board.get(), [](QDialog& dialog) {
                auto* options = qobject_cast<COptionsDlg*>(&dialog);
                // Muggins first, as it may still be off-limits; then Manual and the rest.
                for (auto [key, box] : {std::pair(Qt::Key_M, options->MugginsBox()), std::pair(Qt::Key_O, options->ManualBox()),
                                              std::pair(Qt::Key_M, options->MugginsBox()), std::pair(Qt::Key_P, options->PauseBox()),
                                              std::pair(Qt::Key_S, options->AutoShowBox()), std::pair(Qt::Key_G, options->ShortGameBox()),
                                              std::pair(Qt::Key_C, options->ChancesBox()),
                                              std::pair(Qt::Key_N, options->NameCardsBox())}) {
                    const bool was = box->isChecked();
                    QTest::keyClick(dialog.windowHandle(), key, Qt::AltModifier);
                    QTRY_VERIFY(box->isChecked() != was || !box->isEnabled());
                }
                QTest::keyClick(dialog.focusWidget(), Qt::Key_Return);
            });
            const QList<int> untouched{r.opponent, r.sounds, r.explainScores};  // left as they were shown
            board->OnOptions();
            const int length = values[4] == 121 ? 61 : 121;
            QCOMPARE((QList<int>{r.manualCount, r.muggins, r.pauseAfterScores, r.autoShow, r.lengthChoice, board->GameHole(), r.nameComputerCards}),
                     (QList<int>{1 - values[0], values[0] ? 0 : 1, 1 - values[2], 1 - values[3], length, values[4], 1 - values[5]}));
            QCOMPARE((QList<int>{r.opponent, r.sounds, r.explainScores}), untouched);
            QCOMPARE(LogLines(*board).last(), QStringLiteral("The next game is played to %1.").arg(length));
            QVERIFY(store.Content().contains(QStringLiteral("Length=%1\n").arg(length).toUtf8()));
            QVERIFY(r.showChances == 1 && store.Content().contains("Chances=1\n"));
            // Chosen back during the game, and again, the log says so each time;
            // chosen back after New, before the first deal (0), the length is the
            // game's at once, and kept with it.
            for (const int next : {values[4], length, 0}) {
                if (next == 0) {
                    board->NewGame();
                    QCOMPARE(board->GameHole(), length);
                }
                WhenDialogOpens(board.get(), [](QDialog& dialog) {
                    qobject_cast<COptionsDlg*>(&dialog)->ShortGameBox()->click();
                    QTest::keyClick(dialog.focusWidget(), Qt::Key_Return);
                });
                board->OnOptions();
                if (next != 0)
                    QCOMPARE(LogLines(*board).last(), QStringLiteral("The next game is played to %1.").arg(next));
            }
            board.reset();
            QCOMPARE(MakeBoard(1, true, kept.path)->GameHole(), values[4]);
        }
    }

    // Tab enters each group of Options at its chosen button, whichever it is
    // (Expert stored, Wooden). Brief announcements, off unless stored, turned
    // on by its key and kept.
    void optionsByKeys()
    {
        TempStore store;
        store.Write("[General]\nOpponent=1\nBoard=2\n");
        auto board = MakeBoard(1, true);
        QCOMPARE(board->record.briefAnnouncements, 0);
        QStringList focused;
        WhenDialogOpens(board.get(), [&focused](QDialog& dialog) {
            for (int i = 0; i < 14; ++i) {
                if (auto* radio = qobject_cast<QRadioButton*>(dialog.focusWidget()); radio && !focused.contains(radio->text()))
                    focused.append(radio->text());
                QTest::keyClick(dialog.focusWidget(), Qt::Key_Tab);
            }
            QTest::keyClick(dialog.windowHandle(), Qt::Key_B, Qt::AltModifier);
            QTRY_VERIFY(qobject_cast<COptionsDlg*>(&dialog)->BriefBox()->isChecked());
            QTest::keyClick(dialog.focusWidget(), Qt::Key_Return);
        });
        board->OnOptions();
        QCOMPARE(focused, (QStringList{"Wooden", "E&xpert"}));
        QCOMPARE((QList<int>{board->record.briefAnnouncements, board->record.opponent}), (QList<int>{1, 1}));
        QVERIFY(store.Content().contains("Brief=1\n"));
    }

    // The store as other copies and the user change it under a running game:
    // deleted, it is written again (at the next New) with the tally in hand;
    // written by another copy while this one waits for the lock, it is read
    // again before the two tallies are merged; values this version does not
    // own stay through every save.
    void storeChangedMeanwhile()
    {
        TempStore store;
        store.Write("[General]\nFor=2\nFuture=7\n[Sounds]\nVolume=3\n");
        auto board = MakeBoard(1, true);
        // The other copy holds the lock, saves a lost game and lets go.
        QLockFile other(store.FileName() + QStringLiteral(".save.lock"));
        QVERIFY(other.tryLock(0));
        std::thread copy([&store, &other] {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            WriteFile(store.FileName(), "[General]\nAgainst=1\nFor=2\nFuture=7\n[Sounds]\nVolume=3\n");
            other.unlock();
        });
        board->PegPoints(kSideOpponent, kGameHole, QStringLiteral(" for his hand"));  // 4 games against
        copy.join();
        const QSettings saved(QStringLiteral("Quorvan"), QStringLiteral("Vennick"));
        QCOMPARE((QList<int>{saved.value("Against").toInt(), saved.value("Future").toInt(), saved.value("Sounds/Volume").toInt()}),
                 (QList<int>{5, 7, 3}));

        board->NewGame();
        QVERIFY(QFile::remove(store.FileName()));
        board->PegPoints(kSidePlayer, kGameHole, QStringLiteral(" for your hand"));  // 4 games, not saved
        board->NewGame();
        QCOMPARE(QSettings(QStringLiteral("Quorvan"), QStringLiteral("Vennick")).value(QStringLiteral("For")).toInt(), 6);

        // A save that fails while the folder is read-only is made by the next
        // that can write, which counts the games won meanwhile once.
        QVERIFY(QFile::setPermissions(store.Folder(), kReadOnly));
        {
            const Unprivileged unprivileged(true);
            board->PegPoints(kSidePlayer, kGameHole, QStringLiteral(" for your hand"));  // 4 games, not saved
        }
        QVERIFY(QFile::setPermissions(store.Folder(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        board->NewGame();
        QCOMPARE(QSettings(QStringLiteral("Quorvan"), QStringLiteral("Vennick")).value(QStringLiteral("For")).toInt(), 10);
    }
};

VENNICK_TEST(SettingsTest);
#include "SettingsTest.moc"
