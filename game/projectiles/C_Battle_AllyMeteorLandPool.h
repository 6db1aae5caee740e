#pragma once

// Makes ground patches of the objects in List_MeteorLand_Empty. The battle controller fills that
// pool from its generic effect template; this component sits after the controller on the main
// camera, so its Start runs once the pools are filled and equips each object in place (picture,
// collider and C_Battle_AllyMeteorLand), before any launch can take one.

#include "engine/core/Component.h"

class V_SoundManager;

class C_Battle_AllyMeteorLandPool : public engine::Component {
public:
    void Start() override;

    V_SoundManager* Script_SoundManager = nullptr;
};
