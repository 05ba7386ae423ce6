#include "game/GameBoard.h"
#include "scoring/HandCount.h"
#include "store/Database.h"
#include "store/Records.h"

#include <QDateTime>
#include <QSqlQuery>
#include <QVariant>

#include <algorithm>

namespace {

// A side's six cards and its two discards, sorted by rank then suit, so that
// the same deal always reads the same.
QList<CardId> Sorted(QList<CardId> cards)
{
    std::sort(cards.begin(), cards.end(), [](CardId a, CardId b) {
        return CardRank(a) != CardRank(b) ? CardRank(a) < CardRank(b) : CardSuit(a) < CardSuit(b);
    });
    return cards;
}

QVariant Counted(int32_t points)
{
    return points == kNotCounted ? QVariant() : QVariant(points);
}

// The deal's play as laid, or none when the cards laid were not all noted
// (a deal under way in a game kept by an earlier version).
QVariant PlayRecorded(const GameRecord& r)
{
    QList<LaidCard> laid;
    for (const int32_t entry : r.dealLaid) {
        if (entry < 0)
            break;
        laid.append({entry < 52 ? int(kSidePlayer) : int(kSideOpponent), entry % 52});
    }
    const int played = std::max(r.playerPlayIndex - 1, 0) + std::max(r.opponentPlayIndex - 1, 0);
    return laid.size() == played ? QVariant(PlayText(laid)) : QVariant();
}

qint64 Now(const GameBoard& board)
{
    return board.recordClock ? board.recordClock() : QDateTime::currentSecsSinceEpoch();
}

} // namespace

void GameBoard::RecordDealStart()
{
    for (auto& side : record.dealPoints)
        side[kFromPegging] = 0, side[kFromHand] = kNotCounted, side[kFromCrib] = kNotCounted, side[kFromHeels] = 0;
    record.dealClaims[0] = record.dealClaims[1] = kNotCounted;
    record.dealMuggins = 0;
    std::fill(std::begin(record.dealLaid), std::end(record.dealLaid), -1);
    if (record.recordedGameId != 0)
        return;
    GameDatabase* db = ActionDatabase();
    if (db == nullptr)
        return;
    QSqlQuery query(db->Connection());
    query.prepare(QStringLiteral("INSERT INTO games (started, first_dealer, length) VALUES (?, ?, ?)"));
    query.addBindValue(Now(*this));
    query.addBindValue(record.playerCrib ? int(kSidePlayer) : int(kSideOpponent));
    query.addBindValue(GameHole());
    if (query.exec())
        record.recordedGameId = query.lastInsertId().toInt();
}

void GameBoard::NoteDealPoints(int side, int points)
{
    if (side != kSidePlayer && side != kSideOpponent)
        return;
    // The phase tells the source: the show sets 10 before the crib's count;
    // before any card of the play is laid only the starter's jack scores.
    // In the show the count is the non-dealer's hand at 15, the dealer's hand
    // at 9 and the crib at 10; what the other side pegs meanwhile is taken by
    // muggins, kept apart.
    PointSource source = kFromPegging;
    const bool show = record.phase >= kPhaseCountStart && record.phase != kPhaseGameOver;
    const int dealer = record.playerCrib ? kSidePlayer : kSideOpponent;
    if (show && (side == dealer) != (record.phase == kPhasePlayOver)) {
        source = record.phase == kPhaseCribCounted ? kFromCrib : kFromHand;
    } else if (show) {
        record.dealMuggins += std::max(points, 0);
        return;
    } else if (record.phase == kPhasePlay && record.playerPlayIndex == 1 && record.opponentPlayIndex == 1) {
        source = kFromHeels;
    }
    int32_t& kept = record.dealPoints[side - 1][source];
    kept = std::max(kept, 0) + std::max(points, 0);
}

void GameBoard::NoteCardLaid(int side, const CardSprite& card)
{
    const auto free = std::find(std::begin(record.dealLaid), std::end(record.dealLaid), -1);
    if (free == std::end(record.dealLaid) || card.rank1 < 1 || card.rank1 > 13 || card.suit1 < 1 || card.suit1 > 4)
        return;
    *free = (side == kSidePlayer ? 0 : 52) + (card.suit1 - 1) * 13 + card.rank1 - 1;
}

