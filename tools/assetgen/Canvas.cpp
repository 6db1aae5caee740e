/*
 * Paints shapes into an 8-bit RGBA image held row by row, four bytes a pixel, with straight alpha.
 * A shape is a function giving the signed distance from a point to its edge, negative inside. The
 * drawing calls pair such a function with a bounding box and a colour and pass them to Fill or
 * FillShaded, so a box that is too tight would cut the shape off. Blend puts one colour over what
 * is already there, which makes the order of calls matter. The hash and noise functions depend on
 * their arguments alone, so the same seed repeats the same pattern.
 */
#include "tools/assetgen/Canvas.h"

#include <algorithm>
#include <array>

namespace assetgen {

namespace {
constexpr float kPi = 3.14159265f;
float Clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }
// Clamping first keeps the cast in range for colours pushed past 1 or below 0.
std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(std::nearbyint(Clamp01(v) * 255.0f)); }
float Length(P p) { return std::sqrt(p.x * p.x + p.y * p.y); }
}  // namespace

// Hue is counted in turns and wraps, so 1.25 equals 0.25. At h 0.5 with full saturation the sector
// is 3 and f is 0, which gives (0, v, v), cyan.
Rgba Hsv(float h, float s, float v, float a) {
    h = h - std::floor(h);
    float i = std::floor(h * 6.0f);
    float f = h * 6.0f - i;
    float p = v * (1.0f - s), q = v * (1.0f - f * s), t = v * (1.0f - (1.0f - f) * s);
    // The remainder matters when a tiny negative hue rounds to exactly 1.0 after wrapping: the
    // sector is then 6 and has to count as 0.
    switch (static_cast<int>(i) % 6) {
        case 0: return {v, t, p, a};
        case 1: return {q, v, p, a};
        case 2: return {p, v, t, a};
        case 3: return {p, q, v, a};
        case 4: return {t, p, v, a};
        default: return {v, p, q, a};
    }
}

// Alpha is mixed too, and t is not clamped, so values outside 0 to 1 overshoot. Lighten and Darken
// pass the colour's own alpha as the target to leave it unchanged.
Rgba Mix(Rgba x, Rgba y, float t) {
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
}
Rgba WithAlpha(Rgba c, float a) { return {c.r, c.g, c.b, a}; }
Rgba Lighten(Rgba c, float t) { return Mix(c, {1.0f, 1.0f, 1.0f, c.a}, t); }
Rgba Darken(Rgba c, float t) { return Mix(c, {0.0f, 0.0f, 0.0f, c.a}, t); }

void Image::Blend(int x, int y, Rgba c, float coverage) {
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
    std::uint8_t* d = &px_[(static_cast<std::size_t>(y) * static_cast<std::size_t>(w_) + static_cast<std::size_t>(x)) * 4u];
    float sa = Clamp01(c.a * coverage);
    // Leaving here also guards the division below: with sa above 0, oa cannot be 0.
    if (sa <= 0.0f) return;
    float da = d[3] / 255.0f;
    float oa = sa + da * (1.0f - sa);
    auto channel = [&](float s, std::uint8_t dst) {
        // Dividing by the combined alpha turns the weighted sum back into a straight colour.
        // Half-covering white on an empty pixel gives 0.5 / 0.5 = 1, still white, with alpha 0.5.
        return ToByte((s * sa + (dst / 255.0f) * da * (1.0f - sa)) / oa);
    };
    d[0] = channel(c.r, d[0]);
    d[1] = channel(c.g, d[1]);
    d[2] = channel(c.b, d[2]);
    d[3] = ToByte(oa);
}

Rgba Image::At(int x, int y) const {
    // Blit reads one pixel beyond the source and relies on this transparent answer to soften its
    // borders.
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return {0, 0, 0, 0};
    const std::uint8_t* d = &px_[(static_cast<std::size_t>(y) * static_cast<std::size_t>(w_) + static_cast<std::size_t>(x)) * 4u];
    return {d[0] / 255.0f, d[1] / 255.0f, d[2] / 255.0f, d[3] / 255.0f};
}

// Replaces the pixel, alpha included, where Blend would mix.
void Image::Set(int x, int y, Rgba c) {
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
    std::uint8_t* d = &px_[(static_cast<std::size_t>(y) * static_cast<std::size_t>(w_) + static_cast<std::size_t>(x)) * 4u];
    d[0] = ToByte(c.r);
    d[1] = ToByte(c.g);
    d[2] = ToByte(c.b);
    d[3] = ToByte(c.a);
}

// Colours are not premultiplied, so scaling the alpha bytes alone is enough.
void Image::Fade(float a) {
    for (std::size_t i = 3; i < px_.size(); i += 4) px_[i] = ToByte(px_[i] / 255.0f * a);
}

float SdCircle(P p, P c, float r) { return Length({p.x - c.x, p.y - c.y}) - r; }

// Exact on the edge but approximate elsewhere: with radii 10 and 20, a point 10 beyond the long
// end gives (1.5 - 1) x 10 = 5. Both radii must be non-zero.
float SdEllipse(P p, P c, float rx, float ry) {
    float dx = (p.x - c.x) / rx, dy = (p.y - c.y) / ry;
    float k = std::sqrt(dx * dx + dy * dy);
    return (k - 1.0f) * std::min(rx, ry);
}

