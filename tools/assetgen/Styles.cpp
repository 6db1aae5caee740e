/*
 * Turns a picture request into a finished image. DrawPicture looks the request's family name up in
 * a table of style functions, runs the one it finds or a numbered placeholder tile, and outlines
 * the result if its family is shown over the field. A style picks its shape and colour from the
 * request's item or member and its point in the animation from whichever of item, member or frame
 * counts the frames, then paints from back to front, so the order of the calls decides what covers
 * what. Some styles first offer the request to more specialised drawers, and their order settles
 * who draws it. The styles defined here keep nothing between requests: their variation comes from
 * arithmetic and hashing on the request's numbers.
 */
#include "tools/assetgen/Styles.h"

#include "tools/assetgen/AreaSpellArt.h"
#include "tools/assetgen/ArtifactArt.h"
#include "tools/assetgen/CompanionArt.h"
#include "tools/assetgen/ExperimentArt.h"
#include "tools/assetgen/FieldOutline.h"
#include "tools/assetgen/IconSet.h"
#include "tools/assetgen/IconTable.h"
#include "tools/assetgen/IntroArt.h"
#include "tools/assetgen/PixelFont.h"
#include "tools/assetgen/ResearchArt.h"
#include "tools/assetgen/SpellArt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace assetgen {

