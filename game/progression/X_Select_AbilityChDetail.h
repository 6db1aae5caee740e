#pragma once

#include "engine/core/Component.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine
class V_SoundManager;

// One trait button of the ability detail panel; its tag holds its index 0 to 5.
class X_Select_AbilityChDetail : public engine::Component {
public:
    void Button_Select();

    engine::GameObject* Obj_AllyUnit = nullptr;  // carries the V_AbilityDetail of the panel
    engine::GameObject* Obj_AbilityChDetailSheet = nullptr;
    V_SoundManager* Script_SoundManager = nullptr;
    engine::Image* Img_AbilityChDetail_Portrait = nullptr;
    engine::GameObject* Obj_MainCamera = nullptr;
    int SheetTagInt = 0;
    bool IsTagInt = false;
};
