// Getting pictures ready ahead (decoding on the worker, uploading before the first draw) and the
// software renderer's shortcuts for plain colours and full covers never change a drawn pixel.
#include "engine/backend/headless/SoftwareFrame.h"
#include "engine/ui/TextRenderer.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/MadeSprite.h"
#include "engine/render/RenderPrefetch.h"
#include "engine/render/RenderTestSupport.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteCache.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"

#include "support/ChildProcess.h"

#include <chrono>
#include <gtest/gtest.h>
#include <thread>

namespace {

using engine::Color;

// A gradient, so a blend over it shows any difference in the arithmetic.
Rgba Gradient(int x, int y) {
    return {static_cast<std::uint8_t>(x * 4), static_cast<std::uint8_t>(y * 4), static_cast<std::uint8_t>((x + y) * 2), 255};
}

class PrefetchRenderTest : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        AddMainCamera();
        ASSERT_TRUE(WriteTestPng(assets_ / "SpriteData/Test/Gradient.png", 64, 64, Gradient));
        ASSERT_TRUE(WriteTestPng(assets_ / "SpriteData/Test/Gradient2.png", 64, 64, Gradient));
        white_ = SolidSprite("White", 4, {255, 255, 255, 255});
    }

    std::vector<std::uint8_t> Frame() {
        std::vector<std::uint8_t> f;
        EXPECT_TRUE(engine::SoftwareFrame::Render(scene(), f));
        return f;
    }

    std::string white_;
};

