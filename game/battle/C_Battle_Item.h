#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
class Transform;
class BoxCollider;
class SpriteRenderer;
class Collider;
}  // namespace engine

class C_Battle_Manager;
class C_Battle_AllyUnit;
class V_Ability_Manager;
class V_Artifact_Manager;
class V_SoundManager;

// A field item: a terrain slot's roll or a drop. Its object name is its kind (1 to 11) and it
// stays active while parked, at local z 999 with its pickup box off.
class C_Battle_Item : public engine::Component {
public:
    C_Battle_Item();

    // Rolls and places the item of one terrain slot.
    void CreateItem();
    void DestroyItem();
    void Start_Item_BoxON();
    void OnContactEnter(engine::Collider& other) override;
    engine::ContactEvents contactEvents() const override { return engine::ContactEvents::Enter; }

    // Shows the kind: its name, its picture.
    void SetKind(int kind);
    // The kind of a terrain roll r (1 to 235); `sub` is the point-cell roll when r is 1 and the
    // box-grade roll for an artifact box.
    static int TerrainKind(int r, int sub, int artifactDropRan);

    engine::GameObject* Obj_Item = nullptr;
    engine::Transform* Transform_ObjItem = nullptr;
    engine::BoxCollider* BoxCollider_ObjItem = nullptr;
    engine::SpriteRenderer* SpriteRenderer_ObjItem = nullptr;
    engine::GameObject* Obj_ItemBox = nullptr;
    engine::GameObject* Obj_CanvasItemText = nullptr;
    engine::GameObject* Obj_MainCamera = nullptr;
    engine::GameObject* Obj_UnitAlly = nullptr;
    engine::Transform* Transform_UnitAlly = nullptr;
    engine::GameObject* Obj_CanvasArtifact = nullptr;
    V_SoundManager* Script_SoundManager = nullptr;
    // Typed components of Obj_MainCamera and Obj_UnitAlly, wired with the template.
    C_Battle_Manager* Script_BattleManager = nullptr;
    V_Ability_Manager* Script_AbilityManager = nullptr;
    V_Artifact_Manager* Script_ArtifactManager = nullptr;
    C_Battle_AllyUnit* Script_AllyUnit = nullptr;

    int ObtainItemType = 0;
    int ApplyItemType = 0;
    int ApplyItemRan = 0;
    int ApplyArtifactRan = 0;
    bool IsItemActiveON = false;
    int ItemGainA = 0;
    int ItemGainB = 0;
    float ManaGainNum = 0.0f;

private:
    void HideParts();
    void SetBox(float x, float y, float z);
    void PlayEtc(int clip);
    void Obtain_HpBall();
    void Obtain_ManaBall(int kind);
    bool ArtifactChoiceShown() const;
    engine::Routine Play_Item_BoxON();
};
