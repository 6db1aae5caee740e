/*
 * Takes idle bodies from the pools and places them around the player, or around a given point for
 * minions. Three endless routines, for regular enemies, special enemies and void zones, each wait
 * between rounds and skip a round when their pool is too low. Enemies go through PlaceEnemy after
 * their slot has been added to List_BattleUnitEnemy, whereas void zones are started directly.
 * Create_UnitEnemy also sets the Fix_ thresholds from the joystick, and the minion and special
 * spawns read whatever it left there.
 */
#include "game/battle/C_Battle_Manager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "game/battle/C_Battle_EnemyUnit.h"
#include "game/battle/C_Battle_EnemyUnitVoid.h"
#include "game/battle/C_Battle_Item.h"
#include "game/unit/V_JoyStickController.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include "game/battle/C_Battle_Manager_Shared.h"

using engine::Clamp;
using engine::kNoLimit;
using engine::Random;
using namespace battle_manager;

// A body's name is 10000 plus its slot, so "10007" starts the enemy at slot 7. The position is set
// before the body is switched on, so it does not become active at the place where it was last
// used.
void C_Battle_Manager::PlaceEnemy(engine::GameObject* body, engine::Vec3 at, int id, float a, float b) {
    body->transform().setLocalPosition(at);
    body->SetActive(true);
    if (C_Battle_EnemyUnit* e = EnemyAtSlot(body->nameInt() - 10000)) e->Start_Unit(id, a, b);
}

engine::Routine C_Battle_Manager::Create_UnitEnemy() {
    float Apply_SpecialVarA = 0.0f;
    const float Apply_SpecialVarB = 0.0f;
    for (;;) {
        for (int attempt = 0; attempt < 2; ++attempt) {
            // Regular spawning stops at 150 idle bodies, while Create_UnitEnemy_Minion may draw
            // the same pool down to 20. The difference is a reserve for minions.
            if (List_BattleUnitEnemy_Empty.size() <= 150 || List_ApplyUnitEnemyDistribution.empty()) continue;
            const int id = List_ApplyUnitEnemyDistribution[static_cast<std::size_t>(
                Random::Range(0, static_cast<int>(List_ApplyUnitEnemyDistribution.size()) - 1))];
            AObj_UnitEnemy = TakeFromPool(List_BattleUnitEnemy_Empty);
            List_BattleUnitEnemy.push_back(AObj_UnitEnemy->nameInt() - 10000);
            const float depth = (id == 17 || id == 18) ? 9.9f : 10.0f;
            if (id == 16) Apply_SpecialVarA = static_cast<float>(Random::Range(2, 3));

            const engine::Vec3 stick = V_JoyStickController::_moveVector;
            // Reset for every enemy, so a stick that has been released no longer affects the
            // choice.
            Fix_XSignRan = 5;
            Fix_YSignRan = 5;
            Fix_XRan = 4;
            // A draw above the threshold picks the negative side. Pushing right raises it to 8, so
            // a draw of 6 now lands on the right, where the neutral 5 would send it left.
            if (stick.x > 0.42f)
                Fix_XSignRan = 8;
            else if (stick.x < -0.42f)
                Fix_XSignRan = -8;
            if (stick.y > 0.82f) {
                Fix_YSignRan = 8;
                // A strong vertical push also favours the top and bottom edges: a draw c of 6
                // picked a side edge at 4, but not at 7.
                Fix_XRan = 7;
            } else if (stick.y < -0.82f) {
                Fix_YSignRan = -8;
                Fix_XRan = 7;
            }
            const int a = Random::Range(1, 10);
            const int b = Random::Range(1, 10);
            const int c = Random::Range(1, 10);
            // Without a player transform the enemies gather around the origin.
            const engine::Vec3 player = Transform_UnitAlly ? Transform_UnitAlly->localPosition() : engine::Vec3{};
            float x, y;
            if (c > Fix_XRan) {
                const float s = a > Fix_XSignRan ? -1.0f : 1.0f;
                // Side edge: 4.94 to 6.24 units from the player in x, anywhere within 8.2 in y.
                // The other branch swaps the roles, with 7.79 to 9.84 units in y.
                x = player.x + s * 5.2f * Random::Range(0.95f, 1.2f);
                y = Random::Range(player.y - 8.2f, player.y + 8.2f);
            } else {
                x = Random::Range(player.x - 5.2f, player.x + 5.2f);
                const float t = b > Fix_YSignRan ? -1.0f : 1.0f;
                y = player.y + t * 8.2f * Random::Range(0.95f, 1.2f);
            }
            PlaceEnemy(AObj_UnitEnemy, {x, y, depth}, id, Apply_SpecialVarA, Apply_SpecialVarB);
        }
        // The delay is read again each round, so a change to it takes effect from the next wait.
        co_await engine::Wait(EnemyCreateDelay);
    }
}

