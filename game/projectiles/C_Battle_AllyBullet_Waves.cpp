// Tsunami waves (14, 37, 49, 63) roll slowly along their heading and fade; incinerate flames
// (15, 47, 64, 65) grow, strengthen and change colour, slow down half-way and end after ten
// frames; flame 64 sets off two blasts on its way.
#include "game/projectiles/C_Battle_AllyBullet.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "game/state/BattleBoard.h"
#include "game/projectiles/AllyPools.h"
#include "game/projectiles/C_Battle_AllyExplosion.h"
#include "game/projectiles/FrameTables.h"
#include "game/state/Z_Database.h"
#include "game/unit/C_Battle_AllyUnit.h"

#include <array>

using engine::Vec3;
using engine::Wait;

namespace {

// The waves' hit box, scene data of their template (the pool holds only waves): the crest's
// width across the heading and its depth along it, 40 units in front of the wave's picture,
// which lies above the field, so it reaches the enemies' depth.
constexpr Vec3 kWaveBox{1.4f, 2.6f, 4.0f};
constexpr Vec3 kWaveBoxCentre{0.0f, 0.0f, -40.0f};

// Start tint, per-step tint loss, damage and size factors of a flame.
struct FlameLook {
    // Incinerate_Moving subtracts dr, dg and db once per 0.03 s step, while damage and size are
    // multiplied in a single time, at set-up.
    float r, g, b, dr, dg, db, damage, size;
};
// Used by flames 15 and 64, and by flame 47 while its number is below 5.
constexpr FlameLook kFlamePlain{1.0f, 1.0f, 0.5f, 0.01f, 0.1f, 0.05f, 1.0f, 1.0f};
constexpr FlameLook kFlame65{1.0f, 0.6f, 0.9f, 0.01f, 0.05f, 0.09f, 1.0f, 1.0f};
// Flame 47 by the flame's number in its cast (special value 1): from 5, 11, 18 and 26 on.
constexpr std::array<std::pair<float, FlameLook>, 4> kFlame47 = {{
    {5.0f, {0.825f, 0.925f, 0.625f, 0.015f, 0.0925f, 0.04f, 1.75f, 1.125f}},
    {11.0f, {0.65f, 0.85f, 0.75f, 0.02f, 0.085f, 0.03f, 2.5f, 1.25f}},
    {18.0f, {0.475f, 0.775f, 0.875f, 0.025f, 0.0775f, 0.02f, 3.25f, 1.375f}},
    {26.0f, {0.3f, 0.7f, 1.0f, 0.03f, 0.07f, 0.01f, 4.0f, 1.5f}},
}};

FlameLook FlameLookOf(int id, float sv01) {
    if (id == 65) return kFlame65;
    FlameLook look = kFlamePlain;
    if (id == 47)
        for (const auto& [from, l] : kFlame47)
            if (sv01 >= from) look = l;
    return look;
}

}  // namespace

