// The straight flights of the ally bullet: magic bullets, fireballs, constellation stars and
// energy bullets, and their smoke trails.
#include "game/projectiles/C_Battle_AllyBullet.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "game/projectiles/AllyPools.h"
#include "game/state/Z_Database.h"

#include <array>
#include <cmath>

using ally_attack::Shot;
using engine::Vec3;
using engine::Wait;

// Waits first, so no puff appears at the launch point. The loop runs until the bullet itself is
// ended by its moving routine.
engine::Routine C_Battle_AllyBullet::Play_BulletSmoke() {
    for (;;) {
        co_await Wait(0.05f);
        MakeSmoke();
    }
}

// Also "Fireball_Moving": 81 moves by the frame's time, fading out from the 47th wait on.
engine::Routine C_Battle_AllyBullet::Bullet_Moving() {
    float d = 0.0f;
    Move(UnitApply_BulletSpeed * engine::Time::deltaTime());
    co_await Wait(0.02f);
    for (int i = 1;; ++i) {
        d += 0.03f;
        // Alpha is 2.4 - 0.03 * i: 1.02 at i = 46, 0.99 at 47 and 0 at 80. The pass with i = 81
        // only tints and leaves, so the flight lasts 81 waits, about 1.6 s.
        SetTint(2.4f - d);
        if (i > 80) break;
        Move(UnitApply_BulletSpeed * engine::Time::deltaTime());
        co_await Wait(0.02f);
    }
    Bullet_Destroy();
}

engine::Routine C_Battle_AllyBullet::MagicBulletB_Animation() {
    // With the lengths below, the front edge grows from -0.35 through 0.125 and 0.6 to 0.9, so the
    // hit area follows the bullet as it forms.
    static constexpr std::array<Vec3, 4> kCentre = {Vec3{-0.45f, 0.0f, 0.0f}, Vec3{-0.2f, 0.0f, 0.0f},
                                                    Vec3{0.0f, 0.0f, 0.0f}, Vec3{0.3f, 0.0f, 0.0f}};
    static constexpr std::array<float, 4> kLength = {0.2f, 0.65f, 1.2f, 1.2f};
    for (std::size_t k = 0; k < 4; ++k) {
        if (SpriteRenderer_Bullet) SpriteRenderer_Bullet->setSprite(Sprite_Bullet[k + 1]);
        if (BoxCollider_ObjBullet) {
            BoxCollider_ObjBullet->center = kCentre[k];
            BoxCollider_ObjBullet->size = {kLength[k], 0.2f, 4.0f};
        }
        co_await Wait(0.03f);
    }
    // The bullet stands still for the four frames (0.12 s) and only then flies, keeping the last
    // frame and box. Bullet_Moving also returns it to the pool, so without this start it would
    // never end.
    StartRoutine("Bullet_Moving", Bullet_Moving());
}

engine::Routine C_Battle_AllyBullet::Fireball_Animation() {
    // Cycles slots 1, 2, 3 without end; the moving routine decides when the fireball is over.
    for (std::size_t k = 0;; k = (k + 1) % 3) {
        if (SpriteRenderer_Bullet) SpriteRenderer_Bullet->setSprite(Sprite_Bullet[k + 1]);
        co_await Wait(0.05f);
    }
}

engine::Routine C_Battle_AllyBullet::Constellation_Smoke() {
    // The next frame is drawn from the two that differ from the one shown.
    int shown = -1;
    co_await Wait(0.1f);
    for (;;) {
        // Both bounds are included. The first draw has three choices, later ones two: with frame 1
        // shown, a draw of 0 stays 0 and a draw of 1 becomes 2, so a frame never repeats.
        int pick = engine::Random::Range(0, shown < 0 ? 2 : 1);
        if (shown >= 0 && pick >= shown) ++pick;
        shown = pick;
        if (SpriteRenderer_Bullet) SpriteRenderer_Bullet->setSprite(Sprite_Bullet[static_cast<std::size_t>(pick + 1)]);
        MakeSmoke();
        co_await Wait(0.1f);
    }
}

engine::Routine C_Battle_AllyBullet::Constellation_Moving() {
    const int T = ApplyConstellationTime;
    for (int i = 0; i <= T; ++i) {
        // Drag grows with each step: full speed at i = 0, 100 / 210 or about 48% at i = 10.
        Move(UnitApply_BulletSpeed * 100.0f / (100.0f + 11.0f * static_cast<float>(i)) * engine::Time::deltaTime());
        // With T = 30 the star stays opaque up to i = 20 and reaches 0 at i = 30. The test on T
        // avoids a division by zero; T = 0 still makes one move, unseen.
        SetTint(T > 0 ? 3.0f * static_cast<float>(T - i) / static_cast<float>(T) : 0.0f);
        co_await Wait(0.035f);
    }
    Bullet_Destroy();
}

void C_Battle_AllyBullet::SplitEnergyBullet() {
    const Vec3 at = Position();
    // One child to each side, 40 degrees off this bullet's angle. If the pool runs dry the loop
    // stops, so there may be one child or none.
    for (float offset : {40.0f, -40.0f}) {
        engine::GameObject* child = ally_pools::Take(BattleBoard::List_EnergyBullet_Empty);
        if (!child) return;
        C_Battle_AllyBullet* b = Adopt(BattleBoard::List_EnergyBullet_Empty, child);
        if (!b) return;
        // The Shot below carries no start or target point, so the child is put in place before it
        // is launched.
        child->transform().setPosition(at);
        child->SetActive(true);
        // The child flies at this bullet's angle (in the spread's place) plus its offset.
        b->BulletAttack(Shot{.bulletId = Apply_BulletID,
                             .explosionId = Apply_ExplosionID,
                             .magicId = Apply_MagicID,
                             .attack = UnitApply_Attack,
                             .aim = BulletAngle,
                             .aimPlus = offset,
                             .criRan = UnitApply_CriRan,
                             .criMul = UnitApply_CriMultiplier,
                             .pierce = 999.0f,
                             .area = UnitApply_ExplosionArea,
                             .size = UnitApply_BulletSize * 0.8f,
                             .speed = UnitApply_BulletSpeed * 0.8f,
                             .sv1 = 1.0f});
    }
}