namespace {

constexpr float kPi = 3.14159265f;
constexpr float kGolden = 0.618034f;

float Fract(float v) { return v - std::floor(v); }
float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
// Progress 0..1 of step i among `count` steps.
float Progress(int i, int count) { return count > 1 ? Clamp01(static_cast<float>(i) / static_cast<float>(count - 1)) : 0.0f; }
// Stepping by the golden ratio spreads neighbouring numbers round the hue wheel: n = 1, 2, 3 give
// hues 0.618, 0.236 and 0.854. Adding a look therefore changes no existing look's colour.
Rgba LookColour(int n, float s = 0.85f, float v = 1.0f) { return Hsv(Fract(static_cast<float>(n) * kGolden), s, v); }
// Angles are in degrees, and because y grows downward in these pictures a positive angle turns
// clockwise on the screen: -90 is straight up and 90 is straight down.
P Polar(P c, float r, float angleDeg) {
    float a = angleDeg * kPi / 180.0f;
    return {c.x + std::cos(a) * r, c.y + std::sin(a) * r};
}
const Rgba kWhite{1, 1, 1, 1};
const Rgba kInk{0.08f, 0.08f, 0.12f, 1};

// Frame position within an animation: members that are frames, or items that are frames.
float MemberProgress(const PictureRequest& r) { return Progress(r.member, r.memberCount); }
// Both ends count as frames, hence the + 1: with items 10 to 14, item 12 gives 2 / 4 = 0.5 and
// item 14 gives 1. A family with a single item stays at 0.
float ItemProgress(const PictureRequest& r) { return Progress(r.item - r.firstItem, r.lastItem - r.firstItem + 1); }

// `base` is the middle of the flame's foot and `h` reaches up from it. The inner drop is painted
// second, at 55 percent of the width and 60 percent of the height and lifted by 5 percent, so a
// border of the outer colour stays visible round it.
void Flame(Image& img, P base, float w, float h, Rgba outer, Rgba inner) {
    auto tear = [](P p, P b, float hw, float hh) {
        // A drop: round at the bottom, pointed at the top.
        float t = Clamp01((b.y - p.y) / hh);
        // The sine is zero at the foot and at the tip, and the last factor narrows the upper part.
        // The drop is widest about two fifths of the way up, at roughly 0.59 of `hw`, so a flame
        // comes out clearly narrower than the `w` it was asked for.
        float halfWidth = hw * std::sin(kPi * std::pow(1.0f - t, 0.7f) * 0.5f + kPi * 0.5f * (1.0f - t)) * (1.0f - t * 0.85f);
        float dx = std::fabs(p.x - b.x) - halfWidth;
        float dy = std::max(p.y - b.y, b.y - hh - p.y);
        // The larger of the two distances is negative just where both are, which keeps the drop to
        // points that are within its width and also between foot and tip.
        return std::max(dx, dy);
    };
    Fill(img, base.x - w, base.y - h, base.x + w, base.y, [=](P p) { return tear(p, base, w, h); }, outer);
    Fill(img, base.x - w, base.y - h, base.x + w, base.y, [=](P p) { return tear(p, {base.x, base.y - h * 0.05f}, w * 0.55f, h * 0.6f); }, inner);
}

// Walks from one end to the other in equal steps and pushes the joints in between sideways by up
// to `jitter`. The same seed gives the same path, so a caller can lay strokes of different widths
// over each other.
void Bolt(Image& img, P from, P to, int segments, std::uint32_t seed, float jitter, float width, Rgba col) {
    P prev = from;
    for (int i = 1; i <= segments; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(segments);
        P next{from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t};
        // The last joint is left alone so that the bolt ends exactly on `to`. The push is along x
        // alone, so it shows fully on an upright bolt and less as a bolt nears the horizontal.
        if (i < segments) next.x += (Hash01(seed, static_cast<std::uint32_t>(i)) - 0.5f) * 2.0f * jitter;
        Line(img, prev, next, width, col);
        prev = next;
    }
}

Image Blank(const PictureRequest&) { return Image(16, 16); }

Image Bullet(const PictureRequest& r) {
    const int n = r.item;
    // Big enough to read on a phone at the size a run starts with (the fireballs, the first spell
    // of their school, bigger still).
    const bool fireball = n == 6 || n == 52;
    // Three base sizes, 64, 72 and 80, doubled for the fireballs: item 5 gives 80, item 6 gives
    // 128 and item 52 gives 144. The measures below are fractions of the size, so the shape scales
    // with it.
    const int size = (64 + (n % 3) * 8) * (fireball ? 2 : 1);
    Image img(size, size);
    const float t = MemberProgress(r);
    // Swings between 0.8 and 1.0 over one whole sine wave, so the first and last frames have the
    // same length. The peak of 1.0 keeps the nose at 0.42 of the size from the centre, inside the
    // picture.
    const float pulse = 0.9f + 0.1f * std::sin(t * 2.0f * kPi);
    const P c{size * 0.5f, size * 0.5f};
    // Bolts fly nose first along +x (the game turns them to their heading) and burn warm, from
    // magenta through red to gold: never the blue of the mana balls a player walks over.
    const Rgba col = Hsv(Fract(0.93f + 0.24f * Fract(static_cast<float>(n) * kGolden)), 0.85f, 1.0f);
    const float len = size * 0.42f * pulse, thick = size * 0.15f;
    Glow(img, c, size * 0.5f, WithAlpha(col, 0.45f));
    // The fireballs (6, 52) and every other odd look fly as comets, the rest as darts.
    const bool comet = n % 2 == 1 || fireball;
    if (!comet) {
        // A dart: a long lozenge with a hot core.
        std::array<P, 4> dart{P{c.x + len, c.y}, P{c.x, c.y - thick}, P{c.x - len, c.y}, P{c.x, c.y + thick}};
        Polygon(img, dart, col);
    } else {
        // A comet: a round head with a tail thinning behind it.
        std::array<P, 3> tail{P{c.x + len * 0.35f, c.y - thick}, P{c.x + len * 0.35f, c.y + thick}, P{c.x - len, c.y}};
        Polygon(img, tail, WithAlpha(col, 0.9f));
        Circle(img, {c.x + len * 0.35f, c.y}, thick * 1.15f, col);
    }
    // The hot core sits a little ahead of the centre, toward the nose at +x, and is painted last
    // so that it lies over both the dart and the comet.
    Ellipse(img, {c.x + len * 0.2f, c.y}, len * 0.45f, thick * 0.45f, Lighten(col, 0.8f));
    return img;
}

Image MuzzleFlash(const PictureRequest& r) {
    Image img(48, 48);
    const float t = MemberProgress(r);
    // Grows over the first frames, then thins out and fades.
    const float grow = t < 0.5f ? 0.4f + 1.2f * t : 1.0f;
    // Full strength until the flash has reached its size at t = 0.5, then down to 1 - 0.5 * 1.6 =
    // 0.2, so the last frame is faint but still there.
    const float alpha = t < 0.5f ? 1.0f : 1.0f - (t - 0.5f) * 1.6f;
    const P c{24, 24};
    const Rgba col = Lighten(LookColour(r.item), 0.35f);
    Glow(img, c, 22.0f * grow, WithAlpha(col, alpha));
    Star(img, c, 20.0f * grow, 6.0f * grow, 6, t * 30.0f, WithAlpha(col, alpha));
    Circle(img, c, 5.0f * grow, WithAlpha(kWhite, alpha));
    return img;
}

// A ring and six rays run outward while they thin and fade. The item turns the rays by 13 degrees
// a step, and its + 7 moves the hue by Fract(7 * 0.618) = 0.33 from that of the muzzle flash with
// the same number.
Image HitSpark(const PictureRequest& r) {
    Image img(64, 64);
    const float t = MemberProgress(r);
    const P c{32, 32};
    const Rgba col = Lighten(LookColour(r.item + 7), 0.25f);
    const float alpha = 1.0f - t * 0.85f;
    Ring(img, c, 6.0f + 22.0f * t, 4.0f * (1.0f - t) + 1.0f, WithAlpha(col, alpha));
    for (int k = 0; k < 6; ++k) {
        float a = static_cast<float>(k) * 60.0f + static_cast<float>(r.item) * 13.0f;
        // Both ends of a ray move out, the inner one by 18 and the outer by 20, so the ray travels
        // more than it grows. At t = 1 it ends 30 from the centre, just inside the half width of
        // 32.
        Line(img, Polar(c, 4.0f + 18.0f * t, a), Polar(c, 10.0f + 20.0f * t, a), 3.0f * (1.0f - t) + 1.0f, WithAlpha(kWhite, alpha));
    }
    if (t < 0.3f) Circle(img, c, 8.0f * (1.0f - t), WithAlpha(kWhite, alpha));
    return img;
}

Image Smoke(const PictureRequest& r) {
    // Near white: the game tints each puff with its own colour.
    Image img(48, 48);
    const float t = MemberProgress(r);
    // The alpha falls from 0.85 to about 0.26 while the four puffs drift apart and swell, so the
    // smoke thins as it spreads.
    const float alpha = 0.85f * (1.0f - t * 0.7f);
    const Rgba col{0.92f, 0.92f, 0.95f, alpha};
    for (int k = 0; k < 4; ++k) {
        float a = static_cast<float>(k) * 90.0f + static_cast<float>(r.item) * 17.0f;
        Circle(img, Polar({24, 24}, 4.0f + 7.0f * t, a), 7.0f + 7.0f * t, col);
    }
    Circle(img, {24, 24}, 8.0f + 6.0f * t, Lighten(col, 0.5f));
    return img;
}

// These are item numbers of the explosion family alone; the same number in another family is a
// different look.
constexpr int kBlazeLook = 50;
constexpr int kGravityOrbLook = 68;

// The gravity orb: a dark sphere that pulls, a violet rim and rings drawn in toward it.
Image GravityOrb(const PictureRequest& r) {
    const int size = 224;
    Image img(size, size);
    const P c{112, 112};
    const float t = MemberProgress(r);
    // Holds full strength for the first four fifths, then drops to 0.2 at the end. The sphere, its
    // rim, the glow and the rings share this value, so the orb fades as one piece.
    const float alpha = t < 0.8f ? 1.0f : 1.0f - (t - 0.8f) / 0.2f * 0.8f;
    Glow(img, c, 110.0f, {0.55f, 0.25f, 0.95f, 0.7f * alpha});
    Circle(img, c, 84.0f, {0.7f, 0.45f, 1.0f, alpha});
    Circle(img, c, 76.0f, {0.1f, 0.02f, 0.18f, alpha});
    for (int k = 0; k < 3; ++k) {
        // The three rings run a third of a cycle apart and make two whole cycles over the
        // animation, so their places at t = 1 are those at t = 0. As `u` goes from 0 to 1 a ring
        // shrinks from radius 82 to 8 and brightens, and it ends beneath the bright centre of
        // radius 10 drawn after the loop.
        const float u = Fract(t * 2.0f + static_cast<float>(k) / 3.0f);
        Ring(img, c, 74.0f * (1.0f - u) + 8.0f, 3.0f, {0.85f, 0.7f, 1.0f, alpha * (0.4f + 0.6f * u)});
    }
    Circle(img, c, 10.0f, {0.95f, 0.85f, 1.0f, alpha});
    return img;
}

Image Explosion(const PictureRequest& r) {
    // The special looks are tried before the common fireball below, which would otherwise draw
    // their numbers too. DrawThunderLook fills `spell` and reports whether it did; a false answer
    // passes the request on.
    if (Image spell; DrawThunderLook(r, spell)) return spell;
    if (IsMeteorLook(r.item)) return MeteorBlast(r);
    if (IsNovaLook(r.item)) return NovaBlast(r);
    const int n = r.item;
    if (n == kGravityOrbLook) return GravityOrb(r);
    // The blaze that takes the blizzard's place bursts as big as the blizzard's stronger falls.
    const int size = n == kBlazeLook ? 192 : 112 + (n % 5) * 20;
    Image img(size, size);
    const float t = MemberProgress(r);
    const P c{size * 0.5f, size * 0.5f};
    const float R = size * 0.46f;
    // Mostly fire; the blizzard's falls (17 and its stronger form 34) burst in ice blue, apart from
    // the blaze (50) that replaces them, and every fourth other look burns cold or arcane so kinds
    // stay apart.
    const bool ice = n == 17 || n == 34;
    // Ice gives 0.58 for item 17 and 0.55 for item 34. Of the rest, those that leave 3 when
    // divided by 4 land in 0.5..0.8 and the others in 0..0.1: item 3 gives 0.5 + 0.3 * 0.854 =
    // 0.756, item 4 gives 0.1 * 0.472 = 0.047.
    const float hue = ice ? 0.55f + 0.03f * static_cast<float>(n % 2)
                      : n % 4 == 3 ? 0.5f + 0.3f * Fract(static_cast<float>(n) * kGolden)
                                   : 0.1f * Fract(static_cast<float>(n) * kGolden);
    const Rgba fire = Hsv(hue, 0.9f, 1.0f);
    // The hue is at most 0.8 here, so adding 0.06 stays below 1 and needs no wrapping.
    const Rgba core = Lighten(Hsv(hue + 0.06f, 0.7f, 1.0f), 0.6f);
    const Rgba smoke{0.35f, 0.32f, 0.3f, 1};
    // A fireball swells over the first third, then breaks into puffs that drift out and go grey.
    const float swell = Clamp01(t / 0.3f);
    // Starts just as `swell` reaches 1, so the fireball has stopped growing before it begins to
    // break up.
    const float fade = Clamp01((t - 0.3f) / 0.7f);
    // The square delays the fade: halfway through it, at t = 0.65, the alpha is still 0.75. At t =
    // 1 it is 0, and since every part below is multiplied by it, the last frame of a longer
    // animation is empty; a single-frame request stays at t = 0 and is drawn in full.
    const float alpha = 1.0f - fade * fade;
    Glow(img, c, R * (0.6f + 0.4f * swell), WithAlpha(fire, 0.8f * alpha));
    for (int k = 0; k < 8; ++k) {
        float a = static_cast<float>(k) * 45.0f + static_cast<float>(n) * 11.0f;
        // At the end the furthest lobe centre is 0.7 * 1.2 = 0.84 R out and a lobe's radius is
        // 0.32 * 0.5 = 0.16 R, which makes exactly R, or 0.46 of the picture's size. Raising one
        // of these factors can push the puffs over the edge.
        float dist = R * (0.15f + 0.25f * swell + 0.3f * fade) * (0.8f + 0.4f * Hash01(static_cast<std::uint32_t>(n), static_cast<std::uint32_t>(k)));
        float lobe = R * (0.18f + 0.14f * swell) * (1.0f - 0.5f * fade);
        Circle(img, Polar(c, dist, a), lobe, WithAlpha(Mix(fire, smoke, fade), alpha));
    }
    const float coreR = R * (0.25f + 0.2f * swell) * (1.0f - fade);
    // The core shrinks to nothing as the fade runs, and this skips it once it is smaller than half
    // a pixel.
    if (coreR > 0.5f) Circle(img, c, coreR, WithAlpha(core, alpha));
    // The shock ring appears a little before the fade starts, then runs from 0.45 R out to 0.95 R
    // and thins to one pixel.
    if (t > 0.2f) Ring(img, c, R * (0.45f + 0.5f * fade), R * 0.06f * (1.0f - fade) + 1.0f, WithAlpha(Lighten(fire, 0.5f), alpha * 0.8f));
    return img;
}

// The energy orbs (columns 2, 6, 7 and 17): a round charge with a dark rim, so it reads on light
// grounds as well as dark ones, and a hot core that pulses over the frames.
Image EnergyOrb(const PictureRequest& r) {
    Image img(144, 144);
    const P c{72, 72};
    const float t = MemberProgress(r);
    const float pulse = 0.92f + 0.08f * std::sin(t * 2.0f * kPi);
    // Incinerate sends columns 2, 6, 7 and 17 here, so the last colour belongs to 17. A further
    // column would also turn out violet until it gets a case of its own.
    const Rgba col = r.item == 2   ? Rgba{0.35f, 0.85f, 1.0f, 1}
                     : r.item == 6 ? Rgba{1.0f, 0.55f, 0.2f, 1}
                     : r.item == 7 ? Rgba{0.45f, 1.0f, 0.6f, 1}
                                   : Rgba{0.75f, 0.45f, 1.0f, 1};
    Glow(img, c, 70.0f, WithAlpha(col, 0.6f));
    Circle(img, c, 50.0f * pulse, Darken(col, 0.7f));
    Circle(img, c, 44.0f * pulse, col);
    Circle(img, c, 27.0f * pulse, Lighten(col, 0.55f));
    // The highlight sits up and to the left of the middle, which makes the flat discs look like a
    // ball.
    Circle(img, {c.x - 9.0f, c.y - 9.0f}, 10.0f * pulse, kWhite);
    return img;
}

// The item is the column and the member is the frame. Companion columns are asked first, then the
// spells' own columns, then the waves, the flame puff and the orbs; a column nobody claims ends as
// the plain flame below.
Image Incinerate(const PictureRequest& r) {
    if (Image own; DrawCompanionColumn(r, own)) return own;
    if (Image spell; DrawSpellColumn(r, spell)) return spell;
    if (IsWaveColumn(r.item)) return Wave(r);
    if (r.item == 1) return FlamePuff(r);
    if (r.item == 2 || r.item == 6 || r.item == 7 || r.item == 17) return EnergyOrb(r);
    Image img(64, 96);
    const float t = MemberProgress(r);
    // Three flickers over the animation, between 0.6 and 1.0. At its tallest the flame is 86 high
    // from a foot at 92, so its tip stays 6 pixels below the top edge.
    const float flicker = 0.8f + 0.2f * std::sin(t * 6.0f * kPi);
    const Rgba outer = Hsv(Fract(0.03f + static_cast<float>(r.item) * 0.11f), 0.95f, 1.0f);
    Flame(img, {32, 92}, 24.0f, 86.0f * flicker, WithAlpha(outer, 0.9f), Lighten(outer, 0.6f));
    return img;
}

// The member chooses the colour and the item is the frame.
Image Thunder(const PictureRequest& r) {
    Image img(128, 512);
    static constexpr float kHues[] = {0.15f, 0.52f, 0.78f, 0.0f};
    // Member 3 is drawn white before the table is consulted; the remainder keeps larger members
    // inside the four hues.
    const Rgba col = r.member == 3 ? kWhite : Hsv(kHues[r.member % 4], 0.7f, 1.0f);
    const float t = ItemProgress(r);
    const float alpha = t < 0.7f ? 1.0f : 1.0f - (t - 0.7f) / 0.3f * 0.9f;
    // The item is part of the seed, so the bolt takes a new path on each frame and seems to
    // crackle.
    const std::uint32_t seed = Hash(static_cast<std::uint32_t>(r.member), static_cast<std::uint32_t>(r.item));
    // A wide half-transparent stroke first, then a thin bright one on top. Both use the same ends,
    // segments, seed and jitter, which is what keeps the bright core inside its halo; change them
    // together.
    Bolt(img, {64, 0}, {64, 500}, 12, seed, 26.0f, 14.0f, WithAlpha(col, alpha * 0.5f));
    Bolt(img, {64, 0}, {64, 500}, 12, seed, 26.0f, 6.0f, WithAlpha(Lighten(col, 0.7f), alpha));
    Glow(img, {64, 490}, 50.0f, WithAlpha(col, alpha));
    return img;
}

Image Orbital(const PictureRequest& r) {
    Image img(192, 192);
    const float t = ItemProgress(r);
    const P c{96, 96};
    const Rgba col{1.0f, 0.45f, 0.25f, 1.0f};
    // Two phases, each with its own 0..1 progress `g`: a target ring closes on a crosshair until t
    // = 0.6, then the strike flashes. At t = 0.3, g is 0.5 and the ring's radius is 88 * 0.5 + 8 =
    // 52.
    if (t < 0.6f) {
        float g = t / 0.6f;
        Ring(img, c, 88.0f * (1.0f - g) + 8.0f, 4.0f, WithAlpha(col, 0.6f + 0.4f * g));
        Line(img, {c.x - 20, c.y}, {c.x + 20, c.y}, 3, col);
        Line(img, {c.x, c.y - 20}, {c.x, c.y + 20}, 3, col);
    } else {
        float g = (t - 0.6f) / 0.4f;
        Glow(img, c, 92.0f, WithAlpha(Lighten(col, 0.5f), 1.0f - g * 0.8f));
        // The white flash starts at radius 56 and shrinks to 6 as it fades to nothing, while the
        // glow behind it still has a fifth of its strength on the last frame.
        Circle(img, c, 50.0f * (1.0f - g) + 6.0f, WithAlpha(kWhite, 1.0f - g));
    }
    return img;
}

Image ElectricZone(const PictureRequest& r) {
    Image img(256, 256);
    static constexpr float kHues[] = {0.58f, 0.14f, 0.78f};
    const Rgba col = Hsv(kHues[r.member % 3], 0.75f, 1.0f);
    const float t = ItemProgress(r);
    const P c{128, 128};
    // The ring is as wide as the zone's hit box (1.6 units at scale 1); sparks reach past it.
    Glow(img, c, 100, WithAlpha(col, 0.35f));
    Ring(img, c, 80, 5, WithAlpha(col, 0.9f));
    for (int k = 0; k < 6; ++k) {
        // The six sparks stand 60 degrees apart and turn by 60 degrees over the animation, so at
        // the end they stand where their neighbours began and the turning shows no jump when the
        // frames repeat.
        float a = static_cast<float>(k) * 60.0f + t * 60.0f;
        // The frame number goes into the seed, so the sparks change shape from frame to frame and
        // do not merely rotate.
        Bolt(img, Polar(c, 24, a), Polar(c, 96, a + 20.0f), 5, Hash(static_cast<std::uint32_t>(r.item), static_cast<std::uint32_t>(k)), 10.0f, 3.0f,
             Lighten(col, 0.5f));
    }
    return img;
}

Image FireRing(const PictureRequest& r) { return DrawGrowingFireRing(r); }

// A white glow and a gold ring sweep outward together. The ring ends at radius 240 of the 256
// available, and both keep some alpha on the last frame.
Image FieldWipe(const PictureRequest& r) {
    Image img(512, 512);
    const float t = ItemProgress(r);
    const P c{256, 256};
    const Rgba gold{1.0f, 0.85f, 0.4f, 1};
    Glow(img, c, 60.0f + 196.0f * t, WithAlpha(kWhite, 1.0f - t * 0.7f));
    Ring(img, c, 40.0f + 200.0f * t, 16.0f * (1.0f - t) + 3.0f, WithAlpha(gold, 1.0f - t * 0.8f));
    return img;
}

Image FieldWipeMark(const PictureRequest&) {
    Image img(400, 400);
    const P c{200, 200};
    Ellipse(img, c, 190, 150, {0.1f, 0.08f, 0.1f, 0.7f});
    Ring(img, c, 130, 5, {1.0f, 0.8f, 0.35f, 0.8f});
    for (int k = 0; k < 8; ++k) Star(img, Polar(c, 130, static_cast<float>(k) * 45.0f), 12, 5, 4, 0, {1.0f, 0.85f, 0.4f, 0.9f});
    return img;
}

Image Blizzard(const PictureRequest& r) {
    Image img(256, 256);
    const float t = ItemProgress(r);
    const Rgba col = r.member == 0 ? Rgba{0.7f, 0.9f, 1.0f, 0.9f} : Rgba{1, 1, 1, 0.9f};
    Glow(img, {128, 128}, 126, {0.7f, 0.85f, 1.0f, 0.3f});
    for (int k = 0; k < 40; ++k) {
        // The constants 1 and 2 give x and y separate random values, and the member gives each
        // layer its own arrangement. The frame is left out of the hash, so a flake keeps its
        // column through the animation.
        float x = Hash01(static_cast<std::uint32_t>(k), 1, static_cast<std::uint32_t>(r.member)) * 256.0f;
        // Each flake falls by one picture height over the animation and wraps to the top, so t = 1
        // puts it back where it was at t = 0. Its turn of 120 degrees is two steps of a
        // six-pointed star, so its outline matches there too.
        float y = Fract(Hash01(static_cast<std::uint32_t>(k), 2, static_cast<std::uint32_t>(r.member)) + t) * 256.0f;
        Star(img, {x, y}, 6, 2, 6, t * 120.0f, col);
    }
    return img;
}

Image MagicCircle(const PictureRequest& r) {
    Image img(256, 256);
    const float t = ItemProgress(r);
    const P c{128, 128};
    const Rgba col{0.75f, 0.45f, 1.0f, 0.9f};
    Ring(img, c, 118, 4, col);
    Ring(img, c, 90, 3, col);
    for (int k = 0; k < 12; ++k) {
        float a = static_cast<float>(k) * 30.0f + t * 45.0f;
        // The marks go round with the angle but stay upright; the - 4 centres the 8 by 8 square on
        // its point of the circle of radius 104, between the two rings.
        RoundRect(img, Polar(c, 104, a).x - 4, Polar(c, 104, a).y - 4, 8, 8, 2, Lighten(col, 0.4f));
    }
    std::array<P, 6> hex;
    // Makes the corners of two triangles: before turning, k = 0..2 give 0, 120 and 240 degrees,
    // and k = 3..5 with their extra 60 come to 60, 180 and 300. The minus sign turns them against
    // the outer marks.
    for (int k = 0; k < 6; ++k) hex[static_cast<std::size_t>(k)] = Polar(c, 86, static_cast<float>(k) * 120.0f - t * 60.0f + (k >= 3 ? 60.0f : 0.0f));
    for (int k = 0; k < 3; ++k) Line(img, hex[static_cast<std::size_t>(k)], hex[static_cast<std::size_t>((k + 1) % 3)], 3, col);
    // Joins the second triangle's corners within their own half of the array: 3 to 4, 4 to 5, and
    // 5 back to 3, since 3 + (5 + 1) % 3 is 3.
    for (int k = 3; k < 6; ++k) Line(img, hex[static_cast<std::size_t>(k)], hex[static_cast<std::size_t>(3 + (k + 1) % 3)], 3, col);
    return img;
}

Image Shield(const PictureRequest& r) {
    Image img(140, 140);
    const float t = MemberProgress(r);
    const P c{70, 70};
    const Rgba col = Hsv(0.5f + 0.05f * static_cast<float>(r.item), 0.6f, 1.0f);
    Circle(img, c, 64, WithAlpha(col, 0.18f));
    // More charges, a thicker rim.
    Ring(img, c, 62, 2.0f + 1.5f * static_cast<float>(r.item), WithAlpha(col, 0.85f));
    // A highlight slides over a quarter of the circle, from the upper left at -120 degrees to the
    // upper right at -30, so the bubble seems to turn.
    Circle(img, Polar(c, 40, -120.0f + t * 90.0f), 8, WithAlpha(kWhite, 0.7f));
    return img;
}

// Offsets are measured from the centre of a head of radius 15, so the hat has to be drawn after
// the head and given the same point. The crown and the horns keep fixed colours and ignore `col`.
void HeroHat(Image& img, int look, P head, Rgba col) {
    switch (look % 5) {
        case 1: {  // pointed hat
            std::array<P, 3> hat{P{head.x - 16, head.y - 6}, P{head.x + 16, head.y - 6}, P{head.x + 4, head.y - 38}};
            Polygon(img, hat, col);
            break;
        }
        case 2: RoundRect(img, head.x - 15, head.y - 18, 30, 14, 6, col); break;  // helmet
        case 3: Circle(img, {head.x, head.y - 4}, 17, WithAlpha(col, 0.9f)); break;  // hood
        case 4: Star(img, {head.x, head.y - 16}, 12, 6, 5, 0, {1.0f, 0.85f, 0.2f, 1}); break;  // crown
        default:  // horns
            Line(img, {head.x - 10, head.y - 10}, {head.x - 18, head.y - 28}, 5, kWhite);
            Line(img, {head.x + 10, head.y - 10}, {head.x + 18, head.y - 28}, 5, kWhite);
            break;
    }
}

// The member is the unit's look, the item its motion, and the frame the step within that motion.
// The picture is built from the ground up: shadow, legs, body, arm, weapon or spell glow, head,
// hat and marks, with the tint for hurt motions last.
Image Hero(const PictureRequest& r) {
    Image img(100, 120);
    const int look = r.member + 1;
    const int motion = r.item;  // Nomal, MoveA, MoveB, MoveBx, MoveAa, MoveBa, MoveBax, MoveC, MoveCx, Nomalx
    // Counted from the motion's own first frame, so the poses below do not depend on where the
    // motion lies in the whole sequence.
    const int f = r.frame - r.firstFrame;
    // One motion can carry several of these flags: 6 walks, attacks and is hurt at once, while 9
    // is hurt and stands still. The numbers follow the list above, so reordering the motions means
    // changing all four tests.
    const bool hurt = motion == 3 || motion == 6 || motion == 8 || motion == 9;
    const bool attack = motion == 4 || motion == 5 || motion == 6;
    const bool cast = motion == 7 || motion == 8;
    const bool walking = motion >= 1 && motion <= 6;
    // Frames 0, 1 and 2 give -6, 0 and 6 pixels, or -9, 0 and 9 for motions 2 and 5. The legs use
    // it with opposite signs, so they pass each other on the middle frame.
    const float stride = walking ? static_cast<float>(f - 1) * (motion == 2 || motion == 5 ? 9.0f : 6.0f) : 0.0f;
    // The body sinks as the legs spread, by a quarter of the stride: 1.5 pixels at a stride of 6.
    // Motions that do not walk sway by one pixel on odd frames instead.
    const float bob = walking ? std::fabs(stride) * 0.25f : static_cast<float>(f % 2);
    const Rgba cloth = ExperimentCloth(look, LookColour(look * 3, 0.7f, 0.85f));
    const Rgba skin = ExperimentSkin(look, {1.0f, 0.84f, 0.68f, 1});
    // Added to the parts above the ground. The feet at y = 110 and the shadow leave it out, so the
    // body bobs while the feet stay planted.
    const float y0 = 4.0f + bob;
    Ellipse(img, {50, 114}, 24, 5, {0, 0, 0, 0.3f});
    Line(img, {44, 84 + y0}, {44 + stride, 110}, 9, Darken(cloth, 0.5f));
    Line(img, {56, 84 + y0}, {56 - stride, 110}, 9, Darken(cloth, 0.5f));
    RoundRect(img, 32, 50 + y0, 36, 40, 12, cloth);
    P hand = attack ? P{80, 40 + y0} : P{70, 76 + y0};
    Line(img, {64, 58 + y0}, hand, 8, Darken(cloth, 0.2f));
    if (attack) Line(img, hand, {92, 16 + y0 - static_cast<float>(f) * 4.0f}, 4, {0.85f, 0.9f, 1.0f, 1});
    if (cast) Glow(img, {78, 70 + y0}, 16.0f + static_cast<float>(f) * 4.0f, LookColour(look, 0.6f));
    P head{50, 36 + y0};
    Circle(img, head, 15, skin);
    Circle(img, {head.x + 5, head.y - 1}, 2.2f, kInk);
    HeroHat(img, look, head, Darken(cloth, 0.25f));
    ExperimentMarks(img, look, head, y0, f);
    // Runs after the parts are drawn so that it covers hat and marks too. Empty pixels are skipped
    // and the others keep their alpha, which leaves the outline unchanged; even frames take the
    // stronger tint, which makes the flashing.
    if (hurt) {
        // Hurt frames flash: the whole figure takes a red-white tint.
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                Rgba c = img.At(x, y);
                if (c.a > 0.0f) img.Set(x, y, WithAlpha(Mix(c, {1.0f, 0.35f, 0.35f, 1}, f % 2 ? 0.35f : 0.6f), c.a));
            }
    }
    return img;
}

