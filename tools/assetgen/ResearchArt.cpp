/*
 * Paints a square portrait for a perk from its id alone. The id is split into a level and a node
 * number; a plate and a soft glow go down first, the node's emblem over them, and second-level ids
 * get a ring and two dots on top. Emblems are built from simple shapes placed relative to a centre
 * point, and the painting order within each decides what covers what. The portrait function does
 * no range check, so callers should test the id first.
 */
#include "tools/assetgen/ResearchArt.h"

#include <array>
#include <cmath>

namespace assetgen {

namespace {

constexpr float kPi = 3.14159265f;
constexpr int kSize = 112;
// Each base is one below the first id of its level, because nodes count from 1. The two ranges
// must stay apart: level one ends at 220 + 24 = 244, below 260, so a single comparison can tell
// the levels.
constexpr int kLevel1Base = 220;
constexpr int kLevel2Base = 260;
constexpr int kNodes = 24;

// Ink is for marks on top of light shapes, such as the pupil of the eye and the hands of the
// clock.
const Rgba kInk{0.1f, 0.1f, 0.16f, 1.0f};
const Rgba kLight{0.97f, 0.96f, 0.92f, 1.0f};
const Rgba kSoft{0.78f, 0.84f, 0.95f, 1.0f};

P Polar(P c, float r, float deg) {
    // y grows downwards, so angles run clockwise on screen: 90 points straight down and -90
    // straight up.
    const float a = deg * kPi / 180.0f;
    return {c.x + std::cos(a) * r, c.y + std::sin(a) * r};
}

void Heart(Image& img, P c, float s, Rgba col) {
    // The lobes sit s / 2 either side of c with radius 0.55 s, so they overlap by a tenth of s in
    // the middle and leave no slit. The triangle below then closes the shape.
    Circle(img, {c.x - s * 0.5f, c.y - s * 0.25f}, s * 0.55f, col);
    Circle(img, {c.x + s * 0.5f, c.y - s * 0.25f}, s * 0.55f, col);
    std::array<P, 3> tip{P{c.x - s * 1.02f, c.y - s * 0.05f}, P{c.x + s * 1.02f, c.y - s * 0.05f}, P{c.x, c.y + s * 1.1f}};
    Polygon(img, tip, col);
}

void Coin(Image& img, P c, float r) {
    Circle(img, c, r, {1.0f, 0.84f, 0.35f, 1.0f});
    // Stroke widths are fixed pixels and do not follow r, so the mark suits radii near the 19 and
    // 20 used below.
    Ring(img, c, r * 0.78f, 2.5f, {0.75f, 0.55f, 0.15f, 1.0f});
    Line(img, {c.x - r * 0.25f, c.y - r * 0.45f}, {c.x - r * 0.25f, c.y + r * 0.45f}, 4, {0.75f, 0.55f, 0.15f, 1.0f});
    Ring(img, {c.x + r * 0.02f, c.y - r * 0.2f}, r * 0.25f, 3.5f, {0.75f, 0.55f, 0.15f, 1.0f});
}

void Snowflake(Image& img, P c, float r, Rgba col) {
    for (int k = 0; k < 6; ++k) {
        // Starting at 90 degrees makes two of the six spokes vertical.
        const float a = 60.0f * static_cast<float>(k) + 90.0f;
        const P end = Polar(c, r, a);
        Line(img, c, end, 4, col);
        // The side twigs leave at 0.6 r and are 0.3 r long at 45 degrees, so they end about 0.81 r
        // along the spoke, short of its tip.
        const P mid = Polar(c, r * 0.6f, a);
        Line(img, mid, Polar(mid, r * 0.3f, a + 45.0f), 3, col);
        Line(img, mid, Polar(mid, r * 0.3f, a - 45.0f), 3, col);
    }
}

// The emblem of node n, centred on c, about 60 pixels across.
void Emblem(Image& img, int n, P c) {
    switch (n) {
        // A heart reaches 0.8 s above its centre but 1.1 s below. Lifting it by 4 evens that out:
        // with s = 22 it spans about -21.6 to 20.2 around c.
        case 1: Heart(img, {c.x, c.y - 4}, 22, {1.0f, 0.45f, 0.5f, 1.0f}); break;  // toughness
        case 2: {  // arcane study: an open book under a star
            std::array<P, 4> left{P{c.x, c.y + 2}, P{c.x - 30, c.y - 6}, P{c.x - 30, c.y + 22}, P{c.x, c.y + 28}};
            std::array<P, 4> right{P{c.x, c.y + 2}, P{c.x + 30, c.y - 6}, P{c.x + 30, c.y + 22}, P{c.x, c.y + 28}};
            Polygon(img, left, kLight);
            Polygon(img, right, kSoft);
            Star(img, {c.x, c.y - 20}, 13, 6, 5, -90, {0.75f, 0.6f, 1.0f, 1.0f});
            break;
        }
        case 3: {  // swift incantation: an hourglass
            std::array<P, 3> top{P{c.x - 20, c.y - 26}, P{c.x + 20, c.y - 26}, P{c.x, c.y}};
            std::array<P, 3> bottom{P{c.x - 20, c.y + 26}, P{c.x + 20, c.y + 26}, P{c.x, c.y}};
            Polygon(img, top, kLight);
            Polygon(img, bottom, {1.0f, 0.85f, 0.5f, 1.0f});
            Line(img, {c.x - 24, c.y - 28}, {c.x + 24, c.y - 28}, 5, kSoft);
            Line(img, {c.x - 24, c.y + 28}, {c.x + 24, c.y + 28}, 5, kSoft);
            break;
        }
        case 4: {  // footwork: a boot with speed lines
            RoundRect(img, c.x - 6, c.y - 26, 18, 36, 5, kLight);
            RoundRect(img, c.x - 6, c.y + 4, 34, 16, 7, kLight);
            for (int k = 0; k < 3; ++k) Line(img, {c.x - 30, c.y - 14 + 12.0f * static_cast<float>(k)}, {c.x - 14, c.y - 14 + 12.0f * static_cast<float>(k)}, 3, kSoft);
            break;
        }
        case 5:  // perception: an eye
            Ellipse(img, c, 30, 17, kLight);
            Circle(img, c, 11, {0.35f, 0.7f, 1.0f, 1.0f});
            Circle(img, c, 5, kInk);
            break;
        case 6: {  // long reach: a magnet
            Ring(img, {c.x, c.y - 2}, 18, 10, {1.0f, 0.4f, 0.4f, 1.0f});
            Fill(img, c.x - 30, c.y - 2, c.x + 30, c.y + 30, [&](P p) { return SdBox(p, {c.x, c.y + 14}, 30, 16); }, {0, 0, 0, 0});
            RoundRect(img, c.x - 28, c.y - 2, 10, 24, 2, {1.0f, 0.4f, 0.4f, 1.0f});
            RoundRect(img, c.x + 18, c.y - 2, 10, 24, 2, {1.0f, 0.4f, 0.4f, 1.0f});
            // The light tips start at +18 while the legs end at +22, so they cover the leg ends
            // and leave no gap.
            RoundRect(img, c.x - 28, c.y + 18, 10, 8, 2, kLight);
            RoundRect(img, c.x + 18, c.y + 18, 10, 8, 2, kLight);
            break;
        }
        case 7:  // mana flow: a mana orb with rising streams
            Glow(img, c, 30, {0.3f, 0.6f, 1.0f, 0.7f});
            Circle(img, c, 16, {0.35f, 0.6f, 1.0f, 1.0f});
            Circle(img, {c.x - 5, c.y - 5}, 5, kLight);
            Line(img, {c.x - 26, c.y + 24}, {c.x - 18, c.y - 20}, 3, kSoft);
            Line(img, {c.x + 26, c.y + 24}, {c.x + 18, c.y - 20}, 3, kSoft);
            break;
        case 8: {  // herbalism: a leaf
            // The larger of two signed distances is negative only where a point lies inside both
            // circles, which leaves their lens-shaped overlap. The centres are about 34 apart, so
            // c lies some 17 pixels inside each edge.
            Fill(img, c.x - 30, c.y - 30, c.x + 30, c.y + 30,
                 [&](P p) { return std::max(SdCircle(p, {c.x - 12, c.y + 12}, 34), SdCircle(p, {c.x + 12, c.y - 12}, 34)); },
                 {0.45f, 0.9f, 0.45f, 1.0f});
            Line(img, {c.x - 20, c.y + 20}, {c.x + 16, c.y - 16}, 3, {0.2f, 0.5f, 0.25f, 1.0f});
            break;
        }
        case 9:  // resilience: a heart with a plus
            Heart(img, {c.x, c.y - 4}, 20, {1.0f, 0.5f, 0.55f, 1.0f});
            Line(img, {c.x, c.y - 14}, {c.x, c.y + 8}, 5, kLight);
            Line(img, {c.x - 11, c.y - 3}, {c.x + 11, c.y - 3}, 5, kLight);
            break;
        case 10: {  // warding: a shield
            std::array<P, 5> s{P{c.x - 24, c.y - 26}, P{c.x + 24, c.y - 26}, P{c.x + 22, c.y + 4}, P{c.x, c.y + 28}, P{c.x - 22, c.y + 4}};
            Polygon(img, s, kSoft);
            Line(img, {c.x, c.y - 22}, {c.x, c.y + 20}, 4, kLight);
            break;
        }
        case 11:  // agility: a feather
            Ellipse(img, c, 11, 29, kLight);
            Line(img, {c.x + 8, c.y - 26}, {c.x - 10, c.y + 30}, 3, {0.55f, 0.6f, 0.75f, 1.0f});
            break;
        case 12:  // amplify: widening rings
            // Radii 9, 19 and 29 with alphas 1, 0.75 and 0.5, so the rings weaken as they spread.
            for (int k = 0; k < 3; ++k) Ring(img, c, 9.0f + 10.0f * static_cast<float>(k), 3.5f, WithAlpha(kLight, 1.0f - 0.25f * static_cast<float>(k)));
            Circle(img, c, 5, {1.0f, 0.8f, 0.4f, 1.0f});
            break;
        case 13:  // persistence: a clock
            Circle(img, c, 27, kLight);
            Ring(img, c, 27, 4, kSoft);
            Line(img, c, {c.x, c.y - 18}, 4, kInk);
            Line(img, c, {c.x + 13, c.y + 4}, 4, kInk);
            break;
        case 14:  // treasure hunting: two coins
            Coin(img, {c.x - 9, c.y + 6}, 19);
            Coin(img, {c.x + 10, c.y - 8}, 19);
            break;
        case 15:  // frugality: a coin with a turning arrow
            Coin(img, {c.x + 4, c.y + 4}, 20);
            Ring(img, c, 29, 3, kSoft);
            Star(img, {c.x - 22, c.y - 20}, 8, 3, 3, 30, kSoft);
            break;
        case 16:  // ferocity: three claw marks
            // The strokes are 12 pixels apart and each leans 24 pixels to the right on its way
            // down.
            for (int k = -1; k <= 1; ++k) Line(img, {c.x - 14 + 12.0f * static_cast<float>(k), c.y - 26}, {c.x + 10 + 12.0f * static_cast<float>(k), c.y + 26}, 6, {1.0f, 0.45f, 0.4f, 1.0f});
            break;
        case 17:  // preparation: a fan of cards
            // Cards are 26 wide but set 17 apart, so each later card covers a strip 9 pixels wide
            // of the one before it. The order of these lines is the stacking order.
            RoundRect(img, c.x - 30, c.y - 16, 26, 38, 4, {0.45f, 0.6f, 0.95f, 1.0f});
            RoundRect(img, c.x - 13, c.y - 24, 26, 38, 4, {0.95f, 0.5f, 0.45f, 1.0f});
            RoundRect(img, c.x + 4, c.y - 16, 26, 38, 4, {0.5f, 0.85f, 0.55f, 1.0f});
            break;
        case 18:  // relic memory: a chest
            RoundRect(img, c.x - 26, c.y - 6, 52, 30, 5, {0.8f, 0.6f, 0.3f, 1.0f});
            // The lid ends at -4 and the body starts at -6, so the two overlap; the latch comes
            // last because it lies across that seam.
            RoundRect(img, c.x - 28, c.y - 20, 56, 16, 6, {0.95f, 0.75f, 0.35f, 1.0f});
            RoundRect(img, c.x - 5, c.y - 8, 10, 14, 2, kLight);
            break;
        case 19: {  // joy of growth: a rising arrow over a heart
            Heart(img, {c.x, c.y + 10}, 12, {1.0f, 0.55f, 0.6f, 1.0f});
            std::array<P, 3> head{P{c.x, c.y - 30}, P{c.x - 16, c.y - 12}, P{c.x + 16, c.y - 12}};
            Polygon(img, head, {0.6f, 1.0f, 0.6f, 1.0f});
            // The shaft starts 2 pixels inside the arrowhead, whose base is at -12, so the two
            // join without a seam.
            Line(img, {c.x, c.y - 14}, {c.x, c.y - 2}, 8, {0.6f, 1.0f, 0.6f, 1.0f});
            break;
        }
        case 20:  // blessing: a halo over a glow
            Glow(img, {c.x, c.y + 6}, 30, {1.0f, 0.95f, 0.6f, 0.8f});
            Ellipse(img, {c.x, c.y - 18}, 24, 8, {1.0f, 0.9f, 0.45f, 1.0f});
            // The hole is painted, not cut: a smaller ellipse in a dark tone near the plate's
            // colour leaves a gold band 8 pixels wide at the sides and 4 at top and bottom.
            // Changing the plate colour means changing this one.
            Ellipse(img, {c.x, c.y - 18}, 16, 4, {0.25f, 0.27f, 0.35f, 1.0f});
            Star(img, {c.x, c.y + 10}, 14, 6, 4, 0, kLight);
            break;
        case 21: {  // trap sense: spikes under a guard
            for (int k = -1; k <= 1; ++k) {
                // Spikes are 16 wide at centres 18 apart, which leaves 2 pixels between their
                // feet.
                std::array<P, 3> spike{P{c.x + 18.0f * static_cast<float>(k) - 8, c.y + 26}, P{c.x + 18.0f * static_cast<float>(k) + 8, c.y + 26},
                                       P{c.x + 18.0f * static_cast<float>(k), c.y + 2}};
                Polygon(img, spike, kSoft);
            }
            Ring(img, {c.x, c.y - 12}, 14, 5, {0.55f, 1.0f, 0.6f, 1.0f});
            break;
        }
        case 22:  // blast guard: a bomb
            Circle(img, {c.x - 4, c.y + 6}, 21, {0.35f, 0.37f, 0.45f, 1.0f});
            Circle(img, {c.x - 11, c.y - 1}, 5, kLight);
            Line(img, {c.x + 10, c.y - 10}, {c.x + 20, c.y - 22}, 4, {0.7f, 0.55f, 0.35f, 1.0f});
            Star(img, {c.x + 22, c.y - 25}, 9, 4, 6, 0, {1.0f, 0.75f, 0.3f, 1.0f});
            break;
        case 23: {  // mana spring: a drop over ripples
            Circle(img, {c.x, c.y - 2}, 13, {0.4f, 0.7f, 1.0f, 1.0f});
            // The base of the tip lies 4 pixels above the circle's centre, where a circle of
            // radius 13 is about 12.4 wide to each side. The corners at 12 therefore stay just
            // inside it and the outline runs on smoothly.
            std::array<P, 3> tip{P{c.x - 12, c.y - 6}, P{c.x + 12, c.y - 6}, P{c.x, c.y - 30}};
            Polygon(img, tip, {0.4f, 0.7f, 1.0f, 1.0f});
            Ellipse(img, {c.x, c.y + 22}, 28, 6, WithAlpha(kSoft, 0.8f));
            break;
        }
        // Node 24, and also any number without a case of its own.
        default:  // frozen touch
            Snowflake(img, c, 28, {0.7f, 0.92f, 1.0f, 1.0f});
            break;
    }
}

}  // namespace

// The lower bounds are strict because a base is not itself a perk: 221 to 244 and 261 to 284 pass,
// while 220, 250 and 260 do not.
bool IsResearchPerk(int id) {
    return (id > kLevel1Base && id <= kLevel1Base + kNodes) || (id > kLevel2Base && id <= kLevel2Base + kNodes);
}

Image ResearchPortrait(int id) {
    Image img(kSize, kSize);
    const bool second = id > kLevel2Base;
    // Id 263 is above 260, so it is second level and node 3; id 223 gives the same node and emblem
    // at first level.
    const int node = id - (second ? kLevel2Base : kLevel1Base);
    // A study plate in a steady blue-grey, so the menu's level tints read the same on every node.
    Panel(img, 2, 2, 108, 108, 16, {0.3f, 0.34f, 0.46f, 1.0f}, 4);
    Glow(img, {56, 52}, 44, {0.6f, 0.7f, 0.95f, 0.35f});
    Emblem(img, node, {56, 54});
    if (second) {
        // Drawn after the emblem so that nothing covers it. Radius 51 about the centre at 56 keeps
        // the ring on the plate, which runs from 2 to 110, and the dots sit 12 pixels either side
        // of the middle.
        Ring(img, {56, 56}, 51, 4, {1.0f, 0.8f, 0.35f, 1.0f});
        Circle(img, {44, 100}, 4, {1.0f, 0.85f, 0.4f, 1.0f});
        Circle(img, {68, 100}, 4, {1.0f, 0.85f, 0.4f, 1.0f});
    }
    return img;
}

}  // namespace assetgen
