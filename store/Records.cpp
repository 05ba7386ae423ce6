#include "store/Records.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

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

// A side's points by source: a hand and crib count 0..29 or none; the crib and
// His Heels only for the dealer, whose code is given. The computer's counts are
// never 19, 25, 26 or 27; the user's may be, when they count their own and
// claim less than the hand holds (muggins takes the rest).
QString PointsGood(const QString& side, int code)
{
    const auto never = [&](const char* count) {
        return code == kSidePlayer ? QString() : QStringLiteral("AND %1_%2 NOT IN (19, 25, 26, 27)").arg(side, QLatin1String(count));
    };
    return QStringLiteral("%1_pegging BETWEEN 0 AND 121 "
                          "AND (%1_hand IS NULL OR (%1_hand BETWEEN 0 AND 29 %3)) "
                          "AND (%1_crib IS NULL OR (dealer = %2 AND %1_crib BETWEEN 0 AND 29 %4)) "
                          "AND (%1_heels = 0 OR (%1_heels = 2 AND dealer = %2 AND substr(starter, 1, 1) = 'J')) "
                          "AND %1_score BETWEEN 0 AND 121")
        .arg(side)
        .arg(code)
        .arg(never("hand"), never("crib"));
}

QString BuildGoodDealRow()
{
    const QString six = CardsPattern(6), two = CardsPattern(2), one = CardsPattern(1);
    return QStringLiteral("coalesce((number >= 1 AND ended > 0 AND dealer IN (1, 2) AND complete IN (0, 1) "
                          "AND player_cards GLOB '%1' AND opponent_cards GLOB '%1' "
                          "AND player_discards GLOB '%2' AND opponent_discards GLOB '%2' AND starter GLOB '%3' "
                          "AND %4 AND %5 "
                          "AND instr(player_cards, starter) = 0 AND instr(opponent_cards, starter) = 0 "
                          "AND %6 AND %7 "
                          "AND (complete = 0 OR (player_hand IS NOT NULL AND opponent_hand IS NOT NULL "
                          "AND (CASE dealer WHEN 1 THEN player_crib ELSE opponent_crib END) IS NOT NULL))), 0)")
        .arg(six, two, one, DiscardsIn(QStringLiteral("player")), DiscardsIn(QStringLiteral("opponent")),
             PointsGood(QStringLiteral("player"), kSidePlayer), PointsGood(QStringLiteral("opponent"), kSideOpponent));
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
            QStringLiteral("player_score"),    QStringLiteral("opponent_score"),  QStringLiteral("complete")};
}

