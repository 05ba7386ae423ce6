#include "bench/StoreBench.h"
#include "bench/StatsBench.h"
#include "bench/Timing.h"

#include "game/GameBoard.h"
#include "shell/GameApp.h"
#include "shell/MainFrame.h"
#include "store/Database.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QListWidget>
#include <QProcess>
#include <QSettings>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <future>
#include <random>
#include <vector>

namespace {

constexpr int kRuns = 51;
constexpr int kStarts = 21;

double Milliseconds(const QElapsedTimer& timer) { return static_cast<double>(timer.nsecsElapsed()) / 1e6; }

double Percentile(std::vector<double> values, double share)
{
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, static_cast<size_t>(share * static_cast<double>(values.size())))];
}

// A board as the program makes it, shown and painted once.
std::unique_ptr<GameBoard> ShownBoard(const QString& kept)
{
    auto board = std::make_unique<GameBoard>();
    if (!kept.isEmpty())
        board->KeepGame(kept);
    board->setFixedSize(240, 268);
    board->show();
    // Under X11 the window is painted once the server has shown it, which
    // may take more than one turn of the event loop.
    while (board->record.firstPaintPending)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return board;
}

// A user taking the next step, as the game bench's: returns after one action.
void NextAction(GameBoard& board, std::mt19937& random)
{
    GameRecord& r = board.record;
    if (r.gameOver) {
        board.NewGame();
        return;
    }
    for (int id : {kCmdDeal, kCmdSendToCrib, kCmdScorePlayerHand, kCmdScoreOpponentHand, kCmdScoreCrib, kCmdOk})
        if (board.IsButtonShown(id))
            return board.OnCommand(id);
    if (r.phase == kPhaseDiscard) {
        int p = static_cast<int>(random() % 6) + 1;
        while (r.selected[p - 1])
            p = p % 6 + 1;
        return board.OnCardTap(p, r.playerHandSprites[p - 1]);
    }
    for (int p = 2; p <= 5; ++p)
        if (r.playerHandSprites[p - 1].suit1 != kSuitEmpty && r.runningCount + CardValue(r.deal[p - 1]) <= 31)
            return board.OnCardTap(p, r.playerHandSprites[p - 1]);
}

} // namespace

int StartupChild(int argc, char** argv, const char* mode)
{
    std::future<void> prepared = CGameApp::StartPreparing();  // as main does
    CGameApp app(argc, argv);
    prepared.wait();
    const bool kept = std::strcmp(mode, "kept") == 0;
    if (!kept)  // the frame as the program made it before it kept its game
        qputenv("XDG_DATA_HOME", "/dev/null/vennick");  // no folder can be made there
    app.InitInstance();
    GameBoard& board = *app.MainFrame()->Board();
    while (board.record.firstPaintPending)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    // Painted: the moment goes to the parent, which knows when it started us,
    // with what its yardsticks take: the window's size, the log's text size
    // and its lines.
    const QSize size = app.MainFrame()->frameSize();
    std::printf("%lld %dx%d %d %d\n", static_cast<long long>(std::chrono::steady_clock::now().time_since_epoch().count()),
                size.width(), size.height(), board.MessageLog()->font().pixelSize(), board.MessageLog()->count());
    return kept && board.record.phase == kPhaseNoDeal ? 1 : 0;  // 1: nothing was restored
}

namespace {

// A process from its start to the end of its first paint, which it reports,
// started while this program holds its own connection to the display (an X
// server left with no client resets itself, and the next start waits for it);
// with the rest of what it says (the program: its window's size, the log's
// text size and lines).
double StartupMilliseconds(const QString& program, const QStringList& arguments, const QTemporaryDir& data,
                           QStringList* rest = nullptr)
{
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_DATA_HOME"), data.filePath(QStringLiteral("data")));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), data.filePath(QStringLiteral("config")));
    child.setProcessEnvironment(environment);
    const auto started = std::chrono::steady_clock::now().time_since_epoch().count();
    child.start(program, arguments);
    child.waitForFinished(30000);
    bool ok = false;
    QStringList said = QString::fromLatin1(child.readAllStandardOutput()).trimmed().split(QLatin1Char(' '));
    const long long painted = said.takeFirst().toLongLong(&ok);
    if (rest)
        *rest = said;
    if (child.exitCode() != 0 || !ok)
        std::printf("(a start-up run failed: %s %s)\n", qPrintable(program), qPrintable(arguments.join(' ')));
    return static_cast<double>(painted - started) / 1e6;
}

} // namespace