// Returns false, with nothing touched, for an id that is neither wave nor flame. For the others it
// fills in all the values first and starts the routines last, since those copy some of them when
// they begin.
bool C_Battle_AllyBullet::SetUpWaveOrFlame() {
    const int id = Apply_BulletID;
    const bool wave = id == 14 || id == 37 || id == 49 || id == 63;
    const bool flame = id == 15 || id == 47 || id == 64 || id == 65;
    if (!wave && !flame) return false;

    // Waves 14 and 63 share column 4 and the four flames share column 1. Slots 1 to 10 are filled
    // to match the frame numbers used by the routines; slot 0 is left alone.
    const int column = id == 37 ? 8 : id == 49 ? 9 : wave ? 4 : 1;
    for (int k = 1; k <= 10; ++k) Sprite_Bullet[k] = frames::Of(*frames::kColumn[k], column);
    if (SpriteRenderer_Bullet) SpriteRenderer_Bullet->setSprite(Sprite_Bullet[1]);

    if (wave) {
        const float s = UnitApply_BulletSize;
        // The z scale stays 1, so a larger bullet size widens the box across the field without
        // changing its depth.
        Transform_ObjBullet->setLocalScale({0.93f * s, 0.93f * s, 1.0f});
        if (BoxCollider_ObjBullet) {
            BoxCollider_ObjBullet->size = kWaveBox;
            BoxCollider_ObjBullet->center = kWaveBoxCentre;
        }
        // Rolled once per wave and read by the animation as the hold of its first three frames, so
        // it has to be set before the routine starts.
        TsunamiDelayRan = id == 37 ? engine::Random::Range(0.2f, 0.35f) : engine::Random::Range(0.15f, 0.35f);
        if (id == 63) {
            // Wave 63 opens its own window once it has risen.
            StartRoutine("Tsunami_AnimationC", Tsunami_AnimationC());
            StartRoutine("Tsunami_MovingC", Tsunami_MovingC());
            return true;
        }
        // The hit list is emptied before the box opens, so the wave starts with no enemy counted
        // as already hit.
        List_EnemyUnitID_Damage.clear();
        if (BoxCollider_ObjBullet) BoxCollider_ObjBullet->setEnabled(true);
        StartRoutine("Tsunami_AnimationA", Tsunami_AnimationA());
        // Wave 49 runs the same movement as 14 and 37; just the routine's name differs.
        StartRoutine(id == 49 ? "Tsunami_MovingB" : "Tsunami_MovingA", Tsunami_MovingA());
        return true;
    }

    // These factors are applied step by step during the burn: damage four times and size three
    // times. At level 2 that gives 1.107^4, about 1.5 times the damage, and 1.1^3, about 1.33
    // times the size. Levels other than 1 and 2 leave both unchanged.
    const int level = C_Battle_AllyUnit::UnitApply_IncinerateSpreadPowerLvNum;
    Incinerate_SpreadPower_Damage = level == 1 ? 1.074f : level == 2 ? 1.107f : 1.0f;
    Incinerate_SpreadPower_Size = level == 1 ? 1.077f : level == 2 ? 1.1f : 1.0f;
    const FlameLook look = FlameLookOf(id, UnitApply_SpecialVar01);
    Incinerate_ColorR = look.r;
    Incinerate_ColorG = look.g;
    Incinerate_ColorB = look.b;
    Incinerate_DColorR = look.dr;
    Incinerate_DColorG = look.dg;
    Incinerate_DColorB = look.db;
    // Attack and size are multiplied in place, so they must hold fresh launch values here; a
    // second pass over the same values would compound the factors.
    UnitApply_Attack *= look.damage;
    UnitApply_BulletSize *= look.size;
    // Read after the look's size factor. A flame 47 numbered 26 or more with a launch size of 1
    // therefore starts at 0.77 * 1.5 = 1.155.
    const float s = UnitApply_BulletSize;
    Transform_ObjBullet->setLocalScale({0.77f * s, (id == 65 ? 0.5f : 0.77f) * s, 1.0f});
    if (BoxCollider_ObjBullet) BoxCollider_ObjBullet->size = {1.0f, 0.8f, 4.0f};
    BulletSizeUpRatio = 1.115f;
    // The range ratio is a percentage that lengthens the first six frames: 40 turns 0.05 s into
    // 0.07 s. The flame then flies longer at full speed before it slows at frame 7, which is how
    // it reaches farther.
    BulletAniDeley = 0.05f * (1.0f + Z_Database::AllyUnitVar_IncinerateRangeRatio * 0.01f);
    List_EnemyUnitID_Damage.clear();
    if (BoxCollider_ObjBullet) BoxCollider_ObjBullet->setEnabled(true);
    StartRoutine(id == 64 ? "Incinerate64_Animation" : "Incinerate_Animation", Incinerate_Animation(id == 64));
    StartRoutine("Incinerate_Moving", Incinerate_Moving());
    return true;
}

