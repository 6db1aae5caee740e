/*
 * Opens a font face, shapes single lines of text with HarfBuzz and rasterises them with FreeType
 * into 8-bit coverage. Measure and Render both go through Layout, which turns the text into placed
 * glyphs and a box; GlyphAt supplies each glyph from a cache filled on first use. The cache is
 * valid for one size and one bold setting, so SetSize and SetBold empty it when either changes.
 * Positions stay in 26.6 fixed point (64 units to a pixel) until glyphs are placed on whole
 * pixels.
 */
#include "engine/ui/FontFace.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ft.h>
#include <hb.h>

#include <algorithm>

namespace engine {

namespace {

// FreeType's 26.6 fixed point to whole pixels.
int Floor64(long v) { return static_cast<int>(v >> 6); }
// Adding 63 before the shift rounds up: 64 gives 1 and 65 gives 2.
int Ceil64(long v) { return static_cast<int>((v + 63) >> 6); }

// Used both by HarfBuzz and by GlyphAt, so that advances and bitmaps come from the same hinting.
constexpr FT_Int32 kLoadFlags = FT_LOAD_DEFAULT | FT_LOAD_TARGET_NORMAL;

// The Unicode map, the full one first, as a face may carry several.
void PickCharmap(FT_Face face) {
    FT_CharMap found = nullptr;
    // The first match wins, as later calls stop at once when found is set. A negative encoding
    // accepts any encoding of the platform.
    auto pick = [&](int platform, int encoding) {
        for (int i = 0; !found && i < face->num_charmaps; ++i) {
            FT_CharMap m = face->charmaps[i];
            if (m->platform_id == platform && (encoding < 0 || m->encoding_id == encoding)) found = m;
        }
    };
    pick(3, 10);
    pick(3, 1);
    pick(3, 0);
    pick(2, 1);
    pick(0, -1);
    // Without a match the face keeps the map it was opened with.
    if (found) FT_Set_Charmap(face, found);
}

}  // namespace

struct FontFace::Impl {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    hb_font_t* font = nullptr;
    hb_buffer_t* buffer = nullptr;
    // The HarfBuzz font uses the face without owning it, so it goes first; the face in turn must
    // go before its library. The null checks let a partly built Impl be released when Open fails.
    ~Impl() {
        if (buffer) hb_buffer_destroy(buffer);
        if (font) hb_font_destroy(font);
        if (face) FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
    }
};

FontFace::FontFace(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

FontFace::~FontFace() = default;

std::unique_ptr<FontFace> FontFace::Open(const std::string& file, int faceIndex, int size) {
    auto impl = std::make_unique<Impl>();
    if (FT_Init_FreeType(&impl->library) != 0) return nullptr;
    if (FT_New_Face(impl->library, file.c_str(), faceIndex, &impl->face) != 0) {
        impl->face = nullptr;
        return nullptr;
    }
    PickCharmap(impl->face);
    impl->font = hb_ft_font_create(impl->face, nullptr);
    hb_ft_font_set_load_flags(impl->font, kLoadFlags);
    impl->buffer = hb_buffer_create();
    std::unique_ptr<FontFace> f(new FontFace(std::move(impl)));
    if (!f->SetSize(size)) return nullptr;
    return f;
}

// Sets the height in 26.6 units, so 24 becomes 1536; zero resolutions mean 72 dpi, where a point
// equals a pixel. On failure the old size and glyphs remain.
bool FontFace::SetSize(int size) {
    if (size == size_) return true;
    if (FT_Set_Char_Size(impl_->face, 0, static_cast<FT_F26Dot6>(size) * 64, 0, 0) != 0) return false;
    // HarfBuzz keeps its own scale taken from the face and must be told that it changed.
    hb_ft_font_changed(impl_->font);
    size_ = size;
    glyphs_.clear();
    Metrics();
    return true;
}

void FontFace::SetBold(bool bold) {
    // A face drawn bold already is not emboldened again.
    bold = bold && !(impl_->face->style_flags & FT_STYLE_FLAG_BOLD);
    if (bold == bold_) return;
    bold_ = bold;
    // Cached glyphs have the bold widening baked into their boxes and bitmaps.
    glyphs_.clear();
}

void FontFace::Metrics() {
    FT_Face face = impl_->face;
    if (FT_IS_SCALABLE(face)) {
        // Design units times y_scale give 26.6 pixels. With 2048 units to the em at size 24, an
        // ascender of 1900 becomes 1425, which rounds up to 23 pixels.
        const FT_Fixed scale = face->size->metrics.y_scale;
        ascent_ = Ceil64(FT_MulFix(face->ascender, scale));
        // The descender is normally negative, so subtracting it adds the part below the baseline.
        height_ = Ceil64(FT_MulFix(face->ascender - face->descender, scale));
        lineSkip_ = Ceil64(FT_MulFix(face->height, scale));
    } else {
        ascent_ = Ceil64(face->size->metrics.ascender);
        height_ = Ceil64(face->size->metrics.height);
        lineSkip_ = height_;
    }
    ascent_ = std::max(ascent_, 0);
    height_ = std::max(height_, 0);
    lineSkip_ = std::max(lineSkip_, 0);
    // Integer division: size 24 smears by 2 pixels, and sizes below 10 by none.
    overhang_ = face->size->metrics.y_ppem / 10;
}

// Returns null when the glyph cannot be loaded, and does not cache that failure. The pointer stays
// good while more glyphs are added, since unordered_map never moves its elements, but not once the
// cache is cleared.
const FontFace::Glyph* FontFace::GlyphAt(std::uint32_t index) {
    auto it = glyphs_.find(index);
    if (it != glyphs_.end()) return &it->second;
    FT_Face face = impl_->face;
    if (FT_Load_Glyph(face, index, kLoadFlags) != 0) return nullptr;
    FT_GlyphSlot slot = face->glyph;
    Glyph g;
    g.left = slot->bitmap_left;
    g.top = slot->bitmap_top;
    g.width = static_cast<int>(slot->bitmap.width);
    g.rows = static_cast<int>(slot->bitmap.rows);
    if (g.left == 0 && g.top == 0 && g.width == 0 && g.rows == 0) {
        // No bitmap box: the outline's own box.
        const FT_Glyph_Metrics& m = slot->metrics;
        const int minx = Floor64(m.horiBearingX), maxx = Ceil64(m.horiBearingX + m.width);
        const int maxy = Floor64(m.horiBearingY), miny = maxy - Ceil64(m.height);
        g.left = minx;
        g.top = maxy;
        g.rows = maxy - miny;
        g.width = maxx - minx;
    }
    g.width += bold_ ? overhang_ : 0;
    // A glyph that yields no grey bitmap, such as a space, keeps an empty one: Render skips it,
    // while its box still counts in the line.
    if (slot->format == FT_GLYPH_FORMAT_OUTLINE && FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) == 0 &&
        slot->bitmap.pixel_mode == FT_PIXEL_MODE_GRAY && slot->bitmap.width > 0) {
        const int w = static_cast<int>(slot->bitmap.width);
        const int extra = bold_ ? overhang_ : 0;
        g.bitmapLeft = slot->bitmap_left;
        g.bitmapTop = slot->bitmap_top;
        g.bitmapWidth = w + extra;
        g.bitmapRows = static_cast<int>(slot->bitmap.rows);
        g.bitmap.assign(static_cast<std::size_t>(g.bitmapWidth) * static_cast<std::size_t>(g.bitmapRows), 0);
        for (int y = 0; y < g.bitmapRows; ++y) {
            // Rows are copied one by one because FreeType's pitch may differ from the width.
            const std::uint8_t* src = slot->bitmap.buffer + static_cast<std::ptrdiff_t>(y) * slot->bitmap.pitch;
            std::uint8_t* dst = g.bitmap.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(g.bitmapWidth);
            std::copy(src, src + w, dst);
            // Bold: each pass adds every pixel's left neighbour, clamped, right to left.
            for (int pass = 0; pass < extra; ++pass)
                for (int x = g.bitmapWidth - 1; x > 0; --x) dst[x] = static_cast<std::uint8_t>(std::min(255, dst[x] + dst[x - 1]));
        }
    }
    return &glyphs_.emplace(index, std::move(g)).first->second;
}

FontFace::Box FontFace::Layout(std::string_view utf8, std::vector<Placed>& placed) {
    placed.clear();
    Box box;
    if (utf8.empty()) return box;
    hb_buffer_t* buf = impl_->buffer;
    hb_buffer_reset(buf);
    hb_buffer_set_direction(buf, HB_DIRECTION_LTR);
    hb_buffer_set_script(buf, HB_SCRIPT_UNKNOWN);
    hb_buffer_add_utf8(buf, utf8.data(), static_cast<int>(utf8.size()), 0, static_cast<int>(utf8.size()));
    const hb_feature_t kerning{HB_TAG('k', 'e', 'r', 'n'), 1, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END};
    hb_shape(impl_->font, buf, &kerning, 1);
    unsigned int count = 0;
    const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buf, &count);
    const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buf, &count);
    long penX = 0;
    // The box starts at the font's full height and can only grow, so lines without tall glyphs
    // still come out equally high.
    int minx = 0, maxx = 0, miny = 0, maxy = height_;
    for (unsigned int i = 0; i < count; ++i) {
        // After shaping, the codepoint field holds a glyph index, not a character.
        const Glyph* g = GlyphAt(info[i].codepoint);
        const long gx = penX + pos[i].x_offset;
        // HarfBuzz offsets point up while the box runs down, hence the subtraction from the
        // baseline at ascent_.
        const long gy = static_cast<long>(ascent_) * 64 - pos[i].y_offset;
        penX += pos[i].x_advance;
        // The pen has already moved, so a glyph that fails to load leaves a gap instead of pulling
        // the rest left.
        if (!g) continue;
        const int x = Floor64(gx) + g->left, y = Floor64(gy) - g->top;
        minx = std::min(minx, x);
        maxx = std::max(maxx, x + g->width);
        miny = std::min(miny, y);
        maxy = std::max(maxy, y + g->rows);
        placed.push_back({g, gx, gy});
    }
    // Counts the advance of trailing spaces, which have no pixels to widen the box.
    maxx = std::max(maxx, Floor64(penX));
    // A glyph reaching left of the pen's start or above the top moves the whole line.
    box.startX = -minx;
    box.startY = -miny;
    // With minx -2 and maxx 50, the pens shift right by 2 and the width is 52.
    box.width = maxx - minx;
    box.height = maxy - miny;
    return box;
}

