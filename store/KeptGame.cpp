#include "game/GameBoard.h"
#include "store/Database.h"
#include "store/GameKeeper.h"

#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <algorithm>
#include <limits>
#include <span>
#include <sstream>

namespace {

std::span<int32_t> One(int32_t& value) { return {&value, 1}; }

// A field of the record the kept game holds; its values each lie in [low, high].
struct KeptField {
    const char* name;
    std::span<int32_t> (*values)(GameRecord&);
    int32_t low;
    int32_t high;
};

// The kept fields, one line each. What is not listed is made again at start:
// the layout and the holes, the scale, and the stored settings' values.
const KeptField kKeptFields[] = {
    {"deal", [](GameRecord& r) { return std::span<int32_t>(r.deal); }, 0, 51},
    {"phase", [](GameRecord& r) { return One(r.phase); }, kPhaseNoDeal, kPhaseGameOver},
    {"playerCrib", [](GameRecord& r) { return One(r.playerCrib); }, 0, 1},
    {"selected", [](GameRecord& r) { return std::span<int32_t>(r.selected); }, 0, 1},
    {"opponentDiscarded", [](GameRecord& r) { return One(r.opponentDiscarded); }, 0, 1},
    {"runningCount", [](GameRecord& r) { return One(r.runningCount); }, 0, 31},
    {"playerPlayIndex", [](GameRecord& r) { return One(r.playerPlayIndex); }, 0, 5},
    {"opponentPlayIndex", [](GameRecord& r) { return One(r.opponentPlayIndex); }, 0, 5},
    {"playSequence", [](GameRecord& r) { return std::span<int32_t>(r.playSequence.entries); }, -1, 13},
    {"lastToPlay", [](GameRecord& r) { return One(r.lastToPlay); }, 0, kSideOpponent},
    {"playerBackHole", [](GameRecord& r) { return One(r.playerBackHole); }, kStartHole, kBackStartHole},
    {"playerFrontHole", [](GameRecord& r) { return One(r.playerFrontHole); }, kStartHole, kGameHole},
    {"opponentBackHole", [](GameRecord& r) { return One(r.opponentBackHole); }, kStartHole, kBackStartHole},
    {"opponentFrontHole", [](GameRecord& r) { return One(r.opponentFrontHole); }, kStartHole, kGameHole},
    {"gameOver", [](GameRecord& r) { return One(r.gameOver); }, 0, 1},
    {"shownCount", [](GameRecord& r) { return One(r.shownCount); }, 0, 31},
    {"countVisible", [](GameRecord& r) { return One(r.countVisible); }, 0, 1},
    // The game's row among the records, and the deal's points so far by source.
    {"recordedGameId", [](GameRecord& r) { return One(r.recordedGameId); }, 0, std::numeric_limits<int32_t>::max()},
    {"dealPoints", [](GameRecord& r) { return std::span<int32_t>(&r.dealPoints[0][0], 2 * kPointSources); }, kNotCounted, 2 * kGameHole},
    // The user's claims of this deal and what muggins took of them.
    {"dealClaims", [](GameRecord& r) { return std::span<int32_t>(r.dealClaims); }, kNotCounted, kMaxHandCount},
    {"dealMuggins", [](GameRecord& r) { return One(r.dealMuggins); }, 0, 2 * kMaxHandCount},
    // The game's length, the user's own count asked with what is typed, the show in view.
    {"gameLength", [](GameRecord& r) { return One(r.gameLength); }, kShortGameHole, kGameHole},
    {"countAsked", [](GameRecord& r) { return One(r.countAsked); }, 0, kCmdScoreCrib},
    {"countTyped", [](GameRecord& r) { return One(r.countTyped); }, 0, 99},
    {"showInView", [](GameRecord& r) { return One(r.showInView); }, 0, 1},
    // The deal's opponent and what it knows of the goes said.
    {"dealOpponent", [](GameRecord& r) { return One(r.dealOpponent); }, 0, 1},
    {"playerGoRoom", [](GameRecord& r) { return One(r.playerGoRoom); }, 0, 31},
    {"opponentGoRoom", [](GameRecord& r) { return One(r.opponentGoRoom); }, 0, 31},
    // The cards laid so far in this deal, for its record.
    {"dealLaid", [](GameRecord& r) { return std::span<int32_t>(r.dealLaid); }, -1, 2 * 52 - 1},
};

// The kept fields that are not whole numbers: the expected points of the
// user's discard and of the best one, for the line after the deal.
struct KeptReal {
    const char* name;
    double GameRecord::*value;
};
const KeptReal kKeptReals[] = {
    {"playerDiscardValue", &GameRecord::playerDiscardValue},
    {"bestDiscardValue", &GameRecord::bestDiscardValue},
};
// Beyond what any hand and crib can be expected to make, either way.
constexpr double kLargestReal = 100.0;

// The card places, each kept as faceDown, highlighted, rank1 and suit1.
struct KeptSprites {
    const char* name;
    std::span<CardSprite> (*sprites)(GameRecord&);
};
const KeptSprites kKeptSprites[] = {
    {"opponentHandSprites", [](GameRecord& r) { return std::span<CardSprite>(r.opponentHandSprites); }},
    {"playerHandSprites", [](GameRecord& r) { return std::span<CardSprite>(r.playerHandSprites); }},
    {"opponentPileSprites", [](GameRecord& r) { return std::span<CardSprite>(r.opponentPileSprites); }},
    {"playerPileSprites", [](GameRecord& r) { return std::span<CardSprite>(r.playerPileSprites); }},
    {"starterSprite", [](GameRecord& r) { return std::span<CardSprite>(&r.starterSprite, 1); }},
};
constexpr int32_t kSpriteLow[4] = {0, 0, 0, kSuitEmpty};
constexpr int32_t kSpriteHigh[4] = {1, 1, 13, kSuitBack};

// Rows that are not the record's.
const QString kButtonsRow = QStringLiteral("buttons");
const QString kGeneratorRow = QStringLiteral("generator");
const QString kGameRow = QStringLiteral("game");
// What the game last announced to a screen reader; a file from before it has none.
const QString kHeardRow = QStringLiteral("heard");

// More than any game writes; a log beyond it is not one of ours. The longest
// line names a file: a path as long as the system allows (4,096 bytes) and
// the words around it.
constexpr int kMostLogLines = 20000;
constexpr int kLongestLogLine = 8192;

QString Joined(std::span<const int32_t> values)
{
    QStringList parts;
    parts.reserve(static_cast<qsizetype>(values.size()));
    for (int32_t v : values)
        parts.append(QString::number(v));
    return parts.join(QLatin1Char(' '));
}

// Exactly count whole numbers in [low, high], or nothing.
std::optional<std::vector<int32_t>> Numbers(const QString& text, size_t count, int32_t low, int32_t high)
{
    const QStringList parts = text.split(QLatin1Char(' '));
    if (static_cast<size_t>(parts.size()) != count)
        return std::nullopt;
    std::vector<int32_t> values;
    values.reserve(count);
    for (const QString& part : parts) {
        bool ok = false;
        const int value = part.toInt(&ok);
        if (!ok || value < low || value > high)
            return std::nullopt;
        values.push_back(value);
    }
    return values;
}

bool IsPhase(int32_t phase)
{
    for (int32_t known : {kPhaseNoDeal, kPhaseDiscard, kPhasePlay, kPhaseHandCounted, kPhaseCribCounted, kPhasePlayOver,
                          kPhaseGameOver})
        if (phase == known)
            return true;
    return false;
}

// A peg pair: the back peg behind the front one, or both at the start.
bool PegsInOrder(int32_t back, int32_t front)
{
    return front == kStartHole ? back == kBackStartHole : back < front;
}

// Whether a card place shows this card.
bool Shows(const CardSprite& sprite, CardId card)
{
    return sprite.rank1 == CardRank(card) + 1 && sprite.suit1 == CardSuit(card) + 1;
}

// The phases in which a button (a command id) is shown, or the user's own
// count of their hand asked.
bool ShownInPhase(int id, int32_t phase)
{
    switch (id) {
    case kCmdDeal: return phase == kPhaseNoDeal || phase == kPhaseCribCounted;
    case kCmdSendToCrib: return phase == kPhaseDiscard;
    case kCmdOk: return phase == kPhasePlay;
    case kCmdScorePlayerHand:
    case kCmdScoreOpponentHand: return phase == kPhasePlayOver || phase == kPhaseHandCounted;
    case kCmdScoreCrib: return phase == kPhaseHandCounted;
    default: return false;
    }
}

// An empty text, bound as such rather than as SQL's NULL.
QString NotNull(const QString& text)
{
    return text.isNull() ? QStringLiteral("") : text;
}

// The Peg button of an own count follows countAsked, and is not among them.
constexpr int kButtonIds[] = {kCmdDeal, kCmdSendToCrib, kCmdScorePlayerHand, kCmdScoreOpponentHand, kCmdScoreCrib, kCmdOk};

} // namespace