// Plays the ten frames and ends the wave. With D = 0.2 the box closes after about 1.42 s and the
// wave is destroyed after about 1.84 s.
engine::Routine C_Battle_AllyBullet::Tsunami_AnimationA() {
    const float D = TsunamiDelayRan;
    static constexpr std::array<float, 7> kLater = {0.16f, 0.16f, 0.16f, 0.16f, 0.15f, 0.14f, 0.13f};
    for (int k = 1; k <= 10; ++k) {
        if (SpriteRenderer_Bullet) SpriteRenderer_Bullet->setSprite(Sprite_Bullet[static_cast<std::size_t>(k)]);
        // The last three frames are still drawn, but the wave can no longer hit.
        if (k == 8 && BoxCollider_ObjBullet) BoxCollider_ObjBullet->setEnabled(false);
        co_await Wait(k == 1 ? D + 0.18f : k <= 3 ? D : kLater[static_cast<std::size_t>(k - 4)]);
    }
    Bullet_Destroy();
}

engine::Routine C_Battle_AllyBullet::Tsunami_AnimationC() {
    const float D = TsunamiDelayRan;
    static constexpr std::array<float, 7> kLater = {0.14f, 0.12f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f};
    for (int k = 1; k <= 10; ++k) {
        if (SpriteRenderer_Bullet) SpriteRenderer_Bullet->setSprite(Sprite_Bullet[static_cast<std::size_t>(k)]);
        if (k == 10 && BoxCollider_ObjBullet) BoxCollider_ObjBullet->setEnabled(false);
        co_await Wait(k <= 3 ? D : kLater[static_cast<std::size_t>(k - 4)]);
    }
    Bullet_Destroy();
}

// Also "Tsunami_MovingB".
engine::Routine C_Battle_AllyBullet::Tsunami_MovingA() {
    const float s = engine::Random::Range(0.295f, 0.315f) * C_Battle_AllyUnit::UnitApply_TsunamiFlowSpeed;
    // The loop has no exit of its own and runs until the routine is stopped from outside;
    // Tsunami_AnimationA decides when the wave ends.
    for (int k = 0;; ++k) {
        Move(s);
        SetTint(1.0f - 0.02f * static_cast<float>(k));
        co_await Wait(0.03f);
    }
}

engine::Routine C_Battle_AllyBullet::Tsunami_MovingC() {
    const float s = engine::Random::Range(0.2f, 0.25f) * C_Battle_AllyUnit::UnitApply_TsunamiFlowSpeed;
    const float r = engine::Random::Range(-1.5f, 1.5f);
    // One roll serves both axes, so the start shifts along a diagonal. The wave then steps back 3
    // before it rises while moving forward.
    Transform_ObjBullet->Translate({r, r, 0.0f});
    Move(-3.0f);
    for (int i = 0; i <= 10; ++i) {
        Move(s);
        SetTint(0.1f * static_cast<float>(i));
        co_await Wait(0.02f);
        // The box opens after the seventh step, at tint 0.6, so the wave can hit before it is
        // fully visible.
        if (i == 6) {
            List_EnemyUnitID_Damage.clear();
            if (BoxCollider_ObjBullet) BoxCollider_ObjBullet->setEnabled(true);
        }
    }
    for (int k = 0;; ++k) {
        Move(s);
        SetTint(1.0f - 0.025f * static_cast<float>(k));
        co_await Wait(0.03f);
    }
}

