#pragma once

#include <QString>
#include <cstdint>

// A card: 0..51. Rank 0 ace .. 9 ten, 10 jack, 11 queen, 12 king; suit 0..3.
using CardId = int32_t;

constexpr int CardRank(CardId card) { return card % 13; }
constexpr int CardSuit(CardId card) { return card / 13; }
// Value for the running count and for fifteens: ace 1 .. ten 10, court cards 10.
constexpr int CardValue(CardId card) { return CardRank(card) < 10 ? CardRank(card) + 1 : 10; }
// The same value for a card held by rank1 (1 ace .. 13 king).
constexpr int Rank1Value(int rank1) { return rank1 < 10 ? rank1 : 10; }
// The rank of the jack, for His Nobs and His Heels.
constexpr int kJackRank = 10;
// The running count of the play never passes it.
constexpr int kMaxCount = 31;

// Steps of a deal. Everything below kPhaseCountStart is the discard and the play;
// the show phases (15, 9, 10) lie above it, and pegging relies on that order.
enum Phase : int32_t {
    kPhaseNoDeal = 0,
    kPhaseDiscard = 1,
    kPhasePlay = 2,
    kPhaseHandCounted = 9,
    kPhaseCribCounted = 10,
    kPhasePlayOver = 15,
    kPhaseGameOver = 20,
};
constexpr int32_t kPhaseCountStart = 9;

// Side codes wherever an operation takes a side.
enum Side : int32_t { kSidePlayer = 1, kSideOpponent = 2 };

// Hole numbers on a track.
constexpr int32_t kStartHole = 0;
constexpr int32_t kGameHole = 121;
// The hole that ends a short game, on the same track.
constexpr int32_t kShortGameHole = 61;
// The highest score of a loser who pays double (a skunk) and four times (a
// double skunk), in a game to each hole.
constexpr int32_t SkunkScore(int32_t gameHole) { return gameHole == kShortGameHole ? 30 : 90; }
constexpr int32_t DoubleSkunkScore(int32_t gameHole) { return gameHole == kShortGameHole ? 15 : 60; }
constexpr int32_t kBackStartHole = 122;
constexpr int kHoleCount = 123;

// A rectangle in board coordinates; right and bottom are exclusive.
struct Rect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;

    bool Contains(int32_t x, int32_t y) const { return x >= left && x < right && y >= top && y < bottom; }
    bool operator==(const Rect&) const = default;
};

struct HolePoint {
    int32_t x = 0;
    int32_t y = 0;
    bool operator==(const HolePoint&) const = default;
};

// suit1 values of a card place besides 1..4.
constexpr int32_t kSuitEmpty = 0;
constexpr int32_t kSuitBack = 5;

// One place on the table where a card may be drawn.
struct CardSprite {
    Rect rect;
    int32_t faceDown = 0;
    int32_t highlighted = 0;
    int32_t rank1 = 0;  // rank + 1 of the card shown
    int32_t suit1 = 0;  // suit + 1; kSuitBack a back; kSuitEmpty nothing
};

// The ranks (rank1) laid since the running count was last reset, ended by -1.
// At most eight cards; the ninth entry only ever holds the end marker.
struct PlaySequence {
    int32_t entries[9] = {-1, -1, -1, -1, -1, -1, -1, -1, -1};
};

// Where a deal's points came from, as its record keeps them.
enum PointSource : int32_t { kFromPegging = 0, kFromHand = 1, kFromCrib = 2, kFromHeels = 3 };
constexpr int kPointSources = 4;
// A hand or crib not counted (yet) in this deal.
constexpr int32_t kNotCounted = -1;
// The highest count of a hand of four with the starter.
constexpr int kMaxHandCount = 29;

// All state of the game in progress.
struct GameRecord {
    CardId deal[13] = {};
    int32_t phase = kPhaseNoDeal;
    int32_t playerCrib = 0;
    int32_t savedPlayerCrib = 0;
    int32_t selected[6] = {};
    int32_t opponentDiscarded = 0;
    int32_t runningCount = 0;
    int32_t playerPlayIndex = 0;
    int32_t opponentPlayIndex = 0;
    PlaySequence playSequence;
    int32_t lastToPlay = 0;

