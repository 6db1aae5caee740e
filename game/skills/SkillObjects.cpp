#include "game/skills/SkillObjects.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "game/unit/C_Battle_AllyUnit.h"

#include <array>

namespace skills {

void BuildSkillObjects(C_Battle_AllyUnit& unit) {
    engine::Transform* body = unit.Transform_ObjUnit ? unit.Transform_ObjUnit : unit.transform();
    unit.Obj_UnitConstellationMid = engine::CreateObject("Obj_UnitConstellationMid", body);
    unit.Obj_UnitDestroyFieldMid = engine::CreateObject("Obj_UnitDestroyFieldMid", body);
    unit.Obj_UnitGravityOrbMid = engine::CreateObject("Obj_UnitGravityOrbMid", body);
    unit.Obj_UnitArcaneRayMid = engine::CreateObject("Obj_UnitArcaneRayMid", body);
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
