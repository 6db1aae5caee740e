// The frame routines of the ally explosion: the generic fifteen-frame blast and the special
// sequences of blizzards, ice nova 48, the ghost and level-up blasts, the destroy field, the
// blasts 52 and 64 and the gravity orb.
#include "game/projectiles/C_Battle_AllyExplosion.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "game/projectiles/FrameTables.h"
#include "game/state/Z_Database.h"

#include <array>

using engine::Wait;

// The box is open during frame 1 alone, for Delay_BoxCollider. With the usual 0.07 s the blast
// lasts about 1.05 s; an ice nova time stretches just the first frame.
engine::Routine C_Battle_AllyExplosion::Explosion_Animation() {
    ScaleFromBase();
    Show(1, Apply_ExplosionID);
    OpenWindow();
    co_await Wait(Delay_BoxCollider);
    Show(2, Apply_ExplosionID);
    CloseWindow();
    co_await Wait(0.07f);
    for (int k = 3; k <= 15; ++k) {
        Show(k, Apply_ExplosionID);
        co_await Wait(0.07f);
    }
    Blank();
    Explosion_Destroy();
}

// The window covers frames 1 to 6, about 0.42 s, so enemies that walk in late can still be hit.
engine::Routine C_Battle_AllyExplosion::Explosion18_Animation() {
    ScaleFromBase();
    for (int k = 1; k <= 15; ++k) {
        Show(k, Apply_ExplosionID);
        if (k == 1) OpenWindow();
        if (k == 7) CloseWindow();
        co_await Wait(0.07f);
    }
    Blank();
    Explosion_Destroy();
}

// The nova time is spent on frame 2, with the box open from frame 1 until frame 3 appears: 0.066 s
// plus that time.
engine::Routine C_Battle_AllyExplosion::Explosion48_Animation() {
    ScaleFromBase();
    for (int k = 1; k <= 15; ++k) {
        Show(k, Apply_ExplosionID);
        if (k == 1) OpenWindow();
        if (k == 3) CloseWindow();
        co_await Wait(k == 1 ? 0.066f : k == 2 ? Delay_BoxCollider : 0.07f);
    }
    Blank();
    Explosion_Destroy();
}

engine::Routine C_Battle_AllyExplosion::Explosion64_Animation() {
    static constexpr std::array<float, 6> kFirstWaits = {0.03f, 0.04f, 0.05f, 0.06f, 0.06f, 0.05f};
    ScaleFromBase();
    for (int k = 1; k <= 15; ++k) {
        // The incinerator blast borrows the frames of look 50.
        Show(k, 50);
        if (k == 4) OpenWindow();
        if (k == 6) CloseWindow();
        co_await Wait(k <= 6 ? kFirstWaits[static_cast<std::size_t>(k - 1)] : 0.06f);
    }
    Blank();
    Explosion_Destroy();
}

// Multiplies the current scale by a shrinking factor, from 1.045 down to 0.997. Growth slows and
// would turn into shrinking from step 29 on, but the frames of Explosion52_Animation_B end after
// about 1.05 s, well before this loop's 1.55 s.
engine::Routine C_Battle_AllyExplosion::Explosion52_Animation_A() {
    for (int i = 0; i <= 30; ++i) {
        const float f = 1.045f - 0.0016f * static_cast<float>(i);
        const engine::Vec3 s = Transform_ObjExplosionSprite->localScale();
        Transform_ObjExplosionSprite->setLocalScale({s.x * f, s.y * f, s.z * f});
        co_await Wait(0.05f);
    }
}

engine::Routine C_Battle_AllyExplosion::Explosion52_Animation_B() {
    static constexpr std::array<float, 15> kWaits = {0.08f,  0.08f, 0.121f, 0.02f,  0.02f,  0.095f, 0.09f, 0.085f,
                                                     0.08f, 0.075f, 0.07f,  0.065f, 0.06f, 0.055f, 0.05f};
    for (int k = 1; k <= 15; ++k) {
        Show(k, Apply_ExplosionID);
        if (k == 1) OpenWindow();
        // With the opening at frame 1 this makes three windows, so an enemy that stays inside can
        // be hit up to three times.
        if (k == 4 || k == 9) ReArm();
        if (k == 11) CloseWindow();
        co_await Wait(kWaits[static_cast<std::size_t>(k - 1)]);
    }
    Blank();
    Explosion_Destroy();
}

// The first window stays open until frame 3 renews it. With the renewals at 5 and 7 there are four
// windows, the last closing at frame 8, so the final frame is for show.
engine::Routine C_Battle_AllyExplosion::DestroyField_Animation() {
    const int look = Apply_ExplosionID;
    ScaleFromBase();
    Show(1, look);
    OpenWindow();
    co_await Wait(0.06f);
    Show(2, look);
    co_await Wait(0.06f);
    // Frames 3 to 8 alternate with blanks; every other shown frame opens a new window.
    static constexpr std::array<float, 6> kBlankWaits = {0.05f, 0.03f, 0.05f, 0.03f, 0.05f, 0.03f};
    for (int k = 3; k <= 8; ++k) {
        Blank();
        co_await Wait(kBlankWaits[static_cast<std::size_t>(k - 3)]);
        Show(k, look);
        if (k == 3 || k == 5 || k == 7) ReArm();
        if (k == 8) CloseWindow();
        co_await Wait(0.06f);
    }
    Blank();
    co_await Wait(0.03f);
    Show(9, look);
    co_await Wait(0.06f);
    Blank();
    Explosion_Destroy();
}