// 27 kinds: nine silhouettes, three tiers (bigger, horned, then crowned), each kind its own hue.
void EnemyBody(Image& img, int kind, P c, float s, float squash, float phase) {
    const Rgba col = Hsv(Fract(static_cast<float>(kind) * 0.37f), 0.75f, 0.9f);
    const Rgba dark = Darken(col, 0.45f);
    const float swing = std::sin(phase * 2.0f * kPi);
    // The shapes are written in units of a 72-pixel picture. `S` scales a length, while `Y` turns
    // a vertical offset from the centre into a picture position and flattens it by `squash`. Pass
    // offsets unscaled, and use `Y` for heights, or a part will not follow when the body
    // collapses.
    auto S = [&](float v) { return v * s; };
    auto Y = [&](float dy) { return c.y + dy * s * squash; };
    // Takes its height, gap and radius in unscaled units. The pupils are shifted by 0.3 of the
    // eye's radius to +x, so the creature looks to the right.
    auto eyes = [&](float dy, float gap, float r) {
        Circle(img, {c.x - S(gap), Y(dy)}, S(r), kWhite);
        Circle(img, {c.x + S(gap), Y(dy)}, S(r), kWhite);
        Circle(img, {c.x - S(gap) + S(r * 0.3f), Y(dy)}, S(r * 0.5f), kInk);
        Circle(img, {c.x + S(gap) + S(r * 0.3f), Y(dy)}, S(r * 0.5f), kInk);
    };
    switch (kind % 9) {
        case 0:  // slime
            // The slime gets wider by as much as it gets lower, and the other way round, so it
            // seems to keep its volume.
            Ellipse(img, {c.x, Y(8)}, S(26 + 3 * swing), S(20 - 3 * swing) * squash, col);
            eyes(4, 8, 4);
            break;
        case 1:  // bat
            for (float side : {-1.0f, 1.0f}) {
                // The wing tip beats between 24 units above the centre and 4 above it, while the
                // two inner corners stay put. `side` mirrors the wing.
                std::array<P, 3> wing{P{c.x + side * S(8), Y(0)}, P{c.x + side * S(34), Y(-14 - 10 * swing)}, P{c.x + side * S(26), Y(10)}};
                Polygon(img, wing, dark);
            }
            Circle(img, {c.x, Y(0)}, S(13), col);
            eyes(-2, 5, 3);
            break;
        case 2:  // ghost
            Fill(img, c.x - S(24), Y(-26), c.x + S(24), Y(26),
                 [&](P p) {
                     float wave = std::sin((p.x - c.x) / S(5) + phase * 2.0f * kPi) * S(3);
                     // The maximum cuts the rounded body with the region above a wavy line, which
                     // gives a rippling hem. The wave advances by a full turn as `phase` goes from
                     // 0 to 1, so it joins up over the cycle.
                     return std::max(SdBox(p, {c.x, Y(2)}, S(20), S(22) * squash, S(18)), p.y - (Y(20) + wave));
                 },
                 WithAlpha(Lighten(col, 0.4f), 0.85f));
            eyes(-4, 7, 4);
            break;
        case 3:  // spider
            for (int k = 0; k < 4; ++k)
                for (float side : {-1.0f, 1.0f}) {
                    // Neighbouring legs move in opposite directions, and so do the beast's legs
                    // further down.
                    float lift = (k % 2 ? swing : -swing) * 8.0f;
                    Line(img, {c.x + side * S(8), Y(4 + 3 * static_cast<float>(k))},
                         {c.x + side * S(28), Y(16 + 3 * static_cast<float>(k) + lift)}, S(3), dark);
                }
            Ellipse(img, {c.x, Y(6)}, S(16), S(13) * squash, col);
            eyes(2, 5, 3);
            break;
        case 4:  // golem
            Line(img, {c.x - S(10), Y(14)}, {c.x - S(10) + S(swing * 8), Y(28)}, S(9), dark);
            Line(img, {c.x + S(10), Y(14)}, {c.x + S(10) - S(swing * 8), Y(28)}, S(9), dark);
            RoundRect(img, c.x - S(22), Y(-20), S(44), S(38) * squash, S(6), col);
            eyes(-6, 9, 4);
            break;
        case 5:  // eye
            for (int k = 0; k < 5; ++k) {
                float x = c.x + S(-16 + 8 * static_cast<float>(k));
                // The + k inside the sine sets each tentacle a little behind the last one, so the
                // motion runs along the row as a ripple.
                Line(img, {x, Y(10)}, {x + S(std::sin(phase * 2.0f * kPi + static_cast<float>(k)) * 5), Y(28)}, S(4), dark);
            }
            Circle(img, {c.x, Y(0)}, S(20), col);
            Circle(img, {c.x, Y(0)}, S(11), kWhite);
            Circle(img, {c.x + S(3 * swing), Y(0)}, S(5), kInk);
            break;
        case 6:  // mushroom
            RoundRect(img, c.x - S(9), Y(0), S(18), S(24) * squash, S(6), {0.95f, 0.9f, 0.8f, 1});
            Ellipse(img, {c.x, Y(-2)}, S(26), S(16) * squash, col);
            Circle(img, {c.x - S(10), Y(-6)}, S(4), kWhite);
            Circle(img, {c.x + S(8), Y(-9)}, S(3), kWhite);
            eyes(10, 4, 2.5f);
            break;
        case 7: {  // knight
            std::array<P, 3> body{P{c.x, Y(-18)}, P{c.x - S(22), Y(26)}, P{c.x + S(22), Y(26)}};
            Polygon(img, body, col);
            Circle(img, {c.x, Y(-18)}, S(12), Darken(col, 0.2f));
            RoundRect(img, c.x - S(8), Y(-20), S(16), S(4), S(1), kInk);
            Line(img, {c.x + S(20), Y(20)}, {c.x + S(28), Y(-20 + 4 * swing)}, S(4), {0.85f, 0.85f, 0.9f, 1});
            break;
        }
        default:  // beast
            for (int k = 0; k < 4; ++k) {
                float x = c.x + S(-18 + 12 * static_cast<float>(k));
                float step = (k % 2 ? swing : -swing) * 8.0f;
                Line(img, {x, Y(6)}, {x + S(step), Y(24)}, S(6), dark);
            }
            Ellipse(img, {c.x, Y(4)}, S(28), S(14) * squash, col);
            Circle(img, {c.x + S(26), Y(-6)}, S(11), col);
            Circle(img, {c.x + S(29), Y(-8)}, S(2.5f), kInk);
            break;
    }
    // Kinds 0 to 8 are plain, 9 to 17 get horns, and from 18 on they get horns and a crown. Kind
    // 23, for example, is silhouette 23 % 9 = 5 in tier 2.
    const int tier = kind / 9;
    if (tier >= 1) {
        for (float side : {-1.0f, 1.0f}) {
            std::array<P, 3> horn{P{c.x + side * S(6), Y(-18)}, P{c.x + side * S(14), Y(-18)}, P{c.x + side * S(14), Y(-32)}};
            Polygon(img, horn, {0.95f, 0.92f, 0.8f, 1});
        }
    }
    if (tier >= 2) Star(img, {c.x, Y(-34)}, S(9), S(4), 5, 0, {1.0f, 0.82f, 0.15f, 1});
}

