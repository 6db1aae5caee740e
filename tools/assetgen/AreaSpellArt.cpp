#include "tools/assetgen/AreaSpellArt.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace assetgen {

namespace {

constexpr float kPi = 3.14159265f;
float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
P Polar(P c, float r, float angleDeg) {
    const float a = angleDeg * kPi / 180.0f;
    return {c.x + std::cos(a) * r, c.y + std::sin(a) * r};
}
// Frame k of 10 (members 1 to 10 are the frames of a sprite column) as 0 to 1.
float FrameProgress(int member) { return Clamp01(static_cast<float>(member - 1) / 9.0f); }

}  // namespace

bool IsWaveColumn(int column) { return column == 4 || column == 8 || column == 9; }

Image FlamePuff(const PictureRequest& r) {
    constexpr int w = 112, h = 84;
    Image img(w, h);
    const float t = FrameProgress(r.member);
    const Rgba warm{1.0f, 0.93f, 0.8f, 1};
    const Rgba core{1.0f, 1.0f, 0.97f, 1};
    // Round at the front, tapering to a ragged tail; the last frames break up into embers.
    const float breakUp = Clamp01((t - 0.7f) / 0.3f);
    const float alpha = 1.0f - 0.7f * breakUp;
    const P head{70.0f + 6.0f * t, h * 0.5f};
    const float r0 = 22.0f + 8.0f * t;
    auto puff = [&](P p, float grow) {
        const float dx = head.x - p.x;
        const float along = Clamp01(dx / 60.0f);
        const float radius = (r0 + grow) * (1.0f - 0.75f * along) +
                             4.0f * std::sin(p.x * 0.25f + static_cast<float>(r.member) * 1.3f) * along;
        const float dy = p.y - head.y;
        const float d = dx < 0.0f ? std::sqrt(dx * dx + dy * dy) : std::fabs(dy);
        return dx > 60.0f + grow ? 1.0f : d - radius;
    };
    FillShaded(
        img, 0, 0, static_cast<float>(w), static_cast<float>(h), [&](P p) { return puff(p, 0.0f); },
        [&](P p) { return WithAlpha(Mix(core, warm, Clamp01((head.x - p.x) / 50.0f)), 0.85f * alpha); });
    Circle(img, {head.x - 6.0f, head.y}, r0 * 0.45f, WithAlpha(core, alpha));
    for (int k = 0; k < 6; ++k) {
        const float u = Hash01(static_cast<std::uint32_t>(k), static_cast<std::uint32_t>(r.member));
        const P e{head.x - 20.0f - 50.0f * u, head.y + (u - 0.5f) * 40.0f * (0.5f + breakUp)};
        Circle(img, e, 2.0f + 3.0f * breakUp, WithAlpha(warm, 0.9f * (0.3f + 0.7f * breakUp)));
    }
    return img;
}