QHash<QString, QString> KeptRows(GameRecord& record)
{
    QHash<QString, QString> rows;
    for (const KeptField& field : kKeptFields)
        rows.insert(QString::fromLatin1(field.name), Joined(field.values(record)));
    for (const KeptReal& real : kKeptReals)
        rows.insert(QString::fromLatin1(real.name), QString::number(record.*real.value, 'g', 17));
    for (const KeptSprites& group : kKeptSprites) {
        std::vector<int32_t> values;
        for (const CardSprite& s : group.sprites(record))
            values.insert(values.end(), {s.faceDown, s.highlighted, s.rank1, s.suit1});
        rows.insert(QString::fromLatin1(group.name), Joined(values));
    }
    return rows;
}

bool ApplyKeptRows(const QHash<QString, QString>& rows, GameRecord& record)
{
    for (const KeptField& field : kKeptFields) {
        const std::span<int32_t> target = field.values(record);
        const auto found = rows.constFind(QString::fromLatin1(field.name));
        // A field the file does not hold keeps the value of a fresh table.
        if (found == rows.constEnd())
            continue;
        const auto values = Numbers(*found, target.size(), field.low, field.high);
        if (!values)
            return false;
        std::copy(values->begin(), values->end(), target.begin());
    }
    for (const KeptReal& real : kKeptReals) {
        const auto found = rows.constFind(QString::fromLatin1(real.name));
        if (found == rows.constEnd())
            continue;
        bool ok = false;
        const double value = found->toDouble(&ok);
        if (!ok || !(value >= -kLargestReal && value <= kLargestReal))
            return false;
        record.*real.value = value;
    }
    for (const KeptSprites& group : kKeptSprites) {
        const std::span<CardSprite> target = group.sprites(record);
        const auto found = rows.constFind(QString::fromLatin1(group.name));
        if (found == rows.constEnd())
            continue;
        const auto values = Numbers(*found, target.size() * 4, -1, 13);
        if (!values)
            return false;
        for (size_t i = 0; i < target.size(); ++i) {
            int32_t* fields[4] = {&target[i].faceDown, &target[i].highlighted, &target[i].rank1, &target[i].suit1};
            for (size_t k = 0; k < 4; ++k) {
                const int32_t v = (*values)[i * 4 + k];
                if (v < kSpriteLow[k] || v > kSpriteHigh[k])
                    return false;
                *fields[k] = v;
            }
        }
    }
    return true;
}

