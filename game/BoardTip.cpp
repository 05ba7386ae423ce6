#include "game/GameBoard.h"
#include "game/Quantity.h"
#include "settings/Settings.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QTimerEvent>
#include <QToolTip>

#include <cmath>

QString GameBoard::CribWords() const
{
    const GameRecord& r = record;
    // Before a deal the crib named is the one the next deal gives.
    const bool yourCrib = r.phase == kPhaseNoDeal ? r.playerCrib == 0 : r.playerCrib != 0;
    return yourCrib ? QStringLiteral("Your crib") : QStringLiteral("Opponent's crib");
}

QString GameBoard::BoardTip() const
{
    const QString chance = record.showChances != 0 ? ChanceWords() : QString();
    return record.ownerName + QLatin1Char(' ') + QString::number(PlayerScore()) + QStringLiteral(" \u00b7 Opponent ")
           + QString::number(OpponentScore()) + QStringLiteral(" \u00b7 ") + CribWords()
           + (chance.isEmpty() ? QString() : QStringLiteral(" \u00b7 ") + chance);
}

QString GameBoard::ChanceWords() const
{
    const double chance = PlayerChance();
    if (chance < 0.0)
        return QString();
    return QStringLiteral("you %1% to win").arg(std::lround(100.0 * chance));
}

QString GameBoard::ScoreWords() const
{
    return QStringLiteral("you %1, opponent %2").arg(PlayerScore()).arg(OpponentScore());
}

bool GameBoard::GameInProgress() const
{
    return record.phase != kPhaseNoDeal && record.gameOver == 0;
}

QString GameBoard::GameSummary() const
{
    const bool won = PlayerScore() == GameHole();
    const int loser = won ? OpponentScore() : PlayerScore();
    const int32_t games = GamesForWin(loser, GameHole());
    const QString margin = games == 4 ? QStringLiteral("a double skunk, ") : games == 2 ? QStringLiteral("a skunk, ") : QString();
    return (won ? QStringLiteral("You won %2 to %1: ") : QStringLiteral("You lost %1 to %2: ")).arg(loser).arg(GameHole()) + margin
           + Quantity(games, "game", "games") + QLatin1Char('.');
}

namespace {

// What the game can wait for, as the status line says it.
enum Waiting {
    kCountCrib, kCountHand, kSendToCrib, kPressOk, kScoreHand, kScoreComputersHand, kScoreCrib, kChooseTwo, kChooseOne,
    kLead, kTurn, kDealFirst, kDealNext, kWaitings
};
constexpr const char* kWaitingWords[kWaitings] = {
    "Count your crib", "Count your hand", "Click Send To Crib", "Press Ok", "Score your hand", "Score the computer's hand",
    "Score the crib", "Choose two cards for the crib", "Choose one more card for the crib", "Your lead", "Your turn",
    "Click Deal to start", "Click Deal for the next hand"};

} // namespace

QString GameBoard::StatusLine() const
{
    if (record.gameOver != 0)
        return GameSummary() + QStringLiteral(" Click New to play again.");
    return BoardTip() + QStringLiteral(" \u00b7 ") + WaitingFor();
}

QString GameBoard::LongestStatus() const
{
    // Three-digit scores and the longer crib; a game's summary is shorter.
    QLatin1String longest("");
    for (const char* words : kWaitingWords)
        longest = std::max(longest, QLatin1String(words), [](auto a, auto b) { return a.size() < b.size(); });
    // The frame measures this before the first paint reads the owner's name,
    // which is the account's or, without a store, "You": the longer counts.
    const QString account = SystemOwnerName();
    const QString& name = account.size() > kDefaultOwnerName.size() ? account : kDefaultOwnerName;
    // With Show my chances the chance's words come before the last part.
    const QString chance = record.showChances != 0 ? QStringLiteral("you 100% to win \u00b7 ") : QString();
    return name + QStringLiteral(" 120 \u00b7 Opponent 120 \u00b7 Opponent's crib \u00b7 ") + chance + longest;
}

QString GameBoard::WaitingFor() const
{
    const GameRecord& r = record;
    // The button shown tells the next step; without one the user is to choose or lay a card.
    Waiting waiting;
    if (r.countAsked != 0)
        waiting = r.countAsked == kCmdScoreCrib ? kCountCrib : kCountHand;
    else if (IsButtonShown(kCmdSendToCrib))
        waiting = kSendToCrib;
    else if (IsButtonShown(kCmdOk))
        waiting = kPressOk;
    else if (IsButtonShown(kCmdScorePlayerHand))
        waiting = kScoreHand;
    else if (IsButtonShown(kCmdScoreOpponentHand))
        waiting = kScoreComputersHand;
    else if (IsButtonShown(kCmdScoreCrib))
        waiting = kScoreCrib;
    else if (r.phase == kPhaseDiscard)
        waiting = SelectedCount() == 0 ? kChooseTwo : kChooseOne;
    else if (r.phase == kPhasePlay)
        waiting = r.runningCount == 0 ? kLead : kTurn;
    else
        waiting = r.phase == kPhaseNoDeal ? kDealFirst : kDealNext;
    return QLatin1String(kWaitingWords[waiting]);
}

void GameBoard::NoteStatusChange()
{
    if (!pendingStatus.isActive())
        pendingStatus.start(0, this);
}

bool GameBoard::event(QEvent* event)
{
    // A key held down acts once: its repeats press no shortcut (New by Alt+N).
    if (event->type() == QEvent::ShortcutOverride && static_cast<QKeyEvent*>(event)->isAutoRepeat()) {
        event->accept();
        return true;
    }
    if (event->type() != QEvent::ToolTip)
        return QWidget::event(event);
    const auto* help = static_cast<QHelpEvent*>(event);
    // Empty until the first paint sets the factors.
    const QRect boardArea = ScaledRect(Rect{0, 0, boardInfo.bmWidth, boardInfo.bmHeight});
    if (boardArea.contains(help->pos()))
        QToolTip::showText(help->globalPos(), BoardTip(), this, boardArea);
    else
        QToolTip::hideText();
    return true;
}
