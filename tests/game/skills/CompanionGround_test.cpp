#include "tests/game/battle/BattleFixture.h"

#include "engine/render/Sprite.h"
#include "engine/render/SpriteCache.h"
#include "engine/render/SpriteRenderer.h"
#include "game/skills/C_Battle_AllyHydraZone.h"

#include <cstdint>
#include <string>

namespace {

// FNV-1a over a picture's size and pixels.
std::uint64_t PixelHash(const engine::Sprite* s) {
    std::uint64_t h = 1469598103934665603ull;
    auto eat = [&h](std::uint8_t b) {
        h ^= b;
        h *= 1099511628211ull;
    };
    if (!s) return 0;
    for (int v : {s->width, s->height})
        for (int k = 0; k < 4; ++k) eat(static_cast<std::uint8_t>(v >> (8 * k)));
    for (std::uint8_t b : s->pixels()) eat(b);
    return h;
}

}  // namespace

// The companions' ground rings drawn in code keep the pixels they were first made with (hashes
// taken from the pictures as they were before their making got quicker), in a battle after the
// picture cache was cleared too (the rings were once kept past a clear, pointing at freed pixels).
TEST_F(BattleFixture, CompanionGroundRingsKeepTheirPixels) {
    for (const char* battle : {"first battle", "battle after a cache clear"}) {
        SCOPED_TRACE(battle);
        EnterBattle();
        C_Battle_AllyUnit* unit = bm->Script_AllyUnit;
        ASSERT_NE(unit, nullptr);
        ASSERT_NE(unit->Obj_HydraZone, nullptr);
        auto* hydra = unit->Obj_HydraZone->GetComponent<C_Battle_AllyHydraZone>();
        ASSERT_NE(hydra, nullptr);
        struct Ring {
            const char* name;
            const engine::SpriteRenderer* renderer;
            std::uint64_t hash;
        };
        const Ring rings[] = {{"hydra zone", hydra->SpriteRenderer_HydraZone, 4234223359787040115ull},
                              {"death bell", unit->SpriteRenderer_EffectGround_DeathBell, 18038911676423798995ull},
                              {"spring", unit->SpriteRenderer_SpringGround_Back, 3560620538557190035ull},
                              {"hp potion", unit->SpriteRenderer_EffectGround_HpPotion, 3560620538557190035ull}};
        for (const Ring& r : rings) {
            ASSERT_NE(r.renderer, nullptr) << r.name;
            ASSERT_NE(r.renderer->sprite(), nullptr) << r.name;
            EXPECT_EQ(r.renderer->sprite(), engine::SpriteCache::Find(r.renderer->sprite()->path)) << r.name;
            EXPECT_EQ(PixelHash(r.renderer->sprite()), r.hash) << r.name;
        }
        engine::SceneManager::LoadSceneNow("Test");
        engine::SpriteCache::Clear();
    }
}
