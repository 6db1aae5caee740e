#pragma once

// Scene builders of the run-progression panels, called by the scene builders as an editor would
// have placed the objects.

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
class V_Ability_Manager;
class C_Battle_Manager;

// The level-up offer, the trait offer and their tap veil on `canvas`, and the manager's links to
// the battle's own objects (unit, camera, mana bar, fade, sound). Call after the battle manager's
// references are set and before the covers that must lie over the offer are made.
void BuildProgressionBattleUi(V_Ability_Manager& manager, C_Battle_Manager& battle, engine::Transform* canvas);

// One level-up card: the battle's card template. Built off, so showing it fills it.
engine::GameObject* BuildAbilitySheet(engine::Transform* parent, engine::GameObject* mainCamera);
