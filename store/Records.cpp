#include "store/Records.h"

#include "scoring/HandCount.h"
#include "store/GameKeeper.h"

#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

#include <algorithm>

namespace {

const QString kRankLetters = QStringLiteral("A23456789TJQK");
const QString kSuitLetters = QStringLiteral("SDHC");

// A card's text as a GLOB pattern, and n of them separated by spaces.
QString CardsPattern(int n)
{
    QStringList one;
    for (int i = 0; i < n; ++i)
        one.append(QStringLiteral("[A2-9TJQK][SDHC]"));
    return one.join(QLatin1Char(' '));
}

// Both cards of a side's discards among its six.
QString DiscardsIn(const QString& side)
{
    return QStringLiteral("instr(%1_cards, substr(%1_discards, 1, 2)) % 3 = 1 "
                          "AND instr(%1_cards, substr(%1_discards, 4, 2)) % 3 = 1 "
                          "AND substr(%1_discards, 1, 2) <> substr(%1_discards, 4, 2)")
        .arg(side);
}

// A side's points by source: a hand and crib count 0..29 (never 19, 25, 26
// or 27) or none; the crib and His Heels only for the dealer, whose code is given.
QString PointsGood(const QString& side, int code)
{
    return QStringLiteral("%1_pegging BETWEEN 0 AND 121 "
                          "AND (%1_hand IS NULL OR (%1_hand BETWEEN 0 AND 29 AND %1_hand NOT IN (19, 25, 26, 27))) "
                          "AND (%1_crib IS NULL OR (dealer = %2 AND %1_crib BETWEEN 0 AND 29 AND %1_crib NOT IN (19, 25, 26, 27))) "
                          "AND (%1_heels = 0 OR (%1_heels = 2 AND dealer = %2 AND substr(starter, 1, 1) = 'J')) "
                          "AND %1_score BETWEEN 0 AND 121")
        .arg(side)
        .arg(code);
}

// The user's claims lie between 0 and their count; muggins takes no more than they missed.
QString ClaimsGood()
{
    return QStringLiteral("(player_hand_claimed IS NULL OR player_hand_claimed BETWEEN 0 AND player_hand) "
                          "AND (player_crib_claimed IS NULL OR player_crib_claimed BETWEEN 0 AND player_crib) "
                          "AND opponent_muggins BETWEEN 0 AND coalesce(player_hand - player_hand_claimed, 0)"
                          " + coalesce(player_crib - player_crib_claimed, 0)");
}

QString BuildGoodDealRow()
{
    const QString six = CardsPattern(6), two = CardsPattern(2), one = CardsPattern(1);
    return QStringLiteral("coalesce((number >= 1 AND ended > 0 AND dealer IN (1, 2) AND complete IN (0, 1) "
                          "AND player_cards GLOB '%1' AND opponent_cards GLOB '%1' "
                          "AND player_discards GLOB '%2' AND opponent_discards GLOB '%2' AND starter GLOB '%3' "
                          "AND %4 AND %5 "
                          "AND instr(player_cards, starter) = 0 AND instr(opponent_cards, starter) = 0 "
                          "AND %6 AND %7 AND %8 "
                          "AND (complete = 0 OR (player_hand IS NOT NULL AND opponent_hand IS NOT NULL "
                          "AND (CASE dealer WHEN 1 THEN player_crib ELSE opponent_crib END) IS NOT NULL))), 0)")
        .arg(six, two, one, DiscardsIn(QStringLiteral("player")), DiscardsIn(QStringLiteral("opponent")),
             PointsGood(QStringLiteral("player"), kSidePlayer), PointsGood(QStringLiteral("opponent"), kSideOpponent), ClaimsGood());
}

// The score of a finished game's loser, and what it makes of the win.
QString FinishedGood()
{
    const QString loser = QStringLiteral("(CASE winner WHEN 1 THEN opponent_score ELSE player_score END)");
    // The skunk lines of the game's length.
    const auto line = [](int32_t (*score)(int32_t)) {
        return QStringLiteral("(CASE length WHEN %1 THEN %2 ELSE %3 END)").arg(kShortGameHole).arg(score(kShortGameHole)).arg(score(kGameHole));
    };
    return QStringLiteral("(outcome = 'finished' AND ended >= started "
                          "AND ((winner = 1 AND player_score = length AND opponent_score BETWEEN 0 AND length - 1) "
                          "OR (winner = 2 AND opponent_score = length AND player_score BETWEEN 0 AND length - 1)) "
                          "AND skunk = (CASE WHEN %1 <= %2 THEN 2 WHEN %1 <= %3 THEN 1 ELSE 0 END) "
                          "AND tally_gained = (CASE skunk WHEN 2 THEN 4 WHEN 1 THEN 2 ELSE 1 END))")
        .arg(loser, line(DoubleSkunkScore), line(SkunkScore));
}

} // namespace

