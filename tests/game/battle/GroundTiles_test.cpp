#include "tests/game/battle/BattleFixture.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/battle/C_LandTiles.h"

#include <algorithm>
#include <cmath>

namespace {

using BM = C_Battle_Manager;

class GroundTilesTest : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        EnterBattle();
        Frames(2);
        ASSERT_NE(bm->Obj_Land, nullptr);
        // The fixture loads no pictures: a ground picture of the generated size stands in.
        ground.width = ground.height = 256;
        bm->Obj_Land->setSprite(&ground);
        tiles = bm->Obj_Land->transform()->parent()->gameObject()->GetComponent<C_LandTiles>();
        ASSERT_NE(tiles, nullptr);
    }

    // Moves the unit (the camera follows it in the same frame) and lets the ground follow.
    void WalkTo(float x, float y) {
        engine::Vec3 p = bm->Transform_UnitAlly->position();
        bm->Transform_UnitAlly->setPosition({x, y, p.z});
        Frames(1);
    }

    engine::Sprite ground;
    C_LandTiles* tiles = nullptr;
};

// Wherever the unit walks, the tiles cover the whole view, and they stand still in the world
// while the view moves within a tile: the ground scrolls with the world, not with the camera.
TEST_F(GroundTilesTest, TilesCoverTheViewAndStayPutInTheWorld) {
    const engine::Sprite* s = &ground;
    engine::GameObject* cam = bm->Obj_MainCamera;
    const auto* camera = cam->GetComponent<engine::Camera>();
    ASSERT_NE(camera, nullptr);
    const float scale = tiles->transform()->localScale().x;
    const float tw = static_cast<float>(s->width) / s->pixelsPerUnit * scale;
    const float th = static_cast<float>(s->height) / s->pixelsPerUnit * scale;

    struct Case {
        float x, y;
    };
    const Case walk[] = {{0.0f, 0.0f}, {0.3f, 0.2f}, {tw * 0.49f, -th * 0.49f}, {tw * 0.51f, th * 0.51f},
                         {-57.3f, 81.9f}, {1000.25f, -333.5f}};
    for (const Case& c : walk) {
        WalkTo(c.x, c.y);
        const engine::Vec3 at = cam->transform().position();
        const float halfH = camera->orthographicSize(), halfW = halfH * 720.0f / 1280.0f;
        float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
        for (engine::SpriteRenderer* t : tiles->Tiles) {
            ASSERT_EQ(t->sprite(), s);
            const engine::Vec3 p = t->transform()->position();
            x0 = std::min(x0, p.x - tw * 0.5f), x1 = std::max(x1, p.x + tw * 0.5f);
            y0 = std::min(y0, p.y - th * 0.5f), y1 = std::max(y1, p.y + th * 0.5f);
            // On the world's tile grid.
            EXPECT_NEAR(std::remainder(p.x, tw), 0.0f, 1e-3f * std::max(1.0f, std::fabs(p.x))) << c.x << "," << c.y;
            EXPECT_NEAR(std::remainder(p.y, th), 0.0f, 1e-3f * std::max(1.0f, std::fabs(p.y))) << c.x << "," << c.y;
        }
        EXPECT_LE(x0, at.x - halfW) << c.x << "," << c.y;
        EXPECT_GE(x1, at.x + halfW) << c.x << "," << c.y;
        EXPECT_LE(y0, at.y - halfH) << c.x << "," << c.y;
        EXPECT_GE(y1, at.y + halfH) << c.x << "," << c.y;
    }
    // A step within the centre tile moves no tile.
    WalkTo(0.0f, 0.0f);
    const engine::Vec3 before = bm->Obj_Land->transform()->position();
    WalkTo(tw * 0.2f, -th * 0.2f);
    EXPECT_EQ(bm->Obj_Land->transform()->position(), before);
}

}  // namespace