bool PossibleRecord(const GameRecord& r)
{
    if (!IsPhase(r.phase))
        return false;
    if (r.phase != kPhaseNoDeal) {
        for (int i = 0; i < 13; ++i)
            if (std::find(r.deal, r.deal + i, r.deal[i]) != r.deal + i)
                return false;
    }
    if (std::count(std::begin(r.selected), std::end(r.selected), 1) > 2)
        return false;
    if (!PegsInOrder(r.playerBackHole, r.playerFrontHole) || !PegsInOrder(r.opponentBackHole, r.opponentFrontHole))
        return false;
    if (r.gameLength != kGameHole && r.gameLength != kShortGameHole)
        return false;
    if (r.playerFrontHole > r.gameLength || r.opponentFrontHole > r.gameLength)
        return false;
    // The user's own count is asked in the show, the crib's once it is laid
    // out; never in a finished game.
    if (r.countAsked != 0
        && (r.gameOver != 0
            || (r.countAsked == kCmdScoreCrib ? r.phase != kPhaseCribCounted
                                              : r.countAsked != kCmdScorePlayerHand || !ShownInPhase(r.countAsked, r.phase))))
        return false;
    // The game is over exactly when one side, and only one, is home.
    const bool home = r.playerFrontHole == r.gameLength || r.opponentFrontHole == r.gameLength;
    if (r.playerFrontHole == r.gameLength && r.opponentFrontHole == r.gameLength)
        return false;
    if (home != (r.gameOver == 1))
        return false;
    // The sequence ends at its first -1 and holds no more than eight cards.
    const auto& seq = r.playSequence.entries;
    const auto end = std::find(std::begin(seq), std::end(seq), -1);
    if (end == std::end(seq) || std::any_of(seq, end, [](int32_t rank1) { return rank1 < 1; }))
        return false;
    // The running count is its cards added up, and shown as it is.
    int32_t total = 0;
    for (auto rank1 = std::begin(seq); rank1 != end; ++rank1)
        total += Rank1Value(*rank1);
    if (total != r.runningCount || (r.countVisible != 0 && r.shownCount != r.runningCount))
        return false;
    // In the play each side's pile holds as many cards as have gone from its
    // hand, from its first place on, and its next place is the one after them.
    for (int side = 0; r.phase == kPhasePlay && side < 2; ++side) {
        const CardSprite* hand = side ? r.opponentHandSprites : r.playerHandSprites;
        const CardSprite* pile = side ? r.opponentPileSprites : r.playerPileSprites;
        const int32_t laid = (side ? r.opponentPlayIndex : r.playerPlayIndex) - 1;
        if (laid != std::count_if(hand + 1, hand + 5, [](const CardSprite& s) { return s.suit1 == kSuitEmpty; }))
            return false;
        for (int i = 0; i < 4; ++i)
            if ((pile[i].suit1 != kSuitEmpty) != (i < laid))
                return false;
    }
    // Every card shown is the one dealt to its place, one its side has laid
    // (gone from its hand), or the crib laid out once counted; no card shows
    // twice, and only the computer's hand lies face down.
    const CardId crib[4] = {r.deal[0], r.deal[5], r.deal[6], r.deal[11]};
    uint64_t shown = 0;
    const auto once = [&shown](const CardSprite& s) {
        if (s.suit1 < 1 || s.suit1 > 4 || s.rank1 < 1 || s.rank1 > 13)
            return true;  // nothing, or a back
        const uint64_t bit = uint64_t{1} << ((s.suit1 - 1) * 13 + s.rank1 - 1);
        const bool first = (shown & bit) == 0;
        shown |= bit;
        return first;
    };
    for (int side = 0; side < 2; ++side) {
        const CardSprite* hand = side ? r.opponentHandSprites : r.playerHandSprites;
        const CardSprite* pile = side ? r.opponentPileSprites : r.playerPileSprites;
        const CardId* cards = r.deal + 6 * side;
        for (int p = 0; p < 6; ++p)
            if ((hand[p].suit1 != kSuitEmpty && !Shows(hand[p], cards[p])) || !once(hand[p]) || (side == 0 && hand[p].faceDown))
                return false;
        for (int i = 0; i < 4; ++i) {
            bool laid = false;
            for (int p = 1; p <= 4; ++p)
                laid = laid || (Shows(pile[i], cards[p]) && hand[p].suit1 == kSuitEmpty);
            const bool inCrib = Shows(pile[i], crib[i]) && r.phase >= kPhaseCribCounted;
            if ((pile[i].suit1 != kSuitEmpty && !inCrib && !(laid && r.phase != kPhaseCribCounted)) || !once(pile[i]) || pile[i].faceDown)
                return false;
        }
    }
    const CardSprite& starter = r.starterSprite;
    const bool faceUp = starter.suit1 != kSuitBack && starter.suit1 != kSuitEmpty;
    return !(faceUp && !Shows(starter, r.deal[12])) && once(starter) && !starter.faceDown;
}

