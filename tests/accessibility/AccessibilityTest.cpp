#include "accessibility/TableAccessible.h"
#include "play/Chances.h"
#include "support/TestBoard.h"

#include <QSoundEffect>
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

namespace {

// On the offscreen platform nothing listens; this is how a screen reader's
// arrival switches Qt's accessibility on.
void SetListening(bool on)
{
    QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(on);
}

// The events the table raised, as "kind name"; the owner's name (the
// account's) is written "Owner".
QStringList seen;
QString owner;

// The deal's cards as they are said: the user's six, the four kept, the
// computer's four, the crib.
const QString kSix = "Four of Clubs, Five of Hearts, Five of Diamonds, Six of Clubs, Jack of Spades, King of Hearts";
const QString kFour = "Five of Hearts, Five of Diamonds, Six of Clubs, Jack of Spades";
const QString kTheirs = "Queen of Diamonds, Seven of Spades, Eight of Hearts, Nine of Clubs";
const QString kCrib = "Four of Clubs, King of Hearts, Ace of Spades, Two of Diamonds";
// What the deal, the first card laid and the computer's last say.
const QString kDealt = "Shuffling... Opponent's Crib. Your hand, keys 1 to 6: " + kSix + ".";
const QString kLaid = "You lay Five of Hearts, count 5. Opponent lays Queen of Diamonds, count 15. Opponent pegs 2: you 0, opponent 2.";
const QString kEight = "Opponent lays Eight of Hearts, count 8. Opponent pegs 1 for a go: you 1, opponent 6.";

void Record(QAccessibleEvent* event)
{
    QAccessibleInterface* item = event->accessibleInterface();
    // Qt's own widgets raise theirs themselves; the table's items have no object.
    if (item == nullptr || (event->object() != nullptr && event->type() != QAccessible::Focus))
        return;
    QString name = item->text(QAccessible::Name).replace(owner, QStringLiteral("Owner"));
    // A card is named with its part, which the screen reader reads it in; an
    // emptied place by its part alone.
    if (item->role() == QAccessible::ListItem)
        name = item->parent()->text(QAccessible::Name) + (name.isEmpty() ? QString() : '/' + name);
    const QHash<QAccessible::Event, QString> kinds = {{QAccessible::Focus, "focus "}, {QAccessible::ObjectCreated, "created "},
        {QAccessible::ObjectDestroyed, "destroyed "}, {QAccessible::ObjectShow, "say "}, {QAccessible::NameChanged, "name "},
        {QAccessible::StateChanged, item->state().checked ? "checked " : "unchecked "}};
    // The notification is said as its name changes (its showing says it
    // again only to some readers); brief announcements as a part of the
    // table with no role of its own takes the focus.
    if (item->role() == QAccessible::Notification || item->role() == QAccessible::Client) {
        if (event->type() == QAccessible::NameChanged || event->type() == QAccessible::Focus)
            seen.append("say " + name);
    } else if (kinds.contains(event->type())) {
        seen.append(kinds[event->type()] + name);
    }
}

// One deal: the user's 4C 5H 5D 6C JS KH, the computer's AS 2D 7S 8H 9C QD
// (it throws AS 2D to its crib), the starter 3H. The user sends 4C and KH
// and leads 5H 5D 6C JS by keys 2 to 5; the computer answers QD, 7S, 9C and
// takes a go and a last card with 8H. The next deal, the user's crib: AH 9D
// TS JC QH KD against 2S 3S 4H 6D 7C 8S, the starter 5S.
std::unique_ptr<GameBoard> DealtBoard(const QString& keptIn = {})
{
    auto board = MakeBoard(1, false, keptIn);
    owner = board->record.ownerName;
    StackDeck(*board, "5H 5D JS 4C 6C KH AS 2D 7S 8H 9C QD 3H AH 9D TS JC QH KD 2S 3S 4H 6D 7C 8S 5S");
    return board;
}

// The table's parts with their cards ("[x]" chosen, "[ ]" choosable), as a
// client walks them; a child whose way back to its parent is broken shows as "?".
QString Tree(GameBoard& board)
{
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(&board);
    QStringList parts;
    for (int i = 0; i < 8; ++i) {
        QAccessibleInterface* part = table->child(i);
        QStringList cards;
        for (int c = 0; c < part->childCount(); ++c) {
            QAccessibleInterface* card = part->child(c);
            const QAccessible::State s = card->state();
            const bool linked = card->parent() == part && part->indexOfChild(card) == c;
            cards.append(QString(linked ? "" : "?") + (s.checkable ? (s.checked ? "[x] " : "[ ] ") : "")
                         + card->text(QAccessible::Name));
        }
        const bool linked = part->parent() == table && table->indexOfChild(part) == i;
        parts.append(QString(linked ? "" : "?") + part->text(QAccessible::Name).replace(owner, "Owner")
                     + (cards.isEmpty() ? QString() : " = " + cards.join(", ")));
    }
    return parts.join(" | ");
}

} // namespace

