#pragma once

#include "game/GameRecord.h"
#include "presentation/ImageHolder.h"
#include "scoring/ScoreReasons.h"

#include <QBasicTimer>
#include <QHash>
#include <QList>
#include <QRect>
#include <QString>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <random>
#include <utility>

class QListWidget;
struct PlayView;
struct PlayValues;
struct ShowOdds;
struct SplitValue;
class QPushButton;
class QSpinBox;
class GameDatabase;

// Command ids of the six action buttons.
enum ActionCommand : int {
    kCmdDeal = 1,
    kCmdSendToCrib = 3,
    kCmdScorePlayerHand = 4,
    kCmdScoreOpponentHand = 5,
    kCmdOk = 6,
    kCmdScoreCrib = 7,
    // Pegs the count the user typed for their own hand or crib.
    kCmdPegCount = 8,
};

// The game window. It holds the whole game record; every game operation is a
// member, defined in the folder of the subsystem it belongs to:
// game/ (deal, input, log, pegs), scoring/ (counting, show, pegging),
// play/ (the play and the computer), presentation/ (holes, layout, images,
// painting), settings/ (stored values, Options).
class GameBoard : public QWidget {
    Q_OBJECT

public:
    explicit GameBoard(QWidget* parent = nullptr);
    ~GameBoard() override;

    GameRecord record;

    // Where the deal draws its numbers: the generator below, seeded once from
    // the system's entropy. Tests put a scripted source here to stack the deck.
    std::function<int()> randomSource;
    // Its state is part of the kept game, so a restored game deals on alike.
    std::mt19937_64 generator;

    // --- game/: dealing and the crib
    void OnDeal();
    void DealHand();
    void SortByRank(int first, int last);
    void OnSendToCrib();
    void NewGame();
    void SyncCardSprites();

    // --- game/: phases, action buttons and input
    void OnCommand(int id);
    void OnLButtonDown(QPoint point);
    void OnKeyDown(int key);
    void OnKeyUp(int key);
    void OnCardTap(int position, CardSprite& sprite);
    int SelectedCount() const;
    void ShowOk();
    void ShowScoreOpponentHand();
    void ShowScorePlayerHand();
    void ShowScoreCrib();
    // Whether an action button is shown; false before the buttons exist.
    bool IsButtonShown(int id) const;
    // The action button of a command id, or null before the first paint.
    QPushButton* ActionButton(int id) const;
    // Shows or hides one action button; nothing before the buttons exist.
    void SetButtonShown(QPushButton* button, bool shown);
    // The hand position (1..6) a key selects, or 0.
    static int HandPositionKey(int key);
    // The command Enter would press now, or 0 when no button is shown.
    int ButtonForEnter() const;
    // Acts now on a release of Enter or Escape still waiting to prove it is
    // not a repeat; other input and commands come after it.
    void ActOnPendingRelease();

    // --- game/: message log
    // A screen reader hears spoken instead where it is given: the line with
    // what a listener cannot glance at (the totals, the keys).
    void LogMessage(const QString& text, const QString& spoken = QString());
    // The reasons of a score in a line of their own, when "Explain each score" is on.
    void LogReasons(const QList<ScoreItem>& reasons);
    QListWidget* MessageLog() const { return messageLog; }
    QSpinBox* CountEntry() const { return countEntry; }

    // --- game/: score track and pegs
    int PlayerScore() const { return record.playerFrontHole; }
    int OpponentScore() const { return record.opponentFrontHole; }
    // The hole that ends the game in progress: 121, or 61 in a short game.
    int GameHole() const { return record.gameLength == kShortGameHole ? kShortGameHole : kGameHole; }
    void MovePlayerPegs(int points);
    void MoveOpponentPegs(int points);
    void SetPlayerBackHole(int hole);
    void SetPlayerFrontHole(int hole);
    void SetOpponentBackHole(int hole);
    void SetOpponentFrontHole(int hole);
    void UpdatePegRects(bool invalidate);
    void InvalidatePegRects();
    void RefreshCount();