float SdBox(P p, P c, float hw, float hh, float radius, float angleDeg) {
    float dx = p.x - c.x, dy = p.y - c.y;
    if (angleDeg != 0.0f) {
        // The point is turned backwards instead of the box forwards. The new dx waits in rx
        // because the line for dy still needs the old one.
        float a = -angleDeg * kPi / 180.0f;
        float rx = dx * std::cos(a) - dy * std::sin(a);
        dy = dx * std::sin(a) + dy * std::cos(a);
        dx = rx;
    }
    // The box is shrunk by the radius here and grown again by the final subtraction, which rounds
    // the corners without changing its size.
    float qx = std::fabs(dx) - hw + radius, qy = std::fabs(dy) - hh + radius;
    float outside = Length({std::max(qx, 0.0f), std::max(qy, 0.0f)});
    return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

float SdSegment(P p, P a, P b, float r) {
    P pa{p.x - a.x, p.y - a.y}, ba{b.x - a.x, b.y - a.y};
    float den = ba.x * ba.x + ba.y * ba.y;
    // When both ends coincide the length is 0 and the segment becomes a disc around a.
    float h = den > 0.0f ? Clamp01((pa.x * ba.x + pa.y * ba.y) / den) : 0.0f;
    return Length({pa.x - ba.x * h, pa.y - ba.y * h}) - r;
}

float SdPolygon(P p, std::span<const P> v) {
    // Fewer than three points enclose nothing, so every point counts as far outside.
    if (v.size() < 3) return 1e9f;
    float d = (p.x - v[0].x) * (p.x - v[0].x) + (p.y - v[0].y) * (p.y - v[0].y);
    float s = 1.0f;
    for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        P e{v[j].x - v[i].x, v[j].y - v[i].y}, w{p.x - v[i].x, p.y - v[i].y};
        // Neighbouring points must differ, since this divides by the squared edge length.
        float h = Clamp01((w.x * e.x + w.y * e.y) / (e.x * e.x + e.y * e.y));
        P b{w.x - e.x * h, w.y - e.y * h};
        d = std::min(d, b.x * b.x + b.y * b.y);
        bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
        // Each edge crossed on one side of the point flips the sign, so an odd count means inside,
        // for concave outlines too. The mixed >= and < above count a shared corner once.
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
}

void Circle(Image& img, P c, float r, Rgba col) {
    Fill(img, c.x - r, c.y - r, c.x + r, c.y + r, [=](P p) { return SdCircle(p, c, r); }, col);
}

void Ring(Image& img, P c, float r, float t, Rgba col) {
    float o = r + t;
    Fill(img, c.x - o, c.y - o, c.x + o, c.y + o, [=](P p) { return std::fabs(SdCircle(p, c, r)) - t * 0.5f; }, col);
}

void Ellipse(Image& img, P c, float rx, float ry, Rgba col) {
    Fill(img, c.x - rx, c.y - ry, c.x + rx, c.y + ry, [=](P p) { return SdEllipse(p, c, rx, ry); }, col);
}

void RoundRect(Image& img, float x, float y, float w, float h, float radius, Rgba col) {
    P c{x + w * 0.5f, y + h * 0.5f};
    Fill(img, x, y, x + w, y + h, [=](P p) { return SdBox(p, c, w * 0.5f, h * 0.5f, radius); }, col);
}

void Line(Image& img, P a, P b, float width, Rgba col) {
    float r = width * 0.5f;
    Fill(img, std::min(a.x, b.x) - r, std::min(a.y, b.y) - r, std::max(a.x, b.x) + r, std::max(a.y, b.y) + r,
         [=](P p) { return SdSegment(p, a, b, r); }, col);
}

void Polygon(Image& img, std::span<const P> poly, Rgba col) {
    if (poly.empty()) return;
    float x0 = poly[0].x, y0 = poly[0].y, x1 = x0, y1 = y0;
    for (P q : poly) {
        x0 = std::min(x0, q.x), y0 = std::min(y0, q.y), x1 = std::max(x1, q.x), y1 = std::max(y1, q.y);
    }
    // The span is captured, not the points, so they must live until Fill returns.
    Fill(img, x0, y0, x1, y1, [poly](P p) { return SdPolygon(p, poly); }, col);
}

void Glow(Image& img, P c, float r, Rgba col) {
    FillShaded(img, c.x - r, c.y - r, c.x + r, c.y + r, [=](P p) { return SdCircle(p, c, r); },
               [=](P p) {
                   float t = Clamp01(1.0f - Length({p.x - c.x, p.y - c.y}) / r);
                   // Squaring makes the light fall off quickly: halfway out a quarter of the alpha
                   // is left.
                   return WithAlpha(col, col.a * t * t);
               });
}

void Star(Image& img, P c, float outer, float inner, int points, float angleDeg, Rgba col) {
    std::vector<P> v;
    for (int i = 0; i < points * 2; ++i) {
        // Taking away 90 degrees puts the first tip at the top. Five points give ten corners, 36
        // degrees apart, alternating between the radii.
        float a = (angleDeg - 90.0f) * kPi / 180.0f + static_cast<float>(i) * kPi / static_cast<float>(points);
        float r = i % 2 == 0 ? outer : inner;
        v.push_back({c.x + std::cos(a) * r, c.y + std::sin(a) * r});
    }
    Polygon(img, v, col);
}

void Panel(Image& img, float x, float y, float w, float h, float radius, Rgba fill, float border) {
    RoundRect(img, x, y, w, h, radius, Darken(fill, 0.45f));
    P c{x + w * 0.5f, y + h * 0.5f};
    // The inner radius shrinks with the border to keep the rim even, and stops at 0 for wide
    // borders.
    float hw = w * 0.5f - border, hh = h * 0.5f - border, rr = std::max(radius - border, 0.0f);
    FillShaded(img, x, y, x + w, y + h, [=](P p) { return SdBox(p, c, hw, hh, rr); },
               [=](P p) { return Mix(Lighten(fill, 0.18f), Darken(fill, 0.12f), Clamp01((p.y - y) / h)); });
}

void Blit(Image& dst, const Image& src, float x, float y, float scale, float alpha) {
    if (src.width() == 0 || src.height() == 0 || scale <= 0.0f) return;
    const int x0 = std::max(0, static_cast<int>(std::floor(x))), y0 = std::max(0, static_cast<int>(std::floor(y)));
    const int x1 = std::min(dst.width() - 1, static_cast<int>(std::ceil(x + static_cast<float>(src.width()) * scale)));
    const int y1 = std::min(dst.height() - 1, static_cast<int>(std::ceil(y + static_cast<float>(src.height()) * scale)));
    for (int py = y0; py <= y1; ++py)
        for (int px = x0; px <= x1; ++px) {
            // Maps pixel centres to source centres. At scale 1 and a whole x, u is px - x with no
            // fraction, so the copy is exact.
            float u = (static_cast<float>(px) + 0.5f - x) / scale - 0.5f, v = (static_cast<float>(py) + 0.5f - y) / scale - 0.5f;
            int iu = static_cast<int>(std::floor(u)), iv = static_cast<int>(std::floor(v));
            float fu = u - static_cast<float>(iu), fv = v - static_cast<float>(iv);
            // Premultiplied, so transparent neighbours do not darken the edges.
            float r = 0.0f, g = 0.0f, b = 0.0f, a = 0.0f;
            for (int k = 0; k < 4; ++k) {
                // The low bit of k picks the column and the high bit the row of the four
                // neighbours.
                int sx = iu + (k & 1), sy = iv + (k >> 1);
                float w = ((k & 1) ? fu : 1.0f - fu) * ((k >> 1) ? fv : 1.0f - fv);
                Rgba c = src.At(sx, sy);
                r += c.r * c.a * w, g += c.g * c.a * w, b += c.b * c.a * w, a += c.a * w;
            }
            if (a <= 0.0f) continue;
            dst.Blend(px, py, {r / a, g / a, b / a, 1.0f}, a * alpha);
        }
}

void VerticalGradient(Image& img, Rgba top, Rgba bottom) {
    for (int y = 0; y < img.height(); ++y) {
        // The lower limit of 1 avoids dividing by zero in an image one pixel high.
        Rgba c = Mix(top, bottom, static_cast<float>(y) / static_cast<float>(std::max(1, img.height() - 1)));
        c.a = 1.0f;
        for (int x = 0; x < img.width(); ++x) img.Set(x, y, c);
    }
}

std::uint32_t Hash(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    std::uint32_t h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u) * 0x85EBCA77u ^ (c + 0x165667B1u) * 0xC2B2AE3Du;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    return h;
}

