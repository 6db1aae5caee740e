/*
 * Draws the three tall intro pages and the title logo's frames in code, with English or Korean
 * text on the pages. IntroPage and TitleLogo pick a picture from the request; each page then
 * paints its backdrop, heading, framed scene or tiles, body text and footer in that order, with
 * later paint covering earlier paint. The scenes borrow sprites from the game's own picture
 * families through GameSprite. Layout is in fixed pixels, so the heading, window, text and footer
 * positions depend on one another.
 */
#include "tools/assetgen/IntroArt.h"

#include "engine/core/Math.h"
#include "game/state/AssetBanks.h"
#include "tools/assetgen/PixelFont.h"
#include "tools/assetgen/TrueTypeText.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace assetgen {

namespace {

constexpr float kPi = 3.14159265f;
constexpr int kPageWidth = 720;
constexpr int kPageHeight = 1280;

const Rgba kWhite{1.0f, 1.0f, 1.0f, 1.0f};
const Rgba kNight{0.04f, 0.05f, 0.09f, 1.0f};
const Rgba kGold{1.0f, 0.85f, 0.42f, 1.0f};
const Rgba kBodyText{0.94f, 0.95f, 0.97f, 1.0f};
const Rgba kQuietText{0.64f, 0.7f, 0.8f, 1.0f};
const Rgba kTextEdge{0.02f, 0.03f, 0.06f, 0.85f};
const Rgba kSkin{1.0f, 0.84f, 0.68f, 1.0f};
const Rgba kDanger{1.0f, 0.42f, 0.35f, 0.9f};

float Clamp01(float v) { return engine::Clamp(v, 0.0f, 1.0f); }
P Lerp(P a, P b, float t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }
P Polar(P c, float r, float angleDeg) {
    float a = angleDeg * kPi / 180.0f;
    return {c.x + std::cos(a) * r, c.y + std::sin(a) * r};
}

// Korean is language 1; everything else reads English.
struct Words {
    std::string_view ko, en;
    std::string_view In(int language) const { return language == 1 ? ko : en; }
};

// A sprite as the game shows it, drawn by its own family's style, so the intro matches the field.
Image GameSprite(std::string_view family, int member, int item, int frame = -1) {
    // The name has to match the bank table exactly. An unknown one gives an empty image, so a
    // renamed family drops out of the scenes without an error.
    for (const BankFamily& f : kBankFamilies) {
        if (f.name != family) continue;
        PictureRequest r{f.name, member, static_cast<int>(f.members.size()), item, f.first, f.last, frame, f.firstFrame, f.lastFrame, 2};
        return DrawPicture(r);
    }
    return Image();
}

// Sprites are placed by their middle, and half the scaled size is taken off for Blit's top-left
// corner. A 40 pixel wide sprite at scale 1.5 starts 30 pixels left of the centre.
void Place(Image& dst, const Image& sprite, P centre, float scale, float alpha = 1.0f) {
    Blit(dst, sprite, centre.x - static_cast<float>(sprite.width()) * scale * 0.5f,
         centre.y - static_cast<float>(sprite.height()) * scale * 0.5f, scale, alpha);
}

Image Field(int w, int h, int land) {
    Image img(w, h);
    const Image tile = GameSprite("ground tiles", 0, land);
    // An empty tile has to stop here: its width and height are the loop steps, and a step of 0
    // would never end.
    if (tile.width() == 0) return img;
    for (int y = 0; y < h; y += tile.height())
        for (int x = 0; x < w; x += tile.width()) Blit(img, tile, static_cast<float>(x), static_cast<float>(y));
    return img;
}

// Darkens towards the edges: the field goes on past what the picture shows.
void Vignette(Image& img, float strength) {
    const float cx = static_cast<float>(img.width()) * 0.5f, cy = static_cast<float>(img.height()) * 0.5f;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            float dx = (static_cast<float>(x) + 0.5f - cx) / cx, dy = (static_cast<float>(y) + 0.5f - cy) / cy;
            float d = std::sqrt(dx * dx + dy * dy);
            // Distance is measured in half-sizes, so the dark follows the picture's proportions.
            // Up to 0.45 nothing changes; the middle of an edge (1.0) gives t = 0.61, which the
            // smooth curve turns into 0.66 of the strength, and the corners (1.41) reach all of
            // it.
            float t = Clamp01((d - 0.45f) / 0.9f);
            img.Blend(x, y, kNight, strength * t * t * (3.0f - 2.0f * t));
        }
}

void ClipToRoundRect(Image& img, float radius) {
    const float hw = static_cast<float>(img.width()) * 0.5f, hh = static_cast<float>(img.height()) * 0.5f;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            // Coverage falls from 1 to 0 over the one pixel around the outline, which keeps the
            // corners smooth. Pixels fully inside are skipped, and the others have their own alpha
            // scaled, so parts already transparent stay so.
            float cover = Clamp01(0.5f - SdBox({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f}, {hw, hh}, hw, hh, radius));
            if (cover >= 1.0f) continue;
            Rgba c = img.At(x, y);
            img.Set(x, y, WithAlpha(c, c.a * cover));
        }
}

