#pragma once

#include "engine/core/Component.h"

// Removes every enemy it touches silently, removal-proof kinds included.
class C_DestroyArea_B : public engine::Component {
public:
    void OnContactEnter(engine::Collider& other) override;
    engine::ContactEvents contactEvents() const override { return engine::ContactEvents::Enter; }
};