GameBoard::Action::Action(GameBoard& b)
    : board(b)
{
    ++board.actionDepth;
}

GameBoard::Action::~Action()
{
    if (--board.actionDepth == 0)
        board.EndAction();
}

KeptFile OpenKeptFile(const QString& path)
{
    KeptFile file{std::make_unique<GameKeeper>(), std::make_unique<GameDatabase>()};
    QDir().mkpath(QFileInfo(path).absolutePath());
    file.keeper->lock = std::make_unique<QLockFile>(path + QStringLiteral(".lock"));
    // A copy that died leaves its lock behind; it is taken over at once, as
    // its process is gone. The lock is never stale by its age alone.
    file.keeper->lock->setStaleLockTime(0);
    file.keeper->lock->tryLock(0);
    file.database->Open(path);
    return file;
}

void GameBoard::KeepGame(const QString& path)
{
    // This board's own file and lock go first: the new ones may be the same.
    database.reset();
    keeper.reset();
    KeepGame(OpenKeptFile(path));
}

void GameBoard::KeepGame(KeptFile&& file)
{
    keeper = std::move(file.keeper);
    database = std::move(file.database);
}

bool GameBoard::KeepsGame() const
{
    return keeper && keeper->keeps;
}

GameDatabase* GameBoard::ActionDatabase()
{
    if (actionDepth == 0 || !database || !database->Join())
        return nullptr;
    return database.get();
}

