#pragma once

#include "engine/backend/headless/SoftwareFrame.h"
#include "engine/core/GameObject.h"
#include "engine/io/Device.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteCache.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/EventSystem.h"
#include "support/EngineFixture.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <string>
#include <system_error>
#include <vector>

using Rgba = std::array<std::uint8_t, 4>;

// Writes a picture with the engine's PNG writer (stb_image_write).
inline bool WriteTestPng(const std::filesystem::path& file, int w, int h, const std::function<Rgba(int, int)>& pixel) {
    std::filesystem::create_directories(file.parent_path());
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4u);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Rgba p = pixel(x, y);
            for (int i = 0; i < 4; ++i) rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 4u + i] = p[i];
        }
    return engine::SoftwareFrame::SavePng(file.string(), rgba, w, h);
}

// A headless engine with its own asset folder in the temp folder: pictures the test writes, and
// the game's font linked in from the build (or the system).
class RenderFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        std::string pattern = (std::filesystem::temp_directory_path() / "ef-render-test-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        assets_ = pattern;
        oldRoot_ = engine::Device::AssetRoot();
        engine::Device::SetAssetRoot(assets_);
        std::filesystem::create_directories(assets_ / "Fonts");
        const std::filesystem::path fonts[] = {std::filesystem::path(EF_TEST_ASSET_DIR) / "Fonts/GameFont.ttc",
                                               "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc"};
        for (const auto& f : fonts) {
            std::error_code ec;
            if (std::filesystem::exists(f)) {
                std::filesystem::create_symlink(f, assets_ / "Fonts/GameFont.ttc", ec);
                break;
            }
        }
        engine::SpriteCache::Clear();
        engine::EventSystem::Reset();
    }
    void TearDown() override {
        EngineFixture::TearDown();
        engine::SpriteCache::Clear();
        engine::EventSystem::Reset();
        engine::Device::SetAssetRoot(oldRoot_);
        std::error_code ec;
        std::filesystem::remove_all(assets_, ec);
    }

    // Camera at z -10 with half height 6.4: one world unit is 100 canvas pixels, the world origin
    // is the canvas centre (360, 640).
    void AddMainCamera() {
        engine::GameObject* cam = engine::CreateObject("Main Camera");
        cam->setTag("MainCamera");
        cam->transform().setPosition({0.0f, 0.0f, -10.0f});
        cam->AddComponent<engine::Camera>()->setOrthographicSize(6.4f);
    }

    // A sprite of the picture at `path`, at a world position.
    engine::SpriteRenderer* Put(const std::string& path, engine::Vec3 at, engine::Color c = {}) {
        engine::GameObject* go = engine::CreateObject("sprite");
        go->transform().setPosition(at);
        auto* r = go->AddComponent<engine::SpriteRenderer>();
        r->setSprite(engine::SpriteCache::Load(path));
        r->setColor(c);
        return r;
    }

    // A one-colour square picture at "SpriteData/Test/<name>".
    std::string SolidSprite(const std::string& name, int size, Rgba colour) {
        EXPECT_TRUE(WriteTestPng(assets_ / "SpriteData/Test" / (name + ".png"), size, size, [&](int, int) { return colour; }));
        return "SpriteData/Test/" + name;
    }

    std::filesystem::path assets_;
    std::filesystem::path oldRoot_;
};

// A pixel of a 720 x 1280 RGBA frame at canvas pixel (x, y), origin top-left.
inline Rgba PixelAt(const std::vector<std::uint8_t>& frame, int x, int y) {
    std::size_t i = (static_cast<std::size_t>(y) * 720u + static_cast<std::size_t>(x)) * 4u;
    return {frame[i], frame[i + 1], frame[i + 2], frame[i + 3]};
}

inline bool Near(Rgba a, Rgba b, int tolerance) {
    for (int i = 0; i < 3; ++i)
        if (std::abs(int(a[i]) - int(b[i])) > tolerance) return false;
    return true;
}

// The same colour, give or take the rounding of blending and scaling.
inline bool Same(Rgba a, Rgba b) { return Near(a, b, 6); }