engine::Routine C_Battle_AllyBullet::EnergyBullet_MovingA() {
    float q = 1.0f;
    // A base time of 10 gives 8 to 12 steps, so bullets fired together do not all stop at once.
    const float T = engine::RoundHalfEven(EnergyBullet_Time * engine::Random::Range(0.8f, 1.2f));
    const float startAlpha = 0.18f * T;
    for (int i = 0; T > static_cast<float>(i);) {
        // A fixed 0.025 per step, not the frame's time, keeps the range the same at any frame
        // rate. As q shrinks by 0.88 a step, ten steps cover about 0.15 times the speed.
        Move(UnitApply_BulletSpeed * q * 0.025f);
        // Equals 0.18 per step left: above 1 with six left, 0.9 with five, 0.18 on the last.
        SetTint(startAlpha - 0.18f * static_cast<float>(i));
        co_await Wait(0.03f);
        ++i;
        q *= 0.88f;
    }
    // The blast is based on the launch damage, not the current UnitApply_Attack. Blast and split
    // both use this bullet's position and values, so they must come before Bullet_Destroy.
    if (Apply_BulletID == 33) LaunchExplosion(33, UnitApply_FirstAttack * 2.0f, UnitApply_SpecialVar01, 0.0f, 0.0f, 0.0f);
    if (EnergyBullet_SplitON) SplitEnergyBullet();
    Bullet_Destroy();
}

engine::Routine C_Battle_AllyBullet::EnergyBullet_MovingB() {
    float q = 1.0f;
    const float T = engine::RoundHalfEven(EnergyBullet_Time * engine::Random::Range(0.8f, 1.2f) * 0.9f);
    for (int i = 0; T > static_cast<float>(i);) {
        Move(UnitApply_BulletSpeed * q * 0.025f);
        SetTint(1.0f);
        co_await Wait(0.03f);
        ++i;
        q *= 0.88f;
    }
    // A bullet that splits ends here and makes no return flight.
    if (EnergyBullet_SplitON) {
        SplitEnergyBullet();
        Bullet_Destroy();
        co_return;
    }
    // The turn: back towards where the player stands now, and every enemy may be hit once more.
    List_EnemyUnitID_Damage.clear();
    // Without a player object the facing stays as it was and the second leg simply continues
    // forward.
    if (Obj_AllyUnit) {
        const Vec3 here = Position();
        const Vec3 player = Obj_AllyUnit->transform().position();
        const Vec3 back = Vec3{player.x - here.x, player.y - here.y, 0.0f}.Normalized();
        // A player straight to the left gives 180 degrees; standing exactly on the player gives 0.
        BulletAngle = (back.x == 0.0f && back.y == 0.0f) ? 0.0f : std::atan2(back.y, back.x) * engine::kRad2Deg;
        Face(BulletAngle);
    }
    // q carries on from its slowed value (about 0.28 after ten steps) and now grows by 1.33, 1.30,
    // 1.28 and so on. The clamp stops g at 1, so the bullet never slows again on the way back.
    float g = 1.33f;
    const float startAlpha = 0.15f * T;
    for (int i = 0; T > static_cast<float>(i);) {
        Move(UnitApply_BulletSpeed * q * 0.025f);
        SetTint(startAlpha - 0.15f * static_cast<float>(i));
        co_await Wait(0.03f);
        q *= g;
        g = engine::Clamp(g * 0.98f, 1.0f, engine::kNoLimit);
        ++i;
    }
    Bullet_Destroy();
}

engine::Routine C_Battle_AllyBullet::EnergyBullet_AnimationC() {
    auto show = [this](const engine::Sprite* s) {
        if (SpriteRenderer_Bullet) SpriteRenderer_Bullet->setSprite(s);
    };
    // Clearing the list alone would not be enough for an enemy already inside the box, since hits
    // come from contact entry; switching the box off and on lets that contact begin again.
    auto rearm = [this] {
        if (!BoxCollider_ObjBullet) return;
        BoxCollider_ObjBullet->setEnabled(false);
        List_EnemyUnitID_Damage.clear();
        BoxCollider_ObjBullet->setEnabled(true);
    };
    show(Sprite_Bullet[1]);
    co_await Wait(0.09f);
    // One round lasts 0.6 s and rearms twice, so an enemy that stays in the box can be hit every
    // 0.3 s. The blank frames hide only the picture; the box stays on.
    for (;;) {
        show(Z_Database::Sprite_Trans);
        co_await Wait(0.06f);
        show(Sprite_Bullet[2]);
        co_await Wait(0.09f);
        show(Z_Database::Sprite_Trans);
        co_await Wait(0.06f);
        rearm();
        show(Sprite_Bullet[3]);
        co_await Wait(0.09f);
        show(Z_Database::Sprite_Trans);
        co_await Wait(0.06f);
        show(Sprite_Bullet[4]);
        co_await Wait(0.09f);
        show(Z_Database::Sprite_Trans);
        co_await Wait(0.06f);
        rearm();
        show(Sprite_Bullet[1]);
        co_await Wait(0.09f);
    }
}
