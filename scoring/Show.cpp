#include "game/GameBoard.h"
#include "scoring/HandCount.h"

#include <QPushButton>

#include <algorithm>

namespace {

bool GameWon(const GameBoard& board)
{
    return board.PlayerScore() == board.GameHole() || board.OpponentScore() == board.GameHole();
}

QString Suffix(int id)
{
    return id == kCmdScorePlayerHand     ? QStringLiteral(" for your hand")
           : id == kCmdScoreOpponentHand ? QStringLiteral(" for his hand")
                                         : QStringLiteral(" for the crib");
}

// What follows a count: after a hand the other hand or the crib, after the
// crib the next deal; nothing once the game is won.
void AfterCount(GameBoard& board, int id)
{
    GameRecord& r = board.record;
    if (id == kCmdScoreCrib) {
        board.SetButtonShown(board.ActionButton(kCmdScoreCrib), false);
        board.LogDiscardAdvice();
        if (!GameWon(board)) {
            board.ShowStep(kCmdDeal);
            board.RecordDeal();
        }
        return;
    }
    // The non-dealer's hand is counted first, the dealer's second; phase 9 is
    // how a hand count knows it is the second one and the crib comes next.
    const bool second = r.phase == kPhaseHandCounted;
    r.phase = kPhaseHandCounted;
    if (!GameWon(board))
        board.ShowStep(second ? kCmdScoreCrib : id == kCmdScorePlayerHand ? kCmdScoreOpponentHand : kCmdScorePlayerHand);
}

// A hand or the crib counted and pegged; the user's own, when they count
// their own hands, is asked of them instead.
void CountAndPeg(GameBoard& board, int id)
{
    const GameRecord& r = board.record;
    const bool users = id == kCmdScorePlayerHand || (id == kCmdScoreCrib && r.playerCrib == 1);
    if (users && r.manualCount != 0)
        return board.AskCount(id);
    CardId cards[5];
    board.CountedCards(id, cards);
    board.PegPoints(users ? kSidePlayer : kSideOpponent, board.CountHand(cards), Suffix(id), board.HandReasons(cards));
    AfterCount(board, id);
}

} // namespace

void GameBoard::CountedCards(int id, CardId cards[5]) const
{
    static const int kSlots[3][4] = {{1, 2, 3, 4}, {7, 8, 9, 10}, {0, 5, 6, 11}};
    const int* places = kSlots[id == kCmdScorePlayerHand ? 0 : id == kCmdScoreOpponentHand ? 1 : 2];
    for (int i = 0; i < 4; ++i)
        cards[i] = record.deal[places[i]];
    cards[4] = record.deal[12];
}

int GameBoard::PointsInView(int id) const
{
    // The crib's only once counted, not while the user is asked its count.
    if (record.showInView == 0 || (id == kCmdScoreCrib && record.countAsked == kCmdScoreCrib))
        return -1;
    CardId cards[5];
    CountedCards(id, cards);
    return CountHandCards(cards, id == kCmdScoreCrib);
}

void GameBoard::ScorePlayerHand()
{
    AnnounceTable(Turned::Hand, kSidePlayer);
    CountAndPeg(*this, kCmdScorePlayerHand);
}

void GameBoard::ScoreOpponentHand()
{
    AnnounceTable(Turned::Hand, kSideOpponent);
    CountAndPeg(*this, kCmdScoreOpponentHand);
}

void GameBoard::ScoreCrib()
{
    // Phase 10 makes the count apply the crib's rule for flushes.
    record.phase = kPhaseCribCounted;
    CardId cards[5];
    CountedCards(kCmdScoreCrib, cards);

    // The crib is laid face up in its owner's row; the other row is cleared.
    const bool playersCrib = record.playerCrib == 1;
    CardSprite* ownRow = playersCrib ? record.playerPileSprites : record.opponentPileSprites;
    CardSprite* otherRow = playersCrib ? record.opponentPileSprites : record.playerPileSprites;
    for (int i = 0; i < 4; ++i) {
        ownRow[i].rank1 = CardRank(cards[i]) + 1;
        ownRow[i].suit1 = CardSuit(cards[i]) + 1;
        otherRow[i].suit1 = kSuitEmpty;
        Invalidate(ownRow[i].rect);
        Invalidate(otherRow[i].rect);
    }
    // The whole show stays in view until the next deal: both hands, face up,
    // back in their places, each with its points.
    for (int p = 1; p <= 4; ++p) {
        for (auto [sprite, card] : {std::pair(&record.playerHandSprites[p], record.deal[p]),
                                    std::pair(&record.opponentHandSprites[p], record.deal[6 + p])}) {
            sprite->faceDown = 0;
            sprite->rank1 = CardRank(card) + 1;
            sprite->suit1 = CardSuit(card) + 1;
            Invalidate(sprite->rect);
        }
    }
    SetShowInView(true);

    AnnounceTable(Turned::Crib);
    CountAndPeg(*this, kCmdScoreCrib);
}