// Uses the same layout as Render, so the widths agree; it also rasterises glyphs not yet cached.
int FontFace::Measure(std::string_view utf8) { return Layout(utf8, placed_).width; }

LineCoverage FontFace::Render(std::string_view utf8) {
    LineCoverage out;
    const Box box = Layout(utf8, placed_);
    const int width = box.width, height = box.height;
    if (width <= 0 || height <= 0) return out;
    out.width = width;
    out.height = height;
    out.alpha.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
    for (const Placed& p : placed_) {
        const Glyph& g = *p.glyph;
        if (g.bitmap.empty()) continue;
        const int px = Floor64(p.x) + box.startX + g.bitmapLeft, py = Floor64(p.y) + box.startY - g.bitmapTop;
        const int x0 = std::max(0, -px), x1 = std::min(g.bitmapWidth, width - px);
        const int y0 = std::max(0, -py), y1 = std::min(g.bitmapRows, height - py);
        for (int y = y0; y < y1; ++y) {
            const std::uint8_t* src = g.bitmap.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(g.bitmapWidth);
            std::uint8_t* dst = out.alpha.data() + static_cast<std::size_t>(py + y) * static_cast<std::size_t>(width) + px;
            // Overlapping glyphs merge their bits, as the glyphs have always been drawn.
            for (int x = x0; x < x1; ++x) dst[x] |= src[x];
        }
    }
    return out;
}

}  // namespace engine
