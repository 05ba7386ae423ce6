/*
 * Reads a text art file of colours and sprites into lookup tables that other code draws from. Load
 * walks the file line by line. A "colour" line binds one character and one name to an RGB value,
 * or to an all-zero transparent colour for "none". A "sprite" line opens a block whose rows are
 * turned into a Canvas through the character table, so every colour a sprite uses must be declared
 * above it. Load reports problems through its error string, prefixed with path and line. Sprite
 * and Named instead end the process when a name or size is wrong.
 */
#include "ArtFile.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

namespace {

// Exits with status 1, so the lookups below never return without a result.
[[noreturn]] void Fail(const std::string& message)
{
    std::fprintf(stderr, "%s\n", message.c_str());
    std::exit(1);
}

} // namespace

bool ArtFile::Load(const std::string& filePath, std::string& error)
{
    path = filePath;
    std::ifstream file(path);
    if (!file) {
        error = path + ": cannot read";
        return false;
    }

    std::string line;
    int lineNumber = 0;
    // Captures lineNumber by reference, so a message carries the line being read when the error is
    // found; at end of file that is the last line.
    auto where = [&] { return path + ":" + std::to_string(lineNumber) + ": "; };

    std::string spriteName;
    std::vector<std::string> rows;
    // Turns the buffered rows into a canvas. The first row sets the width, and each later row must
    // match it. When no sprite is open it does nothing and succeeds, so blank lines between
    // definitions are harmless. For example, rows "ab" and "ab" give a 2 x 2 canvas.
    auto finishSprite = [&]() -> bool {
        if (spriteName.empty())
            return true;
        if (rows.empty()) {
            error = where() + "sprite " + spriteName + " has no rows";
            return false;
        }
        const int w = static_cast<int>(rows[0].size());
        Canvas canvas(w, static_cast<int>(rows.size()), Colour{});
        for (size_t y = 0; y < rows.size(); ++y) {
            if (static_cast<int>(rows[y].size()) != w) {
                error = where() + "sprite " + spriteName + ": row " + std::to_string(y + 1) + " is not " +
                        std::to_string(w) + " wide";
                return false;
            }
            for (int x = 0; x < w; ++x) {
                auto found = byCharacter.find(rows[y][static_cast<size_t>(x)]);
                if (found == byCharacter.end()) {
                    error = where() + "sprite " + spriteName + ": no colour for '" + rows[y][static_cast<size_t>(x)] + "'";
                    return false;
                }
                canvas.Set(x, static_cast<int>(y), found->second);
            }
        }
        sprites[spriteName] = canvas;
        // Clearing the name returns the loop to reading keyword lines.
        spriteName.clear();
        rows.clear();
        return true;
    };

    while (std::getline(file, line)) {
        ++lineNumber;
        // Drops a carriage return so files with CRLF endings give rows of the same width.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // Inside a sprite every non-empty line is a row, even one starting with '#' or a keyword;
        // only a blank line or the end of the file closes it.
        if (!spriteName.empty()) {
            if (!line.empty()) {
                rows.push_back(line);
                continue;
            }
            if (!finishSprite())
                return false;
            continue;
        }
        if (line.empty() || line[0] == '#')
            continue;

        std::istringstream words(line);
        std::string keyword;
        words >> keyword;
        if (keyword == "colour") {
            std::string character, name, first;
            words >> character >> name >> first;
            Colour c{0, 0, 0, 0};
            if (first != "none") {
                int r = -1, g = -1, b = -1;
                std::istringstream red(first);
                red >> r;
                words >> g >> b;
                // Anything left over is a mistyped value, not to be read as part of a colour.
                std::string rest;
                // Rejects "12x 3 4", where red stops before its end, and "1 2 3 4", where a word
                // is left over. A missing blue fails the stream. A missing first value leaves r at
                // -1.
                const bool whole = red.eof() && words && !(words >> rest);
                if (r < 0 || r > 255 || g < 0 || g > 255 || b < 0 || b > 255 || !whole) {
                    error = where() + "a colour needs red, green and blue from 0 to 255";
                    return false;
                }
                c = Rgb(r, g, b);
            }
            // Checked after the value, so a bad value is reported before a reused character or
            // name.
            if (character.size() != 1 || name.empty() || byCharacter.count(character[0]) || byName.count(name)) {
                error = where() + "a colour needs one new character and a new name";
                return false;
            }
            byCharacter[character[0]] = c;
            byName[name] = c;
        } else if (keyword == "sprite") {
            // Only the first word after "sprite" is taken; a bare "sprite" leaves the name empty
            // and is rejected.
            words >> spriteName;
            if (spriteName.empty() || sprites.count(spriteName)) {
                error = where() + "a sprite needs a new name";
                return false;
            }
        } else {
            error = where() + "expected 'colour' or 'sprite'";
            return false;
        }
    }
    // The last sprite may end at the end of the file without a blank line.
    return finishSprite();
}

const Canvas& ArtFile::Sprite(const std::string& name) const
{
    auto found = sprites.find(name);
    if (found == sprites.end())
        Fail(path + ": no sprite " + name);
    return found->second;
}

const Canvas& ArtFile::Sprite(const std::string& name, int width, int height) const
{
    const Canvas& sprite = Sprite(name);
    // Both dimensions must match exactly.
    if (sprite.Width() != width || sprite.Height() != height)
        Fail(path + ": sprite " + name + " must be " + std::to_string(width) + " x " + std::to_string(height));
    return sprite;
}

Colour ArtFile::Named(const std::string& name) const
{
    auto found = byName.find(name);
    if (found == byName.end())
        Fail(path + ": no colour " + name);
    return found->second;
}