// Plays the blast three times, with factors 0.99, 0.84 and 0.69. The size is set from the base in
// each pass, but damage is multiplied in place and compounds: 100 becomes 99, then about 83, then
// about 57. The passes also get quicker, from 0.058 s to 0.05 s a frame.
engine::Routine C_Battle_AllyExplosion::Explosion50_Animation() {
    for (int j = 0; j < 3; ++j) {
        const float f = (6.6f - static_cast<float>(j)) * 0.15f;
        ScaleFromBase(f);
        UnitApply_Damage *= f;
        Delay_BoxCollider = 0.058f - 0.004f * static_cast<float>(j);
        for (int k = 1; k <= 15; ++k) {
            Show(k, Apply_ExplosionID);
            if (k == 4) OpenWindow();
            if (k == 6) CloseWindow();
            co_await Wait(Delay_BoxCollider);
        }
        Blank();
    }
    Explosion_Destroy();
}

// The blast starts after the eleventh frame, about 0.22 s in, and plays under the last six. It
// ends the explosion itself, so this routine just hides its overlay, long before that.
engine::Routine C_Battle_AllyExplosion::BlizzardA_Animation() {
    if (Obj_BlizzardSprite) Obj_BlizzardSprite->SetActive(true);
    for (int k = 1; k <= 17; ++k) {
        if (SpriteRenderer_Blizzard) SpriteRenderer_Blizzard->setSprite(frames::Of(Z_Database::SpriteList_BlizzardA, k));
        co_await Wait(0.02f);
        if (k == 11) {
            StartRoutine("Explosion_Animation", Explosion_Animation());
            PlayExplosionSound(17);
        }
    }
    if (SpriteRenderer_Blizzard) SpriteRenderer_Blizzard->setSprite(Z_Database::Sprite_Trans);
    if (Obj_BlizzardSprite) Obj_BlizzardSprite->SetActive(false);
}

// Here the blast waits for all fifteen frames, about 0.48 s, and again takes over the return to
// the pool.
engine::Routine C_Battle_AllyExplosion::BlizzardB_Animation() {
    if (Obj_BlizzardSprite) Obj_BlizzardSprite->SetActive(true);
    for (int k = 1; k <= 15; ++k) {
        if (SpriteRenderer_Blizzard) SpriteRenderer_Blizzard->setSprite(frames::Of(Z_Database::SpriteList_BlizzardB, k));
        co_await Wait(0.032f);
    }
    StartRoutine("Explosion_Animation", Explosion_Animation());
    PlayExplosionSound(34);
    if (SpriteRenderer_Blizzard) SpriteRenderer_Blizzard->setSprite(Z_Database::Sprite_Trans);
    if (Obj_BlizzardSprite) Obj_BlizzardSprite->SetActive(false);
}

engine::Routine C_Battle_AllyExplosion::GroundGlow(engine::GameObject* glow, engine::SpriteRenderer* renderer) {
    // Made transparent before the object is switched on, so no colour from an earlier use shows.
    if (renderer) renderer->setColor({1.0f, 1.0f, 1.0f, 0.0f});
    if (glow) glow->SetActive(true);
    // Fades from alpha 0.25 to 0 in about 0.36 s, so the glow is gone before the blast above it
    // ends.
    for (int i = 0; i <= 10; ++i) {
        if (renderer) renderer->setColor({1.0f, 1.0f, 1.0f, 0.25f - 0.025f * static_cast<float>(i)});
        co_await Wait(0.033f);
    }
    if (renderer) renderer->setColor({0.0f, 0.0f, 0.0f, 0.0f});
    if (glow) glow->SetActive(false);
}

// A single window stays open for the whole second or so while the orb grows from 1 to 6.4 times
// its base, 0.25 to 1.6, so the box sweeps outwards with it.
engine::Routine C_Battle_AllyExplosion::GravityOrb_Animation() {
    OpenWindow();
    for (int i = 0; i <= 30; ++i) {
        const float g = 1.0f + 0.18f * static_cast<float>(i);
        Transform_ObjExplosionSprite->setLocalScale({BaseExplosionScale.x * g, BaseExplosionScale.y * g, 1.0f});
        // Alpha starts at 2 and stays at 1 or more up to step 15, so the visible fade falls in the
        // second half.
        if (SpriteRenderer_Explosion)
            SpriteRenderer_Explosion->setColor({0.2f, 1.0f, 0.6f, 2.0f - 0.0666f * static_cast<float>(i)});
        co_await Wait(0.033f);
    }
    CloseWindow();
    Blank();
    Explosion_Destroy();
}
