#include "game/battle/C_Battle_EnemyUnit.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/SpriteRenderer.h"

#include <algorithm>

C_Battle_EnemyUnit::C_Battle_EnemyUnit() {
    List_UnitSpecialEffect.reserve(4);
    List_UnitMotionAction.reserve(6);
    List_ApplyUnitMotionAction.reserve(6);
}

bool C_Battle_EnemyUnit::HasSpecialEffect(int code) const {
    return std::find(List_UnitSpecialEffect.begin(), List_UnitSpecialEffect.end(), code) != List_UnitSpecialEffect.end();
}

void C_Battle_EnemyUnit::SetColliderOn(bool on) {
    if (BoxCollider_ObjUnit) BoxCollider_ObjUnit->setEnabled(on);
}

void C_Battle_EnemyUnit::SetKinematic(bool kinematic) {
    if (Rigidbody_ObjUnit) Rigidbody_ObjUnit->isKinematic = kinematic;
}

void C_Battle_EnemyUnit::SetTint(float r, float g, float b, float a) {
    if (Motion_Unit) Motion_Unit->setColor({r, g, b, a});
}