// An illustration framed on the page, with a shadow under it.
void Window(Image& page, Image scene, float x, float y, float radius, Rgba frame) {
    // The scene comes by value because its corners are cut here, while the caller's picture stays
    // whole. The shadow goes down first and is offset by 4 and 10 pixels, so it shows on the right
    // and below.
    const float w = static_cast<float>(scene.width()), h = static_cast<float>(scene.height());
    RoundRect(page, x + 4.0f, y + 10.0f, w, h, radius, {0.0f, 0.0f, 0.0f, 0.45f});
    ClipToRoundRect(scene, radius);
    Blit(page, scene, x, y);
    const P c{x + w * 0.5f, y + h * 0.5f};
    // Taking the absolute distance minus 2.5 turns the filled box into a 5 pixel line centred on
    // its edge. That line covers the cut corners' rim, and the fill area reaches 4 pixels out so
    // its outer half is not clipped.
    Fill(page, x - 4.0f, y - 4.0f, x + w + 4.0f, y + h + 4.0f, [=](P p) { return std::fabs(SdBox(p, c, w * 0.5f, h * 0.5f, radius)) - 2.5f; }, frame);
}

// `grow` widens the whole arrow, shaft and head alike, for its dark edge.
void Arrow(Image& img, P from, P to, float width, Rgba col, float grow = 0.0f) {
    float dx = to.x - from.x, dy = to.y - from.y;
    float len = std::sqrt(dx * dx + dy * dy);
    // Equal end points have no direction, and dividing by the length below would fail.
    if (len <= 0.0f) return;
    float ux = dx / len, uy = dy / len;
    // The head takes its length from the width, not from the arrow: width 6 gives 14.4 long and
    // 10.8 to each side. Keep arrows longer than their head, since the shaft runs from the start
    // to the head's base; the shortest here is 24 long with a head of 12.
    float head = width * 2.4f;
    P base{to.x - ux * head, to.y - uy * head};
    Line(img, from, base, width + 2.0f * grow, col);
    std::array<P, 3> tip{to, P{base.x - uy * head * 0.75f, base.y + ux * head * 0.75f}, P{base.x + uy * head * 0.75f, base.y - ux * head * 0.75f}};
    const float pad = head + grow + 1.0f;
    Fill(img, to.x - 2.0f * pad, to.y - 2.0f * pad, to.x + 2.0f * pad, to.y + 2.0f * pad, [&](P p) { return SdPolygon(p, tip) - grow; }, col);
}

// An arrow with a dark edge, readable on any ground.
void BoldArrow(Image& img, P from, P to, float width, Rgba col) {
    // The edge is the same arrow widened by 2.5 on each side, and it must be drawn first or it
    // would cover the coloured one.
    Arrow(img, from, to, width, {0.0f, 0.0f, 0.0f, 0.5f}, 2.5f);
    Arrow(img, from, to, width, col);
}

void Sparkle(Image& img, P c, float size, Rgba col) {
    // The glow's alpha follows the colour's, so a faint sparkle also has a faint glow. The second,
    // smaller star is turned by 45 degrees to fill the gaps between the four long points.
    Glow(img, c, size * 1.3f, WithAlpha(col, 0.55f * col.a));
    Star(img, c, size, size * 0.2f, 4, 0.0f, col);
    Star(img, c, size * 0.5f, size * 0.12f, 4, 45.0f, col);
}

void Backdrop(Image& page, Rgba tint) {
    // The gradient repaints the whole page, so this has to come before everything else on it.
    VerticalGradient(page, Mix(kNight, tint, 0.45f), kNight);
    // A few faint stars above the picture.
    for (std::uint32_t k = 0; k < 26; ++k) {
        // Each property has its own second argument, 71 to 74, so that place, size and brightness
        // do not move together. The height factor of 170 equals kWindowY, which keeps the stars
        // above the picture.
        P p{Hash01(k, 71) * static_cast<float>(kPageWidth), Hash01(k, 72) * 170.0f};
        Circle(page, p, 1.0f + Hash01(k, 73) * 1.6f, {1.0f, 1.0f, 1.0f, 0.25f + 0.35f * Hash01(k, 74)});
    }
}

void Heading(Image& page, std::string_view text) {
    TextLook look;
    look.size = 62;
    look.bold = true;
    look.colour = kGold;
    look.outline = kTextEdge;
    look.outlineWidth = 4;
    look.lineSpacing = 1.2f;
    // One line of size 62 at spacing 1.2 takes 74 pixels and ends near 136, above the window at
    // 170. A heading that wraps to two lines would run to about 211, into the picture.
    DrawParagraph(page, text, static_cast<float>(kPageWidth) * 0.5f, 62.0f, kPageWidth - 60, look);
}

TextLook BodyLook(int size) {
    TextLook look;
    look.size = size;
    look.colour = kBodyText;
    look.outline = kTextEdge;
    look.outlineWidth = 2;
    look.lineSpacing = 1.36f;
    return look;
}

// Page3 needs the height before drawing, to centre the text beside its tile. It holds just when
// the same width and look go to DrawParagraph afterwards.
float ParagraphHeight(std::string_view text, int maxWidth, const TextLook& look) {
    // Balancing never adds a line, so the greedy count is the count drawn.
    return static_cast<float>(WrapText(text, look.size, look.bold, maxWidth).size()) * static_cast<float>(look.size) * look.lineSpacing;
}