void RunStoreBench(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Settings in memory; the database on the disk, where its syncs are real.
    QTemporaryDir settings(QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm/vennick-bench-XXXXXX")
                                                                    : QDir::tempPath() + QStringLiteral("/vennick-bench-XXXXXX"));
    QTemporaryDir data(QDir::currentPath() + QStringLiteral("/vennick-bench-XXXXXX"));
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    const QString keptFile = data.filePath(QStringLiteral("data/Quorvan/Vennick/vennick.sqlite"));
    QApplication app(argc, argv);
    std::mt19937 random(20261207u);

    // Actions of several games: each action, then its transaction (fsync
    // included) at the end of the action around it.
    std::vector<double> actions, transactions;
    {
        auto board = ShownBoard(keptFile);
        board->hide();
        // Then on to a late deal of a game, with a long log, for the restore below.
        for (int i = 0; i < 20000 && (i < 600 || board->record.phase != kPhasePlay || board->MessageLog()->count() < 60); ++i) {
            QElapsedTimer timer;
            timer.start();
            {
                const GameBoard::Action action(*board);
                NextAction(*board, random);
                actions.push_back(Milliseconds(timer));
                timer.restart();
            }
            transactions.push_back(Milliseconds(timer));
        }
    }
    // A deal's row with its decisions, written alone (the action's commit
    // is timed above), and what the rows make of the file.
    std::vector<double> rows;
    {
        auto board = ShownBoard(keptFile);
        board->hide();
        for (int i = 0; i < kRuns; ++i) {
            const GameBoard::Action action(*board);
            QElapsedTimer timer;
            timer.start();
            board->RecordDeal();
            rows.push_back(Milliseconds(timer));
        }
        QSqlQuery size(board->database->Connection());
        if (size.exec(QStringLiteral("SELECT (SELECT page_count * page_size FROM pragma_page_count(), pragma_page_size())"
                                     " * 1.0 / count(*), avg(length(play)), count(*) FROM deals"))
            && size.next())
            std::printf("\nRecords: a deal's row with its decisions written in median %.3f ms, longest %.3f ms; the file "
                        "%.0f bytes a deal (%d deals, their play %.0f characters on average)\n",
                        Percentile(rows, 0.5), Percentile(rows, 1.0), size.value(0).toDouble(), size.value(2).toInt(),
                        size.value(1).toDouble());
    }

    std::printf("\nKept game: an action's transaction (fsync included): median %.2f ms, 90th percentile %.2f ms, "
                "longest %.2f ms; the actions themselves median %.2f ms (%zu actions, file on %s)\n",
                Percentile(transactions, 0.5), Percentile(transactions, 0.9), Percentile(transactions, 1.0),
                Percentile(actions, 0.5), actions.size(), qPrintable(QDir::currentPath()));

    std::vector<double> restores;
    int lines = 0;
    for (int i = 0; i < kRuns; ++i) {
        auto board = ShownBoard(QString());  // painted, keeping nothing yet
        QElapsedTimer timer;
        timer.start();
        board->KeepGame(keptFile);
        board->RestoreGame();  // as the first paint's setup does
        restores.push_back(Milliseconds(timer));
        lines = board->MessageLog()->count();
        if (board->record.phase == kPhaseNoDeal)
            std::printf("(nothing was restored)\n");
    }
    std::printf("Kept game: restored (the file opened and checked, the game read, checked and put in the window) in "
                "median %.2f ms, 90th percentile %.2f ms (%d log lines)\n", Percentile(restores, 0.5),
                Percentile(restores, 0.9), lines);

    // Start-up: a process from its start to the end of its first paint, the
    // program with this game kept against a bare Qt window as large as the
    // game's (a program linking Qt Widgets alone), the same window showing
    // one line of text, and a window with the game's furniture (menu bar,
    // status line, buttons, a log as long as the kept one) and nothing else.
    QDir().mkpath(data.filePath(QStringLiteral("config/Quorvan")));
    QFile::copy(settings.path() + QStringLiteral("/Quorvan/Vennick.conf"), data.filePath(QStringLiteral("config/Quorvan/Vennick.conf")));
    const QString self = QCoreApplication::applicationFilePath();
    const QString bare = QCoreApplication::applicationDirPath() + QStringLiteral("/vennick_bare_window");
    QStringList said;
    StartupMilliseconds(self, {QStringLiteral("--startup"), QStringLiteral("kept")}, data, &said);
    if (said.size() != 3)
        said = {QStringLiteral("480x600"), QStringLiteral("10"), QStringLiteral("60")};
    const QString& windowSize = said[0];
    const std::pair<QString, QStringList> runs[] = {{self, {QStringLiteral("--startup"), QStringLiteral("kept")}},
                                                    {self, {QStringLiteral("--startup"), QStringLiteral("unkept")}},
                                                    {bare, {windowSize}},
                                                    {bare, {windowSize, QStringLiteral("text")}},
                                                    {bare, {windowSize, QStringLiteral("furnished"), said[1], said[2]}}};
    std::vector<double> starts[std::size(runs)];
    for (int i = 0; i < kStarts; ++i) {
        for (size_t m = 0; m < std::size(runs); ++m)
            starts[m].push_back(StartupMilliseconds(runs[m].first, runs[m].second, data));
    }
    // The same kept game beside 10,000 games of records: a start reads the
    // kept game alone, the records wait for the first paint.
    {
        GameDatabase records;
        records.Open(data.filePath(QStringLiteral("data/Quorvan/Vennick/vennick.sqlite")));
        MakeRecords(records.Connection(), random);
    }
    std::vector<double> withRecords;
    for (int i = 0; i < kStarts; ++i)
        withRecords.push_back(StartupMilliseconds(runs[0].first, runs[0].second, data));
    const double kept = Percentile(starts[0], 0.5), unkept = Percentile(starts[1], 0.5);
    const double window = Percentile(starts[2], 0.5), text = Percentile(starts[3], 0.5);
    const double furnished = Percentile(starts[4], 0.5);
    std::printf("Start-up to the end of the first paint (medians of %d starts each, windows of %s): the program "
                "bringing its kept game back %.1f ms, the program keeping nothing %.1f ms; a bare Qt window %.1f ms, the same window "
                "with one line of text %.1f ms, a window with the game's furniture (%s-pixel text, %s log lines) and nothing else %.1f ms. "
                "Kept / bare window %.2f, kept / window with text %.2f, furnished window / bare window %.2f, kept / furnished window %.2f, "
                "kept / keeping nothing %.2f\n", kStarts, qPrintable(windowSize), kept, unkept, window, text, qPrintable(said[1]),
                qPrintable(said[2]), furnished, kept / window, kept / text, furnished / window, kept / furnished, kept / unkept);
    std::printf("Start-up with the same kept game beside 10,000 games of records: %.1f ms\n", Percentile(withRecords, 0.5));
}