const QString kGoodGameRow =
    QStringLiteral("coalesce((started > 0 AND first_dealer IN (1, 2) AND length IN (%1, %2) AND ("
                   "(outcome IS NULL AND ended IS NULL) "
                   "OR (outcome = 'abandoned' AND ended >= started AND winner IS NULL AND skunk IS NULL "
                   "AND tally_gained = 0 AND player_score BETWEEN 0 AND length - 1 AND opponent_score BETWEEN 0 AND length - 1) "
                   "OR %3)), 0)")
        .arg(kShortGameHole).arg(kGameHole).arg(FinishedGood());
const QString kGoodDealRow = BuildGoodDealRow();

QStringList RecordTableStatements()
{
    // Times are seconds since 1970 (UTC); sides 1 you, 2 the computer.
    return {
        QStringLiteral("CREATE TABLE games ("
        " id INTEGER PRIMARY KEY,"
        " started INTEGER NOT NULL,"
        " ended INTEGER,"             // none while the game is under way
        " first_dealer INTEGER NOT NULL,"
        " winner INTEGER,"            // none when abandoned
        " player_score INTEGER,"
        " opponent_score INTEGER,"
        " skunk INTEGER,"             // 0 none, 1 a skunk, 2 a double skunk
        " tally_gained INTEGER,"      // games the win added to the winner's tally
        " outcome TEXT)"),            // 'finished', 'abandoned', none under way
        QStringLiteral("CREATE TABLE deals ("
        " id INTEGER PRIMARY KEY,"
        " game_id INTEGER NOT NULL,"
        " number INTEGER NOT NULL,"   // 1 for the game's first deal
        " ended INTEGER NOT NULL,"
        " dealer INTEGER NOT NULL,"
        " player_cards TEXT, player_discards TEXT,"
        " opponent_cards TEXT, opponent_discards TEXT, starter TEXT,"
        // Points by source; a hand or crib not counted is none.
        " player_pegging INTEGER, player_hand INTEGER, player_crib INTEGER, player_heels INTEGER,"
        " opponent_pegging INTEGER, opponent_hand INTEGER, opponent_crib INTEGER, opponent_heels INTEGER,"
        " player_score INTEGER, opponent_score INTEGER,"  // the board after the deal
        " complete INTEGER NOT NULL)"),  // 1 when played out to the crib's count
        QStringLiteral("CREATE INDEX deals_by_game ON deals (game_id, number)"),
        // The best hand and crib, and the hands by count, without reading every deal.
        QStringLiteral("CREATE INDEX deals_by_hand ON deals (player_hand, ended)"),
        QStringLiteral("CREATE INDEX deals_by_crib ON deals (player_crib, ended)"),
    };
}

QStringList GameLengthStatements()
{
    // Rows written before hold the games to 121; a finished one whose winner
    // stopped at 61 was a short game.
    return {QStringLiteral("ALTER TABLE games ADD COLUMN length INTEGER NOT NULL DEFAULT %1").arg(kGameHole),
            QStringLiteral("UPDATE games SET length = %1 WHERE outcome = 'finished' AND max(player_score, opponent_score) = %1")
                .arg(kShortGameHole)};
}

QStringList ClaimsStatements()
{
    // Rows written before hold none claimed and nothing taken; MendClaims finds
    // what they can tell.
    return {QStringLiteral("ALTER TABLE deals ADD COLUMN player_hand_claimed INTEGER"),
            QStringLiteral("ALTER TABLE deals ADD COLUMN player_crib_claimed INTEGER"),
            QStringLiteral("ALTER TABLE deals ADD COLUMN opponent_muggins INTEGER NOT NULL DEFAULT 0")};
}

QStringList DecisionsStatements()
{
    // Rows written before hold none: their decisions were not recorded.
    return {QStringLiteral("ALTER TABLE deals ADD COLUMN play TEXT"),
            QStringLiteral("ALTER TABLE deals ADD COLUMN opponent_level INTEGER")};
}

QString PlayText(const QList<LaidCard>& laid)
{
    const auto letter = [](int side) { return side == kSidePlayer ? QStringLiteral("Y") : QStringLiteral("C"); };
    const auto other = [](int side) { return side == kSidePlayer ? kSideOpponent : kSidePlayer; };
    QStringList tokens;
    int count = 0;
    int previous = 0;
    bool goSaid[3] = {};
    for (const LaidCard& card : laid) {
        const int value = CardValue(card.card);
        // Whoever follows the last card and cannot lay says go; when the one
        // who laid it cannot either, the count starts again.
        if (previous != 0 && count > 0 && (count + value > kMaxCount || card.side == previous) && !goSaid[other(previous)]) {
            tokens.append(letter(other(previous)) + QStringLiteral("go"));
            goSaid[other(previous)] = true;
        }
        if (count + value > kMaxCount) {
            tokens.append(QStringLiteral("/"));
            count = 0;
            goSaid[1] = goSaid[2] = false;
        }
        count += value;
        tokens.append(QStringLiteral("%1%2=%3").arg(letter(card.side), CardText(card.card)).arg(count));
        previous = card.side;
        if (count == kMaxCount) {
            tokens.append(QStringLiteral("/"));
            count = 0;
            goSaid[1] = goSaid[2] = false;
        }
    }
    return tokens.join(QLatin1Char(' '));
}

