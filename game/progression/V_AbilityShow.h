#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
class V_SoundManager;

// The learned-ability panel of a battle: one card per distinct ability id up to 99 of the learned
// list, three to a row in a scroll view. On the battle scene's main camera.
class V_AbilityShow : public engine::Component {
public:
    void Button_AbilityShow_IN();
    void Button_AbilityShow_IN_Result();
    void Show_AbilityInformation();
    void Button_AbilityShow_OUT();
    engine::Routine ButtonClickEffect(engine::Transform* Transform_Button);

    // The card keys of the learned list: the index of the first copy of each id up to 99.
    static std::vector<int> CardKeys();

    engine::Prefab Obj_AbilityShowSheet;  // the card template, copied per card
    engine::GameObject* Obj_Button_AbilityShow_IN = nullptr;
    engine::GameObject* Obj_Button_AbilityShow_IN_Result = nullptr;
    engine::GameObject* Obj_ButtonAbilityShow_OUT = nullptr;
    engine::GameObject* Obj_FieldAbilityShow = nullptr;
    engine::GameObject* Obj_FieldAbility = nullptr;
    engine::GameObject* Obj_FieldAbilityContent = nullptr;
    V_SoundManager* Script_SoundManager = nullptr;
    engine::GameObject* Obj_MainCamera = nullptr;
    float Apply_VectorX = 0.0f, Apply_VectorY = 0.0f, Apply_VectorZ = 0.0f;
};
