/*
 * Turns a text into one ARGB surface and the offset at which it sits in its rectangle. Render cuts
 * the rich text into words and spaces, LineBuilder wraps them into lines of coloured pieces, and
 * the lines are then trimmed, cut to the height if asked, aligned and copied into the surface.
 * Fonts are cached by size: a new size is first drawn with a shared font switched to it, while its
 * own waits for OpenWaiting. Once a font fails to open, no further opening is tried.
 */
#include "engine/backend/sdl/TextRenderer.h"

#include "engine/io/Device.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace engine {

namespace {

// Noto Sans CJK's collection order: JP, KR, SC, TC, HK. The Korean face shapes Hangul best.
constexpr int kKoreanFace = 1;

// A run of text in one colour, with its width in pixels as the font measures it.
struct Piece {
    std::string text;
    SDL_Color color;
    int width = 0;
};

struct Line {
    std::vector<Piece> pieces;
    int width = 0;
};

// Adding half before the cast rounds to the nearest step: 0.5 becomes 128, not 127.
SDL_Color ToSdl(Color c) {
    auto u = [](float v) { return static_cast<Uint8>(Clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return {u(c.r), u(c.g), u(c.b), u(c.a)};
}

// The lead byte's high bits give the length: 0xEA, which starts many Hangul syllables, shifts down
// to 14 and so means 3 bytes. A stray byte counts as 1 and a cut-off sequence ends with the
// string, so a caller stepping by the result moves on and stays in range.
std::size_t Utf8Length(const std::string& s, std::size_t i) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    std::size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
    return std::min(n, s.size() - i);
}

// Glyph surfaces of TTF's blended rendering are ARGB8888.
void ScaleAlpha(SDL_Surface* s, Uint8 alpha) {
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            // Only the alpha byte is scaled, 128 by 128 giving 64; the colours are not
            // premultiplied and stay as they are.
            Uint32 a = (row[x] >> 24) * alpha / 255u;
            row[x] = (row[x] & 0x00FFFFFFu) | (a << 24);
        }
    }
    SDL_UnlockSurface(s);
}

int Measure(TTF_Font* font, const std::string& s) {
    if (s.empty()) return 0;
    int w = 0, h = 0;
    TTF_SizeUTF8(font, s.c_str(), &w, &h);
    return w;
}

// Greedy wrapping at spaces; a word wider than the line is broken between characters.
class LineBuilder {
public:
    LineBuilder(TTF_Font* font, bool wrap, int maxWidth) : font_(font), wrap_(wrap), max_(maxWidth) { lines.emplace_back(); }

    // A word has several pieces when its colour changes midway, so it is fitted by their total
    // width and wraps as a whole. With a limit of 100 and 70 already used, a word of 30 stays and
    // one of 40 moves to the next line.
    void AddWord(const std::vector<Piece>& word) {
        int w = 0;
        for (const Piece& p : word) w += p.width;
        Line& line = lines.back();
        bool isSpace = word.size() == 1 && word[0].text == " ";
        if (wrap_ && line.width > 0 && line.width + w > max_) {
            if (isSpace) return;  // a wrap swallows the space it happens at
            NewLine();
        }
        if (wrap_ && w > max_ && !isSpace) {
            for (const Piece& p : word) AddBroken(p);
            return;
        }
        // A space is dropped at the start of a line made by wrapping, but kept after a hard break
        // or at the start of the text, where it indents. The line is fetched again because NewLine
        // may have moved the vector's storage.
        if (isSpace && lines.back().width == 0 && lines.size() > 1 && wrapped_) return;
        for (const Piece& p : word) Append(p);
    }

    void NewLine(bool hard = false) {
        lines.emplace_back();
        wrapped_ = !hard;
    }

    std::vector<Line> lines;

private:
    void Append(const Piece& p) {
        Line& line = lines.back();
        if (!line.pieces.empty() && line.pieces.back().color.r == p.color.r && line.pieces.back().color.g == p.color.g &&
            line.pieces.back().color.b == p.color.b && line.pieces.back().color.a == p.color.a) {
            line.pieces.back().text += p.text;
            // The joined text is measured anew, since kerning can make it differ from the sum of
            // its parts.
            line.pieces.back().width = Measure(font_, line.pieces.back().text);
        } else {
            line.pieces.push_back(p);
        }
        line.width = 0;
        for (const Piece& q : line.pieces) line.width += q.width;
    }

