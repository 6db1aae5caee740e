/*
 * Rebuilds three attack pools one for one: Refill notes how many objects a pool holds, destroys
 * them, and appends the same number made by that row's builder.
 */
#include "game/projectiles/C_Battle_AllyPoolFill.h"

#include "engine/core/GameObject.h"
#include "game/projectiles/AllyPrefabs.h"
#include "game/state/BattleBoard.h"

void C_Battle_AllyPoolFill::Refill() {
    using BM = BattleBoard;
    engine::GameObject* ally = Obj_AllyUnit;
    V_SoundManager* sound = Script_SoundManager;
    struct Row {
        BM::Pool* pool;
        engine::Prefab build;
    };
    const Row rows[] = {
        {&BM::List_Tornado_Empty, [sound](engine::Transform* p) { return ally_prefabs::BuildAllyTornado(p, sound); }},
        {&BM::List_BulletArcaneRay_Empty, [](engine::Transform* p) { return ally_prefabs::BuildAllyArcaneRay(p); }},
        // Ball lightnings carry their bullet on a child, whose sprite sits ahead of the body.
        {&BM::List_BulletBallLightning_Empty,
         [ally](engine::Transform* p) { return ally_prefabs::BuildAllyBullet(p, true, ally); }},
    };
    engine::Scene* scene = gameObject()->scene();
    for (const Row& r : rows) {
        // The size is read before the pool is emptied, since it is the count to rebuild; a pool of
        // 12 gets 12 new objects, an empty one stays empty.
        const std::size_t count = r.pool->size();
        for (engine::GameObject* o : *r.pool) engine::Destroy(o);
        // Destroy leaves the old pointers in the list, so they must go before a launch can take
        // one.
        r.pool->clear();
        for (std::size_t k = 0; k < count; ++k) {
            engine::GameObject* o = scene->Instantiate(r.build, nullptr);
            o->transform().setLocalPosition({0.0f, 0.0f, 999.0f});
            r.pool->push_back(o);
        }
    }
}
