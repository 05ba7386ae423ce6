#pragma once

#include <QAccessibleWidget>
#include <QPointer>
#include <QPushButton>
#include <QStringList>

#include <array>
#include <vector>

class GameBoard;
class TableItem;

// The parts of the table a screen reader walks, in their order under the game
// window; the window's own buttons and log follow them, the notification last.
enum class TablePart : int {
    YourHand,
    YourLaid,
    Count,
    Starter,
    OpponentLaid,
    OpponentHand,
    Crib,
    Score,
};
constexpr int kTablePartCount = 8;

// The accessible view of the game window: the table's parts as children,
// answered from the record whenever asked, as the paint does. It is made only
// when an assistive technology asks for the window (the factory below).
class TableAccessible : public QAccessibleWidget {
public:
    explicit TableAccessible(GameBoard* board);
    ~TableAccessible() override;

    GameBoard* Board() const;

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* focusChild() const override;
    QString text(QAccessible::Text t) const override;

    // The item of a part (slot -1) or of one card place in it.
    TableItem* Item(TablePart part, int slot = -1) const;
    // Whether the items exist: not before a client asks for them or the game
    // tells a listening client something.
    bool Built() const { return built; }

    // The card shown in a place of a part: suit1 kSuitEmpty when none.
    struct Face {
        int rank1 = 0;
        int suit1 = 0;
    };
    Face FaceAt(TablePart part, int slot) const;
    QString PartName(TablePart part) const;
    // A board rectangle on the screen.
    QRect ScreenRect(TablePart part, int slot) const;

    // Called by the game's hooks; all of it reaches the screen reader in Flush.
    void Queue(const QString& line);
    // An answer to a key that asks or is refused: said like the rest, but
    // not what Repeat says again.
    void Answer(const QString& line);
    // The game's last announcement, said again.
    void Repeat();
    // The first card of the count (the number laid before it) whose go the
    // user has been told of; -1 none this deal.
    int goToldAt = -1;
    void QueueButton(QPushButton* button);
    // The play in words as the rows showed it before the crib covered them.
    QString playBefore;
    // Drops what is queued and not yet said.
    void Forget()
    {
        queued.clear();
        buttons.clear();
        gameSpoke = false;
    }
    void SetFocusTarget(TableItem* item);
    void ScheduleFlush();
    // Raises the events of what changed since the last flush, then the focus
    // a key gave, then the lines queued, as one announcement.
    void Flush();
    // What R says: the game's announcement waiting for the flush, else its last.
    QString Heard() const;

private:
    // Makes the items and notes what the table shows, so that a client's first
    // look raises no events. Qt makes this interface for every window that
    // shows, listened to or not; the items wait for a client.
    void Build() const;
    TableItem* Keep(TableItem* item) const;
    // The lines queued and the buttons still shown, as one announcement.
    QString PendingText() const;
    // Both totals as a sentence: "You 7, opponent 19."
    QString TotalsWords() const;

    mutable bool built = false;
    mutable std::vector<QAccessible::Id> ids;
    mutable std::array<TableItem*, kTablePartCount> parts{};
    mutable std::array<std::vector<TableItem*>, kTablePartCount> cards;
    mutable TableItem* notice = nullptr;
    TableItem* focusTarget = nullptr;
    // The card the focus target showed at the last flush.
    Face focusFace;
    bool focusPending = false;
    bool flushQueued = false;
    bool gameSpoke = false;
    // Brief announcements: the two parts that say them in turn (only there
    // while they are chosen), the one that said the last, the totals said last.
    mutable std::array<TableItem*, 2> said{};
    int lastSaid = 0;
    int SaidCount() const;
    QString toldScores;
    QStringList queued;
    QList<QPointer<QPushButton>> buttons;

    friend class TableItem;
};

// A part of the table, one card place of a part, or the notification through
// which announcements are said. It has no object of its own; what it shows is
// read from the record each time it is asked.
class TableItem : public QAccessibleInterface {
public:
    // A part or a card place, the notification, or a part that says brief announcements.
    enum Kind { kPart, kNotification, kSaid };
    // slot -1: the part itself; part ignored for the others.
    TableItem(TableAccessible* owner, TablePart itsPart, int itsSlot, int itsKind = kPart);

    bool isValid() const override;
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int index) const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;

    TablePart Part() const { return part; }
    int Slot() const { return slot; }
    bool IsCard() const { return slot >= 0; }
    // Whether a card place holds a card the tree lists.
    bool Shown() const;

    // What the screen reader was last told about this item.
    bool toldShown = false;
    bool toldChecked = false;
    QString toldName;
    QString noticeText;

private:
    std::vector<TableItem*> ShownCards() const;

    TableAccessible* table;
    TablePart part;
    int slot;
    int kind;
    bool isNotice;
};

// The factory installed by the application: the game window's interface.
QAccessibleInterface* TableAccessibleFactory(const QString& className, QObject* object);