QHash<QString, QString> GameBoard::KeptGameRows()
{
    QHash<QString, QString> rows = KeptRows(record);
    QStringList shown;
    for (int id : kButtonIds)
        if (IsButtonShown(id))
            shown.append(QString::number(id));
    rows.insert(kButtonsRow, shown.join(QLatin1Char(' ')));
    std::ostringstream state;
    state << generator;
    rows.insert(kGeneratorRow, QString::fromStdString(state.str()));
    rows.insert(kGameRow, QString::number(keeper ? keeper->gameId : 0));
    rows.insert(kHeardRow, LastAnnouncement());
    return rows;
}

QStringList GameBoard::KeptLogLines() const
{
    QStringList lines;
    if (messageLog != nullptr) {
        lines.reserve(messageLog->count());
        for (int i = 0; i < messageLog->count(); ++i)
            lines.append(messageLog->item(i)->text());
    }
    return lines;
}

bool GameBoard::StoreGame(bool mayRenew)
{
    GameKeeper& k = *keeper;
    const QHash<QString, QString> rows = KeptGameRows();
    const QStringList log = KeptLogLines();
    if (rows == k.storedRows && log == k.storedLog && !database->InTransaction())
        return true;  // nothing changed, nothing is written
    bool ok = database->Join();
    QSqlQuery query(database->Connection());
    if (ok) {
        ok = query.prepare(QStringLiteral("INSERT OR REPLACE INTO kept_game (name, value) VALUES (?, ?)"));
        for (auto row = rows.constBegin(); ok && row != rows.constEnd(); ++row) {
            if (k.storedRows.value(row.key()) == row.value() && k.storedRows.contains(row.key()))
                continue;
            query.addBindValue(row.key());
            query.addBindValue(NotNull(row.value()));
            ok = query.exec();
        }
    }
    // The log only grows within a game: its new lines are added; a log begun
    // afresh (New, or the first write of this run) replaces the kept one.
    qsizetype first = k.storedLog.size();
    if (ok && (first == 0 || first > log.size() || log.mid(0, first) != k.storedLog)) {
        first = 0;
        ok = query.exec(QStringLiteral("DELETE FROM kept_log"));
    }
    if (ok && first < log.size()) {
        ok = query.prepare(QStringLiteral("INSERT INTO kept_log (line, text) VALUES (?, ?)"));
        for (qsizetype i = first; ok && i < log.size(); ++i) {
            query.addBindValue(static_cast<qlonglong>(i));
            query.addBindValue(NotNull(log[i]));
            ok = query.exec();
        }
    }
    query.finish();
    if (ok && database->Commit()) {
        k.storedRows = rows;
        k.storedLog = log;
        return true;
    }
    const QString why = query.lastError().isValid() ? query.lastError().text() : database->LastError();
    database->Rollback();
    database->NoteError(query.lastError());
    // A file the write found damaged is set aside, and the game written whole
    // into a new one, once.
    if (mayRenew && database->FoundDamaged()) {
        KeepInNewFile();  // says why when no new file can be made
        return KeepsGame() && StoreGame(false);
    }
    // Said once; the game plays on as it would without a file.
    k.keeps = false;
    k.storedRows.clear();
    k.storedLog.clear();
    LogMessage(QStringLiteral("Could not keep the game in %1: it plays on without being kept.")
                   .arg(QDir::toNativeSeparators(database->Path())));
    qWarning("vennick: the game could not be kept: %s", qPrintable(why));
    return false;
}

