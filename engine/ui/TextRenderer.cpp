/*
 * Turns a Text into a block of RGBA pixels. Render() cuts the colour spans into words, spaces and
 * line breaks, LineBuilder packs them into lines, and the lines are then trimmed, cut to the
 * height and written glyph by glyph into the block. Fonts come from Font(), which keeps one per
 * size and otherwise switches a shared font to the size and queues that size. OpenWaiting() drains
 * the queue into the map. A failed Open() ends further attempts by that renderer.
 */
#include "engine/ui/TextRenderer.h"

#include "engine/io/Device.h"
#include "engine/ui/FontFace.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace engine {

namespace {

// Noto Sans CJK's collection order: JP, KR, SC, TC, HK. The Korean face shapes Hangul best.
constexpr int kKoreanFace = 1;

// Colours are compared as bytes, so pieces whose colours round to the same bytes can be joined.
struct Rgba8 {
    std::uint8_t r, g, b, a;
    bool operator==(const Rgba8&) const = default;
};

// `width` belongs to the font and size of the current Render() call and must be measured again
// whenever `text` changes.
struct Piece {
    std::string text;
    Rgba8 color;
    int width = 0;
};

struct Line {
    std::vector<Piece> pieces;
    int width = 0;
};

// Adding 0.5 rounds to the nearest byte: 0.5 gives 127.5 + 0.5 = 128. Clamping first keeps the
// cast in range.
Rgba8 ToBytes(Color c) {
    auto u = [](float v) { return static_cast<std::uint8_t>(Clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return {u(c.r), u(c.g), u(c.b), u(c.a)};
}

// Reads the length from the lead byte: 0xEA >> 4 is 14, so three bytes. A stray continuation byte
// counts as one, and a sequence cut off at the end is limited to the bytes left, so the result is
// at least 1 and stays inside the string.
std::size_t Utf8Length(const std::string& s, std::size_t i) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    std::size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
    return std::min(n, s.size() - i);
}

int Measure(FontFace* font, const std::string& s) { return s.empty() ? 0 : font->Measure(s); }

// Greedy wrapping at spaces; a word wider than the line is broken between characters.
class LineBuilder {
public:
    LineBuilder(FontFace* font, bool wrap, int maxWidth) : font_(font), wrap_(wrap), max_(maxWidth) { lines.emplace_back(); }

    // A word may hold several pieces, since a colour tag can fall inside it; their widths are
    // added so that the word wraps as a whole.
    void AddWord(const std::vector<Piece>& word) {
        int w = 0;
        for (const Piece& p : word) w += p.width;
        Line& line = lines.back();
        bool isSpace = word.size() == 1 && word[0].text == " ";
        // With a limit of 100, a line at 80 and a word of 30, 110 exceeds the limit and the word
        // starts a new line. An empty line never wraps, which would only leave a blank line
        // behind.
        if (wrap_ && line.width > 0 && line.width + w > max_) {
            if (isSpace) return;  // a wrap swallows the space it happens at
            NewLine();
        }
        if (wrap_ && w > max_ && !isSpace) {
            for (const Piece& p : word) AddBroken(p);
            return;
        }
        // Looks up lines.back() again because NewLine() may have moved the vector's storage and
        // left `line` dangling. Spaces after a '\n' are kept as an indent; only a line begun by
        // wrapping drops them.
        if (isSpace && lines.back().width == 0 && lines.size() > 1 && wrapped_) return;
        for (const Piece& p : word) Append(p);
    }

    void NewLine(bool hard = false) {
        lines.emplace_back();
        wrapped_ = !hard;
    }

    std::vector<Line> lines;

private:
    // Joined text is measured as a whole, because kerning can make it differ from the sum of its
    // parts. Joining also lets the glyphs be rendered in one go.
    void Append(const Piece& p) {
        Line& line = lines.back();
        if (!line.pieces.empty() && line.pieces.back().color == p.color) {
            line.pieces.back().text += p.text;
            line.pieces.back().width = Measure(font_, line.pieces.back().text);
        } else {
            line.pieces.push_back(p);
        }
        line.width = 0;
        for (const Piece& q : line.pieces) line.width += q.width;
    }

    // With a limit of 50 and characters of 20, two fit and the third starts a new line. A
    // character wider than the limit still goes onto an empty line, so the loop always moves on.
    void AddBroken(const Piece& p) {
        std::size_t i = 0;
        while (i < p.text.size()) {
            std::size_t n = Utf8Length(p.text, i);
            Piece ch{p.text.substr(i, n), p.color, 0};
            ch.width = Measure(font_, ch.text);
            if (lines.back().width > 0 && lines.back().width + ch.width > max_) NewLine();
            Append(ch);
            i += n;
        }
    }

    FontFace* font_;
    bool wrap_;
    int max_;
    bool wrapped_ = false;
};

}  // namespace

TextRenderer::TextRenderer() = default;

TextRenderer::~TextRenderer() = default;

// Tries the Korean face first, then face 0 for a file without it. The message is printed once per
// renderer, as `failed_` turns later calls away at the top.
std::unique_ptr<FontFace> TextRenderer::Open(int size) {
    if (failed_) return nullptr;
    std::string file = Device::ResolveAssetPath("Fonts/GameFont.ttc").string();
    std::unique_ptr<FontFace> font = FontFace::Open(file, kKoreanFace, size);
    if (!font) font = FontFace::Open(file, 0, size);
    if (!font) {
        std::fprintf(stderr, "font not found: %s (texts are not drawn)\n", file.c_str());
        failed_ = true;
    }
    return font;
}

// May return null. A shared font stays at this size only until Font() is called with another size
// that has no font of its own, so use the pointer before asking for the next.
FontFace* TextRenderer::Font(int size) {
    size = std::clamp(size, 1, 512);
    auto it = fonts_.find(size);
    if (it != fonts_.end()) return it->second.get();
    if (!shared_) {
        // The first size met gets its own font at once; it is also the one switched between sizes.
        FontFace* font = (fonts_[size] = Open(size)).get();
        if (font) shared_ = Open(size);
        return font;
    }
    // If the shared font cannot take the size, the size gets its own font now. A null result is
    // stored too, so the next lookup does not try again.
    if (!shared_->SetSize(size)) return (fonts_[size] = Open(size)).get();
    OpenLater(size);
    return shared_.get();
}

// Clamps as Font() does, so that both use the same key; a size already opened or queued is not
// added twice.
void TextRenderer::OpenLater(int size) {
    size = std::clamp(size, 1, 512);
    if (fonts_.count(size) || std::find(waiting_.begin(), waiting_.end(), size) != waiting_.end()) return;
    waiting_.push_back(size);
}

void TextRenderer::OpenWaiting(int count) {
    // The shared font first: once it is open, every waiting size can be drawn, so the frame that
    // first shows a scene's texts opens no font itself.
    if (count > 0 && !shared_ && !failed_ && !waiting_.empty()) {
        // Opening the shared font uses up one of `count` and leaves the size queued. With `count`
        // 2 and sizes 20 and 30 waiting, this call opens the shared font and size 20; size 30
        // waits for the next.
        shared_ = Open(waiting_.front());
        --count;
    }
    while (count-- > 0 && !waiting_.empty()) {
        const int size = waiting_.front();
        waiting_.erase(waiting_.begin());
        if (!fonts_.count(size)) fonts_[size] = Open(size);
    }
}

// Not a mere query: the first call may open the font file.
bool TextRenderer::fontAvailable() { return Font(30) != nullptr; }

RasterText TextRenderer::Render(const Text& text, float rectWidth, float rectHeight) {
    RasterText out;
    ++renders_;
    if (text.text().empty()) return out;
    FontFace* font = Font(text.fontSize());
    if (!font) return out;

    const Color base = text.color();
    const bool wrap = text.horizontalOverflow() == HorizontalWrap::Wrap;
    LineBuilder lb(font, wrap, std::max(1, static_cast<int>(rectWidth + 0.5f)));
    std::vector<Piece> word;
    // The word is not flushed between spans, so a word coloured halfway through is still wrapped
    // as one.
    auto flushWord = [&] {
        if (!word.empty()) lb.AddWord(word);
        word.clear();
    };
    for (const RichSpan& span : ParseRichText(text.text())) {
        Rgba8 c = span.hasColor ? ToBytes(span.color) : ToBytes({base.r, base.g, base.b, 1.0f});
        std::size_t i = 0;
        const std::string& s = span.text;
        while (i < s.size()) {
            if (s[i] == '\n') {
                flushWord();
                lb.NewLine(true);
                ++i;
                continue;
            }
            if (s[i] == ' ') {
                flushWord();
                Piece sp{" ", c, Measure(font, " ")};
                lb.AddWord({sp});
                ++i;
                continue;
            }
            std::size_t j = i;
            while (j < s.size() && s[j] != ' ' && s[j] != '\n') ++j;
            Piece p{s.substr(i, j - i), c, 0};
            p.width = Measure(font, p.text);
            word.push_back(std::move(p));
            i = j;
        }
    }
    flushWord();

    std::vector<Line>& lines = lb.lines;
    // Trailing spaces do not count for alignment.
    for (Line& l : lines) {
        // Continues into the previous piece when one is used up: "ab " followed by a " " of
        // another colour ends as "ab".
        while (!l.pieces.empty() && !l.pieces.back().text.empty() && l.pieces.back().text.back() == ' ') {
            Piece& p = l.pieces.back();
            p.text.pop_back();
            p.width = Measure(font, p.text);
            if (p.text.empty()) l.pieces.pop_back();
        }
        l.width = 0;
        for (const Piece& p : l.pieces) l.width += p.width;
    }

    const int fontHeight = font->height();
    const float lineHeight = static_cast<float>(font->lineSkip()) * text.lineSpacing();
    if (text.verticalOverflow() == VerticalWrap::Truncate) {
        // The last line needs only the font's height, not a full line step: with a step of 30, a
        // font height of 40 and a rectangle of 100, lines end at 40, 70 and 100, so three fit.
        std::size_t fit = 0;
        while (fit < lines.size() && lineHeight * static_cast<float>(fit) + static_cast<float>(fontHeight) <= rectHeight + 0.5f) ++fit;
        lines.resize(fit);
    }
    if (lines.empty()) return out;
    int maxWidth = 0;
    for (const Line& l : lines) maxWidth = std::max(maxWidth, l.width);
    const int blockHeight = static_cast<int>(lineHeight * static_cast<float>(lines.size() - 1) + static_cast<float>(fontHeight) + 0.5f);
    if (maxWidth <= 0 || blockHeight <= 0) return out;

    // Relies on TextAnchor listing three rows of left, centre, right: MiddleRight is 5, so column
    // 2 and row 1, giving factors 1 and 0.5. Reordering the enum would break this.
    int col = static_cast<int>(text.alignment()) % 3;
    int row = static_cast<int>(text.alignment()) / 3;
    const float hk = col * 0.5f, vk = row * 0.5f;

    out.width = maxWidth;
    out.height = blockHeight;
    out.pixels.assign(static_cast<std::size_t>(maxWidth) * static_cast<std::size_t>(blockHeight) * 4u, 0);
    for (std::size_t li = 0; li < lines.size(); ++li) {
        const Line& l = lines[li];
        // Lines are aligned within the block, and the block within the rectangle further down: a
        // line of 60 in a block of 100 starts at 20 when centred.
        int x = static_cast<int>(static_cast<float>(maxWidth - l.width) * hk + 0.5f);
        int y = static_cast<int>(lineHeight * static_cast<float>(li) + 0.5f);
        for (const Piece& p : l.pieces) {
            if (p.text.empty()) continue;
            LineCoverage glyphs = font->Render(p.text);
            // The piece's whole box is copied, not blended, clear pixels in its colour included:
            // blending onto the clear block would darken the glyphs' soft edges, which are then
            // blended a second time when drawn. A later line's box covers the one above it.
            const int w = std::min(glyphs.width, maxWidth - x), h = std::min(glyphs.height, blockHeight - y);
            for (int gy = 0; gy < h; ++gy) {
                // Rows are stepped by the full glyph width even when fewer columns are copied, or
                // the rows would slant.
                const std::uint8_t* src = glyphs.alpha.data() + static_cast<std::size_t>(gy) * static_cast<std::size_t>(glyphs.width);
                std::uint8_t* dst = out.pixels.data() + (static_cast<std::size_t>(y + gy) * static_cast<std::size_t>(maxWidth) + static_cast<std::size_t>(x)) * 4u;
                for (int gx = 0; gx < w; ++gx, dst += 4) {
                    dst[0] = p.color.r;
                    dst[1] = p.color.g;
                    dst[2] = p.color.b;
                    dst[3] = static_cast<std::uint8_t>(static_cast<unsigned>(src[gx]) * p.color.a / 255u);
                }
            }
            x += p.width;
        }
    }
    // Negative when the block is larger than the rectangle: 140 in 100, centred, gives -20, so it
    // sticks out equally on both sides.
    out.offsetX = (rectWidth - static_cast<float>(maxWidth)) * hk;
    out.offsetY = (rectHeight - static_cast<float>(blockHeight)) * vk;
    return out;
}

}  // namespace engine
