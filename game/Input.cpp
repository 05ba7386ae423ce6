#include "game/GameBoard.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>

void GameBoard::OnCommand(int id)
{
    const Action action(*this);
    switch (id) {
    case kCmdDeal: OnDeal(); break;
    case kCmdSendToCrib: OnSendToCrib(); break;
    case kCmdScorePlayerHand: ScorePlayerHand(); break;
    case kCmdScoreOpponentHand: ScoreOpponentHand(); break;
    case kCmdOk: OnOk(); break;
    case kCmdScoreCrib: ScoreCrib(); break;
    case kCmdPegCount: OnPegCount(); break;
    default: break;
    }
}

void GameBoard::mousePressEvent(QMouseEvent* event)
{
    ActOnPendingRelease();
    if (event->button() == Qt::LeftButton)
        OnLButtonDown(DevicePoint(event->position()));
    QWidget::mousePressEvent(event);
}

void GameBoard::OnLButtonDown(QPoint point)
{
    // Before the first paint there are no factors to divide by and no buttons.
    if (record.firstPaintPending)
        return;
    const int x = point.x() / record.scaleX;
    const int y = point.y() / record.scaleY;
    for (int p = 1; p <= 6; ++p)
        if (record.playerHandSprites[p - 1].rect.Contains(x, y))
            OnCardTap(p, record.playerHandSprites[p - 1]);
}

int GameBoard::HandPositionKey(int key)
{
    switch (key) {
    case Qt::Key_Up: return 1;
    case Qt::Key_Left: return 2;
    case Qt::Key_Right: return 3;
    case Qt::Key_Down: return 6;
    default: break;
    }
    // The digit keys pick hand positions directly.
    if (key >= Qt::Key_1 && key <= Qt::Key_6)
        return key - Qt::Key_1 + 1;
    return 0;
}

namespace {

// A window system may repeat a held key as a release and a press of the same
// time; a press this close after a release of its key is taken for a repeat.
constexpr quint64 kRepeatGap = 5;
// How long the release of Enter or Escape waits for such a press (ms).
constexpr int kRepeatWait = 40;

bool IsActionKey(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape;
}

// Letters that speak the state: the score, the count, your hand, the last
// announcement again, your chance (H is Hint's).
bool IsSpeakKey(int key)
{
    return key == Qt::Key_S || key == Qt::Key_C || key == Qt::Key_Y || key == Qt::Key_R || key == Qt::Key_W || key == Qt::Key_P
           || key == Qt::Key_O;
}

} // namespace

void GameBoard::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    if (HandPositionKey(key) == 0 && !IsActionKey(key) && !IsSpeakKey(key) && !IsCountKey(key) && key != Qt::Key_H) {
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
    if (event->isAutoRepeat() || keysDown.contains(key))
        return;
    // Events made without a time (0) cannot be told apart and always count.
    const quint64 time = event->timestamp();
    // A key held down since before this window saw it (its press closed a
    // dialog) repeats as a release and a press: neither is the user's.
    if (unseenRelease.key == key && time != 0 && time >= unseenRelease.time && time - unseenRelease.time <= kRepeatGap)
        return;
    if (lastRelease.key == key && time != 0 && time >= lastRelease.time && time - lastRelease.time <= kRepeatGap) {
        // The key never went up: its release is undone.
        keysDown.insert(key, lastRelease.pressTime);
        pendingRelease.stop();
        lastRelease = {};
        return;
    }
    ActOnPendingRelease();
    keysDown.insert(key, time);
    OnKeyDown(key);
}

void GameBoard::keyReleaseEvent(QKeyEvent* event)
{
    const int key = event->key();
    // Only a press this window saw counts: not the one that closed a dialog.
    if (event->isAutoRepeat() || !keysDown.contains(key)) {
        if (!event->isAutoRepeat())
            unseenRelease = {key, event->timestamp(), 0};
        QWidget::keyReleaseEvent(event);
        return;
    }
    event->accept();
    ActOnPendingRelease();
    lastRelease = {key, event->timestamp(), keysDown.take(key)};
    if (!IsActionKey(key))
        return;
    if (lastRelease.time == 0) {
        OnKeyUp(key);
    } else {
        pendingRelease.start(kRepeatWait, this);
    }
}

void GameBoard::timerEvent(QTimerEvent* event)
{
    if (event->timerId() == pendingRelease.timerId()) {
        ActOnPendingRelease();
    } else if (event->timerId() == pendingStatus.timerId()) {
        pendingStatus.stop();
        emit StatusChanged();
        // The burst of changes has left the user to lay a card.
        if (record.phase == kPhasePlay && record.gameOver == 0 && ButtonForEnter() == 0)
            PlayCue(Cue::YourTurn);
    } else {
        QWidget::timerEvent(event);
    }
}

void GameBoard::ActOnPendingRelease()
{
    if (!pendingRelease.isActive())
        return;
    pendingRelease.stop();
    OnKeyUp(lastRelease.key);
}

void GameBoard::focusOutEvent(QFocusEvent* event)
{
    // Keys held while the focus goes elsewhere are released there; a release
    // already seen still acts when its wait ends.
    keysDown.clear();
    QWidget::focusOutEvent(event);
}