// The bottom of the page holds only the hint and the page dots, where the tap lands.
void Footer(Image& page, int index, std::string_view hint) {
    TextLook look;
    look.size = 30;
    look.colour = kQuietText;
    DrawParagraph(page, hint, static_cast<float>(kPageWidth) * 0.5f, 1148.0f, kPageWidth - 80, look);
    for (int i = 0; i < 3; ++i) {
        // The dots are centred on the page at x = 324, 360 and 396. The page's own dot is filled
        // gold and the others are rings, so the index must be 0 to 2 for one to be lit.
        P c{static_cast<float>(kPageWidth) * 0.5f + static_cast<float>(i - 1) * 36.0f, 1230.0f};
        if (i == index) Circle(page, c, 9.0f, kGold);
        else Ring(page, c, 7.0f, 2.5f, WithAlpha(kQuietText, 0.8f));
    }
}

void BodyParagraphs(Image& page, std::initializer_list<std::string_view> paragraphs, float top) {
    const TextLook look = BodyLook(40);
    // Each paragraph's returned height moves the next one down, plus a gap of 16. A line takes 40
    // x 1.36 = 54.4 pixels; the pages start at 784 and the hint at 1148, so two paragraphs have
    // room for six lines between them.
    for (std::string_view p : paragraphs) top += DrawParagraph(page, p, static_cast<float>(kPageWidth) * 0.5f, top, kPageWidth - 90, look) + 16.0f;
}

constexpr float kWindowX = 40.0f, kWindowY = 170.0f;
constexpr int kSceneWidth = 640, kSceneHeight = 580;

// Page 1: the hero alone in the middle of the field, monsters closing in from every side.
Image SettingScene() {
    Image scene = Field(kSceneWidth, kSceneHeight, 0);
    const P hero{320.0f, 300.0f};
    Glow(scene, hero, 150.0f, {1.0f, 0.95f, 0.7f, 0.35f});
    static constexpr int kKinds[] = {0, 1, 2, 4, 5, 6, 7, 8, 3, 10, 12, 19};
    constexpr int count = static_cast<int>(std::size(kKinds));
    for (int k = 0; k < count; ++k) {
        // Twelve kinds stand 30 degrees apart, each shifted by at most 12 degrees, so the ring
        // looks uneven but neighbours keep their order.
        float angle = static_cast<float>(k) * 360.0f / static_cast<float>(count) + 12.0f * std::sin(static_cast<float>(k) * 1.7f);
        float reach = 0.82f + 0.18f * Hash01(static_cast<std::uint32_t>(k), 3);
        // The ring is wider than it is high, like the scene: at full reach it spans x 30 to 610
        // and y 50 to 550 in a 640 by 580 picture. Larger radii would push the monsters over the
        // edge.
        P at{hero.x + std::cos(angle * kPi / 180.0f) * 290.0f * reach, hero.y + std::sin(angle * kPi / 180.0f) * 250.0f * reach};
        const int kind = kKinds[k];
        // The walk frame changes with k, so neighbours are not caught in the same step.
        Image body = GameSprite("enemy walk frames", k % 6, kind);
        Place(scene, body, at, 1.1f);
        // The arrow covers 30 to 48 percent of the way in, so it points at the hero without
        // touching the hero or starting at the monster's middle.
        BoldArrow(scene, Lerp(at, hero, 0.3f), Lerp(at, hero, 0.48f), 6.0f, kDanger);
    }
    // The darkening comes after the monsters and before the hero, who therefore keeps full
    // brightness and stands on top of anything that comes close.
    Vignette(scene, 0.85f);
    Ellipse(scene, {hero.x, hero.y + 80.0f}, 46.0f, 12.0f, {0.0f, 0.0f, 0.0f, 0.35f});
    Place(scene, GameSprite("player looks", 0, 0, 1), hero, 1.5f);
    return scene;
}