// 64, 88 and 112 pixels for the three tiers. Walking and dying both take their size from here, so
// a creature does not change size when it dies.
int EnemySize(int kind) { return 64 + (kind / 9) * 24; }

// Boss 23's trap parts show its frames D to F: a bar of iron spikes on a dark plate, the spikes
// rising over the three frames. Nothing like the boss itself, which walks on frames A to C.
constexpr int kTrapBoss = 23;

Image TrapPart(int size, int frame) {
    Image img(size, size);
    const float cx = static_cast<float>(size) * 0.5f, base = static_cast<float>(size) * 0.62f;
    const float halfWidth = static_cast<float>(size) * 0.46f, plate = static_cast<float>(size) * 0.09f;
    const Rgba dark{0.12f, 0.1f, 0.09f, 1}, rust{0.62f, 0.34f, 0.16f, 1}, steel{0.86f, 0.88f, 0.9f, 1};
    RoundRect(img, cx - halfWidth, base - plate, 2.0f * halfWidth, 2.0f * plate, plate * 0.6f, dark);
    RoundRect(img, cx - halfWidth + 2.0f, base - plate + 2.0f, 2.0f * halfWidth - 4.0f, 3.0f, 1.5f, rust);
    // Frames 0, 1 and 2 raise the spikes to 0.55, 0.775 and 1.0 of their full height, while the
    // plate stays where it is.
    const float rise = 0.55f + 0.225f * static_cast<float>(frame);
    const int spikes = 7;
    for (int k = 0; k < spikes; ++k) {
        // The plate is split into seven equal slots and the + 0.5 puts a spike in the middle of
        // its slot, so k = 3 stands exactly at the centre.
        const float x = cx - halfWidth + (2.0f * halfWidth) * (static_cast<float>(k) + 0.5f) / static_cast<float>(spikes);
        const float h = static_cast<float>(size) * 0.22f * rise * (k % 2 ? 0.8f : 1.0f);
        const float w = halfWidth / static_cast<float>(spikes) * 0.75f;
        std::array<P, 3> spike{P{x - w, base - plate}, P{x + w, base - plate}, P{x, base - plate - h}};
        Polygon(img, spike, dark);
        // The steel face is narrower than the dark spike, lies mostly left of its middle and stops
        // 2 pixels below its tip, so the dark colour remains as an outline and a shaded side.
        std::array<P, 3> edge{P{x - w * 0.55f, base - plate - 1.0f}, P{x + w * 0.15f, base - plate - 1.0f}, P{x, base - plate - h + 2.0f}};
        Polygon(img, edge, steel);
    }
    return img;
}

