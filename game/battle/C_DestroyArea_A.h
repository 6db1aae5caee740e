#pragma once

#include "engine/core/Component.h"

// Removes every enemy it touches silently, except the removal-proof kinds.
class C_DestroyArea_A : public engine::Component {
public:
    void OnContactEnter(engine::Collider& other) override;
    engine::ContactEvents contactEvents() const override { return engine::ContactEvents::Enter; }
};