void GameBoard::ShowStep(int id)
{
    if (id == kCmdDeal)
        return SetButtonShown(ActionButton(kCmdDeal), true);
    const bool users = id == kCmdScorePlayerHand || (id == kCmdScoreCrib && record.playerCrib == 1);
    // Counted at once, or asked of the user, without a button to press first.
    if (record.autoShow != 0 || (users && record.manualCount != 0)) {
        for (int shown : {kCmdOk, kCmdScorePlayerHand, kCmdScoreOpponentHand, kCmdScoreCrib})
            SetButtonShown(ActionButton(shown), false);
        return OnCommand(id);
    }
    if (id == kCmdScorePlayerHand)
        ShowScorePlayerHand();
    else if (id == kCmdScoreOpponentHand)
        ShowScoreOpponentHand();
    else
        ShowScoreCrib();
}

void GameBoard::AskCount(int id)
{
    // Only Peg answers: a count button still shown (Manual turned on in
    // Options meanwhile) would ask again for ever.
    for (int shown : {kCmdOk, kCmdScorePlayerHand, kCmdScoreOpponentHand, kCmdScoreCrib})
        SetButtonShown(ActionButton(shown), false);
    record.countAsked = id;
    record.countTyped = 0;
    LogMessage(id == kCmdScoreCrib ? QStringLiteral("How many points in your crib?")
                                   : QStringLiteral("How many points in your hand?"));
    SyncCountEntry();
}

void GameBoard::OnPegCount()
{
    const int id = record.countAsked;
    if (id == 0)
        return;
    CardId cards[5];
    CountedCards(id, cards);
    const int right = CountHand(cards);
    const int claimed = std::clamp(record.countTyped, 0, 99);
    const QString what = id == kCmdScoreCrib ? QStringLiteral("crib") : QStringLiteral("hand");
    if (claimed > right) {
        LogMessage(QStringLiteral("Your %1 counts less than %2.").arg(what).arg(claimed));
        return AskCount(id);
    }
    record.countAsked = 0;
    // For the records, beside what the cards count.
    record.dealClaims[id == kCmdScoreCrib ? 1 : 0] = claimed;
    SyncCountEntry();

    const QList<ScoreItem> reasons = HandReasons(cards);
    QList<ScoreItem> held;
    QList<ScoreItem> missed;
    // Which reasons were missed, where the claim leaves no doubt; otherwise the whole count.
    const bool split = SplitClaim(reasons, claimed, held, missed);
    const QString missedWords = split ? ReasonsLine(missed) : QStringLiteral("your %1 counts ").arg(what) + ReasonsLine(reasons);
    if (claimed == right) {
        PegPoints(kSidePlayer, right, Suffix(id), reasons);
    } else if (record.muggins != 0) {
        PegPoints(kSidePlayer, claimed, Suffix(id), held);
        // A claim that wins the game leaves nothing to take.
        if (!GameWon(*this))
            PegPoints(kSideOpponent, right - claimed,
                      QStringLiteral(" you missed") + (record.explainScores != 0 ? QStringLiteral(": ") + missedWords : QString()),
                      {}, QStringLiteral("Muggins: "));
    } else {
        // Said before the points, which may end the game; the whole count is
        // not given here when Explain gives it after the points.
        LogMessage(!split && record.explainScores != 0 ? QStringLiteral("You missed %1.").arg(right - claimed)
                                                       : QStringLiteral("You missed %1: %2.").arg(right - claimed).arg(missedWords));
        PegPoints(kSidePlayer, right, Suffix(id), reasons);
    }
    AfterCount(*this, id);
}
