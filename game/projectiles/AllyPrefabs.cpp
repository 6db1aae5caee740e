/*
 * Assembles the idle attack and effect objects that the battle's pools are filled with. The attack
 * builders create the object tree, add a disabled hit box on the ally attack layer, wire the
 * component's pointers, remember the component under the pooled root and switch that root off
 * last. The effect builders at the end are single objects without a hit box. EquipMeteorLand
 * instead works on an object it is given and leaves its active state alone. Filing the result in a
 * pool is left to the caller.
 */
#include "game/projectiles/AllyPrefabs.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "game/battle/BattleLayers.h"
#include "game/projectiles/AllyHitRule.h"
#include "game/projectiles/C_Battle_AllyArcaneRay.h"
#include "game/projectiles/C_Battle_AllyBullet.h"
#include "game/projectiles/C_Battle_AllyExplosion.h"
#include "game/projectiles/C_Battle_AllyMeteorLand.h"
#include "game/projectiles/C_Battle_AllyTornado.h"
#include "game/projectiles/C_Battle_BulletFire.h"
#include "game/projectiles/C_Battle_BulletHit.h"
#include "game/projectiles/C_Battle_BulletSmoke.h"
#include "game/projectiles/PooledLookup.h"
#include "game/state/Z_Database.h"

namespace ally_prefabs {

namespace {

// Hands the renderer back through `r`, so a caller can pass a component's field and have it wired
// in the same call. Sprite_Trans is the starting picture until something sets another.
engine::GameObject* Sprite(const char* name, engine::Transform* parent, int order, engine::SpriteRenderer*& r) {
    engine::GameObject* o = engine::CreateObject(name, parent);
    r = o->AddComponent<engine::SpriteRenderer>();
    r->setSortingOrder(order);
    r->setSprite(Z_Database::Sprite_Trans);
    return o;
}

}  // namespace

engine::GameObject* BuildAllyBullet(engine::Transform* parent, bool componentOnChild, engine::GameObject* allyUnit) {
    engine::SpriteRenderer* r = nullptr;
    engine::GameObject* root = nullptr;
    engine::GameObject* body = nullptr;
    // In the child layout the body must be created before any other child, because the component
    // lookup looks at the pooled object and its first child.
    if (componentOnChild) {
        root = engine::CreateObject("Obj_BulletAlly", parent);
        body = Sprite("Bullet", &root->transform(), 4, r);
    } else {
        root = Sprite("Obj_BulletAlly", parent, 4, r);
        body = root;
    }
    // Unscaled, a depth of 4 reaches 2 units to either side, so a shot at 9.999 still meets an
    // enemy standing at 10.
    auto* box = body->AddComponent<engine::BoxCollider>(engine::Vec3{0.2f, 0.075f, 4.0f});
    box->setLayer(battle_layers::kAllyAttack);
    // Starts off, so switching the object on is not enough to strike anything; the box has to be
    // enabled as well.
    box->setEnabled(false);
    auto* b = body->AddComponent<C_Battle_AllyBullet>();
    // Keeps the push_back in ally_hit::Admit from allocating in mid-battle while a window has no
    // more than 128 hits.
    b->List_EnemyUnitID_Damage.reserve(ally_hit::kHitListReserve);
    b->ReserveRoutines(4);  // a flight, its look and its smoke at most
    // The component may sit on the child, but the pools list the root, so the root is what it must
    // switch off and give back.
    b->Obj_Bullet = root;
    b->Obj_AllyUnit = allyUnit;
    b->BoxCollider_ObjBullet = box;
    b->Transform_ObjBullet = &root->transform();
    b->Transform_ObjBulletSprite = &body->transform();
    b->SpriteRenderer_Bullet = r;
    if (componentOnChild) {
        // The spear's ground glow, hidden until a spear shows it.
        b->Obj_EffectGround_Gaebolg = Sprite("EffectGround_Gaebolg", &root->transform(), 2, b->SpriteRenderer_EffectGround_Gaebolg);
        // Greater z lies further back, so the glow sits just behind the spear, matching its lower
        // sorting order of 2 against 4.
        b->Obj_EffectGround_Gaebolg->transform().setLocalPosition({0.0f, 0.0f, 0.05f});
        b->Obj_EffectGround_Gaebolg->SetActive(false);
        // The electric bolts' markers: the far end of the bolt, and a point further along.
        engine::GameObject* end01 = engine::CreateObject("Obj_Electric_EndPoint01", &body->transform());
        // Both markers hang under the body, so they turn and stretch with it: at a body scale of 2
        // this one lies 5.8 units along the bolt.
        end01->transform().setLocalPosition({2.9f, 0.0f, 0.0f});
        engine::GameObject* end02 = engine::CreateObject("Obj_Electric_EndPoint02", &body->transform());
        end02->transform().setLocalPosition({5.6f, 0.0f, 0.0f});
        b->Transform_ObjElectric_EndPoint01 = &end01->transform();
        b->Transform_ObjElectric_EndPoint02 = &end02->transform();
    }
    // Keyed by the root, since that is the pointer AllyAttack::Adopt receives from a pool.
    PooledLookup<C_Battle_AllyBullet>::Remember(root, b);
    root->SetActive(false);
    return root;
}

engine::GameObject* BuildAllyExplosion(engine::Transform* parent, V_SoundManager* sound, float hitDepth) {
    engine::GameObject* root = engine::CreateObject("Obj_ExplosionAlly", parent);
    engine::SpriteRenderer* blastR = nullptr;
    // Has to be the root's first child, where the lookup finds the component; the clouds, bolts
    // and glows are therefore added after it.
    engine::GameObject* blast = Sprite("Explosion", &root->transform(), 3, blastR);
    // No size is passed, unlike for the other attack hit boxes, so this one begins with the
    // collider's default.
    auto* box = blast->AddComponent<engine::BoxCollider>();
    box->setLayer(battle_layers::kAllyAttack);
    box->setEnabled(false);
    auto* e = blast->AddComponent<C_Battle_AllyExplosion>();
    e->List_EnemyUnitID_Damage.reserve(ally_hit::kHitListReserve);
    e->Obj_Explosion = root;
    e->Script_SoundManager = sound;
    e->Transform_ObjExplosion = &root->transform();
    e->Transform_ObjExplosionSprite = &blast->transform();
    e->BoxCollider_ObjExplosionSprite = box;
    e->SpriteRenderer_Explosion = blastR;
    // Zero leaves the component's own HitDepth default in place.
    if (hitDepth != 0.0f) e->HitDepth = hitDepth;

    e->Obj_BlizzardSprite = Sprite("Blizzard", &root->transform(), 4, e->SpriteRenderer_Blizzard);
    e->Obj_EffectGround_GhostExplosion =
        Sprite("EffectGround_Ghost", &root->transform(), 2, e->SpriteRenderer_EffectGround_GhostExplosion);
    e->Obj_EffectGround_LevelUpExplosion =
        Sprite("EffectGround_LevelUp", &root->transform(), 2, e->SpriteRenderer_EffectGround_LevelUpExplosion);
    // The thunder bolt stands on the strike point, over the blast; the glow lies under it.
    e->Obj_ThunderSprite = Sprite("Thunder", &root->transform(), 6, e->SpriteRenderer_Thunder);
    e->Obj_ThunderSprite->transform().setLocalPosition({0.0f, 2.3f, -0.5f});
    e->Obj_EffectGround_ThunderD =
        Sprite("EffectGround_ThunderD", &root->transform(), 2, e->SpriteRenderer_EffectGround_ThunderD);
    e->Obj_EffectGround_ThunderD->transform().setLocalScale({1.6f, 1.6f, 1.0f});
    // Replaces the picture set by Sprite(), so the database list must already hold at least one
    // entry when this builder runs.
    e->SpriteRenderer_EffectGround_ThunderD->setSprite(Z_Database::SpriteList_ElectricZoneA[0]);
    e->Obj_ThunderSprite->SetActive(false);
    e->Obj_EffectGround_ThunderD->SetActive(false);
    // The falling meteor in front of the blast, and the glow of meteor 54 on the ground.
    e->Obj_MeteorSprite = Sprite("Meteor", &root->transform(), 5, e->SpriteRenderer_Meteor);
    e->Transform_Meteor = &e->Obj_MeteorSprite->transform();
    e->Transform_Meteor->setLocalPosition({0.0f, 0.0f, -4.0f});
    e->Obj_EffectGround_MeteorC = Sprite("EffectGround_MeteorC", &root->transform(), 2, e->SpriteRenderer_EffectGround_MeteorC);
    // For a meteor placed at depth 10, as in its bullet_kinds row, this puts the glow at 50, far
    // behind the blast and close to the depths of the other ground effects.
    e->Obj_EffectGround_MeteorC->transform().setLocalPosition({0.0f, 0.0f, 40.0f});
    e->Obj_EffectGround_MeteorC->transform().setLocalScale({4.0f, 4.0f, 1.0f});
    e->SpriteRenderer_EffectGround_MeteorC->setSprite(Z_Database::Sprite_MeteorLand04A);
    // The extra parts are switched off one by one because activating the root would otherwise show
    // them all; as built, it reveals the blast alone.
    e->Obj_MeteorSprite->SetActive(false);
    e->Obj_EffectGround_MeteorC->SetActive(false);
    e->Obj_BlizzardSprite->SetActive(false);
    e->Obj_EffectGround_GhostExplosion->SetActive(false);
    e->Obj_EffectGround_LevelUpExplosion->SetActive(false);
    PooledLookup<C_Battle_AllyExplosion>::Remember(root, e);
    root->SetActive(false);
    return root;
}

engine::GameObject* BuildAllyTornado(engine::Transform* parent, V_SoundManager* sound) {
    engine::SpriteRenderer* r = nullptr;
    engine::GameObject* o = Sprite("Obj_Tornado", parent, 4, r);
    auto* box = o->AddComponent<engine::BoxCollider>(engine::Vec3{2.5f, 2.5f, 4.0f});
    box->setLayer(battle_layers::kAllyAttack);
    box->setEnabled(false);
    auto* t = o->AddComponent<C_Battle_AllyTornado>();
    t->Script_SoundManager = sound;
    t->BoxCollider_ObjTornado = box;
    t->Transform_ObjTornado = &o->transform();
    t->SpriteRenderer_Tornado = r;
    PooledLookup<C_Battle_AllyTornado>::Remember(o, t);
    o->SetActive(false);
    return o;
}

engine::GameObject* BuildAllyArcaneRay(engine::Transform* parent) {
    engine::GameObject* root = engine::CreateObject("Obj_BulletArcaneRay", parent);
    engine::SpriteRenderer* beamR = nullptr;
    engine::GameObject* beam = Sprite("ArcaneRay", &root->transform(), 4, beamR);
    // The box is centred on the beam, so shifting it by half of 9 makes it run from x = 0 to x =
    // 9, and turning the root swings the beam about its start.
    beam->transform().setLocalPosition({kArcaneRayReach * 0.5f, 0.0f, 0.0f});
    auto* box = beam->AddComponent<engine::BoxCollider>(engine::Vec3{kArcaneRayReach, 0.5f, 4.0f});
    box->setLayer(battle_layers::kAllyAttack);
    box->setEnabled(false);
    auto* ray = beam->AddComponent<C_Battle_AllyArcaneRay>();
    engine::SpriteRenderer* flareR = nullptr;
    // Created after the beam, which must remain the first child for the component lookup.
    engine::GameObject* flare = Sprite("ArcaneRayFire", &root->transform(), 5, flareR);
    flare->transform().setLocalPosition({0.25f, 0.0f, -0.01f});
    ray->Obj_Bullet = root;
    ray->Transform_ObjBullet = &root->transform();
    ray->Transform_ObjBulletSprite = &beam->transform();
    ray->Transform_ObjBulletFireSprite = &flare->transform();
    ray->BoxCollider_ObjArcaneRaySprite = box;
    ray->SpriteRenderer_Bullet = beamR;
    ray->SpriteRenderer_BulletFire = flareR;
    PooledLookup<C_Battle_AllyArcaneRay>::Remember(root, ray);
    root->SetActive(false);
    return root;
}

void EquipMeteorLand(engine::GameObject* o, V_SoundManager* sound) {
    // An object that already carries the patch component is left untouched, so a repeated call
    // adds no second collider.
    if (!o || o->GetComponent<C_Battle_AllyMeteorLand>()) return;
    // An existing renderer is reused, but its sorting order and sprite are overwritten either way.
    auto* r = o->GetComponent<engine::SpriteRenderer>();
    if (!r) r = o->AddComponent<engine::SpriteRenderer>();
    r->setSortingOrder(1);
    r->setSprite(Z_Database::Sprite_Trans);
    // The offset brings the box from the ground up to the enemies: a patch at 50.09, the lava
    // field's depth, gets a box centred on 10.09 that spans 8.09 to 12.09 and so includes enemies
    // at 10.
    auto* box = o->AddComponent<engine::BoxCollider>(engine::Vec3{2.5f, 2.5f, 4.0f}, engine::Vec3{0.0f, 0.0f, -40.0f});
    box->setLayer(battle_layers::kAllyAttack);
    box->setEnabled(false);
    auto* patch = o->AddComponent<C_Battle_AllyMeteorLand>();
    patch->Script_SoundManager = sound;
    patch->BoxCollider_ObjMeteorLand = box;
    patch->Transform_ObjMeteorLand = &o->transform();
    patch->SpriteRenderer_MeteorLand = r;
    PooledLookup<C_Battle_AllyMeteorLand>::Remember(o, patch);
}

engine::GameObject* BuildBulletHit(engine::Transform* parent, V_SoundManager* sound) {
    engine::SpriteRenderer* r = nullptr;
    // Picture and component share one object with no collider, so a hit effect cannot strike
    // anything itself.
    engine::GameObject* o = Sprite("Obj_BulletHit", parent, 5, r);
    auto* h = o->AddComponent<C_Battle_BulletHit>();
    h->ReserveRoutines(2);
    h->Obj_BulletHit = o;
    h->Script_SoundManager = sound;
    h->Transform_BulletHit = &o->transform();
    h->SpriteRenderer_BulletHit = r;
    PooledLookup<C_Battle_BulletHit>::Remember(o, h);
    o->SetActive(false);
    return o;
}

engine::GameObject* BuildBulletSmoke(engine::Transform* parent) {
    engine::SpriteRenderer* r = nullptr;
    // Order 2 draws smoke beneath the bullets, which use 4.
    engine::GameObject* o = Sprite("Obj_BulletSmoke", parent, 2, r);
    auto* s = o->AddComponent<C_Battle_BulletSmoke>();
    s->Obj_BulletSmoke = o;
    s->Transform_ObjBulletSmoke = &o->transform();
    s->SpriteRenderer_BulletSmoke = r;
    PooledLookup<C_Battle_BulletSmoke>::Remember(o, s);
    o->SetActive(false);
    return o;
}

engine::GameObject* BuildBulletFire(engine::Transform* parent) {
    engine::SpriteRenderer* r = nullptr;
    // Order 5 draws this effect above the bullets at 4.
    engine::GameObject* o = Sprite("Obj_BulletFire", parent, 5, r);
    auto* f = o->AddComponent<C_Battle_BulletFire>();
    f->Obj_BulletFire = o;
    f->SpriteRenderer_BulletFire = r;
    o->SetActive(false);
    return o;
}

}  // namespace ally_prefabs
