#include "game/GameBoard.h"
#include "presentation/HoleMap.h"

#include <QFont>
#include <QListWidget>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollBar>
#include <QSpinBox>
#include <QtMath>

#include <algorithm>

namespace {

// The logical space every factor multiplies: 240 x 268, the window being 52
// pixels shorter than the 320 it is measured against.
constexpr int kLogicalWidth = 240;
constexpr int kLogicalHeight = 320;
constexpr int kHeightAllowance = 52;

} // namespace

void GameBoard::BuildHoleMap()
{
    BuildHoleTables(record.playerHoles, record.opponentHoles);
    record.playerBackHole = kBackStartHole;
    record.playerFrontHole = kStartHole;
    record.opponentBackHole = kBackStartHole;
    record.opponentFrontHole = kStartHole;
}

void GameBoard::ResetTable()
{
    GameRecord& r = record;
    const int bw = boardInfo.bmWidth;
    const int bh = boardInfo.bmHeight;
    const int w = cardInfo.bmWidth;
    const int h = cardInfo.bmHeight;
    // Six card columns of pitch w + 2, starting two pixels right of the board.
    auto columnLeft = [bw, w](int k) { return bw + 2 + k * (w + 2); };

    for (int i = 0; i < 6; ++i) {
        r.opponentHandSprites[i] = CardSprite{{columnLeft(i), 0, columnLeft(i) + w, h}, 1, 0, r.opponentHandSprites[i].rank1, 0};
        r.playerHandSprites[i] = CardSprite{{columnLeft(i), bh - h - 18, columnLeft(i) + w, bh - 18}, 0, 0, r.playerHandSprites[i].rank1, 0};
    }
    for (int i = 0; i < 4; ++i) {
        const int left = columnLeft(i + 1);
        r.opponentPileSprites[i] = CardSprite{{left, h + 4, left + w, 2 * (h + 2)}, 0, 0, r.opponentPileSprites[i].rank1, 0};
        r.playerPileSprites[i] = CardSprite{{left, bh - 2 * (h + 11), left + w, bh - h - 22}, 0, 0, r.playerPileSprites[i].rank1, 0};
    }
    r.starterSprite = CardSprite{{bw + 2, bh / 2, bw + 2 + w, bh / 2 + h}, 0, 0, r.starterSprite.rank1, 0};

    r.gameOver = 0;
    r.phase = kPhaseNoDeal;
    r.countAsked = 0;
    SetShowInView(false);
    r.playerCrib = 1;
    r.countVisible = 0;
    BuildHoleMap();
    UpdatePegRects(false);
}

void GameBoard::PlaceCountRect()
{
    // A 16 x 16 square centred over the starter, two pixels above it.
    const Rect& s = record.starterSprite.rect;
    const int mid = s.left + (s.right - s.left) / 2;
    record.countRect = Rect{mid - 8, s.top - 18, mid + 8, s.top - 2};
}

int GameBoard::ScaleFactorX(int width)
{
    return std::max(1, width / kLogicalWidth);
}

int GameBoard::ScaleFactorY(int height) const
{
    // A window without the band under the log, which ends at the log's
    // border, keeps the factor the log fits at.
    return std::max({1, (height + kHeightAllowance) / kLogicalHeight, height / LogRect().bottom});
}

QSize GameBoard::DeviceWindowSize(int scale, bool band) const
{
    // Tall enough for the whole log, which at scale 1 ends a pixel below 268.
    const int logBottom = LogRect().bottom * scale;
    return QSize(kLogicalWidth * scale, band ? std::max(kLogicalHeight * scale - kHeightAllowance, logBottom) : logBottom);
}

Rect GameBoard::LogRect() const
{
    const int bh = boardInfo.bmHeight;
    return Rect{3, bh + 2, record.opponentHandSprites[5].rect.right, bh + 58};
}

