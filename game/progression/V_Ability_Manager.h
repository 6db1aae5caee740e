#pragma once

// Builders for the battle scene (game/progression/ProgressionPanels.h):
//   BuildProgressionBattleUi(manager, battleManager, canvas) builds the level-up offer, the trait
//   offer and the learned-ability panel on the canvas and wires the manager from the battle's
//   references; BuildAbilitySheet(parent, mainCamera) is the level-up card template.

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "game/state/AbilityOfferBoard.h"

#include <array>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class Image;
class Text;
class Transform;
struct Sprite;
}  // namespace engine
class V_SoundManager;

// Mana, levels, the level-up and trait offers, run start and the stat rebuild. It sits on the main
// camera of the battle scene, where it runs the choices of a run, and of the menu scene, where it
// starts a run. The statics hold the offer state across scene changes.
class V_Ability_Manager : public engine::Component, public AbilityOfferBoard {
public:
    // The stat rebuild: start values, then the effects of the learned list and the ten slots.
    // Type 1 ends a run start, type 2 a choice in battle; any other type only rebuilds.
    void AbilityStatApply(int ApplyType);
    // The replay alone, without a tail.
    static void RebuildStatVariables();

    // Run start: learns the experiment, research perks and starting abilities, then rebuilds;
    // a resumed run only rebuilds.
    void Start_Ability();
    void SceneMove_BattleField();

    // Mana toward the next level; fills at most one level per call.
    void ManaGain(float ManaNum);
    // The cost of leaving level L, in single precision.
    static float ManaCostOfLevel(int level);

    // The level-up offer.
    void Create_Ability();
    void Button_AbilityExit();
    void End_Ability();

    // The trait offer.
    void Start_AbilityCh();
    void AbilityCh_ButtonColor(int PAbilityChID, int PAbilityCh_ColorID);
    void Button_AbilityCh(int PAbilityID);
    void Button_AbilityCh_Decision();

    engine::Routine Fade_OUT(std::string Scene_PresentName, std::string Scene_PresentAddName);
    engine::Routine Fade_IN();
    engine::Routine Play_LimitGround();
    engine::Routine ButtonClickEffect(engine::Transform* Transform_Button);

    // Shows the mana bar for the level as it stands: full with its cap picture at level 100.
    void ShowManaBarForLevel();

    // The layout rows of an offer of 1 to 4 cards.
    struct OfferLayout {
        float fieldY;
        std::array<float, 4> cardY;
        float exitY;
    };
    static const OfferLayout& LayoutForCards(int cards);

    // Working values of this scene's offer.
    int AbilityNum = 0;
    float AbilityRetrunRatio = 0.0f;
    int AbilityReturn_ID1 = 0, AbilityReturn_ID2 = 0, AbilityReturn_ID3 = 0, AbilityReturn_ID4 = 0;
    std::vector<int> List_ApplyAbilityPossible;
    std::vector<engine::GameObject*> List_ObjAbility;
    float Ability_VectorX = 0.0f, Ability_VectorY = 0.0f, Ability_VectorZ = 0.0f, Ability_RotationZ = 0.0f;
    int AbilityChID_01 = 0, AbilityChID_02 = 0, AbilityChID_03 = 0;
    int AbilityCh_ApplyID = 0;

    // Scene references (set by the scene builder).
    engine::GameObject* Obj_AllyUnit = nullptr;
    engine::GameObject* Obj_MainCamera = nullptr;
    V_SoundManager* Script_SoundManager = nullptr;
    engine::GameObject* Obj_Fade = nullptr;
    engine::Image* Img_Fade = nullptr;
    engine::Image* Img_ManaBar_Front = nullptr;
    const engine::Sprite* Sprite_ManaBar_Normal = nullptr;
    const engine::Sprite* Sprite_ManaBar_Max = nullptr;
    engine::GameObject* Obj_CanvasArtifact = nullptr;
    engine::GameObject* Obj_FieldArifactShow = nullptr;

    engine::GameObject* Obj_CanvasAbility = nullptr;
    engine::GameObject* Obj_FieldAbility = nullptr;
    engine::GameObject* Obj_ButtonAbilityExit = nullptr;
    engine::Image* Img_ButtonAbilityExit = nullptr;
    engine::Text* Text_AbilityExit = nullptr;
    engine::GameObject* Obj_AbilityTitle = nullptr;
    engine::Text* Text_AbilityTitle = nullptr;
    engine::GameObject* Obj_AbilityCharacterLevel = nullptr;
    engine::Text* Text_CharacterLevel = nullptr;
    engine::GameObject* Obj_LimitGround = nullptr;
    engine::Image* Img_LimitGround = nullptr;

    engine::GameObject* Obj_CanvasAbilityCh = nullptr;
    std::array<engine::GameObject*, 4> Array_ButtonAbilityCh{};  // options 1 to 3
    engine::Text* Text_AbilityCh_TitleName = nullptr;
    engine::Text* Text_AbilityCh_Name = nullptr;
    engine::Text* Text_AbilityCh_Effect = nullptr;
    engine::GameObject* Obj_FieldAbilityChEffect = nullptr;
    engine::GameObject* Obj_ButtonAbilityCh_Decision = nullptr;

private:
    bool IsShown(const engine::GameObject* o) const;
    void ResumePlay();
    void CloseOffer();
    void SetDecisionInteractable(bool on);
    void ClearTraitTexts();
    int TraitOptionId(int option) const;
    void UnitRefresh();

    // The skip of the open offer completed a level: one more offer is owed after its close.
    bool skipOwesOffer_ = false;
};
