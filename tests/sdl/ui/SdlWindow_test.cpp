/*
 * Checks the window backend from both ends: the letterbox arithmetic that fits a 720 x 1280 canvas
 * into any window, and real SDL events that travel through it to input state, buttons and drag
 * handlers. Events are pushed onto SDL's queue and take effect when the next engine frame runs, so
 * each test alternates between pushing and running frames. One test also follows when prefetched
 * pictures are uploaded around a scene change.
 */
#include "engine/backend/sdl/Letterbox.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/render/RenderPrefetch.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteCache.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiFactory.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <vector>

namespace {

TEST(LetterboxTest, SquareWindowHasBarsLeftAndRight) {
    engine::Letterbox box = engine::FitCanvas(1000, 1000);
    // The tighter side sets the scale: 1000 / 1280 = 0.78125 is less than 1000 / 720. The canvas
    // is then 720 x 0.78125 = 562.5 wide, leaving a bar of 218.75 on each side.
    EXPECT_FLOAT_EQ(box.scale, 1000.0f / 1280.0f);
    EXPECT_FLOAT_EQ(box.offsetX, (1000.0f - 562.5f) / 2.0f);
    EXPECT_FLOAT_EQ(box.offsetY, 0.0f);
    engine::Vec2 c;
    EXPECT_TRUE(engine::WindowToCanvas(box, 500.0f, 500.0f, c));
    EXPECT_FLOAT_EQ(c.x, 360.0f);
    EXPECT_FLOAT_EQ(c.y, 640.0f);
    // The canvas edges count as inside: this is its bottom left corner exactly.
    EXPECT_TRUE(engine::WindowToCanvas(box, 218.75f, 1000.0f, c));
    EXPECT_FLOAT_EQ(c.x, 0.0f);
    EXPECT_FLOAT_EQ(c.y, 1280.0f);
    EXPECT_FALSE(engine::WindowToCanvas(box, 100.0f, 500.0f, c));  // on the left bar
    EXPECT_FLOAT_EQ(c.x, 0.0f);                                    // held to the canvas edge
}

TEST(LetterboxTest, WideAndTallWindows) {
    engine::Letterbox wide = engine::FitCanvas(1920, 1080);
    EXPECT_FLOAT_EQ(wide.height, 1080.0f);
    EXPECT_FLOAT_EQ(wide.offsetX, (1920.0f - 607.5f) / 2.0f);
    engine::Letterbox tall = engine::FitCanvas(360, 1280);
    // Here the width is tighter: 360 / 720 = 0.5. The canvas is 640 high, with bars of 320 above
    // and below, so y = 100 further down lies on the top bar.
    EXPECT_FLOAT_EQ(tall.scale, 0.5f);
    EXPECT_FLOAT_EQ(tall.offsetY, 320.0f);
    engine::Vec2 c;
    EXPECT_TRUE(engine::WindowToCanvas(tall, 180.0f, 640.0f, c));
    EXPECT_FLOAT_EQ(c.x, 360.0f);
    EXPECT_FLOAT_EQ(c.y, 640.0f);
    EXPECT_FALSE(engine::WindowToCanvas(tall, 180.0f, 100.0f, c));
}

// The window backend on SDL's dummy video driver: real SDL events in a 1000 x 1000 window reach
// the UI at canvas positions.
class SdlWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The final 0 keeps a driver the caller has already chosen.
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        engine::Engine::Reset();
        engine::EventSystem::Reset();
        backend = std::make_unique<engine::SdlBackend>();
        if (!backend->Open()) GTEST_SKIP() << "no SDL video driver: " << backend->error();
        SDL_SetWindowSize(backend->window(), 1000, 1000);
        engine::Engine::SetBackend(backend.get());
        engine::SceneManager::Register("SdlTest", 102, [](engine::Scene&) {});
        engine::SceneManager::LoadSceneNow("SdlTest");
    }
    void TearDown() override {
        engine::Engine::Reset();
        // The engine holds a plain pointer to the backend, so it must let go before the backend is
        // destroyed below.
        engine::Engine::SetBackend(nullptr);
        engine::EventSystem::Reset();
        backend.reset();
    }
    void Mouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        // SDL_Event is a union, so the member filled in must match the type: motion and button
        // events keep their position and window id in different structs.
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
            e.motion.windowID = SDL_GetWindowID(backend->window());
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
            e.button.windowID = SDL_GetWindowID(backend->window());
        }
        SDL_PushEvent(&e);
    }
    std::unique_ptr<engine::SdlBackend> backend;
};

