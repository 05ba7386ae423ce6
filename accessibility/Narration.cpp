#include "accessibility/TableAccessible.h"
#include "game/GameBoard.h"
#include "game/Quantity.h"
#include "play/PlaySequence.h"

#include <QPushButton>

#include <algorithm>
#include <vector>

namespace {

// The window's interface, made now if a client has not asked for it yet.
TableAccessible* Table(GameBoard* board)
{
    return dynamic_cast<TableAccessible*>(QAccessible::queryAccessibleInterface(board));
}

QString Words(CardId card)
{
    return GameBoard::CardWords(CardSprite{{}, 0, 0, CardRank(card) + 1, CardSuit(card) + 1});
}

QString CardList(std::initializer_list<CardId> cards)
{
    QStringList names;
    for (CardId card : cards)
        names.append(Words(card));
    return names.join(QStringLiteral(", "));
}

// The cards the hand's places hold, and the keys that take them: one range
// while the keys run on, each card's own key where laid cards left gaps.
// Without keysOfSix, six cards on keys 1 to 6 are named with their keys.
QString HandWords(const GameRecord& r, bool keysOfSix = true)
{
    QStringList names;
    QList<int> keys;
    for (int p = 0; p < 6; ++p) {
        if (r.playerHandSprites[p].suit1 == kSuitEmpty)
            continue;
        const bool chosen = r.phase == kPhaseDiscard && r.selected[p] != 0;
        names.append(GameBoard::CardWords(r.playerHandSprites[p]) + (chosen ? QStringLiteral(" chosen") : QString()));
        keys.append(p + 1);
    }
    if (names.isEmpty())
        return {};
    // The keys take cards only while choosing and in the play: the show in
    // view and a game's end list the hand alone.
    if (r.phase != kPhaseDiscard && r.phase != kPhasePlay)
        return QStringLiteral("Your hand: ") + names.join(QStringLiteral(", ")) + u'.';
    if (keys.size() == 6 && !keysOfSix)
        return QStringLiteral("Your hand: ") + names.join(QStringLiteral(", ")) + u'.';
    if (keys.size() == 1)
        return QStringLiteral("Your hand, key %1: %2.").arg(keys[0]).arg(names[0]);
    if (keys.back() - keys.front() + 1 == keys.size())
        return QStringLiteral("Your hand, keys %1 to %2: %3.").arg(keys.front()).arg(keys.back()).arg(names.join(QStringLiteral(", ")));
    for (qsizetype i = 0; i < names.size(); ++i)
        names[i] = QStringLiteral("key %1 %2").arg(keys[i]).arg(names[i]);
    return QStringLiteral("Your hand: ") + names.join(QStringLiteral(", ")) + u'.';
}

struct Laid {
    CardSprite card;
    int side = 0;
    // The count after it, what it scored, and 1 when it took the go (or the last card).
    int count = 0;
    int points = 0;
    int go = 0;
    // The count it belongs to, from 0.
    int round = 0;
};

// The cards of the play in the order laid. Each row keeps its own cards in
// order, which alone cannot tell whose card came first where both rows end
// in the same rank; so the play is laid out again from the first lead as the
// rules run it: a side lays while its next card fits, else the other side
// does, and when neither can (or at 31) the count starts again, led by the
// side that did not lay the last card. Each card is scored as the play scores it.
std::vector<Laid> PlayOrder(const GameRecord& r)
{
    const CardSprite* rows[3] = {nullptr, r.playerPileSprites, r.opponentPileSprites};
    const int laid[3] = {0, std::clamp(r.playerPlayIndex - 1, 0, 4), std::clamp(r.opponentPlayIndex - 1, 0, 4)};
    int next[3] = {0, 0, 0};
    const auto other = [](int side) { return side == kSidePlayer ? kSideOpponent : kSidePlayer; };
    std::vector<Laid> order;
    int side = r.playerCrib == 1 ? kSideOpponent : kSidePlayer;
    int count = 0;
    int passes = 0;
    int round = 0;
    PlaySequence sequence;
    const auto newCount = [&] {
        count = 0;
        passes = 0;
        ++round;
        sequence = PlaySequence{};
    };
    const size_t all = static_cast<size_t>(laid[1] + laid[2]);
    for (int step = 0; step < 32 && order.size() < all; ++step) {
        const CardSprite* card = next[side] < laid[side] ? &rows[side][next[side]] : nullptr;
        if (card != nullptr && count + Rank1Value(card->rank1) <= 31) {
            count += Rank1Value(card->rank1);
            SequenceAppend(sequence, card->rank1);
            order.push_back({*card, side, count, ScorePlay(sequence), 0, round});
            ++next[side];
            passes = 0;
            if (count == 31)
                newCount();
        } else if (++passes == 2 && !order.empty()) {
            order.back().go = 1;
            side = order.back().side;
            newCount();
        }
        side = other(side);
    }
    // The last card of the play takes a go too, below 31.
    if (all == 8 && !order.empty() && order.back().count < 31)
        order.back().go = 1;
    return order;
}

// The cards of the running count: the last of the play's, those the sequence holds.
std::vector<Laid> CardsOfTheCount(const GameRecord& r)
{
    std::vector<Laid> order = PlayOrder(r);
    std::vector<Laid> cards;
    for (int i = SequenceLength(r.playSequence) - 1; i >= 0 && !order.empty(); --i) {
        if (order.back().card.rank1 != r.playSequence.entries[i])
            break;
        cards.push_back(order.back());
        order.pop_back();
    }
    std::reverse(cards.begin(), cards.end());
    return cards;
}

// Each count of the play: who laid what, and the points.
QString PlayWords(const GameRecord& r)
{
    const std::vector<Laid> order = PlayOrder(r);
    if (order.empty())
        return r.phase == kPhasePlay ? QStringLiteral("No card laid yet.") : QStringLiteral("The play has not begun.");
    QStringList counts;
    QStringList items;
    for (size_t i = 0; i < order.size(); ++i) {
        const Laid& laid = order[i];
        const int points = laid.points + laid.go;
        items.append((laid.side == kSidePlayer ? QStringLiteral("you ") : QStringLiteral("opponent "))
                     + GameBoard::CardWords(laid.card)
                     + (points == 0 ? QString()
                        : laid.go == 0 ? QStringLiteral(" for %1").arg(points)
                        : laid.points == 0 ? QStringLiteral(" for 1, the go")
                                           : QStringLiteral(" for %1 with the go").arg(points)));
        const bool ends = i + 1 == order.size() || order[i + 1].round != laid.round;
        if (!ends)
            continue;
        const bool closed = laid.go != 0 || laid.count == 31;
        counts.append((closed ? QStringLiteral("Count of %1: ") : QStringLiteral("Count now %1: ")).arg(laid.count)
                      + items.join(QStringLiteral(", ")) + u'.');
        items.clear();
    }
    return counts.join(u' ');
}

QString CountWords(const GameRecord& r)
{
    if (r.countVisible == 0)
        return r.phase == kPhaseNoDeal    ? QStringLiteral("No cards dealt yet.")
               : r.phase == kPhaseDiscard ? QStringLiteral("No count until the crib is full.")
                                          : QStringLiteral("No count: the play is over.");
    QStringList names;
    for (const Laid& laid : CardsOfTheCount(r))
        names.append(GameBoard::CardWords(laid.card));
    return QStringLiteral("Count %1").arg(r.shownCount) + (names.isEmpty() ? QString() : QStringLiteral(": ") + names.join(QStringLiteral(", "))) + u'.';
}

// The show as counted so far in this deal, in its order: the non-dealer's
// hand, the dealer's, the crib; each with its cards and the points pegged for it.
QString ShowWords(const GameRecord& r)
{
    if (r.phase == kPhaseNoDeal)
        return QStringLiteral("No cards dealt yet.");
    const int dealer = r.playerCrib == 1 ? kSidePlayer : kSideOpponent;
    const int pone = dealer == kSidePlayer ? kSideOpponent : kSidePlayer;
    const struct {
        int side;
        PointSource source;
        int first;
    } counts[] = {{pone, kFromHand, pone == kSidePlayer ? 1 : 7}, {dealer, kFromHand, dealer == kSidePlayer ? 1 : 7},
                  {dealer, kFromCrib, -1}};
    QStringList said;
    for (const auto& count : counts) {
        const int points = r.dealPoints[count.side - 1][count.source];
        if (points == kNotCounted)
            continue;
        const QString whose = count.side == kSidePlayer ? QStringLiteral("Your ") : QStringLiteral("Opponent's ");
        const QString cards = count.first < 0 ? CardList({r.deal[0], r.deal[5], r.deal[6], r.deal[11]})
                                              : CardList({r.deal[count.first], r.deal[count.first + 1], r.deal[count.first + 2],
                                                          r.deal[count.first + 3]});
        said.append(whose + (count.source == kFromCrib ? QStringLiteral("crib: ") : QStringLiteral("hand: ")) + cards + QStringLiteral(", ")
                    + Quantity(points, "point", "points") + u'.');
    }
    if (said.isEmpty())
        return QStringLiteral("Nothing counted yet in this deal.");
    return QStringLiteral("Starter: ") + Words(r.deal[12]) + QStringLiteral(". ") + said.join(u' ');
}

} // namespace

