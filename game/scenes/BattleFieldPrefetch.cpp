/*
 * Collects the sprites that a starting battle is about to show into one flat list. The controller
 * supplies the ground type, the enemy kinds, the level and the unit's bolt; these serve as indexes
 * into the sprite tables of Z_Database and the bullet tables of frames. Small helpers do the
 * look-ups and leave out whatever a table lacks. The controller is only read, so its own lists
 * stay as they are.
 */
#include "game/scenes/BattleFieldPrefetch.h"

#include "game/battle/C_Battle_Manager.h"
#include "game/projectiles/FrameTables.h"
#include "game/state/Z_Database.h"
#include "game/unit/C_Battle_AllyUnit.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace {

using DB = Z_Database;

// Adds one table slot. A negative id, one of N or more, or a null slot adds nothing, so callers
// may pass ids without checking that the table covers them.
template <std::size_t N>
void Entry(const std::array<const engine::Sprite*, N>& list, int id, std::vector<const engine::Sprite*>& out) {
    if (id >= 0 && static_cast<std::size_t>(id) < N && list[static_cast<std::size_t>(id)])
        out.push_back(list[static_cast<std::size_t>(id)]);
}

void Frames(const FrameMap& frames, std::vector<const engine::Sprite*>& out) {
    for (const auto& [k, s] : frames)
        if (s) out.push_back(s);
}

// The same range rule for tables whose slot holds a whole animation: all its non-null frames are
// added.
void FramesOf(const std::vector<FrameMap>& maps, int id, std::vector<const engine::Sprite*>& out) {
    if (id >= 0 && static_cast<std::size_t>(id) < maps.size()) Frames(maps[static_cast<std::size_t>(id)], out);
}

}  // namespace

// Appends to out without clearing it, and a sprite shared by several tables can appear more than
// once.
void BattleOpeningPictures(const C_Battle_Manager& bm, std::vector<const engine::Sprite*>& out) {
    const int land = bm.LandType;
    Entry(DB::SpriteList_Land, land, out);
    for (const auto* deco : {&DB::SpriteList_LandDecoA, &DB::SpriteList_LandDecoB, &DB::SpriteList_LandDecoC, &DB::SpriteList_LandDecoD})
        Entry(*deco, land, out);
    for (const FrameMap& motion : DB::Dictionary_ApplyUnitAllyMotion) Frames(motion, out);

    // A copy, because kinds are added, sorted and removed below.
    std::vector<int> kinds = bm.List_ApplyUnitEnemyDistribution;
    // The first escalation, as the black lifts, adds the kinds that open at the next level.
    const std::pair<int, int> unlocks[] = {{12, bm.UnitEnemy12LevelNum}, {13, bm.UnitEnemy13LevelNum},
                                           {14, bm.UnitEnemy14LevelNum}, {15, bm.UnitEnemy15LevelNum},
                                           {16, bm.UnitEnemy16LevelNum}, {17, bm.UnitEnemy17LevelNum},
                                           {18, bm.UnitEnemy18LevelNum}, {21, bm.UnitEnemy21LevelNum},
                                           {22, bm.UnitEnemy22LevelNum}, {23, bm.UnitEnemy23LevelNum},
                                           {24, bm.UnitEnemy24LevelNum}, {25, bm.UnitEnemy25LevelNum},
                                           {26, bm.UnitEnemy26LevelNum}};
    // The + 1 looks one level ahead: at EnemyLevelNum 3, kinds with an unlock level up to 4 are
    // added, including ones that the distribution already lists.
    for (const auto& [kind, level] : unlocks)
        if (level <= bm.EnemyLevelNum + 1) kinds.push_back(kind);
    kinds.insert(kinds.end(), DB::List_UnitEnemySpecialDistribution.begin(), DB::List_UnitEnemySpecialDistribution.end());
    // std::unique drops only neighbouring equals, so the sort must come first: 12, 3, 12 becomes
    // 3, 12, 12 and then 3, 12.
    std::sort(kinds.begin(), kinds.end());
    kinds.erase(std::unique(kinds.begin(), kinds.end()), kinds.end());
    for (int kind : kinds) {
        for (const auto* walk : {&DB::SpriteList_UnitMotion_MoveA, &DB::SpriteList_UnitMotion_MoveB, &DB::SpriteList_UnitMotion_MoveC,
                                 &DB::SpriteList_UnitMotion_MoveD, &DB::SpriteList_UnitMotion_MoveE, &DB::SpriteList_UnitMotion_MoveF})
            Entry(*walk, kind, out);
        for (const auto* fall : {&DB::SpriteDict_UnitMotion_DeathA, &DB::SpriteDict_UnitMotion_DeathB, &DB::SpriteDict_UnitMotion_DeathC})
            FramesOf(*fall, kind, out);
    }

    // One id picks the bolt's look, smoke, hit and fire frames alike; without a unit, id 1 stands
    // in.
    const int bolt = bm.Script_AllyUnit ? bm.Script_AllyUnit->BulletID_MagicBullet : 1;
    for (const frames::List86* list : frames::kBulletLook) Entry(*list, bolt, out);
    for (const frames::List86* list : frames::kBulletSmoke) Entry(*list, bolt, out);
    for (const frames::List86* list : frames::kBulletHit) Entry(*list, bolt, out);
    for (const frames::List86* list : frames::kBulletFire) Entry(*list, bolt, out);

    // The rain of the areas it falls in: its pool is filled as the weather starts.
    if (!C_Battle_Manager::List_WeatherObj_Empty.empty())
        for (const engine::Sprite* s : DB::SpriteList_WeatherObj_RainA)
            if (s) out.push_back(s);
    for (const engine::Sprite* s : DB::SpriteList_Item)
        if (s) out.push_back(s);
    for (const engine::Sprite* s : {bm.Sprite_ManaBar_Normal, bm.Sprite_ManaBar_Max})
        if (s) out.push_back(s);
}
