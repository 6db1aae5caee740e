#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

// One line's grey coverage, top row first, width * height bytes.
struct LineCoverage {
    int width = 0, height = 0;  // 0: nothing to draw
    std::vector<std::uint8_t> alpha;
};

// A font file's face at one pixel size, shaped with HarfBuzz and rasterised with FreeType the way
// the game's texts have always been drawn: normal hinting, kerning, FreeType's grey coverage;
// a line's box is its glyphs' bitmaps and pen run, the font's height tall unless a glyph reaches
// out of that. Bold smears each
// glyph sideways by a tenth of the size. Not shared between threads.
class FontFace {
public:
    // Null when the file or the face cannot be read.
    static std::unique_ptr<FontFace> Open(const std::string& file, int faceIndex, int size);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    // Switching sizes costs far less than opening the face again; the glyphs come out the same.
    bool SetSize(int size);
    void SetBold(bool bold);
    int size() const { return size_; }
    int height() const { return height_; }
    int lineSkip() const { return lineSkip_; }
    int ascent() const { return ascent_; }

    int Measure(std::string_view utf8);
    LineCoverage Render(std::string_view utf8);

private:
    struct Glyph {
        int left = 0, top = 0, width = 0, rows = 0;  // the box the line's size counts
        int bitmapLeft = 0, bitmapTop = 0, bitmapWidth = 0, bitmapRows = 0;
        std::vector<std::uint8_t> bitmap;  // bitmapWidth * bitmapRows
    };
    struct Placed {
        const Glyph* glyph;
        long x, y;  // the pen, 26.6
    };
    struct Impl;

    explicit FontFace(std::unique_ptr<Impl> impl);
    const Glyph* GlyphAt(std::uint32_t index);
    // The line's box (the font's height, more where a glyph reaches out of it), where each
    // glyph's pen is, and the shift of the pens into the box.
    struct Box {
        int width = 0, height = 0, startX = 0, startY = 0;
    };
    Box Layout(std::string_view utf8, std::vector<Placed>& placed);
    void Metrics();

    std::unique_ptr<Impl> impl_;
    int size_ = 0;
    bool bold_ = false;
    int height_ = 0, lineSkip_ = 0, ascent_ = 0, overhang_ = 0;
    std::unordered_map<std::uint32_t, Glyph> glyphs_;
    std::vector<Placed> placed_;
};

}  // namespace engine
