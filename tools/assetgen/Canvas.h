#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>
#include <vector>

namespace assetgen {

// Straight (not premultiplied) colour, channels 0 to 1.
struct Rgba {
    float r = 0.0f, g = 0.0f, b = 0.0f, a = 1.0f;
};

Rgba Hsv(float h, float s, float v, float a = 1.0f);
Rgba Mix(Rgba x, Rgba y, float t);
Rgba WithAlpha(Rgba c, float a);
Rgba Lighten(Rgba c, float t);
Rgba Darken(Rgba c, float t);

struct P {
    float x = 0.0f, y = 0.0f;
};

// A picture being drawn: RGBA8, top row first, fully transparent when made.
class Image {
public:
    Image() = default;
    Image(int w, int h) : w_(w), h_(h), px_(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4u, 0) {}
    int width() const { return w_; }
    int height() const { return h_; }
    const std::vector<std::uint8_t>& pixels() const { return px_; }
    // Source-over blend of `c` with the given coverage.
    void Blend(int x, int y, Rgba c, float coverage);
    Rgba At(int x, int y) const;
    void Set(int x, int y, Rgba c);
    // Multiplies every alpha by `a` (fading frames).
    void Fade(float a);

private:
    int w_ = 0, h_ = 0;
    std::vector<std::uint8_t> px_;
};

// Signed distances in pixels (negative inside); pixel (x, y) is sampled at its centre.
float SdCircle(P p, P c, float r);
float SdEllipse(P p, P c, float rx, float ry);
float SdBox(P p, P c, float hw, float hh, float radius = 0.0f, float angleDeg = 0.0f);
float SdSegment(P p, P a, P b, float r);
float SdPolygon(P p, std::span<const P> poly);

// Fills where the distance is below 0, anti-aliased over one pixel, within the bounding box.
template <typename Sdf, typename Shade>
void FillShaded(Image& img, float x0, float y0, float x1, float y1, Sdf sdf, Shade shade) {
    int ix0 = std::max(0, static_cast<int>(std::floor(x0)) - 1), iy0 = std::max(0, static_cast<int>(std::floor(y0)) - 1);
    int ix1 = std::min(img.width() - 1, static_cast<int>(std::ceil(x1)) + 1);
    int iy1 = std::min(img.height() - 1, static_cast<int>(std::ceil(y1)) + 1);
    for (int y = iy0; y <= iy1; ++y)
        for (int x = ix0; x <= ix1; ++x) {
            P p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
            float d = sdf(p);
            float cover = 0.5f - d;
            if (cover <= 0.0f) continue;
            img.Blend(x, y, shade(p), cover > 1.0f ? 1.0f : cover);
        }
}
template <typename Sdf>
void Fill(Image& img, float x0, float y0, float x1, float y1, Sdf sdf, Rgba c) {
    FillShaded(img, x0, y0, x1, y1, sdf, [c](P) { return c; });
}
// Whole-picture fill, for shapes whose extent is awkward to bound.
template <typename Sdf>
void FillAll(Image& img, Sdf sdf, Rgba c) {
    Fill(img, 0.0f, 0.0f, static_cast<float>(img.width()), static_cast<float>(img.height()), sdf, c);
}

void Circle(Image& img, P c, float r, Rgba col);
void Ring(Image& img, P c, float r, float thickness, Rgba col);
void Ellipse(Image& img, P c, float rx, float ry, Rgba col);
void RoundRect(Image& img, float x, float y, float w, float h, float radius, Rgba col);
void Line(Image& img, P a, P b, float width, Rgba col);
void Polygon(Image& img, std::span<const P> poly, Rgba col);
// A radial glow: `col` at the centre fading to transparent at radius r.
void Glow(Image& img, P c, float r, Rgba col);
// A star of `points` spikes between the two radii, turned by angleDeg.
void Star(Image& img, P c, float outer, float inner, int points, float angleDeg, Rgba col);
// A rounded panel with a darker border, the look of every generated button and panel.
void Panel(Image& img, float x, float y, float w, float h, float radius, Rgba fill, float border);
// Draws `src` scaled by `scale` with its top-left corner at (x, y), sampled bilinearly, its
// alpha times `alpha`: the intro pages show the game's own sprites larger.
void Blit(Image& dst, const Image& src, float x, float y, float scale = 1.0f, float alpha = 1.0f);
// Vertical gradient over the whole picture, opaque.
void VerticalGradient(Image& img, Rgba top, Rgba bottom);

// Deterministic hashing and value noise, periodic over `period` cells so tiles wrap.
std::uint32_t Hash(std::uint32_t a, std::uint32_t b = 0, std::uint32_t c = 0);
float Hash01(std::uint32_t a, std::uint32_t b = 0, std::uint32_t c = 0);
float PeriodicNoise(float x, float y, int period, std::uint32_t seed);

}  // namespace assetgen
