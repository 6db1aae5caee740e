/*
 * Prepares three hidden scene objects for a unit and stores their pointers in the unit's fields.
 * Two are sprite pictures that come from one shared helper, with pixels generated in code on first
 * use; the third is a physics object with its own body, box and contact component. The unit's body
 * transform and camera are read here to choose the parents, so they have to be set before the
 * call. All three are left inactive, and showing them later goes through the stored pointers.
 */
#include "game/skills/AreaSpellObjects.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MadeSprite.h"
#include "engine/render/SpriteCache.h"
#include "engine/render/SpriteRenderer.h"
#include "game/battle/BattleLayers.h"
#include "game/battle/C_DestroyEnemy_Ghost.h"
#include "game/unit/C_Battle_AllyUnit.h"

#include <cmath>
#include <cstdint>
#include <vector>

namespace skills {

namespace {

// A white square, recoloured by whoever shows it.
const engine::Sprite* WhiteSquare() {
    // Built on the first call and shared afterwards. The buffer is 4 x 4 pixels of four channels,
    // 64 bytes, all at 255.
    static engine::MadeSprite s([] { return engine::SpriteCache::Add("AreaSpells/White", 4, 4, std::vector<std::uint8_t>(64, 255)); });
    return s.get();
}

// A soft white disc, opaque in the middle and fading to its rim.
const engine::Sprite* SoftDisc() {
    static engine::MadeSprite s([] {
        constexpr int n = 96;
        std::vector<std::uint8_t> px(n * n * 4);
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                // Samples the pixel's centre, so the range is symmetric: x = 0 gives about -0.99
                // and x = 95 about 0.99.
                const float dx = (static_cast<float>(x) + 0.5f) / n * 2.0f - 1.0f;
                const float dy = (static_cast<float>(y) + 0.5f) / n * 2.0f - 1.0f;
                const float d = std::sqrt(dx * dx + dy * dy);
                // A linear fall times a ripple between 0.6 and 1. At d = 0.5 the ripple is about
                // 0.99 and the alpha about 0.5. From d = 1 on it is zero, which clears the corners
                // and keeps the byte conversion below in range.
                const float a = d >= 1.0f ? 0.0f : (1.0f - d) * (0.6f + 0.4f * std::fabs(std::sin(d * 9.0f)));
                std::uint8_t* p = &px[static_cast<std::size_t>((y * n + x) * 4)];
                p[0] = p[1] = p[2] = 255;
                p[3] = static_cast<std::uint8_t>(a * 255.0f);
            }
        return engine::SpriteCache::Add("AreaSpells/SoftDisc", n, n, std::move(px));
    });
    return s.get();
}

// Hands the renderer back through r so that the caller can colour it; the object itself is the
// return value.
engine::GameObject* Picture(const char* name, engine::Transform* parent, const engine::Sprite* sprite, int order,
                            engine::SpriteRenderer*& r) {
    engine::GameObject* o = engine::CreateObject(name, parent);
    r = o->AddComponent<engine::SpriteRenderer>();
    r->setSprite(sprite);
    r->setSortingOrder(order);
    return o;
}

}  // namespace

void BuildAreaSpellObjects(C_Battle_AllyUnit& unit) {
    engine::Transform* body = unit.Transform_ObjUnit ? unit.Transform_ObjUnit : unit.transform();

    // The tint rides with the view over the ground and under everything that stands on it.
    engine::Transform* view = unit.Obj_MainCamera ? &unit.Obj_MainCamera->transform() : body->parent();
    engine::SpriteRenderer* tint = nullptr;
    engine::GameObject* cold = Picture("Obj_EffectGround_ColdSeason", view, WhiteSquare(), -9, tint);
    cold->transform().setLocalPosition({0.0f, 0.0f, 100.0f});
    cold->transform().setLocalScale({700.0f, 1200.0f, 1.0f});
    // Alpha starts at zero, so activating the object shows nothing until a colour is set through
    // the renderer stored below.
    tint->setColor({0.0f, 0.0f, 0.0f, 0.0f});
    cold->SetActive(false);
    unit.Obj_EffectGround_ColdSeason = cold;
    unit.SpriteRenderer_EffectGround_ColdSeason = tint;

    // Behind the unit's feet, in front of the ground patches.
    engine::SpriteRenderer* glow = nullptr;
    engine::GameObject* ground = Picture("Obj_GhostEffectGround", body, SoftDisc(), 2, glow);
    ground->transform().setLocalPosition({0.0f, -0.35f, 0.9f});
    ground->transform().setLocalScale({1.8f, 0.8f, 1.0f});
    glow->setColor({0.65f, 0.45f, 1.0f, 0.7f});
    ground->SetActive(false);
    unit.Obj_GhostEffectGround = ground;

    // Its own body keeps its touches away from the unit's contact handler.
    engine::GameObject* destroy = engine::CreateObject("Obj_GhostGround_Destroy", body);
    destroy->AddComponent<engine::Rigidbody>()->isKinematic = true;
    destroy->AddComponent<engine::BoxCollider>(engine::Vec3{1.6f, 1.6f, 10.0f})->setLayer(battle_layers::kAllyAttack);
    destroy->AddComponent<C_DestroyEnemy_Ghost>();
    destroy->SetActive(false);
    unit.Obj_GhostGround_Destroy = destroy;
}

}  // namespace skills
