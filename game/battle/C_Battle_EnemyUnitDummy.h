#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

#include <vector>

namespace engine {
class GameObject;
class Transform;
class SpriteRenderer;
class BoxCollider;
struct Sprite;
}  // namespace engine

// One trap part of boss 23 (object name 7001 while raised): it fades in harmless for 1.68 s,
// then strikes the player at most once per 0.5 s until its boss dies.
class C_Battle_EnemyUnitDummy : public engine::Component {
public:
    C_Battle_EnemyUnitDummy();

    void Start_Unit01();
    void Unit01_Destroy();
    void Unit_Attack();
    void Unit_AttackShield();

    engine::GameObject* Obj_Unit = nullptr;
    engine::GameObject* Obj_PlayUnit = nullptr;
    engine::GameObject* Obj_PlayUnitShield = nullptr;
    engine::BoxCollider* BoxCollider_ObjUnit = nullptr;
    engine::Transform* Transform_ObjUnit = nullptr;
    engine::SpriteRenderer* Motion_Unit = nullptr;
    std::vector<const engine::Sprite*> List_UnitMotionAction;
    float DummyDamage = 0.0f;

private:
    engine::Routine Play_Unit01_Create();
    engine::Routine Play_Unit01_Action();
    engine::Routine Play_Unit01_BoxON();
    engine::Routine Play_Unit01_Destroy();
};

// The incubation trap on area 8's terrain decorations (object name 8001): strikes with the
// current trap damage at most once per 0.5 s, for the whole run.
class C_Battle_EnemyUnitIncubation : public engine::Component {
public:
    void Unit_Attack();
    void Unit_AttackShield();

    engine::GameObject* Obj_Unit = nullptr;
    engine::GameObject* Obj_PlayUnit = nullptr;
    engine::GameObject* Obj_PlayUnitShield = nullptr;
    engine::BoxCollider* BoxCollider_ObjUnit = nullptr;
    float IncubationDamage = 0.0f;

private:
    engine::Routine Unit_BoxON();
};
