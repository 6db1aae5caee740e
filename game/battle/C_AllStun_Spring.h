#pragma once

#include "engine/core/Component.h"

// The spring's ground: a 3-second stun on every enemy it touches.
class C_AllStun_Spring : public engine::Component {
public:
    void OnContactEnter(engine::Collider& other) override;
    engine::ContactEvents contactEvents() const override { return engine::ContactEvents::Enter; }
};
