/*
 * Stamps short labels onto a picture as blocks of square cells. Centring measures the text to turn
 * a middle point into a top-left corner, then hands over to the plain draw, which paints an
 * enlarged dark copy and then the coloured one through the same cell loop. The measuring and the
 * loop both assume four cells a character, so that spacing must change in both together.
 */
#include "tools/assetgen/PixelFont.h"

#include <cmath>

namespace assetgen {

namespace {

// Rows top to bottom, three columns each, '#' set.
const char* Glyph(char ch) {
    // Cell (row, col) is read at index row * 3 + col, so a new glyph needs exactly 15 characters.
    // A null result means a blank, which is also how a space is handled.
    switch (ch) {
        case '0': return "####.##.##.####";
        case '1': return ".#.##..#..#.###";
        case '2': return "###..#####..###";
        case '3': return "###..#.##..####";
        case '4': return "#.##.####..#..#";
        case '5': return "####..###..####";
        case '6': return "####..####.####";
        case '7': return "###..#.#..#..#.";
        case '8': return "####.#####.####";
        case '9': return "####.####..####";
        case 'A': return ".#.#.#####.##.#";
        case 'B': return "##.#.###.#.###.";
        case 'C': return ".###..#..#...##";
        case 'D': return "##.#.##.##.###.";
        case 'E': return "####..##.#..###";
        case 'F': return "####..##.#..#..";
        case 'G': return ".###..#.##.#.##";
        case 'H': return "#.##.#####.##.#";
        case 'I': return "###.#..#..#.###";
        case 'J': return "..#..#..##.#.#.";
        case 'K': return "#.##.###.#.##.#";
        case 'L': return "#..#..#..#..###";
        case 'M': return "#.########.##.#";
        case 'N': return "##.#.##.##.##.#";
        case 'O': return ".#.#.##.##.#.#.";
        case 'P': return "##.#.###.#..#..";
        case 'Q': return ".#.#.##.###..##";
        case 'R': return "##.#.###.#.##.#";
        case 'S': return ".###...#...###.";
        case 'T': return "###.#..#..#..#.";
        case 'U': return "#.##.##.##.####";
        case 'V': return "#.##.##.##.#.#.";
        case 'W': return "#.##.########.#";
        case 'X': return "#.##.#.#.#.##.#";
        case 'Y': return "#.##.#.#..#..#.";
        case 'Z': return "###..#.#.#..###";
        case '-': return "......###......";
        case '.': return ".............#.";
        default: return nullptr;
    }
}

char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

void Cells(Image& img, std::string_view text, int x, int y, int scale, int grow, Rgba colour) {
    int cx = x;
    for (char raw : text) {
        if (const char* g = Glyph(Upper(raw))) {
            for (int row = 0; row < 5; ++row)
                for (int col = 0; col < 3; ++col) {
                    if (g[row * 3 + col] != '#') continue;
                    // grow widens the cell on all four sides: at scale 3 with grow 1 it starts one
                    // pixel up and left and is 5 pixels wide instead of 3.
                    int px = cx + col * scale - grow, py = y + row * scale - grow;
                    for (int yy = 0; yy < scale + 2 * grow; ++yy)
                        for (int xx = 0; xx < scale + 2 * grow; ++xx) img.Blend(px + xx, py + yy, colour, 1.0f);
                }
        }
        // Blanks advance too: three columns plus one empty column.
        cx += 4 * scale;
    }
}

}  // namespace

int TextWidth(std::string_view text, int scale) {
    // The gap after the last character is taken off: two characters at scale 2 give 2 * 8 - 2 =
    // 14. Without the test, empty text would measure -scale.
    return text.empty() ? 0 : static_cast<int>(text.size()) * 4 * scale - scale;
}

void DrawText(Image& img, std::string_view text, int x, int y, int scale, Rgba colour, bool outline) {
    // The outline goes first so that the fill covers its middle. It is 1 pixel thick up to scale 5
    // and 2 at scale 6, lies outside TextWidth, and takes the text's alpha so both fade together.
    if (outline) Cells(img, text, x, y, scale, std::max(1, scale / 3), {0.05f, 0.05f, 0.08f, colour.a});
    Cells(img, text, x, y, scale, 0, colour);
}

void DrawTextCentred(Image& img, std::string_view text, float cx, float cy, int scale, Rgba colour, bool outline) {
    int x = static_cast<int>(std::lround(cx - static_cast<float>(TextWidth(text, scale)) * 0.5f));
    int y = static_cast<int>(std::lround(cy - static_cast<float>(TextHeight(scale)) * 0.5f));
    DrawText(img, text, x, y, scale, colour, outline);
}

}  // namespace assetgen
