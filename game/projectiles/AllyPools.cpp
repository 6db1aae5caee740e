/*
 * Maps attack ids to their idle pools and moves objects in and out of those pools. Two row tables
 * are turned into arrays indexed by id at compile time, so a lookup while playing costs one range
 * check and one read. GiveBack works with a flag owned by the caller, which keeps an object from
 * being listed twice. A count of live tokens decides when the ally pools are emptied.
 */
#include "game/projectiles/AllyPools.h"

#include "engine/core/GameObject.h"

#include <array>
#include <cstddef>

namespace ally_pools {

using BM = BattleBoard;

namespace {

// One row per attack id: the pool its objects come from and go back to.
struct PoolRow {
    int id;
    Pool* pool;
};

// clang-format off
constexpr PoolRow kBulletPools[] = {
    {1, &BM::List_BulletAlly_Empty}, {3, &BM::List_BulletAlly_Empty}, {8, &BM::List_BulletAlly_Empty}, {10, &BM::List_BulletAlly_Empty},
    {2, &BM::List_BulletElectric_Empty}, {57, &BM::List_BulletElectric_Empty}, {59, &BM::List_BulletElectric_Empty},
    {6, &BM::List_BulletFireball_Empty}, {52, &BM::List_BulletFireball_Empty},
    {14, &BM::List_BulletTsunami_Empty}, {37, &BM::List_BulletTsunami_Empty}, {49, &BM::List_BulletTsunami_Empty}, {63, &BM::List_BulletTsunami_Empty},
    {15, &BM::List_Incinerate_Empty}, {47, &BM::List_Incinerate_Empty}, {64, &BM::List_Incinerate_Empty}, {65, &BM::List_Incinerate_Empty},
    {16, &BM::List_EnergyBullet_Empty}, {33, &BM::List_EnergyBullet_Empty}, {36, &BM::List_EnergyBullet_Empty}, {66, &BM::List_EnergyBullet_Empty},
    {19, &BM::List_SpiritBullet_Empty}, {31, &BM::List_SpiritBullet_Empty}, {43, &BM::List_SpiritBullet_Empty}, {56, &BM::List_SpiritBullet_Empty},
    {61, &BM::List_BulletBallLightning_Empty},
    {69, &BM::List_Gaebolg_Empty},
    {75, &BM::List_BulletConstellation_Empty},
};

// Ids such as 6, 33 and 75 also stand in the bullet table with a different pool; an id has to be
// unique only within its own table.
constexpr PoolRow kExplosionPools[] = {
    {5, &BM::List_ExplosionAlly_Empty}, {6, &BM::List_ExplosionAlly_Empty}, {8, &BM::List_ExplosionAlly_Empty},
    {24, &BM::List_ExplosionAlly_Empty}, {33, &BM::List_ExplosionAlly_Empty}, {52, &BM::List_ExplosionAlly_Empty},
    {64, &BM::List_ExplosionAlly_Empty}, {75, &BM::List_ExplosionAlly_Empty}, {76, &BM::List_ExplosionAlly_Empty},
    {77, &BM::List_ExplosionAlly_Empty},
    {7, &BM::List_ExplosionAlly_Thunder_Empty}, {38, &BM::List_ExplosionAlly_Thunder_Empty}, {41, &BM::List_ExplosionAlly_Thunder_Empty},
    {42, &BM::List_ExplosionAlly_Thunder_Empty}, {58, &BM::List_ExplosionAlly_Thunder_Empty},
    {9, &BM::List_ExplosionAlly_Meteor_Empty}, {32, &BM::List_ExplosionAlly_Meteor_Empty}, {54, &BM::List_ExplosionAlly_Meteor_Empty},
    {12, &BM::List_IceNova_Empty}, {35, &BM::List_IceNova_Empty}, {48, &BM::List_IceNova_Empty},
    {17, &BM::List_ExplosionAlly_Blizzard_Empty}, {34, &BM::List_ExplosionAlly_Blizzard_Empty}, {50, &BM::List_ExplosionAlly_Blizzard_Empty},
    {18, &BM::List_ExplosionAlly_Ghost_Empty},
    {53, &BM::List_DestroyField_Empty},
    {68, &BM::List_ExplosionAlly_GravityOrb_Empty},
    {70, &BM::List_ExplosionAlly_HpBallBomb_Empty},
    {71, &BM::List_ExplosionAlly_LevelUp_Empty},
};
// clang-format on

constexpr int kMaxPooledId = 77;
using PoolIndex = std::array<Pool*, kMaxPooledId + 1>;

// Compares each row with the rows before it, so a duplicate id, or one outside 0 to 77, stops the
// build instead of overwriting an entry or indexing past the array.
template <std::size_t N>
constexpr bool EachIdOnceInRange(const PoolRow (&rows)[N]) {
    for (std::size_t r = 0; r < N; ++r) {
        if (rows[r].id < 0 || rows[r].id > kMaxPooledId) return false;
        for (std::size_t q = 0; q < r; ++q)
            if (rows[q].id == rows[r].id) return false;
    }
    return true;
}
static_assert(EachIdOnceInRange(kBulletPools) && EachIdOnceInRange(kExplosionPools), "an attack id has one pool");

template <std::size_t N>
constexpr PoolIndex IndexOf(const PoolRow (&rows)[N]) {
    // Value-initialised, so an id without a row stays null, as 4 does in the bullet index.
    PoolIndex index{};
    for (const PoolRow& row : rows) index[static_cast<std::size_t>(row.id)] = row.pool;
    return index;
}

constexpr PoolIndex kBulletPoolOf = IndexOf(kBulletPools);
constexpr PoolIndex kExplosionPoolOf = IndexOf(kExplosionPools);

Pool* PoolOf(const PoolIndex& index, int id) {
    // The cast turns a negative id into a very large value, so one comparison rejects both ends:
    // -1 gives null just as 78 does.
    return static_cast<unsigned>(id) <= static_cast<unsigned>(kMaxPooledId) ? index[static_cast<std::size_t>(id)] : nullptr;
}

}  // namespace

Pool* BulletPool(int bulletId) { return PoolOf(kBulletPoolOf, bulletId); }

Pool* ExplosionPool(int explosionId) { return PoolOf(kExplosionPoolOf, explosionId); }

engine::GameObject* Take(Pool& pool) { return BM::TakeFromPool(pool); }

void GiveBack(Pool* pool, engine::GameObject* object, bool& pooled) {
    if (!object) return;
    // Comes before the flag and pool tests, so an object that already went back, or has no pool,
    // is still switched off.
    object->SetActive(false);
    if (pooled || !pool) return;
    // The owner has to clear this flag at the next start; while it stays true, later calls switch
    // the object off but do not list it again.
    pooled = true;
    pool->push_back(object);
}

namespace {

// Counts tokens rather than objects in flight: an idle pooled attack holds one too, through its
// component.
int liveObjects = 0;

// Drops the listed pointers without destroying the objects. A pool newly added to the tables above
// must be named here as well, or its entries would outlast the scene's objects.
void ClearAllyPools() {
    for (Pool* p : {&BM::List_BulletHit_Empty, &BM::List_BulletFire_Empty, &BM::List_BulletSmoke_Empty,
                    &BM::List_BulletAlly_Empty, &BM::List_BulletFireball_Empty, &BM::List_BulletConstellation_Empty,
                    &BM::List_BulletElectric_Empty, &BM::List_BulletBallLightning_Empty, &BM::List_BulletTsunami_Empty,
                    &BM::List_ExplosionAlly_Empty, &BM::List_ExplosionAlly_Thunder_Empty,
                    &BM::List_ExplosionAlly_Meteor_Empty, &BM::List_ExplosionAlly_Blizzard_Empty,
                    &BM::List_ExplosionAlly_Ghost_Empty, &BM::List_ExplosionAlly_GravityOrb_Empty,
                    &BM::List_ExplosionAlly_HpBallBomb_Empty, &BM::List_ExplosionAlly_LevelUp_Empty,
                    &BM::List_IceNova_Empty, &BM::List_Incinerate_Empty, &BM::List_EnergyBullet_Empty,
                    &BM::List_SpiritBullet_Empty, &BM::List_DestroyField_Empty, &BM::List_Gaebolg_Empty,
                    &BM::List_MeteorLand_Empty, &BM::List_Tornado_Empty, &BM::List_BulletArcaneRay_Empty})
        p->clear();
}

}  // namespace

LiveToken::LiveToken() { ++liveObjects; }

LiveToken::~LiveToken() {
    // Components go one at a time, so the pools keep their entries until the count falls from 1 to
    // 0.
    if (--liveObjects == 0) ClearAllyPools();
}

bool Live() { return liveObjects > 0; }

}  // namespace ally_pools
