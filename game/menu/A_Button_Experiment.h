#pragma once

#include "engine/core/Component.h"

namespace engine {
class GameObject;
}

// The relay on each experiment portrait button: passes the button's tag, parsed as an integer (0 when it
// is none), to the menu controller on Obj_MainCamera.
class A_Button_Experiment : public engine::Component {
public:
    void Button_Experiment();

    engine::GameObject* Obj_MainCamera = nullptr;
};
