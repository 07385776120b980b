/*
 * Pastes pictures into one texture, filling rows from the top, and letters a caption under each.
 * Texture rows count upwards while tile rows and the font's y run downwards, so both are flipped
 * on the way in. It needs at least one tile and one column.
 */
#include "preview/ContactSheet.h"

#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb/stb_easy_font.h>

namespace palisk::preview {
namespace {

constexpr int kGap = 2;
constexpr int kCaptionHeight = 16;
constexpr Color kPaper(0.11f, 0.12f, 0.15f);

void Write(Texture& sheet, std::string text, int left, int top, int width) {
    // The vertex that stb_easy_font writes: 16 bytes, four of them to a quad.
    struct Corner {
        float x, y, z;
        std::uint32_t color;
    };
    constexpr std::size_t kMostCornersALetter = 64;
    // The font covers printable ASCII only. Each byte of a longer UTF-8 character becomes its own
    // question mark.
    for (char& letter : text) letter = letter < ' ' || letter > '~' ? '?' : letter;
    std::vector<Corner> corners(text.size() * kMostCornersALetter);
    const int quads =
        stb_easy_font_print(0, 0, text.data(), nullptr, corners.data(), int(corners.size() * sizeof(Corner)));
    for (int quad = 0; quad < quads; ++quad) {
        // Corners 0 and 2 lie opposite each other, so they bound the quad.
        const Corner &from = corners[4 * quad], &to = corners[4 * quad + 2];
        for (int y = int(from.y); y < int(to.y); ++y) {
            for (int x = int(from.x); x < std::min(int(to.x), width); ++x) sheet.SetPixel(left + x, top - y, kWhite);
        }
    }
}

}  // namespace

std::shared_ptr<Texture> ContactSheet(const std::vector<Tile>& tiles, int columns) {
    int cellWidth = 0, cellHeight = 0;
    for (const Tile& tile : tiles) {
        cellWidth = std::max(cellWidth, tile.picture->Width() + kGap);
        cellHeight = std::max(cellHeight, tile.picture->Height() + kCaptionHeight);
    }
    const int count = int(tiles.size()), rows = (count + columns - 1) / columns;
    // No gap follows the last column: four cells of 312 make 1246 pixels.
    const auto sheet = Texture::Create(std::min(columns, count) * cellWidth - kGap, rows * cellHeight, kPaper);
    for (int i = 0; i < count; ++i) {
        const Texture& picture = *tiles[i].picture;
        const int left = i % columns * cellWidth, bottom = (rows - 1 - i / columns) * cellHeight + kCaptionHeight;
        for (int y = 0; y < picture.Height(); ++y) {
            for (int x = 0; x < picture.Width(); ++x) sheet->SetPixel(left + x, bottom + y, picture.GetPixel(x, y));
        }
        Write(*sheet, tiles[i].caption, left + 4, bottom - 4, cellWidth - 8);
    }
    return sheet;
}

}  // namespace palisk::preview
