#include "tools/assetgen/CompanionArt.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace assetgen {

namespace {

constexpr float kPi = 3.14159265f;
const Rgba kWhite{1, 1, 1, 1};

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
P Polar(P c, float r, float deg) {
    const float a = deg * kPi / 180.0f;
    return {c.x + std::cos(a) * r, c.y + std::sin(a) * r};
}

// Hit-box extents the pictures follow, in the object's own units (100 pixels each): centre and
// length of every step of the spear and of the striking spirit, the fire ring's width by frame.
constexpr std::array<float, 10> kSpearCentre = {-2.9f, -2.28f, -1.17f, 0.0f, 0.3f, 0.8f, 1.55f, 1.55f, 1.55f, 1.55f};
constexpr std::array<float, 10> kSpearLength = {1.0f, 2.2f, 4.5f, 6.1f, 5.5f, 4.5f, 3.0f, 3.0f, 3.0f, 3.0f};
constexpr std::array<float, 8> kStrikeCentre = {-0.76f, 0.0f, 0.0f, 0.3f, 0.55f, 0.72f, 0.93f, 0.93f};
constexpr std::array<float, 8> kStrikeLength = {0.5f, 2.05f, 2.05f, 1.5f, 1.0f, 0.7f, 0.3f, 0.3f};
constexpr std::array<float, 15> kRingWidth = {0.0f, 1.1f, 1.5f, 1.9f, 2.6f, 3.8f, 3.9f, 4.0f,
                                              4.2f, 4.3f, 4.35f, 4.38f, 4.4f, 4.4f, 4.4f};

// A pointed streak along +x (the way a bullet faces) with a bright core.
void Streak(Image& img, float x0, float x1, float cy, float half, Rgba outer, Rgba core) {
    const std::array<P, 4> body{P{x0, cy}, P{x1 - half * 2.0f, cy - half}, P{x1, cy}, P{x1 - half * 2.0f, cy + half}};
    Polygon(img, body, outer);
    Line(img, {x0 + (x1 - x0) * 0.35f, cy}, {x1 - half, cy}, half * 0.9f, core);
}

}  // namespace

bool DrawSatelliteLook(const PictureRequest& r, Image& out) {
    if (r.item < 4 || r.item > 7) return false;
    // Members A to D turn the orb's marks a quarter each; E is the bright flash of a hit.
    static constexpr std::array<Rgba, 4> kColours = {Rgba{0.45f, 0.8f, 1.0f, 1}, Rgba{1.0f, 0.55f, 0.2f, 1},
                                                     Rgba{0.75f, 0.5f, 1.0f, 1}, Rgba{1.0f, 0.92f, 0.45f, 1}};
    const Rgba col = kColours[static_cast<std::size_t>(r.item - 4)];
    const bool fused = r.item == 7;
    const int size = fused ? 160 : 48;
    out = Image(size, size);
    const P c{size * 0.5f, size * 0.5f};
    const float R = size * 0.42f;
    const bool hit = r.member == 4;
    const float turn = static_cast<float>(r.member) * 22.5f;
    Glow(out, c, size * 0.5f, WithAlpha(col, hit ? 0.95f : 0.6f));
    Circle(out, c, R * 0.78f, hit ? Lighten(col, 0.7f) : col);
    Circle(out, {c.x - R * 0.2f, c.y - R * 0.22f}, R * 0.3f, WithAlpha(Lighten(col, 0.8f), 0.9f));
    const int marks = fused ? 8 : 3;
    for (int k = 0; k < marks; ++k) {
        const float a = turn + static_cast<float>(k) * 360.0f / static_cast<float>(marks);
        Line(out, Polar(c, R * 0.86f, a), Polar(c, R * 1.02f, a), fused ? 6.0f : 2.5f, WithAlpha(kWhite, 0.85f));
    }
    Ring(out, c, R * 0.95f, fused ? 4.0f : 1.5f, WithAlpha(Lighten(col, 0.4f), 0.9f));
    return true;
}

