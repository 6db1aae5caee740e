#pragma once

// Fills the pools whose attack objects the battle controller's own filling leaves as plain
// placeholders (tornadoes, arcane rays, ball lightnings): at its start, which comes after the
// controller's in the same scene, each placeholder is swapped for a built object, so the
// counts stay the controller's. Add a row to the table in the .cpp for another such pool.

#include "engine/core/Component.h"
#include "engine/core/Scene.h"

class V_SoundManager;

class C_Battle_AllyPoolFill : public engine::Component {
public:
    void Start() override { Refill(); }
    void Refill();

    engine::GameObject* Obj_AllyUnit = nullptr;
    V_SoundManager* Script_SoundManager = nullptr;
};
