#pragma once

#include "tools/assetgen/Canvas.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace assetgen {

// Texts drawn into pictures with the game's own TrueType font (its Korean face), safe to use
// from the generator's worker threads. Until a font is opened, or when the file cannot be read,
// nothing is drawn and the pictures are made without their texts.
bool OpenTextFont(const std::filesystem::path& file);
bool TextFontReady();

// Coverage of one line of text, tight to the font's line height.
struct TextMask {
    int width = 0, height = 0;
    std::vector<float> coverage;
    float At(int x, int y) const {
        return x < 0 || y < 0 || x >= width || y >= height ? 0.0f : coverage[static_cast<std::size_t>(y * width + x)];
    }
};

TextMask RenderTextLine(std::string_view utf8, int size, bool bold);
// Breaks at spaces (and at '\n') so that no line is wider than maxWidth, unless one word is.
std::vector<std::string> WrapText(std::string_view utf8, int size, bool bold, int maxWidth);

// The mask grown by `radius` pixels, for outlines and glows; the result is larger by the
// radius on every side.
TextMask GrowMask(const TextMask& mask, int radius);
// The mask softened by a blur of about `radius` pixels, larger by twice the radius on every
// side: a cheap glow.
TextMask BlurMask(const TextMask& mask, int radius);
// Paints `colour` through the mask with its top-left corner at (x, y).
void StampMask(Image& img, const TextMask& mask, int x, int y, Rgba colour);

enum class TextAlign { Left, Centre };

struct TextLook {
    int size = 36;
    bool bold = false;
    Rgba colour{1.0f, 1.0f, 1.0f, 1.0f};
    Rgba outline{0.0f, 0.0f, 0.0f, 0.0f};  // drawn only when opaque enough to see
    int outlineWidth = 0;
    float lineSpacing = 1.3f;  // times the size
    // Wrapped lines of even length, so no last word sits alone on its line.
    bool balanced = true;
};

// Wraps and draws a paragraph; (x, y) is the top of the first line, at its left edge or its
// centre by `align`. Returns the height taken, so paragraphs can follow one another.
float DrawParagraph(Image& img, std::string_view utf8, float x, float y, int maxWidth, const TextLook& look,
                    TextAlign align = TextAlign::Centre);

}  // namespace assetgen
