#pragma once

#include "engine/core/Component.h"

#include <vector>

// The ghost form's ground: one destroy roll per enemy per activation of its object.
class C_DestroyEnemy_Ghost : public engine::Component {
public:
    void OnEnable() override;
    void OnContactEnter(engine::Collider& other) override;
    engine::ContactEvents contactEvents() const override { return engine::ContactEvents::Enter; }

    std::vector<int> List_EnemyUnitID_Damage;
};