// Page 2: a finger on the lower part of the screen moves the hero; bolts leave for the nearest
// enemies by themselves.
Image ControlsScene(int language) {
    Image scene = Field(kSceneWidth, kSceneHeight, 1);
    const P hero{330.0f, 190.0f};
    // Where the hero walked from, up and to the right like the stick.
    for (int k = 1; k <= 6; ++k) {
        // Six prints at 1/7 to 6/7 of the way leave both ends free. They switch sides by 7 pixels
        // and grow from alpha 0.32 to 0.67, so the freshest lies nearest the hero.
        P foot = Lerp({150.0f, 360.0f}, hero, static_cast<float>(k) / 7.0f);
        Ellipse(scene, {foot.x + (k % 2 ? -7.0f : 7.0f), foot.y + 52.0f}, 8.0f, 5.0f, {0.25f, 0.2f, 0.12f, 0.25f + 0.07f * static_cast<float>(k)});
    }
    struct Foe {
        P at;
        int kind;
        bool targeted;
    };
    const Foe foes[] = {{{540.0f, 100.0f}, 4, true}, {{500.0f, 300.0f}, 0, true}, {{90.0f, 80.0f}, 2, false}, {{70.0f, 250.0f}, 8, false}};
    for (const Foe& f : foes) {
        Place(scene, GameSprite("enemy walk frames", 2, f.kind), f.at, 1.15f);
        if (!f.targeted) continue;
        // A bolt on its way, its trail fading back to the hero.
        P from{hero.x + 30.0f, hero.y - 10.0f};
        // The bolt is 72 percent of the way there, and the hit effect below sits 12 percent back
        // from the foe. For the foe at (540, 100) that puts the bolt near (490, 122) and the
        // effect near (518, 110).
        P head = Lerp(from, f.at, 0.72f);
        for (int k = 0; k < 10; ++k) {
            float t = static_cast<float>(k) / 10.0f;
            // t runs from 0 to 0.9, so the trail grows wider and brighter towards the bolt and
            // stops just behind it.
            Glow(scene, Lerp(from, head, t), 7.0f + 6.0f * t, {0.55f, 0.8f, 1.0f, 0.25f + 0.5f * t});
        }
        Place(scene, GameSprite("bullet frames", 1, 1), head, 1.6f);
        Place(scene, GameSprite("hit-effect frames", 1, 1), Lerp(f.at, from, 0.12f), 1.1f, 0.8f);
    }
    Ellipse(scene, {hero.x, hero.y + 56.0f}, 32.0f, 8.0f, {0.0f, 0.0f, 0.0f, 0.3f});
    Place(scene, GameSprite("player looks", 1, 4, 2), hero, 1.2f);

    // The lower band where a drag starts the joystick.
    const float band = 370.0f;
    // Fill paints where the function is negative. Since y grows downwards, band - y is negative
    // below the line, which shades the lower part alone. The joystick and finger come later and
    // stay bright.
    Fill(scene, 0.0f, band, static_cast<float>(kSceneWidth), static_cast<float>(kSceneHeight),
         [=](P p) { return band - p.y; }, {0.02f, 0.03f, 0.08f, 0.5f});
    for (float x = 12.0f; x < static_cast<float>(kSceneWidth); x += 34.0f) Line(scene, {x, band}, {x + 18.0f, band}, 3.0f, {1.0f, 1.0f, 1.0f, 0.55f});
    TextLook tag;
    tag.size = 26;
    tag.bold = true;
    tag.colour = {1.0f, 1.0f, 1.0f, 0.8f};
    DrawParagraph(scene, Words{"여기에서 드래그", "drag here"}.In(language), 26.0f, band + 10.0f, 400, tag, TextAlign::Left);

    const P base{320.0f, 480.0f};
    // The knob is pushed right and up, the same way the footprints lead; change the two together.
    // It moves 51 pixels, so its centre stays inside the base's radius of 76 while its rim reaches
    // slightly past it.
    const P knob{base.x + 40.0f, base.y - 32.0f};
    Circle(scene, base, 76.0f, {1.0f, 1.0f, 1.0f, 0.14f});
    Ring(scene, base, 76.0f, 6.0f, {1.0f, 1.0f, 1.0f, 0.6f});
    for (int k = 0; k < 4; ++k) {
        // Starting at -90 degrees gives up, right, down and left, because y grows downwards. Each
        // tip lies at 64 and its base at 52, within the ring.
        float a = static_cast<float>(k) * 90.0f - 90.0f;
        std::array<P, 3> mark{Polar(base, 64.0f, a), Polar(base, 52.0f, a - 9.0f), Polar(base, 52.0f, a + 9.0f)};
        Polygon(scene, mark, {1.0f, 1.0f, 1.0f, 0.5f});
    }
    Ring(scene, knob, 46.0f, 3.0f, {1.0f, 1.0f, 1.0f, 0.35f});
    Circle(scene, knob, 34.0f, {1.0f, 1.0f, 1.0f, 0.88f});
    // The fingertip resting on the knob.
    const P finger{knob.x + 22.0f, knob.y + 58.0f};
    // A corner radius equal to the half-width of 21 rounds both ends into a capsule, tilted by
    // -22. No point lies further than 58 from its centre, so with the 3 pixel outline it fits the
    // 70 pixel fill area at any tilt.
    auto fingerShape = [=](P p) { return SdBox(p, finger, 21.0f, 58.0f, 21.0f, -22.0f); };
    Fill(scene, finger.x - 70.0f, finger.y - 70.0f, finger.x + 70.0f, finger.y + 70.0f, [=](P p) { return fingerShape(p) - 3.0f; },
         {0.35f, 0.22f, 0.15f, 1.0f});
    Fill(scene, finger.x - 70.0f, finger.y - 70.0f, finger.x + 70.0f, finger.y + 70.0f, fingerShape, kSkin);
    Ellipse(scene, {finger.x - 17.0f, finger.y - 42.0f}, 9.0f, 7.0f, {1.0f, 0.95f, 0.9f, 0.9f});
    return scene;
}

