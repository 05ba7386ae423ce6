// Makes the game's bitmaps and the program icon from the art in tools/art.
//
//   vennick_bitmapgen <art folder> <output folder>
//
// writes <output>/bitmaps/<id>.bmp and <output>/icons/vennick-<size>.png.

#include "ArtFile.h"
#include "Generator.h"

#include <QFile>
#include <QImage>

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

// Pairs the resource id, which also names the output file, with the bit depth passed to WriteBmp.
struct BitmapFile {
    int id;
    int bitsPerPixel;
};

// Keeps each pixel's alpha, unlike WriteBmp, which requires opaque colours.
bool WritePng(const Canvas& canvas, const std::string& path, std::string& error)
{
    QImage image(canvas.Width(), canvas.Height(), QImage::Format_ARGB32);
    for (int y = 0; y < canvas.Height(); ++y)
        for (int x = 0; x < canvas.Width(); ++x) {
            const Colour c = canvas.At(x, y);
            image.setPixel(x, y, qRgba(c.r, c.g, c.b, c.a));
        }
    // Saved through a file of our own, closed and checked here: the bytes still
    // buffered are only written as it closes, where a full disk shows.
    QFile file(QString::fromStdString(path));
    const bool saved = file.open(QIODevice::WriteOnly) && image.save(&file, "PNG");
    file.close();
    // The error is checked after close, so a failed final flush also counts as a failed write.
    if (!saved || file.error() != QFileDevice::NoError) {
        error = path + ": cannot write";
        return false;
    }
    return true;
}

// Returns 1 so that main can pass it straight back as the exit status.
int FailWith(const std::string& message)
{
    std::fprintf(stderr, "vennick_bitmapgen: %s\n", message.c_str());
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3)
        return FailWith("usage: vennick_bitmapgen <art folder> <output folder>");
    const std::filesystem::path artFolder = argv[1];
    const std::filesystem::path output = argv[2];

    std::string error;
    ArtFile cards;
    ArtFile icon;
    // Stops at the first file that fails; error then holds that file's message.
    if (!cards.Load((artFolder / "cards.txt").string(), error) || !icon.Load((artFolder / "icon.txt").string(), error))
        return FailWith(error);

    std::error_code ec;
    std::filesystem::create_directories(output / "bitmaps", ec);
    std::filesystem::create_directories(output / "icons", ec);
    if (ec)
        return FailWith(output.string() + ": " + ec.message());

    // All three boards share the table colour named in the cards file.
    const Colour table = cards.Named("table");
    // A 4-bit bitmap may use at most 16 distinct colours, or WriteBmp refuses it; the wooden and
    // embossed boards are written at 8 bits so they can use up to 256.
    const std::pair<BitmapFile, Canvas> bitmaps[] = {
        {{166, 4}, MakeBoard(BoardLook::Normal, table)},
        {{200, 8}, MakeBoard(BoardLook::Wooden, table)},
        {{135, 8}, MakeBoard(BoardLook::Embossed, table)},
        {{130, 4}, MakeFace(cards, 1)},
        {{133, 4}, MakeFace(cards, 2)},
        {{134, 4}, MakeFace(cards, 3)},
        {{132, 4}, MakeFace(cards, 4)},
        {{164, 4}, MakeBack(cards)},
        {{161, 4}, MakeRankGlyphs(cards)},
        {{162, 4}, cards.Sprite("peg-player", 5, 5)},
        {{163, 4}, cards.Sprite("peg-opponent", 5, 5)},
        {{165, 4}, MakeDigits(cards)},
    };
    // Stops at the first failure; any bitmaps already written stay on disk.
    for (const auto& [file, canvas] : bitmaps) {
        const std::string path = (output / "bitmaps" / (std::to_string(file.id) + ".bmp")).string();
        if (!WriteBmp(canvas, file.bitsPerPixel, path, error))
            return FailWith(error);
    }

    // The two drawn sizes, and whole-number enlargements of them for the rest.
    const Canvas& icon16 = icon.Sprite("icon-16", 16, 16);
    // Sprite ends the process if a drawn icon is not exactly its stated size.
    const Canvas& icon32 = icon.Sprite("icon-32", 32, 32);
    // 48 comes from the 16-pixel icon tripled, and 64, 128 and 256 come from the 32-pixel icon.
    // Whole factors copy each pixel into a square block, so edges stay sharp.
    const std::pair<int, Canvas> icons[] = {
        {16, icon16}, {32, icon32}, {48, icon16.Scaled(3)}, {64, icon32.Scaled(2)},
        {128, icon32.Scaled(4)}, {256, icon32.Scaled(8)},
    };
    for (const auto& [size, canvas] : icons) {
        // Files are named by size, for example vennick-48.png.
        const std::string path = (output / "icons" / ("vennick-" + std::to_string(size) + ".png")).string();
        if (!WritePng(canvas, path, error))
            return FailWith(error);
    }
    return 0;
}
