#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
class V_SoundManager;

// One option button of the trait offer; its object name is the option number 1 to 3.
class X_Select_AbilityCh : public engine::Component {
public:
    void Button_Select();
    engine::Routine ButtonClickEffect(engine::Transform* Transform_Button);

    engine::GameObject* Obj_MainCamera = nullptr;
    engine::GameObject* Obj_AbilityChSheet = nullptr;
    V_SoundManager* Script_SoundManager = nullptr;
    int SheetNameInt = 0;
    bool IsNameInt = false;
};
