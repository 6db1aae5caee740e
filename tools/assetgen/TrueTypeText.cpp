/*
 * Turns UTF-8 text into float coverage masks, reshapes those masks and paints them into an image.
 * OpenTextFont has to succeed first; until then the font lookup gives null, rendered masks are
 * empty and measured widths are 0. DrawParagraph joins the parts: WrapText chooses the lines,
 * RenderTextLine makes a mask of each, GrowMask widens it for the outline and StampMask blends it
 * in. The font path and the opened faces are one process-wide state behind a single mutex, which
 * the helpers ending in Locked expect their caller to hold.
 */
#include "tools/assetgen/TrueTypeText.h"

#include "engine/core/Math.h"
#include "engine/ui/FontFace.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <mutex>
#include <utility>

namespace assetgen {

namespace {

// Noto Sans CJK's collection order: JP, KR, SC, TC, HK. The Korean face shapes Hangul best.
constexpr int kKoreanFace = 1;

// The faces are not shared between threads: every call into the font library holds this.
std::mutex& FontLock() {
    // std::mutex is not recursive, so a function holding it must not call another that locks.
    // DrawParagraph therefore takes no lock itself while it calls WrapText and RenderTextLine.
    static std::mutex m;
    return m;
}

// Faces are kept by clamped size and boldness, because a face is opened for one size and its bold
// flag is set once. A null entry records an opening that failed.
struct FontState {
    std::string file;
    bool ready = false;
    std::map<std::pair<int, bool>, std::unique_ptr<engine::FontFace>> opened;
};

FontState& State() {
    static FontState s;
    return s;
}

// The cache owns the returned face, and OpenTextFont destroys it when it clears the map, so the
// pointer must not be used after the lock is released.
engine::FontFace* FontLocked(int size, bool bold) {
    FontState& s = State();
    if (!s.ready) return nullptr;
    // Clamped before the key is built: sizes 0 and 3 share the entry of 4, and 1000 shares that of
    // 400.
    size = engine::Clamp(size, 4, 400);
    auto key = std::make_pair(size, bold);
    auto it = s.opened.find(key);
    if (it != s.opened.end()) return it->second.get();
    std::unique_ptr<engine::FontFace> font = engine::FontFace::Open(s.file, kKoreanFace, size);
    // If the Korean index does not open, face 0 is tried, so a file with fewer faces can still
    // serve.
    if (!font) font = engine::FontFace::Open(s.file, 0, size);
    if (font) font->SetBold(bold);
    // A null result is stored too, so a size that failed is not tried again until the next
    // OpenTextFont.
    return (s.opened[key] = std::move(font)).get();
}

// Without a font each width counts as 0, so WrapText breaks only at newlines for any maxWidth of 0
// or more.
int MeasureLocked(engine::FontFace* font, const std::string& s) { return !font || s.empty() ? 0 : font->Measure(s); }

}  // namespace

// Replaces the current font even when it fails: the old faces are gone by then and are not
// restored.
bool OpenTextFont(const std::filesystem::path& file) {
    std::lock_guard lock(FontLock());
    FontState& s = State();
    s.opened.clear();
    s.file = file.string();
    s.ready = false;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return false;
    s.ready = true;
    // FontLocked gives null unless ready is set, so the flag is raised before this probe and taken
    // back if no face opens.
    if (!FontLocked(32, false)) s.ready = false;
    return s.ready;
}

bool TextFontReady() {
    std::lock_guard lock(FontLock());
    return State().ready;
}

TextMask RenderTextLine(std::string_view utf8, int size, bool bold) {
    TextMask mask;
    if (utf8.empty()) return mask;
    std::lock_guard lock(FontLock());
    engine::FontFace* font = FontLocked(size, bold);
    if (!font) return mask;
    engine::LineCoverage line = font->Render(utf8);
    mask.width = line.width;
    mask.height = line.height;
    // The mask functions read coverage as y * width + x, so the values must lie row by row.
    mask.coverage.resize(line.alpha.size());
    std::transform(line.alpha.begin(), line.alpha.end(), mask.coverage.begin(), [](std::uint8_t a) { return a / 255.0f; });
    return mask;
}

// Fills each line greedily, word by word. Runs of spaces shrink to one and those at the ends
// vanish. Empty text gives one empty line, and "a\n" gives "a" and an empty line.
std::vector<std::string> WrapText(std::string_view utf8, int size, bool bold, int maxWidth) {
    std::vector<std::string> lines;
    std::lock_guard lock(FontLock());
    engine::FontFace* font = FontLocked(size, bold);
    std::size_t start = 0;
    // With <= a trailing newline still yields its empty last line; substr accepts a start equal to
    // the size.
    while (start <= utf8.size()) {
        std::size_t end = utf8.find('\n', start);
        std::string_view para = utf8.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        std::string line;
        std::size_t i = 0;
        while (i < para.size()) {
            std::size_t space = para.find(' ', i);
            std::string_view word = para.substr(i, space == std::string_view::npos ? std::string_view::npos : space - i);
            i = space == std::string_view::npos ? para.size() : space + 1;
            if (word.empty()) continue;
            std::string candidate = line.empty() ? std::string(word) : line + " " + std::string(word);
            // The first word of a line is taken unmeasured, so a word wider than maxWidth starts a
            // line and is never cut.
            if (!line.empty() && MeasureLocked(font, candidate) > maxWidth) {
                lines.push_back(std::move(line));
                line = std::string(word);
            } else {
                line = std::move(candidate);
            }
        }
        lines.push_back(std::move(line));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return lines;
}

TextMask GrowMask(const TextMask& mask, int radius) {
    if (radius <= 0) return mask;
    TextMask out;
    out.width = mask.width + 2 * radius;
    out.height = mask.height + 2 * radius;
    out.coverage.assign(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height), 0.0f);
    // Offsets inside the disc, each with how much of its edge pixel the disc covers.
    struct Offset {
        int dx, dy;
        float weight;
    };
    std::vector<Offset> disc;
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx) {
            float d = std::sqrt(static_cast<float>(dx * dx + dy * dy));
            // For radius 2 an offset at distance 2 weighs 0.5, (2, 1) at 2.24 weighs about 0.26,
            // and (2, 2) at 2.83 falls to 0 and is left out.
            float w = engine::Clamp(static_cast<float>(radius) + 0.5f - d, 0.0f, 1.0f);
            if (w > 0.0f) disc.push_back({dx, dy, w});
        }
    for (int y = 0; y < mask.height; ++y)
        for (int x = 0; x < mask.width; ++x) {
            float a = mask.coverage[static_cast<std::size_t>(y * mask.width + x)];
            if (a <= 0.0f) continue;
            for (const Offset& o : disc) {
                float& dst = out.coverage[static_cast<std::size_t>((y + radius + o.dy) * out.width + (x + radius + o.dx))];
                // Taking the maximum instead of a sum keeps overlapping discs from exceeding the
                // source coverage, and makes the order of pixels irrelevant.
                dst = std::max(dst, a * o.weight);
            }
        }
    return out;
}