QString GameBoard::CardWords(const CardSprite& sprite)
{
    static const char* const ranks[] = {"Ace", "Two", "Three", "Four", "Five", "Six", "Seven",
                                        "Eight", "Nine", "Ten", "Jack", "Queen", "King"};
    // Suits as the program numbers them.
    static const char* const suits[] = {"Spades", "Diamonds", "Hearts", "Clubs"};
    if (sprite.faceDown || sprite.suit1 < 1 || sprite.suit1 > 4 || sprite.rank1 < 1 || sprite.rank1 > 13)
        return {};
    return QLatin1String(ranks[sprite.rank1 - 1]) + QStringLiteral(" of ") + QLatin1String(suits[sprite.suit1 - 1]);
}

void GameBoard::Announce(const QString& text)
{
    if (!QAccessible::isActive())
        return;
    if (TableAccessible* table = Table(this))
        table->Queue(text);
}

void GameBoard::AccessibleTableChanged()
{
    if (!QAccessible::isActive())
        return;
    if (TableAccessible* table = Table(this))
        table->ScheduleFlush();
}

void GameBoard::FocusCardByKey(int position)
{
    // Brief announcements say the card; the focus stays on them.
    if (!QAccessible::isActive() || position < 1 || position > 6 || record.briefAnnouncements != 0)
        return;
    TableAccessible* table = Table(this);
    if (table == nullptr)
        return;
    // The card stays in its place when chosen or refused; laid, it is in the
    // row (also the last card, which the show then lists in the hand again).
    const int slot = position - 1;
    TableItem* target = table->Item(TablePart::YourHand, slot);
    for (int i = 0; i < 4 && record.playerHandSprites[slot].suit1 == kSuitEmpty; ++i) {
        const TableAccessible::Face laid = table->FaceAt(TablePart::YourLaid, i);
        if (laid.suit1 == CardSuit(record.deal[slot]) + 1 && laid.rank1 == CardRank(record.deal[slot]) + 1)
            target = table->Item(TablePart::YourLaid, i);
    }
    if (target->Shown())
        table->SetFocusTarget(target);
}

