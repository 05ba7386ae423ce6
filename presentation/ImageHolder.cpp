#include "presentation/ImageHolder.h"

#include <iterator>
#include <mutex>
#include <tuple>
#include <utility>

namespace {

constexpr BitmapId kBitmapIds[] = {kBitmapBoardNormal, kBitmapBoardWooden, kBitmapBoardEmbossed, kBitmapFaceSpades,
                                   kBitmapFaceDiamonds, kBitmapFaceHearts, kBitmapFaceClubs, kBitmapBack,
                                   kBitmapRankGlyphs, kBitmapPlayerPeg, kBitmapOpponentPeg, kBitmapDigits};

// Each bitmap of kBitmapIds, in its order, with its inverted copy.
std::pair<QImage, QImage> decoded[std::size(kBitmapIds)];
std::once_flag decodedOnce;

} // namespace

QString BitmapResourcePath(int id)
{
    return QStringLiteral(":/bitmaps/%1.bmp").arg(id);
}

void DecodeBitmaps()
{
    std::call_once(decodedOnce, [] {
        for (size_t i = 0; i < std::size(kBitmapIds); ++i) {
            // Converted once to a direct-colour format so that every paint
            // copies without palette look-ups; nearest-neighbour scaling keeps
            // it sharp.
            auto& [image, inverted] = decoded[i];
            image = QImage(BitmapResourcePath(kBitmapIds[i])).convertToFormat(QImage::Format_RGB32);
            inverted = image;
            inverted.invertPixels();
        }
    });
}

void ImageHolder::Load(int resourceId)
{
    DecodeBitmaps();
    for (size_t i = 0; i < std::size(kBitmapIds); ++i)
        if (kBitmapIds[i] == resourceId) {
            std::tie(image, inverted) = decoded[i];  // shared, not copied
            return;
        }
    Reset();
}

void ImageHolder::Reset()
{
    image = QImage();
    inverted = QImage();
}
