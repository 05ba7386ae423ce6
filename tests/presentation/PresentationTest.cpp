#include "support/TestBoard.h"

namespace {

// Lets the event loop repaint what was invalidated, reads the window back from
// the screen and compares it with the picture recorded for that state: the
// board, pegs, cards and count, all drawn from the program's bitmaps. The shown
// buttons and log, drawn by Qt with the system's fonts, are blacked out. The
// pictures were checked by eye and against a scene drawn from the record; a
// picture that differs is saved for a look.
void CheckScreen(GameBoard& board, const char* expected)
{
    QCoreApplication::processEvents();
    QImage shot = board.screen()->grabWindow(board.winId()).toImage().convertToFormat(QImage::Format_RGB32);
    QPainter mask(&shot);
    for (const QWidget* child : board.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!child->isHidden())
            mask.fillRect(child->geometry(), Qt::black);
    mask.end();
    const QByteArray md5 =
        QCryptographicHash::hash(QByteArrayView(shot.constBits(), shot.sizeInBytes()), QCryptographicHash::Md5).toHex();
    if (md5 != expected)
        shot.save(QDir::temp().filePath(QStringLiteral("vennick-%1.png").arg(QLatin1String(md5))));
    QCOMPARE(md5, QByteArray(expected));
}

} // namespace

// What the window shows and where: the fixed geometry, and the screen read
// back after each change.
class PresentationTest : public QObject {
    Q_OBJECT

private slots:
    // Hole centres, card places, controls, scale factors and window sizes: fixed
    // values the board images and every tap depend on, held by one checksum.
    void geometryChecksum()
    {
        QByteArray all;
        QDataStream out(&all, QIODevice::WriteOnly);
        const GameBoard unshown;
        const HolePoint *player = unshown.record.playerHoles, *opponent = unshown.record.opponentHoles;
        for (int i = 0; i < kHoleCount; ++i)
            out << player[i].x << player[i].y << opponent[i].x << opponent[i].y;
        for (int n : {0, 240, 268, 479, 480, 537, 538, 587, 588, 806, 807, 907, 908})
            out << GameBoard::ScaleFactorX(n) << unshown.ScaleFactorY(n);
        // From 7 up, the height with the band would read a larger factor: the pixels stay square.
        for (int scale : {1, 2, 3, 8}) {
            auto board = MakeBoard(scale);
            const GameRecord& r = board->record;
            const QListWidget* log = board->MessageLog();
            out << r.scaleX << r.scaleY << board->DeviceWindowSize(scale) << log->geometry() << log->font().pixelSize()
                << int(log->selectionMode()) << int(log->focusPolicy());
            out << board->ScaledRect(r.starterSprite.rect) << board->ScaledRect(r.countRect);
            for (int i = 0; i < 6; ++i)
                out << board->ScaledRect(r.opponentHandSprites[i].rect) << board->ScaledRect(r.playerHandSprites[i].rect);
            for (int i = 0; i < 4; ++i)
                out << board->ScaledRect(r.opponentPileSprites[i].rect) << board->ScaledRect(r.playerPileSprites[i].rect);
            for (int id : {kCmdDeal, kCmdSendToCrib, kCmdScorePlayerHand, kCmdScoreOpponentHand, kCmdScoreCrib, kCmdOk})
                out << board->ActionButton(id)->geometry() << board->ActionButton(id)->text();
        }
        QCOMPARE(QCryptographicHash::hash(all, QCryptographicHash::Md5).toHex(), QByteArray("8efba46c8b8760b56f668122717faa56"));
    }