engine::Routine C_Battle_Manager::Create_UnitEnemySpecial() {
    int UnitEnemyID = 0;
    int TerraDelayNum = 3;
    // Bodies still owed to the current burst. While it is above 0 the id is not drawn again, so a
    // burst keeps to one kind.
    int ApplyCreateNum = 0;
    float ApplyCreateDelay = EnemySpecialCreateDelay;
    co_await engine::Wait(EnemySpecialCreateDelay);
    for (;;) {
        if (List_BattleUnitEnemySpecial_Empty.size() < 6 || List_ApplyUnitEnemySpecialDistribution.empty()) {
            co_await engine::Wait(ApplyCreateDelay);
            continue;
        }
        if (ApplyCreateNum <= 0)
            UnitEnemyID = List_ApplyUnitEnemySpecialDistribution[static_cast<std::size_t>(
                Random::Range(0, static_cast<int>(List_ApplyUnitEnemySpecialDistribution.size()) - 1))];
        // Id 0 is an empty draw: nothing is placed and the normal delay is restored.
        if (UnitEnemyID == 0) {
            ApplyCreateDelay = EnemySpecialCreateDelay;
        } else {
            const float xSign = Random::Range(1, 10) < 6 ? 1.0f : -1.0f;
            const float ySign = Random::Range(1, 10) < 6 ? 1.0f : -1.0f;
            const engine::Vec3 player = Transform_UnitAlly ? Transform_UnitAlly->localPosition() : engine::Vec3{};
            const float Trans_x = player.x, Trans_y = player.y;
            auto place = [&](float x, float y) {
                AObj_UnitEnemy = TakeFromPool(List_BattleUnitEnemySpecial_Empty);
                List_BattleUnitEnemy.push_back(AObj_UnitEnemy->nameInt() - 10000);
                // The small random depth keeps special bodies from all lying on exactly the same
                // plane.
                PlaceEnemy(AObj_UnitEnemy, {x, y, 10.0f + Random::Range(0.001f, 0.0041f)}, UnitEnemyID, 0.0f, 0.0f);
            };
            if (UnitEnemyID == 23) {
                // x is drawn before y: as arguments their order would be the compiler's.
                const float x = Trans_x + xSign * Random::Range(1.0f, 7.0f);
                const float y = Trans_y + ySign * 1.5f * Random::Range(1.0f, 7.0f);
                place(x, y);
                // The first body comes alone and sets the size of the burst that follows. If 2 is
                // drawn, the routine waits the full delay, places two more bodies 0.1 s apart, and
                // then draws a new id.
                if (ApplyCreateNum >= 1) {
                    --ApplyCreateNum;
                    ApplyCreateDelay = 0.1f;
                } else {
                    ApplyCreateNum = Random::Range(2, UnitEnemy23LevelNum + 2);
                    ApplyCreateDelay = EnemySpecialCreateDelay;
                }
            } else if (UnitEnemyID == 25) {
                const int d = Random::Range(1, 10);
                float x, y;
                // Uses the threshold last set by Create_UnitEnemy, so the player's vertical
                // movement affects this kind too.
                if (d > Fix_XRan) {
                    x = Trans_x + xSign * 7.5f * Random::Range(1.0f, 1.15f);
                    y = Random::Range(Trans_y - 10.0f, Trans_y + 10.0f);
                } else {
                    x = Random::Range(Trans_x - 7.5f, Trans_x + 7.5f);
                    y = Trans_y + ySign * 10.0f * Random::Range(1.0f, 1.15f);
                }
                place(x, y);
                if (ApplyCreateNum < 1) {
                    ApplyCreateNum = Random::Range(0, 2);
                    ApplyCreateDelay = EnemySpecialCreateDelay;
                } else {
                    --ApplyCreateNum;
                    ApplyCreateDelay = 0.1f;
                }
            } else if (UnitEnemyID == 26) {
                // Each draw of this id first uses up one count, so the first three place nothing
                // and the fourth can. After a placement seven draws must pass, and
                // UnitEnemy26LiveNum must be back at 0.
                if (TerraDelayNum > 0) {
                    --TerraDelayNum;
                } else if (UnitEnemy26LiveNum > 0) {
                    ApplyCreateDelay = EnemySpecialCreateDelay;
                } else {
                    const float x = Trans_x + xSign * 14.0f * Random::Range(1.0f, 1.4f);
                    const float y = Trans_y + ySign * 16.0f * Random::Range(1.0f, 1.4f);
                    place(x, y);
                    TerraDelayNum = 7;
                    ApplyCreateNum = 0;
                    UnitEnemy26LiveNum = 1;
                    ApplyCreateDelay = EnemySpecialCreateDelay;
                }
            }
        }
        co_await engine::Wait(ApplyCreateDelay);
    }
}

