#pragma once

// Scene builders of the run-progression panels, called by the scene builders as an editor would
// have placed the objects.

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
class V_Ability_Manager;
class C_Battle_AllyUnit;
class V_AbilityDetail;
class V_AbilityShow;
class V_SoundManager;

// The battle's objects the progression panels hang from (copied from the battle controller by
// the scene builder, game/scenes/BattleFieldProgressionUi.h).
struct ProgressionBattleParts {
    engine::GameObject* Obj_MainCamera = nullptr;
    C_Battle_AllyUnit* Script_AllyUnit = nullptr;
    V_SoundManager* Script_SoundManager = nullptr;
    engine::GameObject* Obj_FieldAbilityShow = nullptr;
    engine::GameObject* Obj_ButtonAbilityShow_IN = nullptr;
    engine::GameObject* Obj_FieldStop = nullptr;
};

// The level-up offer, the trait offer and their tap veil on `canvas`; then the learned-ability
// panel inside the battle's Obj_FieldAbilityShow with its open buttons (the result's and one on
// the pause panel), and the ability detail panel on the player. Call before the covers that must
// lie over the panels are made.
void BuildProgressionPanels(V_Ability_Manager& manager, const ProgressionBattleParts& battle, engine::Transform* canvas);

// The ability detail panel with its trait buttons and trait detail view on `canvas`, drawn by a
// V_AbilityDetail added beside `unit` (the battle's player, or the menu camera's unit component).
V_AbilityDetail* BuildAbilityDetailPanel(C_Battle_AllyUnit& unit, engine::Transform* canvas, V_SoundManager* sound);

// The learned-ability panel inside `field` (its root, shown and hidden as a whole), with the
// card template whose taps open the detail panel of `detail`.
void BuildAbilityShowPanel(V_AbilityShow& panel, engine::GameObject* field, V_AbilityDetail* detail, V_SoundManager* sound);

// One level-up card: the battle's card template. Built off, so showing it fills it.
engine::GameObject* BuildAbilitySheet(engine::Transform* parent, engine::GameObject* mainCamera);