    // --- scoring/
    int CountHand(const CardId cards[5]) const;
    // The reasons of the same count, under the same rule.
    QList<ScoreItem> HandReasons(const CardId cards[5]) const;
    // The five cards of a count (a command id): the hand or the crib, then the starter.
    void CountedCards(int id, CardId cards[5]) const;
    // The points of a count as the show in view shows them; -1 when not shown.
    int PointsInView(int id) const;
    void ScorePlayerHand();
    void ScoreOpponentHand();
    void ScoreCrib();
    // With "Explain each score" on, the reasons follow the announcement in a line of their own.
    // lead: a text before the announcement ("Muggins: ").
    void PegPoints(int side, int points, const QString& suffix, const QList<ScoreItem>& reasons = {},
                   const QString& lead = {});
    // Games a win adds to the tally: 1, 2 when the loser has 90 or less, 4 when 60 or less;
    // in a 61-point game 30 and 15.
    static int32_t GamesForWin(int loserScore, int gameHole = kGameHole);
    // The next step of the show (a command id, kCmdDeal after the crib): its
    // button, or the count at once when the show is counted without asking.
    void ShowStep(int id);
    // The user's own count of their hand or crib: asked, typed, pegged.
    void AskCount(int id);
    void OnCountKey(int key);
    void OnPegCount();
    // Whether a key types the count while one is asked.
    bool IsCountKey(int key) const;
    // The count entry and its Peg button follow countAsked and countTyped.
    void SyncCountEntry();
    // Lays the show in view, or takes it away, with its points.
    void SetShowInView(bool on);
    // Where the points of a count (a command id) stand in the show in view.
    Rect ShowPointsRect(int id) const;
    // The winner's tally grown by what the loser's score earns it.
    void AddWinToTally();

    // --- play/
    void StartPlay();
    void PlayerLaysCard(CardSprite& sprite);  // the play half of a card tap
    void PlayerPlaysCard(int rank1);
    void ComputerTurn();
    void ComputerPlaysCard(int rank1);
    bool PlayerCannotPlay() const;
    bool ComputerCannotPlay() const;
    // Starts a new count: the running count to 0, no cards in it, 0 shown.
    void ResetCount();
    void OnOk();
    void ChooseComputerDiscards();
    int ChooseComputerCard() const;  // hand position 1..4, or 0 for none
    static double DiscardValue(int rank1a, int rank1b);
    // The Expert's card (hand position 1..4, or 0), by the evaluator.
    int ChooseExpertCard() const;
    // The Expert's values of a side's cards (positions as PlayViewOf gives
    // them): chances of winning near the hole when it plays for the game,
    // which forGame then tells, else points. The coach shows the same.
    PlayValues ExpertPlays(int side, int positions[4], bool* forGame = nullptr) const;
    // The Expert's splits of a side's six cards, with their chances near
    // the hole when it plays for the game, which forGame then tells.
    std::array<SplitValue, 15> ExpertSplits(int side, bool* forGame = nullptr) const;
    // Whether the Expert lays its cards and discards near the hole by its
    // chance of winning the game rather than by points. The game's Expert
    // does; self-play seats say for themselves, so the table of chances is
    // made, and the benchmark's match measured, against the points Expert.
    bool expertForGame = true;
    // What a side (kSidePlayer or kSideOpponent) knows of the play; positions
    // gets the hand position (1..4) of each card in the view.
    PlayView PlayViewOf(int side, int positions[4]) const;
    // A side that still holds cards is passed over at the count: remember it.
    void NotePassedOver();
    // The user's chance of winning the game from what the user can see, both
    // sides played as the Expert plays: the table's before a deal, the
    // evaluator's during one; below 0 once the game is over.
    double PlayerChance() const;
    // What decides the game after the play as this side sees it: the hole
    // and what the crib may count over the cards the side has not seen.
    ShowOdds ShowOddsOf(int side) const;
    // The coach: Help > Hint, and the line on the user's discard.
    void OnHint();
    void NoteDiscardValues();
    // With "Explain each score" on, after the crib: the user's discard against the best.
    void LogDiscardAdvice();

    // --- presentation/
    void BuildHoleMap();
    void ResetTable();
    // A board rectangle in window coordinates, covering its device pixels.
    QRect ScaledRect(const Rect& r) const;
    // A window point in device pixels, which the factors divide.
    QPoint DevicePoint(QPointF point) const;
    // The message log's board rectangle.
    Rect LogRect() const;
    // The game window's size in device pixels for a scale factor; without the
    // band it ends at the log's border.
    QSize DeviceWindowSize(int scale, bool band = true) const;
    void Invalidate(const Rect& r);
    void LoadImages();
    void ReloadBoardBitmap();
    // The scale factors for a game window of this size, each at least 1.
    static int ScaleFactorX(int width);
    int ScaleFactorY(int height) const;
    // The factor and the table's origin for the window's size, square and
    // centred; true when they changed.
    bool FitTable();
    // Window pixels of text that is boardPixels high on the table at a factor.
    static int TextPixels(int boardPixels, int scale, qreal ratio);