void Card(Image& img, float x, float y, float w, float h, Rgba fill, int emblem, bool chosen) {
    // The glow has to lie under the card's panel, and the gold frame over it. Because the glow
    // spills past the card, the chosen one is also drawn after its neighbours in CardsTile.
    if (chosen) Glow(img, {x + w * 0.5f, y + h * 0.5f}, w * 0.95f, {1.0f, 0.9f, 0.5f, 0.7f});
    Panel(img, x, y, w, h, 8.0f, fill, 3.0f);
    if (chosen) Fill(img, x - 3.0f, y - 3.0f, x + w + 3.0f, y + h + 3.0f,
                     [=](P p) { return std::fabs(SdBox(p, {x + w * 0.5f, y + h * 0.5f}, w * 0.5f, h * 0.5f, 8.0f)) - 2.0f; }, kGold);
    // The emblem sits a little above the middle to leave room for the bar at 76 percent of the
    // height, which stands in for the card's text. Both sizes scale with the card.
    const P c{x + w * 0.5f, y + h * 0.42f};
    const Rgba mark = Lighten(fill, 0.8f);
    switch (emblem) {
        case 0: Star(img, c, w * 0.3f, w * 0.13f, 5, 0.0f, mark); break;
        case 1: Ring(img, c, w * 0.2f, w * 0.09f, mark); break;
        default: {
            std::array<P, 4> gem{P{c.x, c.y - w * 0.28f}, P{c.x + w * 0.2f, c.y}, P{c.x, c.y + w * 0.28f}, P{c.x - w * 0.2f, c.y}};
            Polygon(img, gem, mark);
        }
    }
    RoundRect(img, x + w * 0.2f, y + h * 0.76f, w * 0.6f, 5.0f, 2.5f, WithAlpha(mark, 0.7f));
}

// Page3 steps 236 pixels from row to row, which leaves 46 between tiles. The last of the four ends
// at 170 + 3 x 236 + 190 = 1068, above the hint at 1148.
constexpr int kTile = 190;

Image ManaTile() {
    Image tile = Field(kTile, kTile, 8);
    Vignette(tile, 0.5f);
    // A slime going down in a puff, its mana spilling out.
    Place(tile, GameSprite("enemy death frames", 0, 0, 3), {60.0f, 74.0f}, 1.2f);
    Place(tile, GameSprite("smoke frames", 1, 1), {48.0f, 70.0f}, 1.3f, 0.7f);
    const P orbs[] = {{112.0f, 122.0f}, {150.0f, 88.0f}, {146.0f, 150.0f}};
    // The three orbs are items 1 to 3 of the field item family, one of each.
    for (int k = 0; k < 3; ++k) Place(tile, GameSprite("field items", 0, 1 + k), orbs[k], 1.1f);
    Sparkle(tile, {96.0f, 60.0f}, 10.0f, kWhite);
    return tile;
}

Image CardsTile(int language) {
    Image tile(kTile, kTile);
    VerticalGradient(tile, {0.2f, 0.16f, 0.36f, 1.0f}, {0.1f, 0.08f, 0.2f, 1.0f});
    TextLook look;
    look.size = 24;
    look.bold = true;
    look.colour = kGold;
    look.outline = kTextEdge;
    look.outlineWidth = 2;
    look.lineSpacing = 1.2f;
    DrawParagraph(tile, Words{"레벨 업!", "LEVEL UP!"}.In(language), static_cast<float>(kTile) * 0.5f, 10.0f, kTile - 10, look);
    Card(tile, 12.0f, 62.0f, 52.0f, 82.0f, {0.25f, 0.5f, 0.85f, 1.0f}, 1, false);
    Card(tile, 126.0f, 62.0f, 52.0f, 82.0f, {0.3f, 0.7f, 0.4f, 1.0f}, 2, false);
    Card(tile, 66.0f, 50.0f, 58.0f, 94.0f, {0.85f, 0.4f, 0.3f, 1.0f}, 0, true);
    // A finger-point of choice under the middle card.
    Arrow(tile, {95.0f, 182.0f}, {95.0f, 152.0f}, 6.0f, kWhite);
    return tile;
}

Image SlotsTile() {
    Image tile(kTile, kTile);
    VerticalGradient(tile, {0.36f, 0.26f, 0.14f, 1.0f}, {0.18f, 0.12f, 0.08f, 1.0f});
    Glow(tile, {95.0f, 48.0f}, 56.0f, {1.0f, 0.85f, 0.4f, 0.6f});
    Place(tile, GameSprite("field items", 0, 7), {95.0f, 46.0f}, 1.15f);
    Arrow(tile, {95.0f, 84.0f}, {95.0f, 108.0f}, 5.0f, kWhite);
    static const Rgba kFilled[] = {{0.95f, 0.4f, 0.35f, 1}, {0.4f, 0.75f, 1.0f, 1}, {1.0f, 0.85f, 0.3f, 1}, {0.6f, 0.9f, 0.45f, 1}};
    for (int k = 0; k < 10; ++k) {
        // Ten cells in two rows of five: k = 7 is column 2 of row 1, at x = 80 and y = 149. The
        // last cell ends at 175 by 178, inside the 190 pixel tile.
        float x = 14.0f + static_cast<float>(k % 5) * 33.0f, y = 114.0f + static_cast<float>(k / 5) * 35.0f;
        RoundRect(tile, x, y, 29.0f, 29.0f, 6.0f, {0.06f, 0.05f, 0.04f, 0.8f});
        if (k < 4) {
            RoundRect(tile, x + 3.0f, y + 3.0f, 23.0f, 23.0f, 5.0f, Darken(kFilled[k], 0.2f));
            // The star gets 4 + k points, so the four filled slots differ in shape as well as
            // colour.
            Star(tile, {x + 14.5f, y + 14.5f}, 8.0f, 3.5f, 4 + k, 0.0f, Lighten(kFilled[k], 0.5f));
        } else {
            Fill(tile, x, y, x + 29.0f, y + 29.0f, [=](P p) { return std::fabs(SdBox(p, {x + 14.5f, y + 14.5f}, 12.5f, 12.5f, 5.0f)) - 1.0f; },
                 {1.0f, 1.0f, 1.0f, 0.35f});
        }
    }
    return tile;
}

