#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

#include <string>

namespace engine {
class GameObject;
class Image;
class Text;
class Transform;
struct Sprite;
}  // namespace engine
class V_SoundManager;
class V_Ability_Manager;

// One card of the level-up offer. The card fills itself from Z_Database.List_AbilitySelect each
// time it is shown; its object name is its position in the offer.
class X_Select_Ability : public engine::Component {
public:
    void OnEnable() override;

    // Fills the card from its name.
    void Fill();
    void Button_SelectAbility();
    engine::Routine ButtonClickEffect(engine::Transform* Transform_Button);
    engine::Routine Fade_IN();
    engine::Routine Fade_OUT();

    // Scene references (set by the card's builder).
    engine::GameObject* Obj_MainCamera = nullptr;
    engine::GameObject* Obj_AbilitySheet = nullptr;
    engine::Text* Text_AbilityName = nullptr;
    engine::Text* Text_AbilityEffect = nullptr;
    engine::Text* Text_AbilityLevel = nullptr;
    engine::Image* Img_AbilityPortrait = nullptr;
    engine::Image* Img_ManaBar_Front = nullptr;
    const engine::Sprite* Sprite_ManaBar_Normal = nullptr;
    const engine::Sprite* Sprite_ManaBar_Max = nullptr;
    V_SoundManager* Script_SoundManager = nullptr;
    engine::GameObject* Obj_Fade = nullptr;
    engine::Image* Img_Fade = nullptr;

    int SheetNameInt = 0;
    bool IsNameInt = false;
    int Apply_AbilityID = 0;
    float Apply_AbilityLevel = 0.0f;
    int Apply_AbilityLevelMax = 0;
    std::string Apply_AbilityType;
    int Apply_AbilityChLevel = 0;
    bool IsMagicLvPlus = false;

private:
    V_Ability_Manager* Manager() const;
    void LevelRise();
};