QRect GameBoard::ScaledRect(const Rect& r) const
{
    // The factors count device pixels; a window pixel is `ratio` of them, so
    // fractional edges round outwards and the rectangle covers every device pixel.
    const qreal ratio = devicePixelRatioF();
    const int sx = record.scaleX;
    const int sy = record.scaleY;
    const int ox = record.originX;
    const int oy = record.originY;
    const QPoint topLeft(qFloor((ox + r.left * sx) / ratio), qFloor((oy + r.top * sy) / ratio));
    const QPoint end(qCeil((ox + r.right * sx) / ratio), qCeil((oy + r.bottom * sy) / ratio));
    return QRect(topLeft, QSize(end.x() - topLeft.x(), end.y() - topLeft.y()));
}

QPoint GameBoard::DevicePoint(QPointF point) const
{
    const qreal ratio = devicePixelRatioF();
    return QPoint(qFloor(point.x() * ratio), qFloor(point.y() * ratio));
}

bool GameBoard::FitTable()
{
    // Whole factors of device pixels, so a fractional ratio still enlarges
    // every art pixel to a whole block of screen pixels.
    const qreal ratio = devicePixelRatioF();
    const QSize device(qRound(width() * ratio), qRound(height() * ratio));
    // Square pixels: from a factor of 7 up, a window with the band is tall
    // enough for the log at the next factor, which its width does not allow.
    const int scale = std::min(ScaleFactorX(device.width()), ScaleFactorY(device.height()));
    // Centred on the green, the band under the log counted in: a window too
    // short for the band keeps the table at its top, so that a pixel more or
    // less never moves it. A window smaller than the least table keeps it at the corner.
    const QSize table = DeviceWindowSize(scale, true);
    const int x = std::max(0, (device.width() - table.width()) / 2);
    const int y = std::max(0, (device.height() - table.height()) / 2);
    GameRecord& r = record;
    const bool changed = r.scaleX != scale || r.scaleY != scale || r.originX != x || r.originY != y;
    r.scaleX = scale;
    r.scaleY = scale;
    r.originX = x;
    r.originY = y;
    return changed;
}

void GameBoard::PlaceControls()
{
    const QFont font = ControlFont();
    for (const auto& [control, place] : std::as_const(placedControls)) {
        control->setFont(font);
        control->setGeometry(ScaledRect(place));
    }
}

void GameBoard::PlaceControl(QWidget* control, const Rect& place)
{
    placedControls.append({control, place});
    control->setFont(ControlFont());
    control->setGeometry(ScaledRect(place));
}

void GameBoard::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Before the first paint the set-up fits the table; a resize repaints it all.
    if (!record.firstPaintPending && FitTable()) {
        PlaceControls();
        AccessibleTableChanged();
    }
}

void GameBoard::Invalidate(const Rect& r)
{
    AccessibleTableChanged();
    // Before the first paint nothing is on screen, and that paint draws everything.
    if (record.firstPaintPending)
        return;
    update(ScaledRect(r));
    // Whatever is drawn anew may change what the status line says.
    NoteStatusChange();
}