    // With a limit of 50 and characters 20 wide, two fit and the third starts a new line. A
    // character wider than the limit still goes on an empty line, so the loop always advances.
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

    TTF_Font* font_;
    bool wrap_;
    int max_;
    bool wrapped_ = false;
};

}  // namespace

TextRenderer::TextRenderer() {
    if (!TTF_WasInit()) TTF_Init();
}

TextRenderer::~TextRenderer() {
    for (auto& [size, font] : fonts_)
        if (font) TTF_CloseFont(font);
    if (shared_) TTF_CloseFont(shared_);
}

// The second attempt takes the file's first face when the Korean one cannot be opened. failed_
// makes the failure final, so the message is printed once instead of for each text.
TTF_Font* TextRenderer::Open(int size) {
    if (failed_) return nullptr;
    std::string file = Device::ResolveAssetPath("Fonts/GameFont.ttc").string();
    TTF_Font* font = TTF_OpenFontIndex(file.c_str(), size, kKoreanFace);
    if (!font) font = TTF_OpenFont(file.c_str(), size);
    if (!font) {
        std::fprintf(stderr, "font not found: %s (texts are not drawn)\n", file.c_str());
        failed_ = true;
    }
    return font;
}

// The renderer keeps ownership of the font. Use the result before asking for another size: it may
// be the shared font, which the next call can switch.
TTF_Font* TextRenderer::Font(int size) {
    size = std::clamp(size, 1, 512);
    auto it = fonts_.find(size);
    if (it != fonts_.end()) return it->second;
    if (!shared_) {
        // The first size met gets its own font at once; it is also the one switched between sizes.
        TTF_Font* font = Open(size);
        fonts_[size] = font;
        if (font) {
            shared_ = Open(size);
            sharedSize_ = size;
        }
        return font;
    }
    // If the shared font cannot change size, this size gets its own font at once instead of
    // waiting.
    if (sharedSize_ != size && TTF_SetFontSize(shared_, size) != 0) {
        TTF_Font* font = Open(size);
        fonts_[size] = font;
        return font;
    }
    sharedSize_ = size;
    OpenLater(size);
    return shared_;
}

void TextRenderer::OpenLater(int size) {
    size = std::clamp(size, 1, 512);
    // A size already cached or queued is not queued again; a cached null counts, so a failed size
    // is not retried.
    if (fonts_.count(size) || std::find(waiting_.begin(), waiting_.end(), size) != waiting_.end()) return;
    waiting_.push_back(size);
}

void TextRenderer::OpenWaiting(int count) {
    // The shared font first: once it is open, every waiting size can be drawn, so the frame that
    // first shows a scene's texts opens no font itself.
    if (count > 0 && !shared_ && !failed_ && !waiting_.empty()) {
        // The size stays in the queue, as it still needs a font of its own. With 30 and 40 waiting
        // and a count of 2, the shared font opens at 30, then 30's own font, and 40 is left for a
        // later call.
        shared_ = Open(waiting_.front());
        sharedSize_ = waiting_.front();
        --count;
    }
    while (count-- > 0 && !waiting_.empty()) {
        const int size = waiting_.front();
        waiting_.erase(waiting_.begin());
        if (!fonts_.count(size)) fonts_[size] = Open(size);
    }
}

bool TextRenderer::fontAvailable() { return Font(30) != nullptr; }