// Also "Incinerate64_Animation", which adds the two blasts.
engine::Routine C_Battle_AllyBullet::Incinerate_Animation(bool withBlasts) {
    const float W = BulletAniDeley;
    auto frame = [this](int k) {
        if (SpriteRenderer_Bullet) SpriteRenderer_Bullet->setSprite(Sprite_Bullet[static_cast<std::size_t>(k)]);
    };
    // Changes the live attack value, so a blast launched later carries the increases made up to
    // then.
    auto damageUp = [this] { UnitApply_Attack *= Incinerate_SpreadPower_Damage; };
    // Multiplies the current scale instead of setting one, because Incinerate_Moving grows the
    // same scale in parallel and an absolute value would wipe out that growth.
    auto sizeUp = [this] {
        const Vec3 sc = Transform_ObjBullet->localScale();
        Transform_ObjBullet->setLocalScale(
            {sc.x * Incinerate_SpreadPower_Size, sc.y * Incinerate_SpreadPower_Size, 1.0f});
    };
    frame(1);
    co_await Wait(W);
    frame(2);
    co_await Wait(W);
    frame(3);
    damageUp();
    co_await Wait(W);
    frame(4);
    co_await Wait(W);
    // One damage step has been made by now and three by the second blast. At level 2 they carry
    // about 1.11 and 1.36 times the flame's attack.
    if (withBlasts) IncinerateBlast(0.85f);
    frame(5);
    damageUp();
    co_await Wait(W);
    frame(6);
    sizeUp();
    co_await Wait(W);
    frame(7);
    damageUp();
    sizeUp();
    // Incinerate_Moving reads the ratio and the speed afresh on each pass, so both changes take
    // hold at its next step.
    BulletSizeUpRatio = 1.01f;
    UnitApply_BulletSpeed *= 0.5f;
    co_await Wait(0.04f);
    if (withBlasts) IncinerateBlast(0.95f);
    frame(8);
    damageUp();
    sizeUp();
    co_await Wait(0.04f);
    frame(9);
    if (BoxCollider_ObjBullet) BoxCollider_ObjBullet->setEnabled(false);
    co_await Wait(0.03f);
    frame(10);
    co_await Wait(0.03f);
    Bullet_Destroy();
}

// Drops one explosion 64 near the flame, mostly ahead of it. With the flame at (4, 2), heading (1,
// 0), offsets 0.5 and -0.3 and 2 along the heading, it lands at (6.5, 1.7).
void C_Battle_AllyBullet::IncinerateBlast(float spread) {
    // An empty general pool skips the blast; the flame burns on.
    engine::GameObject* blast = ally_pools::Take(BattleBoard::List_ExplosionAlly_Empty);
    if (!blast) return;
    const Vec3 at = Obj_Bullet->transform().position();
    const float a = engine::Random::Range(-spread, spread);
    const float b = engine::Random::Range(-spread, spread);
    const float along = engine::Random::Range(-0.2f, 2.85f);
    blast->transform().setPosition({at.x + a + facingX_ * along, at.y + b + facingY_ * along, 10.0f});
    blast->SetActive(true);
    C_Battle_AllyExplosion* ex = C_Battle_AllyExplosion::Adopt(BattleBoard::List_ExplosionAlly_Empty, blast);
    if (!ex) return;
    // The special values left out here keep the defaults of the blast type. The area is the bullet
    // size, which the growth of the flame's picture does not change.
    ex->ExplosionAttack({.explosionId = 64,
                         .magicId = Apply_MagicID,
                         .damage = UnitApply_Attack,
                         .criRan = UnitApply_CriRan,
                         .criMul = UnitApply_CriMultiplier,
                         .area = UnitApply_BulletSize,
                         .sv1 = UnitApply_SpecialVar01,
                         .stun = UnitApply_StunTime,
                         .freeze = UnitApply_FreezeTime});
}

engine::Routine C_Battle_AllyBullet::Incinerate_Moving() {
    Move(UnitApply_BulletSpeed * 0.01f);
    for (int k = 0;; ++k) {
        Move(UnitApply_BulletSpeed * 0.033f);
        co_await Wait(0.03f);
        // Growth compounds: at 1.115 a step, the roughly ten steps of an unextended first half
        // make the flame about three times as large.
        const Vec3 sc = Transform_ObjBullet->localScale();
        Transform_ObjBullet->setLocalScale({sc.x * BulletSizeUpRatio, sc.y * BulletSizeUpRatio, 1.0f});
        // The step count starts at 0, so the first recolouring gives the start tint. A plain flame
        // at step 5 has red 0.95, green 0.5, blue 0.25 and alpha 0.75.
        const float f = static_cast<float>(k);
        if (SpriteRenderer_Bullet)
            SpriteRenderer_Bullet->setColor({Incinerate_ColorR - Incinerate_DColorR * f,
                                             Incinerate_ColorG - Incinerate_DColorG * f,
                                             Incinerate_ColorB - Incinerate_DColorB * f, 1.0f - 0.05f * f});
    }
}
