#include "game/projectiles/BulletKinds.h"

#include "game/projectiles/AttackFixture.h"
#include "game/projectiles/C_Battle_AllyArcaneRay.h"
#include "game/projectiles/C_Battle_AllyMeteorLand.h"
#include "game/projectiles/C_Battle_AllyTornado.h"

#include <ostream>
#include <string>
#include <vector>

namespace {

using bullet_kinds::BulletKind;
using bullet_kinds::Launcher;

// The ids a started attack object carries, read from whichever component the pool holds.
struct Started {
    int start = -1, explosion = -1, magic = -1;
};

Started StartedOf(const BulletKind& k, engine::GameObject* o) {
    switch (k.launcher) {
        case Launcher::ArcaneRay: {
            const auto* r = C_Battle_AllyArcaneRay::OfPooled(o);
            return r ? Started{r->Apply_BulletID, 0, r->Apply_MagicID} : Started{};
        }
        case Launcher::Tornado: {
            const auto* t = C_Battle_AllyTornado::OfPooled(o);
            return t ? Started{t->Apply_TornadoID, 0, t->Apply_MagicID} : Started{};
        }
        case Launcher::LavaField: {
            const auto* p = C_Battle_AllyMeteorLand::OfPooled(o);
            return p ? Started{p->Apply_MeteorLand_ID, 0, p->Apply_MagicID} : Started{};
        }
        case Launcher::Thunder:
        case Launcher::Meteor:
        case Launcher::IceNova:
        case Launcher::Blizzard:
        case Launcher::GhostBlast:
        case Launcher::DestroyField:
        case Launcher::GravityOrb:
        case Launcher::HpBallBomb:
        case Launcher::LevelUpBlast: {
            const auto* e = C_Battle_AllyExplosion::OfPooled(o);
            return e ? Started{e->Apply_ExplosionID, 0, e->Apply_MagicID} : Started{};
        }
        default: {
            const auto* b = C_Battle_AllyBullet::OfPooled(o);
            return b ? Started{b->Apply_BulletID, b->Apply_ExplosionID, b->Apply_MagicID} : Started{};
        }
    }
}

}  // namespace

namespace bullet_kinds {
void PrintTo(const BulletKind& k, std::ostream* os) { *os << "bullet id " << k.id; }
}  // namespace bullet_kinds

namespace {

class BulletKindRow : public AttackFixture, public ::testing::WithParamInterface<BulletKind> {
protected:
    void SetUp() override {
        AttackFixture::SetUp();
        // The spirit strike (56) takes its speed as the time of each of its steps.
        unit->UnitApply_SpiritBulletMSpeed = 0.05f;
    }
};

// Each row's launch takes its shots from the row's pool, starts them with the row's ids, and
// every object comes home to that same pool when it ends: a row naming the wrong pool, id or
// count, or a pool that another kind returns into, fails here.
TEST_P(BulletKindRow, LaunchesFromItsPoolWithItsIdsAndComesBack) {
    const BulletKind& k = GetParam();
    ASSERT_NE(bullet_kinds::Find(k.id), nullptr);
    ASSERT_EQ(bullet_kinds::Find(k.id)->id, k.id) << "the lookup finds the row of its id";
    BM::Pool& pool = *k.pool;
    const std::size_t before = pool.size();
    ASSERT_GE(before, static_cast<std::size_t>(k.shots));
    const std::vector<engine::GameObject*> front(pool.begin(), pool.begin() + k.shots);
    // Special value 1: no fireball extras, and direction 1 for the wave that reads one.
    const float special = k.magicId == bullet_kinds::kMagicFromCaller ? 54.0f : 1.0f;
    unit->Bullet_Create(unit->Transform_ObjUnit, k.id, 2.0f, 3.0f, 10.0f, 0.0f, 1.0f, 1.0f, special);

    EXPECT_EQ(pool.size(), before - static_cast<std::size_t>(k.shots));
    for (engine::GameObject* o : front) {
        EXPECT_FALSE(InPool(pool, o));
        const Started s = StartedOf(k, o);
        EXPECT_EQ(s.start, k.startId);
        EXPECT_EQ(s.explosion, k.explosionId);
        EXPECT_EQ(s.magic, k.magicId == bullet_kinds::kMagicFromCaller ? 54 : k.magicId);
    }
    for (int frame = 0; frame < 1800 && pool.size() < before; ++frame) Frames(1);
    for (engine::GameObject* o : front) EXPECT_TRUE(InPool(pool, o)) << "ended into another pool";
}

INSTANTIATE_TEST_SUITE_P(Rows, BulletKindRow, ::testing::ValuesIn(bullet_kinds::kRows),
                         [](const ::testing::TestParamInfo<BulletKind>& i) { return "Id" + std::to_string(i.param.id); });

}  // namespace
