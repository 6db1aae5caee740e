// The window's drawing against the headless painter's.
#include "engine/backend/headless/SoftwareFrame.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/core/GameObject.h"
#include "engine/render/RenderTestSupport.h"
#include "engine/render/SpriteCache.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"

#include <SDL.h>
#include <cstdlib>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <string>

namespace {

constexpr Rgba kRed{255, 0, 0, 255};
constexpr Rgba kBlue{0, 0, 255, 255};
constexpr Rgba kGreen{0, 255, 0, 255};
constexpr Rgba kYellow{255, 255, 0, 255};

// One world unit is 100 canvas pixels (see AddMainCamera).
class GpuFrameTest : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        AddMainCamera();
    }
};

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kLeakChecked = true;
#elif defined(__has_feature)
constexpr bool kLeakChecked = __has_feature(address_sanitizer);
#else
constexpr bool kLeakChecked = false;
#endif

// The tests' dummy video driver has no renderer of its own; SDL's offscreen one draws through
// EGL (a software GPU will do). A driver the caller chose is kept, and so is the dummy under the
// leak checker: the GPU driver leaks, and once SDL has unloaded it its leaks cannot be told
// from ours.
class OffscreenVideo {
public:
    OffscreenVideo() {
        const char* was = std::getenv("SDL_VIDEODRIVER");
        if (was) old_ = was, had_ = true;
        if (!kLeakChecked && (!was || old_ == "dummy")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    }
    ~OffscreenVideo() {
        if (had_) setenv("SDL_VIDEODRIVER", old_.c_str(), 1);
        else unsetenv("SDL_VIDEODRIVER");
    }

private:
    std::string old_;
    bool had_ = false;
};

// The window's GPU path sends batched triangles where the software path copies rectangles: both
// must show the same frame, plain white pictures and picture-less colours (drawn untextured
// there) among pictures included. Needs a GPU-backed renderer; skipped where there is none.
TEST_F(GpuFrameTest, GpuRendererShowsWhatTheSoftwareRendererShows) {
    OffscreenVideo video;
    engine::SdlBackend window;
    if (!window.Open() || !window.accelerated()) GTEST_SKIP() << "no GPU renderer here";
    // The window filters its pictures; the headless painter picks the nearest texel. Compared
    // here is where the pictures land, so the window's textures are made unfiltered too.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    ASSERT_TRUE(WriteTestPng(assets_ / "SpriteData/Test/Quarters.png", 64, 32, [](int x, int y) {
        if (y < 16) return x < 32 ? kRed : kBlue;
        return x < 32 ? kGreen : kYellow;
    }));
    const engine::Sprite* q = engine::SpriteCache::Load("SpriteData/Test/Quarters");
    Put("SpriteData/Test/Quarters", {-1.0f, 2.0f, 0.0f})->setFlipX(true);
    Put("SpriteData/Test/Quarters", {1.0f, 2.0f, -1.0f}, {0.0f, 1.0f, 1.0f, 1.0f})->setShader("GUI/Text Shader");
    engine::SpriteRenderer* turned = Put("SpriteData/Test/Quarters", {0.0f, 0.0f, 0.0f});
    turned->transform()->setLocalEulerZ(30.0f);
    turned->transform()->setLocalScale({3.0f, 3.0f, 1.0f});
    // A tinted plain white square, then a picture drawn after it.
    Put(SolidSprite("White", 100, {255, 255, 255, 255}), {-2.5f, -1.0f, 0.0f}, {0.0f, 1.0f, 0.0f, 0.5f});
    Put("SpriteData/Test/Quarters", {2.5f, -1.0f, -0.5f});
    engine::GameObject* canvas = engine::CreateCanvas("Canvas");
    engine::CreateImage("Big", &canvas->transform(), {300.0f, 150.0f}, {-150.0f, -300.0f}, q);
    auto* bar = engine::CreateImage("Bar", &canvas->transform(), {200.0f, 40.0f}, {150.0f, -300.0f}, q);
    bar->setType(engine::ImageType::Filled);
    bar->setFillAmount(0.4f);
    engine::CreateImage("Colour", &canvas->transform(), {100.0f, 60.0f}, {-150.0f, -450.0f}, nullptr, {1.0f, 0.0f, 1.0f, 1.0f});
    auto* ring = engine::CreateImage("Ring", &canvas->transform(), {160.0f, 160.0f}, {150.0f, -450.0f}, q);
    ring->setType(engine::ImageType::Filled);
    ring->setFillMethod(engine::FillMethod::Radial360);
    ring->setFillAmount(0.7f);
    engine::CreateText("T", &canvas->transform(), {600.0f, 80.0f}, {0.0f, 500.0f}, "<color=#FF0000>점수</color> 1234", 50);
    Frames(1);

    std::vector<std::uint8_t> soft;
    ASSERT_TRUE(engine::SoftwareFrame::Render(scene(), soft));
    window.EndFrame(scene());
    std::vector<std::uint8_t> gpu;
    ASSERT_TRUE(window.ReadLastFrame(gpu));
    ASSERT_EQ(gpu.size(), soft.size());
    long long diff = 0;
    int far = 0;
    for (std::size_t i = 0; i < soft.size(); i += 4)
        for (int c = 0; c < 3; ++c) {
            int d = std::abs(int(soft[i + c]) - int(gpu[i + c]));
            diff += d;
            if (d > 100) ++far;
        }
    // Edges may be filtered a little differently; the pictures must be where they are.
    EXPECT_LT(static_cast<double>(diff) / static_cast<double>(soft.size()), 1.5);
    EXPECT_LT(far, 3000);
    EXPECT_TRUE(Near(PixelAt(gpu, 110, 740), {0, 128, 0, 255}, 3)) << "the tinted white square";
    EXPECT_TRUE(Same(PixelAt(gpu, 594, 732), kRed));
    EXPECT_TRUE(Same(PixelAt(gpu, 626, 732), kBlue));
    EXPECT_TRUE(Same(PixelAt(gpu, 594, 748), kGreen));
    EXPECT_TRUE(Same(PixelAt(gpu, 626, 748), kYellow));
    EXPECT_TRUE(Same(PixelAt(gpu, 210, 1090), {255, 0, 255, 255})) << "the picture-less image";
}

}  // namespace