// The result has no surface when the text is empty, no font opens or nothing visible remains.
// Otherwise the surface is handed over in the result and not freed here.
RasterText TextRenderer::Render(const Text& text, float rectWidth, float rectHeight) {
    RasterText out;
    ++renders_;
    if (text.text().empty()) return out;
    TTF_Font* font = Font(text.fontSize());
    if (!font) return out;

    const Color base = text.color();
    const bool wrap = text.horizontalOverflow() == HorizontalWrap::Wrap;
    LineBuilder lb(font, wrap, std::max(1, static_cast<int>(rectWidth + 0.5f)));
    std::vector<Piece> word;
    // Words end at spaces and line breaks, not at spans, so pieces gather across a colour change
    // until one of those, or the end of the text, flushes them.
    auto flushWord = [&] {
        if (!word.empty()) lb.AddWord(word);
        word.clear();
    };
    for (const RichSpan& span : ParseRichText(text.text())) {
        // The text's own alpha is not drawn into the pixels; only a span with its own colour
        // brings an alpha.
        SDL_Color c = span.hasColor ? ToSdl(span.color) : ToSdl({base.r, base.g, base.b, 1.0f});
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
        // Spaces go one at a time and an emptied piece is removed, so the loop also reaches spaces
        // of another colour before it.
        while (!l.pieces.empty() && !l.pieces.back().text.empty() && l.pieces.back().text.back() == ' ') {
            Piece& p = l.pieces.back();
            p.text.pop_back();
            p.width = Measure(font, p.text);
            if (p.text.empty()) l.pieces.pop_back();
        }
        l.width = 0;
        for (const Piece& p : l.pieces) l.width += p.width;
    }

    const int fontHeight = TTF_FontHeight(font);
    const float lineHeight = static_cast<float>(TTF_FontLineSkip(font)) * text.lineSpacing();
    if (text.verticalOverflow() == VerticalWrap::Truncate) {
        // A line is kept only if its full font height fits, with half a pixel of tolerance. With a
        // line height of 40, a font height of 36 and a rectangle of 100, the second line ends at
        // 76 and stays, the third would end at 116 and is cut.
        std::size_t fit = 0;
        while (fit < lines.size() && lineHeight * static_cast<float>(fit) + static_cast<float>(fontHeight) <= rectHeight + 0.5f) ++fit;
        lines.resize(fit);
    }
    if (lines.empty()) return out;
    int maxWidth = 0;
    for (const Line& l : lines) maxWidth = std::max(maxWidth, l.width);
    // The last line adds its font height rather than a whole line step: three lines of the same
    // sizes make 116, not 120.
    const int blockHeight = static_cast<int>(lineHeight * static_cast<float>(lines.size() - 1) + static_cast<float>(fontHeight) + 0.5f);
    if (maxWidth <= 0 || blockHeight <= 0) return out;

    // Alignment counts row by row through a 3 x 3 grid: 5 is column 2 and row 1, giving factors
    // 1.0 and 0.5, so right and vertically centred.
    int col = static_cast<int>(text.alignment()) % 3;
    int row = static_cast<int>(text.alignment()) / 3;
    const float hk = col * 0.5f, vk = row * 0.5f;

    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, maxWidth, blockHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return out;
    SDL_FillRect(surface, nullptr, 0);
    for (std::size_t li = 0; li < lines.size(); ++li) {
        const Line& l = lines[li];
        int x = static_cast<int>(static_cast<float>(maxWidth - l.width) * hk + 0.5f);
        int y = static_cast<int>(lineHeight * static_cast<float>(li) + 0.5f);
        for (const Piece& p : l.pieces) {
            if (p.text.empty()) continue;
            // Glyphs are drawn opaque, and the piece's alpha is applied to them afterwards.
            SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, p.text.c_str(), {p.color.r, p.color.g, p.color.b, 255});
            if (glyphs) {
                if (p.color.a != 255) ScaleAlpha(glyphs, p.color.a);
                // Copied, not blended: blending onto the clear surface would darken the glyphs'
                // soft edges, which are then blended a second time when drawn.
                SDL_SetSurfaceBlendMode(glyphs, SDL_BLENDMODE_NONE);
                SDL_Rect dst{x, y, glyphs->w, glyphs->h};
                SDL_BlitSurface(glyphs, nullptr, surface, &dst);
                SDL_FreeSurface(glyphs);
            }
            // Advancing by the measured width, not the glyph surface's, keeps the pieces in step
            // with the widths used for wrapping and alignment.
            x += p.width;
        }
    }
    out.surface = surface;
    // The lines are already aligned within the block, so this places the block in the rectangle:
    // 200 wide in 300, centred, starts at 50. A block larger than the rectangle gets a negative
    // offset and spills over evenly when centred.
    out.offsetX = (rectWidth - static_cast<float>(maxWidth)) * hk;
    out.offsetY = (rectHeight - static_cast<float>(blockHeight)) * vk;
    return out;
}

}  // namespace engine
