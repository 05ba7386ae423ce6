#include "game/GameBoard.h"

#include "store/Database.h"
#include "store/GameKeeper.h"

#include <QDateTime>
#include <QRandomGenerator>

GameBoard::GameBoard(QWidget* parent)
    : QWidget(parent)
{
    // The game window keeps the keyboard; it paints every pixel itself.
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);

    record.firstPaintPending = 1;
    // Seeded from the system's entropy: no clock to guess the deals from, and
    // no two copies dealing alike.
    std::seed_seq seed{QRandomGenerator::system()->generate(), QRandomGenerator::system()->generate(),
                       QRandomGenerator::system()->generate(), QRandomGenerator::system()->generate()};
    generator.seed(seed);
    // 31 bits, the range of the numbers the deal has always drawn from.
    randomSource = [this] { return static_cast<int>(generator() >> 33); };
    recordClock = [] { return QDateTime::currentSecsSinceEpoch(); };
    record.savedPlayerCrib = 1;
    LoadImages();
    ResetTable();
    PlaceCountRect();
}

GameBoard::~GameBoard() = default;