// A plain colour is drawn as a filled rectangle, a full opaque cover hides what lies beneath
// without drawing it; a white picture tinted with the colour takes neither shortcut.
TEST_F(PrefetchRenderTest, PlainColoursAndCoversDrawWhatAWhitePictureOfThatColourDraws) {
    struct Case {
        const char* what;
        engine::Vec2 size, at;
        engine::Color colour;
    } cases[] = {
        {"opaque panel", {300.0f, 200.0f}, {-100.0f, 150.0f}, {0.2f, 0.6f, 0.9f, 1.0f}},
        {"half see-through panel", {300.0f, 200.0f}, {80.0f, -120.0f}, {0.9f, 0.1f, 0.3f, 0.5f}},
        {"faint panel", {500.0f, 90.0f}, {0.0f, 400.0f}, {1.0f, 1.0f, 1.0f, 0.07f}},
        {"full cover fading", {720.0f, 1280.0f}, {}, {0.0f, 0.0f, 0.0f, 0.6f}},
        {"full opaque cover", {720.0f, 1280.0f}, {}, {0.05f, 0.06f, 0.1f, 1.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::uint8_t> frames[2];
        for (int pictured = 0; pictured < 2; ++pictured) {
            engine::GameObject* canvas = engine::CreateCanvas("Canvas");
            engine::GameObject* world = engine::CreateObject("Ground");
            world->AddComponent<engine::SpriteRenderer>()->setSprite(engine::SpriteCache::Load("SpriteData/Test/Gradient"));
            world->transform().setLocalScale({4.0f, 4.0f, 1.0f});
            engine::CreateImage("Under", &canvas->transform(), {400.0f, 400.0f}, {50.0f, 0.0f},
                                engine::SpriteCache::Load("SpriteData/Test/Gradient2"));
            engine::CreateImage("Colour", &canvas->transform(), c.size, c.at, pictured ? engine::SpriteCache::Load(white_) : nullptr,
                                c.colour);
            Frames(1);
            frames[pictured] = Frame();
            engine::Destroy(canvas);
            engine::Destroy(world);
            Frames(1);
        }
        ASSERT_EQ(frames[0].size(), frames[1].size());
        std::size_t differing = 0;
        for (std::size_t i = 0; i < frames[0].size(); ++i)
            if (frames[0][i] != frames[1][i]) ++differing;
        EXPECT_EQ(differing, 0u);
    }
}

// Decoded on the worker, a picture has the pixels a decode on first use gives, whether the worker
// hands it over or a draw asks for it first; a picture forgotten while queued is never touched.
TEST_F(PrefetchRenderTest, DecodingAheadGivesThePixelsOfADecodeOnFirstUse) {
    const engine::Sprite* direct = engine::SpriteCache::Load("SpriteData/Test/Gradient");
    ASSERT_NE(direct, nullptr);
    const std::vector<std::uint8_t> expected = direct->pixels();
    ASSERT_EQ(expected.size(), 64u * 64u * 4u);

    enum class Taken { ByAdopt, ByFirstUse };
    for (Taken taken : {Taken::ByAdopt, Taken::ByFirstUse}) {
        SCOPED_TRACE(taken == Taken::ByAdopt ? "handed over" : "asked for first");
        engine::SpriteCache::Clear();
        const engine::Sprite* s = engine::SpriteCache::Load("SpriteData/Test/Gradient2");
        ASSERT_NE(s, nullptr);
        engine::SpriteCache::DecodeAhead(s);
        if (taken == Taken::ByAdopt) {
            std::vector<const engine::Sprite*> adopted;
            for (int i = 0; i < 500 && adopted.empty(); ++i) {
                engine::SpriteCache::AdoptDecoded(&adopted);
                if (adopted.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
            ASSERT_EQ(adopted.size(), 1u);
            EXPECT_EQ(adopted[0], s);
            EXPECT_TRUE(s->decoded);
        }
        EXPECT_TRUE(s->pixels() == expected);
    }

    engine::SpriteCache::Clear();
    for (const char* path : {"SpriteData/Test/Gradient", "SpriteData/Test/Gradient2"})
        engine::SpriteCache::DecodeAhead(engine::SpriteCache::Load(path));
    engine::SpriteCache::Clear();
    std::vector<const engine::Sprite*> adopted;
    engine::SpriteCache::AdoptDecoded(&adopted);
    EXPECT_TRUE(adopted.empty());
}

// A fork waits for the picture in hand and leaves the queue to the parent's worker; the child
// decodes on first use and ahead through a worker of its own. Forked again and again with
// pictures in flight, so a fork that caught the worker mid-decode would show as a hung child.
TEST_F(PrefetchRenderTest, AForkedChildDecodesThroughAWorkerOfItsOwn) {
    const std::vector<std::uint8_t> expected = engine::SpriteCache::Load("SpriteData/Test/Gradient")->pixels();
    for (int round = 0; round < 8; ++round) {
        SCOPED_TRACE(round);
        engine::SpriteCache::Clear();
        const engine::Sprite* first = engine::SpriteCache::Load("SpriteData/Test/Gradient");
        const engine::Sprite* second = engine::SpriteCache::Load("SpriteData/Test/Gradient2");
        ASSERT_TRUE(first && second);
        engine::SpriteCache::DecodeAhead(first);
        engine::SpriteCache::DecodeAhead(second);
        std::fflush(nullptr);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            bool ok = first->pixels() == expected;
            engine::SpriteCache::Clear();
            const engine::Sprite* again = engine::SpriteCache::Load("SpriteData/Test/Gradient2");
            engine::SpriteCache::DecodeAhead(again);
            std::vector<const engine::Sprite*> adopted;
            for (int i = 0; i < 500 && adopted.empty(); ++i) {
                engine::SpriteCache::AdoptDecoded(&adopted);
                if (adopted.empty()) ::usleep(10 * 1000);
            }
            ok = ok && adopted.size() == 1 && again->pixels() == expected;
            ::_exit(ok ? 0 : 1);
        }
        const int status = WaitOrKill(child, 60);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
        EXPECT_TRUE(first->pixels() == expected);
        EXPECT_TRUE(second->pixels() == expected);
    }
}

int madeCount = 0;

const engine::Sprite* MakeTestDisc() {
    ++madeCount;
    return engine::SpriteCache::Add("Test/MadeDisc", 2, 2, std::vector<std::uint8_t>(16, static_cast<std::uint8_t>(madeCount)));
}

// A picture made in code is made once, and again after a cache clear freed it: the holder never
// hands out the freed one.
TEST_F(PrefetchRenderTest, APictureMadeInCodeIsMadeAgainAfterACacheClear) {
    madeCount = 0;
    engine::MadeSprite made(MakeTestDisc);
    const engine::Sprite* first = made.get();
    EXPECT_EQ(made.get(), first);
    EXPECT_EQ(madeCount, 1);
    engine::SpriteCache::Clear();
    const engine::Sprite* again = made.get();
    EXPECT_EQ(madeCount, 2);
    EXPECT_EQ(again, engine::SpriteCache::Find("Test/MadeDisc"));
    EXPECT_EQ(again->pixels()[0], 2);
}

// A picture uploaded ahead is the texture its first draw uses, and the frame is the same.
TEST_F(PrefetchRenderTest, AnUploadAheadIsTheTextureTheFirstDrawUses) {
    engine::GameObject* canvas = engine::CreateCanvas("Canvas");
    const engine::Sprite* s = engine::SpriteCache::Load("SpriteData/Test/Gradient");
    engine::Image* image = engine::CreateImage("Later", &canvas->transform(), {200.0f, 200.0f}, {}, s);
    image->gameObject()->SetActive(false);
    Frames(1);
    const std::vector<std::uint8_t> hidden = Frame();
    engine::RenderPrefetch::Picture(s);
    EXPECT_TRUE(Frame() == hidden) << "getting ready draws nothing";
    const void* texture = s->backendTexture;
    ASSERT_NE(texture, nullptr);
    image->gameObject()->SetActive(true);
    Frames(1);
    const std::vector<std::uint8_t> shown = Frame();
    EXPECT_EQ(s->backendTexture, texture);
    EXPECT_PRED2(Same, PixelAt(shown, 360, 640), Gradient(32, 32));
}

// A size met for the first time is drawn with the shared font switched to it; once that size has
// its own font, the same text comes out the same.
TEST_F(PrefetchRenderTest, ATextFirstDrawnWithTheSharedFontLooksAsWithItsOwn) {
    engine::SoftwareFrame::Shutdown();  // a renderer that has opened no font yet
    engine::GameObject* canvas = engine::CreateCanvas("Canvas");
    engine::CreateText("Warm", &canvas->transform(), {600.0f, 80.0f}, {0.0f, 400.0f}, "Loading", 30);
    Frames(1);
    Frame();
    for (int size : {37, 19, 58}) {
        SCOPED_TRACE(size);
        engine::Text* text = engine::CreateText("T", &canvas->transform(), {600.0f, 200.0f}, {0.0f, -200.0f},
                                                "Research 연구 <color=#FF8800>Experiments</color>", size);
        text->setAlignment(engine::TextAnchor::MiddleCenter);
        Frames(1);
        const std::vector<std::uint8_t> shared = Frame();  // the size's own font opens after this frame
        text->setText("x");
        Frame();
        text->setText("Research 연구 <color=#FF8800>Experiments</color>");
        EXPECT_TRUE(Frame() == shared);
        engine::Destroy(text->gameObject());
        Frames(1);
    }
}

// Sizes asked for ahead open the shared font first, so the first frame that shows the texts
// draws them all with it; each looks as it does once its own font is open.
TEST_F(PrefetchRenderTest, TextsOfSizesAskedForAheadLookAsWithTheirOwnFonts) {
    engine::SoftwareFrame::Shutdown();  // a renderer that has opened no font yet
    engine::GameObject* canvas = engine::CreateCanvas("Canvas");
    const int sizes[] = {41, 23, 66};
    std::vector<engine::Text*> texts;
    for (int size : sizes) {
        engine::RenderPrefetch::FontSize(size);
        engine::Text* t = engine::CreateText("T", &canvas->transform(), {640.0f, 200.0f},
                                             {0.0f, 400.0f - 300.0f * static_cast<float>(texts.size())},
                                             "Loading 로딩 <color=#FF8800>Field</color>", size);
        t->gameObject()->SetActive(false);
        texts.push_back(t);
    }
    Frames(1);
    Frame();  // nothing shown; the fonts start opening after it
    for (engine::Text* t : texts) t->gameObject()->SetActive(true);
    Frames(1);
    const std::vector<std::uint8_t> first = Frame();
    for (int i = 0; i < 8; ++i) Frame();  // every size has its own font by now
    for (engine::Text* t : texts) t->setText("x");
    Frame();
    for (engine::Text* t : texts) t->setText("Loading 로딩 <color=#FF8800>Field</color>");
    EXPECT_TRUE(Frame() == first);
}

// Texts asked for ahead while still unseen (alpha 0) are laid out over the next frames, a few a
// frame; the frame that first shows them draws what drawing them fresh draws, without laying
// any out again. A text asked for and gone before its turn is left alone.
TEST_F(PrefetchRenderTest, TextsRasterisedAheadAreWhatTheirFirstDrawShows) {
    const struct {
        const char* words;
        int size;
        engine::TextAnchor align;
        Color color;
    } cases[] = {
        {"Defeat", 110, engine::TextAnchor::MiddleCenter, {1.0f, 60.0f / 255.0f, 50.0f / 255.0f, 1.0f}},
        {"The field did not accept you yet.\nCome back stronger 다시", 28, engine::TextAnchor::UpperCenter, {0.0f, 1.0f, 1.0f, 1.0f}},
        {"Time 01 : 05", 40, engine::TextAnchor::MiddleCenter, {1.0f, 80.0f / 255.0f, 0.0f, 1.0f}},
        {"Kills <color=#50C8C8>83</color>", 40, engine::TextAnchor::MiddleLeft, {1.0f, 1.0f, 1.0f, 1.0f}},
        {"-Ashen Fields Best 01 : 05-", 25, engine::TextAnchor::MiddleRight, {1.0f, 205.0f / 255.0f, 150.0f / 255.0f, 1.0f}},
        {"a long line that wraps inside its narrow box twice over", 30, engine::TextAnchor::LowerCenter, {0.8f, 0.8f, 0.9f, 1.0f}},
    };
    engine::GameObject* canvas = engine::CreateCanvas("Canvas");
    auto build = [&](float alpha) {
        std::vector<engine::Text*> texts;
        float y = 520.0f;
        for (const auto& c : cases) {
            engine::Text* t = engine::CreateText("T", &canvas->transform(), {c.size > 60 ? 700.0f : 420.0f, 170.0f}, {0.0f, y},
                                                 c.words, c.size);
            t->setAlignment(c.align);
            t->setColor({c.color.r, c.color.g, c.color.b, alpha});
            texts.push_back(t);
            y -= 200.0f;
        }
        Frames(1);
        return texts;
    };
    auto clear = [](const std::vector<engine::Text*>& texts) {
        for (engine::Text* t : texts) engine::Destroy(t->gameObject());
    };

    std::vector<engine::Text*> texts = build(1.0f);
    Frame();  // every size opened on the way
    for (int i = 0; i < 8; ++i) Frame();
    const std::vector<std::uint8_t> fresh = Frame();
    clear(texts);
    Frames(1);
    const std::vector<std::uint8_t> empty = Frame();

    texts = build(0.0f);
    for (engine::Text* t : texts) engine::RenderPrefetch::TextAhead(t);
    for (std::size_t i = 0; i < texts.size(); i += 4) EXPECT_TRUE(Frame() == empty) << "laying out ahead draws nothing";
    for (engine::Text* t : texts) t->setColor({t->color().r, t->color().g, t->color().b, 1.0f});
    const std::uint64_t renders = engine::TextRenderer::renderCount();
    EXPECT_TRUE(Frame() == fresh);
    EXPECT_EQ(engine::TextRenderer::renderCount(), renders) << "the first draw laid a text out again";

    // Asked for, then gone (or changed) before the renderer gets to it.
    engine::Text* gone = engine::CreateText("Gone", &canvas->transform(), {300.0f, 60.0f}, {}, "gone", 30);
    engine::Text* changed = texts.back();
    engine::RenderPrefetch::TextAhead(gone);
    engine::RenderPrefetch::TextAhead(changed);
    engine::Destroy(gone->gameObject());
    changed->setText("x");
    Frames(1);
    Frame();
    changed->setText(cases[std::size(cases) - 1].words);
    EXPECT_TRUE(Frame() == fresh);
    clear(texts);
    Frames(1);
}

}  // namespace