QString GameBoard::StatusWords() const
{
    if (record.gameOver != 0)
        return GameSummary() + QStringLiteral(" Ctrl+N for a new game.");
    const int id = ButtonForEnter();
    // While a count is asked Enter alone would peg nought (with Muggins, all
    // to the computer): the typing is said, not Peg's button.
    const QString chance = record.showChances != 0 ? ChanceWords() : QString();
    return QStringLiteral("Score: ") + ScoreWords() + QStringLiteral(". ")
           + (chance.isEmpty() ? QString() : QStringLiteral("Chance: ") + chance + QStringLiteral(". ")) + CribWords()
           + QStringLiteral(". ")
           + (record.countAsked != 0 ? WaitingFor() + QStringLiteral(": type the points and press Enter")
              : id != 0              ? QStringLiteral("Press Enter for ") + ActionButton(id)->text()
                                     : WaitingFor())
           + u'.';
}

void GameBoard::AnnounceRefusal(int position)
{
    if (!QAccessible::isActive() || record.firstPaintPending || position < 0 || position > 6)
        return;
    TableAccessible* table = Table(this);
    if (table == nullptr)
        return;
    const GameRecord& r = record;
    const int button = ButtonForEnter();
    QString why;
    if (r.gameOver != 0)
        why = QStringLiteral("The game is over: Ctrl+N for a new game.");
    else if (r.countAsked != 0)
        why = WaitingFor() + QStringLiteral(": type the points and press Enter.");
    else if (button != 0 && button != kCmdSendToCrib)
        why = QStringLiteral("Press Enter for %1 first.").arg(ActionButton(button)->text());
    else if (position == 0)
        why = WaitingFor();
    else if (r.phase == kPhaseDiscard)
        why = QStringLiteral("Two cards are chosen: let one go first.");
    else if (r.playerHandSprites[position - 1].suit1 == kSuitEmpty)
        why = QStringLiteral("No card on key %1.").arg(position);
    else
        why = QStringLiteral("%1 does not fit: the count is %2.").arg(CardWords(r.playerHandSprites[position - 1])).arg(r.runningCount);
    table->Answer(why);
}