TextMask BlurMask(const TextMask& mask, int radius) {
    if (radius <= 0) return mask;
    // Each of the two passes spreads the ink by radius, so twice that on every side holds all of
    // it.
    const int pad = 2 * radius;
    TextMask out;
    out.width = mask.width + 2 * pad;
    out.height = mask.height + 2 * pad;
    out.coverage.assign(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height), 0.0f);
    for (int y = 0; y < mask.height; ++y)
        for (int x = 0; x < mask.width; ++x)
            out.coverage[static_cast<std::size_t>((y + pad) * out.width + x + pad)] = mask.coverage[static_cast<std::size_t>(y * mask.width + x)];
    // Two box passes each way come close to a Gaussian.
    std::vector<float> line;
    // Blurs every row or column in place with a sliding sum, so the cost per pixel does not grow
    // with the radius. The line is copied first because at(i) overwrites samples that the window
    // still needs.
    auto boxPass = [&](bool horizontal) {
        const int n = horizontal ? out.width : out.height, lines = horizontal ? out.height : out.width;
        const float inv = 1.0f / static_cast<float>(2 * radius + 1);
        line.resize(static_cast<std::size_t>(n));
        for (int l = 0; l < lines; ++l) {
            auto at = [&](int i) -> float& {
                return out.coverage[static_cast<std::size_t>(horizontal ? l * out.width + i : i * out.width + l)];
            };
            for (int i = 0; i < n; ++i) line[static_cast<std::size_t>(i)] = at(i);
            float sum = 0.0f;
            for (int i = -radius; i <= radius; ++i) sum += i >= 0 && i < n ? line[static_cast<std::size_t>(i)] : 0.0f;
            for (int i = 0; i < n; ++i) {
                // With radius 1 a lone 1 becomes 1/3, 1/3, 1/3 after one pass along its line, and
                // 1/9, 2/9, 3/9, 2/9, 1/9 after the second.
                at(i) = sum * inv;
                // Moves the window from i to i + 1. Samples beyond the ends count as 0, so
                // skipping them leaves the sum right.
                int add = i + radius + 1, drop = i - radius;
                if (add < n) sum += line[static_cast<std::size_t>(add)];
                if (drop >= 0) sum -= line[static_cast<std::size_t>(drop)];
            }
        }
    };
    for (int pass = 0; pass < 2; ++pass) {
        boxPass(true);
        boxPass(false);
    }
    return out;
}