Image ResearchTile() {
    Image tile(kTile, kTile);
    VerticalGradient(tile, {0.12f, 0.3f, 0.34f, 1.0f}, {0.06f, 0.14f, 0.18f, 1.0f});
    // A point coin...
    const P coin{52.0f, 62.0f};
    Circle(tile, coin, 34.0f, {0.6f, 0.42f, 0.1f, 1.0f});
    Circle(tile, coin, 29.0f, kGold);
    TextLook look;
    look.size = 38;
    look.bold = true;
    look.colour = {0.55f, 0.36f, 0.06f, 1.0f};
    look.lineSpacing = 1.0f;
    DrawParagraph(tile, "P", coin.x, coin.y - 20.0f, 60, look);
    // ...spent on a research flask.
    const P flask{128.0f, 130.0f};
    const Rgba glass{0.85f, 0.95f, 1.0f, 0.9f};
    // The neck ends at flask.y - 30 while the bulb begins at flask.y - 40, and this overlap joins
    // them into one flask.
    RoundRect(tile, flask.x - 12.0f, flask.y - 80.0f, 24.0f, 50.0f, 4.0f, glass);
    Circle(tile, flask, 40.0f, glass);
    Fill(tile, flask.x - 40.0f, flask.y - 40.0f, flask.x + 40.0f, flask.y + 40.0f,
         [=](P p) { return std::max(SdCircle(p, flask, 34.0f), flask.y - 4.0f - p.y); }, {0.65f, 0.35f, 0.95f, 1.0f});
    Circle(tile, {flask.x - 10.0f, flask.y + 14.0f}, 5.0f, {1.0f, 1.0f, 1.0f, 0.7f});
    Circle(tile, {flask.x + 12.0f, flask.y + 6.0f}, 3.5f, {1.0f, 1.0f, 1.0f, 0.7f});
    Circle(tile, {flask.x - 2.0f, flask.y - 44.0f}, 4.0f, {0.8f, 0.6f, 1.0f, 0.9f});
    BoldArrow(tile, {58.0f, 110.0f}, {82.0f, 140.0f}, 5.0f, kWhite);
    Sparkle(tile, {160.0f, 66.0f}, 11.0f, kWhite);
    return tile;
}

Image Page1(int language) {
    Image page(kPageWidth, kPageHeight);
    Backdrop(page, {0.2f, 0.45f, 0.3f, 1.0f});
    Heading(page, Words{"끝없는 들판", "An Endless Field"}.In(language));
    Window(page, SettingScene(), kWindowX, kWindowY, 30.0f, WithAlpha(kGold, 0.85f));
    BodyParagraphs(page,
                   {Words{"사방에서 몬스터가 쉬지 않고 몰려옵니다.", "Monsters pour in from every side, and they never stop coming."}.In(language),
                    Words{"끝은 없습니다. 최대한 오래 살아남으세요!", "There is no finish line: survive as long as you can!"}.In(language)},
                   kWindowY + static_cast<float>(kSceneHeight) + 34.0f);
    Footer(page, 0, Words{"화면을 누르면 계속합니다", "Tap to continue"}.In(language));
    return page;
}

Image Page2(int language) {
    Image page(kPageWidth, kPageHeight);
    Backdrop(page, {0.45f, 0.35f, 0.2f, 1.0f});
    Heading(page, Words{"조작 방법", "How to Play"}.In(language));
    Window(page, ControlsScene(language), kWindowX, kWindowY, 30.0f, WithAlpha(kGold, 0.85f));
    BodyParagraphs(page,
                   {Words{"화면 아래쪽 아무 곳이나 드래그하면 조이스틱으로 움직입니다.", "Drag anywhere low on the screen to move with the joystick."}.In(language),
                    Words{"스킬은 가장 가까운 적에게 저절로 발사됩니다.", "Your skills fire on their own at the nearest enemies."}.In(language)},
                   kWindowY + static_cast<float>(kSceneHeight) + 34.0f);
    Footer(page, 1, Words{"화면을 누르면 계속합니다", "Tap to continue"}.In(language));
    return page;
}