Image EnemyWalk(const PictureRequest& r) {
    const int size = EnemySize(r.item);
    // The size is still the boss's own, 112 pixels for kind 23, so the trap's frames match the
    // walking ones. Members 3, 4 and 5 become trap frames 0, 1 and 2.
    if (r.item == kTrapBoss && r.member >= 3) return TrapPart(size, r.member - 3);
    Image img(size, size);
    // Half a step in, so no two frames of the cycle sit on the same point of the swing.
    const float phase = (static_cast<float>(r.member) + 0.5f) / static_cast<float>(std::max(1, r.memberCount));
    const float s = static_cast<float>(size) / 72.0f;
    // The absolute value gives two hops per cycle. With three members the phases are 1/6, 1/2 and
    // 5/6, so the body is lifted by about 5.2, 0 and 5.2 times `s`, while the shadow, drawn first,
    // stays on the ground.
    const float bob = std::fabs(std::sin(phase * 2.0f * kPi)) * 6.0f * s;
    Ellipse(img, {size * 0.5f, size * 0.9f}, size * 0.3f, size * 0.06f, {0, 0, 0, 0.3f});
    EnemyBody(img, r.item, {size * 0.5f, size * 0.56f - bob}, s, 1.0f, phase);
    return img;
}

// The member chooses the way of dying: 0 collapses, 1 bursts and the others dissolve. Progress
// comes from the frame between the request's first and last frame, not from the member or the
// item.
Image EnemyDeath(const PictureRequest& r) {
    const int size = EnemySize(r.item);
    const float s = static_cast<float>(size) / 72.0f;
    const float t = Progress(r.frame - r.firstFrame, r.lastFrame - r.firstFrame + 1);
    Image body(size, size);
    if (r.member == 0) {
        // Collapses flat onto the ground.
        float squash = 1.0f - 0.75f * t;
        // Flattening happens about the body's centre, so that centre is moved down as well: at t =
        // 1 the squash is 0.25 and the centre has dropped by 0.3 * 0.75 = 0.225 of the size.
        // Without it the flattened body would hang in the air.
        EnemyBody(body, r.item, {size * 0.5f, size * 0.56f + size * 0.3f * (1.0f - squash)}, s, squash, 0.0f);
        body.Fade(1.0f - 0.6f * t);
        return body;
    }
    // The whole body is drawn once in a pose that does not depend on t, and its pixels are then
    // carried into a second image. Working in place would read pixels that had already been moved.
    EnemyBody(body, r.item, {size * 0.5f, size * 0.56f}, s, 1.0f, 0.0f);
    Image img(size, size);
    if (r.member == 1) {
        // Bursts into four pieces flying apart.
        const float spread = static_cast<float>(size) * 0.22f * t;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                Rgba c = body.At(x, y);
                if (c.a <= 0.0f) continue;
                int dx = x < size / 2 ? -1 : 1, dy = y < size / 2 ? -1 : 1;
                // A pixel moves with the quarter it lies in. At size 64 and t = 1 the spread is
                // 14.08, so each quarter shifts 14 pixels outward in both directions, and its
                // alpha falls to 0.3 of what it was.
                img.Blend(x + static_cast<int>(static_cast<float>(dx) * spread), y + static_cast<int>(static_cast<float>(dy) * spread),
                          WithAlpha(c, c.a * (1.0f - 0.7f * t)), 1.0f);
            }
        return img;
    }
    // Dissolves into light, pixel by pixel.
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            Rgba c = body.At(x, y);
            // The hash depends on the pixel's place and not on the frame, so a pixel that has
            // vanished stays gone as the threshold rises. At t = 1 about 85 percent are gone and
            // the rest have turned white.
            if (c.a <= 0.0f || Hash01(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y), 9) < t * 0.85f) continue;
            img.Set(x, y, WithAlpha(Mix(c, kWhite, t), c.a));
        }
    return img;
}

Image Spirit(const PictureRequest& r) {
    if (Image own; DrawSatelliteLook(r, own)) return own;
    // A ghost with a solid body and a dark rim, its tail swaying: it reads as a companion of its
    // own above the unit's hat, not as a wisp of light on it. The body sits in the picture's upper
    // part, so the tail ends where the hat begins.
    Image img(96, 96);
    const float up = -13.0f;
    const float phase = MemberProgress(r);
    const Rgba col = LookColour(r.item + 3, 0.6f);
    const Rgba rim = Darken(col, 0.75f);
    Glow(img, {48, 40 + up}, 40, WithAlpha(col, 0.6f));
    // The entire figure is drawn first in the rim colour, 3 pixels larger, and then again in its
    // own colour. Finishing one pass before the next hides the rims between the overlapping
    // circles, leaving a single outline round the whole.
    for (int pass = 0; pass < 2; ++pass) {
        const float grow = pass == 0 ? 3.0f : 0.0f;
        const Rgba fill = pass == 0 ? rim : col;
        for (int k = 4; k >= 1; --k) {
            const float u = static_cast<float>(k) / 4.0f;
            // The sway is multiplied by `u` below, so the tail hardly moves near the body and
            // swings up to 8 pixels at its tip; the u * 0.5 in the phase bends it into a curve.
            const float sway = std::sin((phase + u * 0.5f) * 2.0f * kPi) * 8.0f;
            Circle(img, {48.0f + sway * u, 44.0f + up + 30.0f * u}, 15.0f * (1.0f - u * 0.55f) + grow, fill);
        }
        Circle(img, {48, 40 + up}, 21.0f + grow, fill);
    }
    Circle(img, {44, 35 + up}, 8, Lighten(col, 0.6f));
    Circle(img, {41, 40 + up}, 3, kInk);
    Circle(img, {55, 40 + up}, 3, kInk);
    return img;
}