    BitmapInfo boardInfo;
    BitmapInfo cardInfo;
    BitmapInfo pegInfo;
    ImageHolder boardBitmap;
    ImageHolder suitFaceBitmaps[4];
    ImageHolder backBitmap;
    ImageHolder rankGlyphBitmap;
    ImageHolder playerPegBitmap;
    ImageHolder opponentPegBitmap;
    ImageHolder digitBitmap;

    // --- settings/
    void LoadSettings();
    void SaveSettings();
    void OnOptions();
    void ApplyBoardStyle(int style);
    // True while the store lacks values of this run that a save could not
    // write: loading then keeps them rather than going back to older ones.
    bool storeBehind = false;
    // The tally as this window last read it from the store or wrote it there;
    // a save adds what was won since to what the store then holds.
    int32_t storedFor = 0;
    int32_t storedAgainst = 0;
    // The kept game whose end the stored tally holds ("Counted"); 0 none.
    quint64 countedGame = 0;

    // --- store/: the game kept in the database after every action
    // From now on keeps this window's game in the database at path and brings
    // the kept one back for the first paint. The program calls it; a board
    // made without it keeps nothing.
    void KeepGame(const QString& path);
    // The same with the file opened already (OpenKeptFile).
    void KeepGame(struct KeptFile&& file);
    // Whether this window's game is kept (not in a second copy, nor after a
    // write failed).
    bool KeepsGame() const;
    // The action's transaction, for what must be written with the action (the
    // records of deals and games): begun by the first call within an action,
    // committed at the action's end together with the game. Null outside an
    // action, and when there is no database.
    GameDatabase* ActionDatabase();
    // Marks an action while it lives; the end of the outermost one stores the
    // game and commits, then writes the tally it held back.
    class Action {
    public:
        explicit Action(GameBoard& board);
        ~Action();
        Action(const Action&) = delete;
        Action& operator=(const Action&) = delete;

    private:
        GameBoard& board;
    };
    void EndAction();
    // After the whole file's check or a write found it damaged: the file set
    // aside, a new one made, and the game written whole into it.
    void KeepInNewFile();
    // Writes what changed of the game in the action's transaction and commits;
    // a file the write finds damaged is renewed (KeepInNewFile) when it may.
    bool StoreGame(bool mayRenew = true);
    // Before the first paint: the kept game back, or a fresh table and a line
    // saying why the file was not used.
    void RestoreGame();
    bool ReadKeptGame();
    QHash<QString, QString> KeptGameRows();
    QStringList KeptLogLines() const;
    // The tally after a game's end: held until the finished game is kept.
    void SaveTally();
    // Whether the stored tally has already counted this kept game's end.
    bool TallyHoldsGame() const;
    // A new name for the game New starts.
    void NumberNewGame();
    std::unique_ptr<GameDatabase> database;
    std::unique_ptr<struct GameKeeper> keeper;
    int actionDepth = 0;

    // --- store/: the records of games and deals
    // At the deal: this deal's points start at none; the first deal of a game
    // writes the game's row.
    void RecordDealStart();
    // Points that reach the board, filed under their source.
    void NoteDealPoints(int side, int points);
    // A card laid in the play, for the deal's record of decisions.
    void NoteCardLaid(int side, const CardSprite& card);
    // The deal's row, once its crib is counted.
    void RecordDeal();
    // The game's row finished (at the end of a game) or abandoned (at New
    // during a game), with the deal under way; nothing without a game.
    void RecordGameEnd();
    // As the program quits: a game this run does not keep (a second copy's)
    // cannot come back, so its records end it as abandoned.
    void EndUnkeptGame();
    // Seconds since 1970 for the records; tests set their own clock.
    std::function<qint64()> recordClock;

    // --- game/: views of the record in words
    // The board's tooltip: both scores and whose crib it is.
    QString BoardTip() const;
    // The status line: the tooltip and what the game waits for; at the game's
    // end the final score and what the tally gained.
    QString StatusLine() const;
    // The longest status line this board can show, by which the frame sizes
    // the status bar.
    QString LongestStatus() const;
    // The parts of both: "Your crib" or "Opponent's crib"; what the game waits
    // for ("Your turn"); at the end, "You lost 105 to 121: 1 game.".
    QString CribWords() const;
    QString WaitingFor() const;
    // "you 62% to win", or nothing once the game is over.
    QString ChanceWords() const;
    QString GameSummary() const;
    // Both scores as a sentence says them: "you 43, opponent 47".
    QString ScoreWords() const;
    // After the first deal and before the game's end.
    bool GameInProgress() const;

signals:
    // Something the status line shows may have changed; sent once after a
    // burst of changes, when the event loop next runs.
    void StatusChanged();
    // A cue was played (GameBoard::Cue), with or without a device to hear it.
    void CueSounded(int cue);
    // A row of the records was written.
    void RecordsChanged();

public:

    // --- accessibility/: the table as a screen reader presents it. Each of
    // these returns at once while no assistive technology listens.
    // Says a line wherever the screen reader's focus is; the lines of one turn
    // of the event loop are said together, after the table's own events.
    void Announce(const QString& text);
    // What the table has just turned up, put into words and announced.
    enum class Turned { Deal, Choice, Starter, Laid, Hand, Crib };
    // which: the hand position (Choice) or the side (Laid, Hand).
    void AnnounceTable(Turned what, int which = 0);
    // A button that appears is what Enter presses next: said last, if it is
    // still shown at the end of the turn.
    void AnnounceButton(QPushButton* button);
    // A kept game brought back: said as S says it, in place of the fresh
    // table's lines, which its log replaced.
    void AnnounceKeptGame();
    // The table's looks changed: its accessible tree follows once per turn of
    // the event loop, as the paint does.
    void AccessibleTableChanged();
    // The card of a hand position (1..6) that a key took gets the accessible focus.
    void FocusCardByKey(int position);
    // "Five of Hearts"; empty for a place that shows no face.
    static QString CardWords(const CardSprite& sprite);
    // Why a card's key or tap (position 1..6), or Enter or Hint (0), did nothing.
    void AnnounceRefusal(int position);
    // The computer's card has left the user, who holds cards, none that fits:
    // their go, said once a count.
    void AnnouncePlayerGo();
    // S the score, C the count with its cards, Y your hand with the keys, R
    // the last announcement again, W your chance, P the play of this deal, O
    // its show as counted; nothing in the game changes.
    void SpeakState(int key);
    // What S says: both totals, whose crib and the key for the next step; at
    // the end, the summary.
    QString StatusWords() const;
    // The game's last announcement, which R says again; kept with the game.
    QString lastHeard;
    // The same, with what this action has announced and not yet said.
    QString LastAnnouncement() const;
    // The first card of the hand gets the accessible focus.
    void FocusFirstCard();
    // Short sounds for what a listener waits for; only with "Sounds" on.
    enum class Cue { YouLay, OpponentLays, Points, YourTurn, GameOver };
    // Plays the cue once the ones before it have sounded; never waits.
    void PlayCue(Cue cue);

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    bool event(QEvent* event) override;

private:
    // Writes the four values, the tally merged with the store's, under its lock.
    bool WriteStore(class QSettings& settings);
    void PlaceCountRect();
    // Schedules StatusChanged once for everything changed until then.
    void NoteStatusChange();
    void MovePegs(int points, void (GameBoard::*setBack)(int), void (GameBoard::*setFront)(int),
                  const int32_t& frontHole);
    // The factors, the buttons and log, the settings and the kept game: once,
    // as the window is first exposed (or first painted, unshown).
    void FirstPaintSetup();
    void CreateActionButtons();
    void CreateCountEntry();
    // A control at its board rectangle, placed again (with its text size)
    // whenever the factor or the origin changes.
    void PlaceControl(QWidget* control, const Rect& place);
    void PlaceControls();
    QList<std::pair<QWidget*, Rect>> placedControls;
    QPushButton* NewActionButton(int id, const QString& caption, const Rect& place);
    // The text size of the buttons and the log.
    QFont ControlFont() const;
    void PaintCard(class QPainter& painter, const CardSprite& sprite);
    // A number of one or two digits, drawn in the 16-pixel width from `at`.
    void PaintNumber(class QPainter& painter, int n, QPoint at);
    void PaintImage(class QPainter& painter, const QImage& image, QRect source, QPoint target);

    QPushButton* dealButton = nullptr;
    QPushButton* sendToCribButton = nullptr;
    QPushButton* scorePlayerHandButton = nullptr;
    QPushButton* scoreOpponentHandButton = nullptr;
    QPushButton* scoreCribButton = nullptr;
    QPushButton* okButton = nullptr;
    QListWidget* messageLog = nullptr;
    class CuePlayer* cuePlayer = nullptr;
    QPushButton* pegCountButton = nullptr;
    // Shows the count typed; its arrows set it with the mouse.
    QSpinBox* countEntry = nullptr;

    // Keys whose press this window saw, with the press's time.
    QHash<int, quint64> keysDown;
    struct KeyRelease {
        int key = 0;
        quint64 time = 0;
        quint64 pressTime = 0;
    };
    KeyRelease lastRelease;
    // The last release of a key whose press this window did not see.
    KeyRelease unseenRelease;
    // Runs while the last release of Enter or Escape waits to act.
    QBasicTimer pendingRelease;
    QBasicTimer pendingStatus;
};