void GameBoard::OnKeyDown(int key)
{
    if (record.firstPaintPending)
        return;
    // What a key changes is kept like any action's; what changes nothing writes nothing.
    const Action action(*this);
    if (IsCountKey(key))
        return OnCountKey(key);
    if (const int p = HandPositionKey(key)) {
        OnCardTap(p, record.playerHandSprites[p - 1]);
        FocusCardByKey(p);
    } else if (IsSpeakKey(key)) {
        SpeakState(key);
    }
    if (key == Qt::Key_H)
        OnHint();
}

void GameBoard::OnKeyUp(int key)
{
    if (key != Qt::Key_Return && key != Qt::Key_Enter && key != Qt::Key_Escape)
        return;
    if (const int id = ButtonForEnter())
        OnCommand(id);
    else
        AnnounceRefusal(0);
}

int GameBoard::ButtonForEnter() const
{
    // Enter and Escape press whichever action button is shown, the first in this order.
    for (int id : {kCmdDeal, kCmdSendToCrib, kCmdScorePlayerHand, kCmdScoreOpponentHand, kCmdScoreCrib, kCmdOk, kCmdPegCount})
        if (IsButtonShown(id))
            return id;
    return 0;
}

void GameBoard::OnCardTap(int position, CardSprite& sprite)
{
    const Action action(*this);
    GameRecord& r = record;
    if (r.gameOver) {
        AnnounceRefusal(position);
    } else if (r.phase == kPhaseDiscard) {
        int& selected = r.selected[position - 1];
        // A third card cannot be chosen until one of the two is let go.
        if (SelectedCount() < 2 || selected) {
            selected = selected ? 0 : 1;
            sprite.highlighted = selected;
            Invalidate(sprite.rect);
            AnnounceTable(Turned::Choice, position);
            SetButtonShown(sendToCribButton, SelectedCount() == 2);
        } else {
            AnnounceRefusal(position);
        }
    } else if (r.phase == kPhasePlay) {
        PlayerLaysCard(sprite);
    } else {
        AnnounceRefusal(position);
    }
}

int GameBoard::SelectedCount() const
{
    int n = 0;
    for (int flag : record.selected)
        n += flag ? 1 : 0;
    return n;
}

QPushButton* GameBoard::ActionButton(int id) const
{
    switch (id) {
    case kCmdDeal: return dealButton;
    case kCmdSendToCrib: return sendToCribButton;
    case kCmdScorePlayerHand: return scorePlayerHandButton;
    case kCmdScoreOpponentHand: return scoreOpponentHandButton;
    case kCmdOk: return okButton;
    case kCmdScoreCrib: return scoreCribButton;
    case kCmdPegCount: return pegCountButton;
    default: return nullptr;
    }
}

bool GameBoard::IsButtonShown(int id) const
{
    // The button's own state, not isVisible(): the window may be off screen.
    const QPushButton* button = ActionButton(id);
    return button != nullptr && !button->isHidden();
}

void GameBoard::SetButtonShown(QPushButton* button, bool shown)
{
    if (button != nullptr) {
        if (shown && button->isHidden())
            AnnounceButton(button);
        button->setVisible(shown);
    }
    NoteStatusChange();
}

void GameBoard::ShowOk()
{
    SetButtonShown(okButton, true);
}

void GameBoard::ShowScoreOpponentHand()
{
    SetButtonShown(okButton, false);
    SetButtonShown(scorePlayerHandButton, false);
    SetButtonShown(scoreOpponentHandButton, true);
}

void GameBoard::ShowScorePlayerHand()
{
    SetButtonShown(okButton, false);
    SetButtonShown(scoreOpponentHandButton, false);
    SetButtonShown(scorePlayerHandButton, true);
}

void GameBoard::ShowScoreCrib()
{
    SetButtonShown(okButton, false);
    SetButtonShown(scoreOpponentHandButton, false);
    SetButtonShown(scorePlayerHandButton, false);
    SetButtonShown(scoreCribButton, true);
}

bool GameBoard::IsCountKey(int key) const
{
    return record.countAsked != 0 && ((key >= Qt::Key_0 && key <= Qt::Key_9) || key == Qt::Key_Backspace);
}

void GameBoard::OnCountKey(int key)
{
    int& typed = record.countTyped;
    if (key == Qt::Key_Backspace) {
        typed /= 10;
    } else {
        // Two digits at most: a third starts the number again.
        const int digit = key - Qt::Key_0;
        typed = typed * 10 + digit > 99 ? digit : typed * 10 + digit;
    }
    SyncCountEntry();
    Announce(QString::number(typed));
}

void GameBoard::SyncCountEntry()
{
    const bool asked = record.countAsked != 0;
    if (asked && countEntry == nullptr && record.firstPaintPending == 0)
        CreateCountEntry();
    if (countEntry != nullptr) {
        const QSignalBlocker quiet(countEntry);
        countEntry->setValue(record.countTyped);
        countEntry->setVisible(asked);
    }
    SetButtonShown(pegCountButton, asked);
    // The crib's points in view wait for the user's count of it.
    if (record.showInView)
        Invalidate(ShowPointsRect(kCmdScoreCrib));
}