Image Page3(int language) {
    Image page(kPageWidth, kPageHeight);
    Backdrop(page, {0.35f, 0.25f, 0.5f, 1.0f});
    Heading(page, Words{"강해지는 법", "Grow Stronger"}.In(language));
    struct Row {
        Image tile;
        Words text;
    };
    // The tiles are drawn while this array is built, and only the one with lettering in it needs
    // the language. The texts are views of string literals, so they outlive the rows.
    const Row rows[] = {
        {ManaTile(), {"쓰러뜨린 적은 마나를 떨어뜨립니다. 모아서 레벨을 올리세요.", "Slain enemies drop mana. Gather it to level up."}},
        {CardsTile(language), {"레벨이 오를 때마다 능력 카드가 나옵니다. 하나를 골라 강해지세요.", "Every level offers ability cards: pick one to grow stronger."}},
        {SlotsTile(), {"필드의 아티팩트 상자는 장비 슬롯 열 칸을 채웁니다.", "Artifact boxes on the field fill your ten equipment slots."}},
        {ResearchTile(), {"전투에서 얻은 포인트로 다음 전투 전에 연구를 구매하세요.", "Points earned in a run buy research between runs."}},
    };
    const TextLook look = BodyLook(34);
    constexpr float kTop = 170.0f, kStep = 236.0f, kTextX = 262.0f;
    // The 262 repeats kTextX and must change with it. The column is 424 wide and starts 28 pixels
    // right of the tile, which ends at 44 + 190 = 234.
    constexpr int kTextWidth = kPageWidth - 262 - 34;
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        const float y = kTop + kStep * static_cast<float>(i);
        Window(page, rows[i].tile, 44.0f, y, 24.0f, WithAlpha(kGold, 0.7f));
        std::string_view text = rows[i].text.In(language);
        float h = ParagraphHeight(text, kTextWidth, look);
        // Centres the text on its tile: two lines of size 34 are 92.5 high, so they start (190 -
        // 92.5) / 2 = 48.8 below the tile's top. Text taller than the tile would start above it.
        DrawParagraph(page, text, kTextX, y + (static_cast<float>(kTile) - h) * 0.5f, kTextWidth, look, TextAlign::Left);
    }
    Footer(page, 2, Words{"화면을 누르면 시작합니다", "Tap to begin"}.In(language));
    return page;
}

// Rows of a mask that hold ink.
struct InkRows {
    int top = 0, bottom = 0;
};
InkRows InkOf(const TextMask& m) {
    // Starts with top past the end and bottom before the start, so the first inked row sets both.
    // Without any ink, bottom is still -1 and the whole mask is used instead.
    InkRows ink{m.height, -1};
    for (int y = 0; y < m.height; ++y)
        for (int x = 0; x < m.width; ++x)
            if (m.At(x, y) > 0.5f) {
                ink.top = std::min(ink.top, y);
                ink.bottom = std::max(ink.bottom, y);
                break;
            }
    if (ink.bottom < 0) ink = {0, m.height - 1};
    return ink;
}

Image TitleHalo() {
    // Near white: the menu tints it and breathes its alpha.
    Image img(720, 400);
    const P c{360.0f, 190.0f};
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            // Scaled to an ellipse of 350 by 185 around (360, 190), the halo spans x 10 to 710 and
            // y 5 to 375. It fades to nothing inside the image and shows no cut edge.
            float dx = (static_cast<float>(x) + 0.5f - c.x) / 350.0f, dy = (static_cast<float>(y) + 0.5f - c.y) / 185.0f;
            float d = std::sqrt(dx * dx + dy * dy);
            if (d >= 1.0f) continue;
            float fall = (1.0f - d) * (1.0f - d);
            float angle = std::atan2(dy, dx);
            // Fourteen rays, narrowed by the power: halfway between two the value drops to 0.5^6 =
            // 0.016. The factor has to be a whole number, or the rays would not meet where atan2
            // jumps from pi to -pi.
            float ray = std::pow(0.5f + 0.5f * std::cos(angle * 14.0f), 6.0f);
            // Halfway out (d = 0.5) the soft part gives 0.15 and a ray adds another 0.15, so alpha
            // is about twice as high on a ray as beside it.
            float a = Clamp01(0.6f * fall + 0.3f * ray * (1.0f - d));
            if (a > 0.0f) img.Set(x, y, {1.0f, 1.0f, 1.0f, a});
        }
    return img;
}

