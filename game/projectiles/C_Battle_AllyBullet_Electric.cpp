// The electric bolts (2 plain, 57 broad, 59 chain) and the ball lightning (61) that a tornado
// throws: they do not fly, they sweep their hit box along their own axis through a fixed
// table of steps while their frames play, and then go back to their pool. The routines never
// clear the hit list, so one bolt hits an enemy at most once in its life.
#include "game/projectiles/C_Battle_AllyBullet.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "game/projectiles/FrameTables.h"
#include "game/state/Z_Database.h"
#include "game/unit/C_Battle_AllyUnit.h"

#include <cmath>
#include <span>

using ally_attack::Shot;
using engine::Vec3;
using engine::Wait;

namespace {

// One step of a bolt: a hit step sets frame, box centre and length; a blank step (frame 0)
// hides the bolt and keeps the box; a closing step shows its frame and, with `off`, switches
// the box off. Every step ends with its wait.
struct BoltStep {
    int frame;
    float c, w;
    float wait;
    bool closing = false;
    bool off = false;
    bool drift = false;
};

constexpr BoltStep kElectricA[] = {
    {1, -2.75f, 0.3f, 0.055f}, {2, -2.35f, 1.0f, 0.055f}, {0, 0, 0, 0.033f},      {3, -1.45f, 2.8f, 0.055f},
    {4, -0.5f, 4.6f, 0.055f},  {0, 0, 0, 0.033f},        {5, 0.5f, 4.8f, 0.055f}, {6, 0.9f, 4.0f, 0.055f},
    {0, 0, 0, 0.033f},         {7, 1.4f, 3.0f, 0.055f},  {8, 1.9f, 2.0f, 0.055f}, {9, 2.5f, 0.8f, 0.055f},
    {10, 0, 0, 0.055f, true, true},
};
constexpr BoltStep kElectricB[] = {
    {1, -3.22f, 0.3f, 0.055f}, {2, -2.75f, 1.1f, 0.055f}, {0, 0, 0, 0.033f},         {3, -1.6f, 3.2f, 0.055f},
    {4, -0.3f, 4.8f, 0.055f},  {0, 0, 0, 0.033f},         {5, 0.9f, 5.0f, 0.055f},   {6, 1.33f, 4.2f, 0.055f},
    {0, 0, 0, 0.033f},         {7, 1.7f, 3.5f, 0.055f},   {8, 2.33f, 2.2f, 0.055f},  {9, 3.03f, 0.8f, 0.055f},
    {10, 0, 0, 0.055f, true, true}, {11, 0, 0, 0.055f, true, false},
};
// Step 6 (frame 5) also makes the chain link.
constexpr BoltStep kElectricC[] = {
    {1, -2.75f, 0.3f, 0.03f}, {2, -2.35f, 1.0f, 0.03f}, {0, 0, 0, 0.03f},       {3, -1.45f, 2.8f, 0.05f},
    {4, -0.5f, 4.6f, 0.05f},  {0, 0, 0, 0.03f},        {5, 0.5f, 4.8f, 0.055f}, {6, 0.9f, 4.0f, 0.055f},
    {0, 0, 0, 0.033f},        {7, 1.4f, 3.0f, 0.055f}, {8, 1.9f, 2.0f, 0.055f}, {9, 2.5f, 0.8f, 0.055f},
    {10, 0, 0, 0.055f, true, true},
};
constexpr BoltStep kElectricD[] = {
    {1, -0.76f, 0.22f, 0.052f},
    {2, -0.53f, 0.66f, 0.052f, false, false, true},
    {0, 0, 0, 0.03f},
    {3, -0.12f, 1.2f, 0.052f, false, false, true},
    {4, 0.25f, 1.3f, 0.052f, false, false, true},
    {0, 0, 0, 0.03f},
    {5, 0.5f, 0.8f, 0.052f, false, false, true},
    {6, 0.725f, 0.34f, 0.052f, false, false, true},
    {7, 0, 0, 0.052f, true, true, true},
    {8, 0, 0, 0.052f, true, false, true},
};

std::span<const BoltStep> StepsOf(int id) {
    switch (id) {
        case 2: return kElectricA;
        case 57: return kElectricB;
        case 59: return kElectricC;
        default: return kElectricD;
    }
}

float HeightOf(int id) { return id == 57 ? 0.55f : id == 61 ? 0.12f : 0.22f; }

}  // namespace