void GameBoard::AnnouncePlayerGo()
{
    const GameRecord& r = record;
    if (!QAccessible::isActive() || r.gameOver != 0 || r.phase != kPhasePlay || r.runningCount >= 31 || !PlayerCannotPlay())
        return;
    if (std::none_of(r.playerHandSprites, r.playerHandSprites + 6, [](const CardSprite& s) { return s.suit1 != kSuitEmpty; }))
        return;
    TableAccessible* table = Table(this);
    if (table == nullptr)
        return;
    // A count is known by how many cards were laid before it began.
    const int countBegan = r.playerPlayIndex + r.opponentPlayIndex - 2 - SequenceLength(r.playSequence);
    if (table->goToldAt == countBegan)
        return;
    table->goToldAt = countBegan;
    Announce(QStringLiteral("You cannot play: go."));
}

void GameBoard::SpeakState(int key)
{
    if (!QAccessible::isActive() || record.firstPaintPending)
        return;
    TableAccessible* table = Table(this);
    if (table == nullptr)
        return;
    const GameRecord& r = record;
    switch (key) {
    case Qt::Key_S: table->Answer(StatusWords()); break;
    case Qt::Key_C: table->Answer(CountWords(r)); break;
    case Qt::Key_Y:
        // Asked for a count, the listener needs the cards counted and the
        // starter, which was said only as the play began.
        if (r.countAsked != 0) {
            CardId counted[5];
            CountedCards(r.countAsked, counted);
            table->Answer((r.countAsked == kCmdScoreCrib ? QStringLiteral("Your crib: ") : QStringLiteral("Your hand: "))
                          + CardList({counted[0], counted[1], counted[2], counted[3]}) + QStringLiteral(". Starter: ")
                          + Words(counted[4]) + u'.');
        } else if (r.phase == kPhaseNoDeal)
            table->Answer(QStringLiteral("No cards dealt yet."));
        else if (const QString held = HandWords(r); !held.isEmpty())
            table->Answer(held);
        else
            table->Answer(QStringLiteral("Your hand, all laid: ") + CardList({r.deal[1], r.deal[2], r.deal[3], r.deal[4]}));
        break;
    case Qt::Key_R: table->Repeat(); break;
    case Qt::Key_P:
        // Laid out for the crib's count, the rows no longer hold the play:
        // what it was is said as it stood before.
        if (table->FaceAt(TablePart::Crib, 0).suit1 == kSuitEmpty)
            table->Answer(PlayWords(r));
        else
            table->Answer(table->playBefore.isEmpty() ? QStringLiteral("The play's cards are put away for the crib.") : table->playBefore);
        break;
    case Qt::Key_O: table->Answer(ShowWords(r)); break;
    case Qt::Key_W:
        table->Answer(r.gameOver != 0 ? QStringLiteral("The game is over: Ctrl+N for a new game.")
                                      : QStringLiteral("Chance: ") + ChanceWords() + u'.');
        break;
    default: break;
    }
}

