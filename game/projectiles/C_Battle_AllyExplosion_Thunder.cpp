// The thunder strikes: 7 the plain strike, 38 the strike that re-casts itself a little aside,
// 41 the orbital strike with its growing tinted blast, 58 the strike with a ground glow whose
// hit box doubles after its first hits. Each runs a bolt routine beside its blast routine.
#include "game/projectiles/C_Battle_AllyExplosion.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "game/projectiles/FrameTables.h"
#include "game/projectiles/PooledLookup.h"
#include "game/state/Z_Database.h"

#include <array>

using engine::Color;
using engine::Wait;

// Switching the bolt on does not choose a picture. For 7 and 38 ThunderSetUp must have set one
// before, while the routines of 41 and 58 set their own.
void C_Battle_AllyExplosion::ShowBolt(bool on) {
    if (Obj_ThunderSprite) Obj_ThunderSprite->SetActive(on);
    if (!on && SpriteRenderer_Thunder) SpriteRenderer_Thunder->setSprite(Z_Database::Sprite_Trans);
}

void C_Battle_AllyExplosion::BoltColour(Color c) {
    if (SpriteRenderer_Thunder) SpriteRenderer_Thunder->setColor(c);
}

// Prepares what the routines build on, so it has to run before StartThunder: the bolt picture of 7
// and 38, the scale that the blast of 41 multiplies step by step, and the box that the blast of 58
// doubles.
void C_Battle_AllyExplosion::ThunderSetUp(int id, float area) {
    // A falling bolt stands on the strike point; the orbital mark of 41 lies on it.
    if (Obj_ThunderSprite) Obj_ThunderSprite->transform().setLocalPosition({0.0f, id == 41 ? 0.0f : 2.3f, -0.5f});
    auto bolt = [this](const Z_Database::SpriteList<6>& list) {
        // Draws one of the front elements of the list at random, so repeated strikes do not all
        // look alike.
        if (SpriteRenderer_Thunder) SpriteRenderer_Thunder->setSprite(list[static_cast<std::size_t>(engine::Random::Range(0, 2))]);
    };
    switch (id) {
        case 7: bolt(Z_Database::SpriteList_ThunderA); break;
        case 38: bolt(Z_Database::SpriteList_ThunderB); break;
        case 41: Transform_ObjExplosionSprite->setLocalScale({0.88f * area, 0.88f * area, 1.0f}); break;
        case 58: {
            // The box follows 40 percent of the extra area and the picture 10 percent. An area of
            // 1.5 gives a box side of 1.66 * 1.2 = 1.992 and a picture scale of 1.05 * 1.22 =
            // 1.281.
            const float c = 1.66f * (1.0f + (area - 1.0f) * 0.4f);
            if (BoxCollider_ObjExplosionSprite) BoxCollider_ObjExplosionSprite->size = {c, c, 4.0f};
            const float g = 1.0f + (area - 1.0f) * 0.1f;
            Transform_ObjExplosionSprite->setLocalScale({g * 1.22f, g * 1.22f, 1.0f});
            break;
        }
        default: break;
    }
}

// Starts the bolt and the blast as separate routines that run side by side, each with its own
// timing. 41 needs a third one, because its tint and growth tick at a different pace from its
// frames.
void C_Battle_AllyExplosion::StartThunder(int id) {
    switch (id) {
        case 7:
            StartRoutine("ThunderA_Animation", ThunderA_Animation());
            StartRoutine("Explosion_Animation", Explosion_Animation());
            break;
        case 38:
            StartRoutine("ThunderB_Animation", ThunderB_Animation());
            StartRoutine("Explosion_Animation", Explosion_Animation());
            break;
        case 41:
            StartRoutine("ThunderC_Animation", ThunderC_Animation());
            StartRoutine("Explosion41_Animation_A", Explosion41_Animation_A());
            StartRoutine("Explosion41_Animation_B", Explosion41_Animation_B());
            break;
        // 58 is handled here, and so is an id that has no case of its own.
        default:
            StartRoutine("ThunderD_Animation", ThunderD_Animation());
            StartRoutine("Explosion58_Animation", Explosion58_Animation());
            break;
    }
}

engine::Routine C_Battle_AllyExplosion::ThunderA_Animation() {
    ShowBolt(true);
    // Fades the bolt in 17 steps from alpha 1 to 1 - 0.0625 * 16 = 0, which takes about 0.34 s.
    for (int i = 0; i <= 16; ++i) {
        BoltColour({1.0f, 1.0f, 1.0f, 1.0f - 0.0625f * static_cast<float>(i)});
        co_await Wait(0.02f);
    }
    ShowBolt(false);
}