void C_Battle_AllyBullet::ElectricSetUp(int id, float s) {
    const int column = id == 57 ? 16 : id == 61 ? 15 : 11;
    const int frameCount = id == 57 ? 11 : id == 61 ? 8 : 10;
    for (int k = 1; k <= frameCount; ++k) Sprite_Bullet[static_cast<std::size_t>(k)] = frames::Of(*frames::kColumn[k], column);

    if (id != 61 && Z_Database::AllyUnitVar_ElectricStunRan >= static_cast<float>(engine::Random::Range(1, 100)))
        UnitApply_StunTime = C_Battle_AllyUnit::ApplyStunTime;
    if (id == 2 && Z_Database::AllyUnitVar_ElectricEnforceRan >= static_cast<float>(engine::Random::Range(1, 100))) {
        // The enforced bolt replaces its damage; an explosion would still get the launch value.
        UnitApply_Attack = C_Battle_AllyUnit::UnitApply_ElectricEnforceDamage;
        if (SpriteRenderer_Bullet) SpriteRenderer_Bullet->setColor({1.0f, 0.9f, 0.2f, 1.0f});
    }
    if (id == 57 && SpriteRenderer_Bullet) SpriteRenderer_Bullet->setColor({0.7f, 0.9f, 1.0f, 1.0f});
    float size = s;
    if (id == 2 || id == 59) {
        size = s * engine::Random::Range(0.8f, 1.0f);
        UnitApply_BulletSize = size;
    }
    float shift = id == 2 ? 0.44f : id == 57 ? 0.8f : id == 61 ? 0.1f : 0.0f;
    if (id == 59 && UnitApply_SpecialVar01 == -1.0f) {
        // The first bolt of a chain draws its chain counter: 10, 20 or 30.
        shift = 0.44f;
        UnitApply_SpecialVar01 = 10.0f * static_cast<float>(engine::Random::Range(1, 3));
    }
    if (SpriteRenderer_Bullet) SpriteRenderer_Bullet->setFlipY(engine::Random::Range(0, 1) == 1);

    switch (id) {
        case 57: Transform_ObjBullet->setLocalScale({1.16f * size, 1.22f * size, 1.0f}); break;
        case 61: Transform_ObjBullet->setLocalScale({2.2f * size, 2.2f * size, 1.0f}); break;
        default: Transform_ObjBullet->setLocalScale({1.2f * size, 1.2f * size, 1.0f}); break;
    }
    if (BoxCollider_ObjBullet) BoxCollider_ObjBullet->size = {id == 61 ? 1.0f : 0.0f, id == 57 ? 0.5f : HeightOf(id), 4.0f};
    if (shift != 0.0f) Move(shift);
    if (id == 61 && Transform_ObjBulletSprite && Transform_ObjBulletSprite != Transform_ObjBullet)
        Transform_ObjBulletSprite->setLocalPosition({0.9f, 0.0f, 0.0f});
}

engine::Routine C_Battle_AllyBullet::Electric_Animation(int id) {
    const float h = HeightOf(id);
    const auto steps = StepsOf(id);
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const BoltStep& st = steps[i];
        if (st.drift) Move(0.2f);
        if (st.frame == 0) {
            SpriteRenderer_Bullet->setSprite(Z_Database::Sprite_Trans);
        } else {
            SpriteRenderer_Bullet->setSprite(Sprite_Bullet[static_cast<std::size_t>(st.frame)]);
            if (st.closing) {
                if (st.off && BoxCollider_ObjBullet) BoxCollider_ObjBullet->setEnabled(false);
            } else if (BoxCollider_ObjBullet) {
                BoxCollider_ObjBullet->center = {st.c, 0.0f, 0.0f};
                BoxCollider_ObjBullet->size = {st.w, h, 4.0f};
            }
        }
        if (id == 59 && i == 6) ChainLink();
        co_await Wait(st.wait);
    }
    Bullet_Destroy();
}

void C_Battle_AllyBullet::ChainLink() {
    const float counter = UnitApply_SpecialVar01;
    if (counter < 10.0f) return;
    if (Obj_AllyUnit)
        if (auto* unit = Obj_AllyUnit->GetComponent<C_Battle_AllyUnit>()) unit->ChainLightning_Sound();
    const Vec3 p = Transform_ObjElectric_EndPoint01 ? Transform_ObjElectric_EndPoint01->position() : Position();
    const int digit = static_cast<int>(std::floor(std::fmod(counter, 10.0f)));
    float spread = 200.0f;
    if (digit == 1 || digit == 3) {
        const Vec3 q = Transform_ObjElectric_EndPoint02 ? Transform_ObjElectric_EndPoint02->position() : p;
        ApplyPUnit_VectorX = q.x;
        ApplyPUnit_VectorY = q.y;
        spread = 80.0f;
    }
    // An empty pool skips the link; this bolt plays on.
    auto& pool = BattleBoard::List_BulletElectric_Empty;
    engine::GameObject* link = ally_pools::Take(pool);
    if (!link) return;
    link->transform().setPosition({p.x, p.y, 9.999f});
    link->SetActive(true);
    C_Battle_AllyBullet* b = Adopt(pool, link);
    if (!b) return;
    b->BulletAttack(Shot{.bulletId = 59,
                         .magicId = Apply_MagicID,
                         .from = {p.x, p.y, 9.999f},
                         .to = {ApplyPUnit_VectorX, ApplyPUnit_VectorY, 9.999f},
                         .attack = UnitApply_Attack,
                         .aim = spread,
                         .criRan = UnitApply_CriRan,
                         .criMul = UnitApply_CriMultiplier,
                         .pierce = 999.0f,
                         .size = UnitApply_BulletSize * 0.925f,
                         .sv1 = counter - 9.0f});
}