// The ground is mixed from `base`, `dark` and `light`. `accent` is kept for small details on
// decorations, such as the bush's berry and the crystal.
struct LandPalette {
    Rgba base, dark, light, accent;
};

LandPalette PaletteOf(int land) {
    static const LandPalette kPalettes[] = {
        {{0.36f, 0.6f, 0.3f, 1}, {0.25f, 0.45f, 0.2f, 1}, {0.5f, 0.72f, 0.38f, 1}, {0.95f, 0.9f, 0.4f, 1}},   // meadow
        {{0.82f, 0.72f, 0.48f, 1}, {0.68f, 0.56f, 0.36f, 1}, {0.92f, 0.85f, 0.62f, 1}, {0.55f, 0.45f, 0.3f, 1}},  // desert
        {{0.86f, 0.9f, 0.96f, 1}, {0.7f, 0.78f, 0.88f, 1}, {0.97f, 0.98f, 1.0f, 1}, {0.55f, 0.7f, 0.9f, 1}},   // snow
        {{0.3f, 0.14f, 0.12f, 1}, {0.18f, 0.08f, 0.08f, 1}, {0.5f, 0.2f, 0.12f, 1}, {1.0f, 0.5f, 0.1f, 1}},    // lava
        // Murky and dark: a mid-tone ground is the one where neither a dark outline nor a bright
        // spell stands out.
        {{0.19f, 0.25f, 0.18f, 1}, {0.12f, 0.17f, 0.12f, 1}, {0.26f, 0.32f, 0.22f, 1}, {0.55f, 0.4f, 0.6f, 1}},  // swamp
        {{0.5f, 0.5f, 0.52f, 1}, {0.38f, 0.38f, 0.42f, 1}, {0.62f, 0.62f, 0.64f, 1}, {0.8f, 0.75f, 0.55f, 1}},  // stone
        {{0.24f, 0.2f, 0.36f, 1}, {0.15f, 0.12f, 0.25f, 1}, {0.35f, 0.3f, 0.5f, 1}, {0.6f, 0.9f, 1.0f, 1}},    // void
        {{0.55f, 0.42f, 0.3f, 1}, {0.42f, 0.3f, 0.2f, 1}, {0.66f, 0.52f, 0.38f, 1}, {0.35f, 0.55f, 0.25f, 1}},  // dirt
    };
    // Eight grounds repeat: land 17 is ground 1, the desert, on its third round. `land` must not
    // be negative, since the remainder would then be negative and the cast would turn it into a
    // huge index.
    LandPalette p = kPalettes[static_cast<std::size_t>(land % 8)];
    // Later areas of the same ground read a little darker.
    float shade = 0.08f * static_cast<float>(land / 8);
    // Land 17 is darkened by 0.08 * 2 = 0.16. The accent is left as it is, so the details keep
    // their colour in later areas.
    p.base = Darken(p.base, shade), p.dark = Darken(p.dark, shade), p.light = Darken(p.light, shade);
    return p;
}

Image Ground(const PictureRequest& r) {
    const int size = 256;
    Image img(size, size);
    const LandPalette pal = PaletteOf(r.item);
    const std::uint32_t seed = static_cast<std::uint32_t>(r.item) * 31u + 5u;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float fx = static_cast<float>(x), fy = static_cast<float>(y);
            // The coarse noise has 256 / 32 = 8 cells across the tile and the fine one 256 / 8 =
            // 32, which are the periods passed in, so both repeat exactly at the edges. If the
            // tile size or a divisor changes, the period has to follow or seams will show.
            float n = 0.6f * PeriodicNoise(fx / 32.0f, fy / 32.0f, 8, seed) + 0.4f * PeriodicNoise(fx / 8.0f, fy / 8.0f, 32, seed + 1);
            // A quiet ground: only a third of the way to the palette's dark and light, so
            // nothing in it reads as a hazard or a pickup.
            Rgba c = n < 0.5f ? Mix(pal.dark, pal.base, 0.67f + n * 0.66f) : Mix(pal.base, pal.light, (n - 0.5f) * 0.66f);
            // The two mixes meet without a step: at n = 0.5 the first gives 0.67 + 0.33 = 1, pure
            // base, and the second starts from pure base. Setting the alpha to 1 makes the tile
            // opaque.
            img.Set(x, y, WithAlpha(c, 1.0f));
        }
    // Small faint marks in the ground's own dark, drawn at every wrapped position so the tile
    // joins its neighbours.
    for (int k = 0; k < 24; ++k) {
        // The last arguments 1, 2 and 3 draw separate random values for x, y and radius from the
        // same mark number, and the seed holds the item, so each land has its own pattern.
        P p{Hash01(seed, static_cast<std::uint32_t>(k), 1) * size, Hash01(seed, static_cast<std::uint32_t>(k), 2) * size};
        float rr = 2.0f + Hash01(seed, static_cast<std::uint32_t>(k), 3) * 3.0f;
        for (int ox = -1; ox <= 1; ++ox)
            for (int oy = -1; oy <= 1; ++oy)
                Circle(img, {p.x + static_cast<float>(ox * size), p.y + static_cast<float>(oy * size)}, rr, WithAlpha(pal.dark, 0.3f));
    }
    return img;
}

// The item sets the land's palette and the member the shape. The four shapes have pictures of
// different sizes, so the size has to be read from the image.
Image Decoration(const PictureRequest& r) {
    const LandPalette pal = PaletteOf(r.item);
    switch (r.member % 4) {
        case 0: {  // rock
            Image img(80, 64);
            std::array<P, 6> rock{P{8, 58}, P{14, 26}, P{34, 10}, P{60, 16}, P{74, 40}, P{70, 58}};
            // The land's dark is mixed 60 percent toward a fixed grey, so the rock still looks
            // like stone and yet suits its ground. The bush and the tree do the same with greens.
            Polygon(img, rock, Mix(pal.dark, Rgba{0.5f, 0.5f, 0.52f, 1}, 0.6f));
            Line(img, {30, 20}, {46, 34}, 3, Lighten(pal.dark, 0.4f));
            return img;
        }
        case 1: {  // bush
            Image img(96, 72);
            const Rgba leaf = Mix(pal.base, Rgba{0.2f, 0.55f, 0.25f, 1}, 0.6f);
            // The sine arches the five circles: the middle one sits at about y = 34 and the outer
            // two near 44.
            for (int k = 0; k < 5; ++k) Circle(img, {20.0f + 14.0f * static_cast<float>(k), 44.0f - 10.0f * std::sin(static_cast<float>(k) * 0.8f)}, 18, k % 2 ? leaf : Darken(leaf, 0.2f));
            Circle(img, {40, 36}, 4, pal.accent);
            return img;
        }
        case 2: {  // tree
            Image img(96, 128);
            RoundRect(img, 40, 70, 16, 54, 4, {0.42f, 0.3f, 0.2f, 1});
            const Rgba crown = Mix(pal.dark, Rgba{0.15f, 0.45f, 0.2f, 1}, 0.6f);
            Circle(img, {48, 52}, 36, crown);
            Circle(img, {36, 40}, 16, Lighten(crown, 0.15f));
            return img;
        }
        default: {  // crystal
            Image img(64, 96);
            std::array<P, 4> gem{P{32, 4}, P{54, 48}, P{32, 92}, P{10, 48}};
            Polygon(img, gem, WithAlpha(pal.accent, 0.9f));
            std::array<P, 3> facet{P{32, 4}, P{54, 48}, P{32, 48}};
            Polygon(img, facet, WithAlpha(Lighten(pal.accent, 0.5f), 0.9f));
            return img;
        }
    }
}

Image Rain(const PictureRequest& r) {
    Image img(720, 1280);
    const float t = ItemProgress(r);
    const Rgba col{0.75f, 0.85f, 1.0f, 0.45f};
    for (int k = 0; k < 140; ++k) {
        float x = Hash01(static_cast<std::uint32_t>(k), 11) * 760.0f - 20.0f;
        // The drops run from y = -60 to 1340 while the picture is 1280 high and a drop is 44 long,
        // so they wrap while out of sight. At t = 1 they are back at their places for t = 0, which
        // lets the frames loop.
        float y = Fract(Hash01(static_cast<std::uint32_t>(k), 12) + t) * 1400.0f - 60.0f;
        Line(img, {x, y}, {x - 10, y + 44}, 2.5f, col);
    }
    return img;
}