Image Wave(const PictureRequest& r) {
    constexpr int w = 160, h = 260;
    Image img(w, h);
    const float t = FrameProgress(r.member);
    // 4 plain water, 8 the great wave (deeper blue), 9 the maelstrom (teal).
    const Rgba deep = r.item == 8 ? Rgba{0.05f, 0.2f, 0.7f, 1} : r.item == 9 ? Rgba{0.0f, 0.45f, 0.5f, 1}
                                                                              : Rgba{0.1f, 0.4f, 0.85f, 1};
    const Rgba light = Lighten(deep, 0.55f);
    const Rgba foam{0.95f, 0.98f, 1.0f, 1};
    const Rgba ink{0.02f, 0.08f, 0.25f, 0.9f};
    // The wave rises over the first frames and breaks into foam over the last.
    const float rise = Clamp01(t / 0.35f);
    const float breakUp = Clamp01((t - 0.6f) / 0.4f);
    const float crestX = 70.0f + 40.0f * rise;
    const float halfSpan = 80.0f + 40.0f * rise;
    const float cy = h * 0.5f;
    // The body: a crescent bulging forward, a dark rim so it reads on snow and on sand.
    auto body = [&](P p, float grow) {
        const float v = (p.y - cy) / (halfSpan + grow);
        if (std::fabs(v) >= 1.0f) return 1.0f;
        const float front = crestX + grow - 38.0f * v * v;
        const float back = front - (46.0f + 14.0f * rise) * (1.0f - v * v) - 6.0f;
        return std::max(p.x - front, back - p.x);
    };
    const float alpha = 1.0f - 0.6f * breakUp;
    FillAll(img, [&](P p) { return body(p, 3.0f); }, WithAlpha(ink, 0.8f * alpha));
    FillShaded(
        img, 0, 0, static_cast<float>(w), static_cast<float>(h), [&](P p) { return body(p, 0.0f); },
        [&](P p) {
            const float v = std::fabs((p.y - cy) / halfSpan);
            return WithAlpha(Mix(light, deep, Clamp01(v * 0.8f + (crestX - p.x) / 90.0f)), 0.92f * alpha);
        });
    // Foam on the crest, spreading as the wave breaks.
    for (int k = 0; k < 9; ++k) {
        const float v = -0.85f + 0.2125f * static_cast<float>(k);
        const float y = cy + v * halfSpan;
        const float x = crestX - 38.0f * v * v + 4.0f * breakUp * std::sin(static_cast<float>(k) * 1.7f);
        const float rad = (7.0f + 5.0f * rise) * (1.0f - 0.4f * std::fabs(v)) * (1.0f + 0.6f * breakUp);
        Circle(img, {x, y}, rad, WithAlpha(foam, alpha));
    }
    // Curling lines inside the body.
    for (int k = 0; k < 3; ++k) {
        const float off = 14.0f + 12.0f * static_cast<float>(k);
        P prev{};
        for (int s = 0; s <= 12; ++s) {
            const float v = -0.7f + 1.4f * static_cast<float>(s) / 12.0f;
            P q{crestX - 38.0f * v * v - off, cy + v * halfSpan * 0.85f};
            if (s > 0) Line(img, prev, q, 3.0f, WithAlpha(light, 0.7f * alpha));
            prev = q;
        }
    }
    if (r.item == 9) Ring(img, {crestX - 40.0f, cy}, 26.0f + 10.0f * t, 3.0f, WithAlpha(foam, 0.6f * alpha));
    return img;
}

Image FallingMeteor(const PictureRequest& r) {
    constexpr int n = 160;
    Image img(n, n);
    const int frame = r.item;
    const Rgba fire = r.member == 0 ? Rgba{1.0f, 0.55f, 0.1f, 1} : Rgba{1.0f, 0.3f, 0.15f, 1};
    const Rgba rock{0.3f, 0.22f, 0.18f, 1};
    const Rgba ink{0.08f, 0.05f, 0.05f, 1};
    // Meteor 9 comes down from the upper left and lands in the middle at frame 11, then its
    // fire dies away; meteor 54 moves itself, so its frames only flicker and turn.
    const bool falling = r.member == 0;
    const float u = falling ? Clamp01(static_cast<float>(frame - 1) / 10.0f) : 1.0f;
    const float after = falling ? Clamp01(static_cast<float>(frame - 11) / 6.0f) : 0.0f;
    if (falling && frame > 11) {
        // The last frames: sparks flying off the impact.
        for (int k = 0; k < 8; ++k)
            Circle(img, Polar({80, 80}, 16.0f + 48.0f * after, static_cast<float>(k) * 45.0f + 20.0f),
                   5.0f * (1.0f - after) + 1.0f, WithAlpha(Lighten(fire, 0.5f), 1.0f - after));
        return img;
    }
    // The picture's centre is the object's: meteor 9 lands there, 54's head sits a little past it.
    const P head = falling ? P{48.0f + 32.0f * u, 48.0f + 32.0f * u} : P{92.0f, 92.0f};
    const float size = falling ? 14.0f + 6.0f * u : 24.0f;
    for (int k = 6; k >= 1; --k) {
        const float s = static_cast<float>(k) / 6.0f;
        const float flick = 1.0f + 0.15f * std::sin(static_cast<float>(frame + k) * 1.9f);
        Circle(img, {head.x - 10.0f * s * size / 10.0f, head.y - 10.0f * s * size / 10.0f}, size * (1.1f - 0.12f * k) * flick,
               WithAlpha(Mix(Lighten(fire, 0.6f), fire, s), 0.85f - 0.1f * s));
    }
    Circle(img, head, size + 2.5f, ink);
    Circle(img, head, size, rock);
    for (int k = 0; k < 3; ++k)
        Circle(img, Polar(head, size * 0.45f, static_cast<float>(frame) * 40.0f + static_cast<float>(k) * 120.0f),
               size * 0.2f, Darken(rock, 0.4f));
    return img;
}

