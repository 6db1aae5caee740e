#pragma once

// The battle scene's progression and artifact panels, linked with the battle controller: the
// managers take the controller's objects, the controller keeps the panels' parts it needs.

namespace engine {
class Transform;
}
class C_Battle_Manager;
class V_Ability_Manager;
class V_Artifact_Manager;

// The manager's links to the battle's own objects (unit, camera, mana bar, fade, sound), then the
// panels of game/progression/ProgressionPanels.h. Call after the battle manager's references are
// set and before the covers that must lie over the panels are made.
void BuildProgressionBattleUi(V_Ability_Manager& manager, C_Battle_Manager& battle, engine::Transform* canvas);

// The manager's links to the battle's objects, the panels of game/progression/ArtifactPanels.h,
// and the parts the battle controller keeps. Call after the progression panels are built.
void BuildArtifactBattleUi(V_Artifact_Manager& manager, C_Battle_Manager& battle, engine::Transform* canvas);
