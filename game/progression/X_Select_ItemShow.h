#pragma once

#include "engine/core/Component.h"

namespace engine {
class GameObject;
class Image;
class Text;
struct Sprite;
}  // namespace engine
class V_SoundManager;

// A small card showing one row of the ability table (the encyclopedia's items); its name is the
// ability id. It fills itself each time it is shown.
class X_Select_ItemShow : public engine::Component {
public:
    void OnEnable() override;

    engine::GameObject* Obj_ItemShowSheet = nullptr;
    engine::Image* Img_ItemPortrait = nullptr;
    const engine::Sprite* Sprite_Trans = nullptr;
    engine::Text* Text_ItemName = nullptr;
    engine::Text* Text_ItemExplain = nullptr;
    engine::GameObject* Obj_MainCamera = nullptr;
    V_SoundManager* Script_SoundManager = nullptr;

    int SheetNameInt = 0;
    bool IsNameInt = false;
    int Apply_ItemID = 0;
};