engine::Routine C_Battle_AllyExplosion::ThunderB_Animation() {
    ShowBolt(true);
    // The first part fades slowly from 1.0 to 0.6 in about 0.11 s. The re-cast comes at that
    // point, so the next bolt appears while this one is still visible, and the quicker second part
    // goes on from 0.4.
    for (int i = 0; i <= 4; ++i) {
        BoltColour({1.0f, 1.0f, 1.0f, 1.0f - 0.1f * static_cast<float>(i)});
        co_await Wait(0.022f);
    }
    // UnitApply_SpecialVar01 counts the strikes still to come. A value of 2 leads to two more: the
    // next strike carries 1, the one after it carries 0 and ends the chain.
    if (UnitApply_SpecialVar01 > 0.0f) ReCastThunder();
    for (int i = 0; i <= 5; ++i) {
        BoltColour({1.0f, 1.0f, 1.0f, 0.4f - 0.1f * static_cast<float>(i)});
        co_await Wait(0.02f);
    }
    ShowBolt(false);
}

void C_Battle_AllyExplosion::ReCastThunder() {
    // An empty pool skips the re-cast; this strike fades and ends as ever.
    auto& pool = BattleBoard::List_ExplosionAlly_Thunder_Empty;
    engine::GameObject* next = ally_pools::Take(pool);
    if (!next) return;
    // The offset is taken from this strike and not from the first of the chain, so the strikes can
    // wander: each lies within 0.6 of the one before on both axes.
    const engine::Vec3 here = Transform_ObjExplosion->localPosition();
    const float a = engine::Random::Range(-0.6f, 0.6f);
    const float b = engine::Random::Range(-0.6f, 0.6f);
    // The position is set before the object is switched on, so the strike does not show up where
    // the object was last used.
    next->transform().setLocalPosition({here.x + a, here.y + b, 10.0f});
    next->SetActive(true);
    C_Battle_AllyExplosion* e = Adopt(pool, next);
    if (!e) return;
    // The values held by this strike are handed on unchanged except for sv1. Lowering it by one is
    // what makes the chain end; without that, strikes would follow for as long as the pool had
    // objects.
    e->ExplosionAttack({.explosionId = 38,
                        .magicId = Apply_MagicID,
                        .damage = UnitApply_Damage,
                        .criRan = UnitApply_CriRan,
                        .criMul = UnitApply_CriMultiplier,
                        .area = UnitApply_ExplosionArea,
                        .sv1 = UnitApply_SpecialVar01 - 1.0f,
                        .stun = UnitApply_StunTime,
                        .freeze = UnitApply_FreezeTime});
}

engine::Routine C_Battle_AllyExplosion::ThunderC_Animation() {
    ShowBolt(true);
    const auto& orbital = Z_Database::SpriteList_Orbital;
    // Starts at element 1, so element 0 of the list is not shown. The length follows the list, at
    // 0.062 s for each picture.
    for (std::size_t i = 1; i < orbital.size(); ++i) {
        if (SpriteRenderer_Thunder) SpriteRenderer_Thunder->setSprite(orbital[i]);
        co_await Wait(0.062f);
    }
    ShowBolt(false);
}

engine::Routine C_Battle_AllyExplosion::Explosion41_Animation_A() {
    // Both colours go back to plain white first, because the tint of an earlier use may still be
    // on the renderers.
    BoltColour({1.0f, 1.0f, 1.0f, 1.0f});
    if (SpriteRenderer_Explosion) SpriteRenderer_Explosion->setColor({1.0f, 1.0f, 1.0f, 1.0f});
    co_await Wait(0.05f);
    for (int i = 0; i <= 20; ++i) {
        const float f = static_cast<float>(i);
        // Moves from red towards orange: green rises from 0 to 0.8 and alpha falls from 1.5 to
        // 0.1. Alpha is still 1.01 at step 7 and drops below 1 at step 8 (0.94), so the blast
        // holds its full strength for a while before it fades.
        const Color c{1.0f, 0.04f * f, 0.0f, 1.5f - 0.07f * f};
        BoltColour(c);
        if (SpriteRenderer_Explosion) SpriteRenderer_Explosion->setColor(c);
        // The factor applies to the current scale, so the growth compounds. It shrinks from 1.025
        // to 1.001 and stays above 1, so the blast grows ever more slowly; all 21 steps together
        // give about 1.31 times the scale set by ThunderSetUp.
        const float g = 1.025f - 0.0012f * f;
        const engine::Vec3 s = Transform_ObjExplosionSprite->localScale();
        Transform_ObjExplosionSprite->setLocalScale({s.x * g, s.y * g, s.z * g});
        co_await Wait(0.05f);
    }
}

