#pragma once

// Scene builders of the artifact panels: the choice with its ten slot cards and detail panel A,
// the equipped-artifact panel with detail panel B, their open buttons in battle, and the menu's
// detail panel B. The card and the detail panel are reusable (the encyclopedia lists artifacts
// with the same card and opens the same detail panel B).

#include "engine/core/Math.h"

namespace engine {
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace engine
class V_Ability_Manager;
class V_Artifact_Manager;
class V_ArtifactShow;
class V_SoundManager;
class X_Select_Artifact;

// One artifact card at `at` under `parent`, `size` wide and high: background, grade frame,
// portrait and reinforce mark, and a tap bound to its X_Select_Artifact. Its tag is `slot` (1 to
// 10) when it stands for a slot, and stays untagged for a card named by an artifact id. Call
// Start_Artifact after setting its name.
X_Select_Artifact* BuildArtifactCard(engine::Transform* parent, engine::GameObject* mainCamera, V_SoundManager* sound,
                                     engine::Vec2 at, float size, int slot = 0);

// The elements of one artifact detail panel.
struct ArtifactDetailPanel {
    engine::GameObject* root = nullptr;  // a cover that takes every tap beneath it
    engine::Text* name = nullptr;
    engine::Text* grade = nullptr;
    engine::Text* effect = nullptr;
    engine::Image* portrait = nullptr;
    engine::GameObject* close = nullptr;
    engine::GameObject* discard = nullptr;  // only when built with one
};
// Built hidden, with its labels in the loaded language; the buttons are bound by the caller.
ArtifactDetailPanel BuildArtifactDetailPanel(engine::Transform* canvas, const char* name, bool withDiscard);

// The battle's objects the artifact panels hang from, and the panel parts the battle controller
// keeps (copied both ways by the scene builder, game/scenes/BattleFieldProgressionUi.h).
struct ArtifactBattleParts {
    engine::GameObject* Obj_MainCamera = nullptr;
    V_SoundManager* Script_SoundManager = nullptr;
    V_Ability_Manager* Script_AbilityManager = nullptr;
    engine::GameObject* Obj_FieldArtifactShow = nullptr;
    engine::GameObject* Obj_ButtonArtifactShow_IN = nullptr;
    engine::GameObject* Obj_FieldStop = nullptr;
    // Filled by the build.
    engine::Text* Text_ArtifactDetailA_Effect = nullptr;
    engine::Text* Text_ArtifactDetailB_Effect = nullptr;
    engine::Text* Text_ArtifactField_Effect = nullptr;
    V_ArtifactShow* Script_ArtifactShow = nullptr;
    engine::GameObject* Obj_ButtonArtifactShow_OUT = nullptr;
};

// The battle's artifact choice, detail panel A, the equipped-artifact panel in the battle's
// Obj_FieldArtifactShow with detail panel B, its open buttons on the pause panel and the result,
// and the links of the ability manager, the items and the back key. Call after the progression
// panels are built.
void BuildArtifactPanels(V_Artifact_Manager& manager, ArtifactBattleParts& battle, engine::Transform* canvas);

// The menu's artifact detail: a V_Artifact_Manager and a V_ArtifactShow on the camera and detail
// panel B on the canvas, for the cards of the encyclopedia.
V_ArtifactShow* BuildArtifactMenuUi(engine::GameObject* mainCamera, engine::Transform* canvas, V_SoundManager* sound);