Image TitleFrame(int variant) {
    Image img(720, 400);
    struct Word {
        std::string_view text;
        int size;
    };
    const Word words[] = {{"ENDLESS", 112}, {"FIELD", 146}};
    // The glow breathes a little from frame to frame; the letters never move.
    static constexpr float kGlow[] = {1.0f, 0.82f, 1.15f, 0.92f};
    const float glow = kGlow[variant % 4];
    if (!TextFontReady()) {
        // Without the font the title still names the game, in the block letters.
        DrawTextCentred(img, "ENDLESS", 360, 150, 12, kGold);
        DrawTextCentred(img, "FIELD", 360, 240, 12, kGold);
        return img;
    }
    std::vector<std::pair<TextMask, P>> placed;
    float top = 78.0f;
    for (const Word& w : words) {
        TextMask mask = RenderTextLine(w.text, w.size, true);
        // Nothing has been painted yet, so a word that cannot be rendered leaves the whole frame
        // transparent rather than half a title.
        if (mask.width == 0) return img;
        InkRows ink = InkOf(mask);
        // Placing by the inked rows ignores the blank space a font keeps above its letters. The
        // ink starts exactly at top, and the next word begins 26 pixels after this one's last row.
        P at{360.0f - static_cast<float>(mask.width) * 0.5f, top - static_cast<float>(ink.top)};
        placed.push_back({std::move(mask), at});
        top += static_cast<float>(ink.bottom - ink.top) + 26.0f;
    }
    // Three passes over the words: all halos, then all edges, then all faces. Done word by word,
    // the second halo would tint the first word's finished letters.
    for (auto& [mask, at] : placed) {
        TextMask halo = BlurMask(GrowMask(mask, 4), 10);
        // The offset makes up for the border that growing by 4 and blurring by 10 add around the
        // mask, so it has to change with those amounts; the edges below use 6 for a growth of 6.
        StampMask(img, halo, static_cast<int>(at.x) - 24, static_cast<int>(at.y) - 24, {1.0f, 0.7f, 0.25f, Clamp01(0.75f * glow)});
    }
    for (auto& [mask, at] : placed) {
        TextMask edge = GrowMask(mask, 6);
        // The shadow is the edge itself, stamped 8 pixels lower and first, so it shows just
        // beneath the letters.
        StampMask(img, edge, static_cast<int>(at.x) - 6, static_cast<int>(at.y) + 2, {0.05f, 0.03f, 0.08f, 0.8f});
        StampMask(img, edge, static_cast<int>(at.x) - 6, static_cast<int>(at.y) - 6, {0.16f, 0.07f, 0.05f, 1.0f});
    }
    for (auto& [mask, at] : placed) {
        InkRows ink = InkOf(mask);
        // At least 1, so a mask with a single inked row does not divide by zero.
        const float span = static_cast<float>(std::max(1, ink.bottom - ink.top));
        for (int y = 0; y < mask.height; ++y) {
            float t = Clamp01(static_cast<float>(y - ink.top) / span);
            // Pale gold on top deepening to amber, the way light falls on metal.
            Rgba col = t < 0.5f ? Mix({1.0f, 0.98f, 0.84f, 1}, {1.0f, 0.82f, 0.34f, 1}, t / 0.5f)
                                : Mix({1.0f, 0.82f, 0.34f, 1}, {0.9f, 0.45f, 0.12f, 1}, (t - 0.5f) / 0.5f);
            for (int x = 0; x < mask.width; ++x) {
                float a = mask.At(x, y);
                if (a > 0.0f) img.Blend(static_cast<int>(at.x) + x, static_cast<int>(at.y) + y, col, a);
            }
        }
    }
    // Sparkles sit on the letters' upper edges; each frame lights other ones.
    std::vector<P> lit;
    // Random spots are tried until five fit. The cap of 4000 ends the search when the letters
    // offer fewer, and the frame then has fewer sparkles.
    for (std::uint32_t k = 0; k < 4000 && lit.size() < 5; ++k) {
        const std::size_t wi = Hash(k, 3, static_cast<std::uint32_t>(variant)) % placed.size();
        const auto& [mask, at] = placed[wi];
        int x = static_cast<int>(Hash01(k, 1, static_cast<std::uint32_t>(variant)) * static_cast<float>(mask.width));
        int y = static_cast<int>(Hash01(k, 2, static_cast<std::uint32_t>(variant)) * static_cast<float>(mask.height));
        // Solid ink here and almost none 5 pixels higher marks an upper edge; spots inside a
        // stroke or in the background are passed over.
        if (mask.At(x, y) < 0.9f || mask.At(x, y - 5) > 0.1f) continue;
        P p{at.x + static_cast<float>(x), at.y + static_cast<float>(y)};
        // Not two close together, so the five spread over the logo.
        bool crowded = false;
        for (P q : lit) crowded = crowded || std::fabs(q.x - p.x) + std::fabs(q.y - p.y) < 110.0f;
        if (crowded) continue;
        float size = 12.0f + 14.0f * Hash01(k, 4, static_cast<std::uint32_t>(variant));
        Sparkle(img, p, size, {1.0f, 1.0f, 0.95f, 1.0f});
        lit.push_back(p);
    }
    // A thin rule with a gem under the words.
    const float ruleY = top + 8.0f;
    Line(img, {170.0f, ruleY}, {320.0f, ruleY}, 4.0f, {1.0f, 0.8f, 0.4f, 0.85f});
    Line(img, {400.0f, ruleY}, {550.0f, ruleY}, 4.0f, {1.0f, 0.8f, 0.4f, 0.85f});
    std::array<P, 4> gem{P{360.0f, ruleY - 16.0f}, P{376.0f, ruleY}, P{360.0f, ruleY + 16.0f}, P{344.0f, ruleY}};
    Glow(img, {360.0f, ruleY}, 34.0f, {0.6f, 1.0f, 0.85f, 0.45f * glow});
    Polygon(img, gem, {0.55f, 1.0f, 0.85f, 1.0f});
    return img;
}

}  // namespace

Image IntroPage(const PictureRequest& r) {
    switch (r.member) {
        case 0: return Page1(r.language);
        case 1: return Page2(r.language);
        default: return Page3(r.language);
    }
}

Image TitleLogo(const PictureRequest& r) {
    if (r.item == 4) return TitleHalo();
    // Item 4 is the halo, which sits between the frames, so the numbers skip it: items 1, 2 and 3
    // give variants 0, 1 and 2, and item 5 gives 3. Item 0 is raised to variant 0, because a
    // negative one would index before the glow table.
    return TitleFrame(r.item == 5 ? 3 : std::max(0, r.item - 1));
}

}  // namespace assetgen