void GameBoard::KeepInNewFile()
{
    // This action's writes would go to the damaged file: they go with it.
    database->Rollback();
    const QString where = QDir::toNativeSeparators(database->Path());
    const QString aside = database->SetAside();
    if (aside.isEmpty() || database->Open(database->Path()) != GameDatabase::Status::Ready) {
        keeper->keeps = false;
        LogMessage(QStringLiteral("Could not keep the game in %1: it plays on without being kept.").arg(where));
        return;
    }
    LogMessage(QStringLiteral("The file %1 is damaged: it is set aside as %2, and this game is kept in a new one.")
                   .arg(where, QFileInfo(aside).fileName()));
    // Written whole into the new file; the game's records start again there.
    keeper->storedRows.clear();
    keeper->storedLog.clear();
    record.recordedGameId = 0;
}

void GameBoard::EndAction()
{
    if (!database)
        return;
    if (KeepsGame() && database->FoundDamaged())
        KeepInNewFile();
    if (KeepsGame())
        StoreGame();
    else if (!database->Commit())
        database->Rollback();
    // The tally is written after the finished game is kept, with the game's
    // name: a restart that finds the game kept but not counted counts it then.
    if (keeper->tallyHeld) {
        keeper->tallyHeld = false;
        countedGame = keeper->gameId;
        SaveSettings();
    }
}

void GameBoard::SaveTally()
{
    if (KeepsGame() && actionDepth > 0) {
        keeper->tallyHeld = true;
        return;
    }
    if (KeepsGame())
        countedGame = keeper->gameId;
    SaveSettings();
}

bool GameBoard::TallyHoldsGame() const
{
    return KeepsGame() && countedGame == keeper->gameId;
}

void GameBoard::NumberNewGame()
{
    if (keeper)
        keeper->gameId = QRandomGenerator::system()->generate64() | 1;
}