void GameBoard::CreateActionButtons()
{
    const int bh = boardInfo.bmHeight;
    // The centre of the card area: the right edge of the third card of the top row.
    const int cx = record.opponentHandSprites[2].rect.right + 1;
    struct ButtonPlace {
        QPushButton** button;
        int id;
        const char* caption;
        int halfWidth;
    };
    const ButtonPlace places[] = {
        {&dealButton, kCmdDeal, "Deal", 25},
        {&sendToCribButton, kCmdSendToCrib, "Send To Crib", 50},
        {&scorePlayerHandButton, kCmdScorePlayerHand, "Score Player's Hand", 70},
        {&scoreOpponentHandButton, kCmdScoreOpponentHand, "Score Opponent's Hand", 75},
        {&scoreCribButton, kCmdScoreCrib, "Score Crib", 40},
        {&okButton, kCmdOk, "Ok", 25},
    };
    for (const ButtonPlace& place : places)
        *place.button = NewActionButton(place.id, QString::fromLatin1(place.caption),
                                        Rect{cx - place.halfWidth, bh - 16, cx + place.halfWidth, bh});
    SetButtonShown(dealButton, true);

    messageLog = new QListWidget(this);
    messageLog->setObjectName(QStringLiteral("MessageLog"));
    messageLog->setAccessibleName(QStringLiteral("Messages"));
    messageLog->setFocusPolicy(Qt::NoFocus);
    messageLog->setSelectionMode(QAbstractItemView::NoSelection);
    // A line longer than the list is wide (a long reasons line, a path) wraps
    // rather than being cut off.
    messageLog->setWordWrap(true);
    // By pixels: a line wrapped taller than the list still shows its end.
    messageLog->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    messageLog->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The log follows its end: when its range grows with no line added (the
    // scroll bar that appeared narrowed the list, and long lines wrapped
    // again), a log that showed its end still shows it.
    QScrollBar* scroll = messageLog->verticalScrollBar();
    connect(scroll, &QScrollBar::rangeChanged, messageLog, [scroll, end = 0](int, int maximum) mutable {
        if (scroll->value() == end)
            scroll->setValue(maximum);
        end = maximum;
    });
    PlaceControl(messageLog, LogRect());
    messageLog->show();
}

QFont GameBoard::ControlFont() const
{
    // Ten board pixels of text, counted in device pixels like the images.
    QFont font = this->font();
    font.setPixelSize(TextPixels(10, record.scaleY, devicePixelRatioF()));
    return font;
}

int GameBoard::TextPixels(int boardPixels, int scale, qreal ratio)
{
    return std::max(1, qRound(boardPixels * scale / ratio));
}

QPushButton* GameBoard::NewActionButton(int id, const QString& caption, const Rect& place)
{
    auto* button = new QPushButton(caption, this);
    button->setFocusPolicy(Qt::NoFocus);
    PlaceControl(button, place);
    button->hide();
    connect(button, &QPushButton::clicked, this, [this, id] { OnCommand(id); });
    return button;
}

void GameBoard::CreateCountEntry()
{
    // Made when a count is first asked, so that a game without one has none.
    // The number typed (or set with the arrows) beside the Peg button, the two
    // centred together on the button row.
    const int bh = boardInfo.bmHeight;
    const int cx = record.opponentHandSprites[2].rect.right + 1;
    pegCountButton = NewActionButton(kCmdPegCount, QStringLiteral("Peg"), Rect{cx + 3, bh - 16, cx + 47, bh});
    countEntry = new QSpinBox(this);
    countEntry->setObjectName(QStringLiteral("CountEntry"));
    countEntry->setAccessibleName(QStringLiteral("Your count"));
    countEntry->setFocusPolicy(Qt::NoFocus);
    countEntry->setRange(0, 99);
    PlaceControl(countEntry, Rect{cx - 47, bh - 16, cx - 3, bh});
    countEntry->hide();
    connect(countEntry, &QSpinBox::valueChanged, this, [this](int value) {
        const Action action(*this);
        record.countTyped = value;
        Announce(QString::number(value));
    });
}

Rect GameBoard::ShowPointsRect(int id) const
{
    // The free sixth column of the row that holds the hand or the crib.
    const GameRecord& r = record;
    const Rect column = r.playerHandSprites[5].rect;
    const Rect& row = id == kCmdScorePlayerHand     ? r.playerHandSprites[1].rect
                      : id == kCmdScoreOpponentHand ? r.opponentHandSprites[1].rect
                      : r.playerCrib == 1           ? r.playerPileSprites[0].rect
                                                    : r.opponentPileSprites[0].rect;
    return Rect{column.left, row.top, column.right, row.bottom};
}

void GameBoard::SetShowInView(bool on)
{
    if (record.showInView == (on ? 1 : 0))
        return;
    record.showInView = on ? 1 : 0;
    for (int id : {kCmdScorePlayerHand, kCmdScoreOpponentHand, kCmdScoreCrib})
        Invalidate(ShowPointsRect(id));
}