Image GroundPatch(const PictureRequest& r) {
    constexpr int n = 220;
    Image img(n, n);
    const P c{110, 110};
    const int m = std::clamp(r.member, 0, 7);
    const Rgba ink{0.05f, 0.03f, 0.03f, 0.85f};
    switch (m) {
        case 0: {  // scorch mark: a soot star with embers (drawn grey, the fade darkens it)
            Ellipse(img, c, 100, 78, WithAlpha(ink, 0.55f));
            Star(img, c, 96, 46, 9, 12, {0.12f, 0.1f, 0.1f, 0.9f});
            for (int k = 0; k < 6; ++k)
                Circle(img, Polar(c, 30.0f + 8.0f * static_cast<float>(k % 3), static_cast<float>(k) * 60.0f), 5, {1.0f, 0.5f, 0.15f, 1});
            break;
        }
        case 1: {  // crater: a rim of rubble around a dark bowl
            Ellipse(img, c, 104, 82, {0.18f, 0.14f, 0.12f, 0.95f});
            Ellipse(img, c, 84, 64, {0.32f, 0.27f, 0.24f, 1});
            Ellipse(img, {c.x, c.y + 6}, 66, 48, {0.08f, 0.06f, 0.06f, 1});
            for (int k = 0; k < 12; ++k)
                Circle(img, {c.x + 94.0f * std::cos(static_cast<float>(k) * kPi / 6.0f),
                             c.y + 72.0f * std::sin(static_cast<float>(k) * kPi / 6.0f)},
                       9.0f + 4.0f * Hash01(static_cast<std::uint32_t>(k), 3), {0.42f, 0.36f, 0.3f, 1});
            break;
        }
        default: {
            // Burning ground (2A-2C) and lava (4A-4C): a dark crust over a glowing pool whose
            // cracks pulse through the three frames of the cycle.
            const bool lava = m >= 5;
            const int phase = lava ? m - 5 : m - 2;
            const float pulse = phase == 0 ? 1.0f : phase == 1 ? 0.75f : 0.5f;
            const Rgba hot = lava ? Rgba{1.0f, 0.45f + 0.2f * pulse, 0.05f, 1} : Rgba{1.0f, 0.35f, 0.0f, 1};
            Ellipse(img, c, 104, 84, ink);
            Ellipse(img, c, 98, 78, lava ? Rgba{0.95f, 0.3f, 0.05f, 1} : Rgba{0.2f, 0.09f, 0.05f, 1});
            Glow(img, c, 92, WithAlpha(Lighten(hot, 0.4f), 0.9f * pulse));
            for (int k = 0; k < 7; ++k) {
                const float a = static_cast<float>(k) * 51.4f + static_cast<float>(phase) * 9.0f;
                Line(img, Polar(c, 12, a), Polar(c, 86, a + 14.0f), 5, WithAlpha(lava ? Rgba{0.25f, 0.05f, 0.02f, 1} : hot, 0.9f));
            }
            if (!lava)
                for (int k = 0; k < 5; ++k) {
                    const P base = Polar(c, 48, static_cast<float>(k) * 72.0f + static_cast<float>(phase) * 20.0f);
                    Circle(img, base, 10.0f * pulse + 4.0f, WithAlpha({1.0f, 0.75f, 0.2f, 1}, 0.9f));
                }
            break;
        }
    }
    return img;
}

bool IsNovaLook(int look) { return look == 12 || look == 35 || look == 48; }

Image NovaBlast(const PictureRequest& r) {
    constexpr int n = 548;
    Image img(n, n);
    const P c{n * 0.5f, n * 0.5f};
    const float R = 270.0f;
    const float t = Clamp01(static_cast<float>(r.member) / 14.0f);
    const bool shatter = r.item == 48;
    const Rgba ice{0.55f, 0.85f, 1.0f, 1};
    const Rgba deep{0.15f, 0.45f, 0.95f, 1};
    const Rgba ink{0.03f, 0.1f, 0.3f, 1};
    const float alpha = 1.0f - t * t;
    // Frame 1 is the frozen field itself (it stays up for the hit window): a pale disc inside a
    // bright ring; later frames crack it into shards that drift out and melt.
    Circle(img, c, R * (0.96f - 0.1f * t), WithAlpha(ice, 0.22f * alpha));
    Ring(img, c, R * (0.93f + 0.05f * t), 9.0f * (1.0f - t) + 3.0f, WithAlpha(ink, 0.6f * alpha));
    Ring(img, c, R * (0.93f + 0.05f * t), 6.0f * (1.0f - t) + 2.0f, WithAlpha(Lighten(ice, 0.5f), alpha));
    const int shards = shatter ? 16 : 10;
    for (int k = 0; k < shards; ++k) {
        const float jitter = Hash01(static_cast<std::uint32_t>(k), static_cast<std::uint32_t>(r.item));
        const float a = static_cast<float>(k) * 360.0f / static_cast<float>(shards) + 10.0f * jitter;
        const float d = R * (0.3f + 0.45f * jitter + (shatter ? 0.35f : 0.15f) * t);
        const P at = Polar(c, d, a);
        const float len = R * (0.16f + 0.08f * jitter) * (1.0f - 0.5f * t);
        std::array<P, 4> shard{Polar(at, len, a), Polar(at, len * 0.25f, a + 90.0f), Polar(at, len * 0.6f, a + 180.0f),
                               Polar(at, len * 0.25f, a - 90.0f)};
        Polygon(img, shard, WithAlpha(Mix(Lighten(ice, 0.4f), deep, jitter * 0.6f), 0.9f * alpha));
    }
    if (t < 0.3f) Glow(img, c, R * 0.5f, WithAlpha(Lighten(ice, 0.7f), 0.8f * (1.0f - t / 0.3f)));
    return img;
}