bool GameBoard::ReadKeptGame()
{
    QSqlQuery query(database->Connection());
    QHash<QString, QString> rows;
    if (!query.exec(QStringLiteral("SELECT name, value FROM kept_game")))
        return false;
    while (query.next())
        rows.insert(query.value(0).toString(), query.value(1).toString());
    if (rows.isEmpty())
        return true;  // nothing kept: a fresh table

    GameRecord restored = record;
    if (!ApplyKeptRows(rows, restored) || !PossibleRecord(restored))
        return false;
    bool ok = false;
    const quint64 gameId = rows.value(kGameRow).toULongLong(&ok);
    if (!ok || gameId == 0)
        return false;
    std::mt19937_64 kept;
    std::istringstream state(rows.value(kGeneratorRow).toStdString());
    state >> kept;
    if (state.fail() || !(state >> std::ws).eof())
        return false;
    // A state of noughts draws nothing but noughts: no seeded generator comes
    // to it, and the next deal would wait for its second card for ever.
    std::mt19937_64 probe = kept;
    bool noughts = true;
    for (size_t i = 0; noughts && i < 2 * std::mt19937_64::state_size; ++i)
        noughts = probe() == 0;
    if (noughts)
        return false;
    // At most one button is shown.
    int shownButton = 0;
    if (const QString buttons = rows.value(kButtonsRow); !buttons.isEmpty()) {
        const auto id = Numbers(buttons, 1, kCmdDeal, kCmdScoreCrib);
        if (!id || std::find(std::begin(kButtonIds), std::end(kButtonIds), (*id)[0]) == std::end(kButtonIds))
            return false;
        shownButton = (*id)[0];
    }
    // One its phase shows, and none once the game is over.
    if (shownButton != 0 && (restored.gameOver != 0 || !ShownInPhase(shownButton, restored.phase)))
        return false;

    // The log: numbered from 0 without a gap, and of a size a game can write.
    QStringList log;
    if (!query.exec(QStringLiteral("SELECT line, text FROM kept_log ORDER BY line LIMIT %1").arg(kMostLogLines + 1)))
        return false;
    while (query.next()) {
        const QString text = query.value(1).toString();
        if (query.value(0).toLongLong() != log.size() || text.size() > kLongestLogLine || log.size() == kMostLogLines)
            return false;
        log.append(text);
    }
    query.finish();

    record = restored;
    generator = kept;
    // Only words to say again: one longer than a log could hold is dropped, not the game.
    lastHeard = rows.value(kHeardRow);
    if (lastHeard.size() > kLongestLogLine)
        lastHeard.clear();
    keeper->gameId = gameId;
    messageLog->clear();
    // A log longer than the list even at one text line a message has its
    // scroll bar before it is laid out: wrapped once, at the width it is shown at.
    if (log.size() * messageLog->fontMetrics().height() > messageLog->viewport()->height())
        messageLog->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    messageLog->addItems(log);
    messageLog->scrollToBottom();
    messageLog->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    for (int id : kButtonIds)
        SetButtonShown(ActionButton(id), id == shownButton);
    SyncCountEntry();
    UpdatePegRects(false);
    update();
    AccessibleTableChanged();
    // Now, not after the event loop's next turn: the first paint shows it all.
    emit StatusChanged();
    AnnounceKeptGame();
    keeper->storedRows = KeptGameRows();
    keeper->storedLog = log;
    return true;
}

void GameBoard::RestoreGame()
{
    if (!keeper)
        return;
    GameKeeper& k = *keeper;
    const QString where = QDir::toNativeSeparators(database->Path());
    NumberNewGame();
    if (!k.lock->isLocked()) {
        if (k.lock->error() == QLockFile::LockFailedError) {
            LogMessage(QStringLiteral("Vennick is running already: this game is not kept."));
            return;
        }
        LogMessage(QStringLiteral("Could not keep the game in %1: it plays on without being kept.").arg(where));
        return;
    }
    const auto setAside = [&](const QString& why) {
        const QString aside = database->SetAside();
        if (aside.isEmpty()) {
            LogMessage(QStringLiteral("The kept game in %1 %2: this game is not kept.").arg(where, why));
            return false;
        }
        LogMessage(QStringLiteral("The kept game in %1 %2: it is set aside as %3.")
                       .arg(where, why, QFileInfo(aside).fileName()));
        return database->Open(database->Path()) == GameDatabase::Status::Ready;
    };
    bool ready = false;
    switch (database->State()) {
    case GameDatabase::Status::Ready:
        ready = true;
        break;
    case GameDatabase::Status::Newer:
        ready = setAside(QStringLiteral("is from a newer Vennick"));
        break;
    case GameDatabase::Status::Unusable:
        ready = setAside(QStringLiteral("could not be read"));
        break;
    case GameDatabase::Status::Locked:
        LogMessage(QStringLiteral("The kept game in %1 is in use by another program: this game is not kept.").arg(where));
        break;
    case GameDatabase::Status::Closed:
    case GameDatabase::Status::Unwritable:
        LogMessage(QStringLiteral("Could not keep the game in %1: it plays on without being kept.").arg(where));
        break;
    }
    if (ready && !ReadKeptGame())
        ready = setAside(QStringLiteral("holds an impossible game"));
    k.keeps = ready;
    // A finished game the tally has not counted yet (the program stopped
    // between the two writes) is counted now.
    if (ready && record.gameOver && !TallyHoldsGame()) {
        AddWinToTally();
        SaveTally();
    }
}
