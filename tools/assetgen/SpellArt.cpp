/*
 * Draws the frames of spell effects, each worked out afresh from the request's item and member.
 * Two of the entry points report whether they know the item and write the output picture only if
 * they do; the tornado one draws for any request. Lightning is built in two steps: a zigzag path
 * from a fixed seed, then a lit stretch of it chosen by a table row for the frame, so the stroke
 * seems to travel along a path that stays put. Blasts, beams and whirls are computed from a phase
 * instead.
 */
#include "tools/assetgen/SpellArt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace assetgen {

namespace {

constexpr float kPi = 3.14159265f;
const Rgba kWhite{1, 1, 1, 1};

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
P Polar(P c, float r, float deg) {
    const float a = deg * kPi / 180.0f;
    return {c.x + std::cos(a) * r, c.y + std::sin(a) * r};
}

// The zigzag path of a bolt across the picture, the same for every frame of a column.
std::vector<P> BoltPath(float x0, float x1, float y, int segments, float jitter, std::uint32_t seed) {
    // Gives segments + 1 points at equal steps in x, with both ends held on y. segments must be
    // above zero, and x0 must lie left of x1 because LitSpan relies on x rising along the path.
    std::vector<P> path;
    for (int i = 0; i <= segments; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(segments);
        float dy = 0.0f;
        if (i > 0 && i < segments) dy = (Hash01(seed, static_cast<std::uint32_t>(i)) - 0.5f) * 2.0f * jitter;
        path.push_back({x0 + (x1 - x0) * t, y + dy});
    }
    return path;
}

// Draws the part of the path between x = a and x = b: a wide soft glow, then the bright core.
void LitSpan(Image& img, const std::vector<P>& path, float a, float b, float width, Rgba glow, Rgba core) {
    // The whole glow is laid before any core; in a single pass the glow of one segment would veil
    // the core end of the one before it.
    for (int pass = 0; pass < 2; ++pass)
        for (std::size_t i = 1; i < path.size(); ++i) {
            P p = path[i - 1], q = path[i];
            if (q.x < a || p.x > b) continue;
            auto clip = [&](P u, P v, float x) {
                // Linear interpolation at a given x: from (0, 0) to (10, 20), x = 4 gives y = 8.
                // The divisor is not zero because x rises along the path.
                const float t = (x - u.x) / (v.x - u.x);
                return P{x, u.y + (v.y - u.y) * t};
            };
            if (p.x < a) p = clip(p, q, a);
            // Measured from the original start, since p may already have been moved to a when one
            // segment holds both ends of the span.
            if (q.x > b) q = clip(path[i - 1], q, b);
            if (pass == 0)
                Line(img, p, q, width * 2.6f, glow);
            else
                Line(img, p, q, width, core);
        }
}

// The lit span of each frame of a bolt, in its own units (the sweep of its hit box).
struct Span {
    // a is the trailing end and b the front, with a < b. One unit is 100 pixels and zero is the
    // middle of the picture.
    float a, b;
};
// Row 0 is frame 1. The front runs right until frame 5, then waits near the end while the tail
// catches up. Values must stay within 3.0 either side, the half width of this picture.
constexpr std::array<Span, 11> kBoltA = {{{-2.9f, -2.6f}, {-2.85f, -1.85f}, {-2.85f, -0.05f}, {-2.8f, 1.8f},
                                          {-1.9f, 2.9f}, {-1.1f, 2.9f}, {-0.1f, 2.9f}, {0.9f, 2.9f},
                                          {2.1f, 2.9f}, {2.4f, 2.95f}, {2.6f, 2.95f}}};
// The same sweep for the broad bolt, whose half width is 3.5.
constexpr std::array<Span, 11> kBoltB = {{{-3.37f, -3.07f}, {-3.3f, -2.2f}, {-3.2f, 0.0f}, {-2.7f, 2.1f},
                                          {-1.6f, 3.4f}, {-0.77f, 3.43f}, {-0.05f, 3.45f}, {1.23f, 3.43f},
                                          {2.63f, 3.43f}, {2.9f, 3.45f}, {3.1f, 3.45f}}};
constexpr std::array<Span, 9> kBall = {{{-0.87f, -0.65f}, {-0.86f, -0.2f}, {-0.72f, 0.48f}, {-0.4f, 0.9f},
                                        {0.1f, 0.9f}, {0.55f, 0.9f}, {0.7f, 0.95f}, {0.8f, 0.95f}, {0.85f, 0.95f}}};

Image ElectricBolt(int frame, bool broad) {
    const float half = broad ? 3.5f : 3.0f;
    const int w = static_cast<int>(half * 200.0f), h = broad ? 110 : 64;
    Image img(w, h);
    // Frame 0 is an empty picture. This return also keeps the row index below from going negative,
    // while frames past 11 repeat the last row.
    if (frame < 1) return img;
    const auto& spans = broad ? kBoltB : kBoltA;
    const Span s = spans[static_cast<std::size_t>(std::min(frame, 11) - 1)];
    // Moves the origin from the middle to the left edge: with half = 3, -2.9 becomes pixel 10 and
    // 2.9 becomes 590.
    const auto px = [half](float u) { return (u + half) * 100.0f; };
    const float cy = static_cast<float>(h) * 0.5f;
    const auto path = BoltPath(px(-half + 0.05f), px(half - 0.05f), cy, broad ? 28 : 24, static_cast<float>(h) * 0.3f,
                               broad ? 57u : 2u);
    // The last frames are what is left of the stroke: thin and fading.
    const float fade = frame >= 10 ? 0.45f : 1.0f;
    const float width = (broad ? 10.0f : 9.0f) * (frame >= 10 ? 0.6f : 1.0f);
    const Rgba glow{0.45f, 0.75f, 1.0f, 0.45f * fade};
    const Rgba core{0.9f, 0.97f, 1.0f, fade};
    LitSpan(img, path, px(s.a), px(s.b), width, glow, core);
    // A branch off the bright front.
    if (frame >= 3 && frame <= 8) {
        // Both branches point back to the left, because the front travels right.
        const P front{px(s.b), cy};
        Line(img, front, {front.x - 40.0f, front.y + static_cast<float>(h) * 0.35f}, width * 0.5f, WithAlpha(core, 0.8f));
        Line(img, front, {front.x - 55.0f, front.y - static_cast<float>(h) * 0.3f}, width * 0.4f, WithAlpha(core, 0.6f));
    }
    return img;
}

Image BallLightning(int frame) {
    Image img(176, 56);
    if (frame < 1) return img;
    const Span s = kBall[static_cast<std::size_t>(std::min(frame, 9) - 1)];
    const auto px = [](float u) { return (u + 0.88f) * 100.0f; };
    const float cy = 28.0f;
    // Full strength up to frame 6, then 0.7, 0.4 and 0.1 for frames 7 to 9.
    const float fade = frame >= 7 ? 1.0f - 0.3f * static_cast<float>(frame - 6) : 1.0f;
    const auto path = BoltPath(px(-0.85f), px(0.85f), cy, 10, 9.0f, 61u);
    LitSpan(img, path, px(s.a), px(s.b), 7.0f, {0.7f, 0.5f, 1.0f, 0.6f * fade}, {0.95f, 0.9f, 1.0f, fade});
    // The ball rides the front of the sweep.
    const P ball{px(s.b) - 10.0f, cy};
    Glow(img, ball, 28.0f, {0.75f, 0.55f, 1.0f, fade});
    Circle(img, ball, 11.0f, WithAlpha(kWhite, fade));
    return img;
}

// Arcane ray flare (frames 1, 2 or 1 to 3) and beam (3, 4 or 4 to 6). Near white: the ray
// tints its kind.
Image ArcaneFlare(int k, bool electromagnetic) {
    Image img(112, 112);
    const P c{56, 56};
    // k counts from 1: the flare shrinks to 0.88 of its size at k = 2 and 0.76 at k = 3, while the
    // star turns 17 degrees a step.
    const float pulse = 1.0f - 0.12f * static_cast<float>(k - 1);
    const Rgba tint = electromagnetic ? Rgba{0.7f, 0.95f, 1.0f, 1} : Rgba{0.95f, 0.85f, 1.0f, 1};
    Glow(img, c, 54.0f * pulse, WithAlpha(tint, 0.95f));
    Star(img, c, 44.0f * pulse, 8.0f, electromagnetic ? 6 : 4, static_cast<float>(k) * 17.0f, WithAlpha(kWhite, 0.9f));
    Circle(img, c, 14.0f * pulse, kWhite);
    return img;
}

Image ArcaneBeam(int k, bool electromagnetic) {
    const int w = 900, h = 72;
    Image img(w, h);
    const float cy = static_cast<float>(h) * 0.5f;
    const Rgba tint = electromagnetic ? Rgba{0.6f, 0.9f, 1.0f, 1} : Rgba{0.9f, 0.8f, 1.0f, 1};
    if (electromagnetic) {
        // The seed changes with k, so each frame has a new zigzag, and the span covers the full
        // width. This beam flickers in place where the bolts sweep.
        const auto path = BoltPath(2.0f, static_cast<float>(w) - 2.0f, cy, 40, 14.0f, 40u + static_cast<std::uint32_t>(k));
        LitSpan(img, path, 0.0f, static_cast<float>(w), 7.0f, WithAlpha(tint, 0.5f), kWhite);
        return img;
    }
    // A straight beam that swells a little between its two frames, and thins at its far end: a
    // solid body, light at its core, inside a dark edge, so the ray reads on grey and on snow as
    // well as on the dark grounds.
    const float swell = k % 2 == 1 ? 1.0f : 0.9f;
    const Rgba edge{0.16f, 0.08f, 0.26f, 1};
    for (int x = 0; x < w; ++x) {
        const float u = static_cast<float>(x) / static_cast<float>(w);
        // Fades over the last tenth of the length: at x = 855, u is 0.95 and end is 0.5.
        const float end = u > 0.9f ? Clamp01((1.0f - u) / 0.1f) : 1.0f;
        const float wave = 1.0f + 0.05f * std::sin(u * 40.0f + static_cast<float>(k) * 1.7f);
        // At most 34 * 1.05 = 35.7, so the beam stays inside its 72 rows. The floor of 0.25 keeps
        // some thickness at the tip, where the fading alpha ends the beam instead.
        const float half = (cy - 2.0f) * swell * wave * std::max(end, 0.25f);
        for (int y = 0; y < h; ++y) {
            // Measured at pixel centres, so rows 35 and 36 are equally far from the axis and the
            // beam is symmetric.
            const float d = std::fabs(static_cast<float>(y) + 0.5f - cy);
            if (d > half) continue;
            const float t = d / std::max(half, 0.5f);
            // From the axis outwards: white to 0.35 of the half height, a blend into the tint up
            // to 0.78, then the dark edge.
            const Rgba col = t < 0.35f ? kWhite : t < 0.78f ? Mix(kWhite, tint, (t - 0.35f) / 0.43f) : edge;
            img.Blend(x, y, WithAlpha(col, end), 1.0f);
        }
    }
    return img;
}

// An electric blast: a flash, a ring that spreads, sparks flying out, fading by frame 15.
Image ThunderBlast(int look, int frame) {
    const int size = 176;
    Image img(size, size);
    const P c{88, 88};
    // t runs from 0 at frame 1 to 1 at frame 15.
    const float t = static_cast<float>(frame - 1) / 14.0f;
    Rgba col;
    switch (look) {
        case 7: col = {1.0f, 0.95f, 0.55f, 1}; break;
        case 38: col = {0.55f, 0.95f, 1.0f, 1}; break;
        case 41: col = {1.0f, 0.9f, 0.8f, 1}; break;
        default: col = {0.85f, 0.7f, 1.0f, 1}; break;
    }
    // Squaring t holds the brightness early on: frame 8 is halfway yet still has 0.75, and frame
    // 15 has none.
    const float alpha = 1.0f - t * t;
    Glow(img, c, 84.0f * (0.5f + 0.5f * Clamp01(t * 3.0f)), WithAlpha(col, 0.85f * alpha));
    // The ring grows from radius 20 to 82 while it thins, which keeps it inside the 88 pixels from
    // centre to border.
    Ring(img, c, 20.0f + 62.0f * t, 6.0f * (1.0f - t) + 1.5f, WithAlpha(Lighten(col, 0.5f), alpha));
    for (int k = 0; k < 7; ++k) {
        // Seven steps of 51.4 degrees make almost a full turn, and the look's number rotates the
        // whole set.
        const float a = static_cast<float>(k) * 51.4f + static_cast<float>(look) * 9.0f;
        const float r0 = 10.0f + 50.0f * t, r1 = r0 + 18.0f * (1.0f - t) + 6.0f;
        Line(img, Polar(c, r0, a), Polar(c, r1, a + 12.0f), 3.0f * (1.0f - t) + 1.0f, WithAlpha(kWhite, alpha));
    }
    // The flash shrinks to nothing by t = 0.3, so frame 5 is the last to show it.
    if (t < 0.3f) Circle(img, c, 26.0f * (1.0f - t / 0.3f), WithAlpha(kWhite, 1.0f));
    return img;
}

}  // namespace

