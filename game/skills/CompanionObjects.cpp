#include "game/skills/CompanionObjects.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/SpriteCache.h"
#include "engine/render/SpriteRenderer.h"
#include "game/battle/BattleLayers.h"
#include "game/battle/C_AllStun_Spring.h"
#include "game/battle/C_DestroyEnemy_DeathTime.h"
#include "game/skills/C_Battle_AllyElectricZone.h"
#include "game/skills/C_Battle_AllyHydraZone.h"
#include "game/skills/C_Battle_AllyUnit_Satellite.h"
#include "game/unit/C_Battle_AllyUnit.h"

#include <cmath>
#include <cstdio>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace skills {

namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vec3;

// White ground pictures tinted by their routines: a soft disc with a brighter rim, `pixels`
// across (at 100 a world unit). Made once while the picture cache holds them: a second Add under
// the path would leave the renderers of an earlier battle pointing at a freed picture, and a
// pointer kept past a cache clear would point at one. The rings differ only in their
// rim, so each size's distances and soft alphas are worked out once for all of them (a root and
// a power per pixel, 90,000 pixels a ring, were 7 ms of the battle's first build).
struct RingBase {
    std::vector<float> distance, alpha;
};

const RingBase& RingBaseOf(int pixels) {
    static std::unordered_map<int, RingBase> bases;
    auto [it, fresh] = bases.try_emplace(pixels);
    RingBase& b = it->second;
    if (!fresh) return b;
    const std::size_t n = static_cast<std::size_t>(pixels) * static_cast<std::size_t>(pixels);
    b.distance.resize(n);
    b.alpha.resize(n);
    for (int y = 0; y < pixels; ++y)
        for (int x = 0; x < pixels; ++x) {
            const float dx = (static_cast<float>(x) + 0.5f) / static_cast<float>(pixels) * 2.0f - 1.0f;
            const float dy = (static_cast<float>(y) + 0.5f) / static_cast<float>(pixels) * 2.0f - 1.0f;
            const float d = std::sqrt(dx * dx + dy * dy);
            const std::size_t at = static_cast<std::size_t>(y * pixels + x);
            b.distance[at] = d;
            b.alpha[at] = d < 1.0f ? 0.45f + 0.55f * std::pow(d, 6.0f) : 0.0f;
        }
    return b;
}

const engine::Sprite* GroundRing(const char* path, int pixels, float rim) {
    if (const engine::Sprite* held = engine::SpriteCache::Find(path)) return held;
    const RingBase& base = RingBaseOf(pixels);
    std::vector<std::uint8_t> px(static_cast<std::size_t>(pixels * pixels * 4));
    for (std::size_t at = 0; at < base.distance.size(); ++at) {
        const float d = base.distance[at];
        float a = base.alpha[at];
        if (d > 1.0f - rim && d < 1.0f) a = 1.0f;
        std::uint8_t* p = &px[at * 4];
        p[0] = p[1] = p[2] = 255;
        p[3] = static_cast<std::uint8_t>(engine::Clamp(a, 0.0f, 1.0f) * 255.0f);
    }
    return engine::SpriteCache::Add(path, pixels, pixels, std::move(px));
}

// "01" to "10".
std::string TwoDigits(int k) {
    char buf[4];
    std::snprintf(buf, sizeof buf, "%02d", k);
    return buf;
}

GameObject* Child(const std::string& name, Transform* parent, Vec3 at) {
    GameObject* o = engine::CreateObject(name, parent);
    o->transform().setLocalPosition(at);
    return o;
}

engine::SpriteRenderer* Picture(GameObject* o, const engine::Sprite* sprite, int order) {
    auto* r = o->AddComponent<engine::SpriteRenderer>();
    r->setSprite(sprite);
    r->setSortingOrder(order);
    return r;
}

// A hit area with its own kinematic body, on the ally attacks' layer; `enabled` is the
// collider's state when shown.
engine::BoxCollider* HitArea(GameObject* o, Vec3 size, bool enabled) {
    o->AddComponent<engine::Rigidbody>()->isKinematic = true;
    auto* box = o->AddComponent<engine::BoxCollider>(size);
    box->setLayer(battle_layers::kAllyAttack);
    box->setEnabled(enabled);
    return box;
}

}  // namespace

