#pragma once

#include "engine/core/Component.h"

namespace engine {
class GameObject;
}

// The relay on each journal entry button: passes the button's tag, parsed as an integer (0 when it
// is none), to the menu controller on Obj_MainCamera.
class A_Button_JournalShow : public engine::Component {
public:
    void Button_JournalShow();

    engine::GameObject* Obj_MainCamera = nullptr;
};