engine::Routine C_Battle_Manager::Create_UnitEnemyVoid() {
    for (;;) {
        // An empty pool only skips this round. The first zone appears at once, as the wait comes
        // at the end.
        if (engine::GameObject* zone = TakeFromPool(List_BattleUnitEnemyVoid_Empty)) {
            AObj_UnitEnemyVoid = zone;
            const int n = zone->nameInt();
            const int c = Random::Range(1, 10);
            const int d = Random::Range(1, 10);
            const engine::Vec3 player = Transform_UnitAlly ? Transform_UnitAlly->localPosition() : engine::Vec3{};
            const float x = player.x + (c < 5 ? 7.0f : -7.0f) * Random::Range(1.0f, 4.0f);
            const float y = player.y + (d < 5 ? 12.0f : -12.0f) * Random::Range(1.0f, 4.0f);
            // Zone 9003 gets depth 12.2003: each zone has a depth of its own, so overlapping zones
            // never tie.
            zone->transform().setLocalPosition({x, y, static_cast<float>(n - 9000) * 0.0001f + 12.2f});
            zone->SetActive(true);
            const int k = n - 9000;
            if (k >= 0 && static_cast<std::size_t>(k) < voidByZone_.size() && voidByZone_[static_cast<std::size_t>(k)])
                voidByZone_[static_cast<std::size_t>(k)]->Start_Unit();
        }
        // A reduction of 3 leaves 5 s between zones.
        co_await engine::Wait(8.0f - EnemyVoidCreateDelay_Dec);
    }
}

void C_Battle_Manager::Create_UnitEnemy_Minion(int PMinionID, int PCreateNum, float PVectorX, float PVectorY,
                                               float /*PVectorZ*/) {
    // Stays 0 for ids other than 16, which puts those minions exactly on the given point; 16 is
    // spread about 0.52 units around it.
    float r = 0.0f;
    float v = 0.0f;
    for (int k = 0; k < PCreateNum; ++k) {
        // Minions that find the pool too low are dropped, not queued, so fewer than PCreateNum may
        // appear.
        if (List_BattleUnitEnemy_Empty.size() <= 20) continue;
        AObj_UnitEnemy = TakeFromPool(List_BattleUnitEnemy_Empty);
        List_BattleUnitEnemy.push_back(AObj_UnitEnemy->nameInt() - 10000);
        if (PMinionID == 16) {
            v = static_cast<float>(Random::Range(2, 3));
            r = 0.52f;
        }
        const int a = Random::Range(1, 10);
        const int b = Random::Range(1, 10);
        const int c = Random::Range(1, 10);
        float x, y;
        if (c > Fix_XRan) {
            x = PVectorX + r * (a > Fix_XSignRan ? -1.0f : 1.0f) * Random::Range(0.98f, 1.03f);
            y = Random::Range(PVectorY - r, PVectorY + r);
        } else {
            x = Random::Range(PVectorX - r, PVectorX + r);
            y = PVectorY + r * (b > Fix_YSignRan ? -1.0f : 1.0f) * Random::Range(0.98f, 1.03f);
        }
        PlaceEnemy(AObj_UnitEnemy, {x, y, 10.0f}, PMinionID, v, 999.0f);
    }
}