bool DrawSpellColumn(const PictureRequest& r, Image& out) {
    const int frame = r.member;
    switch (r.item) {
        case 11: out = ElectricBolt(frame, false); return true;
        case 16: out = ElectricBolt(frame, true); return true;
        case 15: out = BallLightning(frame); return true;
        case 13:
            // The beam's own count restarts at 1, so frame 3 is its k = 1. Unlike the bolts, frame
            // 0 is not blank here but repeats the first flare.
            out = frame <= 2 ? ArcaneFlare(std::max(frame, 1), false) : ArcaneBeam(frame - 2, false);
            return true;
        case 14:
            out = frame <= 3 ? ArcaneFlare(std::max(frame, 1), true) : ArcaneBeam(frame - 3, true);
            return true;
        default: return false;
    }
}

bool DrawThunderLook(const PictureRequest& r, Image& out) {
    const int look = r.item;
    // Look 58 takes the default colour in ThunderBlast. A new look has to be admitted here, and
    // needs a case there if it is to have its own colour.
    if (look != 7 && look != 38 && look != 41 && look != 58) return false;
    // Members count from 0 here, while the blast counts its frames from 1.
    out = ThunderBlast(look, r.member + 1);
    return true;
}

Image DrawTornado(const PictureRequest& r) {
    // The roles are swapped compared with the thunder looks: the member picks the look and the
    // item is the animation step, four steps to a cycle.
    const int look = r.member % 3;
    const float t = static_cast<float>(r.item) / 4.0f;
    if (look == 1) {
        // The void, seen from above: a dark swirl with a violet rim.
        Image img(512, 512);
        const P c{256, 256};
        Glow(img, c, 250.0f, {0.35f, 0.1f, 0.5f, 0.7f});
        for (int arm = 0; arm < 5; ++arm)
            for (int k = 0; k < 40; ++k) {
                const float u = static_cast<float>(k) / 40.0f;
                // Arms are 72 degrees apart and a full cycle turns them by 72, so the last step
                // leads back into the first without a jump.
                const float a = static_cast<float>(arm) * 72.0f + u * 300.0f + t * 72.0f;
                Circle(img, Polar(c, 30.0f + 200.0f * u, a), 16.0f * (1.0f - u) + 4.0f,
                       Rgba{0.6f + 0.3f * u, 0.3f, 0.9f, 0.55f * (1.0f - u) + 0.15f});
            }
        // Painted last to cover the inner ends of the arms, which start at radius 30.
        Circle(img, c, 46.0f, {0.05f, 0.0f, 0.1f, 0.95f});
        return img;
    }
    // A funnel, wide at the top: grey-white wind (A) or violet with sparks (C).
    Image img(256, 256);
    const Rgba body = look == 0 ? Rgba{0.85f, 0.92f, 0.95f, 0.75f} : Rgba{0.55f, 0.5f, 1.0f, 0.8f};
    for (int k = 0; k < 12; ++k) {
        const float u = static_cast<float>(k) / 11.0f;
        // The sway is scaled by u, so the foot stands still and the top moves most. There the
        // ellipse reaches 108 + 18 = 126 pixels from the middle, just inside the border at 128.
        const float sway = std::sin((t + u * 0.7f) * 2.0f * kPi) * 18.0f * u;
        Ellipse(img, {128.0f + sway, 236.0f - 210.0f * u}, 16.0f + 92.0f * u, 8.0f + 8.0f * u,
                k % 2 ? body : Lighten(body, 0.35f));
    }
    if (look == 2)
        for (int k = 0; k < 4; ++k) {
            const float y = 50.0f + 46.0f * static_cast<float>(k);
            const float x = 128.0f + std::sin(t * 6.0f + static_cast<float>(k)) * 50.0f;
            // Two strokes that meet at (x + 6, y + 16) make one bent spark.
            Line(img, {x - 20.0f, y}, {x + 6.0f, y + 16.0f}, 3.0f, {0.9f, 0.95f, 1.0f, 1});
            Line(img, {x + 6.0f, y + 16.0f}, {x + 24.0f, y + 4.0f}, 3.0f, {0.9f, 0.95f, 1.0f, 1});
        }
    return img;
}

}  // namespace assetgen
