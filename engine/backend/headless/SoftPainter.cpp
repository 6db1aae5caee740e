#include "engine/backend/headless/SoftPainter.h"

#include "engine/core/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderPrefetch.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/ImageFill.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

namespace {

using Texels = SoftPainter::Texels;
using IntRect = SoftPainter::IntRect;
using Mod = SoftPainter::Mod;

std::uint64_t NextGeneration() {
    // Apart from the window painter's numbers: a sprite's texture slot names its owner.
    static std::uint64_t next = 1ull << 48;
    return next++;
}

std::uint8_t Byte(float v) { return static_cast<std::uint8_t>(Clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

Mod ToMod(Color c) { return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}; }

// A float coordinate as SDL's renderer turns it into a whole pixel (towards zero), held within a
// range the 64-bit arithmetic below never leaves.
std::int64_t Trunc(double v) {
    if (!(v > -1e15)) return v != v ? 0 : static_cast<std::int64_t>(-1e15);
    if (v > 1e15) return static_cast<std::int64_t>(1e15);
    return static_cast<std::int64_t>(v);
}


// Texts and radial masks unused for this many frames are let go.
constexpr std::uint64_t kSweepFrames = 600;

// SDL's blitters, chosen by what the copy needs. Modulated (and every scaled copy): colour and
// alpha times mod / 255, colour times alpha / 255, then src + dst * (255 - a) / 255. Unscaled
// and unmodulated between pictures of one byte order, its MMX blend: (src * a >> 8) +
// (dst * (255 - a) >> 8), its alpha lane weighted 255. Unscaled, unmodulated, across byte
// orders: dst + (src - dst) * a / 255, truncated towards zero.
enum class Blend { Modulated, Mmx, Across };

Blend BlendFor(bool scaled, bool argb, Mod m) {
    if (scaled || !m.none()) return Blend::Modulated;
    return argb ? Blend::Across : Blend::Mmx;
}

inline void Put(std::uint8_t* d, const std::uint8_t* s, Blend blend, Mod m) {
    unsigned sr = s[0], sg = s[1], sb = s[2], sa = s[3];
    switch (blend) {
    case Blend::Modulated: {
        sr = sr * m.r / 255u, sg = sg * m.g / 255u, sb = sb * m.b / 255u, sa = sa * m.a / 255u;
        if (sa < 255u) sr = sr * sa / 255u, sg = sg * sa / 255u, sb = sb * sa / 255u;
        const unsigned inv = 255u - sa;
        d[0] = static_cast<std::uint8_t>(sr + inv * d[0] / 255u);
        d[1] = static_cast<std::uint8_t>(sg + inv * d[1] / 255u);
        d[2] = static_cast<std::uint8_t>(sb + inv * d[2] / 255u);
        d[3] = static_cast<std::uint8_t>(sa + inv * d[3] / 255u);
        return;
    }
    case Blend::Mmx: {
        if (sa == 0u) return;
        if (sa == 255u) {
            std::memcpy(d, s, 4);
            return;
        }
        const unsigned inv = 255u - sa;
        d[0] = static_cast<std::uint8_t>(((sr * sa) >> 8) + ((d[0] * inv) >> 8));
        d[1] = static_cast<std::uint8_t>(((sg * sa) >> 8) + ((d[1] * inv) >> 8));
        d[2] = static_cast<std::uint8_t>(((sb * sa) >> 8) + ((d[2] * inv) >> 8));
        d[3] = static_cast<std::uint8_t>(((255u * sa) >> 8) + ((d[3] * inv) >> 8));
        return;
    }
    case Blend::Across: {
        if (sa == 0u) return;
        if (sa == 255u) {
            std::memcpy(d, s, 4);
            return;
        }
        // Two channels at once in one word, as SDL's blitter does: its borrows are part of the result.
        const std::uint32_t sw = (sr << 16) | (sg << 8) | sb, dw = (std::uint32_t{d[0]} << 16) | (std::uint32_t{d[1]} << 8) | d[2];
        std::uint32_t s1 = sw & 0xff00ffu, d1 = dw & 0xff00ffu;
        d1 = (d1 + ((s1 - d1) * sa >> 8)) & 0xff00ffu;
        std::uint32_t s2 = sw & 0xff00u, d2 = dw & 0xff00u;
        d2 = (d2 + ((s2 - d2) * sa >> 8)) & 0xff00u;
        const std::uint32_t out = d1 | d2;
        d[0] = static_cast<std::uint8_t>(out >> 16), d[1] = static_cast<std::uint8_t>(out >> 8), d[2] = static_cast<std::uint8_t>(out);
        d[3] = static_cast<std::uint8_t>(sa + (d[3] * (sa ^ 0xffu) >> 8));
        return;
    }
    }
}

// The texel a scaled copy of `from` texels onto `to` pixels picks for pixel i: SDL's nearest
// stepping in 16.16 from the middle of the first step. Its rounded step drifts by up to a texel
// over 2^16 pixels; a picture stretched that far (far larger than the canvas) takes the texel
// under the pixel's middle instead.
struct Steps {
    static constexpr std::int64_t kFixedUpTo = 1 << 14;
    std::int64_t from, to, inc;
    Steps(std::int64_t f, std::int64_t t) : from(f), to(t), inc(t > 0 && t <= kFixedUpTo ? (f << 16) / t : 0) {}
    std::int64_t operator()(std::int64_t i) const {
        if (to <= kFixedUpTo) return (inc / 2 + i * inc) >> 16;
        return std::min<std::int64_t>(from - 1, static_cast<std::int64_t>((static_cast<double>(i) + 0.5) * static_cast<double>(from) /
                                                                          static_cast<double>(to)));
    }
};

bool Intersect(IntRect a, IntRect b, IntRect& out) {
    const std::int64_t x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const std::int64_t x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    out = {x0, y0, std::max<std::int64_t>(0, x1 - x0), std::max<std::int64_t>(0, y1 - y0)};
    return out.w > 0 && out.h > 0;
}

}  // namespace

SoftPainter::SoftPainter()
    : generation_(NextGeneration()), canvas_(static_cast<std::size_t>(kWidth) * kHeight * 4u), text_(std::make_unique<TextRenderer>()) {}

SoftPainter::~SoftPainter() = default;

Texels SoftPainter::TexelsFor(const Sprite& sprite, bool flat) {
    SpriteEntry* entry;
    if (sprite.backendGeneration == generation_ && sprite.backendTexture) {
        entry = static_cast<SpriteEntry*>(sprite.backendTexture);
    } else {
        // A sprite at an address seen before is a new picture: its silhouette is made again.
        auto [it, fresh] = sprites_.try_emplace(&sprite);
        if (!fresh) it->second = {};
        entry = &it->second;
        sprite.backendTexture = entry;
        sprite.backendGeneration = generation_;
    }
    const std::vector<std::uint8_t>& pixels = sprite.pixels();
    if (sprite.width <= 0 || sprite.height <= 0 ||
        pixels.size() < static_cast<std::size_t>(sprite.width) * static_cast<std::size_t>(sprite.height) * 4u)
        return {};
    if (!flat) return {pixels.data(), sprite.width, sprite.height};
    if (!entry->flatMade) {
        entry->flat = pixels;
        for (std::size_t i = 0; i < entry->flat.size(); i += 4) entry->flat[i] = entry->flat[i + 1] = entry->flat[i + 2] = 255;
        entry->flatMade = true;
    }
    return {entry->flat.data(), sprite.width, sprite.height};
}

const SoftPainter::TextEntry* SoftPainter::TextFor(const Text& text, float rectWidth, float rectHeight) {
    const Color c = text.color();
    const std::uint32_t rgb = (static_cast<std::uint32_t>(Byte(c.r)) << 16) | (static_cast<std::uint32_t>(Byte(c.g)) << 8) | Byte(c.b);
    TextEntry& e = texts_[&text];
    e.lastFrame = frame_;
    if (e.serial == text.serial() && e.version == text.version() && e.rgb == rgb && e.width == rectWidth && e.height == rectHeight)
        return e.w > 0 ? &e : nullptr;
    e = {};
    e.serial = text.serial(), e.version = text.version(), e.rgb = rgb, e.width = rectWidth, e.height = rectHeight;
    e.lastFrame = frame_;
    RasterText r = text_->Render(text, rectWidth, rectHeight);
    if (r.width <= 0 || r.height <= 0 || r.pixels.size() < static_cast<std::size_t>(r.width) * static_cast<std::size_t>(r.height) * 4u)
        return nullptr;
    e.w = r.width, e.h = r.height, e.offsetX = r.offsetX, e.offsetY = r.offsetY;
    e.pixels = std::move(r.pixels);
    return &e;
}

void SoftPainter::Sweep() {
    std::erase_if(texts_, [&](const auto& kv) { return frame_ - kv.second.lastFrame > kSweepFrames; });
    std::erase_if(radials_, [&](const auto& kv) { return frame_ - kv.second.lastFrame > kSweepFrames; });
}

Texels SoftPainter::RadialFor(const Image& image, float rectWidth, float rectHeight) {
    const Sprite* sprite = image.sprite();
    // Without a picture the mask is white at a size that keeps the edge smooth enough.
    const int w = sprite ? sprite->width : std::clamp(static_cast<int>(rectWidth), 1, 256);
    const int h = sprite ? sprite->height : std::clamp(static_cast<int>(rectHeight), 1, 256);
    if (w <= 0 || h <= 0) return {};
    RadialEntry& e = radials_[&image];
    e.lastFrame = frame_;
    if (!e.mask.empty() && e.sprite == sprite && e.origin == image.fillOrigin() && e.clockwise == image.fillClockwise() &&
        e.amount == image.fillAmount() && e.width == w && e.height == h)
        return {e.mask.data(), w, h};
    e.sprite = sprite;
    e.origin = image.fillOrigin();
    e.clockwise = image.fillClockwise();
    e.amount = image.fillAmount();
    e.width = w;
    e.height = h;
    RadialFillMask(sprite ? &sprite->pixels() : nullptr, w, h, e.origin, e.clockwise, e.amount, e.mask);
    return {e.mask.data(), w, h};
}

void SoftPainter::SetClip(bool clipped, const UiClip& clip) {
    if (!clipped) {
        clipRect_ = {0, 0, kWidth, kHeight};
        return;
    }
    const std::int64_t x0 = Trunc(std::floor(clip.x0)), y0 = Trunc(std::floor(clip.y0));
    const std::int64_t x1 = Trunc(std::ceil(clip.x1)), y1 = Trunc(std::ceil(clip.y1));
    const IntRect r{x0, y0, std::max<std::int64_t>(0, x1 - x0), std::max<std::int64_t>(0, y1 - y0)};
    if (!Intersect(r, {0, 0, kWidth, kHeight}, clipRect_)) clipRect_ = {0, 0, 0, 0};
}

void SoftPainter::FillRect(float x, float y, float w, float h, Mod col) {
    // As SDL queues a filled rectangle: corner and size cut to whole pixels, at least one wide.
    const IntRect r{Trunc(x), Trunc(y), std::max<std::int64_t>(Trunc(w), 1), std::max<std::int64_t>(Trunc(h), 1)};
    IntRect area;
    if (!Intersect(r, clipRect_, area)) return;
    const unsigned a = col.a, inv = 255u - a;
    const unsigned cr = col.r * a / 255u, cg = col.g * a / 255u, cb = col.b * a / 255u;
    for (int yy = area.y; yy < area.y + area.h; ++yy) {
        std::uint8_t* d = canvas_.data() + (static_cast<std::size_t>(yy) * kWidth + static_cast<std::size_t>(area.x)) * 4u;
        for (int xx = 0; xx < area.w; ++xx, d += 4) {
            d[0] = static_cast<std::uint8_t>(inv * d[0] / 255u + cr);
            d[1] = static_cast<std::uint8_t>(inv * d[1] / 255u + cg);
            d[2] = static_cast<std::uint8_t>(inv * d[2] / 255u + cb);
            d[3] = static_cast<std::uint8_t>(inv * d[3] / 255u + a);
        }
    }
}

void SoftPainter::Copy(Texels tex, IntRect src, IntRect dst, Mod col) {
    if (dst.w <= 0 || dst.h <= 0 || src.w <= 0 || src.h <= 0) return;
    auto texel = [&](std::int64_t x, std::int64_t y) { return tex.px + (static_cast<std::size_t>(y) * tex.w + static_cast<std::size_t>(x)) * 4u; };
    if (src.w == dst.w && src.h == dst.h) {
        // An unscaled copy: the source cut to the picture, the target to the clip.
        std::int64_t sx = src.x, sy = src.y, w = src.w, h = src.h, dx = dst.x, dy = dst.y;
        if (sx < 0) w += sx, dx -= sx, sx = 0;
        if (sy < 0) h += sy, dy -= sy, sy = 0;
        w = std::min<std::int64_t>(w, tex.w - sx), h = std::min<std::int64_t>(h, tex.h - sy);
        IntRect area;
        if (!Intersect({dx, dy, w, h}, clipRect_, area)) return;
        const Blend blend = BlendFor(false, tex.argb, col);
        for (std::int64_t y = area.y; y < area.y + area.h; ++y) {
            std::uint8_t* d = canvas_.data() + (static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(area.x)) * 4u;
            const std::uint8_t* s = texel(sx + area.x - dx, sy + y - dy);
            for (std::int64_t x = 0; x < area.w; ++x, d += 4, s += 4) Put(d, s, blend, col);
        }
        return;
    }
    if (dst.x < 0 || dst.y < 0 || dst.x + dst.w > kWidth || dst.y + dst.h > kHeight) {
        // Past the canvas's edge SDL scales the whole picture into a surface of the target's size
        // first, then copies that unscaled: the texels stay where the whole target puts them.
        IntRect area;
        if (!Intersect(dst, clipRect_, area)) return;
        const Steps sx(src.w, dst.w), sy(src.h, dst.h);
        const Blend blend = BlendFor(false, tex.argb, col);
        for (std::int64_t y = area.y; y < area.y + area.h; ++y) {
            std::uint8_t* d = canvas_.data() + (static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(area.x)) * 4u;
            const std::int64_t ty = src.y + sy(y - dst.y);
            for (std::int64_t x = area.x; x < area.x + area.w; ++x, d += 4) Put(d, texel(src.x + sx(x - dst.x), ty), blend, col);
        }
        return;
    }
    // Within the canvas the clip cuts the target, and the source is cut in proportion and
    // rounded to whole texels, as SDL's scaled blit does.
    const double scaleW = static_cast<double>(dst.w) / src.w, scaleH = static_cast<double>(dst.h) / src.h;
    double sx0 = src.x, sy0 = src.y, sx1 = sx0 + src.w, sy1 = sy0 + src.h;
    double dx0 = dst.x - clipRect_.x, dy0 = dst.y - clipRect_.y, dx1 = dx0 + dst.w, dy1 = dy0 + dst.h;
    if (dx0 < 0) sx0 -= dx0 / scaleW, dx0 = 0;
    if (dx1 > clipRect_.w) sx1 -= (dx1 - clipRect_.w) / scaleW, dx1 = clipRect_.w;
    if (dy0 < 0) sy0 -= dy0 / scaleH, dy0 = 0;
    if (dy1 > clipRect_.h) sy1 -= (dy1 - clipRect_.h) / scaleH, dy1 = clipRect_.h;
    dx0 += clipRect_.x, dx1 += clipRect_.x, dy0 += clipRect_.y, dy1 += clipRect_.y;
    IntRect fs{Trunc(std::round(sx0)), Trunc(std::round(sy0)), Trunc(std::round(sx1 - sx0)), Trunc(std::round(sy1 - sy0))};
    IntRect fd{Trunc(std::round(dx0)), Trunc(std::round(dy0)), Trunc(std::round(dx1 - dx0)), Trunc(std::round(dy1 - dy0))};
    if (!Intersect({0, 0, tex.w, tex.h}, fs, fs) || !Intersect(clipRect_, fd, fd)) return;
    const Steps stx(fs.w, fd.w), sty(fs.h, fd.h);
    for (std::int64_t y = 0; y < fd.h; ++y) {
        std::uint8_t* d = canvas_.data() + (static_cast<std::size_t>(fd.y + y) * kWidth + static_cast<std::size_t>(fd.x)) * 4u;
        const std::int64_t ty = fs.y + sty(y);
        for (std::int64_t x = 0; x < fd.w; ++x, d += 4) Put(d, texel(fs.x + stx(x), ty), Blend::Modulated, col);
    }
}

void SoftPainter::CopyTurned(Texels tex, IntRect src, IntRect dst, float centreX, float centreY, double angle, bool flipX, bool flipY,
                             Mod col) {
    if (dst.w <= 0 || dst.h <= 0 || src.w <= 0 || src.h <= 0) return;
    // SDL scales (and cuts) the source into a surface of the target's size in the other byte
    // order unless the copy is of the whole picture at its own size, then turns that surface and
    // copies it unscaled. Here each pixel follows the same steps back to its texel.
    const bool scaled = !(src.x == 0 && src.y == 0 && src.w == dst.w && src.h == dst.h && src.w == tex.w && src.h == tex.h);
    const bool resized = src.w != dst.w || src.h != dst.h;
    const Steps stx(src.w, dst.w), sty(src.h, dst.h);
    auto texel = [&](std::int64_t x, std::int64_t y) {
        std::int64_t tx = x, ty = y;
        if (scaled) tx = src.x + (resized ? stx(x) : x), ty = src.y + (resized ? sty(y) : y);
        return tex.px + (static_cast<std::size_t>(ty) * tex.w + static_cast<std::size_t>(tx)) * 4u;
    };
    const std::int64_t sw = dst.w, sh = dst.h;
    const double rad = angle * (3.14159265358979323846 / 180.0);
    const double sinA = std::sin(rad), cosA = std::cos(rad);
    // The turned surface's extent: SDL turns the box of the pixels' middles about the centre.
    double minX = 1e300, maxX = -1e300, minY = 1e300, maxY = -1e300;
    for (double px : {0.5, static_cast<double>(sw) - 0.5})
        for (double py : {0.5, static_cast<double>(sh) - 0.5}) {
            const double x = px - centreX, y = py - centreY;
            const double rx = x * cosA - y * sinA, ry = x * sinA + y * cosA;
            minX = std::min(minX, rx), maxX = std::max(maxX, rx), minY = std::min(minY, ry), maxY = std::max(maxY, ry);
        }
    IntRect turned{Trunc(std::floor(minX) + centreX), Trunc(std::floor(minY) + centreY), 0, 0};
    turned.w = Trunc(std::ceil(maxX)) - Trunc(std::floor(minX));
    turned.h = Trunc(std::ceil(maxY)) - Trunc(std::floor(minY));
    double cangle = cosA, sangle = -sinA;
    int quarter = -1;
    if (const int a90 = static_cast<int>(angle / 90.0); a90 == angle / 90.0) {
        quarter = ((a90 % 4) + 4) % 4;
        if (quarter & 1) turned.w = sh, turned.h = sw, cangle = 0.0, sangle = quarter == 1 ? -1.0 : 1.0;
        else turned.w = sw, turned.h = sh, cangle = quarter == 0 ? 1.0 : -1.0, sangle = 0.0;
    }
    std::int64_t ox = dst.x + turned.x, oy = dst.y + turned.y;
    if (quarter >= 0) {
        // A quarter turn is a plain remap, placed at the turned box's corner rounded to a pixel.
        const double w = sw, h = sh;
        const double left[4] = {0.0, centreX + centreY - h, 2.0 * centreX - w, centreX - centreY};
        const double up[4] = {0.0, centreY - centreX, 2.0 * centreY - h, centreY + centreX - w};
        ox = dst.x + Trunc(std::round(left[quarter])), oy = dst.y + Trunc(std::round(up[quarter]));
    }
    IntRect area;
    if (!Intersect({ox, oy, turned.w, turned.h}, clipRect_, area)) return;
    const Blend blend = BlendFor(false, scaled || tex.argb, col);
    const int icos = static_cast<int>(cangle * 65536.0), isin = static_cast<int>(sangle * 65536.0);
    const std::int64_t cx = static_cast<std::int64_t>(centreX * 65536.0), cy = static_cast<std::int64_t>(centreY * 65536.0);
    for (std::int64_t y = area.y; y < area.y + area.h; ++y) {
        const std::int64_t ry = y - oy;
        std::uint8_t* d = canvas_.data() + (static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(area.x)) * 4u;
        if (quarter >= 0) {
            for (std::int64_t x = area.x; x < area.x + area.w; ++x, d += 4) {
                const std::int64_t rx = x - ox;
                std::int64_t u, v;
                switch (quarter) {
                case 0: u = rx, v = ry; break;
                case 1: u = ry, v = sh - 1 - rx; break;
                case 2: u = sw - 1 - rx, v = sh - 1 - ry; break;
                default: u = sw - 1 - ry, v = rx; break;
                }
                if (flipX) u = sw - 1 - u;
                if (flipY) v = sh - 1 - v;
                Put(d, texel(u, v), blend, col);
            }
            continue;
        }
        const double fx = static_cast<double>(turned.x + (area.x - ox)) + 0.5 - centreX;
        const double fy = static_cast<double>(turned.y) + ry + 0.5 - centreY;
        std::int64_t sdx = static_cast<std::int64_t>(icos * fx - isin * fy) + cx - 32768;
        std::int64_t sdy = static_cast<std::int64_t>(isin * fx + icos * fy) + cy - 32768;
        for (std::int64_t x = 0; x < area.w; ++x, d += 4, sdx += icos, sdy += isin) {
            std::int64_t u = sdx >> 16, v = sdy >> 16;
            if (flipX) u = sw - 1 - u;
            if (flipY) v = sh - 1 - v;
            if (u < 0 || v < 0 || u >= sw || v >= sh) continue;
            Put(d, texel(u, v), blend, col);
        }
    }
}

void SoftPainter::DrawRect(Texels tex, const Vec2* c, Vec2 uvMin, Vec2 uvMax, bool flipX, bool flipY, Mod col) {
    static const std::uint8_t kWhite[4] = {255, 255, 255, 255};
    if (!tex.px) tex = {kWhite, 1, 1, false};
    // The picture's own top and left edges as shown; a mirrored quad is the unmirrored one with
    // a horizontal flip.
    Vec2 top = c[1] - c[0], left = c[3] - c[0];
    const Vec2 centre{(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f};
    float cross = top.x * left.y - top.y * left.x;
    if (cross < 0.0f) {
        flipX = !flipX;
        top = c[0] - c[1];
        cross = -cross;
    }
    const float w = std::sqrt(top.x * top.x + top.y * top.y);
    if (!(w > 0.0f)) return;
    const float h = cross / w;  // the height across the top edge: exact for rectangles, area-true for skews
    if (!(h > 0.0f) || !std::isfinite(w) || !std::isfinite(h) || !std::isfinite(centre.x) || !std::isfinite(centre.y)) return;
    const float dx = centre.x - w * 0.5f, dy = centre.y - h * 0.5f;
    const double angle = std::atan2(static_cast<double>(top.y), static_cast<double>(top.x)) * 57.29577951308232;
    int x0 = static_cast<int>(std::lround(uvMin.x * static_cast<float>(tex.w))), y0 = static_cast<int>(std::lround(uvMin.y * static_cast<float>(tex.h)));
    int x1 = static_cast<int>(std::lround(uvMax.x * static_cast<float>(tex.w))), y1 = static_cast<int>(std::lround(uvMax.y * static_cast<float>(tex.h)));
    // Keep at least one texel: a sliver of a fill still shows the picture's colour.
    if (x1 <= x0) x1 = std::min(tex.w, x0 + 1), x0 = x1 - 1;
    if (y1 <= y0) y1 = std::min(tex.h, y0 + 1), y0 = y1 - 1;
    const IntRect src{x0, y0, x1 - x0, y1 - y0};
    const IntRect target{Trunc(dx), Trunc(dy), Trunc(w), Trunc(h)};
    if (angle == 0.0 && !flipX && !flipY) Copy(tex, src, target, col);
    else CopyTurned(tex, src, target, w / 2.0f, h / 2.0f, angle, flipX, flipY, col);
}

void SoftPainter::DrawImage(const UiItem& item) {
    const Image& img = *item.image;
    if (item.color.a <= 0.0f) return;
    if (const UiDrawHook& hook = CurrentUiDrawHook(); hook.onDraw) {
        UiDraw d{nullptr, &img, QuadBox(item.corner), item.color};
        hook.onDraw(d, hook.user);
    }
    const Mod col = ToMod(item.color);
    if (IsPartialRadial(img)) {
        const RectTransform* rt = img.rectTransform();
        const Vec2 size = rt ? rt->size() : Vec2{};
        if (const Texels mask = RadialFor(img, size.x, size.y); mask.px) DrawRect(mask, item.corner, {0.0f, 0.0f}, {1.0f, 1.0f}, false, false, col);
        return;
    }
    FillSpan f;
    if (!LinearFillSpan(img, f)) return;
    const Texels tex = img.sprite() ? TexelsFor(*img.sprite(), false) : Texels{};
    if (img.sprite() && !tex.px) return;
    const Vec2 c[4] = {QuadPoint(item.corner, f.s0, f.t1), QuadPoint(item.corner, f.s1, f.t1), QuadPoint(item.corner, f.s1, f.t0), QuadPoint(item.corner, f.s0, f.t0)};
    // An upright plain colour is a filled rectangle, as the window's painter draws it.
    if (!tex.px && c[0].y == c[1].y && c[0].x == c[3].x && c[1].x > c[0].x && c[3].y > c[0].y) {
        FillRect(c[0].x, c[0].y, c[1].x - c[0].x, c[3].y - c[0].y, col);
        return;
    }
    DrawRect(tex, c, {f.s0, 1.0f - f.t1}, {f.s1, 1.0f - f.t0}, false, false, col);
}

void SoftPainter::DrawText(const UiItem& item) {
    const Text& text = *item.text;
    const RectTransform* rt = text.rectTransform();
    const Color tint = text.tint();
    const float alpha = text.color().a * tint.a;
    if (!rt || alpha <= 0.0f || text.text().empty()) return;
    const Vec2 size = rt->size();
    const TextEntry* t = TextFor(text, size.x, size.y);
    if (!t || size.x <= 0.0f || size.y <= 0.0f) return;
    // The raster's box in the rectangle's unit square (t from the bottom).
    const float s0 = t->offsetX / size.x, s1 = (t->offsetX + static_cast<float>(t->w)) / size.x;
    const float tTop = 1.0f - t->offsetY / size.y, tBottom = 1.0f - (t->offsetY + static_cast<float>(t->h)) / size.y;
    const Mod col{Byte(tint.r), Byte(tint.g), Byte(tint.b), Byte(alpha)};
    const Vec2 c[4] = {QuadPoint(item.corner, s0, tTop), QuadPoint(item.corner, s1, tTop), QuadPoint(item.corner, s1, tBottom), QuadPoint(item.corner, s0, tBottom)};
    const UiDrawHook& hook = CurrentUiDrawHook();
    if (hook.onDraw) {
        const Color base = text.color();
        UiDraw d{&text, nullptr, QuadBox(c), {base.r * tint.r, base.g * tint.g, base.b * tint.b, alpha}};
        hook.onDraw(d, hook.user);
    }
    if (hook.hideTexts) return;
    DrawRect({t->pixels.data(), t->w, t->h, false}, c, {0.0f, 0.0f}, {1.0f, 1.0f}, false, false, col);
}

void SoftPainter::DrawFrame(Scene& /*scene*/) {
    ++frame_;
    const Camera* camera = Camera::main();
    const Color bg = camera ? camera->backgroundColor() : Color{0.0f, 0.0f, 0.0f, 1.0f};
    const std::uint8_t clear[4] = {Byte(bg.r), Byte(bg.g), Byte(bg.b), 255};
    for (std::size_t i = 0; i < canvas_.size(); i += 4) std::memcpy(&canvas_[i], clear, 4);
    clipRect_ = {0, 0, kWidth, kHeight};

    CollectUi(camera, ui_);
    // What lies under an opaque cover over the whole canvas cannot show: it is not drawn (nor
    // decoded for it). A scene loads under such a cover and fades it out.
    std::size_t firstShown = 0;
    for (std::size_t i = ui_.size(); i-- > 0;) {
        if (CoversCanvas(ui_[i])) {
            firstShown = i;
            break;
        }
    }
    const bool covered = firstShown > 0 || (!ui_.empty() && CoversCanvas(ui_[0]));

    if (camera && !covered) {
        CollectWorldSprites(*camera, quads_);
        for (const SpriteQuad& q : quads_) {
            const Texels tex = TexelsFor(*q.sprite, q.flat);
            if (!tex.px) continue;
            const bool flipX = q.uv[0].x > q.uv[1].x, flipY = q.uv[0].y > q.uv[3].y;
            DrawRect(tex, q.corner, {0.0f, 0.0f}, {1.0f, 1.0f}, flipX, flipY, ToMod(q.color));
        }
    }

    for (std::size_t i = firstShown; i < ui_.size(); ++i) {
        const UiItem& item = ui_[i];
        SetClip(item.clipped, item.clip);
        if (item.image) DrawImage(item);
        else DrawText(item);
    }
    clipRect_ = {0, 0, kWidth, kHeight};
    if (frame_ % kSweepFrames == 0) Sweep();
    if (skipPrepare_) skipPrepare_ = false;
    else Prepare();
}

void SoftPainter::Prepare() {
    // Pictures asked for ahead are decoded now (there is nothing to upload); fonts are opened a
    // few at a time, and texts laid out through the same cache the drawing uses, at the size the
    // drawing asks for.
    prepared_.clear();
    RenderPrefetch::TakePictures(std::size_t{512} * 1024u, prepared_);
    for (const Sprite* s : prepared_) TexelsFor(*s, false);
    sizes_.clear();
    RenderPrefetch::TakeFontSizes(sizes_);
    for (int size : sizes_) text_->OpenLater(size);
    text_->OpenWaiting(1);
    for (int made = 0; made < kTextsAheadPerFrame;) {
        const Text* text = RenderPrefetch::TakeText();
        if (!text) break;
        const RectTransform* rt = text->rectTransform();
        if (!rt || text->text().empty()) continue;
        const std::uint64_t before = TextRenderer::renderCount();
        const Vec2 size = rt->size();
        TextFor(*text, size.x, size.y);
        if (TextRenderer::renderCount() != before) ++made;
    }
}

}  // namespace engine