void GameBoard::FocusFirstCard()
{
    // Where-am-I after a deal or the discard reads a card, not a place emptied.
    for (int p = 1; p <= 6; ++p)
        if (record.playerHandSprites[p - 1].suit1 != kSuitEmpty) {
            FocusCardByKey(p);
            return;
        }
}

void GameBoard::AnnounceButton(QPushButton* button)
{
    if (!QAccessible::isActive())
        return;
    if (TableAccessible* table = Table(this))
        table->QueueButton(button);
}

void GameBoard::AnnounceKeptGame()
{
    if (!QAccessible::isActive())
        return;
    if (TableAccessible* table = Table(this)) {
        table->Forget();
        // Said, but R still repeats what the game last said before it stopped.
        table->Answer(StatusWords());
    }
}

QString GameBoard::LastAnnouncement() const
{
    if (!QAccessible::isActive())
        return lastHeard;
    const auto* table = dynamic_cast<TableAccessible*>(QAccessible::queryAccessibleInterface(const_cast<GameBoard*>(this)));
    return table != nullptr ? table->Heard() : lastHeard;
}

void GameBoard::AnnounceTable(Turned what, int which)
{
    if (!QAccessible::isActive())
        return;
    const GameRecord& r = record;
    const bool brief = r.briefAnnouncements != 0;
    switch (what) {
    case Turned::Deal:
        if (TableAccessible* table = Table(this)) {
            table->goToldAt = -1;
            table->playBefore.clear();
        }
        // Briefly, the six cards alone: after a deal they are always on keys 1 to 6.
        Announce(HandWords(r, !brief));
        FocusFirstCard();
        break;
    case Turned::Choice:
        if (which >= 1 && which <= 6)
            Announce(CardWords(r.playerHandSprites[which - 1])
                     + (r.selected[which - 1] ? (brief ? QStringLiteral(" chosen") : QStringLiteral(" chosen for the crib"))
                                              : QStringLiteral(" let go")));
        break;
    case Turned::Starter:
        // The hand is sorted again, and its keys are now 2 to 5; briefly, the
        // listener who chose knows which four they are.
        Announce(brief ? QStringLiteral("Keys 2 to 5") : HandWords(r));
        FocusFirstCard();
        if (r.starterSprite.suit1 != kSuitBack)
            Announce(QStringLiteral("Starter: ") + CardWords(r.starterSprite));
        break;
    case Turned::Laid: {
        // The card laid last is the rightmost of the side's row.
        const CardSprite* row = which == kSidePlayer ? r.playerPileSprites : r.opponentPileSprites;
        int last = 3;
        while (last > 0 && row[last].suit1 == kSuitEmpty)
            --last;
        // Briefly, the user's own card without "You lay": their key laid it.
        Announce((which == kSidePlayer ? (brief ? QString() : QStringLiteral("You lay ")) : QStringLiteral("Opponent lays "))
                 + CardWords(row[last]) + QStringLiteral(", count ") + QString::number(r.runningCount));
        break;
    }
    case Turned::Hand:
        // The play's words while the rows still hold it, for P once the crib covers them.
        if (TableAccessible* table = Table(this))
            table->playBefore = PlayWords(r);
        // Briefly, a hand's cards were all said in the play: O says them again.
        if (brief)
            break;
        if (which == kSidePlayer)
            Announce(QStringLiteral("Your hand: ") + CardList({r.deal[1], r.deal[2], r.deal[3], r.deal[4]}));
        else
            Announce(QStringLiteral("Opponent's hand: ") + CardList({r.deal[7], r.deal[8], r.deal[9], r.deal[10]}));
        break;
    case Turned::Crib:
        Announce((r.playerCrib == 1 ? QStringLiteral("Your crib: ") : QStringLiteral("Opponent's crib: "))
                 + CardList({r.deal[0], r.deal[5], r.deal[6], r.deal[11]}));
        break;
    }
}