bool IsMeteorLook(int look) { return look == 9 || look == 32 || look == 54; }

Image MeteorBlast(const PictureRequest& r) {
    // The hit box of each look: 3 x 2.5, 3.15 x 2.625, 6.8 x 5 units.
    const float bw = r.item == 54 ? 680.0f : r.item == 32 ? 315.0f : 300.0f;
    const float bh = r.item == 54 ? 500.0f : r.item == 32 ? 262.0f : 250.0f;
    const int w = static_cast<int>(bw) + 8, h = static_cast<int>(bh) + 8;
    Image img(w, h);
    const P c{w * 0.5f, h * 0.5f};
    const float t = Clamp01(static_cast<float>(r.member) / 14.0f);
    const bool burning = r.item == 32;
    const Rgba fire = burning ? Rgba{1.0f, 0.35f, 0.05f, 1} : Rgba{1.0f, 0.55f, 0.12f, 1};
    const Rgba core{1.0f, 0.95f, 0.7f, 1};
    const Rgba smoke{0.3f, 0.26f, 0.24f, 1};
    const float rx = bw * 0.5f, ry = bh * 0.5f;
    // Frame 1 fills the box with the flash; then a shock ring runs out to its rim while the fire
    // sinks into drifting smoke.
    const float flash = 1.0f - Clamp01(t / 0.2f);
    const float fade = Clamp01((t - 0.1f) / 0.9f);
    const float alpha = 1.0f - fade * fade;
    Ellipse(img, c, rx * (0.55f + 0.4f * Clamp01(t * 3.0f)), ry * (0.55f + 0.4f * Clamp01(t * 3.0f)),
            WithAlpha(Mix(fire, smoke, fade), 0.75f * alpha));
    for (int k = 0; k < 18; ++k) {
        const float jitter = Hash01(static_cast<std::uint32_t>(k), static_cast<std::uint32_t>(r.item));
        const float a = static_cast<float>(k) * 20.0f + 15.0f * jitter;
        const float d = (0.25f + 0.5f * jitter) * (0.6f + 0.5f * Clamp01(t * 1.5f));
        const P at{c.x + std::cos(a * kPi / 180.0f) * rx * d, c.y + std::sin(a * kPi / 180.0f) * ry * d};
        const float lobe = std::min(rx, ry) * (0.12f + 0.14f * Hash01(static_cast<std::uint32_t>(k), 7u)) * (1.0f - 0.4f * fade);
        Circle(img, at, lobe, WithAlpha(Mix(Lighten(fire, 0.3f * (1.0f - t)), smoke, fade), 0.8f * alpha));
    }
    if (flash > 0.0f) Ellipse(img, c, rx * 0.7f, ry * 0.7f, WithAlpha(core, flash));
    const float ring = 0.6f + 0.38f * Clamp01(t * 2.0f);
    const float thick = std::max(2.0f, 10.0f * (1.0f - t));
    FillAll(img, [&](P p) {
        const float dx = (p.x - c.x) / (rx * ring), dy = (p.y - c.y) / (ry * ring);
        return std::fabs(std::sqrt(dx * dx + dy * dy) - 1.0f) * std::min(rx, ry) * ring - thick;
    }, WithAlpha(Lighten(fire, 0.5f), 0.9f * (1.0f - t)));
    if (t < 0.5f) Glow(img, c, std::min(rx, ry) * 0.5f, WithAlpha(core, 1.0f - 2.0f * t));
    return img;
}

}  // namespace assetgen