    int32_t playerBackHole = 0;
    int32_t playerFrontHole = 0;
    int32_t opponentBackHole = 0;
    int32_t opponentFrontHole = 0;
    Rect playerBackPegRect;
    Rect playerFrontPegRect;
    Rect opponentBackPegRect;
    Rect opponentFrontPegRect;

    int32_t gameOver = 0;
    int32_t gamesFor = 0;
    int32_t gamesAgainst = 0;
    QString ownerName;

    Rect countRect;
    int32_t shownCount = 0;
    int32_t countVisible = 0;
    int32_t boardStyle = 0;
    // 1: every score in the log is followed by a line of its reasons.
    int32_t explainScores = 0;
    // 1: short sounds for cards laid, points, your turn and the game's end.
    int32_t sounds = 0;
    // 1: a screen reader hears each fact once, in fewer words (the log unchanged).
    int32_t briefAnnouncements = 0;
    int32_t scaleX = 0;
    int32_t scaleY = 0;
    // Where the table starts in the window, in device pixels: a window larger
    // than the table at its factor has it centred on the green.
    int32_t originX = 0;
    int32_t originY = 0;
    int32_t firstPaintPending = 0;

    // The Options' opponent (0 Standard, 1 Expert) and the one that plays the
    // deal in progress, fixed at its deal.
    int32_t opponent = 0;
    int32_t dealOpponent = 0;
    // Each side's cards still in hand are all worth more than this: the room
    // under 31 at which it was last passed over in this deal (0: never).
    int32_t playerGoRoom = 0;
    int32_t opponentGoRoom = 0;
    // The expected points of the user's discard in this deal and of the best one.
    double playerDiscardValue = 0.0;
    double bestDiscardValue = 0.0;

    CardSprite opponentHandSprites[6];
    CardSprite playerHandSprites[6];
    CardSprite opponentPileSprites[4];
    CardSprite playerPileSprites[4];
    CardSprite starterSprite;

    // Choices of Options, as stored: "Manual", "Muggins", "Pause", "AutoShow"
    // (0 or 1) and "Length" (121 or 61, from the next game on).
    int32_t manualCount = 0;
    int32_t muggins = 0;
    int32_t pauseAfterScores = 1;
    int32_t autoShow = 0;
    int32_t lengthChoice = kGameHole;
    // "Chances" (0 or 1): the status line and the board's tooltip show the
    // user's chance of winning.
    int32_t showChances = 0;
    // "NameCards": 1 logs each card the computer lays, with the count.
    int32_t nameComputerCards = 0;
    // Of the game in progress: its length in force, the count it asks of the
    // user (a command id: kCmdScorePlayerHand or kCmdScoreCrib; 0 none) with
    // what was typed so far, and 1 while the show lies counted in view.
    int32_t gameLength = kGameHole;
    int32_t countAsked = 0;
    int32_t countTyped = 0;
    int32_t showInView = 0;
    // The game's row among the records of games; 0 before its first deal.
    int32_t recordedGameId = 0;
    // This deal's points so far, [side - 1][PointSource]; hand and crib
    // kNotCounted until their count.
    int32_t dealPoints[2][kPointSources] = {{0, kNotCounted, kNotCounted, 0}, {0, kNotCounted, kNotCounted, 0}};
    // What the user claimed of their own hand and crib in this deal ([0] the
    // hand, [1] the crib; kNotCounted none), and what muggins took of it.
    int32_t dealClaims[2] = {kNotCounted, kNotCounted};
    int32_t dealMuggins = 0;
    // The cards laid in this deal in order, each as side * 52 + card with
    // side 0 the user and 1 the computer; -1 after the last.
    int32_t dealLaid[8] = {-1, -1, -1, -1, -1, -1, -1, -1};

    // Hole centres of both tracks, indexed by hole number.
    HolePoint playerHoles[kHoleCount];
    HolePoint opponentHoles[kHoleCount];
};