// Stands in where no symbol is available; the kind is taken modulo 6. The shapes are centred on
// `c` and `r` is roughly half their height, which is why the flame starts at c.y + r and is 2 r
// tall.
void Emblem(Image& img, int kind, P c, float r, Rgba col) {
    switch (kind % 6) {
        case 0: Star(img, c, r, r * 0.45f, 5, 0, col); break;
        case 1: Ring(img, c, r * 0.75f, r * 0.3f, col); break;
        case 2: {
            std::array<P, 4> d{P{c.x, c.y - r}, P{c.x + r * 0.7f, c.y}, P{c.x, c.y + r}, P{c.x - r * 0.7f, c.y}};
            Polygon(img, d, col);
            break;
        }
        case 3:  // sword
            Line(img, {c.x - r * 0.7f, c.y + r * 0.7f}, {c.x + r * 0.7f, c.y - r * 0.7f}, r * 0.22f, col);
            Line(img, {c.x - r * 0.6f, c.y + r * 0.1f}, {c.x - r * 0.1f, c.y + r * 0.6f}, r * 0.22f, col);
            break;
        case 4: Flame(img, {c.x, c.y + r}, r * 0.6f, r * 2.0f, col, Lighten(col, 0.6f)); break;
        default: {  // shield
            std::array<P, 5> s{P{c.x - r * 0.75f, c.y - r * 0.8f}, P{c.x + r * 0.75f, c.y - r * 0.8f}, P{c.x + r * 0.7f, c.y + r * 0.1f},
                               P{c.x, c.y + r}, P{c.x - r * 0.7f, c.y + r * 0.1f}};
            Polygon(img, s, col);
            break;
        }
    }
}

// The look of the portrait's family: its frame colour, the symbol's colour and the frame's
// roundness. Every member of a family shares it, with its own hue where the family is large.
struct PortraitLook {
    Rgba frame, symbol;
    float radius;
};

PortraitLook LookOfPortrait(int id) {
    // The ranges below are ranges of icon rows, not of portrait ids. Ids that share a row share a
    // look, apart from the classes, where the id is tested as well.
    const int row = IconIdFor(id);
    if (row >= 1 && row <= 20) {  // spells (and their traits): round medallions, one hue per spell
        const Rgba f = Hsv(Fract(static_cast<float>(row) * kGolden), 0.65f, 0.5f);
        return {f, Lighten(Hsv(Fract(static_cast<float>(row) * kGolden), 0.35f, 1.0f), 0.3f), 54.0f};
    }
    if (row >= 21 && row <= 27) return {Hsv(0.42f + 0.012f * static_cast<float>(row - 21), 0.6f, 0.42f), {0.85f, 1.0f, 0.9f, 1}, 26.0f};
    if (row >= 28 && row <= 34) return {Hsv(0.76f + 0.012f * static_cast<float>(row - 28), 0.55f, 0.45f), {0.97f, 0.88f, 1.0f, 1}, 26.0f};
    if (row >= 41 && row <= 64) {  // classes: navy with a gold symbol; mastered forms gold with navy
        // The row alone cannot tell a mastered form from its class, since both fall in 41..64, so
        // this looks at the portrait id.
        const bool mastered = id >= 71 && id <= 94;
        const Rgba navy{0.14f, 0.18f, 0.38f, 1}, gold{1.0f, 0.82f, 0.35f, 1};
        return mastered ? PortraitLook{Darken(gold, 0.15f), navy, 10.0f} : PortraitLook{navy, gold, 10.0f};
    }
    if (row >= 301 && row <= 311) {  // field items: dark slate, the symbol in the item's colour
        static const Rgba kItem[11] = {{0.45f, 0.7f, 1.0f, 1}, {0.4f, 0.62f, 1.0f, 1}, {0.35f, 0.55f, 1.0f, 1},
                                       {1.0f, 0.4f, 0.42f, 1}, {0.85f, 0.58f, 0.35f, 1}, {0.85f, 0.88f, 0.95f, 1},
                                       {1.0f, 0.84f, 0.3f, 1}, {1.0f, 0.93f, 0.5f, 1}, {0.5f, 0.95f, 0.6f, 1},
                                       {0.45f, 0.92f, 0.7f, 1}, {0.4f, 0.9f, 0.85f, 1}};
        // The table has eleven entries for rows 301 to 311; widening the range above without
        // adding colours would read past its end.
        return {{0.16f, 0.18f, 0.22f, 1}, kItem[row - 301], 20.0f};
    }
    if (row >= 331 && row <= 335) return {{0.36f, 0.3f, 0.4f, 1}, {0.92f, 0.9f, 0.8f, 1}, 14.0f};
    return {Hsv(Fract(static_cast<float>(row) * 0.013f), 0.5f, 0.5f), kWhite, 16.0f};
}

// Draws a white-on-transparent symbol in `col` with a soft shadow under it.
void DrawSymbol(Image& img, const Image& symbol, int x, int y, Rgba col) {
    // The first pass lays down the shadow, 3 pixels right and down, and the second puts the symbol
    // over it.
    for (int pass = 0; pass < 2; ++pass) {
        const int off = pass == 0 ? 3 : 0;
        const Rgba c = pass == 0 ? Rgba{0, 0, 0, 0.45f} : col;
        for (int sy = 0; sy < symbol.height(); ++sy)
            for (int sx = 0; sx < symbol.width(); ++sx) {
                // The symbol's alpha serves as a stencil and its own colours are ignored, so one
                // symbol can be drawn in whatever colour the panel needs.
                const float a = symbol.At(sx, sy).a;
                if (a > 0.0f) img.Blend(x + sx + off, y + sy + off, c, a);
            }
    }
}

Image AbilityPortrait(const PictureRequest& r) {
    const int id = r.item;
    // Research perks and artifacts have their own drawn pictures; the other families take the
    // icon set's symbols.
    if (IsResearchPerk(id)) return ResearchPortrait(id);
    if (HasArtifactPortrait(id)) return ArtifactPortrait(id);
    Image img(112, 112);
    // A null result means there is no symbol for this id, and the drawn emblem at the end is used
    // instead.
    if (const Image* symbol = IconFor(id)) {
        const PortraitLook look = LookOfPortrait(id);
        Panel(img, 2, 2, 108, 108, look.radius, look.frame, 4);
        if (const Image* own = TraitIconFor(id)) {
            // A trait: its own symbol on its spell's medallion, the spell's symbol in a badge.
            DrawSymbol(img, *own, (112 - own->width()) / 2 - 6, (112 - own->height()) / 2 - 6, look.symbol);
            // The badge is a dark disc with a lighter one 3 pixels smaller on top. The spell's
            // symbol is shrunk to 26 pixels and placed at 73, so its middle falls on 73 + 13 = 86,
            // the centre of both discs.
            Circle(img, {86, 86}, 21, Darken(look.frame, 0.45f));
            Circle(img, {86, 86}, 18, look.symbol);
            Image small(26, 26);
            // The scale comes from the width alone, so a square symbol fills the small image
            // exactly.
            Blit(small, *symbol, 0, 0, 26.0f / static_cast<float>(symbol->width()));
            DrawSymbol(img, small, 73, 73, Darken(look.frame, 0.2f));
            return img;
        }
        DrawSymbol(img, *symbol, (112 - symbol->width()) / 2, (112 - symbol->height()) / 2, look.symbol);
        return img;
    }
    // Without the icon set: the drawn emblems.
    const Rgba fill = Hsv(Fract(static_cast<float>(id / 100) * 0.23f + static_cast<float>(id % 100) * 0.013f), 0.55f, 0.75f);
    Panel(img, 2, 2, 108, 108, 16, fill, 4);
    Emblem(img, id, {56, 56}, 30, Lighten(fill, 0.75f));
    return img;
}

// A journal entry: a page in its kind's colour (survive parchment, hunt leather, final night
// with gold) with the entry's own symbol and its kind's badge. Without a symbol (no icon set, or
// a slot no entry uses) the page shows a drawn book in the entry's own hue.
Image JournalPortrait(const PictureRequest& r) {
    Image img(128, 128);
    // Used directly as an index into the two tables of three below, so it has to be 0, 1 or 2.
    const int kind = JournalKindOf(r.item);
    static const Rgba kPage[3] = {{0.86f, 0.76f, 0.56f, 1}, {0.56f, 0.26f, 0.22f, 1}, {0.2f, 0.17f, 0.32f, 1}};
    // Hides the file's own kInk inside this function: here the name is a table of ink colours, one
    // per kind.
    static const Rgba kInk[3] = {{0.3f, 0.2f, 0.12f, 1}, {1.0f, 0.86f, 0.72f, 1}, {1.0f, 0.82f, 0.35f, 1}};
    const Rgba page = kPage[kind], ink = kInk[kind];
    Panel(img, 2, 2, 124, 124, 14, page, 5);
    const Image* symbol = JournalIconFor(r.item);
    const Image* badge = JournalKindIconFor(r.item);
    // Both pictures are needed. If either is missing the book below is drawn, so a page does not
    // come out with a symbol and no badge.
    if (symbol && badge) {
        DrawSymbol(img, *symbol, (128 - symbol->width()) / 2 - 8, (128 - symbol->height()) / 2 - 8, ink);
        Circle(img, {98, 98}, 24, Darken(page, 0.45f));
        Circle(img, {98, 98}, 21, ink);
        Image small(32, 32);
        Blit(small, *badge, 0, 0, 32.0f / static_cast<float>(badge->width()));
        // 82 plus half of 32 is 98, which centres the badge's symbol on its two discs.
        DrawSymbol(img, small, 82, 82, Darken(page, 0.25f));
        return img;
    }
    RoundRect(img, 34, 30, 60, 56, 6, Hsv(Fract(static_cast<float>(r.item) * kGolden), 0.5f, 0.55f));
    Line(img, {64, 32}, {64, 84}, 3, Darken(page, 0.5f));
    return img;
}

