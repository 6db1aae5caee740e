#include "tools/assetgen/FieldOutline.h"

#include "tools/assetgen/FieldFamilies.h"

#include <cmath>
#include <vector>

namespace assetgen {

namespace {

constexpr float kBodyAlpha = 0.5f;

float Linear(float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }
float Luminance(Rgba c) { return 0.2126f * Linear(c.r) + 0.7152f * Linear(c.g) + 0.0722f * Linear(c.b); }

// The light rim: the body's colour taken towards white until it is bright enough to stand out
// three to one from the darkest grounds, even round a dark scorch mark.
Rgba LightRim(Rgba c) {
    // As little white as that takes, so a bright body keeps its hue.
    Rgba rim = Lighten(c, 0.15f);
    for (float t = 0.2f; t <= 0.95f && Luminance(rim) < 0.5f; t += 0.05f) rim = Lighten(c, t);
    // Nearly opaque even where the body is a soft glow, or the ground would show through it.
    return WithAlpha(rim, std::max(c.a, 0.9f));
}
constexpr int kRim = 2;  // pixels of each tone

}  // namespace

bool IsDrawnOverTheField(std::string_view family) {
    for (const FieldFamily& f : kFieldFamilies)
        if (f.name == family) return true;
    return false;
}

void OutlineForField(Image& img) {
    const int w = img.width(), h = img.height();
    if (w == 0 || h == 0) return;
    std::vector<Rgba> src(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) src[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)] = img.At(x, y);
    auto at = [&](int x, int y) -> const Rgba& { return src[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)]; };
    auto body = [&](int x, int y) { return x >= 0 && y >= 0 && x < w && y < h && at(x, y).a >= kBodyAlpha; };
    constexpr int r2 = kRim * kRim + 1;  // a round reach, a little fuller than the radius
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const bool inside = body(x, y);
            // The nearest pixel of the other side within reach: for a pixel outside, the body
            // pixel whose colour the dark line takes; for one inside, whether the edge is near.
            int best = r2 + 1;
            Rgba nearest{};
            for (int dy = -kRim; dy <= kRim; ++dy)
                for (int dx = -kRim; dx <= kRim; ++dx) {
                    const int d = dx * dx + dy * dy;
                    if (d == 0 || d > r2 || d >= best) continue;
                    const int nx = x + dx, ny = y + dy;
                    if (body(nx, ny) == inside) continue;
                    best = d;
                    if (!inside) nearest = at(nx, ny);
                }
            if (best > r2) continue;
            const Rgba own = at(x, y);
            if (inside) {
                img.Set(x, y, LightRim(own));
            } else {
                const Rgba dark = Darken(nearest, 0.9f);
                img.Set(x, y, WithAlpha(dark, 1.0f));
            }
        }
}

}  // namespace assetgen