engine::Routine C_Battle_AllyExplosion::Explosion41_Animation_B() {
    // Side of the hit box with each frame (0 keeps it), the window action, and the wait.
    struct Frame41 {
        float side;
        char window;  // 'o' open, 'r' re-arm, 'c' close
        float wait;
    };
    // The window opens with frame 1, is re-armed with frame 6 at 0.265 s and frame 11 at 0.604 s,
    // and closes with frame 12 at 0.674 s. Meanwhile the side grows from 0.9 to 1.88. The last
    // four frames are picture only, and the whole run takes 0.954 s.
    static constexpr std::array<Frame41, 15> kFrames = {{{0.9f, 'o', 0.042f},
                                                         {0.9f, ' ', 0.052f},
                                                         {1.0f, ' ', 0.054f},
                                                         {1.14f, ' ', 0.057f},
                                                         {1.28f, ' ', 0.06f},
                                                         {1.42f, 'r', 0.063f},
                                                         {1.66f, ' ', 0.066f},
                                                         {1.8f, ' ', 0.07f},
                                                         {1.84f, ' ', 0.07f},
                                                         {1.86f, ' ', 0.07f},
                                                         {1.88f, 'r', 0.07f},
                                                         {0.0f, 'c', 0.07f},
                                                         {0.0f, ' ', 0.07f},
                                                         {0.0f, ' ', 0.07f},
                                                         {0.0f, ' ', 0.07f}}};
    for (int k = 1; k <= 15; ++k) {
        // Frames are numbered from 1 and the table from 0.
        const Frame41& f = kFrames[static_cast<std::size_t>(k - 1)];
        Show(k, Apply_ExplosionID);
        // The box gets its new side before the window action, so opening or re-arming works with
        // the size that belongs to this frame.
        if (f.side > 0.0f && BoxCollider_ObjExplosionSprite) BoxCollider_ObjExplosionSprite->size = {f.side, f.side, 4.0f};
        if (f.window == 'o') OpenWindow();
        if (f.window == 'r') ReArm();
        if (f.window == 'c') CloseWindow();
        co_await Wait(f.wait);
    }
    Blank();
    Explosion_Destroy();
}

// Flickers the bolt through its six pictures with two blank gaps, about 0.58 s in all. The ground
// glow is brightest with the first picture, nearly vanishes in the first gap, flares up again at
// 0.075 and then dies away.
engine::Routine C_Battle_AllyExplosion::ThunderD_Animation() {
    auto glow = [this](float a) {
        if (SpriteRenderer_EffectGround_ThunderD) SpriteRenderer_EffectGround_ThunderD->setColor({1.0f, 1.0f, 1.0f, a});
    };
    auto bolt = [this](int element) {
        if (SpriteRenderer_Thunder)
            SpriteRenderer_Thunder->setSprite(element < 0 ? Z_Database::Sprite_Trans
                                                          : Z_Database::SpriteList_ThunderD[static_cast<std::size_t>(element)]);
    };
    BoltColour({1.0f, 1.0f, 1.0f, 1.0f});
    // The glow is made transparent before its object is switched on, so an old colour does not
    // flash up. The first table step follows without a wait and sets the first picture and glow.
    glow(0.0f);
    ShowBolt(true);
    if (Obj_EffectGround_ThunderD) Obj_EffectGround_ThunderD->SetActive(true);
    // Bolt element (-1 blank), glow alpha, wait.
    struct StepD {
        int element;
        float glow;
        float wait;
    };
    static constexpr StepD kSteps[] = {{0, 0.13f, 0.08f},  {-1, 0.011f, 0.05f}, {1, 0.075f, 0.08f}, {2, 0.05f, 0.08f},
                                       {-1, 0.04f, 0.05f}, {3, 0.03f, 0.08f},   {4, 0.02f, 0.08f},  {5, 0.01f, 0.08f}};
    for (const StepD& st : kSteps) {
        bolt(st.element);
        glow(st.glow);
        co_await Wait(st.wait);
    }
    if (SpriteRenderer_EffectGround_ThunderD) SpriteRenderer_EffectGround_ThunderD->setColor({0.0f, 0.0f, 0.0f, 0.0f});
    if (Obj_EffectGround_ThunderD) Obj_EffectGround_ThunderD->SetActive(false);
    ShowBolt(false);
}

// The first 0.03 s hit the inner box at full damage and the next 0.04 s the doubled box at half.
// With a damage of 100 and a side of 1.992, enemies inside take 100, and those first reached by
// the side of 3.984 take 50.
engine::Routine C_Battle_AllyExplosion::Explosion58_Animation() {
    Show(1, Apply_ExplosionID);
    OpenWindow();
    co_await Wait(0.03f);
    // The hit list stays: the first hits are not repeated, the newly covered take half damage.
    UnitApply_Damage *= 0.5f;
    // The box grows after the damage has been halved and with no wait between, so no enemy in the
    // outer part is hit at full damage.
    if (BoxCollider_ObjExplosionSprite) {
        const engine::Vec3 s = BoxCollider_ObjExplosionSprite->size;
        BoxCollider_ObjExplosionSprite->size = {s.x * 2.0f, s.y * 2.0f, 4.0f};
    }
    co_await Wait(0.04f);
    // Hits end here. What follows is picture only, about 0.49 s.
    CloseWindow();
    Blank();
    co_await Wait(0.025f);
    // Pairs of frame and wait, where frame 0 stands for a blank picture. The short blanks make the
    // blast flicker.
    static constexpr std::array<std::pair<int, float>, 8> kTail = {
        {{2, 0.07f}, {3, 0.07f}, {0, 0.025f}, {4, 0.07f}, {5, 0.07f}, {0, 0.02f}, {6, 0.07f}, {7, 0.07f}}};
    for (const auto& [frame, wait] : kTail) {
        if (frame == 0)
            Blank();
        else
            Show(frame, Apply_ExplosionID);
        co_await Wait(wait);
    }
    Explosion_Destroy();
}
