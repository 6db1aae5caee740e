/*
 * Builds small scenes in front of one camera and checks which quads engine::CollectWorldSprites
 * returns, in what order and with what corners, without drawing a pixel. Put tags each sprite
 * through its red channel and Order reads the tags back from the collected quads, so a list of
 * reds stands for a draw order. The shared picture belongs to the SpriteCache, which is filled
 * before a test places its sprites.
 */
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/SpriteCache.h"
#include "engine/render/SpriteRenderer.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

class DrawOrderTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::SpriteCache::Clear();
        pic = engine::SpriteCache::Add("Test/Pic", 10, 10, std::vector<std::uint8_t>(400, 255));
        engine::GameObject* cam = engine::CreateObject("cam");
        cam->transform().setPosition({0.0f, 0.0f, -10.0f});
        camera = cam->AddComponent<engine::Camera>();
    }
    void TearDown() override {
        // The sprites hold plain pointers to pic, so the engine is torn down before the cache
        // frees the picture.
        EngineFixture::TearDown();
        engine::SpriteCache::Clear();
    }
    // Each sprite is told apart by its red channel.
    engine::SpriteRenderer* Put(float red, engine::Vec3 at, int order = 0) {
        engine::GameObject* go = engine::CreateObject("s");
        go->transform().setPosition(at);
        auto* r = go->AddComponent<engine::SpriteRenderer>();
        r->setSprite(pic);
        r->setColor({red, 1.0f, 1.0f, 1.0f});
        r->setSortingOrder(order);
        return r;
    }
    // The reds pass through unchanged, so the tests can compare floats exactly.
    std::vector<float> Order() {
        std::vector<engine::SpriteQuad> quads;
        engine::CollectWorldSprites(*camera, quads);
        std::vector<float> out;
        for (const auto& q : quads) out.push_back(q.color.r);
        return out;
    }
    const engine::Sprite* pic = nullptr;
    engine::Camera* camera = nullptr;
};

// From the camera at z -10 the sprites are 20, 5, 10, 10 and 10 units away. Sorting order only
// settles the tie at 10, which is why 0.3 with order 2 still comes before the nearer 0.2 with
// order 0.
TEST_F(DrawOrderTest, FartherFirstThenSortingOrderThenCreation) {
    Put(0.1f, {0.0f, 0.0f, 10.0f});
    Put(0.2f, {0.0f, 0.0f, -5.0f});
    Put(0.3f, {0.0f, 0.0f, 0.0f}, 2);
    Put(0.4f, {0.0f, 0.0f, 0.0f}, 1);
    Put(0.5f, {0.0f, 0.0f, 0.0f}, 1);
    EXPECT_EQ(Order(), (std::vector<float>{0.1f, 0.4f, 0.5f, 0.3f, 0.2f}));
}

TEST_F(DrawOrderTest, HiddenSpritesAreLeftOut) {
    Put(0.1f, {0.0f, 0.0f, 0.0f});
    Put(0.2f, {0.0f, 0.0f, 999.0f});       // parked beyond the far plane
    Put(0.3f, {0.0f, 0.0f, -10.5f});       // behind the camera
    // At 128 px per unit the 720 px view reaches 2.8125 units to each side.
    Put(0.4f, {20.0f, 0.0f, 0.0f});        // off screen to the right
    Put(0.5f, {0.0f, 0.0f, 0.0f})->gameObject()->SetActive(false);
    Put(0.6f, {0.0f, 0.0f, 0.0f})->setEnabled(false);
    Put(0.7f, {0.0f, 0.0f, 0.0f})->setSprite(nullptr);
    // setColor replaces the whole colour, so the tag 0.8 is given again to keep a wrongly
    // collected sprite recognisable.
    Put(0.8f, {0.0f, 0.0f, 0.0f})->setColor({0.8f, 1.0f, 1.0f, 0.0f});
    EXPECT_EQ(Order(), (std::vector<float>{0.1f}));
}

TEST_F(DrawOrderTest, QuadFollowsTheWholeTransformChain) {
    engine::GameObject* parent = engine::CreateObject("p");
    parent->transform().setPosition({1.0f, 1.0f, 0.0f});
    parent->transform().setLocalScale({2.0f, 2.0f, 1.0f});
    parent->transform().setLocalEulerZ(90.0f);
    engine::SpriteRenderer* r = Put(0.1f, {0.0f, 0.0f, 0.0f});
    // With false the child keeps its local zero position, so its centre lands on the parent's (1,
    // 1).
    r->transform()->SetParent(&parent->transform(), false);
    r->setFlipX(true);
    std::vector<engine::SpriteQuad> quads;
    engine::CollectWorldSprites(*camera, quads);
    ASSERT_EQ(quads.size(), 1u);
    // 10 px at 100 px per unit is 0.1 units, doubled; 5 units of half height make 128 px per unit.
    const float ppu = 128.0f;
    // Turned a quarter to the left: the picture's top-left corner is at the world's bottom-left.
    EXPECT_NEAR(quads[0].corner[0].x, 360.0f + (1.0f - 0.1f) * ppu, 0.01f);
    EXPECT_NEAR(quads[0].corner[0].y, 640.0f - (1.0f - 0.1f) * ppu, 0.01f);
    EXPECT_NEAR(quads[0].corner[2].x, 360.0f + (1.0f + 0.1f) * ppu, 0.01f);
    EXPECT_NEAR(quads[0].corner[2].y, 640.0f - (1.0f + 0.1f) * ppu, 0.01f);
    // The flip shows in the texture coordinates alone: u runs from 1 to 0 while the corners stay
    // where the transforms put them.
    EXPECT_EQ(quads[0].uv[0].x, 1.0f);
    EXPECT_EQ(quads[0].uv[1].x, 0.0f);
}

}  // namespace
