#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
class Image;
class Text;
class Transform;
struct Sprite;
}  // namespace engine
class V_SoundManager;

// One card of the learned-ability panel, or of the encyclopedia's ability page. Its name is its
// key: in a battle the index of the ability's first copy in the learned list, in the menu the id.
class X_Select_AbilityShow : public engine::Component {
public:
    void Start_AbilityShow();
    void Button_Select();
    engine::Routine ButtonClickEffect(engine::Transform* Transform_Button);

    engine::GameObject* Obj_AbilityShowSheet = nullptr;
    engine::GameObject* Obj_AbilityShowSheet_TextLevelMax = nullptr;
    engine::GameObject* Obj_AllyUnit = nullptr;  // carries the V_AbilityDetail of the detail panel
    engine::Image* Img_AbilityPortrait = nullptr;
    const engine::Sprite* Sprite_Trans = nullptr;
    engine::Text* Text_AbilityLevel = nullptr;
    V_SoundManager* Script_SoundManager = nullptr;
    engine::GameObject* Obj_MainCamera = nullptr;

    int SheetNameInt = 0;
    bool IsNameInt = false;
    int Apply_AbilityID = 0;
    float Apply_AbilityLevel = 0.0f;
    int Apply_AbilityLevelMax = 0;
};
