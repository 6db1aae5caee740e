/*
 * Draws the artifact cards' pictures in code: an object portrait for each id from 101 to 145, the
 * empty slot, the grade frames and the reinforced badge. ArtifactPortrait lays down a backing
 * tinted by grade, looks the id up in kLooks for an object and a colour, and hands both to
 * DrawThing, whose switch paints the object over the backing. Later strokes cover earlier ones, so
 * the order of calls within a case decides what lies in front. Portrait coordinates are pixels on
 * a 112 by 112 canvas with y pointing down. No state is kept between calls.
 */
#include "tools/assetgen/ArtifactArt.h"

#include <array>
#include <cmath>

namespace assetgen {
namespace {

// These bounds size kLooks at 145 - 101 + 1 = 45 entries and limit HasArtifactPortrait, so raising
// kLast needs a new table row with it. A missing row still compiles and leaves a zero entry, whose
// thing is Thing::Ring.
constexpr int kFirst = 101;
constexpr int kLast = 145;
constexpr float kPi = 3.14159265f;

// The order here does not follow the ids; kLooks ties the two together. The switch in DrawThing
// has no default, so an enumerator without a case there would leave a bare backing.
enum class Thing {
    Ring, Amulet, Boot, Lens, Pouch, Magnet, Leaf, Hourglass, Prism, Candle, Glove, Feather, Herb, Coin, Snowflake,
    Crown, Heart, Gear, Bell, Spring, Flask, Ghost, Orb, Dagger, Skull, Axe, Mail, Tome, Crystal, Quill, Staff, Scythe,
    Box, Mirror, Wand, Spear, SunShield, Chalice, Belt, Sigil, StormOrb, FlameHeart, FireFeather, TimeCrown, LuckCrown,
};

// The colour need not be the body's: for Ring, Crown, Hourglass, Flask, SunShield and Chalice it
// tints the gem, sand, liquid or emblem, while the body has a fixed colour.
struct Look {
    Thing thing;
    Rgba colour;
};

// One object per artifact, in id order from 101.
const std::array<Look, kLast - kFirst + 1> kLooks = {{
    {Thing::Ring, {0.9f, 0.15f, 0.2f, 1}},         {Thing::Amulet, {0.7f, 0.72f, 0.76f, 1}},
    {Thing::Boot, {0.62f, 0.4f, 0.22f, 1}},         {Thing::Lens, {0.85f, 0.5f, 0.25f, 1}},
    {Thing::Pouch, {0.3f, 0.5f, 0.95f, 1}},         {Thing::Magnet, {0.85f, 0.2f, 0.2f, 1}},
    {Thing::Leaf, {0.35f, 0.75f, 0.3f, 1}},         {Thing::Hourglass, {0.92f, 0.8f, 0.45f, 1}},
    {Thing::Prism, {0.8f, 0.95f, 1.0f, 1}},         {Thing::Candle, {0.95f, 0.92f, 0.8f, 1}},
    {Thing::Glove, {0.6f, 0.38f, 0.2f, 1}},         {Thing::Feather, {0.92f, 0.95f, 1.0f, 1}},
    {Thing::Herb, {0.3f, 0.8f, 0.35f, 1}},          {Thing::Coin, {1.0f, 0.82f, 0.25f, 1}},
    {Thing::Snowflake, {0.7f, 0.9f, 1.0f, 1}},      {Thing::Crown, {0.25f, 0.45f, 1.0f, 1}},
    {Thing::Heart, {0.35f, 0.7f, 0.3f, 1}},         {Thing::Gear, {0.75f, 0.72f, 0.6f, 1}},
    {Thing::Bell, {0.55f, 0.5f, 0.6f, 1}},          {Thing::Spring, {0.85f, 0.85f, 0.9f, 1}},
    {Thing::Flask, {0.95f, 0.25f, 0.35f, 1}},       {Thing::Ghost, {0.85f, 0.88f, 1.0f, 1}},
    {Thing::Orb, {0.6f, 0.3f, 0.95f, 1}},           {Thing::Dagger, {0.8f, 0.85f, 0.9f, 1}},
    {Thing::Skull, {0.92f, 0.9f, 0.85f, 1}},        {Thing::Axe, {0.75f, 0.75f, 0.8f, 1}},
    {Thing::Mail, {0.5f, 0.55f, 0.6f, 1}},          {Thing::Tome, {0.85f, 0.3f, 0.15f, 1}},
    {Thing::Crystal, {0.35f, 0.75f, 1.0f, 1}},      {Thing::Quill, {0.95f, 0.95f, 0.9f, 1}},
    {Thing::FlameHeart, {0.95f, 0.2f, 0.15f, 1}},   {Thing::Staff, {0.5f, 0.7f, 1.0f, 1}},
    {Thing::TimeCrown, {1.0f, 0.8f, 0.3f, 1}},      {Thing::Scythe, {0.75f, 0.75f, 0.82f, 1}},
    {Thing::Box, {0.8f, 0.55f, 0.25f, 1}},          {Thing::Mirror, {0.85f, 0.55f, 0.95f, 1}},
    {Thing::Wand, {1.0f, 0.6f, 0.9f, 1}},           {Thing::Spear, {0.9f, 0.3f, 0.3f, 1}},
    {Thing::FireFeather, {1.0f, 0.55f, 0.15f, 1}},  {Thing::SunShield, {1.0f, 0.85f, 0.4f, 1}},
    {Thing::Chalice, {0.75f, 0.1f, 0.2f, 1}},       {Thing::LuckCrown, {0.4f, 0.9f, 0.45f, 1}},
    {Thing::StormOrb, {0.3f, 0.9f, 1.0f, 1}},       {Thing::Belt, {0.6f, 0.4f, 0.2f, 1}},
    {Thing::Sigil, {0.9f, 0.15f, 0.15f, 1}},
}};

const Rgba kInk{0.08f, 0.06f, 0.1f, 1.0f};
const Rgba kWhite{1.0f, 1.0f, 1.0f, 1.0f};
const Rgba kGold{1.0f, 0.8f, 0.25f, 1.0f};
const Rgba kWood{0.5f, 0.32f, 0.18f, 1.0f};

// The grade of an artifact id: C for the first fifteen, then B, then A, as the table has them.
int GradeOf(int id) { return id < 116 ? 1 : id < 131 ? 2 : 3; }

// Grades other than 1 and 2 share the last colour, so a frame request with item 0 or 4 comes out
// orange instead of failing.
Rgba GradeColour(int grade) {
    switch (grade) {
        case 1: return {0.89f, 0.89f, 0.89f, 1};
        case 2: return {0.11f, 0.66f, 0.89f, 1};
        default: return {0.89f, 0.52f, 0.11f, 1};
    }
}

// An outline first, then the shape, so every object stands off its backing.
template <typename Draw>
void Outlined(Draw draw, Rgba fill) {
    // The second argument is how far the shape must grow on each side. A disc of radius 25 is
    // first drawn in ink at 28 and then in its fill at 25, which leaves a rim 3 pixels wide.
    draw(kInk, 3.0f);
    // All the ink goes down before any fill, so parts drawn in one callback merge into one
    // silhouette with no line where they join. Parts that need a seam between them take separate
    // calls, as the box and its lid do.
    draw(fill, 0.0f);
}

// The body and gem colours are separate because the callers swap them: Crown and LuckCrown pass
// gold with the look's colour as gem, TimeCrown passes the look's colour as body.
void Crown(Image& img, Rgba c, Rgba gem) {
    Outlined([&](Rgba col, float o) {
        // The valleys at y 56 move up with the offset just as the peaks do, so ink shows along the
        // whole zigzag. The middle peak moves 1.4 times as far, since a sharp tip needs more than
        // the plain offset to keep its rim.
        std::array<P, 7> v{P{26 - o, 78 + o}, P{24 - o, 38 - o}, P{40, 56 - o}, P{56, 30 - o * 1.4f}, P{72, 56 - o}, P{88 + o, 38 - o},
                           P{86 + o, 78 + o}};
        Polygon(img, v, col);
    }, c);
    // The band reaches y 80 while the ink ends at 81, so a thin dark line stays below it. It must
    // follow the outline or the fill would hide it.
    RoundRect(img, 26, 70, 60, 10, 3, Darken(c, 0.25f));
    Circle(img, {56, 62}, 6, gem);
    Circle(img, {38, 66}, 4, gem);
    Circle(img, {74, 66}, 4, gem);
}

// Two discs and a triangle make the heart. At y 52 the left disc's edge lies at about 27.1 and the
// triangle starts at 27, so the sides run on without a step; moving either part breaks that joint.
void HeartShape(Image& img, Rgba c) {
    Outlined([&](Rgba col, float o) {
        Circle(img, {43, 46}, 17 + o, col);
        Circle(img, {69, 46}, 17 + o, col);
        std::array<P, 3> v{P{27 - o, 52}, P{85 + o, 52}, P{56, 88 + o * 1.4f}};
        Polygon(img, v, col);
    }, c);
    Circle(img, {40, 42}, 5, Lighten(c, 0.6f));
}

void FeatherShape(Image& img, Rgba c) {
    Outlined([&](Rgba col, float o) {
        // Turning the point instead of the shape lets the upright ellipse function draw a leaning
        // one. The long axis, 36 each way, runs from lower left to upper right.
        FillAll(img, [o](P p) {
            // An ellipse leaning 45 degrees.
            const float x = (p.x - 58) * 0.7071f + (p.y - 52) * 0.7071f;
            const float y = -(p.x - 58) * 0.7071f + (p.y - 52) * 0.7071f;
            return SdEllipse({x, y}, {0, 0}, 13 + o, 36 + o);
        }, col);
    }, c);
    // The shaft starts at (30, 84), which is about 42 along the long axis where the ellipse ends
    // at 36, so some 6 pixels of bare stem stick out. Quill continues its nib from this same
    // point.
    Line(img, {30, 84}, {82, 24}, 3, Darken(c, 0.45f));
}

// The halo comes first because the ball, 28 wide in radius with its ink, must cover the bright
// centre and leave just the fringe out to 44. StormOrb adds its bolt after this returns.
void OrbShape(Image& img, Rgba c) {
    Glow(img, {56, 56}, 44, WithAlpha(c, 0.7f));
    Outlined([&](Rgba col, float o) { Circle(img, {56, 56}, 25 + o, col); }, c);
    Ring(img, {56, 56}, 16, 3, Lighten(c, 0.5f));
    Circle(img, {48, 47}, 6, WithAlpha(kWhite, 0.85f));
}

// Expects the backing to be in place already, since glows and half-transparent fills blend with
// what lies below. Objects made of strokes skip Outlined and draw the same stroke twice, wide in
// ink and then narrower in colour.
void DrawThing(Image& img, const Look& look) {
    const Rgba c = look.colour;
    switch (look.thing) {
        case Thing::Ring:
            // Ring takes the full width of the band, centred on the radius: 9 in ink under 6 in
            // gold leaves 1.5 pixels of ink on both the inner and the outer edge.
            Ring(img, {56, 64}, 22, 9, kInk);
            Ring(img, {56, 64}, 22, 6, kGold);
            // The stone spans y 26 to 54 and the band's top crosses y 39 to 45, so drawing it last
            // makes the stone sit on the band.
            Outlined([&](Rgba col, float o) {
                std::array<P, 4> g{P{56, 26 - o}, P{70 + o, 40}, P{56, 54 + o}, P{42 - o, 40}};
                Polygon(img, g, col);
            }, c);
            Circle(img, {52, 37}, 3, WithAlpha(kWhite, 0.9f));
            break;
        case Thing::Amulet:
            Line(img, {30, 20}, {56, 58}, 3, kGold);
            Line(img, {82, 20}, {56, 58}, 3, kGold);
            Outlined([&](Rgba col, float o) { Circle(img, {56, 70}, 20 + o, col); }, c);
            Ring(img, {56, 70}, 12, 3, Darken(c, 0.4f));
            break;
        case Thing::Boot:
            Outlined([&](Rgba col, float o) {
                std::array<P, 6> v{P{38 - o, 22 - o}, P{64 + o, 22 - o}, P{64 + o, 62}, P{90 + o, 74}, P{90 + o, 90 + o}, P{38 - o, 90 + o}};
                Polygon(img, v, col);
            }, c);
            // The sole ends at y 92 and the ink at 93, so one pixel of outline still frames it.
            RoundRect(img, 36, 84, 56, 8, 3, Darken(c, 0.5f));
            Line(img, {26, 44}, {14, 44}, 3, WithAlpha(kWhite, 0.8f));
            Line(img, {26, 58}, {10, 58}, 3, WithAlpha(kWhite, 0.8f));
            break;
        case Thing::Lens:
            // A width of 10 under 6 gives 2 pixels of ink on each side, and the round ends of a
            // line carry that rim around the tips. The handle goes first so that the lens rim
            // covers its upper end.
            Line(img, {70, 70}, {92, 92}, 10, kInk);
            Line(img, {70, 70}, {92, 92}, 6, kWood);
            Ring(img, {48, 48}, 26, 9, kInk);
            Ring(img, {48, 48}, 26, 6, c);
            // Half-transparent, so the backing shows through the glass. Its radius of 21 stays
            // inside the ink ring's inner edge at 26 - 4.5 = 21.5.
            Circle(img, {48, 48}, 21, {0.75f, 0.9f, 1.0f, 0.5f});
            Circle(img, {40, 40}, 6, WithAlpha(kWhite, 0.85f));
            break;
        case Thing::Pouch:
            Outlined([&](Rgba col, float o) {
                Ellipse(img, {56, 68}, 30 + o, 24 + o, col);
                std::array<P, 4> v{P{42 - o, 46}, P{70 + o, 46}, P{78 + o, 26 - o}, P{34 - o, 26 - o}};
                Polygon(img, v, col);
            }, c);
            // The tie covers the narrow row at y 46, where the flared neck meets the top of the
            // sack.
            Line(img, {40, 46}, {72, 46}, 4, kGold);
            Star(img, {56, 70}, 10, 4, 4, 0, Lighten(c, 0.7f));
            break;
        case Thing::Magnet:
            Ring(img, {56, 52}, 24, 16, kInk);
            // The larger of one distance and the negated other cuts the second disc out of the
            // first. At 22 from the centre that is max(-8, -6) = -6, inside; at the centre it is
            // max(-30, 16) = 16, outside. The arch so keeps radii 16 to 30.
            Fill(img, 20, 20, 92, 56, [](P p) { return std::max(SdCircle(p, {56, 52}, 30), -SdCircle(p, {56, 52}, 16)); }, c);
            // Each leg is 16 wide and its inner side, x 40 or 72, meets the arch's inner radius of
            // 16 around x 56, so arch and legs read as one piece.
            RoundRect(img, 24, 50, 16, 32, 2, c);
            RoundRect(img, 72, 50, 16, 32, 2, c);
            RoundRect(img, 24, 72, 16, 14, 2, {0.85f, 0.85f, 0.9f, 1});
            RoundRect(img, 72, 72, 16, 14, 2, {0.85f, 0.85f, 0.9f, 1});
            break;
        case Thing::Leaf:
            Outlined([&](Rgba col, float o) {
                FillAll(img, [o](P p) {
                    const float x = (p.x - 56) * 0.7071f - (p.y - 56) * 0.7071f;
                    const float y = (p.x - 56) * 0.7071f + (p.y - 56) * 0.7071f;
                    return SdEllipse({x, y}, {0, 0}, 20 + o, 36 + o);
                }, col);
            }, c);
            Line(img, {34, 78}, {78, 34}, 3, Darken(c, 0.45f));
            Line(img, {20, 92}, {36, 76}, 4, kWood);
            break;
        case Thing::Hourglass:
            RoundRect(img, 28, 18, 56, 10, 3, kWood);
            RoundRect(img, 28, 84, 56, 10, 3, kWood);
            // The wooden caps are already drawn, so the flat edges at y 28 and 84 ignore the
            // offset; growing them would put ink on the wood. The tips overlap by 2 pixels, from
            // 55 to 57, which keeps the neck joined.
            Outlined([&](Rgba col, float o) {
                std::array<P, 3> top{P{34 - o, 28}, P{78 + o, 28}, P{56, 57 + o}};
                std::array<P, 3> bottom{P{56, 55 - o}, P{78 + o, 84}, P{34 - o, 84}};
                Polygon(img, top, col);
                Polygon(img, bottom, col);
            }, {0.8f, 0.9f, 1.0f, 0.9f});
            {
                // Sand has to follow the glass, whose fill is nine tenths opaque and would all but
                // hide it.
                std::array<P, 3> sand{P{42, 84}, P{70, 84}, P{56, 68}};
                Polygon(img, sand, c);
                std::array<P, 3> rest{P{44, 34}, P{68, 34}, P{56, 50}};
                Polygon(img, rest, c);
            }
            break;
        case Thing::Prism:
            Line(img, {6, 64}, {44, 56}, 4, kWhite);
            for (int k = 0; k < 4; ++k) {
                static const Rgba kBands[] = {{1, 0.2f, 0.2f, 1}, {1, 0.85f, 0.2f, 1}, {0.3f, 0.9f, 0.4f, 1}, {0.3f, 0.5f, 1, 1}};
                // The bands start inside the prism and fan out to y 48, 58, 68 and 78. The body
                // drawn afterwards hides their starts, so they seem to leave its right face.
                Line(img, {66, 58}, {106, 48.0f + 10.0f * static_cast<float>(k)}, 4, kBands[k]);
            }
            Outlined([&](Rgba col, float o) {
                std::array<P, 3> v{P{56, 18 - o * 1.5f}, P{86 + o * 1.4f, 86 + o}, P{26 - o * 1.4f, 86 + o}};
                Polygon(img, v, col);
            }, WithAlpha(c, 0.9f));
            break;
        case Thing::Candle:
            Glow(img, {56, 30}, 28, {1.0f, 0.8f, 0.3f, 0.6f});
            // Growing a rectangle by o on every side moves its corner by -o and adds 2o to its
            // size: x 42 to 70 becomes 39 to 73 in ink. Where a formula below leaves out part of
            // this, that edge is usually buried in a neighbouring part.
            Outlined([&](Rgba col, float o) { RoundRect(img, 42 - o, 46 - o, 28 + 2 * o, 48 + 2 * o, 4, col); }, c);
            Ellipse(img, {56, 28}, 8, 15, {1.0f, 0.6f, 0.1f, 1});
            Ellipse(img, {56, 32}, 4, 8, {1.0f, 0.95f, 0.6f, 1});
            RoundRect(img, 32, 92, 48, 8, 3, kGold);
            break;
        case Thing::Glove:
            Outlined([&](Rgba col, float o) {
                RoundRect(img, 34 - o, 46 - o, 44 + 2 * o, 44 + 2 * o, 10, col);
                // Fingers start every 11.5 pixels and are 9 wide, so the gaps are 2.5. The ink
                // grows 3 from both sides and fills them, which is what draws the dark lines
                // between the fingers.
                for (int k = 0; k < 4; ++k)
                    RoundRect(img, 34.0f + 11.5f * static_cast<float>(k) - o, 20 - o, 9 + 2 * o, 34, 4, col);
                // The width grows by o, not 2o, so the right end stays at x 40, inside the palm.
                RoundRect(img, 16 - o, 52 - o, 24 + o, 12 + 2 * o, 6, col);
            }, c);
            RoundRect(img, 32, 84, 48, 10, 3, Darken(c, 0.4f));
            break;
        case Thing::Feather: FeatherShape(img, c); break;
        case Thing::Herb:
            Line(img, {56, 96}, {56, 40}, 4, Darken(c, 0.4f));
            // The pairs sit at y 44, 60 and 76. With ink a leaf is 20 high against a step of 16,
            // so each pair slightly overlaps the one above and the drawing order shows.
            for (int k = 0; k < 3; ++k) {
                const float y = 44.0f + 16.0f * static_cast<float>(k);
                Outlined([&](Rgba col, float o) {
                    Ellipse(img, {42, y}, 14 + o, 7 + o, col);
                    Ellipse(img, {70, y - 6}, 14 + o, 7 + o, col);
                }, c);
            }
            Outlined([&](Rgba col, float o) { Ellipse(img, {56, 28}, 8 + o, 14 + o, col); }, c);
            break;
        case Thing::Coin:
            Outlined([&](Rgba col, float o) { Circle(img, {56, 56}, 32 + o, col); }, c);
            Ring(img, {56, 56}, 25, 3, Darken(c, 0.35f));
            Star(img, {56, 57}, 16, 7, 5, 0, Lighten(c, 0.5f));
            break;
        case Thing::Snowflake:
            // Three full diameters, 60 degrees apart, give six arms. All the ink needs its own
            // loop first; otherwise the ink of a later arm would cross the colour of an earlier
            // one near the centre.
            for (int k = 0; k < 3; ++k) {
                const float a = static_cast<float>(k) * kPi / 3.0f;
                const P e1{56 + std::cos(a) * 36, 56 + std::sin(a) * 36}, e2{56 - std::cos(a) * 36, 56 - std::sin(a) * 36};
                Line(img, e1, e2, 10, kInk);
            }
            for (int k = 0; k < 3; ++k) {
                const float a = static_cast<float>(k) * kPi / 3.0f;
                const P e1{56 + std::cos(a) * 34, 56 + std::sin(a) * 34}, e2{56 - std::cos(a) * 34, 56 - std::sin(a) * 34};
                Line(img, e1, e2, 5, c);
            }
            Circle(img, {56, 56}, 8, kWhite);
            break;
        case Thing::Crown: Crown(img, kGold, c); break;
        case Thing::TimeCrown:
            Crown(img, c, {0.3f, 0.8f, 1.0f, 1});
            Ring(img, {56, 94}, 9, 3, kWhite);
            Line(img, {56, 94}, {56, 88}, 2, kWhite);
            Line(img, {56, 94}, {61, 94}, 2, kWhite);
            break;
        case Thing::LuckCrown:
            Crown(img, kGold, c);
            Circle(img, {56, 96}, 9, kGold);
            Ring(img, {56, 96}, 6, 2, Darken(kGold, 0.4f));
            break;
        case Thing::Heart: HeartShape(img, c); break;
        case Thing::FlameHeart:
            Glow(img, {56, 58}, 46, {1.0f, 0.5f, 0.1f, 0.7f});
            HeartShape(img, c);
            // At angle 0 a four-pointed star points up, down, left and right; 45 turns it onto the
            // diagonals.
            Star(img, {56, 56}, 9, 4, 4, 45, {1.0f, 0.9f, 0.4f, 1});
            break;
        case Thing::Gear:
            // Star with ten points and a shallow inner radius serves as the toothed wheel. It has
            // no offset to grow by, so the ink is a second, larger star with radii 40 and 30
            // against 37 and 28.
            Star(img, {56, 56}, 40, 30, 10, 0, kInk);
            Star(img, {56, 56}, 37, 28, 10, 0, c);
            Circle(img, {56, 56}, 25, c);
            Circle(img, {56, 56}, 11, kInk);
            Line(img, {56, 56}, {56, 38}, 3, Darken(c, 0.5f));
            break;
        case Thing::Bell:
            // The dome's widest row, y 42, runs from x 34 to 78, exactly the top edge of the
            // flared body, so the two join without a shoulder.
            Outlined([&](Rgba col, float o) {
                Circle(img, {56, 42}, 22 + o, col);
                std::array<P, 4> v{P{34 - o, 42}, P{78 + o, 42}, P{90 + o, 82 + o}, P{22 - o, 82 + o}};
                Polygon(img, v, col);
            }, c);
            Circle(img, {56, 90}, 8, kGold);
            Circle(img, {56, 18}, 5, kGold);
            break;
        case Thing::Spring:
            // Pass 0 lays all the ink and pass 1 all the colour. In a single pass the ink of each
            // stroke would cut across the end of the one before, where they share a corner.
            for (int pass = 0; pass < 2; ++pass) {
                for (int k = 0; k < 6; ++k) {
                    const float y0 = 22.0f + 12.0f * static_cast<float>(k), y1 = y0 + 12.0f;
                    // Even strokes run left to right and odd ones back, each starting where the
                    // last ended: (28, 22) to (84, 34), then (84, 34) to (28, 46), down to y 94.
                    const float x0 = k % 2 == 0 ? 28.0f : 84.0f, x1 = k % 2 == 0 ? 84.0f : 28.0f;
                    Line(img, {x0, y0}, {x1, y1}, pass == 0 ? 10.0f : 6.0f, pass == 0 ? kInk : c);
                }
            }
            break;
        case Thing::Flask:
            Outlined([&](Rgba col, float o) {
                Circle(img, {56, 70}, 26 + o, col);
                RoundRect(img, 47 - o, 22 - o, 18 + 2 * o, 30, 3, col);
            }, {0.85f, 0.9f, 1.0f, 1});
            // The second term keeps just what lies at or below y 66, which gives the liquid a flat
            // surface: at y 60 it is 6, so outside. Radius 22 in a flask of 26 leaves 4 pixels of
            // glass around it.
            Fill(img, 30, 66, 82, 96, [](P p) { return std::max(SdCircle(p, {56, 70}, 22), 66.0f - p.y); }, c);
            RoundRect(img, 44, 16, 24, 10, 3, kWood);
            break;
        case Thing::Ghost:
            Outlined([&](Rgba col, float o) {
                Circle(img, {56, 46}, 26 + o, col);
                RoundRect(img, 30 - o, 46, 52 + 2 * o, 38 + o, 2, col);
            }, WithAlpha(c, 0.95f));
            // Drawn after the outline, these three discs cover the ink along the hem and turn it
            // into scallops reaching y 97. They have no rim of their own.
            for (int k = 0; k < 3; ++k) Circle(img, {38.0f + 18.0f * static_cast<float>(k), 88}, 9, WithAlpha(c, 0.95f));
            Ellipse(img, {46, 46}, 5, 8, kInk);
            Ellipse(img, {66, 46}, 5, 8, kInk);
            break;
        case Thing::Orb: OrbShape(img, c); break;
        // The braces are needed: without them the later case labels would jump past the
        // initialisation of bolt, which does not compile.
        case Thing::StormOrb: {
            OrbShape(img, c);
            std::array<P, 6> bolt{P{60, 32}, P{46, 58}, P{56, 58}, P{50, 80}, P{68, 52}, P{58, 52}};
            Polygon(img, bolt, {1.0f, 1.0f, 0.6f, 1});
            break;
        }
        case Thing::Dagger:
            Outlined([&](Rgba col, float o) {
                std::array<P, 4> blade{P{86 + o, 18 - o}, P{92 + o, 26}, P{50, 68 + o}, P{42 - o, 60}};
                Polygon(img, blade, col);
            }, c);
            // The guard's midpoint is (46, 64), the middle of the blade's base, so it hides the
            // blunt end. Moving the blade means moving the guard too.
            Line(img, {34, 52}, {58, 76}, 7, kGold);
            Line(img, {44, 68}, {22, 90}, 8, kWood);
            break;
        case Thing::Skull:
            Outlined([&](Rgba col, float o) {
                Circle(img, {56, 48}, 28 + o, col);
                // The jaw's top stays at y 62 in both passes, as it is buried in the round part,
                // which reaches y 76.
                RoundRect(img, 40 - o, 62, 32 + 2 * o, 26 + o, 6, col);
            }, c);
            Circle(img, {45, 48}, 8, kInk);
            Circle(img, {67, 48}, 8, kInk);
            {
                std::array<P, 3> nose{P{56, 58}, P{61, 68}, P{51, 68}};
                Polygon(img, nose, kInk);
            }
            for (int k = 0; k < 3; ++k) Line(img, {47.0f + 9.0f * static_cast<float>(k), 76}, {47.0f + 9.0f * static_cast<float>(k), 86}, 2, kInk);
            break;
        case Thing::Axe:
            Line(img, {30, 96}, {74, 22}, 10, kInk);
            Line(img, {30, 96}, {74, 22}, 6, kWood);
            Outlined([&](Rgba col, float o) {
                // The head is a disc cut by a vertical line. Both terms take the offset, so the
                // fill starts at x 64 and the ink at 61 and the straight back gets a rim as well
                // as the curve.
                Fill(img, 40, 10, 100, 70, [o](P p) { return std::max(SdCircle(p, {66, 36}, 28 + o), 64.0f - o - p.x); }, col);
            }, c);
            break;
        case Thing::Mail:
            Outlined([&](Rgba col, float o) {
                std::array<P, 6> v{P{30 - o, 24 - o}, P{82 + o, 24 - o}, P{94 + o, 40}, P{82 + o, 92 + o}, P{30 - o, 92 + o}, P{18 - o, 40}};
                Polygon(img, v, col);
            }, c);
            for (int k = 0; k < 4; ++k) Line(img, {34, 40.0f + 14.0f * static_cast<float>(k)}, {78, 40.0f + 14.0f * static_cast<float>(k)}, 2, Lighten(c, 0.4f));
            for (int k = 0; k < 4; ++k) {
                std::array<P, 3> spike{P{28.0f + 18.0f * static_cast<float>(k), 24}, P{36.0f + 18.0f * static_cast<float>(k), 24}, P{32.0f + 18.0f * static_cast<float>(k), 12}};
                Polygon(img, spike, {0.3f, 0.6f, 0.25f, 1});
            }
            break;
        case Thing::Tome:
            Outlined([&](Rgba col, float o) { RoundRect(img, 26 - o, 20 - o, 60 + 2 * o, 74 + 2 * o, 5, col); }, c);
            RoundRect(img, 30, 86, 54, 6, 2, {0.95f, 0.92f, 0.8f, 1});
            RoundRect(img, 26, 20, 10, 74, 3, Darken(c, 0.4f));
            // Unlike the glows behind other objects, this one follows the cover, because it is
            // meant to light the cover itself.
            Glow(img, {60, 52}, 18, {1.0f, 0.7f, 0.2f, 0.9f});
            Star(img, {60, 52}, 10, 4, 4, 0, {1.0f, 0.9f, 0.5f, 1});
            break;
        case Thing::Crystal:
            Outlined([&](Rgba col, float o) {
                std::array<P, 6> v{P{56, 12 - o * 1.5f}, P{80 + o, 36}, P{74 + o, 84}, P{56, 100 + o}, P{38 - o, 84}, P{32 - o, 36}};
                Polygon(img, v, col);
            }, c);
            {
                // The facet shares the corners (56, 12) and (80, 36) with the body, so it stays
                // within the outline. Change those points in both places.
                std::array<P, 4> facet{P{56, 12}, P{80, 36}, P{56, 56}, P{44, 36}};
                Polygon(img, facet, Lighten(c, 0.45f));
            }
            break;
        case Thing::Quill:
            FeatherShape(img, c);
            Line(img, {30, 84}, {20, 96}, 4, kInk);
            Circle(img, {86, 92}, 10, {0.15f, 0.15f, 0.3f, 1});
            break;
        case Thing::Staff:
            Line(img, {30, 100}, {70, 30}, 10, kInk);
            Line(img, {30, 100}, {70, 30}, 6, kWood);
            // Placed between shaft and head, the glow tints the top of the shaft while the head
            // still covers its bright centre.
            Glow(img, {72, 28}, 24, WithAlpha(c, 0.8f));
            Outlined([&](Rgba col, float o) { Circle(img, {72, 28}, 13 + o, col); }, c);
            Circle(img, {68, 24}, 4, kWhite);
            break;
        case Thing::Scythe:
            Line(img, {40, 100}, {62, 18}, 10, kInk);
            Line(img, {40, 100}, {62, 18}, 6, kWood);
            Outlined([&](Rgba col, float o) {
                Fill(img, 10, 8, 70, 60, [o](P p) {
                    // One disc minus another leaves a crescent. The centres are about 13.4 apart,
                    // so it is 34 - 30 + 13.4 = 17.4 at its thickest and open on the far side. The
                    // cutting disc shrinks with o, which puts ink on the inner edge too.
                    return std::max(SdCircle(p, {50, 44}, 34 + o), -SdCircle(p, {44, 56}, 30 - o));
                }, col);
            }, c);
            break;
        case Thing::Box:
            Glow(img, {56, 40}, 34, {1.0f, 0.4f, 0.9f, 0.6f});
            Outlined([&](Rgba col, float o) { RoundRect(img, 24 - o, 50 - o, 64 + 2 * o, 42 + 2 * o, 4, col); }, c);
            // A separate call, so the lid's ink from y 50 to 53 lands on the finished box and
            // draws the seam. The clasp then spans that seam.
            Outlined([&](Rgba col, float o) { RoundRect(img, 20 - o, 34 - o, 72 + 2 * o, 16 + 2 * o, 4, col); }, Lighten(c, 0.2f));
            RoundRect(img, 50, 44, 12, 18, 2, kGold);
            break;
        case Thing::Mirror:
            Line(img, {56, 78}, {56, 102}, 10, kInk);
            Line(img, {56, 78}, {56, 102}, 6, kGold);
            Outlined([&](Rgba col, float o) { Ellipse(img, {56, 46}, 26 + o, 32 + o, col); }, kGold);
            Ellipse(img, {56, 46}, 20, 26, Mix(c, kWhite, 0.3f));
            Line(img, {46, 34}, {54, 26}, 3, WithAlpha(kWhite, 0.9f));
            break;
        case Thing::Wand:
            Line(img, {28, 92}, {64, 48}, 9, kInk);
            Line(img, {28, 92}, {64, 48}, 5, kWhite);
            Glow(img, {70, 40}, 30, WithAlpha(c, 0.8f));
            Star(img, {70, 40}, 22, 9, 5, 0, kInk);
            Star(img, {70, 40}, 19, 8, 5, 0, {1.0f, 0.95f, 0.5f, 1});
            break;
        case Thing::Spear:
            Line(img, {18, 100}, {78, 34}, 9, kInk);
            Line(img, {18, 100}, {78, 34}, 5, kWood);
            Outlined([&](Rgba col, float o) {
                std::array<P, 4> tip{P{98 + o, 12 - o}, P{88, 44 + o}, P{74, 36}, P{66 - o, 22}};
                Polygon(img, tip, col);
            }, c);
            break;
        case Thing::FireFeather:
            Glow(img, {56, 56}, 48, {1.0f, 0.5f, 0.1f, 0.7f});
            FeatherShape(img, c);
            break;
        case Thing::SunShield:
            Outlined([&](Rgba col, float o) {
                std::array<P, 5> s{P{24 - o, 20 - o}, P{88 + o, 20 - o}, P{86 + o, 56}, P{56, 100 + o}, P{26 - o, 56}};
                Polygon(img, s, col);
            }, {0.92f, 0.92f, 0.95f, 1});
            Star(img, {56, 50}, 22, 12, 8, 0, c);
            Circle(img, {56, 50}, 10, {1.0f, 0.95f, 0.7f, 1});
            break;
        case Thing::Chalice:
            Outlined([&](Rgba col, float o) {
                // A disc kept from y 26 downwards makes the bowl. Subtracting o raises the cut as
                // well, so the rim is inked along its flat top.
                Fill(img, 20, 14, 92, 64, [o](P p) { return std::max(SdCircle(p, {56, 26}, 32 + o), 26.0f - o - p.y); }, col);
                RoundRect(img, 50 - o, 56, 12 + 2 * o, 26, 2, col);
                RoundRect(img, 34 - o, 82 - o, 44 + 2 * o, 12 + 2 * o, 4, col);
            }, kGold);
            // The ellipse lies across the flat cut and makes it look like a round opening seen
            // from slightly above.
            Ellipse(img, {56, 28}, 28, 6, c);
            break;
        case Thing::Belt:
            Outlined([&](Rgba col, float o) { RoundRect(img, 8 - o, 42 - o, 96 + 2 * o, 28 + 2 * o, 6, col); }, c);
            RoundRect(img, 38, 34, 36, 44, 6, kInk);
            RoundRect(img, 41, 37, 30, 38, 5, kGold);
            // Ink, gold and then the strap's own colour in shrinking rectangles make the buckle
            // look hollow with the belt running through.
            RoundRect(img, 48, 44, 16, 24, 3, c);
            break;
        case Thing::Sigil:
            Ring(img, {56, 56}, 36, 9, kInk);
            Ring(img, {56, 56}, 36, 5, c);
            Star(img, {56, 58}, 30, 12, 5, 0, kInk);
            Star(img, {56, 58}, 27, 11, 5, 0, c);
            Circle(img, {56, 58}, 6, kInk);
            break;
    }
}

}  // namespace

// Ask this before ArtifactPortrait, which does not check its id: one outside this range would
// index past kLooks.
bool HasArtifactPortrait(int id) { return id == 0 || (id >= kFirst && id <= kLast); }

Image ArtifactPortrait(int id) {
    Image img(112, 112);
    if (id == 0) {
        // The empty slot: a quiet socket, still a mark that reads at 4.5:1 on the dark card.
        const Rgba mark{0.6f, 0.62f, 0.68f, 1.0f};
        Ring(img, {56, 56}, 30, 3, mark);
        Line(img, {56, 42}, {56, 70}, 4, mark);
        Line(img, {42, 56}, {70, 56}, 4, mark);
        return img;
    }
    // Darkening keeps the object brighter than its backing: grade 1's 0.89 becomes 0.89 x 0.45,
    // about 0.4.
    const Rgba back = Darken(GradeColour(GradeOf(id)), 0.55f);
    RoundRect(img, 2, 2, 108, 108, 14, back);
    Glow(img, {56, 56}, 54, WithAlpha(Lighten(back, 0.5f), 0.8f));
    // For id 116 this is entry 15, the crown with blue gems, on the backing of grade 2. The
    // backing and glow must come first or they would cover the object.
    DrawThing(img, kLooks[static_cast<std::size_t>(id - kFirst)]);
    return img;
}

// The grade arrives as the request's item and sets both the colour and the number of pips.
Image ArtifactGradeFrame(const PictureRequest& request) {
    Image img(128, 128);
    const Rgba c = GradeColour(request.item);
    // The outer box minus the inner one leaves a dark band from 62 down to 55 from the centre. The
    // bright band over it runs from 60 to 56, so 2 dark pixels stay outside and 1 inside, and the
    // middle is left unpainted.
    Fill(img, 0, 0, 128, 128, [](P p) { return std::max(SdBox(p, {64, 64}, 62, 62, 14), -SdBox(p, {64, 64}, 55, 55, 10)); },
         Darken(c, 0.35f));
    Fill(img, 0, 0, 128, 128, [](P p) { return std::max(SdBox(p, {64, 64}, 60, 60, 13), -SdBox(p, {64, 64}, 56, 56, 10)); }, c);
    // One to three pips along the bottom edge say the grade without its colour.
    for (int k = 0; k < request.item; ++k) {
        // Subtracting half of item - 1 centres the row on x 64: one pip at 64, two at 58 and 70,
        // three at 52, 64 and 76. Item 0 draws none.
        const float x = 64.0f + 12.0f * (static_cast<float>(k) - 0.5f * static_cast<float>(request.item - 1));
        Circle(img, {x, 120}, 5, Lighten(c, 0.5f));
        Ring(img, {x, 120}, 5, 1.5f, Darken(c, 0.5f));
    }
    return img;
}

// The request is ignored, so the badge looks the same for every item. Two equal bars crossing at
// the centre form the plus.
Image ArtifactReinforceMark(const PictureRequest&) {
    Image img(48, 48);
    const Rgba magenta{1.0f, 0.13f, 1.0f, 1.0f};
    Circle(img, {24, 24}, 22, {0.15f, 0.02f, 0.15f, 1});
    Ring(img, {24, 24}, 20, 3, magenta);
    Line(img, {24, 12}, {24, 36}, 6, magenta);
    Line(img, {12, 24}, {36, 24}, 6, magenta);
    return img;
}

}  // namespace assetgen
