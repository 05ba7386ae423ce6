#include "game/GameBoard.h"

#include <cstdint>
#include <limits>

namespace {

// The tally is kept across runs; a counter at its ceiling stays there rather
// than wrapping to a negative number of games.
int32_t AddGames(int32_t tally, int32_t games)
{
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    return tally > kMax - games ? kMax : tally + games;
}

bool IsShowPhase(int32_t phase)
{
    return phase == kPhaseHandCounted || phase == kPhaseCribCounted || phase == kPhasePlayOver;
}

} // namespace

int32_t GameBoard::GamesForWin(int loserScore, int gameHole)
{
    // A loser short of the skunk line (91, or 31 in a 61-point game) pays
    // double; short of the double skunk line (61, or 16) four times.
    int32_t games = 1;
    if (loserScore <= SkunkScore(gameHole))
        games += 1;
    if (loserScore <= DoubleSkunkScore(gameHole))
        games += 2;
    return games;
}

void GameBoard::AddWinToTally()
{
    if (PlayerScore() == GameHole())
        record.gamesFor = AddGames(record.gamesFor, GamesForWin(OpponentScore(), GameHole()));
    else if (OpponentScore() == GameHole())
        record.gamesAgainst = AddGames(record.gamesAgainst, GamesForWin(PlayerScore(), GameHole()));
}

void GameBoard::PegPoints(int side, int points, const QString& suffix, const QList<ScoreItem>& reasons,
                          const QString& lead)
{
    NoteDealPoints(side, points);
    const QString announced = lead + (side == kSidePlayer ? QStringLiteral("You peg ") : QStringLiteral("Opponent pegs "))
        + QString::number(points) + suffix + QLatin1Char('.');
    // Heard, the points end with both totals, which a listener cannot glance
    // at; brief announcements give them once at the end of the turn.
    const auto withTotals = [&] {
        return record.briefAnnouncements != 0 ? announced : announced.chopped(1) + QStringLiteral(": ") + ScoreWords() + QLatin1Char('.');
    };

    if (points <= 0) {
        // During the play a card that scores nothing passes in silence; in the
        // show every count is announced, even a nought.
        if (points == 0 && IsShowPhase(record.phase))
            LogMessage(announced);
    } else if (side == kSidePlayer) {
        MovePlayerPegs(points);
        PlayCue(Cue::Points);
        LogMessage(announced, withTotals());
        LogReasons(reasons);
        // The computer waits until the user has seen the points, unless the
        // user has chosen not to pause.
        if (record.phase < kPhaseCountStart && record.pauseAfterScores != 0)
            ShowOk();
    } else {
        MoveOpponentPegs(points);
        PlayCue(Cue::Points);
        LogMessage(announced, withTotals());
        LogReasons(reasons);
        if (record.phase < kPhaseCountStart && PlayerCannotPlay()) {
            NotePassedOver();  // before the count may start again below
            AnnouncePlayerGo();
            if (!ComputerCannotPlay()) {
                ShowOk();
            } else {
                // The computer's scoring card leaves nobody able to play: the
                // count starts again, and below 31 that card also takes the go,
                // unless its points have already won the game.
                const bool go = points != 1 && record.runningCount < 31 && OpponentScore() < GameHole();
                ResetCount();
                if (go)
                    PegPoints(kSideOpponent, 1, QStringLiteral(" for a go"));
            }
        }
    }

    // The first side home ends the game once: the verdict, and the winner's
    // tally grown by what the loser's score earns it, saved at once.
    auto endGame = [this](const QString& verdict) {
        record.gameOver = 1;
        PlayCue(Cue::GameOver);
        LogMessage(verdict, GameSummary());
        LogMessage(QStringLiteral("Please click New to play again."), QStringLiteral("Ctrl+N for a new game."));
        LogMessage(QStringLiteral("Review this game: Ctrl+R."));
        // A kept game whose end the tally holds already (counted before a
        // restart brought back an older state of it) is not counted again.
        if (!TallyHoldsGame())
            AddWinToTally();
        SaveTally();
        RecordGameEnd();
    };
    if (PlayerScore() == GameHole() && record.gameOver == 0)
        endGame(QStringLiteral("You won."));
    if (OpponentScore() == GameHole() && record.gameOver == 0)
        endGame(QStringLiteral("You lost."));
    if (PlayerScore() == GameHole() || OpponentScore() == GameHole()) {
        // Only New starts another game; "Deal" keeps whatever state it had.
        for (int id : {kCmdSendToCrib, kCmdScorePlayerHand, kCmdScoreOpponentHand, kCmdScoreCrib, kCmdOk, kCmdPegCount})
            SetButtonShown(ActionButton(id), false);
        record.phase = kPhaseGameOver;
    }
}
