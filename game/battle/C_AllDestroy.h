#pragma once

#include "engine/core/Component.h"

// Removes every enemy and void zone it touches silently.
class C_AllDestroy : public engine::Component {
public:
    void OnContactEnter(engine::Collider& other) override;
    engine::ContactEvents contactEvents() const override { return engine::ContactEvents::Enter; }
};