float Hash01(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    // Keeping 24 bits lets a float hold the value exactly, so the result stays below 1.
    return static_cast<float>(Hash(a, b, c) >> 8) / static_cast<float>(1u << 24);
}

float PeriodicNoise(float x, float y, int period, std::uint32_t seed) {
    int xi = static_cast<int>(std::floor(x)), yi = static_cast<int>(std::floor(y));
    float fx = x - static_cast<float>(xi), fy = y - static_cast<float>(yi);
    auto corner = [&](int cx, int cy) {
        // Adding the period handles negative cells: with period 4, -1 becomes 3. The noise
        // therefore tiles without a seam; the period must be positive.
        auto wrap = [period](int v) { return static_cast<std::uint32_t>(((v % period) + period) % period); };
        return Hash01(wrap(cx), wrap(cy), seed);
    };
    // Smoothing the fractions flattens the slope at cell borders, which hides the grid.
    float sx = fx * fx * (3.0f - 2.0f * fx), sy = fy * fy * (3.0f - 2.0f * fy);
    float top = corner(xi, yi) + (corner(xi + 1, yi) - corner(xi, yi)) * sx;
    float bottom = corner(xi, yi + 1) + (corner(xi + 1, yi + 1) - corner(xi, yi + 1)) * sx;
    return top + (bottom - top) * sy;
}

}  // namespace assetgen