void GameBoard::RecordDeal()
{
    GameDatabase* db = ActionDatabase();
    if (record.recordedGameId == 0 || db == nullptr)
        return;
    const CardId* d = record.deal;
    const auto& you = record.dealPoints[kSidePlayer - 1];
    const auto& him = record.dealPoints[kSideOpponent - 1];
    // A hand or crib counted is recorded at what its cards count, whatever
    // was claimed and pegged of it.
    const auto counted = [this](int id, int32_t pegged) {
        if (pegged == kNotCounted)
            return QVariant();
        CardId cards[5];
        CountedCards(id, cards);
        return QVariant(CountHandCards(cards, id == kCmdScoreCrib));
    };
    QSqlQuery query(db->Connection());
    query.prepare(QStringLiteral(
        "INSERT INTO deals (game_id, number, ended, dealer, player_cards, player_discards, opponent_cards,"
        " opponent_discards, starter, player_pegging, player_hand, player_crib, player_heels, opponent_pegging,"
        " opponent_hand, opponent_crib, opponent_heels, player_score, opponent_score, complete,"
        " player_hand_claimed, player_crib_claimed, opponent_muggins, play, opponent_level)"
        " VALUES (?, (SELECT count(*) + 1 FROM deals WHERE game_id = ?), ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?,"
        " ?, ?, ?, ?, ?, ?, ?, ?)"));
    query.addBindValue(static_cast<qlonglong>(record.recordedGameId));
    query.addBindValue(static_cast<qlonglong>(record.recordedGameId));
    query.addBindValue(Now(*this));
    query.addBindValue(record.playerCrib ? int(kSidePlayer) : int(kSideOpponent));
    // After the discards the crib's cards stand in slots 0, 5, 6 and 11.
    query.addBindValue(CardsText(Sorted({d[0], d[1], d[2], d[3], d[4], d[5]})));
    query.addBindValue(CardsText(Sorted({d[0], d[5]})));
    query.addBindValue(CardsText(Sorted({d[6], d[7], d[8], d[9], d[10], d[11]})));
    query.addBindValue(CardsText(Sorted({d[6], d[11]})));
    query.addBindValue(CardText(d[12]));
    for (const auto* side : {&you, &him}) {
        query.addBindValue((*side)[kFromPegging]);
        query.addBindValue(counted(side == &you ? kCmdScorePlayerHand : kCmdScoreOpponentHand, (*side)[kFromHand]));
        query.addBindValue(counted(kCmdScoreCrib, (*side)[kFromCrib]));
        query.addBindValue((*side)[kFromHeels]);
    }
    query.addBindValue(PlayerScore());
    query.addBindValue(OpponentScore());
    const int32_t dealerCrib = record.playerCrib ? you[kFromCrib] : him[kFromCrib];
    query.addBindValue(dealerCrib != kNotCounted ? 1 : 0);
    query.addBindValue(Counted(record.dealClaims[0]));
    query.addBindValue(Counted(record.dealClaims[1]));
    query.addBindValue(record.dealMuggins);
    query.addBindValue(PlayRecorded(record));
    query.addBindValue(PlayRecorded(record).isNull() ? QVariant() : QVariant(record.dealOpponent));
    if (query.exec())
        emit RecordsChanged();
}

void GameBoard::EndUnkeptGame()
{
    if (KeepsGame() || record.recordedGameId == 0)
        return;
    const Action action(*this);
    RecordGameEnd();
}

void GameBoard::RecordGameEnd()
{
    if (record.recordedGameId == 0)
        return;
    // The deal under way ends with the game: a game won in it, or abandoned
    // once the discards were made (before them nothing has scored) and before
    // its row was written, when the crib was counted (not while the user is
    // asked its count).
    const bool dealOpen = record.gameOver != 0
        || (record.phase >= kPhasePlay && (record.phase != kPhaseCribCounted || record.countAsked != 0)
            && record.phase != kPhaseGameOver);
    if (dealOpen)
        RecordDeal();

    if (GameDatabase* db = ActionDatabase()) {
        QSqlQuery query(db->Connection());
        // The length too: a row that the second schema's step took for a game
        // to 121 while a short one was under way would not read as the game.
        query.prepare(QStringLiteral("UPDATE games SET ended = ?, winner = ?, player_score = ?, opponent_score = ?,"
                                     " skunk = ?, tally_gained = ?, outcome = ?, length = ? WHERE id = ?"));
        query.addBindValue(Now(*this));
        if (record.gameOver != 0) {
            const bool won = PlayerScore() == GameHole();
            const int32_t gained = GamesForWin(won ? OpponentScore() : PlayerScore(), GameHole());
            query.addBindValue(won ? int(kSidePlayer) : int(kSideOpponent));
            query.addBindValue(PlayerScore());
            query.addBindValue(OpponentScore());
            query.addBindValue(gained == 4 ? 2 : gained == 2 ? 1 : 0);
            query.addBindValue(gained);
            query.addBindValue(QStringLiteral("finished"));
        } else {
            query.addBindValue(QVariant());
            query.addBindValue(PlayerScore());
            query.addBindValue(OpponentScore());
            query.addBindValue(QVariant());
            query.addBindValue(0);
            query.addBindValue(QStringLiteral("abandoned"));
        }
        query.addBindValue(GameHole());
        query.addBindValue(static_cast<qlonglong>(record.recordedGameId));
        if (query.exec())
            emit RecordsChanged();
    }
    record.recordedGameId = 0;
}