TEST_F(SdlWindowTest, MouseTapsAButtonThroughTheLetterbox) {
    engine::GameObject* canvas = engine::CreateCanvas("Canvas");
    int clicks = 0;
    // 100 x 100 around canvas (600, 200): the window shows it around (218.75 + 600 x 0.78125, 200 x 0.78125).
    engine::CreateButton("B", &canvas->transform(), {100.0f, 100.0f}, {240.0f, 440.0f}, nullptr, [&] { ++clicks; });
    // Whole window units only: 687.5 and 156.25 are cut to 687 and 156, which map back to about
    // (599.4, 199.7). That is why the positions below allow an error of 1.
    Mouse(SDL_MOUSEBUTTONDOWN, 687, 156);
    // Press and release get a frame each, so the held state can be seen in between.
    engine::Engine::RunFrame();
    EXPECT_TRUE(engine::Input::pointerHeld());
    EXPECT_NEAR(engine::Input::pointerPosition().x, 600.0f, 1.0f);
    EXPECT_NEAR(engine::Input::pointerPosition().y, 200.0f, 1.0f);
    Mouse(SDL_MOUSEBUTTONUP, 687, 156);
    engine::Engine::RunFrame();
    EXPECT_EQ(clicks, 1);
    // The same spot of the canvas with the left bar in the way is no tap.
    Mouse(SDL_MOUSEBUTTONDOWN, 100, 156);
    Mouse(SDL_MOUSEBUTTONUP, 100, 156);
    engine::Engine::RunFrame();
    EXPECT_EQ(clicks, 1);
}

// The first frame of a scene change comes after the build: it uploads nothing ahead, the frame
// after it does. The first scene's first frame (built before the window showed anything) does.
TEST_F(SdlWindowTest, TheFirstFrameAfterASceneChangeGetsNothingReadyAhead) {
    engine::SceneManager::Register("SdlNext", 103, [](engine::Scene&) {});
    const std::vector<std::uint8_t> white(4 * 4 * 4, 255);
    const engine::Sprite* first = engine::SpriteCache::Add("SpriteData/Test/PreparedFirst", 4, 4, white);
    const engine::Sprite* next = engine::SpriteCache::Add("SpriteData/Test/PreparedNext", 4, 4, white);
    // Asks for the upload ahead of any drawing; no object shows these pictures, so a texture can
    // only come from the prefetch.
    engine::RenderPrefetch::Picture(first);
    engine::Engine::RunFrame();
    EXPECT_NE(first->backendTexture, nullptr);
    engine::SceneManager::LoadScene("SdlNext");
    engine::Engine::RunFrame();  // builds the next scene after its present
    ASSERT_EQ(engine::SceneManager::ActiveName(), "SdlNext");
    // Requested once the new scene is active, so the next frame is that scene's first.
    engine::RenderPrefetch::Picture(next);
    engine::Engine::RunFrame();
    EXPECT_EQ(next->backendTexture, nullptr);
    engine::Engine::RunFrame();
    // The request was put off, not dropped: it is served one frame later without being made again.
    EXPECT_NE(next->backendTexture, nullptr);
}

// Records the position of each drag event, so a test can check both how many arrived and where.
struct DragProbe : engine::Component, engine::IDragHandler {
    std::vector<engine::Vec2> drags;
    void OnDrag(engine::PointerEventData& e) override { drags.push_back(e.position); }
};

TEST_F(SdlWindowTest, MouseDragReachesADragHandlerAtCanvasPositions) {
    engine::GameObject* canvas = engine::CreateCanvas("Canvas");
    engine::Image* pad = engine::CreateImage("Pad", &canvas->transform(), {400.0f, 400.0f});
    auto* probe = pad->gameObject()->AddComponent<DragProbe>();
    // Window (500, 500) is the canvas centre; 78.125 window units are 100 canvas pixels.
    Mouse(SDL_MOUSEBUTTONDOWN, 500, 500);
    engine::Engine::RunFrame();
    Mouse(SDL_MOUSEMOTION, 578, 422);
    engine::Engine::RunFrame();
    Mouse(SDL_MOUSEBUTTONUP, 578, 422);
    engine::Engine::RunFrame();
    // One motion gives one drag; neither the press nor the release adds another.
    ASSERT_EQ(probe->drags.size(), 1u);
    // 78 window units / 0.78125 = 99.84 canvas pixels.
    EXPECT_NEAR(probe->drags[0].x, 360.0f + 99.84f, 0.01f);
    EXPECT_NEAR(probe->drags[0].y, 640.0f + 99.84f, 0.01f);  // up on the screen is up in UI space
}

TEST_F(SdlWindowTest, EscapeIsTheBackKeyAndScriptedEventsArrive) {
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_ESCAPE;
    SDL_PushEvent(&key);
    engine::Engine::RunFrame();
    EXPECT_TRUE(engine::Input::GetBackKeyDown());
    // The key counts as down for one frame only, so one press cannot go back twice.
    engine::Engine::RunFrame();
    EXPECT_FALSE(engine::Input::GetBackKeyDown());
    // Two frames have run since the reset, so 3 is the next one. Queued positions are already in
    // canvas pixels and skip the letterbox, hence the exact comparison.
    backend->Queue(3, {engine::InputKind::PointerDown, 100.0f, 200.0f});
    engine::Engine::RunFrame();
    EXPECT_TRUE(engine::Input::pointerHeld());
    EXPECT_EQ(engine::Input::pointerPosition(), (engine::Vec2{100.0f, 200.0f}));
}

TEST_F(SdlWindowTest, ClosingTheWindowQuits) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    // The limit of 100 frames keeps the test from hanging should the quit event be ignored.
    EXPECT_EQ(engine::Engine::Run(100), 1);
}

}  // namespace
