#pragma once

#include "engine/core/Component.h"

// The death bell's ground: a 44 % roll per touched ordinary enemy to fade it out unpaid.
class C_DestroyEnemy_DeathTime : public engine::Component {
public:
    void OnContactEnter(engine::Collider& other) override;
    engine::ContactEvents contactEvents() const override { return engine::ContactEvents::Enter; }
};