// The table as a screen reader meets it: the tree in each phase of one deal,
// the events of choosing and laying, what is announced, and nothing at all
// while no assistive technology listens.
class AccessibilityTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QAccessible::installUpdateHandler(Record); }
    void init()
    {
        SetListening(true);
        seen.clear();
    }

    // Without a client the table builds nothing (Qt itself makes the
    // window's interface as it shows), and the same game gives the same log
    // and the same picture with a listener as without.
    void nothingWithoutAListener()
    {
        QList<BoardState> states;  // the log and the picture among them
        for (bool listening : {false, true}) {
            SetListening(listening);
            auto board = DealtBoard();
            board->generator.seed(1);  // its state is kept too
            Play(*board, "ret 1 6 ret 2 3 4 5 ret ret ret ret");
            const auto* table = dynamic_cast<TableAccessible*>(QAccessible::queryAccessibleInterface(board.get()));
            QVERIFY(table != nullptr && table->Built() == listening);
            states.append(StateOf(*board));
            // What was heard is kept with the game, and only with a listener.
            QCOMPARE(states.last().rows.take("heard").isEmpty(), !listening);
        }
        QVERIFY(states[1] == states[0]);
    }

    // The window's interface, its parts' roles, Qt's own children with their
    // names, the notification last, and a card found by its place on screen.
    void structure()
    {
        auto board = DealtBoard();
        Play(*board, "ret");
        QAccessibleInterface* table = QAccessible::queryAccessibleInterface(board.get());
        QStringList roles;
        for (int i = 0; i < table->childCount(); ++i) {
            roles.append(QString::number(table->child(i)->role(), 16) + ' ' + table->child(i)->text(QAccessible::Name));
            QCOMPARE(table->indexOfChild(table->child(i)), i);  // a client's way back from each child
        }
        QCOMPARE(table->text(QAccessible::Name) + ' ' + QString::number(table->role(), 16), QString("Card table 10"));
        QCOMPARE(roles.mid(0, 3), (QStringList{"21 Your hand", "21 Cards you laid", "29 Count: none"}));
        QCOMPARE(roles.mid(8), (QStringList{"2b Deal", "2b Send To Crib", "2b Score Player's Hand",
                                            "2b Score Opponent's Hand", "2b Score Crib", "2b Ok", "21 Messages", "86 " + kDealt}));
        QAccessibleInterface* hand = table->child(0);
        QCOMPARE(hand->child(2)->text(QAccessible::Description), QString("Key 3"));
        QCOMPARE(table->childAt(hand->child(2)->rect().center().x(), hand->child(2)->rect().center().y()), hand);
        QCOMPARE(hand->childAt(hand->child(2)->rect().center().x(), hand->child(2)->rect().center().y()), hand->child(2));
        // With the show in view the keys take nothing: none is named.
        Play(*board, "1 6 ret 2 3 4 5 ret ret ret ret");
        QCOMPARE(hand->child(0)->text(QAccessible::Name) + hand->child(0)->text(QAccessible::Description), QString("Five of Hearts"));
    }

    // A kept game brought back is said as it stands, not as a fresh table
    // waiting for the deal.
    void keptGame()
    {
        const TempKept kept;
        Play(*DealtBoard(kept.path), "ret 1 6 ret");
        seen.clear();
        auto board = MakeBoard(1, true, kept.path);
        QCoreApplication::processEvents();
        QCOMPARE(seen.filter(QRegularExpression("^say ")), QStringList{"say Score: you 0, opponent 0. Opponent's crib. Your lead."});
        // R says what the game last said before it stopped, not the line above.
        seen.clear();
        Play(*board, "R");
        QCOMPARE(seen, QStringList{"say Your hand, keys 2 to 5: " + kFour + ". Starter: Three of Hearts."});
    }

    // A screen reader asks each object it hears of for its place under its
    // parent: over a whole game no object may be one Qt warns it cannot place.
    void noAccessibilityWarningInAGame()
    {
        static int warnings = 0;
        warnings = 0;
        const QtMessageHandler before = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
            warnings += type == QtWarningMsg && text.contains("QAccessible") ? 1 : 0;
        });
        auto board = MakeBoard(1, false);
        board->generator.seed(3);
        for (int step = 0; step < 3000 && board->record.gameOver == 0; ++step) {
            if (!PlayOn(*board))
                Play(*board, board->record.phase == kPhaseDiscard ? "tap1 tap2" : "ret");
            for (QWidget* widget : board->findChildren<QWidget*>())
                if (QAccessibleInterface* item = QAccessible::queryAccessibleInterface(widget); item && item->parent())
                    item->parent()->indexOfChild(item);
        }
        qInstallMessageHandler(before);
        QVERIFY(board->record.gameOver != 0);
        QCOMPARE(warnings, 0);
    }

    // After the steps before (a turn each), what the row's steps bring about:
    // "tree" the table's parts with their cards; "cues" the cues sounded with
    // Sounds on and no listener (0 you lay, 1 the opponent lays, 2 points, 3
    // your turn, 4 the game's end); else the events whose text the pattern
    // matches, "" every event of the steps played in one turn, the window
    // active. What is said is written without "say ", and the notification's
    // name is the last of it, there to be read again. Without Sounds no cue
    // sounds and Qt Multimedia is never touched.
    void turns_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QStringList>("expected");
        const QString play = "ret 1 6 ret 2 3 4 5", said = "^say ", tree = "tree", cues = "cues";
        QTest::newRow("tree before the deal") << tree << "" << ""
            << QStringList{"Your hand | Cards you laid | Count: none | Starter: none | Cards the opponent laid | Opponent's hand "
                           "| Crib: none | Score: you 0, opponent 0. Opponent's crib."};
        QTest::newRow("tree dealt: six to choose from, the computer's two in the crib") << tree << "" << "ret"
            << QStringList{"Your hand = [ ] " + QString(kSix).replace(", ", ", [ ] ") + " | Cards you laid | Count: none | Starter: "
                           "face down | Cards the opponent laid | Opponent's hand: 4 cards face down | Opponent's crib: 2 cards face down "
                           "| Score: you 0, opponent 0. Opponent's crib."};
        QTest::newRow("tree sent: the starter turned, the count shown") << tree << "" << "ret 1 6 ret"
            << QStringList{"Your hand = " + kFour + " | Cards you laid | Count: 0 | Starter: Three of Hearts | Cards the opponent laid "
                           "| Opponent's hand: 4 cards face down | Opponent's crib: 4 cards face down | Score: you 0, opponent 0. Opponent's crib."};
        QTest::newRow("tree in the play: cards leave the hands for the rows; a go starts the count again") << tree << "" << "ret 1 6 ret 2 3"
            << QStringList{"Your hand = Six of Clubs, Jack of Spades | Cards you laid = Five of Hearts, Five of Diamonds | Count: 0 "
                           "| Starter: Three of Hearts | Cards the opponent laid = Queen of Diamonds, Seven of Spades | Opponent's hand: "
                           "2 cards face down | Opponent's crib: 4 cards face down | Score: you 0, opponent 3. Opponent's crib."};
        QTest::newRow("tree in the show: both hands turned up") << tree << "" << play + " ret"
            << QStringList{"Your hand = " + kFour + " | Cards you laid = " + kFour + " | Count: none | Starter: Three of Hearts | Cards "
                           "the opponent laid = Queen of Diamonds, Seven of Spades, Nine of Clubs, Eight of Hearts | Opponent's hand = "
                           + kTheirs + " | Opponent's crib: 4 cards face down | Score: you 1, opponent 6. Opponent's crib."};
        // The whole show then stays in view, each count with its points.
        QTest::newRow("tree with the crib face up, out of the rows") << tree << "" << play + " ret ret ret ret"
            << QStringList{"Your hand, 6 points = " + kFour + " | Cards you laid | Count: none | Starter: Three of Hearts | Cards the "
                           "opponent laid | Opponent's hand, 5 points = " + kTheirs + " | Opponent's crib, 8 points = " + kCrib
                           + " | Score: you 7, opponent 19. Opponent's crib."};
        QTest::newRow("tree: a hand of his nobs alone is one point") << tree << "deck=AS,3D,7C,9H,JS,KH,2C,6D,8H,TD,QC,KC,4S"
            << "ret 1 6 ret all all ret ret ret"
            << QStringList{"Your hand, 1 point = Three of Diamonds, Seven of Clubs, Nine of Hearts, Jack of Spades | Cards you laid | Count: none "
                           "| Starter: Four of Spades | Cards the opponent laid | Opponent's hand, 0 points = Six of Diamonds, Eight of Hearts, "
                           "Ten of Diamonds, Two of Clubs | Opponent's crib, 8 points = Ace of Spades, King of Hearts, Queen of Clubs, King of "
                           "Clubs | Score: you 5, opponent 12. Opponent's crib."};

        // The rows are compared joined by line ends: one created line a card.
        QTest::newRow("dealt: the first card takes the focus, for where-am-I") << "" << "" << "ret"
            << QStringList{"created Your hand/" + QString(kSix).replace(", ", "\ncreated Your hand/"), "name Starter: face down",
                           "name Opponent's hand: 4 cards face down", "name Opponent's crib: 2 cards face down", "focus Your hand/Four of Clubs", kDealt};
        QTest::newRow("chosen by key: the card's state, its focus, then said") << "" << "ret" << "1"
            << QStringList{"checked Your hand/Four of Clubs", "focus Your hand/Four of Clubs", "Four of Clubs chosen for the crib."};
        QTest::newRow("let go by key") << "" << "ret 1" << "1"
            << QStringList{"unchecked Your hand/Four of Clubs", "focus Your hand/Four of Clubs", "Four of Clubs let go."};
        QTest::newRow("a third card refused: the focus moves, and why is said") << "" << "ret 1 6" << "2"
            << QStringList{"focus Your hand/Five of Hearts", "Two cards are chosen: let one go first."};
        QTest::newRow("chosen by a tap: no focus taken; the button that appears said last") << "" << "ret 1" << "tap6"
            << QStringList{"checked Your hand/King of Hearts", "King of Hearts chosen for the crib. Send To Crib button."};
        QTest::newRow("laid by key: moved to the row, the computer's reply, then the focus") << "" << "ret 1 6 ret" << "2"
            << QStringList{"destroyed Your hand", "created Cards you laid/Five of Hearts", "name Count: 15",
                           "created Cards the opponent laid/Queen of Diamonds", "name Opponent's hand: 3 cards face down",
                           "name Score: you 0, opponent 2. Opponent's crib.", "focus Cards you laid/Five of Hearts", kLaid};
        // The window's own focus comes as the turn's work is done; the card's
        // comes after it, or a screen reader would end on the window.
        QTest::newRow("the window's focus before the card's") << "" << "ret blur" << "2 focus"
            << QStringList{"focus Card table", "checked Your hand/Five of Hearts", "focus Your hand/Five of Hearts",
                           "Five of Hearts chosen for the crib."};
        // A card laid by key whose turn ends the play keeps the focus in its
        // row, though the show lists it in the hand again.
        QTest::newRow("the focus on the card that ends the play") << "^(focus|say) " << "ret 1 6 ret 2 5 4 ret" << "3"
            << QStringList{"focus Cards you laid/Five of Diamonds", "You lay Five of Diamonds, count 12. Opponent lays Eight of Hearts, "
                           "count 20. Opponent lays Nine of Clubs, count 29. Opponent pegs 1 for a go: you 2, opponent 3. Score Player's Hand button."};

        // What is said, turn by turn: every turn of a deal played by keys (the
        // start, the deal, each card chosen, the starter, each card laid with
        // the count, the log's lines with both totals after each score, the
        // hands and the crib turned up, and the buttons, with the keys that
        // speak the state before the deal and in the show, and Enter and keys
        // refused on the way); those keys elsewhere; each refusal; the user's
        // go; a second deal; a game's end.
        QTest::newRow("a deal by keys") << said << "" << "S C Y R 1 ret ret 1 6 ret ret 1 2 3 4 5 2 H ret S C Y 3 ret ret ret" << QStringList{
            "Score: you 0, opponent 0. Opponent's crib. Press Enter for Deal.", "No cards dealt yet.", "No cards dealt yet.",
            "Games won: Owner 0. Opponent 0. Press Enter to deal. Deal button.", "Press Enter for Deal first.", kDealt,
            "Choose two cards for the crib.", "Four of Clubs chosen for the crib.",
            "King of Hearts chosen for the crib. Send To Crib button.", "Your hand, keys 2 to 5: " + kFour + ". Starter: Three of Hearts.",
            "Your lead.", "No card on key 1.", kLaid,
            "You lay Five of Diamonds, count 20. Opponent lays Seven of Spades, count 27. You cannot play: go. "
            "Opponent pegs 1 for a go: you 0, opponent 3.",
            "You lay Six of Clubs, count 6. Opponent lays Nine of Clubs, count 15. Opponent pegs 2: you 0, opponent 5.",
            "You lay Jack of Spades, count 25. You peg 1 for a go: you 1, opponent 5. Ok button.", "Press Enter for Ok first.",
            "Press Enter for Ok first.", kEight + " Score Player's Hand button.",
            "Score: you 1, opponent 6. Opponent's crib. Press Enter for Score Player's Hand.", "No count: the play is over.",
            "Your hand, all laid: " + kFour + ".", "Press Enter for Score Player's Hand first.",
            "Your hand: " + kFour + ". You peg 6 for your hand: you 7, opponent 6. Score Opponent's Hand button.",
            "Opponent's hand: " + kTheirs + ". Opponent pegs 5 for his hand: you 7, opponent 11. Score Crib button.",
            "Opponent's crib: " + kCrib + ". Opponent pegs 8 for the crib: you 7, opponent 19. Deal button."};
        // W says the chance whether the choice is on or not; S adds it only with the choice on.
        const QString chance = QStringLiteral("you %1% to win").arg(std::lround(100.0 * (1.0 - WinChance(110, 100, 121))));
        QTest::newRow("keys for the chance") << said << "at100:110" << "W S chances S" << QStringList{
            "Chance: " + chance + ".", "Score: you 100, opponent 110. Opponent's crib. Press Enter for Deal.",
            "Score: you 100, opponent 110. Chance: " + chance + ". Opponent's crib. Press Enter for Deal."};
        QTest::newRow("keys in the discard; a hint, each choice it changes said") << said << "ret 1" << "S C Y R H" << QStringList{
            "Score: you 0, opponent 0. Opponent's crib. Choose one more card for the crib.", "No count until the crib is full.",
            "Your hand, keys 1 to 6: Four of Clubs chosen, " + kSix.mid(15) + ".", "Four of Clubs chosen for the crib.",
            "Four of Clubs let go. Jack of Spades chosen for the crib. King of Hearts chosen for the crib. Keep 4 5 5 6: hand 16.0, "
            "crib -4.0, 12.0. Keep 5 5 J K: hand 12.4, crib -4.4, 8.0. Keep 4 5 5 J: hand 9.6, crib -3.3, 6.3. Send To Crib button."};
        QTest::newRow("keys in the play: the count's cards in order, a hand with gaps") << said << "ret 1 6 ret 3" << "S C Y R" << QStringList{
            "Score: you 0, opponent 2. Opponent's crib. Your turn.", "Count 15: Five of Diamonds, Queen of Diamonds.",
            "Your hand: key 2 Five of Hearts, key 4 Six of Clubs, key 5 Jack of Spades.",
            "You lay Five of Diamonds, count 5. Opponent lays Queen of Diamonds, count 15. Opponent pegs 2: you 0, opponent 2."};
        // The computer's go leaves the user two cards in a row, the first a
        // King like the computer's last: each in its place all the same.
        QTest::newRow("keys in the play: a pair split by a go") << said << "deck=AS,2H,4D,5S,8D,KD,6D,KH,TH,TS,JC,8C,KC ret 3 5 ret 4 5 ret 3"
            << "C" << QStringList{"Count 27: Five of Spades, King of Hearts, King of Diamonds, Two of Hearts."};
        QTest::newRow("refused: a card that does not fit") << said << "ret 1 2 ret 2 4" << "5"
            << QStringList{"King of Hearts does not fit: the count is 25."};
        // Y with the show in view names no keys.
        QTest::newRow("a second deal, the user's crib; the computer leads and plays on") << said << play + " ret ret ret ret"
            << "Y ret 1 6 ret 2 3 ret 4 5" << QStringList{"Your hand: " + kFour + ".",
            "Shuffling... Your Crib. Your hand, keys 1 to 6: Ace of Hearts, Nine of Diamonds, Ten of Spades, Jack of Clubs, "
            "Queen of Hearts, King of Diamonds.",
            "Ace of Hearts chosen for the crib.", "King of Diamonds chosen for the crib. Send To Crib button.",
            "Your hand, keys 2 to 5: Nine of Diamonds, Ten of Spades, Jack of Clubs, Queen of Hearts. Starter: Five of Spades. "
            "Opponent lays Two of Spades, count 2.",
            "You lay Nine of Diamonds, count 11. Opponent lays Six of Diamonds, count 17.",
            "You lay Ten of Spades, count 27. You peg 1 for a go: you 8, opponent 19. Ok button.",
            "Opponent lays Eight of Spades, count 8.",
            "You lay Jack of Clubs, count 18. Opponent lays Seven of Clubs, count 25. You cannot play: go. "
            "Opponent pegs 1 for a go: you 8, opponent 20.",
            "You lay Queen of Hearts, count 10. You peg 1 for a go: you 9, opponent 20. Score Opponent's Hand button."};
        QTest::newRow("an own count: the question, the numbers typed, a claim too high, muggins") << said << "manual muggins " + play
            << "ret 9 ret 4 ret" << QStringList{
            kEight + " Your hand: " + kFour + ". How many points in your hand? Peg button.", "9.",
            "Your hand counts less than 9. How many points in your hand?", "4.",
            "You peg 4 for your hand: you 5, opponent 6. Muggins: Opponent pegs 2 you missed: you 5, opponent 8. "
            "Score Opponent's Hand button."};
        QTest::newRow("keys while a count is asked: the typing said, not Peg; Y with the starter") << said << "manual " + play + " ret" << "S H Y"
            << QStringList{"Score: you 1, opponent 6. Opponent's crib. Count your hand: type the points and press Enter.",
                           "Count your hand: type the points and press Enter.", "Your hand: " + kFour + ". Starter: Three of Hearts."};
        QTest::newRow("Y while the crib's count is asked") << said << "manual " + play + " ret c6 ret ret ret 1 6 ret 2 3 ret 4 5 ret c10"
            << "Y" << QStringList{"Your crib: Ace of Hearts, King of Diamonds, Three of Spades, Four of Hearts. Starter: Five of Spades."};
        QTest::newRow("a game's end, and a key after it") << said << "at100:118 ret 1 6 ret 2" << "3 2 S Y" << QStringList{
            "You lay Five of Diamonds, count 20. Opponent lays Seven of Spades, count 27. You cannot play: go. "
            "Opponent pegs 1 for a go: you 100, opponent 121. You lost 100 to 121: 1 game. Ctrl+N for a new game. Review this game: Ctrl+R.",
            "The game is over: Ctrl+N for a new game.", "You lost 100 to 121: 1 game. Ctrl+N for a new game.",
            "Your hand: Six of Clubs, Jack of Spades."};

        // A game won at the crib's count leaves the whole show in view, and in the tree.
        QTest::newRow("tree: a game won at the crib's count") << tree << "at0:106 " + play + " ret ret ret ret" << ""
            << QStringList{
            "Your hand, 6 points = " + kFour + " | Cards you laid | Count: none | Starter: Three of Hearts | Cards the opponent laid | Opponent's hand, 5 points = " + kTheirs + " | Opponent's crib, 8 points = " + kCrib + " | Score: you 7, opponent 121. Opponent's crib."};
        QTest::newRow("the focus follows a card the crib covers") << "^(focus|say) " << play + " ret ret ret" << "ret"
            << QStringList{
            "focus Your hand, 6 points/Jack of Spades",
            "Opponent's crib: " + kCrib + ". Opponent pegs 8 for the crib: you 7, opponent 19. Deal button."};
        // Brief announcements: the focus stays on them, the totals once a turn
        // that changed them, no button but Ok, the hands in the show unsaid.
        QTest::newRow("brief: a deal by keys") << said << "brief" << "ret 1 6 ret 2 3 4 5 ret ret ret ret" << QStringList{
            "Shuffling... Opponent's Crib. Your hand: " + kSix + ". You 0, opponent 0.",
            "Four of Clubs chosen.",
            "King of Hearts chosen.",
            "Keys 2 to 5. Starter: Three of Hearts.",
            "Five of Hearts, count 5. Opponent lays Queen of Diamonds, count 15. Opponent pegs 2. You 0, opponent 2.",
            "Five of Diamonds, count 20. Opponent lays Seven of Spades, count 27. You cannot play: go. Opponent pegs 1 for a go. You 0, opponent 3.",
            "Six of Clubs, count 6. Opponent lays Nine of Clubs, count 15. Opponent pegs 2. You 0, opponent 5.",
            "Jack of Spades, count 25. You peg 1 for a go. You 1, opponent 5. Ok button.",
            "Opponent lays Eight of Hearts, count 8. Opponent pegs 1 for a go. You 1, opponent 6.",
            "You peg 6 for your hand. You 7, opponent 6.",
            "Opponent pegs 5 for his hand. You 7, opponent 11.",
            "Opponent's crib: " + kCrib + ". Opponent pegs 8 for the crib. You 7, opponent 19."};
        QTest::newRow("brief: no card takes the focus") << "^focus " << "brief" << "ret 1 6 ret 2" << QStringList{};
        QTest::newRow("brief: the same words twice are said twice, each by the other part") << said << "brief ret" << "2 2 R R" << QStringList{
            "Five of Hearts chosen.",
            "Five of Hearts let go.",
            "Five of Hearts let go.",
            "Five of Hearts let go."};
        // P the play, O the show, from before the deal to the crib laid out.
        QTest::newRow("P and O before the deal and in the discard") << said << "" << "P O ret P O" << QStringList{
            "The play has not begun.",
            "No cards dealt yet.",
            "Shuffling... Opponent's Crib. Your hand, keys 1 to 6: " + kSix + ".",
            "The play has not begun.",
            "Nothing counted yet in this deal."};
        QTest::newRow("P and O in the play: counts closed by a go, the count under way") << said << "ret 1 6 ret 2 3 4" << "P O" << QStringList{
            "Count of 27: you Five of Hearts, opponent Queen of Diamonds for 2, you Five of Diamonds, opponent Seven of Spades for 1, the go. Count now 15: you Six of Clubs, opponent Nine of Clubs for 2.",
            "Nothing counted yet in this deal."};
        QTest::newRow("P and O through the show") << said << play + " ret" << "P O ret P ret ret P O" << QStringList{
            "Count of 27: you Five of Hearts, opponent Queen of Diamonds for 2, you Five of Diamonds, opponent Seven of Spades for 1, the go. Count of 25: you Six of Clubs, opponent Nine of Clubs for 2, you Jack of Spades for 1, the go. Count of 8: opponent Eight of Hearts for 1, the go.",
            "Nothing counted yet in this deal.",
            "Your hand: " + kFour + ". You peg 6 for your hand: you 7, opponent 6. Score Opponent's Hand button.",
            "Count of 27: you Five of Hearts, opponent Queen of Diamonds for 2, you Five of Diamonds, opponent Seven of Spades for 1, the go. Count of 25: you Six of Clubs, opponent Nine of Clubs for 2, you Jack of Spades for 1, the go. Count of 8: opponent Eight of Hearts for 1, the go.",
            "Opponent's hand: " + kTheirs + ". Opponent pegs 5 for his hand: you 7, opponent 11. Score Crib button.",
            "Opponent's crib: " + kCrib + ". Opponent pegs 8 for the crib: you 7, opponent 19. Deal button.",
            "Count of 27: you Five of Hearts, opponent Queen of Diamonds for 2, you Five of Diamonds, opponent Seven of Spades for 1, the go. Count of 25: you Six of Clubs, opponent Nine of Clubs for 2, you Jack of Spades for 1, the go. Count of 8: opponent Eight of Hearts for 1, the go.",
            "Starter: Three of Hearts. Your hand: " + kFour + ", 6 points. Opponent's hand: " + kTheirs + ", 5 points. Opponent's crib: " + kCrib + ", 8 points."};

        QTest::newRow("cues: a card each, the computer's points, your turn") << cues << "ret 1 6 ret" << "2"
            << QStringList{"0", "1", "2", "3"};
        QTest::newRow("cues: your points, Ok waits, not your turn") << cues << "ret 1 6 ret 2 3 4" << "5" << QStringList{"0", "2"};
        QTest::newRow("cues: the game's end") << cues << "at100:118 ret 1 6 ret 2" << "3" << QStringList{"0", "1", "2", "4"};
    }

    void turns()
    {
        QFETCH(QString, kind);
        QFETCH(QString, before);
        QFETCH(QString, steps);
        QFETCH(QStringList, expected);
        SetListening(kind != "cues");
        auto board = DealtBoard();
        board->record.sounds = kind == "cues";
        if (kind.isEmpty()) {
            board->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(board.get()));
        }
        Play(*board, before);
        seen.clear();
        QSignalSpy spy(board.get(), &GameBoard::CueSounded);
        Play(*board, steps, !kind.isEmpty());
        QStringList got = kind == "tree" ? QStringList{Tree(*board)} : kind == "cues" ? QStringList() : seen.filter(QRegularExpression(kind));
        got.replaceInStrings(QRegularExpression("^say "), QString());
        for (const QList<QVariant>& cue : spy)
            got.append(cue.first().toString());
        QCOMPARE(got.join('\n'), expected.join('\n'));
        QCOMPARE(board->findChildren<QSoundEffect*>().size(), kind == "cues" ? 5 : 0);
        QAccessibleInterface* table = QAccessible::queryAccessibleInterface(board.get());
        if (kind == "^say " && !got.isEmpty())
            QCOMPARE(table->child(table->childCount() - 1)->text(QAccessible::Name).replace(owner, "Owner"), got.last());
    }
};

VENNICK_TEST(AccessibilityTest);
#include "AccessibilityTest.moc"