// An area: its sky, sun and land, and its landmark standing on the land as a silhouette.
Image AreaPortrait(const PictureRequest& r) {
    Image img(256, 256);
    const LandPalette pal = PaletteOf(r.item);
    const Rgba sky = Hsv(Fract(0.55f + static_cast<float>(r.item) * 0.09f), 0.45f, 0.95f);
    Panel(img, 2, 2, 252, 252, 24, sky, 6);
    Circle(img, {206, 56}, 22, {1.0f, 0.92f, 0.6f, 1});
    // The maximum cuts the inner panel with the area below a wavy horizon between y = 140 and 180.
    // The rounded box keeps the land off the frame, and filling from y = 120 leaves room for the
    // highest crest.
    Fill(img, 8, 120, 248, 248, [&](P p) { return std::max(SdBox(p, {128, 128}, 120, 120, 18), 160.0f + 20.0f * std::sin(p.x * 0.03f) - p.y); }, pal.base);
    if (const Image* landmark = AreaIconFor(r.item)) {
        const float scale = 1.6f;
        Image big(static_cast<int>(static_cast<float>(landmark->width()) * scale), static_cast<int>(static_cast<float>(landmark->height()) * scale));
        Blit(big, *landmark, 0, 0, scale);
        // The landmark's lower edge is fixed at y = 168 whatever its height. The horizon is near y
        // = 147 at the middle of the picture, so the foot overlaps the land and does not float
        // above it.
        DrawSymbol(img, big, (256 - big.width()) / 2, 168 - big.height(), Darken(pal.dark, 0.55f));
    } else {
        Emblem(img, r.item, {128, 110}, 40, Darken(pal.dark, 0.55f));
    }
    return img;
}

// The item number chooses the kind of pickup, and the picture's size grows with its worth for the
// mana balls and the point cells.
Image FieldItem(const PictureRequest& r) {
    const int k = r.item;
    if (k >= 1 && k <= 3) {  // mana balls, small to large
        // A glassy orb in the mana bar's blue, round and without the bolts' glow, so a pickup
        // never reads as a shot; the field outline rims it.
        int size = 28 + 8 * k;
        Image img(size, size);
        P c{size * 0.5f, size * 0.5f};
        const float rr = size * 0.36f;
        const Rgba deep{0.12f, 0.3f, 0.95f, 1}, pale{0.55f, 0.8f, 1.0f, 1};
        // The first function gives the outline and the second the colour at a point: pale at a
        // spot up and to the left of the centre, reaching the deep blue 1.6 radii away from it.
        FillShaded(img, c.x - rr, c.y - rr, c.x + rr, c.y + rr, [&](P p) { return SdCircle(p, c, rr); }, [&](P p) {
            // Lit from the top left.
            const float d = std::hypot(p.x - (c.x - rr * 0.35f), p.y - (c.y - rr * 0.35f)) / (rr * 1.6f);
            return Mix(pale, deep, Clamp01(d));
        });
        Circle(img, {c.x - rr * 0.38f, c.y - rr * 0.38f}, rr * 0.24f, kWhite);
        Circle(img, {c.x + rr * 0.3f, c.y + rr * 0.42f}, rr * 0.1f, WithAlpha(kWhite, 0.7f));
        return img;
    }
    if (k == 4) {  // HP ball
        Image img(44, 44);
        Glow(img, {22, 22}, 22, {1.0f, 0.3f, 0.3f, 0.7f});
        Circle(img, {22, 22}, 14, {0.95f, 0.2f, 0.25f, 1});
        Line(img, {22, 15}, {22, 29}, 4, kWhite);
        Line(img, {15, 22}, {29, 22}, 4, kWhite);
        return img;
    }
    if (k >= 5 && k <= 7) {  // artifact boxes: bronze, silver, gold
        static const Rgba kGrades[] = {{0.72f, 0.45f, 0.25f, 1}, {0.75f, 0.78f, 0.85f, 1}, {1.0f, 0.8f, 0.25f, 1}};
        Rgba col = kGrades[k - 5];
        Image img(64, 58);
        // The body comes first, then the wider lid over its top, then the clasp across the join;
        // another order would hide the clasp or the lid's edge.
        RoundRect(img, 4, 18, 56, 36, 5, Darken(col, 0.2f));
        RoundRect(img, 2, 8, 60, 16, 5, col);
        RoundRect(img, 28, 16, 8, 14, 2, Lighten(col, 0.6f));
        return img;
    }
    if (k == 8) {  // invulnerability charm
        Image img(48, 48);
        Glow(img, {24, 24}, 24, {1.0f, 0.95f, 0.5f, 0.8f});
        Star(img, {24, 24}, 18, 8, 5, 0, {1.0f, 0.85f, 0.2f, 1});
        return img;
    }
    if (k >= 9 && k <= 11) {  // point cells, small to large
        int size = 26 + 6 * (k - 9);
        Image img(size, size);
        P c{size * 0.5f, size * 0.5f};
        float rr = size * 0.42f;
        std::array<P, 4> gem{P{c.x, c.y - rr}, P{c.x + rr * 0.7f, c.y}, P{c.x, c.y + rr}, P{c.x - rr * 0.7f, c.y}};
        // Sizes are 26, 32 and 38 pixels and hues 0.33, 0.43 and 0.53, so the three cells differ
        // in colour as well as in size.
        Polygon(img, gem, Hsv(0.33f + 0.1f * static_cast<float>(k - 9), 0.7f, 0.9f));
        return img;
    }
    // Kinds the drop rules never hand out: a plain tile with a symbol of their own.
    Image img(48, 48);
    const Rgba tile = LookColour(k);
    Panel(img, 2, 2, 44, 44, 10, tile, 3);
    if (const Image* symbol = SpareFieldItemIconFor(k)) {
        Image small(36, 36);
        Blit(small, *symbol, 0, 0, 36.0f / static_cast<float>(symbol->width()));
        DrawSymbol(img, small, 6, 5, Lighten(tile, 0.75f));
    } else {
        Emblem(img, k, {24, 24}, 14, Lighten(tile, 0.75f));
    }
    return img;
}

Image Ending(const PictureRequest& r) {
    Image img(720, 1280);
    // Keeps the letter between A and Z whatever the member; the sky's hue uses the member
    // unclamped and wraps by itself.
    const char letter = static_cast<char>('A' + std::clamp(r.member, 0, 25));
    const Rgba top = Hsv(Fract(0.6f + 0.15f * static_cast<float>(r.member)), 0.5f, 0.45f);
    VerticalGradient(img, top, Lighten(top, 0.5f));
    Circle(img, {360, 520}, 140, {1.0f, 0.95f, 0.75f, 0.9f});
    // Negative below the curve, so the land fills from a horizon that waves between y = 740 and
    // 860 down to the bottom. The filled box starts at 700, above the highest crest.
    Fill(img, 0, 700, 720, 1280, [](P p) { return 800.0f + 60.0f * std::sin(p.x * 0.01f) - p.y; }, Darken(top, 0.4f));
    DrawTextCentred(img, std::string("ENDING ") + letter, 360, 1040, 12, kWhite);
    return img;
}

// Drawn for a family without a style. The printed item number makes the tile recognisable, and the
// member shifts the colour, though item 7 of member 0 and item 0 of member 1 share one and differ
// just by the number.
Image Fallback(const PictureRequest& r) {
    Image img(96, 96);
    Panel(img, 2, 2, 92, 92, 14, LookColour(r.item + r.member * 7, 0.5f, 0.8f), 4);
    DrawTextCentred(img, std::to_string(r.item), 48, 48, 4, kWhite);
    return img;
}

using Style = Image (*)(const PictureRequest&);

// Built on the first call and shared afterwards. The keys are views of string literals, which last
// as long as the program. A family has to match its key letter for letter, and if a key were
// listed twice only one of the entries would be kept.
const std::unordered_map<std::string_view, Style>& Styles() {
    static const std::unordered_map<std::string_view, Style> kStyles = {
        {"title fronts", TitleLogo},
        {"area portraits", AreaPortrait},
        {"field items", FieldItem},
        {"bullet frames", Bullet},
        {"muzzle-fire frames", MuzzleFlash},
        {"incinerate frames", Incinerate},
        {"hit-effect frames", HitSpark},
        {"smoke frames", Smoke},
        {"explosion frames", Explosion},
        {"thunder strikes", Thunder},
        {"orbital strike", Orbital},
        {"falling meteor", FallingMeteor},
        {"meteor ground patches", GroundPatch},
        {"electric zone aura", ElectricZone},
        {"fire ring", FireRing},
        {"tornado", DrawTornado},
        {"field wipe", FieldWipe},
        {"field wipe mark", FieldWipeMark},
        {"blizzard", Blizzard},
        {"magic circle", MagicCircle},
        {"shield frames", Shield},
        {"player looks", Hero},
        {"enemy walk frames", EnemyWalk},
        {"enemy death frames", EnemyDeath},
        {"spirit companion frames", Spirit},
        {"ground tiles", Ground},
        {"terrain decorations", Decoration},
        {"rain overlay", Rain},
        {"ability portraits", AbilityPortrait},
        {"journal portraits", JournalPortrait},
        {"artifact grade frames", ArtifactGradeFrame},
        {"artifact reinforce mark", ArtifactReinforceMark},
        {"blank sprite", Blank},
        {"ending pictures", Ending},
        {"intro pages", IntroPage},
    };
    return kStyles;
}

}  // namespace

Image DrawPicture(const PictureRequest& request) {
    auto it = Styles().find(request.family);
    Image img = it != Styles().end() ? it->second(request) : Fallback(request);
    // The outline comes last because it needs the finished shape. It goes by the family alone, so
    // a placeholder tile for such a family is outlined too.
    if (IsDrawnOverTheField(request.family)) OutlineForField(img);
    return img;
}

// Tells a caller in advance whether DrawPicture would use a real style or the placeholder tile for
// this family.
bool HasStyle(std::string_view family) { return Styles().count(family) != 0; }

}  // namespace assetgen