void BuildCompanionObjects(C_Battle_AllyUnit& unit) {
    Transform* body = unit.Transform_ObjUnit ? unit.Transform_ObjUnit : unit.transform();

    for (int k = 1; k <= 10; ++k) {
        const std::string n = TwoDigits(k);
        GameObject* spirit = Child("Obj_UnitSpirit" + n, body, {0.0f, 0.0f, -1.0f});
        unit.SpriteRenderer_Spirit[static_cast<std::size_t>(k)] = Picture(spirit, nullptr, 6);
        unit.Obj_UnitSpirit[static_cast<std::size_t>(k)] = spirit;
        unit.Transform_ObjSpirit[static_cast<std::size_t>(k)] = &spirit->transform();
        spirit->SetActive(false);
    }

    // The satellites turn with their hub, slightly in front of the unit.
    auto hub = [&](const char* name, const char* suffix, std::array<GameObject*, 11>& objects,
                   std::array<Transform*, 11>& centres, std::array<Transform*, 11>& bodies) {
        GameObject* mid = Child(name, body, {0.0f, 0.0f, -0.4f});
        for (int k = 1; k <= 10; ++k) {
            const std::string n = TwoDigits(k) + suffix;
            GameObject* centre = Child("Transform_Center_UnitSatellite" + n, &mid->transform(), {});
            GameObject* sat = Child("Obj_UnitSatellite" + n, &centre->transform(), {-2.25f, 0.0f, 0.0f});
            auto* r = Picture(sat, nullptr, 6);
            auto* box = HitArea(sat, {0.19f, 0.19f, 4.0f}, true);
            auto* c = sat->AddComponent<C_Battle_AllyUnit_Satellite>();
            c->Obj_Satellite = sat;
            c->Script_SoundManager = unit.Script_SoundManager;
            c->BoxCollider_ObjSatellite = box;
            c->Transform_Satellite = &sat->transform();
            c->SpriteRenderer_Satellite = r;
            sat->SetActive(false);
            objects[static_cast<std::size_t>(k)] = sat;
            centres[static_cast<std::size_t>(k)] = &centre->transform();
            bodies[static_cast<std::size_t>(k)] = &sat->transform();
        }
        return mid;
    };
    unit.Obj_UnitSatelliteMid =
        hub("Obj_UnitSatelliteMid", "", unit.Obj_UnitSatellite, unit.Transform_Center_UnitSatellite, unit.Transform_ObjSatellite);
    unit.Obj_UnitSatelliteMidBack = hub("Obj_UnitSatelliteMidBack", "b", unit.Obj_UnitSatelliteb,
                                        unit.Transform_Center_UnitSatelliteb, unit.Transform_ObjSatelliteb);
    unit.Transform_ObjSatelliteMid = &unit.Obj_UnitSatelliteMid->transform();
    unit.Transform_ObjSatelliteMidBack = &unit.Obj_UnitSatelliteMidBack->transform();

    // The zones: the plain electric zone keeps this box, the size of its ring at scale 1.
    if (GameObject* zone = unit.Obj_ElectricZone)
        if (auto* c = zone->GetComponent<C_Battle_AllyElectricZone>()) {
            c->Obj_ElectricZone = zone;
            c->Script_SoundManager = unit.Script_SoundManager;
            c->BoxCollider_ObjElectricZone = HitArea(zone, {1.6f, 1.6f, 4.0f}, false);
            c->Transform_ObjElectricZone = &zone->transform();
            c->SpriteRenderer_ElectricZone = zone->GetComponent<engine::SpriteRenderer>();
        }
    if (GameObject* hydra = unit.Obj_HydraZone)
        if (auto* c = hydra->GetComponent<C_Battle_AllyHydraZone>()) {
            c->Obj_HydraZone = hydra;
            c->BoxCollider_ObjHydraZone = HitArea(hydra, {3.0f, 3.0f, 4.0f}, false);
            c->Transform_ObjHydraZone = &hydra->transform();
            c->SpriteRenderer_HydraZone = hydra->GetComponent<engine::SpriteRenderer>();
            if (!c->SpriteRenderer_HydraZone) c->SpriteRenderer_HydraZone = Picture(hydra, nullptr, 3);
            c->SpriteRenderer_HydraZone->setSprite(GroundRing("Companion/HydraZone", 300, 0.04f));
            c->SpriteRenderer_HydraZone->setColor({0.0f, 1.0f, 0.0f, 0.25f});
        }

    // The death bell reaches the whole view around the unit; the spring a wide ring.
    GameObject* kill = Child("Obj_EnemyDeathTimeGround_Destroy", body, {});
    HitArea(kill, {10.0f, 17.0f, 4.0f}, true);
    kill->AddComponent<C_DestroyEnemy_DeathTime>();
    kill->SetActive(false);
    unit.Obj_EnemyDeathTimeGround_Destroy = kill;
    GameObject* bell = Child("Obj_EffectGround_DeathBell", body, {0.0f, 0.0f, 0.8f});
    bell->transform().setLocalScale({10.0f / 3.0f, 10.0f / 3.0f, 1.0f});
    unit.SpriteRenderer_EffectGround_DeathBell = Picture(bell, GroundRing("Companion/DeathBell", 300, 0.03f), 2);
    bell->SetActive(false);
    unit.Obj_EffectGround_DeathBell = bell;

    GameObject* stun = Child("Obj_SpringGround_Stun", body, {});
    HitArea(stun, {7.0f, 7.0f, 4.0f}, true);
    stun->AddComponent<C_AllStun_Spring>();
    stun->SetActive(false);
    unit.Obj_SpringGround_Stun = stun;
    GameObject* back = Child("Obj_SpringGround_Back", body, {0.0f, 0.0f, 0.8f});
    back->transform().setLocalScale({7.0f / 3.0f, 7.0f / 3.0f, 1.0f});
    unit.SpriteRenderer_SpringGround_Back = Picture(back, GroundRing("Companion/Spring", 300, 0.05f), 2);
    back->SetActive(false);
    unit.Obj_SpringGround_Back = back;

    GameObject* potion = Child("Obj_EffectGround_HpPotion", body, {0.0f, 0.0f, 0.8f});
    potion->transform().setLocalScale({0.6f, 0.6f, 1.0f});
    unit.SpriteRenderer_EffectGround_HpPotion = Picture(potion, GroundRing("Companion/HpPotion", 300, 0.05f), 2);
    potion->SetActive(false);
    unit.Obj_EffectGround_HpPotion = potion;
}

}  // namespace skills