std::optional<QList<LaidCard>> PlayFromText(const QString& text)
{
    QList<LaidCard> laid;
    QList<CardId> seen;
    int held[3] = {};
    for (const QString& token : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (token == QLatin1String("/") || token.endsWith(QLatin1String("go")))
            continue;  // said again by the cards, compared below
        const int side = token.startsWith(QLatin1Char('Y')) ? kSidePlayer : token.startsWith(QLatin1Char('C')) ? kSideOpponent : 0;
        const QList<CardId> card = CardsFromText(token.mid(1, 2));
        if (side == 0 || card.size() != 1 || token.mid(3, 1) != QLatin1String("=") || seen.contains(card[0]) || ++held[side] > 4)
            return std::nullopt;
        seen.append(card[0]);
        laid.append({side, card[0]});
    }
    // Counts and goes that the cards do not make are not the game's.
    if (PlayText(laid) != text)
        return std::nullopt;
    return laid;
}

OldClaims ClaimsOfOldCounts(const int32_t counted[2], const int32_t recorded[2], bool lastWon)
{
    OldClaims old;
    // The dealer counts the crib after the hand.
    const int last = recorded[1] != kNotCounted ? 1 : 0;
    for (int k = 0; k < 2; ++k) {
        if (recorded[k] == kNotCounted || recorded[k] >= counted[k])
            continue;
        old.claims[k] = recorded[k];
        if (!(lastWon && k == last))
            old.muggins += counted[k] - recorded[k];
    }
    return old;
}

namespace {

// The deal under way in the kept game: its points so far, as the deal's row will be.
bool MendKeptDeal(const QSqlDatabase& db)
{
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("SELECT name, value FROM kept_game")))
        return false;
    QHash<QString, QString> rows;
    while (query.next())
        rows.insert(query.value(0).toString(), query.value(1).toString());
    GameRecord r;
    // A game that cannot be read is left for the restore to judge; a table
    // without a deal, or with none recorded, has no deal to mend.
    if (rows.isEmpty() || !ApplyKeptRows(rows, r) || r.phase == kPhaseNoDeal || r.recordedGameId == 0)
        return true;
    // After the discards the user's hand is in slots 1 to 4 and the crib in 0, 5, 6 and 11.
    const CardId hand[5] = {r.deal[1], r.deal[2], r.deal[3], r.deal[4], r.deal[12]};
    const CardId crib[5] = {r.deal[0], r.deal[5], r.deal[6], r.deal[11], r.deal[12]};
    const int32_t recorded[2] = {r.dealPoints[0][kFromHand], r.dealPoints[0][kFromCrib]};
    const int32_t counted[2] = {CountHandCards(hand, false), CountHandCards(crib, true)};
    const OldClaims old = ClaimsOfOldCounts(counted, recorded, r.gameOver != 0 && r.playerFrontHole == r.gameLength);
    int32_t& pegging = r.dealPoints[kSideOpponent - 1][kFromPegging];
    if ((old.claims[0] == kNotCounted && old.claims[1] == kNotCounted) || old.muggins > pegging)
        return true;
    std::copy(std::begin(old.claims), std::end(old.claims), r.dealClaims);
    r.dealMuggins = old.muggins;
    pegging -= old.muggins;
    const QHash<QString, QString> mended = KeptRows(r);
    query.prepare(QStringLiteral("INSERT OR REPLACE INTO kept_game (name, value) VALUES (?, ?)"));
    for (const QString& name : {QStringLiteral("dealPoints"), QStringLiteral("dealClaims"), QStringLiteral("dealMuggins")}) {
        query.addBindValue(name);
        query.addBindValue(mended.value(name));
        if (!query.exec())
            return false;
    }
    return true;
}

} // namespace

