/*
 * Draws whole scenes with the software renderer and checks single pixels of the resulting 720 x
 * 1280 RGBA frame. A test writes its pictures as PNG files, loads them through the SpriteCache,
 * places them as world sprites or canvas images, then calls Frame and probes the bytes with
 * PixelAt. Canvas y runs down from the top while world and UI positions run up from the centre, so
 * at the default zoom world (x, y) lands on pixel (360 + 100x, 640 - 100y). Probes keep clear of
 * the edges, so that rounding there does not decide a result.
 */
#include "engine/backend/headless/SoftwareFrame.h"
#include "engine/ui/TextRenderer.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTestSupport.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteCache.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/StbPictures.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"

#include <cstdlib>
#include <filesystem>
#include <stdlib.h>
#include <gtest/gtest.h>
#include <string>

namespace {

using engine::Color;
using engine::Vec3;

// Channels are either 0 or 255, so unblended drawing can be compared exactly. Black doubles as the
// background: a probe expecting it means that nothing was drawn there.
constexpr Rgba kRed{255, 0, 0, 255};
constexpr Rgba kBlue{0, 0, 255, 255};
constexpr Rgba kGreen{0, 255, 0, 255};
constexpr Rgba kYellow{255, 255, 0, 255};
constexpr Rgba kBlack{0, 0, 0, 255};

struct Vec2i {
    int x, y;
};

// One world unit is 100 canvas pixels (see AddMainCamera).
class RenderFrameTest : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        AddMainCamera();
    }

    // Each call draws the scene anew into its own buffer, so frames before and after a change can
    // be compared. The check is EXPECT_TRUE because gtest's ASSERT macros cannot be used in a
    // function that returns a value.
    std::vector<std::uint8_t> Frame() {
        std::vector<std::uint8_t> f;
        EXPECT_TRUE(engine::SoftwareFrame::Render(scene(), f));
        return f;
    }
};

TEST_F(RenderFrameTest, MissingPictureIsNullAndRemembered) {
    EXPECT_EQ(engine::SpriteCache::Load("SpriteData/Test/Nothing"), nullptr);
    EXPECT_EQ(engine::SpriteCache::Load("SpriteData/Test/Nothing"), nullptr);
    std::string red = SolidSprite("Red", 100, kRed);
    const engine::Sprite* s = engine::SpriteCache::Load(red);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->width, 100);
    // A second load gives the same pointer, not an equal copy, so everything that shows this path
    // shares one picture.
    EXPECT_EQ(engine::SpriteCache::Load(red), s);
}

// Every rule gets its own spot on the canvas, so one frame checks them all without the sprites of
// one rule covering those of another.
TEST_F(RenderFrameTest, SpritesDrawNearestLastWithFlipsTiesAndFlatShader) {
    std::string red = SolidSprite("Red", 100, kRed);
    std::string blue = SolidSprite("Blue", 100, kBlue);
    std::string green = SolidSprite("Green", 100, kGreen);
    std::string yellow = SolidSprite("Yellow", 100, kYellow);
    ASSERT_TRUE(WriteTestPng(assets_ / "SpriteData/Test/Half.png", 100, 100, [](int x, int) { return x < 50 ? kRed : kBlue; }));

    Put(blue, {0.5f, 0.0f, -1.0f});  // created first, but nearer: drawn over the red one
    Put(red, {0.0f, 0.0f, 0.0f});
    Put(green, {-2.0f, 0.0f, 995.0f});  // beyond the far plane
    // Tinting by multiplication would turn red times green into black. This shader takes the
    // colour from the tint alone, hence the green expected at (560, 440).
    Put(red, {2.0f, 2.0f, 0.0f}, {0.0f, 1.0f, 0.0f, 1.0f})->setShader("GUI/Text Shader");
    Put("SpriteData/Test/Half", {-2.0f, -2.0f, 0.0f})->setFlipX(true);
    Put(yellow, {2.0f, -2.0f, 0.0f})->setSortingOrder(1);
    Put(red, {2.0f, -2.0f, 0.0f});  // later, but lower sorting order
    Put(red, {0.0f, 4.0f, 0.0f}, {1.0f, 1.0f, 1.0f, 0.5f});

    auto f = Frame();
    EXPECT_PRED2(Same, PixelAt(f, 330, 640), kRed);
    // Red spans x 310..410 and blue 360..460, so 385 lies in the overlap and 330 on red alone.
    EXPECT_PRED2(Same, PixelAt(f, 385, 640), kBlue);
    EXPECT_PRED2(Same, PixelAt(f, 160, 640), kBlack);
    EXPECT_PRED2(Same, PixelAt(f, 560, 440), kGreen);
    // The picture spans x 110..210 and is red on its left half; mirrored, blue comes first.
    EXPECT_PRED2(Same, PixelAt(f, 130, 840), kBlue);
    EXPECT_PRED2(Same, PixelAt(f, 190, 840), kRed);
    EXPECT_PRED2(Same, PixelAt(f, 560, 840), kYellow);
    // Half of 255 over black is 127.5; the tolerance leaves room for rounding in the blend.
    EXPECT_PRED3(Near, PixelAt(f, 360, 240), (Rgba{128, 0, 0, 255}), 8);
}

