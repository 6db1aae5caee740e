#pragma once

// Builders of the player's unit and its joystick for the battle scene. The battle scene
// builder calls BuildJoyStick on its overlay UI, then BuildAllyUnit, and wires the results into
// the battle controller (Obj_UnitAlly, Script_AllyUnit, Obj_JoyStick*, BoxCollider_ObjUnit,
// BoxCollider_ObjShield) and, where it has them, the unit's scene-wide references
// (Obj_FieldEnemyUnit, templates, Array_BattleStatus_Value through BuildBattleStatusValues).

namespace engine {
class BoxCollider;
class GameObject;
class Rigidbody;
class Transform;
}  // namespace engine

class C_Battle_AllyUnit;
class V_JoyStickBackGround;
class V_JoyStickController;
class V_JoyStickLocation;
class V_SoundManager;

struct JoyStickParts {
    engine::GameObject* Obj_JoyStickClickGround = nullptr;  // the floating stick's touch area
    engine::GameObject* Obj_JoyStickBackGround = nullptr;   // the stick, pivot at its lower-left corner
    engine::GameObject* Obj_JoyStickFront = nullptr;        // the knob
    V_JoyStickBackGround* Script_JoyStick = nullptr;
    V_JoyStickLocation* Script_JoyStickLocation = nullptr;
};

// The stick under `ui` (an overlay canvas object or a full-screen panel of one). Both the touch
// area and the stick start shown; the battle set-up applies the joystick options.
JoyStickParts BuildJoyStick(engine::Transform* ui);

struct AllyUnitParts {
    engine::GameObject* Obj_UnitAlly = nullptr;  // "1000": the unit, the walking controller, body and body collider
    C_Battle_AllyUnit* Script_AllyUnit = nullptr;
    V_JoyStickController* Script_JoyStickController = nullptr;
    engine::Rigidbody* Rigidbody_ObjUnit = nullptr;
    engine::BoxCollider* BoxCollider_ObjUnit = nullptr;
    engine::GameObject* Obj_ItemObtainArea = nullptr;  // "1001"
    engine::GameObject* Obj_Shield = nullptr;
    engine::BoxCollider* BoxCollider_ObjShield = nullptr;
};

// The unit under `field` (the battle field object at the world origin) with its sprite, shadow,
// pickup area, shield, zones and life bar, and its overlay pieces (hit and low-HP overlays,
// white flash, cooldown bars, state icons) under `hud`, a full-screen overlay UI object. The
// object comes back active; the caller may switch it off until the battle's opening.
// Fills in the calls of game/battle/BattleCalls.h; BuildAllyUnit does it first, so they are in
// place before the unit can be hit or its skills switched.
void WireBattleCalls();

AllyUnitParts BuildAllyUnit(engine::Transform* field, engine::Transform* hud, engine::GameObject* mainCamera,
                            V_SoundManager* sound, const JoyStickParts& stick);

// The sixteen value texts of the battle status panel, in a column under `panel` (line k at
// y = 300 - 40 (k - 1), right of the labels), written into the unit's Array_BattleStatus_Value.
void BuildBattleStatusValues(engine::Transform* panel, C_Battle_AllyUnit* unit);
