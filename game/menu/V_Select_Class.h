#pragma once

#include "engine/core/Component.h"

namespace engine {
class GameObject;
}
class V_SoundManager;

// One class card of the menu's class grid. The card's object name is its class id.
class V_Select_Class : public engine::Component {
public:
    void Start() override;
    // Bound to the card's button: the click sound, then the menu selects or deselects the class.
    void Button_SelectClass();

    engine::GameObject* Obj_MainCamera = nullptr;
    V_SoundManager* Script_SoundManager = nullptr;
    int SheetNameInt = 0;
    bool IsNameInt = false;
};