bool MendClaims(const QSqlDatabase& db)
{
    QSqlQuery rows(db);
    rows.setForwardOnly(true);
    if (!rows.exec(QStringLiteral("SELECT d.id, d.player_cards, d.player_discards, d.opponent_discards, d.starter,"
                                  " d.player_hand, d.player_crib, d.opponent_pegging, d.player_score = g.length"
                                  " FROM deals d LEFT JOIN games g ON g.id = d.game_id"
                                  " WHERE d.player_hand IS NOT NULL OR d.player_crib IS NOT NULL")))
        return false;
    struct Mended {
        qint64 id;
        int32_t counted[2];
        OldClaims old;
    };
    QList<Mended> mended;
    while (rows.next()) {
        const QList<CardId> four[2] = {KeptCards(rows.value(1).toString(), rows.value(2).toString()),
                                       CardsFromText(rows.value(2).toString() + QLatin1Char(' ') + rows.value(3).toString())};
        const QList<CardId> starter = CardsFromText(rows.value(4).toString());
        if (four[0].size() != 4 || four[1].size() != 4 || starter.size() != 1)
            continue;  // a row no figure reads
        Mended row{rows.value(0).toLongLong(), {}, {}};
        int32_t recorded[2];
        bool possible = true;
        for (int k = 0; k < 2; ++k) {
            const CardId cards[5] = {four[k][0], four[k][1], four[k][2], four[k][3], starter[0]};
            recorded[k] = rows.value(5 + k).isNull() ? kNotCounted : rows.value(5 + k).toInt();
            row.counted[k] = recorded[k] == kNotCounted ? kNotCounted : CountHandCards(cards, k == 1);
            possible = possible && recorded[k] <= row.counted[k];
        }
        row.old = ClaimsOfOldCounts(row.counted, recorded, rows.value(8).toInt() == 1);
        // The computer's pegging held what muggins took.
        if (possible && (row.old.claims[0] != kNotCounted || row.old.claims[1] != kNotCounted)
            && row.old.muggins <= rows.value(7).toInt())
            mended.append(row);
    }
    if (rows.lastError().isValid())
        return false;
    const auto value = [](int32_t points) { return points == kNotCounted ? QVariant() : QVariant(points); };
    QSqlQuery update(db);
    update.prepare(QStringLiteral("UPDATE deals SET player_hand = ?, player_crib = ?, player_hand_claimed = ?,"
                                  " player_crib_claimed = ?, opponent_muggins = ?, opponent_pegging = opponent_pegging - ?"
                                  " WHERE id = ?"));
    for (const Mended& row : mended) {
        for (const QVariant& bound : {value(row.counted[0]), value(row.counted[1]), value(row.old.claims[0]),
                                      value(row.old.claims[1]), QVariant(row.old.muggins), QVariant(row.old.muggins),
                                      QVariant(row.id)})
            update.addBindValue(bound);
        if (!update.exec())
            return false;
    }
    return MendKeptDeal(db);
}

QString CardText(CardId card)
{
    return kRankLetters.mid(CardRank(card), 1) + kSuitLetters.mid(CardSuit(card), 1);
}

QString CardsText(QList<CardId> cards)
{
    QStringList names;
    for (CardId card : cards)
        names.append(CardText(card));
    return names.join(QLatin1Char(' '));
}

QList<CardId> CardsFromText(const QString& text)
{
    QList<CardId> cards;
    for (const QString& name : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const qsizetype rank = kRankLetters.indexOf(name.left(1)), suit = kSuitLetters.indexOf(name.mid(1));
        if (name.size() != 2 || rank < 0 || suit < 0)
            return {};
        cards.append(static_cast<CardId>(suit * 13 + rank));
    }
    return cards;
}

QList<CardId> KeptCards(const QString& six, const QString& discards)
{
    QList<CardId> cards = CardsFromText(six);
    for (CardId card : CardsFromText(discards))
        cards.removeOne(card);
    return cards;
}

QStringList GameColumns()
{
    return {QStringLiteral("id"),           QStringLiteral("started"),        QStringLiteral("ended"),
            QStringLiteral("first_dealer"), QStringLiteral("winner"),         QStringLiteral("player_score"),
            QStringLiteral("opponent_score"), QStringLiteral("skunk"),        QStringLiteral("tally_gained"),
            QStringLiteral("outcome"),      QStringLiteral("length")};
}

QStringList DealColumns()
{
    return {QStringLiteral("id"),              QStringLiteral("game_id"),         QStringLiteral("number"),
            QStringLiteral("ended"),           QStringLiteral("dealer"),          QStringLiteral("player_cards"),
            QStringLiteral("player_discards"), QStringLiteral("opponent_cards"),  QStringLiteral("opponent_discards"),
            QStringLiteral("starter"),         QStringLiteral("player_pegging"),  QStringLiteral("player_hand"),
            QStringLiteral("player_crib"),     QStringLiteral("player_heels"),    QStringLiteral("opponent_pegging"),
            QStringLiteral("opponent_hand"),   QStringLiteral("opponent_crib"),   QStringLiteral("opponent_heels"),
            QStringLiteral("player_score"),    QStringLiteral("opponent_score"),  QStringLiteral("complete"),
            QStringLiteral("player_hand_claimed"), QStringLiteral("player_crib_claimed"), QStringLiteral("opponent_muggins")};
}

