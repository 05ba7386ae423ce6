/*
 * Holds a grid of Colour values with simple drawing operations, half-turns and whole-number
 * enlargements, and writes a canvas as an uncompressed palette bitmap. Drawing goes through Set,
 * which ignores positions off the canvas, so FillRect and Paste may reach past its edges. WriteBmp
 * builds its palette from DistinctColours, so the order in which colours first appear decides
 * their indices. Mix blends two colours channel by channel.
 */
#include "Canvas.h"

#include <algorithm>
#include <cmath>
#include <fstream>

Colour Mix(Colour a, Colour b, double t)
{
    // The channels are promoted to int, so a falling difference stays negative. t is clamped to
    // 0..1. For example, red 0 to 255 at t = 0.5 gives 127.5, which rounds to 128.
    auto channel = [t](uint8_t x, uint8_t y) {
        return static_cast<uint8_t>(std::lround(x + (y - x) * std::clamp(t, 0.0, 1.0)));
    };
    return {channel(a.r, b.r), channel(a.g, b.g), channel(a.b, b.b), channel(a.a, b.a)};
}

Canvas::Canvas(int w, int h, Colour fill)
    : width(w), height(h), pixels(static_cast<size_t>(w) * static_cast<size_t>(h), fill)
{
}

void Canvas::Set(int x, int y, Colour c)
{
    if (Inside(x, y))
        pixels[Index(x, y)] = c;
}

// Right and bottom are exclusive, so right <= left or bottom <= top draws nothing.
void Canvas::FillRect(int left, int top, int right, int bottom, Colour c)
{
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            Set(x, y, c);
}

void Canvas::Paste(const Canvas& source, int left, int top)
{
    // Copies every source pixel as it is, transparent ones included; nothing is blended.
    for (int y = 0; y < source.height; ++y)
        for (int x = 0; x < source.width; ++x)
            Set(left + x, top + y, source.At(x, y));
}

void Canvas::Replace(Colour from, Colour to)
{
    // Only pixels equal to from in all four channels are changed.
    std::replace(pixels.begin(), pixels.end(), from, to);
}

Canvas Canvas::Turned() const
{
    Canvas turned = *this;
    // Reversing the whole buffer moves each pixel to the mirrored position on both axes, which is
    // a half turn.
    std::reverse(turned.pixels.begin(), turned.pixels.end());
    return turned;
}

Canvas Canvas::Scaled(int factor) const
{
    // Each source pixel becomes a factor x factor block. With factor 3, big columns 0 to 2 read
    // source column 0. The factor must be at least 1, since it divides.
    Canvas big(width * factor, height * factor, Colour{});
    for (int y = 0; y < big.height; ++y)
        for (int x = 0; x < big.width; ++x)
            big.pixels[big.Index(x, y)] = At(x / factor, y / factor);
    return big;
}

std::vector<Colour> Canvas::DistinctColours() const
{
    std::vector<Colour> colours;
    // Colours are kept in order of first appearance, so the first pixel's colour gets palette
    // index 0.
    for (Colour c : pixels)
        if (std::find(colours.begin(), colours.end(), c) == colours.end())
            colours.push_back(c);
    return colours;
}

namespace {

void PutLe(std::string& out, uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

} // namespace

bool WriteBmp(const Canvas& canvas, int bitsPerPixel, const std::string& path, std::string& error)
{
    if (bitsPerPixel != 4 && bitsPerPixel != 8) {
        error = path + ": only 4 and 8 bits per pixel are written";
        return false;
    }
    const std::vector<Colour> palette = canvas.DistinctColours();
    // The table has 16 entries at 4 bits and 256 at 8 bits; unused entries are written as zero.
    const size_t tableSize = size_t{1} << bitsPerPixel;
    if (palette.size() > tableSize) {
        error = path + ": " + std::to_string(palette.size()) + " colours do not fit " +
                std::to_string(bitsPerPixel) + " bits per pixel";
        return false;
    }
    // A BMP palette holds no alpha, so any translucent colour is refused rather than flattened.
    for (Colour c : palette)
        if (c.a != 255) {
            error = path + ": a bitmap must be opaque";
            return false;
        }

    const uint32_t w = static_cast<uint32_t>(canvas.Width());
    const uint32_t h = static_cast<uint32_t>(canvas.Height());
    // Each row is padded to a multiple of 4 bytes. For example, 5 pixels at 4 bits is 20 bits, and
    // (20 + 31) / 32 * 4 gives 4 bytes.
    const uint32_t stride = (w * static_cast<uint32_t>(bitsPerPixel) + 31) / 32 * 4;
    // Adds the 14-byte file header, the 40-byte info header and 4 bytes per palette entry; at 4
    // bits this comes to 118.
    const uint32_t offset = 14 + 40 + static_cast<uint32_t>(tableSize) * 4;
    const uint32_t imageSize = stride * h;

    std::string out;
    out += "BM";
    PutLe(out, offset + imageSize, 4);
    PutLe(out, 0, 4);  // two reserved words
    PutLe(out, offset, 4);

    PutLe(out, 40, 4);
    PutLe(out, w, 4);
    PutLe(out, h, 4);  // positive: rows run bottom-up
    PutLe(out, 1, 2);
    PutLe(out, static_cast<uint32_t>(bitsPerPixel), 2);
    PutLe(out, 0, 4);  // BI_RGB
    PutLe(out, imageSize, 4);
    PutLe(out, 2835, 4);  // 72 dpi
    PutLe(out, 2835, 4);
    PutLe(out, static_cast<uint32_t>(tableSize), 4);
    PutLe(out, 0, 4);

    for (size_t i = 0; i < tableSize; ++i) {
        // Entries are stored blue, green, red, then a zero byte.
        const Colour c = i < palette.size() ? palette[i] : Colour{0, 0, 0, 0};
        out.push_back(static_cast<char>(c.b));
        out.push_back(static_cast<char>(c.g));
        out.push_back(static_cast<char>(c.r));
        out.push_back('\0');
    }

    // Rows are written from the last canvas row up, to match the positive height.
    for (int y = canvas.Height() - 1; y >= 0; --y) {
        std::string row(stride, '\0');
        for (int x = 0; x < canvas.Width(); ++x) {
            // The colour is always found, because the palette was built from these same pixels.
            const auto index = static_cast<unsigned>(
                std::find(palette.begin(), palette.end(), canvas.At(x, y)) - palette.begin());
            if (bitsPerPixel == 8) {
                row[static_cast<size_t>(x)] = static_cast<char>(index);
            } else {
                const auto byte = static_cast<size_t>(x / 2);
                const unsigned shift = x % 2 == 0 ? 4 : 0;  // the left pixel is the high nibble
                // The row starts zeroed, so ORing each nibble in is enough. Pixel 0 fills the high
                // half of byte 0, and pixel 1 fills the low half.
                row[byte] = static_cast<char>(static_cast<unsigned char>(row[byte]) | (index << shift));
            }
        }
        out += row;
    }

    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(out.data(), static_cast<std::streamsize>(out.size()));
    file.close();  // a small file is only written out here, where a full disk shows
    if (!file) {
        error = path + ": cannot write";
        return false;
    }
    return true;
}
