// The blizzard and its blaze variant, the falls between casts that eternal winter adds, and the
// cold season that slows every enemy while a blizzard falls, with its ground tint.
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "game/battle/C_Battle_EnemyUnit.h"
#include "game/state/BattleBoard.h"
#include "game/skills/SkillRoutines.h"
#include "game/state/V_SoundManager.h"
#include "game/state/Z_Database.h"
#include "game/unit/C_Battle_AllyUnit.h"

#include <algorithm>

using engine::Wait;
using AU = C_Battle_AllyUnit;

namespace {

void Play(const AU& u, std::string_view type, int clip) {
    if (u.Script_SoundManager) u.Script_SoundManager->PlaySound(type, clip);
}

void Fall(AU& u) { u.Bullet_Create(u.Transform_ObjUnit, u.BulletID_Blizzard, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 0.0f); }

bool Learned(int id) {
    const auto& list = Z_Database::List_AllyAbilityLearn;
    return std::find(list.begin(), list.end(), id) != list.end();
}

bool TintShown(const AU& u) { return u.Obj_EffectGround_ColdSeason && u.Obj_EffectGround_ColdSeason->activeSelf(); }

void Tint(const AU& u, float a) {
    if (u.SpriteRenderer_EffectGround_ColdSeason) u.SpriteRenderer_EffectGround_ColdSeason->setColor({0.1f, 0.1f, 1.0f, a});
}

engine::Routine Play_Blizzard(AU& u) {
    int SoundNum = 0;
    // A cast of an earlier run of this routine that was stopped half-way ends here.
    u.IsColdSeasonPlay = false;
    if (Learned(507)) u.StartRoutine("Play_EternalWinterA");
    co_await Wait(u.UnitApply_BlizzardPSpeed);
    for (;;) {
        u.StopRoutine("Play_EternalWinterA");
        u.IsColdSeasonPlay = true;
        if (AU::UnitApply_BlizzardSlowRatioNum > 0.0f) {
            u.StartRoutine("Play_ColdSeason");
            u.StartRoutine("Play_ColdSeasonEffect_Start");
        }
        for (int i = 0; static_cast<float>(i) < u.UnitApply_BlizzardNum; ++i) {
            // Every fall sounds but the very first one after the routine started.
            if (SoundNum >= 1) {
                SoundNum = 0;
                Play(u, "Etc", u.SoundID_BlizzardFall);
            }
            ++SoundNum;
            Fall(u);
            co_await Wait(u.UnitApply_BlizzardASpeed);
        }
        if (u.IsEternalWinter_P) u.StartRoutine("Play_EternalWinterA");
        u.IsColdSeasonPlay = false;
        if (TintShown(u)) u.StartRoutine("Play_ColdSeasonEffect_End");
        co_await Wait(u.UnitApply_BlizzardPSpeed);
    }
}

engine::Routine Play_Blaze(AU& u) {
    int SoundNum = 0;
    if (Learned(507)) u.StartRoutine("Play_EternalWinterB");
    co_await Wait(u.UnitApply_BlizzardPSpeed);
    for (;;) {
        u.StopRoutine("Play_EternalWinterB");
        for (int i = 0; static_cast<float>(i) < u.UnitApply_BlizzardNum; ++i) {
            // The 3rd, 5th, 7th ... falls since the routine started sound.
            if (SoundNum >= 2) {
                SoundNum = 0;
                Play(u, "Explosion", 50);
            }
            ++SoundNum;
            Fall(u);
            co_await Wait(u.UnitApply_BlizzardASpeed);
        }
        if (u.IsEternalWinter_P) u.StartRoutine("Play_EternalWinterB");
        co_await Wait(u.UnitApply_BlizzardPSpeed);
    }
}

// The falls between casts; they end with the blizzard routine that started them, so a blizzard
// stopped during its period leaves none falling.
engine::Routine Play_EternalWinter(AU& u, std::string_view owner, float period, std::string_view type, bool blaze) {
    while (u.IsRoutineRunning(owner)) {
        Play(u, type, blaze ? 50 : u.SoundID_BlizzardFall);
        Fall(u);
        co_await Wait(period);
    }
}

engine::Routine Play_ColdSeason(AU& u) {
    const std::size_t Apply_EGUnitNum = BattleBoard::List_Transform_ObjEGUnit.size();
    auto each = [Apply_EGUnitNum](void (C_Battle_EnemyUnit::*step)()) {
        const auto& bodies = BattleBoard::List_Transform_ObjEGUnit;
        for (std::size_t k = 0; k < Apply_EGUnitNum && k < bodies.size(); ++k)
            if (bodies[k])
                if (C_Battle_EnemyUnit* e = BattleBoard::EnemyOfName(*bodies[k]->gameObject())) (e->*step)();
    };
    for (;;) {
        // A blizzard stopped in the middle of a cast never reaches its cast end; its season ends
        // at this tick instead, tint and stacks with it.
        if (u.IsColdSeasonPlay && !u.IsRoutineRunning("Play_Blizzard")) {
            u.IsColdSeasonPlay = false;
            if (TintShown(u)) u.StartRoutine("Play_ColdSeasonEffect_End");
        }
        if (!u.IsColdSeasonPlay) break;
        each(&C_Battle_EnemyUnit::ColdSeasonSlow_Start);
        co_await Wait(1.0f);
    }
    each(&C_Battle_EnemyUnit::ColdSeasonSlow_End);
}

engine::Routine Play_ColdSeasonEffect_Start(AU& u) {
    Tint(u, 0.0f);
    if (u.Obj_EffectGround_ColdSeason) u.Obj_EffectGround_ColdSeason->SetActive(true);
    for (int k = 0; k <= 10; ++k) {
        Tint(u, 0.006f * static_cast<float>(k));
        co_await Wait(0.08f);
    }
}

engine::Routine Play_ColdSeasonEffect_End(AU& u) {
    for (int k = 0; k <= 10; ++k) {
        Tint(u, 0.06f - 0.006f * static_cast<float>(k));
        co_await Wait(0.08f);
    }
    if (u.Obj_EffectGround_ColdSeason) u.Obj_EffectGround_ColdSeason->SetActive(false);
    if (u.SpriteRenderer_EffectGround_ColdSeason) u.SpriteRenderer_EffectGround_ColdSeason->setColor({0.0f, 0.0f, 0.0f, 0.0f});
}

}  // namespace

namespace skills {

void DefineBlizzard(AU& unit) {
    AU* u = &unit;
    unit.DefineRoutine("Play_Blizzard", [u] { return Play_Blizzard(*u); });
    unit.DefineRoutine("Play_Blaze", [u] { return Play_Blaze(*u); });
    unit.DefineRoutine("Play_EternalWinterA",
                       [u] { return Play_EternalWinter(*u, "Play_Blizzard", 0.28f, "Etc", false); });
    unit.DefineRoutine("Play_EternalWinterB",
                       [u] { return Play_EternalWinter(*u, "Play_Blaze", 0.24f, "Explosion", true); });
    unit.DefineRoutine("Play_ColdSeason", [u] { return Play_ColdSeason(*u); });
    unit.DefineRoutine("Play_ColdSeasonEffect_Start", [u] { return Play_ColdSeasonEffect_Start(*u); });
    unit.DefineRoutine("Play_ColdSeasonEffect_End", [u] { return Play_ColdSeasonEffect_End(*u); });
}

}  // namespace skills
