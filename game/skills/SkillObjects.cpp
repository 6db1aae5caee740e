#include "game/skills/SkillObjects.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "game/skills/C_Battle_AllyUnitHubs.h"
#include "game/unit/C_Battle_AllyUnit.h"

#include <array>

namespace skills {

void BuildSkillObjects(C_Battle_AllyUnit& unit) {
    engine::Transform* body = unit.Transform_ObjUnit ? unit.Transform_ObjUnit : unit.transform();
    // The hubs hang from a holder beside the unit that follows it: under the unit, the attack
    // objects would join its body, and its contact handler would take their touches for its own.
    engine::GameObject* holder = engine::CreateObject("Obj_UnitSkillHubs", body->parent());
    holder->AddComponent<C_Battle_AllyUnitHubs>()->Transform_Unit = body;
    holder->transform().setPosition(body->position());
    auto hub = [holder](const char* name) { return engine::CreateObject(name, &holder->transform()); };
    unit.Obj_UnitConstellationMid = hub("Obj_UnitConstellationMid");
    unit.Obj_UnitDestroyFieldMid = hub("Obj_UnitDestroyFieldMid");
    unit.Obj_UnitGravityOrbMid = hub("Obj_UnitGravityOrbMid");
    unit.Obj_UnitArcaneRayMid = hub("Obj_UnitArcaneRayMid");
    unit.Transform_ObjArcaneRayMid = &unit.Obj_UnitArcaneRayMid->transform();

    // Two at the unit's shoulders and one behind it, slightly under it in the drawing order.
    static constexpr std::array<engine::Vec3, 3> kPlaces = {engine::Vec3{-0.85f, 0.35f, 0.01f},
                                                            engine::Vec3{0.85f, 0.35f, 0.01f},
                                                            engine::Vec3{0.0f, -0.75f, 0.01f}};
    for (std::size_t k = 1; k <= 3; ++k) {
        engine::GameObject* copy = engine::CreateObject("Obj_UnitDoppelganger0" + std::to_string(k), body);
        copy->transform().setLocalPosition(kPlaces[k - 1]);
        auto* r = copy->AddComponent<engine::SpriteRenderer>();
        r->setSortingOrder(4);
        r->setColor({1.0f, 1.0f, 1.0f, 0.6f});
        copy->SetActive(false);
        unit.Obj_UnitDoppelganger[k] = copy;
        unit.Transform_ObjUnitDoppelganger[k] = &copy->transform();
    }
}

}  // namespace skills