void StampMask(Image& img, const TextMask& mask, int x, int y, Rgba colour) {
    for (int my = 0; my < mask.height; ++my)
        for (int mx = 0; mx < mask.width; ++mx) {
            float a = mask.coverage[static_cast<std::size_t>(my * mask.width + mx)];
            if (a > 0.0f) img.Blend(x + mx, y + my, colour, a);
        }
}

float DrawParagraph(Image& img, std::string_view utf8, float x, float y, int maxWidth, const TextLook& look, TextAlign align) {
    std::vector<std::string> lines = WrapText(utf8, look.size, look.bold, maxWidth);
    if (look.balanced && lines.size() > 1) {
        // The narrowest width that still needs no more lines.
        int lo = maxWidth / 3, hi = maxWidth;
        // hi is always a width known to need no extra line, so wrapping at hi afterwards cannot
        // add one. With maxWidth 300 the search starts at 100 to 300 and tries 200 first.
        while (hi - lo > 4) {
            int mid = (lo + hi) / 2;
            if (WrapText(utf8, look.size, look.bold, mid).size() <= lines.size()) hi = mid;
            else lo = mid;
        }
        lines = WrapText(utf8, look.size, look.bold, hi);
    }
    const float step = static_cast<float>(look.size) * look.lineSpacing;
    float top = y;
    for (const std::string& line : lines) {
        TextMask mask = RenderTextLine(line, look.size, look.bold);
        if (mask.width > 0) {
            // The font's line box is taller than the size; centre the size's band in the step.
            int lx = static_cast<int>(std::nearbyint(align == TextAlign::Centre ? x - static_cast<float>(mask.width) * 0.5f : x));
            // With a step of 46.8 and a mask 52 high, the mask starts 2.6 above top before
            // rounding.
            int ly = static_cast<int>(std::nearbyint(top + (step - static_cast<float>(mask.height)) * 0.5f));
            // The outline goes first so the text covers its middle. GrowMask adds outlineWidth at
            // the left and top, hence the shift back.
            if (look.outlineWidth > 0 && look.outline.a > 0.0f)
                StampMask(img, GrowMask(mask, look.outlineWidth), lx - look.outlineWidth, ly - look.outlineWidth, look.outline);
            StampMask(img, mask, lx, ly, look.colour);
        }
        // Empty lines advance as well, so a blank line keeps its height. top stays a float, so
        // rounding does not add up from line to line.
        top += step;
    }
    return top - y;
}

}  // namespace assetgen