bool DrawCompanionColumn(const PictureRequest& r, Image& out) {
    const int frame = r.member;  // Incinerate00 .. 11: frame 0 to 11
    switch (r.item) {
        case 5: {  // the spirit's shot: a pale cyan bolt, big enough to read on a phone
            out = Image(96, 40);
            Glow(out, {60, 20}, 34, {0.5f, 0.9f, 1.0f, 0.5f});
            Streak(out, 6, 93, 20, 10, {0.55f, 0.9f, 1.0f, 0.95f}, kWhite);
            return true;
        }
        case 10: {  // the familiar's shot: a violet bolt, big enough to read on a phone
            out = Image(96, 48);
            Glow(out, {60, 24}, 36, {1.0f, 0.5f, 0.9f, 0.5f});
            Streak(out, 8, 92, 24, 10, {1.0f, 0.55f, 0.95f, 0.95f}, kWhite);
            return true;
        }
        case 12: {  // the spear: a long golden shaft sweeping through its box, then fading
            out = Image(704, 64);
            const int step = std::clamp(frame - 1, 0, 9);
            const float fade = step >= 7 ? 1.0f - 0.3f * static_cast<float>(step - 6) : 1.0f;
            const float x0 = 352.0f + 100.0f * (kSpearCentre[static_cast<std::size_t>(step)] - kSpearLength[static_cast<std::size_t>(step)] * 0.5f);
            const float x1 = 352.0f + 100.0f * (kSpearCentre[static_cast<std::size_t>(step)] + kSpearLength[static_cast<std::size_t>(step)] * 0.5f);
            Glow(out, {x1 - 20.0f, 32}, 40, {1.0f, 0.45f, 0.35f, 0.6f * fade});
            Line(out, {x0, 32}, {x1 - 30.0f, 32}, 8, {0.95f, 0.75f, 0.35f, fade});
            const std::array<P, 3> head{P{x1, 32}, P{x1 - 44.0f, 16}, P{x1 - 44.0f, 48}};
            Polygon(out, head, {1.0f, 0.35f, 0.3f, fade});
            Line(out, {x1 - 40.0f, 32}, {x1 - 6.0f, 32}, 3, WithAlpha(kWhite, fade));
            return true;
        }
        case 18: {  // the striking spirit: a bright slash along its box
            out = Image(256, 48);
            const int step = std::clamp(frame - 1, 0, 7);
            const float fade = step == 7 ? 0.4f : 1.0f;
            const float x0 = 128.0f + 100.0f * (kStrikeCentre[static_cast<std::size_t>(step)] - kStrikeLength[static_cast<std::size_t>(step)] * 0.5f);
            const float x1 = 128.0f + 100.0f * (kStrikeCentre[static_cast<std::size_t>(step)] + kStrikeLength[static_cast<std::size_t>(step)] * 0.5f);
            Glow(out, {(x0 + x1) * 0.5f, 24}, 30, {0.6f, 1.0f, 0.7f, 0.5f * fade});
            Streak(out, x0, std::max(x1, x0 + 12.0f), 24, 7, {0.6f, 1.0f, 0.75f, fade}, WithAlpha(kWhite, fade));
            return true;
        }
        default: return false;
    }
}

Image DrawGrowingFireRing(const PictureRequest& r) {
    // The ring's radius follows the hit box of its frame, so what burns is what shows.
    Image img(480, 480);
    // Item 0 is never shown; it holds the first frame so the family has no empty picture.
    const int frame = std::clamp(r.item, 1, 14);
    const float radius = kRingWidth[static_cast<std::size_t>(frame)] * 50.0f;
    if (radius <= 0.0f) return img;
    const float fade = frame >= 13 ? 0.35f * static_cast<float>(15 - frame) : 1.0f;
    const float t = Clamp01(static_cast<float>(frame) / 14.0f);
    const P c{240, 240};
    Glow(img, c, radius + 18.0f, {1.0f, 0.4f, 0.1f, 0.3f * fade});
    Ring(img, c, radius, 10.0f + 6.0f * (1.0f - t), {1.0f, 0.35f, 0.05f, 0.85f * fade});
    const int flames = 10 + frame;
    for (int k = 0; k < flames; ++k) {
        const float a = static_cast<float>(k) * 360.0f / static_cast<float>(flames) + static_cast<float>(frame) * 7.0f;
        Circle(img, Polar(c, radius, a), 7.0f + 5.0f * std::sin(static_cast<float>(k + frame)), {1.0f, 0.75f, 0.2f, 0.9f * fade});
    }
    return img;
}

}  // namespace assetgen