    // What the window shows after each change, read back from the screen.
    void screenFollowsTheRecord()
    {
        auto board = MakeBoard(2);
        CheckScreen(*board, "a02250d908645c74ebe7ff3b20ad18e1");

        // Aces, tens and kings of both colours, all four suits; the second one chosen.
        StackDeck(*board, "AS TD KH KC AH TC 2S 3D 4H 5C 6S 7D 8H");
        Play(*board, "ok tap2");
        CheckScreen(*board, "66c21b9d7e0035281e48f8cbf403ecfe");

        // The starter turned, a card laid by each side, the count shown.
        Play(*board, "tap5 ok tap2");
        CheckScreen(*board, "73ca2df78aca4b5659c67a6eb2c0108b");

        Play(*board, "you=12 opp=40");
        for (const auto& [count, picture] : {std::pair(10, "af406513f38afde34725d4fdba4594a7"),
                                             std::pair(31, "eea3a0bfcbbab622cea44678a04823c2")}) {
            board->record.runningCount = count;
            board->RefreshCount();
            CheckScreen(*board, picture);
        }

        // The crib counted: each hand's points beside it, the crib's in its owner's row.
        auto show = MakeBoard(2);
        PlayToShow(*show);
        Play(*show, "ok ok ok");
        CheckScreen(*show, "3e0c443c6f0a9365c3ad8229bee20f8a");

        // A style chosen in Options shows at once, and stays through New game.
        board->ApplyBoardStyle(2);
        CheckScreen(*board, "6e34c8a7ffbb1bc7061fec19b55d029a");
        board->NewGame();
        CheckScreen(*board, "4fbbf7e675049ed794e01306b60ae7c4");
    }

    // A window of any size: the largest whole factor that fits (one pixel
    // short of the next keeps the last), the table centred on the green; taps,
    // the log and its text follow, and every art pixel stays a whole block.
    void resizedWindow()
    {
        auto board = MakeBoard(1);
        Play(*board, "ok");
        const GameRecord& r = board->record;
        for (const auto& [size, scale, origin] :
             {std::tuple(QSize(479, 906), 1, QPoint(119, 318)), std::tuple(QSize(480, 537), 1, QPoint(120, 134)),
              std::tuple(QSize(480, 538), 2, QPoint(0, 0)), std::tuple(QSize(1920, 1030), 3, QPoint(600, 61)),
              std::tuple(QSize(2560, 1390), 5, QPoint(680, 0)), std::tuple(QSize(240, 268), 1, QPoint(0, 0))}) {
            board->setFixedSize(size);
            QCoreApplication::processEvents();
            QCOMPARE(std::tuple(r.scaleX, r.scaleY, QPoint(r.originX, r.originY)), std::tuple(scale, scale, origin));
            QCOMPARE(board->MessageLog()->geometry(), board->ScaledRect(board->LogRect()));
            QCOMPARE(board->MessageLog()->font().pixelSize(), 10 * scale);
            QCOMPARE(board->ActionButton(kCmdSendToCrib)->font().pixelSize(), 10 * scale);
            const int chosen = r.selected[0];
            TapHand(*board, 1);
            QCOMPARE(r.selected[0], 1 - chosen);

            const QImage shot = board->grab().toImage().convertToFormat(QImage::Format_RGB32);
            const QImage back = board->backBitmap.Image().copy(0, 0, board->cardInfo.bmWidth, board->cardInfo.bmHeight);
            // The starter, face down until the crib is full.
            const QPoint at(r.originX + r.starterSprite.rect.left * scale, r.originY + r.starterSprite.rect.top * scale);
            QCOMPARE(shot.copy(QRect(at, back.size() * scale)),
                     back.scaled(back.size() * scale, Qt::IgnoreAspectRatio, Qt::FastTransformation).convertToFormat(QImage::Format_RGB32));
            bool whole = true;
            for (int y = r.originY; y < r.originY + board->boardInfo.bmHeight * scale; y += scale)
                for (int x = r.originX; x < r.originX + board->boardInfo.bmWidth * scale; x += scale)
                    for (int i = 0; i < scale * scale; ++i)
                        whole = whole && shot.pixel(x + i % scale, y + i / scale) == shot.pixel(x, y);
            QVERIFY(whole);
        }
    }
};

VENNICK_TEST(PresentationTest);
#include "PresentationTest.moc"