// A picture thousands of canvases wide (an absurd size from a damaged table) draws the part of it
// on the canvas, as a normal one would, without a surface of its own size.
TEST_F(RenderFrameTest, PicturesFarLargerThanTheCanvasDrawTheirVisiblePart) {
    ASSERT_TRUE(WriteTestPng(assets_ / "SpriteData/Test/Half.png", 100, 100, [](int x, int) { return x < 50 ? kRed : kBlue; }));
    struct Probe {
        Vec2i at;
        Rgba colour;
    };
    struct Case {
        const char* what;
        float scale, degrees, x;
        bool flip;
        std::vector<Probe> probes;
    };
    // The picture is one unit wide, so scale 1e4 makes it 1,000,000 pixels wide with its red and
    // blue border still through the canvas centre. A quarter turn to the left brings the red left
    // half to the bottom. In the last case it is 1000 units wide around x 600, so its left edge at
    // 100 units is far right of the canvas, which ends at 3.6.
    const Case cases[] = {
        {"straight", 1e4f, 0.0f, 0.0f, false, {{{300, 640}, kRed}, {{420, 640}, kBlue}, {{5, 5}, kRed}, {{715, 1275}, kBlue}}},
        {"mirrored", 1e4f, 0.0f, 0.0f, true, {{{300, 640}, kBlue}, {{420, 640}, kRed}}},
        {"a quarter turn", 1e4f, 90.0f, 0.0f, false, {{{360, 700}, kRed}, {{360, 580}, kBlue}, {{10, 700}, kRed}}},
        {"turned 30 degrees", 1e4f, 30.0f, 0.0f, false, {{{300, 640}, kRed}, {{420, 640}, kBlue}}},
        {"texels wider than the canvas", 1e7f, 0.0f, 0.0f, true, {{{300, 640}, kBlue}, {{420, 640}, kRed}}},
        {"beside the canvas", 1e3f, 0.0f, 600.0f, true, {{{360, 640}, kBlack}, {{715, 640}, kBlack}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::SpriteRenderer* r = Put("SpriteData/Test/Half", {c.x, 0.0f, 0.0f});
        r->transform()->setLocalScale({c.scale, c.scale, 1.0f});
        r->transform()->setLocalEulerZ(c.degrees);
        r->setFlipX(c.flip);
        auto f = Frame();
        for (const Probe& p : c.probes) EXPECT_PRED2(Same, PixelAt(f, p.at.x, p.at.y), p.colour) << p.at.x << "," << p.at.y;
        // Left active, the earlier pictures would fill the canvas in the last case, which expects
        // black.
        r->gameObject()->SetActive(false);
    }
}

TEST_F(RenderFrameTest, HalfFilledImageAndTextsInTwoColours) {
    engine::GameObject* canvas = engine::CreateCanvas("Canvas");
    auto* bar = engine::CreateImage("Bar", &canvas->transform(), {200.0f, 50.0f}, {0.0f, 500.0f}, nullptr, {1.0f, 1.0f, 0.0f, 1.0f});
    bar->setType(engine::ImageType::Filled);
    bar->setFillAmount(0.5f);
    std::string blue = SolidSprite("Blue", 10, kBlue);
    auto* down = engine::CreateImage("Down", &canvas->transform(), {100.0f, 100.0f}, {0.0f, 300.0f}, engine::SpriteCache::Load(blue));
    down->setType(engine::ImageType::Filled);
    down->setFillMethod(engine::FillMethod::Vertical);
    down->setFillOrigin(engine::FillOrigin::Top);
    // A quarter of 100 pixels fills y 290..315, so the probe at 300 is inside and the one at 340
    // outside.
    down->setFillAmount(0.25f);
    auto* ko = engine::CreateText("Ko", &canvas->transform(), {400.0f, 60.0f}, {0.0f, -400.0f}, "한글 글자", 40);
    ko->setAlignment(engine::TextAnchor::MiddleCenter);
    auto* en = engine::CreateText("En", &canvas->transform(), {400.0f, 60.0f}, {0.0f, -500.0f},
                                  "<color=#FF0000>Red</color> and white", 40);
    en->setAlignment(engine::TextAnchor::MiddleCenter);
    Frames(1);

    auto f = Frame();
    // The bar spans x 260..460, y 115..165 on the canvas; the left half is filled.
    EXPECT_PRED2(Same, PixelAt(f, 300, 140), kYellow);
    EXPECT_PRED2(Same, PixelAt(f, 420, 140), kBlack);
    // The vertical fill from the top covers the upper quarter of y 290..390.
    EXPECT_PRED2(Same, PixelAt(f, 360, 300), kBlue);
    EXPECT_PRED2(Same, PixelAt(f, 360, 340), kBlack);

    // Glyph shapes depend on the font, so bright pixels are counted within each text's box and
    // compared with low minimums instead of probing fixed points.
    int koInk = 0, enWhite = 0, enRed = 0, outside = 0;
    for (int y = 1010; y < 1070; ++y)
        for (int x = 160; x < 560; ++x)
            if (PixelAt(f, x, y)[0] > 160) ++koInk;
    for (int y = 1110; y < 1170; ++y)
        for (int x = 160; x < 560; ++x) {
            Rgba p = PixelAt(f, x, y);
            // White needs all three channels bright, while red needs the other two dark, so
            // blended glyph edges count as neither.
            if (p[0] > 160 && p[1] > 160 && p[2] > 160) ++enWhite;
            if (p[0] > 160 && p[1] < 60 && p[2] < 60) ++enRed;
        }
    // This band lies just above the Korean text's box, which starts at y 1010. The lower threshold
    // of 60 also catches faint ink that spills out.
    for (int y = 900; y < 1000; ++y)
        for (int x = 0; x < 720; ++x)
            if (PixelAt(f, x, y)[0] > 60) ++outside;
    EXPECT_GT(koInk, 150);
    EXPECT_GT(enWhite, 150);
    EXPECT_GT(enRed, 60);
    EXPECT_EQ(outside, 0);

    // A changed text is drawn anew; an emptied one leaves no ink.
    ko->setText("");
    f = Frame();
    koInk = 0;
    for (int y = 1010; y < 1070; ++y)
        for (int x = 160; x < 560; ++x)
            if (PixelAt(f, x, y)[0] > 60) ++koInk;
    EXPECT_EQ(koInk, 0);
}

TEST_F(RenderFrameTest, ImagesShowTheirPictureTheRightWayRound) {
    // Quarters: red top-left, blue top-right, green bottom-left, yellow bottom-right.
    ASSERT_TRUE(WriteTestPng(assets_ / "SpriteData/Test/Quarters.png", 64, 32, [](int x, int y) {
        if (y < 16) return x < 32 ? kRed : kBlue;
        return x < 32 ? kGreen : kYellow;
    }));
    const engine::Sprite* q = engine::SpriteCache::Load("SpriteData/Test/Quarters");
    engine::GameObject* canvas = engine::CreateCanvas("Canvas");
    // A large one, a small one, and one cut by its fill from the right, over a full-screen
    // picture drawn at its own size.
    ASSERT_TRUE(WriteTestPng(assets_ / "SpriteData/Test/Screen.png", 720, 1280, [](int x, int y) {
        // Red encodes the column and green the row, so a pixel tells which part of the picture it
        // came from: column 360 gives 360 * 255 / 719 = 127. A shifted or flipped picture would
        // show at once.
        return Rgba{static_cast<std::uint8_t>(x * 255 / 719), static_cast<std::uint8_t>(y * 255 / 1279), 0, 255};
    }));
    engine::CreateImage("Screen", &canvas->transform(), {720.0f, 1280.0f}, {}, engine::SpriteCache::Load("SpriteData/Test/Screen"));
    engine::CreateImage("Big", &canvas->transform(), {600.0f, 400.0f}, {0.0f, 300.0f}, q);
    engine::CreateImage("Small", &canvas->transform(), {100.0f, 50.0f}, {-250.0f, -500.0f}, q);
    auto* cut = engine::CreateImage("Cut", &canvas->transform(), {200.0f, 100.0f}, {100.0f, -300.0f}, q);
    cut->setType(engine::ImageType::Filled);
    cut->setFillOrigin(engine::FillOrigin::Right);
    // Three quarters of 200 pixels, counted from the right edge at 560, reach back to x 410.
    cut->setFillAmount(0.75f);
    auto f = Frame();
    for (Vec2i p : {Vec2i{10, 700}, Vec2i{700, 700}, Vec2i{360, 1270}, Vec2i{650, 1200}, Vec2i{450, 600}})
        EXPECT_PRED3(Near, PixelAt(f, p.x, p.y), (Rgba{static_cast<std::uint8_t>(p.x * 255 / 719), static_cast<std::uint8_t>(p.y * 255 / 1279), 0, 255}), 3)
            << p.x << "," << p.y;
    // Big: x 60..660, y 140..540.
    EXPECT_PRED2(Same, PixelAt(f, 100, 180), kRed);
    EXPECT_PRED2(Same, PixelAt(f, 620, 180), kBlue);
    EXPECT_PRED2(Same, PixelAt(f, 100, 500), kGreen);
    EXPECT_PRED2(Same, PixelAt(f, 620, 500), kYellow);
    // Small: x 60..160, y 1115..1165.
    EXPECT_PRED2(Same, PixelAt(f, 70, 1120), kRed);
    EXPECT_PRED2(Same, PixelAt(f, 150, 1160), kYellow);
    // Cut: x 360..560, y 890..990, the left quarter (x 360..410) not shown: the screen shows through.
    EXPECT_PRED3(Near, PixelAt(f, 380, 900), (Rgba{380 * 255 / 719, 900 * 255 / 1279, 0, 255}), 3);
    EXPECT_PRED2(Same, PixelAt(f, 430, 900), kRed);
    EXPECT_PRED2(Same, PixelAt(f, 550, 980), kYellow);
}

TEST_F(RenderFrameTest, RadialFillAtThePicturesOwnSize) {
    ASSERT_TRUE(WriteTestPng(assets_ / "SpriteData/Test/Screen.png", 720, 1280, [](int x, int y) {
        return Rgba{static_cast<std::uint8_t>(x * 255 / 719), static_cast<std::uint8_t>(y * 255 / 1279), 0, 255};
    }));
    engine::GameObject* canvas = engine::CreateCanvas("Canvas");
    auto* ring = engine::CreateImage("Ring", &canvas->transform(), {720.0f, 1280.0f}, {}, engine::SpriteCache::Load("SpriteData/Test/Screen"));
    ring->setType(engine::ImageType::Filled);
    ring->setFillMethod(engine::FillMethod::Radial360);
    ring->setFillOrigin(engine::RadialOrigin::Top);
    // 0.375 of a turn is 135 degrees, but measured in the picture's stretched proportions, so the
    // edge runs to the lower right corner. Pixel (650, 1100) lies about 148 degrees round by true
    // angle, yet only about 132 once x is divided by 360 and y by 640, and so it is filled.
    ring->setFillAmount(0.375f);  // clockwise from the top to the lower right diagonal
    auto f = Frame();
    for (Vec2i p : {Vec2i{600, 200}, Vec2i{700, 700}, Vec2i{650, 1100}, Vec2i{400, 100}})
        EXPECT_PRED3(Near, PixelAt(f, p.x, p.y), (Rgba{static_cast<std::uint8_t>(p.x * 255 / 719), static_cast<std::uint8_t>(p.y * 255 / 1279), 0, 255}), 3)
            << p.x << "," << p.y;
    for (Vec2i p : {Vec2i{100, 200}, Vec2i{300, 1200}, Vec2i{500, 1250}}) EXPECT_PRED2(Same, PixelAt(f, p.x, p.y), kBlack) << p.x << "," << p.y;
}

TEST_F(RenderFrameTest, TexturesAreMadeOnceAndTextsRedoneOnlyWhenTheyChange) {
    std::string red = SolidSprite("Red", 100, kRed);
    engine::SpriteRenderer* r = Put(red, {0.0f, 0.0f, 0.0f});
    engine::GameObject* canvas = engine::CreateCanvas("Canvas");
    auto* a = engine::CreateText("A", &canvas->transform(), {300.0f, 50.0f}, {0.0f, 300.0f}, "점수 10", 30);
    engine::CreateText("B", &canvas->transform(), {300.0f, 50.0f}, {0.0f, 200.0f}, "<color=#00FF00>B</color>", 30);
    Frame();
    const void* texture = r->sprite()->backendTexture;
    ASSERT_NE(texture, nullptr);
    // The counter is shared by all texts, so the checks below compare against its value after both
    // have been drawn once.
    std::uint64_t renders = engine::TextRenderer::renderCount();
    Frame();
    EXPECT_EQ(r->sprite()->backendTexture, texture);
    EXPECT_EQ(engine::TextRenderer::renderCount(), renders);
    a->setColor({1.0f, 1.0f, 1.0f, 0.5f});  // a fade: drawn with the same texture
    // Setting the words it already has must not count as a change.
    a->setText("점수 10");
    Frame();
    EXPECT_EQ(engine::TextRenderer::renderCount(), renders);
    a->setText("점수 11");
    Frame();
    // One more, not two: B is left alone when A changes.
    EXPECT_EQ(engine::TextRenderer::renderCount(), renders + 1);
    a->setColor({1.0f, 0.0f, 0.0f, 0.5f});
    Frame();
    // The alpha is still 0.5, so the new red alone causes this redraw. Alpha is applied when
    // drawing, but a change of hue needs a new texture.
    EXPECT_EQ(engine::TextRenderer::renderCount(), renders + 2);
}

TEST_F(RenderFrameTest, WorldCanvasFollowsTheCameraAndDrawsOverSprites) {
    std::string blue = SolidSprite("Blue", 100, kBlue);
    Put(blue, {1.0f, 1.0f, 0.0f});
    // A bar over a unit: a world canvas at 0.01 units per pixel, so 100 x 20 pixels are 1 x 0.2 units.
    engine::GameObject* hud = engine::CreateObject("Hud");
    hud->AddComponent<engine::RectTransform>(engine::Vec2{100.0f, 20.0f});
    hud->AddComponent<engine::Canvas>(engine::CanvasMode::World);
    hud->transform().setPosition({1.0f, 1.0f, -1.0f});
    hud->transform().setLocalScale({0.01f, 0.01f, 1.0f});
    auto* bar = hud->AddComponent<engine::Image>();
    bar->setColor({1.0f, 1.0f, 0.0f, 1.0f});
    auto f = Frame();
    // World (1, 1) is canvas (460, 540); the bar covers x 410..510, y 530..550.
    EXPECT_PRED2(Same, PixelAt(f, 420, 540), kYellow);
    // Below the bar, yet still inside the blue sprite, which spans y 490..590.
    EXPECT_PRED2(Same, PixelAt(f, 420, 570), kBlue);
    // Zooming out halves everything around the view's centre: the bar now covers x 385..435, y 585..595.
    engine::Camera::main()->setOrthographicSize(12.8f);
    f = Frame();
    EXPECT_PRED2(Same, PixelAt(f, 415, 590), kYellow);
    // The sprite has shrunk with the bar to y 565..615; at the old zoom this pixel was below it.
    EXPECT_PRED2(Same, PixelAt(f, 415, 605), kBlue);
    EXPECT_PRED2(Same, PixelAt(f, 375, 590), kBlack);
}

TEST_F(RenderFrameTest, HeadlessScreenshotIsTheLastFrame) {
    std::string red = SolidSprite("Red", 100, kRed);
    engine::SpriteRenderer* r = Put(red, {0.0f, 0.0f, 0.0f});
    struct Mover : engine::Component {
        // A fixed step per update, not scaled by frame time, makes the distance depend only on the
        // number of frames.
        void Update() override { transform()->Translate({0.1f, 0.0f, 0.0f}); }
    };
    r->gameObject()->AddComponent<Mover>();
    std::filesystem::path shot = assets_ / "shot.png";
    // The 10 matches the ten frames run below, so the picture is due on the last of them.
    backend.RequestScreenshot(shot.string(), 10);
    Frames(10);
    ASSERT_TRUE(backend.screenshotWritten());
    int w = 0, h = 0;
    std::vector<std::uint8_t> s;
    ASSERT_TRUE(engine::DecodePictureWithStb(shot.string(), w, h, s));
    ASSERT_EQ(w, 720);
    ASSERT_EQ(h, 1280);
    // After ten frames the sprite has moved one unit right: it spans x 410..510.
    EXPECT_PRED2(Same, PixelAt(s, 500, 640), kRed);
    // After only nine steps the sprite would span x 400..500 and this pixel would still be red.
    EXPECT_PRED2(Same, PixelAt(s, 400, 640), kBlack);
}

}  // namespace
